/*
 * Checks that the shipped print style tables are installed into the print style folder, and that
 * the commands PRINTSTYLETABLE and PRINTSTYLE work with them. Both fixtures point the system
 * services, which are shared by the process, at a temporary folder and put the earlier folder back
 * in their destructors. Tables are read back through the plot style service and compared by
 * content, so a check sees what is in the file and not what a dialog holds.
 */
#include "workbench/host/PrintStyleTables.h"
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/plotstyles/OdPsPlotStyleServices.h"
#include "sdk/plotstyles/OdPsTableFile.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"
#include "support/workbench/WorkbenchTest.h"

#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QSpinBox>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::UnorderedElementsAre;

namespace {

class PrintStyleTables : public testing::Test {
protected:
    // Names a subfolder that does not exist yet, so installing has to create it. The member
    // "before" is initialised ahead of this body and therefore still holds the earlier folder.
    PrintStyleTables() { GetLuSystemServices()->SetPrintStyleFolder(folder.filePath("tables")); }
    ~PrintStyleTables() override { GetLuSystemServices()->SetPrintStyleFolder(before); }

    // Joins without a separator, so it relies on GetPrintStyleFolder returning a path that ends
    // with one.
    QString installed(const QString& name) const { return GetLuSystemServices()->GetPrintStyleFolder() + name; }

    const CLuString before = GetLuSystemServices()->GetPrintStyleFolder();
    QTemporaryDir folder;
};

OdPsPlotStyleTablePtr readTable(const QString& path)
{
    const auto services = OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule("PlotStyleServices").get());
    return services->loadPlotStyleTable(odSystemServices()->openFile(path).get());
}

QByteArray contentsOf(const QString& path)
{
    // A file that cannot be opened gives the same empty array as an empty file, so a comparison
    // says something only when one side is known to have content.
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

TEST_F(PrintStyleTables, TheShippedOnesAreInstalledAndRead)
{
    // The result names the tables that this call put there, which is why both appear for a new
    // folder.
    EXPECT_THAT(workbench::installPrintStyleTables(), UnorderedElementsAre("Default.ctb", "Default.stb"));

    const OdPsPlotStyleTablePtr colors = readTable(installed("Default.ctb"));
    ASSERT_TRUE(colors->isAciTableAvailable());
    // There are 255 styles at indexes 0 to 254, and a style's name counts from 1: index 254 is
    // "Color_255".
    EXPECT_EQ(colors->plotStyleSize(), 255);
    EXPECT_EQ(colors->getPlotStyleAt(254)->name(), "Color_255");
    const OdPsPlotStyleTablePtr named = readTable(installed("Default.stb"));
    ASSERT_FALSE(named->isAciTableAvailable());
    EXPECT_EQ(named->getPlotStyleAt(0)->name(), "Normal");
    // They say what the writer would, so a change of the format cannot leave them behind.
    EXPECT_EQ(OdPsTableFile::write(*colors), contentsOf(installed("Default.ctb")));
    EXPECT_EQ(OdPsTableFile::write(*named), contentsOf(installed("Default.stb")));
}

TEST_F(PrintStyleTables, ATableOfTheUsersIsNotReplaced)
{
    // The folder is made by hand because nothing has been installed yet. The content "mine" is no
    // valid table, which shows that a file is kept for its name alone.
    QDir().mkpath(GetLuSystemServices()->GetPrintStyleFolder());
    QFile own(installed("Default.stb"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write("mine");
    own.close();

    EXPECT_THAT(workbench::installPrintStyleTables(), UnorderedElementsAre("Default.ctb"));
    EXPECT_EQ(contentsOf(installed("Default.stb")), "mine");
    // Qt makes a copy of one of its resources read-only; an installed table has to be writable, or
    // edits to it could not be saved.
    EXPECT_TRUE(QFileInfo(installed("Default.ctb")).isWritable());
}

class PrintStyleCommands : public WorkbenchTest {
protected:
    PrintStyleCommands()
    {
        // This folder exists already, and the tables are installed before the test body runs, so
        // the commands have a "Default.ctb" to open.
        GetLuSystemServices()->SetPrintStyleFolder(folder.path());
        workbench::installPrintStyleTables();
    }
    ~PrintStyleCommands() override { GetLuSystemServices()->SetPrintStyleFolder(before); }

    const CLuString before = GetLuSystemServices()->GetPrintStyleFolder();
    QTemporaryDir folder;
};

TEST_F(PrintStyleCommands, EditAColourDependentTableByItsFileName)
{
    const QString path = GetLuSystemServices()->GetPrintStyleFolder() + "Default.ctb";
    // The steps for the dialog are handed over before the command is typed, because the command is
    // what opens the dialog.
    dialogs.operate<CLuDlgPlotStyleTable>([](CLuDlgPlotStyleTable& editor) {
        ASSERT_TRUE(editor.m_bReady);
        auto* list = editor.findChild<QListWidget*>("styleList");
        // Clears the selection first, so that the new screening goes to row 4 alone. Row 4 is the
        // style at index 4, which is read back from the file below.
        list->clearSelection();
        list->item(4)->setSelected(true);
        editor.findChild<QSpinBox*>("screening")->setValue(50);
        editor.accept();
    });
    type("PRINTSTYLETABLE", path);
    EXPECT_EQ(readTable(path)->getPlotStyleAt(4)->data().screening(), 50);

    type("PRINTSTYLETABLE", folder.filePath("Absent.stb"));
    EXPECT_THAT(history(), testing::HasSubstr("The print style table cannot be found."));
}

TEST_F(PrintStyleCommands, EditTheChosenFileAndNotTheInstalledOneOfTheSameName)
{
    const QString installedPath = GetLuSystemServices()->GetPrintStyleFolder() + "Default.ctb";
    const QTemporaryDir project;
    const QString copy = project.filePath("Default.ctb");
    ASSERT_TRUE(QFile::copy(installedPath, copy));
    // The bytes are kept to prove at the end that the installed table was not written, although it
    // has the same file name as the edited copy.
    const QByteArray installedBefore = contentsOf(installedPath);

    dialogs.operate<CLuDlgPlotStyleTable>([&](CLuDlgPlotStyleTable& editor) {
        ASSERT_TRUE(editor.m_bReady);
        EXPECT_EQ(editor.findChild<QLabel*>("fullPath")->text(), copy);
        EXPECT_EQ(editor.findChild<QLabel*>("tableName")->text(), "Default.ctb");
        auto* list = editor.findChild<QListWidget*>("styleList");
        list->clearSelection();
        list->item(4)->setSelected(true);
        editor.findChild<QSpinBox*>("screening")->setValue(50);
        editor.accept();
    });
    type("PRINTSTYLETABLE", copy);

    EXPECT_EQ(readTable(copy)->getPlotStyleAt(4)->data().screening(), 50);
    EXPECT_EQ(contentsOf(installedPath), installedBefore);
}

TEST_F(PrintStyleCommands, SetTheCurrentStyleOnTheCommandLineWhenAnswersAreGiven)
{
    type("-PRINTSTYLE", "ByBlock");
    EXPECT_EQ(database()->get(OdVar::CPLOTSTYLE), "ByBlock");
    // Asks for a different style than the command before it, so the check cannot pass on a value
    // left from the first.
    type("PRINTSTYLE", "ByLayer");
    EXPECT_EQ(database()->get(OdVar::CPLOTSTYLE), "ByLayer");
}
