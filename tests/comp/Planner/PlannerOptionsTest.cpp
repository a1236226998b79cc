// The planner's option groups and settings with a rule of their own: the blend factor's
// range, assigning a skin, the colour presets, the preset chosen from the platform's look,
// and groups copied by assignment.
#include "PlannerFixture.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/Exceptions.h"
#include "platform/gfx/Themes.h"

#include <QPalette>

namespace {

// Each test works on a fresh TPlanner held in the fixture's planner pointer.
class PlannerOptions : public PlannerFixture
{
protected:
    PlannerOptions() { planner = std::make_unique<TPlanner>(); }
};

TEST_F(PlannerOptions, SelectBlendOutsideItsRangeIsRefused)
{
    // All three values lie outside 0..100.
    for (int bad : {101, -1, 1000}) {
        SCOPED_TRACE(bad);
        try {
            planner->SetSelectBlend(bad);
            ADD_FAILURE() << "no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), "Illegal blend factor");
        }
        // A refused value leaves the setting as it was, 90 from construction.
        EXPECT_EQ(planner->SelectBlend(), 90);
    }
    // Both ends of the range, 0 and 100, are accepted.
    planner->SetSelectBlend(0);
    EXPECT_EQ(planner->SelectBlend(), 0);
    planner->SetSelectBlend(100);
    EXPECT_EQ(planner->SelectBlend(), 100);
}

TEST_F(PlannerOptions, SkinTakesOnlyASkin)
{
    TPlannerSkin other;
    other.SetSkinX(4);
    other.SetSkinCaptionY(7);
    other.SkinTop().SetSize(3, 5);
    int changes = 0;
    // Counts the skin's change notifications, and assigning a skin must raise at least one.
    planner->Skin().OnChange = [&](TPlannerSkin&) { ++changes; };
    planner->SetSkin(other);
    EXPECT_EQ(planner->Skin().SkinX(), 4);
    EXPECT_EQ(planner->Skin().SkinCaptionY(), 7);
    EXPECT_EQ(planner->Skin().SkinTop().Width(), 3);
    EXPECT_GT(changes, 0);

    try {
        // Assigning something that is not a skin throws and leaves the skin untouched, as the
        // check below shows.
        planner->Skin().Assign(planner->Background());
        ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Cannot assign object to TPlannerSkin");
    }
    EXPECT_EQ(planner->Skin().SkinX(), 4);
}

// The values a preset sets, read back from the planner.
struct StyleSnapshot
{
    // The field order must match the initializer in Of and the columns of the case table. The
    // initialisation is positional, so reordering the fields would silently compare the wrong
    // colours.
    TColor sideBar, sideBarTo, occupied, occupiedTo, line, separator, sideFont;
    bool sideFlat;
    TColor header, headerTo, headerFont;
    bool headerFlat;
    TColor footer, footerTo, active, nonActive, caption, captionTo, select, track;
    TColor itemColor, itemColorTo, itemSelect, itemSelectTo, itemCaption, itemCaptionTo, itemTrack;

    static StyleSnapshot Of(TCustomPlanner& p)
    {
        TPlannerSideBar& s = p.Sidebar();
        TPlannerItem& i = p.DefaultItem();
        return {s.Background(),
                s.BackgroundTo(),
                s.Occupied(),
                s.OccupiedTo(),
                s.LineColor(),
                s.SeparatorLineColor(),
                s.Font().Color(),
                s.Flat(),
                p.Header().Color(),
                p.Header().ColorTo(),
                p.Header().Font().Color(),
                p.Header().Flat(),
                p.Footer().Color(),
                p.Footer().ColorTo(),
                p.Display().ColorActive(),
                p.Display().ColorNonActive(),
                p.Caption().Background(),
                p.Caption().BackgroundTo(),
                p.SelectColor(),
                p.TrackColor(),
                i.Color(),
                i.ColorTo(),
                i.SelectColor(),
                i.SelectColorTo(),
                i.CaptionBkg(),
                i.CaptionBkgTo(),
                i.TrackColor()};
    }
    // The defaulted operator compares the fields one by one.
    friend bool operator==(const StyleSnapshot&, const StyleSnapshot&) = default;
};

TEST_F(PlannerOptions, StylePresets)
{
    // Colours that no preset uses, so that every value a preset sets shows.
    const TColor odd = 0x00123456;
    // Sets every snapshot field to odd and both flat flags to chosen values, so any field a preset
    // does not set still reads odd, written O in the table.
    auto scramble = [&](TCustomPlanner& p) {
        TPlannerSideBar& s = p.Sidebar();
        s.SetBackground(odd);
        s.SetBackgroundTo(odd);
        s.SetOccupied(odd);
        s.SetOccupiedTo(odd);
        s.SetLineColor(odd);
        s.SetSeparatorLineColor(odd);
        s.Font().SetColor(odd);
        s.SetFlat(false);
        p.Header().SetColor(odd);
        p.Header().SetColorTo(odd);
        p.Header().Font().SetColor(odd);
        p.Header().SetFlat(true);
        p.Footer().SetColor(odd);
        p.Footer().SetColorTo(odd);
        p.Display().SetColorActive(odd);
        p.Display().SetColorNonActive(odd);
        p.Caption().SetBackground(odd);
        p.Caption().SetBackgroundTo(odd);
        p.SetSelectColor(odd);
        p.SetTrackColor(odd);
        TPlannerItem& i = p.DefaultItem();
        i.SetColor(odd);
        i.SetColorTo(odd);
        i.SetSelectColor(odd);
        i.SetSelectColorTo(odd);
        i.SetCaptionBkg(odd);
        i.SetCaptionBkgTo(odd);
        i.SetTrackColor(odd);
    };
    const TColor O = odd;
    // The expected snapshot per style; O marks what the preset leaves alone.
    struct Case
    {
        int style;
        StyleSnapshot expected;
    };
    // The cases run in the order 0, 5, 1, 2, 3, 4, 6 over the same planner, and each is scrambled
    // first. Style 0 differs from 5 in its "To" colours and header flatness, and style 6 leaves
    // the header font alone.
    const Case cases[] = {
        {0, {clBtnFace,  clWhite,   clBlue,   clWhite, clGray,      clGray,    clBlack,
             true,       clBtnFace, clWhite,  clBlack, false,       clBtnFace, clWhite,
             clWhite,    clSilver,  clGray,   clWhite, clHighlight, clBlue,    clWhite,
             0x00F7F7F7, clWhite,   clInfoBk, clWhite, clSilver,    O}},
        {5, {clBtnFace,  clNone,    clBlue,   clNone,  clGray,      clGray,    clBlack,
             true,       clBtnFace, clNone,   clBlack, true,        clBtnFace, clNone,
             clWhite,    clSilver,  clGray,   clNone,  clHighlight, clBlue,    clWhite,
             0x00F7F7F7, clWhite,   clInfoBk, clWhite, clSilver,    O}},
        {1, {clBtnFace,  clNone,     clBlue,   clNone,  clGray,      clGray,    clBlack,
             true,       clBtnFace,  clNone,   clBlack, false,       clBtnFace, clNone,
             0x0080FFFF, 0x0040C0C0, clGray,   clNone,  clHighlight, clBlue,    clWhite,
             0x00F7F7F7, clWhite,    clInfoBk, clWhite, clSilver,    clBlue}},
        {2, {0x00FCEAD9, 0x00E4A47C, 0x0081CCF9, 0x005EB3FA, clGray,      clGray,     clBlack,
             true,       0x00FCEAD9, 0x00E4A47C, clBlack,    true,        0x00FCEAD9, 0x00E4A47C,
             0x00D0FCFD, 0x00B8F5FF, 0x00D58456, 0x00943C07, clHighlight, clBlue,     0x00FCEAD9,
             0x00E4A47C, 0x0081CCF9, 0x005EB3FA, 0x00D58456, 0x00943C07,  clBlue}},
        {3, {0x00CFF0EA, 0x008CC0B1, 0x00087FE8, 0x007CDAF7, 0x00008080,  0x00008080, clBlack,
             true,       0x00CFF0EA, 0x008CC0B1, clBlack,    true,        0x00CFF0EA, 0x008CC0B1,
             0x00D0FCFD, 0x00B8F5FF, 0x0082C0AF, 0x00447A63, clHighlight, 0x00008080, 0x00E4F1F2,
             0x00AADADA, 0x0081CCF9, 0x005EB3FA, 0x00D58456, 0x00943C07,  clBlue}},
        {4, {0x00ECE2E1, 0x00B39698, 0x0081CCF9, 0x005EB3FA, clGray,      clGray,     clBlack,
             true,       0x00ECE2E1, 0x00B39698, clBlack,    true,        0x00ECE2E1, 0x00B39698,
             0x00D0FCFD, 0x00B8F5FF, 0x00BDA4A5, 0x00957475, clHighlight, clBlue,     0x00F7F3F3,
             0x00E6D8D8, 0x0081CCF9, 0x005EB3FA, 0x00D58456, 0x00943C07,  clBlue}},
        {6, {0x006580DA, 0x00F807F1, clBlue,     clNone,     clWhite,     clGray,    clWhite,
             true,       0x006580DA, 0x00F807F1, O,          true,        clBtnFace, clNone,
             0x00FFD9B3, 0x00F8898E, 0x00804000, 0x00F8898E, clHighlight, clWhite,   0x00DEF9B9,
             0x00FFD9B3, clWhite,    clInfoBk,   0x00F807F1, 0x006580DA,  clWhite}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.style);
        scramble(*planner);
        planner->SetStyle(c.style);
        // EXPECT_TRUE is used because the snapshot cannot be printed.
        EXPECT_TRUE(StyleSnapshot::Of(*planner) == c.expected);
    }
    // Styles 2 to 4 leave the header's flatness as it was.
    planner->Header().SetFlat(false);
    planner->SetStyle(3);
    EXPECT_FALSE(planner->Header().Flat());

    // Numbers outside the presets must leave every value unchanged.
    for (int none : {7, -1, 100}) {
        SCOPED_TRACE(none);
        scramble(*planner);
        const StyleSnapshot before = StyleSnapshot::Of(*planner);
        planner->SetStyle(none);
        EXPECT_TRUE(StyleSnapshot::Of(*planner) == before);
    }
}

TEST_F(PlannerOptions, StyleFromThePlatformLook)
{
    // Builds a palette with only the window, window-text and highlight colours set.
    auto palette = [](QColor window, QColor text, QColor highlight) {
        QPalette p;
        p.setColor(QPalette::Window, window);
        p.setColor(QPalette::WindowText, text);
        p.setColor(QPalette::Highlight, highlight);
        return p;
    };
    struct Case
    {
        const char* name;
        bool styles;
        QPalette palette;
        int style;
    };
    const Case cases[] = {
        {"plain look", false, palette(Qt::white, Qt::black, QColor(49, 106, 197)), 1},
        {"blue", true, palette(QColor(236, 233, 216), Qt::black, QColor(49, 106, 197)), 2},
        {"olive", true, palette(QColor(236, 233, 216), Qt::black, QColor(147, 160, 112)), 3},
        {"silver", true, palette(QColor(224, 223, 227), Qt::black, QColor(178, 180, 191)), 4},
        {"dark", true, palette(QColor(40, 40, 40), QColor(230, 230, 230), QColor(49, 106, 197)), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // StyleForPalette is static, so the choice depends only on the visual-styles flag and the
        // palette. Without styles, and for the dark look, it gives 1.
        EXPECT_EQ(TCustomPlanner::StyleForPalette(c.styles, c.palette), c.style);
    }
}

TEST_F(PlannerOptions, AutoThemeAdaptFollowsAPaletteChange)
{
    // Visual styles are turned off for the whole test.
    SetUseVisualStyles(false);
    QPalette dark;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    planner->setPalette(dark);
    // With auto-adapt off, a palette change leaves the active colour at clWhite.
    EXPECT_EQ(planner->Display().ColorActive(), clWhite) << "off by default";

    planner->SetAutoThemeAdapt(true);
    // The second palette differs from the first, so setting it is a real change.
    QPalette other = dark;
    other.setColor(QPalette::Window, QColor(20, 20, 20));
    planner->setPalette(other);
    // The expected colour is style 1's active colour in the preset table, which fits
    // StyleForPalette's result of 1 without visual styles.
    EXPECT_EQ(planner->Display().ColorActive(), TColor(0x0080FFFF));
}

TEST_F(PlannerOptions, GroupsAreCopiedByAssignment)
{
    TPlanner source;
    source.Caption().SetTitle(QStringLiteral("Week"));
    source.Caption().SetHeight(20);
    source.Header().SetHeight(40);
    source.Header().Captions().SetCommaText(QStringLiteral(",A,B"));
    source.Footer().SetVisible(true);
    source.Footer().Completion().SetLevel1Perc(50);
    source.Sidebar().SetWidth(60);
    source.Sidebar().SetActiveColor(clRed);
    source.NavigatorButtons().SetVisible(false);
    source.Bands().SetShow(true);

    // Each setter copies the source planner's group into this planner.
    planner->SetCaption(source.Caption());
    planner->SetHeader(source.Header());
    planner->SetFooter(source.Footer());
    planner->SetSidebar(source.Sidebar());
    planner->SetNavigatorButtons(source.NavigatorButtons());
    planner->SetBands(source.Bands());

    EXPECT_EQ(planner->CaptionPanel().Caption(), "Week");
    EXPECT_EQ(planner->Header().Captions().CommaText(), source.Header().Captions().CommaText());
    // The comma text ",A,B" leaves section 0 empty, so "A" lands in section 1.
    EXPECT_EQ(planner->HeaderControl().Section(1).Text(), "A");
    EXPECT_EQ(planner->Footer().Completion().Level1Perc(), 50);
    EXPECT_EQ(planner->Sidebar().ActiveColor(), clRed);
    // The side bar's width becomes the width of the grid's column 0.
    EXPECT_EQ(planner->Grid().ColWidths(0), 60);
    EXPECT_TRUE(planner->Bands().Show());
    // The copied sizes lay the parts out: caption 20, header 40 over the full width.
    EXPECT_EQ(planner->HeaderControl().geometry(), QRect(0, 20, 350, 40));
    // The grid starts at 60, below caption 20 plus header 40.
    EXPECT_EQ(planner->Grid().geometry(), QRect(0, 60, 350, 208));
}

TEST_F(PlannerOptions, ZoomWidthTakesThePositionResizingFromTheHeader)
{
    planner->Header().SetAllowPositionResize(true);
    EXPECT_TRUE(planner->HeaderControl().AllowResize());
    // The zoom width of 120 turns zoom on, and while zoom is on the header no longer allows
    // resizing.
    planner->SetPositionZoomWidth(120);
    EXPECT_TRUE(planner->HeaderControl().Zoom());
    EXPECT_FALSE(planner->HeaderControl().AllowResize());
    planner->SetPositionWidth(150);
    // 140 is not above the position width of 150, so zoom goes off and resizing comes back.
    planner->SetPositionZoomWidth(140);
    EXPECT_FALSE(planner->HeaderControl().Zoom()) << "not above PositionWidth";
    EXPECT_TRUE(planner->HeaderControl().AllowResize());
}

TEST_F(PlannerOptions, ScrollPositionSettings)
{
    // Positions that share the width have no columns to scroll.
    planner->SetGridLeftCol(2);
    // Asking for column 2 is clamped to 1.
    EXPECT_EQ(planner->GridLeftCol(), 1);
    planner->SetGridTopRow(-5);
    // A negative top row is clamped to 0.
    EXPECT_EQ(planner->GridTopRow(), 0);
    planner->SetGridTopRow(10);
    EXPECT_EQ(planner->GridTopRow(), 10);

    planner->SetActiveDisplay(true);
    // Turning the active display on scrolls to its start, and turning it off returns to row 0.
    EXPECT_EQ(planner->GridTopRow(), planner->Display().ActiveStart());
    planner->SetActiveDisplay(false);
    EXPECT_EQ(planner->GridTopRow(), 0);

    // On top the cells are columns, which scroll.
    planner->Sidebar().SetPosition(TSideBarPosition::spTop);
    planner->SetGridLeftCol(5);
    EXPECT_EQ(planner->GridLeftCol(), 5);
    planner->SetGridTopRow(0);
    // Row 0 holds the fixed side bar, so asking for row 0 gives 1.
    EXPECT_EQ(planner->GridTopRow(), 1) << "not above the fixed side-bar row";
}

} // namespace
