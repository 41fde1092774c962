#pragma once

#include "widgets/units/LuQtUnitListWidget.h"

/// A list of angles. Return never reaches its dialog, and no key changes the row while one is being edited.
class CLuQtAngleUnitListWidget : public CLuQtUnitListWidget {
    Q_OBJECT

public:
    explicit CLuQtAngleUnitListWidget(QWidget* parent = nullptr) : CLuQtUnitListWidget(parent, UnitType::kAngle) {}

protected:
    void keyPressEvent(QKeyEvent* event) override;
};
