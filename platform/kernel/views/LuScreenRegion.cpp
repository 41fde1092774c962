#include "kernel/views/LuScreenRegion.h"

#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiClipping.h"
#include "sdk/text/OdGiTextShape.h"

#include <cmath>
#include <map>
#include <optional>

namespace {

using Kind = OdGiDisplayList::Kind;
using Primitive = OdGiDisplayList::Primitive;
using Reach = OdGiProjection::Reach;

struct Segment {
    const Primitive& primitive;
    int index;
    OdGePoint3d from;
    OdGePoint3d to;

    Reach GetReach() const
    {
        return primitive.kind == Kind::Ray       ? Reach::Ray
               : primitive.kind == Kind::Endless ? Reach::Endless
                                                 : Reach::Segment;
    }
    int GetMarker() const { return primitive.marker + (primitive.marksSegments ? index : 0); }
};

bool isLoop(Kind kind)
{
    return kind == Kind::Fill || kind == Kind::FillLoop || kind == Kind::Glyphs || kind == Kind::Image;
}

/// Whether any segment passes a test. A dot is a segment of no length.
template <class Test>
bool anySegment(const OdGiDisplayList& list, Test test)
{
    for (const Primitive& primitive : list.primitives()) {
        const auto points = list.pointsOf(primitive);
        const int count = primitive.pointCount;
        for (int index = 0; index < (isLoop(primitive.kind) || count == 1 ? count : count - 1); ++index) {
            if (test(Segment{primitive, index, points[index], points[(index + 1) % count]}))
                return true;
        }
    }
    return false;
}

/// A run of text as the screen shows it: the pixels of its origin, and of one unit along and up its lines.
struct RunInPixels {
    const OdGiTextShape* shape = nullptr;
    QPolygonF ink;
    QPointF origin;
    QPointF along;
    QPointF up;
    /// Whether the ink has a height, so that the origin and the way up are known.
    bool upright = false;
};

std::optional<RunInPixels> runInPixels(const OdGiDisplayList& list, const Primitive& primitive,
                                       const OdGiProjection& projection)
{
    RunInPixels run;
    run.shape = list.attachmentOf<OdGiTextShape>(primitive);
    run.ink = projection.toPixels(list.pointsOf(primitive));
    if (!run.shape || run.ink.size() != 4)
        return std::nullopt;
    const OdGeExtents2d& ink = run.shape->ink;
    const double width = ink.maxPoint().x - ink.minPoint().x;
    const double height = ink.maxPoint().y - ink.minPoint().y;
    if (!(width > 0))
        return std::nullopt;
    // The corners go round the ink from its lower left, along the run first.
    run.along = (run.ink[1] - run.ink[0]) / width;
    run.upright = height > 0;
    if (run.upright) {
        run.up = (run.ink[3] - run.ink[0]) / height;
        run.origin = run.ink[0] - run.along * ink.minPoint().x - run.up * ink.minPoint().y;
    }
    return run;
}

/// How far along a run, in its own units, the run that follows it on its line begins; none when the next text drawn
/// is not on that line. Blanks that make a run of their own and tabs draw nothing, so the runs on either side of them
/// are the nearest that tell where the line goes.
std::optional<double> nextRunOnLine(const OdGiDisplayList& list, std::size_t index, const RunInPixels& run,
                                    const OdGiProjection& projection)
{
    const auto primitives = list.primitives();
    const Primitive& primitive = primitives[index];
    if (!run.upright)
        return std::nullopt;
    const double unit = std::hypot(run.along.x(), run.along.y());
    const QPointF direction = run.along / unit;
    for (std::size_t next = index + 1; next < primitives.size(); ++next) {
        const Primitive& other = primitives[next];
        if (other.owner != primitive.owner)
            return std::nullopt;
        if (other.kind == Kind::Polyline) {
            // Lines under, over or through the text run along it; the border of a table cell may run across.
            const auto points = projection.toPixels(list.pointsOf(other));
            for (int point = 1; point < points.size(); ++point) {
                const QPointF step = points[point] - points[point - 1];
                if (std::abs(step.x() * direction.y() - step.y() * direction.x()) > 1e-6 * unit)
                    return std::nullopt;
            }
            continue;
        }
        if (other.kind != Kind::Glyphs)
            return std::nullopt;
        const auto following = runInPixels(list, other, projection);
        if (!following || !following->upright)
            return std::nullopt;
        const QPointF step = following->origin - run.origin;
        const double across = step.x() * direction.y() - step.y() * direction.x();
        const double turn = following->along.x() * direction.y() - following->along.y() * direction.x();
        const bool alongTheLine = QPointF::dotProduct(following->along, direction) > 0 &&
                                  std::abs(turn) <= 1e-6 * unit && std::abs(across) <= 1e-6 * unit;
        const double ahead = QPointF::dotProduct(step, direction) / unit;
        if (!alongTheLine || ahead < run.shape->advance.x)
            return std::nullopt;
        return ahead;
    }
    return std::nullopt;
}

/// Where a run of text is taken hold of: round its glyphs and on to where text that follows would begin, or to the
/// next run of its line, so that the blanks between the runs of a line, as beside a stacked fraction, blanks coloured
/// or sized apart and tabs, take it as those within a run do.
QPolygonF textAreaInPixels(const OdGiDisplayList& list, std::size_t index, const OdGiProjection& projection)
{
    const Primitive& primitive = list.primitives()[index];
    const auto run = runInPixels(list, primitive, projection);
    if (!run)
        return projection.toPixels(list.pointsOf(primitive));
    const OdGeExtents2d& ink = run->shape->ink;
    const double reach =
        std::max({run->shape->advance.x, ink.maxPoint().x, nextRunOnLine(list, index, *run, projection).value_or(0)});
    const double from = std::min(0.0, ink.minPoint().x) - ink.minPoint().x;
    const double to = reach - ink.maxPoint().x;
    const QPolygonF& corners = run->ink;
    return QPolygonF({corners[0] + run->along * from, corners[1] + run->along * to, corners[2] + run->along * to,
                      corners[3] + run->along * from});
}

/// The fills and texts that cover a pixel. A picture is taken hold of by its border only.
std::vector<const Primitive*> areasAt(const OdGiDisplayList& list, const OdGiProjection& projection,
                                      const QPointF& pixel)
{
    std::vector<const Primitive*> areas;
    const Primitive* area = nullptr;
    const auto primitives = list.primitives();
    for (std::size_t index = 0; index < primitives.size(); ++index) {
        const Primitive& primitive = primitives[index];
        if (!isLoop(primitive.kind) || primitive.kind == Kind::Image)
            continue;
        if (primitive.kind != Kind::FillLoop)
            area = &primitive;
        const QPolygonF covered = primitive.kind == Kind::Glyphs ? textAreaInPixels(list, index, projection)
                                                                 : projection.toPixels(list.pointsOf(primitive));
        if (!covered.containsPoint(pixel, Qt::OddEvenFill))
            continue;
        if (!areas.empty() && areas.back() == area)
            areas.pop_back();
        else
            areas.push_back(area);
    }
    return areas;
}

double fractionNearest(const QLineF& line, const QPointF& pixel)
{
    const QPointF step = line.p2() - line.p1();
    const double square = QPointF::dotProduct(step, step);
    return square > 0 ? std::clamp(QPointF::dotProduct(pixel - line.p1(), step) / square, 0.0, 1.0) : 0;
}

/// The point at which a pixel shows the plane of a loop.
OdGePoint3d pointInLoop(OdGiPointView loop, const OdGiProjection& projection, const QPointF& pixel)
{
    OdGeVector3d normal;
    for (std::size_t index = 2; index < loop.size(); ++index)
        normal += (loop[index - 1] - loop[0]).crossProduct(loop[index] - loop[0]);
    return projection.toPlane(pixel, OdGePlane(loop[0], normal.normal())).value_or(loop[0]);
}

double sideOf(const QLineF& line, const QPointF& point)
{
    return line.dx() * (point.y() - line.y1()) - line.dy() * (point.x() - line.x1());
}

bool meet(const QLineF& a, const QLineF& b)
{
    return OdGi::overlap(QRectF(a.p1(), a.p2()).normalized(), QRectF(b.p1(), b.p2()).normalized()) &&
           sideOf(a, b.p1()) * sideOf(a, b.p2()) <= 0 && sideOf(b, a.p1()) * sideOf(b, a.p2()) <= 0;
}

} // namespace

CLuScreenRegion::CLuScreenRegion(const OdGiProjection& projection, const QPolygonF& points, bool closed)
    : m_projection(projection), m_points(points), m_bounds(points.boundingRect().adjusted(-1, -1, 1, 1)),
      m_closed(closed)
{
    for (int index = 0; index < points.size() - (closed ? 0 : 1); ++index)
        m_edges.emplace_back(points[index], points[(index + 1) % points.size()]);
}

bool CLuScreenRegion::Contains(const QPointF& pixel) const
{
    return m_closed && m_points.containsPoint(pixel, Qt::OddEvenFill);
}

bool CLuScreenRegion::IsCrossedBy(const QLineF& line) const
{
    return std::ranges::any_of(m_edges, [&](const QLineF& edge) { return meet(edge, line); });
}

CLuScreenRegion::Side CLuScreenRegion::GetSideOf(const OdGeExtents3d& box) const
{
    const auto bounds = m_projection.boundsOf(box);
    if (!bounds || std::ranges::any_of(m_edges, [&](const QLineF& edge) { return !!OdGi::clipped(edge, *bounds); }))
        return Side::Unknown;
    return Contains(bounds->center()) ? Side::Inside : Side::Outside;
}

bool CLuScreenRegion::Encloses(const OdGiDisplayList& list) const
{
    return !list.empty() && !anySegment(list, [&](const Segment& segment) {
        const auto part = m_projection.clip(segment.from, segment.to, m_bounds);
        return segment.GetReach() != Reach::Segment || !part || part->start > 0 || part->end < 1 ||
               !Contains(part->pixels.p1()) || IsCrossedBy(part->pixels);
    });
}

bool CLuScreenRegion::Touches(const OdGiDisplayList& list) const
{
    const auto touches = [&](const Segment& segment) {
        const auto part = m_projection.clip(segment.from, segment.to, m_bounds, segment.GetReach());
        return part && (Contains(part->pixels.p1()) || IsCrossedBy(part->pixels));
    };
    return anySegment(list, touches) || !areasAt(list, m_projection, m_points.first()).empty();
}

std::vector<CLuPick> CLuScreenRegion::Pick(const OdGiDisplayList& list, const OdGiProjection& projection,
                                           const QPointF& pixel, double aperture)
{
    std::map<std::pair<int, int>, CLuPick> nearest;
    const auto offer = [&](const Primitive& primitive, int marker, const OdGePoint3d& point, double distance) {
        const auto [place, isNew] = nearest.try_emplace({primitive.owner, marker});
        if (isNew || distance < place->second.distance)
            place->second = {list.pathOf(primitive), marker, point, distance};
    };

    const QRectF square = QRectF(pixel, pixel).adjusted(-aperture, -aperture, aperture, aperture);
    anySegment(list, [&](const Segment& segment) {
        if (const auto part = projection.clip(segment.from, segment.to, square, segment.GetReach())) {
            const double fraction = fractionNearest(part->pixels, pixel);
            offer(segment.primitive, segment.GetMarker(),
                  segment.from + (segment.to - segment.from) * std::lerp(part->start, part->end, fraction),
                  QLineF(part->pixels.pointAt(fraction), pixel).length());
        }
        return false;
    });
    // The inside of an area counts as far away, so that a line across it can still be picked.
    for (const Primitive* area : areasAt(list, projection, pixel))
        offer(*area, area->marker, pointInLoop(list.pointsOf(*area), projection, pixel), aperture);

    std::vector<CLuPick> picks;
    for (auto& [part, pick] : nearest)
        picks.push_back(std::move(pick));
    return picks;
}
