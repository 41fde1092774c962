/*
 * Sums area or mass properties over an array of objects and derives centroid, radii of gyration
 * and principal moments from the totals. The two compute methods add up moments about the origin
 * of one common system, then hand them to the matching GetPrincipalMoments method, which shifts
 * them to the centroid and solves for eigenvalues. Regions get their principal axes by size of
 * moment, solids by the nearest user axis through labelAxis3d. The shift is right only if moments,
 * products and centroid share the same system.
 */
#include "core/measuring/LuCommandMasspropHelper.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/geometry/OdGeConstants.h"

#include <Eigen/Eigenvalues>

namespace {

// The user's axes go to the world first and then through `fromWorld`, so they end up in the system
// of the measurement.
CLuCommandMasspropHelper::_csAxes userAxes(const CLuCommandContext& context, const OdGeMatrix3d& fromWorld = {})
{
    const OdGeMatrix3d user = fromWorld * context.GetDatabase()->GetUserToWorld();
    return {user.getCsOrigin(), user.getCsXAxis(), user.getCsYAxis()};
}

/// A total spread over an area or a volume; zero when there is none.
double per(double total, double amount)
{
    return amount > 0 ? total / amount : 0;
}

// The radius is the root of moment over amount: 400 over 4 gives 10. The array is taken by value,
// so the caller's moments stay as they are.
template <std::size_t Count>
std::array<double, Count> radiiOfGyration(std::array<double, Count> moments, double amount)
{
    for (double& moment : moments)
        moment = std::sqrt(per(moment, amount));
    return moments;
}

} // namespace

OdResult CLuCommandMasspropHelper::computeRegionProperties(CLuCommandContext* context, OdDbRegionPtr region,
                                                           OdArray<OdDbRegionPtr> regions,
                                                           _regionProperties& properties)
{
    const _csAxes ucs = userAxes(*context);
    const OdGePlane userPlane(ucs.origin, ucs.xAxis, ucs.yAxis);
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kPlanar;
    region->getPlane(plane, planarity);
    // The single region sets the plane in which all regions are measured. When it lies in the
    // user's plane, that plane replaces it, so that origin and axes are the user's too.
    if (plane.isCoplanarTo(userPlane))
        plane = userPlane;

    OdDbRegion::AreaProperties sum;
    OdGeVector2d firstMoment;
    for (const OdDbRegionPtr& each : regions) {
        OdDbRegion::AreaProperties one;
        if (each->getAreaProp(plane, one) != eOk)
            continue;
        sum.area += one.area;
        sum.perimeter += one.perimeter;
        // Centroids are weighted by area before they are added. Areas 2 and 6 with centroids at x
        // = 1 and x = 5 give 32, and 32 over 8 puts the common centroid at x = 4.
        firstMoment += one.centroid.asVector() * one.area;
        sum.momentsOfInertia[0] += one.momentsOfInertia[0];
        sum.momentsOfInertia[1] += one.momentsOfInertia[1];
        sum.productOfInertia += one.productOfInertia;
    }

    const OdGePoint3d centroidInPlane(per(firstMoment.x, sum.area), per(firstMoment.y, sum.area), 0);
    // The way leads from plane to world to user coordinates. For a region outside the user's
    // plane, the z of the result need not be zero.
    properties.centroid = OdGeMatrix3d::worldToPlane(userPlane) * OdGeMatrix3d::planeToWorld(plane) * centroidInPlane;
    properties.momInertia = std::to_array(sum.momentsOfInertia);
    properties.prodInertia = -sum.productOfInertia;
    properties.radiiGyration = radiiOfGyration(properties.momInertia, sum.area);
    // The moments are about the origin of `plane`, so the centroid must be passed in that plane's
    // coordinates and not as stored in `properties`.
    GetPrincipalMoments2d(properties.prinMoments, properties.prinAxes, sum.area, properties.momInertia,
                          properties.prodInertia, centroidInPlane);

    OdDbRegion::AreaProperties single;
    const OdResult result = region->getAreaProp(plane, single);
    // If the single region cannot be measured in the plane, area and perimeter come from that
    // region alone, while the other values remain the sums.
    properties.area = result == eOk ? sum.area : region->getArea();
    properties.perimeter = result == eOk ? sum.perimeter : region->getPerimeter();
    region->getGeomExtents(properties.extents);
    return result;
}

OdResult CLuCommandMasspropHelper::computeSolidProperties(CLuCommandContext* context, OdDb3dSolidPtr solid,
                                                          OdArray<OdDb3dSolidPtr> solids, _solidProperties& properties,
                                                          const OdGeMatrix3d& toWorld)
{
    // `toWorld` must be invertible, since each solid is measured through its inverse.
    const OdGeMatrix3d fromWorld = toWorld.inverse();
    OdModelerMass sum;
    OdGeVector3d firstMoment;
    for (const OdDb3dSolidPtr& each : solids) {
        OdModelerMass one;
        if (each->getMassProperties(one, fromWorld) != eOk)
            continue;
        sum.volume += one.volume;
        firstMoment += one.centroid.asVector() * one.volume;
        sum.squares += one.squares;
        sum.products += one.products;
    }

    // The moment about an axis is the sum of the squares along the other two: 1, 2 and 3 give
    // moments 5, 4 and 3.
    const auto [xx, yy, zz] = sum.squares;
    properties.mass = properties.volume = sum.volume;
    properties.momInertia = {yy + zz, zz + xx, xx + yy};
    properties.prodInertia = {-sum.products.x, -sum.products.y, -sum.products.z};
    // With no volume the factor is zero, and the centroid falls on the origin.
    properties.centroid = OdGePoint3d::kOrigin + firstMoment * per(1, sum.volume);
    properties.radiiGyration = radiiOfGyration(properties.momInertia, sum.volume);
    // The principal axes come out in the system of the measurement, so the axes that name them must be in it too.
    GetPrincipalMoments3d(properties.prinMoments, properties.prinAxes, sum.volume, properties.momInertia,
                          properties.prodInertia, properties.centroid, userAxes(*context, fromWorld));

    solid->getGeomExtents(properties.extents);
    // This measurement is made for its result code alone; its values are dropped.
    OdModelerMass single;
    return solid->getMassProperties(single);
}

void CLuCommandMasspropHelper::GetPrincipalMoments2d(std::map<_axis, double>& moments,
                                                     std::map<_axis, OdGeVector2d>& axes, double area,
                                                     const std::array<double, 2>& momInertia, double product,
                                                     const OdGePoint3d& centroid)
{
    const auto [x, y, z] = centroid;
    // The matrix needs minus the product about the centroid. By the parallel axis theorem, area 2
    // at (3, 4) with a product of 24 gives 2 * 3 * 4 - 24 = 0, so the axes are already principal.
    const double xy = area * x * y - product;
    const Eigen::Matrix2d aboutCentroid{{momInertia[kX] - area * (y * y + z * z), xy},
                                        {xy, momInertia[kY] - area * (x * x + z * z)}};

    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix2d> solver(aboutCentroid);
    // The solver sorts its eigenvalues upwards, so the smaller moment goes under kX. The enum
    // values double as column numbers.
    for (const _axis rank : {kX, kY}) {
        const Eigen::Index column = rank;
        moments[rank] = solver.eigenvalues()(column);
        axes[rank] = {solver.eigenvectors()(0, column), solver.eigenvectors()(1, column)};
    }
}

void CLuCommandMasspropHelper::GetPrincipalMoments3d(std::map<_axis, double>& moments,
                                                     std::map<_axis, OdGeVector3d>& axes, double mass,
                                                     const std::array<double, 3>& momInertia,
                                                     const std::array<double, 3>& products, const OdGePoint3d& centroid,
                                                     _csAxes ucs)
{
    const auto [x, y, z] = centroid;
    // Unlike in the 2d method, the products come in with their sign already turned, so the shift
    // is added: -24 + 2 * 3 * 4 = 0.
    const double xy = products[0] + mass * x * y;
    const double yz = products[1] + mass * y * z;
    const double zx = products[2] + mass * z * x;
    const Eigen::Matrix3d aboutCentroid{{momInertia[kX] - mass * (y * y + z * z), xy, zx},
                                        {xy, momInertia[kY] - mass * (x * x + z * z), yz},
                                        {zx, yz, momInertia[kZ] - mass * (x * x + y * y)}};

    const Eigen::SelfAdjointEigenSolver<Eigen::Matrix3d> solver(aboutCentroid);
    for (Eigen::Index column = 0; column < 3; ++column) {
        const auto vector = solver.eigenvectors().col(column);
        const OdGeVector3d direction(vector.x(), vector.y(), vector.z());
        const _axis label = labelAxis3d(direction, ucs);
        axes[label] = direction;
        moments[label] = solver.eigenvalues()(column);
    }
}

CLuCommandMasspropHelper::_axis CLuCommandMasspropHelper::labelAxis3d(const OdGeVector3d& direction, _csAxes ucs)
{
    // An eighth of a full turn, 45 degrees.
    constexpr double kEighth = kPi / 4;

    const double fromNormal = direction.angleTo(ucs.xAxis.crossProduct(ucs.yAxis));
    // An eigenvector may point either way along its axis, so 30 and 150 degrees from the normal
    // both count as Z.
    if (fromNormal <= kEighth || fromNormal >= 3 * kEighth)
        return kZ;
    const double inPlane = direction.angleOnPlane(OdGePlane(ucs.origin, ucs.xAxis, ucs.yAxis));
    // Y takes the quarters around 90 and 270 degrees and X the rest: 100 degrees gives kY, 200
    // gives kX.
    const bool nearY =
        (inPlane > kEighth && inPlane <= 3 * kEighth) || (inPlane > 5 * kEighth && inPlane <= 7 * kEighth);
    return nearY ? kY : kX;
}
