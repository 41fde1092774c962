/*
 * Drives RENAMEBLOCK and CONVERT by typed input and checks the history, the database and the files
 * on disk afterwards. The block test hands over its dialog script before it types the command that
 * opens the dialog. The conversion tests share a fixture that saves a drawing of one line as
 * source.dxf in a temporary folder, where the results are written as well.
 */
#include "dialogs/blocks/LuDlgBaseEdit.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using testing::HasSubstr;

namespace {

using BlockNames = WorkbenchTest;

TEST_F(BlockNames, RenameABlockToANameThatNoOtherHas)
{
    drawing.addBlock("Door");
    drawing.addBlock("Window");
    const auto before = drawing.snapshot();
    // The script is handed over before the command is typed, because the dialog comes up and
    // closes again while type() runs.
    dialogs.operate<CLuDlgBaseEdit>([](CLuDlgBaseEdit& dialog) {
        auto* name = dialog.findChild<QLineEdit*>("leName");
        QPushButton* ok = dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok);
        EXPECT_EQ(name->text(), "Door");
        // Names clash without regard to case: "WINDOW" meets the block "Window", so this OK must
        // leave the dialog open for a second try.
        name->setText("WINDOW");
        ok->click();
        EXPECT_TRUE(dialog.isVisible());
        name->setText("Gate");
        ok->click();
    });
    dialogs.press(QMessageBox::Ok);
    // The layout block is refused first, and the same command then takes "Door", which is the name
    // the dialog opens with.
    type("RENAMEBLOCK", "*Model_Space", "Door");
    EXPECT_THAT(history(), HasSubstr("There is no block \"*Model_Space\" to rename."));
    EXPECT_EQ(dialogs.messages().value(0), "A block named \"WINDOW\" exists already.");
    EXPECT_TRUE(database()->findRecord(OdDb::Table::Block, "Gate"));
    EXPECT_FALSE(database()->findRecord(OdDb::Table::Block, "Door"));
    EXPECT_THAT(history(), HasSubstr("Block \"Door\" renamed to \"Gate\"."));
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

class Conversion : public WorkbenchTest {
protected:
    Conversion()
    {
        const CLuDatabasePtr source = CLuDatabase::Create();
        TestDrawing(source).addLine({0, 0}, {10, 5});
        source->SaveFile(path("source.dxf"));
    }

    QString path(const QString& name) const { return m_folder.filePath(name); }
    QStringList files() const
    {
        // Hidden entries count too, so that a temporary file left under a dotted name would show.
        // Sorting by name gives the tests a fixed order to compare with.
        return QDir(m_folder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(Conversion, ConvertsADrawingInAProcessOfItsOwn)
{
    // Over a file that is there already, which it replaces whole.
    QFile old(path("converted.dxf"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("not a drawing");
    old.close();
    type("CONVERT", path("source.dxf"), path("converted.dxf"));
    EXPECT_THAT(history(), HasSubstr("Converted to"));
    const CLuDatabasePtr converted = CLuDatabase::LoadFile(path("converted.dxf"));
    // The one entity is the line of source.dxf, so the bytes written above are gone.
    EXPECT_EQ(TestDrawing(converted).entityIds().size(), 1u);
    EXPECT_EQ(files(), (QStringList{"converted.dxf", "source.dxf"})) << "nothing of the work is left";
}

TEST_F(Conversion, TrustsTheResultOnlyWhenTheProcessSaysItSucceeded)
{
    type("CONVERT", path("missing.dxf"), path("converted.dxf"));
    EXPECT_THAT(history(), HasSubstr("The drawing could not be converted"));
    EXPECT_THAT(history(), testing::Not(HasSubstr("Converted to")));
    EXPECT_FALSE(QFile::exists(path("converted.dxf")));
    EXPECT_EQ(files(), QStringList{"source.dxf"});
}

TEST_F(Conversion, DoesNotWriteOverTheFileOfAnOpenDrawing)
{
    const CLuDatabasePtr open = CLuDatabase::Create();
    open->SaveFile(path("open.dxf"));
    QFile file(path("open.dxf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    // Adding a document may change which one is active, so the one the test types into is
    // remembered and made active again.
    CLuDocument* const active = documents.GetActiveDocument();
    CLuDocument* document = documents.AddDocument(open);
    documents.ActivateDocument(active);

    type("CONVERT", path("source.dxf"), path("open.dxf"));
    EXPECT_THAT(history(), HasSubstr("open.dxf is open here"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    documents.CloseDocument(document);
}

} // namespace
