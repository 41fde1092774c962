#include "library/notes/ContentsTestSupport.h"

#include "notes/dialogs/LuDlgNoteFindReplace.h"
#include "notes/dialogs/LuNoteTextSearch.h"
#include "support/kernel/DialogAnswers.h"
#include "support/workbench/DialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <optional>

namespace {

/// The find dialog of a note, searched from its start, with nothing kept from a search before.
class FindReplace : public NoteContentsTest {
protected:
    FindReplace()
    {
        CLuDlgNoteFindReplace::s_bMatchCase = CLuDlgNoteFindReplace::s_bWholeWord = false;
        CLuDlgNoteFindReplace::s_stFindWhat = CLuDlgNoteFindReplace::s_stReplaceWith = {};
    }

    /// The dialog of a note with these contents, the caret before the first glyph.
    CLuDlgNoteFindReplace& open(const QString& contents, int caretLine = 0, int caretGlyph = 0)
    {
        editor = readContents(contents);
        editor->m_cursor.setLine(caretLine);
        editor->m_cursor.setGlyph(caretGlyph);
        CLuDlgNoteFindReplace& dialog = *editor->findReplaceDialog();
        dialog.showSearch();
        return dialog;
    }
    void search(CLuDlgNoteFindReplace& dialog, const QString& what, const QString& replacement = {},
                bool matchCase = false, bool wholeWord = false)
    {
        part<QCheckBox>(dialog, "matchCaseCheckBox")->setChecked(matchCase);
        part<QCheckBox>(dialog, "wholeWorldCheckBox")->setChecked(wholeWord);
        part<QLineEdit>(dialog, "lineEditReplaceWith")->setText(replacement);
        part<QLineEdit>(dialog, "lineEditFindWhat")->setText(what);
    }
    /// The selected glyphs as their line, from, to.
    std::array<int, 3> selection() const
    {
        int startGlyph = 0, startLine = 0, endGlyph = 0, endLine = 0;
        editor->GetSel(startGlyph, startLine, endGlyph, endLine);
        EXPECT_EQ(startLine, endLine);
        return {startLine, startGlyph, endGlyph};
    }

    CLuNoteEditorPtr editor;
    DialogAnswers dialogs;
};

TEST(NoteTextSearch, ConvertsOnlyTheThreeSymbolCodes)
{
    struct Row {
        const char* text;
        const char16_t* converted;
    };
    for (const Row& row : {Row{"%%d", u"\u00b0"}, Row{"%%P", u"\u00b1"}, Row{"%%c", u"\u00d8"}, Row{"50%", u"50%"},
                           Row{"%%%", u"%%%"}, Row{"%", u"%"}, Row{"%%", u"%%"}, Row{"a%%xb", u"a%%xb"},
                           Row{"%%%d!", u"%\u00b0!"}, Row{"1%%D2", u"1\u00b02"}}) {
        EXPECT_EQ(LuNoteTextSearch::convertSymbols(row.text), QString::fromUtf16(row.converted)) << row.text;
    }
}

TEST_F(FindReplace, FindsFromTheCaretWrapsAndEndsWhereItBegan)
{
    CLuDlgNoteFindReplace& dialog = open("cat one cat\\Ptwo cat", 0, 4);
    EXPECT_FALSE(part<QPushButton>(dialog, "findPushButton")->isEnabled());
    search(dialog, "cat");
    EXPECT_TRUE(part<QPushButton>(dialog, "replaceAllPushButton")->isEnabled());

    const std::array<int, 3> expected[] = {{0, 8, 11}, {1, 4, 7}, {0, 0, 3}};
    for (const auto& match : expected) {
        dialog.clicked_find();
        EXPECT_EQ(selection(), match);
    }
    EXPECT_EQ(part<QPushButton>(dialog, "findPushButton")->text(), "&Find Next");
    dialogs.press(QMessageBox::Ok);
    dialog.clicked_find();
    EXPECT_EQ(dialogs.messages(), QStringList{"Search finished."});
}

TEST_F(FindReplace, SelectsExactlyTheGlyphsOfTheMatch)
{
    struct Row {
        const char* contents;
        const char* what;
        bool matchCase;
        bool wholeWord;
        std::array<int, 3> match;
    };
    const Row rows[] = {
        {"50% off 500", "50%", false, false, {0, 0, 3}},
        {"50% off 500", "off", false, false, {0, 4, 7}},
        {"Abc abc", "abc", true, false, {0, 4, 7}},
        {"cats scat cat_", "cat", false, true, {0, 10, 13}},
        {"x%%dy 90%%d", "0%%d", false, false, {0, 5, 7}},
        {"<>x <>y", "<>y", false, false, {0, 4, 7}},
        {"a\\S1/2;b aB Ab", "Ab", true, false, {0, 7, 9}},
        {"a\\S1/2;b aB Ab", "ab", false, false, {0, 4, 6}},
        // The list prefix "1." is passed over, and whole words count after it.
        {"1.\tItem 1", "1", false, false, {0, 6, 7}},
        {"1.\tItem 1", "item", false, true, {0, 1, 5}},
        // Past the prefix the rest of the line is plain text, so whole words count: "Items" is passed over.
        {"x\\P1.\tItems item", "item", false, true, {1, 7, 11}},
        {"x\\P1.\tItem it", "it", false, false, {1, 1, 3}},
        // A stack is one glyph, whatever its text: a match never takes it.
        {"x \\S1/2; 1/2", "1/2", false, false, {0, 4, 7}},
        // A character beyond the basic plane is one glyph, found and selected whole.
        {"x\U0001F600y \U0001F600", "\U0001F600", false, false, {0, 1, 2}},
    };
    for (const Row& row : rows) {
        CLuDlgNoteFindReplace& dialog = open(row.contents);
        search(dialog, row.what, {}, row.matchCase, row.wholeWord);
        dialog.clicked_find();
        EXPECT_EQ(selection(), row.match) << row.contents << " / " << row.what;
    }
}

TEST_F(FindReplace, TakesASelectedCharacterOrWordAsTheTextToFind)
{
    struct Row {
        int from;
        int to;
        const char16_t* taken;
    };
    for (const Row& row : {Row{4, 7, u"cat"}, Row{4, 8, u"cat"}, Row{3, 8, u"kept"}, Row{0, 11, u"kept"},
                           Row{3, 4, u"kept"}, Row{12, 13, u"\u00b0"}}) {
        editor = readContents("one cat two %%d");
        editor->SetSel(row.from, 0, row.to, 0);
        CLuDlgNoteFindReplace::s_stFindWhat = "kept";
        editor->findReplaceDialog()->showSearch();
        const QLineEdit& field = *part<QLineEdit>(*editor->findReplaceDialog(), "lineEditFindWhat");
        EXPECT_EQ(field.text(), QString::fromUtf16(row.taken)) << row.from << " " << row.to;
        // A text taken from the selection is selected, so that typing replaces it; a kept one is left as it was.
        EXPECT_EQ(field.hasSelectedText(), field.text() != "kept") << row.from << " " << row.to;
    }
}

TEST_F(FindReplace, PassesAnEmptyLastLineAndWrapsToTheTop)
{
    CLuDlgNoteFindReplace& dialog = open("cat\\P", 1, 0);
    search(dialog, "cat");
    dialog.clicked_find();
    EXPECT_EQ(selection(), (std::array<int, 3>{0, 0, 3}));
}

TEST_F(FindReplace, ReplaceFindsFirstThenReplacesEachMatchAndFindsTheNext)
{
    CLuDlgNoteFindReplace& dialog = open("a cat, a cat");
    search(dialog, "cat", "%%d");
    dialog.clicked_replace();
    EXPECT_EQ(selection(), (std::array<int, 3>{0, 2, 5}));
    EXPECT_EQ(textOf(*editor), "a cat, a cat");
    dialog.clicked_replace();
    EXPECT_EQ(textOf(*editor), "a %%d, a cat");
    // The symbol counts as one glyph, so the next match is found where it now is.
    EXPECT_EQ(selection(), (std::array<int, 3>{0, 7, 10}));
}

// The search goes on after what was put in, which may hold what is sought, and a character beyond the first plane
// goes in whole, also as the replacement's last.
TEST_F(FindReplace, ReplaceGoesOnAfterTheReplacementAndPutsItInWhole)
{
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const struct {
        const char* contents;
        QString what;
        QString replacement;
        QString replaced;
        int glyphs;
    } rows[] = {
        {"cat cat", "cat", "cats", "cats cats", 9},
        {"a b", "b", "x" + face, "a x" + face, 4},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.contents);
        CLuDlgNoteFindReplace& dialog = open(row.contents);
        search(dialog, row.what, row.replacement);
        // The first press finds, each further one replaces and finds the next.
        dialogs.press(QMessageBox::Ok);
        for (int press = 0; press < 3; ++press)
            dialog.clicked_replace();
        EXPECT_EQ(QString::fromStdString(textOf(*editor)), row.replaced);
        EXPECT_EQ(editor->lineAt(0)->glyphCount(), row.glyphs);
    }
}

TEST_F(FindReplace, ReplaceAllReplacesWholeWordsInOneUndoStep)
{
    CLuDlgNoteFindReplace& dialog = open("cat cats scat cat_", 0, 9);
    search(dialog, "cat", "dog", false, true);
    dialogs.press(QMessageBox::Ok);
    dialog.clicked_replaceAll();
    EXPECT_EQ(textOf(*editor), "dog cats scat dog_");
    EXPECT_EQ(dialogs.messages(), QStringList{"2 occurrences replaced."});
    editor->Undo();
    EXPECT_EQ(textOf(*editor), "cat cats scat cat_");
}

TEST_F(FindReplace, ReplaceAllCountsWhatItReplaced)
{
    struct Row {
        const char* contents;
        const char* what;
        const char* replacement;
        const char* result;
        const char* message;
    };
    const Row rows[] = {
        {"one cat", "cat", "dog", "one dog", "1 occurrence replaced."},
        {"cat, cat, cat", "cat", "", ", , ", "3 occurrences replaced."},
        {"a%%%b%%%", "%%%", "x", "axbx", "2 occurrences replaced."},
        {"nothing", "cat", "dog", "nothing", "Search finished."},
        {"\\S1/2; 1/2", "1/2", "half", "1/2 half", "1 occurrence replaced."},
    };
    for (const Row& row : rows) {
        CLuDlgNoteFindReplace& dialog = open(row.contents);
        search(dialog, row.what, row.replacement);
        dialogs.press(QMessageBox::Ok);
        dialog.clicked_replaceAll();
        EXPECT_EQ(textOf(*editor), row.result) << row.contents;
        EXPECT_EQ(dialogs.messages().back(), row.message) << row.contents;
    }
}

TEST_F(FindReplace, ReplaceAllInLinesWithSpecialGlyphsUndoesToTheSameText)
{
    const char* const contents = "cat \\S1/2; cat\\Pcat <cat> cat\\P\\Pcat";
    CLuDlgNoteFindReplace& dialog = open(contents);
    const std::string before = textOf(*editor);
    search(dialog, "cat", "tiger");
    dialogs.press(QMessageBox::Ok);
    dialog.clicked_replaceAll();
    EXPECT_EQ(dialogs.messages().back(), "6 occurrences replaced.");
    EXPECT_EQ(textOf(*editor), "tiger 1/2 tiger|tiger <tiger> tiger||tiger");
    editor->Undo();
    EXPECT_EQ(textOf(*editor), before);
    editor->Redo();
    EXPECT_EQ(textOf(*editor), "tiger 1/2 tiger|tiger <tiger> tiger||tiger");
}

TEST_F(FindReplace, ReplaceAllInAWrappedNoteReplacesEachMatchWhereItIs)
{
    // A note 20 wide: each paragraph is wrapped into several lines, which Replace All joins while it works.
    editor = makeEditor(CLuNoteEditor::kMText, 2.5, 20);
    read(*editor, "the cat and the cat sat on the mat\nno cat here but a cat there");
    editor->recalculateLines();
    ASSERT_GT(editor->lineCount(), 2);
    editor->m_cursor.moveTo(0, 0);
    CLuDlgNoteFindReplace& dialog = *editor->findReplaceDialog();
    dialog.showSearch();
    search(dialog, "cat", "tiger");
    dialogs.press(QMessageBox::Ok);
    dialog.clicked_replaceAll();
    EXPECT_EQ(dialogs.messages().back(), "4 occurrences replaced.");
    const auto text = [this] {
        std::string joined;
        for (const std::string& line : linesOf(*editor))
            joined += line;
        return joined;
    };
    EXPECT_EQ(text(), "the tiger and the tiger sat on the matno tiger here but a tiger there");
    editor->Undo();
    EXPECT_EQ(text(), "the cat and the cat sat on the matno cat here but a cat there");

    // From a caret at the start of the wrapped line "the cat sat ": the match is the "cat" of that line, selected
    // where the wrapped lines show it.
    editor->clearSelection();
    editor->m_cursor.setLine(1);
    editor->m_cursor.setGlyph(0);
    dialog.initsettings();
    search(dialog, "cat", "lion");
    dialog.clicked_find();
    EXPECT_EQ(selection(), (std::array<int, 3>{1, 4, 7}));

    // One at a time as well, from the caret at the start, with the next match found where it now is.
    editor->clearSelection();
    editor->m_cursor.moveTo(0, 0);
    dialog.initsettings();
    search(dialog, "cat", "lion");
    dialog.clicked_replace();
    dialog.clicked_replace();
    dialog.clicked_replace();
    EXPECT_EQ(text(), "the lion and the lion sat on the matno cat here but a cat there");
}

TEST_F(FindReplace, PastesTheFirstParagraphOfACopyThatHoldsSeveral)
{
    CLuDlgNoteFindReplace& dialog = open("cat one\\Pdog");
    // Copied from the note itself: its paragraphs become lines of the clipboard's text.
    editor->SetSel(0, 0, 3, 1);
    editor->CopySelectedCharItems();
    editor->clearSelection();
    struct Row {
        const char* field;
        const char* clipboard; ///< Null: what the note's copy put there.
        const char* typed;
        const char* result;
    };
    for (const Row& row :
         {Row{"lineEditFindWhat", nullptr, "", "cat one"}, Row{"lineEditReplaceWith", "a\r\nb", "x", "a"},
          Row{"lineEditFindWhat", "one", "x", "xone"}}) {
        if (row.clipboard)
            QApplication::clipboard()->setText(row.clipboard);
        auto* field = part<QLineEdit>(dialog, row.field);
        field->setText(row.typed);
        QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(field->text(), row.result) << row.field << " " << row.typed;
    }
    // What is pasted is found.
    QApplication::clipboard()->setText("cat one\ndog");
    search(dialog, "");
    QTest::keyClick(part<QLineEdit>(dialog, "lineEditFindWhat"), Qt::Key_V, Qt::ControlModifier);
    dialog.clicked_find();
    EXPECT_EQ(selection(), (std::array<int, 3>{0, 0, 7}));
}

} // namespace

// The search stops in a paragraph that an Undo then takes away. Find Next goes on from the caret and selects what it
// finds in the text that is left, and Replace puts the replacement in place of each match, not somewhere after it.
TEST_F(FindReplace, AfterAnUndoTookTheParagraphTheSearchStoppedInItGoesOnFromTheCaret)
{
    CLuDlgNoteFindReplace& dialog = open("ab ab", 0, 5);
    editor->insertLine(false);
    editor->insert({"a"});
    editor->insert({"b"});
    ASSERT_EQ(editor->lineCount(), 2);
    editor->setMarkerPosition(1, 0);
    search(dialog, "ab", "XY");
    dialog.clicked_find();
    EXPECT_EQ(selection(), (std::array{1, 0, 2}));
    editor->Undo();
    ASSERT_THAT(linesOf(*editor), testing::ElementsAre("ab ab"));

    dialog.clicked_find();
    EXPECT_EQ(selection(), (std::array{0, 0, 2}));
    EXPECT_TRUE(editor->isValidSelection());
    dialogs.press(QMessageBox::Ok);
    dialog.clicked_replace();
    dialog.clicked_replace();
    EXPECT_THAT(linesOf(*editor), testing::ElementsAre("XY XY"));
    EXPECT_EQ(dialogs.messages(), QStringList{"Search finished."});
}

// The search began at the end of the line and has come round to its start. A longer replacement before the place it
// began moves that place on with the text, so that a match between them is still found and replaced.
TEST_F(FindReplace, AReplacementBeforeWhereTheSearchBeganMovesThatPlaceWithTheText)
{
    CLuDlgNoteFindReplace& dialog = open("ab ab", 0, 5);
    search(dialog, "ab", "xyz");
    dialogs.press(QMessageBox::Ok);
    for (int press = 0; press < 3; ++press)
        dialog.clicked_replace();
    EXPECT_EQ(textOf(*editor), "xyz xyz");
    EXPECT_EQ(dialogs.messages(), QStringList{"Search finished."}) << "once both are replaced";
}

// The search has come round to the top when an Undo takes away the paragraph it began in. Find Next begins a search
// of its own from the caret, where the Undo left it or the user put it: it finds the next match after it, not the
// first of the line, and comes round again rather than saying at once that it has finished.
TEST_F(FindReplace, AfterAnUndoTookTheParagraphAWrappedSearchBeganInItSearchesAfreshFromTheCaret)
{
    const struct {
        const char* name;
        std::optional<int> caretGlyph;
        std::array<int, 3> found;
    } rows[] = {{"the caret where the Undo left it", std::nullopt, {0, 0, 2}},
                {"the caret put between the matches", 1, {0, 3, 5}}};
    for (const auto& row : rows) {
        CLuDlgNoteFindReplace& dialog = open("ab ab", 0, 5);
        editor->insertLine(false);
        editor->insert({"a"});
        editor->insert({"b"});
        search(dialog, "ab");
        dialog.clicked_find();
        ASSERT_EQ(selection(), (std::array{0, 0, 2})) << row.name << ": it came round to the top";
        editor->Undo();
        ASSERT_THAT(linesOf(*editor), testing::ElementsAre("ab ab")) << row.name;
        if (row.caretGlyph) {
            editor->clearSelection();
            editor->m_cursor.setLine(0);
            editor->m_cursor.setGlyph(*row.caretGlyph);
        }

        dialog.clicked_find();
        EXPECT_EQ(selection(), row.found) << row.name;
        EXPECT_EQ(dialogs.messages(), QStringList{}) << row.name;
    }
}

// The dialog's buttons do what their names say: each press of Find Next selects the next match, Replace replaces the
// one selected, Replace All the rest, and Close hides the dialog.
TEST_F(FindReplace, ItsButtonsFindReplaceReplaceAllAndClose)
{
    CLuDlgNoteFindReplace& dialog = open("cat cat cat");
    search(dialog, "cat", "dog");
    const auto press = [&](const char* name) { part<QPushButton>(dialog, name)->click(); };
    press("findPushButton");
    EXPECT_EQ(selection(), (std::array{0, 0, 3}));
    press("replacePushButton");
    EXPECT_EQ(textOf(*editor), "dog cat cat");
    dialogs.press(QMessageBox::Ok);
    press("replaceAllPushButton");
    EXPECT_EQ(textOf(*editor), "dog dog dog");
    EXPECT_EQ(dialogs.messages(), QStringList{"2 occurrences replaced."});
    ASSERT_TRUE(dialog.isVisible());
    press("closePushButton");
    EXPECT_FALSE(dialog.isVisible());
}
