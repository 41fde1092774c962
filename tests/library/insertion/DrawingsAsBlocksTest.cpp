#include "insertion/LuInsertCommands.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "support/sdk/GivenDrawings.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestFigures.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

/// The block arrays that the fuzzer starts from, sound and damaged, and the drawings of LU_DRAWINGS when it names a
/// folder.
QStringList drawingsToInsert()
{
    return QStringList{sourcePath("tests/fuzz/seeds/block-arrays.dxf"),
                       sourcePath("tests/fuzz/seeds/block-arrays-damaged.dxf")} +
           givenDrawings();
}

/// The names of a table's records that are not erased.
QStringList namesIn(const OdDbDatabase& database, OdDb::Table table, bool anonymousToo = false)
{
    QStringList names;
    const OdSmartPtr<OdDbSymbolTable> records = database.getTableId(table).safeOpenObject();
    for (const OdDbObjectId id : records->recordIds()) {
        const OdString name = OdSmartPtr<OdDbSymbolTableRecord>(id.safeOpenObject())->getName();
        if (anonymousToo || !name.startsWith('*'))
            names += name.toUpper();
    }
    return names;
}

/// A drawing, inserted twice into a new one: its layers, styles and named blocks are merged by name,
/// and the second insertion redefines the block under the reference that the first one got.
TEST(DrawingsAsBlocks, MergeByNameAndRedefineTheBlockUnderItsReferences)
{
    const QStringList drawings = drawingsToInsert();
    int inserted = 0;
    for (const QString& path : drawings) {
        SCOPED_TRACE(path.toStdString());
        CLuDatabasePtr source;
        try {
            source = CLuDatabase::LoadFile(path);
        } catch (const OdError&) {
            continue; // Drawings that do not load are the reader's tests' business.
        }
        const int entities = OdDbBlockTableRecordPtr(source->getModelSpaceId().safeOpenObject())->entityIds().size();
        const CLuDatabasePtr destination = CLuDatabase::Create();
        OdDbObjectId block;
        ASSERT_EQ(CLuInsertCommands::CopyFrom(source, "Plan", destination, block, {}), LuResult::kNormal);
        const OdDbBlockReferencePtr reference = Figures::reference(block);
        OdDbBlockTableRecordPtr(destination->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
            ->appendOdDbEntity(reference);

        // What the entities stand on and show, by name.
        QStringList needed;
        for (const OdDbObjectId id : OdDbBlockTableRecordPtr(source->getModelSpaceId().safeOpenObject())->entityIds()) {
            const OdDbEntityPtr entity = id.safeOpenObject();
            needed += OdSmartPtr<OdDbSymbolTableRecord>(entity->layerId().safeOpenObject())->getName().toUpper();
            if (const auto shown = OdDbBlockReference::cast(entity)) {
                const OdString name = OdDbBlockTableRecordPtr(shown->blockTableRecord().safeOpenObject())->getName();
                if (!name.startsWith('*'))
                    needed += name.toUpper();
            }
        }
        const QStringList present =
            namesIn(*destination, OdDb::Table::Layer) + namesIn(*destination, OdDb::Table::Block);
        for (const QString& name : needed)
            EXPECT_TRUE(present.contains(name)) << name.toStdString();
        const QStringList blocks = namesIn(*destination, OdDb::Table::Block);
        EXPECT_TRUE(blocks.contains("PLAN"));
        EXPECT_EQ(OdDbBlockTableRecordPtr(block.safeOpenObject())->entityIds().size(), entities);

        ASSERT_EQ(CLuInsertCommands::CopyFrom(source, "PLAN", destination, block, {}), LuResult::kNormal);
        EXPECT_EQ(reference->blockTableRecord(), block);
        EXPECT_EQ(OdDbBlockTableRecordPtr(block.safeOpenObject())->entityIds().size(), entities);
        EXPECT_EQ(namesIn(*destination, OdDb::Table::Block), blocks);
        ++inserted;
    }
    EXPECT_GT(inserted, drawings.size() / 2);
}

/// A drawing of circles, as another program leaves it.
void saveCircles(const QString& path, int count)
{
    const CLuDatabasePtr drawing = CLuDatabase::Create();
    const OdDbBlockTableRecordPtr model = drawing->getModelSpaceId().safeOpenObject(OdDb::kForWrite);
    for (int at = 0; at < count; ++at)
        model->appendOdDbEntity(Figures::circle({double(at), 0}, 1));
    drawing->SaveFile(path);
}

/// A drawing that shows the drawing of `reference` as an external reference named "Wall", named as given.
void saveDoorShowing(const QString& path, const QString& reference)
{
    const CLuDatabasePtr door = CLuDatabase::Create();
    const QString current = QDir::currentPath();
    // The path is taken as it is given; a relative one is read from the door's folder.
    QDir::setCurrent(QFileInfo(path).absolutePath());
    const OdDbObjectId wall = OdDbXRefMan::attach(door, reference, "Wall");
    QDir::setCurrent(current);
    OdDbBlockTableRecordPtr(door->getModelSpaceId().safeOpenObject(OdDb::kForWrite))
        ->appendOdDbEntity(Figures::reference(wall));
    door->SaveFile(path);
}

/// The references nested in an inserted drawing are found from its own folders, however they name their files, and
/// show those files as they are now; one whose file is nowhere stays unloaded and the drawing is still inserted.
TEST(DrawingsAsBlocks, FindTheirNestedReferencesFromTheirOwnFolders)
{
    const QTemporaryDir root;
    ASSERT_TRUE(QDir(root.path()).mkpath("plans/parts"));
    const QString plans = root.filePath("plans");
    const struct {
        const char* reference;
        bool removed;
        int shown;
    } rows[] = {
        {"parts/wall.dxf", false, 3},
        {"parts\\wall.dxf", false, 3},
        {"wall.dxf", false, 3}, // beside the door
        {"", false, 3},         // the full path
        {"parts/wall.dxf", true, -1},
    };
    for (const auto& [reference, removed, shown] : rows) {
        SCOPED_TRACE(reference);
        const QString named = *reference ? QString(reference) : plans + "/parts/wall.dxf";
        const QString wallFile = QDir(plans).filePath(QString(named).replace('\\', '/'));
        QFile::remove(plans + "/parts/wall.dxf");
        QFile::remove(plans + "/wall.dxf");
        saveCircles(wallFile, 1);
        saveDoorShowing(plans + "/door.dxf", QString(named).replace('\\', '/'));
        // The wall changed after the door was saved, and the door's file names its path in another program's form.
        if (removed)
            QFile::remove(wallFile);
        else
            saveCircles(wallFile, shown);
        if (QString(reference).contains('\\')) {
            QFile file(plans + "/door.dxf");
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            QByteArray text = file.readAll();
            file.close();
            text.replace("parts/wall.dxf", "parts\\wall.dxf");
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write(text);
        }

        const CLuDatabasePtr source = CLuDatabase::LoadFile(plans + "/door.dxf");
        const CLuDatabasePtr destination = CLuDatabase::Create();
        OdDbObjectId block;
        ASSERT_EQ(CLuInsertCommands::CopyFrom(source, "Door", destination, block, {}), LuResult::kNormal);
        const OdDbBlockTablePtr blocks = destination->getBlockTableId().safeOpenObject();
        const OdDbBlockTableRecordPtr wall = blocks->getAt("Wall").safeOpenObject();
        ASSERT_TRUE(wall->isFromExternalReference());
        if (shown < 0) {
            EXPECT_EQ(wall->xrefStatus(), OdDbBlockTableRecord::kXrfUnloaded);
        } else {
            EXPECT_EQ(wall->xrefStatus(), OdDbBlockTableRecord::kXrfResolved);
            EXPECT_EQ(wall->entityIds().size(), shown);
        }
        EXPECT_EQ(OdDbBlockTableRecordPtr(block.safeOpenObject())->entityIds().size(), 1);
    }
}

} // namespace
