#pragma once

#include "sdk/geometry/OdGeDoubleArray.h"

/// The knots of a spline, each as often as it counts, with the distance below which two are one.
class OdGeKnotVector : public OdGeDoubleArray {
public:
    static constexpr double kDefaultTolerance = 1e-9;

    explicit OdGeKnotVector(double tolerance = kDefaultTolerance) : m_tolerance(tolerance) {}
    OdGeKnotVector(OdGeDoubleArray knots, double tolerance = kDefaultTolerance)
        : OdGeDoubleArray(std::move(knots)), m_tolerance(tolerance)
    {}

    double tolerance() const { return m_tolerance; }

private:
    double m_tolerance;
};
