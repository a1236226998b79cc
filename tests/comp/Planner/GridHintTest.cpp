// Hints and balloons over the planner grid: the text rules as a table (plain, rich text,
// mini-HTML with and without HTMLHint, the item's own hint, the balloon's cuts and control
// characters), the planner's events having the last word, and the windows themselves on a
// shown planner: the platform's hint request shows them, moving on to another cell takes
// them away, and nothing shows while an item changes.
#include "comp/Planner/Planner.h"
#include "platform/controls/HintWindow.h"

#include <QApplication>
#include <QHelpEvent>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

// Readable failures; QString lives in the global namespace, where lookup finds this.
static void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Each test gets its own shown planner with 3 positions, scrolled to cell 0, so position and cell
// numbers map to fixed pixels through CellRect.
class GridHintTest : public ::testing::Test
{
protected:
    GridHintTest()
    {
        planner = std::make_unique<TPlanner>();
        planner->resize(600, 400);
        planner->BeginLoad();
        planner->SetPositions(3);
        planner->Loaded();
        planner->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(planner.get()));
        // Scrolling after the window is exposed puts cell 0 first, and cellCenter relies on that
        // to find cells in view.
        grid().SetFirstVisibleCell(0);
    }

    TPlannerGrid& grid() { return planner->Grid(); }

    // Adds an item at position pos over cells begin..end. Each entry of lines becomes one line of
    // its text, and no lines leaves the text empty.
    TPlannerItem& add(int pos, int begin, int end, const QStringList& lines = {})
    {
        TPlannerItem& item = planner->Items().Add();
        item.SetItemPos(pos);
        item.SetItemBegin(begin);
        item.SetItemEnd(end);
        TStringList text;
        for (const QString& line : lines)
            text.Add(line);
        item.SetText(text);
        return item;
    }

    // CellRect takes column then row. In the horizontal layout the cell is the column and the
    // position's line is the row; otherwise it is the other way round. Integer division rounds the
    // centre down.
    QPoint cellCenter(int pos, int cell)
    {
        const int line = grid().PositionToLine(pos);
        const TRect r =
            planner->Horizontal() ? grid().CellRect(cell, line) : grid().CellRect(line, cell);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    QString hintAt(QPoint p) { return grid().HintTextAt(p.x(), p.y()); }

    // The platform's hint request at a grid pixel.
    void requestHint(QPoint p)
    {
        // sendEvent delivers at once, so each window's state can be checked on the next line.
        QHelpEvent help(QEvent::ToolTip, p, grid().mapToGlobal(p));
        QApplication::sendEvent(&grid(), &help);
    }

    std::unique_ptr<TPlanner> planner;
};

// Rich text with two paragraph marks; the tests expect it as the plain lines "Hello bold" and
// "second".
const QString Rtf = QStringLiteral("{\\rtf1\\ansi Hello \\b bold\\b0\\par second\\par}");

} // namespace

TEST_F(GridHintTest, HintTextFollowsTheItemsText)
{
    struct Case
    {
        const char* Name;
        QStringList Lines;
        QString Hint;
        bool HTMLHint;
        QString Expected;
    };
    // Rich text turns plain with or without HTMLHint. Mini-HTML loses its tags unless HTMLHint is
    // set, and so does the item's own hint, which takes the place of the text.
    const Case cases[] = {
        {"plain lines", {"First", "Second"}, "", false, "First\nSecond"},
        {"rich text", {Rtf}, "", false, "Hello bold\nsecond"},
        {"rich text, HTMLHint", {Rtf}, "", true, "Hello bold\nsecond"},
        {"mini-HTML", {"<b>Bold</b> and <i>more</i>"}, "", false, "Bold and more"},
        {"mini-HTML kept",
         {"<b>Bold</b> and <i>more</i>"},
         "",
         true,
         "<b>Bold</b> and <i>more</i>"},
        {"own hint", {"the text"}, "Own <b>hint</b>", false, "Own hint"},
        {"own hint kept", {"the text"}, "Own <b>hint</b>", true, "Own <b>hint</b>"},
        {"own hint over rich text", {Rtf}, "Short", false, "Short"},
        {"empty text", {}, "", false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts from an empty planner, so only its own item lies under the probed cell.
        planner->Items().Clear();
        add(1, 2, 5, c.Lines).SetHint(c.Hint);
        planner->SetHTMLHint(c.HTMLHint);
        // Cell 3 of position 1 lies inside the item's cells 2..5.
        EXPECT_EQ(hintAt(cellCenter(1, 3)), c.Expected);
    }
}

TEST_F(GridHintTest, OnItemHintHasTheLastWordOnlyOverItems)
{
    TPlannerItem& item = add(1, 2, 5, {"Text"});
    TPlannerItem& back = add(2, 0, 10, {"Behind"});
    back.SetBackground(true);
    back.SetAllowOverlap(true);
    TPlannerItem& hidden = add(0, 0, 10, {"Not for hints"});
    hidden.SetBackground(true); // a background item without AllowOverlap
    // OnItemHint is asked only for the front item and for the background item that allows overlap.
    // The background item without it, an empty cell and the side bar give an empty hint without
    // asking.
    std::vector<TPlannerItem*> asked;
    planner->OnItemHint = [&](TCustomPlanner& sender, TPlannerItem& it, QString& hint) {
        EXPECT_EQ(&sender, planner.get());
        asked.push_back(&it);
        hint = "[" + hint + "]";
    };
    EXPECT_EQ(hintAt(cellCenter(1, 3)), "[Text]");
    EXPECT_EQ(hintAt(cellCenter(2, 4)), "[Behind]");
    // Cell 8 lies past the item's last cell, 5.
    EXPECT_EQ(hintAt(cellCenter(1, 8)), "");
    EXPECT_EQ(hintAt(cellCenter(0, 4)), "");
    const TRect side = grid().CellRect(0, 3);
    // CellRect(0, 3) lies on the side bar, outside every time cell.
    EXPECT_EQ(hintAt(QPoint(side.Left + 2, side.Top + 2)), "");
    EXPECT_EQ(asked, (std::vector<TPlannerItem*>{&item, &back}));

    // While an item changes the grid gives no hint, and the hint returns once the change ends.
    grid().SetItemChanging(true);
    EXPECT_EQ(hintAt(cellCenter(1, 3)), "") << "no hint while an item is moved or sized";
    grid().SetItemChanging(false);
    EXPECT_EQ(hintAt(cellCenter(1, 3)), "[Text]");
}

TEST_F(GridHintTest, HintRequestShowsTheHintUntilThePointerLeavesItsCell)
{
    add(1, 2, 5, {"Hello"});
    // With the balloon off and no pause, the request shows the plain hint window at once.
    planner->Balloon().SetEnable(false);
    planner->SetShowHint(true);
    planner->SetHintPause(0);
    planner->SetHintColor(clYellow);
    const QPoint at = cellCenter(1, 3);
    requestHint(at);
    THintWindow& window = grid().HintWindow();
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), "Hello");
    EXPECT_EQ(window.Color(), clYellow);
    // HintCell records the grid cell the request fell in, and the window stays only while the
    // pointer is in that cell.
    EXPECT_EQ(grid().HintCell(), grid().MouseCoord(at.x(), at.y()));

    // Three pixels on is still the same cell, so the window stays. The next cell hides it and
    // resets HintCell to an empty coordinate.
    grid().HintMouseMoved(at.x() + 3, at.y() + 1);
    EXPECT_TRUE(window.isVisible()) << "still in the hint's cell";
    const QPoint next = cellCenter(1, 4);
    grid().HintMouseMoved(next.x(), next.y());
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(grid().HintCell(), TGridCoord{});

    // Outside items, while an item changes, and without ShowHint nothing shows.
    requestHint(cellCenter(1, 8));
    EXPECT_FALSE(window.isVisible());
    grid().SetItemChanging(true);
    requestHint(at);
    EXPECT_FALSE(window.isVisible());
    grid().SetItemChanging(false);
    planner->SetShowHint(false);
    requestHint(at);
    EXPECT_FALSE(window.isVisible());

    // With HTMLHint the window lays the markup out instead of showing the tags.
    planner->SetShowHint(true);
    // With HTMLHint the window keeps the markup as its text, but it is narrower than the tagged
    // string measured at a 300-pixel limit.
    planner->SetHTMLHint(true);
    planner->Items().Clear();
    const QString markup = QStringLiteral("<b>Bold</b> <i>and</i> <u>more</u>");
    add(1, 2, 5, {markup});
    requestHint(at);
    ASSERT_TRUE(window.isVisible());
    EXPECT_EQ(window.Text(), markup);
    EXPECT_LT(window.width(), window.CalcHintRect(300, markup).Width())
        << "sized for the text without its tags";
    planner->SetHTMLHint(false);

    // Starting to move an item takes a shown hint away.
    requestHint(at);
    // A shown hint is hidden by SetItemChanging(true) itself, without any further request.
    ASSERT_TRUE(window.isVisible());
    grid().SetItemChanging(true);
    EXPECT_FALSE(window.isVisible());
}

TEST_F(GridHintTest, BalloonTextRules)
{
    struct Case
    {
        const char* Name;
        QString Text;
        QString Expected;
    };
    // 1024 is the text limit. Longer text keeps 1021 characters and adds three dots, so the result
    // is again 1024 long, and 1025 characters are cut the same way.
    const QString x2000(2000, QLatin1Char('x'));
    const QString x1024(1024, QLatin1Char('x'));
    // Only control characters at the start are dropped, and leading spaces stay. Each tab inside
    // becomes one space, and later line breaks are kept.
    const Case cases[] = {
        {"2000 characters", x2000, QString(1021, QLatin1Char('x')) + "..."},
        {"exactly the limit", x1024, x1024},
        {"one past the limit", x1024 + "y", QString(1021, QLatin1Char('x')) + "..."},
        {"leading control characters", "\t\r\n\v\f  lead", "  lead"},
        {"tabs inside", "a\tb\t\tc", "a b  c"},
        {"controls after the start stay", "a\r\nb", "a\r\nb"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(BalloonText(c.Text), c.Expected);
    }
    // Titles are cut at 100: 150 characters become 97 plus three dots.
    EXPECT_EQ(BalloonTitle(QString(100, QLatin1Char('t'))), QString(100, QLatin1Char('t')));
    EXPECT_EQ(BalloonTitle(QString(150, QLatin1Char('t'))), QString(97, QLatin1Char('t')) + "...");

    // An empty caption gives a one-space title. The text loses its mini-HTML tags, its tab turns
    // into a space, and the icon is info.
    const TBalloonContent empty = ItemBalloonContent("", "<b>Bold</b>\tend");
    EXPECT_EQ(empty.Title, " ") << "a balloon keeps its title line";
    EXPECT_EQ(empty.Text, "Bold end");
    EXPECT_EQ(empty.Icon, TBalloonIcon::biInfo);
    EXPECT_EQ(ItemBalloonContent("Cap", Rtf).Text, "Hello bold\nsecond");
}

TEST_F(GridHintTest, BalloonEventsFillAndTheTitleIsCutLast)
{
    TPlannerItem& item = add(1, 2, 5, {"Body"});
    item.SetCaptionText("Caption");
    // Without handlers the caption gives the title, the item's text gives the body, and the icon
    // is info.
    TBalloonContent content = grid().BalloonContentAt(cellCenter(1, 3).x(), cellCenter(1, 3).y());
    EXPECT_EQ(content.Title, "Caption");
    EXPECT_EQ(content.Text, "Body");
    EXPECT_EQ(content.Icon, TBalloonIcon::biInfo);

    // OnItemBalloon edits the filled content. Its 120-character title is cut to 97 plus three dots
    // afterwards, so the cut applies to what the event returns.
    planner->OnItemBalloon = [&](TCustomPlanner&, TPlannerItem& it, QString& title, QString& text,
                                 TBalloonIcon& icon) {
        EXPECT_EQ(&it, &item);
        title = QString(120, QLatin1Char('T'));
        text += " more";
        icon = TBalloonIcon::biWarning;
    };
    content = grid().BalloonContentAt(cellCenter(1, 3).x(), cellCenter(1, 3).y());
    EXPECT_EQ(content.Title, QString(97, QLatin1Char('T')) + "...");
    EXPECT_EQ(content.Text, "Body more");
    EXPECT_EQ(content.Icon, TBalloonIcon::biWarning);

    // Outside items the planner's event has position and time cell, in both layouts.
    std::vector<std::pair<int, int>> cells;
    // Outside items OnPlannerBalloon starts from an empty title and text and no icon. It gets the
    // position as x and the time cell as y in both layouts.
    planner->OnPlannerBalloon = [&](TCustomPlanner&, int x, int y, QString& title, QString& text,
                                    TBalloonIcon& icon) {
        EXPECT_TRUE(title.isEmpty());
        EXPECT_TRUE(text.isEmpty());
        EXPECT_EQ(icon, TBalloonIcon::biNone);
        cells.emplace_back(x, y);
        title = "Free";
        text = "Nothing planned";
    };
    for (TSideBarPosition side : {TSideBarPosition::spLeft, TSideBarPosition::spTop}) {
        SCOPED_TRACE(static_cast<int>(side));
        planner->Sidebar().SetPosition(side);
        grid().SetFirstVisibleCell(0);
        cells.clear();
        const QPoint at = cellCenter(2, 6);
        content = grid().BalloonContentAt(at.x(), at.y());
        EXPECT_EQ(cells, (std::vector<std::pair<int, int>>{{2, 6}}));
        EXPECT_EQ(content.Title, "Free");
        EXPECT_EQ(content.Text, "Nothing planned");
    }
}

TEST_F(GridHintTest, BalloonShowsWithItsColoursAndPopsInAnotherCell)
{
    // Balloon hints are on by default, so the request goes to the balloon and the plain hint
    // window stays hidden.
    ASSERT_TRUE(planner->BalloonHintsActive());
    TPlannerItem& item = add(1, 2, 5, {"Body"});
    item.SetCaptionText("Caption");
    const QPoint at = cellCenter(1, 3);
    requestHint(at);
    TBalloonHint& balloon = grid().BalloonWindow();
    ASSERT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.Title(), "Caption");
    EXPECT_EQ(balloon.Text(), "Body");
    EXPECT_EQ(balloon.Icon(), TBalloonIcon::biInfo);
    EXPECT_EQ(balloon.Color(), clInfoBk) << "clNone keeps the hint colours";
    EXPECT_EQ(balloon.TextColor(), clInfoText);
    EXPECT_FALSE(grid().HintWindow().isVisible()) << "the balloon answers the request alone";

    // Like the hint window, the balloon stays while the pointer is in its cell and goes in the
    // next one.
    grid().HintMouseMoved(at.x() + 2, at.y() + 1);
    EXPECT_TRUE(balloon.isVisible()) << "still in the balloon's cell";
    const QPoint next = cellCenter(1, 4);
    grid().HintMouseMoved(next.x(), next.y());
    EXPECT_FALSE(balloon.isVisible());

    // Colours set here replace the hint colours the balloon otherwise falls back on.
    planner->Balloon().SetBackgroundColor(clYellow);
    planner->Balloon().SetTextColor(clRed);
    requestHint(at);
    EXPECT_TRUE(balloon.isVisible());
    EXPECT_EQ(balloon.Color(), clYellow);
    EXPECT_EQ(balloon.TextColor(), clRed);

    // Outside items without OnPlannerBalloon there is nothing to show.
    requestHint(cellCenter(1, 8));
    // Cell 8 is empty and no OnPlannerBalloon is set in this test, so nothing shows.
    EXPECT_FALSE(balloon.isVisible());
}
