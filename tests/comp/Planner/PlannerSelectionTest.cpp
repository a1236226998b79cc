// The planner's cell selection in cells and positions for every side-bar position, the cell
// under a pixel, and the disjunct selection marks with the cell colours they give.
#include "PlannerFixture.h"
#include "comp/Planner/PlannerSelections.h"
#include "platform/core/Exceptions.h"

#include <algorithm>
#include <utility>

namespace {

using PlannerSelection = PlannerFixture;

// One side-bar layout to run a test under. With spTop the grid's axes swap, so that positions run
// down the rows and cells across the columns.
struct SideBarCase
{
    const char* name;
    TSideBarPosition side;
};

// The four side-bar layouts that each loop below repeats its checks under.
const SideBarCase sideBars[] = {
    {"left", TSideBarPosition::spLeft},
    {"right", TSideBarPosition::spRight},
    {"top", TSideBarPosition::spTop},
    {"left and right", TSideBarPosition::spLeftRight},
};

TEST_F(PlannerSelection, SelectCellsReadsBackForEverySideBarPosition)
{
    for (const SideBarCase& c : sideBars) {
        SCOPED_TRACE(c.name);
        // A fresh planner for each layout, so that no selection or side bar carries over from the
        // previous one.
        planner = std::make_unique<TCustomPlanner>();
        planner->Sidebar().SetPosition(c.side);
        planner->SetSelPosition(2);
        EXPECT_EQ(planner->SelPosition(), 2);
        planner->SetSelPosition(0);
        EXPECT_EQ(planner->SelPosition(), 0);

        // A range wholly before the current one, and one wholly after it.
        planner->SelectCells(10, 13, 1);
        // The end passed to SelectCells is the last selected cell, while SelItemEnd reads one past
        // it: 10 to 13 reads back as 10 and 14.
        EXPECT_EQ(planner->SelItemBegin(), 10);
        EXPECT_EQ(planner->SelItemEnd(), 14);
        EXPECT_EQ(planner->SelPosition(), 1);
        // This range lies wholly before the current one, and the next wholly after it, so both
        // directions of replacing the selection are covered.
        planner->SelectCells(2, 3, 2);
        EXPECT_EQ(planner->SelItemBegin(), 2);
        EXPECT_EQ(planner->SelItemEnd(), 4);
        EXPECT_EQ(planner->SelPosition(), 2);
        planner->SelectCells(30, 40, 0);
        EXPECT_EQ(planner->SelItemBegin(), 30);
        EXPECT_EQ(planner->SelItemEnd(), 41);
        EXPECT_EQ(planner->SelPosition(), 0);
    }
}

TEST_F(PlannerSelection, CellAtPixelTakesTheSideBarLineOut)
{
    for (const SideBarCase& c : sideBars) {
        SCOPED_TRACE(c.name);
        planner = std::make_unique<TCustomPlanner>();
        planner->resize(400, 400);
        planner->show();
        planner->Sidebar().SetPosition(c.side);
        TPlannerGrid& grid = planner->Grid();
        const bool top = c.side == TSideBarPosition::spTop;
        // Position 1, cell 2: its grid line and its cell line.
        const int line = grid.PositionToLine(1);
        // PositionToLine gives the grid line of position 1, which counts the side bar's own lines.
        // Under spTop that line is a row and cell 2 a column; otherwise the reverse.
        const int col = top ? 2 : line;
        const int row = top ? line : 2;
        const TRect r = grid.CellRect(col, row);
        // The cell must have a real on-screen rectangle, which needs the resize and show above;
        // otherwise a pixel lookup proves nothing.
        ASSERT_LT(r.Left, r.Right);
        const TGridCoord at = planner->CellAtPixel(r.Left + 1, r.Top + 1);
        // CellAtPixel answers in grid order with the side-bar lines taken out: under spTop X is
        // the cell and Y the position, otherwise X is the position and Y the cell.
        if (top) {
            EXPECT_EQ(at.X, 2);
            EXPECT_EQ(at.Y, 1);
        } else {
            EXPECT_EQ(at.X, 1);
            EXPECT_EQ(at.Y, 2);
        }
    }
}

TEST_F(PlannerSelection, ItemAtPixelFindsTheItemUnderThePointer)
{
    planner->resize(400, 400);
    planner->show();
    TPlannerItem& item = add(2, 5, 1);
    const TPlannerGrid& grid = planner->Grid();
    // The item covers cells 2 up to 5 at position 1, so row 3 is inside it; the pixel sits 3 to
    // the right and 1 down from the cell's corner, inside the cell.
    const TRect r = grid.CellRect(grid.PositionToLine(1), 3);
    EXPECT_EQ(planner->ItemAtPixel(r.Left + 3, r.Top + 1), &item);
    const TRect other = grid.CellRect(grid.PositionToLine(0), 3);
    // The same row at position 0 has no item.
    EXPECT_EQ(planner->ItemAtPixel(other.Left + 3, other.Top + 1), nullptr);
}

TEST_F(PlannerSelection, InTheMonthViewTheSelectionStaysWithinThirtyOneLines)
{
    planner->Mode().SetPlannerType(TPlannerType::plMultiMonth);
    planner->SetPositions(40);
    planner->SetSelPosition(35);
    EXPECT_EQ(planner->SelPosition(), 30);
}

TEST_F(PlannerSelection, DisjunctMarksCountAndColourTheirCells)
{
    planner->SetDisjunctSelectColor(clAqua);
    // The current-time colour is switched off so that it cannot colour cell 20, which is the
    // current cell at the pinned time.
    planner->Display().SetShowCurrent(false);
    const TColor plain = planner->CellColor(1, 20);
    ASSERT_NE(plain, clAqua);

    planner->SetDisjunctCell(1, 20, true);
    // Each true adds one to the cell's count, so the cell is now held by two selections.
    planner->SetDisjunctCell(1, 20, true);
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 20));
    EXPECT_EQ(planner->CellColor(1, 20), clAqua);
    EXPECT_FALSE(planner->IsDisjunctSelected(0, 20));
    EXPECT_EQ(planner->CellColor(0, 20), plain);
    // Two selections cover the cell: it stays marked until both are gone.
    planner->SetDisjunctCell(1, 20, false);
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 20));
    // The third false finds a count of zero. The single true after it marks the cell again, which
    // shows that the count did not drop below zero.
    planner->SetDisjunctCell(1, 20, false);
    planner->SetDisjunctCell(1, 20, false);
    EXPECT_FALSE(planner->IsDisjunctSelected(1, 20));
    planner->SetDisjunctCell(1, 20, true);
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 20));

    // Outside the marked cells and positions nothing happens.
    for (auto [pos, cell] : {std::pair{-1, 0}, {3, 0}, {0, -1}, {0, MarkedCells}}) {
        // The pairs are position −1, position 3 (past the three default positions), cell −1 and
        // cell MarkedCells, one past the last marked cell.
        planner->SetDisjunctCell(pos, cell, true);
        EXPECT_FALSE(planner->IsDisjunctSelected(pos, cell));
    }
}

TEST_F(PlannerSelection, TheCurrentCellColourWinsOverAMark)
{
    // 10:00 is cell 20 of a day in half hours.
    planner->Display().SetColorCurrent(clYellow);
    // The mark is set first, so that the colour checked next comes from the current-time rule and
    // not from the mark.
    planner->SetDisjunctCell(0, 20, true);
    planner->Display().SetShowCurrent(true);
    EXPECT_TRUE(planner->IsCurrentCell(20, 0));
    EXPECT_EQ(planner->CellColor(0, 20), clYellow);
    // Limiting the current highlight to positions 1 and 2 uncovers the mark on position 0.
    planner->Display().SetCurrentPosFrom(1);
    planner->Display().SetCurrentPosTo(2);
    EXPECT_FALSE(planner->IsCurrentCell(20, 0));
    EXPECT_EQ(planner->CellColor(0, 20), planner->DisjunctSelectColor());
    EXPECT_TRUE(planner->IsCurrentCell(20, 1));
    planner->Display().SetShowCurrent(false);
    EXPECT_FALSE(planner->IsCurrentCell(20, 1));
}

TEST_F(PlannerSelection, InTheMonthViewEachPositionIsItsOwnMonth)
{
    // Today is 11 March 2026; position p shows the month p months after the mode's.
    planner->Mode().SetPlannerType(TPlannerType::plMultiMonth);
    // Each position shows the month that many months after the mode's, and cell n is day n + 1.
    // Cell 10 of position 1 is therefore the 11th of the following month, the current day.
    planner->Mode().SetYear(2026);
    planner->Mode().SetMonth(2);
    planner->Display().SetShowCurrent(true);
    EXPECT_TRUE(planner->IsCurrentCell(10, 1));
    EXPECT_FALSE(planner->IsCurrentCell(10, 0));
    EXPECT_FALSE(planner->IsCurrentCell(9, 1));
    // 30 February does not exist.
    EXPECT_FALSE(planner->IsCurrentCell(29, 0));
}

TEST_F(PlannerSelection, MarkArraysFollowThePositions)
{
    EXPECT_EQ(planner->ColorList().Count(), 3);
    planner->SetDisjunctCell(1, 5, true);
    // Growing to seven positions keeps the existing mark at position 1 and makes room for position
    // 6.
    planner->SetPositions(7);
    EXPECT_EQ(planner->ColorList().Count(), 7);
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 5));
    planner->SetDisjunctCell(6, 5, true);
    EXPECT_TRUE(planner->IsDisjunctSelected(6, 5));
    // Shrinking to two drops position 6; asking about it afterwards is out of range and reads
    // false.
    planner->SetPositions(2);
    EXPECT_EQ(planner->ColorList().Count(), 2);
    EXPECT_FALSE(planner->IsDisjunctSelected(6, 5));
}

TEST_F(PlannerSelection, ClearingDisjunctSelectionsUnmarksTheirCellsInEitherOrder)
{
    TPlannerSelections& selections = planner->DisjunctSelections();
    // Records a selection and marks its cells from the smaller bound up to but not including the
    // larger one. (9, 6) therefore marks 6 to 8, overlapping 4–7 on cells 6 and 7, which then
    // carry a count of 2.
    auto select = [&](int begin, int end, int pos) {
        TPlannerSelection& s = selections.Add();
        s.SelBegin = begin;
        s.SelEnd = end;
        s.SelPos = pos;
        const int from = std::min(begin, end);
        for (int cell = from; cell < std::max(begin, end); ++cell)
            planner->SetDisjunctCell(pos, cell, true);
    };
    select(4, 8, 0);
    select(9, 6, 0); // made by a drag upwards
    select(2, 3, 2);
    planner->SetDisjunctCell(1, 1, true); // a mark of no range
    // Clear removes each selection's marks whichever way its bounds run, so the doubly covered
    // cells 6 and 7 end unmarked as well. The mark at (1, 1) belongs to no selection and stays.
    selections.Clear();
    EXPECT_EQ(selections.Count(), 0);
    for (int cell = 0; cell < 12; ++cell) {
        EXPECT_FALSE(planner->IsDisjunctSelected(0, cell)) << cell;
        EXPECT_FALSE(planner->IsDisjunctSelected(2, cell)) << cell;
    }
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 1));
    // With the collection empty, index 0 is out of range.
    EXPECT_THROW(selections.Items(0), EListError);
}

} // namespace
