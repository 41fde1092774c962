/*
 * Shows a block at the cursor through a reference that stays out of the database until
 * DisableUpdate(true) appends it. The constructor stores scale and rotation in m_savedTransform
 * and picks the first candidate point; Update may step to another candidate, then has setValue put
 * that point under the cursor. GetBlockRef hides whether the preview or the appended reference is
 * current, and its callers must allow for null. Code that changes the placement takes
 * blockTransform() first and hands it to MoveAttributes afterwards, or the attributes stay behind.
 */
#include "trackers/previews/insertion/LuElasticQInsertTracker.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "core/attributes/LuAttributeLists.h"
#include "core/attributes/LuBlockAttributes.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/editing/LuDynamicBlockGrips.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/text/OdDbAttribute.h"

#include <algorithm>

namespace {

OdGePlane currentPlane(CLuDocument* document)
{
    return document->GetInputContext()->GetInputPointManager()->GetWorkingPlane();
}

/// The vectors of a transformation, without its translation.
OdGeVector3d apply(const OdGeMatrix3d& matrix, const OdGeVector3d& vector)
{
    return OdGeVector3d(vector).transformBy(matrix);
}

} // namespace

CLuElasticQInsertTracker::CLuElasticQInsertTracker(CLuDocument* doc, OdDbObjectId& blockId, const OdGeScale3d& scale,
                                                   double rotation)
    : CLuTracker("CLuElasticQInsertTracker"), m_document(doc), m_plane(currentPlane(doc))
{
    CLuDatabase* database = doc->GetDatabase();
    m_preview = OdDbBlockReference::createObject();
    m_preview->setDatabaseDefaults(database, true);
    m_preview->setBlockTableRecord(blockId);
    m_preview->setNormal(m_plane.normal());
    m_preview->setPosition(OdGePoint3d::kOrigin);
    m_preview->setRotation(rotation);
    m_preview->setScaleFactors(scale);
    if (const auto block = blockId.openAs<OdDbBlockTableRecord>())
        PreAttDefHandling(block, m_preview);

    m_targetBlock = database->GetActiveBlockId();
    m_annotative = CLuObjectAnnotationContext::IsAnnotative(blockId);
    collectCandidates(blockId);
    if (!m_candidates.empty()) {
        // GetNextCyclePoint steps before it reads, so the counter must start at -1 for the first
        // call to give candidate 0.
        --m_counter;
        const CyclePoint first = GetNextCyclePoint();
        OverrideInsertionPoint(first.point.asVector(), first.key);
        m_cycled = true;
    }
    // This class's setValue puts this back on each call while updates are on, so a scale or
    // rotation set on the reference later lasts only until the next cursor.
    m_savedTransform = m_preview->blockTransform();
}

CLuElasticQInsertTracker::~CLuElasticQInsertTracker() = default;

void CLuElasticQInsertTracker::collectCandidates(OdDbObjectId block)
{
    const auto record = block.openAs<OdDbBlockTableRecord>();
    const auto grips = record ? CLuDynamicBlockGrips::Read(*record) : std::nullopt;
    if (!grips)
        return;
    bool atOrigin = false;
    for (const CLuDynamicBlockGrips::Grip& grip : *grips) {
        if (!grip.isCycling())
            continue;
        m_candidates.push_back({grip.location, grip.weight});
        atOrigin |= grip.location.isEqualTo(OdGePoint3d::kOrigin, OdGeContext::gTol);
    }
    std::sort(m_candidates.begin(), m_candidates.end(), [](const auto& a, const auto& b) { return a.key > b.key; });
    // The base point goes to the front whatever the keys: grips weighted 1 and 3, both away from
    // the origin, give origin, 3, 1. A grip on the origin stands in for it and keeps its sorted
    // place.
    if (!atOrigin)
        m_candidates.insert(m_candidates.begin(), {OdGePoint3d::kOrigin, kBasePointKey});
    m_counter = 0;
}

OdDbBlockReferencePtr CLuElasticQInsertTracker::GetBlockRef(OdDb::OpenMode mode) const
{
    if (m_preview)
        return m_preview;
    return m_committed.openAs<OdDbBlockReference>(mode);
}

CLuElasticQInsertTracker::CyclePoint CLuElasticQInsertTracker::GetNextCyclePoint()
{
    if (m_candidates.empty())
        return {};
    ++m_counter;
    const auto count = static_cast<int>(m_candidates.size());
    // The second remainder keeps the index from going negative: with three candidates, counter 3
    // gives 0 and counter -1 gives 2.
    return m_candidates[static_cast<std::size_t>(((m_counter % count) + count) % count)];
}

void CLuElasticQInsertTracker::OverrideInsertionPoint(const OdGeVector3d& candidate, unsigned key)
{
    if (const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForRead))
        m_insertionPoint = reference->position() + candidate;
    // Held in the block's own coordinates, so whoever places the reference must first scale and
    // turn it.
    m_offset = -candidate;
    m_insertionKey = key;
}

void CLuElasticQInsertTracker::Update(CLuTrackerContext* context, CLuHitTestInfo* hit)
{
    // Here rather than in setValue, which others call too: one release is one step.
    if (hit->IsKeyReleased() && hit->GetKey() == Qt::Key_Control && !m_candidates.empty() &&
        GetBlockRef(OdDb::kForRead)) {
        // Done before setValue below, so that the same release already brings the new point under
        // the cursor.
        const CyclePoint next = GetNextCyclePoint();
        OverrideInsertionPoint(next.point.asVector(), next.key);
        m_cycled = true;
    }
    // A cursor beyond every number, as a view zoomed out past them gives, places the block nowhere, and no later
    // placement could be worked out from there: the preview stays where it was until the cursor is back.
    const OdGePoint3d& cursor = context->GetInputPointManager()->GetInputPoint();
    if (cursor.isFinite())
        setValue(cursor);
}

void CLuElasticQInsertTracker::setValue(const OdGePoint3d& cursor)
{
    m_valueSet = true;
    const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForWrite);
    if (!reference)
        return;
    // Read before anything below changes the placement, since MoveAttributes undoes exactly this
    // transform.
    const OdGeMatrix3d before = reference->blockTransform();
    m_plane = currentPlane(m_document);
    reference->setNormal(m_plane.normal());
    if (!m_updatesDisabled) {
        // An annotative reference is moved as a whole, so that what it keeps for each scale moves with it.
        const bool moved = m_annotative && reference->transformBy(reference->blockTransform().inverse()) == eOk &&
                           reference->transformBy(m_savedTransform) == eOk;
        if (!moved)
            reference->setBlockTransform(m_savedTransform);
        // With scale 2, no rotation and the point (3,0,0), the offset (-3,0,0) becomes (-6,0,0).
        // The block draws the point 6 along x from its position, which is the cursor again.
        reference->setPosition(cursor + apply(m_savedTransform, m_offset));
    }
    MoveAttributes(*reference, before);
}

void CLuElasticQInsertTracker::MoveAttributes(const OdDbBlockReference& reference, const OdGeMatrix3d& before)
{
    // Each attribute goes back into block coordinates and out again by the new placement, so
    // `before` must be invertible and the transform that the attributes were last placed by.
    const OdGeMatrix3d back = before.inverse();
    const OdGeMatrix3d after = reference.blockTransform();
    for (const OdDbAttributePtr& attribute : attributesOf(reference, OdDb::kForWrite)) {
        attribute->setAttributeFromBlock(back);
        attribute->setAttributeFromBlock(after);
    }
}

void CLuElasticQInsertTracker::DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    // Until a value is set, the reference still lies where construction put it.
    if (!m_valueSet || !context->GetView() || !context->GetView()->IsActiveView())
        return;
    if (const OdDbBlockReferencePtr reference = GetBlockRef(OdDb::kForRead))
        context->DrawObject(reference.get());
}

void CLuElasticQInsertTracker::DisableUpdate(bool disable)
{
    m_updatesDisabled = disable;
    const auto target = m_targetBlock.openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
    if (!target)
        return;
    // A second call with true finds no preview and leaves the appended reference alone.
    if (disable && m_preview) {
        if (!m_preview->objectId())
            m_committed = target->appendOdDbEntity(m_preview);
        else if (m_preview->ownerId() == m_targetBlock)
            m_committed = m_preview->objectId();
        m_preview = nullptr;
    } else if (!disable) {
        // The preview becomes a copy because the appended reference is erased. Without an earlier
        // append the id is null, and the present preview stays.
        if (const auto committed = m_committed.openAs<OdDbBlockReference>(OdDb::kForWrite)) {
            m_preview = OdDbBlockReference::createObject();
            m_preview->copyFrom(committed);
            odCheck(committed->erase(true));
            m_committed = {};
        }
    }
}

// A rotation counts from the x axis that the normal alone determines, an angle from the plane's
// own x axis. If the latter lies 30 degrees further on, an angle of 15 gives a rotation of 45.
double CLuElasticQInsertTracker::AngleToRotation(const OdGePlane& plane, double angle)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d normal = xAxis.crossProduct(yAxis).normal();
    const OdGeVector3d turned =
        OdGeVector3d(xAxis).rotateBy(angle, normal).transformBy(OdGeMatrix3d::worldToPlane(normal));
    return OdGeVector3d::kXAxis.angleTo(turned, OdGeVector3d::kZAxis);
}

// The inverse of AngleToRotation: with the same plane, 45 gives 15. The result is counted one way
// round the normal, so a rotation of 20 gives 350, not -10.
double CLuElasticQInsertTracker::RotationToAngle(const OdGePlane& plane, double rotation)
{
    OdGePoint3d origin;
    OdGeVector3d xAxis, yAxis;
    plane.getCoordSystem(origin, xAxis, yAxis);
    const OdGeVector3d normal = xAxis.crossProduct(yAxis).normal();
    const OdGeVector3d turned = OdGeVector3d(OdGeVector3d::kXAxis)
                                    .rotateBy(rotation, OdGeVector3d::kZAxis)
                                    .transformBy(OdGeMatrix3d::planeToWorld(normal));
    return xAxis.angleTo(turned, normal);
}
