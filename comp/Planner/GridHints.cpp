// Hints and balloons over the planner grid. The platform's hint request (the pointer has
// rested) shows either the balloon, when the planner's balloon hints are active, or the
// hint window, when the planner's ShowHint is set; the texts follow the rules of
// ItemHints.h, with the planner's events having the last word. While an item is moved or
// sized neither shows; moving on to another cell takes them away (HintMouseMoved).
#include "comp/PlanHTML/PlanHTML.h"
#include "comp/Planner/GridGuard.h"
#include "comp/Planner/Planner.h"
#include "platform/controls/HintWindow.h"
#include "platform/core/RaiseEvent.h"
#include "platform/gfx/Canvas.h"

#include <QHelpEvent>
#include <QStyle>

namespace {

// Hints wrap at this width.
constexpr int HintMaxWidth = 300;
// The hint window stands this far below the pointer, clear of the cursor.
constexpr int HintBelowPointer = 16;

// The grid's hint window: plain text as every hint, or the planner's mini-HTML when its
// HTMLHint keeps the markup.
class TGridHintWindow : public THintWindow
{
public:
    explicit TGridHintWindow(QWidget* parent) : THintWindow(parent) {}

    void SetMarkup(bool on) { m_markup = on; }
    bool Markup() const { return m_markup; }

    // The window's size for text at most maxWidth wide, at (0, 0).
    TRect HintRect(int maxWidth, const QString& text) const
    {
        if (!m_markup)
            return CalcHintRect(maxWidth, text);
        QImage scratch(1, 1, QImage::Format_RGB32);
        TCanvas canvas(&scratch);
        TMarkupOptions options;
        options.MeasureOnly = true;
        TMarkupResults results;
        DrawMarkup(canvas, text, {0, 0, maxWidth - 2 * MarginX - 2, 4096}, options, results);
        return {0, 0, results.Width + 2 * MarginX + 2, results.Height + 2 * MarginY + 2};
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        if (!m_markup) {
            THintWindow::paintEvent(event);
            return;
        }
        TCanvas canvas(this);
        const TRect r{0, 0, width(), height()};
        canvas.Brush().SetColor(Color());
        canvas.FillRect(r);
        canvas.Brush().SetColor(clWindowFrame);
        canvas.FrameRect(r);
        canvas.Brush().SetColor(Color());
        canvas.Font().SetColor(clInfoText);
        TMarkupOptions options;
        TMarkupResults results;
        DrawMarkup(canvas, Text(),
                   {r.Left + MarginX + 1, r.Top + MarginY + 1, r.Right - MarginX - 1,
                    r.Bottom - MarginY - 1},
                   options, results);
    }

private:
    // The plain hint window's margins.
    static constexpr int MarginX = 3;
    static constexpr int MarginY = 1;
    bool m_markup = false;
};

} // namespace

THintWindow& TPlannerGrid::HintWindow()
{
    if (!m_hintWindow)
        m_hintWindow = new TGridHintWindow(this);
    return *m_hintWindow;
}

TBalloonHint& TPlannerGrid::BalloonWindow()
{
    if (!m_balloonWindow)
        m_balloonWindow = new TBalloonHint(this);
    return *m_balloonWindow;
}

void TPlannerGrid::SetItemChanging(bool on)
{
    m_itemChanging = on;
    if (on)
        hideHints();
}

void TPlannerGrid::hideHints()
{
    if (m_hintWindow)
        m_hintWindow->CancelHint();
    if (m_balloonWindow)
        m_balloonWindow->Pop();
    m_hintCell = {};
}

TPlannerItem* TPlannerGrid::hintItemAt(int x, int y) const
{
    if (TPlannerItem* item = m_planner.ItemAtPixel(x, y))
        return item;
    // Background items let the pointer through to the cells; only the hint finds them.
    const TGridCoord g = MouseCoord(x, y);
    if (g.X < 0 || g.Y < 0)
        return nullptr;
    const TRect r = CellRect(g.X, g.Y);
    if (horizontal())
        return m_planner.Items().FindBackgroundAt(g.X, LineToPosition(g.Y), y - r.Top);
    return m_planner.Items().FindBackgroundAt(g.Y, LineToPosition(g.X), x - r.Left);
}

QString TPlannerGrid::HintTextAt(int x, int y)
{
    if (m_itemChanging)
        return {};
    TPlannerItem* item = hintItemAt(x, y);
    if (!item)
        return {};
    QString hint = ItemHintText(item->Text().Lines().join(QLatin1Char('\n')), item->Hint(),
                                m_planner.HTMLHint());
    Raise(m_planner.OnItemHint, m_planner, *item, hint);
    return hint;
}

TBalloonContent TPlannerGrid::BalloonContentAt(int x, int y)
{
    TBalloonContent content;
    if (TPlannerItem* item = hintItemAt(x, y)) {
        content =
            ItemBalloonContent(item->CaptionText(), item->Text().Lines().join(QLatin1Char('\n')));
        Raise(m_planner.OnItemBalloon, m_planner, *item, content.Title, content.Text, content.Icon);
    } else if (const TGridCoord c = MouseCoord(x, y); c.X >= 0 && c.Y >= 0) {
        const int pos = LineToPosition(horizontal() ? c.Y : c.X);
        const int cell = horizontal() ? c.X : c.Y;
        Raise(m_planner.OnPlannerBalloon, m_planner, pos, cell, content.Title, content.Text,
              content.Icon);
    }
    content.Title = BalloonTitle(content.Title);
    return content;
}

void TPlannerGrid::ShowHintAt(int x, int y)
{
    if (m_itemChanging) {
        hideHints();
        return;
    }
    const QPoint screen = mapToGlobal(QPoint(x, y));
    const TGridCoord cell = MouseCoord(x, y);
    if (m_planner.BalloonHintsActive()) {
        const TBalloonContent content = BalloonContentAt(x, y);
        const TBalloonSettings& settings = m_planner.Balloon();
        TBalloonHint& balloon = BalloonWindow();
        balloon.SetTextColor(settings.TextColor() != clNone ? settings.TextColor() : clInfoText);
        balloon.SetColor(settings.BackgroundColor() != clNone ? settings.BackgroundColor()
                                                              : clInfoBk);
        balloon.SetTitle(content.Title);
        balloon.SetIcon(content.Icon);
        balloon.SetText(content.Text);
        // Its tip just below the pointer, so the pointer stays over the grid.
        balloon.ShowAt({screen.x(), screen.y() + HintBelowPointer});
        m_hintCell = balloon.isVisible() ? cell : TGridCoord{};
        m_lastMoveCell = cell;
        return;
    }
    if (!m_planner.ShowHint())
        return;
    const QString text = HintTextAt(x, y);
    if (text.isEmpty()) {
        hideHints();
        return;
    }
    auto& window = static_cast<TGridHintWindow&>(HintWindow());
    window.SetColor(m_planner.HintColor());
    window.SetMarkup(m_planner.HTMLHint());
    TRect r = window.HintRect(HintMaxWidth, text);
    OffsetRect(r, screen.x(), screen.y() + HintBelowPointer);
    // The platform has already waited its own pause before asking; a longer HintPause waits
    // for the rest.
    const int waited = style()->styleHint(QStyle::SH_ToolTip_WakeUpDelay, nullptr, this);
    window.ActivateHintDelayed(r, text, std::max(0, m_planner.HintPause() - waited));
    m_hintCell = cell;
    m_lastMoveCell = cell;
}

void TPlannerGrid::HintMouseMoved(int x, int y)
{
    const TGridCoord cell = MouseCoord(x, y);
    if (m_hintCell.X >= 0 && cell != m_hintCell) {
        if (m_hintWindow)
            m_hintWindow->CancelHint();
        m_hintCell = {};
    }
    if (cell != m_lastMoveCell) {
        m_lastMoveCell = cell;
        if (m_balloonWindow)
            m_balloonWindow->Pop();
    }
}

bool TPlannerGrid::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::ToolTip: {
        const QPoint p = static_cast<QHelpEvent*>(event)->pos();
        GuardGridEntry(&m_planner, [&] { ShowHintAt(p.x(), p.y()); });
        return true;
    }
    case QEvent::Leave:
        hideHints();
        m_lastMoveCell = {};
        break;
    default:
        break;
    }
    return TCustomGrid::event(event);
}
