#pragma once

#include <QTableWidgetItem>

/// A cell that shows only a mark and sorts by the whole number that it keeps in Qt::UserRole.
class CLuCheckMarkItem : public QTableWidgetItem {
public:
    using QTableWidgetItem::QTableWidgetItem;
    ~CLuCheckMarkItem() override;

    bool operator<(const QTableWidgetItem& other) const override;
};
