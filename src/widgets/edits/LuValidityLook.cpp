#include "widgets/edits/LuValidityLook.h"

#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <QLineEdit>
#include <QTimer>

namespace {

constexpr QColor kLightRed(255, 128, 128);
constexpr const char* kDarkRedRule = "QLineEdit {background-color: rgba(150, 10, 10, 255);}";

} // namespace

CLuValidityLook::CLuValidityLook(QWidget* field, QLineEdit* editor, QString darkRule)
    : QObject(field), m_field(field), m_editor(editor), m_darkRule(std::move(darkRule)),
      m_registration(odedEditor()->reactors().subscribe(this))
{
    show(true);
}

void CLuValidityLook::show(bool valid)
{
    m_valid = valid;
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    // A style sheet brings back the palette that it found, so the two must not overlap.
    if (dark) {
        tintPalette(false);
        addRules(m_darkRule + (valid ? "" : kDarkRedRule));
    } else {
        addRules({});
        tintPalette(!valid);
    }
}

void CLuValidityLook::sysVarChanged(OdDbDatabase*, const OdString& name)
{
    if (name != "COLORTHEME")
        return;
    // The host is restyling every widget, which would overwrite the look or keep the old one.
    tintPalette(false);
    addRules({});
    QTimer::singleShot(0, this, [this] { show(m_valid); });
}

void CLuValidityLook::tintPalette(bool red)
{
    if (red == m_normalPalette.has_value())
        return;
    QPalette palette = m_normalPalette.value_or(m_field->palette());
    if (red) {
        m_normalPalette = palette;
        palette.setColor(QPalette::Base, kLightRed);
    } else {
        m_normalPalette.reset();
    }
    m_field->setPalette(palette);
    // Under a style sheet a widget does not hand its palette down.
    m_editor->setPalette(palette);
}

void CLuValidityLook::addRules(const QString& rules)
{
    if (rules != m_addedRules)
        m_editor->setStyleSheet(m_editor->styleSheet().remove(std::exchange(m_addedRules, rules)) + rules);
}
