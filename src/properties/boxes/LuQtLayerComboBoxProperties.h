#pragma once

#include "controls/layers/LuQtLayerComboBox.h"
#include "properties/LuPropertiesWidget.h"

/// The layer editor of the properties palette: a choice is written through the palette to the objects it lists; with
/// none to write to, it does what the tool bar box does.
class CLuQtLayerComboBoxProperties : public CLuQtLayerComboBox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuQtLayerComboBoxProperties(QWidget* parent, const CLuPropertyDescription* description, CLuDatabase* database,
                                 bool currentSetting)
        : CLuQtLayerComboBox(parent, database, currentSetting, false), CLuPropertiesWidget(parent, description)
    {}

    /// Each row shows its layer's state and colour, as in the tool bar's box.
    bool useIcon() const override { return true; }
    /// The pictures keep their width: a cell for each state, one more for a sheet's viewport, and the colour.
    void Update() override;

protected:
    void OnSetLayer(OdDbObjectId layer) override;
};
