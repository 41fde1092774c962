/*
 * Checks the context menu and its sibling menus that a note editor's tracker builds: which entries
 * each edit mode offers, which are checked or enabled, and what happens when one is triggered.
 * Each test calls open(), which makes an entity and a tracker editing it, and then has menu() or a
 * tracker method build a menu from the editor's state. The tests find actions by their text,
 * trigger them, and read the result back from the editor. open() has to come before menu(), which
 * goes through the tracker. The clipboard belongs to the whole application, so the tests that fill
 * it also clear it.
 */
#include "NoteTestSupport.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditorTracker.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

#include <gmock/gmock.h>

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::Not;

namespace {

// The document points to the fixture's own widget from construction until the destructor body has
// run, so positions on the screen can be mapped through a view that the test controls.
class ContextMenu : public NoteEditorTest {
protected:
    ContextMenu() { document->SetViewWidget(&view); }
    // The tracker goes first, while the document still has its view widget. The pointer is then
    // cleared because the view member is destroyed right after this body, and the document would
    // otherwise be left pointing to a dead widget.
    ~ContextMenu() override
    {
        tracker.reset();
        document->SetViewWidget(nullptr);
    }

    // Only single-line text is edited through an OdDbText; the other modes, dimension text and
    // attributes included, get an OdDbMText. The returned reference is valid until the next
    // open(), which destroys the tracker behind it.
    CLuNoteEditorTracker& open(int mode, const QString& contents = "1/2 of it")
    {
        if (mode == CLuNoteEditorTracker::kSingleLineText) {
            const OdDbTextPtr text = odNew<OdDbText>();
            text->setHeight(2.5);
            text->setTextString(contents);
            entity = text;
        } else {
            const OdDbMTextPtr mtext = odNew<OdDbMText>();
            mtext->setTextHeight(2.5);
            // The line breaks that the table cell test expects depend on this width together with
            // the text height of 2.5.
            mtext->setWidth(60);
            mtext->setContents(contents);
            entity = mtext;
        }
        // One edit at a time, as the host runs them: the tool bar of the one before takes the text reader with it.
        tracker.reset();
        // The reset before this line matters because make_unique finishes building the new tracker
        // before the assignment would delete the old one, so without it two trackers would exist
        // for a moment.
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, mode, OdGePlane(), false, 0);
        return *tracker;
    }
    /// The texts of a menu's entries, with " >" after a submenu's title.
    static std::vector<QString> entriesOf(const QMenu& menu)
    {
        std::vector<QString> texts;
        for (const QAction* action : menu.actions()) {
            // Separators are left out here but still count in actions().size(), which is why the
            // tests that compare sizes give larger numbers than this list would.
            if (!action->isSeparator())
                texts.push_back(action->menu() ? action->text() + " >" : action->text());
        }
        return texts;
    }
    // Searches depth first and compares a submenu's title before it looks inside, so "Symbol"
    // gives the action that carries the submenu. The text must match whole, with any shortcut
    // after a tab and without the " >" that entriesOf() adds. The action belongs to the menu and
    // dies with it, and a null result means that the text is in no submenu either.
    static QAction* entry(const QMenu& menu, const QString& text)
    {
        for (QAction* action : menu.actions()) {
            if (action->text() == text)
                return action;
            if (action->menu()) {
                if (QAction* inner = entry(*action->menu(), text))
                    return inner;
            }
        }
        return nullptr;
    }
    // The caller owns the menu. In a call such as entriesOf(*menu()) it lives until the end of the
    // full expression, which is enough because the texts are copied out.
    std::unique_ptr<QMenu> menu() { return std::unique_ptr<QMenu>(tracker->buildContextMenu()); }

    QWidget view;
    OdDbEntityPtr entity;
    std::unique_ptr<CLuNoteEditorTracker> tracker;
};

} // namespace

TEST_F(ContextMenu, EachModeOffersItsOwnEntries)
{
    // The offered entries only have to be among those found, so a further entry does not fail a
    // row, while each refused one must be absent from the top level. Submenu titles carry " >"
    // because the lists are compared with the output of entriesOf().
    struct Case {
        int mode;
        std::vector<QString> offered;
        std::vector<QString> refused;
    };
    const Case cases[] = {
        {CLuNoteEditorTracker::kSingleLineText,
         {"Select All", "Undo", "Redo", "Cut", "Copy", "Paste", "Insert Field...", "Find and Replace...",
          "Change Case >", "Editor Settings >", "Help", "Cancel"},
         {"Paste Special >", "Symbol >", "Import Text...", "Paragraph Alignment >", "Bullets and lists >", "AutoCAPS",
          "Character Set >", "Combine Paragraphs", "Remove Formatting >", "Background Mask..."}},
        {CLuNoteEditorTracker::kMText,
         {"Paste Special >", "Symbol >", "Import Text...", "Paragraph Alignment >", "Paragraph Options...",
          "Bullets and lists >", "AutoCAPS", "Character Set >", "Combine Paragraphs", "Remove Formatting >",
          "Background Mask..."},
         {}},
        {CLuNoteEditorTracker::kDimensionText,
         {"Paste Special >", "Symbol >", "Import Text...", "AutoCAPS", "Character Set >", "Combine Paragraphs",
          "Remove Formatting >"},
         {"Paragraph Alignment >", "Paragraph Options...", "Bullets and lists >", "Background Mask..."}},
        {CLuNoteEditorTracker::kMultilineAttribute,
         {"Import Text...", "Background Mask...", "AutoCAPS"},
         {"Paste Special >", "Symbol >", "Character Set >", "Paragraph Alignment >", "Bullets and lists >"}},
    };
    for (const Case& row : cases) {
        open(row.mode);
        const std::vector<QString> texts = entriesOf(*menu());
        EXPECT_THAT(texts, IsSupersetOf(row.offered)) << row.mode;
        for (const QString& refused : row.refused)
            EXPECT_THAT(texts, Not(Contains(refused))) << row.mode;
    }

    // A dimension's text has no paragraphs of its own to format, nor a background of its own.
    open(CLuNoteEditorTracker::kDimensionText);
    const auto built = menu();
    ASSERT_NE(entry(*built, "Remove Formatting"), nullptr);
    // ElementsAre asks for the complete list, so an entry for paragraph formatting turning up here
    // would fail the test.
    EXPECT_THAT(entriesOf(*entry(*built, "Remove Formatting")->menu()), ElementsAre("Remove Character Formatting"));
    EXPECT_EQ(entry(*built, "Opaque Background"), nullptr);
    EXPECT_EQ(entry(*built, "Show Ruler"), nullptr);
}

/// The view widget's pixel of a right click is read from its position on the screen, whichever widget the event came
/// to: the view stands half its size away from the screen's corner, so that a position read in another widget's pixels,
/// or on the screen, would open the menu for the click outside the view and not for the one inside.
TEST_F(ContextMenu, OpensForARightClickOverTheViewOnly)
{
    open(CLuNoteEditorTracker::kMText);
    const QRectF extents = ACTIVE_DOCUMENT()->GetActiveView()->GetScreenExtents();
    ASSERT_FALSE(extents.isEmpty());
    // With extents of 400 by 200 from the origin, a quarter is (100, 50) and the view moves to
    // (200, 100). The inside pixel (300, 150) is then (500, 250) on the screen, beyond the extents
    // if read as it stands, and the outside pixel (-100, -50) is (100, 50) on the screen, which
    // would seem to be inside.
    const QPoint quarter = QPointF(extents.width() / 4, extents.height() / 4).toPoint();
    view.move(2 * quarter);
    QWidget elsewhere;
    const QPoint inside = extents.center().toPoint() + quarter;
    const QPoint outside = extents.topLeft().toPoint() - quarter;
    for (const auto& [pixel, opens] : {std::pair{inside, true}, std::pair{outside, false}}) {
        const QPoint global = view.mapToGlobal(pixel);
        QContextMenuEvent event(QContextMenuEvent::Mouse, elsewhere.mapFromGlobal(global), global);
        // The event counts as handled in both cases, so only the popup shows whether the click was
        // taken as one over the view.
        EXPECT_TRUE(tracker->getActiveEditor()->handleContextMenuEvent(&event));
        QWidget* popup = QApplication::activePopupWidget();
        EXPECT_EQ(popup != nullptr, opens) << "at " << pixel.x() << "," << pixel.y();
        // A popup left open would still be the active one in the next pass and would make the
        // outside click look as if it had opened a menu. The check of the button release below
        // relies on this too.
        if (popup)
            popup->close();
    }

    // The view makes no context menu event of its own: the right button's release there asks for the menu.
    QMouseEvent release(QEvent::MouseButtonRelease, inside, view.mapToGlobal(inside), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    bool handled = false;
    OdResBufPtr result;
    tracker->eventFilter(&view, &release, &handled, result);
    QWidget* popup = QApplication::activePopupWidget();
    EXPECT_NE(popup, nullptr) << "the release of the right button";
    if (popup)
        popup->close();
}

TEST_F(ContextMenu, TheSymbolAndListSubmenusAreTheToolbars)
{
    CLuNoteEditorTracker& opened = open(CLuNoteEditorTracker::kMText, "abc");
    CLuNoteEditor& editor = *opened.getActiveEditor();
    editor.setMarkerPosition(0, 3, true, false, false);
    {
        // The inner block destroys this menu before the second one is built, so the list entries
        // below come from a menu made after the symbol went in.
        auto built = menu();
        ASSERT_NE(entry(*built, "Symbol"), nullptr);
        // Three signs, eight symbols, the non-breaking space and the character map, with three separators.
        EXPECT_EQ(entry(*built, "Symbol")->menu()->actions().size(), 16);
        entry(*built, "Degrees\t%%d")->trigger();
    }
    // The caret stood behind the three letters, so the triggered entry adds a fourth glyph at
    // index 3.
    EXPECT_EQ(editor.lineAt(0)->glyphCount(), 4);
    EXPECT_EQ(QString(editor.lineAt(0)->glyphAt(3)->textString()), QString(QChar(0x00B0)));

    auto built = menu();
    ASSERT_NE(entry(*built, "Bullets and lists"), nullptr);
    // The same menu object is looked at again after the trigger: its entry has to become checked
    // without the menu being rebuilt.
    entry(*built, "Numbered")->trigger();
    EXPECT_EQ(editor.lineAt(0)->m_listType, CLuNoteLine::kNumbered);
    // The same menu serves the tool bar's list button, checked for the caret's paragraph.
    EXPECT_TRUE(entry(*entry(*built, "Bullets and lists")->menu(), "Numbered")->isChecked());
}

TEST_F(ContextMenu, TheEditorSettingsFollowTheModeAndTheSettings)
{
    open(CLuNoteEditorTracker::kSingleLineText);
    {
        auto single = menu();
        EXPECT_EQ(entry(*single, "Show Ruler"), nullptr);
        ASSERT_NE(entry(*single, "Show Toolbar"), nullptr);
        // The expected state is read from the settings instead of being fixed, so the test holds
        // whatever the defaults are. Single-line text follows simpleNoteToolbar and a note follows
        // noteToolbar.
        EXPECT_EQ(entry(*single, "Show Toolbar")->isChecked(), tracker->settings().simpleNoteToolbar);
        ASSERT_NE(entry(*single, "Opaque Background"), nullptr);
    }

    open(CLuNoteEditorTracker::kMText);
    auto note = menu();
    ASSERT_NE(entry(*note, "Show Ruler"), nullptr);
    EXPECT_EQ(entry(*note, "Show Ruler")->isChecked(), tracker->settings().ruler);
    EXPECT_TRUE(entry(*note, "Always Display WYSIWYG")->isEnabled());
    EXPECT_EQ(entry(*note, "Show Toolbar")->isChecked(), tracker->settings().noteToolbar);
}

TEST_F(ContextMenu, StackEntriesFollowTheSelection)
{
    CLuNoteEditorTracker& opened = open(CLuNoteEditorTracker::kMText, "1/2 a/");
    CLuNoteEditor& editor = *opened.getActiveEditor();
    using Entries = CLuNoteEditorTracker::StackEntries;
    struct Case {
        int from;
        int to;
        Entries expected;
    };
    // The selection's end is exclusive. In "1/2 a/" the range 0-3 is "1/2" and 4-6 is "a/", which
    // can both be stacked although the second has nothing after its slash, while 1-2 is the bare
    // slash and offers nothing. Equal ends stand for no selection.
    for (const Case& row : {Case{0, 3, Entries::Stack}, Case{1, 2, Entries::None}, Case{4, 6, Entries::Stack},
                            Case{0, 0, Entries::None}}) {
        if (row.from == row.to)
            editor.clearSelection();
        else
            editor.SetSel(row.from, 0, row.to, 0);
        EXPECT_EQ(CLuNoteEditorTracker::stackEntriesFor(editor, CLuNoteEditorTracker::kMText), row.expected)
            << row.from << "-" << row.to;
    }
    // The last row cleared the selection, so it is made again before the menu is built.
    editor.SetSel(0, 0, 3, 0);
    EXPECT_THAT(entriesOf(*menu()), Contains("Stack"));

    // A field ends the walk: what follows it is not looked at.
    const CLuNoteEditorPtr withField = makeEditor();
    withField->m_fields.append(OdDbField::createObject());
    // The field is one glyph whatever the length of its text, so the selection from 0 to 4 covers
    // it and the three glyphs of "1/2". The slash is inside the selection and still gives no
    // entry.
    withField->insert({"42", CLuNoteGlyph::kField});
    read(*withField, "1/2");
    withField->SetSel(0, 0, 4, 0);
    EXPECT_EQ(CLuNoteEditorTracker::stackEntriesFor(*withField, CLuNoteEditorTracker::kMText), Entries::None);
}

/// In a table cell a stack may run over the lines that the cell's width wrapped, from the selection's start on its
/// first line to its end on the last, but not over a paragraph break; in a note it may not run over lines at all.
TEST_F(ContextMenu, InACellTheStackEntryTakesTheSelectionOverItsWrappedLines)
{
    CLuNoteEditorTracker& opened =
        open(CLuNoteEditorTracker::kMText, "aaaa bbbb cccc dddd eeee ffff gggg hhhh a/b iiii "
                                           "jjjj kkkk llll mmmm nnnn oooo\\Pqq/r");
    CLuNoteEditor& editor = *opened.getActiveEditor();
    ASSERT_THAT(linesOf(editor), ElementsAre("aaaa bbbb cccc dddd eeee ffff ", "gggg hhhh a/b iiii jjjj kkkk llll ",
                                             "mmmm nnnn oooo", "qq/r"));
    using Entries = CLuNoteEditorTracker::StackEntries;
    struct Case {
        const char* what;
        int startGlyph, startLine, endGlyph, endLine;
        int mode;
        Entries expected;
    };
    for (const Case& row : {
             Case{"from the slash on into the next line", 11, 1, 2, 2, CLuNoteEditorTracker::kTableCell,
                  Entries::Stack},
             Case{"the same, selected backwards", 2, 2, 11, 1, CLuNoteEditorTracker::kTableCell, Entries::Stack},
             Case{"ending before the slash", 20, 0, 5, 1, CLuNoteEditorTracker::kTableCell, Entries::None},
             Case{"over a paragraph break", 0, 2, 3, 3, CLuNoteEditorTracker::kTableCell, Entries::None},
             Case{"over lines of a note", 11, 1, 2, 2, CLuNoteEditorTracker::kMText, Entries::None},
         }) {
        editor.SetSel(row.startGlyph, row.startLine, row.endGlyph, row.endLine);
        EXPECT_EQ(CLuNoteEditorTracker::stackEntriesFor(editor, row.mode), row.expected) << row.what;
    }
}

TEST_F(ContextMenu, PasteNeedsSomethingOnTheClipboardAndEditingEntriesASelection)
{
    open(CLuNoteEditorTracker::kMText);
    QGuiApplication::clipboard()->clear();
    auto empty = menu();
    EXPECT_FALSE(entry(*empty, "Paste")->isEnabled());
    EXPECT_FALSE(entry(*empty, "Paste without Any Formatting")->isEnabled());
    EXPECT_FALSE(entry(*empty, "Cut")->isEnabled());

    // The clipboard takes ownership of the data, so it is not deleted here. It holds nothing but a
    // URL list, and that is enough to enable the paste entries.
    auto* data = new QMimeData;
    data->setUrls({QUrl("https://example.org/")});
    QGuiApplication::clipboard()->setMimeData(data);
    tracker->getActiveEditor()->selectAll();
    auto full = menu();
    EXPECT_TRUE(entry(*full, "Paste")->isEnabled());
    EXPECT_TRUE(entry(*full, "Paste without Character Formatting")->isEnabled());
    EXPECT_TRUE(entry(*full, "Cut")->isEnabled());
    EXPECT_TRUE(entry(*full, "UPPERCASE")->isEnabled());
    QGuiApplication::clipboard()->clear();
}

TEST_F(ContextMenu, TheCharacterSetsAreCheckedByTheirFontNumbers)
{
    open(CLuNoteEditorTracker::kMText);
    auto sets = std::unique_ptr<QMenu>(tracker->characterMenu(nullptr));
    EXPECT_EQ(sets->objectName(), "ContextMenu");
    EXPECT_EQ(sets->actions().size(), 14);
    EXPECT_TRUE(entry(*sets, "Western")->isChecked());
    EXPECT_THAT(entriesOf(*sets), IsSupersetOf({QString("Chinese GB2312"), QString("Chinese BIGS")}));
}

TEST_F(ContextMenu, AnEntryDoesWhatItsKeyDoesAndTheMoreMenuKeepsItsFlags)
{
    CLuNoteEditorTracker& opened = open(CLuNoteEditorTracker::kMText, "abc");
    auto built = menu();
    entry(*built, "Select All")->trigger();
    EXPECT_TRUE(opened.getActiveEditor()->isSelectAll());

    // Only the second flag is set: AutoCAPS is kept, while the find, character set and toolbar
    // entries are left out. The background mask entry is there as well.
    bool flags[] = {false, true, false, false};
    opened.setToolBarMoreMenuConfig(flags);
    auto more = std::unique_ptr<QMenu>(opened.buildMoreMenu());
    EXPECT_EQ(entry(*more, "Find and Replace..."), nullptr);
    EXPECT_NE(entry(*more, "AutoCAPS"), nullptr);
    EXPECT_EQ(entry(*more, "Character Set"), nullptr);
    EXPECT_EQ(entry(*more, "Show Toolbar"), nullptr);
    EXPECT_NE(entry(*more, "Background Mask.."), nullptr);
}

TEST_F(ContextMenu, PasteSpecialPastesOnceWithoutTheFormattingItNames)
{
    CLuNoteEditorTracker& opened = open(CLuNoteEditorTracker::kMText, "ab");
    CLuNoteEditor& editor = *opened.getActiveEditor();
    // Puts the same coded text on the clipboard each time, a right-aligned paragraph with an X in
    // color 1, and pastes it at the very start of the note. The new X is therefore glyph 0 even
    // when earlier ones follow it, and the result pairs the paragraph's alignment with that
    // glyph's color.
    const auto paste = [&](const QString& entryText) {
        auto* data = new QMimeData;
        data->setData("NOTE_CLIPBOARD_DATA", "\\pxqr;\\C1;X");
        QGuiApplication::clipboard()->setMimeData(data);
        editor.setMarkerPosition(0, 0);
        auto built = menu();
        entry(*built, entryText)->trigger();
        const CLuNoteGlyph* pasted = editor.lineAt(0)->glyphAt(0);
        return std::pair(editor.lineAt(0)->lineParaAlignment(), pasted->m_color);
    };
    // This is the color a pasted glyph should have once its own formatting is dropped.
    const OdCmColor own = editor.m_entityColor;
    EXPECT_EQ(paste("Paste without Paragraph Formatting"),
              std::pair(int(CLuNoteLine::kNotSet), OdCmColor::fromIndex(1)));
    EXPECT_EQ(paste("Paste without Any Formatting"), std::pair(int(CLuNoteLine::kNotSet), own));
    // The pastes share one editor, so plain Paste comes last: it leaves the paragraph
    // right-aligned, and the two checks before it need an alignment that is not set. It also shows
    // that what the earlier entries switched off does not carry over.
    EXPECT_EQ(paste("Paste"), std::pair(int(CLuNoteLine::kRight), OdCmColor::fromIndex(1)));
    EXPECT_FALSE(editor.m_modes.paste.withoutFormat || editor.m_modes.paste.withoutParagraphFormat);
    QGuiApplication::clipboard()->clear();
}
