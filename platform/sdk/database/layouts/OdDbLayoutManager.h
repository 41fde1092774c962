#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/runtime/OdString.h"

class OdDbDatabase;
class OdDbLayout;

/// Copies and deletes sheets together with their blocks, which the database's own calls do not.
namespace OdDbLayoutManager {

/// Copies a sheet, with its page setup, limits, limit check, linetype scaling and base point and the contents of its
/// block, into a new sheet `name` of `target`, which may be the source's own drawing or another one. From another
/// drawing, the layers, styles and blocks that the contents use come along, and those that `target` has of the same
/// name are used in their place. A tab order above 0 is given to the copy; else it becomes the last tab. Throws
/// eInvalidInput for an empty name or the model layout, eDuplicateKey for a name in use, and then nothing has changed.
OdDbObjectId cloneLayout(OdDbDatabase& target, const OdDbLayout& source, const OdString& name, int tabOrder = 0);

/// Erases a sheet, its block and everything in it. Throws eNotApplicable for the model layout and for the current
/// sheet, eKeyNotFound when the drawing has no layout of that name.
void deleteLayout(OdDbDatabase& database, const OdString& name);

} // namespace OdDbLayoutManager
