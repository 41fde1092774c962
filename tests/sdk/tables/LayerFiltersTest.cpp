/*
 * Exercises layer filters from the text of a condition to the saved file. Conditions are parsed
 * and tried on two layers that the fixture sets apart by color and lock. Filter trees are fetched
 * with getFilters, changed, handed back with setFilters, and compared after the drawing was
 * written and read into a new database. storeRaw bypasses the manager and writes the stored items
 * directly, so that tests can give the reader conditions, kinds and depths that it has to report.
 */
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layerfilters/OdLyFilterExpression.h"
#include "sdk/database/layerfilters/OdLyInUseFilter.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/layerfilters/OdLyLayerGroup.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerTable.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

std::vector<std::string> texts(const OdStringArray& strings)
{
    std::vector<std::string> all;
    for (const OdString& text : strings)
        all.push_back(text.toStdString());
    return all;
}

struct LayerFilters : testing::Test {
    TestDrawing drawing;
    OdDbObjectId wall = drawing.addLayer("Wall-North");
    OdDbObjectId door = drawing.addLayer("Door");

    LayerFilters()
    {
        // Door keeps its defaults, so a condition on color or lock can tell the two layers apart.
        const auto record = wall.openAs<OdDbLayerTableRecord>(OdDb::kForWrite);
        record->setColor(OdCmColor::fromIndex(1));
        record->setIsLocked(true);
    }

    OdDbLayerTableRecordPtr layer(OdDbObjectId id) const { return id.openAs<OdDbLayerTableRecord>(); }

    std::pair<OdDbDatabasePtr, OdStringArray> reopened()
    {
        // The folder and the file in it are deleted on return; the tests work on what was read.
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("filters.dxf"));
        OdDbDatabasePtr again = OdDbDatabase::createObject();
        OdStringArray warnings = again->readFile(folder.filePath("filters.dxf"));
        return {again, warnings};
    }

    void storeRaw(OdResBufPtr items)
    {
        const OdDbObjectPtr table = drawing->getLayerTableId().openObject(OdDb::kForWrite);
        const OdDbXrecordPtr record = OdDbXrecord::createObject();
        record->setFromRbChain(items);
        // This entry of the layer table's extension dictionary is what the filters are read from
        // on opening.
        OdDbDictionary::cast(table->openExtensionDictionary(OdDb::kForWrite))->setAt("LAYERFILTERS", record);
    }
};

TEST_F(LayerFilters, ConditionsTakeLayersByTheirProperties)
{
    // Each pair holds the answers for Wall-North and Door. An empty condition takes both, quotes
    // are optional and names ignore case. NOT applies to the comparison after it: Wall-North has
    // color 1 but is locked, Door is unlocked but has another color, so neither passes.
    const std::pair<const char*, std::pair<bool, bool>> cases[] = {
        {"", {true, true}},
        {"NAME==\"Wall*\"", {true, false}},
        {"name==wall*", {true, false}},
        {"NAME!=\"Wall*\"", {false, true}},
        {"COLOR==\"1\" AND LOCKED==\"TRUE\"", {true, false}},
        {"COLOR==\"1\" AND NOT LOCKED==\"TRUE\"", {false, false}},
        {"(NAME==D* OR COLOR==\"1\") AND OFF==FALSE", {true, true}},
        {"LINETYPE==\"Continuous\" AND LINEWEIGHT==Default", {true, true}},
    };
    for (const auto& [text, expected] : cases) {
        QString error;
        const auto condition = OdLyFilterExpression::parse(text, &error);
        ASSERT_TRUE(condition) << text << ": " << error.toStdString();
        EXPECT_EQ(condition->accepts(*layer(wall)), expected.first) << text;
        EXPECT_EQ(condition->accepts(*layer(door)), expected.second) << text;
    }
}

TEST_F(LayerFilters, ConditionsThatDoNotReadSayWhy)
{
    const std::pair<const char*, const char*> cases[] = {
        {"NAME=\"A\"", "\"==\" or \"!=\" was expected after NAME."},
        {"SIZE==\"1\"", "\"SIZE\" is no property."},
        {"(NAME==A", "A \")\" is missing."},
        {"NAME==\"A", "A closing quote is missing."},
        {"NAME==A AND", "A property was expected."},
        {"NAME==A B", "\"B\" was not expected."},
    };
    for (const auto& [text, reason] : cases) {
        QString error;
        EXPECT_FALSE(OdLyFilterExpression::parse(text, &error)) << text;
        EXPECT_EQ(error.toStdString(), reason) << text;
    }
    QString error;
    // The closing brackets are missing too, but the nesting limit is met first and is what gets
    // reported.
    EXPECT_FALSE(OdLyFilterExpression::parse(QString(200, '(') + "NAME==A", &error));
    EXPECT_EQ(error, "The condition nests too deeply.");

    const OdLyLayerFilterPtr filter = OdLyLayerFilter::createObject();
    filter->setFilterExpression("NAME==A");
    // A condition that cannot be parsed is refused, and the earlier one stays.
    EXPECT_EQ(filter->setFilterExpression("NAME="), eInvalidInput);
    EXPECT_EQ(filter->filterExpression(), "NAME==A");
}

TEST_F(LayerFilters, TheTreeAndTheCurrentFilterSurviveSavingAndOpening)
{
    const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(drawing.database());
    OdLyLayerFilterPtr root, current;
    ASSERT_EQ(manager->getFilters(root, current), eOk);
    EXPECT_EQ(current, root);
    EXPECT_EQ(root->isA()->name(), "OdLyRootFilter");
    // A new drawing has one filter under the root, so those added below start at index 1.
    ASSERT_EQ(root->getNestedFilters().size(), 1);
    EXPECT_EQ(root->getNestedFilters()[0]->isA()->name(), "OdLyInUseFilter");

    const OdLyLayerFilterPtr walls = OdLyLayerFilter::createObject();
    walls->setName("Walls");
    walls->setFilterExpression("NAME==\"Wall*\"");
    const OdLyLayerGroupPtr doors = OdLyLayerGroup::createObject();
    doors->setName("Doors");
    doors->addLayerId(door);
    root->addNested(walls.get());
    walls->addNested(doors.get());
    // walls already holds doors, so this would close a loop in the tree.
    EXPECT_EQ(doors->addNested(walls.get()), eInvalidInput);
    ASSERT_EQ(manager->setFilters(root, doors), eOk);

    const auto [again, warnings] = reopened();
    EXPECT_TRUE(warnings.empty());
    odlyGetLayerFilterManager(again)->getFilters(root, current);
    ASSERT_EQ(root->getNestedFilters().size(), 2);
    const OdLyLayerFilterPtr readWalls = root->getNestedFilters()[1];
    EXPECT_EQ(readWalls->name(), "Walls");
    EXPECT_TRUE(readWalls->filter(again->findRecord(OdDb::Table::Layer, "Wall-North").openAs<OdDbLayerTableRecord>()));
    ASSERT_EQ(readWalls->getNestedFilters().size(), 1);
    // The current filter is the very object in the tree, not an equal copy.
    EXPECT_EQ(current, readWalls->getNestedFilters()[0]);
    EXPECT_EQ(current->parent(), readWalls.get());
    // The group holds layer ids; after reading they must point to the new drawing's Door.
    EXPECT_TRUE(current->filter(again->findRecord(OdDb::Table::Layer, "Door").openAs<OdDbLayerTableRecord>()));
    EXPECT_FALSE(current->filter(again->findRecord(OdDb::Table::Layer, "0").openAs<OdDbLayerTableRecord>()));
}

TEST_F(LayerFilters, FiltersFromAFileThatDoNotReadAreReportedAndKept)
{
    // Group 302 names the current filter. Each filter then gives its kind in 70, its depth in 71,
    // its name in 1 and its condition in 300. "Strange" has depth 4 with nothing at depth 3 before
    // it, so it earns two warnings.
    storeRaw(OdResBufBuilder()
                 .add(302, OdString("Gone"))
                 .add(70, std::int16_t(0))
                 .add(71, std::int16_t(1))
                 .add(1, OdString("Broken"))
                 .add(300, OdString("NAME==\"A"))
                 .add(70, std::int16_t(7))
                 .add(71, std::int16_t(4))
                 .add(1, OdString("Strange"))
                 .add(300, OdString("COLOR==1"))
                 .first());
    const auto [again, warnings] = reopened();
    EXPECT_THAT(texts(warnings), ElementsAre(HasSubstr("\"Broken\" has a condition that cannot be read"),
                                             HasSubstr("\"Strange\" is of a kind that is not known"),
                                             HasSubstr("\"Strange\" is nested under no filter"),
                                             HasSubstr("current layer filter \"Gone\"")));

    const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(again);
    OdLyLayerFilterPtr root, current;
    manager->getFilters(root, current);
    const OdLyLayerFilterPtr broken = root->getNestedFilters()[1];
    EXPECT_FALSE(broken->isValid());
    // An unreadable condition makes the filter turn the layer away, unlike an empty one, which
    // takes it.
    EXPECT_FALSE(broken->filter(again->findRecord(OdDb::Table::Layer, "Door").openAs<OdDbLayerTableRecord>()));
    // Handing the tree back must not drop what could not be read: the broken text and the kind 7
    // remain.
    manager->setFilters(root, root);
    manager->getFilters(root, current);
    EXPECT_EQ(root->getNestedFilters()[1]->filterExpression(), "NAME==\"A");
    EXPECT_EQ(root->getNestedFilters()[2]->storedKind(), 7);
}

TEST_F(LayerFilters, FiltersNestedTooDeeplyInAFileAreShownAtTheTop)
{
    OdResBufBuilder items;
    // Builds one chain in which each filter is nested in the one before and named by its depth.
    for (int depth = 1; depth <= 70; ++depth)
        items.add(70, std::int16_t(0)).add(71, std::int16_t(depth)).add(1, OdString::number(depth));
    storeRaw(items.first());
    const auto [again, warnings] = reopened();
    EXPECT_THAT(texts(warnings), testing::Contains(HasSubstr("\"65\" is nested too deeply")));
    OdLyLayerFilterPtr root, current;
    odlyGetLayerFilterManager(again)->getFilters(root, current);
    // Index 0 is the in-use filter and 1 the filter "1" with its chain, so "65" is the first one
    // moved up to the root: 64 levels are accepted.
    EXPECT_EQ(root->getNestedFilters()[2]->name(), "65");
}

TEST_F(LayerFilters, InUseFilterTakesTheLayersThatSomethingLiesOn)
{
    drawing.addLine({0, 0}, {1, 1}).openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(door);
    // The in-use filter relies on this data, so it is gathered after the line has been put on
    // Door.
    drawing->getLayerTableId().openAs<OdDbLayerTable>()->generateUsageData();
    const OdLyLayerFilterPtr inUse = OdLyInUseFilter::createObject();
    EXPECT_TRUE(inUse->filter(layer(door)));
    EXPECT_FALSE(inUse->filter(layer(wall)));
    EXPECT_FALSE(inUse->allowNested());
}

} // namespace
