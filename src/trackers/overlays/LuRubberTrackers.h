#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

/// A rectangle from a first corner to the cursor, drawn in the active view.
class CLuRectTracker : public CLuTracker {
public:
    explicit CLuRectTracker(const OdGePoint3d& firstCorner) : m_ptFirst(firstCorner), m_ptCursor(firstCorner) {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    OdGePoint3d m_ptFirst;
    OdGePoint3d m_ptCursor;
};

/// A closed outline through the vertices, the last of which follows the cursor.
class CLuPolygonTracker : public CLuTracker {
public:
    explicit CLuPolygonTracker(const OdGePoint3dArray& vertices) : m_aVertices(vertices) {}

    void AddVertex(const OdGePoint3d& vertex) { m_aVertices.append(vertex); }
    const OdGePoint3dArray& GetVertices() const { return m_aVertices; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    OdGePoint3dArray m_aVertices;
};
