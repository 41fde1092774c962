/*
 * Runs a name prompt whose OK button goes through Accept, which asks the subclass's ValidateInput
 * before it closes the dialog; a refusal leaves it open for another try. Cancel closes it at once.
 * The caller reads the name and both choices from the widgets after exec.
 */
#include "dialogs/blocks/LuDlgBaseEdit.h"

#include "ui_LuDlgBaseEdit.h"

#include <QPushButton>

CLuDlgBaseEdit::CLuDlgBaseEdit(QWidget* parent, const QString& title, const QString& name, const QString& blockName,
                               bool* saveSeparate, CLuDatabase* db, bool acceptUnchanged)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgBaseEdit>()), m_acceptUnchanged(acceptUnchanged), m_name(name), m_database(db)
{
    m_form->setupUi(this);
    setWindowTitle(title);
    m_form->leName->setText(name);
    m_form->leName->selectAll();

    if (blockName.isEmpty())
        m_form->checkBox->hide();
    else
        // A name's "&" is shown as it stands, not taken for the mnemonic that the box has already.
        m_form->checkBox->setText(m_form->checkBox->text().arg(QString(blockName).replace('&', "&&")));
    m_form->checkBoxSeparate->setVisible(saveSeparate != nullptr);
    // The pointer is read here and neither kept nor written, so the caller gets the answer from
    // SaveAsSeparateDrawing.
    m_form->checkBoxSeparate->setChecked(saveSeparate && *saveSeparate);

    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgBaseEdit::Accept);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &QDialog::reject);
    connect(m_form->checkBoxSeparate, &QCheckBox::stateChanged, this, &CLuDlgBaseEdit::OnSeparateChanged);
    adjustSize();
}

CLuDlgBaseEdit::~CLuDlgBaseEdit() = default;

QString CLuDlgBaseEdit::GetInput() const
{
    return m_form->leName->text();
}

bool CLuDlgBaseEdit::ReplaceInstance() const
{
    return m_form->checkBox->isChecked();
}

bool CLuDlgBaseEdit::SaveAsSeparateDrawing() const
{
    return m_form->checkBoxSeparate->isChecked();
}

void CLuDlgBaseEdit::Accept()
{
    // With m_acceptUnchanged, a given name such as "Door" passes without ValidateInput; the
    // comparison heeds case, so "door" is checked.
    if ((m_acceptUnchanged && GetInput() == m_name) || ValidateInput(GetInput()))
        accept();
}

void CLuDlgBaseEdit::OnSeparateChanged()
{
    const bool separate = m_form->checkBoxSeparate->isChecked();
    // Saving separately rules out replacing the instance. Clearing it frees the other box but does
    // not bring back its tick.
    if (separate)
        m_form->checkBox->setChecked(false);
    m_form->checkBox->setEnabled(!separate);
}
