// What a full paint of the planner grid costs: an 800 x 600 planner of 7 positions by 48
// half-hour cells holding 200 items that overlap, with gradient bodies, captions and short
// mini-HTML texts, painted through the cell and item painters; next to it a minimal QPainter
// program that draws the same visible work (the same cell fills and lines, gradient bands,
// item frames, captions and text runs), worked out once beforehand. The planner should stay
// within 1.5 times the minimal program and under 8 ms.
//
// BM_MoveRepaint moves one item and reports how many cells that invalidated ("cells"): its
// old and new span, widened over the items it overlaps.
#include "bench/support/GuiBenchMain.h"
#include "comp/Planner/Planner.h"
#include "platform/gfx/Canvas.h"

#include <QImage>
#include <QPainter>
#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {

constexpr int positions = 7;
constexpr int itemCount = 200;

std::unique_ptr<TPlanner> makePlanner()
{
    auto planner = std::make_unique<TPlanner>();
    planner->resize(800, 600);
    // Shown (offscreen), so that the size reaches the parts and the grid at once.
    planner->show();
    planner->SetPositions(positions);
    planner->Display().SetDisplayUnit(30);
    planner->Display().SetActiveStart(16);
    planner->Display().SetActiveEnd(40);
    planner->Grid().SetTopRow(14);
    TPlannerItem& d = planner->DefaultItem();
    d.SetColorTo(clBtnFace);
    d.SetCaptionType(TCaptionType::ctText);
    {
        TUpdateScope batch(planner->Items());
        for (int i = 0; i < itemCount; ++i) {
            TPlannerItem& item = planner->Items().Add();
            const int begin = (i * 5) % 44;
            item.SetItemPos(i % positions);
            item.SetItemEnd(begin + 2 + i % 3);
            item.SetItemBegin(begin);
            item.SetCaptionText(QStringLiteral("Item %1").arg(i));
            item.Text().Add(QStringLiteral("<b>Task</b> %1 <i>due</i></b>").arg(i));
        }
    }
    return planner;
}

TPlanner& planner()
{
    // Left to the end of the process: a widget must not outlive the application object,
    // which static destruction would make it do.
    static TPlanner* p = makePlanner().release();
    return *p;
}

// The minimal program's work, computed once from the planner's layout.
struct Fill
{
    QRect rect;
    QColor color;
};
struct Run
{
    QPoint at;
    QString text;
    bool bold;
};
struct Work
{
    std::vector<Fill> fills;
    std::vector<Run> runs;
};

const Work& minimalWork()
{
    static const Work work = [] {
        Work w;
        TPlanner& p = planner();
        TPlannerGrid& grid = p.Grid();
        const QColor line(128, 128, 128);
        const int firstRow = grid.TopRow();
        const int lastRow = std::min(grid.RowCount() - 1, firstRow + grid.VisibleRowCount());
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int col = 1; col <= positions; ++col) {
                const TRect r = grid.CellRect(col, row);
                const bool active = row >= 16 && row < 40;
                w.fills.push_back({ToQRect(r), active ? Qt::white : QColor(192, 192, 192)});
                w.fills.push_back({QRect(r.Right - 1, r.Top, 1, r.Bottom - r.Top), line});
                w.fills.push_back({QRect(r.Left, r.Bottom - 1, r.Right - r.Left, 1), line});
            }
        }
        for (int i = 0; i < p.Items().Count(); ++i) {
            const TPlannerItem& item = p.Items().Items(i);
            const int col = item.ItemPos() + 1;
            if (item.ItemEnd() <= firstRow || item.ItemBegin() > lastRow)
                continue;
            const TRect top = grid.CellRect(col, std::max(item.ItemBegin(), firstRow));
            const int cellH = top.Bottom - top.Top;
            const int y0 = top.Top - std::max(0, firstRow - item.ItemBegin()) * cellH;
            const int slotW = (top.Right - top.Left) / std::max(1, item.Conflicts());
            const int x0 = top.Left + slotW * item.ConflictPos();
            const QRect r(x0, y0, slotW - p.ItemGap(), (item.ItemEnd() - item.ItemBegin()) * cellH);
            // Shadow, track, 64 gradient bands, outline, caption bar.
            w.fills.push_back({QRect(r.right() - 2, r.top() + 3, 3, r.height() - 3), Qt::gray});
            w.fills.push_back({QRect(r.left() + 3, r.bottom() - 2, r.width() - 3, 3), Qt::gray});
            w.fills.push_back({QRect(r.left(), r.top(), 4, r.height()), Qt::blue});
            const QRect body(r.left() + 4, r.top(), r.width() - 7, r.height() - 3);
            for (int b = 0; b < 64; ++b) {
                const int t = body.top() + body.height() * b / 64;
                const int bt = body.top() + body.height() * (b + 1) / 64;
                if (bt > t)
                    w.fills.push_back({QRect(body.left(), t, body.width(), bt - t),
                                       QColor(255 - b, 255 - b, 255 - b)});
            }
            w.fills.push_back({QRect(body.left(), body.top(), body.width(), 1), Qt::lightGray});
            w.fills.push_back({QRect(body.right(), body.top(), 1, body.height()), Qt::lightGray});
            w.fills.push_back({QRect(body.left(), body.bottom(), body.width(), 1), Qt::lightGray});
            w.fills.push_back(
                {QRect(body.left() + 1, body.top() + 1, body.width() - 2, 15), Qt::white});
            w.fills.push_back(
                {QRect(body.left(), body.top() + 16, body.width(), 1), Qt::lightGray});
            w.runs.push_back({QPoint(body.left() + 2, body.top() + 12),
                              QStringLiteral("Item %1").arg(i), false});
            w.runs.push_back(
                {QPoint(body.left() + 2, body.top() + 30), QStringLiteral("Task"), true});
            w.runs.push_back(
                {QPoint(body.left() + 30, body.top() + 30), QStringLiteral(" %1 ").arg(i), false});
            w.runs.push_back(
                {QPoint(body.left() + 50, body.top() + 30), QStringLiteral("due"), false});
        }
        return w;
    }();
    return work;
}

void BM_PlannerGridPaint(benchmark::State& state)
{
    TPlanner& p = planner();
    QImage image;
    for (auto _ : state) {
        p.Grid().PaintTo(image);
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["items"] = p.Items().Count();
    state.counters["width"] = image.width();
    state.counters["height"] = image.height();
}
BENCHMARK(BM_PlannerGridPaint)->Unit(benchmark::kMillisecond);

void BM_MinimalQPainter(benchmark::State& state)
{
    const Work& work = minimalWork();
    TPlanner& p = planner();
    QImage image(p.Grid().size(), QImage::Format_RGB32);
    TFont f;
    QFont font = f.ToQFont();
    QFont bold = font;
    bold.setBold(true);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::TextAntialiasing, false);
        for (const Fill& fill : work.fills)
            painter.fillRect(fill.rect, fill.color);
        painter.setPen(Qt::black);
        for (const Run& run : work.runs) {
            painter.setFont(run.bold ? bold : font);
            painter.drawText(run.at, run.text);
        }
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["fills"] = double(work.fills.size());
    state.counters["runs"] = double(work.runs.size());
}
BENCHMARK(BM_MinimalQPainter)->Unit(benchmark::kMillisecond);

void BM_MoveRepaint(benchmark::State& state)
{
    TPlanner& p = planner();
    TPlannerItem& item = p.Items().Items(10);
    long long cells = 0;
    for (auto _ : state) {
        p.Grid().ResetInvalidatedCells();
        const int begin = item.ItemBegin();
        const int length = item.ItemEnd() - begin;
        const int to = begin >= 30 ? begin - 10 : begin + 10;
        // Two setters, in the order that keeps the item at least one cell long.
        if (to > begin) {
            item.SetItemEnd(to + length);
            item.SetItemBegin(to);
        } else {
            item.SetItemBegin(to);
            item.SetItemEnd(to + length);
        }
        cells = p.Grid().InvalidatedCells();
    }
    state.counters["cells"] = double(cells);
}
BENCHMARK(BM_MoveRepaint)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
