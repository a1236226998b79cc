// Drops onto the planner grid. The grid takes part in the program's drags through its own
// drag support: over the grid the planner's OnDragOver, OnDragOverCell and OnDragOverItem
// decide whether a drop is taken; a drop raises OnDragDrop, OnDragDropCell and
// OnDragDropItem, and an item dragged out of the header is placed at the drop cell.
//
// Nothing takes a drop unless asked to: Accept starts false, only the planner's own header
// is welcome without a handler. The sender of every event is the planner, the source the
// control the drag started from (the planner itself when it drags one of its items).
#include "comp/Planner/GridGuard.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

void TPlannerGrid::hookDropTarget()
{
    // Both callbacks come from the drag manager, inside the event loop.
    DragSupport().OnDragOver = [this](QWidget&, QWidget* source, int x, int y, TDragState state,
                                      bool& accept) {
        if (state == TDragState::dsDragEnter)
            m_dragOverFailed = false;
        accept = false;
        if (m_dragOverFailed)
            return;
        const bool ran =
            GuardGridEntry(&m_planner, [&] { accept = dragOver(source, x, y, state); });
        if (!ran) {
            // Asked again with every move: one error box for the visit is enough.
            m_dragOverFailed = true;
            accept = false;
        }
    };
    DragSupport().OnDragDrop = [this](QWidget&, QWidget* source, int x, int y) {
        GuardGridEntry(&m_planner, [&] { dropAt(source, x, y); });
    };
}

std::optional<TGridCoord> TPlannerGrid::dropCell(int x, int y) const
{
    const TGridCoord c = m_planner.CellAtPixel(x, y);
    const int pos = horizontal() ? c.Y : c.X;
    const int cell = horizontal() ? c.X : c.Y;
    if (pos < 0 || pos >= m_planner.Positions() || cell < 0 || cell >= CellCount())
        return std::nullopt;
    return c;
}

bool TPlannerGrid::dragOver(QWidget* source, int x, int y, TDragState state)
{
    TCustomPlanner& p = m_planner;
    bool accept = source == &p.HeaderControl();
    if (p.OnDragOver) {
        accept = true;
        p.OnDragOver(p, source, x, y, state, accept);
    }
    if (p.OnDragOverCell) {
        if (const std::optional<TGridCoord> c = dropCell(x, y)) {
            accept = true;
            p.OnDragOverCell(p, source, c->X, c->Y, state, accept);
        }
    }
    // Looked up after the handlers above, which may have changed the items.
    if (TPlannerItem* item = p.ItemAtPixel(x, y))
        Raise(p.OnDragOverItem, p, source, x, y, *item, state, accept);
    return accept;
}

void TPlannerGrid::dropAt(QWidget* source, int x, int y)
{
    TCustomPlanner& p = m_planner;
    Raise(p.OnDragDrop, p, source, x, y);
    const std::optional<TGridCoord> c = dropCell(x, y);
    if (!c)
        return;
    Raise(p.OnDragDropCell, p, source, c->X, c->Y);
    // A drop handler may well create or free items: the item is found afresh.
    if (TPlannerItem* item = p.ItemAtPixel(x, y)) {
        const TGridCoord g = MouseCoord(x, y);
        Raise(p.OnDragDropItem, p, source, g.X, g.Y, *item);
    }
    if (source == &p.HeaderControl())
        placeHeaderItem(*c);
}

void TPlannerGrid::placeHeaderItem(const TGridCoord& cell)
{
    // The header drags the item it selected on the press.
    TPlannerItem* item = m_planner.Items().Selected();
    if (!item || !item->InHeader())
        return;
    const int pos = horizontal() ? cell.Y : cell.X;
    const int begin = horizontal() ? cell.X : cell.Y;
    TUpdateScope batch(m_planner.Items());
    item->SetInHeader(false);
    item->SetItemPos(pos);
    item->SetItemBegin(begin);
    item->SetItemEnd(begin + 1);
}
