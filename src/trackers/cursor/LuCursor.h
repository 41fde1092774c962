#pragma once

#include "kernel/trackers/LuTracker.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QPointF>

class QImage;

/// Paints the cursor of the drawing area: the cross-hair, its box and the arrow. Other trackers borrow its parts.
/// Colours are 0x00BBGGRR.
class CLuCursor : public CLuTracker {
public:
    /// The bits of CURSORMODE.
    enum Mode : int { kArrowStyle = 0x1, kSymmetric = 0x2 };

    CLuCursor();

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    void DrawCursorByCursorMode(const CLuHitTestInfo* hit, CLuTrackerContext* context) const;
    /// Always a cross-hair.
    void DrawCursor(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;
    /// A cross-hair while a point is asked for, else the arrow.
    static void DrawDWGCursor(const CLuHitTestInfo* hit, CLuTrackerContext* context);

    /// Along the cursor's axes. Unless symmetric, each reaches farther in its positive direction.
    static void DrawCross(const CLuHitTestInfo* hit, CLuTrackerContext* context, bool symmetric);
    /// Along the view's own axes.
    static void DrawBigCross(const CLuHitTestInfo* hit, CLuTrackerContext* context);
    static void DrawBox(const CLuHitTestInfo* hit, CLuTrackerContext* context, int halfSide, bool isAperture);
    static void DrawArrow(const CLuHitTestInfo* hit, CLuTrackerContext* context);
    /// The arrow with the badge of a window selection, and with that of a crossing.
    static void DrawDWGRectCircleIn(const CLuHitTestInfo* hit, CLuTrackerContext* context);
    static void DrawDWGRectCircleCross(const CLuHitTestInfo* hit, CLuTrackerContext* context);

    static const QImage* GetArrowImage();
    /// In pixels.
    static double GetCursorAxisSize(const CLuTrackerContext* context);
    static int GetPickboxSize();

    static unsigned GetCursorColor(bool modelSpace);
    /// Whether the cursor's colour is too close to the background. The two results may be null.
    static bool IsCursorColorRequireChange(bool modelSpace, unsigned* cursor, unsigned* background);
    /// The tints of the three axes, as 0x00BBGGRR.
    static unsigned GetCursorTintColorAxisX();
    static unsigned GetCursorTintColorAxisY();
    static unsigned GetCursorTintColorAxisZ();
    /// The same of the three tints, as the bits 1, 2 and 4.
    static int IsCursorTintColorRequireChange(bool modelSpace, unsigned* x, unsigned* y, unsigned* z,
                                              unsigned* background);

    /// The point that the waiting request would accept now.
    static OdGePoint3d GetFinalPoint(CLuInputPointManager* points);
};

/// Where the cursor is drawn, in the pixels of the drawing area. It follows the snap grid.
QPointF GetScreenPoint(CLuTrackerContext* context);
