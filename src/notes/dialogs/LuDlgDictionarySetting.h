#pragma once

#include "kernel/ui/LuDialog.h"

#include <memory>

class Ui_LuDlgDictionarySetting;

/// Shows the spell check's main dictionary and lets the user choose another. The host fills the list with
/// `addItem`; the caller reads the chosen language from `m_nLanguage` after `exec`, which always accepts.
class CLuDlgDictionarySetting : public CLuDialog {
    Q_OBJECT

public:
    CLuDlgDictionarySetting(QWidget* parent, int language);
    ~CLuDlgDictionarySetting() override;

    int GetHelpId() const override { return 2422; }

    /// Offers a dictionary under its name. The entry of the language given to the constructor becomes the current
    /// one; until it is added, the first entry is.
    void addItem(const QString& name, int language);

    int m_nLanguage = 0;

public slots:
    void onClose();
    void languageChanged(int index);

private:
    int m_givenLanguage = 0;
    std::unique_ptr<Ui_LuDlgDictionarySetting> m_form;
};
