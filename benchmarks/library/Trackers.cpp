#include "Ratio.h"
#include "kernel/GridDrawing.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"
#include "trackers/links/LuHyperlinkTracker.h"
#include "trackers/overlays/LuGrVecsTracker.h"
#include "trackers/selection/LuFrameTracker.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

/// About 1,000 and 100,000 entities.
constexpr int kSmallSide = 32;
constexpr int kLargeSide = 317;
constexpr int kPixels = 800;
constexpr int kMoves = 100;

/// A document whose view shows the same 1,000 entities however many it has, all of them selected, with the given
/// tracker installed beside the cursor.
template <class Tracker>
class SelectedGrid {
public:
    template <class... Arguments>
    explicit SelectedGrid(int cellsOnSide, Arguments&&... arguments)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_tracker(std::forward<Arguments>(arguments)...),
          m_image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied)
    {
        fillWithGrid(*m_document->GetDatabase(), cellsOnSide);
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomWindow({}, {kSmallSide * kGridCell, kSmallSide * kGridCell, 0});
        m_document->GetSelectionSet()->AddIds(
            m_document->GetDatabase()->getModelSpaceId().openAs<OdDbBlockTableRecord>()->entityIds());
        m_document->GetInputContext()->AddTracker(&m_highlight);
        m_document->GetInputContext()->AddTracker(&m_tracker);
        m_document->GetInputContext()->AddTracker(&m_cursor);
        paint();
    }
    ~SelectedGrid()
    {
        m_document->GetInputContext()->RemoveTracker(&m_cursor);
        m_document->GetInputContext()->RemoveTracker(&m_tracker);
        m_document->GetInputContext()->RemoveTracker(&m_highlight);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    Tracker& tracker() { return m_tracker; }
    CLuDocument* document() const { return m_document; }

    void paint()
    {
        QPainter painter(&m_image);
        m_document->GetInputContext()->Paint(painter);
    }

    /// The highlight is recorded again, and painted.
    void redrawHighlight()
    {
        m_document->GetInputContext()->RedrawTracker(&m_highlight);
        paint();
    }

    /// The cursor moves and the view is painted after each step, with the left button held or not.
    void sweep(Qt::MouseButtons buttons = {})
    {
        CLuInputContext* context = m_document->GetInputContext();
        for (int step = 0; step < kMoves; ++step) {
            const QPointF pixel(step * 7 % kPixels, step * 37 % kPixels);
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, buttons, {}));
            paint();
        }
    }

private:
    CLuDocument* m_document;
    CLuSelectionSetHighlightTracker m_highlight{m_document};
    Tracker m_tracker;
    CLuCursor m_cursor;
    QImage m_image;
};

/// Linear growth gives 100; every selected object is opened for each frame.
void RedrawHighlightOfLargeSelection(benchmark::State& state)
{
    SelectedGrid<CLuCursor> large(kLargeSide);
    SelectedGrid<CLuCursor> small(kSmallSide);
    measureRatio(
        state, [&] { large.redrawHighlight(); }, [&] { small.redrawHighlight(); });
}

/// The target is a ratio of at most 3: a move repaints only the overlays.
void MoveCursorOverLargeSelection(benchmark::State& state)
{
    SelectedGrid<CLuCursor> large(kLargeSide);
    SelectedGrid<CLuCursor> small(kSmallSide);
    measureRatio(
        state, [&] { large.sweep(); }, [&] { small.sweep(); });
}

/// Each move picks the object under the cursor for its link.
void PickHyperlinksInLargeDrawing(benchmark::State& state)
{
    SelectedGrid<CLuHyperlinkTracker> large(kLargeSide);
    SelectedGrid<CLuHyperlinkTracker> small(kSmallSide);
    measureRatio(
        state, [&] { large.sweep(); }, [&] { small.sweep(); });
}

/// A selection window follows the cursor while the button is held.
void DragFrameInLargeDrawing(benchmark::State& state)
{
    const auto frameOf = [](int side) {
        return std::make_unique<SelectedGrid<CLuFrameTracker>>(side, nullptr, nullptr, OdGePoint3d(5, 5, 0), true);
    };
    const auto large = frameOf(kLargeSide);
    const auto small = frameOf(kSmallSide);
    measureRatio(
        state, [&] { large->sweep(Qt::LeftButton); }, [&] { small->sweep(Qt::LeftButton); });
}

/// A hundred times the vectors; linear growth gives 100, a search of the list for each 10,000.
void AddManyVectors(benchmark::State& state)
{
    const auto add = [](int count) {
        CLuGrVecsTracker vectors;
        const auto* view = reinterpret_cast<const CLuView*>(&vectors);
        for (int index = 0; index < count; ++index)
            vectors.AddVector(view, index % 7, {double(index), 0, 0}, {double(index), 1, 0}, 0);
        benchmark::DoNotOptimize(vectors.GetVectors(view));
    };
    measureRatio(
        state, [&] { add(100'000); }, [&] { add(1'000); });
}

} // namespace

BENCHMARK(RedrawHighlightOfLargeSelection)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveCursorOverLargeSelection)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(PickHyperlinksInLargeDrawing)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(DragFrameInLargeDrawing)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(AddManyVectors)->Iterations(5)->Unit(benchmark::kMillisecond);
