/*
 * Maps between an entity's parameter and the geometric curves behind it. A path is either one
 * curve with a parameter span or a chain whose segment number i covers i to i + 1 and is built by
 * a callback on request. Parameters from outside go through accept before indexAt or distanceAt
 * uses them.
 */
#include "sdk/entities/curves/OdDbCurvePath.h"

#include "sdk/geometry/OdGeRounding.h"

namespace {

// Maps linearly: 3.25 in the span 3 to 4 lands at 2 in the interval 0 to 8. Equal intervals return
// the value as it is, which also keeps infinite bounds out of the arithmetic, and an empty source
// interval maps to the start of the target.
double mapped(double value, const OdGeInterval& from, const OdGeInterval& to)
{
    if (from == to)
        return value;
    return to.eval(from.length() > 0 ? (value - from.lowerBound()) / from.length() : 0);
}

// Lengths are measured from the curve's start, or from parameter 0 if it has none.
double originOf(const OdGeCurve3d& curve)
{
    return curve.interval().isBoundedBelow() ? curve.interval().lowerBound() : 0;
}

} // namespace

double OdDbCurvePath::Stretch::toCurve(double entityParam) const
{
    return mapped(entityParam, params, curve->interval());
}

double OdDbCurvePath::Stretch::toEntity(double curveParam) const
{
    return mapped(curveParam, curve->interval(), params);
}

double OdDbCurvePath::Stretch::rate() const
{
    return params.isBounded() && params.length() > 0 ? curve->interval().length() / params.length() : 1;
}

// Members are initialised in the order of their declaration, so m_params has to be declared before
// m_curve; otherwise the interval would be read from a pointer already moved away.
OdDbCurvePath::OdDbCurvePath(std::shared_ptr<const OdGeCurve3d> curve)
    : m_count(1), m_params(curve->interval()), m_curve(std::move(curve))
{}

OdDbCurvePath::OdDbCurvePath(std::shared_ptr<const OdGeCurve3d> curve, const OdGeInterval& params)
    : m_count(1), m_params(params), m_curve(std::move(curve))
{}

OdDbCurvePath::OdDbCurvePath(int count, std::function<OdGeCurve3dPtr(int)> segment)
    : m_count(count), m_params(0, count), m_segment(std::move(segment))
{}

OdDbCurvePath::Stretch OdDbCurvePath::operator[](int index) const
{
    if (index < 0 || index >= m_count)
        throw OdError_InvalidIndex();
    // A chain calls its callback each time, so keep the stretch instead of indexing again.
    return isChain() ? Stretch{m_segment(index), OdGeInterval(index, index + 1)} : Stretch{m_curve, m_params};
}

int OdDbCurvePath::indexAt(double param) const
{
    // A joint belongs to the segment after it, but the end of the chain to the last one: with
    // three segments 1.0 gives 1 and 3.0 gives 2. The path must not be empty, as clamp needs
    // ordered bounds.
    return isChain() ? static_cast<int>(std::clamp(param, 0.0, m_count - 1.0)) : 0;
}

std::optional<double> OdDbCurvePath::accept(double param, bool periodic) const
{
    if (empty() || !std::isfinite(param))
        return std::nullopt;
    const double tolerance = std::max(OdGeContext::gTol.equalPoint(), OdGe::kRoundingError * std::abs(param));
    if (m_params.contains(param, tolerance))
        return m_params.clamp(param);
    if (!periodic || m_params.length() == 0)
        return std::nullopt;
    // The floor also brings negative values into range: over 0 to 2 pi, 7 becomes about 0.72 and
    // -1 about 5.28.
    const double turns = (param - m_params.lowerBound()) / m_params.length();
    return m_params.eval(turns - std::floor(turns));
}

std::optional<double> OdDbCurvePath::paramOf(const OdGePoint3d& point) const
{
    for (int index = 0; index < m_count; ++index) {
        const Stretch stretch = (*this)[index];
        // Where the curve meets itself, the earliest segment through the point wins.
        if (const auto param = stretch.curve->paramOf(point))
            return stretch.toEntity(*param);
    }
    return std::nullopt;
}

double OdDbCurvePath::distanceAt(double param) const
{
    const int last = indexAt(param);
    double distance = 0;
    for (int index = 0; index < last; ++index)
        distance += (*this)[index].curve->length();
    const Stretch stretch = (*this)[last];
    return distance + stretch.curve->lengthBetween(originOf(*stretch.curve), stretch.toCurve(param));
}

std::optional<double> OdDbCurvePath::paramAtDistance(double distance) const
{
    if (!std::isfinite(distance))
        return std::nullopt;
    // The lengths of many segments add up with more error than one has.
    const OdGeTol tolerance = std::max(OdGeContext::gTol.equalPoint(), OdGe::kRoundingError * m_count * distance);
    for (int index = 0; index < m_count; ++index) {
        const Stretch stretch = (*this)[index];
        if (const auto param = stretch.curve->paramAtLength(originOf(*stretch.curve), distance, tolerance))
            return stretch.toEntity(*param);
        // What remains is measured on the next segment: with lengths 3 and 4, distance 5 lies 2
        // along the second. The tolerance is fixed before the loop because the distance shrinks
        // here.
        distance -= stretch.curve->length();
    }
    return std::nullopt;
}
