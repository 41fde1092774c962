/*
 * Checks the template chooser against a real folder tree that the fixture builds afresh for each
 * test. What the dialog lists is read from its list widget right after construction, with no event
 * loop. What it returns is checked by running it modally while queued work clicks its buttons,
 * then reading the exit code and m_strFilePath. Child widgets are found by object name, so these
 * names have to match the dialog's.
 */
#include "files/LuDlgDwgTemplates.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "support/kernel/ChoosingFrame.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// Descriptions and patterns alternate, parted by &, and && ends the text. Here the one pair is
// "Drawing Template (*.dwt)" with *.dwt.
constexpr char kTemplates[] = "Drawing Template (*.dwt)&*.dwt&&";

/// A template folder: b.dwt, A.dwt, a hidden template, a text file and a subfolder Metric with m.dwt.
class TemplateChooser : public testing::Test {
protected:
    TemplateChooser()
    {
        for (const char* name : {"b.dwt", "A.dwt", ".hidden.dwt", "x.txt", "Metric/m.dwt"}) {
            // The parent folder has to exist before open can create the file: Metric/m.dwt needs
            // Metric, while for b.dwt this is the folder itself.
            QDir(folder.path()).mkpath(QFileInfo(folder.filePath(name)).path());
            QFile file(folder.filePath(name));
            EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        }
    }

    static QStringList shown(const CLuDlgDwgTemplates& chooser)
    {
        QStringList texts;
        const auto* list = chooser.findChild<QListWidget*>("dwgList");
        for (int row = 0; row < list->count(); ++row)
            texts.append(list->item(row)->text());
        return texts;
    }
    /// Runs the chooser, with `work` done as soon as it shows.
    static int run(CLuDlgDwgTemplates& chooser, const std::function<void()>& work)
    {
        // exec blocks until the dialog closes, so the work is queued first and runs inside exec's
        // own event loop. It has to end by closing the dialog, or exec does not return.
        QTimer::singleShot(0, &chooser, work);
        return chooser.exec();
    }
    static void press(CLuDlgDwgTemplates& chooser, QDialogButtonBox::StandardButton button)
    {
        chooser.findChild<QDialogButtonBox*>("buttonBox")->button(button)->click();
    }

    QTemporaryDir folder;
};

TEST_F(TemplateChooser, ListsTheMatchesInNameOrderAndThoseOfSubfoldersOnlyWhenAsked)
{
    CLuDlgDwgTemplates flat(folder.path(), "Select Template", kTemplates, false);
    EXPECT_EQ(flat.windowTitle(), "Select Template");
    EXPECT_THAT(shown(flat), ElementsAre("A.dwt", "b.dwt"));
    EXPECT_EQ(flat.findChild<QListWidget*>("dwgList")->currentRow(), 0);

    CLuDlgDwgTemplates deep(folder.path(), "Select Template", kTemplates, true);
    EXPECT_THAT(shown(deep), ElementsAre("A.dwt", "b.dwt", "Metric/m.dwt"));

    // Each description's pattern counts, in one list in name order.
    CLuDlgDwgTemplates two(folder.path(), "Select", "Drawing Template (*.dwt)&*.dwt&Text (*.txt)&*.txt&&", false);
    EXPECT_THAT(shown(two), ElementsAre("A.dwt", "b.dwt", "x.txt"));

    // Without a pattern every entry is listed, folders too; hidden ones are not.
    CLuDlgDwgTemplates all(folder.path(), "Select", "All&&", false);
    // Metric after b.dwt shows that the order ignores case: by character code, M (77) would come
    // before b (98).
    EXPECT_THAT(shown(all), ElementsAre("A.dwt", "b.dwt", "Metric", "x.txt"));

    // A lone match is current too, so that OK takes it; closing the chooser never ends the application.
    CLuDlgDwgTemplates lone(folder.filePath("Metric"), "Select Template", kTemplates, false);
    EXPECT_THAT(shown(lone), ElementsAre("m.dwt"));
    EXPECT_EQ(lone.findChild<QListWidget*>("dwgList")->currentRow(), 0);
    EXPECT_FALSE(lone.testAttribute(Qt::WA_QuitOnClose));
}

TEST_F(TemplateChooser, DoesNotFollowALinkToAFolderAbove)
{
    // The link leads from Metric back to its own parent. Followed, it would list A.dwt again as
    // Metric/up/A.dwt and go round and round.
    ASSERT_TRUE(QFile::link(folder.path(), folder.filePath("Metric/up")));
    CLuDlgDwgTemplates chooser(folder.path(), "Select Template", kTemplates, true);
    EXPECT_THAT(shown(chooser), ElementsAre("A.dwt", "b.dwt", "Metric/m.dwt"));
}

TEST_F(TemplateChooser, OkAndADoubleClickGiveTheAbsolutePathAndCancelNone)
{
    CLuDlgDwgTemplates chooser(folder.path(), "Select Template", kTemplates, true);
    auto* list = chooser.findChild<QListWidget*>("dwgList");
    list->setCurrentRow(2);
    EXPECT_EQ(run(chooser, [&] { press(chooser, QDialogButtonBox::Ok); }), QDialog::Accepted);
    EXPECT_EQ(chooser.m_strFilePath, QDir(folder.path()).absoluteFilePath("Metric/m.dwt"));

    // The same chooser runs again with the path of the accepted run still in it, so Cancel has to
    // clear it.
    EXPECT_EQ(run(chooser, [&] { press(chooser, QDialogButtonBox::Cancel); }), QDialog::Rejected);
    EXPECT_TRUE(chooser.m_strFilePath.isEmpty());

    list->setCurrentRow(1);
    EXPECT_EQ(run(chooser,
                  [&] {
                      // The index is looked up from the row's place in the list, which needs a
                      // finished layout, so this is done while the dialog shows.
                      const QRect row = list->visualItemRect(list->item(1));
                      emit list->doubleClicked(list->indexAt(row.center()));
                  }),
              QDialog::Accepted);
    EXPECT_EQ(chooser.m_strFilePath, QDir(folder.path()).absoluteFilePath("b.dwt"));
}

TEST_F(TemplateChooser, AnEmptyListKeepsOkFromClosingTheChooser)
{
    CLuDlgDwgTemplates chooser(folder.filePath("missing"), "Select Template", kTemplates, true);
    EXPECT_TRUE(shown(chooser).isEmpty());
    {
        // Where no folder is set, nothing is listed, not even in the folder the program runs in.
        const QString before = QDir::currentPath();
        // The current folder belongs to the whole process, so it is put back before the temporary
        // folder is deleted and other tests run.
        const auto back = qScopeGuard([&] { QDir::setCurrent(before); });
        // Templates do lie here, so a chooser that took an empty path for the current folder, as
        // QDir does, would list three.
        QDir::setCurrent(folder.path());
        EXPECT_TRUE(shown(CLuDlgDwgTemplates({}, "Select Template", kTemplates, true)).isEmpty());
    }
    bool stayedOpen = false;
    EXPECT_EQ(run(chooser,
                  [&] {
                      press(chooser, QDialogButtonBox::Ok);
                      // Read between the two clicks, because Cancel is still needed to let exec
                      // return.
                      stayedOpen = chooser.isVisible();
                      press(chooser, QDialogButtonBox::Cancel);
                  }),
              QDialog::Rejected);
    EXPECT_TRUE(stayedOpen);
    EXPECT_TRUE(chooser.m_strFilePath.isEmpty());
}

TEST_F(TemplateChooser, BrowseTakesTheFileChosenElsewhereAndADismissedBrowseNothing)
{
    CLuDlgDwgTemplates chooser(folder.path(), "Select Template", kTemplates, false);
    auto* browse = chooser.findChild<QPushButton*>("btnBrowse");
    {
        ChoosingFrame dismissed("");
        bool stayedOpen = false;
        EXPECT_EQ(run(chooser,
                      [&] {
                          browse->click();
                          stayedOpen = chooser.isVisible();
                          press(chooser, QDialogButtonBox::Cancel);
                      }),
                  QDialog::Rejected);
        EXPECT_TRUE(stayedOpen);
        EXPECT_EQ(dismissed.last().title, "Select Template");
        EXPECT_EQ(dismissed.last().folder, folder.path());
        EXPECT_EQ(dismissed.last().filter, "Drawing Template (*.dwt)");
        EXPECT_TRUE(chooser.m_strFilePath.isEmpty());
    }
    {
        ChoosingFrame chosen(folder.filePath("x.txt"));
        // No button is pressed after Browse: a chosen file accepts the dialog by itself. x.txt
        // does not match *.dwt, so the choice is not held to the pattern.
        EXPECT_EQ(run(chooser, [&] { browse->click(); }), QDialog::Accepted);
        EXPECT_EQ(chooser.m_strFilePath, QDir(folder.path()).absoluteFilePath("x.txt"));
    }

    // isVisible is false for a child of a hidden window, so without this the check after
    // disableBrowse would pass for nothing.
    chooser.show();
    EXPECT_TRUE(browse->isVisible());
    chooser.disableBrowse();
    EXPECT_FALSE(browse->isVisible());
}

} // namespace
