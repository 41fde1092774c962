/*
 * Runs whole trips through the clipboard: an editor is filled from contents, a selection is
 * copied, and a paste into the same or a new editor is compared by text, glyph style, paragraph
 * format and undo. Some tests skip the copy and put a hand-written record, HTML or plain text on
 * the clipboard to exercise the paste alone. The clipboard and the kept fields are shared by all
 * editors, so each test sets what it needs before it pastes. Distances in paragraph codes are in
 * text heights, which are 2.5 here, so a code of 2 is checked as 5.
 */
#include "library/notes/ContentsTestSupport.h"
#include "library/notes/dialogs/NoteDialogTest.h"

#include "notes/LuStackText.h"
#include "notes/clipboard/LuNoteClipboard.h"

#include "sdk/entities/text/OdDbText.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QtMath>

#include <functional>

namespace {

// SetSel takes the glyph before the line, for the start and then for the end, whereas
// setMarkerPosition takes the line first. The end is the glyph count of the last line, one past
// its last glyph.
void selectAll(CLuNoteEditor& editor)
{
    const int last = editor.lineCount() - 1;
    editor.SetSel(0, 0, editor.lineAt(last)->glyphCount(), last);
}

// Reads the note's own record. A clipboard without data gives an empty string, so a failed copy
// shows up as a mismatch rather than a crash.
QString clipboardContents()
{
    const QMimeData* data = QGuiApplication::clipboard()->mimeData();
    return data ? LuNoteClipboard::contentsOf(*data) : QString();
}

QString clipboardText()
{
    return QGuiApplication::clipboard()->text();
}

/// Puts plain text on the clipboard, as another program would.
void copyPlainText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

} // namespace

class EditorClipboard : public NoteContentsTest {
protected:
    // Drops the fields kept by the last copy, so that a later test cannot find them under the same
    // contents.
    ~EditorClipboard() override { LuNoteClipboard::clear(); }

    /// Copies all of a note read from the contents; returns its editor.
    CLuNoteEditorPtr copyAll(const QString& contents, int mode = CLuNoteEditor::kMText)
    {
        // The selection stays in place after the copy, so a paste into the returned editor
        // replaces the whole text.
        CLuNoteEditorPtr editor = readContents(contents, mode);
        selectAll(*editor);
        editor->CopySelectedCharItems();
        return editor;
    }

    /// Pastes the clipboard into a new, empty editor of the mode; returns it.
    CLuNoteEditorPtr pasteIntoNew(int mode = CLuNoteEditor::kMText)
    {
        // The new editor starts from empty contents, so whatever it holds afterwards came from the
        // clipboard.
        CLuNoteEditorPtr editor = readContents("", mode);
        editor->PasteClipBoardItems();
        return editor;
    }
};

TEST_F(EditorClipboard, CopiesAStackAsItsCodeAndItsPlainText)
{
    copyAll("{\\S1#2;}");
    // Only the end is compared, because formatting codes may stand before the stack. The separator
    // "#" stays in the record but is shown as "/" in plain text.
    EXPECT_TRUE(clipboardContents().endsWith("\\S1#2;")) << clipboardContents().toStdString();
    EXPECT_EQ(clipboardText(), "1/2");

    const CLuNoteEditorPtr pasted = pasteIntoNew();
    const std::vector<CLuNoteGlyph*> glyphs = glyphsOf(*pasted);
    ASSERT_GE(glyphs.size(), 1u);
    EXPECT_EQ(glyphs[0]->glyphType(), CLuNoteGlyph::kStack);
    EXPECT_EQ(glyphs[0]->m_text, "1#2");
    EXPECT_EQ(pasted->lineCount(), 1) << "and no break after it";

    copyAll("{\\S1#2;}", CLuNoteEditor::kTableCell);
    EXPECT_TRUE(clipboardContents().endsWith("\\S1#2;")) << "nor in a table cell";
}

TEST_F(EditorClipboard, AWholeTextPastedBackOverItselfIsTheTextItWas)
{
    // The text's last line has no paragraph end of its own, and its copy adds none.
    for (const char* contents : {"ab", "a\\Pb", "a\\Pb\\P", "\\pxqc;a\\P\\pqr;b"}) {
        // All is still selected after copyAll, so the paste writes the text over itself. A break
        // too many or too few would show in the text, and a lost alignment in the written
        // contents, which are compared with those of a fresh reading.
        const CLuNoteEditorPtr editor = copyAll(contents);
        const std::string before = textOf(*editor);
        editor->PasteClipBoardItems();
        EXPECT_EQ(textOf(*editor), before) << contents;
        EXPECT_EQ(written(*editor), written(*readContents(contents))) << contents;
    }
}

TEST_F(EditorClipboard, CopiesEscapedCharactersTabsAndTheEntityColour)
{
    m_entities.push_back(mtextWith("a\\\\b\\{\\}\tc"));
    m_entities.back()->setColor(OdCmColor::fromIndex(1));
    CLuNoteEditorPtr editor = editorFor(m_entities.back());
    // The entity's colour is made the current one before reading, so the glyphs take it without
    // any code in the contents. The copy has to spell it out as \C1;, since the place it is pasted
    // into may have another colour.
    editor->m_entityColor = editor->m_currentColor = OdCmColor::fromIndex(1);
    editor->m_modes.reading = true;
    editor->parseTextString();
    editor->m_modes.reading = false;
    selectAll(*editor);
    editor->CopySelectedCharItems();
    EXPECT_TRUE(clipboardContents().startsWith("\\C1;a\\\\b\\{\\}\tc")) << clipboardContents().toStdString();
    EXPECT_EQ(clipboardText(), "a\\b{}\tc");

    // Part of one line is copied without paragraph code and without the final break.
    editor->SetSel(1, 0, 3, 0);
    editor->CopySelectedCharItems();
    EXPECT_EQ(clipboardContents(), "\\\\b");
}

TEST_F(EditorClipboard, PastesFieldsFromTheCopiesThatItKept)
{
    const OdDbFieldPtr child = OdDbField::createObject();
    child->setFieldCode("42", OdDbField::kTextField);
    const OdDbFieldArray children{child};
    const OdDbFieldPtr textField = OdDbField::createObject();
    // The text field's code names its child by index 0 in the array, and the editor ends up
    // holding that child as its one field. The child's value is what appears in the text.
    textField->setFieldCode("Total %<\\_FldIdx 0>%", OdDbField::kTextField, &children);
    m_entities.push_back(mtextWith("Total 42"));
    m_entities.back()->setField("TEXT", textField);
    CLuNoteEditorPtr source = editorFor(m_entities.back());
    // The reading mode is up only around the parsing and must be down again before the copy, which
    // is an ordinary action of the user.
    source->m_modes.reading = true;
    source->parseTextString();
    source->m_modes.reading = false;
    ASSERT_EQ(source->m_fields.size(), 1);
    selectAll(*source);
    source->CopySelectedCharItems();
    EXPECT_TRUE(clipboardContents().contains("%<\\_FldIdx 0>%"));
    EXPECT_EQ(clipboardText(), "Total 42");

    // An editor without fields of its own gets a field of its own, showing the value.
    const CLuNoteEditorPtr target = pasteIntoNew();
    ASSERT_EQ(target->m_fields.size(), 1);
    EXPECT_NE(target->m_fields[0], child);
    EXPECT_EQ(target->m_fields[0]->getFieldCode(OdDbField::kEvaluatedText), "42");
    EXPECT_EQ(textOf(*target).substr(0, 8), "Total 42");

    // Contents whose fields were not kept show no other field and no code.
    QMimeData* foreign = new QMimeData;
    // The clipboard takes ownership of the data object, so each record is allocated anew and not
    // deleted here. No field was kept for these contents, so the paste shows four dashes in place
    // of the code.
    foreign->setData("NOTE_CLIPBOARD_DATA", "x%<\\_FldIdx 0>%y");
    QGuiApplication::clipboard()->setMimeData(foreign);
    const CLuNoteEditorPtr other = pasteIntoNew();
    EXPECT_TRUE(other->m_fields.empty());
    EXPECT_EQ(textOf(*other), "x----y");

    // Dragged within its note, a field goes along with the text, whatever the clipboard kept.
    LuNoteClipboard::clear();
    selectAll(*source);
    source->m_modes.dropping = true;
    source->CopySelectedCharItems();
    // A paste replaces the selection, so it is cleared and the caret is moved to the end first;
    // otherwise the dragged text would be overwritten instead of doubled. The mode stays up until
    // the paste is done, because it decides where the text comes from.
    source->clearSelection();
    source->setMarkerAtEnd();
    source->PasteClipBoardItems();
    source->m_modes.dropping = false;
    EXPECT_EQ(source->m_fields.size(), 2);
    EXPECT_EQ(textOf(*source), "Total 42Total 42");
}

TEST_F(EditorClipboard, LeavesTheClipboardAloneWhileADragMovesTextOrNothingIsSelected)
{
    copyPlainText("before");
    readContents("abc")->CopySelectedCharItems();
    EXPECT_EQ(clipboardText(), "before") << "a copy of nothing";

    CLuNoteEditorPtr editor = readContents("abc");
    // Glyphs 0 and 1 are dragged. In the dropping mode the copy goes into the editor's own
    // m_clipboardText, and the system clipboard keeps what another program put there.
    editor->SetSel(0, 0, 2, 0);
    editor->m_modes.dropping = true;
    editor->CopySelectedCharItems();
    EXPECT_EQ(clipboardText(), "before");
    EXPECT_EQ(QString(editor->m_clipboardText), "ab");

    // The drop pastes what was dragged, not what the clipboard holds.
    editor->SetSel(3, 0, 3, 0);
    editor->setMarkerPosition(0, 3);
    editor->PasteClipBoardItems();
    EXPECT_EQ(textOf(*editor), "abcab");
    EXPECT_EQ(clipboardText(), "before");
}

TEST_F(EditorClipboard, CopiesSingleLineTextWithoutChangingItsLines)
{
    // Single-line text: the glyphs of "%%U" switch underlining on.
    const OdDbTextPtr text = OdDbText::createObject();
    // The underline comes from characters of the text itself. If the copy also wrote \L for it,
    // the same formatting would be in the record twice.
    text->setTextString("%%Uab");
    const CLuNoteEditorPtr editor = editorFor(text.get(), CLuNoteEditor::kSingleLineText);
    editor->m_modes.reading = true;
    editor->parseTextString();
    editor->m_modes.reading = false;
    const std::vector<CLuNoteGlyph*> glyphs = glyphsOf(*editor);
    ASSERT_FALSE(glyphs.empty()) << "the text is read";
    // The styles are noted before the copy, because the same glyph objects are looked at again
    // after it: copying must leave them as they were.
    std::vector<bool> underlined;
    for (const CLuNoteGlyph* glyph : glyphs)
        underlined.push_back(glyph->giTextStyle().isUnderlined());
    selectAll(*editor);
    editor->CopySelectedCharItems();
    EXPECT_FALSE(clipboardContents().contains("\\L")) << clipboardContents().toStdString();
    for (std::size_t index = 0; index < glyphs.size(); ++index)
        EXPECT_EQ(glyphs[index]->giTextStyle().isUnderlined(), underlined[index]);

    copyAll("{\\Lab}");
    EXPECT_TRUE(clipboardContents().contains("\\L")) << "a note's underline is its own and is copied";
}

TEST_F(EditorClipboard, PastesPlainTextAsParagraphsAndListsOnlyByTheirLabels)
{
    // Hands the text straight to the plain-text paste, so the clipboard plays no part. The editor
    // is returned because the lines that are checked belong to it.
    const auto pasted = [this](const QString& text, int mode = CLuNoteEditor::kMText) {
        CLuNoteEditorPtr editor = readContents("", mode);
        editor->PasteAsSimpleText(text);
        return editor;
    };
    EXPECT_EQ(textOf(*pasted("a\r\nb")), "a|b") << "one break for CR LF";
    // In dimension text a tab becomes a space, while a note keeps it.
    EXPECT_EQ(textOf(*pasted("a\tb", CLuNoteEditor::kDimensionText)), "a b");

    const CLuNoteEditorPtr numbered = pasted("3.\tText");
    // Three things have to agree: the kind of list, the counter taken from the label, and the
    // text, in which the label is still present.
    EXPECT_EQ(numbered->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(numbered->lineAt(0)->bulletInc(), "3");
    EXPECT_EQ(textOf(*numbered), "3.\tText");

    const CLuNoteEditorPtr lettered = pasted("b.\tText");
    EXPECT_EQ(lettered->lineAt(0)->m_listType, CLuNoteLine::kLowerLetters);
    EXPECT_EQ(lettered->lineAt(0)->bulletInc(), "b") << "the letter is kept";

    for (const char* text : {"see note.\tx", "A1.\tText"}) {
        const CLuNoteEditorPtr plain = pasted(text);
        EXPECT_EQ(plain->lineAt(0)->m_listType, CLuNoteLine::kNoList) << text;
        EXPECT_EQ(textOf(*plain), text) << "nothing is dropped";
    }
}

TEST_F(EditorClipboard, PastesATableFromAnotherProgramAsTheTextOfItsCells)
{
    QMimeData* data = new QMimeData;
    data->setHtml("<table><tr><td>1</td><td>2</td></tr></table>");
    // The plain text beside the HTML holds the same cells with a tab between them, and that is the
    // text the editor should show for a table.
    data->setText("1\t2");
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_EQ(textOf(*pasteIntoNew()), "1\t2");

    data = new QMimeData;
    // There is no plain text here to fall back on, so the words and their weight can only come
    // from the HTML. The first glyph is inside the bold element and the last one outside it.
    data->setHtml("<p><b>bold</b> text</p>");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuNoteEditorPtr rich = pasteIntoNew();
    EXPECT_EQ(textOf(*rich), "bold text");
    EXPECT_TRUE(glyphsOf(*rich).front()->giTextStyle().ttfDescriptor().isBold());
    EXPECT_FALSE(glyphsOf(*rich).back()->giTextStyle().ttfDescriptor().isBold());

    data = new QMimeData;
    data->setHtml("<p><span style=\"text-decoration: overline line-through\">o</span>u</p>");
    QGuiApplication::clipboard()->setMimeData(data);
    // The glyphs are the editor's: it stays while they are looked at.
    const CLuNoteEditorPtr pasted = pasteIntoNew();
    const std::vector<CLuNoteGlyph*> lined = glyphsOf(*pasted);
    ASSERT_GE(lined.size(), 2u);
    EXPECT_TRUE(lined[0]->giTextStyle().isOverlined());
    EXPECT_TRUE(lined[0]->giTextStyle().isStriked());
    EXPECT_FALSE(lined[1]->giTextStyle().isOverlined());
}

TEST_F(EditorClipboard, PastesADimensionTextWithoutOnlyItsFinalBreak)
{
    copyAll("a\\Pb\\P");
    // The copy keeps the final \P; it is the paste into dimension text that drops it. The break
    // between "a" and "b" stays, so two lines remain.
    EXPECT_EQ(clipboardContents(), "a\\Pb\\P");
    EXPECT_EQ(textOf(*pasteIntoNew(CLuNoteEditor::kDimensionText)), "a|b");
}

TEST_F(EditorClipboard, KeepsAColumnBreakAColumnBreakThroughCopyAndPaste)
{
    copyAll("a\\Nb\\Pc");
    EXPECT_EQ(clipboardContents(), "a\\Nb\\Pc");
    EXPECT_EQ(clipboardText(), "a\nb\nc") << "other programs see a line break";

    const CLuNoteEditorPtr pasted = pasteIntoNew();
    // The text helper shows a column break and a paragraph break alike as "|", so the written
    // contents are needed to tell \N from \P.
    EXPECT_EQ(textOf(*pasted), "a|b|c");
    EXPECT_TRUE(written(*pasted).startsWith("{a\\Nb\\Pc")) << written(*pasted).toStdString();

    // Undo has to empty the note first, or the check after Redo would pass on text that had not
    // been removed. Redo must restore the kind of break, not just a new line.
    pasted->Undo();
    ASSERT_EQ(textOf(*pasted), "");
    pasted->Redo();
    EXPECT_TRUE(written(*pasted).startsWith("{a\\Nb\\Pc")) << "Redo pastes it again as it was";
}

// A stack made of typed text may hold a ";" of its own, which would end the copied code there.
TEST_F(EditorClipboard, KeepsASemicolonOfAStackInsideTheStackThroughCopyAndPaste)
{
    const CLuNoteEditorPtr editor = readContents("q");
    // The stack is inserted as a glyph because contents could not carry a bare ";" inside it: the
    // code would end at "a". After the trip the part above the "/" must still be "a;b".
    editor->insert({"a;b/c", CLuNoteGlyph::kStack});
    selectAll(*editor);
    editor->CopySelectedCharItems();

    const CLuNoteEditorPtr pasted = pasteIntoNew();
    const std::vector<CLuNoteGlyph*> glyphs = glyphsOf(*pasted);
    ASSERT_GE(glyphs.size(), 2u) << clipboardContents().toStdString();
    EXPECT_EQ(glyphs[0]->m_text, "q");
    EXPECT_EQ(glyphs[1]->glyphType(), CLuNoteGlyph::kStack) << clipboardContents().toStdString();
    EXPECT_EQ(LuStackText::split(glyphs[1]->m_text, L'/').top, "a;b") << clipboardContents().toStdString();
    EXPECT_EQ(glyphs.size(), 2u) << "nothing after the stack: " << textOf(*pasted);
}

TEST_F(EditorClipboard, RecordsTheTabStopsThatAPasteReplaces)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "\\pxt2,c4,D.6;x");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("{\\pxt1;a}");
    // The old stops are copied before the paste, since the undo record has to hold the old and the
    // new list in full. The stop at 1 is replaced, not joined, by the three pasted ones.
    const CLuTabulationArray before = editor->lineAt(0)->tabPositions();
    ASSERT_EQ(before.size(), 1);
    editor->PasteClipBoardItems();

    const CLuTabulationArray after = editor->lineAt(0)->tabPositions();
    ASSERT_EQ(after.size(), 3);
    // A stop written as 2 lies at 2 * 2.5 = 5.
    EXPECT_DOUBLE_EQ(after[0].position, 5);
    EXPECT_EQ(after[1].kind, CLuTabulation::kCenter);
    EXPECT_EQ(after[2].kind, CLuTabulation::kDecimalPoint);
    // The search runs from the newest record backwards, so it finds the tab stops set by this
    // paste and not earlier ones.
    const auto record = std::find_if(editor->m_undoStack.rbegin(), editor->m_undoStack.rend(),
                                     [](const MainMTextStruct& one) { return one.type == MainMTextStruct::kTabStops; });
    ASSERT_NE(record, editor->m_undoStack.rend());
    EXPECT_EQ(record->tabs.oldTabs, before);
    EXPECT_EQ(record->tabs.newTabs, after);
}

TEST_F(EditorClipboard, UndoingAPasteGivesTheParagraphItsFormatBack)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "\\pxi1,l3,r2,qc;x");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("{\\pxi-1,l2;a}");
    editor->m_definedWidth = editor->m_width = 100;
    // Taken by value before the paste, to compare with after Undo. The contents give a left margin
    // of 2 * 2.5 = 5, and the check that it is above zero rules out a format that was never read.
    const CLuNoteEditor::ParagraphFormat before = editor->paragraphFormat(0);
    ASSERT_GT(before.left, 0);
    editor->setMarkerPosition(0, 1);
    // Starts a new undo record, so that the one Undo below takes back the paste and not the
    // reading of the note.
    editor->markNewUndoRecord();
    editor->PasteClipBoardItems();
    // Shows that the paste did change the margin and the alignment; without that, the comparison
    // after Undo would prove nothing.
    ASSERT_NE(editor->paragraphFormat(0).left, before.left);
    ASSERT_EQ(editor->lineAt(0)->lineParaAlignment(), CLuNoteLine::kCenter);

    editor->Undo();
    const CLuNoteEditor::ParagraphFormat undone = editor->paragraphFormat(0);
    EXPECT_DOUBLE_EQ(undone.indent, before.indent);
    EXPECT_DOUBLE_EQ(undone.left, before.left);
    EXPECT_DOUBLE_EQ(undone.right, before.right);
    EXPECT_EQ(undone.alignment, before.alignment);
    EXPECT_EQ(textOf(*editor), "a");
}

TEST_F(EditorClipboard, PastesAPercentSignAsTextAndEndsAGroupInTheEditorsStyle)
{
    QMimeData* data = new QMimeData;
    // A single % is text, and of the double ones %%d becomes the degree sign. Closing the brace
    // ends the colour: glyphs 0 to 3 are "100%" in colour 1, and glyph 4 is the "x" after the
    // group.
    data->setData("NOTE_CLIPBOARD_DATA", "{\\C1;100%}x50%\\Pa%%d%%C%%u");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuNoteEditorPtr editor = pasteIntoNew();
    EXPECT_EQ(textOf(*editor), "100%x50%|a\u00B0%%C%%u") << "the other codes stay as they are";
    const std::vector<CLuNoteGlyph*> glyphs = glyphsOf(*editor);
    EXPECT_EQ(glyphs[0]->m_color, OdCmColor::fromIndex(1));
    EXPECT_TRUE(glyphs[4]->m_color.isByLayer()) << "the group closed";
}

TEST_F(EditorClipboard, ReplacesTheSelectionWithWhatItPastes)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "X");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("abcdef");
    // Takes out "bcd", so "X" lands between "a" and "ef".
    editor->SetSel(1, 0, 4, 0);
    editor->PasteClipBoardItems();
    EXPECT_EQ(textOf(*editor), "aXef");
    EXPECT_FALSE(editor->IsExcelTable());

    // Over several paragraphs, what is left of the last joins the first.
    CLuNoteEditorPtr paragraphs = readContents("zz\\Pab\\Pcd\\Pef");
    paragraphs->SetSel(1, 1, 1, 3);
    paragraphs->PasteClipBoardItems();
    EXPECT_EQ(textOf(*paragraphs), "zz|aXf");

    data = new QMimeData;
    // The answer depends on the formats on the clipboard and not on the note: the same editor said
    // no while the clipboard held a note record.
    data->setData("XML Spreadsheet", "<Workbook/>");
    QGuiApplication::clipboard()->setMimeData(data);
    EXPECT_TRUE(editor->IsExcelTable());
}

TEST_F(EditorClipboard, APasteIsOneUndoStepAndUndoGivesBackTheStyleThatWasCurrent)
{
    const std::pair<const char*, std::function<void()>> sources[] = {
        {"the note's own record",
         [] {
             auto* data = new QMimeData;
             data->setData("NOTE_CLIPBOARD_DATA", "\\C1;XY");
             QGuiApplication::clipboard()->setMimeData(data);
         }},
        {"plain text", [] { copyPlainText("XY"); }},
    };
    for (const auto& [source, put] : sources) {
        SCOPED_TRACE(source);
        // Each source gets a fresh editor, as the test counts undo steps: the first Undo must take
        // back the paste and the second the "ab" that was there before it.
        CLuNoteEditorPtr editor = makeEditor();
        read(*editor, "ab");
        // The record switches to colour 1 on its way in. Undo has to restore the current colour as
        // well as the text, or the next typed character would come out in the pasted colour.
        const OdCmColor typedIn = editor->m_currentColor;
        put();
        editor->PasteClipBoardItems();
        ASSERT_EQ(textOf(*editor), "abXY");

        editor->Undo();
        EXPECT_EQ(textOf(*editor), "ab") << "the typing before the paste stays";
        EXPECT_EQ(editor->m_currentColor, typedIn) << "what is typed next is in the colour from before";
        editor->Undo();
        EXPECT_EQ(textOf(*editor), "");
    }
}

TEST_F(EditorClipboard, LaysOutWhatItPastesAsAnyEditWould)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "aaaa bbbb cccc dddd eeee ffff gggg hhhh");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("");
    // The narrow width forces the text to wrap. On a single line, glyphs placed without a proper
    // layout could still be in the right spots.
    editor->m_definedWidth = editor->m_width = 20;
    editor->PasteClipBoardItems();
    ASSERT_GT(editor->lineCount(), 2) << "the text wraps";

    // The positions are copied out because the layout below moves the glyphs in place. Marking the
    // editor dirty makes it lay out everything again, and a paste that had done its work leaves
    // nothing to move.
    std::vector<OdGePoint3d> pasted;
    for (const CLuNoteGlyph* glyph : glyphsOf(*editor))
        pasted.push_back(glyph->m_position);
    editor->m_dirty = true;
    editor->recalculateLines();
    editor->regenerateEditor();
    const std::vector<CLuNoteGlyph*> laidOut = glyphsOf(*editor);
    ASSERT_EQ(laidOut.size(), pasted.size());
    for (std::size_t index = 0; index < pasted.size(); ++index)
        EXPECT_TRUE(laidOut[index]->m_position.isEqualTo(pasted[index], 1e-9)) << "glyph " << index;
}

TEST_F(EditorClipboard, PastesAListLabelIntoTheCaretsParagraphAndUndoesIt)
{
    CLuNoteEditorPtr editor = readContents("x");
    editor->setMarkerPosition(0, 1);
    // The first line's label goes to the start of the caret's paragraph and its text to the caret:
    // "x" becomes "3.\txText". The second line is a paragraph of its own.
    editor->PasteAsSimpleText("3.\tText\n4.\tMore");
    EXPECT_EQ(textOf(*editor), "3.\txText|4.\tMore") << "the pasted text follows the caret's";
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor->m_cursor.line(), 1);
    EXPECT_EQ(editor->m_cursor.glyph(), editor->lineAt(1)->glyphCount()) << "the caret ends after what was pasted";

    // One Undo takes back the label, the text, the second paragraph and the list type together,
    // and puts the caret at glyph 1 again.
    editor->Undo();
    EXPECT_EQ(textOf(*editor), "x");
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
    EXPECT_FALSE(editor->hasSelection());
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_EQ(editor->m_cursor.glyph(), 1) << "the caret is back after the text it followed";
}

TEST_F(EditorClipboard, PastesWithoutParagraphFormattingOnceAndUndoesIt)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "\\pxqr,l2;X");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("{\\pxqc,i1,t2;ab}");
    editor->setMarkerPosition(0, 2);
    const CLuNoteEditor::ParagraphFormat before = editor->paragraphFormat(0);
    ASSERT_EQ(before.tabs.size(), 1);

    // The record asks for right alignment and a margin of 2, but with this option neither is
    // applied. The paragraph's own alignment and indent are reset too, and its tab stops are left
    // alone.
    editor->PasteClipBoardItems({.withoutParagraphFormat = true});
    EXPECT_EQ(textOf(*editor), "abX");
    const CLuNoteEditor::ParagraphFormat reset = editor->paragraphFormat(0);
    EXPECT_EQ(reset.alignment, CLuNoteLine::kNotSet);
    EXPECT_DOUBLE_EQ(reset.indent, 0);
    EXPECT_DOUBLE_EQ(reset.left, 0);
    EXPECT_EQ(reset.tabs, before.tabs) << "the tab stops stay";
    EXPECT_FALSE(editor->m_modes.paste.withoutParagraphFormat) << "for one paste only";

    editor->Undo();
    EXPECT_EQ(textOf(*editor), "ab");
    EXPECT_EQ(editor->paragraphFormat(0).alignment, before.alignment);
    EXPECT_DOUBLE_EQ(editor->paragraphFormat(0).indent, before.indent);

    // The caret is put back at the end of "ab" for the second paste. The option was spent on the
    // first one, so the record's margin now applies: 2 * 2.5 = 5.
    editor->setMarkerPosition(0, 2);
    editor->PasteClipBoardItems();
    EXPECT_EQ(editor->lineAt(0)->lineParaAlignment(), CLuNoteLine::kRight) << "the next paste sets them again";
    EXPECT_DOUBLE_EQ(editor->paragraphFormat(0).left, 5);
}

TEST_F(EditorClipboard, PastesEachFieldAsItselfAlsoWhenTheEditorDoesNotHoldIt)
{
    const OdDbFieldArray children{fieldShowing("1"), fieldShowing("2")};
    const OdDbFieldPtr textField = OdDbField::createObject();
    textField->setFieldCode("%<\\_FldIdx 0>% %<\\_FldIdx 1>%", OdDbField::kTextField, &children);
    m_entities.push_back(mtextWith("1 2"));
    m_entities.back()->setField("TEXT", textField);
    CLuNoteEditorPtr source = editorFor(m_entities.back());
    source->m_modes.reading = true;
    source->parseTextString();
    source->m_modes.reading = false;
    ASSERT_EQ(source->m_fields.size(), 2);
    // With the editor's list emptied, an index can no longer be looked up there. The copy still
    // has to give the two fields different numbers, or both places would show the same value.
    source->m_fields.clear();
    selectAll(*source);
    source->CopySelectedCharItems();

    EXPECT_EQ(textOf(*pasteIntoNew()).substr(0, 3), "1 2");
}

TEST_F(EditorClipboard, PastesAListLabelAsTextIntoASingleLineText)
{
    m_entities.push_back(mtextWith(""));
    CLuNoteEditorPtr editor = readContents("", CLuNoteEditor::kSingleLineText);
    editor->PasteAsSimpleText("3.\tText");
    // A single-line text has no lists, so the label stays as characters and its tab turns into a
    // space.
    EXPECT_EQ(textOf(*editor), "3. Text") << "nothing of the label is lost";
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
}

TEST_F(EditorClipboard, PastesAShapeFontWithItsCharacterSet)
{
    QMimeData* data = new QMimeData;
    // The part after the bar is the character set, here 2, and must not end up in the file name.
    data->setData("NOTE_CLIPBOARD_DATA", "\\Ftxt.shx|c2;X");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuNoteEditorPtr editor = pasteIntoNew();
    const OdTtfDescriptor font = glyphsOf(*editor).front()->giTextStyle().ttfDescriptor();
    EXPECT_EQ(QString(font.fileName()), "txt.shx");
    EXPECT_EQ(font.charSet(), 2);
}

TEST_F(EditorClipboard, PastesFontCodesAsTheEditorReadsThem)
{
    // Upper-case \F with a name that has no .shx ending is read as a typeface too. In the last
    // case the second code names no font, so Arial stays and only the weight changes.
    const struct {
        const char* contents;
        const char* typeface;
        bool bold;
    } cases[] = {
        {"\\fArial|b1|i0;X", "Arial", true},
        {"\\FArial|b1;X", "Arial", true},
        {"\\fArial|b0;\\f|b1;X", "Arial", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", each.contents);
        QGuiApplication::clipboard()->setMimeData(data);
        const CLuNoteEditorPtr editor = pasteIntoNew();
        OdString typeface;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitchAndFamily = 0;
        glyphsOf(*editor).front()->giTextStyle().font(typeface, bold, italic, charset, pitchAndFamily);
        EXPECT_EQ(QString(typeface), each.typeface);
        EXPECT_EQ(bold, each.bold);
        EXPECT_FALSE(italic);
    }
}

TEST_F(EditorClipboard, PastesWidthAndTrackingCodesAsTheEditorReadsThem)
{
    // A trailing "x" is ignored and the number before it is used. A width of zero and a tracking
    // that is no number leave both values at 1. The slant is written in degrees but held in
    // radians.
    const struct {
        const char* contents;
        double width;
        double tracking;
        double obliqueDegrees;
    } cases[] = {
        {"\\W0.5x;\\T2x;\\Q15;X", 0.5, 2, 15},
        {"\\W0.8;\\T1.5;\\Q-10;X", 0.8, 1.5, -10},
        {"\\W0;\\Tabc;X", 1, 1, 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", each.contents);
        QGuiApplication::clipboard()->setMimeData(data);
        const CLuNoteEditorPtr editor = pasteIntoNew();
        const OdGiTextStyle style = glyphsOf(*editor).front()->giTextStyle();
        EXPECT_DOUBLE_EQ(style.xScale(), each.width);
        EXPECT_DOUBLE_EQ(style.trackingPercent(), each.tracking);
        EXPECT_NEAR(style.obliquingAngle(), qDegreesToRadians(each.obliqueDegrees), 1e-12);
    }
}

TEST_F(EditorClipboard, PastesEachLineCodeOnAndOff)
{
    // Upper-case codes switch underline, overline and strike-through on and lower-case ones switch
    // them off. In the second row all are switched on first, so the "off" codes have something to
    // undo.
    const struct {
        const char* contents;
        bool lines;
    } cases[] = {
        {"\\L\\O\\KX", true},
        {"\\L\\O\\K\\l\\o\\kX", false},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", each.contents);
        QGuiApplication::clipboard()->setMimeData(data);
        const CLuNoteEditorPtr editor = pasteIntoNew();
        const OdGiTextStyle style = glyphsOf(*editor).front()->giTextStyle();
        EXPECT_EQ(style.isUnderlined(), each.lines);
        EXPECT_EQ(style.isOverlined(), each.lines);
        EXPECT_EQ(style.isStriked(), each.lines);
    }
}

TEST_F(EditorClipboard, PastesAColourCodeAsItsNumberCutToAnIndex)
{
    // 65537 is 65536 + 1, and cutting it down leaves index 1. A code without a number gives the
    // by-block colour and not the one that was current.
    const std::pair<const char*, OdCmColor> cases[] = {
        {"\\C65537;X", OdCmColor::fromIndex(1)},
        {"\\Cabc;X", OdCmColor::fromIndex(OdCmEntityColor::kIndexByBlock)},
    };
    for (const auto& [contents, expected] : cases) {
        SCOPED_TRACE(contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", contents);
        QGuiApplication::clipboard()->setMimeData(data);
        const CLuNoteEditorPtr editor = pasteIntoNew();
        EXPECT_EQ(glyphsOf(*editor).front()->m_color, expected);
    }
}

TEST_F(EditorClipboard, PastesEachParagraphAlignment)
{
    // The star stands for no alignment of its own, which is a different value from left. Each
    // record goes into a new editor, so no alignment carries over from the case before.
    const std::pair<const char*, int> cases[] = {
        {"\\pxq*;X", CLuNoteLine::kNotSet},    {"\\pxql;X", CLuNoteLine::kLeft},
        {"\\pxqc;X", CLuNoteLine::kCenter},    {"\\pxqr;X", CLuNoteLine::kRight},
        {"\\pxqj;X", CLuNoteLine::kJustified}, {"\\pxqd;X", CLuNoteLine::kDistributed},
    };
    for (const auto& [contents, alignment] : cases) {
        SCOPED_TRACE(contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", contents);
        QGuiApplication::clipboard()->setMimeData(data);
        EXPECT_EQ(pasteIntoNew()->lineAt(0)->lineParaAlignment(), alignment);
    }
}

TEST_F(EditorClipboard, PastesTheSpacingOfAParagraphInTextHeights)
{
    QMimeData* data = new QMimeData;
    // The spaces before and after are in text heights: 1 * 2.5 = 2.5 and 2 * 2.5 = 5. The 1.5
    // after "se" is a plain factor and is not multiplied.
    data->setData("NOTE_CLIPBOARD_DATA", "\\pxb1,a2,se1.5;X");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuNoteEditorPtr pasted = pasteIntoNew();
    const CLuNoteLine& line = *pasted->lineAt(0);
    EXPECT_DOUBLE_EQ(line.spaceBefore(), 2.5);
    EXPECT_DOUBLE_EQ(line.spaceAfter(), 5);
    EXPECT_EQ(line.lineSpacingType(), kLineSpacingExactly);
    EXPECT_DOUBLE_EQ(line.lineSpacingFactor(), 1.5);
}

// An indent is written relative to the left margin and set as where the first line begins.
TEST_F(EditorClipboard, PastesAFirstLineIndentFromTheLeftMarginOfItsParagraph)
{
    // The first line begins at margin plus indent: -2 and 2 give 0. In the last case the new
    // margin 3 counts, although it is written after the indent: (3 - 2) * 2.5 = 2.5. Using the
    // margin 2 of the paragraph before would give 0.
    const struct {
        const char* contents;
        int line;
        double indent;
        double left;
    } cases[] = {
        {"\\pxi-2,l2;X", 0, 0, 5},
        {"\\pxi1;X", 0, 2.5, 0},
        // The margin comes after the indent, which then follows it.
        {"\\pxl2;a\\P\\pi-2,ql,l3;b", 1, 2.5, 7.5},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.contents);
        QMimeData* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", each.contents);
        QGuiApplication::clipboard()->setMimeData(data);
        const CLuNoteEditor::ParagraphFormat format = pasteIntoNew()->paragraphFormat(each.line);
        EXPECT_DOUBLE_EQ(format.indent, each.indent);
        EXPECT_DOUBLE_EQ(format.left, each.left);
    }
}

TEST_F(EditorClipboard, PastesARelativeHeightFirstOfTheNotesOwnHeightThenOfTheTextBefore)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "\\H2x;a\\H3x;b");
    QGuiApplication::clipboard()->setMimeData(data);
    CLuNoteEditorPtr editor = readContents("");
    // Makes the current height differ from the note's own. The first relative height must ignore
    // this 10 and give 2 * 2.5 = 5, not 20; the second builds on the text before it: 3 * 5 = 15.
    editor->m_styles[1].setTextSize(10);
    editor->PasteClipBoardItems();
    const std::vector<CLuNoteGlyph*> glyphs = glyphsOf(*editor);
    ASSERT_GE(glyphs.size(), 2u);
    EXPECT_DOUBLE_EQ(glyphs[0]->giTextStyle().textSize(), 5) << "twice the note's 2.5, whatever was current";
    EXPECT_DOUBLE_EQ(glyphs[1]->giTextStyle().textSize(), 15);
}

TEST_F(EditorClipboard, PastesTabStopsOfEveryKindAtTheirPositions)
{
    // A decimal comma's "," splits its item, so its position is the next one, also where it comes last.
    QMimeData* data = new QMimeData;
    // The "D" before "2" has no position in its own item, so it takes the next one: 2 * 2.5 = 5.
    // "D 6" and "D.8" carry theirs with them. The stops keep the order in which they are written
    // and are not sorted by position.
    data->setData("NOTE_CLIPBOARD_DATA", "\\pxtr12,D,2,c14,D 6,D.8,D,10;X");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuTabulationArray stops = pasteIntoNew()->lineAt(0)->tabPositions();

    const CLuTabulation expected[] = {
        {12 * 2.5, CLuTabulation::kRight},       {2 * 2.5, CLuTabulation::kDecimalComma},
        {14 * 2.5, CLuTabulation::kCenter},      {6 * 2.5, CLuTabulation::kDecimalSpace},
        {8 * 2.5, CLuTabulation::kDecimalPoint}, {10 * 2.5, CLuTabulation::kDecimalComma}};
    // The counts are compared first, and the test ends here if they differ, since the loop reads
    // both arrays by the same index.
    ASSERT_EQ(stops.size(), std::ssize(expected));
    for (int index = 0; index < stops.size(); ++index) {
        EXPECT_DOUBLE_EQ(stops[index].position, expected[index].position) << "stop " << index;
        EXPECT_EQ(stops[index].kind, expected[index].kind) << "stop " << index;
    }
}

// A reader keeps the look of a label that stands alone on its line for what follows, so the copy undoes it at once.
TEST_F(EditorClipboard, CopiesALabelAloneOnItsLineAndReturnsToTheLookBeforeIt)
{
    copyAll("{\\C3;0\\P}\\pxi-3,l3,t3;1.\tFirst\\P{\\C1;2.\t}");
    // "First" has no colour of its own, so the code after the label returns to 256, by layer, and
    // not to the 3 of the first paragraph. In the second copy "First" is in colour 5, and that is
    // what comes back.
    EXPECT_TRUE(clipboardContents().endsWith("First\\P\\C1;2.\t\\C256;")) << clipboardContents().toStdString();
    copyAll("\\pxi-3,l3,t3;1.\t\\C5;First\\P{\\C1;2.\t}");
    EXPECT_TRUE(clipboardContents().endsWith("\\C1;2.\t\\C5;")) << "the colour of the line before it";
}

TEST_F(EditorClipboard, PastesANumberedParagraphCopiedFromANoteAsAList)
{
    // The paragraph code is written once and the second paragraph takes it over, so both lines
    // have to be recognised as list items after the paste.
    copyAll("\\pxi-3,l3,t3;1.\tFirst\\P2.\tSecond");
    const CLuNoteEditorPtr editor = pasteIntoNew();
    ASSERT_GE(editor->lineCount(), 2);
    EXPECT_EQ(editor->lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNumbered);
}

// A list paragraph copied from a note with its end and pasted at the start of a paragraph goes before the paragraph's
// text, its own text after its label.
TEST_F(EditorClipboard, PastesAListCopiedFromANoteBeforeTheTextOfTheCaretsParagraph)
{
    for (const char* copied : {"1.\tFirst", "\u2022\tFirst"}) {
        SCOPED_TRACE(copied);
        copyAll(QString("\\pxi-3,l3,t3;") + QString::fromUtf8(copied) + "\\P");
        const CLuNoteEditorPtr editor = readContents("xyz");
        editor->setMarkerPosition(0, 0);
        editor->PasteClipBoardItems();
        EXPECT_EQ(textOf(*editor), copied + std::string("|xyz"));
        EXPECT_NE(editor->lineAt(0)->m_listType, CLuNoteLine::kNoList);
        EXPECT_EQ(editor->lineAt(1)->m_listType, CLuNoteLine::kNoList) << "the text after the caret is no list";
    }
}

namespace {

/// A host that cannot say whether text runs right to left: the editor fails as it makes the first glyph.
class HostFailingOnGlyphs : public TestNoteHost {
public:
    bool isHebrewSupportEnabled() const override { throw OdError(eNotApplicable); }
};

} // namespace

TEST_F(EditorClipboard, APasteThatFailsLeavesItsModeAndOptionsDown)
{
    QMimeData* data = new QMimeData;
    data->setData("NOTE_CLIPBOARD_DATA", "X");
    QGuiApplication::clipboard()->setMimeData(data);
    const CLuNoteEditorPtr editor = readContents("ab");
    editor->setMarkerPosition(0, 2);
    HostFailingOnGlyphs failing;
    // The failing host is put in just for the paste; the note itself was read with the working
    // one. EXPECT_THROW lets the test go on, so the working host is back before the failing one is
    // destroyed.
    editor->m_tracker = &failing;
    EXPECT_THROW(editor->PasteClipBoardItems({.withoutFormat = true, .withoutParagraphFormat = true}), OdError);
    editor->m_tracker = &host;
    EXPECT_FALSE(editor->m_modes.pasting) << "the next key is typed, not pasted";
    EXPECT_FALSE(editor->m_modes.paste.withoutFormat || editor->m_modes.paste.withoutParagraphFormat)
        << "for that paste only";
    // A paste that ends in an exception must leave the layout switched on, or later edits would
    // not be laid out.
    EXPECT_TRUE(editor->m_layout.enabled());
}
