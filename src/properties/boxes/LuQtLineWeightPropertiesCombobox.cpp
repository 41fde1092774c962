/*
 * Reads one lineweight from the listed objects through the property description and writes a
 * choice back through the palette. Without ids to read, or a palette to write through,
 * readFromObjects and writeToObjects do the work.
 */
#include "properties/boxes/LuQtLineWeightPropertiesCombobox.h"

#include "kernel/properties/LuPropertyDescription.h"
#include "properties/boxes/LuPaletteWrite.h"
#include "sdk/database/OdDbEntity.h"

CLuQtLineWeightPropertiesCombobox::CLuQtLineWeightPropertiesCombobox(const CLuPropertyDescription* description,
                                                                     QWidget* parent, CLuDatabase* database, bool)
    : CLuQtStandardLineWeightCombobox(parent, database), CLuPropertiesWidget(parent, description)
{}

bool CLuQtLineWeightPropertiesCombobox::OnGetLineweight(OdDb::LineWeight& weight)
{
    const OdDbObjectIdArray& ids = GetIdArray();
    if (ids.empty())
        return readFromObjects(weight);
    const CLuPropertyDescription* description = GetPropertyDesc();
    const OdDbObjectPtr first = ids.first().openObject();
    if (!first || !description)
        return false;
    const int reference = description->GetValue(first, CLuVariant()).GetInt();
    weight = static_cast<OdDb::LineWeight>(reference);
    // The result is true only when the values agree. With 25, 25 and 50 the loop stops at the
    // third and returns false, with weight left at 50. Objects that are not entities are passed
    // over.
    for (int position = 0; position < ids.size(); ++position) {
        const auto entity = ids[position].openAs<OdDbEntity>();
        if (!entity)
            continue;
        const int value = description->GetValue(entity, CLuVariant()).GetInt();
        weight = static_cast<OdDb::LineWeight>(value);
        if (position > 0 && value != reference)
            return false;
    }
    return true;
}

void CLuQtLineWeightPropertiesCombobox::OnSetLineweight(OdDb::LineWeight weight)
{
    if (WriteThroughPalette(*this, CLuVariant(weight)) == CLuPaletteWrite::NotThroughPalette)
        writeToObjects(weight);
}
