// The child controls the planner arranges around its grid: the position header and footer,
// the caption strip and the in-place rich-text editor. The planner creates and places them
// and forwards its option groups to them; how they look and how they answer the mouse and
// the keyboard is added by the header, caption and editor code.
#pragma once

#include "comp/Planner/PlannerTypes.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/HeaderControl.h"
#include "platform/gfx/Bitmap.h"

#include <QString>
#include <QTextEdit>
#include <functional>
#include <utility>
#include <vector>

class QLineEdit;

// The position header: a corner section over the side bar (when one precedes the
// positions), then one section per position. It shows the captions from the grid's first
// visible position on, the items placed in the header, group captions and a fixed strip,
// and answers the mouse: section clicks, caption editing, section dragging, position
// zooming. Most of its look comes from the planner's Header settings, read while painting;
// without a planner around it the header paints its sections plainly. Painting lives in
// HeaderPainting.cpp, the mouse in HeaderMouse.cpp.
class TNuvHeader : public THeaderControl
{
public:
    // Double-buffered; the user may not size its sections until the planner allows it.
    explicit TNuvHeader(QWidget* parent = nullptr);
    ~TNuvHeader() override;

    // Leading sections that stand over a side bar rather than a position: 1 when the side
    // bar is on the left and visible, or on top; else 0.
    int SideBarSections() const { return m_sideBarSections; } // 1
    void SetSideBarSections(int count);
    bool Flat() const { return m_flat; } // false
    void SetFlat(bool on);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    // Clicking a position caption zooms the position.
    bool Zoom() const { return m_zoom; } // false
    void SetZoom(bool on) { m_zoom = on; }
    // The zoomed position section, -1 for none.
    int ZoomCol() const { return m_zoomCol; } // -1
    void SetZoomCol(int section) { m_zoomCol = section; }
    // The strip in FixedColor at the bottom of position sections.
    int FixedHeight() const { return m_fixedHeight; } // 0
    void SetFixedHeight(int pixels);
    TColor FixedColor() const { return m_fixedColor; } // clGray
    void SetFixedColor(TColor color);
    bool ShowFixed() const { return m_showFixed; } // true
    void SetShowFixed(bool on);

    // The planner this header stands in, or none.
    TCustomPlanner* Planner() const;
    // The first position section shown after the corner, less one: the grid's first
    // visible position line less one, 0 when not scrolled or without a planner.
    int ScrollOffset() const;
    // Whether a section stands over a position (not the corner, not past the last).
    bool IsPositionSection(int section) const;
    // The section shown at a client point, -1 past the last; the corner first, then the
    // sections from the scroll offset on.
    int ShownSectionAt(int x, int y) const;
    // Where a section is shown (merging aside); empty when it is scrolled out.
    TRect ShownSectionRect(int section) const;
    // The item placed in the header at a client point, with its rectangle; null for none.
    TPlannerItem* HeaderItemAt(int x, int y, TRect* itemRect = nullptr) const;
    // The caption editor while a caption is edited, else null.
    QWidget* CaptionEditor() const;
    int EditedSection() const { return m_editSection; } // -1
    // The section being dragged onto another, -1 for none.
    int DragSection() const { return m_dragSection; } // -1
    // The cursor the pointer's last move asked for (zoom cursors over position captions).
    TCursor ShownCursor() const { return m_shownCursor; } // crDefault

    // Selects an item placed in the header and opens its editor there (the grid's editors,
    // lent to the header: TPlannerGrid::StartHeaderEdit).
    virtual void EditHeaderItem(TPlannerItem& item);
    // Ends a running caption edit: keep takes the text, otherwise it is dropped.
    void EndCaptionEdit(bool keep);

    // Section events; the planner's OnHeaderClick, OnHeaderRightClick, OnHeaderDblClick
    // follow each, with the planner as sender.
    std::function<void(QWidget& sender, int section)> OnClick;
    std::function<void(QWidget& sender, int section)> OnRightClick;
    std::function<void(QWidget& sender, int section)> OnDblClick;
    // A position section was dropped on another one; the planner then moves the position.
    std::function<void(QWidget& sender, int fromSection, int toSection)> OnDragDrop;

protected:
    struct Look;
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
    bool event(QEvent* event) override;
    // The footer paints its own section content.
    virtual bool IsFooter() const { return false; }
    // The caption shown for a section (before merging).
    QString SectionCaption(int section) const;

private:
    friend class TNuvFooter;
    struct Shown
    {
        int Section;
        TRect Rect; // merged sections included
        QString Caption;
    };
    std::vector<Shown> shownSections() const;
    void paintSection(TCanvas& canvas, const Look& look, const Shown& shown, bool first);
    void paintCaption(TCanvas& canvas, const Look& look, const Shown& shown);
    void paintGroups(TCanvas& canvas, const Look& look, const std::vector<Shown>& shown);
    void paintItems(TCanvas& canvas, const Look& look, const Shown& shown);
    void paintCompletion(TCanvas& canvas, const Shown& shown, bool first);
    std::vector<std::pair<TPlannerItem*, TRect>> headerItems(int section) const;
    int captionBandEnd() const;

    void leftPress(TShiftState shift, int x, int y);
    void rightPress(int x, int y);
    void doubleClick(int x, int y);
    void zoom(int section);
    void startCaptionEdit(int section);
    void updateCursor(int x, int y);
    void hookDropTarget();
    bool onOuterEdge(int x, int y) const;

    int m_sideBarSections = 1;
    bool m_flat = false;
    TColor m_colorTo = clWhite;
    bool m_zoom = false;
    int m_zoomCol = -1;
    int m_fixedHeight = 0;
    TColor m_fixedColor = clGray;
    bool m_showFixed = true;
    int m_dragSection = -1;
    bool m_edgeSizing = false;
    int m_downSection = -1;
    int m_editSection = -1;
    TCursor m_shownCursor = crDefault;
    QLineEdit* m_editor = nullptr; // child, made at the first edit
};

// The position footer: the header's sections showing captions or completion bars, without
// the header's mouse behaviour.
class TNuvFooter : public TNuvHeader
{
public:
    explicit TNuvFooter(QWidget* parent = nullptr);

    // While above 0 the footer does not paint; releasing the last lock repaints.
    void LockRepaint() { ++m_lock; }
    void UnlockRepaint();
    int RepaintLocks() const { return m_lock; } // 0

protected:
    void Paint(TCanvas& canvas) override;
    bool IsFooter() const override { return true; }
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    int m_lock = 0;
};

// The caption strip above the header: the planner's title, plain or as mini-HTML with
// clickable anchors, on a (gradient) background (CaptionStrip.cpp).
class TPlannerPanel : public TCustomControl
{
public:
    // No bevels, double-buffered.
    explicit TPlannerPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return m_caption; } // ""
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    int Steps() const { return m_steps; } // 128
    void SetSteps(int steps);
    // The link colour of a mini-HTML caption.
    TColor URLColor() const { return m_urlColor; } // clBlue
    void SetURLColor(TColor color);

    // The anchor of a mini-HTML caption at a point of the strip, or an empty string.
    QString AnchorAt(int x, int y);
    // The anchor the mouse was last over, or an empty string.
    const QString& Anchor() const { return m_anchor; }

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void leaveEvent(QEvent* event) override;

private:
    // The planner whose events the strip raises; none when it stands alone.
    TCustomPlanner* planner() const;
    void leaveAnchor(int x, int y);

    QString m_caption;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TColor m_colorTo = clWhite;
    int m_steps = 128;
    TColor m_urlColor = clBlue;
    QString m_anchor;
};

// Which way a navigator button points: left goes to the previous period, right to the next.
enum class TButtonDirection
{
    bdLeft,
    bdRight
};

// The arrow picture of a navigator button (the previous and next buttons' glyphs).
TBitmap NavigatorGlyph(TButtonDirection direction);

// The in-place editor of rich-text items; hidden until an item is edited in it. A text edit
// box fills it and holds the document being edited.
class TPlannerRichEdit : public TCustomControl
{
public:
    explicit TPlannerRichEdit(QWidget* parent = nullptr);

    // The item being edited, or none.
    TPlannerItem* PlannerItem() const { return m_item; } // nullptr
    void SetPlannerItem(TPlannerItem* item) { m_item = item; }

    // Loads a text for editing: RTF (IsRtf) is read as rich text, anything else is taken as
    // plain text, so a plain item text edited here keeps its backslashes and braces.
    void SetRtf(const QString& text);
    // The content as RTF, ready to be stored as the item's text.
    QString Rtf() const;
    // The content without formatting, paragraphs separated by "\n".
    QString PlainText() const;

    // The edit box; the control hands its focus on to it.
    QTextEdit& Editor() const { return *m_editor; }

private:
    TPlannerItem* m_item = nullptr;
    QTextEdit* m_editor = nullptr; // child
};
