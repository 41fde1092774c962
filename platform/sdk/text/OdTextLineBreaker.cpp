#include "sdk/text/OdTextLineBreaker.h"

namespace {

/// Keeps a line that was made to fit its frame from wrapping by rounding, in text heights.
constexpr double kSlack = 1e-6;

} // namespace

OdTextLineBreaker::OdTextLineBreaker(double start, double limit, double textHeight)
    : m_pen(start), m_limit(limit + kSlack * textHeight)
{}

bool OdTextLineBreaker::place(const Item& item)
{
    const std::size_t index = m_placed++;
    if (m_hasText && (item.breaksBefore || (!item.isBlank && m_previousBreaksAfter)))
        m_break = index;
    const double begin = m_pen;
    m_pen += item.width;
    m_previousBreaksAfter = item.breaksAfter;
    if (item.isBlank)
        return true;
    if (begin + item.reach > m_limit) {
        if (m_break > 0)
            return false;
        if (m_withinWords && index > 0) {
            m_break = index;
            return false;
        }
    }
    m_hasText = true;
    return true;
}
