/*
 * Holds a colour and layer handed in through setColor and reports them in OnGetColor, where the
 * current layer stands in for a null one.
 */
#include "controls/colour/LuQtColorComboBox.h"

#include "kernel/documents/LuDatabase.h"

void CLuQtColorComboBox::setColor(OdCmColor color, OdDbObjectId layer)
{
    const bool listed = isCustomColor(color);
    const bool special = color.isNone() || color.isByBlock() || color.isByLayer();
    const bool named = color.colorMethod() == OdCmEntityColor::kByACI && color.colorIndex() >= 1 &&
                       color.colorIndex() <= OdCmEntityColor::kIndexWhite;
    const bool black = m_bShowBlack && color.isByColor() && color.rgb() == 0;
    // Only a colour that no test above recognises is added; an ACI index above kIndexWhite, for
    // one, is not named.
    if (!special && !named && !listed && !black)
        addColor(color);
    m_color = color;
    m_layerId = layer;
    Invalidate();
}

bool CLuQtColorComboBox::OnGetColor(OdCmColor& value, OdCmColor& layerColor)
{
    value = m_color;
    OdDbObjectId layer = m_layerId;
    if (layer.isNull()) {
        if (CLuDatabase* database = GetLuDatabase())
            layer = database->get(OdVar::CLAYER);
    }
    // When the layer cannot be opened, layerColor keeps the caller's value.
    if (const OdDbLayerTableRecordPtr record = layer.openAs<OdDbLayerTableRecord>())
        layerColor = GetLayerColor(record);
    return !m_bFillBlank;
}
