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

/// The system variables by name: `database->get(OdVar::LUNITS)`, `odGetVar(OdVar::PICKBOX)`.
namespace OdVar {

/// What a caller gets for each type of the table.
namespace Held {
using Bool = bool;
using Int8 = int;
using Int16 = int;
using Int32 = int;
using Character = int;
using Real = double;
using Orientation = double;
using String = OdString;
using Point2d = OdGePoint2d;
using Point3d = OdGePoint3d;
using Vector = OdGeVector3d;
using Color = OdCmColor;
using ColorValue = OdCmColor;
using Transparency = OdCmTransparency;
using Layer = OdDbObjectId;
using Linetype = OdDbObjectId;
using LinetypeId = OdDbObjectId;
using TextStyle = OdDbObjectId;
using DimStyle = OdDbObjectId;
using Ucs = OdDbObjectId;
using Arrow = OdDbObjectId;
using Layout = OdDbObjectId;
using Entry = OdDbObjectId;
} // namespace Held

enum Index : int {
#define ODVAR(name, ...) k##name,
#include "sdk/database/variables/OdVariableRows.h"
#undef ODVAR
    kCount
};

#define ODVAR(name, type, ...) inline constexpr OdVariable<Held::type> name{k##name};
#include "sdk/database/variables/OdVariableRows.h"
#undef ODVAR

} // namespace OdVar

/// An application variable by its place in the table. Both throw eNoDatabase for a variable of a drawing.
OdVariableValue odApplicationValue(int index);
void odSetApplicationValue(int index, const OdVariableValue& value);

/// An application variable, which needs no drawing.
template <class T>
T odGetVar(OdVariable<T> variable)
{
    return std::get<T>(odApplicationValue(variable.index));
}

/// Tells the editor's reactors when the value changes.
template <class T>
void odSetVar(OdVariable<T> variable, const std::type_identity_t<T>& value)
{
    odSetApplicationValue(variable.index, OdVariableValue(std::in_place_type<T>, value));
}
