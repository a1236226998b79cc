// The colour presets of the planner (side bar, header, footer, display, caption and the
// default item in one go) and the choice of a preset from the platform's look.
#include "comp/Planner/Planner.h"
#include "platform/gfx/Themes.h"

#include <QColor>
#include <QEvent>
#include <QPalette>

namespace {

// The colours one preset gives, as pairs of a colour and its gradient end.
struct TStylePreset
{
    // SetStyle fills this struct by aggregate initialisation in field order, so adding or moving a
    // field here shifts the meaning of every preset list.
    TColor sideBar, sideBarTo, occupied, occupiedTo;
    TColor lineColor, separatorLineColor;
    TColor header, headerTo, footer, footerTo;
    TColor active, nonActive;
    TColor caption, captionTo;
    TColor trackColor;
    TColor itemColor, itemColorTo;
};

} // namespace

void TCustomPlanner::SetStyle(int style)
{
    // Only styles 0 to 6 exist; any other number leaves every colour as it is.
    if (style < 0 || style > 6)
        return;
    // p starts zeroed, and every case below sets all of its fields before use.
    TStylePreset p{};
    switch (style) {
    case 0:
    case 5: {
        // Styles 0 and 5 share one preset and differ only in the gradient ends: clWhite for style
        // 0, clNone for style 5.
        const TColor v2 = style == 0 ? clWhite : clNone;
        p = {clBtnFace, v2,      clBlue,   v2,     clGray, clGray, clBtnFace, v2,        clBtnFace,
             v2,        clWhite, clSilver, clGray, v2,     clBlue, clWhite,   0x00F7F7F7};
        break;
    }
    case 1:
        p = {clBtnFace, clNone, clBlue,    clNone,  clGray,     clGray,
             clBtnFace, clNone, clBtnFace, clNone,  0x0080FFFF, 0x0040C0C0,
             clGray,    clNone, clBlue,    clWhite, 0x00F7F7F7};
        break;
    case 2:
        p = {0x00FCEAD9, 0x00E4A47C, 0x0081CCF9, 0x005EB3FA, clGray,     clGray,
             0x00FCEAD9, 0x00E4A47C, 0x00FCEAD9, 0x00E4A47C, 0x00D0FCFD, 0x00B8F5FF,
             0x00D58456, 0x00943C07, clBlue,     0x00FCEAD9, 0x00E4A47C};
        break;
    case 3:
        p = {0x00CFF0EA, 0x008CC0B1, 0x00087FE8, 0x007CDAF7, 0x00008080, 0x00008080,
             0x00CFF0EA, 0x008CC0B1, 0x00CFF0EA, 0x008CC0B1, 0x00D0FCFD, 0x00B8F5FF,
             0x0082C0AF, 0x00447A63, 0x00008080, 0x00E4F1F2, 0x00AADADA};
        break;
    case 4:
        p = {0x00ECE2E1, 0x00B39698, 0x0081CCF9, 0x005EB3FA, clGray,     clGray,
             0x00ECE2E1, 0x00B39698, 0x00ECE2E1, 0x00B39698, 0x00D0FCFD, 0x00B8F5FF,
             0x00BDA4A5, 0x00957475, clBlue,     0x00F7F3F3, 0x00E6D8D8};
        break;
    case 6:
        p = {0x006580DA, 0x00F807F1, clBlue,    clNone,     clWhite,    clGray,
             0x006580DA, 0x00F807F1, clBtnFace, clNone,     0x00FFD9B3, 0x00F8898E,
             0x00804000, 0x00F8898E, clWhite,   0x00DEF9B9, 0x00FFD9B3};
        break;
    default:
        return;
    }

    TPlannerSideBar& side = *m_sidebar;
    side.SetBackground(p.sideBar);
    side.SetBackgroundTo(p.sideBarTo);
    side.SetOccupied(p.occupied);
    side.SetOccupiedTo(p.occupiedTo);
    side.SetLineColor(p.lineColor);
    side.SetSeparatorLineColor(p.separatorLineColor);
    side.SetFlat(true);
    // The side bar font is white only in style 6 and black in all the others.
    side.Font().SetColor(style == 6 ? clWhite : clBlack);
    TPlannerHeader& header = *m_headerSettings;
    header.SetColor(p.header);
    header.SetColorTo(p.headerTo);
    // Style 6 leaves the header font colour as it was. Every other style sets it to black.
    if (style != 6)
        header.Font().SetColor(clBlack);
    // Header flatness is forced only for styles 0 and 1 (not flat) and styles 5 and 6 (flat).
    // Styles 2 to 4 keep the header's current setting.
    if (style == 0 || style == 1)
        header.SetFlat(false);
    else if (style == 5 || style == 6)
        header.SetFlat(true);
    m_footerSettings->SetColor(p.footer);
    m_footerSettings->SetColorTo(p.footerTo);
    m_display->SetColorActive(p.active);
    m_display->SetColorNonActive(p.nonActive);
    m_caption->SetBackground(p.caption);
    m_caption->SetBackgroundTo(p.captionTo);
    // These go through the planner's own setters, so the grid repaints only when the colour really
    // changes.
    SetSelectColor(clHighlight);
    SetTrackColor(p.trackColor);

    TPlannerItem& item = *m_defaultItem;
    item.SetColor(p.itemColor);
    item.SetColorTo(p.itemColorTo);
    // Styles 2 to 4 share one set of item select and caption colours and return here. Style 6 has
    // its own set. Styles 0, 1 and 5 get white and silver captions. Of those, only style 1 sets
    // the item's track colour, so styles 0 and 5 keep the item's current one.
    if (style >= 2 && style <= 4) {
        item.SetSelectColor(0x0081CCF9);
        item.SetSelectColorTo(0x005EB3FA);
        item.SetCaptionBkg(0x00D58456);
        item.SetCaptionBkgTo(0x00943C07);
        item.SetTrackColor(clBlue);
        return;
    }
    item.SetSelectColorTo(clInfoBk);
    item.SetSelectColor(clWhite);
    if (style == 6) {
        item.SetCaptionBkgTo(0x006580DA);
        item.SetCaptionBkg(0x00F807F1);
        item.SetTrackColor(clWhite);
        return;
    }
    item.SetCaptionBkgTo(clSilver);
    item.SetCaptionBkg(clWhite);
    if (style == 1)
        item.SetTrackColor(clBlue);
}

// Picks a preset from the palette. Style 1 is chosen without visual styles or on a dark palette.
// Otherwise the highlight colour decides: style 4 for low saturation, style 3 for hues 50 to 160,
// style 2 for the rest. For example, a highlight of hue 120 with saturation 200 gives 3, and hue
// 210 gives 2.
int TCustomPlanner::StyleForPalette(bool visualStyles, const QPalette& palette)
{
    if (!visualStyles)
        return 1;
    const QColor window = palette.color(QPalette::Window);
    const QColor text = palette.color(QPalette::WindowText);
    // A window colour darker than its text marks a dark palette, which always gets style 1.
    if (window.lightness() < text.lightness())
        return 1;
    // The colour is converted to HSV first so that hsvHue and hsvSaturation read it directly. An
    // achromatic highlight has hue -1 in Qt but saturation 0, so the saturation test catches it
    // first.
    const QColor highlight = palette.color(QPalette::Highlight).toHsv();
    // A highlight with little colour in it is the silver scheme; olive to green hues the
    // green one.
    if (highlight.hsvSaturation() < 48)
        return 4;
    const int hue = highlight.hsvHue();
    if (hue >= 50 && hue <= 160)
        return 3;
    return 2;
}

void TCustomPlanner::ThemeAdapt()
{
    SetStyle(StyleForPalette(UseVisualStyles(), palette()));
}

void TCustomPlanner::changeEvent(QEvent* event)
{
    // The base handler runs first. A re-adapt happens only on style, palette or theme changes,
    // only with m_autoThemeAdapt on, and never while m_loading is set, so a stored style is not
    // replaced during loading.
    TCustomControl::changeEvent(event);
    const QEvent::Type type = event->type();
    const bool lookChanged =
        type == QEvent::StyleChange || type == QEvent::PaletteChange || type == QEvent::ThemeChange;
    if (lookChanged && m_autoThemeAdapt && !m_loading)
        ThemeAdapt();
}
