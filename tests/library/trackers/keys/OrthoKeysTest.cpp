#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QTemporaryDir>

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

TEST_F(OrthoKeys, ShiftOutsideARequestAndAReleaseAfterOrthoWasTurnedBackLeaveOrthoAlone)
{
    type(moveTo({1, 1}, Qt::ShiftModifier), moveTo({2, 1}));
    EXPECT_FALSE(ortho());

    const OdGePoint3d base(0, 0, 0);
    OdGePoint3d picked;
    bool afterRelease = true;
    ask([&] { return io()->GetPoint("Specify next point", nullptr, &base, &picked); },
        moveTo({10, 3}, Qt::ShiftModifier), [&] { database()->set(OdVar::ORTHOMODE, false); }, moveTo({10, 3}),
        [&] { afterRelease = ortho(); }, "^C");
    EXPECT_FALSE(afterRelease);
}

} // namespace
