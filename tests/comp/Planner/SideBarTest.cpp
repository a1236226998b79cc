// The side bar's cells: the label strings each planner type gives a cell, where the AM/PM
// text lands, occupied marks and their font colour, the active-row highlight, the brush
// handed to OnPlannerSideProp, OnPlannerSideDraw taking over, and the turned texts of a side
// bar on top.
#include "PaintFixture.h"
#include "comp/Planner/PlannerDisplay.h"
#include "platform/gfx/Canvas.h"

#include <QApplication>
#include <QResizeEvent>
#include <map>
#include <stdexcept>
#include <tuple>

namespace {

class SideBar : public PaintFixture
{
protected:
    SideBar()
    {
        // Tall enough to show every cell of the day at the fixture's scale.
        planner->resize(400, 1300);
        // A hidden widget hears of its new size only when shown; the layout needs it now.
        QResizeEvent resized(planner->size(), QSize(400, 400));
        QApplication::sendEvent(planner.get(), &resized);
        // A white side bar without frame lines, so any other pixel is label ink.
        TPlannerSideBar& side = planner->Sidebar();
        side.SetBackground(clWhite);
        side.SetBackgroundTo(clNone);
        side.SetBorder(false);
        side.SetLineColor(clWhite);
        side.SetSeparatorLineColor(clWhite);
        side.Font().SetColor(clBlack);
    }

    // Column 0 of the grid holds the side bar while it sits at the left, so row cellIndex gives
    // that cell's rectangle; the on-top test instead calls CellRect(5, 0), column first and row
    // second.
    TRect sideCell(int cellIndex) { return grid().CellRect(0, cellIndex); }

    // Pixels in r that are not the white side-bar background.
    static int ink(const QImage& image, const TRect& r)
    {
        // Counts over the half-open rectangle, Left to Right-1 and Top to Bottom-1, so an empty
        // rectangle gives 0. The fixture paints the background pure white, so antialiased edges of
        // the text count as ink too.
        int n = 0;
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                n += at(image, x, y) != clWhite;
        return n;
    }
    static TRect inkBounds(const QImage& image, const TRect& r)
    {
        // The box starts inside out, each edge at the far side, so the first ink pixel sets all
        // four edges at once; with no ink it stays inside out, with a negative width and height.
        // Example: in r = {0, 0, 10, 10} a single ink pixel at (3, 4) gives {3, 4, 4, 5}.
        TRect b{r.Right, r.Bottom, r.Left, r.Top};
        for (int y = r.Top; y < r.Bottom; ++y)
            for (int x = r.Left; x < r.Right; ++x)
                if (at(image, x, y) != clWhite)
                    b = {std::min(b.Left, x), std::min(b.Top, y), std::max(b.Right, x + 1),
                         std::max(b.Bottom, y + 1)};
        return b;
    }

    // The strings the side bar computed for each painted label index.
    using Strings = std::tuple<QString, QString, QString>;
    // Only the indices that were painted appear in the map, and an index painted twice keeps its
    // last strings.
    std::map<int, Strings> captureStrings()
    {
        std::map<int, Strings> seen;
        // The handler only records what the side bar hands it and changes nothing, so the strings
        // are the side bar's own.
        planner->OnPlannerGetSideBarLines = [&seen](TCustomPlanner&, int index, int, QString& hour,
                                                    QString& minute, QString& ampm) {
            seen[index] = {hour, minute, ampm};
        };
        render();
        // The handler holds a reference to the local map, so it has to be removed before the map
        // goes out of scope; a later render would otherwise write into freed memory.
        planner->OnPlannerGetSideBarLines = nullptr;
        return seen;
    }
};

} // namespace

// With the top row at 0, index n is the cell of n half hours, so 17 is 08:30 and 28 is 14:00. In
// htAMPMOnce the AM/PM marker takes the minute slot. For the month types the index counts days, so
// index 4 is day 5.
TEST_F(SideBar, LabelStringsPerPlannerTypeAndHourType)
{
    struct Case
    {
        const char* what;
        TPlannerType type;
        THourType hourType;
        int index;
        const char* hour;
        const char* minute;
        const char* ampm;
    };
    const Case cases[] = {
        {"day, 24 hours, 08:30", TPlannerType::plDay, THourType::ht24hrs, 17, "8", "30", ""},
        {"day, 24 hours, 14:00", TPlannerType::plDay, THourType::ht24hrs, 28, "14", "00", ""},
        {"day, 12 hours, 14:00", TPlannerType::plDay, THourType::ht12hrs, 28, "2", "00", ""},
        {"day, AM/PM, 09:00", TPlannerType::plDay, THourType::htAMPM0, 18, "9", "00", "AM"},
        {"day, AM/PM, 15:30", TPlannerType::plDay, THourType::htAMPM1, 31, "3", "30", "PM"},
        {"day, AM/PM once, 15:00", TPlannerType::plDay, THourType::htAMPMOnce, 30, "3", "PM", ""},
        {"week, first cell is the week-start day", TPlannerType::plWeek, THourType::ht24hrs, 0, "",
         "Sat", ""},
        {"week, second cell", TPlannerType::plWeek, THourType::ht24hrs, 1, "", "Sun", ""},
        {"multi-month day number", TPlannerType::plMultiMonth, THourType::ht24hrs, 4, "", "5", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planner->Mode().SetPlannerType(c.type);
        planner->SetHourType(c.hourType);
        // Each case goes back to the first row so that the indices in the table stay the same
        // whatever the last case scrolled to.
        planner->Grid().SetTopRow(0);
        const auto seen = captureStrings();
        // An index that was not painted stops the whole test here instead of making seen.at throw.
        ASSERT_TRUE(seen.count(c.index));
        const auto& [hour, minute, ampm] = seen.at(c.index);
        EXPECT_EQ(hour, c.hour);
        EXPECT_EQ(minute, c.minute);
        EXPECT_EQ(ampm, c.ampm);
    }
}

// Cells 0 and 1 make up the first day, its AM and PM halves, and cell 2 begins the next day.
TEST_F(SideBar, HalfDayCellsAlternateAmAndPmAndNameTheDay)
{
    planner->Mode().SetPlannerType(TPlannerType::plHalfDayPeriod);
    planner->Grid().SetTopRow(0);
    const auto seen = captureStrings();
    ASSERT_TRUE(seen.count(0) && seen.count(1) && seen.count(2));
    EXPECT_EQ(std::get<2>(seen.at(0)), "AM");
    EXPECT_EQ(std::get<2>(seen.at(1)), "PM");
    // Both halves of a day carry its name; the next day another.
    EXPECT_EQ(std::get<0>(seen.at(0)), std::get<0>(seen.at(1)));
    EXPECT_NE(std::get<0>(seen.at(0)), std::get<0>(seen.at(2)));
    EXPECT_FALSE(std::get<0>(seen.at(0)).isEmpty());
}

TEST_F(SideBar, ReplacedStringsArePainted)
{
    // Cell 17 (08:30) has no hour text of its own; a replaced hour string shows.
    planner->Sidebar().SetWidth(80);
    // A wide bar and a large scale give the cell enough room for the long replacement strings.
    planner->Display().SetDisplayScale(40);
    planner->Grid().SetTopRow(0);
    const TRect cell = sideCell(1);
    const int plain = ink(render(), cell);
    planner->OnPlannerGetSideBarLines = [](TCustomPlanner&, int index, int, QString& hour,
                                           QString& minute, QString&) {
        if (index == 1) {
            hour = QStringLiteral("WWW");
            minute = QStringLiteral("WWW");
        }
    };
    // "WWW" in both the hour and the minute slot has to add more than 20 ink pixels, a margin well
    // above any small difference between two paints of the same cell.
    EXPECT_GT(ink(render(), cell), plain + 20);
}

TEST_F(SideBar, AmPmTextFollowsItsPosition)
{
    planner->Sidebar().SetWidth(100);
    planner->Display().SetDisplayScale(40);
    planner->Grid().SetTopRow(0);
    // underMinutes: ink below the plain time; widerLine: the text reaches further right than the
    // plain time.
    struct Case
    {
        const char* what;
        THourType hourType;
        TAMPMPos pos;
        bool underMinutes;
        bool widerLine;
    };
    const Case cases[] = {
        {"24 hours: nothing under the minutes", THourType::ht24hrs, TAMPMPos::apUnderTime, false,
         false},
        {"under the time", THourType::htAMPM0, TAMPMPos::apUnderTime, true, false},
        {"next to the time", THourType::htAMPM0, TAMPMPos::apNextToTime, false, true},
        {"not shown", THourType::htAMPM0, TAMPMPos::apNone, false, false},
    };
    // Cell 16 is 08:00: the enlarged hour, the minutes to its right.
    const TRect cell = sideCell(16);
    planner->SetHourType(THourType::ht24hrs);
    planner->Sidebar().SetAMPMPos(TAMPMPos::apNone);
    // The baseline is a 24-hour label without AM/PM, painted once before the loop, and every case
    // is measured against it.
    const TRect bare = inkBounds(render(), cell);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        planner->SetHourType(c.hourType);
        planner->Sidebar().SetAMPMPos(c.pos);
        const QImage image = render();
        const TRect b = inkBounds(image, cell);
        // The band starts two pixels below the lowest ink of the plain label and stays one pixel
        // inside the cell's sides and bottom, so it can only catch AM/PM text painted under the
        // minutes.
        const TRect lower{cell.Left + 1, bare.Bottom + 2, cell.Right - 1, cell.Bottom - 1};
        EXPECT_EQ(ink(image, lower) > 0, c.underMinutes);
        // The text must reach more than 8 pixels past the plain label's right edge to count as
        // AM/PM placed beside the time.
        EXPECT_EQ(b.Right > bare.Right + 8, c.widerLine);
    }
}

TEST_F(SideBar, HourIsEnlargedOnlyInTheFullHourCell)
{
    planner->Sidebar().SetWidth(80);
    planner->Display().SetDisplayScale(30);
    planner->Grid().SetTopRow(0);
    const QImage image = render();
    const TRect full = inkBounds(image, sideCell(16));  // 08:00
    const TRect half = inkBounds(image, sideCell(17));  // 08:30
    const TRect full2 = inkBounds(image, sideCell(18)); // 09:00
    // Minutes in both; the hour only where the hour starts, and then taller than the minutes.
    EXPECT_LT(full.Left, half.Left - 4);
    EXPECT_LT(full2.Left, half.Left - 4);
    EXPECT_GT(full.Bottom - full.Top, half.Bottom - half.Top);
}

TEST_F(SideBar, OccupiedCellsAreMarkedWithTheirFontColour)
{
    TPlannerSideBar& side = planner->Sidebar();
    side.SetShowOccupied(true);
    side.SetOccupied(clBlue);
    // Cell 5 is expected to be marked busy, and cells 7 and 10 to stay free.
    add(4, 7, 2);
    struct Case
    {
        const char* what;
        TColor to;
    };
    // clNone as the second colour gives a solid fill, and clLime gives a gradient from blue to
    // lime.
    for (const Case& c : {Case{"solid", clNone}, Case{"gradient", clLime}}) {
        SCOPED_TRACE(c.what);
        side.SetOccupiedTo(c.to);
        const QImage image = render();
        const TRect busy = sideCell(5);
        const TRect free = sideCell(10);
        // A gradient runs from Occupied at the left to OccupiedTo at the right.
        const QColor left = image.pixelColor(busy.Left, busy.Bottom - 2);
        const QColor right = image.pixelColor(busy.Right - 1, busy.Bottom - 2);
        EXPECT_GT(left.blue(), 200);
        EXPECT_LT(left.green(), 40);
        if (c.to == clNone) {
            EXPECT_EQ(FromQColor(right), clBlue);
        } else {
            EXPECT_GT(right.green(), 200);
            EXPECT_LT(right.blue(), 40);
        }
        EXPECT_EQ(at(image, free.Left + 1, free.Bottom - 2), clWhite);
        // Cell 7 staying white shows where the occupied span ends.
        EXPECT_EQ(at(image, sideCell(7).Left + 1, sideCell(7).Bottom - 2), clWhite);
    }
    // The label of an occupied cell is in OccupiedFontColor: near-white ink on the blue.
    side.SetOccupiedTo(clNone);
    side.SetOccupiedFontColor(clYellow);
    const QImage image = render();
    const TRect busy = sideCell(5);
    int yellowish = 0;
    for (int y = busy.Top; y < busy.Bottom; ++y)
        for (int x = busy.Left; x < busy.Right; ++x) {
            const QColor q = image.pixelColor(x, y);
            // The thresholds take in antialiased yellow ink mixed with the blue behind it; pure
            // blue and black do not pass them.
            yellowish += q.red() > 160 && q.green() > 160 && q.blue() < 120;
        }
    EXPECT_GT(yellowish, 3);
}

TEST_F(SideBar, ActiveRowIsHighlighted)
{
    planner->Sidebar().SetActiveColor(clLime);
    // Selecting column 2, rows 7 to 8, should light up side cells 7 and 8 and no others.
    grid().SetSelection(TGridRect{2, 7, 2, 8});
    const QImage image = render();
    for (int cellIndex : {7, 8})
        EXPECT_EQ(at(image, sideCell(cellIndex).Right - 2, sideCell(cellIndex).Bottom - 2), clLime);
    EXPECT_EQ(at(image, sideCell(6).Right - 2, sideCell(6).Bottom - 2), clWhite);
    EXPECT_EQ(at(image, sideCell(9).Right - 2, sideCell(9).Bottom - 2), clWhite);

    // clNone turns the highlight off, and the selection stays as it was.
    planner->Sidebar().SetActiveColor(clNone);
    const QImage plain = render();
    EXPECT_EQ(at(plain, sideCell(7).Right - 2, sideCell(7).Bottom - 2), clWhite);
}

TEST_F(SideBar, SidePropChangesBrushAndGradient)
{
    // Index 3 gets a solid red brush. Index 4 keeps the white brush but gets black as its gradient
    // end, which turns its fill into a gradient.
    planner->OnPlannerSideProp = [](TCustomPlanner&, int index, TBrush& brush, TFont&,
                                    TColor& colorTo) {
        if (index == 3) {
            brush.SetColor(clRed);
            colorTo = clNone;
        } else if (index == 4) {
            colorTo = clBlack;
        }
    };
    const QImage image = render();
    const TRect three = sideCell(3);
    const TRect four = sideCell(4);
    EXPECT_EQ(at(image, three.Right - 2, three.Bottom - 2), clRed);
    // White to black from left to right.
    const QColor left = image.pixelColor(four.Left, four.Bottom - 2);
    const QColor right = image.pixelColor(four.Right - 1, four.Bottom - 2);
    EXPECT_GT(left.red(), 200);
    EXPECT_LT(right.red(), 30);
    // Cell 5 is left alone by the handler, so its plain white shows the changes stay in their own
    // cells.
    EXPECT_EQ(at(image, sideCell(5).Right - 2, sideCell(5).Bottom - 2), clWhite);
}

TEST_F(SideBar, SideDrawReplacesTheLabelsAndGetsTheWholeCell)
{
    std::map<int, TRect> rects;
    // The handler paints nothing. Zero ink in the cell therefore shows that the default labels
    // were skipped, not painted over.
    planner->OnPlannerSideDraw = [&rects](TCustomPlanner&, TCanvas&, const TRect& r, int index) {
        rects[index] = r;
    };
    const QImage image = render();
    ASSERT_TRUE(rects.count(16));
    // The handler receives the full cell rectangle, not an inset one.
    EXPECT_EQ(rects.at(16), sideCell(16));
    EXPECT_EQ(ink(image, sideCell(16)), 0);
}

TEST_F(SideBar, TurnedLabelsOnTopStayInsideTheirCell)
{
    planner->Sidebar().SetPosition(TSideBarPosition::spTop);
    planner->Sidebar().SetWidth(80);
    planner->Mode().SetPlannerType(TPlannerType::plMultiMonth);
    planner->Display().SetDisplayScale(30);
    planner->Sidebar().SetShowDayName(false);
    // Column 0 has to be the first visible column, so that column 5 is day index 5.
    grid().SetLeftCol(0);
    planner->OnPlannerGetSideBarLines = [](TCustomPlanner&, int index, int, QString&,
                                           QString& minute, QString&) {
        if (index == 5)
            minute = QStringLiteral("Turned");
    };
    const TRect cell = grid().CellRect(5, 0);
    // The rectangle is inset from the cell's edges so border pixels are not counted as ink.
    const TRect inner{cell.Left + 1, cell.Top + 1, cell.Right - 2, cell.Bottom - 2};

    const QImage turned = render();
    const TRect r = inkBounds(turned, inner);
    ASSERT_GT(ink(turned, inner), 5);
    // Reading upwards: taller than wide, ending near the bottom.
    EXPECT_GT(r.Bottom - r.Top, r.Right - r.Left);
    // The turned text ends within 12 pixels of the cell's bottom, as text read from the bottom
    // upwards does.
    EXPECT_GT(r.Bottom, cell.Bottom - 12);

    // With rotation off, the same string is laid out flat and is wider than it is tall.
    planner->Sidebar().SetRotateOnTop(false);
    const QImage flat = render();
    const TRect f = inkBounds(flat, inner);
    ASSERT_GT(ink(flat, inner), 5);
    EXPECT_GT(f.Right - f.Left, f.Bottom - f.Top);
}

TEST_F(SideBar, FailingStringsHandlerCostsOnlyItsCell)
{
    planner->Grid().SetTopRow(0);
    // The reference count comes from cell 4 painted without any handler, and the test needs it to
    // have some ink.
    const int before = ink(render(), sideCell(4));
    ASSERT_GT(before, 0);
    planner->OnPlannerGetSideBarLines = [](TCustomPlanner&, int index, int, QString&, QString&,
                                           QString&) {
        // Only cell 3's handler call throws, and every other index returns normally.
        if (index == 3)
            throw std::runtime_error("no strings");
    };
    QImage image;
    EXPECT_NO_THROW(image = render());
    // The cells after it are painted with their labels.
    EXPECT_EQ(ink(image, sideCell(4)), before);
    EXPECT_GT(ink(image, sideCell(5)), 0);
}
