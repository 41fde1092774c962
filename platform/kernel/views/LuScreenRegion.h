#pragma once

#include "kernel/views/LuPick.h"
#include "sdk/graphics/OdGiDisplayList.h"
#include "sdk/graphics/OdGiProjection.h"

/// A polygon or a fence in the pixels of a view, and how drawn shapes lie to it.
class CLuScreenRegion {
public:
    enum class Side { Outside, Inside, Unknown };

    /// An open region is a fence, which has no inside. The projection must outlive the region.
    CLuScreenRegion(const OdGiProjection& projection, const QPolygonF& points, bool closed);

    /// A little larger than the points need.
    const QRectF& GetBounds() const { return m_bounds; }
    /// Where all that a box holds must lie, if that can be told from the box.
    Side GetSideOf(const OdGeExtents3d& box) const;
    bool Encloses(const OdGiDisplayList& list) const;
    bool Touches(const OdGiDisplayList& list) const;

    /// What a list has within a square round a pixel: the nearest place of each nested entity and marked part.
    static std::vector<CLuPick> Pick(const OdGiDisplayList& list, const OdGiProjection& projection,
                                     const QPointF& pixel, double aperture);

private:
    bool Contains(const QPointF& pixel) const;
    bool IsCrossedBy(const QLineF& line) const;

    const OdGiProjection& m_projection;
    QPolygonF m_points;
    std::vector<QLineF> m_edges;
    QRectF m_bounds;
    bool m_closed;
};
