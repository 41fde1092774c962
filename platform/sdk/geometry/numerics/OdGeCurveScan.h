#pragma once

#include "sdk/geometry/OdGeBoxTree.h"
#include "sdk/geometry/OdGeCurve3d.h"

#include <functional>

/// A bounded curve sampled so finely that it hardly turns between neighbours, for finding parameters that have no
/// closed form. It refers to the curve, which must outlive it.
class OdGeCurveScan {
public:
    using Function = std::function<double(const OdGeCurvePoint&)>;

    explicit OdGeCurveScan(const OdGeCurve3d& curve);

    /// Where the function changes its sign, in curve order. At a corner it may do so without being zero.
    OdGeDoubleArray signChanges(const Function& function) const;
    double closestParamTo(const OdGePoint3d& point) const;

    /// For many questions about a long curve: a box round each step from one sample to the next, and whether the curve
    /// comes nearer to a point than a distance during that step.
    std::vector<OdGeExtents3d> stepBoxes() const;
    bool comesNearer(int step, const OdGePoint3d& point, double distance) const;
    /// The closest parameter to a point that the curve comes within `reach` of, asking only the steps near it; none
    /// when the curve stays farther away. `steps` is the tree of the step boxes.
    std::optional<double> closestParamWithin(const OdGePoint3d& point, double reach, const OdGeBoxTree& steps) const;

private:
    struct Sample {
        double param = 0;
        OdGeCurvePoint at;
    };

    Sample sampleAt(double param) const { return {param, m_curve.evaluate(param)}; }
    void extendTo(const Sample& next, int halvingsLeft);
    double rootBetween(const Sample& low, const Sample& high, const Function& function) const;
    /// Where the curve stops approaching a point during a step, unless that is plainly beyond `reach`.
    std::optional<double> passingParam(size_t step, const OdGePoint3d& point, double reach) const;

    const OdGeCurve3d& m_curve;
    std::vector<Sample> m_samples;
};
