/*
 * Checks which grips a selection gets, where they lie, how they are drawn and found, and how a
 * group gets one grip in place of those of its members. Tests that fill the selection through
 * select() call rebuild() before they look at the grips, while those that click rely on the click
 * to bring them up. Appearance is tested in two ways: by reading pixels from a screenshot, and by
 * letting a grip or border draw into a recorder that keeps the corners and colours it receives.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "core/state/LuRefEditSettings.h"
#include "kernel/documents/LuDatabase.h"
#include "library/trackers/grips/GripTest.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolylineVertex.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiViewportDraw.h"

using namespace testing;

namespace {

class GripSet : public GripTest {
protected:
    // Line number i runs from (2i, y) to (2i + 1, y + 1), so the lines never touch. Fifty of them
    // at y = 10 fill the box from (0, 10) to (99, 11).
    OdDbObjectIdArray addLines(int count, double y = 0)
    {
        OdDbObjectIdArray ids;
        for (int index = 0; index < count; ++index)
            ids.append(drawing.addLine({index * 2.0, y}, {index * 2.0 + 1, y + 1}));
        return ids;
    }
    OdDbObjectId addGroup(const OdDbObjectIdArray& members)
    {
        const OdDbGroupPtr group = OdDbGroup::createObject();
        OdDbDictionaryPtr groups = database()->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite);
        // The group enters the dictionary before it gets its members, so it already belongs to the
        // database when they are appended. The key is fixed, so a test can have one such group at
        // a time.
        groups->setAt("PARTS", group);
        group->append(members);
        return group->objectId();
    }
    /// Updates the grips as a change of the selection does.
    void rebuild() const { grips().OnMainSelectionSetChanged(); }
    /// What the screen shows some pixels away from a point.
    QRgb colourAt(const TestPoint& point, QPoint offset) const
    {
        const QImage image = screenshot();
        // The position is scaled to the pixels of the image first and the offset added afterwards,
        // so offsets count in image pixels whatever the scaling of the screen.
        return image.pixelColor((pixelOf(point) * image.devicePixelRatio()).toPoint() + offset).rgb();
    }
};

/// Records what a grip or a group border draws, in which colours, and whether in the world or facing the viewer.
struct OutlineRecorder : OdGiViewportDraw, OdGiViewport, OdGiGeometry {
    OdGiGeometry& geometry() override { return *this; }
    OdGiSubEntityTraits& subEntityTraits() override { return traits; }
    OdGiRegenType regenType() const override { return kOdGiStandardDisplay; }
    double deviation() const override { return 0; }
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }
    const OdGiViewport& viewport() const override { return *this; }
    // World and eye coordinates are the same, so corners can be compared directly and the viewer
    // looks along the z axis.
    OdGeMatrix3d getWorldToEyeTransform() const override { return OdGeMatrix3d::kIdentity; }
    // Ten pixels to a unit make a grip ten pixels wide exactly one unit wide.
    double getNumPixelsInUnitSquare(const OdGePoint3d&) const override { return 10; }
    OdDbObjectId viewportObjectId() const override { return {}; }

    void polyline(std::span<const OdGePoint3d> points, const OdGeVector3d*, OdGsMarker) override
    {
        outline.assign(points.begin(), points.end());
        // The colour is copied at the moment of drawing, because the traits are shared and may be
        // changed for the next shape.
        outlineColor = traits.trueColor();
    }
    void polygon(std::span<const OdGePoint3d> points) override
    {
        filled.assign(points.begin(), points.end());
        fillColor = traits.trueColor();
        // Only fills set this flag, here and in polygonEye(). An outline says nothing about the
        // plane.
        inWorld = true;
    }
    void pline(const OdGiPolyline&) override {}
    void curve(const OdGeCurve3d&) override {}
    void point(const OdGePoint3d&, const OdGeVector3d&) override {}
    void filledArea(const std::vector<OdGePoint3dArray>&) override {}
    void text(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdString&, const OdGiTextStyle&,
              bool) override
    {}
    void image(const QImage&, const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&) override {}
    void draw(const OdGiDrawable*) override {}
    void pushModelTransform(const OdGeMatrix3d&) override {}
    void popModelTransform() override {}
    OdGeMatrix3d getModelToWorldTransform() const override { return OdGeMatrix3d::kIdentity; }
    void polylineEye(std::span<const OdGePoint3d> points) override
    {
        outline.assign(points.begin(), points.end());
        outlineColor = traits.trueColor();
    }
    void polygonEye(std::span<const OdGePoint3d> points) override
    {
        filled.assign(points.begin(), points.end());
        fillColor = traits.trueColor();
        inWorld = false;
    }

    OdGiSubEntityTraits traits;
    std::vector<OdGePoint3d> outline;
    std::vector<OdGePoint3d> filled;
    OdCmEntityColor fillColor;
    OdCmEntityColor outlineColor;
    bool inWorld = false;
};

} // namespace

TEST_F(GripSet, HasNoGripsOverTheObjectLimitOrWithGripsOff)
{
    const OdDbObjectIdArray lines = addLines(101);
    // Each line has three grips, so the 100 lines give 300. The line left over takes the selection
    // one past the limit, and then all grips go, not just those of the extra line.
    select(OdDbObjectIdArray(lines.begin(), lines.begin() + 100));
    rebuild();
    EXPECT_EQ(countGrips(), 300);

    select({lines.last()});
    rebuild();
    EXPECT_EQ(countGrips(), 0);

    // A limit of 0 means no limit: 101 lines with three grips each make 303.
    odSetVar(OdVar::GRIPOBJLIMIT, 0);
    rebuild();
    EXPECT_EQ(countGrips(), 303);

    odSetVar(OdVar::GRIPS, 0);
    rebuild();
    EXPECT_EQ(countGrips(), 0);
}

TEST_F(GripSet, ShowsASelectedGroupAsOneGripThatCountsAsOneObject)
{
    const OdDbObjectIdArray loose = addLines(99);
    const OdDbObjectIdArray members = addLines(50, 10);
    const OdDbObjectId group = addGroup(members);
    // This is the middle of the first member; the click selects all 50 through their group.
    type(click({0.5, 10.5}));
    EXPECT_EQ(selection().GetCount(), 50);
    // Now 149 entities are selected, but the group counts once. That makes 99 + 1 = 100 objects,
    // which is just within the limit.
    select(loose);
    rebuild();

    ASSERT_EQ(grips().GetGroups().size(), 1);
    EXPECT_EQ(countGrips(), 99 * 3 + 1);
    const CLuGripPointExPtr grip = grips().GetGroups().at(group).first;
    EXPECT_TRUE(grip->HasMark(CLuGripPointEx::kGroupGrip));
    // The grip sits in the middle of the box around the members, from (0, 10) to (99, 11).
    EXPECT_THAT(grip->point(), IsNear({49.5, 10.5}));
    EXPECT_THAT(grips().GetGripsOfEntity(members.first()), IsEmpty());

    // Its border is 5 % larger than the group, at the grip's depth.
    OutlineRecorder recorder;
    CLuGroupGripPointBorder(grip, &grips()).subViewportDraw(&recorder);
    // Four corners, with the first repeated to close the border. Corner 0 is (49.5 - 51.975, 10.5
    // - 0.525) = (-2.475, 9.975), and corner 2 lies opposite.
    ASSERT_EQ(recorder.outline.size(), 5);
    EXPECT_THAT(recorder.outline[0], IsNear({49.5 - 49.5 * 1.05, 10.5 - 0.5 * 1.05}));
    EXPECT_THAT(recorder.outline[2], IsNear({49.5 + 49.5 * 1.05, 10.5 + 0.5 * 1.05}));

    // One object more than the limit.
    select({drawing.addLine({0, -5}, {1, -5})});
    odSetVar(OdVar::GRIPOBJLIMIT, 100);
    rebuild();
    EXPECT_EQ(countGrips(), 0);

    // With this display mode at 0 the group gets no grip and its members show their own three
    // again. The limit is lifted too, as the members now count one by one.
    odSetVar(OdVar::GROUPDISPLAYMODE, 0);
    odSetVar(OdVar::GRIPOBJLIMIT, 0);
    rebuild();
    EXPECT_THAT(grips().GetGroups(), IsEmpty());
    EXPECT_EQ(grips().GetGripsOfEntity(members.first()).size(), 3);
}

// What the user sees of the grips of a selected line, in the default colours: warm, then hovered, then dragged.
TEST_F(GripSet, EachGripIsASquareTenPixelsWideInTheColourOfItsStatus)
{
    drawing.addLine({0, 0}, {4, 0});
    type(click({2, 0}));
    // Offsets are measured from the grip's centre, and the square reaches 5 pixels each way. So
    // (-4, -4) is still inside it near a corner, while (8, 8) is clear of it.
    const QPoint inside(4, 2); // clear of the cursor's box and cross
    std::map<std::string, QRgb> seen;
    type(
        moveTo({0, 0}), hoverElapsed(),
        [&] {
            seen["hover"] = colourAt({0, 0}, inside);
            seen["warm"] = colourAt({4, 0}, inside);
            seen["warm corner"] = colourAt({4, 0}, {-4, -4});
            seen["beside"] = colourAt({4, 0}, {8, 8});
            seen["background"] = colourAt({4, 0}, {0, 30});
        },
        click({0, 0}), moveTo({1, 1}),
        [&] {
            // Read at the grip's starting place, with the cursor already away at (1, 1).
            seen["dragged"] = colourAt({0, 0}, inside);
        },
        "^C");
    EXPECT_EQ(seen["warm"], qRgb(0, 127, 255));
    EXPECT_EQ(seen["warm corner"], qRgb(0, 127, 255));
    EXPECT_EQ(seen["beside"], seen["background"]);
    EXPECT_EQ(seen["hover"], qRgb(255, 127, 127));
    EXPECT_EQ(seen["dragged"], qRgb(204, 0, 0));
}

// A change of a selected object, made without the cursor, shows its grips where they now are at the next redraw.
TEST_F(GripSet, AChangedObjectShowsItsGripsWhereTheyNowAre)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {4, 0});
    type(click({2, 0}));
    const QRgb warm = colourAt({4, 0}, {4, 2});
    // Changes the line directly, with neither a cursor step nor rebuild() after it. Taking the
    // next screenshot has to be enough to bring the grips up to date.
    line.openAs<OdDbLine>(OdDb::kForWrite)->setEndPoint({4, 3, 0});
    EXPECT_EQ(colourAt({4, 3}, {4, 2}), warm);
    EXPECT_NE(colourAt({4, 0}, {4, 2}), warm);
}

// The grips of an annotative object are drawn in the view that is at work.
TEST_F(GripSet, AnAnnotativeObjectShowsItsGripsInTheActiveView)
{
    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString("A");
    text->setHeight(1);
    text->setPosition({2, 2, 0});
    const OdDbObjectId id = drawing.add(text);
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(id, true, true));
    ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(id, nullptr));
    // Sampled before the text is selected. The last check then shows that the blue comes from the
    // grip and was not there already.
    const QRgb background = colourAt({2, 2}, {4, 3});
    select({id});
    rebuild();
    ASSERT_FALSE(grips().GetGripsOfEntity(id).empty());
    EXPECT_EQ(colourAt({2, 2}, {4, 3}), qRgb(0, 127, 255));
    EXPECT_NE(background, qRgb(0, 127, 255));
}

// In the third group display mode a selected group's grip has a border around the group; in the second it has none.
TEST_F(GripSet, AGroupIsOutlinedOnlyInTheModeThatAsksForIt)
{
    addGroup({drawing.addLine({0, 2}, {4, 2}), drawing.addLine({0, 4}, {4, 4})});
    type(click({1, 2}));
    ASSERT_EQ(grips().GetGroups().size(), 1);
    // The height 3.6 lies between the two lines at 2 and 4, so the left side of the border is what
    // can leave ink there.
    EXPECT_TRUE(isInkNear({-0.1, 3.6})); // the group reaches from 0 to 4, 5 % more is 0.1 on either side
    // Mode 1 still shows the group as one grip but without the border.
    odSetVar(OdVar::GROUPDISPLAYMODE, 1);
    rebuild();
    EXPECT_FALSE(isInkNear({-0.1, 3.6}));
}

// A grip lies in the plane of its entity unless that is seen edge-on; a 3D polyline's grips always face the viewer.
TEST_F(GripSet, AGripLiesInThePlaneOfItsEntityUnlessThatIsSeenEdgeOn)
{
    const auto circle = [&](const OdGeVector3d& normal) {
        const OdDbCirclePtr made = OdDbCircle::createObject();
        made->setRadius(2);
        made->setNormal(normal.normal());
        return drawing.add(made);
    };
    const OdDb3dPolylinePtr polyline = OdDb3dPolyline::createObject();
    for (const OdGePoint3d& at : {OdGePoint3d(0, 0, 0), OdGePoint3d(1, 0, 0), OdGePoint3d(1, 1, 0)}) {
        const OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
        vertex->setPosition(at);
        polyline->appendVertex(vertex);
    }
    const OdDbObjectId flat = drawing.add(polyline);
    const double half = 5 / 10.0; // the grip size in pixels, at 10 pixels a unit
    // The circle's plane is tilted by 45 degrees, so half a grip's width along its slope splits
    // evenly between y and z: 0.5 * 0.707 = 0.354. The first corner is then about (1.5, 2.354,
    // 2.646).
    const double slant = half * std::sqrt(0.5);
    const struct {
        const char* what;
        OdDbObjectId entity;
        bool inWorld;
        OdGePoint3d firstCorner;
    } rows[] = {
        {"circle seen at an angle", circle({0, 1, 1}), true, {1 + half, 2 + slant, 3 - slant}},
        {"circle seen nearly edge-on", circle({0, 1, 0.1}), false, {1 - half, 2 - half, 3}},
        {"3D polyline in the view's plane", flat, false, {1 - half, 2 - half, 3}},
    };
    for (const auto& row : rows) {
        // Made directly at (1, 2, 3) without any selection, so the entity matters only for the
        // plane it gives.
        const CLuGripPointExPtr grip = CLuGripPointEx::createObject(row.entity, 0, {1, 2, 3}, &grips());
        OutlineRecorder recorder;
        grip->subViewportDraw(&recorder);
        EXPECT_EQ(recorder.inWorld, row.inWorld) << row.what;
        ASSERT_EQ(recorder.filled.size(), 4) << row.what;
        EXPECT_THAT(recorder.filled[0], IsNear(row.firstCorner)) << row.what;
        // The diagonal is that of a square one unit wide in every row, so tilting the grip does
        // not change its size.
        EXPECT_NEAR(recorder.filled[0].distanceTo(recorder.filled[2]), 2 * half * std::sqrt(2.0), 1e-9) << row.what;
        ASSERT_EQ(recorder.outline.size(), 5) << row.what;
        EXPECT_EQ(recorder.outline.front(), recorder.outline.back()) << row.what;
        EXPECT_EQ(recorder.outline[1], recorder.filled[1]) << row.what;
        EXPECT_EQ(recorder.outlineColor, OdCmEntityColor(127, 127, 127)) << row.what;
        EXPECT_EQ(recorder.traits.lineWeight(), OdDb::kLnWt000) << row.what;
    }
}

TEST_F(GripSet, LockingALayerTakesTheGripsOfItsEntities)
{
    const OdDbObjectId layer = drawing.addLayer("Parts");
    const OdDbObjectId line = drawing.addLine({0, 0}, {4, 0});
    const OdDbObjectId other = drawing.addLine({0, 2}, {4, 2});
    line.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(layer);
    type(click({2, 0}), click({2, 2}));
    EXPECT_EQ(countGrips(), 6);

    layer.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    // No rebuild() here: the next mouse input has to notice the locked layer by itself.
    type(moveTo({3, 3}), release({3, 3}));
    EXPECT_THAT(grips().GetGripsOfEntity(line), IsEmpty());
    EXPECT_EQ(grips().GetGripsOfEntity(other).size(), 3);
}

TEST_F(GripSet, WhileAReferenceIsEditedInPlaceOnlyItsWorkingSetHasGrips)
{
    const OdDbObjectId inside = drawing.addLine({0, 0}, {4, 0});
    const OdDbObjectId outside = drawing.addLine({0, 2}, {4, 2});
    CLuSelectionSet working(document.get());
    working.AddIds({inside});
    CLuRefEditSettings edit;
    edit.SetWorkingSet(&working);
    // The stack is given the address of a local, so the entry has to be popped before this test
    // ends.
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Push(&edit);
    database()->set(OdVar::REFEDITNAME, OdString("Door"));
    select({inside, outside});
    rebuild();
    EXPECT_EQ(grips().GetGripsOfEntity(inside).size(), 3);
    EXPECT_THAT(grips().GetGripsOfEntity(outside), IsEmpty());

    // Once the edit is over, every selected object has its grips again.
    database()->set(OdVar::REFEDITNAME, OdString());
    // Clearing the name is enough to bring the grips back, as the entry of the edit is still on
    // the stack at this point.
    rebuild();
    EXPECT_EQ(grips().GetGripsOfEntity(outside).size(), 3);
    database()->GetHistoryStack(CLuRefEditSettings::kStackName)->Pop();
}

TEST_F(GripSet, MarksOnlyGripsAtTheSamePointAsShared)
{
    // The three start points agree in x to within a millionth but lie at y = 0, 2 and 4, so none
    // of them is shared. The ends of the first and third line are 0.0000005 apart, which counts as
    // the same point.
    const OdDbObjectId first = drawing.addLine({0, 0}, {0, 1});
    const OdDbObjectId second = drawing.addLine({0.5e-6, 2}, {5, 2});
    const OdDbObjectId third = drawing.addLine({-0.5e-6, 4}, {0, 1.0000005});
    select({first, second, third});
    rebuild();
    const auto shared = [&](OdDbObjectId id, int index) {
        // Index 0 is the grip at the start of a line and index 1 the one at its end.
        return grips().GetGripsOfEntity(id)[index]->HasMark(CLuGripPointEx::kShared);
    };
    EXPECT_FALSE(shared(first, 0));
    EXPECT_FALSE(shared(second, 0));
    EXPECT_FALSE(shared(third, 0));
    EXPECT_TRUE(shared(first, 1));
    EXPECT_TRUE(shared(third, 1));
}

TEST_F(GripSet, AGripFartherOffThanAnyPixelLeavesTheGripsInTheViewToBeHovered)
{
    // The far ends and middles lie more cells off than a cell's key can count.
    select({drawing.addLine({0, 0}, {1e15, 0}), drawing.addLine({5, 5}, {-1e15, -1e15})});
    rebuild();
    for (const TestPoint& near : {TestPoint{0, 0}, TestPoint{5, 5}}) {
        // The grips near the cursor must still turn to hover. The far end checked last must stay
        // warm, so it was not mistaken for one of them.
        type(moveTo(near), hoverElapsed());
        EXPECT_THAT(statusesAt(near), ElementsAre(OdDbGripOperations::kHoverGrip));
    }
    EXPECT_THAT(statusesAt({1e15, 0}), ElementsAre(OdDbGripOperations::kWarmGrip));
}

TEST_F(GripSet, AGripAskedForByAPointFarOffIsTheOneThere)
{
    select({drawing.addLine({0, 0}, {1e15, 0})});
    rebuild();
    // End, middle and start of the line; each must be found at exactly its own point and not at a
    // neighbour far away.
    for (const TestPoint& point : {TestPoint{1e15, 0}, TestPoint{5e14, 0}, TestPoint{0, 0}}) {
        const CLuGripPointExPtr grip = grips().GetGripByPoint(point, false);
        ASSERT_TRUE(grip);
        EXPECT_EQ(grip->point(), point) << point.x;
    }
}

TEST_F(GripSet, IsFoundThroughItsDocumentOnly)
{
    CLuGripPointSetEx other;
    EXPECT_EQ(CLuGripPointSetEx::GetInstance(document.get()), &grips());
    CLuGripPointSetEx* const installed = &grips();
    // A second set takes over the document. When it lets go, the earlier one does not come back by
    // itself and the lookup gives null.
    other.SetDocument(document.get());
    EXPECT_EQ(CLuGripPointSetEx::GetInstance(document.get()), &other);
    other.SetDocument(nullptr);
    EXPECT_FALSE(CLuGripPointSetEx::GetInstance(document.get()));
    // The first set still holds the document from before, so it is detached and attached anew to
    // be found again.
    installed->SetDocument(nullptr);
    installed->SetDocument(document.get());
    EXPECT_EQ(CLuGripPointSetEx::GetInstance(document.get()), installed);
}

TEST_F(GripSet, DraggingTheGripOfAGroupMovesEveryMember)
{
    const OdDbObjectId low = drawing.addLine({0, 2}, {4, 2});
    const OdDbObjectId high = drawing.addLine({0, 4}, {4, 4});
    addGroup({low, high});
    const OdDbObjectId alone = drawing.addLine({6, 2}, {9, 2});
    type(click({1, 2}), click({7, 2}));
    ASSERT_EQ(grips().GetGroups().size(), 1);

    // The group's box runs from (0, 2) to (4, 4), so its grip is at (2, 3). Dropping it at (3, 7)
    // shifts both members by (1, 4), while the third line, selected but not in the group, stays
    // put.
    type(click({2, 3}), moveTo({3, 7}), click({3, 7}));
    EXPECT_THAT(low.openAs<OdDbLine>(), IsLine({1, 6}, {5, 6}));
    EXPECT_THAT(high.openAs<OdDbLine>(), IsLine({1, 8}, {5, 8}));
    EXPECT_THAT(alone.openAs<OdDbLine>(), IsLine({6, 2}, {9, 2}));
    EXPECT_THAT(selection().GetIds(), UnorderedElementsAre(low, high, alone));
}

// While the grip of a group is dragged, the preview shows its members where the drop would put them.
TEST_F(GripSet, ADraggedGroupIsPreviewedWithEveryMemberMoved)
{
    const OdDbObjectId low = drawing.addLine({0, 2}, {4, 2});
    const OdDbObjectId high = drawing.addLine({0, 4}, {4, 4});
    addGroup({low, high});
    type(click({1, 2}));
    ASSERT_EQ(grips().GetGroups().size(), 1);

    bool movedShown = false;
    bool emptyBefore = true;
    type(
        moveTo({2, 3}),
        [&] {
            // Looks at the target places before the drag, so that ink found there later can only
            // come from the preview. After the shift by (1, 4) the lines run at y = 6 and y = 8
            // from x = 1 to 5, and x = 1.5 keeps clear of the cursor at (3, 7).
            emptyBefore = !isInkNear({1.5, 6}) && !isInkNear({1.5, 8});
        },
        click({2, 3}), moveTo({3, 7}),
        [&] {
            movedShown = isInkNear({1.5, 6}) && isInkNear({1.5, 8});
        },
        "^C");
    EXPECT_TRUE(emptyBefore);
    EXPECT_TRUE(movedShown);
    // The cancel drops the preview and leaves the line itself where it was.
    EXPECT_THAT(low.openAs<OdDbLine>(), IsLine({0, 2}, {4, 2}));
}
