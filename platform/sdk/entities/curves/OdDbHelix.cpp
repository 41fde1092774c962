/*
 * Keeps the helix data in step with the spline that carries the actual shape. Transformations go
 * to the spline first and then to the helix fields, as long as the matrix scales evenly; for other
 * matrices and for exploding, the plain spline from getSpline takes over.
 */
#include "sdk/entities/curves/OdDbHelix.h"

#include "sdk/database/OdDbFiler.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbHelix, OdDbSpline, "AcDbHelix", "HELIX");

OdResult OdDbHelix::subTransformBy(const OdGeMatrix3d& matrix)
{
    if (!matrix.isUniScaledOrtho())
        return eCannotScaleNonUniformly;
    // The spline goes first, so if it fails the axis, radius and height still describe the old
    // curve.
    if (const OdResult result = OdDbSpline::subTransformBy(matrix); result != eOk)
        return result;
    assertWriteEnabled();
    m_axisPoint.transformBy(matrix);
    m_startPoint.transformBy(matrix);
    // Made a unit vector again, as the matrix may scale. The number of turns needs no change,
    // because even scaling alters only lengths.
    m_axis = (matrix * m_axis).normal();
    m_topRadius *= matrix.scale();
    m_turnHeight *= matrix.scale();
    // A matrix with a negative determinant flips the hand: a right-handed helix becomes
    // left-handed, and a left-handed one gives false == false, so right-handed.
    m_rightHanded = m_rightHanded == (matrix.det() > 0);
    return eOk;
}

OdResult OdDbHelix::getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const
{
    if (matrix.isUniScaledOrtho())
        return OdDbSpline::getTransformedCopy(matrix, copy);
    // An unevenly scaled helix is no longer one, and subTransformBy would refuse it, so the copy
    // is made from the spline alone.
    OdDbSplinePtr spline;
    const OdResult result = getSpline(spline);
    return result == eOk ? spline->getTransformedCopy(matrix, copy) : result;
}

OdResult OdDbHelix::explode(OdDbEntityPtrArray& parts) const
{
    OdDbSplinePtr spline;
    const OdResult result = getSpline(spline);
    if (result == eOk)
        parts.append(spline);
    return result;
}

OdResult OdDbHelix::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(m_axisPoint);
    return eOk;
}

OdResult OdDbHelix::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // Goes past OdDbSpline to the entity's version, since the only grip here is the axis point and
    // not one of the spline's.
    return OdDbEntity::moveGripPointsAt(indexes, offset);
}

void OdDbHelix::describe(OdDbFiler& filer)
{
    OdDbSpline::describe(filer);
    filer.subclass("AcDbHelix");
    filer.field(90, m_majorRelease);
    filer.field(91, m_maintenanceRelease);
    filer.field(10, m_axisPoint);
    filer.field(11, m_startPoint);
    filer.field(12, m_axis);
    filer.field(40, m_topRadius);
    // A count, which rounded would be another helix.
    filer.exact(41, m_turns);
    filer.field(42, m_turnHeight);
    filer.field(290, m_rightHanded);
    filer.field(280, m_constraint);
}
