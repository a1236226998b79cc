// The planner's time services: what a cell means in each planner mode (TimeToCell,
// CellToTimeRange), which cells are working time (IsActive, CellBrush), the texts that stand
// for times (DayName, PlanTimeToStrings, TimeText), and an item's start and end read and
// written in mode terms with the caption and range texts built from them.
#include "comp/Planner/Planner.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Exceptions.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/Math.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RaiseEvent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>

namespace {

int truncInt(double v)
{
    // Only NaN compares unequal to itself, so NaN gives 0.
    if (!(v == v))
        return 0;
    // The value is clamped to the int range before Trunc, so a huge or infinite double ends at
    // INT_MIN or INT_MAX. For example, 2.9 gives 2 and -2.9 gives -2.
    return HoldInt(Trunc(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

int nearestInt(double v)
{
    if (!(v == v))
        return 0;
    // This is the rounding twin of truncInt, with the same NaN and range handling.
    return HoldInt(Round(std::clamp(v, double(INT_MIN), double(INT_MAX))));
}

// The time of day in whole minutes; 0 for a value that does not decode.
int minutesOfDay(TDateTime value)
{
    int h = 0, m = 0, s = 0, ms = 0;
    if (!TryDecodeTime(value, h, m, s, ms))
        return 0;
    // Seconds and milliseconds are dropped. For example, 10:30:59 gives 630.
    return h * 60 + m;
}

// 1 = Sunday .. 7 = Saturday, 0 for a value outside the calendar.
int safeDayOfWeek(TDateTime value)
{
    int y = 0, m = 0, d = 0;
    // The date is decoded only to check that it is valid, so DayOfWeek is called only on a value
    // that decodes.
    if (!TryDecodeDate(value, y, m, d))
        return 0;
    return DayOfWeek(value);
}

// Texts of dates that do not exist are empty rather than an error in the middle of a paint.
QString formatDate(const QString& pattern, TDateTime value)
{
    try {
        // Any Exception from the formatter turns into an empty text, so one bad date does not end
        // a paint.
        return FormatDateTime(pattern, value);
    } catch (const Exception&) {
        return QString();
    }
}

QString shortDate(TDateTime value)
{
    try {
        return DateToStr(value);
    } catch (const Exception&) {
        return QString();
    }
}

QString longTime(TDateTime value)
{
    try {
        return TimeToStr(value);
    } catch (const Exception&) {
        return QString();
    }
}

// Minutes as a fraction of a day, days included; EncodeTime for 0..1439.
double minutesToTime(int minutes)
{
    // For example, 720 gives 0.5, and 1500 gives one day plus 60 minutes.
    return double(minutes) / MinsPerDay;
}

// The start's minutes with the cells hidden before the display taken off, a day on so that
// an early start stays positive; held at the ends for offsets from far-away dates.
int clippedStartMinutes(int beginMinutes, const TPlannerDisplay& d, int beginOffset)
{
    // The arithmetic runs in 64 bits so that a large offset cannot overflow. For example, begin
    // 480, unit 30 and offset 2 give 480 - 60 + 1440 = 1860; PlanTimeToStrings then wraps this to
    // hour 7 and minute 0.
    return HoldInt(std::int64_t(beginMinutes) - std::int64_t(d.DisplayUnit()) * beginOffset +
                   MinsPerDay);
}

std::int64_t floorDiv(std::int64_t a, std::int64_t b)
{
    // C++ division truncates toward zero, so one is taken off when there is a remainder and the
    // signs differ. For example, floorDiv(-1, 12) is -1, not 0, while floorDiv(-12, 12) stays -1.
    std::int64_t q = a / b;
    if ((a % b != 0) && ((a < 0) != (b < 0)))
        --q;
    return q;
}

// Year and month of the month `offset` months after year/month (a year past the calendar
// simply yields no date later on).
void addMonths(int year, int month, int offset, int& y, int& m)
{
    // Months are counted from year 0 as one index. For example, 2020/11 plus 3 gives index 24253,
    // which is year 2021, month 2. Also 2020/1 minus 1 floors to year 2019, month 12.
    const std::int64_t index = std::int64_t(year) * 12 + (std::int64_t(month) - 1) + offset;
    const std::int64_t years = floorDiv(index, 12);
    y = HoldInt(years);
    m = int(index - years * 12) + 1;
}

// Months from the mode's month to year/month.
int monthsFrom(const TPlannerMode& mode, int year, int month)
{
    // For example, a mode month of 2020/11 and a date in 2021/2 give 12 - 9 = 3.
    return HoldInt((std::int64_t(year) - mode.Year()) * 12 + (std::int64_t(month) - mode.Month()));
}

TDateTime tryDate(int year, int month, int day)
{
    TDateTime result = 0;
    // A day that does not exist gives date 0 instead of raising.
    if (!TryEncodeDate(year, month, day, result))
        return 0;
    return result;
}

} // namespace

// --- Cells and times --------------------------------------------------------------------

int TCustomPlanner::TimeToCell(TDateTime value)
{
    const TPlannerDisplay& d = *m_display;
    const TPlannerMode& mode = *m_mode;
    const int unit = d.DisplayUnit();
    const int m = minutesOfDay(value);
    switch (mode.PlannerType()) {
    case TPlannerType::plDay:
        // For example, with offset 0, unit 30 and DisplayStart 16, the time 9:15 (555 minutes)
        // gives 555 / 30 - 16 = 2. A time before the display gives a negative cell.
        return (m - d.DisplayOffset()) / unit - d.DisplayStart();
    case TPlannerType::plWeek:
        // Whole days since MonthStartDate, truncated toward zero.
        return truncInt(value - mode.MonthStartDate());
    case TPlannerType::plMonth: {
        int y = 0, mo = 0, day = 0;
        if (!TryDecodeDate(value, y, mo, day))
            return 0;
        // The cell is the day of the month minus one, whatever the month; an undecodable value
        // gives 0.
        return day - 1;
    }
    case TPlannerType::plDayPeriod: {
        const TDateTime start = mode.PeriodStartDate();
        // Values at or before the period start give cell 0. For example, start + 2.6 gives 3 + 1 =
        // 4.
        return value > start ? nearestInt(value - start) + 1 : 0;
    }
    case TPlannerType::plHalfDayPeriod: {
        const TDateTime start = mode.PeriodStartDate();
        // Cells are counted in half days, shifted by one day. For example, start + 0.1 gives
        // nearestInt(2.2) = 2.
        return value > start ? nearestInt((value - start + 1) * 2) : 0;
    }
    case TPlannerType::plTimeLine: {
        // The number of units shown per day. For example, unit 60 with 8 units hidden at the
        // beginning and 4 at the end gives 24 - 12 = 12.
        const std::int64_t perDay =
            std::int64_t(MinsPerDay / unit) - mode.TimeLineNVUBegin() - mode.TimeLineNVUEnd();
        const TDateTime lineStart = mode.TimeLineStart();
        // Days before the start count from the day the value falls on; midnight of an
        // earlier day is that day's first cell, not the one a day before it.
        const std::int64_t days = truncInt(std::floor(value - lineStart));
        // Minutes before the hidden start units fall on the day's first shown cell. For example,
        // with unit 60, 8 hidden units and a value of 10:30 one day after the start, the cell is 1
        // * 12 + (630 - 480) / 60 = 14.
        const std::int64_t skipped = std::int64_t(mode.TimeLineNVUBegin()) * unit;
        const std::int64_t inDay = m < skipped ? 0 : m - skipped;
        return HoldInt(days * perDay + inDay / unit);
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        return TimeToIndex(value);
    case TPlannerType::plMultiMonth:
        // plMultiMonth has no single cell axis here and maps every time to 0.
        break;
    }
    return 0;
}

void TCustomPlanner::CellToTimeRange(int cell, TDateTime& start, TDateTime& end)
{
    const TPlannerDisplay& d = *m_display;
    const TPlannerMode& mode = *m_mode;
    const int unit = d.DisplayUnit();
    switch (mode.PlannerType()) {
    case TPlannerType::plDay: {
        // The time is taken on today's date from CurrentTime. For example, DisplayStart 16, cell
        // 0, unit 30 and offset 0 give 8:00 to 8:30. A start or end outside 0:00..23:59 leaves the
        // caller's value unchanged.
        const std::int64_t t = (std::int64_t(d.DisplayStart()) + cell) * unit + d.DisplayOffset();
        const TDateTime day = Int(CurrentTime());
        if (t >= 0 && t / 60 < 24)
            start = day + minutesToTime(int(t));
        if (t + unit >= 0 && (t + unit) / 60 <= 23)
            end = day + minutesToTime(int(t + unit));
        return;
    }
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
        // Each cell is one whole day; end is the next midnight.
        start = mode.MonthStartDate() + cell;
        end = start + 1;
        return;
    case TPlannerType::plDayPeriod:
        start = mode.PeriodStartDate() + cell;
        end = start + 1;
        return;
    case TPlannerType::plHalfDayPeriod:
        // Each cell is half a day. For example, cell 3 starts at start + 1.5 and ends half a day
        // later.
        start = mode.PeriodStartDate() + cell / 2.0;
        end = start + 0.5;
        return;
    case TPlannerType::plMultiMonth:
        // Only cells for days of the mode's own month get a date, and start and end are then the
        // same day. Other cells leave both values unchanged.
        if (cell >= 0 && cell < DaysInAMonth(mode.Year(), mode.Month())) {
            start = tryDate(mode.Year(), mode.Month(), cell + 1);
            end = start;
        }
        return;
    case TPlannerType::plTimeLine: {
        const std::int64_t perDay =
            std::int64_t(MinsPerDay / unit) - mode.TimeLineNVUBegin() - mode.TimeLineNVUEnd();
        // Without a single shown unit per day no cell has a time.
        if (perDay <= 0)
            return;
        // C++ division and remainder truncate toward zero, so a negative cell is first raised by
        // whole days to find its unit, and its day is then moved back below.
        std::int64_t c = cell;
        if (c < 0)
            c += ((-c + perDay - 1) / perDay) * perDay;
        // For example, with 12 units per day, cell -1 gives c = 11, base is the start day, and the
        // day shift below makes it the previous day's last shown unit. Cell -12 gives c = 0 and
        // base one day back, with no shift.
        const TDateTime base = Int(mode.TimeLineStart()) + double(cell / perDay);
        const std::int64_t inDay = c % perDay + mode.TimeLineNVUBegin();
        start = base + double(inDay * unit) / MinsPerDay;
        end = base + double((inDay + 1) * unit) / MinsPerDay;
        if (cell < 0 && cell % perDay != 0) {
            start -= 1;
            end -= 1;
        }
        return;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        // A custom cell runs from its own index time to the next index's time.
        start = IndexToTime(cell);
        end = IndexToTime(cell + 1);
        return;
    }
}

// --- Active cells -----------------------------------------------------------------------

static bool activeByMode(TCustomPlanner& planner, unsigned inactiveDays, int cell, int pos)
{
    const TPlannerDisplay& d = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    // Bits 1 to 7 of inactiveDays stand for Sunday to Saturday; bit 0 is never tested. A date that
    // does not decode gives day 0 and is never inactive.
    auto inactiveDay = [&](TDateTime value) {
        const int dow = safeDayOfWeek(value);
        return dow > 0 && (inactiveDays & (1u << dow)) != 0;
    };
    switch (mode.PlannerType()) {
    case TPlannerType::plDay: {
        const TPositionProp* prop = planner.PositionProps().Applies(pos);
        // A position's own properties, when they apply, replace the display's active range. Cells
        // from `from` up to but not including `to` are active.
        const int from = prop ? prop->ActiveStart : d.ActiveStart();
        const int to = prop ? prop->ActiveEnd : d.ActiveEnd();
        return !(cell < from || cell >= to);
    }
    case TPlannerType::plWeek: {
        // In each run of seven cells counted from WeekStart, the first two are inactive. For
        // example, with WeekStart 2, cells 2, 3, 9 and 10 are inactive.
        const int r = (cell - mode.WeekStart()) % 7;
        return !(r == 0 || r == 1);
    }
    case TPlannerType::plMonth:
        return !inactiveDay(mode.MonthStartDate() + cell);
    case TPlannerType::plDayPeriod:
        return !inactiveDay(mode.PeriodStartDate() + cell);
    case TPlannerType::plHalfDayPeriod:
        return !inactiveDay(mode.PeriodStartDate() + cell / 2.0);
    case TPlannerType::plMultiMonth: {
        int y = 0, m = 0;
        // Each position is one month after the mode's month. Cells past that month's last day are
        // inactive.
        addMonths(mode.Year(), mode.Month(), pos, y, m);
        if (cell >= DaysInAMonth(y, m) || cell < 0)
            return false;
        return !inactiveDay(tryDate(y, m, cell + 1));
    }
    case TPlannerType::plTimeLine: {
        const int unit = d.DisplayUnit();
        const std::int64_t shown =
            MinsPerDay -
            std::int64_t(unit) * (std::int64_t(mode.TimeLineNVUEnd()) + mode.TimeLineNVUBegin());
        // With no minutes shown per day, every cell counts as active.
        if (shown <= 0)
            return true;
        // The cell's day is its shown minutes divided by the minutes shown per day. For example,
        // unit 60, 720 shown minutes and cell 14 give 840 / 720, whose whole part is 1, so the day
        // after the line start.
        return !inactiveDay(Int(double(cell) * unit / shown) + mode.TimeLineStart());
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        break;
    }
    return true;
}

bool TCustomPlanner::IsActive(int cell, int pos)
{
    // The mode's answer is passed to OnCellActive, and the value returned is whatever `active`
    // holds after the event. CellBrush calls activeByMode directly, so its colour does not go
    // through this event.
    bool active = activeByMode(*this, m_inactiveDaySet, cell, pos);
    Raise(OnCellActive, *this, cell, active, pos);
    return active;
}

void TCustomPlanner::CellBrush(int pos, int cell, TBrush& brush)
{
    // Position properties, when they apply, replace the display's colours. Bands, when shown,
    // replace both: odd cells take the primary colour, even cells the secondary.
    const TPositionProp* prop = m_positionProps->Applies(pos);
    TColor active = prop ? prop->ColorActive : m_display->ColorActive();
    TColor inactive = prop ? prop->ColorNonActive : m_display->ColorNonActive();
    if (m_bands.Show()) {
        const bool odd = cell % 2 != 0;
        active = odd ? m_bands.ActivePrimary() : m_bands.ActiveSecondary();
        inactive = odd ? m_bands.NonActivePrimary() : m_bands.NonActiveSecondary();
    }
    brush.SetStyle(TBrushStyle::bsSolid);
    brush.SetColor(active);
    if (!activeByMode(*this, m_inactiveDaySet, cell, pos))
        brush.SetColor(inactive);
    // Cells below MinSelection or at or past MaxSelection get the no-select brush, which overrides
    // the active colour. A bound of 0 is not checked. For example, MinSelection 4 marks cells 0 to
    // 3.
    if (prop && ((prop->MinSelection > 0 && cell < prop->MinSelection) ||
                 (prop->MaxSelection > 0 && cell >= prop->MaxSelection))) {
        brush.SetStyle(prop->BrushNoSelect);
        brush.SetColor(prop->ColorNoSelect);
    }
}

// --- Time texts -------------------------------------------------------------------------

QString TCustomPlanner::DayName(int n) const
{
    static const char* const builtIn[7] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    // Numbers 1 to 7 are used as given. Larger ones are reduced modulo 7, and anything below 1 is
    // raised by sevens. For example, 14 gives 7, 0 gives 7, and -3 gives 4.
    int k = n < 8 ? n : n % 7;
    if (k < 1)
        k += 7 * ((1 - k + 6) / 7);
    // A user name list is used only when it reaches the wanted day; otherwise the built-in English
    // abbreviation is used.
    if (m_dayNames.Count() >= k)
        return m_dayNames[k - 1];
    return QString::fromLatin1(builtIn[k - 1]);
}

void TCustomPlanner::PlanTimeToStrings(int minutes, QString& hours, QString& mins, QString& ampm)
{
    // Raised by whole days until not negative (a remainder cannot overflow).
    if (minutes < 0) {
        minutes %= MinsPerDay;
        if (minutes < 0)
            minutes += MinsPerDay;
    }
    // Values of a day or more wrap too. For example, 1860 gives hour 31 % 24 = 7.
    int h = minutes / 60 % 24;
    const int minute = minutes % 60;
    const TFormatSettings& fs = FormatSettings();
    // Empty AM or PM strings in the format settings fall back to "AM" and "PM".
    const QString am = fs.TimeAMString.isEmpty() ? QStringLiteral("AM") : fs.TimeAMString;
    const QString pm = fs.TimePMString.isEmpty() ? QStringLiteral("PM") : fs.TimePMString;
    mins = Format(QStringLiteral("%.2d"), minute);
    ampm.clear();
    switch (m_hourType) {
    case THourType::ht24hrs:
        break;
    // Hours 13 to 23 become 1 to 11, while 0 and 12 stay as they are.
    case THourType::ht12hrs:
        if (h > 12)
            h -= 12;
        break;
    case THourType::htAMPM0:
        ampm = h < 12 ? am : pm;
        if (h > 12)
            h -= 12;
        break;
    case THourType::htAMPM1:
        // Hours 1 to 12 are AM, and 0 and 13 to 23 are PM. For example, 12:00 is 12 AM and 0:30 is
        // 0 PM.
        ampm = (h >= 1 && h <= 12) ? am : pm;
        if (h > 12)
            h -= 12;
        break;
    case THourType::htAMPMOnce:
        // On the hour, the minutes text is replaced by AM or PM. For example, 14:00 gives hours
        // "2" and mins "PM", and ampm stays empty.
        if (minute == 0)
            mins = h < 12 ? am : pm;
        if (h > 12)
            h -= 12;
        break;
    }
    hours = Format(QStringLiteral("%d"), h);
    // minutes is not negative here, so the unsigned cast keeps its value. Handlers receive the
    // texts after the hour type has been applied.
    Raise(OnPlanTimeToStrings, *this, unsigned(minutes), hours, mins, ampm);
}

QString TCustomPlanner::TimeText(int minutes)
{
    QString hours, mins, ampm;
    PlanTimeToStrings(minutes, hours, mins, ampm);
    // For example, with htAMPM0 and ':' as TimeSeparator, 810 minutes gives "1:30 PM".
    QString text = hours + FormatSettings().TimeSeparator + mins;
    if (!ampm.isEmpty())
        text += QLatin1Char(' ') + ampm;
    return text;
}

// --- Item times -------------------------------------------------------------------------

void TPlannerItem::SetItemStartTime(TDateTime value)
{
    TCustomPlanner& planner = Planner();
    const TPlannerDisplay& d = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    const TPlannerType type = mode.PlannerType();
    // The exact time is kept only in modes whose cell fields do not carry the time of day by
    // themselves.
    if (type != TPlannerType::plMultiMonth && type != TPlannerType::plCustom &&
        type != TPlannerType::plCustomList)
        m_exactStart = value;
    const int unit = d.DisplayUnit();
    const int m = minutesOfDay(value);
    const TDateTime s = mode.PeriodStartDate();
    const TDateTime e = mode.PeriodEndDate();
    switch (type) {
    case TPlannerType::plDay: {
        // Cells start DisplayOffset minutes into their unit, as TimeToCell counts them: a
        // time written from a cell comes back to the same cell.
        const int shifted = m - d.DisplayOffset();
        // With RoundTime, the nearest cell is used; otherwise the cell containing the time. For
        // example, with unit 30 and DisplayStart 16, the time 8:20 (500 minutes) gives cell 1
        // rounded or cell 0 truncated. m_beginMinutes keeps the exact minutes either way.
        SetItemBegin(planner.RoundTime ? nearestInt(double(shifted) / unit) - d.DisplayStart()
                                       : shifted / unit - d.DisplayStart());
        m_beginMinutes = m;
        return;
    }
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
    case TPlannerType::plDayPeriod: {
        // A day on or before the period start begins at cell 0, with the days before it kept in
        // m_beginOffset. For example, three days before the start gives offset 3. A day past the
        // period end is hidden.
        const int day = truncInt(value);
        if (day <= s || day > e) {
            m_beginOffset = truncInt(s - day);
            SetItemBegin(0);
            if (day > e)
                SetVisible(false);
        } else {
            m_beginOffset = 0;
            SetItemBegin(truncInt(value - s));
        }
        return;
    }
    case TPlannerType::plHalfDayPeriod:
        if (value < s || value > e) {
            // The offset before the period is counted in half days and truncated.
            m_beginOffset = truncInt((s - value) * 2);
            SetItemBegin(0);
        } else {
            m_beginOffset = 0;
            SetItemBegin(truncInt((value - s) * 2));
        }
        return;
    case TPlannerType::plMultiMonth: {
        int y = 0, mo = 0, day = 0;
        if (!TryDecodeDate(value, y, mo, day))
            return;
        // The position is the month offset from the mode's month, held within the existing
        // positions; the cell is the day minus one.
        const int index = monthsFrom(mode, y, mo);
        SetItemPos(std::clamp(index, 0, std::max(planner.Positions() - 1, 0)));
        SetItemBegin(day - 1);
        return;
    }
    case TPlannerType::plTimeLine: {
        const int c = planner.TimeToCell(value);
        // A time before the line start gives a negative cell, which is kept as an offset while the
        // item begins at cell 0.
        if (c < 0) {
            m_beginOffset = -c;
            SetItemBegin(0);
        } else {
            m_beginOffset = 0;
            SetItemBegin(c);
        }
        // The time of day given, not the cell's, is what the start text shows.
        m_beginMinutes = m;
        return;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        SetItemBegin(planner.TimeToIndex(value));
        return;
    }
}

void TPlannerItem::SetItemEndTime(TDateTime value)
{
    TCustomPlanner& planner = Planner();
    const TPlannerDisplay& d = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    const TPlannerType type = mode.PlannerType();
    if (type != TPlannerType::plMultiMonth && type != TPlannerType::plCustom &&
        type != TPlannerType::plCustomList)
        m_exactEnd = value;
    const int unit = d.DisplayUnit();
    const int m = minutesOfDay(value);
    const TDateTime s = mode.PeriodStartDate();
    const TDateTime e = mode.PeriodEndDate();
    const int span = d.DisplayEnd() - d.DisplayStart();
    switch (type) {
    case TPlannerType::plDay: {
        m_beginOffset = 0;
        m_endOffset = 0;
        int shift = 0;
        // The end's day is compared with the exact start's day, so SetItemStartTime must run first
        // to set m_exactStart and m_beginMinutes. For example, 22:00 on one day to 1:00 on the
        // next gives an end of 60 + 1440 = 1500.
        if (Int(value) > Int(m_exactStart))
            shift = MinsPerDay;
        else if (Int(value) < Int(m_exactStart))
            shift = -MinsPerDay;
        int end = m + shift;
        // An end before the start runs past midnight: the end moves on a day, the start stays.
        if (end < m_beginMinutes)
            end += MinsPerDay;
        m_endMinutes = end;
        auto cellOf = [&](int minutes) {
            minutes -= d.DisplayOffset();
            // Without RoundTime, an end partway into a cell covers that cell. For example, with
            // unit 30, 510 minutes gives 17 and 511 gives 18, before DisplayStart is subtracted.
            return planner.RoundTime ? nearestInt(double(minutes) / unit) - d.DisplayStart()
                                     : (minutes - 1) / unit + 1 - d.DisplayStart();
        };
        // An end past EndLimit ends at span + 1, with the whole units beyond the limit kept in
        // m_endOffset.
        if (end > d.EndLimit()) {
            m_endOffset = planner.RoundTime ? nearestInt(double(end - d.EndLimit()) / unit)
                                            : (end - d.EndLimit()) / unit;
            SetItemEnd(span + 1);
        } else if (d.StartLimit() > m_beginMinutes) {
            // An item that ends before StartLimit has no cells at all and is moved into the
            // header.
            if (d.StartLimit() > end) {
                SetInHeader(true);
            } else {
                // The cells before the display, rounded up so that the start read back lies
                // at or before the real one.
                const int before = (d.StartLimit() - m_beginMinutes + unit - 1) / unit;
                SetItemBegin(0);
                m_beginOffset = before;
                SetItemEnd(cellOf(end));
            }
        } else {
            SetItemEnd(cellOf(end));
        }
        // With RoundTime, an item that rounds to no cells is widened to one.
        if (planner.RoundTime && m_itemEnd == m_itemBegin)
            SetItemEnd(m_itemEnd + 1);
        m_endMinutes = end;
        return;
    }
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
    case TPlannerType::plDayPeriod: {
        // The end cell is exclusive, so it is the day count from the period start plus one. For
        // example, start + 2.5 gives 3. Days past the period end go into m_endOffset, and an end
        // before the start hides the item.
        m_endOffset = truncInt(value) > e ? truncInt(value - e) : 0;
        int v = truncInt(value - s) + 1;
        if (v < 0)
            v = d.DisplayStart();
        if (v > span)
            v = span + 1;
        if (value >= s)
            SetItemEnd(v);
        else
            SetVisible(false);
        return;
    }
    case TPlannerType::plHalfDayPeriod: {
        // An end in the afternoon covers one more half-day cell. For example, start + 1.75 on a
        // date whose fraction is .75 gives 3 + 1 = 4.
        int v = truncInt((value - s) * 2) + (Frac(value) >= 0.5 ? 1 : 0);
        if (v < 0)
            v = d.DisplayStart();
        if (v > span)
            v = span + 1;
        SetItemEnd(v);
        m_endOffset = Int(value) > Int(e) ? nearestInt((value - e) * 2) : 0;
        return;
    }
    case TPlannerType::plMultiMonth: {
        int y = 0, mo = 0, day = 0;
        if (!TryDecodeDate(value, y, mo, day))
            return;
        const int index = monthsFrom(mode, y, mo);
        SetItemPos(std::clamp(index, 0, std::max(planner.Positions() - 1, 0)));
        // The day of the month is the exclusive end cell: day - 1 + 1.
        SetItemEnd(day);
        return;
    }
    case TPlannerType::plTimeLine: {
        const int c = planner.TimeToCell(value);
        // Cells past DisplayEnd + 1 are kept in m_endOffset, and the item stops at the display's
        // end.
        if (c > d.DisplayEnd() + 1) {
            m_endOffset = c - (d.DisplayEnd() + 1);
            SetItemEnd(d.DisplayEnd() + 1);
        } else {
            m_endOffset = 0;
            SetItemEnd(c);
        }
        m_endMinutes = m;
        return;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        SetItemEnd(planner.TimeToIndex(value));
        return;
    }
}

TDateTime TPlannerItem::ItemStartTime()
{
    TCustomPlanner& planner = Planner();
    const TPlannerDisplay& d = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    switch (mode.PlannerType()) {
    case TPlannerType::plDay: {
        int minutes = m_beginMinutes;
        // Minutes of a day or more are split into whole days. For example, 1500 gives one day and
        // 60 minutes. The date comes from the item's position through PositionToDay.
        const int days = minutes >= MinsPerDay ? minutes / MinsPerDay : 0;
        minutes -= days * MinsPerDay;
        TDateTime t = minutesToTime(minutes);
        // Units hidden before the display are taken back off, so the time read back lies at or
        // before the one written.
        if (m_beginOffset > 0)
            t -= double(std::int64_t(m_beginOffset) * d.DisplayUnit()) / MinsPerDay;
        return t + planner.PositionToDay(m_itemPos) + days;
    }
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
        // Whole days from the cells, plus the time of day of the exact start.
        return mode.MonthStartDate() - m_beginOffset + m_itemBegin + Frac(m_exactStart);
    case TPlannerType::plDayPeriod:
        return mode.PeriodStartDate() - m_beginOffset + m_itemBegin + Frac(m_exactStart);
    case TPlannerType::plHalfDayPeriod:
        // Half-day cells carry no other time of day, so the result is the cell's midnight or noon.
        return mode.PeriodStartDate() + (m_itemBegin - m_beginOffset) / 2.0;
    case TPlannerType::plMultiMonth: {
        int y = 0, m = 0;
        addMonths(mode.Year(), mode.Month(), m_itemPos, y, m);
        // The item's position selects the month; a day that does not exist gives date 0 plus the
        // time fraction.
        return tryDate(y, m, m_itemBegin + 1) + Frac(m_exactStart);
    }
    case TPlannerType::plTimeLine: {
        TDateTime start = 0, end = 0;
        // The first cell, moved back by the offset, is the one whose start is read.
        planner.CellToTimeRange(m_itemBegin - m_beginOffset, start, end);
        return start;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        return planner.IndexToTime(m_itemBegin);
    }
    return 0;
}

TDateTime TPlannerItem::ItemEndTime()
{
    TCustomPlanner& planner = Planner();
    const TPlannerMode& mode = planner.Mode();
    switch (mode.PlannerType()) {
    case TPlannerType::plDay: {
        int minutes = m_endMinutes;
        const int days = minutes >= MinsPerDay ? minutes / MinsPerDay : 0;
        minutes -= days * MinsPerDay;
        return minutesToTime(minutes) + planner.PositionToDay(m_itemPos) + days;
    }
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
        // The end cell is exclusive, hence the minus one. For example, m_itemEnd 3 with no offset
        // gives MonthStartDate + 2 plus the exact end's time of day.
        return mode.MonthStartDate() - 1 + m_endOffset + m_itemEnd + Frac(m_exactEnd);
    case TPlannerType::plDayPeriod:
        return mode.PeriodStartDate() - 1 + m_endOffset + m_itemEnd + Frac(m_exactEnd);
    case TPlannerType::plHalfDayPeriod:
        return mode.PeriodStartDate() + (m_itemEnd + m_endOffset) / 2.0;
    case TPlannerType::plMultiMonth: {
        int y = 0, m = 0;
        addMonths(mode.Year(), mode.Month(), m_itemPos, y, m);
        TDateTime day = 0;
        // An end past the month's last day is the first of the next month.
        if (m_itemEnd > DaysInAMonth(y, m)) {
            int ny = 0, nm = 0;
            addMonths(y, m, 1, ny, nm);
            day = tryDate(ny, nm, 1);
        } else {
            day = tryDate(y, m, m_itemEnd);
        }
        return day + Frac(m_exactEnd);
    }
    case TPlannerType::plTimeLine: {
        TDateTime start = 0, end = 0;
        // The exclusive end cell's start is the moment the last covered cell ends.
        planner.CellToTimeRange(m_itemEnd + m_endOffset, start, end);
        return start;
    }
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        return planner.IndexToTime(m_itemEnd);
    }
    return 0;
}

TDateTime TPlannerItem::ItemRealStartTime()
{
    // Exact times, when held, replace the ones read back from cells.
    return m_hasExactTimes ? m_exactStart : ItemStartTime();
}

TDateTime TPlannerItem::ItemRealEndTime()
{
    // An item in the header also reports its exact end.
    return (m_hasExactTimes || m_inHeader) ? m_exactEnd : ItemEndTime();
}

// --- Item texts -------------------------------------------------------------------------

QString TPlannerItem::CaptionTimeText()
{
    TCustomPlanner& planner = Planner();
    const TPlannerDisplay& d = planner.Display();
    const TPlannerMode& mode = planner.Mode();
    const QString& format = mode.DateTimeFormat();
    const QString dash = QStringLiteral(" - ");
    switch (mode.PlannerType()) {
    case TPlannerType::plDay: {
        QString start, end;
        // Exact times and header items show the exact clock times. Otherwise the cell-derived
        // minutes are shown, clipped as in StartText.
        if (m_hasExactTimes || m_inHeader) {
            start = planner.TimeText(minutesOfDay(m_exactStart));
            end = planner.TimeText(minutesOfDay(m_exactEnd));
        } else {
            start = planner.TimeText(clippedStartMinutes(m_beginMinutes, d, m_beginOffset));
            end = planner.TimeText(m_endMinutes);
        }
        const TDateTime startDay = Int(ItemRealStartTime());
        const TDateTime endDay = Int(ItemRealEndTime());
        // Dates are added only when the item spans two days and neither day is zero.
        if (startDay != 0 && endDay != 0 && startDay != endDay) {
            start += QLatin1Char(' ') + shortDate(startDay);
            end += QLatin1Char(' ') + shortDate(endDay);
        }
        return start + dash + end;
    }
    case TPlannerType::plWeek: {
        const TDateTime monthStart = mode.MonthStartDate();
        // Day names count from WeekStart. The date follows only when a format is set, and the end
        // part appears only for items longer than one cell, whose last cell is m_itemEnd - 1.
        QString text = planner.DayName(m_itemBegin - mode.WeekStart());
        if (!format.isEmpty())
            text += QLatin1Char(' ') + formatDate(format, monthStart + m_itemBegin - m_beginOffset +
                                                              TimeOf(ItemRealStartTime()));
        if (m_itemEnd - m_itemBegin > 1) {
            text += dash + planner.DayName(m_itemEnd - mode.WeekStart() - 1);
            if (!format.isEmpty())
                text += QLatin1Char(' ') + formatDate(format, monthStart + m_itemEnd + m_endOffset -
                                                                  1 + TimeOf(ItemRealEndTime()));
        }
        return text;
    }
    case TPlannerType::plMonth:
    case TPlannerType::plDayPeriod: {
        const TDateTime start = mode.PeriodStartDate();
        QString text =
            formatDate(format, start + m_itemBegin - m_beginOffset + TimeOf(ItemRealStartTime()));
        if (m_itemEnd - m_itemBegin > 1)
            text += dash + formatDate(format, start + m_itemEnd + m_endOffset - 1 +
                                                  TimeOf(ItemRealEndTime()));
        return text;
    }
    case TPlannerType::plHalfDayPeriod: {
        const TDateTime start = mode.PeriodStartDate();
        const int first = m_itemBegin - m_beginOffset;
        const int last = m_itemEnd + m_endOffset;
        // An odd first cell starts in the afternoon. The last covered cell is last - 1, so an odd
        // last means it ends in the morning. For example, first 3 and last 6 show day 1 PM to day
        // 2 PM.
        return formatDate(format, Int(start + first / 2.0)) +
               (first % 2 != 0 ? QStringLiteral(" PM") : QStringLiteral(" AM")) + dash +
               formatDate(format, Int(start + (last - 1) / 2.0)) +
               (last % 2 != 0 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
    }
    case TPlannerType::plTimeLine: {
        if (m_hasExactTimes || m_inHeader) {
            QString start = longTime(m_exactStart);
            QString end = longTime(m_exactEnd);
            if (Int(m_exactStart) != Int(m_exactEnd)) {
                start += QLatin1Char(' ') + shortDate(m_exactStart);
                end += QLatin1Char(' ') + shortDate(m_exactEnd);
            }
            return start + dash + end;
        }
        TDateTime firstStart = 0, firstEnd = 0, lastStart = 0, lastEnd = 0;
        // The first and last covered cells give the range. The date is written once when both lie
        // on the same day.
        planner.CellToTimeRange(m_itemBegin - m_beginOffset, firstStart, firstEnd);
        planner.CellToTimeRange(m_itemEnd + m_endOffset - 1, lastStart, lastEnd);
        if (Int(firstStart) != Int(lastStart))
            return longTime(firstStart) + QLatin1Char(' ') + shortDate(firstStart) + dash +
                   longTime(lastEnd) + QLatin1Char(' ') + shortDate(lastEnd);
        return longTime(firstStart) + dash + longTime(lastEnd) + QLatin1Char(' ') +
               shortDate(firstStart);
    }
    case TPlannerType::plMultiMonth:
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        break;
    }
    // The remaining modes use the plain start and end texts.
    return StartText() + dash + EndText();
}

QString TPlannerItem::StartText()
{
    TCustomPlanner& planner = Planner();
    const TPlannerMode& mode = planner.Mode();
    switch (mode.PlannerType()) {
    case TPlannerType::plDay:
    case TPlannerType::plTimeLine:
        // Day and timeline modes show the start clock time, reduced by the units hidden before the
        // display.
        return planner.TimeText(
            clippedStartMinutes(m_beginMinutes, planner.Display(), m_beginOffset));
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
        return shortDate(mode.MonthStartDate() + m_itemBegin - m_beginOffset);
    case TPlannerType::plDayPeriod:
        return shortDate(mode.PeriodStartDate() + m_itemBegin - m_beginOffset);
    case TPlannerType::plHalfDayPeriod:
        return shortDate(mode.PeriodStartDate() + (m_itemBegin - m_beginOffset) / 2.0);
    case TPlannerType::plMultiMonth:
        return shortDate(ItemStartTime());
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        return formatDate(mode.DateTimeFormat(), ItemStartTime());
    }
    return QString();
}

QString TPlannerItem::EndText()
{
    TCustomPlanner& planner = Planner();
    const TPlannerMode& mode = planner.Mode();
    switch (mode.PlannerType()) {
    case TPlannerType::plWeek:
    case TPlannerType::plMonth:
        return shortDate(mode.MonthStartDate() - 1 + m_itemEnd + m_endOffset);
    case TPlannerType::plDayPeriod:
        return shortDate(mode.PeriodStartDate() - 1 + m_itemEnd + m_endOffset);
    case TPlannerType::plHalfDayPeriod:
        return shortDate(mode.PeriodStartDate() + (m_itemEnd + m_endOffset - 1) / 2.0);
    case TPlannerType::plMultiMonth:
        // ItemEndTime is exclusive, so one day back is the last day covered. For example, an end
        // of March 1 shows the end of February.
        return shortDate(ItemEndTime() - 1);
    case TPlannerType::plCustom:
    case TPlannerType::plCustomList:
        return formatDate(mode.DateTimeFormat(), ItemEndTime());
    case TPlannerType::plDay:
    case TPlannerType::plTimeLine:
        break;
    }
    // Day and timeline modes show the end minutes kept by SetItemEndTime.
    return planner.TimeText(m_endMinutes);
}
