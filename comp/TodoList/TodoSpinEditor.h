// The real spin editor of the total time column: a single-line edit for a decimal number
// with two small buttons at its right edge that step the value up and down, repeating while
// a button is held (first repeat after 400 ms, then every 100 ms). Up and Down arrows step
// as well; typed characters other than digits, signs and one decimal point are refused with
// a beep.
#pragma once

#include "comp/TodoList/TodoEditors.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/Timer.h"
#include "platform/gfx/Bitmap.h"

#include <QLineEdit>
#include <QWidget>
#include <functional>

// A button that acts once when pressed and then repeats while it stays down and keeps the
// mouse.
class TTimerSpinButton : public TCustomControl
{
public:
    explicit TTimerSpinButton(QWidget* parent = nullptr);

    // Centred; a transparent bitmap leaves its transparent colour's pixels unpainted.
    TBitmap& Glyph() { return m_glyph; } // empty
    bool Down() const { return m_down; }
    // The repeat clock; tests step it with Trigger().
    TAutoRepeat& AutoRepeat() { return m_repeat; }

    // Raised at the press and at every repeat.
    std::function<void(QWidget& sender)> OnStep;

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;

private:
    void repeat();
    void release();

    TBitmap m_glyph;
    TAutoRepeat m_repeat;
    bool m_down = false;
};

// The pair of spin buttons, the upper one showing "SPINUPBTN", the lower "SPINDOWNBTN";
// each takes half the height.
class TSpinSpeedButtons : public QWidget
{
public:
    explicit TSpinSpeedButtons(QWidget* parent = nullptr);

    TTimerSpinButton& UpButton() { return *m_up; }
    TTimerSpinButton& DownButton() { return *m_down; }

    std::function<void(QWidget& sender)> OnUpClick;
    std::function<void(QWidget& sender)> OnDownClick;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    TTimerSpinButton* m_up; // children
    TTimerSpinButton* m_down;
};

class TInplaceFloatSpinEdit : public QLineEdit, public TInplaceEditor
{
public:
    explicit TInplaceFloatSpinEdit(QWidget* parent = nullptr);

    // The step of the buttons and the arrow keys.
    double IncrementFloat() const { return m_incrementFloat; } // 1.0
    void SetIncrementFloat(double step) { m_incrementFloat = step; }
    // 0: the shortest text; above 0: that many decimals; below 0: 4 significant digits.
    int Precision() const { return m_precision; } // 0
    void SetPrecision(int precision);
    // The text as a decimal number, 0 when it is none.
    double Value() const;
    void SetValue(double value);
    // Whether the text is a decimal number at all.
    bool HasValue() const;
    // The width the buttons take at the right edge.
    static constexpr int ButtonWidth = 15;

    TSpinSpeedButtons& Buttons() { return *m_buttons; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void step(double delta);
    bool accepts(QChar c) const;

    double m_incrementFloat = 1.0;
    int m_precision = 0;
    TSpinSpeedButtons* m_buttons; // child
};
