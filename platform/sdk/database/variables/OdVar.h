#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"
#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

#include <variant>

using OdVariableValue = std::variant<bool, int, double, OdString, OdGePoint2d, OdGePoint3d, OdGeVector3d, OdDbObjectId,
                                     OdCmColor, OdCmTransparency>;

/// A system variable whose value is a T: its place in the table.
template <class T>
struct OdVariable {
    int index;
};
