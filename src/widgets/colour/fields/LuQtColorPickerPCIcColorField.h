/*
 * A single strip of the indices 1 to 9, with all behaviour from the base class.
 */
#pragma once

#include "widgets/colour/fields/LuQtColorPickerSelectColorField.h"

/// The basic colours.
class CLuQtColorPickerPCIcColorField : public CLuQtColorPickerSelectColorField {
    Q_OBJECT

public:
    explicit CLuQtColorPickerPCIcColorField(QWidget* parent = nullptr) : CLuQtColorPickerSelectColorField(1, 9, parent)
    {}
};
