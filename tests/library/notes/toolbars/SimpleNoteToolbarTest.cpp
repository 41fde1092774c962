/*
 * Drives the tool bar of a single-line text the way a user would and checks what reaches the text.
 * A test typically opens a text through the tracker, works the tool bar's boxes, buttons or menu,
 * and then reads the result back from the glyph styles, the editor's state or the entity. The
 * other direction is tested too: a style or an editor state is set first, updateControls or a
 * similar refresh is called, and the widgets are read. Tracker, editor and entity are shared state
 * from the fixture, so opening another text within a test changes what the helpers return.
 */
#include "NoteToolbarFixture.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/colour/LuQtColorComboBox.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/core/LuResult.h"
#include "notes/toolbars/LuDlgSimpleNoteToolbar.h"
#include "notes/toolbars/LuToolbarValues.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "widgets/units/LuQtUnitLineEdit.h"
#include "widgets/units/LuQtUnitSpinBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QToolButton>

#include <numbers>

using LuToolbarValues::obliqueDegrees;

namespace {

// The helpers keep no state of their own: simple() asks the tracker for the tool bar again on each
// call, so a test may replace the tracker and still reach the current one.
class SimpleNoteToolbar : public NoteToolbar {
protected:
    // The default "Hi" gives exactly two glyphs, and tests rely on that when they read glyph(0)
    // and glyph(1) or expect a glyph count of 2. Tests that read or change the entity after
    // opening pass true for existing.
    CLuDlgSimpleNoteToolbar& openText(const QString& text = "Hi", bool existing = false)
    {
        startText(text, CLuNoteEditorTracker::kSingleLineText, existing);
        return simple();
    }
    CLuDlgSimpleNoteToolbar& simple() const
    {
        // qobject_cast gives null for a tool bar of another class, so this may be called only
        // while a single-line text is open.
        return *qobject_cast<CLuDlgSimpleNoteToolbar*>(tracker->formattingToolbar());
    }
    /// Types into a box as a person does and leaves it.
    static void typeInto(CLuQtUnitLineEdit& box, const QString& text)
    {
        box.setText(text);
        // Must come after setText, which resets the modified flag of a QLineEdit. The flag is what
        // tells typed text from a box that was merely entered and left.
        box.setModified(true);
        emit box.editingFinished();
    }
    // Looks at the first line only. The index is not checked here, so it must be below that line's
    // glyph count.
    const CLuNoteGlyph& glyph(int index) const { return *editor().lineAt(0)->glyphAt(index); }
    // Gives the checked entries as a list, so comparing with a list of one proves both that the
    // right entry is checked and that no other one is.
    QStringList checkedEntries() const
    {
        QStringList checked;
        for (const QAction* action : simple().alignmentMenu()->actions()) {
            if (action->isChecked())
                checked.append(action->text());
        }
        return checked;
    }
};

} // namespace

// Both texts are opened with existing left at false, so it is the content that decides the title:
// empty for a new text, "Hi" for an edit. The close button's tip says "Create" even under the edit
// title.
TEST_F(SimpleNoteToolbar, IsTitledForANewOrAnExistingText)
{
    EXPECT_EQ(openText({}).windowTitle(), "SimpleNote Formatting");
    EXPECT_EQ(openText("Hi").windowTitle(), "Edit SimpleNote");
    EXPECT_EQ(simple().ui.closePushButton->toolTip(), "Create SimpleNote");
}

TEST_F(SimpleNoteToolbar, TheJustificationMenuChecksTheTextsPlacement)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    const QList<QAction*> entries = toolbar.alignmentMenu()->actions();
    ASSERT_EQ(entries.size(), 15);
    EXPECT_EQ(toolbar.alignmentMenu()->objectName(), "NoteContextMenus");
    // The button's arrow shows the same menu below it.
    EXPECT_EQ(toolbar.ui.btnAlignment->menu(), toolbar.alignmentMenu());
    // Aligned and fitted text need two points, which the menu cannot ask for.
    for (const QAction* entry : entries)
        EXPECT_EQ(entry->isEnabled(), entry->text() != "Align" && entry->text() != "Fit")
            << entry->text().toStdString();

    // 1 and 15 are still taken as placements, while 0 and 16, one step beyond at either end, fall
    // back to Left.
    const struct {
        int attachment;
        const char* checked;
    } rows[] = {{5, "Middle Center"}, {12, "Right"}, {1, "Top Left"}, {15, "Fit"}, {0, "Left"}, {16, "Left"}};
    for (const auto& [attachment, checked] : rows) {
        editor().m_attachment = attachment;
        // Setting m_attachment directly does not go through the menu, so the check marks have to
        // be refreshed by hand before they are read. The same menu serves each row, so a mark left
        // over from the row before would show up as a second entry.
        toolbar.refreshAlignmentMenu();
        EXPECT_EQ(checkedEntries(), QStringList{checked}) << attachment;
    }
}

TEST_F(SimpleNoteToolbar, ChoosingAJustificationPlacesTheTextAndChecksIt)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // The menu's order is not that of the attachment values: Middle Center stands at index 10 here
    // but has the value 5 in the rows of the test above.
    toolbar.alignmentMenu()->actions()[10]->trigger();
    EXPECT_EQ(editor().m_attachment, CLuNoteEditor::kMiddleCenter);
    EXPECT_EQ(checkedEntries(), QStringList{"Middle Center"});
    EXPECT_TRUE(editor().isModified());
}

TEST_F(SimpleNoteToolbar, AHeightIsTakenForTheWholeTextOnlyWhenItIsPositive)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // Zero, a negative number, a malformed fraction and a word each bring exactly one warning, and
    // both the glyphs and the box stay at 2.5. A well-formed fraction is fine: "1/2" below becomes
    // 0.5.
    for (const char* refused : {"0", "-1", "1/2/3", "abc"}) {
        EXPECT_EQ(warnings([&] { typeInto(*toolbar.ui.lineEditHeight, refused); }, 50),
                  QStringList{"Specify positive and non-zero value."})
            << refused;
        EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().textSize(), 2.5) << refused;
        EXPECT_EQ(toolbar.ui.lineEditHeight->getValue(), 2.5) << refused;
    }
    // A refused height leaves the buttons working.
    QList<int> codes;
    // The signal is caught in its form with one int, which carries the code of the button's
    // action. One click must add one code, so the list shows lost clicks as well as doubled ones.
    QObject::connect(&toolbar, qOverload<int>(&CLuDlgSimpleNoteToolbar::currentStyleChanged),
                     [&codes](int code) { codes.append(code); });
    toolbar.ui.btnToUppercase->click();
    EXPECT_EQ(codes, QList<int>{CLuNoteEditor::kUpperCase});
    EXPECT_TRUE(warnings([&] { typeInto(*toolbar.ui.lineEditHeight, "1/2"); }, 50).isEmpty());
    for (const int index : {0, 1})
        EXPECT_DOUBLE_EQ(glyph(index).giTextStyle().textSize(), 0.5);
    // The user's selection stays as it was.
    EXPECT_TRUE(editor().isSelectAll());
}

// The text's own height of 2.5 differs from both expected values, so a box that took its value
// from the entity would fail. A style height of 0 means no fixed height, and TEXTSIZE steps in
// with 3.5; the style with 4.0 wins over it.
TEST_F(SimpleNoteToolbar, ANewTextShowsItsStylesHeightOrElseTheDrawingsDefault)
{
    database()->set(OdVar::TEXTSIZE, 3.5);
    const struct {
        const char* style;
        double height;
        double shown;
    } rows[] = {{"Free", 0.0, 3.5}, {"Fixed", 4.0, 4.0}};
    for (const auto& row : rows) {
        const OdDbTextPtr made = odNew<OdDbText>();
        made->setHeight(2.5);
        made->setTextStyle(style(row.style, row.height));
        entity = made;
        // The old tracker has to go first. With the assignment alone, the new one would be built
        // while the old one is still alive.
        tracker.reset();
        tracker = std::make_unique<CLuNoteEditorTracker>(entity, CLuNoteEditorTracker::kSingleLineText, OdGePlane(),
                                                         false, 0);
        EXPECT_DOUBLE_EQ(simple().ui.lineEditHeight->getValue(), row.shown) << row.style;
    }
}

TEST_F(SimpleNoteToolbar, AWidthOutOfRangeGoesBackToOneWithoutAWord)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // The text is put into the spin box's inner line edit, so that the out-of-range "20" itself
    // arrives there, just as if it had been typed.
    QLineEdit* typed = toolbar.ui.widthSpinBox->findChild<QLineEdit*>();
    EXPECT_TRUE(warnings([&] {
                    typed->setText("20");
                    emit typed->editingFinished();
                }).isEmpty());
    EXPECT_DOUBLE_EQ(toolbar.ui.widthSpinBox->value(), 1.0);
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().xScale(), 1.0);
}

// The signals are sent without typeInto, so the modified flag stays unset and the boxes count as
// untouched.
TEST_F(SimpleNoteToolbar, LeavingABoxWithoutTypingChangesNothing)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    const double rotation = editor().m_rotation;
    // The boxes show rounded values: taking them back on leaving would change the text.
    emit toolbar.ui.lineEditHeight->editingFinished();
    emit toolbar.ui.lineEditAngle->editingFinished();
    EXPECT_FALSE(editor().hasUndo());
    EXPECT_FALSE(editor().isModified());
    // Compared exactly, without a tolerance: even a rounding difference would mean that the box
    // had written its value back.
    EXPECT_EQ(editor().m_rotation, rotation);
}

TEST_F(SimpleNoteToolbar, AValueTypedOnceIsTakenOnce)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    typeInto(*toolbar.ui.lineEditAngle, "90");
    typeInto(*toolbar.ui.lineEditHeight, "4");
    // Clicking into the boxes and out again takes nothing more: one undo each gives back what was there.
    for (int again = 0; again < 2; ++again) {
        emit toolbar.ui.lineEditAngle->editingFinished();
        emit toolbar.ui.lineEditHeight->editingFinished();
    }
    // The steps come back in reverse order. The first undo returns the height from 4 to 2.5 and
    // leaves the quarter turn in place, the second takes the rotation to 0. With nothing left
    // after that, the repeated leaving added no steps.
    editor().Undo();
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().textSize(), 2.5);
    EXPECT_NEAR(editor().m_rotation, std::numbers::pi / 2, 1e-12);
    editor().Undo();
    EXPECT_NEAR(editor().m_rotation, 0.0, 1e-12);
    EXPECT_FALSE(editor().hasUndo());
}

TEST_F(SimpleNoteToolbar, ARotationIsTypedInDegrees)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    typeInto(*toolbar.ui.lineEditAngle, "90");
    EXPECT_NEAR(editor().m_rotation, std::numbers::pi / 2, 1e-12);
    EXPECT_TRUE(editor().hasUndo());
    typeInto(*toolbar.ui.lineEditAngle, "up");
    EXPECT_NEAR(editor().m_rotation, std::numbers::pi / 2, 1e-12);
    // One undo goes straight from a quarter turn to 0. Had the refused "up" left a step of its
    // own, the rotation would still be a quarter turn here.
    editor().Undo();
    EXPECT_NEAR(editor().m_rotation, 0.0, 1e-12);

    // A refused rotation leaves the buttons working.
    typeInto(*toolbar.ui.lineEditAngle, "up");
    QList<int> codes;
    QObject::connect(&toolbar, qOverload<int>(&CLuDlgSimpleNoteToolbar::currentStyleChanged),
                     [&codes](int code) { codes.append(code); });
    toolbar.ui.btnToUppercase->click();
    EXPECT_EQ(codes, QList<int>{CLuNoteEditor::kUpperCase});
}

TEST_F(SimpleNoteToolbar, ARotationIsTypedInTheAngleUnitsTheBoxShows)
{
    // The box shows the drawing's angle units, so what is typed there is read in them too, never as degrees.
    const struct {
        std::int16_t units;
        const char* typed;
        double rotation;
    } rows[] = {
        {0, "45", std::numbers::pi / 4},   {1, "45d30'", 45.5 * std::numbers::pi / 180},
        {2, "100g", std::numbers::pi / 2}, {3, "1.25r", 1.25},
        {4, "30d", std::numbers::pi / 6},
    };
    for (const auto& row : rows) {
        // Set before the text is opened, so that the box works in these units when the value is
        // typed. In the rows, 45d30' counts as 45.5 degrees, 100g is a quarter turn, and 1.25r
        // goes through unchanged because the editor keeps its rotation in radians.
        database()->set(OdVar::AUNITS, row.units);
        CLuDlgSimpleNoteToolbar& toolbar = openText();
        typeInto(*toolbar.ui.lineEditAngle, row.typed);
        EXPECT_NEAR(editor().m_rotation, row.rotation, 1e-9) << row.typed;
    }
}

TEST_F(SimpleNoteToolbar, SlantAndWidthGoToEveryGlyph)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // With nothing selected, the slant and the width must still reach the glyphs, as the checks on
    // glyph(1) and glyph(0) show.
    editor().clearSelection();
    const struct {
        double degrees;
        double sent;
    } rows[] = {
        {30.0, 30.0 / 180.0 * std::numbers::pi},
        // A slant to the left is a turn short of a full one, just inside the limit.
        {-85.0, 2 * std::numbers::pi - 85.0 / 180.0 * std::numbers::pi + 1e-10},
    };
    for (const auto& [degrees, sent] : rows) {
        toolbar.ui.obliqueSpinBox->setValue(degrees);
        // For -85 degrees the value sent is 2 pi - 1.48353, about 4.79966, plus 1e-10. The
        // tolerance is finer than that small addition, so the check fails if it is dropped.
        EXPECT_NEAR(toolbar.workingStyle().obliquingAngle(), sent, 1e-12) << degrees;
        EXPECT_NEAR(glyph(1).giTextStyle().obliquingAngle(), sent, 1e-12) << degrees;
    }
    toolbar.ui.widthSpinBox->setValue(2.0);
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().xScale(), 2.0);
    // A stored slant of 330 degrees shows as one of -30.
    OdGiTextStyle shown = toolbar.workingStyle();
    // This changes a copy, not the working style. Handing it to updateControls tests the way from
    // a style to the boxes, where 330 - 360 gives -30.
    shown.setObliquingAngle(330.0 / 180.0 * std::numbers::pi);
    shown.setTextSize(4.0);
    toolbar.updateControls(shown);
    EXPECT_NEAR(toolbar.ui.obliqueSpinBox->value(), -30.0, 1e-9);
    EXPECT_DOUBLE_EQ(toolbar.ui.lineEditHeight->getValue(), 4.0);
}

TEST_F(SimpleNoteToolbar, TheSlantIsInDegreesWhateverTheDrawingsAngleUnits)
{
    // The box shows degrees in every drawing, so what it holds is read as degrees too, never as grads or radians.
    for (const std::int16_t units : {0, 1, 2, 3, 4}) {
        database()->set(OdVar::AUNITS, units);
        CLuDlgSimpleNoteToolbar& toolbar = openText();
        editor().clearSelection();
        // A mix-up of units would show clearly: 30 read as grads would come back as 27 degrees.
        // The negative value also checks that obliqueDegrees turns a stored angle of nearly a full
        // turn back into a negative slant.
        for (const double degrees : {30.0, -20.0}) {
            toolbar.ui.obliqueSpinBox->setValue(degrees);
            EXPECT_NEAR(obliqueDegrees(glyph(0).giTextStyle().obliquingAngle()), degrees, 1e-9) << units;
            EXPECT_NEAR(toolbar.ui.obliqueSpinBox->value(), degrees, 1e-9) << units;
        }
    }
    // The configurable note tool bar reads its box alike.
    database()->set(OdVar::AUNITS, std::int16_t(3));
    start("abc", CLuNoteEditorTracker::kConfigurableMText);
    bar().ui.obliqueSpinBox->setValue(30.0);
    EXPECT_NEAR(obliqueDegrees(bar().workingStyle().obliquingAngle()), 30.0, 1e-9);
}

TEST_F(SimpleNoteToolbar, AlignedAndFittedTextLockTheBoxesTheirPointsDecide)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // The order of the rows is part of the test, since they run on one tool bar and a Fit row
    // inherits the height box from the row before. Moving a row changes what must be expected
    // after it.
    const struct {
        int attachment;
        bool height;
        bool rotation;
        bool width;
    } rows[] = {{CLuNoteEditor::kAligned, false, false, false},
                {CLuNoteEditor::kFit, false, false, false},
                {CLuNoteEditor::kBaseLeft, true, true, true},
                {CLuNoteEditor::kFit, true, false, false}};
    // Fitted text leaves the height box as it was: locked after aligned text, open after left.
    for (const auto& [attachment, height, rotation, width] : rows) {
        editor().m_attachment = attachment;
        toolbar.updateControls(toolbar.workingStyle());
        EXPECT_EQ(toolbar.ui.lineEditHeight->isEnabled(), height) << attachment;
        EXPECT_EQ(toolbar.ui.lineEditAngle->isEnabled(), rotation) << attachment;
        EXPECT_EQ(toolbar.ui.widthSpinBox->isEnabled(), width) << attachment;
    }
}

TEST_F(SimpleNoteToolbar, EachButtonActsOnceHoweverOftenItIsConnected)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    // Further calls must not stack up connections. If they did, a single click below would add its
    // code several times.
    toolbar.connectSignals();
    toolbar.connectSignals();
    QList<int> codes;
    QObject::connect(&toolbar, qOverload<int>(&CLuDlgSimpleNoteToolbar::currentStyleChanged),
                     [&codes](int code) { codes.append(code); });
    toolbar.ui.btnToUppercase->click();
    toolbar.ui.btnToLowercase->click();
    EXPECT_EQ(codes, (QList<int>{CLuNoteEditor::kUpperCase, CLuNoteEditor::kLowerCase}));
    // A double click is one click too: the second press that the double click stands for does not reach the button.
    codes.clear();
    toolbar.show();
    QToolButton& lower = *toolbar.ui.btnToLowercase;
    const QPoint middle = lower.rect().center();
    QTest::mouseClick(&lower, Qt::LeftButton, {}, middle);
    // Qt sends press, release, double click and release for a double click, and a widget by
    // default treats the double-click event as another press. The tool bar has to stop that, or
    // the last release would complete a second click.
    QMouseEvent second(QEvent::MouseButtonDblClick, middle, Qt::LeftButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(&lower, &second);
    QTest::mouseRelease(&lower, Qt::LeftButton, {}, middle);
    EXPECT_EQ(codes, (QList<int>{CLuNoteEditor::kLowerCase}));

    // The edit buttons, each once, on the whole text selected.
    toolbar.ui.btnCopy->click();
    // Lower case came last.
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "hi");
    // The glyph count goes 0, 2, 0, 2 through cut, undo, redo and paste. Paste depends on the cut
    // or copied text still being on the clipboard, so the order of these clicks matters.
    toolbar.ui.btnCut->click();
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), 0);
    toolbar.ui.btnUndo->click();
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), 2);
    toolbar.ui.btnRedo->click();
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), 0);
    toolbar.ui.btnPaste->click();
    EXPECT_EQ(editor().lineAt(0)->glyphCount(), 2);

    // The options button opens the editor's options, with every entry.
    const auto [more, texts] = openOptionsMenu(*toolbar.ui.btnMore);
    // Ends the test on null, as the menu is used and closed through this pointer below.
    ASSERT_NE(more, nullptr);
    EXPECT_TRUE(texts.contains("Find and Replace...")) << texts.join('|').toStdString();
    more->close();
}

TEST_F(SimpleNoteToolbar, TheEditButtonsFollowTheSelectionAndTheLinesGoToIt)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    toolbar.updateControls(toolbar.workingStyle());
    EXPECT_TRUE(toolbar.ui.btnCopy->isEnabled());
    tracker->executeShortcut(QKeySequence("Ctrl+U"));
    EXPECT_TRUE(glyph(0).giTextStyle().isUnderlined());
    EXPECT_TRUE(toolbar.ui.btnUndo->isEnabled());
    // The shortcut toggles, so the second press takes the underline away again. Looking at the
    // other glyph this time shows that the change covers the selection and not just its first
    // character.
    tracker->executeShortcut(QKeySequence("Ctrl+U"));
    EXPECT_FALSE(glyph(1).giTextStyle().isUnderlined());

    editor().clearSelection();
    // The buttons are read after updateControls, which brings them in line with the selection that
    // was just cleared.
    toolbar.updateControls(toolbar.workingStyle());
    for (const QToolButton* button :
         {toolbar.ui.btnToUppercase, toolbar.ui.btnToLowercase, toolbar.ui.btnCopy, toolbar.ui.btnCut})
        EXPECT_FALSE(button->isEnabled()) << button->objectName().toStdString();
}

TEST_F(SimpleNoteToolbar, AColourOnAnEmptyTextIsOneStepOfUndo)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText({});
    EXPECT_FALSE(editor().hasUndo());
    toolbar.ui.colorComboBox->setColor(OdCmColor::fromIndex(1));
    // Applies the colour the combo box now holds. There are no glyphs to carry it, so it becomes
    // the editor's current colour, and it still has to leave something to undo.
    toolbar.textColor();
    EXPECT_EQ(editor().m_currentColor, OdCmColor::fromIndex(1));
    EXPECT_TRUE(editor().hasUndo());
}

TEST_F(SimpleNoteToolbar, AStyleGivesTheTextItsHeightAndKeepsItsSlantAndWidth)
{
    style("Fixed", 2.5);
    CLuDlgSimpleNoteToolbar& toolbar = openText("Hi", true);
    // An entity has to be open for writing before its setters are used. The height of 4.0 is set
    // so that the style's 2.5 is a visible change, while slant and width get values that must
    // survive it.
    OdDbText::cast(entity)->upgradeOpen();
    OdDbText::cast(entity)->setOblique(0.25);
    OdDbText::cast(entity)->setWidthFactor(1.5);
    OdDbText::cast(entity)->setHeight(4.0);

    // A combo box that is not editable selects only an entry it already has, which is why the
    // style is made before the tool bar is opened.
    toolbar.ui.textStylecomboBox->setCurrentText("Fixed");
    EXPECT_DOUBLE_EQ(OdDbText::cast(entity)->height(), 2.5);
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().textSize(), 2.5);
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().obliquingAngle(), 0.25);
    EXPECT_DOUBLE_EQ(glyph(0).giTextStyle().xScale(), 1.5);
    EXPECT_EQ(toolbar.ui.textStylecomboBox->currentText(), "Fixed");
}

TEST_F(SimpleNoteToolbar, EscapeInAnyBoxCancelsTheEditAndAcceptEndsItOnce)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    toolbar.show();
    EXPECT_TRUE(keyConsumed(toolbar.ui.lineEditHeight, Qt::Key_Escape));
    bool handled = false;
    OdResBufPtr result;
    // Must hold before result is used, since the pointer starts out null and is filled by this
    // call.
    ASSERT_TRUE(tracker->isInputUpdated(&handled, result));
    EXPECT_EQ(result->restype(), LuResult::kCancel);
    EXPECT_FALSE(toolbar.isVisible());

    CLuDlgSimpleNoteToolbar& next = openText();
    next.show();
    QCloseEvent close;
    // A close event alone neither hides the tool bar nor ends the edit; the button click that
    // follows does end it.
    QCoreApplication::sendEvent(&next, &close);
    EXPECT_TRUE(next.isVisible());
    next.ui.closePushButton->click();
    ASSERT_TRUE(tracker->isInputUpdated(&handled, result));
    EXPECT_EQ(result->restype(), LuResult::kNormal);
    // A result is handed out once. Asking again reports nothing new, so the end of an edit cannot
    // be acted on twice.
    EXPECT_FALSE(tracker->isInputUpdated(&handled, result));
}

TEST_F(SimpleNoteToolbar, ReturnWhereNothingWasTypedChangesNothing)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    toolbar.show();
    // The element type is spelled out because the boxes and the button are pointers to different
    // classes, from which a plain braced list cannot deduce a common type.
    for (QWidget* control :
         std::initializer_list<QWidget*>{toolbar.ui.lineEditHeight, toolbar.ui.lineEditAngle, toolbar.ui.btnUndo}) {
        EXPECT_TRUE(keyConsumed(control, Qt::Key_Return)) << control->objectName().toStdString();
        EXPECT_FALSE(editor().isModified()) << control->objectName().toStdString();
    }
}

TEST_F(SimpleNoteToolbar, ReturnInASlantBoxAppliesItAndTheArrowsOnlyMoveThroughTheText)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    toolbar.show();
    QLineEdit* edit = toolbar.ui.obliqueSpinBox->findChild<QLineEdit*>();
    edit->setCursorPosition(0);
    // In an ordinary Qt spin box the Up key steps the value. Here the cursor moves from 0 to 1 and
    // the slant stays at 0.
    EXPECT_TRUE(keyConsumed(toolbar.ui.obliqueSpinBox, Qt::Key_Up));
    EXPECT_EQ(edit->cursorPosition(), 1);
    EXPECT_DOUBLE_EQ(toolbar.ui.obliqueSpinBox->value(), 0.0);

    // With its signals blocked, the box holds 20 without having passed it on, like a value typed
    // but not yet confirmed. Otherwise setValue would apply the slant itself, and the Return key
    // would prove nothing.
    toolbar.ui.obliqueSpinBox->blockSignals(true);
    toolbar.ui.obliqueSpinBox->setValue(20.0);
    toolbar.ui.obliqueSpinBox->blockSignals(false);
    EXPECT_TRUE(keyConsumed(toolbar.ui.obliqueSpinBox, Qt::Key_Return));
    EXPECT_NEAR(glyph(0).giTextStyle().obliquingAngle(), 20.0 / 180.0 * std::numbers::pi, 1e-12);
    // The buttons work again at once.
    toolbar.ui.btnUndo->click();
    // A single undo is enough to get back to 0, so Return applied the slant as one step.
    EXPECT_NEAR(glyph(0).giTextStyle().obliquingAngle(), 0.0, 1e-12);
}

TEST_F(SimpleNoteToolbar, AnAnnotativeStyleDividesOnlyItsOwnHeightByTheAnnotationScale)
{
    using Context = CLuObjectAnnotationContext;
    Context::SetAnnotative(style("Scaled", 2.5), true, true);
    Context::SetAnnotative(style("Free", 0.0), true, true);
    // At 1:50 a height of 2.5 on paper becomes 2.5 / (1/50) = 125 in the drawing, which is what
    // the style "Scaled" must give the entity.
    database()->setCannoscale(Context::GetByName(database(), "1:50"));
    CLuDlgSimpleNoteToolbar& toolbar = openText("Hi", true);

    toolbar.ui.textStylecomboBox->setCurrentText("Scaled");
    EXPECT_DOUBLE_EQ(OdDbText::cast(entity)->height(), 125.0);
    // A style without a height keeps the text's own, which is a height in the drawing already.
    const double own = editor().baseHeight();
    // The entity stands at 125 by now. Scaling it once more for the annotative style "Free" would
    // make it 6250.
    toolbar.ui.textStylecomboBox->setCurrentText("Free");
    EXPECT_DOUBLE_EQ(OdDbText::cast(entity)->height(), own);
}

TEST_F(SimpleNoteToolbar, AStyleKeepsTheTextsMirroring)
{
    style("Fixed", 2.5);
    CLuDlgSimpleNoteToolbar& toolbar = openText("Hi", true);
    OdDbText::cast(entity)->upgradeOpen();
    OdDbText::cast(entity)->mirrorInX(true);
    OdGiTextStyle given;
    // Catches the style that the tool bar sends out when another one is chosen. Mirroring in X
    // must arrive there as backward text and must not be mistaken for upside-down text.
    QObject::connect(&toolbar, &CLuDlgSimpleNoteToolbar::updateStyleName,
                     [&given](const OdGiTextStyle& style) { given = style; });
    toolbar.ui.textStylecomboBox->setCurrentText("Fixed");
    EXPECT_TRUE(given.isBackward());
    EXPECT_FALSE(given.isUpsideDown());
}

TEST_F(SimpleNoteToolbar, FollowsTheTextThatBecomesActive)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText("Hi");
    const OdDbTextPtr next = odNew<OdDbText>();
    next->setHeight(2.5);
    next->setTextString("There");
    next->setRotation(0.5);
    tracker->appendEditor(CLuNoteEditorTracker::kSingleLineText, 1, next);
    // The two editors get different placements, so the checked entry tells which of them the menu
    // was read from. Activating the second one has to refresh the menu by itself; the angle box is
    // read only after updateControls.
    tracker->getMainEditor()->m_attachment = CLuNoteEditor::kBaseLeft;
    tracker->editorAt(1)->m_attachment = CLuNoteEditor::kMiddle;

    tracker->setActiveEditor(1);
    EXPECT_EQ(checkedEntries(), QStringList{"Middle"});
    toolbar.updateControls(toolbar.workingStyle());
    // getValue gives the angle in radians, the same 0.5 that was set on the entity, whatever units
    // the box displays.
    EXPECT_DOUBLE_EQ(toolbar.ui.lineEditAngle->getValue(), 0.5);
}

TEST_F(SimpleNoteToolbar, ABoxHoldsTheKeysFromAClickUntilReturnOrAnotherControl)
{
    CLuDlgSimpleNoteToolbar& toolbar = openText();
    toolbar.show();
    // Sends the press straight to the widget, so the test does not depend on the window really
    // having the keyboard focus.
    const auto press = [](QWidget* widget) {
        QMouseEvent event(QEvent::MouseButtonPress, QPointF(3, 3), Qt::LeftButton, Qt::LeftButton, {});
        QCoreApplication::sendEvent(widget, &event);
    };
    for (QWidget* box : std::initializer_list<QWidget*>{toolbar.ui.lineEditHeight, toolbar.ui.lineEditAngle}) {
        press(box);
        EXPECT_TRUE(toolbar.getToolbarControlsFocussed()) << box->objectName().toStdString();
        EXPECT_TRUE(keyConsumed(box, Qt::Key_Return));
        EXPECT_FALSE(toolbar.getToolbarControlsFocussed()) << box->objectName().toStdString();
    }
    for (QWidget* control : std::initializer_list<QWidget*>{toolbar.ui.btnUndo, toolbar.ui.colorComboBox}) {
        // The box takes the keys first in each round, so that the press on the other control has
        // something to release.
        press(toolbar.ui.lineEditHeight);
        press(control);
        EXPECT_FALSE(toolbar.getToolbarControlsFocussed()) << control->objectName().toStdString();
    }
}

namespace {

/// A command of that name that opens the single-line tool bar on an entity and keeps its title.
class TitleCommand : public OdEdCommand {
public:
    TitleCommand(const char* name, OdDbEntityPtr entity) : m_name(name), m_entity(std::move(entity)) {}
    OdString groupName() const override { return "TEST"; }
    OdString globalName() const override { return m_name; }
    // The tool bar is built while the command is running, because its title depends on the active
    // command. It is a temporary that is gone at the end of this statement, so just the title is
    // kept.
    void execute(OdEdCommandContext*) override { title = CLuDlgSimpleNoteToolbar(nullptr, m_entity, 0).windowTitle(); }
    // Counting does nothing because the command lives on the stack of the test, and a release must
    // not delete it.
    void addRef() override {}
    void release() override {}

    QString title;

private:
    OdString m_name;
    OdDbEntityPtr m_entity;
};

} // namespace

TEST_F(SimpleNoteToolbar, AnAttributeEditedInItsBlockHasItsOwnTitle)
{
    const OdDbAttributePtr attribute = odNew<OdDbAttribute>();
    attribute->setTextString("Value");
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setTextString("Value");
    // The special title needs both the command and an attribute: a plain text under the same
    // command, or an attribute under another one, gets the ordinary title. The second row shows
    // that the case of the command name does not matter.
    const struct {
        const char* command;
        OdDbEntityPtr entity;
        const char* title;
    } rows[] = {
        {"_EDITIPBLOCKATTRIBUTE", attribute, "Edit Block Attribute"},
        {"_editipblockattribute", attribute, "Edit Block Attribute"},
        {"_EDITIPBLOCKATTRIBUTE", text, "Edit SimpleNote"},
        {"_EDITNOTE", attribute, "Edit SimpleNote"},
    };
    for (const auto& [name, entity, title] : rows) {
        TitleCommand command(name, entity);
        document->GetCommandState()->Run(&command);
        EXPECT_EQ(command.title, title) << name;
    }
}

TEST_F(SimpleNoteToolbar, StepsToAnotherTextShowItsStyleAndJustification)
{
    const OdDbObjectId fixed = style("Fixed", 4.0);
    CLuDlgSimpleNoteToolbar& toolbar = openText("Hi");
    const QString first = toolbar.ui.textStylecomboBox->currentText();
    // If the first text had the style "Fixed" as well, the comparisons below could not tell the
    // two texts apart.
    ASSERT_NE(first, "Fixed");
    const OdDbTextPtr next = odNew<OdDbText>();
    next->setHeight(4.0);
    next->setTextString("There");
    next->setTextStyle(fixed);
    tracker->appendEditor(CLuNoteEditorTracker::kSingleLineText, 1, next);
    tracker->getMainEditor()->m_attachment = CLuNoteEditor::kBaseLeft;
    tracker->editorAt(1)->m_attachment = CLuNoteEditor::kMiddle;
    tracker->setActiveEditor(0);
    // Puts the tool bar back on the first text, so that the changes seen afterwards come from
    // stepping and not from the setup.
    toolbar.initControls(document);
    ASSERT_EQ(toolbar.ui.textStylecomboBox->currentText(), first);

    // Stepping to a Text refreshes the whole tool bar for it, its justification among the rest.
    ASSERT_TRUE(tracker->activateEditor(kNextEditorAtStart, {}));
    EXPECT_EQ(toolbar.ui.textStylecomboBox->currentText(), "Fixed");
    EXPECT_EQ(checkedEntries(), QStringList{"Middle"});
    // Going back must restore both values without any refresh by the test. The first editor's
    // kBaseLeft shows in the menu as "Left".
    ASSERT_TRUE(tracker->activateEditor(kPreviousEditorAtEnd, {}));
    EXPECT_EQ(toolbar.ui.textStylecomboBox->currentText(), first);
    EXPECT_EQ(checkedEntries(), QStringList{"Left"});
}
