/*
 * Projects points onto planes and transforms them, leaving the plane arithmetic to OdGePlane.
 */
#include "sdk/geometry/OdGePoint3d.h"

#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGePlane.h"

OdGePoint3d OdGePoint3d::orthoProject(const OdGePlane& plane) const
{
    return *this - plane.normal() * plane.signedDistanceTo(*this);
}

// The default tolerance decides whether the direction is too nearly parallel; projected is then
// ignored and the perpendicular foot returned.
OdGePoint3d OdGePoint3d::project(const OdGePlane& plane, const OdGeVector3d& direction) const
{
    OdGePoint3d projected;
    return plane.project(*this, direction, projected) ? projected : orthoProject(plane);
}

OdGePoint3d& OdGePoint3d::transformBy(const OdGeMatrix3d& matrix)
{
    return *this = matrix * *this;
}
