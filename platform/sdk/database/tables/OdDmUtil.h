#pragma once

#include "sdk/database/OdDbObjectId.h"

/// The arrowheads of dimensions and leaders. Each is a block one unit long that points along x, its tip at the origin.
/// The usual one, closed and filled, needs no block: its id is null and its name empty.
namespace OdDmUtil {

/// In any case, with or without the underscore that the block's name has.
bool isBuiltInArrow(const OdString& name);
/// The block of an arrowhead; that of a built-in one is made when the drawing lacks it. Null when there is none.
OdDbObjectId getArrowId(const OdString& name, OdDbDatabase* database);
/// A built-in arrowhead's name without the underscore, else the block's name.
OdString arrowName(OdDbObjectId block);

} // namespace OdDmUtil
