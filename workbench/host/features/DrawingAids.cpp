// The grid, the coordinate-system icon and the blips.

#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "trackers/aids/LuBlipTracker.h"
#include "trackers/aids/LuGridTracker.h"
#include "trackers/aids/LuTripodTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

template <class Tracker>
Feature::Held install(CLuDocument& document)
{
    return std::make_shared<InstalledTracker<Tracker>>(document);
}

/// The blips go when the drawing area is redrawn or a view changes, so the tracker listens to both.
class Blips {
public:
    explicit Blips(CLuDocument& document) : m_tracker(document), m_views(document.GetViewManager())
    {
        m_views->AddReactor(&m_tracker.get());
        for (CLuView* view : m_views->GetViews())
            view->AddReactor(&m_tracker.get());
    }
    Blips(const Blips&) = delete;
    Blips& operator=(const Blips&) = delete;
    ~Blips()
    {
        for (CLuView* view : m_views->GetViews())
            view->RemoveReactor(&m_tracker.get());
        m_views->RemoveReactor(&m_tracker.get());
    }

private:
    InstalledTracker<CLuBlipTracker> m_tracker;
    CLuViewManager* m_views;
};

const Feature grid({.order = Feature::kOverlays, .attach = install<CLuGridTracker>});
const Feature tripod({.order = Feature::kOverlays, .attach = install<CLuTripodTracker>});
const Feature blips({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                         return std::make_shared<Blips>(document);
                     }});

} // namespace
} // namespace workbench
