/*
 * Turns a square of fixed size about the first corner as the cursor moves. The side comes from the
 * two points given at construction, so the cursor's distance has no effect, only its direction.
 */
#include "trackers/previews/rectangles/LuElasticRectangRotationTracker.h"

CLuElasticRectangRotationTracker::CLuElasticRectangRotationTracker(CLuEdInputTracker* parent, CLuDocument* document,
                                                                   const OdGePoint3d& firstCorner,
                                                                   OdGePoint3d otherCorner, double chamfer1,
                                                                   double chamfer2, double elevation, double fillet,
                                                                   double thickness, double width, double rotation,
                                                                   bool /*clockwise*/, double baseAngle)
    : CLuElasticRectangTracker(parent, document, firstCorner, otherCorner, chamfer1, chamfer2, elevation, fillet,
                               thickness, width, rotation),
      m_baseAngle(baseAngle)
{}

void CLuElasticRectangRotationTracker::setValue(const OdGePoint3d& cursor)
{
    const OdGePlane plane = GetWorkingPlane();
    // The angle goes into the record before stretchTo, because the rebuild reads the record. A
    // cursor at 90 degrees with a base angle of 30 gives 60.
    data().rotation = (cursor - firstPoint()).angleOnPlane(plane) - m_baseAngle;
    // The sum of the two unit axes is the diagonal of a unit square. For corners 5 apart it
    // becomes 5 along each axis, which is then turned by the same rotation to find the opposite
    // corner.
    OdGeVector3d diagonal = (plane.xAxis() + plane.yAxis()) * firstPoint().distanceTo(secondPoint());
    stretchTo(firstPoint() + diagonal.rotateBy(data().rotation, plane.normal()));
    passToParent(cursor);
}
