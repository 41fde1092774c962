/*
 * Finds the snap point under the cursor by letting the picked parts of entities compete in one
 * Contest. luFindSnapPoint picks the parts within the aperture, offers the points that each one
 * has by itself, then the intersections of pairs, and returns whatever the Contest holds at the
 * end. Points are compared in pixels but kept in world coordinates, so what an entity answers in
 * its own coordinates is transformed first. For intersections, luStretchesNear cuts the costlier
 * curves down to what passes the cursor.
 */
#include "kernel/input/LuSnapSearch.h"

#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/edges/OdDbEdges.h"
#include "sdk/geometry/OdGeLinearEnt3d.h"

#include <QLineF>

namespace {

/// In a thicket of entities only the nearest are asked.
constexpr std::size_t kMostCandidates = 12;

// The order settles ties: of two points with the same rank and place, the mode asked first stays.
// Intersections are missing because they need two entities.
constexpr OdDb::OsnapMode kModesOfOneEntity[] = {OdDb::kOsModeEnd,  OdDb::kOsModeMid,  OdDb::kOsModeCen,
                                                 OdDb::kOsModeNode, OdDb::kOsModeQuad, OdDb::kOsModeIns,
                                                 OdDb::kOsModePerp, OdDb::kOsModeTan,  OdDb::kOsModeNear};

/// Keeps the best of the snap points that it is offered.
class Contest {
public:
    Contest(const CLuView& view, const QPointF& pixel, double aperture, bool asked)
        : m_view(view), m_pixel(pixel), m_aperture(aperture), m_asked(asked)
    {}

    void offer(const CLuOsnapPoint& snap)
    {
        // A marked point under the cursor beats the nearest point, which beats a marked point far along the entity.
        enum Rank { kUnderCursor, kNearest, kFarAway };
        // In pixels. A later point must be nearer by more than this, so rounding cannot let it
        // displace an earlier one at the same place.
        constexpr double kSamePlace = 1e-6;

        const double distance = QLineF(m_pixel, m_view.WorldToScreen(snap.GetPoint())).length();
        // With an aperture of 10 the limit is about 14.1 pixels, the distance to the corner of a
        // square that extends 10 pixels to each side.
        const bool underCursor = distance <= m_aperture * std::numbers::sqrt2;
        // A distance that is not a number must be dropped here: once stored as the best, no later
        // point of its rank would compare as smaller.
        if (!std::isfinite(distance) || (!underCursor && !mayLieAway(snap.GetMode())))
            return;
        const int rank = snap.GetMode() == OdDb::kOsModeNear ? kNearest : underCursor ? kUnderCursor : kFarAway;
        // Rank goes before distance. With an aperture of 10, an end point 8 pixels away beats the
        // nearest point at 0 pixels.
        if (!m_best || rank < m_rank || (rank == m_rank && distance < m_distance - kSamePlace)) {
            m_best = snap;
            m_rank = rank;
            m_distance = distance;
        }
    }

    const std::optional<CLuOsnapPoint>& best() const { return m_best; }

private:
    bool mayLieAway(OdDb::OsnapMode mode) const
    {
        // Holds even for a snap asked for by name. Lines and arcs take part whole and can meet far
        // from the cursor, while other curves are cut to its surroundings.
        if (mode == OdDb::kOsModeIntersec)
            return false;
        return m_asked || mode == OdDb::kOsModeCen || mode == OdDb::kOsModePerp || mode == OdDb::kOsModeTan;
    }

    // Held by reference, so the view must outlive the contest.
    const CLuView& m_view;
    QPointF m_pixel;
    double m_aperture;
    bool m_asked;
    std::optional<CLuOsnapPoint> m_best;
    // Rank and distance mean something only once m_best is set.
    int m_rank = 0;
    double m_distance = 0;
};

void offerPointsOf(const CLuPick& pick, const CLuView& view, int modes, const OdGePoint3d& lastPoint, Contest& contest)
{
    const auto entity = pick.path.last().openAs<OdDbEntity>();
    const OdGeMatrix3d toWorld = CLuGeomUtils::GetTransform(pick.path);
    // Has to come before the inverse: a transformation that flattens the entity has none.
    if (!entity || toWorld.isSingular())
        return;
    const OdGeMatrix3d toLocal = toWorld.inverse();

    for (const OdDb::OsnapMode mode : kModesOfOneEntity) {
        if (!(modes & CLuOsnapPoint::GetModeBit(mode)))
            continue;
        OdGePoint3dArray points;
        // The entity works in its own coordinates, so both points are taken there, and the view's
        // matrix is combined with toWorld to start from the same coordinates. The answers go back
        // through toWorld.
        entity->getOsnapPoints(mode, pick.marker, toLocal * pick.point, toLocal * lastPoint,
                               view.GetWorldToEyeTransform() * toWorld, points);
        for (const OdGePoint3d& point : std::as_const(points))
            contest.offer({mode, toWorld * point, pick.GetSubentPath()});
    }
}

// Edges that pass this test are intersected whole; the others are cut near the cursor first.
bool hasClosedForm(const OdGeCurve3d& curve)
{
    return dynamic_cast<const OdGeLinearEnt3d*>(&curve) || curve.type() == OdGe::kCircArc3d;
}

/// The picked part as an entity in world coordinates; null when it has no such form.
OdDbEntityPtr placedPartOf(const CLuPick& pick)
{
    OdDbEntityPtr entity = pick.path.last().openAs<OdDbEntity>();
    if (const OdDbEntityPtr part = entity && pick.marker ? entity->subentPtr(pick.GetSubentPath()) : nullptr)
        entity = part;
    // A path of one has no block around it, so the entity already lies in world coordinates and is
    // returned itself, not copied.
    if (!entity || pick.path.size() == 1)
        return entity;
    OdDbEntityPtr placed;
    return entity->getTransformedCopy(CLuGeomUtils::GetTransform(pick.path), placed) == eOk ? placed : nullptr;
}

/// The stretches of a curve that pass the cursor. On a closed curve, those at its start and at its end are one across
/// its seam: cut there, each would end where the other begins, and meet a copy's pieces end to end.
std::vector<OdGeCurve3dPtr> cutNear(const OdGeCurve3d& curve, const CLuView& view, const QPointF& pixel, double reach)
{
    std::vector<OdGeInterval> stretches = luStretchesNear(curve, view, pixel, reach);
    std::vector<OdGeCurve3dPtr> pieces;
    const OdGeInterval whole = curve.interval();
    // On a closed curve from 0 to 10, the stretches 0 to 1 and 9 to 10 become one piece from 9
    // across the seam to 1. Having more than one stretch ensures that front and back are different
    // ones.
    if (stretches.size() > 1 && curve.isClosed() && stretches.front().lowerBound() == whole.lowerBound() &&
        stretches.back().upperBound() == whole.upperBound()) {
        pieces.push_back(curve.subCurve(stretches.back().lowerBound(), stretches.front().upperBound()));
        // Both halves of the joined piece leave the list, or the loop below would add them again.
        stretches.pop_back();
        stretches.erase(stretches.begin());
    }
    for (const OdGeInterval& stretch : stretches)
        pieces.push_back(curve.subCurve(stretch.lowerBound(), stretch.upperBound()));
    return pieces;
}

/// A picked part's edges, as far as an intersection under the cursor can lie on them.
struct PartNearCursor {
    OdDbEntityPtr entity;
    std::vector<OdDbEntity::Edge> edges;
};

PartNearCursor partNear(const CLuPick& pick, const CLuView& view, const QPointF& pixel, double reach)
{
    PartNearCursor part{placedPartOf(pick), {}};
    if (!part.entity)
        return part;
    // An error drops the edges gathered so far too, so a part takes part with all its edges or
    // with none.
    try {
        for (const OdDbEntity::Edge& edge : part.entity->edges()) {
            if (hasClosedForm(*edge.curve)) {
                part.edges.push_back(edge);
                continue;
            }
            for (OdGeCurve3dPtr& stretch : cutNear(*edge.curve, view, pixel, reach))
                part.edges.push_back({std::move(stretch), edge.marker});
        }
    } catch (const OdError&) {
        // Geometry that cannot be cut has no intersections to offer.
        part.edges.clear();
    }
    return part;
}

void offerIntersections(const std::vector<CLuPick>& picks, const CLuView& view, const QPointF& pixel, double reach,
                        Contest& contest)
{
    std::vector<PartNearCursor> parts;
    // Cutting happens once for each part, ahead of the pairing: 12 parts need 12 cuts for their 66
    // pairs. Parts without an entity keep their place, so that an index means the same in parts
    // and picks.
    std::transform(picks.begin(), picks.end(), std::back_inserter(parts),
                   [&](const CLuPick& pick) { return partNear(pick, view, pixel, reach); });
    for (std::size_t first = 0; first < parts.size(); ++first) {
        for (std::size_t second = first + 1; parts[first].entity && second < parts.size(); ++second) {
            // Two picks can lead to the same entity object, which would otherwise be intersected
            // with itself.
            if (!parts[second].entity || parts[second].entity == parts[first].entity)
                continue;
            OdGePoint3dArray points;
            try {
                points = OdDbEdges::intersections(parts[first].edges, parts[second].edges, OdDb::kOnBothOperands);
            } catch (const OdError&) {
                // As for the entities' own intersection: curves whose meeting cannot be worked out offer none.
            }
            for (const OdGePoint3d& point : std::as_const(points))
                contest.offer(
                    {OdDb::kOsModeIntersec, point, picks[first].GetSubentPath(), picks[second].GetSubentPath()});
        }
    }
}

} // namespace

std::optional<CLuOsnapPoint> luFindSnapPoint(const CLuView& view, const QPointF& pixel, int modes,
                                             const OdGePoint3d& lastPoint, bool asked)
{
    const double aperture = odGetVar(OdVar::APERTURE);
    std::vector<CLuPick> picks = view.GetScene().PickParts(view, pixel, aperture);
    // The minimum keeps resize from padding a short list with empty picks.
    picks.resize(std::min(picks.size(), kMostCandidates));

    Contest contest(view, pixel, aperture, asked);
    const int insertion = modes & CLuOsnapPoint::GetModeBit(OdDb::kOsModeIns);
    for (const CLuPick& pick : picks) {
        offerPointsOf(pick, view, modes, lastPoint, contest);
        // A part nested in a block also offers the insertion point of the entity that GetEntityId
        // names, through a path of that id alone.
        if (insertion && pick.path.size() > 1)
            offerPointsOf({.path = {pick.GetEntityId()}, .point = pick.point}, view, insertion, lastPoint, contest);
    }
    // The reach equals the Contest's limit for points under the cursor, so the cut loses no
    // intersection that could win.
    if (picks.size() > 1 && (modes & CLuOsnapPoint::GetModeBit(OdDb::kOsModeIntersec)))
        offerIntersections(picks, view, pixel, aperture * std::numbers::sqrt2, contest);
    return contest.best();
}

std::vector<OdGeInterval> luStretchesNear(const OdGeCurve3d& curve, const CLuView& view, const QPointF& pixel,
                                          double reach)
{
    // The chords of the samples lie within a pixel of the curve, and the stretches reach a chord beyond those that
    // come near, so that their ends lie out of reach.
    constexpr double kChordSlack = 1;
    const double pixelSize = 1 / view.GetProjection().pixelsPerUnit();
    if (!curve.interval().isBounded())
        return {curve.interval()};
    // Written as a negation so that a size that is not a number is caught as well.
    if (!(pixelSize > 0 && std::isfinite(pixelSize)))
        return {curve.interval()};

    const OdGeDoubleArray params = curve.sampleParams(pixelSize);
    std::vector<QPointF> pixels;
    pixels.reserve(params.size());
    for (const double param : params)
        pixels.push_back(view.WorldToScreen(curve.evalPoint(param)));

    const double margin = reach + kChordSlack;
    const QRectF around(pixel - QPointF(margin, margin), QSizeF(2 * margin, 2 * margin));
    std::vector<OdGeInterval> stretches;
    // Signed, so that no samples or a single one give no chord and an empty result.
    const int last = int(params.size()) - 1;
    for (int i = 0; i < last; ++i) {
        const QPointF low(std::min(pixels[i].x(), pixels[i + 1].x()), std::min(pixels[i].y(), pixels[i + 1].y()));
        const QPointF high(std::max(pixels[i].x(), pixels[i + 1].x()), std::max(pixels[i].y(), pixels[i + 1].y()));
        // Compares the chord's bounding box with the square, edges included. A level or upright
        // chord has a box without height or width, which QRectF::intersects would reject. A
        // slanting chord may pass without touching the square, which merely keeps a little more of
        // the curve.
        if (!(low.x() <= around.right() && high.x() >= around.left() && low.y() <= around.bottom() &&
              high.y() >= around.top()))
            continue;
        // Takes in one chord on either side, clamped to the curve's ends. If chords 4 and 5 come
        // near, they give samples 3 to 6 and 4 to 7, which merge into 3 to 7.
        const double from = params[std::max(i - 1, 0)], to = params[std::min(i + 2, last)];
        if (!stretches.empty() && stretches.back().upperBound() >= from)
            stretches.back() = {stretches.back().lowerBound(), to};
        else
            stretches.emplace_back(from, to);
    }
    return stretches;
}
