#pragma once

#include "sdk/database/OdDbEntity.h"

namespace CLuUtils {

/// Whether the entity shows at all: it is not made invisible, and its layer is neither off nor frozen. Null is not.
bool IsEntityEffectivelyVisible(const OdSmartPtr<OdDbEntity>& entity);

} // namespace CLuUtils
