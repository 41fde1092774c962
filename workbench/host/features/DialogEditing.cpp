// A double click on a geometric tolerance, or on a block reference that has attributes, edits it in its dialog.

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

// An id that does not open as a block reference gives false, as does a reference whose iterator is
// done at the outset.
bool hasAttributes(const OdDbObjectId& id)
{
    const OdDbBlockReferencePtr reference = id.openAs<OdDbBlockReference>();
    return reference && !reference->attributeIterator()->done();
}

/// What a double click opens, for the objects of one kind under the pointer.
struct DialogEdit {
    // A function rather than its result, so the class descriptor is asked for at the double click
    // and not while the table is being initialised.
    OdRxClass* (*kind)();
    bool (*takes)(const OdDbObjectId&);
    const char* command;
};

// Tried from the top: the first entry that finds an object and takes it wins.
const DialogEdit kDialogEdits[] = {
    {OdDbFcf::desc, [](const OdDbObjectId&) { return true; }, "_TOLERANCEEDIT"},
    {OdDbBlockReference::desc, hasAttributes, "_EATTEDIT"},
};

class DialogDoubleClick : public CLuTracker {
public:
    DialogDoubleClick() : CLuTracker("DialogDoubleClick") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        CLuDocument* document = context->GetDocument();
        // A running command could take the pushed answers as its own input, so the click is left
        // alone then, as it is when another tracker has accepted it.
        if (event.type != CLuHitTestInfo::Type::DoubleClick || event.button != Qt::LeftButton || !document ||
            hit->IsAccepted() || hit->IsCommandActive() || !hit->IsInActiveViewport())
            return;
        const OdGePoint3d point = context->GetInputPointManager()->GetCursorPoint();
        for (const DialogEdit& edit : kDialogEdits) {
            // A fresh set for each entry keeps the class filters from adding up.
            CLuSelectionSet under(document);
            under.AddClassFilter(edit.kind());
            under.SelectAtPoint(point, document->GetActiveView());
            // Only the first object found is asked: a block reference without attributes in that
            // place ends this entry, even if another lies under it.
            if (under.IsEmpty() || !edit.takes(under.GetIds().first()))
                continue;
            // Accepted only once an entry takes the object, so other double clicks stay free for
            // the trackers that follow.
            hit->Accept();
            // Command and click go in as one batch, in this order, so that the command gets the
            // clicked point as its first answer.
            document->GetInputQueue()->Push(std::vector<CLuAnswer>{CLuAnswer::Typed(edit.command),
                                                                   {.kind = CLuAnswer::Kind::Click, .point = point}});
            return;
        }
    }
};

const Feature dialogEditing({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                                 return std::make_shared<InstalledTracker<DialogDoubleClick>>(document);
                             }});

} // namespace
} // namespace workbench
