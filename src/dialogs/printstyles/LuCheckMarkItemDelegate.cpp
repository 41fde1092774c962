#include "dialogs/printstyles/LuCheckMarkItemDelegate.h"

#include <QIcon>
#include <QPainter>

CLuCheckMarkItemDelegate::~CLuCheckMarkItemDelegate() = default;

void CLuCheckMarkItemDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                                     const QModelIndex& index) const
{
    QStyleOptionViewItem centred = option;
    centred.decorationAlignment = Qt::AlignCenter;
    drawBackground(painter, centred, index);
    const QIcon icon = index.data(Qt::DecorationRole).value<QIcon>();
    if (!icon.isNull())
        drawDecoration(painter, centred, centred.rect, icon.pixmap(centred.decorationSize, QIcon::Normal, QIcon::Off));
    drawFocus(painter, centred, centred.rect);
}
