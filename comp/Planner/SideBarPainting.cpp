// The side bar's cells: their background (gradient, occupied mark, active-row highlight),
// the frame and separator lines, and the time labels that name each cell in the planner's
// type (hours and minutes of a day, day names, dates, half days, day numbers).
//
// Labels may span several cells (Display.DisplayText groups them): every cell of a group
// paints the whole label clipped to itself, so a repaint of one cell never leaves half a
// label behind.
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerDisplay.h"
#include "comp/Planner/PlannerOptions.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/DateFormat.h"
#include "platform/core/DateTime.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Math.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"

#include <QStringList>
#include <algorithm>
#include <cmath>

namespace {

// Rounds the quotient toward negative infinity, where C++ division truncates toward zero. Example:
// floorDiv(-7, 60) gives q = 0, the remainder is non-zero and the signs differ, so the result is
// -1. b must not be zero.
int floorDiv(int a, int b)
{
    const int q = a / b;
    return (a % b != 0 && (a < 0) != (b < 0)) ? q - 1 : q;
}

// The remainder that goes with floorDiv, so it takes the sign of b. Example: floorMod(-1, 3) = -1
// - (-1 * 3) = 2.
int floorMod(int a, int b)
{
    return a - floorDiv(a, b) * b;
}

// The texts of one side-bar label. firstOfHour decides whether the day layout draws the hour text
// at all.
struct LabelStrings
{
    QString hour;
    QString minute;
    QString ampm;
    bool firstOfHour = false;
};

// Skips empty or inverted rectangles, and skips clNone, so a clNone colour means "paint nothing".
// Setting the style to solid keeps a brush style left on the canvas from leaking into the fill.
void fill(TCanvas& canvas, const TRect& r, TColor color)
{
    if (r.Right <= r.Left || r.Bottom <= r.Top || color == clNone)
        return;
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(color);
    canvas.FillRect(r);
}

// A line one pixel high, from x0 up to but not including x1.
void hLine(TCanvas& canvas, int x0, int x1, int y, TColor color)
{
    fill(canvas, {x0, y, x1, y + 1}, color);
}

void vLine(TCanvas& canvas, int x, int y0, int y1, TColor color)
{
    fill(canvas, {x, y0, x + 1, y1}, color);
}

// An empty format falls back to the short date format of the format settings.
QString formatDate(const QString& format, TDateTime date)
{
    if (format.isEmpty())
        return FormatDateTime(FormatSettings().ShortDateFormat, date);
    return FormatDateTime(format, date);
}

// Cells in one visible day of the time line: minutes per day over the unit, less the non-visible
// units at both ends, never below 0. The unit is at least 1, so this never divides by zero.
// Example: if MinsPerDay / unit is 48 and the ends hide 2 and 4 units, a day has 42 cells.
int cellsPerDay(const TPlannerDisplay& display, const TPlannerMode& mode)
{
    const int unit = std::max(1, display.DisplayUnit());
    return std::max(0, MinsPerDay / unit - mode.TimeLineNVUBegin() - mode.TimeLineNVUEnd());
}

// The widest line of a text that may hold line breaks.
int textWidth(TCanvas& canvas, const QString& text)
{
    // Each line is measured on its own, so a two-line minute-and-AM/PM text is as wide as its
    // longer line.
    int widest = 0;
    for (const QString& line : text.split(QLatin1Char('\n')))
        widest = std::max(widest, canvas.TextWidth(line));
    return widest;
}

// Empty texts are skipped. DT_NOPREFIX keeps an '&' in a label from being turned into an
// underline.
void drawText(TCanvas& canvas, const QString& text, TRect r, unsigned flags)
{
    if (!text.isEmpty())
        canvas.DrawText(text, r, flags | DT_NOPREFIX);
}

} // namespace

// The three strings of label index i, as the planner's type names that cell.
static LabelStrings labelStrings(TCustomPlanner& planner, int i, int position)
{
    // dayTexts marks a cell as first of its hour when the previous cell's start minute falls in
    // another hour. Example with unit 15: minute 540 gives floorDiv(525, 60) = 8 against 9, so
    // true; minute 555 gives 9 against 9, so false. floorDiv keeps this right when an offset makes
    // the minutes negative.
    LabelStrings s;
    const TPlannerDisplay& display = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    TPlannerSideBar& side = planner.Sidebar();
    const QString& format = side.DateTimeFormat();
    auto dayTexts = [&](int minutes) {
        planner.PlanTimeToStrings(minutes, s.hour, s.minute, s.ampm);
        s.firstOfHour = floorDiv(minutes - display.DisplayUnit(), 60) != floorDiv(minutes, 60);
    };
    switch (mode.PlannerType()) {
    case TPlannerType::plDay:
        // Start minute of the cell. Example: DisplayStart 32, unit 15, offset 0 and i = 4 give (32
        // + 4) * 15 = 540.
        dayTexts((display.DisplayStart() + i) * display.DisplayUnit() + display.DisplayOffset());
        break;
    case TPlannerType::plWeek:
        if (side.ShowDayName())
            s.minute = planner.DayName(i - mode.WeekStart());
        if (!format.isEmpty())
            s.minute += QLatin1Char(' ') + FormatDateTime(format, mode.MonthStartDate() + i);
        break;
    case TPlannerType::plMonth:
    case TPlannerType::plDayPeriod: {
        // Month mode counts days from the month start, day-period mode from the period start.
        const TDateTime date =
            (mode.PlannerType() == TPlannerType::plMonth ? mode.MonthStartDate()
                                                         : mode.PeriodStartDate()) +
            i;
        if (side.ShowDayName())
            s.hour = planner.DayName(DayOfWeek(date));
        s.minute = formatDate(format, date);
        break;
    }
    case TPlannerType::plHalfDayPeriod: {
        // Two cells per day. Example: i = 5 gives day 2 of the period and, being odd, PM.
        const TDateTime date = mode.PeriodStartDate() + floorDiv(i, 2);
        if (side.ShowDayName())
            s.hour = planner.DayName(DayOfWeek(date));
        s.minute = formatDate(format, date);
        s.ampm = i % 2 != 0 ? QStringLiteral("PM") : QStringLiteral("AM");
        break;
    }
    case TPlannerType::plMultiMonth:
        // Only indices 0 to 30 get a day number, i + 1.
        if (i >= 0 && i <= 30)
            s.minute = QString::number(i + 1);
        break;
    case TPlannerType::plTimeLine: {
        TDateTime start = 0;
        TDateTime end = 0;
        // Only the time of day of the cell's start is labelled. It is rounded to whole minutes and
        // wrapped by MinsPerDay, so a fraction that rounds up to a full day reads as minute 0.
        planner.CellToTimeRange(i, start, end);
        const double frac = start - std::floor(start);
        dayTexts(int(std::lround(frac * MinsPerDay)) % MinsPerDay);
        break;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        // Custom types put the whole formatted date into the hour text.
        s.hour = formatDate(format, planner.IndexToTime(i));
        break;
    }
    // The handler may rewrite all three texts. Afterwards firstOfHour simply follows whether an
    // hour text remains, replacing the value dayTexts computed.
    if (planner.OnPlannerGetSideBarLines) {
        Raise(planner.OnPlannerGetSideBarLines, planner, i, position, s.hour, s.minute, s.ampm);
        s.firstOfHour = !s.hour.isEmpty();
    }
    return s;
}

// Hour, minute and AM/PM texts of a vertical side-bar cell; r is the cell less its margins.
static void paintVerticalLabels(TCanvas& canvas, TCustomPlanner& planner, TRect r,
                                const TRect& cellRect, int row, int position, int firstVisible)
{
    TPlannerSideBar& side = planner.Sidebar();
    const TPlannerDisplay& display = planner.Display();
    const TPlannerType type = planner.Mode().PlannerType();
    const unsigned align = HorzAlignFlag(side.Alignment());
    // With grouping, k is the row's offset within its group, counted from DisplayStart. The
    // rectangle moves up k cells and the index moves back to the group's first row, so every cell
    // of the group lays out the same label. Example: DisplayText 4, DisplayStart 2, row 5 gives k
    // = floorMod(7, 4) = 3 and index 2.
    int index = row;
    int k = 0;
    if (display.DisplayText() > 0) {
        k = floorMod(row + display.DisplayStart(), display.DisplayText());
        r.Top -= k * display.DisplayScale();
        index -= k;
    }
    LabelStrings s = labelStrings(planner, index, position);
    canvas.SetBkMode(TBkMode::bkTransparent);
    // "gh" takes in both ascender and descender, giving the full line height.
    const int textHeight = canvas.TextHeight(QStringLiteral("gh"));

    // An even row's label reaches down one cell, an odd row's reaches up one. The odd row also
    // draws the line that closes the day, and AM/PM goes at the top or bottom of the row's own
    // cell. It is cleared afterwards so the layouts below do not draw it again.
    if (type == TPlannerType::plHalfDayPeriod) {
        // The label covers both cells of the half day.
        const bool odd = row % 2 != 0;
        const int scale = cellRect.Bottom - cellRect.Top;
        TRect label = r;
        label.Top = odd ? cellRect.Top - scale + 1 : cellRect.Top + 1;
        label.Bottom = odd ? cellRect.Bottom - 1 : cellRect.Bottom + scale - 1;
        if (odd)
            hLine(canvas, cellRect.Left, cellRect.Right, cellRect.Bottom - 1,
                  planner.GridLineColor());
        if (side.AMPMPos() != TAMPMPos::apNone)
            drawText(canvas, s.ampm, r, DT_RIGHT | DT_SINGLELINE | (odd ? DT_BOTTOM : DT_TOP));
        r = label;
        s.ampm.clear();
    }
    // On the time line the left half shows the date, turned upright and centred over the whole
    // day. Because turned text reads upward from its origin, y starts below the centre by half the
    // text width. A line marks the first cell of each day except the first day. The remaining
    // labels go into the right half.
    if (type == TPlannerType::plTimeLine) {
        const int perDay = cellsPerDay(display, planner.Mode());
        if (perDay > 0) {
            const int dayIndex = floorDiv(row, perDay);
            const int inDay = row - dayIndex * perDay;
            const int scale = cellRect.Bottom - cellRect.Top;
            const TRect day{r.Left, cellRect.Top - inDay * scale, r.Left + (r.Right - r.Left) / 2,
                            cellRect.Top + (perDay - inDay) * scale};
            const QString date =
                formatDate(side.DateTimeFormat(), Int(planner.Mode().TimeLineStart()) + dayIndex);
            TFont saved;
            saved.Assign(canvas.Font());
            canvas.Font().SetOrientation(900);
            const int w = canvas.TextWidth(date);
            const int h = canvas.TextHeight(date);
            const int x = day.Left + std::max(0, (day.Right - day.Left - h) / 2);
            const int y = day.Top + (day.Bottom - day.Top + w) / 2;
            canvas.TextOut(x, y, date);
            canvas.Font().Assign(saved);
            if (inDay == 0 && dayIndex > 0)
                hLine(canvas, cellRect.Left, cellRect.Right, cellRect.Top, planner.GridLineColor());
            r.Left += (r.Right - r.Left) / 2;
        }
        // The time-line cell shows its time as the hour text, always drawn, with no separate
        // minute text.
        s.hour = s.minute + (s.ampm.isEmpty() ? QString() : QLatin1Char(' ') + s.ampm);
        s.minute.clear();
        s.ampm.clear();
        s.firstOfHour = true;
    }
    // Other types drop the hour text when the cell is shorter than two lines of text.
    if (type != TPlannerType::plDay && cellRect.Bottom - cellRect.Top < 2 * textHeight &&
        type != TPlannerType::plTimeLine)
        s.hour.clear();
    // Within a group only the group's first cell keeps the minute text.
    if (display.DisplayText() > 0 && k != 0)
        s.minute.clear();

    // In the day layout the hour is drawn at 1.2 times the font size. The minutes sit 4 pixels
    // after it, with AM/PM under or next to them, and the alignment decides where that pair
    // starts. The hour text appears only on the first cell of an hour.
    if (type == TPlannerType::plDay) {
        if (side.AMPMPos() == TAMPMPos::apUnderTime && !s.ampm.isEmpty())
            s.minute += QLatin1Char('\n') + s.ampm;
        else if (side.AMPMPos() == TAMPMPos::apNextToTime && !s.ampm.isEmpty())
            s.minute += QLatin1Char(' ') + s.ampm;
        TFont normal;
        normal.Assign(canvas.Font());
        const int minuteWidth = textWidth(canvas, s.minute);
        canvas.Font().SetSize(int(std::lround(normal.Size() * 1.2)));
        const int hourWidth = canvas.TextWidth(s.hour);
        int hourLeft = r.Left;
        int minuteLeft = r.Left + hourWidth + 4;
        if (side.Alignment() == TAlignment::taRightJustify) {
            minuteLeft = r.Right - minuteWidth;
            hourLeft = minuteLeft - 4 - hourWidth;
        } else if (side.Alignment() == TAlignment::taCenter) {
            hourLeft = r.Left + (r.Right - r.Left - hourWidth - 4 - minuteWidth) / 2;
            minuteLeft = hourLeft + hourWidth + 4;
        }
        if (s.firstOfHour)
            canvas.TextOut(hourLeft, r.Top, s.hour);
        canvas.Font().Assign(normal);
        // A flat side bar separates cells with a line at each cell's top, except the first visible
        // one. The line spans the full width at a full hour and starts at the minute text
        // otherwise.
        if (side.Flat() && row != firstVisible) {
            const bool fullHour = s.minute.startsWith(QStringLiteral("00"));
            hLine(canvas, fullHour ? cellRect.Left : minuteLeft, cellRect.Right, cellRect.Top,
                  side.LineColor());
        }
        drawText(canvas, s.minute, {minuteLeft, r.Top, r.Right, r.Bottom}, DT_LEFT);
        return;
    }
    // Other types put the hour on one line at the top and wrap the minutes below it.
    TRect minute = r;
    if (!s.hour.isEmpty()) {
        drawText(canvas, s.hour, r, align | DT_SINGLELINE | DT_TOP);
        minute.Top += textHeight + 2;
    }
    drawText(canvas, s.minute, minute, align | DT_WORDBREAK);
}

// The labels of a side-bar cell in the turned layout (side bar on top); r less its margins.
static void paintHorizontalLabels(TCanvas& canvas, TCustomPlanner& planner, TRect r,
                                  const TRect& cellRect, int col, int position)
{
    TPlannerSideBar& side = planner.Sidebar();
    const TPlannerType type = planner.Mode().PlannerType();
    // No grouping here: the column itself is the label index.
    LabelStrings s = labelStrings(planner, col, position);
    canvas.SetBkMode(TBkMode::bkTransparent);
    const int textHeight = canvas.TextHeight(QStringLiteral("gh"));
    // Day and week labels never turn. The listed types turn only when RotateOnTop is set.
    const bool rotates = side.RotateOnTop() &&
                         (type == TPlannerType::plMonth || type == TPlannerType::plDayPeriod ||
                          type == TPlannerType::plHalfDayPeriod ||
                          type == TPlannerType::plMultiMonth || type == TPlannerType::plCustom ||
                          type == TPlannerType::plTimeLine || type == TPlannerType::plCustomList);
    // AM/PM sits centred at the bottom, and an odd column draws the right edge that ends the day.
    if (type == TPlannerType::plHalfDayPeriod) {
        drawText(canvas, s.ampm, r, DT_CENTER | DT_BOTTOM | DT_SINGLELINE);
        if (col % 2 != 0)
            vLine(canvas, cellRect.Right - 1, cellRect.Top, cellRect.Bottom,
                  planner.GridLineColor());
        s.ampm.clear();
    }
    // Each non-empty text takes the next column of one line height.
    if (rotates) {
        // Turned by 90 degrees, reading upwards from 4 pixels above the bottom.
        TFont saved;
        saved.Assign(canvas.Font());
        canvas.Font().SetOrientation(900);
        int x = r.Left;
        for (const QString& text : {s.hour, s.minute}) {
            if (text.isEmpty())
                continue;
            canvas.TextOut(x, r.Bottom - 4, text);
            x += textHeight;
        }
        canvas.Font().Assign(saved);
        return;
    }
    // In the day layout the hour is drawn only at a full hour or on the first cell of an hour.
    // r.Top is moved by the enlarged font's height before that font is restored; otherwise it
    // moves by the normal height, so the minutes stay aligned.
    if (type == TPlannerType::plDay || !s.hour.isEmpty()) {
        const bool fullHour = s.minute == QStringLiteral("00");
        if (type != TPlannerType::plDay || fullHour || s.firstOfHour) {
            TFont normal;
            normal.Assign(canvas.Font());
            if (type == TPlannerType::plDay)
                canvas.Font().SetSize(int(std::lround(normal.Size() * 1.2)));
            QString hour = s.hour;
            if (type == TPlannerType::plDay && !s.ampm.isEmpty() &&
                side.AMPMPos() != TAMPMPos::apNone)
                hour += QLatin1Char('\n') + s.ampm;
            drawText(canvas, hour, r, DT_LEFT | DT_TOP);
            r.Top += canvas.TextHeight(QStringLiteral("gh")) + 4;
            canvas.Font().Assign(normal);
        } else {
            r.Top += textHeight + 4;
        }
        // A tick at the cell's left edge, 24 pixels high at a full hour and 12 otherwise.
        if (type == TPlannerType::plDay)
            vLine(canvas, cellRect.Left, cellRect.Bottom - (fullHour ? 24 : 12), cellRect.Bottom,
                  side.LineColor());
    }
    drawText(canvas, s.minute, r, HorzAlignFlag(side.Alignment()) | DT_WORDBREAK);
}

void TPlannerGrid::PaintSideBarCell(TCanvas& canvas, int col, int row, const TRect& rect,
                                    TGridDrawState)
{
    // In the turned layout the side bar is a row, so the line is the row and the cell is the
    // column. For a line that isSideBarLine rejects, LineToPosition gives the position it stands
    // for, and occupancy and labels use that position.
    TCustomPlanner& planner = m_planner;
    TPlannerSideBar& side = planner.Sidebar();
    const bool turned = horizontal();
    const int line = turned ? row : col;
    const int cell = turned ? col : row;
    const bool gapCell = !isSideBarLine(line);
    const int gapPos = gapCell ? LineToPosition(line) : -1;
    const TPlannerType type = planner.Mode().PlannerType();

    TBrush brush;
    brush.SetColor(side.Background());
    TFont font;
    font.Assign(side.Font());
    TColor colorTo = side.BackgroundTo();
    // The handler may change the brush, font and gradient end colour of this cell before anything
    // is painted.
    Raise(planner.OnPlannerSideProp, planner, cell, brush, font, colorTo);

    // Occupied means a visible item covers the cell; for a gap cell, the item must also be at
    // gapPos. The loop stops at the first hit.
    bool occupied = false;
    if (side.ShowOccupied()) {
        TPlannerItems& items = planner.Items();
        for (int i = 0; i < items.Count() && !occupied; ++i) {
            TPlannerItem& item = items.Items(i);
            if (!items.IsVisibleItem(item) || !item.Covers(cell))
                continue;
            occupied = !gapCell || item.ItemPos() == gapPos;
        }
    }

    // The active row (column on top) is the grid's selection.
    const TGridRect sel = Selection();
    // The selection must cover the cell along the time axis. A gap cell's line must also lie in
    // the selection's range of positions.
    const bool active =
        side.ActiveColor() != clNone &&
        (turned ? cell >= sel.Left && cell <= sel.Right : cell >= sel.Top && cell <= sel.Bottom) &&
        (!gapCell ||
         (turned ? line >= sel.Top && line <= sel.Bottom : line >= sel.Left && line <= sel.Right));
    // Precedence is active, then occupied, then the normal background. The occupied gradient is
    // used only in the upright layout.
    if (active) {
        fill(canvas, rect, side.ActiveColor());
    } else if (occupied) {
        if (side.OccupiedTo() == clNone || turned)
            fill(canvas, rect, side.Occupied());
        else
            GradientFill(canvas, side.Occupied(), side.OccupiedTo(), true, rect, 32);
    } else if (colorTo == clNone) {
        fill(canvas, rect, brush.Color());
    } else {
        GradientFill(canvas, brush.Color(), colorTo, !turned, rect, 32);
    }

    // The first and last cells get the closing border lines.
    const int first = FirstVisibleCell();
    const int last = CellCount() - 1;
    if (!side.Flat()) {
        TRect frame = rect;
        canvas.Frame3D(frame, clWhite, clGray, 1);
    }
    // Light lines go on the leading edges and grey lines on the trailing edges. The lines across
    // the bar's ends are drawn only at the first and last cell.
    if (side.Border()) {
        if (!turned) {
            vLine(canvas, rect.Left, rect.Top, rect.Bottom, clWhite);
            if (cell == first)
                hLine(canvas, rect.Left, rect.Right, rect.Top, clWhite);
            vLine(canvas, rect.Right - 1, rect.Top, rect.Bottom, clGray);
            if (cell == last)
                hLine(canvas, rect.Left, rect.Right, rect.Bottom - 1, clGray);
        } else {
            hLine(canvas, rect.Left, rect.Right, rect.Top, clWhite);
            if (cell == first)
                vLine(canvas, rect.Left, rect.Top, rect.Bottom, clWhite);
            hLine(canvas, rect.Left, rect.Right, rect.Bottom - 1, clGray);
            if (cell == last)
                vLine(canvas, rect.Right - 1, rect.Top, rect.Bottom, clGray);
        }
    }
    // Types whose labels do not draw their own lines get a separator at each cell's end, plus a
    // grey line along the bar's edge.
    if (type != TPlannerType::plDay && type != TPlannerType::plHalfDayPeriod &&
        type != TPlannerType::plTimeLine) {
        if (!turned) {
            hLine(canvas, rect.Left, rect.Right, rect.Bottom - 1, side.SeparatorLineColor());
            vLine(canvas, rect.Right - 1, rect.Top, rect.Bottom, clGray);
        } else {
            vLine(canvas, rect.Right - 1, rect.Top, rect.Bottom, side.SeparatorLineColor());
            hLine(canvas, rect.Left, rect.Right, rect.Bottom - 1, clGray);
        }
    }

    // The handler replaces only the labels; the background and lines are already drawn.
    if (planner.OnPlannerSideDraw) {
        Raise(planner.OnPlannerSideDraw, planner, canvas, rect, cell);
        return;
    }
    // The labels are inset 4 pixels at the sides and 1 pixel at the top and bottom.
    const TRect labels{rect.Left + 4, rect.Top + 1, rect.Right - 4, rect.Bottom - 1};
    // Labels drawn for a group of cells must stay inside this one.
    canvas.SaveState();
    canvas.IntersectClipRect(rect);
    canvas.Font().Assign(font);
    if (occupied && !active)
        canvas.Font().SetColor(side.OccupiedFontColor());
    // Labels are named by the position a gap cell stands for, or by the line itself.
    const int position = gapCell ? gapPos : line;
    // A failing strings handler still leaves the canvas as the next cell expects it.
    try {
        if (turned)
            paintHorizontalLabels(canvas, planner, labels, rect, cell, position);
        else
            paintVerticalLabels(canvas, planner, labels, rect, cell, position, first);
    } catch (...) {
        canvas.RestoreState();
        throw;
    }
    canvas.RestoreState();
}

// The selection is stored before any early return, so the next call compares against the latest
// one even when nothing was repainted.
void TPlannerGrid::followSideSelection()
{
    const TGridRect now = Selection();
    const TGridRect before = m_sideSelection;
    m_sideSelection = now;
    // Nothing to repaint when there is no active colour and labels are not grouped.
    if (m_planner.Sidebar().ActiveColor() == clNone && m_planner.Display().DisplayText() <= 0)
        return;
    if (before.Left == now.Left && before.Top == now.Top && before.Right == now.Right &&
        before.Bottom == now.Bottom)
        return;
    // The grid repaints the selected position cells itself; the side bar is a fixed line
    // outside the selection, so its cells of the old and new selection are asked for here,
    // one cell wider for the lines drawn on a neighbour's edge.
    const bool turned = horizontal();
    // The side-bar line is the first or the last line of the grid.
    const int sideLine = isSideBarLine(0) ? 0 : (turned ? RowCount() : ColCount()) - 1;
    // Widens the range by one cell on each side and clamps it to the grid's cells. Example: a
    // selection of cells 3 to 5 repaints 2 to 6.
    auto repaint = [&](int from, int to) {
        from = std::max(0, from - 1);
        to = std::min(CellCount() - 1, to + 1);
        if (from > to)
            return;
        if (turned)
            InvalidateGridRect(from, sideLine, to, sideLine);
        else
            InvalidateGridRect(sideLine, from, sideLine, to);
    };
    // A negative Left counts as having no earlier selection to clear.
    if (before.Left >= 0)
        repaint(turned ? before.Left : before.Top, turned ? before.Right : before.Bottom);
    repaint(turned ? now.Left : now.Top, turned ? now.Right : now.Bottom);
}
