#include "Ratio.h"
#include "kernel/GridDrawing.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/graphics/OdGiRecorder.h"

#include <QPainter>
#include <QThreadPool>

#include <benchmark/benchmark.h>

namespace {

/// About 1,000, 100,000 and 1,000,000 entities.
constexpr int kSmallSide = 32;
constexpr int kLargeSide = 317;
constexpr int kHugeSide = 1000;

class ViewedGrid {
public:
    ViewedGrid(int cellsOnSide, int cellsInView)
    {
        database->initialize();
        fillWithGrid(*database, cellsOnSide);
        manager.SetSize({800, 800});
        view().ZoomWindow({}, {cellsInView * kGridCell, cellsInView * kGridCell, 0});
        repaint();
    }

    CLuView& view() { return *manager.GetActiveView(); }
    void repaint()
    {
        manager.Redraw();
        benchmark::DoNotOptimize(manager.GetDrawingImage().constBits());
    }
    void sweepCursor()
    {
        for (int step = 0; step < 800; ++step)
            benchmark::DoNotOptimize(view().GetScene().Pick(view(), QPointF(step, step * 37 % 800), 5));
    }

    OdDbDatabasePtr database = OdDbDatabase::createObject();
    CLuViewManager manager{database};
};

/// The target is a ratio of at most 2.
void RepaintSmallRegionOfLargeDrawing(benchmark::State& state)
{
    ViewedGrid large(kLargeSide, kSmallSide);
    ViewedGrid regionAlone(kSmallSide, kSmallSide);
    measureRatio(
        state, [&] { large.repaint(); }, [&] { regionAlone.repaint(); });
}

/// The target is a ratio of at most 2.
void PickInLargeDrawing(benchmark::State& state)
{
    ViewedGrid large(kLargeSide, kSmallSide);
    ViewedGrid small(kSmallSide, kSmallSide);
    measureRatio(
        state, [&] { large.sweepCursor(); }, [&] { small.sweepCursor(); });
}

/// The target is a ratio of at most 1.15. The arguments are the side of the grid, and the number of threads that the
/// repaint may use (8 as a machine of eight cores has), 0 for all that Qt's pool has; the bare loop uses one.
void RepaintAllAgainstBarePainter(benchmark::State& state)
{
    const int threads = QThreadPool::globalInstance()->maxThreadCount();
    if (state.range(1) > 0)
        QThreadPool::globalInstance()->setMaxThreadCount(static_cast<int>(state.range(1)));
    const auto side = static_cast<int>(state.range(0));
    ViewedGrid grid(side, side);
    const OdGiDisplayList list = grid.manager.Record(grid.view(), grid.database->getModelSpaceId());
    std::vector<QPolygonF> lines;
    for (const OdGiDisplayList::Primitive& primitive : list.primitives())
        lines.push_back(grid.view().GetProjection().toPixels(list.pointsOf(primitive)));

    QImage image = grid.manager.GetDrawingImage().copy();
    const auto paintBare = [&] {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(Qt::white, 0));
        for (const QPolygonF& line : lines)
            painter.drawPolyline(line);
    };
    measureRatio(
        state, [&] { grid.repaint(); }, paintBare);
    QThreadPool::globalInstance()->setMaxThreadCount(threads);
}

} // namespace

BENCHMARK(RepaintSmallRegionOfLargeDrawing)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(PickInLargeDrawing)->Iterations(50)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintAllAgainstBarePainter)
    ->ArgsProduct({{kLargeSide, kHugeSide}, {1, 8, 0}})
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);
