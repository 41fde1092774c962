#include "DrawingTest.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/cloning/OdDbIdMapping.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "support/sdk/TestFigures.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

class Cloning : public DrawingTest {
protected:
    OdDbObjectId insert(OdDbObjectId block, OdDbObjectId into = {})
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        return drawing.add(reference, into);
    }

    OdDbObjectId exportToOther(OdDbObjectId id, OdDb::DuplicateRecordCloning duplicates = OdDb::kDrcIgnore)
    {
        OdDbIdMapping fresh;
        drawing->wblockCloneObjects({id, id}, other->getModelSpaceId(), fresh, duplicates);
        return fresh.lookUp(id);
    }

    OdDbObjectIdArray unused(OdDbObjectIdArray ids) const
    {
        drawing->purge(ids);
        return ids;
    }

    TestDrawing other;
    OdDbIdMapping mapping;
};

TEST_F(Cloning, TranslatesWhatWasClonedAndKeepsTheRestInOrder)
{
    const OdDbObjectId partner = drawing.addLine({0, 1}, {1, 1});
    const OdDbObjectId outsider = drawing.addLine({0, 2}, {1, 2});
    const OdDbObjectId note = attachNote(write(line), 7);
    const auto links = [](OdDbObjectId first, OdDbObjectId second) {
        return OdResBufBuilder()
            .add(OdResBuf::kDxfRegAppName, "APP")
            .add(OdResBuf::kDxfXdHandle, first.getHandle())
            .add(OdResBuf::kDxfXdHandle, second.getHandle())
            .first();
    };
    write(line)->setXData(links(partner, outsider));
    for (const OdDbObjectId reactor : {note, outsider, partner})
        write(line)->addPersistentReactor(reactor);

    drawing->deepCloneObjects({line, partner}, drawing->getModelSpaceId(), mapping);

    const OdDbEntityPtr copy = read(mapping.lookUp(line));
    EXPECT_THAT(drawing.entityIds(), ElementsAre(line, partner, outsider, copy->objectId(), mapping.lookUp(partner)));
    EXPECT_THAT(copy->getPersistentReactors(), ElementsAre(mapping.lookUp(note), outsider, mapping.lookUp(partner)));
    EXPECT_TRUE(OdResBuf::equalChains(copy->xData(), links(mapping.lookUp(partner), outsider)));
    EXPECT_EQ(noteOf(copy)->objectId(), mapping.lookUp(note));
    EXPECT_TRUE(mapping.find(line)->isPrimary);
    EXPECT_FALSE(mapping.find(note)->isPrimary);
}

TEST_F(Cloning, TakesNestedBlocksAndLayersIntoAnotherDrawingAndNoForeignId)
{
    const OdDbObjectId inner = drawing.addBlock("*U");
    const OdDbObjectId outer = drawing.addBlock("Door");
    const OdDbObjectId leaf = drawing.addLine({0, 0}, {1, 0}, inner);
    write(leaf)->setLayer(drawing.addLayer("Joinery"));
    write(leaf)->setXData(xData("APP", 1));
    write(leaf)->addPersistentReactor(line);
    insert(inner, outer);
    drawing.addLayer("Unused");
    const OdDbObjectId reference = insert(outer);
    const OdDbObjectId unrelated = other.addBlock("*U");
    const auto source = drawing.snapshot();
    const auto destination = other.snapshot();

    other->startUndoRecord();
    const OdDbObjectId copy = exportToOther(reference);

    EXPECT_THAT(other.entityIds(), ElementsAre(copy));
    OdDbObjectIdArray references;
    read<OdDbBlockTableRecord>(other->findRecord(OdDb::Table::Block, "Door"))->getBlockReferenceIds(references);
    EXPECT_THAT(references, ElementsAre(copy));
    EXPECT_TRUE(other->findRecord(OdDb::Table::Layer, "Joinery"));
    EXPECT_TRUE(other->findRecord(OdDb::Table::RegApp, "APP"));
    EXPECT_FALSE(other->findRecord(OdDb::Table::Layer, "Unused"));
    EXPECT_THAT(read<OdDbBlockTableRecord>(unrelated)->entityIds(), IsEmpty());
    for (const OdDbObjectId id : other->allObjectIds()) {
        const auto expectOwn = [&](OdDbObjectId each, auto...) { EXPECT_EQ(each.database(), other.database()); };
        odDbForEachReference(id.safeOpenObject(), expectOwn);
        std::ranges::for_each(id.safeOpenObject()->getPersistentReactors(), expectOwn);
    }
    EXPECT_EQ(drawing.snapshot(), source);
    other->undo();
    EXPECT_EQ(other.snapshot(), destination);
}

TEST_F(Cloning, KeepsOrRedefinesABlockWhoseNameIsTaken)
{
    const OdDbObjectId block = drawing.addBlock("Door");
    drawing.addLine({0, 0}, {1, 0}, block);
    drawing.addLine({0, 0}, {0, 1}, block);
    const OdDbObjectId reference = insert(block);
    const OdDbObjectId existing = other.addBlock("DOOR");
    const OdDbObjectId oldLine = other.addLine({0, 0}, {5, 5}, existing);

    EXPECT_EQ(read<OdDbBlockReference>(exportToOther(reference))->blockTableRecord(), existing);
    EXPECT_THAT(read<OdDbBlockTableRecord>(existing)->entityIds(), ElementsAre(oldLine));
    const auto before = other.snapshot();

    other->startUndoRecord();
    EXPECT_EQ(read<OdDbBlockReference>(exportToOther(reference, OdDb::kDrcReplace))->blockTableRecord(), existing);
    EXPECT_EQ(read<OdDbBlockTableRecord>(existing)->entityIds().size(), 2);
    EXPECT_TRUE(oldLine.isErased());
    const auto after = other.snapshot();
    other->undo();
    EXPECT_EQ(other.snapshot(), before);
    other->redo();
    EXPECT_EQ(other.snapshot(), after);
}

TEST_F(Cloning, ThatFailsHalfWayLeavesNothing)
{
    const OdDbObjectId notAnEntity = drawing.addLayer("Walls");
    const auto before = drawing.snapshot();
    EntityLog log(drawing.database());

    EXPECT_THROW(drawing->deepCloneObjects({line, notAnEntity}, drawing->getModelSpaceId(), mapping), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(mapping.pairs(), IsEmpty());
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(Cloning, RefusesToPutABlockInsideItself)
{
    const OdDbObjectId inner = drawing.addBlock("Inner");
    const OdDbObjectId outer = drawing.addBlock("Outer");
    drawing.add(Figures::reference(inner), outer);
    const OdDbObjectId ofInner = drawing.add(Figures::reference(inner));
    const OdDbObjectId ofOuter = drawing.add(Figures::reference(outer));
    const auto before = drawing.snapshot();

    for (const OdDbObjectId reference : {ofInner, ofOuter})
        EXPECT_THROW(drawing->deepCloneObjects({line, reference}, inner, mapping), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_NO_THROW(drawing->deepCloneObjects({ofInner}, outer, mapping));
}

TEST_F(Cloning, PurgeLeavesOnlyWhatNothingNeeds)
{
    const OdDbObjectId spare = drawing.addLayer("Spare");
    const OdDbObjectId current = drawing.addLayer("Current");
    const OdDbObjectId inBlock = drawing.addLayer("In block");
    const OdDbObjectId block = drawing.addBlock("Door");
    write(drawing.addLine({0, 0}, {1, 0}, block))->setLayer(inBlock);
    const OdDbObjectId reference = insert(block);
    drawing->set(OdVar::CLAYER, current);
    const OdDbObjectIdArray all{spare,
                                current,
                                inBlock,
                                block,
                                drawing->getLayerZeroId(),
                                drawing->getLinetypeByBlockId(),
                                drawing->getPaperSpaceId()};

    EXPECT_THAT(unused(all), ElementsAre(spare));
    write(reference)->erase();
    EXPECT_THAT(unused(all), ElementsAre(spare, block));
    write<OdDbObject>(block)->erase();
    EXPECT_THAT(unused(all), ElementsAre(spare, inBlock));
}

} // namespace
