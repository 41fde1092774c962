#include "dialogs/fonts/LuDlgFontStyle.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuFonts.h"
#include "kernel/services/LuSystemServices.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

// The texts come in the order of the rows, so comparing them checks the sorting as well as the
// contents.
QStringList entriesOf(QWidget& dialog)
{
    QStringList entries;
    auto* list = part<QListWidget>(dialog, "fontList");
    for (int row = 0; row < list->count(); ++row)
        entries << list->item(row)->text();
    return entries;
}

QPushButton* okOf(QWidget& dialog)
{
    return part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok);
}

/// Two font folders, and a window whose file dialog answers with the file that the test chose.
class FontChooser : public WorkbenchTest, private CLuApplicationFrame {
protected:
    // The present search paths and main frame are kept before the body replaces them, so that the
    // destructor can put them back for the tests that follow.
    FontChooser() : m_paths(GetLuSystemServices()->GetSearchPaths()), m_frame(GetLuSystemServices()->GetMainFrame())
    {
        write(m_first.filePath("romans.shx"), "unifont");
        write(m_first.filePath("shapes.shx"), "shapes", '\x01');
        write(m_first.filePath("chinese.shx"), "bigfont");
        // The same name stands in both folders, empty here and a usable font in the second, to
        // show that the first folder decides.
        write(m_first.filePath("twice.shx"), "broken");
        write(m_second.filePath("twice.shx"), "unifont");
        write(m_second.filePath("simplex.shx"), "unifont");
        GetLuSystemServices()->SetSearchPaths({m_first.path(), m_second.path()});
        GetLuSystemServices()->SetMainFrame(this);
    }
    ~FontChooser() override
    {
        // This runs before the members are destroyed, so the services drop the temporary folders
        // and this frame while both still exist.
        GetLuSystemServices()->SetSearchPaths(m_paths);
        GetLuSystemServices()->SetMainFrame(m_frame);
    }

    // Writes just the start of a compiled shape file: for "unifont" that is "Test unifont 1.0", CR
    // LF, the byte 1A, the first shape byte and five zeros. The kind "broken" leaves the file
    // empty, which also serves the folder tests that need no more than a name.
    static void write(const QString& path, const char* kind, char firstShape = '\0')
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        if (QByteArray(kind) != "broken")
            file.write(QByteArray("Test ") + kind + " 1.0\r\n\x1a" + firstShape + QByteArray(5, '\0'));
    }

    QString firstFolder() const { return m_first.path(); }

    /// What the file dialog answers next; empty is Cancel.
    QString chosenFile;
    // The filter of the latest ChooseFile call, kept so that a test can check what Browse asked
    // for.
    QString askedFilter;

private:
    QWidget* GetMainWindow() const override { return nullptr; }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 10; }
    void SetStatusMessage(const CLuString&) override {}
    // Takes the place of the file dialog, so Browse gets its answer at once and no window has to
    // be operated.
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString& filter, bool) override
    {
        askedFilter = filter;
        return chosenFile;
    }

    QTemporaryDir m_first, m_second;
    QStringList m_paths;
    CLuApplicationFrame* m_frame;
};

// One missing kind with the list, label and title that the chooser must show for it.
struct KindCase {
    LuFonts::Kind kind;
    bool trueTypeFirst;
    QStringList shapeFiles;
    QString description;
    QString title;
};

TEST_F(FontChooser, OffersTheFontsThatCanStandInForTheMissingOne)
{
    // The TrueType fonts differ between machines, so the expected list is asked for and not
    // written out. Were it empty, the TrueType case would compare nothing with nothing.
    const QStringList trueType = LuFonts::GetFontList(LuFonts::kTrueType);
    ASSERT_FALSE(trueType.isEmpty());
    const KindCase cases[] = {
        {LuFonts::kTrueType, true, {}, "True type Font:", "Specify true type font file for gone"},
        {LuFonts::kShapeFont, true, {"romans.shx", "simplex.shx"}, "SHX Font:", "Specify font file for gone"},
        {LuFonts::kShapeFile, false, {"shapes.shx"}, "Shape File:", "Specify shape file for gone"},
        {LuFonts::kBigFont, false, {"chinese.shx"}, "Big Font:", "Specify big font file for gone"},
    };
    for (const KindCase& kind : cases) {
        SCOPED_TRACE(kind.kind);
        CLuDlgFontStyle chooser(kind.kind, "gone");
        EXPECT_EQ(chooser.GetHelpId(), 1974);
        // For kShapeFont this gives the TrueType fonts, then romans.shx from the first folder and
        // simplex.shx from the second.
        QStringList expected = kind.trueTypeFirst ? trueType : QStringList();
        expected << kind.shapeFiles;
        EXPECT_EQ(entriesOf(chooser), expected) << "A name counts only in the first folder that has it";
        EXPECT_EQ(part<QLabel>(chooser, "lblFontDesc")->text(), kind.description);
        EXPECT_EQ(chooser.windowTitle(), kind.title);
    }

    // Without a font name there is nothing to report as missing, so the title is general and the
    // label is hidden. isHidden is asked because a child of a dialog not yet shown is not visible
    // in either case.
    CLuDlgFontStyle unnamed(LuFonts::kBigFont, "");
    EXPECT_EQ(unnamed.windowTitle(), "Select file");
    EXPECT_TRUE(part<QLabel>(unnamed, "lblNotFound")->isHidden());
}

TEST_F(FontChooser, AnswersOnlyWithAChosenEntry)
{
    CLuDlgFontStyle chooser(LuFonts::kShapeFont, "gone");
    EXPECT_FALSE(okOf(chooser)->isEnabled()) << "Nothing is chosen yet";
    auto* list = part<QListWidget>(chooser, "fontList");
    list->setCurrentItem(list->findItems("simplex.shx", Qt::MatchExactly).front());
    // The handler has to be set before exec, which does not return until the dialog is closed.
    dialogs.operate<CLuDlgFontStyle>([](CLuDlgFontStyle& shown) { okOf(shown)->click(); });
    EXPECT_EQ(chooser.exec(), QDialog::Accepted);
    EXPECT_EQ(chooser.getSelectedFile(), "simplex.shx");

    const QTemporaryDir empty;
    // A filter is made of pairs of description and patterns, parted by "&" and closed by "&&".
    CLuDlgFontStyle files(empty.path(), "Pick", "Text&*.txt&&", false);
    EXPECT_THAT(entriesOf(files), IsEmpty());
    EXPECT_FALSE(okOf(files)->isEnabled());
    dialogs.operate<CLuDlgFontStyle>([](CLuDlgFontStyle& shown) {
        // A click on the disabled OK does nothing, so the Cancel that follows is what ends exec.
        okOf(shown)->click();
        part<QDialogButtonBox>(shown, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(files.exec(), QDialog::Rejected);
    EXPECT_EQ(files.getSelectedFile(), "");
}

TEST_F(FontChooser, ListsAFolderAndItsSubfoldersDepthFirstByTheFiltersPatterns)
{
    const QTemporaryDir top;
    const QDir folder(top.path());
    folder.mkpath("b/deep");
    folder.mkpath(".hidden");
    for (const char* name : {"B.txt", "a.txt", "c.dat", ".secret.txt", "b/deep/x.txt", "b/y.TXT", ".hidden/z.txt"})
        write(folder.filePath(name), "broken");

    const QString separator = QDir::separator();
    // The pair "Data" has an empty pattern and lets nothing in, so c.dat is missing. The folder's
    // own files come first, sorted without regard to case, then those of b, then those of b/deep.
    // The pattern *.txt also takes y.TXT, while hidden files and folders are passed over.
    CLuDlgFontStyle all(top.path(), "Pick", "Text&*.txt&Data&&&", true);
    EXPECT_THAT(entriesOf(all), ElementsAre("a.txt", "B.txt", "b" + separator + "y.TXT",
                                            "b" + separator + "deep" + separator + "x.txt"));
    EXPECT_EQ(okOf(all)->isEnabled(), false);
    EXPECT_TRUE(part<QDialogButtonBox>(all, "buttonBox")->button(QDialogButtonBox::Help) == nullptr);

    // With an empty filter and no descent, the visible entries are all listed, the folder b among
    // them, which puts c.dat in row 3.
    CLuDlgFontStyle flat(top.path(), "Pick", "", false);
    EXPECT_THAT(entriesOf(flat), ElementsAre("a.txt", "b", "B.txt", "c.dat"));
    auto* list = part<QListWidget>(flat, "fontList");
    list->setCurrentRow(3);
    okOf(flat)->click();
    EXPECT_EQ(flat.getSelectedFile(), folder.absoluteFilePath("c.dat"));
}

TEST_F(FontChooser, DoesNotFollowALinkToAFolderAbove)
{
    const QTemporaryDir top;
    const QDir folder(top.path());
    folder.mkpath("b");
    write(folder.filePath("b/y.txt"), "broken");
    // The link leads from b back to the top, so following it would find y.txt again as
    // b/up/b/y.txt, and so on without end.
    ASSERT_TRUE(QFile::link(top.path(), folder.filePath("b/up")));
    CLuDlgFontStyle all(top.path(), "Pick", "Text&*.txt&&", true);
    EXPECT_THAT(entriesOf(all), ElementsAre("b/y.txt"));
}

TEST_F(FontChooser, TakesABrowsedFontOnlyWhenItIsOfTheMissingKind)
{
    CLuDlgFontStyle chooser(LuFonts::kShapeFont, "gone");
    QPushButton* browse = part<QPushButton>(chooser, "btnBrowse");

    chosenFile.clear();
    browse->click();
    EXPECT_EQ(chooser.result(), 0);
    EXPECT_EQ(askedFilter, "Shape Compiled (*.shx)");

    // The three files fail for different reasons: the first is a sound font of another kind, the
    // second is empty and the third does not exist.
    const struct {
        QString file;
        QString reason;
    } refused[] = {
        {firstFolder() + "/chinese.shx", "File has an invalid type."},
        {firstFolder() + "/twice.shx", "File has invalid input format."},
        {firstFolder() + "/none.shx", "File could not be found."},
    };
    for (const auto& [file, reason] : refused) {
        chosenFile = file;
        // The answer is set before the click, because the message box opens and closes within it.
        dialogs.press(QMessageBox::Ok);
        browse->click();
        EXPECT_EQ(dialogs.messages().back(), QString("\"%1\"\n\n%2").arg(file, reason));
        EXPECT_EQ(chooser.getSelectedFile(), "");
    }

    // The file is written after the chooser was built, so Browse is not bound to the listed
    // entries. Its second dot shows that the name comes back whole.
    write(firstFolder() + "/my.font.shx", "unifont");
    chosenFile = firstFolder() + "/my.font.shx";
    browse->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.getSelectedFile(), "my.font.shx");

    chooser.disableBrowse();
    EXPECT_TRUE(browse->isHidden());
}

// Browse in file mode offers the chooser's own file types and takes any file chosen, by its absolute path.
TEST_F(FontChooser, BrowsesForAFileOfTheFiltersTypes)
{
    const QTemporaryDir top;
    // Browse turns the filter into the form Qt uses: pairs are joined by ";;" and the ";" between
    // patterns becomes a space.
    CLuDlgFontStyle chooser(top.path(), "Pick", "Text&*.txt&Data&*.dat;*.csv&&", false);
    QPushButton* browse = part<QPushButton>(chooser, "btnBrowse");
    chosenFile.clear();
    browse->click();
    EXPECT_EQ(askedFilter, "Text (*.txt);;Data (*.dat *.csv)");
    EXPECT_NE(chooser.result(), QDialog::Accepted);

    // Neither sub nor elsewhere.dat exists, so the path is taken unchecked in this mode, and
    // "sub/.." is resolved on the way.
    chosenFile = top.path() + "/sub/../elsewhere.dat";
    browse->click();
    EXPECT_EQ(chooser.result(), QDialog::Accepted);
    EXPECT_EQ(chooser.getSelectedFile(), QDir(top.path()).absoluteFilePath("elsewhere.dat"));
}

} // namespace
