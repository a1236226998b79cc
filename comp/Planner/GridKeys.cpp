// The planner grid's keyboard and focus: the selected item moved a position sideways or a
// cell along time with the arrows (sized at its end with Shift, or when it may not move in
// time), created with Insert, deleted with Delete, opened for editing with Enter, Space or
// F2; Tab walks the items; every other key moves the cells as the grid does and reaches the
// application through the planner's key events with the selection.
//
// With the side bar on top, time runs across: the arrows are turned for the item's actions
// so that Up and Down always mean earlier and later, Left and Right the previous and next
// position. The cells themselves move the way the arrow points on the screen.
//
// Every handler here is reached from the event loop. A failing application handler ends the
// key where it failed: an item it was moving or sizing goes back to where it stood (its
// source has not been told), and the user reads the error in one message box.
#include "comp/Planner/GridGuard.h"
#include "comp/Planner/Planner.h"
#include "platform/core/Exceptions.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

#include <QApplication>
#include <algorithm>
#include <utility>

namespace {

// The key as the item's actions read it, with the side bar on top.
int turned(int key)
{
    switch (key) {
    case VK_LEFT:
        return VK_UP;
    case VK_UP:
        return VK_LEFT;
    case VK_RIGHT:
        return VK_DOWN;
    case VK_DOWN:
        return VK_RIGHT;
    default:
        return key;
    }
}

bool movesSelection(int key)
{
    switch (key) {
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN:
        return true;
    default:
        return false;
    }
}

// Where an item stands, to tell the hooks where it came from and to put it back when a
// handler fails half-way.
struct TPlace
{
    int begin;
    int end;
    int pos;
    int beginOffset;
    int endOffset;
    bool exactTimes;

    explicit TPlace(const TPlannerItem& item)
        : begin(item.ItemBegin()), end(item.ItemEnd()), pos(item.ItemPos()),
          beginOffset(item.BeginOffset()), endOffset(item.EndOffset()),
          exactTimes(item.HasExactTimes())
    {}
};

} // namespace

// One key's work on the grid, its planner and the items.
class TPlannerGrid::TKeyActions
{
public:
    explicit TKeyActions(TPlannerGrid& grid)
        : m_grid(grid), m_planner(grid.m_planner), m_items(grid.m_planner.Items())
    {}

    void keyDown(int& key, TShiftState shift);
    // Position, first cell, its minutes, end cell and its minutes of the selection, as the
    // planner's key and insert events pass them.
    struct TSelectionArgs
    {
        int position;
        int fromSel;
        int fromSelPrecise;
        int toSel;
        int toSelPrecise;
    };
    TSelectionArgs selectionArgs() const;

private:
    bool horizontal() const { return m_grid.horizontal(); }
    bool alive(const TPlannerItem* item) const;
    bool stillSelected(const TPlannerItem* item) const
    {
        return m_items.Selected() == item && alive(item);
    }

    void editItem(TPlannerItem& item);
    void movePosition(TPlannerItem& item, int delta);
    void upDown(TPlannerItem& item, int delta, TShiftState shift);
    void moveTime(TPlannerItem& item, int delta);
    void sizeEnd(TPlannerItem& item, int delta);
    // Runs a placement and the hook that reports it; when either fails, the item goes back
    // where it stood before the error travels on.
    template <class Step>
    void placeOrRestore(TPlannerItem& item, Step&& step);
    void restore(TPlannerItem& item, const TPlace& place);
    void scrollToPosition(const TPlannerItem& item, int delta);
    void scrollToTime(const TPlannerItem& item, int delta);
    void insert();
    bool occupied(int begin, int end, int pos) const;
    void remove(TPlannerItem& item);
    void tab(bool backward);
    bool leftOnFirstPosition() const;

    TPlannerGrid& m_grid;
    TCustomPlanner& m_planner;
    TPlannerItems& m_items;
};

// --- The keys ---------------------------------------------------------------------------

void TPlannerGrid::TKeyActions::keyDown(int& key, TShiftState shift)
{
    Raise(m_planner.OnPlannerBeforeKeyDown, m_planner, key, shift);
    if (key == 0)
        return;
    const int action = horizontal() ? turned(key) : key;
    TPlannerItem* item = m_items.Selected();
    bool consumed = false;
    switch (action) {
    case VK_RETURN:
    case VK_SPACE:
    case VK_F2:
        if (item)
            editItem(*item);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        if (item) {
            movePosition(*item, action == VK_LEFT ? -1 : 1);
            consumed = true;
        } else if (action == VK_LEFT) {
            consumed = leftOnFirstPosition();
        }
        break;
    case VK_UP:
    case VK_DOWN:
        if (item) {
            upDown(*item, action == VK_UP ? -1 : 1, shift);
            consumed = true;
        }
        break;
    case VK_INSERT:
        insert();
        break;
    case VK_DELETE:
        if (item)
            remove(*item);
        key = 0;
        return;
    case VK_TAB:
        tab(shift.Contains(TShiftStateItem::ssShift));
        break;
    default:
        break;
    }
    // Without SelectionAlways the cells stay hidden under a selected item: keys do not move
    // them.
    if (consumed || (!m_planner.SelectionAlways() && m_items.Selected())) {
        key = 0;
        return;
    }
    const int pressed = key;
    const TGridCoord anchor = m_grid.Anchor();
    m_grid.TCustomGrid::KeyDown(key, shift);
    if (movesSelection(pressed)) {
        // The grid leaves ranges to the planner: Shift keeps the corner the range began at.
        if (shift.Contains(TShiftStateItem::ssShift))
            m_grid.SetRange(anchor, {m_grid.Col(), m_grid.Row()});
        // The selection is put in order before it is reported, so the application hears of
        // the selection that stays.
        m_grid.ConstrainSelection();
        m_grid.ReportSelectionChange();
    }
    if (key == 0)
        return;
    const TSelectionArgs a = selectionArgs();
    Raise(m_planner.OnPlannerKeyDown, m_planner, key, shift, a.position, a.fromSel,
          a.fromSelPrecise, a.toSel, a.toSelPrecise);
}

TPlannerGrid::TKeyActions::TSelectionArgs TPlannerGrid::TKeyActions::selectionArgs() const
{
    const TPlannerDisplay& display = m_planner.Display();
    const int fromSel = m_planner.SelItemBegin();
    const int toSel = m_planner.SelItemEnd();
    const int line = horizontal() ? m_grid.Row() : m_grid.Col();
    return {m_grid.LineToPosition(line), fromSel,
            fromSel * display.DisplayUnit() + display.DisplayOffset(), toSel,
            toSel * display.DisplayUnit() + display.DisplayOffset()};
}

bool TPlannerGrid::TKeyActions::alive(const TPlannerItem* item) const
{
    for (int i = 0; i < m_items.Count(); ++i) {
        if (&m_items.Items(i) == item)
            return true;
    }
    return false;
}

bool TPlannerGrid::TKeyActions::leftOnFirstPosition() const
{
    // Left of the first position lies the side bar, which is no place for the cells.
    const TSideBarPosition side = m_planner.Sidebar().Position();
    return !horizontal() && m_planner.Sidebar().Visible() &&
           (side == TSideBarPosition::spLeft || side == TSideBarPosition::spLeftRight) &&
           m_grid.Col() == m_grid.PositionToLine(0);
}

// --- Editing ----------------------------------------------------------------------------

void TPlannerGrid::TKeyActions::editItem(TPlannerItem& item)
{
    if (item.ReadOnly() || item.InplaceEdit() == TPlannerItemEdit::peForm)
        return;
    const int line = m_grid.PositionToLine(item.ItemPos());
    const int cell = std::clamp(item.ItemBegin(), 0, std::max(0, m_grid.CellCount() - 1));
    const int col = horizontal() ? cell : line;
    const int row = horizontal() ? line : cell;
    // The editor opens where the user sees it: a first cell out of view is scrolled in.
    TRect r = m_grid.CellRect(col, row);
    if (r.Right <= r.Left || r.Bottom <= r.Top) {
        m_grid.MakeVisible(col, row);
        r = m_grid.CellRect(col, row);
    }
    ++m_grid.m_keyEditRequests;
    m_grid.StartInplaceEdit(item, r, std::nullopt);
}

// --- Moving and sizing ------------------------------------------------------------------

template <class Step>
void TPlannerGrid::TKeyActions::placeOrRestore(TPlannerItem& item, Step&& step)
{
    const TPlace before(item);
    try {
        step(before);
    } catch (...) {
        if (alive(&item))
            restore(item, before);
        throw;
    }
}

void TPlannerGrid::TKeyActions::restore(TPlannerItem& item, const TPlace& place)
{
    TUpdateScope batch(m_items);
    item.SetItemPos(place.pos);
    item.SetItemBegin(place.begin);
    item.SetItemEnd(place.end);
    item.SetBeginOffset(place.beginOffset);
    item.SetEndOffset(place.endOffset);
    item.SetHasExactTimes(place.exactTimes);
}

void TPlannerGrid::TKeyActions::movePosition(TPlannerItem& item, int delta)
{
    const int to = item.ItemPos() + delta;
    if (to < 0 || to >= m_planner.Positions() || item.FixedPos() || item.FixedPosition() ||
        m_items.HasOverlap(item.ItemBegin(), item.ItemEnd(), to))
        return;
    bool allow = true;
    Raise(m_planner.OnItemMoving, m_planner, item, 0, delta, allow);
    // The handler may have freed the item or selected another one.
    if (!allow || !stillSelected(&item))
        return;
    placeOrRestore(item, [&](const TPlace& from) {
        {
            TUpdateScope batch(m_items);
            int anchor = 0;
            item.PlaceUpdateClipped(item.ItemBegin(), item.ItemEnd(), to, anchor);
        }
        m_planner.ItemMoved(from.begin, from.end, from.pos, item.ItemBegin(), item.ItemEnd(),
                            item.ItemPos());
    });
    if (stillSelected(&item))
        scrollToPosition(item, delta);
}

void TPlannerGrid::TKeyActions::scrollToPosition(const TPlannerItem& item, int delta)
{
    if (m_planner.PositionWidth() <= 0)
        return;
    const int line = m_grid.PositionToLine(item.ItemPos());
    const int first = horizontal() ? m_grid.TopRow() : m_grid.LeftCol();
    const int shown = horizontal() ? m_grid.VisibleRowCount() : m_grid.VisibleColCount();
    int next = first;
    if (delta < 0 && line < first)
        next = first - 1;
    else if (delta > 0 && line >= first + shown)
        next = first + 1;
    if (next == first)
        return;
    if (horizontal())
        m_grid.SetTopRow(next);
    else
        m_grid.SetLeftCol(next);
}

void TPlannerGrid::TKeyActions::upDown(TPlannerItem& item, int delta, TShiftState shift)
{
    // Items end inside the grid: the last one may end on its last cell.
    if (delta > 0 && item.ItemEnd() >= m_grid.CellCount())
        return;
    if (shift.Contains(TShiftStateItem::ssShift) || item.FixedPos() || item.FixedTime())
        sizeEnd(item, delta);
    else
        moveTime(item, delta);
    if (stillSelected(&item))
        scrollToTime(item, delta);
}

void TPlannerGrid::TKeyActions::moveTime(TPlannerItem& item, int delta)
{
    const int begin = item.ItemBegin() + delta;
    const int end = item.ItemEnd() + delta;
    if (begin < 0 || m_items.HasOverlap(begin, end, item.ItemPos()))
        return;
    bool allow = true;
    Raise(m_planner.OnItemMoving, m_planner, item, delta, 0, allow);
    if (!allow || !stillSelected(&item))
        return;
    placeOrRestore(item, [&](const TPlace& from) {
        {
            TUpdateScope batch(m_items);
            int anchor = 0;
            item.PlaceUpdateClipped(begin, end, from.pos, anchor);
        }
        m_planner.ItemMoved(from.begin, from.end, from.pos, item.ItemBegin(), item.ItemEnd(),
                            item.ItemPos());
    });
}

void TPlannerGrid::TKeyActions::sizeEnd(TPlannerItem& item, int delta)
{
    const int begin = item.ItemBegin();
    const int end = item.ItemEnd() + delta;
    // An item keeps at least one cell.
    if (end <= begin || item.FixedSize() || m_items.HasOverlap(begin, end, item.ItemPos()))
        return;
    bool allow = true;
    Raise(m_planner.OnItemSizing, m_planner, item, 0, delta, allow);
    if (!allow || !stillSelected(&item))
        return;
    placeOrRestore(item, [&](const TPlace& from) {
        {
            TUpdateScope batch(m_items);
            item.PlaceUpdate(begin, end);
        }
        m_planner.ItemSized(from.begin, from.end, item.ItemBegin(), item.ItemEnd());
    });
}

void TPlannerGrid::TKeyActions::scrollToTime(const TPlannerItem& item, int delta)
{
    const int first = m_grid.FirstVisibleCell();
    const int shown = horizontal() ? m_grid.VisibleColCount() : m_grid.VisibleRowCount();
    if (delta < 0 && item.ItemBegin() < first)
        m_grid.SetFirstVisibleCell(first - 1);
    else if (delta > 0 && item.ItemEnd() > first + shown)
        m_grid.SetFirstVisibleCell(first + 1);
}

// --- Insert, Delete, Tab ----------------------------------------------------------------

bool TPlannerGrid::TKeyActions::occupied(int begin, int end, int pos) const
{
    // Unlike a move's collision test, the selected item counts: it is what the user sees on
    // the cells.
    for (int i = 0; i < m_items.Count(); ++i) {
        const TPlannerItem& other = m_items.Items(i);
        if (other.ItemPos() != pos || !m_items.IsVisibleItem(other) ||
            !TPlannerItems::Overlaps(other, begin, end))
            continue;
        if (!(other.AllowOverlap() && m_planner.Overlap()))
            return true;
    }
    return false;
}

void TPlannerGrid::TKeyActions::insert()
{
    // A selection off the positions' cells is no place for an item.
    if (!m_grid.SelectionOnPositions())
        return;
    // Asked before an item of our own lies on the cells.
    const bool taken =
        occupied(m_planner.SelItemBegin(), m_planner.SelItemEnd(), m_planner.SelPosition());
    if (m_planner.AutoInsDel()) {
        if (TPlannerItem* created = m_planner.CreateItemAtSelection())
            Raise(m_planner.OnItemCreated, m_planner, *created);
    }
    if (!m_planner.OnItemInsert || (!m_planner.InsertAlways() && taken))
        return;
    const TSelectionArgs a = selectionArgs();
    Raise(m_planner.OnItemInsert, m_planner, a.position, a.fromSel, a.fromSelPrecise, a.toSel,
          a.toSelPrecise);
}

void TPlannerGrid::TKeyActions::remove(TPlannerItem& item)
{
    if (!m_planner.AutoInsDel()) {
        Raise(m_planner.OnItemDelete, m_planner, item);
        return;
    }
    Raise(m_planner.OnItemDeleted, m_planner, item);
    // Through the hook, so that a bound planner deletes the record as well.
    if (alive(&item))
        m_planner.FreeItem(item);
}

void TPlannerGrid::TKeyActions::tab(bool backward)
{
    if (backward)
        m_items.FocusPrevItem();
    else
        m_items.FocusNextItem();
    m_grid.setFocus(Qt::TabFocusReason);
    if (TPlannerItem* now = m_items.Selected())
        m_planner.ItemSelected(*now);
}

// --- The grid's entry points ------------------------------------------------------------

bool TPlannerGrid::EditorHasFocus() const
{
    const QWidget* focus = QApplication::focusWidget();
    return focus && focus != this && isAncestorOf(focus);
}

bool TPlannerGrid::SelectionOnPositions() const
{
    const TGridRect r = Selection();
    const bool across = horizontal();
    const int positions = m_planner.Positions();
    for (int line : {across ? r.Top : r.Left, across ? r.Bottom : r.Right}) {
        const int pos = LineToPosition(line);
        if (pos < 0 || pos >= positions)
            return false;
    }
    const int first = across ? r.Left : r.Top;
    const int last = across ? r.Right : r.Bottom;
    return first >= 0 && first <= last && last < CellCount();
}

void TPlannerGrid::KeyDown(int& key, TShiftState shift)
{
    if (EditorHasFocus())
        return;
    if (!GuardGridEntry(&m_planner, [&] { TKeyActions(*this).keyDown(key, shift); }))
        key = 0;
}

void TPlannerGrid::KeyPress(QChar& key)
{
    if (EditorHasFocus())
        return;
    GuardGridEntry(&m_planner, [&] {
        TCustomGrid::KeyPress(key);
        if (key.isNull())
            return;
        const auto a = TKeyActions(*this).selectionArgs();
        Raise(m_planner.OnPlannerKeyPress, m_planner, key, a.position, a.fromSel, a.fromSelPrecise,
              a.toSel, a.toSelPrecise);
    });
}

void TPlannerGrid::KeyUp(int& key, TShiftState shift)
{
    if (EditorHasFocus())
        return;
    GuardGridEntry(&m_planner, [&] {
        TCustomGrid::KeyUp(key, shift);
        if (key == 0)
            return;
        const auto a = TKeyActions(*this).selectionArgs();
        Raise(m_planner.OnPlannerKeyUp, m_planner, key, shift, a.position, a.fromSel,
              a.fromSelPrecise, a.toSel, a.toSelPrecise);
    });
}

// A quiet abort from a focus handler shows no box, so it takes no focus away either.
void TPlannerGrid::DoEnter()
{
    if (std::exchange(m_focusQuiet, false))
        return;
    m_focusQuiet = !GuardGridEntry(&m_planner, [&] {
        try {
            if (!SelectionOnPositions()) {
                m_planner.SelectCells(0, 0, 0);
                ReportSelectionChange();
            }
            TCustomGrid::DoEnter();
            Raise(m_planner.OnEnter, m_planner);
        } catch (const EAbort&) {
        }
    });
}

void TPlannerGrid::DoExit()
{
    if (m_focusQuiet)
        return;
    m_focusQuiet = !GuardGridEntry(&m_planner, [&] {
        try {
            TCustomGrid::DoExit();
            Raise(m_planner.OnExit, m_planner);
        } catch (const EAbort&) {
        }
    });
}

bool TPlannerGrid::focusNextPrevChild(bool next)
{
    // Asked for an editor of the grid, the focus chain goes on as usual.
    if (!EditorHasFocus())
        return false;
    return TCustomGrid::focusNextPrevChild(next);
}
