#pragma once

/// How far apart two points, and two vectors, may be and still count as equal.
class OdGeTol {
public:
    constexpr OdGeTol(double both = 1e-10) : OdGeTol(both, both) {}
    constexpr OdGeTol(double point, double vector) : m_point(point), m_vector(vector) {}

    constexpr double equalPoint() const { return m_point; }
    constexpr double equalVector() const { return m_vector; }

private:
    double m_point;
    double m_vector;
};
