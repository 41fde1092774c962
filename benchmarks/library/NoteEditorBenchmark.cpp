// The note editor. One keystroke in a wrapped note of 5,000 characters against one of 500 should take at most 1.5
// times as long: a keystroke lays the note out once, and only its changed lines are measured again.

#include "Ratio.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "library/NoteClasses.h"
#include "notes/LuNoteEditor.h"

namespace {

constexpr double kTextHeight = 2.5;
constexpr double kWrapWidth = 150;
/// About 250 characters.
const QString kParagraph = QStringLiteral(
    "The flange plate is welded all round to the column base with a fillet of eight millimetres, and the anchor "
    "bolts are set in grout before the plate is levelled. Check the edge distances against the schedule and mark "
    "any bolt that clashes with the reinforcement.");

/// A note of paragraphs, wrapped to its frame, in an open drawing of its own.
class WrappedNote {
public:
    explicit WrappedNote(int characters)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        m_editor = CLuNoteEditor::createObject();
        CLuNoteEditor& editor = *m_editor;
        editor.setNormal(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
        editor.m_mode = CLuNoteEditor::kMText;
        editor.setTextHeight(kTextHeight);
        editor.m_textDirection = OdGeVector3d::kXAxis;
        editor.m_lineSpacingFactor = 1;
        editor.m_attachment = 1;
        editor.m_width = editor.m_definedWidth = kWrapWidth;
        OdGiTextStyle style;
        style.setFont("Arial", false, false, 0, 34);
        style.setTextSize(kTextHeight);
        style.loadStyleRec(m_document->GetDatabase());
        editor.m_styles.append(style);
        editor.m_styles.append(style);
        editor.m_marker = CLuNoteMarker::createObject();
        editor.m_marker->m_editor = &editor;
        editor.m_layoutEnabled = editor.m_dirty = true;
        editor.m_selStartGlyph = editor.m_selStartLine = editor.m_selEndGlyph = editor.m_selEndLine = -1;
        g_iIndexOfLine = g_iIndexOfMarker = 0;
        editor.insertLine(false);

        // Read as the contents are: one layout at the end.
        editor.m_converting = true;
        for (int count = 0; count < characters; ++count) {
            const QChar character = count % (kParagraph.size() + 1) == kParagraph.size()
                                        ? QChar('\n')
                                        : kParagraph[count % (kParagraph.size() + 1)];
            if (character == '\n')
                editor.insertLine(false);
            else
                editor.insertText(0, QString(character));
        }
        editor.m_converting = false;
        editor.recalculateLines();
        // The caret in the middle of the note.
        m_caretLine = editor.lineCount() / 2;
        m_caretGlyph = editor.lineAt(m_caretLine)->glyphCount() / 2;
    }
    ~WrappedNote()
    {
        m_editor->destroy();
        m_editor.release();
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    /// A key as the tracker passes it: the character goes in, the note is wrapped and laid out.
    void type(QChar character)
    {
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document);
        g_iIndexOfLine = m_caretLine;
        g_iIndexOfMarker = m_caretGlyph;
        const CLuNoteEditor::LayoutBatch batch(*m_editor);
        m_editor->insertText(g_iIndexOfMarker, QString(character));
        m_editor->recalculateLines();
    }

private:
    CLuDocument* m_document;
    CLuNoteEditorPtr m_editor;
    int m_caretLine = 0;
    int m_caretGlyph = 0;
};

void KeystrokeIn5000CharacterNoteAgainst500(benchmark::State& state)
{
    registerNoteClasses();
    WrappedNote large(5'000);
    WrappedNote small(500);
    measureRatio(
        state, [&] { large.type('x'); }, [&] { small.type('x'); });
}
BENCHMARK(KeystrokeIn5000CharacterNoteAgainst500)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
