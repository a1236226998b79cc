// Opening the in-place editors of the planner's items.
#include "comp/Planner/Planner.h"

void TPlannerGrid::StartInplaceEdit(TPlannerItem&, const TRect&, std::optional<TPoint>)
{
    // The editors themselves are being built; until they land an item is not edited here.
}

void TPlannerGrid::HandleItemControl(TPlannerItem&, const TMarkupResults&)
{
    // The form-control editors arrive with the in-place editors.
}
