// The day source's side of the planner's layout: the window a read shows, the mapping of
// days and resources to positions, the planner's positions and header captions for each
// mode, the property changes that reload, and the text search's match.
#include "comp/DBPlanner/DBDaySource.h"
#include "comp/DBPlanner/DBPlanner.h"
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/core/DateFormat.h"
#include "platform/core/Math.h"
#include "platform/db/DataSet.h"
#include "platform/db/Field.h"

namespace {

void putCaption(TStringList& captions, int index, const QString& text)
{
    // The list is padded with empty strings up to the index; putting index 5 into 2 entries adds
    // 4.
    while (captions.Count() <= index)
        captions.Add(QString());
    captions.Put(index, text);
}

} // namespace

bool TDBDaySource::resourceMode() const
{
    // Every mode other than dmMultiDay has resource positions.
    return m_mode != TDBDayMode::dmMultiDay;
}

TDBDaySource::TWindow TDBDaySource::window()
{
    TWindow w;
    // Each read rebuilds positions and captions through ConfigurePlanner.
    w.NumDays = ConfigurePlanner();
    const TPlannerDisplay& d = Planner()->Display();
    const long long unit = d.DisplayUnit();
    // With 30-minute cells from cell 16 to cell 35: startMinutes = 480 (08:00) and endMinutes = 36
    // × 30 = 1080 (18:00). LongDay is set only when endMinutes passes 1440.
    const long long startMinutes = (unit * d.DisplayStart()) % 1440;
    // The last displayed cell ends one unit after its start: a record starting inside it
    // is shown, and a display ending at midnight still holds the whole day.
    const long long endMinutes = unit * (d.DisplayEnd() + 1LL);
    w.StartMs = startMinutes * 60000;
    w.EndMs = endMinutes * 60000;
    w.LongDay = endMinutes > 1440;
    // The window starts at the first displayed time of m_day and runs whole days from there.
    w.From = m_day + double(startMinutes) / 1440.0;
    w.To = m_day + w.NumDays + double(startMinutes) / 1440.0;
    return w;
}

int TDBDaySource::DayResourceToPosition(int day, int resource) const
{
    // In dmMultiDayRes with 7 days, day 2 of resource 1 is position 9, giving 9 % 7 = 2 and 9 / 7
    // = 1. In dmMultiResDay with 3 resources, the same pair is position 7, giving 7 / 3 = 2 and 7
    // % 3 = 1.
    switch (m_mode) {
    case TDBDayMode::dmMultiDay:
        return day;
    case TDBDayMode::dmMultiResource:
        return resource;
    case TDBDayMode::dmMultiDayRes:
        return day + resource * m_numberOfDays;
    case TDBDayMode::dmMultiResDay:
        return resource + day * m_numberOfResources;
    }
    return day;
}

TDateTime TDBDaySource::PositionToDay(int pos)
{
    switch (m_mode) {
    case TDBDayMode::dmMultiDay:
        return m_day + pos;
    case TDBDayMode::dmMultiResource:
        return m_day;
    case TDBDayMode::dmMultiDayRes:
        return m_day + pos % m_numberOfDays;
    case TDBDayMode::dmMultiResDay:
        return m_day + pos / m_numberOfResources;
    }
    return m_day;
}

int TDBDaySource::PositionToResource(int pos)
{
    switch (m_mode) {
    case TDBDayMode::dmMultiDay:
        return 0;
    case TDBDayMode::dmMultiResource:
        return pos;
    case TDBDayMode::dmMultiDayRes:
        return pos / m_numberOfDays;
    case TDBDayMode::dmMultiResDay:
        return pos % m_numberOfResources;
    }
    return 0;
}

QString TDBDaySource::resourceName(int r)
{
    // ResourceName is passed a 0-based index, and the handler receives the 1-based one and may
    // replace the name.
    QString name = ResourceName(r - 1);
    if (OnGetResourceName)
        OnGetResourceName(*this, r, name);
    return name;
}

QString TDBDaySource::headerDate(int day) const
{
    // Day 1 is m_day itself.
    return FormatDateTime(m_dateFormat, m_day + day - 1);
}

int TDBDaySource::ConfigurePlanner()
{
    TDBPlanner* planner = Planner();
    const int nd = m_numberOfDays;
    const int nr = m_numberOfResources;
    // With no planner, only the day count is returned; dmMultiResource shows a single day.
    if (!planner)
        return m_mode == TDBDayMode::dmMultiResource ? 1 : nd;
    TStringList& captions = planner->Header().Captions();
    TStringList& groups = planner->Header().GroupCaptions();
    TPlannerDisplay& display = planner->Display();
    // today is the index of the current date from m_day, and it can be negative or past the last
    // day.
    const int today = int(Round(Int(Now()) - Int(m_day)));
    switch (m_mode) {
    case TDBDayMode::dmMultiDay:
        planner->SetPositions(nd);
        if (m_autoHeaderUpdate) {
            // Caption 0 is emptied, and the dates fill captions 1 to nd.
            putCaption(captions, 0, QString());
            for (int r = 1; r <= nd; ++r)
                putCaption(captions, r, headerDate(r));
        }
        display.SetCurrentPosFrom(today);
        display.SetCurrentPosTo(today);
        return nd;
    case TDBDayMode::dmMultiResource:
        planner->SetPositions(nr);
        if (m_autoHeaderUpdate) {
            putCaption(captions, 0, QString());
            for (int r = 1; r <= nr; ++r) {
                const QString name = resourceName(r);
                // An empty name leaves that caption as it was.
                if (!name.isEmpty())
                    putCaption(captions, r, name);
            }
        }
        display.SetCurrentPosFrom(-1);
        display.SetCurrentPosTo(-1);
        return 1;
    case TDBDayMode::dmMultiDayRes:
        planner->SetPositions(nr * nd);
        planner->SetPositionGroup(nd);
        if (m_autoHeaderUpdate) {
            putCaption(captions, 0, QString());
            for (int r = 1; r <= nr; ++r) {
                for (int d = 1; d <= nd; ++d)
                    putCaption(captions, d + (r - 1) * nd, headerDate(d));
                putCaption(groups, r - 1, resourceName(r));
            }
        }
        display.SetCurrentPosFrom(-1);
        display.SetCurrentPosTo(-1);
        return nd;
    case TDBDayMode::dmMultiResDay:
        planner->SetPositionGroup(nr);
        planner->SetPositions(nr * nd);
        if (m_autoHeaderUpdate) {
            for (int r = 1; r <= nd; ++r)
                putCaption(groups, r - 1, headerDate(r));
            for (int d = 1; d <= nd; ++d)
                for (int e = 1; e <= nr; ++e)
                    putCaption(captions, e + (d - 1) * nr, resourceName(e));
        }
        // The current positions are the whole group of today; with 3 resources and today = 2, that
        // is positions 6 to 8.
        display.SetCurrentPosFrom(today * nr);
        display.SetCurrentPosTo((today + 1) * nr - 1);
        return nd;
    }
    return nd;
}

void TDBDaySource::PlannerAttached()
{
    if (Planner())
        Planner()->Mode().SetPlannerType(TPlannerType::plDay);
}

// --- Property changes -----------------------------------------------------------------------

// Property changes come from the application's handlers (a date picked, a mode chosen):
// a table that cannot be read is told, not raised at them.
void TDBDaySource::reload()
{
    // Items are cleared first, so the read below rebuilds every item.
    Attempt([this] {
        ClearItems();
        ReadItems();
    });
}

void TDBDaySource::SetMode(TDBDayMode mode)
{
    if (mode == m_mode)
        return;
    m_mode = mode;
    if (TDBPlanner* planner = Planner()) {
        // Single-axis modes drop the grouping here. Grouped modes get their positions when the
        // reload calls ConfigurePlanner.
        if (mode == TDBDayMode::dmMultiDay || mode == TDBDayMode::dmMultiResource) {
            planner->SetPositionGroup(0);
            planner->SetPositions(mode == TDBDayMode::dmMultiDay ? m_numberOfDays
                                                                 : m_numberOfResources);
        }
    }
    reload();
}

void TDBDaySource::SetDay(TDateTime day)
{
    // A time of day makes the value differ, and is dropped: the same date reads again.
    if (day == m_day)
        return;
    m_day = Int(day);
    reload();
}

void TDBDaySource::SetNumberOfDays(int days)
{
    // Zero, negative or unchanged values do not reload.
    if (days <= 0 || days == m_numberOfDays)
        return;
    m_numberOfDays = days;
    reload();
}

void TDBDaySource::SetNumberOfResources(int resources)
{
    if (resources <= 0 || resources == m_numberOfResources)
        return;
    m_numberOfResources = resources;
    reload();
}

void TDBDaySource::NextPeriod()
{
    // The time of day is dropped, and the base class moves the period after m_day has changed.
    m_day = Int(m_day + m_dayIncrement);
    TDBItemSource::NextPeriod();
}

void TDBDaySource::PrevPeriod()
{
    m_day = Int(m_day - m_dayIncrement);
    TDBItemSource::PrevPeriod();
}

// --- Text search ----------------------------------------------------------------------------

bool TDBDaySource::matches(TDataSet& ds) const
{
    const int options = m_findOptions;
    auto test = [&](const QString& fieldName) {
        if (fieldName.isEmpty())
            return false;
        QString text = ds.FieldByName(fieldName)->AsString();
        QString pattern = m_findPattern;
        // Markup is stripped before the case is folded.
        if (options & 0x20)
            text = StripMarkup(text);
        const bool caseSensitive = options & 0x01;
        if (!caseSensitive) {
            text = text.toUpper();
            pattern = pattern.toUpper();
        }
        // Equal wins over starts-with, which wins over filter. With none of the three bits set,
        // nothing matches.
        if (options & 0x02)
            return text == pattern;
        if (options & 0x08)
            return text.startsWith(pattern);
        if (options & 0x04)
            return MatchFilter(pattern, text, caseSensitive);
        return false;
    };
    // Subject is tested before notes. A set bit with an empty field name does not match.
    if ((options & 0x80) && test(SubjectField()))
        return true;
    return (options & 0x100) && test(NotesField());
}
