// The date picker driven through its real widgets: opening by button, F4 and code, where the
// drop-down lands near the screen's edges, the text and the calendar following each other,
// choosing with the mouse and the keyboard, closing, greyed days that must not reach the
// text, and the locked editor. The clock stands on Wednesday 17 June 2026, 10:30, and short
// dates read day/month/year.
#include "comp/PlannerDatePicker/PlannerDatePicker.h"

#include "comp/PlannerCal/CalendarFixture.h"
#include "platform/core/DateFormat.h"

#include <QApplication>
#include <QCursor>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

// The fixture puts the picker at (20, 30) in a shown and active window. Its callbacks count button
// clicks and exits and record every chosen date, and OnDaySelect also checks that the sender is
// the picker itself. The focus assertions rely on SetUp waiting until the window is active.
class DatePickerTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        m_window = std::make_unique<QWidget>();
        m_window->setGeometry(100, 100, 300, 200);
        picker = new TPlannerDatePicker(m_window.get());
        picker->move(20, 30);
        picker->OnClickBtn = [this](QWidget&) { ++buttonClicks; };
        picker->OnDaySelect = [this](QWidget& sender, TDateTime date) {
            EXPECT_EQ(&sender, picker);
            chosen.push_back(date);
        };
        picker->OnExit = [this](QWidget&) { ++exits; };
        m_window->show();
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_window.get()));
        picker->setFocus();
        settle();
    }
    // Deleting the window frees the picker too, since the picker is its child.
    void TearDown() override { m_window.reset(); }

    static TDateTime D(int year, int month, int day) { return EncodeDate(year, month, day); }
    // A single pass over the pending events delivers the focus changes, hides and shows that
    // clicks and keys have posted, before the next check.
    static void settle() { QCoreApplication::processEvents(); }

    TPlannerCalendar& cal() { return picker->Calendar(); }
    QWidget* focus() const { return QApplication::focusWidget(); }

    // The middle of a day's cell in the calendar as it shows now.
    QPoint cellOf(TDateTime date)
    {
        // CellOf looks up the column and week row of a date in the calendar's current layout. If
        // the date is not laid out, the expectation fails and the cell at column 0, row 0 is used
        // instead.
        const TCalendarGeometry g = cal().Geometry();
        int c = 0, w = 0;
        EXPECT_TRUE(g.CellOf(date, c, w));
        const TRect r = g.DayCell(c, w);
        return {(r.Left + r.Right) / 2, (r.Top + r.Bottom) / 2};
    }
    void clickDay(TDateTime date)
    {
        QTest::mouseClick(&cal(), Qt::LeftButton, Qt::NoModifier, cellOf(date));
        settle();
    }
    void clickButton()
    {
        QTest::mouseClick(&picker->EditButton().Button(), Qt::LeftButton);
        settle();
    }
    void open()
    {
        picker->DropDown();
        settle();
        ASSERT_TRUE(picker->DroppedDown());
    }
    // The calendar's date as short date text, or "0" for the empty date.
    QString calendarDay()
    {
        // Date 0 is the calendar's empty date; "0" keeps it apart from any formatted day,
        // including the day-zero date.
        return cal().Date() == 0 ? QStringLiteral("0") : DateToStr(cal().Date());
    }

    // As members, the fixed clock and the format guard are in force before SetUp runs. "Today" is
    // 17 June 2026, and the short date format is d/MM/yyyy.
    TFixedClock clock{EncodeDateTime(2026, 6, 17, 10, 30, 0, 0)};
    TFormatSettingsGuard settings{CalendarTestSettings()};
    std::unique_ptr<QWidget> m_window;
    TPlannerDatePicker* picker = nullptr; // owned by the window
    int buttonClicks = 0;
    int exits = 0;
    std::vector<TDateTime> chosen;
};

TEST_F(DatePickerTest, BuiltEmptyAsWideAsItsCalendarWithAnArrowGlyph)
{
    EXPECT_TRUE(picker->Text().isEmpty());
    EXPECT_EQ(picker->width(), 180);
    EXPECT_EQ(cal().width(), 180);
    EXPECT_FALSE(picker->Glyph().Empty());
    EXPECT_TRUE(picker->HideCalendarAfterSelection());
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(cal().parentWidget(), &picker->DropDownWindow());
    // The drop-down window is a child of the picker, so freeing the picker frees the calendar with
    // it.
    EXPECT_EQ(picker->DropDownWindow().parentWidget(), picker) << "freed with the picker";
    EXPECT_EQ(cal().objectName(), "cal_");
    picker->setObjectName("DueDate");
    // The calendar's name is the picker's name followed by "cal_", and it follows a renaming of
    // the picker.
    EXPECT_EQ(cal().objectName(), "DueDatecal_");

    // The forwarded events are the calendar's own.
    picker->OnGetDateHint() = [](TPlannerCalendar&, TDateTime, bool& isEvent) { isEvent = true; };
    EXPECT_TRUE(cal().OnGetDateHint);
    cal().OnWeekSelect = [](TPlannerCalendar&, TDateTime) {};
    EXPECT_TRUE(picker->OnWeekSelect());
}

TEST_F(DatePickerTest, EmptyTextOpensOnTodayAndAClickWritesTheDayAndCloses)
{
    clickButton();
    ASSERT_TRUE(picker->DroppedDown());
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(focus(), &cal()) << "the calendar takes the focus, not the edit";
    EXPECT_EQ(cal().Date(), D(2026, 6, 17));
    // The caption is built from the calendar's own month names, so it does not depend on the
    // language.
    EXPECT_EQ(cal().CaptionText(), cal().NameOfMonths().June() + " 2026");
    ASSERT_EQ(cal().Dates().Count(), 1);
    EXPECT_EQ(cal().Dates().Items(0).Date(), D(2026, 6, 17));
    EXPECT_TRUE(picker->Text().isEmpty()) << "opening alone writes nothing";
    EXPECT_EQ(exits, 0) << "the calendar taking the focus is no leaving of the picker";

    clickDay(D(2026, 6, 14));
    EXPECT_EQ(picker->Text(), "14/06/2026");
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(chosen, (std::vector<TDateTime>{D(2026, 6, 14)}));
    EXPECT_EQ(focus(), picker) << "the focus comes back to the edit";
    EXPECT_EQ(exits, 0);
}

TEST_F(DatePickerTest, ButtonShowsTheArrow)
{
    // The button keys out its glyph's top-left colour: an arrow touching that corner would
    // vanish with it.
    TNuvSpeedButton& button = picker->EditButton().Button();
    QImage image(button.size(), QImage::Format_RGB32);
    button.render(&image);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += qGray(image.pixel(x, y)) < 40 ? 1 : 0;
    // Counts dark pixels in the button as rendered; the arrow is four rows of 7, 5, 3 and 1
    // pixels.
    EXPECT_GE(dark, 16) << "the 7+5+3+1 pixels of the triangle";
}

TEST_F(DatePickerTest, OpensByButtonF4AndCode)
{
    struct Case
    {
        const char* name;
        std::function<void(DatePickerTest&)> open;
        int buttonClicks;
    };
    const Case cases[] = {
        {"button", [](DatePickerTest& t) { t.clickButton(); }, 1},
        {"F4", [](DatePickerTest& t) { QTest::keyClick(t.picker, Qt::Key_F4); }, 1},
        {"DropDown", [](DatePickerTest& t) { t.picker->DropDown(); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buttonClicks = 0;
        picker->setFocus();
        settle();
        c.open(*this);
        settle();
        EXPECT_TRUE(picker->DroppedDown());
        EXPECT_EQ(buttonClicks, c.buttonClicks);
        EXPECT_EQ(focus(), &cal());
        // HideCalendar has to hand the focus back to the edit, and the loop's next case depends on
        // that.
        picker->HideCalendar();
        settle();
        EXPECT_FALSE(picker->DroppedDown());
        EXPECT_EQ(focus(), picker);
    }
}

TEST_F(DatePickerTest, F4TwiceOpensAndCloses)
{
    QTest::keyClick(picker, Qt::Key_F4);
    settle();
    ASSERT_TRUE(picker->DroppedDown());
    // The second F4 reaches the calendar, which has the focus now.
    QTest::keyClick(focus(), Qt::Key_F4);
    settle();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(buttonClicks, 1) << "closing raises no button click";
    EXPECT_EQ(focus(), picker);
    EXPECT_TRUE(picker->Text().isEmpty()) << "closing chooses nothing";

    // F4 with Alt or Ctrl held is ignored, so neither opens the calendar.
    QTest::keyClick(picker, Qt::Key_F4, Qt::AltModifier);
    QTest::keyClick(picker, Qt::Key_F4, Qt::ControlModifier);
    settle();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(buttonClicks, 1);
}

TEST_F(DatePickerTest, EnterChoosesTheCursorDayEscapeClosesWithoutChoosing)
{
    struct Case
    {
        Qt::Key key;
        bool returnIsSelect;
        QString text;
        TDateTime calendarDate;
        int choices;
    };
    // Two Right presses from 17 June put the cursor on the 19th. Return and Enter choose that day,
    // while Escape closes and puts the date back to the 17th.
    const Case cases[] = {
        {Qt::Key_Return, false, "19/06/2026", D(2026, 6, 19), 1},
        {Qt::Key_Enter, false, "19/06/2026", D(2026, 6, 19), 1},
        // The calendar chooses on the key down itself: one choice, not two.
        {Qt::Key_Return, true, "19/06/2026", D(2026, 6, 19), 1},
        {Qt::Key_Escape, false, "", D(2026, 6, 17), 0},
    };
    for (const Case& c : cases) {
        // QTest::toString hands over a new[] string.
        const std::unique_ptr<char[]> keyName(QTest::toString(c.key));
        SCOPED_TRACE(keyName.get());
        SCOPED_TRACE(c.returnIsSelect);
        picker->SetText("");
        chosen.clear();
        cal().SetReturnIsSelect(c.returnIsSelect);
        // Each case starts from empty text, so opening puts the calendar on today, the 17th.
        open();
        QTest::keyClick(&cal(), Qt::Key_Right);
        QTest::keyClick(&cal(), Qt::Key_Right);
        QTest::keyClick(&cal(), c.key);
        settle();
        EXPECT_FALSE(picker->DroppedDown());
        EXPECT_EQ(picker->Text(), c.text);
        EXPECT_EQ(cal().Date(), c.calendarDate) << "Escape puts the calendar's date back";
        EXPECT_EQ(int(chosen.size()), c.choices);
        EXPECT_EQ(focus(), picker);
    }
}

TEST_F(DatePickerTest, SpaceAndTheTodayLineChooseLikeAClick)
{
    struct Case
    {
        const char* name;
        std::function<void(DatePickerTest&)> choose;
        QString text;
    };
    const Case cases[] = {
        {"Space",
         [](DatePickerTest& t) {
             // From the 2nd, Down moves the cursor one week on to the 9th, and Space chooses it.
             QTest::keyClick(&t.cal(), Qt::Key_Down);
             QTest::keyClick(&t.cal(), Qt::Key_Space);
         },
         "9/06/2026"},
        {"today line",
         [](DatePickerTest& t) {
             // PageDown moves the calendar to another month first. The click at row 8 * DY lands
             // on the go-to-today line below the day rows, and that line chooses 17 June whatever
             // month is shown.
             QTest::keyClick(&t.cal(), Qt::Key_PageDown);
             const TCalendarGeometry g = t.cal().Geometry();
             QTest::mouseClick(&t.cal(), Qt::LeftButton, Qt::NoModifier,
                               QPoint(g.X0 + 10, 8 * g.DY));
         },
         "17/06/2026"},
    };
    cal().SetShowGotoToday(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        picker->SetText("2/06/2026");
        chosen.clear();
        open();
        c.choose(*this);
        settle();
        EXPECT_EQ(picker->Text(), c.text);
        EXPECT_FALSE(picker->DroppedDown());
        ASSERT_EQ(chosen.size(), 1u);
        EXPECT_EQ(DateToStr(chosen[0]), c.text);
    }
}

TEST_F(DatePickerTest, OpeningSetsTheCalendarFromTheText)
{
    struct Case
    {
        QString text;
        bool multiSelect;
        QString textAfter;
        QString calendarAfter;
    };
    // Text that parses leaves the edit as it is, spaces and a two-digit year included. Text that
    // names no real date is replaced by the calendar's date, and with multi-select on, opening
    // always writes the calendar's selection.
    const Case cases[] = {
        {"3/04/2025", false, "3/04/2025", "3/04/2025"},
        {" 3/4/25 ", false, " 3/4/25 ", "3/04/2025"},
        {"", false, "", "17/06/2026"},
        // No such day: the text gives way to the day the calendar holds.
        {"31/02/2001", false, "17/06/2026", "17/06/2026"},
        {"soon", false, "17/06/2026", "17/06/2026"},
        {"", true, "17/06/2026", "17/06/2026"},
        {"3/04/2025", true, "17/06/2026", "17/06/2026"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        SCOPED_TRACE(c.multiSelect);
        cal().SetMultiSelect(c.multiSelect);
        picker->SetText(c.text);
        // Opening, not the text's change, is what has to move the calendar here.
        cal().SetDate(D(2026, 6, 17));
        open();
        EXPECT_EQ(picker->Text(), c.textAfter);
        EXPECT_EQ(DateToStr(cal().Date()), c.calendarAfter);
        EXPECT_TRUE(chosen.empty());
        picker->HideCalendar();
        settle();
    }
}

TEST_F(DatePickerTest, TextThatLeftNoDateOpensOnTodayNotOnDayZero)
{
    // Typed without a date separator, the text clears the calendar's date; opening must not
    // then write day 0 (30/12/1899) into the edit.
    picker->SetText("soon");
    // SetText on text without a date clears the calendar's date at once, before any opening.
    ASSERT_EQ(cal().Date(), 0);
    open();
    EXPECT_EQ(picker->Text(), "17/06/2026");
    EXPECT_EQ(DateToStr(cal().Date()), "17/06/2026");
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DatePickerTest, MultiSelectionTextReplacesTheTextOnOpening)
{
    cal().SetMultiSelect(true);
    cal().Dates().AddRange(D(2026, 6, 1), D(2026, 6, 3));
    cal().Dates().AddDate(D(2026, 6, 5));
    picker->SetText("1/06/2026");
    // Typing a single date makes it the one selected day.
    EXPECT_EQ(cal().Dates().Count(), 1);
    cal().Dates().AddRange(D(2026, 6, 1), D(2026, 6, 3));
    cal().Dates().AddDate(D(2026, 6, 5));
    open();
    EXPECT_EQ(picker->Text(), "1/06/2026-3/06/2026,5/06/2026");
    // The range from the 1st to the 3rd plus the 5th gives four days, written as a range joined by
    // "-" and days separated by ",".
    EXPECT_EQ(cal().Dates().Count(), 4) << "opening keeps the selection the user built";
}

TEST_F(DatePickerTest, TypingMovesTheCalendarClearingEmptiesIt)
{
    struct Case
    {
        QString typed;
        QString calendarAfter;
    };
    // Each case types on top of the previous text.
    const Case cases[] = {
        {"5/08/2024", "5/08/2024"},
        {"1", "5/08/2024"}, // "5/08/20241": no date, the calendar keeps its own
        {"\b\b\b\b\b\b\b\b\b\b", "0"},
        {"5/0", "0"},       // half typed
        {"9", "5/09/2026"}, // day and month give this year's day
        {"/2001", "5/09/2001"},
        {"\b\b\b\b\b\b\b\b\bpending", "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        for (QChar ch : c.typed) {
            if (ch == QLatin1Char('\b'))
                QTest::keyClick(picker, Qt::Key_Backspace);
            else
                QTest::keyClicks(picker, QString(ch));
        }
        EXPECT_EQ(calendarDay(), c.calendarAfter) << picker->Text().toStdString();
    }
    EXPECT_FALSE(picker->DroppedDown()) << "typing never opens the calendar";
    EXPECT_TRUE(chosen.empty());
}

TEST_F(DatePickerTest, DropsDownUnderTheEditOrAboveAndRightAlignedAtTheScreenEdges)
{
    const QRect work = picker->screen()->availableGeometry();
    struct Case
    {
        const char* name;
        // Offsets of 60 from the bottom and 150 from the right leave too little room for a
        // 180-pixel-high, 220-pixel-wide drop-down.
        QPoint windowAt; // the host window's top-left, relative to the work area
        bool above;
        bool rightAligned;
    };
    const int w = picker->width();
    const int h = picker->height();
    const Case cases[] = {
        {"room below", {0, 0}, false, false},
        {"near the bottom", {0, work.height() - 60}, true, false},
        {"near the right", {work.width() - 150, 0}, false, true},
        {"near the bottom-right corner", {work.width() - 150, work.height() - 60}, true, true},
    };
    // The calendar a bit wider than the edit, so that right-aligning shows.
    cal().SetWidth(220);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_window->move(work.topLeft() + c.windowAt);
        settle();
        open();
        // Unmoved, the drop-down's top-left sits 2 pixels left of the edit and 3 pixels above the
        // edit's bottom edge.
        const QPoint origin = picker->mapToGlobal(QPoint(-2, h - 3));
        const QRect shown = picker->DropDownWindow().geometry();
        EXPECT_EQ(shown.size(), QSize(220, 180)) << "the window takes the calendar's size";
        // Placed above, its top is origin.y - 180 - h + 3, which puts its bottom edge exactly at
        // the edit's top.
        EXPECT_EQ(shown.top(), c.above ? origin.y() - 180 - h + 3 : origin.y());
        // Right-aligned, its right edge lands where the unmoved one would for the edit's width:
        // with w = 180 the left edge moves 40 pixels left of the origin.
        EXPECT_EQ(shown.left(), c.rightAligned ? origin.x() + w - 220 : origin.x());
        if (c.above) {
            EXPECT_LT(shown.bottom(), picker->mapToGlobal(QPoint(0, 0)).y()) << "clear of the edit";
        }
        EXPECT_LE(shown.bottom(), work.bottom());
        picker->HideCalendar();
        settle();
    }
}

TEST_F(DatePickerTest, EmptyTextOpensOnTodayClampedToTheLimits)
{
    struct Case
    {
        const char* name;
        TDateTime min, max; // 0: not in use
        TDateTime expected;
    };
    // Today, the 17th, is clamped into the limits: a MaxDate of the 10th gives the 10th, a MinDate
    // of 2 July gives 2 July, and limits around today leave it unchanged.
    const Case cases[] = {
        {"no limits", 0, 0, D(2026, 6, 17)},
        {"MaxDate before today", 0, D(2026, 6, 10), D(2026, 6, 10)},
        {"MaxDate today", 0, D(2026, 6, 17), D(2026, 6, 17)},
        {"MinDate after today", D(2026, 7, 2), 0, D(2026, 7, 2)},
        {"today between", D(2026, 6, 1), D(2026, 6, 30), D(2026, 6, 17)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Limits switched off in one case have to be cleared for the next, since the calendar
        // keeps them across the loop.
        cal().MinDate().SetUse(c.min != 0);
        if (c.min != 0)
            cal().MinDate().SetDate(c.min);
        cal().MaxDate().SetUse(c.max != 0);
        if (c.max != 0)
            cal().MaxDate().SetDate(c.max);
        open();
        EXPECT_EQ(cal().Date(), c.expected);
        ASSERT_EQ(cal().Dates().Count(), 1);
        EXPECT_EQ(cal().Dates().Items(0).Date(), c.expected);
        picker->HideCalendar();
        settle();
    }
}

TEST_F(DatePickerTest, KeptOpenAfterSelectionTheTextFollowsEveryChoice)
{
    // With hiding off, every click writes the text and raises OnDaySelect while the calendar stays
    // open and keeps the focus.
    picker->SetHideCalendarAfterSelection(false);
    open();
    for (int day : {14, 20, 3}) {
        SCOPED_TRACE(day);
        clickDay(D(2026, 6, day));
        EXPECT_TRUE(picker->DroppedDown());
        EXPECT_EQ(picker->Text(), DateToStr(D(2026, 6, day)));
        EXPECT_EQ(focus(), &cal()) << "the calendar keeps the focus";
    }
    EXPECT_EQ(chosen, (std::vector<TDateTime>{D(2026, 6, 14), D(2026, 6, 20), D(2026, 6, 3)}));
    EXPECT_EQ(exits, 0);
}

TEST_F(DatePickerTest, GreyedDayIsNotWritten)
{
    struct Case
    {
        const char* name;
        std::function<void(TPlannerCalendar&)> setUp;
        TDateTime clicked;
    };
    const Case cases[] = {
        {"after MaxDate",
         [](TPlannerCalendar& c) {
             c.MaxDate().SetDate(D(2026, 6, 20));
             c.MaxDate().SetUse(true);
         },
         D(2026, 6, 25)},
        {"before MinDate",
         [](TPlannerCalendar& c) {
             c.MinDate().SetDate(D(2026, 6, 10));
             c.MinDate().SetUse(true);
         },
         D(2026, 6, 2)},
        // The July days after the 30th are not shown, but the cells are still there.
        {"next month not shown", [](TPlannerCalendar& c) { c.SetShowDaysAfter(false); },
         D(2026, 7, 2)},
        {"previous month not shown", [](TPlannerCalendar& c) { c.SetShowDaysBefore(false); },
         D(2026, 5, 31)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The limits and the neighbouring-month days are put back before each case, so one case's
        // setup does not carry into the next.
        cal().MinDate().SetUse(false);
        cal().MaxDate().SetUse(false);
        cal().SetShowDaysBefore(true);
        cal().SetShowDaysAfter(true);
        picker->SetText("");
        c.setUp(cal());
        open();
        clickDay(c.clicked);
        EXPECT_TRUE(picker->Text().isEmpty()) << picker->Text().toStdString();
        EXPECT_TRUE(picker->DroppedDown());
        EXPECT_TRUE(chosen.empty());
        // A refused click also leaves the calendar's date on today.
        EXPECT_EQ(cal().Date(), D(2026, 6, 17));

        // A day it takes is written as usual.
        clickDay(D(2026, 6, 15));
        EXPECT_EQ(picker->Text(), "15/06/2026");
        EXPECT_FALSE(picker->DroppedDown());
        chosen.clear();
    }
}

TEST_F(DatePickerTest, NeighbouringMonthDayShownIsChosen)
{
    open();
    // 2 July is shown after June by default, and clicking it chooses it like any day of June.
    clickDay(D(2026, 7, 2));
    EXPECT_EQ(picker->Text(), "2/07/2026");
    EXPECT_EQ(chosen, (std::vector<TDateTime>{D(2026, 7, 2)}));
}

TEST_F(DatePickerTest, AnotherWindowTakingOverHidesWithoutChoosingAndLeavesThePicker)
{
    picker->SetText("3/04/2025");
    open();
    // The cursor moves, but the text must still keep its own date when the calendar is closed by
    // another window.
    QTest::keyClick(&cal(), Qt::Key_Right);
    ASSERT_EQ(exits, 0);
    QWidget other;
    other.setGeometry(500, 300, 50, 50);
    other.show();
    other.activateWindow();
    // qWaitFor keeps processing events until the drop-down has hidden, or until it times out.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }));
    settle();
    EXPECT_EQ(picker->Text(), "3/04/2025");
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(exits, 1) << "the picker was left";

    // Back in the picker's window, the focus is the picker's again, as for any edit.
    m_window->activateWindow();
    settle();
    EXPECT_EQ(focus(), picker);
    EXPECT_EQ(exits, 1);
}

TEST_F(DatePickerTest, PressOnItsOwnWindowClosesWithoutLeavingThePicker)
{
    struct Case
    {
        const char* name;
        bool onButton;
    };
    const Case cases[] = {{"on the button", true}, {"elsewhere in the window", false}};
    QPushButton elsewhere(m_window.get());
    elsewhere.setFocusPolicy(Qt::NoFocus);
    elsewhere.setGeometry(20, 120, 60, 20);
    elsewhere.show();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        buttonClicks = 0;
        clickButton();
        ASSERT_TRUE(picker->DroppedDown());
        // The press goes either to the picker's button or to a button that never takes the focus,
        // so the focus can only go back to the picker.
        QWidget& target = c.onButton ? static_cast<QWidget&>(picker->EditButton().Button())
                                     : static_cast<QWidget&>(elsewhere);
        // The window system activates the clicked window before the press arrives.
        QCursor::setPos(target.mapToGlobal(target.rect().center()));
        m_window->activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !picker->DroppedDown(); }));
        QTest::mouseClick(&target, Qt::LeftButton);
        settle();
        EXPECT_FALSE(picker->DroppedDown()) << "the press that closed it opens nothing";
        EXPECT_EQ(buttonClicks, 1);
        EXPECT_EQ(focus(), picker);
        // The focus passed only between the picker's window and its own calendar, so no exit is
        // reported.
        EXPECT_EQ(exits, 0) << "the focus came back to the picker";
        EXPECT_TRUE(chosen.empty());
    }
    // The next click is a click again.
    clickButton();
    EXPECT_TRUE(picker->DroppedDown());
}

TEST_F(DatePickerTest, LockedEditorSendsTheFocusToTheButton)
{
    auto* other = new QLineEdit(m_window.get());
    other->move(20, 120);
    other->show();
    other->setFocus();
    settle();
    // The line edit takes the focus first, so the picker's setFocus is a real move of the focus
    // that the locked editor has to redirect.
    picker->SetEditorEnabled(false);
    picker->setFocus();
    settle();
    EXPECT_EQ(focus(), &picker->EditButton());
    QTest::keyClicks(picker, "1/02/2026");
    EXPECT_TRUE(picker->Text().isEmpty()) << "nothing can be typed";

    clickButton();
    ASSERT_TRUE(picker->DroppedDown());
    clickDay(D(2026, 6, 14));
    EXPECT_EQ(picker->Text(), "14/06/2026") << "the date can still be picked";
    // Choosing a day sends the focus back to the button, not to the locked edit.
    EXPECT_EQ(focus(), &picker->EditButton());

    // F4 works from the button as it does from the edit.
    QTest::keyClick(focus(), Qt::Key_F4);
    settle();
    EXPECT_TRUE(picker->DroppedDown());
    // Opening with F4 from the button raises a button click, the second after the mouse click
    // above.
    EXPECT_EQ(buttonClicks, 2);
    QTest::keyClick(focus(), Qt::Key_F4);
    settle();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_EQ(focus(), &picker->EditButton());
}

} // namespace

TEST_F(DatePickerTest, ChosenDayIsNotReadBackThroughATwoDigitYear)
{
    TFormatSettings fs = CalendarTestSettings();
    fs.ShortDateFormat = "d/MM/yy";
    // The local guard replaces the fixture's formats for this test, giving a two-digit year.
    const TFormatSettingsGuard twoDigits(fs);
    picker->SetText("1/06/1950");
    open();
    ASSERT_EQ(cal().Date(), D(1950, 6, 1));
    clickDay(D(1950, 6, 14));
    // The text shows only "50", so the calendar's date has to come from the click itself, not from
    // reading the text back.
    EXPECT_EQ(picker->Text(), "14/06/50");
    // Read back, "50" would be 2050 in the window around 2026.
    EXPECT_EQ(cal().Date(), D(1950, 6, 14));
}

TEST_F(DatePickerTest, HidingThePickerClosesItsCalendar)
{
    open();
    picker->hide();
    settle();
    EXPECT_FALSE(picker->DroppedDown());
    EXPECT_TRUE(picker->Text().isEmpty());
    EXPECT_TRUE(chosen.empty());

    picker->show();
    open();
    // Freed while its calendar shows: nothing may call back into the half-freed picker.
    delete picker;
    picker = nullptr;
    settle();
}
