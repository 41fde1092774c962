/*
 * Exercises a layer state combo box against a live drawing. The fixture prepares one extra layer
 * and two saved states, and each test then changes layers or states directly, or acts through the
 * box by choosing a row. After a direct change the tests repaint the box before reading its rows.
 * After a choice or a typed undo they mostly read it without repainting, which checks that the box
 * has followed by itself. Dialog answers are set up before the choice that opens the dialog.
 */
#include "controls/LuModelessOperation.h"
#include "controls/layers/LuQtDetailedLayerStateComboBox.h"
#include "dialogs/LuDlgNewLayerState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "library/controls/ControlTest.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QTextEdit>

using testing::ElementsAre;

namespace {

// These texts are compared whole, both in the expected row lists and by the lookup in choose(), so
// the three dots count.
const QString kNew = "New Layer State...";
const QString kManage = "Manage Layer State...";
const QString kUnsaved = "Unsaved Layer State";

class LayerStateBox : public ControlTest {
protected:
    // Members are initialised before this body runs. Walls therefore exists when both states are
    // saved, and the box is created while the drawing does not yet have them.
    LayerStateBox()
    {
        states.saveLayerState("Plan", OdDbLayerState::kAll);
        states.saveLayerState("Print", OdDbLayerState::kAll);
        // Both states record the same layers, so only the restore made last tells which one is
        // current.
        states.restoreLayerState("Print");
    }

    OdDbLayerTableRecordPtr layer(OdDb::OpenMode mode = OdDb::kForRead) const
    {
        return walls.openAs<OdDbLayerTableRecord>(mode);
    }

    // A missing row gives -1 and fails the assertion. That ends only this helper, and the calling
    // test carries on.
    void choose(const QString& row)
    {
        const int at = box->findText(row);
        ASSERT_GE(at, 0) << row.toStdString();
        chooseRow(*box, at);
    }

    /// The user names the new state in its dialog and presses OK.
    void nameNewState(const QString& name, const QString& description = {})
    {
        // The strings are captured by copy because the dialog opens only later, when a row is
        // chosen, after this call has returned.
        dialogs.operate<CLuDlgNewLayerState>([name, description](CLuDlgNewLayerState& dialog) {
            dialog.findChild<QComboBox*>("cbLayerStates")->setEditText(name);
            if (auto* text = dialog.findChild<QTextEdit*>())
                text->setPlainText(description);
            dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    }

    OdDbObjectId walls = drawing.addLayer("Walls");
    OdDbLayerStateManager states{database()};
    CLuQtDetailedLayerStateComboBox* box = add(new CLuQtDetailedLayerStateComboBox(&form, nullptr, true));
};

TEST_F(LayerStateBox, ListTheStatesWithTheOneRestoredLastCurrent)
{
    // The layers match the restored state, so there is no unsaved row and Plan is at index 0. The
    // empty text is the divider before the two commands.
    EXPECT_EQ(rows(painted(*box)), QStringList({"Plan", "Print", "", kNew, kManage}));
    EXPECT_EQ(box->currentText(), "Print");
    EXPECT_EQ(box->itemData(0, Qt::ToolTipRole).toString(), "Plan");
    EXPECT_EQ(box->toolTip(), "Layer State Control");
}

// The layer state command and the other boxes announce what they do to the states; the list is built again after it.
TEST_F(LayerStateBox, IsBuiltAgainWhenAnotherHasChangedTheStates)
{
    // A first painting fills the list, so the new names can appear only if it is built again.
    painted(*box);
    for (const char* announced : {"LAYERSTATE_COMMAND_VALUE", "LAYERSTATE_VALUE"}) {
        // Each pass saves under its own name, so a row left from the first pass cannot satisfy the
        // second.
        const OdString name = OdString("By ") + announced;
        {
            // The inner block ends the operation before the box is painted again.
            const CLuModelessOperation operation(announced);
            states.saveLayerState(name, OdDbLayerState::kAll);
        }
        EXPECT_TRUE(rows(painted(*box)).contains(name)) << announced;
    }
}

TEST_F(LayerStateBox, ChangedLayersAreUnsavedUntilAStateIsChosen)
{
    EXPECT_EQ(painted(*box).currentText(), "Print");
    layer(OdDb::kForWrite)->setIsOff(true);
    // The unsaved row and its divider go in front, moving Plan from index 0 to 2.
    EXPECT_EQ(rows(painted(*box)), QStringList({kUnsaved, "", "Plan", "Print", "", kNew, kManage}));
    EXPECT_EQ(box->currentText(), kUnsaved);

    choose("Print");
    EXPECT_FALSE(layer()->isOff());
    EXPECT_EQ(box->currentText(), "Print");
    EXPECT_EQ(box->itemText(0), "Plan");
    // Exactly one start and one end are expected, so the direct layer change before the choice
    // announced nothing.
    EXPECT_THAT(operations.heard, ElementsAre("+LAYERSTATE_VALUE", "-LAYERSTATE_VALUE"));
    // The layers as they were before the state are kept for going back.
    ASSERT_TRUE(CLuLayErpHandler::RestorePreviousLayerState(document));
    EXPECT_TRUE(layer()->isOff());

    // The restore is one step that U takes back, and the list follows at once.
    choose("Plan");
    EXPECT_FALSE(layer()->isOff());
    type("U");
    EXPECT_TRUE(layer()->isOff());
    EXPECT_EQ(box->currentText(), kUnsaved);
}

TEST_F(LayerStateBox, AStateKeptForGoingBackIsNeverListed)
{
    states.deleteLayerState("Plan");
    states.deleteLayerState("Print");
    states.saveLayerState("ORVEL_LAYERP_3", OdDbLayerState::kAll);
    // Two dividers stand together with no name between them. A drawing with no states at all has
    // just one, as the next test shows.
    EXPECT_EQ(rows(painted(*box)), QStringList({kUnsaved, "", "", kNew, kManage}));
    EXPECT_TRUE(OdDbLayerState::mask(database(), "ORVEL_LAYERP_3") & OdDbLayerState::kHidden);
}

TEST_F(LayerStateBox, ADrawingWithoutStatesOffersToSaveOne)
{
    states.deleteLayerState("Plan");
    states.deleteLayerState("Print");
    EXPECT_EQ(rows(painted(*box)), QStringList({kUnsaved, "", kNew, kManage}));

    nameNewState("Site", "For the site");
    choose(kNew);
    EXPECT_EQ(box->currentText(), "Site");
    EXPECT_EQ(states.layerStateDescription("Site"), "For the site");
    EXPECT_TRUE(states.compareLayerStateToDb("Site"));

    // The save is one step that U takes back, and the list follows at once.
    type("U");
    EXPECT_FALSE(states.hasLayerState("Site"));
    // The rows are read without painting, so the undo itself must have updated the list.
    EXPECT_EQ(rows(*box), QStringList({kUnsaved, "", kNew, kManage}));
}

TEST_F(LayerStateBox, ManagingTheStatesRunsTheLayerStateCommand)
{
    painted(*box);
    choose(kManage);
    type();
    EXPECT_THAT(history(), testing::HasSubstr("LAYERSTATE"));
    // The command row does not stay selected; the box goes back to the current state.
    EXPECT_EQ(box->currentText(), "Print");
}

TEST_F(LayerStateBox, SavingUnderATakenNameAsksAndReplacesOnlyOnOk)
{
    painted(*box);
    // Plan was saved with Walls unlocked, so a locked Walls in it at the end proves that it was
    // replaced.
    layer(OdDb::kForWrite)->setIsLocked(true);
    // One choice uses all four answers in order: name, Cancel, name again, OK. Cancel leads back
    // to the naming dialog, hence the two identical questions.
    nameNewState("Plan");
    dialogs.press(QMessageBox::Cancel);
    nameNewState("Plan");
    dialogs.press(QMessageBox::Ok);
    choose(kNew);
    EXPECT_EQ(dialogs.messages(), QStringList({"Layer state Plan already exists. Do you want to replace it?",
                                               "Layer state Plan already exists. Do you want to replace it?"}));
    EXPECT_EQ(box->currentText(), "Plan");
    const auto saved = states.layerStateData("Plan");
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->find("Walls")->has(OdDbLayerStateLayer::kLocked));
}

TEST_F(LayerStateBox, RestoringAStateThatFreezesTheCurrentLayerSaysSo)
{
    // Walls is frozen only while the state is saved, then thawed and made current, so the restore
    // would have to freeze the current layer.
    layer(OdDb::kForWrite)->setIsFrozen(true);
    states.saveLayerState("Frozen walls", OdDbLayerState::kAll);
    layer(OdDb::kForWrite)->setIsFrozen(false);
    database()->set(OdVar::CLAYER, walls);
    painted(*box);
    choose("Frozen walls");
    EXPECT_EQ(dialogs.messages(), QStringList({"Cannot freeze the active layer."}));
    EXPECT_FALSE(layer()->isFrozen());
}

TEST_F(LayerStateBox, AnUndoOfALayerStepRebuildsWhenItEnds)
{
    for (const auto& [step, rebuilt] : std::vector<std::pair<const char*, bool>>{{"LAYER", true}, {"OTHER", false}}) {
        painted(*box);
        database()->startUndoRecord(step);
        layer(OdDb::kForWrite)->setIsLocked(!layer()->isLocked());
        painted(*box);
        ASSERT_EQ(box->itemText(0), kUnsaved);
        type("U");
        // Either undo unlocks Walls again, but only the step named LAYER rebuilds the list. After
        // OTHER the unsaved row remains until the next painting.
        EXPECT_EQ(box->itemText(0), rebuilt ? "Plan" : kUnsaved) << step;
        if (rebuilt) {
            type("REDO");
            EXPECT_EQ(box->itemText(0), kUnsaved) << step << " redone";
            // Takes back the redone lock, so the next pass starts with Walls unlocked and matching
            // the states.
            type("U");
        }
    }
}

// With nothing to take back or to repeat there is no step name to look at.
TEST_F(LayerStateBox, AnUndoOrRedoWithNothingToDoLeavesTheListAlone)
{
    layer(OdDb::kForWrite)->setIsOff(true);
    for (const auto& [command, answer] : std::vector<std::pair<const char*, const char*>>{
             {"U", "There is nothing to undo."}, {"REDO", "There is nothing to redo."}}) {
        // Without this, the layer change above could be the step that U takes back.
        database()->undoHistory().clear();
        EXPECT_EQ(painted(*box).itemText(0), kUnsaved);
        type(command);
        EXPECT_THAT(history(), testing::HasSubstr(answer));
        EXPECT_EQ(rows(*box), QStringList({kUnsaved, "", "Plan", "Print", "", kNew, kManage})) << command;
        EXPECT_TRUE(layer()->isOff()) << command;
    }
}

// A layer that a state does not hold is turned off by the restore only where the user's setting says so.
TEST_F(LayerStateBox, ALayerThatTheStateDoesNotHoldIsTurnedOffOnlyWhereTheSettingSaysSo)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    // Added after Plan and Print were saved, so neither state holds it.
    const OdDbObjectId later = drawing.addLayer("Later");
    painted(*box);
    for (const bool turnsOff : {false, true}) {
        // Turned on again in each pass, so the result comes from that pass's setting alone.
        later.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsOff(false);
        preferences.Write("Layers", "TurnOffLayersNotInState", OdResBuf::newRb(OdResBuf::kRtInt32, int(turnsOff)));
        choose("Plan");
        EXPECT_EQ(later.openAs<OdDbLayerTableRecord>()->isOff(), turnsOff) << turnsOff;
        // Moves off Plan so that the next pass chooses it afresh.
        choose("Print");
    }
    preferences.Write("Layers", "TurnOffLayersNotInState", nullptr);
}

// On a sheet, where the user's setting says so, a state's colours come back as the viewport's own.
TEST_F(LayerStateBox, OnASheetTheSettingRestoresColoursAsTheViewportsOwn)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write("Layers", "RestoreAsViewportOverrides", OdResBuf::newRb(OdResBuf::kRtInt32, 1));
    layer(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(1));
    states.saveLayerState("Red", OdDbLayerState::kAll);
    // Red holds colour 1 while the layer now has 5. After the restore the layer must still give 5
    // and the viewport 1, so the two results cannot be confused.
    layer(OdDb::kForWrite)->setColor(OdCmColor::fromIndex(5));
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    // Read after the switch of layout, so that it is the sheet's viewport.
    const OdDbObjectId viewport = database()->activeViewportId();
    ASSERT_TRUE(viewport.openAs<OdDbViewport>());
    box->Invalidate();
    painted(*box);
    choose("Red");
    EXPECT_EQ(layer()->color(), OdCmColor::fromIndex(5));
    EXPECT_EQ(layer()->color(viewport), OdCmColor::fromIndex(1));
    preferences.Write("Layers", "RestoreAsViewportOverrides", nullptr);
}

} // namespace
