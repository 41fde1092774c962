#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <memory>

class CLuDocument;

/// The last point, marked as a circle with four ticks in the snap-marker colour. Its owner sets the point.
class CLuLastPointTracker : public CLuTracker {
public:
    CLuLastPointTracker() : CLuTracker("CLuLastPointTracker") {}

    unsigned GetColor() const;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// Null: nothing is drawn.
    std::unique_ptr<OdGePoint3d> m_pPoint;
};

/// A vertex, marked with a diagonal cross in the tracker colour. Its owner sets the point.
class CLuVertexTracker : public CLuTracker {
public:
    CLuVertexTracker() : CLuTracker("CLuVertexTracker") {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// Null: nothing is drawn.
    std::unique_ptr<OdGePoint3d> m_pPoint;
};

/// The polyline vertex that the properties palette is at, as the drawing's "VERTEXMARKER" history holds it. The
/// record is forgotten once the palette has closed and whenever the selection changes.
class CLuPolyLineVertexTracker : public CLuTracker {
public:
    /// The document's selection changes clear the record; without one only a closed palette does.
    explicit CLuPolyLineVertexTracker(CLuDocument* document = nullptr) : m_pDocument(document) {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    void OnMainSelectionSetChanged() override;

    void DrawPolyLineVertexMarker(CLuTrackerContext* context, const OdGePoint3d& point) const;

private:
    CLuDocument* m_pDocument;
};

/// The pick box in place of the cursor.
class CLuPickboxCursor : public CLuTracker {
public:
    CLuPickboxCursor() : CLuTracker("CLuPickboxCursor") {}

    void SetVisible(bool visible) { m_bVisible = visible; }

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    bool m_bVisible = true;
};
