/*
 * Types layer commands with their answers into a workbench drawing, then checks the outcome
 * through the layer-state and layer-filter managers, the layer records and the command history.
 * Steps within a test build on one another: the state is saved before the lock that restoring it
 * must undo.
 */
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "support/workbench/WorkbenchTest.h"

using testing::HasSubstr;

namespace {

class LayerStateCommands : public WorkbenchTest {
protected:
    OdDbLayerTableRecordPtr walls(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return database()->findRecord(OdDb::Table::Layer, "Walls").openAs<OdDbLayerTableRecord>(mode);
    }
};

TEST_F(LayerStateCommands, SaveRestoreAndGoBackToTheLayersBefore)
{
    type("-LAYER", "New", "Walls", "");
    type("LAYERSTATE", "Save", "Plan", "Description", "Plan", "For the plan", "");
    OdString last;
    OdDbObjectId viewport;
    // Saving alone makes Plan the last restored state; no Restore has run yet.
    EXPECT_TRUE(OdDbLayerStateManager(database()).getLastRestoredLayerState(last, viewport));
    EXPECT_EQ(last, "Plan");
    walls(OdDb::kForWrite)->setIsLocked(true);
    type("LAYERSTATE", "Restore", "Plan", "");
    EXPECT_FALSE(walls()->isLocked());
    EXPECT_EQ(OdDbLayerStateManager(database()).layerStateDescription("Plan"), "For the plan");

    // Takes back the restore, not the lock set directly on the record, so Walls is locked again.
    type("LAYERP");
    EXPECT_TRUE(walls()->isLocked());
    type("LAYERSTATE", "Restore", "Gone", "", "?", "");
    EXPECT_THAT(history(), AllOf(HasSubstr("There is no layer state \"Gone\"."), HasSubstr("\"Plan\"  For the plan")));
    type("LAYERSTATE", "Delete", "Plan", "");
    EXPECT_FALSE(OdDbLayerStateManager(database()).hasLayerState("Plan"));
}

TEST_F(LayerStateCommands, AddFiltersAndChooseTheCurrentOne)
{
    type("-LAYER", "New", "Walls", "New", "Doors", "");
    // NAME=W* is refused for its single "=", and NAME==W* answers the repeated request. Entries,
    // made last, becomes current.
    type("LAYERFILTER", "New", "Walls only", "NAME=W*", "NAME==W*", "Group", "Entries", "Doors, Nothing", "");
    EXPECT_THAT(history(), HasSubstr("\"==\" or \"!=\" was expected after NAME."));
    OdLyLayerFilterPtr root, current;
    odlyGetLayerFilterManager(database())->getFilters(root, current);
    EXPECT_EQ(current->name(), "Entries");
    EXPECT_TRUE(current->filter(database()->findRecord(OdDb::Table::Layer, "Doors").openAs<OdDbLayerTableRecord>()));
    EXPECT_FALSE(current->filter(walls()));

    type("LAYERFILTER", "Current", "Walls only", "Delete", "Entries", "");
    odlyGetLayerFilterManager(database())->getFilters(root, current);
    EXPECT_EQ(current->name(), "Walls only");
    // With Entries deleted, the root holds Walls only and one filter that these commands did not
    // add.
    EXPECT_EQ(root->getNestedFilters().size(), 2);
}

} // namespace
