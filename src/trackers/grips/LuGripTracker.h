#pragma once

#include "kernel/trackers/LuDraggingPreview.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "sdk/database/OdDbDimData.h"
#include "trackers/grips/LuGripPointEx.h"

#include <map>
#include <vector>

class OdDbLine;

/// The preview of a grip edit: the objects as the point under the cursor would leave them, on working copies. In
/// stretch mode the dragged grips of each object move; the other modes move, mirror, turn or scale the selection
/// about the base point. The grip-edit command hands it to its point request, and applies the picked point itself.
class CLuGripTracker : public CLuEdInputTracker {
public:
    enum GripEditMode : int { kNone = 0, kStretch = 1, kMove = 2, kMirror = 3, kRotate = 4, kScale = 5 };

    struct GRIPS_STRUCT {
        /// What is drawn besides the dragging preview: without one the working copy, with one what replaced it.
        OdDbObjectPtr clone;
        /// The dragged grips of the object. Not owned.
        std::vector<CLuGripPoint*> grips;
    };

    /// With a line start, a rubber band runs from it to the cursor, and displacements are measured from it. With
    /// `viewportBoundary`, turning a viewport shows its outline.
    CLuGripTracker(CLuDocument* document, const CLuGripPointExArray& grips, const OdGePoint3d& basePoint,
                   GripEditMode mode, bool unused = false, const OdGeVector3d* offset = nullptr,
                   const OdGePoint3d* lineStart = nullptr, bool viewportBoundary = false);
    ~CLuGripTracker() override;

    void setValue(const OdGePoint3d& point) override;
    bool IsDrawInAllViewports() const override { return true; }
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

    /// The transformation of a mode for a displacement from the base point.
    static void GetModeTransform(GripEditMode mode, const OdGePoint3d& basePoint, const OdGeVector3d& displacement,
                                 const OdGeVector3d& xAxis, OdGeMatrix3d& result);
    void AddCloneGrip(const OdDbObjectId& id, CLuGripPoint* grip);
    /// Asks the dragged grips for the dimensions that dynamic input shows while stretching.
    void updateHotGripDimensions();

    const OdGePoint3d& GetBasePoint() const { return m_basePoint; }
    GripEditMode GetMode() const { return m_mode; }
    const std::map<OdDbObjectId, GRIPS_STRUCT>& GetCloneMap() const { return m_clones; }
    const CLuDraggingPreviewPtr& GetDraggingPreview() const { return m_preview; }
    /// The working copy of an object as the drag that runs in the document shows it now; null while no drag shows one.
    static OdDbEntityPtr GetPreviewCopy(const CLuDocument* document, OdDbObjectId id);
    /// The dimensions that the dragged grips gave last; the preview owns them.
    const OdDbDimDataPtrArray& GetHotGripDimensions() const { return m_dimensions; }

private:
    /// Dynamic input lets go of them before they are deleted.
    void DeleteHotGripDimensions();

    OdGePoint3d m_basePoint;
    OdGeVector3d m_offset;
    CLuDocument* m_document;
    std::map<OdDbObjectId, GRIPS_STRUCT> m_clones;
    GripEditMode m_mode;
    OdSmartPtr<OdDbLine> m_line;
    CLuDraggingPreviewPtr m_preview;
    bool m_viewportBoundary;
    OdDbDimDataPtrArray m_dimensions;
};
