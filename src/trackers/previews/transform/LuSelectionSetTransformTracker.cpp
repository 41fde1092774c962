/*
 * Keeps what the previews of a moved, turned or scaled selection share: the dragging preview with
 * its working copies, the ids, the base point and one matrix per copy. A derived class fills these
 * in from setValue, and drawing only reads them. Drawing takes one of two ways, depending on
 * whether there is a dragging preview.
 */
#include "trackers/previews/transform/LuSelectionSetTransformTracker.h"

#include "kernel/input/LuCalculationAbort.h"
#include "sdk/graphics/OdGiWorldDraw.h"

// Each matrix starts as the identity, so before the first setValue the objects appear in their own
// place.
CLuSelectionSetTransformTracker::CLuSelectionSetTransformTracker(CLuDocument* document, const OdDbObjectIdArray& ids,
                                                                 const OdGePoint3d& basePoint, bool translation,
                                                                 unsigned int copyCount)
    : m_pPreview(CLuEntityDraggingPreview::Create(
          ids, document, translation ? CLuDraggingPreview::kTranslation : CLuDraggingPreview::kTransformation, false)),
      m_ids(ids), m_ptBase(basePoint), m_transforms(copyCount, OdGeMatrix3d::kIdentity), m_nCopies(copyCount)
{}

CLuSelectionSetTransformTracker::~CLuSelectionSetTransformTracker() = default;

void CLuSelectionSetTransformTracker::SetTransform(const OdGeMatrix3d& transform, unsigned int index)
{
    if (index < m_transforms.size())
        m_transforms[index] = transform;
}

OdGeMatrix3d CLuSelectionSetTransformTracker::GetTransformMatrix(unsigned int index) const
{
    return index < m_transforms.size() ? m_transforms[index] : OdGeMatrix3d::kIdentity;
}

bool CLuSelectionSetTransformTracker::CheckRegenAbort() const
{
    return Lu::IsCalculationAbortEvent();
}

// Needs a dragging preview, so callers test the pointer first.
void CLuSelectionSetTransformTracker::DrawPreview(OdGiGeometry& geometry) const
{
    if (m_pPreview->IsSelfDrawing())
        return;
    for (const OdDbEntityPtr& entity : m_pPreview->GetEntities()) {
        // The list may hold null entries.
        if (entity)
            geometry.draw(entity);
    }
}

bool CLuSelectionSetTransformTracker::subWorldDraw(OdGiWorldDraw* draw) const
{
    // True is returned even when the preview draws itself and DrawPreview adds nothing.
    if (m_pPreview) {
        DrawPreview(draw->geometry());
        return true;
    }
    // Without working copies the drawing's objects are shown where each transformation takes them.
    for (unsigned int index = 0; index < m_nCopies; ++index) {
        // Declared inside the loop, so each transformation ends with its round and the next does
        // not pile up on it.
        const OdGiModelTransform moved(draw->geometry(), GetTransformMatrix(index));
        for (const OdDbObjectId id : m_ids) {
            if (const OdDbObjectPtr object = id.openObject())
                draw->geometry().draw(object);
        }
    }
    return true;
}
