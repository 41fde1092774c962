#include "insertion/LuInsertCommands.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestFigures.h"

#include <QDir>

#include <gmock/gmock.h>

namespace {

/// The block arrays that the fuzzer starts from, sound and damaged, and the drawings of LU_DRAWINGS when it names a
/// folder.
QStringList drawingsToInsert()
{
    const QString folder = qEnvironmentVariable("LU_DRAWINGS");
    QStringList drawings = {sourcePath("tests/fuzz/seeds/block-arrays.dxf"),
                            sourcePath("tests/fuzz/seeds/block-arrays-damaged.dxf")};
    if (folder.isEmpty())
        return drawings;
    EXPECT_TRUE(QDir(folder).exists()) << "LU_DRAWINGS names no folder: " << folder.toStdString();
    for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dxf", "*.DXF"}, QDir::Files, QDir::Name))
        drawings += file.filePath();
    return drawings;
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

} // namespace
