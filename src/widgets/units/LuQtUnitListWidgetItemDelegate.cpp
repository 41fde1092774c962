/*
 * Takes a row's number from its user data into a unit line edit and writes the edited number and
 * its text back. The end of an edit runs commitAndCloseEditor, whose signals make the view call
 * setModelData and then destroyEditor. Editors receive the delegate's context when they are
 * created, so it must be set before a row is edited.
 */
#include "widgets/units/LuQtUnitListWidgetItemDelegate.h"

#include "widgets/units/LuQtUnitLineEdit.h"

CLuQtUnitListWidgetItemDelegate::CLuQtUnitListWidgetItemDelegate(LuUnitType type, QObject* parent)
    : QItemDelegate(parent), m_type(type)
{}

QWidget* CLuQtUnitListWidgetItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                       const QModelIndex&) const
{
    auto* editor = new CLuQtUnitLineEdit(parent, m_type);
    editor->setContext(context());
    editor->options().parseEmptyText = m_parseEmptyText;
    connect(editor, &QLineEdit::editingFinished, this, &CLuQtUnitListWidgetItemDelegate::commitAndCloseEditor);
    m_editorOpen = true;
    return editor;
}

void CLuQtUnitListWidgetItemDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const
{
    m_editorOpen = false;
    QItemDelegate::destroyEditor(editor, index);
}

void CLuQtUnitListWidgetItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // A row without a number leaves the editor empty instead of showing 0.
    if (const QVariant value = index.data(Qt::UserRole); !value.toString().isEmpty())
        static_cast<CLuQtUnitLineEdit*>(editor)->setValue(value.toDouble());
}

void CLuQtUnitListWidgetItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                   const QModelIndex& index) const
{
    const auto* edit = static_cast<CLuQtUnitLineEdit*>(editor);
    const double value = edit->getValue();
    if (edit->text().isEmpty() || !edit->isValid() || value == LuUnitText::kNoValue)
        return;
    const std::optional<QString> text = LuUnitText{formatter(), m_type}.format(value);
    // Duplicates are judged by the shown text, so two numbers that round to the same text count as
    // one. The search includes the edited row itself: if its text stays the same, its old number
    // stays too.
    if (!text || !model->match(model->index(0, 0), Qt::DisplayRole, *text, 1, Qt::MatchExactly).isEmpty())
        return;
    // The number goes first, since a sorted list moves the row when its text changes.
    model->setData(index, value, Qt::UserRole);
    model->setData(index, *text, Qt::EditRole);
}

void CLuQtUnitListWidgetItemDelegate::commitAndCloseEditor()
{
    auto* editor = qobject_cast<CLuQtUnitLineEdit*>(sender());
    // Committing comes first, because setModelData still has to read the editor.
    emit commitData(editor);
    emit closeEditor(editor);
}
