#pragma once

#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/geometry/OdGeMatrix3d.h"
#include "trackers/previews/LuChainedPreview.h"
#include "trackers/previews/polylines/LuPlineSource.h"

struct LuPlineSegment;

/// The base of the previews of a polyline's next segment. It draws a copy of a lightweight or 2D polyline that lies
/// parallel to the working plane; most derived classes give the copy one more vertex, which follows the cursor.
///
/// Plane coordinates are those of the working plane's normal, as the polyline's vertices are.
class CLuElasticPlineTracker : public CLuChainedPreview {
public:
    CLuElasticPlineTracker(CLuEdInputTracker* parent, CLuDocument* document, const CLuPlineSource& source);

    bool subWorldDraw(OdGiWorldDraw* draw) const override;

protected:
    /// Null when the source is no polyline.
    OdDbPolyline* polyline() const { return m_polyline; }
    OdGePoint3d toPlane(const OdGePoint3d& world) const { return m_worldToPlane * world; }
    OdGeVector3d toPlane(const OdGeVector3d& world) const { return m_worldToPlane * world; }
    OdGePoint2d toVertex(const OdGePoint3d& world) const { return toPlane(world).convert2d(); }

    /// What the moving vertex, and so the closing segment of a closed polyline, looks like.
    enum class MovingVertex {
        Straight,   ///< No bulge, and the last vertex's widths.
        Continuing, ///< The last vertex's bulge, and its end width throughout.
        FormerLast, ///< The last vertex itself moves, and leaves a straight copy behind.
    };
    /// Begins the previewed segment, with no length. Does nothing without a vertex to begin at.
    void addMovingVertex(MovingVertex kind = MovingVertex::Straight);
    bool hasMovingVertex() const { return m_hasMovingVertex; }

    // These do nothing without a moving vertex.
    void setEnd(const OdGePoint2d& end);
    void setIncludedAngle(double angle);
    void setSegment(const LuPlineSegment& segment);

    /// In plane coordinates; known once the moving vertex has been added.
    const OdGePoint3d& lastPoint() const { return m_lastPoint; }

private:
    OdDbPolylinePtr m_polyline;
    OdGeMatrix3d m_worldToPlane;
    OdGePoint3d m_lastPoint;
    bool m_hasMovingVertex = false;
};
