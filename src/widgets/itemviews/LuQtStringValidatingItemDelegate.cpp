/*
 * Edits an item's text in a line edit that carries the validator. When the editor reports that
 * editing is finished, `commitAndCloseEditor` emits `commitData`, on which the view calls
 * `setModelData`, and then `closeEditor`.
 */
#include "widgets/itemviews/LuQtStringValidatingItemDelegate.h"

#include "widgets/edits/LuLineEdit.h"

CLuQtStringValidatingItemDelegate::CLuQtStringValidatingItemDelegate(QValidator* validator, QObject* parent)
    : QItemDelegate(parent), m_validator(validator)
{}

QWidget* CLuQtStringValidatingItemDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&,
                                                         const QModelIndex&) const
{
    auto* editor = new CLuLineEdit(parent);
    editor->setValidator(m_validator);
    connect(editor, &QLineEdit::editingFinished, this, &CLuQtStringValidatingItemDelegate::commitAndCloseEditor);
    return editor;
}

void CLuQtStringValidatingItemDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const
{
    // The cast relies on the editor being one that `createEditor` made.
    static_cast<QLineEdit*>(editor)->setText(index.data().toString());
}

void CLuQtStringValidatingItemDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                                     const QModelIndex& index) const
{
    // A model that answers with a message takes the focus, which would commit the editor a second time.
    const QSignalBlocker blocker(const_cast<CLuQtStringValidatingItemDelegate*>(this));
    // Text that the validator does not accept is dropped, and the item keeps its old value.
    if (const auto* edit = static_cast<QLineEdit*>(editor); edit->hasAcceptableInput())
        model->setData(index, edit->text());
}

void CLuQtStringValidatingItemDelegate::commitAndCloseEditor()
{
    // Works only as a slot of the editor's signal, since a direct call has no sender.
    auto* editor = qobject_cast<QLineEdit*>(sender());
    emit commitData(editor);
    emit closeEditor(editor);
}
