/*
 * Keeps temporary vectors for each view and paints them over it. AddVector sorts a vector by its
 * colour into one of two maps and toggles it there, so adding the same vector twice makes it
 * vanish. Each set pairs a list, which keeps the order of adding, with a hash index over the cells
 * of the end points, and the two have to change together. DrawTracker takes the lines of the
 * context's view from both maps, then clips and rounds each one before it is drawn.
 */
#include "trackers/overlays/LuGrVecsTracker.h"

#include "kernel/core/LuColor.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuClip.h"
#include "kernel/views/LuView.h"
#include "sdk/database/values/OdCmEntityColor.h"
#include "sdk/geometry/OdGeContext.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kFirstForegroundColor = 256;
constexpr int kComplement = -1;

/// Points are hashed by cells of this size; equal points that fall into neighbouring cells are found through both.
constexpr double kCell = 1e-6;
// Bounds the cell number so that the cast to a 64-bit integer stays in range. Coordinates beyond
// 1e9, which is 1e15 cells of 1e-6, crowd into the outermost cells, and IsSame still tells them
// apart.
constexpr double kFarthestCell = 1e15;

/// The cells of a coordinate that a point equal to it within the tolerance may fall into: one, or two by a border.
int cellsOf(double value, double tolerance, std::int64_t cells[2])
{
    const double scaled = std::clamp(value / kCell, -kFarthestCell, kFarthestCell);
    const auto cell = static_cast<std::int64_t>(std::floor(scaled));
    const double offset = value - static_cast<double>(cell) * kCell;
    // The value's own cell comes first; Toggle relies on this when it files a new line under
    // triple 0.
    cells[0] = cell;
    // With a tolerance of 1e-10, a value of 3.00005e-6 lies in cell 3 but only 5e-11 above its
    // border, so cell 2 counts as well.
    if (offset < tolerance) {
        cells[1] = cell - 1;
        return 2;
    }
    if (offset > kCell - tolerance) {
        cells[1] = cell + 1;
        return 2;
    }
    return 1;
}

/// Every combination of the neighbouring cells of a point, as up to eight triples.
int cellTriples(const OdGePoint3d& point, std::int64_t triples[8][3])
{
    const double tolerance = OdGeContext::gTol.equalPoint();
    std::int64_t cells[3][2];
    int counts[3];
    for (int axis = 0; axis < 3; ++axis)
        counts[axis] = cellsOf(point[axis], tolerance, cells[axis]);
    int count = 0;
    for (int x = 0; x < counts[0]; ++x) {
        for (int y = 0; y < counts[1]; ++y) {
            for (int z = 0; z < counts[2]; ++z) {
                triples[count][0] = cells[0][x];
                triples[count][1] = cells[1][y];
                triples[count][2] = cells[2][z];
                ++count;
            }
        }
    }
    return count;
}

// The result depends on the order of the arguments, which is why KeyOf sorts the two end hashes
// before it mixes them.
std::uint64_t mix(std::uint64_t seed, std::uint64_t value)
{
    return seed ^ (value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2));
}

std::uint64_t hashTriple(const std::int64_t* triple)
{
    std::uint64_t hash = 0;
    for (int axis = 0; axis < 3; ++axis)
        hash = mix(hash, static_cast<std::uint64_t>(triple[axis]));
    return hash;
}

} // namespace

std::uint64_t CLuGrVecsData::KeyOf(const CLuGrVecsLine& line, const std::int64_t* fromCell,
                                   const std::int64_t* toCell) const
{
    // Either direction gives the same key.
    std::uint64_t a = hashTriple(fromCell);
    std::uint64_t b = hashTriple(toCell);
    if (a > b)
        std::swap(a, b);
    // Whatever IsSame compares besides the points goes into the key in the same reduced form. A
    // highlight of 1 and one of 2 must give the same key, or equal lines would never meet.
    std::uint64_t key = mix(mix(a, b), line.highlight != 0);
    if (m_bColorKindCounts)
        key = mix(key, line.color == kComplement);
    return key;
}

// The test that decides, since different lines may share a hash key. When the colour kind counts,
// colours 1 and 5 still match, but 1 and -1 do not.
bool CLuGrVecsData::IsSame(const CLuGrVecsLine& a, const CLuGrVecsLine& b) const
{
    const bool ends =
        (a.from.isEqualTo(b.from) && a.to.isEqualTo(b.to)) || (a.from.isEqualTo(b.to) && a.to.isEqualTo(b.from));
    const bool colorKind = !m_bColorKindCounts || (a.color == kComplement) == (b.color == kComplement);
    return ends && colorKind && (a.highlight != 0) == (b.highlight != 0);
}

// Searches every pairing of cells that the two ends may fall into, at most 8 by 8 keys, because a
// stored line is filed under one key only. A match is removed; without one the line is appended.
void CLuGrVecsData::Toggle(const CLuGrVecsLine& line)
{
    std::int64_t fromCells[8][3];
    std::int64_t toCells[8][3];
    const int fromCount = cellTriples(line.from, fromCells);
    const int toCount = cellTriples(line.to, toCells);

    Lines::iterator first = m_lines.end();
    for (int f = 0; f < fromCount; ++f) {
        for (int t = 0; t < toCount; ++t) {
            const auto [begin, end] = m_index.equal_range(KeyOf(line, fromCells[f], toCells[t]));
            for (auto candidate = begin; candidate != end; ++candidate) {
                const Lines::iterator entry = candidate->second;
                // Equality within a tolerance can match several stored lines, and the index keeps
                // no order of adding, so the lowest order number picks the earliest.
                if (IsSame(entry->line, line) && (first == m_lines.end() || entry->order < first->order))
                    first = entry;
            }
        }
    }
    if (first != m_lines.end()) {
        // The index entry goes first: finding it needs the list iterator and the key, and erasing
        // the list entry invalidates both.
        const auto [begin, end] = m_index.equal_range(first->key);
        m_index.erase(std::find_if(begin, end, [&](const auto& item) { return item.second == first; }));
        m_lines.erase(first);
        return;
    }
    const std::uint64_t key = KeyOf(line, fromCells[0], toCells[0]);
    m_lines.push_back({line, key, m_nextOrder++});
    // List iterators stay valid while other entries come and go, so the index can hold them.
    m_index.emplace(key, std::prev(m_lines.end()));
}

std::vector<CLuGrVecsLine> CLuGrVecsData::GetLines() const
{
    std::vector<CLuGrVecsLine> lines;
    lines.reserve(m_lines.size());
    for (const Entry& entry : m_lines)
        lines.push_back(entry.line);
    return lines;
}

void CLuGrVecsTracker::AddVector(const CLuView* view, int color, const OdGePoint3d& from, const OdGePoint3d& to,
                                 int highlight)
{
    const CLuGrVecsLine line(color, from, to, highlight);
    // Only the index-coloured sets can hold colour -1, so only they are made to count the colour
    // kind: a complement vector does not cancel one of colour 1.
    if (isForegroundColorLine(line))
        m_foreground.try_emplace(view, false).first->second.Toggle(line);
    else
        m_indexColored.try_emplace(view, true).first->second.Toggle(line);
}

void CLuGrVecsTracker::Clear(const CLuView* view)
{
    if (!view)
        return;
    m_indexColored.erase(view);
    m_foreground.erase(view);
}

std::vector<CLuGrVecsLine> CLuGrVecsTracker::GetVectors(const CLuView* view) const
{
    std::vector<CLuGrVecsLine> lines;
    for (const auto* map : {&m_indexColored, &m_foreground}) {
        if (const auto found = map->find(view); found != map->end()) {
            const std::vector<CLuGrVecsLine> some = found->second.GetLines();
            lines.insert(lines.end(), some.begin(), some.end());
        }
    }
    return lines;
}

bool CLuGrVecsTracker::isForegroundColorLine(const CLuGrVecsLine& line) const
{
    // The sign is dropped, so -256 is a foreground colour just as 256 is, while -1 is not.
    return std::abs(line.color) >= kFirstForegroundColor;
}

QPen CLuGrVecsTracker::getPen(const CLuGrVecsLine& line, const CLuTrackerContext* context) const
{
    QPen pen;
    pen.setStyle(line.highlight ? Qt::DashLine : Qt::SolidLine);
    if (isForegroundColorLine(line)) {
        pen.setColor(LuColor::unpack(context->GetTrackerColor()));
    } else if (line.color == kComplement) {
        const QColor background = LuColor::unpack(context->GetBackgroundColor());
        // Each channel is inverted: a background of (33, 40, 48) gives a pen of (222, 215, 207).
        pen.setColor(QColor(255 - background.red(), 255 - background.green(), 255 - background.blue()));
    } else {
        pen.setColor(QColor::fromRgb(OdCmEntityColor::lookUpRGB(std::abs(line.color))));
    }
    return pen;
}

void CLuGrVecsTracker::drawVectors(const std::vector<CLuGrVecsLine>& lines, CLuTrackerContext* context) const
{
    QPainter* painter = context->GetPainter();
    const CLuView* view = context->GetView();
    for (const CLuGrVecsLine& line : lines) {
        painter->setPen(getPen(line, context));
        // Cut to the view before it is rounded to whole pixels, so that a vector toward a point far off keeps its
        // direction; rounded, a vector drawn back over itself covers the same pixels.
        QLineF visible;
        if (!CLuClip::GetClippedLine(line.from, line.to, view, visible))
            continue;
        const QLine pixels(visible.p1().toPoint(), visible.p2().toPoint());
        // A vector that rounds to a single pixel is left out.
        if (pixels.p1() != pixels.p2())
            painter->drawLine(pixels);
    }
}

void CLuGrVecsTracker::DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo*) const
{
    if (!context || !context->GetPainter())
        return;
    for (const auto* map : {&m_indexColored, &m_foreground}) {
        if (const auto found = map->find(context->GetView()); found != map->end())
            drawVectors(found->second.GetLines(), context);
    }
}

// The notification names no view, so the vectors of all views go.
void CLuGrVecsTracker::RedrawStarted()
{
    m_indexColored.clear();
    m_foreground.clear();
}

void CLuGrVecsTracker::RegenStarted()
{
    RedrawStarted();
}
