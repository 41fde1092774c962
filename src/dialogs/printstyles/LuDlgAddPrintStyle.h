#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgAddPrintStyle;

/// Asks for the name of a new print style. It takes any text, an empty one too; the caller checks it.
class CLuDlgAddPrintStyle : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgAddPrintStyle(QWidget* parent = nullptr);
    ~CLuDlgAddPrintStyle() override;

    int GetHelpId() const override { return 2206; }
    /// As typed, blanks included.
    QString getText() const;

private:
    std::unique_ptr<Ui_CLuDlgAddPrintStyle> ui;
};
