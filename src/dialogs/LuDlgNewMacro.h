#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgNewMacroClass;

/// Asks for the name of a new macro. Any name is accepted, the empty one too; the caller reads it after `exec`.
class CLuDlgNewMacro : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgNewMacro(QWidget* parent = nullptr);
    ~CLuDlgNewMacro() override;

    QString getName();
    /// A name to propose; before `exec`.
    void setName(QString name);

private:
    std::unique_ptr<Ui_CLuDlgNewMacroClass> m_form;
};
