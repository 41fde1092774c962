/*
 * Checks the boundary entities that a document's grip tracker holds for selected hatches. Adding a
 * hatch to the selection set makes the tracker build and draw them; a screenshot then shows
 * whether the layer's red appears in a box of the world. For edits, a test changes an entity
 * handed out by the hatch utilities and then modifies the hatch, which makes the utilities either
 * rewrite the hatch or drop the edit, depending on whether evaluation was allowed beforehand. The
 * last two tests add a second document, because trackers belong to a document while the utilities
 * are looked up for the active one.
 */
#include "boundary/grips/LuObjectGripTracker.h"
#include "kernel/editing/LuBoundaryUtils.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;

constexpr int kRed = 1;

/// Counts the notices of changes to one object.
class ChangeCount : public OdDbDatabaseReactor {
public:
    ChangeCount(OdDbObjectId id) : m_id(id), m_registration(id.database()->reactors().subscribe(this)) {}

    int count = 0;

private:
    // The comparison adds 1 for the watched object and 0 for any other object of the same
    // database.
    void objectModified(const OdDbDatabase*, const OdDbObject* object) override { count += object->objectId() == m_id; }

    OdDbObjectId m_id;
    // Declared after the id, so that the id is set before notices can arrive and the registration
    // is destroyed first.
    OdReactorRegistration<OdDbDatabaseReactor> m_registration;
};

class BoundaryTracker : public WorkbenchTest {
protected:
    BoundaryTracker()
    {
        const OdDbObjectId layer = drawing.addLayer("Hatches");
        OdDbLayerTableRecordPtr(layer.safeOpenObject(OdDb::kForWrite))->setColor(OdCmColor::fromIndex(kRed));
        m_layer = layer;
        // With fill off the hatch itself paints no red, so red pixels can only come from its
        // boundary.
        database()->set(OdVar::FILLMODE, false);
        // The view must hold everything the tests place: the fifth hatch of a row reaches x = 42,
        // and the extra line ends at (41, 21).
        zoomTo({-5, -5}, {45, 25});
    }

    /// A rectangle of four line edges with a full circle inside.
    OdDbObjectId addHatch(const TestPoint& corner, bool associative = false)
    {
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        hatch->setLayer(m_layer);
        const OdGePoint2d a = corner.convert2d();
        // The edges run corner to corner, so edge 2 starts at a + (10, 5). That is the corner the
        // editing tests move and read back.
        hatch->appendLoop(OdDbHatch::kExternal,
                          OdDbHatch::EdgeArray{new OdGeLineSeg2d(a, a + OdGeVector2d(10, 0)),
                                               new OdGeLineSeg2d(a + OdGeVector2d(10, 0), a + OdGeVector2d(10, 5)),
                                               new OdGeLineSeg2d(a + OdGeVector2d(10, 5), a + OdGeVector2d(0, 5)),
                                               new OdGeLineSeg2d(a + OdGeVector2d(0, 5), a)});
        hatch->appendLoop(OdDbHatch::kOutermost, OdDbHatch::EdgeArray{new OdGeCircArc2d(a + OdGeVector2d(7, 2.5), 1)});
        if (associative)
            hatch->setAssociative(true);
        return drawing.add(hatch);
    }

    CLuObjectGripTracker& tracker() const { return *CLuObjectGripTracker::GetTracker(document); }
    CLuSelectionSet& selection() const { return *document->GetSelectionSet(); }
    static CLuBoundaryUtils& hatchUtils() { return *GetLuBoundaryUtils(CLuBoundaryUtils::kHatch); }

    /// How many pixels of a box of the world show the layer's red.
    int redPixelsAround(const TestPoint& corner, const TestPoint& opposite) const
    {
        const QImage image = screenshot();
        // The corners may come in either order on the screen, hence the normalizing. The margin of
        // two pixels takes in lines drawn on the border of the box.
        const QRect box =
            QRectF(pixelOf(corner), pixelOf(opposite)).normalized().toAlignedRect().adjusted(-2, -2, 2, 2);
        int red = 0;
        // QRect's bottom and right are the last row and column inside it, so both loops include
        // them.
        for (int y = box.top(); y <= box.bottom(); ++y) {
            for (int x = box.left(); x <= box.right(); ++x)
                red += image.pixelColor(x, y) == QColor(255, 0, 0);
        }
        return red;
    }

private:
    OdDbObjectId m_layer;
};

TEST_F(BoundaryTracker, ShowTheLoopsOfASelectedHatchAsAPolylineAndACircleInTheLayersColour)
{
    const OdDbObjectId hatch = addHatch({0, 0});
    // The zero before selecting proves that the red counted later comes from the selection.
    EXPECT_EQ(redPixelsAround({0, 0}, {10, 5}), 0);
    selection().AddIds({hatch});

    ASSERT_TRUE(tracker().GetBoundaries().contains(hatch));
    const OdDbEntityPtrArray& loops = tracker().GetBoundaries().at(hatch);
    ASSERT_EQ(loops.size(), 2);
    EXPECT_THAT(loops[0], IsPolyline({{0, 0}, {10, 0}, {10, 5}, {0, 5}}, kClosedCurve));
    EXPECT_THAT(loops[1], IsCircle({7, 2.5}, 1));
    for (const OdDbEntityPtr& loop : loops)
        EXPECT_EQ(loop->colorIndex(), kRed);
    // Only a lower bound, since the exact number of pixels depends on the size of the view.
    EXPECT_GT(redPixelsAround({0, 0}, {10, 5}), 100);

    selection().RemoveIds({hatch});
    EXPECT_FALSE(tracker().GetBoundaries().contains(hatch));
    EXPECT_EQ(redPixelsAround({0, 0}, {10, 5}), 0);
}

TEST_F(BoundaryTracker, GiveAnAssociativeHatchNoBoundaryEntities)
{
    const OdDbObjectId hatch = addHatch({0, 0}, true);
    selection().AddIds({hatch});
    EXPECT_TRUE(tracker().GetBoundaries().empty());
}

TEST_F(BoundaryTracker, DrawNothingWhenMoreAreSelectedThanGripsAreShownFor)
{
    odSetVar(OdVar::GRIPOBJLIMIT, 5);
    OdDbObjectIdArray hatches;
    // The corners are (0, 0), (8, 12), (16, 0), (24, 12) and (32, 0). Neighbours are 8 apart but
    // 10 wide, so they alternate between two rows to stay clear of each other.
    for (int hatch = 0; hatch < 5; ++hatch)
        hatches.append(addHatch({hatch * 8.0, hatch % 2 * 12.0}));
    selection().AddIds(hatches);
    EXPECT_GT(redPixelsAround({0, 0}, {10, 5}), 100);

    // The sixth object exceeds the limit of 5. It is a line, so the limit counts selected objects
    // of other kinds too, and the hatches lose their boundaries with it.
    selection().AddIds({drawing.addLine({40, 20}, {41, 21})});
    EXPECT_EQ(redPixelsAround({0, 0}, {10, 5}), 0);

    // A limit of 0 means no limit. The selection does not change here, so the redraw is asked for
    // explicitly.
    odSetVar(OdVar::GRIPOBJLIMIT, 0);
    document->GetInputContext()->RedrawTracker(&tracker());
    EXPECT_GT(redPixelsAround({0, 0}, {10, 5}), 100);
}

TEST_F(BoundaryTracker, LetTheHatchFollowItsEditedBoundaryOnlyOnceEvaluationIsAllowed)
{
    const OdDbObjectId hatch = addHatch({0, 0});
    selection().AddIds({hatch});
    // Moves vertex 2 from (10, 5) to (12, 7) in the kept entity; the hatch itself is not touched
    // by this.
    const auto editCorner = [&] {
        OdDbEntityPtrArray loops;
        hatchUtils().getBoundaryLoops(hatch, false, loops);
        OdDbPolyline::cast(loops[0])->setPointAt(2, {12, 7});
    };
    // A colour change leaves the loops alone, so a corner that moves afterwards was moved by the
    // evaluation and not by this write.
    const auto touch = [&] { OdDbHatchPtr(hatch.safeOpenObject(OdDb::kForWrite))->setColorIndex(3); };
    const auto corner = [&] {
        OdDbHatch::EdgeArray edges;
        OdDbHatchPtr(hatch.safeOpenObject())->getLoopAt(0, edges);
        return edges[2]->startPoint();
    };

    editCorner();
    touch();
    EXPECT_THAT(corner(), IsNear({10, 5}));

    // The edit has to be made again: a change to the hatch under suppression rebuilds the boundary
    // from the hatch.
    editCorner();
    hatchUtils().ignoreObjectEvaluation(false);
    {
        // Subscribed for this one change only; the block ends the count before the hatch is read
        // again.
        const ChangeCount notices(hatch);
        touch();
        // The change, and the rewrite of the hatch that it brought about; that rewrite is not handled again.
        EXPECT_EQ(notices.count, 2);
    }
    hatchUtils().ignoreObjectEvaluation(true);
    EXPECT_THAT(corner(), IsNear({12, 7}));
    EXPECT_THAT(tracker().GetBoundaries().at(hatch)[0], IsPolyline({{0, 0}, {10, 0}, {12, 7}, {0, 5}}, kClosedCurve));
}

TEST_F(BoundaryTracker, ShowTheBoundaryWhereASelectedHatchHasMoved)
{
    const OdDbObjectId hatch = addHatch({0, 0});
    selection().AddIds({hatch});
    EXPECT_GT(redPixelsAround({0, 0}, {10, 5}), 100);

    // The shift by (20, 10) takes the box (0, 0)-(10, 5) to (20, 10)-(30, 15), so the old picture
    // must go and a new one appear.
    odCheck(OdDbHatchPtr(hatch.safeOpenObject(OdDb::kForWrite))
                ->transformBy(OdGeMatrix3d::translation(OdGeVector3d(20, 10, 0))));
    EXPECT_EQ(redPixelsAround({0, 0}, {10, 5}), 0);
    EXPECT_GT(redPixelsAround({20, 10}, {30, 15}), 100);
}

TEST_F(BoundaryTracker, ForgetEveryBoundaryWhenTheSelectionIsCleared)
{
    const OdDbObjectId hatch = addHatch({0, 0});
    selection().AddIds({hatch});
    // Left allowed on purpose: clearing the selection has to restore the suppression, which the
    // end of the test relies on.
    hatchUtils().ignoreObjectEvaluation(false);
    EXPECT_GT(redPixelsAround({0, 0}, {10, 5}), 100);
    selection().Clear();
    EXPECT_TRUE(tracker().GetBoundaries().empty());
    // Nothing else repaints the boundary's picture until a regeneration.
    EXPECT_EQ(redPixelsAround({0, 0}, {10, 5}), 0);

    // Suppressed again: a change of the hatch is the truth.
    OdDbEntityPtrArray loops;
    hatchUtils().getBoundaryLoops(hatch, false, loops);
    OdDbPolyline::cast(loops[0])->setPointAt(2, {12, 7});
    hatchUtils().evaluateObject(hatch);
    OdDbHatch::EdgeArray edges;
    OdDbHatchPtr(hatch.safeOpenObject())->getLoopAt(0, edges);
    // Had evaluation still been allowed, the corner would now be at (12, 7).
    EXPECT_THAT(edges[2]->startPoint(), IsNear({10, 5}));
}

TEST_F(BoundaryTracker, KeepTheBoundariesOfADrawingsSelectionWithThatDrawingWhileAnotherIsActive)
{
    const OdDbObjectId hatch = addHatch({0, 0});
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents->AddDocument(CLuDatabase::Create());
    // Adding a document activates it, so from here on the selection changes in a drawing that is
    // not active.
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);

    // The active drawing's tracker would keep an object of a drawing that may close before it.
    selection().AddIds({hatch});
    EXPECT_TRUE(CLuObjectGripTracker::GetTracker(other)->GetBoundaries().empty());
    EXPECT_TRUE(tracker().GetBoundaries().contains(hatch));
    selection().RemoveIds({hatch});
    EXPECT_FALSE(tracker().GetBoundaries().contains(hatch));

    // The fixture's document is made active again before the other one is closed.
    documents->ActivateDocument(document);
    documents->CloseDocument(other);
}

TEST_F(BoundaryTracker, RegisterTheUtilitiesOfTheActiveDrawingOnly)
{
    // The same key gives different utilities as the active document changes, so a pointer kept
    // across a switch belongs to the earlier drawing.
    CLuBoundaryUtils* first = GetLuBoundaryUtils(CLuBoundaryUtils::kHatch);
    ASSERT_TRUE(first);
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents->AddDocument(CLuDatabase::Create());
    CLuBoundaryUtils* second = GetLuBoundaryUtils(CLuBoundaryUtils::kHatch);
    EXPECT_NE(second, first);
    ASSERT_TRUE(CLuObjectGripTracker::GetTracker(other));

    documents->ActivateDocument(document);
    EXPECT_EQ(GetLuBoundaryUtils(CLuBoundaryUtils::kHatch), first);
    documents->CloseDocument(other);
    EXPECT_EQ(GetLuBoundaryUtils(CLuBoundaryUtils::kHatch), first);
    // Neither a closed document nor null finds a tracker.
    EXPECT_FALSE(CLuObjectGripTracker::GetTracker(other));
    EXPECT_FALSE(CLuObjectGripTracker::GetTracker(nullptr));
}

} // namespace
