#pragma once

#include "sdk/graphics/OdGiCamera.h"

/// Turns of a camera about a pivot, by the right-hand rule, keeping its field and projection.
namespace LuOrbit {

/// First by `tilt` about the camera's horizontal axis, then by `turn` about its (new) up vector.
OdGiCamera orbit(const OdGiCamera& camera, const OdGePoint3d& pivot, double tilt, double turn);
/// About the viewing direction.
OdGiCamera roll(const OdGiCamera& camera, const OdGePoint3d& pivot, double angle);

} // namespace LuOrbit
