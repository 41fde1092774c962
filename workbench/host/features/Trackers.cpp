// The cursor, highlighting, and what shows a request on screen.

#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/highlight/LuHighlightSettings.h"
#include "trackers/highlight/LuSelectionSetHighlightTracker.h"
#include "trackers/highlight/LuWorkingSetHighlightTracker.h"
#include "trackers/keys/LuStatusBarTracker.h"
#include "trackers/links/LuHyperlinkTracker.h"
#include "trackers/overlays/LuPointMarkers.h"
#include "trackers/overlays/LuRubberTrackers.h"
#include "trackers/requests/LuUserIOLineTracker.h"
#include "trackers/selection/LuFrameTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

class RequestTrackers : public CLuRequestTrackers {
public:
    RequestTrackers() { GetLuSystemServices()->SetRequestTrackers(this); }
    ~RequestTrackers() override { GetLuSystemServices()->SetRequestTrackers(nullptr); }

    std::unique_ptr<CLuTracker> CreatePreviewTracker(const CLuRequest& request) override
    {
        if (request.kind == CLuRequest::Kind::Corner && request.rubberBand && request.basePoint)
            return std::make_unique<CLuRectTracker>(*request.basePoint);
        return std::make_unique<CLuUserIOLineTracker>(
            request.preview, nullptr, request.flags & CLuUserIO::kDashedRubberBand, !request.rubberBand);
    }

    std::unique_ptr<CLuTracker> CreateSelectionFrame(CLuSelectionSet* set, const OdResBuf* filter,
                                                     LuSelectionShape shape, const OdGePoint3dArray& points,
                                                     bool pressed) override
    {
        using Frame = CLuFrameTracker;
        using Shape = LuSelectionShape;
        const auto mode = shape == Shape::Fence           ? Frame::eFence
                          : shape >= Shape::WindowPolygon ? Frame::ePolygon
                                                          : Frame::eRectangle;
        const auto color = shape == Shape::Box                                       ? Frame::eByDirection
                           : shape == Shape::Window || shape == Shape::WindowPolygon ? Frame::eWindow
                                                                                     : Frame::eCrossing;
        return std::make_unique<Frame>(set, filter, mode, color, points, pressed);
    }

    bool SelectByGesture(CLuTracker& frame, CLuView* view) override
    {
        return static_cast<CLuFrameTracker&>(frame).DoCustomSelection(view, nullptr, nullptr);
    }
};

class Highlights {
public:
    explicit Highlights(CLuDocument& document)
        : m_document(&document), m_tracker(document, &document), m_workingSet(document, &document)
    {}
    ~Highlights() { CLuHighlightSettings::DeleteInstance(m_document); }

private:
    const CLuDocument* m_document;
    InstalledTracker<CLuSelectionSetHighlightTracker> m_tracker;
    InstalledTracker<CLuWorkingSetHighlightTracker> m_workingSet;
};

/// What the view shows of the objects under the cursor and of the properties palette, and the status bar of the
/// cursor.
struct Overlays {
    explicit Overlays(CLuDocument& document) : hyperlinks(document), vertex(document, &document), coordinates(document)
    {}

    InstalledTracker<CLuHyperlinkTracker> hyperlinks;
    InstalledTracker<CLuPolyLineVertexTracker> vertex;
    InstalledTracker<CLuStatusBarTracker> coordinates;
};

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
