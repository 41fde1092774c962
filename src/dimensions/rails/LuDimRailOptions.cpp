#include "dimensions/rails/LuDimRailOptions.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/geometry/OdGeConstants.h"

#include <cmath>

namespace LuDimRail {
namespace {

/// A step this small is taken for none.
constexpr double kNoStep = 1e-10;

/// Rounding of the quotient must not turn an exact half into a little less.
constexpr double kHalfTolerance = 1e-9;

/// The whole part of a count of steps, with an exact half going up.
double roundHalfUp(double steps)
{
    const double whole = std::floor(steps);
    return steps - whole >= 0.5 - kHalfTolerance ? whole + 1 : whole;
}

} // namespace

Options::Options(const CLuDatabase* database)
{
    Load(database);
}

void Options::Load(const CLuDatabase* database)
{
    m_firstOffset = database->get(OdVar::DIMRAILFIRSTOFFSET);
    m_offset = database->get(OdVar::DIMRAILOFFSET);
    m_angleStep = database->get(OdVar::DIMRAILANGLE);
    m_enabled = database->get(OdVar::DIMRAILSENABLED) != 0;
}

void Options::Save(CLuDatabase* database) const
{
    database->set(OdVar::DIMRAILFIRSTOFFSET, m_firstOffset);
    database->set(OdVar::DIMRAILOFFSET, m_offset);
    database->set(OdVar::DIMRAILANGLE, m_angleStep);
    database->set(OdVar::DIMRAILSENABLED, m_enabled ? 1 : 0);
}

double Options::GetNearestOffset(double distance) const
{
    if (std::abs(m_offset) <= kNoStep)
        return distance;
    const double size = std::abs(distance);
    if (m_firstOffset - m_offset > size)
        return distance;
    const double steps = roundHalfUp((size - m_firstOffset) / m_offset);
    if (!std::isfinite(steps) || steps < 0)
        return distance;
    const double rail = m_firstOffset + steps * m_offset;
    return distance < 0 ? -rail : rail;
}

double Options::GetNearestAngle(double angle) const
{
    if (std::abs(m_angleStep) <= kNoStep || !std::isfinite(angle))
        return angle;
    double turn = std::fmod(angle, kTwoPi);
    if (turn < 0)
        turn += kTwoPi;
    const double steps = roundHalfUp(turn / m_angleStep);
    if (steps < 0)
        return angle;
    const double rail = steps * m_angleStep;
    if (rail > kTwoPi || kTwoPi - rail < m_angleStep / 2)
        return 0;
    return rail;
}

} // namespace LuDimRail
