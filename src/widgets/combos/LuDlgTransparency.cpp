/*
 * Lets the user type or pick a percentage and checks it at each change of the text. One parsing
 * function decides both whether OK is enabled and what the caller gets, so the two cannot
 * disagree.
 */
#include "widgets/combos/LuDlgTransparency.h"

#include "ui_LuDlgTransparency.h"
#include "widgets/edits/LuValidityLook.h"

#include <QLineEdit>
#include <QPushButton>

CLuDlgTransparency::CLuDlgTransparency(const QString& current, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgTransparency>())
{
    m_form->setupUi(this);
    CLuQtTransparencyComboBox* field = m_form->cbTransparency;
    // The text goes in before initLineEdit, which selects it, so that typing replaces it.
    field->setCurrentTransparency(current);
    field->initLineEdit();

    const auto check = [this, look = new CLuValidityLook(field, field->lineEdit())] {
        const bool valid = !getCurrentTranspareny().isEmpty();
        look->show(valid);
        m_form->buttonBox->button(QDialogButtonBox::Ok)->setEnabled(valid);
    };
    connect(field, &QComboBox::editTextChanged, this, check);
    // The first text was set before the connection, so it needs a check of its own.
    check();
}

CLuDlgTransparency::~CLuDlgTransparency() = default;

QString CLuDlgTransparency::getCurrentTranspareny() const
{
    bool isNumber = false;
    const int percent = m_form->cbTransparency->currentText().toInt(&isNumber);
    const bool valid = isNumber && percent >= 0 && percent <= CLuQtTransparencyComboBox::kMostTransparent;
    // Rebuilt from the number, the text loses leading zeros: "05" becomes "5", while "95" gives an
    // empty string.
    return valid ? QString::number(percent) : QString();
}
