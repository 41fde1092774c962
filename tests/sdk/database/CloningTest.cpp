/*
 * Tests how objects are copied within a drawing and between drawings: deepCloneObjects() into the
 * same database, wblockCloneObjects() into another, wblock() into a new one and insert() of a
 * database as a block. The last test covers purge(), which picks out what nothing refers to. Many
 * tests take a snapshot before the call and compare it afterwards, which shows that a source is
 * untouched, that a failure leaves nothing behind or that undo and redo restore a state exactly. A
 * mapping leads from a source id to the id of its copy, and the checks on copies go through it.
 */
#include "DrawingTest.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/OdDbReferences.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbMlineStyle.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdDbUnitsValue.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestFigures.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Adds a second drawing to the inherited one, so that the line and whatever a test adds can be
// cloned both at home and across databases.
class Cloning : public DrawingTest {
protected:
    // Places a reference to `block` in the block `into`. Without the second argument a null id
    // goes on to the drawing, as when an entity is added with no block named.
    OdDbObjectId insert(OdDbObjectId block, OdDbObjectId into = {})
    {
        const auto reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        return drawing.add(reference, into);
    }

    // Clones one object into the model space of `other` and returns the id of the copy. By default
    // a record whose name is already taken there is kept and the incoming one dropped.
    OdDbObjectId exportToOther(OdDbObjectId id, OdDb::DuplicateRecordCloning duplicates = OdDb::kDrcIgnore)
    {
        // A new mapping for each call, so that a second export of the same id cannot find the copy
        // made by the first.
        OdDbIdMapping fresh;
        // The id is listed twice, so a test that finds a single copy also shows that a duplicate
        // in the list is cloned once.
        drawing->wblockCloneObjects({id, id}, other->getModelSpaceId(), fresh, duplicates);
        return fresh.lookUp(id);
    }

    // Returns those of `ids` that could be purged. The array is taken by value because purge()
    // shortens it in place, and callers pass the same list again after each change.
    OdDbObjectIdArray unused(OdDbObjectIdArray ids) const
    {
        drawing->purge(ids);
        return ids;
    }

    // The destination of the exports in this fixture, but the source of the insertions in
    // DrawingAsBlock.
    TestDrawing other;
    // Filled by deepCloneObjects(), and expected to stay empty when that call throws.
    OdDbIdMapping mapping;
};

// Clones the line and `partner` but not `outsider`, so that the links of the line are of both
// sorts. A link to something cloned must lead to its copy, any other must stay as it was, and
// neither may change its place in the list.
TEST_F(Cloning, TranslatesWhatWasClonedAndKeepsTheRestInOrder)
{
    const OdDbObjectId partner = drawing.addLine({0, 1}, {1, 1});
    const OdDbObjectId outsider = drawing.addLine({0, 2}, {1, 2});
    // The note belongs to the line through its extension dictionary, so it is cloned along with
    // the line although nobody lists it.
    const OdDbObjectId note = attachNote(write(line), 7);
    // Used twice, for the original's data and for the data expected of the copy, so the two chains
    // can differ in nothing but the handles.
    const auto links = [](OdDbObjectId first, OdDbObjectId second) {
        return OdResBufBuilder()
            .add(OdResBuf::kDxfRegAppName, "APP")
            .add(OdResBuf::kDxfXdHandle, first.getHandle())
            .add(OdResBuf::kDxfXdHandle, second.getHandle())
            .first();
    };
    // Extended data stores handles and not ids, so a translation of ids alone would miss these
    // links.
    write(line)->setXData(links(partner, outsider));
    // The reactor that is not cloned stands between two that are. If the copy gathered translated
    // ids first and the others afterwards, the order checked below would differ.
    for (const OdDbObjectId reactor : {note, outsider, partner})
        write(line)->addPersistentReactor(reactor);

    drawing->deepCloneObjects({line, partner}, drawing->getModelSpaceId(), mapping);

    const OdDbEntityPtr copy = read(mapping.lookUp(line));
    // The copies follow the existing entities, in the order in which they were requested.
    EXPECT_THAT(drawing.entityIds(), ElementsAre(line, partner, outsider, copy->objectId(), mapping.lookUp(partner)));
    EXPECT_THAT(copy->getPersistentReactors(), ElementsAre(mapping.lookUp(note), outsider, mapping.lookUp(partner)));
    EXPECT_TRUE(OdResBuf::equalChains(copy->xData(), links(mapping.lookUp(partner), outsider)));
    EXPECT_EQ(noteOf(copy)->objectId(), mapping.lookUp(note));
    // Primary marks what the caller asked for, while the note came along through its owner.
    EXPECT_TRUE(mapping.find(line)->isPrimary);
    EXPECT_FALSE(mapping.find(note)->isPrimary);
}

// Goes through clone() of a single object, which involves no mapping and no destination, and
// checks that extended data survives that way too.
TEST_F(Cloning, ATableStyleCarriesTheDataOfOtherApplicationsIntoItsCopy)
{
    const OdDbObjectId style = OdDbTableStyle::addStandard(*drawing.database());
    style.openAs<OdDbTableStyle>(OdDb::kForWrite)
        ->setXData(
            OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "SURVEY").add(OdResBuf::kDxfXdAsciiString, "kept").first());
    const OdDbObjectPtr copy = style.openObject()->clone();
    const OdResBufPtr data = copy->xData("SURVEY");
    ASSERT_TRUE(data);
    // The chain starts with the application name and the string comes second, so both links are
    // checked before the value is read.
    ASSERT_TRUE(data->next());
    EXPECT_EQ(data->next()->getString(), "kept");
}

// Exports one reference and follows what it needs: the block "Door", the anonymous block nested in
// that, the line inside, and the layer and registered application of the line.
TEST_F(Cloning, TakesNestedBlocksAndLayersIntoAnotherDrawingAndNoForeignId)
{
    const OdDbObjectId inner = drawing.addBlock("*U");
    const OdDbObjectId outer = drawing.addBlock("Door");
    const OdDbObjectId leaf = drawing.addLine({0, 0}, {1, 0}, inner);
    write(leaf)->setLayer(drawing.addLayer("Joinery"));
    write(leaf)->setXData(xData("APP", 1));
    // The reactor is not exported. A clone within one drawing may keep such an id, but here it
    // would point into the source drawing and has to be dropped.
    write(leaf)->addPersistentReactor(line);
    insert(inner, outer);
    drawing.addLayer("Unused");
    const OdDbObjectId reference = insert(outer);
    // An anonymous block that the destination already has must not be taken for the nested one,
    // even if their names agree. Below it is still expected to be empty.
    const OdDbObjectId unrelated = other.addBlock("*U");
    const auto source = drawing.snapshot();
    const auto destination = other.snapshot();

    other->startUndoRecord();
    const OdDbObjectId copy = exportToOther(reference);

    EXPECT_THAT(other.entityIds(), ElementsAre(copy));
    // Asks the copied definition which references it knows: the copied one must be registered
    // there, and none of the source.
    OdDbObjectIdArray references;
    read<OdDbBlockTableRecord>(other->findRecord(OdDb::Table::Block, "Door"))->getBlockReferenceIds(references);
    EXPECT_THAT(references, ElementsAre(copy));
    EXPECT_TRUE(other->findRecord(OdDb::Table::Layer, "Joinery"));
    EXPECT_TRUE(other->findRecord(OdDb::Table::RegApp, "APP"));
    EXPECT_FALSE(other->findRecord(OdDb::Table::Layer, "Unused"));
    EXPECT_THAT(read<OdDbBlockTableRecord>(unrelated)->entityIds(), IsEmpty());
    // Looks at both kinds of link an object can hold, the references it stores and its persistent
    // reactors, and expects each to lead into the destination itself.
    for (const OdDbObjectId id : other->allObjectIds()) {
        // The trailing pack swallows further arguments passed by odDbForEachReference(), so that
        // the same lambda also suits for_each(), which passes just the id.
        const auto expectOwn = [&](OdDbObjectId each, auto...) { EXPECT_EQ(each.database(), other.database()); };
        odDbForEachReference(id.safeOpenObject(), expectOwn);
        std::ranges::for_each(id.safeOpenObject()->getPersistentReactors(), expectOwn);
    }
    EXPECT_EQ(drawing.snapshot(), source);
    // One undo must take back the blocks, layer and application as well as the reference, since
    // the whole export falls into one record.
    other->undo();
    EXPECT_EQ(other.snapshot(), destination);
}

// "Door" and "DOOR" are the same name, as case does not count. Ignoring duplicates ties the copied
// reference to the existing block and leaves its content alone; replacing puts the two source
// lines in place of the old one.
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
    // Taken after the first export, whose reference therefore has to survive the undo below.
    const auto before = other.snapshot();

    other->startUndoRecord();
    // The block keeps its id when it is redefined, so references that already point at it remain
    // valid and show the new content.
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
    // Listed after the valid line: a layer record cannot be placed in model space, so the call
    // fails when there is already something to copy.
    const OdDbObjectId notAnEntity = drawing.addLayer("Walls");
    const auto before = drawing.snapshot();
    // Subscribed once the setup is done, so that it hears nothing but the failing call.
    EntityLog log(drawing.database());

    EXPECT_THROW(drawing->deepCloneObjects({line, notAnEntity}, drawing->getModelSpaceId(), mapping), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(mapping.pairs(), IsEmpty());
    // Observers must not be told of a copy that does not survive the call.
    EXPECT_THAT(log.take(), IsEmpty());
}

// "Outer" already holds "Inner", so putting either reference into "Inner" would close a circle.
TEST_F(Cloning, RefusesToPutABlockInsideItself)
{
    const OdDbObjectId inner = drawing.addBlock("Inner");
    const OdDbObjectId outer = drawing.addBlock("Outer");
    drawing.add(Figures::reference(inner), outer);
    const OdDbObjectId ofInner = drawing.add(Figures::reference(inner));
    const OdDbObjectId ofOuter = drawing.add(Figures::reference(outer));
    const auto before = drawing.snapshot();

    // The first case is direct, Inner in Inner. The second is indirect: Inner would hold Outer,
    // which holds Inner. The line listed before the reference must not be left behind either.
    for (const OdDbObjectId reference : {ofInner, ofOuter})
        EXPECT_THROW(drawing->deepCloneObjects({line, reference}, inner, mapping), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
    // The opposite direction makes no circle, so another "Inner" inside "Outer" is allowed.
    EXPECT_NO_THROW(drawing->deepCloneObjects({ofInner}, outer, mapping));
}

/// A drawing brought in as a block: "Door" of `other`, made of a line on "Joinery" in a text style and a nested "Knob".
TEST_F(Cloning, WritesEntitiesOutIntoANewDrawingWithWhatTheyNeedAndItsUnits)
{
    const OdDbObjectId door = drawing.addBlock("Door");
    drawing.addLine({0, 0}, {1, 0}, door);
    const OdDbObjectId reference = insert(door);
    write(line)->setLayer(drawing.addLayer("Joinery"));
    // Not passed to wblock(), so the count of two below shows that it stays behind.
    drawing.addLine({5, 5}, {6, 6});
    drawing->set(OdVar::INSUNITS, 4);
    drawing->set(OdVar::LUPREC, std::int16_t{2});
    const auto source = drawing.snapshot();

    // The point given here is expected back as INSBASE of the new drawing, which places it when it
    // is inserted elsewhere.
    const OdDbDatabasePtr copy = drawing->wblock({line, reference}, {5, 5, 0});

    EXPECT_EQ(copy->isA(), drawing->isA());
    const TestDrawing written(copy);
    ASSERT_EQ(written.entities().size(), 2u);
    EXPECT_EQ(written.entities()[0]->layer(), "Joinery");
    EXPECT_EQ(read<OdDbBlockReference>(written.entityIds()[1])->blockTableRecord(),
              copy->findRecord(OdDb::Table::Block, "Door"));
    EXPECT_EQ(copy->get(OdVar::INSBASE), OdGePoint3d(5, 5, 0));
    EXPECT_EQ(copy->get(OdVar::INSUNITS), 4);
    EXPECT_EQ(copy->get(OdVar::LUPREC), 2);
    // Filling the new drawing adds objects and sets variables, yet none of that may count as a
    // modification by its user.
    EXPECT_FALSE(copy->undoHistory().isModified());
    EXPECT_EQ(drawing.snapshot(), source);

    // Nothing is made of a proxy, which would lose what it stands for.
    const OdDbObjectId proxy = drawing.add(OdDbProxyEntity::createObject());
    // Caught by hand and not with EXPECT_THROW, because the error code matters as well as the
    // type.
    try {
        drawing->wblock({line, proxy}, {0, 0, 0});
        ADD_FAILURE() << "copied";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eHadProxies);
    }
}

/// Another program's drawing keeps its multileader, table and multiline styles in dictionaries, which a new drawing
/// lacks: the copy takes the current one of each, so that its style lists are not empty when it is opened.
TEST_F(Cloning, WritesEntitiesOutWithTheCurrentStyleOfEachKindThatADictionaryKeeps)
{
    // Stores `style` as "Standard", makes it current through `variable` and returns its id. The
    // second entry, "Unused", is there to be left out of the copy.
    const auto addStyle = [&](OdDbObjectPtr style, const char* dictionary, auto variable) {
        const auto styles = drawing->getDictionaryId(dictionary, true).openAs<OdDbDictionary>(OdDb::kForWrite);
        const OdDbObjectId id = styles->setAt("Standard", style);
        // Creates another object of the class that `style` has at run time, so the lambda works
        // for each of the three kinds without knowing the type.
        styles->setAt("Unused", OdDbObject::cast(style->isA()->create()));
        drawing->set(variable, id);
        return id;
    };
    const OdDbObjectId leaders = addStyle(OdDbMLeaderStyle::createObject(), "ACAD_MLEADERSTYLE", OdVar::CMLEADERSTYLE);
    addStyle(OdDbTableStyle::createObject(), "ACAD_TABLESTYLE", OdVar::CTABLESTYLE);
    addStyle(OdDbMlineStyle::createObject(), "ACAD_MLINESTYLE", OdVar::CMLSTYLE);
    const OdSmartPtr<OdDbMLeader> leader = OdDbMLeader::createObject();
    OdDbMLeader::Settings settings;
    // The style is now needed twice, as the current one and by the multileader. It must still
    // arrive as a single object, which the checks of the entry count and of the leader's style
    // confirm.
    settings.style = leaders;
    leader->setSettings(settings);
    const OdDbObjectId labelled = drawing.add(leader);
    const auto source = drawing.snapshot();

    const OdDbDatabasePtr copy = drawing->wblock({line, labelled}, {0, 0, 0});

    for (const auto& [dictionary, variable] :
         {std::pair{"ACAD_MLEADERSTYLE", OdVar::CMLEADERSTYLE}, std::pair{"ACAD_TABLESTYLE", OdVar::CTABLESTYLE},
          std::pair{"ACAD_MLINESTYLE", OdVar::CMLSTYLE}}) {
        // Passes false, unlike the setup, so that a dictionary missing from the copy is noticed
        // and not created by the lookup.
        const auto styles = copy->getDictionaryId(dictionary, false).openAs<OdDbDictionary>();
        ASSERT_TRUE(styles) << dictionary;
        EXPECT_EQ(styles->numEntries(), 1u) << dictionary << ": only the current style";
        EXPECT_TRUE(styles->getAt("Standard")) << dictionary;
        EXPECT_EQ(copy->get(variable), styles->getAt("Standard")) << dictionary;
    }
    const TestDrawing written(copy);
    ASSERT_EQ(written.entities().size(), 2u);
    EXPECT_EQ(OdDbMLeader::cast(written.entities()[1])->settings().style, copy->get(OdVar::CMLEADERSTYLE))
        << "the multileader shares the copied style";
    EXPECT_FALSE(copy->undoHistory().isModified());
    EXPECT_EQ(drawing.snapshot(), source);
}

// Prepares `other` as a drawing to be inserted as a block. Its model space holds three entities in
// a fixed order, a line, a text and a reference, and each depends on a record that insertion must
// match by name: a layer, a text style and a block.
class DrawingAsBlock : public Cloning {
protected:
    DrawingAsBlock()
    {
        // Expected back as the origin of the block that the drawing becomes.
        other->set(OdVar::INSBASE, {1, 2, 0});
        const OdDbObjectId knob = other.addBlock("Knob");
        other.addLine({0, 0}, {0, 1}, knob);
        frame = other.addLine({0, 0}, {3, 0});
        write(frame)->setLayer(other.addLayer("Joinery"));
        const OdDbTextPtr label = OdDbText::createObject();
        const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName("Labels");
        // The style has to enter the table before the label can refer to it, because it has no id
        // until it belongs to a drawing.
        OdSmartPtr<OdDbSymbolTable>(other->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
        label->setTextStyle(style->objectId());
        other.add(label);
        other.add(Figures::reference(knob));
    }

    OdDbObjectIdArray contentOf(OdDbObjectId block) const { return read<OdDbBlockTableRecord>(block)->entityIds(); }

    // Kept so that a test can erase the line and insert a source with different content.
    OdDbObjectId frame;
};

TEST_F(DrawingAsBlock, MergesLayersStylesAndBlocksByNameAndLeavesTheSourceAlone)
{
    // Differs from "Joinery" of the source in case alone, so the inserted line must end up on this
    // layer.
    const OdDbObjectId joinery = drawing.addLayer("JOINERY");
    // Left empty, whereas "Knob" of the source has a line. That it is still empty after the
    // insertion shows that the existing definition won.
    const OdDbObjectId knob = drawing.addBlock("Knob");
    const auto source = other.snapshot();

    const OdDbObjectId door = drawing->insert("Door", other.database());

    EXPECT_EQ(door, drawing->findRecord(OdDb::Table::Block, "Door"));
    EXPECT_THAT(read<OdDbBlockTableRecord>(door)->origin(), IsNear({1, 2}));
    const OdDbObjectIdArray content = contentOf(door);
    ASSERT_EQ(content.size(), 3);
    EXPECT_EQ(read<OdDbEntity>(content[0])->layerId(), joinery);
    EXPECT_EQ(read<OdDbText>(content[1])->textStyle(), drawing->findRecord(OdDb::Table::TextStyle, "Labels"));
    EXPECT_EQ(read<OdDbBlockReference>(content[2])->blockTableRecord(), knob);
    EXPECT_THAT(contentOf(knob), IsEmpty());
    EXPECT_EQ(other.snapshot(), source);
}

TEST_F(DrawingAsBlock, RedefinesTheBlockInPlaceSoThatItsReferencesChangeAndUndoesInOneStep)
{
    const OdDbObjectId door = drawing->insert("Door", other.database());
    const OdDbObjectId reference = insert(door);
    // The source now has two entities instead of three, so the second insertion visibly changes
    // the block.
    write(frame)->erase();
    const auto before = drawing.snapshot();

    // Opened after the first insertion, so that undo takes back the redefinition alone and the
    // block has its three entities again.
    drawing->startUndoRecord();
    EXPECT_EQ(drawing->insert("DOOR", other.database()), door);
    EXPECT_EQ(read<OdDbBlockReference>(reference)->blockTableRecord(), door);
    EXPECT_EQ(contentOf(door).size(), 2);
    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(DrawingAsBlock, OfOneBlockOfTheSourceUnderAnotherName)
{
    const OdDbBlockTableRecordPtr knob = write<OdDbBlockTableRecord>(other->findRecord(OdDb::Table::Block, "Knob"));
    knob->setBlockInsertUnits(OdDb::kUnitsMillimeters);
    knob->setBlockScaling(OdDbBlockTableRecord::kUniform);

    // Takes a single block of the source, found regardless of case, and stores it under a new
    // name. The result holds the one line of "Knob" and not the three entities of model space.
    const OdDbObjectId handle = drawing->insert("knob", "Handle", other.database());
    EXPECT_EQ(contentOf(handle).size(), 1);
    // The copy is scaled in the units and by the rule of its source.
    EXPECT_EQ(read<OdDbBlockTableRecord>(handle)->blockInsertUnits(), OdDb::kUnitsMillimeters);
    EXPECT_EQ(read<OdDbBlockTableRecord>(handle)->blockScaling(), OdDbBlockTableRecord::kUniform);
    EXPECT_THROW(drawing->insert("Hinge", "Handle", other.database()), OdError);
}

TEST_F(DrawingAsBlock, ThatWouldContainItselfIsRefusedAndChangesNothing)
{
    const OdDbObjectId knob = drawing.addBlock("Knob");
    insert(knob);
    const auto before = drawing.snapshot();

    // Both attempts give the name "Knob" to a drawing whose model space contains a reference to
    // "Knob", first the other drawing and then the destination itself. The unary plus turns each
    // lambda into a plain function pointer; without it the two would have different types and
    // could not share a list.
    for (const auto attempt : {+[](OdDbDatabase&to, OdDbDatabase*from) { to.insert("Knob", from); },
                               +[](OdDbDatabase&to, OdDbDatabase*) { to.insert("Knob", &to); }}) {
        try {
            attempt(*drawing.database(), other.database());
            ADD_FAILURE() << "no error";
        } catch (const OdError& error) {
            EXPECT_EQ(error.code(), eSelfReference);
        }
        EXPECT_EQ(drawing.snapshot(), before);
    }
    // Neither name can be given to a block: the first belongs to model space, the second contains
    // a character that is not allowed.
    EXPECT_THROW(drawing->insert("*Model_Space", other.database()), OdError);
    EXPECT_THROW(drawing->insert("a<b", other.database()), OdError);
    EXPECT_EQ(drawing.snapshot(), before);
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
    // Besides the candidates, the list holds objects that stay whether or not anything refers to
    // them: layer zero, the ByBlock linetype and paper space.
    const OdDbObjectIdArray all{spare,
                                current,
                                inBlock,
                                block,
                                drawing->getLayerZeroId(),
                                drawing->getLinetypeByBlockId(),
                                drawing->getPaperSpaceId()};

    // "Current" is held by CLAYER, the block by its reference, and "In block" by the line inside
    // the block.
    EXPECT_THAT(unused(all), ElementsAre(spare));
    write(reference)->erase();
    // Without its reference the block can go, but its line still exists and holds the layer. One
    // call does not look ahead to what would become free next.
    EXPECT_THAT(unused(all), ElementsAre(spare, block));
    write<OdDbObject>(block)->erase();
    // The erased block is no longer offered, and its layer has become free.
    EXPECT_THAT(unused(all), ElementsAre(spare, inBlock));
}

} // namespace
