#include "dialogs/fonts/LuDlgFontStyle.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/text/OdFont.h"
#include "sdk/text/OdTtfDescriptor.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/host/DrawingFiles.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>

namespace {

class MissingFonts : public WorkbenchTest {
protected:
    /// A drawing whose styles name these typefaces.
    QString drawingWith(const QStringList& typefaces)
    {
        const CLuDatabasePtr made = CLuDatabase::Create();
        const auto styles = made->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite);
        for (const QString& typeface : typefaces) {
            const auto style = OdDbTextStyleTableRecord::createObject();
            style->setName(typeface);
            style->setFont(typeface, false, false, 0, 34);
            styles->add(style);
        }
        // The counter rises before it is used, so the files are fonts1.dxf, fonts2.dxf and so on,
        // and a second drawing does not overwrite the first.
        const QString path = m_folder.filePath(QString("fonts%1.dxf").arg(++m_drawings));
        made->SaveFile(path);
        return path;
    }

private:
    QTemporaryDir m_folder;
    int m_drawings = 0;
};

TEST_F(MissingFonts, AreAskedForOnOpeningAndStandInForTheRestOfTheRun)
{
    const OdTtfDescriptor quill("Quill Sans", false, false, 0, 34);
    // Had the face been found, or one like it, no dialog would come up and the handler below would
    // not run.
    ASSERT_EQ(OdFont::find(quill)->family(), "osifont") << "Not installed, and nothing alike";

    const QString first = drawingWith({"Arial", "Quill Sans"});
    dialogs.operate<CLuDlgFontStyle>([&first](CLuDlgFontStyle& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Specify true type font file for Quill Sans") << "Arial has a stand-in";
        // Nothing of the drawing is shown yet, in a font that is about to be replaced.
        EXPECT_FALSE(GetLuSystemServices()->GetDocuments()->GetDocumentOfFile(first));
        // The box that showed the reading has given way, and cannot lie over the question and take its clicks.
        for (const QWidget* widget : QApplication::allWidgets())
            EXPECT_FALSE(qobject_cast<const QProgressDialog*>(widget)) << "a progress box over the question";
        auto* fonts = chooser.findChild<QListWidget*>("fontList");
        // value(0) yields a null item when the search finds nothing.
        fonts->setCurrentItem(fonts->findItems("Liberation Serif", Qt::MatchExactly).value(0));
        chooser.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    workbench::openDrawing(first);
    EXPECT_EQ(OdFont::find(quill)->family(), "Liberation Serif");
    EXPECT_EQ(OdFont::find(OdTtfDescriptor("Arial", false, false, 0, 34))->family(), "Liberation Sans");

    dialogs.operate<CLuDlgFontStyle>([](CLuDlgFontStyle& chooser) {
        EXPECT_EQ(chooser.windowTitle(), "Specify true type font file for Feather") << "Quill Sans was asked for";
        // Turning the question down names no file, so Feather is left with the fallback osifont,
        // as checked at the end.
        chooser.reject();
    });
    workbench::openDrawing(drawingWith({"Quill Sans", "Feather"}));
    EXPECT_EQ(OdFont::find(OdTtfDescriptor("Feather", false, false, 0, 34))->family(), "osifont");
}

} // namespace
