// The planner's smaller option groups: the caption strip, the side bar, item selection, the
// navigator buttons, balloon hints, the scroll-bar look, the item skin, the grid background,
// and the print and HTML export settings that are only stored. Each group belongs to one
// planner; its setters store the value and then have the planner repaint or re-lay the part
// the value concerns. Assign copies every stored value of a group of the same kind.
#pragma once

#include "comp/Planner/PlannerTypes.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/Color.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Font.h"

#include <QString>
#include <functional>

// Where the side bar's AM/PM text goes beside an hour.
enum class TAMPMPos
{
    apUnderTime,
    apNextToTime,
    apNone
};

// Which mouse button selects items.
enum class TSelectButton
{
    sbLeft,
    sbRight,
    sbBoth
};

// Whether items may be edited in place.
enum class TInplaceEditType
{
    ieAlways,
    ieNever
};

enum class TScrollBarStyle
{
    ssNormal,
    ssFlat,
    ssEncarta
};

// The strip above the header that shows the planner's title.
class TPlannerCaption
{
public:
    // title: the planner's class name ("TPlanner", "TDBPlanner").
    TPlannerCaption(TCustomPlanner& planner, const QString& title);

    const QString& Title() const { return m_title; } // the planner's class name
    void SetTitle(const QString& title);
    TFont& Font() { return m_font; }                     // clWhite, 10 point, bold
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment);
    TColor Background() const { return m_background; } // clGray
    void SetBackground(TColor color);
    TColor BackgroundTo() const { return m_backgroundTo; } // clWhite
    void SetBackgroundTo(TColor color);
    int BackgroundSteps() const { return m_backgroundSteps; } // 128
    void SetBackgroundSteps(int steps);
    int Height() const { return m_height; } // 32
    void SetHeight(int pixels);
    bool Visible() const { return m_visible; } // true
    void SetVisible(bool on);

    void Assign(const TPlannerCaption& source);

private:
    void changed();

    TCustomPlanner& m_planner;
    QString m_title;
    TFont m_font;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TColor m_background = clGray;
    TColor m_backgroundTo = clWhite;
    int m_backgroundSteps = 128;
    int m_height = 32;
    bool m_visible = true;
};

// The side bar of time labels, and so which way time runs.
class TPlannerSideBar
{
public:
    explicit TPlannerSideBar(TCustomPlanner& planner);

    // spTop turns the grid: positions become rows, cells columns.
    TSideBarPosition Position() const { return m_position; } // spLeft
    void SetPosition(TSideBarPosition position);
    // A hidden side bar keeps a line of one pixel.
    bool Visible() const { return m_visible; } // true
    void SetVisible(bool on);
    int Width() const { return m_width; } // 40
    void SetWidth(int pixels);
    TFont& Font() { return m_font; }                   // "Arial"
    TColor Background() const { return m_background; } // clBtnFace
    void SetBackground(TColor color) { set(m_background, color); }
    TColor BackgroundTo() const { return m_backgroundTo; } // clWhite
    void SetBackgroundTo(TColor color) { set(m_backgroundTo, color); }
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment) { set(m_alignment, alignment); }
    TAMPMPos AMPMPos() const { return m_ampmPos; } // apUnderTime
    void SetAMPMPos(TAMPMPos pos) { set(m_ampmPos, pos); }
    // Occupied cells are marked in the side bar, which then repaints with the items.
    bool ShowOccupied() const { return m_showOccupied; } // false
    void SetShowOccupied(bool on);
    TColor Occupied() const { return m_occupied; } // clBlue
    void SetOccupied(TColor color) { set(m_occupied, color); }
    TColor OccupiedTo() const { return m_occupiedTo; } // clNone
    void SetOccupiedTo(TColor color) { set(m_occupiedTo, color); }
    TColor OccupiedFontColor() const { return m_occupiedFontColor; } // clWhite
    void SetOccupiedFontColor(TColor color) { set(m_occupiedFontColor, color); }
    // Time labels repeated in the gaps between positions.
    bool ShowInPositionGap() const { return m_showInPositionGap; } // false
    void SetShowInPositionGap(bool on) { set(m_showInPositionGap, on); }
    bool Flat() const { return m_flat; } // true
    void SetFlat(bool on) { set(m_flat, on); }
    bool Border() const { return m_border; } // true
    void SetBorder(bool on) { set(m_border, on); }
    bool RotateOnTop() const { return m_rotateOnTop; } // true
    void SetRotateOnTop(bool on) { set(m_rotateOnTop, on); }
    bool ShowDayName() const { return m_showDayName; } // true
    void SetShowDayName(bool on) { set(m_showDayName, on); }
    TColor LineColor() const { return m_lineColor; } // clGray
    void SetLineColor(TColor color) { set(m_lineColor, color); }
    TColor SeparatorLineColor() const { return m_separatorLineColor; } // clGray
    void SetSeparatorLineColor(TColor color) { set(m_separatorLineColor, color); }
    const QString& DateTimeFormat() const { return m_dateTimeFormat; } // ""
    void SetDateTimeFormat(const QString& format) { set(m_dateTimeFormat, format); }
    // When set, the side-bar cell of the active row (column on top) is highlighted with it.
    TColor ActiveColor() const { return m_activeColor; } // clNone
    void SetActiveColor(TColor color) { set(m_activeColor, color); }

    void Assign(const TPlannerSideBar& source);

private:
    // What only the side bar's painting reads.
    template <class T, class V>
    void set(T& field, const V& value)
    {
        if (field == value)
            return;
        field = value;
        repaint();
    }
    void repaint();
    // A change of the grid's shape: structure, items and the parts around the grid.
    void restructure(bool followTimes);

    TCustomPlanner& m_planner;
    TSideBarPosition m_position = TSideBarPosition::spLeft;
    bool m_visible = true;
    int m_width = 40;
    TFont m_font;
    TColor m_background = clBtnFace;
    TColor m_backgroundTo = clWhite;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TAMPMPos m_ampmPos = TAMPMPos::apUnderTime;
    bool m_showOccupied = false;
    TColor m_occupied = clBlue;
    TColor m_occupiedTo = clNone;
    TColor m_occupiedFontColor = clWhite;
    bool m_showInPositionGap = false;
    bool m_flat = true;
    bool m_border = true;
    bool m_rotateOnTop = true;
    bool m_showDayName = true;
    TColor m_lineColor = clGray;
    TColor m_separatorLineColor = clGray;
    QString m_dateTimeFormat;
    TColor m_activeColor = clNone;
};

// How a click selects items.
class TPlannerItemSelection
{
public:
    // A click on an empty cell unselects the selected item.
    bool AutoUnSelect() const { return m_autoUnSelect; } // true
    void SetAutoUnSelect(bool on) { m_autoUnSelect = on; }
    TSelectButton Button() const { return m_button; } // sbLeft
    void SetButton(TSelectButton button) { m_button = button; }

    void Assign(const TPlannerItemSelection& source);

private:
    bool m_autoUnSelect = true;
    TSelectButton m_button = TSelectButton::sbLeft;
};

// The previous and next buttons beside the header.
class TNavigatorButtons
{
public:
    explicit TNavigatorButtons(TCustomPlanner& planner) : m_planner(planner) {}

    bool Visible() const { return m_visible; } // true
    void SetVisible(bool on);
    bool Flat() const { return m_flat; } // true
    void SetFlat(bool on);
    const QString& PrevHint() const { return m_prevHint; } // ""
    void SetPrevHint(const QString& hint);
    const QString& NextHint() const { return m_nextHint; } // ""
    void SetNextHint(const QString& hint);
    bool ShowHint() const { return m_showHint; } // false
    void SetShowHint(bool on);

    void Assign(const TNavigatorButtons& source);

private:
    void changed();

    TCustomPlanner& m_planner;
    bool m_visible = true;
    bool m_flat = true;
    QString m_prevHint;
    QString m_nextHint;
    bool m_showHint = false;
};

// Balloon-shaped hints over items. The delays are milliseconds, -1 for the system's value.
class TBalloonSettings
{
public:
    bool Enable() const { return m_enable; } // true
    void SetEnable(bool on);
    TColor TextColor() const { return m_textColor; } // clNone
    void SetTextColor(TColor color) { m_textColor = color; }
    TColor BackgroundColor() const { return m_backgroundColor; } // clNone
    void SetBackgroundColor(TColor color) { m_backgroundColor = color; }
    int InitialDelay() const { return m_initialDelay; } // -1
    void SetInitialDelay(int ms) { m_initialDelay = ms; }
    int AutoHideDelay() const { return m_autoHideDelay; } // -1
    void SetAutoHideDelay(int ms) { m_autoHideDelay = ms; }
    int ReshowDelay() const { return m_reshowDelay; } // -1
    void SetReshowDelay(int ms) { m_reshowDelay = ms; }
    int Transparency() const { return m_transparency; } // 0
    void SetTransparency(int percent) { m_transparency = percent; }

    void Assign(const TBalloonSettings& source);

    // After Enable changed; the planner re-applies its balloon hints.
    std::function<void(TBalloonSettings& sender)> OnEnableChange;

private:
    bool m_enable = true;
    TColor m_textColor = clNone;
    TColor m_backgroundColor = clNone;
    int m_initialDelay = -1;
    int m_autoHideDelay = -1;
    int m_reshowDelay = -1;
    int m_transparency = 0;
};

// The look of the grid's scroll bars; applied when the planner has loaded, and only with Flat.
class TPlannerScrollBar
{
public:
    TScrollBarStyle Style() const { return m_style; } // ssNormal
    void SetStyle(TScrollBarStyle style) { m_style = style; }
    int Width() const { return m_width; } // 16
    void SetWidth(int pixels) { m_width = pixels; }
    TColor Color() const { return m_color; } // clNone
    void SetColor(TColor color) { m_color = color; }
    bool Flat() const { return m_flat; } // false
    void SetFlat(bool on) { m_flat = on; }

    void Assign(const TPlannerScrollBar& source);

private:
    TScrollBarStyle m_style = TScrollBarStyle::ssNormal;
    int m_width = 16;
    TColor m_color = clNone;
    bool m_flat = false;
};

// A class name for the error of assigning a group from something of another kind.
class TPlannerPersistent
{
public:
    virtual ~TPlannerPersistent() = default;
    virtual QString ClassName() const = 0;
};

// The pictures of items shaped psSkin: top, centre and bottom pieces, plain and selected,
// and where the caption and the text start inside them.
class TPlannerSkin : public TPlannerPersistent
{
public:
    TPlannerSkin();

    QString ClassName() const override { return QStringLiteral("TPlannerSkin"); }

    TBitmap& SkinTop() { return m_skinTop; }
    TBitmap& SkinCenter() { return m_skinCenter; }
    TBitmap& SkinBottom() { return m_skinBottom; }
    TBitmap& SkinSelectTop() { return m_skinSelectTop; }
    TBitmap& SkinSelectCenter() { return m_skinSelectCenter; }
    TBitmap& SkinSelectBottom() { return m_skinSelectBottom; }
    int SkinX() const { return m_skinX; } // 0
    void SetSkinX(int x);
    int SkinY() const { return m_skinY; } // 0
    void SetSkinY(int y);
    int SkinCaptionX() const { return m_skinCaptionX; } // 0
    void SetSkinCaptionX(int x);
    int SkinCaptionY() const { return m_skinCaptionY; } // 0
    void SetSkinCaptionY(int y);

    // Copies a skin; any other kind of object raises Exception "Cannot assign object to
    // TPlannerSkin" and leaves the skin as it was.
    void Assign(const TPlannerPersistent& source);

    std::function<void(TPlannerSkin& sender)> OnChange;

private:
    void changed();

    TBitmap m_skinTop;
    TBitmap m_skinCenter;
    TBitmap m_skinBottom;
    TBitmap m_skinSelectTop;
    TBitmap m_skinSelectCenter;
    TBitmap m_skinSelectBottom;
    int m_skinX = 0;
    int m_skinY = 0;
    int m_skinCaptionX = 0;
    int m_skinCaptionY = 0;
};

// The picture drawn behind the grid's cells.
class TBackground : public TPlannerPersistent
{
public:
    explicit TBackground(TCustomPlanner& planner);

    QString ClassName() const override { return QStringLiteral("TBackground"); }

    TBitmap& Bitmap() { return m_bitmap; } // empty
    void SetBitmap(const TBitmap& bitmap) { m_bitmap.Assign(bitmap); }

    void Assign(const TBackground& source) { SetBitmap(source.m_bitmap); }

private:
    TCustomPlanner& m_planner;
    TBitmap m_bitmap;
};

enum class TPrinterOrientation
{
    poPortrait,
    poLandscape
};

// Print settings, kept with the planner's stored values; nothing prints here.
struct TPlannerPrintOptions
{
    int CellHeight = 0;
    int CellWidth = 0;
    bool FitToPage = true;
    QString Footer;
    TAlignment FooterAlignment = TAlignment::taLeftJustify;
    TFont FooterFont;
    int FooterSize = 0;
    QString Header;
    TAlignment HeaderAlignment = TAlignment::taLeftJustify;
    TFont HeaderFont;
    int HeaderSize = 0;
    QString JobName;
    int LeftMargin = 0;
    TPrinterOrientation Orientation = TPrinterOrientation::poPortrait;
    int RightMargin = 0;
    int SidebarWidth = 0;

    void Assign(const TPlannerPrintOptions& source) { *this = source; }
};

// HTML export settings, kept with the planner's stored values; nothing exports here.
struct TPlannerHTMLOptions
{
    int BorderSize = 1;
    int CellSpacing = 0;
    QString FooterFile;
    QString HeaderFile;
    QString TableStyle;
    QString PrefixTag;
    QString SuffixTag;
    int Width = 0;
    QString CellFontTag;
    QString CellFontStyle;
    QString HeaderFontTag;
    QString HeaderFontStyle;
    QString SidebarFontTag;
    QString SidebarFontStyle;
    bool ShowCaption = false;

    void Assign(const TPlannerHTMLOptions& source) { *this = source; }
};
