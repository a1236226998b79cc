// The live colour views of the editors.
#include "comp/TodoList/TodoEditColors.h"

#include "comp/NuvEdit/NuvEdit.h"
#include "comp/PlannerCal/PlannerCalendar.h"
#include "comp/TodoList/TodoDatePicker.h"
#include "comp/TodoList/TodoEditors.h"
#include "platform/core/Exceptions.h"

// ---- text, memo, spin and list editors ---------------------------------------------------

TInplaceEditor& TBackForeColors::editor(const char* operation) const
{
    // Only these editors have a colour entry; the date editors have their own groups.
    if (auto* edit = dynamic_cast<TInplaceEdit*>(m_control))
        return *edit;
    // Each cast tries one editor class and hands the control back through its TInplaceEditor base,
    // so the colour calls below reach the same interface whatever the concrete class; the first
    // match wins.
    if (auto* memo = dynamic_cast<TInplaceMemo*>(m_control))
        return *memo;
    if (auto* spin = dynamic_cast<TInplaceSpinEdit*>(m_control))
        return *spin;
    if (auto* list = dynamic_cast<TInplaceListBox*>(m_control))
        return *list;
    // A null control fails all four casts too, so it throws as well; the operation name goes into
    // the text, so SetFontColor on an unknown control reports "TEditColors.SetFontColor: unknown
    // control class."
    throw Exception(
        QStringLiteral("TEditColors.%1: unknown control class.").arg(QLatin1String(operation)));
}

// The lookup runs again on every access and nothing is cached, so the value is always the editor's
// current background.
TColor TBackForeColors::BackColor() const
{
    return editor("GetBackColor").Color();
}

void TBackForeColors::SetBackColor(TColor color)
{
    editor("SetBackColor").SetColor(color);
}

TColor TBackForeColors::FontColor() const
{
    // The text colour is read from the editor's font, not kept as a colour of its own.
    return editor("GetFontColor").Font().Color();
}

void TBackForeColors::SetFontColor(TColor color)
{
    editor("SetFontColor").Font().SetColor(color);
}

// ---- default date editor -----------------------------------------------------------------

TColor TDatePickerColors::BackColor() const
{
    // Bound by reference to one picker, so there is no class check here and these accessors never
    // raise the unknown-control exception.
    return m_picker.Color();
}

void TDatePickerColors::SetBackColor(TColor color)
{
    m_picker.SetColor(color);
}

TColor TDatePickerColors::FontColor() const
{
    return m_picker.Font().Color();
}

void TDatePickerColors::SetFontColor(TColor color)
{
    m_picker.Font().SetColor(color);
}

// Hands out the picker's own calendar colours: a setter called through it fires the picker's
// change callback only when the new colour differs from the old one.
TMonthCalColors& TDatePickerColors::CalColors()
{
    return m_picker.CalColors();
}

// ---- planner date editor -----------------------------------------------------------------

TColor TCalendarColors::Color() const
{
    // Each pair forwards straight to the planner calendar with no comparison of its own, so
    // setting an equal value still calls the calendar's setter.
    return m_calendar.Color();
}
void TCalendarColors::SetColor(TColor c)
{
    m_calendar.SetColor(c);
}
TColor TCalendarColors::EventDayColor() const
{
    return m_calendar.EventDayColor();
}
void TCalendarColors::SetEventDayColor(TColor c)
{
    m_calendar.SetEventDayColor(c);
}
TColor TCalendarColors::EventMarkerColor() const
{
    return m_calendar.EventMarkerColor();
}
void TCalendarColors::SetEventMarkerColor(TColor c)
{
    m_calendar.SetEventMarkerColor(c);
}
TColor TCalendarColors::FocusColor() const
{
    return m_calendar.FocusColor();
}
void TCalendarColors::SetFocusColor(TColor c)
{
    m_calendar.SetFocusColor(c);
}
// The direction is passed through unchanged, with no conversion between the two.
TGradientDirection TCalendarColors::GradientDirection() const
{
    return m_calendar.GradientDirection();
}
void TCalendarColors::SetGradientDirection(TGradientDirection d)
{
    m_calendar.SetGradientDirection(d);
}
TColor TCalendarColors::GradientEndColor() const
{
    return m_calendar.GradientEndColor();
}
void TCalendarColors::SetGradientEndColor(TColor c)
{
    m_calendar.SetGradientEndColor(c);
}
TColor TCalendarColors::GradientStartColor() const
{
    return m_calendar.GradientStartColor();
}
void TCalendarColors::SetGradientStartColor(TColor c)
{
    m_calendar.SetGradientStartColor(c);
}
TColor TCalendarColors::HeaderColor() const
{
    return m_calendar.HeaderColor();
}
void TCalendarColors::SetHeaderColor(TColor c)
{
    m_calendar.SetHeaderColor(c);
}
TColor TCalendarColors::InactiveColor() const
{
    // The calendar spells this member InActiveColor; the name here differs but the value is the
    // same.
    return m_calendar.InActiveColor();
}
void TCalendarColors::SetInactiveColor(TColor c)
{
    m_calendar.SetInActiveColor(c);
}
TColor TCalendarColors::SelectColor() const
{
    return m_calendar.SelectColor();
}
void TCalendarColors::SetSelectColor(TColor c)
{
    m_calendar.SetSelectColor(c);
}
TColor TCalendarColors::SelectFontColor() const
{
    return m_calendar.SelectFontColor();
}
void TCalendarColors::SetSelectFontColor(TColor c)
{
    m_calendar.SetSelectFontColor(c);
}
TColor TCalendarColors::TextColor() const
{
    return m_calendar.TextColor();
}
void TCalendarColors::SetTextColor(TColor c)
{
    m_calendar.SetTextColor(c);
}
TColor TCalendarColors::WeekendColor() const
{
    return m_calendar.WeekendColor();
}
void TCalendarColors::SetWeekendColor(TColor c)
{
    m_calendar.SetWeekendColor(c);
}

// Only the edit field's colours go here; the calendar's background is set separately through
// CalendarColors, so this setter leaves the calendar as it is.
TColor TPlannerDatePickerColors::BackColor() const
{
    return m_edit.Color();
}

void TPlannerDatePickerColors::SetBackColor(TColor color)
{
    m_edit.SetColor(color);
}

TColor TPlannerDatePickerColors::FontColor() const
{
    return m_edit.Font().Color();
}

void TPlannerDatePickerColors::SetFontColor(TColor color)
{
    m_edit.Font().SetColor(color);
}
