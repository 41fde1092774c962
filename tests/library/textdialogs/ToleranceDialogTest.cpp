/*
 * Drives the tolerance dialog through its named widgets and checks how frame text becomes widget
 * values and back. Frame text consists of lines parted by "\n"; a frame line has boxes parted by
 * "%%v" (symbol, two tolerances, three datums), and codes such as {\Fgdt;m} stand for pictures.
 * Writing tests set widgets and compare getFcfText(); reading tests call setFcfText() and compare
 * widgets. Button tests click OK, Cancel or Help, then look at the dialog's result, the frame or
 * the recorded messages. The last two tests pin item counts, tab order and grid positions.
 */
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "textdialogs/tolerances/LuDlgTolerances.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

/// Item 8's frame: position with the diameter, 0.1 at maximum material condition, datums A, B at least material
/// condition and C, a projected zone of height 5 and the identifier D.
const QString kExample = "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%vB{\\Fgdt;l}%%vC\n5{\\Fgdt;p}\nD";

/// A widget's value as a text: a line edit's text, a combo box's item, a check box's "1" or "0".
using Values = std::vector<std::pair<const char*, QString>>;

/// A frame in the drawing and the dialog over it, whose widgets are reached by name.
class ToleranceDialog : public DocumentTest {
protected:
    // The frame is handed back open for read, so the dialog has to gain write access itself when
    // OK is clicked. A test that wants to change the frame directly must call upgradeOpen() first.
    OdDbFcfPtr addFrame(const QString& text)
    {
        const OdDbFcfPtr made = OdDbFcf::createObject();
        made->setDatabaseDefaults(database());
        made->setText(text);
        drawing.add(made);
        made->downgradeOpen();
        return made;
    }

    // Passing {} gives a null frame pointer, which the dialog accepts: it opens empty and can
    // still be filled and read. The caller owns the dialog, so it is destroyed at the end of the
    // caller's scope.
    std::unique_ptr<CLuDlgTolerances> open(const OdDbFcfPtr& frame)
    {
        return std::make_unique<CLuDlgTolerances>(frame);
    }

    // A missing name is reported as a failure, and the dialog itself stands in for the widget so
    // that the test can go on without a null pointer. The dialog is none of the three kinds that
    // valueOf() and set() know, so it reads as "?" and setting it does nothing.
    static QWidget& widget(QDialog& dialog, const char* name)
    {
        auto* found = dialog.findChild<QWidget*>(name);
        EXPECT_TRUE(found) << name;
        return found ? *found : dialog;
    }

    static QString valueOf(QDialog& dialog, const char* name)
    {
        QWidget& shown = widget(dialog, name);
        if (auto* edit = qobject_cast<QLineEdit*>(&shown))
            return edit->text();
        // The index is compared because the items hold pictures and have empty texts, so
        // currentText() could not tell them apart.
        if (auto* box = qobject_cast<QComboBox*>(&shown))
            return QString::number(box->currentIndex());
        if (auto* check = qobject_cast<QCheckBox*>(&shown))
            return check->isChecked() ? "1" : "0";
        return "?";
    }

    // Values are applied in list order, and widgets that are not named keep their state. A combo
    // box takes its item index as a decimal text, so "14" selects the fifteenth item; a check box
    // is checked by "1" and unchecked by other texts.
    static void set(QDialog& dialog, const Values& values)
    {
        for (const auto& [name, value] : values) {
            QWidget& shown = widget(dialog, name);
            if (auto* edit = qobject_cast<QLineEdit*>(&shown))
                edit->setText(value);
            else if (auto* box = qobject_cast<QComboBox*>(&shown))
                box->setCurrentIndex(value.toInt());
            else if (auto* check = qobject_cast<QCheckBox*>(&shown))
                check->setChecked(value == "1");
        }
    }

    /// The values that differ from what is expected, as "name: value".
    static std::vector<std::string> mismatches(QDialog& dialog, const Values& expected)
    {
        // Differences are collected rather than ending at the first, so one failure shows the
        // whole picture, for example "cb1Date1: 3". An empty result means a match, but just for
        // the widgets listed in the expectation.
        std::vector<std::string> wrong;
        for (const auto& [name, value] : expected) {
            const QString shown = valueOf(dialog, name);
            if (shown != value)
                wrong.push_back(std::string(name) + ": " + shown.toStdString());
        }
        return wrong;
    }

    // Tests click the real button, so they run the dialog's own handling of OK, Cancel and Help
    // instead of calling accept() or reject().
    static QPushButton& button(CLuDlgTolerances& dialog, QDialogButtonBox::StandardButton which)
    {
        return *dialog.findChild<CLuQtDialogButtonBox*>("buttonBox")->button(which);
    }
};

TEST_F(ToleranceDialog, WritesTheFrameTextFromTheWidgets)
{
    struct Case {
        const char* what;
        Values values;
        QString text;
    };
    // One filled widget is enough to write its whole line of six boxes with five "%%v": A in the
    // first datum has three separators before it and two after. A line with nothing filled in is
    // left out, so the second line alone starts the text without a leading "\n". The height and
    // the projected zone share one line, as in "5{\Fgdt;p}", and the identifier comes last.
    const std::vector<Case> cases{
        {"nothing", {}, ""},
        {"the example",
         {{"cbSymbol1", "1"},
          {"checkBoxPre1Tol1", "1"},
          {"le1Tol1", "0.1"},
          {"cbSucc1Tol1", "1"},
          {"le1Date1", "A"},
          {"le1Date2", "B"},
          {"cb1Date2", "2"},
          {"le1Date3", "C"},
          {"leHeight", "5"},
          {"checkBoxProjTolZone", "1"},
          {"leDateId", "D"}},
         kExample},
        {"one character in a line", {{"le1Date1", "A"}}, "%%v%%v%%vA%%v%%v"},
        {"a material condition alone", {{"cb2Date3", "3"}}, "%%v%%v%%v%%v%%v{\\Fgdt;s}"},
        {"the second line alone", {{"cbSymbol2", "14"}, {"le2Tol2", "0.2"}}, "{\\Fgdt;t}%%v%%v0.2%%v%%v%%v"},
        {"both lines, second tolerance diameter",
         {{"cbSymbol1", "3"}, {"checkBoxPre2Tol2", "1"}},
         "{\\Fgdt;i}%%v%%v%%v%%v%%v\n%%v%%v{\\Fgdt;n}%%v%%v%%v"},
        {"a height without the zone", {{"leHeight", "5"}}, "5"},
        {"the zone without a height", {{"checkBoxProjTolZone", "1"}}, "{\\Fgdt;p}"},
        {"typed text as it stands", {{"le1Tol1", " 0.1%%v"}, {"leDateId", " {x} "}}, "%%v 0.1%%v%%v%%v%%v%%v\n {x} "},
    };
    for (const Case& test : cases) {
        // A new dialog for each case keeps values set by one case out of the next.
        const auto dialog = open({});
        set(*dialog, test.values);
        EXPECT_EQ(dialog->getFcfText(), test.text) << test.what;
    }
}

TEST_F(ToleranceDialog, ReadsTheFrameTextIntoTheWidgets)
{
    struct Case {
        const char* what;
        QString text;
        Values expected;
    };
    // A line without "%%v" is told apart by its place and its code: "5" as the last line is the
    // identifier, "5{\Fgdt;p}" is a height even there, and in "1\nX\nY" the 1 is the height
    // because lines follow it. A height written without the zone, plain "5", therefore comes back
    // as the identifier. Lines of two, five and seven boxes are read by position, the seventh box
    // being dropped, while a line of eight is skipped whole.
    const std::vector<Case> cases{
        {"the example",
         kExample,
         {{"cbSymbol1", "1"},
          {"checkBoxPre1Tol1", "1"},
          {"le1Tol1", "0.1"},
          {"cbSucc1Tol1", "1"},
          {"checkBoxPre1Tol2", "0"},
          {"le1Tol2", ""},
          {"le1Date1", "A"},
          {"cb1Date1", "0"},
          {"le1Date2", "B"},
          {"cb1Date2", "2"},
          {"le1Date3", "C"},
          {"leHeight", "5"},
          {"checkBoxProjTolZone", "1"},
          {"leDateId", "D"}}},
        {"a bare last line is the identifier", "5", {{"leDateId", "5"}, {"leHeight", ""}}},
        {"a projected height as the last line",
         "5{\\Fgdt;p}",
         {{"leHeight", "5"}, {"checkBoxProjTolZone", "1"}, {"leDateId", ""}}},
        {"the later of two lines after the height", "1\nX\nY", {{"leHeight", "1"}, {"leDateId", "Y"}}},
        {"the third frame line overwrites the second",
         "{\\Fgdt;j}%%v%%v%%v%%v%%v\n{\\Fgdt;r}%%v%%v%%v%%v%%v\n{\\Fgdt;t}%%v%%v%%v%%v%%v",
         {{"cbSymbol1", "1"}, {"cbSymbol2", "14"}}},
        {"a seventh box is not shown", "%%v%%v%%vA%%v%%v%%vZ", {{"le1Date1", "A"}, {"le1Date3", ""}}},
        {"diameter and condition without a value",
         "%%v{\\Fgdt;n}{\\Fgdt;m}%%v%%v%%v%%v",
         {{"checkBoxPre1Tol1", "1"}, {"cbSucc1Tol1", "1"}, {"le1Tol1", ""}}},
        {"no characteristic letters",
         "{\\Fgdt;l}%%v%%v%%v%%v%%v\n{\\Fgdt;x}%%v%%v%%v%%v%%v",
         {{"cbSymbol1", "0"}, {"cbSymbol2", "0"}}},
        // A value that only ends like a code has no material condition.
        {"a value ending in mm",
         "%%v0.1mm%%v%%vAs%%v%%v",
         {{"le1Tol1", "0.1mm"}, {"cbSucc1Tol1", "0"}, {"cb1Date1", "0"}}},
        {"a line of five boxes, by position",
         "{\\Fgdt;c}%%v0.05%%v%%vA{\\Fgdt;s}%%vB",
         {{"cbSymbol1", "8"}, {"le1Tol1", "0.05"}, {"le1Date1", "A"}, {"cb1Date1", "3"}, {"le1Date2", "B"}}},
        {"the second tolerance",
         "%%v%%v{\\Fgdt;n}0.2{\\Fgdt;s}%%v%%v%%v",
         {{"checkBoxPre1Tol2", "1"}, {"le1Tol2", "0.2"}, {"cbSucc1Tol2", "3"}, {"le1Tol1", ""}}},
        {"a line of two boxes", "{\\Fgdt;u}%%v0.2", {{"cbSymbol1", "10"}, {"le1Tol1", "0.2"}}},
        {"a line of eight boxes is skipped",
         "{\\Fgdt;u}%%v1%%v2%%v3%%v4%%v5%%v6%%v7",
         {{"cbSymbol1", "0"}, {"le1Tol1", ""}}},
    };
    for (const Case& test : cases) {
        const auto dialog = open({});
        dialog->setFcfText(test.text);
        // Matching the list of differences against empty prints the differing widgets together
        // with the case name.
        EXPECT_THAT(mismatches(*dialog, test.expected), testing::IsEmpty()) << test.what;
    }
}

TEST_F(ToleranceDialog, ReadingSetsOnlyWhatTheTextHolds)
{
    const auto dialog = open({});
    set(*dialog, {{"le2Tol1", "kept"}, {"leHeight", "7"}, {"leDateId", "old"}});
    // The text is a single frame line, so it fills the first row and leaves the second row, the
    // height and the identifier as they were.
    dialog->setFcfText("{\\Fgdt;j}%%v%%v%%v%%v%%v");
    EXPECT_THAT(mismatches(*dialog, {{"cbSymbol1", "1"}, {"le2Tol1", "kept"}, {"leHeight", "7"}, {"leDateId", "old"}}),
                testing::IsEmpty());
    // An empty text still counts as one last line without boxes, which is an empty identifier.
    // That is why "old" is cleared here while the symbol and the height stay.
    dialog->setFcfText("");
    EXPECT_THAT(mismatches(*dialog, {{"cbSymbol1", "1"}, {"leHeight", "7"}, {"leDateId", ""}}), testing::IsEmpty());
}

TEST_F(ToleranceDialog, TheSecondLineAloneIsReadBackIntoTheFirstRow)
{
    const auto dialog = open({});
    set(*dialog, {{"cbSymbol2", "5"}, {"le2Date1", "A"}});
    // The written text holds nothing about the empty first line, so a reader cannot know that the
    // values came from the second row.
    const QString written = dialog->getFcfText();
    const auto reopened = open({});
    reopened->setFcfText(written);
    EXPECT_THAT(mismatches(*reopened, {{"cbSymbol1", "5"}, {"le1Date1", "A"}, {"cbSymbol2", "0"}, {"le2Date1", ""}}),
                testing::IsEmpty());
}

TEST_F(ToleranceDialog, TheCodesOfPicturesAndLetters)
{
    const auto dialog = open({});
    EXPECT_EQ(dialog->getFcfIconTextSym(1), "{\\Fgdt;j}");
    EXPECT_EQ(dialog->getFcfIconTextSym(14), "{\\Fgdt;t}");
    // Item 0 is the empty picture, -1 is what Qt reports when nothing is selected, and 15 lies
    // past the last of the 14 symbols.
    for (const int outside : {0, -1, 15})
        EXPECT_EQ(dialog->getFcfIconTextSym(outside), "") << outside;
    // The overload taking a number covers the material conditions, items 1 to 3, and the one
    // taking a text looks the code up by picture path.
    EXPECT_EQ(dialog->getFcfIconText(2), "{\\Fgdt;l}");
    for (const int outside : {0, 4})
        EXPECT_EQ(dialog->getFcfIconText(outside), "") << outside;
    EXPECT_EQ(dialog->getFcfIconText(QString(":/images/tol/Resources/svg_icons/light/tolproj.svg")), "{\\Fgdt;p}");
    EXPECT_EQ(dialog->getFcfIconText(QString(":/images/tol/Resources/tolempty.png")), "");
    EXPECT_EQ(dialog->getFcfIconText(QString(":/images/other.svg")), "");
    // Every characteristic letter selects the item whose code it is, and every other letter none.
    std::map<QChar, int> items;
    // The letter is the eighth character of a code: in "{\Fgdt;j}" the seven characters "{\Fgdt;"
    // come before the j.
    for (int item = 1; item <= 14; ++item)
        items[dialog->getFcfIconTextSym(item).at(7)] = item;
    // Two items sharing a letter would collapse into one map entry, so a size of 14 proves that
    // the letters differ.
    ASSERT_EQ(items.size(), 14u);
    for (char letter = 'a'; letter <= 'z'; ++letter)
        EXPECT_EQ(dialog->getIndexFromChar(QChar(letter), true),
                  items.contains(QChar(letter)) ? items[QChar(letter)] : 0)
            << letter;
    // This character has the same low byte as 'j'. Cutting it down to eight bits before the lookup
    // would wrongly give item 1.
    EXPECT_EQ(dialog->getIndexFromChar(QChar(0x100 + 'j'), true), 0);
    // With false the letter is looked up among the material conditions, so 's' is item 3 and the
    // symbol letter 'j' is unknown and gives 0.
    EXPECT_EQ(dialog->getIndexFromChar('s', false), 3);
    EXPECT_EQ(dialog->getIndexFromChar('j', false), 0);
    EXPECT_EQ(dialog->getTextFromFcf("{\\Fgdt;n}0.1{\\Fgdt;mm}"), "0.1");
    // Only the first and the last code of a box count.
    const QString empty = ":/images/tol/Resources/tolempty.png";
    // The diameter code n stands between two others here and is ignored. In the next check it is
    // the last code of the box and is found, although the first code is m.
    EXPECT_EQ(dialog->getImagePathFromFcf("{\\Fgdt;m}{\\Fgdt;n}{\\Fgdt;l}", "PRECEDING"), empty);
    EXPECT_EQ(dialog->getImagePathFromFcf("{\\Fgdt;m}0{\\Fgdt;n}", "PRECEDING"),
              ":/images/tol/Resources/svg_icons/light/tolpre.svg");
    EXPECT_EQ(dialog->getImagePathFromFcf("", "PRECEDING"), empty);
}

TEST_F(ToleranceDialog, OpensOnTheFramesTextAndOkWritesTheChange)
{
    const OdDbFcfPtr frame = addFrame(kExample);
    const auto dialog = open(frame);
    EXPECT_EQ(dialog->windowTitle(), "Geometric Tolerance");
    EXPECT_EQ(dialog->GetHelpId(), 1424);
    // Opening and writing back without a change must give the same text, or the comparisons
    // further down would mix the edit with losses from reading.
    EXPECT_EQ(dialog->getFcfText(), kExample);
    set(*dialog, {{"cbSymbol1", "2"}, {"le2Date1", "E"}});
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    // The symbol changes from j to r, and the E brings in a second frame line, which goes between
    // the first one and the height line.
    EXPECT_EQ(QString(frame->text()),
              "{\\Fgdt;r}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%vB{\\Fgdt;l}%%vC\n%%v%%v%%vE%%v%%v\n5{\\Fgdt;p}\nD");
    // The write access gained for the change must be given up again, leaving the frame open for
    // read as addFrame() made it.
    EXPECT_FALSE(frame->isWriteEnabled());
}

TEST_F(ToleranceDialog, CancelAndAnEmptiedDialogLeaveTheFrameAsItWas)
{
    const OdDbFcfPtr frame = addFrame(kExample);
    {
        const auto dialog = open(frame);
        set(*dialog, {{"le1Tol1", "9"}});
        // The dialog has to be shown first, since a dialog that was not shown is invisible anyway
        // and the check after the click would prove nothing.
        dialog->show();
        button(*dialog, QDialogButtonBox::Cancel).click();
        EXPECT_FALSE(dialog->isVisible());
        EXPECT_EQ(dialog->result(), QDialog::Rejected);
    }
    const auto dialog = open(frame);
    // Emptying the widgets makes the dialog's text "". OK then still ends as accepted but does not
    // write that text, so the frame keeps its content.
    for (QLineEdit* edit : dialog->findChildren<QLineEdit*>())
        edit->clear();
    for (QComboBox* box : dialog->findChildren<QComboBox*>())
        box->setCurrentIndex(0);
    for (QCheckBox* check : dialog->findChildren<QCheckBox*>())
        check->setChecked(false);
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(QString(frame->text()), kExample);
}

TEST_F(ToleranceDialog, OkWithoutAChangeKeepsWhatTheWidgetsCannotShow)
{
    // A value ending in mm, a seventh box, a line of eight boxes and a bare height line: the widgets show less.
    for (const QString& text : {QString("%%v0.1mm%%v%%vA%%v%%v"), QString("{\\Fgdt;j}%%v%%v%%v%%v%%v%%vextra"),
                                QString("1%%v2%%v3%%v4%%v5%%v6%%v7%%v8\nD"), QString("2\nD{\\Fgdt;p}")}) {
        const OdDbFcfPtr frame = addFrame(text);
        const auto dialog = open(frame);
        // Writing the widgets back would lose content, for instance "extra" in the seventh box.
        // The text surviving OK shows that an untouched dialog does not rewrite the frame.
        button(*dialog, QDialogButtonBox::Ok).click();
        EXPECT_EQ(dialog->result(), QDialog::Accepted);
        EXPECT_EQ(QString(frame->text()), text);
    }
}

TEST_F(ToleranceDialog, AFrameThatCannotBeWrittenIsSaidAndTheDialogEndsRejected)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    const OdDbFcfPtr frame = addFrame(kExample);
    // The frame moves to the layer while that layer is still unlocked; once it is locked, the
    // frame can no longer be opened for write. That refusal is what the OK click below has to run
    // into.
    frame->upgradeOpen();
    frame->setLayer(locked);
    frame->downgradeOpen();
    OdDbLayerTableRecordPtr(locked.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);

    DialogAnswers answers;
    // The answer must be set up before the click, because the message box appears while the click
    // is being handled and waits to be closed.
    answers.press(QMessageBox::Ok);
    const auto dialog = open(frame);
    set(*dialog, {{"le1Tol1", "0.2"}});
    dialog->show();
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    ASSERT_EQ(answers.messages().size(), 1);
    // Just the start of the message is compared, so the wording after it may change.
    EXPECT_TRUE(answers.messages().front().startsWith("The tolerance could not be changed"))
        << answers.messages().front().toStdString();
    EXPECT_EQ(QString(frame->text()), kExample);
    EXPECT_FALSE(frame->isWriteEnabled());
}

TEST_F(ToleranceDialog, HelpAsksForItsTopic)
{
    DialogAnswers answers;
    answers.press(QMessageBox::Ok);
    const auto dialog = open({});
    button(*dialog, QDialogButtonBox::Help).click();
    EXPECT_THAT(answers.messages(), ElementsAre("No help is installed for this dialog."));
}

TEST_F(ToleranceDialog, WithoutAFrameTheDialogOpensEmptyAndOkWritesNothing)
{
    const auto dialog = open({});
    EXPECT_EQ(dialog->getFcfText(), "");
    set(*dialog, {{"le1Tol1", "1"}});
    button(*dialog, QDialogButtonBox::Ok).click();
    // Reaching an accepted result is the check here: OK must cope with the null frame although a
    // value was entered.
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
}

TEST_F(ToleranceDialog, TheDarkThemeKeepsTheItemsAndTheirLetters)
{
    // The theme is shared by the whole process, so its old value is kept and put back for later
    // tests. The checks before that are EXPECTs, which do not leave the test early and so cannot
    // skip the restoring.
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    GetLuSystemServices()->SetDarkTheme(true);
    const OdDbFcfPtr frame = addFrame("");
    {
        // The dialog is built while the dark theme is on. Item 3 must still give the letter i, as
        // it does in the writing test.
        const auto dialog = open(frame);
        EXPECT_EQ(dialog->findChild<QComboBox*>("cbSymbol1")->count(), 15);
        set(*dialog, {{"cbSymbol1", "3"}});
        button(*dialog, QDialogButtonBox::Ok).click();
    }
    GetLuSystemServices()->SetDarkTheme(dark);
    EXPECT_EQ(QString(frame->text()), "{\\Fgdt;i}%%v%%v%%v%%v%%v");
}

TEST_F(ToleranceDialog, TheFormListsEmptyPicturesFirstAndTabsDownTheColumns)
{
    QDialog named;
    named.setObjectName("mine");
    Ui_CLuDlgTolerances form;
    form.setupUi(&named);
    // The form leaves a name that is already set alone, while a dialog without one gets the class
    // name. The form's own title differs from the one CLuDlgTolerances shows, "Geometric
    // Tolerance".
    EXPECT_EQ(named.objectName(), "mine");
    EXPECT_EQ(named.windowTitle(), "Insert Tolerance");

    const auto dialog = open({});
    EXPECT_EQ(dialog->objectName(), "CLuDlgTolerances");
    const QList<QComboBox*> boxes = dialog->findChildren<QComboBox*>();
    // Each of the two lines has six combo boxes: one symbol, two tolerance conditions and three
    // datum conditions. The counts below are the empty item plus 14 symbols, or plus 3 conditions.
    ASSERT_EQ(boxes.size(), 12);
    for (QComboBox* box : boxes) {
        EXPECT_EQ(box->count(), box->objectName().startsWith("cbSymbol") ? 15 : 4) << box->objectName().toStdString();
        EXPECT_EQ(box->currentIndex(), 0);
        for (int item = 0; item < box->count(); ++item)
            EXPECT_EQ(box->itemText(item), "");
    }
    std::vector<std::string> order;
    QWidget* next = &widget(*dialog, "cbSymbol1");
    // Both symbol boxes come before the first tolerance. The focus chain is a ring of widgets, so
    // the walk stops after four steps.
    for (int step = 0; step < 4; ++step, next = next->nextInFocusChain())
        order.push_back(next->objectName().toStdString());
    EXPECT_THAT(order, ElementsAre("cbSymbol1", "cbSymbol2", "checkBoxPre1Tol1", "le1Tol1"));
    EXPECT_EQ(widget(*dialog, "checkBoxProjTolZone").nextInFocusChain()->objectName(), "buttonBox");
}

TEST_F(ToleranceDialog, TheFrameLinesStandInTheirColumnsAndTheLowerLabelsLeadToTheirBoxes)
{
    const auto dialog = open({});
    auto* grid = qobject_cast<QGridLayout*>(dialog->layout());
    ASSERT_TRUE(grid);
    const char* const columns[] = {"cbSymbol", "checkBoxPre#Tol1", "le#Tol1",  "cbSucc#Tol1", "checkBoxPre#Tol2",
                                   "le#Tol2",  "cbSucc#Tol2",      "le#Date1", "cb#Date1",    "le#Date2",
                                   "cb#Date2", "le#Date3",         "cb#Date3"};
    for (const int line : {1, 2}) {
        for (int column = 0; column < 13; ++column) {
            QString name = QString::fromLatin1(columns[column]).replace('#', QString::number(line));
            if (column == 0)
                name += QString::number(line);
            const int index = grid->indexOf(&widget(*dialog, name.toLatin1().constData()));
            ASSERT_GE(index, 0) << name.toStdString();
            int row = 0, at = 0, rows = 0, span = 0;
            grid->getItemPosition(index, &row, &at, &rows, &span);
            EXPECT_EQ(std::pair(row, at), std::pair(line + 1, column)) << name.toStdString();
        }
    }
    // Each group title stands over its own columns only.
    for (const auto& [title, text, column, span] :
         {std::tuple{"label_130", "Symbol", 0, 1}, std::tuple{"label_131", "First tolerance values", 1, 3},
          std::tuple{"label_132", "Second tolerance values", 4, 3}, std::tuple{"label_134", "First datum", 7, 2},
          std::tuple{"label_133", "Second datum", 9, 2}, std::tuple{"label_123", "Third datum", 11, 2}}) {
        QWidget& shown = widget(*dialog, title);
        EXPECT_EQ(static_cast<QLabel&>(shown).text(), text);
        int index = -1;
        // The titles sit in nested layouts, and indexOf() on the grid does not look into those, so
        // the search goes through the grid's items for the layout that holds the label.
        for (int item = 0; item < grid->count() && index < 0; ++item) {
            if (QLayout* box = grid->itemAt(item)->layout(); box && box->indexOf(&shown) >= 0)
                index = item;
        }
        ASSERT_GE(index, 0) << title;
        int row = 0, at = 0, rows = 0, width = 0;
        grid->getItemPosition(index, &row, &at, &rows, &width);
        // The spans 1, 3, 3, 2, 2 and 2 add up to the 13 columns, so the titles cover the grid
        // without overlapping.
        EXPECT_EQ(std::tuple(row, at, width), std::tuple(0, column, span)) << title;
    }
    for (const auto& [label, text, box] :
         {std::tuple{"label6", "&Datum identifier:", "leDateId"}, std::tuple{"label7", "&Height:", "leHeight"},
          std::tuple{"label8", "Projected tolerance zone:", "checkBoxProjTolZone"}}) {
        const auto& shown = static_cast<QLabel&>(widget(*dialog, label));
        EXPECT_EQ(shown.text(), text);
        // The buddy is the widget that gets the focus when the label's shortcut is pressed, so a
        // wrong one would send Alt+H to another box. label8 has no shortcut but is tied to its
        // check box as well.
        EXPECT_EQ(shown.buddy(), &widget(*dialog, box));
    }
    // Below the lines, each box stands right of its label, the boxes in one column.
    auto* lower = qobject_cast<QGridLayout*>(grid->itemAtPosition(4, 0)->layout());
    ASSERT_TRUE(lower);
    for (const auto& [label, box, row] : {std::tuple{"label6", "leDateId", 1}, std::tuple{"label7", "leHeight", 2},
                                          std::tuple{"label8", "checkBoxProjTolZone", 3}}) {
        for (const auto& [name, column] : {std::pair{label, 0}, std::pair{box, 1}}) {
            // Starting at -1, which is no valid cell, keeps an unset position from passing for
            // column 0.
            int at = -1, in = -1, rows = 0, span = 0;
            lower->getItemPosition(lower->indexOf(&widget(*dialog, name)), &at, &in, &rows, &span);
            EXPECT_EQ(std::pair(at, in), std::pair(row, column)) << name;
        }
    }
}

} // namespace
