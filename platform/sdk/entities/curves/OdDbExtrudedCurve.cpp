/*
 * Keeps the normal and the signed thickness that extruded curves share, and combines them so that
 * the extrusion is always the normal times the thickness.
 */
#include "sdk/entities/curves/OdDbExtrudedCurve.h"

#include "sdk/entities/OdDbPlaneFields.h"
#include "sdk/graphics/OdGiSubEntityTraits.h"

void OdDbExtrudedCurve::setNormal(const OdGeVector3d& normal)
{
    assertWriteEnabled();
    m_normal = OdDbPlaneFields::unitOr(normal, m_normal);
}

void OdDbExtrudedCurve::setThickness(double thickness)
{
    assertWriteEnabled();
    m_thickness = thickness;
}

unsigned OdDbExtrudedCurve::subSetAttributes(OdGiSubEntityTraits* traits) const
{
    const unsigned flags = OdDbCurve::subSetAttributes(traits);
    traits->setThickness(m_thickness);
    return flags;
}

void OdDbExtrudedCurve::transformExtrusion(const OdGeMatrix3d& matrix, const OdGeVector3d& newNormal)
{
    // Taken before setNormal, because extrusion() is built from the current normal.
    const OdGeVector3d image = matrix * extrusion();
    setNormal(newNormal);
    // Measured along the stored unit normal, since newNormal may have any length. An extrusion of
    // 2 scaled by 3 gives 6, or -6 if the new normal points against it.
    m_thickness = image.dotProduct(m_normal);
}

void OdDbExtrudedCurve::describeThickness(OdDbFiler& filer)
{
    filer.optional(39, m_thickness, 0.0);
}

void OdDbExtrudedCurve::describeNormal(OdDbFiler& filer)
{
    OdDbPlaneFields::describeNormal(filer, m_normal, m_normalInFile);
}
