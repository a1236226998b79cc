// The settings of the planner's position header and footer, and the completion bars the
// footer can show per position. Caption lists hold one entry per header section: entry 0 is
// the corner over the side bar, entry p + 1 belongs to position p (p with the side bar on
// the right). The planner forwards these settings to its header and footer controls.
#pragma once

#include "comp/Planner/PlannerTypes.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/Color.h"
#include "platform/core/StringList.h"
#include "platform/gfx/Font.h"

#include <functional>

class TImageList;
class TPopupMenu;

// Where a section's image stands beside its caption.
enum class TImagePosition
{
    ipLeft,
    ipRight
};

// Which cells a position's completion counts: every displayed cell, or the active hours.
enum class TCompletionType
{
    ctFullTime,
    ctActiveTime
};

class TPlannerHeader
{
public:
    explicit TPlannerHeader(TCustomPlanner& planner);

    bool Visible() const { return m_visible; } // true
    void SetVisible(bool on);
    int Height() const { return m_height; } // 32
    void SetHeight(int pixels);
    // The caption band; the rest of Height, when positive, is the fixed band below it.
    int TextHeight() const { return m_textHeight; } // 32
    void SetTextHeight(int pixels);
    // Height of one item placed in the header.
    int ItemHeight() const { return m_itemHeight; } // 32
    void SetItemHeight(int pixels);
    // Changing them copies them into the header's sections.
    TStringList& Captions() { return m_captions; } // empty
    void SetCaptions(const TStringList& captions) { m_captions.Assign(captions); }
    TStringList& GroupCaptions() { return m_groupCaptions; } // empty
    void SetGroupCaptions(const TStringList& captions) { m_groupCaptions.Assign(captions); }
    TColor Color() const { return m_color; } // clBtnFace
    void SetColor(TColor color);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    TColor ItemColor() const { return m_itemColor; } // clGray
    void SetItemColor(TColor color);
    TColor LineColor() const { return m_lineColor; } // clGray
    void SetLineColor(TColor color);
    TFont& Font() { return m_font; }                     // the default font
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment);
    TVAlignment VAlignment() const { return m_vAlignment; } // vtaCenter
    void SetVAlignment(TVAlignment alignment);
    bool Flat() const { return m_flat; } // false
    void SetFlat(bool on);
    // Not owned; must outlive the planner or be set back to null.
    TImageList* Images() const { return m_images; } // nullptr
    void SetImages(TImageList* images);
    TImagePosition ImagePosition() const { return m_imagePosition; } // ipLeft
    void SetImagePosition(TImagePosition position);
    // False lets the user edit section captions.
    bool ReadOnly() const { return m_readOnly; } // true
    void SetReadOnly(bool on) { m_readOnly = on; }
    // The user may drag the header's outer edge, or the borders between positions.
    bool AllowResize() const { return m_allowResize; } // false
    void SetAllowResize(bool on) { m_allowResize = on; }
    bool AllowPositionResize() const { return m_allowPositionResize; } // false
    void SetAllowPositionResize(bool on);
    // Fits Height to the items placed in the header (TCustomPlanner::HeaderAutoSize).
    bool AutoSize() const { return m_autoSize; } // false
    void SetAutoSize(bool on);
    // Sections can be dragged onto one another to move positions.
    bool DragDrop() const { return m_dragDrop; } // false
    void SetDragDrop(bool on) { m_dragDrop = on; }
    bool RotateOnLeft() const { return m_rotateOnLeft; } // false
    void SetRotateOnLeft(bool on);
    // Not owned.
    TPopupMenu* PopupMenu() const { return m_popupMenu; } // nullptr
    void SetPopupMenu(TPopupMenu* menu) { m_popupMenu = menu; }

    void Assign(const TPlannerHeader& source);

private:
    void repaint();
    void relayout();

    TCustomPlanner& m_planner;
    bool m_visible = true;
    int m_height = 32;
    int m_textHeight = 32;
    int m_itemHeight = 32;
    TStringList m_captions;
    TStringList m_groupCaptions;
    TColor m_color = clBtnFace;
    TColor m_colorTo = clWhite;
    TColor m_itemColor = clGray;
    TColor m_lineColor = clGray;
    TFont m_font;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TVAlignment m_vAlignment = TVAlignment::vtaCenter;
    bool m_flat = false;
    TImageList* m_images = nullptr;
    TImagePosition m_imagePosition = TImagePosition::ipLeft;
    bool m_readOnly = true;
    bool m_allowResize = false;
    bool m_allowPositionResize = false;
    bool m_autoSize = false;
    bool m_dragDrop = false;
    bool m_rotateOnLeft = false;
    TPopupMenu* m_popupMenu = nullptr;
};

// The colours and levels of the footer's completion bars: below Level1Perc percent a bar
// takes level 0, below Level2Perc level 1, up to 100 level 2, above level 3.
class TCompletion
{
public:
    TCompletion();

    TColor Level0Color() const { return m_level0Color; } // clLime
    void SetLevel0Color(TColor color) { set(m_level0Color, color); }
    TColor Level0ColorTo() const { return m_level0ColorTo; } // clWhite
    void SetLevel0ColorTo(TColor color) { set(m_level0ColorTo, color); }
    TColor Level1Color() const { return m_level1Color; } // clYellow
    void SetLevel1Color(TColor color) { set(m_level1Color, color); }
    TColor Level1ColorTo() const { return m_level1ColorTo; } // clWhite
    void SetLevel1ColorTo(TColor color) { set(m_level1ColorTo, color); }
    TColor Level2Color() const { return m_level2Color; } // 0x0000C6FF
    void SetLevel2Color(TColor color) { set(m_level2Color, color); }
    TColor Level2ColorTo() const { return m_level2ColorTo; } // clWhite
    void SetLevel2ColorTo(TColor color) { set(m_level2ColorTo, color); }
    TColor Level3Color() const { return m_level3Color; } // clRed
    void SetLevel3Color(TColor color) { set(m_level3Color, color); }
    TColor Level3ColorTo() const { return m_level3ColorTo; } // clWhite
    void SetLevel3ColorTo(TColor color) { set(m_level3ColorTo, color); }
    int Level1Perc() const { return m_level1Perc; } // 70
    void SetLevel1Perc(int percent) { set(m_level1Perc, percent); }
    int Level2Perc() const { return m_level2Perc; } // 90
    void SetLevel2Perc(int percent) { set(m_level2Perc, percent); }
    TColor BorderColor() const { return m_borderColor; } // clGray
    void SetBorderColor(TColor color) { set(m_borderColor, color); }
    bool ShowBorder() const { return m_showBorder; } // true
    void SetShowBorder(bool on) { set(m_showBorder, on); }
    bool Stacked() const { return m_stacked; } // false
    void SetStacked(bool on) { set(m_stacked, on); }
    bool ShowPercentage() const { return m_showPercentage; } // true
    void SetShowPercentage(bool on) { set(m_showPercentage, on); }
    bool CompletionSmooth() const { return m_completionSmooth; } // true
    void SetCompletionSmooth(bool on) { set(m_completionSmooth, on); }
    bool ShowGradient() const { return m_showGradient; } // true
    void SetShowGradient(bool on) { set(m_showGradient, on); }
    int Steps() const { return m_steps; } // 8
    void SetSteps(int steps) { set(m_steps, steps); }
    TColor BackgroundColor() const { return m_backgroundColor; } // clBtnFace
    void SetBackgroundColor(TColor color) { set(m_backgroundColor, color); }
    TFont& Font() { return m_font; } // "Arial"

    void Assign(const TCompletion& source);

    // After every change of a value (the font's included).
    std::function<void(TCompletion& sender)> OnChange;

private:
    template <class T>
    void set(T& field, T value)
    {
        if (field == value)
            return;
        field = value;
        changed();
    }
    void changed();

    TColor m_level0Color = clLime;
    TColor m_level0ColorTo = clWhite;
    TColor m_level1Color = clYellow;
    TColor m_level1ColorTo = clWhite;
    TColor m_level2Color = 0x0000C6FF;
    TColor m_level2ColorTo = clWhite;
    TColor m_level3Color = clRed;
    TColor m_level3ColorTo = clWhite;
    int m_level1Perc = 70;
    int m_level2Perc = 90;
    TColor m_borderColor = clGray;
    bool m_showBorder = true;
    bool m_stacked = false;
    bool m_showPercentage = true;
    bool m_completionSmooth = true;
    bool m_showGradient = true;
    int m_steps = 8;
    TColor m_backgroundColor = clBtnFace;
    TFont m_font;
};

class TPlannerFooter
{
public:
    explicit TPlannerFooter(TCustomPlanner& planner);

    bool Visible() const { return m_visible; } // false
    void SetVisible(bool on);
    int Height() const { return m_height; } // 32
    void SetHeight(int pixels);
    // Replaced by the completion percentages when ShowCompletion without
    // CustomCompletionValue.
    TStringList& Captions() { return m_captions; } // empty
    void SetCaptions(const TStringList& captions) { m_captions.Assign(captions); }
    TColor Color() const { return m_color; } // clBtnFace
    void SetColor(TColor color);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    TColor LineColor() const { return m_lineColor; } // clGray
    void SetLineColor(TColor color);
    TFont& Font() { return m_font; }                     // the default font
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment);
    TVAlignment VAlignment() const { return m_vAlignment; } // vtaCenter
    void SetVAlignment(TVAlignment alignment);
    bool Flat() const { return m_flat; } // false
    void SetFlat(bool on);
    // Not owned; must outlive the planner or be set back to null.
    TImageList* Images() const { return m_images; } // nullptr
    void SetImages(TImageList* images);
    TImagePosition ImagePosition() const { return m_imagePosition; } // ipLeft
    void SetImagePosition(TImagePosition position);
    // A completion bar per position (TCustomPlanner::UpdateCompletion).
    bool ShowCompletion() const { return m_showCompletion; } // false
    void SetShowCompletion(bool on);
    TCompletionType CompletionType() const { return m_completionType; } // ctFullTime
    void SetCompletionType(TCompletionType type);
    // The captions hold the application's own values, which the planner leaves alone.
    bool CustomCompletionValue() const { return m_customCompletionValue; } // false
    void SetCustomCompletionValue(bool on);
    TCompletion& Completion() { return m_completion; }

    void Assign(const TPlannerFooter& source);

private:
    void repaint();
    void completionChanged();

    TCustomPlanner& m_planner;
    bool m_visible = false;
    int m_height = 32;
    TStringList m_captions;
    TColor m_color = clBtnFace;
    TColor m_colorTo = clWhite;
    TColor m_lineColor = clGray;
    TFont m_font;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TVAlignment m_vAlignment = TVAlignment::vtaCenter;
    bool m_flat = false;
    TImageList* m_images = nullptr;
    TImagePosition m_imagePosition = TImagePosition::ipLeft;
    bool m_showCompletion = false;
    TCompletionType m_completionType = TCompletionType::ctFullTime;
    bool m_customCompletionValue = false;
    TCompletion m_completion;
};
