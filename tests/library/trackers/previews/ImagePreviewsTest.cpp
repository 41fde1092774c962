/*
 * Checks the outlines that the image insertion previews draw, and what IMAGEATTACH makes of a
 * corner, a size and an angle. A preview is built with the image's width and height, is handed a
 * cursor in user coordinates, and its outline is compared vertex by vertex. The expected order is
 * upper left, upper right, lower right and lower left of the unturned image, so the reference
 * corner comes last. The command tests first write a picture to a temporary folder and attach it
 * by its path.
 */
#include "PreviewTest.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "trackers/previews/insertion/LuElasticImageFixedTracker.h"
#include "trackers/previews/insertion/LuElasticImageRotateTracker.h"
#include "trackers/previews/insertion/LuElasticImageScaleTracker.h"

#include <QTemporaryDir>

using namespace testing;

namespace {

using ImagePreviews = PreviewTest;

// The match also demands that the outline is the only entity shown.
auto ShowsOutline(const std::vector<TestVertex>& vertices)
{
    return ElementsAre(IsPolyline(vertices, kClosedCurve));
}

TEST_P(ImagePreviews, PlaceTheOutlineByItsCornerAtTheCursor)
{
    const OdGePoint3d corner = world({0, 0});
    CLuElasticImageFixedTracker placing(nullptr, document, corner, 4, 3, 1, 0);
    EXPECT_THAT(shownBy(placing), IsEmpty());
    EXPECT_THAT(shownAt(placing, {10, 5}), ShowsOutline({{10, 8}, {14, 8}, {14, 5}, {10, 5}}));

    // Scale 2 makes 4 by 3 into 8 by 6, and the quarter turn sends the width up and the height to
    // the left: from (1, 1) to (1, 9) and to (-5, 1).
    CLuElasticImageFixedTracker turned(nullptr, document, corner, 4, 3, 2, kHalfPi);
    EXPECT_THAT(shownAt(turned, {1, 1}), ShowsOutline({{-5, 1}, {-5, 9}, {1, 9}, {1, 1}}));
}

TEST_P(ImagePreviews, ScaleTheOutlineByTheCursorsDistance)
{
    const OdGePoint3d corner = world({1, 1});
    CLuElasticImageScaleTracker scaling(nullptr, document, corner, 4, 3, 0);
    // The cursor is 2 away from the corner, so the outline is 8 by 6; at (1.5, 1) it is 0.5 away
    // and the outline shrinks to 2 by 1.5.
    EXPECT_THAT(shownAt(scaling, {1, 3}), ShowsOutline({{1, 7}, {9, 7}, {9, 1}, {1, 1}}));
    EXPECT_THAT(shownAt(scaling, {1.5, 1}), ShowsOutline({{1, 2.5}, {3, 2.5}, {3, 1}, {1, 1}}));
}

TEST_P(ImagePreviews, TurnTheOutlineTowardsTheCursorLessTheBaseAngle)
{
    const OdGePoint3d corner = world({0, 0});
    CLuElasticImageRotateTracker turning(nullptr, document, corner, 4, 3, 1, true, 0);
    EXPECT_TRUE(turning.GetFlag());
    EXPECT_THAT(shownAt(turning, {0, 7}), ShowsOutline({{-3, 0}, {-3, 4}, {0, 4}, {0, 0}}));
    EXPECT_THAT(shownAt(turning, {0, -7}), ShowsOutline({{3, 0}, {3, -4}, {0, -4}, {0, 0}}));

    CLuElasticImageRotateTracker fromBase(nullptr, document, corner, 1, 1, 1, false, kHalfPi);
    // The cursor stands at a quarter turn and the base angle takes that off again, so the unit
    // square is upright.
    EXPECT_THAT(shownAt(fromBase, {0, 2}), ShowsOutline({{0, 1}, {1, 1}, {1, 0}, {0, 0}}));
    // Either side of the x axis, the turn goes on without a jump.
    const double below = -0.01;
    const double above = 0.01;
    const auto cornerAt = [&](double angle) {
        const OdDbPolylinePtr outline = shownAt(fromBase, {std::cos(angle), std::sin(angle)}).at(0);
        OdGePoint3d point;
        outline->getPointAt(2, point);
        return point;
    };
    // Vertex 2 is 1 away from the corner, so a turn of 0.02 moves it by about 0.02.
    EXPECT_LT(cornerAt(below).distanceTo(cornerAt(above)), 0.03);

    // However near the cursor is to the x axis, it turns the outline to its own side.
    CLuElasticImageRotateTracker steep(nullptr, document, corner, 1, 1, 1, false, 0);
    const double angle = std::atan2(0.9, 0.1);
    EXPECT_THAT(shownAt(steep, {0.1, 0.9}),
                ShowsOutline({{-std::sin(angle), std::cos(angle)},
                              {std::cos(angle) - std::sin(angle), std::sin(angle) + std::cos(angle)},
                              {std::cos(angle), std::sin(angle)},
                              {0, 0}}));
}

TEST_P(ImagePreviews, IgnoreTheCursorOnTheReferencePointAndPassTheRestOn)
{
    const OdGePoint3d corner = world({2, 2});
    ParentPreview parent;
    CLuElasticImageScaleTracker scaling(&parent, document, corner, 4, 3, 0);
    const OdGePoint3d origin = toWorld().inverse() * OdGePoint3d::kOrigin;
    const auto shown = ElementsAre(IsPolyline({{2, 5}, {6, 5}, {6, 2}, {2, 2}}, kClosedCurve), IsLine(origin, {2, 3}));
    EXPECT_THAT(shownAt(scaling, {2, 3}), shown);
    // On the corner the distance is zero. The preview keeps its outline of scale 1, and the
    // parent's line still ends at the cursor before.
    EXPECT_THAT(shownAt(scaling, {2, 2}), shown);

    CLuElasticImageRotateTracker turning(&parent, document, corner, 4, 3, 1, false, 0);
    // This preview has had no usable cursor yet, so only the parent's line is shown, left over
    // from the scaling step.
    EXPECT_THAT(shownAt(turning, {2, 2}), ElementsAre(IsLine(origin, {2, 3})));
}

class AttachingImages : public PreviewTest {
protected:
    AttachingImages()
    {
        QImage picture(40, 20, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        EXPECT_TRUE(picture.save(path));
    }

    // Must stay declared before path, which is built from it. The folder and the picture are
    // removed with the fixture.
    QTemporaryDir folder;
    QString path = folder.filePath("tile.png");
};

TEST_P(AttachingImages, PlaceScaleAndTurnAPicture)
{
    type("IMAGEATTACH", path, "2,3", "4", "90");
    ASSERT_EQ(drawing.entityIds().size(), 1) << history();
    const OdDbRasterImagePtr image = drawing.entities()[0];
    OdGePoint3d origin;
    OdGeVector3d width, height;
    image->getOrientation(origin, width, height);
    // The answer 4 is the width, and 40 by 20 pixels then give a height of 2. Turned by 90
    // degrees, the width runs from (2, 3) to (2, 7) and the height to (0, 3).
    EXPECT_THAT(toWorld().inverse() * origin, IsNear({2, 3}));
    EXPECT_THAT(toWorld().inverse() * (origin + width), IsNear({2, 7}));
    EXPECT_THAT(toWorld().inverse() * (origin + height), IsNear({0, 3}));
    const auto definition = image->imageDefId().openAs<OdDbRasterImageDef>();
    ASSERT_TRUE(definition);
    EXPECT_EQ(OdDbRasterImageDef::imageDictionary(database()).openAs<OdDbDictionary>()->nameAt(definition->objectId()),
              "tile");
}

TEST_P(AttachingImages, LeaveTheDrawingUnchangedAfterEscape)
{
    const DrawingSnapshot before = drawing.snapshot();
    for (const std::vector<UserStep>& steps : std::vector<std::vector<UserStep>>{
             {"IMAGEATTACH", path, "^C"},
             {"IMAGEATTACH", path, "1,1", "^C"},
             {"IMAGEATTACH", path, "1,1", "2", "^C"},
         }) {
        play(steps);
        EXPECT_EQ(drawing.snapshot(), before) << history();
    }
}

IN_BOTH_SYSTEMS(ImagePreviews);
IN_BOTH_SYSTEMS(AttachingImages);

} // namespace
