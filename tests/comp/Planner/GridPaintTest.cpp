// The planner grid's cell painter: the cell colour rules, grid lines, the paint events,
// items side by side in their slots, a background item under others, the boxes for items out
// of view, the turned layout, and OnPlannerItemDraw taking over an item's drawing.
#include "PaintFixture.h"
#include "platform/core/Exceptions.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"

#include <set>

namespace {

class GridPaint : public PaintFixture
{};

// An interior pixel of a cell, clear of its lines.
TPoint inside(const TRect& r)
{
    return {r.Left + 3, r.Top + 3};
}

} // namespace

TEST_F(GridPaint, CellColourRules)
{
    planner->Display().SetActiveStart(16);
    planner->Display().SetActiveEnd(40);
    planner->SetSelectColor(clBlue);
    planner->SetDisjunctSelectColor(clRed);
    struct Case
    {
        const char* what;
        int cell;
        bool selected;
        bool showSelection;
        bool bands;
        bool current;
        bool mark;
        int blend;
        TColor expected;
    };
    const TColor bandOdd = planner->Bands().ActivePrimary();
    const TColor bandEven = planner->Bands().ActiveSecondary();
    const Case cases[] = {
        {"active", 20, false, true, false, false, false, 90, clWhite},
        {"non-active", 2, false, true, false, false, false, 90, clSilver},
        {"band, odd cell", 21, false, true, true, false, false, 90, bandOdd},
        {"band, even cell", 22, false, true, true, false, false, 90, bandEven},
        {"band, non-active", 3, false, true, true, false, false, 90,
         planner->Bands().NonActivePrimary()},
        {"current cell (10:00 is cell 20)", 20, false, true, false, true, false, 90, clYellow},
        {"selected non-active, half blend", 2, true, true, false, false, false, 50, 0x00E06060},
        {"selected, full blend is the colour", 2, true, true, false, false, false, 100, clBlue},
        {"selection hidden", 2, true, false, false, false, false, 50, clSilver},
        {"disjunct mark blends", 20, false, true, false, false, true, 50, 0x008080FF},
        {"disjunct mark hidden with the selection", 20, false, false, false, false, true, 50,
         clWhite},
        {"no marks past the marked cells", 300, false, true, false, false, true, 50, clSilver},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planner->SetShowSelection(c.showSelection);
        planner->Bands().SetShow(c.bands);
        planner->Display().SetShowCurrent(c.current);
        planner->SetSelectBlend(c.blend);
        if (c.mark)
            planner->SetDisjunctCell(0, c.cell, true);
        TBrushStyle style = TBrushStyle::bsClear;
        EXPECT_EQ(grid().CellPaintColor(0, c.cell, c.selected, style), c.expected);
        EXPECT_EQ(style, TBrushStyle::bsSolid);
        if (c.mark)
            planner->SetDisjunctCell(0, c.cell, false);
    }
}

TEST_F(GridPaint, EmptyCellsShowTheirColourAndLines)
{
    planner->Display().SetActiveStart(2);
    const QImage image = render();
    const TRect active = cell(0, 3);
    const TRect inactive = cell(1, 1);
    EXPECT_EQ(at(image, inside(active).X, inside(active).Y), clWhite);
    EXPECT_EQ(at(image, inside(inactive).X, inside(inactive).Y), clSilver);
    // Right line over the cell's height, bottom line along its foot.
    EXPECT_EQ(at(image, active.Right - 1, active.Top + 5), clGray);
    EXPECT_EQ(at(image, active.Left + 5, active.Bottom - 1), clGray);
}

TEST_F(GridPaint, PaintEventsShapeTheLines)
{
    planner->SetItemGap(4);
    add(2, 5).SetColor(clRed);
    const TRect r = cell(0, 3);
    // Beside an item the slot's own right line is in the cell colour; the grid line there is
    // the one the right-line pen draws.
    QImage image = render();
    EXPECT_EQ(at(image, r.Right - 1, r.Top + 5), clGray);

    std::set<int> bkgCells;
    planner->OnPlannerRightLine = [](TCustomPlanner&, int, int, TPen& pen) {
        pen.SetColor(clNone);
    };
    planner->OnPlannerBottomLine = [](TCustomPlanner&, int, int, TPen& pen) {
        pen.SetColor(clRed);
    };
    planner->OnPlannerBkgDraw = [&](TCustomPlanner&, TCanvas&, const TRect&, int index, int) {
        bkgCells.insert(index);
    };
    image = render();
    EXPECT_EQ(at(image, r.Right - 1, r.Top + 5), clWhite);
    const TRect empty = cell(1, 3);
    EXPECT_EQ(at(image, empty.Left + 5, empty.Bottom - 1), clRed);
    EXPECT_TRUE(bkgCells.count(3));
}

TEST_F(GridPaint, OverlappingItemsShareTheCellInSlots)
{
    TPlannerItem& a = add(2, 6);
    a.SetColor(clRed);
    TPlannerItem& b = add(4, 8);
    b.SetColor(clLime);
    ASSERT_EQ(a.Conflicts(), 2);
    const QImage image = render();
    const TRect r = cell(0, 5);
    const int w = (r.Right - r.Left) / 2;
    EXPECT_EQ(at(image, r.Left + w / 2, r.Top + 5), clRed);
    EXPECT_EQ(at(image, r.Left + w + w / 2, r.Top + 5), clLime);
    // Cell 3 holds only a, yet is split: the second slot stays empty.
    const TRect only = cell(0, 3);
    EXPECT_EQ(at(image, only.Left + w / 2, only.Top + 5), clRed);
    EXPECT_EQ(at(image, only.Left + w + w / 2, only.Top + 5), clWhite);
    // Outside the chain the cell is whole and empty.
    const TRect after = cell(0, 9);
    EXPECT_EQ(at(image, after.Left + w / 2, after.Top + 5), clWhite);
}

TEST_F(GridPaint, ABackgroundItemLiesUnderTwoItems)
{
    planner->SetItemGap(6);
    TPlannerItem& back = add(1, 10);
    back.SetBackground(true);
    back.SetAllowOverlap(true);
    back.SetColor(clAqua);
    TPlannerItem& a = add(3, 6);
    a.SetColor(clRed);
    TPlannerItem& b = add(4, 7);
    b.SetColor(clLime);
    const QImage image = render();
    const TRect r = cell(0, 4);
    const int w = (r.Right - r.Left) / 2;
    EXPECT_EQ(at(image, r.Left + 5, r.Top + 5), clRed);
    EXPECT_EQ(at(image, r.Left + w + 5, r.Top + 5), clLime);
    // The gaps beside the items show the background item, not the cell.
    EXPECT_EQ(at(image, r.Left + w - 3, r.Top + 5), clAqua);
    EXPECT_EQ(at(image, r.Right - 3, r.Top + 5), clAqua);
    // Where no other item lies it covers the whole cell.
    const TRect alone = cell(0, 8);
    EXPECT_EQ(at(image, alone.Left + 5, alone.Top + 5), clAqua);
    EXPECT_EQ(at(image, alone.Right - 5, alone.Top + 5), clAqua);
}

TEST_F(GridPaint, IndicatorBoxesPointAtItemsOutOfView)
{
    planner->SetIndicateNonVisibleItems(true);
    add(0, 2);
    add(46, 48);
    grid().SetTopRow(20);
    QImage image = render();
    const TRect top = grid().CellRect(0, 20);
    EXPECT_EQ(at(image, top.Left, top.Top), clBlack);                      // frame
    EXPECT_EQ(at(image, top.Left + 1, top.Top + 1), ColorToRGB(clInfoBk)); // fill
    EXPECT_EQ(at(image, top.Left + 4, top.Top + 3), clBlack);              // triangle, pointing up
    EXPECT_EQ(at(image, top.Left + 8, top.Top + 5), clBlack);              // dots
    EXPECT_EQ(at(image, top.Left + 12, top.Top + 6), clBlack);
    EXPECT_EQ(at(image, top.Left + 10, top.Top + 5), ColorToRGB(clInfoBk));
    const int last = 20 + grid().VisibleRowCount() - 1;
    const TRect bottom = grid().CellRect(0, last);
    EXPECT_EQ(at(image, bottom.Left + 1, bottom.Bottom - 9), ColorToRGB(clInfoBk));
    EXPECT_EQ(at(image, bottom.Left + 8, bottom.Bottom - 5), clBlack);

    // Scrolled to the top the upper item is in view and its box goes; the planner hears of
    // the scroll.
    int scrolled = 0;
    planner->OnTopLeftChanged = [&](TCustomPlanner&) { ++scrolled; };
    grid().SetTopRow(0);
    EXPECT_EQ(scrolled, 1);
    EXPECT_FALSE(grid().ItemsBefore());
    image = render();
    const TRect first = grid().CellRect(0, 0);
    EXPECT_NE(at(image, first.Left + 1, first.Top + 1), ColorToRGB(clInfoBk));
    EXPECT_TRUE(grid().ItemsAfter());
}

TEST_F(GridPaint, TheTurnedLayoutTransposesTheItem)
{
    TPlannerItem& v = add(2, 5, 1);
    v.SetColor(clRed);
    v.SetTrackVisible(true);
    v.SetTrackColor(clBlue);
    QImage image = render();
    TRect first = cell(1, 2);
    // Vertical: the track runs down the item's left edge, the body beside it.
    EXPECT_EQ(at(image, first.Left, first.Top + 10), clBlue);
    EXPECT_EQ(at(image, first.Left + 10, first.Top + 10), clRed);
    EXPECT_EQ(at(image, first.Left + 10, cell(1, 4).Bottom - 2), clRed);

    planner->Sidebar().SetPosition(TSideBarPosition::spTop);
    ASSERT_TRUE(planner->Horizontal());
    grid().SetLeftCol(0);
    image = render();
    const TRect h = grid().CellRect(2, 2); // cell 2 of position 1
    // Turned: the track runs along the top edge and the body spans the cells to the right.
    EXPECT_EQ(at(image, h.Left + 10, h.Top + 1), clBlue);
    EXPECT_EQ(at(image, h.Left + 10, h.Top + 8), clRed);
    const TRect hLast = grid().CellRect(4, 2);
    EXPECT_EQ(at(image, hLast.Right - 3, h.Top + 8), clRed);
    EXPECT_NE(at(image, grid().CellRect(5, 2).Left + 5, h.Top + 8), clRed);
}

TEST_F(GridPaint, ItemDrawEventReplacesTheDrawing)
{
    TPlannerItem& item = add(2, 4);
    item.SetColor(clRed);
    int calls = 0;
    TRect given;
    planner->OnPlannerItemDraw = [&](TCustomPlanner&, TPlannerItem&, TCanvas& canvas,
                                     const TRect& r, bool selected) {
        ++calls;
        given = r;
        EXPECT_FALSE(selected);
        canvas.Brush().SetColor(clLime);
        canvas.FillRect(r);
    };
    QImage image = render();
    const TRect r = cell(0, 2);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(at(image, r.Left + 5, r.Top + 5), clLime);
    EXPECT_EQ(given.Bottom - given.Top, 2 * (r.Bottom - r.Top));

    // A handler that declines with the silent abort gets the built-in drawing.
    planner->OnPlannerItemDraw = [](TCustomPlanner&, TPlannerItem&, TCanvas&, const TRect&, bool) {
        throw EAbort();
    };
    image = render();
    EXPECT_EQ(at(image, r.Left + 5, r.Top + 5), clRed);

    // Any other error stays inside the paint: the rest of the grid is still painted.
    planner->OnPlannerItemDraw = [](TCustomPlanner&, TPlannerItem&, TCanvas&, const TRect&, bool) {
        throw Exception("broken");
    };
    EXPECT_NO_THROW(image = render());
    const TRect other = cell(1, 2);
    EXPECT_EQ(at(image, other.Left + 5, other.Top + 5), clWhite);
}

TEST_F(GridPaint, MovingAnItemInvalidatesItsOldAndNewCells)
{
    TPlannerItem& item = add(2, 4);
    add(10, 12);
    grid().ResetInvalidatedCells();
    item.SetItemEnd(8);
    item.SetItemBegin(6);
    // Far less than the grid's 3 x 48 cells.
    EXPECT_GT(grid().InvalidatedCells(), 0);
    EXPECT_LE(grid().InvalidatedCells(), 20);
}

TEST_F(GridPaint, BackgroundPictureTilesActiveCellsOnly)
{
    // A 4 x 4 picture: red left half, blue right half.
    TBitmap picture(4, 4);
    picture.Canvas().Brush().SetColor(clRed);
    picture.Canvas().FillRect({0, 0, 2, 4});
    picture.Canvas().Brush().SetColor(clBlue);
    picture.Canvas().FillRect({2, 0, 4, 4});
    planner->Background().SetBitmap(picture);
    planner->Display().SetActiveStart(2);
    planner->SetShowSelection(true);
    planner->SelectCells(10, 10, 1);
    const QImage image = render();

    // The phase counts from the first position column, so the picture runs on across cells.
    const TRect r = cell(0, 4);
    for (int x = r.Left; x < r.Left + 8; ++x)
        EXPECT_EQ(at(image, x, r.Top + 2), (x - r.Left) % 4 < 2 ? clRed : clBlue) << x;
    const TRect next = cell(1, 4);
    const int phase = (next.Left - r.Left) % 4;
    EXPECT_EQ(at(image, next.Left + 1, next.Top + 2), (phase + 1) % 4 < 2 ? clRed : clBlue);
    // Not in non-active cells, not in selected ones.
    const TRect inactive = cell(0, 1);
    EXPECT_EQ(at(image, inactive.Left + 3, inactive.Top + 3), clSilver);
    const TRect selected = cell(1, 10);
    EXPECT_NE(at(image, selected.Left + 3, selected.Top + 3), clRed);
    EXPECT_NE(at(image, selected.Left + 3, selected.Top + 3), clBlue);
}
