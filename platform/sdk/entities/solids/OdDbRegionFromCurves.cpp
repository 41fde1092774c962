#include "sdk/entities/curves/OdDbCurve.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGePointGrid.h"

#include <cmath>

// Regions from loose curves: the curves are cut into lines and arcs, their ends are matched within the tolerance, and
// every chain of them that closes on itself without branching becomes the outline of a region.

namespace {

/// The share of the sampled curve that a straight piece may stray from it.
constexpr double kSampleDeviation = 1e-4;

/// A straight or circular piece from one end to the other, in space.
struct Piece {
    OdGePoint3d start;
    OdGePoint3d end;
    /// Of a circular piece, about the normal of the plane: set once the plane is known.
    std::shared_ptr<const OdGeCurve3d> arc;
};

/// A full circle cannot be one piece: it has no second end.
void addCircular(const OdGeCurve3d& curve, std::vector<Piece>& pieces)
{
    const OdGeInterval interval = curve.interval();
    const double middle = (interval.lowerBound() + interval.upperBound()) / 2;
    const bool closed = curve.isClosed();
    for (const auto& [from, to] :
         closed
             ? std::vector<std::pair<double, double>>{{interval.lowerBound(), middle}, {middle, interval.upperBound()}}
             : std::vector<std::pair<double, double>>{{interval.lowerBound(), interval.upperBound()}}) {
        pieces.push_back({curve.evalPoint(from), curve.evalPoint(to), curve.subCurve(from, to)});
    }
}

/// False for something that is no bounded curve.
bool addPieces(const OdRxObject* object, std::vector<Piece>& pieces)
{
    const OdDbCurve* curve = OdDbCurve::cast(object).get();
    if (!curve)
        return false;
    for (const OdDbEntity::Edge& edge : curve->edges()) {
        const OdGeCurve3d& geometry = *edge.curve;
        if (!geometry.interval().isBounded())
            return false;
        if (geometry.type() == OdGe::kLineSeg3d) {
            pieces.push_back({geometry.startPoint(), geometry.endPoint(), nullptr});
        } else if (geometry.type() == OdGe::kCircArc3d) {
            addCircular(geometry, pieces);
        } else {
            const OdGeExtents3d box = geometry.getGeomExtents();
            const OdGePoint3dArray points =
                geometry.samplePoints(kSampleDeviation * box.minPoint().distanceTo(box.maxPoint()));
            for (int i = 1; i < points.size(); ++i)
                pieces.push_back({points[i - 1], points[i], nullptr});
        }
    }
    return true;
}

std::optional<OdGePlane> planeOf(const std::vector<Piece>& pieces, const OdGeTol& tol)
{
    OdGePoint3dArray points;
    for (const Piece& piece : pieces) {
        points.append(piece.start);
        points.append(piece.end);
        if (piece.arc)
            points.append(
                piece.arc->evalPoint((piece.arc->interval().lowerBound() + piece.arc->interval().upperBound()) / 2));
    }
    return OdGePlane::through(points, tol);
}

/// The ends of the pieces, those within the tolerance of each other taken as one.
class Ends {
public:
    explicit Ends(double tolerance) : m_grid(tolerance) {}

    int nodeAt(const OdGePoint2d& point)
    {
        const OdGePoint3d at(point.x, point.y, 0);
        int node = -1;
        if (m_grid.forEachNear(at, [&](int found) { return (node = found), true; }))
            return node;
        m_points.push_back(point);
        m_grid.add(at, size() - 1);
        return size() - 1;
    }

    const OdGePoint2d& pointOf(int node) const { return m_points[node]; }
    int size() const { return int(m_points.size()); }

private:
    OdGePointGrid m_grid;
    std::vector<OdGePoint2d> m_points;
};

struct Link {
    int from = 0;
    int to = 0;
    double bulge = 0;
};

/// The loops in which every end meets exactly one other piece: walked in turn, each from its first piece.
std::vector<OdDbRegion::Loop> closedLoops(const std::vector<Link>& links, const Ends& ends)
{
    std::vector<std::vector<int>> linksAt(ends.size());
    for (int index = 0; index < int(links.size()); ++index) {
        linksAt[links[index].from].push_back(index);
        linksAt[links[index].to].push_back(index);
    }

    std::vector<bool> walked(links.size(), false);
    std::vector<OdDbRegion::Loop> loops;
    for (int first = 0; first < int(links.size()); ++first) {
        if (walked[first])
            continue;
        OdDbRegion::Loop loop;
        bool simple = true;
        int node = links[first].from;
        int link = first;
        while (!walked[link]) {
            walked[link] = true;
            const Link& piece = links[link];
            const bool forward = piece.from == node;
            loop.push_back({ends.pointOf(node), forward ? piece.bulge : -piece.bulge});
            node = forward ? piece.to : piece.from;
            simple = simple && linksAt[node].size() == 2;
            const std::vector<int>& next = linksAt[node];
            if (next.size() != 2)
                break;
            link = next[0] == link ? next[1] : next[0];
        }
        if (simple && node == links[first].from && loop.size() >= 2)
            loops.push_back(std::move(loop));
    }
    return loops;
}

double signedAreaOf(const OdDbRegion::Loop& loop)
{
    double area = 0;
    for (std::size_t i = 0; i < loop.size(); ++i) {
        const OdGePoint2d& a = loop[i].point;
        const OdGePoint2d& b = loop[(i + 1) % loop.size()].point;
        const double chord = a.distanceTo(b);
        const double sweep = 4 * std::atan(loop[i].bulge);
        area += (a.x * b.y - b.x * a.y) / 2;
        if (loop[i].bulge != 0) {
            const double radius = chord / (2 * std::sin(std::abs(sweep) / 2));
            area += std::copysign(radius * radius * (std::abs(sweep) - std::sin(std::abs(sweep))) / 2, sweep);
        }
    }
    return area;
}

OdDbRegion::Loop counterClockwise(OdDbRegion::Loop loop)
{
    if (signedAreaOf(loop) >= 0)
        return loop;
    OdDbRegion::Loop reversed;
    for (std::size_t i = loop.size(); i-- > 0;)
        reversed.push_back({loop[(i + 1) % loop.size()].point, -loop[i].bulge});
    return reversed;
}

} // namespace

OdResult OdDbRegion::createFromCurves(const OdArray<OdRxObjectPtr>& curves, OdArray<OdRxObjectPtr>& regions)
{
    std::vector<Piece> pieces;
    for (const OdRxObjectPtr& object : curves) {
        if (!addPieces(object.get(), pieces))
            return eInvalidInput;
    }
    const OdGeTol& tol = OdGeContext::gTol;
    const std::optional<OdGePlane> plane = planeOf(pieces, tol);
    if (!plane)
        return pieces.empty() ? eNotApplicable : eInvalidInput;

    Ends ends(tol.equalPoint());
    std::vector<Link> links;
    for (const Piece& piece : pieces) {
        const int from = ends.nodeAt(plane->paramOf(piece.start));
        const int to = ends.nodeAt(plane->paramOf(piece.end));
        if (from == to)
            continue;
        const double bulge = piece.arc ? static_cast<const OdGeCircArc3d&>(*piece.arc).bulge(plane->normal()) : 0;
        links.push_back({from, to, bulge});
    }

    int made = 0;
    for (Loop& loop : closedLoops(links, ends)) {
        const OdDbRegionPtr region = OdDbRegion::createObject();
        region->setLoops(*plane, {counterClockwise(std::move(loop))});
        regions.append(region);
        ++made;
    }
    return made > 0 ? eOk : eNotApplicable;
}
