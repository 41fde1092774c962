#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/units/LuUnitText.h"

#include <QItemDelegate>

/// Edits a row of lengths or angles in a unit line edit. An invalid value, or one that the list holds already, is not
/// entered.
class CLuQtUnitListWidgetItemDelegate : public QItemDelegate, public CLuDatabaseContext {
    Q_OBJECT

public:
    explicit CLuQtUnitListWidgetItemDelegate(LuUnitType type, QObject* parent = nullptr);

    /// Handed to each editor.
    void setParseEmptyText(bool parse) { m_parseEmptyText = parse; }
    bool isEditorOpen() const { return m_editorOpen; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

public slots:
    /// For the editor that sends the signal.
    void commitAndCloseEditor();

private:
    LuUnitType m_type;
    bool m_parseEmptyText = true;
    mutable bool m_editorOpen = false;
};
