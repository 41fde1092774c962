/*
 * Shows the selection turned about the base point as the cursor moves. setValue makes an angle
 * from the cursor with AngleAt, builds one rotation from it and has the dragging preview re-make
 * its working copies, each passing through Turned. subWorldDraw then draws those copies. Without a
 * dragging preview nothing is shown.
 */
#include "trackers/previews/transform/LuSelectionSetRotateTracker.h"

#include "trackers/previews/transform/LuViewportOutline.h"

#include "core/editing/LuTransformSelection.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuCalculationAbort.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/graphics/OdGiWorldDraw.h"

CLuSelectionSetRotateTracker::CLuSelectionSetRotateTracker(CLuDocument* document, const OdDbObjectIdArray& ids,
                                                           const OdGePoint3d& basePoint, double startAngle,
                                                           OdGeVector3d reference, OdGeVector3d axis,
                                                           bool viewportBoundary)
    : CLuSelectionSetTransformTracker(document, ids, basePoint, false, 1), m_dStartAngle(startAngle),
      m_vReference(reference), m_vAxis(axis), m_bViewportBoundary(viewportBoundary)
{}

double CLuSelectionSetRotateTracker::AngleAt(const OdGePoint3d& point) const
{
    OdGePoint3d seen = point;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    // Without an active view the cursor is treated as seen from above.
    const OdGeVector3d direction = view ? view->GetViewDirection() : OdGeVector3d::kZAxis;
    // Brings the cursor into the plane of the rotation along the line of sight. Seen along z this
    // only replaces the height: with the base at z = 0, (3, 4, 7) becomes (3, 4, 0).
    if (direction.isParallelTo(OdGeVector3d::kZAxis))
        seen.z = m_ptBase.z;
    else
        OdGePlane(m_ptBase, m_vAxis).project(point, direction, seen);
    // Measured about the axis, so its direction decides which way counts as positive. With the
    // reference along x, the axis along z, a start angle of 0 and the cursor straight up the y
    // axis from the base, the result is π/2.
    return m_vReference.angleTo(seen - m_ptBase, m_vAxis) + m_dStartAngle;
}

void CLuSelectionSetRotateTracker::setValue(const OdGePoint3d& point)
{
    const OdGeMatrix3d rotation = OdGeMatrix3d::rotation(AngleAt(point), m_vAxis, m_ptBase);
    if (!m_pPreview)
        return;
    m_pPreview->BeginUpdate();
    // The abort check is handed over as a function, not as a result, so it can be asked while the
    // entities are being worked on.
    m_pPreview->Modify(
        m_ids, [&](OdDbEntityPtr entity) { return Turned(std::move(entity), rotation); }, Lu::IsCalculationAbortEvent,
        nullptr, 1.0);
}

OdDbEntityPtr CLuSelectionSetRotateTracker::Turned(OdDbEntityPtr entity, const OdGeMatrix3d& rotation) const
{
    if (const auto viewport = OdDbViewport::cast(entity.get()); m_bViewportBoundary && viewport) {
        // A viewport clipped by another entity comes back unturned; only a rectangular one is
        // replaced by its outline.
        if (!viewport->nonRectClipEntityId().isNull())
            return entity;
        const OdDbEntityPtr outline = viewportRectangle(*viewport);
        outline->transformBy(rotation);
        return outline;
    }
    // As the command will turn it: a dimension's text held horizontal stays so.
    TransformEntity(*entity, rotation);
    return entity;
}

bool CLuSelectionSetRotateTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    // The base class would draw the drawing's own objects here; this one leaves the picture empty.
    // Returning true says that no drawing per viewport is needed.
    if (m_pPreview)
        DrawPreview(draw->geometry());
    return true;
}
