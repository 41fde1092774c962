#include "Ratio.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/GridDrawing.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "workbench/host/Host.h"

#include <QCursor>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

#include <stdexcept>

namespace {

/// About 1,000 and 100,000 entities.
constexpr int kSmallSide = 32;
constexpr int kLargeSide = 317;
constexpr int kPixels = 800;
constexpr int kMoves = 100;

/// A document of the workbench, with dynamic input, whose view shows the same 1,000 entities however many it has.
class LineInGrid {
public:
    explicit LineInGrid(int cellsOnSide)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied)
    {
        fillWithGrid(*m_document->GetDatabase(), cellsOnSide);
        m_view.resize(kPixels, kPixels);
        m_view.show();
        m_document->SetViewWidget(&m_view);
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomWindow({}, {kSmallSide * kGridCell, kSmallSide * kGridCell, 0});
        m_document->GetViewManager()->SetStaleCallback([this] { ++m_regenerations; });
        if (!CLuDynamicInputTracker::GetTracker(m_document))
            throw std::logic_error("the workbench gave the document no dynamic input");
        paint();
    }
    ~LineInGrid() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    /// LINE asks for its first point while the cursor moves and the view is painted after each step; then Escape.
    void moveInLine()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        const auto steps = m_document->GetDatabase()->undoHistory().undoNames().size();
        bool shown = false;
        m_document->GetInputQueue()->SetDriver([&] {
            sweepCursor();
            shown = CLuDynamicInputTracker::GetTracker(m_document)->pointerInput()->isVisible();
            return false;
        });
        m_document->GetCommandState()->Run("_LINE");
        if (m_regenerations != 0 || m_document->GetDatabase()->undoHistory().undoNames().size() != steps)
            throw std::logic_error("moving the cursor changed the drawing");
        if (!shown)
            throw std::logic_error("dynamic input showed no boxes");
    }

private:
    void sweepCursor()
    {
        CLuInputContext* context = m_document->GetInputContext();
        for (int step = 0; step < kMoves; ++step) {
            const QPointF pixel(step * 7 % kPixels, step * 37 % kPixels);
            // Over the drawing area, where the boxes show.
            QCursor::setPos(m_view.mapToGlobal(pixel.toPoint()));
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, pixel, {}, {}, {}));
            paint();
        }
    }

    void paint()
    {
        QPainter painter(&m_image);
        m_document->GetInputContext()->Paint(painter);
    }

    CLuDocument* m_document;
    QWidget m_view;
    QImage m_image;
    int m_regenerations = 0;
};

/// The target is a ratio of at most 2. Object snaps are off: they hide the boxes while they mark a point, and they are
/// measured on their own.
void MoveCursorInLineWithDynamicInput(benchmark::State& state)
{
    const workbench::Host host;
    const int dynMode = odGetVar(OdVar::DYNMODE);
    const int snaps = odGetVar(OdVar::OSMODE);
    odSetVar(OdVar::DYNMODE, 3);
    odSetVar(OdVar::OSMODE, 0);
    {
        LineInGrid large(kLargeSide);
        LineInGrid small(kSmallSide);
        measureRatio(
            state, [&] { large.moveInLine(); }, [&] { small.moveInLine(); });
    }
    odSetVar(OdVar::DYNMODE, dynMode);
    odSetVar(OdVar::OSMODE, snaps);
}

} // namespace

BENCHMARK(MoveCursorInLineWithDynamicInput)->Iterations(10)->Unit(benchmark::kMillisecond);
