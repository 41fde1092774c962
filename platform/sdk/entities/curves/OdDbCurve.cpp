/*
 * Implements the general curve queries on top of the path() that a concrete class supplies. A
 * query takes the path, lets it accept or find a parameter, and evaluates the stretch that holds
 * it; queries by distance or by point first convert to a parameter and then reuse the parameter
 * versions. Splitting hands the ranges between cuts to subCurve, while splines and closest points
 * work from edges(). Results are written only on success, so a caller's variable keeps its value
 * after an error.
 */
#include "sdk/entities/curves/OdDbCurve.h"

#include "sdk/database/edges/OdDbEdges.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeConic3d.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbCurve, OdDbEntity, "AcDbCurve", "");

namespace {

// Turns an empty optional into eInvalidInput and leaves the result untouched in that case.
template <class T>
OdResult deliver(const std::optional<T>& value, T& result)
{
    if (!value)
        return eInvalidInput;
    result = *value;
    return eOk;
}

/// With the derivatives by the entity's parameter.
std::optional<OdGeCurvePoint> evaluate(const OdDbCurve& curve, double param)
{
    const OdDbCurvePath path = curve.path();
    // Only a periodic curve made of a single piece wraps its parameter; a closed chain refuses one
    // beyond its ends.
    const auto accepted = path.accept(param, curve.isPeriodic() && !path.isChain());
    if (!accepted)
        return std::nullopt;
    const OdDbCurvePath::Stretch stretch = path[path.indexAt(*accepted)];
    const double own = stretch.toCurve(*accepted);
    const OdGeCurvePoint at = stretch.curve->evaluate(own);
    // The chain rule converts derivatives from the curve's own parameter to the entity's. If an
    // own interval of length 5 covers an entity span of 1, the rate is 5, so the first derivative
    // grows 5 times and the second 25 times.
    const double rate = stretch.rate();
    return OdGeCurvePoint{stretch.curve->evalPoint(own), at.first * rate, at.second * (rate * rate)};
}

template <class T>
OdResult deliver(const std::optional<OdGeCurvePoint>& at, T OdGeCurvePoint::*member, T& result)
{
    return at ? deliver(std::optional(*at.*member), result) : eInvalidInput;
}

OdResult deliverBound(const OdDbCurvePath& path, double bound, double& param)
{
    // An empty path is tested first, so it reports degenerate geometry, while an infinite bound
    // means that the curve has no end on that side.
    if (path.empty())
        return eDegenerateGeometry;
    if (!std::isfinite(bound))
        return eNotApplicable;
    param = bound;
    return eOk;
}

// Tells getSplitCurves which closed curves may be cut without a seam; a chain never qualifies,
// even if one of its segments is an arc.
bool isConic(const OdDbCurvePath& path)
{
    return !path.empty() && !path.isChain() && dynamic_cast<const OdGeConic3d*>(path[0].curve.get());
}

bool isPoint(const OdGeCurve3d& curve)
{
    return curve.length() <= OdGeContext::gTol.equalPoint();
}

} // namespace

OdResult OdDbCurve::getStartParam(double& param) const
{
    const OdDbCurvePath geometry = path();
    return deliverBound(geometry, geometry.params().lowerBound(), param);
}

OdResult OdDbCurve::getEndParam(double& param) const
{
    const OdDbCurvePath geometry = path();
    return deliverBound(geometry, geometry.params().upperBound(), param);
}

OdResult OdDbCurve::getStartPoint(OdGePoint3d& point) const
{
    double param = 0;
    const OdResult result = getStartParam(param);
    return result == eOk ? getPointAtParam(param, point) : result;
}

OdResult OdDbCurve::getEndPoint(OdGePoint3d& point) const
{
    double param = 0;
    const OdResult result = getEndParam(param);
    return result == eOk ? getPointAtParam(param, point) : result;
}

OdResult OdDbCurve::getPointAtParam(double param, OdGePoint3d& point) const
{
    return deliver(evaluate(*this, param), &OdGeCurvePoint::point, point);
}

OdResult OdDbCurve::getParamAtPoint(const OdGePoint3d& point, double& param) const
{
    return deliver(path().paramOf(point), param);
}

OdResult OdDbCurve::getDistAtParam(double param, double& distance) const
{
    const OdDbCurvePath geometry = path();
    // No wrapping here: a parameter one turn further on would otherwise yield the distance of the
    // first turn.
    const auto accepted = geometry.accept(param, false);
    if (!accepted)
        return eInvalidInput;
    distance = geometry.distanceAt(*accepted);
    return eOk;
}

OdResult OdDbCurve::getParamAtDist(double distance, double& param) const
{
    return deliver(path().paramAtDistance(distance), param);
}

OdResult OdDbCurve::getDistAtPoint(const OdGePoint3d& point, double& distance) const
{
    double param = 0;
    const OdResult result = getParamAtPoint(point, param);
    return result == eOk ? getDistAtParam(param, distance) : result;
}

OdResult OdDbCurve::getPointAtDist(double distance, OdGePoint3d& point) const
{
    double param = 0;
    const OdResult result = getParamAtDist(distance, param);
    return result == eOk ? getPointAtParam(param, point) : result;
}

double OdDbCurve::length() const
{
    const OdDbCurvePath geometry = path();
    double total = 0;
    for (int index = 0; index < geometry.size(); ++index)
        total += geometry[index].curve->length();
    return total;
}

OdResult OdDbCurve::getFirstDeriv(double param, OdGeVector3d& derivative) const
{
    return deliver(evaluate(*this, param), &OdGeCurvePoint::first, derivative);
}

OdResult OdDbCurve::getFirstDeriv(const OdGePoint3d& point, OdGeVector3d& derivative) const
{
    double param = 0;
    const OdResult result = getParamAtPoint(point, param);
    return result == eOk ? getFirstDeriv(param, derivative) : result;
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& point, OdGePoint3d& closest, bool extend) const
{
    return getClosestPointTo(point, OdGeVector3d::kIdentity, closest, extend);
}

OdResult OdDbCurve::getClosestPointTo(const OdGePoint3d& point, const OdGeVector3d& direction, OdGePoint3d& closest,
                                      bool extend) const
{
    return deliver(OdDbEdges::closestPoint(edges(), point, direction, extend), closest);
}

OdResult OdDbCurve::getArea(double& area) const
{
    const OdDbCurvePath geometry = path();
    OdGePlane plane;
    OdDb::Planarity planarity = OdDb::kNonPlanar;
    // An unbounded or non-planar curve encloses no area, and without a plane there is no normal to
    // measure against.
    if (geometry.empty() || !geometry.params().isBounded() || getPlane(plane, planarity) != eOk ||
        planarity == OdDb::kNonPlanar)
        return eNotApplicable;

    const OdGePoint3d start = geometry[0].curve->startPoint();
    double sum = 0;
    for (int index = 0; index < geometry.size(); ++index) {
        const auto curve = geometry[index].curve;
        // Triangles fanned out from the start point cover the polygon of the chords, and
        // signedArea adds what lies between each curve and its chord. For a square with corners
        // (0,0), (2,0), (2,2), (0,2) the four triangles give 0, 2, 2 and 0, so 4 in all. An open
        // curve needs no closing term, since a triangle back to the start has no area.
        const OdGeVector3d twiceTriangle = (curve->startPoint() - start).crossProduct(curve->endPoint() - start);
        sum += curve->signedArea(plane.normal()) + twiceTriangle.dotProduct(plane.normal()) / 2;
    }
    // The sign only tells which way the curve runs about the normal, so it is dropped after
    // summing. Dropping it per segment would add concave parts instead of subtracting them.
    area = std::abs(sum);
    return eOk;
}

OdResult OdDbCurve::getSpline(OdSmartPtr<OdDbSpline>& spline) const
{
    // The ends of a flat arc are computed from a far centre, and so miss the vertices by more than the usual tolerance.
    constexpr double kJointTolerance = 1e-6;
    if (!path().params().isBounded())
        return eNotApplicable;

    std::optional<OdGeNurbCurve3d> joined;
    for (const Edge& edge : edges()) {
        // Segments shrunk to a point add no shape and are left out of the join. If nothing else
        // remains, there is no spline to make.
        if (isPoint(*edge.curve))
            continue;
        if (joined)
            joined->joinWith(edge.curve->toNurbs(), kJointTolerance);
        else
            joined = edge.curve->toNurbs();
    }
    if (!joined)
        return eDegenerateGeometry;
    spline = createAlike<OdDbSpline>();
    return spline->setFrom(*joined);
}

OdResult OdDbCurve::getSplitCurves(const OdGeDoubleArray& params, OdDbEntityPtrArray& pieces) const
{
    constexpr double kSameParam = 1e-10;
    const OdDbCurvePath geometry = path();
    const OdGeInterval range = geometry.params();
    // A whole circle or ellipse has no natural place to start, so its pieces run from cut to cut.
    // A closed polyline still begins at its first vertex: four segments cut at 1.5 give 0 to 1.5
    // and 1.5 to 4.
    const bool seamless = isClosed() && isConic(geometry);

    std::vector<double> cuts;
    for (const double param : params) {
        const auto accepted = geometry.accept(param, seamless);
        if (!accepted)
            return eInvalidInput;
        cuts.push_back(*accepted);
    }
    if (cuts.empty())
        return eInvalidInput;
    std::ranges::sort(cuts);
    if (seamless) {
        // The first cut returns one period later to close the round. Cuts at 1 and 4 on a circle
        // become 1, 4 and 7.28, which makes the pieces 1 to 4 and 4 to 7.28.
        cuts.push_back(cuts.front() + range.length());
    } else {
        cuts.insert(cuts.begin(), range.lowerBound());
        cuts.push_back(range.upperBound());
    }

    OdDbEntityPtrArray found;
    double from = cuts.front();
    for (const double to : cuts) {
        // Coinciding cuts make no piece, and from stays where it was, so the next piece starts
        // there without a gap. The first pass compares the first cut with itself and is skipped in
        // the same way.
        if (to > from + kSameParam)
            found.append(subCurve(std::exchange(from, to), to));
    }
    // A single cut on a seamless curve only gives the whole curve back and counts as a failure.
    // The pieces are gathered separately so that a failure leaves the caller's array alone.
    if (found.size() < (seamless ? 2 : 1))
        return eInvalidInput;
    pieces.append(found);
    return eOk;
}

OdResult OdDbCurve::getSplitCurves(const OdGePoint3dArray& points, OdDbEntityPtrArray& pieces) const
{
    const OdDbCurvePath geometry = path();
    OdGeDoubleArray params;
    for (const OdGePoint3d& point : points) {
        const auto param = geometry.paramOf(point);
        if (!param)
            return eInvalidInput;
        params.append(*param);
    }
    return getSplitCurves(params, pieces);
}

OdResult OdDbCurve::extend(bool, const OdGePoint3d&)
{
    return eNotApplicable;
}

OdResult OdDbCurve::getGeomExtents(OdGeExtents3d& extents) const
{
    const OdDbCurvePath geometry = path();
    OdGeExtents3d box;
    for (int index = 0; index < geometry.size(); ++index)
        box.addExt(geometry[index].curve->getGeomExtents());
    if (!box.isValidExtents())
        return eInvalidExtents;
    // The box is checked before it grows by the extrusion, and the caller's extents are set only
    // after both steps.
    box.expandBy(extrusion());
    extents = box;
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbCurve::edges() const
{
    const OdDbCurvePath geometry = path();
    std::vector<Edge> found;
    found.reserve(geometry.size());
    for (int index = 0; index < geometry.size(); ++index) {
        auto curve = geometry[index].curve;
        // Markers count from 1 by position in the chain, and a lone curve gets 0. Dropped point
        // segments leave a hole in the numbering: if the second of three is a point, the markers
        // are 1 and 3, so they still fit edgesMarked and segmentNamed.
        if (geometry.size() == 1 || !isPoint(*curve))
            found.push_back({std::move(curve), geometry.isChain() ? index + 1 : 0});
    }
    // A chain made up of points alone keeps its first one, so that a curve with a path has at
    // least one edge.
    if (found.empty() && !geometry.empty())
        found.push_back({geometry[0].curve, 1});
    // Only the outer ends of an open curve may be prolonged; with a single edge both flags fall on
    // it.
    if (!found.empty() && !isClosed()) {
        found.front().extendsAtStart = true;
        found.back().extendsAtEnd = true;
    }
    return found;
}

std::vector<OdDbEntity::Edge> OdDbCurve::edgesMarked(OdGsMarker marker) const
{
    const OdDbCurvePath geometry = path();
    // A marker that names no segment selects the whole curve, whereas segmentNamed answers null
    // for it.
    if (!geometry.isChain() || marker < 1 || marker > geometry.size())
        return edges();
    return {{geometry[static_cast<int>(marker - 1)].curve, marker}};
}

std::shared_ptr<const OdGeCurve3d> OdDbCurve::segmentNamed(const OdDbFullSubentPath& subent) const
{
    const OdDbCurvePath geometry = path();
    const OdGsMarker marker = subent.subentId().index();
    if (subent.subentId().type() != OdDb::kEdgeSubentType || marker < 1 || marker > geometry.size())
        return nullptr;
    return geometry[static_cast<int>(marker - 1)].curve;
}
