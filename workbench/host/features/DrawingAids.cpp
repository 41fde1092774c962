// The grid, the coordinate-system icon and the blips.

#include "kernel/views/LuDeviceReactor.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "trackers/aids/LuBlipTracker.h"
#include "trackers/aids/LuGridTracker.h"
#include "trackers/aids/LuTripodTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <algorithm>
#include <vector>

namespace workbench {
namespace {

template <class Tracker>
Feature::Held install(CLuDocument& document)
{
    return std::make_shared<InstalledTracker<Tracker>>(document);
}

/// The blips go when the drawing area is redrawn or a view changes, so the tracker listens to both: to each view that
/// is shown, also those of a layout made current later.
class Blips : private CLuDeviceReactor {
public:
    explicit Blips(CLuDocument& document) : m_tracker(document), m_views(document.GetViewManager())
    {
        m_views->AddReactor(&m_tracker.get());
        m_views->AddReactor(this);
        ViewsChanged();
    }
    Blips(const Blips&) = delete;
    Blips& operator=(const Blips&) = delete;
    ~Blips() override
    {
        for (const CLuViewPtr& view : m_watched)
            view->RemoveReactor(&m_tracker.get());
        m_views->RemoveReactor(this);
        m_views->RemoveReactor(&m_tracker.get());
    }

private:
    void ViewsChanged() override
    {
        for (CLuView* view : m_views->GetViews()) {
            if (std::ranges::none_of(m_watched, [view](const CLuViewPtr& watched) { return watched.get() == view; })) {
                view->AddReactor(&m_tracker.get());
                m_watched.emplace_back(view);
            }
        }
    }

    InstalledTracker<CLuBlipTracker> m_tracker;
    CLuViewManager* m_views;
    /// Every view that the tracker was given to, shown or not.
    std::vector<CLuViewPtr> m_watched;
};

const Feature grid({.order = Feature::kOverlays, .attach = install<CLuGridTracker>});
const Feature tripod({.order = Feature::kOverlays, .attach = install<CLuTripodTracker>});
const Feature blips({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                         return std::make_shared<Blips>(document);
                     }});

} // namespace
} // namespace workbench
