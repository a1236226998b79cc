// The planner's time services in every planner mode: cells to times and back, active cells
// and cell brushes, day names and time texts, an item's start and end written and read, the
// caption and range texts, and the grid update that follows the display settings. The clock
// is pinned to Wednesday 11 March 2026, 10:00, so that the mode's dates are known: month
// start 1 March (a Sunday), week start (plWeek, WeekStart 0) Saturday 28 February, period
// 11 March to 28 April, time line from 11 March.
#include "PlannerFixture.h"
#include "comp/planutil/DateTimeList.h"
#include "platform/core/DateFormat.h"
#include "platform/core/FormatSettings.h"

#include <climits>
#include <cmath>
#include <functional>
#include <iterator>
#include <random>
#include <vector>

namespace {

using PlannerTime = PlannerFixture;

// Builds a date-time in the one year all cases use, so each case names only month, day and time.
TDateTime at(int month, int day, int hour = 0, int minute = 0)
{
    return EncodeDateTime(2026, month, day, hour, minute, 0, 0);
}

// Compares date-times to the millisecond.
void expectTime(TDateTime actual, TDateTime expected)
{
    // TDateTime counts days, so half a millisecond is 0.5 / MSecsPerDay. Values closer than that
    // count as equal, which absorbs rounding from encoding; on failure the actual value is printed
    // in a readable form.
    EXPECT_NEAR(actual, expected, 0.5 / MSecsPerDay)
        << FormatDateTime(QStringLiteral("yyyy-mm-dd hh:nn:ss"), actual).toStdString();
}

class PlannerModes : public PlannerFixture
{
protected:
    void mode(TPlannerType type)
    {
        // The mode is set and the custom list is replaced by four dates two days apart from the
        // 10th, so that the plCustomList cases read fixed entries.
        planner->Mode().SetPlannerType(type);
        planner->CustomDates().Clear();
        for (int day : {10, 12, 14, 16})
            planner->CustomDates().Add(at(3, day));
    }
};

struct CellCase
{
    TPlannerType type;
    TDateTime value;
    int cell;
};

TEST_F(PlannerModes, TimeToCellInEveryMode)
{
    using T = TPlannerType;
    // Day mode counts half hours from midnight: 9:45 is 19.5 cells and gives 19. Week mode counts
    // days from the week start, and month mode gives the day of the month less one. The time line
    // counts half hours from midnight of its start day and goes negative before it: 9:00 a day
    // later is 48 + 18 = 66, a day earlier −48 + 18 = −30. A custom-list date between entries
    // gives the later entry's index, and one after the last entry gives 0.
    const CellCase cases[] = {
        {T::plDay, at(3, 11, 8, 0), 16},
        {T::plDay, at(3, 11, 9, 45), 19},
        {T::plWeek, at(3, 4, 15, 0), 4},
        {T::plMonth, at(3, 15, 12, 0), 14},
        {T::plDayPeriod, at(3, 11), 0},
        // One more than the days since the period start, as the period grid counts them.
        {T::plDayPeriod, at(3, 13), 3},
        {T::plDayPeriod, at(3, 12, 12, 0), 3},
        {T::plHalfDayPeriod, at(3, 12, 12, 0), 5},
        {T::plHalfDayPeriod, at(3, 10), 0},
        {T::plTimeLine, at(3, 12, 9, 0), 66},
        {T::plTimeLine, at(3, 10, 9, 0), -30},
        // Midnight of an earlier day is that day's first cell, the start of CellToTimeRange(-48).
        {T::plTimeLine, at(3, 10), -48},
        {T::plTimeLine, at(3, 9), -96},
        {T::plTimeLine, at(3, 10, 0, 30), -47},
        {T::plMultiMonth, at(3, 20), 0},
        {T::plCustomList, at(3, 11), 1},
        {T::plCustomList, at(3, 20), 0},
    };
    for (const CellCase& c : cases) {
        SCOPED_TRACE(int(c.type));
        mode(c.type);
        EXPECT_EQ(planner->TimeToCell(c.value), c.cell);
    }
}

TEST_F(PlannerModes, TimeLineLeavesOutTheUnitsNotShown)
{
    mode(TPlannerType::plTimeLine);
    // With the first 16 half hours left out, each day has 48 − 16 = 32 cells. So 9:00 a day after
    // the start is 32 + (18 − 16) = 34, and 7:00, before the shown hours, falls to the day's first
    // cell, 0.
    planner->Mode().SetTimeLineNVUBegin(16); // the day starts at 08:00
    EXPECT_EQ(planner->TimeToCell(at(3, 12, 9, 0)), 34);
    EXPECT_EQ(planner->TimeToCell(at(3, 11, 7, 0)), 0);
}

struct RangeCase
{
    TPlannerType type;
    int cell;
    TDateTime start, end; // -1: left as it was
};

TEST_F(PlannerModes, CellToTimeRangeInEveryMode)
{
    using T = TPlannerType;
    // Week and month cells are whole days. A half-day cell ends at noon or at the next midnight.
    // Multi-month cell 30 is the 31st, starting and ending on that day; cell 31 has no day and
    // writes neither value. Time-line cell −1 is the last half hour before the start day, and the
    // last custom-list entry gets an end of 0.
    const RangeCase cases[] = {
        {T::plDay, 16, at(3, 11, 8, 0), at(3, 11, 8, 30)},
        // The last half hour has no end within the day.
        {T::plDay, 47, at(3, 11, 23, 30), -1},
        {T::plWeek, 3, at(3, 3), at(3, 4)},
        {T::plMonth, 3, at(3, 4), at(3, 5)},
        {T::plDayPeriod, 2, at(3, 13), at(3, 14)},
        {T::plHalfDayPeriod, 3, at(3, 12, 12, 0), at(3, 13)},
        {T::plMultiMonth, 30, at(3, 31), at(3, 31)},
        {T::plMultiMonth, 31, -1, -1},
        {T::plTimeLine, 50, at(3, 12, 1, 0), at(3, 12, 1, 30)},
        {T::plTimeLine, -1, at(3, 10, 23, 30), at(3, 11)},
        {T::plTimeLine, -48, at(3, 10), at(3, 10, 0, 30)},
        {T::plCustomList, 1, at(3, 12), at(3, 14)},
        {T::plCustomList, 3, at(3, 16), 0},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " cell " << c.cell);
        mode(c.type);
        // Both start at −1, so a case that expects −1 checks that CellToTimeRange left that value
        // unwritten.
        TDateTime start = -1, end = -1;
        planner->CellToTimeRange(c.cell, start, end);
        expectTime(start, c.start);
        expectTime(end, c.end);
    }
}

TEST_F(PlannerModes, CurrentDateOfTheDayModeComesFromTheEvent)
{
    // With the handler set, day mode takes its day from OnGetCurrentTime, so cell 18 becomes 9:00
    // of that day rather than of the pinned clock's day.
    planner->OnGetCurrentTime = [](TCustomPlanner&, TDateTime& now) { now = at(5, 1, 9, 0); };
    TDateTime start = 0, end = 0;
    planner->CellToTimeRange(18, start, end);
    expectTime(start, at(5, 1, 9, 0));
}

struct ActiveCase
{
    TPlannerType type;
    int cell, pos;
    bool active;
};

TEST_F(PlannerModes, ActiveCellsInEveryMode)
{
    using T = TPlannerType;
    // Day mode has cells 16 to 39 active. In the date modes weekend days are inactive: week cell 0
    // is the Saturday week start, cell 1 Sunday, and cell −1 the Friday before. A multi-month cell
    // past the month's last day is inactive. The plCustom cell is active with no handler set.
    const ActiveCase cases[] = {
        {T::plDay, 15, 0, false},         {T::plDay, 16, 0, true},
        {T::plDay, 39, 0, true},          {T::plDay, 40, 0, false},
        {T::plWeek, 0, 0, false},         {T::plWeek, 1, 0, false},
        {T::plWeek, 2, 0, true},          {T::plWeek, 7, 0, false},
        {T::plWeek, -1, 0, true},         {T::plMonth, 0, 0, false},     // Sunday 1 March
        {T::plMonth, 1, 0, true},         {T::plMonth, 6, 0, false},     // Saturday 7 March
        {T::plDayPeriod, 0, 0, true},     {T::plDayPeriod, 3, 0, false}, // Saturday 14 March
        {T::plHalfDayPeriod, 5, 0, true}, {T::plHalfDayPeriod, 6, 0, false},
        {T::plMultiMonth, 30, 0, true},  // Tuesday 31 March
        {T::plMultiMonth, 31, 0, false}, // March has no 32nd
        {T::plMultiMonth, 29, 1, true},  // Thursday 30 April
        {T::plMultiMonth, 30, 1, false},  {T::plMultiMonth, 0, 0, false},
        {T::plTimeLine, 47, 0, true},     {T::plTimeLine, 144, 0, false}, // Saturday 14 March
        {T::plCustom, 0, 0, true},
    };
    for (const ActiveCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " cell " << c.cell << " pos " << c.pos);
        mode(c.type);
        EXPECT_EQ(planner->IsActive(c.cell, c.pos), c.active);
    }
}

TEST_F(PlannerModes, WeekDaysPlayNoPartInTheDayMode)
{
    // The Wednesday is marked inactive. Day mode does not look at weekdays, so cell 20 stays
    // active; in day-period mode, cell 0 is that Wednesday.
    planner->InActiveDays().SetWed(true);
    EXPECT_TRUE(planner->IsActive(20, 0));
    mode(TPlannerType::plDayPeriod);
    EXPECT_FALSE(planner->IsActive(0, 0)) << "11 March is a Wednesday";
    planner->InActiveDays().SetWed(false);
    EXPECT_TRUE(planner->IsActive(0, 0));
}

TEST_F(PlannerModes, CellActiveEventHasTheLastWord)
{
    // The handler gets the planner's answer and only turns cell 2 of position 1 active. Position 0
    // keeps the default, which is inactive before cell 16.
    planner->OnCellActive = [](TCustomPlanner&, int index, bool& active, int pos) {
        if (index == 2 && pos == 1)
            active = true;
    };
    EXPECT_TRUE(planner->IsActive(2, 1));
    EXPECT_FALSE(planner->IsActive(2, 0));
}

TEST_F(PlannerTime, CellBrushFromDisplayBandsAndPositionProps)
{
    TBrush brush;
    // Without bands or position props, active cell 16 is white and cell 10, before the active
    // start, is silver.
    planner->CellBrush(0, 16, brush);
    EXPECT_EQ(brush.Color(), clWhite);
    planner->CellBrush(0, 10, brush);
    EXPECT_EQ(brush.Color(), clSilver);

    planner->Bands().SetShow(true);
    // With bands shown, active cell 17 takes the primary band colour and 18 the secondary one,
    // while inactive cell 3 takes the non-active primary colour.
    planner->CellBrush(0, 17, brush);
    EXPECT_EQ(brush.Color(), planner->Bands().ActivePrimary());
    planner->CellBrush(0, 18, brush);
    EXPECT_EQ(brush.Color(), planner->Bands().ActiveSecondary());
    planner->CellBrush(0, 3, brush);
    EXPECT_EQ(brush.Color(), planner->Bands().NonActivePrimary());
    planner->Bands().SetShow(false);

    // The single prop applies to position 0 only. It moves the active start to cell 10 and limits
    // selection to cells 12 up to but not including 30. Cells outside that range are red in the
    // BrushNoSelect style, and cells inside take the prop's active colour with a solid brush.
    TPositionProp& prop = planner->PositionProps().Add();
    prop.ActiveStart = 10;
    prop.ColorActive = clYellow;
    prop.MinSelection = 12;
    prop.MaxSelection = 30;
    prop.BrushNoSelect = TBrushStyle::bsBDiagonal;
    planner->CellBrush(0, 12, brush);
    EXPECT_EQ(brush.Color(), clYellow);
    EXPECT_EQ(brush.Style(), TBrushStyle::bsSolid);
    planner->CellBrush(0, 11, brush);
    EXPECT_EQ(brush.Color(), clRed);
    EXPECT_EQ(brush.Style(), TBrushStyle::bsBDiagonal);
    planner->CellBrush(0, 30, brush);
    EXPECT_EQ(brush.Color(), clRed);
    EXPECT_TRUE(planner->IsActive(10, 0));
    EXPECT_FALSE(planner->IsActive(10, 1)) << "position 1 has no props";
    // Once switched off, the prop no longer applies, so cell 11 falls back to the default active
    // start and is silver again.
    prop.Use = false;
    planner->CellBrush(0, 11, brush);
    EXPECT_EQ(brush.Color(), clSilver);
}

TEST_F(PlannerTime, DayNames)
{
    // Day numbers wrap by seven with 1 as Sunday, so n gives the ((n − 1) mod 7)-th name. So 0
    // gives Saturday, 8 gives Sunday, and −15 gives −16 mod 7 = 5, Friday.
    const std::pair<int, const char*> cases[] = {{1, "Sun"}, {7, "Sat"},  {8, "Sun"},
                                                 {0, "Sat"}, {-1, "Fri"}, {14, "Sat"},
                                                 {9, "Mon"}, {-15, "Fri"}};
    for (const auto& [n, name] : cases) {
        SCOPED_TRACE(n);
        EXPECT_EQ(planner->DayName(n), QString::fromLatin1(name));
    }
    // The custom list supplies only the names it holds; numbers beyond its three entries fall back
    // to the built-in names.
    planner->SetDayNames(
        TStringList{QStringLiteral("So"), QStringLiteral("Mo"), QStringLiteral("Di")});
    EXPECT_EQ(planner->DayName(2), QStringLiteral("Mo"));
    EXPECT_EQ(planner->DayName(5), QStringLiteral("Thu")) << "the list is too short";
}

struct TimeStringCase
{
    THourType type;
    int minutes;
    const char *hours, *mins, *ampm, *text;
};

TEST_F(PlannerTime, TimeTextsByHourType)
{
    using H = THourType;
    // Minutes wrap into one day: −30 becomes 23:30, and 1500 becomes 1500 − 1440 = 60, or 1:00.
    // Hours are not padded but minutes are. ht12hrs takes 12 off the hour, so 810 (13:30) shows as
    // 1:30. htAMPM0 calls the noon hour PM and htAMPM1 the reverse. htAMPMOnce puts the suffix in
    // the minutes slot on a full hour and leaves it out otherwise.
    const TimeStringCase cases[] = {
        {H::ht24hrs, 750, "12", "30", "", "12:30"},
        {H::ht24hrs, -30, "23", "30", "", "23:30"},
        {H::ht24hrs, 545, "9", "05", "", "9:05"},
        {H::ht24hrs, 1500, "1", "00", "", "1:00"},
        {H::ht12hrs, 810, "1", "30", "", "1:30"},
        {H::htAMPM0, 30, "0", "30", "AM", "0:30 AM"},
        {H::htAMPM0, 750, "12", "30", "PM", "12:30 PM"},
        {H::htAMPM0, 870, "2", "30", "PM", "2:30 PM"},
        {H::htAMPM1, 750, "12", "30", "AM", "12:30 AM"},
        {H::htAMPM1, 30, "0", "30", "PM", "0:30 PM"},
        {H::htAMPMOnce, 840, "2", "PM", "", "2:PM"},
        {H::htAMPMOnce, 870, "2", "30", "", "2:30"},
        {H::htAMPMOnce, 540, "9", "AM", "", "9:AM"},
    };
    for (const TimeStringCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.minutes);
        planner->SetHourType(c.type);
        QString hours, mins, ampm;
        planner->PlanTimeToStrings(c.minutes, hours, mins, ampm);
        EXPECT_EQ(hours, QString::fromLatin1(c.hours));
        EXPECT_EQ(mins, QString::fromLatin1(c.mins));
        EXPECT_EQ(ampm, QString::fromLatin1(c.ampm));
        EXPECT_EQ(planner->TimeText(c.minutes), QString::fromLatin1(c.text));
    }
}

TEST_F(PlannerTime, TimeStringsEventAndLocaleTexts)
{
    // Starting from the fixed settings gives a known base. The AM text is emptied so that the
    // built-in one shows, while the PM text and the separator come from these settings.
    TFormatSettings fs = TFormatSettings::Fixed();
    fs.TimeAMString = QString();
    fs.TimePMString = QStringLiteral("nachm.");
    fs.TimeSeparator = QLatin1Char('.');
    TFormatSettingsGuard guard(fs);
    planner->SetHourType(THourType::htAMPM0);
    EXPECT_EQ(planner->TimeText(30), QStringLiteral("0.30 AM")) << "no AM text: the built-in one";
    EXPECT_EQ(planner->TimeText(900), QStringLiteral("3.00 nachm."));
    unsigned seen = 0;
    // The handler sees −60 wrapped to 1380, replaces the hour and clears the suffix. TimeText then
    // joins what is left: "x", the separator and the unchanged minutes.
    planner->OnPlanTimeToStrings = [&](TCustomPlanner&, unsigned minutes, QString& h, QString&,
                                       QString& ampm) {
        seen = minutes;
        h = QStringLiteral("x");
        ampm.clear();
    };
    EXPECT_EQ(planner->TimeText(-60), QStringLiteral("x.00"));
    EXPECT_EQ(seen, 1380u);
}

// --- The grid update ----------------------------------------------------------------------

TEST_F(PlannerTime, NewPlannerGrid)
{
    // The defaults: three positions, 48 half-hour cells, and one fixed column before the three
    // position columns.
    EXPECT_EQ(planner->Positions(), 3);
    EXPECT_EQ(planner->Grid().CellCount(), 48);
    EXPECT_EQ(planner->Grid().ColCount(), 4);
    EXPECT_EQ(planner->Grid().FixedCols(), 1);
    EXPECT_EQ(planner->Grid().RowHeights(0), 24);
    TDateTime start = 0, end = 0;
    planner->CellToTimeRange(16, start, end);
    expectTime(start, at(3, 11, 8, 0));
    EXPECT_EQ(planner->Display().ActiveStartMinutes(), 8 * 60);
    EXPECT_EQ(planner->Display().ActiveEndMinutes(), 20 * 60);
    // Counts below one are ignored, so the planner keeps three positions.
    planner->SetPositions(0);
    planner->SetPositions(-2);
    EXPECT_EQ(planner->Positions(), 3);
    planner->SetPositions(7);
    EXPECT_EQ(planner->Grid().ColCount(), 8);
}

TEST_F(PlannerTime, UnitChangeKeepsItemsAtTheirTimes)
{
    TPlannerItem& item = add(18, 21); // 09:00 - 10:30
    // Minutes are kept and the cells recomputed: 540 and 630 minutes are hour cells 9 and 10.5,
    // and the end rounds up to 11. The display end and active bounds are converted the same way,
    // into hours.
    planner->Display().SetDisplayUnit(60);
    EXPECT_EQ(item.BeginMinutes(), 540);
    EXPECT_EQ(item.EndMinutes(), 630);
    EXPECT_EQ(item.ItemBegin(), 9);
    EXPECT_EQ(item.ItemEnd(), 11) << "the end rounds up";
    EXPECT_EQ(planner->Display().DisplayEnd(), 23);
    EXPECT_EQ(planner->Display().ActiveStart(), 8);
    EXPECT_EQ(planner->Display().ActiveEnd(), 20);
    EXPECT_EQ(planner->Grid().CellCount(), 24);
    // A unit of 0 is ignored.
    planner->Display().SetDisplayUnit(0);
    EXPECT_EQ(planner->Display().DisplayUnit(), 60);
}

TEST_F(PlannerTime, UnitChangeScrollsToTheSameTime)
{
    planner->resize(350, 200);
    planner->show();
    // Scrolling follows the time: row 20 of half hours is 10:00, which is row 40 of quarter hours.
    planner->Grid().SetTopRow(20); // 10:00
    planner->Display().SetDisplayUnit(15);
    EXPECT_EQ(planner->Grid().TopRow(), 40);
}

TEST_F(PlannerTime, OffsetAndStartKeepItemsAtTheirTimes)
{
    TPlannerItem& item = add(18, 21);
    // The offset has to stay below the unit, so 45 against a 30-minute unit is dropped.
    planner->Display().SetDisplayOffset(45);
    EXPECT_EQ(planner->Display().DisplayOffset(), 0) << "more than a unit is ignored";
    // With cells shifted by 15 minutes, 540 − 15 = 525 minutes is cell 17.5, cut to 17, and 630 −
    // 15 = 615 is 20.5, rounded up to 21.
    planner->Display().SetDisplayOffset(15);
    EXPECT_EQ(item.ItemBegin(), 17);
    EXPECT_EQ(item.ItemEnd(), 21);
    planner->Display().SetDisplayOffset(0);
    // Starting the display at cell 16 moves the item from 18–21 to 2–5 and leaves 48 − 16 = 32
    // cells. StartLimit is that start in minutes, 16 × 30 = 480.
    planner->Display().SetDisplayStart(16);
    EXPECT_EQ(item.ItemBegin(), 2);
    EXPECT_EQ(item.ItemEnd(), 5);
    EXPECT_EQ(planner->Grid().CellCount(), 32);
    EXPECT_EQ(planner->Display().StartLimit(), 480);
}

TEST_F(PlannerTime, OtherDisplaySettingsKeepItemsAtTheirCells)
{
    TPlannerItem& item = add(0, 1);
    // A time between cell bounds is first kept to the minute: 9:10 is 550.
    item.SetItemStartTime(at(3, 11, 9, 10));
    EXPECT_EQ(item.BeginMinutes(), 550);
    // Changing the active start recomputes the minutes from the cells, so the extra 10 minutes are
    // lost and cell 18 gives 540.
    planner->Display().SetActiveStart(10);
    EXPECT_EQ(item.BeginMinutes(), 540) << "minutes follow the cells again";
    EXPECT_EQ(item.ItemBegin(), 18);
}

// Stored values are applied in any order: while loading the display takes both bounds, and
// the load completion checks them as a pair.
TEST_F(PlannerTime, StoredDisplayWindowIsTakenInAnyOrder)
{
    struct Case
    {
        const char* name;
        bool endFirst;
        int start, end, wantStart, wantEnd;
    };
    const Case cases[] = {
        {"start first", false, 48, 95, 48, 95},
        {"end first", true, 48, 95, 48, 95},
        {"start past the end", false, 60, 50, 0, 47},
        {"end below the start", true, 60, 50, 0, 47},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        planner = std::make_unique<TCustomPlanner>();
        TPlannerDisplay& d = planner->Display();
        // While loading, each bound is taken without comparing it to the other. Loaded then checks
        // the pair and resets an inverted one to 0 to 47.
        planner->BeginLoad();
        if (c.endFirst)
            d.SetDisplayEnd(c.end);
        d.SetDisplayStart(c.start);
        if (!c.endFirst)
            d.SetDisplayEnd(c.end);
        planner->Loaded();
        EXPECT_EQ(d.DisplayStart(), c.wantStart);
        EXPECT_EQ(d.DisplayEnd(), c.wantEnd);
        EXPECT_EQ(d.StartLimit(), c.wantStart * 30);
        // The count includes both ends: 95 − 48 + 1 = 48.
        EXPECT_EQ(planner->Grid().CellCount(), c.wantEnd - c.wantStart + 1);
        // Once loaded, a bound out of order is ignored again.
        d.SetDisplayStart(c.wantEnd + 1);
        EXPECT_EQ(d.DisplayStart(), c.wantStart);
    }
}

TEST_F(PlannerTime, DisplayUpdatesAreBatched)
{
    TPlannerItem& item = add(18, 21);
    // Between BeginUpdate and EndUpdate the grid keeps its 48 cells. EndUpdate applies both bounds
    // together, giving 30 − 10 + 1 = 21 cells and moving the item from cell 18 to 8.
    planner->Display().BeginUpdate();
    planner->Display().SetDisplayStart(10);
    planner->Display().SetDisplayEnd(30);
    EXPECT_EQ(planner->Grid().CellCount(), 48);
    planner->Display().EndUpdate();
    EXPECT_EQ(planner->Grid().CellCount(), 21);
    EXPECT_EQ(item.ItemBegin(), 8);
}

TEST_F(PlannerTime, ScaleToFitAndBack)
{
    planner->resize(350, 300);
    planner->show();
    // The scale fits the client height the grid has when the fit is made.
    int extent = planner->Grid().CellAxisExtent();
    // The expected scale is the extent measured just before this fit, divided by 48 cells with
    // integer division; the extent is measured again before the next fit.
    planner->Display().SetScaleToFit(true);
    EXPECT_EQ(planner->Display().DisplayScale(), extent / 48);
    EXPECT_EQ(planner->Grid().RowHeights(5), extent / 48);
    extent = planner->Grid().CellAxisExtent();
    // Fewer cells call for a new fit: the extent divided by 24.
    planner->Display().SetDisplayEnd(23);
    EXPECT_EQ(planner->Display().DisplayScale(), extent / 24);
    planner->Display().SetScaleToFit(false);
    // Leaving scale-to-fit restores the scale of 24.
    EXPECT_EQ(planner->Display().DisplayScale(), 24);
}

TEST_F(PlannerTime, PeriodUpdateSizesThePeriodModes)
{
    TPlannerMode& mode = planner->Mode();
    mode.SetPlannerType(TPlannerType::plDayPeriod);
    mode.SetPeriodEndDay(20); // 20 April
    EXPECT_EQ(planner->Display().DisplayStart(), 0);
    // The period runs 41 days from its start, both ends included, so the cells run 0 to 40.
    EXPECT_EQ(planner->Display().DisplayEnd(), 40);
    mode.SetPlannerType(TPlannerType::plHalfDayPeriod);
    mode.SetPeriodEndDay(21);
    // One more day gives 42 days, 84 half-day cells, the last of which is 83.
    EXPECT_EQ(planner->Display().DisplayEnd(), 83);
    // An end before the start leaves the display as it is.
    mode.BeginUpdate();
    // Inside the update the end month and end day are set together, so an end before the start is
    // judged as a pair and the whole change is refused.
    mode.SetPeriodEndMonth(3);
    mode.SetPeriodEndDay(1);
    mode.EndUpdate();
    EXPECT_EQ(planner->Display().DisplayEnd(), 83);
    // A start day or month out of range is dropped, keeping 11 and 3.
    mode.SetPeriodStartDay(32);
    EXPECT_EQ(mode.PeriodStartDay(), 11);
    mode.SetPeriodStartMonth(13);
    EXPECT_EQ(mode.PeriodStartMonth(), 3);
}

TEST_F(PlannerTime, SafeEncodeDate)
{
    struct Case
    {
        int y, m, d;
        TDateTime expected;
    };
    // A day past the month's end is clamped to its last day, leap February included. Month 13 is
    // clamped to 12, and year 0 or month 0 give 0.
    const Case cases[] = {
        {2026, 2, 30, EncodeDate(2026, 2, 28)},
        {2024, 2, 30, EncodeDate(2024, 2, 29)},
        {1900, 2, 29, 0},
        {2026, 13, 5, EncodeDate(2026, 12, 5)},
        {0, 1, 1, 0},
        {2026, 4, 31, EncodeDate(2026, 4, 30)},
        {2026, 0, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.y << "-" << c.m << "-" << c.d);
        EXPECT_EQ(SafeEncodeDate(c.y, c.m, c.d), c.expected);
    }
    planner->Mode().SetPlannerType(TPlannerType::plWeek);
    // In week mode MonthStartDate is the week start on or before the 1st. With WeekStart 0 it is
    // the Saturday before the 1st, with 6 the 1st itself, and with 1 the Friday before.
    EXPECT_EQ(planner->Mode().MonthStartDate(), at(2, 28));
    planner->Mode().SetWeekStart(6);
    EXPECT_EQ(planner->Mode().MonthStartDate(), at(3, 1)) << "the 1st already starts a week";
    // PeriodEndDate lies 47 days after that start, on the last of the 48 day cells.
    EXPECT_EQ(planner->Mode().PeriodEndDate(), at(3, 1) + 47);
    planner->Mode().SetWeekStart(1);
    EXPECT_EQ(planner->Mode().MonthStartDate(), at(2, 27));
}

// --- Item times --------------------------------------------------------------------------

class ItemTimes : public PlannerModes
{
protected:
    ItemTimes()
    {
        // Position p stands for the day p days after the 11th, so day-mode item times are written
        // and read against these days.
        planner->OnPositionToDay = [](TCustomPlanner&, int pos, TDateTime& day) {
            day = at(3, 11) + pos;
        };
    }
    // The start is set before the end, because the end is read against the start, as the
    // past-midnight test shows.
    TPlannerItem& place(TDateTime start, TDateTime end)
    {
        TPlannerItem& item = items().Add();
        item.SetItemStartTime(start);
        item.SetItemEndTime(end);
        return item;
    }
};

// begin and itemEnd are grid cells, beginOffset and endOffset the cells cut off before and after
// the grid, and readStart and readEnd what the item reports back.
struct ItemTimeCase
{
    TPlannerType type;
    TDateTime start, end;
    int pos, begin, itemEnd, beginOffset, endOffset;
    TDateTime readStart, readEnd;
};

TEST_F(ItemTimes, WrittenAndReadInEveryMode)
{
    using T = TPlannerType;
    // Parts outside the grid are kept as offsets in cells: 22:00 to 01:00 gives cells 44 to 48
    // with two half hours past the end. A week item from the Friday before the week start begins
    // at cell 0 with one day of offset. A half-day end at 18:00 reads back at the next midnight,
    // the end of its cell. Multi-month places items by month, and a month past the last position
    // lands on position 2 and reads back in that position's month. A custom-list start on the 11th
    // becomes cell 1 and reads back as the 12th.
    const ItemTimeCase cases[] = {
        {T::plDay, at(3, 11, 9, 0), at(3, 11, 10, 30), 0, 18, 21, 0, 0, at(3, 11, 9, 0),
         at(3, 11, 10, 30)},
        // Past midnight: the end lies beyond the display and reads back the next day.
        {T::plDay, at(3, 11, 22, 0), at(3, 12, 1, 0), 0, 44, 48, 0, 2, at(3, 11, 22, 0),
         at(3, 12, 1, 0)},
        {T::plWeek, at(3, 3, 9, 0), at(3, 5, 17, 0), 0, 3, 6, 0, 0, at(3, 3, 9, 0),
         at(3, 5, 17, 0)},
        {T::plWeek, at(2, 27, 9, 0), at(3, 2, 12, 0), 0, 0, 3, 1, 0, at(2, 27, 9, 0),
         at(3, 2, 12, 0)},
        {T::plMonth, at(3, 10), at(3, 12, 12, 0), 0, 9, 12, 0, 0, at(3, 10), at(3, 12, 12, 0)},
        {T::plDayPeriod, at(3, 12, 8, 0), at(3, 13, 18, 0), 0, 1, 3, 0, 0, at(3, 12, 8, 0),
         at(3, 13, 18, 0)},
        {T::plHalfDayPeriod, at(3, 12, 12, 0), at(3, 13, 18, 0), 0, 3, 6, 0, 0, at(3, 12, 12, 0),
         at(3, 14)},
        {T::plMultiMonth, at(4, 5), at(4, 8), 1, 4, 8, 0, 0, at(4, 5), at(4, 8)},
        {T::plMultiMonth, at(12, 5), at(12, 8), 2, 4, 8, 0, 0, at(5, 5), at(5, 8)},
        {T::plCustomList, at(3, 11), at(3, 14), 0, 1, 2, 0, 0, at(3, 12), at(3, 14)},
    };
    for (const ItemTimeCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << int(c.type) << " from "
                     << FormatDateTime(QStringLiteral("mm-dd hh:nn"), c.start).toStdString());
        mode(c.type);
        items().Clear();
        TPlannerItem& item = place(c.start, c.end);
        EXPECT_EQ(item.ItemPos(), c.pos);
        EXPECT_EQ(item.ItemBegin(), c.begin);
        EXPECT_EQ(item.ItemEnd(), c.itemEnd);
        EXPECT_EQ(item.BeginOffset(), c.beginOffset);
        EXPECT_EQ(item.EndOffset(), c.endOffset);
        expectTime(item.ItemStartTime(), c.readStart);
        expectTime(item.ItemEndTime(), c.readEnd);
    }
}

// An end earlier in the day than the start, on the same date, runs past midnight: the end
// moves on a day and the start stays where it was.
TEST_F(ItemTimes, DayModeEndBeforeStartOnTheSameDateRunsPastMidnight)
{
    TPlannerItem& item = place(at(3, 11, 23, 0), at(3, 11, 1, 0));
    // 23:00 is 1380 minutes, and the end at 1:00 becomes 25 × 60 = 1500. That spans cells 46 to
    // 50, which are cut at 48 with an end offset of 2.
    EXPECT_EQ(item.BeginMinutes(), 23 * 60);
    EXPECT_EQ(item.EndMinutes(), 25 * 60);
    EXPECT_EQ(item.ItemBegin(), 46);
    EXPECT_EQ(item.ItemEnd(), 48);
    EXPECT_EQ(item.EndOffset(), 2);
    expectTime(item.ItemStartTime(), at(3, 11, 23, 0));
    expectTime(item.ItemEndTime(), at(3, 12, 1, 0));
}

TEST_F(ItemTimes, TimeLineAcrossDays)
{
    mode(TPlannerType::plTimeLine);
    // 144 cells, three days of half hours.
    planner->Display().SetDisplayEnd(143); // three days of half hours
    // 9:00 a day after the start is 48 + 18 = 66, and 10:00 is 68.
    TPlannerItem& item = place(at(3, 12, 9, 0), at(3, 12, 10, 0));
    EXPECT_EQ(item.ItemBegin(), 66);
    EXPECT_EQ(item.ItemEnd(), 68);
    expectTime(item.ItemStartTime(), at(3, 12, 9, 0));
    expectTime(item.ItemEndTime(), at(3, 12, 10, 0));
    // Time-line captions show seconds and the date in the fixed settings' formats.
    EXPECT_EQ(item.CaptionTimeText(), QStringLiteral("9:00:00 AM - 10:00:00 AM 3/12/2026"));

    // 23:00 the day before is cell −2, so the item begins at 0 with an offset of 2. Its caption
    // gives both dates because it spans two days.
    TPlannerItem& early = place(at(3, 10, 23, 0), at(3, 11, 1, 0));
    EXPECT_EQ(early.ItemBegin(), 0);
    EXPECT_EQ(early.BeginOffset(), 2);
    expectTime(early.ItemStartTime(), at(3, 10, 23, 0));
    EXPECT_EQ(early.CaptionTimeText(),
              QStringLiteral("11:00:00 PM 3/10/2026 - 1:00:00 AM 3/11/2026"));

    // 23:00 on the third day is cell 142 and 02:00 the next day is cell 148. The grid ends at 144,
    // which leaves an end offset of 4.
    TPlannerItem& late = place(at(3, 13, 23, 0), at(3, 14, 2, 0));
    EXPECT_EQ(late.ItemEnd(), 144);
    EXPECT_EQ(late.EndOffset(), 4);
}

TEST_F(ItemTimes, DayModeBeforeTheDisplayAndInTheHeader)
{
    planner->Display().SetDisplayStart(16); // from 08:00
    // 7:00 is cell 14, two cells before the display starts at 16.
    TPlannerItem& item = place(at(3, 11, 7, 0), at(3, 11, 9, 0));
    EXPECT_EQ(item.ItemBegin(), 0);
    EXPECT_EQ(item.BeginOffset(), 2);
    EXPECT_EQ(item.ItemEnd(), 2);
    expectTime(item.ItemStartTime(), at(3, 11, 7, 0));
    EXPECT_EQ(item.StartText(), QStringLiteral("7:00"));
    EXPECT_EQ(item.CaptionTimeText(), QStringLiteral("7:00 - 9:00"));

    // An item wholly before the display is put in the header and not shown in the grid, and its
    // caption still gives its own times.
    TPlannerItem& early = place(at(3, 11, 6, 0), at(3, 11, 7, 0));
    EXPECT_TRUE(early.InHeader());
    EXPECT_FALSE(early.Visible());
    EXPECT_EQ(early.CaptionTimeText(), QStringLiteral("6:00 - 7:00"));
}

// One display change and the cells and offsets the item is expected to have after it.
struct GridStep
{
    const char* change;
    std::function<void(TPlannerDisplay&)> apply;
    int begin, end, beginOffset, endOffset;
};

struct ClippedScenario
{
    const char* name;
    TDateTime start, end;
    std::vector<GridStep> steps;
};

// Items clipped at either end of the display keep their times through display changes that
// keep the cells and through those that keep the minutes: the cells outside the grid stay
// offsets, and the cells inside stay within the grid.
TEST_F(ItemTimes, ClippedItemsKeepTheirTimesThroughDisplayChanges)
{
    using D = TPlannerDisplay;
    // With a display end of 45 the grid ends at 46, so the end offset is 50 − 46 = 4. A start of 4
    // moves 44 to 40. Under hour units, 7:00 to 9:00 against an 08:00 start is one cell before the
    // grid and one inside it.
    const ClippedScenario scenarios[] = {
        {"past midnight",
         at(3, 11, 22, 0),
         at(3, 12, 1, 0),
         {
             {"active start", [](D& d) { d.SetActiveStart(10); }, 44, 48, 0, 2},
             {"active start again", [](D& d) { d.SetActiveStart(12); }, 44, 48, 0, 2},
             {"shorter display", [](D& d) { d.SetDisplayEnd(45); }, 44, 46, 0, 4},
             {"full display", [](D& d) { d.SetDisplayEnd(47); }, 44, 48, 0, 2},
             {"scale", [](D& d) { d.SetDisplayScale(30); }, 44, 48, 0, 2},
             {"later start", [](D& d) { d.SetDisplayStart(4); }, 40, 44, 0, 2},
             {"start at midnight", [](D& d) { d.SetDisplayStart(0); }, 44, 48, 0, 2},
         }},
        {"before the display",
         at(3, 11, 7, 0),
         at(3, 11, 9, 0),
         {
             {"start at 08:00", [](D& d) { d.SetDisplayStart(16); }, 0, 2, 2, 0},
             {"active start", [](D& d) { d.SetActiveStart(10); }, 0, 2, 2, 0},
             {"hours", [](D& d) { d.SetDisplayUnit(60); }, 0, 1, 1, 0},
             {"half hours", [](D& d) { d.SetDisplayUnit(30); }, 0, 2, 2, 0},
             {"start at midnight", [](D& d) { d.SetDisplayStart(0); }, 14, 18, 0, 0},
         }},
    };
    for (const ClippedScenario& s : scenarios) {
        SCOPED_TRACE(s.name);
        // A fresh planner and position-to-day handler for each scenario, so that no display
        // setting carries over from the previous one.
        planner = std::make_unique<TCustomPlanner>();
        planner->OnPositionToDay = [](TCustomPlanner&, int pos, TDateTime& day) {
            day = at(3, 11) + pos;
        };
        TPlannerItem& item = place(s.start, s.end);
        for (const GridStep& step : s.steps) {
            SCOPED_TRACE(step.change);
            step.apply(planner->Display());
            EXPECT_EQ(item.ItemBegin(), step.begin);
            EXPECT_EQ(item.ItemEnd(), step.end);
            EXPECT_EQ(item.BeginOffset(), step.beginOffset);
            EXPECT_EQ(item.EndOffset(), step.endOffset);
            expectTime(item.ItemStartTime(), s.start);
            expectTime(item.ItemEndTime(), s.end);
        }
    }
}

TEST_F(ItemTimes, RoundTimeTakesTheNearestCell)
{
    // With RoundTime, both bounds go to the nearest cell bound: 9:20 is cell 18.67, giving 19, and
    // 10:10 is 20.33, giving 20.
    planner->RoundTime = true;
    TPlannerItem& item = place(at(3, 11, 9, 20), at(3, 11, 10, 10));
    EXPECT_EQ(item.ItemBegin(), 19);
    EXPECT_EQ(item.ItemEnd(), 20);
    // 9:05 and 9:10 both round to cell 18, so the end is pushed to one past the begin.
    TPlannerItem& tiny = place(at(3, 11, 9, 5), at(3, 11, 9, 10));
    EXPECT_EQ(tiny.ItemEnd(), tiny.ItemBegin() + 1) << "never empty";
    planner->RoundTime = false;
    TPlannerItem& cut = place(at(3, 11, 9, 20), at(3, 11, 10, 10));
    // Without rounding the begin is cut down to 18 and the end rounded up to 21.
    EXPECT_EQ(cut.ItemBegin(), 18);
    EXPECT_EQ(cut.ItemEnd(), 21);
}

TEST_F(ItemTimes, ExactTimesWinWhileSet)
{
    TPlannerItem& item = place(at(3, 11, 9, 0), at(3, 11, 10, 30));
    // The exact times are stored here but take effect only once HasExactTimes is set.
    item.SetExactStart(at(3, 11, 9, 7));
    item.SetExactEnd(at(3, 11, 10, 41));
    expectTime(item.ItemRealStartTime(), at(3, 11, 9, 0));
    item.SetHasExactTimes(true);
    expectTime(item.ItemRealStartTime(), at(3, 11, 9, 7));
    expectTime(item.ItemRealEndTime(), at(3, 11, 10, 41));
    EXPECT_EQ(item.CaptionTimeText(), QStringLiteral("9:07 - 10:41"));
    // PlaceUpdate moves the item by cells and clears the exact flag, so the caption falls back to
    // cells 20 and 22: 10:00 to 11:00.
    item.PlaceUpdate(20, 22);
    EXPECT_FALSE(item.HasExactTimes());
    EXPECT_EQ(item.CaptionTimeText(), QStringLiteral("10:00 - 11:00"));
}

struct CaptionCase
{
    TPlannerType type;
    const char* format;
    TDateTime start, end;
    const char *caption, *startText, *endText;
};

TEST_F(ItemTimes, CaptionAndRangeTextsInEveryMode)
{
    using T = TPlannerType;
    // Day captions add dates only when the item crosses midnight. The other modes show day names,
    // or dates in the mode's DateTimeFormat, and the half-day cases show PM for the afternoon
    // half. In multi-month the end text is the last whole day, the 7th for an end on the 8th.
    // Custom-list start and end texts follow the format too.
    const CaptionCase cases[] = {
        {T::plDay, "", at(3, 11, 9, 0), at(3, 11, 10, 30), "9:00 - 10:30", "9:00", "10:30"},
        {T::plDay, "", at(3, 11, 22, 0), at(3, 12, 1, 0), "22:00 3/11/2026 - 1:00 3/12/2026",
         "22:00", "1:00"},
        {T::plWeek, "", at(3, 3, 9, 0), at(3, 5, 17, 0), "Tue - Thu", "3/3/2026", "3/5/2026"},
        {T::plWeek, "d/m", at(3, 3, 9, 0), at(3, 3, 17, 0), "Tue 3/3", "3/3/2026", "3/3/2026"},
        {T::plMonth, "d mmm", at(3, 10), at(3, 12, 12, 0), "10 Mar - 12 Mar", "3/10/2026",
         "3/12/2026"},
        {T::plDayPeriod, "d mmm", at(3, 12), at(3, 12, 18, 0), "12 Mar", "3/12/2026", "3/12/2026"},
        {T::plHalfDayPeriod, "d/m", at(3, 12, 12, 0), at(3, 13, 18, 0), "12/3 PM - 13/3 PM",
         "3/12/2026", "3/13/2026"},
        {T::plMultiMonth, "", at(4, 5), at(4, 8), "4/5/2026 - 4/7/2026", "4/5/2026", "4/7/2026"},
        {T::plCustomList, "d mmm", at(3, 11), at(3, 14), "12 Mar - 14 Mar", "12 Mar", "14 Mar"},
    };
    for (const CaptionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.type) << " " << c.format);
        mode(c.type);
        planner->Mode().SetDateTimeFormat(QString::fromLatin1(c.format));
        items().Clear();
        TPlannerItem& item = place(c.start, c.end);
        EXPECT_EQ(item.CaptionTimeText(), QString::fromLatin1(c.caption));
        EXPECT_EQ(item.StartText(), QString::fromLatin1(c.startText));
        EXPECT_EQ(item.EndText(), QString::fromLatin1(c.endText));
    }
}

TEST_F(ItemTimes, CustomModeAsksTheEvents)
{
    mode(TPlannerType::plCustom);
    // The two handlers invert each other, mapping index n to n days after the 1st, so items
    // round-trip, and TimeToCell gives 19 for the 20th.
    planner->OnCustomTimeToIndex = [](TCustomPlanner&, TDateTime value, int& index) {
        index = int(value - at(3, 1));
    };
    planner->OnCustomIndexToTime = [](TCustomPlanner&, int index, TDateTime& value) {
        value = at(3, 1) + index;
    };
    TPlannerItem& item = place(at(3, 5), at(3, 9));
    EXPECT_EQ(item.ItemBegin(), 4);
    EXPECT_EQ(item.ItemEnd(), 8);
    expectTime(item.ItemEndTime(), at(3, 9));
    EXPECT_EQ(planner->TimeToCell(at(3, 20)), 19);
}

} // namespace

namespace {

// Odd stored settings and far-away or broken date-times: every time service answers
// without failing, and an item placed with them keeps cells the collection can lay out.
TEST_F(ItemTimes, OddSettingsAndDatesAreAnsweredQuietly)
{
    // A fixed seed, so that a failing round repeats with the same draws.
    std::mt19937 rng(1103);
    const TDateTime dates[] = {0,    -1,          at(3, 11, 9, 0), 2958465.99, -693593.5,
                               1e12, -1e12,       std::nan(""),    at(2, 28),  at(12, 31, 23, 59),
                               1e-9, at(3, 10, 0)};
    const int numbers[] = {0, -1, 1, 13, 31, 32, -400, 10000, INT_MAX / 4, INT_MIN / 4};
    auto number = [&] { return numbers[rng() % std::size(numbers)]; };
    auto date = [&] { return dates[rng() % std::size(dates)]; };
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        TPlannerMode& m = planner->Mode();
        m.SetPlannerType(TPlannerType(rng() % 9));
        m.SetYear(number());
        m.SetMonth(number());
        m.SetWeekStart(number());
        m.SetPeriodStartYear(number());
        m.SetPeriodEndYear(number());
        m.SetTimeLineStart(date());
        // Two draws in three take the value modulo 60, which keeps most values small; the rest
        // keep the extremes.
        m.SetTimeLineNVUBegin(rng() % 3 ? number() % 60 : number());
        m.SetTimeLineNVUEnd(rng() % 3 ? number() % 60 : number());
        m.SetDateTimeFormat(rng() % 2 ? QString() : QStringLiteral("ddd d/mm hh:nn"));
        // The unit is drawn from 1 to 120 minutes.
        planner->Display().SetDisplayUnit(1 + int(rng() % 120));
        planner->Display().SetDisplayOffset(number() % 30);
        planner->SetHourType(THourType(rng() % 5));
        const int cell = number();
        (void)planner->TimeToCell(date());
        TDateTime start = 0, end = 0;
        planner->CellToTimeRange(cell, start, end);
        (void)planner->IsActive(cell, number());
        TBrush brush;
        planner->CellBrush(number(), cell, brush);
        (void)planner->DayName(number());
        (void)planner->TimeText(number());
        items().Clear();
        TPlannerItem& item = items().Add();
        item.SetItemStartTime(date());
        item.SetItemEndTime(date());
        item.SetHasExactTimes(rng() % 2 == 0);
        (void)item.ItemStartTime();
        (void)item.ItemEndTime();
        (void)item.CaptionTimeText();
        (void)item.StartText();
        (void)item.EndText();
        // The only value checked is that the begin cell is not negative; every other call here
        // only has to return.
        EXPECT_GE(item.ItemBegin(), 0);
    }
}

} // namespace

namespace {

// Display settings from the far ends: the limits stay defined, the grid keeps at least
// one cell, and items placed afterwards still lay out.
TEST_F(PlannerTime, OddDisplaySettingsKeepAUsableGrid)
{
    // A fixed seed, so that a failing step repeats with the same draws.
    std::mt19937 rng(99);
    const int values[] = {0, 1, -1, 7, 30, 47, 60, 1440, 100000, INT_MAX, INT_MIN, INT_MAX / 2};
    auto value = [&] { return values[rng() % std::size(values)]; };
    TPlannerDisplay& d = planner->Display();
    add(18, 21);
    for (int step = 0; step < 300; ++step) {
        SCOPED_TRACE(step);
        // Each step applies one random display change, and the grid is checked and an item added
        // after it.
        switch (rng() % 6) {
        case 0:
            d.SetDisplayUnit(value());
            break;
        case 1:
            d.SetDisplayOffset(value());
            break;
        case 2:
            d.SetDisplayStart(value() % 200);
            break;
        case 3:
            d.SetDisplayEnd(value() % 200);
            break;
        case 4:
            d.SetActiveStart(value());
            d.SetActiveEnd(value());
            break;
        case 5:
            // Back to sane values now and then so that later steps start from a grid again.
            d.SetDisplayUnit(30);
            d.SetDisplayOffset(0);
            break;
        }
        // After every change the grid must keep at least one cell, and the item added next has to
        // lay out against it.
        ASSERT_GE(planner->Grid().CellCount(), 1);
        add(int(rng() % 60), int(rng() % 60));
        // The collection is cleared past 20 items to keep each later layout small.
        if (items().Count() > 20)
            items().Clear();
    }
    d.SetDisplayUnit(30);
    // The unit of 30 set just before stays, because a unit longer than a day is refused.
    d.SetDisplayUnit(MinsPerDay + 1);
    EXPECT_EQ(d.DisplayUnit(), 30) << "a unit longer than a day is ignored";
}

} // namespace
