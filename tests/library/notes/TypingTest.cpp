/*
 * Types into note editors held in memory and checks the glyphs, the undo records and the fields
 * that result. Most tests make an editor for one kind of text, hand it keys one at a time and
 * compare its glyphs or lines with a list. Because a code folds into a single glyph as its last
 * key arrives, the tests look at glyph boundaries and not just at the text. The undo tests depend
 * on group numbers: records that share a group go back in one step, and a fold has a group of its
 * own. Automatic stacking reads saved settings and may call the host's dialog, so those tests set
 * both up before they type.
 */
#include "NoteTestSupport.h"

#include "notes/LuAutoStackSettings.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QTimer>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// Typing key by key, as the tracker hands the keys on.
class TypingTest : public NoteEditorTest {
protected:
    // Every QChar is an insertion of its own, so a code can fold between two keys just as it does
    // for a user. A newline becomes a paragraph end through insertLine, while a tab goes in as an
    // ordinary character. The running source is asked for again at each key, because the key
    // before may have changed it.
    static void type(CLuNoteEditor& editor, const QString& keys)
    {
        for (const QChar key : keys) {
            if (key == '\n')
                editor.insertLine(false);
            else
                editor.insert({QString(key), CLuNoteGlyph::kCharacter, nullptr, editor.runningSource()});
        }
    }
    // Gives one string for each glyph, which is how a fold shows: "%%c" is one entry when folded
    // and three when it is not. A placeholder appears as the measurement it displays, such as
    // "12.50".
    static std::vector<std::string> glyphsOf(const CLuNoteEditor& editor, int line = 0)
    {
        std::vector<std::string> texts;
        for (const CLuNoteGlyphPtr& glyph : editor.lineAt(line)->m_glyphs)
            texts.push_back(glyph->textString().toStdString());
        return texts;
    }
    // Saves the settings instead of handing them to an editor, so they stay in force for editors
    // made later in the test. A test that depends on stacking therefore sets them first.
    static void setAutoStack(bool ask, bool enabled, bool diagonal)
    {
        CLuAutoStackSettings{ask, false, enabled, diagonal}.save();
    }
};

TEST_F(TypingTest, TypedLettersAreOneUndoGroupAndAnotherEditBeginsANewOne)
{
    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "abc");
    ASSERT_EQ(editor->m_undoStack.size(), 3u);
    EXPECT_TRUE(std::ranges::all_of(editor->m_undoStack, [&](const MainMTextStruct& record) {
        return record.group == editor->m_undoStack.front().group;
    }));
    const int typing = editor->m_undoStack.back().group;

    // A record of another kind is put on the stack by hand, in the editor's current group. The "d"
    // must then open a higher group, or one undo would take back the colour and the letter
    // together.
    MainMTextStruct colour;
    colour.type = MainMTextStruct::kCurrentStyle;
    colour.group = editor->m_undoGroup;
    editor->m_undoStack.push_back(colour);
    type(*editor, "d");
    EXPECT_GT(editor->m_undoStack.back().group, typing);
    EXPECT_EQ(editor->m_undoStack.back().type, MainMTextStruct::kInsertGlyph);
}

TEST_F(TypingTest, AutomaticCapitalsFollowShiftAndSpareSingleLineTextAndComingBackText)
{
    const CLuNoteEditorPtr note = makeEditor();
    note->m_settings.autoCaps = true;
    type(*note, "a");
    // Shift turns the automatic capital round, so the b stays small.
    note->m_shiftDown = true;
    type(*note, "b\t");
    EXPECT_THAT(glyphsOf(*note), ElementsAre("A", "b", "\t"));

    const CLuNoteEditorPtr text = makeEditor(CLuNoteEditor::kSingleLineText);
    text->m_settings.autoCaps = true;
    type(*text, "a");
    EXPECT_THAT(glyphsOf(*text), ElementsAre("a"));

    // A glyph put back (by stacking, unstacking or joining) keeps the case it had.
    const CLuNoteGlyphPtr lower = makeGlyph("x", arial(2.5), note.get());
    // With shift released a typed x would become a capital. The glyph goes in through insertText
    // at position 3, behind "A", "b" and the tab, and has to keep its small letter.
    note->m_shiftDown = false;
    note->setMarkerPosition(0, 3);
    note->insertText(note->m_cursor.glyph(), lower, false);
    EXPECT_THAT(glyphsOf(*note), ElementsAre("A", "b", "\t", "x"));
}

TEST_F(TypingTest, TheSpellCheckWaitsForAPauseInTyping)
{
    QTimer timer;
    host.spellTimer = &timer;
    const CLuNoteEditorPtr editor = makeEditor();
    // While the editor is reading, the keys only mark the spelling as due for a refresh. The timer
    // starts with the first key after reading ends.
    editor->m_modes.reading = true;
    type(*editor, "ab");
    EXPECT_FALSE(timer.isActive()) << "reading the text is no typing";
    EXPECT_TRUE(editor->m_spellRefresh);
    editor->m_modes.reading = false;
    type(*editor, "c");
    EXPECT_TRUE(timer.isActive());
    EXPECT_EQ(timer.interval(), 300);
    // The timer is a local variable, so the host must let go of its pointer before the test
    // returns.
    host.spellTimer = nullptr;
}

TEST_F(TypingTest, RichTextComesInWithItsSizeColourAndParagraphs)
{
    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_entityColor = OdCmColor::fromIndex(256);
    editor->insertRemoteText("<p><span style=\"font-size:40pt; color:#ff0000\">ab</span>"
                             "<span style=\"font-size:20pt; color:#000000\">c</span></p><p>d</p>",
                             true);
    ASSERT_THAT(linesOf(*editor), ElementsAre("abc", "d"));
    const CLuNoteLine& first = *editor->lineAt(0);
    EXPECT_DOUBLE_EQ(first.glyphAt(0)->giTextStyle().textSize(), 5.0) << "40 points at twice 20";
    EXPECT_EQ(first.glyphAt(1)->m_color, OdCmColor(255, 0, 0));
    // The sizes keep their proportion: 20 points come in at 2.5, so 40 points come in at 40 / 20 *
    // 2.5 = 5.
    EXPECT_DOUBLE_EQ(first.glyphAt(2)->giTextStyle().textSize(), 2.5);
    EXPECT_TRUE(first.glyphAt(2)->m_color.isByLayer()) << "black comes in as the layer's colour";

    // A line break inside a paragraph of the rich text starts a paragraph of the note; a picture leaves nothing.
    const CLuNoteEditorPtr broken = makeEditor();
    broken->insertRemoteText("<p>ab<br>c<img src=\"x.png\">d</p>", true);
    EXPECT_THAT(linesOf(*broken), ElementsAre("ab", "cd"));
    EXPECT_TRUE(broken->lineAt(0)->glyphAt(2)->m_isLineBreak);
}

TEST_F(TypingTest, RichTextBringsItsBoldItalicLinesAndTypefaceIntoAnOutlineFont)
{
    // The defaults describe the plain "x" of the last row, so each of the other rows names only
    // what its markup changes.
    struct Shown {
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        QString face = "Arial";
    };
    const std::pair<const char*, Shown> rows[] = {
        {"<b>x</b>", {.bold = true}},
        {"<i>x</i>", {.italic = true}},
        {"<u>x</u>", {.underline = true}},
        {"<s>x</s>", {.strike = true}},
        {"<span style=\"font-family:'Courier New',monospace\">x</span>", {.face = "Courier New"}},
        {"x", {}},
    };
    for (const auto& [html, shown] : rows) {
        const CLuNoteEditorPtr editor = makeEditor();
        editor->insertRemoteText(QString("<p>%1</p>").arg(html), true);
        // One glyph means that the single paragraph brings no paragraph end with it. It also has
        // to hold before glyph 0 is read.
        ASSERT_EQ(editor->lineAt(0)->glyphCount(), 1) << html;
        const CLuNoteGlyph& glyph = *editor->lineAt(0)->glyphAt(0);
        OdString face;
        bool bold = false;
        bool italic = false;
        int charset = 0;
        int pitch = 0;
        glyph.giTextStyle().font(face, bold, italic, charset, pitch);
        EXPECT_EQ(bold, shown.bold) << html;
        EXPECT_EQ(italic, shown.italic) << html;
        EXPECT_EQ(glyph.m_underline, shown.underline) << html;
        EXPECT_EQ(glyph.m_strikeThrough, shown.strike) << html;
        EXPECT_EQ(QString(face), shown.face) << html;
    }
}

TEST_F(TypingTest, IdeographsMayBreakALineWhereTheDrawingBreaksIt)
{
    // The drawing breaks next to characters of the Han, Hiragana and Katakana scripts, beyond the first plane and in
    // half-width forms too; punctuation and full-width letters keep to their words, in any font.
    const std::pair<char32_t, bool> characters[] = {
        {0x4E2D, true},  {0x3400, true},  {0x3042, true},  {0x30A2, true}, {0xFF71, true},
        {0x20000, true}, {0x3001, false}, {0xFF21, false}, {'a', false},
    };
    for (const bool shapeFont : {false, true}) {
        const CLuNoteEditorPtr editor = makeEditor();
        if (shapeFont) {
            OdGiTextStyle style = editor->getCurrentOdGiTextStyle();
            style.setFileName("romans.shx");
            // The style is replaced before the first key, so that the characters typed next take
            // the shape font.
            editor->m_styles[1] = style;
        }
        // These go straight to insert and not through type, which would split U+20000 into its two
        // surrogates and hand them over as separate keys.
        for (const auto& [character, breaks] : characters) {
            // A key beyond the first plane comes as one text of two halves.
            editor->insert({QString::fromUcs4(&character, 1)});
            const CLuNoteLine& line = *editor->lineAt(0);
            EXPECT_EQ(line.glyphAt(line.glyphCount())->m_breakClass == CLuNoteGlyph::kBreaksAround, breaks)
                << "U+" << std::hex << static_cast<std::uint32_t>(character) << (shapeFont ? " in a shape font" : "");
        }
    }
}

TEST_F(TypingTest, OverwritingWithASelectionReplacesOnlyTheSelection)
{
    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "abcdef");
    editor->m_overwrite = true;
    editor->SetSel(0, 0, 3, 0);
    type(*editor, "X");
    EXPECT_THAT(linesOf(*editor), ElementsAre("Xdef"));
    type(*editor, "Y");
    EXPECT_THAT(linesOf(*editor), ElementsAre("XYef")) << "without one, the next letter goes";
}

TEST_F(TypingTest, EachCharacterTypedOverIsUndoneWithTheOneItReplaced)
{
    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "abcdef");
    // Closes the group of the first six letters, so that the undos below stop at "abcdef" and do
    // not empty the line.
    editor->markNewUndoRecord();
    editor->m_cursor.setGlyph(1);
    editor->m_overwrite = true;
    // The caret stands before the b, so X takes the place of b and Y that of c. Unlike plain
    // typing, which shares one group, each letter typed over is a step of its own: the first undo
    // brings back only the c.
    type(*editor, "XY");
    ASSERT_THAT(linesOf(*editor), ElementsAre("aXYdef"));

    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aXcdef"));
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef"));
    editor->Redo();
    editor->Redo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("aXYdef"));
}

TEST_F(TypingTest, TextTypedPastTheEndOfAnEmptyParagraphGoesBeforeItsEnd)
{
    const CLuNoteEditorPtr editor = makeEditor();
    read(*editor, "a\n\nb");
    ASSERT_EQ(editor->lineAt(1)->glyphCount(), 1);
    // The empty paragraph holds nothing but its line break, at index 0. The caret is put at 1,
    // behind that break, and the x still has to go in front of it, because the break must remain
    // the last glyph of its line.
    editor->m_cursor.setLine(1);
    editor->m_cursor.setGlyph(1);
    type(*editor, "x");
    const CLuNoteLine& line = *editor->lineAt(1);
    ASSERT_EQ(line.glyphCount(), 2);
    EXPECT_EQ(line.glyphAt(0)->textString(), "x");
    EXPECT_TRUE(line.glyphAt(1)->m_isLineBreak);
}

TEST_F(TypingTest, ATabRightAfterAListPrefixIsDropped)
{
    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "item");
    editor->lineAt(0)->setList(CLuNoteLine::kBulleted, false);
    // Counted after setList, so the prefix that the list adds is already included and only the tab
    // could change the number.
    const int count = editor->lineAt(0)->glyphCount();
    // Position 1 lies directly behind the prefix glyph at index 0.
    editor->setMarkerPosition(0, 1);
    editor->insert({"\t", CLuNoteGlyph::kTab});
    EXPECT_EQ(editor->lineAt(0)->glyphCount(), count);
}

TEST_F(TypingTest, PercentCodesFoldIntoOneGlyphAndToggleSingleLineDecorations)
{
    const CLuNoteEditorPtr text = makeEditor(CLuNoteEditor::kSingleLineText);
    type(*text, "%%c");
    EXPECT_THAT(glyphsOf(*text), ElementsAre("%%c"));
    // A third percent sign completes no code, so all three stay as glyphs of their own behind the
    // folded "%%c".
    type(*text, "%%%");
    EXPECT_THAT(glyphsOf(*text), ElementsAre("%%c", "%", "%", "%"));

    const CLuNoteEditorPtr underlined = makeEditor(CLuNoteEditor::kSingleLineText);
    type(*underlined, "xy");
    underlined->setMarkerPosition(0, 0);
    // The switch is typed in front of text that is already there, so the fold must also underline
    // the x and y that follow it.
    type(*underlined, "%%u");
    const CLuNoteLine& line = *underlined->lineAt(0);
    ASSERT_THAT(glyphsOf(*underlined), ElementsAre("%%u", "x", "y"));
    EXPECT_EQ(line.glyphAt(0)->m_glyphType, CLuNoteGlyph::kLineToggle);
    EXPECT_TRUE(line.glyphAt(1)->m_underline);
    EXPECT_TRUE(line.glyphAt(2)->giTextStyle().isUnderlined());
    type(*underlined, "z");
    EXPECT_TRUE(line.glyphAt(1)->m_underline) << "text typed after the switch is underlined too";
    // The caret has stayed behind what was typed, so the line now grows in the middle: "%%u", "z",
    // "%%U", "w", "x", "y". Index 3 below is therefore the w, the first glyph after the second
    // switch.
    type(*underlined, "%%U");
    type(*underlined, "w");
    EXPECT_FALSE(line.glyphAt(3)->m_underline) << "the second switch ends it";

    // The overline and the strike-through switch as the underline does, in the glyphs and in their styles.
    const struct {
        // Each row names the keys, the glyph's own flag and the matching question to its text
        // style, since the switch has to set both. The capital K shows that the letter's case does
        // not matter.
        const char* keys;
        bool CLuNoteGlyph::*flag;
        bool (OdGiTextStyle::*styled)() const;
    } switches[] = {{"%%o", &CLuNoteGlyph::m_overline, &OdGiTextStyle::isOverlined},
                    {"%%K", &CLuNoteGlyph::m_strikeThrough, &OdGiTextStyle::isStriked}};
    for (const auto& row : switches) {
        const CLuNoteEditorPtr text = makeEditor(CLuNoteEditor::kSingleLineText);
        type(*text, "x");
        text->setMarkerPosition(0, 0);
        type(*text, row.keys);
        const CLuNoteGlyph& after = *text->lineAt(0)->glyphAt(1);
        EXPECT_TRUE(after.*row.flag) << row.keys;
        EXPECT_TRUE((after.giTextStyle().*row.styled)()) << row.keys;
        EXPECT_TRUE((text->getCurrentOdGiTextStyle().*row.styled)()) << "typing goes on switched: " << row.keys;
    }

    // Dimension text and multiline attributes are notes too, whose contents show the characters.
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kDimensionText, CLuNoteEditor::kTableCell,
                           CLuNoteEditor::kMultilineAttribute, CLuNoteEditor::kPathMText}) {
        const CLuNoteEditorPtr note = makeEditor(mode);
        // Index 3 is the b, which would be underlined if the code had been taken as a switch.
        type(*note, "%%ub");
        EXPECT_THAT(glyphsOf(*note), ElementsAre("%", "%", "u", "b")) << "a note keeps the characters: " << mode;
        EXPECT_FALSE(note->lineAt(0)->glyphAt(3)->m_underline) << mode;
    }
}

TEST_F(TypingTest, AUnicodeEscapeFoldsIntoItsCharacterButNotOverAField)
{
    // Every one of the four digits counts.
    const std::pair<const char*, const char*> folded[] = {
        {"\\u+00b0", "\u00B0"}, {"\\U+2022", "\u2022"}, {"\\U+4E2D", "\u4E2D"}, {"\\U+1234", "\u1234"}};
    for (const auto& [keys, character] : folded) {
        // Seven keys leave one glyph. The rows mix small and capital letters, both in the "u" and
        // in the hexadecimal digits.
        const CLuNoteEditorPtr editor = makeEditor();
        type(*editor, keys);
        EXPECT_THAT(glyphsOf(*editor), ElementsAre(character)) << keys;
    }

    // Nor does one of a control character, which would end the text or its line where it is written.
    for (const char* kept : {"\\U+00Bx", "\\U+0000", "\\U+000A", "\\U+0009", "\\U+001b"}) {
        const CLuNoteEditorPtr wrong = makeEditor();
        // Each of these is seven characters long, so a count of seven says that none of them was
        // folded.
        type(*wrong, kept);
        EXPECT_EQ(wrong->lineAt(0)->glyphCount(), 7) << kept;
    }

    const CLuNoteEditorPtr field = makeEditor();
    // Read as plain text, the line would spell "\U+00B0", but its second zero is the text of a
    // field glyph. A fold would swallow the field, so everything stays: four characters, the field
    // and two more make seven glyphs.
    type(*field, "\\U+0");
    field->m_fields.append(OdDbField::createObject());
    field->insert({"0", CLuNoteGlyph::kField});
    type(*field, "B0");
    EXPECT_EQ(field->lineAt(0)->glyphCount(), 7);

    // A shape font that lacks the character draws it in an outline font; one that has it keeps it.
    const std::pair<const char*, bool> fonts[] = {{"\\U+4E2D", true}, {"\\U+0041", false}};
    for (const auto& [keys, outline] : fonts) {
        const CLuNoteEditorPtr shape = makeEditor();
        OdGiTextStyle style = shape->getCurrentOdGiTextStyle();
        style.setFileName("romans.shx");
        shape->m_styles[1] = style;
        type(*shape, keys);
        ASSERT_EQ(shape->lineAt(0)->glyphCount(), 1) << keys;
        const OdGiTextStyle& drawn = shape->lineAt(0)->glyphAt(0)->giTextStyle();
        OdString face;
        // Both start as true, so that a false afterwards can only have come from the font call.
        bool bold = true;
        bool italic = true;
        int charset = -1;
        int pitch = 0;
        drawn.font(face, bold, italic, charset, pitch);
        EXPECT_EQ(drawn.isShxFont(), !outline) << keys;
        if (outline) {
            EXPECT_EQ(QString(face), "TIMES NEW ROMAN");
            EXPECT_FALSE(bold || italic);
            EXPECT_EQ(pitch, 34);
        }
    }
}

TEST_F(TypingTest, TextReadFromTheDrawingFoldsItsEscapesWithoutAnythingToUndo)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText);
    // The reading mode keeps the fold but records nothing, so opening a text leaves no step that a
    // user could undo.
    editor->m_modes.reading = true;
    type(*editor, "5\\U+00B0");
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("5", "\u00B0"));
    EXPECT_FALSE(editor->hasUndo());
}

TEST_F(TypingTest, AFoldIsRecordedSoThatUndoGoesBackToTheTypedCharactersFirst)
{
    const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kSingleLineText);
    type(*editor, "%%");
    // Taken before the "d" completes the code. The letter itself must still land in this group and
    // the fold in the next number, which is what lets one undo reverse the fold and keep the typed
    // characters.
    const int typing = editor->m_undoStack.back().group;
    type(*editor, "d");
    // The typed "d" joins the typing; the fold, in a group of its own, takes the three out and puts one in.
    std::map<int, std::vector<int>> typesByGroup;
    for (const MainMTextStruct& record : editor->m_undoStack) {
        // Selection records only note where the caret was and may stand between the edits, so they
        // are left out of the count.
        if (record.type != MainMTextStruct::kSelection)
            typesByGroup[record.group].push_back(record.type);
    }
    EXPECT_THAT(typesByGroup[typing], ElementsAre(0, 0, 0));
    EXPECT_THAT(typesByGroup[typing + 1], ElementsAre(3, 3, 3, 0));
    EXPECT_EQ(editor->m_undoStack.back().inserted.glyph->textString(), "%%d");
    // The x must not join the fold's group, or one undo would remove the letter and unfold the
    // code at once.
    type(*editor, "x");
    EXPECT_EQ(editor->m_undoStack.back().group, typing + 2) << "typing on is another step";
}

TEST_F(TypingTest, UndoTakesAFoldBackToTheTypedCharactersAndThenTakesThemOut)
{
    // Needed for the "1/2 " row, which stacks only when stacking is on and does not ask.
    setAutoStack(false, true, false);
    struct Case {
        int mode;
        const char* keys;
        std::vector<std::string> folded;
        std::vector<std::string> typed;
    };
    for (const Case& row : {
             Case{CLuNoteEditor::kSingleLineText, "%%c", {"%%c"}, {"%", "%", "c"}},
             Case{CLuNoteEditor::kMText, "\\U+00B0", {"\u00B0"}, {"\\", "U", "+", "0", "0", "B", "0"}},
             Case{CLuNoteEditor::kMText, "1/2 ", {"1/2", " "}, {"1", "/", "2", " "}},
             // A field code the drawing cannot evaluate still folds, into a field without a value.
             Case{CLuNoteEditor::kMText, "%<ab>%", {"----"}, {"%", "<", "a", "b", ">", "%"}},
         }) {
        const CLuNoteEditorPtr editor = makeEditor(row.mode);
        type(*editor, row.keys);
        ASSERT_EQ(glyphsOf(*editor), row.folded) << row.keys;
        // The first undo reverses the fold alone. In the "1/2 " row the space that closed the
        // number is still there afterwards, as it belongs to the typing. The second undo then
        // takes out all that was typed, and two redos have to rebuild the same glyphs in the same
        // order.
        editor->Undo();
        EXPECT_EQ(glyphsOf(*editor), row.typed) << row.keys;
        editor->Undo();
        EXPECT_THAT(glyphsOf(*editor), IsEmpty()) << row.keys;
        editor->Redo();
        editor->Redo();
        EXPECT_EQ(glyphsOf(*editor), row.folded) << row.keys;
    }
}

TEST_F(TypingTest, TypingOverASelectionIsUndoneInOneStep)
{
    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "abcdef");
    // Without a new record the six letters and the X could share a step, and the undo would go
    // back past "abcdef".
    editor->markNewUndoRecord();
    editor->m_overwrite = true;
    editor->SetSel(0, 0, 3, 0);
    type(*editor, "X");
    ASSERT_THAT(linesOf(*editor), ElementsAre("Xdef"));
    // Overwriting is still on while the undo puts a, b and c back. If they were treated like typed
    // letters they would replace d, e and f.
    editor->Undo();
    EXPECT_THAT(linesOf(*editor), ElementsAre("abcdef")) << "what comes back overwrites nothing";
}

TEST_F(TypingTest, AFieldGlyphThatUndoPutsBackHoldsItsOwnField)
{
    const CLuNoteEditorPtr editor = makeEditor();
    OdDbFieldArray fields;
    for (int index = 0; index < 2; ++index) {
        fields.append(OdDbField::createObject());
        editor->m_fields.append(fields.last());
        // A field glyph is inserted with the field's index as its text, and the field must already
        // be in m_fields by then. Glyph 0 so gets the first field and glyph 1 the second.
        editor->insert({QString::number(index), CLuNoteGlyph::kField});
    }
    editor->markNewUndoRecord();
    // Deletes backwards from position 1, which removes the first field's glyph. An undo that
    // merely added the field at the end of the list would mix up the two, so both glyphs and the
    // order of m_fields are compared.
    editor->setMarkerPosition(0, 1);
    editor->deleteSelection(true, true, true);
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 1);
    EXPECT_NO_THROW(editor->Undo());
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 2);
    EXPECT_EQ(editor->lineAt(0)->glyphAt(0)->m_field.get(), fields[0].get());
    EXPECT_EQ(editor->lineAt(0)->glyphAt(1)->m_field.get(), fields[1].get());
    EXPECT_THAT(editor->m_fields, ElementsAre(fields[0], fields[1]));
}

TEST_F(TypingTest, ATypedFieldCodeBecomesAFieldThatTheEntityGetsOnlyWhenWritten)
{
    const OdDbMTextPtr mtext = OdDbMText::createObject();
    const OdDbFieldPtr own = OdDbField::createObject();
    own->setFieldCode("own");
    // The entity begins with a field of its own. The editor keeps the typed field in its own list,
    // so this one has to be the same object after the typing.
    mtext->setField("TEXT", own);

    const CLuNoteEditorPtr editor = makeEditor();
    editor->m_entity = mtext;
    type(*editor, "a%<\\AcVar Date>%");
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 2);
    const CLuNoteGlyph& field = *editor->lineAt(0)->glyphAt(1);
    EXPECT_EQ(field.m_glyphType, CLuNoteGlyph::kField);
    ASSERT_TRUE(field.m_field);
    EXPECT_EQ(field.m_field->getFieldCode(), "\\AcVar Date");
    EXPECT_FALSE(field.textString().isEmpty());
    // Four dashes are what a field shows when it has no value, so this proves that the date was
    // evaluated.
    EXPECT_NE(field.textString(), "----");
    EXPECT_THAT(editor->m_fields, ElementsAre(field.m_field));
    EXPECT_EQ(mtext->getField("TEXT").get(), own.get()) << "a cancelled edit leaves the entity's field";

    const CLuNoteEditorPtr empty = makeEditor();
    // With nothing between the markers there is no code to make a field from, and the four
    // characters stay.
    type(*empty, "%<>%");
    EXPECT_EQ(empty->lineAt(0)->glyphCount(), 4);
}

TEST_F(TypingTest, ACodeTypedAtTheEndOfAWrappedParagraphFoldsItsOwnCharacters)
{
    struct Case {
        const char* code;
        int glyphType;
    };
    for (const Case& row : {Case{"%%d", CLuNoteGlyph::kCharacter}, Case{"%<\\AcVar Date>%", CLuNoteGlyph::kField},
                            Case{"\\U+00B0", CLuNoteGlyph::kCharacter}}) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
        const QString text = "aaaa bbbb cccc dddd eeee ";
        type(*editor, text);
        ASSERT_GT(editor->lineCount(), 2) << "the paragraph wraps";
        editor->markNewUndoRecord();
        const int last = editor->lineCount() - 1;
        // The caret goes to the end of the last wrapped line, where a position within the line
        // differs from the position within the paragraph. Mixing up the two would fold the wrong
        // characters or reach outside the line.
        editor->setMarkerPosition(last, editor->lineAt(last)->glyphCount());
        ASSERT_NO_THROW(type(*editor, row.code)) << row.code;

        // Joins the wrapped lines so that indexes count from the start of the paragraph. The text
        // has 25 characters, so the folded glyph is number 25 and the count is 26.
        editor->UnwrapLine(true);
        const CLuNoteLine& paragraph = *editor->lineAt(0);
        ASSERT_EQ(paragraph.glyphCount(), text.size() + 1) << row.code;
        EXPECT_EQ(paragraph.glyphAt(text.size())->m_glyphType, row.glyphType) << row.code;
        EXPECT_EQ(paragraph.getSelectionText(0, int(text.size())), text) << "the text before the code stays";
        // One undo for the fold and one for the typed code. The new record set before the code
        // keeps the 25 characters out of both.
        editor->Undo();
        editor->Undo();
        // Unwrapped again, so that the comparison does not depend on how the undo left the lines.
        editor->UnwrapLine(true);
        EXPECT_EQ(editor->lineAt(0)->getSelectionText(0, editor->lineAt(0)->glyphCount()), text) << row.code;
    }
}

TEST_F(TypingTest, AutoStackStacksANumberOverANumberClosedByASpace)
{
    setAutoStack(false, true, false);
    struct Case {
        const char* keys;
        std::vector<std::string> glyphs;
    };
    // The space sets off the search, which goes back from it to the nearest number. In "1#2/3 "
    // only "2/3" is stacked and the "1#" stays. The "^" accepts signs and decimal points, as in
    // "+1^-2" and "1.5^2", while "1/-2" and "1.5/2" are left as typed. A missing number or a
    // doubled slash also leaves everything alone.
    for (const Case& row : {
             Case{"1/2 ", {"1/2", " "}},
             Case{"+1^-2 ", {"+1^-2", " "}},
             Case{"1#2/3 ", {"1", "#", "2/3", " "}},
             Case{"1.5^2 ", {"1.5^2", " "}},
             Case{"x/2 ", {"x", "/", "2", " "}},
             Case{"1/2/3 ", {"1", "/", "2", "/", "3", " "}},
             Case{"1//2 ", {"1", "/", "/", "2", " "}},
             Case{"1.5/2 ", {"1", ".", "5", "/", "2", " "}},
             Case{"1/-2 ", {"1", "/", "-", "2", " "}},
             Case{"/2 ", {"/", "2", " "}},
             // A decimal point is taken only on a line whose first stack character is "^", wherever that stands.
             Case{"1/2 1.5^2 ", {"1/2", " ", "1", ".", "5", "^", "2", " "}},
             Case{"1^2 1.5^2 ", {"1^2", " ", "1.5^2", " "}},
             // A symbol before the number counts as one glyph, not as its three characters.
             Case{"%%d1/23 ", {"%%d", "1/23", " "}},
         }) {
        const CLuNoteEditorPtr editor = makeEditor();
        type(*editor, row.keys);
        EXPECT_EQ(glyphsOf(*editor), row.glyphs) << row.keys;
    }

    const CLuNoteEditorPtr editor = makeEditor();
    type(*editor, "1/2 x");
    const CLuNoteGlyph& stack = *editor->lineAt(0)->glyphAt(0);
    EXPECT_EQ(stack.m_glyphType, CLuNoteGlyph::kStack);
    EXPECT_EQ(stack.m_stackType, L'/');
    EXPECT_EQ(stack.m_stackPercent, 70);
    EXPECT_THAT(glyphsOf(*editor), ElementsAre("1/2", " ", "x")) << "the caret went on over the space";
}

TEST_F(TypingTest, AutoStackFollowsItsSettingsAndAsksWhenToldTo)
{
    setAutoStack(false, true, true);
    const CLuNoteEditorPtr diagonal = makeEditor();
    // With the diagonal setting on, the typed slash is replaced: both the stack's text and its
    // type carry "#".
    type(*diagonal, "1/2 ");
    EXPECT_THAT(glyphsOf(*diagonal), ElementsAre("1#2", " "));
    EXPECT_EQ(diagonal->lineAt(0)->glyphAt(0)->m_stackType, L'#');

    setAutoStack(true, true, false);
    int asked = 0;
    host.stackDialog = [&](CLuNoteEditor&, CLuNoteGlyph* glyph, bool properties) {
        ++asked;
        EXPECT_EQ(glyph, nullptr);
        EXPECT_FALSE(properties);
        // Zero is the answer for a cancelled dialog, and the characters then stay as typed with
        // the space behind them. The glyph passed in is null because there is no stack yet.
        return 0;
    };
    const CLuNoteEditorPtr cancelled = makeEditor();
    type(*cancelled, "1/2 ");
    EXPECT_EQ(asked, 1);
    EXPECT_THAT(glyphsOf(*cancelled), ElementsAre("1", "/", "2", " "));

    // The dialog may switch stacking off before it is confirmed.
    host.stackDialog = [](CLuNoteEditor&, CLuNoteGlyph*, bool) {
        CLuAutoStackSettings{true, false, false, false}.save();
        // The answer confirms, but the settings saved a moment before say that stacking is off.
        // They have to be read again after the dialog, since values kept from before it would
        // stack the number.
        return 1;
    };
    const CLuNoteEditorPtr switchedOff = makeEditor();
    type(*switchedOff, "1/2 ");
    EXPECT_THAT(glyphsOf(*switchedOff), ElementsAre("1", "/", "2", " "));

    setAutoStack(false, true, false);
    // Stacking is switched on here, yet these two kinds of text never stack: "1", "/", "2" and the
    // space remain four glyphs.
    for (const int mode : {int(CLuNoteEditor::kSingleLineText), int(CLuNoteEditor::kMultilineAttribute)}) {
        const CLuNoteEditorPtr editor = makeEditor(mode);
        type(*editor, "1/2 ");
        EXPECT_EQ(editor->lineAt(0)->glyphCount(), 4) << mode;
    }
}

TEST_F(TypingTest, UndoOfATypedPlaceholderGivesBackTheTextAroundItAndRedoFoldsItAgain)
{
    const struct {
        const char* before;
        int caret;
        const char* keys;
        std::vector<std::string> typed;
    } rows[] = {
        {"ab", 1, "<>", {"a", "12.50", "b"}},
        {"a>b", 1, "<", {"a", "12.50", "b"}},
        // In front of the dimension's placeholder, the new one takes over and the old one becomes its characters.
        {"<> mm", 0, "<>", {"12.50", "<", ">", " ", "m", "m"}},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kDimensionText);
        // Must be set before the typing, because a folded "<>" shows this text in place of its
        // characters.
        editor->m_measurementText = "12.50";
        type(*editor, row.before);
        editor->markNewUndoRecord();
        const std::vector<std::string> before = glyphsOf(*editor);
        editor->setMarkerPosition(0, row.caret);
        // In the second row a single "<" is enough, since it meets the ">" that is already there.
        type(*editor, row.keys);
        ASSERT_EQ(glyphsOf(*editor), row.typed) << row.before;

        editor->Undo();
        EXPECT_EQ(glyphsOf(*editor), before) << row.before;
        editor->Redo();
        EXPECT_EQ(glyphsOf(*editor), row.typed) << row.before;
        // However many "<>" were typed, one placeholder is left in the line. Folding a new one and
        // turning the old one back into characters belong to one step, so a redo has to do both.
        const auto placeholders = std::ranges::count_if(editor->lineAt(0)->m_glyphs, [](const CLuNoteGlyphPtr& glyph) {
            return glyph->m_glyphType == CLuNoteGlyph::kPlaceholder;
        });
        EXPECT_EQ(placeholders, 1) << row.before;
    }
}

TEST_F(TypingTest, UndoOfADeletionThatJoinedAPlaceholderGivesBackTheCharactersAsTheyWere)
{
    // Backspace after the x, and Delete before it.
    for (const auto& [caret, backward] : {std::pair(3, true), std::pair(2, false)}) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kDimensionText);
        editor->m_measurementText = "12.50";
        type(*editor, "a<x>b");
        editor->markNewUndoRecord();
        editor->m_cursor.setGlyph(caret);
        // In "a<x>b" the x has index 2. Backspace from 3 and Delete from 2 both remove it, after
        // which "<" and ">" stand side by side and fold without another key.
        editor->deleteSelection(true, backward, backward);
        ASSERT_THAT(glyphsOf(*editor), ElementsAre("a", "12.50", "b")) << backward;

        // One undo must reverse the fold as well as the deletion, so that the x comes back between
        // the two characters and not beside a placeholder.
        editor->Undo();
        EXPECT_THAT(glyphsOf(*editor), ElementsAre("a", "<", "x", ">", "b")) << backward;
        editor->Redo();
        EXPECT_THAT(glyphsOf(*editor), ElementsAre("a", "12.50", "b")) << backward;
    }
}

TEST_F(TypingTest, ASecondMeasurementPlaceholderTypedInFrontTakesOver)
{
    const CLuNoteEditorPtr before = makeEditor(CLuNoteEditor::kDimensionText);
    before->m_measurementText = "12.50";
    type(*before, "<> mm");
    ASSERT_EQ(before->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kPlaceholder);
    before->setMarkerPosition(0, 0);
    type(*before, "<>");
    EXPECT_THAT(glyphsOf(*before), ElementsAre("12.50", "<", ">", " ", "m", "m"));
    EXPECT_EQ(before->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kPlaceholder);
    EXPECT_EQ(before->lineAt(0)->glyphAt(1)->m_glyphType, CLuNoteGlyph::kCharacter);

    const CLuNoteEditorPtr behind = makeEditor(CLuNoteEditor::kDimensionText);
    behind->m_measurementText = "12.50";
    // Here the second pair comes after the first, so the earlier one keeps its role and the later
    // one remains two characters.
    type(*behind, "<> <>");
    EXPECT_THAT(glyphsOf(*behind), ElementsAre("12.50", " ", "<", ">"));

    // The placeholder taken over may stand on a later line: the caret stays behind the new one.
    const CLuNoteEditorPtr above = makeEditor(CLuNoteEditor::kDimensionText);
    above->m_measurementText = "12.50";
    type(*above, "ab\n<>");
    ASSERT_EQ(above->lineCount(), 2);
    ASSERT_EQ(above->lineAt(1)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kPlaceholder);
    above->setMarkerPosition(0, 0);
    type(*above, "<>x");
    // In this form of the text a placeholder also reads "<>", so the lines alone cannot tell which
    // of the two it is. The glyph types below do that.
    EXPECT_THAT(linesOf(*above), ElementsAre("<>xab", "<>"));
    EXPECT_EQ(above->lineAt(0)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kPlaceholder);
    EXPECT_EQ(above->lineAt(1)->glyphAt(0)->m_glyphType, CLuNoteGlyph::kCharacter);
}

} // namespace

TEST_F(TypingTest, AutoStackAskedStacksOnlyTheNumberAsItStandsWhenTheDialogCloses)
{
    // Keys the user typed as the dialog closed reach the editor before the dialog's answer does.
    setAutoStack(true, true, true);
    // Each row gives what happens while the dialog is open, the paragraph expected afterwards and
    // whether it holds a stack. The space that opened the dialog is not in the line yet: Backspace
    // therefore removes the 4, and the x lands between "34" and the space.
    const struct {
        const char* meanwhile;
        std::function<void(CLuNoteEditor&)> act;
        const char* paragraph;
        bool stacked;
    } rows[] = {
        {"nothing", [](CLuNoteEditor&) {}, "aaaa bbbb cccc dddd 12#34 ", true},
        {"Backspace", [](CLuNoteEditor& editor) { editor.deleteSelection(true, true, true); },
         "aaaa bbbb cccc dddd 12/3 ", false},
        {"a letter", [](CLuNoteEditor& editor) { editor.insert({"x"}); }, "aaaa bbbb cccc dddd 12/34x ", false},
    };
    for (const auto& row : rows) {
        // Width 0 sets no limit, while the narrow widths wrap the paragraph so that the number
        // does not sit on the first line. The outcome has to be the same for all three.
        for (const double width : {0.0, 10.0, 20.0}) {
            // The dialog confirms in every row, so only the changed text can keep the number from
            // being stacked. The diagonal setting explains the "#" in the row that does stack.
            host.stackDialog = [&](CLuNoteEditor& editor, CLuNoteGlyph*, bool) {
                row.act(editor);
                return 1;
            };
            const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, width);
            ASSERT_NO_THROW(type(*editor, "aaaa bbbb cccc dddd 12/34 ")) << row.meanwhile << ", width " << width;
            editor->UnwrapLine(true);
            const CLuNoteLine& paragraph = *editor->lineAt(0);
            EXPECT_EQ(paragraph.getSelectionText(0, paragraph.glyphCount()), row.paragraph)
                << row.meanwhile << ", width " << width;
            EXPECT_EQ(std::ranges::any_of(
                          paragraph.m_glyphs,
                          [](const CLuNoteGlyphPtr& glyph) { return glyph->m_glyphType == CLuNoteGlyph::kStack; }),
                      row.stacked)
                << row.meanwhile << ", width " << width;
        }
    }

    // Ctrl+Enter: the note is written from the editor as it stood, and the edit is over.
    host.stackDialog = [](CLuNoteEditor& editor, CLuNoteGlyph*, bool) {
        // The reading mode covers only the closing and the writing and is switched off again
        // before the answer is given. Control then returns to the insertion that is still waiting
        // for the dialog.
        editor.m_modes.reading = true;
        editor.markClosing();
        editor.buildTextString();
        editor.m_modes.reading = false;
        return 1;
    };
    for (const double width : {0.0, 10.0, 20.0}) {
        const CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, width);
        const OdDbMTextPtr note = OdDbMText::createObject();
        // The note gets the same text height and width as its editor.
        note->setTextHeight(2.5);
        note->setWidth(width);
        editor->m_entity = note;
        ASSERT_NO_THROW(type(*editor, "aaaa bbbb cccc dddd 12/34 ")) << "width " << width;
        // The contents are those of the moment the note was written: no stack, although the dialog
        // confirmed, and no space after "34", because the waiting insertion must not touch an
        // editor that is closing.
        EXPECT_EQ(note->contents(), "{aaaa bbbb cccc dddd 12/34}") << "width " << width;
    }
}
