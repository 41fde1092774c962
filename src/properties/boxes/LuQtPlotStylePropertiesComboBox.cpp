#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"

#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuByNames.h"
#include "properties/boxes/LuPaletteWrite.h"
#include "sdk/database/OdDbEntity.h"

namespace {

/// The write without a palette: the style to the objects, or with none the drawing's current print style.
void writePlotStyle(CLuDatabase* database, const OdDbObjectIdArray& ids, const CLuString& name)
{
    if (!database)
        return;
    const CLuControlTransaction transaction(database);
    if (ids.empty()) {
        database->set(OdVar::CPLOTSTYLE, name);
        return;
    }
    for (const OdDbObjectId id : ids) {
        if (const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite))
            entity->setPlotStyleName(name, true);
    }
}

} // namespace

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
    writePlotStyle(GetLuDatabase(), GetIdArray(), name);
}

CLuQtPlotStyleComboBoxBase::Writer CLuQtPlotStylePropertiesComboBox::detachedWriter()
{
    // In a palette the property and its description go with the editor.
    if (WritesThroughPalette(*this))
        return [](const CLuString&) { ReportChoiceOutlivedItsEditor(); };
    const CLuDatabasePtr database = GetLuDatabase();
    return [database](const CLuString& name) {
        // The user has gone on to another drawing: this one's objects and setting are not what they look at now.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (name.isEmpty() || !database || !document || document->GetDatabase() != database.get())
            return;
        const CLuModelessOperation operation("PLOTSTYLE_VALUE");
        const CLuSelectionSet* selection = document->GetSelectionSet();
        writePlotStyle(database.get(), selection ? selection->GetIds() : OdDbObjectIdArray(), name);
    };
}
