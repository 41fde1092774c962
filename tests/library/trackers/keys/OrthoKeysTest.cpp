#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include "trackers/grips/LuGripPointSetEx.h"
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <iostream>

#include <algorithm>

namespace {

/// The workbench's own ortho tracker at work.
class OrthoKeys : public WorkbenchTest {
protected:
    OrthoKeys() { zoomTo({-20, -12}, {20, 12}); }

    bool ortho() const { return database()->get(OdVar::ORTHOMODE); }
    const OdGePoint3d& inputPoint() const
    {
        return document->GetInputContext()->GetInputPointManager()->GetInputPoint();
    }
};

TEST_F(OrthoKeys, HoldingShiftDuringARequestTurnsOrthoTheOtherWayUntilItIsLetGo)
{
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    std::vector<bool> states;
    const auto note = [&] { states.push_back(ortho()); };
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), note, moveTo({10, 3.5}, Qt::ShiftModifier),
        [&] {
            EXPECT_THAT(inputPoint(), IsNear({10, 0}));
        },
        moveTo({10, 3}), note, moveTo({10, 3.5}),
        [&] {
            EXPECT_THAT(inputPoint(), IsNear({10, 3.5}));
        },
        "^C");
    EXPECT_EQ(states, (std::vector<bool>{true, false}));

    // With ortho on, Shift turns it off for as long as it is held.
    database()->set(OdVar::ORTHOMODE, true);
    states.clear();
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), note, moveTo({10, 3}), note, "^C");
    EXPECT_EQ(states, (std::vector<bool>{false, true}));
}

// Typing capitals holds Shift, so a request whose answer was refused would otherwise leave an undo step and a
// modified drawing behind.
TEST_F(OrthoKeys, HoldingShiftNeitherMarksTheDrawingModifiedNorLeavesAnUndoStep)
{
    int number = 0;
    EXPECT_EQ(ask([&] { return io()->GetInt("Enter new value", nullptr, &number); }, moveTo({10, 3}, Qt::ShiftModifier),
                  moveTo({10, 3}), "MIRROR", "^C"),
              LuResult::kCancel);
    EXPECT_FALSE(ortho());
    EXPECT_FALSE(database()->undoHistory().isModified());
    EXPECT_FALSE(database()->undoHistory().hasUndo());
}

// Shift is only held for the moment: a save meanwhile, which a shortcut can make without the drawing seeing a key,
// keeps the user's own setting in the file, and the drawing still reads as its file once Shift is let go.
TEST_F(OrthoKeys, ASaveWhileShiftIsHeldKeepsTheUsersOwnOrthoInTheFile)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("held.dxf");
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    bool whileHeld = false;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier),
        [&] {
            whileHeld = ortho();
            database()->SaveFile(path);
        },
        moveTo({10, 3}), "^C");
    EXPECT_TRUE(whileHeld);
    EXPECT_FALSE(ortho());
    EXPECT_FALSE(database()->IsModified());
    EXPECT_FALSE(CLuDatabase::LoadFile(path)->get(OdVar::ORTHOMODE));
}

// Turned back by other means while Shift is held, ortho stays as the user left it, and the next Shift turns it again.
TEST_F(OrthoKeys, ShiftTurnsOrthoAgainAfterItWasTurnedBackWhileHeld)
{
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    std::vector<bool> states;
    const auto note = [&] { states.push_back(ortho()); };
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), [&] { database()->set(OdVar::ORTHOMODE, false); }, moveTo({10, 3}), note,
        moveTo({10, 3}, Qt::ShiftModifier), note, moveTo({10, 3}), note, "^C");
    EXPECT_EQ(states, (std::vector<bool>{false, true, false}));
}

// The status bar's switch follows Shift; and polar tracking, which ortho turns off, comes back when Shift lets ortho
// go, if it was on before.
TEST_F(OrthoKeys, ShiftIsAnnouncedAndGivesPolarTrackingBackOnRelease)
{
    struct Listener : OdEditorReactor {
        void sysVarChanged(OdDbDatabase*, const OdString& name) override { heard += name == "ORTHOMODE"; }
        int heard = 0;
    };
    constexpr int kPolar = 0x8;
    for (const bool polar : {true, false}) {
        SCOPED_TRACE(polar ? "polar tracking on" : "polar tracking off");
        Listener listener;
        const OdReactorRegistration<OdEditorReactor> registration = odedEditor()->reactors().subscribe(&listener);
        odSetVar(OdVar::AUTOSNAP, polar ? odGetVar(OdVar::AUTOSNAP) | kPolar : odGetVar(OdVar::AUTOSNAP) & ~kPolar);
        const OdGePoint3d base(0, 0, 0);
        OdGePoint3d picked;
        int heardWhileHeld = 0;
        ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
            moveTo({10, 3}, Qt::ShiftModifier),
            [&] {
                heardWhileHeld = listener.heard;
                odSetVar(OdVar::AUTOSNAP, odGetVar(OdVar::AUTOSNAP) & ~kPolar);
            },
            moveTo({10, 3}), "^C");
        EXPECT_EQ(heardWhileHeld, 1);
        EXPECT_EQ(listener.heard, 2);
        EXPECT_EQ((odGetVar(OdVar::AUTOSNAP) & kPolar) != 0, polar);
    }
}

// Capitals typed with the cursor away from the drawing, over the command line say, leave ortho alone.
TEST_F(OrthoKeys, ShiftAwayFromTheDrawingLeavesOrthoAlone)
{
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    bool whileHeld = true;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); }, moveTo({10, 3}),
        [&] {
            CLuInputContext& input = *document->GetInputContext();
            input.ProcessLeave();
            // A key event of Shift itself tells the state from before it, so a capital tells that Shift is held.
            input.ProcessKeyEvent(QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::ShiftModifier, "A"));
            whileHeld = ortho();
            input.ProcessKeyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_A, Qt::ShiftModifier, "A"));
            input.ProcessKeyEvent(QKeyEvent(QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier));
        },
        "^C");
    EXPECT_FALSE(whileHeld);
    EXPECT_FALSE(ortho());
}

TEST_F(OrthoKeys, ShiftOutsideARequestAndAReleaseAfterOrthoWasTurnedBackLeaveOrthoAlone)
{
    // Nothing asks, so the moves are made at once.
    moveTo({1, 1}, Qt::ShiftModifier)();
    EXPECT_FALSE(ortho());
    moveTo({2, 1})();
    EXPECT_FALSE(ortho());

    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    bool afterRelease = true;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), [&] { database()->set(OdVar::ORTHOMODE, false); }, moveTo({10, 3}),
        [&] { afterRelease = ortho(); }, "^C");
    EXPECT_FALSE(afterRelease);
}

// Shift-picking a point ends the request with Shift still held: ortho stays turned until Shift is let go, even with no
// command running, and a save or a close meanwhile keeps the user's own setting in the file.
TEST_F(OrthoKeys, ShiftHeldPastTheEndOfItsRequestTurnsOrthoBackOnReleaseAndNeverReachesTheFile)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("held.dxf");
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), "^C");
    EXPECT_TRUE(ortho()) << "Shift is still held";
    moveTo({11, 3}, Qt::ShiftModifier)();
    EXPECT_TRUE(ortho());
    moveTo({12, 3})();
    EXPECT_FALSE(ortho()) << "let go with no command running";
    EXPECT_FALSE(database()->IsModified());

    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), "^C");
    ASSERT_TRUE(ortho());
    database()->SaveFile(path);
    EXPECT_FALSE(database()->IsModified());
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    documents.CloseDocument(document.get());
    EXPECT_EQ(std::ranges::count(documents.GetAll(), document.get()), 0);
    EXPECT_FALSE(CLuDatabase::LoadFile(path)->get(OdVar::ORTHOMODE));
}

// What the user sets while Shift is held is the drawing's own and outlasts the release, which then shows it: setting
// ortho back leaves it off and the drawing as its file; setting it to the turned value, or toggling it twice, leaves it
// on, in the drawing and in its next file. Undone while Shift is held, the setting is gone after the release too.
TEST_F(OrthoKeys, OrthoSetWhileShiftIsHeldIsTheDrawingsOwnAfterTheRelease)
{
    struct Case {
        const char* name;
        std::vector<bool> settings;
        bool undone;
        bool orthoAfter;
    };
    const Case cases[] = {
        {"set back", {false}, false, false},
        {"set to the turned value", {true}, false, true},
        {"toggled twice", {false, true}, false, true},
        {"set to the turned value and undone", {true}, true, false},
    };
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("set.dxf");
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        database()->set(OdVar::ORTHOMODE, false);
        database()->undoHistory().clear();
        database()->SaveFile(path);
        ASSERT_FALSE(database()->IsModified());
        const OdGePoint3d base(0, 0, 0);
        OdGePoint3d picked;
        ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
            moveTo({10, 3}, Qt::ShiftModifier),
            [&] {
                for (const bool on : test.settings)
                    database()->set(OdVar::ORTHOMODE, on);
            },
            "^C");
        if (test.undone)
            database()->undoHistory().undo();
        moveTo({10, 3})();
        EXPECT_EQ(ortho(), test.orthoAfter);
        EXPECT_EQ(database()->IsModified(), test.orthoAfter);
        database()->SaveFile(path);
        EXPECT_EQ(CLuDatabase::LoadFile(path)->get(OdVar::ORTHOMODE), test.orthoAfter);
    }
}

// Ctrl and Shift together belong to the one dragged grip of a dimension, and leave ortho alone there; Shift alone, or
// with Ctrl on the grip of another object, turns it. A dimension's grip that Ctrl and Shift skipped is turned as soon
// as Ctrl is let go.
TEST_F(OrthoKeys, CtrlAndShiftOnTheDraggedGripOfADimensionLeaveOrthoAlone)
{
    const auto dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({5, 4, 0});
    const OdDbObjectId dimensionId = drawing.add(dimension);
    const OdDbObjectId lineId = drawing.addLine({0, -8}, {10, -8});
    struct Case {
        const char* name;
        OdDbObjectId entity;
        OdGePoint3d grip;
        Qt::KeyboardModifiers modifiers;
        bool turned;
    };
    const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
    const Case cases[] = {
        {"a dimension with Ctrl and Shift", dimensionId, {10, 0, 0}, both, false},
        {"a dimension with Shift", dimensionId, {10, 0, 0}, Qt::ShiftModifier, true},
        {"a line with Ctrl and Shift", lineId, {0, -8, 0}, both, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        document->GetSelectionSet()->AddIds({test.entity});
        bool whileHeld = false;
        bool afterCtrl = false;
        type(
            click({test.grip.x, test.grip.y}), moveTo({test.grip.x + 3, test.grip.y + 2}, test.modifiers),
            [&] {
                ASSERT_TRUE(document->GetCommandState()->IsCommandActive()) << "the grip is dragged";
                whileHeld = ortho();
            },
            moveTo({test.grip.x + 3, test.grip.y + 2.5}, Qt::ShiftModifier), [&] { afterCtrl = ortho(); },
            moveTo({test.grip.x + 3, test.grip.y + 3}), "^C", "^C");
        EXPECT_EQ(whileHeld, test.turned);
        EXPECT_TRUE(afterCtrl) << "Shift alone turns it";
        EXPECT_FALSE(ortho());
        document->GetSelectionSet()->Clear();
    }
}

// Each drawing has its own ortho tracker, so Shift let go in another drawing is no release in the one where it turned
// ortho: that one's file keeps the user's setting meanwhile, the other drawing is left alone, and the first move back
// in the first drawing turns ortho back.
TEST_F(OrthoKeys, ShiftLetGoInAnotherDrawingLeavesThatOneAloneAndIsSeenOnReturn)
{
    const QTemporaryDir folder;
    const QString path = QDir(folder.path()).filePath("first.dxf");
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), "^C");
    ASSERT_TRUE(ortho());

    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);
    other->GetInputContext()->ProcessMouseEvent(
        QMouseEvent(QEvent::MouseMove, pixelOf({5, 5}), Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    EXPECT_FALSE(other->GetDatabase()->get(OdVar::ORTHOMODE));
    EXPECT_FALSE(other->GetDatabase()->IsModified());
    database()->SaveFile(path);
    EXPECT_FALSE(CLuDatabase::LoadFile(path)->get(OdVar::ORTHOMODE));

    documents.ActivateDocument(document.get());
    moveTo({12, 3})();
    EXPECT_FALSE(ortho());
    EXPECT_FALSE(database()->IsModified());
    documents.CloseDocument(other);
}

// Ortho set back by other means while Shift is held changes what the drawing shows, so its listeners, the status bar
// among them, must hear of it, as they hear of Shift itself.
TEST_F(OrthoKeys, OrthoSetBackWhileShiftIsHeldIsAnnounced)
{
    struct Listener : OdEditorReactor {
        void sysVarChanged(OdDbDatabase*, const OdString& name) override { heard += name == "ORTHOMODE"; }
        int heard = 0;
    };
    Listener listener;
    const OdReactorRegistration<OdEditorReactor> registration = odedEditor()->reactors().subscribe(&listener);
    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    int heardOnPress = 0;
    bool setBack = true;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier),
        [&] {
            heardOnPress = listener.heard;
            database()->set(OdVar::ORTHOMODE, false);
            setBack = ortho();
        },
        "^C");
    EXPECT_EQ(heardOnPress, 1);
    EXPECT_FALSE(setBack);
    EXPECT_EQ(listener.heard, 2);
}

} // namespace
