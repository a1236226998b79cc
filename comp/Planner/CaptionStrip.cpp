// How the caption strip looks and answers the mouse: the title on a plain or gradient
// background, and, for a mini-HTML title, the anchors under the pointer (hand cursor, enter,
// exit and click events raised for the planner that owns the strip).
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/Planner.h"
#include "comp/Planner/PlannerParts.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"
#include "platform/gfx/DrawFlags.h"

#include <QEvent>

namespace {

bool isMarkup(const QString& text)
{
    return text.contains(QStringLiteral("</"));
}

// The title's room: the client area less a small margin, so text never touches the edge.
TRect titleBounds(const QWidget& strip)
{
    return {4, 2, strip.width() - 4, strip.height() - 2};
}

} // namespace

void TPlannerPanel::SetURLColor(TColor color)
{
    if (color == m_urlColor)
        return;
    m_urlColor = color;
    update();
}

TCustomPlanner* TPlannerPanel::planner() const
{
    return dynamic_cast<TCustomPlanner*>(parentWidget());
}

void TPlannerPanel::Paint(TCanvas& canvas)
{
    const TRect client{0, 0, width(), height()};
    TCustomPlanner* owner = planner();
    if (owner && owner->OnPlannerCaptionDraw) {
        bool doDraw = true;
        Raise(owner->OnPlannerCaptionDraw, *owner, canvas, client, doDraw);
        if (!doDraw)
            return;
    }
    canvas.Font().Assign(Font());
    const bool markup = isMarkup(m_caption);
    if (m_colorTo == clNone || m_steps <= 1) {
        canvas.Brush().SetStyle(TBrushStyle::bsSolid);
        canvas.Brush().SetColor(Color());
        canvas.FillRect(client);
    } else {
        GradientFill(canvas, Color(), m_colorTo, true, client, m_steps);
    }
    canvas.SetBkMode(TBkMode::bkTransparent);
    TRect bounds = titleBounds(*this);
    if (markup) {
        TMarkupOptions options;
        options.AnchorColor = m_urlColor;
        options.WordWrap = false;
        if (owner) {
            options.Images = owner->PlannerImages();
            options.PictureContainer = owner->PictureContainer();
        }
        options.Window = this;
        // Vertically centred when the title fits on one line.
        TMarkupOptions measure = options;
        measure.MeasureOnly = true;
        TMarkupResults size;
        DrawMarkup(canvas, m_caption, bounds, measure, size);
        if (size.Height < bounds.Bottom - bounds.Top)
            bounds.Top += (bounds.Bottom - bounds.Top - size.Height) / 2;
        TMarkupResults results;
        DrawMarkup(canvas, m_caption, bounds, options, results);
        return;
    }
    // Prefix processing stays on, as on a standard panel: "&&" shows one ampersand.
    unsigned flags = HorzAlignFlag(m_alignment);
    if (m_caption.contains(QLatin1Char('\r')))
        flags |= DT_WORDBREAK | DT_TOP;
    else
        flags |= DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;
    if (m_colorTo == clNone)
        flags &= ~DT_END_ELLIPSIS;
    canvas.DrawText(m_caption, bounds, flags);
}

QString TPlannerPanel::AnchorAt(int x, int y)
{
    if (!isMarkup(m_caption) || width() <= 0 || height() <= 0)
        return QString();
    // Laid out exactly as painted, on a scratch canvas of the strip's size.
    QImage scratch(width(), height(), QImage::Format_ARGB32_Premultiplied);
    TCanvas canvas(&scratch);
    canvas.Font().Assign(Font());
    TRect bounds = titleBounds(*this);
    TMarkupOptions options;
    options.WordWrap = false;
    options.Window = this;
    if (TCustomPlanner* owner = planner()) {
        options.Images = owner->PlannerImages();
        options.PictureContainer = owner->PictureContainer();
    }
    TMarkupOptions measure = options;
    measure.MeasureOnly = true;
    TMarkupResults size;
    DrawMarkup(canvas, m_caption, bounds, measure, size);
    if (size.Height < bounds.Bottom - bounds.Top)
        bounds.Top += (bounds.Bottom - bounds.Top - size.Height) / 2;
    options.HitTestOnly = true;
    options.MouseX = x;
    options.MouseY = y;
    TMarkupResults results;
    if (!DrawMarkup(canvas, m_caption, bounds, options, results) || results.HitAnchor == "ctrl")
        return QString();
    return results.HitAnchor;
}

void TPlannerPanel::leaveAnchor(int x, int y)
{
    if (m_anchor.isEmpty())
        return;
    const QString last = m_anchor;
    m_anchor.clear();
    SetCursor(crDefault);
    if (TCustomPlanner* owner = planner())
        Raise(owner->OnCaptionAnchorExit, *owner, x, y, last);
}

void TPlannerPanel::MouseMove(TShiftState shift, int x, int y)
{
    // A handler's failure must not reach the event loop; the strip stays as it was.
    try {
        TCustomControl::MouseMove(shift, x, y);
        const QString anchor = AnchorAt(x, y);
        if (anchor == m_anchor)
            return;
        if (anchor.isEmpty()) {
            leaveAnchor(x, y);
            return;
        }
        m_anchor = anchor;
        SetCursor(crHandPoint);
        if (TCustomPlanner* owner = planner())
            Raise(owner->OnCaptionAnchorEnter, *owner, x, y, anchor);
    } catch (...) {
    }
}

void TPlannerPanel::MouseDown(TMouseButton button, TShiftState shift, int x, int y)
{
    try {
        TCustomControl::MouseDown(button, shift, x, y);
        if (button != TMouseButton::mbLeft)
            return;
        const QString anchor = AnchorAt(x, y);
        TCustomPlanner* owner = planner();
        if (!anchor.isEmpty() && owner)
            Raise(owner->OnCaptionAnchorClick, *owner, x, y, anchor);
    } catch (...) {
    }
}

void TPlannerPanel::leaveEvent(QEvent* event)
{
    try {
        leaveAnchor(-1, -1);
    } catch (...) {
    }
    TCustomControl::leaveEvent(event);
}
