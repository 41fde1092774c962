#pragma once

#include "controls/lineweights/LuQtLineWeightCombobox.h"
#include "properties/LuPropertiesWidget.h"

/// The lineweight editor of the properties palette: it shows the property of the objects that the palette lists and
/// writes a choice through it; outside a palette it is the tool bar's box.
class CLuQtLineWeightPropertiesCombobox : public CLuQtStandardLineWeightCombobox, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuQtLineWeightPropertiesCombobox(const CLuPropertyDescription* description, QWidget* parent, CLuDatabase* database,
                                      bool currentSetting);

protected:
    bool OnGetLineweight(OdDb::LineWeight& weight) override;
    void OnSetLineweight(OdDb::LineWeight weight) override;
};
