/*
 * Checks the previews of rectangles, ellipses, elliptical arcs and multiline text, once in the
 * world's system and once in a tilted one. A test builds a tracker from world points, moves it
 * with shownAt and compares the shown entities with shapes given in user coordinates. Where a
 * tracker has a parent, the parent's line comes last in what is shown, so it tells whether the
 * cursor was passed on. Trackers keep their state between calls, so the order of the cursor
 * positions within a test matters.
 */
#include "PreviewTest.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcIncludedAngleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcNothingTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcParamTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseIsocircleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseRotationTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseStandardTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangCornerPointTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangExtendedTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangRotationTracker.h"
#include "trackers/previews/rectangles/LuRectangleCreator.h"
#include "trackers/previews/text/LuQtMTextCornerPointTracker.h"
#include "trackers/previews/text/LuQtMTextFirstPointTracker.h"

using namespace testing;

namespace {

using ShapePreviews = PreviewTest;
using Data = RECTANG_COMMAND_DATA;

// Expects exactly one entity, so a leftover or additional one fails the match as well. The
// vertices are compared in order, from the corner where the outline starts.
auto ShowsClosed(const std::vector<TestVertex>& vertices)
{
    return ElementsAre(IsPolyline(vertices, kClosedCurve));
}

// Calls the rectangle creator directly, without a tracker, and covers its modes and the limits of
// fillets and chamfers. A plain outline starts at the first corner, goes along the rectangle's own
// Y axis, then reaches the opposite corner. With a rotation of 90 degrees that axis points to -X,
// so the corner (4, 3) gives (4, 0) as the second vertex.
TEST_P(ShapePreviews, RectanglesFollowTheirModeAndCutTheCornersThatFit)
{
    // A cut corner takes two vertices, and the first of them carries the bulge. An outline that
    // runs clockwise has negative bulges, as from (0, 0) up to (10, 6); one that runs down to a
    // negative Y turns the other way and has positive ones.
    const double q = kQuarter;
    // A cut is made where both ends fit on a side. A fillet of 2 just fits a width of 4 and leaves
    // sides of no length, hence the doubled (2, -10); a fillet of 2.1 needs 4.2 and leaves the
    // corners square. Chamfers win over a fillet: 2 is taken before a corner and 1 after it, which
    // needs 3, so a width of 2.5 stays plain. A parallelogram ignores the fillet and gets its
    // fourth corner by subtraction: (7, 4) - (5, 0) = (2, 4).
    const struct {
        Data data;
        std::vector<TestVertex> made;
    } cases[] = {
        {{.firstCorner = {5, 0, 0}, .otherCorner = {0, 3, 0}}, {{5, 0}, {5, 3}, {0, 3}, {0, 0}}},
        {{.rotation = kHalfPi, .otherCorner = {4, 3, 0}}, {{0, 0}, {4, 0}, {4, 3}, {0, 3}}},
        {{.fillet = 1, .otherCorner = {10, 6, 0}},
         {{0, 1}, {0, 5, -q}, {1, 6}, {9, 6, -q}, {10, 5}, {10, 1, -q}, {9, 0}, {1, 0, -q}}},
        {{.fillet = 2, .otherCorner = {4, -10, 7}},
         {{0, -2}, {0, -8, q}, {2, -10}, {2, -10, q}, {4, -8}, {4, -2, q}, {2, 0}, {2, 0, q}}},
        {{.fillet = 2.1, .otherCorner = {4, 10, 0}}, {{0, 0}, {0, 10}, {4, 10}, {4, 0}}},
        // A small one turns as any other.
        {{.fillet = 0.1, .otherCorner = {0.8, -0.5, 0}},
         {{0, -0.1}, {0, -0.4, q}, {0.1, -0.5}, {0.7, -0.5, q}, {0.8, -0.4}, {0.8, -0.1, q}, {0.7, 0}, {0.1, 0, q}}},
        {{.chamfer1 = 1, .chamfer2 = 2, .fillet = 1, .otherCorner = {10, 4, 0}},
         {{0, 1}, {0, 2}, {1, 4}, {8, 4}, {10, 3}, {10, 2}, {9, 0}, {2, 0}}},
        {{.chamfer1 = 1, .chamfer2 = 2, .otherCorner = {2.5, 10, 0}}, {{0, 0}, {0, 10}, {2.5, 10}, {2.5, 0}}},
        {{.chamfer1 = 1, .fillet = 3, .otherCorner = {4, 10, 0}}, {{0, 0}, {0, 10}, {4, 10}, {4, 0}}},
        {{.rotation = 0.5, .otherCorner = {3, 2, 0}, .centre = {1, 1, 0}, .mode = Data::kCenterAndCorner},
         {{-1, 0}, {-1, 2}, {3, 2}, {3, 0}}},
        {{.thirdPoint = {2, 2, 0}, .otherCorner = {-1, 1, 0}, .mode = Data::kFirstSide},
         {{0, 0}, {-1, 1}, {1, 3}, {2, 2}}},
        {{.thirdPoint = {2, 0, 0}, .otherCorner = {9, 1, 0}, .mode = Data::kCenterAndSide},
         {{-2, -1}, {2, -1}, {2, 1}, {-2, 1}}},
        {{.fillet = 1, .thirdPoint = {5, 0, 0}, .otherCorner = {7, 4, 0}, .mode = Data::kParallelogram},
         {{0, 0}, {2, 4}, {7, 4}, {5, 0}}},
    };
    // One polyline serves all cases, so the creator has to replace the vertices of the case before
    // and not add to them.
    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    polyline->setNormal(normal());
    // The bindings are copies, because the points are turned into world coordinates in place while
    // the table is constant.
    for (auto [data, made] : cases) {
        for (OdGePoint3d* point : {&data.firstCorner, &data.thirdPoint, &data.otherCorner, &data.centre})
            *point = world(*point);
        CLuRectangleCreator::MakeRectangle(document, data, polyline);
        EXPECT_THAT(inUserSystem({polyline}), ShowsClosed(made));
    }

    // The elevation given in the data must reach the polyline, apart from the corners.
    Data raised{.elevation = 12, .otherCorner = {1, 1, 0}};
    CLuRectangleCreator::MakeRectangle(document, raised, polyline);
    EXPECT_EQ(polyline->elevation(), 12);
    // A mode that is not known leaves an empty polyline: the vertices made just before must be
    // gone.
    Data unknown{.mode = -1};
    CLuRectangleCreator::MakeRectangle(document, unknown, polyline);
    EXPECT_EQ(polyline->numVerts(), 0);
}

// Follows trackers through cursor moves, first for the plain rectangle, then for cut corners, then
// for a square turned about its first corner.
TEST_P(ShapePreviews, RectanglesStretchAndTurnWithTheCursor)
{
    // The tracker is given no thickness of its own, so the 2 can come only from the drawing.
    database()->set(OdVar::THICKNESS, 2.0);
    CLuElasticTracker plain(nullptr, document, world({0, 0}), {}, 0);
    EXPECT_THAT(shownAt(plain, {4, 3}), ShowsClosed({{0, 0}, {0, 3}, {4, 3}, {4, 0}}));
    EXPECT_NEAR(OdDbPolylinePtr(shownBy(plain).at(0))->thickness(), 2, kTestTolerance) << "the drawing's thickness";
    // A cursor level with the first corner gives a height of 0, and then nothing is shown, not
    // even the last rectangle.
    EXPECT_THAT(shownAt(plain, {4, 0}), IsEmpty());

    // Eight vertices mean that all four corners are cut. At a height of 1 the two chamfers would
    // need 1 + 1 = 2, so the preview falls back to four corners.
    CLuElasticRectangCornerPointTracker chamfered(nullptr, document, world({0, 0}), {}, 1, 1, 0, 0, 1.5, 0.25, 0);
    const OdDbPolylinePtr large = shownAt(chamfered, {10, 5}).at(0);
    EXPECT_EQ(large->numVerts(), 8);
    EXPECT_NEAR(large->getConstantWidth(), 0.25, kTestTolerance);
    EXPECT_NEAR(large->thickness(), 1.5, kTestTolerance);
    EXPECT_THAT(shownAt(chamfered, {10, 1}), ShowsClosed({{0, 0}, {0, 1}, {10, 1}, {10, 0}}));

    // The second point gives the side, the length of (3, 4) = 5. The cursor gives the direction
    // alone: 9 units away on the Y axis it turns the square by 90 degrees and leaves its size.
    CLuElasticRectangRotationTracker square(nullptr, document, world({0, 0}), world({3, 4}), 0, 0, 0, 0, 0, 0, 0, false,
                                            0);
    EXPECT_THAT(shownAt(square, {0, 9}), ShowsClosed({{0, 0}, {-5, 0}, {-5, 5}, {0, 5}}));
    // Turned from a base angle, a cursor straight above turns the square by the difference.
    ParentPreview parent;
    // The cursor stands at 90 degrees and the base angle is 45, so the square turns by 45.
    CLuElasticRectangRotationTracker fromBase(&parent, document, world({0, 0}), world({3, 4}), 0, 0, 0, 0, 0, 0, 0,
                                              false, kPi / 4);
    // What a side of 5 covers in X and in Y at 45 degrees, about 3.54.
    const double side = 5 / std::sqrt(2.0);
    EXPECT_THAT(shownAt(fromBase, {0, 9}),
                ElementsAre(IsPolyline({{0, 0}, {-side, side}, {0, 2 * side}, {side, side}}, kClosedCurve),
                            PassesThrough({{0, 9}})));
}

// The second look does not move the cursor, so switching the flag alone must change the linetype
// of the shape already made.
TEST_P(ShapePreviews, ARectangleIsContinuousOnlyWhileAskedTo)
{
    CLuElasticTracker preview(nullptr, document, world({0, 0}), {}, 0);
    preview.setContinuousLine(database(), true);
    EXPECT_EQ(shownAt(preview, {4, 3}).at(0)->linetypeId(), database()->getLinetypeContinuousId());
    preview.setContinuousLine(database(), false);
    EXPECT_EQ(shownBy(preview).at(0)->linetypeId(), database()->get(OdVar::CELTYPE));
}

// The guide is the first entity shown and starts at the centre (1, 1).
TEST_P(ShapePreviews, TheGuideLineEndsOnTheCutCornerOrElseAtTheCursor)
{
    // Builds a fresh tracker for each call, so no cursor position carries over from one
    // expectation to the next.
    const auto guideTo = [&](const TestPoint& cursor, double chamfer, double fillet,
                             int mode = Data::kCenterAndCorner) {
        CLuElasticRectangExtendedTracker preview(nullptr, document, world({1, 1}), world({4, 1}), {}, world({1, 1}),
                                                 chamfer, chamfer, 0, fillet, 0, 0, 0, mode);
        return shownAt(preview, cursor).at(0);
    };
    // With the corner at (6, 6), a chamfer of 1 runs from (5, 6) to (6, 5), and its middle is
    // (5.5, 5.5). A fillet of 1 has its centre at (5, 5), and the diagonal meets the arc sqrt(0.5)
    // further in X and in Y.
    EXPECT_THAT(guideTo({6, 6}, 0, 0), IsLine({1, 1}, {6, 6}));
    EXPECT_THAT(guideTo({6, 6}, 1, 0), IsLine({1, 1}, {5.5, 5.5}));
    EXPECT_THAT(guideTo({6, 6}, 0, 1), IsLine({1, 1}, {5 + std::sqrt(0.5), 5 + std::sqrt(0.5)}));
    // In this mode the guide ends at the second point given, (4, 1), wherever the cursor is.
    EXPECT_THAT(guideTo({6, 6}, 0, 0, Data::kCenterAndSide), IsLine({1, 1}, {4, 1}));

    ParentPreview parent;
    CLuElasticRectangExtendedTracker withParent(&parent, document, world({1, 1}), {}, {}, world({1, 1}), 0, 0, 0, 0, 0,
                                                0, 0, Data::kCenterAndCorner);
    EXPECT_THAT(shownAt(withParent, {6, 6}).back(), PassesThrough({{6, 6}})) << "the parent follows the cursor too";

    // The centre is at height 1 and the cursor at height 2, so the guide goes the full way to the
    // cursor in spite of the chamfers of 1.
    CLuElasticRectangExtendedTracker passingAbove(nullptr, document, {}, {}, {}, world({1, 1, 1}), 1, 1, 0, 0, 0, 0, 0,
                                                  Data::kCenterAndCorner);
    EXPECT_THAT(shownAt(passingAbove, {6, 6, 2}).at(0), IsLine({1, 1, 1}, {6, 6, 2}));
}

// Each expectation builds on the shape left by the one before, which is how the cursor positions
// that give no shape are tested.
TEST_P(ShapePreviews, EllipsesTakeTheCursorAsAxisOrRotationAndKeepTheirShapeWhereItGivesNone)
{
    // Before the first cursor the second half axis equals the first, which gives a circle. A
    // distance of 2 gives 2 / 4 = 0.5. A distance of 8 is longer than the first axis, so it
    // becomes the major axis, with 4 / 8 = 0.5. On the centre there is no length, and the last
    // ellipse stays.
    CLuElasticEllipseStandardTracker byAxis(nullptr, document, world({0, 0}), world({4, 0}), worldVector(4, 0));
    EXPECT_THAT(shownBy(byAxis), ElementsAre(IsEllipse({0, 0}, {4, 0}, 1)));
    EXPECT_THAT(shownAt(byAxis, {0, 2}), ElementsAre(IsEllipse({0, 0}, {4, 0}, 0.5)));
    EXPECT_THAT(shownAt(byAxis, {0, 8}), ElementsAre(IsEllipse({0, 0}, {0, -8}, 0.5)));
    EXPECT_THAT(shownAt(byAxis, {0, 0}), ElementsAre(IsEllipse({0, 0}, {0, -8}, 0.5)));
    // Axes shorter than 1 follow the same rule: 0.5 / 0.8 = 0.625.
    CLuElasticEllipseStandardTracker small(nullptr, document, world({0, 0}), world({0.5, 0}), worldVector(0.5, 0));
    EXPECT_THAT(shownAt(small, {0, 0.8}), ElementsAre(IsEllipse({0, 0}, {0, -0.8}, 0.625)));

    // The ratio is the cosine of the turn. At 90 degrees it is 0 and there is no ellipse to show;
    // at 60 degrees, from the cursor (1, sqrt(3)), it is 0.5. Below the centre the last ellipse
    // stays.
    CLuElasticEllipseRotationTracker byRotation(nullptr, document, world({0, 0}), {}, worldVector(0, 4));
    EXPECT_THAT(shownAt(byRotation, {0, 3}), IsEmpty());
    EXPECT_THAT(shownAt(byRotation, {1, std::sqrt(3)}), ElementsAre(IsEllipse({0, 0}, {0, 4}, 0.5)));
    EXPECT_THAT(shownAt(byRotation, {0, -3}), ElementsAre(IsEllipse({0, 0}, {0, 4}, 0.5)));
}

TEST_P(ShapePreviews, AnIsometricCircleTurnsAsSoonAsTheFaceChanges)
{
    // An isometric circle of radius 1 has half axes of sqrt(1.5) and sqrt(0.5), and their ratio is
    // 1 / sqrt(3).
    const double major = std::sqrt(1.5);
    const double ratio = 1 / std::sqrt(3);
    // With true the cursor's distance is a diameter, so 2 gives a radius of 1; with false, further
    // down, the same distance is the radius and the axes double.
    CLuElasticEllipseIsocircleTracker preview(nullptr, document, world({0, 0}), true);
    EXPECT_THAT(shownAt(preview, {0, 2}), ElementsAre(IsEllipse({0, 0}, {major / 2, -major * std::sqrt(0.75)}, ratio)));
    // The tracker already exists when the variable changes, so it has to read the face again on a
    // cursor move and not only when it is built.
    database()->set(OdVar::SNAPISOPAIR, 1);
    EXPECT_THAT(shownAt(preview, {0, 2}), ElementsAre(IsEllipse({0, 0}, {-major, 0}, ratio)));
    CLuElasticEllipseIsocircleTracker byRadius(nullptr, document, world({0, 0}), false);
    EXPECT_THAT(shownAt(byRadius, {0, 2}), ElementsAre(IsEllipse({0, 0}, {-2 * major, 0}, ratio)));
}

// All arcs here lie on the ellipse with half axes 4 along Y and 2 along X. The major axis points
// up, so angles count from (0, 4) and grow towards -X.
TEST_P(ShapePreviews, EllipticalArcsEndAtAnAngleAParameterOrAnIncludedAngle)
{
    const OdGePoint3d center = world({0, 0});
    const OdGeVector3d major = worldVector(0, 4);
    CLuElasticEllipseArcNothingTracker whole(nullptr, document, center, major, 0.5);
    EXPECT_THAT(shownAt(whole, {9, 9}), ElementsAre(IsEllipse({0, 0}, {0, 4}, 0.5)));

    // The ratio of 2 yields the same ellipse as 0.5. An arc that ends at an angle meets the ray
    // from the centre through the cursor: with |x| = y, x * x / 4 + y * y / 16 = 1 gives 3.2 for
    // the square.
    CLuElasticEllipseArcTracker byAngle(nullptr, document, center, major, 2, 0);
    EXPECT_THAT(shownAt(byAngle, {-1, 1}), ElementsAre(RunsBetween({0, 4}, {-std::sqrt(3.2), std::sqrt(3.2)})));
    // The same cursor read as a parameter of 45 degrees scales both axes by sqrt(0.5): 2 becomes
    // sqrt(2) and 4 becomes sqrt(8). The end is therefore not on the ray through the cursor.
    CLuElasticEllipseArcParamTracker byParam(nullptr, document, center, major, worldVector(-2, 0), 0.5, 0);
    EXPECT_THAT(shownAt(byParam, {-1, 1}), ElementsAre(RunsBetween({0, 4}, {-std::sqrt(2), std::sqrt(8)})));
    // The arc starts a quarter round, at (-2, 0), and ends another quarter further, at (0, -4).
    CLuElasticEllipseArcIncludedAngleTracker included(nullptr, document, center, major, 0.5, kHalfPi, true, kPi);
    EXPECT_THAT(shownAt(included, {0, 9}), ElementsAre(RunsBetween({-2, 0}, {0, -4})));
}

TEST_P(ShapePreviews, EllipsesPassTheCursorToTheirParentUnlessAnArcComesBackToItsStart)
{
    // Declared before the previews, which are given its address, so that it outlives them.
    ParentPreview parent;
    const OdGePoint3d center = world({0, 0});
    const OdGeVector3d major = worldVector(0, 4);
    std::vector<std::shared_ptr<CLuEdInputTracker>> previews = {
        std::make_shared<CLuElasticEllipseStandardTracker>(&parent, document, center, world({4, 0}), worldVector(4, 0)),
        std::make_shared<CLuElasticEllipseIsocircleTracker>(&parent, document, center, false),
        std::make_shared<CLuElasticEllipseRotationTracker>(&parent, document, center, OdGePoint3d(), major),
        std::make_shared<CLuElasticEllipseArcNothingTracker>(&parent, document, center, major, 0.5),
        std::make_shared<CLuElasticEllipseArcTracker>(&parent, document, center, major, 0.5, 0),
        std::make_shared<CLuElasticEllipseArcParamTracker>(&parent, document, center, major, worldVector(-2, 0), 0.5,
                                                           0),
        std::make_shared<CLuElasticEllipseArcIncludedAngleTracker>(&parent, document, center, major, 0.5, 0, false, 0),
    };
    for (const auto& preview : previews) {
        // One parent is shared by all previews. Without this reset it would still stand at (1, 2)
        // from the preview before, and one that passed nothing on would go unnoticed.
        parent.setValue({});
        EXPECT_THAT(shownAt(*preview, {1, 2}).back(), PassesThrough({{1, 2}}));
    }

    // Back at its start, the arc shows the whole ellipse and the parent stays where it was.
    CLuElasticEllipseArcTracker arc(&parent, document, center, major, 0.5, 0);
    EXPECT_THAT(shownAt(arc, {1, 2}), ElementsAre(RunsBetween({0, 4}, {std::sqrt(2), std::sqrt(8)}), _));
    // The end of the major axis is where the arc starts, at angle 0. The parent's line still ends
    // at (1, 2) from the move before, which shows that this cursor was not passed on.
    arc.setValue(center + major);
    EXPECT_THAT(shownBy(arc), ElementsAre(IsEllipse({0, 0}, {0, 4}, 0.5), PassesThrough({{1, 2}})));
}

OdDbMTextPtr makeNote(const OdGeVector3d& normal)
{
    const OdDbMTextPtr text = OdDbMText::createObject();
    text->setTextHeight(0.5);
    text->setNormal(normal);
    return text;
}

// The given text is itself moved to the point of the frame that its attachment names, and a sample
// text is shown with it. With an angle of 90 degrees the text's left side is the frame's lower
// edge and its top is the side towards -X, so top left lands on (0, -3).
TEST_P(ShapePreviews, AFrameMovesTheNoteToItsAttachmentPoint)
{
    const struct {
        TestPoint cursor;
        double angle;
        OdDbMText::AttachmentPoint attachment;
        TestPoint location;
    } cases[] = {
        {{4, -3}, 0, OdDbMText::kMiddleCenter, {2, -1.5}},
        {{4, -3}, 0, OdDbMText::kBottomRight, {4, -3}},
        {{-4, 3}, 0, OdDbMText::kTopLeft, {-4, 3}},
        {{4, -3}, kHalfPi, OdDbMText::kTopLeft, {0, -3}},
    };
    for (const auto& [cursor, angle, attachment, location] : cases) {
        const OdDbMTextPtr text = makeNote(normal());
        text->setAttachment(attachment);
        text->setFlowDirection(OdDbMText::kTtoB);
        CLuQtMTextCornerPointTracker preview(nullptr, document, world({0, 0}), {}, angle, text);

        const Entities shown = shownAt(preview, cursor);
        // Asserted and not just expected, because the lines below index into the result: the frame
        // comes first and the sample text third.
        ASSERT_THAT(shown, ElementsAre(PassesThrough({{0, 0}, cursor, {cursor.x, 0}, {0, cursor.y}}), _, _));
        // The text held by the test is in world coordinates, while the shown sample has been
        // brought back to user coordinates.
        EXPECT_THAT(text->location(), IsNear(world(location)));
        const OdDbMTextPtr sample = shown[2];
        EXPECT_EQ(sample->contents(), "abc");
        EXPECT_THAT(sample->location(), IsNear(location));
        EXPECT_THAT(sample->direction(), IsNear({std::cos(angle), std::sin(angle)}));
        EXPECT_EQ(sample->flowDirection(), OdDbMText::kTtoB);
        EXPECT_EQ(shown[0]->colorIndex(), 0) << "the frame is drawn by block";
    }
}

// Only the parent's line is shown, yet the text must be updated all the same.
TEST_P(ShapePreviews, ANoteFollowsTheCursorIntoTheWorkingPlaneEvenWhileOnlyTheParentShows)
{
    ParentPreview parent;
    // The normal is the world's Z axis on purpose: in the tilted system the tracker has to replace
    // it with that of the working plane.
    const OdDbMTextPtr text = makeNote(OdGeVector3d::kZAxis);
    CLuQtMTextFirstPointTracker preview(&parent, document, world({1, 1}), kHalfPi, text);

    EXPECT_THAT(shownAt(preview, {3, 4}), ElementsAre(PassesThrough({{3, 4}})));
    EXPECT_THAT(text->location(), IsNear(world({3, 4})));
    EXPECT_TRUE(text->normal().isEqualTo(normal()));
    EXPECT_TRUE(text->direction().isEqualTo(worldVector(0, 1)));
}

// Both trackers accept an empty text pointer. The marker stays at the point it was built with, (1,
// 1), and does not follow the cursor to (5, 5).
TEST_P(ShapePreviews, WithoutANoteTheFrameOrTheMarkerShowsAlone)
{
    CLuQtMTextCornerPointTracker frame(nullptr, document, world({0, 0}), {}, 0, {});
    EXPECT_THAT(shownAt(frame, {4, -3}), ShowsClosed({{0, 0}, {0, -3}, {4, -3}, {4, 0}}));
    CLuQtMTextFirstPointTracker marker(nullptr, document, world({1, 1}), 0, {});
    const OdDbPointPtr point = shownAt(marker, {5, 5}).at(0);
    EXPECT_THAT(point->position(), IsNear({1, 1}));
    EXPECT_EQ(point->colorIndex(), 0) << "the marker is drawn by block";
}

IN_BOTH_SYSTEMS(ShapePreviews);

} // namespace
