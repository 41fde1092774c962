/*
 * Exercises the stack dialog in its two modes, the AutoStack defaults and the properties of one
 * stack, along with the splitting and escaping of stack texts. A test either builds the dialog and
 * reads its controls, or arranges a callback and calls run, which returns 1 after an Ok that went
 * through and 0 after a refused one. Then it looks at the glyph, the editor or the stored
 * settings. The dialog remembers choices in static members and the settings live in the
 * preferences, so the fixture resets both before each test.
 */
#include "library/notes/ContentsTestSupport.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuAutoStackSettings.h"
#include "notes/LuStackText.h"
#include "notes/dialogs/LuDlgNoteBackgroundMask.h"
#include "notes/dialogs/LuDlgNoteStack.h"
#include "support/kernel/DialogAnswers.h"
#include "support/workbench/DialogParts.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QStyle>
#include <QTest>

namespace {

const char* const kAutoStackKeys[] = {"AlwaysUseSettings", "AutoStackRemoveBlank", "AutoStackEnabled",
                                      "AutoStackDiagonal"};

/// The stack dialog on the stacks of a note, with nothing remembered from a dialog before.
class StackDialog : public NoteContentsTest {
protected:
    // Static members and preferences outlive a test, so what one test leaves behind would decide
    // what the dialog of the next one shows. Writing null for a key lets the settings fall back on
    // the first-run values that the AutoStack test expects.
    StackDialog()
    {
        CLuDlgNoteStack::s_szNumerator = CLuDlgNoteStack::s_szDenominator = CLuDlgNoteStack::s_scale = {};
        CLuDlgNoteStack::s_position = -1;
        CLuDlgNoteStack::s_type = 64;
        for (const char* key : kAutoStackKeys)
            GetLuSystemServices()->GetPreferences()->Write("editor_data/Stack", key, nullptr);
    }

    /// The first stack glyph of the editor.
    static CLuNoteGlyph* stackOf(const CLuNoteEditor& editor)
    {
        for (CLuNoteGlyph* glyph : glyphsOf(editor)) {
            if (glyph->glyphType() == CLuNoteGlyph::kStack)
                return glyph;
        }
        // ADD_FAILURE does not stop the test, so a caller that dereferences the result has to
        // assert it first.
        ADD_FAILURE() << "no stack";
        return nullptr;
    }

    static QPushButton* button(QWidget& dialog, QDialogButtonBox::StandardButton which)
    {
        return part<QDialogButtonBox>(dialog, "stackOkCancelHelp_buttonBox")->button(which);
    }

    /// Fills the properties as the user does and presses Ok.
    void confirm(const QString& upper, const QString& lower, const QString& size = "100")
    {
        // Captures by value, because the callback runs inside a later run(), when the arguments of
        // confirm are gone.
        dialogs.operate<CLuDlgNoteStack>([=](CLuDlgNoteStack& shown) {
            part<QLineEdit>(shown, "stackPropNumeratorEdit")->setText(upper);
            part<QLineEdit>(shown, "stackPropDenominatorEdit")->setText(lower);
            part<QComboBox>(shown, "stackPropScaleComboBox")->setEditText(size);
            button(shown, QDialogButtonBox::Ok)->click();
        });
    }

    DialogAnswers dialogs;
};

TEST_F(StackDialog, SplitsAStackAtItsFirstSeparatorThatNoBackslashEscapes)
{
    struct Row {
        const char* text;
        wchar_t type;
        const char* upper;
        const char* lower;
    };
    // An escaped separator belongs to the text: in 1\/2/3 the first slash is passed over and the
    // second splits, giving 1/2 and 3. A doubled backslash stands for one backslash and leaves the
    // # after it active. After ~ the point goes with the separator, so 1~.5 gives 1 and 5.
    for (const Row& row :
         {Row{"1\\/2/3", L'/', "1/2", "3"}, Row{"1~.5", L'~', "1", "5"}, Row{"a\\;b/c", L'/', "a;b", "c"},
          Row{"\\\\#2", L'#', "\\", "2"}, Row{"+0.1^-0.2", L'^', "+0.1", "-0.2"}}) {
        const auto [upper, lower] = LuStackText::split(row.text, row.type, LuStackText::Parts::Edited);
        EXPECT_EQ(upper.toStdString(), row.upper) << row.text;
        EXPECT_EQ(lower.toStdString(), row.lower) << row.text;
        // Joins the parts and splits them once more. Without the escapes the slash in 1/2 would
        // become the first separator and the parts would come out differently. The point after ~
        // is put back by hand, since split drops it.
        const QString again = CLuDlgNoteStack::escapeStackText(upper) + QChar(char16_t(row.type)) +
                              (row.type == L'~' ? "." : "") + CLuDlgNoteStack::escapeStackText(lower);
        EXPECT_EQ(LuStackText::split(again, row.type, LuStackText::Parts::Edited), (CLuStackParts{upper, lower}))
            << row.text;
    }
}

TEST_F(StackDialog, TheAutoStackDefaultsStartAsAFirstRunHasThemAndOkStoresThem)
{
    const CLuNoteEditorPtr editor = readContents("1/2");
    // This mode works on no particular stack, hence the null glyph.
    CLuDlgNoteStack dialog(nullptr, editor.get(), nullptr, false);
    EXPECT_EQ(dialog.windowTitle(), "AutoStack Defaults");
    EXPECT_EQ(dialog.GetHelpId(), 1992);
    EXPECT_TRUE(dialog.isAutoStackEnabled() && dialog.autoStackDiagonally() && dialog.showAutoStackDialog());
    EXPECT_FALSE(dialog.removeBlankSpace());
    EXPECT_TRUE(part<QRadioButton>(dialog, "NoteStackProperties")->isHidden());
    auto* enabled = part<QCheckBox>(dialog, "autoStackOnCheckBox");
    auto* removeBlank = part<QCheckBox>(dialog, "autoStackRemoveBlankCheckBox");
    EXPECT_TRUE(enabled->isChecked() && removeBlank->isEnabled() && !removeBlank->isChecked());
    EXPECT_TRUE(part<QRadioButton>(dialog, "autoStackDiagonalFrac")->isChecked());

    // Set before AutoStack is turned off. That disables this box but keeps its check, so the
    // stored removeBlank is still true.
    removeBlank->setChecked(true);
    enabled->setChecked(false);
    EXPECT_FALSE(removeBlank->isEnabled());
    part<QRadioButton>(dialog, "autoStackHorizontalFrac")->click();
    part<QCheckBox>(dialog, "autoStackDisplayCheckbox")->setChecked(false);
    button(dialog, QDialogButtonBox::Ok)->click();

    const CLuAutoStackSettings stored = CLuAutoStackSettings::load();
    EXPECT_FALSE(stored.enabled || stored.diagonal || stored.showDialog);
    EXPECT_TRUE(stored.removeBlank);
}

TEST_F(StackDialog, EachModeIsAsTallAsItsOwnPageAsks)
{
    const CLuNoteEditorPtr editor = readContents("\\S1/2;");
    CLuDlgNoteStack defaults(nullptr, editor.get(), nullptr, false);
    defaults.show();
    // Lets the layout settle, since the comparison below needs the final heights.
    QApplication::processEvents();
    // The properties page, which this mode cannot show, leaves no empty band at the foot.
    EXPECT_EQ(part<QStackedWidget>(defaults, "stackedWidget")->height(),
              part<QWidget>(defaults, "autostack")->sizeHint().height());

    CLuDlgNoteStack properties(nullptr, editor.get(), stackOf(*editor), true);
    properties.show();
    QApplication::processEvents();
    // The page may be taller than its hint but not shorter, or its controls would be squeezed.
    EXPECT_GE(part<QWidget>(properties, "properties")->height(),
              part<QWidget>(properties, "properties")->sizeHint().height());
}

TEST_F(StackDialog, TheKindsOfAutoStackSitOneIndicatorInFromTheChoicesAboveThem)
{
    const CLuNoteEditorPtr editor = readContents("1/2");
    CLuDlgNoteStack defaults(nullptr, editor.get(), nullptr, false);
    defaults.show();
    QApplication::processEvents();
    // x() counts from the parent widget, so the difference is the indent. It has to clear the
    // indicator and its gap but stay within twice that: if they add up to 20 pixels, 20 to 40
    // passes.
    const int indent = part<QRadioButton>(defaults, "autoStackDiagonalFrac")->x() -
                       part<QCheckBox>(defaults, "autoStackOnCheckBox")->x();
    const int indicator = defaults.style()->pixelMetric(QStyle::PM_IndicatorWidth) +
                          defaults.style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing);
    EXPECT_GE(indent, indicator);
    EXPECT_LE(indent, 2 * indicator) << "halfway across the dialog";
}

TEST_F(StackDialog, EditsTheStackAndTheEditorsAlignmentOnOk)
{
    const CLuNoteEditorPtr editor = readContents("x\\S1\\/2/3;");
    CLuNoteGlyph* stack = stackOf(*editor);
    ASSERT_TRUE(stack);
    editor->m_stackAlignment = 2;
    {
        CLuDlgNoteStack dialog(nullptr, editor.get(), stack, true);
        EXPECT_EQ(dialog.windowTitle(), "Stack Properties");
        EXPECT_EQ(dialog.GetHelpId(), 1993);
        EXPECT_EQ(part<QLineEdit>(dialog, "stackPropNumeratorEdit")->text(), "1/2");
        EXPECT_EQ(part<QLineEdit>(dialog, "stackPropDenominatorEdit")->text(), "3");
        EXPECT_EQ(part<QComboBox>(dialog, "stackPropAlignComboBox")->currentText(), "Top");
        // The help follows the page in view, not the mode the dialog was opened in.
        part<QStackedWidget>(dialog, "stackedWidget")->setCurrentIndex(1);
        EXPECT_EQ(dialog.GetHelpId(), 1992);
    }

    // 24.9 and 125.5 are not rounded into the range of 25 to 125, and text that is no number gets
    // the same message. The dialog stays open, run answers 0 and the stack keeps its text.
    for (const char* refused : {"20", "24.9", "125.5", "130", "abc"}) {
        dialogs.operate<CLuDlgNoteStack>([&](CLuDlgNoteStack& shown) {
            part<QComboBox>(shown, "stackPropScaleComboBox")->setEditText(refused);
            dialogs.press(QMessageBox::Ok);
            button(shown, QDialogButtonBox::Ok)->click();
            EXPECT_TRUE(shown.isVisible()) << refused;
        });
        EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 0);
        EXPECT_EQ(dialogs.messages().back(), "Please specify a value between 25 to 125.");
        EXPECT_EQ(stack->textString(), "1\\/2/3");
    }

    // The ends of the range are sizes too.
    for (const auto& [size, percent] : {std::pair{"25", 25}, std::pair{"125", 125}, std::pair{"125 %", 125}}) {
        // C++17 does not let a lambda capture a structured binding directly, so the init capture
        // copies it.
        dialogs.operate<CLuDlgNoteStack>([size = size](CLuDlgNoteStack& shown) {
            part<QComboBox>(shown, "stackPropScaleComboBox")->setEditText(size);
            button(shown, QDialogButtonBox::Ok)->click();
        });
        // Messages pile up over the test, so an unchanged count is what shows that no warning
        // came.
        const std::size_t warned = dialogs.messages().size();
        EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 1) << size;
        EXPECT_EQ(dialogs.messages().size(), warned) << size;
        EXPECT_EQ(stack->m_stackPercent, percent) << size;
    }

    // The note has a single stack, so the new alignment raises no question. The tolerance kind
    // joins the two texts with ^, and 66% is read as 66.
    dialogs.operate<CLuDlgNoteStack>([](CLuDlgNoteStack& shown) {
        part<QComboBox>(shown, "stackPropAlignComboBox")->setCurrentIndex(1);
        part<QRadioButton>(shown, "stackPropToleranceFrac")->click();
        part<QLineEdit>(shown, "stackPropNumeratorEdit")->setText("+0.1");
        part<QLineEdit>(shown, "stackPropDenominatorEdit")->setText("-0.2");
        part<QComboBox>(shown, "stackPropScaleComboBox")->setEditText("66%");
        button(shown, QDialogButtonBox::Ok)->click();
    });
    EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 1);
    EXPECT_EQ(stack->textString(), "+0.1^-0.2");
    EXPECT_EQ(stack->m_stackType, L'^');
    EXPECT_EQ(stack->m_stackPercent, 66);
    EXPECT_EQ(editor->m_stackAlignment, 1);

    // Top and Bottom, as the note writes them.
    for (const auto& [position, alignment] : {std::pair{0, 2}, std::pair{2, 0}}) {
        // The list runs Top, Center, Bottom while the note counts from the bottom up, so the
        // alignment is 2 minus the index: 0 gives 2, 1 gives 1 and 2 gives 0.
        dialogs.operate<CLuDlgNoteStack>([position = position](CLuDlgNoteStack& shown) {
            part<QComboBox>(shown, "stackPropAlignComboBox")->setCurrentIndex(position);
            button(shown, QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 1);
        EXPECT_EQ(editor->m_stackAlignment, alignment) << position;
    }
}

TEST_F(StackDialog, OkWithoutTextsKeepsTheStackAndRemembersTheChoicesForTheNext)
{
    struct Row {
        const char* contents;
        const char* kept;
        const char* type; ///< The kind chosen, and remembered.
    };
    for (const Row& row :
         {Row{"\\S1/2;", "1/2", "stackPropDecimalFrac"}, Row{"\\S1#2;", "1#2", "stackPropHorizontalFrac"}}) {
        // The row before leaves its kind in s_type, and this row's dialog must not start from it.
        CLuDlgNoteStack::s_type = 64;
        const CLuNoteEditorPtr editor = readContents(row.contents);
        CLuNoteGlyph* stack = stackOf(*editor);
        ASSERT_TRUE(stack);
        dialogs.operate<CLuDlgNoteStack>([&row](CLuDlgNoteStack& shown) {
            part<QRadioButton>(shown, row.type)->click();
            part<QComboBox>(shown, "stackPropAlignComboBox")->setCurrentIndex(2);
            part<QComboBox>(shown, "stackPropScaleComboBox")->setEditText("90");
            // With both texts empty the stack keeps its text and separator, although another kind
            // is chosen. Ok still goes through and the choices are remembered.
            part<QLineEdit>(shown, "stackPropNumeratorEdit")->clear();
            part<QLineEdit>(shown, "stackPropDenominatorEdit")->clear();
            button(shown, QDialogButtonBox::Ok)->click();
        });
        EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 1);
        EXPECT_EQ(stack->textString(), row.kept);

        CLuDlgNoteStack next(nullptr, editor.get(), stack, true);
        // The stack's text still has its old separator, yet the kind chosen last time is checked.
        EXPECT_TRUE(part<QRadioButton>(next, row.type)->isChecked()) << row.type;
        EXPECT_EQ(part<QComboBox>(next, "stackPropAlignComboBox")->currentText(), "Bottom");
        EXPECT_EQ(part<QComboBox>(next, "stackPropScaleComboBox")->currentText(), "90");
    }
}

TEST_F(StackDialog, AsksBeforeAnAlignmentChangesTwoStacksAndNoOkTakesItBack)
{
    // The single stack comes first, because the message list shared by both passes must still be
    // empty then. 3/4 without \S is plain text and does not count as a stack.
    for (const bool two : {false, true}) {
        const CLuNoteEditorPtr editor = readContents(two ? "\\S1/2; \\S3/4;" : "\\S1/2; 3/4");
        editor->m_stackAlignment = 0;
        CLuDlgNoteStack dialog(nullptr, editor.get(), stackOf(*editor), true);
        auto* position = part<QComboBox>(dialog, "stackPropAlignComboBox");
        EXPECT_EQ(position->currentText(), "Bottom");
        if (two) {
            // Space on Cancel answers 7, which is no Ok.
            dialogs.operate<QMessageBox>(
                [](QMessageBox& box) { QTest::keyClick(box.button(QMessageBox::Cancel), Qt::Key_Space); });
            // The answers are used in order: Cancel for the first change, Ok for the second.
            dialogs.press(QMessageBox::Ok);
        }
        // After Cancel the list goes back to Bottom. That step must not ask again, or the count of
        // two messages below would not hold.
        position->setCurrentIndex(0);
        EXPECT_EQ(position->currentText(), two ? "Bottom" : "Top");
        position->setCurrentIndex(1);
        EXPECT_EQ(position->currentText(), "Center");
        EXPECT_EQ(dialogs.messages().size(), two ? 2 : 0);
    }
    EXPECT_EQ(dialogs.messages().front(), "Alignment change applies to all stacked texts in the Note.");

    // It opens on the position that the note's stacks have.
    for (const auto& [alignment, shown] : {std::pair{0, "Bottom"}, std::pair{1, "Center"}, std::pair{2, "Top"}}) {
        const CLuNoteEditorPtr editor = readContents("\\S1/2;");
        editor->m_stackAlignment = alignment;
        CLuDlgNoteStack dialog(nullptr, editor.get(), stackOf(*editor), true);
        EXPECT_EQ(part<QComboBox>(dialog, "stackPropAlignComboBox")->currentText(), shown) << alignment;
    }
}

TEST_F(StackDialog, ASemicolonInAStackIsWrittenEscapedAndReadBackAsOneStack)
{
    const CLuNoteEditorPtr editor = readContents("\\S1/2;");
    CLuNoteGlyph* stack = stackOf(*editor);
    ASSERT_TRUE(stack);
    // Arranged before run, which does not return until the dialog is closed.
    confirm("a;b", "c");
    EXPECT_EQ(CLuDlgNoteStack::run(nullptr, *editor, stack, true), 1);
    const QString contents = written(*editor);
    // A bare semicolon ends a stack in the contents, so \Sa;b/c; would stop after the a and leave
    // b/c; as text. The backslash keeps it all in one stack.
    EXPECT_TRUE(contents.contains("\\Sa\\;b/c;")) << contents.toStdString();

    const CLuNoteEditorPtr reopened = readContents(contents);
    std::vector<CLuNoteGlyph*> stacks;
    for (CLuNoteGlyph* glyph : glyphsOf(*reopened)) {
        if (glyph->glyphType() == CLuNoteGlyph::kStack)
            stacks.push_back(glyph);
    }
    ASSERT_EQ(stacks.size(), 1u);
    // Splitting for editing takes the escape off again, so the upper text is a;b as it was typed.
    const auto [upper, lower] =
        LuStackText::split(stacks[0]->textString(), stacks[0]->m_stackType, LuStackText::Parts::Edited);
    EXPECT_EQ(upper, "a;b");
    EXPECT_EQ(lower, "c");
}

TEST_F(StackDialog, TheEditorAsksItsHostForTheseDialogsAndTakesTheirAnswers)
{
    host.stackDialog = [](CLuNoteEditor& editor, CLuNoteGlyph* glyph, bool properties) {
        return CLuDlgNoteStack::run(nullptr, editor, glyph, properties);
    };
    // The four values are references, so the answers travel back to the editor through them.
    host.maskDialog = [](bool& on, bool& background, double& offset, OdCmColor& color) {
        return CLuDlgNoteBackgroundMask::run(nullptr, on, background, offset, color);
    };
    // Saved before the text is read, because the editor looks at these settings when it meets the
    // fraction.
    CLuAutoStackSettings{true, false, true, true}.save();
    const CLuNoteEditorPtr editor = makeEditor();

    // A typed fraction asks for the AutoStack defaults first, and is stacked as they say now.
    dialogs.operate<CLuDlgNoteStack>([](CLuDlgNoteStack& shown) {
        part<QRadioButton>(shown, "autoStackHorizontalFrac")->click();
        part<QCheckBox>(shown, "autoStackDisplayCheckbox")->setChecked(false);
        button(shown, QDialogButtonBox::Ok)->click();
    });
    read(*editor, "1/2 ");
    // The three characters of 1/2 have become one stack glyph, and the space after them is the
    // second glyph.
    ASSERT_EQ(editor->lineAt(0)->glyphCount(), 2);
    const CLuNoteGlyph& stack = *editor->lineAt(0)->glyphAt(0);
    EXPECT_EQ(stack.glyphType(), CLuNoteGlyph::kStack);
    EXPECT_EQ(stack.m_stackType, L'/');
    // The Ok in the callback stored this, in place of the setting saved at the start.
    EXPECT_FALSE(CLuAutoStackSettings::load().showDialog);

    dialogs.operate<CLuDlgNoteBackgroundMask>([](CLuDlgNoteBackgroundMask& shown) {
        part<QCheckBox>(shown, "chk_useBkg_mask")->setChecked(true);
        part<QLineEdit>(shown, "edit_borderOffsetFactor")->setText("2");
        part<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    editor->OnBackgroundMask(nullptr);
    EXPECT_TRUE(editor->m_maskOn);
    EXPECT_EQ(editor->m_maskOffset, 2);
    // A single Undo takes the mask off again.
    editor->Undo();
    EXPECT_FALSE(editor->m_maskOn);
}

} // namespace
