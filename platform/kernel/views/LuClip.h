#pragma once

#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <QLineF>

class CLuView;
class OdDbSpline;

/// Cuts lines to what a view shows, so that an overlay never paints with huge coordinates.
class CLuClip {
public:
    /// The visible part, in pixels. False, and `visible` unchanged, when there is none.
    static bool GetClippedLine(const OdGePoint3d& from, const OdGePoint3d& to, const CLuView* view, QLineF& visible);
    static bool GetClippedLine(const QPointF& from, const QPointF& to, const CLuView* view, QLineF& visible);
    /// Appends the pieces that cover what is visible, in no database; they may reach a little beyond the view.
    /// False when there are none.
    static bool GetClippedSplines(const OdSmartPtr<OdDbSpline>& spline, const CLuView* view,
                                  OdArray<OdSmartPtr<OdDbSpline>>& pieces);
};
