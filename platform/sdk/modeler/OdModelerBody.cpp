/*
 * Builds solids with the Open CASCADE modeller, rounds their edges, integrates their mass and
 * works out which lines a camera sees. Each solid sits in a shared Shape, which turns its edges
 * into the SDK's own curves once, at construction. Filleting goes back from a curve's position to
 * the modeller's edge, so both sides depend on the order that edgesOf gives. Work in the modeller
 * runs inside modelled, which turns the modeller's exceptions into OdError.
 */
#include "sdk/modeler/OdModelerBody.h"

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/geometry/OdGePlane.h"

#include <BRepAdaptor_Curve.hxx>
#include <BRepBuilderAPI_Copy.hxx>
#include <BRepBuilderAPI_Transform.hxx>
#include <BRepCheck_Analyzer.hxx>
#include <BRepFilletAPI_MakeFillet.hxx>
#include <BRepGProp.hxx>
#include <BRepLib.hxx>
#include <BRepPrimAPI_MakeBox.hxx>
#include <BRepPrimAPI_MakeCylinder.hxx>
#include <BRep_Tool.hxx>
#include <GProp_GProps.hxx>
#include <GeomConvert.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_TrimmedCurve.hxx>
#include <HLRAlgo_Projector.hxx>
#include <HLRBRep_Algo.hxx>
#include <HLRBRep_HLRToShape.hxx>
#include <TopExp.hxx>
#include <TopTools_IndexedMapOfShape.hxx>
#include <TopoDS.hxx>
#include <gp_Circ.hxx>

namespace {

/// The modeller works to a fixed tolerance, which leaves it this range of lengths.
constexpr double kSmallestLength = 1e-5;
constexpr double kLargestLength = 1e9;

void checkLength(double length)
{
    // Negated so that NaN, which fails both comparisons, is refused along with lengths out of
    // range.
    if (!(length >= kSmallestLength && length <= kLargestLength))
        throw OdError(eInvalidInput);
}

/// Calls the modeller, which has exceptions of its own.
template <class Work>
auto modelled(Work work)
{
    try {
        return work();
    } catch (const Standard_Failure&) {
        // Only the modeller's exceptions are translated: the eInvalidInput that filleted throws
        // from inside its work keeps its code.
        throw OdError(eDegenerateGeometry);
    }
}

OdGePoint3d pointOf(const gp_Pnt& point)
{
    return {point.X(), point.Y(), point.Z()};
}

OdGeVector3d vectorOf(const gp_Dir& direction)
{
    return {direction.X(), direction.Y(), direction.Z()};
}

OdGeCurve3dPtr splineOf(const TopoDS_Edge& edge)
{
    double first = 0;
    double last = 0;
    const Handle(Geom_Curve) curve = BRep_Tool::Curve(edge, first, last);
    // The underlying curve may run on beyond the edge, so it is cut to the edge's own range before
    // it is converted.
    const Handle(Geom_BSplineCurve) spline =
        GeomConvert::CurveToBSplineCurve(new Geom_TrimmedCurve(curve, first, last));
    // The knots and poles are handed on as those of an open spline, with poles + degree + 1 knots:
    // 8 for a cubic with 4 poles. A periodic spline does not fit that count.
    spline->SetNotPeriodic();

    OdGeKnotVector knots;
    for (const double knot : spline->KnotSequence())
        knots.append(knot);
    OdGePoint3dArray points;
    OdGeDoubleArray weights;
    // Poles count from 1. The weights stay empty for a spline that is not rational; otherwise
    // there is one for each pole.
    for (int index = 1; index <= spline->NbPoles(); ++index) {
        points.append(pointOf(spline->Pole(index)));
        if (spline->IsRational())
            weights.append(spline->Weight(index));
    }
    return std::make_unique<OdGeNurbCurve3d>(spline->Degree(), knots, points, weights);
}

OdGeCurve3dPtr curveOf(const TopoDS_Edge& edge)
{
    const BRepAdaptor_Curve curve(edge);
    const double first = curve.FirstParameter();
    const double last = curve.LastParameter();
    if (curve.GetType() == GeomAbs_Line)
        return std::make_unique<OdGeLineSeg3d>(pointOf(curve.Value(first)), pointOf(curve.Value(last)));
    if (curve.GetType() != GeomAbs_Circle)
        return splineOf(edge);
    const gp_Circ circle = curve.Circle();
    // The modeller's parameter on a circle is the angle in radians from its x axis, so the edge's
    // range serves directly as start and end angle.
    return std::make_unique<OdGeCircArc3d>(pointOf(circle.Location()), vectorOf(circle.Axis().Direction()),
                                           vectorOf(circle.XAxis().Direction()), circle.Radius(), first, last);
}

gp_Trsf transformOf(const OdGeMatrix3d& matrix)
{
    const auto& m = matrix.entry;
    gp_Trsf transform;
    // The upper three rows, with the translation in the fourth column. A gp_Trsf holds no uneven
    // scaling or shear, so the matrix must have none.
    transform.SetValues(m[0][0], m[0][1], m[0][2], m[0][3], m[1][0], m[1][1], m[1][2], m[1][3], m[2][0], m[2][1],
                        m[2][2], m[2][3]);
    return transform;
}

/// Without those that have shrunk to a point, as at the pole of a rounded corner.
std::vector<TopoDS_Edge> edgesOf(const TopoDS_Shape& solid)
{
    TopTools_IndexedMapOfShape all;
    // An edge shared by two faces enters the map once, where it is first met, so a box gives 12
    // edges and not 24.
    TopExp::MapShapes(solid, TopAbs_EDGE, all);
    std::vector<TopoDS_Edge> edges;
    for (int index = 1; index <= all.Extent(); ++index) {
        if (const TopoDS_Edge edge = TopoDS::Edge(all(index)); !BRep_Tool::Degenerated(edge))
            edges.push_back(edge);
    }
    return edges;
}

} // namespace

// What copies of a body share. The curve at position i belongs to edge i of edgesOf(solid), and
// filleted relies on that match.
struct OdModelerBody::Shape {
    explicit Shape(const TopoDS_Shape& shape) : solid(shape)
    {
        for (const TopoDS_Edge& edge : edgesOf(solid))
            curves.push_back(curveOf(edge));
    }

    TopoDS_Shape solid;
    std::vector<OdGeCurve3dPtr> curves;
};

OdModelerBody OdModelerBody::box(const OdGeVector3d& size)
{
    for (const double length : {size.x, size.y, size.z})
        checkLength(length);
    return modelled([&] {
        // The maker takes the lowest corner: a size of (4, 2, 6) starts at (-2, -1, -3).
        BRepPrimAPI_MakeBox maker(gp_Pnt(-size.x / 2, -size.y / 2, -size.z / 2), size.x, size.y, size.z);
        return OdModelerBody(std::make_shared<Shape>(maker.Shape()));
    });
}

OdModelerBody OdModelerBody::cylinder(double radius, double height)
{
    checkLength(radius);
    checkLength(height);
    return modelled([&] {
        // The maker builds upwards from the base, so a height of 10 needs its base at z = -5.
        BRepPrimAPI_MakeCylinder maker(gp_Ax2(gp_Pnt(0, 0, -height / 2), gp::DZ()), radius, height);
        return OdModelerBody(std::make_shared<Shape>(maker.Shape()));
    });
}

OdModelerBody OdModelerBody::filleted(const std::vector<EdgeRadius>& fillets) const
{
    return modelled([&] {
        // Filleting touches the tolerances of the shape it is given, and ours is shared.
        const TopoDS_Shape solid = BRepBuilderAPI_Copy(m_shape->solid).Shape();
        // The copy is walked in the same order as the original, so a position in edges() picks the
        // matching edge here.
        const std::vector<TopoDS_Edge> edges = edgesOf(solid);
        BRepFilletAPI_MakeFillet maker(solid);
        for (const auto& [edge, radius] : fillets) {
            checkLength(radius);
            if (edge < 0 || edge >= std::ssize(edges))
                throw OdError(eInvalidInput);
            // Every radius is added before the one Build, so all positions refer to the solid
            // before rounding. The result numbers its edges afresh.
            maker.Add(radius, edges[edge]);
        }
        maker.Build();
        // The maker can report success and still leave a broken solid, so the result is checked as
        // well.
        if (!maker.IsDone() || !BRepCheck_Analyzer(maker.Shape()).IsValid())
            throw OdError(eDegenerateGeometry);
        return OdModelerBody(std::make_shared<Shape>(maker.Shape()));
    });
}

const std::vector<OdGeCurve3dPtr>& OdModelerBody::edges() const
{
    // The reference holds only as long as some body shares this shape.
    return m_shape->curves;
}

OdModelerMass OdModelerBody::mass(const OdGeMatrix3d& placement) const
{
    constexpr double kRelativeError = 1e-10;

    return modelled([&] {
        GProp_GProps properties;
        BRepGProp::VolumeProperties(BRepBuilderAPI_Transform(m_shape->solid, transformOf(placement), true).Shape(),
                                    properties, kRelativeError);

        // The modeller gives the inertia tensor about the centroid.
        const double volume = properties.Mass();
        const OdGePoint3d c = pointOf(properties.CentreOfMass());
        const gp_Mat inertia = properties.MatrixOfInertia();
        // The diagonal holds sums of two squares, such as y² + z² for x, so half the trace is the
        // integral of x² + y² + z², and taking one entry away leaves one square. A 6 by 2 by 1 box
        // has 5, 37 and 40 there; half the trace is 41, which gives 36, 4 and 1.
        const double halfTrace = (inertia(1, 1) + inertia(2, 2) + inertia(3, 3)) / 2;
        const OdGeVector3d squares(halfTrace - inertia(1, 1), halfTrace - inertia(2, 2), halfTrace - inertia(3, 3));
        const OdGeVector3d products(-inertia(1, 2), -inertia(2, 3), -inertia(3, 1));
        // Moves the integrals from the centroid to the world origin by the parallel axis theorem.
        // With a volume of 12, 36 for x² and the centroid at x = 10, the result is 36 + 12 · 100 =
        // 1236.
        return OdModelerMass{volume, c, squares + volume * OdGeVector3d(c.x * c.x, c.y * c.y, c.z * c.z),
                             products + volume * OdGeVector3d(c.x * c.y, c.y * c.z, c.z * c.x)};
    });
}

std::vector<OdGeCurve3dPtr> OdModelerBody::visibleEdges(const std::vector<OdModelerPlacement>& bodies,
                                                        const OdGePoint3d& position, const OdGePoint3d& target,
                                                        bool perspective)
{
    const OdGeVector3d towardsEye = position - target;
    // Without a distance between eye and target there is no view direction to normalise.
    if (towardsEye.isZeroLength())
        throw OdError(eDegenerateGeometry);
    const OdGeVector3d normal = towardsEye.normal();
    OdGePoint3d origin;
    OdGeVector3d xAxis;
    OdGeVector3d yAxis;
    OdGePlane(target, normal).getCoordSystem(origin, xAxis, yAxis);
    // The modeller gives what it sees in the projector's own plane.
    const OdGeMatrix3d toWorld = OdGeMatrix3d().setCoordSystem(origin, xAxis, yAxis, normal);

    return modelled([&] {
        const Handle(HLRBRep_Algo) algorithm = new HLRBRep_Algo();
        for (const OdModelerPlacement& placed : bodies)
            algorithm->Add(
                BRepBuilderAPI_Transform(placed.body.m_shape->solid, transformOf(placed.placement), true).Shape());
        const gp_Ax2 frame(gp_Pnt(origin.x, origin.y, origin.z), gp_Dir(normal.x, normal.y, normal.z),
                           gp_Dir(xAxis.x, xAxis.y, xAxis.z));
        // For perspective the projector needs the eye's distance from the plane through the
        // target, which is the full length of towardsEye.
        algorithm->Projector(perspective ? HLRAlgo_Projector(frame, towardsEye.length()) : HLRAlgo_Projector(frame));
        // Update prepares the projected bodies and Hide then sorts out what is covered, so both
        // must follow the last Add and the projector.
        algorithm->Update();
        algorithm->Hide();

        HLRBRep_HLRToShape seen(algorithm);
        std::vector<OdGeCurve3dPtr> curves;
        // Sharp edges, smooth edges where faces meet tangentially, and outlines of curved faces
        // come separately; a kind that does not occur gives a null shape.
        for (TopoDS_Shape lines : {seen.VCompound(), seen.Rg1LineVCompound(), seen.OutLineVCompound()}) {
            if (lines.IsNull())
                continue;
            // The hidden-line result carries only curves in the projection plane, while curveOf
            // reads curves in space.
            BRepLib::BuildCurves3d(lines);
            for (const TopoDS_Edge& edge : edgesOf(lines)) {
                OdGeCurve3dPtr curve = curveOf(edge);
                curve->transformBy(toWorld);
                curves.push_back(std::move(curve));
            }
        }
        return curves;
    });
}
