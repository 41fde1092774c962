/*
 * A single strip of the six indices 250 to 255, with all behaviour from the base class.
 */
#pragma once

#include "widgets/colour/fields/LuQtColorPickerSelectColorField.h"

/// The shades of grey.
class CLuQtColorPickerPCIgColorField : public CLuQtColorPickerSelectColorField {
    Q_OBJECT

public:
    explicit CLuQtColorPickerPCIgColorField(QWidget* parent = nullptr)
        : CLuQtColorPickerSelectColorField(250, 255, parent)
    {}
};
