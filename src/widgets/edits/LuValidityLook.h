#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "sdk/runtime/OdReactorList.h"

#include <QObject>
#include <QPalette>

#include <optional>

class QLineEdit;

/// Turns a field red while its text is invalid, in the red of the current theme. The field owns it.
class CLuValidityLook : public QObject, private CLuEditorReactor {
public:
    /// `editor` is the field itself or the line edit inside it. `darkRule` is added to its style sheet in the dark
    /// theme.
    CLuValidityLook(QWidget* field, QLineEdit* editor, QString darkRule = {});

    void show(bool valid);

private:
    void sysVarChanged(OdDbDatabase*, const OdString& name) override;
    void tintPalette(bool red);
    void addRules(const QString& rules);

    QWidget* m_field;
    QLineEdit* m_editor;
    QString m_darkRule;
    bool m_valid = true;
    /// Kept while the palette is red.
    std::optional<QPalette> m_normalPalette;
    QString m_addedRules;
    OdReactorRegistration<OdEditorReactor> m_registration;
};
