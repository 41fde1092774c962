#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <QStatusBar>

#include <vector>

class CLuDatabase;
class QComboBox;
class QLabel;

namespace workbench {

/// The cursor's coordinates, the current layer, the annotation scale and the switches of the drawing aids, all of the
/// active document.
class StatusBar : public QStatusBar {
public:
    StatusBar();

    /// A point in the user's coordinates; with a base point, the distance and angle from it, both world points.
    void showCoordinates(const OdGePoint3d& point, const OdGePoint3d* base = nullptr);
    void showSettings();

private:
    void showAnnotationScales(const CLuDatabase& database);

    QLabel* m_coordinates;
    QLabel* m_layer;
    /// Sets the drawing's current annotation scale, as a command of its own.
    QComboBox* m_annotationScale;
    std::vector<QAction*> m_switches;
};

} // namespace workbench
