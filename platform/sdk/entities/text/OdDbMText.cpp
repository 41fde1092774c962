/*
 * Holds a note's contents, placement and columns, and derives all that depends on its size from
 * one cached layout. frame() gathers the style, width and columns that the text is set in;
 * layout() sets the contents in that frame and reuses the result until either differs. Places in
 * the layout are relative to the location, and textToWorld() carries them into the drawing for
 * display, extents, snaps and exploding. The describe methods run the same sequence of fields for
 * loading and storing, and branch only where a file must differ from the note in memory.
 */
#include "sdk/entities/text/OdDbMText.h"

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/OdDbFiler.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/entities/text/OdTextBox.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdMTextLayout.h"
#include "sdk/text/OdTextCodes.h"

#include <mutex>
#include <optional>

ODRX_DEFINE_STORED_MEMBERS(OdDbMText, OdDbEntity, "AcDbMText", "MTEXT");

namespace {

// Bits of the stored fill flags. kFilledWithBackground only chooses the colour: without kFilled
// there is no fill.
enum FillFlag { kFilled = 1, kFilledWithBackground = 2, kFramed = 16 };

// Where the attachment lies in the text's box, as shares of its width from the left and of its
// height from the top. The values run in rows of three: kMiddleRight is 6, 6 - 1 = 5 gives row 1
// and column 2, so the shares are (1, 0.5).
OdGePoint2d sharesOf(OdDbMText::AttachmentPoint attachment)
{
    const auto [row, column] = std::div(attachment - OdDbMText::kTopLeft, 3);
    return {column / 2.0, row / 2.0};
}

OdString singleLineText(const OdMTextLayout::Fragment& fragment)
{
    // Single-line text marks these lines by codes in its string, so the run's own characters are
    // escaped to keep them from being read as codes. An underlined and struck run "A" becomes
    // "%%u%%kA".
    const OdGiTextStyle& style = fragment.style;
    return QString(style.isUnderlined() ? "%%u" : "") + (style.isOverlined() ? "%%o" : "") +
           (style.isStriked() ? "%%k" : "") + OdTextCodes::escaped(fragment.text);
}

/// A font file named in a text with or without its extension, in any case, is the same file.
QString fontFileKey(const OdString& fileName)
{
    QString key = QString(fileName).trimmed().toLower();
    if (key.endsWith(QLatin1String(".shx")))
        key.chop(4);
    return key;
}

bool isSameFont(const OdTtfDescriptor& one, const OdTtfDescriptor& other)
{
    // All four must agree; the bold form of a typeface counts as another font.
    return QString(one.typeface()).compare(QString(other.typeface()), Qt::CaseInsensitive) == 0 &&
           fontFileKey(one.fileName()) == fontFileKey(other.fileName()) && one.isBold() == other.isBold() &&
           one.isItalic() == other.isItalic();
}

/// The text style of the drawing that a run in another font than its note's is written with: the note's own style
/// when the run keeps its font, else the first style of the drawing that names the run's font. None when none does.
class RunStyles {
public:
    RunStyles(const OdDbDatabase* database, OdDbObjectId noteStyle) : m_database(database), m_noteStyle(noteStyle)
    {
        giFromDbTextStyle(noteStyle, m_noteLooks);
    }

    std::optional<OdDbObjectId> styleFor(const OdGiTextStyle& run)
    {
        // Asked before the table, so that a run in the note's font keeps the note's style even
        // when an earlier record names the same font. It also needs no database.
        if (isSameFont(run.ttfDescriptor(), m_noteLooks.ttfDescriptor()))
            return m_noteStyle;
        if (!m_database)
            return std::nullopt;
        const OdDbSymbolTablePtr table = OdDbSymbolTable::cast(m_database->getTextStyleTableId().openObject());
        if (!table)
            return std::nullopt;
        for (const OdDbObjectId id : table->recordIds()) {
            const auto record = id.openAs<OdDbTextStyleTableRecord>();
            // Records that stand for shape files share the table but are no styles for text.
            if (!record || record->isShapeFile())
                continue;
            OdGiTextStyle looks;
            giFromDbTextStyle(record.get(), looks);
            if (isSameFont(run.ttfDescriptor(), looks.ttfDescriptor()))
                return id;
        }
        return std::nullopt;
    }

private:
    const OdDbDatabase* m_database;
    OdDbObjectId m_noteStyle;
    OdGiTextStyle m_noteLooks;
};

} // namespace

/// It is checked against what it was made from, because the text style can change without the text hearing of it.
struct OdDbMText::CachedLayout {
    OdString contents;
    OdMTextFrame frame;
    OdMTextLayout layout;
};

OdString OdDbMText::contents() const
{
    // A field's value is only shown, not copied into m_contents. Code that splits, scales or
    // extends the stored text therefore works on the member.
    return odTextFieldValue(*this).value_or(m_contents);
}

void OdDbMText::setContents(const OdString& contents)
{
    assertWriteEnabled();
    m_contents = contents;
}

OdString OdDbMText::text() const
{
    return plainMText(contents());
}

void OdDbMText::setTextStyle(OdDbObjectId style)
{
    odDbAssertOwnReference(*this, style);
    assertWriteEnabled();
    m_style = style;
}

void OdDbMText::setTextHeight(double height)
{
    // The negated test also refuses NaN, for which height <= 0 would be false.
    if (!(height > 0))
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_textHeight = height;
}

void OdDbMText::setLocation(const OdGePoint3d& location)
{
    assertWriteEnabled();
    m_location = location;
}

void OdDbMText::setNormal(const OdGeVector3d& normal)
{
    if (normal.isZeroLength())
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    // The angle must be read before the normal changes, because rotation() measures it in the
    // plane of m_normal. A note turned by 90 degrees then runs along the y axis of its new plane.
    const double angle = rotation();
    m_normal = normal.normal();
    setRotation(angle);
}

OdGeVector3d OdDbMText::direction() const
{
    // m_direction is kept as it was given, of any length and perhaps leaning out of the plane, and
    // is brought into the plane at each reading. With the normal (0, 0, 1), (3, 0, 4) gives (1, 0,
    // 0). A direction along the normal leaves nothing to project, so some perpendicular takes its
    // place.
    const OdGeVector3d inPlane = m_direction.orthoProject(m_normal);
    return inPlane.isZeroLength() ? m_normal.perpVector() : inPlane.normal();
}

void OdDbMText::setDirection(const OdGeVector3d& direction)
{
    assertWriteEnabled();
    m_direction = direction;
}

double OdDbMText::rotation() const
{
    // The matrix lays the plane flat, so that the first two coordinates hold the whole direction.
    return (OdGeMatrix3d::worldToPlane(m_normal) * direction()).convert2d().angle();
}

void OdDbMText::setRotation(double angle)
{
    setDirection(OdGeMatrix3d::planeToWorld(m_normal) * OdGeVector3d(OdGeVector2d::polar(angle)));
}

void OdDbMText::setAttachment(AttachmentPoint attachment)
{
    // An integer cast to the enum can hold any number, and sharesOf() counts on 1 to 9.
    if (attachment < kTopLeft || attachment > kBottomRight)
        throw OdError(eInvalidInput);
    assertWriteEnabled();
    m_attachment = attachment;
}

void OdDbMText::setAttachmentMovingLocation(AttachmentPoint attachment)
{
    // The box is measured from the location, so its centre must be taken before the attachment
    // changes. In a box 10 wide, going from top left to top right moves the centre from x = 5 to x
    // = -5; the difference of 10 along the lines is added to the location, and the box stays where
    // it was.
    const OdGePoint2d before = layout()->box.center();
    setAttachment(attachment);
    m_location += textToWorld() * OdGeVector3d(before - layout()->box.center());
}

void OdDbMText::setFlowDirection(FlowDirection flow)
{
    assertWriteEnabled();
    m_flow = flow;
}

void OdDbMText::setWidth(double width)
{
    assertWriteEnabled();
    // A negative width becomes 0, which means that lines do not wrap.
    m_width = std::max(0.0, width);
    // frame() sets columns by their own width rather than by m_width, so both are kept equal.
    if (m_columns.type != kNoColumns)
        m_columns.width = m_width;
}

void OdDbMText::setHeight(double height)
{
    assertWriteEnabled();
    m_height = std::max(0.0, height);
}

void OdDbMText::setColumns(const Columns& columns)
{
    assertWriteEnabled();
    m_columns = columns;
    // Must follow the assignment, since setWidth() looks at the new type and writes into the new
    // columns. Columns that bring a width give it to the note; columns without one take the
    // note's, so a note 30 wide makes them 30 wide.
    setWidth(columns.type != kNoColumns && columns.width > 0 ? columns.width : m_width);
}

namespace {

constexpr char16_t kColumnBreak = u'N';

/// Where the parts of a text end that its column breaks close.
std::vector<int> columnBreakEnds(const QString& contents)
{
    // An end is the index just after the break's N. In "a\Nb" the backslash is at 1 and the N at
    // 2, so the end is 3; in "a\\Nb" the two backslashes are one code and the N is a plain letter,
    // so there is none.
    std::vector<int> ends;
    // Stops before the last character, as a backslash there has no code after it.
    for (int index = 0; index + 1 < contents.size(); ++index) {
        if (contents[index] != '\\')
            continue;
        // The character after a backslash is the code's, also when it is another backslash.
        if (contents[++index] == kColumnBreak)
            ends.push_back(index + 1);
    }
    return ends;
}

} // namespace

std::vector<OdString> OdDbMText::columnContents() const
{
    if (m_columns.type != kStaticColumns || m_columns.count <= 1)
        return {m_contents};
    std::vector<OdString> parts;
    int begin = 0;
    for (const int end : columnBreakEnds(m_contents)) {
        // One part is left for the rest, whatever breaks it holds. With a count of 2, "a\Nb\Nc"
        // gives "a\N" and "b\Nc".
        if (std::ssize(parts) + 1 == m_columns.count)
            break;
        parts.push_back(m_contents.mid(begin, end - begin));
        begin = end;
    }
    parts.push_back(m_contents.mid(begin));
    // Where the text has fewer breaks than columns, the last parts are empty, so that there is
    // still one for each column.
    parts.resize(m_columns.count);
    return parts;
}

void OdDbMText::appendColumnContents(const OdString& part)
{
    // An empty column after the text is one that the text did not reach; a break before it would begin that column.
    if (part.isEmpty())
        return;
    const std::vector<int> ends = columnBreakEnds(m_contents);
    // The text is closed when its last break ends where the text ends: "a\N" has its end at 3 and
    // a size of 3. Another break there would put an empty column before the part.
    const bool isClosed = !ends.empty() && ends.back() == m_contents.size();
    if (m_columns.type == kStaticColumns && !isClosed)
        m_contents += QStringLiteral("\\N");
    m_contents += part;
}

bool OdDbMText::backgroundFillOn() const
{
    return m_fillFlags & kFilled;
}

void OdDbMText::setBackgroundFill(bool on)
{
    assertWriteEnabled();
    // Switching the fill off also drops the choice of the view's background, so a later fill
    // starts with the note's own colour. The frame's bit is kept either way.
    m_fillFlags = on ? m_fillFlags | kFilled : m_fillFlags & ~(kFilled | kFilledWithBackground);
}

bool OdDbMText::useBackgroundColorOn() const
{
    return m_fillFlags & kFilledWithBackground;
}

void OdDbMText::setUseBackgroundColor(bool use)
{
    assertWriteEnabled();
    m_fillFlags = use ? m_fillFlags | kFilledWithBackground : m_fillFlags & ~kFilledWithBackground;
}

void OdDbMText::setBackgroundFillColor(const OdCmColor& color)
{
    // Comes first because it also checks that the note is open for writing. The colour does not
    // switch the fill on.
    setUseBackgroundColor(false);
    m_fillColor = color;
}

void OdDbMText::setBackgroundScaleFactor(double factor)
{
    assertWriteEnabled();
    m_fillScale = factor;
}

OdMTextFrame OdDbMText::frame() const
{
    // Whatever changes the layout besides the contents has to be in this frame, since layout()
    // compares it to tell whether its cache still holds.
    OdMTextFrame frame{.width = m_width,
                       .attachment = sharesOf(m_attachment),
                       .spacingStyle = m_spacingStyle,
                       .spacingFactor = m_spacingFactor > 0 ? m_spacingFactor : 1};
    OdGiTextStyle& style = frame.style;
    giFromDbTextStyle(m_style, style);
    // The note's own height goes over the style's; one that is not yet set leaves the style's in
    // place.
    if (m_textHeight > 0)
        style.setTextSize(m_textHeight);
    // A backward or upside-down style does not turn the letters of a note. Whether the style is
    // vertical counts only when the flow is kByStyle.
    style.setBackward(false);
    style.setUpsideDown(false);
    style.setVertical(m_flow == kTtoB || (m_flow == kByStyle && style.isVertical()));

    // Columns without a width are passed over, and the note is set as a single text of m_width.
    if (m_columns.type != kNoColumns && m_columns.width > 0) {
        // Only dynamic columns without automatic height bring a list: heights of {5, 3} make a
        // count of 2. The others share the note's height; static ones keep their count, and
        // dynamic ones with automatic height pass 0, as no number is fixed for them.
        const bool ownHeights = m_columns.type == kDynamicColumns && !m_columns.autoHeight;
        const int listed = static_cast<int>(m_columns.heights.size());
        frame.width = m_columns.width;
        frame.columns = {.gutter = m_columns.gutter,
                         .heights = ownHeights ? m_columns.heights : std::vector{m_height},
                         .count = m_columns.type == kStaticColumns ? m_columns.count : (ownHeights ? listed : 0),
                         .rightToLeft = m_columns.flowReversed};
    }
    return frame;
}

std::shared_ptr<const OdMTextLayout> OdDbMText::layout() const
{
    // A worker thread may be drawing the same text.
    static std::mutex mutex;
    // One mutex serves all notes, so it is held only while the pointer is copied or replaced, not
    // while text is laid out. Two threads may thus lay out the same note at once; each returns its
    // own result and the later one stays in the cache.
    std::unique_lock lock(mutex);
    auto cache = m_cache;
    lock.unlock();

    const OdString shown = contents();
    // Comparing values rather than marking changes also catches a changed field or text style.
    // Moving or turning the note keeps the layout, as neither is part of the frame.
    if (const OdMTextFrame current = frame(); !cache || cache->contents != shown || cache->frame != current) {
        cache = std::make_shared<CachedLayout>(CachedLayout{shown, current, layOutMText(shown, current)});
        lock.lock();
        m_cache = cache;
    }
    // The pointer refers to the layout but shares ownership of the whole cache entry, so a
    // caller's layout stays alive after another thread replaces m_cache.
    return {cache, &cache->layout};
}

OdGeMatrix3d OdDbMText::textToWorld() const
{
    const OdGeVector3d along = direction();
    // The x axis runs along the lines and the y axis is the normal crossed with it, which points
    // up the letters; the origin is the location.
    return OdGeMatrix3d().setCoordSystem(m_location, along, m_normal.crossProduct(along), m_normal);
}

double OdDbMText::actualWidth() const
{
    return layout()->box.diagonal().x;
}

double OdDbMText::actualHeight() const
{
    return layout()->box.diagonal().y;
}

void OdDbMText::getBoundingPoints(OdGePoint3dArray& corners) const
{
    corners = OdTextBox(layout()->box, textToWorld()).corners();
}

std::vector<OdGePoint3dArray> OdDbMText::backgroundOutlines(const OdMTextLayout& layout) const
{
    std::vector<OdGePoint3dArray> outlines;
    if (!(m_fillFlags & (kFilled | kFramed)) || layout.fragments.empty())
        return outlines;
    // With a fill scale of 1.5 and a text height of 2 the margin is (1.5 - 1) * 2 = 1 on each
    // side. A scale below 1 gives no margin instead of cutting into the text.
    const OdGeVector2d margin = OdGeVector2d(1, 1) * std::max(0.0, m_fillScale - 1) * m_textHeight;
    for (OdGeExtents2d column : layout.columns) {
        // A single column also takes in the text's box, so that the outline covers text that is
        // larger than its column. Several columns each get an outline of their own.
        if (layout.columns.size() == 1)
            column.addExt(layout.box);
        outlines.push_back(
            OdTextBox({column.minPoint() - margin, column.maxPoint() + margin}, textToWorld()).outline());
    }
    return outlines;
}

OdResult OdDbMText::getGeomExtents(OdGeExtents3d& extents) const
{
    const auto laidOut = layout();
    // Without anything set there is no box to report, and the location alone does not count as
    // one.
    if (laidOut->fragments.empty())
        return eInvalidExtents;
    // Letters can reach beyond the box that the layout measures, so their ink is added, and the
    // background's margin after it.
    extents = OdTextBox(OdGeExtents2d(laidOut->box).addExt(laidOut->ink), textToWorld()).extents();
    for (const OdGePoint3dArray& outline : backgroundOutlines(*laidOut)) {
        for (const OdGePoint3d& corner : outline)
            extents.addPoint(corner);
    }
    return eOk;
}

OdResult OdDbMText::explode(OdDbEntityPtrArray& parts) const
{
    std::vector<OdTtfDescriptor> fontsWithoutStyle;
    return explode(parts, fontsWithoutStyle);
}

OdResult OdDbMText::explode(OdDbEntityPtrArray& parts, std::vector<OdTtfDescriptor>& fontsWithoutStyle) const
{
    // The array may already hold parts of other entities. They get empty fonts, so that both lists
    // keep matching by index.
    fontsWithoutStyle.assign(parts.size(), {});
    const auto laidOut = layout();
    const OdGeMatrix3d toWorld = textToWorld();
    const auto add = [&](OdDbEntity* part, const std::optional<OdCmColor>& color) {
        // The note's properties include its colour, so the run's own colour has to be set after
        // them.
        part->setPropertiesFrom(this);
        if (color)
            part->setColor(*color);
        parts.append(part);
        fontsWithoutStyle.resize(parts.size());
    };
    RunStyles styles(database(), m_style);
    for (const OdMTextLayout::Fragment& fragment : laidOut->fragments) {
        const auto text = OdDbText::createObject();
        text->setTextString(singleLineText(fragment));
        // A run in a font of its own keeps it through a style of the drawing that names that font, where there is one.
        const std::optional<OdDbObjectId> style = styles.styleFor(fragment.style);
        // A run whose font has no style falls back to the note's style, and its font is reported
        // below.
        text->setTextStyle(style.value_or(m_style));
        text->setNormal(m_normal);
        text->setPosition(toWorld * OdGePoint3d(fragment.position));
        // The angle is measured in the plane of m_normal, the same normal that the part has been
        // given.
        text->setRotation(rotation());
        // Height, width and slant are taken from the run, because format codes can change them
        // within the note.
        text->setHeight(fragment.style.textSize());
        text->setWidthFactor(fragment.style.xScale());
        text->setOblique(fragment.style.obliquingAngle());
        add(text, fragment.color);
        // add() has just lengthened the list, so its last entry belongs to this part.
        if (!style)
            fontsWithoutStyle.back() = fragment.style.ttfDescriptor();
    }
    for (const OdMTextLayout::Bar& bar : laidOut->bars) {
        const auto line = OdDbLine::createObject();
        line->setStartPoint(toWorld * OdGePoint3d(bar.from));
        line->setEndPoint(toWorld * OdGePoint3d(bar.to));
        add(line, bar.color);
    }
    return eOk;
}

OdResult OdDbMText::getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const
{
    plane.set(m_location, m_normal);
    planarity = OdDb::kPlanar;
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbMText::edges() const
{
    return OdTextBox(layout()->box, textToWorld()).edges();
}

OdResult OdDbMText::getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker, const OdGePoint3d&, const OdGePoint3d&,
                                   const OdGeMatrix3d&, OdGePoint3dArray& points) const
{
    // Other modes add no points and still succeed.
    if (mode == OdDb::kOsModeIns)
        points.append(m_location);
    else if (mode == OdDb::kOsModeNode)
        points.append(OdTextBox(layout()->box, textToWorld()).corners());
    return eOk;
}

/// How far the width grip moves for one unit of width.
OdGeVector3d OdDbMText::widthGripDirection() const
{
    // The grip sits on the edge away from the attachment. Attached left it moves by 1 for each
    // unit of width, attached in the centre by 0.5, as the text grows to both sides, and attached
    // right by -1, towards the left edge.
    const double share = sharesOf(m_attachment).x;
    return direction() * (share == 1 ? -1 : 1 - share);
}

OdResult OdDbMText::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_location);
    // Text that does not wrap has no edge to drag, so index 1 exists only with a width.
    if (m_width > 0)
        points.append(m_location + widthGripDirection() * m_width);
    return eOk;
}

OdResult OdDbMText::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // When both grips are dragged, the whole note moves and its width stays.
    if (indexes.contains(0)) {
        setLocation(m_location + offset);
    } else if (indexes.contains(1)) {
        const OdGeVector3d step = widthGripDirection();
        // Turns the part of the drag that runs along the grip's direction into width. In a centred
        // note the step is 0.5 long, so a drag of 2 gives a dot product of 1, and 1 / 0.25 widens
        // the note by 4, which moves its edge by 2. The width stays at least one text height,
        // since 0 would switch wrapping off.
        setWidth(std::max(m_textHeight, m_width + offset.dotProduct(step) / step.lengthSqrd()));
    }
    return eOk;
}

OdResult OdDbMText::subTransformBy(const OdGeMatrix3d& matrix)
{
    const OdGeVector3d along = matrix * direction();
    // The letters' upward direction is transformed too and then made square to the lines, so a
    // slanting transformation changes the height but does not slant the letters. Its length is the
    // scale for heights.
    const OdGeVector3d up = (matrix * m_normal.crossProduct(direction())).orthoProject(along.normal());
    // A matrix that flattens the note leaves no direction or height to keep. It is refused before
    // any member has changed.
    if (along.isZeroLength() || up.isZeroLength())
        return eDegenerateGeometry;

    assertWriteEnabled();
    m_location.transformBy(matrix);
    m_direction = along.normal();
    // Taken from the transformed axes, so that a mirror turns the normal round: mirroring x gives
    // the lines (-1, 0, 0), up stays (0, 1, 0), and the normal becomes (0, 0, -1).
    m_normal = along.crossProduct(up).normal();
    // Lengths along the lines take one scale and heights the other. Scaling x by 2 and y by 3
    // doubles the width and gutter of an unturned note and triples its text and column heights.
    for (double* width : {&m_width, &m_columns.width, &m_columns.gutter})
        *width *= along.length();
    m_textHeight *= up.length();
    m_height *= up.length();
    for (double& height : m_columns.heights)
        height *= up.length();
    // Format codes can hold heights of their own, which must grow with the note's. The spacing and
    // fill factors are relative and stay.
    m_contents = scaledMText(m_contents, up.length());
    return eOk;
}

void OdDbMText::drawBackground(OdGiWorldDraw& draw, const OdMTextLayout& layout) const
{
    OdGiSubEntityTraits& traits = draw.subEntityTraits();
    const OdGiSubEntityTraits own = traits;
    for (const OdGePoint3dArray& outline : backgroundOutlines(layout)) {
        // Exploding leaves the fill out but still gives the frame.
        if (backgroundFillOn() && draw.regenType() != kOdGiForExplode) {
            traits.setTrueColor(m_fillColor);
            traits.setFillType(useBackgroundColorOn() ? kOdGiFillBackground : kOdGiFillAlways);
            draw.geometry().filledArea({outline});
            // Restored after each fill, so that the frame and the next outline start from the
            // note's own traits.
            traits = own;
        }
        if (m_fillFlags & kFramed)
            draw.geometry().polyline(outline);
    }
}

bool OdDbMText::subWorldDraw(OdGiWorldDraw* draw) const
{
    const auto laidOut = layout();
    const OdGeMatrix3d toWorld = textToWorld();
    OdGiSubEntityTraits& traits = draw->subEntityTraits();
    // Kept because traits last from one run to the next: a run without a colour has to go back to
    // the note's, not take the one before it.
    const OdCmColor ownColor = traits.trueColor();
    // Keeps the frame and the fraction bars from taking the note's line type.
    traits.setLineType({});

    // Drawn first, so that the fill lies under the letters.
    drawBackground(*draw, *laidOut);
    for (const OdMTextLayout::Fragment& fragment : laidOut->fragments) {
        traits.setTrueColor(fragment.color.value_or(ownColor));
        draw->geometry().text(toWorld * OdGePoint3d(fragment.position), m_normal, toWorld.getCsXAxis(), fragment.text,
                              fragment.style, true);
    }
    for (const OdMTextLayout::Bar& bar : laidOut->bars) {
        traits.setTrueColor(bar.color.value_or(ownColor));
        draw->geometry().worldLine(toWorld * OdGePoint3d(bar.from), toWorld * OdGePoint3d(bar.to));
    }
    traits.setTrueColor(ownColor);
    return true;
}

void OdDbMText::subSetDatabaseDefaults(OdDbDatabase* database)
{
    // Only what is still unset is filled in, which lets subLoaded() use the same method.
    if (m_style.isNull())
        m_style = database->get(OdVar::TEXTSTYLE);
    if (m_textHeight <= 0)
        m_textHeight = database->get(OdVar::TEXTSIZE);
}

bool OdDbMText::subLoaded()
{
    // A loaded note without a style gets the standard one, not the drawing's current one. This has
    // to come before the defaults, which then find a style and supply at most the height.
    if (m_style.isNull())
        m_style = database()->getTextStyleStandardId();
    subSetDatabaseDefaults(database());
    return true;
}

void OdDbMText::describe(OdDbFiler& filer)
{
    OdDbEntity::describe(filer);
    filer.subclass("AcDbMText");
    describeText(filer);
    describeColumns(filer);
}

void OdDbMText::describeText(OdDbFiler& filer)
{
    filer.field(10, m_location);
    // A height or width that the file's places round to nought would read as none: the drawing's default height, a
    // note that does not wrap, columns that never fill.
    filer.exact(40, m_textHeight);
    filer.exact(41, m_width);
    // Older versions are stored without this group, but it is accepted from a file of any version.
    if (filer.isLoading() || filer.version() >= OdDb::kDwgR2007)
        filer.exact(46, m_height);
    filer.field(71, m_attachment);
    filer.field(72, m_flow);
    // Other programs read the text that the note shows, also when its fields changed since it was set.
    if (filer.isFile() && !filer.isLoading()) {
        // A copy, so that storing does not put a field's value into m_contents. Filers other than
        // files take the stored contents instead.
        OdString shown = contents();
        filer.longText(1, 3, shown);
    } else {
        filer.longText(1, 3, m_contents);
    }
    filer.recordName(7, m_style, OdDb::Table::TextStyle);
    describeDirection(filer);
    filer.field(73, m_spacingStyle);
    filer.exact(44, m_spacingFactor);
    describeBackground(filer);

    if (filer.isFile() && filer.isLoading()) {
        // The size as another program measured it would go stale.
        for (double measured = 0; const int code : {42, 43})
            filer.field(code, measured);
        // The number comes from the file, and sharesOf() needs one from 1 to 9: 0 becomes kTopLeft
        // and 12 becomes kBottomRight.
        m_attachment = std::clamp(m_attachment, kTopLeft, kBottomRight);
    }
}

void OdDbMText::describeDirection(OdDbFiler& filer)
{
    // The normal has to be known before the angle below can be turned into a direction.
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
    const bool hasDirection = filer.field(11, m_direction);
    if (!filer.isFile() || !filer.isLoading())
        return;
    // With neither group the text runs along the world's x axis, not along its plane's.
    double angle = 0;
    // The angle is read in either case, but a direction in the file wins over it.
    if (filer.degrees(50, angle) && !hasDirection)
        m_direction = OdGeMatrix3d::planeToWorld(m_normal) * OdGeVector3d(OdGeVector2d::polar(angle));
}

void OdDbMText::describeBackground(OdDbFiler& filer)
{
    // Only storing to a file leaves these groups out; loading and other filers go through all of
    // them.
    if (filer.isFile() && !filer.isLoading() && (!m_fillFlags || filer.version() < OdDb::kDwgR2004))
        return;
    filer.field(90, m_fillFlags);
    filer.color(63, 421, m_fillColor);
    filer.exact(45, m_fillScale);
}

void OdDbMText::describeColumns(OdDbFiler& filer)
{
    if (filer.isFile()) {
        // Earlier versions have no place here for columns, and a note without them needs no
        // embedded object.
        if (!filer.isLoading() && (m_columns.type == kNoColumns || filer.version() < OdDb::kDwgR2018))
            return;
        if (!filer.embeddedObject())
            return;

        // The embedded object begins with copies of the text's own data, and with its size.
        int version = 1;
        // Held in locals, so that the copies read from a file do not replace what describeText()
        // has already loaded.
        OdGeVector3d along = direction();
        OdGePoint3d location = m_location;
        double width = m_width;
        double height = m_height;
        // Starts as the single point (0, 0), so a note with nothing laid out stores a size of 0.
        // On loading the size is read only to get past it.
        OdGeExtents2d whole({}, {});
        if (!filer.isLoading()) {
            for (const auto laidOut = layout(); const OdGeExtents2d& column : laidOut->columns)
                whole.addExt(column);
        }
        OdGeVector2d size = whole.diagonal();
        filer.field(70, version);
        filer.field(10, along);
        filer.field(11, location);
        filer.exact(40, width);
        filer.exact(41, height);
        filer.field(42, size.x);
        filer.field(43, size.y);
        // The copy of the height counts only when the note's own group gave none.
        if (filer.isLoading() && m_height <= 0)
            m_height = height;
    }
    filer.field(71, m_columns.type);
    filer.field(72, m_columns.count);
    // columnContents() makes one part for each column, so a damaged count must not decide how many
    // are made.
    if (filer.isLoading())
        m_columns.count = std::clamp(m_columns.count, 0, kMostColumns);
    // As the note's own width and height: nought is a note of no columns, or columns that never fill.
    filer.exact(44, m_columns.width);
    filer.field(45, m_columns.gutter);
    filer.field(73, m_columns.autoHeight);
    filer.field(74, m_columns.flowReversed);
    filer.exact([&] { filer.list(OdDbFiler::kUnstored, 46, m_columns.heights); });
}
