#pragma once

#include "controls/layers/LuQtLayerComboBoxBase.h"

/// The layer box of the tool bars: a choice moves the selected entities to the layer, or makes it the current layer
/// when nothing is selected.
class CLuQtLayerComboBox : public CLuQtLayerComboBoxBase {
    Q_OBJECT

public:
    CLuQtLayerComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting, bool usage = false)
        : CLuQtLayerComboBoxBase(parent, database, currentSetting, true, usage)
    {}

protected slots:
    void setToolTip(const QString& text) override { QWidget::setToolTip(text); }

protected:
    void OnSetLayer(OdDbObjectId layer) override;
};
