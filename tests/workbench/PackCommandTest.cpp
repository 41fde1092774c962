/*
 * Packs a drawing with the pictures it refers to into one folder, then loads the packed file again
 * to see what arrived. A tree of the drawing's sheets carries the choice: tests toggle its items,
 * directly or through the dialog, and hand it to the packing function, which returns the files
 * written and lists the pictures it could not find. The source drawing has to come through
 * unchanged, and a folder that already holds a file of the pack has to be refused whole. The
 * fixture holds the source and target folders, so every test starts from the same saved drawing.
 */
#include "files/LuPnGSheetItem.h"
#include "kernel/documents/LuLayouts.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/runtime/OdError.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/dialogs/PackDialog.h"
#include "workbench/host/Packing.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTreeWidget>

using namespace testing;

namespace {

/// A drawing of two sheets, with a picture beside it and one that is gone.
class Packing : public WorkbenchTest {
protected:
    // Only plan.png is written to disk, so the definition under the key "gone" points to a file
    // that does not exist. The drawing is saved beside the picture, which makes the source folder
    // look like a real project.
    Packing()
    {
        QImage(4, 4, QImage::Format_RGB32).save(source.filePath("plan.png"));
        addPicture("plan", source.filePath("plan.png"));
        addPicture("gone", source.filePath("gone.png"));
        database()->SaveFile(source.filePath("house.dxf"));
    }
    ~Packing() override { odSetVar(OdVar::DXFPREC, savePlaces); }

    // The path is stored without a look at the disk, which is how a lost picture gets into the
    // drawing. The dictionary must be open for writing to take the new entry. Calling this again
    // with another key leaves the earlier entries in place.
    void addPicture(const char* key, const QString& path)
    {
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        definition->setSourceFileName(path);
        OdDbDictionaryPtr(OdDbRasterImageDef::createImageDictionary(database()).safeOpenObject(OdDb::kForWrite))
            ->setAt(key, definition);
    }
    // Reads the names through the same tree that packing is given, so a test compares what a user
    // would be offered. Only the children are read, so the title passed for the root does not
    // matter.
    static std::vector<std::string> sheetsOf(const CLuDatabase& database)
    {
        std::vector<std::string> names;
        const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(database, "x");
        for (const CLuPnGSheetItem* sheet : tree->getChildren())
            names.push_back(sheet->data().toStdString());
        return names;
    }
    // Returns the path as the definition stores it, without resolving it. A bare "plan.png"
    // therefore means that the packed drawing looks for the picture beside itself.
    static QString pictureOf(const CLuDatabase& database, const char* key)
    {
        const OdDbDictionaryPtr images = OdDbRasterImageDef::imageDictionary(&database).safeOpenObject();
        return OdDbRasterImageDefPtr(images->getAt(key).safeOpenObject())->sourceFileName();
    }

    QTemporaryDir source;
    QTemporaryDir target;
    /// The places that saves write, which a test may change and the next one finds again.
    const std::int16_t savePlaces = odGetVar(OdVar::DXFPREC);
};

TEST_F(Packing, CopiesTheChosenSheetsAndThePicturesIntoOneFolder)
{
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    ASSERT_EQ(tree->childrenCount(), 2);
    EXPECT_EQ(tree->itemType(), ePnGDrawing);
    // Sheets start out checked, so one toggle takes the second one out of the pack.
    CLuPnGSheetItem* second = tree->getChildren()[1];
    EXPECT_TRUE(second->isChecked());
    second->toggle();

    QStringList missing;
    // This folder does not exist yet, so packing has to make it.
    const QString folder = target.filePath("packed");
    // Both values are read before packing and compared after it. A save of the drawing would renew
    // them, while writing a copy must leave them alone.
    const OdVariableValue version = database()->variables().value(OdVar::kVERSIONGUID);
    const OdVariableValue saved = database()->variables().value(OdVar::kTDUUPDATE);
    const QStringList files = workbench::packDrawing(*database(), *tree, folder, "house", missing);
    EXPECT_EQ(database()->variables().value(OdVar::kVERSIONGUID), version) << "the drawing itself was not saved";
    EXPECT_EQ(database()->variables().value(OdVar::kTDUUPDATE), saved);
    EXPECT_THAT(files, ElementsAre(QDir(folder).filePath("house.dxf"), QDir(folder).filePath("plan.png")));
    EXPECT_THAT(missing, ElementsAre(source.filePath("gone.png")));

    // The pack is judged by loading it from disk: one sheet is left in it and the picture's path
    // is a bare name, while the open drawing still has two sheets and the full path.
    const CLuDatabasePtr packed = CLuDatabase::LoadFile(files[0]);
    EXPECT_THAT(sheetsOf(*packed), ElementsAre(tree->getChildren()[0]->data().toStdString()));
    EXPECT_EQ(pictureOf(*packed, "plan"), "plan.png");
    EXPECT_EQ(sheetsOf(*database()).size(), 2) << "the drawing keeps its sheets";
    EXPECT_EQ(pictureOf(*database(), "plan"), source.filePath("plan.png"));

    // Nothing there is written over.
    EXPECT_THROW(workbench::packDrawing(*database(), *tree, folder, "house", missing), OdError);
}

TEST_F(Packing, APictureThatTwoDefinitionsShowIsCopiedOnceAndBothNameTheCopy)
{
    // The "./" spells the path of the same file in another way. Comparing the paths as plain text
    // would see two pictures and copy plan.png twice.
    addPicture("again", QDir(source.path()).filePath("./plan.png"));
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    QStringList missing;
    const QStringList files = workbench::packDrawing(*database(), *tree, target.path(), "house", missing);
    EXPECT_THAT(files, ElementsAre(target.filePath("house.dxf"), target.filePath("plan.png")));
    EXPECT_THAT(QDir(target.path()).entryList(QDir::Files), ElementsAre("house.dxf", "plan.png"));
    const CLuDatabasePtr packed = CLuDatabase::LoadFile(files[0]);
    EXPECT_EQ(pictureOf(*packed, "plan"), "plan.png");
    EXPECT_EQ(pictureOf(*packed, "again"), "plan.png");
}

TEST_F(Packing, TheCurrentSheetCanBeLeftOut)
{
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    // The sheet that is left out is the one the drawing has current, so the copy cannot simply
    // keep its current sheet. Loading the copy shows that the other sheet is whole without it.
    LuLayouts::MakeCurrent(*database(), tree->getChildren()[0]->layoutName());
    tree->getChildren()[0]->toggle();
    QStringList missing;
    const QStringList files = workbench::packDrawing(*database(), *tree, target.path(), "house", missing);
    EXPECT_THAT(sheetsOf(*CLuDatabase::LoadFile(files[0])), ElementsAre(tree->getChildren()[1]->data().toStdString()));
}

// Whichever file is there already, the drawing's or a picture's, it stays as it was, and nothing else is packed.
TEST_F(Packing, NothingIsPackedWhenAFileOfThePackIsThereAlready)
{
    for (const char* there : {"house.dxf", "plan.png"}) {
        SCOPED_TRACE(there);
        // Each pass gets an empty folder, so that only the one file planted here can be in the
        // way.
        const QTemporaryDir folder;
        QFile existing(QDir(folder.path()).filePath(there));
        ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
        existing.write("the user's own");
        existing.close();
        const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
        QStringList missing;
        EXPECT_THROW(workbench::packDrawing(*database(), *tree, folder.path(), "house", missing), OdError);
        // With plan.png planted, a house.dxf in this list would mean that the drawing was written
        // before the pictures were checked. All names have to be checked before the first file is
        // written.
        EXPECT_THAT(QDir(folder.path()).entryList(QDir::Files), ElementsAre(there));
        ASSERT_TRUE(existing.open(QIODevice::ReadOnly));
        EXPECT_EQ(existing.readAll(), "the user's own");
    }
}

TEST_F(Packing, PicturesOfOneNameFromTwoFoldersAreCopiedUnderNamesOfTheirOwn)
{
    const QTemporaryDir elsewhere;
    // Each of its own size, to tell the copies apart.
    QImage(2, 2, QImage::Format_RGB32).save(elsewhere.filePath("plan.png"));
    // This name is chosen to collide with a name made up during packing. The second plan.png
    // becomes plan-2.png, so PLAN-2.png, equal to it but for case, has to become PLAN-2-2.png. On
    // a disk that ignores case the one would otherwise overwrite the other.
    QImage(3, 3, QImage::Format_RGB32).save(elsewhere.filePath("PLAN-2.png"));
    addPicture("other", elsewhere.filePath("plan.png"));
    addPicture("third", elsewhere.filePath("PLAN-2.png"));
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    QStringList missing;
    const QStringList files = workbench::packDrawing(*database(), *tree, target.path(), "house", missing);
    EXPECT_THAT(QDir(target.path()).entryList(QDir::Files),
                UnorderedElementsAre("house.dxf", "plan.png", "plan-2.png", "PLAN-2-2.png"));
    const CLuDatabasePtr packed = CLuDatabase::LoadFile(files[0]);
    // Which of the two gets the plain name is left open. The sizes below settle what matters: 4 x
    // 4 for "plan" and 2 x 2 for "other", each found through the name that its own definition
    // holds.
    EXPECT_THAT((std::vector{pictureOf(*packed, "plan"), pictureOf(*packed, "other")}),
                UnorderedElementsAre("plan.png", "plan-2.png"));
    EXPECT_EQ(pictureOf(*packed, "third"), "PLAN-2-2.png") << "a name is taken whatever its case";
    const auto packedSize = [&](const char* key) { return QImage(target.filePath(pictureOf(*packed, key))).size(); };
    EXPECT_EQ(packedSize("plan"), QSize(4, 4)) << "each copy is of the picture that its definition shows";
    EXPECT_EQ(packedSize("other"), QSize(2, 2));
    EXPECT_EQ(packedSize("third"), QSize(3, 3));
}

TEST_F(Packing, TheSheetsAreListedInTheOrderOfTheirTabs)
{
    const std::vector<std::string> before = sheetsOf(*database());
    ASSERT_EQ(before.size(), 2u);
    for (const std::string& name : before) {
        const OdDbObjectId id = LuLayouts::Find(*database(), QString::fromStdString(name));
        const OdDbLayoutPtr layout = id.openObject(OdDb::kForWrite);
        // The two sheets have tabs 1 and 2, so 3 - 1 = 2 and 3 - 2 = 1 swap them. The list must
        // follow the tab numbers and not the order in which the layouts are stored.
        layout->setTabOrder(3 - layout->getTabOrder());
    }
    EXPECT_THAT(sheetsOf(*database()), ElementsAre(before[1], before[0]));
}

// A pack is a copy to hand on, not a save: it keeps every decimal place, however few a save is set to write.
TEST_F(Packing, TheCopyKeepsEveryDecimalPlaceWhateverSavesWrite)
{
    // Neither number survives rounding to five places: they would come back as 0.33333 and
    // 25.74562. The checks at the end compare exactly, so a single lost digit fails them.
    const OdGePoint3d end(1 / 3.0, 25.745617634580846, 0);
    drawing.addLine({0, 0}, {end.x, end.y});
    odSetVar(OdVar::DXFPREC, std::int16_t(5));
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    QStringList missing;
    const QStringList files = workbench::packDrawing(*database(), *tree, target.path(), "house", missing);

    const CLuDatabasePtr packed = CLuDatabase::LoadFile(files[0]);
    std::vector<OdGePoint3d> ends;
    const OdDbBlockTableRecordPtr model = packed->getModelSpaceId().safeOpenObject();
    // Other kinds of entity are passed over by the cast. Exactly one line is required before its
    // end is read, as an empty list has no first element.
    for (const OdDbObjectId id : model->entityIds()) {
        if (const OdDbLinePtr line = OdDbLine::cast(id.openObject()))
            ends.push_back(line->endPoint());
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].x, end.x);
    EXPECT_EQ(ends[0].y, end.y);
}

TEST_F(Packing, TheDialogLeavesItsCheckBoxesInTheTree)
{
    const std::unique_ptr<CLuPnGSheetItem> tree = workbench::sheetTreeOf(*database(), "house");
    workbench::PackDialog dialog(*tree, target.path());
    // The top row stands for the drawing and its children for the sheets, in the order of the
    // tree's own children.
    QTreeWidgetItem* drawingRow = dialog.GetTree()->topLevelItem(0);
    ASSERT_EQ(drawingRow->childCount(), 2);
    EXPECT_FALSE(drawingRow->flags() & Qt::ItemIsUserCheckable) << "the drawing always goes";
    drawingRow->child(0)->setCheckState(0, Qt::Unchecked);
    // Rejecting keeps the box unchecked in the dialog but writes nothing to the tree. Accepting
    // the same dialog afterwards carries the box over, which shows that the tree is changed on
    // acceptance and not at the click.
    dialog.reject();
    EXPECT_TRUE(tree->getChildren()[0]->isChecked()) << "a cancelled dialog changes nothing";
    dialog.accept();
    EXPECT_FALSE(tree->getChildren()[0]->isChecked());
    EXPECT_TRUE(tree->getChildren()[1]->isChecked());
    EXPECT_EQ(dialog.GetFolder(), target.path());
}

TEST_F(Packing, OnTheCommandLineEverySheetGoesIntoTheFolderTyped)
{
    // The space in the name must not end the answer, or the pack would go to a folder called "to".
    const QString folder = target.filePath("to go");
    type("PACK", folder);
    // The two files are house.dxf and plan.png. The lost picture is reported by name and not
    // counted.
    EXPECT_THAT(history(), HasSubstr("Packed 2 file(s)"));
    EXPECT_THAT(history(), HasSubstr("gone.png is not found"));
    EXPECT_EQ(sheetsOf(*CLuDatabase::LoadFile(QDir(folder).filePath("house.dxf"))).size(), 2);

    // The first run left its files in this folder, so the same command now has to refuse.
    type("PACK", folder);
    EXPECT_THAT(history(), HasSubstr("is there already; nothing was packed."));
}

} // namespace
