#pragma once

// What the library's two render engines share: a device that makes drawable views, a vectoriser that records display
// lists into the scene cache being built, a compositor that keeps the last frame as a picture, and a frame renderer
// that paints it. The engines differ in their GL platform context, frame buffer and scene cache.

#include "core/host/LuRenderEngine.h"
#include "sdk/geometry/OdGeExtents3d.h"
#include "sdk/graphics/OdGiDisplayList.h"

class CLuDisplayContext;
class QOpenGLContext;

/// The GL platform context of one of the library's engines, which makes that engine's own objects.
class CLuEngineContext : public CLuGLPlatformContext {
public:
    virtual std::unique_ptr<CLuRenderFrameBuffer> CreateFrameBuffer(CLuDisplayContext& window, int width, int height,
                                                                    int smoothing) = 0;
    virtual std::unique_ptr<CLuRenderSceneCache> CreateSceneCache() = 0;
    virtual std::unique_ptr<CLuRenderSetUp> CreateSetUp(CLuDisplayContext& window) = 0;
};

/// Throws eNotApplicable for a context of another engine.
CLuEngineContext& EngineOf(CLuGLPlatformContext* context);

/// Null where there is no valid GL context.
std::unique_ptr<CLuEngineContext> CreateOpenGLEngineContext(QOpenGLContext* context);
std::unique_ptr<CLuEngineContext> CreateSoftwareEngineContext();

/// A frame buffer whose frame can be taken as a picture.
class CLuPictureFrameBuffer : public CLuRenderFrameBuffer {
public:
    /// The top left part of that size, y downwards.
    virtual QImage TakePicture(int width, int height) const = 0;
};

/// How a surface is lit: by one light above and to the left of the eye, and by as much light from all around.
namespace LuShading {

/// In eye coordinates, towards the light.
inline constexpr double kLight[3] = {-0.36, 0.48, 0.8};
inline constexpr double kAmbient = 0.3;

/// The share of its colour that a surface shows; either side of it is lit alike.
double BrightnessOf(const OdGeVector3d& eyeNormal);
/// Of a loop's plane, by the sum of its edges' cross products; zero for a loop that encloses nothing.
OdGeVector3d NormalOf(OdGiPointView loop);

} // namespace LuShading

/// A scene cache that is built from display lists, one for each drawable. A vectoriser that draws into it while no
/// build is open measures instead: the box it finds is where the next build's drawables are expected.
class CLuRecordedSceneCache : public CLuRenderSceneCache {
public:
    void Release() override;
    void BeginBuild(CLuGLPlatformContext* context) override;
    void EndBuild() override;
    bool IsBuilt() const override { return m_built; }
    bool NeedsVectorizationPerFrame() const override { return false; }
    int GetBuildCount() const override { return m_buildCount; }

    bool IsBuilding() const { return m_building; }
    void SetExpectedBox(const OdGeExtents3d& box) { m_expectedBox = box; }
    /// Only while it is being built.
    void Add(OdGiDisplayList list);
    /// Surfaces are shaded, and with `edges` outlined too.
    void SetShading(bool shaded, bool edges);

protected:
    const OdGeExtents3d& GetExpectedBox() const { return m_expectedBox; }
    bool IsShaded() const { return m_shaded; }
    bool HasEdges() const { return m_edges; }

    virtual void Take(OdGiDisplayList list) = 0;
    /// Forgets every list taken.
    virtual void Clear() = 0;
    virtual void Finish() {}

private:
    OdGeExtents3d m_expectedBox;
    bool m_building = false;
    bool m_built = false;
    bool m_shaded = false;
    bool m_edges = false;
    int m_buildCount = 0;
};
