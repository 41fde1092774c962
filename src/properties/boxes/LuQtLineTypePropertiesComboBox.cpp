/*
 * Links the linetype box to the palette: a choice and the value shown go through the property
 * where possible, and otherwise through the base class or the entity itself.
 */
#include "properties/boxes/LuQtLineTypePropertiesComboBox.h"

#include "kernel/properties/LuPropertyDescription.h"
#include "properties/boxes/LuPaletteWrite.h"
#include "sdk/database/OdDbEntity.h"

CLuQtLineTypePropertiesComboBox::CLuQtLineTypePropertiesComboBox(QWidget* parent,
                                                                 const CLuPropertyDescription* description,
                                                                 CLuDatabase* database, bool currentSetting)
    : CLuQtLineTypeComboBox(parent, database, currentSetting), CLuPropertiesWidget(parent, description)
{}

void CLuQtLineTypePropertiesComboBox::OnSetLinetype(OdDbObjectId linetype)
{
    if (WriteThroughPalette(*this, CLuVariant(linetype)) == CLuPaletteWrite::NotThroughPalette)
        CLuQtLineTypeComboBox::OnSetLinetype(linetype);
}

OdDbObjectId CLuQtLineTypePropertiesComboBox::GetEntityLineType(OdDbEntity* entity)
{
    // The described property need not be the entity's own linetype, so it comes first; a value
    // that is no object id falls back to the entity.
    if (const CLuPropertyDescription* description = GetPropertyDesc()) {
        const CLuVariant value = description->GetValue(entity, CLuVariant());
        if (value.GetType() == CLuVariant::kObjectId)
            return value.GetId();
    }
    return entity->linetypeId();
}

CLuQtLineTypeComboBoxBase::Writer CLuQtLineTypePropertiesComboBox::detachedWriter()
{
    if (!WritesThroughPalette(*this))
        return CLuQtLineTypeComboBox::detachedWriter();
    // The writer holds no pointer to the editor, so it can run after the editor is gone.
    return [](OdDbObjectId) { ReportChoiceOutlivedItsEditor(); };
}
