// The default date editor and its drop-down calendar.
#include "comp/TodoList/TodoDatePicker.h"

#include "platform/controls/Keys.h"
#include "platform/controls/PopupWindow.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QTextCharFormat>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The to-do list's date editor: a QDateTimeEdit that drops down its own QCalendarWidget in a
// pop-up window instead of Qt's. The two helpers convert between TDateTime and QDateTime field by
// field. The pop-up and calendar are built on the first Calendar() call. DropDown selects the
// edit's date and places the pop-up below the edit. A click or Enter on a day goes through
// dayPicked, which writes the date back, closes the pop-up and returns the focus to the edit. Tab
// is turned into a posted Escape, which closes the pop-up.
QDateTime toQDateTime(TDateTime value)
{
    int y, mo, d, h, mi, s, ms;
    if (!std::isfinite(value) || !TryDecodeDateTime(value, y, mo, d, h, mi, s, ms))
        return {};
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s, ms));
}

// Copies each field, milliseconds included, so a value read back after SetDateTime keeps its time
// of day.
TDateTime fromQDateTime(const QDateTime& dt)
{
    const QDate date = dt.date();
    const QTime time = dt.time();
    return EncodeDateTime(date.year(), date.month(), date.day(), time.hour(), time.minute(),
                          time.second(), time.msec());
}

} // namespace

TTodoDateTimePicker::TTodoDateTimePicker(QWidget* parent)
    : QDateTimeEdit(parent), TInplaceEditor(this), m_calColors([this] { applyCalendarColors(); })
{
    setFrame(false);
    // The calendar this editor drops down is its own pop-up, not Qt's.
    setCalendarPopup(false);
    // Widened to the whole span QDate years 1 to 9999, so dates given by the calendar or
    // SetDateTime are not clamped to the edit's default range.
    setMinimumDate(QDate(1, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    ApplyLook();
}

TTodoDateTimePicker::~TTodoDateTimePicker() = default;

TDateTime TTodoDateTimePicker::DateTime() const
{
    return fromQDateTime(dateTime());
}

void TTodoDateTimePicker::SetDateTime(TDateTime value)
{
    // A value that is not finite, or cannot be decoded, gives an invalid QDateTime; the edit then
    // shows the current moment instead.
    const QDateTime shown = toQDateTime(value);
    setDateTime(shown.isValid() ? shown : toQDateTime(Now()));
}

QCalendarWidget& TTodoDateTimePicker::Calendar()
{
    // Built on first use, as children of this editor. Any colours set before then are applied once
    // the calendar exists.
    if (!m_popup) {
        m_popup = new TPopupWindow(this);
        m_calendar = new QCalendarWidget(m_popup);
        auto* layout = new QVBoxLayout(m_popup);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_calendar);
        // A click and Enter (activated) both choose the day.
        QObject::connect(m_calendar, &QCalendarWidget::clicked, this, [this] { dayPicked(); });
        QObject::connect(m_calendar, &QCalendarWidget::activated, this, [this] { dayPicked(); });
        applyCalendarColors();
    }
    return *m_calendar;
}

void TTodoDateTimePicker::DropDown()
{
    QCalendarWidget& calendar = Calendar();
    calendar.setSelectedDate(date());
    // The pop-up takes its layout's preferred size and sits at the edit's bottom-left corner;
    // there is no adjustment for the screen edges.
    const QSize size = m_popup->sizeHint();
    const QPoint below = mapToGlobal(QPoint(0, height()));
    m_popup->Popup(Bounds(below.x(), below.y(), size.width(), size.height()));
    calendar.setFocus();
}

void TTodoDateTimePicker::CloseUp()
{
    if (m_popup)
        m_popup->ClosePopup();
}

bool TTodoDateTimePicker::DroppedDown() const
{
    return m_popup && m_popup->isVisible();
}

void TTodoDateTimePicker::dayPicked()
{
    setDate(m_calendar->selectedDate());
    CloseUp();
    // The pop-up held the activation, so the editor's window takes it back before the focus
    // returns.
    activateWindow();
    setFocus(Qt::PopupFocusReason);
}

void TTodoDateTimePicker::applyCalendarColors()
{
    // This is also the callback given to m_calColors. Before the calendar exists there is nothing
    // to colour.
    if (!m_calendar)
        return;
    QPalette palette = m_calendar->palette();
    palette.setColor(QPalette::Window, ToQColor(m_calColors.BackColor()));
    palette.setColor(QPalette::Base, ToQColor(m_calColors.MonthBackColor()));
    palette.setColor(QPalette::Text, ToQColor(m_calColors.TextColor()));
    palette.setColor(QPalette::Disabled, QPalette::Text, ToQColor(m_calColors.TrailingTextColor()));
    m_calendar->setPalette(palette);
    QTextCharFormat title;
    title.setBackground(ToQColor(m_calColors.TitleBackColor()));
    title.setForeground(ToQColor(m_calColors.TitleTextColor()));
    m_calendar->setHeaderTextFormat(title);
}

bool TTodoDateTimePicker::event(QEvent* event)
{
    // Tab would step through the date's sections or move the focus on.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) {
            // Tab is swallowed here and replaced by a posted Escape, which later reaches
            // keyPressEvent and closes any open pop-up.
            QCoreApplication::postEvent(
                this, new QKeyEvent(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier));
            return true;
        }
    }
    return QDateTimeEdit::event(event);
}

void TTodoDateTimePicker::keyPressEvent(QKeyEvent* event)
{
    switch (VirtualKeyFromEvent(*event)) {
    case VK_RETURN:
        done(false);
        return;
    case VK_ESCAPE:
        CloseUp();
        return;
    case VK_F4:
        DropDown();
        return;
    default:
        QDateTimeEdit::keyPressEvent(event);
    }
}
