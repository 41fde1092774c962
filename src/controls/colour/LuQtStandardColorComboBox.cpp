#include "controls/colour/LuQtStandardColorComboBox.h"

#include "controls/LuConstraintDimensions.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"

namespace {

/// The toolbar box's write: the colour to the objects, or with none to the drawing's current colour. `ids` is a copy,
/// as the writes may change the selection that it came from.
void writeColor(CLuDatabase* database, OdDbObjectIdArray ids, const OdCmColor& color)
{
    if (ids.empty()) {
        if (database)
            database->set(OdVar::CECOLOR, color);
        return;
    }
    for (const OdDbObjectId id : ids) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        if (entity && !isConstraintDimension(*entity))
            entity->setColor(color, true);
    }
}

} // namespace

CLuQtStandardColorComboBox::CLuQtStandardColorComboBox(QWidget* parent, CLuDatabase* database, bool currentSetting)
    : CLuQtSharedColorComboBox(parent, database, currentSetting)
{
    connect(this, qOverload<int>(&QComboBox::currentIndexChanged), this, &CLuQtStandardColorComboBox::onSetFocus);
}

void CLuQtStandardColorComboBox::onSetFocus()
{
    if (QWidget* parent = parentWidget())
        parent->setFocus(Qt::NoFocusReason);
}

bool CLuQtStandardColorComboBox::OnGetColor(OdCmColor& value, OdCmColor& layerColor)
{
    return readSharedColor(
        [](const OdDbEntity& entity) {
            return isConstraintDimension(entity) ? std::nullopt : std::optional(entity.color());
        },
        FirstLayer::WhenByLayer, value, layerColor);
}

void CLuQtStandardColorComboBox::OnSetColor(const OdCmColor& color)
{
    writeColor(GetLuDatabase(), GetIdArray(), color);
}

CLuQtColorComboBoxBase::ColorWriter CLuQtStandardColorComboBox::detachedWriter()
{
    const CLuDatabasePtr database = GetLuDatabase();
    return [database](const OdCmColor& color) {
        // The user has gone on to another drawing: this one's objects and setting are not what they look at now.
        const CLuDocument* document = ACTIVE_DOCUMENT();
        if (!database || !document || document->GetDatabase() != database.get())
            return;
        const CLuSelectionSet* selection = document->GetSelectionSet();
        writeColor(database.get(), selection ? selection->GetIds() : OdDbObjectIdArray(), color);
    };
}
