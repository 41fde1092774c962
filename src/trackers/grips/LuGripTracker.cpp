/*
 * Shows how the objects under a grip edit will look while the cursor moves. The constructor
 * gathers them in m_clones by object id and registers one dragging preview with the document's
 * user IO. Each setValue turns the cursor point into a displacement from m_basePoint and applies
 * it to copies, by moving grips in stretch mode or by one matrix in the others. When a stretch
 * update is done, the dimensions beside the hot grips are made anew from the preview's entities.
 * subWorldDraw then draws the result, and the destructor unregisters the preview and frees the
 * dimensions.
 */
#include "trackers/grips/LuGripTracker.h"

#include "core/editing/LuTransformSelection.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/views/LuView.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/graphics/OdGiGeometry.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "trackers/grips/LuDynamicInputGrips.h"
#include "trackers/grips/LuGripPointSetEx.h"
#include "trackers/previews/transform/LuViewportOutline.h"

namespace {

CLuDraggingPreview::PreviewTransform previewTransformOf(CLuGripTracker::GripEditMode mode)
{
    switch (mode) {
    case CLuGripTracker::kStretch:
        return CLuDraggingPreview::kStretch;
    case CLuGripTracker::kMove:
        return CLuDraggingPreview::kTranslation;
    default:
        return CLuDraggingPreview::kTransformation;
    }
}

/// Dynamic input takes part while DYNMODE is on and it runs in the document.
CLuDynamicInputGrips* dynamicInputOf(const CLuDocument* document)
{
    return odGetVar(OdVar::DYNMODE) >= 1 ? CLuDynamicInputGrips::Of(document) : nullptr;
}

OdDbEntityPtr cloneOf(const OdDbObject& object)
{
    return OdDbEntity::cast(object.clone().get());
}

/// The outline that a turned viewport shows: its clip entity, or its rectangle.
OdDbEntityPtr viewportOutline(const OdDbViewport& viewport)
{
    if (!viewport.nonRectClipEntityId().isNull()) {
        const OdDbObjectPtr clip = viewport.nonRectClipEntityId().openObject();
        return clip ? cloneOf(*clip) : nullptr;
    }
    return viewportRectangle(viewport);
}

} // namespace

CLuGripTracker::CLuGripTracker(CLuDocument* document, const CLuGripPointExArray& grips, const OdGePoint3d& basePoint,
                               GripEditMode mode, bool, const OdGeVector3d* offset, const OdGePoint3d* lineStart,
                               bool viewportBoundary)
    : m_basePoint(basePoint), m_document(document), m_mode(mode), m_viewportBoundary(viewportBoundary)
{
    // The line starts with zero length and setValue pulls its end along. Its start also replaces
    // the base point, so displacements are measured from where the line begins.
    if (lineStart) {
        m_line = OdDbLine::createObject();
        m_line->setStartPoint(*lineStart);
        m_line->setEndPoint(*lineStart);
        if (!grips.empty() && grips.first()->GetEntityId().database())
            m_line->setDatabaseDefaults(grips.first()->GetEntityId().database(), false);
        m_basePoint = *lineStart;
    }
    if (offset)
        m_offset = *offset;

    // In a stretch the dragged grips decide which objects take part, and a group grip stands for
    // all members of its group. The other modes transform whole objects, so they take the
    // selection and leave the grip lists empty.
    if (mode == kStretch) {
        for (const CLuGripPointExPtr& grip : grips) {
            if (!grip->HasMark(CLuGripPointEx::kGroupGrip)) {
                AddCloneGrip(grip->GetEntityId(), grip.get());
            } else if (const OdSmartPtr<OdDbGroup> group = grip->GetEntityId().openAs<OdDbGroup>()) {
                for (const OdDbObjectId member : group->allEntityIds())
                    AddCloneGrip(member, grip.get());
            }
        }
    } else if (CLuSelectionSet* selection = document ? document->GetSelectionSet() : nullptr) {
        for (const OdDbObjectId id : selection->GetIds()) {
            if (m_clones.contains(id))
                continue;
            if (const OdDbObjectPtr object = id.openObject())
                m_clones[id] = {object->clone(), {}};
        }
    }

    OdDbObjectIdArray ids;
    for (const auto& [id, entry] : m_clones)
        ids.append(id);
    // The preview gets its ids here, so m_clones has to be filled before this point.
    m_preview = CLuDraggingPreview::Create(ids, previewTransformOf(mode));
    if (m_document)
        m_document->GetUserIO()->SetDraggingPreview(m_preview.get());
}

CLuGripTracker::~CLuGripTracker()
{
    // The user IO was given a raw pointer, so it must be cleared before m_preview is released. If
    // another preview has been registered since, it stays in place.
    if (m_document && m_document->GetUserIO()->GetDraggingPreview() == m_preview.get())
        m_document->GetUserIO()->SetDraggingPreview(nullptr);
    DeleteHotGripDimensions();
}

OdDbEntityPtr CLuGripTracker::GetPreviewCopy(const CLuDocument* document, OdDbObjectId id)
{
    const CLuDraggingPreview* preview = document ? document->GetUserIO()->GetDraggingPreview() : nullptr;
    return preview ? preview->GetShownEntity(id) : nullptr;
}

// Keeps one clone for each object: when a second dragged grip belongs to an object already held,
// just the grip is added to its entry.
void CLuGripTracker::AddCloneGrip(const OdDbObjectId& id, CLuGripPoint* grip)
{
    if (const auto entry = m_clones.find(id); entry != m_clones.end()) {
        entry->second.grips.push_back(grip);
        return;
    }
    // An object that no longer opens has nothing to show.
    if (const OdDbObjectPtr object = id.openObject())
        m_clones[id] = {object->clone(), {grip}};
}

void CLuGripTracker::setValue(const OdGePoint3d& point)
{
    // Measured from the base point, not from the previous cursor position. With base (10,0,0),
    // offset (1,0,0) and point (15,0,0) it is (4,0,0). Being the whole displacement, it has to be
    // applied to a fresh copy on each update.
    OdGeVector3d displacement = point - m_basePoint - m_offset;
    if (m_preview) {
        m_preview->BeginUpdate();
        m_preview->CloneObjects();
    }

    CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document);
    CLuDynamicInputGrips* input = dynamicInputOf(m_document);
    for (auto& [id, entry] : m_clones) {
        try {
            OdDbEntityPtr entity;
            if (m_preview) {
                entity = m_preview->GetClone(id);
                // While a preview supplies the copy, the entry's own clone stays null. If it is
                // set further down, it marks a substitute that the preview must take over.
                entry.clone = nullptr;
            } else if (const OdSmartPtr<OdDbEntity> object = id.openAs<OdDbEntity>()) {
                entity = cloneOf(*object);
                entry.clone = entity;
            }
            if (!entity)
                continue;

            if (m_mode == kStretch) {
                if (!grips)
                    continue;
                if (input) {
                    // Dynamic input may hold this object to a locked point instead of the cursor,
                    // so the displacement is worked out again for each object. A reset base point
                    // is stored in m_basePoint and therefore also counts for the objects and
                    // updates that follow.
                    OdGePoint3d lock = point;
                    const bool locked = input->getStretchLockPoint(id, lock);
                    if (input->IsBasePointReset()) {
                        const CLuGripPointExArray dragged = grips->FindByStatus(OdDbGripOperations::kDragImageGrip);
                        if (!locked && m_document->GetDatabase())
                            m_basePoint = m_document->GetDatabase()->get(OdVar::LASTPOINT);
                        else if (locked && !dragged.empty())
                            m_basePoint = dragged.first()->point();
                    }
                    displacement = (locked ? lock : point) - m_basePoint - m_offset;
                }
                grips->MoveGripPointsAt(entity, id, displacement);
                if (input)
                    input->DrawTemporaryObjects(entity);
                continue;
            }

            OdGePoint3d origin;
            OdGeVector3d xAxis;
            OdGeVector3d yAxis;
            GetWorkingPlane().getCoordSystem(origin, xAxis, yAxis);
            OdGeMatrix3d matrix;
            GetModeTransform(m_mode, m_basePoint, displacement, xAxis, matrix);
            if (m_mode == kRotate && m_viewportBoundary) {
                // The outline takes the viewport's place before the matrix is applied, so that it
                // is the outline that turns.
                if (const OdSmartPtr<OdDbViewport> viewport = OdDbViewport::cast(entity.get())) {
                    entity = viewportOutline(*viewport);
                    entry.clone = entity;
                    if (!entity)
                        continue;
                }
            }
            // A dimension is shown as the edit will leave it: a text held horizontal stays so.
            if (TransformEntity(*entity, matrix) != eOk) {
                // If the copy can't be transformed in place, the database object is asked for a
                // transformed copy. That one already includes the matrix and must not be
                // transformed again.
                if (const OdSmartPtr<OdDbEntity> object = id.openAs<OdDbEntity>()) {
                    OdDbEntityPtr copy;
                    if (object->getTransformedCopy(matrix, copy) == eOk && copy) {
                        entity = copy;
                        entry.clone = copy;
                    }
                }
            }
            if (m_preview && entry.clone)
                m_preview->ReplaceClone(id, OdDbEntity::cast(entry.clone.get()));
        } catch (const OdError&) {
            // This object sits out this update; the others go on.
        }
    }

    // The offset is taken off here as it is from the displacement, so the line ends where the
    // dragged point lands.
    if (m_line)
        m_line->setEndPoint(point - m_offset);
    if (m_preview) {
        try {
            m_preview->EndUpdate();
            m_preview->Refresh();
        } catch (const OdError&) {
        }
    }
    // Has to follow EndUpdate, because it reads the grips of the entities the preview now holds.
    if (m_mode == kStretch)
        updateHotGripDimensions();
}

// Builds the matrix for one mode, reading the displacement as a vector, a mirror line, a direction
// or a length. Where it is too short to define a transform, the result stays the identity.
void CLuGripTracker::GetModeTransform(GripEditMode mode, const OdGePoint3d& basePoint, const OdGeVector3d& displacement,
                                      const OdGeVector3d& xAxis, OdGeMatrix3d& result)
{
    result = OdGeMatrix3d::kIdentity;
    switch (mode) {
    case kMove:
        result = OdGeMatrix3d::translation(displacement);
        break;
    case kMirror:
        if (!displacement.isZeroLength()) {
            // The mirror line runs through the base point along the displacement, and the plane's
            // normal is perpendicular to it in XY. A displacement along X gives the normal
            // (0,-1,0), so Y is flipped.
            const OdGeVector3d along = displacement.normal();
            result = OdGeMatrix3d::mirroring(OdGePlane(basePoint, OdGeVector3d(along.y, -along.x, 0)));
        }
        break;
    case kRotate: {
        // The axis follows the side the cursor is on. With xAxis (1,0,0), a displacement of
        // (0,5,0) turns 90 degrees about +Z, and (0,-5,0) turns 90 degrees about -Z, which is the
        // other way round.
        OdGeVector3d axis = xAxis.crossProduct(displacement);
        // The cross product vanishes when the displacement lies along xAxis. For (-5,0,0) the Y
        // axis then gives +Z, and the result is a half turn.
        if (axis.isZeroLength())
            axis = OdGeVector3d::kYAxis.crossProduct(displacement);
        if (axis.isZeroLength())
            break;
        axis.normalize();
        result = OdGeMatrix3d::rotation(xAxis.angleTo(displacement, axis), axis, basePoint);
        break;
    }
    case kScale: {
        // The distance from the base point is itself the factor: 2.5 units away scales by 2.5.
        // Near zero the factor is 1, as the object would otherwise collapse into a point.
        const double length = displacement.length();
        result = OdGeMatrix3d::scaling(length > 1e-10 ? length : 1.0, basePoint);
        break;
    }
    default:
        break;
    }
}

void CLuGripTracker::DeleteHotGripDimensions()
{
    if (m_dimensions.empty())
        return;
    // The member is emptied first and the empty list handed to dynamic input, so that it is told
    // to drop the dimensions before they are deleted. The DYNMODE test is left out, so they also
    // go away if the variable was switched off during the drag.
    const OdDbDimDataPtrArray gone = std::exchange(m_dimensions, {});
    if (CLuDynamicInputGrips* input = CLuDynamicInputGrips::Of(m_document))
        input->updateHotGripDimensions(m_dimensions);
    for (OdDbDimData* dimension : gone)
        delete dimension;
}

void CLuGripTracker::updateHotGripDimensions()
{
    CLuDynamicInputGrips* input = dynamicInputOf(m_document);
    if (!input || m_clones.empty() || !m_preview)
        return;

    double unitSize = 1;
    OdGeVector3d direction = OdGeVector3d::kZAxis;
    if (const CLuView* view = m_document ? m_document->GetActiveView() : nullptr) {
        // getGripPoints wants the size of a pixel as a length in eye space. A pixel size of 0.5
        // gives a density of 2 and a vector 0.5 long, which the view's transform then scales.
        // Without an active view the size stays 1.
        const double density = 1 / view->GetPixelSize(OdGePoint3d::kOrigin);
        if (density > 1e-10)
            unitSize = (view->GetWorldToEyeTransform() * OdGeVector3d(1 / density, 0, 0)).length();
        direction = view->GetViewDirection();
    }
    const int gripSize = odGetVar(OdVar::GRIPSIZE);

    CLuGripPointSetEx* grips = CLuGripPointSetEx::GetInstance(m_document);
    const OdDbObjectId first = m_clones.begin()->first;
    if (!grips || !first.openAs<OdDbEntity>())
        return;
    // Places of the dragged grips in the first object's own list. If its grips 1 and 3 are
    // dragged, this holds {1, 3}, and the loop below looks up the same places among an entity's
    // fresh grips. This relies on getGripPoints keeping the order of the set.
    std::vector<int> positions;
    const CLuGripPointExArray own = grips->GetGripsOfEntity(first);
    for (int place = 0; place < own.size(); ++place) {
        if (own[place]->GetStatus() == OdDbGripOperations::kDragImageGrip)
            positions.push_back(place);
    }

    // Taken once: the set walks all its grips for it, and a drag may hold many objects.
    const CLuGripPointExArray dragged = grips->FindByStatus(OdDbGripOperations::kDragImageGrip);
    for (const OdDbEntityPtr& entity : m_preview->GetEntities()) {
        if (!entity)
            continue;
        OdDbGripDataPtrArray fresh;
        if (entity->getGripPoints(fresh, unitSize, gripSize, direction, 0) != eOk)
            continue;
        for (std::size_t k = 0; k < positions.size(); ++k) {
            const int place = positions[k];
            // A changed entity may offer fewer grips than before, and dragged is a separate list
            // that may be shorter than positions, so both indexes are checked.
            if (place >= fresh.size() || !fresh[place] || k >= std::size_t(dragged.size()) || !dragged[int(k)])
                continue;
            const OdDbGripDataPtr& data = dragged[int(k)]->GetGripData();
            if (!data || !data->hotGripDimensions)
                continue;
            // The earlier dimensions go before the callback fills the list, so each round replaces
            // the one before. Whatever a callback added before it threw is still handed on, and is
            // freed by the next delete.
            DeleteHotGripDimensions();
            try {
                data->hotGripDimensions(data.get(), entity->objectId(), 0.0, m_dimensions);
            } catch (const OdError&) {
            }
            input->updateHotGripDimensions(m_dimensions);
        }
        // The fresh grips were made for this pass alone, so their data is told that the grip has
        // ended before the array is dropped.
        for (const OdDbGripDataPtr& data : fresh) {
            if (!data || !data->operationStatus)
                continue;
            try {
                data->operationStatus(data.get(), entity->objectId(), OdDbGripOperations::kGripEnd);
            } catch (const OdError&) {
            }
        }
    }
}

bool CLuGripTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    if (m_preview) {
        for (const OdDbEntityPtr& entity : m_preview->GetEntities()) {
            if (entity)
                draw->geometry().draw(entity);
        }
    }
    for (const auto& [id, entry] : m_clones) {
        // With a preview, its entities have been drawn above, and drawing a substitute kept in the
        // entry would show it twice.
        if (entry.clone && !m_preview)
            draw->geometry().draw(entry.clone);
    }
    if (m_line)
        draw->geometry().draw(m_line);
    return true;
}
