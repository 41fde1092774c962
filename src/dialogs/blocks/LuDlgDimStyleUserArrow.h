#pragma once

#include "kernel/ui/LuDialog.h"
#include "sdk/runtime/OdSmartPtr.h"

#include <QStringList>

#include <memory>

class CLuDatabase;
class Ui_CLuDlgDimStyleUserArrow;

/// Asks which block of the drawing serves as a custom arrowhead of dimensions and leaders. It offers the blocks that
/// can: no layouts, no blocks of external references, no annotative blocks and none named like a built-in arrowhead;
/// an anonymous copy of a dynamic block stands for that block. OK writes the name into the caller's string, and
/// answers as rejected when there was none to choose.
class CLuDlgDimStyleUserArrow : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgDimStyleUserArrow(OdSmartPtr<CLuDatabase> db, QString& blockName, int helpId, QWidget* parent = nullptr);
    ~CLuDlgDimStyleUserArrow() override;

    int GetHelpId() const override { return m_helpId; }
    /// In the order of the block table, a dynamic block once for itself and once for each anonymous copy.
    QStringList getBlockNames();

public slots:
    void saveAndClose();

private:
    std::unique_ptr<Ui_CLuDlgDimStyleUserArrow> m_form;
    OdSmartPtr<CLuDatabase> m_database;
    QString& m_blockName;
    int m_helpId = 0;
};
