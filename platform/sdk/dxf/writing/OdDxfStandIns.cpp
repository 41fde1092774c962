/*
 * Makes what an older file shows for an entity it cannot hold: the entity's own picture block with
 * its transform, or a list of simple parts. Hatches become their exploded parts or filled solids,
 * ellipses and splines become chords, and other entities are exploded. Solid fills go through
 * trapezoidsCovering(), which cuts polygons into level slabs and pairs the sides that cross each
 * slab. The functions share no state and leave the entity as it is; an empty list means that there
 * is no picture.
 */
#include "sdk/dxf/writing/OdDxfStandIns.h"

#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdRxClass.h"

#include <algorithm>
#include <set>

namespace {

/// Chords of a fill's curved loops keep this close to the curve, for the size of the hatch.
constexpr double kFillDeviationPerSize = 1e-3;

// The hatch's own explode() comes first; only where it fails is the area covered with solids.
// Without extents there is no size to measure the chords by, and the list stays empty.
OdDbEntityPtrArray hatchParts(const OdDbHatch& hatch)
{
    OdDbEntityPtrArray parts;
    if (hatch.explode(parts) == eOk)
        return parts;
    // A failed explode may have left some parts behind, which would be drawn on top of the solids.
    parts.clear();
    OdGeExtents3d box;
    if (hatch.getGeomExtents(box) != eOk)
        return parts;
    // The product works from the right: the elevation lifts the point along the hatch's own z
    // first, and the plane is turned into the world after that.
    const OdGeMatrix3d toWorld =
        OdGeMatrix3d::planeToWorld(hatch.normal()) * OdGeMatrix3d::translation({0, 0, hatch.elevation()});
    const std::optional<OdCmColor> gradientColor = hatch.gradientShownColor();
    // The tolerance grows with the hatch: a diagonal of 200 lets chords stray 0.2 from the curve.
    const auto trapezoids =
        OdDxfStandIns::trapezoidsCovering(hatch.fillPolygons(box.diagonal().length() * kFillDeviationPerSize));
    for (const OdDxfStandIns::Trapezoid& trapezoid : trapezoids) {
        const OdDbSolidPtr solid = OdDbSolid::createObject();
        solid->setPropertiesFrom(&hatch);
        if (gradientColor)
            solid->setColor(*gradientColor);
        solid->setNormal(hatch.normal());
        for (int corner = 0; corner < static_cast<int>(trapezoid.size()); ++corner)
            solid->setPointAt(corner, toWorld * OdGePoint3d(trapezoid[corner].x, trapezoid[corner].y, 0));
        parts.append(solid);
    }
    return parts;
}

/// Chords of an ellipse or a spline, which R12 lacks: as many as a drafter's old-version export gives a curve, so that
/// it looks smooth at any size that the drawing shows it.
constexpr int kChordsOfACurve = 128;

// Gives either the whole curve or nothing: when one point fails, the chords made so far are
// dropped too. Each chord starts at the end point of the one before, so no gaps arise.
OdDbEntityPtrArray curveChords(const OdDbCurve& curve)
{
    OdDbEntityPtrArray chords;
    double start = 0;
    double end = 0;
    // Written as a negation, the last test also turns away parameters that are not numbers.
    if (curve.getStartParam(start) != eOk || curve.getEndParam(end) != eOk || !(end > start))
        return chords;
    OdGePoint3d from;
    if (curve.getPointAtParam(start, from) != eOk)
        return chords;
    for (int index = 1; index <= kChordsOfACurve; ++index) {
        OdGePoint3d to;
        // The last parameter is taken as it is, not worked out, so that rounding cannot leave the
        // final chord short of the curve's end.
        const double param = index == kChordsOfACurve ? end : start + (end - start) * index / kChordsOfACurve;
        if (curve.getPointAtParam(param, to) != eOk)
            return {};
        const OdDbLinePtr chord = OdDbLine::createObject();
        chord->setPropertiesFrom(&curve);
        chord->setStartPoint(from);
        chord->setEndPoint(to);
        chords.append(chord);
        from = to;
    }
    return chords;
}

// The low end lies strictly below the high one, which edgesOf() sees to, so xAt() never divides by
// nought. From (0, 0) to (10, 5), the x at height 2 is 4.
struct Edge {
    OdGePoint2d low;
    OdGePoint2d high;

    double xAt(double y) const { return low.x + (high.x - low.x) * (y - low.y) / (high.y - low.y); }
};

std::vector<Edge> edgesOf(const std::vector<OdGePoint2dArray>& polygons)
{
    std::vector<Edge> edges;
    for (const OdGePoint2dArray& polygon : polygons) {
        for (int index = 0; index < polygon.size(); ++index) {
            const OdGePoint2d& from = polygon[index];
            // The remainder joins the last corner to the first, so a polygon need not repeat its
            // first point; if it does, the extra side is level and drops out.
            const OdGePoint2d& to = polygon[(index + 1) % polygon.size()];
            // A level side bounds no slab.
            if (from.y != to.y)
                edges.push_back(from.y < to.y ? Edge{from, to} : Edge{to, from});
        }
    }
    return edges;
}

} // namespace

// Field and Annotative are never returned here: they tell of an entity's content, and the writer
// counts them by itself.
OdDxfStandIns::Kind OdDxfStandIns::kindOf(const OdDbObject& entity)
{
    if (entity.isKindOf(OdDbMText::desc()))
        return Kind::Note;
    if (entity.isKindOf(OdDbAttribute::desc()) || entity.isKindOf(OdDbAttributeDefinition::desc()))
        return Kind::MultilineAttribute;
    if (entity.isKindOf(OdDbTable::desc()))
        return Kind::Table;
    if (entity.isKindOf(OdDbHatch::desc()))
        return Kind::Hatch;
    if (entity.isKindOf(OdDbFcf::desc()))
        return Kind::ToleranceFrame;
    if (entity.isKindOf(OdDbDimension::desc()))
        return Kind::Dimension;
    return Kind::Other;
}

OdDbObjectId OdDxfStandIns::pictureBlock(const OdDbEntity& entity)
{
    if (const auto* dimension = OdRx::downcast<const OdDbDimension>(&entity))
        return dimension->dimBlockId();
    if (const auto* table = OdRx::downcast<const OdDbTable>(&entity))
        return table->blockTableRecord();
    return {};
}

OdGeMatrix3d OdDxfStandIns::pictureTransform(const OdDbEntity& entity)
{
    if (const auto* dimension = OdRx::downcast<const OdDbDimension>(&entity))
        return dimension->dimBlockTransform();
    if (const auto* table = OdRx::downcast<const OdDbTable>(&entity))
        return table->blockTransform();
    return OdGeMatrix3d::kIdentity;
}

OdDbEntityPtrArray OdDxfStandIns::pictureParts(const OdDbEntity& entity)
{
    if (const auto* hatch = OdRx::downcast<const OdDbHatch>(&entity))
        return hatchParts(*hatch);
    // The check of the class is what makes the cast to a curve valid.
    if (entity.isKindOf(OdDbEllipse::desc()) || entity.isKindOf(OdDbSpline::desc()))
        return curveChords(static_cast<const OdDbCurve&>(entity));
    OdDbEntityPtrArray parts;
    if (entity.explode(parts) != eOk)
        parts.clear();
    return parts;
}

std::vector<OdDxfStandIns::Trapezoid> OdDxfStandIns::trapezoidsCovering(const std::vector<OdGePoint2dArray>& polygons)
{
    const std::vector<Edge> edges = edgesOf(polygons);
    std::set<double> corners;
    for (const Edge& edge : edges)
        corners.insert({edge.low.y, edge.high.y});

    std::vector<Trapezoid> result;
    // Without this, std::next below would step past the end of an empty set.
    if (corners.empty())
        return result;
    std::vector<const Edge*> crossing;
    for (auto below = corners.begin(), above = std::next(below); above != corners.end(); below = above++) {
        crossing.clear();
        for (const Edge& edge : edges) {
            // Every corner's height is in the set, so no side ends inside a slab: it spans the
            // slab or stays out of it.
            if (edge.low.y <= *below && edge.high.y >= *above)
                crossing.push_back(&edge);
        }
        // No corner lies between the two heights, but sides that cross one another change their order there: the
        // slab is cut again where they cross, so that within each part the order holds.
        std::set<double> heights{*below, *above};
        for (std::size_t first = 0; first < crossing.size(); ++first) {
            for (std::size_t second = first + 1; second < crossing.size(); ++second) {
                // A change of sign between the gaps means that the two sides cross. With gaps of
                // -1 at height 0 and 3 at height 4, the cut is at 0 + 4 * -1 / (-1 - 3) = 1. Sides
                // that only meet at a slab's edge need no cut.
                const double gapBelow = crossing[first]->xAt(*below) - crossing[second]->xAt(*below);
                const double gapAbove = crossing[first]->xAt(*above) - crossing[second]->xAt(*above);
                if ((gapBelow < 0 && gapAbove > 0) || (gapBelow > 0 && gapAbove < 0))
                    heights.insert(*below + (*above - *below) * gapBelow / (gapBelow - gapAbove));
            }
        }
        for (auto bottom = heights.begin(), top = std::next(bottom); top != heights.end(); bottom = top++) {
            const double middle = (*bottom + *top) / 2;
            // The sides are ordered at mid-height because they may meet at the bottom or top,
            // where their x would tie.
            std::ranges::sort(crossing, {}, [&](const Edge* edge) { return edge->xAt(middle); });
            // By the even-odd rule every second gap is filled: with sides at 1, 4, 6 and 9, the
            // area is 1 to 4 and 6 to 9.
            for (std::size_t left = 0; left + 1 < crossing.size(); left += 2) {
                const Edge& first = *crossing[left];
                const Edge& second = *crossing[left + 1];
                // Bottom left, bottom right, top left, top right: the crosswise order that a
                // solid's corners take. Where two sides meet, two corners coincide and a triangle
                // results.
                result.push_back({OdGePoint2d(first.xAt(*bottom), *bottom), OdGePoint2d(second.xAt(*bottom), *bottom),
                                  OdGePoint2d(first.xAt(*top), *top), OdGePoint2d(second.xAt(*top), *top)});
            }
        }
    }
    return result;
}
