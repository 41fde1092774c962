// A double click on a text, a note or a dimension edits its text in place.

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

// Starts the edit by queueing input rather than opening an editor itself: a double click that hits
// a matching entity becomes a typed command name followed by a click at the same point.
class TextDoubleClick : public CLuTracker {
public:
    TextDoubleClick() : CLuTracker("TextDoubleClick") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        CLuDocument* document = context->GetDocument();
        // With a command active, the queued name and point could be taken as answers to that
        // command's prompts, so the double click is left alone.
        if (event.type != CLuHitTestInfo::Type::DoubleClick || event.button != Qt::LeftButton || !document ||
            hit->IsCommandActive() || !hit->IsInActiveViewport())
            return;
        const OdGePoint3d point = context->GetInputPointManager()->GetCursorPoint();
        CLuSelectionSet texts(document);
        // The filters are set before the pick so that other entities under the cursor do not count
        // as a hit.
        texts.AddClassFilter(OdDbText::desc());
        texts.AddClassFilter(OdDbMText::desc());
        texts.AddClassFilter(OdDbDimension::desc());
        texts.SelectAtPoint(point, document->GetActiveView());
        if (texts.IsEmpty())
            return;
        // Reached only once a text is found; a double click elsewhere stays unaccepted.
        hit->Accept();
        // Both answers go in with one push, name first, and the click reuses the point just
        // tested.
        document->GetInputQueue()->Push(
            std::vector<CLuAnswer>{CLuAnswer::Typed("_EDITNOTE"), {.kind = CLuAnswer::Kind::Click, .point = point}});
    }
};

const Feature noteEditing({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                               return std::make_shared<InstalledTracker<TextDoubleClick>>(document);
                           }});

} // namespace
} // namespace workbench
