#pragma once

#include "sdk/geometry/OdGePoint3d.h"

#include <QStatusBar>

#include <vector>

class QLabel;

namespace workbench {

/// The cursor's coordinates, the current layer and the switches of the drawing aids, all of the active document.
class StatusBar : public QStatusBar {
public:
    StatusBar();

    /// A point in the user's coordinates; with a base point, the distance and angle from it, both world points.
    void showCoordinates(const OdGePoint3d& point, const OdGePoint3d* base = nullptr);
    void showSettings();

private:
    QLabel* m_coordinates;
    QLabel* m_layer;
    std::vector<QAction*> m_switches;
};

} // namespace workbench
