// The note editor's undo. Undoing the deletion of 2,000 glyphs against 200, and making 10,000 selected glyphs bold and
// undoing it against 1,000, should each take at most 15 times as long: a group is replayed glyph by glyph, but the
// note is laid out once for the group.

#include "Ratio.h"
#include "library/NoteClasses.h"

namespace {

/// The wrapped note, and the bold style that its selection takes.
class Note : public CLuWrappedNoteFixture {
public:
    explicit Note(int characters) : CLuWrappedNoteFixture(characters), m_bold(arial(true)) {}

    /// Deletes that many glyphs from the start of the note, as a selection, with the records Undo needs.
    void deleteFromStart(int glyphs)
    {
        activate();
        CLuNoteEditor& editor = this->editor();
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
        CLuNoteEditor& editor = this->editor();
        const int last = editor.lineCount() - 1;
        editor.SetSel(0, 0, editor.lineAt(last)->glyphCount(), last);
        editor.drawLines(m_bold, CLuNoteEditor::kBold);
        editor.markNewUndoRecord();
        editor.Undo();
    }

    void undo()
    {
        activate();
        editor().Undo();
    }

    /// Snapshots that no record will use again.
    void forgetSnapshots() { m_TmpGlyphs.clear(); }

private:
    OdGiTextStyle m_bold;
};

void UndoOf2000DeletedGlyphsAgainst200(benchmark::State& state)
{
    Note large(4'000);
    Note small(4'000);
    measureRatio(
        state, [&] { large.deleteFromStart(2'000); }, [&] { large.undo(); }, [&] { small.deleteFromStart(200); },
        [&] { small.undo(); });
}
BENCHMARK(UndoOf2000DeletedGlyphsAgainst200)->Unit(benchmark::kMillisecond)->Iterations(10);

void BoldAndUndoOf10000GlyphsAgainst1000(benchmark::State& state)
{
    Note large(10'000);
    Note small(1'000);
    measureRatio(
        state, [&] { large.forgetSnapshots(); }, [&] { large.boldAndUndo(); }, [&] { small.forgetSnapshots(); },
        [&] { small.boldAndUndo(); });
}
BENCHMARK(BoldAndUndoOf10000GlyphsAgainst1000)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
