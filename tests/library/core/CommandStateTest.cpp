/*
 * Checks the objects in which commands keep state between their steps, from a stack of polyline
 * vertices to the bookkeeping of a reference edit. The simpler ones are built inside a test, fed
 * with a few entities and read back. The reference edit has a fixture of its own, which gives the
 * edit a space and a working set before any object is appended. Its tests report entities as
 * appended, erased or restored and then compare the lists the edit derives from that.
 */
#include "core/state/LuMLeaderCmdSettings.h"
#include "core/state/LuOleLinkContainer.h"
#include "core/state/LuPLineVertexHistory.h"
#include "core/state/LuRefEditSettings.h"
#include "core/state/LuStateMonitor.h"
#include "core/state/LuStyleRef.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbOle2Frame.h"
#include "support/kernel/DocumentTest.h"

#include <QTemporaryDir>

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

using KeptState = DocumentTest;

TEST_F(KeptState, AVertexEqualToTheTopOneIsNotPushed)
{
    CLuPLineVertexHistory stack(database());
    CLuPLineVertexInfo vertex;
    stack.Push(&vertex);
    // The shift of 1e-13 lies within the tolerance for equal points, so the depth stays 1. A
    // different flag alone is enough to make the next vertex a new one.
    vertex.point.x = 1e-13;
    stack.Push(&vertex);
    EXPECT_EQ(stack.GetStackDepth(), 1);
    vertex.marked = true;
    stack.Push(&vertex);
    EXPECT_TRUE(stack.Top()->marked);
    stack.Pop();
    // The stack holds copies: the lower entry is still unmarked although the same variable was
    // pushed both times and changed in between.
    EXPECT_FALSE(stack.Top()->marked);
}

TEST_F(KeptState, MultileaderOptionsComeFromALeaderAndItsStyle)
{
    using Style = OdDbMLeaderStyle;
    // The style stays open throughout the test, so each pass of the loop can change it and build
    // the settings anew from the same leader.
    const OdDbMLeaderStylePtr style = Style::createObject();
    const auto leader = OdDbMLeader::createObject();
    leader->setSettings({.style = database()->addOdDbObject(style), .doglegLength = 3});

    // The last number is the expected start option: 0 for leader first from its head, 1 for leader
    // first from its tail, 2 for content first.
    const std::tuple<Style::DrawMLeaderOrderType, Style::DrawLeaderOrderType, int> cases[] = {
        {Style::kDrawLeaderFirst, Style::kDrawLeaderHeadFirst, 0},
        {Style::kDrawLeaderFirst, Style::kDrawLeaderTailFirst, 1},
        {Style::kDrawContentFirst, Style::kDrawLeaderTailFirst, 2},
    };
    for (const auto& [order, leaderOrder, option] : cases) {
        style->setSettings({5, Style::k15, Style::k90, order, leaderOrder});
        const CLuMLeaderCmdSettings settings(nullptr, leader);
        EXPECT_EQ(settings.GetLeaderStartOption(), option);
        EXPECT_EQ(settings.GetLeaderEndAngle(), Style::k90);
        // The distance is the doglegLength of the leader, while the angle and the drawing order
        // come from its style.
        EXPECT_EQ(settings.GetLandingLineDist(), 3);
    }
    // The id is valid but belongs to a layer, not to a multileader style, so the constructor
    // throws instead of using defaults.
    leader->setSettings({.style = database()->getLayerZeroId()});
    EXPECT_THROW(CLuMLeaderCmdSettings(nullptr, leader), OdError);
}

TEST_F(KeptState, OnlyLinkedFramesAreNumberedAndOnlyOnce)
{
    CLuOleLinkContainer links;
    // Each frame is offered to the container whatever its type, so the container itself has to
    // sort out the ones it numbers.
    const auto addFrame = [&](OdDbOle2Frame::Type type) {
        const auto frame = OdDbOle2Frame::createObject();
        frame->setType(type);
        links.Add(drawing.add(frame));
        return frame->objectId();
    };
    const OdDbObjectId first = addFrame(OdDbOle2Frame::kLink);
    addFrame(OdDbOle2Frame::kEmbedded);
    const OdDbObjectId second = addFrame(OdDbOle2Frame::kLink);
    // Adding a known link again gives it no second number, and frames offered after Enable(false)
    // are ignored. Of the five calls of Add, two leave an entry.
    links.Add(first);
    links.Enable(false);
    addFrame(OdDbOle2Frame::kLink);

    std::vector<OdDbObjectId> walked;
    int number = 0;
    // GetNextLink moves number on by itself and returns false when no link follows. After the walk
    // number still belongs to the second link, so number - 1 leads back to the first.
    for (OdDbObjectId id; links.GetNextLink(database(), number, id);)
        walked.push_back(id);
    EXPECT_THAT(walked, ElementsAre(first, second));
    EXPECT_EQ(links.GetLinkObject(database(), number - 1), first);
    links.RemoveAll(database());
    EXPECT_FALSE(links.GetLinkObject(database(), number));
}

TEST_F(KeptState, AMonitorTellsNewFromModified)
{
    // Drawn before the reactor is attached, so the monitor learns of this line only when its end
    // point changes.
    const OdDbObjectId old = drawing.addLine({0, 0}, {1, 0});
    CLuStateMonitor monitor;
    database()->addReactor(&monitor);
    const OdDbObjectId added = drawing.addLine({0, 0}, {2, 0});
    old.openAs<OdDbLine>(OdDb::kForWrite)->setEndPoint({5, 5, 0});
    // Detached before the test ends, because the monitor is a local object and the database would
    // be left with a pointer to a destroyed one.
    database()->removeReactor(&monitor);

    EXPECT_TRUE(monitor.IsNew(added) && monitor.IsModified(old));
    // The two states exclude each other: a line that is new is not reported as modified too.
    EXPECT_FALSE(monitor.IsNew(old) || monitor.IsModified(added));
    monitor.Clear();
    EXPECT_FALSE(monitor.IsNew(added) || monitor.IsModified(old));
}

TEST_F(KeptState, AStyleInUseIsNotPurged)
{
    const OdDbObjectId unused = drawing.addLayer("Unused");
    // purge takes the ids that must stay out of the array, so an id that is still there afterwards
    // can be purged.
    const auto canPurge = [&] {
        OdDbObjectIdArray ids{unused};
        database()->purge(ids);
        return !ids.empty();
    };
    {
        const CLuStyleRef outer(database(), unused);
        // A second reference to the same layer comes and goes while the first one lives. Its end
        // must not release the layer, so uses have to be counted and not just flagged.
        std::make_unique<CLuStyleRef>(database(), unused).reset();
        EXPECT_FALSE(canPurge());
    }
    EXPECT_TRUE(canPurge());
}

class ReferenceEdit : public DocumentTest {
protected:
    ReferenceEdit()
    {
        edit.SetSpace(database()->getModelSpaceId());
        edit.SetWorkingSet(&workingSet);
    }

    // Takes the reader as a pointer to a member function, so the various lists can be compared
    // directly in an expectation.
    OdDbObjectIdArray idsOf(void (CLuRefEditSettings::*reader)(OdDbObjectIdArray&) const) const
    {
        OdDbObjectIdArray ids;
        (edit.*reader)(ids);
        return ids;
    }

    OdDbObjectId block = drawing.addBlock("Door");
    // Declared before edit and therefore destroyed after it, so the pointer given to SetWorkingSet
    // stays valid for the whole life of edit.
    CLuSelectionSet workingSet{document};
    CLuRefEditSettings edit;
};

TEST_F(ReferenceEdit, ErasingIsRecordedByWhereAnEntityCameFromAndCanBeTakenBack)
{
    const OdDbObjectId source = drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbObjectId copy = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId made = drawing.addLine({0, 0}, {2, 0});
    const OdDbObjectId outsider = drawing.addLine({0, 0}, {3, 0});
    // Ties the working copy in model space to the line in the block it came from. This pair is
    // what later separates copy from made.
    edit.AppendToMap(copy, source, true);
    edit.AppendObject(copy.openObject(), false);
    edit.AppendObject(made.openObject(), true);
    // The source lies in the block and not in the edited space, so it does not enter the working
    // set.
    edit.AppendObject(source.openObject(), true);
    EXPECT_EQ(edit.GetModelHandle(source.getHandle()), copy.getHandle());
    EXPECT_EQ(edit.GetBlockHandle(copy.getHandle()), source.getHandle());
    // Each lookup works in one direction: a handle from the wrong side gives a null handle, not
    // its partner.
    EXPECT_TRUE(edit.GetBlockHandle(source.getHandle()).isNull());
    EXPECT_TRUE(edit.GetModelHandle(copy.getHandle()).isNull());

    // The three erasures end differently. The copy counts as removed from the block, the outsider
    // as erased from the model, and the new line leaves no record, since the block never had it.
    for (const OdDbObjectId id : {copy, made, outsider})
        edit.ObjectErased(id.openObject(), true);
    EXPECT_TRUE(workingSet.IsEmpty());
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetRemovedBlockEntities), ElementsAre(copy));
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetErasedModelEntities), ElementsAre(outsider));
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetNewEntitiesInSet), IsEmpty());
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetNonBlockEntitiesInSet), IsEmpty());

    // Restoring reverses each record. The copy and the new line return to the working set, while
    // the outsider, which was never in it, just leaves the list of erased entities.
    for (const OdDbObjectId id : {copy, made, outsider})
        edit.ObjectErased(id.openObject(), false);
    EXPECT_THAT(workingSet.GetIds(), ElementsAre(copy, made));
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetRemovedBlockEntities), IsEmpty());
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetErasedModelEntities), IsEmpty());
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetNewEntitiesInSet), ElementsAre(made));
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetNonBlockEntitiesInSet), ElementsAre(made));

    // A working copy that was taken out and is appended again is no longer removed.
    edit.RemoveObject(copy);
    edit.AppendObject(copy.openObject(), false);
    EXPECT_THAT(idsOf(&CLuRefEditSettings::GetRemovedBlockEntities), IsEmpty());
    // The copy now comes last because appending puts it at the end.
    EXPECT_THAT(workingSet.GetIds(), ElementsAre(made, copy));
}

TEST_F(ReferenceEdit, AReferenceToTheEditedBlockIsRefused)
{
    // REFEDITNAME tells the edit which block is open. A reference to Door placed inside Door would
    // make the block contain itself.
    database()->set(OdVar::REFEDITNAME, "Door");
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);
    edit.AppendObject(reference, true);
    EXPECT_TRUE(workingSet.IsEmpty());
    EXPECT_THAT(history(), testing::HasSubstr("Self reference detected"));
}

TEST_F(ReferenceEdit, OnlyOneEditHoldsAFile)
{
    const QTemporaryDir folder;
    const CLuString path = folder.filePath("door.dxf");
    CLuRefEditSettings other;
    edit.SetLockedFile(path);
    // Locking the same path again from the same edit does no harm, whereas a second edit is
    // refused and keeps an empty path.
    edit.SetLockedFile(path);
    other.SetLockedFile(path);
    EXPECT_EQ(edit.GetLockedFile(), path);
    EXPECT_TRUE(other.GetLockedFile().isEmpty());

    // Gives the file up, after which the other edit can take it.
    edit.LockXRef(false);
    other.SetLockedFile(path);
    EXPECT_EQ(other.GetLockedFile(), path);
}

TEST_F(ReferenceEdit, TheViewComesBack)
{
    CLuView* view = document->GetActiveView();
    const double height = view->GetFieldHeight();
    edit.SetViewportSnapShot(view);
    view->Zoom(4);
    edit.RestoreView(view);
    EXPECT_DOUBLE_EQ(view->GetFieldHeight(), height);
}

} // namespace
