#pragma once

#include "kernel/input/LuDatabaseContext.h"
#include "widgets/units/LuUnitText.h"

#include <QListWidget>

/// A list of lengths or angles, each with its number as user data. An owner that lets them be edited installs a
/// CLuQtUnitListWidgetItemDelegate; a row that an edit leaves empty is removed.
class CLuQtUnitListWidget : public QListWidget, public CLuDatabaseContext {
    Q_OBJECT

public:
    using UnitType = LuUnitType;

    explicit CLuQtUnitListWidget(QWidget* parent = nullptr, UnitType type = UnitType::kDistance);

    /// Null when the value cannot be written.
    QListWidgetItem* addValue(double value);
    /// 0 when there is no such row.
    double getValueAt(int row) const;

protected:
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;

private:
    UnitType m_type;
};
