#pragma once

#include "sdk/database/OdDbEntity.h"
#include "sdk/geometry/OdGePoint2d.h"

#include <array>
#include <vector>

/// What a file of an older version writes in place of an entity that it cannot hold, so that a program of that version
/// shows what the entity showed: a reference to the block that pictures it, which is either the entity's own (that of
/// a dimension or a table) or one that the file adds, of the entity's parts.
namespace OdDxfStandIns {

/// What the entity is called where the file says what it turned into what.
enum class Kind {
    Note,
    MultilineAttribute,
    Table,
    Hatch,
    ToleranceFrame,
    Dimension,
    Other,
    /// An entity whose text holds fields, which R12 keeps as the values they show.
    Field,
    /// An annotative entity, which R12 keeps at the current annotation scale alone.
    Annotative,
};
Kind kindOf(const OdDbObject& entity);

/// The entity's own block that pictures it, a dimension's or a table's; null for any other or where it has none.
OdDbObjectId pictureBlock(const OdDbEntity& entity);
/// Where that block lies in the world.
OdGeMatrix3d pictureTransform(const OdDbEntity& entity);

/// The entities of a picture that the file makes a block of, where the entity has no block of its own: the lines and
/// notes of a tolerance frame; the lines of a hatch's pattern, or solids that cover a solid fill, a gradient or a
/// pattern too dense to draw, in the gradient's first colour. Empty for an entity that has no such parts.
OdDbEntityPtrArray pictureParts(const OdDbEntity& entity);

/// Four corners in the order of a solid's, so that the fourth lies next to the second.
using Trapezoid = std::array<OdGePoint2d, 4>;
/// Trapezoids that together cover what lies inside the polygons by the even-odd rule, each between two neighbouring
/// heights at which a corner lies.
std::vector<Trapezoid> trapezoidsCovering(const std::vector<OdGePoint2dArray>& polygons);

} // namespace OdDxfStandIns
