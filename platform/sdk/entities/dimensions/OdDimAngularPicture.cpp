/*
 * Draws dimensions whose line is an arc: extension lines, arc, arrowheads and text.
 * odDimArcThrough turns a centre, two measured points and a point on the arc into a layout, and
 * odDimBuildAngularPicture checks a layout, fits its radius to text the user placed and runs the
 * builder on it. Angles are in radians and a sweep runs counter-clockwise from its start. The
 * builder does not change the layout; its methods read it and add their pieces to the shared
 * picture.
 */
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"

#include <cmath>

namespace {

// Serves as tolerance for lengths and for angles alike.
constexpr double kTiny = 1e-10;

OdGePoint2d onCircle(const OdGePoint2d& center, double radius, double angle)
{
    return center + OdGeVector2d::polar(angle) * radius;
}

/// Whether an angle lies in the sweep counter-clockwise from a start.
bool within(double angle, double start, double sweep)
{
    // Taking the difference first lets a sweep cross the zero angle: with a start of 350 degrees
    // and a sweep of 20, an angle of 5 degrees is 15 past the start and lies within.
    return OdGe::normalizeAngle(angle - start) <= sweep + kTiny;
}

// Holds references to the picture and its dimension, which must outlive it, and its own copy of
// the layout.
class AngularPictureBuilder {
public:
    AngularPictureBuilder(OdDimPicture& picture, const OdDimArcLayout& arc)
        : m_picture(picture), m_dimension(picture.dimension()), m_arc(arc)
    {}

    void addExtensionLines();
    /// The text, the arc and its arrowheads; above the text an arc symbol where asked.
    void addArcAndText(const OdString& measured, bool symbolAbove);

private:
    // Points the counter-clockwise way along the arc: at angle 0 it is (0, 1).
    OdGeVector2d tangent(double angle) const { return OdGeVector2d::polar(angle + kHalfPi); }
    void addExtensionLine(const OdDimArcEnd& end, double angle);
    /// The arc from one angle to another, the short way round, where it leaves the dimension's sweep.
    void addArcBeyond(double angle);
    void addArrowheads(bool inside);
    void addSymbolAbove(const OdGePoint2d& middle, const OdGeVector2d& size, const OdGeVector2d& direction);

    OdDimPicture& m_picture;
    const OdDbDimension& m_dimension;
    OdDimArcLayout m_arc;
};

void AngularPictureBuilder::addExtensionLine(const OdDimArcEnd& end, double angle)
{
    // The flag on the end decides, not its place along the arc, because odDimArcThrough may make
    // the second point the start of the sweep.
    if (end.first ? m_dimension.dimse1() : m_dimension.dimse2())
        return;
    const double scale = m_picture.scale();
    const double offset = m_dimension.dimexo() * scale;
    const double extension = m_dimension.dimexe() * scale;
    const double radius = m_arc.radius;
    double from = 0;
    double to = 0;
    // With the measured geometry reaching out to 10, an offset of 1 and an extension of 2, an arc
    // of radius 15 gets a line from 11 to 17. An arc of radius 5 inside geometry that begins at 10
    // gets one from 9 to 3.
    if (radius > end.farthest + kTiny) {
        from = end.farthest + offset;
        to = radius + extension;
    } else if (radius < end.nearest - kTiny) {
        from = end.nearest - offset;
        // Stopping at 0 keeps the line from running through the centre and out on the other side.
        to = std::max(radius - extension, 0.0);
    } else {
        return; // The arc meets what it measures.
    }
    // An offset longer than the line leaves none.
    const double outwards = radius > end.farthest ? 1 : -1;
    // The sign makes a proper line positive in both directions. Geometry reaching to 10 with an
    // offset of 1, an arc of radius 10.2 and an extension of 0.5 would run from 11 back to 10.7,
    // so nothing is drawn.
    if ((to - from) * outwards <= kTiny)
        return;
    m_picture.addExtensionLine(onCircle(m_arc.center, from, angle), onCircle(m_arc.center, to, angle), end.first);
}

void AngularPictureBuilder::addExtensionLines()
{
    addExtensionLine(m_arc.startEnd, m_arc.start);
    addExtensionLine(m_arc.endEnd, m_arc.start + m_arc.sweep);
}

void AngularPictureBuilder::addArcBeyond(double angle)
{
    if (within(angle, m_arc.start, m_arc.sweep))
        return;
    const double end = m_arc.start + m_arc.sweep;
    const double pastEnd = OdGe::normalizeAngle(angle - end);
    const double beforeStart = OdGe::normalizeAngle(m_arc.start - angle);
    // For an arc from 0 to 90 degrees, an angle of 120 adds the piece from 90 to 120, while 330
    // adds the piece from 330 up to the start. Both are drawn counter-clockwise, so the second
    // begins at the angle itself.
    if (pastEnd <= beforeStart)
        m_picture.addDimensionArc(m_arc.center, m_arc.radius, end, pastEnd);
    else
        m_picture.addDimensionArc(m_arc.center, m_arc.radius, angle, beforeStart);
}

void AngularPictureBuilder::addArrowheads(bool inside)
{
    // An arrowhead lies along its chord of the arc, its tip on the end.
    const double arrow = m_picture.arrowSize();
    // A chord as long as the arrowhead spans this angle: radius 5 and arrowhead 5 give 60 degrees.
    // The cap at 1 keeps asin defined when the arrowhead is longer than the arc's diameter.
    const double turn = 2 * std::asin(std::min(1.0, arrow / (2 * m_arc.radius)));
    const double end = m_arc.start + m_arc.sweep;
    const auto add = [&](double tipAngle, double tailAngle, bool first) {
        const OdGePoint2d tip = onCircle(m_arc.center, m_arc.radius, tipAngle);
        m_picture.addArrowhead(tip, tip - onCircle(m_arc.center, m_arc.radius, tailAngle), first);
    };
    if (inside) {
        add(m_arc.start, m_arc.start + turn, true);
        add(end, end - turn, false);
        return;
    }
    // From outside, with a piece of the arc for each to sit on.
    add(m_arc.start, m_arc.start - turn, true);
    add(end, end + turn, false);
    // Each piece spans two arrowheads, so the line shows beyond the arrowhead's tail. The first
    // starts early and runs up to the start of the arc, since sweeps run counter-clockwise.
    m_picture.addDimensionArc(m_arc.center, m_arc.radius, m_arc.start - 2 * turn, 2 * turn);
    m_picture.addDimensionArc(m_arc.center, m_arc.radius, end, 2 * turn);
}

void AngularPictureBuilder::addSymbolAbove(const OdGePoint2d& middle, const OdGeVector2d& size,
                                           const OdGeVector2d& direction)
{
    // A flat arc over the text, as wide as the text.
    const double half = size.x / 2;
    // Holding the rise to half the width makes the symbol a semicircle at most, which the asin
    // below relies on. Empty text has no rise and leaves before the division by it.
    const double rise = std::min(size.y / 2, half);
    if (rise <= kTiny)
        return;
    const OdGeVector2d up = direction.perpVector();
    // The radius of a circle through both ends and the top of the symbol: a half width of 4 and a
    // rise of 2 give (16 + 4) / 4 = 5. The ends then sit one gap above the text.
    const double radius = (half * half + rise * rise) / (2 * rise);
    const OdGePoint2d top = middle + up * (size.y / 2 + m_picture.gap() + rise);
    const double halfAngle = std::asin(std::min(1.0, half / radius));
    const double upAngle = up.angle();
    m_picture.addDimensionArc(top - up * radius, radius, upAngle - halfAngle, 2 * halfAngle);
}

void AngularPictureBuilder::addArcAndText(const OdString& measured, bool symbolAbove)
{
    const auto [above, below] = odDimSplitAtLineBreak(odDimShownText(m_dimension.dimensionText(), measured));
    const OdGeVector2d size = m_picture.textSize(above);
    const double arrow = m_picture.arrowSize();
    const double gap = m_picture.gap();
    const double middleAngle = m_arc.start + m_arc.sweep / 2;
    const OdGeVector2d radial = OdGeVector2d::polar(middleAngle);
    const OdDimTextSide side = odDimTextSide(m_dimension.dimtad());

    const OdGeVector2d direction = m_dimension.dimtih() ? m_picture.horizontal() : odDimReadable(tangent(middleAngle));
    const double length = m_arc.radius * m_arc.sweep;
    const double textAlong = above.isEmpty() ? 0 : 2 * (odDimHalfExtent(size, direction, tangent(middleAngle)) + gap);
    // Text that does not run along the tangent at the middle counts as standing on the arc for the
    // fit, whatever side DIMTAD asks for.
    const bool onArc = side == OdDimTextSide::kOnLine || !direction.isParallelTo(tangent(middleAngle));
    const bool arrowsFit = 2 * arrow <= length;
    // On the arc the text shares the length with two arrowheads: with a length of 10 and
    // arrowheads of 2, text up to 6 with its gaps fits. Beside the arc it may take all 10. DIMTIX
    // makes it count as fitting regardless.
    const bool textFits = (onArc ? textAlong + 2 * arrow : textAlong) <= length || m_dimension.dimtix();
    const bool arrowsInside = arrowsFit || m_dimension.dimsoxd();

    const bool userPlaced = !m_dimension.isUsingDefaultTextPosition();
    OdGePoint2d middle;
    bool breaksArc = false;
    if (userPlaced) {
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_dimension.normal());
        middle = (toPlane * m_dimension.textPosition()).convert2d();
        // Text on the centre has no direction from it, so the arc is not extended.
        if (!middle.isEqualTo(m_arc.center))
            addArcBeyond((middle - m_arc.center).angle());
    } else {
        const double outward = gap + odDimHalfExtent(size, direction, radial);
        double radius = m_arc.radius;
        // Text that does not fit goes outside the arc even when DIMTAD asks for another side, and
        // the arc then stays whole.
        if (!textFits || side == OdDimTextSide::kAbove || side == OdDimTextSide::kOutside)
            radius += outward;
        else if (side == OdDimTextSide::kBelow)
            radius -= outward;
        else
            breaksArc = !above.isEmpty();
        middle = onCircle(m_arc.center, radius, middleAngle);
        if (breaksArc && m_dimension.dimtvp() != 0)
            middle += direction.perpVector() * (m_dimension.dimtvp() * m_picture.textHeight());
    }

    if (breaksArc) {
        // Turns a length along the arc into an angle: 4 of text and gaps at radius 10 takes 0.2
        // radians on each side of the middle, so a sweep of 1 leaves two pieces of 0.3.
        const double half = (textAlong / 2) / m_arc.radius;
        m_picture.addDimensionArc(m_arc.center, m_arc.radius, m_arc.start, m_arc.sweep / 2 - half);
        m_picture.addDimensionArc(m_arc.center, m_arc.radius, middleAngle + half, m_arc.sweep / 2 - half);
    } else {
        m_picture.addDimensionArc(m_arc.center, m_arc.radius, m_arc.start, m_arc.sweep);
    }
    addArrowheads(arrowsInside);

    const OdGeVector2d placed = m_picture.addText(above, middle, direction);
    if (symbolAbove)
        addSymbolAbove(middle, placed, direction);
    if (!below.isEmpty()) {
        const OdGeVector2d belowSize = m_picture.textSize(below);
        m_picture.addText(below, middle - direction.perpVector() * ((placed.y + belowSize.y) / 2 + gap), direction);
    }
}

} // namespace

// Two arcs join the directions of the measured points, and arcPoint picks one. With the points at
// 0 and 90 degrees, an arcPoint at 45 gives a start of 0 and a sweep of 90; at 200 it gives a
// start of 90 and a sweep of 270, with the ends swapped. Each end keeps its flag, so the settings
// for the first and second line follow the points. Nearest and farthest are equal because a single
// point stands for each side.
OdDimArcLayout odDimArcThrough(const OdGePoint2d& center, const OdGePoint2d& first, const OdGePoint2d& second,
                               const OdGePoint2d& arcPoint)
{
    const double firstAngle = (first - center).angle();
    const double secondAngle = (second - center).angle();
    const double sweep = OdGe::normalizeAngle(secondAngle - firstAngle);
    const OdDimArcEnd firstEnd{center.distanceTo(first), center.distanceTo(first), true};
    const OdDimArcEnd secondEnd{center.distanceTo(second), center.distanceTo(second), false};
    const double radius = center.distanceTo(arcPoint);
    if (within((arcPoint - center).angle(), firstAngle, sweep))
        return {center, radius, firstAngle, sweep, firstEnd, secondEnd};
    return {center, radius, secondAngle, kTwoPi - sweep, secondEnd, firstEnd};
}

OdResult odDimBuildAngularPicture(OdDimPicture& picture, const OdDimArcLayout& arc, const OdString& measured,
                                  bool symbolAbove)
{
    // The builder divides by the radius, and without a sweep there is no arc to draw.
    if (arc.radius <= kTiny || arc.sweep <= kTiny)
        return eDegenerateGeometry;
    OdDimArcLayout placed = arc;
    const OdDbDimension& dimension = picture.dimension();
    if (!dimension.isUsingDefaultTextPosition() && dimension.dimtmove() == 0) {
        // The arc moves with the text that the user placed.
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(dimension.normal());
        // Text placed on the centre gives no usable radius, so the arc keeps the one it came with.
        if (const double radius = (toPlane * dimension.textPosition()).convert2d().distanceTo(arc.center);
            radius > kTiny)
            placed.radius = radius;
    }
    AngularPictureBuilder builder(picture, placed);
    builder.addExtensionLines();
    builder.addArcAndText(measured, symbolAbove);
    return eOk;
}
