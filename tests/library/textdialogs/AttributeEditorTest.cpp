/*
 * Drives an attribute value dialog through its widgets and then reads the result back from the
 * drawing. A fixture builds one block with three references for each test; the tests open the
 * dialog on one reference, find widgets by object name, send them focus, key and signal events,
 * and reopen the attributes by id to compare. Panel edits go to the current table row, so a test
 * makes its row current before it types there, and a value edit gets a focus-in, new text and,
 * where needed, a focus-out. Modal runs are steered by handlers given to the answers object
 * beforehand, which also collects the messages shown. A second fixture adds an edit that belongs
 * to no dialog, for values made of fields and text.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/attributes/LuFieldHelper.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/KeyPresses.h"
#include "textdialogs/attributes/LuDlgAttEditValue.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"
#include "widgets/edits/LuOneLineTextEdit.h"
#include "widgets/units/LuQtUnitLineEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QToolButton>

#include <gmock/gmock.h>

#include <numbers>

namespace {

using namespace testing;
using Dialog = CLuDlgAttEditValue;

// The mode argument of open(): false runs the dialog with the value table alone, true adds the
// properties panel, the records of each attribute and the Apply button.
constexpr bool kSimple = false;
constexpr bool kAdvanced = true;

/// A block "PART" with a title and two definitions of one tag, NUM, inserted twice in model space and once on a
/// sheet; each reference holds TITLE, NUM, NUM in that order.
class AttributeEditor : public DocumentTest {
protected:
    // The definitions have to be in the block before the first insert, because each reference gets
    // its attributes from them at that moment. The order of the define calls fixes the rows and
    // indexes 0, 1 and 2 used throughout, and every reference starts with the values t, 1, 2.
    AttributeEditor()
    {
        block = drawing.addBlock("PART");
        define("TITLE", "Title", "t");
        firstNumber = define("NUM", "First number", "1");
        secondNumber = define("NUM", "Second number", "2");
        here = insert();
        there = insert();
        onSheet = insert(database()->getPaperSpaceId());
    }

    // Returns the id and lets the pointer go, so the definition is closed again and a test can
    // open it in the mode it needs.
    OdDbObjectId define(const OdString& tag, const OdString& prompt, const OdString& value)
    {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        drawing.add(definition, block);
        definition->setTag(tag);
        definition->setPrompt(prompt);
        definition->setTextString(value);
        return definition->objectId();
    }

    // The reference joins the drawing first and then receives its attributes from
    // PreAttDefHandling, so both calls are needed before attributes() has anything to list. A null
    // space is the default and puts the reference beside the others in model space.
    OdDbObjectId insert(OdDbObjectId space = {})
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        drawing.add(reference, space);
        PreAttDefHandling(block.safeOpenObject(), reference);
        return reference->objectId();
    }

    // Opens each attribute for writing, and the last argument of openObject forces this on a
    // locked layer too, so tests can set up and inspect locked attributes. The returned pointers
    // hold the attributes open while they live. Erased attributes do not turn up, so indexes shift
    // down after an erase.
    static std::vector<OdDbAttributePtr> attributes(OdDbObjectId reference)
    {
        std::vector<OdDbAttributePtr> found;
        const OdDbBlockReferencePtr opened = reference.safeOpenObject();
        for (const OdDbObjectIteratorPtr each = opened->attributeIterator(); !each->done(); each->step())
            found.push_back(OdDbAttribute::cast(each->objectId().openObject(OdDb::kForWrite, false, true)));
        return found;
    }
    // A copy of the texts in attribute order, taken from the drawing and not from the dialog's
    // edits. Call it again after each step, since an earlier result does not follow later writes.
    static std::vector<std::string> values(OdDbObjectId reference)
    {
        std::vector<std::string> texts;
        for (const OdDbAttributePtr& attribute : attributes(reference))
            texts.push_back(CLuString(attribute->textString()).toStdString());
        return texts;
    }

    // A null reference stands for the first one in model space. The dialog is built but not shown
    // or run, so a test that depends on visibility or on a modal result calls show() or exec()
    // itself.
    std::unique_ptr<Dialog> open(bool mode, OdDbObjectId reference = {}, int startRow = 0)
    {
        return std::make_unique<Dialog>(OdDbBlockReferencePtr((reference.isNull() ? here : reference).safeOpenObject()),
                                        1306, startRow, false, mode, nullptr);
    }

    // The lookups here go by object name, and findChild returns null for a name it does not know.
    // The names set in the dialog are therefore part of what these tests rely on, and renaming a
    // widget means changing it here too.
    static QTableWidget& table(Dialog& dialog) { return *dialog.findChild<QTableWidget*>("tableWidget"); }
    // The value edits are index widgets in column 3 and not items, so item() would not find them.
    // The other columns are 0 for the row mark, 1 for the tag, 2 for the prompt and 4 for the
    // button of a multi-line value.
    static CLuOneLineTextEdit& edit(Dialog& dialog, int row)
    {
        QTableWidget& rows = table(dialog);
        return *qobject_cast<CLuOneLineTextEdit*>(rows.indexWidget(rows.model()->index(row, 3)));
    }
    // Ask just for buttons that the mode has: in simple mode there is no Apply button, and the
    // pointer dereferenced here would be null.
    static QPushButton& button(Dialog& dialog, QDialogButtonBox::StandardButton which)
    {
        return *dialog.findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
    /// The round Help button, which the plain box does not hand out.
    static QPushButton& helpButton(Dialog& dialog)
    {
        return *dialog.findChild<CLuQtDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Help);
    }
    // The plain QWidget default is enough for questions about size, visibility or enabled state.
    // With a more specific type the lookup matches the class as well as the name, so a wrong type
    // finds nothing.
    template <class Widget = QWidget>
    static Widget& widget(Dialog& dialog, const char* name)
    {
        return *dialog.findChild<Widget*>(name);
    }
    static CLuQtUnitLineEdit& field(Dialog& dialog, const char* name)
    {
        return widget<CLuQtUnitLineEdit>(dialog, name);
    }

    /// Types into a value edit as the user would, with the focus going in and out.
    static void retype(CLuOneLineTextEdit& value, const QString& text)
    {
        // Only the focus-in is sent here; a test that needs the value committed calls leave()
        // afterwards. The text is put in through the cursor over a full selection, so it replaces
        // the old value as typing would.
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&value, &in);
        value.selectAll();
        value.textCursor().insertText(text);
    }
    // In advanced mode the focus-out is what writes the typed value into the attribute, ahead of
    // OK or Apply. It is sent straight to the widget, so it works on a dialog that is not shown.
    static void leave(QWidget& value)
    {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(&value, &out);
    }
    /// Types a number into a field of the panel and leaves it, as Tab would.
    static void typeInto(CLuQtUnitLineEdit& number, const QString& text)
    {
        // The key clicks pass through the field's own key handling, so whatever it checks during
        // typing runs as well. No focus really moves, which is why editingFinished is emitted by
        // hand at the end. The field has to be enabled, or the keys are ignored.
        number.clear();
        QTest::keyClicks(&number, text);
        emit number.editingFinished();
    }
    // Signals the end of editing with no key pressed, which is how a field passed over with Tab
    // looks to the dialog.
    static void tabThrough(CLuQtUnitLineEdit& number) { emit number.editingFinished(); }

    // Gives a copy of the attribute's record as it stands now, so fetch it again after each
    // change. An attribute without a record yields a default one, because value() does not fail on
    // an unknown key.
    static Dialog::PropertiesData record(const Dialog& dialog, const OdDbAttributePtr& attribute)
    {
        return dialog.propertiesMap().value(attribute->objectId());
    }

    // Pass the number of messages seen so far to get just the later ones; 0 gives them all. The
    // conversion to std::string lets the gmock matchers print and compare them.
    std::vector<std::string> messagesFrom(qsizetype first) const
    {
        std::vector<std::string> said;
        for (const QString& message : answers.messages().mid(first))
            said.push_back(message.toStdString());
        return said;
    }

    OdDbObjectId block;
    OdDbObjectId firstNumber;
    OdDbObjectId secondNumber;
    OdDbObjectId here;
    OdDbObjectId there;
    OdDbObjectId onSheet;
    // Stands in for the user: operate() takes a handler that works the dialog during its next
    // modal run, and messages() holds the texts of the messages shown since the test began.
    DialogAnswers answers;
};

// Two definitions share the tag NUM, so pairing by tag alone would give rows 1 and 2 the same
// prompt. The different prompts and the two definition ids in the records show that each attribute
// is matched to its own definition.
TEST_F(AttributeEditor, ListsEachAttributeWithThePromptOfTheDefinitionItPairsWith)
{
    const auto dialog = open(kAdvanced);
    QTableWidget& rows = table(*dialog);
    ASSERT_EQ(rows.rowCount(), 3);
    const std::vector<std::pair<QString, QString>> expected{
        {"TITLE", "Title"}, {"NUM", "First number"}, {"NUM", "Second number"}};
    for (int row = 0; row < 3; ++row) {
        EXPECT_EQ(rows.item(row, 1)->text(), expected[row].first);
        EXPECT_EQ(rows.item(row, 2)->text(), expected[row].second);
    }
    EXPECT_EQ(edit(*dialog, 2).toPlainText(), "2");

    const auto numbers = attributes(here);
    EXPECT_EQ(record(*dialog, numbers[1]).m_attDefId, firstNumber);
    EXPECT_EQ(record(*dialog, numbers[2]).m_attDefId, secondNumber);
    EXPECT_EQ(dialog->objectName(), "CLuDlgAdvanceAttEditValue");
    EXPECT_EQ(dialog->windowTitle(), "Advanced Attribute Edit");
    // The sheet's reference is an instance too, but not one of this space's.
    EXPECT_EQ(widget<QCheckBox>(*dialog, "cbApplyValue").text(), "Change attribute &value to all instances (2)");
    EXPECT_EQ(widget<QCheckBox>(*dialog, "cbApplyProperties").text(), "To all &instances (2)");
    // Nothing is pending in a dialog just opened, so Apply starts disabled. Later tests read its
    // being enabled as the sign of a pending change.
    EXPECT_FALSE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
}

// The records exist for the properties panel, so simple mode leaves the map empty and stores no
// data in the first column's items.
TEST_F(AttributeEditor, SimpleModeKeepsNoRecordsAndNamesTheBlockInItsTitle)
{
    const auto dialog = open(kSimple);
    EXPECT_EQ(dialog->objectName(), "CLuDlgAttEditValue");
    EXPECT_TRUE(dialog->propertiesMap().isEmpty());
    EXPECT_FALSE(table(*dialog).item(0, 0)->data(Qt::UserRole).isValid());
    // The title is cut to the width of its label, so the label is made wide enough for the whole
    // text before setBlkName() works it out again.
    widget<QLabel>(*dialog, "laBlockName").resize(600, 20);
    dialog->setBlkName();
    EXPECT_EQ(widget<QLabel>(*dialog, "laBlockName").text(), "Attribute values of block: PART");
    EXPECT_EQ(widget<QLabel>(*dialog, "laBlockName").toolTip(), "PART");
}

// Here setBlkName() is not called by the test, so the title has to come from showing the dialog.
// The long name is cut and ends in an ellipsis, character 0x2026, while the tooltip keeps the full
// name.
TEST_F(AttributeEditor, ShowingTheDialogNamesTheBlockAndItsHelpButtonOpensTheTopic)
{
    const OdDbBlockTableRecordPtr named = block.safeOpenObject(OdDb::kForWrite);
    named->setName("A_PART_WHOSE_NAME_IS_FAR_TOO_LONG_FOR_THE_TITLE_OF_THE_DIALOG_TO_SHOW_IT_WHOLE");
    const auto dialog = open(kSimple);
    dialog->show();
    const QLabel& title = widget<QLabel>(*dialog, "laBlockName");
    EXPECT_THAT(title.text().toStdString(), StartsWith("Attribute values of block: "));
    EXPECT_TRUE(title.text().endsWith(QChar(0x2026)));
    EXPECT_EQ(title.toolTip(), named->getName());

    helpButton(*dialog).click();
    EXPECT_THAT(messagesFrom(0), ElementsAre("No help is installed for this dialog."));
    dialog->hide();
}

TEST_F(AttributeEditor, OpensThePanelOnTheStartRowAndMarksThatRowAlone)
{
    // The three rows are made to differ: row 1 holds a multi-line value and row 2 has the height
    // 5. A panel opened on row 2 but filled from another row would show the wrong height.
    attributes(here)[1]->setMTextAttribute(OdDbMText::createObject());
    attributes(here)[2]->setHeight(5);
    struct Case {
        int startRow;
        int shown;
    };
    // A multi-line start row takes no focus, and a row past the end leaves the first one.
    for (const Case& start : std::vector<Case>{{2, 2}, {1, 1}, {9, 0}}) {
        const auto dialog = open(kAdvanced, here, start.startRow);
        // The row mark is an icon in column 0. An icon must be missing on every row but the shown
        // one, so each pass checks both that the right row is marked and that no second one is.
        for (int row = 0; row < 3; ++row)
            EXPECT_EQ(table(*dialog).item(row, 0)->icon().isNull(), row != start.shown) << start.startRow << row;
        EXPECT_EQ(table(*dialog).currentRow(), start.shown) << start.startRow;
        EXPECT_DOUBLE_EQ(field(*dialog, "leHeight").getValue(), attributes(here)[start.shown]->height())
            << start.startRow;
    }
}

TEST_F(AttributeEditor, TabLeadsFromHelpThroughTheValuesAndTheMultiLineButtonsToTheButtons)
{
    attributes(here)[1]->setMTextAttribute(OdDbMText::createObject());
    const auto dialog = open(kAdvanced);
    // Follows the focus chain to the next widget that accepts Tab. It looks at the focus policy
    // alone and not at the enabled state, so a disabled Apply button still has its place. Coming
    // back to the start ends the walk, so it cannot loop for ever.
    const auto nextStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // Row 1 is multi-line, so its button in column 4 is the stop in place of its edit. The
    // expected order is Help, value 0, this button, value 2, and from Apply round to Help again.
    QWidget* more = table(*dialog).cellWidget(1, 4)->findChild<QToolButton*>();
    QWidget* help = &helpButton(*dialog);
    EXPECT_EQ(nextStop(help), &edit(*dialog, 0));
    EXPECT_EQ(nextStop(&edit(*dialog, 0)), more);
    EXPECT_EQ(nextStop(more), &edit(*dialog, 2));
    EXPECT_EQ(nextStop(&button(*dialog, QDialogButtonBox::Ok)), &button(*dialog, QDialogButtonBox::Cancel));
    EXPECT_EQ(nextStop(&button(*dialog, QDialogButtonBox::Apply)), help);
}

TEST_F(AttributeEditor, TheStartRowsValueHasTheFocusWithItsTextSelected)
{
    attributes(here)[2]->setMTextAttribute(OdDbMText::createObject());
    const auto dialog = open(kSimple, here, 1);
    // QWidget::focusWidget() names the child that has or would get the focus in its window, so
    // this can be asked without showing or activating the dialog.
    EXPECT_EQ(dialog->focusWidget(), &edit(*dialog, 1));
    EXPECT_EQ(edit(*dialog, 1).textCursor().selectedText(), "1");
    // Undo in a value just opened does not empty it.
    EXPECT_FALSE(edit(*dialog, 1).document()->isUndoAvailable());
    // A multi-line value is not typed into here.
    const auto onMultiLine = open(kSimple, here, 2);
    for (int row = 0; row < 3; ++row)
        EXPECT_NE(onMultiLine->focusWidget(), &edit(*onMultiLine, row)) << row;
}

TEST_F(AttributeEditor, SimpleModeRunsWithTheTableAlone)
{
    const auto dialog = open(kSimple);
    // The handler has to close the dialog in the end, here with Cancel, or exec() would not
    // return. The checks sit inside it so that they see the dialog as it is while running.
    answers.operate<Dialog>([&](Dialog& shown) {
        EXPECT_TRUE(table(shown).isColumnHidden(0));
        for (const char* name : {"frame", "tbShowHide", "cbApplyValue", "cbApplyProperties", "line"})
            EXPECT_TRUE(widget(shown, name).isHidden()) << name;
        // The box is asked directly because the expected answer is null, which the button() helper
        // would dereference.
        EXPECT_FALSE(shown.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Apply));
        button(shown, QDialogButtonBox::Cancel).click();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
}

// Both the attribute and its definition have to be invisible for a row to go. In the first
// reference that holds for the second number, which leaves 2 rows. In the other reference the
// hidden number has a visible definition and the visible number a hidden one, so all 3 rows stay.
TEST_F(AttributeEditor, LeavesOutAnInvisibleAttributeOfAnInvisibleDefinition)
{
    OdDbEntityPtr(secondNumber.safeOpenObject(OdDb::kForWrite))->setVisibility(OdDb::kInvisible);
    attributes(here)[2]->setVisibility(OdDb::kInvisible);
    attributes(there)[1]->setVisibility(OdDb::kInvisible);

    EXPECT_EQ(table(*open(kSimple, here)).rowCount(), 2);
    // Its definition is visible, so the user must still see it.
    EXPECT_EQ(table(*open(kSimple, there)).rowCount(), 3);
}

// Three values are written out on OK but one differs from before, so exactly one action may be
// recorded. Its items 2 and 3 carry the tag and the new value, and the second reference stays as
// it was.
TEST_F(AttributeEditor, OkInSimpleModeWritesTheTypedValuesAndRecordsEachChange)
{
    document->GetActionRecorder()->SetRecording(true);
    const auto dialog = open(kSimple);
    retype(edit(*dialog, 1), "41");
    button(*dialog, QDialogButtonBox::Ok).click();

    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_THAT(values(here), ElementsAre("t", "41", "2"));
    EXPECT_THAT(values(there), ElementsAre("t", "1", "2"));
    const auto& actions = document->GetActionRecorder()->GetActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].kind, LuActionKind::kAttributeValue);
    EXPECT_EQ(std::get<CLuString>(actions[0].items[2]), "NUM");
    EXPECT_EQ(std::get<CLuString>(actions[0].items[3]), "41");
}

TEST_F(AttributeEditor, ANewReferenceGetsItsValuesInTheDialogWhenOneIsWanted)
{
    // With ATTDIA on, AttDefHandling asks for the values in the dialog, and the handler registered
    // before each call answers it. The reference is opened for writing anew in every call.
    odSetVar(OdVar::ATTDIA, true);
    const auto fillIn = [&] {
        return AttDefHandling(OdDbBlockReferencePtr(here.safeOpenObject(OdDb::kForWrite)), io(), true, false, nullptr);
    };
    answers.operate<Dialog>([&](Dialog& shown) {
        EXPECT_EQ(shown.objectName(), "CLuDlgAttEditValue");
        retype(edit(shown, 0), "typed");
        button(shown, QDialogButtonBox::Ok).click();
    });
    EXPECT_EQ(fillIn(), LuResult::kNormal);
    EXPECT_THAT(values(here), ElementsAre("typed", "1", "2"));

    // A cancelled dialog comes back as kError and the typed text is dropped. The value written by
    // the first run is kept, so the first entry still reads typed.
    answers.operate<Dialog>([&](Dialog& shown) {
        retype(edit(shown, 1), "lost");
        button(shown, QDialogButtonBox::Cancel).click();
    });
    EXPECT_EQ(fillIn(), LuResult::kError);
    EXPECT_THAT(values(here), ElementsAre("typed", "1", "2"));
}

TEST_F(AttributeEditor, CancelWritesNothing)
{
    const auto dialog = open(kSimple);
    // Showing the dialog first gives the later isVisible() check its meaning, since a dialog that
    // was never shown would be invisible whatever Cancel did.
    dialog->show();
    retype(edit(*dialog, 0), "changed");
    button(*dialog, QDialogButtonBox::Cancel).click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_THAT(values(here), ElementsAre("t", "1", "2"));
}

// The two signals are emitted by hand in place of the edit's own object picking. The first hides
// the dialog and ends it with kPickForField, by which a caller can tell this from OK or Cancel;
// the second shows the same dialog again.
TEST_F(AttributeEditor, StepsAsideWhileAValuePicksAnObjectAndComesBackAfter)
{
    const auto dialog = open(kSimple);
    dialog->show();
    emit edit(*dialog, 0).setParentResult(Dialog::kPickForField);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), Dialog::kPickForField);
    emit edit(*dialog, 0).showParentWidget();
    EXPECT_TRUE(dialog->isVisible());
    dialog->hide();
}

// The sheet's reference takes the value as well, although the check box counts just the two
// instances of this space. The neighbouring NUM keeps its 1, so the value follows the definition
// and not the tag.
TEST_F(AttributeEditor, OkCarriesAChangedValueToTheSameAttributeOfEveryInstance)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(2, 0);
    retype(edit(*dialog, 2), "7");
    leave(edit(*dialog, 2));
    widget<QCheckBox>(*dialog, "cbApplyValue").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();

    for (const OdDbObjectId reference : {here, there, onSheet})
        EXPECT_THAT(values(reference), ElementsAre("t", "1", "7"));
}

// The two check boxes work apart. With the properties box ticked, the height 3 reaches the other
// reference while the 7 typed in the same session stays in the edited one.
TEST_F(AttributeEditor, PropertiesCarriedToAllInstancesTakeNoChangedValueWithThem)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(2, 0);
    retype(edit(*dialog, 2), "7");
    leave(edit(*dialog, 2));
    typeInto(field(*dialog, "leHeight"), "3");
    widget<QCheckBox>(*dialog, "cbApplyProperties").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();

    EXPECT_THAT(values(here), ElementsAre("t", "1", "7"));
    EXPECT_THAT(values(there), ElementsAre("t", "1", "2"));
    EXPECT_DOUBLE_EQ(attributes(there)[2]->height(), 3);
}

// The second reference ends up with one attribute, NOTE, at index 0, which is also the index of
// the changed TITLE. Carrying values by position would overwrite it. The sheet's reference does
// take the new title, which shows that the carrying itself took place.
TEST_F(AttributeEditor, CarriesNoValueToAnAttributeThatNoDefinitionPairs)
{
    // Another reference whose first attribute belongs to no definition of the block.
    const OdDbAttributePtr stranger = OdDbAttribute::createObject();
    stranger->setTag("NOTE");
    stranger->setTextString("keep me");
    const OdDbBlockReferencePtr other = there.safeOpenObject(OdDb::kForWrite);
    for (const OdDbAttributePtr& attribute : attributes(there))
        attribute->erase();
    other->appendAttribute(stranger);

    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(0, 0);
    retype(edit(*dialog, 0), "new title");
    leave(edit(*dialog, 0));
    widget<QCheckBox>(*dialog, "cbApplyValue").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();

    EXPECT_THAT(values(there), ElementsAre("keep me"));
    EXPECT_THAT(values(onSheet), ElementsAre("new title", "1", "2"));
}

TEST_F(AttributeEditor, ALockedAttributeOfAnotherReferenceStillCountsWhenItsCounterpartIsSought)
{
    // The first number of the second reference lies on a locked layer: it keeps its value, and the second number,
    // which belongs to the other definition, must not take the first one's.
    const OdDbObjectId locked = drawing.addLayer("Locked");
    // The attribute is put on the layer first and the layer locked afterwards, which makes it
    // locked before the dialog opens.
    attributes(there)[1]->setLayer(locked);
    OdDbLayerTableRecordPtr(locked.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);

    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    retype(edit(*dialog, 1), "9");
    leave(edit(*dialog, 1));
    widget<QCheckBox>(*dialog, "cbApplyValue").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();

    // If the locked attribute were left out before the pairing, the second number would be the
    // first NUM remaining and would receive the 9. It has to stay 2. The sheet's reference, with
    // nothing locked, shows the 9 arriving in its proper place.
    EXPECT_THAT(values(there), ElementsAre("t", "1", "2"));
    EXPECT_THAT(values(onSheet), ElementsAre("t", "9", "2"));
}

// The source is visible and its counterpart hidden. Carrying the height must change the
// counterpart's height to 2 without bringing the source's visibility along, and the source must
// not become hidden in turn.
TEST_F(AttributeEditor, AMultiLineAttributeOfAnotherReferenceKeepsItsOwnVisibility)
{
    attributes(here)[1]->setMTextAttribute(OdDbMText::createObject());
    const OdDbAttributePtr hidden = attributes(there)[1];
    hidden->setMTextAttribute(OdDbMText::createObject());
    hidden->setVisibility(OdDb::kInvisible);

    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    typeInto(field(*dialog, "leHeight"), "2");
    widget<QCheckBox>(*dialog, "cbApplyProperties").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();

    EXPECT_DOUBLE_EQ(attributes(there)[1]->height(), 2);
    EXPECT_EQ(attributes(there)[1]->visibility(), OdDb::kInvisible);
    EXPECT_EQ(attributes(here)[1]->visibility(), OdDb::kVisible);
}

TEST_F(AttributeEditor, LeavingAValueWritesItIntoItsOwnRowEvenWhenAnotherRowIsCurrent)
{
    const auto dialog = open(kAdvanced);
    retype(edit(*dialog, 0), "typed");
    // A click on the second row's name makes it current while the first value keeps the focus.
    table(*dialog).setCurrentCell(1, 1);
    // The write must go to the row of the edit that loses the focus. Were it to go by the current
    // row, which is now 1, the text would end up in the first number. It is in the drawing before
    // OK, as advanced mode writes a value when it is left.
    leave(edit(*dialog, 0));
    EXPECT_THAT(values(here), ElementsAre("typed", "1", "2"));
}

TEST_F(AttributeEditor, ReturnMovesToTheNextValueAndWrapsAtTheEnd)
{
    const auto dialog = open(kSimple);
    dialog->show();
    // hasFocus() is true just for a widget in the active window, so the dialog is shown and then
    // made active before the focus is checked.
    QApplication::setActiveWindow(dialog.get());
    // With three rows, Return in row 0 leads to row 1, and in the last row, 2, it wraps to row 0.
    // The key goes to the table, not to the edit.
    for (const auto& [from, to] : std::vector<std::pair<int, int>>{{0, 1}, {2, 0}}) {
        edit(*dialog, from).setFocus();
        pressKey(table(*dialog), Qt::Key_Return);
        EXPECT_TRUE(edit(*dialog, to).hasFocus()) << from;
        // So that typing replaces the value.
        EXPECT_EQ(edit(*dialog, to).textCursor().selectedText(), edit(*dialog, to).toPlainText()) << from;
        // The key must move the focus without also putting a line break into the value it leaves.
        EXPECT_EQ(edit(*dialog, from).toPlainText().count('\n'), 0);
    }
    dialog->hide();
}

TEST_F(AttributeEditor, WithNoAttributeListedReturnClosesTheDialogAsOkInEitherMode)
{
    // Every attribute and its definition are invisible: the table stays empty and the panel shows no attribute.
    for (const OdDbObjectId definition : {firstNumber, secondNumber})
        OdDbEntityPtr(definition.safeOpenObject(OdDb::kForWrite))->setVisibility(OdDb::kInvisible);
    // The definition of TITLE stays visible, so hiding its attribute would not take away the row;
    // that attribute is erased instead. The two numbers are hidden together with their
    // definitions, and so the table is empty.
    const auto attribute = attributes(here);
    attribute[0]->erase();
    for (const int hidden : {1, 2})
        attribute[hidden]->setVisibility(OdDb::kInvisible);

    for (const bool mode : {kSimple, kAdvanced}) {
        const auto dialog = open(mode);
        ASSERT_EQ(table(*dialog).rowCount(), 0);
        dialog->show();
        pressKey(table(*dialog), Qt::Key_Return);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << mode;
        EXPECT_FALSE(dialog->isVisible()) << mode;
    }
    // In advanced mode the panel's figures are checked on the way to OK. With no attribute shown,
    // that check must not complain about its fields, so no message may have appeared in either
    // mode.
    EXPECT_THAT(messagesFrom(0), IsEmpty());
}

TEST_F(AttributeEditor, ReturnPassesOverAValueThatCannotBeTypedInto)
{
    // A multi-line value of the first reference, and the first value of the second on a locked layer.
    attributes(here)[1]->setMTextAttribute(OdDbMText::createObject());
    const OdDbObjectId locked = drawing.addLayer("Locked");
    attributes(there)[0]->setLayer(locked);
    OdDbLayerTableRecordPtr(locked.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    struct Case {
        OdDbObjectId reference;
        int from;
        int to;
    };
    // In the first reference row 1 is closed, so Return goes from 0 to 2 and from 2 round to 0. In
    // the second, row 0 is closed, so from 2 it wraps past 0 and stops at 1.
    for (const Case& step : std::vector<Case>{{here, 0, 2}, {here, 2, 0}, {there, 2, 1}}) {
        const auto dialog = open(kSimple, step.reference);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        edit(*dialog, step.from).setFocus();
        pressKey(table(*dialog), Qt::Key_Return);
        EXPECT_TRUE(edit(*dialog, step.to).hasFocus()) << step.from;
        dialog->hide();
    }
}

TEST_F(AttributeEditor, WarnsOnceOfLockedAttributesShowsThemAndNeverWritesThem)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    for (const OdDbAttributePtr& attribute : attributes(here))
        attribute->setLayer(locked);
    OdDbLayerTableRecordPtr(locked.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);

    const auto dialog = open(kSimple);
    ASSERT_EQ(table(*dialog).rowCount(), 3);
    // Three attributes are locked but one message is expected, so the warning covers the dialog as
    // a whole and does not come per attribute.
    EXPECT_THAT(messagesFrom(0), ElementsAre(StartsWith("One or more protected Block Attributes detected.")));
    EXPECT_FALSE(edit(*dialog, 1).isEnabled());
    EXPECT_FALSE(table(*dialog).item(1, 2)->flags() & Qt::ItemIsEnabled);
    // setPlainText() changes the text although the edit is disabled, which no user could do by
    // typing. OK must still leave the attribute alone, so the protection does not rest on the
    // disabled widget.
    edit(*dialog, 1).setPlainText("55");
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_THAT(values(here), ElementsAre("t", "1", "2"));
}

TEST_F(AttributeEditor, ChecksThePanelsNumbersInOrderAndReportsTheFirstWrongOne)
{
    struct Case {
        const char* field;
        const char* text;
        const char* message; // none when accepted
    };
    // The pairs stand at the edges of each range: a spacing above 0 and up to 100, a slant from
    // -85 to 85 degrees. 100 passes while 100.0001 does not, so the limit is compared with the
    // exact figure and not a rounded one. A lone minus sign is no number, and each field answers
    // it with its own message.
    const std::vector<Case> cases{
        {"leSpacing", "100", nullptr},
        {"leSpacing", "100.0001",
         "Spacing value must be greater than 0 and less or equal to 100.\nPlease correct and "
         "try again."},
        {"leSpacing", "0", "Spacing value must be greater than 0"},
        {"leSpacing", "", "Spacing field cannot be empty."},
        {"leObliqueAngle", "85", nullptr},
        {"leObliqueAngle", "-85", nullptr},
        {"leObliqueAngle", "86", "Oblique angle value must be greater than or equal to -85"},
        {"leHeight", "-", "Height value must be greater than 0."},
        {"leRotation", "-", "Rotation value is invalid."},
        {"leWidth", "-", "Width value must be greater than or equal to 0."},
    };
    // AUNITS 0 means decimal degrees, so 85 and 86 are read as degrees whatever the drawing's
    // default is.
    database()->set(OdVar::AUNITS, std::int16_t(0));
    for (const Case& check : cases) {
        const auto dialog = open(kAdvanced);
        CLuQtUnitLineEdit& number = field(*dialog, check.field);
        // The width is closed to typing for a single-line attribute, and checked all the same.
        if (number.isEnabled())
            typeInto(number, check.text);
        else
            number.setText(check.text);
        // Counted after the typing, so a message shown while the field was being left does not
        // count as one of IsValidInputs().
        const qsizetype before = answers.messages().size();
        EXPECT_EQ(dialog->IsValidInputs(), check.message == nullptr) << check.field << " " << check.text;
        const std::vector<std::string> said = messagesFrom(before);
        if (check.message) {
            EXPECT_THAT(said, ElementsAre(StartsWith(check.message))) << check.text;
            // A rejected field is given the focus so that the user lands on it. A disabled field
            // cannot take the focus, hence the condition.
            if (number.isEnabled()) {
                EXPECT_EQ(dialog->focusWidget(), &number) << check.field << " " << check.text;
            }
        } else {
            EXPECT_THAT(said, IsEmpty()) << check.text;
        }
    }
}

// With two decimals, 0.09375 and 0.875 cannot be shown in full, nor can 0.1 radians as an angle.
// Writing the shown text back when a field is left would round them. The figures must stay exact
// and the record's mask must stay 0.
TEST_F(AttributeEditor, TabbingThroughThePanelChangesNothing)
{
    database()->set(OdVar::LUPREC, std::int16_t(2));
    {
        const OdDbAttributePtr number = attributes(here)[1];
        number->setHeight(0.09375);
        number->setWidthFactor(0.875);
        number->setOblique(0.1);
    }
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    for (const char* name : {"leSpacing", "leObliqueAngle", "leHeight", "leRotation", "leWidth"})
        tabThrough(field(*dialog, name));
    button(*dialog, QDialogButtonBox::Ok).click();

    const OdDbAttributePtr number = attributes(here)[1];
    EXPECT_EQ(record(*dialog, number).m_nModifiedMask, 0u);
    EXPECT_DOUBLE_EQ(number->height(), 0.09375);
    EXPECT_DOUBLE_EQ(number->widthFactor(), 0.875);
    EXPECT_DOUBLE_EQ(number->oblique(), 0.1);
    EXPECT_DOUBLE_EQ(number->rotation(), 0);
}

// At two decimals the width factor 0.004 is displayed as zero, which would fail the rule that
// spacing be above 0. The check has to use the stored figure for a field nobody has edited.
TEST_F(AttributeEditor, AFigureTooSmallForTheDrawingsPrecisionStillPassesTheCheck)
{
    database()->set(OdVar::LUPREC, std::int16_t(2));
    attributes(here)[1]->setWidthFactor(0.004);
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    EXPECT_TRUE(dialog->IsValidInputs());
    EXPECT_THAT(messagesFrom(0), IsEmpty());
}

TEST_F(AttributeEditor, TabbingThroughAPanelLeftFromAnotherRowChangesNothing)
{
    attributes(here)[2]->setHeight(5);
    // The panel of a row whose text style is gone stops short and keeps the figures of the row before.
    attributes(here)[1]->setTextStyle(OdDbObjectId());
    const auto dialog = open(kAdvanced);
    // Row 2 is visited first so that the panel holds its height of 5. Row 1 then cannot refresh
    // the panel, and tabbing out of the stale field must not write that 5 into row 1. Its height
    // should still equal the default one of row 0.
    table(*dialog).setCurrentCell(2, 0);
    table(*dialog).setCurrentCell(1, 0);
    tabThrough(field(*dialog, "leHeight"));
    EXPECT_DOUBLE_EQ(attributes(here)[1]->height(), attributes(here)[0]->height());
}

// Two stages are checked. The edited attribute has the height as soon as the field is left, while
// the other reference gets it with OK and the ticked box. The last line makes sure that the other
// NUM, of the same tag, is left out.
TEST_F(AttributeEditor, AChangedHeightIsWrittenAtOnceAndCarriedToTheOtherInstances)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(2, 0);
    typeInto(field(*dialog, "leHeight"), "3");
    EXPECT_DOUBLE_EQ(attributes(here)[2]->height(), 3);
    EXPECT_TRUE(button(*dialog, QDialogButtonBox::Apply).isEnabled());

    widget<QCheckBox>(*dialog, "cbApplyProperties").setChecked(true);
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_DOUBLE_EQ(attributes(there)[2]->height(), 3);
    EXPECT_DOUBLE_EQ(attributes(there)[1]->height(), attributes(here)[1]->height());
}

TEST_F(AttributeEditor, AMultiLineValueTakesTheWidthTypedForItsFrame)
{
    attributes(here)[1]->setMTextAttribute(OdDbMText::createObject());
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    // The frame width is open to typing for a multi-line value alone. It must be enabled before
    // typeInto(), as a disabled field would ignore the keys and the failure would show up far from
    // its cause.
    ASSERT_TRUE(field(*dialog, "leWidth").isEnabled());
    typeInto(field(*dialog, "leWidth"), "20");
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_DOUBLE_EQ(attributes(here)[1]->getMTextAttribute()->width(), 20);
}

TEST_F(AttributeEditor, APickedHeightIsWrittenAtOnce)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    // Called directly, as after a height picked in the drawing. It works on the current row and
    // has to do what typing does: write the attribute, show the figure, and enable Apply and the
    // box for the other instances.
    dialog->setHeight(4.5);
    EXPECT_DOUBLE_EQ(attributes(here)[1]->height(), 4.5);
    EXPECT_DOUBLE_EQ(field(*dialog, "leHeight").getValue(), 4.5);
    EXPECT_TRUE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(*dialog, "cbApplyProperties").isEnabled());
}

TEST_F(AttributeEditor, AListChoiceThatChangesNothingKeepsThePendingChanges)
{
    drawing.addLayer("Other");
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    typeInto(field(*dialog, "leHeight"), "3");
    // As when a list's entry is chosen again.
    auto& layers = widget<QComboBox>(*dialog, "cbLayer");
    // The signal arrives with the index already shown, so the handler finds no difference. It must
    // then leave the state alone, and not clear the pending mark that the height set before.
    emit layers.currentIndexChanged(layers.currentIndex());
    EXPECT_TRUE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
    EXPECT_TRUE(widget<QCheckBox>(*dialog, "cbApplyProperties").isEnabled());
}

TEST_F(AttributeEditor, ThePanelShowsTheLayerOfEachRowAndItsBoxesMirrorTheText)
{
    attributes(here)[2]->setLayer(drawing.addLayer("Other"));
    attributes(here)[0]->setMTextAttribute(OdDbMText::createObject());
    const auto dialog = open(kAdvanced);
    const auto& layers = widget<QComboBox>(*dialog, "cbLayer");
    // Row 2 is visited twice with row 1 between, so the list has to follow the row in both
    // directions and cannot pass by keeping its first layer.
    for (const auto& [row, layer] : std::vector<std::pair<int, QString>>{{2, "Other"}, {1, "0"}, {2, "Other"}}) {
        table(*dialog).setCurrentCell(row, 0);
        EXPECT_EQ(layers.currentText(), layer) << row;
    }

    table(*dialog).setCurrentCell(1, 0);
    widget<QCheckBox>(*dialog, "cbBackwards").setChecked(true);
    widget<QCheckBox>(*dialog, "cbUpsideDown").setChecked(true);
    const OdDbAttributePtr number = attributes(here)[1];
    EXPECT_TRUE(number->isMirroredInX());
    EXPECT_TRUE(number->isMirroredInY());
    // The mask must be exactly these two bits. A further bit would mean that ticking a box also
    // marked some other property as changed.
    EXPECT_EQ(record(*dialog, number).m_nModifiedMask, Dialog::kBackwards | Dialog::kUpsideDown);
    EXPECT_TRUE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
    // A multi-line text is never mirrored: its boxes show so.
    table(*dialog).setCurrentCell(0, 0);
    EXPECT_FALSE(widget<QCheckBox>(*dialog, "cbBackwards").isChecked());
    EXPECT_FALSE(widget<QCheckBox>(*dialog, "cbUpsideDown").isChecked());
}

// A layer whose name begins with an asterisk is not offered. Zed is added before Alpha and must
// stay before it, so sorting the list by name would fail here.
TEST_F(AttributeEditor, TheLayerListLeavesOutHiddenLayersAndKeepsTheTablesOrder)
{
    drawing.addLayer("*Hidden");
    drawing.addLayer("Zed");
    drawing.addLayer("Alpha");
    const auto dialog = open(kAdvanced);
    const auto& layers = widget<QComboBox>(*dialog, "cbLayer");
    QStringList offered;
    for (int index = 0; index < layers.count(); ++index)
        offered << layers.itemText(index);
    EXPECT_EQ(offered, QStringList({"0", "Zed", "Alpha"}));
}

// PSTYLEMODE on means that print styles come from the colours, which leaves nothing to choose. The
// list is therefore enabled in just the other setting, where styles have names.
TEST_F(AttributeEditor, OffersAPrintStyleOnlyInADrawingOfNamedPrintStyles)
{
    for (const bool colourDependent : {true, false}) {
        database()->set(OdVar::PSTYLEMODE, colourDependent);
        EXPECT_EQ(widget(*open(kAdvanced), "cbPrintStyle").isEnabled(), !colourDependent) << colourDependent;
    }
}

TEST_F(AttributeEditor, EachPanelLabelStandsInTheRowOfTheFieldItsMnemonicLeadsTo)
{
    const auto dialog = open(kSimple);
    const auto& grid = *qobject_cast<QGridLayout*>(widget(*dialog, "frame").layout());
    // Looks up the grid row of a named widget. If the widget is not in the grid, indexOf() gives
    // -1 and the row keeps its initial -1, which matches no expected row, so a misplaced widget
    // fails the comparison.
    const auto rowOf = [&](const char* name) {
        int row = -1, column = 0, rows = 0, columns = 0;
        grid.getItemPosition(grid.indexOf(&widget(*dialog, name)), &row, &column, &rows, &columns);
        return row;
    };
    // Each entry gives a label, its text with the mnemonic, the field and their shared row. Simple
    // mode will do, since the panel is built there too and merely hidden.
    for (const auto& [label, text, field, row] :
         {std::tuple{"label", "&Layer:", "cbLayer", 1}, std::tuple{"label_2", "Line&Style:", "cbLineStyle", 2},
          std::tuple{"label_3", "Line&Color:", "cbLineColor", 3},
          std::tuple{"label_4", "Line&Weight:", "cbLineWeight", 4},
          std::tuple{"label_5", "&PrintStyle:", "cbPrintStyle", 5},
          std::tuple{"label_6", "&TextStyle:", "cbTextStyle", 7},
          std::tuple{"label_7", "&Justification:", "cbJustification", 8},
          std::tuple{"label_10", "Sp&acing:", "leSpacing", 9}, std::tuple{"label_12", "Angl&e:", "leObliqueAngle", 10},
          std::tuple{"label_8", "&Height:", "leHeight", 11}, std::tuple{"label_9", "&Rotation:", "leRotation", 12},
          std::tuple{"label_11", "Wi&dth:", "leWidth", 13}}) {
        const auto& shown = widget<QLabel>(*dialog, label);
        EXPECT_EQ(shown.text(), text) << label;
        // An ampersand letter in a label moves the focus to its buddy, so a right text with a
        // wrong buddy would lead the user to another field.
        EXPECT_EQ(shown.buddy(), &widget(*dialog, field)) << label;
        EXPECT_EQ(rowOf(label), row) << label;
        EXPECT_EQ(rowOf(field), row) << field;
    }
    for (const auto& [button, row] : {std::pair{"pbHeight", 11}, std::pair{"pbRotation", 12}, std::pair{"pbWidth", 13}})
        EXPECT_EQ(rowOf(button), row) << button;
}

// Apply sets a new point to return to. The height 3 was applied and so survives undoChanges(),
// while the layer chosen afterwards goes back to 0.
TEST_F(AttributeEditor, UndoingGoesBackToTheLastApply)
{
    drawing.addLayer("Other");
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    typeInto(field(*dialog, "leHeight"), "3");
    button(*dialog, QDialogButtonBox::Apply).click();
    EXPECT_FALSE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
    auto& layers = widget<QComboBox>(*dialog, "cbLayer");
    layers.setCurrentIndex(layers.findText("Other"));
    EXPECT_EQ(OdDbSymUtil::getSymbolName(attributes(here)[1]->layerId()), "Other");

    dialog->undoChanges();
    const OdDbAttributePtr number = attributes(here)[1];
    EXPECT_DOUBLE_EQ(number->height(), 3);
    EXPECT_EQ(OdDbSymUtil::getSymbolName(number->layerId()), "0");
}

// Unlike an attribute that was locked when the dialog opened, one that the user moves onto a
// locked layer during the session stays editable. The height typed after the move must be written.
TEST_F(AttributeEditor, AnAttributeMovedOntoALockedLayerIsStillWrittenAndTakenBack)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    OdDbLayerTableRecordPtr(locked.safeOpenObject(OdDb::kForWrite))->setIsLocked(true);
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    auto& layers = widget<QComboBox>(*dialog, "cbLayer");
    layers.setCurrentIndex(layers.findText("Locked"));
    typeInto(field(*dialog, "leHeight"), "3");
    const OdDbAttributePtr moved = attributes(here)[1];
    EXPECT_EQ(moved->layerId(), locked);
    EXPECT_DOUBLE_EQ(moved->height(), 3);

    // Undoing has to write to an attribute that now lies on a locked layer, and must bring back
    // the height as well as the layer.
    dialog->undoChanges();
    EXPECT_EQ(OdDbSymUtil::getSymbolName(attributes(here)[1]->layerId()), "0");
    EXPECT_NE(attributes(here)[1]->height(), 3);
}

TEST_F(AttributeEditor, ShowsTheObliqueAngleInTheDrawingsAngleUnits)
{
    database()->set(OdVar::AUNITS, std::int16_t(3)); // radians
    database()->set(OdVar::AUPREC, std::int16_t(2));
    attributes(here)[1]->setOblique(0.25);
    attributes(here)[1]->mirrorInX(true);
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    // Backwards is the mirroring in X and upside down that in Y. Just the first was set, so
    // swapped boxes would show here.
    EXPECT_TRUE(widget<QCheckBox>(*dialog, "cbBackwards").isChecked());
    EXPECT_FALSE(widget<QCheckBox>(*dialog, "cbUpsideDown").isChecked());
    CLuQtUnitLineEdit& oblique = field(*dialog, "leObliqueAngle");
    EXPECT_DOUBLE_EQ(oblique.getValue(), 0.25);
    EXPECT_THAT(oblique.text().toStdString(), StartsWith("0.25"));
}

TEST_F(AttributeEditor, TheObliqueAngleIsASlantEitherWayWhateverTheBaseAngle)
{
    struct Case {
        double base;    // ANGBASE, degrees
        double oblique; // degrees
        const char* shown;
        const char* typed;
        double taken; // degrees
    };
    // An oblique angle is a slant and no direction. -10 must appear as -10 and not wrapped to 350,
    // and with a base angle of 90 the 10 must appear as 10 and not shifted by the base. The typed
    // 20 must likewise come back as 20 degrees.
    for (const Case& check : std::vector<Case>{{0, -10, "-10", "-20", -20}, {90, 10, "10", "20", 20}}) {
        const auto radians = [](double degrees) { return degrees * std::numbers::pi / 180; };
        database()->set(OdVar::ANGBASE, radians(check.base));
        attributes(here)[1]->setOblique(radians(check.oblique));
        const auto dialog = open(kAdvanced);
        table(*dialog).setCurrentCell(1, 0);
        CLuQtUnitLineEdit& oblique = field(*dialog, "leObliqueAngle");
        EXPECT_EQ(oblique.text(), check.shown) << check.base;
        typeInto(oblique, check.typed);
        EXPECT_NEAR(attributes(here)[1]->oblique(), radians(check.taken), 1e-12) << check.base;
        EXPECT_TRUE(dialog->IsValidInputs()) << check.base;
    }
}

TEST_F(AttributeEditor, JustificationCodesFollowTheTableOfModes)
{
    struct Case {
        OdDb::TextVertMode vertical;
        OdDb::TextHorzMode horizontal;
        int code;
    };
    for (const Case& pair : std::vector<Case>{{OdDb::kTextBase, OdDb::kTextLeft, 3},
                                              {OdDb::kTextBase, OdDb::kTextMid, 4},
                                              {OdDb::kTextBase, OdDb::kTextAlign, 0},
                                              {OdDb::kTextBottom, OdDb::kTextAlign, 0},
                                              {OdDb::kTextVertMid, OdDb::kTextCenter, 10},
                                              {OdDb::kTextTop, OdDb::kTextRight, 14}}) {
        EXPECT_EQ(Dialog::getJustificationMode(pair.vertical, pair.horizontal), pair.code);
        // The outputs start from Top and Fit. No case here expects Fit, so a call that left the
        // arguments untouched would fail the horizontal comparison.
        OdDb::TextVertMode vertical = OdDb::kTextTop;
        OdDb::TextHorzMode horizontal = OdDb::kTextFit;
        Dialog::getJustificationMode(pair.code, vertical, horizontal);
        // Aligned text has the code 0 whatever its vertical mode, and 0 decodes to Base and Align.
        // The pair of Bottom and Align therefore cannot come back as it went in, and its return
        // trip is left out.
        if (pair.horizontal != OdDb::kTextAlign || pair.vertical == OdDb::kTextBase) {
            EXPECT_EQ(vertical, pair.vertical);
            EXPECT_EQ(horizontal, pair.horizontal);
        }
    }
    // Codes number the justifications of single-line text, while places 0 to 8 are positions in
    // the shorter list of a multi-line value. Both directions are checked, for example code 12 at
    // place 0 and code 6 at place 6.
    for (const auto& [code, place] :
         std::vector<std::pair<int, int>>{{12, 0}, {14, 2}, {9, 3}, {10, 4}, {11, 5}, {6, 6}, {8, 8}}) {
        EXPECT_EQ(Dialog::getIndexFromJustification(code), place);
        EXPECT_EQ(Dialog::getJustificationFromIndex(place), code);
    }
    EXPECT_EQ(Dialog::getIndexFromJustification(10), 4);
    EXPECT_EQ(Dialog::getJustificationFromIndex(4), 10);
    // What has no counterpart falls back to 0: code 5 is not in the short list, and the indexes -1
    // and 9 lie just outside it. -1 is also what a combo box reports when nothing is selected.
    EXPECT_EQ(Dialog::getIndexFromJustification(5), 0);
    EXPECT_EQ(Dialog::getJustificationFromIndex(-1), 0);
    EXPECT_EQ(Dialog::getJustificationFromIndex(9), 0);
}

TEST_F(AttributeEditor, AnAttributeThatKeepsItsOrientationOnTheSheetIsRecordedUnturned)
{
    struct Case {
        bool annotative;
        bool followsLayout;
        double rotation;
    };
    // The rotation of 0.7 is recorded as 0 only when the attribute is both annotative and follows
    // the layout. Being annotative alone keeps the 0.7.
    for (const Case& test : {Case{false, false, 0.7}, Case{true, false, 0.7}, Case{true, true, 0.0}}) {
        {
            OdDbAttributePtr number = attributes(here)[1];
            number->setRotation(0.7);
        }
        CLuObjectAnnotationContext::SetAnnotative(attributes(here)[1]->objectId(), test.annotative, test.followsLayout);
        const auto dialog = open(kAdvanced);
        const Dialog::PropertiesData kept = record(*dialog, attributes(here)[1]);
        EXPECT_EQ(kept.m_bAnnotative, test.annotative) << test.followsLayout;
        EXPECT_NEAR(kept.m_dRotation, test.rotation, 1e-12) << test.annotative << test.followsLayout;
    }
}

TEST_F(AttributeEditor, AFittedOrAlignedAttributeIsNotMadeAnnotative)
{
    for (const auto& [horizontal, annotative] :
         {std::pair{OdDb::kTextAlign, false}, std::pair{OdDb::kTextFit, false}, std::pair{OdDb::kTextCenter, true}}) {
        {
            OdDbAttributePtr number = attributes(here)[1];
            number->setHorizontalMode(horizontal);
        }
        const auto dialog = open(kAdvanced);
        table(*dialog).setCurrentCell(1, 0);
        // The map is a copy, so editing an entry here does not touch the dialog's own records. The
        // mask in the entry tells updateAttributeProperties() which figures to write, so both the
        // value and its bit have to be set. The iterator points into this copy and is valid while
        // it lives.
        Dialog::PropertiesMap records = dialog->propertiesMap();
        const OdDbAttributePtr written = attributes(here)[1];
        auto entry = records.find(written->objectId());
        entry->m_bAnnotative = true;
        entry->m_nModifiedMask = Dialog::kAnnotative;
        dialog->updateAttributeProperties(entry, written);
        EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(written->objectId()), annotative) << horizontal;
    }
}

// Two figures that do not fit the attribute are passed with their bits set. An unknown style name
// must leave the old style in place, and a frame width must not turn a single-line attribute into
// a multi-line one.
TEST_F(AttributeEditor, WritingKeepsWhatTheDrawingCannotTakeAsItWas)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    const OdDbAttributePtr number = attributes(here)[1];
    const OdDbObjectId style = number->textStyle();
    Dialog::PropertiesMap records = dialog->propertiesMap();
    auto entry = records.find(number->objectId());
    entry->m_sTextStyle = "No such style";
    entry->m_dBoundaryWidth = 12;
    entry->m_nModifiedMask = Dialog::kTextStyle | Dialog::kBoundaryWidth;
    dialog->updateAttributeProperties(entry, number);
    EXPECT_EQ(number->textStyle(), style);
    EXPECT_FALSE(number->isMTextAttribute());
}

TEST_F(AttributeEditor, AnAttributeWhoseLayerAndStyleAreGoneIsStillListed)
{
    const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
    style->setName("Gone");
    const OdDbObjectId gone =
        OdDbSymbolTablePtr(database()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
    const OdDbObjectId layer = drawing.addLayer("Gone too");
    {
        OdDbAttributePtr number = attributes(here)[1];
        number->setTextStyle(gone);
        number->setLayer(layer);
    }
    // Erased after the attribute has taken them, which leaves it with ids that lead to no live
    // record. The names then cannot be read, so the record holds empty ones, and the row must
    // still be listed.
    gone.safeOpenObject(OdDb::kForWrite)->erase();
    layer.safeOpenObject(OdDb::kForWrite)->erase();

    const auto dialog = open(kAdvanced);
    ASSERT_EQ(table(*dialog).rowCount(), 3);
    table(*dialog).setCurrentCell(1, 0);
    const Dialog::PropertiesData kept = record(*dialog, attributes(here)[1]);
    EXPECT_TRUE(kept.m_sTextStyle.isEmpty());
    EXPECT_TRUE(kept.m_sLayer.isEmpty());
}

// The attribute is hidden but its definition is visible, so it is listed and can be edited.
// Writing the height must not make it visible as a side effect.
TEST_F(AttributeEditor, AnInvisibleMultiLineAttributeStaysInvisibleWhenWritten)
{
    const OdDbAttributePtr number = attributes(here)[1];
    number->setMTextAttribute(OdDbMText::createObject());
    number->setVisibility(OdDb::kInvisible);
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    typeInto(field(*dialog, "leHeight"), "2");
    EXPECT_EQ(attributes(here)[1]->visibility(), OdDb::kInvisible);
    EXPECT_DOUBLE_EQ(attributes(here)[1]->height(), 2);
}

TEST_F(AttributeEditor, AJustificationIsWrittenTheWayTheTextExpects)
{
    // One change of justification. The codes are those of getJustificationMode(), and the
    // remaining fields hold what the attribute should have afterwards. An empty optional marks a
    // figure that depends on the measured text and so has no fixed number to compare.
    struct Case {
        int from;
        int to;
        OdGePoint3d position;                 // after
        std::optional<OdGePoint3d> alignment; // after; none when it is worked out from the text
        double rotation;
        double height;
        std::optional<double> widthFactor; // none where fitting works it out
    };
    const OdGePoint3d position{2, 3, 0};
    const OdGePoint3d alignment{5, 3, 0};
    // Each case starts from position (2,3), alignment (5,3), rotation 0.5, height 2 and width
    // factor 0.8. Leaving Aligned resets the height to 1 and the rotation to 0; leaving Fit resets
    // the width factor to 1 and the rotation to 0. From Center to Left the position moves to
    // (5,3), where the text was anchored.
    const std::vector<Case> cases{
        {0, 3, position, alignment, 0, 1.0, 0.8},  // from Aligned: its own height and direction
        {1, 3, alignment, alignment, 0.5, 2, 0.8}, // from Center to Left: it stays where it was centred
        {3, 1, position, position, 0.5, 2, 0.8},   // from Left: centred where it began
        {2, 4, position, alignment, 0, 2, 1.0},    // from Fit: its own width and direction
        {3, 2, position, std::nullopt, 0.5, 2,
         std::nullopt}, // to Fit: from the start to the end of the text, as it runs
    };
    for (const Case& change : cases) {
        OdDbAttributePtr number = attributes(here)[1];
        OdDb::TextVertMode vertical = OdDb::kTextBase;
        OdDb::TextHorzMode horizontal = OdDb::kTextLeft;
        Dialog::getJustificationMode(change.from, vertical, horizontal);
        number->setHorizontalMode(horizontal);
        number->setVerticalMode(vertical);
        number->setPosition(position);
        number->setAlignmentPoint(alignment);
        number->setRotation(0.5);
        number->setHeight(2);
        number->setWidthFactor(0.8);
        // Lets go of the attribute so that it is closed, with its changes in the drawing, before
        // the dialog reads it.
        number = nullptr;

        const auto dialog = open(kAdvanced);
        table(*dialog).setCurrentCell(1, 0);
        Dialog::PropertiesMap records = dialog->propertiesMap();
        const OdDbAttributePtr written = attributes(here)[1];
        auto entry = records.find(written->objectId());
        entry->m_nJustification = change.to;
        entry->m_nModifiedMask = Dialog::kJustification;
        dialog->updateAttributeProperties(entry, written);

        Dialog::getJustificationMode(change.to, vertical, horizontal);
        const std::string name = std::to_string(change.from) + " to " + std::to_string(change.to);
        EXPECT_EQ(written->horizontalMode(), horizontal) << name;
        EXPECT_EQ(written->verticalMode(), vertical) << name;
        EXPECT_TRUE(written->position().isEqualTo(change.position)) << name;
        if (change.alignment) {
            EXPECT_TRUE(written->alignmentPoint().isEqualTo(*change.alignment)) << name;
        } else {
            // For Fit the end point depends on how long the text runs, so its place is not
            // compared. What is known is the direction from the start, which must be the text's
            // rotation of 0.5 radians.
            EXPECT_NEAR((written->alignmentPoint() - position).angleTo(OdGeVector3d::kXAxis), 0.5, 1e-9) << name;
        }
        EXPECT_NEAR(written->rotation(), change.rotation, 1e-9) << name;
        EXPECT_DOUBLE_EQ(written->height(), change.height) << name;
        if (change.widthFactor) {
            EXPECT_DOUBLE_EQ(written->widthFactor(), *change.widthFactor) << name;
        }
    }
}

TEST_F(AttributeEditor, FiguresGivenWithAJustificationAwayFromFitOrAlignedAreWrittenAsGiven)
{
    // Typed on a fitted text, then another justification chosen: what the panel shows is what the text gets.
    {
        OdDbAttributePtr number = attributes(here)[1];
        number->setHorizontalMode(OdDb::kTextFit);
        number->setPosition({2, 3, 0});
        number->setAlignmentPoint({5, 3, 0});
        number->setWidthFactor(0.8);
    }
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    typeInto(field(*dialog, "leSpacing"), "0.5");
    // Leaving Fit by itself would reset the width factor to 1. The 0.5 typed before is still
    // pending at this point and has to win over that reset.
    widget<QComboBox>(*dialog, "cbJustification").setCurrentIndex(4); // Middle
    button(*dialog, QDialogButtonBox::Ok).click();
    EXPECT_EQ(attributes(here)[1]->horizontalMode(), OdDb::kTextMid);
    EXPECT_DOUBLE_EQ(attributes(here)[1]->widthFactor(), 0.5);

    // Every figure that a fitted or aligned text resets, given in the same write.
    for (const int from : {0, 2}) {
        {
            OdDbAttributePtr number = attributes(there)[1];
            OdDb::TextVertMode vertical = OdDb::kTextBase;
            OdDb::TextHorzMode horizontal = OdDb::kTextLeft;
            Dialog::getJustificationMode(from, vertical, horizontal);
            number->setHorizontalMode(horizontal);
            number->setVerticalMode(vertical);
        }
        const auto other = open(kAdvanced, there);
        table(*other).setCurrentCell(1, 0);
        Dialog::PropertiesMap records = other->propertiesMap();
        const OdDbAttributePtr written = attributes(there)[1];
        auto entry = records.find(written->objectId());
        entry->m_nJustification = 3; // Left
        entry->m_dHeight = 2.5;
        entry->m_dWidthFactor = 0.7;
        entry->m_dRotation = 0.3;
        // All four bits go into one write. Leaving Aligned or Fit resets some of these figures, so
        // the given 2.5, 0.7 and 0.3 survive only if they are applied after the justification.
        entry->m_nModifiedMask = Dialog::kJustification | Dialog::kHeight | Dialog::kWidthFactor | Dialog::kRotation;
        other->updateAttributeProperties(entry, written);
        EXPECT_EQ(written->horizontalMode(), OdDb::kTextLeft) << from;
        EXPECT_DOUBLE_EQ(written->height(), 2.5) << from;
        EXPECT_DOUBLE_EQ(written->widthFactor(), 0.7) << from;
        EXPECT_NEAR(written->rotation(), 0.3, 1e-12) << from;
    }
}

TEST_F(AttributeEditor, AMultiLineAttributeTakesItsNotesFiguresBackIntoItsRecord)
{
    {
        const OdDbAttributePtr number = attributes(here)[1];
        number->setMTextAttribute(OdDbMText::createObject());
    }
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    EXPECT_DOUBLE_EQ(field(*dialog, "leSpacing").getValue(), 1.0);
    EXPECT_DOUBLE_EQ(field(*dialog, "leObliqueAngle").getValue(), 0);
    EXPECT_FALSE(widget<QCheckBox>(*dialog, "cbUpsideDown").isChecked());
    // A multi-line value is offered the nine places of its short list in the same combo box, and
    // its spacing and slant show the neutral figures 1 and 0.
    EXPECT_EQ(widget<QComboBox>(*dialog, "cbJustification").count(), 9);

    // updateMap() compares the note with the record. Run with nothing changed it must set no bit,
    // which makes the bits found after the second call the result of the edited note.
    dialog->updateMap();
    EXPECT_EQ(record(*dialog, attributes(here)[1]).m_nModifiedMask, 0u);
    {
        // As a note editor gives its note back.
        const OdDbAttributePtr number = attributes(here)[1];
        // The note is cloned, changed and set again, so the attribute receives a whole new note.
        // The record must then take up the width 40 and the height 3, with exactly those two bits
        // set.
        const OdDbMTextPtr note = OdDbMText::cast(number->getMTextAttribute()->clone());
        note->setWidth(40);
        note->setTextHeight(3);
        number->setMTextAttribute(note);
    }
    dialog->updateMap();
    const Dialog::PropertiesData taken = record(*dialog, attributes(here)[1]);
    EXPECT_DOUBLE_EQ(taken.m_dBoundaryWidth, 40);
    EXPECT_DOUBLE_EQ(taken.m_dHeight, 3);
    EXPECT_EQ(taken.m_nModifiedMask, unsigned(Dialog::kBoundaryWidth | Dialog::kHeight));
}

TEST_F(AttributeEditor, RejectsASpacingOrSlantOutOfRangeWhenTheFieldIsLeft)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    // A field with an unacceptable figure is shown with this reddish base colour, which is how the
    // dialog marks it without a message.
    const auto looksWrong = [](const QWidget& shown) {
        return shown.palette().color(QPalette::Base) == QColor(255, 128, 128);
    };
    for (const auto& [name, text] : {std::pair{"leSpacing", "100.5"}, std::pair{"leObliqueAngle", "86"}}) {
        CLuQtUnitLineEdit& number = field(*dialog, name);
        number.clear();
        QTest::keyClicks(&number, text);
        // The colour has to appear while the text is being typed, before the field is left, and
        // must still be there afterwards, since the rejected text stays in the field.
        EXPECT_TRUE(looksWrong(number)) << name;
        emit number.editingFinished();
        EXPECT_TRUE(looksWrong(number)) << name;
    }
    const Dialog::PropertiesData kept = record(*dialog, attributes(here)[1]);
    // Neither rejected figure may reach the record or the attribute, so the mask is 0 and the
    // width factor still 1.
    EXPECT_EQ(kept.m_nModifiedMask, 0u);
    EXPECT_DOUBLE_EQ(attributes(here)[1]->widthFactor(), 1.0);

    // The limits themselves are taken.
    typeInto(field(*dialog, "leSpacing"), "100");
    typeInto(field(*dialog, "leObliqueAngle"), "85");
    EXPECT_DOUBLE_EQ(attributes(here)[1]->widthFactor(), 100);
    EXPECT_NEAR(attributes(here)[1]->oblique(), 85 * std::numbers::pi / 180, 1e-12);
    typeInto(field(*dialog, "leObliqueAngle"), "-85");
    EXPECT_NEAR(attributes(here)[1]->oblique(), -85 * std::numbers::pi / 180, 1e-12);
    for (const char* name : {"leSpacing", "leObliqueAngle"})
        EXPECT_FALSE(looksWrong(field(*dialog, name))) << name;
}

TEST_F(AttributeEditor, ListsTheLinetypesWithTheEndOfTheirDescription)
{
    struct Case {
        const char* name;
        const char* comments;
        QString shown;
    };
    // A list entry is the name followed by the last 14 characters of the description,
    // right-aligned in 15. For DASHED these are five double underscores with blanks between, so
    // one blank precedes them. For DOTS the name is dropped and 5 characters remain, padded with
    // 10 blanks. SAID has nothing beyond its name and gets 15 blanks, while an empty description
    // adds no padding at all.
    const std::vector<Case> cases{
        {"DASHED", "Dashed __ __ __ __ __ __ __", "DASHED" + QString(" __ __ __ __ __").right(14).rightJustified(15)},
        // The name goes in any case, and the blank after it.
        {"DOTS", "dots . . .", "DOTS" + QString(". . .").rightJustified(15)},
        {"SAID", "Said", "SAID" + QString(15, ' ')},
        {"BARE", "", "BARE"},
    };
    for (const Case& linetype : cases) {
        const OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
        record->setName(linetype.name);
        record->setComments(linetype.comments);
        const OdDbObjectId id =
            OdDbSymbolTablePtr(database()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(record);
        const auto dialog = open(kAdvanced);
        // Fills the list and selects the given linetype. The entry also carries the object id as
        // its data, by which the choice is recognised, whatever its text looks like.
        ASSERT_TRUE(dialog->fillLineTypeCombo(id));
        auto& linetypes = widget<QComboBox>(*dialog, "cbLineStyle");
        EXPECT_EQ(linetypes.currentText(), linetype.shown) << linetype.name;
        EXPECT_EQ(linetypes.currentData().value<OdDbObjectId>(), id) << linetype.name;
    }
}

// BORDER is put in the drawing and is also known from the linetype file, so it could be listed
// from both sources. The entry of the drawing must be the single one.
TEST_F(AttributeEditor, ALinetypeOfTheFileThatTheDrawingHoldsIsListedOnce)
{
    const OdDbLinetypeTableRecordPtr record = OdDbLinetypeTableRecord::createObject();
    record->setName("BORDER");
    record->setComments("Border __ __ . __ __ . __ __ . __ __ . __ __ .");
    const OdDbObjectId border =
        OdDbSymbolTablePtr(database()->getLinetypeTableId().safeOpenObject(OdDb::kForWrite))->add(record);
    const auto dialog = open(kAdvanced);
    ASSERT_TRUE(dialog->fillLineTypeCombo(border));
    auto& linetypes = widget<QComboBox>(*dialog, "cbLineStyle");
    QStringList texts;
    for (int index = 0; index < linetypes.count(); ++index)
        texts.append(linetypes.itemText(index));
    EXPECT_EQ(texts.count(linetypes.currentText()), 1);
    // removeDuplicates() returns how many strings it took out, so 0 means that no text at all
    // occurs twice, not just that of BORDER.
    EXPECT_EQ(texts.removeDuplicates(), 0);
    // The file's other linetypes are offered beside it.
    EXPECT_GE(linetypes.findText("BORDER2 ", Qt::MatchStartsWith), 0);
}

TEST_F(AttributeEditor, AChosenTextStyleBringsItsFiguresAndAFileLinetypeComesIntoTheDrawing)
{
    // Adds a text style with its own slant, width factor and mirroring, so that taking over a
    // style shows in each of these figures. A height of 0 means that the style leaves the height
    // to the text.
    const auto addStyle = [&](const OdString& name, double height) {
        const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName(name);
        style->setTextSize(height);
        style->setObliquingAngle(0.2);
        style->setXScale(0.9);
        style->setIsBackwards(true);
        return OdDbSymbolTablePtr(database()->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
    };
    const OdDbObjectId fixed = addStyle("Fixed", 2.5);
    addStyle("Free", 0);
    attributes(here)[1]->setHeight(0.7);
    const auto dialog = open(kAdvanced);
    auto& styles = widget<CLuQtTextStyleCombobox>(*dialog, "cbTextStyle");
    // The list is filled when it is seen.
    dialog->show();
    styles.Update();
    table(*dialog).setCurrentCell(1, 0);

    // Free has the height 0, so the attribute keeps its 0.7. Fixed then forces 2.5. The order
    // matters, as after Fixed the 0.7 would be gone.
    styles.setCurrentIndex(styles.findText("Free"));
    EXPECT_DOUBLE_EQ(attributes(here)[1]->height(), 0.7);
    styles.setCurrentIndex(styles.findText("Fixed"));
    const OdDbAttributePtr number = attributes(here)[1];
    EXPECT_EQ(number->textStyle(), fixed);
    EXPECT_DOUBLE_EQ(number->height(), 2.5);
    EXPECT_DOUBLE_EQ(number->oblique(), 0.2);
    EXPECT_DOUBLE_EQ(number->widthFactor(), 0.9);
    EXPECT_TRUE(number->isMirroredInX());
    EXPECT_DOUBLE_EQ(field(*dialog, "leHeight").getValue(), 2.5);
    EXPECT_TRUE(widget<QCheckBox>(*dialog, "cbBackwards").isChecked());

    auto& linetypes = widget<QComboBox>(*dialog, "cbLineStyle");
    // BORDER has to be absent from the drawing at first, or finding it later would prove nothing.
    // The lookup text ends in a blank so that BORDER2 does not match. Choosing the entry must
    // bring the linetype into the drawing and assign it.
    ASSERT_TRUE(OdDbSymUtil::getLinetypeId("BORDER", database()).isNull());
    const int fromFile = linetypes.findText("BORDER ", Qt::MatchStartsWith);
    ASSERT_GE(fromFile, 0);
    linetypes.setCurrentIndex(fromFile);
    EXPECT_FALSE(OdDbSymUtil::getLinetypeId("BORDER", database()).isNull());
    EXPECT_EQ(CLuString(attributes(here)[1]->linetype()), "BORDER");
    dialog->hide();
}

TEST_F(AttributeEditor, OffersOnlyTheFiguresThatAJustificationLeavesFree)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    auto& justification = widget<QComboBox>(*dialog, "cbJustification");
    struct Case {
        int code;
        bool height;
        bool rotation;
    };
    // For single-line text the list index is the justification code. Aligned (0) works out both
    // height and rotation from its points, Fit (2) just the rotation, and Middle (4) neither. The
    // annotative box goes with the rotation, and the frame width stays closed for single-line
    // text.
    for (const Case& offer : std::vector<Case>{{0, false, false}, {2, true, false}, {4, true, true}}) {
        justification.setCurrentIndex(offer.code);
        EXPECT_EQ(field(*dialog, "leHeight").isEnabled(), offer.height) << offer.code;
        EXPECT_EQ(widget(*dialog, "pbHeight").isEnabled(), offer.height) << offer.code;
        EXPECT_EQ(field(*dialog, "leRotation").isEnabled(), offer.rotation) << offer.code;
        EXPECT_EQ(widget(*dialog, "cbAnnotative").isEnabled(), offer.rotation) << offer.code;
        EXPECT_FALSE(field(*dialog, "leWidth").isEnabled());
    }
}

TEST_F(AttributeEditor, AnAnnotativeAttributeRefusesOnlyFitAndAligned)
{
    CLuObjectAnnotationContext::SetAnnotative(attributes(here)[1]->objectId(), true, false);
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    auto& justification = widget<QComboBox>(*dialog, "cbJustification");
    struct Case {
        int chosen;
        int shown; // the code kept
    };
    // The steps build on each other. From Left (3), the choices 0 and 2 are refused and the list
    // jumps back to 3. Middle (4) is accepted, and the next refused choice must then return to 4
    // and not to the first justification.
    for (const Case& choice : std::vector<Case>{{0, 3}, {2, 3}, {4, 4}, {2, 4}}) {
        justification.setCurrentIndex(choice.chosen);
        EXPECT_EQ(justification.currentIndex(), choice.shown) << choice.chosen;
        EXPECT_EQ(record(*dialog, attributes(here)[1]).m_nJustification, choice.shown) << choice.chosen;
    }
    EXPECT_EQ(attributes(here)[1]->horizontalMode(), OdDb::kTextMid);
}

TEST_F(AttributeEditor, ChangingJustificationKeepsTheTextInPlace)
{
    const OdDbAttributePtr number = attributes(here)[1];
    number->setPosition({2, 3, 0});
    // The alignment point at x = 5 is a leftover that left-justified text does not use. Centring
    // must replace it by the start of the text, x = 2, or the text would jump.
    number->setAlignmentPoint({5, 3, 0});
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(1, 0);
    auto& justification = widget<QComboBox>(*dialog, "cbJustification");
    justification.setCurrentIndex(1); // Center
    {
        const OdDbAttributePtr centred = attributes(here)[1];
        EXPECT_EQ(centred->horizontalMode(), OdDb::kTextCenter);
        EXPECT_DOUBLE_EQ(centred->alignmentPoint().x, 2);
    }
    justification.setCurrentIndex(3); // Left again
    const OdDbAttributePtr left = attributes(here)[1];
    EXPECT_EQ(left->horizontalMode(), OdDb::kTextLeft);
}

// After carrying the 9 to the other references Apply clears the pending state: the box is unticked
// and disabled, the button is disabled and the record's mask is 0. The next change is then not
// carried over unasked.
TEST_F(AttributeEditor, ApplyCarriesTheChangesOverAndStartsAfresh)
{
    const auto dialog = open(kAdvanced);
    table(*dialog).setCurrentCell(2, 0);
    retype(edit(*dialog, 2), "9");
    leave(edit(*dialog, 2));
    auto& everywhere = widget<QCheckBox>(*dialog, "cbApplyValue");
    everywhere.setChecked(true);
    button(*dialog, QDialogButtonBox::Apply).click();

    EXPECT_THAT(values(there), ElementsAre("t", "1", "9"));
    EXPECT_FALSE(everywhere.isChecked());
    EXPECT_FALSE(everywhere.isEnabled());
    EXPECT_FALSE(button(*dialog, QDialogButtonBox::Apply).isEnabled());
    EXPECT_EQ(record(*dialog, attributes(here)[2]).m_nModifiedMask, 0u);
}

TEST_F(AttributeEditor, AValueThatGetsTheFocusMakesItsRowCurrent)
{
    // The focus goes into a value directly, with no click on the table, and the current row and
    // its mark have to follow. Otherwise the panel would go on editing row 0.
    const auto dialog = open(kAdvanced);
    QFocusEvent in(QEvent::FocusIn);
    QApplication::sendEvent(&edit(*dialog, 2), &in);
    EXPECT_EQ(table(*dialog).currentRow(), 2);
    const auto marked = [&](int row) { return !table(*dialog).item(row, 0)->icon().isNull(); };
    EXPECT_FALSE(marked(0));
    EXPECT_TRUE(marked(2));
}

TEST_F(AttributeEditor, AMultiLineValueIsShownReadOnlyAndHandedToTheCaller)
{
    {
        const OdDbAttributePtr number = attributes(here)[1];
        const OdDbMTextPtr note = OdDbMText::createObject();
        // In the contents of a multi-line text \P is a paragraph break, so the edit shows it as a
        // line break.
        note->setContents("one\\Ptwo");
        number->setMTextAttribute(note);
    }
    const auto dialog = open(kAdvanced);
    CLuOneLineTextEdit& shown = edit(*dialog, 1);
    EXPECT_FALSE(shown.isEnabled());
    EXPECT_EQ(shown.toPlainText(), "one\ntwo");
    auto* more = table(*dialog).cellWidget(1, 4)->findChild<QToolButton*>();
    ASSERT_TRUE(more);
    // The button carries its own row as a property, by which its click can be traced to the right
    // attribute.
    EXPECT_EQ(more->property("tableRow").toInt(), 1);

    more->click();
    // The dialog does not edit the note itself. It ends with kEditMultiLine and leaves the
    // attribute's id in a member, so that the caller knows what to open.
    EXPECT_EQ(dialog->result(), Dialog::kEditMultiLine);
    EXPECT_EQ(dialog->m_multiLineAttributeId, attributes(here)[1]->objectId());

    // The caller edits it, and the dialog shows it again with the change pending.
    attributes(here)[1]->getMTextAttribute()->setContents("three");
    attributes(here)[1]->updateMTextAttribute();
    // Refreshes the edits from the drawing and marks a value as changed where it differs from
    // before. Row 1 gets the bit, and row 0, which nobody touched, must not.
    dialog->updateValues();
    EXPECT_EQ(shown.toPlainText(), "three");
    EXPECT_TRUE(record(*dialog, attributes(here)[1]).m_nModifiedMask & Dialog::kValue);
    EXPECT_FALSE(record(*dialog, attributes(here)[0]).m_nModifiedMask & Dialog::kValue);

    // Refreshing its row shows the note and never writes the plain text shown back into it.
    attributes(here)[1]->getMTextAttribute()->setContents("four\\Pfive");
    attributes(here)[1]->updateMTextAttribute();
    // At this moment the edit still shows the old text, three. Writing it back before the refresh
    // would replace the new note and lose its paragraph break.
    dialog->updateOnelineEdit(attributes(here)[1], 1);
    EXPECT_EQ(CLuString(attributes(here)[1]->getMTextAttribute()->contents()), "four\\Pfive");
    EXPECT_EQ(shown.toPlainText(), "four\nfive");
}

TEST_F(AttributeEditor, RefreshingOneRowWritesItsValueFirst)
{
    const auto dialog = open(kSimple);
    retype(edit(*dialog, 0), "first");
    // A single-line value is written to the attribute before the row is read again, so text that
    // was typed but not yet left is kept and not overwritten by the old value.
    dialog->updateOnelineEdit(attributes(here)[0], 0);
    EXPECT_THAT(values(here), ElementsAre("first", "1", "2"));
    EXPECT_EQ(edit(*dialog, 0).toPlainText(), "first");
    // The table has three rows, so row 7 does not exist. There is nothing to compare; the call
    // just has to return.
    dialog->updateOnelineEdit(attributes(here)[0], 7);
}

TEST_F(AttributeEditor, LaysOutTheKeptWidthsOfTableAndPanel)
{
    const auto dialog = open(kAdvanced);
    const int wide = dialog->width();
    // The table is made 5 wider than the width given, so 400 becomes 405, while the panel gets
    // exactly 320. The dialog grows by the panel's width and 9 more, which makes 329.
    dialog->updateGeometry(400, 320);
    EXPECT_EQ(widget(*dialog, "tableWidget").width(), 405);
    EXPECT_EQ(widget(*dialog, "frame").width(), 320);
    EXPECT_EQ(dialog->width(), wide + 329);
}

TEST_F(AttributeEditor, KeepsTheWidthsAndPlaceOfTheLastRun)
{
    CLuPreferences& kept = *GetLuSystemServices()->GetPreferences();
    // The settings are grouped under the object name of the dialog, which depends on the mode, so
    // the two modes do not share a group.
    const QString group = "dialog_data/CLuDlgAdvanceAttEditValue";
    const auto dialog = open(kAdvanced);
    int tableWidth = 0;
    int panelWidth = 0;
    // The widths are read while the dialog runs, as it is these that it stores when it closes,
    // even on Cancel.
    answers.operate<Dialog>([&](Dialog& shown) {
        tableWidth = widget(shown, "tableWidget").width();
        panelWidth = widget(shown, "frame").width();
        button(shown, QDialogButtonBox::Cancel).click();
    });
    EXPECT_EQ(dialog->exec(), QDialog::Rejected);
    // The stored figure leaves out the 5 that updateGeometry() adds. Were the full width stored,
    // the table would grow by 5 with each opening.
    EXPECT_EQ(kept.ReadInt(group, "tableWidth"), tableWidth - 5);
    EXPECT_EQ(kept.ReadInt(group, "listWidth"), panelWidth);
    EXPECT_FALSE(kept.Read(group, "geometry")->getBinaryChunk().isEmpty());
}

TEST_F(AttributeEditor, OpensAsWideAsItClosedLastTime)
{
    std::vector<int> widths;
    for (int run = 0; run < 3; ++run) {
        const auto dialog = open(kAdvanced);
        answers.operate<Dialog>([&](Dialog& shown) {
            widths.push_back(shown.width());
            button(shown, QDialogButtonBox::Cancel).click();
        });
        dialog->exec();
    }
    // Three runs are needed to see a drift, since a small error in storing or restoring would add
    // up from run to run. The matcher also requires exactly three widths, so each run must have
    // reached its handler.
    EXPECT_THAT(widths, ElementsAre(widths[0], widths[0], widths[0]));
}

// With a panel 300 wide, hiding it takes 300 and the extra 9 from the dialog. Showing it again
// must bring back exactly the former width, so the toggle does not drift. The minimum width drops
// to 450 and rises again with the panel.
TEST_F(AttributeEditor, HidingThePanelNarrowsTheDialogByItsWidth)
{
    const auto dialog = open(kAdvanced);
    dialog->updateGeometry(300, 300);
    const int wide = dialog->width();
    widget<QToolButton>(*dialog, "tbShowHide").click();
    EXPECT_TRUE(widget(*dialog, "frame").isHidden());
    EXPECT_EQ(dialog->width(), wide - 309);
    EXPECT_EQ(dialog->minimumWidth(), 450);
    EXPECT_EQ(widget<QToolButton>(*dialog, "tbShowHide").toolTip(), "Show Properties");
    widget<QToolButton>(*dialog, "tbShowHide").click();
    EXPECT_FALSE(widget(*dialog, "frame").isHidden());
    EXPECT_EQ(dialog->width(), wide);
    EXPECT_EQ(dialog->minimumWidth(), 450 + widget(*dialog, "frame").minimumWidth() + 20);
}

TEST_F(AttributeEditor, TheNextDialogShowsThePanelAsTheLastOneWasLeft)
{
    // The two rounds share the stored state, so their order counts. In the first, the click hides
    // the panel and the changes are undone, and the next dialog opens without it. In the second,
    // the dialog opens that way, the click shows the panel and OK closes, and the next one has it.
    // Both ways of leaving keep the setting.
    for (const bool cancelled : {true, false}) {
        const auto dialog = open(kAdvanced);
        widget<QToolButton>(*dialog, "tbShowHide").click();
        if (cancelled)
            dialog->undoChanges();
        else
            button(*dialog, QDialogButtonBox::Ok).click();
        EXPECT_EQ(open(kAdvanced)->findChild<QWidget*>("frame")->isHidden(), cancelled) << cancelled;
    }
}

/// The value of an attribute as fields and text, in an edit.
class AttributeFields : public AttributeEditor {
protected:
    // Builds a field that displays the given text. It has to be evaluated here, as a field has no
    // value to show before that.
    static OdDbFieldPtr fieldShowing(const OdString& value)
    {
        const OdDbFieldPtr field = OdDbField::createObject();
        field->setFieldCode(value, OdDbField::kTextField);
        field->evaluate(OdDbField::kAutomatic);
        return field;
    }
    // Stands alone without a parent or a dialog. The tests fill it and have setTextFromLine()
    // write one of its lines to an attribute.
    CLuOneLineTextEdit value{nullptr, false};
};

TEST_F(AttributeFields, ALineWithAFieldBecomesTheTextFieldAndItsText)
{
    value.InsertText("No. ", nullptr);
    value.insertSingleField(fieldShowing("12"));
    OdDbAttributePtr number = attributes(here)[1];
    value.setTextFromLine(number, 0);

    const OdDbFieldPtr text = number->getField("TEXT");
    ASSERT_TRUE(text);
    // The parent field holds the plain text and a mark for each child field, in which the number
    // is the child's index. One inserted field therefore gives the mark 0 and a child count of 1.
    EXPECT_EQ(CLuString(text->getFieldCode(OdDbField::kRawCode)), R"(No. %<\_FldIdx 0>%)");
    EXPECT_EQ(text->childCount(), 1);
    EXPECT_EQ(text->evaluationOption(), OdDbField::kAutomatic);
    EXPECT_FALSE(text->getData(CLuFieldHelper::kDefinitionFieldKey));
    // Other references are given this text.
    EXPECT_EQ(CLuString(number->textString()), "No. 12");

    // Text without a field must remove the TEXT field written before. If it stayed, the attribute
    // would still count as showing a field although its value is plain.
    value.clear();
    value.InsertText("abc", nullptr);
    value.setTextFromLine(number, 0);
    EXPECT_FALSE(number->getField("TEXT"));
    EXPECT_EQ(CLuString(number->textString()), "abc");
}

TEST_F(AttributeFields, AValueWhoseFieldCameFromTheDrawingIsWrittenBackWithIt)
{
    {
        OdDbAttributePtr number = attributes(here)[1];
        const OdDbFieldPtr text = OdDbField::createObject();
        number->setField("TEXT", text);
        text->setFieldCode(R"(No. %<\AcVar TEXTSIZE>%)", OdDbField::kTextField);
        text->evaluate(OdDbField::kAutomatic);
    }
    // The field shows another value when it is evaluated again, as it is when its value is written back.
    database()->set(OdVar::TEXTSIZE, 7.5);

    // The second round starts from what the first one wrote, including its exclamation mark, so
    // just the beginning of the text is compared.
    for (const bool mode : {kAdvanced, kSimple}) {
        const auto dialog = open(mode);
        CLuOneLineTextEdit& number = edit(*dialog, 1);
        QFocusEvent in(QEvent::FocusIn);
        QApplication::sendEvent(&number, &in);
        number.moveCursor(QTextCursor::End);
        // Typing after the field must leave the field whole, which the remaining child shows.
        // Replacing the whole text, as retype() does, would remove it.
        number.insertPlainText("!");
        leave(number);
        button(*dialog, QDialogButtonBox::Ok).click();

        const OdDbAttributePtr written = attributes(here)[1];
        EXPECT_THAT(CLuString(written->textString()).toStdString(), StartsWith("No. 7.5")) << mode;
        const OdDbFieldPtr text = written->getField("TEXT");
        ASSERT_TRUE(text) << mode;
        EXPECT_EQ(text->childCount(), 1);
    }
}

TEST_F(AttributeFields, RefreshingARowKeepsTheFieldsOfItsValue)
{
    {
        OdDbAttributePtr number = attributes(here)[1];
        const OdDbFieldPtr text = OdDbField::createObject();
        number->setField("TEXT", text);
        text->setFieldCode(R"(No. %<\AcVar TEXTSIZE>%)", OdDbField::kTextField);
        text->evaluate(OdDbField::kAutomatic);
    }
    const auto dialog = open(kSimple);
    // Nothing is typed here. Refreshing writes the value and reads it again, and both that and the
    // OK that follows must keep the TEXT field with its child instead of leaving its text alone.
    dialog->updateOnelineEdit(attributes(here)[1], 1);
    EXPECT_THAT(edit(*dialog, 1).toolTip().toStdString(), StartsWith("No. 0.2"));
    button(*dialog, QDialogButtonBox::Ok).click();

    const OdDbFieldPtr text = attributes(here)[1]->getField("TEXT");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->childCount(), 1);
    EXPECT_THAT(CLuString(attributes(here)[1]->textString()).toStdString(), StartsWith("No. 0.2"));
}

// A definition gets the value 1 under this key in its TEXT field, while an attribute, as the first
// field test shows, gets no such entry.
TEST_F(AttributeFields, ATextFieldOfADefinitionIsMarkedAsOne)
{
    value.insertSingleField(fieldShowing("A"));
    OdDbAttributeDefinitionPtr definition = firstNumber.safeOpenObject(OdDb::kForWrite);
    value.setTextFromLine(definition, 0);
    EXPECT_EQ(definition->getField("TEXT")->getData(CLuFieldHelper::kDefinitionFieldKey), 1);
}

TEST_F(AttributeFields, APastedValueOfSeveralLinesIsWrittenAsOne)
{
    value.InsertText("first\nsecond ", nullptr);
    value.insertSingleField(fieldShowing("F"));
    OdDbAttributePtr number = attributes(here)[1];
    value.setTextFromLine(number, 0);
    EXPECT_EQ(CLuString(number->textString()), "first second F");
    EXPECT_EQ(CLuString(number->getField("TEXT")->getFieldCode(OdDbField::kRawCode)), R"(first second %<\_FldIdx 0>%)");
    value.setTextFromLine(number, 1);
    EXPECT_EQ(CLuString(number->textString()), "first second F");
}

TEST_F(AttributeFields, ReadsTheFieldsOfEachLine)
{
    value.InsertText("one\ntwo ", nullptr);
    value.insertSingleField(fieldShowing("A"));
    value.insertSingleField(fieldShowing("B"));
    value.InsertText("\nthree", nullptr);
    CLuFieldHelper::FieldsPerLine fields;
    std::vector<CLuString> texts;
    QStringList plain;
    // The map has an entry for each line, even for one without fields, so a line number can be
    // looked up directly. The texts show the fields' values in place, and the adjacent A and B are
    // counted as two.
    EXPECT_EQ(CLuFieldHelper::getFieldsPerLine(value.document(), fields, texts, plain), 5100);
    EXPECT_THAT(fields.keys(), ElementsAre(0, 1, 2));
    EXPECT_EQ(fields[1].size(), 2);
    EXPECT_THAT(texts, ElementsAre("one", "two AB", "three"));
    EXPECT_EQ(plain.size(), 3);
    // A null document is answered with another return value, so a caller can tell it from a
    // document without fields.
    EXPECT_EQ(CLuFieldHelper::getFieldsPerLine(nullptr, fields, texts, plain), -5001);
}

TEST_F(AttributeFields, AValueGivenAsTextKeepsTheFieldsItStillShows)
{
    struct Case {
        const char* given;
        const char* code; // none when the field goes
    };
    // The attribute starts as AB, each letter a field. In xAyB both are found again and keep their
    // marks. In xy neither is left, so the field goes. In AxA the first A is the field and the
    // second stays plain text. In 0F neither value occurs, and no field may remain.
    for (const Case& check : std::vector<Case>{{"xAyB", R"(x%<\_FldIdx 0>%y%<\_FldIdx 1>%)"},
                                               {"xy", nullptr},
                                               {"AxA", R"(%<\_FldIdx 0>%xA)"},
                                               {"0F", nullptr}}) {
        // Set up anew in each round, because the call under check changes or removes the
        // attribute's fields.
        OdDbAttributePtr number = attributes(here)[1];
        value.clear();
        value.insertSingleField(fieldShowing("A"));
        value.insertSingleField(fieldShowing("B"));
        value.setTextFromLine(number, 0);
        CLuFieldHelper::setFieldsFromString(number, check.given);
        const OdDbFieldPtr text = number->getField("TEXT");
        EXPECT_EQ(CLuString(number->textString()), check.given);
        if (check.code) {
            ASSERT_TRUE(text) << check.given;
            EXPECT_EQ(CLuString(text->getFieldCode(OdDbField::kRawCode)), check.code);
        } else {
            EXPECT_FALSE(text) << check.given;
        }
    }
}

// Three fields show nothing, A and Idx, and the given text is "A and 0". An empty value would
// match anywhere, so it must not be kept. Idx occurs just within the mark that replaces A, so the
// search has to stay in the plain text. A alone remains, and its child is numbered afresh from 1
// to 0.
TEST_F(AttributeFields, AFieldIsFoundOnlyInThePlainTextAndNeverEmpty)
{
    OdDbAttributePtr number = attributes(here)[1];
    value.insertSingleField(fieldShowing(""));
    value.insertSingleField(fieldShowing("A"));
    // This value stands in the mark that the one before leaves, not in the text.
    value.insertSingleField(fieldShowing("Idx"));
    value.setTextFromLine(number, 0);
    CLuFieldHelper::setFieldsFromString(number, "A and 0");
    const OdDbFieldPtr text = number->getField("TEXT");
    ASSERT_TRUE(text);
    EXPECT_EQ(CLuString(text->getFieldCode(OdDbField::kRawCode)), R"(%<\_FldIdx 0>% and 0)");
    EXPECT_EQ(text->childCount(), 1);
}

} // namespace
