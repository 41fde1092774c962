/*
 * Shows the tool tip of the current object snap while a point is requested. Each document passed
 * to the attach step gets its own tracker, and each update either shows a tip or passes null to
 * clear it.
 */
#include "core/tooltips/LuToolTip.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

/// Names the object snap under the cursor.
class SnapTipTracker : public CLuTracker {
public:
    SnapTipTracker() : CLuTracker("SnapTipTracker") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* event) override
    {
        // An AUTOSNAP of 3 has this bit set and allows tips; 1 does not.
        constexpr int kShowTips = 0x2;
        const bool wanted =
            event->GetEvent().inDrawingArea && event->IsPointRequest() && (odGetVar(OdVar::AUTOSNAP) & kShowTips);
        // The snap is looked up only when a tip is wanted, so all other cases reach the else
        // branch.
        if (const CLuOsnapPoint* snap = wanted ? context->GetInputPointManager()->GetOsnapPoint() : nullptr)
            CLuToolTip::ShowToolTip(CLuToolTip::GetSnapToolTipPosition(), snap);
        else
            CLuToolTip::UpdateToolTip(nullptr);
    }
};

const Feature snapTips({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                            return std::make_shared<InstalledTracker<SnapTipTracker>>(document);
                        }});

} // namespace
} // namespace workbench
