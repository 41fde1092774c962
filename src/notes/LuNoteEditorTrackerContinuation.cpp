/*
 * The DTEXTED value decides what a press outside a new text does: the edit closes, it recurs, or a
 * further single-line text opens at the pressed point. A further text takes its properties from
 * the active editor and its text, is kept in m_continuations, and gets an editor of its own.
 * continuationTexts then returns those of the kept texts that hold something.
 */
#include "notes/LuNoteEditorTracker.h"
#include "notes/toolbars/LuDlgToolbar.h"

#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbText.h"

// Single-line text that goes on: a press outside a new text ends it, or starts a further text where it was pressed.

namespace {

/// What the single-line text setting makes of a press outside a new text.
enum class PressOutside : int { Accept = 0, Continue = 1, FurtherText = 2 };

/// The text modes of a single-line text for each of the fifteen attachments.
constexpr OdDb::TextHorzMode kHorizontalModes[] = {
    OdDb::kTextLeft,   OdDb::kTextCenter, OdDb::kTextRight,  OdDb::kTextLeft,  OdDb::kTextCenter,
    OdDb::kTextRight,  OdDb::kTextLeft,   OdDb::kTextCenter, OdDb::kTextRight, OdDb::kTextLeft,
    OdDb::kTextCenter, OdDb::kTextRight,  OdDb::kTextMid,    OdDb::kTextAlign, OdDb::kTextFit};
// Runs in step with the table above; both are indexed by attachment - 1. Attachment 5 reads entry
// 4 of each, centre and vertical middle.
constexpr OdDb::TextVertMode kVerticalModes[] = {
    OdDb::kTextTop,     OdDb::kTextTop,    OdDb::kTextTop,    OdDb::kTextVertMid, OdDb::kTextVertMid,
    OdDb::kTextVertMid, OdDb::kTextBottom, OdDb::kTextBottom, OdDb::kTextBottom,  OdDb::kTextBase,
    OdDb::kTextBase,    OdDb::kTextBase,   OdDb::kTextBase,   OdDb::kTextBase,    OdDb::kTextBase};

} // namespace

void CLuNoteEditorTracker::pressedOutsideNewText(const OdGePoint3d& point)
{
    // Stored before the switch, since createNextEditor takes its insertion point from here. A
    // setting outside the three cases only stores the point.
    m_nextTextPoint = point;
    switch (static_cast<PressOutside>(odGetVar(OdVar::DTEXTED))) {
    case PressOutside::Accept:
        return close();
    case PressOutside::Continue:
        return recur();
    case PressOutside::FurtherText:
        createNextEditor();
        return;
    }
}

bool CLuNoteEditorTracker::createNextEditor()
{
    if (m_editors.empty())
        return false;
    CLuNoteEditor& editor = *getActiveEditor();
    if (editor.m_mode != CLuNoteEditor::kSingleLineText ||
        static_cast<PressOutside>(odGetVar(OdVar::DTEXTED)) != PressOutside::FurtherText || editor.m_hasText)
        return false;
    const OdDbTextPtr previous = OdDbText::cast(editor.m_entity);
    CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
    if (!previous || editor.m_styles.size() < 2)
        return false;

    const OdDbTextPtr text = OdDbText::createObject();
    if (database)
        text->setDatabaseDefaults(database);
    // Comes after the database defaults, so that the previous text's properties replace them; the
    // editor's colour, set below, replaces the copied one in turn.
    text->setPropertiesFrom(previous.get());
    text->setNormal(previous->normal());
    const OdGiTextStyle style = editor.getCurrentOdGiTextStyle();
    // A style size or width factor of zero sets none, so the previous text's value is used.
    text->setHeight(style.textSize() > 0 ? style.textSize() : previous->height());
    text->setWidthFactor(style.xScale() > 0 ? style.xScale() : previous->widthFactor());
    text->setOblique(style.obliquingAngle());
    text->setColor(editor.m_currentColor);
    text->setRotation(previous->rotation());
    if (!editor.m_textStyleId.isNull())
        text->setTextStyle(editor.m_textStyleId);

    const int attachment = editor.m_attachment;
    // An attachment outside this range would index past the tables; the previous text's modes
    // serve then.
    const bool known = attachment >= CLuNoteEditor::kTopLeft && attachment <= CLuNoteEditor::kFit;
    text->setHorizontalMode(known ? kHorizontalModes[attachment - 1] : previous->horizontalMode());
    text->setVerticalMode(known ? kVerticalModes[attachment - 1] : previous->verticalMode());
    const OdGePoint3d at = m_nextTextPoint.value_or(previous->position());
    text->setPosition(at);
    if (attachment == CLuNoteEditor::kAligned || attachment == CLuNoteEditor::kFit) {
        // These texts run between two points, so the second keeps its offset: a text from (0,0) to
        // (10,0), continued at (5,20), ends at (15,20).
        text->setAlignmentPoint(at + (previous->alignmentPoint() - previous->position()));
    } else if (attachment != CLuNoteEditor::kBaseLeft) {
        // The other attachments are placed by their alignment point, from which adjustAlignment
        // works out the position.
        text->setAlignmentPoint(at);
        text->adjustAlignment(database);
    }

    // Recorded while still empty; continuationTexts leaves it out if nothing is entered.
    m_continuations.append(text);
    OdDbEntityPtr entity = text;
    appendEditor(CLuNoteEditor::kSingleLineText, editorCount(), entity);
    CLuNoteEditor& next = *getActiveEditor();
    next.readEntityContents();
    next.setMarkerPosition(0, 0, true, false, false);
    emit updateToolbarItems(next.m_currentColor);
    emit updateToolbarItems(next.getCurrentOdGiTextStyle());
    return true;
}

std::vector<OdDbEntityPtr> CLuNoteEditorTracker::continuationTexts() const
{
    std::vector<OdDbEntityPtr> texts;
    for (const OdDbEntityPtr& entity : m_continuations) {
        const OdDbTextPtr text = OdDbText::cast(entity);
        if (text && holdsText(*text))
            texts.push_back(entity);
    }
    return texts;
}

bool CLuNoteEditorTracker::holdsText(const OdDbText& text)
{
    // A field counts as content even while its text is empty.
    return !text.textString().isEmpty() || text.hasFields();
}
