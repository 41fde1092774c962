#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <gmock/gmock.h>

#include <random>

namespace {

OdGiCamera above(const OdGePoint3d& target, double field)
{
    return {target + OdGeVector3d::kZAxis, target, OdGeVector3d::kYAxis, field, field};
}

int inkOf(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += qGray(image.pixel(x, y)) > 0;
    }
    return count;
}

class Painting : public testing::Test {
protected:
    QImage picture(const OdGiCamera& camera, const QColor& background = Qt::black) const
    {
        return OdGi::render(drawing.database(), {drawing->getModelSpaceId().openObject()},
                            OdGiProjection(camera, {0, 0, 100, 100}), background);
    }

    TestDrawing drawing;
};

} // namespace

TEST_F(Painting, ShowsALevelLineCrisplyInTheColourThatStandsOut)
{
    drawing.addLine({-60, 10}, {60, 10});
    EXPECT_EQ(picture(above({}, 100)).pixelColor(50, 40), Qt::white);
    EXPECT_EQ(inkOf(picture(above({}, 100))), 100);
    EXPECT_EQ(picture(above({}, 100), Qt::white).pixelColor(50, 40), Qt::black);

    const QImage cutOut = picture(above({}, 100), QColor(255, 255, 255, 0));
    EXPECT_EQ(cutOut.pixelColor(50, 40), Qt::black);
    EXPECT_EQ(cutOut.pixelColor(50, 50).alpha(), 0);
}

TEST_F(Painting, LetsEarlierEntitiesShowThroughTransparentOnes)
{
    edit(drawing.add(Figures::polyline({{-20, 0}, {20, 0}}, 10)))->setColorIndex(OdCmEntityColor::kIndexRed);
    const OdDbObjectId veil = drawing.add(Figures::polyline({{0, -20}, {0, 20}}, 10));
    edit(veil)->setColorIndex(OdCmEntityColor::kIndexBlue);
    EXPECT_EQ(picture(above({}, 100)).pixelColor(50, 50), Qt::blue);

    edit(veil)->setTransparency(OdCmTransparency::fromAlpha(128));
    EXPECT_EQ(picture(above({}, 100)).pixelColor(50, 50), QColor(127, 0, 128));
}

TEST_F(Painting, StaysRightAtExtremeZoom)
{
    drawing.addLine({-1e4, -1e4}, {1e4, 1e4});
    drawing.add(Figures::polyline({{-1e4, 5000}, {0, 5000}}, 100));
    const auto endless = OdDbXline::createObject();
    endless->setBasePoint({1e5, -7, 0});
    endless->setUnitDir(OdGeVector3d::kXAxis);
    drawing.add(endless);

    EXPECT_GT(qGray(picture(above({3, 3, 0}, 1e-6)).pixel(20, 79)), 100);
    EXPECT_EQ(inkOf(picture(above({3, 4, 0}, 1e-6))), 0);
    EXPECT_NEAR(inkOf(picture(above({-500, 5050, 0}, 1e-6))), 5000, 100) << "the edge of the wide line";
    EXPECT_EQ(inkOf(picture(above({-2000, -7, 0}, 1e-6))), 100);
    EXPECT_GT(inkOf(picture(above({}, 1e12))), 0) << "nothing vanishes in the distance";
}

TEST_F(Painting, ShowsTextAtAnySize)
{
    const auto text = OdDbText::createObject();
    text->setTextString("HOLE");
    text->setHeight(20);
    drawing.add(text);

    const QImage fitted = OdGi::renderToFit(drawing.database(), {text}, {100, 100}, Qt::black);
    EXPECT_THAT(inkOf(fitted), testing::AllOf(testing::Gt(300), testing::Lt(2000)));
    EXPECT_THAT(inkOf(picture(above({}, 1500))), testing::AllOf(testing::Gt(0), testing::Lt(16)));
}

TEST(Projection, FindsThePointsItShowsFromAnyCamera)
{
    std::mt19937 random(3);
    const auto number = [&] { return std::uniform_real_distribution(-10.0, 10.0)(random); };
    for (int round = 0; round < 200; ++round) {
        const OdGePoint3d target(number(), number(), number());
        const OdGeVector3d direction = OdGeVector3d(number(), number(), 20).normal();
        const OdGiProjection projection(
            {target + direction * 100, target, {number(), number(), 0}, 30, 20, round % 2 == 1}, {10, 20, 640, 480});
        const OdGePoint3d point(number(), number(), 2);

        const auto found = projection.toPlane(projection.toPixel(point), OdGePlane({0, 0, 2}, OdGeVector3d::kZAxis));
        ASSERT_TRUE(found);
        EXPECT_LT(found->distanceTo(point), 1e-8);
        EXPECT_LT(projection.toPixel(target + projection.camera().upVector).y(), 260) << "up is towards the top";
        EXPECT_GT((projection.worldToDevice() * (point + direction)).z, (projection.worldToDevice() * point).z);
    }
}

TEST(Projection, CutsOffWhatLiesBehindTheEye)
{
    const OdGiProjection projection({{0, 0, 10}, {}, OdGeVector3d::kYAxis, 10, 10, true}, {0, 0, 100, 100});
    EXPECT_FALSE(projection.clip({1, 0, 11}, {-1, 0, 20}, projection.screen()));

    const auto part = projection.clip({1, 0, 0}, {1, 0, 20}, projection.screen());
    ASSERT_TRUE(part);
    EXPECT_EQ(part->pixels, QLineF(60, 50, 100, 50));
}
