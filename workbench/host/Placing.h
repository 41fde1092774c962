#pragma once

#include "sdk/database/OdDbEntity.h"

class CLuDatabase;

namespace workbench {

/// Makes what a command has placed annotative when its style is: a text or note by its text style, a dimension or
/// tolerance frame in the model by its dimension style. Returns the id.
OdDbObjectId setFromItsStyle(OdDbObjectId placed);
/// Adds what a command has made to the drawing's active space, then sets it from its style.
OdDbObjectId appendInItsStyle(CLuDatabase& database, const OdDbEntityPtr& entity);

} // namespace workbench
