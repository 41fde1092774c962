#pragma once

#include "sdk/database/OdDbObjectId.h"

class OdDbBlockTableRecord;

namespace OdDbDrawOrder {

/// The entities of a block in the order in which they are drawn, which the block's draw-order table gives; erased ones
/// only when asked for.
OdDbObjectIdArray of(const OdDbBlockTableRecord& block, bool withErased = false);

} // namespace OdDbDrawOrder
