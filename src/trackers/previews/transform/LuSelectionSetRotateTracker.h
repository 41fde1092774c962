#pragma once

#include "trackers/previews/transform/LuSelectionSetTransformTracker.h"

/// Turns the selection about an axis through the base point by the angle from a reference direction to the cursor.
class CLuSelectionSetRotateTracker : public CLuSelectionSetTransformTracker {
public:
    /// `viewportBoundary` shows a rectangular layout viewport as its outline.
    CLuSelectionSetRotateTracker(CLuDocument* document, const OdDbObjectIdArray& ids, const OdGePoint3d& basePoint,
                                 double startAngle, OdGeVector3d reference, OdGeVector3d axis, bool viewportBoundary);

    void setValue(const OdGePoint3d& point) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

    /// The angle that a cursor point gives, measured in the plane of the rotation as it is seen.
    double AngleAt(const OdGePoint3d& point) const;

private:
    OdDbEntityPtr Turned(OdDbEntityPtr entity, const OdGeMatrix3d& rotation) const;

    double m_dStartAngle;
    OdGeVector3d m_vReference;
    OdGeVector3d m_vAxis;
    bool m_bViewportBoundary;
};
