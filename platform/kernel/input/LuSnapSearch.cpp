#include "kernel/input/LuSnapSearch.h"

#include "kernel/geometry/LuGeomUtils.h"
#include "kernel/views/LuScene.h"
#include "kernel/views/LuView.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbEntity.h"

#include <QLineF>

namespace {

/// In a thicket of entities only the nearest are asked.
constexpr std::size_t kMostCandidates = 12;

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
        constexpr double kSamePlace = 1e-6;

        const double distance = QLineF(m_pixel, m_view.WorldToScreen(snap.GetPoint())).length();
        const bool underCursor = distance <= m_aperture * std::numbers::sqrt2;
        if (!std::isfinite(distance) || (!underCursor && !mayLieAway(snap.GetMode())))
            return;
        const int rank = snap.GetMode() == OdDb::kOsModeNear ? kNearest : underCursor ? kUnderCursor : kFarAway;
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
        if (mode == OdDb::kOsModeIntersec)
            return false;
        return m_asked || mode == OdDb::kOsModeCen || mode == OdDb::kOsModePerp || mode == OdDb::kOsModeTan;
    }

    const CLuView& m_view;
    QPointF m_pixel;
    double m_aperture;
    bool m_asked;
    std::optional<CLuOsnapPoint> m_best;
    int m_rank = 0;
    double m_distance = 0;
};

void offerPointsOf(const CLuPick& pick, const CLuView& view, int modes, const OdGePoint3d& lastPoint, Contest& contest)
{
    const auto entity = pick.path.last().openAs<OdDbEntity>();
    const OdGeMatrix3d toWorld = CLuGeomUtils::GetTransform(pick.path);
    if (!entity || toWorld.isSingular())
        return;
    const OdGeMatrix3d toLocal = toWorld.inverse();

    for (const OdDb::OsnapMode mode : kModesOfOneEntity) {
        if (!(modes & CLuOsnapPoint::GetModeBit(mode)))
            continue;
        OdGePoint3dArray points;
        entity->getOsnapPoints(mode, pick.marker, toLocal * pick.point, toLocal * lastPoint,
                               view.GetWorldToEyeTransform() * toWorld, points);
        for (const OdGePoint3d& point : std::as_const(points))
            contest.offer({mode, toWorld * point, pick.GetSubentPath()});
    }
}

/// The picked part as an entity in world coordinates; null when it has no such form.
OdDbEntityPtr placedPartOf(const CLuPick& pick)
{
    OdDbEntityPtr entity = pick.path.last().openAs<OdDbEntity>();
    if (const OdDbEntityPtr part = entity && pick.marker ? entity->subentPtr(pick.GetSubentPath()) : nullptr)
        entity = part;
    if (!entity || pick.path.size() == 1)
        return entity;
    OdDbEntityPtr placed;
    return entity->getTransformedCopy(CLuGeomUtils::GetTransform(pick.path), placed) == eOk ? placed : nullptr;
}

void offerIntersections(const std::vector<CLuPick>& picks, Contest& contest)
{
    std::vector<OdDbEntityPtr> parts;
    std::transform(picks.begin(), picks.end(), std::back_inserter(parts), placedPartOf);
    for (std::size_t first = 0; first < parts.size(); ++first) {
        for (std::size_t second = first + 1; parts[first] && second < parts.size(); ++second) {
            OdGePoint3dArray points;
            if (parts[second] && parts[second] != parts[first])
                parts[first]->intersectWith(parts[second], OdDb::kOnBothOperands, points);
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
    picks.resize(std::min(picks.size(), kMostCandidates));

    Contest contest(view, pixel, aperture, asked);
    const int insertion = modes & CLuOsnapPoint::GetModeBit(OdDb::kOsModeIns);
    for (const CLuPick& pick : picks) {
        offerPointsOf(pick, view, modes, lastPoint, contest);
        if (insertion && pick.path.size() > 1)
            offerPointsOf({.path = {pick.GetEntityId()}, .point = pick.point}, view, insertion, lastPoint, contest);
    }
    if (picks.size() > 1 && (modes & CLuOsnapPoint::GetModeBit(OdDb::kOsModeIntersec)))
        offerIntersections(picks, contest);
    return contest.best();
}
