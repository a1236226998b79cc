// The planner grid's keyboard and focus, driven with QTest keys on a shown planner in both
// layouts: moving and sizing the selected item with the arrows and their limits, Insert,
// Delete, Enter, Tab, the key events with the selection, keys that come up from an editor,
// failing handlers, and the focus events.
#include "PlannerFixture.h"
#include "platform/core/Exceptions.h"
#include "support/MessageBoxes.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

// Fixture for every test below: each build replaces the planner with a freshly shown one, and
// every key the planner hands to OnPlannerKeyDown is recorded in keyDowns, so an empty list means
// the grid kept the key to itself.
class GridKeysTest : public PlannerFixture
{
protected:
    // Starts each test with the side bar on the left; tests that loop over layouts or cases call
    // build again, which replaces this planner.
    GridKeysTest() { build(false); }
    // Runs after every test, passed or failed, so a box one test left open is not read by the next
    // test's shownError.
    void TearDown() override
    {
        // Boxes an error left open belong to this test only.
        TakeMessageBoxes();
    }

    // Rebuilds the planner, with top overriding the side bar position given by left, and clears
    // keyDowns so one case never sees another's keys.
    void build(bool top, TSideBarPosition left = TSideBarPosition::spLeft)
    {
        // Assigning a new unique_ptr destroys the previous planner, so handlers set in an earlier
        // case, and the locals they captured, are not called again.
        planner = std::make_unique<TPlanner>();
        planner->resize(500, 400);
        planner->Sidebar().SetPosition(top ? TSideBarPosition::spTop : left);
        planner->show();
        keyDowns.clear();
        // The key is taken by reference but left as it is, so recording never changes what the
        // grid does with it; the handler captures the fixture, which outlives the planner.
        planner->OnPlannerKeyDown = [this](TCustomPlanner&, int& key, TShiftState, int position,
                                           int fromSel, int fromPrecise, int toSel, int toPrecise) {
            // QTest presses Shift as a key of its own before a shifted key.
            if (key != VK_SHIFT)
                keyDowns.push_back({key, position, fromSel, fromPrecise, toSel, toPrecise});
        };
    }
    TPlannerGrid& grid() { return planner->Grid(); }
    // keyClick sends a press and a release straight to the grid widget, without going through
    // focus, so most tests need no active window.
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(&grid(), key, modifiers);
    }
    // Adds an item and selects it, so arrows, Delete, Enter and Tab act on it; the reference stops
    // being valid after the next build.
    TPlannerItem& selected(int begin, int end, int pos)
    {
        TPlannerItem& item = add(begin, end, pos);
        items().SelectItem(&item);
        return item;
    }
    // Returns the text of the first top-level message box found, or an empty string if none is
    // open; the box stays open until TearDown takes it.
    static QString shownError()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* box = qobject_cast<QMessageBox*>(w))
                return box->text();
        return {};
    }

    // Key, position, first cell and its minutes, end cell and its minutes.
    struct KeyDown
    {
        // Fields follow the key handler's parameters; records made from events that carry no key
        // code put 0 in key, so one type compares every selection report.
        int key, position, fromSel, fromPrecise, toSel, toPrecise;
        // Member-wise equality lets whole vectors of records be compared in one EXPECT_EQ.
        friend bool operator==(const KeyDown&, const KeyDown&) = default;
    };
    std::vector<KeyDown> keyDowns;
};

// Bits combined in MoveCase::flags; each one is tested on its own before the item's fixed settings
// are set, so a case can combine them.
enum Flags : unsigned
{
    None = 0,
    FixedPos = 1,
    FixedTime = 2,
    FixedSize = 4,
    FixedPosition = 8,
};

// One arrow press on a single selected item and where that item must end up; to-values equal to
// the from-values mean it must not move at all.
struct MoveCase
{
    const char* name;
    bool top;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    // Cells run 0 to 47, and end is one past the item's last cell: 46..48 covers the final two
    // cells, so a Down from there has nowhere to go.
    int begin, end, pos;
    unsigned flags;
    int toBegin, toEnd, toPos;
};

// Short names keep each row of the table on a single line.
constexpr auto Shift = Qt::ShiftModifier;
constexpr auto Plain = Qt::NoModifier;

// Three positions of 48 cells. With the side bar on top the arrows act as turned a quarter:
// Right and Left along time, Down and Up across positions.
const MoveCase moveCases[] = {
    {"down moves a cell later", false, Qt::Key_Down, Plain, 4, 6, 1, None, 5, 7, 1},
    {"up moves a cell earlier", false, Qt::Key_Up, Plain, 4, 6, 1, None, 3, 5, 1},
    {"right moves a position on", false, Qt::Key_Right, Plain, 4, 6, 1, None, 4, 6, 2},
    {"left moves a position back", false, Qt::Key_Left, Plain, 4, 6, 1, None, 4, 6, 0},
    {"shift down grows the end", false, Qt::Key_Down, Shift, 4, 6, 1, None, 4, 7, 1},
    {"shift up shrinks the end", false, Qt::Key_Up, Shift, 4, 6, 1, None, 4, 5, 1},
    {"shift up keeps the last cell", false, Qt::Key_Up, Shift, 4, 5, 1, None, 4, 5, 1},
    {"up at the first cell stays", false, Qt::Key_Up, Plain, 0, 2, 1, None, 0, 2, 1},
    {"down at the last cell stays", false, Qt::Key_Down, Plain, 46, 48, 1, None, 46, 48, 1},
    {"shift down at the last cell stays", false, Qt::Key_Down, Shift, 46, 48, 1, None, 46, 48, 1},
    {"down onto the last cell", false, Qt::Key_Down, Plain, 45, 47, 1, None, 46, 48, 1},
    {"left at the first position stays", false, Qt::Key_Left, Plain, 4, 6, 0, None, 4, 6, 0},
    {"right at the last position stays", false, Qt::Key_Right, Plain, 4, 6, 2, None, 4, 6, 2},
    {"fixed in place, down sizes", false, Qt::Key_Down, Plain, 4, 6, 1, FixedPos, 4, 7, 1},
    {"fixed in time, up sizes", false, Qt::Key_Up, Plain, 4, 6, 1, FixedTime, 4, 5, 1},
    {"fixed in time, right moves", false, Qt::Key_Right, Plain, 4, 6, 1, FixedTime, 4, 6, 2},
    {"fixed size refuses sizing", false, Qt::Key_Down, Shift, 4, 6, 1, FixedSize, 4, 6, 1},
    {"fixed size still moves", false, Qt::Key_Down, Plain, 4, 6, 1, FixedSize, 5, 7, 1},
    {"fixed position stays", false, Qt::Key_Right, Plain, 4, 6, 1, FixedPosition, 4, 6, 1},
    {"fixed in place stays sideways", false, Qt::Key_Left, Plain, 4, 6, 1, FixedPos, 4, 6, 1},
    {"top: right moves a cell later", true, Qt::Key_Right, Plain, 4, 6, 1, None, 5, 7, 1},
    {"top: left moves a cell earlier", true, Qt::Key_Left, Plain, 4, 6, 1, None, 3, 5, 1},
    {"top: down moves a position on", true, Qt::Key_Down, Plain, 4, 6, 1, None, 4, 6, 2},
    {"top: up moves a position back", true, Qt::Key_Up, Plain, 4, 6, 1, None, 4, 6, 0},
    {"top: shift right grows the end", true, Qt::Key_Right, Shift, 4, 6, 1, None, 4, 7, 1},
    {"top: shift left shrinks the end", true, Qt::Key_Left, Shift, 4, 6, 1, None, 4, 5, 1},
    {"top: shift left keeps the last cell", true, Qt::Key_Left, Shift, 4, 5, 1, None, 4, 5, 1},
    {"top: up at the first position stays", true, Qt::Key_Up, Plain, 4, 6, 0, None, 4, 6, 0},
    {"top: right at the last cell stays", true, Qt::Key_Right, Plain, 46, 48, 1, None, 46, 48, 1},
    {"top: left at the first cell stays", true, Qt::Key_Left, Plain, 0, 3, 1, None, 0, 3, 1},
};

// Each case rebuilds the planner, so the flags, handlers and item of one case never reach the
// next.
TEST_F(GridKeysTest, ArrowsMoveAndSizeTheSelectedItemWithinTheGrid)
{
    for (const MoveCase& c : moveCases) {
        SCOPED_TRACE(c.name);
        build(c.top);
        // The table's edge cases at cells 46..48 only mean "at the last cell" if the default
        // display shows 48 cells.
        ASSERT_EQ(grid().CellCount(), 48);
        TPlannerItem& item = selected(c.begin, c.end, c.pos);
        // Masking gives a non-zero value for a set bit, which converts to true.
        item.SetFixedPos(c.flags & FixedPos);
        item.SetFixedTime(c.flags & FixedTime);
        item.SetFixedSize(c.flags & FixedSize);
        item.SetFixedPosition(c.flags & FixedPosition);
        int moves = 0;
        int sizes = 0;
        // Fires only for a real change; each reported from and to value must match the table row.
        planner->OnItemMove = [&](TCustomPlanner&, TPlannerItem& moved, int fromBegin, int fromEnd,
                                  int fromPos, int toBegin, int toEnd, int toPos) {
            ++moves;
            EXPECT_EQ(&moved, &item);
            EXPECT_EQ(fromBegin, c.begin);
            EXPECT_EQ(fromEnd, c.end);
            EXPECT_EQ(fromPos, c.pos);
            EXPECT_EQ(toBegin, c.toBegin);
            EXPECT_EQ(toEnd, c.toEnd);
            EXPECT_EQ(toPos, c.toPos);
        };
        planner->OnItemSize = [&](TCustomPlanner&, TPlannerItem&, int position, int fromBegin,
                                  int fromEnd, int toBegin, int toEnd) {
            ++sizes;
            EXPECT_EQ(position, c.pos);
            EXPECT_EQ(fromBegin, c.begin);
            EXPECT_EQ(fromEnd, c.end);
            EXPECT_EQ(toBegin, c.toBegin);
            EXPECT_EQ(toEnd, c.toEnd);
        };
        // Captured before the key so the check after it can show that the cell selection did not
        // follow the arrow.
        const TGridRect cells = grid().Selection();

        press(c.key, c.modifiers);

        EXPECT_EQ(item.ItemBegin(), c.toBegin);
        EXPECT_EQ(item.ItemEnd(), c.toEnd);
        EXPECT_EQ(item.ItemPos(), c.toPos);
        // A change of begin or position counts as a move, a change of the end alone as a sizing:
        // with FixedPos, Down on 4..6 gives 4..7, which must raise OnItemSize and not OnItemMove.
        const bool moved = c.toBegin != c.begin || c.toPos != c.pos;
        const bool sized = !moved && c.toEnd != c.end;
        // A refused or blocked key must raise neither event.
        EXPECT_EQ(moves, moved ? 1 : 0);
        EXPECT_EQ(sizes, sized ? 1 : 0);
        // With an item selected the arrows are its keys: the cells stay and the key goes
        // no further, whether the item could follow it or not.
        EXPECT_EQ(grid().Selection(), cells);
        EXPECT_TRUE(keyDowns.empty());
    }
}

// The blocker at 6..8 sits right after the item at 4..6, and beside covers cells 0..10 on position
// 2, so a move down, a grow down and a move right would all overlap an item that forbids it.
TEST_F(GridKeysTest, AnItemInTheWayStopsTheMove)
{
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "left");
        build(top);
        TPlannerItem& blocker = add(6, 8, 1);
        blocker.SetAllowOverlap(false);
        TPlannerItem& beside = add(0, 10, 2);
        beside.SetAllowOverlap(false);
        TPlannerItem& item = selected(4, 6, 1);
        int moving = 0;
        planner->OnItemMoving = [&](TCustomPlanner&, TPlannerItem&, int, int, bool&) { ++moving; };
        // In the top layout Right is the step later in time and Down the step to the next
        // position, so both layouts hit the same obstacles.
        press(top ? Qt::Key_Right : Qt::Key_Down);
        press(top ? Qt::Key_Right : Qt::Key_Down, Qt::ShiftModifier);
        press(top ? Qt::Key_Down : Qt::Key_Right);
        EXPECT_EQ(item.ItemBegin(), 4);
        EXPECT_EQ(item.ItemEnd(), 6);
        EXPECT_EQ(item.ItemPos(), 1);
        // OnItemMoving is never asked about a blocked step: the obstacle check comes first.
        EXPECT_EQ(moving, 0);

        // Where the others allow it and the planner lets items overlap, the way is free.
        blocker.SetAllowOverlap(true);
        // Down now gives 5..7, overlapping the blocker, which now allows it; beside still forbids
        // overlap but is on another position.
        press(top ? Qt::Key_Right : Qt::Key_Down);
        EXPECT_EQ(item.ItemBegin(), 5);
    }
}

TEST_F(GridKeysTest, ItemsStayInsideAGridThatStartsLaterThanMidnight)
{
    // 08:00 to 23:30: 32 cells, counted from the first shown one.
    planner->Display().SetDisplayStart(16);
    // 32 cells of 30 minutes make up the hours from 08:00, so cell numbers here are counted from
    // 08:00, not from midnight.
    ASSERT_EQ(grid().CellCount(), 32);
    // Trace: Down takes 29..31 to 30..32, whose end is the last cell; a further Down and a
    // Shift+Down are both refused, leaving 30..32.
    TPlannerItem& item = selected(29, 31, 1);
    press(Qt::Key_Down);
    EXPECT_EQ(item.ItemEnd(), 32);
    press(Qt::Key_Down);
    press(Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(item.ItemBegin(), 30);
    EXPECT_EQ(item.ItemEnd(), 32);
}

TEST_F(GridKeysTest, OnItemMovingAndOnItemSizingAreAskedWithTheSteps)
{
    TPlannerItem& item = selected(4, 6, 1);
    using Asked = std::pair<int, int>; // delta of the begin, of the position or the end
    std::vector<Asked> moving;
    std::vector<Asked> sizing;
    // Each handler copies allow into its out flag, so every step is refused until allow is set to
    // true.
    bool allow = false;
    planner->OnItemMoving = [&](TCustomPlanner&, TPlannerItem& it, int deltaBegin, int deltaPos,
                                bool& a) {
        EXPECT_EQ(&it, &item);
        moving.push_back({deltaBegin, deltaPos});
        a = allow;
    };
    planner->OnItemSizing = [&](TCustomPlanner&, TPlannerItem&, int deltaBegin, int deltaEnd,
                                bool& a) {
        sizing.push_back({deltaBegin, deltaEnd});
        a = allow;
    };
    int moved = 0;
    planner->OnItemMove = [&](TCustomPlanner&, TPlannerItem&, int, int, int, int, int, int) {
        ++moved;
    };

    press(Qt::Key_Down);
    press(Qt::Key_Up);
    press(Qt::Key_Left);
    press(Qt::Key_Right);
    press(Qt::Key_Down, Qt::ShiftModifier);
    press(Qt::Key_Up, Qt::ShiftModifier);
    // Deltas are one cell or one position per press: Down and Up move the begin by +1 and -1, Left
    // and Right the position by -1 and +1.
    EXPECT_EQ(moving, (std::vector<Asked>{{1, 0}, {-1, 0}, {0, -1}, {0, 1}}));
    // Sizing keeps the begin (delta 0) and moves only the end.
    EXPECT_EQ(sizing, (std::vector<Asked>{{0, 1}, {0, -1}}));
    // Refused every time: the item stands where it stood and no move was reported.
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_EQ(item.ItemEnd(), 6);
    EXPECT_EQ(item.ItemPos(), 1);
    EXPECT_EQ(moved, 0);

    allow = true;
    // With the step now allowed, 4..6 becomes 5..7 and exactly one move is reported.
    press(Qt::Key_Down);
    EXPECT_EQ(item.ItemBegin(), 5);
    EXPECT_EQ(moved, 1);
}

// The moving handler frees the very item being moved; the grid must then touch neither it nor the
// other item, and must report no move.
TEST_F(GridKeysTest, AnItemFreedWhileItsMoveIsAskedIsLeftAlone)
{
    selected(4, 6, 1);
    add(10, 12, 1);
    int moved = 0;
    planner->OnItemMove = [&](TCustomPlanner&, TPlannerItem&, int, int, int, int, int, int) {
        ++moved;
    };
    planner->OnItemMoving = [&](TCustomPlanner&, TPlannerItem& it, int, int, bool&) {
        // Frees the item passed in, the selected one, so only the item at 10..12 remains.
        items().Free(&it);
    };
    press(Qt::Key_Down);
    EXPECT_EQ(items().Count(), 1);
    EXPECT_EQ(moved, 0);
    EXPECT_EQ(items()[0].ItemBegin(), 10);
}

TEST_F(GridKeysTest, AnItemFreedWhileItsNewPlaceIsAskedEndsTheKeyQuietly)
{
    // The item is freed during the place update for both a plain move and a Shift sizing.
    for (Qt::KeyboardModifiers shift : {Qt::NoModifier, Qt::ShiftModifier}) {
        SCOPED_TRACE(int(shift));
        // Nothing rebuilds between passes and the first pass leaves one item, so the list is
        // cleared to start each pass with the same two items.
        items().Clear();
        selected(4, 6, 1);
        add(10, 12, 1);
        // The reference parameters carry the new place being asked about; the handler ignores them
        // and frees the item instead.
        planner->OnItemPlaceUpdate = [&](TCustomPlanner&, TPlannerItem& it, int&, int&, int&) {
            items().Free(&it);
        };
        press(Qt::Key_Down, shift);
        EXPECT_EQ(items().Count(), 1);
        EXPECT_EQ(items()[0].ItemBegin(), 10);
        // A freed item ends the key without any error box.
        EXPECT_TRUE(TakeMessageBoxes().isEmpty());
    }
}

TEST_F(GridKeysTest, AFailingMoveHandlerPutsTheItemBackAndShowsTheError)
{
    TPlannerItem& item = selected(4, 6, 1);
    // Exact times are set so the test can show they survive the failure, unlike after the
    // successful move in the next test.
    item.SetHasExactTimes(true);
    planner->OnItemMove = [](TCustomPlanner&, TPlannerItem&, int, int, int, int, int, int) {
        throw std::runtime_error("the record could not be written");
    };
    press(Qt::Key_Down); // would end the program if it escaped
    // The throw happens in OnItemMove, after the place has already changed, yet the item is back
    // at 4..6.
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_EQ(item.ItemEnd(), 6);
    EXPECT_TRUE(item.HasExactTimes());
    EXPECT_EQ(shownError(), QStringLiteral("the record could not be written"));
}

TEST_F(GridKeysTest, AKeyMoveClearsTheExactTimesTheItemCameWith)
{
    // Exact times would keep reporting the old place to the item's source.
    TPlannerItem& item = selected(4, 6, 1);
    item.SetHasExactTimes(true);
    // Right takes position 1 to position 2 without touching the cells.
    press(Qt::Key_Right);
    EXPECT_EQ(item.ItemPos(), 2);
    EXPECT_FALSE(item.HasExactTimes());
}

TEST_F(GridKeysTest, MovingAnItemOutOfViewScrollsOneCell)
{
    // Read from the grid rather than fixed, since they depend on the window size.
    const int first = grid().FirstVisibleCell();
    const int shown = grid().VisibleRowCount();
    // Three Up presses take the item back three cells: more than four shown rows keep its begin at
    // first+shown-4, inside the scrolled view that starts at first+1.
    ASSERT_GT(shown, 4);
    // The item's last cell is the last visible row, so Down pushes its end to first+shown+1, one
    // cell past the view.
    TPlannerItem& item = selected(first + shown - 2, first + shown, 1);
    press(Qt::Key_Down);
    EXPECT_EQ(item.ItemEnd(), first + shown + 1);
    EXPECT_EQ(grid().FirstVisibleCell(), first + 1);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    press(Qt::Key_Up);
    // Moving back inside the view does not scroll back.
    EXPECT_EQ(grid().FirstVisibleCell(), first + 1);
}

TEST_F(GridKeysTest, MovingAnItemPastTheShownPositionsScrollsOnePosition)
{
    // Seven positions of 150 pixels cannot all fit in the 500-pixel planner, so some columns are
    // hidden.
    planner->SetPositions(7);
    planner->SetPositionWidth(150);
    const int shown = grid().VisibleColCount();
    ASSERT_GT(shown, 0);
    ASSERT_LT(shown, 6);
    const int left = grid().LeftCol();
    // Grid columns and positions are numbered differently, so the item is placed through
    // LineToPosition on the last visible column.
    TPlannerItem& item = selected(4, 6, grid().LineToPosition(left + shown - 1));
    press(Qt::Key_Right);
    EXPECT_EQ(grid().LeftCol(), left + 1);
    press(Qt::Key_Left);
    EXPECT_EQ(grid().LeftCol(), left + 1);
    // Shown-1 presses bring the item from column left+shown-1 back to column left; the
    // expectations after the loop require the press after that to leave it there.
    for (int i = 0; i < shown; ++i)
        press(Qt::Key_Left);
    EXPECT_EQ(item.ItemPos(), grid().LineToPosition(left));
    EXPECT_EQ(grid().LeftCol(), left);
}

TEST_F(GridKeysTest, LeftBesideTheSideBarIsConsumed)
{
    // At the first position there is nowhere further left, so the key is neither acted on nor
    // passed to OnPlannerKeyDown.
    planner->SelectCells(3, 3, 0);
    press(Qt::Key_Left);
    EXPECT_EQ(planner->SelPosition(), 0);
    EXPECT_TRUE(keyDowns.empty());

    // Further right the grid moves the cells.
    planner->SelectCells(3, 3, 1);
    press(Qt::Key_Left);
    EXPECT_EQ(planner->SelPosition(), 0);
    ASSERT_EQ(keyDowns.size(), 1u);
    // The reported position is 0, the one after the grid moved the cells.
    EXPECT_EQ(keyDowns[0].position, 0);
}

TEST_F(GridKeysTest, KeyDownReportsTheSelectionAfterTheGridMovedIt)
{
    // With an offset of 10 minutes each cell's minutes are cell*30+10: cell 4 is at 130 and cell 5
    // at 160.
    planner->Display().SetDisplayOffset(10);
    std::vector<KeyDown> changes;
    planner->OnPlannerSelChange = [&](TCustomPlanner&, int position, int fromSel, int fromPrecise,
                                      int toSel, int toPrecise) {
        changes.push_back({0, position, fromSel, fromPrecise, toSel, toPrecise});
    };
    planner->SelectCells(3, 3, 1);
    // The change from selecting is reported and then dropped, so only the change caused by the key
    // is counted.
    grid().ReportSelectionChange();
    changes.clear();

    press(Qt::Key_Down);
    ASSERT_EQ(keyDowns.size(), 1u);
    // The single cell 3 moved down to cell 4, reported as cell 4 at 130 up to cell 5 at 160, and
    // both events report it the same way.
    EXPECT_EQ(keyDowns[0], (KeyDown{VK_DOWN, 1, 4, 130, 5, 160}));
    EXPECT_EQ(changes, (std::vector<KeyDown>{{0, 1, 4, 130, 5, 160}}));

    // A range across two positions is taken back before it is reported: the application
    // never hears of a selection that does not stay.
    press(Qt::Key_Right, Qt::ShiftModifier);
    // Shift+Right would span positions 1 and 2; it is undone, so neither a position change nor a
    // new selection change is reported, yet the key still reaches OnPlannerKeyDown.
    EXPECT_EQ(planner->SelPosition(), 1);
    EXPECT_EQ(changes.size(), 1u);
    ASSERT_EQ(keyDowns.size(), 2u);
    EXPECT_EQ(keyDowns[1].position, 1);

    // Keys the grid has no use for still reach the application.
    press(Qt::Key_F5);
    ASSERT_EQ(keyDowns.size(), 3u);
    // F5 carries the unchanged selection from the earlier Down.
    EXPECT_EQ(keyDowns[2], (KeyDown{VK_F5, 1, 4, 130, 5, 160}));
}

TEST_F(GridKeysTest, BeforeKeyDownComesFirstAndMaySwallowTheKey)
{
    std::vector<int> before;
    planner->OnPlannerBeforeKeyDown = [&](TCustomPlanner&, int& key, TShiftState) {
        before.push_back(key);
        // Setting the key to 0 swallows it, so the selected item does not move.
        if (key == VK_DOWN)
            key = 0;
    };
    TPlannerItem& item = selected(4, 6, 1);
    press(Qt::Key_Down);
    EXPECT_EQ(item.ItemBegin(), 4);
    // The handler hears the key as pressed, before the side bar on top would turn it.
    build(true);
    planner->OnPlannerBeforeKeyDown = [&](TCustomPlanner&, int& key, TShiftState) {
        before.push_back(key);
    };
    press(Qt::Key_Right);
    EXPECT_EQ(before, (std::vector<int>{VK_DOWN, VK_RIGHT}));
}

TEST_F(GridKeysTest, KeyPressAndKeyUpCarryTheSelection)
{
    // Cells 2 and 3 on position 2 are reported as cell 2 at 60 minutes up to cell 4 at 120, the
    // end being one past the last cell.
    planner->SelectCells(2, 3, 2);
    std::vector<QChar> pressed;
    std::vector<KeyDown> ups;
    planner->OnPlannerKeyPress = [&](TCustomPlanner&, QChar& key, int position, int fromSel,
                                     int fromPrecise, int toSel, int toPrecise) {
        pressed.push_back(key);
        // Key press also appends to ups, with key 0, so one vector shows that the press comes
        // before the key up.
        ups.push_back({0, position, fromSel, fromPrecise, toSel, toPrecise});
    };
    planner->OnPlannerKeyUp = [&](TCustomPlanner&, int& key, TShiftState, int position, int fromSel,
                                  int fromPrecise, int toSel, int toPrecise) {
        ups.push_back({key, position, fromSel, fromPrecise, toSel, toPrecise});
    };
    press(Qt::Key_A);
    EXPECT_EQ(pressed, (std::vector<QChar>{QChar('a')}));
    EXPECT_EQ(ups, (std::vector<KeyDown>{{0, 2, 2, 60, 4, 120}, {VK_A, 2, 2, 60, 4, 120}}));
}

TEST_F(GridKeysTest, WithoutSelectionAlwaysASelectedItemHoldsTheCells)
{
    // Without SelectionAlways a selected item owns the cells: PageDown leaves the cell at 10 and
    // the key is not passed on.
    planner->SetSelectionAlways(false);
    planner->SelectCells(10, 10, 0);
    selected(4, 6, 1);
    press(Qt::Key_PageDown);
    EXPECT_EQ(planner->SelItemBegin(), 10);
    EXPECT_TRUE(keyDowns.empty());

    planner->SetSelectionAlways(true);
    press(Qt::Key_PageDown);
    // With SelectionAlways on, PageDown moves the cells and the key is reported once.
    EXPECT_GT(planner->SelItemBegin(), 10);
    EXPECT_EQ(keyDowns.size(), 1u);
}

// --- Insert and Delete --------------------------------------------------------------------

struct Inserted
{
    // The same selection fields as KeyDown, without a key.
    int position, fromSel, fromPrecise, toSel, toPrecise;
    friend bool operator==(const Inserted&, const Inserted&) = default;
};

TEST_F(GridKeysTest, InsertOnEmptyCellsAsksForAnItemThere)
{
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "left");
        build(top);
        std::vector<Inserted> asked;
        planner->OnItemInsert = [&](TCustomPlanner&, int position, int fromSel, int fromPrecise,
                                    int toSel, int toPrecise) {
            asked.push_back({position, fromSel, fromPrecise, toSel, toPrecise});
        };
        planner->SelectCells(6, 8, 2);
        press(Qt::Key_Insert);
        // Cells 6..8 on position 2 are asked for as cell 6 at 180 minutes up to cell 9 at 270;
        // without AutoInsDel no item is created, and Insert still reaches OnPlannerKeyDown.
        EXPECT_EQ(asked, (std::vector<Inserted>{{2, 6, 180, 9, 270}}));
        EXPECT_EQ(items().Count(), 0);
        ASSERT_EQ(keyDowns.size(), 1u);
        EXPECT_EQ(keyDowns[0].key, VK_INSERT);
    }
}

TEST_F(GridKeysTest, ShiftWithTheArrowsWidensTheCellsAnInsertCovers)
{
    for (bool top : {false, true}) {
        SCOPED_TRACE(top ? "top" : "left");
        build(top);
        std::vector<Inserted> asked;
        planner->OnItemInsert = [&](TCustomPlanner&, int position, int fromSel, int fromPrecise,
                                    int toSel, int toPrecise) {
            asked.push_back({position, fromSel, fromPrecise, toSel, toPrecise});
        };
        planner->SelectCells(3, 3, 1);
        const Qt::Key later = top ? Qt::Key_Right : Qt::Key_Down;
        // Two Shift presses widen the single cell 3 to cells 3..5, asked for as 3 at 90 up to 6 at
        // 180.
        press(later, Qt::ShiftModifier);
        press(later, Qt::ShiftModifier);
        press(Qt::Key_Insert);
        EXPECT_EQ(asked, (std::vector<Inserted>{{1, 3, 90, 6, 180}}));
        // A plain arrow collapses the range onto the moved cell.
        press(later);
        // The plain arrow lands on cell 6, one past the old range; SelItemEnd reports 7, one past
        // that cell.
        EXPECT_EQ(planner->SelItemBegin(), 6);
        EXPECT_EQ(planner->SelItemEnd(), 7);
    }
}

TEST_F(GridKeysTest, InsertWithAutoInsDelCreatesTheItemFirst)
{
    planner->SetAutoInsDel(true);
    // The default item forbids overlap, so the new item would count as occupying the cells if the
    // grid did not set it apart.
    planner->DefaultItem().SetAllowOverlap(false);
    std::vector<TPlannerItem*> created;
    int asked = 0;
    planner->OnItemCreated = [&](TCustomPlanner&, TPlannerItem& item) { created.push_back(&item); };
    planner->OnItemInsert = [&](TCustomPlanner&, int, int, int, int, int) {
        EXPECT_EQ(created.size(), 1u);
        ++asked;
    };
    // With InsertAlways off, an occupied selection would stop the insert event.
    planner->SetInsertAlways(false);
    planner->SelectCells(6, 8, 2);
    press(Qt::Key_Insert);
    ASSERT_EQ(items().Count(), 1);
    ASSERT_EQ(created, (std::vector<TPlannerItem*>{&items()[0]}));
    // The created item takes the selected cells 6..8 as 6..9 on position 2.
    EXPECT_EQ(items()[0].ItemBegin(), 6);
    EXPECT_EQ(items()[0].ItemEnd(), 9);
    EXPECT_EQ(items()[0].ItemPos(), 2);
    // Its own new item does not count as occupying the cells.
    EXPECT_EQ(asked, 1);
}

TEST_F(GridKeysTest, InsertOverAnOccupiedSelectionAsksOnlyWithInsertAlways)
{
    int asked = 0;
    planner->OnItemInsert = [&](TCustomPlanner&, int, int, int, int, int) { ++asked; };
    // The item covers cells 5 and 6 on position 1, so the single cell 6 overlaps it.
    TPlannerItem& item = add(5, 7, 1);
    item.SetAllowOverlap(false);
    planner->SetInsertAlways(false);
    planner->SelectCells(6, 6, 1);
    press(Qt::Key_Insert);
    EXPECT_EQ(asked, 0);

    // The selected item counts like any other: it is what the user sees on the cells.
    items().SelectItem(&item);
    press(Qt::Key_Insert);
    EXPECT_EQ(asked, 0);

    // Beside it, or with items that may overlap, the cells count as free.
    planner->SelectCells(7, 8, 1);
    press(Qt::Key_Insert);
    EXPECT_EQ(asked, 1);
    item.SetAllowOverlap(true);
    planner->SelectCells(6, 6, 1);
    press(Qt::Key_Insert);
    EXPECT_EQ(asked, 2);

    // With InsertAlways the event is raised even over the item that forbids overlap.
    planner->SetInsertAlways(true);
    item.SetAllowOverlap(false);
    press(Qt::Key_Insert);
    EXPECT_EQ(asked, 3);
}

TEST_F(GridKeysTest, AFailingInsertHandlerIsShownAndTheKeyEnds)
{
    planner->OnItemInsert = [](TCustomPlanner&, int, int, int, int, int) {
        throw std::runtime_error("no room");
    };
    planner->SelectCells(6, 8, 2);
    press(Qt::Key_Insert); // would end the program if it escaped
    EXPECT_EQ(shownError(), QStringLiteral("no room"));
    // The key ends at the error, so OnPlannerKeyDown does not hear it.
    EXPECT_TRUE(keyDowns.empty());
    // The grid goes on answering keys.
    press(Qt::Key_Down);
    // Down from cells 6..8 lands on cell 9, one past the old range.
    EXPECT_EQ(planner->SelItemBegin(), 9);
}

TEST_F(GridKeysTest, InsertOnTheSideBarCreatesNothing)
{
    build(false, TSideBarPosition::spRight);
    planner->SetAutoInsDel(true);
    int asked = 0;
    planner->OnItemInsert = [&](TCustomPlanner&, int, int, int, int, int) { ++asked; };
    // The right side bar is the grid's last column.
    grid().SetSelection({3, 4, 3, 4});
    // Confirms the selection is off the positions before Insert is pressed.
    ASSERT_FALSE(grid().SelectionOnPositions());
    press(Qt::Key_Insert);
    EXPECT_EQ(items().Count(), 0);
    EXPECT_EQ(asked, 0);
}

TEST_F(GridKeysTest, DeleteWithAndWithoutAutoInsDel)
{
    // How many times each delete event fires, and how many items remain, for each mix of
    // AutoInsDel and read-only.
    struct Case
    {
        const char* name;
        bool autoInsDel;
        bool readOnly;
        int deleteEvents, deletedEvents, itemsLeft;
    };
    const Case cases[] = {
        {"asks the application", false, false, 1, 0, 2},
        {"read-only still asks", false, true, 1, 0, 2},
        {"deletes it", true, false, 0, 1, 1},
        {"deletes a read-only item too", true, true, 0, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(false);
        planner->SetAutoInsDel(c.autoInsDel);
        // A second item on position 0 shows that only the selected item is removed, taking the
        // count from 2 to 1.
        add(10, 12, 0);
        TPlannerItem& item = selected(4, 6, 1);
        item.SetReadOnly(c.readOnly);
        int deletes = 0;
        int deleted = 0;
        planner->OnItemDelete = [&](TCustomPlanner&, TPlannerItem& it) {
            EXPECT_EQ(&it, &item);
            ++deletes;
        };
        planner->OnItemDeleted = [&](TCustomPlanner&, TPlannerItem& it) {
            EXPECT_EQ(&it, &item);
            EXPECT_EQ(items().Count(), 2); // still there when the event comes
            ++deleted;
        };
        press(Qt::Key_Delete);
        EXPECT_EQ(deletes, c.deleteEvents);
        EXPECT_EQ(deleted, c.deletedEvents);
        EXPECT_EQ(items().Count(), c.itemsLeft);
        EXPECT_TRUE(keyDowns.empty());
    }
}

TEST_F(GridKeysTest, AFailingDeleteHandlerKeepsTheItemAndShowsTheError)
{
    planner->SetAutoInsDel(true);
    selected(4, 6, 1);
    planner->OnItemDeleted = [](TCustomPlanner&, TPlannerItem&) {
        // The thrown Exception is the platform's own type, not std::exception, and its message is
        // shown the same way.
        throw Exception(QStringLiteral("not now"));
    };
    press(Qt::Key_Delete);
    EXPECT_EQ(items().Count(), 1);
    EXPECT_EQ(shownError(), QStringLiteral("not now"));
}

TEST_F(GridKeysTest, DeleteWithoutASelectedItemDoesNothing)
{
    planner->SetAutoInsDel(true);
    // The item is added but not selected, so Delete finds nothing to act on even with AutoInsDel.
    add(4, 6, 1);
    int deleted = 0;
    planner->OnItemDeleted = [&](TCustomPlanner&, TPlannerItem&) { ++deleted; };
    press(Qt::Key_Delete);
    EXPECT_EQ(items().Count(), 1);
    EXPECT_EQ(deleted, 0);
}

// --- Editing, Tab, editors ------------------------------------------------------------------

TEST_F(GridKeysTest, EnterSpaceAndF2OpenOnlyAnItemThatMayBeEdited)
{
    // Enter, Space and F2 each count one request, so 3 means all three keys reached the item.
    struct Case
    {
        const char* name;
        bool readOnly;
        TPlannerItemEdit edit;
        int requests; // of the three keys
    };
    const Case cases[] = {
        {"memo item", false, TPlannerItemEdit::peMemo, 3},
        {"read-only item", true, TPlannerItemEdit::peMemo, 0},
        {"form item", false, TPlannerItemEdit::peForm, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        build(false);
        TPlannerItem& item = selected(4, 6, 1);
        item.SetReadOnly(c.readOnly);
        item.SetInplaceEdit(c.edit);
        int started = 0;
        planner->OnItemStartEdit = [&](TCustomPlanner&, TPlannerItem&) { ++started; };
        press(Qt::Key_Return);
        press(Qt::Key_Space);
        press(Qt::Key_F2);
        EXPECT_EQ(grid().KeyEditRequests(), c.requests);
        // Events are checked only where there were no requests; the memo case leaves
        // OnItemStartEdit unchecked.
        if (c.requests == 0) {
            EXPECT_EQ(started, 0);
        }
    }
    // Without a selected item the keys are the grid's.
    build(false);
    // Added but not selected, so Return is left to the grid and makes no edit request.
    add(4, 6, 1);
    press(Qt::Key_Return);
    EXPECT_EQ(grid().KeyEditRequests(), 0);
}

TEST_F(GridKeysTest, TabWalksTheItemsPastTheBackgroundOnes)
{
    // Items a and the background one are on position 0, c on position 1; Tab must step over the
    // background item.
    TPlannerItem& a = add(1, 2, 0);
    TPlannerItem& background = add(3, 4, 0);
    background.SetBackground(true);
    TPlannerItem& c = add(5, 6, 1);
    std::vector<TPlannerItem*> selects;
    planner->OnItemSelect = [&](TCustomPlanner&, TPlannerItem& item) { selects.push_back(&item); };
    press(Qt::Key_Tab);
    EXPECT_EQ(items().Selected(), &a);
    press(Qt::Key_Tab);
    EXPECT_EQ(items().Selected(), &c);
    EXPECT_FALSE(a.Selected());
    EXPECT_FALSE(a.Focused());
    EXPECT_TRUE(c.Selected());
    EXPECT_TRUE(c.Focused());
    press(Qt::Key_Tab); // past the last: none
    EXPECT_EQ(items().Selected(), nullptr);
    press(Qt::Key_Tab, Qt::ShiftModifier); // from none backwards: the last
    EXPECT_EQ(items().Selected(), &c);
    press(Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(items().Selected(), &a);
    // OnItemSelect fires for each item Tab selects and not for the step to no selection, so four
    // presses of five give four entries.
    EXPECT_EQ(selects, (std::vector<TPlannerItem*>{&a, &c, &c, &a}));
}

TEST_F(GridKeysTest, KeysThatComeUpFromAnEditorAreLeftToIt)
{
    TPlannerItem& item = selected(4, 6, 1);
    // A child of the grid, so keys the editor ignores propagate up to the grid.
    auto* editor = new QLineEdit(&grid()); // owned by the grid, as its editors are
    editor->setGeometry(10, 10, 80, 20);
    editor->show();
    // Activation is needed so setFocus really gives the editor the focus checked below.
    QApplication::setActiveWindow(planner.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(planner.get()));
    editor->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), editor);

    // A single-line edit passes Return and Up/Down on to its parent.
    QTest::keyClick(editor, Qt::Key_Return);
    QTest::keyClick(editor, Qt::Key_Down);
    QTest::keyClick(editor, Qt::Key_Delete);
    // Return and Down came up from the editor and Delete stayed in it, and the grid acted on none
    // of them: no edit request, no move, no delete and no reported key.
    EXPECT_EQ(grid().KeyEditRequests(), 0);
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_EQ(items().Count(), 1);
    EXPECT_TRUE(keyDowns.empty());
}

// --- Focus --------------------------------------------------------------------------------

TEST_F(GridKeysTest, GainingTheFocusOffThePositionsSelectsTheFirstCell)
{
    // With the side bar on the right, the side bar is the grid's last column.
    build(false, TSideBarPosition::spRight);
    std::vector<Inserted> changes;
    int enters = 0;
    int exits = 0;
    planner->OnPlannerSelChange = [&](TCustomPlanner&, int position, int fromSel, int fromPrecise,
                                      int toSel, int toPrecise) {
        changes.push_back({position, fromSel, fromPrecise, toSel, toPrecise});
    };
    planner->OnEnter = [&](TCustomPlanner&) {
        EXPECT_EQ(changes.size(), 1u); // the selection is reported first
        ++enters;
    };
    planner->OnExit = [&](TCustomPlanner&) { ++exits; };
    grid().SetSelection({3, 4, 3, 6}); // the side bar's column
    // Sent straight to the grid, so no real window focus is needed; the same event is sent again
    // later.
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QApplication::sendEvent(&grid(), &in);
    EXPECT_EQ(planner->SelPosition(), 0);
    EXPECT_EQ(planner->SelItemBegin(), 0);
    EXPECT_EQ(planner->SelItemEnd(), 1);
    // Cell 0 on position 0 is reported as 0 at 0 minutes up to 1 at 30.
    EXPECT_EQ(changes, (std::vector<Inserted>{{0, 0, 0, 1, 30}}));
    EXPECT_EQ(enters, 1);

    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    QApplication::sendEvent(&grid(), &out);
    EXPECT_EQ(exits, 1);

    // A selection on the positions stays as it is.
    planner->SelectCells(5, 7, 2);
    QApplication::sendEvent(&grid(), &in);
    // Entering again keeps a selection already on the positions, yet OnEnter still fires.
    EXPECT_EQ(planner->SelPosition(), 2);
    EXPECT_EQ(planner->SelItemBegin(), 5);
    EXPECT_EQ(enters, 2);
}

TEST_F(GridKeysTest, AFailingEnterHandlerIsShownOnce)
{
    int enters = 0;
    planner->OnEnter = [&](TCustomPlanner&) {
        ++enters;
        throw std::runtime_error("enter failed");
    };
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QFocusEvent out(QEvent::FocusOut, Qt::OtherFocusReason);
    // The handler throws on the first entry and the error becomes a box.
    QApplication::sendEvent(&grid(), &in);
    EXPECT_EQ(shownError(), QStringLiteral("enter failed"));
    // The box takes the focus and gives it back: neither move raises the handler again.
    QApplication::sendEvent(&grid(), &out);
    QApplication::sendEvent(&grid(), &in);
    EXPECT_EQ(enters, 1);
    QApplication::sendEvent(&grid(), &out);
    QApplication::sendEvent(&grid(), &in);
    // The second out-and-in pair, after the box's own pair, raises the handler again.
    EXPECT_EQ(enters, 2);
}

} // namespace
