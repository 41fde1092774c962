/*
 * Keeps the state of a note edit that its layout and drawing rely on: settings, the default and
 * typing styles, the view's cursor and render mode, and the spelling words. Settings go both ways
 * through the tracker: restoreSettings() takes them from it, and each switch changes one member
 * and hands the whole set back through saveSettings(). Without a tracker the change stays in the
 * editor alone. The drawing is found through the editor's database, with the active document as
 * fallback. Redraw requests from all editors share one pending flag and end in a single event to
 * the main window.
 */
#include "notes/LuNoteEditor.h"

#include "core/host/LuCustomEvent.h"
#include "kernel/core/LuEvent.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/dialogs/LuDlgNoteFindReplace.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/text/OdFont.h"

#include <QCoreApplication>
#include <QFile>
#include <QScopedValueRollback>
#include <QTextStream>
#include <QWidget>

ODRX_DEFINE_MODULE_MEMBERS(CLuNoteEditor, OdGiDrawable, "CLuNoteEditor", "");

CLuNoteGlyphArray m_TmpGlyphs;

namespace {

constexpr int kRoomForLines = 50;
constexpr int kRoomForStyles = 50;
constexpr int kRoomForKeptGlyphs = 50;
constexpr int kWireframe3d = 1;

} // namespace

CLuNoteEditor::CLuNoteEditor()
{
    // Without an active document there is no database, and the stack alignment comes from odGetVar
    // instead of the drawing.
    const CLuDocument* document = ACTIVE_DOCUMENT();
    m_database = document ? document->GetDatabase() : nullptr;
    m_stackAlignment = m_database ? m_database->get(OdVar::TSTACKALIGN) : odGetVar(OdVar::TSTACKALIGN);
    m_lines.reserve(kRoomForLines);
    m_styles.reserve(kRoomForStyles);
    m_TmpGlyphs.reserve(kRoomForKeptGlyphs);
}

CLuDocument* CLuNoteEditor::document() const
{
    return documentHolding(m_database);
}

CLuDocument* CLuNoteEditor::documentHolding(const OdDbDatabase* database)
{
    // A null database is not looked up but leads to the active document, which may itself be
    // missing, so callers test the result.
    CLuDocument* holder = database ? GetLuSystemServices()->GetDocuments()->GetDocument(database) : nullptr;
    return holder ? holder : ACTIVE_DOCUMENT();
}

CLuNoteEditor::~CLuNoteEditor()
{
    // The dialog's parent, the main window, may have deleted it already; the QPointer then gives
    // null, which delete accepts.
    delete m_findReplaceDialog.data();
}

void CLuNoteEditor::createRxInit()
{
    CLuNoteGlyph::rxInit();
    CLuNoteLine::rxInit();
    CLuNoteMarker::rxInit();
}

void CLuNoteEditor::createRxUninit()
{
    // Classes go in the reverse of the order in which createRxInit() registers them.
    CLuNoteMarker::rxUninit();
    CLuNoteLine::rxUninit();
    CLuNoteGlyph::rxUninit();
}

// Settings

_editorSettings CLuNoteEditor::settings() const
{
    // The offset inside m_settings may be behind the text's own, which a table cell keeps apart,
    // so the copy takes m_maskOffset.
    _editorSettings settings = m_settings;
    settings.maskOffset = m_maskOffset;
    return settings;
}

void CLuNoteEditor::applySettings(const _editorSettings& settings)
{
    // Raises the revision that kept line drawings are held against, so those made under the old
    // settings are drawn again.
    forgetDrawnLines();
    m_settings = settings;
    // A table cell keeps its own mask offset.
    if (m_mode != kTableCell)
        m_maskOffset = settings.maskOffset;
}

void CLuNoteEditor::toggleSpellCheck()
{
    m_settings.spellCheck = !m_settings.spellCheck;
    saveSettings();
}

void CLuNoteEditor::toggleAutoCaps()
{
    m_settings.autoCaps = !m_settings.autoCaps;
    saveSettings();
}

bool CLuNoteEditor::toggleToolbar()
{
    // Bound by reference, so the flip below lands in the setting itself; single-line text has a
    // flag apart from the other modes.
    bool& shown = m_mode == kSingleLineText ? m_settings.simpleNoteToolbar : m_settings.noteToolbar;
    shown = !shown;
    saveSettings();
    return shown;
}

void CLuNoteEditor::toggleOpaqueBackground()
{
    m_settings.opaqueBackground = !m_settings.opaqueBackground;
    saveSettings();
}

bool CLuNoteEditor::toggleRuler()
{
    m_settings.ruler = !m_settings.ruler;
    saveSettings();
    return m_settings.ruler;
}

void CLuNoteEditor::setSelectionColor(const OdCmColor& color)
{
    m_settings.selectionColor = color;
    saveSettings();
}

void CLuNoteEditor::setSpellOption(int options)
{
    m_settings.spellOption = options;
    saveSettings();
}

void CLuNoteEditor::putInAsSpelt(const QString& text)
{
    // Sets the member without saveSettings(), so this passing value is not handed to the tracker.
    const QScopedValueRollback asSpelt(m_settings.autoCaps, false);
    parseGlyphs(text, false, true, false);
}

void CLuNoteEditor::restoreSettings()
{
    if (m_tracker)
        applySettings(m_tracker->restoreSettings());
}

void CLuNoteEditor::saveSettings()
{
    if (m_tracker)
        m_tracker->saveSettings(settings());
}

// Styles

void CLuNoteEditor::fillGiTextStyle(double height)
{
    OdGiTextStyle style;
    if (m_mode != kSingleLineText) {
        if (const OdDbMTextPtr mtext = OdDbMText::cast(m_entity)) {
            giFromDbTextStyle(mtext->textStyle(), style);
        }
        // A note is drawn neither backwards nor upside down, even where its text style asks for
        // it.
        style.setBackward(false);
        style.setUpsideDown(false);
    } else if (const OdDbTextPtr text = OdDbText::cast(m_entity)) {
        giFromDbTextStyle(text->textStyle(), style);
        style.setObliquingAngle(text->oblique());
        style.setXScale(text->widthFactor());
        const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::cast(text->textStyle().openObject());
        // Either source is enough: a text mirrored in X is backwards under a plain style, and so
        // is a plain text under a backwards style. A record that cannot be opened adds nothing.
        style.setBackward(text->isMirroredInX() || (record && record->isBackwards()));
        style.setUpsideDown(text->isMirroredInY() || (record && record->isUpsideDown()));
    }
    // A note set top to bottom is vertical whatever its style says, and one set across is not.
    style.setVertical(m_vertical);
    // Set after the text style was read, so that the caller's height is the one that stands.
    style.setTextSize(height);
    // Made again for a new text style, the two replace those of the old one.
    if (m_styles.size() >= 2) {
        m_styles[0] = m_styles[1] = style;
        return;
    }
    // With fewer than two entries the array is filled anew, because the getters read entries 0 and
    // 1 without a check.
    m_styles.clear();
    m_styles.append(style);
    m_styles.append(style);
}

void CLuNoteEditor::setNormal(const OdGeVector3d& normal, const OdGeVector3d& xAxis, const OdGeVector3d& yAxis)
{
    m_normal = normal;
    m_xDirection = xAxis;
    m_yDirection = yAxis;
}

bool CLuNoteEditor::hasCharacter(wchar_t character, const OdFont* font) const
{
    return !font || font->hasCharacter(static_cast<char32_t>(character));
}

OdGeVector3d CLuNoteEditor::upAlong(const OdGeVector3d& direction) const
{
    // With the normal (0,0,1), text along (1,0,0) has its up at (0,1,0). Backwards text along
    // (-1,0,0) would get (0,-1,0), which the negation below turns back to (0,1,0).
    const OdGeVector3d up = m_normal.crossProduct(direction).normal();
    return m_backwards && m_mode == kSingleLineText ? -up : up;
}

bool CLuNoteEditor::isActive() const
{
    return !m_tracker || m_tracker->isActiveEditor(this);
}

// Lines

CLuNoteLine* CLuNoteEditor::lineAt(int index) const
{
    if (m_lines.empty())
        return nullptr;
    return m_lines[std::clamp(index, 0, lineCount() - 1)];
}

CLuNoteLinePtr CLuNoteEditor::createLine() const
{
    // The line starts with the editor's height, normal, direction and rotation as they stand now.
    CLuNoteLinePtr line = CLuNoteLine::createObject();
    line->m_editor = const_cast<CLuNoteEditor*>(this);
    line->m_baseTextHeight = m_textHeight;
    line->m_normal = m_normal;
    line->m_direction = m_textDirection;
    line->m_rotation = m_rotation;
    return line;
}

bool CLuNoteEditor::hasSelection() const
{
    return m_cursor.hasSelection();
}

void CLuNoteEditor::clearSelection()
{
    m_cursor.clearSelection();
    // Brings back a caret that the selection had hidden.
    if (m_marker)
        m_marker->m_hiddenBySelection = false;
    update();
    setInternalSelection(false);
}

// View and lifecycle

void CLuNoteEditor::update() const
{
    // Many changes ask for a redraw in one go, line by line: the view is told once, when they are done.
    static bool pending = false;
    QCoreApplication* application = QCoreApplication::instance();
    if (pending || !application)
        return;
    pending = true;
    // Runs once control is back in the event loop. The lambda captures nothing of the editor, so
    // the editor may be gone by then, as after destroy().
    QMetaObject::invokeMethod(
        application,
        [] {
            // Lowered before the event is posted, and also where no window or document is found;
            // otherwise no later change could ask for a redraw.
            pending = false;
            QWidget* receiver = GetLuSystemServices()->GetMainWindow();
            if (CLuDocument* document = ACTIVE_DOCUMENT(); receiver && document)
                QCoreApplication::postEvent(receiver, new CLuCustomEvent(LuEvent::kUpdateTrackers, document));
        },
        Qt::QueuedConnection);
}

void CLuNoteEditor::setPreviousCursor()
{
    if (CLuDocument* holder = document()) {
        if (QWidget* widget = holder->GetViewWidget())
            widget->setCursor(m_previousCursor);
    }
}

void CLuNoteEditor::setCustomCursor(const QCursor& cursor)
{
    CLuDocument* holder = document();
    QWidget* widget = holder ? holder->GetViewWidget() : nullptr;
    // Compares shapes alone, so the widget is left as it is while the shape stays the same.
    if (widget && widget->cursor().shape() != cursor.shape())
        widget->setCursor(cursor);
}

void CLuNoteEditor::setPreviousRenderMode()
{
    // The drawing whose viewport the edit switched away from 3D wireframe.
    CLuDatabase* database = m_database;
    // There is nothing to give back in a paper layout or when the viewport was not in 3D wireframe
    // before.
    if (!database || !database->IsModelLayoutActive() || m_previousRenderMode != kWireframe3d)
        return;
    if (const OdDbViewportTableRecordPtr viewport =
            OdDbViewportTableRecord::cast(database->activeViewportId().openObject(OdDb::kForWrite)))
        viewport->setRenderMode(kWireframe3d);
}

CLuDlgNoteFindReplace* CLuNoteEditor::findReplaceDialog()
{
    // The QPointer turns null when the dialog is deleted, so the next call makes a new one.
    if (!m_findReplaceDialog)
        m_findReplaceDialog = new CLuDlgNoteFindReplace(GetLuSystemServices()->GetMainWindow(), this);
    return m_findReplaceDialog;
}

void CLuNoteEditor::caretMovedByUser()
{
    // A dialog that was never asked for is not made just to hear of the caret.
    if (!m_findReplaceDialog)
        return;
    m_findReplaceDialog->initsettings();
    m_findReplaceDialog->hasSelFromDClickOrMouseOrKey(true);
}

void CLuNoteEditor::destroy()
{
    m_TmpGlyphs.clear();
    delete m_findReplaceDialog.data();
    update();
}

void CLuNoteEditor::writeResult()
{
    // Marked first, so that a redraw during the writing does not draw the editor over its entity.
    markClosing();
    writeEntityContents();
}

void CLuNoteEditor::ignoreReportedWordEverywhere()
{
    if (m_spellWord.isEmpty())
        return;
    // The word stays in the map with its flag lowered; a word that is not there is not added.
    if (const auto known = m_misspeltWords.find(m_spellWord); known != m_misspeltWords.end())
        known->second.flagged = false;
}

void CLuNoteEditor::reloadCustomDictionary()
{
    loadCustomDictionaryItems();
    // Emptying the map also drops the entries whose flag "Ignore All" lowered, so those words are
    // judged afresh.
    m_misspeltWords.clear();
    checkSpellingAgain();
    // A changed dictionary does not change the note: the flag is raised for the layout alone and
    // then put back as it was.
    const bool dirty = m_dirty;
    setDirty(true);
    regenerateEditor();
    setDirty(dirty);
}

void CLuNoteEditor::loadCustomDictionaryItems()
{
    CLuString name = odGetVar(OdVar::DCTCUST);
    if (name.isEmpty())
        return;
    const CLuString found = GetLuSystemServices()->FindFile(name);
    // Where the search finds no file, the name is tried as it was given, so a full path still
    // works.
    QFile file(found.isEmpty() ? name : found);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return;
    QTextStream stream(&file);
    // Must precede the first read, so that letters beyond ASCII do not depend on the system's own
    // encoding.
    stream.setCodec("UTF-8");
    for (QString line; stream.readLineInto(&line);) {
        // Takes one word from each line as it stands, spaces included; the set drops duplicates.
        if (!line.isEmpty())
            m_customWords.insert(line);
    }
}
