// A double click edits what lies under the pointer: a text, a note or a dimension its text in place; a geometric
// tolerance, or a block reference that has attributes, in its dialog.

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

#include <vector>

namespace workbench {
namespace {

bool hasAttributes(const OdDbObjectId& id)
{
    const OdDbBlockReferencePtr reference = id.openAs<OdDbBlockReference>();
    return reference && !reference->attributeIterator()->done();
}

/// What a double click runs, for the objects of the kinds under the pointer that it takes; the first that finds one.
struct DoubleClickEdit {
    std::vector<OdRxClass* (*)()> kinds;
    bool (*takes)(const OdDbObjectId&);
    const char* command;
};

bool takesAny(const OdDbObjectId&)
{
    return true;
}

const std::vector<DoubleClickEdit>& doubleClickEdits()
{
    static const std::vector<DoubleClickEdit> edits{
        {{OdDbText::desc, OdDbMText::desc, OdDbDimension::desc}, takesAny, "_EDITNOTE"},
        {{OdDbFcf::desc}, takesAny, "_TOLERANCEEDIT"},
        {{OdDbBlockReference::desc}, hasAttributes, "_EATTEDIT"},
    };
    return edits;
}

class EditingDoubleClick : public CLuTracker {
public:
    EditingDoubleClick() : CLuTracker("EditingDoubleClick") {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override
    {
        const CLuHitTestInfo::Event& event = hit->GetEvent();
        CLuDocument* document = context->GetDocument();
        if (event.type != CLuHitTestInfo::Type::DoubleClick || event.button != Qt::LeftButton || !document ||
            hit->IsAccepted() || hit->IsCommandActive() || !hit->IsInActiveViewport())
            return;
        const OdGePoint3d point = context->GetInputPointManager()->GetCursorPoint();
        for (const DoubleClickEdit& edit : doubleClickEdits()) {
            CLuSelectionSet under(document);
            for (OdRxClass* (*kind)() : edit.kinds)
                under.AddClassFilter(kind());
            under.SelectAtPoint(point, document->GetActiveView());
            if (under.IsEmpty() || !edit.takes(under.GetIds().first()))
                continue;
            hit->Accept();
            document->GetInputQueue()->Push(std::vector<CLuAnswer>{CLuAnswer::Typed(edit.command),
                                                                   {.kind = CLuAnswer::Kind::Click, .point = point}});
            return;
        }
    }
};

const Feature doubleClickEditing({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                                      return std::make_shared<InstalledTracker<EditingDoubleClick>>(document);
                                  }});

} // namespace
} // namespace workbench
