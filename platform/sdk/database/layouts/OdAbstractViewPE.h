#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/tables/OdDbUcs.h"
#include "sdk/graphics/OdGiCamera.h"
#include "sdk/runtime/OdRxObject.h"

class OdGeBoundBlock3d;
class OdGeExtents3d;

/// The protocol of everything that has a view: viewports, named views and the views on screen.
/// `view->queryX<OdAbstractViewPE>()` gives it, and each operation takes that object.
class OdAbstractViewPE : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdAbstractViewPE);

    static constexpr double kZoomMargin = 1.02;

    virtual OdGiCamera camera(const OdRxObject* view) const = 0;
    virtual void setCamera(OdRxObject* view, const OdGiCamera& camera) const = 0;
    virtual OdDbUcs ucs(const OdRxObject* view) const = 0;
    virtual void setUcs(OdRxObject* view, const OdDbUcs& ucs) const = 0;
    /// The record of the UCS table whose system the view shows; null for a system without a name.
    virtual OdDbObjectId ucsName(const OdRxObject* view) const = 0;
    /// Takes the system of a record of the UCS table. Throws OdError for anything else.
    virtual void setUcs(OdRxObject* view, OdDbObjectId namedUcs) const = 0;
    /// Which of the six systems that look from the drawing's sides the view shows, OdDb::kNonOrthoView for none.
    /// They are relative to the world.
    virtual int orthoUcs(const OdRxObject* view) const = 0;
    virtual void setOrthoUcs(OdRxObject* view, int orthographicView) const = 0;

    /// Takes the camera of another object that has this protocol; throws OdError_NotThatKindOfClass if it has not.
    void setView(OdRxObject* view, const OdRxObject* source) const;
    /// The box round all that the view can show, in eye coordinates. False when there is nothing.
    bool viewExtents(const OdRxObject* view, OdGeBoundBlock3d& extents) const;
    /// Shows a box in eye coordinates, or else everything, keeping the field's shape. False when there is nothing.
    bool zoomExtents(OdRxObject* view, const OdGeBoundBlock3d* extents = nullptr, double margin = kZoomMargin) const;

protected:
    /// The box round all that the view can show, after a transformation; invalid when there is nothing.
    virtual OdGeExtents3d contentExtents(const OdRxObject* view, const OdGeMatrix3d& worldToEye) const = 0;
};

using OdAbstractViewPEPtr = OdSmartPtr<OdAbstractViewPE>;
