#pragma once

#include "controls/plotstyles/LuQtPlotStyleComboBox.h"

/// The print style box of the attribute editor: it keeps the name chosen for the dialog, offers ByLayer and ByBlock
/// and follows the active drawing.
class CLuQtPlotStyleAttributeComboBox : public CLuQtPlotStyleComboBoxBase {
    Q_OBJECT

public:
    explicit CLuQtPlotStyleAttributeComboBox(QWidget* parent = nullptr)
        : CLuQtPlotStyleComboBoxBase(parent, nullptr, false, true, true)
    {}
};
