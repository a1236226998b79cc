// The date picker: opening the drop-down where the screen leaves room, keeping the text and
// the calendar's date in step, choosing a day and closing, F4, and the locked editor whose
// focus goes to the button.
#include "comp/PlannerDatePicker/PlannerDatePicker.h"

#include "platform/core/DateFormat.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"

#include <QCursor>
#include <QFocusEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QScopedValueRollback>
#include <QScreen>
#include <cmath>
#include <utility>

namespace {

// The combo box's drop-down arrow: a small black triangle, point down, on the button face.
// The button takes the glyph's top-left pixel as its transparent colour, so the triangle
// keeps a one-pixel margin of face colour around it.
TBitmap comboArrowGlyph()
{
    TBitmap glyph(9, 6);
    TCanvas& canvas = glyph.Canvas();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect({0, 0, 9, 6});
    canvas.Brush().SetColor(clBlack);
    for (int row = 0; row < 4; ++row)
        canvas.FillRect({1 + row, 1 + row, 8 - row, 2 + row});
    return glyph;
}

bool isToggleKey(const QKeyEvent& event)
{
    const TShiftState shift = ShiftStateFromEvent(event);
    return VirtualKeyFromEvent(event) == VK_F4 && !shift.Contains(TShiftStateItem::ssAlt) &&
           !shift.Contains(TShiftStateItem::ssCtrl);
}

int monthIndex(TDateTime date)
{
    int y = 0, m = 0, d = 0;
    if (!TryDecodeDate(date, y, m, d))
        return 0;
    return y * 12 + m - 1;
}

} // namespace

TPlannerDatePicker::TPlannerDatePicker(QWidget* parent)
    : TNuvEditBtn(parent), m_dropDown(new TPopupWindow(this)),
      m_calendar(new TPlannerCalendar(m_dropDown))
{
    m_calendar->move(0, 0);
    m_calendar->setObjectName(objectName() + QStringLiteral("cal_"));
    connect(this, &QObject::objectNameChanged, this, [this](const QString& name) {
        m_calendar->setObjectName(name + QStringLiteral("cal_"));
    });
    m_calendar->OnDaySelect = [this](TPlannerCalendar&, TDateTime date) { dayChosen(date); };
    m_calendar->OnKeyPress = [this](QWidget&, QChar& key) { calendarKeyPress(key); };
    // F4 gives no character, so the calendar's key press never hears it; the button hears
    // it when a locked editor has sent the focus there.
    m_calendar->installEventFilter(this);
    EditButton().installEventFilter(this);
    m_dropDown->OnDeactivate = [this](QWidget&) { dropDownDeactivated(); };
    EditButton().Button().installEventFilter(this);
    EditButton().OnClick = [this](QWidget&) {
        // The press that closed the drop-down must not open it again on its release.
        if (std::exchange(m_swallowClick, false))
            return;
        ButtonClick();
    };
    // Connected after the edit's own handling of a change, so that runs first.
    connect(this, &QLineEdit::textChanged, this, [this] { textChanged(); });
    // The button only opens the calendar; the calendar takes the focus, not the edit.
    EditButton().SetFocusControl(nullptr);
    SetGlyph(comboArrowGlyph());
    resize(m_calendar->width(), height());
}

TPlannerDatePicker::~TPlannerDatePicker()
{
    // The drop-down goes with the picker's children, after this body: whatever it hears
    // while it closes (losing the activation, the calendar losing the focus) must no longer
    // reach a picker that is half gone.
    m_calendar->removeEventFilter(this);
    EditButton().removeEventFilter(this);
    EditButton().Button().removeEventFilter(this);
    m_calendar->OnDaySelect = nullptr;
    m_calendar->OnKeyPress = nullptr;
    m_dropDown->OnDeactivate = nullptr;
}

// --- Opening and closing -------------------------------------------------------------------

void TPlannerDatePicker::ButtonClick()
{
    TNuvEditBtn::ButtonClick();
    DropDown();
}

void TPlannerDatePicker::AfterDaySelect() {}

TRect TPlannerDatePicker::dropDownBounds() const
{
    const QPoint origin = mapToGlobal(QPoint(-2, height() - 3));
    const int w = m_calendar->width();
    const int h = m_calendar->height();
    int left = origin.x();
    int top = origin.y();
    const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
    if (s) {
        const QRect work = s->availableGeometry();
        if (top + h > work.y() + work.height())
            top = origin.y() - h - height() + 3;
        if (left + w > work.x() + work.width())
            left += width() - w;
    }
    return Bounds(left, top, w, h);
}

void TPlannerDatePicker::DropDown()
{
    // The drop-down window is always on top of the others, so a stay-on-top form needs
    // nothing more.
    const TRect bounds = dropDownBounds();
    m_closedOverButton = false;
    m_swallowClick = false;
    if (m_calendar->MultiSelect()) {
        writeSelectionText();
    } else if (Text().isEmpty()) {
        m_calendar->SetDate(todayWithinLimits());
    } else {
        TDateTime date = 0;
        if (TryStrToDate(Text(), date)) {
            m_calendar->SetDate(date);
        } else {
            // A text that never was a date (typed without a separator) left the calendar
            // with no date at all; its selection text would read 30/12/1899.
            if (m_calendar->Date() == 0)
                m_calendar->SetDate(todayWithinLimits());
            writeSelectionText();
        }
    }
    m_dropDown->Popup(bounds);
    m_calendar->setFocus(Qt::PopupFocusReason);
}

TDateTime TPlannerDatePicker::todayWithinLimits() const
{
    TDateTime today = Now();
    TDateTime limit = 0;
    if (m_calendar->MinDate().Limits(limit) && limit > today)
        today = limit;
    if (m_calendar->MaxDate().Limits(limit) && limit < std::trunc(today))
        today = limit;
    return today;
}

void TPlannerDatePicker::dropDownDeactivated()
{
    // A press on the picker's own button took the activation: like a combo box's, that
    // press closes the drop-down and its click opens nothing.
    const QRect button(EditButton().mapToGlobal(QPoint(0, 0)), EditButton().size());
    m_closedOverButton = button.contains(QCursor::pos());
    // The focus settles after the activation has moved: back in the picker's window it is
    // the picker's again, and only a focus gone elsewhere is the picker left.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!hasFocus() && !DroppedDown())
                DoExit();
        },
        Qt::QueuedConnection);
}

void TPlannerDatePicker::HideCalendar()
{
    m_dropDown->ClosePopup();
    if (isVisible() && !isActiveWindow())
        activateWindow();
    setFocus(Qt::PopupFocusReason);
}

bool TPlannerDatePicker::DroppedDown() const
{
    return m_dropDown->isVisible();
}

// --- Text and date -------------------------------------------------------------------------

void TPlannerDatePicker::writeSelectionText()
{
    // Read back, a two-digit year could land in another century than the chosen day.
    const QScopedValueRollback<bool> writing(m_writingText, true);
    SetText(m_calendar->GetSelectionText());
}

void TPlannerDatePicker::textChanged()
{
    if (m_writingText)
        return;
    const QString text = Text();
    if (text.isEmpty() || !text.contains(FormatSettings().DateSeparator)) {
        m_calendar->SetDate(0);
        return;
    }
    // A date half typed is no date yet: the calendar waits for the rest.
    TDateTime date = 0;
    if (TryStrToDate(text, date))
        m_calendar->SetDate(date);
}

// --- Choosing ------------------------------------------------------------------------------

bool TPlannerDatePicker::isGreyed(TDateTime date) const
{
    // The calendar reports a release on any day, also one it refused to take; that day must
    // not reach the text.
    if (!m_calendar->InRange(date))
        return true;
    const int shown = monthIndex(m_calendar->FocusDate());
    const int month = monthIndex(date);
    if (month < shown)
        return !m_calendar->ShowDaysBefore();
    if (month > shown)
        return !m_calendar->ShowDaysAfter();
    return false;
}

void TPlannerDatePicker::dayChosen(TDateTime date)
{
    if (isGreyed(date))
        return;
    writeSelectionText();
    if (m_hideCalendarAfterSelection)
        HideCalendar();
    AfterDaySelect();
    Raise(OnDaySelect, *this, date);
}

void TPlannerDatePicker::calendarKeyPress(QChar key)
{
    if (key == QChar(VK_RETURN)) {
        // With ReturnIsSelect the calendar has chosen the day itself on the key down.
        if (m_calendar->ReturnIsSelect() || isGreyed(m_calendar->Date()))
            return;
        // The arrow keys move the current date, not the selection the text is written
        // from; a single choice is the day under the cursor. A multiple selection is taken
        // as the user built it.
        if (!m_calendar->MultiSelect())
            m_calendar->SetDate(m_calendar->Date());
        dayChosen(m_calendar->Date());
    } else if (key == QChar(VK_ESCAPE)) {
        HideCalendar();
    }
}

// --- Keys and focus ------------------------------------------------------------------------

void TPlannerDatePicker::keyPressEvent(QKeyEvent* event)
{
    if (!isToggleKey(*event)) {
        TNuvEditBtn::keyPressEvent(event);
        return;
    }
    // The edit's handling (OnKeyDown included), but not the button's own F4, which would
    // only ever open.
    TNuvEdit::keyPressEvent(event);
    event->accept();
    toggleDropDown();
}

void TPlannerDatePicker::toggleDropDown()
{
    if (DroppedDown())
        HideCalendar();
    else
        ButtonClick();
}

bool TPlannerDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &EditButton().Button() && event->type() == QEvent::MouseButtonPress) {
        m_swallowClick = std::exchange(m_closedOverButton, false);
        return false;
    }
    if ((watched == m_calendar || watched == &EditButton()) && event->type() == QEvent::KeyPress &&
        isToggleKey(*static_cast<QKeyEvent*>(event))) {
        toggleDropDown();
        return true;
    }
    return TNuvEditBtn::eventFilter(watched, event);
}

bool TPlannerDatePicker::KeyPress(QChar& key, TShiftState shift, bool keypad)
{
    if (!EditorEnabled())
        return false;
    return TNuvEditBtn::KeyPress(key, shift, keypad);
}

void TPlannerDatePicker::focusInEvent(QFocusEvent* event)
{
    // A locked editor leaves only the button: the date can be picked, not typed.
    if (!EditorEnabled()) {
        EditButton().setFocus(event->reason());
        return;
    }
    TNuvEditBtn::focusInEvent(event);
}

void TPlannerDatePicker::hideEvent(QHideEvent* event)
{
    TNuvEditBtn::hideEvent(event);
    // A calendar of an edit no longer shown would choose for nothing (the to-do list hides
    // its editor when the edit ends).
    if (DroppedDown())
        m_dropDown->ClosePopup();
}

void TPlannerDatePicker::DoExit()
{
    // The calendar taking the focus is the picker still at work.
    if (DroppedDown())
        return;
    TNuvEditBtn::DoExit();
}
