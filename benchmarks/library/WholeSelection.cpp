#include "Ratio.h"
#include "core/editing/LuTransformSelection.h"
#include "kernel/GridDrawing.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuRequestTrackers.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/OdDbEntity.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"
#include "trackers/previews/transform/LuSelectionSetTranslateTracker.h"

#include <QMouseEvent>
#include <QPainter>

#include <malloc.h>

#include <optional>
#include <stdexcept>

namespace {

/// About 10,000, 100,000 and 1,000,000 entities.
constexpr int kSmallSide = 100;
constexpr int kLargeSide = 317;
constexpr int kMillionSide = 1000;
constexpr int kPixels = 800;
constexpr int kCursorMoves = 100;
constexpr int kDragSteps = 10;

/// A drawing shown whole, with its selection highlighted. Each step ends with the view painted.
class WholeDrawing {
public:
    explicit WholeDrawing(int cellsOnSide)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_side(cellsOnSide * kGridCell), m_image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied)
    {
        fillWithGrid(*m_document->GetDatabase(), cellsOnSide);
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomExtents();
        m_document->GetInputContext()->AddTracker(&m_highlight);
        paint();
    }
    ~WholeDrawing()
    {
        m_drag.reset();
        m_document->GetInputContext()->RemoveTracker(&m_highlight);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    int count() const { return m_count; }

    void paint()
    {
        QPainter painter(&m_image);
        m_document->GetInputContext()->Paint(painter);
    }

    /// By a window around all of it, from an empty selection.
    void selectAll()
    {
        CLuSelectionSet* selection = m_document->GetSelectionSet();
        selection->Clear();
        const double reach = m_side + 2 * kGridCell;
        selection->SelectByShape(LuSelectionShape::Window,
                                 {OdGePoint3d(-reach, -reach, 0), OdGePoint3d(2 * reach, 2 * reach, 0)},
                                 m_document->GetActiveView());
        m_count = selection->GetCount();
        paint();
    }

    void selectNothing()
    {
        m_document->GetSelectionSet()->Clear();
        m_count = 0;
        paint();
    }

    /// Across the view, each step painted.
    void moveCursor()
    {
        CLuInputContext* context = m_document->GetInputContext();
        for (int step = 0; step < kCursorMoves; ++step) {
            const QPointF pixel(step * 7 % kPixels, step * 37 % kPixels);
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, {}, {}));
            paint();
        }
    }

    /// Back and forth, so that the drawing stays where the view shows it.
    void moveAll()
    {
        moveAllUnpainted();
        paint();
    }

    void moveAllUnpainted()
    {
        m_step = -m_step;
        CLuDatabase* database = m_document->GetDatabase();
        database->startUndoRecord();
        TransformSelectionSet(database, m_document->GetSelectionSet()->GetIds(),
                              OdGeMatrix3d::translation({m_step, 0, 0}), false);
    }

    /// Fails unless the move was taken back.
    void undo()
    {
        const double movedTo = firstLeft();
        m_document->GetDatabase()->undo();
        paint();
        if (!(std::abs(firstLeft() - movedTo + m_step) < kGridCell / 100))
            throw std::logic_error("The move was not undone.");
    }

    void redo()
    {
        const double undoneTo = firstLeft();
        m_document->GetDatabase()->redo();
        paint();
        if (!(std::abs(firstLeft() - undoneTo - m_step) < kGridCell / 100))
            throw std::logic_error("The move was not redone.");
    }

    /// The preview of MOVE, over all that is selected, as the request for the destination holds it.
    void startDrag()
    {
        m_drag.reset();
        m_drag.emplace(m_document, m_document->GetSelectionSet()->GetIds(), OdGePoint3d(), 1, true);
    }

    /// The preview follows the cursor.
    void drag()
    {
        for (int step = 1; step <= kDragSteps; ++step)
            m_drag->setValue(OdGePoint3d(step * kGridCell, step * kGridCell, 0));
    }

    /// The drawing shown again, and its highlight made again.
    void repaint()
    {
        m_document->GetViewManager()->Redraw();
        m_document->GetInputContext()->RedrawTracker(&m_highlight);
        paint();
    }

private:
    double firstLeft() const
    {
        const OdDbObjectId first = m_document->GetSelectionSet()->GetIds().first();
        OdGeExtents3d extents;
        odCheck(first.openAs<OdDbEntity>()->getGeomExtents(extents));
        return extents.minPoint().x;
    }

    CLuDocument* m_document;
    CLuSelectionSetHighlightTracker m_highlight{m_document};
    std::optional<CLuSelectionSetTranslateTracker> m_drag;
    double m_side;
    double m_step = kGridCell / 4;
    int m_count = 0;
    QImage m_image;
};

/// Reports the microseconds an entity of the large drawing costs, and the ratio to a tenth of the entities.
void measurePerEntity(benchmark::State& state, WholeDrawing& large, WholeDrawing& small,
                      const std::function<void(WholeDrawing&)>& prepare, const std::function<void(WholeDrawing&)>& step)
{
    measureRatio(
        state, [&] { prepare(large); }, [&] { step(large); }, [&] { prepare(small); }, [&] { step(small); });
    state.counters["us_per_entity"] = state.counters["ms"] * 1000 / large.count();
}

void SelectAllByWindow(benchmark::State& state)
{
    WholeDrawing large(static_cast<int>(state.range(0)));
    WholeDrawing small(static_cast<int>(state.range(1)));
    // Nothing selected is shown first, as a user sees it before the window: the highlight of the last run is gone.
    measurePerEntity(
        state, large, small, [](WholeDrawing& drawing) { drawing.selectNothing(); },
        [](WholeDrawing& drawing) { drawing.selectAll(); });
}

void MoveAllSelected(benchmark::State& state)
{
    WholeDrawing large(static_cast<int>(state.range(0)));
    WholeDrawing small(static_cast<int>(state.range(1)));
    large.selectAll();
    small.selectAll();
    // What a move holds on the heap of this thread until the view is painted: its undo step, and the view's note of
    // each entity changed.
    const std::size_t before = mallinfo2().uordblks;
    large.moveAllUnpainted();
    state.counters["heldBytesPerEntity"] = double(mallinfo2().uordblks - before) / large.count();
    large.paint();
    measurePerEntity(
        state, large, small, [](WholeDrawing&) {}, [](WholeDrawing& drawing) { drawing.moveAll(); });
}

void UndoMoveOfAll(benchmark::State& state)
{
    WholeDrawing large(static_cast<int>(state.range(0)));
    WholeDrawing small(static_cast<int>(state.range(1)));
    large.selectAll();
    small.selectAll();
    measurePerEntity(
        state, large, small, [](WholeDrawing& drawing) { drawing.moveAll(); },
        [](WholeDrawing& drawing) { drawing.undo(); });
}

void RedoMoveOfAll(benchmark::State& state)
{
    WholeDrawing large(static_cast<int>(state.range(0)));
    WholeDrawing small(static_cast<int>(state.range(1)));
    large.selectAll();
    small.selectAll();
    measurePerEntity(
        state, large, small,
        [](WholeDrawing& drawing) {
            drawing.moveAll();
            drawing.undo();
        },
        [](WholeDrawing& drawing) { drawing.redo(); });
}

/// Ten cursor moves in MOVE with everything selected, the preview made anew at each. It shows a bounded number of
/// entities, so that the ratio to a tenth of the drawing stays near 1.
void DragAllSelected(benchmark::State& state)
{
    WholeDrawing large(static_cast<int>(state.range(0)));
    WholeDrawing small(static_cast<int>(state.range(1)));
    large.selectAll();
    small.selectAll();
    large.startDrag();
    small.startDrag();
    measurePerEntity(
        state, large, small, [](WholeDrawing&) {}, [](WholeDrawing& drawing) { drawing.drag(); });
}

/// The whole drawing painted with all of it highlighted, against the same with nothing selected.
void PaintAllHighlighted(benchmark::State& state)
{
    WholeDrawing drawing(static_cast<int>(state.range(0)));
    measureRatio(
        state, [&] { drawing.selectAll(); }, [&] { drawing.repaint(); }, [&] { drawing.selectNothing(); },
        [&] { drawing.repaint(); });
}

/// Cursor moves over the whole drawing with all of it highlighted, against the same with nothing selected.
void MoveCursorOverWholeSelection(benchmark::State& state)
{
    WholeDrawing drawing(static_cast<int>(state.range(0)));
    measureRatio(
        state, [&] { drawing.selectAll(); }, [&] { drawing.moveCursor(); }, [&] { drawing.selectNothing(); },
        [&] { drawing.moveCursor(); });
}

/// Each against a tenth of its entities: 100,000 against 10,000, and 1,000,000 against 100,000.
void againstATenth(benchmark::internal::Benchmark* run)
{
    run->Args({kLargeSide, kSmallSide})->Args({kMillionSide, kLargeSide})->Iterations(3)->Unit(benchmark::kMillisecond);
}

} // namespace

BENCHMARK(SelectAllByWindow)->Apply(againstATenth);
BENCHMARK(MoveAllSelected)->Apply(againstATenth);
BENCHMARK(UndoMoveOfAll)->Apply(againstATenth);
BENCHMARK(RedoMoveOfAll)->Apply(againstATenth);
BENCHMARK(DragAllSelected)->Apply(againstATenth);
BENCHMARK(PaintAllHighlighted)->Arg(kLargeSide)->Arg(kMillionSide)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveCursorOverWholeSelection)
    ->Arg(kLargeSide)
    ->Arg(kMillionSide)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
