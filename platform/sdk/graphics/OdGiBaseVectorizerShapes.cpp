/*
 * Turns the shapes an entity draws into world coordinates and passes them on to procs and drawing
 * helpers. Each shape asks effectivelyVisible first and gives out nothing when that fails; then
 * its points go through the model-to-world matrix, or the viewport's eye-to-world matrix for the
 * Eye variants. Polygons, points and texts also ask extrusion for a rise. Point symbols depend on
 * PDMODE and PDSIZE too, and on the camera when the size is relative.
 */
#include "sdk/database/OdDbDatabase.h"
#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/graphics/OdGiTraitsResolver.h"

#include <QImage>

namespace {

/// The point mode is one figure plus any of the two borders.
enum PointMode {
    kDot = 0,
    kNothing = 1,
    kPlus = 2,
    kCross = 3,
    kTick = 4,
    // The figure takes the low three bits and each border a bit of its own: a mode of 35 gives 35
    // & 7 = 3, a cross, and 35 & 32, a circle around it.
    kFigureMask = 7,
    kCircle = 32,
    kSquare = 64
};
constexpr double kDefaultPointPercent = 5;

/// The side from which the loop runs counter-clockwise.
OdGeVector3d normalOf(OdGiGeometrySimplifier::Points loop)
{
    OdGeVector3d sum;
    // Sums the cross products of a triangle fan from the first point, in which inward corners
    // count negatively. A unit square gives (0, 0, 2), so the length is twice the area. Fewer than
    // three points give a zero vector.
    for (std::size_t index = 2; index < loop.size(); ++index)
        sum += (loop[index - 1] - loop[0]).crossProduct(loop[index] - loop[0]);
    return sum;
}

} // namespace

void OdGiBaseVectorizer::polygon(Points points)
{
    if (points.empty() || !effectivelyVisible())
        return;
    std::vector<OdGePoint3d> loop = toWorld(points);
    const OdGeVector3d rise = extrusion(normalOf(points));
    if (m_traits.fillType() == kOdGiFillAlways) {
        drawLoop(loop, true, rise);
    } else {
        loop.push_back(loop.front());
        drawSegments(loop, rise, 0);
    }
}

void OdGiBaseVectorizer::filledArea(const std::vector<OdGePoint3dArray>& loops)
{
    if (!effectivelyVisible())
        return;
    std::vector<std::vector<OdGePoint3d>> world;
    for (const OdGePoint3dArray& loop : loops)
        world.push_back(toWorld(loop));
    fillProc(std::vector<Points>(world.begin(), world.end()));
}

void OdGiBaseVectorizer::point(const OdGePoint3d& position, const OdGeVector3d& normal)
{
    if (!effectivelyVisible())
        return;
    const OdGePoint3d center = getModelToWorldTransform() * position;
    if (effectiveTraits().isLayerDefpoints) {
        // Always a dot. A dimension leaves those it has no use for at the origin, where they would stretch its box.
        const bool isInBlockOfEntity = m_path.size() > 2;
        // The position is compared before the transform: once an insert has moved the block, its
        // origin is no longer at zero in world coordinates.
        if (!isInBlockOfEntity || position != OdGePoint3d::kOrigin)
            pointProc(center);
        return;
    }
    // A symbol whose size follows the zoom has no extents of its own.
    const bool measuresSymbol = ownRegenType() == kOdGiForExtents && m_database && m_database->get(OdVar::PDSIZE) > 0;
    if (m_database && isDisplay()) {
        m_drawnForDisplay |= m_database->get(OdVar::PDMODE) != kDot;
        drawPointSymbol(center, (getModelToWorldTransform() * normal).normal());
    } else
        pointProc(center);
    if (measuresSymbol && m_database->get(OdVar::PDMODE) > kNothing)
        drawPointSymbol(center, (getModelToWorldTransform() * normal).normal());
    if (const OdGeVector3d rise = extrusion(normal); rise != OdGeVector3d())
        raiseEdges({&center, 1}, rise);
}

void OdGiBaseVectorizer::drawPointSymbol(const OdGePoint3d& center, const OdGeVector3d& normal)
{
    const int mode = m_database->get(OdVar::PDMODE);
    if ((mode & kFigureMask) == kDot)
        pointProc(center);
    // Returns before PDSIZE is read, so that a plain dot never marks the view as used.
    if (mode <= kNothing)
        return;

    double size = m_database->get(OdVar::PDSIZE);
    // A size that is not positive is a percentage of the field height: with a field of 200, a
    // PDSIZE of -10 gives 20, and 0 gives the default 5 percent, 10. The result then depends on
    // the view, which m_usedView records.
    if (size <= 0) {
        m_usedView = true;
        size = (size == 0 ? kDefaultPointPercent : -size) / 100 * m_projection.camera().fieldHeight;
    }
    const OdGeVector3d x = normal.perpVector() * (size / 2);
    const OdGiFrame frame{center, x, normal.crossProduct(x)};
    const auto line = [&](double x1, double y1, double x2, double y2) {
        polylineProc(std::array{frame.at(x1, y1), frame.at(x2, y2)}, 0);
    };

    // The diagonal arms reach sqrt(2 + 2) = 2 units from the centre, as far as those of the plus.
    const double arm = std::numbers::sqrt2;
    switch (mode & kFigureMask) {
    case kPlus:
        line(-2, 0, 2, 0);
        line(0, -2, 0, 2);
        break;
    case kCross:
        line(-arm, -arm, arm, arm);
        line(-arm, arm, arm, -arm);
        break;
    case kTick:
        line(0, 0, 0, 1);
        break;
    }
    if (mode & kCircle)
        arcProc({center, frame.xAxis, frame.yAxis});
    if (mode & kSquare)
        drawLoop(std::array{frame.at(-1, -1), frame.at(1, -1), frame.at(1, 1), frame.at(-1, 1)}, false);
}

void OdGiBaseVectorizer::text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction,
                              const OdString& text, const OdGiTextStyle& style, bool raw)
{
    if (!effectivelyVisible())
        return;
    const OdGeMatrix3d matrix = getModelToWorldTransform();
    const OdGeVector3d x = direction.normal();
    // The axes are normalised before the matrix is applied, not after, so that the scale or
    // mirroring of a block stays in them and reaches the text.
    OdGiFrame frame{matrix * position, matrix * x, matrix * normal.crossProduct(x).normal()};
    textProc(frame, text, style, raw);
    if (const OdGeVector3d rise = extrusion(normal); rise != OdGeVector3d()) {
        frame.origin += rise;
        textProc(frame, text, style, raw);
    }
}

void OdGiBaseVectorizer::image(const QImage& picture, const OdGePoint3d& origin, const OdGeVector3d& width,
                               const OdGeVector3d& height)
{
    if (picture.isNull() || !effectivelyVisible())
        return;
    const OdGeMatrix3d matrix = getModelToWorldTransform();
    // The sides are mapped as vectors and keep their length, which is the size of the picture in
    // the world.
    imageProc({matrix * origin, matrix * width, matrix * height}, picture);
}

std::vector<OdGePoint3d> OdGiBaseVectorizer::fromEye(Points points) const
{
    const OdGeMatrix3d eyeToWorld = viewport().getEyeToWorldTransform();
    std::vector<OdGePoint3d> world;
    for (const OdGePoint3d& point : points)
        world.push_back(eyeToWorld * point);
    return world;
}

void OdGiBaseVectorizer::polylineEye(Points points)
{
    if (!points.empty() && effectivelyVisible())
        polylineProc(fromEye(points), 0);
}

void OdGiBaseVectorizer::polygonEye(Points points)
{
    if (effectivelyVisible())
        drawLoop(fromEye(points), m_traits.fillType() == kOdGiFillAlways);
}
