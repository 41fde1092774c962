// Binding an editor to the entity whose text it edits: the owner's xdata, the state of a fresh edit, the view, and
// what the entity gives before its text is read.

#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QCoreApplication>
#include <QWidget>

#include <numbers>

namespace {

constexpr int kWireframe3d = 1;
constexpr int k2dOptimized = 0;

// These names are matched exactly. An entity with no xdata under the name simply yields no keys,
// so a misspelling here shows up as missing values and not as an error.
const OdString kAttributeDefinitionXData = "PE_ATTDEFXDATA";
const OdString kTableXData = "PE_TABLEXDATA";
const OdString kDimensionXData = "PE_DIMMEASUREMENT";

/// The value of an xdata item as text, whatever its kind; a handle is written in hexadecimal.
OdString textOf(const OdResBuf& item)
{
    // The branch is chosen at compile time for the type the variant holds, and a type without a
    // branch gives an empty string. Qt writes a double with six significant digits, so 12.3456789
    // becomes "12.3457".
    return std::visit(
        [](const auto& value) -> OdString {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, OdString>)
                return value;
            else if constexpr (std::is_same_v<T, OdDbHandle>)
                return value.ascii();
            else if constexpr (std::is_same_v<T, OdDbObjectId>)
                return value.getHandle().ascii();
            else if constexpr (std::is_same_v<T, std::int64_t> || std::is_same_v<T, double>)
                return QString::number(value);
            else
                return {};
        },
        item.value());
}

/// The value of an integer item; none for other kinds.
std::optional<std::int32_t> integerOf(const OdResBuf& item)
{
    // The kind is judged by the stored C++ type, not by the group code. The value is narrowed to
    // 32 bits.
    if (const auto* value = std::get_if<std::int64_t>(&item.value()))
        return static_cast<std::int32_t>(*value);
    return std::nullopt;
}

/// Hands each key of one application's xdata (a 1000 string) to `take` with the item after it, its value.
template <class Take>
void forEachKey(const OdDbObject& object, const OdString& application, Take take)
{
    const OdResBufPtr chain = object.xData(application);
    // The walk starts at the second item because the chain opens with the application name.
    for (OdResBufPtr item = chain ? chain->next() : nullptr; item; item = item->next()) {
        if (item->restype() != OdResBuf::kDxfXdAsciiString)
            continue;
        // A key without a following item ends the walk and is not reported.
        const OdResBufPtr value = item->next();
        if (!value)
            return;
        take(item->getString(), *value);
        // Stepping onto the value makes the loop continue behind it, so a text value is never
        // taken for the next key. For "MeasurementStr", "12.5", "dimensionHandle", "2A" the
        // callback runs twice, not three times.
        item = value;
    }
}

/// The dimension's alternate measurement "[]" after its measurement "<>", on a line of its own when the dimension
/// shows the two apart. Contents without "<>" stay as they are, and a break that is there already stays one.
OdString withAlternatePlaceholder(const OdString& contents, bool ownLine)
{
    const int measurement = contents.indexOf("<>");
    if (measurement < 0)
        return contents;
    // Both insertions go directly behind "<>". With ownLine, "<> mm" becomes "<>\X[] mm" and
    // "<>[]" becomes "<>\X[]". A second pass over either result changes nothing.
    const int after = measurement + 2;
    if (!contents.contains("[]"))
        return QString(contents).insert(after, ownLine ? "\\X[]" : "[]");
    if (ownLine && contents.mid(after, 2) != "\\X")
        return QString(contents).insert(after, "\\X");
    return contents;
}

/// The attachment of a single-line Text's justification; 0 for the pairs that have none.
int attachmentOfText(OdDb::TextVertMode vertical, OdDb::TextHorzMode horizontal)
{
    using Row = std::array<int, 6>; // left, centre, right, aligned, middle, fit
    // Rows follow the numeric order of TextVertMode (base, bottom, middle, top) and columns that
    // of TextHorzMode, so the order of entries must not change. Vertical 3 with horizontal 1 gives
    // kTopCenter.
    static constexpr std::array<Row, 4> kByVerticalMode{{
        {CLuNoteEditor::kBaseLeft, CLuNoteEditor::kBaseCenter, CLuNoteEditor::kBaseRight, CLuNoteEditor::kAligned,
         CLuNoteEditor::kMiddle, CLuNoteEditor::kFit},
        {CLuNoteEditor::kBottomLeft, CLuNoteEditor::kBottomCenter, CLuNoteEditor::kBottomRight, 0, 0, 0},
        {CLuNoteEditor::kMiddleLeft, CLuNoteEditor::kMiddleCenter, CLuNoteEditor::kMiddleRight, 0,
         CLuNoteEditor::kMiddleCenter, 0},
        {CLuNoteEditor::kTopLeft, CLuNoteEditor::kTopCenter, CLuNoteEditor::kTopRight, 0, 0, 0},
    }};
    // Modes read from a drawing are checked before they serve as array indexes.
    if (vertical < 0 || vertical > 3 || horizontal < 0 || horizontal > 5)
        return CLuNoteEditor::kNoAttachment;
    return kByVerticalMode[vertical][horizontal];
}

// Turns a null pointer into an exception, so that callers can use the result without a check of
// their own.
OdDbMTextPtr requireMText(const OdDbEntityPtr& entity)
{
    const OdDbMTextPtr mtext = entity;
    if (!mtext)
        throw OdError(eNullEntityPointer);
    return mtext;
}

// Free functions have no class context for translation, so the context is named here. It must stay
// equal to the one under which the strings are filed.
QString tr(const char* text)
{
    return QCoreApplication::translate("CLuNoteEditor", text);
}

} // namespace

// Must run before createEditor, which branches on the m_mode settled here. The mode is normalised
// first, then the entity and its owner are taken, then the editing state is reset, and last the
// view is prepared. A missing MText or table throws before m_entity is assigned.
void CLuNoteEditor::initialize(ILuNoteEditorHost* tracker, OdDbEntityPtr& entity, int mode, CLuDatabase* database)
{
    m_tracker = tracker;
    if (database) {
        m_database = database;
        m_stackAlignment = database->get(OdVar::TSTACKALIGN);
    } else {
        // Without an active document m_database stays null, which is why the later uses in this
        // method test it first.
        const CLuDocument* active = ACTIVE_DOCUMENT();
        m_database = active ? active->GetDatabase() : nullptr;
    }
    CLuDocument* document = this->document();
    if (mode == kSingleLineTextRun)
        mode = kSingleLineText;
    // The tracker knows further modes that edit no text of their own: they are edited as notes, which lay out and
    // wrap, rather than as nothing with a text height of 0.
    if (mode < kSingleLineText || mode > kPathMText)
        mode = kMText;

    // For an attribute definition the edited MText only carries the text, and its xdata names the
    // real owner by handle. Without that key m_ownerHandle keeps its value.
    if (mode == kMText || mode == kMultilineAttribute) {
        const OdDbMTextPtr mtext = requireMText(entity);
        forEachKey(*mtext, kAttributeDefinitionXData, [this](const OdString& key, const OdResBuf& value) {
            if (key == "ATTDEFHandle")
                m_ownerHandle = OdDbHandle(textOf(value));
        });
        m_entity = mtext;
    } else if (mode == kTableCell) {
        const OdDbMTextPtr mtext = requireMText(entity);
        // Set ahead of the common assignment below so that initCellText already runs in cell mode.
        m_mode = mode;
        forEachKey(*mtext, kTableXData, [this, tracker](const OdString& key, const OdResBuf& value) {
            // getInt32 is called only on items of the 32-bit integer kind. A row or column of
            // another kind is ignored and m_cell keeps what it had.
            const bool integer = value.restype() == OdResBuf::kDxfXdInteger32;
            if (key == "TableHandle")
                m_ownerHandle = OdDbHandle(textOf(value));
            else if (key == "CurrentRow" && integer)
                m_cell.row = value.getInt32();
            else if (key == "CurrentCol" && integer)
                m_cell.column = value.getInt32();
            else if (key == "Recursive" && integer && tracker)
                tracker->setRecursiveEdit(value.getInt32() != 0);
        });
        // A null handle is not looked up, and the false argument asks that no id be created for an
        // unknown one. A null handle, an unknown one and an object that will not open all end in
        // the same error below.
        const OdDbObjectId table =
            m_database && !m_ownerHandle.isNull() ? m_database->getOdDbObjectId(m_ownerHandle, false) : OdDbObjectId();
        if (!table.openObject())
            throw OdError(eKeyNotFound, tr("The table of this cell is not in the drawing: its text cannot be edited."));
        initCellText(mtext);
        m_entity = mtext;
    } else {
        m_entity = entity;
    }
    m_mode = mode;

    // From here on, everything a previous edit could have left behind is reset, so no drag,
    // selection or pending break carries over. The anchors get -1 because 0 is a real glyph and
    // line index.
    m_cursor.unsetSelection();
    m_cursor.moveTo(0, 0);
    m_shiftAnchorGlyph = m_shiftAnchorLine = -1;
    m_mousePressed = m_doubleClicked = m_mouseSelecting = m_rulerPressed = m_indentDragged = false;
    m_rulerDragged = m_leftMarginDragged = m_rightMarginDragged = m_tabDragged = false;
    m_leftHandleDragged = m_rightHandleDragged = m_widthChanged = m_tabKindPressed = false;
    m_currentTabKind = kLeftTab;
    m_shiftDown = m_dirty = m_rtlCharset = false;
    m_rotation = m_actualRotation = m_definedWidth = m_definedHeight = 0;
    // An editor opened from the find dialog keeps the settings it already has. takeSingleLineText
    // applies the same condition.
    if (!m_fromFindDialog)
        restoreSettings();
    m_overwrite = m_hasText = m_lineBreakPending = m_modes.reading = m_modes.pasting = false;
    m_layout.setEnabled(true);
    // These defaults hold unless takeDimensionMeasurement finds values in the xdata. The alternate
    // text must start empty because that method appends to it.
    m_measurementText = "<>";
    m_altMeasurementText.clear();
    m_tabDragIndex = 0;
    m_tabDragState = -1;

    // The first editor of a tracker readies the view for all of them, and the tracker keeps what it found, so that
    // whichever editor is active at the end gives it back, once.
    const bool firstEditor = !m_tracker || m_tracker->editorCount() == 0;
    if (document && m_tracker && firstEditor) {
        if (QWidget* widget = document->GetViewWidget()) {
            m_previousCursor = widget->cursor();
            m_tracker->setPreviousCursor(m_previousCursor);
        }
    }
    if (!firstEditor) {
        // The first editor may already have switched the viewport, so reading the mode from it now
        // could give the temporary one. The tracker holds the mode from before the switch.
        m_previousRenderMode = m_tracker->previousRenderMode();
    } else if (m_database && m_database->IsModelLayoutActive()) {
        // Opened for write because the render mode may be changed. This happens in the model
        // layout only.
        if (const OdDbViewportTableRecordPtr viewport =
                OdDbViewportTableRecord::cast(m_database->activeViewportId().openObject(OdDb::kForWrite))) {
            m_previousRenderMode = viewport->renderMode();
            // Only the 3D wireframe mode is exchanged for the optimised 2D one; other modes are
            // recorded and left as they are.
            if (m_previousRenderMode == kWireframe3d)
                viewport->setRenderMode(k2dOptimized);
        }
        if (m_tracker)
            m_tracker->setPreviousRenderMode(m_previousRenderMode);
    }

    // Without a database the model colour is used.
    const bool modelLayout = !m_database || m_database->IsModelLayoutActive();
    const QColor background = modelLayout ? GetLuDisplayColors()->GetModelBackgroundColor()
                                          : GetLuDisplayColors()->GetLayoutBackgroundColor();
    m_backgroundColor =
        OdCmColor(static_cast<std::uint8_t>(background.red()), static_cast<std::uint8_t>(background.green()),
                  static_cast<std::uint8_t>(background.blue()));
}

// Reads the entity into the editor and then builds what depends on it. The take methods set the
// height, rotation, directions and normal that the text style, the marker and the frame need, so
// they come first.
void CLuNoteEditor::createEditor(OdDbEntityPtr entity, const OdGiTextStyle* style)
{
    OdGePoint3d location;
    if (m_mode == kSingleLineText)
        location = takeSingleLineText(entity, style);
    else if (m_mode >= kMText && m_mode <= kPathMText)
        location = takeMText(entity, style);

    fillGiTextStyle(m_textHeight);
    // A caller that passes a style gets no initial line here. The take methods likewise leave
    // m_textStyleId and m_vertical alone in that case.
    if (!style)
        insertLine(false, false);
    // Dimension texts and table cells keep the m_location they already have; the entity's own
    // location is dropped for them.
    if (m_mode != kDimensionText && m_mode != kTableCell)
        m_location = location;
    // The marker receives its rotation, height and directions from the members as they stand now,
    // so it must be made after the entity has been taken.
    m_marker = CLuNoteMarker::createObject();
    m_marker->m_editor = this;
    m_marker->setRotation(m_rotation);
    m_marker->setHeight(m_textHeight);
    m_marker->m_direction = m_textDirection;
    m_marker->m_normal = m_normal;
    // The distance between the first two frame points at opening becomes the lower limit for the
    // width.
    m_frame.setMinimumWidth(m_frame.rectangle()[0].distanceTo(m_frame.rectangle()[1]));
    keepFrameAsOpened();
    update();
}

OdGePoint3d CLuNoteEditor::takeMText(const OdDbEntityPtr& entity, const OdGiTextStyle* style)
{
    const OdDbMTextPtr mtext = requireMText(entity);
    if (m_mode != kTableCell) {
        m_maskOn = mtext->backgroundFillOn();
        // Switches the mask display on but never off, so a note without a fill leaves m_maskShown
        // as it was. The fill colour is likewise read only when a fill is present.
        if (m_maskOn)
            m_maskShown = true;
        m_maskUseBackground = mtext->useBackgroundColorOn();
        m_maskOffset = mtext->getBackgroundScaleFactor();
        if (m_maskOn)
            m_maskColor = mtext->getBackgroundFillColor();
    }
    // Comes before generateBoundary because it may add "[]" to the contents, and the boundary has
    // to be built from the final text.
    if (m_mode == kDimensionText)
        takeDimensionMeasurement(*mtext);
    if (!style) {
        m_textStyleId = mtext->textStyle();
        // The drawing sets a note that flows from top to bottom vertically, whatever its style asks.
        m_vertical = isVerticalTextStyle(m_textStyleId, mtext->flowDirection() == OdDbMText::kTtoB);
    }
    generateBoundary(mtext, false, false, false);
    m_textHeight = mtext->textHeight();
    // A note in no drawing has no height until one is given: it is edited at the drawing's default height, so that
    // nothing is measured at a size of 0.
    if (m_textHeight <= 0)
        m_textHeight = m_height = defaultTextHeightOf(m_database);
    // Read after the fallback above, so the base height is never the unusable 0. For a note
    // outside a drawing it stays unset here.
    if (mtext->isDBRO())
        m_baseHeight = m_textHeight;
    return mtext->location();
}

void CLuNoteEditor::takeDimensionMeasurement(OdDbMText& mtext)
{
    bool alternate = false;
    // The loop only collects. Keys may come in any order, so whether and how to place "[]" is
    // decided once both flags are known.
    forEachKey(mtext, kDimensionXData, [&](const OdString& key, const OdResBuf& value) {
        if (key == "MeasurementStr") {
            m_measurementText = textOf(value);
        } else if (key == "DualDiffLineStr") {
            if (const auto flag = integerOf(value))
                m_dualDiffLine = *flag != 0;
        } else if (key == "hasAlternateDimension") {
            if (const auto flag = integerOf(value))
                alternate = *flag != 0;
        } else if (key == "AltMeasurementStr") {
            // The key may occur several times and its pieces are joined in order: "12" and then
            // ".5" give "12.5". An empty piece discards what was gathered so far.
            const OdString text = textOf(value);
            if (text.isEmpty())
                m_altMeasurementText.clear();
            else
                m_altMeasurementText += text;
        } else if (key == "dimensionHandle") {
            m_ownerHandle = OdDbHandle(textOf(value));
        }
    });
    if (!alternate)
        return;
    const OdString contents = mtext.contents();
    const OdString placed = withAlternatePlaceholder(contents, m_dualDiffLine);
    // The entity is raised to write access only when the text really changes, so an unchanged
    // dimension text is not modified by opening it.
    if (placed != contents) {
        mtext.upgradeOpen();
        mtext.setContents(placed);
    }
}

OdGePoint3d CLuNoteEditor::takeSingleLineText(const OdDbEntityPtr& entity, const OdGiTextStyle* style)
{
    const OdDbTextPtr text = entity;
    if (!text)
        throw OdError(eNullEntityPointer);
    m_hasText = !text->textString().isEmpty();
    double rotation = text->rotation();
    m_textHeight = text->height();
    if (m_hasText)
        m_baseHeight = m_textHeight;
    const OdGePoint3d position = text->position();
    m_currentColor = m_entityColor = text->color();
    m_layerId = text->layerId();
    m_lineSpacingFactor = 1.0;
    m_actualRotation = m_rotation = rotation;
    if (!style) {
        m_textStyleId = text->textStyle();
        m_vertical = isVerticalTextStyle(m_textStyleId);
    }
    // Measured from the axes and normal the editor has on entry. Both are replaced further down,
    // so this line cannot move below them.
    const double planeAngle = angleFromWorldX(m_xDirection, m_normal);
    const bool resident = text->isDBRO();
    if (m_vertical && resident) {
        // The turn goes into the local angle as well as the members, since orientSingleLineText
        // and the final rotation both start from it. A vertical text stored at 0 is handled as
        // kThreeQuarterTurn.
        rotation += kThreeQuarterTurn;
        m_actualRotation = m_rotation = rotation;
    }
    if (!m_fromFindDialog)
        restoreSettings();
    // The normal has to be in place before the text is oriented, because the axes are rotated
    // about it.
    m_entityNormal = m_normal = text->normal();
    m_entityAligned = true;
    orientSingleLineText(*text, rotation);
    // For a text in the drawing this replaces the angles orientSingleLineText stored; the axes it
    // set remain.
    if (resident)
        m_rotation = m_actualRotation = rotation - planeAngle;

    m_attachment = attachmentOfText(text->verticalMode(), text->horizontalMode());
    // The stored height of an aligned text is set aside here, and the offsets and frame below
    // follow the default height. m_baseHeight still holds the stored one when there is text.
    if (m_attachment == kAligned)
        m_textHeight = defaultTextHeightOf(m_database);
    const double h = m_textHeight;
    const OdGeVector3d up = m_yDirection * h;
    const OdGePoint3d alignment = text->alignmentPoint();
    // Other justifications start with a narrow frame of a tenth of the height: 2.5 gives 0.25.
    double frameWidth = h / 10;
    if (m_attachment == kAligned || m_attachment == kFit) {
        // Aligned and fitted texts run between two points, so the line from position to alignment
        // point decides the angle and overrides the one worked out above.
        m_rotation = m_actualRotation = angleFromWorldX(alignment - position, m_normal);
        frameWidth = kFixedFrameWidth;
    }
    // The anchor yields two points: base places the frame, while location is returned and becomes
    // m_location in createEditor.
    const CLuTextFrameAnchor anchor =
        textFrameAnchor(m_attachment, position, alignment, up, m_yDirection * textDescent(m_textStyleId, h),
                        m_yDirection * textInkMiddle(*text, h), m_hasText, text->isMirroredInY());
    placeSingleLineFrame(anchor.base, up, frameWidth);
    m_entityDirection = m_textDirection = m_xDirection;
    m_entityNormal = m_normal = text->normal();
    m_rtlCharset = isRightToLeftTextStyle(text->textStyle());

    OdDbTextStyleTableRecordPtr record;
    if (const OdDbObjectPtr object = text->textStyle().openObject())
        record = OdDbTextStyleTableRecord::cast(object);
    // Either the text's own mirroring or its style makes it run backwards. If the style cannot be
    // opened, the text alone decides.
    m_backwards = text->isMirroredInX() || (record && record->isBackwards());
    if (m_backwards) {
        // Done after the frame is placed, so the frame is built on the unreversed axis. Half a
        // turn makes (1, 0, 0) into (-1, 0, 0); the Y axis is not turned.
        m_xDirection.rotateBy(kPi, m_normal);
        m_textDirection = m_entityDirection = m_xDirection;
    }
    return anchor.location;
}

void CLuNoteEditor::orientSingleLineText(const OdDbText& text, double rotation)
{
    const bool mirrored = text.isMirroredInX() || text.isMirroredInY();
    // The text is edited in the working plane if it is nearly level and unmirrored, or if the
    // WYSIWYG setting is on. A turned or mirrored text is otherwise laid flat on the screen.
    if (!((nearlyLevel(rotation) && !mirrored) || m_settings.wysiwyg)) {
        layFlatOnScreen();
        return;
    }
    const CLuPlaneAxes plane = workingPlaneOf(m_database);
    m_rotation = m_actualRotation;
    m_xDirection = plane.x;
    m_yDirection = plane.y;
    // A negative angle is first raised by a full turn: with the plane at 0, a quarter turn
    // clockwise becomes three quarters.
    const double relative = (m_actualRotation < 0 ? m_actualRotation + kFullTurn : m_actualRotation) -
                            angleFromWorldX(m_xDirection, m_normal);
    // A new text whose angle to the plane comes out below 0 by rounding starts level.
    m_rotation = m_actualRotation = m_hasText || relative >= -kSameValue ? relative : 0;

    // Works on a clone, so the entity in the drawing is not moved. Brought into plane coordinates,
    // the clone reports its rotation relative to the plane's X axis.
    const OdDbTextPtr inPlane = OdDbText::cast(text.clone());
    if (inPlane) {
        inPlane->transformBy(plane.toWorld().inverse());
        const double turn = inPlane->rotation();
        // A full turn counts as none. In both cases the axes stay on the plane and the relative
        // angle from above is kept.
        if (std::abs(turn) > kSameValue && std::abs(turn - kFullTurn) > kSameValue) {
            m_rotation = m_actualRotation = turn;
            m_xDirection.rotateBy(turn, m_normal);
            m_yDirection.rotateBy(turn, m_normal);
        }
    }
    m_textDirection = m_entityDirection = m_xDirection;
    // Only Y is reversed for vertical text; the text direction was already taken from X.
    if (m_vertical)
        m_yDirection.rotateBy(kPi, m_normal);
}

// Rebuilds the axes from the working plane on each call, so successive calls do not add up.
// m_rotation is left alone.
void CLuNoteEditor::setEditorActualRotation(double angle)
{
    const CLuPlaneAxes plane = workingPlaneOf(m_database);
    m_xDirection = plane.x;
    m_yDirection = m_normal.crossProduct(m_xDirection);
    if (!m_yDirection.isZeroLength())
        m_yDirection.normalize();
    // The X axis already starts at the plane's own angle, so that part is taken off first. With
    // the plane at 30 degrees, a requested 75 becomes 45, which ends at 75 again. The reduced
    // angle is what m_actualRotation keeps.
    if (m_mode == kSingleLineText && !plane.x.isCodirectionalTo(OdGeVector3d::kXAxis))
        angle -= angleFromWorldX(plane.x, plane.x.crossProduct(plane.y));
    m_xDirection.rotateBy(angle, m_normal);
    m_yDirection.rotateBy(angle, m_normal);
    m_textDirection = m_entityDirection = m_xDirection;
    m_actualRotation = angle;
}

// Gives the axes of the screen in world coordinates for an annotative text that matches the
// layout. On every early return the output arguments are untouched, so the caller must set them
// beforehand.
void getUcsVectors(OdDbEntityPtr entity, OdGeVector3d& direction, OdGeVector3d& normal, OdGeVector3d& xAxis,
                   OdGeVector3d& yAxis, OdGeVector3d& zAxis)
{
    bool matchesLayout = false;
    if (!entity || !CLuObjectAnnotationContext::IsAnnotative(entity->objectId(), &matchesLayout) || !matchesLayout)
        return;
    // The screen is that of the text's own drawing, which need not be the one shown.
    const CLuDocument* document = CLuNoteEditor::documentHolding(entity->database());
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    if (!view)
        return;
    CLuViewDrawInfo info;
    info.InitializeFromLuView(view);
    // The inverse takes eye axes back to world space.
    const OdGeMatrix3d eyeToWorld = info.GetWorldToEyeTransform().inverse();
    zAxis = (eyeToWorld * OdGeVector3d::kZAxis).normal();
    xAxis = (eyeToWorld * OdGeVector3d::kXAxis).normal();
    // Built as Z cross X to keep the frame right-handed: Z (0, 0, 1) and X (1, 0, 0) give Y (0, 1,
    // 0).
    yAxis = zAxis.crossProduct(xAxis);
    if (!yAxis.isZeroLength())
        yAxis.normalize();
    direction = xAxis;
    normal = zAxis;
}
