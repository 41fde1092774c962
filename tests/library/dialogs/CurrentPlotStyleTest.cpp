/*
 * Tests the dialog that chooses the current plot style and the table attached to the layout, and
 * the small prompt for a new style's name. The fixture points the system's print style folder to a
 * temporary one filled with tables, attaches one to the current layout and opens the dialog on it.
 * Tests then pick rows, click the real buttons, and compare the dialog's m_currentStyle with what
 * reached the layout and the database's dictionary of plot style names. Messages and the table
 * editor are caught through the dialogs helper of the base class.
 */
#include "dialogs/printstyles/LuDlgAddPrintStyle.h"
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/plotstyles/OdPsTableFile.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testing::ElementsAre;

namespace {

QStringList itemsOf(const QListWidget& list)
{
    QStringList items;
    for (int row = 0; row < list.count(); ++row)
        items << list.item(row)->text();
    return items;
}

class CurrentPrintStyle : public WorkbenchTest {
protected:
    CurrentPrintStyle()
    {
        // The member before is initialised ahead of this body and so still holds the old folder,
        // which the destructor puts back. Without that, later tests would look in a folder that
        // QTemporaryDir has removed.
        GetLuSystemServices()->SetPrintStyleFolder(folder.path());
        OdPsPlotStyleTable named(false);
        named.renamePlotStyle(named.getPlotStyleAt(0).get(), "normal");
        named.addNewPlotStyle("Thick");
        // One valid table under four names, so that only the file name can decide which of them
        // the dialog lists.
        for (const char* name : {"Styles.stb", "Other.STB", "two.dots.stb", "Colours.ctb"})
            write(name, OdPsTableFile::write(named));
        // Has a header and no content: it is listed by its name but cannot be read as a table.
        write("Broken.stb", "LU print style table\nversion 1\nkind named\n");
    }
    ~CurrentPrintStyle() override { GetLuSystemServices()->SetPrintStyleFolder(before); }

    // A failed ASSERT_TRUE leaves this function only, not the constructor or test that called it.
    // The file is closed, and so flushed, when it goes out of scope.
    void write(const QString& name, const QByteArray& bytes)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    OdDbLayoutPtr layout(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return database()->currentLayoutId().openAs<OdDbLayout>(mode);
    }

    void attach(const QString& table)
    {
        // Changes one field of a copy and writes the whole setup back, so the other page settings
        // stay as they were.
        OdDbPlotSettings::PageSetup setup = layout()->pageSetup();
        setup.styleSheet = table;
        layout(OdDb::kForWrite)->setPageSetup(setup);
    }

    std::unique_ptr<CLuDlgCurrentPlotStyle> open(const QString& style, bool byLayer = true, bool byBlock = true)
    {
        return std::make_unique<CLuDlgCurrentPlotStyle>(style, byLayer, byBlock, OdDbDatabasePtr(database()));
    }

    // Also false when the dictionary cannot be opened. It is looked up anew each time, so entries
    // made by a dialog since the last call are seen.
    bool named(const QString& style) const
    {
        const auto names = database()->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>();
        return names && names->has(style);
    }

    // A simulated click, unlike a direct call of accept(), has no effect on a disabled button.
    static void pressOk(QWidget& dialog) { QTest::mouseClick(part<QPushButton>(dialog, "okbtn"), Qt::LeftButton); }

    const CLuString before = GetLuSystemServices()->GetPrintStyleFolder();
    QTemporaryDir folder;
};

} // namespace

TEST_F(CurrentPrintStyle, OffersTheNamedTablesAndTheStylesOfTheAttachedOne)
{
    attach("Styles.stb");
    const auto dialog = open("Thick");
    // Left out are Colours.ctb for its suffix, Other.STB for its capitals and two.dots.stb for its
    // second dot. Broken.stb is listed, so listing does not depend on the content.
    EXPECT_THAT(itemsOf(*part<QComboBox>(*dialog, "plotStyleTables")), ElementsAre("None", "Broken.stb", "Styles.stb"));
    EXPECT_EQ(part<QComboBox>(*dialog, "plotStyleTables")->currentText(), "Styles.stb");
    EXPECT_EQ(part<QLabel>(*dialog, "layoutName")->text(), layout()->getLayoutName());
    QListWidget* styles = part<QListWidget>(*dialog, "plotstyles");
    // The table's own "normal" does not get a second row beside the fixed Normal; Thick is what
    // the table adds to the three fixed rows.
    EXPECT_THAT(itemsOf(*styles), ElementsAre("Normal", "ByLayer", "ByBlock", "Thick"));
    EXPECT_EQ(styles->currentItem()->text(), "Thick");
    EXPECT_EQ(part<QLabel>(*dialog, "currentPlotStyle")->text(), "Thick");
    EXPECT_TRUE(part<QToolButton>(*dialog, "editButton")->isEnabled());

    // Without a table Thick disappears, so the selection falls back to Normal, and m_currentStyle
    // follows at once, before any OK.
    part<QComboBox>(*dialog, "plotStyleTables")->setCurrentText("None");
    EXPECT_THAT(itemsOf(*styles), ElementsAre("Normal", "ByLayer", "ByBlock"));
    EXPECT_EQ(dialog->m_currentStyle, "Normal");
    EXPECT_FALSE(part<QToolButton>(*dialog, "editButton")->isEnabled());
}

TEST_F(CurrentPrintStyle, OkGivesANamedStyleOneEntryAndCancelChangesNothing)
{
    attach("Styles.stb");
    const auto snapshot = drawing.snapshot();
    const auto cancelled = open("Normal");
    // Row 3 is Thick, after Normal, ByLayer and ByBlock.
    part<QListWidget>(*cancelled, "plotstyles")->setCurrentRow(3);
    QTest::mouseClick(part<QPushButton>(*cancelled, "cancelbtn"), Qt::LeftButton);
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);
    EXPECT_EQ(drawing.snapshot(), snapshot);

    // The entry that the first OK made stays the one that objects of that style name, also after a second OK.
    OdDbObjectId entry;
    for (int round = 0; round < 2; ++round) {
        const auto dialog = open("Normal");
        part<QListWidget>(*dialog, "plotstyles")->setCurrentRow(3);
        pressOk(*dialog);
        EXPECT_EQ(dialog->m_currentStyle, "Thick");
        const OdDbObjectId now =
            database()->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>()->getAt("Thick");
        ASSERT_TRUE(now);
        // Round 0 stores the id and round 1 must find the same one. A second OK that replaced the
        // entry would leave objects pointing to the old id.
        if (round == 0)
            entry = now;
        EXPECT_EQ(now, entry);
    }
    EXPECT_TRUE(named("Thick"));
    const auto names = database()->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>();
    // The count before ByLayer and ByBlock are chosen; the same count afterwards shows that
    // neither added an entry, under whatever name.
    int entries = 0;
    for ([[maybe_unused]] const auto& entry : names->entries())
        ++entries;
    EXPECT_EQ(layout()->getCurrentStyleSheet(), "Styles.stb");

    const auto byLayer = open("ByLayer");
    pressOk(*byLayer);
    EXPECT_FALSE(named("ByLayer")) << "ByLayer is a kind of style, no name of the dictionary";
    const auto byBlock = open("Normal");
    part<QListWidget>(*byBlock, "plotstyles")->setCurrentRow(2);
    pressOk(*byBlock);
    EXPECT_FALSE(named("ByBlock"));
    int after = 0;
    for ([[maybe_unused]] const auto& entry :
         database()->getPlotStyleNameDictionaryId(false).openAs<OdDbDictionary>()->entries())
        ++after;
    EXPECT_EQ(after, entries);
}

// The first table listed after "None" is attached as any other, and Help answers.
TEST_F(CurrentPrintStyle, AttachesTheFirstTableListedAndHelpAnswers)
{
    // Replaces the damaged file by a readable table before the dialog opens, so that the first
    // listed one, at index 1 after None, can be attached.
    write("Broken.stb", OdPsTableFile::write(OdPsPlotStyleTable(false)));
    const auto dialog = open("Normal");
    auto* tables = part<QComboBox>(*dialog, "plotStyleTables");
    ASSERT_EQ(tables->itemText(1), "Broken.stb");
    tables->setCurrentIndex(1);
    pressOk(*dialog);
    EXPECT_EQ(layout()->getCurrentStyleSheet(), "Broken.stb");

    const qsizetype shown = dialogs.messages().size();
    const auto another = open("Normal");
    EXPECT_EQ(another->GetHelpId(), 1978);
    QTest::mouseClick(part<CLuQtDialogButtonBox>(*another, "buttonBox")->button(QDialogButtonBox::Help),
                      Qt::LeftButton);
    // Compares with the count taken before the click, so that earlier messages do not matter.
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
}

TEST_F(CurrentPrintStyle, KeepsAnUnlistedTableUnlessAnotherIsChosen)
{
    attach("Other.STB");
    const auto dialog = open("Normal");
    // Other.STB is not among the listed tables, so the box can only show None although a table is
    // attached.
    EXPECT_EQ(part<QComboBox>(*dialog, "plotStyleTables")->currentText(), "None");
    // Chooses a style but leaves the box of tables alone. OK must then not take the None shown
    // there for a choice, or the attached table would be lost.
    part<QListWidget>(*dialog, "plotstyles")->setCurrentRow(2);
    pressOk(*dialog);
    EXPECT_EQ(layout()->getCurrentStyleSheet(), "Other.STB");

    attach("Styles.stb");
    const auto none = open("Normal");
    // Here None is chosen by hand, moving away from Styles.stb, and so OK does detach the table.
    part<QComboBox>(*none, "plotStyleTables")->setCurrentText("None");
    pressOk(*none);
    EXPECT_EQ(layout()->getCurrentStyleSheet(), "") << "None is no table's name";
}

TEST_F(CurrentPrintStyle, EditsTheChosenTableOrSaysWhyItCannot)
{
    attach("Styles.stb");
    const auto dialog = open("Normal");
    // Has to be queued before the click on Edit, which opens the editor; reject() closes it again
    // so that the test can go on.
    dialogs.operate<CLuDlgPlotStyleTable>([](CLuDlgPlotStyleTable& editor) {
        EXPECT_TRUE(editor.m_bReady);
        EXPECT_EQ(editor.findChild<QLabel*>("tableName")->text(), "Styles.stb");
        editor.reject();
    });
    QTest::mouseClick(part<QToolButton>(*dialog, "editButton"), Qt::LeftButton);

    part<QComboBox>(*dialog, "plotStyleTables")->setCurrentText("Broken.stb");
    // No styles can be read from the damaged table, which leaves the three fixed rows.
    EXPECT_THAT(itemsOf(*part<QListWidget>(*dialog, "plotstyles")), ElementsAre("Normal", "ByLayer", "ByBlock"));
    QTest::mouseClick(part<QToolButton>(*dialog, "editButton"), Qt::LeftButton);
    // Exactly one message: merely choosing the damaged table reports nothing, and the click on
    // Edit does.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].contains("damaged")) << dialogs.messages()[0].toStdString();
}

TEST_F(CurrentPrintStyle, ShowsNormalForAStyleNotListedButReturnsTheStylePassedIn)
{
    attach("Styles.stb");
    // No table lists Faded, so Normal is displayed in its place. As the user selects nothing, OK
    // hands back Faded and not the row on display.
    const auto dialog = open("Faded");
    EXPECT_EQ(part<QListWidget>(*dialog, "plotstyles")->currentItem()->text(), "Normal");
    EXPECT_EQ(part<QLabel>(*dialog, "currentPlotStyle")->text(), "Normal");
    pressOk(*dialog);
    EXPECT_EQ(dialog->m_currentStyle, "Faded");
    EXPECT_TRUE(named("Faded")) << "a named style gets its entry";

    // The last argument takes away the ByBlock row, so the passed-in style is again one that is
    // not listed. It is returned unchanged, but being no named style it gets no entry.
    const auto withoutByBlock = open("ByBlock", true, false);
    EXPECT_THAT(itemsOf(*part<QListWidget>(*withoutByBlock, "plotstyles")), ElementsAre("Normal", "ByLayer", "Thick"));
    EXPECT_EQ(part<QListWidget>(*withoutByBlock, "plotstyles")->currentItem()->text(), "Normal");
    pressOk(*withoutByBlock);
    EXPECT_EQ(withoutByBlock->m_currentStyle, "ByBlock");
    EXPECT_FALSE(named("ByBlock"));
}

// The name is typed at once, and the buttons answer.
TEST_F(CurrentPrintStyle, AddPrintStyleTakesTheNameTypedAtOnce)
{
    CLuDlgAddPrintStyle prompt(nullptr);
    EXPECT_EQ(prompt.GetHelpId(), 2206);
    prompt.show();
    // Keyboard focus needs an active window, and the events have to be processed for it to arrive.
    QApplication::setActiveWindow(&prompt);
    QApplication::processEvents();
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    // Types into whatever has the focus instead of looking up the edit field, which proves that
    // the prompt itself put the focus there.
    QTest::keyClicks(QApplication::focusWidget(), "Thin");
    EXPECT_EQ(prompt.getText(), "Thin");
    pressOk(prompt);
    EXPECT_EQ(prompt.result(), QDialog::Accepted);

    CLuDlgAddPrintStyle cancelled(nullptr);
    cancelled.show();
    QTest::mouseClick(part<QPushButton>(cancelled, "cancelbtn"), Qt::LeftButton);
    EXPECT_EQ(cancelled.result(), QDialog::Rejected);
    EXPECT_FALSE(cancelled.isVisible());

    const qsizetype shown = dialogs.messages().size();
    CLuDlgAddPrintStyle helped(nullptr);
    // This prompt was not shown; its Help button still answers with one message.
    QTest::mouseClick(part<CLuQtDialogButtonBox>(helped, "buttonBox")->button(QDialogButtonBox::Help), Qt::LeftButton);
    EXPECT_EQ(dialogs.messages().size(), shown + 1);
}
