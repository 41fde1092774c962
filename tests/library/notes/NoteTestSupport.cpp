/*
 * Records what a drawable draws, stands in for the tracker a note editor talks to, and builds
 * editors and glyphs for the tests. Lines, polygons and texts go into lists with the colour set at
 * that moment, so a test reads them afterwards. The host counts each dialog it is asked for and
 * hands the call to the answer a test has set, if there is one. makeEditor ties an editor with one
 * empty line to the fixture's host, and read then enters text into it at the caret.
 */
#include "NoteTestSupport.h"

#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"

void RecordingDraw::polyline(std::span<const OdGePoint3d> points, const OdGeVector3d*, OdGsMarker)
{
    // Starting at 1 gives one line per pair of neighbours: three points make two lines, and one
    // point or none makes nothing.
    for (std::size_t index = 1; index < points.size(); ++index)
        lines.push_back({points[index - 1], points[index], m_traits.trueColor()});
}

void RecordingDraw::polygon(std::span<const OdGePoint3d> points)
{
    // The points are copied, as a span doesn't own them.
    polygons.push_back({{points.begin(), points.end()}, m_traits.trueColor(), m_traits.fillType()});
}

const OdGiViewport& ViewDraw::viewport() const
{
    return m_view.GetProjection();
}

void RecordingDraw::text(const OdGePoint3d& position, const OdGeVector3d&, const OdGeVector3d& direction,
                         const OdString& text, const OdGiTextStyle& style, bool)
{
    texts.push_back({position, direction, text, style, m_traits.trueColor()});
}

namespace {

constexpr int kCancelled = -5002;

} // namespace

namespace {

/// Counts itself among the living, and draws nothing.
class CountedTracker : public CLuTracker {
public:
    // Counts through m_alive, as the parameter has been moved from and is null by then.
    explicit CountedTracker(std::shared_ptr<int> alive) : m_alive(std::move(alive)) { ++*m_alive; }
    ~CountedTracker() override { --*m_alive; }

private:
    std::shared_ptr<int> m_alive;
};

} // namespace

std::vector<std::unique_ptr<CLuTracker>> TestNoteHost::panTrackers()
{
    std::vector<std::unique_ptr<CLuTracker>> trackers;
    // The tracker shares the counter, so its destructor can still count down if it outlives the
    // host.
    trackers.push_back(std::make_unique<CountedTracker>(panTrackersAlive));
    return trackers;
}

int TestNoteHost::runStackDialog(CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties)
{
    ++dialogsRun;
    return stackDialog ? stackDialog(editor, glyph, properties) : 0;
}

int TestNoteHost::runBackgroundMaskDialog(bool& maskOn, bool& useBackground, double& offset, OdCmColor& color)
{
    ++dialogsRun;
    return maskDialog ? maskDialog(maskOn, useBackground, offset, color) : 0;
}

int TestNoteHost::runFieldDialog(OdDbFieldPtr& field, bool existing, int)
{
    ++dialogsRun;
    // Without an answer this gives kCancelled, where the other two dialogs give 0.
    return fieldDialog ? fieldDialog(field, existing) : kCancelled;
}

NoteEditorTest::NoteEditorTest()
{
    CLuNoteEditor::createRxInit();
    CLuNoteEditor::rxInit();
}

NoteEditorTest::~NoteEditorTest()
{
    CLuNoteEditor::rxUninit();
    CLuNoteEditor::createRxUninit();
    m_TmpGlyphs.clear();
    // Writes back the settings loaded when the fixture was built, which happens after a failed
    // test too.
    m_autoStack.save();
}

OdGiTextStyle NoteEditorTest::arial(double height)
{
    OdGiTextStyle style;
    style.setFont("Arial", false, false, 0, 34);
    style.setTextSize(height);
    style.loadStyleRec(nullptr);
    return style;
}

OdGiTextStyle NoteEditorTest::fixed(double height)
{
    OdGiTextStyle style;
    // At height 2.5 a character advances 1.5625, its ink from 0.3125 to 1.25.
    style.setFont("LU Fixed", false, false, 0, 34);
    style.setTextSize(height);
    style.loadStyleRec(nullptr);
    return style;
}

CLuNoteEditorPtr NoteEditorTest::makeEditor(int mode, double height, double width)
{
    CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    editor->setNormal(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
    // The host belongs to the fixture, so the editor must not be used after the fixture is gone.
    editor->m_tracker = &host;
    editor->m_mode = mode;
    editor->setTextHeight(height);
    editor->m_textDirection = OdGeVector3d::kXAxis;
    editor->m_lineSpacingFactor = 1;
    editor->m_attachment = mode == CLuNoteEditor::kSingleLineText ? int(CLuNoteEditor::kBaseLeft) : 1;
    editor->m_width = editor->m_definedWidth = width;
    editor->m_styles.append(arial(height));
    editor->m_styles.append(arial(height));
    editor->m_marker = CLuNoteMarker::createObject();
    editor->m_marker->m_editor = editor;
    editor->m_layout.setEnabled(true);
    editor->m_dirty = true;
    editor->m_cursor.unsetSelection();
    editor->m_cursor.moveTo(0, 0);
    // read continues on this line, so text with two "\n" ends up as three lines.
    editor->insertLine(false);
    return editor;
}

void NoteEditorTest::read(CLuNoteEditor& editor, const QString& text)
{
    // Goes by UTF-16 unit, so a character outside the basic plane would become two glyphs.
    for (const QChar character : text) {
        if (character == '\n')
            editor.insertLine(false);
        else
            editor.insert({QString(character), character == '\t' ? CLuNoteGlyph::kTab : CLuNoteGlyph::kCharacter,
                           nullptr, editor.runningSource()});
    }
}

std::vector<std::string> NoteEditorTest::linesOf(const CLuNoteEditor& editor)
{
    std::vector<std::string> texts;
    // Goes by laid-out line, so a wrapped paragraph gives several texts, and a list label counts
    // as part of its line.
    for (const CLuNoteLinePtr& line : editor.m_lines)
        texts.push_back(line->getSelectionText(0, line->glyphCount()).toStdString());
    return texts;
}

CLuNoteGlyphPtr makeGlyph(const QString& text, const OdGiTextStyle& style, CLuNoteEditor* editor)
{
    CLuNoteGlyphPtr glyph = CLuNoteGlyph::createObject();
    glyph->m_text = text;
    glyph->m_textStyle = style;
    glyph->m_direction = OdGeVector3d::kXAxis;
    glyph->m_editor = editor;
    return glyph;
}

void caretToEnd(CLuNoteEditorTracker& tracker)
{
    // The tracker must have an active editor, as the pointer is used unchecked.
    CLuNoteEditor& editor = *tracker.getActiveEditor();
    // A single-line text opens chosen whole, which typing replaces.
    if (editor.m_mode == CLuNoteEditor::kSingleLineText || editor.lineCount() == 0)
        return;
    const int last = editor.lineCount() - 1;
    editor.setMarkerPosition(last, editor.lineAt(last)->glyphCount(), true, false, false);
}
