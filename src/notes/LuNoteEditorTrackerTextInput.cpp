#include "notes/LuNoteEditorTracker.h"
#include "notes/TextEdit.h"
#include "notes/toolbars/LuDlgToolbar.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QMimeData>

// Text that arrives otherwise than by keys: an input method's composition, and text dropped onto the editor.

namespace {

constexpr const char* kHiddenTextEditName = "virtual-textedit";

bool isHiddenTextEdit(const QObject* watched)
{
    return watched && watched->objectName().compare(QLatin1String(kHiddenTextEditName), Qt::CaseInsensitive) == 0;
}

/// The font size and family that dropped rich text names first, and the one character that it shows first.
struct DroppedCharacter {
    int size = 0;
    QString family;
    QString text;
};

DroppedCharacter droppedCharacterOf(const QString& html)
{
    DroppedCharacter dropped;
    if (const qsizetype at = html.indexOf(QLatin1String("font-size: ")); at >= 0) {
        const qsizetype from = at + 11;
        const qsizetype end = html.indexOf(QLatin1String("pt"), from);
        dropped.size = html.mid(from, end < 0 ? -1 : end - from).toInt();
    }
    if (const qsizetype at = html.indexOf(QLatin1String("font-family: ")); at >= 0) {
        const qsizetype from = at + 13;
        const qsizetype end = html.indexOf('>', from);
        dropped.family = html.mid(from, end < 0 ? -1 : end - from).remove('"');
    }
    if (const qsizetype at = html.indexOf(QLatin1String("\">")); at >= 0 && at + 2 < html.size())
        dropped.text = html.mid(at + 2, 1);
    return dropped;
}

} // namespace

void CLuNoteEditorTracker::createHiddenTextEdit()
{
    m_forwardInputMethod = true;
    m_textEdit = std::make_unique<CTextEdit>(this, GetLuSystemServices()->GetMainWindow());
    // A widget that is never shown cannot hold the focus: the view takes the composition and hands it on.
    if (m_document && m_document->GetViewWidget())
        m_document->GetViewWidget()->setAttribute(Qt::WA_InputMethodEnabled);
    m_textEdit->setFocus(Qt::OtherFocusReason);
    m_compositionStart = -1;
}

bool CLuNoteEditorTracker::inputMethodReceived(QObject* watched, QInputMethodEvent* event)
{
    if ((m_toolbar && m_toolbar->getToolbarControlsFocussed()) || eventFiltered(watched))
        return false;
    focusView();
    CLuNoteEditor& editor = *getActiveEditor();
    if (m_textEdit && m_forwardInputMethod) {
        m_forwardInputMethod = false;
        if (m_compositionStart == -1 || isHiddenTextEdit(watched)) {
            editor.UnwrapLine(false);
            if (editor.isValidSelection())
                editor.deleteSelection(false, false, false);
            editor.UnwrapLine(false);
            m_compositionStart = editor.m_cursor.glyph();
        }
        // The event comes back through the host's filter as the text edit's own; without such a host it is
        // applied here.
        const int appliedBefore = m_compositionsApplied;
        const bool used = QCoreApplication::sendEvent(m_textEdit.get(), event);
        if (m_compositionsApplied == appliedBefore)
            applyComposition(editor, *event);
        // The text edit takes what was committed after the tracker did: it holds no more than the composition.
        if (!event->commitString().isEmpty())
            m_textEdit->clear();
        m_forwardInputMethod = true;
        return used;
    }
    // Composition that reaches anything else is dropped: it must not get into the drawing or the command line.
    if (!isHiddenTextEdit(watched))
        return true;
    applyComposition(editor, *event);
    return false;
}

void CLuNoteEditorTracker::applyComposition(CLuNoteEditor& editor, const QInputMethodEvent& event)
{
    ++m_compositionsApplied;
    if (editor.lineCount() == 0 || editor.m_styles.size() < 2)
        return;
    // The typing style has its font already: looking it up again would name the drawing's standard font in it.
    const OdGiTextStyle style = editor.styleAt(1);
    const OdCmColor color = editor.m_currentColor;
    const QString preEdit = event.preeditString();
    const QString commit = event.commitString();
    const auto selectComposed = [&editor, this] {
        editor.SetSel(std::max(m_compositionStart, 0), editor.m_cursor.line(), editor.m_cursor.glyph(),
                      editor.m_cursor.line());
    };
    const auto takeTypingFormat = [&editor, &style, &color] {
        editor.setTypingStyle(style);
        editor.setTypingColor(color);
    };

    editor.UnwrapLine(false);
    if (!editor.isValidSelection())
        editor.clearSelection();
    if (!commit.isEmpty()) {
        selectComposed();
        takeTypingFormat();
        editor.parseGlyphs(commit, false, false, false);
        editor.parseGlyphs(preEdit, false, false, true);
        updateControl(style);
        updateColor(color);
        editor.UnwrapLine(false);
        m_compositionStart = editor.m_cursor.glyph() - static_cast<int>(preEdit.size());
        editor.recalculateLines();
        if (m_textEdit)
            m_textEdit->clear();
        return;
    }
    selectComposed();
    if (!preEdit.isEmpty()) {
        takeTypingFormat();
        editor.parseGlyphs(preEdit, false, false, true);
        updateControl(style);
        updateColor(color);
    } else if (editor.hasSelection()) {
        // The input method gave the composition up: what it had shown goes, however long it was.
        editor.deleteSelection(true, true, false);
    } else {
        editor.clearSelection();
    }
    editor.recalculateLines();
}

void CLuNoteEditorTracker::commitComposition()
{
    if (!isComposing())
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    QString composed;
    for (int line = 0; line < editor.lineCount(); ++line) {
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(line)->m_glyphs) {
            if (glyph->m_isPreEdit)
                composed += glyph->m_text;
        }
    }
    if (m_compositionStart >= 0) {
        QInputMethodEvent commit;
        commit.setCommitString(composed);
        applyComposition(editor, commit);
    }
    // Where the composition began is no longer known: its glyphs are kept where they stand.
    for (int line = 0; line < editor.lineCount(); ++line) {
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(line)->m_glyphs)
            glyph->m_isPreEdit = false;
    }
    m_compositionStart = -1;
    editor.recalculateLines();
    QGuiApplication::inputMethod()->reset();
}

void CLuNoteEditorTracker::dragEnterEvent(QDragEnterEvent* event)
{
    dragMoveEvent(event);
}

void CLuNoteEditorTracker::dragMoveEvent(QDragMoveEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (data && (data->hasHtml() || data->hasText()))
        event->acceptProposedAction();
}

void CLuNoteEditorTracker::dropEvent(QDropEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (m_editors.empty() || !data)
        return;
    CLuNoteEditor& editor = *getActiveEditor();
    // Rich text from another program brings its plain text too, which is what is meant; the rich text alone is
    // taken only for what it shows of one character.
    const bool plainText = data->hasText() && data->text().size() > 1;
    if (data->hasHtml() && !plainText) {
        event->acceptProposedAction();
        const DroppedCharacter dropped = droppedCharacterOf(data->html());
        if (!dropped.text.isEmpty() && editor.m_styles.size() > 0) {
            OdGiTextStyle style = editor.styleAt(0);
            OdString typeface;
            bool bold = false;
            bool italic = false;
            int charset = 0;
            int pitch = 0;
            style.font(typeface, bold, italic, charset, pitch);
            if (!dropped.family.isEmpty()) {
                style.setFont(dropped.family, bold, italic, charset, pitch);
                style.loadStyleRec(editor.m_database);
            }
            if (dropped.size != 0)
                style.setTextSize(dropped.size);
            editor.insert({dropped.text, CLuNoteGlyph::kCharacter, &style});
        }
    } else if (data->hasText()) {
        event->acceptProposedAction();
        editor.PasteAsSimpleText(data->text());
        editor.update();
    }
    setFocus(Qt::OtherFocusReason);
}
