#pragma once

#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuViewportSnapShot.h"
#include "sdk/geometry/OdGePoint3d.h"

class CLuDocument;
class CLuInputContext;

/// Shows what a print takes of the drawing: everything outside the print window is shaded. It lives for one print
/// preview, shown in its document from construction to destruction, and can give the view back as it found it.
///
/// The window's corners are in the display coordinates of the document's current viewport, as plot settings keep a
/// plot window.
class CLuPrintAreaTracker : public CLuTracker {
public:
    /// With `saveView`, the view is put back as it was when the tracker goes.
    CLuPrintAreaTracker(CLuDocument* document, bool saveView);
    ~CLuPrintAreaTracker() override;

    CLuPrintAreaTracker(const CLuPrintAreaTracker&) = delete;
    CLuPrintAreaTracker& operator=(const CLuPrintAreaTracker&) = delete;

    /// The model is shaded light, a sheet dark.
    void setIfModelSpace(bool modelSpace) { m_bModelSpace = modelSpace; }
    /// Moving to the window leaves room round it: the view then shows twice the window's size.
    void setZoom(bool zoom) { m_bZoom = zoom; }
    /// Whether a new window is brought into view.
    void setMoveToWindow(bool moveToWindow) { m_bMoveToWindow = moveToWindow; }
    /// Takes the window and brings it into view when asked to.
    void setWindowData(OdGePoint3d min, OdGePoint3d max);

    /// Shows the window in the document's current view, when the tracker is to move there.
    void MoveScreenPostion();
    /// Lets the view for zoom and pan settle its field, as after a change of its size.
    void FixViewArea() const;
    void SaveScreenPosition();
    void RestoreScreenPosition();
    /// What the tracker shows itself in; null without a document.
    CLuInputContext* GetPointManager() const;

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

private:
    /// The window's corners in the world.
    std::pair<OdGePoint3d, OdGePoint3d> WorldCorners() const;

    bool m_bModelSpace = true;
    bool m_bZoom = true;
    bool m_bMoveToWindow = false;
    bool m_bSaveView;
    CLuViewportSnapShot m_snapshot;
    CLuDocument* m_pDocument;
    OdGePoint3d m_ptWindowMin;
    OdGePoint3d m_ptWindowMax;
};
