#include "journeys/WindowJourney.h"

#include "fields/LuDlgField.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "sdk/entities/text/OdDbText.h"

#include <QAction>
#include <QInputMethodEvent>
#include <QTableView>
#include <QToolButton>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using Notes = WindowJourney;

std::vector<std::string> textsOf(const std::vector<OdDbEntityPtr>& entities)
{
    std::vector<std::string> texts;
    for (const OdDbEntityPtr& entity : entities) {
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts.push_back(QString(text->textString()).toStdString());
    }
    return texts;
}

int timesAsked(const std::string& history, const std::string& prompt)
{
    int times = 0;
    for (std::size_t at = history.find(prompt); at != std::string::npos; at = history.find(prompt, at + 1))
        ++times;
    return times;
}

/// A key posted, so that what it opens, such as a dialog, waits in a loop of its own while the next steps go on.
std::function<void()> postToFocus(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    return [=] {
        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease})
            QCoreApplication::postEvent(QApplication::focusWidget(), new QKeyEvent(type, key, modifiers));
    };
}

/// A key that the edit of a text hears wherever it is typed; a dialog that has closed leaves no widget focused here.
std::function<void()> keyToView(Qt::Key key)
{
    return [key] { QTest::keyClick(ACTIVE_DOCUMENT()->GetViewWidget(), key); };
}

/// A click on the row of the dialog's list that shows the text.
void chooseRow(const QDialog& dialog, const char* list, const char* text)
{
    auto* view = dialog.findChild<QTableView*>(list);
    ASSERT_TRUE(view) << list;
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << list << ": " << text;
    view->selectionModel()->setCurrentIndex(found.first(),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

/// The keys that end a single-line text go on to the command that placed it, which has ended: they start nothing.
TEST_F(Notes, EscapeKeepsANewSingleLineTextAndNeitherItNorReturnStartsTheCommandAgain)
{
    // The prompt says what the keys that end it do.
    std::string prompt;
    const auto readPrompt = [&prompt] { prompt = ACTIVE_DOCUMENT()->GetCommandLine()->GetPrompt().toStdString(); };
    work(
        {keys("simplenote 0,0 2 0 "), rest(50), readPrompt, keysToFocus("Kept"), keyToFocus(Qt::Key_Escape), rest(50)});
    EXPECT_THAT(textsOf(entities()), ElementsAre("Kept"));
    EXPECT_THAT(prompt, HasSubstr("Escape keeps what is typed"));

    work({keys("simplenote 0,-5 2 0 "), rest(50), keysToFocus("One"), keyToFocus(Qt::Key_Return), keysToFocus("Two"),
          keyToFocus(Qt::Key_Return), keyToFocus(Qt::Key_Return), rest(50)});
    EXPECT_THAT(textsOf(entities()), ElementsAre("Kept", "One", "Two"));
    EXPECT_EQ(timesAsked(history(), "Specify start point of text"), 2) << history();
    EXPECT_TRUE(ACTIVE_DOCUMENT()->GetCommandState()->IsQuiescent());
}

// A click on a single-line text being edited puts the caret where it was made; it does not end the edit.
TEST_F(Notes, AClickInsideASingleLineTextBeingEditedPlacesTheCaretThere)
{
    work({keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("abcdefgh"), keyToFocus(Qt::Key_Escape), rest(50),
          keys("editnote "), rest(50), click(1, 1), rest(100), click(3.3, 1), rest(50), keysToFocus("X"), rest(50),
          keyToFocus(Qt::Key_Return, Qt::ControlModifier), rest(50)});
    EXPECT_THAT(textsOf(entities()), ElementsAre(AllOf(StartsWith("ab"), EndsWith("gh"), HasSubstr("X"))));
    EXPECT_THAT(history(), Not(HasSubstr("Unknown command"))) << history();
}

// Leaving a drawing's tab while a text is written in place keeps the text as it stands, and what is typed next is for
// the drawing in view: it went into the text beneath the other tab.
TEST_F(Notes, KeepsATextAsTypedWhenItsTabIsLeftAndTheNextKeysGoToTheDrawingInView)
{
    CLuDocument* writing = ACTIVE_DOCUMENT();
    CLuDocument* other = workbench::newDrawing();
    work({clickTab("drawings", drawingTabOf(writing)), keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"),
          clickTab("drawings", drawingTabOf(other)), rest(50), keys("line 0,0 1,0  "), rest(50)});

    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    EXPECT_THAT(entities(), ElementsAre(IsLine({0, 0}, {1, 0}))) << history();
    EXPECT_THAT(textsOf(TestDrawing(writing->GetDatabase()).entities()), ElementsAre("Kept"));
    EXPECT_TRUE(writing->GetCommandState()->IsQuiescent()) << "the text is no longer being written";
}

/// An input method's word, not yet committed, as it reaches the widget with the keyboard.
std::function<void()> composeToFocus(const QString& word)
{
    return [word] {
        QInputMethodEvent composing(word, {});
        QApplication::sendEvent(QApplication::focusWidget(), &composing);
    };
}

// The same with a word that an input method still composes: the word is kept with the text, which was dropped. The
// mouse cannot leave the tab while a word is composed, but a drawing that opens meanwhile takes over.
TEST_F(Notes, KeepsAWordStillComposedWithTheTextWhenItsTabIsLeft)
{
    CLuDocument* writing = ACTIVE_DOCUMENT();
    CLuDocument* other = workbench::newDrawing();
    const Step showOther = [other] { GetLuSystemServices()->GetDocuments()->ActivateDocument(other); };
    work({clickTab("drawings", drawingTabOf(writing)), keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"),
          composeToFocus("ka"), showOther, rest(50)});

    EXPECT_THAT(textsOf(TestDrawing(writing->GetDatabase()).entities()), ElementsAre("Keptka")) << history();
    EXPECT_TRUE(writing->GetCommandState()->IsQuiescent());
}

// A text left being written beneath another tab, with nothing typed yet, and a command begun in the drawing in view:
// the next Return ended the text, whose loop could then end only after the command's, and from then on every key
// was held for after it, Escape too, so nothing ended the command and no key reached the drawing.
TEST_F(Notes, EscapeEndsACommandInTheDrawingInViewAfterATextWasLeftBeneathAnotherTab)
{
    CLuDocument* writing = ACTIVE_DOCUMENT();
    CLuDocument* other = workbench::newDrawing();
    work({clickTab("drawings", drawingTabOf(writing)), keys("simplenote 0,0 2 0 "), rest(50),
          clickTab("drawings", drawingTabOf(other)), rest(50), clickCommandButton("CIRCLE"), rest(50),
          key(Qt::Key_Return), key(Qt::Key_Escape), rest(50),
          [&] { EXPECT_TRUE(other->GetCommandState()->IsQuiescent()) << "Escape ended the command"; },
          keys("circle 0,0 1 "), rest(50)});

    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    EXPECT_THAT(entities(), ElementsAre(IsCircle({0, 0}, 1))) << history();
    EXPECT_THAT(TestDrawing(writing->GetDatabase()).entities(), IsEmpty()) << "no text was typed";
    EXPECT_FALSE(writing->GetCommandState()->IsBusy());
}

/// The field dialog's answer: the file name of the drawing.
void chooseTheFileName(CLuDlgField& dialog)
{
    for (const auto& [list, row] : {std::pair("tvCategory", "Document"), {"tvType", "Filename"}})
        chooseRow(dialog, list, row);
    dialog.accept();
}

/// The code of the one text of the drawing, which holds its fields; empty for a text without fields.
std::string fieldCodeOfTheText(OdDbDatabase* database)
{
    const std::vector<OdDbEntityPtr> texts = TestDrawing(database).entities();
    EXPECT_EQ(texts.size(), 1u);
    const OdDbTextPtr text = texts.empty() ? OdDbTextPtr() : OdDbText::cast(texts.front());
    const OdDbFieldPtr field = text ? text->getField("TEXT") : OdDbFieldPtr();
    return field ? QString(field->getFieldCode(OdDbField::kExpandedCode)).toStdString() : std::string();
}

// A line of a single-line text that holds a field is the field's text, and the text has no string of its own until
// the field is evaluated: the text whose last line it was was dropped as empty.
TEST_F(Notes, KeepsASingleLineTextWhoseLastLineHoldsAField)
{
    dialogs.operate<CLuDlgField>(chooseTheFileName);
    work({keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"), postToFocus(Qt::Key_F, Qt::ControlModifier),
          rest(100), keyToView(Qt::Key_Return), keyToView(Qt::Key_Return), rest(50)});
    EXPECT_THAT(fieldCodeOfTheText(ACTIVE_DOCUMENT()->GetDatabase()), MatchesRegex("Kept%<.*Filename.*>%"))
        << history();
    EXPECT_TRUE(ACTIVE_DOCUMENT()->GetCommandState()->IsQuiescent());
}

// The field dialog asks for an object and the drawing's tab is left meanwhile: the pick ends and the dialog comes
// back. The text is kept once the dialog has closed, with the field chosen there; it was kept at once, beneath the
// dialog, and the field was lost.
TEST_F(Notes, KeepsTheFieldChosenAfterLeavingTheDrawingInThePickOfItsDialog)
{
    CLuDocument* writing = ACTIVE_DOCUMENT();
    CLuDocument* other = workbench::newDrawing();
    dialogs.operate<CLuDlgField>([](CLuDlgField& dialog) {
        chooseRow(dialog, "tvCategory", "Entities");
        chooseRow(dialog, "tvType", "Entity");
        QTest::mouseClick(dialog.findChild<QToolButton*>("Btn_SelectEntity"), Qt::LeftButton);
    });
    dialogs.operate<CLuDlgField>(chooseTheFileName);
    work({clickTab("drawings", drawingTabOf(writing)), keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"),
          postToFocus(Qt::Key_F, Qt::ControlModifier), rest(50), clickTab("drawings", drawingTabOf(other)), rest(100)});

    EXPECT_THAT(fieldCodeOfTheText(writing->GetDatabase()), MatchesRegex("Kept%<.*Filename.*>%"));
    EXPECT_TRUE(writing->GetCommandState()->IsQuiescent());
}

/// A text written in place and left unfinished as its drawing or the window closes. The question about the drawing's
/// changes came while the text was still outside it, so a new drawing closed without a word and the text was lost.
class ClosingWhileWriting : public WindowJourney {
protected:
    /// Writes "Kept" into a new text, and then what `more` types, closes as the step does, saves when asked, and
    /// gives the texts of the file.
    std::vector<std::string> textsSavedOnClosing(
        const Step& close, const Step& more = [] {})
    {
        const QTemporaryDir folder;
        dialogs.press(QMessageBox::Save);
        dialogs.operate<QFileDialog>([&](QFileDialog& dialog) {
            dialog.findChild<QLineEdit*>("fileNameEdit")->setText(folder.filePath("kept"));
            static_cast<QDialog&>(dialog).accept();
        });
        work({keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"), more, close, rest(50)});
        return textsOf(TestDrawing(CLuDatabase::LoadFile(folder.filePath("kept.dxf"))).entities());
    }
};

TEST_F(ClosingWhileWriting, AsksAboutTheTextWhenItsTabClosesAndSavesIt)
{
    EXPECT_THAT(textsSavedOnClosing(closeTab(ACTIVE_DOCUMENT())), ElementsAre("Kept"));
    EXPECT_EQ(GetLuSystemServices()->GetDocuments()->GetDocumentCount(), 1);
}

TEST_F(ClosingWhileWriting, AsksAboutTheTextWhenTheWindowClosesAndSavesIt)
{
    EXPECT_THAT(textsSavedOnClosing([this] { window.close(); }), ElementsAre("Kept"));
    EXPECT_FALSE(window.isVisible());
}

// The window closed twice while a text is written is one quit: both closes waited for the text to be added, and the
// second asked again after the first had been cancelled.
TEST_F(ClosingWhileWriting, ClosingTheWindowTwiceAsksOnce)
{
    dialogs.press(QMessageBox::Cancel);
    const Step closeTwice = [this] {
        window.close();
        window.close();
    };
    work({keys("simplenote 0,0 2 0 "), rest(50), keysToFocus("Kept"), closeTwice, rest(50)});
    EXPECT_EQ(dialogs.messages().size(), 1) << dialogs.messages().join("; ").toStdString();
    EXPECT_TRUE(window.isVisible());
}

// A word that an input method still composes is part of the text when the program is quit or the tab closed: the
// text was dropped without a word. (A close of the window itself is refused while a word is composed.)
TEST_F(ClosingWhileWriting, KeepsAWordStillComposedWhenTheProgramIsQuit)
{
    const Step quit = [this] { window.findChild<QAction*>("QUIT")->trigger(); };
    EXPECT_THAT(textsSavedOnClosing(quit, composeToFocus("ka")), ElementsAre("Keptka"));
    EXPECT_FALSE(window.isVisible());
}

TEST_F(ClosingWhileWriting, KeepsAWordStillComposedWhenTheTabIsClosed)
{
    EXPECT_THAT(textsSavedOnClosing(closeTab(ACTIVE_DOCUMENT()), composeToFocus("ka")), ElementsAre("Keptka"));
}

} // namespace
