/*
 * Computes turned copies of a camera by rotating its vectors, the one from target to pivot among
 * them, and setting the target back from the pivot by that turned vector. The pivot thus keeps its
 * place in the picture.
 */
#include "trackers/navigation/LuOrbitMotions.h"

namespace LuOrbit {

OdGiCamera orbit(const OdGiCamera& camera, const OdGePoint3d& pivot, double tilt, double turn)
{
    OdGeVector3d up = camera.upVector;
    OdGeVector3d toEye = camera.position - camera.target;
    OdGeVector3d toPivot = pivot - camera.target;
    if (tilt != 0) {
        const OdGeVector3d axis = up.crossProduct(toEye);
        up.rotateBy(tilt, axis);
        toEye.rotateBy(tilt, axis);
        toPivot.rotateBy(tilt, axis);
    }
    if (turn != 0) {
        toEye.rotateBy(turn, up);
        toPivot.rotateBy(turn, up);
    }
    OdGiCamera turned = camera;
    turned.target = pivot - toPivot;
    turned.position = turned.target + toEye;
    turned.upVector = up;
    return turned;
}

OdGiCamera roll(const OdGiCamera& camera, const OdGePoint3d& pivot, double angle)
{
    const OdGeVector3d axis = camera.position - camera.target;
    OdGeVector3d up = camera.upVector;
    OdGeVector3d toPivot = pivot - camera.target;
    up.rotateBy(angle, axis);
    toPivot.rotateBy(angle, axis);
    OdGiCamera rolled = camera;
    rolled.target = pivot - toPivot;
    // The eye moves by the same shift as the target, since rolling leaves the vector between them
    // unchanged.
    rolled.position = camera.position + (pivot - camera.target) - toPivot;
    rolled.upVector = up;
    return rolled;
}

} // namespace LuOrbit
