// The render engine that needs no GPU: the scene cache holds display lists in world coordinates, recorded once, and
// each frame only projects and rasterises them into the frame buffer's picture.

#include "core/host/LuDisplayContext.h"
#include "core/host/LuDrawableView.h"
#include "core/host/LuRenderBaseGate.h"
#include "core/host/LuRenderEngine.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/graphics/OdGiPainter.h"
#include "sdk/graphics/OdGiRecorder.h"
#include "sdk/runtime/OdError.h"

#include <QPainter>

#include <optional>

namespace {

class SoftwareFrameBuffer;

class SoftwareContext : public CLuGLPlatformContext {
public:
    /// Unbinds the frame buffer: a binding is the only state it keeps.
    void DropCachedData() override { bound = nullptr; }

    SoftwareFrameBuffer* bound = nullptr;
};

SoftwareContext& SoftwareOf(CLuGLPlatformContext* context)
{
    auto* software = dynamic_cast<SoftwareContext*>(context);
    if (!software)
        throw OdError(eNotApplicable);
    return *software;
}

class SoftwareFrameBuffer : public CLuRenderFrameBuffer {
public:
    SoftwareFrameBuffer(SoftwareContext& context, int width, int height, QRgb background)
        : m_context(context), m_picture(std::max(width, 0), std::max(height, 0), QImage::Format_ARGB32_Premultiplied),
          m_background(background)
    {}
    ~SoftwareFrameBuffer() override
    {
        if (m_context.bound == this)
            m_context.bound = nullptr;
    }

    void BeginDrawing() override { m_context.bound = this; }
    void EndDrawing() override
    {
        if (m_context.bound == this)
            m_context.bound = nullptr;
    }
    int Width() const override { return m_picture.width(); }
    int Height() const override { return m_picture.height(); }
    void Clear(int) override { m_picture.fill(QColor::fromRgb(m_background)); }

    QImage& Picture() { return m_picture; }
    const QImage& Picture() const { return m_picture; }
    QColor Background() const { return QColor::fromRgb(m_background); }

private:
    SoftwareContext& m_context;
    QImage m_picture;
    QRgb m_background;
};

class SoftwareCompositor : public CLuRenderCompositor {
public:
    void TakeFrame(const CLuRenderFrameBuffer& frame, int width, int height) override
    {
        if (const auto* software = dynamic_cast<const SoftwareFrameBuffer*>(&frame))
            m_current = software->Picture().copy(0, 0, width, height);
    }
    QImage GetCurrentImage(CLuGLPlatformContext*) const override { return m_current; }
    void ReleaseGLResources() override { m_current = {}; }

private:
    QImage m_current;
};

class SoftwareSceneCache : public CLuRenderSceneCache {
public:
    explicit SoftwareSceneCache(SoftwareContext& context) : m_context(context) {}

    void Release() override
    {
        m_lists.clear();
        m_built = false;
    }
    void BeginBuild(CLuGLPlatformContext*) override
    {
        Release();
        m_building = true;
    }
    void EndBuild() override
    {
        if (!std::exchange(m_building, false))
            return;
        m_built = true;
        ++m_buildCount;
    }
    bool IsBuilt() const override { return m_built; }
    bool NeedsVectorizationPerFrame() const override { return false; }
    int GetBuildCount() const override { return m_buildCount; }

    void Draw(int width, int height, const OdGiProjection& projection) override
    {
        SoftwareFrameBuffer* target = m_context.bound;
        if (!target || target->Picture().isNull())
            return;
        QPainter canvas(&target->Picture());
        canvas.setClipRect(0, 0, width, height);
        OdGiPainter painter(canvas, projection, {.background = target->Background()});
        for (const OdGiDisplayList& list : m_lists)
            painter.paint(list);
    }

    /// Only while it is being built.
    void Add(OdGiDisplayList list)
    {
        if (m_building && !list.empty())
            m_lists.push_back(std::move(list));
    }

private:
    SoftwareContext& m_context;
    std::vector<OdGiDisplayList> m_lists;
    bool m_building = false;
    bool m_built = false;
    int m_buildCount = 0;
};

class SoftwareVectorizer : public CLuRenderVectorizer {
public:
    explicit SoftwareVectorizer(CLuRenderSceneCache& cache) : m_cache(dynamic_cast<SoftwareSceneCache*>(&cache)) {}

    void SetUp(const CLuViewDrawInfo& drawInfo, const CLuView& view) override
    {
        m_recorder.emplace(view.GetDatabase(), drawInfo.GetProjection());
    }
    void Begin(const CLuViewDrawInfo&) override {}
    void Draw(const OdGiDrawable* drawable) override
    {
        if (m_cache && m_recorder && drawable)
            m_cache->Add(m_recorder->record(drawable).list);
    }
    void End() override {}
    /// Display lists are in world coordinates either way: the projection is applied when a frame is drawn.
    void AllowHardwareTransformations(bool) override {}

private:
    SoftwareSceneCache* m_cache;
    std::optional<OdGiRecorder> m_recorder;
};

class SoftwareFrameRenderer : public CLuFrameRenderer {
public:
    explicit SoftwareFrameRenderer(QPainter& painter) : m_painter(painter) {}

    void Begin(int width, int height) override { m_area = QRect(0, 0, width, height); }
    void SetBackgroundColor(QRgb color) override { m_background = QColor::fromRgb(color); }
    /// The picture is in device pixels; the painter works in the widget's.
    void DrawImage(const QImage& image, const QRect& target) override
    {
        const QRect area = target.intersected(m_area);
        const qreal ratio = m_painter.device() ? m_painter.device()->devicePixelRatioF() : 1.0;
        const QRectF logical(area.topLeft() / ratio, area.size() / ratio);
        m_painter.fillRect(logical, m_background);
        if (!image.isNull())
            m_painter.drawImage(logical, image, QRectF(image.rect()).intersected(QRectF(area)));
    }

private:
    QPainter& m_painter;
    QRect m_area;
    QColor m_background = Qt::black;
};

class SoftwareDevice : public CLuRenderDevice {
public:
    explicit SoftwareDevice(CLuDocument* document) : m_document(document) {}

    void Resize(const QRectF& rectangle) override { m_rectangle = rectangle; }
    OdRxObjectPtr CreateView() override
    {
        CLuDatabase* database = m_document ? m_document->GetDatabase() : nullptr;
        if (!database)
            throw OdError(eNoDatabase);
        CLuDrawableViewPtr view = odNew<CLuDrawableView>(database->getModelSpaceId());
        if (m_rectangle.isValid())
            view->SetScreen(m_rectangle.normalized());
        return view;
    }
    std::unique_ptr<CLuRenderVectorizer> CreateVectorizer(CLuRenderSceneCache& cache) override
    {
        return std::make_unique<SoftwareVectorizer>(cache);
    }
    void ReleaseVectorizer(std::unique_ptr<CLuRenderVectorizer>) override {}
    /// It keeps nothing between frames.
    void ShrinkData() override {}

private:
    CLuDocument* m_document;
    QRectF m_rectangle;
};

} // namespace

std::unique_ptr<CLuRenderDevice> CLuRenderBaseGate::CreateRenderDevice(CLuDocument* document, CLuDisplayContext*)
{
    return std::make_unique<SoftwareDevice>(document);
}

std::unique_ptr<CLuGLPlatformContext> CLuRenderBaseGate::CreateGLPlatformContext(QOpenGLContext*)
{
    return std::make_unique<SoftwareContext>();
}

std::unique_ptr<CLuFrameRenderer> CLuRenderBaseGate::CreateFrameRenderer(CLuGLPlatformContext*, QPainter& painter)
{
    return std::make_unique<SoftwareFrameRenderer>(painter);
}

std::unique_ptr<CLuRenderFrameBuffer> CLuRenderBaseGate::CreateFrameBuffer(CLuGLPlatformContext* context,
                                                                           CLuDisplayContext*, int width, int height,
                                                                           QRgb background)
{
    return std::make_unique<SoftwareFrameBuffer>(SoftwareOf(context), width, height, background);
}

std::unique_ptr<CLuRenderCompositor> CLuRenderBaseGate::CreateCompositor()
{
    return std::make_unique<SoftwareCompositor>();
}

std::unique_ptr<CLuRenderSceneCache> CLuRenderBaseGate::CreateSceneCache(CLuGLPlatformContext* context)
{
    return std::make_unique<SoftwareSceneCache>(SoftwareOf(context));
}
