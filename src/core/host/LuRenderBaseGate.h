#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <QRgb>

#include <memory>

class CLuDisplayContext;
class CLuDocument;
class CLuFrameRenderer;
class CLuGLPlatformContext;
class CLuInputContext;
class CLuRenderCompositor;
class CLuRenderDevice;
class CLuRenderFrameBuffer;
class CLuRenderSceneCache;
class QOpenGLContext;
class QPainter;
class CLuTrackerContext;
class OdDbObjectId;
struct OdDbUcs;

/// The library's way to the host's render engine. The host implements, installs and owns it.
class CLuRenderBaseGate {
public:
    virtual ~CLuRenderBaseGate() = default;

    /// The two bracket the drawing of many objects of one block, all decorated as `mode` says.
    virtual void BeginMultiDraw(CLuTrackerContext* context, const OdDbObjectId& owner, int mode) = 0;
    virtual void EndMultiDraw(CLuTrackerContext* context) = 0;

    // Base points offered at a point request, told at its start. A host that offers none may leave them.

    /// The request's own base point, if it has one, and then the other candidates.
    virtual void SetMultipleBasePoints(CLuInputContext* /*context*/, OdGePoint3dArray& /*points*/) {}
    /// The base point is to be found while the cursor moves.
    virtual void SetDeferredBasePoint(CLuInputContext* /*context*/, bool /*deferred*/) {}

    // The coordinate-system icons, drawn with the context's painter

    virtual void DrawTripod(CLuTrackerContext* context, const OdDbUcs& ucs, QRgb color) = 0;
    virtual void DrawPaperSpaceIcon(CLuTrackerContext* context, QRgb color) = 0;

    // The render engine of a window with a view of its own. Each object is the caller's. Unless the host overrides
    // them, they make the library's engines: the OpenGL one where the widget has a GL context, else the software one,
    // which rasterises into pictures and needs no GPU.

    /// Its views draw from the document's drawing.
    virtual std::unique_ptr<CLuRenderDevice> CreateRenderDevice(CLuDocument* document, CLuDisplayContext* window);
    /// The widget's context may be null where no GL context could be had.
    virtual std::unique_ptr<CLuGLPlatformContext> CreateGLPlatformContext(QOpenGLContext* context);
    /// Paints with the window's painter, for one paint.
    virtual std::unique_ptr<CLuFrameRenderer> CreateFrameRenderer(CLuGLPlatformContext* context, QPainter& painter);
    /// Cleared to the window's background at each frame. Above 0, `smoothing` asks for smoothed edges.
    virtual std::unique_ptr<CLuRenderFrameBuffer>
    CreateFrameBuffer(CLuGLPlatformContext* context, CLuDisplayContext* window, int width, int height, int smoothing);
    virtual std::unique_ptr<CLuRenderCompositor> CreateCompositor();
    virtual std::unique_ptr<CLuRenderSceneCache> CreateSceneCache(CLuGLPlatformContext* context);
};

/// Null while none is installed.
extern CLuRenderBaseGate* g_pLuRenderBaseGate;
CLuRenderBaseGate* GetLuRenderBaseGate();
void SetLuRenderBaseGate(CLuRenderBaseGate* gate);
