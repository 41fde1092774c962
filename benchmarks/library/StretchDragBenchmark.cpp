/*
 * Times the drag of one point shared by many selected lines, 500 against 50. The constructor of
 * CoincidentDrag does the whole set-up: document, lines, grips, dynamic input and the grip drag,
 * in an order where each step uses what the earlier ones made. Each drag() then only moves the
 * grips and runs the stretch input's passes, so the set-up stays out of the measured work. The
 * set-up also changes system variables that outlive the object.
 */
#include "Ratio.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/grips/LuGripTracker.h"

#include <QImage>
#include <QPainter>
#include <QWidget>

#include <cmath>
#include <numbers>

namespace {

constexpr int kPixels = 800;
constexpr int kMoves = 50;

/// Lines that all end at the origin, selected, whose common end grip is dragged with dynamic input on: every line gets
/// its four stretch boxes, and each move stretches every line and measures it in the three passes of an update.
class CoincidentDrag {
public:
    explicit CoincidentDrag(int lines)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create())),
          m_image(kPixels, kPixels, QImage::Format_ARGB32_Premultiplied)
    {
        m_view.resize(kPixels, kPixels);
        m_document->SetViewWidget(&m_view);
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        CLuDatabase& database = *m_document->GetDatabase();
        OdDbObjectIdArray ids;
        for (int index = 0; index < lines; ++index) {
            const double angle = 2 * std::numbers::pi * index / lines;
            const OdSmartPtr<OdDbLine> line = OdDbLine::createObject();
            line->setEndPoint({10 * std::cos(angle), 10 * std::sin(angle), 0});
            ids.append(database.AppendToActiveBlock(line));
        }
        m_document->GetViewManager()->SetSize({kPixels, kPixels});
        // The window leaves a margin of 2 round lines of length 10, at 800 / 24, or about 33
        // pixels to a unit.
        m_document->GetActiveView()->ZoomWindow({-12, -12, 0}, {12, 12, 0});

        // The variables are set before the selection and before updateSystemVariables, so both
        // work with the new values. A GRIPOBJLIMIT of 0 lifts the limit on how many selected
        // objects may show grips, which 500 lines could otherwise pass.
        odSetVar(OdVar::GRIPOBJLIMIT, 0);
        odSetVar(OdVar::DYNDIVIS, 2);
        odSetVar(OdVar::DYNDIGRIP, 31);
        m_grips.SetDocument(m_document);
        m_document->GetInputContext()->AddTracker(&m_grips);
        m_document->GetSelectionSet()->AddIds(ids);
        // Called directly so that the grips are up to date with the selection before the loop
        // below asks for them.
        m_grips.OnMainSelectionSetChanged();

        m_tracker.Init(m_document);
        m_tracker.updateSystemVariables(m_document);
        m_tracker.createInputs(m_document);
        m_tracker.setInsideStretchCommand(true);

        CLuGripPointExArray dragged;
        for (const OdDbObjectId id : ids) {
            for (const CLuGripPointExPtr& grip : m_grips.GetGripsOfEntity(id)) {
                // Picks the grips at the shared end. A line's middle is 5 away and its far end 10,
                // so those grips are not dragged.
                if (grip->point().isEqualTo(OdGePoint3d::kOrigin)) {
                    grip->setStatus(OdDbGripOperations::kDragImageGrip);
                    dragged.append(grip);
                }
            }
        }
        database.SetGripDragBasePoint(OdGePoint3d::kOrigin);
        m_drag = std::make_unique<CLuGripTracker>(m_document, dragged, OdGePoint3d::kOrigin, CLuGripTracker::kStretch);
        // These two calls come last, once the grips are marked as dragged and the grip tracker
        // exists.
        m_tracker.stretchInput()->checkGripState();
        m_tracker.stretchInput()->fillContainer();
    }
    // A copy would close the same document a second time, and the input context is given the
    // address of this object's own m_grips.
    CoincidentDrag(const CoincidentDrag&) = delete;
    CoincidentDrag& operator=(const CoincidentDrag&) = delete;
    ~CoincidentDrag()
    {
        // The drag goes first, then the trackers are detached, and the document they were set up
        // with is closed last.
        m_drag.reset();
        m_tracker.DeInit();
        CLuDynamicInputTracker::eraseTracker(m_document);
        m_document->GetInputContext()->RemoveTracker(&m_grips);
        m_grips.SetDocument(nullptr);
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    std::size_t boxes() const { return m_tracker.stretchInput()->getInputBoxArray().size(); }

    /// The cursor takes the common end round in small steps.
    void drag()
    {
        CLuStretchInput& stretch = *m_tracker.stretchInput();
        CLuView* view = m_document->GetActiveView();
        for (int step = 0; step < kMoves; ++step) {
            // The path is a unit circle about the origin from (1, 0) to an angle of 4.9, a little
            // short of a full turn. Each call starts again at (1, 0), so all runs do the same
            // moves.
            m_drag->setValue({std::cos(step * 0.1), std::sin(step * 0.1), 0});
            CLuTrackerContext layout(m_document, view);
            stretch.DrawAllDimensions(&layout, 2);
            // Only this pass paints. The painter lives for one step, as Qt allows one active
            // painter on an image at a time.
            QPainter painter(&m_image);
            CLuTrackerContext labels(m_document, view, &painter);
            stretch.drawObjects(&labels, 1);
            CLuTrackerContext drawables(m_document, view);
            stretch.DrawAllDimensions(&drawables, 3);
        }
    }

private:
    // Members are destroyed after the destructor's body, so the widget still exists when the
    // document that was given its address is closed.
    QWidget m_view;
    CLuDocument* m_document;
    CLuGripPointSetEx m_grips;
    CLuDynamicInputTracker m_tracker;
    std::unique_ptr<CLuGripTracker> m_drag;
    QImage m_image;
};

/// Ten times the lines; linear growth gives 10, and the target is at most 15.
void DragManyCoincidentLineGrips(benchmark::State& state)
{
    // Read before the first drag is built, because its constructor overwrites them, and written
    // back after the inner scope has destroyed both drags.
    const std::int16_t limit = odGetVar(OdVar::GRIPOBJLIMIT);
    const std::int16_t divisions = odGetVar(OdVar::DYNDIVIS);
    {
        CoincidentDrag many(500);
        CoincidentDrag few(50);
        // At four boxes a line this shows 2,000. A much lower count would mean that the drag had
        // little to lay out and the ratio says little.
        state.counters["boxes"] = double(many.boxes());
        measureRatio(
            state, [&] { many.drag(); }, [&] { few.drag(); });
    }
    odSetVar(OdVar::GRIPOBJLIMIT, limit);
    odSetVar(OdVar::DYNDIVIS, divisions);
}

} // namespace

BENCHMARK(DragManyCoincidentLineGrips)->Iterations(5)->Unit(benchmark::kMillisecond);
