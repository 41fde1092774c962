/*
 * Drives the offset preview without a shown window and compares its cost on two polylines, one
 * with ten times the vertices of the other. An OffsetPreview sets up a document, a view widget and
 * the trackers, and starts the preview in its constructor. moveAway() then plays the cursor: it
 * moves the input point, builds a context and a hit test, and has the preview update. Both
 * drawings are open together, so it activates its own document first.
 */
#include "Ratio.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/offset/LuDynamicOffsetTracker.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

#include <QWidget>

#include <cmath>

namespace {

/// The offset command in a drawing of one gently waving polyline, with dynamic input on. Its segments are of one
/// length whatever their number, so that each offset segment meets as many others.
class OffsetPreview {
public:
    explicit OffsetPreview(int vertices)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        m_area.resize(1280, 800);
        m_document->SetViewWidget(&m_area);
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        m_tracker.Init(m_document);
        m_tracker.createInputs(m_document);

        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        for (int index = 0; index < vertices; ++index) {
            // The wave has a slope of at most 0.75, so a segment is between 0.2 and 0.25 long. One
            // wave takes about 126 vertices, so 5,000 make some 40 waves and 500 make 4.
            const double x = kSegmentLength * index;
            polyline->addVertexAt(index, OdGePoint2d(x, 3 * std::sin(x / 4)));
        }
        m_document->GetDatabase()->AppendToActiveBlock(polyline);
        // This is 500 for 5,000 vertices and 50 for 500. The window around it has the same size in
        // both drawings, so the two are viewed alike.
        m_middle = kSegmentLength * vertices / 2;
        m_document->GetActiveView()->ZoomWindow({m_middle - 60, -40, 0}, {m_middle + 60, 40, 0});
        m_preview = std::make_unique<CLuDynamicOffsetTracker>(polyline, polyline, OdGeMatrix3d::kIdentity, 0, true,
                                                              false, true, 1, 1);
        m_preview->startTracker();
    }
    OffsetPreview(const OffsetPreview&) = delete;
    OffsetPreview& operator=(const OffsetPreview&) = delete;
    ~OffsetPreview()
    {
        // The trackers were set up with the document, so they are ended before it closes. Members
        // are destroyed after this body, so m_area outlives the document that was given its
        // address.
        m_preview->stopTracker();
        m_tracker.DeInit();
        CLuDynamicInputTracker::eraseTracker(m_document);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    /// The cursor moves away from the curve, so that every update offsets it again.
    void moveAway()
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        CLuView* view = m_document->GetActiveView();
        CLuInputPointManager* points = m_document->GetInputContext()->GetInputPointManager();
        for (int step = 1; step <= 10; ++step) {
            // The cursor climbs from y = 8.5 to y = 13 in steps of 0.5, well above the crests at
            // 3, so each update in a call gets a new point.
            points->MoveTo(view->WorldToScreen({m_middle, 8.0 + step * 0.5, 0}));
            CLuTrackerContext context(m_document, view);
            CLuHitTestInfo hit(m_document, {CLuHitTestInfo::Type::Move});
            m_preview->Update(&context, &hit);
        }
    }

private:
    static constexpr double kSegmentLength = 0.2;

    QWidget m_area;
    CLuDocument* m_document;
    CLuDynamicInputTracker m_tracker;
    std::unique_ptr<CLuDynamicOffsetTracker> m_preview;
    double m_middle = 0;
};

/// Ten times the vertices; linear growth gives a ratio of 10.
void PreviewOffsetOfLongPolyline(benchmark::State& state)
{
    odSetVar(OdVar::DYNMODE, 3);
    odSetVar(OdVar::OFFSETDIST, -1.0);
    OffsetPreview many(5'000);
    OffsetPreview few(500);
    measureRatio(
        state, [&] { many.moveAway(); }, [&] { few.moveAway(); });
}

} // namespace

BENCHMARK(PreviewOffsetOfLongPolyline)->Iterations(5)->Unit(benchmark::kMillisecond);
