/*
 * Holds the popup's rows as a flat, one-column list of items that the model allocates and deletes
 * itself. Views and the proxy model learn of changes through the begin and end calls around each
 * insertion or removal, and then ask data for the text and font of a row.
 */
#include "dyninput/completion/LuAutocompleteListModel.h"

#include "dyninput/completion/LuAutocompleteOptions.h"

#include <QFont>

CLuAutocompleteListModel::~CLuAutocompleteListModel()
{
    qDeleteAll(m_items);
}

void CLuAutocompleteListModel::addData(const QString& name, const QString& globalName, const QString& description,
                                       CLuAutocompleteItem::ContentType type)
{
    const int row = static_cast<int>(m_items.size());
    // The new row goes to the end, so its number is the size before the append. The list may
    // change only between the begin and end calls, or attached proxies and views keep wrong row
    // numbers.
    beginInsertRows({}, row, row);
    m_items.append(new CLuAutocompleteItem{name, globalName, description, type});
    endInsertRows();
}

void CLuAutocompleteListModel::removeData(int row)
{
    if (row < 0 || row >= m_items.size())
        return;
    beginRemoveRows({}, row, row);
    delete m_items.takeAt(row);
    endRemoveRows();
}

QModelIndex CLuAutocompleteListModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || column != 0 || row < 0 || row >= m_items.size())
        return {};
    return createIndex(row, column);
}

int CLuAutocompleteListModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row, and rows have no children here.
    return parent.isValid() ? 0 : static_cast<int>(m_items.size());
}

QString CLuAutocompleteListModel::shownText(const CLuAutocompleteItem& item)
{
    switch (item.type) {
    case CLuAutocompleteItem::kSystemVariable:
        return item.name + item.description;
    case CLuAutocompleteItem::kAlias:
        // Read on each call: an alias "L" with the description " (LINE)" shows as "L (LINE)" while
        // the switch is on and as "L" once it is off.
        if (LuAutocompleteOptions::isOn(LuAutocompleteOptions::Switch::ShowAliasCommands))
            return item.name + item.description;
        return item.name;
    case CLuAutocompleteItem::kCommand:
    case CLuAutocompleteItem::kLispCommand:
        break;
    }
    return item.name;
}

QVariant CLuAutocompleteListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_items.size())
        return {};
    const CLuAutocompleteItem& item = *m_items.at(index.row());
    if (role == Qt::DisplayRole)
        return shownText(item);
    if (role == Qt::FontRole) {
        QFont font;
        // Commands are bold, variables italic and aliases plain. The proxy model measures widths
        // in bold, so a change of weight here affects the popup's size.
        if (item.type == CLuAutocompleteItem::kCommand || item.type == CLuAutocompleteItem::kLispCommand)
            font.setWeight(QFont::Bold);
        else if (item.type == CLuAutocompleteItem::kSystemVariable)
            font.setItalic(true);
        return font;
    }
    return {};
}
