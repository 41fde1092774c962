#include "properties/boxes/LuQtPropertyColorComboBox.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbEntity.h"

CLuQtPropertyColorComboBox::CLuQtPropertyColorComboBox(const CLuPropertyDescription* description, QWidget* parent,
                                                       CLuDatabase* database, bool currentSetting)
    : CLuQtSharedColorComboBox(parent, database, currentSetting), CLuPropertiesWidget(parent, description)
{}

bool CLuQtPropertyColorComboBox::OnGetColor(OdCmColor& value, OdCmColor& layerColor)
{
    CLuDatabase* database = GetLuDatabase();
    const CLuPropertyDescription* description = GetPropertyDesc();
    if (!database)
        return false;
    OdCmColor working = database->get(OdVar::CECOLOR);
    OdCmColor layers = GetLayerColor(database->get(OdVar::CLAYER).openAs<OdDbLayerTableRecord>());
    bool layersDiffer = false;
    bool varies = false;
    int position = 0;
    for (const OdDbObjectId id : GetIdArray()) {
        const int at = position++;
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
        if (!entity || !description)
            continue;
        const CLuVariant read = description->GetValue(entity, CLuVariant());
        if (read.IsVaries()) {
            varies = true;
            break;
        }
        const OdCmColor color = read.GetColor();
        if (at == 0) {
            const OdDbLayerTableRecordPtr layer = entity->layerId().openAs<OdDbLayerTableRecord>();
            if (layer) {
                layers = GetLayerColor(layer);
                working = color;
            }
        } else if (color != working) {
            varies = true;
            break;
        } else if (working.isByLayer() && GetLayerColor(entity->layerId().openAs<OdDbLayerTableRecord>()) != layers) {
            layersDiffer = true;
        }
    }
    layerColor = layersDiffer ? OdCmColor(OdCmEntityColor::kNone) : layers;
    if (varies)
        return false;
    value = working;
    return true;
}

void CLuQtPropertyColorComboBox::OnSetColor(const OdCmColor& color)
{
    // A write that the palette refused has been reported there; only with nothing to write to does the choice become
    // the drawing's current colour.
    const CLuPropertiesWindow* window = GetPropertiesWindow();
    const bool nothingToWrite = !window || window->GetSelectedEntities().empty();
    if (SetPropertyValueInternal(CLuVariant(color), CLuVariant()) || !nothingToWrite || m_selectionOnly)
        return;
    if (CLuDatabase* database = GetLuDatabase())
        database->set(OdVar::CECOLOR, color);
}

CLuQtPropertyBackgroundColorComboBox::CLuQtPropertyBackgroundColorComboBox(const CLuPropertyDescription* description,
                                                                           QWidget* parent, CLuDatabase* database,
                                                                           bool currentSetting)
    : CLuQtPropertyColorComboBox(description, parent, database, currentSetting)
{
    m_bShowNone = true;
}

CLuQtPropertyHatchColorComboBox::CLuQtPropertyHatchColorComboBox(const CLuPropertyDescription* description,
                                                                 QWidget* parent, CLuDatabase* database,
                                                                 bool currentSetting)
    : CLuQtPropertyColorComboBox(description, parent, database, currentSetting)
{
    m_bShowByBlockByLayer = false;
}
