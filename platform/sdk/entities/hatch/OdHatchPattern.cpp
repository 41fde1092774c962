/*
 * Cuts a hatch pattern into the strokes that lie inside polygons. For one family of lines at a
 * time, the clipper finds where polygon sides cross the lines, sorts the crossings and takes them
 * in pairs, so that an odd number of polygons means inside. Dashes are then laid along the stretch
 * between the two crossings of a pair. Work is summed over the whole pattern, and passing the
 * limit gives up all strokes, not just the rest.
 */
#include "sdk/entities/hatch/OdHatchPattern.h"

#include "sdk/geometry/OdGeMatrix2d.h"

#include <algorithm>

namespace {

/// Counts crossings and dashes together, so it bounds both time and memory.
constexpr double kMostWork = 1e6;

/// Clips one family of lines after another, in coordinates in which line n of the family is y = n.
class Clipper {
public:
    explicit Clipper(const std::vector<OdGePoint2dArray>& polygons) : m_polygons(polygons) {}

    /// False when the work has become too much.
    bool add(const OdHatchPatternLine& family)
    {
        m_family = &family;
        m_direction = OdGeVector2d::polar(family.angle);
        // The signed distance between neighbouring lines: at angle 0, an offset of (3, 2) gives 2.
        // At zero the lines coincide and cannot be numbered, so the family is skipped without
        // counting as a failure.
        m_spacing = m_direction.crossProduct(family.offset);
        if (m_spacing == 0)
            return true;
        m_period = 0;
        for (const double dash : family.dashes)
            m_period += std::abs(dash);

        m_crossings.clear();
        if (!std::ranges::all_of(m_polygons, [&](const OdGePoint2dArray& polygon) { return cross(polygon); }))
            return false;
        std::ranges::sort(m_crossings);
        // Sorting goes by line first and then along it, and a line has an even number of
        // crossings, so a pair never spans two lines.
        for (std::size_t index = 0; index + 1 < m_crossings.size(); index += 2) {
            if (!addStretch(m_crossings[index].line, m_crossings[index].along, m_crossings[index + 1].along))
                return false;
        }
        return true;
    }

    /// Of their exact number, as a hatch keeps them.
    std::vector<OdHatchStroke> takeStrokes()
    {
        m_strokes.shrink_to_fit();
        return std::move(m_strokes);
    }

private:
    struct Crossing {
        // The order of these members is the sort order, which the pairing of crossings relies on.
        double line;
        double along;
        auto operator<=>(const Crossing&) const = default;
    };

    /// Work that is not a number is too much as well.
    bool afford(double work) { return (m_work += work) <= kMostWork; }

    OdGePoint2d local(const OdGePoint2d& point) const
    {
        const OdGeVector2d step = point - m_family->basePoint;
        // Dividing by the signed spacing makes y the line number, also when the offset points to
        // the negative side.
        return {m_direction.dotProduct(step), m_direction.crossProduct(step) / m_spacing};
    }

    bool cross(const OdGePoint2dArray& polygon)
    {
        for (int index = 0; index < polygon.size(); ++index) {
            OdGePoint2d low = local(polygon[index]);
            OdGePoint2d high = local(polygon[(index + 1) % polygon.size()]);
            if (high.y < low.y)
                std::swap(low, high);
            // A side has its lower end and not its upper one, so each line is crossed an even number of times.
            const double first = std::ceil(low.y);
            const double count = std::ceil(high.y) - first;
            if (!std::isfinite(high.x - low.x) || !afford(count))
                return false;
            for (int step = 0; step < count; ++step) {
                const double line = first + step;
                m_crossings.push_back({line, low.x + (high.x - low.x) * ((line - low.y) / (high.y - low.y))});
            }
        }
        return true;
    }

    bool addStretch(double line, double from, double to)
    {
        const double shift = line * m_direction.dotProduct(m_family->offset);
        const OdGePoint2d origin = m_family->basePoint + m_direction.perpVector() * (line * m_spacing);
        const auto stroke = [&](double start, double end) {
            m_strokes.push_back({origin + m_direction * start, origin + m_direction * end});
        };
        if (m_period == 0) {
            if (from < to)
                stroke(from, to);
            return true;
        }

        // With a shift of 6 and a period of 10, a stretch from 25 to 47 starts in repeat 1, at 16,
        // and needs 4 repeats to reach its end.
        const double first = std::floor((from - shift) / m_period);
        const double repeats = std::floor((to - shift) / m_period) - first + 1;
        if (!afford(repeats * m_family->dashes.size()))
            return false;
        for (int repeat = 0; repeat < repeats; ++repeat) {
            double position = shift + (first + repeat) * m_period;
            for (const double dash : m_family->dashes) {
                const double start = std::max(position, from);
                const double end = std::min(position + dash, to);
                // Clipping leaves a dash only where some length remains. A dot remains where its
                // position is within the stretch, ends included, and a gap never draws.
                if (dash > 0 ? start < end : dash == 0 && start == end)
                    stroke(start, end);
                position += std::abs(dash);
            }
        }
        return true;
    }

    // A reference, so the polygons must outlive the clipper.
    const std::vector<OdGePoint2dArray>& m_polygons;
    const OdHatchPatternLine* m_family = nullptr;
    OdGeVector2d m_direction;
    double m_spacing = 0;
    double m_period = 0;
    double m_work = 0;
    std::vector<Crossing> m_crossings;
    std::vector<OdHatchStroke> m_strokes;
};

} // namespace

void OdHatchPatternLine::transformBy(const OdGeMatrix2d& matrix)
{
    const OdGeVector2d direction = matrix * OdGeVector2d::polar(angle);
    angle = direction.angle();
    basePoint = matrix * basePoint;
    offset = matrix * offset;
    // Dashes grow by the stretch along the lines alone: doubling x makes a dash of 3 at angle 0 a
    // dash of 6, but leaves one at 90 degrees as it is.
    for (double& dash : dashes)
        dash *= direction.length();
}

std::optional<std::vector<OdHatchStroke>> odClipHatchPattern(const OdHatchPattern& pattern,
                                                             const std::vector<OdGePoint2dArray>& polygons)
{
    Clipper clipper(polygons);
    for (const OdHatchPatternLine& family : pattern) {
        if (!clipper.add(family))
            return std::nullopt;
    }
    return clipper.takeStrokes();
}
