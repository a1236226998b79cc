// The colours of the to-do list's in-place editors (EditColors). Every member is a live view
// of an editor: reading returns the colour the editor has now, writing gives it to the
// editor at once, and nothing is kept here. The number editor and the real spin editor have
// no entry.
#pragma once

#include "comp/PlannerCal/CalendarSettings.h" // TGradientDirection
#include "platform/core/Color.h"

class QWidget;
class TInplaceEditor;
class TMonthCalColors;
class TNuvEdit;
class TPlannerCalendar;
class TTodoDateTimePicker;

// The background and text colour of a text, memo, spin or list editor. Bound to any other
// control, each access raises Exception "TEditColors.GetBackColor: unknown control class."
// (GetFontColor, SetBackColor, SetFontColor likewise).
class TBackForeColors
{
public:
    explicit TBackForeColors(QWidget* control) : m_control(control) {}

    TColor BackColor() const;
    void SetBackColor(TColor color);
    TColor FontColor() const;
    void SetFontColor(TColor color);

    QWidget* Control() const { return m_control; }

private:
    TInplaceEditor& editor(const char* operation) const;

    QWidget* m_control;
};

// The default date editor: its edit field's colours and its drop-down calendar's.
class TDatePickerColors
{
public:
    explicit TDatePickerColors(TTodoDateTimePicker& picker) : m_picker(picker) {}

    TColor BackColor() const;
    void SetBackColor(TColor color);
    TColor FontColor() const;
    void SetFontColor(TColor color);
    TMonthCalColors& CalColors();

private:
    TTodoDateTimePicker& m_picker;
};

// The colours of a month calendar (the planner date editor's drop-down).
class TCalendarColors
{
public:
    explicit TCalendarColors(TPlannerCalendar& calendar) : m_calendar(calendar) {}

    TColor Color() const;
    void SetColor(TColor c);
    TColor EventDayColor() const;
    void SetEventDayColor(TColor c);
    TColor EventMarkerColor() const;
    void SetEventMarkerColor(TColor c);
    TColor FocusColor() const;
    void SetFocusColor(TColor c);
    TGradientDirection GradientDirection() const;
    void SetGradientDirection(TGradientDirection d);
    TColor GradientEndColor() const;
    void SetGradientEndColor(TColor c);
    TColor GradientStartColor() const;
    void SetGradientStartColor(TColor c);
    TColor HeaderColor() const;
    void SetHeaderColor(TColor c);
    TColor InactiveColor() const;
    void SetInactiveColor(TColor c);
    TColor SelectColor() const;
    void SetSelectColor(TColor c);
    TColor SelectFontColor() const;
    void SetSelectFontColor(TColor c);
    TColor TextColor() const;
    void SetTextColor(TColor c);
    TColor WeekendColor() const;
    void SetWeekendColor(TColor c);

private:
    TPlannerCalendar& m_calendar;
};

// The planner date editor: the colours of its edit field and of its drop-down calendar.
class TPlannerDatePickerColors
{
public:
    TPlannerDatePickerColors(TNuvEdit& edit, TPlannerCalendar& calendar)
        : m_edit(edit), m_calendarColors(calendar)
    {}

    TColor BackColor() const;
    void SetBackColor(TColor color);
    TColor FontColor() const;
    void SetFontColor(TColor color);
    TCalendarColors& CalendarColors() { return m_calendarColors; }

private:
    TNuvEdit& m_edit;
    TCalendarColors m_calendarColors;
};

class TEditColors
{
public:
    TEditColors(QWidget* stringEditor, QWidget* memoEditor, QWidget* integerEditor,
                QWidget* priorityEditor, QWidget* statusEditor, TTodoDateTimePicker& defaultDate,
                TNuvEdit& plannerDateEdit, TPlannerCalendar& plannerCalendar)
        : m_stringEditor(stringEditor), m_memoEditor(memoEditor), m_integerEditor(integerEditor),
          m_priorityEditor(priorityEditor), m_statusEditor(statusEditor),
          m_defaultDateEditor(defaultDate), m_plannerDateEditor(plannerDateEdit, plannerCalendar)
    {}

    TBackForeColors& StringEditor() { return m_stringEditor; }
    TBackForeColors& MemoEditor() { return m_memoEditor; }
    TBackForeColors& IntegerEditor() { return m_integerEditor; }
    TBackForeColors& PriorityEditor() { return m_priorityEditor; }
    // Also the category list's.
    TBackForeColors& StatusEditor() { return m_statusEditor; }
    TPlannerDatePickerColors& PlannerDateEditor() { return m_plannerDateEditor; }
    TDatePickerColors& DefaultDateEditor() { return m_defaultDateEditor; }

private:
    TBackForeColors m_stringEditor;
    TBackForeColors m_memoEditor;
    TBackForeColors m_integerEditor;
    TBackForeColors m_priorityEditor;
    TBackForeColors m_statusEditor;
    TDatePickerColors m_defaultDateEditor;
    TPlannerDatePickerColors m_plannerDateEditor;
};
