/*
 * Runs CLuDlgMText on a note in a test drawing and checks three things: what the text box shows,
 * what the controls say and which contents string ends up in the note. The usual path is open(),
 * then select() and the widget accessors to edit as a user would, then saveAndClose() or a button
 * to leave, then a look at note->contents(). The accessors read the current dialog, so open() has
 * to come first, and answers for modal dialogs are queued before the step that raises them.
 * Besides the fixture's note, style and dialog, the tests share the CLuMTextParser singleton,
 * which lives beyond a single fixture unless it is destroyed.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "controls/colour/LuQtColorComboBox.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "fields/LuDlgField.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/ui/LuModalResponder.h"
#include "notes/dialogs/LuMTextFieldHandler.h"
#include "notes/dialogs/LuMTextParser.h"
#include "notes/dialogs/LuRichTextFormat.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "textdialogs/notes/LuDlgMText.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/colour/LuQtColorPicker.h"
#include "widgets/combos/LuQtFontCombobox.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTextBlock>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// The dialog with its display scale in view.
class OpenedDialog : public CLuDlgMText {
public:
    using CLuDlgMText::CLuDlgMText;
    using CLuDlgMText::m_dScaleFactor;
};

/// A note in the style "Notes" (Arial, no height of its own) at text height 2.5, and the dialog opened on it.
class NoteEditDialog : public DocumentTest {
protected:
    NoteEditDialog()
    {
        notesStyle = addStyle("Notes", "Arial", 0.0);
        note = OdDbMText::createObject();
        note->setTextStyle(notesStyle);
        note->setTextHeight(2.5);
        note->setAttachment(OdDbMText::kTopLeft);
        drawing.add(note);
    }
    ~NoteEditDialog() override
    {
        // The dialog goes first, while the converter still exists. Left to the member's own
        // destruction, it would be torn down after this body and so after destroyInstance().
        dialog.reset();
        CLuMTextParser::destroyInstance();
    }

    // Adds a text style to the drawing's style table and returns its id. A height of 0.0 means
    // that the style sets none, so choosing it in the dialog gives the note TEXTSIZE; a height
    // such as 7.0 is passed on to the note.
    OdDbObjectId addStyle(const char* name, const char* font, double height)
    {
        const auto style = OdDbTextStyleTableRecord::createObject();
        style->setName(name);
        style->setFont(font, false, false, 0, 34);
        style->setTextSize(height);
        return database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(style);
    }

    // Replaces contents and height of the shared note and opens a new dialog on it, so one test
    // can start over as often as it likes. The note's text style is left alone: a test that wants
    // another one sets it before calling this.
    OpenedDialog& open(const QString& contents, double height = 2.5)
    {
        // Assigning the new dialog without this would construct it while the old one was still
        // alive, and the old destructor would then run after the new dialog had set itself up.
        dialog.reset();
        note->upgradeOpen();
        note->setContents(contents);
        note->setTextHeight(height);
        dialog = std::make_unique<OpenedDialog>(document, io(), note, 1254, nullptr, false);
        return *dialog;
    }

    // Finds a widget of the current dialog by type and object name, at any depth. The reference
    // ends with that dialog, so fetch it again after the next open().
    template <class Widget = QToolButton>
    Widget& part(const char* name) const
    {
        auto* widget = dialog->findChild<Widget*>(name);
        EXPECT_TRUE(widget) << name;
        return *widget;
    }
    QToolButton& button(const char* name) const { return part<QToolButton>(name); }
    QTextEdit& edit() const { return part<QTextEdit>("textEdit"); }
    QPushButton& box(QDialogButtonBox::StandardButton which) const
    {
        return *part<QDialogButtonBox>("buttonBox").button(which);
    }
    QTextDocument& text() const { return *edit().document(); }

    /// Puts the cursor there, with a selection back to `anchor` when one is given.
    void select(int position, int anchor = -1) const
    {
        QTextCursor cursor(&text());
        // The first move sets anchor and position together, the second drags the position alone.
        // On "abc", select(2, 0) selects "ab" with the cursor after the b, while select(3) puts
        // both ends at 3 and selects nothing.
        cursor.setPosition(anchor < 0 ? position : anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        // textCursor objects are copies, so the widget takes the selection, and updates its
        // buttons, when the cursor is handed back here.
        edit().setTextCursor(cursor);
    }
    void typeText(const QString& typed) const { QTest::keyClicks(&edit(), typed); }

    OdDbObjectId notesStyle;
    OdDbMTextPtr note;
    std::unique_ptr<OpenedDialog> dialog;
};

TEST_F(NoteEditDialog, BuildsItsFormWithTheButtonsInTheirFirstState)
{
    open("abc");
    EXPECT_EQ(dialog->objectName(), "CLuDlgMText");
    EXPECT_EQ(dialog->windowTitle(), "Edit Note");
    EXPECT_EQ(dialog->GetHelpId(), 3081);
    EXPECT_FALSE(button("btnToUppercase").isEnabled());
    EXPECT_FALSE(button("btnToLowercase").isEnabled());
    const QStringList emphasis = {"btnTextBold", "btnTextItalic", "btnTextUnderline", "btnTextOverline"};
    for (QToolButton* each : dialog->findChildren<QToolButton*>()) {
        // Comparing for equality checks both directions: the four emphasis buttons must be
        // checkable and every other tool button must not be.
        EXPECT_EQ(each->isCheckable(), emphasis.contains(each->objectName())) << each->objectName().toStdString();
        EXPECT_FALSE(each->isChecked()) << each->objectName().toStdString();
    }
    auto& height = part<CLuQtUnitSpinBox>("textHeightEdit");
    EXPECT_DOUBLE_EQ(height.minimum(), 0.01);
    EXPECT_DOUBLE_EQ(height.maximum(), 5000.0);
    // Its arrows step by a tenth.
    height.setValue(2.5);
    height.stepBy(1);
    EXPECT_NEAR(height.value(), 2.6, 1e-9);
    height.stepBy(-3);
    EXPECT_NEAR(height.value(), 2.3, 1e-9);
    EXPECT_EQ(button("btnSpecialChars").text(), "Special Characters");
    EXPECT_TRUE(button("btnSpecialChars").icon().isNull());
    EXPECT_EQ(button("btnSpecialChars").popupMode(), QToolButton::MenuButtonPopup);
    EXPECT_EQ(button("btnAddField").text(), "");
    EXPECT_EQ(button("btnAddField").toolTip(), "Field");
    EXPECT_EQ(button("btnNumberedList").toolTip(), "Create new: numbered list");
    EXPECT_TRUE(part<CLuQtDialogButtonBox>("buttonBox").button(QDialogButtonBox::Help));
}

// An unmodified document must not be converted back. The converter writes its own form, with
// braces round the whole text, so a rewrite would show up here even though the text looks the
// same.
TEST_F(NoteEditDialog, OpeningAndOkWithoutAChangeLeavesTheNoteAsItWas)
{
    // Contents that a writer would put otherwise: no braces round them, codes in another order.
    const QString contents = "\\fArial|b1|i0;Bold\\P{\\C1;red} %%d and \\H2x;big";
    open(contents);
    EXPECT_FALSE(text().isModified());
    EXPECT_FALSE(button("btnUndo").isEnabled());
    dialog->saveAndClose();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(note->contents(), contents);
    // The dialog object still exists at this point; it is saving and closing that must release the
    // singleton.
    EXPECT_EQ(CLuMTextParser::getInstance(), nullptr);
}

TEST_F(NoteEditDialog, WritesTypedTextOnOkAndLeavesTheNoteOnCancel)
{
    open("abc");
    select(3);
    typeText("de");
    EXPECT_TRUE(button("btnUndo").isEnabled());
    dialog->closeDialog();
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(note->contents(), "abc");

    // Control with either Return key accepts.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        // open() puts "abc" back, because the previous key has already written its result into the
        // note.
        open("abc");
        select(3);
        typeText("de");
        // The modifier decides: Return without Control starts a new paragraph instead of
        // accepting.
        QTest::keyClick(&edit(), key, Qt::ControlModifier);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << key;
        EXPECT_EQ(note->contents(), "{abcde}") << key;
    }
}

TEST_F(NoteEditDialog, ReturnStartsAParagraphAndUndoTakesTypingBack)
{
    open("abc");
    select(3);
    QTest::keyClick(&edit(), Qt::Key_Return);
    typeText("x");
    EXPECT_TRUE(dialog->isVisible() || dialog->result() == 0);
    EXPECT_EQ(text().blockCount(), 2);
    // Two undo steps are expected, the typed x and then the paragraph break. The single redo below
    // brings back the break alone, which is enough for two blocks.
    button("btnUndo").click();
    button("btnUndo").click();
    EXPECT_EQ(text().toPlainText(), "abc");
    EXPECT_FALSE(button("btnUndo").isEnabled());
    button("btnRedo").click();
    EXPECT_EQ(text().blockCount(), 2);
}

TEST_F(NoteEditDialog, ASelectionEnablesCutCopyAndTheCaseButtons)
{
    open("abc");
    const auto enabled = [&] {
        return std::vector<bool>{button("btnCut").isEnabled(), button("btnCopy").isEnabled(),
                                 button("btnToUppercase").isEnabled(), button("btnToLowercase").isEnabled()};
    };
    select(2, 0);
    EXPECT_THAT(enabled(), ElementsAre(true, true, true, true));
    // A cursor without a selection has to switch all four buttons off again, not just leave them
    // as the last selection set them.
    select(1);
    EXPECT_THAT(enabled(), ElementsAre(false, false, false, false));
}

TEST_F(NoteEditDialog, OpensWithTheTextBoxTakingTheKeysAndPastesWhatTheClipboardHolds)
{
    // Filled before open() to check the paste button's first state; the changes further down check
    // that it follows the clipboard while the dialog is open.
    QApplication::clipboard()->setText("pasted ");
    open("abc");
    EXPECT_EQ(dialog->focusWidget(), &edit()) << "typing goes into the text at once";
    ASSERT_TRUE(button("btnPaste").isEnabled());
    select(0);
    button("btnPaste").click();
    EXPECT_EQ(text().toPlainText(), "pasted abc");
    // A clipboard emptied of its text leaves nothing to paste.
    QApplication::clipboard()->setText("");
    EXPECT_FALSE(button("btnPaste").isEnabled());
    QApplication::clipboard()->setText("again");
    EXPECT_TRUE(button("btnPaste").isEnabled());
}

// Upper case is a character format here, not a change of letters: the document still reads "abc"
// after the click, and the capitals appear when the text is written, as "{ABc}".
TEST_F(NoteEditDialog, ConvertsCaseOnlyAsShownAndWritesItInThatCase)
{
    open("abc");
    select(2, 0);
    button("btnToUppercase").click();
    EXPECT_EQ(text().toPlainText(), "abc");
    dialog->saveAndClose();
    EXPECT_EQ(note->contents(), "{ABc}");
}

// Choosing a style changes the note at once, while the dialog is still open. Leaving without Ok
// therefore has to put the old style and height back, and each way out is tried separately because
// each enters the dialog by a different route.
TEST_F(NoteEditDialog, GivesEveryWayOutButOkTheNotesOwnStyleAndHeightBack)
{
    // Differs from both 2.5 and 7.0, so a height taken from the drawing by mistake could not pass
    // for the note's own or the style's.
    database()->set(OdVar::TEXTSIZE, 0.2);
    const OdDbObjectId wide = addStyle("Wide", "Courier New", 7.0);
    const auto chooseWide = [&] {
        dialog->show();
        part<CLuQtTextStyleCombobox>("textStylecomboBox").Update();
        part<CLuQtTextStyleCombobox>("textStylecomboBox")
            .setCurrentIndex(part<CLuQtTextStyleCombobox>("textStylecomboBox").findText("Wide"));
    };
    using Leave = std::function<void()>;
    // The actions capture the fixture rather than a dialog, so each works on whichever dialog the
    // latest open() has made.
    const std::pair<const char*, Leave> ways[] = {
        {"Cancel", [&] { box(QDialogButtonBox::Cancel).click(); }},
        {"Escape", [&] { QTest::keyClick(dialog.get(), Qt::Key_Escape); }},
        {"close button", [&] { dialog->close(); }},
    };
    for (const auto& [name, leave] : ways) {
        open("abc", 2.5);
        chooseWide();
        EXPECT_EQ(note->textStyle(), wide) << name;
        EXPECT_DOUBLE_EQ(note->textHeight(), 7.0) << name;
        leave();
        EXPECT_EQ(note->textStyle(), notesStyle) << name;
        EXPECT_DOUBLE_EQ(note->textHeight(), 2.5) << name;
        EXPECT_EQ(note->contents(), "abc") << name;
        // The dialog is closed but not yet destroyed, so this release comes from closing and not
        // from the destructor.
        EXPECT_FALSE(CLuMTextParser::getInstance()) << name << ": the converter lets go of the note";
    }

    open("abc", 2.5);
    chooseWide();
    box(QDialogButtonBox::Ok).click();
    EXPECT_EQ(note->textStyle(), wide);
    EXPECT_DOUBLE_EQ(note->textHeight(), 7.0);
}

TEST_F(NoteEditDialog, AStyleWithoutAHeightTakesTheDrawingsTextSize)
{
    database()->set(OdVar::TEXTSIZE, 0.2);
    const OdDbObjectId free = addStyle("Free", "Courier New", 0.0);
    open("abc", 2.5);
    dialog->show();
    part<CLuQtTextStyleCombobox>("textStylecomboBox").Update();
    part<CLuQtTextStyleCombobox>("textStylecomboBox")
        .setCurrentIndex(part<CLuQtTextStyleCombobox>("textStylecomboBox").findText("Free"));
    EXPECT_EQ(note->textStyle(), free);
    // The note's former 2.5 is not kept: with a style height of 0.0, the drawing's 0.2 takes its
    // place in the note and in the height box.
    EXPECT_DOUBLE_EQ(note->textHeight(), 0.2);
    EXPECT_DOUBLE_EQ(part<CLuQtUnitSpinBox>("textHeightEdit").value(), 0.2);

    // An annotative style's height is on paper: the note takes it at the current annotation scale.
    const OdDbObjectId annotative = addStyle("Paper", "Courier New", 3.0);
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(annotative, true, false));
    database()->set(OdVar::CANNOSCALE, OdString("1:2"));
    // The expected height below rests on this factor: 3.0 on paper divided by 0.5 gives 6.0 in the
    // drawing.
    ASSERT_DOUBLE_EQ(database()->get(OdVar::CANNOSCALEVALUE), 0.5);
    part<CLuQtTextStyleCombobox>("textStylecomboBox").Update();
    part<CLuQtTextStyleCombobox>("textStylecomboBox")
        .setCurrentIndex(part<CLuQtTextStyleCombobox>("textStylecomboBox").findText("Paper"));
    EXPECT_EQ(note->textStyle(), annotative);
    EXPECT_DOUBLE_EQ(note->textHeight(), 6.0);
}

TEST_F(NoteEditDialog, ShowsAHugeRunSmallerAndWritesItAtItsOwnHeight)
{
    OpenedDialog& shown = open("a{\\H40;b}", 1.0);
    // The note's own text height shows at 20 points, so with a height of 1.0 the run of height 40
    // would need 800. The whole display is scaled to bring the largest run down to 250 points: 250
    // / 800 = 0.3125.
    EXPECT_DOUBLE_EQ(shown.m_dScaleFactor, 0.3125);
    select(2);
    EXPECT_DOUBLE_EQ(edit().textCursor().charFormat().fontPointSize(), 250.0);
    // The height box reports drawing units with the display scale taken out: 250 / 20 / 0.3125 =
    // 40.
    EXPECT_NEAR(part<CLuQtUnitSpinBox>("textHeightEdit").value(), 40.0, 1e-9);
    typeText("c");
    dialog->saveAndClose();
    // Heights are written as a factor of the note's text height, 40 / 1.0, hence "\H40x;" where
    // the source had the absolute "\H40;". The c takes the height of the b before it.
    EXPECT_EQ(note->contents(), "{a\\H40x;bc}");
}

// Saving takes the display scale out of the text before it is written. After a refused save the
// dialog stays in use, so the second save must not take it out again: 40 / 0.3125 would give a
// height of 128.
TEST_F(NoteEditDialog, ScalesAHugeRunBackOnceWhenTheFirstWriteIsRefused)
{
    DialogAnswers answers;
    // Answers are used up in the order they are queued: Cancel for the first save, Ok for the
    // second.
    answers.press(QMessageBox::Cancel);
    answers.press(QMessageBox::Ok);
    // The long tail of x is what makes saving ask; the shorter text with the same huge run in the
    // test above is saved without a question.
    open("a{\\H40;b}" + QString(32010, 'x'), 1.0);
    select(1);
    typeText("y");
    dialog->saveAndClose();
    EXPECT_NE(dialog->result(), QDialog::Accepted);
    // The refused save must leave the note untouched, still with the absolute height code and
    // without the typed y.
    EXPECT_TRUE(note->contents().startsWith("a{\\H40;"));
    dialog->saveAndClose();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(note->contents().startsWith("{ay\\H40x;b")) << note->contents().left(20).toStdString();
}

// 500 points is already too large to show: a note holding it opens at half the size, and typing it asks.
TEST_F(NoteEditDialog, AHeightShowingAtExactlyTheLimitIsShownAtHalfIt)
{
    // 25 times 20 points is exactly 500, and the limit counts as too large: 250 / 500 = 0.5.
    EXPECT_DOUBLE_EQ(open("a{\\H25;b}", 1.0).m_dScaleFactor, 0.5);

    open("ab", 1.0);
    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    select(2, 1);
    // Setting the value acts on the selected b straight away and raises the question, so the
    // answer has to be waiting already.
    part<CLuQtUnitSpinBox>("textHeightEdit").setValue(25.0);
    EXPECT_DOUBLE_EQ(dialog->m_dScaleFactor, 0.5);
    select(2);
    EXPECT_NEAR(edit().textCursor().charFormat().fontPointSize(), 250.0, 1e-9);
}

TEST_F(NoteEditDialog, TypingAHeightThatWouldShowTooLargeAsksAndRescalesTheWholeNote)
{
    open("ab", 1.0);
    DialogAnswers answers;
    answers.press(QMessageBox::Cancel);
    select(2, 1);
    part<CLuQtUnitSpinBox>("textHeightEdit").setValue(30.0);
    // At 30 the text would show at 600 points. Cancel refuses the rescaling and the display stays
    // at full size.
    EXPECT_DOUBLE_EQ(dialog->m_dScaleFactor, 1.0);

    answers.press(QMessageBox::Ok);
    part<CLuQtUnitSpinBox>("textHeightEdit").setValue(31.0);
    // 31 times 20 is 620 points, so the scale becomes 250 / 620, about 0.403. It applies to the a
    // as well, which shrinks on screen from 20 to about 8 points.
    EXPECT_NEAR(dialog->m_dScaleFactor, 250.0 / 620.0, 1e-12);
    select(2);
    EXPECT_NEAR(edit().textCursor().charFormat().fontPointSize(), 250.0, 1e-9);
    dialog->saveAndClose();
    // The a is written without a height code: its smaller size on screen comes from the display
    // scale and must not reach the note.
    EXPECT_EQ(note->contents(), "{a\\H31x;b}");
}

TEST_F(NoteEditDialog, FormatsTheSelectionWithEachEmphasisButtonAndAFontAndWritesTheirCodes)
{
    open("abc");
    select(2, 1);
    for (const char* emphasis : {"btnTextBold", "btnTextItalic", "btnTextUnderline", "btnTextOverline"})
        button(emphasis).click();
    auto& fonts = part<CLuQtFontCombobox>("fontComboBox");
    const int serif = fonts.findText("Liberation Serif");
    // The font has to be installed on the machine that runs the test; stopping here tells that
    // apart from a failure to write the font.
    ASSERT_GE(serif, 0);
    fonts.setCurrentIndex(serif);
    // Qt emits textActivated for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent by hand.
    emit fonts.textActivated(fonts.itemText(serif));
    dialog->saveAndClose();
    const QString written = note->contents();
    EXPECT_TRUE(written.startsWith("{a")) << written.toStdString();
    // Bold and italic travel inside the font code, underline and overline have codes of their own.
    // The checks leave the order of the codes open and pin just the plain a before them and the
    // plain c after them.
    EXPECT_TRUE(written.contains("\\fLiberation Serif|b1|i1")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\L")) << written.toStdString();
    EXPECT_TRUE(written.contains("\\O")) << written.toStdString();
    EXPECT_TRUE(written.endsWith("c}")) << written.toStdString();
}

// The colour picker opens once its row has been chosen, and only the colour picked there is given to the selection:
// the colours that the selection had stay as they were while the picker is open.
TEST_F(NoteEditDialog, TheColourPickerGivesTheSelectionOnlyThePickedColour)
{
    // Two runs of different colours, so that any colour applied to the whole selection too early
    // would change the HTML compared below.
    open("{\\C1;H}{\\C5;i}").show();
    select(2, 0);
    const QString before = text().toHtml();
    int pickersRun = 0;
    const CLuModalResponder responder([&](QDialog& shown) {
        auto* picker = qobject_cast<CLuQtColorPicker*>(&shown);
        // A failed assertion returns from this responder alone; the test itself goes on and fails
        // on its later checks.
        ASSERT_TRUE(picker) << shown.metaObject()->className();
        ++pickersRun;
        EXPECT_EQ(text().toHtml().toStdString(), before.toStdString()) << "nothing is given before the user has picked";
        picker->findChild<QTabWidget*>()->setCurrentIndex(0);
        picker->findChild<QWidget*>("tab")->findChild<QLineEdit*>("lineEdit")->setText("3");
        picker->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    auto& colours = part<CLuQtColorComboBox>("colorComboBox");
    colours.Update();
    // The last row is the one that opens the picker instead of naming a colour.
    colours.setCurrentIndex(colours.count() - 1);
    // The picker is opened through a queued call. Delivering the pending calls here runs it at
    // once, inside this statement; otherwise the test would go on to save before any picker had
    // appeared.
    QCoreApplication::sendPostedEvents(&colours, QEvent::MetaCall);
    // Proves that the responder ran exactly once; without this, its checks could be skipped
    // unnoticed.
    EXPECT_EQ(pickersRun, 1);
    dialog->saveAndClose();
    // With the same colour the two former runs become one, so a single colour code covers both
    // letters.
    EXPECT_EQ(note->contents().toStdString(), "{\\C3;Hi}");
}

TEST_F(NoteEditDialog, ShowsTheFormatUnderTheCursorInTheControls)
{
    open("{\\C1;red}plain", 2.5);
    select(1);
    EXPECT_EQ(part<CLuQtColorComboBox>("colorComboBox").getColor(), OdCmColor::fromIndex(1));
    QTextCharFormat black;
    black.setForeground(Qt::black);
    dialog->currentCharFormatChanged(black);
    // Black text is shown as ByLayer. The slot is called directly with a made-up format, so the
    // text itself stays unchanged.
    EXPECT_TRUE(part<CLuQtColorComboBox>("colorComboBox").getColor().isByLayer());

    // Pins the threshold for the bold button: a weight of 57 leaves it up, 58 presses it.
    for (const auto& [weight, bold] : {std::pair{57, false}, std::pair{58, true}}) {
        QTextCharFormat format = edit().currentCharFormat();
        format.setFontWeight(weight);
        dialog->currentCharFormatChanged(format);
        EXPECT_EQ(button("btnTextBold").isChecked(), bold) << weight;
    }
}

TEST_F(NoteEditDialog, AlignsAParagraphKeepingTheOtherDirectionsAlignment)
{
    struct Case {
        const char* name;
        Qt::Alignment before;
        const char* button;
        Qt::Alignment after;
    };
    const Case cases[] = {
        {"left on bottom right", Qt::AlignBottom | Qt::AlignRight, "btnAlignLeft", Qt::AlignBottom | Qt::AlignLeft},
        {"top on centred", Qt::AlignHCenter, "btnAlignTop", Qt::AlignTop | Qt::AlignHCenter},
        {"right on unset", {}, "btnAlignRight", Qt::AlignRight},
        {"centre on top left", Qt::AlignTop | Qt::AlignLeft, "btnAlignCenterHor", Qt::AlignTop | Qt::AlignHCenter},
        {"bottom on right", Qt::AlignRight, "btnAlignBottom", Qt::AlignBottom | Qt::AlignRight},
        {"middle on bottom centre", Qt::AlignBottom | Qt::AlignHCenter, "btnAlignCenterVer",
         Qt::AlignVCenter | Qt::AlignHCenter},
    };
    for (const Case& row : cases) {
        open("abc");
        QTextBlockFormat format;
        // The unset case leaves the property out of the format altogether instead of storing an
        // alignment of zero.
        if (row.before)
            format.setAlignment(row.before);
        QTextCursor(&text()).setBlockFormat(format);
        button(row.button).click();
        EXPECT_EQ(text().firstBlock().blockFormat().alignment(), row.after) << row.name;
    }
}

TEST_F(NoteEditDialog, MakesAndRemovesANumberedListAsOneUndoStep)
{
    open("one\\Ptwo\\Pthree");
    // characterCount() includes the closing paragraph separator, so the last cursor position is
    // one less. Here 13 characters, breaks included, give a count of 14 and a selection from 0 to
    // 13.
    select(text().characterCount() - 1, 0);
    button("btnNumberedList").click();
    QStringList paragraphs;
    for (QTextBlock block = text().firstBlock(); block.isValid(); block = block.next()) {
        paragraphs << block.text();
        // The two values make a hanging indent: lines start at 36, and the first line is pulled
        // back by 36 to 0, where its label stands.
        EXPECT_DOUBLE_EQ(block.blockFormat().leftMargin(), 36.0);
        EXPECT_DOUBLE_EQ(block.blockFormat().textIndent(), -36.0);
    }
    // Labels are ordinary text at the start of each paragraph, a number, a full stop and a tab.
    // They count as characters, which is why the selection is measured afresh before the second
    // click.
    EXPECT_EQ(paragraphs, QStringList({"1.\tone", "2.\ttwo", "3.\tthree"}));

    select(text().characterCount() - 1, 0);
    // Every selected paragraph carries a label of this kind, so the same button now takes the
    // labels off.
    button("btnNumberedList").click();
    EXPECT_EQ(text().toPlainText(), "one\ntwo\nthree");

    // One step restores all three labels and the next removes all three, although each click
    // changed three paragraphs.
    button("btnUndo").click();
    EXPECT_EQ(text().toPlainText(), "1.\tone\n2.\ttwo\n3.\tthree");
    button("btnUndo").click();
    EXPECT_EQ(text().toPlainText(), "one\ntwo\nthree");
}

TEST_F(NoteEditDialog, LabelsMixedOrEmptySelectionsAndLowerCaseLabelsStayLowerCase)
{
    open("1.\tone\\Ptwo");
    select(text().characterCount() - 1, 0);
    button("btnLowercaseAlphaList").click();
    // With one paragraph labelled and one not, the button adds labels to both and keeps the old
    // "1." as part of the text.
    EXPECT_EQ(text().toPlainText(), "a.\t1.\tone\nb.\ttwo");

    // A cursor at the very start of a paragraph labels it once more; a selection that ends at the start of a
    // paragraph leaves that one out.
    open("1.\tone\\Ptwo");
    select(0);
    button("btnNumberedList").click();
    EXPECT_EQ(text().toPlainText(), "1.\t1.\tone\ntwo");
    open("one\\Ptwo");
    // Position 4 is the start of "two": three letters and the break come before it.
    select(4, 0);
    button("btnNumberedList").click();
    EXPECT_EQ(text().toPlainText(), "1.\tone\ntwo");

    open("{\\C1;abc}");
    select(0);
    QTextCharFormat upper;
    upper.setFontCapitalization(QFont::AllUppercase);
    QTextCursor(&text()).setBlockCharFormat(upper);
    button("btnLowercaseAlphaList").click();
    // Reads the format of the character before the cursor, the a of the new label. It must be in
    // mixed case, or the label would be shown, and later written, as a capital.
    select(1);
    EXPECT_EQ(edit().textCursor().charFormat().fontCapitalization(), QFont::MixedCase);
    EXPECT_EQ(text().toPlainText(), "a.\tabc");
}

TEST_F(NoteEditDialog, CountsListItemsOnAfterEachReturn)
{
    open("x");
    const std::pair<const char*, const char*> items[] = {
        {"9.\tnine", "10.\t"}, {"z.\t", "aa.\t"},  {"AZ.\tx", "BA.\t"}, {"zz.\t", "aaa.\t"},
        {"1. no tab", ""},     {" 1.\tspace", ""}, {"plain", ""},
    };
    // nextItem() gives the label that follows a paragraph's own. Letters carry like digits without
    // a zero: z goes to aa, AZ to BA, zz to aaa. A missing tab or a leading space means that the
    // paragraph is no list item and the result is empty, whereas a label with no text after it
    // still counts on.
    for (const auto& [paragraph, next] : items)
        EXPECT_EQ(dialog->nextItem(paragraph), next) << paragraph;

    open("9.\tnine");
    select(text().characterCount() - 1);
    QTest::keyClick(&edit(), Qt::Key_Return);
    EXPECT_EQ(text().lastBlock().text(), "10.\t");
    QTest::keyClick(&edit(), Qt::Key_Return);
    EXPECT_EQ(text().lastBlock().text(), "11.\t");
    // One undo takes back the whole Return, its label with its paragraph.
    button("btnUndo").click();
    EXPECT_EQ(text().toPlainText(), "9.\tnine\n10.\t");
}

TEST_F(NoteEditDialog, OffersTheSpecialCharactersAndInsertsThem)
{
    open("ab");
    QMenu* menu = button("btnSpecialChars").menu();
    ASSERT_TRUE(menu);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << (action->isSeparator() ? QString("-") : action->text());
    // Text after the tab is the code for the character. The separator counts as an action too, so
    // indexes into this menu have to include it.
    EXPECT_EQ(texts, QStringList({"Degrees\t%%d", "Plus/Minus\t%%p", "Diameter\t%%c", "-", "Almost equal\t\\U+2248",
                                  "Delta\t\\U+0394", "Identity\t\\U+2261", "Not equal\t\\U+2260", "Ohm\t\\U+2126",
                                  "Omega\t\\U+03A9", "Squared\t\\U+00B2", "Cubed\t\\U+00B3"}));
    select(1);
    menu->actions().at(0)->trigger();
    EXPECT_EQ(text().toPlainText(), QString::fromUtf8("a\u00B0b"));
    // Called without a menu action behind it, the slot has no character to insert and must leave
    // the text alone.
    dialog->insertSpecialChar();
    EXPECT_EQ(text().toPlainText(), QString::fromUtf8("a\u00B0b"));
    dialog->saveAndClose();
    // The degree sign goes back to the note as its %%d code, not as the character itself.
    EXPECT_EQ(note->contents(), "{a%%db}");
}

// The note's shape font has no Ohm sign: that one character shows in an outline font, and typing goes on in the
// shape font.
TEST_F(NoteEditDialog, ShowsASpecialCharacterThatTheShapeFontLacksInAnOutlineFont)
{
    // Set before open(), which changes contents and height but keeps this style.
    note->setTextStyle(database()->getTextStyleStandardId());
    open("ab");
    select(1);
    QMenu* menu = button("btnSpecialChars").menu();
    ASSERT_TRUE(menu);
    const QList<QAction*> actions = menu->actions();
    const auto ohm = std::find_if(actions.begin(), actions.end(),
                                  [](const QAction* action) { return action->text().startsWith("Ohm"); });
    ASSERT_NE(ohm, actions.end());
    (*ohm)->trigger();
    typeText("x");
    const auto familyAt = [&](int position) {
        QTextCursor cursor(&text());
        // A cursor's charFormat() describes the character before it, hence the step of one to read
        // the character at the given position.
        cursor.setPosition(position + 1);
        return cursor.charFormat().fontFamily();
    };
    EXPECT_EQ(text().toPlainText(), QString::fromUtf8("a\u2126xb"));
    EXPECT_EQ(familyAt(1), "Times New Roman");
    // The x typed right after the sign must have the font of the a, or the substitute font would
    // spread to everything typed after it.
    EXPECT_EQ(familyAt(2), familyAt(0));
    EXPECT_NE(familyAt(0), "Times New Roman");
}

/// Chooses a row of one of the field dialog's lists by its text, as a click would.
void chooseRow(const CLuDlgField& fields, const char* list, const QString& text)
{
    auto* view = fields.findChild<QTableView*>(list);
    ASSERT_TRUE(view) << list;
    // Searches the first column for one exact match; the assertion below then reports a row that
    // the list doesn't offer. It ends this helper alone, not the test that called it.
    const QModelIndexList found =
        view->model()->match(view->model()->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << list << ": " << text.toStdString();
    view->selectionModel()->setCurrentIndex(found.first(),
                                            QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

// The three clicks accept, cancel and accept the field dialog. The cancelled one inserts nothing
// and uses up no number, so the two fields get the object types 1 and 2 above UserObject.
TEST_F(NoteEditDialog, InsertsEachAcceptedFieldAsAnObjectOfItsOwnNumberAndWritesItIntoTheTextField)
{
    OdDbSummaryInfo info;
    // In lower case, so that the "Upper case" format leaves a visible trace in the result.
    info.author = "ada";
    oddbPutSummaryInfo(database(), info);
    DialogAnswers answers;
    const auto author = [](CLuDlgField& fields) {
        chooseRow(fields, "tvCategory", "Document");
        chooseRow(fields, "tvType", "Author");
        chooseRow(fields, "tvFormat", "Upper case");
        fields.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    };
    answers.operate<CLuDlgField>(author);
    answers.operate<CLuDlgField>([](CLuDlgField& fields) { fields.reject(); });
    answers.operate<CLuDlgField>(author);

    open("No. ");
    select(4);
    button("btnAddField").click();
    button("btnAddField").click();
    button("btnAddField").click();
    const QString object{QChar(QChar::ObjectReplacementCharacter)};
    EXPECT_EQ(text().toPlainText(), "No. " + object + object);
    const auto typeAt = [&](int position) {
        QTextCursor cursor(&text());
        cursor.setPosition(position + 1);
        return cursor.charFormat().objectType();
    };
    EXPECT_EQ(typeAt(4), QTextFormat::UserObject + 1);
    EXPECT_EQ(typeAt(5), QTextFormat::UserObject + 2);

    dialog->saveAndClose();
    const OdDbFieldPtr field = note->getField("TEXT");
    ASSERT_TRUE(field);
    // In the raw code each object becomes a reference to a child field, counted from 0 while the
    // object types count from 1. The note's contents hold the evaluated text instead, ADA twice.
    EXPECT_EQ(field->getFieldCode(OdDbField::kRawCode), "{No. %<\\_FldIdx 0>%%<\\_FldIdx 1>%}");
    EXPECT_EQ(field->childCount(), 2);
    EXPECT_EQ(note->contents(), "{No. ADAADA}");
}

// The field dialog hides itself for a pick in the drawing; when the pick is over it comes back, and its field is
// not lost.
// A field with nothing to show yet still shows where it is.
TEST_F(NoteEditDialog, ShowsAFieldWithAnEmptyValueAsDashes)
{
    oddbPutSummaryInfo(database(), OdDbSummaryInfo{});
    DialogAnswers answers;
    answers.operate<CLuDlgField>([](CLuDlgField& fields) {
        chooseRow(fields, "tvCategory", "Document");
        chooseRow(fields, "tvType", "Author");
        fields.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    open("By ");
    select(3);
    button("btnAddField").click();
    QTextCursor cursor(&text());
    // "By " fills positions 0 to 2 and the field's object is at 3, so the cursor goes to 4 to read
    // its format.
    cursor.setPosition(4);
    // The document holds just a placeholder character; the text drawn for it is kept by the
    // handler registered for that object type.
    const auto* shown = dynamic_cast<CLuMTextFieldHandler*>(
        text().documentLayout()->handlerForObject(cursor.charFormat().objectType()));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->text(), "----");
}

TEST_F(NoteEditDialog, BringsTheFieldDialogBackAfterAPickInTheDrawing)
{
    OdDbSummaryInfo info;
    info.author = "ada";
    oddbPutSummaryInfo(database(), info);
    DialogAnswers answers;
    // One click on the field button needs two scripted visits: the first starts the pick, which
    // hides the dialog, and the second works on the dialog when it has come back.
    answers.operate<CLuDlgField>([](CLuDlgField& fields) {
        chooseRow(fields, "tvCategory", "Entities");
        chooseRow(fields, "tvType", "Entity");
        QTest::mouseClick(fields.findChild<QToolButton*>("Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& fields) {
        chooseRow(fields, "tvCategory", "Document");
        chooseRow(fields, "tvType", "Author");
        chooseRow(fields, "tvFormat", "Upper case");
        fields.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    open("By ");
    select(3);
    // The click doesn't return until the field dialog is finished, so the input that ends the pick
    // is supplied along with it.
    ask(
        [&] {
            button("btnAddField").click();
            return 0;
        },
        "^C");
    EXPECT_EQ(text().toPlainText(), "By " + QString(QChar::ObjectReplacementCharacter));
    dialog->saveAndClose();
    EXPECT_EQ(note->contents(), "{By ADA}");
}

} // namespace

TEST_F(NoteEditDialog, WritesAListsHangingIndentAtTheSizeItShows)
{
    // 36 points beside a text of 20 points: 1.8 text heights, whatever the note's height.
    for (const double height : {0.2, 2.5}) {
        open("one\\Ptwo", height);
        select(text().characterCount() - 1, 0);
        button("btnNumberedList").click();
        box(QDialogButtonBox::Ok).click();
        // The left margin of 36 points becomes l1.8 and the first line's -36 becomes i-1.8. Two
        // note heights show that the factor stays in text heights: in drawing units it would be
        // 0.36 for one note and 4.5 for the other.
        EXPECT_TRUE(QString(note->contents()).startsWith("{\\pxi-1.8,l1.8;1.\tone\\P"))
            << QString(note->contents()).toStdString();
    }
}
