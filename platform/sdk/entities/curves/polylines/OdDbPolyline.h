#pragma once

#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"

class OdDb2dPolyline;
class OdGeCircArc2d;
class OdGeCircArc3d;
class OdGeLineSeg2d;
class OdGeLineSeg3d;

/// The lightweight polyline, which holds its vertices by index. An index out of range throws OdError_InvalidIndex.
/// A vertex carries the bulge and the widths of the segment that starts at it.
class OdDbPolyline : public OdDbPlanarPolyline {
    ODRX_DECLARE_MEMBERS(OdDbPolyline);

    enum SegType { kLine = 0, kArc = 1, kCoincident = 2, kPoint = 3, kEmpty = 4 };
    /// A width that is not given: the vertex gets the polyline's constant width.
    static constexpr double kUnsetWidth = -1;

    int numVerts() const { return m_vertices.size(); }
    void addVertexAt(int index, const OdGePoint2d& point, double bulge = 0, double startWidth = kUnsetWidth,
                     double endWidth = kUnsetWidth);
    void removeVertexAt(int index);
    /// Keeps the first `count` vertices when `reuse` is set, and otherwise none.
    void reset(bool reuse, int count);

    void getPointAt(int index, OdGePoint2d& point) const { point = m_vertices[index].point; }
    void getPointAt(int index, OdGePoint3d& point) const;
    void setPointAt(int index, const OdGePoint2d& point);
    double getBulgeAt(int index) const { return m_vertices[index].bulge; }
    void setBulgeAt(int index, double bulge);
    void getWidthsAt(int index, double& startWidth, double& endWidth) const;
    void setWidthsAt(int index, double startWidth, double endWidth);
    /// Zero when the widths differ.
    double getConstantWidth() const;
    void setConstantWidth(double width);
    bool hasBulges() const;
    bool hasWidth() const;

    /// kPoint at the last vertex of an open polyline, kEmpty where there is no vertex.
    SegType segType(int index) const;
    /// The chord of a segment.
    void getLineSegAt(int index, OdGeLineSeg2d& line) const;
    void getLineSegAt(int index, OdGeLineSeg3d& line) const;
    /// A clockwise arc has the opposite normal. Throws eNotApplicable for a segment that is no arc.
    void getArcSegAt(int index, OdGeCircArc2d& arc) const;
    void getArcSegAt(int index, OdGeCircArc3d& arc) const;

    /// Takes the shape and the properties of a 2D polyline, and with `transferId` its place in the drawing too.
    /// Any other entity gives eNotApplicable.
    OdResult convertFrom(OdDbEntity* source, bool transferId = true);
    OdResult convertTo(OdDb2dPolyline* target, bool transferId = true);

    // Its grips are at the vertices and at the middles of the segments. What dragging one does is its mode, which
    // copies keep, but which is neither stored nor undone. The modes act when a single grip is moved.

    enum GripMode : int { kStretchGrip = 0, kAddVertexGrip = 1, kRemoveVertexGrip = 2, kConvertSegmentGrip = 3 };
    /// Of the application data of one of its grips.
    static bool isVertexGrip(const void* appData);
    /// The vertex, or the segment that starts at it.
    static int gripIndex(const void* appData);
    void setGripMode(const void* appData, GripMode mode) const;
    GripMode gripMode(const void* appData) const;
    void resetGripMode() const;

    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;

protected:
    Vertices vertices(VertexSet) const override { return m_vertices; }
    void replaceVertices(VertexSet set, const Vertices& vertices) override;
    OdResult subGetGripPoints(OdDbGripDataPtrArray& grips, double unitSize, int gripSize,
                              const OdGeVector3d& viewDirection, int flags) const override;
    OdResult subMoveGripPointsAt(const OdArray<void*>& appData, const OdGeVector3d& offset, int flags) override;

private:
    Vertex& changeVertex(int index);
    /// Halfway along a segment.
    OdGePoint2d midPointOf(int segment) const;
    double widthOrDefault(double width) const { return width < 0 ? m_defaultWidth : width; }

    Vertices m_vertices;
    double m_defaultWidth = 0;
    struct ModedGrip {
        std::intptr_t grip = 0;
        GripMode mode = kStretchGrip;
    };
    mutable ModedGrip m_gripMode;
};

using OdDbPolylinePtr = OdSmartPtr<OdDbPolyline>;
