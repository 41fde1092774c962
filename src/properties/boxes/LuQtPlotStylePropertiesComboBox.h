#pragma once

#include "controls/plotstyles/LuQtPlotStyleComboBox.h"
#include "properties/LuPropertiesWidget.h"

/// The print style editor of the properties palette: the print style of the objects that it acts on, or the current
/// one (CPLOTSTYLE) when there are none, and a choice written to them. ByLayer and ByBlock are shown in the user's
/// language and stored as the drawing names them.
class CLuQtPlotStylePropertiesComboBox : public CLuQtPlotStyleComboBoxBase, public CLuPropertiesWidget {
    Q_OBJECT

public:
    CLuQtPlotStylePropertiesComboBox(bool byLayer, bool byBlock, QWidget* parent, CLuDatabase* database,
                                     bool currentSetting, const CLuPropertyDescription* description);

protected:
    void addItems() override;
    void changeCurrent(QString& text) override;
    void setPlotStyle(const CLuString& name) override;
    /// Writes as the box does without a palette: to the objects selected by then, or the current print style. In a
    /// palette, says that the choice was not written.
    Writer detachedWriter() override;
};

/// The same editor, whose list never opens.
class CLuQtPlotStylePropertiesComboBoxPreview : public CLuQtPlotStylePropertiesComboBox {
public:
    using CLuQtPlotStylePropertiesComboBox::CLuQtPlotStylePropertiesComboBox;
    void showPopup() override {}
};
