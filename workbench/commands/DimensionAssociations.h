#pragma once

#include "dimensions/LuDimensionCalculator.h"
#include "sdk/entities/dimensions/OdDbOsnapPointRef.h"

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
    /// Starts from the ties that the dimension has, so that a slot that is not recorded anew keeps its own.
    void keepTiesOf(OdDbObjectId dimension);
    /// Ties the slot as another dimension's slot is tied, if it is.
    void keepTie(int slot, OdDbObjectId dimension, int fromSlot);
    /// Ties the dimension to the geometry of the points kept, in place of any association it had, unless DIMASSOC
    /// asks for none or no point was kept. Gives the association, or the null id.
    OdDbObjectId attachTo(OdDbObjectId dimension) const;

private:
    CLuDocument* m_document;
    std::array<std::optional<CLuDimensionCalculator::CAssocPointInfo>, 4> m_points;
    /// The references of the association that the dimension had, for the slots that are not recorded anew.
    std::array<OdSmartPtr<OdDbOsnapPointRef>, 4> m_kept;
};

} // namespace workbench
