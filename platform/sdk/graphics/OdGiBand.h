#pragma once

#include "sdk/graphics/OdGiArc.h"
#include "sdk/graphics/OdGiGeometry.h"

#include <optional>
#include <vector>

/// The area that one segment of a polyline with width covers, as a row of cross-sections.
class OdGiBand {
public:
    /// One band for each segment, mitred where two meet; empty for a segment with no width or no length.
    static std::vector<OdGiBand> bandsOf(const OdGiPolyline& polyline, double deviation);

    bool empty() const { return m_sections.empty(); }
    /// The loop round the part between two fractions of the segment, in the polyline's plane system.
    std::vector<OdGePoint2d> outline(double from, double to) const;

private:
    struct Section {
        OdGePoint2d left;
        OdGePoint2d right;
    };

    OdGiBand() = default;
    OdGiBand(const OdGiPolyline::Vertex& start, const OdGePoint2d& end, double deviation);

    Section sectionAt(double fraction) const;
    void mitreWith(OdGiBand& next);

    /// Evenly spaced along the segment.
    std::vector<Section> m_sections;
};

/// The arc of a polyline segment that starts at the angle 0, in the polyline's plane system; none when it is straight.
std::optional<OdGiArc> arcOfSegment(const OdGePoint2d& start, const OdGePoint2d& end, double bulge);
