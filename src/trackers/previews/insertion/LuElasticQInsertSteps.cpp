#include "trackers/previews/insertion/LuElasticQInsertAngleTracker.h"
#include "trackers/previews/insertion/LuElasticQInsertScaleUniformTracker.h"

#include <cmath>

namespace {

bool isTiny(double value)
{
    return std::abs(value) <= OdGeContext::gTol.equalPoint();
}

/// Puts the reference where the step begins, and its attributes with it.
void placeAt(const OdDbBlockReferencePtr& reference, const OdGePoint3d& position, const OdGeScale3d* scale = nullptr)
{
    if (!reference)
        return;
    const OdGeMatrix3d before = reference->blockTransform();
    reference->setPosition(position);
    if (scale)
        reference->setScaleFactors(*scale);
    CLuElasticQInsertTracker::MoveAttributes(*reference, before);
}

/// Where a vector of the block lies, seen from the reference's position.
OdGeVector3d placed(const OdDbBlockReference& reference, const OdGeVector3d& inBlock)
{
    return OdGeVector3d(inBlock).transformBy(reference.blockTransform());
}

} // namespace

CLuElasticQInsertAngleTracker::CLuElasticQInsertAngleTracker(CLuDocument* doc, OdDbObjectId& blockId, OdGeScale3d scale,
                                                             const OdGePoint3d& insertionPoint)
    : CLuElasticQInsertTracker(doc, blockId, scale, 0)
{
    placeAt(GetBlockRef(OdDb::kForWrite), insertionPoint, &scale);
    setInsertionPoint(insertionPoint);
}

void CLuElasticQInsertAngleTracker::setValue(const OdGePoint3d& cursor)
{
    markValueSet();
    const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForWrite);
    if (!reference)
        return;
    const OdGeMatrix3d before = reference->blockTransform();
    const OdGeVector3d normal = GetWorkingPlane().normal();
    const OdGeVector3d inPlane = (cursor - insertionPoint()).transformBy(OdGeMatrix3d::worldToPlane(normal));
    // A cursor so far out that its offset overflows gives no angle: the block keeps the one it has.
    if (!inPlane.isFinite())
        return;
    const double angle = OdGeVector3d::kXAxis.angleTo(inPlane, OdGeVector3d::kZAxis);

    // The block turns to the cursor, as the rotation that an orientation request gives for that point: the base of
    // angles changes only how angles are typed and shown.
    reference->setRotation(angle);
    reference->setPosition(insertionPoint() + placed(*reference, offset()));
    MoveAttributes(*reference, before);
}

CLuElasticQInsertScaleTracker::CLuElasticQInsertScaleTracker(CLuDocument* doc, OdDbObjectId& blockId,
                                                             const OdGePoint3d& insertionPoint, double rotation,
                                                             double scale)
    : CLuElasticQInsertTracker(doc, blockId, OdGeScale3d::kIdentity, rotation), m_baseScale(scale)
{
    placeAt(GetBlockRef(OdDb::kForWrite), insertionPoint);
    setInsertionPoint(insertionPoint);
}

void CLuElasticQInsertScaleTracker::setValue(const OdGePoint3d& cursor)
{
    markValueSet();
    const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForWrite);
    if (!reference)
        return;
    const OdGeMatrix3d before = reference->blockTransform();
    const OdGeVector3d inPlane =
        (cursor - insertionPoint()).transformBy(OdGeMatrix3d::planeToWorld(GetWorkingPlane()).inverse());
    const OdGeVector3d factors = inPlane * m_baseScale;
    // Factors that overflow, from a cursor far beyond the drawing, scale the block to nowhere: it keeps its size.
    if (!factors.isFinite())
        return;

    const OdGeScale3d kept = reference->scaleFactors();
    if (isTiny(inPlane.x) || isTiny(inPlane.y))
        reference->setScaleFactors({m_baseScale, m_baseScale, m_baseScale});
    else
        reference->setScaleFactors({factors.x, factors.y, factors.x});
    // By the factors that the block now has, turned as it is, so that the point inserted by stays put.
    const OdGePoint3d position = insertionPoint() + placed(*reference, offset());
    if (!position.isFinite()) {
        reference->setScaleFactors(kept);
        return;
    }
    reference->setPosition(position);
    MoveAttributes(*reference, before);
}

CLuElasticQInsertScaleUniformTracker::CLuElasticQInsertScaleUniformTracker(CLuDocument* doc, OdDbObjectId& blockId,
                                                                           const OdGePoint3d& insertionPoint,
                                                                           double rotation, double scale)
    : CLuElasticQInsertScaleTracker(doc, blockId, insertionPoint, rotation, scale)
{
    placeAt(GetBlockRef(OdDb::kForWrite), insertionPoint);
    setInsertionPoint(insertionPoint);
}

void CLuElasticQInsertScaleUniformTracker::setValue(const OdGePoint3d& cursor)
{
    markValueSet();
    const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForWrite);
    if (!reference)
        return;
    const OdGeMatrix3d before = reference->blockTransform();
    const double distance = reference->position().distanceTo(cursor);
    const double factor = isTiny(distance) ? baseScale() : distance * baseScale();
    // A distance that overflows, from a cursor far beyond the drawing, scales the block to nowhere: it keeps its size.
    if (!std::isfinite(factor))
        return;
    reference->setScaleFactors({factor, factor, factor});
    MoveAttributes(*reference, before);
}
