#include "controls/colour/LuQtStandardColorComboBox.h"

#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/dimensions/OdDbDimension.h"

namespace {

/// Constraint dimensions keep the colour that their constraint gives them.
bool isConstraintDimension(const OdDbEntity& entity)
{
    const OdSmartPtr<OdDbDimension> dimension = OdDbDimension::cast(&entity);
    return dimension && dimension->isConstraintDynamic();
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
    CLuDatabase* database = GetLuDatabase();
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
        if (!entity)
            continue;
        if (isConstraintDimension(*entity)) {
            varies = true;
            break;
        }
        const OdCmColor color = entity->color();
        if (at == 0) {
            working = color;
        } else if (color != working) {
            varies = true;
            break;
        }
        if (working.isByLayer()) {
            const OdCmColor own = GetLayerColor(entity->layerId().openAs<OdDbLayerTableRecord>());
            if (at == 0)
                layers = own;
            else if (own != layers)
                layersDiffer = true;
        }
    }
    layerColor = layersDiffer ? OdCmColor(OdCmEntityColor::kNone) : layers;
    if (varies)
        return false;
    value = working;
    return true;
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
