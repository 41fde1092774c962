#pragma once

#include <QItemDelegate>

/// Paints a cell as its icon alone, centred.
class CLuCheckMarkItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    using QItemDelegate::QItemDelegate;
    ~CLuCheckMarkItemDelegate() override;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
