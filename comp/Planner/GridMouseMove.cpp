// The planner grid's mouse moves (see GridMouse.h): moving and sizing the selected item in
// whole cells, scrolling along while it nears an edge, the change hint, dragging an item out
// of the planner, extending a cell selection, and the hover's cursors and anchors.
#include "comp/Planner/GridMouse.h"
#include "comp/Planner/ItemPainting.h"
#include "comp/Planner/Planner.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/HintWindow.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

#include <QCursor>
#include <algorithm>
#include <exception>
#include <utility>

namespace {

// Moves closer together than this after a scroll of a ScrollSmooth drag only select cells,
// so that the view does not race away under a held pointer.
constexpr qint64 ScrollThrottleMs = 50;
// The change hint wraps at this width.
constexpr int ChangeHintWidth = 100;

// True in the three modes where the selected item follows the pointer, and false for gmNone and
// gmSelecting. Move uses it to choose between a hover and a move or size step.
bool changing(TGridMouseMode mode)
{
    return mode == TGridMouseMode::gmMoving || mode == TGridMouseMode::gmSizingBegin ||
           mode == TGridMouseMode::gmSizingEnd;
}

// Half-open test: Left and Top are inside, Right and Bottom are not. So a rect with Left 10 and
// Right 20 takes x 10 to 19, and an empty glyph rect never matches.
bool inside(const TRect& r, int x, int y)
{
    return x >= r.Left && x < r.Right && y >= r.Top && y < r.Bottom;
}

} // namespace

void TGridMouse::Move(TShiftState shift, int x, int y)
{
    // Kept because a step can reset m_mode to gmNone (through finishChange, abandon or
    // startDragOut) before it throws, and the catch must still put back an item whose change had
    // begun.
    const TGridMouseMode before = m_mode;
    try {
        TCustomPlanner& planner = m_grid.Planner();
        if (!changing(m_mode)) {
            hover(shift, x, y);
        } else {
            Raise(planner.OnPlannerMouseMove, planner, shift, x, y);
            m_grid.HintMouseMoved(x, y);
            // The throttle only lives on while the last scroll is under 50 ms old, and once it
            // lapses it stays off until autoScroll sets it again. With a scroll at 0 ms, a move at
            // 30 ms skips its step and a move at 60 ms steps.
            m_scrollThrottle = m_scrollThrottle && m_lastScroll.isValid() &&
                               m_lastScroll.elapsed() < ScrollThrottleMs;
            if (!m_scrollThrottle) {
                if (m_mode == TGridMouseMode::gmMoving)
                    moveStep(shift, x, y);
                else
                    sizeStep(x, y);
            }
        }
        // The base control sees every move after the mouse's own handling, unless that handling
        // threw.
        m_grid.TCustomControl::MouseMove(shift, x, y);
    } catch (...) {
        // A failure while only hovering leaves items alone; only a change under way at entry goes
        // back to the press place.
        if (changing(before))
            restorePressPlace();
        fail(std::current_exception(), QStringLiteral("The item could not be moved."));
    }
}

// Acts on the item selected now, so the m_press* values from startChange must belong to that same
// item.
void TGridMouse::restorePressPlace()
{
    // Nothing of this move was reported yet: whoever keeps the item still has it at the
    // place of the press, so that is where it goes back to.
    TPlannerItem* item = m_grid.Planner().Items().Selected();
    if (!item)
        return;
    try {
        // The three setters run in one update scope of the items. If one throws, the rest are
        // skipped and the catch keeps the partial place.
        TUpdateScope batch(m_grid.Planner().Items());
        item->SetItemPos(m_pressPos);
        item->SetItemBegin(m_pressBegin);
        item->SetItemEnd(m_pressEnd);
    } catch (...) {
        // The item stays where the failure left it; the message says the move failed.
    }
    // The whole grid repaints whether or not the restore succeeded, because the cells the item
    // passed through are not tracked.
    m_grid.InvalidateGrid();
}

void TGridMouse::startChange(TGridMouseMode mode, TPlannerItem& item, int x, int y)
{
    m_mode = mode;
    m_down = true;
    m_downAlong = along(x, y);
    m_pressBegin = item.ItemBegin();
    m_pressEnd = item.ItemEnd();
    m_pressPos = item.ItemPos();
    m_startPos = item.ItemPos();
    // Steps add a whole-cell delta to this cell. For an item 4 to 7, sizing the end starts from 7,
    // so a pointer two cells further gives a new end of 9. Moving and sizing the begin start from
    // 4.
    m_startCell = mode == TGridMouseMode::gmSizingEnd ? item.ItemEnd() : item.ItemBegin();
    // Clears a throttle left over from an earlier drag so the first step of this one is not
    // skipped.
    m_scrollThrottle = false;
    // The change hint takes the item hint's place.
    m_grid.hideHints();
    if (mode == TGridMouseMode::gmMoving)
        showChangeHint(item.CaptionTimeText(), x, y);
    else if (mode == TGridMouseMode::gmSizingBegin)
        showChangeHint(item.StartText(), x, y);
    else
        showChangeHint(item.EndText(), x, y);
}

// Needs Ctrl or Alt, DragItem on, no drag already running, and OnItemDrag allowing it. Returning
// true tells moveStep that the move is over.
bool TGridMouse::startDragOut(TShiftState shift, TPlannerItem& item)
{
    TCustomPlanner& planner = m_grid.Planner();
    if (!shift.Contains(TShiftStateItem::ssCtrl) && !shift.Contains(TShiftStateItem::ssAlt))
        return false;
    if (!planner.DragItem() || planner.Dragging())
        return false;
    bool allow = true;
    Raise(planner.OnItemDrag, planner, item, allow);
    if (!allow)
        return false;
    hideChangeHint();
    // The drag manager has the mouse from here and the move ends unreported. Steps already
    // taken go back first: the item leaves by the drop, not by a place nobody was told of.
    if (item.ItemBegin() != m_pressBegin || item.ItemEnd() != m_pressEnd ||
        item.ItemPos() != m_pressPos)
        restorePressPlace();
    // Mode and button state are cleared before BeginDrag, so later Move and Up calls neither step
    // nor report a change.
    m_mode = TGridMouseMode::gmNone;
    m_down = false;
    planner.BeginDrag(true);
    return true;
}

void TGridMouse::moveStep(TShiftState shift, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    TPlannerItem* selected = planner.Items().Selected();
    if (!selected) {
        abandon();
        return;
    }
    TPlannerItem& item = *selected;
    if (startDragOut(shift, item))
        return;

    const bool t = turned();
    // Integer division truncates toward zero, so the pointer must cross a full cell. With
    // cellScale 20, 45 px gives 2 cells and -19 px gives 0. A FixedTime item never changes its
    // begin.
    const int delta = item.FixedTime() ? 0 : (along(x, y) - m_downAlong) / cellScale();
    int targetPos = item.ItemPos();
    if (!item.FixedPosition()) {
        // The position comes from the grid line under the pointer; a negative line, off the grid,
        // keeps the current position.
        const TGridCoord g = m_grid.MouseCoord(x, y);
        const int line = t ? g.Y : g.X;
        if (line >= 0)
            targetPos = m_grid.LineToPosition(line);
    }
    // The offsets count into the length. For an item 4 to 7 with no offsets, length is 3, and
    // start 4 with delta 2 gives 6 to 9.
    const int length = item.ItemEnd() - item.ItemBegin() + item.BeginOffset() + item.EndOffset();
    const int begin = m_startCell + delta;
    const int end = begin + length;

    // The checks go in order: unchanged place, position out of range, overlap with another item,
    // then leaving the cell range. Each ends the step silently with the move still on.
    if (begin == item.ItemBegin() && targetPos == item.ItemPos())
        return;
    if (targetPos < 0 || targetPos >= planner.Positions())
        return;
    if (planner.Items().HasOverlap(begin, end, targetPos))
        return;
    const TPlannerType type = planner.Mode().PlannerType();
    // Only planner types up to plHalfDayPeriod, and the timeline, may put begin below 0 or end
    // past CellCount, and only with Clip off.
    const bool mayLeave =
        (type <= TPlannerType::plHalfDayPeriod || type == TPlannerType::plTimeLine) &&
        !planner.Mode().Clip();
    if ((begin < 0 || end > m_grid.CellCount()) && !mayLeave)
        return;

    bool allow = true;
    // The deltas are taken from the current place, not the press place, so each event reports one
    // step.
    Raise(planner.OnItemMoving, planner, item, begin - item.ItemBegin(), targetPos - item.ItemPos(),
          allow);
    if (!allow) {
        // A refused step ends the move where the last allowed one left it.
        finishChange();
        return;
    }
    // The handler may have changed the selection; the item is then no longer the one being moved.
    if (planner.Items().Selected() != &item) {
        abandon();
        return;
    }
    // No batch around the new place: each setter lays out only the positions it touched,
    // where the end of a batch would lay out and repaint every item of the planner.
    m_grid.InvalidateCells(item.ItemPos(), item.ItemBegin(), item.ItemEnd());
    item.PlaceUpdateClipped(begin, end, targetPos, m_startCell);
    m_grid.InvalidateCells(item.ItemPos(), item.ItemBegin(), item.ItemEnd());
    autoScroll(item, along(x, y), false, false);
    showChangeHint(item.CaptionTimeText(), x, y);
}

void TGridMouse::sizeStep(int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    TPlannerItem* selected = planner.Items().Selected();
    if (!selected) {
        abandon();
        return;
    }
    TPlannerItem& item = *selected;
    // Unlike moveStep, there is no FixedTime check here.
    const int delta = (along(x, y) - m_downAlong) / cellScale();
    const bool sizingBegin = m_mode == TGridMouseMode::gmSizingBegin;
    int newBegin = item.ItemBegin();
    int newEnd = item.ItemEnd();
    if (sizingBegin) {
        newBegin = m_startCell + delta;
        // The begin stays within 0 and end - 1 and the end within begin + 1 and CellCount, so the
        // item keeps at least one cell. For 4 to 7 while sizing the begin, 7 is refused and 6 is
        // taken.
        if (newBegin == item.ItemBegin() || newBegin < 0 || newBegin >= item.ItemEnd())
            return;
    } else {
        newEnd = m_startCell + delta;
        if (newEnd == item.ItemEnd() || newEnd < 0 || newEnd > m_grid.CellCount() ||
            newEnd <= item.ItemBegin())
            return;
    }
    if (planner.Items().HasOverlap(newBegin, newEnd, item.ItemPos()))
        return;
    bool allow = true;
    Raise(planner.OnItemSizing, planner, item, newBegin - item.ItemBegin(), newEnd - item.ItemEnd(),
          allow);
    // A refused step is skipped; the sizing goes on.
    if (!allow)
        return;
    if (planner.Items().Selected() != &item) {
        abandon();
        return;
    }
    const int oldBegin = item.ItemBegin();
    const int oldEnd = item.ItemEnd();
    item.PlaceUpdate(newBegin, newEnd);
    // The union of the old and new spans is invalidated, so cells freed by shrinking repaint too.
    m_grid.InvalidateCells(item.ItemPos(), std::min(oldBegin, item.ItemBegin()),
                           std::max(oldEnd, item.ItemEnd()));
    autoScroll(item, along(x, y), sizingBegin, !sizingBegin);
    showChangeHint(sizingBegin ? item.StartText() : item.EndText(), x, y);
}

void TGridMouse::autoScroll(TPlannerItem& item, int pointerAlong, bool sizingBegin, bool sizingEnd)
{
    TCustomPlanner& planner = m_grid.Planner();
    const bool t = turned();
    const int first = m_grid.FirstVisibleCell();
    const int visible = t ? m_grid.VisibleColCount() : m_grid.VisibleRowCount();
    const int fixed = t ? m_grid.FixedCols() : m_grid.FixedRows();
    bool scrolled = false;
    // Scrolls forward when the item's end reaches past the last visible cell and more cells exist.
    // A move also needs the pointer past the press pixel; sizing the begin never scrolls forward.
    const bool down = !sizingBegin && item.ItemEnd() >= first + visible &&
                      first + visible < m_grid.CellCount() &&
                      (sizingEnd || pointerAlong > m_downAlong);
    if (down) {
        m_grid.SetFirstVisibleCell(first + 1);
        // SetFirstVisibleCell may clamp. Only a real shift moves m_downAlong by a cell, keeping
        // delta tied to the cell under the pointer. With cellScale 20, m_downAlong goes from 100
        // to 80, and a pointer at 140 then gives 3 cells instead of 2.
        if (m_grid.FirstVisibleCell() != first) {
            m_downAlong -= cellScale();
            scrolled = true;
        }
    } else if (!sizingEnd && first >= item.ItemBegin() && first != fixed) {
        m_grid.SetFirstVisibleCell(first - 1);
        if (m_grid.FirstVisibleCell() != first) {
            m_downAlong += cellScale();
            scrolled = true;
        }
    }
    // Positions scroll only for a move with ScrollSmooth on.
    if (planner.ScrollSmooth() && !sizingBegin && !sizingEnd) {
        // Positions scroll too, one at a time, when the item reaches the edge of the view.
        const int line = m_grid.PositionToLine(item.ItemPos());
        const int firstLine = t ? m_grid.TopRow() : m_grid.LeftCol();
        const int lines = t ? m_grid.VisibleRowCount() : m_grid.VisibleColCount();
        const int lineCount = t ? m_grid.RowCount() : m_grid.ColCount();
        int to = firstLine;
        // At or before the first visible line the view steps back one, unless that line is already
        // at the fixed lines. At or past the last visible line it steps on one, if more lines
        // follow.
        if (line <= firstLine && firstLine > (t ? m_grid.FixedRows() : m_grid.FixedCols()))
            to = firstLine - 1;
        else if (line >= firstLine + lines - 1 && firstLine + lines < lineCount)
            to = firstLine + 1;
        if (to != firstLine) {
            if (t)
                m_grid.SetTopRow(to);
            else
                m_grid.SetLeftCol(to);
            scrolled = scrolled || (t ? m_grid.TopRow() : m_grid.LeftCol()) != firstLine;
        }
    }
    // Only a real scroll under ScrollSmooth starts the throttle that Move checks.
    if (scrolled && planner.ScrollSmooth()) {
        m_scrollThrottle = true;
        m_lastScroll.start();
    }
}

void TGridMouse::showChangeHint(const QString& text, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    if (!planner.HintOnItemChange())
        return;
    // Created on first use as a child of the grid, and reused afterwards.
    if (!m_changeHint)
        m_changeHint = std::make_unique<THintWindow>(&m_grid);
    m_changeHint->SetColor(planner.HintColor());
    TRect r = m_changeHint->CalcHintRect(ChangeHintWidth, text);
    // The hint sits 10 px right of and below the pointer, in screen coordinates.
    const QPoint at = m_grid.mapToGlobal(QPoint(x + 10, y + 10));
    OffsetRect(r, at.x(), at.y());
    m_changeHint->ActivateHint(r, text);
}

void TGridMouse::hideChangeHint()
{
    if (m_changeHint)
        m_changeHint->CancelHint();
}

// --- Hover ------------------------------------------------------------------------------

void TGridMouse::extendSelection(int x, int y)
{
    const TGridCoord g = m_grid.MouseCoord(x, y);
    // Fixed header cells never extend the selection.
    if (g.X < m_grid.FixedCols() || g.Y < m_grid.FixedRows())
        return;
    const TGridCoord current{m_grid.Col(), m_grid.Row()};
    // Nothing happens while the pointer stays on the current cell, or when SelectCell refuses the
    // cell. Otherwise the range runs from the anchor to the pointer's cell.
    if (g == current || !m_grid.SelectCell(g.X, g.Y))
        return;
    m_grid.SetRange(m_grid.Anchor(), g);
    m_grid.MakeVisible(g.X, g.Y);
}

void TGridMouse::hover(TShiftState shift, int x, int y)
{
    TCustomPlanner& planner = m_grid.Planner();
    // Extends only between a press and its release, and only while the shift state still shows the
    // left or right button held.
    const bool held = m_down && (shift.Contains(TShiftStateItem::ssLeft) ||
                                 shift.Contains(TShiftStateItem::ssRight));
    if (m_mode == TGridMouseMode::gmSelecting && held) {
        extendSelection(x, y);
        m_grid.ConstrainSelection();
        m_grid.ReportSelectionChange();
    }
    Raise(planner.OnPlannerMouseMove, planner, shift, x, y);

    TCursor cursor = crDefault;
    const ItemAt at = itemAt(x, y);
    TPlannerItem* selected = planner.Items().Selected();
    QString anchor;
    TRect anchorRect;
    const bool t = turned();
    // Only the selected item gets cursors for links, sizing and moving. Another item only shows
    // its own cursor, and only with DirectMove.
    if (at.item && at.item == selected) {
        TPlannerItem& item = *at.item;
        const TItemHitTest hit = layOut(at, x, y);
        const TRect& r = hit.Item;
        bool onLink = false;
        // Glyphs and anchors count only on a focused item. A caption anchor wins over a text
        // anchor, and a text anchor on a form control is ignored.
        if (item.Focused()) {
            onLink = inside(hit.DeleteGlyph, x, y) || inside(hit.AttachementGlyph, x, y) ||
                     inside(hit.URLGlyph, x, y);
            if (!hit.CaptionAnchor.isEmpty()) {
                anchor = hit.CaptionAnchor;
                anchorRect = hit.CaptionAnchorRect;
            } else if (hit.TextHitFound && !hit.TextHit.HitAnchor.isEmpty() &&
                       hit.TextHit.HitControlType.isEmpty()) {
                anchor = hit.TextHit.HitAnchor;
                anchorRect = hit.TextHit.HitAnchorRect;
            }
        }
        // u runs along the time axis and v across it, whichever way the grid is turned.
        const int u = t ? x : y;
        const int v = t ? y : x;
        const int itemFirst = t ? r.Left : r.Top;
        const int itemLast = t ? r.Right : r.Bottom;
        const int itemSide = t ? r.Top : r.Left;
        const bool movable = !item.Background() && !item.FixedPos();
        const bool sizable = !item.Background() && !item.FixedSize();
        const bool mayEdit = !item.ReadOnly() && item.InplaceEdit() != TPlannerItemEdit::peForm;
        // The first match wins: link or anchor, then a size edge, then the move band, then
        // DirectMove on a focused item that cannot be edited in place.
        if (onLink || !anchor.isEmpty()) {
            cursor = crHandPoint;
        } else if (sizable && m_grid.hasFocus() &&
                   ((at.cell == item.ItemBegin() && u < itemFirst + 3) ||
                    (at.cell == item.ItemEnd() - 1 && u > itemLast - 5))) {
            cursor = t ? crSizeWE : crSizeNS;
        } else if (movable &&
                   (v < itemSide + planner.TrackWidth() + 2 || inside(hit.CaptionBar, x, y))) {
            cursor = crSizeAll;
        } else if (item.Focused() && !mayEdit && planner.DirectMove() && movable) {
            cursor = crSizeAll;
        }
        // An item's own cursor stands in for the move and sizing cursors.
        if (item.Cursor() != -1 && cursor != crDefault && cursor != crHandPoint)
            cursor = item.Cursor();
    } else if (at.item && at.item->Cursor() != -1 && planner.DirectMove()) {
        cursor = at.item->Cursor();
    }
    // Passing null clears the hover whenever no anchor is under the pointer.
    setAnchorHover(anchor.isEmpty() ? nullptr : at.item, anchor, anchorRect);
    m_grid.SetCursor(cursor);
}

void TGridMouse::setAnchorHover(TPlannerItem* item, const QString& anchor, const TRect& rect)
{
    // Nothing happens while the same item and anchor stay under the pointer.
    if (item == m_hoverItem && anchor == m_hoverAnchor)
        return;
    TCustomPlanner& planner = m_grid.Planner();
    TPlannerItem* left = m_hoverItem;
    // The new state is stored before either event is raised. The old and new anchor rects repaint,
    // so a highlight moves from one to the other.
    const QString leftAnchor = std::exchange(m_hoverAnchor, anchor);
    const TRect leftRect = std::exchange(m_hoverAnchorRect, rect);
    m_hoverItem = item;
    if (!leftRect.IsEmpty())
        m_grid.update(ToQRect(leftRect));
    if (!rect.IsEmpty())
        m_grid.update(ToQRect(rect));
    // The item that showed the anchor may be gone; only the selected one hovers anchors.
    if (left && !leftAnchor.isEmpty() && left == planner.Items().Selected())
        Raise(planner.OnItemAnchorExit, planner, *left, leftAnchor);
    if (item && !anchor.isEmpty())
        Raise(planner.OnItemAnchorEnter, planner, *item, anchor);
}
