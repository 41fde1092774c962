/*
 * Draws small models into images of 100 by 100 view pixels and judges the result by its inked
 * pixels, meaning those that are not black. Most tests add entities to the fixture's drawing,
 * render it through a camera looking straight down, and compare counts, colours or positions.
 * Rendering goes either through `OdGi::render` or through a recorder and painter put together by
 * hand, which lets a test choose the pixel ratio and the clip. The last tests leave images aside
 * and check the projection's arithmetic directly.
 */
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "support/sdk/TestDrawing.h"
#include "support/sdk/TestFigures.h"

#include <gmock/gmock.h>

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include <optional>
#include <random>
#include <set>
#include <tuple>

namespace {

// Looks straight down with Y up the picture. With a field of 100 a unit is one view pixel, so
// about the origin the world point (x, y) lands at (50 + x, 50 - y); the expected pixels below
// follow from that.
OdGiCamera above(const OdGePoint3d& target, double field)
{
    return {target + OdGeVector3d::kZAxis, target, OdGeVector3d::kYAxis, field, field};
}

// Counts on a black background, as a white one would make the whole image ink. qGray weighs the
// channels and rounds down, so a very dark colour, such as a blue of 6, counts as blank.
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

    /// The same, in an image of `ratio` pixels for each of the view's.
    QImage pictureAt(double ratio, const OdGiCamera& camera) const { return pictureOf(drawing, ratio, camera); }

    /// Through a painter clipped to `clip`, if any.
    static QImage pictureOf(const TestDrawing& model, double ratio, const OdGiCamera& camera,
                            const std::optional<QRectF>& clip = std::nullopt, const QPainterPath& clipPath = {})
    {
        const OdGiProjection projection(camera, {0, 0, 100, 100});
        QImage image(QSize(100, 100) * ratio, QImage::Format_ARGB32_Premultiplied);
        // The ratio has to be set before the QPainter opens the image, so that the canvas works in
        // view pixels while the image holds `ratio` times as many each way.
        image.setDevicePixelRatio(ratio);
        // A new QImage holds uninitialised memory, and the ink counts rely on black wherever
        // nothing is drawn.
        image.fill(Qt::black);
        QPainter canvas(&image);
        OdGiPainter painter(canvas, projection, {});
        if (clip)
            canvas.setClipRect(*clip);
        // Setting a path replaces a rectangle set before it, so callers pass one or the other.
        // Both are put on the canvas after the OdGiPainter is made, which therefore has to heed
        // the clip as it stands when painting.
        if (!clipPath.isEmpty())
            canvas.setClipPath(clipPath);
        OdGiRecorder recorder(model.database(), projection);
        painter.paint(recorder.record(model->getModelSpaceId().openObject()).list);
        return image;
    }

    TestDrawing drawing;
};

// Gives positions in image pixels, not view pixels, row by row from the top; `front()` is thus the
// leftmost pixel of the highest inked row.
std::vector<QPoint> inkedPixels(const QImage& image)
{
    std::vector<QPoint> inked;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 0)
                inked.emplace_back(x, y);
        }
    }
    return inked;
}

} // namespace

TEST_F(Painting, ShowsALevelLineCrisplyInTheColourThatStandsOut)
{
    drawing.addLine({-60, 10}, {60, 10});
    EXPECT_EQ(picture(above({}, 100)).pixelColor(50, 40), Qt::white);
    // The line runs from -60 to 60 and so past both sides of the view: exactly one full row of 100
    // pixels shows that it is neither smoothed over two rows nor cut short.
    EXPECT_EQ(inkOf(picture(above({}, 100))), 100);
    EXPECT_EQ(picture(above({}, 100), Qt::white).pixelColor(50, 40), Qt::black);

    // The background is white but wholly transparent. The line still turns black, so the contrast
    // is taken from the background's colour, whatever its alpha.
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
    // Alpha 128 of 255 leaves 127 parts of the red below and adds 128 of blue.
    EXPECT_EQ(picture(above({}, 100)).pixelColor(50, 50), QColor(127, 0, 128));
}

TEST_F(Painting, ShowsALineTooShortToSeeAsAWholePixelOfItsColour)
{
    // Spans x 19.7 to 19.9 and y 39.4 to 39.5 in view pixels, so it lies within one of them. At
    // ratio 2 that view pixel is two by two image pixels, hence `ratio * ratio`.
    drawing.addLine({-30.3, 10.5}, {-30.1, 10.6});
    for (const int ratio : {1, 2}) {
        const QImage shown = pictureAt(ratio, above({}, 100));
        const std::vector<QPoint> inked = inkedPixels(shown);
        ASSERT_EQ(inked.size(), std::size_t(ratio * ratio)) << "at " << ratio << " image pixels for each";
        for (const QPoint& pixel : inked)
            EXPECT_EQ(shown.pixelColor(pixel), Qt::white) << "at " << ratio;
    }
    EXPECT_FALSE(inkedPixels(pictureAt(1.5, above({}, 100))).empty()) << "at a ratio of whole pixels neither";

    // Found while the white line is alone; the red and blue ones added next cover the same spot,
    // and the red must hide the white fully for the blend to come out as 127 and 128.
    const QPoint dot = inkedPixels(pictureAt(1, above({}, 100))).front();
    edit(drawing.addLine({-30.3, 10.5}, {-30.1, 10.6}))->setColorIndex(OdCmEntityColor::kIndexRed);
    const OdDbObjectId veil = drawing.addLine({-30.3, 10.5}, {-30.1, 10.6});
    edit(veil)->setColorIndex(OdCmEntityColor::kIndexBlue);
    edit(veil)->setTransparency(OdCmTransparency::fromAlpha(128));
    EXPECT_EQ(pictureAt(1, above({}, 100)).pixelColor(dot), QColor(127, 0, 128)) << "the red shows through the veil";
}

TEST_F(Painting, KeepsDotsWithinThePaintersClip)
{
    // The dots fall in view columns 4, 8, 12 and so on up to 80, all in row 49. Being four apart
    // they do not run together, so their pixels can be counted.
    for (int column = 0; column < 20; ++column)
        drawing.addLine({-45.5 + 4 * column, 0.5}, {-45.4 + 4 * column, 0.6});
    for (const double ratio : {1.0, 2.0}) {
        const QImage whole = pictureAt(ratio, above({}, 100));
        ASSERT_EQ(inkedPixels(whole).size(), std::size_t(20 * ratio * ratio));
        // The second clip has edges at half pixels. At ratio 1, 20.5 to 49.5 widens to 20 to 50,
        // and the dot in column 20 must appear whole although the clip covers only half its pixel;
        // at ratio 2 the edges fall on whole pixels.
        for (const QRectF& clip : {QRectF(20, 0, 30, 100), QRectF(20.5, 30, 29, 30)}) {
            const QImage clipped = pictureOf(drawing, ratio, above({}, 100), clip);
            const QRect shown = QRectF(clip.topLeft() * ratio, clip.bottomRight() * ratio).toAlignedRect();
            EXPECT_EQ(clipped.copy(shown), whole.copy(shown)) << "inside, at " << ratio;
            for (const QPoint& pixel : inkedPixels(clipped))
                EXPECT_TRUE(shown.contains(pixel)) << pixel.x() << ", " << pixel.y() << " at " << ratio;
        }
        // A clip of two rectangles, an L of whole pixels whose bounding square holds dots outside it.
        const QRectF square(20, 30, 60, 60);
        QPainterPath ell;
        ell.addPolygon(QPolygonF({{20, 30}, {30, 30}, {30, 80}, {80, 80}, {80, 90}, {20, 90}}));
        ell.closeSubpath();
        const std::vector<QPoint> inside = inkedPixels(pictureOf(drawing, ratio, above({}, 100), std::nullopt, ell));
        EXPECT_FALSE(inside.empty()) << "at " << ratio;
        // Takes the middle of an image pixel back to view pixels, the units of the path. Testing a
        // corner instead would put pixels right on the clip's edge, where `contains` could go
        // either way.
        const auto centreOf = [&](const QPoint& pixel) { return (QPointF(pixel) + QPointF(0.5, 0.5)) / ratio; };
        for (const QPoint& pixel : inside)
            EXPECT_TRUE(ell.contains(centreOf(pixel))) << pixel.x() << ", " << pixel.y() << " at " << ratio;
        // Makes sure that the check above can fail. At ratio 1 the columns 32 to 76 hold dots in
        // the square but outside the L, and a painter that kept only to the bounding square would
        // show them.
        EXPECT_GT(std::ranges::count_if(inkedPixels(whole),
                                        [&](const QPoint& pixel) {
                                            return square.contains(centreOf(pixel)) && !ell.contains(centreOf(pixel));
                                        }),
                  0)
            << "the square holds dots outside the clip, at " << ratio;
    }
}

TEST_F(Painting, SmoothsTheLinesThatComeAfterADot)
{
    drawing.addLine({-30.3, 10.5}, {-30.1, 10.6});
    drawing.addLine({10, -40}, {40, -10});
    TestDrawing lineAlone;
    lineAlone.addLine({10, -40}, {40, -10});
    for (const double ratio : {1.0, 2.0}) {
        const QImage alone = pictureOf(lineAlone, ratio, above({}, 100));
        // The line spans 30 pixels each way, so without smoothing it would ink about 30; more than
        // 40 shows that the reference image is really smoothed.
        ASSERT_GT(inkedPixels(alone).size(), std::size_t(40 * ratio)) << "a smoothed line inks more than its length";
        // Holds the line, which runs from (60, 90) to (90, 60), but not the dot near (19, 39), so
        // the two images may differ only by what the dot did to the painter's state.
        const QRect lineArea = QRectF(QPointF(55, 45) * ratio, QPointF(95, 95) * ratio).toRect();
        EXPECT_EQ(pictureAt(ratio, above({}, 100)).copy(lineArea), alone.copy(lineArea)) << "at " << ratio;
    }
}

TEST_F(Painting, GivesEachSmallTextItsOwnFaintLineAndTheLinesAfterThemTheirOwnPen)
{
    const auto addSmallText = [&](double y, std::uint16_t colour) {
        const auto text = OdDbText::createObject();
        text->setTextString("HOLE");
        text->setHeight(0.5);
        text->setPosition({-40, y, 0});
        text->setColorIndex(colour);
        drawing.add(text);
    };
    // The order of adding matters: a red line comes right before and right after a red text, and
    // texts of two colours follow each other. A pen carried over from one to the next would show
    // as a wrong hue or a faint line.
    edit(drawing.addLine({40, -30}, {40, 30}))->setColorIndex(OdCmEntityColor::kIndexRed);
    addSmallText(20, OdCmEntityColor::kIndexRed);
    edit(drawing.addLine({30, -30}, {30, 30}))->setColorIndex(OdCmEntityColor::kIndexRed);
    edit(drawing.addLine({10, -30}, {10, 30}))->setColorIndex(OdCmEntityColor::kIndexGreen);
    addSmallText(0, OdCmEntityColor::kIndexRed);
    addSmallText(-20, OdCmEntityColor::kIndexBlue);
    edit(drawing.addLine({20, -30}, {20, 30}))->setColorIndex(OdCmEntityColor::kIndexGreen);

    const QImage shown = picture(above({}, 100));
    // At most half of the text's colour over black, and nothing else.
    const auto inkAt = [&](int row) {
        std::set<std::tuple<bool, bool, bool>> hues;
        int brightest = 0;
        // Seven rows about the text's height and only the left 40 columns, which keeps out the
        // lines at columns 60 to 90.
        const QRect band(0, row - 3, 40, 7);
        for (const QPoint& pixel : inkedPixels(shown.copy(band))) {
            // Pixels found in the copied band count from its corner, so the corner is added back
            // to read the full image.
            const QColor colour = shown.pixelColor(pixel + band.topLeft());
            hues.emplace(colour.red() > 0, colour.green() > 0, colour.blue() > 0);
            brightest = std::max({brightest, colour.red(), colour.green(), colour.blue()});
        }
        return std::pair(hues, brightest);
    };
    using testing::ElementsAre;
    using testing::Pair;
    for (const int row : {30, 50}) {
        EXPECT_THAT(inkAt(row), Pair(ElementsAre(std::tuple(true, false, false)), testing::Le(128)))
            << "the red text at row " << row;
    }
    EXPECT_THAT(inkAt(70), Pair(ElementsAre(std::tuple(false, false, true)), testing::Le(128))) << "the blue text";
    EXPECT_EQ(shown.pixelColor(60, 50), Qt::green) << "the line between them";
    EXPECT_EQ(shown.pixelColor(70, 50), Qt::green) << "the line after them";
    EXPECT_EQ(shown.pixelColor(80, 50), Qt::red) << "a line of the text's own pen";
}

TEST_F(Painting, DrawsTextTooSmallToReadAsAFaintLineAlongItsLength)
{
    // Just under the height that is drawn legibly, so that a line off the middle by half of it would tilt by a pixel.
    for (const double degrees : {0.0, 90.0, 30.0, -150.0}) {
        SCOPED_TRACE(degrees);
        TestDrawing model;
        const auto text = OdDbText::createObject();
        text->setTextString("HOLE HOLE HOLE HOLE");
        text->setHeight(2.3);
        text->setPosition({-15, -1, 0});
        text->setRotation(qDegreesToRadians(degrees));
        model.add(text);
        const QImage shown = pictureOf(model, 1, above({}, 100));

        // Where the inked pixels lie along the text and across it, weighted by their ink.
        const double angle = qDegreesToRadians(degrees);
        // The minus sign is there because image rows grow downwards: text turned by 90 degrees
        // runs up the picture, along (0, -1).
        const QPointF along(std::cos(angle), -std::sin(angle));
        const QPointF across(std::sin(angle), std::cos(angle));
        struct Ink {
            double along = 0;
            double across = 0;
            double weight = 0;
        };
        std::vector<Ink> inks;
        double middle = 0;
        double total = 0;
        for (const QPoint& pixel : inkedPixels(shown)) {
            const QPointF centre = QPointF(pixel) + QPointF(0.5, 0.5);
            const double weight = qGray(shown.pixel(pixel));
            inks.push_back({QPointF::dotProduct(centre, along), QPointF::dotProduct(centre, across), weight});
            middle += inks.back().along * weight;
            total += weight;
        }
        // Also keeps the divisions below from meeting an empty sum.
        ASSERT_GT(inks.size(), 20U);
        middle /= total;
        double sideOf[2] = {0, 0};
        double weightOf[2] = {0, 0};
        double longest = 0;
        for (const Ink& ink : inks) {
            // The comparison serves as an index: 0 for ink up to the middle, 1 for ink beyond it.
            sideOf[ink.along > middle] += ink.across * ink.weight;
            weightOf[ink.along > middle] += ink.weight;
            longest = std::max(longest, std::abs(ink.along - middle));
        }
        EXPECT_GT(longest, 12) << "a line along the whole text";
        // A line that tilts by one pixel from end to end has the averages of its halves about 0.5
        // apart, well over the 0.2 allowed.
        EXPECT_NEAR(sideOf[0] / weightOf[0], sideOf[1] / weightOf[1], 0.2) << "level with the text";
    }
}

TEST_F(Painting, StaysRightAtExtremeZoom)
{
    drawing.addLine({-1e4, -1e4}, {1e4, 1e4});
    drawing.add(Figures::polyline({{-1e4, 5000}, {0, 5000}}, 100));
    const auto endless = OdDbXline::createObject();
    endless->setBasePoint({1e5, -7, 0});
    endless->setUnitDir(OdGeVector3d::kXAxis);
    drawing.add(endless);

    // A field of 1e-6 makes a pixel 1e-8 units wide. The diagonal passes through the target (3,
    // 3), so column 20 meets it in row 99 - 20 = 79.
    EXPECT_GT(qGray(picture(above({3, 3, 0}, 1e-6)).pixel(20, 79)), 100);
    EXPECT_EQ(inkOf(picture(above({3, 4, 0}, 1e-6))), 0);
    // The polyline is 100 wide about y = 5000, so its upper edge at 5050 crosses the middle of the
    // view and fills the lower half, 5000 pixels give or take one row.
    EXPECT_NEAR(inkOf(picture(above({-500, 5050, 0}, 1e-6))), 5000, 100) << "the edge of the wide line";
    EXPECT_EQ(inkOf(picture(above({-2000, -7, 0}, 1e-6))), 100);
    EXPECT_GT(inkOf(picture(above({}, 1e12))), 0) << "nothing vanishes in the distance";
}

// A construction line is dashed at a sound linetype scale and drawn whole at one that makes no pattern: a negative
// scale, as a file may hold, or one that makes the pattern's length overflow.
TEST_F(Painting, DrawsAnEndlessLineWholeWhereItsLinetypeScaleMakesNoPattern)
{
    const auto linetype = OdDbLinetypeTableRecord::createObject();
    linetype->setName("Long");
    linetype->setDashes({{.length = 10}, {.length = -10}});
    const OdDbObjectId dashes = edit<OdDbSymbolTable>(drawing->getLinetypeTableId())->add(linetype);
    const auto endless = OdDbXline::createObject();
    endless->setBasePoint({0, 10, 0});
    endless->setUnitDir(OdGeVector3d::kXAxis);
    endless->setLinetype(dashes);
    const OdDbObjectId id = drawing.add(endless);
    // Dashes and gaps of 10 units share the 100 pixels about equally, so some 50 are inked; the
    // margin leaves room for where the pattern starts and for the ends of the dashes.
    EXPECT_THAT(inkOf(picture(above({}, 100))), testing::AllOf(testing::Gt(30), testing::Lt(70))) << "dashed";

    // The pattern is 20 units long, and 20 times 1e308 exceeds the largest double, about 1.8e308.
    for (const double scale : {-1.0, 1e308}) {
        edit(id)->setLinetypeScale(scale);
        EXPECT_EQ(inkOf(picture(above({}, 100))), 100) << scale;
    }
}

TEST_F(Painting, ShowsTextAtAnySize)
{
    const auto text = OdDbText::createObject();
    text->setTextString("HOLE");
    text->setHeight(20);
    drawing.add(text);

    const QImage fitted = OdGi::renderToFit(drawing.database(), {text}, {100, 100}, Qt::black);
    EXPECT_THAT(inkOf(fitted), testing::AllOf(testing::Gt(300), testing::Lt(2000)));
    // At this field the text is 20 / 1500 * 100, about 1.3 pixels high: it must leave some mark,
    // but only a small one.
    EXPECT_THAT(inkOf(picture(above({}, 1500))), testing::AllOf(testing::Gt(0), testing::Lt(16)));
}

TEST(Projection, FindsThePointsItShowsFromAnyCamera)
{
    std::mt19937 random(3);
    const auto number = [&] { return std::uniform_real_distribution(-10.0, 10.0)(random); };
    for (int round = 0; round < 200; ++round) {
        const OdGePoint3d target(number(), number(), number());
        // With z at 20 and x and y within 10, the view stays within about 35 degrees of straight
        // down, so the line of sight always meets the level plane that the point is sought on.
        const OdGeVector3d direction = OdGeVector3d(number(), number(), 20).normal();
        const OdGiProjection projection(
            {target + direction * 100, target, {number(), number(), 0}, 30, 20, round % 2 == 1}, {10, 20, 640, 480});
        const OdGePoint3d point(number(), number(), 2);

        const auto found = projection.toPlane(projection.toPixel(point), OdGePlane({0, 0, 2}, OdGeVector3d::kZAxis));
        ASSERT_TRUE(found);
        EXPECT_LT(found->distanceTo(point), 1e-8);
        // 260 is the middle row of the viewport, 20 + 480 / 2, where the target itself appears.
        EXPECT_LT(projection.toPixel(target + projection.camera().upVector).y(), 260) << "up is towards the top";
        // `direction` points from the target to the eye, so device depth grows towards the viewer.
        EXPECT_GT((projection.worldToDevice() * (point + direction)).z, (projection.worldToDevice() * point).z);
    }
}

TEST(Projection, CutsOffWhatLiesBehindTheEye)
{
    const OdGiProjection projection({{0, 0, 10}, {}, OdGeVector3d::kYAxis, 10, 10, true}, {0, 0, 100, 100});
    EXPECT_FALSE(projection.clip({1, 0, 11}, {-1, 0, 20}, projection.screen()));

    const auto part = projection.clip({1, 0, 0}, {1, 0, 20}, projection.screen());
    ASSERT_TRUE(part);
    // The near end shows at 50 + 10 = 60. Towards the eye at z = 10 the line swings outwards
    // without limit and leaves the right edge at z = 8, where 1 unit at a distance of 2 covers 50
    // pixels; the part behind the eye must add nothing.
    EXPECT_EQ(part->pixels, QLineF(60, 50, 100, 50));
}
