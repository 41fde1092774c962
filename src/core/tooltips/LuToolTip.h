#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"

#include <QColor>
#include <QPoint>

class CLuOsnapPoint;

/// Short texts beside the cursor, one label for each type. The labels are children of the active document's view
/// widget; without one nothing is shown. Positions are global, and an empty text hides the label.
class CLuToolTip {
public:
    enum Type : int { kPlain = 0, kSnap = 1, kGrip = 2, kNewSnap = 3, kSecondNewSnap = 4 };
    /// For `GetTextToolTip`. The entry before each is its number, as a text.
    enum Text : int {
        kDeferredTangent = 1,
        kDeferredPerpendicular = 3,
        kExtendedIntersection = 5,
        kExtendedVisualIntersection = 7,
    };

    virtual ~CLuToolTip() = default;

    /// The text is first offered to the document's CLuToolTipTaker.
    static void ShowToolTip(Type type, const QPoint& pos, const CLuString& text,
                            const QColor& textColor = GetToolTipColor(),
                            const QColor& backColor = GetToolTipBackColor());
    static void ShowToolTip(const QPoint& pos, const CLuOsnapPoint* snap);
    /// These neither make nor move a label.
    static void UpdateToolTip(Type type, const CLuString& text, const QColor& textColor = GetToolTipColor(),
                              const QColor& backColor = GetToolTipBackColor());
    static void UpdateToolTip(const CLuOsnapPoint* snap);

    /// The object name of a type's label.
    static CLuString getName(Type type);
    static QColor GetToolTipColor() { return Qt::white; }
    static QColor GetToolTipBackColor() { return Qt::black; }
    /// Empty for an unknown index.
    static CLuString GetTextToolTip(int index);
    /// Above the cursor, clear of the snap marker.
    static QPoint GetSnapToolTipPosition();

    /// The three coordinates, with blanks between. While POLARMODE asks for relative angles, a second one that is an
    /// angle is shown in whole degrees from ANGBASE. False, with the text untouched, when no document is active.
    static bool getCalculatedPointTooltip(OdGePoint3d point, CLuString& text, bool secondIsAngle);
};
