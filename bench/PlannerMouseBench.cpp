// What one step of dragging an item costs: an 800 x 600 planner of 7 positions by a day of
// 5-minute cells holding 2,000 items, one of them held by its track and moved one cell on
// and back by mouse moves sent to the grid. Each step includes what the move causes: the
// snap, the collision test, the item's new place, the side-by-side layout run again, and the
// repaint of the grid (rendered into a picture, as the screen would get it). Goal: at most
// 4 ms of CPU per step. The step's halves are also timed alone (see BM_DragStep's args).
#include "bench/support/GuiBenchMain.h"
#include "comp/Planner/GridMouse.h"
#include "comp/Planner/Planner.h"

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

constexpr int positions = 7;
constexpr int itemCount = 2000;
// The dragged item's position and cells, kept free of others so every step is allowed.
constexpr int dragPos = 3;
constexpr int freeFrom = 100;
constexpr int freeTo = 112;

std::unique_ptr<TPlanner> makePlanner()
{
    auto planner = std::make_unique<TPlanner>();
    planner->resize(800, 600);
    planner->show();
    planner->SetPositions(positions);
    planner->SetHintOnItemChange(false);
    planner->Display().SetDisplayUnit(5);
    planner->Display().SetDisplayEnd(287);
    planner->Display().SetActiveStart(0);
    planner->Display().SetActiveEnd(288);
    planner->Display().SetDisplayScale(20);
    TPlannerItem& d = planner->DefaultItem();
    d.SetCaptionType(TCaptionType::ctText);
    {
        TUpdateScope batch(planner->Items());
        int made = 0;
        for (int i = 0; made < itemCount - 1; ++i) {
            const int pos = i % positions;
            const int begin = (i * 7) % 284;
            const int end = begin + 2 + i % 3;
            if (pos == dragPos && end > freeFrom && begin < freeTo)
                continue;
            TPlannerItem& item = planner->Items().Add();
            item.SetItemPos(pos);
            item.SetItemEnd(end);
            item.SetItemBegin(begin);
            item.SetCaptionText(QStringLiteral("Item %1").arg(i));
            item.Text().Add(QStringLiteral("<b>Task</b> %1").arg(i));
            ++made;
        }
        TPlannerItem& held = planner->Items().Add();
        held.SetItemPos(dragPos);
        held.SetItemEnd(freeFrom + 5);
        held.SetItemBegin(freeFrom + 2);
    }
    planner->Grid().SetTopRow(freeFrom - 4);
    return planner;
}

void send(QWidget& w, QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held)
{
    QMouseEvent event(type, QPointF(p), QPointF(w.mapToGlobal(p)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

// Arg 0: the full step, the whole grid rendered; 1: the mouse move alone (no repaint); 2: the
// whole-grid render alone; 3: the step with only the area it invalidated rendered (the item's
// column over its old and new cells), which is what the screen repaints.
void BM_DragStep(benchmark::State& state)
{
    const bool moves = state.range(0) != 2;
    const bool paints = state.range(0) != 1;
    const bool damageOnly = state.range(0) == 3;
    auto planner = makePlanner();
    TPlannerGrid& grid = planner->Grid();
    const TRect cell = grid.CellRect(grid.PositionToLine(dragPos), freeFrom + 2);
    const QPoint down(cell.Left + 2, cell.Top + 6);
    // The first press selects, the second takes the item by its track.
    send(grid, QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    send(grid, QEvent::MouseButtonRelease, down, Qt::LeftButton, Qt::NoButton);
    send(grid, QEvent::MouseButtonPress, down, Qt::LeftButton, Qt::LeftButton);
    if (grid.Mouse().Mode() != TGridMouseMode::gmMoving) {
        state.SkipWithError("the item was not taken by its track");
        return;
    }
    const int step = grid.DefaultRowHeight();
    QImage image;
    const TRect first = grid.CellRect(grid.PositionToLine(dragPos), freeFrom + 2);
    const QRect damage(first.Left, first.Top, first.Right - first.Left, 4 * step);
    QImage part(grid.size(), QImage::Format_ARGB32_Premultiplied);
    bool away = false;
    for (auto _ : state) {
        away = !away;
        if (moves)
            send(grid, QEvent::MouseMove, away ? down + QPoint(0, step) : down, Qt::NoButton,
                 Qt::LeftButton);
        if (damageOnly) {
            grid.render(&part, damage.topLeft(), QRegion(damage));
            benchmark::DoNotOptimize(part.constBits());
        } else if (paints) {
            grid.PaintTo(image);
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    const TPlannerItem* held = planner->Items().Selected();
    if (moves && (!held || held->ItemBegin() < freeFrom + 2 || held->ItemBegin() > freeFrom + 3))
        state.SkipWithError("the item did not follow the mouse");
    send(grid, QEvent::MouseButtonRelease, down, Qt::LeftButton, Qt::NoButton);
}
BENCHMARK(BM_DragStep)->Arg(0)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    return RunGuiBenchmarks(argc, argv);
}
