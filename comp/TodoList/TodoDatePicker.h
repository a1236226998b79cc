// The default date editor of the to-do list: a date-time edit whose drop-down is a month
// calendar in a pop-up window. Picking a day in the calendar keeps the time of day; Enter
// finishes the edit and Tab closes the drop-down (it posts an Escape to the editor).
#pragma once

#include "comp/TodoList/TodoEditors.h"
#include "platform/core/Color.h"
#include "platform/core/DateTime.h"

#include <QDateTimeEdit>
#include <functional>

class QCalendarWidget;
class TPopupWindow;

// The colours of the drop-down month calendar; each change reaches a shown calendar at once.
class TMonthCalColors
{
public:
    explicit TMonthCalColors(std::function<void()> changed) : m_changed(std::move(changed)) {}

    TColor BackColor() const { return m_backColor; } // clWindow
    void SetBackColor(TColor c) { set(m_backColor, c); }
    TColor MonthBackColor() const { return m_monthBackColor; } // clWhite
    void SetMonthBackColor(TColor c) { set(m_monthBackColor, c); }
    TColor TextColor() const { return m_textColor; } // clBlack
    void SetTextColor(TColor c) { set(m_textColor, c); }
    TColor TitleBackColor() const { return m_titleBackColor; } // clActiveCaption
    void SetTitleBackColor(TColor c) { set(m_titleBackColor, c); }
    TColor TitleTextColor() const { return m_titleTextColor; } // clWhite
    void SetTitleTextColor(TColor c) { set(m_titleTextColor, c); }
    TColor TrailingTextColor() const { return m_trailingTextColor; } // clInactiveCaptionText
    void SetTrailingTextColor(TColor c) { set(m_trailingTextColor, c); }

private:
    void set(TColor& field, TColor c)
    {
        if (field == c)
            return;
        field = c;
        m_changed();
    }

    std::function<void()> m_changed;
    TColor m_backColor = clWindow;
    TColor m_monthBackColor = clWhite;
    TColor m_textColor = clBlack;
    TColor m_titleBackColor = clActiveCaption;
    TColor m_titleTextColor = clWhite;
    TColor m_trailingTextColor = clInactiveCaptionText;
};

class TTodoDateTimePicker : public QDateTimeEdit, public TInplaceEditor
{
public:
    explicit TTodoDateTimePicker(QWidget* parent = nullptr);
    ~TTodoDateTimePicker() override;

    // The date and time shown; a value outside the calendar shows the current time.
    TDateTime DateTime() const;
    void SetDateTime(TDateTime value);

    TMonthCalColors& CalColors() { return m_calColors; }

    // Opens the month calendar under the edit.
    void DropDown();
    void CloseUp();
    bool DroppedDown() const;
    // The drop-down's calendar (made on first use).
    QCalendarWidget& Calendar();

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void applyCalendarColors();
    void dayPicked();

    TMonthCalColors m_calColors;
    TPopupWindow* m_popup = nullptr; // child window, made on first use
    QCalendarWidget* m_calendar = nullptr;
};
