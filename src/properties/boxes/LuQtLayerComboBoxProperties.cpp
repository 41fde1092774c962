#include "properties/boxes/LuQtLayerComboBoxProperties.h"

#include "properties/LuPropertiesWindow.h"

void CLuQtLayerComboBoxProperties::OnSetLayer(OdDbObjectId layer)
{
    // A write that the palette refused has been reported there; the tool bar's way is only for nothing to write to.
    const CLuPropertiesWindow* window = GetPropertiesWindow();
    const bool nothingToWrite = !window || window->GetSelectedEntities().empty();
    if (!SetPropertyValueInternal(CLuVariant(layer), CLuVariant()) && nothingToWrite)
        CLuQtLayerComboBox::OnSetLayer(layer);
}

void CLuQtLayerComboBoxProperties::Update()
{
    CLuQtLayerComboBox::Update();
    constexpr int kCell = 16;
    const QSize wanted((hadViewportColumn() ? 5 : 4) * kCell, kCell);
    if (iconSize() != wanted)
        setIconSize(wanted);
}
