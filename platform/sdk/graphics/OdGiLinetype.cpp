/*
 * Lays a pattern of dashes, gaps and labels along a line and hands the pieces to visitors. layOut
 * fits the pattern to the line's length and shifts the range into pattern coordinates, repeat
 * walks it there, and the callbacks shift the results back.
 */
#include "sdk/graphics/OdGiLinetype.h"

OdGiLinetype::OdGiLinetype(std::vector<Element> elements)
    : m_elements(std::make_shared<const std::vector<Element>>(std::move(elements)))
{
    for (const Element& element : *m_elements)
        m_period += std::abs(element.length);
}

OdGiLinetype OdGiLinetype::scaledBy(double factor) const
{
    OdGiLinetype scaled = *this;
    scaled.m_scale *= factor;
    return scaled;
}

void OdGiLinetype::layOut(double total, double from, double to, const DashVisitor& dash,
                          const LabelVisitor& label) const
{
    constexpr double kRounding = 1e-9;
    // The rounding lets a length just short of a whole multiple count as one. A line shorter than
    // a period, or a zero period, which gives infinity or NaN, gets one unbroken dash.
    const double repeats = std::floor(total / period() + kRounding);
    if (!(repeats >= 1) || std::isinf(repeats)) {
        dash(from, to);
        return;
    }

    // The line's ends lie in the middle of the first dash, which is stretched by what is left over.
    const double firstDash = std::max(m_elements->front().length, 0.0) * m_scale;
    // With a dash of 2 and a gap of 1 on a length of 10, 3 repeats leave 1 over: headEnd is 1.5,
    // tailStart 8.5 and origin -0.5, so the inner dashes run from 2.5 to 4.5 and 5.5 to 7.5.
    const double leftOver = std::max(total - repeats * period(), 0.0);
    const double headEnd = (leftOver + firstDash) / 2;
    const double tailStart = total - headEnd;
    const double origin = headEnd - firstDash;
    const double slack = period() * kRounding;

    if (from <= headEnd)
        dash(from, std::min(to, headEnd));
    // Starting a slack early keeps a label at the very end of the first dash; the slivers of the
    // end dashes are dropped in the callback.
    repeat(
        std::max(from, headEnd - slack) - origin, std::min(to, tailStart) - origin,
        [&](double start, double end) {
            if (end + origin > headEnd + slack && start + origin < tailStart - slack)
                dash(start + origin, end + origin);
        },
        [&](double at, const Label& text) {
            if (label)
                label(at + origin, text);
        });
    if (to >= tailStart)
        dash(std::max(from, tailStart), to);
}

void OdGiLinetype::repeat(double from, double to, const DashVisitor& dash, const LabelVisitor& label) const
{
    if (!(period() > 0))
        return;
    const double first = std::floor(from / period());
    // Counting from 0 keeps the loop advancing even where first is too large for adding 1 to
    // change it.
    for (double count = 0, last = std::floor(to / period()) - first; count <= last; ++count) {
        double start = (first + count) * period();
        for (const Element& element : *m_elements) {
            const double end = start + std::abs(element.length) * m_scale;
            if (element.length >= 0 && end >= from && start <= to)
                dash(std::max(start, from), std::min(end, to));
            // The range is half-open, so two adjoining ranges do not both give a label at their
            // shared end.
            if (element.label && label && end >= from && end < to)
                label(end, *element.label);
            start = end;
        }
    }
}
