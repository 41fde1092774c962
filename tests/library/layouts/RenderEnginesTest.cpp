// The OpenGL engine against the software one, each behind the render gate of the 3D window. The OpenGL window is
// shown and gets Qt's GL set-up, so these tests need a display that gives a GL context: the suite runs them under a
// virtual X server, and a run where the platform gives none fails.

#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "kernel/views/LuView.h"
#include "layouts/LuZRENDERWidgetGL.h"
#include "library/layouts/RenderTestSupport.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/entities/images/OdDbRasterImageDef.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "support/kernel/DocumentTest.h"

#include <QOpenGLContext>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>
#include <functional>
#include <optional>

namespace {

using renderTests::kBackground;
using renderTests::Window;

// Both windows of a render take this one size, which lets the tests compare their frames pixel by
// pixel and use one window's screen positions for both frames.
constexpr QSize kSize(400, 300);

/// Inked: far enough from the background to be seen.
bool IsInk(QRgb pixel)
{
    // The three channel differences are added, so a change spread over the channels counts as much
    // as one in a single channel. A pixel that is 20 off in each sums to exactly 60 and is still
    // background; 21, 20 and 20 make it ink.
    return std::abs(qRed(pixel) - qRed(kBackground)) + std::abs(qGreen(pixel) - qGreen(kBackground)) +
               std::abs(qBlue(pixel) - qBlue(kBackground)) >
           60;
}

/// The share of the inked pixels of `one` that have an inked pixel of `other` within `reach` pixels.
double ShareMatched(const QImage& one, const QImage& other, int reach = 2)
{
    // The measure is one-sided: ink in `other` that `one` lacks goes unnoticed. Tests that want
    // two frames alike therefore ask it in both directions.
    int inked = 0, matched = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (!IsInk(one.pixel(x, y)))
                continue;
            ++inked;
            bool found = false;
            // A reach of 2 searches a square of 5 by 5 pixels, diagonals included, so engines that
            // round a line to neighbouring pixels still agree. Both loops stop at the first hit.
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    // The bounds test has to come first, because the square about an inked pixel
                    // near the border reaches outside the image.
                    found = other.rect().contains(near) && IsInk(other.pixel(near));
                }
            }
            matched += found;
        }
    }
    // An image without ink counts as fully matched, which also avoids a division by zero. A blank
    // frame thus passes in one direction, and the caller needs the reverse comparison or an ink
    // count to notice it.
    return inked ? double(matched) / inked : 1.0;
}

/// The mean colour of a small square about a pixel.
QColor ColourAbout(const QImage& image, const QPointF& centre)
{
    // The mean is taken over 25 pixels, so a stray pixel has little weight. The centre is cut to
    // whole pixels and must lie at least two pixels inside the image, since the loops do not check
    // the bounds.
    int red = 0, green = 0, blue = 0, count = 0;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const QRgb pixel = image.pixel(int(centre.x()) + dx, int(centre.y()) + dy);
            red += qRed(pixel);
            green += qGreen(pixel);
            blue += qBlue(pixel);
            ++count;
        }
    }
    return QColor(red / count, green / count, blue / count);
}

/// Pixels that are neither the background nor `colour`: the blend that smoothing gives at an edge.
int CountBlended(const QImage& image, QRgb colour)
{
    // The limit of 12 is much tighter than the 60 of IsInk: a pixel only slightly off the pure
    // colour or the background already counts as a blend.
    const auto near = [](QRgb one, QRgb other) {
        return std::abs(qRed(one) - qRed(other)) + std::abs(qGreen(one) - qGreen(other)) +
                   std::abs(qBlue(one) - qBlue(other)) <=
               12;
    };
    int blended = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            blended += !near(image.pixel(x, y), kBackground) && !near(image.pixel(x, y), colour);
    }
    return blended;
}

int CountWhere(const QImage& image, const std::function<bool(const QColor&)>& test)
{
    // The colour handed to the test is built from the red, green and blue of the pixel; QColor
    // ignores the alpha of a QRgb.
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            count += test(QColor(image.pixel(x, y)));
    }
    return count;
}

// The fixture owns the gate and the two windows of the latest render. The windows stay open after
// render() returns, so a test can go on to ask for their views, orbit them or regenerate them.
class RenderEngines : public DocumentTest {
protected:
    // Members are constructed before this body runs, so the gate exists when its address is
    // registered, and it is in place before any window is made.
    RenderEngines() { SetLuRenderBaseGate(&gate); }
    ~RenderEngines() override
    {
        // The windows go while the gate is still registered, and the registration is cleared
        // before the gate itself is destroyed as a member. Another order would leave a window
        // without its gate, or a pointer to a dead one.
        close();
        SetLuRenderBaseGate(nullptr);
    }

    void close()
    {
        // Each pointer is null before its window is deleted, so calling this again does nothing.
        // That matters because render() calls it first and the destructor calls it once more.
        delete std::exchange(openGL, nullptr);
        delete std::exchange(software, nullptr);
    }

    OdGiDrawablePtr add(OdDbEntityPtr entity, int colour)
    {
        // The tests rely on three of these colour indices: 1 is red, 3 is green and 5 is blue.
        entity->setColorIndex(colour);
        return drawing.add(entity.get()).openObject();
    }

    /// A face of a box: a filled square of four corners in turn.
    OdGiDrawablePtr face(const TestPoint& a, const TestPoint& b, const TestPoint& c, const TestPoint& d)
    {
        // The normal comes from the first three corners, which must not lie on one line. For (0,
        // 0, 10), (10, 0, 10) and (10, 10, 10) the cross product is (0, 0, 100), which gives (0,
        // 0, 1).
        OdDbSolidPtr solid = OdDbSolid::createObject();
        solid->setNormal((b - a).crossProduct(c - a).normal());
        // A solid's corners zigzag: the third lies next to the first.
        solid->setPointAt(0, a);
        solid->setPointAt(1, b);
        solid->setPointAt(2, d);
        solid->setPointAt(3, c);
        return add(solid, 1);
    }

    /// A red cube from the origin to (10, 10, 10), and a blue line inside it.
    std::vector<OdGiDrawablePtr> cube()
    {
        // The corners of each face run so that the normal computed by face() points out of the
        // cube. The line ends two units short of the faces at x = 0 and x = 10, so it touches none
        // of them.
        return {face({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}),
                face({0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}),
                face({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}),
                face({0, 10, 0}, {0, 10, 10}, {10, 10, 10}, {10, 10, 0}),
                face({0, 0, 0}, {0, 0, 10}, {0, 10, 10}, {0, 10, 0}),
                face({10, 0, 0}, {10, 10, 0}, {10, 10, 10}, {10, 0, 10}),
                add(makeLine({2, 5, 5}, {8, 5, 5}), 5)};
    }

    /// A solid hatch of 20 by 10 with a round hole, and a large letter with a hole of its own.
    std::vector<OdGiDrawablePtr> holes()
    {
        const OdDbHatchPtr hatch = OdDbHatch::createObject();
        // The four edges run head to tail and end where they began, which closes the loop.
        hatch->appendLoop(OdDbHatch::kExternal,
                          OdDbHatch::EdgeArray{new OdGeLineSeg2d({0, 0}, {20, 0}), new OdGeLineSeg2d({20, 0}, {20, 10}),
                                               new OdGeLineSeg2d({20, 10}, {0, 10}),
                                               new OdGeLineSeg2d({0, 10}, {0, 0})});
        // The circle spans 6.5 to 13.5 in x and 1.5 to 8.5 in y, so the hole lies wholly inside
        // the rectangle.
        hatch->appendLoop(OdDbHatch::kOutermost, OdDbHatch::EdgeArray{new OdGeCircArc2d({10, 5}, 3.5)});
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString("O");
        text->setHeight(12);
        // The hatch ends at x = 20; starting at 24 keeps the letter clear of it, so neither hides
        // the other's hole.
        text->setPosition({24, 0, 0});
        return {add(hatch, 4), add(text, 2)};
    }

    /// A picture of 20 by 10 units at the origin, red above and blue below.
    OdGiDrawablePtr picture()
    {
        // Row 0 of a QImage is the top one, so rows 0 to 9 make the red upper half. Two different
        // halves make a picture drawn upside down show up as swapped colours.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        for (int y = 0; y < 10; ++y)
            for (int x = 0; x < 40; ++x)
                image.setPixel(x, y, qRgb(255, 0, 0));
        // The file has to be on disk before the definition loads it below.
        image.save(m_folder.filePath("picture.png"));
        const OdDbRasterImageDefPtr definition = OdDbRasterImageDef::createObject();
        // The image refers to its definition by object id, and the definition gets that id by
        // being entered in the dictionary of the drawing.
        const OdDbObjectId definitionId = OdDbRasterImageDef::createImageDictionary(drawing.database())
                                              .openAs<OdDbDictionary>(OdDb::kForWrite)
                                              ->setAt("picture", definition);
        definition->setSourceFileName(m_folder.filePath("picture.png"));
        EXPECT_EQ(definition->load(), eOk);
        const OdDbRasterImagePtr image3d = OdDbRasterImage::createObject();
        // Each pixel is half a unit wide and high, so 40 by 20 pixels cover 20 by 10 units.
        image3d->setOrientation({0, 0, 0}, {0.5, 0, 0}, {0, 0.5, 0}); // per pixel
        image3d->setImageDefId(definitionId);
        return drawing.add(image3d.get()).openObject();
    }

    /// Both windows show the drawables from the south-west, rendered; `change` may then alter the view of each, which
    /// is rendered again. The OpenGL frame is none where there is no GL.
    struct Frames {
        QImage software;
        std::optional<QImage> openGL;
    };
    // The software window is driven by hand and the OpenGL one through Qt, but both get the same
    // drawables, size, view and change, in the same order. Otherwise their frames could not be
    // compared.
    Frames render(const std::vector<OdGiDrawablePtr>& drawables,
                  const std::function<void(CLuDrawableView&)>& change = nullptr)
    {
        // Windows of an earlier render are deleted here, so a test that renders in a loop must
        // fetch `software` and `openGL` anew each time.
        close();
        Frames frames;
        software = new Window;
        software->resize(kSize);
        software->Create(drawables, OdRxObjectPtr(document->GetActiveView()), kBackground);
        // This window is never shown, so the calls that Qt makes for a shown widget are made here,
        // after Create has handed over the drawables.
        software->initializeGL();
        software->resizeGL(kSize.width(), kSize.height());
        software->onSwIsometric();
        if (change) {
            // The change comes after the south-west view is set, which would otherwise replace it,
            // and needs an Update to reach the frame.
            change(*software->GetView());
            software->Update();
        }
        frames.software = software->GetCurrentFrame();

        openGL = new Window;
        openGL->resize(kSize);
        openGL->Create(drawables, OdRxObjectPtr(document->GetActiveView()), kBackground);
        openGL->show();
        // A window that does not appear in time leaves the OpenGL frame empty, while the software
        // frame is still returned for checking.
        if (!QTest::qWaitForWindowExposed(openGL))
            return frames;
        // This first grab makes Qt set up the context and paint, so the checks below see the
        // outcome of that set-up. Its picture is not used.
        openGL->grabFramebuffer();
        if (!openGL->context() || !openGL->context()->isValid() || !openGL->GetGLPlatformContext())
            return frames;
        openGL->onSwIsometric();
        if (change)
            change(*openGL->GetView());
        // Grabbing paints at once instead of waiting for the event loop, so the frame read next
        // already has the new view.
        openGL->grabFramebuffer();
        frames.openGL = openGL->GetCurrentFrame();
        return frames;
    }

    QTemporaryDir m_folder;
    renderTests::EngineGate gate;
    // These are owning pointers, released by close(). They are null until the first render.
    Window* openGL = nullptr;
    Window* software = nullptr;
};

/// Seen from 40 units away, in perspective.
void LookInPerspective(CLuDrawableView& view)
{
    // This is a copy, so nothing changes in the view until SetCamera hands it back. Moving the eye
    // along the existing direction keeps the line of sight and alters just the distance and the
    // projection.
    OdGiCamera camera = view.GetCamera();
    camera.position = camera.target + camera.direction().normal() * 40;
    camera.perspective = true;
    view.SetCamera(camera);
}

TEST_F(RenderEngines, BothEnginesDrawTheSamePicture)
{
    struct Row {
        const char* scene;
        std::function<std::vector<OdGiDrawablePtr>()> drawables;
        std::function<void(CLuDrawableView&)> change;
        // The least number of inked pixels the software frame must exceed. A row may lower it for
        // a sparse scene.
        int leastInk = 500;
    };
    const Row rows[] = {
        {"lines and a circle",
         [&] {
             return std::vector{add(makeLine({0, 0, 0}, {10, 0, 0}), 1), add(makeLine({0, 0, 0}, {0, 10, 10}), 3),
                                add(makeCircle({5, 5, 0}, 4), 5)};
         },
         nullptr},
        {"surfaces with holes, and text", [&] { return holes(); }, nullptr},
        {"a box in perspective", [&] { return cube(); }, LookInPerspective},
        {"an endless line that leaves the depth of the scene",
         [&] {
             // The line runs away from the viewer and upwards on the screen. In a window 300
             // pixels high, a line one pixel wide gives about 300 inked pixels, hence the lower
             // limit of 250 for this row.
             OdDbXlinePtr across = OdDbXline::createObject();
             across->setUnitDir(OdGeVector3d(1, 1, 0).normal());
             return std::vector{add(across, 3), add(makeLine({-1, -1, 0}, {1, 1, 0}), 1)};
         },
         [](CLuDrawableView& view) { view.Zoom(0.2); }, 250},
    };
    // Rows without an OpenGL frame are skipped rather than ended, so the software engine is
    // checked on every scene before the test fails for want of a context.
    bool anyOpenGL = false;
    for (const Row& row : rows) {
        const Frames frames = render(row.drawables(), row.change);
        ASSERT_EQ(frames.software.size(), kSize) << row.scene;
        // Without this floor two blank frames would pass, as ShareMatched gives 1.0 where there is
        // no ink.
        EXPECT_GT(CountWhere(frames.software, [](const QColor& colour) { return IsInk(colour.rgb()); }), row.leastInk)
            << row.scene;
        if (!frames.openGL)
            continue;
        anyOpenGL = true;
        ASSERT_EQ(frames.openGL->size(), kSize) << row.scene;
        // The first comparison finds ink that OpenGL adds, the second ink that it leaves out. Of
        // 1000 inked pixels, at least 951 must have a partner.
        EXPECT_GT(ShareMatched(*frames.openGL, frames.software), 0.95) << row.scene;
        EXPECT_GT(ShareMatched(frames.software, *frames.openGL), 0.95) << row.scene;
        // The corner must have the exact background colour; a slightly wrong one would stay below
        // the limit of IsInk and go unseen by the comparisons.
        EXPECT_EQ(frames.openGL->pixel(3, 3), kBackground) << row.scene;
    }
    if (!anyOpenGL)
        FAIL() << "The platform gives no GL context: these tests run on a display that gives one.";
}

TEST_F(RenderEngines, BothEnginesShadeTheFacesOfABoxAlikeAndHideWhatLiesInside)
{
    const Frames frames = render(cube());
    // The list points into `frames`, which must outlive it. The software frame is in it even
    // without GL, so its checks run before the failure at the end.
    std::vector<const QImage*> each{&frames.software};
    if (frames.openGL)
        each.push_back(&*frames.openGL);

    // The three faces seen from the south-west: their middles, the light they catch and the colour that gives.
    const OdGeVector3d normals[] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    // Entry by entry, these belong to the normals above: the face at x = 0, the face at y = 0 and
    // the top.
    const OdGePoint3d middles[] = {{0, 5, 5}, {5, 0, 5}, {5, 5, 10}};
    // The software window's view serves both frames, since both were rendered with the same view
    // and size.
    const OdGeMatrix3d toEye = software->GetView()->GetWorldToEyeTransform();
    // The light is fixed to the eye, not to the scene, and has length 1: 0.1296 + 0.2304 + 0.64.
    // The brightness below therefore stays between 0.3 and 1.
    const double light[] = {-0.36, 0.48, 0.8};
    for (const QImage* frame : each) {
        std::vector<int> reds;
        for (int index = 0; index < 3; ++index) {
            const OdGeVector3d eye = toEye * normals[index];
            // With x to the right, y up and z towards the viewer, the top's normal is about (0,
            // 0.82, 0.58) to the eye. Its product with the light is about 0.85, the brightness 0.9
            // and the red 229. The other two faces come to about 169 and 79. The absolute value
            // makes the result the same whichever way a normal points.
            const double brightness = 0.3 + 0.7 * std::abs(eye.x * light[0] + eye.y * light[1] + eye.z * light[2]);
            const QColor colour = ColourAbout(*frame, software->GetView()->WorldToScreen(middles[index]));
            EXPECT_NEAR(colour.red(), 255 * brightness, 8) << index;
            EXPECT_LT(colour.green(), 10) << index;
            EXPECT_LT(colour.blue(), 10) << index;
            reds.push_back(colour.red());
        }
        // Shaded, not flat: each face in a light of its own.
        EXPECT_GT(std::abs(reds[0] - reds[1]), 10);
        EXPECT_GT(std::abs(reds[1] - reds[2]), 10);
        EXPECT_GT(std::abs(reds[0] - reds[2]), 10);
        // The blue line inside the box shows in neither.
        EXPECT_EQ(CountWhere(*frame, [](const QColor& colour) { return colour.blue() > 100 && colour.red() < 100; }),
                  0);
    }
    if (!frames.openGL)
        FAIL() << "The platform gives no GL context: these tests run on a display that gives one.";
}

TEST_F(RenderEngines, BothEnginesShadeA3dFaceAsASurfaceThatHidesWhatLiesBehindIt)
{
    const OdDbFacePtr face = OdDbFace::createObject();
    const OdGePoint3d corners[] = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    for (int index = 0; index < 4; ++index)
        face->setVertexAt(index, corners[index]);
    // Below the face, and seen from above through its middle.
    const Frames frames = render({add(face, 1), add(makeLine({6, 6, -2}, {8, 8, -2}), 5)});
    std::vector<const QImage*> each{&frames.software};
    if (frames.openGL)
        each.push_back(&*frames.openGL);
    for (const QImage* frame : each) {
        // The name `face` here is the local entity and hides the fixture's helper. The middle is
        // sampled where the line below would show through.
        const QColor middle = ColourAbout(*frame, software->GetView()->WorldToScreen({5, 5, 0}));
        EXPECT_GT(middle.red(), 60);
        EXPECT_LT(middle.green(), 10);
        // Sight runs along (1, 1, -1), so the line from (6, 6, -2) to (8, 8, -2) appears between
        // (4, 4, 0) and (6, 6, 0), well within the face. Any blue would mean that the face failed
        // to cover it.
        EXPECT_EQ(CountWhere(*frame, [](const QColor& colour) { return colour.blue() > 100 && colour.red() < 100; }),
                  0);
    }
    if (!frames.openGL)
        FAIL() << "The platform gives no GL context: these tests run on a display that gives one.";
}

TEST_F(RenderEngines, EdgesAreDrawnOverTheShadingUnlessTheDrawingAsksForNone)
{
    for (const int edges : {1, 0}) {
        // The setting is made before render(), which builds new windows, so each pass starts with
        // the value it tests.
        document->GetDatabase()->set(OdVar::VSEDGES, edges);
        const Frames frames = render(cube());
        std::vector<const QImage*> each{&frames.software};
        if (frames.openGL)
            each.push_back(&*frames.openGL);
        for (const QImage* frame : each) {
            // The faces are at most this red; an edge has the pen's own colour, unshaded.
            int brightestFace = 0;
            for (const OdGePoint3d& middle : {OdGePoint3d(0, 5, 5), OdGePoint3d(5, 0, 5), OdGePoint3d(5, 5, 10)})
                brightestFace =
                    std::max(brightestFace, ColourAbout(*frame, software->GetView()->WorldToScreen(middle)).red());
            // The brightest face, the top, has a red of about 229, so the limit is about 244 and a
            // pure red edge of 255 passes it. The margin of 15 keeps small variations of the
            // shading from counting as edges, and the limit on green shuts out pale pixels.
            const int edgePixels = CountWhere(
                *frame, [&](const QColor& colour) { return colour.red() > brightestFace + 15 && colour.green() < 40; });
            if (edges)
                EXPECT_GT(edgePixels, 50);
            else
                EXPECT_EQ(edgePixels, 0);
        }
    }
}

TEST_F(RenderEngines, TheSmoothingSettingBlendsTheEdgesOfLinesOrNot)
{
    for (const int smoothing : {0, 1}) {
        odSetVar(OdVar::LINESMOOTHING, smoothing);
        // The line is oblique on the screen, so it has steps for smoothing to blend. An upright or
        // level line could show none even with the setting on.
        const Frames frames = render({add(makeLine({0, 0, 0}, {10, 7, 0}), 3)});
        std::vector<const QImage*> each{&frames.software};
        if (frames.openGL)
            each.push_back(&*frames.openGL);
        for (const QImage* frame : each) {
            const bool isSoftware = frame == &frames.software;
            // With smoothing off not one pixel may lie between green and the background; with it
            // on, more than 20 must.
            if (smoothing)
                EXPECT_GT(CountBlended(*frame, qRgb(0, 255, 0)), 20) << isSoftware;
            else
                EXPECT_EQ(CountBlended(*frame, qRgb(0, 255, 0)), 0) << isSoftware;
        }
    }
}

TEST_F(RenderEngines, BothEnginesShowAPictureTheRightWayUp)
{
    const Frames frames = render({picture()});
    std::vector<const QImage*> each{&frames.software};
    if (frames.openGL)
        each.push_back(&*frames.openGL);
    // The colours meet at y = 5, so 7.5 and 2.5 are the middles of the two halves, and the sampled
    // squares stay clear of the border between them.
    const QPointF upper = software->GetView()->WorldToScreen({10, 7.5, 0});
    const QPointF lower = software->GetView()->WorldToScreen({10, 2.5, 0});
    for (const QImage* frame : each) {
        const QColor above = ColourAbout(*frame, upper), below = ColourAbout(*frame, lower);
        const bool isSoftware = frame == &frames.software;
        // The limits of 200 and 50 ask for nearly the full colours of the file, so a picture
        // darkened like the faces of the box would fail.
        EXPECT_GT(above.red(), 200) << isSoftware;
        EXPECT_LT(above.blue(), 50) << isSoftware;
        EXPECT_GT(below.blue(), 200) << isSoftware;
        EXPECT_LT(below.red(), 50) << isSoftware;
    }
    if (!frames.openGL)
        FAIL() << "The platform gives no GL context: these tests run on a display that gives one.";
    // FAIL has left the test if there is no OpenGL frame, so it can be dereferenced here.
    EXPECT_GT(ShareMatched(*frames.openGL, frames.software), 0.95);
    EXPECT_GT(ShareMatched(frames.software, *frames.openGL), 0.95);
}

TEST_F(RenderEngines, ARegenerationShowsAChangedDrawableOnlyWhereItIsNow)
{
    const OdGiDrawablePtr drawable = add(makeLine({0, 0, 0}, {10, 0, 0}), 3);
    const Frames frames = render({drawable});
    std::vector<Window*> windows{software};
    if (frames.openGL)
        windows.push_back(openGL);
    // Both positions hold for the whole test, because the line moves and the view does not.
    const QPointF before = software->GetView()->WorldToScreen({5, 0, 0});
    const QPointF after = software->GetView()->WorldToScreen({5, 8, 0});
    {
        // The block ends the write access to the line before the windows regenerate from it.
        const auto line = OdDbObjectId(drawable->id()).openAs<OdDbLine>(OdDb::kForWrite);
        line->setStartPoint({0, 8, 0});
        line->setEndPoint({10, 8, 0});
    }
    for (Window* window : windows) {
        // The frame is read straight afterwards with no Update or grab, so the regeneration has to
        // render by itself.
        window->onRegenerate();
        const QImage frame = window->GetCurrentFrame();
        EXPECT_LT(ColourAbout(frame, before).green(), 60) << (window == software);
        // A vanished line would also leave the old place empty, so this asks that green is still
        // drawn, and the next check that it is at the new place.
        EXPECT_GT(CountWhere(frame, [](const QColor& colour) { return colour.green() > 150; }), 20)
            << (window == software);
        EXPECT_GT(ColourAbout(frame, after).green(), 60) << (window == software);
    }
}

TEST_F(RenderEngines, AnOrbitOfTheOpenGLEngineRendersAgainWithoutBuildingOrUploadingTheSceneAgain)
{
    const Frames frames = render(cube());
    if (!frames.openGL)
        FAIL() << "The platform gives no GL context: these tests run on a display that gives one.";
    // The counts are read after the set-up, so the builds and renders that render() caused do not
    // matter.
    const int builds = openGL->GetSceneCache()->GetBuildCount();
    const int renders = openGL->GetRenderCount();
    openGL->GetView()->Orbit(0.3, 0.5);
    openGL->grabFramebuffer();
    // Exactly one more render with no further build shows that the orbit changed the view alone.
    EXPECT_EQ(openGL->GetRenderCount(), renders + 1);
    EXPECT_EQ(openGL->GetSceneCache()->GetBuildCount(), builds);
    // The picture must differ from the earlier one; otherwise an orbit without effect would pass
    // the counts above.
    EXPECT_NE(openGL->GetCurrentFrame(), *frames.openGL);

    // Orbited alike, the software engine draws the same picture from what it built once.
    software->GetView()->Orbit(0.3, 0.5);
    software->Update();
    // render() made this window anew, so the one build covers its set-up, the south-west view and
    // the orbit together.
    EXPECT_EQ(software->GetSceneCache()->GetBuildCount(), 1);
    EXPECT_GT(ShareMatched(openGL->GetCurrentFrame(), software->GetCurrentFrame()), 0.95);
}

} // namespace
