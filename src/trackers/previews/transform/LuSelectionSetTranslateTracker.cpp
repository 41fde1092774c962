/*
 * Shows the selection moved by the vector from the base point to the cursor, or a row of copies
 * along it. setValue either lets a self-drawing preview follow the cursor, or stores one
 * translation per copy and has the working copies re-made through Copies, which reads those
 * translations back. The matrices must therefore be set before ModifyMultiple is called.
 */
#include "trackers/previews/transform/LuSelectionSetTranslateTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuCalculationAbort.h"
#include "kernel/views/LuView.h"

CLuSelectionSetTranslateTracker::CLuSelectionSetTranslateTracker(CLuDocument* document, const OdDbObjectIdArray& ids,
                                                                 const OdGePoint3d& basePoint, unsigned int copyCount,
                                                                 bool multiples)
    : CLuSelectionSetTransformTracker(document, ids, basePoint, true, copyCount), m_bMultiples(multiples)
{
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    // Settled once, at construction. The pointer is tested before the calls on it, as there may be
    // no dragging preview.
    m_bSingleObject = copyCount == 1 && view && !view->IsPerspective() && m_pPreview &&
                      !m_pPreview->WantsSelfDrawing() && m_pPreview->GetEntityCount() < 2;
}

void CLuSelectionSetTranslateTracker::setValue(const OdGePoint3d& point)
{
    const OdGeVector3d displacement = point - m_ptBase;
    // Set ahead of both early returns: the base class draws by this matrix when there is no
    // preview, and the self-drawing way never reaches the loop below.
    SetTransform(OdGeMatrix3d::translation(displacement), 0);
    if (!m_pPreview)
        return;

    if (m_bSingleObject && m_pPreview->IsSelfDrawing()) {
        // A preview that draws itself follows the cursor without being made anew.
        if (!m_bModified) {
            m_pPreview->BeginUpdate();
            // Runs only at the first cursor point, with no change to the entities and with the
            // base point passed along; after that MoveTo alone does the work.
            m_pPreview->Modify(m_ids, {}, Lu::IsCalculationAbortEvent, &m_ptBase, 2.0);
            m_bModified = true;
        }
        m_pPreview->MoveTo(point);
        return;
    }

    m_pPreview->BeginUpdate();
    for (unsigned int index = 0; index < m_nCopies; ++index) {
        // A double, so that the division below keeps its fraction. For a displacement of 12 and
        // three copies, multiples lie at 12, 24 and 36, and otherwise at 4, 8 and 12. A single
        // copy lies at the cursor either way.
        double share = index + 1;
        if (!m_bMultiples)
            share /= m_nCopies;
        SetTransform(OdGeMatrix3d::translation(displacement * share), index);
    }
    m_pPreview->ModifyMultiple(
        m_ids, [this](OdDbEntityPtr entity) { return Copies(std::move(entity)); }, Lu::IsCalculationAbortEvent, nullptr,
        1.0);
}

OdDbEntityPtrArray CLuSelectionSetTranslateTracker::Copies(OdDbEntityPtr entity) const
{
    if (m_nCopies == 1) {
        // No clone is needed, since the entity itself need not stay behind.
        entity->transformBy(GetTransformMatrix(0));
        return {entity};
    }
    // The unmoved entity leads the list, so three copies give up to four entities.
    OdDbEntityPtrArray copies{entity};
    for (unsigned int index = 0; index < m_nCopies; ++index) {
        const OdDbEntityPtr copy = OdDbEntity::cast(entity->clone().get());
        // A copy that cannot be cloned or transformed is left out, and the others still appear.
        if (copy && copy->transformBy(GetTransformMatrix(index)) == eOk)
            copies.append(copy);
    }
    return copies;
}
