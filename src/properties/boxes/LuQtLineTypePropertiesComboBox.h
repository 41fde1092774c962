#pragma once

#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "properties/LuPropertiesWidget.h"

/// The linetype editor of the properties palette: it shows the property of the objects that the palette lists and
/// writes a choice through it; outside a palette it is the tool bar's box.
class CLuQtLineTypePropertiesComboBox : public CLuQtLineTypeComboBox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuQtLineTypePropertiesComboBox(QWidget* parent, const CLuPropertyDescription* description, CLuDatabase* database,
                                    bool currentSetting);

    void OnSetLinetype(OdDbObjectId linetype) override;
    OdDbObjectId GetEntityLineType(OdDbEntity* entity) override;

protected:
    /// As the tool bar's box outside a palette; in one, the property and its description go with the editor.
    Writer detachedWriter() override;
};
