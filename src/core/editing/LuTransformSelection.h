#pragma once

#include "sdk/database/OdDbEntity.h"

class CLuDatabase;
class OdGeBoundBlock3d;

/// Transforms the entities that may be modified, with what hangs on them: associative hatches, the images of picture
/// notes and associative patterns. In viewport mode the view in a viewport follows, so that its scale stays.
///
/// Throws OdError when one of them cannot be transformed, and then none has been.
void TransformSelectionSet(CLuDatabase* db, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform, bool viewportMode);

/// Transforms one entity as an edit does. A dimension turned or mirrored in its own plane keeps its horizontal
/// rotation, so that a text that its style holds horizontal stays horizontal and readable on the sheet, and draws its
/// picture anew. An ordinate dimension counts along the axes that its horizontal rotation gives, and turns them with
/// it. Any other entity is transformed as it is.
OdResult TransformEntity(OdDbEntity& entity, const OdGeMatrix3d& matrix);

/// Appends the hatches that follow the entity and are in neither list.
void HandleHatches(OdDbEntityPtr& entity, OdDbObjectIdArray& dependents, const OdDbObjectIdArray& set);

/// Extends a box by the drawing's limits: their first corner at the height of the box's bottom, the second at 0.
void ExtendToLimits(OdGeBoundBlock3d& box, CLuDatabase* db, bool paperSpace);
