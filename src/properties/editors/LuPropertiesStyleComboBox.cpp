/*
 * Fills a combo box with the drawing's styles and writes the picked one to the palette's objects.
 * Update compares the objects' styles, takes the list from the virtual styles method and selects
 * the common one, or adds a varies row. Each row carries its style's id as data, and choose reads
 * the id back from there, so names serve for display only. The constructor leaves the box empty
 * until Update is called.
 */
#include "properties/editors/LuPropertiesStyleComboBox.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "controls/LuControlIcons.h"
#include "controls/LuModelessOperation.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/properties/LuPropertyDescription.h"
#include "properties/LuPropertiesWindow.h"
#include "sdk/database/OdDbObjectIterator.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbDictionaryIterator.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"

CLuPropertiesStyleComboBox::CLuPropertiesStyleComboBox(QWidget* parent, const CLuPropertyDescription* description,
                                                       OdDb::Table table)
    : CLuPropertiesWindowComboBox(parent), m_table(table),
      m_annotativeIcon(CLuControlIcons::icon(CLuControlIcons::kAnnotativeStyle)),
      m_plainIcon(CLuControlIcons::icon(CLuControlIcons::kPlainStyle))
{
    SetPropertyDesc(description);
    // The activated signal comes only from the user's picks, not from setCurrentIndex, so showing
    // a style never writes it. It also comes when the current row is picked again.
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

    for (const auto& [name, id] : styles(*document->GetDatabase())) {
        addItem(CLuObjectAnnotationContext::IsAnnotative(id) ? m_annotativeIcon : m_plainIcon, name,
                QVariant::fromValue(id));
        // The row just added is the last: if the third style matches, count() is 3 and index 2 is
        // selected.
        if (!differ && common && id == *common)
            setCurrentIndex(count() - 1);
    }
    if (differ) {
        // The varies row goes after the styles with a null id, by which choose tells it from a
        // real style.
        addItem(CLuPropertiesWindow::tr("*VARIES*"), QVariant::fromValue(OdDbObjectId()));
        setCurrentIndex(count() - 1);
    }
}

std::vector<std::pair<QString, OdDbObjectId>> CLuPropertiesStyleComboBox::styles(const OdDbDatabase& database) const
{
    std::vector<std::pair<QString, OdDbObjectId>> found;
    const auto table = database.getTableId(m_table).openAs<OdDbSymbolTable>();
    // In the table's order, as the drawing keeps them. The shapes that linetypes draw share the table of text
    // styles, often without a name; no text is written in them.
    for (auto records = table ? table->newIterator() : nullptr; records && !records->done(); records->step()) {
        const OdDbSymbolTableRecordPtr record = records->getRecord();
        // The cast gives null for records of other tables, so the shape test drops text style
        // records only.
        const OdDbTextStyleTableRecordPtr textStyle = OdDbTextStyleTableRecord::cast(record);
        if (record && !(textStyle && textStyle->isShapeFile()))
            found.emplace_back(record->getName(), records->getRecordId());
    }
    return found;
}

// Reads a named dictionary instead of a symbol table, so m_table plays no part. The names shown
// are the dictionary's keys, and entries that do not open as multileader styles are left out.
std::vector<std::pair<QString, OdDbObjectId>>
CLuPropertiesMLeaderStyleComboBox::styles(const OdDbDatabase& database) const
{
    std::vector<std::pair<QString, OdDbObjectId>> found;
    const auto dictionary = database.getDictionaryId("ACAD_MLEADERSTYLE", false).openAs<OdDbDictionary>();
    for (auto entries = dictionary ? dictionary->newIterator() : nullptr; entries && !entries->done(); entries->next())
        if (entries->objectId().openAs<OdDbMLeaderStyle>())
            found.emplace_back(entries->name(), entries->objectId());
    return found;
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
    // Asked again after ValueModified, which drops objects on locked layers: if every listed
    // object was on one, the list is now empty and nothing is written.
    if (!window->GetSelectedEntities().empty())
        SetPropertyValueInternal(CLuVariant(style), {});
}
