/*
 * Draws the random points, directions, motions and curves of the geometry tests from one
 * generator. Every draw goes through number(), so a figure depends on all the draws before it in
 * the same test. The seed is fixed and googletest builds a new fixture for each test, so a test
 * gets the same figures whichever others ran before it.
 */
#pragma once

#include "sdk/geometry/OdGeCircArc3d.h"
#include "sdk/geometry/OdGeEllipArc3d.h"
#include "sdk/geometry/OdGeLine3d.h"
#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

#include <gtest/gtest.h>

#include <random>

inline constexpr OdGeVector3d kUp = OdGeVector3d::kZAxis;

#define EXPECT_CLOSE(a, b, tolerance) EXPECT_LE(((a) - (b)).length(), tolerance)

/// Repeatable random curves in the xy plane, about twenty units across.
class RandomFigures : public testing::Test {
protected:
    // Has to match the number of cases in curve(). Tests that pair curve(i) with curve(i / kKinds)
    // meet each pair of kinds once in kKinds * kKinds steps.
    static constexpr int kKinds = 7;

    double number(double low, double high) { return std::uniform_real_distribution(low, high)(m_random); }
    OdGePoint3d point() { return {number(-10, 10), number(-10, 10), 0}; }
    OdGeVector3d direction() { return OdGeVector3d{number(-1, 1), number(-1, 1), number(-1, 1)}.normal(); }
    double paramOn(const OdGeCurve3d& curve) { return curve.interval().eval(number(0.05, 0.95)); }

    OdGePoint3dArray points(int count)
    {
        OdGePoint3dArray all;
        while (all.size() < count)
            all.append(point());
        return all;
    }

    /// Turns a figure into any plane and moves it the given distance.
    OdGeMatrix3d motion(double distance)
    {
        const OdGeMatrix3d shift = OdGeMatrix3d::translation(direction() * distance);
        const double angle = number(0, kTwoPi);
        return shift * OdGeMatrix3d::rotation(angle, direction());
    }

    OdGeCurve3dPtr curve(int kind)
    {
        // The sweep is at most 6, less than a full turn of about 6.28, so these arcs stay open.
        const double start = number(0, kTwoPi), end = start + number(0.5, 6);
        const OdGeVector3d axis(OdGeVector2d::polar(number(0, kTwoPi)));
        OdGeNurbCurve3d fitted;
        switch (kind % kKinds) {
        case 0:
            // Braces make the draws run from left to right; in parentheses their order would be
            // left to the compiler, and the figures with it.
            return OdGeLineSeg3d{point(), point()}.copy();
        case 1:
            return OdGeCircArc3d{point(), kUp, axis, number(1, 10), start, end}.copy();
        case 2:
            return OdGeEllipArc3d{point(), axis, axis.perpVector(), number(6, 10), number(0.5, 6), start, end}.copy();
        case 3:
            // The negated minor axis makes this full ellipse run clockwise seen from above, so its
            // signed area is negative.
            return OdGeEllipArc3d{point(), axis, -axis.perpVector(), number(6, 10), number(0.5, 6)}.copy();
        case 4:
            odCheck(fitted.interpolate({.points = points(6)}));
            return fitted.copy();
        case 5:
            return OdGeNurbCurve3d{2, OdGeKnotVector(), points(5), {1, number(0.3, 3), 2, number(0.3, 3), 1}}.copy();
        default:
            return OdGeNurbCurve3d(3, OdGeKnotVector(), points(5), {}, true).copy();
        }
    }

    static OdGePoint3dArray densely(const OdGeCurve3d& curve, int count = 2000)
    {
        OdGePoint3dArray samples;
        curve.appendSamplePoints(count, samples);
        return samples;
    }

private:
    std::mt19937 m_random{7};
};
