#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgFieldMessageBox;

/// The notice that the object a field refers to has been erased, with the field's code to read, and OK.
class CLuDlgFieldMessageBox : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgFieldMessageBox(QWidget* parent, QString& fieldString);
    ~CLuDlgFieldMessageBox() override;

private:
    std::unique_ptr<Ui_CLuDlgFieldMessageBox> m_ui;
};
