#pragma once

#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbViewportAids.h"

/// The view protocol of a drawing's own objects (tiled viewports, viewports on sheets and named views), which also
/// have drawing aids. They answer both protocols with this extension.
class OdDbAbstractViewportData : public OdAbstractViewPE {
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewportData);

    OdGiCamera camera(const OdRxObject* view) const override;
    void setCamera(OdRxObject* view, const OdGiCamera& camera) const override;
    OdDbUcs ucs(const OdRxObject* view) const override;
    void setUcs(OdRxObject* view, const OdDbUcs& ucs) const override;
    OdDbObjectId ucsName(const OdRxObject* view) const override;
    void setUcs(OdRxObject* view, OdDbObjectId namedUcs) const override;
    int orthoUcs(const OdRxObject* view) const override;
    void setOrthoUcs(OdRxObject* view, int orthographicView) const override;

    OdDbViewportAids aids(const OdRxObject* viewport) const;
    void setAids(OdRxObject* viewport, const OdDbViewportAids& aids) const;
    bool isGridBoundToLimits(const OdRxObject* viewport) const;
    void setCircleSides(OdRxObject* viewport, int sides) const;

protected:
    OdGeExtents3d contentExtents(const OdRxObject* view, const OdGeMatrix3d& worldToEye) const override;
};

using OdDbAbstractViewportDataPtr = OdSmartPtr<OdDbAbstractViewportData>;
