/*
 * Draws dimensions with a straight dimension line. odDimBuildLinearPicture finds the line,
 * projects the measured points onto it and draws the extension lines, then hands the ends and the
 * split text to LinearPictureBuilder. The builder first settles whether text and arrowheads go
 * between the extension lines, since the text's direction, its place and the break in the line
 * depend on that. Places along the line are distances from lineStart in the direction of along, so
 * negative values lie before the first end.
 */
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"

#include <cmath>

namespace {

/// What the dimension line and its arrowheads look like once the text has its place.
struct LinearLayout {
    OdGePoint2d lineStart; ///< Where the first extension line meets the dimension line.
    OdGePoint2d lineEnd;
    OdGeVector2d along;   ///< From the first end to the second, of unit length.
    OdGeVector2d outward; ///< Across the line, away from the measured points.
};

// Good for one build call. It refers to the picture and dimension, which must outlive it.
class LinearPictureBuilder {
public:
    LinearPictureBuilder(OdDimPicture& picture, const LinearLayout& layout)
        : m_picture(picture), m_dimension(picture.dimension()), m_layout(layout)
    {}

    void build(const OdString& above, const OdString& below);

private:
    OdGeVector2d textDirection(bool inside) const;
    OdGePoint2d defaultTextMiddle(const OdGeVector2d& size, const OdGeVector2d& direction, bool inside) const;
    void addDimensionLine(bool arrowsInside, std::optional<std::pair<double, double>> breakAt);
    void addArrowheads(bool inside);
    /// DIMJUST 3 and 4: the text runs along the first or second extension line, beyond the dimension line.
    void buildOverExtensionLine(const OdString& text);

    OdDimPicture& m_picture;
    const OdDbDimension& m_dimension;
    LinearLayout m_layout;
    // Set at the start of build, before defaultTextMiddle reads it.
    OdDimTextSide m_side = OdDimTextSide::kOnLine;
};

OdGeVector2d LinearPictureBuilder::textDirection(bool inside) const
{
    // DIMTIH rules text between the extension lines and DIMTOH text outside them, so the direction
    // can change once the fit is decided.
    const bool horizontal = inside ? m_dimension.dimtih() : m_dimension.dimtoh();
    if (horizontal)
        return OdGeVector2d::polar(-m_dimension.horizontalRotation());
    return odDimReadable(m_layout.along);
}

OdGePoint2d LinearPictureBuilder::defaultTextMiddle(const OdGeVector2d& size, const OdGeVector2d& direction,
                                                    bool inside) const
{
    const double length = m_layout.lineStart.distanceTo(m_layout.lineEnd);
    const double arrow = m_picture.arrowSize();
    const double halfAlong = odDimHalfExtent(size, direction, m_layout.along);
    double offset = length / 2;
    switch (m_dimension.dimjust()) {
    // Leaves room for two arrowheads' lengths at the chosen end. On a line of 20 with arrowheads
    // of 1 and text reaching 3 to each side of its middle, this gives 5 and case 2 gives 15.
    case 1:
        offset = 2 * arrow + halfAlong;
        break;
    case 2:
        offset = length - 2 * arrow - halfAlong;
        break;
    default:
        break;
    }
    // Text that does not fit goes past the second end, whatever DIMJUST says, and clears the
    // outside piece of line, two arrowheads long, that addDimensionLine draws there. DIMSOXD
    // leaves no such piece, so nothing is kept free for it.
    if (!inside)
        offset = length + arrow * (m_dimension.dimsoxd() ? 0 : 2) + m_picture.gap() + halfAlong;

    OdGePoint2d middle = m_layout.lineStart + m_layout.along * offset;
    // The sides above and below only mean something for text that runs along the line.
    const bool alongLine = direction.isParallelTo(m_layout.along);
    const OdGeVector2d up = direction.perpVector();
    const double clearance = m_picture.gap() + size.y / 2;
    // Text at an angle to the line passes over the above and below branches and stays centred on
    // the line; the outside case moves it by its extent across the line instead.
    if (alongLine && m_side == OdDimTextSide::kAbove)
        middle += up * clearance;
    else if (alongLine && m_side == OdDimTextSide::kBelow)
        middle -= up * clearance;
    else if (m_side == OdDimTextSide::kOutside)
        middle += m_layout.outward * (m_picture.gap() + odDimHalfExtent(size, direction, m_layout.outward));
    else if (const double shift = m_dimension.dimtvp(); shift != 0 && alongLine)
        middle += up * (shift * m_picture.textHeight());
    return middle;
}

void LinearPictureBuilder::addDimensionLine(bool arrowsInside, std::optional<std::pair<double, double>> breakAt)
{
    const OdGeVector2d along = m_layout.along;
    const double length = m_layout.lineStart.distanceTo(m_layout.lineEnd);
    // Ticks let the line reach past the extension lines.
    const double beyond = m_dimension.dimtsz() > 0 ? m_dimension.dimdle() * m_picture.scale() : 0;
    const double outer = 2 * m_picture.arrowSize();

    std::vector<std::pair<double, double>> pieces;
    // With the arrowheads outside, the line between the extension lines is left out unless DIMTOFL
    // asks for it.
    if (arrowsInside || m_dimension.dimtofl())
        pieces.emplace_back(-beyond, length + beyond);
    if (!arrowsInside) {
        pieces.emplace_back(-outer, 0);
        pieces.emplace_back(length, length + outer);
    }
    for (auto [from, to] : pieces) {
        // A line that starts at an end belongs to that end's half.
        const bool firstHalf = from < length / 2;
        const bool secondHalf = to > length / 2;
        // On a line of 10, DIMSD1 cuts the piece from 0 to 10 down to 5 to 10. An outside piece
        // from -4 to 0 becomes 0 to 0, which is dropped below. Both halves are judged before
        // either end moves, so suppressing both empties the whole line.
        if (m_dimension.dimsd1() && firstHalf)
            from = std::min(std::max(from, length / 2), to);
        if (m_dimension.dimsd2() && secondHalf)
            to = std::max(std::min(to, length / 2), from);
        // A break from 4 to 6 turns a piece from 0 to 10 into 0 to 4 and 6 to 10. A piece that
        // lies wholly inside the break disappears.
        if (breakAt && breakAt->first < to && breakAt->second > from) {
            if (breakAt->first > from)
                m_picture.addDimensionLine(m_layout.lineStart + along * from,
                                           m_layout.lineStart + along * breakAt->first);
            if (breakAt->second < to)
                m_picture.addDimensionLine(m_layout.lineStart + along * breakAt->second,
                                           m_layout.lineStart + along * to);
            continue;
        }
        if (to > from)
            m_picture.addDimensionLine(m_layout.lineStart + along * from, m_layout.lineStart + along * to);
    }
}

void LinearPictureBuilder::addArrowheads(bool inside)
{
    // Inside, the arrowheads point away from each other at the extension lines; outside, they
    // point towards each other. The second takes the opposite of the first.
    const OdGeVector2d pointing = inside ? -m_layout.along : m_layout.along;
    if (!m_dimension.dimsd1())
        m_picture.addArrowhead(m_layout.lineStart, pointing, true);
    if (!m_dimension.dimsd2())
        m_picture.addArrowhead(m_layout.lineEnd, -pointing, false);
}

void LinearPictureBuilder::buildOverExtensionLine(const OdString& text)
{
    const bool first = m_dimension.dimjust() == 3;
    const double length = m_layout.lineStart.distanceTo(m_layout.lineEnd);
    const bool arrowsInside = 2 * m_picture.arrowSize() <= length || m_dimension.dimsoxd();
    addDimensionLine(arrowsInside, std::nullopt);
    addArrowheads(arrowsInside);
    if (text.isEmpty())
        return;

    // Making the text readable may turn it against outward. The placing below still holds, because
    // it works from the text's middle and half its width.
    const OdGeVector2d direction = odDimReadable(m_layout.outward);
    const OdGeVector2d size = m_picture.textSize(text);
    const double gap = m_picture.gap();
    const double extension = m_dimension.dimexe() * m_picture.scale();
    const OdGePoint2d foot = first ? m_layout.lineStart : m_layout.lineEnd;
    // The text reads along the extension line, beside it, and the line reaches on to the text's far end.
    const double start = extension + gap;
    // With an extension of 1, a gap of 0.5 and text 4 wide, the middle lies 3.5 beyond the
    // dimension line and the added piece runs from 1 to 5.5. It starts at DIMEXE, as far out as
    // the ordinary extension line reaches.
    const OdGePoint2d middle =
        foot + m_layout.outward * (start + size.x / 2) + direction.perpVector() * (gap + size.y / 2);
    if (!(first ? m_dimension.dimse1() : m_dimension.dimse2()))
        m_picture.addExtensionLine(foot + m_layout.outward * extension, foot + m_layout.outward * (start + size.x),
                                   first);
    m_picture.addText(text, middle, direction);
}

void LinearPictureBuilder::build(const OdString& above, const OdString& below)
{
    m_side = odDimTextSide(m_dimension.dimtad());
    const bool userPlaced = !m_dimension.isUsingDefaultTextPosition();
    // Text with a part below the line, or placed by the user, takes the ordinary route even for
    // DIMJUST 3 and 4, and its default place is then the middle of the line.
    if (!userPlaced && (m_dimension.dimjust() == 3 || m_dimension.dimjust() == 4) && below.isEmpty()) {
        buildOverExtensionLine(above);
        return;
    }
    const double length = m_layout.lineStart.distanceTo(m_layout.lineEnd);
    const double arrow = m_picture.arrowSize();
    const double gap = m_picture.gap();

    // Whether arrowheads and text fit between the extension lines, and what DIMATFIT moves out when not.
    const OdGeVector2d insideDirection = textDirection(true);
    const OdGeVector2d insideSize = m_picture.textSize(above);
    const double textAlong =
        above.isEmpty() ? 0 : 2 * (odDimHalfExtent(insideSize, insideDirection, m_layout.along) + gap);
    const bool textOnLine = m_side == OdDimTextSide::kOnLine || !insideDirection.isParallelTo(m_layout.along);
    const bool arrowsFit = 2 * arrow <= length;
    // Text on the line competes with the arrowheads for the same length; text beside it does not.
    // On a line of 10 with arrowheads of 2, text taking 7 fails on the line, since 7 + 4 is 11,
    // but passes above it.
    const bool bothFit = textOnLine ? textAlong + 2 * arrow <= length : textAlong <= length && arrowsFit;
    const bool textFits = textAlong <= length;
    bool textInside = true;
    bool arrowsInside = true;
    if (!bothFit) {
        // 0 moves both out. 1 moves the arrowheads out, and the text too if it does not fit alone.
        // 2 moves the text out, and the arrowheads too if they do not fit alone. Otherwise text
        // that fits stays and sends the arrowheads out; if it does not fit, it goes out and the
        // arrowheads stay where they can.
        switch (m_dimension.dimatfit()) {
        case 0:
            textInside = arrowsInside = false;
            break;
        case 1:
            arrowsInside = false;
            textInside = textFits;
            break;
        case 2:
            textInside = false;
            arrowsInside = arrowsFit;
            break;
        default:
            textInside = textFits;
            arrowsInside = !textFits && arrowsFit;
            break;
        }
    }
    // DIMTIX comes after the fit, so it holds the text inside without changing where the
    // arrowheads went.
    if (m_dimension.dimtix())
        textInside = true;
    if (!arrowsInside && m_dimension.dimsoxd())
        arrowsInside = true;

    // The direction used for the fit assumed text inside, so it is worked out again for where the
    // text ended up.
    const OdGeVector2d direction = textDirection(textInside);
    const OdGeVector2d size = m_picture.textSize(above);
    // DIMTMOVE 0: the dimension line moved with the text, so the text stands on the line as if it was never moved.
    const bool onMovedLine = userPlaced && m_dimension.dimtmove() == 0;
    OdGePoint2d middle = defaultTextMiddle(size, direction, textInside);
    if (userPlaced) {
        const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_dimension.normal());
        middle = (toPlane * m_dimension.textPosition()).convert2d();
    }

    std::optional<std::pair<double, double>> breakAt;
    const bool alongLine = direction.isParallelTo(m_layout.along);
    const bool centredOnLine = m_side == OdDimTextSide::kOnLine || !alongLine;
    // The line breaks for text standing on it. Text the user moved without the line leaves the
    // line whole, as does text outside the extension lines.
    if (!above.isEmpty() && textInside && centredOnLine && (!userPlaced || onMovedLine)) {
        // Projected onto the line, so text shifted across it by DIMTVP still breaks it at the
        // right place: a middle at 10 and a half width of 3 with the gap open it from 7 to 13.
        const double at = (middle - m_layout.lineStart).dotProduct(m_layout.along);
        const double half = odDimHalfExtent(size, direction, m_layout.along) + gap;
        breakAt = std::pair(at - half, at + half);
    }
    addDimensionLine(arrowsInside, breakAt);
    addArrowheads(arrowsInside);

    if (userPlaced && m_dimension.dimtmove() == 1 && !above.isEmpty()) {
        // A leader from the dimension line's middle to the side of the text.
        const OdGePoint2d foot = m_layout.lineStart + m_layout.along * (length / 2);
        const OdGeVector2d toText = middle - foot;
        // Picks the side of the text that faces the line: when the text lies ahead of the foot
        // along its own direction, the leader ends a gap before its near side.
        const double side = toText.dotProduct(direction) > 0 ? -1 : 1;
        const OdGePoint2d end = middle + direction * (side * (size.x / 2 + gap));
        m_picture.addDimensionLine(foot, end);
    }

    const OdGeVector2d placed = m_picture.addText(above, middle, direction);
    if (!below.isEmpty()) {
        // Text after a break of the line goes under it, as far below as the text above is over it.
        const OdGeVector2d belowSize = m_picture.textSize(below);
        const OdGeVector2d up = direction.perpVector();
        // For text above the line the offset is mirrored at the line. With a gap of 1, text 4 high
        // has its middle 3 over the line; text 2 high below it moves by -3 - 1 - 1 = -5, so its
        // middle is 2 under the line. In the other cases it goes one gap under the upper text,
        // here by -4.
        const double offset = alongLine && (!userPlaced || onMovedLine) && m_side == OdDimTextSide::kAbove
                                  ? -(middle - m_layout.lineStart).dotProduct(up) - gap - belowSize.y / 2
                                  : -(placed.y + belowSize.y) / 2 - gap;
        m_picture.addText(below, middle + up * offset, direction);
    }
}

} // namespace

OdResult odDimBuildLinearPicture(OdDimPicture& picture, const OdGePoint2d& first, const OdGePoint2d& second,
                                 const OdGePoint2d& dimLinePoint, const OdGeVector2d& direction)
{
    if (direction.isZeroLength())
        return eDegenerateGeometry;
    const OdDbDimension& dimension = picture.dimension();
    // Unit length is what lets the dot products below serve as distances along the line.
    const OdGeVector2d along = direction.normal();
    const OdString measured = odDimMeasuredText(dimension, dimension.measurement());
    const auto [above, below] = odDimSplitAtLineBreak(odDimShownText(dimension.dimensionText(), measured));

    OdGePoint2d linePoint = dimLinePoint;
    if (!dimension.isUsingDefaultTextPosition() && dimension.dimtmove() == 0) {
        // The dimension line moves with the text: through it, or under or over it as DIMTAD puts text that runs
        // along the line.
        linePoint = (OdGeMatrix3d::worldToPlane(dimension.normal()) * dimension.textPosition()).convert2d();
        const OdGeVector2d textAlong = dimension.dimtih() ? picture.horizontal() : odDimReadable(along);
        if (textAlong.isParallelTo(along)) {
            // The same clearance defaultTextMiddle uses, applied the other way: with a gap of 1
            // and text 2 high above the line, a text middle at height 12 puts the line at 10.
            const double clearance = picture.gap() + picture.textSize(above).y / 2;
            const OdDimTextSide side = odDimTextSide(dimension.dimtad());
            if (side == OdDimTextSide::kAbove || side == OdDimTextSide::kOutside)
                linePoint -= textAlong.perpVector() * clearance;
            else if (side == OdDimTextSide::kBelow)
                linePoint += textAlong.perpVector() * clearance;
        }
    }
    // Drops both measured points onto the dimension line. For a horizontal line through (3, 8),
    // the points (0, 0) and (10, 5) give (0, 8) and (10, 8).
    const OdGePoint2d start = linePoint + along * (first - linePoint).dotProduct(along);
    const OdGePoint2d end = linePoint + along * (second - linePoint).dotProduct(along);

    // Extension lines run from the measured points to the dimension line and a little past it.
    const double scale = picture.scale();
    // Taken from the first point unless it already lies on the line, then from the second. With
    // both on the line neither gives a direction, so a perpendicular stands in and normalize has a
    // length to work with.
    OdGeVector2d outward = (start - first).isZeroLength() ? end - second : start - first;
    if (outward.isZeroLength())
        outward = along.perpVector();
    outward.normalize();
    // Each line finds its own direction, since the measured points may lie on opposite sides of
    // the dimension line. From height 0 to a line at 10, with DIMEXO 1 and DIMEXE 2, it runs from
    // 1 to 12; a fixed length of 3 starts it at 7 instead.
    const auto addExtensionLine = [&](const OdGePoint2d& from, const OdGePoint2d& to, bool isFirst) {
        const OdGeVector2d up = (to - from).isZeroLength() ? outward : (to - from).normal();
        const OdGePoint2d top = to + up * (dimension.dimexe() * scale);
        OdGePoint2d bottom = from + up * (dimension.dimexo() * scale);
        if (dimension.dimfxlon())
            bottom = top - up * (dimension.dimfxl() * scale + dimension.dimexe() * scale);
        // An offset longer than the line leaves none.
        if ((top - bottom).dotProduct(up) > 0)
            picture.addExtensionLine(bottom, top, isFirst);
    };
    if (!dimension.dimse1())
        addExtensionLine(first, start, true);
    if (!dimension.dimse2())
        addExtensionLine(second, end, false);

    // Runs from the first end to the second, which may be against the direction passed in, so the
    // builder's distances grow towards the second end. When both points project to one place, the
    // given direction is used instead.
    OdGeVector2d lineAlong = end - start;
    if (lineAlong.isZeroLength())
        lineAlong = along;
    LinearLayout layout{start, end, lineAlong.normal(), outward};
    LinearPictureBuilder(picture, layout).build(above, below);
    return eOk;
}
