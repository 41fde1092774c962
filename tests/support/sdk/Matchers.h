#pragma once

#include "support/sdk/Entities.h"

#include <gmock/gmock.h>

#include <ostream>

// Matchers for points and entities. Those for entities take a pointer of any class, or an id.

inline constexpr double kTestTolerance = 1e-7;

/// Its class and its geometry, for a failure message.
std::string describeEntity(const OdDbObject* object);

void PrintTo(const OdGePoint2d& point, std::ostream* out);
void PrintTo(const OdGePoint3d& point, std::ostream* out);
void PrintTo(const OdGeVector3d& vector, std::ostream* out);
void PrintTo(const OdGeExtents3d& box, std::ostream* out);
template <std::derived_from<OdDbObject> T>
void PrintTo(const OdSmartPtr<T>& object, std::ostream* out)
{
    *out << describeEntity(object);
}

/// Also of vectors, and of points in the plane.
class PointMatcher {
public:
    using is_gtest_matcher = void;

    PointMatcher(const OdGePoint3d& expected, double tolerance) : m_expected(expected), m_tolerance(tolerance) {}

    bool MatchAndExplain(const OdGePoint3d& point, std::ostream* explanation) const;
    bool MatchAndExplain(const OdGePoint2d& point, std::ostream* explanation) const;
    bool MatchAndExplain(const OdGeVector3d& vector, std::ostream* explanation) const;
    bool MatchAndExplain(const OdGeVector2d& vector, std::ostream* explanation) const;
    void DescribeTo(std::ostream* out) const;
    void DescribeNegationTo(std::ostream* out) const;

private:
    OdGePoint3d m_expected;
    double m_tolerance;
};

class EntityMatcher {
public:
    using is_gtest_matcher = void;
    using Test = std::function<bool(const OdDbObject*)>;

    EntityMatcher(std::string description, Test test) : m_description(std::move(description)), m_test(std::move(test))
    {}

    bool MatchAndExplain(const OdDbObject* object, std::ostream* explanation) const;
    bool MatchAndExplain(OdDbObjectId id, std::ostream* explanation) const;
    void DescribeTo(std::ostream* out) const { *out << "is " << m_description; }
    void DescribeNegationTo(std::ostream* out) const { *out << "is not " << m_description; }

private:
    std::string m_description;
    Test m_test;
};

PointMatcher IsNear(const TestPoint& expected, double tolerance = kTestTolerance);

/// In either direction.
EntityMatcher IsLine(const TestPoint& start, const TestPoint& end, double tolerance = kTestTolerance);
EntityMatcher IsCircle(const TestPoint& center, double radius, double tolerance = kTestTolerance);
EntityMatcher IsArc(const TestPoint& center, double radius, double tolerance = kTestTolerance);
EntityMatcher IsArc(const TestPoint& center, double radius, const TestPoint& start, const TestPoint& end,
                    double tolerance = kTestTolerance);
/// A lightweight or a 2D polyline with these vertices, in this order.
EntityMatcher IsPolyline(const std::vector<TestVertex>& vertices, bool closed = false,
                         double tolerance = kTestTolerance);
/// Any curve that runs from the one point to the other.
EntityMatcher RunsBetween(const TestPoint& start, const TestPoint& end, double tolerance = kTestTolerance);
/// Any curve that has the points on it.
EntityMatcher PassesThrough(const std::vector<TestPoint>& points, double tolerance = kTestTolerance);
