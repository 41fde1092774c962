/*
 * Tests the boxes that list a drawing's layers: what they show, what a choice writes, and how
 * presses in the detailed box's open list switch a layer. The boxes catch up with the drawing when
 * they are painted, so a test usually changes the drawing, paints the box and then reads its rows
 * or chooses one. What happened is read back from the database, the undo history, the messages
 * shown and the operations heard. The fixtures build on each other: the basic one brings three
 * layers, a second opens the detailed list, and a third reopens the drawing from an edited file.
 */
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/layers/LuQtLayerStandardComboBox.h"
#include "kernel/commands/LuCommand.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuActionRecorder.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuUIManager.h"
#include "kernel/ui/LuUIStyle.h"
#include "library/controls/ControlTest.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/layerfilters/OdLyInUseFilter.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/layerfilters/OdLyLayerGroup.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "widgets/colour/LuQtColorPicker.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>

#include <optional>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

/// A command that changes nothing, under the name given.
class DoingNothing : public CLuCommand {
public:
    using CLuCommand::CLuCommand;
    // Nothing needs to run, as the box looks at the command's name when it is told of its end.
    int Execute(CLuCommandContext*) override { return LuResult::kNormal; }
};

class LayerBoxes : public ControlTest {
protected:
    OdDbObjectId layer(const OdString& name, std::function<void(OdDbLayerTableRecord&)> set = {})
    {
        const OdDbObjectId id = drawing.addLayer(name);
        // Without a function the layer stays as addLayer made it.
        if (set)
            set(*id.openAs<OdDbLayerTableRecord>(OdDb::kForWrite));
        return id;
    }

    OdDbObjectId lineOn(OdDbObjectId layer)
    {
        // The counter gives each line its own end point: the first ends at 1,1 and the second at
        // 1,2.
        const OdDbObjectId line = drawing.addLine({0, 0}, {1, double(++m_lines)});
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
        return line;
    }

    static OdDbObjectId layerOf(OdDbObjectId entity) { return entity.openAs<OdDbEntity>()->layerId(); }
    static OdDbLayerTableRecordPtr record(OdDbObjectId id) { return id.openAs<OdDbLayerTableRecord>(); }

    static void choose(QComboBox& box, const QString& row)
    {
        const int at = box.findText(row);
        ASSERT_GE(at, 0) << row.toStdString();
        // Qt reports a changed index only, so choosing the row that is already current does
        // nothing.
        box.setCurrentIndex(at);
    }

    // These three layers are in each test's drawing besides "0", which is why they turn up in the
    // expected lists.
    OdDbObjectId frozen = layer("Frozen", [](auto& l) { l.setIsFrozen(true); });
    OdDbObjectId off = layer("Off", [](auto& l) { l.setIsOff(true); });
    OdDbObjectId walls = layer("Walls");

private:
    // Initialised after the layers above, so their initialisers must not call lineOn.
    int m_lines = 0;
};

TEST_F(LayerBoxes, ListLayersInNaturalOrderAndGreyThoseThatCannotBeUsed)
{
    layer("Layer10");
    layer("layer2");
    layer("Layer1");
    // A name that begins with an asterisk is left out of the list.
    layer("*Hidden");
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    // Digits compare as numbers and case does not count, so "layer2" stands between "Layer1" and
    // "Layer10".
    EXPECT_EQ(rows(painted(box)), QStringList({"0", "Frozen", "Layer1", "layer2", "Layer10", "Off", "Walls"}));
    const auto foreground = [&](const QString& text) { return box.itemData(box.findText(text), Qt::ForegroundRole); };
    EXPECT_EQ(foreground("Frozen").value<QColor>(), QColor(Qt::gray));
    // A layer that is off keeps the normal colour, because it can still be made current; a frozen
    // one cannot.
    EXPECT_FALSE(foreground("Off").isValid());
    EXPECT_EQ(box.currentText(), "0");
    EXPECT_EQ(box.itemData(box.findText("Walls"), Qt::ToolTipRole).toString(), "Walls");
}

TEST(LayerOrder, NamesCompareByTheirNumbersAndShorterFirst)
{
    // A result of 0 does not mean the same name: case and leading zeros are passed over, so
    // "Layer007" equals "Layer7" but comes before "Layer8".
    const struct {
        const char* first;
        const char* second;
        int sign;
    } cases[] = {{"Layer2", "Layer10", -1},
                 {"layer2", "Layer2", 0},
                 {"A1", "A1B", -1},
                 {"A1B", "A1", 1},
                 {"Wall", "Walls", -1},
                 {"", "a", -1},
                 {"x", "x", 0},
                 {"7", "", 1},
                 {"a1b9", "a1b10", -1},
                 {"Layer007", "Layer8", -1},
                 {"Layer007", "Layer7", 0}};
    for (const auto& [first, second, sign] : cases) {
        const int order = naturalCompare(first, second);
        // Reduces the order to its sign, since its size is not part of the promise: 5 gives 1 - 0
        // = 1 and -5 gives 0 - 1 = -1.
        EXPECT_EQ((order > 0) - (order < 0), sign) << first << " and " << second;
    }
}

TEST_F(LayerBoxes, AnObjectOnALockedLayerLeavesTheSelectionAndTheOthersTakeTheChoice)
{
    const OdDbObjectId locked = layer("Locked");
    const OdDbObjectIdArray lines = {lineOn(walls), lineOn(walls)};
    // Put on the layer before it is locked, as a lock keeps the objects on it from being changed.
    const OdDbObjectId held = lineOn(locked);
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    select({lines[0], lines[1], held});
    choose(painted(box), "0");
    for (const OdDbObjectId line : lines)
        EXPECT_EQ(layerOf(line), database()->getLayerZeroId());
    EXPECT_EQ(layerOf(held), locked);
    // Of the three lines selected, only the held one is counted; the other two have moved to "0".
    EXPECT_THAT(dialogs.messages(), ElementsAre("1 locked object(s) not updated and removed from the selection set."));
}

TEST_F(LayerBoxes, ShowTheLayerOfTheSelectionOrVaries)
{
    CLuQtLayerComboBox toolbar(&form, nullptr, true);
    CLuQtLayerStandardComboBox picker(&form, nullptr, true);
    add(&toolbar);
    add(&picker);
    const OdDbObjectId first = lineOn(walls);
    select({first});
    EXPECT_EQ(painted(toolbar).currentText(), "Walls");
    select({first, lineOn(off)});
    EXPECT_EQ(painted(toolbar).currentText(), "*VARIES*");
    // The text for mixed layers is a row of its own, added after the layers.
    EXPECT_EQ(toolbar.currentIndex(), toolbar.count() - 1);
    EXPECT_EQ(toolbar.toolTip(), "*VARIES*");
    // For the same two lines this box shows the first one's layer and has no text for mixed ones.
    EXPECT_EQ(painted(picker).currentText(), "Walls");
    EXPECT_EQ(picker.toolTip(), "Layers Manager");
}

// The tool bar box's tip names the layer it shows, but not where a ribbon's panel stands around it.
TEST_F(LayerBoxes, TheToolTipNamesTheShownLayerWithoutARibbon)
{
    CLuUIManager& manager = *GetLuSystemServices()->GetUIManager();
    // The manager serves the whole program, so the setting is remembered and put back at the end.
    const bool ribbon = manager.IsRibbonShown();
    manager.SetRibbonShown(true);
    CLuQtLayerComboBox toolbar(&form, nullptr, true);
    add(&toolbar);
    select({lineOn(walls)});
    EXPECT_EQ(painted(toolbar).currentText(), "Walls");
    EXPECT_EQ(toolbar.toolTip(), "Layers Manager");
    manager.SetRibbonShown(false);
    // Makes the next painting rebuild the box, and with it the tip.
    toolbar.Invalidate();
    EXPECT_EQ(painted(toolbar).toolTip(), "Walls");
    manager.SetRibbonShown(ribbon);
}

// The box follows the current layer however it is set, and the end of the command that deletes layers, however its
// name is written; the end of another command leaves the list as it is.
TEST_F(LayerBoxes, FollowTheCurrentLayerAndTheDeletionOfLayers)
{
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    EXPECT_EQ(painted(box).currentText(), "0");
    database()->set(OdVar::CLAYER, walls);
    EXPECT_EQ(painted(box).currentText(), "Walls");
    for (const auto& [name, rebuilt] : {std::pair{"_DeleteLayer", true}, {"_DELETELAYER", true}, {"_LAYER", false}}) {
        // The box has to be valid before each round, so that an invalid one afterwards is the work
        // of this command alone.
        ASSERT_TRUE(painted(box).IsValid());
        const OdEdCommandPtr command = odNew<DoingNothing>(name);
        // The end is announced to the box directly and no command runs, so the drawing stays the
        // same and only the name can make a difference.
        box.commandEnded(command.get(), nullptr);
        EXPECT_EQ(box.IsValid(), !rebuilt) << name;
    }
}

// A layer given to a box that was never shown fills its list, and is chosen as the user would choose it.
TEST_F(LayerBoxes, ALayerGivenToABoxNotYetBuiltIsChosenAsByTheUser)
{
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    {
        // Emptying the box silently puts it into the state of one that was never filled, without
        // counting as a choice.
        const QSignalBlocker quiet(&box);
        box.clear();
    }
    // The row does not exist yet, so the box has to fill its list before it can find the layer.
    box.setCurrentValue(walls);
    EXPECT_EQ(box.currentText(), "Walls");
    EXPECT_EQ(database()->get(OdVar::CLAYER), walls);
    EXPECT_THAT(operations.heard, ElementsAre("+LAYER_VALUE", "-LAYER_VALUE"));
}

TEST_F(LayerBoxes, MakeAChosenLayerCurrentUnlessItIsFrozen)
{
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    choose(painted(box), "Frozen");
    // The refusal leaves CLAYER alone and puts the box back to "0", so it does not go on showing a
    // layer that is not current.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].startsWith("Specified layer cannot be made active."));
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->getLayerZeroId());
    EXPECT_EQ(box.currentText(), "0");

    choose(box, "Off");
    // Unlike a frozen layer, one that is off is accepted, with a notice.
    EXPECT_EQ(dialogs.messages().last(), "The active layer is hidden.");
    EXPECT_EQ(database()->get(OdVar::CLAYER), off);
    // The refused choice also announces both its start and its end, so the two stay paired for
    // whoever listens.
    EXPECT_THAT(operations.heard, ElementsAre("+LAYER_VALUE", "-LAYER_VALUE", "+LAYER_VALUE", "-LAYER_VALUE"));
    // The layers as they were before the choice made are kept for going back; the refused one kept nothing.
    EXPECT_TRUE(CLuLayErpHandler::RestorePreviousLayerState(document));
    // Only the accepted choice kept a state, so there is nothing left for a second step back.
    EXPECT_FALSE(CLuLayErpHandler::RestorePreviousLayerState(document));
}

// A layer erased while the list still offers it is no choice: nothing is written and the box shows what is there.
TEST_F(LayerBoxes, ALayerErasedSinceTheListWasBuiltChangesNothing)
{
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    const OdDbObjectId line = lineOn(walls);
    select({line});
    const int row = painted(box).findText("Off");
    ASSERT_GE(row, 0);
    // Erased after the last painting, so the list still has the row and the choice below meets an
    // id whose layer is gone.
    off.openObject(OdDb::kForWrite)->erase();
    box.setCurrentIndex(row);
    EXPECT_EQ(layerOf(line), walls);
    EXPECT_THAT(dialogs.messages(), IsEmpty());
    // The next painting drops the row.
    EXPECT_FALSE(rows(painted(box)).contains("Off"));
}

TEST_F(LayerBoxes, AChoiceAfterASwitchToAnotherDrawingIsOneOfThatDrawingsLayers)
{
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    const int wallsRow = painted(box).findText("Walls");
    ASSERT_GE(wallsRow, 0);

    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDatabase* second = documents->AddDocument(CLuDatabase::Create())->GetDatabase();
    // Both drawings have a layer of the same name under different ids, so the checks below show
    // which drawing's layer was taken.
    const OdDbObjectId secondWalls = TestDrawing(second).addLayer("Walls");
    // Before the box is painted again it offers nothing of the drawing left.
    box.setCurrentIndex(wallsRow);
    // A row number from the first drawing's list must not choose a layer in the second.
    EXPECT_EQ(second->get(OdVar::CLAYER), second->getLayerZeroId());

    choose(painted(box), "Walls");
    EXPECT_EQ(second->get(OdVar::CLAYER), secondWalls);
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->getLayerZeroId());

    // Closing the second drawing brings back the first, and the painting that follows lists its
    // layers again.
    documents->CloseDocument(documents->GetDocument(second));
    choose(painted(box), "Walls");
    EXPECT_EQ(database()->get(OdVar::CLAYER), walls);
}

TEST_F(LayerBoxes, MoveTheSelectionToAChosenLayerInOneStep)
{
    const OdDbObjectIdArray lines = {lineOn(walls), lineOn(walls), lineOn(walls)};
    // Taken after the lines are made and before the choice, so a single undo has to lead back
    // exactly here; one step for each line would leave two of them moved.
    const auto before = drawing.snapshot();
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    select(lines);
    choose(painted(box), "Off");
    EXPECT_THAT(dialogs.messages(),
                ElementsAre("3 entities changed to a frozen or hidden layer and removed from the selection set."));
    for (const OdDbObjectId line : lines)
        EXPECT_EQ(layerOf(line), off);
    // With objects selected the choice moves them and leaves the current layer as it was.
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->getLayerZeroId());
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(LayerBoxes, KeepTheDialogsLayerOutOfTheDrawing)
{
    CLuQtLayerStandardComboBox picker(&form);
    add(&picker);
    const auto before = drawing.snapshot();
    picker.setCurrentValue(walls);
    EXPECT_EQ(picker.currentText(), "Walls");
    // Painting again must not replace the value given by the drawing's current layer.
    EXPECT_EQ(painted(picker).currentText(), "Walls");
    picker.setCurrentValue(database()->getLayerZeroId());
    EXPECT_EQ(painted(picker).currentText(), "0");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(LayerBoxes, ShortenLongNamesToTheWidth)
{
    const OdString name = "A very long name of a layer that does not fit into a narrow box";
    layer(name);
    CLuQtLayerComboBox box(&form, nullptr, true);
    add(&box);
    box.setFixedWidth(120);
    // U+2026 is the ellipsis, and just the one long name needs it at 120 pixels.
    EXPECT_EQ(rows(painted(box)).filter(QStringLiteral("\u2026")).size(), 1);
    EXPECT_FALSE(rows(box).contains(name));
    box.setFixedWidth(900);
    // No painting is asked for in between: the new width alone brings the full name back.
    EXPECT_TRUE(rows(box).contains(name));
}

/// Notes each change of a layer among the announcements that it hears with, as "modified NAME".
class LayerChanges : public OdDbDatabaseReactor {
public:
    // The vector belongs to the caller and must outlive this object. Sharing it with the
    // operations' listener keeps both kinds of event in one order.
    LayerChanges(OdDbDatabase* database, std::vector<std::string>& heard)
        : m_heard(heard), m_registration(database->reactors().subscribe(this))
    {}

private:
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override
    {
        // The cast gives null for objects of other classes, which are passed over.
        if (const OdDbLayerTableRecord* layer = OdDbLayerTableRecord::cast(object).get())
            m_heard.push_back("modified " + layer->getName().toStdString());
    }

    // Declared before the registration, so it is bound when the subscription starts and still
    // there when the subscription ends.
    std::vector<std::string>& m_heard;
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
};

/// The detailed box with its list open, in the model.
class DetailedLayerBox : public LayerBoxes {
protected:
    DetailedLayerBox()
    {
        box->setFixedWidth(400);
        // The list has to be open before a press, since the place of a row is asked from the shown
        // view.
        painted(*box).showPopup();
    }

    /// Presses at x in the row of the layer.
    void pressAt(int x, const QString& layer)
    {
        CLuLayerItemView* view = box->itemView();
        const int row = box->findText(layer);
        ASSERT_GE(row, 0) << layer.toStdString();
        const int y = view->visualRect(view->model()->index(row, 0)).center().y();
        // x counts from the view's left edge and chooses the cell, while y, the middle of the row,
        // chooses the layer.
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, {x, y});
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, {x, y});
        // The colour cell's picker opens once the press has been handled.
        QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
        // Comes last, after the press and a picker that it may have opened, so that the next press
        // finds the box's signals working again.
        view->restoreComboSignals();
    }

    // Made by the member initialiser, so the constructor's body can already use it.
    CLuQtDetailedLayerComboBox* box = add(new CLuQtDetailedLayerComboBox(&form, nullptr, true));
};

TEST_F(DetailedLayerBox, AColourGivenInTheListIsAnUndoStepOfItsOwn)
{
    const auto before = drawing.snapshot();
    // Gives the colour without a press or a picker, so the single undo step comes from the box's
    // own change.
    box->changeColor(box->model()->index(box->findText("Walls"), 0), OdCmColor::fromIndex(3));
    EXPECT_EQ(record(walls)->color(), OdCmColor::fromIndex(3));
    EXPECT_THAT(database()->undoHistory().undoNames(1), ElementsAre("LAYER CONTROL"));
    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(DetailedLayerBox, PressesInTheCellsSwitchTheLayerAndKeepTheListOpen)
{
    // The place pressed, a label for messages, the state expected afterwards, and the keyword that
    // a recording should hold.
    struct Case {
        int x;
        const char* heard;
        std::function<bool(const OdDbLayerTableRecord&)> switched;
        const char* recorded;
    };
    // Each pair of neighbours presses the two edges of a cell: 1 and 16 for the first, 17 and 32
    // for the second, 33 and 48 for the third. The cell is (x - 1) / 16, so 16 gives 0 and 17
    // gives 1. The second press of a pair takes the first one back, so the layer ends as it began.
    const Case cases[] = {
        {1, "off", [](const auto& l) { return l.isOff(); }, "_OFF"},
        {16, "on", [](const auto& l) { return !l.isOff(); }, "_ON"},
        {17, "frozen", [](const auto& l) { return l.isFrozen(); }, "_FREEZE"},
        {32, "thawed", [](const auto& l) { return !l.isFrozen(); }, "_THAW"},
        {33, "locked", [](const auto& l) { return l.isLocked(); }, "_LOCK"},
        {48, "unlocked", [](const auto& l) { return !l.isLocked(); }, "_UNLOCK"},
    };
    // A recording of the user's actions notes each switch as the layer command would take it.
    CLuActionRecorder& recorder = *document->GetActionRecorder();
    recorder.SetRecording(true);
    // The change is heard of within the switch, so that whoever waits for its end finds the layer switched.
    const LayerChanges changes(database(), operations.heard);
    for (const Case& test : cases) {
        operations.heard.clear();
        // Counted anew in each round, so that each press has to add exactly one step.
        const auto steps = database()->undoHistory().undoNames().size();
        pressAt(test.x, "Walls");
        EXPECT_TRUE(test.switched(*record(walls))) << test.heard;
        EXPECT_EQ(database()->undoHistory().undoNames().size(), steps + 1) << test.heard << " is a step of its own";
        EXPECT_THAT(operations.heard, ElementsAre("+LAYER_CHGPROP", "modified Walls", "-LAYER_CHGPROP")) << test.heard;
        // back() on an empty list is undefined, so the test stops here if nothing was recorded.
        ASSERT_FALSE(recorder.GetActions().empty());
        const CLuActionRecorder::Action& action = recorder.GetActions().back();
        EXPECT_EQ(action.kind, LuActionKind::kChangeLayer);
        EXPECT_EQ(action.items, std::vector<CLuCustomActionData>({CLuString("Walls"), CLuString(test.recorded)}))
            << test.heard;
        EXPECT_TRUE(box->isPopupOpen());
    }
    recorder.SetRecording(false);
    // Six presses leave six actions, so none is recorded twice or missed.
    EXPECT_EQ(recorder.GetActions().size(), std::size(cases));
    // Switching a layer's state must not count as choosing the layer.
    EXPECT_EQ(database()->get(OdVar::CLAYER), database()->getLayerZeroId());
    EXPECT_THAT(database()->undoHistory().undoNames(1), ElementsAre("LAYER CONTROL"));

    const auto before = drawing.snapshot();
    operations.heard.clear();
    // 0 lies before the first cell, and 65 and 69 in the gap between the picture, which ends at
    // 64, and the name. Presses there do nothing.
    for (const int x : {0, 65, 69})
        pressAt(x, "Walls");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(operations.heard, IsEmpty());
    // From 70 on the press falls on the name and is an ordinary choice of the layer.
    pressAt(70, "Walls");
    EXPECT_EQ(database()->get(OdVar::CLAYER), walls);
}

// On a sheet the picture has five cells of 16 pixels: the viewport's freeze comes third, then the lock and the colour.
TEST_F(DetailedLayerBox, OnASheetTheThirdCellFreezesInTheViewport)
{
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    // Without an active viewport there would be nothing for the third cell to freeze in.
    ASSERT_TRUE(database()->activeViewportId().openAs<OdDbViewport>());
    box->hidePopup();
    // The list was built for the model with four cells, so it is closed, marked as out of date and
    // opened again.
    box->Invalidate();
    painted(*box).showPopup();
    // Five cells of 16 pixels make 80, against 64 in the model.
    ASSERT_EQ(box->iconSize().width(), 80);
    const auto frozenHere = [&] {
        return database()->activeViewportId().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls);
    };
    // 33 and 48 are the edges of the third cell, 49 and 64 those of the fourth. In the model 33
    // would lock the layer; here it freezes it in the viewport, and the lock has moved one cell to
    // the right.
    const struct {
        int x;
        bool frozenHere;
        bool locked;
    } cases[] = {{33, true, false}, {48, false, false}, {49, false, true}, {64, false, false}};
    for (const auto& [x, frozen, locked] : cases) {
        pressAt(x, "Walls");
        EXPECT_EQ(frozenHere(), frozen) << x;
        EXPECT_EQ(record(walls)->isLocked(), locked) << x;
    }
    // Freezing in one viewport leaves the layer thawed in the drawing as a whole.
    EXPECT_FALSE(record(walls)->isFrozen());
    bool asked = false;
    dialogs.operate<CLuQtColorPicker>([&asked](CLuQtColorPicker& picker) {
        asked = true;
        picker.reject();
    });
    // (65 - 1) / 16 is 4, the fifth cell, counted from 0.
    pressAt(65, "Walls");
    EXPECT_TRUE(asked) << "the fifth cell asks for the colour";
}

TEST_F(DetailedLayerBox, TheCurrentLayerCanBeTurnedOffButNotFrozen)
{
    pressAt(17, "0");
    EXPECT_THAT(dialogs.messages(), ElementsAre("Cannot freeze the active layer."));
    EXPECT_FALSE(record(database()->getLayerZeroId())->isFrozen());
    // The refused freeze is still announced from start to end.
    EXPECT_THAT(operations.heard, ElementsAre("+LAYER_CHGPROP", "-LAYER_CHGPROP"));

    pressAt(1, "0");
    EXPECT_EQ(dialogs.messages().last(), "The active layer is hidden.");
    EXPECT_TRUE(record(database()->getLayerZeroId())->isOff());
    // Turning off the current layer brings up a notice and closes the list, whereas the switches
    // of another layer keep it open.
    EXPECT_FALSE(box->isPopupOpen());
}

TEST_F(DetailedLayerBox, TheColourCellChangesTheLayersColour)
{
    QStringList seeds;
    const auto pick = [&](const QString& typed) {
        // Only registers the answer; the picker comes up with the next press. The text is captured
        // by value because the handler runs after pick has returned.
        dialogs.operate<CLuQtColorPicker>([typed, &seeds](CLuQtColorPicker& picker) {
            picker.findChild<QTabWidget*>()->setCurrentIndex(0);
            // Read before the new text is typed, so it is the colour with which the picker opened.
            seeds << picker.getActualColor();
            picker.findChild<QWidget*>("tab")->findChild<QLineEdit*>("lineEdit")->setText(typed);
            picker.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
        });
    };
    pick("1");
    pressAt(49, "Walls");
    EXPECT_EQ(record(walls)->color(), OdCmColor::fromIndex(1));
    // Three numbers are taken as red, green and blue, a single one as a colour index.
    pick("10,20,30");
    pressAt(64, "Walls");
    EXPECT_EQ(record(walls)->color(), OdCmColor(std::uint8_t(10), std::uint8_t(20), std::uint8_t(30)));
    // The new layer starts with colour 7, and the second opening finds the 1 picked before.
    EXPECT_EQ(seeds, QStringList({"7", "1"})) << "the picker opens on the layer's colour";
    dialogs.operate<CLuQtColorPicker>([](CLuQtColorPicker& picker) { picker.reject(); });
    operations.heard.clear();
    pressAt(60, "Walls");
    EXPECT_EQ(record(walls)->color(), OdCmColor(std::uint8_t(10), std::uint8_t(20), std::uint8_t(30)));
    // A cancelled picker does not even announce an operation.
    EXPECT_THAT(operations.heard, IsEmpty());

    // Given without a press, the colour leaves the box taking choices at once.
    box->changeColor(box->model()->index(box->findText("Walls"), 0), OdCmColor::fromIndex(3));
    EXPECT_EQ(record(walls)->color(), OdCmColor::fromIndex(3));
    box->setCurrentIndex(box->findText("Walls"));
    EXPECT_EQ(database()->get(OdVar::CLAYER), walls);
}

TEST_F(DetailedLayerBox, ListOnlyWhatTheCurrentFilterLetsThroughAndTheShownLayer)
{
    const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    manager->getFilters(root, current);
    const OdLyLayerGroupPtr group = OdLyLayerGroup::createObject();
    group->setName("Some");
    group->addLayerId(walls);
    const OdLyLayerFilterPtr nested = OdLyLayerFilter::createObject();
    nested->setName("Frozen ones");
    nested->setFilterExpression("FROZEN==TRUE");
    root->addNested(group.get());
    group->addNested(nested.get());
    manager->setFilters(root, group);
    // Walls comes from the group itself, Frozen from the filter nested in it, and "0" only because
    // it is the layer shown. Off matches none of these and is missing.
    EXPECT_EQ(rows(painted(*box)), QStringList({"0", "Frozen", "Walls"}));
    database()->set(OdVar::CLAYER, walls);
    // Once Walls is current, nothing keeps "0" in the list.
    EXPECT_EQ(rows(painted(*box)), QStringList({"Frozen", "Walls"}));
    database()->set(OdVar::CLAYER, database()->getLayerZeroId());

    const OdLyLayerFilterPtr alone = OdLyLayerFilter::createObject();
    alone->setName("Off ones");
    alone->setFilterExpression("OFF==TRUE");
    root->addNested(alone.get());
    manager->setFilters(root, alone);
    // The flag that inverts the filter is kept as a record in the layer table's extension
    // dictionary, apart from the filter itself.
    const OdDbXrecordPtr inverted = OdDbXrecord::createObject();
    inverted->setFromRbChain(OdResBuf::newRb(290, true));
    OdDbDictionary::cast(
        database()->getLayerTableId().openObject(OdDb::kForWrite)->openExtensionDictionary(OdDb::kForWrite))
        ->setAt("FILTERINVERTED", inverted);
    // The filter lets through the layers that are off; inverted, it lists all the others.
    EXPECT_EQ(rows(painted(*box)), QStringList({"0", "Frozen", "Walls"}));
}

TEST_F(DetailedLayerBox, PicturesShowTheStateCellsAndTheColour)
{
    const QImage model = box->getIcon(0x02 | 0x08, false, OdCmColor::fromIndex(1).color()).pixmap(64, 16).toImage();
    EXPECT_EQ(model.size(), QSize(64, 16));
    // The fourth cell covers 48 to 63, so 56 is its middle.
    EXPECT_EQ(model.pixelColor(56, 8), QColor(Qt::red));
    const QImage sheet = box->getIcon(0x10, true, OdCmColor().color()).pixmap(80, 16).toImage();
    EXPECT_EQ(sheet.size(), QSize(80, 16));
    // With the viewport's column the colour moves to the fifth cell, 64 to 79, with its middle at
    // 72. A default colour is drawn white.
    EXPECT_EQ(sheet.pixelColor(72, 8), QColor(Qt::white));
    // A colour with no value to draw, such as by block or none, is shown white like index 7.
    for (const OdCmColor& white : {OdCmColor(), OdCmColor(OdCmEntityColor::kByBlock), OdCmColor::fromIndex(7),
                                   OdCmColor(OdCmEntityColor::kNone)})
        EXPECT_EQ(box->GetColorIcon(white.color(), 1.0).pixmap(16, 16).toImage().pixelColor(8, 8), QColor(Qt::white));
    EXPECT_EQ(fixIcons(box->GetColorIcon(OdCmColor::fromIndex(5).color(), 1.0), QSize(20, 20))
                  .pixmap(20, 20)
                  .toImage()
                  .pixelColor(10, 10),
              QColor(0, 0, 255));
}

// Under the filter of the layers in use, a box that looks at the usage lists every layer unless the setting says to
// list the used ones only.
TEST_F(DetailedLayerBox, UnderTheInUseFilterTheSettingDecidesWhetherUnusedLayersAreListed)
{
    // Makes Walls the only layer with an object on it.
    lineOn(walls);
    const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(database());
    OdLyLayerFilterPtr root, current;
    manager->getFilters(root, current);
    OdLyLayerFilterPtr inUse;
    for (const OdLyLayerFilterPtr& nested : root->getNestedFilters()) {
        // The filter is found by its class, so the test does not depend on its name.
        if (nested->isA() == OdLyInUseFilter::desc())
            inUse = nested;
    }
    ASSERT_TRUE(inUse);
    manager->setFilters(root, inUse);
    auto* usage = add(new CLuQtDetailedLayerComboBox(&form, nullptr, true, true));
    EXPECT_EQ(rows(painted(*usage)), QStringList({"0", "Frozen", "Off", "Walls"}));
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    preferences.Write("Layers", "LayerUsage", OdResBuf::newRb(OdResBuf::kRtInt32, 1));
    usage->Invalidate();
    // Walls holds the line and "0" is the current layer; Frozen and Off are unused and go.
    EXPECT_EQ(rows(painted(*usage)), QStringList({"0", "Walls"}));
    preferences.Write("Layers", "LayerUsage", nullptr);
}

// Each row's picture is drawn from its own layer's states and colour.
TEST_F(DetailedLayerBox, EachRowsPictureShowsItsLayersStates)
{
    const OdDbObjectId locked = layer("Locked", [](auto& l) { l.setIsLocked(true); });
    // The flags that getIcon takes: none for a plain layer, 0x02 for off, 0x04 for frozen and 0x08
    // for locked.
    const std::pair<OdDbObjectId, unsigned char> cases[] = {{walls, 0}, {off, 0x02}, {frozen, 0x04}, {locked, 0x08}};
    painted(*box);
    for (const auto& [id, flags] : cases) {
        const QString name = record(id)->getName();
        SCOPED_TRACE(name.toStdString());
        const QIcon shown = box->itemIcon(box->findText(name));
        const QIcon drawn = box->getIcon(flags, false, record(id)->color().color());
        // Icons cannot be compared with each other, so both are drawn at the same size and their
        // pixels compared.
        EXPECT_EQ(shown.pixmap(64, 16).toImage(), drawn.pixmap(64, 16).toImage());
    }
}

// Each cell of the picture is its state's own image, drawn from the top edge, in the order on, thaw, viewport thaw,
// lock.
TEST_F(DetailedLayerBox, EachStateCellShowsItsOwnImageFromTheTop)
{
    const auto image = [](const char* name) {
        QImage cell(16, 16, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds undefined pixels, so it is cleared before the drawing leaves parts of
        // it untouched.
        cell.fill(Qt::transparent);
        QPainter painter(&cell);
        painter.drawPixmap(0, 0,
                           QIcon(QStringLiteral(":/images/layer_manager/svg_icons/light/FenlowIcons/") + name)
                               .pixmap(16, 16, QIcon::Normal, QIcon::Off));
        return cell;
    };
    const struct {
        unsigned char flags;
        bool viewportColumn;
        std::vector<const char*> cells;
    } rows[] = {
        {0x00, false, {"layer_on_big.svg", "Layer_unfrozen_big.svg", "layer_unlocked_big.svg"}},
        {0x02, false, {"layer_off_big.svg", "Layer_unfrozen_big.svg", "layer_unlocked_big.svg"}},
        {0x04 | 0x08, false, {"layer_on_big.svg", "layer_frozen_big.svg", "layer_locked_big.svg"}},
        {0x02 | 0x10,
         true,
         {"layer_off_big.svg", "Layer_unfrozen_big.svg", "layer_frozen_viewport_big.svg", "layer_unlocked_big.svg"}},
        {0x00,
         true,
         {"layer_on_big.svg", "Layer_unfrozen_big.svg", "layer_unfrozen_viewport_big.svg", "layer_unlocked_big.svg"}},
    };
    for (const auto& [flags, viewportColumn, cells] : rows) {
        SCOPED_TRACE(int(flags));
        // The result is brought to the format of the expected cells, because images of different
        // formats do not compare equal.
        const QImage icon = box->getIcon(flags, viewportColumn, OdCmColor::fromIndex(1).color())
                                .pixmap(viewportColumn ? 80 : 64, 16)
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        ASSERT_EQ(icon.height(), 16);
        // The cell at index 2 is cut out from x = 32. The colour cell, which follows the ones
        // listed, is not compared here.
        for (std::size_t at = 0; at < cells.size(); ++at)
            EXPECT_EQ(icon.copy(int(at) * 16, 0, 16, 16), image(cells[at])) << cells[at];
    }
    // Were the images not found, the expected cells would all be blank and could match blank
    // icons; this comparison would then fail.
    EXPECT_NE(image("layer_on_big.svg"), image("layer_off_big.svg")) << "the two states look different";
}

// The state cells are drawn dark in an interface style that has a dark background, which the host may choose apart
// from the colour theme.
TEST_F(DetailedLayerBox, TheStateCellsFollowTheInterfaceStyle)
{
    const auto firstCell = [&] {
        // With no flags set, the first cell is the picture of a layer that is on, the same one
        // that drawn() loads.
        return box->getIcon(0x00, false, OdCmColor::fromIndex(1).color())
            .pixmap(64, 16)
            .toImage()
            .convertToFormat(QImage::Format_ARGB32_Premultiplied)
            .copy(0, 0, 16, 16);
    };
    const auto drawn = [](const char* theme) {
        QImage cell(16, 16, QImage::Format_ARGB32_Premultiplied);
        cell.fill(Qt::transparent);
        QPainter painter(&cell);
        painter.drawPixmap(
            0, 0,
            QIcon(QStringLiteral(":/images/layer_manager/svg_icons/%1/FenlowIcons/layer_on_big.svg").arg(theme))
                .pixmap(16, 16, QIcon::Normal, QIcon::Off));
        return cell;
    };
    // If both themes had the same picture, no row below could tell them apart.
    ASSERT_NE(drawn("dark"), drawn("light"));
    const bool wasDark = GetLuSystemServices()->IsDarkTheme();
    const struct {
        bool darkTheme;
        // Empty when no style is chosen, so that the theme decides.
        std::optional<CLuUIStyle::UIStyle> style;
        const char* shown;
    } rows[] = {
        // A style chosen once is dropped again when the host goes back to following the theme.
        {false, std::nullopt, "light"},        {true, std::nullopt, "dark"},        {false, CLuUIStyle::kDark, "dark"},
        {false, std::nullopt, "light"},        {true, CLuUIStyle::kLight, "light"}, {true, std::nullopt, "dark"},
        {true, CLuUIStyle::kClassic, "light"},
    };
    for (const auto& [darkTheme, style, shown] : rows) {
        SCOPED_TRACE(testing::Message() << "dark theme " << darkTheme << ", style " << (style ? int(*style) : -1));
        GetLuSystemServices()->SetDarkTheme(darkTheme);
        if (style)
            CLuUIStyle::SetCurrent(*style);
        EXPECT_EQ(firstCell(), drawn(shown));
        // Drops the style after each round, so that the next starts from the theme alone.
        CLuUIStyle::FollowTheme();
    }
    GetLuSystemServices()->SetDarkTheme(wasDark);
}

// On a sheet the pictures have the column of the active viewport; in the model they have not.
TEST_F(DetailedLayerBox, OnASheetThePicturesHaveTheViewportColumn)
{
    const auto width = [&] {
        painted(*box);
        const QList<QSize> sizes = box->itemIcon(box->findText("Walls")).availableSizes();
        // A row without a picture gives 0 instead of reading the front of an empty list.
        return sizes.isEmpty() ? 0 : sizes.front().width();
    };
    EXPECT_EQ(width(), 64);
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    ASSERT_TRUE(database()->activeViewportId().openAs<OdDbViewport>());
    // The list was built for the model, so it has to be rebuilt before its pictures can gain the
    // column.
    box->Invalidate();
    EXPECT_EQ(width(), 80);
}

/// A drawing with a layer of an external reference, as a file brings it.
class ReferenceLayer : public LayerBoxes {
protected:
    ReferenceLayer()
    {
        layer("Site|Walls");
        // The folder is deleted when the constructor ends, so the file has to be loaded before
        // that.
        const QTemporaryDir folder;
        const QString path = folder.filePath("site.dxf");
        database()->SaveFile(path);
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        QString text = QString::fromUtf8(file.readAll());
        file.close();
        // Finds the layer's name under group code 2 and the flags under code 70 after it, and
        // turns 0 into 48. That is 16 + 32, the DXF bits for an externally dependent layer whose
        // reference was resolved. If the pattern does not match, the file stays as it was and the
        // test's check for a dependent layer stops it.
        text.replace(QRegularExpression("(\n  2\r?\nSite\\|Walls\r?\n 70\r?\n) *0"), "\\1    48");
        file.open(QIODevice::WriteOnly | QIODevice::Truncate);
        file.write(text.toUtf8());
        file.close();
        opened = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::LoadFile(path));
        // The box lists the layers of the active drawing, so the loaded one has to be in front
        // before a box is made.
        GetLuSystemServices()->GetDocuments()->ActivateDocument(opened);
    }

    CLuDocument* opened = nullptr;
};

TEST_F(ReferenceLayer, LockingItNotesTheOverrideOnce)
{
    auto* box = add(new CLuQtDetailedLayerComboBox(&form, nullptr, true));
    painted(*box);
    const OdDbObjectId site = opened->GetDatabase()->findRecord(OdDb::Table::Layer, "Site|Walls");
    ASSERT_TRUE(record(site)->isDependent());
    const QModelIndex row = box->model()->index(box->findText("Site|Walls"), 0);
    box->switchLocked(row);
    const auto bits = [&] {
        const OdResBufPtr data = record(site)->xData("AcXRefLayerPropertyOverride");
        // The first node of the extended data names the application and the value follows it; -1
        // stands for no data.
        return data && data->next() ? data->next()->getInt32() : -1;
    };
    EXPECT_EQ(bits(), 0x4);
    // The row is looked up again, because a model index is not meant to be kept across changes of
    // the model.
    box->switchLocked(box->model()->index(box->findText("Site|Walls"), 0));
    EXPECT_FALSE(record(site)->isLocked());
    // The mark says that the lock was changed here, not that it is on, so unlocking leaves it.
    EXPECT_EQ(bits(), 0x4);
    box->changeColor(box->model()->index(box->findText("Site|Walls"), 0), OdCmColor::fromIndex(3));
    // The colour adds 0x110 to the 0x4 of the lock: marks gather and do not replace each other.
    EXPECT_EQ(bits(), 0x114);
}

} // namespace
