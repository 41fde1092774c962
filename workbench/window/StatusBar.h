#pragma once

#include <QStatusBar>

#include <vector>

class QLabel;

namespace workbench {

/// The cursor's coordinates, the current layer and the switches of the drawing aids, all of the active document.
class StatusBar : public QStatusBar {
public:
    StatusBar();

    void showCoordinates();
    void showSettings();

private:
    QLabel* m_coordinates;
    QLabel* m_layer;
    std::vector<QAction*> m_switches;
};

} // namespace workbench
