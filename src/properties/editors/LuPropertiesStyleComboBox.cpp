#include "properties/editors/LuPropertiesStyleComboBox.h"

#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"

CLuPropertiesStyleComboBox::CLuPropertiesStyleComboBox(QWidget* parent, const CLuPropertyDescription* description,
                                                       OdDb::Table table)
    : CLuPropertiesWindowComboBox(parent), m_table(table)
{
    SetPropertyDesc(description);
    connect(this, qOverload<int>(&QComboBox::activated), this, &CLuPropertiesStyleComboBox::choose);
}

void CLuPropertiesStyleComboBox::Update()
{
    const QSignalBlocker blocked(this);
    clear();
    const CLuPropertiesWindow* window = GetPropertiesWindow();
    const CLuPropertyDescription* description = GetPropertyDesc();
    const CLuDocument* document = ACTIVE_DOCUMENT();
    if (!window || !description || !document || window->GetSelectedEntities().empty())
        return;

    // The listed objects' style, unless they differ.
    std::optional<OdDbObjectId> common;
    bool differ = false;
    for (const OdDbObjectId& id : window->GetSelectedEntities())
        if (const OdDbObjectPtr object = id.openObject()) {
            const OdDbObjectId style = description->GetValue(object, {}).GetId();
            if (common && *common != style) {
                differ = true;
                break;
            }
            common = style;
        }

    std::vector<std::pair<QString, OdDbObjectId>> styles;
    const auto table = document->GetDatabase()->getTableId(m_table).openAs<OdDbSymbolTable>();
    for (auto records = table->newIterator(); !records->done(); records->step())
        if (const OdDbSymbolTableRecordPtr record = records->getRecord())
            styles.emplace_back(record->getName(), records->getRecordId());
    std::ranges::sort(styles,
                      [](const auto& a, const auto& b) { return a.first.compare(b.first, Qt::CaseInsensitive) < 0; });

    if (differ)
        addItem(CLuPropertiesWindow::tr("*VARIES*"), QVariant::fromValue(OdDbObjectId()));
    for (const auto& [name, id] : styles) {
        addItem(name, QVariant::fromValue(id));
        if (!differ && common && id == *common)
            setCurrentIndex(count() - 1);
    }
}

void CLuPropertiesStyleComboBox::choose(int index)
{
    const OdDbObjectId style = itemData(index).value<OdDbObjectId>();
    CLuPropertiesWindow* window = GetPropertiesWindow();
    // The varies row names no style.
    if (style.isNull() || !window)
        return;
    const CLuModelessOperation announced("PROPERTY_VALUE");
    window->ValueModified();
    if (!window->GetSelectedEntities().empty())
        SetPropertyValueInternal(CLuVariant(style), {});
}
