#pragma once

#include "properties/LuPropertiesWidget.h"

#include <QSpinBox>

/// The palette's navigator through the vertices of a polyline or the points of a spline, counted from 1.
class CLuPropertiesWindowSpinBox : public QSpinBox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuPropertiesWindowSpinBox(QWidget* parent, const CLuPropertyDescription* description)
        : QSpinBox(parent), CLuPropertiesWidget(parent, description)
    {}
};
