#pragma once

#include "kernel/trackers/LuEdInputTracker.h"
#include "kernel/trackers/LuEntityDraggingPreview.h"
#include "sdk/geometry/OdGeMatrix3d.h"

#include <vector>

class OdGiGeometry;

/// The preview of moving, turning or scaling a selection from a base point: working copies of the objects, re-made
/// for each cursor point, with one transformation per copy that the command may read back. The drawing is never
/// touched. The command owns the preview, which owns its working copies.
class CLuSelectionSetTransformTracker : public CLuEdInputTracker {
public:
    /// `translation` tells the dragging preview that the objects only move.
    CLuSelectionSetTransformTracker(CLuDocument* document, const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint,
                                    bool translation, unsigned int copyCount);
    ~CLuSelectionSetTransformTracker() override;

    bool IsDrawInAllViewports() const override { return true; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void setValue(const OdGePoint3d& point) override = 0;
    void setValueFinal(const OdGePoint3d& point) override { setValue(point); }

    /// An index at or past the count is ignored.
    virtual void SetTransform(const OdGeMatrix3d& transform, unsigned int index);
    /// Whether the user has already asked for more than this update.
    virtual bool CheckRegenAbort() const;

    /// The identity for an index at or past the count.
    OdGeMatrix3d GetTransformMatrix(unsigned int index) const;
    unsigned int GetCopyCnt() const { return m_nCopies; }

protected:
    /// Draws what the dragging preview shows, unless it draws itself.
    void DrawPreview(OdGiGeometry& geometry) const;

    CLuEntityDraggingPreviewPtr m_pPreview;
    OdDbObjectIdArray m_ids;
    OdGePoint3d m_ptBase;
    std::vector<OdGeMatrix3d> m_transforms;
    unsigned int m_nCopies;
};
