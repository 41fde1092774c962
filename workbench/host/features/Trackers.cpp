// The cursor, highlighting, and what shows a request on screen.

#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/guides/LuEllipticalArcTracker.h"
#include "trackers/highlight/LuHighlightSettings.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"
#include "trackers/highlight/LuWorkingSetHighlightTracker.h"
#include "trackers/keys/LuOrthoTracker.h"
#include "trackers/keys/LuStatusBarTracker.h"
#include "trackers/links/LuHyperlinkTracker.h"
#include "trackers/overlays/LuPointMarkers.h"
#include "trackers/overlays/LuRubberTrackers.h"
#include "trackers/requests/LuUserIOLineTracker.h"
#include "trackers/selection/LuFrameTracker.h"
#include "trackers/snaps/LuDeferredTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

// Makes the trackers that show a request on screen, for as long as it is registered with the
// system services. They get a plain pointer, so the destructor withdraws it before the object
// goes.
class RequestTrackers : public CLuRequestTrackers {
public:
    RequestTrackers() { GetLuSystemServices()->SetRequestTrackers(this); }
    ~RequestTrackers() override { GetLuSystemServices()->SetRequestTrackers(nullptr); }

    std::unique_ptr<CLuTracker> CreatePreviewTracker(const CLuRequest& request) override
    {
        // A rectangle needs a fixed corner to stretch from: a corner request without a base point,
        // or without a rubber band, gets the line tracker below.
        if (request.kind == CLuRequest::Kind::Corner && request.rubberBand && request.basePoint)
            return std::make_unique<CLuRectTracker>(*request.basePoint);
        // The last argument is the negated rubberBand, so a request without one still gets a
        // tracker for its preview.
        return std::make_unique<CLuUserIOLineTracker>(
            request.preview, nullptr, request.flags & CLuUserIO::kDashedRubberBand, !request.rubberBand);
    }

    std::unique_ptr<CLuTracker> CreateSelectionFrame(CLuSelectionSet* set, const OdResBuf* filter,
                                                     LuSelectionShape shape, const OdGePoint3dArray& points,
                                                     bool pressed) override
    {
        using Frame = CLuFrameTracker;
        using Shape = LuSelectionShape;
        // The comparison relies on the enum's order: every shape from WindowPolygon on counts as a
        // polygon. Fence is tested first, so its own place in the enum does not matter.
        const auto mode = shape == Shape::Fence           ? Frame::eFence
                          : shape >= Shape::WindowPolygon ? Frame::ePolygon
                                                          : Frame::eRectangle;
        // Mode and colour are chosen separately: WindowPolygon gives ePolygon with eWindow, Box
        // gives eRectangle with eByDirection, and Fence gives eFence with eCrossing.
        const auto color = shape == Shape::Box                                       ? Frame::eByDirection
                           : shape == Shape::Window || shape == Shape::WindowPolygon ? Frame::eWindow
                                                                                     : Frame::eCrossing;
        return std::make_unique<Frame>(set, filter, mode, color, points, pressed);
    }

    bool SelectByGesture(CLuTracker& frame, CLuView* view) override
    {
        // The cast is unchecked, so the frame must be a CLuFrameTracker, such as
        // CreateSelectionFrame returns.
        return static_cast<CLuFrameTracker&>(frame).DoCustomSelection(view, nullptr, nullptr);
    }
};

// Keeps both highlight trackers of one document installed, and deletes the highlight settings kept
// for that document when it goes.
class Highlights {
public:
    explicit Highlights(CLuDocument& document)
        : m_document(&document), m_tracker(document, &document), m_workingSet(document, &document)
    {}
    // This body runs before the members are destroyed, so both trackers still exist during the
    // call.
    ~Highlights() { CLuHighlightSettings::DeleteInstance(m_document); }

private:
    const CLuDocument* m_document;
    InstalledTracker<CLuSelectionSetHighlightTracker> m_tracker;
    InstalledTracker<CLuWorkingSetHighlightTracker> m_workingSet;
};

/// Deferred tangents and perpendiculars, while their snaps are on. A deferred snap tells requests that their base
/// point is deferred, which must not take the candidate base points of other requests away.
class DeferredSnaps : public CLuTracker {
public:
    explicit DeferredSnaps(CLuDocument* document) : CLuTracker("DeferredSnaps"), m_document(document) {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        // Either snap is enough: with only perpendicular on, the mask still matches and the inner
        // tracker is made.
        const int deferrable =
            CLuOsnapPoint::GetModeBit(OdDb::kOsModeTan) | CLuOsnapPoint::GetModeBit(OdDb::kOsModePerp);
        // The inner tracker exists only while one of these snaps is on. It is made once and kept
        // between updates, and dropped with its state when both are off or there is no context.
        if (!context || !(context->GetInputPointManager()->GetObjectSnapModes() & deferrable))
            m_snaps.reset();
        else if (!m_snaps)
            m_snaps = std::make_unique<CLuDeferredTangentTracker>(m_document);
        // A tracker made just above gets this same event, so it does not miss the one that brought
        // it about.
        if (m_snaps)
            m_snaps->Update(context, hit);
    }

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override
    {
        if (m_snaps)
            m_snaps->DrawTracker(context, hit);
    }

private:
    CLuDocument* m_document;
    std::unique_ptr<CLuDeferredTracker> m_snaps;
};

/// What the view shows of the objects under the cursor, of the properties palette and of selected arcs, deferred
/// snaps, the status bar of the cursor, and Shift turning ortho.
struct Overlays {
    explicit Overlays(CLuDocument& document)
        : hyperlinks(document), vertex(document, &document), coordinates(document), arcGuides(document, &document),
          deferredSnaps(document, &document), ortho(document)
    {
        // The arc guides also listen to commands. The command stack gets the address of a member,
        // which is why the struct cannot be copied and the destructor removes the reactor while
        // the member still exists.
        odedRegCmds()->addReactor(&arcGuides.get());
    }
    Overlays(const Overlays&) = delete;
    Overlays& operator=(const Overlays&) = delete;
    ~Overlays() { odedRegCmds()->removeReactor(&arcGuides.get()); }

    // Members are constructed in this order, whatever the initialiser list says, and destroyed in
    // reverse, so moving a line changes the order in which the trackers are installed.
    InstalledTracker<CLuHyperlinkTracker> hyperlinks;
    InstalledTracker<CLuPolyLineVertexTracker> vertex;
    InstalledTracker<CLuStatusBarTracker> coordinates;
    InstalledTracker<CLuEllipticalArcTracker> arcGuides;
    InstalledTracker<DeferredSnaps> deferredSnaps;
    InstalledTracker<CLuOrthoTracker> ortho;
};

// One object answers for requests in all documents, as the start step takes none; the three
// features below make an object for each document they are attached to.
const Feature requests({.start = []() -> Feature::Held { return std::make_shared<RequestTrackers>(); }});
const Feature highlights({.order = Feature::kHighlights, .attach = [](CLuDocument& document) -> Feature::Held {
                              return std::make_shared<Highlights>(document);
                          }});
const Feature overlays({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                            return std::make_shared<Overlays>(document);
                        }});
const Feature cursor({.order = Feature::kCursor, .attach = [](CLuDocument& document) -> Feature::Held {
                          return std::make_shared<InstalledTracker<CLuCursor>>(document);
                      }});

} // namespace
} // namespace workbench
