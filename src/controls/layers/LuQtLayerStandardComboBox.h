#pragma once

#include "controls/layers/LuQtLayerComboBoxBase.h"

/// The layer picker of dialogs: it keeps the chosen layer and writes nothing to the drawing.
class CLuQtLayerStandardComboBox : public CLuQtLayerComboBoxBase {
    Q_OBJECT

public:
    CLuQtLayerStandardComboBox(QWidget* parent = nullptr, CLuDatabase* database = nullptr, bool currentSetting = false)
        : CLuQtLayerComboBoxBase(parent, database, currentSetting, false, false)
    {}

protected:
    void OnSetLayer(OdDbObjectId layer) override { m_layer = layer; }
    OdDbObjectId GetActiveLayerId() const override { return m_layer; }

private:
    OdDbObjectId m_layer;
};
