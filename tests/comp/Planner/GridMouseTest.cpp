// The planner grid under the mouse, in the vertical layout and on its side: moving and sizing
// items in whole cells, what stops a step (a refusing handler, a collision, fixed items), a
// move that ends where it began, the first press that only selects, drags out of the planner,
// disjunct ranges with Ctrl, glyph and anchor clicks, the select-button mapping, the wheel,
// and a failing handler.
#include "GridMouseFixture.h"
#include "comp/Planner/ItemPainting.h"
#include "platform/controls/PopupMenu.h"
#include "platform/core/Exceptions.h"
#include "platform/gfx/Bitmap.h"
#include "support/WheelEvent.h"

#include <QMenu>

namespace {

// Where the painter put the parts of an item, found through the same layout the press uses.
TItemHitTest layoutOf(TCustomPlanner& planner, TPlannerItem& item)
{
    // Builds the hit test from the item's slot rectangle at its begin cell and the grid's logical
    // DPI, the same inputs a press uses, so the rectangles it returns can be clicked through at()
    // points and still land on the part named.
    TPlannerGrid& grid = planner.Grid();
    return HitTestPlannerItem(planner, item, grid.Mouse().ItemSlotRect(item, item.ItemBegin()),
                              {-1, -1}, grid.logicalDpiX());
}

// Each TEST_P in this suite runs twice, once with the bool false and once true, which build()
// turns into the vertical layout or the side bar on top.
class GridMouseLayoutTest : public GridMouseFixture, public ::testing::WithParamInterface<bool>
{
protected:
    // GetParam() goes straight to build(), so every case gets a fresh host, planner and drop
    // target in the chosen layout before the test body runs.
    void SetUp() override { build(GetParam()); }
};

// The name generator makes the two instances read as Vertical and Horizontal in test output
// instead of 0 and 1.
INSTANTIATE_TEST_SUITE_P(Layouts, GridMouseLayoutTest, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Horizontal" : "Vertical"; });

// Tests in this suite depend on one layout's geometry, so they always build the vertical planner.
class GridMouseTest : public GridMouseFixture
{
protected:
    void SetUp() override { build(false); }
};

struct MoveCase
{
    const char* name;
    // The pixel travel is int(cells * scale()), truncated, so 2.2 cells is 52 px, not 52.8.
    double cells;  // pointer travel along the time axis, in cell lengths
    int toPos;     // position the pointer ends over
    int wantBegin; // where the item [4, 6) of position 0 ends
    // Position the item is expected to end in.
    int wantPos;
};

TEST_P(GridMouseLayoutTest, TrackDragSnapsToWholeCells)
{
    // With 24 px cells the item steps only for whole cells crossed, truncating toward zero: 2.5
    // cells is 60 px and gives +2 (begin 6), 0.9 is 21 px and gives nothing, -1.5 is -36 px and
    // gives only -1 (begin 3).
    const MoveCase cases[] = {
        {"two and a half cells on", 2.5, 0, 6, 0},
        {"nine tenths of a cell", 0.9, 0, 4, 0},
        {"one and a half cells back", -1.5, 0, 3, 0},
        {"one position over", 0.0, 1, 4, 1},
        {"two cells on and one position over", 2.2, 1, 6, 1},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from an empty item list and log so a report from one case cannot be
        // counted by the next.
        items().Clear();
        log.clear();
        TPlannerItem& item = add(4, 6, 0);
        // The first press on an unselected item only selects it (see FirstPressOnlySelects), so
        // this click comes before the press that should start the move.
        selectByTrack(0, 4);
        // Six pixels along and two across from the cell's corner lands on the item's track, where
        // a press on the selected item starts a move rather than a size.
        const QPoint down = at(0, 4, 6, 2);
        press(down);
        ASSERT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmMoving);
        QPoint to = shifted(down, int(c.cells * scale()));
        // For a change of position only the across coordinate is taken from the other position's
        // cell; the along coordinate keeps the travel computed above.
        if (c.toPos != 0) {
            const QPoint other = at(c.toPos, 4, 6, 2);
            to = horizontal() ? QPoint(to.x(), other.y()) : QPoint(other.x(), to.y());
        }
        // Without modifiers drag() is a plain QTest move, which Qt delivers with the left button
        // still held from the press.
        drag(to);
        release(to);
        EXPECT_EQ(item.ItemBegin(), c.wantBegin);
        EXPECT_EQ(item.ItemEnd(), c.wantBegin + 2);
        EXPECT_EQ(item.ItemPos(), c.wantPos);
        EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone);
        // An item that ends at [4, 6) in position 0 raised no OnItemMove, so the log stays empty;
        // any other outcome must give exactly one report.
        if (c.wantBegin == 4 && c.wantPos == 0) {
            EXPECT_TRUE(log.empty()) << "a move that changed nothing reports nothing";
        } else {
            ASSERT_EQ(log.size(), 1u);
            // The expected text follows the format of the OnItemMove handler installed in build():
            // from begin, end, position, then to begin, end, position.
            EXPECT_EQ(log[0], "move 4,6,0 -> " + std::to_string(c.wantBegin) + "," +
                                  std::to_string(c.wantBegin + 2) + "," +
                                  std::to_string(c.wantPos));
        }
    }
}

TEST_P(GridMouseLayoutTest, MoveThereAndBackReportsNothing)
{
    TPlannerItem& item = add(4, 6, 0);
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down);
    // Three cells of travel takes the item to [7, 9) while the button is still down, so the step
    // is applied live.
    drag(shifted(down, 3 * scale()));
    EXPECT_EQ(item.ItemBegin(), 7);
    // Coming back to the press point returns it to 4; because the release finds no net change,
    // OnItemMove never fires.
    drag(down);
    release(down);
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_TRUE(log.empty());
}

TEST_P(GridMouseLayoutTest, FirstPressOnlySelects)
{
    TPlannerItem& item = add(4, 6, 0);
    int selects = 0;
    planner->OnItemSelect = [&](TCustomPlanner&, TPlannerItem& it) {
        EXPECT_EQ(&it, &item);
        ++selects;
    };
    const QPoint down = at(0, 4, 6, 2);
    // The item is not selected yet, so this press selects it and leaves the mode at gmNone instead
    // of starting a move.
    press(down);
    EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone);
    // The drag and release that follow belong to no move: begin stays 4, OnItemSelect fires once
    // and the log stays empty.
    drag(shifted(down, 3 * scale()));
    release(shifted(down, 3 * scale()));
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_TRUE(item.Selected());
    EXPECT_EQ(items().Selected(), &item);
    EXPECT_EQ(selects, 1);
    EXPECT_TRUE(log.empty());
}

struct SizeCase
{
    const char* name;
    int begin, end;
    // The press point differs by zone: one pixel into the begin cell, or two pixels before the end
    // of the last cell.
    bool atBegin; // press in the begin zone (else the end zone)
    // Travel of the pointer along the time axis in cell lengths, truncated to whole pixels like
    // MoveCase.
    double cells;
    int wantBegin, wantEnd;
};

TEST_P(GridMouseLayoutTest, SizingSnapsAndNeverEmptiesTheItem)
{
    // Traced with 24 px cells: -1.2 is -28 px and moves the begin to 3; 5.0 is 120 px and would
    // put the begin at 9, past the end 7, so nothing changes; -0.5 is -12 px and crosses no cell;
    // a one-cell item's end pulled back one or three cells would meet or pass its begin, so it
    // stays at 5.
    const SizeCase cases[] = {
        {"begin one cell earlier", 4, 7, true, -1.2, 3, 7},
        {"begin two cells later", 4, 7, true, 2.5, 6, 7},
        {"begin not past the end", 4, 7, true, 5.0, 4, 7},
        {"end two cells later", 4, 7, false, 2.6, 4, 9},
        {"end half a cell earlier stays", 4, 7, false, -0.5, 4, 7},
        {"one-cell item's end upward never meets its begin", 4, 5, false, -1.0, 4, 5},
        {"one-cell item's end far upward", 4, 5, false, -3.0, 4, 5},
    };
    for (const SizeCase& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        log.clear();
        TPlannerItem& item = add(c.begin, c.end, 0);
        selectByTrack(0, c.begin);
        // Twenty pixels across keeps the press off the track near the item's top edge, so the zone
        // along the time axis decides between sizing begin and end.
        const QPoint down = c.atBegin ? at(0, c.begin, 1, 20) : at(0, c.end - 1, scale() - 2, 20);
        press(down);
        // This checks that the press hit the intended zone before any travel is judged.
        ASSERT_EQ(grid().Mouse().Mode(),
                  c.atBegin ? TGridMouseMode::gmSizingBegin : TGridMouseMode::gmSizingEnd);
        const QPoint to = shifted(down, int(c.cells * scale()));
        drag(to);
        release(to);
        EXPECT_EQ(item.ItemBegin(), c.wantBegin);
        EXPECT_EQ(item.ItemEnd(), c.wantEnd);
        // Whatever the travel, an item is never left with begin at or after its end.
        EXPECT_LT(item.ItemBegin(), item.ItemEnd());
        if (c.wantBegin == c.begin && c.wantEnd == c.end) {
            EXPECT_TRUE(log.empty());
        } else {
            ASSERT_EQ(log.size(), 1u);
            // Expected text follows the OnItemSize handler in build(): old begin and end, then new
            // begin and end.
            EXPECT_EQ(log[0], "size " + std::to_string(c.begin) + "," + std::to_string(c.end) +
                                  " -> " + std::to_string(c.wantBegin) + "," +
                                  std::to_string(c.wantEnd));
        }
    }
}

TEST_P(GridMouseLayoutTest, RefusedStepEndsTheMoveAtThePlaceReachedBefore)
{
    TPlannerItem& item = add(4, 6, 0);
    // The handler allows a step only while the new begin stays below 6, so the step to 5 passes
    // and any step to 7 is refused.
    planner->OnItemMoving = [](TCustomPlanner&, TPlannerItem& it, int deltaBegin, int,
                               bool& allow) { allow = it.ItemBegin() + deltaBegin < 6; };
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down);
    // One cell of travel moves the item to [5, 7) with the handler's consent.
    drag(shifted(down, scale()));
    EXPECT_EQ(item.ItemBegin(), 5);
    drag(shifted(down, 3 * scale()));
    EXPECT_EQ(item.ItemBegin(), 5);
    // Unlike a collision, a refusal by the handler stops the move, and the place reached before is
    // reported right away, before any release.
    EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone) << "the refusal ended the move";
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "move 4,6,0 -> 5,7,0");
    // Later moves and the release belong to no move any more.
    drag(shifted(down, 4 * scale()));
    // The release after the move ended changes nothing and adds no second report.
    release(shifted(down, 4 * scale()));
    EXPECT_EQ(item.ItemBegin(), 5);
    EXPECT_EQ(log.size(), 1u);
}

TEST_P(GridMouseLayoutTest, CollisionIsRefusedSilently)
{
    TPlannerItem& item = add(4, 6, 0);
    TPlannerItem& wall = add(8, 10, 0);
    // With overlap forbidden on the wall at [8, 10), any step whose range reaches cell 8 collides.
    wall.SetAllowOverlap(false);
    int asked = 0;
    // The counter shows how often OnItemMoving is asked; the collision is expected to be settled
    // before it.
    planner->OnItemMoving = [&](TCustomPlanner&, TPlannerItem&, int, int, bool&) { ++asked; };
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down);
    drag(shifted(down, scale()));
    EXPECT_EQ(item.ItemBegin(), 5);
    // Three cells would give [7, 9), which covers cell 8 of the wall, so the item stays at 5.
    drag(shifted(down, 3 * scale())); // [7, 9) would cover the wall
    EXPECT_EQ(item.ItemBegin(), 5);
    EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmMoving) << "the move goes on";
    // Only the first step, to [5, 7), reached the handler.
    EXPECT_EQ(asked, 1) << "a collision asks no one";
    release(shifted(down, 3 * scale()));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "move 4,6,0 -> 5,7,0");
    // A collision refusal shows no message box.
    EXPECT_EQ(closeErrorBoxes(), 0);
}

TEST_P(GridMouseLayoutTest, FixedItemsKeepWhatIsFixed)
{
    struct Case
    {
        const char* name;
        // Pointer to the setter that fixes one aspect of the item; it is called with true on each
        // case's fresh item.
        void (TPlannerItem::*fix)(bool);
        bool sizeEnd; // size the end instead of moving by the track
        int wantBegin, wantEnd, wantPos;
    };
    // Each case travels two cells (48 px); the move cases also cross to position 1, so the
    // expected values show which of time, position or size each flag keeps.
    const Case cases[] = {
        {"FixedPos: the track does not move it", &TPlannerItem::SetFixedPos, false, 4, 6, 0},
        {"FixedTime: only the position changes", &TPlannerItem::SetFixedTime, false, 4, 6, 1},
        {"FixedPosition: only the time changes", &TPlannerItem::SetFixedPosition, false, 6, 8, 0},
        {"FixedSize: the end zone does not size", &TPlannerItem::SetFixedSize, true, 4, 6, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        TPlannerItem& item = add(4, 6, 0);
        (item.*c.fix)(true);
        selectByTrack(0, 4);
        // The end-zone press is two pixels before the end of cell 5, the last cell of [4, 6), and
        // twenty across to stay off the track.
        const QPoint down = c.sizeEnd ? at(0, 5, scale() - 2, 20) : at(0, 4, 6, 2);
        press(down);
        QPoint to = shifted(down, 2 * scale());
        const QPoint other = at(1, 4, 6, 2);
        // Only the move cases change position; sizing the end keeps the pointer in position 0.
        if (!c.sizeEnd)
            to = horizontal() ? QPoint(to.x(), other.y()) : QPoint(other.x(), to.y());
        drag(to);
        release(to);
        EXPECT_EQ(item.ItemBegin(), c.wantBegin);
        EXPECT_EQ(item.ItemEnd(), c.wantEnd);
        EXPECT_EQ(item.ItemPos(), c.wantPos);
    }
}

TEST_P(GridMouseLayoutTest, CtrlDragHandsThePlannerToTheDragManager)
{
    struct Case
    {
        const char* name;
        bool targetAccepts;
        const char* wantEnd;
    };
    const Case cases[] = {
        {"target takes the drop", true, "end target"},
        {"target refuses the drop", false, "end none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        items().Clear();
        log.clear();
        // Item dragging must be switched on before a Ctrl press can hand the planner to the drag
        // manager.
        planner->SetDragItem(true);
        TPlannerItem& item = add(4, 6, 0);
        std::vector<std::string> drags;
        // The target accepts only in the accepting case and only when the planner is the drag's
        // source.
        target->DragSupport().OnDragOver = [&](QWidget&, QWidget* source, int, int, TDragState,
                                               bool& accept) {
            accept = c.targetAccepts && source == planner.get();
        };
        target->DragSupport().OnDragDrop = [&](QWidget&, QWidget* source, int, int) {
            drags.push_back(source == planner.get() ? "drop from planner" : "drop from other");
        };
        // OnEndDrag runs in both cases and records whether the drag ended on the target or on
        // nothing.
        planner->DragSupport().OnEndDrag = [&](QWidget&, QWidget* to, int, int) {
            drags.push_back(to == target ? "end target" : "end none");
        };
        selectByTrack(0, 4);
        const QPoint down = at(0, 4, 6, 2);
        press(down, Qt::ControlModifier);
        // drag() with a modifier sends a hand-built move event, since QTest's own moves carry no
        // keys; Ctrl held on the move is what starts the drag.
        drag(shifted(down, 2 * scale()), Qt::ControlModifier);
        ASSERT_TRUE(planner->Dragging());
        EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone) << "the drag ended the move";
        // After the drag starts, the pointer and the release go to the target widget, not to the
        // grid.
        QTest::mouseMove(target, QPoint(20, 20));
        QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, 20));
        EXPECT_FALSE(TDragManager::Instance().Active());
        std::vector<std::string> want;
        // The drop is reported only when the target accepted; the end of the drag is reported in
        // both cases, after the drop.
        if (c.targetAccepts)
            want.push_back("drop from planner");
        want.push_back(c.wantEnd);
        EXPECT_EQ(drags, want);
        // Dropping elsewhere does not move the item and raises no OnItemMove.
        EXPECT_EQ(item.ItemBegin(), 4) << "the item stays where it was";
        EXPECT_TRUE(log.empty());
        // The handlers capture this iteration's locals by reference, so they are cleared before
        // those locals go out of scope.
        target->DragSupport().OnDragOver = nullptr;
        target->DragSupport().OnDragDrop = nullptr;
        planner->DragSupport().OnEndDrag = nullptr;
    }
}

TEST_F(GridMouseTest, RefusedItemDragMovesTheItemInstead)
{
    planner->SetDragItem(true);
    TPlannerItem& item = add(4, 6, 0);
    // With OnItemDrag refusing, no drag starts and the Ctrl move carries on as an ordinary track
    // move.
    planner->OnItemDrag = [](TCustomPlanner&, TPlannerItem&, bool& allow) { allow = false; };
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down, Qt::ControlModifier);
    drag(shifted(down, 2 * scale()), Qt::ControlModifier);
    EXPECT_FALSE(TDragManager::Instance().Active());
    release(shifted(down, 2 * scale()), Qt::ControlModifier);
    // Two cells of travel moved the item from 4 to 6 as a plain move.
    EXPECT_EQ(item.ItemBegin(), 6);
}

TEST_F(GridMouseTest, DragStartedMidMoveTakesTheUnreportedStepsBack)
{
    planner->SetDragItem(true);
    TPlannerItem& item = add(4, 6, 0);
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down);
    // A plain move first takes the item to [6, 8) without reporting it yet.
    drag(shifted(down, 2 * scale()));
    ASSERT_EQ(item.ItemBegin(), 6);
    // Adding Ctrl mid-move starts the drag, and the item returns to [4, 6), the place last
    // reported.
    drag(shifted(down, 3 * scale()), Qt::ControlModifier);
    ASSERT_TRUE(planner->Dragging());
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_EQ(item.ItemEnd(), 6);
    // The drag is ended here directly, without a drop, and the log must still show no move.
    TDragManager::Instance().End(false);
    EXPECT_TRUE(log.empty());
}

TEST_F(GridMouseTest, EscapeCancelsTheItemDrag)
{
    planner->SetDragItem(true);
    TPlannerItem& item = add(4, 6, 0);
    // Starting from the target rather than null lets the last check prove that OnEndDrag ran and
    // passed no widget.
    QWidget* endedOn = target;
    int ends = 0;
    target->DragSupport().OnDragOver = [](QWidget&, QWidget*, int, int, TDragState, bool& accept) {
        accept = true;
    };
    planner->DragSupport().OnEndDrag = [&](QWidget&, QWidget* to, int, int) {
        endedOn = to;
        ++ends;
    };
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    // Alt on the press and the move also starts an item drag, like Ctrl in the tests above.
    press(down, Qt::AltModifier);
    drag(shifted(down, scale()), Qt::AltModifier);
    ASSERT_TRUE(planner->Dragging());
    QTest::mouseMove(target, QPoint(20, 20));
    // Escape ends the drag before any release, even though the target accepts every drag over it.
    QTest::keyClick(target, Qt::Key_Escape);
    EXPECT_FALSE(TDragManager::Instance().Active());
    // The release after the cancel must not end the drag a second time: OnEndDrag ran exactly
    // once, with no target.
    QTest::mouseRelease(target, Qt::LeftButton, {}, QPoint(20, 20));
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(endedOn, nullptr);
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_TRUE(log.empty());
}

TEST_P(GridMouseLayoutTest, HoverCursorsFollowTheItemsZones)
{
    TPlannerItem& item = add(4, 7, 0);
    TPlannerItem& other = add(4, 7, 1);
    // Only the unselected item at position 1 carries its own cursor, to tell its cursor from the
    // default.
    other.SetCursor(crHelp);
    selectByTrack(0, 4);
    grid().setFocus();
    struct Case
    {
        const char* name;
        int pos, cell, alongPx, acrossPx;
        bool directMove;
        TCursor want;
    };
    // The sizing cursor runs along the time axis: east-west on its side, north-south in the
    // vertical layout.
    const TCursor sizing = horizontal() ? crSizeWE : crSizeNS;
    // The cases pair a part of the item with a cursor: the track of the selected item at 2 px
    // across, its body at 30 px, the bottom edge of its last cell (cell 6, 22 px along), the other
    // item with and without DirectMove, and the empty position 2.
    const Case cases[] = {
        {"track of the selected item", 0, 5, 6, 2, false, crSizeAll},
        {"body of an editable item", 0, 5, 6, 30, false, crDefault},
        {"last row's bottom edge", 0, 6, scale() - 2, 30, false, sizing},
        {"another item's own cursor with DirectMove", 1, 5, 6, 30, true, crHelp},
        {"another item's own cursor without DirectMove", 1, 5, 6, 30, false, crDefault},
        {"an empty cell", 2, 5, 6, 30, false, crDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.want == sizing && !grid().hasFocus())
            continue; // the sizing cursor shows only with the focus
        // DirectMove is set per case because it decides whether the unselected item's own cursor
        // shows.
        planner->SetDirectMove(c.directMove);
        hover(at(c.pos, c.cell, c.alongPx, c.acrossPx));
        EXPECT_EQ(grid().Cursor(), c.want);
    }
    // Hovering over all these places leaves the selection as it was.
    EXPECT_TRUE(item.Selected());
}

TEST_F(GridMouseTest, HoveringAnAnchorShowsTheHandAndReportsEnterAndExit)
{
    TPlannerItem& item = add(4, 10, 0);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText(QStringLiteral("<a href=\"cap\">caption link</a>"));
    std::vector<std::string> events;
    planner->OnItemAnchorEnter = [&](TCustomPlanner&, TPlannerItem&, const QString& a) {
        events.push_back("enter " + a.toStdString());
    };
    planner->OnItemAnchorExit = [&](TCustomPlanner&, TPlannerItem&, const QString& a) {
        events.push_back("exit " + a.toStdString());
    };
    selectByTrack(0, 4);
    const TItemHitTest layout = layoutOf(*planner, item);
    // Twelve pixels in and six down from the caption bar's corner falls on the anchor text.
    const QPoint onCaption(layout.CaptionBar.Left + 12, layout.CaptionBar.Top + 6);
    hover(onCaption);
    EXPECT_EQ(grid().Cursor(), crHandPoint);
    // A further one-pixel move over the same anchor raises no second enter.
    hover(onCaption + QPoint(1, 0));
    // Cell 7 is still inside [4, 10), but 30 px across is in the body, away from the caption's
    // anchor.
    hover(at(0, 7, 6, 30));
    EXPECT_EQ(grid().Cursor(), crDefault);
    EXPECT_EQ(events, (std::vector<std::string>{"enter cap", "exit cap"}));
}

TEST_F(GridMouseTest, CtrlBuildsDisjunctRangesAndRemovesOne)
{
    planner->SetDisjunctSelect(true);
    // A plain click on position 0, cell 1 makes the one-cell selection [1, 2).
    press(at(0, 1, 5, 20));
    release(at(0, 1, 5, 20));
    // Ctrl: the selection so far becomes the first range; the new one is added at release.
    press(at(1, 5, 5, 20), Qt::ControlModifier);
    // The move carries no modifier; the Ctrl on press and release decides that the new range is
    // added.
    drag(at(1, 7, 5, 20));
    release(at(1, 7, 5, 20), Qt::ControlModifier);
    TPlannerSelections& ranges = planner->DisjunctSelections();
    ASSERT_EQ(ranges.Count(), 2);
    EXPECT_EQ(ranges.Items(0).SelPos, 0);
    EXPECT_EQ(ranges.Items(0).SelBegin, 1);
    // Range ends are one past the last cell: cell 1 gives end 2, cells 5 to 7 give end 8.
    EXPECT_EQ(ranges.Items(0).SelEnd, 2);
    EXPECT_EQ(ranges.Items(1).SelPos, 1);
    EXPECT_EQ(ranges.Items(1).SelBegin, 5);
    EXPECT_EQ(ranges.Items(1).SelEnd, 8);
    EXPECT_TRUE(planner->IsDisjunctSelected(1, 6));
    EXPECT_TRUE(planner->IsDisjunctSelected(0, 1));
    // Cell 2 of position 0 is just past the first range's end, so it is not selected.
    EXPECT_FALSE(planner->IsDisjunctSelected(0, 2));

    // A Ctrl press inside a range takes it away and adds nothing at the release.
    press(at(1, 6, 5, 20), Qt::ControlModifier);
    release(at(1, 6, 5, 20), Qt::ControlModifier);
    ASSERT_EQ(ranges.Count(), 1);
    EXPECT_EQ(ranges.Items(0).SelPos, 0);
    EXPECT_FALSE(planner->IsDisjunctSelected(1, 6));

    // A plain press clears them all.
    press(at(2, 3, 5, 20));
    // The plain press lands at position 2, outside both earlier ranges.
    release(at(2, 3, 5, 20));
    EXPECT_EQ(ranges.Count(), 0);
    EXPECT_FALSE(planner->IsDisjunctSelected(0, 1));
}

TEST_F(GridMouseTest, DeleteGlyphDeletesWithAutoInsDel)
{
    // A 10 by 10 bitmap is enough for the planner to lay out and hit-test a delete glyph.
    TBitmap glyph(10, 10);
    planner->SetDeleteGlyph(glyph);
    // With AutoInsDel on, a click on the glyph removes the item after raising OnItemDelete and
    // then OnItemDeleted.
    planner->SetAutoInsDel(true);
    TPlannerItem& item = add(4, 8, 0);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText(QStringLiteral("Lunch"));
    item.SetShowDeleteButton(true);
    std::vector<std::string> events;
    planner->OnItemDelete = [&](TCustomPlanner&, TPlannerItem&) { events.push_back("delete"); };
    planner->OnItemDeleted = [&](TCustomPlanner&, TPlannerItem&) { events.push_back("deleted"); };
    selectByTrack(0, 4);
    const TItemHitTest layout = layoutOf(*planner, item);
    ASSERT_FALSE(layout.DeleteGlyph.IsEmpty());
    // The glyph sits at the caption's right end, inside the item.
    EXPECT_LE(layout.DeleteGlyph.Right, layout.Item.Right);
    EXPECT_LT(layout.DeleteGlyph.Top, layout.Item.Top + 16);
    // Five pixels in from the corner is the centre of the 10 by 10 glyph.
    const QPoint p(layout.DeleteGlyph.Left + 5, layout.DeleteGlyph.Top + 5);
    press(p);
    release(p);
    EXPECT_EQ(events, (std::vector<std::string>{"delete", "deleted"}));
    EXPECT_EQ(items().Count(), 0);
}

TEST_F(GridMouseTest, UrlGlyphOpensThroughTheAllowListUnlessTheHandlerTakesIt)
{
    TBitmap glyph(10, 10);
    // The URL glyph needs a bitmap to be laid out; the item's URL is what the click hands on.
    planner->SetURLGlyph(glyph);
    TPlannerItem& item = add(4, 8, 0);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText(QStringLiteral("Call"));
    item.SetURL(QStringLiteral("https://example.org/a"));
    selectByTrack(0, 4);
    const TItemHitTest layout = layoutOf(*planner, item);
    ASSERT_FALSE(layout.URLGlyph.IsEmpty());
    const QPoint p(layout.URLGlyph.Left + 5, layout.URLGlyph.Top + 5);
    press(p);
    release(p);
    // The first click reaches the link opener installed in build(), which records the URL instead
    // of opening it.
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a"}));

    // A handler that sets autoHandle to false takes the click, so the opener is not called again.
    planner->OnItemURLClick = [](TCustomPlanner&, TPlannerItem&, const QString&, bool& autoHandle) {
        autoHandle = false;
    };
    press(p);
    release(p);
    EXPECT_EQ(opened.size(), 1u);

    // A link outside the allow-list is never handed on.
    planner->OnItemURLClick = nullptr;
    // The ftp scheme is what keeps this URL from the opener; the click shows one message box
    // instead.
    item.SetURL(QStringLiteral("ftp://example.org/x; rm -rf ~"));
    press(p);
    release(p);
    EXPECT_EQ(opened.size(), 1u);
    EXPECT_EQ(closeErrorBoxes(), 1);
}

TEST_F(GridMouseTest, AnchorClicksInCaptionAndText)
{
    TPlannerItem& item = add(4, 10, 0);
    item.SetCaptionType(TCaptionType::ctText);
    item.SetCaptionText(QStringLiteral("<a href=\"cap\">caption link</a>"));
    item.Text().SetText(QStringLiteral("<a href=\"body\">body link</a>"));
    std::vector<std::string> anchors;
    planner->OnItemAnchorClick = [&](TCustomPlanner&, TPlannerItem&, const QString& a) {
        anchors.push_back(a.toStdString());
    };
    // The item is selected first, so presses on it would normally start a move; the anchor clicks
    // must take precedence.
    selectByTrack(0, 4);
    const TItemHitTest layout = layoutOf(*planner, item);
    const QPoint onCaption(layout.CaptionBar.Left + 12, layout.CaptionBar.Top + 6);
    press(onCaption);
    release(onCaption);
    const QPoint onText(layout.Text.Left + 8, layout.Text.Top + 5);
    press(onText);
    release(onText);
    // The caption's anchor is reported first, then the body's, in click order.
    EXPECT_EQ(anchors, (std::vector<std::string>{"cap", "body"}));
    EXPECT_EQ(item.ItemBegin(), 4) << "an anchor click moves nothing";
}

TEST_F(GridMouseTest, FormControlInTheTextIsHandedToTheEditorsAndReported)
{
    TPlannerItem& item = add(4, 10, 0);
    // In-place editing in form mode lets a control in the item's text take presses.
    item.SetInplaceEdit(TPlannerItemEdit::peForm);
    item.Text().SetText(QStringLiteral("<CONTROL TYPE=\"CHECK\" ID=\"c1\" VALUE=\"TRUE\">"));
    std::vector<std::string> clicks;
    planner->OnItemControlClick = [&](TCustomPlanner&, int, int, TPlannerItem&, const QString& id,
                                      const QString& type, const QString& value) {
        clicks.push_back((id + " " + type + " " + value).toStdString());
    };
    selectByTrack(0, 4);
    const TItemHitTest layout = layoutOf(*planner, item);
    // Nine across and eight down into the text area lands on the check box control.
    const QPoint onBox(layout.Text.Left + 9, layout.Text.Top + 8);
    press(onBox);
    // The drag after the control press must not move the item, and the control is reported once
    // with its id, type and value.
    drag(shifted(onBox, 2 * scale()));
    release(shifted(onBox, 2 * scale()));
    EXPECT_EQ(clicks, (std::vector<std::string>{"c1 CHECK TRUE"}));
    EXPECT_EQ(item.ItemBegin(), 4) << "a control press starts no move";
}

TEST_F(GridMouseTest, MovingOntoTheLastVisibleRowScrollsOneRowAtATime)
{
    // Rows 0 .. visible - 1 are in view.
    const int visible = grid().VisibleRowCount();
    // Four rows beyond the visible ones leave room for the item to scroll three rows.
    ASSERT_LT(visible + 4, grid().RowCount());
    // The item [visible - 4, visible - 2) starts two cells above the last visible row.
    const int begin = visible - 4;
    TPlannerItem& item = add(begin, begin + 2, 0);
    selectByTrack(0, begin);
    const QPoint down = at(0, begin, 6, 2);
    press(down);
    drag(shifted(down, scale()));
    // After one step the item covers visible - 3 and visible - 2, still above the last visible
    // row, so no scrolling happens.
    EXPECT_EQ(item.ItemBegin(), begin + 1);
    EXPECT_EQ(grid().FirstVisibleCell(), 0) << "the item ends above the last visible row";
    drag(shifted(down, 2 * scale()));
    EXPECT_EQ(item.ItemBegin(), begin + 2);
    // The second step puts the item's last cell on the last visible row, and the grid scrolls one
    // row.
    EXPECT_EQ(grid().FirstVisibleCell(), 1) << "the item reached the last visible row";
    // The press point moved up with the rows: the same pointer is one cell further on.
    drag(shifted(down, 2 * scale() + 1));
    EXPECT_EQ(item.ItemBegin(), begin + 3);
    EXPECT_EQ(grid().FirstVisibleCell(), 2);
    // Three steps happened during the move, but the release reports only one move, from the start
    // to the final place.
    release(shifted(down, 2 * scale() + 1));
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0], "move " + std::to_string(begin) + "," + std::to_string(begin + 2) + ",0 -> " +
                          std::to_string(begin + 3) + "," + std::to_string(begin + 5) + ",0");
}

TEST_F(GridMouseTest, RightSelectButtonSelectsAndTheLeftBringsTheMenus)
{
    // With the select button on the right, the left button takes the part the right button had.
    planner->ItemSelection().SetButton(TSelectButton::sbRight);
    TPlannerItem& item = add(4, 6, 0);
    TPopupMenu menu;
    menu.Add(QStringLiteral("Edit"));
    planner->SetItemPopup(&menu);
    std::vector<std::string> events;
    planner->OnItemRightClick = [&](TCustomPlanner&, TPlannerItem&) {
        events.push_back("right click");
    };
    planner->OnItemPopupPrepare = [&](TCustomPlanner&, TPopupMenu&, TPlannerItem&) {
        events.push_back("prepare");
    };
    const QPoint p = at(0, 4, 6, 2);
    press(p);
    release(p);
    EXPECT_FALSE(item.Selected()) << "the left button no longer selects";
    // A left click on the item raises OnItemRightClick and then prepares the popup menu, but does
    // not select it.
    EXPECT_EQ(events, (std::vector<std::string>{"right click", "prepare"}));
    // The menu may be open after the left click; closing it keeps it from taking the next press.
    if (menu.Menu())
        menu.Menu()->close();
    press(p, {}, Qt::RightButton);
    release(p, {}, Qt::RightButton);
    // The right press selects the item and raises none of the menu events again.
    EXPECT_TRUE(item.Selected());
    EXPECT_EQ(events.size(), 2u);
    // The popup is detached before the local menu is destroyed.
    planner->SetItemPopup(nullptr);
}

TEST_F(GridMouseTest, RightPressOutsideItemsRaisesPlannerRightClick)
{
    int rightClicks = 0;
    // Raised for a right press on an empty cell; the position passed is a valid one.
    planner->OnPlannerRightClick = [&](TCustomPlanner&, int pos, int, int, int, int) {
        EXPECT_GE(pos, 0);
        ++rightClicks;
    };
    press(at(1, 3, 5, 20), {}, Qt::RightButton);
    release(at(1, 3, 5, 20), {}, Qt::RightButton);
    EXPECT_EQ(rightClicks, 1);
}

TEST_P(GridMouseLayoutTest, WheelMovesTheCurrentRowByWheelDeltaAndReports)
{
    planner->SetWheelDelta(3);
    // This click makes the clicked cell current, so the wheel starts from a known row.
    press(at(1, 10, 5, 20));
    release(at(1, 10, 5, 20));
    std::vector<int> reported;
    planner->OnPlannerSelChange = [&](TCustomPlanner&, int, int from, int, int, int) {
        reported.push_back(from);
    };
    // Rows are time cells here, positions with the side bar on top.
    const int row = grid().Row();
    // One notch down moves the current row by WheelDelta (3), but not past the last row.
    const int down = std::min(row + 3, grid().RowCount() - 1);
    // A negative delta of 120 is one notch toward the user, which moves the row down; a positive
    // one moves it up.
    SendWheel(&grid(), at(1, 10, 5, 20), -120);
    EXPECT_EQ(grid().Row(), down);
    SendWheel(&grid(), at(1, 10, 5, 20), 120);
    EXPECT_EQ(grid().Row(), std::max(grid().FixedRows(), down - 3));
    // Each notch that moved the row raised OnPlannerSelChange once.
    EXPECT_EQ(reported.size(), 2u);
    // Never above the first row.
    for (int i = 0; i < 40; ++i)
        SendWheel(&grid(), at(1, 10, 5, 20), 120);
    // Forty notches up would go far above the first row, but the row stops at the first non-fixed
    // row.
    EXPECT_EQ(grid().Row(), grid().FixedRows());
}

TEST_F(GridMouseTest, PressOutsideItemsSelectsCellsAndReportsThem)
{
    TPlannerItem& item = add(4, 6, 0);
    selectByTrack(0, 4);
    ASSERT_TRUE(item.Selected());
    std::vector<std::string> events;
    planner->OnPlannerLeftClick = [&](TCustomPlanner&, int pos, int from, int, int to, int) {
        events.push_back("left " + std::to_string(pos) + " " + std::to_string(from) + "-" +
                         std::to_string(to));
    };
    press(at(2, 8, 5, 20));
    drag(at(2, 10, 5, 20));
    release(at(2, 10, 5, 20));
    // Pressing an empty cell unselects the selected item.
    EXPECT_FALSE(item.Selected()) << "AutoUnSelect";
    // The one report names only the pressed cell, 8 to 9, not the range the drag reached.
    EXPECT_EQ(events, (std::vector<std::string>{"left 2 8-9"}));
    EXPECT_EQ(planner->SelItemBegin(), 8);
    // The dragged selection covers cells 8 to 10, so its end is 11, one past the last cell.
    EXPECT_EQ(planner->SelItemEnd(), 11);
    EXPECT_EQ(planner->SelPosition(), 2);
}

TEST_F(GridMouseTest, DoubleClickOnItemCancelsTheMoveAndRaisesItsEvent)
{
    TPlannerItem& item = add(4, 6, 0);
    int dbl = 0;
    planner->OnItemDblClick = [&](TCustomPlanner&, TPlannerItem& it) {
        EXPECT_EQ(&it, &item);
        ++dbl;
    };
    selectByTrack(0, 4);
    const QPoint p = at(0, 4, 6, 2);
    press(p);
    // The press on the selected item's track has already started a move when the double click
    // arrives.
    ASSERT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmMoving);
    QTest::mouseDClick(&grid(), Qt::LeftButton, {}, p);
    EXPECT_EQ(dbl, 1);
    EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone);
    // The double click raises OnItemDblClick once, ends the move and reports no place change.
    EXPECT_TRUE(log.empty());
}

TEST_F(GridMouseTest, FailingHandlerShowsOneMessageAndPutsTheItemBack)
{
    TPlannerItem& item = add(4, 6, 0);
    int steps = 0;
    // The second call throws, so the first step goes through and the second fails inside the move.
    planner->OnItemPlaceUpdate = [&](TCustomPlanner&, TPlannerItem&, int&, int&, int&) {
        if (++steps == 2)
            throw Exception(QStringLiteral("The table refused the change."));
    };
    selectByTrack(0, 4);
    const QPoint down = at(0, 4, 6, 2);
    press(down);
    drag(shifted(down, scale()));
    EXPECT_EQ(item.ItemBegin(), 5);
    drag(shifted(down, 2 * scale()));
    // The failure ends the move at once.
    EXPECT_EQ(grid().Mouse().Mode(), TGridMouseMode::gmNone);
    // The item goes back to [4, 6), its place at the last report, not to [5, 7) where the first
    // step put it.
    EXPECT_EQ(item.ItemBegin(), 4) << "back where nothing was reported to have left";
    EXPECT_EQ(item.ItemEnd(), 6);
    release(shifted(down, 2 * scale()));
    EXPECT_TRUE(log.empty());
    // The failure shows exactly one message box, and the release afterwards reports no move.
    EXPECT_EQ(closeErrorBoxes(), 1);
}

} // namespace
