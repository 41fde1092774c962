#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_LuDlgSpellOption;

/// Which words the note editor's spell check passes over. The caller reads `m_nOptions` after `exec`.
class CLuDlgSpellOption : public CLuDialog {
    Q_OBJECT

public:
    /// The bits of `m_nOptions`; no other bit is kept when the dialog is accepted.
    enum Option : int {
        kIgnoreCapitalized = 1,
        kIgnoreMixedCase = 2,
        kIgnoreUppercase = 4,
        kIgnoreNumbers = 8,
        kIgnorePunctuation = 16,
    };

    CLuDlgSpellOption(QWidget* parent, int options);
    ~CLuDlgSpellOption() override;

    int GetHelpId() const override { return 2421; }

    int m_nOptions = 0;

public slots:
    void onOk();
    void onCancel();

private:
    std::unique_ptr<Ui_LuDlgSpellOption> m_form;
};
