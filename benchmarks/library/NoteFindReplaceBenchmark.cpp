// Replace All in a note being edited: 1,000 matches against 100, in notes twenty characters a match long. The ratio
// should be at most 15.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditor.h"
#include "notes/clipboard/LuNoteClipboard.h"
#include "notes/dialogs/LuDlgNoteFindReplace.h"

#include <QLineEdit>

namespace {

/// A wrapped note, 100 wide, edited in a drawing of its own, with its find dialog.
class NoteBeingSearched {
public:
    NoteBeingSearched() : m_document(documents()->AddDocument(CLuDatabase::Create()))
    {
        documents()->ActivateDocument(m_document);
        registerNoteClasses();
    }
    ~NoteBeingSearched()
    {
        m_editor.release();
        m_TmpGlyphs.clear();
        documents()->CloseDocument(m_document);
    }

    /// A fresh editor that holds the contents.
    void open(const QString& contents)
    {
        if (m_editor)
            m_editor->destroy();
        OdGiTextStyle style;
        style.setFont("Arial", false, false, 0, 34);
        style.setTextSize(2.5);
        style.loadStyleRec(nullptr);
        m_editor = newNoteEditor(100, style);
        LuNoteClipboard::publish(contents, contents, {});
        m_editor->PasteClipBoardItems();
    }

    void replaceAll(const QString& what, const QString& replacement, int expected)
    {
        CLuDlgNoteFindReplace& dialog = *m_editor->findReplaceDialog();
        dialog.findChild<QLineEdit*>("lineEditFindWhat")->setText(what);
        dialog.findChild<QLineEdit*>("lineEditReplaceWith")->setText(replacement);
        dialog.clicked_replaceAll();
        if (m_editor->m_undoStack.size() < std::size_t(expected))
            throw std::runtime_error("not everything was replaced");
    }

private:
    static CLuDocumentManager* documents() { return GetLuSystemServices()->GetDocuments(); }

    CLuDocument* m_document;
    CLuNoteEditorPtr m_editor;
};

/// A match every twenty characters, in paragraphs of ten matches.
QString notesWith(int matches)
{
    QString text;
    for (int index = 0; index < matches; ++index)
        text += QString("a cat on mat %1").arg(index % 10, 6, 10, QChar('0')) + (index % 10 == 9 ? "\\P" : " ");
    return text;
}

void ReplaceAllOfAThousandMatchesAgainstAHundred(benchmark::State& state)
{
    // The count of replacements is told in a message box, which this dismisses.
    const CLuModalResponder dismiss([](QDialog&) {});
    NoteBeingSearched note;
    const QString many = notesWith(1000);
    const QString few = notesWith(100);
    measureRatio(
        state, [&] { note.open(many); }, [&] { note.replaceAll("cat", "dog", 1000); }, [&] { note.open(few); },
        [&] { note.replaceAll("cat", "dog", 100); });
}

} // namespace

BENCHMARK(ReplaceAllOfAThousandMatchesAgainstAHundred)->Unit(benchmark::kMillisecond)->Iterations(3);
