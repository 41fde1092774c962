/*
 * Drives the 3D render window through the handlers that Window opens, and checks its camera,
 * render and build counts, pictures and states. The fixture's open() takes drawables through
 * Create, initializeGL and resizeGL in that order; a test then paints, sends input or triggers
 * actions. Most of the checks on cost compare two numbers: how often a frame was rendered and how
 * often the scene cache was built. RecordingGate wraps the library's engine and logs the calls the
 * window makes, for the tests about their order. A gate must outlive the window that uses it,
 * which decides the order of clean-up throughout.
 */
#include "layouts/LuZRENDERWidgetGL.h"
#include "library/layouts/RenderTestSupport.h"

#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "core/views/LuMouseWheelAccumulator.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"

#include <QDir>
#include <QGestureEvent>
#include <QMenu>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTouchEvent>
#include <QWheelEvent>

#include <cmath>

namespace {

constexpr double kTolerance = 1e-9;
using renderTests::kBackground;
using renderTests::Window;

// Holds the window by raw pointer, because some tests must end it early and one has it delete
// itself. Such a test has to set the pointer to null, or the destructor would delete the window a
// second time.
class RenderWindow : public DocumentTest {
protected:
    RenderWindow()
    {
        // The gate has to be registered before a window is created, since the window gets its
        // device, frame buffer and scene cache from it.
        SetLuRenderBaseGate(&gate);
        // The accumulator outlives a test, so a remainder from an earlier one is cleared here.
        CLuMouseWheelAccumulator::instance()->setAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow);
    }
    ~RenderWindow() override
    {
        // The window goes first, while its gate is still registered. Deleting null is harmless,
        // for a test that opened no window or has already ended it.
        delete window;
        SetLuRenderBaseGate(nullptr);
    }

    // Adds the line to the test's document and opens it from there, so the window gets a database
    // object and not a loose one.
    OdGiDrawablePtr line(const TestPoint& start, const TestPoint& end)
    {
        return drawing.add(makeLine(start, end).get()).openObject();
    }

    /// Shown at 400 x 300 with the drawing's active view as its source, set up as Qt does before the first paint.
    Window& open(std::vector<OdGiDrawablePtr> drawables, bool withSource = true)
    {
        window = new Window;
        window->resize(400, 300);
        // Without a source the window is given a null object, which leaves it no view to reset
        // from.
        const OdRxObjectPtr source = withSource ? OdRxObjectPtr(document->GetActiveView()) : OdRxObjectPtr();
        EXPECT_TRUE(window->Create(std::move(drawables), source, kBackground));
        // The window is not shown here, so Qt would not make these calls by itself. The size must
        // match the widget's, or pixels computed by the view would not fit the frame.
        window->initializeGL();
        window->resizeGL(400, 300);
        return *window;
    }

    // Calls the handler directly, past Qt's own dispatch, so no event filter and no gesture
    // recognition takes part. A type other than a press or a release is treated as a move.
    void sendMouse(QEvent::Type type, QPointF pixel, Qt::MouseButton button, Qt::MouseButtons held)
    {
        QMouseEvent event(type, pixel, window->mapToGlobal(pixel.toPoint()), button, held, {});
        if (type == QEvent::MouseButtonPress)
            window->mousePressEvent(&event);
        else if (type == QEvent::MouseButtonRelease)
            window->mouseReleaseEvent(&event);
        else
            window->mouseMoveEvent(&event);
    }

    void wheel(int delta, QPointF pixel)
    {
        // The delta goes into the vertical angle; the pixel delta stays empty, as with a plain
        // mouse wheel.
        QWheelEvent event(pixel, window->mapToGlobal(pixel.toPoint()), {}, {0, delta}, Qt::NoButton, {},
                          Qt::NoScrollPhase, false);
        window->wheelEvent(&event);
    }

    CLuDrawableView& view() const { return *window->GetView(); }
    // What the wheel has turned beyond whole notches and is kept for the next event.
    static int accumulated()
    {
        return CLuMouseWheelAccumulator::instance()->getAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow);
    }

    renderTests::EngineGate gate;
    // Null until open() or the test itself creates a window.
    Window* window = nullptr;
};

// Compares axis by axis, so a failure names the coordinate that is off.
void expectNear(const OdGePoint3d& actual, const OdGePoint3d& expected, double tolerance = kTolerance)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(RenderWindow, OrbitsAboutTheMiddleOfAllTheDrawablesExtentsAndKeepsThatTarget)
{
    open({line({1, 1, 1}, {3, 3, 3}), line({-1, 0, 0}, {0, 2, 2})});
    // Together the lines span (-1, 0, 0) to (3, 3, 3), whose middle is ((-1 + 3) / 2, 3 / 2, 3 /
    // 2) = (1, 1.5, 1.5). The middle of the first line alone would be (2, 2, 2).
    expectNear(window->GetOrbitTracker().GetAutoTarget(), {1, 1.5, 1.5});
    EXPECT_TRUE(window->GetOrbitTracker().IsKeepTarget());
    EXPECT_FALSE(window->GetOrbitTracker().IsTargetStale());
    EXPECT_EQ(window->GetOrbitTracker().GetMode(), CLuOrbitTracker::eEmbedded);
    EXPECT_EQ(window->GetOrbitTracker().GetView(), window->GetView());
}

TEST_F(RenderWindow, WithNothingToShowOrbitsAboutTheOriginAndResetsToNoBox)
{
    open({});
    expectNear(window->GetOrbitTracker().GetAutoTarget(), {0, 0, 0});
    // With no contents the extents stay invalid, so code that reads them must check first; the
    // camera is valid all the same and one frame is rendered.
    EXPECT_FALSE(window->GetExtents().isValidExtents());
    ASSERT_TRUE(window->GetView()->GetCamera().isValid());
    window->paint();
    EXPECT_EQ(window->GetRenderCount(), 1);
}

TEST_F(RenderWindow, TheFirstResetDeepensTheContentsByTheirLongestSideAndLaterOnesKeepThatBox)
{
    open({line({0, 0, 0}, {10, 4, 2})});
    // The line measures 10 by 4 by 2, so its longest side is 10. Only the depth grows by it, at
    // both ends: z runs from 0 - 10 = -10 to 2 + 10 = 12, while x and y stay as they are.
    const auto expectBox = [&] {
        expectNear(window->GetExtents().minPoint(), {0, 0, -10});
        expectNear(window->GetExtents().maxPoint(), {10, 4, 12});
    };
    expectBox();
    // Were the box deepened again from its new size, z would pass -10 and 12, and grow with every
    // reset.
    window->resetView();
    expectBox();
    // The box is shown whole: both ends of the line are inside the window.
    for (const OdGePoint3d& end : {OdGePoint3d(0, 0, 0), OdGePoint3d(10, 4, 2)})
        EXPECT_TRUE(QRectF(0, 0, 400, 300).contains(view().WorldToScreen(end)));
}

TEST_F(RenderWindow, TwoPaintsRenderOnceAndAnOrbitRendersAgainWithoutRebuildingTheSceneCache)
{
    open({line({0, 0, 0}, {10, 0, 0}), line({0, 0, 0}, {0, 10, 10})});
    window->paint();
    // Nothing has changed since the first paint, so this one shows the frame already rendered and
    // the count stays at 1.
    window->paint();
    EXPECT_EQ(window->GetRenderCount(), 1);
    ASSERT_TRUE(window->GetSceneCache());
    EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), 1);

    const QImage before = window->GetCurrentFrame();
    // Turns the camera only. The cached scene is drawn again with another projection, so the
    // render count rises while the build count does not.
    view().Orbit(0.4, 0.7);
    window->paint();
    window->paint();
    EXPECT_EQ(window->GetRenderCount(), 2);
    EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), 1);
    EXPECT_NE(window->GetCurrentFrame(), before);

    // Renders by itself, without a paint: the render count goes from 2 to 3, and the scene is
    // built a second time.
    window->onRegenerate();
    EXPECT_EQ(window->GetRenderCount(), 3);
    EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), 2);
}

TEST_F(RenderWindow, TheFrameShowsTheDrawablesOnTheBackground)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    window->paint();
    const QImage frame = window->GetCurrentFrame();
    ASSERT_EQ(frame.size(), QSize(400, 300));
    // The corner is away from the diagonal line and must keep the clear colour.
    EXPECT_EQ(frame.pixel(5, 5), kBackground);
    const QPointF middle = view().WorldToScreen({5, 5, 0});
    bool inked = false;
    // Looks at the 5 by 5 pixels around the projected middle of the line, because the cast to int
    // cuts off the fraction and the line may be drawn a pixel to either side.
    for (int dx = -2; dx <= 2; ++dx) {
        for (int dy = -2; dy <= 2; ++dy)
            inked |= frame.pixel(int(middle.x()) + dx, int(middle.y()) + dy) != kBackground;
    }
    EXPECT_TRUE(inked);
}

TEST_F(RenderWindow, AFrameBufferOfAnotherSizeIsReplacedOnlyWhenTheSceneIsRenderedAgain)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    window->paint();
    // Kept only to compare addresses; after the buffer is replaced it must not be dereferenced.
    const CLuRenderFrameBuffer* first = window->GetFrameBuffer();
    // The new size alone does not make the scene stale, so the paint that follows still shows the
    // old 400 by 300 buffer. Regenerating renders, and only then is a buffer of 400 by 100 made.
    window->resizeGL(400, 100);
    window->paint();
    EXPECT_EQ(window->GetFrameBuffer(), first);
    window->onRegenerate();
    ASSERT_TRUE(window->GetFrameBuffer());
    EXPECT_EQ(window->GetFrameBuffer()->Width(), 400);
    EXPECT_EQ(window->GetFrameBuffer()->Height(), 100);
}

/// The library's engine, telling what the window asks of it.
struct RecordingGate : renderTests::EngineGate {
    using Log = std::vector<std::string>;

    // Logs the start and end of a build and each drawn frame, then passes the call on, so the
    // window gets real results. It can also claim to need vectorizing for every frame, whatever
    // the wrapped cache says.
    class Cache : public CLuRenderSceneCache {
    public:
        Cache(std::unique_ptr<CLuRenderSceneCache> inner, Log& log, bool perFrame)
            : inner(std::move(inner)), m_log(log), m_perFrame(perFrame)
        {}
        void Release() override { inner->Release(); }
        void BeginBuild(CLuGLPlatformContext* context) override
        {
            m_log.push_back("build");
            inner->BeginBuild(context);
        }
        void EndBuild() override
        {
            m_log.push_back("built");
            inner->EndBuild();
        }
        bool IsBuilt() const override { return inner->IsBuilt(); }
        void Draw(int width, int height, const OdGiProjection& projection) override
        {
            m_log.push_back("frame");
            inner->Draw(width, height, projection);
        }
        bool NeedsVectorizationPerFrame() const override { return m_perFrame || inner->NeedsVectorizationPerFrame(); }
        int GetBuildCount() const override { return inner->GetBuildCount(); }

        // Public because Device has to hand the wrapped cache, not this wrapper, to the library's
        // own device.
        std::unique_ptr<CLuRenderSceneCache> inner;

    private:
        // A reference into the gate, as in the other wrappers, so none of them may be used after
        // the gate is gone.
        Log& m_log;
        bool m_perFrame;
    };

    // Logs only the steps that make up a pass: begin, one draw for each drawable, end. SetUp and
    // the hardware switch are passed on in silence, which keeps the expected logs free of them.
    class Vectorizer : public CLuRenderVectorizer {
    public:
        Vectorizer(std::unique_ptr<CLuRenderVectorizer> inner, Log& log) : m_inner(std::move(inner)), m_log(log) {}
        void SetUp(const CLuViewDrawInfo& drawInfo, const CLuView& view) override { m_inner->SetUp(drawInfo, view); }
        void Begin(const CLuViewDrawInfo& drawInfo) override
        {
            m_log.push_back("begin");
            m_inner->Begin(drawInfo);
        }
        void Draw(const OdGiDrawable* drawable) override
        {
            m_log.push_back("draw");
            m_inner->Draw(drawable);
        }
        void End() override
        {
            m_log.push_back("end");
            m_inner->End();
        }
        void AllowHardwareTransformations(bool allow) override { m_inner->AllowHardwareTransformations(allow); }

    private:
        std::unique_ptr<CLuRenderVectorizer> m_inner;
        Log& m_log;
    };

    // Wraps the library's device so that the vectorizers it creates are wrapped as well; without
    // this their passes would not show in the log.
    class Device : public CLuRenderDevice {
    public:
        Device(std::unique_ptr<CLuRenderDevice> inner, Log& log) : m_inner(std::move(inner)), m_log(log) {}
        void Resize(const QRectF& rectangle) override { m_inner->Resize(rectangle); }
        OdRxObjectPtr CreateView() override { return m_inner->CreateView(); }
        std::unique_ptr<CLuRenderSetUp> CreateSetUp() override
        {
            m_log.push_back("set-up");
            return m_inner->CreateSetUp();
        }
        std::unique_ptr<CLuRenderVectorizer> CreateVectorizer(CLuRenderSceneCache& cache) override
        {
            m_log.push_back("vectorizer");
            // The window holds the wrapped cache, so it is unwrapped here for the real vectorizer.
            // The cast to a reference throws if the cache did not come from this gate.
            return std::make_unique<Vectorizer>(m_inner->CreateVectorizer(*dynamic_cast<Cache&>(cache).inner), m_log);
        }
        void ReleaseVectorizer(std::unique_ptr<CLuRenderVectorizer> vectorizer) override
        {
            m_log.push_back("handed back");
            // Passes on the wrapper with its ownership; the vectorizer inside is a member of it
            // and goes along.
            m_inner->ReleaseVectorizer(std::move(vectorizer));
        }
        void ShrinkData() override { m_inner->ShrinkData(); }

    private:
        std::unique_ptr<CLuRenderDevice> m_inner;
        Log& m_log;
    };

    // Not logged itself; the log begins with what the window asks of the device afterwards.
    std::unique_ptr<CLuRenderDevice> CreateRenderDevice(CLuDocument* document, CLuDisplayContext* window) override
    {
        return std::make_unique<Device>(CLuRenderBaseGate::CreateRenderDevice(document, window), log);
    }
    std::unique_ptr<CLuRenderFrameBuffer> CreateFrameBuffer(CLuGLPlatformContext* context, CLuDisplayContext* window,
                                                            int width, int height, int smoothing) override
    {
        // The smoothing is part of the entry, so a test can tell which setting the buffer was made
        // with.
        log.push_back("frame buffer " + std::to_string(smoothing));
        return CLuRenderBaseGate::CreateFrameBuffer(context, window, width, height, smoothing);
    }
    std::unique_ptr<CLuRenderCompositor> CreateCompositor() override
    {
        log.push_back("compositor");
        return CLuRenderBaseGate::CreateCompositor();
    }
    std::unique_ptr<CLuRenderSceneCache> CreateSceneCache(CLuGLPlatformContext* context) override
    {
        log.push_back("scene cache");
        return std::make_unique<Cache>(CLuRenderBaseGate::CreateSceneCache(context), log, perFrame);
    }

    // Returns the entries so far and leaves the log empty, so each check sees only the calls made
    // since the last one.
    Log TakeLog() { return std::exchange(log, {}); }

    Log log;
    /// The scene cache asks to be vectorised for every frame.
    bool perFrame = false;
};

TEST_F(RenderWindow, TheEngineIsSetUpOnceAndTheFirstFrameVectorisesTwiceWhileLaterOnesOnlyDraw)
{
    RecordingGate recording;
    // Takes the place of the fixture's gate, and must do so before open() creates the window.
    SetLuRenderBaseGate(&recording);
    odSetVar(OdVar::LINESMOOTHING, 0);
    open({line({0, 0, 0}, {10, 0, 0}), line({0, 0, 0}, {0, 10, 10})});
    using Log = RecordingGate::Log;
    // No frame buffer and no vectorizer yet: both wait for the first paint.
    EXPECT_EQ(recording.TakeLog(), (Log{"set-up", "compositor", "scene cache"}));

    window->paint();
    // The first pass shows the engine what comes; the second, within the build, records it.
    EXPECT_EQ(recording.TakeLog(), (Log{"frame buffer 0", "vectorizer", "begin", "draw", "draw", "end", "build",
                                        "begin", "draw", "draw", "end", "built", "handed back", "frame"}));
    view().Orbit(0.4, 0.7);
    window->paint();
    // The orbit needs neither a vectorizer nor a build; the cached scene is drawn once with the
    // new camera.
    EXPECT_EQ(recording.TakeLog(), (Log{"frame"}));
    odSetVar(OdVar::LINESMOOTHING, 1);
    // The other size makes the regeneration replace the frame buffer, and the new one is created
    // with the smoothing set just before.
    window->resizeGL(300, 200);
    window->onRegenerate();
    EXPECT_EQ(recording.TakeLog().front(), "frame buffer 1");
    // The recording gate is a local and dies before the fixture's destructor runs, so the window
    // that still refers to it is deleted here. The exchange leaves null behind, which the
    // destructor can delete again without harm.
    delete std::exchange(window, nullptr);
}

TEST_F(RenderWindow, AnEngineThatVectorisesEveryFrameBuildsOnceAndGetsAVectoriserForEachFrame)
{
    RecordingGate recording;
    // Must be set before open(), because the gate copies the flag into the scene cache when it
    // creates it.
    recording.perFrame = true;
    SetLuRenderBaseGate(&recording);
    open({line({0, 0, 0}, {10, 0, 0}), line({0, 0, 0}, {0, 10, 10})});
    // Drops the entries from setting up, which the test before this one covers.
    recording.TakeLog();
    using Log = RecordingGate::Log;

    window->paint();
    // Here there is a single pass, with the build inside it, and the frame is drawn before the
    // pass ends. The vectorizer is not handed back as it is in the other mode.
    EXPECT_EQ(recording.TakeLog(),
              (Log{"frame buffer 1", "vectorizer", "begin", "build", "draw", "draw", "built", "frame", "end"}));
    view().Orbit(0.4, 0.7);
    window->paint();
    // A new vectorizer brackets the frame, yet there is no draw entry: the drawables are not
    // walked again, since the cache is already built.
    EXPECT_EQ(recording.TakeLog(), (Log{"vectorizer", "begin", "frame", "end"}));
    EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), 1);

    // The frame after the orbit shows nothing of the one before: it is the frame a new window gives that view.
    const QImage orbited = window->GetCurrentFrame();
    const OdGiCamera camera = view().GetCamera();
    // Declared after the recording gate, so it is destroyed before it.
    Window fresh;
    fresh.resize(400, 300);
    ASSERT_TRUE(fresh.Create({line({0, 0, 0}, {10, 0, 0}), line({0, 0, 0}, {0, 10, 10})},
                             OdRxObjectPtr(document->GetActiveView()), kBackground));
    fresh.initializeGL();
    fresh.resizeGL(400, 300);
    // Gives the new window the orbited camera before its first paint, so both frames show the same
    // view and can be compared pixel for pixel.
    fresh.GetView()->SetCamera(camera);
    fresh.paint();
    EXPECT_EQ(orbited, fresh.GetCurrentFrame());
    delete std::exchange(window, nullptr);
}

// Runs without the fixture, so it saves the two variables and puts them back itself, and clears
// the shared accumulator at the end.
TEST(WheelZoomFactor, OneStepForEachWholeNotchAndTheRestWaits)
{
    struct Row {
        int zoomWheel;
        std::vector<int> deltas;
        // The factor returned for the last delta alone, not the product over the row; 1 means that
        // no whole notch was completed.
        double lastFactor;
        int left;
    };
    // Zooming in is the inverse of the 0.9 step, so a notch each way cancels out.
    const double in = 1 / 0.9;
    // A notch is 120. Two deltas of 40 make 80, too little for a step, and a third completes it.
    // 250 holds two notches and leaves 10. 300 takes two and leaves 60, which the following -60
    // brings to 0 without a step. With ZOOMWHEEL at 1 the directions are swapped.
    const Row rows[] = {
        {0, {120}, in, 0},       {0, {-120}, 0.9, 0},   {0, {40, 40}, 1, 80}, {0, {40, 40, 40}, in, 0},
        {0, {250}, in * in, 10}, {0, {300, -60}, 1, 0}, {1, {120}, 0.9, 0},   {1, {-120}, in, 0},
    };
    const int zoomWheel = odGetVar(OdVar::ZOOMWHEEL);
    const int zoomFactor = odGetVar(OdVar::ZOOMFACTOR);
    odSetVar(OdVar::ZOOMFACTOR, 60);
    for (const Row& row : rows) {
        odSetVar(OdVar::ZOOMWHEEL, row.zoomWheel);
        auto* accumulator = CLuMouseWheelAccumulator::instance();
        // Each row starts from nothing; otherwise the 80 left by the third row would count towards
        // the fourth.
        accumulator->setAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow);
        double factor = 0;
        // Each row needs at least one delta, or the factor would stay 0 and front() below would
        // have nothing to return.
        for (const int delta : row.deltas)
            factor = TakeWheelZoomFactor(delta, CLuMouseWheelAccumulator::kDrawableWindow);
        EXPECT_NEAR(factor, row.lastFactor, kTolerance) << row.deltas.front();
        EXPECT_EQ(accumulator->getAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow), row.left);
    }
    odSetVar(OdVar::ZOOMWHEEL, zoomWheel);
    odSetVar(OdVar::ZOOMFACTOR, zoomFactor);
    CLuMouseWheelAccumulator::instance()->setAccumulatedDelta(0, CLuMouseWheelAccumulator::kDrawableWindow);
}

TEST_F(RenderWindow, AWheelDeltaOf250ZoomsTwoStepsAboutTheCursorAndLeavesTen)
{
    odSetVar(OdVar::ZOOMFACTOR, 60);
    odSetVar(OdVar::ZOOMWHEEL, 0);
    open({line({0, 0, 0}, {10, 10, 0})});
    // The checks below rely on a parallel view, where the field width alone sets the scale and a
    // pixel's world point does not depend on depth.
    ASSERT_FALSE(view().IsPerspective());
    const QPointF cursor(97, 211);
    const OdGePoint3d under = view().ScreenToWorld(cursor);
    const double field = view().GetFieldWidth();

    wheel(250, cursor);
    // 250 holds two whole notches of 120, so the field shrinks by 0.9 * 0.9 = 0.81, and 250 - 240
    // = 10 waits in the accumulator.
    EXPECT_NEAR(view().GetFieldWidth(), field * 0.81, field * 1e-9);
    EXPECT_EQ(accumulated(), 10);
    expectNear(view().ScreenToWorld(cursor), under, field * 1e-9);
}

TEST_F(RenderWindow, AMiddleDragPansWithThePointUnderTheCursorAndAnotherButtonsReleaseDoesNotEndIt)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    const OdGiCamera start = view().GetCamera();
    // The world point under the press; a correct pan keeps it under the cursor wherever the drag
    // goes.
    const OdGePoint3d grabbed = view().ScreenToWorld({100, 100});
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    EXPECT_TRUE(window->GetState() & CLuZRENDERWidgetGL::kPanning);
    sendMouse(QEvent::MouseMove, {130, 80}, Qt::NoButton, Qt::MiddleButton);
    // The left button is released while the middle one is still held, so the pan goes on and the
    // next move must still take effect.
    sendMouse(QEvent::MouseButtonRelease, {130, 80}, Qt::LeftButton, Qt::MiddleButton);
    sendMouse(QEvent::MouseMove, {160, 90}, Qt::NoButton, Qt::MiddleButton);

    const OdGiCamera moved = view().GetCamera();
    // The cursor has gone from (100, 100) to (160, 90) in two moves. The point grabbed at the
    // start is under it, so no part of the way was lost or counted twice.
    expectNear(view().ScreenToWorld({160, 90}), grabbed, 1e-6);
    // Eye and target shift by the same vector, which keeps the direction and the distance between
    // them.
    EXPECT_TRUE((moved.position - start.position).isEqualTo(moved.target - start.target));
    EXPECT_FALSE((moved.target - start.target).isZeroLength());
    EXPECT_TRUE(moved.upVector.isEqualTo(start.upVector));
    EXPECT_DOUBLE_EQ(moved.fieldWidth, start.fieldWidth);
    EXPECT_DOUBLE_EQ(moved.fieldHeight, start.fieldHeight);
    // It pans only: the orbit tracker, which also turns with the middle button, is kept out of it.
    EXPECT_TRUE(moved.direction().isCodirectionalTo(start.direction()));

    sendMouse(QEvent::MouseButtonRelease, {160, 90}, Qt::MiddleButton, Qt::NoButton);
    EXPECT_FALSE(window->GetState() & CLuZRENDERWidgetGL::kPanning);
}

TEST_F(RenderWindow, ALeftDragOrbitsAboutTheTarget)
{
    open({line({1, 1, 1}, {3, 3, 3}), line({-1, 0, 0}, {0, 2, 2})});
    const OdGeVector3d start = view().GetViewDirection();
    sendMouse(QEvent::MouseButtonPress, {200, 150}, Qt::LeftButton, Qt::LeftButton);
    // Five moves of (12, -6) lead from (200, 150) to (260, 120), the pixel where the button is
    // then released.
    for (int step = 1; step <= 5; ++step)
        sendMouse(QEvent::MouseMove, {200.0 + step * 12, 150.0 - step * 6}, Qt::NoButton, Qt::LeftButton);
    sendMouse(QEvent::MouseButtonRelease, {260, 120}, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(view().GetViewDirection().isCodirectionalTo(start));
    EXPECT_FALSE(window->GetOrbitTracker().IsDragging());
}

TEST_F(RenderWindow, TheContextMenuEndsAPan)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    sendMouse(QEvent::MouseButtonPress, {100, 100}, Qt::MiddleButton, Qt::MiddleButton);
    // No release has been sent, so it is the menu request that ends the pan.
    window->onCustomContextMenuRequested({100, 100});
    EXPECT_FALSE(window->GetState() & CLuZRENDERWidgetGL::kPanning);
    // The menu is a child of the window and still exists after the call returns, so its actions
    // can be read.
    const QMenu* menu = window->findChild<QMenu*>();
    ASSERT_TRUE(menu);
    QStringList texts;
    for (const QAction* action : menu->actions())
        texts << action->text();
    EXPECT_EQ(texts, QStringList({"3D Views", "Re&generate", "Reset &View", "Save &Picture", "&Cancel"}));
    QStringList views;
    // The first entry carries the submenu of preset views. A separator has no text to compare and
    // is written as a dash.
    for (const QAction* action : menu->actions().front()->menu()->actions())
        views << (action->isSeparator() ? "-" : action->text());
    EXPECT_EQ(views, QStringList({"&Top", "&Bottom", "&Left", "&Right", "&Front", "Bac&k", "-", "&SW Isometric",
                                  "S&E Isometric", "&NE Isometric", "N&W Isometric"}));
}

// Runs an action through the widget's own list, without opening the menu. The text must match
// exactly, with its ampersand; if none matches, nothing happens and no error is raised, so the
// caller's checks must notice.
void trigger(QWidget& widget, const QString& text)
{
    for (QAction* action : widget.actions()) {
        if (action->text() == text)
            action->trigger();
    }
}

TEST_F(RenderWindow, SavePictureWritesTheFrameOnTheBackgroundAndACancelWritesNothing)
{
    QTemporaryDir folder;
    open({line({0, 0, 0}, {10, 10, 0})});
    window->paint();
    {
        // An empty path means the user cancelled. The block ends this frame's life before the next
        // one is made.
        ChoosingFrame cancelling("");
        trigger(*window, "Save &Picture");
        ASSERT_EQ(cancelling.requests.size(), 1u);
        // Over the window, which the frame's dialog would be hidden by.
        EXPECT_EQ(cancelling.last().over, window->winId());
        EXPECT_TRUE(QDir(folder.path()).isEmpty());
    }
    ChoosingFrame frame(folder.filePath("view.bmp"));
    trigger(*window, "Save &Picture");
    const QImage saved(folder.filePath("view.bmp"));
    ASSERT_EQ(saved.size(), QSize(400, 300));
    EXPECT_EQ(saved.pixel(5, 5), kBackground);
    // The file may load in another pixel format than the frame has, and QImage treats pictures of
    // different formats as unequal, so the frame is converted first.
    EXPECT_EQ(saved, window->GetCurrentFrame().convertToFormat(saved.format()));
    // The state is set only while saving and must be cleared afterwards, here and after a failure.
    EXPECT_FALSE(window->GetState() & CLuZRENDERWidgetGL::kSavingPicture);
}

TEST_F(RenderWindow, APictureThatCannotBeSavedIsToldAndLeavesNoFile)
{
    QTemporaryDir folder;
    DialogAnswers answers;
    open({line({0, 0, 0}, {10, 10, 0})});
    window->paint();
    // The folder "missing" is not created, so the file cannot be opened for writing.
    const QString path = folder.filePath("missing/view.bmp");
    ChoosingFrame frame(path);
    trigger(*window, "Save &Picture");
    EXPECT_THAT(answers.messages(), testing::ElementsAre("The picture could not be saved to " + path + "."));
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(window->GetState() & CLuZRENDERWidgetGL::kSavingPicture);
}

TEST_F(RenderWindow, MouseEventsMadeFromTouchesDoNothing)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    const OdGiCamera start = view().GetCamera();
    // A press of the middle button that would otherwise start a pan. Only its source marks it as
    // made by the system from a touch.
    QMouseEvent press(QEvent::MouseButtonPress, {100, 100}, {100, 100}, {100, 100}, Qt::MiddleButton, Qt::MiddleButton,
                      {}, Qt::MouseEventSynthesizedBySystem);
    window->mousePressEvent(&press);
    EXPECT_FALSE(window->GetState() & CLuZRENDERWidgetGL::kPanning);
    EXPECT_EQ(view().GetCamera(), start);
}

TEST_F(RenderWindow, PresetViewsLookAlongTheirDirectionWithTheUpVectorOfTheirPlane)
{
    struct Row {
        const char* action;
        OdGeVector3d direction;
        OdGeVector3d up;
    };
    const Row rows[] = {
        {"&Top", {0, 0, 1}, {0, 1, 0}},
        {"&Front", {0, -1, 0}, {0, 0, 1}},
        {"&Right", {1, 0, 0}, {0, 0, 1}},
    };
    // Each keeps the source's distance from the eye to the target, which a perspective shows.
    CLuView* source = document->GetActiveView();
    // direction() points from the target to the eye, so the eye is put 250 along it. This has to
    // happen before open(), which takes the view as its source.
    OdGiCamera sourceCamera = source->GetCamera();
    sourceCamera.position = sourceCamera.target + sourceCamera.direction().normal() * 250;
    source->SetCamera(sourceCamera);
    open({line({0, 0, 0}, {10, 10, 5})});
    window->paint();
    for (const Row& row : rows) {
        // Read anew for each preset, because each one builds the scene once more.
        const int builds = window->GetSceneCache()->GetBuildCount();
        for (QAction* action : window->actions()) {
            if (action->text() == row.action)
                action->trigger();
        }
        // The direction runs from the target to the eye, so the top view has (0, 0, 1): the eye is
        // above, looking down, with y upwards.
        EXPECT_TRUE(view().GetViewDirection().isEqualTo(row.direction)) << row.action;
        EXPECT_TRUE(view().GetUpVector().normal().isEqualTo(row.up)) << row.action;
        EXPECT_NEAR(view().GetCamera().direction().length(), 250, 1e-6) << row.action;
        EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), builds + 1) << row.action;
    }
}

/// A touch with one or more fingers, each at its own start, all moving by the same steps.
void touch(CLuZRENDERWidgetGL& window, const std::vector<QPointF>& fingers, const QPointF& step, int steps)
{
    // Static, so the touch device is registered once and shared by all calls.
    static QTouchDevice* const screen = QTest::createTouchDevice();
    const auto send = [&](QEvent::Type type, Qt::TouchPointState state, double progress) {
        QList<QTouchEvent::TouchPoint> points;
        for (int finger = 0; finger < int(fingers.size()); ++finger) {
            QTouchEvent::TouchPoint point(finger);
            point.setState(state);
            // Progress counts steps: a finger starting at (200, 150) with a step of (12, -6) is at
            // (260, 120) after five.
            point.setPos(fingers[std::size_t(finger)] + step * progress);
            points.append(point);
        }
        QTouchEvent event(type, screen, {}, state, points);
        QCoreApplication::sendEvent(&window, &event);
    };
    send(QEvent::TouchBegin, Qt::TouchPointPressed, 0);
    for (int at = 1; at <= steps; ++at)
        send(QEvent::TouchUpdate, Qt::TouchPointMoved, at);
    // The fingers lift where the last update left them, so the release adds no movement.
    send(QEvent::TouchEnd, Qt::TouchPointReleased, steps);
}

/// Sees the events that reach a widget before the widget does.
class EventWatch : public QObject {
public:
    // The callback may refer to locals of the test, so the watch must not outlive them. Qt drops
    // the filter when the watch is destroyed.
    EventWatch(QObject& watched, std::function<void(QEvent*)> seen) : m_seen(std::move(seen))
    {
        watched.installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        m_seen(event);
        // False lets the event go on to the widget, so watching changes nothing.
        return false;
    }

private:
    std::function<void(QEvent*)> m_seen;
};

TEST_F(RenderWindow, OneFingerOrbitsAndTwoFingersDoNot)
{
    open({line({1, 1, 1}, {3, 3, 3}), line({-1, 0, 0}, {0, 2, 2})});
    window->paint();
    const OdGiCamera start = view().GetCamera();
    // Two fingers go first, so the camera can be compared with its untouched start.
    touch(*window, {{200, 150}, {120, 100}}, {12, -6}, 5);
    EXPECT_EQ(view().GetCamera(), start);
    EXPECT_FALSE(window->GetOrbitTracker().IsDragging());

    touch(*window, {{200, 150}}, {12, -6}, 5);
    EXPECT_FALSE(view().GetViewDirection().isCodirectionalTo(start.direction()));
    EXPECT_FALSE(window->GetOrbitTracker().IsDragging());
    // Turned about the target, which the window keeps.
    expectNear(view().GetCamera().target + (start.position - start.target).length() * view().GetViewDirection(),
               view().GetCamera().position, 1e-6);
    const int builds = window->GetSceneCache()->GetBuildCount();
    window->paint();
    // One render for the paint at the top and one for the orbit; the scene itself is not built
    // again.
    EXPECT_EQ(window->GetRenderCount(), 2);
    EXPECT_EQ(window->GetSceneCache()->GetBuildCount(), builds);

    // Shown, the window asks to be painted again as the finger moves.
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    QCoreApplication::processEvents();
    int repaints = 0;
    {
        EventWatch watch(*window, [&](QEvent* event) { repaints += event->type() == QEvent::UpdateRequest; });
        touch(*window, {{200, 150}}, {-12, 6}, 5);
        QCoreApplication::processEvents();
    }
    EXPECT_GT(repaints, 0);
}

TEST_F(RenderWindow, APinchZoomsAboutItsCentre)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    window->show();
    // These touches go through the window system, which needs an exposed window to deliver them
    // to.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    ASSERT_FALSE(view().IsPerspective());
    const QPointF centre(160, 120);
    const OdGePoint3d under = view().ScreenToWorld(centre);
    const double field = view().GetFieldWidth();

    // The scale of the whole gesture as the platform reports it, which the view takes once.
    double gestureScale = 0;
    // The total scale is overwritten by each gesture event, so the value of the last one remains.
    EventWatch watch(*window, [&](QEvent* event) {
        if (event->type() != QEvent::Gesture)
            return;
        if (const auto* pinch = static_cast<QGestureEvent*>(event)->gesture(Qt::PinchGesture))
            gestureScale = static_cast<const QPinchGesture*>(pinch)->totalScaleFactor();
    });

    // Two fingers drawn apart about the centre, through the platform as a touch screen sends them.
    static QTouchDevice* const screen = QTest::createTouchDevice();
    // The fingers start 40 apart. Eight steps of 5 move each one 40 further out, which leaves them
    // 120 apart, three times the distance.
    const QPoint left = centre.toPoint() - QPoint(20, 0), right = centre.toPoint() + QPoint(20, 0);
    // Each touchEvent() object sends its points when it is destroyed, at the end of the statement,
    // so one statement is one event.
    QTest::touchEvent(window, screen).press(0, left, window).press(1, right, window);
    for (int step = 1; step <= 8; ++step)
        QTest::touchEvent(window, screen)
            .move(0, left - QPoint(5 * step, 0), window)
            .move(1, right + QPoint(5 * step, 0), window);
    QTest::touchEvent(window, screen)
        .release(0, left - QPoint(40, 0), window)
        .release(1, right + QPoint(40, 0), window);
    QCoreApplication::processEvents();

    // A threefold spread would leave a third of the field; the bound of 0.6 allows for a
    // recognizer that starts counting later.
    EXPECT_LT(view().GetFieldWidth(), field * 0.6);
    ASSERT_GT(gestureScale, 1);
    // The field must match the reported total almost exactly. Applying the total again at each
    // update would shrink it far more.
    EXPECT_NEAR(view().GetFieldWidth(), field / gestureScale, field * 1e-9);
    expectNear(view().ScreenToWorld(centre), under, field * 0.01);
}

TEST_F(RenderWindow, AResizeGivesTheViewTheNewSizeOfTheWidget)
{
    open({line({0, 0, 0}, {10, 10, 0})});
    const OdGePoint3d middle = view().ScreenToWorld({200, 150});
    window->resize(300, 100);
    // Qt holds back the resize event of a hidden widget until it is shown, so it is sent by hand.
    QResizeEvent resized(QSize(300, 100), QSize(400, 300));
    QCoreApplication::sendEvent(window, &resized);
    // The point in the middle of 400 by 300 must be in the middle of 300 by 100, at (150, 50).
    const QPointF shown = view().WorldToScreen(middle);
    EXPECT_NEAR(shown.x(), 150, 1e-6);
    EXPECT_NEAR(shown.y(), 50, 1e-6);
    // The tracker must still turn the view the window uses after the resize.
    EXPECT_EQ(window->GetOrbitTracker().GetView(), window->GetView());
}

TEST_F(RenderWindow, BeforeTheGLSetUpRegenerationAndPresetViewsRenderNothing)
{
    // open() is not used here, because it would already do the GL set-up.
    window = new Window;
    window->resize(400, 300);
    window->Create({line({0, 0, 0}, {10, 10, 0})}, OdRxObjectPtr(document->GetActiveView()), kBackground);
    window->onRegenerate();
    // The camera turns at once even though nothing can be rendered yet, and the first paint after
    // the set-up then needs only one render.
    window->SetViewDirection({1, 1, 1});
    EXPECT_EQ(window->GetRenderCount(), 0);
    EXPECT_FALSE(window->GetSceneCache());
    EXPECT_TRUE(view().GetViewDirection().isCodirectionalTo({1, 1, 1}));

    window->initializeGL();
    window->resizeGL(400, 300);
    window->paint();
    EXPECT_EQ(window->GetRenderCount(), 1);
}

TEST_F(RenderWindow, WithoutASourceViewResetAndPresetViewsChangeNothing)
{
    open({line({0, 0, 0}, {10, 10, 5})}, false);
    window->paint();
    // Compared afterwards as a whole, so a change to the position, target or field would show.
    const OdGiCamera camera = view().GetCamera();
    const int renders = window->GetRenderCount();
    window->resetView();
    window->SetViewDirection({1, 1, 1});
    EXPECT_EQ(view().GetCamera(), camera);
    EXPECT_EQ(window->GetRenderCount(), renders);
}

TEST_F(RenderWindow, ADoubleClickClosesAndDeletesTheWindow)
{
    open({});
    window->show();
    // Becomes null by itself when the window is destroyed, which the raw pointer in the fixture
    // cannot tell.
    QPointer<CLuZRENDERWidgetGL> alive(window);
    QTest::mouseDClick(window, Qt::LeftButton);
    // Closing only schedules the deletion; this carries it out now instead of waiting for a
    // running event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    // Cleared only if the window is really gone. If it is not, the fixture still has to delete it.
    if (alive.isNull())
        window = nullptr;
}

} // namespace
