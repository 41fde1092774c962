/*
 * Pairs the text of a row with its unrounded number under Qt::UserRole, which getValueAt reads
 * back, and deletes a row whose text is empty once its editor has closed.
 */
#include "widgets/units/LuQtUnitListWidget.h"

CLuQtUnitListWidget::CLuQtUnitListWidget(QWidget* parent, UnitType type) : QListWidget(parent), m_type(type) {}

QListWidgetItem* CLuQtUnitListWidget::addValue(double value)
{
    const std::optional<QString> text = LuUnitText{formatter(), m_type}.format(value);
    if (!text)
        return nullptr;
    auto* row = new QListWidgetItem(*text);
    row->setData(Qt::UserRole, value);
    addItem(row);
    return row;
}

double CLuQtUnitListWidget::getValueAt(int row) const
{
    return item(row) ? item(row)->data(Qt::UserRole).toDouble() : 0;
}

void CLuQtUnitListWidget::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Closing may move on to another row, and comes back here when the editor loses the focus.
    const QPersistentModelIndex edited = currentIndex();
    QListWidget::closeEditor(editor, hint);
    // The persistent index turns invalid if a nested call has already removed the row, so it is
    // not deleted twice.
    if (edited.isValid() && edited.data().toString().isEmpty())
        delete takeItem(edited.row());
}
