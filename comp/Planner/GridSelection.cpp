// The grid's cell selection as the planner reports and limits it: the planner's select-cell
// question, the selection-change report, and the one-position rule with the position's
// minimum and maximum rows.
#include "comp/Planner/Planner.h"
#include "platform/core/RaiseEvent.h"

#include <algorithm>

bool TPlannerGrid::SelectCell(int col, int row)
{
    bool canSelect = TCustomGrid::SelectCell(col, row);
    const bool turned = horizontal();
    Raise(m_planner.OnPlannerSelectCell, m_planner, turned ? col : row, turned ? row : col,
          canSelect);
    return canSelect;
}

void TPlannerGrid::ReportSelectionChange()
{
    const TGridRect now = Selection();
    if (now == m_reportedSelection)
        return;
    m_reportedSelection = now;
    const TPlannerDisplay& display = m_planner.Display();
    const int fromSel = m_planner.SelItemBegin();
    const int toSel = m_planner.SelItemEnd();
    Raise(m_planner.OnPlannerSelChange, m_planner, m_planner.SelPosition(), fromSel,
          fromSel * display.DisplayUnit() + display.DisplayOffset(), toSel,
          toSel * display.DisplayUnit() + display.DisplayOffset());
}

void TPlannerGrid::ConstrainSelection()
{
    const bool turned = horizontal();
    TGridCoord anchor = Anchor();
    TGridCoord current{Col(), Row()};
    // Position lines run across the columns (rows with the side bar on top).
    auto line = [turned](TGridCoord& c) -> int& { return turned ? c.Y : c.X; };
    auto cell = [turned](TGridCoord& c) -> int& { return turned ? c.X : c.Y; };
    const TGridCoord anchorBefore = anchor;
    const TGridCoord currentBefore = current;
    line(current) = line(anchor);
    if (const TPositionProp* props =
            m_planner.PositionProps().Applies(LineToPosition(line(anchor)))) {
        for (TGridCoord* c : {&anchor, &current}) {
            if (props->MinSelection > 0)
                cell(*c) = std::max(cell(*c), props->MinSelection);
            if (props->MaxSelection > 0)
                cell(*c) = std::min(cell(*c), props->MaxSelection - 1);
        }
    }
    if (anchor == anchorBefore && current == currentBefore)
        return;
    SetRange(anchor, current);
}
