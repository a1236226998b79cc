// The planner's 500 ms timer and what it drives: the flash phase of flashing items, the
// items' alarms, and the current-time cell; with them the cell colours that depend on the
// current time and on the disjunct selection marks.
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/ItemTools.h"
#include "comp/Planner/Planner.h"
#include "platform/controls/ErrorBox.h"
#include "platform/controls/Mouse.h"
#include "platform/controls/Timer.h"
#include "platform/core/RaiseEvent.h"
#include "platform/core/UpdateScope.h"

#include <exception>

namespace {

constexpr int TickInterval = 500;

} // namespace

void TCustomPlanner::initOperations()
{
    m_colorList.SetCount(m_positions);
    m_disjunctSelections = std::make_unique<TPlannerSelections>(*this);
    m_timer = std::make_unique<TTimer>();
    m_timer->SetEnabled(false);
    m_timer->SetInterval(TickInterval);
    m_timer->OnTimer = [this](TTimer&) {
        // A tick comes from the event loop, which no error may reach: the user hears of it.
        try {
            TimerTick();
        } catch (const std::exception& e) {
            ShowErrorBox(this, QString::fromUtf8(e.what()));
        } catch (...) {
            ShowErrorBox(this, QStringLiteral("Unknown error"));
        }
    };
}

void TCustomPlanner::UpdateTimer()
{
    // While the stored values are applied the settings are not final; Loaded decides.
    if (!m_timer || m_loading)
        return;
    m_timer->SetEnabled(m_display->ShowCurrent() || m_display->ShowCurrentItem() ||
                        m_enableAlarms || m_enableFlashing);
}

void TCustomPlanner::SetEnableFlashing(bool on)
{
    if (on == m_enableFlashing)
        return;
    m_enableFlashing = on;
    UpdateTimer();
}

void TCustomPlanner::SetEnableAlarms(bool on)
{
    if (on == m_enableAlarms)
        return;
    m_enableAlarms = on;
    UpdateTimer();
}

void TCustomPlanner::SetFlashColor(TColor color)
{
    if (color == m_flashColor)
        return;
    m_flashColor = color;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetFlashFontColor(TColor color)
{
    if (color == m_flashFontColor)
        return;
    m_flashFontColor = color;
    m_grid->InvalidateGrid();
}

// --- The tick ---------------------------------------------------------------------------

namespace {

// Whether an alarm's time has come; Now is the tick's time.
bool alarmDue(TPlannerItem& item, TDateTime now)
{
    const TPlannerAlarm& alarm = item.Alarm();
    const TDateTime start = item.ItemRealStartTime();
    const TDateTime end = item.ItemRealEndTime();
    bool beforeHit = false;
    bool afterHit = false;
    if (item.HasExactTimes()) {
        beforeHit = start < now + alarm.TimeBefore && start >= now;
        afterHit = end < now + alarm.TimeAfter;
    } else {
        // Without exact times only the time of day counts, on the day the item is for (or on
        // any day when it names none).
        const double today = Int(now);
        const double startDay = Int(item.ExactStart());
        const double exactEndDay = Int(item.ExactEnd());
        const double endDay = Int(end);
        beforeHit = Frac(start) < Frac(now) + Frac(alarm.TimeBefore) && Frac(start) >= Frac(now) &&
                    (startDay == today || startDay == 0);
        afterHit = Frac(end) < Frac(now) + Frac(alarm.TimeAfter) &&
                   (endDay <= today || endDay == 0) && (exactEndDay <= today || exactEndDay == 0);
    }
    switch (alarm.Time) {
    case TAlarmTime::atBefore:
        return beforeHit;
    case TAlarmTime::atAfter:
        return afterHit;
    case TAlarmTime::atBoth:
        return beforeHit || afterHit;
    }
    return false;
}

QString alarmMessage(TPlannerItem& item)
{
    const TPlannerAlarm& alarm = item.Alarm();
    switch (alarm.NotifyType) {
    case TAlarmNotifyType::anCaption:
        return StripMarkup(item.CaptionText());
    case TAlarmNotifyType::anNotes:
        return StripMarkup(item.Text().Text());
    case TAlarmNotifyType::anMessage:
        return alarm.Message;
    }
    return alarm.Message;
}

bool stillThere(const TPlannerItems& items, const TPlannerItem* item)
{
    for (int i = 0; i < items.Count(); ++i) {
        if (&items.Items(i) == item)
            return true;
    }
    return false;
}

} // namespace

void TCustomPlanner::TimerTick()
{
    const TDateTime now = CurrentTime();

    if (m_enableFlashing) {
        m_flashPhase = !m_flashPhase;
        for (int i = 0; i < m_items->Count(); ++i) {
            TPlannerItem& item = m_items->Items(i);
            if (item.Flashing())
                item.RepaintItem();
        }
    }

    // A drag or a size under way holds the capture; an alarm box then would break it.
    if (m_enableAlarms && GetCapture() != m_grid && !m_alarmDelivering) {
        for (int i = 0; i < m_items->Count(); ++i) {
            TPlannerItem& item = m_items->Items(i);
            const TPlannerAlarm& alarm = item.Alarm();
            if (!alarm.Active || (!alarm.Handler && !OnItemAlarm))
                continue;
            if (alarmDue(item, now))
                deliverAlarm(item);
        }
    }

    const int cell = TimeToCell(now);
    if (cell != m_currentCell) {
        invalidateCellLine(m_currentCell);
        invalidateCellLine(cell);
        m_currentCell = cell;
    }
    if (m_display->ShowCurrentItem())
        UpdateCurrentItems(cell);
}

void TCustomPlanner::deliverAlarm(TPlannerItem& item)
{
    TPlannerAlarm& alarm = item.Alarm();
    alarm.Active = false;
    TUpdateScope delivering([this] { m_alarmDelivering = true; },
                            [this] { m_alarmDelivering = false; });
    const QString message = alarmMessage(item);
    Raise(OnItemAlarm, *this, item);
    // The event's handler may have freed the item.
    if (!stillThere(*m_items, &item))
        return;
    TPlannerAlarmHandler* handler = item.Alarm().Handler.get();
    if (!handler)
        return;
    const QString address = alarm.Address;
    const int id = alarm.ID;
    const int tag = alarm.Tag;
    const bool delivered = handler->HandleAlarm(address, message, item, id, tag);
    // Not delivered: the next tick tries again.
    if (!delivered && stillThere(*m_items, &item))
        item.Alarm().Active = true;
}

void TCustomPlanner::invalidateCellLine(int cell)
{
    if (cell < 0 || cell >= m_grid->CellCount())
        return;
    for (int pos = 0; pos < m_positions; ++pos)
        m_grid->InvalidateCells(pos, cell, cell + 1);
    // The side bar's label of the cell shows the current time as well.
    const int sideLine = m_sidebar->Position() == TSideBarPosition::spRight ? m_positions : 0;
    if (Horizontal())
        m_grid->InvalidateCell(cell, sideLine);
    else
        m_grid->InvalidateCell(sideLine, cell);
}

// --- Current cell and cell colours -------------------------------------------------------

bool TCustomPlanner::IsCurrentCell(int cell, int pos)
{
    if (!m_display->ShowCurrent())
        return false;
    const int from = m_display->CurrentPosFrom();
    const int to = m_display->CurrentPosTo();
    if (from != -1 && to != -1 && (pos < from || pos > to))
        return false;
    TDateTime start = 0;
    TDateTime end = 0;
    if (m_mode->PlannerType() == TPlannerType::plMultiMonth) {
        // Each position is a month of its own; the cell is a whole day of it.
        int year = 0;
        int month = 0;
        const long long index = 12LL * m_mode->Year() + (m_mode->Month() - 1) + pos;
        year = int(index / 12);
        month = int(index % 12) + 1;
        if (index < 0 || !TryEncodeDate(year, month, cell + 1, start))
            return false;
        end = start + 1;
        const TDateTime now = CurrentTime();
        return now >= start && now < end;
    }
    CellToTimeRange(cell, start, end);
    const TDateTime now = CurrentTime();
    return now >= start && now <= end;
}

TColor TCustomPlanner::CellColor(int pos, int cell)
{
    TBrush brush;
    CellBrush(pos, cell, brush);
    TColor color = brush.Color();
    if (IsDisjunctSelected(pos, cell))
        color = m_disjunctSelectColor;
    if (IsCurrentCell(cell, pos))
        color = m_display->ColorCurrent();
    return color;
}

// --- Cell marks -------------------------------------------------------------------------

void TCustomPlanner::SetDisjunctSelect(bool on)
{
    if (on == m_disjunctSelect)
        return;
    m_disjunctSelect = on;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetDisjunctSelectColor(TColor color)
{
    if (color == m_disjunctSelectColor)
        return;
    m_disjunctSelectColor = color;
    m_grid->InvalidateGrid();
}

void TCustomPlanner::SetDisjunctCell(int pos, int cell, bool select)
{
    TPlannerColorArray* marks = m_colorList.Items(pos);
    if (!marks || cell < 0 || cell >= MarkedCells)
        return;
    int& count = marks->Selected[std::size_t(cell)];
    if (select)
        ++count;
    else if (count > 0)
        --count;
    m_grid->InvalidateCells(pos, cell, cell + 1);
}

bool TCustomPlanner::IsDisjunctSelected(int pos, int cell) const
{
    const TPlannerColorArray* marks = m_colorList.Items(pos);
    return marks && cell >= 0 && cell < MarkedCells && marks->Selected[std::size_t(cell)] > 0;
}
