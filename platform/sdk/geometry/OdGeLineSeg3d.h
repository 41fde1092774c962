/*
 * Stores a segment as its start, the step to its end and the end itself, rebuilding all three
 * whenever it is set, reversed or transformed.
 */
#pragma once

#include "sdk/geometry/OdGeLinearEnt3d.h"

/// A straight segment. Its parameter runs from 0 to 1, and its ends are exactly the points it was given.
class OdGeLineSeg3d final : public OdGeLinearEnt3d {
public:
    OdGeLineSeg3d() : OdGeLineSeg3d({}, {1, 0, 0}) {}
    OdGeLineSeg3d(const OdGePoint3d& start, const OdGePoint3d& end) : OdGeLinearEnt3d(start, end - start), m_end(end) {}
    OdGeLineSeg3d& set(const OdGePoint3d& start, const OdGePoint3d& end) { return *this = {start, end}; }

    OdGePoint3d midPoint() const { return pointOnLine().midpointTo(m_end); }

    OdGe::EntityId type() const override { return OdGe::kLineSeg3d; }
    OdGeCurve3dPtr copy() const override { return std::make_unique<OdGeLineSeg3d>(*this); }
    OdGeInterval interval() const override { return {0, 1}; }
    OdGePoint3d evalPoint(double param) const override { return param == 1 ? m_end : evaluate(param).point; }
    OdGeLineSeg3d& reverseParam() override { return set(m_end, pointOnLine()); }
    OdGeLineSeg3d& transformBy(const OdGeMatrix3d& matrix) override
    {
        // Transforms both ends, because the base version would make the step a unit vector and
        // lose the length.
        return set(pointOnLine().transformBy(matrix), endPoint().transformBy(matrix));
    }

private:
    // Kept because start plus step can miss the end: from 1e16 to 1 the step rounds to -1e16 and
    // the sum is 0.
    OdGePoint3d m_end;
};
