// The note editor. One keystroke in a wrapped note of 5,000 characters against one of 500 should take at most 1.5
// times as long: a keystroke lays the note out once, and only its changed lines are measured again.

#include "Ratio.h"
#include "library/NoteClasses.h"

namespace {

/// The wrapped note with its caret in the middle.
class WrappedNote : public CLuWrappedNoteFixture {
public:
    explicit WrappedNote(int characters) : CLuWrappedNoteFixture(characters)
    {
        m_caretLine = editor().lineCount() / 2;
        m_caretGlyph = editor().lineAt(m_caretLine)->glyphCount() / 2;
    }

    /// A key as the tracker passes it: the character goes in, the note is wrapped and laid out.
    void type(QChar character)
    {
        activate();
        editor().m_cursor.moveTo(m_caretLine, m_caretGlyph);
        const CLuNoteEditor::LayoutBatch batch(editor());
        editor().insert({QString(character)});
        editor().recalculateLines();
    }

private:
    int m_caretLine = 0;
    int m_caretGlyph = 0;
};

void KeystrokeIn5000CharacterNoteAgainst500(benchmark::State& state)
{
    WrappedNote large(5'000);
    WrappedNote small(500);
    measureRatio(
        state, [&] { large.type('x'); }, [&] { small.type('x'); });
}
BENCHMARK(KeystrokeIn5000CharacterNoteAgainst500)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace
