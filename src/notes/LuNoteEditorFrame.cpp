// How the editor lies on the screen, along its entity or flat in the working plane, and the frame it draws round the
// text.

#include "notes/LuNoteCellText.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/text/OdGiTextStyle.h"

#include <array>
#include <numbers>
#include <optional>

namespace {

// In the model layout, view numbers below this one allow text to be laid flat; with this one and
// those above it the text keeps its entity's own orientation.
constexpr int kBottomOrthographicView = 2;

bool isZero(double value)
{
    return std::abs(value) <= kSameValue;
}

/// The width that a note wraps in: that of each of its columns when it is set in columns, as the drawing wraps it.
double wrapWidthOf(const OdDbMText& mtext)
{
    const OdDbMText::Columns& columns = mtext.columns();
    return columns.type != OdDbMText::kNoColumns && columns.width > 0 ? columns.width : mtext.width();
}

/// Corners of a note's box: top left, top right, bottom left, bottom right. A note that wraps is exactly as wide as
/// its wrap width, whatever its lines need.
std::array<OdGePoint3d, 4> boxOf(const OdDbMText& mtext, bool wrapWidth)
{
    OdGePoint3dArray corners;
    mtext.getBoundingPoints(corners);
    std::array<OdGePoint3d, 4> box{};
    for (int index = 0; index < 4 && index < corners.size(); ++index)
        box[index] = corners[index];
    if (const double width = wrapWidthOf(mtext); wrapWidth && width > 0) {
        box[1] = box[0] + mtext.direction() * width;
        box[3] = box[2] + mtext.direction() * width;
    }
    return box;
}

bool isTurnedOver(const OdGeVector3d& normal)
{
    return normal.isEqualTo(-OdGeVector3d::kZAxis);
}

/// What a single-line Text's modes are for an attachment, and whether its alignment point is then set.
struct CLuTextModes {
    bool known = false;
    OdDb::TextVertMode vertical = OdDb::kTextBase;
    OdDb::TextHorzMode horizontal = OdDb::kTextLeft;
    bool setsAlignmentPoint = true;
};

// Attachments 1 to 9 run row by row from the top left: 6 gives row (6 - 1) / 3 = 1 and column (6 -
// 1) % 3 = 2, so vertically middle and right. For a value not listed, known stays false, and
// frameSingleLineText() then leaves both modes of the Text alone.
CLuTextModes textModesOf(int attachment)
{
    static constexpr std::array<OdDb::TextHorzMode, 3> kColumns{OdDb::kTextLeft, OdDb::kTextCenter, OdDb::kTextRight};
    static constexpr std::array<OdDb::TextVertMode, 3> kRows{OdDb::kTextTop, OdDb::kTextVertMid, OdDb::kTextBottom};
    if (attachment >= 1 && attachment <= 9)
        return {true, kRows[(attachment - 1) / 3], kColumns[(attachment - 1) % 3]};
    switch (attachment) {
    case CLuNoteEditor::kBaseLeft:
        return {true, OdDb::kTextBase, OdDb::kTextLeft, false};
    case CLuNoteEditor::kBaseCenter:
        return {true, OdDb::kTextBase, OdDb::kTextCenter};
    case CLuNoteEditor::kBaseRight:
        return {true, OdDb::kTextBase, OdDb::kTextRight};
    case CLuNoteEditor::kMiddle:
        return {true, OdDb::kTextBase, OdDb::kTextMid};
    case CLuNoteEditor::kAligned:
        return {true, OdDb::kTextBase, OdDb::kTextAlign, false};
    case CLuNoteEditor::kFit:
        return {true, OdDb::kTextBase, OdDb::kTextFit, false};
    default:
        return {};
    }
}

/// The corners of a table's cell, or its merged block, moved in by the cell's margins (the left one on both sides,
/// the top one at top and bottom): upper left, upper right, lower left, lower right. None for no such cell.
std::optional<std::array<OdGePoint3d, 4>> cellBoxInsideMargins(const OdDbEntityPtr& entity, int row, int column,
                                                               const OdGeVector3d& along, const OdGeVector3d& up)
{
    const OdDbTablePtr table = OdDbTable::cast(entity);
    if (!table || row < 0 || column < 0 || row >= table->numRows() || column >= table->numColumns())
        return std::nullopt;
    OdGePoint3dArray corners;
    table->getCellExtents(row, column, true, corners);
    if (corners.size() < 4)
        return std::nullopt;
    std::array<OdGePoint3d, 4> box = orderedCellCorners({corners[0], corners[1], corners[2], corners[3]});
    const double left = table->margin(row, column, OdDb::kCellMarginLeft);
    const double top = table->margin(row, column, OdDb::kCellMarginTop);
    box[0] += along * left - up * top;
    box[1] += -along * left - up * top;
    box[2] += along * left + up * top;
    box[3] += -along * left + up * top;
    return box;
}

} // namespace

// Gives the way from the bottom left corner of a box to its attachment point, so callers subtract
// it from a location to find the corner and add it to a corner to find the location. For
// attachment 5 in a box of 40 by 10 both row and column are 1, which gives 5 up and 20 along.
// Values outside 1 to 9 give no offset.
OdGeVector3d attachmentOffset(int attachment, double width, double height, const OdGeVector3d& along,
                              const OdGeVector3d& up)
{
    if (attachment < 1 || attachment > 9)
        return {};
    const int row = (attachment - 1) / 3;    // top, middle, bottom
    const int column = (attachment - 1) % 3; // left, centre, right
    return up * (height * (2 - row) / 2) + along * (width * column / 2);
}

// The kBase attachments, kAligned and kFit count as top, because their frame rises one text height
// from the baseline and the first line starts at its upper edge. textFrameAnchor() and
// frameSingleLineText() both rely on this to get from the insertion point to the frame.
CLuAttachmentRow attachmentRow(int attachment)
{
    switch (attachment) {
    case CLuNoteEditor::kTopLeft:
    case CLuNoteEditor::kTopCenter:
    case CLuNoteEditor::kTopRight:
    case CLuNoteEditor::kBaseLeft:
    case CLuNoteEditor::kBaseCenter:
    case CLuNoteEditor::kBaseRight:
    case CLuNoteEditor::kAligned:
    case CLuNoteEditor::kFit:
        return CLuAttachmentRow::kTop;
    case CLuNoteEditor::kMiddleLeft:
    case CLuNoteEditor::kMiddleCenter:
    case CLuNoteEditor::kMiddleRight:
    case CLuNoteEditor::kMiddle:
        return CLuAttachmentRow::kMiddle;
    case CLuNoteEditor::kBottomLeft:
    case CLuNoteEditor::kBottomCenter:
    case CLuNoteEditor::kBottomRight:
        return CLuAttachmentRow::kBottom;
    default:
        return CLuAttachmentRow::kNone;
    }
}

CLuAttachmentColumn attachmentColumn(int attachment)
{
    switch (attachment) {
    case CLuNoteEditor::kTopLeft:
    case CLuNoteEditor::kMiddleLeft:
    case CLuNoteEditor::kBottomLeft:
    case CLuNoteEditor::kBaseLeft:
        return CLuAttachmentColumn::kLeft;
    case CLuNoteEditor::kTopCenter:
    case CLuNoteEditor::kMiddleCenter:
    case CLuNoteEditor::kBottomCenter:
    case CLuNoteEditor::kBaseCenter:
    case CLuNoteEditor::kMiddle:
        return CLuAttachmentColumn::kCentre;
    case CLuNoteEditor::kTopRight:
    case CLuNoteEditor::kMiddleRight:
    case CLuNoteEditor::kBottomRight:
    case CLuNoteEditor::kBaseRight:
        return CLuAttachmentColumn::kRight;
    default:
        return CLuAttachmentColumn::kNone;
    }
}

namespace {

/// The frame of a Text that reads upright, from where its alignment point holds it; none where the position holds it.
std::optional<CLuTextFrameAnchor> uprightFrameAnchor(int attachment, const OdGePoint3d& alignment,
                                                     const OdGeVector3d& up, const OdGeVector3d& descent,
                                                     const OdGeVector3d& inkMiddle)
{
    // base is the lower left corner of the frame and location the insertion point. With a text
    // height of 10 and the alignment point at y = 100, a top attachment puts base at 90, a middle
    // one at 95, and a bottom one at 100 plus the descent.
    switch (attachment) {
    case CLuNoteEditor::kTopLeft:
    case CLuNoteEditor::kTopCenter:
    case CLuNoteEditor::kTopRight:
        return CLuTextFrameAnchor{alignment, alignment - up};
    case CLuNoteEditor::kMiddleLeft:
    case CLuNoteEditor::kMiddleCenter:
    case CLuNoteEditor::kMiddleRight:
        return CLuTextFrameAnchor{alignment, alignment - up / 2};
    case CLuNoteEditor::kMiddle:
        return CLuTextFrameAnchor{alignment - inkMiddle + up / 2, alignment - inkMiddle};
    case CLuNoteEditor::kBottomLeft:
    case CLuNoteEditor::kBottomCenter:
    case CLuNoteEditor::kBottomRight:
        return CLuTextFrameAnchor{alignment + descent, alignment + descent};
    case CLuNoteEditor::kBaseCenter:
    case CLuNoteEditor::kBaseRight:
        // The baseline runs through the alignment point; the frame rises from it, as for text on the left.
        return CLuTextFrameAnchor{alignment + up, alignment};
    default:
        return std::nullopt;
    }
}

} // namespace

CLuTextFrameAnchor textFrameAnchor(int attachment, const OdGePoint3d& position, const OdGePoint3d& alignment,
                                   const OdGeVector3d& up, const OdGeVector3d& descent, const OdGeVector3d& inkMiddle,
                                   bool alignmentSet, bool upsideDown)
{
    // The fallback holds the frame by the position: base stays there and location goes up by a
    // whole or half text height according to the row. It is used when the alignment point is not
    // set, and for kBaseLeft, kAligned and kFit, for which uprightFrameAnchor() has no answer.
    CLuTextFrameAnchor anchor{position, position};
    const CLuAttachmentRow row = attachmentRow(attachment);
    if (row == CLuAttachmentRow::kTop)
        anchor.location = position + up;
    else if (row == CLuAttachmentRow::kMiddle && attachment != CLuNoteEditor::kMiddle)
        anchor.location = position + up / 2;
    const std::optional<CLuTextFrameAnchor> held = uprightFrameAnchor(attachment, alignment, up, descent, inkMiddle);
    if (!alignmentSet || !held)
        return anchor;
    anchor = *held;
    // Upside down, the text hangs from its baseline, and the drawing holds it by the point as far on the other side.
    if (upsideDown) {
        // base is mirrored through the alignment point and location moves by the same vector, so
        // their distance is kept. With the alignment point at 100 and base at 90, across is 20,
        // and base ends at 110.
        const OdGeVector3d across = 2 * (alignment - anchor.base);
        anchor.location += across;
        anchor.base += across;
    }
    return anchor;
}

// Chooses the routine by mode; a mode outside both tests leaves the frame as it is. A single-line
// Text takes its entity from m_entity and ignores the entity and useEditorAttachment passed in,
// while an MText ignores keepYAxis. The range test depends on the order of the mode enumerators.
void CLuNoteEditor::generateBoundary(OdDbEntityPtr entity, bool updateCaret, bool useEditorAttachment, bool keepYAxis)
{
    if (m_mode == kSingleLineText)
        orientSingleLineFrame(updateCaret, keepYAxis);
    else if (m_mode >= kMText && m_mode <= kPathMText)
        orientMTextFrame(entity, updateCaret, useEditorAttachment);
}

// Works in three stages whose order matters: the entity's size and rotation are read into the
// members, then the direction, normal and y axis are settled, either the entity's own or flat, and
// only then are the corners computed along those axes. Later blocks override the corners of
// earlier ones, so a dimension text or a table cell has the last word. Throws when there is no
// MText.
void CLuNoteEditor::orientMTextFrame(const OdDbEntityPtr& entity, bool updateCaret, bool useEditorAttachment)
{
    const OdDbMTextPtr mtext = entity;
    if (!mtext)
        throw OdError(eNullEntityPointer);
    double entityRotation = mtext->rotation();
    double width = wrapWidthOf(*mtext);
    double height = mtext->height();
    const double textHeight = mtext->textHeight() > 0 ? mtext->textHeight() : defaultTextHeightOf(m_database);
    if (!mtext->contents().isEmpty())
        m_hasText = true;
    std::array<OdGePoint3d, 4> box = boxOf(*mtext, width > 0);
    // A missing width or height makes both be measured from the box. What is still zero then falls
    // back: an empty note with a text height of 2.5 and no box gets a frame 2.5 high and 0.25
    // wide.
    if (!m_vertical && (isZero(width) || isZero(height))) {
        width = box[0].distanceTo(box[1]);
        height = box[0].distanceTo(box[2]);
    }
    double frameHeight = height == 0 ? textHeight : height;
    double frameWidth = width == 0 ? frameHeight / 10 : width;

    m_textHeight = textHeight;
    m_layerId = mtext->layerId();
    m_textDirection = mtext->direction();
    m_lineSpacingFactor = mtext->lineSpacingFactor();
    m_rotation = entityRotation;
    m_entityNormal = m_normal = mtext->normal();
    m_entityDirection = mtext->direction();
    m_actualRotation = mtext->rotation();
    m_currentColor = m_entityColor = mtext->color();
    m_height = textHeight;

    const CLuPlaneAxes plane = workingPlaneOf(m_database);
    OdGeVector3d xAxis = plane.x;
    OdGeVector3d yAxis = plane.y;
    getUcsVectors(entity, m_entityDirection, m_entityNormal, xAxis, yAxis, m_normal);

    if (m_vertical) {
        // Vertical lines run down the page, from its direction turned back a quarter.
        entityRotation += kThreeQuarterTurn;
        m_rotation = m_actualRotation = entityRotation;
        m_textDirection = OdGeVector3d::kXAxis;
        m_textDirection.rotateBy(entityRotation, m_normal);
        m_entityDirection = m_textDirection;
    }

    // relative is the rotation seen from the working plane's x axis. With a turned plane it is a
    // subtraction: -30 degrees becomes 330, and a plane at 30 leaves 300. Otherwise a clone is
    // moved into the plane's coordinates and asked for its rotation, which leaves the entity
    // itself unchanged.
    double relative = 0;
    if (!xAxis.isEqualTo(OdGeVector3d::kXAxis)) {
        relative = (m_actualRotation < 0 ? m_actualRotation + kFullTurn : m_actualRotation) -
                   angleFromWorldX(xAxis, xAxis.crossProduct(yAxis));
    } else if (const OdDbMTextPtr inPlane = OdDbMText::cast(mtext->clone())) {
        inPlane->transformBy(plane.toWorld().inverse());
        relative = inPlane->rotation();
    }
    if (!m_vertical) {
        // An angle below zero is levelled to 0 for a note without text, but for one with text only
        // when its normal is world -X. Vertical notes skip this, as their rotation was set above.
        const bool below = relative < -kSameValue;
        const bool level = m_hasText ? below && m_normal.isEqualTo(-OdGeVector3d::kXAxis) : below;
        m_rotation = m_actualRotation = level ? 0 : relative;
    }

    const bool modelLayout = modelLayoutOf(m_database);
    const bool planeOk = !modelLayout || orthographicViewOf(m_database) < kBottomOrthographicView;
    m_entityAligned = true;
    // keep decides between the entity's own orientation and flat text. Text at an angle keeps its
    // own under WYSIWYG, in a table cell, or where planeOk is false; level text keeps its own too,
    // except that text turned over without WYSIWYG needs one of the last two.
    const bool keepsWhenNotFlat = !planeOk || m_mode == kTableCell;
    bool keep = true;
    if (!nearlyLevel(relative))
        keep = m_settings.wysiwyg || keepsWhenNotFlat;
    else if (isTurnedOver(m_normal) && !m_settings.wysiwyg)
        keep = keepsWhenNotFlat;

    if (keep) {
        m_rotation = m_actualRotation;
        m_textDirection = m_entityDirection;
        m_normal = m_entityNormal;
        yAxis.rotateBy(m_actualRotation, m_normal);
        if (modelLayout) {
            const int view = orthographicViewOf(m_database);
            // Seen from the side it is not drawn on, the text reads the other way round.
            if ((view != kBottomOrthographicView && isTurnedOver(m_normal)) ||
                (view == kBottomOrthographicView && m_normal.isEqualTo(OdGeVector3d::kZAxis)))
                m_rotation -= kPi;
        }
    } else {
        // Has to be read before m_rotation is cleared. An entity rotated 45 degrees in all and 15
        // against the working plane gives 30, the turn of the plane itself; the axes then follow
        // that turn and m_entityAligned stays true.
        const double planeTurn = entityRotation - m_rotation;
        m_rotation = 0;
        m_textDirection = xAxis = OdGeVector3d::kXAxis;
        m_normal = OdGeVector3d::kZAxis;
        yAxis = OdGeVector3d::kYAxis;
        // Flat, but along the working plane's own turn.
        if (planeTurn > kSameValue) {
            m_textDirection.rotateBy(planeTurn, m_normal);
            xAxis.rotateBy(planeTurn, m_normal);
            yAxis.rotateBy(planeTurn, m_normal);
        } else {
            m_entityAligned = false;
        }
    }
    if (updateCaret && m_marker) {
        m_marker->m_direction = m_textDirection;
        m_marker->m_normal = m_normal;
    }
    m_xDirection = xAxis;
    m_yDirection = yAxis;
    // For an unrotated vertical note in the world plane that keeps its orientation, y has become
    // +X by the turn above, and this makes it -X; lineAtPoint() counts the lines the opposite way,
    // along +X.
    if (m_vertical)
        m_yDirection.rotateBy(kPi, m_normal);

    const OdGeVector3d& along = m_textDirection;
    const OdGeVector3d& up = m_yDirection;
    const OdGePoint3d location = mtext->location();
    if (!m_hasText && m_mode != kTableCell) {
        // An empty note has no box of its own yet: it gets one of the frame's size at its location.
        const OdGePoint3d bottomLeft =
            location - attachmentOffset(mtext->attachment(), frameWidth, frameHeight, along, up);
        box[0] = bottomLeft + up * frameHeight;
        box[1] = box[0] + along * frameWidth;
        box[2] = bottomLeft;
        box[3] = bottomLeft + along * frameWidth;
    }
    OdGePoint3d topLeft = box[0];
    OdGePoint3d topRight = box[1];
    OdGePoint3d bottomRight = box[3];
    const int attachment = useEditorAttachment ? m_attachment : int(mtext->attachment());
    // The frame is built back from the location: attachment 5 at (100, 50) with a frame of 40 by
    // 10 has its bottom left at (80, 45), top left at (80, 55) and bottom right at (120, 45).
    // m_attachment is taken over only in this range.
    if (attachment >= 1 && attachment <= 9) {
        topLeft = location - attachmentOffset(attachment, frameWidth, frameHeight, along, up) + up * frameHeight;
        topRight = topLeft + along * frameWidth;
        bottomRight = topRight - up * frameHeight;
        m_attachment = attachment;
    }
    if (!m_vertical && ((m_hasText && m_settings.wysiwyg) || m_mode == kDimensionText)) {
        topLeft = box[0];
        topRight = box[1];
        bottomRight = box[3];
        frameWidth = box[0].distanceTo(box[1]);
        frameHeight = box[0].distanceTo(box[2]);
    }
    if (m_mode == kDimensionText) {
        // Dimension text is centred on its location, which becomes the attachment point of that box.
        topLeft = location + up * (frameHeight / 2) - along * (frameWidth / 2);
        topRight = topLeft + along * frameWidth;
        bottomRight = topRight - up * frameHeight;
        m_location = topLeft - up * frameHeight + attachmentOffset(attachment, frameWidth, frameHeight, along, up);
    }
    if (m_mode == kTableCell) {
        // A table cell's box is its cell's, or its merged block's, less the cell's margins: the left one on both
        // sides, the top one at top and bottom.
        if (const std::optional<std::array<OdGePoint3d, 4>> cell =
                cellBoxInsideMargins(m_table, m_cell.row, m_cell.column, along, up)) {
            topLeft = (*cell)[0];
            topRight = (*cell)[1];
            bottomRight = (*cell)[3];
            frameWidth = topLeft.distanceTo(topRight);
            frameHeight = topLeft.distanceTo((*cell)[2]);
            m_location = topLeft - up * frameHeight + attachmentOffset(attachment, frameWidth, frameHeight, along, up);
        }
    }

    // The lower corners of the outline are derived from the top ones and frameHeight rather than
    // taken from the box, so it stays a parallelogram. Its first point is repeated to close it.
    // m_height held the text height until here and now becomes the frame's.
    const OdGePoint3d bottomLeft = topLeft - up * frameHeight;
    const CLuNoteFrame::Rectangle placed{topLeft, topRight, topRight - up * frameHeight, bottomLeft, topLeft};
    m_definedWidth = topLeft.distanceTo(topRight);
    m_definedHeight = m_height = topLeft.distanceTo(bottomLeft);

    // placed already holds the full outline, so moving topLeft and bottomRight here changes only
    // the two corners passed beside it. For a centred frame from x = 80 to 120 both end at 100;
    // for one attached on the right both end at 120.
    if (m_mode == kDimensionText || (width != 0 && wrapWidthOf(*mtext) != 0)) {
        m_width = m_definedWidth;
    } else {
        // A note that does not wrap keeps its frame's corners on the line it is attached by.
        m_width = wrapWidthOf(*mtext);
        if (attachmentColumn(attachment) == CLuAttachmentColumn::kCentre) {
            topLeft += along * (m_definedWidth / 2);
            bottomRight -= along * (m_definedWidth / 2);
        } else if (attachmentColumn(attachment) == CLuAttachmentColumn::kRight) {
            topLeft += along * m_definedWidth;
        }
    }
    m_frame.place(placed, topLeft, bottomRight);
}

// Settles rotation and axes first and calls calculateBoundaryRect() last, because the frame is
// laid out along m_xDirection and m_yDirection. Works on m_entity and throws when that is not a
// Text.
void CLuNoteEditor::orientSingleLineFrame(bool updateCaret, bool keepYAxis)
{
    const OdDbTextPtr text = OdDbText::cast(m_entity);
    if (!text)
        throw OdError(eNullEntityPointer);
    double rotation = text->rotation();
    if (m_vertical && text->isDBRO())
        rotation -= kThreeQuarterTurn;
    CLuPlaneAxes plane = workingPlaneOf(m_database);
    const double planeAngle = OdGeVector3d::kXAxis.angleTo(plane.x, plane.normal());

    m_entityAligned = true;
    // A rotation of -10 degrees becomes 350, and a plane turned by 30 leaves 320. Aligned text
    // skips the subtraction, since its direction comes from its two points further down.
    double relative = rotation < 0 ? rotation + kFullTurn : rotation;
    if (m_attachment != kAligned)
        relative -= planeAngle;
    // A new Text whose angle to the plane came out below 0 keeps the rotation it had.
    if (m_hasText || relative >= -kSameValue)
        m_rotation = m_actualRotation = relative;

    const bool planeOk = !modelLayoutOf(m_database) || orthographicViewOf(m_database) < kBottomOrthographicView;
    // Adding planeAngle back gives the rotation against world x, so the test for level text below
    // is made on that and not on the angle to the working plane. Aligned text is tested by the
    // plane's angle alone.
    const double angle = m_attachment == kAligned ? planeAngle : planeAngle + relative;
    const bool mirrored = text->isMirroredInX() || text->isMirroredInY();
    if ((nearlyLevel(angle) && !mirrored) || m_settings.wysiwyg || !planeOk) {
        m_rotation = m_actualRotation;
        m_textDirection = m_entityDirection;
        plane = workingPlaneOf(m_database);
        m_xDirection = plane.x;
        m_yDirection = plane.y;
        if (m_attachment == kAligned) {
            m_textDirection = text->alignmentPoint() - text->position();
            if (!m_textDirection.isZeroLength())
                m_textDirection.normalize();
            m_entityDirection = m_textDirection;
        }
        m_normal = m_entityNormal;
        if (!keepYAxis) {
            m_yDirection.rotateBy(m_rotation, m_normal);
            if (m_hasText && !isZero(m_rotation) && isTurnedOver(m_normal))
                m_yDirection.rotateBy(kPi, OdGeVector3d::kZAxis);
        }
        if (m_vertical)
            m_yDirection.rotateBy(kPi, m_normal);
    } else {
        layFlatOnScreen();
    }
    if (isZero(m_rotation) && !m_normal.isEqualTo(OdGeVector3d::kZAxis) && m_hasText) {
        // Level in a plane of its own: along that plane's x axis by the arbitrary-axis rule.
        const OdDbMTextPtr probe = odNew<OdDbMText>();
        probe->setNormal(m_normal);
        probe->setRotation(m_rotation);
        m_textDirection = probe->direction();
    }
    if (updateCaret && m_marker) {
        m_marker->m_direction = m_textDirection;
        m_marker->m_normal = m_normal;
    }
    calculateBoundaryRect(m_attachment, m_entity);
}

void CLuNoteEditor::calculateBoundaryRect(int attachment, OdDbEntityPtr entity)
{
    if (m_mode == kSingleLineText)
        frameSingleLineText(attachment, entity);
    else if (m_mode >= kMText && m_mode <= kPathMText)
        frameMText(attachment, entity);
}

// Grows or shrinks the frame from its present top left corner, so m_frame and the axes must have
// been set before. A change of attachment leaves the box in place and moves m_location instead:
// with the top left at (80, 55) and a size of 40 by 10, attachment 9 puts it at (120, 45).
void CLuNoteEditor::frameMText(int attachment, const OdDbEntityPtr& entity)
{
    const OdDbMTextPtr mtext = entity;
    if (!mtext)
        throw OdError(eNullEntityPointer);
    double width = wrapWidthOf(*mtext);
    double height = mtext->height();
    const double textHeight = mtext->textHeight() > 0 ? mtext->textHeight() : m_textHeight;
    const std::array<OdGePoint3d, 4> box = boxOf(*mtext, false);
    if (isZero(width) || isZero(height)) {
        width = box[0].distanceTo(box[1]);
        height = box[0].distanceTo(box[2]);
    }
    const double frameHeight = isZero(height) ? textHeight : height;
    const double frameWidth = width == 0 ? frameHeight / 10 : width;
    // A width already set in m_width wins over the one read from the entity; zero means that none
    // is set, as for a note that does not wrap.
    const double newWidth = m_width != 0 ? m_width : frameWidth;
    const double newHeight = frameHeight;

    // The box keeps its top left corner.
    const OdGeVector3d& along = m_textDirection;
    const OdGeVector3d& up = m_yDirection;
    const OdGePoint3d bottomLeft = m_frame.topLeft() - up * newHeight;
    const OdGePoint3d topLeft = bottomLeft + up * newHeight;
    const OdGePoint3d topRight = topLeft + along * newWidth;
    const OdGePoint3d bottomRight = bottomLeft + along * newWidth;
    m_definedWidth = topLeft.distanceTo(topRight);
    m_definedHeight = m_height = topLeft.distanceTo(bottomLeft);
    m_frame.place({topLeft, topRight, bottomRight, bottomLeft, topLeft}, topLeft, bottomRight);
    m_location = bottomLeft + attachmentOffset(attachment, newWidth, newHeight, along, up);
    m_width = m_width == 0 && width == 0 ? mtext->actualWidth() : topLeft.distanceTo(topRight);
}

void CLuNoteEditor::frameSingleLineText(int attachment, const OdDbEntityPtr& entity)
{
    const OdDbTextPtr text = entity;
    if (!text)
        throw OdError(eNullEntityPointer);
    text->upgradeOpen();
    // Both modes are read before the setters run, because the test for a meaningless alignment
    // point below asks how the Text was attached until now. upgradeOpen() has to precede the
    // setters, which need the entity open for writing.
    const OdDb::TextVertMode oldVertical = text->verticalMode();
    const OdDb::TextHorzMode oldHorizontal = text->horizontalMode();
    // The Text is written only where the attachment changes it: one opened and left as it was is not changed.
    const CLuTextModes modes = textModesOf(attachment);
    if (modes.known && oldVertical != modes.vertical)
        text->setVerticalMode(modes.vertical);
    if (modes.known && oldHorizontal != modes.horizontal)
        text->setHorizontalMode(modes.horizontal);
    if (modes.setsAlignmentPoint) {
        // Left, aligned and fitted text on the baseline have no meaningful alignment point: the position stands in.
        const bool meaningless =
            oldVertical == OdDb::kTextBase &&
            (oldHorizontal == OdDb::kTextLeft || oldHorizontal == OdDb::kTextAlign || oldHorizontal == OdDb::kTextFit);
        if (meaningless && text->alignmentPoint() != text->position())
            text->setAlignmentPoint(text->position());
    }

    const OdGePoint3d position = text->position();
    const OdGePoint3d alignment = text->alignmentPoint();
    const double h = m_textHeight;
    const OdGeVector3d up = m_yDirection * h;
    double margin = text->height() / 10;
    if (attachment == kAligned || attachment == kFit) {
        const OdGeVector3d baseline = alignment - position;
        // Coincident points give a baseline without direction, so the angle is taken as 0 instead
        // of being asked for. Text that is not level keeps its angle only under WYSIWYG.
        const double along = baseline.isZeroLength() ? 0 : OdGeVector3d::kXAxis.angleTo(baseline, m_normal);
        const bool level = nearlyLevel(along);
        m_rotation = m_actualRotation = level || m_settings.wysiwyg ? along : 0;
        margin = kFixedFrameWidth;
    }
    const CLuTextFrameAnchor anchor =
        textFrameAnchor(attachment, position, alignment, up, m_yDirection * textDescent(text->textStyle(), h),
                        m_yDirection * textInkMiddle(*text, h), true, text->isMirroredInY());
    const OdGePoint3d insertion = anchor.location;

    placeSingleLineFrame(anchor.base, up, margin);
    m_location = insertion;

    CLuNoteLine* first = lineAt(0);
    if (!first)
        return;
    const CLuAttachmentRow row = attachmentRow(attachment);
    if (row == CLuAttachmentRow::kNone)
        return;
    // The first line starts at the top of the frame, whichever row the insertion point is on: with
    // a text height of 10 and the insertion point at y = 100, it starts at 100 for top, 105 for
    // middle and 110 for bottom.
    const OdGePoint3d origin = row == CLuAttachmentRow::kMiddle   ? insertion + up / 2
                               : row == CLuAttachmentRow::kBottom ? insertion + up
                                                                  : insertion;
    first->m_origin = origin;
    first->setStartGlyphPosition(origin);
    first->setGlyphInsertionPoint(origin);
}

// m_actualRotation is left alone, so the entity's own angle is still known while the text is shown
// flat. For vertical text the axes end with the text direction along -Y and y along -X.
void CLuNoteEditor::layFlatOnScreen()
{
    m_rotation = 0;
    m_textDirection = m_xDirection = OdGeVector3d::kXAxis;
    m_normal = OdGeVector3d::kZAxis;
    m_yDirection = OdGeVector3d::kYAxis;
    m_entityAligned = false;
    if (m_vertical) {
        m_rotation = kThreeQuarterTurn;
        m_textDirection.rotateBy(kThreeQuarterTurn, m_normal);
        m_xDirection.rotateBy(kThreeQuarterTurn, m_normal);
        m_yDirection.rotateBy(kThreeQuarterTurn, m_normal);
        m_yDirection.rotateBy(kPi, m_normal);
    }
}

// base is the lower left corner, and the width runs along m_xDirection, not along m_textDirection.
// m_height comes out as the length of up.
void CLuNoteEditor::placeSingleLineFrame(const OdGePoint3d& base, const OdGeVector3d& up, double width)
{
    const OdGePoint3d topLeft = base + up;
    const OdGePoint3d topRight = topLeft + m_xDirection * width;
    const OdGePoint3d bottomRight = base + m_xDirection * width;
    m_definedWidth = m_width = topLeft.distanceTo(topRight);
    m_definedHeight = m_height = topLeft.distanceTo(base);
    m_frame.place({topLeft, topRight, bottomRight, base, topLeft}, topLeft, bottomRight);
}

// The flag is handed on only as keepYAxis; the choice of orientation reads m_settings.wysiwyg,
// which this method does not set. The frame comes first, then the marker's rotation and the
// glyphs, and the caret is placed once they have been regenerated.
void CLuNoteEditor::updateWYSIWYG(bool on)
{
    const CLuPlaneAxes plane = workingPlaneOf(m_database);
    if (m_mode != kSingleLineText) {
        // y needs the old m_normal, so it is computed before the plane's normal replaces it.
        m_yDirection = m_normal.crossProduct(plane.x);
        if (!m_yDirection.isZeroLength())
            m_yDirection.normalize();
        m_normal = plane.normal();
        m_xDirection = plane.x;
    }
    generateBoundary(m_entity, true, false, on);
    if (m_marker)
        m_marker->setRotation(m_rotation);
    regenerateEditor();
    setMarkerPosition(m_cursor.line(), m_cursor.glyph(), true, false, false);
    recalculateLines();
    update();
}
