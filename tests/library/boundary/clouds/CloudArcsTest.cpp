/*
 * Lays clouds of arcs along outlines and checks the vertices, bulges, widths, messages and the
 * record kept in the cloud's extended data. Two layout functions are tested alone: one turns a
 * length and a radius into distances, the other turns distances into points. The engine tests hand
 * over an outline as the temporary curve, a target as the base curve and the settings, all before
 * cloudBaseMain, which writes the arcs into the target. The record tests build extended data by
 * hand and read it back, including chains that lack some items.
 */
#include "CloudTest.h"
#include "boundary/clouds/LuCloudLayout.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/core/LuResult.h"

using namespace testing;

namespace {

using Data = CLOUDLINE_COMMAND_DATA;
using Distances = std::vector<double>;

// With n whole arcs of 2R in length L, the expected lists hold n + 1 distances, 2R apart, the
// first at L / (n + 1) - R. For L = 7R, n is 3 and the first is 7R / 4 - R = 0.75R; for L = 6R it
// is 0.5R. A length of 5R holds just two whole arcs and is refused, as is a radius of zero or
// less.
TEST(CloudLayout, SpacesTheVerticesTwoRadiiApartAndRefusesWhatCannotBeACloud)
{
    const double R = 0.75;
    // The expected value is either the list of distances or the reason for the refusal, in the
    // same kind of variant that cloudDistances returns.
    const struct {
        double length;
        double radius;
        std::variant<Distances, RTCloud> expected;
    } cases[] = {
        // A whole number of arcs: the last distance lies past the end, so three arcs of 2R each.
        {6 * R, R, Distances{0.5 * R, 2.5 * R, 4.5 * R, 6.5 * R}},
        // Just under three arc lengths counts as three.
        {6 * R - 1e-11, R, Distances{0.5 * R, 2.5 * R, 4.5 * R, 6.5 * R}},
        {7 * R, R, Distances{0.75 * R, 2.75 * R, 4.75 * R, 6.75 * R}},
        {5 * R, R, RTCloud::eRadiusTooLarge},
        {2 * R * 10001, R, RTCloud::eRadiusTooSmall},
        {10, 0, RTCloud::eRadiusTooSmall},
        {10, -1, RTCloud::eRadiusTooSmall},
    };
    for (const auto& [length, radius, expected] : cases) {
        const auto found = cloudDistances(0, length, radius);
        // Both variants must hold the same alternative before the std::get calls below, which
        // throw on the wrong one.
        ASSERT_EQ(found.index(), expected.index()) << length << " / " << radius;
        if (const auto* distances = std::get_if<Distances>(&expected))
            EXPECT_THAT(std::get<Distances>(found), Pointwise(DoubleNear(1e-9), *distances));
        else
            EXPECT_EQ(std::get<RTCloud>(found), std::get<RTCloud>(expected));
    }
    // The upper limit from the accepted side: 10000.5 arc lengths count as 10000 arcs, which gives
    // 10001 distances. In the table above, 10001 arcs are refused.
    EXPECT_EQ(std::get<Distances>(cloudDistances(0, 2 * R * 10000.5, R)).size(), 10001u);
}

TEST(CloudLayout, FindsThePointsOfAPolylineOfManySegmentsInOneWalk)
{
    std::vector<TestVertex> zigzag;
    // 400 segments, each the square root of 2 long, so the step of 0.37 puts several distances on
    // a segment and moves on to the next at changing offsets.
    for (int index = 0; index <= 400; ++index)
        zigzag.push_back({double(index), double(index % 2)});
    const OdDbPolylinePtr polyline = makePolyline(zigzag);
    std::vector<double> distances;
    // Runs up to 5 past the end, so that the last distances have no point on the polyline.
    for (double distance = 0; distance < polyline->length() + 5; distance += 0.37)
        distances.push_back(distance);

    const auto points = pointsAtDistances(*polyline, distances);
    ASSERT_EQ(points.size(), distances.size());
    for (std::size_t index = 0; index < distances.size(); ++index) {
        OdGePoint3d expected;
        // The polyline's own lookup is the reference. Where it fails, the matching entry must be
        // empty; the entry is still there, so both lists keep the same indices.
        if (polyline->getPointAtDist(distances[index], expected) == eOk) {
            ASSERT_TRUE(points[index]) << distances[index];
            EXPECT_THAT(*points[index], IsNear(expected, 1e-9));
        } else {
            EXPECT_FALSE(points[index]) << distances[index];
        }
    }
}

using CloudArcs = CloudTest;

TEST_F(CloudArcs, LaysARectangleCloudAndRecordsItsOutline)
{
    CloudEngine engine;
    const OdDbPolylinePtr outline = makePolyline({{0, 0}, {0, 5}, {10, 5}, {10, 0}}, kClosedCurve);
    ASSERT_EQ(runCloud(engine, outline, cloudSettings(Data::kRectangular), false), LuResult::kNormal);

    const OdDbPolylinePtr cloud = lastCloud();
    ASSERT_TRUE(cloud);
    // A negative bulge is a clockwise arc. The outline runs clockwise too, so the arcs swell
    // outwards.
    const double b = -0.5;
    // The perimeter of 30 holds 15 arcs at radius 1, so the first vertex lies at 30 / 16 - 1 =
    // 0.875 and the others follow 2 apart along the outline. The fourth, at 6.875, is past the
    // corner at 5 and lands at x = 1.875 on the top side. A sixteenth would lie at 30.875, which
    // on a closed outline is the first one again, so there are 15 vertices.
    EXPECT_THAT(cloud, IsPolyline({{0, 0.875, b},
                                   {0, 2.875, b},
                                   {0, 4.875, b},
                                   {1.875, 5, b},
                                   {3.875, 5, b},
                                   {5.875, 5, b},
                                   {7.875, 5, b},
                                   {9.875, 5, b},
                                   {10, 3.125, b},
                                   {10, 1.125, b},
                                   {9.125, 0, b},
                                   {7.125, 0, b},
                                   {5.125, 0, b},
                                   {3.125, 0, b},
                                   {1.125, 0, b}},
                                  kClosedCurve));
    // The three 1070 items are calligraphy, reverse and direction, in the order the reader takes
    // them, followed by the radius. The outline is stored from its last vertex back to its first.
    EXPECT_THAT(recordOf(cloud), ElementsAre("1001 PE_CLOUD", "1000 Rectangular", "1070 0", "1070 0", "1070 0",
                                             "1040 1", "1011 10,0,0", "1011 10,5,0", "1011 0,5,0", "1011 0,0,0"));
    EXPECT_TRUE(engine.getIsBulgePositive());
    EXPECT_FALSE(engine.getBaseCurve());
    EXPECT_TRUE(engine.getObjIdArrArc().empty());
    EXPECT_FALSE(cloud->xData(CLuCloudRecord::kRepeatedApplication));
}

TEST_F(CloudArcs, LaysAStraightOutlineInTheTargetsPlane)
{
    // A straight spline lies in many planes; the cloud takes the one of its target, here the plane x = 0.
    const OdGeVector3d along(0, 0.6, 0.8);
    CloudEngine engine;
    // The target has no vertices yet; it brings just its normal, which settles the plane.
    OdDbPolylinePtr target = OdDbPolyline::createObject();
    target->setNormal(OdGeVector3d::kXAxis);
    engine.setTempCurve(
        makeSpline({OdGePoint3d::kOrigin, OdGePoint3d::kOrigin + along * 5, OdGePoint3d::kOrigin + along * 10}));
    engine.setBaseCurve(target);
    engine.setCloudSetting(cloudSettings(Data::kObject));
    ASSERT_EQ(engine.cloudBaseMain(true), LuResult::kNormal);

    // Length 10 at radius 1: five arcs, the first vertex a third short of a radius from the start.
    ASSERT_EQ(target->numVerts(), 5);
    // The sixth distance, 10.67, lies past the end at 10 and gives no vertex, so the last one is
    // at 8.67.
    for (int index = 0; index < 5; ++index) {
        OdGePoint3d point;
        target->getPointAt(index, point);
        EXPECT_TRUE(point.isEqualTo(OdGePoint3d::kOrigin + along * (2.0 / 3 + 2 * index))) << index;
    }
}

// The 10 by 5 rectangle has a perimeter of 30. Radius 6 gives 30 / 12 = 2.5 arcs, fewer than the
// three required, and radius 0.001 gives 15000, more than the 10000 allowed. The same refusal goes
// to the command history or, in a shorter wording, to a dialog.
TEST_F(CloudArcs, RefusesARadiusThatLeavesTooFewOrTooManyArcsAndTouchesNothing)
{
    const struct {
        double radius;
        bool commandLine;
        const char* told;
    } cases[] = {
        {6, true, "Cannot create cloud of specified radius. Value is too large."},
        {0.001, true, "Cannot create cloud of specified radius. Please increase the value."},
        {0, true, "Cannot create cloud of specified radius. Please increase the value."},
        {6, false, "Value is too large."},
        {-2, false, "Please increase the value."},
    };
    for (const auto& [radius, commandLine, told] : cases) {
        CloudEngine engine;
        // Given two vertices of its own, so that a refusal coming after the target had been
        // changed would be noticed.
        OdDbPolylinePtr target = makePolyline({{1, 1}, {2, 2}});
        engine.setTempCurve(makeRectangle({0, 0}, {10, 5}));
        engine.setBaseCurve(target);
        engine.setCloudSetting(cloudSettings(Data::kRectangular, radius));
        EXPECT_EQ(engine.cloudBaseMain(commandLine), LuResult::kError);
        EXPECT_THAT(target, IsPolyline({{1, 1}, {2, 2}}));
        EXPECT_TRUE(drawing.entities().empty());
        if (commandLine)
            EXPECT_THAT(history(), HasSubstr(told));
        else
            EXPECT_EQ(dialogs.messages().last(), told);
    }
}

TEST_F(CloudArcs, RefusesAnOutlineOrTargetThatCannotCarryACloud)
{
    CloudEngine engine;
    // At radius 1 the length of 100 would hold 50 arcs, so the refusal is due to the line itself
    // and not to the radius.
    EXPECT_EQ(runCloud(engine, makeLine({0, 0}, {100, 0}), cloudSettings(Data::kObject), true), LuResult::kError);
    engine.setTempCurve(makeRectangle({0, 0}, {10, 5}));
    // The outline is good here and just the target is missing.
    engine.setBaseCurve(nullptr);
    EXPECT_EQ(engine.cloudBaseMain(true), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("Cannot create cloud with specified inputs."));
    EXPECT_TRUE(drawing.entities().empty());

    // The four points share no plane, so there is none to lay the cloud in. The call returns an
    // error as well as giving the notice.
    const OdDbSplinePtr twisted = makeSpline({{0, 0, 0}, {10, 0, 5}, {10, 10, 0}, {0, 10, 8}});
    EXPECT_EQ(runCloud(engine, twisted, cloudSettings(Data::kObject), true), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("Cloud created on plane with elevation of first corner."));
}

TEST_F(CloudArcs, RebuildsACloudOfTheSameRadiusInPlaceAndMovesArcsOnlyForANewRadius)
{
    CloudEngine first;
    ASSERT_EQ(runCloud(first, makeRectangle({0, 0}, {10, 5}), cloudSettings(Data::kRectangular), false),
              LuResult::kNormal);
    OdDbPolylinePtr cloud = lastCloud();
    const OdDbObjectId id = cloud->objectId();
    // Keeps the first layout for comparison, as the rebuilds below change the cloud itself.
    const OdDbPolylinePtr before = cloud->clone();
    // Lets go of the cloud so that the rebuilds can open it for writing.
    cloud = nullptr;

    // Runs a new engine on the cloud in the drawing, with a copy of the cloud as outline, so the
    // outline stays whole while the target is rewritten. Each call starts from what the one before
    // left behind, both vertices and record, so the order of the calls below matters.
    const auto rebuild = [&](double radius, bool recalculate, bool reverse) {
        CloudEngine engine;
        OdDbPolylinePtr cloud = id.safeOpenObject(OdDb::kForWrite);
        engine.setTempCurve(cloud->clone());
        engine.setBaseCurve(cloud);
        Data settings = cloudSettings(Data::kRectangular, radius);
        settings.m_bReverseArcs = reverse;
        engine.setCloudSetting(settings);
        engine.errorFoundRecalculateAgain(recalculate);
        return engine.cloudBaseMain(true);
    };
    const auto vertices = [](const OdDbPolylinePtr& polyline) {
        std::vector<std::pair<OdGePoint2d, double>> all;
        for (int index = 0; index < polyline->numVerts(); ++index) {
            OdGePoint2d point;
            polyline->getPointAt(index, point);
            all.emplace_back(point, polyline->getBulgeAt(index));
        }
        return all;
    };
    // Opens the cloud anew for each check and holds it no longer than the expression, so it is not
    // still open when the next rebuild wants to write to it.
    const auto now = [&] { return OdDbPolylinePtr(id.safeOpenObject()); };

    ASSERT_EQ(rebuild(1, false, false), LuResult::kNormal);
    EXPECT_EQ(vertices(now()), vertices(before));
    EXPECT_EQ(drawing.entities().size(), 1u);

    // The reverse value differs from the record's, so the arcs change side, and the record says so.
    ASSERT_EQ(rebuild(1, false, true), LuResult::kNormal);
    EXPECT_EQ(now()->numVerts(), before->numVerts());
    EXPECT_DOUBLE_EQ(now()->getBulgeAt(0), 0.5);
    EXPECT_THAT(recordOf(now()), IsSupersetOf({"1070 1", "1040 1"}));

    // The reverse value now equals the one in the record. Even with a forced recalculation the
    // arcs must stay on their side: they turn when the setting and the record differ, not whenever
    // reverse is set.
    ASSERT_EQ(rebuild(1, true, true), LuResult::kNormal);
    EXPECT_DOUBLE_EQ(now()->getBulgeAt(0), 0.5);

    // The recalculation flag is off, so the changed radius alone has to bring on the new layout.
    ASSERT_EQ(rebuild(1.25, false, true), LuResult::kNormal);
    EXPECT_NE(now()->numVerts(), before->numVerts());
}

TEST_F(CloudArcs, GivesCalligraphyArcsAnEndWidthAndTheSettingsProperties)
{
    CloudEngine engine;
    Data settings = cloudSettings(Data::kFreehand);
    settings.m_nStyle = Data::kCalligraphy;
    settings.m_color = OdCmColor::fromIndex(3);
    settings.m_nLineWeight = OdDb::LineWeight(50);
    settings.m_layerId = drawing.addLayer("Clouds");
    // The asterisk is part of the setting, not of the linetype's name.
    settings.m_strLinetype = "*DASHED";
    ASSERT_EQ(runCloud(engine, makeRectangle({0, 0}, {10, 5}), settings, true), LuResult::kNormal);

    const OdDbPolylinePtr cloud = lastCloud();
    for (int index = 0; index < cloud->numVerts(); ++index) {
        double start = 0;
        double end = 0;
        cloud->getWidthsAt(index, start, end);
        EXPECT_EQ(start, 0.0); // the constant width, as the vertex has none of its own
        // Each arc widens from 0 at its start to 0.05 at its end, which gives the pen-stroke look.
        EXPECT_EQ(end, 0.05);
    }
    EXPECT_EQ(cloud->colorIndex(), 3);
    EXPECT_EQ(cloud->lineWeight(), OdDb::LineWeight(50));
    EXPECT_EQ(cloud->layer(), "Clouds");
    // Loaded from the file of the drawing's units, under its name without the asterisk.
    EXPECT_EQ(cloud->linetype(), "DASHED");
    // The first 1070 is now 1 for calligraphy. The four wildcards stand for the corners of the
    // rectangle, so their number is checked but not their places.
    EXPECT_THAT(recordOf(cloud),
                ElementsAre("1001 PE_CLOUD", "1000 Freehand", "1070 1", "1070 0", "1070 1", "1040 1", _, _, _, _));
}

// A wide polyline picked to become a cloud, its copy being the target, gives arcs without its width.
TEST_F(CloudArcs, GivesAWidePolylineThatBecomesACloudNoWidth)
{
    CloudEngine engine;
    const OdDbPolylinePtr outline = makeRectangle({0, 0}, {10, 5});
    outline->setConstantWidth(2);
    // Cloned after the width is set, so the target starts out with width 2 and the engine has to
    // clear it.
    const OdDbPolylinePtr target = OdDbPolyline::cast(outline->clone());
    engine.setTempCurve(outline);
    engine.setBaseCurve(target);
    engine.setCloudSetting(cloudSettings(Data::kObject));
    ASSERT_EQ(engine.cloudBaseMain(true), LuResult::kNormal);
    // A vertex with no width of its own takes the constant one, so both are checked.
    EXPECT_EQ(target->getConstantWidth(), 0.0);
    for (int index = 0; index < target->numVerts(); ++index) {
        double start = 0;
        double end = 0;
        target->getWidthsAt(index, start, end);
        EXPECT_EQ(start, 0.0) << index;
        EXPECT_EQ(end, 0.0) << index;
    }
}

TEST_F(CloudArcs, CountsTurnsAroundAClosedSequence)
{
    CloudEngine engine;
    const OdGeVector3d z = OdGeVector3d::kZAxis;
    const OdArray<OdGePoint3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    OdArray<OdGePoint3d> reversed = square;
    reversed.reverse();
    // Counter-clockwise turns about the normal count as positive. Reversing the points or the
    // normal turns left into right, so either one flips the sign.
    EXPECT_EQ(engine.iBulgeCounter(square, z), 3);
    EXPECT_EQ(engine.iBulgeCounter(reversed, z), -3);
    EXPECT_EQ(engine.iBulgeCounter(square, -z), -3);
    // From x to y is a left turn about z and gives no positive bulge; from y to x is a right turn
    // and does.
    EXPECT_FALSE(engine.isBulgePositive(z, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis));
    EXPECT_TRUE(engine.isBulgePositive(z, OdGeVector3d::kYAxis, OdGeVector3d::kXAxis));
}

TEST_F(CloudArcs, MarksARepeatedCloudOnceAndRebuildsItFromItsOwnVertices)
{
    CloudEngine engine;
    Data settings = cloudSettings(Data::kRectangular);
    settings.m_bRepeated = true;
    ASSERT_EQ(runCloud(engine, makeRectangle({0, 0}, {10, 5}), settings, false), LuResult::kNormal);
    // Kept as an id so that the second engine can open the same cloud for writing.
    OdDbObjectId id = lastCloud()->objectId();
    EXPECT_THAT(recordOf(lastCloud(), "PE_CLOUD_REPEATED"), ElementsAre("1001 PE_CLOUD_REPEATED", "1070 1"));

    CloudEngine again;
    OdDbPolylinePtr cloud = id.safeOpenObject(OdDb::kForWrite);
    // Twice as long as the rectangle that the cloud was first laid on, so the outline handed in
    // differs from what the cloud follows.
    again.setTempCurve(makeRectangle({0, 0}, {20, 5}));
    again.setBaseCurve(cloud);
    again.setCloudSetting(settings);
    again.m_bRepeatedCloud = true;
    ASSERT_EQ(again.cloudBaseMain(true), LuResult::kNormal);
    const std::vector<std::string> record = recordOf(cloud);
    // Six items come before the outline: the application name, the type, three flags and the
    // radius. One point for each vertex of the cloud follows, so the record holds the cloud's own
    // vertices; the four corners of a rectangle would give 10 items.
    EXPECT_EQ(record.size(), 6u + cloud->numVerts());
    // The cloud already carried the marker, and the second run must not add another item to it.
    EXPECT_THAT(recordOf(cloud, "PE_CLOUD_REPEATED"), ElementsAre("1001 PE_CLOUD_REPEATED", "1070 1"));

    // A circle outline gives no marker.
    CloudEngine round;
    settings.m_nCloudType = Data::kObject;
    // The settings still ask for a repeated cloud, so it is the circle that keeps the marker away.
    // Its record adds the word for the object and ends with the circle's own radius, 5, and its
    // centre instead of outline points.
    settings.m_nObjectKind = Data::kCircle;
    ASSERT_EQ(runCloud(round, makeCircle({0, 0}, 5), settings, true), LuResult::kNormal);
    EXPECT_THAT(recordOf(lastCloud()), ElementsAre("1001 PE_CLOUD", "1000 Custom", "1000 Circle", "1070 0", "1070 0",
                                                   "1070 1", "1040 1", "1041 5", "1011 0,0,0"));
    EXPECT_FALSE(lastCloud()->xData(CLuCloudRecord::kRepeatedApplication));
}

TEST(CloudRecord, ReadsRecordsWithoutTheSideOrTheObjectWordAndRefusesShortOnes)
{
    // Builds a chain as extended data holds it, with the application name first. An empty list
    // therefore still gives a chain of one item, which is a different case from null.
    const auto chain = [](std::initializer_list<std::pair<int, OdResBuf::Value>> items) {
        OdResBufBuilder builder;
        builder.add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kApplication);
        for (const auto& [code, value] : items) {
            OdResBufPtr item = OdResBuf::newRb(code);
            item->setValue(value);
            builder.append(item);
        }
        return builder.first();
    };
    using V = OdResBuf::Value;
    // Two 1070 items instead of three: they are read as calligraphy and reverse, and the missing
    // direction counts as false. The radius is recognised by its code 1040, so it is found
    // although it comes one place earlier.
    const auto old = CLuCloudRecord::read(chain({{1000, V(OdString("Freehand"))},
                                                 {1070, V(std::int64_t(1))},
                                                 {1070, V(std::int64_t(1))},
                                                 {1040, V(2.5)},
                                                 {1011, V(OdGePoint3d(1, 2, 0))}}));
    ASSERT_TRUE(old);
    EXPECT_EQ(old->cloudType(), Data::kFreehand);
    EXPECT_TRUE(old->calligraphy);
    EXPECT_TRUE(old->reverse);
    EXPECT_FALSE(old->direction);
    EXPECT_EQ(old->radius, 2.5);
    ASSERT_TRUE(old->outline);
    // The outline is the rest of the chain, starting at its first point.
    EXPECT_EQ(old->outline->restype(), 1011);

    // The writer leaves out the object word of an object of no known kind: the next item is the arc style.
    const auto custom = CLuCloudRecord::read(chain({{1000, V(OdString("custom"))},
                                                    {1070, V(std::int64_t(0))},
                                                    {1070, V(std::int64_t(0))},
                                                    {1070, V(std::int64_t(1))},
                                                    {1040, V(3.0)}}));
    ASSERT_TRUE(custom);
    EXPECT_EQ(custom->cloudType(), Data::kObject);
    EXPECT_EQ(custom->objectKind(), Data::kOther);
    // All three flags are present here, so the last one sets the direction.
    EXPECT_TRUE(custom->direction);
    EXPECT_EQ(custom->radius, 3.0);
    // No points follow the radius, which leaves the outline null but doesn't make the record
    // invalid.
    EXPECT_FALSE(custom->outline);

    // The words are matched without regard to case. The 1041 item is the size of the circle and
    // must not replace the arc radius of 2.
    const auto circle = CLuCloudRecord::read(chain({{1000, V(OdString("Custom"))},
                                                    {1000, V(OdString("circle"))},
                                                    {1070, V(std::int64_t(0))},
                                                    {1070, V(std::int64_t(0))},
                                                    {1040, V(2.0)},
                                                    {1041, V(5.0)}}));
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->objectKind(), Data::kCircle);
    EXPECT_EQ(circle->radius, 2.0);

    // This chain ends after the first flag, before the radius, so there is no cloud to rebuild
    // from it and the reader returns nothing.
    EXPECT_FALSE(CLuCloudRecord::read(chain({{1000, V(OdString("Rectangular"))}, {1070, V(std::int64_t(0))}})));
    EXPECT_FALSE(CLuCloudRecord::read(chain({})));
    EXPECT_FALSE(CLuCloudRecord::read(nullptr));
}

} // namespace
