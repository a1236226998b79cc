// The planner's child controls in their first shape: created hidden or blank, holding what
// the planner forwards to them.
#include "comp/Planner/PlannerParts.h"

#include "platform/gfx/Rtf.h"

#include <QTextDocument>
#include <QVBoxLayout>
#include <memory>

// --- Header -----------------------------------------------------------------------------

TNuvHeader::TNuvHeader(QWidget* parent) : THeaderControl(parent)
{
    SetDoubleBuffered(true);
    SetAllowResize(false);
    SetColor(clBtnFace);
    hookDropTarget();
}

TNuvHeader::~TNuvHeader() = default;

void TNuvHeader::SetSideBarSections(int count)
{
    if (count < 0 || count == m_sideBarSections)
        return;
    m_sideBarSections = count;
    update();
}

void TNuvHeader::SetFlat(bool on)
{
    if (on == m_flat)
        return;
    m_flat = on;
    update();
}

void TNuvHeader::SetColorTo(TColor color)
{
    if (color == m_colorTo)
        return;
    m_colorTo = color;
    update();
}

void TNuvHeader::SetFixedHeight(int pixels)
{
    if (pixels < 0 || pixels == m_fixedHeight)
        return;
    m_fixedHeight = pixels;
    update();
}

void TNuvHeader::SetFixedColor(TColor color)
{
    if (color == m_fixedColor)
        return;
    m_fixedColor = color;
    update();
}

void TNuvHeader::SetShowFixed(bool on)
{
    if (on == m_showFixed)
        return;
    m_showFixed = on;
    update();
}

// --- Footer -----------------------------------------------------------------------------

TNuvFooter::TNuvFooter(QWidget* parent) : TNuvHeader(parent)
{
    // Items are dropped onto the header only.
    DragSupport().OnDragOver = nullptr;
    DragSupport().OnDragDrop = nullptr;
}

void TNuvFooter::UnlockRepaint()
{
    if (m_lock <= 0)
        return;
    if (--m_lock == 0)
        update();
}

// The footer only shows; presses, moves and releases do nothing to its sections.
void TNuvFooter::MouseDown(TMouseButton, TShiftState, int, int) {}

void TNuvFooter::MouseMove(TShiftState, int, int) {}

void TNuvFooter::MouseUp(TMouseButton, TShiftState, int, int) {}

// --- Caption strip ----------------------------------------------------------------------

TPlannerPanel::TPlannerPanel(QWidget* parent) : TCustomControl(parent)
{
    SetDoubleBuffered(true);
}

void TPlannerPanel::SetCaption(const QString& caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    update();
}

void TPlannerPanel::SetAlignment(TAlignment alignment)
{
    if (alignment == m_alignment)
        return;
    m_alignment = alignment;
    update();
}

void TPlannerPanel::SetColorTo(TColor color)
{
    if (color == m_colorTo)
        return;
    m_colorTo = color;
    update();
}

void TPlannerPanel::SetSteps(int steps)
{
    if (steps == m_steps)
        return;
    m_steps = steps;
    update();
}

// --- Rich-text editor -------------------------------------------------------------------

TPlannerRichEdit::TPlannerRichEdit(QWidget* parent)
    : TCustomControl(parent), m_editor(new QTextEdit(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_editor);
    // Pasted HTML would bring formatting the stored RTF cannot carry (tables, images).
    m_editor->setAcceptRichText(false);
    setFocusProxy(m_editor);
    hide();
}

void TPlannerRichEdit::SetRtf(const QString& text)
{
    if (!IsRtf(text)) {
        m_editor->setPlainText(text);
        return;
    }
    std::unique_ptr<QTextDocument> doc = ReadRtf(text);
    // Parented to the editor, the previous document goes when the next one is set.
    doc->setParent(m_editor);
    m_editor->setDocument(doc.release());
}

QString TPlannerRichEdit::Rtf() const
{
    return WriteRtf(*m_editor->document());
}

QString TPlannerRichEdit::PlainText() const
{
    return m_editor->toPlainText();
}
