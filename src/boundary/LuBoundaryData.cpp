/*
 * Empties boundary records and compares them. Two records are equal when every loop of one can be
 * laid on the loop of the same index in the other by a cyclic shift of its vertices. The shift
 * found from the vertices is then reused for the bulges, so the points must be matched first. Loop
 * order and direction count, while sources, segments, edges and flags are left out.
 */
#include "boundary/LuBoundaryData.h"

#include <optional>

namespace {

constexpr double kSameValue = 1e-10;

/// The first shift of the other loop's vertices that lays them on these, in the same direction.
std::optional<unsigned> shiftOnto(const OdArray<OdGePoint2d>& mine, const OdArray<OdGePoint2d>& theirs)
{
    // The other loop is indexed modulo this count, so the caller must first have checked that both
    // are of one size.
    const int count = mine.size();
    if (count == 0)
        return 0u;
    for (int shift = 0; shift < count; ++shift) {
        bool fits = true;
        // With 4 vertices and shift 3, vertex 1 here meets vertex (3 + 1) % 4 = 0 there.
        for (int index = 0; index < count && fits; ++index)
            fits = mine[index].distanceTo(theirs[(shift + index) % count]) <= kSameValue;
        if (fits)
            return static_cast<unsigned>(shift);
    }
    return std::nullopt;
}

} // namespace

CLuBoundaryData::CLuBoundaryData()
{
    clear();
}

CLuBoundaryData::~CLuBoundaryData() = default;

void CLuBoundaryData::clear()
{
    m_loopPoints.clear();
    m_loopBulges.clear();
    m_loopObjectIds.clear();
    m_loopSegments.clear();
    m_loopSegmentIds.clear();
    m_loopEdges.clear();
    m_polylineLoops.clear();
    m_textboxLoops.clear();
    m_profile.clear();
    m_isValid = false;
}

bool CLuBoundaryData::operator==(const CLuBoundaryData& other) const
{
    if (m_loopPoints.size() != other.m_loopPoints.size() || m_loopBulges.size() != other.m_loopBulges.size())
        return false;
    std::vector<unsigned> shifts(m_loopPoints.size(), 0);
    for (std::size_t loop = 0; loop < m_loopPoints.size(); ++loop) {
        if (m_loopPoints[loop].size() != other.m_loopPoints[loop].size())
            return false;
        const auto shift = shiftOnto(m_loopPoints[loop], other.m_loopPoints[loop]);
        if (!shift)
            return false;
        shifts[loop] = *shift;
    }
    for (std::size_t loop = 0; loop < m_loopBulges.size(); ++loop) {
        const OdArray<double>& mine = m_loopBulges[loop];
        const OdArray<double>& theirs = other.m_loopBulges[loop];
        if (mine.size() != theirs.size())
            return false;
        const int shift = loop < shifts.size() ? static_cast<int>(shifts[loop]) : 0;
        for (int index = 0; index < mine.size(); ++index)
            if (std::abs(mine[index] - theirs[(shift + index) % mine.size()]) > kSameValue)
                return false;
    }
    return true;
}
