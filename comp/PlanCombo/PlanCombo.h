// The flat combo box the planner edits "COMBO" form controls of item text with: the platform
// combo box with a look of its own. Flat, it shows a thin frame in BkColor that turns into a
// sunken edge while the box is hot (FocusBorder), and a drop-down button that is a plain
// button-face strip while cold and a raised (or etched) edge while hot.
//
// The box is hot while the mouse is over it or it has the focus. The look is painted over the
// platform's own: the field, the button and the frame by us, the current text by the
// application style, so that the text looks like every other combo box's.
#pragma once

#include "platform/core/Color.h"
#include "platform/core/Rect.h"

#include <QComboBox>

class TCanvas;

class TPlanCustomCombo : public QComboBox
{
public:
    explicit TPlanCustomCombo(QWidget* parent = nullptr);
    ~TPlanCustomCombo() override;

    // The flat look; off, the platform paints the box unchanged with its 3-D frame.
    bool Flat() const { return m_flat; } // true
    void SetFlat(bool on);
    // The platform's 3-D look, always the opposite of Flat.
    bool Ctl3D() const { return !m_flat; } // false
    // The drop-down button is drawn etched instead of raised while the box is hot.
    bool Etched() const { return m_etched; } // false
    void SetEtched(bool on);
    // Width of the drop-down button area; values outside 14 .. 32 are ignored.
    int ButtonWidth() const { return m_buttonWidth; } // style's scroll-bar extent + 2
    void SetButtonWidth(int pixels);
    // The frame turns sunken while the box is hot.
    bool FocusBorder() const { return m_focusBorder; } // false
    void SetFocusBorder(bool on);
    // The box takes the focus when the mouse enters it.
    bool AutoFocus() const { return m_autoFocus; } // false
    void SetAutoFocus(bool on) { m_autoFocus = on; }
    // Colour of the outer frame while the box is not hot.
    TColor BkColor() const { return m_bkColor; } // 0 (black)
    void SetBkColor(TColor color);
    // Above 0, the width the drop-down list opens with (at least the box's own width).
    int DropWidth() const { return m_dropWidth; } // 0
    void SetDropWidth(int pixels);
    // The button is drawn with the application style's combo arrow instead of the plain
    // scroll-bar arrow; the planner grid sets it where visual styles are in use.
    bool IsWinXP() const { return m_isWinXP; } // false
    void SetIsWinXP(bool on);

    // The field's colour; setting it stops following the parent's colour. A disabled flat box
    // shows its parent's colour: its own colour and parent-colour setting, also those set
    // while it is disabled, come back when it is enabled.
    TColor Color() const { return m_color; } // clWindow
    void SetColor(TColor color);
    // Whether the field shows its parent's colour instead of its own.
    bool ParentColor() const { return m_parentColor; } // false
    void SetParentColor(bool on);
    // The colour the field shows: the parent's while ParentColor, else Color.
    TColor ShownColor() const;

    // State of the look. Hot: the mouse is over the box or it has the focus. FocusLook: hot
    // with FocusBorder, the frame then sunken.
    bool Hovered() const { return m_hover; }
    bool Hot() const;
    bool FocusLook() const;
    // Whether the list is dropped down.
    bool DroppedDown() const { return m_droppedDown; }

    // The drop-down button's area in widget pixels (what drop-down and close-up repaint).
    TRect ButtonArea() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // The thin or sunken frame and the button's edge, over the whole widget.
    void paintFrame(TCanvas& canvas);
    // The field, the drop-down button and the current text, inside the frame.
    void paintClient(TCanvas& canvas, QPainter& painter);
    void paintButton(TCanvas& canvas, QPainter& painter, const TRect& r);
    void applyColor();
    void enabledChanged();

    bool m_flat = true;
    bool m_etched = false;
    int m_buttonWidth = 0;
    bool m_focusBorder = false;
    bool m_autoFocus = false;
    TColor m_bkColor = 0;
    int m_dropWidth = 0;
    bool m_isWinXP = false;
    TColor m_color = clWindow;
    bool m_parentColor = false;

    bool m_hover = false;
    bool m_droppedDown = false;
    // Colour and parent-colour setting kept while the box is disabled.
    bool m_disabledSaved = false;
    TColor m_savedColor = clWindow;
    bool m_savedParentColor = false;
};

// The combo box an application (and the planner grid) places.
class TPlanComboBox : public TPlanCustomCombo
{
public:
    explicit TPlanComboBox(QWidget* parent = nullptr) : TPlanCustomCombo(parent) {}
};
