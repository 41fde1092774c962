/*
 * Brackets a list's pick with the editor's modeless-operation notices and recognises dimensions
 * that act as dynamic constraints.
 */
#include "dyninput/headsup/LuHeadsUpLists.h"

#include "kernel/services/LuDbExtension.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/runtime/commands/OdEditor.h"

void LuHeadsUpLists::announce(const char* operation, bool starting)
{
    // The lambda captures only the pointer, so the operation name must stay alive until it has
    // run.
    CLuDbExtension::StaticExecuteInMainThread([operation, starting] {
        if (starting)
            odedEditor()->fire_modelessOperationWillStart(operation);
        else
            odedEditor()->fire_modelessOperationEnded(operation);
    });
}

bool LuHeadsUpLists::isDynamicConstraint(const OdDbEntity& entity)
{
    const auto* dimension = dynamic_cast<const OdDbDimension*>(&entity);
    return dimension && dimension->isConstraintDynamic();
}
