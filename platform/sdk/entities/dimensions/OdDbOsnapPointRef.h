#pragma once

#include "sdk/entities/dimensions/OdDbXrefFullSubentPath.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdRxObject.h"

class OdDbOsnapPointRef;
using OdDbOsnapPointRefPtr = OdSmartPtr<OdDbOsnapPointRef>;

/// The object snap that gave a point of an associative dimension.
class OdDbOsnapPointRef : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdDbOsnapPointRef);

    OdDb::OsnapMode osnapType() const { return m_mode; }
    void setOsnapType(OdDb::OsnapMode mode) { m_mode = mode; }
    const OdDbXrefFullSubentPath& mainEntity() const { return m_mainEntity; }
    OdDbXrefFullSubentPath& mainEntity() { return m_mainEntity; }
    /// The other entity of an intersection.
    const OdDbXrefFullSubentPath& intersectEntity() const { return m_intersectEntity; }
    OdDbXrefFullSubentPath& intersectEntity() { return m_intersectEntity; }
    /// Where on the main entity the point lies.
    double nearPointParam() const { return m_nearParam; }
    void setNearPointParam(double param) { m_nearParam = param; }
    OdGePoint3d point() const { return m_point; }
    void setPoint(const OdGePoint3d& point) { m_point = point; }
    /// The point from which a perpendicular or a tangent was drawn; may be null.
    OdDbOsnapPointRefPtr lastPointRef() const { return m_lastPoint; }
    void setLastPointRef(OdDbOsnapPointRefPtr reference) { m_lastPoint = std::move(reference); }

private:
    OdDb::OsnapMode m_mode = OdDb::kOsModeNear;
    OdDbXrefFullSubentPath m_mainEntity;
    OdDbXrefFullSubentPath m_intersectEntity;
    double m_nearParam = 0;
    OdGePoint3d m_point;
    OdDbOsnapPointRefPtr m_lastPoint;
};
