#include "sdk/entities/text/OdDbText.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/text/OdTextBox.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdGiTextShape.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbText, OdDbEntity, "AcDbText", "TEXT");

namespace {

constexpr int kBackward = 2;
constexpr int kUpsideDown = 4;

OdGeVector3d directionIn(const OdGeVector3d& normal, double rotation)
{
    return OdGeMatrix3d::planeToWorld(normal) * OdGeVector3d(OdGeVector2d::polar(rotation));
}

double rotationIn(const OdGeVector3d& normal, const OdGeVector3d& direction)
{
    return (OdGeMatrix3d::worldToPlane(normal) * direction).convert2d().angle();
}

} // namespace

/// The text as it is drawn. It is worked out from the justification each time, because the stored position may have
/// been measured with a font that is not installed here.
struct OdDbText::Setting {
    OdString text;
    OdGiTextStyle style;
    Placement placement;
    OdGeMatrix3d textToWorld;

    OdTextBox box() const
    {
        const OdGeExtents2d ink = textExtentsBox(style, text).ink;
        return {ink.isValidExtents() ? ink : OdGeExtents2d({}, {0, style.textSize()}), textToWorld};
    }
};

OdString OdDbText::shownText() const
{
    return odTextFieldValue(*this).value_or(m_text);
}

void OdDbText::setTextString(const OdString& text)
{
    assertWriteEnabled();
    m_text = text;
}

void OdDbText::setTextStyle(OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    assertWriteEnabled();
    m_style = style;
}

void OdDbText::setPosition(const OdGePoint3d& position)
{
    assertWriteEnabled();
    m_placement.position = position;
}

void OdDbText::setAlignmentPoint(const OdGePoint3d& point)
{
    assertWriteEnabled();
    m_alignmentPoint = point;
}

void OdDbText::setNormal(const OdGeVector3d& normal)
{
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_normal = normal.normal();
}

void OdDbText::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

void OdDbText::setRotation(double angle)
{
    assertWriteEnabled();
    m_placement.rotation = OdGe::normalizeAngle(angle);
}

void OdDbText::setHeight(double height)
{
    if (!(height > 0))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_placement.height = height;
}

void OdDbText::setWidthFactor(double factor)
{
    if (!(factor > 0))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_placement.widthFactor = factor;
}

void OdDbText::setOblique(double angle)
{
    assertWriteEnabled();
    m_oblique = angle;
}

bool OdDbText::isMirroredInX() const
{
    return m_mirroring & kBackward;
}

void OdDbText::mirrorInX(bool mirrored)
{
    assertWriteEnabled();
    m_mirroring = mirrored ? m_mirroring | kBackward : m_mirroring & ~kBackward;
}

bool OdDbText::isMirroredInY() const
{
    return m_mirroring & kUpsideDown;
}

void OdDbText::mirrorInY(bool mirrored)
{
    assertWriteEnabled();
    m_mirroring = mirrored ? m_mirroring | kUpsideDown : m_mirroring & ~kUpsideDown;
}

void OdDbText::setHorizontalMode(OdDb::TextHorzMode mode)
{
    assertWriteEnabled();
    m_horizontalMode = mode;
}

void OdDbText::setVerticalMode(OdDb::TextVertMode mode)
{
    assertWriteEnabled();
    m_verticalMode = mode;
}

void OdDbText::setTextFrom(const OdDbText* source)
{
    assertWriteEnabled();
    m_text = source->m_text;
    m_style = source->m_style;
    m_placement = source->m_placement;
    m_alignmentPoint = source->m_alignmentPoint;
    m_normal = source->m_normal;
    m_thickness = source->m_thickness;
    m_oblique = source->m_oblique;
    m_mirroring = source->m_mirroring;
    m_horizontalMode = source->m_horizontalMode;
    m_verticalMode = source->m_verticalMode;
}

bool OdDbText::isDefaultAlignment() const
{
    return m_horizontalMode == OdDb::kTextLeft && m_verticalMode == OdDb::kTextBase;
}

bool OdDbText::spansTwoPoints() const
{
    return m_horizontalMode == OdDb::kTextAlign || m_horizontalMode == OdDb::kTextFit;
}

OdGePoint3d OdDbText::anchor() const
{
    return isDefaultAlignment() || spansTwoPoints() ? position() : m_alignmentPoint;
}

std::pair<OdGeVector3d, OdGeVector3d> OdDbText::readingAxes() const
{
    const OdGeVector3d direction = directionIn(m_normal, rotation());
    const OdGeVector3d up = m_normal.crossProduct(direction);
    return {isMirroredInX() ? -direction : direction, isMirroredInY() ? -up : up};
}

void OdDbText::stretchBetweenPoints(Setting& setting) const
{
    const OdGeVector3d span = (m_alignmentPoint - position()).orthoProject(m_normal);
    if (span.isZeroLength())
        return;
    setting.placement.rotation = rotationIn(m_normal, span);

    setting.style.setVertical(false);
    const double length = textExtentsBox(setting.style, setting.text).advance.length();
    const double factor = span.length() / length;
    // Text that fits already is left exactly as it is, so that adjusting twice changes nothing.
    if (!std::isfinite(factor) || std::abs(factor - 1) < OdGeContext::gTol.equalVector())
        return;
    if (m_horizontalMode == OdDb::kTextAlign)
        setting.style.setTextSize(setting.placement.height = setting.style.textSize() * factor);
    else
        setting.style.setXScale(setting.placement.widthFactor *= factor);
}

/// From the start of the text to its alignment point.
OdGeVector2d OdDbText::justificationOffset(const Setting& setting) const
{
    const OdGiTextStyle& style = setting.style;
    const OdGiTextExtents extents = textExtentsBox(style, setting.text);
    const double share = m_horizontalMode == OdDb::kTextLeft ? 0 : m_horizontalMode == OdDb::kTextRight ? 1 : 0.5;
    const OdGeVector2d along = extents.advance * share;
    if (style.isVertical() && style.getFont()->supportsVerticalMode())
        return along;
    if (m_horizontalMode == OdDb::kTextMid)
        return {along.x, extents.ink.isValidExtents() ? extents.ink.center().y : 0};

    const double level = m_verticalMode == OdDb::kTextTop       ? 1
                         : m_verticalMode == OdDb::kTextVertMid ? 0.5
                         : m_verticalMode == OdDb::kTextBottom  ? -style.getFont()->getBelow()
                                                                : 0;
    return {along.x, (isMirroredInY() ? -level : level) * style.textSize()};
}

OdDbText::Setting OdDbText::setting(const OdDbDatabase* database) const
{
    Setting setting{.text = shownText(), .placement = m_placement};
    OdGiTextStyle& style = setting.style;
    giFromDbTextStyle(m_style.isNull() && database ? database->getTextStyleStandardId() : m_style, style);
    if (height() > 0)
        style.setTextSize(height());
    style.setXScale(widthFactor());
    style.setObliquingAngle(m_oblique);
    style.setBackward(isMirroredInX());
    style.setUpsideDown(isMirroredInY());

    if (spansTwoPoints())
        stretchBetweenPoints(setting);
    const OdGeVector3d direction = directionIn(m_normal, setting.placement.rotation);
    const OdGeVector3d up = m_normal.crossProduct(direction);
    if (!spansTwoPoints() && !isDefaultAlignment()) {
        const OdGeVector2d offset = justificationOffset(setting);
        setting.placement.position = m_alignmentPoint - direction * offset.x - up * offset.y;
    }
    const OdGePoint3d start = spansTwoPoints() && isMirroredInX() ? m_alignmentPoint : setting.placement.position;
    setting.textToWorld.setCoordSystem(start, direction, up, m_normal);
    return setting;
}

void OdDbText::adjustAlignment(const OdDbDatabase* database)
{
    if (isDefaultAlignment())
        return;
    if (const Placement adjusted = setting(database).placement; adjusted != m_placement) {
        assertWriteEnabled();
        m_placement = adjusted;
    }
}

void OdDbText::getBoundingPoints(OdGePoint3dArray& corners) const
{
    corners = setting().box().corners();
}

OdResult OdDbText::getGeomExtents(OdGeExtents3d& extents) const
{
    const Setting set = setting();
    OdGiTextShape shape = shapeText(set.style, set.text);
    for (const auto& [from, to] : shape.lines)
        shape.ink.addPoint(from).addPoint(to);
    if (!shape.ink.isValidExtents())
        return eInvalidExtents;
    extents = OdTextBox(shape.ink, set.textToWorld).extents();
    extents.expandBy(m_normal * m_thickness);
    return eOk;
}

OdResult OdDbText::explode(OdDbEntityPtrArray& parts) const
{
    const Setting set = setting();
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal) * set.textToWorld;
    const auto addPolyline = [&](std::span<const OdGePoint2d> points, const OdGeMatrix2d& placement, bool closed) {
        const auto polyline = OdDbPolyline::createObject();
        polyline->setPropertiesFrom(this);
        polyline->setNormal(m_normal);
        polyline->setElevation(toPlane.getCsOrigin().z);
        polyline->setThickness(m_thickness);
        for (const OdGePoint2d& point : points)
            polyline->addVertexAt(polyline->numVerts(), (toPlane * OdGePoint3d(placement * point)).convert2d());
        polyline->setClosed(closed);
        parts.append(polyline);
    };

    const OdGiTextShape shape = shapeText(set.style, set.text);
    for (const OdGiTextShape::PlacedGlyph& placed : shape.glyphs) {
        for (const auto& contour : placed.glyph->contours)
            addPolyline(contour, shape.placementOf(placed), true);
    }
    for (const auto& line : shape.lines)
        addPolyline(line, {}, false);
    return eOk;
}

OdResult OdDbText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(anchor(), m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbText::edges() const
{
    return setting().box().edges();
}

OdResult OdDbText::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                  const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
    if (mode == OdDb::kOsModeIns)
        points.append(anchor());
    else if (mode == OdDb::kOsModeNode)
        return getGripPoints(points);
    return eOk;
}

OdResult OdDbText::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(setting().placement.position);
    if (!isDefaultAlignment())
        points.append(m_alignmentPoint);
    return eOk;
}

OdResult OdDbText::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    const bool first = indexes.contains(0);
    const bool second = indexes.contains(1);
    if (!first && !second)
        return eOk;
    assertWriteEnabled();
    if (spansTwoPoints() && first != second) {
        (first ? m_placement.position : m_alignmentPoint) += offset.orthoProject(m_normal);
        adjustAlignment();
    } else {
        m_placement.position += offset;
        m_alignmentPoint += offset;
    }
    return eOk;
}

OdResult OdDbText::subTransformBy(const OdGeMatrix3d& matrix)
{
    // Worked out again through its direction, the rotation of a text that is only moved would move in its last digits.
    if (matrix == OdGeMatrix3d::translation(matrix.getCsOrigin().asVector())) {
        if (matrix == OdGeMatrix3d::kIdentity)
            return eOk;
        assertWriteEnabled();
        m_placement.position.transformBy(matrix);
        m_alignmentPoint.transformBy(matrix);
        return eOk;
    }
    const auto [forward, upward] = readingAxes();
    const OdGeVector3d baseline = matrix * forward;
    const OdGeVector3d stem = matrix * (upward + forward * std::tan(m_oblique));
    const OdGeVector3d rise = stem.orthoProject(baseline.normal());
    if (baseline.isZeroLength() || rise.isZeroLength())
        return eDegenerateGeometry;

    assertWriteEnabled();
    // A mirror image keeps its side of the plane. Text between two points must go on running from the first.
    if (matrix.det() < 0)
        m_mirroring ^= spansTwoPoints() ? kUpsideDown : kBackward;
    const OdGeVector3d direction = isMirroredInX() ? -baseline.normal() : baseline.normal();
    const OdGeVector3d normal = direction.crossProduct(isMirroredInY() ? -rise : rise).normal();

    m_thickness *= (matrix * m_normal).dotProduct(normal);
    m_normal = normal;
    m_placement.position.transformBy(matrix);
    m_alignmentPoint.transformBy(matrix);
    m_placement.rotation = rotationIn(normal, direction);
    if (matrix.isUniScaledOrtho()) {
        m_placement.height *= matrix.scale();
    } else {
        m_placement.height *= rise.length();
        m_placement.widthFactor *= baseline.length() / rise.length();
        m_oblique = std::atan2(stem.dotProduct(baseline.normal()), rise.length());
    }
    return eOk;
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* draw) const
{
    const Setting set = setting(draw->database());
    draw->subEntityTraits().setThickness(m_thickness);
    draw->geometry().text(set.textToWorld.getCsOrigin(), m_normal, set.textToWorld.getCsXAxis(), set.text, set.style);
    return true;
}

void OdDbText::subSetDatabaseDefaults(OdDbDatabase* database)
{
    if (m_style.isNull())
        m_style = database->get(OdVar::TEXTSTYLE);
    if (height() <= 0)
        m_placement.height = database->get(OdVar::TEXTSIZE);
}

bool OdDbText::subLoaded()
{
    if (m_style.isNull())
        m_style = database()->getTextStyleStandardId();
    subSetDatabaseDefaults(database());
    return true;
}

void OdDbText::subClose()
{
    adjustAlignment();
}

void OdDbText::describe(OdDbFiler& filer)
{
    describeText(filer);
    filer.subclass("AcDbText");
    describeVerticalMode(filer, 73);
}

void OdDbText::describeText(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbText");

    // A file holds the points in the plane system of a normal that comes after them.
    const bool readsFile = filer.isFile() && filer.isLoading();
    if (readsFile)
        OdDbPlaneFields::describeNormal(filer, m_normal, m_inFile.normal);
    const auto planePoint = [&](int code, OdGePoint3d& point, OdDbFileForm<OdGePoint3d>& form) {
        return OdDbPlaneFields::describePlanePoint(filer, code, point, form, m_normal);
    };

    filer.optional(39, m_thickness, 0.0);
    planePoint(10, m_placement.position, m_inFile.position);
    // A height that the file's places round to nought would read as none, and the drawing's default would take its
    // place.
    filer.exact(40, m_placement.height);
    filer.field(1, m_text);
    m_inFile.rotation.describeDegrees(filer, 50, m_placement.rotation);
    filer.exact([&] { filer.optional(41, m_placement.widthFactor, 1.0); });
    m_inFile.oblique.describeDegrees(filer, 51, m_oblique);
    filer.recordName(7, m_style, OdDb::Table::TextStyle);
    filer.optional(71, m_mirroring, 0);
    filer.optional(72, m_horizontalMode, OdDb::kTextLeft);
    filer.field(OdDbFiler::kFileForm, m_cameWithAlignmentPoint);
    if (readsFile) {
        m_cameWithAlignmentPoint = planePoint(11, m_alignmentPoint, m_inFile.alignmentPoint);
        if (!m_cameWithAlignmentPoint)
            m_alignmentPoint = position();
    } else if (!filer.isFile() || !isDefaultAlignment() || m_cameWithAlignmentPoint) {
        planePoint(11, m_alignmentPoint, m_inFile.alignmentPoint);
    }

    if (!readsFile) {
        OdDbPlaneFields::describeNormal(filer, m_normal, m_inFile.normal);
        return;
    }
    if (widthFactor() <= 0)
        m_placement.widthFactor = 1;
    if (m_horizontalMode < OdDb::kTextLeft || m_horizontalMode > OdDb::kTextFit)
        m_horizontalMode = OdDb::kTextLeft;
}

void OdDbText::describeVerticalMode(OdDbFiler& filer, int code)
{
    filer.optional(code, m_verticalMode, OdDb::kTextBase);
    if (filer.isLoading() && (m_verticalMode < OdDb::kTextBase || m_verticalMode > OdDb::kTextTop))
        m_verticalMode = OdDb::kTextBase;
}
