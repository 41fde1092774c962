#pragma once

class OdDbHatch;
struct OdGeMatrix3d;
struct OdGePoint2d;

// A hatch keeps one seed point for each loop that was found from a picked point, in the order of those loops. These
// keep the two in step; editing asks them while it moves a hatch's loops.

/// Whether the loop has the type bit; a loop that the hatch does not have has none.
bool loopHasType(const OdDbHatch& hatch, unsigned int loopIndex, int type);
/// How many of the hatch's seed points lie at the point.
int seedPointCount(const OdDbHatch& hatch, const OdGePoint2d& point);
/// The index of the loop's seed point; -1 for a loop that is not derived, or that the hatch does not have.
int seedIndexOfLoop(const OdDbHatch& hatch, unsigned int loopIndex);
/// Moves the seed point of an external derived loop, unless other loops share it.
void transformSeedOfLoop(OdDbHatch& hatch, unsigned int loopIndex, const OdGeMatrix3d& transform);
