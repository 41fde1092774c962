/*
 * Turns points into an interpolating cubic spline and a spline back into points. The points are
 * first cleared of repeats, then given parameters, and a linear system yields the control points.
 * Open curves take their end conditions from the tangents, while periodic ones take the seam
 * derivative that makes the second derivative continuous. The member curve is replaced once the
 * new one is complete.
 */
#include "sdk/geometry/OdGeNurbCurve3d.h"

#include "sdk/geometry/OdGeRounding.h"
#include "sdk/geometry/numerics/OdGeSplineNumerics.h"

namespace {

constexpr int kCubic = 3;

/// The points without repeats, and for a periodic spline with the first again at the end.
OdGePoint3dArray pathOf(const OdGeFitData& fit)
{
    OdGePoint3dArray path;
    const auto add = [&](const OdGePoint3d& point) {
        // Drops neighbouring repeats, which would give two equal parameters. A point that returns
        // later in the path is kept.
        if (path.empty() || !point.isEqualTo(path.last(), OdGe::toleranceAt(OdGeContext::gTol, point)))
            path.append(point);
    };
    std::ranges::for_each(fit.points, add);
    if (fit.periodic && path.size() > 1) {
        add(fit.points.first());
        // The last point may merely be close to the first, so it is overwritten to close the path
        // exactly.
        path.last() = fit.points.first();
    }
    return path;
}

double knotStep(double chord, OdGe::KnotParameterization kind)
{
    return kind == OdGe::kUniform ? 1 : kind == OdGe::kSqrtChord ? std::sqrt(chord) : chord;
}

/// The cubics through a path, which differ in their end derivatives.
class CubicsThrough {
public:
    CubicsThrough(const OdGePoint3dArray& path, OdGe::KnotParameterization kind) : m_path(path)
    {
        double chords = 0;
        for (int i = 1; i < path.size(); ++i) {
            const double chord = path[i].distanceTo(path[i - 1]);
            chords += chord;
            m_params.append(m_params.last() + knotStep(chord, kind));
        }
        // The average speed over the path, used as the length of end derivatives. Chords 2 and 4
        // with uniform knots give 6 / 2 = 3. The path needs two distinct points, or this divides
        // by zero.
        m_speed = chords / m_params.last();
    }

    OdGeNurbCurve3d withTangents(const OdGeVector3d& start, const OdGeVector3d& end) const
    {
        const auto derivative = [&](const OdGeVector3d& tangent) {
            return tangent.isZeroLength() ? std::nullopt : std::optional(tangent.normal() * m_speed);
        };
        return withDerivatives(derivative(start), derivative(end));
    }

    /// In each coordinate, the jump of the second derivative at the seam is linear in the first derivative there, so
    /// two trials give the one that removes it.
    OdGeNurbCurve3d smoothAtSeam() const
    {
        const auto jumpWith = [&](const OdGeVector3d& derivative) {
            const OdGeNurbCurve3d trial = withDerivatives(derivative, derivative);
            return trial.evaluate(m_params.last()).second - trial.evaluate(0).second;
        };
        const OdGeVector3d atRest = jumpWith({});
        // The slope is the same in x, y and z, so measuring it in x is enough. With a jump of 6 at
        // rest and 2 at speed 2, the slope is -2 and the derivative sought is 3.
        const double jumpPerSpeed = (jumpWith({m_speed, 0, 0}).x - atRest.x) / m_speed;
        return withDerivatives(-atRest / jumpPerSpeed, -atRest / jumpPerSpeed);
    }

private:
    /// A free end does not bend.
    OdGeNurbCurve3d withDerivatives(const std::optional<OdGeVector3d>& start,
                                    const std::optional<OdGeVector3d>& end) const
    {
        const OdGePoint3d origin = m_path.first();
        const double last = m_params.last();
        std::vector<OdGe::SplineCondition> conditions;
        for (int i = 0; i < m_path.size(); ++i)
            conditions.push_back({m_params[i], 0, m_path[i] - origin});
        // The two end conditions bring the count to that of the control points, two more than the
        // path has points. They are inserted next to the ends to keep the parameters in order.
        conditions.insert(conditions.begin() + 1, {0, start ? 1 : 2, start.value_or(OdGeVector3d())});
        conditions.insert(conditions.end() - 1, {last, end ? 1 : 2, end.value_or(OdGeVector3d())});

        OdGeDoubleArray knots{0, 0, 0};
        knots.append(m_params);
        knots.append({last, last, last});
        OdGePoint3dArray points;
        for (const OdGeVector3d& offset : OdGe::solveControlPoints(kCubic, knots, conditions))
            points.append(origin + offset);
        // Removes the rounding of the solver, so the curve ends exactly on the given point.
        points.last() = m_path.last();
        return {kCubic, knots, points};
    }

    OdGePoint3dArray m_path;
    OdGeDoubleArray m_params{0};
    double m_speed = 1;
};

} // namespace

OdResult OdGeNurbCurve3d::interpolate(const OdGeFitData& fit)
{
    const OdGePoint3dArray path = pathOf(fit);
    if (path.size() < 2 || !std::ranges::all_of(fit.points, [](const OdGePoint3d& point) {
            return std::isfinite(point.asVector().length());
        }))
        return eInvalidInput;
    try {
        const CubicsThrough cubics(path, fit.knots);
        *this = fit.periodic ? cubics.smoothAtSeam() : cubics.withTangents(fit.startTangent, fit.endTangent);
    } catch (const OdError&) {
        return eInvalidInput;
    }
    // Has to follow the assignment above, which replaces the flag along with the rest.
    m_periodic = fit.periodic;
    return eOk;
}

OdGeFitData OdGeNurbCurve3d::toFitData() const
{
    OdGeFitData fit;
    for (double param : breakParams())
        fit.points.append(evalPoint(param));
    fit.periodic = m_periodic;
    if (m_periodic) {
        // The last break repeats the first point across the seam.
        fit.points.removeLast();
    } else {
        fit.startTangent = tangentAt(interval().lowerBound());
        fit.endTangent = tangentAt(interval().upperBound());
    }
    return fit;
}
