/*
 * Checks that named layer states can be saved, compared, restored, renamed, deleted and carried
 * through a DXF file. The fixture builds a drawing with two coloured layers and one state manager
 * on it. The tests change those layers behind the manager's back and look at what a restore brings
 * back. Two tests save the drawing and read it into a second database, which then needs a manager
 * of its own.
 */
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

// Copies into std::string so that gmock's substring matchers can be applied to each warning.
std::vector<std::string> texts(const OdStringArray& strings)
{
    std::vector<std::string> all;
    for (const OdString& text : strings)
        all.push_back(text.toStdString());
    return all;
}

using State = OdDbLayerState;

struct LayerStates : testing::Test {
    TestDrawing drawing;
    // Members are initialised in the order they are declared, so the drawing has to come before
    // the manager and the layers that are made from it.
    OdDbLayerStateManager states{drawing.database()};
    OdDbObjectId walls = layer("Walls", 1);
    OdDbObjectId doors = layer("Doors", 3);

    OdDbObjectId layer(const OdString& name, int color)
    {
        const OdDbObjectId id = drawing.addLayer(name);
        open(id)->setColor(OdCmColor::fromIndex(color));
        return id;
    }

    static OdDbLayerTableRecordPtr open(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForWrite)
    {
        return id.openAs<OdDbLayerTableRecord>(mode);
    }

    static int colorOf(OdDbObjectId id) { return open(id, OdDb::kForRead)->color().colorIndex(); }

    /// The drawing, saved and opened again, with what opening it said.
    std::pair<OdDbDatabasePtr, OdStringArray> reopened()
    {
        // The folder is deleted with its file when this returns, so callers have only the database
        // and the warnings to work with.
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("states.dxf"));
        OdDbDatabasePtr again = OdDbDatabase::createObject();
        OdStringArray warnings = again->readFile(folder.filePath("states.dxf"));
        return {again, warnings};
    }
};

TEST_F(LayerStates, RestoreTheMaskedPropertiesAndCompareWithThem)
{
    ASSERT_EQ(states.saveLayerState("Plan", State::kAll), eOk);
    open(walls)->setIsOff(true);
    open(walls)->setColor(OdCmColor::fromIndex(5));
    open(doors)->setIsLocked(true);
    // Three differences stand against the state here: Walls is off and has colour 5 instead of 1,
    // and Doors is locked.
    EXPECT_FALSE(states.compareLayerStateToDb("Plan"));

    ASSERT_EQ(states.restoreLayerState("Plan"), eOk);
    EXPECT_FALSE(open(walls, OdDb::kForRead)->isOff());
    EXPECT_EQ(colorOf(walls), 1);
    EXPECT_FALSE(open(doors, OdDb::kForRead)->isLocked());
    EXPECT_TRUE(states.compareLayerStateToDb("Plan"));

    OdString last;
    OdDbObjectId viewport;
    EXPECT_TRUE(states.getLastRestoredLayerState(last, viewport));
    EXPECT_EQ(last, "Plan");
    EXPECT_EQ(states.restoreLayerState("Missing"), eKeyNotFound);
    EXPECT_FALSE(states.compareLayerStateToDb("Missing"));
}

// A state keeps more than its mask names: the on/off value is restored below although the mask is
// colour alone. The mask only chooses what a plain restore applies.
TEST_F(LayerStates, RestoreOnlyWhatTheMaskOrTheCallerAsksFor)
{
    states.saveLayerState("Colours", State::kColor);
    open(walls)->setColor(OdCmColor::fromIndex(5));
    open(walls)->setIsOff(true);
    EXPECT_FALSE(states.compareLayerStateToDb("Colours"));

    const int onOnly = State::kOn;
    // The mask passed by pointer replaces the stored one for this call, so Walls comes on again
    // but keeps colour 5. The next call passes none, and the stored mask brings back colour 1.
    states.restoreLayerState("Colours", {}, 0, &onOnly);
    EXPECT_FALSE(open(walls, OdDb::kForRead)->isOff());
    EXPECT_EQ(colorOf(walls), 5);
    states.restoreLayerState("Colours");
    EXPECT_EQ(colorOf(walls), 1);
}

TEST_F(LayerStates, TurnOffNewLayersOnlyWhenAskedAndNeverFreezeTheCurrentOne)
{
    open(doors)->setIsFrozen(true);
    states.saveLayerState("Plan", State::kAll);
    // The state now says frozen while the layer is thawed and current, so a restore that applied
    // it blindly would freeze the current layer.
    open(doors)->setIsFrozen(false);
    drawing->set(OdVar::CLAYER, doors);
    const OdDbObjectId added = layer("Added", 2);

    states.restoreLayerState("Plan");
    EXPECT_FALSE(open(added, OdDb::kForRead)->isOff());
    EXPECT_FALSE(open(doors, OdDb::kForRead)->isFrozen());
    states.restoreLayerState("Plan", {}, State::kUndefTurnOff);
    EXPECT_TRUE(open(added, OdDb::kForRead)->isOff());
    // Layer zero was there when the state was saved, so the flag, which acts on layers unknown to
    // the state, leaves it on.
    EXPECT_FALSE(open(drawing->getLayerZeroId(), OdDb::kForRead)->isOff());
}

TEST_F(LayerStates, SavingOverAStateKeepsItsDescriptionAndDeletingRemovesIt)
{
    ASSERT_EQ(State::save(drawing.database(), "Plan", State::kOn, "For the plan"), eOk);
    // The second save passes no description. The one given first must stay while the mask grows
    // from kOn to kAll.
    states.saveLayerState("Plan", State::kAll);
    EXPECT_EQ(states.layerStateDescription("Plan"), "For the plan");
    EXPECT_EQ(states.layerStateMask("Plan"), State::kAll);
    EXPECT_EQ(states.saveLayerState("", State::kAll), eInvalidInput);

    EXPECT_EQ(states.renameLayerState("Plan", "Site"), eOk);
    EXPECT_EQ(states.layerStateDescription("Site"), "For the plan");
    EXPECT_EQ(states.deleteLayerState("Site"), eOk);
    EXPECT_EQ(states.deleteLayerState("Site"), eKeyNotFound);
    OdStringArray names;
    states.getLayerStateNames(names);
    EXPECT_TRUE(names.empty());
}

TEST_F(LayerStates, SurviveSavingAndOpening)
{
    open(walls)->setIsFrozen(true);
    open(doors)->setColor(OdCmColor(std::uint8_t(10), std::uint8_t(20), std::uint8_t(30)));
    open(doors)->setTransparency(OdCmTransparency::fromPercent(40));
    State::save(drawing.database(), "Plan", State::kAll, "For the plan");
    // Restoring makes Plan the last restored state, which the end of the test expects to find in
    // the file too.
    states.restoreLayerState("Plan");
    const auto saved = states.layerStateData("Plan");

    const auto [again, warnings] = reopened();
    EXPECT_TRUE(warnings.empty());
    OdDbLayerStateManager read(again);
    EXPECT_EQ(read.layerStateData("Plan"), saved);
    EXPECT_TRUE(read.compareLayerStateToDb("Plan"));
    OdString last;
    OdDbObjectId viewport;
    EXPECT_TRUE(read.getLastRestoredLayerState(last, viewport));
    EXPECT_EQ(last, "Plan");
}

TEST_F(LayerStates, ValuesThatDoNotReadAreReportedKeptAndLeftAloneOnRestore)
{
    states.saveLayerState("Plan", State::kAll);
    const OdDbObjectPtr table = drawing->getLayerTableId().openObject();
    const auto record = OdDbXrecord::cast(
        OdDbDictionary::cast(
            OdDbDictionary::cast(table->openExtensionDictionary())->getAt("ACAD_LAYERSTATES", OdDb::kForRead))
            ->getAt("Plan", OdDb::kForWrite));
    // A handmade record: a mask, one layer name, then a colour and a lineweight that are both
    // refused on reading. Doors is not mentioned at all.
    OdResBufPtr items = OdResBufBuilder()
                            .add(91, std::int32_t(State::kAll))
                            .add(8, OdString("Walls"))
                            .add(62, std::int16_t(999))
                            .add(370, std::int16_t(7))
                            .first();
    record->setFromRbChain(items);
    // Set before saving, so that 4 is the colour the layer has in the file. A restore that used
    // the unreadable value, or a default for it, would change it.
    open(walls)->setColor(OdCmColor::fromIndex(4));

    const auto [again, warnings] = reopened();
    EXPECT_THAT(texts(warnings), ElementsAre(HasSubstr("colour for layer \"Walls\" that cannot be read"),
                                             HasSubstr("lineweight for layer \"Walls\" that cannot be read")));
    OdDbLayerStateManager read(again);
    // Narrowing the mask to colour makes the restore reach for the very value that could not be
    // read.
    read.setLayerStateMask("Plan", State::kColor);
    read.restoreLayerState("Plan");
    EXPECT_EQ(again->findRecord(OdDb::Table::Layer, "Walls").openAs<OdDbLayerTableRecord>()->color().colorIndex(), 4);
    EXPECT_EQ(read.problems().size(), 2u);
}

} // namespace
