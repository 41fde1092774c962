#pragma once

#include <QItemDelegate>

class QValidator;

/// Edits the text of an item, and writes it only when a validator accepts it. Does not own the validator.
class CLuQtStringValidatingItemDelegate : public QItemDelegate {
    Q_OBJECT

public:
    explicit CLuQtStringValidatingItemDelegate(QValidator* validator, QObject* parent = nullptr);

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    /// For the editor that sends the signal.
    virtual void commitAndCloseEditor();

private:
    QValidator* m_validator;
};
