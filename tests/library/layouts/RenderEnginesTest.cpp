// The OpenGL engine against the software one, each behind the render gate of the 3D window. The OpenGL window is
// shown and gets Qt's GL set-up; where the platform gives no GL context (as under the offscreen platform without a
// display) those tests are skipped.

#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "kernel/views/LuView.h"
#include "layouts/LuZRENDERWidgetGL.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "support/kernel/DocumentTest.h"

#include <QOpenGLContext>
#include <QTest>

#include <cmath>

namespace {

constexpr QRgb kBackground = 0xff202020;
constexpr QSize kSize(400, 300);

struct Gate : CLuRenderBaseGate {
    void BeginMultiDraw(CLuTrackerContext*, const OdDbObjectId&, int) override {}
    void EndMultiDraw(CLuTrackerContext*) override {}
    void DrawTripod(CLuTrackerContext*, const OdDbUcs&, QRgb) override {}
    void DrawPaperSpaceIcon(CLuTrackerContext*, QRgb) override {}
};

class Window : public CLuZRENDERWidgetGL {
public:
    Window() : CLuZRENDERWidgetGL(nullptr, Qt::Window) {}
    using CLuZRENDERWidgetGL::onSwIsometric;
};

/// Inked: far enough from the background to be seen.
bool IsInk(QRgb pixel)
{
    return std::abs(qRed(pixel) - qRed(kBackground)) + std::abs(qGreen(pixel) - qGreen(kBackground)) +
               std::abs(qBlue(pixel) - qBlue(kBackground)) >
           60;
}

/// The share of the inked pixels of `one` that have an inked pixel of `other` within `reach` pixels.
double ShareMatched(const QImage& one, const QImage& other, int reach = 2)
{
    int inked = 0, matched = 0;
    for (int y = 0; y < one.height(); ++y) {
        for (int x = 0; x < one.width(); ++x) {
            if (!IsInk(one.pixel(x, y)))
                continue;
            ++inked;
            bool found = false;
            for (int dy = -reach; dy <= reach && !found; ++dy) {
                for (int dx = -reach; dx <= reach && !found; ++dx) {
                    const QPoint near(x + dx, y + dy);
                    found = other.rect().contains(near) && IsInk(other.pixel(near));
                }
            }
            matched += found;
        }
    }
    return inked ? double(matched) / inked : 1.0;
}

/// The mean colour of a small square about a pixel.
QColor ColourAbout(const QImage& image, const QPointF& centre)
{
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

class RenderEngines : public DocumentTest {
protected:
    RenderEngines() { SetLuRenderBaseGate(&gate); }
    ~RenderEngines() override
    {
        delete openGL;
        delete software;
        SetLuRenderBaseGate(nullptr);
    }

    OdGiDrawablePtr add(OdDbEntityPtr entity, int colour)
    {
        entity->setColorIndex(colour);
        return drawing.add(entity.get()).openObject();
    }

    /// A face of a box: a filled square of four corners in turn.
    OdGiDrawablePtr face(const TestPoint& a, const TestPoint& b, const TestPoint& c, const TestPoint& d)
    {
        OdDbSolidPtr solid = OdDbSolid::createObject();
        solid->setNormal(NormalOf(a, b, c));
        // A solid's corners zigzag: the third lies next to the first.
        solid->setPointAt(0, a);
        solid->setPointAt(1, b);
        solid->setPointAt(2, d);
        solid->setPointAt(3, c);
        return add(solid, 1);
    }
    static OdGeVector3d NormalOf(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c)
    {
        return (b - a).crossProduct(c - a).normal();
    }

    /// A red cube from the origin to (10, 10, 10), and a blue line inside it.
    std::vector<OdGiDrawablePtr> cube()
    {
        return {face({0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}),
                face({0, 0, 10}, {10, 0, 10}, {10, 10, 10}, {0, 10, 10}),
                face({0, 0, 0}, {10, 0, 0}, {10, 0, 10}, {0, 0, 10}),
                face({0, 10, 0}, {0, 10, 10}, {10, 10, 10}, {10, 10, 0}),
                face({0, 0, 0}, {0, 0, 10}, {0, 10, 10}, {0, 10, 0}),
                face({10, 0, 0}, {10, 10, 0}, {10, 10, 10}, {10, 0, 10}),
                add(makeLine({2, 5, 5}, {8, 5, 5}), 5)};
    }

    /// The same drawables in a window with Qt's GL set-up, seen from the south-west; false where there is no GL.
    bool openOpenGL(const std::vector<OdGiDrawablePtr>& drawables)
    {
        openGL = new Window;
        openGL->resize(kSize);
        openGL->Create(drawables, OdRxObjectPtr(document->GetActiveView()), kBackground);
        openGL->show();
        if (!QTest::qWaitForWindowExposed(openGL))
            return false;
        openGL->grabFramebuffer();
        if (!openGL->context() || !openGL->context()->isValid() || !openGL->GetGLPlatformContext())
            return false;
        openGL->onSwIsometric();
        openGL->grabFramebuffer();
        return !openGL->GetCurrentFrame().isNull();
    }

    /// The same drawables in a window that has no GL context, as the first paint sets it up.
    void openSoftware(const std::vector<OdGiDrawablePtr>& drawables)
    {
        software = new Window;
        software->resize(kSize);
        software->Create(drawables, OdRxObjectPtr(document->GetActiveView()), kBackground);
        software->initializeGL();
        software->resizeGL(kSize.width(), kSize.height());
        software->onSwIsometric();
    }

    Gate gate;
    Window* openGL = nullptr;
    Window* software = nullptr;
};

#define OPEN_OPENGL_OR_SKIP(drawables)                                                                                 \
    if (!openOpenGL(drawables))                                                                                        \
    GTEST_SKIP() << "The platform gives no GL context."

TEST_F(RenderEngines, BothEnginesDrawTheSameLines)
{
    const std::vector<OdGiDrawablePtr> drawables{add(makeLine({0, 0, 0}, {10, 0, 0}), 1),
                                                 add(makeLine({0, 0, 0}, {0, 10, 10}), 3),
                                                 add(makeCircle({5, 5, 0}, 4), 5)};
    OPEN_OPENGL_OR_SKIP(drawables);
    openSoftware(drawables);
    const QImage fromOpenGL = openGL->GetCurrentFrame(), fromSoftware = software->GetCurrentFrame();
    ASSERT_EQ(fromOpenGL.size(), kSize * openGL->devicePixelRatioF());
    ASSERT_EQ(fromSoftware.size(), fromOpenGL.size());
    EXPECT_GT(ShareMatched(fromOpenGL, fromSoftware), 0.95);
    EXPECT_GT(ShareMatched(fromSoftware, fromOpenGL), 0.95);
    EXPECT_EQ(fromOpenGL.pixel(3, 3), kBackground);
}

TEST_F(RenderEngines, BothEnginesShadeTheFacesOfABoxAlikeAndHideWhatLiesInside)
{
    const std::vector<OdGiDrawablePtr> drawables = cube();
    OPEN_OPENGL_OR_SKIP(drawables);
    openSoftware(drawables);
    const QImage fromOpenGL = openGL->GetCurrentFrame(), fromSoftware = software->GetCurrentFrame();
    EXPECT_GT(ShareMatched(fromOpenGL, fromSoftware), 0.95);
    EXPECT_GT(ShareMatched(fromSoftware, fromOpenGL), 0.95);

    // The three faces seen from the south-west: their middles, the light they catch and the colour that gives.
    const OdGeVector3d normals[] = {{-1, 0, 0}, {0, -1, 0}, {0, 0, 1}};
    const OdGePoint3d middles[] = {{0, 5, 5}, {5, 0, 5}, {5, 5, 10}};
    const OdGeMatrix3d toEye = openGL->GetView()->GetWorldToEyeTransform();
    const double light[] = {-0.36, 0.48, 0.8};
    std::vector<int> reds;
    for (int index = 0; index < 3; ++index) {
        const OdGeVector3d eye = toEye * normals[index];
        const double brightness = 0.3 + 0.7 * std::abs(eye.x * light[0] + eye.y * light[1] + eye.z * light[2]);
        const QPointF pixel = openGL->GetView()->WorldToScreen(middles[index]);
        for (const QImage* frame : {&fromOpenGL, &fromSoftware}) {
            const QColor colour = ColourAbout(*frame, pixel);
            EXPECT_NEAR(colour.red(), 255 * brightness, 8) << index;
            EXPECT_LT(colour.green(), 10) << index;
            EXPECT_LT(colour.blue(), 10) << index;
        }
        reds.push_back(ColourAbout(fromOpenGL, pixel).red());
    }
    // Shaded, not flat: each face in a light of its own.
    EXPECT_GT(std::abs(reds[0] - reds[1]), 10);
    EXPECT_GT(std::abs(reds[1] - reds[2]), 10);
    EXPECT_GT(std::abs(reds[0] - reds[2]), 10);

    // The blue line inside the box shows in neither.
    for (const QImage* frame : {&fromOpenGL, &fromSoftware}) {
        int blue = 0;
        for (int y = 0; y < frame->height(); ++y) {
            for (int x = 0; x < frame->width(); ++x)
                blue += qBlue(frame->pixel(x, y)) > 100 && qRed(frame->pixel(x, y)) < 100;
        }
        EXPECT_EQ(blue, 0);
    }
}

TEST_F(RenderEngines, AnOrbitOfTheOpenGLEngineRendersAgainWithoutBuildingOrUploadingTheSceneAgain)
{
    const std::vector<OdGiDrawablePtr> drawables = cube();
    OPEN_OPENGL_OR_SKIP(drawables);
    const int builds = openGL->GetSceneCache()->GetBuildCount();
    const int renders = openGL->GetRenderCount();
    const QImage before = openGL->GetCurrentFrame();
    openGL->GetView()->Orbit(0.3, 0.5);
    openGL->grabFramebuffer();
    EXPECT_EQ(openGL->GetRenderCount(), renders + 1);
    EXPECT_EQ(openGL->GetSceneCache()->GetBuildCount(), builds);
    EXPECT_NE(openGL->GetCurrentFrame(), before);

    // Orbited alike, the software engine draws the same picture from what it built once.
    openSoftware(drawables);
    software->GetView()->Orbit(0.3, 0.5);
    software->Update();
    EXPECT_GT(ShareMatched(openGL->GetCurrentFrame(), software->GetCurrentFrame()), 0.95);
}

} // namespace
