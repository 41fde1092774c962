#include "Ratio.h"
#include "kernel/GridDrawing.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/grips/LuDynamicGripPointTracker.h"
#include "trackers/grips/LuGripPointSetEx.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

/// About 1,000, 10,000 and 100,000 entities.
constexpr int kSmallSide = 32;
constexpr int kMiddleSide = 100;
constexpr int kLargeSide = 317;
constexpr int kPixels = 800;
constexpr int kMoves = 100;

/// A document with a grid of entities, all selected and gripped however many there are, and its view on a corner of
/// 1,000 of them.
class GrippedGrid {
public:
    explicit GrippedGrid(int cellsOnSide)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied)
    {
        fillWithGrid(*m_document->GetDatabase(), cellsOnSide);
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomWindow({}, {kSmallSide * kGridCell, kSmallSide * kGridCell, 0});
        m_grips.SetDocument(m_document);
        m_document->GetInputContext()->AddTracker(&m_grips);
        m_document->GetInputContext()->AddTracker(&m_dynamic);
        m_document->GetInputContext()->AddTracker(&m_cursor);
        m_document->GetSelectionSet()->AddIds(
            m_document->GetDatabase()->getModelSpaceId().openAs<OdDbBlockTableRecord>()->entityIds());
        paint();
    }
    ~GrippedGrid()
    {
        m_document->GetInputContext()->RemoveTracker(&m_cursor);
        m_document->GetInputContext()->RemoveTracker(&m_dynamic);
        m_document->GetInputContext()->RemoveTracker(&m_grips);
        m_grips.SetDocument(nullptr);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    void paint()
    {
        QPainter painter(&m_image);
        m_document->GetInputContext()->Paint(painter);
    }

    /// All grips are built anew and recorded.
    void rebuild()
    {
        m_grips.OnMainSelectionSetChanged();
        paint();
    }

    /// The cursor goes from grip to grip, resting on each until it hovers, and the view is painted after each step.
    void hover()
    {
        CLuInputContext* context = m_document->GetInputContext();
        const CLuView* view = m_document->GetActiveView();
        for (int step = 0; step < kMoves; ++step) {
            const int cell = step * 7 % kSmallSide;
            const QPointF pixel = view->WorldToScreen({cell * kGridCell + 1, step % kSmallSide * kGridCell + 1, 0});
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, {}, {}));
            context->ProcessMessage(LuEvent::kGripHoverElapsed);
            paint();
        }
    }

    /// The cursor moves over the view, mostly between grips.
    void sweep()
    {
        CLuInputContext* context = m_document->GetInputContext();
        for (int step = 0; step < kMoves; ++step) {
            const QPointF pixel(step * 7 % kPixels, step * 37 % kPixels);
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, {}, {}));
            paint();
        }
    }

    const CLuGripPointSetEx& grips() const { return m_grips; }

private:
    CLuDocument* m_document;
    CLuGripPointSetEx m_grips;
    CLuDynamicGripPointTracker m_dynamic;
    CLuCursor m_cursor;
    QImage m_image;
};

/// Without a limit on the objects that have grips.
class NoGripLimit {
public:
    NoGripLimit() : m_limit(odGetVar(OdVar::GRIPOBJLIMIT)) { odSetVar(OdVar::GRIPOBJLIMIT, 0); }
    ~NoGripLimit() { odSetVar(OdVar::GRIPOBJLIMIT, m_limit); }

private:
    std::int16_t m_limit;
};

/// Ten times the entities; linear growth gives 10, and the target is at most 15.
void RebuildAndHoverGripsOfLargeSelection(benchmark::State& state)
{
    const NoGripLimit unlimited;
    GrippedGrid large(kMiddleSide);
    GrippedGrid small(kSmallSide);
    measureRatio(
        state,
        [&] {
            large.rebuild();
            large.hover();
        },
        [&] {
            small.rebuild();
            small.hover();
        });
}

/// A hundred times the gripped entities; the target is a ratio of at most 3, as a move looks only near the cursor.
void MoveCursorOverLargeGrippedSelection(benchmark::State& state)
{
    const NoGripLimit unlimited;
    GrippedGrid large(kLargeSide);
    GrippedGrid small(kSmallSide);
    measureRatio(
        state, [&] { large.sweep(); }, [&] { small.sweep(); });
}

} // namespace

BENCHMARK(RebuildAndHoverGripsOfLargeSelection)->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(MoveCursorOverLargeGrippedSelection)->Iterations(5)->Unit(benchmark::kMillisecond);
