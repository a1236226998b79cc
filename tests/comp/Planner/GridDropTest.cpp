// Drops onto the planner grid, driven through the real drag manager: a source control and a
// planner share one shown window, a drag begins from the source (or from the planner's
// header), the pointer moves over grid cells with QTest and the release drops. Checked in
// both layouts: what the drag-over events offer and answer, the cell and item events of a
// drop, an item dragged out of the header, drops beside the cells, and handlers that throw.
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/controls/CustomControl.h"
#include "platform/core/Exceptions.h"
#include "support/MessageBoxes.h"

#include <QApplication>
#include <QCursor>
#include <QMessageBox>
#include <QTest>
#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

struct Event
{
    std::string Name;
    QWidget* Source;
    int X;
    int Y;
    TPlannerItem* Item = nullptr;
    friend bool operator==(const Event&, const Event&) = default;
};

void PrintTo(const Event& e, std::ostream* os)
{
    *os << e.Name << "(" << e.X << "," << e.Y << (e.Item ? ",item" : "") << ")";
}

class GridDropTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        host.resize(800, 420);
        planner = new TPlanner(&host);
        planner->setGeometry(0, 0, 600, 420);
        planner->SetPositions(3);
        source = new TCustomControl(&host);
        source->setGeometry(650, 0, 100, 100);
        grid().SetFirstVisibleCell(0);
        host.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
        // Begun drags start over nothing that takes drops (see the drag manager's tests).
        QTest::mouseMove(&host, QPoint(795, 415));
    }

    void TearDown() override
    {
        if (TDragManager::Instance().Active())
            TDragManager::Instance().End(false);
        if (QTestPrivate::qtestMouseButtons.testFlag(Qt::LeftButton))
            QTest::mouseRelease(&host, Qt::LeftButton, {}, QPoint(795, 415));
        closeErrorBoxes();
    }

    void setSideBar(TSideBarPosition side)
    {
        planner->Sidebar().SetPosition(side);
        grid().SetFirstVisibleCell(0);
    }
    TPlannerGrid& grid() { return planner->Grid(); }

    // The centre of the cell of a position, in grid pixels.
    QPoint cellCenter(int pos, int cell)
    {
        const bool top = planner->Horizontal();
        const int line = grid().PositionToLine(pos);
        const TRect r = top ? grid().CellRect(cell, line) : grid().CellRect(line, cell);
        EXPECT_LT(r.Left, r.Right) << "cell out of view";
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }

    TPlannerItem& add(int pos, int begin, int end)
    {
        TPlannerItem& item = planner->Items().Add();
        item.SetItemPos(pos);
        item.SetItemBegin(begin);
        item.SetItemEnd(end);
        return item;
    }

    // Drags from `from` to a grid pixel and drops there.
    void dropAt(TCustomControl& from, QPoint at)
    {
        from.BeginDrag(true);
        QTest::mouseMove(&grid(), at);
        QTest::mouseRelease(&grid(), Qt::LeftButton, {}, at);
    }

    // Takes every drop (an assigned OnDragOver accepts) and records the drop events.
    void recordDrops()
    {
        planner->OnDragOver = [](TCustomPlanner&, QWidget*, int, int, TDragState, bool&) {};
        planner->OnDragDrop = [this](TCustomPlanner& s, QWidget* src, int x, int y) {
            EXPECT_EQ(&s, planner);
            events.push_back({"drop", src, x, y});
        };
        planner->OnDragDropCell = [this](TCustomPlanner& s, QWidget* src, int x, int y) {
            EXPECT_EQ(&s, planner);
            events.push_back({"cell", src, x, y});
        };
        planner->OnDragDropItem = [this](TCustomPlanner& s, QWidget* src, int x, int y,
                                         TPlannerItem& item) {
            EXPECT_EQ(&s, planner);
            events.push_back({"item", src, x, y, &item});
        };
    }

    static QStringList closeErrorBoxes() { return TakeMessageBoxes(); }

    QWidget host;
    TPlanner* planner = nullptr;
    TCustomControl* source = nullptr;
    std::vector<Event> events;
};

} // namespace

TEST_F(GridDropTest, DropOnACellReportsPixelsThenTheCellInBothLayouts)
{
    struct Case
    {
        TSideBarPosition Side;
        int Pos;
        int Cell;
        int CellX; // OnDragDropCell's X and Y: CellAtPixel's coordinates
        int CellY;
    };
    const Case cases[] = {
        {TSideBarPosition::spLeft, 2, 3, 2, 3},
        {TSideBarPosition::spRight, 1, 5, 1, 5},
        // On top the columns are the cells and the rows below the side bar the positions.
        {TSideBarPosition::spTop, 2, 3, 3, 2},
    };
    recordDrops();
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Side));
        setSideBar(c.Side);
        events.clear();
        const QPoint at = cellCenter(c.Pos, c.Cell);
        dropAt(*source, at);
        const std::vector<Event> expected = {{"drop", source, at.x(), at.y()},
                                             {"cell", source, c.CellX, c.CellY}};
        EXPECT_EQ(events, expected);
        EXPECT_EQ(planner->CellAtPixel(at.x(), at.y()), (TGridCoord{c.CellX, c.CellY}));
    }
}

TEST_F(GridDropTest, NothingIsAcceptedWithoutHandlersExceptTheHeader)
{
    std::vector<QWidget*> ended;
    source->DragSupport().OnEndDrag = [&](QWidget&, QWidget* target, int, int) {
        ended.push_back(target);
    };
    source->BeginDrag(true);
    QTest::mouseMove(&grid(), cellCenter(1, 2));
    EXPECT_EQ(TDragManager::Instance().Target(), &grid());
    EXPECT_FALSE(TDragManager::Instance().Accepted());
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, cellCenter(1, 2));
    EXPECT_EQ(ended, std::vector<QWidget*>{nullptr});

    // The planner's header is welcome as it is.
    planner->HeaderControl().BeginDrag(true);
    QTest::mouseMove(&grid(), cellCenter(1, 2));
    EXPECT_TRUE(TDragManager::Instance().Accepted());
    planner->HeaderControl().EndDrag(false);
}

TEST_F(GridDropTest, DragOverAsksPixelsCellAndItemInTurn)
{
    TPlannerItem& item = add(1, 2, 5);
    std::vector<Event> overs;
    std::vector<bool> offered;
    bool cellAnswer = false;
    bool itemAnswer = true;
    planner->OnDragOver = [&](TCustomPlanner&, QWidget* src, int x, int y, TDragState,
                              bool& accept) {
        overs.push_back({"over", src, x, y});
        offered.push_back(accept);
        accept = false;
    };
    planner->OnDragOverCell = [&](TCustomPlanner&, QWidget* src, int x, int y, TDragState,
                                  bool& accept) {
        overs.push_back({"cell", src, x, y});
        offered.push_back(accept);
        accept = cellAnswer;
    };
    planner->OnDragOverItem = [&](TCustomPlanner&, QWidget* src, int x, int y, TPlannerItem& it,
                                  TDragState, bool& accept) {
        overs.push_back({"item", src, x, y, &it});
        offered.push_back(accept);
        accept = itemAnswer;
    };

    source->BeginDrag(true);
    const QPoint onItem = cellCenter(1, 3);
    QTest::mouseMove(&grid(), onItem);
    // Entering and moving ask alike; the last ask is the one that counts.
    ASSERT_GE(overs.size(), 3u);
    const std::vector<Event> last(overs.end() - 3, overs.end());
    const std::vector<Event> expected = {{"over", source, onItem.x(), onItem.y()},
                                         {"cell", source, 1, 3},
                                         {"item", source, onItem.x(), onItem.y(), &item}};
    EXPECT_EQ(last, expected);
    EXPECT_EQ(std::vector<bool>(offered.end() - 3, offered.end()),
              (std::vector<bool>{true, true, false}))
        << "each assigned handler starts from true, the item handler from the cell's answer";
    EXPECT_TRUE(TDragManager::Instance().Accepted());

    // Beside the item no item is asked, and the cell's refusal stands.
    overs.clear();
    QTest::mouseMove(&grid(), cellCenter(1, 8));
    ASSERT_FALSE(overs.empty());
    EXPECT_EQ(overs.back().Name, "cell");
    EXPECT_FALSE(TDragManager::Instance().Accepted());

    // Over the side bar only the pixel handler hears of it.
    overs.clear();
    const TRect side = grid().CellRect(0, 3);
    QTest::mouseMove(&grid(), QPoint(side.Left + 2, side.Top + 2));
    ASSERT_FALSE(overs.empty());
    EXPECT_EQ(overs.back().Name, "over");
    EXPECT_FALSE(TDragManager::Instance().Accepted());
    source->EndDrag(false);
}

TEST_F(GridDropTest, DropOnAnItemAddsTheItemEventWithGridColumnAndCell)
{
    for (TSideBarPosition side : {TSideBarPosition::spLeft, TSideBarPosition::spTop}) {
        SCOPED_TRACE(static_cast<int>(side));
        setSideBar(side);
        planner->Items().Clear();
        TPlannerItem& item = add(1, 2, 5);
        recordDrops();
        events.clear();
        const QPoint at = cellCenter(1, 4);
        dropAt(*source, at);
        const bool top = side == TSideBarPosition::spTop;
        const TGridCoord cell = top ? TGridCoord{4, 1} : TGridCoord{1, 4};
        // The item event has the grid's own column and row: the side-bar line counts.
        const TGridCoord gridCell = top ? TGridCoord{4, 2} : TGridCoord{2, 4};
        const std::vector<Event> expected = {{"drop", source, at.x(), at.y()},
                                             {"cell", source, cell.X, cell.Y},
                                             {"item", source, gridCell.X, gridCell.Y, &item}};
        EXPECT_EQ(events, expected);
    }
}

TEST_F(GridDropTest, DropBesideTheCellsRaisesNoCellEvent)
{
    recordDrops();
    const TRect side = grid().CellRect(0, 2);
    const QPoint at(side.Left + 2, side.Top + 2);
    dropAt(*source, at);
    const std::vector<Event> expected = {{"drop", source, at.x(), at.y()}};
    EXPECT_EQ(events, expected);
}

TEST_F(GridDropTest, HeaderItemDroppedOnACellLeavesTheHeader)
{
    for (TSideBarPosition side : {TSideBarPosition::spLeft, TSideBarPosition::spTop}) {
        SCOPED_TRACE(static_cast<int>(side));
        setSideBar(side);
        planner->Items().Clear();
        TPlannerItem& item = add(0, 1, 9);
        item.SetInHeader(true);
        planner->Items().SetSelected(&item);
        recordDrops();
        events.clear();
        // The move is told like any other, so that a planner keeping its items in a table
        // writes the new place.
        std::vector<int> moved;
        planner->OnItemMove = [&](TCustomPlanner&, TPlannerItem&, int fromBegin, int fromEnd,
                                  int fromPos, int toBegin, int toEnd, int toPos) {
            moved = {fromBegin, fromEnd, fromPos, toBegin, toEnd, toPos};
        };
        dropAt(planner->HeaderControl(), cellCenter(2, 6));
        EXPECT_EQ(moved, (std::vector<int>{1, 9, 0, 6, 7, 2}));
        EXPECT_FALSE(item.InHeader());
        EXPECT_TRUE(item.Visible());
        EXPECT_EQ(item.ItemPos(), 2);
        EXPECT_EQ(item.ItemBegin(), 6);
        EXPECT_EQ(item.ItemEnd(), 7);
        ASSERT_EQ(events.size(), 2u) << "the cell was empty when the item events were due";
        EXPECT_EQ(events[0].Source, &planner->HeaderControl());
    }
}

TEST_F(GridDropTest, ThrowingHandlersAreShownOnceAndStopAtTheGrid)
{
    int overCalls = 0;
    planner->OnDragOver = [&](TCustomPlanner&, QWidget*, int, int, TDragState, bool&) {
        ++overCalls;
        throw Exception(QStringLiteral("Not over here"));
    };
    source->BeginDrag(true);
    QTest::mouseMove(&grid(), cellCenter(0, 2));
    QTest::mouseMove(&grid(), cellCenter(0, 3));
    QTest::mouseMove(&grid(), cellCenter(1, 3));
    EXPECT_FALSE(TDragManager::Instance().Accepted());
    QTest::mouseRelease(&grid(), Qt::LeftButton, {}, cellCenter(1, 3));
    EXPECT_EQ(overCalls, 1) << "the failing visit is not asked again";
    EXPECT_EQ(closeErrorBoxes(), QStringList{QStringLiteral("Not over here")});

    // A failing drop handler: the error shows, the drag ends normally.
    planner->OnDragOver = nullptr;
    planner->OnDragOverCell = [](TCustomPlanner&, QWidget*, int, int, TDragState, bool&) {};
    planner->OnDragDropCell = [](TCustomPlanner&, QWidget*, int, int) {
        throw std::runtime_error("disk full");
    };
    dropAt(*source, cellCenter(1, 3));
    EXPECT_FALSE(TDragManager::Instance().Active());
    EXPECT_EQ(closeErrorBoxes(), QStringList{QStringLiteral("disk full")});

    // A quiet abort shows nothing.
    planner->OnDragDropCell = [](TCustomPlanner&, QWidget*, int, int) { throw EAbort(); };
    dropAt(*source, cellCenter(1, 3));
    EXPECT_TRUE(closeErrorBoxes().isEmpty());
}
