#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"

#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuByNames.h"
#include "properties/boxes/LuPaletteWrite.h"
#include "sdk/database/OdDbEntity.h"

CLuQtPlotStylePropertiesComboBox::CLuQtPlotStylePropertiesComboBox(bool byLayer, bool byBlock, QWidget* parent,
                                                                   CLuDatabase* database, bool currentSetting,
                                                                   const CLuPropertyDescription* description)
    : CLuQtPlotStyleComboBoxBase(parent, database, currentSetting, byLayer, byBlock),
      CLuPropertiesWidget(parent, description)
{}

void CLuQtPlotStylePropertiesComboBox::addItems()
{
    CLuQtPlotStyleComboBoxBase::addItems();
    if (count() > 0 && isVaries(GetIdArray())) {
        const CLuBlockedSignals blocked(this);
        insertItem(count() - 1, GetVARIESString());
    }
}

void CLuQtPlotStylePropertiesComboBox::changeCurrent(QString& text)
{
    const CLuDatabase* database = GetLuDatabase();
    // The list shows ByLayer and ByBlock in the user's words; what the drawing stores is compared in that form.
    const QString current = CLuUtils::cvtByNameToDisplayName(database->get(OdVar::CPLOTSTYLE));
    if (findText(current) >= 0)
        text = current;
    const OdDbObjectIdArray& ids = GetIdArray();
    if (!usesNamedStyles() || ids.empty())
        return;
    if (isVaries(ids))
        text = GetVARIESString();
    else if (const auto entity = ids.first().openAs<OdDbEntity>())
        text = CLuUtils::cvtByNameToDisplayName(entity->plotStyleName());
}

void CLuQtPlotStylePropertiesComboBox::setPlotStyle(const CLuString& shown)
{
    if (shown.isEmpty() || shown.compare(GetVARIESString(), Qt::CaseInsensitive) == 0)
        return;
    const CLuString name = CLuUtils::cvtByNameFromDisplayName(shown);
    const CLuModelessOperation operation("PLOTSTYLE_VALUE");
    ValueModified();
    if (WriteThroughPalette(*this, CLuVariant(name)) != CLuPaletteWrite::NotThroughPalette)
        return;
    CLuDatabase* database = GetLuDatabase();
    if (!database)
        return;
    const CLuControlTransaction transaction(database);
    const OdDbObjectIdArray& ids = GetIdArray();
    if (ids.empty()) {
        database->set(OdVar::CPLOTSTYLE, name);
        return;
    }
    for (const OdDbObjectId id : ids) {
        if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
            entity->setPlotStyleName(name, true);
    }
}
