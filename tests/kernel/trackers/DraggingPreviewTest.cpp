/*
 * Checks the previews shown while objects are dragged, which work on copies and leave the drawing
 * untouched. One kind is driven by hand: begin an update, clone the objects, edit or replace the
 * clones, then end the update to show them. The other takes a function and remakes the entities
 * itself, under a budget and an optional abort check. In both, an update starts from the drawing's
 * own objects, so movements do not add up from one update to the next.
 */
#include "kernel/trackers/LuEntityDraggingPreview.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/Matchers.h"

namespace {

class DraggingPreview : public DocumentTest {
protected:
    OdDbObjectId line = drawing.addLine({0, 0}, {10, 0});
    OdDbObjectId circle = drawing.add(makeCircle({5, 5}, 2));
};

// Builds a function that shifts an entity in place and returns that same entity, so it serves both
// as an argument to Modify and for its side effect alone.
const auto moveBy = [](double dx) {
    return [dx](OdDbEntityPtr entity) {
        entity->transformBy(OdGeMatrix3d::translation({dx, 0, 0}));
        return entity;
    };
};

} // namespace

TEST_F(DraggingPreview, WorksOnFreshCopiesAndLeavesTheDrawingAlone)
{
    const CLuDraggingPreviewPtr preview =
        CLuDraggingPreview::Create({line, circle, line}, CLuDraggingPreview::kStretch);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetIds(), (OdDbObjectIdArray{line, circle}));

    // The second round ends at x 5 to 15, not 8 to 18, because its clones are taken from the
    // drawing and not from the first round.
    for (const double dx : {3.0, 5.0}) {
        preview->BeginUpdate();
        preview->CloneObjects();
        const OdDbEntityPtr copy = preview->GetClone(line);
        ASSERT_TRUE(copy);
        EXPECT_FALSE(copy->isDBRO());
        copy->transformBy(OdGeMatrix3d::translation({dx, 0, 0}));
        // While an update is open, the entities shown are none or those of the round before, never
        // the copy being edited.
        EXPECT_TRUE(preview->GetEntities().empty() || preview->GetEntities()[0] != copy);
        preview->EndUpdate();
        ASSERT_EQ(preview->GetEntities().size(), 2);
        EXPECT_THAT(preview->GetEntities()[0], IsLine({dx, 0}, {10 + dx, 0}));
    }
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
    EXPECT_FALSE(preview->GetClone(OdDbObjectId()));
}

TEST_F(DraggingPreview, IsFoundByTheDocumentWhileRegistered)
{
    const CLuDraggingPreviewPtr preview = CLuDraggingPreview::Create({circle}, CLuDraggingPreview::kTranslation);
    // The document is lent a plain pointer, so the test clears it again before its own reference
    // goes.
    io()->SetDraggingPreview(preview.get());
    preview->BeginUpdate();
    preview->CloneObjects();
    EXPECT_THAT(io()->GetDraggingPreview()->GetClone(circle), IsCircle({5, 5}, 2));
    io()->SetDraggingPreview(nullptr);
    EXPECT_FALSE(io()->GetDraggingPreview());
}

TEST_F(DraggingPreview, OfObjectsThatAreGoneIsNone)
{
    const OdDbObjectId gone = drawing.addLine({0, 0}, {1, 1});
    // The id outlives the object it named, and a preview made of nothing but such ids is null, as
    // is one made of no ids.
    gone.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_FALSE(CLuDraggingPreview::Create({gone}, CLuDraggingPreview::kStretch));
    EXPECT_FALSE(CLuEntityDraggingPreview::Create({}, document.get(), CLuDraggingPreview::kTransformation, false));
}

TEST_F(DraggingPreview, OfEntitiesRemakesThemThroughTheFunction)
{
    const auto preview =
        CLuEntityDraggingPreview::Create({line, circle}, document.get(), CLuDraggingPreview::kTranslation, false);
    EXPECT_FALSE(preview->IsSelfDrawing());

    EXPECT_TRUE(preview->Modify({line}, moveBy(1), {}, nullptr, 1.0));
    // The preview was made for two objects, but it shows just those named in this call.
    ASSERT_EQ(preview->GetEntityCount(), 1);
    EXPECT_THAT(preview->GetEntities()[0], IsLine({1, 0}, {11, 0}));

    // Each copy step starts from the drawing again, not from the last update.
    const auto twice = [](OdDbEntityPtr entity) {
        // The clone is taken before anything moves, so the function returns the entity where it
        // was and a second one 20 further along x.
        OdDbEntityPtr second = OdDbEntity::cast(entity->clone().get());
        second->transformBy(OdGeMatrix3d::translation({20, 0, 0}));
        return OdDbEntityPtrArray{entity, second};
    };
    EXPECT_TRUE(preview->ModifyMultiple({line, circle}, twice, {}, nullptr, 1.0));
    // Two results for each of two objects, in the order asked: line, its copy, circle, its copy.
    // Index 3 is therefore the circle moved from x 5 to 25.
    ASSERT_EQ(preview->GetEntityCount(), 4);
    EXPECT_THAT(preview->GetEntities()[0], IsLine({0, 0}, {10, 0}));
    EXPECT_THAT(preview->GetEntities()[1], IsLine({20, 0}, {30, 0}));
    EXPECT_THAT(preview->GetEntities()[3], IsCircle({25, 5}, 2));
}

TEST_F(DraggingPreview, OfEntitiesStopsWhenAskedToAbortAndFollowsTheCursorWhenMoved)
{
    const auto preview =
        CLuEntityDraggingPreview::Create({line, circle}, document.get(), CLuDraggingPreview::kTranslation, false);
    int asked = 0;
    EXPECT_FALSE(preview->Modify(
        {line, circle}, moveBy(0), [&] { return ++asked == 2; }, nullptr, 1.0));
    EXPECT_EQ(preview->GetEntityCount(), 1);

    const OdGePoint3d base(0, 0, 0);
    // Without a function the entities are shown as they are, and the base point is what later
    // cursor positions are measured from.
    EXPECT_TRUE(preview->Modify({line}, {}, {}, &base, 2.0));
    preview->MoveTo({4, 1, 0});
    // Positions are absolute: the shift is (5,1) from the base, not the sum (9,2) of both calls.
    preview->MoveTo({5, 1, 0});
    EXPECT_THAT(preview->GetEntities()[0], IsLine({5, 1}, {15, 1}));
    EXPECT_THAT(line.openAs<OdDbLine>(), IsLine({0, 0}, {10, 0}));
}

TEST_F(DraggingPreview, FindsWhatItShowsOfAnObjectOnceTheUpdateHasEnded)
{
    const CLuDraggingPreviewPtr preview = CLuDraggingPreview::Create({line, circle}, CLuDraggingPreview::kStretch);
    ASSERT_TRUE(preview);
    EXPECT_EQ(preview->GetShownEntity(line), nullptr) << "nothing shown yet";

    preview->BeginUpdate();
    preview->CloneObjects();
    moveBy(4)(preview->GetClone(line));
    // A clone may be swapped for an entity built elsewhere; it takes the circle's place, at index
    // 1 of the shown entities.
    preview->ReplaceClone(circle, makeCircle({0, 0}, 1));
    EXPECT_EQ(preview->GetShownEntity(line), nullptr) << "the update has not ended";
    preview->EndUpdate();
    EXPECT_THAT(preview->GetShownEntity(line), IsLine({4, 0}, {14, 0}));
    EXPECT_EQ(preview->GetShownEntity(circle), preview->GetEntities()[1]);

    // The next update does not show until it ends.
    preview->BeginUpdate();
    preview->CloneObjects();
    EXPECT_THAT(preview->GetShownEntity(line), IsLine({4, 0}, {14, 0}));
    // An object that the preview was not made for has nothing shown.
    EXPECT_EQ(preview->GetShownEntity(drawing.addLine({0, 1}, {1, 1})), nullptr);
}

TEST_F(DraggingPreview, OfEntitiesRemakesNoMoreThanItsBudgetOfThoseAskedForInTheOrderGiven)
{
    constexpr int kLines = CLuEntityDraggingPreview::kUsualObjects + 500;
    OdDbObjectIdArray lines;
    // Each line's y equals its index, so a shown entity tells which line it was made from.
    for (int index = 0; index < kLines; ++index)
        lines.append(drawing.addLine({0, double(index)}, {1, double(index)}));
    OdDbObjectIdArray everySecond;
    for (int index = 0; index < kLines; index += 2)
        everySecond.append(lines[index]);
    const auto preview =
        CLuEntityDraggingPreview::Create(lines, document.get(), CLuDraggingPreview::kTranslation, false);

    const struct {
        // A reference, so the arrays above must outlive the table.
        const OdDbObjectIdArray& asked;
        double budget;
        int shown;
        int step;
    } cases[] = {
        {lines, 1.0, CLuEntityDraggingPreview::kUsualObjects, 1},
        {lines, 0.5, CLuEntityDraggingPreview::kUsualObjects / 2, 1},
        {lines, 2.0, kLines, 1},
        {everySecond, 0.5, CLuEntityDraggingPreview::kUsualObjects / 2, 2},
        {everySecond, 1.0, kLines / 2, 2},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(testing::Message() << row.asked.size() << " asked for at a budget of " << row.budget);
        // The result is true only when all that was asked for fitted the budget; a cut list
        // returns false but still shows its first part.
        EXPECT_EQ(preview->Modify(row.asked, moveBy(5), {}, nullptr, row.budget), row.shown == row.asked.size());
        ASSERT_EQ(preview->GetEntityCount(), row.shown);
        for (const int index : {0, row.shown - 1}) {
            // The step turns a place in the shown list into a line number: with every second line
            // asked for, index 3 is the line at y 6.
            const double y = index * row.step;
            EXPECT_THAT(preview->GetEntities()[index], IsLine({5, y}, {6, y}));
        }
    }
    EXPECT_THAT(lines.last().openAs<OdDbLine>(), IsLine({0, kLines - 1.0}, {1, kLines - 1.0}));
}
