#include "layouts/LuViewportTransformations.h"

#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/runtime/OdRxClass.h"

#include <unordered_set>

namespace {

/// A closed rectangle on the frame of a viewport, counter-clockwise from its upper left corner but turning
/// clockwise, in the viewport's block, with the viewport's layer, colour and linetype.
OdDbObjectId addFrameBoundary(OdDbViewport& viewport)
{
    const OdDbBlockTableRecordPtr block = viewport.blockId().safeOpenObject(OdDb::kForWrite);
    const OdGePoint3d centre = viewport.centerPoint();
    const double halfWidth = viewport.width() * 0.5;
    const double halfHeight = viewport.height() * 0.5;
    const auto boundary = OdDbPolyline::createObject();
    boundary->setDatabaseDefaults(viewport.database());
    boundary->setPropertiesFrom(&viewport);
    const OdDbObjectId id = block->appendOdDbEntity(boundary);
    const OdGePoint2d corners[] = {
        {centre.x - halfWidth, centre.y + halfHeight},
        {centre.x + halfWidth, centre.y + halfHeight},
        {centre.x + halfWidth, centre.y - halfHeight},
        {centre.x - halfWidth, centre.y - halfHeight},
    };
    for (int index = 0; index < 4; ++index)
        boundary->addVertexAt(index, corners[index], 0.0, -1.0, -1.0);
    boundary->setClosed(true);
    boundary->downgradeOpen();
    return id;
}

} // namespace

void CLuViewportTransformations::TransformViewport(const OdDbObjectId& viewportId, const OdGeMatrix3d& xform)
{
    const auto viewport = viewportId.openAs<OdDbViewport>(OdDb::kForWrite);
    if (!viewport)
        return;
    if (!viewport->nonRectClipEntityId())
        viewport->setNonRectClipEntityId(addFrameBoundary(*viewport));

    const OdGeVector3d turnedX = xform.getCsXAxis();
    const double turn = turnedX.isZeroLength() ? 0 : OdGeVector3d::kXAxis.angleTo(turnedX, OdGeVector3d::kZAxis);

    // The view turns about its own centre, so the centre becomes the target.
    const OdGiCamera camera = viewport->queryX<OdAbstractViewPE>()->camera(viewport.get());
    const OdGeVector3d up = camera.upVector;
    const OdGeVector3d right = up.crossProduct(camera.direction()).normal();
    const OdGePoint2d centre = viewport->viewCenter();
    viewport->setViewTarget(viewport->viewTarget() + right * centre.x + up * centre.y);
    viewport->setViewCenter(OdGePoint2d(0, 0));
    viewport->setTwistAngle(turn + viewport->twistAngle());

    viewport->transformBy(xform);
    if (const auto boundary = viewport->nonRectClipEntityId().openAs<OdDbEntity>(OdDb::kForWrite))
        boundary->transformBy(xform);
}

OdDbObjectIdArray CLuViewportTransformations::GetViewportIds(const OdDbObjectIdArray& ids)
{
    OdDbObjectIdArray viewports;
    for (const OdDbObjectId id : ids) {
        if (const OdDbObjectPtr object = id.openObject(); object && object->isKindOf(OdDbViewport::desc()))
            viewports.append(id);
    }
    return viewports;
}

void CLuViewportTransformations::FilterViewportsAndViewportClips(OdDbObjectIdArray& ids)
{
    std::unordered_set<OdDbObjectId> removed;
    for (const OdDbObjectId id : GetViewportIds(ids)) {
        removed.insert(id);
        if (const auto viewport = id.openAs<OdDbViewport>(); viewport && viewport->nonRectClipEntityId())
            removed.insert(viewport->nonRectClipEntityId());
    }
    // One pass that keeps the order: removing elements one by one in place would be quadratic. The look-up needs no
    // order, and hashing keeps it flat for long lists.
    ids.removeIf([&removed](OdDbObjectId id) { return removed.contains(id); });
}
