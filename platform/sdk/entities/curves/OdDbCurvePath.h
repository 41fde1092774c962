#pragma once

#include "sdk/geometry/OdGeCurve3d.h"

#include <functional>

/// The geometry of a curve entity: one geometric curve, or the segments of a polyline, each made when it is asked for.
/// It is a value, and stays as it is when the entity changes.
class OdDbCurvePath {
public:
    /// One geometric curve, and the entity's parameters that it covers.
    struct Stretch {
        std::shared_ptr<const OdGeCurve3d> curve;
        OdGeInterval params;

        double toCurve(double entityParam) const;
        double toEntity(double curveParam) const;
        /// How fast the curve's parameter grows with the entity's.
        double rate() const;
    };

    /// Of an entity that has no geometry yet.
    OdDbCurvePath() = default;
    /// With the curve's own parameters.
    explicit OdDbCurvePath(std::shared_ptr<const OdGeCurve3d> curve);
    OdDbCurvePath(std::shared_ptr<const OdGeCurve3d> curve, const OdGeInterval& params);
    /// Segment s covers the parameters from s to s + 1.
    OdDbCurvePath(int count, std::function<OdGeCurve3dPtr(int)> segment);

    int size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    bool isChain() const { return m_segment != nullptr; }
    Stretch operator[](int index) const;
    OdGeInterval params() const { return m_params; }
    /// The stretch that starts at a parameter or runs through it; the last one at the end.
    int indexAt(double param) const;

    /// The parameter, if it is on the path, brought into its range. A periodic path takes it on any turn.
    std::optional<double> accept(double param, bool periodic) const;
    /// The first parameter at which the path runs through a point.
    std::optional<double> paramOf(const OdGePoint3d& point) const;
    /// Measured from the start, or from parameter zero on a path that has none.
    double distanceAt(double param) const;
    std::optional<double> paramAtDistance(double distance) const;

private:
    int m_count = 0;
    OdGeInterval m_params{0, 0};
    std::shared_ptr<const OdGeCurve3d> m_curve;
    std::function<OdGeCurve3dPtr(int)> m_segment;
};
