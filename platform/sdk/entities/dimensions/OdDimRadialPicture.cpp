#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"

#include <cmath>

namespace {

constexpr double kTiny = 1e-10;

/// A radius or a diameter: a line along a ray from the centre that ends in an arrowhead on the curve, and a text
/// inside the curve on that line or outside it at the end of a leader.
class RadialPictureBuilder {
public:
    /// The line runs from `lineStart` to the chord point; a diameter has an arrowhead at its start too. A jogged
    /// radius, whose centre lies far away, has its text on its line unless the user put it elsewhere.
    RadialPictureBuilder(OdDimPicture& picture, const OdGePoint2d& center, const OdGePoint2d& chord,
                         const OdGePoint2d& lineStart, bool arrowAtStart, bool jogged = false)
        : m_picture(picture), m_dimension(picture.dimension()), m_center(center), m_chord(chord),
          m_lineStart(lineStart), m_arrowAtStart(arrowAtStart), m_jogged(jogged), m_radius(center.distanceTo(chord)),
          m_along(m_radius > kTiny ? (chord - center) / m_radius : OdGeVector2d::kXAxis)
    {}

    void build(const OdString& measured);

private:
    OdGeVector2d textDirection(bool inside) const
    {
        return (inside ? m_dimension.dimtih() : m_dimension.dimtoh()) ? m_picture.horizontal() : odDimReadable(m_along);
    }
    OdGePoint2d defaultMiddle(const OdGeVector2d& size, const OdGeVector2d& direction, bool inside) const;
    void addLine(bool breakForText, const OdGePoint2d& middle, const OdGeVector2d& size, const OdGeVector2d& direction);
    void addLeader(const OdGePoint2d& middle, const OdGeVector2d& size, const OdGeVector2d& direction);

    OdDimPicture& m_picture;
    const OdDbDimension& m_dimension;
    OdGePoint2d m_center;
    OdGePoint2d m_chord;
    OdGePoint2d m_lineStart;
    bool m_arrowAtStart;
    bool m_jogged;
    double m_radius;
    OdGeVector2d m_along; ///< From the centre to the chord point, of unit length.
};

OdGePoint2d RadialPictureBuilder::defaultMiddle(const OdGeVector2d& size, const OdGeVector2d& direction,
                                                bool inside) const
{
    const double gap = m_picture.gap();
    OdGePoint2d middle =
        inside ? m_lineStart + (m_chord - m_lineStart) / 2
               : m_chord + m_along * (m_picture.arrowSize() + gap + odDimHalfExtent(size, direction, m_along));
    if (!direction.isParallelTo(m_along))
        return middle;
    const OdGeVector2d up = direction.perpVector() * (gap + size.y / 2);
    switch (odDimTextSide(m_dimension.dimtad())) {
    case OdDimTextSide::kAbove:
    case OdDimTextSide::kOutside:
        return middle + up;
    case OdDimTextSide::kBelow:
        return middle - up;
    default:
        return middle + direction.perpVector() * (m_dimension.dimtvp() * m_picture.textHeight());
    }
}

void RadialPictureBuilder::addLine(bool breakForText, const OdGePoint2d& middle, const OdGeVector2d& size,
                                   const OdGeVector2d& direction)
{
    const OdGeVector2d along = m_chord - m_lineStart;
    const double length = along.length();
    if (length <= kTiny)
        return;
    const OdGeVector2d unit = along / length;
    if (breakForText) {
        const double at = (middle - m_lineStart).dotProduct(unit);
        const double half = odDimHalfExtent(size, direction, unit) + m_picture.gap();
        if (at - half > 0)
            m_picture.addDimensionLine(m_lineStart, m_lineStart + unit * std::min(at - half, length));
        if (at + half < length)
            m_picture.addDimensionLine(m_lineStart + unit * std::max(at + half, 0.0), m_chord);
        return;
    }
    m_picture.addDimensionLine(m_lineStart, m_chord);
}

void RadialPictureBuilder::addLeader(const OdGePoint2d& middle, const OdGeVector2d& size, const OdGeVector2d& direction)
{
    const OdGeVector2d fromCenter = middle - m_center;
    const double across = std::abs(m_along.crossProduct(fromCenter));
    if (across <= odDimHalfExtent(size, direction, m_along.perpVector()) + kTiny) {
        // The text sits on the ray: the leader runs along it to a gap before the edge of the text's box.
        const double alongText = std::abs(m_along.dotProduct(direction));
        const double acrossText = std::abs(m_along.dotProduct(direction.perpVector()));
        const double toEdge = std::min(alongText > kTiny ? size.x / 2 / alongText : HUGE_VAL,
                                       acrossText > kTiny ? size.y / 2 / acrossText : HUGE_VAL);
        const double reach = fromCenter.dotProduct(m_along) - toEdge - m_picture.gap();
        if (reach > m_radius)
            m_picture.addDimensionLine(m_chord, m_center + m_along * reach);
        return;
    }
    // Elsewhere it runs to the middle of the text's nearer side.
    const double side = direction.dotProduct(middle - m_chord) > 0 ? -1 : 1;
    m_picture.addDimensionLine(m_chord, middle + direction * (side * (size.x / 2 + m_picture.gap())));
}

void RadialPictureBuilder::build(const OdString& measured)
{
    const auto [above, below] = odDimSplitAtLineBreak(odDimShownText(m_dimension.dimensionText(), measured));
    const OdGeVector2d size = m_picture.textSize(above);
    const bool userPlaced = !m_dimension.isUsingDefaultTextPosition();

    bool inside = m_dimension.dimtix() || m_jogged;
    OdGePoint2d middle;
    if (userPlaced) {
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_dimension.normal());
        middle = (toPlane * m_dimension.textPosition()).convert2d();
        inside = middle.distanceTo(m_center) < m_radius;
    }
    const OdGeVector2d direction = textDirection(inside);
    if (!userPlaced)
        middle = defaultMiddle(size, direction, inside);

    const bool lineInside = inside || m_dimension.dimtofl();
    if (lineInside) {
        const bool centredOnLine =
            inside && !userPlaced && !above.isEmpty() &&
            (odDimTextSide(m_dimension.dimtad()) == OdDimTextSide::kOnLine || !direction.isParallelTo(m_along));
        addLine(centredOnLine, middle, size, direction);
        m_picture.addArrowhead(m_chord, m_along, false);
        if (m_arrowAtStart)
            m_picture.addArrowhead(m_lineStart, -m_along, true);
    } else {
        // From outside, the arrowhead points at the centre.
        m_picture.addArrowhead(m_chord, -m_along, false);
        if (!m_jogged)
            m_picture.addCenterMark(m_center, m_radius);
    }
    if (!inside && !above.isEmpty())
        addLeader(middle, size, direction);

    const OdGeVector2d placed = m_picture.addText(above, middle, direction);
    if (!below.isEmpty()) {
        const OdGeVector2d belowSize = m_picture.textSize(below);
        m_picture.addText(below, middle - direction.perpVector() * ((placed.y + belowSize.y) / 2 + m_picture.gap()),
                          direction);
    }
}

} // namespace

OdResult odDimBuildRadialPicture(OdDimPicture& picture, const OdGePoint2d& center, const OdGePoint2d& chord,
                                 const std::optional<OdGePoint2d>& farChord)
{
    const OdDbDimension& dimension = picture.dimension();
    const OdString measured =
        odDimMeasuredText(dimension, dimension.measurement(), odDimDefaultPrefix(dimension, farChord ? "%%c" : "R"));
    RadialPictureBuilder(picture, center, chord, farChord.value_or(center), farChord.has_value()).build(measured);
    return eOk;
}

OdResult odDimBuildJoggedPicture(OdDimPicture& picture, const OdGePoint2d& center, const OdGePoint2d& chord,
                                 const OdGePoint2d& standIn, const OdGePoint2d& jog, double jogAngle)
{
    const double radius = center.distanceTo(chord);
    if (radius <= kTiny)
        return eDegenerateGeometry;
    const OdGeVector2d along = (chord - center) / radius;
    // The line leaves the stand-in parallel to the ray from the centre, runs past the jog point, turns back across
    // to the ray through the jog point at the jog angle, and goes on along the ray to the curve: a zigzag, as other
    // programs draw it.
    const double offset = (standIn - center).dotProduct(along.perpVector());
    OdGePoint2d onRay = standIn - along.perpVector() * offset;
    if (std::abs(offset) > kTiny) {
        const OdGeVector2d across = along.perpVector() * (offset > 0 ? 1 : -1);
        const double slope = std::tan(std::clamp(std::abs(jogAngle), OdGe::toRadians(5), kHalfPi - 1e-9));
        const double fromRay = (jog - center).dotProduct(across);
        const double fromStandIn = std::abs(offset) - fromRay;
        onRay = jog - across * fromRay - along * (fromRay / slope);
        const OdGePoint2d offRay = jog + across * fromStandIn + along * (fromStandIn / slope);
        picture.addDimensionLine(standIn, offRay);
        picture.addDimensionLine(offRay, onRay);
    }
    const OdDbDimension& dimension = picture.dimension();
    RadialPictureBuilder(picture, center, chord, onRay, false, true)
        .build(odDimMeasuredText(dimension, dimension.measurement(), odDimDefaultPrefix(dimension, "R")));
    return eOk;
}
