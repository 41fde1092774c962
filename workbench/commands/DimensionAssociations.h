#pragma once

#include "dimensions/LuDimensionCalculator.h"

#include <array>

class CLuDocument;

namespace workbench {

/// The points of a dimension under way that lie on geometry, by the slot of the association that will keep them
/// there. A dimension made with DIMASSOC at 2 follows that geometry once it is tied to it.
class DimensionAssociations {
public:
    explicit DimensionAssociations(CLuDocument* document) : m_document(document) {}

    /// Keeps the snap of the point that a request has just given, if the point was snapped; `from` is the point
    /// that a perpendicular or a tangent was drawn from.
    void recordSnap(int slot, const OdGePoint3d& point, const OdGePoint3d* from = nullptr);
    /// Keeps a point of an entity that was selected, which the mode names.
    void recordPoint(int slot, OdDb::OsnapMode mode, OdDbObjectId entity, const OdGePoint3d& point);
    /// Ties the dimension to the geometry of the points kept, unless DIMASSOC asks for none or no point was kept.
    void attachTo(OdDbObjectId dimension) const;

private:
    CLuDocument* m_document;
    std::array<std::optional<CLuDimensionCalculator::CAssocPointInfo>, 4> m_points;
};

} // namespace workbench
