#pragma once

#include "sdk/graphics/OdGiProjection.h"
#include "sdk/runtime/OdRxObject.h"

#include <QImage>
#include <QRectF>
#include <QRgb>

#include <memory>

class CLuDisplayContext;
class CLuDocument;
class CLuView;
class CLuViewDrawInfo;
class OdGiDrawable;
class QOpenGLContext;
class QPainter;

// The objects of the host's render engine, which a window owns and reaches only through the render gate. Only the
// order of the calls is the window's: what each object keeps and how it draws is the engine's.

/// The GL resources of one widget's context, and what is being drawn into.
class CLuGLPlatformContext {
public:
    virtual ~CLuGLPlatformContext() = default;
    /// Forgets whatever it keeps for the GPU; it is made again when next needed.
    virtual void DropCachedData() = 0;
};

/// An off-screen picture of the window's size into which a frame is rendered.
class CLuRenderFrameBuffer {
public:
    virtual ~CLuRenderFrameBuffer() = default;
    /// Makes it the target of the scene cache's drawing until `EndDrawing`.
    virtual void BeginDrawing() = 0;
    virtual void EndDrawing() = 0;
    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// Clears the bound picture to the background; 0 asks for colour and depth both.
    virtual void Clear(int what) = 0;
};

/// What a frame is shown from: the latest one finished.
class CLuRenderCompositor {
public:
    virtual ~CLuRenderCompositor() = default;
    virtual void TakeFrame(const CLuRenderFrameBuffer& frame, int width, int height) = 0;
    /// Null before the first frame.
    virtual QImage GetCurrentImage(CLuGLPlatformContext* context) const = 0;
    virtual void ReleaseGLResources() = 0;
};

/// The drawables turned into what the engine draws fast, once; each frame then only projects them.
class CLuRenderSceneCache {
public:
    virtual ~CLuRenderSceneCache() = default;
    /// After this it is no longer built.
    virtual void Release() = 0;
    virtual void BeginBuild(CLuGLPlatformContext* context) = 0;
    virtual void EndBuild() = 0;
    virtual bool IsBuilt() const = 0;
    /// Into the bound frame buffer.
    virtual void Draw(int width, int height, const OdGiProjection& projection) = 0;
    /// Whether each frame must vectorise the drawables again instead of reusing what was built.
    virtual bool NeedsVectorizationPerFrame() const = 0;
    /// How many times it has been built since it was made.
    virtual int GetBuildCount() const = 0;
};

/// Turns drawables into the scene cache that is being built.
class CLuRenderVectorizer {
public:
    virtual ~CLuRenderVectorizer() = default;
    virtual void SetUp(const CLuViewDrawInfo& drawInfo, const CLuView& view) = 0;
    virtual void Begin(const CLuViewDrawInfo& drawInfo) = 0;
    virtual void Draw(const OdGiDrawable* drawable) = 0;
    virtual void End() = 0;
    /// Transformations done by the GPU rather than by the vectoriser.
    virtual void AllowHardwareTransformations(bool allow) = 0;
};

/// Puts the composed frame on the window.
class CLuFrameRenderer {
public:
    virtual ~CLuFrameRenderer() = default;
    virtual void Begin(int width, int height) = 0;
    virtual void SetBackgroundColor(QRgb color) = 0;
    virtual void DrawImage(const QImage& image, const QRect& target) = 0;
};

/// Lives while a window makes its compositor and scene cache: the engine makes what they share, such as the programs
/// the GPU runs, while it lives, and is done with that when it is deleted.
class CLuRenderSetUp {
public:
    virtual ~CLuRenderSetUp() = default;
};

/// Makes the views of a window, and what draws into it.
class CLuRenderDevice {
public:
    virtual ~CLuRenderDevice() = default;
    /// Device pixels, y downwards.
    virtual void Resize(const QRectF& rectangle) = 0;
    /// A view of its own, with no drawables yet.
    virtual OdRxObjectPtr CreateView() = 0;
    /// For the window's GL set-up, once its GL platform context exists; null when the engine has nothing to make.
    virtual std::unique_ptr<CLuRenderSetUp> CreateSetUp() = 0;
    virtual std::unique_ptr<CLuRenderVectorizer> CreateVectorizer(CLuRenderSceneCache& cache) = 0;
    /// Takes back a vectoriser that has done its work.
    virtual void ReleaseVectorizer(std::unique_ptr<CLuRenderVectorizer> vectorizer) = 0;
    /// Lets go of memory that can be made again.
    virtual void ShrinkData() = 0;
};
