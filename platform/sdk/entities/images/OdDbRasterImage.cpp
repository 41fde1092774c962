/*
 * Places a picture in space by an origin and two vectors that span one pixel, which the size in
 * pixels multiplies up to the whole image. The pixels come from a separate definition object, and
 * an owned reactor, hooked to that definition when the image is closed, links the two. The clip
 * boundary becomes an outline in pixels, then a closed frame in the world. Set the definition
 * before the orientation, because the sides are divided by the size that the definition brings.
 */
#include "sdk/entities/images/OdDbRasterImage.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/images/OdDbRasterImageDefReactor.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

#include <QPainter>
#include <QPainterPath>

ODRX_DEFINE_STORED_MEMBERS(OdDbRasterImage, OdDbEntity, "AcDbRasterImage", "IMAGE");

namespace {

constexpr OdGeVector2d kHalfPixel{0.5, 0.5};
constexpr int kMiddleGrip = 0;

OdGePoint2dArray rectangle(const OdGePoint2d& corner, const OdGePoint2d& opposite)
{
    return {corner, {opposite.x, corner.y}, opposite, {corner.x, opposite.y}};
}

} // namespace

void OdDbRasterImage::setImageDefId(OdDbObjectId definition)
{
    odDbAssertOwnReference(*this, definition);
    assertWriteEnabled();
    // The reactor must leave the former definition while m_definition still names it; after the
    // assignment below that id is lost.
    if (const OdDbObjectPtr former = m_reactor.id() ? m_definition.openObject(OdDb::kForWrite) : nullptr)
        former->removePersistentReactor(m_reactor.id());
    m_definition = definition;
    if (m_reactor.isErased())
        m_reactor = OdDbOwned(OdDbRasterImageDefReactor::createObject(), this);

    // A definition that cannot be opened or has an empty size leaves the old size standing, so no
    // zero gets into m_size, by which setOrientation divides.
    const auto source = definition.openAs<OdDbRasterImageDef>();
    if (source && source->size().x > 0 && source->size().y > 0)
        m_size = source->size();
    m_clipped = false;
    m_clipType = kRect;
    // Clip points count from the middle of the first pixel, so a picture of 640 by 480 spans
    // (-0.5, -0.5) to (639.5, 479.5).
    m_clip = {OdGePoint2d::kOrigin - kHalfPixel, OdGePoint2d::kOrigin + m_size - kHalfPixel};
}

void OdDbRasterImage::subClose()
{
    OdDbEntity::subClose();
    // Closing happens many times, so the check for an existing entry keeps the reactor from being
    // added twice. Without a valid reactor id there is nothing to register yet.
    const OdDbObjectPtr definition = m_reactor.id().isValid() ? m_definition.openObject(OdDb::kForWrite) : nullptr;
    if (definition && !definition->hasPersistentReactor(m_reactor.id()))
        definition->addPersistentReactor(m_reactor.id());
}

OdResult OdDbRasterImage::subErase(bool erasing)
{
    if (const OdDbObjectPtr reactor = m_reactor.open(OdDb::kForWrite, true))
        reactor->erase(erasing);
    return OdDbEntity::subErase(erasing);
}

void OdDbRasterImage::getOrientation(OdGePoint3d& origin, OdGeVector3d& width, OdGeVector3d& height) const
{
    origin = m_origin;
    width = m_pixelWidth * m_size.x;
    height = m_pixelHeight * m_size.y;
}

void OdDbRasterImage::setOrientation(const OdGePoint3d& origin, const OdGeVector3d& width, const OdGeVector3d& height)
{
    assertWriteEnabled();
    m_origin = origin;
    // A side of 64 over 640 pixels stores 0.1 for each pixel. With the initial size of 1 it would
    // store 64, and a later definition 640 pixels wide would stretch the side to 40960.
    m_pixelWidth = width / m_size.x;
    m_pixelHeight = height / m_size.y;
}

void OdDbRasterImage::setDisplayOpt(ImageDisplayOpt option, bool on)
{
    assertWriteEnabled();
    m_options = on ? m_options | option : m_options & ~option;
}

OdGePoint2dArray OdDbRasterImage::outline() const
{
    if (!isClipped())
        return rectangle({}, OdGePoint2d::kOrigin + m_size);
    OdGePoint2dArray points = m_clip.size() == 2 ? rectangle(m_clip[0], m_clip[1]) : m_clip;
    // A polygon may repeat its first point at the end. frame() closes the outline itself, so the
    // repeat would add a side of no length.
    if (points.first() == points.last())
        points.removeLast();
    for (OdGePoint2d& point : points)
        point += kHalfPixel;
    return points;
}

OdGePoint3dArray OdDbRasterImage::frame() const
{
    OdGePoint3dArray points;
    // Pixel rows count down from the top while m_origin is the lower left corner, so in a height
    // of 480 row 0 lies 480 pixel heights up.
    for (const OdGePoint2d& pixel : outline())
        points.append(m_origin + m_pixelWidth * pixel.x + m_pixelHeight * (m_size.y - pixel.y));
    points.append(points.first());
    return points;
}

// Runs round the image from the origin, so the corner two places on is the opposite one;
// moveGripPointsAt relies on this order.
OdGePoint3dArray OdDbRasterImage::corners() const
{
    const OdGeVector3d width = m_pixelWidth * m_size.x;
    const OdGeVector3d height = m_pixelHeight * m_size.y;
    return {m_origin, m_origin + width, m_origin + width + height, m_origin + height};
}

OdResult OdDbRasterImage::getGeomExtents(OdGeExtents3d& extents) const
{
    extents = {};
    // An inverted clip shows the picture outside the outline, so the whole image counts.
    for (const OdGePoint3d& point : m_clipInverted ? corners() : frame())
        extents.addPoint(point);
    return eOk;
}

OdResult OdDbRasterImage::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_origin, m_pixelWidth.normal(), m_pixelHeight.normal());
    planarity = OdDb::kPlanar;
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbRasterImage::edges() const
{
    const OdGePoint3dArray points = frame();
    std::vector<Edge> sides;
    for (int index = 1; index < points.size(); ++index)
        sides.push_back({std::make_shared<OdGeLineSeg3d>(points[index - 1], points[index]), index});
    return sides;
}

OdResult OdDbRasterImage::subTransformBy(const OdGeMatrix3d& matrix)
{
    assertWriteEnabled();
    m_origin = matrix * m_origin;
    m_pixelWidth = matrix * m_pixelWidth;
    m_pixelHeight = matrix * m_pixelHeight;
    return eOk;
}

OdResult OdDbRasterImage::getGripPoints(OdGePoint3dArray& points) const
{
    const OdGePoint3dArray all = corners();
    points.append(all[0].midpointTo(all[2]));
    points.append(all);
    return eOk;
}

OdResult OdDbRasterImage::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    if (indexes.empty())
        return eOk;
    if (indexes.size() > 1 || indexes[0] == kMiddleGrip)
        return transformBy(OdGeMatrix3d::translation(offset));

    const OdGePoint3dArray all = corners();
    const int corner = indexes[0] - 1;
    const OdGePoint3d fixed = all[(corner + 2) % all.size()];
    const OdGeVector3d diagonal = all[corner] - fixed;
    // The dragged corner is projected on the diagonal: with a diagonal of (4, 3) and an offset of
    // (4, -3), the dot product of (8, 0) and (4, 3) over 25 gives 1.28. Nought or less means that
    // the corner was pulled level with or past the fixed one, which would flatten or mirror the
    // image.
    const double factor = (diagonal + offset).dotProduct(diagonal) / diagonal.lengthSqrd();
    return factor > 0 ? transformBy(OdGeMatrix3d::scaling(factor, fixed)) : eInvalidInput;
}

QImage OdDbRasterImage::clippedAndFaded(const QImage& picture) const
{
    constexpr double kFullFade = 100;
    if (!isClipped() && m_fade == 0)
        return picture;

    QPolygonF polygon;
    // The picture may differ in size from m_size: at 1280 pixels across instead of 640, x = 320
    // becomes 640.
    for (const OdGePoint2d& point : outline())
        polygon.append({point.x * picture.width() / m_size.x, point.y * picture.height() / m_size.y});
    QPainterPath shown;
    shown.addPolygon(polygon);
    // A painter path fills by the odd-even rule, so a rectangle around the polygon turns the
    // polygon into a hole.
    if (isClipped() && m_clipInverted)
        shown.addRect(picture.rect());

    QImage result(picture.size(), QImage::Format_ARGB32_Premultiplied);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    painter.setOpacity(1 - m_fade / kFullFade);
    painter.fillPath(shown, picture);
    return result;
}

bool OdDbRasterImage::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (isSetDisplayOpt(kShow) && odGiIsForDisplay(draw->regenType())) {
        const auto definition = m_definition.openAs<OdDbRasterImageDef>();
        if (const QImage picture = definition ? definition->image() : QImage(); !picture.isNull()) {
            draw->geometry().image(clippedAndFaded(picture), m_origin, m_pixelWidth * m_size.x,
                                   m_pixelHeight * m_size.y);
        }
    }
    const OdGePoint3dArray points = frame();
    draw->geometry().polyline({points.begin(), points.end()}, nullptr, 1);
    return true;
}

void OdDbRasterImage::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    int classVersion = 0;
    filer.subclass("AcDbRasterImage");
    filer.field(90, classVersion);
    filer.field(10, m_origin);
    filer.field(11, m_pixelWidth);
    filer.field(12, m_pixelHeight);
    filer.field(13, m_size);
    filer.field(340, m_definition);
    filer.field(70, m_options);
    filer.field(280, m_clipped);
    filer.field(281, m_brightness);
    filer.field(282, m_contrast);
    filer.field(283, m_fade);
    filer.field(360, m_reactor);
    filer.field(71, m_clipType);
    filer.list(91, 14, m_clip);
    // Formats before R2010 are written without this flag, so an inverted clip does not survive
    // saving to them.
    if (filer.isLoading() || filer.version() >= OdDb::kDwgR2010)
        filer.field(290, m_clipInverted);
}
