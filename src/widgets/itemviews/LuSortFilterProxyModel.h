#pragma once

#include <QSortFilterProxyModel>

/// Sorts by text without regard to case. A row that has no text yet is left where it is.
class CLuSortFilterProxyModel : public QSortFilterProxyModel {
    Q_OBJECT

public:
    explicit CLuSortFilterProxyModel(QObject* parent = nullptr) : QSortFilterProxyModel(parent) {}

protected:
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override
    {
        const QString leftText = left.data().toString();
        return !leftText.isEmpty() && leftText.compare(right.data().toString(), Qt::CaseInsensitive) < 0;
    }
};
