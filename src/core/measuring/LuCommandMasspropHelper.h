#pragma once

#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"

#include <array>
#include <map>

class CLuCommandContext;

/// Adds up the area properties of regions, or the mass properties of solids of density 1, and finds their principal
/// moments. It prints nothing.
class CLuCommandMasspropHelper {
public:
    enum _axis { kX = 0, kY = 1, kZ = 2 };

    struct _csAxes {
        OdGePoint3d origin;
        OdGeVector3d xAxis = OdGeVector3d::kXAxis;
        OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    };

    struct _regionProperties {
        OdGeExtents3d extents;
        OdGePoint3d centroid;
        double area = 0;
        double perimeter = 0;
        std::array<double, 2> momInertia{};
        /// The integral of xy.
        double prodInertia = 0;
        std::array<double, 2> radiiGyration{};
        /// The smaller moment is under kX.
        std::map<_axis, double> prinMoments;
        std::map<_axis, OdGeVector2d> prinAxes;
    };

    struct _solidProperties {
        OdGeExtents3d extents;
        OdGePoint3d centroid;
        double mass = 0;
        double volume = 0;
        std::array<double, 3> momInertia{};
        /// Minus the integrals of xy, yz and zx.
        std::array<double, 3> prodInertia{};
        std::array<double, 3> radiiGyration{};
        /// Under the user's axis that each is closest to.
        std::map<_axis, double> prinMoments;
        std::map<_axis, OdGeVector3d> prinAxes;
    };

    // The array gives the sums, leaving out what cannot be measured; the single object gives the extents and the
    // result.

    /// Measures in the user's axes if the region lies in their plane, else in its own.
    static OdResult computeRegionProperties(CLuCommandContext* context, OdDbRegionPtr region,
                                            OdArray<OdDbRegionPtr> regions, _regionProperties& properties);
    /// Measures in the coordinate system that `toWorld` places.
    static OdResult computeSolidProperties(CLuCommandContext* context, OdDb3dSolidPtr solid,
                                           OdArray<OdDb3dSolidPtr> solids, _solidProperties& properties,
                                           const OdGeMatrix3d& toWorld);

    // From the moments and products about the origin, as the records hold them

    static void GetPrincipalMoments2d(std::map<_axis, double>& moments, std::map<_axis, OdGeVector2d>& axes,
                                      double area, const std::array<double, 2>& momInertia, double product,
                                      const OdGePoint3d& centroid);
    static void GetPrincipalMoments3d(std::map<_axis, double>& moments, std::map<_axis, OdGeVector3d>& axes,
                                      double mass, const std::array<double, 3>& momInertia,
                                      const std::array<double, 3>& products, const OdGePoint3d& centroid, _csAxes ucs);
    static _axis labelAxis3d(const OdGeVector3d& direction, _csAxes ucs);
};
