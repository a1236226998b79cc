// TPlannerDatePicker: an edit with a drop-down button that opens a month calendar in a
// borderless pop-up under the edit. Choosing a day writes it into the edit as text and
// closes the pop-up; typing a date moves the calendar to it. The edit's text and the
// calendar's date are two views of one value and follow each other both ways. The to-do
// list uses one as its date editor.
//
// Keys: F4 (without Alt and Ctrl) opens the drop-down, or closes it while it shows. In the
// calendar Enter chooses the current day and Escape closes without choosing; a click outside
// the pop-up closes it without choosing too.
//
// Focus: opening moves the focus into the calendar without the picker being left. OnExit
// comes when the user goes elsewhere: the focus moving on from the edit, or the drop-down
// losing the activation to another window (then once the focus has settled, when the event
// loop next turns; a press back in the picker's own window hands the focus back to the
// picker and is no leaving). A press on the picker's button while the calendar shows closes
// it, as a combo box's does. With EditorEnabled off the focus goes to the button, so the
// date can only be picked.
//
// Texts that are no dates never raise: the calendar keeps its date, or on opening the text
// is replaced by the calendar's selection text. A day the calendar shows greyed (beyond
// MinDate or MaxDate, or a neighbouring month's day it does not show) is never chosen.
#pragma once

#include "comp/NuvEdBtn/NuvEdBtn.h"
#include "comp/PlannerCal/PlannerCalendar.h"
#include "platform/controls/PopupWindow.h"
#include "platform/core/DateTime.h"

#include <functional>

class TPlannerDatePicker : public TNuvEditBtn
{
public:
    // Empty text, as wide as the calendar, the combo-box arrow on its button.
    explicit TPlannerDatePicker(QWidget* parent = nullptr);
    ~TPlannerDatePicker() override;

    // --- Hooks, after the edit's --------------------------------------------------------
    // Raises OnClickBtn, then opens the drop-down.
    void ButtonClick() override;
    // Runs after a day was chosen, before OnDaySelect; does nothing here.
    virtual void AfterDaySelect();
    // Opens the calendar under the edit (above it, or right-aligned with it, where the
    // screen ends) and gives it the focus. The calendar is set from the text; an empty text
    // shows today, moved into MinDate..MaxDate; with MultiSelect the text becomes the
    // selection text.
    virtual void DropDown();

    // Hides the drop-down and gives the picker the focus.
    void HideCalendar();
    bool DroppedDown() const;

    // --- Parts --------------------------------------------------------------------------
    // The drop-down calendar with all its settings; it lives on the drop-down window and is
    // named after the picker ("<name>cal_").
    TPlannerCalendar& Calendar() { return *m_calendar; }
    // The borderless window the calendar drops down in; it hides itself when another window
    // takes over.
    TPopupWindow& DropDownWindow() { return *m_dropDown; }

    // --- Settings -----------------------------------------------------------------------
    bool HideCalendarAfterSelection() const { return m_hideCalendarAfterSelection; } // true
    void SetHideCalendarAfterSelection(bool on) { m_hideCalendarAfterSelection = on; }

    // --- Events -------------------------------------------------------------------------
    // After a day was chosen (click, Space or Enter, the today line) and written as text.
    std::function<void(QWidget& sender, TDateTime selDate)> OnDaySelect;

    // The calendar's own events, read and written through the picker.
    decltype(TPlannerCalendar::OnGetDateHint)& OnGetDateHint() { return m_calendar->OnGetDateHint; }
    decltype(TPlannerCalendar::OnGetDateHintString)& OnGetDateHintString()
    {
        return m_calendar->OnGetDateHintString;
    }
    decltype(TPlannerCalendar::OnGetEventProp)& OnGetEventProp()
    {
        return m_calendar->OnGetEventProp;
    }
    decltype(TPlannerCalendar::OnWeekSelect)& OnWeekSelect() { return m_calendar->OnWeekSelect; }
    decltype(TPlannerCalendar::OnAllDaySelect)& OnAllDaySelect()
    {
        return m_calendar->OnAllDaySelect;
    }

protected:
    bool KeyPress(QChar& key, TShiftState shift, bool keypad) override;
    void DoExit() override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The calendar chose a day (its OnDaySelect), or Enter chose its current date.
    void dayChosen(TDateTime date);
    // The drop-down hid itself because another window took over.
    void dropDownDeactivated();
    // F4: closes the drop-down while it shows, else clicks the button.
    void toggleDropDown();
    // A key typed in the calendar (its OnKeyPress): Enter chooses, Escape closes.
    void calendarKeyPress(QChar key);
    // The text became something else: the calendar follows a date typed in full.
    void textChanged();
    // Writes the calendar's selection as the text without reading it back.
    void writeSelectionText();
    // Whether the calendar refused the day a release or key reports: beyond the limits, or
    // a neighbouring month's day it does not show.
    bool isGreyed(TDateTime date) const;
    // The pop-up's place on the screen for the calendar's current size.
    TRect dropDownBounds() const;

    bool m_hideCalendarAfterSelection = true;
    bool m_writingText = false;      // the text comes from the calendar: no reading back
    bool m_closedOverButton = false; // the drop-down lost the activation to a press on the button
    bool m_swallowClick = false;     // the click of that press
    TPopupWindow* m_dropDown;        // child window of the picker
    TPlannerCalendar* m_calendar;    // child of the drop-down window
};
