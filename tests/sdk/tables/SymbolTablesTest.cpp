/*
 * New drawings are edited through their symbol tables, and the tests check that lookups by name,
 * undo and snapshots agree afterwards. Most of the record tests share a fixture that finds layers
 * by name and opens them for writing just long enough for one statement. The rest build their own
 * drawings for dimension styles, arrow blocks and a linetype table filled before the standard
 * records exist. The last one reads a single table from several threads at once.
 */
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/OdDbViewport.h"
#include "support/sdk/TestDrawing.h"

#include <gmock/gmock.h>

#include <thread>

using testing::ElementsAre;

namespace {

struct SymbolTables : testing::Test {
    TestDrawing drawing;

    // The id is null when no layer has the name, which the tests use to show that a name is gone.
    OdDbObjectId layer(const char* name) const { return drawing->findRecord(OdDb::Table::Layer, name); }
    // The last argument opens erased records too, which bringing one back with erase(false) needs.
    // The pointer is a temporary, so the layer is closed again at the end of the statement that
    // called this.
    static OdDbLayerTableRecordPtr edit(OdDbObjectId layer) { return layer.safeOpenObject(OdDb::kForWrite, true); }

    // Names come in the iterator's order, and erased records are passed over.
    std::vector<std::string> names(OdDb::Table table) const
    {
        std::vector<std::string> found;
        for (auto it = drawing->getTableId(table).openAs<OdDbSymbolTable>()->newIterator(); !it->done(); it->step())
            found.push_back(it->getRecord()->getName().toStdString());
        return found;
    }
};

} // namespace

TEST_F(SymbolTables, ANewDrawingHasItsStandardRecordsAndCompletingItAgainChangesNothing)
{
    EXPECT_THAT(names(OdDb::Table::Linetype), ElementsAre("ByBlock", "ByLayer", "Continuous"));
    EXPECT_THAT(names(OdDb::Table::Block), ElementsAre("*Model_Space", "*Paper_Space", "*Paper_Space0"));
    EXPECT_EQ(drawing->get(OdVar::CLAYER), layer("0"));
    EXPECT_EQ(drawing->get(OdVar::DIMSTYLE), drawing->getDimStyleStandardId());
    // The standard records made with the drawing must leave nothing for the user to undo.
    EXPECT_FALSE(drawing->hasUndo());

    const auto before = drawing.snapshot();
    // The units differ from how the fixture's drawing was made, but a finished drawing is left
    // alone.
    drawing->initialize(OdDb::kMetric);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(SymbolTables, NamesAreFoundInAnyCaseThroughRenamingErasingAndUndo)
{
    // Three marks split the edits into adding, renaming, and erasing together with adding the
    // second layer, so each undo below takes back one of these groups.
    drawing->startUndoRecord();
    const OdDbObjectId first = drawing.addLayer("Wände");
    drawing->startUndoRecord();
    edit(first)->setName("Doors");
    // The lookup must fold Ä and ä as well as plain letters, or this would be null for the wrong
    // reason; the same spelling is found again after the second undo.
    EXPECT_TRUE(layer("WÄNDE").isNull());
    EXPECT_EQ(layer("doors"), first);

    drawing->startUndoRecord();
    edit(first)->erase();
    // An erased layer gives up its name, so a second one may take it. From then on the first
    // cannot come back, as two records would answer to one name.
    const OdDbObjectId second = drawing.addLayer("DOORS");
    EXPECT_EQ(layer("Doors"), second);
    EXPECT_EQ(edit(first)->erase(false), eDuplicateRecordName);

    drawing->undo();
    EXPECT_EQ(layer("Doors"), first);
    drawing->undo();
    EXPECT_EQ(layer("WÄNDE"), first);
    EXPECT_TRUE(layer("Doors").isNull());
    drawing->undo();
    EXPECT_THAT(names(OdDb::Table::Layer), ElementsAre("0"));
    // Redoing all three groups ends with the first layer renamed and erased, so only the second
    // one is listed.
    for (int step = 0; step < 3; ++step)
        drawing->redo();
    EXPECT_THAT(names(OdDb::Table::Layer), ElementsAre("0", "DOORS"));
    EXPECT_EQ(layer("Doors"), second);
}

TEST_F(SymbolTables, TwoNamesCanBeSwappedByCopying)
{
    const OdDbObjectId a = drawing.addLayer("A");
    const OdDbObjectId b = drawing.addLayer("B");
    // The copy is taken before A is overwritten, or its name would be lost. After the first
    // copyFrom both layers are called B for a moment, which setName would refuse; the lookup has
    // to come out right once the second copy is done.
    const OdRxObjectPtr copyOfA = edit(a)->clone();
    edit(a)->copyFrom(edit(b)->clone());
    edit(b)->copyFrom(copyOfA);
    EXPECT_EQ(layer("A"), b);
    EXPECT_EQ(layer("B"), a);
}

TEST_F(SymbolTables, RefuseTakenNamesAndKeepWhatEveryDrawingNeeds)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    const auto before = drawing.snapshot();
    EXPECT_THROW(drawing.addLayer("WALLS"), OdError_DuplicateRecordName);
    EXPECT_THROW(drawing.addLayer(""), OdError);
    EXPECT_THROW(edit(walls)->setName("0"), OdError_DuplicateRecordName);
    EXPECT_THROW(edit(layer("0"))->setName("Zero"), OdError);
    // Erasing reports its refusal as a result, whereas renaming and adding throw.
    for (const OdDbObjectId id : {layer("0"), drawing->getModelSpaceId(), drawing->getLinetypeContinuousId(),
                                  drawing->getLinetypeByLayerId(), drawing->getLinetypeByBlockId()})
        EXPECT_NE(id.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
    EXPECT_EQ(drawing.snapshot(), before);

    // Linetypes of any other name are the user's.
    for (const char* name : {"Zigzag", "Border", "Hidden"}) {
        const OdDbLinetypeTableRecordPtr linetype = OdDbLinetypeTableRecord::createObject();
        linetype->setName(name);
        drawing->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(linetype);
        // Renaming and erasing are both tried, since the guard on the standard linetypes covers
        // both.
        EXPECT_NO_THROW(linetype->setName(QString(name) + " 2")) << name;
        EXPECT_EQ(linetype->erase(), eOk) << name;
    }
}

TEST_F(SymbolTables, AnonymousBlocksGetNumbersThatAreFree)
{
    drawing.addBlock("*U1");
    // A bare "*U" asks for a number: 1 is taken by the block above, so it becomes "*U2".
    const OdDbObjectId block = drawing.addBlock("*U");
    EXPECT_EQ(OdDbSymUtil::getSymbolName(block), "*U2");
    EXPECT_TRUE(block.openAs<OdDbBlockTableRecord>()->isAnonymous());
    // A leading asterisk alone does not make a block anonymous, as the model space has one too.
    EXPECT_FALSE(drawing->getModelSpaceId().openAs<OdDbBlockTableRecord>()->isAnonymous());
}

TEST_F(SymbolTables, ALayersOverridesHoldInOneViewportAndAreUndone)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    const OdDbObjectId one = drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId());
    const OdDbObjectId other = drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId());
    const auto before = drawing.snapshot();

    // The mark comes after the snapshot, so the single undo at the end must take back every
    // override and also their removal.
    drawing->startUndoRecord();
    edit(walls)->setColor(OdCmColor::fromIndex(3), one);
    edit(walls)->setColor(OdCmColor(10, 20, 30), other);
    // This replaces the override of index 3 set above for the same viewport, while the true colour
    // in the other one stays.
    edit(walls)->setColor(OdCmColor::fromIndex(1), one);
    edit(walls)->setLineWeight(OdDb::kLnWt211, one);
    edit(walls)->setLinetypeObjectId(drawing->getLinetypeByBlockId(), one);
    edit(walls)->setTransparency(OdCmTransparency::fromPercent(40), one);

    bool overridden = false;
    EXPECT_EQ(edit(walls)->color(one, &overridden).colorIndex(), 1);
    EXPECT_TRUE(overridden);
    // The flag is told per property: the other viewport overrides the colour but not the line
    // weight, so the layer's own weight is returned and the flag goes back to false.
    EXPECT_EQ(edit(walls)->lineWeight(other, &overridden), OdDb::kLnWtByLwDefault);
    EXPECT_FALSE(overridden);
    EXPECT_EQ(edit(walls)->linetypeObjectId(one), drawing->getLinetypeByBlockId());
    EXPECT_EQ(edit(walls)->transparency(one).percent(), 40);
    EXPECT_EQ(edit(walls)->transparency().percent(), 0);
    // Overrides never reach the layer's own values, which are read by leaving the viewport out.
    EXPECT_EQ(edit(walls)->color().colorIndex(), 7);

    edit(walls)->removeViewportOverrides(one);
    EXPECT_FALSE(edit(walls)->hasOverrides(one));
    EXPECT_EQ(edit(walls)->color(other), OdCmColor(10, 20, 30));

    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(SymbolTables, ALayerIsInUseWhileAnEntityIsOnIt)
{
    const OdDbObjectId used = drawing.addLayer("Used");
    const OdDbObjectId emptied = drawing.addLayer("Emptied");
    drawing.addLine({0, 0}, {1, 0}).openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(used);
    // The line is put on the layer before it is erased, so Emptied did have an entity, but one
    // that no longer counts.
    const auto erased = drawing.addLine({0, 0}, {1, 0}).openAs<OdDbEntity>(OdDb::kForWrite);
    erased->setLayer(emptied);
    erased->erase();

    // The usage flags are gathered here from the entities, so this has to follow the edits and
    // precede the questions.
    drawing->getLayerTableId().openAs<OdDbLayerTable>()->generateUsageData();
    EXPECT_TRUE(edit(used)->isInUse());
    EXPECT_FALSE(edit(emptied)->isInUse());
}

TEST_F(SymbolTables, ATextStylesFontGoesWithItsCopy)
{
    const auto style = OdDbTextStyleTableRecord::createObject();
    style->setFont("Arial", true, false, 204, 34);
    OdString typeface;
    // The starting values are the opposite of those expected, so an argument left unfilled would
    // show.
    bool bold = false, italic = true;
    int charset = 0, pitch = 0;
    OdDbTextStyleTableRecordPtr(style->clone())->font(typeface, bold, italic, charset, pitch);
    EXPECT_EQ(std::tuple(typeface, bold, italic, charset, pitch), std::tuple(OdString("Arial"), true, false, 204, 34));
}

// A file holds a style's colours as indexes alone; a copy of the style and undo keep the colour itself.
TEST(DimensionStyles, ACopyAndUndoKeepAStylesTrueColours)
{
    TestDrawing drawing;
    auto standard = drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    const OdCmColor teal(OdCmEntityColor(10, 120, 130));
    standard->setDimVariable(OdDimVar::dimclrd, teal);
    EXPECT_EQ(std::get<OdCmColor>(OdDbDimStyleTableRecordPtr(standard->clone())->dimVariable(OdDimVar::dimclrd)), teal);

    // The mark follows the teal setting, so undo goes back to teal and not to the style's first
    // colour.
    drawing->startUndoRecord();
    standard->setDimVariable(OdDimVar::dimclrd, OdCmColor::fromIndex(1));
    // The style is let go before the undo and opened afresh after it, so the check reads the
    // restored record.
    standard.release();
    drawing->undo();
    const auto undone = drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>();
    EXPECT_EQ(std::get<OdCmColor>(undone->dimVariable(OdDimVar::dimclrd)), teal);
}

TEST(DimensionStyles, TheStandardStyleAgreesWithTheDrawingsVariablesAndCanReplaceThem)
{
    for (const auto measurement : {OdDb::kEnglish, OdDb::kMetric}) {
        TestDrawing drawing(measurement);
        const auto standard = drawing->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
        const auto current = OdDbDimStyleTableRecord::createObject();
        // The drawing's current variables are poured into a loose record, so they can be compared
        // with the standard style key by key, in both unit systems.
        drawing->getDimstyleData(current);
        for (const OdDimVariable& variable : odDimVariables())
            EXPECT_TRUE(current->dimVariable(variable.key) == standard->dimVariable(variable.key))
                << qPrintable(variable.name);

        standard->setDimasz(7);
        standard->setDimlwd(OdDb::kLnWt211);
        drawing->setDimstyleData(standard);
        EXPECT_EQ(drawing->get(OdVar::DIMASZ), 7);
        // The line weight variable reads back as a plain number, 211 standing for the enumerator
        // set on the style.
        EXPECT_EQ(drawing->get(OdVar::DIMLWD), 211);
    }
}

TEST(DimensionStyles, AStyleNamingAnotherDrawingsRecordsChangesNoneOfTheVariables)
{
    const TestDrawing drawing;
    const TestDrawing other;
    const auto style = other->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    // The arrow size is valid by itself and only the text style belongs elsewhere, so an unchanged
    // DIMASZ shows that nothing is applied in part.
    style->setDimasz(7);
    style->setDimtxsty(other->getTextStyleStandardId());
    const double arrows = drawing->get(OdVar::DIMASZ);
    EXPECT_THROW(drawing->setDimstyleData(style), OdError);
    EXPECT_EQ(drawing->get(OdVar::DIMASZ), arrows);
    EXPECT_EQ(drawing->get(OdVar::DIMTXSTY), drawing->getTextStyleStandardId());
}

TEST(DimensionStyles, ArrowBlocksAreMadeOnceWhenAskedFor)
{
    TestDrawing drawing;
    // With another layer current, the ring inside the new block would land there if it took the
    // drawing's defaults; it must be on "0" with its colour by block instead.
    drawing->set(OdVar::CLAYER, drawing.addLayer("Current"));
    const OdDbObjectId dot = OdDmUtil::getArrowId("DotBlank", drawing.database());
    // The leading underscore and the case do not matter, so this finds the existing block and
    // makes no second one.
    EXPECT_EQ(OdDmUtil::getArrowId("_DOTBLANK", drawing.database()), dot);
    EXPECT_EQ(OdDmUtil::arrowName(dot), "DotBlank");
    const auto ring = dot.openAs<OdDbBlockTableRecord>()->newIterator()->entity();
    EXPECT_EQ(ring->layer(), "0");
    EXPECT_TRUE(ring->color().isByBlock());

    // The closed filled arrow is expressed by a null id and has no block. An unknown name gives
    // null as well, until the drawing has a block so called.
    EXPECT_TRUE(OdDmUtil::getArrowId("ClosedFilled", drawing.database()).isNull());
    EXPECT_TRUE(OdDmUtil::getArrowId("Mine", drawing.database()).isNull());
    const OdDbObjectId mine = drawing.addBlock("Mine");
    EXPECT_EQ(OdDmUtil::getArrowId("Mine", drawing.database()), mine);
    EXPECT_EQ(OdDmUtil::arrowName({}), "");
}

TEST(LinetypeTable, FindsEachRecordByItsNameAfterTheStandardOnesAreMovedToTheFront)
{
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    // The table gets its Dashed record before initialize() adds the standard ones. ByBlock and
    // ByLayer then go in front of it and Continuous behind, so Dashed moves from first to third
    // place and the lookup by name must follow.
    database->addTable(OdDbSymbolTable::create(OdDb::Table::Linetype));
    const auto dashed = OdDbSymbolTable::createRecord(OdDb::Table::Linetype);
    dashed->setName("Dashed");
    database->getLinetypeTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(dashed);
    database->initialize();

    const auto table = database->getLinetypeTableId().openAs<OdDbSymbolTable>();
    std::vector<std::string> order;
    for (const OdDbObjectId id : table->recordIds()) {
        const auto record = id.openAs<OdDbSymbolTableRecord>();
        order.push_back(record->getName().toStdString());
        EXPECT_EQ(table->getAt(record->getName().toUpper()), id) << order.back();
    }
    EXPECT_THAT(order, ElementsAre("ByBlock", "ByLayer", "Dashed", "Continuous"));

    dashed->upgradeOpen();
    // The table was opened before this rename, so the open pointer must see the new name and drop
    // the old.
    dashed->setName("Hidden");
    dashed->downgradeOpen();
    EXPECT_EQ(table->getAt("hidden"), dashed->objectId());
    EXPECT_TRUE(table->getAt("Dashed").isNull());
    EXPECT_EQ(table->getAt("Continuous"), database->getLinetypeContinuousId());
}

TEST_F(SymbolTables, ThreadsLookingUpNamesAtOnceFindWhatOneThreadFinds)
{
    std::vector<QString> asked;
    for (int index = 0; index < 3000; ++index) {
        const QString name = QStringLiteral("Floor %1 Ü").arg(index);
        // Every third name is left out, so 1000 of the 3000 lookups must come back null, and
        // misses are tested beside hits.
        if (index % 3 != 2)
            drawing.addLayer(name);
        asked.push_back(index % 2 ? name.toLower() : name.toUpper());
    }
    const auto table = drawing->getLayerTableId().openAs<OdDbSymbolTable>();
    const auto findAll = [&] {
        std::vector<OdDbObjectId> found;
        for (const QString& name : asked)
            found.push_back(table->getAt(name));
        return found;
    };
    const std::vector<OdDbObjectId> alone = findAll();
    EXPECT_EQ(std::count(alone.begin(), alone.end(), OdDbObjectId()), 1000);

    // The vector has its full size before a thread starts, so the references the threads hold stay
    // valid and each writes to a slot of its own.
    std::vector<std::vector<OdDbObjectId>> together(8);
    std::vector<std::thread> threads;
    for (auto& found : together)
        threads.emplace_back([&] { found = findAll(); });
    // All threads are joined before their results are read; comparing earlier would race with the
    // writing.
    for (std::thread& thread : threads)
        thread.join();
    for (const auto& found : together)
        EXPECT_EQ(found, alone);
}
