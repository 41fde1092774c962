#pragma once

#include "widgets/colour/fields/LuQtColorPickerColorField.h"

/// The swatch under the second name that hosts' forms know it by.
class CLuQtColorPickerFrameColorField : public CLuQtColorPickerColorField {
    Q_OBJECT

public:
    using CLuQtColorPickerColorField::CLuQtColorPickerColorField;
};
