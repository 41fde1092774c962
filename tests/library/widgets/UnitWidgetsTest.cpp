/*
 * Checks the fields that show and read numbers in the units of a drawing: line edits, combo box,
 * spin boxes, label and list. A test sets unit variables in the database, adds a field to the
 * form, gives it a value or types one, and compares its text, value, signals and messages. Angles
 * are held in radians whatever the text shows. Text that is only overtyped is still unfinished; a
 * key such as Return finishes it, and then the field announces the value, refuses it or goes back
 * to an earlier one.
 */
#include "FormTest.h"
#include "kernel/documents/LuDocumentManager.h"
#include "sdk/geometry/OdGeConstants.h"
#include "widgets/units/LuQtAngleUnitListWidget.h"
#include "widgets/units/LuQtPickLineEdit.h"
#include "widgets/units/LuQtToleranceUnitSpinBox.h"
#include "widgets/units/LuQtUnitComboBox.h"
#include "widgets/units/LuQtUnitLabel.h"
#include "widgets/units/LuQtUnitListWidgetItemDelegate.h"

#include <QApplication>
#include <QToolButton>
#include <functional>

using testing::ElementsAre;
using enum LuUnitType;

namespace {

class UnitWidgets : public FormTest {
protected:
    // Lengths start as decimals with four places, which is why 4 reads as 4.0000 in the tests that
    // set nothing else.
    UnitWidgets() { setLengths(2, 4); }

    void setLengths(int units, int precision)
    {
        database()->set(OdVar::LUNITS, units);
        database()->set(OdVar::LUPREC, precision);
    }
};

TEST_F(UnitWidgets, EditHoldsWhatItShowsUnlessToldToBeExact)
{
    auto* edit = add(new CLuQtUnitLineEdit);
    // The value is rounded along with its text: 1/3 is shown as 0.3333, and that is also what is
    // read back.
    ASSERT_TRUE(edit->setValue(1.0 / 3));
    EXPECT_EQ(edit->text(), "0.3333");
    EXPECT_DOUBLE_EQ(edit->getValue(), 0.3333);

    // With false the drawing's four places no longer limit the text: 1/64 needs six and gets them.
    edit->setValue(1.0 / 64, false);
    EXPECT_EQ(edit->text(), "0.015625");
    edit->setValue(1.0 / 3, false);
    EXPECT_EQ(edit->text(), "0.33333333") << "Exact is eight decimals at most";
    // From here the text may be rounded but the value is not, hence the comparison without a
    // tolerance.
    edit->options().keepExactValue = true;
    edit->setValue(1.0 / 3);
    EXPECT_EQ(edit->getValue(), 1.0 / 3);

    // This edit was never added to the form and has no drawing to take units from, so it refuses
    // the value.
    EXPECT_FALSE(CLuQtUnitLineEdit().setValue(1));

    // An angle field may be told its own units, which then stand in for the drawing's.
    auto* angle = add(new CLuQtUnitLineEdit(nullptr, kAngle));
    angle->options().angleUnits = OdUnitsFormatter::kGrads;
    angle->setValue(kHalfPi);
    EXPECT_EQ(angle->text(), "100g");
}

TEST_F(UnitWidgets, EditAnnouncesWhatWasTypedOnceItIsFinished)
{
    // Feet and inches come out in inches: 1'-2 1/2" is 12 + 2.5 = 14.5. A decimal field reads 2.5
    // as it stands though the lengths are in feet and inches, and a suffix beats the drawing's
    // angle units: 400g is a full turn while plain numbers are degrees. A full turn stays 2 pi and
    // is not folded to 0.
    const struct {
        LuUnitType type;
        int linearUnits;
        const char* typed;
        double value;
    } cases[] = {{kDistance, 2, "1 000.5", 1000.5},
                 {kDistance, 4, "1'-2 1/2\"", 14.5},
                 {kDecimal, 4, "2.5", 2.5},
                 {kAngle, 2, "-45", -kPi / 4},
                 {kAngle, 2, "-0", 0},
                 {kAngle, 2, "360", kTwoPi},
                 {kAngle, 2, "400g", kTwoPi},
                 {kAngle, 2, "-360", -kTwoPi},
                 {kOrientation, 2, "-90", -kHalfPi}};
    for (const auto& [unitType, linearUnits, typed, value] : cases) {
        SCOPED_TRACE(typed);
        setLengths(linearUnits, 4);
        auto* edit = add(new CLuQtUnitLineEdit(nullptr, unitType));
        QSignalSpy changes(edit, &CLuQtUnitLineEdit::valueChanged);
        overtype(edit, typed);
        // Typing alone must stay silent; Return then gives exactly one signal.
        EXPECT_TRUE(changes.isEmpty());
        QTest::keyClick(edit, Qt::Key_Return);
        ASSERT_EQ(changes.size(), 1);
        EXPECT_NEAR(changes[0][0].toDouble(), value, 1e-12);
    }
}

TEST_F(UnitWidgets, AFullTurnIsNotWrittenAsZero)
{
    auto* edit = add(new CLuQtUnitLineEdit(nullptr, kAngle));
    auto* label = add(new CLuQtUnitLabel);
    label->setUnitType(kOrientation);
    database()->set(OdVar::AUPREC, 2);
    int units = 0;
    // The texts are in the order of AUNITS from 0 to 4, which the counter relies on. Two places
    // make a full turn 6.28r. The edit gets the negative turn and the label the positive one, so
    // that they differ by the sign alone.
    for (const QString text : {"360", "360d", "400g", "6.28r", "N 90d E"}) {
        database()->set(OdVar::AUNITS, units++);
        edit->setValue(-kTwoPi);
        label->setValue(kTwoPi);
        EXPECT_EQ(edit->text(), "-" + text);
        EXPECT_EQ(label->text(), text);
    }
}

TEST_F(UnitWidgets, UnreadableTextIsRedInEitherTheme)
{
    for (QWidget* field : std::initializer_list<QWidget*>{add(new CLuQtUnitLineEdit), add(new CLuQtPickLineEdit(io())),
                                                          add(new CLuQtUnitComboBox), add(new CLuQtUnitSpinBox)}) {
        SCOPED_TRACE(field->metaObject()->className());
        // Taken before anything is typed, so that the end of the round can tell that colour and
        // style sheet are both restored.
        const QColor normal = background(field);
        const QString sheet = field->styleSheet();
        overtype(field, "abc");
        EXPECT_EQ(background(field), kLightRed);
        // The theme changes while the text is still unreadable: the field has to recolour itself
        // without another key press.
        GetLuSystemServices()->SetDarkTheme(true);
        QCoreApplication::processEvents();
        EXPECT_EQ(background(field), kDarkRed);
        overtype(field, "1");
        EXPECT_NE(background(field), kDarkRed);
        GetLuSystemServices()->SetDarkTheme(false);
        EXPECT_EQ(background(field), normal);
        EXPECT_EQ(field->styleSheet(), sheet);
    }
}

TEST_F(UnitWidgets, EditAnnouncesNothingInvalidAndCanGoBackToTheLastGoodValue)
{
    auto* edit = add(new CLuQtUnitLineEdit);
    edit->options().limits = {.disallowNegative = true, .disallowZero = true, .maximum = 10};
    enter(edit, "4");
    QSignalSpy changes(edit, &CLuQtUnitLineEdit::valueChanged);
    // The first two cannot be read, the other three break one limit each. The spy was made after
    // the 4 was entered, so it must stay empty here.
    for (const char* invalid : {"abc", "", "-1", "0", "11"}) {
        enter(edit, invalid);
        EXPECT_FALSE(edit->isValid()) << invalid;
    }
    EXPECT_TRUE(changes.isEmpty());

    // With this option an unreadable entry no longer stays in the field: the last good value, 4,
    // returns and is announced again.
    edit->options().keepExactValue = true;
    enter(edit, "7x");
    EXPECT_EQ(edit->text(), "4.0000");
    EXPECT_THAT(changes, ElementsAre(QVariantList{4.0}));

    // What the user types is judged, not the value that was given before.
    edit->setValue(5);
    overtype(edit, "abc");
    EXPECT_FALSE(edit->isValid());
}

// Asked to, each field says that its value is invalid and takes the focus back, its text selected where it is one.
TEST_F(UnitWidgets, AFieldToldOfAnErrorSaysSoAndTakesTheFocusBack)
{
    auto* edit = add(new CLuQtUnitLineEdit);
    auto* combo = add(new CLuQtUnitComboBox);
    auto* spin = add(new CLuQtUnitSpinBox);
    const std::function<void()> errors[] = {[&] { edit->showError(true); }, [&] { combo->showError(); },
                                            [&] { spin->showError(); }};
    const QWidget* fields[] = {edit, combo, spin};
    edit->setText("12");
    // Clears the selection, so that the one found later can only come from showError.
    edit->deselect();
    for (int field = 0; field < 3; ++field) {
        elsewhere->setFocus();
        errors[field]();
        EXPECT_EQ(dialogs.messages().size(), field + 1);
        // A widget reports the focus only in an active window, so the form is activated again
        // after the message.
        activate();
        EXPECT_TRUE(fields[field]->hasFocus()) << field;
        EXPECT_EQ(edit->selectedText(), field == 0 ? "12" : "");
    }
    EXPECT_THAT(dialogs.messages(), ElementsAre("The value is invalid.", "The value is invalid.",
                                                "Error: The value you entered is not valid. Try again."));
}

TEST_F(UnitWidgets, PickEditHasItsButtonInsideAndSelectsAllOnADoubleClick)
{
    auto* edit = add(new CLuQtPickLineEdit(io()));
    auto* button = edit->findChild<QToolButton*>();
    QSignalSpy picks(edit, &CLuQtPickLineEdit::pickButtonClicked);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(picks.size(), 1);
    EXPECT_TRUE(edit->rect().contains(button->geometry()));
    EXPECT_EQ(button->iconSize(), QPixmap(":/images/shared/select_POINT.png").size());
    EXPECT_FALSE(button->icon().isNull());

    edit->setText("1 + 2");
    // A double click in a plain line edit selects one word; here it must take the spaces and the
    // sign as well.
    QTest::mouseDClick(edit, Qt::LeftButton, {}, {5, 5});
    EXPECT_EQ(edit->selectedText(), "1 + 2");
}

TEST_F(UnitWidgets, ComboTakesARowOrATypedValueAndGoesBackFromGarbage)
{
    auto* combo = add(new CLuQtUnitComboBox);
    // With no row and no earlier entry, garbage gives way to zero.
    enter(combo, "abc");
    EXPECT_EQ(combo->currentText(), "0.0000");

    combo->addValue(10, true);
    EXPECT_EQ(combo->getValue(), 10) << "The first row is current by itself";
    combo->addValue(1.0 / 3, true);
    EXPECT_EQ(combo->getValue(), 10);
    QTest::keyClick(combo, Qt::Key_Down);
    // The row shows 0.3333 but carries the exact third, as it was added.
    EXPECT_EQ(combo->getValue(), 1.0 / 3);
    enter(combo, "7x");
    EXPECT_EQ(combo->currentText(), "0.3333") << "A row chosen is the last good value";
    EXPECT_EQ(combo->getValue(), 1.0 / 3);
    EXPECT_TRUE(combo->isValid());

    enter(combo, "1");
    enter(combo, "7x");
    // A typed value comes back as it was typed, 1 and not 1.0000.
    EXPECT_EQ(combo->currentText(), "1");
    EXPECT_EQ(combo->getValue(), 1);

    // A value set from the program also becomes the one to go back to, in place of the typed 1.
    combo->setEditValue(5, true);
    enter(combo, "7x");
    EXPECT_EQ(combo->getValue(), 5);

    overtype(combo, "2");
    QTest::keyClick(combo, Qt::Key_Return);
    EXPECT_EQ(combo->getValue(), 2);
    EXPECT_EQ(combo->count(), 2) << "A typed value becomes no row";
    EXPECT_FALSE(CLuQtUnitComboBox().addValue(1, true)) << "Nothing is written without a drawing";

    // The blank adds a third row and makes it current.
    combo->setFillBlank(true);
    EXPECT_EQ(combo->currentText(), "*VARIES*");
    EXPECT_EQ(combo->count(), 3);
}

TEST_F(UnitWidgets, ListEntersOnlyNewValidValuesAndDropsARowLeftEmpty)
{
    auto* list = add(new CLuQtAngleUnitListWidget);
    auto* delegate = new CLuQtUnitListWidgetItemDelegate(kAngle, list);
    delegate->setContext(io());
    list->setItemDelegate(delegate);
    list->addValue(kHalfPi);
    // Edits one row from start to end. Items are not editable by default, hence the flag. Once the
    // editor is open it has the focus, and the Up key must stay inside it without moving the
    // current row. Events are processed before the last check so that closing the editor can
    // finish.
    const auto edit = [&](QListWidgetItem* row, const char* text, Qt::Key finish) {
        row->setFlags(row->flags() | Qt::ItemIsEditable);
        list->setFocus();
        list->setCurrentItem(row);
        list->editItem(row);
        QWidget* editor = QApplication::focusWidget();
        overtype(editor, text);
        QTest::keyClick(editor, Qt::Key_Up);
        EXPECT_EQ(list->currentItem(), row);
        QTest::keyClick(editor, finish);
        QCoreApplication::processEvents();
        EXPECT_FALSE(delegate->isEditorOpen());
    };

    QListWidgetItem* second = list->addValue(kPi);
    // Three entries leave the row at pi: 90 is already in the first row, 4x cannot be read, and
    // Escape gives up the 30.
    edit(second, "90", Qt::Key_Return);
    edit(second, "4x", Qt::Key_Return);
    edit(second, "30", Qt::Key_Escape);
    EXPECT_EQ(list->getValueAt(1), kPi);
    edit(second, "45", Qt::Key_Return);
    EXPECT_EQ(second->text(), "45");
    EXPECT_DOUBLE_EQ(list->getValueAt(1), kPi / 4);

    // The new item adds itself to the list as a third row; left empty it is removed, and the count
    // is 2 again.
    edit(new QListWidgetItem(list), "", Qt::Key_Return);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->getValueAt(2), 0) << "There is no such row";

    // Return is no choice of a row: it only ends an edit. Out of an edit the arrows move as in any list.
    QSignalSpy activations(list, &QListWidget::activated);
    list->setFocus();
    list->setCurrentRow(0);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_TRUE(activations.isEmpty());
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(list->currentRow(), 1);
}

TEST_F(UnitWidgets, SpinBoxStepsByWhatTheUnitsShow)
{
    database()->set(OdVar::AUNITS, 2);
    // Decimals step by five of the last place, 5 x 0.01 = 0.05, and fractions by one, 1/8 at
    // precision 3. A decimal field ignores the feet and inches of the drawing. The angle steps by
    // one grad, pi/200. As the box starts at zero, its value after one step is the step.
    const struct {
        LuUnitType type;
        int units, precision;
        double step;
    } cases[] = {{kDistance, 2, 2, 0.05}, {kDistance, 4, 3, 0.125}, {kDecimal, 4, 1, 0.5}, {kAngle, 2, 2, kPi / 200}};
    for (const auto& [unitType, units, precision, step] : cases) {
        setLengths(units, precision);
        auto* box = add(new CLuQtUnitSpinBox(nullptr, unitType));
        QSignalSpy changes(box, &CLuQtUnitSpinBox::luValueChanged);
        QTest::keyClick(box, Qt::Key_Up);
        EXPECT_NEAR(box->value(), step, 1e-12);
        EXPECT_EQ(changes.size(), 1);
    }
}

TEST_F(UnitWidgets, FreshSpinBoxSaysWhyItReplacesAnEntry)
{
    const struct {
        const char* typed;
        double value;
        const char* message;
    } cases[] = {{"20", 10, "The value is greater than maximum. The value is reset to maximum."},
                 {"0.5", 1, "The value is less than minimum. The value is reset to minimum."},
                 {".", 1, "The value is invalid. The value is reset to minimum."}};
    int messages = 0;
    for (const Qt::Key finish : {Qt::Key_Tab, Qt::Key_Return}) {
        for (const auto& [typed, value, message] : cases) {
            // Each entry needs a new box: one that has already taken a valid entry goes back to it
            // without a message.
            auto* box = add(new CLuQtUnitSpinBox);
            box->setRange(1, 10);
            box->set(5);
            overtype(box, typed);
            QTest::keyClick(box, finish);
            QCoreApplication::processEvents();
            EXPECT_EQ(box->value(), value);
            // The count runs on through all six rounds, so an entry that gave two messages or none
            // would fail here.
            ASSERT_EQ(dialogs.messages().size(), ++messages);
            EXPECT_EQ(dialogs.messages().last(), message);
            activate();
        }
    }
}

TEST_F(UnitWidgets, SpinBoxGoesBackToItsLastValidValueInSilence)
{
    auto* box = add(new CLuQtUnitSpinBox);
    EXPECT_EQ(box->property("styleclass"), "noIndexSpinBox");
    // The precision is that of the text: an angle keeps its radians whole.
    auto* angle = add(new CLuQtUnitSpinBox(nullptr, kAngle));
    angle->setRange(0, kPi);
    angle->setPrecision(2);
    angle->set(kPi / 4);
    EXPECT_EQ(angle->text(), "45.00");
    EXPECT_NEAR(angle->value(), kPi / 4, 1e-12);
    box->setPrecision(2);
    // Unlike the angle above, a length is itself rounded to the two places.
    box->set(1.0 / 3);
    EXPECT_DOUBLE_EQ(box->get(), 0.33);

    enter(box, "7");
    overtype(box, "abc");
    EXPECT_EQ(box->value(), 7);
    // Falls back to the 7 entered before, not to a limit of the range as a fresh box does.
    enter(box, "500");
    EXPECT_EQ(box->text(), "7.00");

    enter(box, ".0");
    EXPECT_EQ(box->value(), 0);
    // A message may come only with the next events, so they are processed before the silence is
    // checked.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

/// A box reads its units through the user input of a drawing that it does not own: when that drawing closes, the
/// box lets go of it and reads as one without a drawing, while the boxes of a drawing still open keep theirs.
TEST_F(UnitWidgets, BoxesLetGoOfTheirDrawingWhenItClosesAndOnlyThen)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    other->GetDatabase()->set(OdVar::LUNITS, 2);
    CLuUserIO* otherIO = other->GetUserIO();

    auto* spin = add(new CLuQtUnitSpinBox);
    auto* edit = add(new CLuQtUnitLineEdit);
    auto* combo = add(new CLuQtUnitComboBox);
    auto* label = add(new CLuQtUnitLabel);
    const std::vector<CLuDatabaseContext*> boxes{spin, edit, combo, label};
    auto* stays = add(new CLuQtUnitSpinBox);
    for (CLuDatabaseContext* box : boxes)
        box->setContext(otherIO);
    spin->set(2.5);
    // The box has to be valid first, or its being invalid after the closing would prove nothing.
    overtype(spin, "2.5");
    ASSERT_TRUE(spin->isValidValue());

    // The box of this drawing hears of the other one closing, and keeps its own.
    documents.CloseDocument(other);
    for (const CLuDatabaseContext* box : boxes)
        EXPECT_EQ(box->context(), nullptr);
    EXPECT_EQ(stays->context(), io());
    // Read without a drawing, as the boxes of a tool bar are when a key goes on to them.
    EXPECT_FALSE(spin->isValidValue());
    spin->changeColor();
    spin->set(3);
    stays->set(3);
    EXPECT_EQ(spin->text(), "");
    EXPECT_EQ(stays->text(), "3.0000");

    // Given a drawing again, a box follows that one.
    spin->setContext(io());
    overtype(spin, "2.5");
    EXPECT_TRUE(spin->isValidValue());
}

TEST_F(UnitWidgets, ToleranceStopsAtZeroAndShowsItsMinimumAsZero)
{
    setLengths(2, 2);
    auto* box = add(new CLuQtToleranceUnitSpinBox);
    box->setRange(-1, 1);
    box->set(0.07);
    // The step is 0.05: 0.07 goes to 0.02, and the next would be -0.03 but stops at 0, although
    // the range reaches down to -1.
    for (const double expected : {0.02, 0.0, 0.0}) {
        QTest::keyClick(box, Qt::Key_Down);
        EXPECT_NEAR(box->value(), expected, 1e-12);
    }
    box->set(-1);
    EXPECT_EQ(box->text(), "0.00");
}

} // namespace
