/*
 * Times a cursor sweep with snaps on in a large drawing against one in a small drawing whose view
 * shows the same entities. Each point request leads to the driver installed on the document's
 * input queue, which sends 800 mouse moves to the input context and asks for the picks after each.
 * The snap setting is shared by both documents, so it is set before they are created and put back
 * after measuring.
 */
#include "Ratio.h"
#include "kernel/GridDrawing.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuViewManager.h"

#include <QMouseEvent>

namespace {

/// About 1,000 and 100,000 entities.
constexpr int kSmallSide = 32;
constexpr int kLargeSide = 317;
constexpr int kPixels = 800;
constexpr int kEverySnap = 0x3FF;

/// A document whose view shows the same 1,000 entities however many it has.
class GridDocument {
public:
    explicit GridDocument(int cellsOnSide)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        fillWithGrid(*m_document->GetDatabase(), cellsOnSide);
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        m_document->GetActiveView()->ZoomWindow({}, {kSmallSide * kGridCell, kSmallSide * kGridCell, 0});
        // The comma runs the whole sweep before the lambda yields false. The lambda captures
        // `this`, so the object has to stay at one address while its document is open.
        m_document->GetInputQueue()->SetDriver([this] { return sweepCursor(), false; });
    }
    ~GridDocument() { GetLuSystemServices()->GetDocuments()->CloseDocument(m_document); }

    /// The cursor sweeps the view while the request waits.
    void askForPoint()
    {
        const OdGePoint3d base;
        OdGePoint3d point;
        m_document->GetUserIO()->GetPoint({}, nullptr, &base, &point);
    }

private:
    void sweepCursor()
    {
        CLuInputContext* context = m_document->GetInputContext();
        for (int step = 0; step < kPixels; ++step) {
            // 37 shares no factor with 800, so the sweep meets each pixel row exactly once; step
            // 22, for example, is at y = 814 % 800 = 14.
            context->ProcessMouseEvent(QMouseEvent(QEvent::MouseMove, QPointF(step, step * 37 % kPixels), {}, {}, {}));
            benchmark::DoNotOptimize(context->GetInputPointManager()->GetPicks());
        }
    }

    CLuDocument* m_document;
};

/// The target is a ratio of at most 2.
void MoveCursorWithSnapsInLargeDrawing(benchmark::State& state)
{
    const int snaps = odGetVar(OdVar::OSMODE);
    odSetVar(OdVar::OSMODE, kEverySnap);
    GridDocument large(kLargeSide);
    GridDocument small(kSmallSide);
    measureRatio(
        state, [&] { large.askForPoint(); }, [&] { small.askForPoint(); });
    odSetVar(OdVar::OSMODE, snaps);
}

} // namespace

BENCHMARK(MoveCursorWithSnapsInLargeDrawing)->Iterations(20)->Unit(benchmark::kMillisecond);
