/*
 * Declares a tracker whose visibility test and tripod placement can be overridden, while the
 * choice of icon and the colours are fixed.
 */
#pragma once

#include "kernel/trackers/LuTracker.h"

#include <QRgb>

struct OdGePoint3d;
struct OdGeVector3d;

/// Decides for each view whether its coordinate-system icon shows, and in which colour. The render gate draws it.
class CLuTripodTracker : public CLuTracker {
public:
    CLuTripodTracker() : CLuTracker("CLuTripodTracker") {}

    void DrawTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    // Asked first on each paint; false suppresses both kinds of icon.
    virtual bool IsVisible(const CLuTrackerContext* context) const;
    // Supplies the placement handed to the render gate. The base version returns what GetUCS reads
    // from the context's view.
    virtual void GetUCSMatrix(const CLuTrackerContext* context, OdGePoint3d& origin, OdGeVector3d& xAxis,
                              OdGeVector3d& yAxis) const;

    void DrawModelSpaceType(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;
    void DrawPaperSpaceType(CLuTrackerContext* context, const CLuHitTestInfo* hit) const;

    static void GetUCS(const CLuTrackerContext* context, OdGePoint3d& origin, OdGeVector3d& xAxis, OdGeVector3d& yAxis);
    static QRgb GetModelSpaceColor(const CLuTrackerContext* context);
    static QRgb GetPaperSpaceColor(const CLuTrackerContext* context);
};
