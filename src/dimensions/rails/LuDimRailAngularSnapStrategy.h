#pragma once

#include "dimensions/rails/LuDimRailSnapStrategy.h"

namespace LuDimRail {

/// The rails of a radial or diametric dimension: rays from the centre, a whole number of angle steps from the
/// plane's x axis.
class AngularSnapStrategy : public SnapStrategy {
public:
    AngularSnapStrategy(const CLuDatabase* database, const OdGePlane& plane);

    bool Init(OdSmartPtr<OdDbDimension> dimension) override;
    /// The box plays no part.
    RailPtr CreateNearestRail(const OdGePoint3d& point, bool useBox) const override;

private:
    OdGePoint3d m_center;
};

} // namespace LuDimRail
