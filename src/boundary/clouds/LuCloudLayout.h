#pragma once

#include "boundary/clouds/LuCloudBase.h"

#include <variant>
#include <vector>

class OdDbCurve;

/// Where a cloud's vertices lie along an outline: as distances from the curve's start, the first just under a
/// radius in, the others twice the radius (less a reduction) apart. The caller asks the outline for each point, and a
/// distance past its end gives none, so that the closing arc of a closed outline takes what is left.
/// Refuses a radius that is not positive or that needs more than ten thousand arcs, and one that leaves fewer than
/// three.
std::variant<std::vector<double>, RTCloud> cloudDistances(double start, double length, double radius,
                                                          double reduction = 0);

/// The curve's points at the distances, which must not decrease; none for a distance that it cannot answer.
/// Walks the curve once, however many pieces it has.
std::vector<std::optional<OdGePoint3d>> pointsAtDistances(const OdDbCurve& curve, const std::vector<double>& distances);
