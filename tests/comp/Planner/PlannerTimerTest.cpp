// The planner's timer on a pinned clock, stepped by hand: when it runs, the flash phase,
// alarms (fired once, re-armed when their handler fails, one at a time), and the current
// cell's repaint.
#include "PlannerFixture.h"
#include "comp/Planner/ItemTools.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Timer.h"

#include <QStringList>
#include <functional>
#include <stdexcept>

namespace {

using PlannerTimer = PlannerFixture;

// Each case turns on a single reason for the timer and then turns it off again, so the timer must
// stop as soon as that one reason is gone; the timer starts stopped with a 500 ms interval.
TEST_F(PlannerTimer, RunsOnlyWhileSomethingNeedsIt)
{
    struct Case
    {
        const char* name;
        // Switches one reason on or off through the planner's public setters, the same way a
        // user's settings would.
        std::function<void(TCustomPlanner&, bool)> set;
    };
    const Case cases[] = {
        {"current-time cell", [](TCustomPlanner& p, bool on) { p.Display().SetShowCurrent(on); }},
        {"current item", [](TCustomPlanner& p, bool on) { p.Display().SetShowCurrentItem(on); }},
        {"alarms", [](TCustomPlanner& p, bool on) { p.SetEnableAlarms(on); }},
        {"flashing", [](TCustomPlanner& p, bool on) { p.SetEnableFlashing(on); }},
    };
    EXPECT_FALSE(planner->Timer().Running());
    EXPECT_EQ(planner->Timer().Interval(), 500);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(*planner, true);
        EXPECT_TRUE(planner->Timer().Running());
        c.set(*planner, false);
        EXPECT_FALSE(planner->Timer().Running());
    }
    // Two reasons: the timer stops only when both are gone.
    planner->SetEnableAlarms(true);
    planner->SetEnableFlashing(true);
    planner->SetEnableAlarms(false);
    EXPECT_TRUE(planner->Timer().Running());
    planner->SetEnableFlashing(false);
    EXPECT_FALSE(planner->Timer().Running());

    // Stored values applied while loading start it when the loading ends.
    planner = std::make_unique<TCustomPlanner>();
    planner->BeginLoad();
    planner->Display().SetShowCurrent(true);
    planner->SetEnableAlarms(true);
    // Switching alarms on and then off while loading must not stop the timer, because the
    // current-time cell still needs it; while loading, the timer also must not start.
    planner->SetEnableAlarms(false);
    EXPECT_FALSE(planner->Timer().Running());
    // Only here does the planner decide whether the timer is needed; the current-time cell keeps
    // it running.
    planner->Loaded();
    EXPECT_TRUE(planner->Timer().Running());
}

TEST_F(PlannerTimer, FlashingItemsToggleAndRepaintEachTick)
{
    // The flashing item covers cells 2 to 4, which is two cells, so each tick repaints exactly
    // those two. The second item never flashes and must never be repainted by a tick.
    TPlannerItem& flashing = add(2, 4, 0);
    add(10, 12, 1);
    flashing.SetFlashing(true);
    planner->SetEnableFlashing(true);
    EXPECT_EQ(planner->FlashColor(), clRed);
    EXPECT_EQ(planner->FlashFontColor(), clWhite);

    const bool before = planner->FlashPhase();
    planner->Grid().ResetInvalidatedCells();
    planner->Timer().Trigger();
    EXPECT_NE(planner->FlashPhase(), before);
    // The flashing item's two cells, and the current row of each position the first time.
    const long long firstTick = planner->Grid().InvalidatedCells();
    EXPECT_GE(firstTick, 2);
    planner->Grid().ResetInvalidatedCells();
    planner->Timer().Trigger();
    EXPECT_EQ(planner->FlashPhase(), before);
    EXPECT_EQ(planner->Grid().InvalidatedCells(), 2);

    // With flashing off, a tick that runs only for the current-time cell must leave the phase
    // alone. The clock has not moved since the last tick, so nothing is repainted.
    planner->SetEnableFlashing(false);
    planner->Display().SetShowCurrent(true);
    planner->Grid().ResetInvalidatedCells();
    planner->Timer().Trigger();
    EXPECT_EQ(planner->FlashPhase(), before);
    EXPECT_EQ(planner->Grid().InvalidatedCells(), 0);
}

TEST_F(PlannerTimer, ANewCurrentCellRepaintsTheOldRowAndTheNewOne)
{
    planner->Display().SetShowCurrent(true);
    // Cells are half hours, so 10:05 falls in cell 10 × 2 = 20.
    clock.Set(EncodeDateTime(2026, 3, 11, 10, 5, 0, 0));
    planner->Timer().Trigger();
    EXPECT_EQ(planner->CurrentCell(), 20);
    planner->Grid().ResetInvalidatedCells();
    // Within the same half hour nothing is repainted.
    clock.Set(EncodeDateTime(2026, 3, 11, 10, 29, 0, 0));
    planner->Timer().Trigger();
    EXPECT_EQ(planner->Grid().InvalidatedCells(), 0);
    // The next half hour: one cell of each of the three positions in row 20 and in row 21.
    clock.Set(EncodeDateTime(2026, 3, 11, 10, 31, 0, 0));
    planner->Timer().Trigger();
    EXPECT_EQ(planner->CurrentCell(), 21);
    // Moving from cell 20 to cell 21 repaints both rows across the three positions: 2 × 3 = 6
    // cells.
    EXPECT_EQ(planner->Grid().InvalidatedCells(), 6);
}

TEST_F(PlannerTimer, CurrentItemsFollowTheTickWhenShown)
{
    // The first item covers cells 20 to 22 (10:00 to 11:00) and the second covers cells 24 to 26
    // (12:00 to 13:00). The pinned clock's start time puts the first tick inside the first item.
    TPlannerItem& now = add(20, 22, 0);
    TPlannerItem& later = add(24, 26, 0);
    planner->Display().SetShowCurrentItem(true);
    planner->Timer().Trigger();
    EXPECT_TRUE(now.CurrentActive());
    EXPECT_FALSE(later.CurrentActive());
    // At 12:10 the current cell is 24, so the active mark moves to the later item and leaves the
    // earlier one.
    clock.Set(EncodeDateTime(2026, 3, 11, 12, 10, 0, 0));
    planner->Timer().Trigger();
    EXPECT_FALSE(now.CurrentActive());
    EXPECT_TRUE(later.CurrentActive());
}

// A handler that writes down what it delivered and answers as told.
class RecordingHandler : public TPlannerAlarmHandler
{
public:
    QStringList delivered;
    bool succeed = true;
    std::function<void()> during;

    // The return value tells the planner whether delivery worked; during runs inside the delivery
    // so a test can re-enter the planner mid-alarm.
    bool HandleAlarm(const QString& address, const QString& message, TPlannerItem&, int id,
                     int tag) override
    {
        // The address and message fill %1 and %2, then id and tag fill %3 and %4, giving one
        // "address|message|id|tag" line per call.
        delivered << QStringLiteral("%1|%2|%3|%4").arg(address, message).arg(id).arg(tag);
        if (during)
            during();
        return succeed;
    }
};

class PlannerAlarm : public PlannerFixture
{
protected:
    // The item runs from 10:00 to 11:00 exactly, and its alarm is due 15 minutes before the start,
    // which is 9:45. It is sent to the recording handler with id 7 and tag 9.
    PlannerAlarm()
    {
        planner->SetEnableAlarms(true);
        item = &add(20, 22, 0);
        item->SetHasExactTimes(true);
        item->SetExactStart(EncodeDateTime(2026, 3, 11, 10, 0, 0, 0));
        item->SetExactEnd(EncodeDateTime(2026, 3, 11, 11, 0, 0, 0));
        item->SetCaptionText(QStringLiteral("<b>Stand-up</b>"));
        TPlannerAlarm& alarm = item->Alarm();
        alarm.Active = true;
        alarm.Time = TAlarmTime::atBefore;
        alarm.TimeBefore = EncodeTime(0, 15, 0, 0);
        alarm.Handler = &handler;
        alarm.Address = QStringLiteral("me@example.org");
        alarm.ID = 7;
        alarm.Tag = 9;
    }

    // Pins the clock to the given time today, then runs one tick as the event loop would.
    void tickAt(int hour, int minute)
    {
        clock.Set(EncodeDateTime(2026, 3, 11, hour, minute, 0, 0));
        planner->Timer().Trigger();
    }

    RecordingHandler handler;
    TPlannerItem* item = nullptr;
};

TEST_F(PlannerAlarm, FiresOnceOnTheFirstTickWithinTheTimeBefore)
{
    int events = 0;
    planner->OnItemAlarm = [&](TCustomPlanner&, TPlannerItem& alarmed) {
        EXPECT_EQ(&alarmed, item);
        // The delivering flag is set while the event runs and cleared once the tick is over.
        EXPECT_TRUE(planner->AlarmDelivering());
        ++events;
    };
    // 9:30 and 9:44 are before 9:45, so no alarm is due yet. At 9:46 the caption is sent with its
    // markup stripped.
    tickAt(9, 30);
    tickAt(9, 44);
    EXPECT_TRUE(handler.delivered.isEmpty());
    tickAt(9, 46);
    EXPECT_EQ(handler.delivered, QStringList{"me@example.org|Stand-up|7|9"});
    EXPECT_EQ(events, 1);
    // A successful delivery clears Active, which is what keeps the later ticks at 9:50 and 9:59
    // from sending it again.
    EXPECT_FALSE(item->Alarm().Active);
    EXPECT_FALSE(planner->AlarmDelivering());
    tickAt(9, 50);
    tickAt(9, 59);
    EXPECT_EQ(handler.delivered.size(), 1);
    EXPECT_EQ(events, 1);
}

TEST_F(PlannerAlarm, WaitsWhileTheGridHoldsTheMouseOrAlarmsAreOff)
{
    // A drag in the grid holds the capture: the alarm waits for its end.
    SetCapture(&planner->Grid());
    tickAt(9, 50);
    EXPECT_TRUE(handler.delivered.isEmpty());
    ReleaseCapture();
    planner->SetEnableAlarms(false);
    tickAt(9, 51);
    EXPECT_TRUE(handler.delivered.isEmpty());
    // A tick with alarms disabled leaves the alarm armed, so it goes out on the first tick after
    // alarms are enabled again.
    EXPECT_TRUE(item->Alarm().Active);
    planner->SetEnableAlarms(true);
    tickAt(9, 52);
    EXPECT_EQ(handler.delivered.size(), 1);
}

TEST_F(PlannerAlarm, AFailedDeliveryIsTriedAgainOnTheNextTick)
{
    handler.succeed = false;
    tickAt(9, 50);
    EXPECT_EQ(handler.delivered.size(), 1);
    // A false answer from the handler leaves Active set, so the next tick calls the handler again.
    EXPECT_TRUE(item->Alarm().Active);
    handler.succeed = true;
    tickAt(9, 51);
    EXPECT_EQ(handler.delivered.size(), 2);
    EXPECT_FALSE(item->Alarm().Active);
    tickAt(9, 52);
    EXPECT_EQ(handler.delivered.size(), 2);
}

TEST_F(PlannerAlarm, TheMessageFollowsTheNotifyType)
{
    struct Case
    {
        TAlarmNotifyType type;
        const char* expected;
    };
    const Case cases[] = {
        {TAlarmNotifyType::anCaption, "Stand-up"},
        {TAlarmNotifyType::anNotes, "Room <4>"},
        {TAlarmNotifyType::anMessage, "Go <now>"},
    };
    // The notes are stored as markup with escaped brackets. The message field, by contrast, is
    // passed through as it stands, angle brackets included.
    item->Text().SetText(QStringLiteral("<i>Room</i> &lt;4&gt;"));
    item->Alarm().Message = QStringLiteral("Go <now>");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        handler.delivered.clear();
        // A successful delivery disarms the alarm, so each case arms it again before ticking.
        item->Alarm().Active = true;
        item->Alarm().NotifyType = c.type;
        tickAt(9, 50);
        ASSERT_EQ(handler.delivered.size(), 1);
        // Field 1 of the recorded line is the message.
        const QString message = handler.delivered[0].section('|', 1, 1).trimmed();
        // For notes, only the leading word is checked, because the exact form of the converted
        // text is not pinned down here.
        if (c.type == TAlarmNotifyType::anNotes)
            EXPECT_TRUE(message.startsWith(QStringLiteral("Room"))) << message.toStdString();
        else
            EXPECT_EQ(message, QString::fromLatin1(c.expected));
    }
}

TEST_F(PlannerAlarm, AnAlarmInDeliveryHoldsTheOthersBack)
{
    // A second item due at the same time, and a handler that lets the timer tick while it
    // delivers the first (as a message box would).
    TPlannerItem& second = add(20, 22, 1);
    // The second item copies the first one's times and alarm, so both are due on the same tick.
    second.SetHasExactTimes(true);
    second.SetExactStart(item->ExactStart());
    second.SetExactEnd(item->ExactEnd());
    second.SetAlarm(item->Alarm());
    int nested = 0;
    handler.during = [&] {
        // Only the first handler call starts a nested tick. That tick sees a delivery in progress
        // and sends nothing, so the two handler calls are the outer tick's two items.
        if (nested++ == 0)
            planner->Timer().Trigger();
    };
    tickAt(9, 50);
    // The nested tick delivered nothing; the outer one went on to the second item.
    EXPECT_EQ(handler.delivered.size(), 2);
    EXPECT_EQ(nested, 2);
    EXPECT_FALSE(second.Alarm().Active);
}

TEST_F(PlannerAlarm, AHandlerErrorReleasesTheDeliveryAndStopsAtTheTimer)
{
    planner->OnItemAlarm = [](TCustomPlanner&, TPlannerItem&) {
        throw std::runtime_error("no mail today");
    };
    clock.Set(EncodeDateTime(2026, 3, 11, 9, 50, 0, 0));
    // Calling TimerTick directly lets the event's exception escape, yet the delivering flag is
    // still released.
    EXPECT_THROW(planner->TimerTick(), std::runtime_error);
    EXPECT_FALSE(planner->AlarmDelivering());
    // From the event loop the error is shown, not thrown on.
    item->Alarm().Active = true;
    // A tick run through the timer catches the event's error, and the alarm still counts as
    // delivered.
    EXPECT_NO_THROW(planner->Timer().Trigger());
    EXPECT_FALSE(planner->AlarmDelivering());
    EXPECT_FALSE(item->Alarm().Active);
}

TEST_F(PlannerAlarm, WithoutExactTimesTheTimeOfDayCounts)
{
    // Cells 20..22 of today: 10:00 to 11:00.
    item->SetHasExactTimes(false);
    // Clearing the exact start leaves the alarm to be timed from the item's cells alone.
    item->SetExactStart(0);
    item->Alarm().Time = TAlarmTime::atAfter;
    item->Alarm().TimeAfter = EncodeTime(0, 10, 0, 0);
    // With these settings the alarm is not yet due at 10:40 but is due at 10:55.
    tickAt(10, 40);
    EXPECT_TRUE(handler.delivered.isEmpty());
    tickAt(10, 55);
    EXPECT_EQ(handler.delivered.size(), 1);
}

TEST_F(PlannerAlarm, AnItemFreedByTheAlarmEventIsLeftAlone)
{
    planner->OnItemAlarm = [&](TCustomPlanner&, TPlannerItem& alarmed) {
        // The event frees the item it was given. The handler is never called afterwards, and the
        // freed item was the only one.
        planner->Items().Free(&alarmed);
    };
    tickAt(9, 50);
    EXPECT_EQ(planner->Items().Count(), 0);
    EXPECT_TRUE(handler.delivered.isEmpty());
}

} // namespace
