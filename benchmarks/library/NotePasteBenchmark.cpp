// Pasting text into a note being edited: 10,000 characters against 1,000. The ratio should be at most 15.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteMarker.h"
#include "notes/clipboard/LuNoteClipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace {

/// An empty wrapped note, 100 wide, edited in a drawing of its own.
class NoteBeingEdited {
public:
    NoteBeingEdited() : m_document(documents()->AddDocument(CLuDatabase::Create()))
    {
        documents()->ActivateDocument(m_document);
        registerNoteClasses();
    }
    ~NoteBeingEdited()
    {
        m_editor.release();
        m_TmpGlyphs.clear();
        documents()->CloseDocument(m_document);
    }

    /// Pastes the clipboard into a fresh editor.
    void paste()
    {
        makeEditor();
        m_editor->PasteClipBoardItems();
        if (m_editor->lineCount() < 2)
            throw std::runtime_error("nothing was pasted");
    }

private:
    void makeEditor()
    {
        OdGiTextStyle style;
        style.setFont("Arial", false, false, 0, 34);
        style.setTextSize(2.5);
        style.loadStyleRec(nullptr);
        m_editor = newNoteEditor(100, style);
    }

    static CLuDocumentManager* documents() { return GetLuSystemServices()->GetDocuments(); }

    CLuDocument* m_document;
    CLuNoteEditorPtr m_editor;
};

/// Words of five letters and a blank, in paragraphs of 200 characters.
QString wordsOf(int characters)
{
    QString text;
    for (int index = 0; index < characters; ++index)
        text += index % 200 == 199 ? QChar('\n') : index % 6 == 5 ? QChar(' ') : QChar('a' + index % 26);
    return text;
}

void copy(const QString& contents)
{
    LuNoteClipboard::publish(contents, contents, {});
}

void PasteTenThousandCharactersAgainstOneThousand(benchmark::State& state)
{
    NoteBeingEdited note;
    const QString many = QString(wordsOf(10000)).replace('\n', "\\P");
    const QString few = QString(wordsOf(1000)).replace('\n', "\\P");
    measureRatio(
        state,
        [&] {
            copy(many);
            note.paste();
        },
        [&] {
            copy(few);
            note.paste();
        });
}

} // namespace

BENCHMARK(PasteTenThousandCharactersAgainstOneThousand)->Unit(benchmark::kMillisecond)->Iterations(3);
