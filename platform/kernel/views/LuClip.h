#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <QLineF>

class CLuView;

/// Cuts lines to what a view shows, so that an overlay never paints with huge coordinates.
class CLuClip {
public:
    /// The visible part, in pixels. False, and `visible` unchanged, when there is none.
    static bool GetClippedLine(const OdGePoint3d& from, const OdGePoint3d& to, const CLuView* view, QLineF& visible);
    static bool GetClippedLine(const QPointF& from, const QPointF& to, const CLuView* view, QLineF& visible);
};
