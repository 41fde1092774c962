/*
 * Shows the selection scaled about the base point, with the cursor's distance divided by the
 * reference length as the factor. setValue stores the matrix and has the dragging preview re-make
 * its working copies. subViewportDraw shows those copies or, without a dragging preview, the
 * drawing's objects under the stored matrix.
 */
#include "trackers/previews/transform/LuSelectionSetScaleTracker.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuCalculationAbort.h"
#include "kernel/views/LuClip.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/graphics/OdGiViewportDraw.h"

CLuSelectionSetScaleTracker::CLuSelectionSetScaleTracker(CLuDocument* document, const OdDbObjectIdArray& ids,
                                                         const OdGePoint3d& basePoint, double referenceLength)
    : CLuSelectionSetTransformTracker(document, ids, basePoint, false, 1), m_dReferenceLength(referenceLength)
{}

void CLuSelectionSetScaleTracker::setValue(const OdGePoint3d& point)
{
    // A reference of no length gives no factor: the preview keeps its last one.
    const double factor =
        m_dReferenceLength > OdGeContext::gTol.equalPoint() ? m_ptBase.distanceTo(point) / m_dReferenceLength : 0;
    // A cursor on the base point ends here too, since a factor of zero would shrink everything to
    // a point. With a reference of 5, a cursor 10 away gives 2.
    if (factor <= OdGeContext::gTol.equalPoint()) {
        if (m_pPreview)
            m_pPreview->BeginUpdate();
        return;
    }
    const OdGeMatrix3d scaling = OdGeMatrix3d::scaling(factor, m_ptBase);
    // Stored before the test for a preview, because subViewportDraw reads it precisely when there
    // is none.
    SetTransform(scaling, 0);
    if (!m_pPreview)
        return;
    m_pPreview->BeginUpdate();
    m_pPreview->Modify(
        m_ids,
        [&](OdDbEntityPtr entity) {
            entity->transformBy(scaling);
            return entity;
        },
        Lu::IsCalculationAbortEvent, nullptr, 1.0);
}

void CLuSelectionSetScaleTracker::subViewportDraw(OdGiViewportDraw* draw) const
{
    if (!m_pPreview) {
        // Acts on the geometry for as long as it lives, so it must stay a named object that
        // outlasts the loop.
        const OdGiModelTransform scaled(draw->geometry(), GetTransformMatrix(0));
        for (const OdDbObjectId id : m_ids) {
            // An id that opens no object is passed over, and the rest are still drawn.
            if (const OdDbObjectPtr object = id.openObject())
                draw->geometry().draw(object);
        }
        return;
    }
    if (m_pPreview->IsSelfDrawing())
        return;
    const CLuDocument* document = ACTIVE_DOCUMENT();
    const CLuView* view = document ? document->GetActiveView() : nullptr;
    for (const OdDbEntityPtr& entity : m_pPreview->GetEntities()) {
        if (!entity)
            continue;
        // Compares the exact class, so an entity of a class derived from the spline is drawn
        // whole.
        if (entity->isA() != OdDbSpline::desc()) {
            draw->geometry().draw(entity);
            continue;
        }
        // A large spline is drawn only where the view shows it.
        OdArray<OdSmartPtr<OdDbSpline>> pieces;
        // The clipping gets a clone, which keeps the preview's own spline out of its reach.
        const OdDbSplinePtr spline = OdDbSpline::cast(entity->clone().get());
        // Without an active view, or when the clipping returns false, nothing of this spline is
        // drawn.
        if (view && CLuClip::GetClippedSplines(spline, view, pieces)) {
            for (const OdDbSplinePtr& piece : pieces)
                draw->geometry().draw(piece);
        }
    }
}
