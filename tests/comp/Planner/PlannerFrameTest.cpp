// The planner as a frame: what a new planner holds, the shape of the grid for each side-bar
// position, where caption strip, header, navigator buttons, footer and grid are placed, the
// Positions setting and the order of the load-completion steps.
#include "PlannerFixture.h"
#include "comp/NuvEdBtn/NuvSpeedButton.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/gfx/Themes.h"

#include <QTest>
#include <QWidget>
#include <algorithm>
#include <vector>

namespace {

// Each test starts from a planner built with no settings, so the sizes checked below are a new
// planner's own.
class PlannerFrame : public PlannerFixture
{
protected:
    PlannerFrame() { planner = std::make_unique<TPlanner>(); }

    // QRect takes left, top, width and height, so the expected rectangles below give sizes, not
    // right and bottom edges.
    static QRect rect(int x, int y, int w, int h) { return QRect(x, y, w, h); }
};

// A planner a database binding would derive: its title is its own class name.
class TNamedPlanner : public TPlanner
{
public:
    // The second argument becomes the caption title, which NewPlannerDefaults expects to read back
    // unchanged.
    TNamedPlanner() : TPlanner(nullptr, QStringLiteral("TDBPlanner")) {}
};

TEST_F(PlannerFrame, NewPlannerDefaults)
{
    // Three positions by default, hence three position columns next to the side bar in the tests
    // below.
    EXPECT_EQ(planner->Positions(), 3);
    // 48 cells of 30 each come to 1440, the minutes of a day, matching the active hours 8*60 to
    // 20*60 read through the Minutes getters.
    EXPECT_EQ(planner->Grid().CellCount(), 48);
    EXPECT_EQ(planner->Display().DisplayUnit(), 30);
    EXPECT_EQ(planner->Display().ActiveStartMinutes(), 8 * 60);
    EXPECT_EQ(planner->Display().ActiveEndMinutes(), 20 * 60);
    EXPECT_EQ(planner->width(), 350);
    EXPECT_EQ(planner->height(), 300);
    EXPECT_EQ(planner->Caption().Title(), "TPlanner");
    EXPECT_EQ(TNamedPlanner().Caption().Title(), "TDBPlanner");
    EXPECT_EQ(planner->CaptionPanel().Caption(), "TPlanner");
    EXPECT_EQ(planner->SelectBlend(), 90);
    // The parts a new planner shows: caption, header and buttons, no footer.
    EXPECT_FALSE(planner->CaptionPanel().isHidden());
    EXPECT_FALSE(planner->HeaderControl().isHidden());
    EXPECT_FALSE(planner->PrevButton().isHidden());
    EXPECT_TRUE(planner->FooterControl().isHidden());
    EXPECT_TRUE(planner->RichEdit().isHidden());
    // The grid leaves range dragging to the planner.
    EXPECT_FALSE(planner->Grid().Options().Contains(TGridOption::goRangeSelect));
    EXPECT_EQ(planner->Grid().GridLineColor(), clGray);
}

TEST_F(PlannerFrame, GridStructureFollowsTheSideBar)
{
    struct Case
    {
        TSideBarPosition side;
        bool visible;
        // cols and rows count the grid's lines; with the side bar on the left, 4 columns are the
        // side bar's and 3 positions, kept at 4 even when it is hidden because its column stays
        // one pixel wide.
        int cols, rows, fixedCols, fixedRows, cornerSections;
        THeaderOrientation orientation;
    };
    const Case cases[] = {
        {TSideBarPosition::spLeft, true, 4, 48, 1, 0, 1, THeaderOrientation::hoHorizontal},
        {TSideBarPosition::spLeft, false, 4, 48, 1, 0, 0, THeaderOrientation::hoHorizontal},
        {TSideBarPosition::spRight, true, 4, 48, 0, 0, 0, THeaderOrientation::hoHorizontal},
        {TSideBarPosition::spLeftRight, true, 5, 48, 1, 0, 1, THeaderOrientation::hoHorizontal},
        {TSideBarPosition::spLeftRight, false, 4, 48, 1, 0, 0, THeaderOrientation::hoHorizontal},
        {TSideBarPosition::spTop, true, 48, 4, 0, 1, 1, THeaderOrientation::hoVertical},
    };
    for (const Case& c : cases) {
        // Side and visibility combined into one number, so a failing case can be told apart in the
        // output.
        SCOPED_TRACE(int(c.side) * 10 + c.visible);
        // A fresh planner for each case, so no earlier position or visibility lingers.
        planner = std::make_unique<TPlanner>();
        // Visibility is set before the position, so changing the position has to keep it.
        planner->Sidebar().SetVisible(c.visible);
        planner->Sidebar().SetPosition(c.side);
        const TPlannerGrid& grid = planner->Grid();
        EXPECT_EQ(grid.ColCount(), c.cols);
        EXPECT_EQ(grid.RowCount(), c.rows);
        EXPECT_EQ(grid.FixedCols(), c.fixedCols);
        EXPECT_EQ(grid.FixedRows(), c.fixedRows);
        EXPECT_EQ(planner->HeaderControl().SideBarSections(), c.cornerSections);
        EXPECT_EQ(planner->HeaderControl().Orientation(), c.orientation);
        EXPECT_EQ(planner->FooterControl().Orientation(), c.orientation);
        // One section per position, the side bar's when it shows, and one past the last.
        EXPECT_EQ(planner->HeaderControl().SectionCount(), (c.visible ? 1 : 0) + 3 + 1);
        // The side-bar line keeps one pixel when hidden.
        const int sideLine = c.side == TSideBarPosition::spRight ? grid.ColCount() - 1 : 0;
        const int sideExtent =
            c.side == TSideBarPosition::spTop ? grid.RowHeights(0) : grid.ColWidths(sideLine);
        // Shown, the side-bar line is 40 pixels; hidden, it shrinks to 1 pixel rather than
        // disappearing.
        EXPECT_EQ(sideExtent, c.visible ? 40 : 1);
    }
}

TEST_F(PlannerFrame, SideBarOnTopTurnsTheGrid)
{
    // Cells 18 to 22 in position 1, placed before the grid turns so the turn has to carry the item
    // over.
    TPlannerItem& item = add(18, 22, 1);
    planner->Sidebar().SetPosition(TSideBarPosition::spTop);
    EXPECT_TRUE(planner->Horizontal());
    // One fixed row for the side bar plus the 3 positions gives 4 rows.
    EXPECT_EQ(planner->Grid().RowCount(), planner->Positions() + 1);
    EXPECT_EQ(planner->Grid().ColCount(), 48);
    EXPECT_EQ(planner->Grid().PositionToLine(1), 2);
    // The item keeps its time: the same cells, now columns.
    EXPECT_EQ(item.ItemBegin(), 18);
    EXPECT_EQ(item.ItemEnd(), 22);
    // The navigator buttons are expected hidden while the side bar is on top, and back in the left
    // layout.
    EXPECT_TRUE(planner->PrevButton().isHidden());
    EXPECT_TRUE(planner->NextButton().isHidden());

    // Turning back restores the 4 columns and 48 rows of a side bar on the left.
    planner->Sidebar().SetPosition(TSideBarPosition::spLeft);
    EXPECT_EQ(planner->Grid().ColCount(), 4);
    EXPECT_EQ(planner->Grid().RowCount(), 48);
    EXPECT_FALSE(planner->PrevButton().isHidden());
}

// Where the parts stand in a 350 x 300 planner.
TEST_F(PlannerFrame, LayoutOfThePartsForEachSideBarPosition)
{
    struct Case
    {
        const char* name;
        TSideBarPosition side;
        // The show flags of the parts; the rectangles that follow are where each part is expected,
        // empty when it is hidden.
        bool headerFlat, navigator, footer, caption, header;
        QRect captionRect, headerRect, footerRect, gridRect;
        bool buttons;
    };
    // Stands in the expectations for a hidden part, since shown below maps each hidden widget to
    // this rectangle.
    const QRect none(0, 0, 0, 0);
    // Caption 32 tall on top, header in the next 32 between the 16-pixel buttons at x 0 and 334
    // (from 17, 315 wide), grid in the remaining 300 - 64 = 236; a footer takes the bottom 32 and
    // leaves the grid 204; on top the header becomes a 32-wide left column and the footer a right
    // one at 318.
    const Case cases[] = {
        {"left, defaults", TSideBarPosition::spLeft, false, true, false, true, true,
         rect(0, 0, 350, 32), rect(17, 32, 315, 32), none, rect(0, 64, 350, 236), true},
        {"right", TSideBarPosition::spRight, false, true, false, true, true, rect(0, 0, 350, 32),
         rect(17, 32, 315, 32), none, rect(0, 64, 350, 236), true},
        {"left and right", TSideBarPosition::spLeftRight, false, true, false, true, true,
         rect(0, 0, 350, 32), rect(17, 32, 315, 32), none, rect(0, 64, 350, 236), true},
        {"flat header", TSideBarPosition::spLeft, true, true, false, true, true,
         rect(0, 0, 350, 32), rect(16, 32, 316, 32), none, rect(0, 64, 350, 236), true},
        {"no navigator buttons", TSideBarPosition::spLeft, false, false, false, true, true,
         rect(0, 0, 350, 32), rect(0, 32, 350, 32), none, rect(0, 64, 350, 236), false},
        {"footer", TSideBarPosition::spLeft, false, true, true, true, true, rect(0, 0, 350, 32),
         rect(17, 32, 315, 32), rect(0, 268, 350, 32), rect(0, 64, 350, 204), true},
        {"no caption", TSideBarPosition::spLeft, false, true, false, false, true, none,
         rect(17, 0, 315, 32), none, rect(0, 32, 350, 268), true},
        {"no header", TSideBarPosition::spLeft, false, true, false, true, false,
         rect(0, 0, 350, 32), none, none, rect(0, 32, 350, 268), true},
        {"top", TSideBarPosition::spTop, false, true, false, true, true, rect(0, 0, 350, 32),
         rect(0, 32, 32, 268), none, rect(32, 32, 318, 268), false},
        {"top with footer", TSideBarPosition::spTop, false, true, true, true, true,
         rect(0, 0, 350, 32), rect(0, 32, 32, 268), rect(318, 32, 32, 268), rect(32, 32, 286, 268),
         false},
        {"top without caption", TSideBarPosition::spTop, true, false, true, false, true, none,
         rect(0, 0, 32, 300), rect(318, 0, 32, 300), rect(32, 0, 286, 300), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planner = std::make_unique<TPlanner>();
        planner->Sidebar().SetPosition(c.side);
        planner->Header().SetFlat(c.headerFlat);
        planner->NavigatorButtons().SetVisible(c.navigator);
        planner->Footer().SetVisible(c.footer);
        planner->Caption().SetVisible(c.caption);
        planner->Header().SetVisible(c.header);
        // A hidden widget may still hold an old geometry, so it is compared as the empty rectangle
        // instead.
        auto shown = [](const QWidget& w) {
            return w.isHidden() ? QRect(0, 0, 0, 0) : w.geometry();
        };
        EXPECT_EQ(shown(planner->CaptionPanel()), c.captionRect);
        EXPECT_EQ(shown(planner->HeaderControl()), c.headerRect);
        EXPECT_EQ(shown(planner->FooterControl()), c.footerRect);
        EXPECT_EQ(planner->Grid().geometry(), c.gridRect);
        EXPECT_EQ(!planner->PrevButton().isHidden(), c.buttons);
        EXPECT_EQ(!planner->NextButton().isHidden(), c.buttons);
        // The buttons sit in the header's row: below the caption when that shows, as tall as the
        // header, or zero tall without one.
        if (c.buttons) {
            const int top = c.caption ? 32 : 0;
            const int height = c.header ? 32 : 0;
            EXPECT_EQ(planner->PrevButton().geometry(), rect(0, top, 16, height));
            EXPECT_EQ(planner->NextButton().geometry(), rect(334, top, 16, height));
        }
    }
}

TEST_F(PlannerFrame, SizesOfCaptionHeaderAndFooterMoveTheGrid)
{
    // A 20-pixel caption and a 50-pixel header put the grid at 70; the 10-pixel footer sits at 300
    // - 10 = 290, leaving the grid 290 - 70 = 220.
    planner->Caption().SetHeight(20);
    planner->Header().SetHeight(50);
    planner->Footer().SetVisible(true);
    planner->Footer().SetHeight(10);
    EXPECT_EQ(planner->HeaderControl().geometry(), rect(17, 20, 315, 50));
    EXPECT_EQ(planner->PrevButton().geometry(), rect(0, 20, 16, 50));
    EXPECT_EQ(planner->FooterControl().geometry(), rect(0, 290, 350, 10));
    EXPECT_EQ(planner->Grid().geometry(), rect(0, 70, 350, 220));
    planner->resize(640, 480);
    // The planner is never shown here, and Qt holds back a hidden widget's resize event, so the
    // test sends one itself; the grid then spans 640 wide and 480 - 70 - 10 = 400 tall.
    QResizeEvent resized(QSize(640, 480), QSize(350, 300));
    QApplication::sendEvent(planner.get(), &resized);
    EXPECT_EQ(planner->Grid().geometry(), rect(0, 70, 640, 400));
    // The next button moves to 640 - 16 = 624 with the new width.
    EXPECT_EQ(planner->NextButton().geometry(), rect(624, 20, 16, 50));
}

TEST_F(PlannerFrame, InAPlainWindow)
{
    QWidget window;
    window.resize(600, 500);
    // The window owns the planner as its Qt parent and deletes it with itself.
    auto* placed = new TPlanner(&window);
    placed->setGeometry(10, 20, 400, 300);
    window.show();
    // Waiting for exposure makes isVisible reflect what is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_TRUE(placed->CaptionPanel().isVisible());
    EXPECT_TRUE(placed->HeaderControl().isVisible());
    EXPECT_TRUE(placed->PrevButton().isVisible());
    EXPECT_TRUE(placed->NextButton().isVisible());
    EXPECT_TRUE(placed->Grid().isVisible());
    EXPECT_FALSE(placed->FooterControl().isVisible());
    EXPECT_EQ(placed->CaptionPanel().geometry(), rect(0, 0, 400, 32));
    // At 400 wide the header runs from 17, 365 wide, and the next button sits at 400 - 16 = 384.
    EXPECT_EQ(placed->HeaderControl().geometry(), rect(17, 32, 365, 32));
    EXPECT_EQ(placed->PrevButton().geometry(), rect(0, 32, 16, 32));
    EXPECT_EQ(placed->NextButton().geometry(), rect(384, 32, 16, 32));
    EXPECT_EQ(placed->Grid().geometry(), rect(0, 64, 400, 236));
    // The window's own coordinates put the caption strip at the planner's place.
    EXPECT_EQ(placed->CaptionPanel().mapTo(&window, QPoint(0, 0)), QPoint(10, 20));

    // The navigator buttons call the planner's period hooks.
    std::vector<const char*> calls;
    placed->OnPlannerPrev = [&](TCustomPlanner&) { calls.push_back("prev"); };
    placed->OnPlannerNext = [&](TCustomPlanner&) { calls.push_back("next"); };
    // Clicks at 8,8, inside each 16-pixel button, and in the reverse order so the call order can
    // be checked.
    QTest::mouseClick(&placed->NextButton(), Qt::LeftButton, {}, QPoint(8, 8));
    QTest::mouseClick(&placed->PrevButton(), Qt::LeftButton, {}, QPoint(8, 8));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_STREQ(calls[0], "next");
    EXPECT_STREQ(calls[1], "prev");

    // A resize of the shown planner lays the parts out again.
    placed->resize(300, 200);
    // The planner is shown, so resize alone delivers the event: the next button moves to 284 and
    // the grid gets 200 - 64 = 136.
    EXPECT_EQ(placed->NextButton().geometry(), rect(284, 32, 16, 32));
    EXPECT_EQ(placed->Grid().geometry(), rect(0, 64, 300, 136));
}

TEST_F(PlannerFrame, PositionsZeroOrUnchangedChangeNothing)
{
    // The leading empty entry stands for the side-bar column, which makes 4 captions for 3
    // positions.
    planner->Header().Captions().SetCommaText(QStringLiteral(",A,B,C"));
    const int cols = planner->Grid().ColCount();
    const int sections = planner->HeaderControl().SectionCount();
    // Zero and negative counts are ignored, and 3 equals the current count, so none of them may
    // touch the grid, captions or sections.
    for (int count : {0, -4, 3}) {
        SCOPED_TRACE(count);
        planner->SetPositions(count);
        EXPECT_EQ(planner->Positions(), 3);
        EXPECT_EQ(planner->Grid().ColCount(), cols);
        EXPECT_EQ(planner->Header().Captions().Count(), 4);
        EXPECT_EQ(planner->HeaderControl().SectionCount(), sections);
    }
}

TEST_F(PlannerFrame, MorePositionsAddCaptionsAndSections)
{
    planner->Header().Captions().SetCommaText(QStringLiteral(",Mon,Tue,Wed"));
    // With positions grouped in twos, 7 positions need more than 7 / 2 = 3 group captions.
    planner->SetPositionGroup(2);
    // A selection made before the change, expected to be replaced by the initial one afterwards.
    planner->Grid().SetSelection({2, 10, 3, 12});
    planner->SetPositions(7);
    EXPECT_GE(planner->Header().Captions().Count(), 8);
    EXPECT_GE(planner->Footer().Captions().Count(), 8);
    EXPECT_GT(planner->Header().GroupCaptions().Count(), 7 / 2);
    EXPECT_EQ(planner->Grid().ColCount(), 8);
    // The side-bar section, 7 positions and the one past the last: 9.
    EXPECT_EQ(planner->HeaderControl().SectionCount(), 1 + 7 + 1);
    // The captions reach the header's sections.
    EXPECT_EQ(planner->HeaderControl().Section(2).Text(), "Tue");
    // Positions beyond the given captions get empty section texts.
    EXPECT_EQ(planner->HeaderControl().Section(7).Text(), "");
    // Cell 1 of position 0 is selected.
    EXPECT_EQ(planner->Grid().Selection(), (TGridRect{1, 1, 1, 1}));
    // Fewer positions keep the captions for later.
    planner->SetPositions(2);
    // One side-bar column plus 2 positions; the header and footer captions stay at 8 or more.
    EXPECT_EQ(planner->Grid().ColCount(), 3);
    EXPECT_GE(planner->Header().Captions().Count(), 8);
    EXPECT_EQ(planner->HeaderControl().SectionCount(), 1 + 2 + 1);
    // Putting a caption after the change is expected to reach its header section straight away.
    planner->Header().Captions().Put(1, QStringLiteral("Sun"));
    EXPECT_EQ(planner->HeaderControl().Section(1).Text(), "Sun");
}

TEST_F(PlannerFrame, LoadCompletesInOrder)
{
    // Stored values arrive while loading; Loaded() fits the header before it refreshes the
    // completion, lays out the parts after both and adapts the colours last.
    SetUseVisualStyles(false);
    // While loading, stored settings arrive one by one, and fitting and layout wait for Loaded.
    planner->BeginLoad();
    planner->Header().SetAutoSize(true);
    planner->Footer().SetVisible(true);
    planner->Footer().SetShowCompletion(true);
    planner->SetAutoThemeAdapt(true);
    planner->SetColor(clYellow);
    // Two items in the header on position 0 make the fitted header 32 + 2 * 32 + 2 = 98 tall.
    add(0, 1, 0).SetInHeader(true);
    add(0, 1, 0).SetInHeader(true);
    add(16, 28, 1);
    // Auto-size is on, but while loading the header keeps its default height.
    EXPECT_EQ(planner->Header().Height(), 32) << "no fitting while loading";

    struct Seen
    {
        int headerHeight;
        TColor active;
    };
    std::vector<Seen> seen;
    // Records the header height and active colour at every completion refresh, to show what was
    // already done at that point.
    planner->OnPlannerUpdateCompletion = [&](TCustomPlanner& p) {
        seen.push_back({p.Header().Height(), p.Display().ColorActive()});
    };
    planner->Loaded();

    // A completion ran with the header already fitted and the preset not yet applied.
    const bool fittedThenRefreshed = std::any_of(seen.begin(), seen.end(), [](const Seen& s) {
        // Checks that a refresh saw the fitted 98-pixel header while the active colour still held
        // its default, before the colours were adapted.
        return s.headerHeight == 32 + 2 * 32 + 2 && s.active == clWhite;
    });
    EXPECT_TRUE(fittedThenRefreshed);
    EXPECT_EQ(planner->Display().ColorActive(), TColor(0x0080FFFF)) << "plain look: style 1";
    // The caption's 32 plus the fitted header's 98 put the grid's top at 130.
    EXPECT_EQ(planner->Grid().geometry().top(), 32 + 98);
    // The grid takes the colour set during loading.
    EXPECT_EQ(planner->Grid().Color(), clYellow);
    EXPECT_EQ(planner->Footer().Captions()[2], "25");
    EXPECT_EQ(planner->InitialSelection(), planner->Grid().Selection());
    // Balloon hints are active after loading until their Enable is turned off.
    EXPECT_TRUE(planner->BalloonHintsActive());
    planner->Balloon().SetEnable(false);
    EXPECT_FALSE(planner->BalloonHintsActive());
}

TEST_F(PlannerFrame, HiddenPartsGiveTheirRoomToTheRest)
{
    planner->Header().SetVisible(false);
    // Without the header the grid rises to just below the 32-pixel caption and grows to 300 - 32 =
    // 268.
    EXPECT_EQ(planner->Grid().geometry(), rect(0, 32, 350, 268));
    planner->Header().SetVisible(true);
    // Without navigator buttons the header spans the planner's full width from x 0.
    planner->NavigatorButtons().SetVisible(false);
    EXPECT_EQ(planner->HeaderControl().geometry().width(), planner->width());
    EXPECT_EQ(planner->HeaderControl().geometry().left(), 0);
}

} // namespace
