#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <QRgb>

class CLuInputContext;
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
};

/// Null while none is installed.
extern CLuRenderBaseGate* g_pLuRenderBaseGate;
CLuRenderBaseGate* GetLuRenderBaseGate();
void SetLuRenderBaseGate(CLuRenderBaseGate* gate);
