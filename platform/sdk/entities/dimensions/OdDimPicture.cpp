/*
 * Turns a dimension's variables into the text it shows and collects the entities that draw it. A
 * measurement becomes text through odDimMeasuredText, which formats the number and adds limits,
 * tolerance and alternate units; odDimShownText then merges that with the dimension's own text.
 * OdDimPicture takes such strings and plane points, lifts the points to its elevation and appends
 * entities in the order of the calls. Nearly all of them pass through part(), which gives them
 * their common properties, so anything that differs has to be set after it. The scale is fixed on
 * construction, while the other variables are read from the dimension at each call.
 */
#include "sdk/entities/dimensions/OdDimPicture.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/surfaces/OdDbPoint.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbMText.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTiny = 1e-10;
/// Half the width of the usual arrowhead, which needs no block, for a length of 1.
constexpr double kArrowHalfWidth = 1.0 / 6;
/// DIMLUNIT's value for the system's own number format, shown here as decimal.
constexpr int kSystemUnits = 6;
/// Where the definition points lie; the layer is drawn but never printed.
constexpr char kDefinitionPointLayer[] = "Defpoints";

// Only the first "<>" is replaced: "~<> mm" with 5 gives "~5 mm".
OdString putIntoPost(const OdDbDimension& dimension, const OdString& text)
{
    OdString post = dimension.dimpost();
    if (const int at = post.indexOf("<>"); at >= 0)
        return post.replace(at, 2, text);
    return text + post;
}

} // namespace

OdString odDimFormatLength(const OdDbDimension& dimension, double measurement, const OdString& prefix)
{
    double value = measurement;
    // A step of 0 means no rounding and must not reach the division. With a step of 0.25, 10.37 is
    // 41.48 steps, so 41 are kept and 10.25 is shown.
    if (const double step = dimension.dimrnd(); step > 0)
        value = std::round(value / step) * step;
    const int units = dimension.dimlunit() == kSystemUnits ? OdUnitsFormatter::kDecimal : dimension.dimlunit();
    // Where no separator character is set, the formatter gets an empty string.
    const int separator = dimension.dimdsep();
    const OdString text = OdUnitsFormatter::formatL(value, units, std::max(dimension.dimdec(), 0), dimension.dimzin(),
                                                    0, separator > 0 ? OdString(QChar(separator)) : OdString());
    return putIntoPost(dimension, prefix + text);
}

// Looks for anything between the start of the number's line and "<>". "R<>" has a prefix of its
// own and gives an empty one here; "(<>)" and "Top\P<>" have none on that line, so the kind's
// prefix is used.
OdString odDimDefaultPrefix(const OdDbDimension& dimension, const OdString& kindsPrefix)
{
    OdString post = dimension.dimpost();
    // Parentheses round the whole text enclose the number with its prefix; they are no prefix themselves.
    if (post.startsWith("(") && post.endsWith(")"))
        post = post.mid(1, post.length() - 2);
    const int at = post.indexOf("<>");
    // Without "<>" the whole of DIMPOST follows the number and cannot hold a prefix.
    if (at < 0)
        return kindsPrefix;
    const int line = post.left(at).lastIndexOf("\\P");
    // The line starts behind the two characters of the last "\P" before the number. In "Top\P<>"
    // the break is at 3, so the start is 5, just where "<>" is.
    const int start = line < 0 ? 0 : line + 2;
    return at > start ? OdString() : kindsPrefix;
}

OdString odDimFormatAngle(const OdDbDimension& dimension, double radians)
{
    const int decimals = dimension.dimadec() < 0 ? dimension.dimdec() : dimension.dimadec();
    const int separator = dimension.dimdsep();
    const int units = dimension.dimaunit();
    // DIMAZIN names an angle's leading zero by 1 and its trailing ones by 2, where a length's setting has 4 and 8.
    const int angleZeros = dimension.dimazin();
    const int zeros = ((angleZeros & 1) ? OdUnitsFormatter::kNoLeadingZero : 0) |
                      ((angleZeros & 2) ? OdUnitsFormatter::kNoTrailingZeros : 0);
    OdString text = OdUnitsFormatter::formatA(radians, units, std::max(decimals, 0), zeros, 0,
                                              separator > 0 ? OdString(QChar(separator)) : OdString());
    // The signs are put in before DIMPOST is applied, so they stand directly at the number and a
    // letter d within DIMPOST stays as it is.
    if (units == OdUnitsFormatter::kDegrees)
        text += QChar(0x00B0);
    else if (units == OdUnitsFormatter::kDegMinSec)
        text.replace('d', QChar(0x00B0));
    return putIntoPost(dimension, text);
}

// Only the first "<>" is replaced. Own text without it hides the measurement altogether.
OdString odDimShownText(const OdString& ownText, const OdString& measured)
{
    if (ownText.isEmpty())
        return measured;
    if (ownText == " ")
        return {};
    OdString shown = ownText;
    if (const int at = shown.indexOf("<>"); at >= 0)
        shown.replace(at, 2, measured);
    return shown;
}

namespace {

/// A number in the style's units, or as an angle, with the given decimals and zeros.
OdString formatValue(const OdDbDimension& dimension, double value, bool angle, int decimals, int zeros)
{
    const int separator = dimension.dimdsep();
    const OdString decimalSeparator = separator > 0 ? OdString(QChar(separator)) : OdString();
    if (angle) {
        OdString text =
            OdUnitsFormatter::formatA(value, dimension.dimaunit(), std::max(decimals, 0), zeros, 0, decimalSeparator);
        return dimension.dimaunit() == OdUnitsFormatter::kDegrees ? text + QChar(0x00B0) : text;
    }
    const int units = dimension.dimlunit() == kSystemUnits ? OdUnitsFormatter::kDecimal : dimension.dimlunit();
    return OdUnitsFormatter::formatL(value, units, std::max(decimals, 0), zeros, 0, decimalSeparator);
}

/// A deviation with its sign, where it has one.
OdString signedDeviation(const OdDbDimension& dimension, double value, bool angle)
{
    const OdString text = formatValue(dimension, std::abs(value), angle, dimension.dimtdec(), dimension.dimtzin());
    if (value == 0)
        return text;
    return (value > 0 ? "+" : "-") + text;
}

/// What follows stands in DIMTFAC's share of the text height.
OdString heightCode(const OdDbDimension& dimension)
{
    return "\\H" + OdString::number(dimension.dimtfac(), 'g', 6) + "x;";
}

/// DIMALTU's unit formats, as the units formatter knows them: stacked fractions are shown on one line here.
int alternateUnits(int dimaltu)
{
    switch (dimaltu) {
    case 6:
        return OdUnitsFormatter::kArchitectural;
    case 7:
        return OdUnitsFormatter::kFractional;
    case 8:
        return OdUnitsFormatter::kDecimal;
    default:
        return dimaltu;
    }
}

// Starts from the unrounded measurement, so DIMRND has no influence here. For 10 with a factor of
// 25.4, no decimals and "[] mm" as DIMAPOST, the result is "254 mm"; the brackets around it in the
// finished text are added by odDimMeasuredText.
OdString alternateText(const OdDbDimension& dimension, double measurement)
{
    double value = measurement * dimension.dimaltf();
    if (const double step = dimension.dimaltrnd(); step > 0)
        value = std::round(value / step) * step;
    const int separator = dimension.dimdsep();
    const OdString number =
        OdUnitsFormatter::formatL(value, alternateUnits(dimension.dimaltu()), std::max(dimension.dimaltd(), 0),
                                  dimension.dimaltz(), 0, separator > 0 ? OdString(QChar(separator)) : OdString());
    OdString post = dimension.dimapost();
    if (const int at = post.indexOf("[]"); at >= 0)
        return post.replace(at, 2, number);
    return number + post;
}

} // namespace

// Limits take precedence: with DIMLIM on, DIMTOL is not looked at. The limits stand within
// DIMPOST, while a tolerance and the alternate value follow the text that already contains it.
OdString odDimMeasuredText(const OdDbDimension& dimension, double measurement, const OdString& prefix, bool angle)
{
    OdString primary;
    if (dimension.dimlim()) {
        // The limits stand in the place of the measurement, the upper one over the lower.
        const double upper = measurement + dimension.dimtp();
        const double lower = measurement - dimension.dimtm();
        const int decimals = dimension.dimtdec();
        const int zeros = dimension.dimtzin();
        // In the stack "\S10.2^9.9;" the caret sets one number over the other without a fraction
        // bar, and the braces keep the smaller height from spreading to what follows.
        primary = putIntoPost(dimension, prefix + "{" + heightCode(dimension) + "\\S" +
                                             formatValue(dimension, upper, angle, decimals, zeros) + "^" +
                                             formatValue(dimension, lower, angle, decimals, zeros) + ";}");
    } else {
        primary = angle ? odDimFormatAngle(dimension, measurement) : odDimFormatLength(dimension, measurement, prefix);
        if (dimension.dimtol()) {
            const double upper = dimension.dimtp();
            // Turned into a signed deviation, so that equal DIMTP and DIMTM add up to nothing in
            // the test below. A negative DIMTM becomes a positive deviation and is shown with a
            // plus.
            const double lower = -dimension.dimtm();
            OdString tolerance;
            if (std::abs(upper + lower) < 1e-12)
                tolerance = "%%p" + formatValue(dimension, upper, angle, dimension.dimtdec(), dimension.dimtzin());
            else
                tolerance = "\\S" + signedDeviation(dimension, upper, angle) + "^" +
                            signedDeviation(dimension, lower, angle) + ";";
            // MText knows the alignments 0 to 2 (bottom, middle, top) for "\A"; the code stands
            // before the number so that it holds for number and tolerance alike.
            const int justification = std::clamp(dimension.dimtolj(), 0, 2);
            primary =
                "\\A" + OdString::number(justification) + ";" + primary + "{" + heightCode(dimension) + tolerance + "}";
        }
    }
    if (dimension.dimalt() && !angle)
        primary += " [" + alternateText(dimension, measurement) + "]";
    return primary;
}

// Any value outside 1 to 4, 0 included, leaves the text on the line.
OdDimTextSide odDimTextSide(int dimtad)
{
    switch (dimtad) {
    case 1:
    case 3: // The standard that asks for it only differs where the text is not along the line.
        return OdDimTextSide::kAbove;
    case 2:
        return OdDimTextSide::kOutside;
    case 4:
        return OdDimTextSide::kBelow;
    default:
        return OdDimTextSide::kOnLine;
    }
}

// Turns directions in the left half of the plane around: 180 degrees becomes 0. Straight up stays,
// straight down is turned up. The slack on both bounds makes a direction that misses the vertical
// by rounding alone count as vertical, so that equal dimensions do not read in opposite ways.
OdGeVector2d odDimReadable(const OdGeVector2d& direction)
{
    constexpr double kSlack = 1e-9;
    const double angle = direction.angle();
    return angle > kHalfPi + kSlack && angle <= 3 * kHalfPi + kSlack ? -direction : direction;
}

double odDimHalfExtent(const OdGeVector2d& size, const OdGeVector2d& textDirection, const OdGeVector2d& along)
{
    return std::abs(textDirection.dotProduct(along)) * size.x / 2 +
           std::abs(textDirection.perpVector().dotProduct(along)) * size.y / 2;
}

// "10\X[254]" gives "10" and "[254]". The code itself is dropped, and a second "\X" stays in the
// second part.
std::pair<OdString, OdString> odDimSplitAtLineBreak(const OdString& text)
{
    const int at = text.indexOf("\\X");
    if (at < 0)
        return {text, {}};
    return {text.left(at), text.mid(at + 2)};
}

// Keeps a reference to the dimension, which must outlive the picture.
OdDimPicture::OdDimPicture(const OdDbDimension& dimension, double elevation)
    : m_dimension(dimension), m_elevation(elevation)
{
    // A DIMSCALE of 0 or less names no usable factor and would make all sizes vanish or turn over,
    // so 1 stands in for it.
    const double scale = dimension.dimscale();
    m_scale = scale > 0 ? scale : 1;
}

OdGeVector2d OdDimPicture::horizontal() const
{
    // The rotation is taken with the opposite sign: 30 degrees give a direction 30 degrees
    // clockwise from the plane's X axis.
    return OdGeVector2d::polar(-m_dimension.horizontalRotation());
}

double OdDimPicture::arrowSize() const
{
    const double tick = m_dimension.dimtsz();
    return (tick > 0 ? tick : m_dimension.dimasz()) * m_scale;
}

double OdDimPicture::textHeight() const
{
    return m_dimension.dimtxt() * m_scale;
}

double OdDimPicture::gap() const
{
    // The sign of DIMGAP only says whether the text gets a box, which addText tests on the raw
    // value; as a distance it counts without it.
    return std::abs(m_dimension.dimgap()) * m_scale;
}

// Layer 0 and the by-block linetype let a part take on the dimension's own layer and linetype when
// the picture is shown as a block. Without a database there are no such ids, and the entity keeps
// its defaults. What comes back is the same entity, so a caller can still change it through its
// own pointer.
OdDbEntityPtr OdDimPicture::part(OdDbEntity* entity, const OdCmColor& color, OdDb::LineWeight weight) const
{
    if (const OdDbDatabase* database = m_dimension.database()) {
        entity->setLayer(database->getLayerZeroId());
        entity->setLinetype(database->getLinetypeByBlockId());
    }
    entity->setColor(color);
    entity->setLineWeight(weight);
    return entity;
}

void OdDimPicture::addDimensionLine(const OdGePoint2d& from, const OdGePoint2d& to)
{
    if (from.isEqualTo(to))
        return;
    const auto line = OdDbLine::createObject();
    line->setStartPoint(at(from));
    line->setEndPoint(at(to));
    m_entities.append(part(line, m_dimension.dimclrd(), m_dimension.dimlwd()));
    // Has to come after part(), which would set the linetype back to by-block.
    if (const OdDbObjectId linetype = m_dimension.dimltype(); linetype.isValid())
        line->setLinetype(linetype);
}

void OdDimPicture::addDimensionArc(const OdGePoint2d& center, double radius, double startAngle, double sweep)
{
    // A sweep of zero or less draws nothing, so a clockwise arc has to be given by its other end.
    if (radius <= kTiny || sweep <= kTiny)
        return;
    const auto arc = OdDbArc::createObject();
    arc->setCenter(at(center));
    arc->setRadius(radius);
    arc->setStartAngle(startAngle);
    arc->setEndAngle(startAngle + sweep);
    m_entities.append(part(arc, m_dimension.dimclrd(), m_dimension.dimlwd()));
    if (const OdDbObjectId linetype = m_dimension.dimltype(); linetype.isValid())
        arc->setLinetype(linetype);
}

// A mark of -2 about a circle of radius 10 gives a cross reaching 2 each way and centre lines from
// 4 to 12 on all four sides. With a radius no larger than the mark, the lines would have no length
// or run backwards, so just the cross is drawn. At 0 there is no mark at all.
void OdDimPicture::addCenterMark(const OdGePoint2d& center, double radius)
{
    const double mark = m_dimension.dimcen() * m_scale;
    if (std::abs(mark) <= kTiny)
        return;
    const double size = std::abs(mark);
    for (const OdGeVector2d& axis : {OdGeVector2d::kXAxis, OdGeVector2d::kYAxis}) {
        addDimensionLine(center - axis * size, center + axis * size);
        // Centre lines start a mark's length beyond the mark and reach as far past the circle.
        if (mark < 0 && radius + size > 2 * size) {
            addDimensionLine(center + axis * (2 * size), center + axis * (radius + size));
            addDimensionLine(center - axis * (2 * size), center - axis * (radius + size));
        }
    }
}

// Does not go through part(), which would move the point to layer 0. Without a database there is
// no layer to put it on, and nothing is added.
void OdDimPicture::addDefinitionPoint(const OdGePoint2d& point)
{
    OdDbDatabase* const database = m_dimension.database();
    if (!database)
        return;
    OdDbObjectId layer = database->findRecord(OdDb::Table::Layer, kDefinitionPointLayer);
    // The layer table is opened for writing only when the layer has to be made; later points find
    // it by name.
    if (!layer) {
        const OdDbSymbolTablePtr layers = database->getLayerTableId().safeOpenObject(OdDb::kForWrite);
        const OdDbLayerTableRecordPtr record = OdDbLayerTableRecord::createObject();
        record->setName(kDefinitionPointLayer);
        record->setIsPlottable(false);
        layer = layers->add(record);
    }
    const auto marker = OdDbPoint::createObject();
    marker->setPosition(at(point));
    marker->setLayer(layer);
    marker->setColor(OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock));
    m_entities.append(marker);
}

// The flag only chooses the linetype. Whether the line is suppressed is not tested here, so the
// caller has to decide that first.
void OdDimPicture::addExtensionLine(const OdGePoint2d& from, const OdGePoint2d& to, bool first)
{
    if (from.isEqualTo(to))
        return;
    const auto line = OdDbLine::createObject();
    line->setStartPoint(at(from));
    line->setEndPoint(at(to));
    m_entities.append(part(line, m_dimension.dimclre(), m_dimension.dimlwe()));
    if (const OdDbObjectId linetype = first ? m_dimension.dimltex1() : m_dimension.dimltex2(); linetype.isValid())
        line->setLinetype(linetype);
}

// Ticks win over all arrowhead blocks, DIMSAH or not. A null block id is a valid choice and stands
// for the usual solid arrowhead.
void OdDimPicture::addArrowhead(const OdGePoint2d& tip, const OdGeVector2d& pointing, bool first)
{
    OdDbObjectId block;
    if (m_dimension.dimtsz() > 0)
        block = OdDmUtil::getArrowId("Oblique", m_dimension.database());
    else
        block = m_dimension.dimsah() ? (first ? m_dimension.dimblk1() : m_dimension.dimblk2()) : m_dimension.dimblk();
    addArrowheadOf(block, tip, pointing);
}

void OdDimPicture::addLeaderArrowhead(const OdGePoint2d& tip, const OdGeVector2d& pointing)
{
    addArrowheadOf(m_dimension.dimldrblk(), tip, pointing);
}

void OdDimPicture::addArrowheadOf(OdDbObjectId block, const OdGePoint2d& tip, const OdGeVector2d& pointing)
{
    const double size = arrowSize();
    // A direction without length cannot be normalized, and a size of 0 would give the block a
    // transform that flattens it to a point.
    if (size <= kTiny || pointing.isZeroLength())
        return;
    // Both vectors have the arrowhead's length. Used as axes, together with the same length along
    // Z, they scale a block evenly and turn it so that its X axis points along the arrow, with its
    // origin on the tip.
    const OdGeVector2d along = pointing.normal() * size;
    const OdGeVector2d across = along.perpVector();
    if (block.isValid()) {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        reference->setBlockTransform(OdGeMatrix3d().setCoordSystem(at(tip), OdGeVector3d(along.x, along.y, 0),
                                                                   OdGeVector3d(across.x, across.y, 0), {0, 0, size}));
        m_entities.append(part(reference, m_dimension.dimclrd(), m_dimension.dimlwd()));
        return;
    }
    const auto solid = OdDbSolid::createObject();
    // For a size of 3, a tip at the origin and a direction along X, the back corners are (-3, 0.5)
    // and (-3, -0.5). A solid has four corners, so the tip is given twice to make a triangle.
    for (int index = 0; const OdGePoint2d& corner :
                        {tip - along + across * kArrowHalfWidth, tip - along - across * kArrowHalfWidth, tip, tip})
        solid->setPointAt(index++, at(corner));
    m_entities.append(part(solid, m_dimension.dimclrd(), m_dimension.dimlwd()));
}

// Falls back to the Standard style, and to a null id where there is no database.
OdDbObjectId OdDimPicture::textStyle() const
{
    if (const OdDbObjectId style = m_dimension.dimtxsty(); style.isValid())
        return style;
    const OdDbDatabase* database = m_dimension.database();
    return database ? database->getTextStyleStandardId() : OdDbObjectId();
}

// Measures with a temporary MText that never joins the picture. Style, height and contents must be
// set as in addText, or the layout would reckon with another size than the one drawn.
OdGeVector2d OdDimPicture::textSize(const OdString& contents) const
{
    if (contents.isEmpty())
        return {};
    const auto text = OdDbMText::createObject();
    text->setTextStyle(textStyle());
    text->setTextHeight(textHeight());
    text->setContents(contents);
    // One line stands as high as its letters, whatever the font's ascent and descent make of it.
    const double height = contents.contains("\\P") ? text->actualHeight() : textHeight();
    return {text->actualWidth(), height};
}

void OdDimPicture::fillBehind(OdDbMText& text) const
{
    const int fill = m_dimension.dimtfill();
    if (fill == 0)
        return;
    // The fill hides what passes under the text up to the gap around it, as far as a text's fill may reach.
    text.setBackgroundFill(true);
    // Any value other than 0 and 1 uses the colour of DIMTFILLCLR.
    if (fill == 1)
        text.setUseBackgroundColor(true);
    else
        text.setBackgroundFillColor(m_dimension.dimtfillclr());
    // The factor is relative to the text height: a gap of 0.625 at a height of 2.5 gives 1.25. A
    // height of 0 would divide by zero, so the factor is then left alone.
    if (const double height = textHeight(); height > 0)
        text.setBackgroundScaleFactor(std::clamp(1 + gap() / height, 1.0, 5.0));
}

// Empty contents add nothing and leave the text's middle unset. The size returned is measured
// along the text's own direction, before any turning, and leaves out the gap and the box.
OdGeVector2d OdDimPicture::addText(const OdString& contents, const OdGePoint2d& middle,
                                   const OdGeVector2d& placedDirection)
{
    if (contents.isEmpty())
        return {};
    OdGeVector2d direction = placedDirection;
    if (m_dimension.textRotation() != 0)
        direction.rotateBy(m_dimension.textRotation());
    const auto text = OdDbMText::createObject();
    text->setTextStyle(textStyle());
    text->setTextHeight(textHeight());
    text->setContents(contents);
    // Attached by its middle first, so that the location is the given point. Style, height and
    // contents are already in place because moving the attachment point depends on the text's
    // extent.
    text->setAttachment(OdDbMText::kMiddleCenter);
    text->setLocation(at(middle));
    text->setDirection(OdGeVector3d(direction.x, direction.y, 0).normal());
    // The text stays where the layout put it; only the point that names its place changes.
    if (m_dimension.textAttachment() != OdDbMText::kMiddleCenter)
        text->setAttachmentMovingLocation(m_dimension.textAttachment());
    fillBehind(*text);
    m_entities.append(part(text, m_dimension.dimclrt(), OdDb::kLnWtByBlock));
    // The first text fixes the middle; further texts of the same picture do not change it.
    if (!m_textMiddle)
        m_textMiddle = middle;

    const OdGeVector2d size = textSize(contents);
    if (m_dimension.dimgap() < 0) {
        // A basic dimension: its value is exact, and a box says so.
        const OdGeVector2d x = direction.normal() * (size.x / 2 + gap());
        const OdGeVector2d y = direction.normal().perpVector() * (size.y / 2 + gap());
        const auto box = OdDbPolyline::createObject();
        for (const OdGePoint2d& corner : {middle - x - y, middle + x - y, middle + x + y, middle - x + y})
            box->addVertexAt(box->numVerts(), corner);
        // Four corners make only three sides; closing the polyline draws the last one.
        box->setClosed(true);
        box->setElevation(m_elevation);
        m_entities.append(part(box, m_dimension.dimclrd(), m_dimension.dimlwd()));
    }
    return size;
}
