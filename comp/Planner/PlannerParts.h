// The child controls the planner arranges around its grid: the position header and footer,
// the caption strip and the in-place rich-text editor. The planner creates and places them
// and forwards its option groups to them; how they look and how they answer the mouse and
// the keyboard is added by the header, caption and editor code.
#pragma once

#include "comp/Planner/PlannerTypes.h"
#include "comp/planutil/PlanUtil.h"
#include "platform/controls/CustomControl.h"
#include "platform/controls/HeaderControl.h"
#include "platform/gfx/Bitmap.h"

#include <QString>
#include <QTextEdit>

// The position header: a corner section over the side bar (when one precedes the
// positions), then one section per position.
class TNuvHeader : public THeaderControl
{
public:
    // Double-buffered; the user may not size its sections until the planner allows it.
    explicit TNuvHeader(QWidget* parent = nullptr);

    // Leading sections that stand over a side bar rather than a position: 1 when the side
    // bar is on the left and visible, or on top; else 0.
    int SideBarSections() const { return m_sideBarSections; } // 1
    void SetSideBarSections(int count);
    bool Flat() const { return m_flat; } // false
    void SetFlat(bool on);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    // Clicking a position caption zooms the position.
    bool Zoom() const { return m_zoom; } // false
    void SetZoom(bool on) { m_zoom = on; }

private:
    int m_sideBarSections = 1;
    bool m_flat = false;
    TColor m_colorTo = clWhite;
    bool m_zoom = false;
};

// The position footer: the header's sections without its mouse behaviour.
class TNuvFooter : public TNuvHeader
{
public:
    explicit TNuvFooter(QWidget* parent = nullptr);

protected:
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
};

// The caption strip above the header: the planner's title, plain or as mini-HTML with
// clickable anchors, on a (gradient) background (CaptionStrip.cpp).
class TPlannerPanel : public TCustomControl
{
public:
    // No bevels, double-buffered.
    explicit TPlannerPanel(QWidget* parent = nullptr);

    const QString& Caption() const { return m_caption; } // ""
    void SetCaption(const QString& caption);
    TAlignment Alignment() const { return m_alignment; } // taLeftJustify
    void SetAlignment(TAlignment alignment);
    TColor ColorTo() const { return m_colorTo; } // clWhite
    void SetColorTo(TColor color);
    int Steps() const { return m_steps; } // 128
    void SetSteps(int steps);
    // The link colour of a mini-HTML caption.
    TColor URLColor() const { return m_urlColor; } // clBlue
    void SetURLColor(TColor color);

    // The anchor of a mini-HTML caption at a point of the strip, or an empty string.
    QString AnchorAt(int x, int y);
    // The anchor the mouse was last over, or an empty string.
    const QString& Anchor() const { return m_anchor; }

protected:
    void Paint(TCanvas& canvas) override;
    void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
    void MouseMove(TShiftState shift, int x, int y) override;
    void leaveEvent(QEvent* event) override;

private:
    // The planner whose events the strip raises; none when it stands alone.
    TCustomPlanner* planner() const;
    void leaveAnchor(int x, int y);

    QString m_caption;
    TAlignment m_alignment = TAlignment::taLeftJustify;
    TColor m_colorTo = clWhite;
    int m_steps = 128;
    TColor m_urlColor = clBlue;
    QString m_anchor;
};

// Which way a navigator button points: left goes to the previous period, right to the next.
enum class TButtonDirection
{
    bdLeft,
    bdRight
};

// The arrow picture of a navigator button (the previous and next buttons' glyphs).
TBitmap NavigatorGlyph(TButtonDirection direction);

// The in-place editor of rich-text items; hidden until an item is edited in it. A text edit
// box fills it and holds the document being edited.
class TPlannerRichEdit : public TCustomControl
{
public:
    explicit TPlannerRichEdit(QWidget* parent = nullptr);

    // The item being edited, or none.
    TPlannerItem* PlannerItem() const { return m_item; } // nullptr
    void SetPlannerItem(TPlannerItem* item) { m_item = item; }

    // Loads a text for editing: RTF (IsRtf) is read as rich text, anything else is taken as
    // plain text, so a plain item text edited here keeps its backslashes and braces.
    void SetRtf(const QString& text);
    // The content as RTF, ready to be stored as the item's text.
    QString Rtf() const;
    // The content without formatting, paragraphs separated by "\n".
    QString PlainText() const;

    // The edit box; the control hands its focus on to it.
    QTextEdit& Editor() const { return *m_editor; }

private:
    TPlannerItem* m_item = nullptr;
    QTextEdit* m_editor = nullptr; // child
};
