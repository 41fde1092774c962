#pragma once

#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuDeviceReactor.h"
#include "kernel/views/LuViewReactor.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QPen>

#include <cstdint>
#include <list>
#include <map>
#include <unordered_map>
#include <vector>

class CLuView;

/// One temporary vector.
struct CLuGrVecsLine {
    CLuGrVecsLine(int color, const OdGePoint3d& from, const OdGePoint3d& to, int highlight)
        : color(color), from(from), to(to), highlight(highlight)
    {}

    /// A colour index below 256; -1 for the complement of the background; 256 and beyond for the tracker colour.
    int color;
    OdGePoint3d from;
    OdGePoint3d to;
    /// Not 0: dashed.
    int highlight;
};

/// The vectors of one view, in the order in which they were added. Adding one that is already there takes it away;
/// the look-up is by hash, so a long series of vectors costs the same for each.
class CLuGrVecsData {
public:
    /// Whether two vectors also need the same kind of colour, -1 or other, to be the same vector.
    explicit CLuGrVecsData(bool colorKindCounts = false) : m_bColorKindCounts(colorKindCounts) {}

    /// Adds the line, or removes the first one that is the same in either direction and leaves this one out.
    void Toggle(const CLuGrVecsLine& line);
    bool IsEmpty() const { return m_lines.empty(); }
    std::vector<CLuGrVecsLine> GetLines() const;

private:
    struct Entry {
        CLuGrVecsLine line;
        std::uint64_t key;
        std::uint64_t order;
    };
    using Lines = std::list<Entry>;

    std::uint64_t KeyOf(const CLuGrVecsLine& line, const std::int64_t* fromCell, const std::int64_t* toCell) const;
    bool IsSame(const CLuGrVecsLine& a, const CLuGrVecsLine& b) const;

    bool m_bColorKindCounts;
    Lines m_lines;
    std::unordered_multimap<std::uint64_t, Lines::iterator> m_index;
    std::uint64_t m_nextOrder = 0;
};

/// The temporary vectors that commands draw over the views. Vectors of a view are dropped when any view is redrawn
/// or regenerated and when that view is panned, zoomed or turned. Who constructs it registers it as the reactor of
/// the views and of the drawing area.
class CLuGrVecsTracker : public CLuTracker, public CLuViewReactor, public CLuDeviceReactor {
public:
    CLuGrVecsTracker() : CLuTracker("CLuGrVecsTracker") {}

    void AddVector(const CLuView* view, int color, const OdGePoint3d& from, const OdGePoint3d& to, int highlight);
    void Clear(const CLuView* view);
    /// The vectors of a view, those with index colours first.
    std::vector<CLuGrVecsLine> GetVectors(const CLuView* view) const;

    bool isForegroundColorLine(const CLuGrVecsLine& line) const;
    QPen getPen(const CLuGrVecsLine& line, const CLuTrackerContext* context) const;
    void drawVectors(const std::vector<CLuGrVecsLine>& lines, CLuTrackerContext* context) const;

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    void RedrawStarted() override;
    void RegenStarted() override;
    void OnWorldToEyeChanged(const CLuView* view) override { Clear(view); }

private:
    std::map<const CLuView*, CLuGrVecsData> m_indexColored;
    std::map<const CLuView*, CLuGrVecsData> m_foreground;
};
