// The planner grid's geometry and painting: how wide the side bar and the positions are, how
// each cell is painted (colour, selection, marks, the items lying in it in their side-by-side
// slotCount, grid lines, background picture), the boxes that point at items out of view, and what
// a scroll repaints.
//
// The cell painter works in "position space": u runs across the positions and v along the
// time cells. With the side bar on the left or right, u is x and v is y; with the side bar on
// top the grid is turned, u is y and v is x, so one painter serves both layouts and only the
// few points where the turned layout differs are spelt out.
//
// Items are painted from the first cell of the pass that meets them, over their whole span;
// later cells of the same item then paint background only where no item lies (Repainted).
#include "comp/Planner/ItemPainting.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Bitmap.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/CanvasState.h"

#include <QScrollBar>
#include <QStyle>
#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <vector>

namespace {

// Blend(a, b, percent): percent of a over b, channel by channel.
TColor blend(TColor a, TColor b, int percent)
{
    // With percent 100 the colour is returned as given, without ColorToRGB. Otherwise each channel
    // is mixed: at 50 percent a channel of 200 over 100 gives lround(0.5·200 + 0.5·100) = 150.
    if (percent == 100)
        return a;
    const TColor ra = ColorToRGB(a);
    const TColor rb = ColorToRGB(b);
    const double f = percent / 100.0;
    TColor out = 0;
    // Only the three low bytes (shifts 0, 8 and 16) are mixed, so the top byte of the result is
    // always zero.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double ca = (ra >> shift) & 0xFF;
        const double cb = (rb >> shift) & 0xFF;
        // The clamp holds percents outside 0..100 in range: at 200 percent, a channel of 200 over
        // 100 gives 300 and is cut to 255.
        const int c = std::clamp(int(std::lround(f * ca + (1 - f) * cb)), 0, 255);
        out |= TColor(c) << shift;
    }
    return out;
}

// Turns a rectangle between position space (u across positions, v along time) and pixels.
struct Axes
{
    // True for the layout with the side bar on top. The swap exchanges Left with Top and Right
    // with Bottom, so applying it twice gives the rectangle back and one functor serves both
    // directions.
    bool turned;
    TRect operator()(const TRect& r) const
    {
        return turned ? TRect{r.Top, r.Left, r.Bottom, r.Right} : r;
    }
};

// Empty or inverted rectangles and clNone paint nothing, so callers may pass strips they computed
// without checking them. The brush is left solid.
void fillRect(TCanvas& canvas, const TRect& r, TColor color)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top || color == clNone)
        return;
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
}

} // namespace

// Exists only while Paint runs; DrawCell reached outside Paint sees no pass and paints cells
// without items.
struct TPlannerGrid::PaintPass
{
    // Visible items (layer shown, not in the header, at least one cell) per position.
    std::vector<std::vector<TPlannerItem*>> items;
};

TPlannerGrid::TPlannerGrid(TCustomPlanner& planner) : TCustomGrid(&planner), m_planner(planner)
{
    // Every cell is painted by the planner's cell painter, lines included.
    SetDefaultDrawing(false);
    // Width 0 because drawPositionCell draws its own right and bottom lines inside each cell.
    SetGridLineWidth(0);
    hookDropTarget();
}

TPlannerGrid::~TPlannerGrid() = default;

// --- Geometry ---------------------------------------------------------------------------

void TPlannerGrid::UpdatePositions()
{
    // The share computed below divides by the position count, so zero positions, like a missing
    // side bar or display or a planner still loading, leaves the sizes as they are.
    if (!m_planner.m_sidebar || !m_planner.m_display || m_planner.Loading() ||
        m_planner.Positions() <= 0)
        return;
    const TPlannerSideBar& side = m_planner.Sidebar();
    const int positions = m_planner.Positions();
    const int margin = m_planner.Flat() ? 1 : 5;
    const int scrollExtent = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    const int fixedWidth = m_planner.PositionWidth();
    // A position zoomed from the header keeps its zoomed width.
    const TNuvHeader& header = m_planner.HeaderControl();
    // Header section ZoomCol, less the side-bar sections, is the zoomed position; it maps to a
    // grid line, or to -1 when nothing is zoomed or the zoom width is 0.
    const int zoomedLine = header.ZoomCol() >= 0 && m_planner.PositionZoomWidth() > 0
                               ? PositionToLine(header.ZoomCol() - header.SideBarSections())
                               : -1;
    // A nonzero PositionWidth wins over the computed share; only the zoomed line overrides both.
    auto lineWidth = [&](int line, int share) {
        if (line == zoomedLine)
            return m_planner.PositionZoomWidth();
        return fixedWidth != 0 ? fixedWidth : share;
    };

    // Side bar on top: rows are the positions and row 0 is the side bar.
    if (horizontal()) {
        // Very long grids (odd display settings) pass INT_MAX pixels in all.
        long long total = 0;
        for (int col = 0; col < ColCount(); ++col)
            total += ColWidths(col);
        // When the columns are wider than the widget, a horizontal scroll bar takes its extent
        // from the height.
        const int scroll = total > width() ? scrollExtent : 0;
        // A hidden side bar still keeps a 1-pixel row.
        const int sideExtent = side.Visible() ? side.Width() : 1;
        SetRowHeights(0, sideExtent);
        // With height 400, side width 50, a 17-pixel scroll bar, margin 5 and 4 positions:
        // (400−50−17−5)/4 = 82 pixels each. The result is never below 1.
        const int share = std::max(1, (height() - side.Width() - scroll - margin) / positions);
        for (int row = 1; row < RowCount(); ++row)
            SetRowHeights(row, lineWidth(row, share));
    } else {
        // With the side bar on the right, positions start at column 0, otherwise at column 1.
        // Columns are added when too few, never removed here.
        const int offset = side.Position() == TSideBarPosition::spRight ? 0 : 1;
        if (ColCount() < offset + positions)
            SetColCount(offset + positions);
        long long total = 0;
        for (int row = 0; row < RowCount(); ++row)
            total += RowHeights(row);
        const int scroll = total > height() ? scrollExtent : 0;
        int sideWidth = side.Visible() ? side.Width() : 0;
        // Two side bars, left and right, both come out of the width shared by the positions.
        if (side.Position() == TSideBarPosition::spLeftRight)
            sideWidth *= 2;
        const int share = std::max(1, (width() - sideWidth - scroll - margin) / positions);
        for (int col = 0; col < ColCount(); ++col) {
            if (isSideBarLine(col))
                SetColWidths(col, side.Visible() ? side.Width() : 1);
            else
                SetColWidths(col, lineWidth(col, share));
        }
    }
    // Item placement and header sections follow the new line sizes.
    m_planner.RepaintItems();
    m_planner.updateSections();
}

bool TPlannerGrid::isSideBarLine(int line) const
{
    const TPlannerSideBar& side = m_planner.Sidebar();
    // With the side bar on top, only row 0 is side bar. In the vertical layout spTop matches no
    // column. With spLeftRight the last column counts only while the side bar is visible.
    if (horizontal())
        return line == 0;
    const int last = ColCount() - 1;
    switch (side.Position()) {
    case TSideBarPosition::spLeft:
        return line == 0;
    case TSideBarPosition::spRight:
        return line == last;
    case TSideBarPosition::spLeftRight:
        return line == 0 || (side.Visible() && line == last);
    case TSideBarPosition::spTop:
        break;
    }
    return false;
}

void TPlannerGrid::InvalidateGridRect(int fromCol, int fromRow, int toCol, int toRow)
{
    // The repaint area is the bounding box of the two cells. If either cell's rectangle is empty
    // (not in view), the whole widget is repainted instead.
    const TRect a = CellRect(fromCol, fromRow);
    const TRect b = CellRect(toCol, toRow);
    if (a.Right <= a.Left || b.Right <= b.Left) {
        update();
        return;
    }
    const int left = std::min(a.Left, b.Left);
    const int top = std::min(a.Top, b.Top);
    update(left, top, std::max(a.Right, b.Right) - left, std::max(a.Bottom, b.Bottom) - top);
}

// --- Cell colour ------------------------------------------------------------------------

TColor TPlannerGrid::CellPaintColor(int pos, int cell, bool selected, TBrushStyle& style)
{
    // The steps run in order: the planner's brush, then the current-cell colour, then disjunct
    // selection blended over it, then selection blended over that. Selection forces a solid style,
    // so a hatched brush cannot show through it. The style is returned through the out parameter.
    TBrush brush;
    m_planner.CellBrush(pos, cell, brush);
    TColor color = brush.Color();
    style = brush.Style();
    if (m_planner.IsCurrentCell(cell, pos))
        color = m_planner.Display().ColorCurrent();
    if (m_planner.ShowSelection()) {
        if (m_planner.IsDisjunctSelected(pos, cell))
            color = blend(m_planner.DisjunctSelectColor(), color, m_planner.SelectBlend());
        if (selected) {
            style = TBrushStyle::bsSolid;
            color = blend(m_planner.SelectColor(), color, m_planner.SelectBlend());
        }
    }
    return color;
}

// --- Paint pass -------------------------------------------------------------------------

void TPlannerGrid::Paint(TCanvas& canvas)
{
    // A paint comes from the event loop, which nothing may reach; what fails is left out
    // and the rest of the grid is still painted.
    try {
        // Repainted is cleared for every item, shown or not. Items whose position lies outside
        // 0..Positions()−1 are skipped.
        followSideSelection();
        auto pass = std::make_unique<PaintPass>();
        const int positions = std::max(0, m_planner.Positions());
        pass->items.resize(std::size_t(positions));
        TPlannerItems& items = m_planner.Items();
        for (int i = 0; i < items.Count(); ++i) {
            TPlannerItem& item = items.Items(i);
            item.SetRepainted(false);
            if (!items.IsVisibleItem(item) || item.ItemBegin() >= item.ItemEnd())
                continue;
            if (item.ItemPos() >= 0 && item.ItemPos() < positions)
                pass->items[std::size_t(item.ItemPos())].push_back(&item);
        }
        // The pass is set before CheckItemsOutOfView and the base Paint because every DrawCell
        // reads it.
        m_pass = std::move(pass);
        CheckItemsOutOfView();
        TCustomGrid::Paint(canvas);
    } catch (...) {
    }
    // Reset whether the paint succeeded or threw.
    m_pass.reset();
}

void TPlannerGrid::DrawCell(TCanvas& canvas, int col, int row, const TRect& rect,
                            TGridDrawState state)
{
    try {
        // The line index runs across positions, so side-bar lines are found the same way in both
        // layouts.
        const int line = horizontal() ? row : col;
        if (isSideBarLine(line)) {
            PaintSideBarCell(canvas, col, row, rect, state);
            // The out-of-view boxes are drawn over the side-bar cell after it is painted.
            drawIndicators(canvas, col, row, rect);
            return;
        }
        drawPositionCell(canvas, col, row, rect, state);
    } catch (...) {
        // One cell that cannot be painted must not take the others with it.
    }
}

void TPlannerGrid::drawPositionCell(TCanvas& canvas, int col, int row, const TRect& rect,
                                    TGridDrawState state)
{
    TCustomPlanner& planner = m_planner;
    const bool turned = horizontal();
    const Axes xy{turned};
    const int line = turned ? row : col;
    const int cell = turned ? col : row;
    // Lines that map to no position, such as a column beyond the positions, get only the grid
    // colour.
    const int pos = LineToPosition(line);
    if (pos < 0 || pos >= planner.Positions()) {
        fillRect(canvas, rect, Color());
        return;
    }
    const bool selected = state.Contains(TGridDrawStateItem::gdSelected);
    TRect uv = xy(rect);
    // The list used when no pass is running.
    static const std::vector<TPlannerItem*> none;
    const std::vector<TPlannerItem*>& items =
        m_pass && std::size_t(pos) < m_pass->items.size() ? m_pass->items[std::size_t(pos)] : none;

    // Position gap (not in the turned layout).
    if (!turned && planner.PositionGap() > 0) {
        // With the side bar on the left, column 1 is position 0, hence col − 1. With GroupGapOnly
        // and PositionGroup 3, gaps are kept only at indices 0, 3, 6 and so on.
        const int gapIndex =
            planner.Sidebar().Position() == TSideBarPosition::spLeft ? col - 1 : col;
        bool gap = true;
        if (gapIndex >= 0 && gapIndex < planner.PositionProps().Count())
            gap = planner.PositionProps().Items(gapIndex).ShowGap;
        if (planner.GroupGapOnly() && planner.PositionGroup() > 0)
            gap = gap && gapIndex % planner.PositionGroup() == 0;
        if (gap) {
            // The gap is a PositionGap-wide strip at the cell's start; moving uv.Left past it
            // leaves the rest of the cell for everything after.
            const TRect strip{uv.Left, uv.Top, uv.Left + planner.PositionGap(), uv.Bottom};
            if (planner.Sidebar().ShowInPositionGap()) {
                PaintSideBarCell(canvas, col, row, strip, state);
            } else {
                bool occupied = false;
                if (planner.ShowOccupiedInPositionGap()) {
                    for (const TPlannerItem* item : items)
                        occupied = occupied || item->Covers(cell);
                }
                // The gap shows the track colour where an item of this position covers the cell,
                // white elsewhere, and ends in a 1-pixel grid line.
                fillRect(canvas, strip, occupied ? planner.TrackColor() : clWhite);
                fillRect(canvas, {strip.Right - 1, strip.Top, strip.Right, strip.Bottom},
                         planner.GridLineColor());
            }
            uv.Left = strip.Right;
        }
    }

    TBrushStyle style = TBrushStyle::bsSolid;
    // One colour, worked out once, serves every fill of this cell.
    const TColor color = CellPaintColor(pos, cell, selected, style);

    // Items chained through overlaps with this cell decide the slotCount.
    int count = 0;
    int slotCount = 0;
    {
        // The range [lo, hi) grows by each counted item. For cell 5, an item [3,6) widens it to
        // [3,6), so a later item [1,4) in the list is counted too.
        int lo = cell;
        int hi = cell + 1;
        for (const TPlannerItem* item : items) {
            if (item->ItemBegin() < hi && item->ItemEnd() > lo) {
                ++count;
                slotCount = std::max(slotCount, item->Conflicts());
                lo = std::min(lo, item->ItemBegin());
                hi = std::max(hi, item->ItemEnd());
            }
        }
        if (count > 0)
            slotCount = std::max(slotCount, 1);
    }

    TPen bottomPen;
    bottomPen.SetWidth(1);
    bottomPen.SetColor(planner.GridLineColor());
    // The handler always gets the cell index first and the line second, whichever layout is shown,
    // and may change the pen.
    Raise(planner.OnPlannerBottomLine, planner, turned ? col : row, turned ? row : col, bottomPen);

    // itemSpan stretches the cell rectangle over the item's whole span: for cell 5 at 100..120
    // (span 20) and item [3,7), top = 100 − 2·20 = 60 and bottom = 120 + 1·20 = 140, covering
    // cells 3 to 6.
    const int cellSpan = uv.Bottom - uv.Top;
    auto itemSpan = [&](const TPlannerItem& item, int left, int right) {
        return TRect{left, uv.Top - (cell - item.ItemBegin()) * cellSpan, right,
                     uv.Bottom + (item.ItemEnd() - cell - 1) * cellSpan};
    };
    auto bottomLine = [&](const TRect& a) {
        if (!bottomPen.Draws())
            return;
        // The line is pen-width thick and ends pen-width short of the right edge.
        const int w = std::max(1, bottomPen.Width());
        fillRect(canvas, xy({a.Left, a.Bottom - w, a.Right - w, a.Bottom}), bottomPen.Color());
    };
    auto rightLine = [&](const TRect& a, TColor lineColor) {
        fillRect(canvas, xy({a.Right - 1, a.Top, a.Right, a.Bottom}), lineColor);
    };
    const TPositionProp* prop = planner.PositionProps().Applies(pos);
    // A non-empty background of the position's own props wins over the planner's background
    // picture.
    const TBitmap* picture = &planner.Background().Bitmap();
    if (prop && prop->Background && !prop->Background->Empty())
        picture = prop->Background.get();
    const int eventPos = line - 1;
    auto raiseBkg = [&](const TRect& a) {
        if (line != 0)
            Raise(planner.OnPlannerBkgDraw, planner, canvas, xy(a), cell, eventPos);
    };
    // Fills a slot, a strip or the whole cell with the cell's colour (or the picture).
    auto fillArea = [&](const TRect& a, TColor rightColor) {
        // Selected cells, inactive cells and a missing picture get the colour fill and its right
        // line. Otherwise the picture is tiled, with no right line. A non-solid style lays the
        // planner colour first and the hatch over it, then puts the brush back to solid.
        if (picture->Empty() || selected || !planner.IsActive(cell, pos)) {
            const TRect px = xy(a);
            if (style == TBrushStyle::bsSolid) {
                fillRect(canvas, px, color);
            } else {
                fillRect(canvas, px, planner.Color());
                canvas.Brush().SetStyle(style);
                canvas.Brush().SetColor(color);
                canvas.FillRect(px);
                canvas.Brush().SetStyle(TBrushStyle::bsSolid);
            }
            rightLine(a, rightColor);
        } else {
            tileBackground(canvas, *picture, col, row, rect, xy(a));
        }
        bottomLine(a);
        raiseBkg(a);
    };
    auto paintItem = [&](TPlannerItem& item, const TRect& itemUV, bool clipToCell) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(color);
        // The kept state restores the canvas on leaving, which undoes the clip set below.
        TKeptCanvasState kept(canvas);
        if (clipToCell)
            canvas.IntersectClipRect(xy(uv));
        PaintPlannerItem(planner, canvas, xy(itemUV), item, false, false);
    };

    // A background item lies under everything else of the cell.
    TPlannerItem* background = nullptr;
    for (TPlannerItem* item : items) {
        // The first background item that allows overlap and covers the cell is chosen. It is
        // painted clipped to this cell on every cell, so each cell shows its own part.
        if (item->Background() && item->AllowOverlap() && item->Covers(cell)) {
            background = item;
            break;
        }
    }
    if (background) {
        paintItem(*background, itemSpan(*background, uv.Left, uv.Right), true);
        // At the item's last cell, its bottom grid line is drawn again over it.
        if (background->ItemEnd() == cell + 1 && bottomPen.Draws())
            fillRect(canvas, xy({uv.Left, uv.Bottom - 1, uv.Right, uv.Bottom}), bottomPen.Color());
        background->SetRepainted(false);
        // Repainted is cleared for every item covering the cell, so the slot items below are
        // painted again on top of the background.
        for (TPlannerItem* item : items) {
            if (item->Covers(cell))
                item->SetRepainted(false);
        }
    }

    if (count > 0) {
        const int cellWidth = uv.Right - uv.Left;
        // With a cell 100 wide and 3 slots, w = 33 and the slots start at 0, 33 and 66; the last
        // slot's fill is carried to the cell edge at 100.
        const int w = cellWidth / slotCount;
        for (int k = 0; k < slotCount; ++k) {
            const bool last = k == slotCount - 1;
            int slotLeft = uv.Left + k * w;
            int slotRight = slotLeft + w;
            // In the turned layout each slot is one pixel wider and placed (w + 1)·k from the
            // start.
            if (turned) {
                slotLeft = uv.Left + (w + 1) * k;
                slotRight = slotLeft + w + 1;
            }
            TPlannerItem* item = nullptr;
            for (TPlannerItem* candidate : items) {
                // The slot's item is the one covering the cell with ConflictPos k. Overlapping
                // background items never take a slot.
                if (candidate->Covers(cell) && candidate->ConflictPos() == k &&
                    !(candidate->Background() && candidate->AllowOverlap())) {
                    item = candidate;
                    break;
                }
            }
            const TRect slot{slotLeft, uv.Top, slotRight, uv.Bottom};
            if (item) {
                const TPlannerShape shape = item->Shape();
                const bool edgeCell = cell == item->ItemBegin() || cell == item->ItemEnd() - 1;
                const bool curved = shape == TPlannerShape::psRounded ||
                                    shape == TPlannerShape::psHexagon ||
                                    shape == TPlannerShape::psSkin;
                // Tool shapes, curved shapes at their first or last cell, and hexagons in the
                // vertical layout get a fresh slot fill first. Repainted is cleared, so the item
                // is painted again over it and the shape's open corners show the cell colour.
                const bool refill = shape == TPlannerShape::psTool || (curved && edgeCell) ||
                                    (!turned && shape == TPlannerShape::psHexagon);
                if (refill) {
                    fillRect(canvas, xy(slot), color);
                    if (!turned)
                        rightLine(slot, planner.GridLineColor());
                    bottomLine(slot);
                    item->SetRepainted(false);
                }
                // Read before painting, so the selection tint below is laid only when this item
                // had not been painted yet in the pass.
                const bool wasPainted = item->Repainted();
                paintItem(*item, itemSpan(*item, slotLeft + (turned ? 1 : 0), slotRight),
                          shape == TPlannerShape::psTool);
                if (!wasPainted && selected && item->Background() && planner.SelectBackground()) {
                    const TRect px = xy(itemSpan(*item, slotLeft, slotRight));
                    // A bitmap of SelectColor is drawn with cmSrcAnd, ANDing it into the item's
                    // pixels over its whole span; the copy mode is then put back.
                    TBitmap tint(px.Right - px.Left, px.Bottom - px.Top);
                    tint.Canvas().Brush().SetColor(planner.SelectColor());
                    tint.Canvas().FillRect({0, 0, tint.Width(), tint.Height()});
                    canvas.SetCopyMode(TCopyMode::cmSrcAnd);
                    canvas.Draw(px.Left, px.Top, tint);
                    canvas.SetCopyMode(TCopyMode::cmSrcCopy);
                }
                // The gap after an item is filled with the cell colour, except for a background
                // item in slot 0 and under a background item. It is ItemGap wide, starts after the
                // track with TrackOnly, runs to the cell edge in the last of several slots, and
                // never starts before the slot.
                if (!((item->Background() && k == 0) || background)) {
                    TRect strip{slotRight - planner.ItemGap(), uv.Top, slotRight, uv.Bottom};
                    if (planner.TrackOnly())
                        strip.Left = slotLeft + planner.TrackWidth();
                    if (last && slotCount > 1)
                        strip.Right = uv.Right;
                    strip.Left = std::max(strip.Left, slotLeft);
                    fillArea(strip, color);
                }
            } else if (!background) {
                TRect area = slot;
                // An empty slot after the first starts one pixel early.
                if (k > 0)
                    --area.Left;
                // The last slot takes what the division left over; it stops at the cell's
                // edge, where the next position's items may already stand.
                if (last)
                    area.Right = uv.Right;
                fillArea(area, color);
            }
        }
    } else if (!background) {
        // A cell with no items is filled whole, with the grid-line colour as its right line.
        fillArea(uv, planner.GridLineColor());
    }

    raiseBkg(uv);
    TPen rightPen;
    rightPen.SetColor(planner.GridLineColor());
    // This event gets col and row as they are, not swapped. A handler that sets clNone suppresses
    // the line, which is drawn one pixel higher than the cell.
    Raise(planner.OnPlannerRightLine, planner, col, row, rightPen);
    if (rightPen.Color() != clNone)
        fillRect(canvas, xy({uv.Right - 1, uv.Top - 1, uv.Right, uv.Bottom - 1}), rightPen.Color());
}

void TPlannerGrid::tileBackground(TCanvas& canvas, const TBitmap& picture, int col, int row,
                                  const TRect& cell, const TRect& area)
{
    const int pw = picture.Width();
    const int ph = picture.Height();
    if (pw <= 0 || ph <= 0 || area.Right <= area.Left || area.Bottom <= area.Top)
        return;
    // The phase follows the cells' place in the whole grid, so the picture scrolls with them.
    const int offset = LineToPosition(0) < 0 ? 1 : 0;
    const bool turned = horizontal();
    long long x = area.Left - cell.Left;
    for (int c = turned ? 0 : offset; c < col; ++c)
        x += ColWidths(c);
    long long y = area.Top - cell.Top;
    for (int r = turned ? offset : 0; r < row; ++r)
        y += RowHeights(r);
    // With a picture 64 wide and x = 150, phaseX = 22, so the first tile starts 22 pixels before
    // the area and the tiles line up with those in neighbouring cells.
    const int phaseX = int(x % pw);
    const int phaseY = int(y % ph);
    TKeptCanvasState kept(canvas);
    canvas.IntersectClipRect(area);
    for (int ty = area.Top - phaseY; ty < area.Bottom; ty += ph)
        for (int tx = area.Left - phaseX; tx < area.Right; tx += pw)
            canvas.Draw(tx, ty, picture);
}

// --- Items out of view ------------------------------------------------------------------

void TPlannerGrid::CheckItemsOutOfView()
{
    if (!m_planner.IndicateNonVisibleItems() || m_planner.Destroying() ||
        m_planner.Items().Updating()) {
        // Both flags go false when the option is off, while the planner is destroyed, or while
        // items update.
        m_itemsBefore = m_itemsAfter = false;
        return;
    }
    const int first = FirstVisibleCell();
    const int visible = horizontal() ? VisibleColCount() : VisibleRowCount();
    const int last = first + visible - 1;
    // When the last cell is in view, nothing can lie after it.
    const bool allShown = last >= CellCount() - 1;
    bool before = false;
    bool after = false;
    TPlannerItems& items = m_planner.Items();
    for (int i = 0; i < items.Count(); ++i) {
        const TPlannerItem& item = items.Items(i);
        if (!items.IsVisibleItem(item) || item.ItemBegin() >= item.ItemEnd())
            continue;
        // With cells 8 to 20 in view, an item [5,9) sets before. An item whose last cell is 21 or
        // more sets after.
        before = before || item.ItemBegin() < first;
        after = after || (!allShown && item.ItemEnd() - 1 > last);
    }
    m_itemsBefore = before;
    m_itemsAfter = after;
}

void TPlannerGrid::drawIndicators(TCanvas& canvas, int col, int row, const TRect& rect)
{
    if (!m_planner.IndicateNonVisibleItems() || (!m_itemsBefore && !m_itemsAfter))
        return;
    const bool turned = horizontal();
    const int cell = turned ? col : row;
    const int first = FirstVisibleCell();
    const int visible = turned ? VisibleColCount() : VisibleRowCount();
    // The last visible cell is clamped to the grid's final cell, with at least one cell in view.
    const int last = std::min(CellCount() - 1, first + std::max(visible, 1) - 1);
    // The first side-bar line carries the boxes.
    if ((turned ? row : col) != (isSideBarLine(0) ? 0 : ColCount() - 1))
        return;
    // Each box is a framed rectangle with a small triangle and three 2×2 dots, 4 pixels apart.
    auto box = [&](const TRect& b, const std::array<TPoint, 3>& triangle, int dotX0, int dotStep,
                   int dotY) {
        fillRect(canvas, b, clInfoBk);
        canvas.Brush().SetColor(clBlack);
        canvas.FrameRect(b);
        canvas.Brush().SetColor(clBlack);
        canvas.Pen().SetColor(clBlack);
        canvas.Pen().SetWidth(1);
        canvas.Polygon(triangle);
        for (int i = 0; i < 3; ++i)
            fillRect(canvas, {dotX0 + i * dotStep, dotY, dotX0 + i * dotStep + 2, dotY + 2},
                     clBlack);
    };
    const int l = rect.Left;
    const int t = rect.Top;
    // In the vertical layout the boxes sit at the top of the first visible cell and the bottom of
    // the last, with the triangles pointing up and down.
    if (!turned) {
        if (cell == first && m_itemsBefore)
            box({l, t, l + 22, t + 10}, {TPoint{l + 4, t + 2}, {l + 6, t + 6}, {l + 2, t + 6}},
                l + 8, 4, t + 5);
        if (cell == last && m_itemsAfter) {
            const int b = rect.Bottom;
            box({l, b - 10, l + 22, b}, {TPoint{l + 4, b - 4}, {l + 6, b - 8}, {l + 2, b - 8}},
                l + 8, 4, b - 5);
        }
        return;
    }
    // In the turned layout they sit at the left of the first visible cell and the right of the
    // last, with the triangles pointing left and right.
    if (cell == first && m_itemsBefore)
        box({l, t, l + 22, t + 10}, {TPoint{l + 2, t + 4}, {l + 4, t + 2}, {l + 4, t + 6}}, l + 8,
            4, t + 5);
    if (cell == last && m_itemsAfter) {
        const int r = rect.Right;
        box({r - 24, t, r - 2, t + 10}, {TPoint{r - 6, t + 4}, {r - 8, t + 2}, {r - 8, t + 6}},
            r - 20, 4, t + 5);
    }
}

// --- Scrolling --------------------------------------------------------------------------

void TPlannerGrid::TopLeftChanged()
{
    const bool turned = horizontal();
    const int firstLine = turned ? TopRow() : LeftCol();
    const int lastFirstLine = turned ? m_lastTopRow : m_lastLeftCol;
    // The previous first cell is read from the values stored at the last scroll, before they are
    // overwritten below. A negative stored line means there was no earlier scroll.
    const int oldFirstCell = turned ? m_lastLeftCol : m_lastTopRow;
    // Scrolling across the positions ends a range selection made with the mouse.
    if (Selecting() && lastFirstLine >= 0 && firstLine != lastFirstLine)
        CancelSelecting();
    m_lastTopRow = TopRow();
    m_lastLeftCol = LeftCol();

    const int first = FirstVisibleCell();
    const int visible = turned ? VisibleColCount() : VisibleRowCount();
    const int last = first + visible - 1;
    TPlannerItems& items = m_planner.Items();
    for (int i = 0; i < items.Count(); ++i) {
        TPlannerItem& item = items.Items(i);
        // Only items lying wholly inside the view, widened by one cell at each end, are repainted
        // here.
        if (item.ItemBegin() >= first - 1 && item.ItemEnd() <= last + 1)
            item.RepaintItem();
    }
    if (m_planner.Header().Visible())
        m_planner.HeaderControl().update();
    if (m_planner.Footer().Visible())
        m_planner.FooterControl().update();
    // The base class handles the scroll before handlers hear of it.
    TCustomGrid::TopLeftChanged();
    Raise(m_planner.OnTopLeftChanged, m_planner);

    // The side bar marks the first visible cell and may label cells with the times of
    // others: what of it shows the scroll is painted anew.
    const TPlannerSideBar& side = m_planner.Sidebar();
    // The side bar's line: column 0, or the last column with the side bar on the right; row 0 in
    // the turned layout.
    const int sideLine = isSideBarLine(0) ? 0 : ColCount() - 1;
    auto sideCells = [&](int fromCell, int toCell) {
        if (fromCell < 0 || toCell < fromCell)
            return;
        if (turned)
            InvalidateGridRect(fromCell, sideLine, toCell, sideLine);
        else
            InvalidateGridRect(sideLine, fromCell, sideLine, toCell);
    };
    auto wholeLine = [&](int cellIndex) {
        if (cellIndex < 0)
            return;
        if (turned)
            InvalidateGridRect(cellIndex, 0, cellIndex, RowCount() - 1);
        else
            InvalidateGridRect(0, cellIndex, ColCount() - 1, cellIndex);
    };
    // With an active colour in the vertical layout, the whole side-bar line is repainted. When the
    // side bar is also shown in position gaps, every gap strip is affected, so the whole grid is
    // repainted.
    if (!turned && side.ActiveColor() != clNone) {
        if (side.ShowInPositionGap())
            InvalidateGrid();
        else
            sideCells(0, CellCount() - 1);
    }
    // A border marks the first visible cell, so both the old and the new first cells are
    // repainted.
    if (side.Border()) {
        sideCells(oldFirstCell, oldFirstCell);
        sideCells(first, first);
    }
    if (side.ShowInPositionGap()) {
        wholeLine(oldFirstCell);
        wholeLine(first);
    }
    // Side-bar text may change with the scroll, so the whole side-bar line is repainted.
    if (m_planner.Display().DisplayText() > 0)
        sideCells(0, CellCount() - 1);

    const bool before = m_itemsBefore;
    CheckItemsOutOfView();
    // The whole widget is repainted when the before-box comes or goes, or whenever an after-box is
    // shown.
    if (before != m_itemsBefore || m_itemsAfter)
        update();
}
