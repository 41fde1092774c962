#pragma once

#include "sdk/database/OdDbEntity.h"

/// A vertex that is an object of its own, owned by a polyline or a mesh, which draws it.
class OdDbVertex : public OdDbEntity {
    ODRX_DECLARE_MEMBERS(OdDbVertex);

    enum Type : int { kSimple = 0, kSplineControl = 1, kSplineFit = 2, kCurveFit = 3 };

    Type vertexType() const;
    void setVertexType(Type type);
    /// A world point; but of a 2D polyline's vertex, a point in the polyline's plane system.
    OdGePoint3d position() const { return m_position; }
    void setPosition(const OdGePoint3d& position);

    void describe(OdDbFiler& filer) override;
    /// The owner has changed along with its vertex.
    void subClose() override;

protected:
    enum Kind { kOf3dPolyline = 32, kOfMesh = 64, kOfPolyFaceMesh = 128 };

    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    /// The groups of every vertex; `kind` has the bits by which a file tells the classes apart.
    void describeAs(const char* subclass, int kind, OdDbFiler& filer);

private:
    OdGePoint3d m_position;
    std::int16_t m_flags = 0;
};

using OdDbVertexPtr = OdSmartPtr<OdDbVertex>;
