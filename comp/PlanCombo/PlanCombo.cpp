// The flat combo box's settings and its look: what is hot, the frame, the button and the
// colours kept while the box is disabled.
#include "comp/PlanCombo/PlanCombo.h"

#include "platform/controls/CustomControl.h"
#include "platform/gfx/Canvas.h"

#include <QAbstractItemView>
#include <QEnterEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace {

// Inclusive limits for SetButtonWidth only; the constructor's style-derived width is stored
// without being checked against them.
constexpr int MinButtonWidth = 14;
constexpr int MaxButtonWidth = 32;

} // namespace

TPlanCustomCombo::TPlanCustomCombo(QWidget* parent) : QComboBox(parent)
{
    // The default button strip is the style's scroll-bar extent plus 2, so an extent of 16 gives
    // 18 pixels.
    m_buttonWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) + 2;
    // With the flat default the platform frame is off, because paintFrame draws the frame itself.
    setFrame(!m_flat);
    // Puts the starting colour into the palette so the text part and the list match the field
    // before the first paint.
    applyColor();
}

TPlanCustomCombo::~TPlanCustomCombo() = default;

// --- Settings ---------------------------------------------------------------------------

void TPlanCustomCombo::SetFlat(bool on)
{
    // Each setter here returns on an unchanged value, so repeated calls cause no repaint.
    if (on == m_flat)
        return;
    m_flat = on;
    setFrame(!on);
    update();
}

void TPlanCustomCombo::SetEtched(bool on)
{
    if (on == m_etched)
        return;
    m_etched = on;
    update();
}

void TPlanCustomCombo::SetButtonWidth(int pixels)
{
    // Narrower than an arrow or wider than a finger's press: ignored.
    if (pixels < MinButtonWidth || pixels > MaxButtonWidth || pixels == m_buttonWidth)
        return;
    m_buttonWidth = pixels;
    update();
}

void TPlanCustomCombo::SetFocusBorder(bool on)
{
    if (on == m_focusBorder)
        return;
    m_focusBorder = on;
    update();
}

void TPlanCustomCombo::SetBkColor(TColor color)
{
    if (color == m_bkColor)
        return;
    m_bkColor = color;
    update();
}

void TPlanCustomCombo::SetDropWidth(int pixels)
{
    // The value is kept even when 0 or below; the view is then left untouched, here and in
    // showPopup.
    m_dropWidth = pixels;
    // The list never opens narrower than the box, so the width is the list's least one.
    if (pixels > 0)
        view()->setMinimumWidth(pixels);
}

void TPlanCustomCombo::SetIsWinXP(bool on)
{
    if (on == m_isWinXP)
        return;
    m_isWinXP = on;
    update();
}

void TPlanCustomCombo::SetColor(TColor color)
{
    // While disabled the parent's colour shows; the new one is what enabling brings back.
    if (m_disabledSaved) {
        // Clearing the saved parent flag matches the enabled path below, where setting a colour
        // stops following the parent.
        m_savedColor = color;
        m_savedParentColor = false;
        return;
    }
    // An equal colour still goes on while the parent's colour is followed, because the flag must
    // be cleared and the field repainted.
    if (color == m_color && !m_parentColor)
        return;
    m_color = color;
    m_parentColor = false;
    applyColor();
}

void TPlanCustomCombo::SetParentColor(bool on)
{
    // While disabled only the saved flag changes; m_parentColor stays on, so the box keeps showing
    // its parent's colour.
    if (m_disabledSaved) {
        m_savedParentColor = on;
        return;
    }
    if (on == m_parentColor)
        return;
    m_parentColor = on;
    applyColor();
}

TColor TPlanCustomCombo::ShownColor() const
{
    // Own colour unless following the parent; own colour again without a parent; a TCustomControl
    // parent's Color; otherwise the parent's palette background.
    if (!m_parentColor)
        return m_color;
    const QWidget* parent = parentWidget();
    if (!parent)
        return m_color;
    if (const auto* control = dynamic_cast<const TCustomControl*>(parent))
        return control->Color();
    return FromQColor(parent->palette().color(parent->backgroundRole()));
}

void TPlanCustomCombo::applyColor()
{
    // The text part and the list paint from the palette; the flat field from ShownColor.
    QPalette p = palette();
    const QColor c = ToQColor(ShownColor());
    p.setColor(QPalette::Base, c);
    p.setColor(QPalette::Button, c);
    setPalette(p);
    update();
}

// --- State ------------------------------------------------------------------------------

bool TPlanCustomCombo::Hot() const
{
    // m_hover only turns on in enterEvent for an enabled box; focus alone also makes the box hot.
    return m_hover || hasFocus();
}

bool TPlanCustomCombo::FocusLook() const
{
    return Hot() && m_focusBorder;
}

TRect TPlanCustomCombo::ButtonArea() const
{
    // With a box 120 pixels wide and an 18-pixel button this is {102, 0, 120, height}.
    return {width() - m_buttonWidth, 0, width(), height()};
}

void TPlanCustomCombo::showPopup()
{
    // Set before the base call so that the queued repaint of the button draws it with BF_FLAT in
    // paintFrame.
    m_droppedDown = true;
    // The list's width is applied again in case the style reset the view.
    if (m_dropWidth > 0)
        view()->setMinimumWidth(m_dropWidth);
    update(ToQRect(ButtonArea()));
    QComboBox::showPopup();
}

void TPlanCustomCombo::hidePopup()
{
    // The flag is cleared only after the base has closed the list, and then the button is
    // repainted without BF_FLAT.
    QComboBox::hidePopup();
    m_droppedDown = false;
    update(ToQRect(ButtonArea()));
}

void TPlanCustomCombo::enterEvent(QEnterEvent* event)
{
    QComboBox::enterEvent(event);
    // A repeated enter or a disabled box changes nothing, so a disabled box neither turns hot nor
    // takes the focus.
    if (m_hover || !isEnabled())
        return;
    m_hover = true;
    if (m_autoFocus)
        setFocus(Qt::MouseFocusReason);
    update();
}

void TPlanCustomCombo::leaveEvent(QEvent* event)
{
    QComboBox::leaveEvent(event);
    m_hover = false;
    update();
}

void TPlanCustomCombo::focusInEvent(QFocusEvent* event)
{
    // Hot depends on the focus, so both gaining and losing it repaint the frame and the button.
    QComboBox::focusInEvent(event);
    update();
}

void TPlanCustomCombo::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    update();
}

void TPlanCustomCombo::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    if (event->type() == QEvent::EnabledChange)
        enabledChanged();
}

void TPlanCustomCombo::enabledChanged()
{
    // A box that is not flat keeps its colours, and the platform paints it as disabled.
    if (!m_flat)
        return;
    if (!isEnabled()) {
        // A disabled flat box blends into its parent; its own colours come back with it.
        if (m_disabledSaved)
            return;
        // Saved once per disable: the guard above stops a repeated call from storing the
        // parent-following state over the real settings.
        m_savedColor = m_color;
        m_savedParentColor = m_parentColor;
        m_disabledSaved = true;
        m_parentColor = true;
        // Hover is dropped so that a box disabled under the mouse no longer counts as hot because
        // of the mouse.
        m_hover = false;
        applyColor();
        return;
    }
    // A box that became flat while disabled has nothing saved, so enabling it changes no colour.
    if (!m_disabledSaved)
        return;
    m_disabledSaved = false;
    m_color = m_savedColor;
    m_parentColor = m_savedParentColor;
    applyColor();
}

// --- Painting ---------------------------------------------------------------------------

void TPlanCustomCombo::paintEvent(QPaintEvent* event)
{
    if (!m_flat) {
        QComboBox::paintEvent(event);
        return;
    }
    QPainter painter(this);
    TCanvas canvas(&painter);
    // paintClient excludes the button strip from the clip, so restoring and resetting lets the
    // frame paint over the whole widget.
    canvas.SaveState();
    paintClient(canvas, painter);
    canvas.RestoreState();
    canvas.ResetClip();
    paintFrame(canvas);
}

void TPlanCustomCombo::paintClient(TCanvas& canvas, QPainter& painter)
{
    const int w = width();
    const int h = height();
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(ShownColor());
    canvas.FillRect({0, 0, w, h});
    // The button sits 1 pixel inside its area: {103, 1, 119, h - 1} for w = 120 and an 18-pixel
    // button.
    TRect button = ButtonArea();
    InflateRect(button, -1, -1);
    paintButton(canvas, painter, button);
    // The text part is the style's, kept off the button strip.
    canvas.ExcludeClipRect({w - m_buttonWidth - 4, 0, w, h});
    QStyleOptionComboBox opt;
    initStyleOption(&opt);
    // With the same sizes the label rectangle is QRect(4, 0, 94, h) and ends just before the
    // excluded strip at 98; the max keeps the width from going negative on a narrow box.
    opt.rect = QRect(4, 0, std::max(0, w - m_buttonWidth - 8), h);
    style()->drawControl(QStyle::CE_ComboBoxLabel, &opt, &painter, this);
}

void TPlanCustomCombo::paintButton(TCanvas& canvas, QPainter& painter, const TRect& r)
{
    // An empty or inverted rectangle, as on a box narrower than its button, draws nothing.
    if (r.Right <= r.Left || r.Bottom <= r.Top)
        return;
    if (!m_isWinXP) {
        canvas.DrawFrameControl(r, DFC_SCROLL, DFCS_SCROLLCOMBOBOX | DFCS_FLAT);
        return;
    }
    QStyleOption opt;
    opt.initFrom(this);
    opt.rect = ToQRect(r);
    // Pressed while a mouse button is held on the box.
    const Qt::MouseButtons held = QGuiApplication::mouseButtons();
    // The press is read from the global mouse state at paint time, so it shows only when something
    // repaints the box.
    const bool pressed = underMouse() && (held & (Qt::LeftButton | Qt::RightButton));
    opt.state |= pressed ? QStyle::State_Sunken : QStyle::State_Raised;
    style()->drawPrimitive(QStyle::PE_IndicatorButtonDropDown, &opt, &painter, this);
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &opt, &painter, this);
}

void TPlanCustomCombo::paintFrame(TCanvas& canvas)
{
    const int w = width();
    const int h = height();
    const bool focusLook = FocusLook();
    const TColor a = focusLook ? clBtnFace : m_bkColor;
    TRect r{0, 0, w, h};
    canvas.Brush().SetStyle(TBrushStyle::bsSolid);
    canvas.Brush().SetColor(a);
    // Otherwise a 1-pixel ring in that colour is drawn and r moves 1 pixel inward.
    if (focusLook) {
        canvas.DrawEdge(r, BDR_SUNKENOUTER, BF_RECT | BF_ADJUST);
    } else {
        canvas.FrameRect(r);
        InflateRect(r, -1, -1);
    }
    // A second ring in the same colour, then one in the field colour that joins the frame to the
    // filled field.
    canvas.Brush().SetColor(a);
    canvas.FrameRect(r);
    InflateRect(r, -1, -1);
    canvas.Brush().SetColor(ShownColor());
    canvas.FrameRect(r);

    // The button: its inside is the client paint's, only its edge is drawn here.
    canvas.ExcludeClipRect({w - m_buttonWidth + 4, 4, w - 4, h - 4});
    // Inset by 2 this becomes {w - bw, 2, w - 2, h - 2}, for example {102, 2, 118, h - 2} for w =
    // 120 and bw = 18.
    TRect button{w - m_buttonWidth - 2, 0, w, h};
    InflateRect(button, -2, -2);
    if (Hot()) {
        const unsigned edge = m_etched ? EDGE_ETCHED : EDGE_RAISED;
        canvas.DrawEdge(button, edge, BF_RECT | (m_droppedDown ? BF_FLAT : 0u));
    } else {
        // Cold: trimmed to {102, 3, 117, h - 3} in the example above and filled with button face,
        // which gives the plain strip.
        button.Top += 1;
        button.Bottom -= 1;
        button.Right -= 1;
        canvas.Brush().SetColor(clBtnFace);
        canvas.FillRect(button);
    }
}
