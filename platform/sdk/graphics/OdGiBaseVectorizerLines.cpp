/*
 * Takes lines, curves and wide polylines from drawables, brings them into world coordinates and
 * breaks them into dashes, labels, filled loops and thickness edges. The public members check
 * visibility and work out the rise; the draw functions repeat the shape at the top of the rise and
 * join the two with edges; the stroke functions choose between dashes and a continuous line. A Run
 * carries the position in the dash pattern from one polyline segment to the next. Each dash adds
 * to the work count that regenAbort tests, so a drawing that grows too large falls back to
 * continuous lines.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/geometry/OdGeConic3d.h"
#include "sdk/graphics/OdGiBand.h"
#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/text/OdGiTextShape.h"
#include "sdk/text/OdGiTextStyle.h"

#include <QScopeGuard>

namespace {

using Points = OdGiGeometrySimplifier::Points;

/// In deviations. Finer dashes would only look like a faint line.
constexpr double kFinestPeriod = 10;
// Caps the number of dashes one line can ask for: with a period of 0.5, a line longer than 10000
// is drawn continuous.
constexpr double kMostPeriodsInCurve = 20000;
/// The deviation of a spline when none is set, as a fraction of its size.
constexpr double kRelativeDeviation = 1e-5;

std::vector<OdGePoint3d> moved(Points points, const OdGeVector3d& step)
{
    std::vector<OdGePoint3d> result(points.begin(), points.end());
    for (OdGePoint3d& point : result)
        point += step;
    return result;
}

/// A polyline whose points can be found by their distance from its start.
class MeasuredLine {
public:
    // Keeps a view of the points, not a copy, so they must outlive this object. Finding a point or
    // direction needs at least two of them.
    explicit MeasuredLine(Points points) : m_points(points), m_distances(points.size())
    {
        for (std::size_t index = 1; index < points.size(); ++index)
            m_distances[index] = m_distances[index - 1] + points[index].distanceTo(points[index - 1]);
    }

    double length() const { return m_distances.back(); }

    OdGeVector3d directionAt(double distance) const
    {
        const std::size_t segment = segmentAt(distance);
        return (m_points[segment + 1] - m_points[segment]).normal();
    }

    OdGePoint3d pointAt(double distance) const
    {
        const std::size_t segment = segmentAt(distance);
        // The segment found is held to the first and last, so a distance slightly outside the
        // line, as rounding may give, carries on straight along the end segment.
        return m_points[segment] + directionAt(distance) * (distance - m_distances[segment]);
    }

    std::vector<OdGePoint3d> between(double from, double to) const
    {
        std::vector<OdGePoint3d> part{pointAt(from)};
        // Adds the corners passed on the way. With corners at 0, 4 and 10, the part from 3 to 6 is
        // the point at 3, the corner at 4 and the point at 6.
        for (std::size_t index = segmentAt(from) + 1; index <= segmentAt(to); ++index)
            part.push_back(m_points[index]);
        part.push_back(pointAt(to));
        return part;
    }

private:
    std::size_t segmentAt(double distance) const
    {
        // Searching only the inner distances keeps the result between the first and last segment.
        // For distances 0, 4 and 10 only 4 is searched: 3 gives segment 0, while 4 itself and 12
        // give segment 1.
        return std::upper_bound(m_distances.begin() + 1, m_distances.end() - 1, distance) - m_distances.begin() - 1;
    }

    Points m_points;
    std::vector<double> m_distances;
};

/// One segment of a polyline in the world.
struct Segment {
    std::array<OdGePoint3d, 2> ends;
    std::optional<OdGiArc> arc;

    std::vector<OdGePoint3d> flattened(double deviation) const
    {
        return arc ? arc->flattened(deviation) : std::vector(ends.begin(), ends.end());
    }
};

// Walks the vertices just as OdGiBand::bandsOf does, segments without length included, so that one
// index serves both lists.
std::vector<Segment> segmentsOf(const OdGiPolyline& polyline, const OdGeMatrix3d& planeToWorld)
{
    const auto vertices = polyline.vertices;
    std::vector<Segment> segments;
    for (std::size_t index = 0; index + (polyline.closed ? 0 : 1) < vertices.size(); ++index) {
        const OdGePoint2d& start = vertices[index].point;
        const OdGePoint2d& end = vertices[(index + 1) % vertices.size()].point;
        Segment& segment = segments.emplace_back();
        segment.ends = {planeToWorld * OdGePoint3d(start), planeToWorld * OdGePoint3d(end)};
        // The arc is worked out in the plane, where the bulge has its meaning, and only then
        // transformed; under uneven scaling it becomes an ellipse.
        if (const auto arc = arcOfSegment(start, end, vertices[index].bulge))
            segment.arc = arc->transformedBy(planeToWorld);
    }
    return segments;
}

OdGiArc arcOf(const OdGeConic3d& conic)
{
    const OdGeCurvePoint atZero = conic.evaluate(0);
    // The derivatives of `center + u cos t + v sin t` at 0 are v and -u. A circle of radius 5 has
    // (0, 5, 0) and (-5, 0, 0) there, which gives back u = (5, 0, 0) and v = (0, 5, 0).
    return {conic.center(), -atZero.second, atZero.first, conic.startAng(), conic.sweep()};
}

} // namespace

void OdGiBaseVectorizer::polyline(Points points, const OdGeVector3d* normal, OdGsMarker firstMarker)
{
    if (points.empty() || !effectivelyVisible())
        return;
    const OdGeVector3d rise = normal ? extrusion(*normal) : OdGeVector3d();
    // Without a transformation the points are already in the world, which saves copying them.
    if (m_transforms.empty())
        drawSegments(points, rise, firstMarker);
    else
        drawSegments(toWorld(points), rise, firstMarker);
}

void OdGiBaseVectorizer::curve(const OdGeCurve3d& curve)
{
    if (!effectivelyVisible())
        return;
    const OdGeMatrix3d matrix = getModelToWorldTransform();
    switch (curve.type()) {
    case OdGe::kLine3d:
        xlineProc(matrix * curve.evalPoint(0), matrix * curve.evalPoint(1));
        break;
    case OdGe::kRay3d:
        rayProc(matrix * curve.evalPoint(0), matrix * curve.evalPoint(1));
        break;
    case OdGe::kLineSeg3d: {
        const OdGePoint3d ends[] = {matrix * curve.startPoint(), matrix * curve.endPoint()};
        drawSegments(ends, extrusion(OdGeVector3d::kZAxis), 0);
        break;
    }
    case OdGe::kCircArc3d:
    case OdGe::kEllipArc3d: {
        const auto& conic = static_cast<const OdGeConic3d&>(curve);
        const OdGiArc arc = arcOf(conic).transformedBy(matrix);
        // Filled circles and ellipses go out as a flat loop: the thickness is not passed on here.
        if (arc.isClosed() && m_traits.fillType() == kOdGiFillAlways)
            drawLoop(arc.flattened(worldDeviation()), true);
        else
            drawArc(arc, extrusion(conic.normal()), {});
        break;
    }
    default: {
        // The curve is sampled before it is transformed, so this needs the deviation in model
        // units, not worldDeviation. When none is set, a curve with a diagonal of 200 is sampled
        // to within 0.002.
        const double chosen = deviation();
        const OdGePoint3dArray samples =
            curve.samplePoints(chosen > 0 ? chosen : curve.getGeomExtents().diagonal().length() * kRelativeDeviation);
        drawCurve(toWorld(samples), extrusion(OdGeVector3d::kZAxis), {});
    }
    }
}

void OdGiBaseVectorizer::pline(const OdGiPolyline& polyline)
{
    using Vertex = OdGiPolyline::Vertex;
    const auto vertices = polyline.vertices;
    if (vertices.empty() || !effectivelyVisible())
        return;

    // Read from the right: the points are lifted by the elevation along the plane's own axis, then
    // turned into the plane, then placed by the model transformation.
    const OdGeMatrix3d planeToWorld = getModelToWorldTransform() * OdGeMatrix3d::planeToWorld(polyline.normal) *
                                      OdGeMatrix3d::translation({0, 0, polyline.elevation});
    const OdGeVector3d rise = extrusion(polyline.normal);
    const bool runsOn = polyline.continuousLinetype && isDisplay() && effectiveLinetype();
    const bool hasArcs = std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.bulge != 0; });
    // Exploding gives the centre line.
    const bool hasWidth = ownRegenType() != kOdGiForExplode && std::ranges::any_of(vertices, [](const Vertex& vertex) {
                              return vertex.startWidth > 0 || vertex.endWidth > 0;
                          });

    // With nothing to treat segment by segment, the vertices go out as one line. Its markers start
    // at 1, as they do in the loop below.
    if (vertices.size() == 1 || (!runsOn && !hasArcs && !hasWidth)) {
        std::vector<OdGePoint3d> points;
        points.reserve(vertices.size() + 1);
        for (const Vertex& vertex : vertices)
            points.push_back(planeToWorld * OdGePoint3d(vertex.point));
        if (polyline.closed)
            points.push_back(points.front());
        drawSegments(points, rise, 1);
        return;
    }

    const std::vector<Segment> segments = segmentsOf(polyline, planeToWorld);
    // Bands are built in plane coordinates and transformed later, hence deviation() here, while
    // the courses below are in the world and use worldDeviation().
    const std::vector<OdGiBand> bands =
        hasWidth ? OdGiBand::bandsOf(polyline, hasArcs ? deviation() : 0) : std::vector<OdGiBand>();
    const auto courseOf = [&](const Segment& segment) { return segment.flattened(segment.arc ? worldDeviation() : 0); };
    const auto runLength = [&](const Segment& segment) {
        return runsOn ? MeasuredLine(courseOf(segment)).length() : 0;
    };
    Run run;
    // The whole length must be known before the first segment is drawn, because the pattern is
    // laid out over all of it. Segments of 3, 4 and 5 give a total of 12 and offsets 0, 3 and 7.
    // When the linetype does not run on, the total stays 0 and each segment starts its own
    // pattern.
    for (const Segment& segment : segments)
        run.total += runLength(segment);

    // Puts the marker back even when drawing throws.
    const auto restoreMarker = qScopeGuard([&, old = m_traits.selectionMarker()] { m_traits.setSelectionMarker(old); });
    for (std::size_t index = 0; index < segments.size(); ++index) {
        const Segment& segment = segments[index];
        m_traits.setSelectionMarker(static_cast<OdGsMarker>(index) + 1);
        if (hasWidth && !bands[index].empty())
            drawBand(bands[index], planeToWorld, courseOf(segment), rise, run);
        else if (segment.arc)
            drawArc(*segment.arc, rise, run);
        else
            drawCurve(segment.ends, rise, run);
        run.offset += runLength(segment);
    }
}

void OdGiBaseVectorizer::drawSegments(Points points, const OdGeVector3d& rise, OdGsMarker firstMarker)
{
    strokeSegments(points, firstMarker);
    if (rise != OdGeVector3d()) {
        strokeSegments(moved(points, rise), firstMarker);
        raiseEdges(points, rise);
    }
}

void OdGiBaseVectorizer::drawCurve(Points points, const OdGeVector3d& rise, const Run& run)
{
    if (points.size() < 2)
        return;
    strokeCurve(points, run);
    if (rise != OdGeVector3d()) {
        strokeCurve(moved(points, rise), run);
        // Only the two ends get an edge, since the points between may be mere samples of a smooth
        // curve.
        raiseEdges(std::array{points.front(), points.back()}, rise);
    }
}

void OdGiBaseVectorizer::drawArc(const OdGiArc& arc, const OdGeVector3d& rise, const Run& run)
{
    strokeArc(arc, run);
    if (rise == OdGeVector3d())
        return;
    strokeArc(arc.transformedBy(OdGeMatrix3d::translation(rise)), run);
    // A closed arc has no ends, so its edges stand at the four quarter points instead.
    if (arc.isClosed())
        raiseEdges(std::array{arc.pointAt(0), arc.pointAt(kHalfPi), arc.pointAt(kPi), arc.pointAt(-kHalfPi)}, rise);
    else
        raiseEdges(std::array{arc.pointAt(arc.start), arc.pointAt(arc.start + arc.sweep)}, rise);
}

void OdGiBaseVectorizer::raiseEdges(Points corners, const OdGeVector3d& rise)
{
    for (const OdGePoint3d& corner : corners)
        polylineProc(std::array{corner, corner + rise}, 0);
}

std::optional<OdGiLinetype> OdGiBaseVectorizer::dashesFor(double length) const
{
    auto linetype = isDisplay() ? effectiveLinetype() : std::nullopt;
    // With a deviation of 0.01 the period must be at least 0.1. Callers pass a length of 0 to ask
    // only whether dashes are possible at all, as the limit on periods then cannot fail.
    if (linetype && linetype->period() >= kFinestPeriod * worldDeviation() &&
        length / linetype->period() <= kMostPeriodsInCurve && !regenAbort())
        return linetype;
    return std::nullopt;
}

void OdGiBaseVectorizer::strokeSegments(Points points, OdGsMarker firstMarker)
{
    if (points.size() < 2 || !dashesFor(0)) {
        polylineProc(points, firstMarker);
        return;
    }
    const auto restoreMarker = qScopeGuard([&, old = m_traits.selectionMarker()] { m_traits.setSelectionMarker(old); });
    // Each segment gets an empty run, so the pattern starts afresh at every corner.
    for (std::size_t index = 0; index + 1 < points.size(); ++index) {
        if (firstMarker)
            m_traits.setSelectionMarker(firstMarker + static_cast<OdGsMarker>(index));
        strokeCurve(points.subspan(index, 2), {});
    }
}

void OdGiBaseVectorizer::strokeArc(const OdGiArc& arc, const Run& run)
{
    // Only dashes need the arc flattened; a continuous one is handed on as an exact arc.
    if (dashesFor(0))
        strokeCurve(arc.flattened(worldDeviation()), run);
    else
        arcProc(arc);
}

void OdGiBaseVectorizer::strokeCurve(Points points, const Run& run)
{
    const MeasuredLine line(points);
    const double total = std::max(run.total, line.length());
    auto linetype = dashesFor(line.length());
    // A line shorter than one period is drawn continuous. This also means that the rounding below
    // cannot come to 0.
    if (!linetype || total < linetype->period()) {
        polylineProc(points, 0);
        return;
    }
    // A loop has no ends to take up what is left over, so its pattern is stretched to fit.
    if (run.total == 0 && points.front() == points.back()) {
        // A loop of length 10 with period 3 holds 3.33 repeats; scaling by 3.33 / 3 makes the
        // period 3.33, and exactly three fit.
        const double repeats = total / linetype->period();
        linetype = linetype->scaledBy(repeats / std::round(repeats));
    }
    courseProc(points);
    // The layout works in distances along the whole run, so the callbacks take off the offset to
    // get back to this line.
    linetype->layOut(
        total, run.offset, run.offset + line.length(),
        [&](double start, double end) {
            ++m_work;
            polylineProc(line.between(start - run.offset, end - run.offset), 0);
        },
        [&](double at, const OdGiLinetype::Label& label) {
            drawLabel(label, linetype->scale(), line.pointAt(at - run.offset), line.directionAt(at - run.offset));
        });
}

void OdGiBaseVectorizer::drawLabel(const OdGiLinetype::Label& label, double scale, const OdGePoint3d& at,
                                   const OdGeVector3d& along)
{
    // Labels stand in the most level plane that holds the line.
    const OdGeVector3d level = OdGeVector3d::kZAxis.crossProduct(along);
    // On a vertical line the cross product vanishes and gives no direction, so any perpendicular
    // has to do.
    const OdGeVector3d across = level.isZeroLength() ? along.perpVector() : level.normal();
    const OdGiFrame onLine{at, along * scale, across * scale};
    const OdGiFrame axes =
        label.isRotationAbsolute ? OdGiFrame{at, OdGeVector3d::kXAxis * scale, OdGeVector3d::kYAxis * scale} : onLine;
    const OdGeVector2d x = OdGeVector2d::polar(label.rotation);
    // The offset is measured along the line even when the rotation is absolute; only the axes of
    // the text then follow the world.
    OdGiFrame frame{onLine.at(label.offset.x, label.offset.y), axes.at(x.x, x.y) - at, axes.at(-x.y, x.x) - at};
    if (label.isUpright && frame.xAxis.x < 0) {
        const double width = textExtentsBox(*label.style, label.text).advance.x;
        // Turns the text half round within its own box: with width 4 and size 1 the origin moves
        // to (4, 1) and both axes are reversed, so the same area stays covered.
        frame = {frame.at(width, label.style->textSize()), -frame.xAxis, -frame.yAxis};
    }
    textProc(frame, label.text, *label.style, false);
}

bool OdGiBaseVectorizer::fillsWideLines() const
{
    return !m_database || m_database->get(OdVar::FILLMODE);
}

void OdGiBaseVectorizer::drawBand(const OdGiBand& band, const OdGeMatrix3d& planeToWorld, Points course,
                                  const OdGeVector3d& rise, const Run& run)
{
    const auto drawPart = [&](double from, double to) {
        std::vector<OdGePoint3d> loop;
        for (const OdGePoint2d& point : band.outline(from, to))
            loop.push_back(planeToWorld * OdGePoint3d(point));
        // The rise is left out here because drawLoop would put an edge at every point, and on an
        // arc that includes each section.
        drawLoop(loop, fillsWideLines());
        if (rise != OdGeVector3d()) {
            drawLoop(moved(loop, rise), fillsWideLines());
            // These are the right and left corners at `from` and `to`: in a loop of 8 points,
            // numbers 0, 3, 4 and 7.
            raiseEdges(std::array{loop.front(), loop[loop.size() / 2 - 1], loop[loop.size() / 2], loop.back()}, rise);
        }
    };

    const MeasuredLine line(course);
    // The check on the length also guards the divisions by it below.
    const auto linetype = line.length() > 0 ? dashesFor(line.length()) : std::nullopt;
    if (!linetype) {
        drawPart(0, 1);
        return;
    }
    courseProc(course);
    linetype->layOut(
        std::max(run.total, line.length()), run.offset, run.offset + line.length(),
        [&](double start, double end) {
            ++m_work;
            // Turns distances along the run into fractions of this band: with offset 20 and length
            // 10, a dash from 22 to 25 covers 0.2 to 0.5.
            drawPart((start - run.offset) / line.length(), (end - run.offset) / line.length());
        },
        [&](double at, const OdGiLinetype::Label& label) {
            drawLabel(label, linetype->scale(), line.pointAt(at - run.offset), line.directionAt(at - run.offset));
        });
}

void OdGiBaseVectorizer::drawLoop(Points loop, bool filled, const OdGeVector3d& rise)
{
    if (loop.empty())
        return;
    if (filled)
        fillProc({&loop, 1});
    else
        OdGiGeometrySimplifier::fillProc({&loop, 1});
    if (rise != OdGeVector3d()) {
        // Called without a rise, so this goes one level deep and no further.
        drawLoop(moved(loop, rise), filled);
        raiseEdges(loop, rise);
    }
}
