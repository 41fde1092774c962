/*
 * Fillets pairs in which an ellipse or a spline takes part, reports failures to the user and trims
 * the picked curves. Each entry point wraps its entities and picks in `Source` objects and selects
 * the rule by which `between` chooses among the possible corners. Most pairs go straight to
 * `filletPair`; those of an ellipse or a spline with a spline first pass the checks of
 * `filletAtCrossing`. A line with a spline of degree one goes through `withChain` instead. On each
 * path the fillet is computed before an entity is changed, so a pair without a solution stays as
 * it was.
 */
#include "fillet/LuFilletChamferHelper.h"

#include "fillet/splines/LuChainFillet.h"
#include "fillet/splines/LuCurveTrimming.h"
#include "fillet/splines/LuFilletSplines.h"
#include "fillet/splines/LuOffsetFillet.h"
#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbCurvePath.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

using namespace LuOffsetFillet;

namespace {

using Helper = CLuFilletChamferHelper;

/// Of the knots of a chain that is built anew.
constexpr double kChainEndParam = 2;

void reportImpossible(const Helper& helper)
{
    helper.write_message(Helper::tr("Cannot fillet between these two entities."));
}

void reportNonCoplanar(const Helper& helper)
{
    helper.write_message(Helper::tr("Two entities are non coplanar."));
}

/// A picked entity. Its geometry is null unless it is one single curve.
struct Source {
    Source(OdDbCurvePtr curve, const OdGePoint3d& point) : entity(std::move(curve)), pick(point)
    {
        // A null entity gives an empty path. That and a chain leave `geometry` null, which
        // `planeOf` must rule out before `picked` dereferences it.
        const OdDbCurvePath path = entity ? entity->path() : OdDbCurvePath();
        if (!path.empty() && !path.isChain())
            geometry = path[0].curve;
    }

    PickedCurve picked() const { return {*geometry, pick}; }
    bool isLinear() const { return dynamic_cast<const OdGeLinearEnt3d*>(geometry.get()); }

    OdDbCurvePtr entity;
    OdGePoint3d pick;
    std::shared_ptr<const OdGeCurve3d> geometry;
};

/// Says why when there is none. The second curve is of class `Second`, and so never endless.
template <class Second>
std::optional<OdGePlane> planeOf(const Helper& helper, const Source& first, const Source& second)
{
    // `commonPlane` needs both geometries, so it is asked only when they exist. A pair in
    // different planes is reported as such even if the second entity is also of the wrong class.
    const bool usable = first.geometry && second.geometry;
    const std::optional<OdGePlane> plane = usable ? commonPlane(*first.geometry, *second.geometry) : std::nullopt;
    if (usable && !plane)
        reportNonCoplanar(helper);
    else if (!usable || !Second::cast(second.entity))
        reportImpossible(helper);
    else
        return plane;
    return std::nullopt;
}

/// A circle and a whole ellipse stay whole.
void trim(const Helper& helper, const OdDbCurvePtr& curve, const Contact& contact)
{
    if (const OdDbArcPtr arc = OdDbArc::cast(curve))
        trimTo(*arc, contact);
    else if (OdDbCircle::cast(curve))
        return;
    else if (const OdDbEllipsePtr ellipse = OdDbEllipse::cast(curve))
        trimTo(*ellipse, contact);
    else if (const OdDbSplinePtr spline = OdDbSpline::cast(curve))
        trimTo(*spline, contact);
    else
        helper.TrimLinear(curve, contact.point, contact.keepsStart);
}

template <class Second>
void filletPair(const Helper& helper, const Source& first, const Source& second, Choice choice, bool trims)
{
    const std::optional<OdGePlane> plane = planeOf<Second>(helper, first, second);
    if (!plane)
        return;
    const Outcome outcome = between(first.picked(), second.picked(), *plane, helper.m_dRadius, choice);
    const Fillet* fillet = std::get_if<Fillet>(&outcome);
    // A radius that does not fit gets its own message below; every other failure means that this
    // pair has no fillet.
    if (!fillet && std::get<Failure>(outcome) != Failure::kRadiusDoesNotFit)
        return reportImpossible(helper);
    // Matters only when trimming: an untrimmed line stays whole, wherever the contact falls. The
    // contacts are in the order of the arguments, so index 0 belongs to `first`.
    if (!fillet || (trims && first.isLinear() && !reaches(*first.geometry, fillet->contacts[0])))
        return helper.ReportNoValidFillet();
    // The arc is made before the trimming, so that a failure here leaves both curves untouched. A
    // fillet without an arc goes on and only trims.
    if (fillet->arc && !helper.CreateDbArc(*fillet->arc, first.entity, second.entity))
        return helper.ReportNoValidFillet();

    if (trims) {
        trim(helper, first.entity, fillet->contacts[0]);
        trim(helper, second.entity, fillet->contacts[1]);
    }
}

/// An ellipse or a spline with a spline that it must cross. The latter has to define a plane.
void filletAtCrossing(const Helper& helper, const Source& first, const Source& spline, Choice choice)
{
    // A straight spline passes this test for either role, but as the second curve it is turned
    // down below, since it defines no plane.
    if (!CLuFilletSplines::isCurvePlaner(first.entity) || !CLuFilletSplines::isCurvePlaner(spline.entity))
        return reportNonCoplanar(helper);
    // Two single curves without a common plane that do not meet either, even with the first one
    // extended. If they do meet, `filletPair` goes on to report them as non coplanar.
    const auto passEachOther = [&] {
        return first.geometry && spline.geometry && !commonPlane(*first.geometry, *spline.geometry) &&
               first.geometry->intersectWith(*spline.geometry, OdGe::kExtendThis).empty();
    };
    // Both are there only to receive results; what counts is whether the call succeeds, which
    // needs a plane from the second curve.
    OdGeMatrix3d frame;
    double scale = 1;
    if (!CLuFilletSplines::getEntityMatrixAndScale(first.entity, spline.entity, frame, scale) || passEachOther())
        return reportImpossible(helper);
    filletPair<OdDbSpline>(helper, first, spline, choice, helper.m_nTrimMode != 0);
}

OdGeNurbCurve3d chainThrough(const OdGePoint3dArray& vertices)
{
    // The first and last knots are doubled, as degree one requires for a curve that reaches its
    // end points. Three vertices give 0, 0, 1, 2, 2. There must be at least two vertices, or the
    // division below is by zero; `withChain` delivers at least one old vertex and the contact.
    OdGeDoubleArray knots{0};
    for (int i = 0; i < vertices.size(); ++i)
        knots.append(kChainEndParam * i / (vertices.size() - 1));
    knots.append(kChainEndParam);
    return {1, knots, vertices};
}

/// Runs from the first contact to the second.
OdDbPolylinePtr arcPolyline(const Fillet& fillet, const OdGeVector3d& normal)
{
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(normal);
    const OdGePoint3d from = fillet.contacts[0].point, to = fillet.contacts[1].point;
    // The arc may run from the second contact to the first. Its bulge is then taken about the
    // opposite normal, which turns the sign to suit a polyline that starts at the first contact.
    const bool reversed = fillet.arc->startPoint().distanceTo(to) < fillet.arc->startPoint().distanceTo(from);

    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal);
    // The vertices are 2D, so the height of the contacts above the origin, measured along the
    // normal, has to be kept as the elevation.
    polyline->setElevation((toPlane * from).z);
    polyline->addVertexAt(0, (toPlane * from).convert2d(), fillet.arc->bulge(reversed ? -normal : normal));
    polyline->addVertexAt(1, (toPlane * to).convert2d());
    return polyline;
}

/// A spline of degree one is treated like a polyline.
void filletLineWithChain(const Helper& helper, const Source& line, const Source& chain)
{
    const std::optional<OdGePlane> plane = planeOf<OdDbSpline>(helper, line, chain);
    if (!plane)
        return;
    // `planeOf` has already made sure that this entity is a spline. At degree one its control
    // points are the corners of the chain itself, so they can serve as vertices.
    const OdDbSplinePtr spline = chain.entity;
    const auto outcome =
        withChain(line.picked(), spline->geometry()->controlPoints(), chain.pick, *plane, helper.m_dRadius);
    const ChainFillet* result = std::get_if<ChainFillet>(&outcome);
    if (!result && std::get<Failure>(outcome) == Failure::kRadiusDoesNotFit)
        return helper.ReportNoValidFillet();
    if (!result)
        return helper.write_message(
            Helper::tr("No intersection can be found between line and polyline line segments."));

    const Fillet& fillet = result->fillet;
    // Without trimming both entities stay as they are and only an arc is added. With trimming the
    // arc is added as a polyline of two vertices.
    if (helper.m_nTrimMode == 0) {
        if (fillet.arc)
            helper.CreateDbArc(*fillet.arc, spline, line.entity);
        return;
    }
    // The kept vertices already end at the contact, so the spline is rewritten from them and only
    // the line still needs `trim`.
    LuCurvesHelper::ConvertToDbObject(chainThrough(result->vertices), spline);
    trim(helper, line.entity, fillet.contacts[0]);
    if (fillet.arc) {
        // Turning the normal does not change the shape, because `arcPolyline` derives the plane
        // coordinates and the bulge from the same normal.
        const OdGeVector3d normal = helper.FacesAway(plane->normal()) ? -plane->normal() : plane->normal();
        helper.m_pBlockRecord->appendOdDbEntity(arcPolyline(fillet, normal));
    }
}

} // namespace

void CLuFilletChamferHelper::FilletLinearElliptical(OdDbCurvePtr linear, OdDbCurvePtr elliptical,
                                                    const OdGePoint3d& pickLinear, const OdGePoint3d& pickElliptical)
{
    filletPair<OdDbEllipse>(*this, {linear, pickLinear}, {elliptical, pickElliptical}, Choice::kCentreNearestBothPicks,
                            m_nTrimMode != 0);
}

void CLuFilletChamferHelper::FilletLinearSpline(OdDbCurvePtr line, OdDbCurvePtr spline, const OdGePoint3d& pickOnLine,
                                                const OdGePoint3d& pickOnSpline)
{
    const Source first(line, pickOnLine), second(spline, pickOnSpline);
    const OdDbSplinePtr chain = OdDbSpline::cast(spline);
    // Only a spline that is defined by its control points counts as a chain; one of another type
    // goes the general way even at degree one.
    if (chain && chain->type() == OdDbSpline::kControlPoints && chain->degree() == 1)
        filletLineWithChain(*this, first, second);
    else
        filletPair<OdDbSpline>(*this, first, second, Choice::kCornerNearestPickSegment, m_nTrimMode != 0);
}

void CLuFilletChamferHelper::FilletCircularEllipse(OdDbCurvePtr circular, OdDbCurvePtr ellipse,
                                                   const OdGePoint3d& pickOnCircular, const OdGePoint3d& pickOnEllipse)
{
    filletPair<OdDbEllipse>(*this, {circular, pickOnCircular}, {ellipse, pickOnEllipse},
                            Choice::kCentreNearestPickSegment, m_nTrimMode != 0);
}

void CLuFilletChamferHelper::FilletCircularSpline(OdDbCurvePtr circular, OdDbCurvePtr spline,
                                                  const OdGePoint3d& pickOnCircular, const OdGePoint3d& pickOnSpline)
{
    // This pair is trimmed whatever `m_nTrimMode` says, unlike the other pairs here.
    constexpr bool kAlwaysTrims = true;
    filletPair<OdDbSpline>(*this, {circular, pickOnCircular}, {spline, pickOnSpline}, Choice::kCornerNearestPickSegment,
                           kAlwaysTrims);
}

void CLuFilletChamferHelper::FilletEllipses(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1,
                                            const OdGePoint3d& pick2, bool firstPickChoosesCorner)
{
    // The flag names the curve along which the pick decides between several corners; both picks
    // are passed on in either case.
    filletPair<OdDbEllipse>(*this, {OdDbEllipsePtr(first), pick1}, {OdDbEllipsePtr(second), pick2},
                            firstPickChoosesCorner ? Choice::kCornerAlongFirst : Choice::kCornerAlongSecond,
                            m_nTrimMode != 0);
}

void CLuFilletChamferHelper::FilletEllipseSpline(OdDbCurvePtr ellipse, OdDbCurvePtr spline,
                                                 const OdGePoint3d& pickOnEllipse, const OdGePoint3d& pickOnSpline,
                                                 bool splinePickChoosesCorner)
{
    // The spline is the second source, so a true flag selects the second curve here, whereas in
    // `FilletEllipses` it selects the first.
    filletAtCrossing(*this, {OdDbEllipsePtr(ellipse), pickOnEllipse}, {spline, pickOnSpline},
                     splinePickChoosesCorner ? Choice::kCornerAlongSecond : Choice::kCornerAlongFirst);
}

void CLuFilletChamferHelper::FilletSplines(OdDbCurvePtr first, OdDbCurvePtr second, const OdGePoint3d& pick1,
                                           const OdGePoint3d& pick2)
{
    // The order matters: the second spline has to define the plane, and its pick chooses the
    // corner.
    filletAtCrossing(*this, {first, pick1}, {second, pick2}, Choice::kCornerAlongSecond);
}
