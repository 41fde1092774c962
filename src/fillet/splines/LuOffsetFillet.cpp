#include "fillet/splines/LuOffsetFillet.h"

#include "kernel/geometry/LuCurvesHelper.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"
#include "sdk/geometry/OdGeRay3d.h"

#include <algorithm>
#include <iterator>

namespace LuOffsetFillet {
namespace {

// The work is done in a frame where the plane is XY and the second curve has unit size, so these are relative.
constexpr double kNegligible = 1e-10;
constexpr double kTouching = 1e-7;
constexpr int kPolishingSteps = 3;

enum Side : int { kRight = -1, kLeft = 1 };
enum Way : int { kBackward = -1, kForward = 1 };

using Sides = std::array<Side, 2>;

/// A point that belongs to a parameter on each curve: a crossing, or a centre with its two feet.
struct Meeting {
    OdGePoint3d point;
    std::array<double, 2> params{};
};
using Meetings = std::vector<Meeting>;

double cross(const OdGeVector3d& a, const OdGeVector3d& b)
{
    return a.crossProduct(b).z;
}

const OdGeLinearEnt3d* asLinear(const OdGeCurve3d& curve)
{
    return dynamic_cast<const OdGeLinearEnt3d*>(&curve);
}

bool isSpline(const OdGeCurve3d& curve)
{
    return curve.type() == OdGe::kNurbCurve3d;
}

OdGePoint3dArray definingPoints(const OdGeCurve3d& curve)
{
    return asLinear(curve) ? OdGePoint3dArray{curve.evalPoint(0), curve.evalPoint(1)} : curve.toNurbs().controlPoints();
}

bool isStraight(const OdGeCurve3d& curve)
{
    return asLinear(curve) || (isSpline(curve) && curve.toNurbs().isLinear());
}

/// The first of the meetings that score least, give or take rounding.
template <class Score>
const Meeting& best(const Meetings& meetings, Score score)
{
    const Meeting* chosen = &meetings.front();
    for (const Meeting& meeting : meetings) {
        if (score(meeting) < score(*chosen) - kNegligible)
            chosen = &meeting;
    }
    return *chosen;
}

/// One of the two curves in the working frame, made endless or whole.
class Track {
public:
    Track(const PickedCurve& picked, const OdGeMatrix3d& toFrame) : m_pick(toFrame * picked.pick)
    {
        if (const OdGeLinearEnt3d* line = asLinear(picked.curve)) {
            m_curve = std::make_unique<OdGeLine3d>(toFrame * line->closestPointTo(picked.pick, true),
                                                   toFrame * line->direction());
        } else {
            m_curve = picked.curve.transformed(toFrame);
        }
        m_pickParam = m_curve->closestParamTo(m_pick);
        if (!m_curve->isClosed())
            m_drawn = m_curve->interval();
        if (auto* conic = dynamic_cast<OdGeConic3d*>(m_curve.get()))
            conic->setAngles(conic->startAng(), conic->startAng() + kTwoPi);
    }

    const OdGeCurve3d& curve() const { return *m_curve; }
    OdGePoint3d pick() const { return m_pick; }
    double pickParam() const { return m_pickParam; }
    bool isOnOpenCurve(double param) const { return m_drawn && m_drawn->contains(param); }

    /// Whether the point at the parameter is one that the drawing shows.
    bool isDrawn(double param) const
    {
        if (!m_drawn || !isArc())
            return true;
        return m_drawn->contains(param, kTouching) || m_drawn->contains(param - kTwoPi, kTouching);
    }

    /// Whether an arc cut at the parameter keeps something of the part before it, or of the part after it. A
    /// parameter that is not drawn belongs to the end that it is nearer, so an arc is drawn out only at that end.
    bool reaches(double param, bool keepsStart) const
    {
        if (!m_drawn || !isArc())
            return true;
        const double lower = m_drawn->lowerBound(), upper = m_drawn->upperBound();
        const double gap = kTwoPi - (upper - lower);
        const double unrolled = param - upper > gap / 2 ? param - kTwoPi : param;
        return keepsStart ? unrolled >= lower - kNegligible : unrolled <= upper + kNegligible;
    }

    Side sideOf(const OdGePoint3d& point) const
    {
        if (const auto* conic = dynamic_cast<const OdGeConic3d*>(m_curve.get()))
            return conic->isInside(point) == (conic->normal().z > 0) ? kLeft : kRight;
        const double foot = m_curve->closestParamTo(point);
        return cross(m_curve->tangentAt(foot), point - m_curve->evalPoint(foot)) >= -kNegligible ? kLeft : kRight;
    }

    /// Negative when `to` lies the other way on an open curve.
    double travel(double from, double to, Way way) const
    {
        const double ahead = (to - from) * int(way);
        return ahead < -kNegligible && m_curve->isClosed() ? ahead + m_curve->interval().length() : ahead;
    }

    bool passes(double from, double to, Way way, double param) const
    {
        const double ahead = travel(from, param, way);
        return ahead > kNegligible && ahead < travel(from, to, way);
    }

private:
    /// Circular and elliptical arcs, whose parameters come round again.
    bool isArc() const { return dynamic_cast<const OdGeConic3d*>(m_curve.get()); }

    OdGeCurve3dPtr m_curve;
    OdGePoint3d m_pick;
    double m_pickParam = 0;
    /// What there is of an open curve in the drawing.
    std::optional<OdGeInterval> m_drawn;
};

class Pair {
public:
    Pair(Track first, Track second, double radius) : m_tracks{std::move(first), std::move(second)}, m_radius(radius) {}

    std::variant<Meeting, Failure> centre(Choice choice)
    {
        const bool needsCorner =
            choice != Choice::kCentreNearestBothPicks && choice != Choice::kCentreNearestPickSegment;
        // Arcs that cross where they are drawn are filleted at such a crossing, not where their circles or
        // ellipses meet beyond what is drawn.
        const bool drawnCornerFirst = choice == Choice::kCentreNearestPickSegment;
        if (needsCorner || drawnCornerFirst || m_radius == 0)
            findCorners(choice == Choice::kCornerNearestPickSegment);
        if (needsCorner && m_corners.empty())
            return Failure::kNoCorner;

        const auto score = [&](const Meeting& meeting) { return remoteness(meeting, choice); };
        const Meetings drawnCorners = drawnOnly(m_corners);
        const Meetings& corners = drawnCorners.empty() ? m_corners : drawnCorners;
        if (m_radius == 0 && !corners.empty())
            return best(corners, score);
        if (needsCorner || (drawnCornerFirst && !drawnCorners.empty()))
            return centreOfCorner(best(corners, score));
        Meetings centres = m_radius > 0 ? centresOn({sideOfOtherPick(0), sideOfOtherPick(1)}) : Meetings();
        std::erase_if(centres, [&](const Meeting& centre) { return !isReached(centre); });
        if (centres.empty())
            return Failure::kRadiusDoesNotFit;
        return best(centres, score);
    }

    Contact contact(int i, const Meeting& centre) const
    {
        const OdGePoint3d point = foot(i, centre);
        if (m_radius == 0)
            return {point, wayToPick(i, centre) == kBackward};
        return {point, tangent(i, centre).dotProduct(foot(1 - i, centre) - point) > 0};
    }

private:
    const OdGeCurve3d& curve(int i) const { return m_tracks[i].curve(); }
    OdGePoint3d foot(int i, const Meeting& at) const { return curve(i).evalPoint(at.params[i]); }
    OdGeVector3d tangent(int i, const Meeting& at) const { return curve(i).tangentAt(at.params[i]); }
    Side sideOfOtherPick(int i) const { return m_tracks[i].sideOf(m_tracks[1 - i].pick()); }

    /// The side of curve `i` to which the other one heads. Nothing where they run parallel.
    std::optional<Side> heading(int i, const Meeting& at) const
    {
        const double sine = cross(tangent(i, at), tangent(1 - i, at));
        if (std::abs(sine) < kTouching)
            return std::nullopt;
        return sine > 0 ? kLeft : kRight;
    }

    double remoteness(const Meeting& meeting, Choice choice) const
    {
        const OdGePoint3d pick1 = m_tracks[0].pick(), pick2 = m_tracks[1].pick();
        switch (choice) {
        case Choice::kCentreNearestBothPicks:
            return meeting.point.distanceTo(pick1) + meeting.point.distanceTo(pick2);
        case Choice::kCornerAlongFirst:
            return paramGap(curve(0), meeting.params[0], m_tracks[0].pickParam());
        case Choice::kCornerAlongSecond:
            return paramGap(curve(1), meeting.params[1], m_tracks[1].pickParam());
        default:
            return OdGeLineSeg3d(pick1, pick2).distanceTo(meeting.point);
        }
    }

    void findCorners(bool prolongSpline)
    {
        for (const OdGeIntersection3d& crossing : curve(0).intersectWith(curve(1)))
            m_corners.push_back({crossing.point, {crossing.param, crossing.otherParam}});
        if (!prolongSpline || !isSpline(curve(1)) || curve(1).isClosed())
            return;
        for (const Way way : {kBackward, kForward}) {
            const double end = curve(1).interval().eval(way == kForward ? 1 : 0);
            const OdGeRay3d onward(curve(1).evalPoint(end), curve(1).tangentAt(end) * int(way));
            for (const OdGeIntersection3d& crossing : curve(0).intersectWith(onward)) {
                if (crossing.otherParam > kNegligible)
                    m_corners.push_back({crossing.point, {crossing.param, end}});
            }
        }
    }

    /// The crossings that both curves show; the others lie on what is left out of an arc.
    Meetings drawnOnly(const Meetings& corners) const
    {
        const auto isDrawn = [&](const Meeting& corner) {
            return m_tracks[0].isDrawn(corner.params[0]) && m_tracks[1].isDrawn(corner.params[1]);
        };
        Meetings drawn;
        std::ranges::copy_if(corners, std::back_inserter(drawn), isDrawn);
        return drawn;
    }

    /// Whether each arc can be trimmed or drawn out to the fillet and keep the part that leads into it.
    bool isReached(const Meeting& centre) const
    {
        const auto reaches = [&](int i) {
            return m_tracks[i].reaches(centre.params[i], contact(i, centre).keepsStart);
        };
        return reaches(0) && reaches(1);
    }

    /// Round a closed curve, the way with fewer other corners, or else the shorter one.
    Way wayToPick(int i, const Meeting& corner) const
    {
        const Track& track = m_tracks[i];
        const double from = corner.params[i], to = track.pickParam();
        if (track.isOnOpenCurve(from))
            return to > from ? kForward : kBackward;
        const auto effort = [&](Way way) {
            const auto isPassed = [&](const Meeting& other) { return track.passes(from, to, way, other.params[i]); };
            return std::pair(std::ranges::count_if(m_corners, isPassed), track.travel(from, to, way));
        };
        return effort(kForward) < effort(kBackward) ? kForward : kBackward;
    }

    /// An open spline does not part the plane, so its side is the one that the other curve takes towards its pick.
    Side sideAtCorner(int i, const Meeting& corner) const
    {
        const std::optional<Side> ahead = heading(i, corner);
        if (!isSpline(curve(i)) || !ahead)
            return sideOfOtherPick(i);
        return Side(int(*ahead) * int(wayToPick(1 - i, corner)));
    }

    std::variant<Meeting, Failure> centreOfCorner(const Meeting& corner) const
    {
        const Sides sides{sideAtCorner(0, corner), sideAtCorner(1, corner)};
        const auto wayFromCorner = [&](int i) {
            const std::optional<Side> ahead = heading(1 - i, corner);
            return ahead ? Way(int(*ahead) * int(sides[1 - i])) : wayToPick(i, corner);
        };
        const std::array<Way, 2> ways{wayFromCorner(0), wayFromCorner(1)};

        Meetings centres = centresOn(sides);
        std::erase_if(centres,
                      [&](const Meeting& centre) { return !belongsTo(corner, ways, centre) || !isReached(centre); });
        if (centres.empty())
            return Failure::kRadiusDoesNotFit;
        return best(centres, [&](const Meeting& centre) { return centre.point.distanceTo(corner.point); });
    }

    /// A fillet of a corner opens the same way, and is reached along the curves without crossing over again.
    bool belongsTo(const Meeting& corner, const std::array<Way, 2>& ways, const Meeting& centre) const
    {
        if (heading(0, corner) && heading(0, corner) != heading(0, centre))
            return false;
        const auto isBehind = [&](int i) {
            return m_tracks[i].travel(corner.params[i], centre.params[i], ways[i]) < -kTouching;
        };
        const auto liesBetween = [&](const Meeting& other) {
            const auto on = [&](int i) {
                return m_tracks[i].passes(corner.params[i], centre.params[i], ways[i], other.params[i]);
            };
            return on(0) && on(1);
        };
        return !isBehind(0) && !isBehind(1) && std::ranges::none_of(m_corners, liesBetween);
    }

    Meetings centresOn(const Sides& sides) const
    {
        const auto offset = [&](int i) { return curve(i).offset(-m_radius * int(sides[i]), OdGeVector3d::kZAxis); };
        const std::vector<OdGeCurve3dPtr> firstPieces = offset(0), secondPieces = offset(1);
        Meetings centres;
        for (const OdGeCurve3dPtr& first : firstPieces) {
            for (const OdGeCurve3dPtr& second : secondPieces) {
                for (const OdGeIntersection3d& crossing : first->intersectWith(*second)) {
                    if (const std::optional<Meeting> centre = polished(crossing.point))
                        centres.push_back(*centre);
                }
            }
        }
        return centres;
    }

    /// Offsets are only fitted, so Newton's method brings the centre to the radius from both curves.
    std::optional<Meeting> polished(OdGePoint3d point) const
    {
        for (int step = 0;; ++step) {
            const Meeting centre{point, {curve(0).closestParamTo(point), curve(1).closestParamTo(point)}};
            const OdGeVector3d out1 = point - foot(0, centre), out2 = point - foot(1, centre);
            const double short1 = m_radius - out1.length(), short2 = m_radius - out2.length();
            const OdGeVector3d normal1 = out1.normal(0), normal2 = out2.normal(0);
            const double sine = cross(normal1, normal2);
            if (step == kPolishingSteps || std::abs(sine) < kTouching) {
                const bool touches = std::max(std::abs(short1), std::abs(short2)) <= kTouching * (1 + m_radius);
                return touches ? std::optional(centre) : std::nullopt;
            }
            point += (normal2 * short1 - normal1 * short2).crossProduct(OdGeVector3d::kZAxis) / sine;
        }
    }

    std::array<Track, 2> m_tracks;
    double m_radius;
    Meetings m_corners;
};

std::optional<Failure> flawOf(const OdGeCurve3d& curve)
{
    if (curve.length() > OdGeContext::gTol.equalPoint())
        return std::nullopt;
    return asLinear(curve) || isSpline(curve) ? Failure::kDegenerateCurve : Failure::kRadiusDoesNotFit;
}

} // namespace

std::optional<OdGePlane> commonPlane(const OdGeCurve3d& first, const OdGeCurve3d& second)
{
    OdGePoint3dArray points = definingPoints(second);
    points.append(definingPoints(first));
    OdGeExtents3d extents;
    for (const OdGePoint3d& point : points)
        extents.addPoint(point);

    // The plane of a short or flat curve is too uncertain to judge far points by, so all the points span it.
    std::optional<OdGePlane> plane =
        OdGePlane::through(points, LuCurvesHelper::NormalizeGeometricTolerance(OdGeContext::gTol, extents));
    const std::optional<OdGePlane> own = isStraight(second) ? std::nullopt : second.plane();
    if (plane && own && plane->normal().dotProduct(own->normal()) < 0)
        plane->set(plane->pointOnPlane(), -plane->normal());
    return plane;
}

Outcome between(const PickedCurve& first, const PickedCurve& second, const OdGePlane& plane, double radius,
                Choice choice)
{
    for (const PickedCurve* picked : {&first, &second}) {
        if (const std::optional<Failure> flaw = flawOf(picked->curve))
            return *flaw;
    }

    const OdGeExtents3d box = second.curve.getGeomExtents();
    const double size = box.diagonal().length();
    const OdGeMatrix3d toWorld =
        OdGeMatrix3d::planeToWorld(OdGePlane(plane.evalPoint(plane.paramOf(box.center())), plane.normal())) *
        OdGeMatrix3d::scaling(size);
    const OdGeMatrix3d toFrame = OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 0)) * toWorld.inverse();
    const bool sharp = !(radius / size > kNegligible);

    Pair pair(Track(first, toFrame), Track(second, toFrame), sharp ? 0 : radius / size);
    const std::variant<Meeting, Failure> found = pair.centre(choice);
    const Meeting* centre = std::get_if<Meeting>(&found);
    if (!centre)
        return std::get<Failure>(found);

    Fillet fillet{std::nullopt, {pair.contact(0, *centre), pair.contact(1, *centre)}};
    auto& [contact1, contact2] = fillet.contacts;
    if (!sharp && contact1.point.distanceTo(contact2.point) <= kNegligible)
        return Failure::kRadiusDoesNotFit;
    for (Contact& contact : fillet.contacts)
        contact.point.transformBy(toWorld);
    if (!sharp)
        fillet.arc = shorterArc(toWorld * centre->point, radius, contact1.point, contact2.point, plane.normal());
    return fillet;
}

OdGeCircArc3d shorterArc(const OdGePoint3d& centre, double radius, const OdGePoint3d& point1, const OdGePoint3d& point2,
                         const OdGeVector3d& normal)
{
    const OdGeVector3d to1 = (point1 - centre).normal(0), to2 = (point2 - centre).normal(0);
    const bool startsAtSecond = to1.crossProduct(to2).dotProduct(normal) < 0;
    return {centre, normal, startsAtSecond ? to2 : to1, radius, 0, to1.angleTo(to2)};
}

double paramGap(const OdGeCurve3d& curve, double from, double to)
{
    const double gap = std::abs(to - from);
    return curve.isClosed() ? std::min(gap, std::abs(curve.interval().length() - gap)) : gap;
}

} // namespace LuOffsetFillet
