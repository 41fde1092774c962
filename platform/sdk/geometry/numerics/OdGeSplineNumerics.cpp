/*
 * Does spline work through Open CASCADE, converting to its types and back. clampedPart and
 * solveControlPoints are single library operations. The rough searches lay the control points into
 * one view of size one, cut each spline into Bézier spans there and hand the spans in pairs to
 * appendMeetings, which combines a polyline search with the library's intersector. The pairs they
 * return are in the parameters of the given splines and may repeat.
 */
#include "sdk/geometry/numerics/OdGeSplineNumerics.h"

#include "sdk/geometry/OdGeExtents2d.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <array>

#include <BSplCLib.hxx>
#include <Geom2dAdaptor_Curve.hxx>
#include <Geom2dInt_GInter.hxx>
#include <Geom2d_BezierCurve.hxx>
#include <GeomConvert_BSplineCurveToBezierCurve.hxx>
#include <Geom_BSplineCurve.hxx>
#include <Geom_BezierCurve.hxx>
#include <IntRes2d_IntersectionPoint.hxx>
#include <IntRes2d_IntersectionSegment.hxx>
#include <Standard_Failure.hxx>
#include <gp_Vec2d.hxx>

namespace OdGe {
namespace {

/// Curves that come this near, in a figure of size one, may meet.
constexpr double kNear = 1e-7;
constexpr int kMaxHalvings = 10;

auto convertingFailures(const auto& work)
{
    try {
        return work();
    } catch (const Standard_Failure&) {
        throw OdError(eDegenerateGeometry);
    }
}

/// Open CASCADE counts from one.
template <class T>
NCollection_Array1<T> toOcc(const std::vector<T>& items)
{
    NCollection_Array1<T> array(1, int(items.size()));
    std::ranges::copy(items, array.begin());
    return array;
}

Handle(Geom_BSplineCurve) toOcc(const OdGeNurbCurve3d& curve)
{
    // Control points before the first span and after the last have no bearing on the curve.
    const OdGeKnotVector& given = curve.knots();
    // For degree 3 and knots 0 0 0 0 0 1 1 1 1, the first knot above 0 has index 5, so 5 - 3 - 1 =
    // 1 control point is skipped. Then 5 - 1 = 4 remain, with 4 + 3 + 1 = 8 knots.
    const int skipped =
        int(std::ranges::upper_bound(given, curve.interval().lowerBound()) - given.begin()) - curve.degree() - 1;
    const int poleCount = int(std::ranges::lower_bound(given, curve.interval().upperBound()) - given.begin()) - skipped;
    const OdGeDoubleArray all(given.begin() + skipped, given.begin() + skipped + poleCount + curve.degree() + 1);

    std::vector<gp_Pnt> poles;
    std::vector<double> weights, knots;
    std::vector<int> multiplicities;
    for (int i = 0; i < all.size(); ++i) {
        // Files repeat some knots more often than it allows; each surplus one goes with its control point.
        const int allowed = curve.degree() + (all[i] == all.first() || all[i] == all.last() ? 1 : 0);
        // Looking ahead by the allowed count drops the earlier repeats and keeps the last ones: at
        // degree 3, an inner knot that occurs four times loses its first, together with control
        // point i.
        if (i + allowed < all.size() && all[i + allowed] == all[i])
            continue;
        if (knots.empty() || knots.back() != all[i]) {
            knots.push_back(all[i]);
            multiplicities.push_back(0);
        }
        ++multiplicities.back();
        // There are degree + 1 more knots than control points, so the last knots bring no pole.
        if (i < poleCount) {
            const OdGePoint3d point = curve.controlPointAt(skipped + i);
            poles.emplace_back(point.x, point.y, point.z);
            weights.push_back(curve.isRational() ? curve.weights()[skipped + i] : 1);
        }
    }
    if (int(poles.size()) <= curve.degree())
        throw OdError(eDegenerateGeometry);
    return new Geom_BSplineCurve(toOcc(poles), toOcc(weights), toOcc(knots), toOcc(multiplicities), curve.degree());
}

OdGeNurbCurve3d fromOcc(const Geom_BSplineCurve& spline, double knotTolerance)
{
    OdGePoint3dArray points;
    for (const gp_Pnt& pole : spline.Poles())
        points.append({pole.X(), pole.Y(), pole.Z()});
    const auto copyOf = [](const TColStd_Array1OfReal& numbers) {
        return OdGeDoubleArray(&numbers.First(), &numbers.Last() + 1);
    };
    // KnotSequence writes out each knot as often as it repeats. A spline that is not rational has
    // no weights to dereference, so the test must come first.
    return {spline.Degree(),
            {copyOf(spline.KnotSequence()), knotTolerance},
            points,
            spline.IsRational() ? copyOf(*spline.Weights()) : OdGeDoubleArray()};
}

Handle(Geom_BSplineCurve) segmentOf(const OdGeNurbCurve3d& curve, const OdGeInterval& part)
{
    Handle(Geom_BSplineCurve) spline = toOcc(curve);
    // Segment works in place, on the new spline from toOcc. It also clamps the ends, so spansOf
    // gets clamped ends even though it asks for the whole interval. The tolerance grows with the
    // parameter range.
    spline->Segment(part.lowerBound(), part.upperBound(), 1e-13 * curve.interval().length());
    return spline;
}

/// Takes the points into a figure of size one, seen face on if they lie in a plane and otherwise from a direction
/// that no drawing favours.
OdGeMatrix3d viewOf(const OdGePoint3dArray& points)
{
    constexpr OdGeVector3d kAskew(0.3713, 0.5281, 0.7637);
    OdGeExtents3d extents;
    for (const OdGePoint3d& point : points)
        extents.addPoint(point);
    // Points that all coincide have a diagonal of zero, and the floor keeps the scale below
    // finite.
    const double size = std::max(extents.diagonal().length(), OdGeContext::gZeroTol.equalPoint());
    const OdGePlane plane = OdGePlane::through(points, kNear * size).value_or(OdGePlane(points.first(), kAskew));
    // The rightmost matrix acts first: the points go into the plane's coordinates and then shrink.
    // After that kNear means the same for a drawing of any size, and spansOf can project by
    // dropping z.
    return OdGeMatrix3d::scaling(1 / size) * OdGeMatrix3d::worldToPlane(plane);
}

/// One span of a spline, in the view.
struct Span {
    // Runs from 0 to 1, which range maps back to the parameters of the whole spline.
    Handle(Geom2d_BezierCurve) curve;
    OdGeInterval range;
    OdGeExtents2d hull;
};

/// Halves a span for as long as it doubles back, because the two crossings of a hairpin would pass for one.
void appendWithoutHairpins(const Handle(Geom2d_BezierCurve) & curve, const OdGeInterval& range, int halvingsLeft,
                           std::vector<Span>& spans)
{
    OdGeExtents2d hull;
    const gp_Vec2d chord(curve->StartPoint(), curve->EndPoint());
    bool doublesBack = false;
    for (int i = 1; i <= curve->NbPoles(); ++i) {
        hull.addPoint({curve->Pole(i).X(), curve->Pole(i).Y()});
        // With positive weights, a curve can only turn back along its chord if some leg of its
        // control polygon does.
        doublesBack |= i > 1 && gp_Vec2d(curve->Pole(i - 1), curve->Pole(i)).Dot(chord) < 0;
    }
    // Near a cusp some piece would go on doubling back, so depth and size also end the recursion.
    // Ten halvings give at most 1024 pieces.
    if (!doublesBack || halvingsLeft == 0 || hull.diagonal().length() <= 10 * kNear) {
        spans.push_back({curve, range, hull});
        return;
    }
    for (double from : {0.0, 0.5}) {
        // Segment changes the curve it is called on, hence the copy, and each half runs from 0 to
        // 1 again. A range of 2 to 4 becomes 2 to 3 and 3 to 4.
        const auto half = Handle(Geom2d_BezierCurve)::DownCast(curve->Copy());
        half->Segment(from, from + 0.5);
        appendWithoutHairpins(half, {range.eval(from), range.eval(from + 0.5)}, halvingsLeft - 1, spans);
    }
}

std::vector<Span> spansOf(OdGeNurbCurve3d curve, const OdGeMatrix3d& view)
{
    const Handle(Geom_BSplineCurve) spline = segmentOf(curve.transformBy(view), curve.interval());
    GeomConvert_BSplineCurveToBezierCurve arcs(spline);
    std::vector<Span> spans;
    for (int i = 1; i <= arcs.NbArcs(); ++i) {
        const Handle(Geom_BezierCurve) arc = arcs.Arc(i);
        std::vector<gp_Pnt2d> poles;
        std::vector<double> weights;
        for (int k = 1; k <= arc->NbPoles(); ++k) {
            poles.emplace_back(arc->Pole(k).X(), arc->Pole(k).Y());
            weights.push_back(arc->Weight(k));
        }
        appendWithoutHairpins(new Geom2d_BezierCurve(toOcc(poles), toOcc(weights)),
                              {spline->Knot(i), spline->Knot(i + 1)}, kMaxHalvings, spans);
    }
    return spans;
}

/// Where one span comes close to another. Open CASCADE overlooks some tangencies, which this brings to light.
std::vector<ParamPair> closeApproaches(const Span& small, const Span& large)
{
    constexpr int kSteps = 24;
    const auto polylineOf = [](const Span& span) {
        std::array<OdGePoint2d, kSteps + 1> points;
        for (int i = 0; i <= kSteps; ++i) {
            const gp_Pnt2d point = span.curve->Value(double(i) / kSteps);
            points[i] = {point.X(), point.Y()};
        }
        return points;
    };
    const auto probes = polylineOf(small), path = polylineOf(large);

    std::array<double, kSteps + 1> distances, feet{};
    distances.fill(OdGeInterval::kUnbounded);
    for (int k = 0; k < kSteps; ++k) {
        const OdGeVector2d chord = path[k + 1] - path[k];
        for (int i = 0; i <= kSteps && chord.lengthSqrd() > 0; ++i) {
            // The foot of the probe on this chord, held between its ends. Halfway along chord 6 it
            // is at 6.5 / 24, about 0.27 of the large span. The loop condition passes over chords
            // of no length, which would divide by zero.
            const double along = std::clamp((probes[i] - path[k]).dotProduct(chord) / chord.lengthSqrd(), 0.0, 1.0);
            const double distance = probes[i].distanceTo(path[k] + chord * along);
            if (distance < distances[i]) {
                distances[i] = distance;
                feet[i] = (k + along) / kSteps;
            }
        }
    }

    std::vector<ParamPair> approaches;
    const double close = large.hull.diagonal().length() / kSteps;
    for (int i = 0; i <= kSteps; ++i) {
        const int before = std::max(i - 1, 0), after = std::min(i + 1, kSteps);
        // Keeps a probe that is no farther off than its neighbours, so equal ones all pass. As
        // polylines stray from their curves, the limit is a fraction of the large span's size and
        // not kNear.
        if (distances[i] > std::min({close, distances[before], distances[after]}))
            continue;
        // Where the spans run side by side there may be a second meeting next to the first.
        const double alongside = probes[before].distanceTo(probes[after]) / 8;
        for (int k = before; k <= after; ++k) {
            if (k == i || distances[k] <= alongside)
                approaches.push_back({double(k) / kSteps, feet[k]});
        }
    }
    return approaches;
}

void appendMeetings(const Span& first, const Span& second, std::vector<ParamPair>& meetings)
{
    if (first.hull.isDisjoint(second.hull, kNear))
        return;
    const auto add = [&](double a, double b) { meetings.push_back({first.range.eval(a), second.range.eval(b)}); };
    // A span this small is as good as a point, so the middles of both spans serve as the pair and
    // neither search runs.
    if (std::min(first.hull.diagonal().length(), second.hull.diagonal().length()) <= kNear)
        return add(0.5, 0.5);

    // The smaller span supplies the probes, which then lie closer together, and the results are
    // swapped back so that first stays first. A span is not probed against itself, because each
    // probe would find its own place at distance zero.
    if (first.hull.diagonal().length() > second.hull.diagonal().length()) {
        for (const ParamPair& approach : closeApproaches(second, first))
            add(approach.second, approach.first);
    } else if (&first != &second) {
        for (const ParamPair& approach : closeApproaches(first, second))
            add(approach.first, approach.second);
    }

    const Geom2dAdaptor_Curve a(first.curve), b(second.curve);
    const Geom2dInt_GInter found =
        &first == &second ? Geom2dInt_GInter(a, kNear, kNear) : Geom2dInt_GInter(a, b, kNear, kNear);
    // The pairs from closeApproaches are already in the list and stay there when the intersector
    // gives up.
    if (!found.IsDone())
        return;
    const auto addPoint = [&](const IntRes2d_IntersectionPoint& point) {
        add(point.ParamOnFirst(), point.ParamOnSecond());
    };
    for (int i = 1; i <= found.NbPoints(); ++i)
        addPoint(found.Point(i));
    // A segment is a stretch where the spans coincide. Only its ends are passed on, and either may
    // be absent.
    for (int i = 1; i <= found.NbSegments(); ++i) {
        if (found.Segment(i).HasFirstPoint())
            addPoint(found.Segment(i).FirstPoint());
        if (found.Segment(i).HasLastPoint())
            addPoint(found.Segment(i).LastPoint());
    }
}

} // namespace

OdGeNurbCurve3d clampedPart(const OdGeNurbCurve3d& curve, const OdGeInterval& part, int degree)
{
    return convertingFailures([&] {
        const Handle(Geom_BSplineCurve) spline = segmentOf(curve, part);
        // Raising the degree adds control points but leaves the shape and the parameters as they
        // were.
        spline->IncreaseDegree(degree);
        return fromOcc(*spline, curve.knots().tolerance());
    });
}

OdGeVector3dArray solveControlPoints(int degree, const OdGeDoubleArray& knots,
                                     const std::vector<SplineCondition>& conditions)
{
    std::vector<double> params, values;
    std::vector<int> orders;
    for (const SplineCondition& condition : conditions) {
        params.push_back(condition.param);
        orders.push_back(condition.order);
        values.insert(values.end(), {condition.value.x, condition.value.y, condition.value.z});
    }
    int singular = 0;
    convertingFailures([&] {
        // Interpolate overwrites values with the control points, three numbers each, so four
        // conditions give back twelve numbers. It needs degree + 1 more knots than conditions, and
        // there must be at least one condition for values.front() to exist.
        BSplCLib::Interpolate(degree, TColStd_Array1OfReal(knots.first(), 1, knots.size()), toOcc(params),
                              toOcc(orders), 3, values.front(), singular);
    });
    if (singular)
        throw OdError(eDegenerateGeometry);

    OdGeVector3dArray points;
    for (size_t i = 0; i < values.size(); i += 3)
        points.append({values[i], values[i + 1], values[i + 2]});
    return points;
}

std::vector<ParamPair> roughMeetings(const OdGeNurbCurve3d& first, const OdGeNurbCurve3d& second)
{
    OdGePoint3dArray points = first.controlPoints();
    points.append(second.controlPoints());
    // One view serves both curves, because their spans can only be compared in the same figure.
    const OdGeMatrix3d view = viewOf(points);
    return convertingFailures([&] {
        std::vector<ParamPair> meetings;
        const std::vector<Span> others = spansOf(second, view);
        for (const Span& span : spansOf(first, view)) {
            for (const Span& other : others)
                appendMeetings(span, other, meetings);
        }
        return meetings;
    });
}

std::vector<ParamPair> roughSelfMeetings(const OdGeNurbCurve3d& curve)
{
    return convertingFailures([&] {
        std::vector<ParamPair> meetings;
        const std::vector<Span> spans = spansOf(curve, viewOf(curve.controlPoints()));
        for (size_t i = 0; i < spans.size(); ++i) {
            // Starting at i takes each pair once and also pairs a span with itself, which finds a
            // loop inside one span: 3 spans give 6 pairs.
            for (size_t k = i; k < spans.size(); ++k)
                appendMeetings(spans[i], spans[k], meetings);
        }
        return meetings;
    });
}

} // namespace OdGe
