#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "layouts/LuZRENDERWidgetGL.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// The selected entities, or with none selected every entity of the model.
std::vector<OdGiDrawablePtr> drawablesToShow(const CLuDocument& document)
{
    std::vector<OdGiDrawablePtr> drawables;
    const CLuSelectionSet* selection = document.GetSelectionSet();
    if (selection && selection->GetCount() > 0) {
        for (const OdDbObjectId& id : selection->GetIds()) {
            if (const OdDbEntityPtr entity = id.openAs<OdDbEntity>())
                drawables.push_back(entity.get());
        }
        return drawables;
    }
    const auto model = document.GetDatabase()->getModelSpaceId().openAs<OdDbBlockTableRecord>();
    for (OdDbObjectIteratorPtr each = model->newIterator(); !each->done(); each->step())
        drawables.push_back(each->entity().get());
    return drawables;
}

/// A window of its own, seeded with the drawing's view, which stays open beside the drawing until it is closed.
int view3d(CLuCommandContext& context)
{
    CLuDocument& document = *context.GetDocument();
    auto* window = new CLuZRENDERWidgetGL(GetLuSystemServices()->GetMainWindow(), Qt::Window);
    window->setWindowTitle("3D View");
    window->resize(800, 600);
    window->Create(drawablesToShow(document), OdRxObjectPtr(document.GetActiveView()),
                   GetLuDisplayColors()->GetModelBackgroundColor().rgb());
    // The command line keeps the keyboard, as after any command; a click gives the window its shortcuts.
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->show();
    return LuResult::kNormal;
}

const CommandGroup group("View",
                         {
                             {"VIEW3D", "3D View", "Shows the drawing in a window of its own, to orbit and zoom",
                              view3d, CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection},
                         });

} // namespace
} // namespace workbench
