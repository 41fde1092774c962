/*
 * Builds the boundary loops of a hatch from entities or a file, and gives them out as curves and
 * polygons. The outlines of the entities are flattened into the hatch plane, chained end to end
 * and kept as edges; following the sources repeats this and accepts the result only if it closes.
 * Readers of the boundary go through curves, which hides whether the loop holds vertices or edges.
 * The polyline bit of the type decides which of the two is filed, so it has to change together
 * with them.
 */
#include "sdk/entities/hatch/OdHatchLoop.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeMatrix2d.h"

namespace {

using Curves = std::vector<OdGeCurve2dPtr>;

/// In order round the box; empty for an entity that is no text.
OdGePoint3dArray boxOfText(const OdDbEntity* entity)
{
    OdGePoint3dArray corners;
    if (const OdDbTextPtr text = OdDbText::cast(entity))
        text->getBoundingPoints(corners);
    else if (const OdDbMTextPtr note = OdDbMText::cast(entity))
        note->getBoundingPoints(corners);
    // The corners do not come in order round the box. Joined as they come, the sides would cross
    // one another.
    return corners.empty() ? corners : OdGePoint3dArray{corners[2], corners[3], corners[1], corners[0]};
}

void appendOutline(Curves& curves, const OdDbEntity* entity, const OdGeMatrix3d& worldToPlane)
{
    const OdGePoint3dArray box = boxOfText(entity);
    for (int corner = 0; corner < box.size(); ++corner) {
        const OdGePoint3d from = worldToPlane * box[corner];
        // The remainder leads the last side back to the first corner.
        const OdGePoint3d to = worldToPlane * box[(corner + 1) % box.size()];
        curves.push_back(std::make_unique<OdGeLineSeg2d>(from.convert2d(), to.convert2d()));
    }
    if (!box.empty())
        return;
    for (const OdDbEntity::Edge& edge : entity->edges()) {
        // A curve without valid extents cannot bound an area. The error also ends an attempt to
        // follow the sources.
        if (!edge.curve->getGeomExtents().isValidExtents())
            throw OdError(eInvalidInput);
        curves.push_back(OdGeCurve2d::fromAbove(*edge.curve->transformed(worldToPlane)));
    }
}

/// Orders and turns the curves so that each begins as near as can be to where the one before it ends.
void chain(Curves& curves)
{
    // Needs at least one curve, which along makes sure of before the call. The first curve is
    // never turned, so it sets the direction of the loop.
    for (auto next = curves.begin() + 1; next != curves.end(); ++next) {
        const OdGePoint2d tip = next[-1]->endPoint();
        const auto gap = [&](const OdGeCurve2dPtr& curve) {
            return std::min(tip.distanceTo(curve->startPoint()), tip.distanceTo(curve->endPoint()));
        };
        // A curve that already starts at the tip keeps its place even if others are as near;
        // otherwise the nearest of those left is swapped in.
        if (!tip.isEqualTo((*next)->startPoint()))
            std::iter_swap(next, std::ranges::min_element(next, curves.end(), {}, gap));
        // With the tip at (0, 0), a curve from (5, 0) to (0, 0) is reversed to start there.
        if (tip.distanceTo((*next)->endPoint()) < tip.distanceTo((*next)->startPoint()))
            (*next)->reverseParam();
    }
}

/// Each curve begins where the one before it ends, and the last ends where the first begins.
bool closesRound(const Curves& curves)
{
    constexpr double kRelativeGap = 1e-9;
    OdGeExtents2d box;
    for (const OdGeCurve2dPtr& curve : curves)
        box.addExt(curve->getGeomExtents());
    // The allowed gap grows with the loop, as rounding does: a diagonal of 1e6 allows 0.001,
    // unless the point tolerance is larger.
    const double gap = std::max(OdGeContext::gTol.equalPoint(), kRelativeGap * box.diagonal().length());
    for (std::size_t index = 0; index < curves.size(); ++index) {
        // A lone curve is compared with its own start, so a full circle closes.
        const OdGePoint2d next = curves[(index + 1) % curves.size()]->startPoint();
        if (curves[index]->endPoint().distanceTo(next) > gap)
            return false;
    }
    return !curves.empty();
}

bool keepsCircles(const OdGeMatrix2d& matrix)
{
    constexpr double kRelativeTolerance = 1e-9;
    const OdGeVector2d xImage = matrix * OdGeVector2d::kXAxis;
    const OdGeVector2d yImage = matrix * OdGeVector2d::kYAxis;
    // A turn with even scaling takes the y axis to the perpendicular of the x axis's image. A
    // mirror takes it to the opposite side and fails as well, so bulges, whose sign would have to
    // change, are never kept through one.
    return (xImage.perpVector() - yImage).length() <= kRelativeTolerance * xImage.length();
}

} // namespace

OdHatchLoop OdHatchLoop::along(int type, const OdDbObjectIdArray& entities, const OdGeMatrix3d& worldToPlane)
{
    Curves curves;
    for (const OdDbObjectId id : entities)
        appendOutline(curves, OdDbEntityPtr(id.safeOpenObject()), worldToPlane);
    if (curves.empty())
        throw OdError(eInvalidInput);
    chain(curves);

    OdHatchLoop loop;
    // The result holds edges, so the bit must go even when the caller's type has it.
    loop.type = type & ~kPolylineBit;
    for (OdGeCurve2dPtr& curve : curves)
        loop.edges.emplace_back(std::move(curve));
    return loop;
}

std::optional<OdHatchLoop> OdHatchLoop::followed(const OdGeMatrix3d& worldToPlane) const
{
    if (sources.empty())
        return std::nullopt;
    OdHatchLoop loop;
    try {
        // Works on a new loop, so a failure leaves this one as it was.
        loop = along(type, OdDbObjectIdArray(sources.begin(), sources.end()), worldToPlane);
    } catch (const OdError&) {
        return std::nullopt;
    }
    // Sources that cut a face out of a larger figure do not meet end to end; following them needs the boundary
    // search that found the face.
    if (!closesRound(loop.curves()))
        return std::nullopt;
    // The new loop has no sources yet; without them it could not be followed again.
    loop.sources = sources;
    return loop;
}

bool OdHatchLoop::hasBulges() const
{
    return std::ranges::any_of(vertices, [](const Vertex& vertex) { return vertex.bulge != 0; });
}

std::vector<OdGeCurve2dPtr> OdHatchLoop::curves() const
{
    Curves result;
    for (std::size_t index = 0; index < vertices.size(); ++index) {
        const auto& [from, bulge] = vertices[index];
        // The last vertex is joined to the first whatever markedClosed says.
        const OdGePoint2d to = vertices[(index + 1) % vertices.size()].point;
        if (const auto arc = OdGeCircArc2d::fromBulge(from, to, bulge))
            result.push_back(arc->copy());
        else if (from != to)
            result.push_back(std::make_unique<OdGeLineSeg2d>(from, to));
    }
    for (const OdHatchEdge& edge : edges) {
        if (edge.curve())
            result.push_back(edge.curve()->copy());
    }
    return result;
}

OdGePoint2dArray OdHatchLoop::polygon(double deviation) const
{
    OdGePoint2dArray corners;
    for (const OdGeCurve2dPtr& curve : curves()) {
        OdGePoint2dArray points = curve->samplePoints(deviation);
        if (!corners.empty()) {
            // Some programs write an edge in the direction of its source, not in that of the loop.
            const OdGePoint2d tip = corners.last();
            // Compares both ends with the tip reached so far and takes the nearer one as the
            // start.
            if (tip.distanceTo(points.last()) < tip.distanceTo(points.first()))
                points.reverse();
            // The shared corner would otherwise appear twice.
            if (tip.isEqualTo(points.first()))
                corners.removeLast();
        }
        corners.append(points);
    }
    return corners;
}

void OdHatchLoop::transformBy(const OdGeMatrix2d& matrix)
{
    if (hasBulges() && !keepsCircles(matrix)) {
        // The curves are copies taken before the vertices are cleared. They become edges in the
        // old position, and the loop further down then transforms them.
        for (OdGeCurve2dPtr& curve : curves())
            edges.emplace_back(std::move(curve));
        vertices.clear();
        type &= ~kPolylineBit;
    }
    // Bulges need no change here: those still present are either all zero or go through a matrix
    // that keeps circles.
    for (Vertex& vertex : vertices)
        vertex.point = matrix * vertex.point;
    for (OdHatchEdge& edge : edges) {
        if (edge.curve())
            edge = edge.transformed(matrix);
    }
}

void OdHatchLoop::describe(OdDbFiler& filer)
{
    filer.field(92, type);
    if (isPolyline()) {
        // Loading replaces this with the flag from the file, which then decides whether bulges are
        // read.
        bool bulged = hasBulges();
        filer.field(72, bulged);
        filer.field(73, markedClosed);
        filer.list(93, 10, vertices, [&](Vertex& vertex) {
            filer.field(10, vertex.point);
            // The tangent of a quarter of the arc's sweep, which rounded is another arc.
            if (bulged)
                filer.exact(42, vertex.bulge);
        });
    } else {
        filer.list(93, 72, edges, [&](OdHatchEdge& edge) { edge.describe(filer); });
    }

    if (filer.isFile() && filer.isLoading()) {
        // Spline edges count their fit points under the same code, so none of these counts is relied on.
        std::vector<int> counts;
        filer.list(OdDbFiler::kUnstored, 97, counts);
        filer.list(OdDbFiler::kUnstored, 330, sources);
    } else if (filer.isFile()) {
        // Ids that are not valid are left out of a file, so three sources with one invalid give a
        // count of two. The loop itself keeps all three.
        std::vector<OdDbObjectId> living = sources;
        std::erase_if(living, [](OdDbObjectId id) { return !id.isValid(); });
        filer.list(97, 330, living);
    } else {
        filer.list(97, 330, sources);
    }
}
