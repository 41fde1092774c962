/*
 * Opens the paragraph dialog on a small note, fills its fields by object name, then asks
 * validateControls for a verdict or calls onOk and reads the lines back. The fixture supplies the
 * editor and the answers to message boxes, and an answer is arranged before the call that raises
 * the box. Expected field texts go through the database's own units formatter. Several expected
 * numbers follow from the text height of 2.5, because height limits and some stored values are
 * multiples of it.
 */
#include "library/notes/NoteTestSupport.h"

#include "kernel/units/LuUnitsFormatter.h"
#include "notes/dialogs/LuDlgNoteParagraph.h"
#include "support/kernel/DialogAnswers.h"
#include "support/workbench/DialogParts.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

// The values serve as indexes into the line spacing list, so their order must match the order of
// its entries.
enum Spacing { kSingle, kOneAndHalf, kDouble, kAtLeast, kExactly, kMultiple };

/// The paragraph dialog on a note 2.5 high and 50 wide.
class ParagraphDialog : public NoteEditorTest {
protected:
    CLuNoteEditorPtr editorWith(const QString& text)
    {
        CLuNoteEditorPtr editor = makeEditor(CLuNoteEditor::kMText, 2.5, 50);
        read(*editor, text);
        editor->m_cursor.setLine(0);
        editor->m_cursor.setGlyph(0);
        return editor;
    }
    // Goes through the database's formatter, so the comparisons hold whatever unit format and
    // precision it uses.
    QString distance(double value) const { return database()->GetUnitsFormatter()->distanceText(value); }

    static void type(QWidget& dialog, const char* field, const QString& text)
    {
        // setText emits neither textEdited nor editingFinished, so a wrong value stays in the
        // field until validateControls, onOk or a focus event checks it.
        part<QLineEdit>(dialog, field)->setText(text);
    }
    static QString range(const QString& low, const QString& high)
    {
        return QString("Please specify a value within the range of %1 and %2.").arg(low, high);
    }

    // Lives for one test, and its messages pile up over the dialogs of that test. Hence the row
    // loops look at back(), and a count covers everything shown so far.
    DialogAnswers dialogs;
};

TEST_F(ParagraphDialog, ChecksTheSpacingsAgainstTheTextHeight)
{
    const CLuNoteEditorPtr editor = editorWith("one");
    // Heights run from a quarter of the text height to four times it: 2.5 * 0.25 = 0.625 and 2.5 *
    // 4 = 10. The same two factors bound a multiple directly.
    const QString spacingRange = range(distance(0.625), distance(10));
    struct Row {
        int choice;
        const char* at;
        const char* before;
        const char* message; ///< Null when the values pass.
    };
    const std::string multiple = "Please specify a value within the range of 0.25000 and 4.0000.";
    // The rows hold bare pointers into this string and the one above, so both must outlive the
    // loop.
    const std::string heights = spacingRange.toStdString();
    // The ends of each range pass, and values outside are refused: 0.5 is below 0.625, 10.5 above
    // 10. With Double the At value does not count, so 99 passes. Spacing before may be 0, but
    // otherwise has to lie in the height range, so 0.625 passes and 0.5 does not.
    const Row rows[] = {
        {kExactly, "0.625", "0", nullptr},       {kExactly, "10", "0", nullptr},
        {kAtLeast, "0.5", "0", heights.c_str()}, {kExactly, "10.5", "0", heights.c_str()},
        {kMultiple, "0.25", "0", nullptr},       {kMultiple, "4", "0", nullptr},
        {kMultiple, "5", "0", multiple.c_str()}, {kDouble, "99", "0", nullptr},
        {kSingle, "", "0.625", nullptr},         {kSingle, "", "0.5", heights.c_str()},
    };
    for (const Row& row : rows) {
        CLuDlgNoteParagraph dialog(nullptr, editor.get());
        EXPECT_EQ(dialog.GetHelpId(), 1297);
        // The choice comes first because a change of it writes a fresh value into At, which would
        // replace the typed one.
        part<QComboBox>(dialog, "LineSpacing_comboBox_LineSpacing")->setCurrentIndex(row.choice);
        type(dialog, "LineSpacing_lineEdit_At", row.at);
        type(dialog, "Spacing_lineEdit_Before", row.before);
        if (row.message)
            dialogs.press(QMessageBox::Ok);
        EXPECT_EQ(dialog.validateControls(), !row.message) << row.choice << " " << row.at << " " << row.before;
        if (row.message) {
            EXPECT_EQ(dialogs.messages().back().toStdString(), row.message);
        }
    }

    // The choices are told apart by their place in the list, so a translated list is checked as well.
    CLuDlgNoteParagraph translated(nullptr, editor.get());
    auto* choices = part<QComboBox>(translated, "LineSpacing_comboBox_LineSpacing");
    choices->setItemText(kExactly, "Genau");
    choices->setCurrentIndex(kExactly);
    // 20 is above the limit of 10 for Exactly. A check that looked for the English name would miss
    // the renamed entry and let the value through.
    type(translated, "LineSpacing_lineEdit_At", "20");
    dialogs.press(QMessageBox::Ok);
    EXPECT_FALSE(translated.validateControls());
}

TEST_F(ParagraphDialog, ChecksTheIndentsAgainstTheLeftIndentAndTheTextHeight)
{
    const CLuNoteEditorPtr editor = editorWith("one");
    const std::string firstLine =
        "Please specify First Line with respect to Left Indents and with in the boundary limit";
    const std::string bounds = range(distance(0), distance(25000)).toStdString();
    struct Row {
        const char* left;
        const char* right;
        const char* first;
        const char* message;
    };
    // A negative first line reaches out to the left of the left indent, and the two together may
    // not go below 0: 1 - 1 = 0 passes, 1 - 1.5 = -0.5 does not. The left and right indents are
    // each held to 0 to 25000, so -1 and 25001 get the range message.
    for (const Row& row : {Row{"1", "0", "-1", nullptr}, Row{"1", "0", "-1.5", firstLine.c_str()},
                           Row{"-1", "0", "0", bounds.c_str()}, Row{"0", "25001", "0", bounds.c_str()}}) {
        CLuDlgNoteParagraph dialog(nullptr, editor.get());
        type(dialog, "Ind_lineEdit_Left", row.left);
        type(dialog, "Ind_lineEdit_Right", row.right);
        type(dialog, "Ind_lineEdit_FirstLine", row.first);
        if (row.message)
            dialogs.press(QMessageBox::Ok);
        EXPECT_EQ(dialog.validateControls(), !row.message) << row.left << " " << row.first;
        if (row.message) {
            EXPECT_EQ(dialogs.messages().back().toStdString(), row.message);
        }
    }
}

TEST_F(ParagraphDialog, ShowsMixedAlignmentsAsNoneAndWritesEverythingOnOk)
{
    const CLuNoteEditorPtr editor = editorWith("first\nsecond");
    editor->lineAt(0)->setLineParaAlignment(CLuNoteLine::kCenter);
    editor->lineAt(1)->setLineParaAlignment(CLuNoteLine::kRight);
    // The selection takes in both lines, so the dialog meets Center and Right at once and has no
    // common alignment to show.
    editor->SetSel(0, 0, 2, 1);

    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    EXPECT_TRUE(part<QRadioButton>(dialog, "lineParaNone")->isChecked());
    type(dialog, "Ind_lineEdit_Left", "2");
    type(dialog, "Ind_lineEdit_FirstLine", "-1");
    type(dialog, "Spacing_lineEdit_After", "1");
    dialog.onOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    for (int index = 0; index < 2; ++index) {
        const CLuNoteLine& line = *editor->lineAt(index);
        // None is written as well: it replaces Center and Right by kNotSet instead of leaving each
        // line its own alignment.
        EXPECT_EQ(line.lineParaAlignment(), CLuNoteLine::kNotSet);
        // Left is stored as a multiple of the text height, 2 / 2.5 = 0.8, so the height turns it
        // back into the distance typed.
        EXPECT_DOUBLE_EQ(line.getLeft() * 2.5, 2);
        // The indent has the opposite sign of the field: -1 is stored as 1 / 2.5 = 0.4. The space
        // after, below, is a plain distance without the height factor.
        EXPECT_DOUBLE_EQ(line.getIndent() * 2.5, 1);
        EXPECT_DOUBLE_EQ(line.spaceAfter(), 1);
    }
}

TEST_F(ParagraphDialog, OpensWithTheIndentsOfTheParagraphAndKeepsThemOnOk)
{
    const CLuNoteEditorPtr editor = editorWith("one");
    CLuNoteLine& line = *editor->lineAt(0);
    // These setters take distances, while getLeft, getIndent and getRight return them divided by
    // the height: 2 comes back as 0.8.
    line.setLeft(2);
    line.setIndent(1);
    line.setRight(1);
    line.setSpaceBefore(true, 1);
    line.setSpaceAfter(true, 2);
    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    EXPECT_EQ(part<QLineEdit>(dialog, "Ind_lineEdit_Left")->text(), distance(2));
    EXPECT_EQ(part<QLineEdit>(dialog, "Ind_lineEdit_Right")->text(), distance(1));
    EXPECT_EQ(part<QLineEdit>(dialog, "Ind_lineEdit_FirstLine")->text(), distance(-1));
    EXPECT_EQ(part<QLineEdit>(dialog, "Spacing_lineEdit_Before")->text(), distance(1));
    EXPECT_EQ(part<QLineEdit>(dialog, "Spacing_lineEdit_After")->text(), distance(2));
    // Ok on untouched fields has to write back what was loaded. The line would change if the sign
    // of the indent or the height factor were applied in one direction only.
    dialog.onOk();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getLeft() * 2.5, 2);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getIndent() * 2.5, 1);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getRight() * 2.5, 1);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->spaceBefore(), 1);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->spaceAfter(), 2);
}

TEST_F(ParagraphDialog, ANewAtValueIsWrittenWithoutANewChoice)
{
    const CLuNoteEditorPtr editor = editorWith("one");
    // An exact spacing is kept as a factor of the text height, so 1.5 shows in At as 1.5 * 2.5 =
    // 3.75.
    editor->lineAt(0)->setLineSpacing(kLineSpacingExactly, 1.5);
    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    auto* choice = part<QComboBox>(dialog, "LineSpacing_comboBox_LineSpacing");
    EXPECT_EQ(choice->currentIndex(), kExactly);
    EXPECT_EQ(part<QLineEdit>(dialog, "LineSpacing_lineEdit_At")->text(), distance(3.75));
    // The list stays on Exactly and signals no change, so onOk has to pick up the field by itself:
    // 5 / 2.5 = 2.
    type(dialog, "LineSpacing_lineEdit_At", "5");
    dialog.onOk();
    EXPECT_EQ(editor->lineAt(0)->lineSpacingType(), kLineSpacingExactly);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->lineSpacingFactor(), 2);

    CLuDlgNoteParagraph again(nullptr, editor.get());
    auto* at = part<QLineEdit>(again, "LineSpacing_lineEdit_At");
    // A new choice starts At over with one line in its own unit: 1 as a multiple, 2.5 as a height.
    // The 5 written before is not carried along.
    part<QComboBox>(again, "LineSpacing_comboBox_LineSpacing")->setCurrentIndex(kMultiple);
    EXPECT_EQ(at->text(), distance(1));
    part<QComboBox>(again, "LineSpacing_comboBox_LineSpacing")->setCurrentIndex(kAtLeast);
    EXPECT_EQ(at->text(), distance(2.5));
    // This choice fixes the factor itself, so At is closed to input and the line gets a multiple
    // of 1.5.
    part<QComboBox>(again, "LineSpacing_comboBox_LineSpacing")->setCurrentIndex(kOneAndHalf);
    EXPECT_FALSE(at->isEnabled());
    again.onOk();
    EXPECT_EQ(editor->lineAt(0)->lineSpacingType(), kLineSpacingMultiple);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->lineSpacingFactor(), 1.5);
}

TEST_F(ParagraphDialog, ListsEachTabStopOnceAndWritesTheListUndoably)
{
    const CLuNoteEditorPtr editor = editorWith("a\tb");
    editor->lineAt(0)->setTabPositions({{5, CLuTabulation::kLeft}});
    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    auto* list = part<QListView>(dialog, "listView");
    ASSERT_EQ(list->model()->rowCount(), 1);
    EXPECT_EQ(list->model()->index(0, 0).data().toString(), distance(5));

    // Only 0.00001 away from the stop at 5, which counts as the same position, so the list keeps
    // its one entry.
    type(dialog, "Tabs_lineEdit_TabStop", "5.00001");
    dialog.addTabs(true);
    EXPECT_EQ(list->model()->rowCount(), 1);
    part<QRadioButton>(dialog, "Tabs_radioButton_Decimal")->click();
    // The style list is enabled only for a decimal stop, so the radio button comes first. Entry 1
    // is the comma, written below as kDecimalComma.
    part<QComboBox>(dialog, "Tabs_comboBox_DecimalTabStyle")->setCurrentIndex(1);
    type(dialog, "Tabs_lineEdit_TabStop", "7.5");
    part<QPushButton>(dialog, "pushButton_7")->click();
    EXPECT_EQ(list->model()->rowCount(), 2);
    dialog.onOk();
    const CLuTabulationArray written = editor->lineAt(0)->tabPositions();
    EXPECT_EQ(written, (CLuTabulationArray{{5, CLuTabulation::kLeft}, {7.5, CLuTabulation::kDecimalComma}}));

    // One Undo brings back the list from before Ok, with the single stop at 5.
    editor->Undo();
    EXPECT_EQ(editor->lineAt(0)->tabPositions(), (CLuTabulationArray{{5, CLuTabulation::kLeft}}));
}

TEST_F(ParagraphDialog, DeletingTheLastTabStopStartsTheFieldAfresh)
{
    const CLuNoteEditorPtr editor = editorWith("a");
    editor->lineAt(0)->setTabPositions({{5, CLuTabulation::kRight}});
    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    auto* list = part<QListView>(dialog, "listView");
    list->selectionModel()->select(list->model()->index(0, 0), QItemSelectionModel::Select);
    EXPECT_TRUE(part<QRadioButton>(dialog, "Tabs_radioButton_Right")->isChecked());
    dialog.deleteTabs(true);
    EXPECT_EQ(list->model()->rowCount(), 0);
    EXPECT_TRUE(part<QRadioButton>(dialog, "Tabs_radioButton_Left")->isChecked());
    EXPECT_EQ(part<QLineEdit>(dialog, "Tabs_lineEdit_TabStop")->text(), distance(0));
    // An empty list leaves nothing to delete, so both delete buttons are disabled: this one
    // removes the selection, pushButton_5 the whole list.
    EXPECT_FALSE(part<QPushButton>(dialog, "pushButton_6")->isEnabled());
    EXPECT_FALSE(part<QPushButton>(dialog, "pushButton_5")->isEnabled());

    // Several stops picked with Ctrl go at once.
    editor->lineAt(0)->setTabPositions(
        {{2, CLuTabulation::kLeft}, {4, CLuTabulation::kLeft}, {6, CLuTabulation::kLeft}});
    CLuDlgNoteParagraph picked(nullptr, editor.get());
    picked.show();
    auto* stops = part<QListView>(picked, "listView");
    QTest::mouseClick(stops->viewport(), Qt::LeftButton, {}, stops->visualRect(stops->model()->index(0, 0)).center());
    QTest::mouseClick(stops->viewport(), Qt::LeftButton, Qt::ControlModifier,
                      stops->visualRect(stops->model()->index(2, 0)).center());
    // Stops 2 and 6 are selected and 4 is not. Removing a row moves the later ones up, so deleting
    // rows 0 and 2 by their old numbers, lowest first, would miss the stop at 6.
    part<QPushButton>(picked, "pushButton_6")->click();
    ASSERT_EQ(stops->model()->rowCount(), 1);
    EXPECT_EQ(stops->model()->index(0, 0).data().toString(), distance(4));

    // Delete All empties the list as well.
    CLuDlgNoteParagraph again(nullptr, editor.get());
    // The dialog above was not confirmed, so the line still has its three stops and this list
    // opens full.
    part<QPushButton>(again, "pushButton_5")->click();
    EXPECT_EQ(part<QListView>(again, "listView")->model()->rowCount(), 0);
}

TEST_F(ParagraphDialog, ASelectedTabStopShowsItsKind)
{
    struct Row {
        int kind;
        const char* radio;
        int style; ///< -1 where the decimal style is not offered.
    };
    const Row rows[] = {{CLuTabulation::kLeft, "Tabs_radioButton_Left", -1},
                        {CLuTabulation::kCenter, "Tabs_radioButton_Centre", -1},
                        {CLuTabulation::kRight, "Tabs_radioButton_Right", -1},
                        {CLuTabulation::kDecimalPoint, "Tabs_radioButton_Decimal", 0},
                        {CLuTabulation::kDecimalComma, "Tabs_radioButton_Decimal", 1},
                        {CLuTabulation::kDecimalSpace, "Tabs_radioButton_Decimal", 2}};
    for (const Row& row : rows) {
        const CLuNoteEditorPtr editor = editorWith("a");
        // A first stop of another kind, so that selecting the second changes what the controls show.
        const int other = row.kind == CLuTabulation::kCenter ? CLuTabulation::kDecimalSpace : CLuTabulation::kCenter;
        // The two stops differ in kind and in position, so the radio button and the distance of 5
        // both tell which one was loaded.
        editor->lineAt(0)->setTabPositions({{2, other}, {5, row.kind}});
        CLuDlgNoteParagraph dialog(nullptr, editor.get());
        auto* list = part<QListView>(dialog, "listView");
        list->selectionModel()->select(list->model()->index(1, 0), QItemSelectionModel::ClearAndSelect);
        EXPECT_TRUE(part<QRadioButton>(dialog, row.radio)->isChecked()) << row.kind;
        EXPECT_EQ(part<QLineEdit>(dialog, "Tabs_lineEdit_TabStop")->text(), distance(5)) << row.kind;
        const auto* style = part<QComboBox>(dialog, "Tabs_comboBox_DecimalTabStyle");
        // The style list is open for the three decimal kinds alone. Its index is compared only
        // there, since it says nothing about the other kinds.
        EXPECT_EQ(style->isEnabled(), row.style >= 0) << row.kind;
        if (row.style >= 0) {
            EXPECT_EQ(style->currentIndex(), row.style) << row.kind;
        }
    }
}

TEST_F(ParagraphDialog, AWrongValueComesBackToTheLastGoodOneWhenAControlTakesTheFocus)
{
    const CLuNoteEditorPtr editor = editorWith("a");
    CLuDlgNoteParagraph dialog(nullptr, editor.get());
    auto* before = part<QLineEdit>(dialog, "Spacing_lineEdit_Before");
    // Neither 0 nor within 0.625 to 10, so a wrong value. The last good one is the 0 the dialog
    // opened with.
    type(dialog, "Spacing_lineEdit_Before", "0.5");
    // Only the focus checks: other events of a watched control, a key or the pointer, leave the typing alone.
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(part<QLineEdit>(dialog, "Ind_lineEdit_Left"), &enter);
    EXPECT_EQ(before->text(), "0.5");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    dialogs.press(QMessageBox::Ok);
    // sendEvent delivers the event directly, so the check runs without a shown or active window.
    QFocusEvent focus(QEvent::FocusIn);
    QApplication::sendEvent(part<QLineEdit>(dialog, "Ind_lineEdit_Left"), &focus);
    EXPECT_EQ(before->text(), distance(0));

    // A failed Ok leaves the dialog open, and the next focus brings the good values back without asking again.
    type(dialog, "Spacing_lineEdit_Before", "0.5");
    dialogs.press(QMessageBox::Ok);
    dialog.onOk();
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    // No answer is arranged here, because the failed Ok has already shown its message. The count
    // of two below allows one message for the first focus and one for Ok.
    QApplication::sendEvent(part<QLineEdit>(dialog, "Ind_lineEdit_Left"), &focus);
    EXPECT_EQ(before->text(), distance(0));
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->spaceBefore(), 0);
}

} // namespace
