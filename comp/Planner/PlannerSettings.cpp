// The planner's own settings beyond the model's: what the grid, the items and the header
// show, and the scroll position. Each setter guards, stores and repaints or re-lays what the
// value concerns.
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/Exceptions.h"

#include <algorithm>

// A negative or unchanged width is ignored. A new width goes through LayoutGrid rather than a
// plain repaint, because the position width feeds the grid's layout.
void TCustomPlanner::SetPositionWidth(int pixels)
{
    if (pixels < 0 || pixels == m_positionWidth)
        return;
    m_positionWidth = pixels;
    LayoutGrid();
}

// Only a repaint follows: the gap changes how positions are drawn, not the layout.
void TCustomPlanner::SetPositionGap(int pixels)
{
    if (pixels < 0 || pixels == m_positionGap)
        return;
    m_positionGap = pixels;
    m_grid->InvalidateGrid();
}

// The group count is drawn both in the header and in the grid, so both repaint.
void TCustomPlanner::SetPositionGroup(int count)
{
    if (count < 0 || count == m_positionGroup)
        return;
    m_positionGroup = count;
    m_header->update();
    m_grid->InvalidateGrid();
}

// There is no range check here. Zoom is on only when the zoom width is positive and wider than the
// normal width. For example, width 40 and zoom 60 turns zoom on; zoom 30 turns it off and sets the
// header's cursor back to crDefault.
void TCustomPlanner::SetPositionZoomWidth(int pixels)
{
    if (pixels == m_positionZoomWidth)
        return;
    m_positionZoomWidth = pixels;
    const bool zoom = pixels > 0 && pixels > m_positionWidth;
    m_header->SetZoom(zoom);
    if (!zoom)
        m_header->SetCursor(crDefault);
    applyHeader();
}

void TCustomPlanner::SetColor(TColor color)
{
    // The grid always takes the control's colour, with no unchanged check, so the two never
    // differ.
    TCustomControl::SetColor(color);
    m_grid->SetColor(color);
}

void TCustomPlanner::SetGridLineColor(TColor color)
{
    if (color == m_gridLineColor)
        return;
    m_gridLineColor = color;
    m_grid->SetGridLineColor(color);
}

void TCustomPlanner::SetSelectColor(TColor color)
{
    if (color == m_selectColor)
        return;
    m_selectColor = color;
    m_grid->InvalidateGrid();
}

// A percent outside 0..100 raises Exception before anything is stored. For example, 101 throws,
// while 100 is kept and repaints.
void TCustomPlanner::SetSelectBlend(int percent)
{
    // The range check comes before the equality test, so an invalid value raises even if it could
    // never have been stored.
    if (percent < 0 || percent > 100)
        throw Exception(QStringLiteral("Illegal blend factor"));
    if (percent == m_selectBlend)
        return;
    m_selectBlend = percent;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetShowSelection(bool on)
{
    if (on == m_showSelection)
        return;
    m_showSelection = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetSelectBackground(bool on)
{
    if (on == m_selectBackground)
        return;
    m_selectBackground = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetTrackColor(TColor color)
{
    if (color == m_trackColor)
        return;
    m_trackColor = color;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetTrackProportional(bool on)
{
    if (on == m_trackProportional)
        return;
    m_trackProportional = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetTrackBump(bool on)
{
    if (on == m_trackBump)
        return;
    m_trackBump = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetShadowColor(TColor color)
{
    if (color == m_shadowColor)
        return;
    m_shadowColor = color;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetURLColor(TColor color)
{
    if (color == m_urlColor)
        return;
    m_urlColor = color;
    m_grid->InvalidateGrid();
}

// Flatness changes both the layout and the drawing, so it re-lays the grid and then repaints it.
void TCustomPlanner::SetFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    LayoutGrid();
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetGradientHorizontal(bool on)
{
    if (on == m_gradientHorizontal)
        return;
    m_gradientHorizontal = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetGroupGapOnly(bool on)
{
    if (on == m_groupGapOnly)
        return;
    m_groupGapOnly = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetActiveDisplay(bool on)
{
    if (on == m_activeDisplay)
        return;
    m_activeDisplay = on;
    // Switching the active display on scrolls the grid so that its first visible cell is the
    // display's ActiveStart; switching it off goes back to cell 0.
    m_grid->SetFirstVisibleCell(on ? m_display->ActiveStart() : 0);
}

int TCustomPlanner::GridTopRow() const
{
    return m_grid->TopRow();
}

void TCustomPlanner::SetGridTopRow(int row)
{
    // Rows inside the fixed rows are held at the first scrollable one. For example, row 0 with one
    // fixed row becomes row 1.
    m_grid->SetTopRow(std::max(row, m_grid->FixedRows()));
}

int TCustomPlanner::GridLeftCol() const
{
    return m_grid->LeftCol();
}

void TCustomPlanner::SetGridLeftCol(int col)
{
    // Positions that share the width have nothing to scroll to.
    if (m_positionWidth <= 0 && !Horizontal())
        return;
    // Columns are held past the fixed columns in the same way as rows are in SetGridTopRow.
    m_grid->SetLeftCol(std::max(col, m_grid->FixedCols()));
}

void TCustomPlanner::SetIndicateNonVisibleItems(bool on)
{
    if (on == m_indicateNonVisibleItems)
        return;
    m_indicateNonVisibleItems = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetShowOccupiedInPositionGap(bool on)
{
    if (on == m_showOccupiedInPositionGap)
        return;
    m_showOccupiedInPositionGap = on;
    m_grid->InvalidateGrid();
}
