/*
 * Keeps a dimension setting's values and its list of attached dimensions consistent. The list is
 * edited in place, numbers are repaired one by one without reporting failure, and comparison looks
 * only at the setting's own properties.
 */
#include "dimensions/palette/LuDimItem.h"

#include <cmath>

namespace {

bool isWithin(int value, int lowest, int highest)
{
    return value >= lowest && value <= highest;
}

} // namespace

void CLuDimItem::attachDimension(const OdArray<OdDbObjectId>& ids)
{
    for (const OdDbObjectId& id : ids) {
        // The test sees ids appended earlier in this loop, so a repeat within the argument is also
        // added once.
        if (!m_dimIds.contains(id))
            m_dimIds.append(id);
    }
}

void CLuDimItem::dettachDimenson(const OdArray<OdDbObjectId>& ids)
{
    for (const OdDbObjectId& id : ids)
        m_dimIds.remove(id);
}

void CLuDimItem::limitToValidRanges()
{
    if (!isWithin(m_toleranceDisplay, kNone, kBasic))
        m_toleranceDisplay = kNone;
    // Values are reset, not clamped: a precision of 9 becomes 0, not 8.
    if (!isWithin(m_tolerancePrecision, 0, 8))
        m_tolerancePrecision = 0;
    if (!isWithin(m_unitPrecision, 0, 8))
        m_unitPrecision = 0;
    if (!isWithin(m_offsetText, 0, 2))
        m_offsetText = 0;
    // Zero is outside this range, so the fallback is 5.
    if (!isWithin(m_textJustification, 1, 9))
        m_textJustification = kMiddleCenter;
    // A limit that is no number would reach the dimensions' variables and pictures.
    for (double* value : {&m_dimensionValue, &m_toleranceLimitLower, &m_toleranceLimitUpper}) {
        // Infinities are replaced as well as NaN.
        if (!std::isfinite(*value))
            *value = 0.0;
    }
}

// The left side must be a record: comparing two pointers compares addresses instead.
bool CLuDimItem::operator==(const CLuDimItem* other) const
{
    if (!other)
        return false;
    return m_toleranceDisplay == other->m_toleranceDisplay && m_tolerancePrecision == other->m_tolerancePrecision &&
           m_unitPrecision == other->m_unitPrecision && m_parenthesis == other->m_parenthesis &&
           m_centerDimension == other->m_centerDimension && m_textJustification == other->m_textJustification &&
           m_textAbove == other->m_textAbove && m_textBelow == other->m_textBelow &&
           m_textAfter == other->m_textAfter && m_textBefore == other->m_textBefore &&
           m_overrideText == other->m_overrideText && m_offsetText == other->m_offsetText &&
           m_toleranceLimitLower == other->m_toleranceLimitLower &&
           m_toleranceLimitUpper == other->m_toleranceLimitUpper;
}
