// Cell marks and disjunct selections. With DisjunctSelect the user picks several separate
// ranges of cells; each range is a TPlannerSelection, and every cell it covers carries a
// count in its position's mark array, so that ranges may overlap and one range's removal
// leaves the cells of another marked. Marks exist for the first MarkedCells cells of each
// position; the planner keeps one mark array per position.
#pragma once

#include <array>
#include <memory>
#include <vector>

class TCustomPlanner;

// Cells 0 .. MarkedCells - 1 of a position can carry marks.
inline constexpr int MarkedCells = 288;

// The marks of one position's cells.
struct TPlannerColorArray
{
    // How many disjunct selections cover each cell.
    std::array<int, MarkedCells> Selected{};
};

class TPlannerColorArrayList
{
public:
    int Count() const { return int(m_arrays.size()); } // the planner's Positions
    // Keeps the arrays of the first positions, adds cleared ones or drops the last.
    void SetCount(int count);
    // Null for a position without an array.
    TPlannerColorArray* Items(int pos) const;

private:
    std::vector<std::unique_ptr<TPlannerColorArray>> m_arrays;
};

// One disjunct range: cells from SelBegin to SelEnd - 1 (the bounds in either order) of
// position SelPos.
struct TPlannerSelection
{
    int SelBegin = 0;
    int SelEnd = 0;
    int SelPos = 0;
};

class TPlannerSelections
{
public:
    explicit TPlannerSelections(TCustomPlanner& planner) : m_planner(planner) {}
    TPlannerSelections(const TPlannerSelections&) = delete;
    TPlannerSelections& operator=(const TPlannerSelections&) = delete;

    int Count() const { return int(m_items.size()); } // 0
    // An index outside 0..Count()-1 raises EListError.
    TPlannerSelection& Items(int index) const;
    TPlannerSelection& Add();
    // Unmarks the cells of one range and frees it; an index outside 0..Count()-1 raises
    // EListError.
    void Delete(int index);
    // Unmarks the cells of every range and frees the ranges.
    void Clear();

private:
    TCustomPlanner& m_planner;
    std::vector<std::unique_ptr<TPlannerSelection>> m_items;
};
