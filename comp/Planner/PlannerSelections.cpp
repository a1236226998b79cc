// The mark arrays and the disjunct selection ranges.
#include "comp/Planner/PlannerSelections.h"

#include "comp/Planner/Planner.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

void TPlannerColorArrayList::SetCount(int count)
{
    count = std::max(count, 0);
    while (Count() > count)
        m_arrays.pop_back();
    while (Count() < count)
        m_arrays.push_back(std::make_unique<TPlannerColorArray>());
}

TPlannerColorArray* TPlannerColorArrayList::Items(int pos) const
{
    if (pos < 0 || pos >= Count())
        return nullptr;
    return m_arrays[std::size_t(pos)].get();
}

TPlannerSelection& TPlannerSelections::Items(int index) const
{
    if (index < 0 || index >= Count())
        throw EListError(QStringLiteral("List index out of bounds (%1)").arg(index));
    return *m_items[std::size_t(index)];
}

TPlannerSelection& TPlannerSelections::Add()
{
    m_items.push_back(std::make_unique<TPlannerSelection>());
    return *m_items.back();
}

void TPlannerSelections::Delete(int index)
{
    const TPlannerSelection range = Items(index);
    m_items.erase(m_items.begin() + index);
    const int from = std::max(std::min(range.SelBegin, range.SelEnd), 0);
    const int to = std::min(std::max(range.SelBegin, range.SelEnd), MarkedCells);
    for (int cell = from; cell < to; ++cell)
        m_planner.SetDisjunctCell(range.SelPos, cell, false);
}

void TPlannerSelections::Clear()
{
    // Each range is taken out before its cells are unmarked, so that a repaint started by
    // the unmarking never meets a half-cleared list.
    while (!m_items.empty()) {
        const TPlannerSelection range = *m_items.back();
        m_items.pop_back();
        // Only the marked cells carry counts; a range reaching past them stops there.
        const int from = std::max(std::min(range.SelBegin, range.SelEnd), 0);
        const int to = std::min(std::max(range.SelBegin, range.SelEnd), MarkedCells);
        for (int cell = from; cell < to; ++cell)
            m_planner.SetDisjunctCell(range.SelPos, cell, false);
    }
}
