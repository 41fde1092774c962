#pragma once

#include "dyninput/completion/LuAutocompleteItem.h"

#include <QAbstractListModel>

/// The suggestions that the popup may show, each a copy of the handler's item, with the text and font of its row.
class CLuAutocompleteListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit CLuAutocompleteListModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
    ~CLuAutocompleteListModel() override;

    void addData(const QString& name, const QString& globalName, const QString& description,
                 CLuAutocompleteItem::ContentType type);
    void removeData(int row);

    QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    /// The index must be a row of this model.
    CLuAutocompleteItem* getItem(const QModelIndex& index) { return m_items.at(index.row()); }
    const CLuAutocompleteItem* getItem(const QModelIndex& index) const { return m_items.at(index.row()); }

    /// What a row shows: the name, and for a variable or, when so chosen, an alias its description.
    static QString shownText(const CLuAutocompleteItem& item);

private:
    QList<CLuAutocompleteItem*> m_items;
};
