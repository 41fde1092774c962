// Reading and writing single-line text: its string with "%%" codes, one Text for each line of the editor.

#include "annotation/LuObjectAnnotationContext.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteCodes.h"
#include "notes/LuNoteContents.h"
#include "notes/LuNoteEditor.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdMTextTokenizer.h"

#include <algorithm>

namespace {

constexpr double kSameValue = 1e-10;
/// Vertical text turns its lines by this much.
constexpr double kVerticalTurn = -4.71238898038469;
const QString kEmptyFieldValue = "----";

/// How long the "%%%" or the "%%" and three digits at the front of the text are, which a Text shows as a percent sign
/// and as the character of that number; 0 when it starts with neither.
qsizetype keptCodeLength(QStringView text)
{
    constexpr qsizetype kNumberLength = 5;
    if (text.startsWith(u"%%%"))
        return 3;
    const bool isNumber = text.size() >= kNumberLength && text.startsWith(u"%%") &&
                          std::all_of(text.begin() + 2, text.begin() + kNumberLength,
                                      [](QChar each) { return each >= u'0' && each <= u'9'; });
    return isNumber ? kNumberLength : 0;
}

bool isEmptyLine(const CLuNoteLine& line)
{
    return line.glyphCount() == 0 || line.glyphAt(0)->m_isLineBreak;
}

/// The lines that are written: all but an empty last one.
int linesToWrite(const CLuNoteEditor& editor)
{
    const int count = editor.lineCount();
    return count > 0 && isEmptyLine(*editor.lineAt(count - 1)) ? count - 1 : count;
}

/// What the lines of one editor share when they are written as Texts.
struct CLuTextPlacement {
    OdDb::TextHorzMode horizontalMode = OdDb::kTextLeft;
    OdDb::TextVertMode verticalMode = OdDb::kTextBase;
    OdGePoint3d alignmentPoint;
    OdGePoint3d position;
    /// From the position to the alignment point.
    double distance = 0;
    /// The line pitch of single-line text, in text sizes.
    double spacingFactor = 1.5;
    OdGeMatrix3d userToWorld;
};

/// Inserts text of a single-line Text at the caret. A "%%%" shows a percent sign and "%%" with three digits the
/// character of that number, as the drawing reads them from the front; each stays one glyph, so that it cannot become
/// part of a code once it is written back.
void insertSingleLineText(CLuNoteEditor& editor, const QString& text)
{
    QString plain;
    for (int at = 0; at < text.size();) {
        const int kept = static_cast<int>(keptCodeLength(QStringView(text).mid(at)));
        if (kept == 0) {
            plain += text[at++];
            continue;
        }
        editor.parseGlyphs(std::exchange(plain, {}), false, false, false);
        editor.insert({text.mid(at, kept), CLuNoteGlyph::kCharacter, nullptr, editor.runningSource()});
        at += kept;
    }
    editor.parseGlyphs(plain, false, false, false);
}

} // namespace

void CLuNoteEditor::parseSimpleNoteString()
{
    const OdDbTextPtr text = OdDbText::cast(m_entity);
    if (!text)
        return;
    QString string = text->textString();
    const OdDbFieldPtr field = liveTextField(text, OdDb::kForWrite);
    if (field) {
        m_textField = field;
        string = field->getFieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
    }
    if (string.isEmpty())
        return;

    // Single-line text has no other codes, so everything but the fields is read as it stands, whatever MText codes it
    // seems to hold.
    QString run;
    int placeholder = 0;
    forEachMTextToken(string, {.fieldPlaceholders = field != nullptr}, [&](const OdMTextTokenizer::Token& token) {
        // What looks like a field where the text has no field left is text.
        if (token.kind != OdMTextTokenizer::Kind::kField || placeholder >= m_textField->childCount()) {
            run += token.raw;
            return;
        }
        insertSingleLineText(*this, std::exchange(run, {}));
        const OdDbFieldPtr child = m_textField->getChild(placeholder++, OdDb::kForWrite);
        m_fields.append(child);
        const QString value = child->getFieldCode(OdDbField::kEvaluatedText);
        insert({value.isEmpty() ? kEmptyFieldValue : value, CLuNoteGlyph::kField, nullptr, runningSource()});
    });
    insertSingleLineText(*this, run);
    if (field && lineCount() > 0) {
        m_cursor.select(0, 0, lineAt(lineCount() - 1)->glyphCount(), lineCount() - 1);
    }
}

void CLuNoteEditor::removeDuplicateSplCharsSimpleNote(CLuString& text)
{
    LuNoteCodes::removeCancellingToggles(text);
}

void CLuNoteEditor::evaluateField(CLuNoteLine* line, OdDbEntity* entity)
{
    const OdDbTextPtr text = OdDbText::cast(entity);
    if (!line || !text)
        return;
    QString code;
    OdDbFieldArray fields;
    for (const CLuNoteGlyphPtr& glyph : line->m_glyphs) {
        if (!glyph || (m_mode == kSingleLineText && glyph->m_isLineBreak))
            continue;
        if (glyph->m_glyphType != CLuNoteGlyph::kField) {
            code += glyph->m_text;
        } else if (glyph->m_field) {
            code += QString("%<\\_FldIdx %1>%").arg(fields.size());
            fields.append(glyph->m_field);
        }
    }
    if (fields.empty())
        return;
    if (!m_textField) {
        m_textField = odNew<OdDbField>();
        if (OdDbDatabase* database = text->database())
            database->addOdDbObject(m_textField, text->objectId());
    }
    m_textField->setFieldCode(code, OdDbField::kTextField, &fields);
    text->upgradeOpen();
    text->setField("TEXT", m_textField);
    for (const OdDbFieldPtr& field : fields)
        field->evaluate(OdDbField::kOnDemand, nullptr);
    // The string keeps what the fields show, as a note's contents do: a program that reads the drawing without its
    // fields, or the text itself, would find it empty or out of date.
    text->setTextString(m_textField->getFieldCode(OdDbField::kEvaluatedText));
}

namespace {

/// The line's text, or its fields' code when it has fields.
void writeLineText(CLuNoteEditor& editor, CLuNoteLine& line, OdDbText& text)
{
    if (line.m_fieldCount > 0)
        return editor.evaluateField(&line, &text);
    CLuString string = line.getSelectionText(0, line.glyphCount());
    editor.removeDuplicateSplCharsSimpleNote(string);
    text.setTextString(string);
}

/// The style, colour, rotation, slant and width of the editor go to the Text; returns what its lines share.
CLuTextPlacement writeProperties(CLuNoteEditor& editor, OdDbText& text, bool activeWriter)
{
    text.upgradeOpen();
    const OdGiTextStyle style = editor.getCurrentOdGiTextStyle();
    if (style.textSize() > 0)
        text.setHeight(style.textSize());
    text.setColor(editor.m_currentColor, true);
    if (!activeWriter || editor.m_actualRotation >= -kSameValue) {
        text.setRotation(editor.m_actualRotation);
        editor.m_rotation = editor.m_actualRotation;
    }
    CLuTextPlacement placement;
    placement.horizontalMode = text.horizontalMode();
    placement.verticalMode = text.verticalMode();
    placement.alignmentPoint = text.alignmentPoint();
    placement.position = text.position();
    placement.distance = placement.position.distanceTo(placement.alignmentPoint);
    text.setOblique(style.obliquingAngle());
    if (style.xScale() > 0)
        text.setWidthFactor(style.xScale());
    text.setTextStyle(editor.m_textStyleId);
    if (editor.m_attachment == CLuNoteEditor::kAligned || editor.m_attachment == CLuNoteEditor::kFit) {
        const OdGeVector3d along = placement.alignmentPoint - text.position();
        editor.m_rotation = OdGeVector3d::kXAxis.angleTo(along, OdGeVector3d::kZAxis);
    }
    if (const OdFont* font = style.getFont(); font && font->getAbove() > 0)
        placement.spacingFactor = font->getHeight() / font->getAbove();
    if (editor.m_database)
        placement.userToWorld = editor.m_database->GetUserToWorld();
    if (editor.m_attachment != CLuNoteEditor::kAligned && !editor.m_settings.wysiwyg) {
        const OdGePlane plane = editor.m_database ? editor.m_database->GetWorkingPlane() : OdGePlane();
        OdGeVector3d xAxis = plane.xAxis();
        OdGeVector3d yAxis = plane.yAxis();
        xAxis.rotateBy(editor.m_rotation, editor.m_normal);
        yAxis.rotateBy(editor.m_rotation, editor.m_normal);
        editor.m_xDirection = xAxis;
        editor.m_yDirection = yAxis;
        editor.m_textDirection = xAxis;
    }
    return placement;
}

/// Takes the Text's points from the user's coordinates to the world's, lets it place itself, and takes it back.
void mapOut(const CLuNoteEditor& editor, OdDbText& text, const CLuTextPlacement& placement)
{
    const OdGePoint3d position = placement.userToWorld * text.position();
    text.setPosition(position);
    text.setAlignmentPoint(
        editor.m_attachment == CLuNoteEditor::kBaseLeft ? position : placement.userToWorld * text.alignmentPoint());
    text.adjustAlignment(nullptr);
    text.transformBy(placement.userToWorld.inverse());
}

/// Steps from one line to the next and places the Text of the next line there.
class CLuLineStepper {
public:
    CLuLineStepper(CLuNoteEditor& editor, OdDbText& first, const CLuTextPlacement& placement)
        : m_editor(editor), m_placement(placement), m_position(first.position()), m_alignment(first.alignmentPoint()),
          m_aligned(first.position())
    {}

    /// Places the Text of line `index`; the first line stays where the edited Text is.
    void place(OdDbText& text, int index)
    {
        const CLuNoteLine& line = *m_editor.lineAt(index);
        const OdGeVector3d down = m_editor.m_yDirection * line.m_lineHeight;
        if (m_editor.m_attachment == CLuNoteEditor::kAligned) {
            if (index > 0) {
                m_aligned -= down;
                m_position = m_aligned;
                m_alignment = m_aligned + m_editor.m_textDirection * m_placement.distance;
            }
            text.setPosition(m_placement.userToWorld * m_position);
            text.setAlignmentPoint(m_placement.userToWorld * m_alignment);
            text.adjustAlignment(nullptr);
            text.transformBy(m_placement.userToWorld.inverse());
            return;
        }
        if (index > 0)
            m_position -= down;
        text.setPosition(m_position);
        if (m_editor.m_attachment == CLuNoteEditor::kFit) {
            text.setAlignmentPoint(index > 0 ? m_position + m_editor.m_textDirection * m_placement.distance
                                             : m_alignment);
        } else if (m_editor.m_attachment != CLuNoteEditor::kBaseLeft) {
            if (index > 0)
                m_alignment -= m_editor.m_yDirection * m_placement.spacingFactor * line.m_lineTextHeight;
            text.setAlignmentPoint(m_alignment);
        }
    }

private:
    CLuNoteEditor& m_editor;
    const CLuTextPlacement& m_placement;
    OdGePoint3d m_position;
    OdGePoint3d m_alignment;
    OdGePoint3d m_aligned;
};

/// A new Text for line `index`, with the edited one's properties, in the active block; none for an empty line.
void writeNewText(CLuNoteEditor& editor, OdDbText& edited, const CLuTextPlacement& placement, CLuLineStepper& stepper,
                  int index)
{
    CLuNoteLine& line = *editor.lineAt(index);
    const OdDbTextPtr text = odNew<OdDbText>();
    if (editor.m_database)
        text->setDatabaseDefaults(editor.m_database);
    text->setPropertiesFrom(&edited, true);
    text->setHeight(edited.height());
    text->setColor(editor.m_currentColor, true);
    text->setRotation(edited.rotation());
    text->setTextStyle(editor.m_textStyleId);
    text->setHorizontalMode(placement.horizontalMode);
    text->setVerticalMode(placement.verticalMode);
    text->setOblique(edited.oblique());
    text->setWidthFactor(edited.widthFactor());
    // A text that reads backwards or upside down goes on doing so on its next lines.
    text->mirrorInX(edited.isMirroredInX());
    text->mirrorInY(edited.isMirroredInY());
    text->setNormal(OdGeVector3d::kZAxis);
    stepper.place(*text, index);
    if (line.getSelectionText(0, line.glyphCount()).isEmpty())
        return;
    if (editor.m_database) {
        // A new line is annotative when its style is.
        CLuObjectAnnotationContext::SetAnnotativeByStyle(editor.m_database->AppendToActiveBlock(text));
    }
    writeLineText(editor, line, *text);
    if (editor.m_attachment != CLuNoteEditor::kAligned)
        mapOut(editor, *text, placement);
    // The next line's fields get a field of their own.
    editor.m_textField = nullptr;
}

} // namespace

void CLuNoteEditor::buildSimpleNoteString()
{
    if (!isActive())
        return buildOtherSimpleNoteString();
    const OdDbTextPtr text = OdDbText::cast(m_entity);
    if (!text)
        return;
    // Every line is written wherever the caret stands: the edit ends as accepted, so nothing typed may be lost.
    if (m_database) {
        const OdGeVector3d userX = m_database->GetWorkingPlane().xAxis();
        const double turn = m_textDirection.angleTo(userX, m_normal);
        const bool alongUserX = turn < kSameValue || turn > 2 * kPi - kSameValue;
        if (alongUserX && !userX.isCodirectionalTo(OdGeVector3d::kXAxis))
            m_actualRotation = 0;
    }
    if (getVerticalSupport())
        m_actualRotation += kVerticalTurn;
    const bool onlyEmptyLine = lineCount() == 1 && lineAt(0)->glyphCount() == 0 && !text->hasFields();
    const CLuTextPlacement placement = writeProperties(*this, *text, true);
    if (onlyEmptyLine) {
        mapOut(*this, *text, placement);
        return;
    }
    const int count = linesToWrite(*this);
    CLuLineStepper stepper(*this, *text, placement);
    for (int index = 0; index + 1 < count; ++index) {
        if (lineAt(index)->glyphCount() > 0)
            writeNewText(*this, *text, placement, stepper, index);
    }
    if (count <= 0)
        return;
    CLuNoteLine& last = *lineAt(count - 1);
    writeLineText(*this, last, *text);
    stepper.place(*text, count - 1);
    // A Text that was turned over keeps its normal.
    const bool turnedOver =
        m_hasText && std::abs(m_actualRotation) > kSameValue && m_entityNormal.isEqualTo(-OdGeVector3d::kZAxis);
    if (!turnedOver)
        text->setNormal(OdGeVector3d::kZAxis);
    if (m_attachment != kAligned)
        mapOut(*this, *text, placement);
}

void CLuNoteEditor::buildOtherSimpleNoteString()
{
    if (getVerticalSupport())
        m_actualRotation += kVerticalTurn;
    const OdDbTextPtr text = OdDbText::cast(m_entity);
    if (!text || lineCount() == 0)
        return;
    const CLuTextPlacement placement = writeProperties(*this, *text, false);
    CLuLineStepper stepper(*this, *text, placement);
    for (int index = 0; index < linesToWrite(*this); ++index)
        writeNewText(*this, *text, placement, stepper, index);
}
