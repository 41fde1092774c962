#pragma once

#include "sdk/database/OdDbEntity.h"

class CLuDatabase;
class OdDbDimStyledEntity;

namespace workbench {

/// Makes the drawing's dimension variables that differ from the entity's own, as DIMTXT or DIMSCALE set at the
/// command line, its overrides: a new dimension or tolerance frame is made as the drawing's variables say.
void takeDimensionVariablesOf(const CLuDatabase& database, OdDbDimStyledEntity& entity);
/// Makes what a command has placed annotative when its style is: a text or note by its text style, a dimension or
/// tolerance frame in the model by its dimension style. Returns the id.
OdDbObjectId setFromItsStyle(OdDbObjectId placed);
/// Adds what a command has made to the drawing's active space, then sets it from its style.
OdDbObjectId appendInItsStyle(CLuDatabase& database, const OdDbEntityPtr& entity);

} // namespace workbench
