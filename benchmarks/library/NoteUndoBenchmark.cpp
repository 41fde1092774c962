// The note editor's undo. Undoing the deletion of 2,000 glyphs against 200, and making 10,000 selected glyphs bold and
// undoing it against 1,000, should each take at most 15 times as long: a group is replayed glyph by glyph, but the
// note is laid out once for the group.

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
    "Seal the joints of the duct with mastic before the insulation is fitted, and leave the access panels free. "
    "Hangers are spaced at no more than two metres, with an extra hanger at every bend and at each damper. Label "
    "the branches with the room they serve.");

/// A wrapped note of paragraphs, in an open drawing of its own.
class Note {
public:
    explicit Note(int characters)
        : m_document(GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        activate();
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
        m_bold = style;
        m_bold.setFont("Arial", true, false, 0, 34);
        m_bold.loadStyleRec(m_document->GetDatabase());
        editor.m_styles.append(style);
        editor.m_styles.append(style);
        editor.m_marker = CLuNoteMarker::createObject();
        editor.m_marker->m_editor = &editor;
        editor.m_layoutEnabled = editor.m_dirty = true;
        editor.m_selStartGlyph = editor.m_selStartLine = editor.m_selEndGlyph = editor.m_selEndLine = -1;
        g_iIndexOfLine = g_iIndexOfMarker = 0;
        editor.insertLine(false);

        editor.m_converting = true;
        for (int count = 0; count < characters; ++count) {
            const int at = count % (kParagraph.size() + 1);
            if (at == kParagraph.size())
                editor.insertLine(false);
            else
                editor.insertText(0, QString(kParagraph[at]));
        }
        editor.m_converting = false;
        editor.recalculateLines();
    }
    ~Note()
    {
        m_editor->destroy();
        m_editor.release();
        GetLuSystemServices()->GetDocuments()->CloseDocument(m_document);
    }

    void activate() const { GetLuSystemServices()->GetDocuments()->ActivateDocument(m_document); }

    /// Deletes that many glyphs from the start of the note, as a selection, with the records Undo needs.
    void deleteFromStart(int glyphs)
    {
        activate();
        CLuNoteEditor& editor = *m_editor;
        editor.setMarkerPosition(0, 0);
        editor.markNewUndoRecord();
        int line = 0;
        int left = glyphs;
        while (line + 1 < editor.lineCount() && left > editor.lineAt(line)->glyphCount()) {
            left -= editor.lineAt(line)->glyphCount();
            ++line;
        }
        editor.SetSel(0, 0, std::min(left, editor.lineAt(line)->glyphCount()), line);
        editor.deleteSelection(false, false, false);
        editor.markNewUndoRecord();
    }

    /// Makes the whole note bold, as the tool bar's button does, then takes it back.
    void boldAndUndo()
    {
        activate();
        CLuNoteEditor& editor = *m_editor;
        const int last = editor.lineCount() - 1;
        editor.SetSel(0, 0, editor.lineAt(last)->glyphCount(), last);
        editor.drawLines(m_bold, CLuNoteEditor::kBold);
        editor.markNewUndoRecord();
        editor.Undo();
    }

    void undo()
    {
        activate();
        m_editor->Undo();
    }

    /// Snapshots that no record will use again.
    void forgetSnapshots() { m_TmpGlyphs.clear(); }

private:
    CLuDocument* m_document;
    CLuNoteEditorPtr m_editor;
    OdGiTextStyle m_bold;
};

void UndoOf2000DeletedGlyphsAgainst200(benchmark::State& state)
{
    registerNoteClasses();
    Note large(4'000);
    Note small(4'000);
    measureRatio(
        state, [&] { large.deleteFromStart(2'000); }, [&] { large.undo(); }, [&] { small.deleteFromStart(200); },
        [&] { small.undo(); });
}
BENCHMARK(UndoOf2000DeletedGlyphsAgainst200)->Unit(benchmark::kMillisecond)->Iterations(10);

void BoldAndUndoOf10000GlyphsAgainst1000(benchmark::State& state)
{
    registerNoteClasses();
    Note large(10'000);
    Note small(1'000);
    measureRatio(
        state, [&] { large.forgetSnapshots(); }, [&] { large.boldAndUndo(); }, [&] { small.forgetSnapshots(); },
        [&] { small.boldAndUndo(); });
}
BENCHMARK(BoldAndUndoOf10000GlyphsAgainst1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
