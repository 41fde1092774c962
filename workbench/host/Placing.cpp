#include "workbench/host/Placing.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

namespace workbench {
namespace {

/// A dimension or frame in a layout is drawn on paper, where its style's sizes are those it shows: only the model
/// enlarges them by an annotation scale. A text or note follows its style wherever it stands, as each line that the
/// note editor adds does.
bool isOnPaper(OdDbObjectId placed)
{
    const OdDbObjectPtr object = placed.openObject();
    return dynamic_cast<const OdDbDimStyledEntity*>(object.get()) && !odDbShowsAnnotationScale(*object);
}

} // namespace

void takeDimensionVariablesOf(const CLuDatabase& database, OdDbDimStyledEntity& entity)
{
    const OdDbDimStyleTableRecordPtr current = OdDbDimStyleTableRecord::createObject();
    database.getDimstyleData(current);
    for (const OdDimVariable& variable : odDimVariables()) {
        if (const OdDimValue value = current->dimVariable(variable.key); value != entity.dimVariable(variable.key))
            entity.setDimVariable(variable.key, value);
    }
}

OdDbObjectId setFromItsStyle(OdDbObjectId placed)
{
    if (isOnPaper(placed))
        return placed;
    CLuObjectAnnotationContext::SetAnnotativeByStyle(placed);
    if (!CLuObjectAnnotationContext::IsAnnotative(placed))
        return placed;
    const OdDbObjectPtr object = placed.openObject(OdDb::kForWrite);
    // The sizes of an annotative dimension or frame are the paper sizes of its style, which the annotation scale it
    // shows enlarges where its own overall scale is 0.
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
