#pragma once

#include "kernel/ui/LuDialog.h"

class CLuDatabase;
class CLuDocument;
class CLuQtUnitLineEdit;
class CLuUserIO;
class QFormLayout;

namespace workbench {

/// Sets the units of a drawing. Each choice is written at once, so that the fields show its effect; the caller takes
/// them back if the dialog is rejected.
class UnitsDialog : public CLuDialog {
    Q_OBJECT

public:
    explicit UnitsDialog(const CLuDocument& document);

private:
    void addLengthRows(QFormLayout& form);
    void addAngleRows(QFormLayout& form);
    void addInsertionRows(QFormLayout& form);
    void addSampleRows(QFormLayout& form);
    /// A field that shows its value anew whenever the units change.
    CLuQtUnitLineEdit* followUnits(CLuQtUnitLineEdit* field, double value);

    CLuDatabase& m_database;
    CLuUserIO* m_context;

signals:
    void unitsChanged();
};

} // namespace workbench
