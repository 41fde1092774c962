#pragma once

#include "widgets/colour/fields/LuQtColorPickerSelectColorField.h"

/// The colours 10 to 249: a column for each hue, its full shades above a gap and its pale ones below.
class CLuQtColorPickerPCIColorField : public CLuQtColorPickerSelectColorField {
    Q_OBJECT

public:
    explicit CLuQtColorPickerPCIColorField(QWidget* parent = nullptr);

private:
    static std::vector<Row> rows();
};
