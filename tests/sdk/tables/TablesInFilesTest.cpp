/*
 * Saves a drawing as DXF, reads it into a second database and checks that its tables, views and
 * blocks survive. Each test fills the fixture's drawing, calls saveAndReload() once, then compares
 * the objects it still holds with their counterparts in the reloaded database. Counterparts are
 * found by handle, since an object id belongs to one database while a handle is written to the
 * file. What the reader had to mend is kept as a list for the tests to check.
 */
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct TablesInFiles : testing::Test {
    TestDrawing drawing;
    OdDbDatabasePtr reloaded;
    OdStringArray repairs;

    void saveAndReload()
    {
        // The folder is deleted when this function returns, so the reading has to finish here as
        // well.
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("drawing.dxf"));
        reloaded = OdDbDatabase::createObject();
        repairs = reloaded->readFile(folder.filePath("drawing.dxf"));
    }

    // Works only after saveAndReload(); until then reloaded is null.
    OdDbObjectId twin(OdDbObjectId id) const { return reloaded->getOdDbObjectId(id.getHandle()); }
    template <class T>
    OdSmartPtr<T> twin(const OdSmartPtr<T>& object) const
    {
        return twin(object->objectId()).safeOpenObject();
    }
};

} // namespace

TEST_F(TablesInFiles, LayersLinetypesAndStylesComeBackAsTheyWere)
{
    const OdDbLinetypeTableRecordPtr pipe = OdDbLinetypeTableRecord::createObject();
    pipe->setName("Pipe");
    std::vector<OdDbLinetypeDash> dashes(3);
    dashes[0].length = 1;
    // A gap of half a unit that carries the text "GAS"; the third dash keeps its default values.
    dashes[1] = {-.5, "GAS", 0, drawing->getTextStyleStandardId(), {.1, .2}, 2, 0, true};
    pipe->setDashes(dashes);
    // The record joins its table before the layer below refers to it by its object id.
    drawing->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(pipe);

    const OdDbObjectId viewport = drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId());
    const auto layer = drawing.addLayer("Walls").openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
    layer->setIsOff(true);
    layer->setColor(OdCmColor(10, 20, 30));
    // Overrides the colour for this one viewport only, so the layer's own colour must still read
    // 10, 20, 30 afterwards.
    layer->setColor(OdCmColor::fromIndex(3), viewport);
    layer->setLinetypeObjectId(pipe->objectId());
    layer->setTransparency(OdCmTransparency::fromPercent(40));

    const auto style = drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    style->setDimblk(OdDmUtil::getArrowId("Dot", drawing.database()));
    style->setDimclrt(OdCmColor::fromIndex(5));
    style->setDimpost("<> mm");

    saveAndReload();
    EXPECT_TRUE(repairs.empty());
    // The text style id set above belongs to the first database, so the expected dash takes the
    // reloaded database's id before the comparison.
    dashes[1].style = reloaded->getTextStyleStandardId();
    EXPECT_EQ(twin(pipe)->dashes(), dashes);
    EXPECT_TRUE(twin(layer)->isOff());
    EXPECT_EQ(twin(layer)->color(), OdCmColor(10, 20, 30));
    EXPECT_EQ(twin(layer)->color(twin(viewport)), OdCmColor::fromIndex(3));
    EXPECT_EQ(twin(layer)->linetypeObjectId(), twin(pipe->objectId()));
    EXPECT_EQ(twin(layer)->transparency().percent(), 40);
    EXPECT_EQ(OdDmUtil::arrowName(twin(style)->dimblk()), "Dot");
    EXPECT_EQ(twin(style)->dimclrt(), style->dimclrt());
    EXPECT_EQ(twin(style)->dimpost(), "<> mm");
}

TEST_F(TablesInFiles, EveryKindOfViewKeepsItsCameraSystemAndAids)
{
    const OdDbObjectId sheet = drawing->createLayout("Sheet");
    drawing->setCurrentLayout(sheet);
    const auto named = OdDbViewTableRecord::createObject();
    named->setName("Detail");
    const OdDbObjectId views[] = {
        drawing->getViewTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(named),
        drawing->findRecord(OdDb::Table::Viewport, "*Active"),
        drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId()),
    };
    // The two points differ by (1, -1, 1), and the up vector is perpendicular to that: 1 - 1 + 0 =
    // 0.
    const OdGiCamera camera{{4, 3, 6}, {3, 4, 5}, OdGeVector3d(1, 1, 0).normal(), 20, 7};
    const OdDbViewportAids aids{true, {2, 3}, 6, 4, true, {5, 6}, {7, 8}, 0, true, 2, false, true, true, false, 77};
    for (const OdDbObjectId id : views) {
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        // A cast to a reference throws if the object is no view holder, so the test fails here
        // rather than going on with a null pointer.
        auto& view = dynamic_cast<OdDbViewHolder&>(*object);
        view.setCamera(camera);
        // With Y as its first axis and Z as its second, the system's third axis is Y × Z = X,
        // which is what is expected after reloading.
        view.setUcs({1, 2, 3}, OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);
        view.setAids(aids);
    }

    saveAndReload();
    for (const OdDbObjectId id : views) {
        const OdDbObjectPtr object = twin(id).safeOpenObject();
        const auto& view = dynamic_cast<const OdDbViewHolder&>(*object);
        EXPECT_TRUE(view.camera().worldToEye().isEqualTo(camera.worldToEye()));
        EXPECT_NEAR(view.viewWidth(), 20, 1e-9);
        EXPECT_EQ(view.ucs().zAxis(), OdGeVector3d::kXAxis);
        // The named view is exempt from the comparison of aids; the other two must match in full.
        EXPECT_TRUE(id == named->objectId() || view.aids() == aids);
    }
    EXPECT_EQ(reloaded->currentLayoutId(), twin(sheet));
    EXPECT_EQ(reloaded->activeViewportId(), twin(drawing->activeViewportId()));
}

TEST_F(TablesInFiles, ATiltedArrayComesBackAndALoopOfBlocksIsCut)
{
    const OdDbObjectId first = drawing.addBlock("First");
    const OdDbObjectId second = drawing.addBlock("Second");
    // Second gets a reference to First and First one to Second, which closes the loop.
    for (const auto& [shown, owner] : {std::pair(first, second), std::pair(second, first)}) {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(shown);
        drawing.add(reference, owner);
    }
    const auto array = OdDbMInsertBlock::createObject();
    array->setBlockTableRecord(first);
    array->setPosition({1, 2, 3});
    // The normal is tilted and not of unit length, so comparing whole block transforms checks
    // position, normal and rotation together.
    array->setNormal({1, 1, 1});
    array->setRotation(1);
    array->setRows(3);
    drawing.add(array);

    saveAndReload();
    EXPECT_TRUE(twin(array)->blockTransform().isEqualTo(array->blockTransform()));
    EXPECT_EQ(twin(array)->rows(), 3);
    // One repair is enough to break the loop, and the array, which also shows First, adds none.
    EXPECT_EQ(repairs.size(), 1);
    // The two answers must differ: one block still shows the other, but not the reverse. Which of
    // the references is cut is left open.
    EXPECT_NE(twin(first).openAs<OdDbBlockTableRecord>()->shows(twin(second)),
              twin(second).openAs<OdDbBlockTableRecord>()->shows(twin(first)));
}
