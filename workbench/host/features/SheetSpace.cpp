// A double click inside a viewport of the current sheet works in its model; one on the paper outside them works on
// the sheet again.

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuSheetSpace.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

class SheetSpaceDoubleClick : public CLuTracker {
public:
    SheetSpaceDoubleClick() : CLuTracker("SheetSpaceDoubleClick") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        CLuDocument* document = context->GetDocument();
        // A text under the pointer is edited instead.
        if (event.type != CLuHitTestInfo::Type::DoubleClick || event.button != Qt::LeftButton || !document ||
            hit->IsAccepted() || hit->IsCommandActive() || document->GetDatabase()->IsModelLayoutActive())
            return;
        CLuDatabase& database = *document->GetDatabase();
        const OdDbObjectId under = LuSheetSpace::ViewportAt(*document->GetViewManager(), event.pixel);
        if (under == LuSheetSpace::CurrentViewport(database))
            return;
        hit->Accept();
        // The first press of the double click began a selection box, or its click still waits to begin one, which
        // would take the second press as its corner; while nothing waits, the Escape clears the selection. The user
        // cancelled nothing, so the command line shows neither that box's prompt nor a cancel.
        CLuAnswer quietly = CLuAnswer::Cancel();
        quietly.unseen = true;
        document->GetInputQueue()->Push(quietly);
        document->GetSelectionSet()->Clear();
        database.undoHistory().beginStep(under ? "MSPACE" : "PSPACE");
        if (under)
            LuSheetSpace::Enter(database, under);
        else
            LuSheetSpace::Leave(database);
    }
};

const Feature sheetSpace({.order = Feature::kOverlays + 1, .attach = [](CLuDocument& document) -> Feature::Held {
                              return std::make_shared<InstalledTracker<SheetSpaceDoubleClick>>(document);
                          }});

} // namespace
} // namespace workbench
