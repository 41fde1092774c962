#pragma once

#include "kernel/selection/LuSelectionShape.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <memory>

class CLuSelectionSet;
class CLuTracker;
class CLuView;
class OdResBuf;
struct CLuRequest;

/// Makes the trackers that show a request on screen. They belong to the layers above, so the host supplies them;
/// without it, requests work unseen.
class CLuRequestTrackers {
public:
    virtual ~CLuRequestTrackers() = default;

    /// Feeds and draws the request's preview, and draws its rubber band. May be null.
    virtual std::unique_ptr<CLuTracker> CreatePreviewTracker(const CLuRequest& request) = 0;
    /// The frame from the points so far to the cursor. `pressed` tells that the button is still down at the first.
    virtual std::unique_ptr<CLuTracker> CreateSelectionFrame(CLuSelectionSet* set, const OdResBuf* filter,
                                                             LuSelectionShape shape, const OdGePoint3dArray& points,
                                                             bool pressed) = 0;
    /// Lets a frame whose gesture was not a rectangle select into its set. False leaves selecting to the request.
    virtual bool SelectByGesture(CLuTracker& /*frame*/, CLuView* /*view*/) { return false; }
};
