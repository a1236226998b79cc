// The real spin editor, its button pair and the repeating buttons.
#include "comp/TodoList/TodoSpinEditor.h"

#include "comp/TodoList/TodoImages.h"
#include "platform/controls/Keys.h"
#include "platform/controls/Mouse.h"
#include "platform/core/FormatSettings.h"
#include "platform/core/NumberFormat.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"

#include <QApplication>
#include <QKeyEvent>

// ---- repeating button --------------------------------------------------------------------

TTimerSpinButton::TTimerSpinButton(QWidget* parent) : TCustomControl(parent)
{
    // The buttons never take the focus, so clicking them leaves it in the editor.
    setFocusPolicy(Qt::NoFocus);
    SetColor(clBtnFace);
    // A change to the glyph repaints the button; the auto-repeat timer drives the repeated steps.
    m_glyph.OnChange = [this](TBitmap&) { update(); };
    m_repeat.OnRepeat = [this](TAutoRepeat&) { repeat(); };
}

void TTimerSpinButton::Paint(TCanvas& canvas)
{
    TRect r = ClientRect();
    canvas.Brush().SetColor(clBtnFace);
    canvas.FillRect(r);
    // The button is drawn sunken while it is down and raised otherwise.
    canvas.DrawEdge(r, m_down ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
    if (!m_glyph.Empty()) {
        // A pressed button's glyph sinks with it.
        const int shift = m_down ? 1 : 0;
        // E.g. a 7×4 glyph on a 15×9 button sits at (4, 2), or at (5, 3) while pressed.
        canvas.Draw((r.Width() - m_glyph.Width()) / 2 + shift,
                    (r.Height() - m_glyph.Height()) / 2 + shift, m_glyph);
    }
}

void TTimerSpinButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    TCustomControl::MouseDown(button, shift, x, y);
    if (button != TMouseButton::mbLeft)
        return;
    m_down = true;
    // Capturing the mouse makes the release arrive here even if the pointer has moved off the
    // button.
    SetCapture(this);
    update();
    // One step happens at once on the press; later steps come from the repeat timer.
    Raise(OnStep, *this);
    m_repeat.Start();
}

void TTimerSpinButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y)
{
    if (button == TMouseButton::mbLeft)
        release();
    TCustomControl::MouseUp(button, shift, x, y);
}

void TTimerSpinButton::repeat()
{
    // A button that lost the mouse (another window took it) stops on its own.
    if (!m_down || GetCapture() != this) {
        release();
        return;
    }
    Raise(OnStep, *this);
}

void TTimerSpinButton::release()
{
    // The timer is stopped first, so no further step can occur during the release.
    m_repeat.Stop();
    if (GetCapture() == this)
        ReleaseCapture();
    // The button repaints only if it was actually down.
    if (m_down) {
        m_down = false;
        update();
    }
}

// ---- button pair -------------------------------------------------------------------------

TSpinSpeedButtons::TSpinSpeedButtons(QWidget* parent)
    : QWidget(parent), m_up(new TTimerSpinButton(this)), m_down(new TTimerSpinButton(this))
{
    m_up->Glyph().Assign(TodoResourceGlyph(QStringLiteral("SPINUPBTN")));
    m_down->Glyph().Assign(TodoResourceGlyph(QStringLiteral("SPINDOWNBTN")));
    m_up->OnStep = [this](QWidget&) { Raise(OnUpClick, *this); };
    m_down->OnStep = [this](QWidget&) { Raise(OnDownClick, *this); };
}

void TSpinSpeedButtons::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int half = height() / 2;
    m_up->setGeometry(0, 0, width(), half);
    // With an odd height the lower button gets the extra pixel; e.g. a height of 21 gives 10 and
    // 11.
    m_down->setGeometry(0, half, width(), height() - half);
}

// ---- the editor --------------------------------------------------------------------------

TInplaceFloatSpinEdit::TInplaceFloatSpinEdit(QWidget* parent)
    : QLineEdit(parent), TInplaceEditor(this), m_buttons(new TSpinSpeedButtons(this))
{
    setFrame(false);
    // The text must not run under the buttons.
    setTextMargins(0, 0, ButtonWidth, 0);
    // The buttons step by the same increment as the Up and Down keys.
    m_buttons->OnUpClick = [this](QWidget&) { step(m_incrementFloat); };
    m_buttons->OnDownClick = [this](QWidget&) { step(-m_incrementFloat); };
    ApplyLook();
}

void TInplaceFloatSpinEdit::SetPrecision(int precision)
{
    if (precision == m_precision)
        return;
    // The value is read under the old precision and written again under the new one; e.g. "2.5"
    // becomes "2.50" when the precision goes from 0 to 2.
    const double value = Value();
    m_precision = precision;
    SetValue(value);
}

double TInplaceFloatSpinEdit::Value() const
{
    double value = 0;
    // Text that is not a number reads as 0.
    return TryStrToFloat(text(), value) ? value : 0;
}

bool TInplaceFloatSpinEdit::HasValue() const
{
    double value = 0;
    return TryStrToFloat(text(), value);
}

void TInplaceFloatSpinEdit::SetValue(double value)
{
    if (m_precision == 0)
        setText(FloatToStr(value));
    else if (m_precision > 0)
        setText(Format(QStringLiteral("%.") + QString::number(m_precision) + QStringLiteral("f"),
                       value));
    else
        setText(Format(QStringLiteral("%.4g"), value));
}

void TInplaceFloatSpinEdit::step(double delta)
{
    // Stepping up from text that is not a number starts from 0, so it gives "1" with the default
    // increment.
    SetValue(Value() + delta);
}

bool TInplaceFloatSpinEdit::accepts(QChar c) const
{
    // Control characters such as Backspace always pass the filter.
    if (c.isDigit() || c == QLatin1Char('+') || c == QLatin1Char('-') ||
        c.category() == QChar::Other_Control)
        return true;
    // The decimal separator is taken from the format settings, not fixed to '.'.
    const QChar point = FormatSettings().DecimalSeparator;
    if (c != point)
        return false;
    // One decimal point: a second one is refused unless it replaces the one selected.
    return !text().contains(point) || selectedText().contains(point);
}

void TInplaceFloatSpinEdit::keyPressEvent(QKeyEvent* event)
{
    switch (VirtualKeyFromEvent(*event)) {
    case VK_RETURN:
        // Return ends the edit and accepts it; Up and Down step the value and never reach the line
        // edit.
        done(true);
        return;
    case VK_UP:
        step(m_incrementFloat);
        return;
    case VK_DOWN:
        step(-m_incrementFloat);
        return;
    default:
        break;
    }
    // Keys with no text and Ctrl combinations skip the character filter.
    if (!event->text().isEmpty() && !(event->modifiers() & Qt::ControlModifier) &&
        !accepts(event->text().front())) {
        QApplication::beep();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void TInplaceFloatSpinEdit::resizeEvent(QResizeEvent* event)
{
    QLineEdit::resizeEvent(event);
    // The buttons fill the ButtonWidth strip that the text margin keeps free on the right.
    m_buttons->setGeometry(width() - ButtonWidth, 0, ButtonWidth, height());
}
