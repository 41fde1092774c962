/*
 * Supplies the parts that both engines share and the gate's default factories that hand them out.
 * A vectoriser turns a view's drawables into display lists and adds them to the recorded scene
 * cache while a build is open; otherwise it measures them. Once a frame buffer has been drawn, the
 * compositor copies its picture and the frame renderer paints that copy on the window. The GL
 * platform context chooses the engine: frame buffers, scene caches and set-ups are requested from
 * it through EngineOf, so it has to exist before them.
 */
#include "core/host/LuRenderEngines.h"

#include "core/host/LuDisplayContext.h"
#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/runtime/OdError.h"

#include <QOpenGLContext>
#include <QPainter>

#include <optional>

double LuShading::BrightnessOf(const OdGeVector3d& eyeNormal)
{
    // A zero vector marks something without a plane, which is shown in its full colour.
    if (eyeNormal.isZeroLength())
        return 1;
    const OdGeVector3d normal = eyeNormal.normal();
    // The light has unit length (0.1296 + 0.2304 + 0.64 = 1), so this cosine lies between 0 and 1,
    // and the result between 0.3 and 1. A surface facing the eye, with normal (0, 0, 1), gives 0.3
    // + 0.7 * 0.8 = 0.86.
    const double facing = std::abs(normal.x * kLight[0] + normal.y * kLight[1] + normal.z * kLight[2]);
    return kAmbient + (1 - kAmbient) * facing;
}

OdGeVector3d LuShading::NormalOf(OdGiPointView loop)
{
    OdGeVector3d sum;
    if (loop.empty())
        return sum;
    // About the first point, so that far from the origin the products keep their digits.
    const OdGePoint3d origin = loop.front();
    // A fan of triangles from the first point. For the unit square the two products are (0, 0, 1)
    // each, so the sum is (0, 0, 2) and the normal (0, 0, 1). In a concave loop, triangles that
    // turn the other way subtract, which keeps the direction right. With fewer than three points
    // the loop never runs and the sum stays zero.
    for (std::size_t index = 1; index + 1 < loop.size(); ++index)
        sum += (loop[index] - origin).crossProduct(loop[index + 1] - origin);
    return sum.isZeroLength() ? OdGeVector3d() : sum.normal();
}

CLuEngineContext& EngineOf(CLuGLPlatformContext* context)
{
    // The cast of a null pointer is null too, so a missing context throws just as a foreign one
    // does.
    auto* engine = dynamic_cast<CLuEngineContext*>(context);
    if (!engine)
        throw OdError(eNotApplicable);
    return *engine;
}

void CLuRecordedSceneCache::Release()
{
    // The build count, the shading flags and the expected box survive a release.
    Clear();
    m_built = false;
}

void CLuRecordedSceneCache::BeginBuild(CLuGLPlatformContext*)
{
    // The old lists go first, so IsBuilt is false for the whole length of a rebuild.
    Release();
    m_building = true;
}

void CLuRecordedSceneCache::EndBuild()
{
    // An EndBuild without an open build changes nothing, and in particular does not raise the
    // count.
    if (!std::exchange(m_building, false))
        return;
    // Runs before the cache reports itself built, while the lists are complete but no longer
    // accepted.
    Finish();
    m_built = true;
    ++m_buildCount;
}

void CLuRecordedSceneCache::Add(OdGiDisplayList list)
{
    // Take therefore never sees an empty list, nor one that arrives outside a build.
    if (m_building && !list.empty())
        Take(std::move(list));
}

void CLuRecordedSceneCache::SetShading(bool shaded, bool edges)
{
    // To be set before the lists are added: the software cache cuts them up by these flags as it
    // takes them.
    m_shaded = shaded;
    m_edges = edges;
}

namespace {

/// Records each drawable into the scene cache being built, or, while none is, measures it.
class RecordingVectorizer : public CLuRenderVectorizer {
public:
    // A cache of another kind leaves the pointer null, and Draw and End then do nothing.
    explicit RecordingVectorizer(CLuRenderSceneCache& cache) : m_cache(dynamic_cast<CLuRecordedSceneCache*>(&cache)) {}

    void SetUp(const CLuViewDrawInfo& drawInfo, const CLuView& view) override
    {
        m_database = view.GetDatabase();
        // Made anew at each SetUp, so neither the projection nor the regeneration type of an
        // earlier view lingers. Until the first SetUp there is no recorder, and Draw ignores its
        // drawables.
        m_recorder.emplace(m_database, drawInfo.GetProjection());
        if (const auto* drawableView = dynamic_cast<const CLuDrawableView*>(&view); drawableView && m_cache) {
            const CLuDrawableView::RenderMode mode = drawableView->GetRenderMode();
            m_cache->SetShading(mode != CLuDrawableView::kWireframe,
                                mode == CLuDrawableView::kGouraudShadedWithWireframe);
            // Asks the drawables for their shaded form, so that there are surfaces to light.
            if (mode != CLuDrawableView::kWireframe)
                m_recorder->setRegenType(kOdGiHideOrShadeCommand);
        }
    }
    void Begin(const CLuViewDrawInfo&) override
    {
        m_measured = {};
        m_measuring = false;
    }
    void Draw(const OdGiDrawable* drawable) override
    {
        if (!m_cache || !m_recorder || !drawable)
            return;
        // The cache's state, not the vectoriser's, decides between recording and measuring, so the
        // same calls serve both passes.
        if (m_cache->IsBuilding()) {
            m_cache->Add(m_recorder->record(drawable).list);
            return;
        }
        m_measuring = true;
        m_measured.addExt(OdGiExtentsCalculator::extentsOf(drawable, m_database));
    }
    void End() override
    {
        // Only a pass that measured something replaces the expected box; a recording pass leaves
        // the one measured before it.
        if (m_cache && std::exchange(m_measuring, false))
            m_cache->SetExpectedBox(m_measured);
    }
    /// Display lists are in world coordinates either way: the projection is applied when a frame is drawn.
    void AllowHardwareTransformations(bool) override {}

private:
    CLuRecordedSceneCache* m_cache;
    OdDbDatabase* m_database = nullptr;
    std::optional<OdGiRecorder> m_recorder;
    OdGeExtents3d m_measured;
    bool m_measuring = false;
};

/// Keeps the last frame as a picture.
class PictureCompositor : public CLuRenderCompositor {
public:
    void TakeFrame(const CLuRenderFrameBuffer& frame, int width, int height) override
    {
        // A frame buffer that cannot give a picture leaves the previous frame in place.
        if (const auto* pictured = dynamic_cast<const CLuPictureFrameBuffer*>(&frame))
            m_current = pictured->TakePicture(width, height);
    }
    QImage GetCurrentImage(CLuGLPlatformContext*) const override { return m_current; }
    void ReleaseGLResources() override { m_current = {}; }

private:
    QImage m_current;
};

/// Paints the frame over the background with the window's painter.
class PictureFrameRenderer : public CLuFrameRenderer {
public:
    explicit PictureFrameRenderer(QPainter& painter) : m_painter(painter) {}

    // Must precede DrawImage, which clips to this area and would otherwise paint nothing.
    void Begin(int width, int height) override { m_area = QRect(0, 0, width, height); }
    void SetBackgroundColor(QRgb color) override { m_background = QColor::fromRgb(color); }
    /// The picture is in device pixels; the painter works in the widget's.
    void DrawImage(const QImage& image, const QRect& target) override
    {
        const QRect area = target.intersected(m_area);
        // With a ratio of 2, an area of 800 by 600 device pixels is painted as 400 by 300 in the
        // painter's units.
        const qreal ratio = m_painter.device() ? m_painter.device()->devicePixelRatioF() : 1.0;
        const QRectF logical(area.topLeft() / ratio, area.size() / ratio);
        // Filled even when there is no picture yet, and before the picture, whose transparent
        // parts then show the background.
        m_painter.fillRect(logical, m_background);
        if (!image.isNull())
            m_painter.drawImage(logical, image, QRectF(image.rect()).intersected(QRectF(area)));
    }

private:
    QPainter& m_painter;
    QRect m_area;
    QColor m_background = Qt::black;
};

class DrawableDevice : public CLuRenderDevice {
public:
    // Both pointers are borrowed, so the document and the window have to outlive the device.
    DrawableDevice(CLuDocument* document, CLuDisplayContext* window) : m_document(document), m_window(window) {}

    // Only remembered, for views created afterwards; those already handed out keep their screen.
    void Resize(const QRectF& rectangle) override { m_rectangle = rectangle; }
    OdRxObjectPtr CreateView() override
    {
        CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
        if (!database)
            throw OdError(eNoDatabase);
        CLuDrawableViewPtr view = odNew<CLuDrawableView>(database->getModelSpaceId());
        // Before the first Resize the rectangle is empty, and the view keeps its own default
        // screen.
        if (m_rectangle.isValid())
            view->SetScreen(m_rectangle.normalized());
        return view;
    }
    std::unique_ptr<CLuRenderSetUp> CreateSetUp() override
    {
        if (!m_window)
            return nullptr;
        // Throws when the window has no GL platform context yet, so that has to be made first.
        return EngineOf(m_window->GetGLPlatformContext()).CreateSetUp(*m_window);
    }
    std::unique_ptr<CLuRenderVectorizer> CreateVectorizer(CLuRenderSceneCache& cache) override
    {
        return std::make_unique<RecordingVectorizer>(cache);
    }
    // Taken by value, so the vectoriser is destroyed when the call returns.
    void ReleaseVectorizer(std::unique_ptr<CLuRenderVectorizer>) override {}
    /// It keeps nothing between frames.
    void ShrinkData() override {}

private:
    CLuDocument* m_document;
    CLuDisplayContext* m_window;
    QRectF m_rectangle;
};

} // namespace

std::unique_ptr<CLuRenderDevice> CLuRenderBaseGate::CreateRenderDevice(CLuDocument* document, CLuDisplayContext* window)
{
    return std::make_unique<DrawableDevice>(document, window);
}

std::unique_ptr<CLuGLPlatformContext> CLuRenderBaseGate::CreateGLPlatformContext(QOpenGLContext* context)
{
    // Null, and not an exception, signals that OpenGL is unavailable, which leads on to the
    // software engine.
    if (std::unique_ptr<CLuEngineContext> openGL = CreateOpenGLEngineContext(context))
        return openGL;
    return CreateSoftwareEngineContext();
}

std::unique_ptr<CLuFrameRenderer> CLuRenderBaseGate::CreateFrameRenderer(CLuGLPlatformContext*, QPainter& painter)
{
    // The renderer keeps a reference to the painter and must be gone before it.
    return std::make_unique<PictureFrameRenderer>(painter);
}

std::unique_ptr<CLuRenderFrameBuffer> CLuRenderBaseGate::CreateFrameBuffer(CLuGLPlatformContext* context,
                                                                           CLuDisplayContext* window, int width,
                                                                           int height, int smoothing)
{
    // Checked here because the engine takes the window by reference.
    if (!window)
        throw OdError(eInvalidInput);
    return EngineOf(context).CreateFrameBuffer(*window, width, height, smoothing);
}

std::unique_ptr<CLuRenderCompositor> CLuRenderBaseGate::CreateCompositor()
{
    return std::make_unique<PictureCompositor>();
}

std::unique_ptr<CLuRenderSceneCache> CLuRenderBaseGate::CreateSceneCache(CLuGLPlatformContext* context)
{
    return EngineOf(context).CreateSceneCache();
}
