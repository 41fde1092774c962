/*
 * Wraps one text field, which has the focus at the start; getName and setName work on it directly,
 * so the name must be read before the dialog is destroyed.
 */
#include "dialogs/LuDlgNewMacro.h"

#include "ui_LuDlgNewMacro.h"

CLuDlgNewMacro::CLuDlgNewMacro(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgNewMacroClass>())
{
    m_form->setupUi(this);
    m_form->m_name->setFocus();
}

CLuDlgNewMacro::~CLuDlgNewMacro() = default;

QString CLuDlgNewMacro::getName()
{
    return m_form->m_name->text();
}

void CLuDlgNewMacro::setName(QString name)
{
    m_form->m_name->setText(name);
}
