#include "controls/colour/LuQtStandardColorComboBox.h"

#include "controls/LuConstraintDimensions.h"
#include "kernel/documents/LuDatabase.h"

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
        value, layerColor);
}

void CLuQtStandardColorComboBox::OnSetColor(const OdCmColor& color)
{
    CLuDatabase* database = GetLuDatabase();
    const OdDbObjectIdArray ids = GetIdArray();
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
