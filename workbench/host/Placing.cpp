#include "workbench/host/Placing.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

namespace workbench {

OdDbObjectId setFromItsStyle(OdDbObjectId placed)
{
    CLuObjectAnnotationContext::SetAnnotativeByStyle(placed);
    // The sizes of an annotative dimension or frame are the paper sizes of its style, which the annotation scale it
    // shows enlarges where its own overall scale is 0.
    if (!CLuObjectAnnotationContext::IsAnnotative(placed))
        return placed;
    const OdDbObjectPtr object = placed.openObject(OdDb::kForWrite);
    if (auto* styled = dynamic_cast<OdDbDimStyledEntity*>(object.get()); styled && styled->dimscale() != 0)
        styled->setDimscale(0);
    // A dimension's picture knows no annotation scale of itself.
    if (const auto dimension = OdDbDimension::cast(object))
        odDbRecomputeAnnotativeDimBlock(*dimension);
    return placed;
}

OdDbObjectId appendInItsStyle(CLuDatabase& database, const OdDbEntityPtr& entity)
{
    return setFromItsStyle(database.AppendToActiveBlock(entity));
}

} // namespace workbench
