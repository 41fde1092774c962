#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/geometry/OdGeVector3d.h"

class CLuDatabase;

/// One coordinate system as a drawing or a view knows it: a named one, or an origin with two axes, possibly one of
/// the six orthographic systems. It can be taken from the active space of a drawing and made current again, there or
/// in a view.
class CLuCCSInfo {
public:
    /// Of the active space: model space, also through a viewport, or the sheet.
    void Init(const CLuDatabase* database);
    /// A named system whose record has been erased since becomes its origin and axes.
    void Validate();
    void Apply(CLuDatabase* database);
    /// Of a view or viewport object. One that does not open for write is left alone; one that has no view protocol
    /// throws OdError.
    void Apply(OdDbObjectId view);

    OdDbObjectId GetNamedCCS() const { return m_named; }
    OdGePoint3d GetOrigin() const { return m_origin; }
    OdGeVector3d GetXAxis() const { return m_xAxis; }
    OdGeVector3d GetYAxis() const { return m_yAxis; }
    int GetOrthoCCS() const { return m_orthographic; }

    bool operator==(const CLuCCSInfo& other) const;

private:
    OdGePoint3d m_origin;
    OdGeVector3d m_xAxis;
    OdGeVector3d m_yAxis;
    OdDbObjectId m_named;
    int m_orthographic = 0;
};
