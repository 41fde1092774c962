/*
 * Builds note editors around MTexts, reads contents into them and writes them back. A short read
 * goes from mtextWith through editorFor to parseTextString, with m_modes.reading switched on
 * around the parse. openedAsTheTrackerOpens takes the longer way through initialize and
 * createEditor, and lays the lines out afterwards. written runs buildTextString under the same
 * flag and returns what then stands in the bound MText, so an editor passed to it must be bound to
 * one.
 */
#include "ContentsTestSupport.h"

#include "notes/LuNoteEditorAxes.h"
#include "support/sdk/GivenDrawings.h"
#include "support/sdk/SourceTree.h"

QStringList drawingsToTry()
{
    return QStringList{sourcePath("tests/fuzz/seeds/mtext-codes.dxf")} + givenDrawings();
}

OdDbMTextPtr NoteContentsTest::mtextWith(const QString& contents, double height)
{
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(height);
    mtext->setContents(contents);
    return mtext;
}

CLuNoteEditorPtr NoteContentsTest::editorFor(OdDbEntity* entity, int mode)
{
    const OdDbMTextPtr mtext = OdDbMText::cast(entity);
    const double height = mtext ? mtext->textHeight() : 2.5;
    // A note that does not wrap is edited in a frame that has room for all of its lines and indents.
    constexpr double kRoomy = 1e4;
    // A note in columns wraps in the width of one column, as the editor that opens it takes it.
    const bool inColumns = mtext && mtext->columns().type != OdDbMText::kNoColumns && mtext->columns().width > 0;
    // The column width goes before the MText's own width, and zero stands for no wrapping. A note
    // 0 wide with columns 10 wide gets a frame of 10; without the columns, or with an entity that
    // is no MText, it gets kRoomy.
    const double wraps = !mtext ? 0 : inColumns ? mtext->columns().width : mtext->width();
    const double width = wraps > 0 ? wraps : kRoomy;
    CLuNoteEditorPtr editor = makeEditor(mode, height, width);
    editor->m_entity = entity;
    editor->m_entityColor = editor->m_currentColor = OdCmColor(OdCmEntityColor::kByLayer);
    if (mtext)
        editor->m_location = mtext->location();
    return editor;
}

CLuNoteEditorPtr NoteContentsTest::openedAsTheTrackerOpens(const OdDbMTextPtr& note)
{
    OdDbEntityPtr entity = note;
    CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    const CLuPlaneAxes plane = workingPlaneOf(database());
    editor->setNormal(plane.normal(), plane.x, plane.y);
    editor->initialize(&host, entity, CLuNoteEditor::kMText);
    editor->createEditor(entity);
    editor->m_modes.reading = true;
    editor->parseTextString();
    editor->m_modes.reading = false;
    editor->recalculateLines();
    return editor;
}

CLuNoteEditorPtr NoteContentsTest::readContents(const QString& contents, int mode, double height)
{
    // The fixture holds on to the note, so a test can reach the one it has just read as
    // m_entities.back().
    m_entities.push_back(mtextWith(contents, height));
    CLuNoteEditorPtr editor = editorFor(m_entities.back(), mode);
    editor->m_modes.reading = true;
    editor->parseTextString();
    editor->m_modes.reading = false;
    // Reading changes nothing: the tracker hands the user an editor that has not been edited yet.
    editor->setDirty(false);
    return editor;
}

QString NoteContentsTest::written(CLuNoteEditor& editor)
{
    editor.m_modes.reading = true;
    editor.buildTextString();
    editor.m_modes.reading = false;
    return OdDbMText::cast(editor.m_entity)->contents();
}

std::vector<CLuNoteGlyph*> NoteContentsTest::glyphsOf(const CLuNoteEditor& editor)
{
    std::vector<CLuNoteGlyph*> glyphs;
    for (const CLuNoteLinePtr& line : editor.m_lines) {
        for (const CLuNoteGlyphPtr& glyph : line->m_glyphs)
            glyphs.push_back(glyph.get());
    }
    return glyphs;
}

std::string NoteContentsTest::textOf(const CLuNoteEditor& editor)
{
    QString text;
    // A stack or a field is one glyph and adds its whole text here, so the length of the result is
    // not the number of glyphs.
    for (const CLuNoteGlyph* glyph : glyphsOf(editor))
        text += glyph->m_isLineBreak ? QString("|") : QString(glyph->m_text);
    return text.toStdString();
}
