/*
 * Exercises linetypes from the file to the drawing: splitting text into lines and fields, reading
 * headers, the Load dialog and the manager. The parsing tests work on strings alone. The dialog
 * tests share a fixture that writes test.lin to a temporary folder and loads from it into the
 * drawing's linetype table; the manager's fixture builds on it and starts with DASHED and DOTTED
 * loaded. Handlers for modal dialogs and answers to message boxes are set before the step that
 * opens them. Edits in the manager reach the drawing at once, whereas its scales wait for OK.
 */
#include "dialogs/linetypes/LuCommandsBaseLineTypeBuilder.h"
#include "dialogs/linetypes/LuCommandsBaseStringBuf.h"
#include "dialogs/linetypes/LuCommandsBaseStringCutter.h"
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "dialogs/linetypes/LuDlgLoadLinetype.h"
#include "files/LuDlgDwgTemplates.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/buttons/LuQtDialogButtonBox.h"

#include <QApplication>
#include <QBuffer>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// The file format as far as its headers go

std::vector<QString> linesOf(const QByteArray& bytes)
{
    // The buffer is filled and opened before it moves into the stream, since the local pointer is
    // empty afterwards.
    auto device = std::make_unique<QBuffer>();
    device->setData(bytes);
    device->open(QIODevice::ReadOnly);
    CLuCommandsBaseStringBuf reader(odNew<OdStreamBuf>(std::move(device)));
    std::vector<QString> lines;
    while (!reader.isEof())
        lines.push_back(reader.getString());
    return lines;
}

TEST(LinetypeFile, EndsALineAtCrLfOrAPairOfThem)
{
    // Two end characters in a row, alike or not, close one line. The four here make two pairs and
    // so leave an empty line between a and b, while the two LFs of the next case make one pair and
    // leave none.
    EXPECT_THAT(linesOf("a\r\n\r\nb"), ElementsAre("a", "", "b"));
    EXPECT_THAT(linesOf("a\n\nb"), ElementsAre("a", "b"));
    // The CR at the very end closes b and starts no further line.
    EXPECT_THAT(linesOf("a\n\rb\r"), ElementsAre("a", "b"));
    // The byte E9 is read as the Latin-1 character of that value; taken as UTF-8, this text would
    // be malformed.
    EXPECT_THAT(linesOf("\xe9t\xe9"), ElementsAre(QString::fromLatin1("\xe9t\xe9")));
}

TEST(LinetypeFile, CutsFieldsAtCommas)
{
    CLuCommandsBaseStringCutter cutter("one,two,");
    CLuString field;
    // GetNext returns true on the call that hands out the last field, so a loop has to use the
    // field before it stops. The comma at the end of "one,two," makes that last field an empty
    // one.
    EXPECT_FALSE(cutter.GetNext(field));
    EXPECT_EQ(field, "one");
    EXPECT_FALSE(cutter.GetNext(field));
    EXPECT_EQ(field, "two");
    EXPECT_TRUE(cutter.GetNext(field));
    EXPECT_EQ(field, "");
}

// The text of a linetype file and the names and descriptions that must be read from it.
struct HeaderCase {
    const char* file;
    std::vector<std::pair<QString, QString>> headers;
};

class LinetypeHeaders : public testing::TestWithParam<HeaderCase> {};

TEST_P(LinetypeHeaders, AreReadAsTheDialogListsThem)
{
    const QStringList lines = QString::fromUtf8(GetParam().file).split('\n');
    int next = 0;
    // readHeaders pulls its lines through a callback until it gets nullopt, so strings can be read
    // without a file.
    const auto headers = CLuCommandsBaseLineTypeBuilder::readHeaders([&]() -> std::optional<CLuString> {
        return next < lines.size() ? std::optional<CLuString>(lines[next++]) : std::nullopt;
    });
    std::vector<std::pair<QString, QString>> read;
    // Descriptions are trimmed here, so the cases say nothing about blanks at their ends. Names
    // are compared as they are, which is why "A B " keeps its last blank.
    for (const auto& header : headers)
        read.emplace_back(header.name, header.description.trimmed());
    EXPECT_EQ(read, GetParam().headers);
}

const QString kSixty(60, 'x');

// The line after a header counts as its pattern whatever it holds: in the first case "*B,second"
// follows "*A,first" and is used up, so A alone is read. Other lines without a star are skipped,
// ";;" starts a comment, and a second comma ends the description. Descriptions are cut to 47
// characters. A star with neither name nor comma still gives a header, with both parts empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, LinetypeHeaders,
    testing::Values(HeaderCase{"*A,first\n*B,second\nA,1\n", {{"A", "first"}}},
                    HeaderCase{"stray\n;; note\n*A,one\nA,1\nstray\n\n*B,two\nA,2", {{"A", "one"}, {"B", "two"}}},
                    HeaderCase{"  *DASH,Dashed __ ;; a comment\nA,1", {{"DASH", "Dashed __"}}},
                    HeaderCase{"*A,with, comma\nA,1", {{"A", "with"}}},
                    HeaderCase{"*LONG,xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx\nA,1",
                               {{"LONG", kSixty.left(47)}}},
                    HeaderCase{"*NOCOMMA\nA,1\n*\nA,1", {{"NOCOMMA", ""}, {"", ""}}},
                    HeaderCase{"*A B ,x\nA,1", {{"A B ", "x"}}}, HeaderCase{";; only\n\n   \n", {}}));

// The Load dialog

class LinetypeDialogs : public WorkbenchTest {
protected:
    LinetypeDialogs()
    {
        QFile file(folder.filePath("test.lin"));
        file.open(QIODevice::WriteOnly);
        // The header of BROKEN is well formed, so the dialog lists it; its pattern "x" is no
        // number, so loading it fails. The names are deliberately out of order to show the
        // sorting.
        file.write("*DASHED,Dashed __ __\nA,5,-2.5\n*DOTTED,Dotted . . .\nA,0,-2.5\n*BROKEN,Broken\nA,x\n");
    }

    QString path() const { return folder.filePath("test.lin"); }

    // The id is null when the table has no such linetype, which is how the tests tell whether one
    // was loaded, renamed or erased.
    OdDbObjectId linetype(const QString& name) const
    {
        return database()->getLinetypeTableId().openAs<OdDbSymbolTable>()->getAt(name);
    }

    // Each cell of the column must hold an item, because item() gives null for a cell without one.
    static QStringList column(const QTableWidget& table, int column)
    {
        QStringList texts;
        for (int row = 0; row < table.rowCount(); ++row)
            texts << table.item(row, column)->text();
        return texts;
    }

    // Names that the table lacks are passed over. Select adds to what is already selected, so
    // several rows can be chosen, and Rows widens the one index to the whole row.
    static void select(QTableWidget& table, const QStringList& names)
    {
        table.clearSelection();
        for (int row = 0; row < table.rowCount(); ++row) {
            if (names.contains(table.item(row, 0)->text()))
                table.selectionModel()->select(table.model()->index(row, 0),
                                               QItemSelectionModel::Select | QItemSelectionModel::Rows);
        }
    }

    /// The Load dialog on the test file, with these rows selected, and OK pressed.
    int load(const QStringList& names, const std::function<void(CLuDlgLoadLinetype&)>& before = {})
    {
        // The dialog is driven through its methods and not by exec, so nothing blocks and its
        // result can be read right after checkSelection.
        CLuDlgLoadLinetype dialog(database(), nullptr);
        part<QLineEdit>(dialog, "lineEdit")->setText(path());
        dialog.loadLinetype();
        // This step comes between listing and choosing, so it can look at the filled table or
        // change the file name beneath it.
        if (before)
            before(dialog);
        select(*part<QTableWidget>(dialog, "tableWidget"), names);
        dialog.checkSelection();
        // The id is copied out because the dialog is gone once this method returns.
        loaded = dialog.loadedId();
        return dialog.result();
    }

    QTemporaryDir folder;
    OdDbObjectId loaded;
};

TEST_F(LinetypeDialogs, ListTheLinetypesOfAFileSortedByName)
{
    CLuDlgLoadLinetype dialog(database(), nullptr);
    EXPECT_EQ(part<QLineEdit>(dialog, "lineEdit")->text(), "inch.lin");
    EXPECT_EQ(dialog.GetHelpId(), 1907);
    // The default file is listed by the constructor already, without a call to loadLinetype.
    EXPECT_GT(part<QTableWidget>(dialog, "tableWidget")->rowCount(), 10);
    part<CLuQtDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Help)->click();
    EXPECT_EQ(dialogs.messages().size(), 1) << "Help answers";

    part<QLineEdit>(dialog, "lineEdit")->setText(path());
    dialog.loadLinetype();
    EXPECT_THAT(column(*part<QTableWidget>(dialog, "tableWidget"), 0), ElementsAre("BROKEN", "DASHED", "DOTTED"));
    EXPECT_THAT(column(*part<QTableWidget>(dialog, "tableWidget"), 1),
                ElementsAre("Broken", "Dashed __ __", "Dotted . . ."));
}

TEST_F(LinetypeDialogs, BrowseChoosesALinetypeFileOfTheSupportFolderAndACancelChangesNothing)
{
    // A file of another type, which the chooser must leave out of its list.
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);
    const QStringList before = GetLuSystemServices()->GetSearchPaths();
    GetLuSystemServices()->SetSearchPaths({folder.path()});
    // A guard restores the search paths however the test ends, since the folder they name is
    // removed with the fixture.
    const auto restore = qScopeGuard([&] { GetLuSystemServices()->SetSearchPaths(before); });

    CLuDlgLoadLinetype dialog(database(), nullptr);
    const QString first = part<QLineEdit>(dialog, "lineEdit")->text();
    dialogs.operate<CLuDlgDwgTemplates>([](CLuDlgDwgTemplates& chooser) { chooser.reject(); });
    part<QToolButton>(dialog, "fileButton")->click();
    EXPECT_EQ(part<QLineEdit>(dialog, "lineEdit")->text(), first);

    QStringList listed;
    dialogs.operate<CLuDlgDwgTemplates>([&](CLuDlgDwgTemplates& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Specify LineStyle File");
        const auto* files = part<QListWidget>(chooser, "dwgList");
        for (int row = 0; row < files->count(); ++row)
            listed << files->item(row)->text();
        // OK is pressed without picking a row, so the chooser must have an entry chosen from the
        // start.
        part<QDialogButtonBox>(chooser, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    part<QToolButton>(dialog, "fileButton")->click();
    EXPECT_THAT(listed, ElementsAre("test.lin"));
    EXPECT_EQ(part<QLineEdit>(dialog, "lineEdit")->text(), path());
    // Choosing a file fills the table too; the test does not call loadLinetype.
    EXPECT_THAT(column(*part<QTableWidget>(dialog, "tableWidget"), 0), ElementsAre("BROKEN", "DASHED", "DOTTED"));
}

// Files written on other systems end their lines with CR alone or with CR LF.
TEST_F(LinetypeDialogs, ListAndLoadTheLinetypesOfAFileWhateverEndsItsLines)
{
    for (const char* end : {"\r", "\r\n", "\n\r"}) {
        // The line ends are control characters, so the trace shows them in hex, such as 0d0a for
        // CR LF.
        SCOPED_TRACE(QByteArray(end).toHex().toStdString());
        QFile file(path());
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        // Each bar stands for a line end and is replaced by the one under test.
        file.write(QByteArray("*DASHED,Dashed __ __|A,5,-2.5|*DOTTED,Dotted . . .|A,0,-2.5|").replace('|', end));
        file.close();
        for (const char* name : {"DASHED", "DOTTED"}) {
            // The round before has loaded both linetypes. Left in place, they would bring up the
            // question about overwriting, and the check for no messages would fail.
            if (OdDbObjectId existing = linetype(name))
                existing.openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->erase(true);
        }

        EXPECT_EQ(load({"DASHED", "DOTTED"},
                       [](CLuDlgLoadLinetype& dialog) {
                           EXPECT_THAT(column(*part<QTableWidget>(dialog, "tableWidget"), 1),
                                       ElementsAre("Dashed __ __", "Dotted . . ."));
                       }),
                  QDialog::Accepted);
        EXPECT_THAT(dialogs.messages(), IsEmpty());
        EXPECT_FALSE(linetype("DASHED").isNull());
        EXPECT_EQ(loaded, linetype("DOTTED"));
    }
}

TEST_F(LinetypeDialogs, LoadTheChosenLinetypesAndNameTheLastOne)
{
    EXPECT_EQ(load({"DASHED", "DOTTED"}), QDialog::Accepted);
    EXPECT_FALSE(linetype("DASHED").isNull());
    // loadedId names a single linetype, the last one loaded, here DOTTED in the lower of the two
    // rows.
    EXPECT_EQ(loaded, linetype("DOTTED"));
    EXPECT_EQ(linetype("DOTTED").openAs<OdDbLinetypeTableRecord>()->comments(), "Dotted . . .");
}

// Characters that a pattern would read as wildcards stand for themselves in a chosen name.
TEST_F(LinetypeDialogs, LoadOnlyTheLinetypeOfTheChosenName)
{
    QFile file(path());
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // In a wildcard pattern "." matches any character that is neither letter nor digit, and "#"
    // any digit. Read so, ISO.A would also fetch ISO-A, and ISO#2 would fetch ISO12.
    file.write("*ISO.A,Dot\nA,1,-1\n*ISO-A,Dash\nA,2,-2\n*ISO#2,Two\nA,3,-3\n*ISO12,Twelve\nA,4,-4\n");
    file.close();
    EXPECT_EQ(load({"ISO.A", "ISO#2"}), QDialog::Accepted);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    EXPECT_FALSE(linetype("ISO.A").isNull());
    EXPECT_FALSE(linetype("ISO#2").isNull());
    EXPECT_TRUE(linetype("ISO-A").isNull());
    EXPECT_TRUE(linetype("ISO12").isNull());
}

TEST_F(LinetypeDialogs, ReportABadDefinitionAndGoOnWithTheNext)
{
    // BROKEN stands above DOTTED in the sorted table, so its failure comes first and must not end
    // the loading. The dialog still accepts.
    EXPECT_EQ(load({"BROKEN", "DOTTED"}), QDialog::Accepted);
    EXPECT_THAT(dialogs.messages(), ElementsAre("Pattern definition is an unsupported or unrecognized format."));
    EXPECT_TRUE(linetype("BROKEN").isNull());
    EXPECT_FALSE(linetype("DOTTED").isNull());
}

TEST_F(LinetypeDialogs, AskBeforeReplacingWhatTheDrawingHas)
{
    // The drawing has neither linetype yet, so this load asks nothing and adds nothing to the
    // count of questions below.
    load({"DASHED", "DOTTED"});
    const auto describe = [&](const char* name, const char* text) {
        linetype(name).openAs<OdDbLinetypeTableRecord>(OdDb::kForWrite)->setComments(text);
    };
    const auto comments = [&](const char* name) {
        return linetype(name).openAs<OdDbLinetypeTableRecord>()->comments();
    };
    // The text "mine" marks a linetype that was not replaced, as a load would bring back the
    // description from the file.
    const auto reset = [&] {
        describe("DASHED", "mine");
        describe("DOTTED", "mine");
    };

    reset();
    // One answer serves both linetypes, so this load asks once.
    dialogs.press(QMessageBox::YesToAll);
    load({"DASHED", "DOTTED"});
    EXPECT_EQ(comments("DASHED"), "Dashed __ __");
    EXPECT_EQ(comments("DOTTED"), "Dotted . . .");

    reset();
    dialogs.press(QMessageBox::NoToAll);
    load({"DASHED", "DOTTED"});
    EXPECT_EQ(comments("DASHED"), "mine");
    EXPECT_EQ(comments("DOTTED"), "mine");

    reset();
    // Cancel skips DASHED alone; the question is put again for DOTTED and answered with Yes.
    dialogs.press(QMessageBox::Cancel);
    dialogs.press(QMessageBox::Yes);
    load({"DASHED", "DOTTED"});
    EXPECT_EQ(comments("DASHED"), "mine");
    EXPECT_EQ(comments("DOTTED"), "Dotted . . .");
    // The loads so far asked once for YesToAll, once for NoToAll and twice for Cancel and Yes,
    // which makes four.
    EXPECT_EQ(dialogs.messages().count("Overwrite existing LineStyle?"), 4);

    reset();
    // At this EXPERT level the linetype is replaced without a question, so the count stays at
    // four.
    odSetVar(OdVar::EXPERT, 3);
    load({"DASHED"});
    EXPECT_EQ(comments("DASHED"), "Dashed __ __");
    EXPECT_EQ(dialogs.messages().count("Overwrite existing LineStyle?"), 4);
}

TEST_F(LinetypeDialogs, StayOpenWithoutAFileOrAChoice)
{
    EXPECT_NE(load({}), QDialog::Accepted);
    // The name changes after test.lin was listed, so DASHED can still be selected. The file is
    // looked for again when loading, and that is where it fails.
    EXPECT_NE(
        load({"DASHED"}, [](CLuDlgLoadLinetype& dialog) { part<QLineEdit>(dialog, "lineEdit")->setText("none.lin"); }),
        QDialog::Accepted);
    EXPECT_THAT(dialogs.messages(),
                ElementsAre("Specify one or more LineStyles to load.", "Unable to find LineType file."));

    CLuDlgLoadLinetype dialog(database(), nullptr);
    part<QLineEdit>(dialog, "lineEdit")->setText("none.lin");
    dialog.loadLinetype();
    // A file that cannot be found empties the table, so the rows of the default file do not remain
    // under the wrong name.
    EXPECT_EQ(part<QTableWidget>(dialog, "tableWidget")->rowCount(), 0);
    EXPECT_EQ(dialogs.messages().last(), "Cannot find the specified LineStyle file.\nVerify that the file exists.");
}

// The manager

TEST_F(LinetypeDialogs, OpenTheManagerWithLinestyleAndRememberWhetherItShowedItsParameters)
{
    // The rest of the test turns the preference on with one press of the button, which works only
    // from the off state.
    ASSERT_FALSE(CLuDlgLinetypeManager::displayDetailsPreference());
    dialogs.operate<CLuDlgLinetypeManager>([](CLuDlgLinetypeManager& manager) {
        EXPECT_FALSE(manager.getDisplayDetails());
        manager.detailsButton()->click();
        manager.accept();
    });
    // The command opens the manager and the handler above operates it, so the preference can be
    // checked as soon as the command is done.
    type("LINESTYLE");
    EXPECT_TRUE(CLuDlgLinetypeManager::displayDetailsPreference());
    dialogs.operate<CLuDlgLinetypeManager>(
        [](CLuDlgLinetypeManager& manager) { EXPECT_TRUE(manager.getDisplayDetails()); });
    type("LINESTYLE");
}

class LinetypeManager : public LinetypeDialogs {
protected:
    LinetypeManager()
    {
        load({"DASHED", "DOTTED"});
        // A line with the linetype DOTTED makes that one used and leaves DASHED unused; the filter
        // and deletion tests rest on this difference.
        used = drawing.addLine({0, 0}, {1, 0});
        used.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(linetype("DOTTED"));
    }

    // The manager is shown but not run modally, so the test goes on beside it. The second argument
    // decides whether ByLayer and ByBlock are listed.
    std::unique_ptr<CLuDlgLinetypeManager> open(bool details = true, bool byLayerByBlock = true)
    {
        auto manager = std::make_unique<CLuDlgLinetypeManager>(database(), details, byLayerByBlock, nullptr);
        manager->show();
        return manager;
    }

    static QTableWidget& list(CLuDlgLinetypeManager& manager) { return *part<QTableWidget>(manager, "tableWidget"); }

    static void pick(CLuDlgLinetypeManager& manager, const QString& name)
    {
        // MatchFixedString compares without regard to case.
        const auto found = list(manager).findItems(name, Qt::MatchFixedString);
        ASSERT_FALSE(found.isEmpty()) << name.toStdString();
        list(manager).setCurrentCell(found.first()->row(), 0);
        // Setting the current cell from code raises no itemClicked, so the signal a mouse click
        // would bring is sent by hand.
        emit list(manager).itemClicked(found.first());
    }

    static QStringList names(CLuDlgLinetypeManager& manager) { return column(list(manager), 0); }

    // With no row selected the parameters name no linetype and take no typing.
    static void expectNoLinetypeInTheParameters(CLuDlgLinetypeManager& manager)
    {
        for (const char* name : {"nameLineEdit", "descriptionLineEdit"}) {
            SCOPED_TRACE(name);
            EXPECT_EQ(part<QLineEdit>(manager, name)->text(), "");
            EXPECT_FALSE(part<QLineEdit>(manager, name)->isEnabled());
        }
    }

    // The line that keeps DOTTED in use.
    OdDbObjectId used;
};

TEST_F(LinetypeManager, ListLinetypesByFilterEitherWay)
{
    const auto manager = open();
    EXPECT_THAT(names(*manager), ElementsAre("ByBlock", "ByLayer", "Continuous", "DASHED", "DOTTED"));
    EXPECT_EQ(manager->GetHelpId(), 1907) << "the topic of loading them";
    expectNoLinetypeInTheParameters(*manager);
    EXPECT_EQ(column(list(*manager), 1)[2], "Solid line");

    // Filter 1 keeps what is in use, and reversing it leaves DASHED, the one linetype it had
    // dropped. The reversal outlasts a change of filter: filter 0, which listed all, then shows
    // none, and filter 2 shows all five.
    part<QComboBox>(*manager, "comboBox")->setCurrentIndex(1);
    EXPECT_THAT(names(*manager), ElementsAre("ByBlock", "ByLayer", "Continuous", "DOTTED"));
    manager->reverseButton()->click();
    EXPECT_THAT(names(*manager), ElementsAre("DASHED"));
    part<QComboBox>(*manager, "comboBox")->setCurrentIndex(0);
    EXPECT_THAT(names(*manager), IsEmpty());
    part<QComboBox>(*manager, "comboBox")->setCurrentIndex(2);
    EXPECT_EQ(names(*manager).size(), 5);

    const auto without = open(true, false);
    EXPECT_THAT(names(*without), ElementsAre("Continuous", "DASHED", "DOTTED"));
    // With ByBlock and ByLayer left out, Continuous is in row 0. Its name cannot be edited, unlike
    // that of DASHED below it.
    const QTableWidgetItem* continuous = list(*without).item(0, 0);
    EXPECT_FALSE(continuous->flags().testFlag(Qt::ItemIsEditable));
    EXPECT_TRUE(list(*without).item(1, 0)->flags().testFlag(Qt::ItemIsEditable));
}

TEST_F(LinetypeManager, MakeALinetypeCurrentAtOnceAndHandItToTheCaller)
{
    const auto manager = open();
    // With no row picked the id handed to the caller is null, and the button asks for a choice.
    EXPECT_EQ(manager->m_selectedId, OdDbObjectId());
    manager->currentButton()->click();
    EXPECT_THAT(dialogs.messages(), ElementsAre("Specify LineStyle to make active."));

    pick(*manager, "DASHED");
    manager->currentButton()->click();
    // The drawing's current linetype changes with the button; the dialog has not been accepted.
    EXPECT_EQ(database()->get(OdVar::CELTYPE), linetype("DASHED"));
    EXPECT_EQ(part<QLabel>(*manager, "infoLabel")->text(), "Active LineStyle: DASHED");
    EXPECT_EQ(manager->m_selectedId, linetype("DASHED"));
}

TEST_F(LinetypeManager, DeleteOnlyWhatNothingUses)
{
    // The rows are Continuous, DASHED and DOTTED, numbered 0 to 2, which the checks of the current
    // row below rely on.
    const auto manager = open(true, false);
    manager->deleteButton()->click();
    EXPECT_THAT(dialogs.messages(), ElementsAre("Select a LineStyle to delete."));
    EXPECT_EQ(names(*manager).size(), 3);

    pick(*manager, "DOTTED");
    // DOTTED is used by the line, so this brings a second message, and both the linetype and the
    // current row stay.
    manager->deleteButton()->click();
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_FALSE(linetype("DOTTED").isNull());
    EXPECT_EQ(list(*manager).currentRow(), 2);

    pick(*manager, "DASHED");
    manager->deleteButton()->click();
    EXPECT_TRUE(linetype("DASHED").isNull());
    EXPECT_THAT(names(*manager), ElementsAre("Continuous", "DOTTED"));
    // Deleting row 1 moves DOTTED up from row 2, and it becomes the current row.
    EXPECT_EQ(list(*manager).currentRow(), 1);
}

// The caller must not take a linetype that the dialog has erased.
TEST_F(LinetypeManager, ForgetADeletedLinetypeWhenNoRowIsLeft)
{
    const auto manager = open();
    // Filter 1 reversed lists the unused linetypes, here DASHED alone, so deleting it leaves no
    // row that could take over the selection.
    part<QComboBox>(*manager, "comboBox")->setCurrentIndex(1);
    manager->reverseButton()->click();
    ASSERT_THAT(names(*manager), ElementsAre("DASHED"));
    pick(*manager, "DASHED");
    ASSERT_EQ(manager->m_selectedId, linetype("DASHED"));
    manager->deleteButton()->click();
    EXPECT_EQ(list(*manager).rowCount(), 0);
    EXPECT_TRUE(manager->m_selectedId.isNull());
}

TEST_F(LinetypeManager, RenameInTheNameBoxAtEachKeyAndRefuseATakenName)
{
    const auto manager = open();
    pick(*manager, "DASHED");
    QLineEdit& name = *part<QLineEdit>(*manager, "nameLineEdit");
    name.setFocus();
    // With the whole name selected the first key replaces it, so the linetype is called D, then
    // DO, then DOT.
    name.selectAll();
    QTest::keyClicks(&name, "DOT");
    EXPECT_EQ(linetype("DOT").openAs<OdDbLinetypeTableRecord>()->getName(), "DOT");
    EXPECT_TRUE(linetype("DASHED").isNull());
    // The last key would give the name of another linetype.
    QTest::keyClicks(&name, "TED");
    // T and E were taken as DOTT and DOTTE. The final D would have made DOTTED, which exists, so
    // the box falls back by that one key.
    EXPECT_EQ(name.text(), "DOTTE");
    EXPECT_FALSE(linetype("DOTTE").isNull());
    EXPECT_THAT(names(*manager), ElementsAre("ByBlock", "ByLayer", "Continuous", "DOTTE", "DOTTED"));
}

// ByLayer is not listed, so only the drawing can refuse its name.
TEST_F(LinetypeManager, KeepTheOldNameWhenTheDrawingRefusesANewOne)
{
    const auto manager = open(true, false);
    pick(*manager, "DASHED");
    QTableWidgetItem* cell = list(*manager).item(list(*manager).currentRow(), 0);
    // Setting the text of the item takes the same path as an edit in the table: a refused name is
    // undone in the cell and in the name box.
    cell->setText("ByLayer");
    EXPECT_EQ(cell->text(), "DASHED");
    EXPECT_EQ(part<QLineEdit>(*manager, "nameLineEdit")->text(), "DASHED");
    EXPECT_FALSE(linetype("DASHED").isNull());
    cell->setText("");
    EXPECT_EQ(cell->text(), "DASHED");
    // A change of case alone stays in the cell, while the record keeps the name DASHED.
    cell->setText("dashed");
    EXPECT_EQ(cell->text(), "dashed");
    EXPECT_EQ(linetype("DASHED").openAs<OdDbLinetypeTableRecord>()->getName(), "DASHED");

    // Typed into the name box, the refused name is taken back at its last key.
    QLineEdit& name = *part<QLineEdit>(*manager, "nameLineEdit");
    name.setFocus();
    name.selectAll();
    QTest::keyClicks(&name, "ByLayer");
    // Each shorter piece, from B to ByLaye, is a free name and renames the linetype; the r that
    // completes ByLayer is refused, so ByLaye remains.
    EXPECT_EQ(name.text(), "ByLaye");
    EXPECT_EQ(cell->text(), "ByLaye");
    EXPECT_FALSE(linetype("ByLaye").isNull());
}

TEST_F(LinetypeManager, WriteADescriptionAtOnce)
{
    const auto manager = open();
    pick(*manager, "DASHED");
    // One key is enough: the text is stored in the record and shown in the list without OK or
    // leaving the box.
    QTest::keyClicks(part<QLineEdit>(*manager, "descriptionLineEdit"), "!");
    EXPECT_EQ(linetype("DASHED").openAs<OdDbLinetypeTableRecord>()->comments(), "Dashed __ __!");
    EXPECT_EQ(list(*manager).item(list(*manager).currentRow(), 1)->text(), "Dashed __ __!");
}

// A cancelled Load lets go of the record; what is typed next must still reach the selected linetype.
TEST_F(LinetypeManager, EditTheSelectedLinetypeAfterACancelledLoad)
{
    const auto manager = open();
    pick(*manager, "DASHED");
    dialogs.operate<CLuDlgLoadLinetype>([](CLuDlgLoadLinetype& load) { load.reject(); });
    manager->loadButton()->click();
    QTest::keyClicks(part<QLineEdit>(*manager, "descriptionLineEdit"), "?");
    EXPECT_EQ(linetype("DASHED").openAs<OdDbLinetypeTableRecord>()->comments(), "Dashed __ __?");
    // The key is added to the end of the name, so DASHED becomes DASHED2 if the box still reaches
    // its record.
    QTest::keyClicks(part<QLineEdit>(*manager, "nameLineEdit"), "2");
    EXPECT_FALSE(linetype("DASHED2").isNull());
}

TEST_F(LinetypeManager, HandTheActivationToItsOpenLoadDialog)
{
    const auto manager = open();
    dialogs.operate<CLuDlgLoadLinetype>([&](CLuDlgLoadLinetype& load) {
        // While Load is open this global points to it, and the manager then answers an activation
        // with false. It has to be null again afterwards, or the manager would turn to a dialog
        // that is gone.
        EXPECT_EQ(_pLoadLineTypeDialog, &load);
        load.show();
        QEvent activation(QEvent::WindowActivate);
        EXPECT_FALSE(QApplication::sendEvent(manager.get(), &activation));
        load.reject();
    });
    manager->loadButton()->click();
    EXPECT_EQ(_pLoadLineTypeDialog, nullptr);
    // With no Load dialog open the manager handles the same event itself and returns true.
    QEvent activation(QEvent::WindowActivate);
    EXPECT_TRUE(QApplication::sendEvent(manager.get(), &activation));
}

TEST_F(LinetypeManager, RefillTheListAfterALoad)
{
    const auto manager = open();
    pick(*manager, "DASHED");
    dialogs.operate<CLuDlgLoadLinetype>([&](CLuDlgLoadLinetype& load) {
        part<QLineEdit>(load, "lineEdit")->setText(path());
        load.loadLinetype();
        select(*part<QTableWidget>(load, "tableWidget"), {"DOTTED"});
        // DOTTED is already in the drawing, so checkSelection will ask about overwriting it, and
        // the answer must be waiting.
        dialogs.press(QMessageBox::Yes);
        load.checkSelection();
    });
    manager->loadButton()->click();
    // Refilling leaves no row current, although DASHED was picked before, so the parameters must
    // be cleared as well.
    EXPECT_EQ(list(*manager).currentRow(), -1);
    EXPECT_EQ(names(*manager).size(), 5);
    expectNoLinetypeInTheParameters(*manager);

    pick(*manager, "DASHED");
    // Filter 1 drops the picked DASHED from the list, which refills it in the same way.
    part<QComboBox>(*manager, "comboBox")->setCurrentIndex(1);
    expectNoLinetypeInTheParameters(*manager);
    // The box is disabled now, and the key must not reach DASHED, which was selected last.
    QTest::keyClicks(part<QLineEdit>(*manager, "descriptionLineEdit"), "!");
    EXPECT_EQ(linetype("DASHED").openAs<OdDbLinetypeTableRecord>()->comments(), "Dashed __ __");
}

TEST_F(LinetypeManager, WriteTheScalesOnOkOnlyAndRefuseOnesThatAreNotPositive)
{
    const auto manager = open();
    part<QLineEdit>(*manager, "lineEdit")->setText("2.5");
    part<QLineEdit>(*manager, "lineEdit_2")->setText("-1");
    part<QCheckBox>(*manager, "checkBox")->setChecked(false);
    // The text typed in the boxes leaves the drawing's scale alone until OK is pressed.
    EXPECT_EQ(database()->get(OdVar::LTSCALE), 1);

    // The boxes are judged one by one: 2.5 goes to LTSCALE, while -1 is refused with a message and
    // CELTSCALE keeps 1. The dialog closes with Accepted all the same.
    part<QDialogButtonBox>(*manager, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    EXPECT_EQ(manager->result(), QDialog::Accepted);
    EXPECT_EQ(database()->get(OdVar::LTSCALE), 2.5);
    EXPECT_EQ(database()->get(OdVar::CELTSCALE), 1);
    EXPECT_FALSE(database()->get(OdVar::PSLTSCALE));
    EXPECT_THAT(dialogs.messages(),
                ElementsAre("Invalid value. The scale must be a positive number that is greater than zero."));
}

TEST_F(LinetypeManager, KeepTheDialogOpenWhenReturnIsPressedOnARefusedScale)
{
    const auto manager = open();
    manager->show();
    for (const char* box : {"lineEdit", "lineEdit_2"}) {
        SCOPED_TRACE(box);
        QLineEdit& scale = *part<QLineEdit>(*manager, box);
        scale.setFocus();
        scale.setText("0");
        // Return both finishes the edit and, in a dialog, presses the default button. A refused
        // value must stop the second effect, or the dialog would close over the message.
        QTest::keyClick(&scale, Qt::Key_Return);
        EXPECT_TRUE(manager->isVisible());
        EXPECT_NE(manager->result(), QDialog::Accepted);
        // The box is set back to the scale in force. It is compared as a number, so the way it is
        // written does not matter.
        EXPECT_EQ(QLocale::c().toDouble(scale.text()), 1);
    }
    EXPECT_THAT(dialogs.messages(),
                ElementsAre("Invalid value. The scale must be a positive number that is greater than zero.",
                            "Invalid value. The scale must be a positive number that is greater than zero."));
    EXPECT_EQ(database()->get(OdVar::LTSCALE), 1);
    EXPECT_EQ(database()->get(OdVar::CELTSCALE), 1);
}

TEST_F(LinetypeManager, RefuseAScaleThatIsNotPositiveAsItsBoxIsLeft)
{
    const auto manager = open();
    for (const char* box : {"lineEdit", "lineEdit_2"}) {
        SCOPED_TRACE(box);
        QLineEdit& scale = *part<QLineEdit>(*manager, box);
        scale.setText("0");
        // setText raises no such signal, so without this line the value would not be checked.
        emit scale.editingFinished(); // as the box does when it is left
        // The next check reads the last message, which an empty list does not have, so the test
        // stops here if none came.
        ASSERT_FALSE(dialogs.messages().isEmpty());
        EXPECT_EQ(dialogs.messages().last(),
                  "Invalid value. The scale must be a positive number that is greater than zero.");
        EXPECT_EQ(QLocale::c().toDouble(scale.text()), 1);
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(database()->get(OdVar::LTSCALE), 1);
}

TEST_F(LinetypeManager, ShowAndHideTheParameters)
{
    const auto manager = open(false);
    EXPECT_FALSE(part<QWidget>(*manager, "widgetInfo")->isVisible());
    EXPECT_EQ(manager->detailsButton()->text(), "Show &Parameters");
    // The width is taken while the button still shows its first text, to compare with after the
    // switch.
    const int width = manager->detailsButton()->width();
    manager->detailsButton()->click();
    // Layout changes are posted as events and have to be handled before the new width can be read.
    QApplication::processEvents();
    EXPECT_TRUE(part<QWidget>(*manager, "widgetInfo")->isVisible());
    // The longer text does not push the list aside.
    EXPECT_EQ(manager->detailsButton()->width(), width);
    EXPECT_TRUE(manager->getDisplayDetails());
    pick(*manager, "Continuous");
    EXPECT_EQ(part<QLineEdit>(*manager, "nameLineEdit")->text(), "Continuous");
    // The name of Continuous is shown but locked, so it cannot be changed here any more than in
    // the list.
    EXPECT_FALSE(part<QLineEdit>(*manager, "nameLineEdit")->isEnabled());
}

} // namespace
