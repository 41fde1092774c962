/*
 * Runs the two spelling dialogs through their buttons and reads their public results afterwards.
 * exec blocks in its own event loop, so a callback is handed to DialogAnswers first, and it works
 * the shown dialog and closes it. The options dialog gives a new value on Ok and keeps the old one
 * on Cancel, while the dictionary dialog changes its language as soon as another entry is chosen.
 */
#include "notes/dialogs/LuDlgDictionarySetting.h"
#include "notes/dialogs/LuDlgSpellOption.h"
#include "support/kernel/DialogAnswers.h"
#include "support/workbench/DialogParts.h"

#include <QCheckBox>
#include <QPushButton>

namespace {

const char* const kBoxes[] = {"ignoreCapitalizedCheckBox", "ignoreMixedCheckBox", "ignoreUppercaseCheckBox",
                              "ignoreNumberCheckBox", "ignorePunctuationCheckBox"};

QPushButton* buttonOf(QWidget& dialog, const char* box, QDialogButtonBox::StandardButton which)
{
    return part<QDialogButtonBox>(dialog, box)->button(which);
}

TEST(SpellOptions, ShowEachBitAsItsBoxAndKeepOnlyThoseOnOk)
{
    CLuDlgSpellOption defaults(nullptr, CLuDlgSpellOption::kIgnoreNumbers);
    EXPECT_EQ(defaults.GetHelpId(), 2421);
    EXPECT_EQ(defaults.windowTitle(), "Spellcheck Options");
    // It floats above the editor as a tool window.
    EXPECT_TRUE(defaults.windowFlags().testFlag(Qt::Tool));
    for (const char* name : kBoxes)
        EXPECT_EQ(part<QCheckBox>(defaults, name)->isChecked(), std::string(name) == "ignoreNumberCheckBox") << name;

    struct Row {
        int given;
        std::vector<const char*> toggled;
        int result;
    };
    // The five boxes carry the bits 1, 2, 4, 8 and 16, and Ok builds the result from them alone.
    // Hence 32 becomes 0, and 31 | 64 with the mixed box (2) turned off gives 31 - 2 = 29: 64 has
    // no box and drops out.
    const Row rows[] = {
        {32, {}, 0},
        {8, {"ignoreNumberCheckBox"}, 0},
        {0, {"ignoreCapitalizedCheckBox", "ignorePunctuationCheckBox"}, 17},
        {31 | 64, {"ignoreMixedCheckBox"}, 29},
    };
    for (const Row& row : rows) {
        DialogAnswers answers;
        answers.operate<CLuDlgSpellOption>([&row](CLuDlgSpellOption& shown) {
            for (const char* name : row.toggled)
                part<QCheckBox>(shown, name)->toggle();
            buttonOf(shown, "spellOkCancelHelp_buttonBox", QDialogButtonBox::Ok)->click();
        });
        CLuDlgSpellOption dialog(nullptr, row.given);
        EXPECT_EQ(dialog.exec(), QDialog::Accepted);
        EXPECT_EQ(dialog.m_nOptions, row.result) << row.given;
    }
}

TEST(SpellOptions, CancelKeepsTheBitsItWasGiven)
{
    DialogAnswers answers;
    answers.operate<CLuDlgSpellOption>([](CLuDlgSpellOption& shown) {
        part<QCheckBox>(shown, "ignoreUppercaseCheckBox")->toggle();
        int closed = 0;
        QObject::connect(&shown, &QDialog::rejected, [&closed] { ++closed; });
        buttonOf(shown, "spellOkCancelHelp_buttonBox", QDialogButtonBox::Cancel)->click();
        // The button closes the dialog itself.
        EXPECT_EQ(closed, 1);
    });
    // 40 is 32 + 8. Cancel keeps even the 32, which Ok would drop.
    CLuDlgSpellOption dialog(nullptr, 40);
    EXPECT_NE(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nOptions, 40);
}

TEST(DictionarySetting, GivesTheLanguageOfTheChosenEntryAndAlwaysAccepts)
{
    {
        DialogAnswers answers;
        answers.operate<CLuDlgDictionarySetting>(
            [](CLuDlgDictionarySetting& shown) { buttonOf(shown, "buttonBox", QDialogButtonBox::Close)->click(); });
        // With no entry to choose from, the given language stays, and Close still accepts.
        CLuDlgDictionarySetting empty(nullptr, 1031);
        EXPECT_EQ(empty.GetHelpId(), 2422);
        EXPECT_TRUE(empty.windowFlags().testFlag(Qt::Tool));
        EXPECT_EQ(empty.exec(), QDialog::Accepted);
        EXPECT_EQ(empty.m_nLanguage, 1031);
    }
    DialogAnswers answers;
    answers.operate<CLuDlgDictionarySetting>([](CLuDlgDictionarySetting& shown) {
        auto* list = part<QComboBox>(shown, "cbDictionary");
        EXPECT_EQ(list->currentText(), "English (British)");
        list->setCurrentIndex(2);
        // The language follows the list at once, before Close is pressed.
        EXPECT_EQ(shown.m_nLanguage, 1031);
        list->setCurrentIndex(0);
        EXPECT_EQ(shown.m_nLanguage, 1033);
        list->setCurrentIndex(2);
        buttonOf(shown, "buttonBox", QDialogButtonBox::Close)->click();
    });
    CLuDlgDictionarySetting dialog(nullptr, 2057);
    // A combo box makes the first entry added to an empty list current by itself. That must not
    // turn the given 2057 into 1033, and the list has to open on the entry that matches it.
    dialog.addItem("English (American)", 1033);
    dialog.addItem("English (British)", 2057);
    dialog.addItem("German", 1031);
    EXPECT_EQ(dialog.m_nLanguage, 2057);
    EXPECT_EQ(dialog.exec(), QDialog::Accepted);
    EXPECT_EQ(dialog.m_nLanguage, 1031);
}

} // namespace
