#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/curves/OdDbCurve.h"

/// The base of the curves that have a normal and may be extruded along it.
class OdDbExtrudedCurve : public OdDbCurve {
public:
    OdGeVector3d normal() const { return m_normal; }
    /// A vector of no length is ignored.
    void setNormal(const OdGeVector3d& normal);
    double thickness() const { return m_thickness; }
    void setThickness(double thickness);

    unsigned subSetAttributes(OdGiSubEntityTraits* traits) const override;

protected:
    OdGeVector3d extrusion() const override { return m_normal * m_thickness; }

    /// A new curve with this one's properties, normal and thickness.
    template <class T>
    OdSmartPtr<T> createExtrudedAlike() const
    {
        OdSmartPtr<T> curve = createAlike<T>();
        curve->setNormal(m_normal);
        curve->setThickness(m_thickness);
        return curve;
    }

    /// Takes the normal that a transformation gives the curve, and lets the extrusion follow.
    void transformExtrusion(const OdGeMatrix3d& matrix, const OdGeVector3d& newNormal);
    void describeThickness(OdDbFiler& filer);
    void describeNormal(OdDbFiler& filer);

private:
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    double m_thickness = 0;
};
