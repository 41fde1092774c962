#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_CLuDlgTransparency;

/// Asks for a transparency from 0 to 90 percent. OK is available only for such a value.
class CLuDlgTransparency : public CLuDialog {
    Q_OBJECT

public:
    explicit CLuDlgTransparency(const QString& current, QWidget* parent = nullptr);
    ~CLuDlgTransparency() override;

    /// The percentage in plain digits; empty while the field holds none.
    QString getCurrentTranspareny() const;

private:
    std::unique_ptr<Ui_CLuDlgTransparency> m_form;
};
