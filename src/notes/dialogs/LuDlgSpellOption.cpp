/*
 * Turns a set of option bits into check boxes when the dialog opens and back into bits on Ok, both
 * through one table of box and bit pairs.
 */
#include "notes/dialogs/LuDlgSpellOption.h"

#include "ui_LuDlgSpellOption.h"

namespace {

/// Each box and the bit it stands for.
std::vector<std::pair<QCheckBox*, int>> boxes(const Ui_LuDlgSpellOption& form)
{
    // A new option needs its pair here and nowhere else in this code, since both directions loop
    // over the table.
    return {{form.ignoreCapitalizedCheckBox, CLuDlgSpellOption::kIgnoreCapitalized},
            {form.ignoreMixedCheckBox, CLuDlgSpellOption::kIgnoreMixedCase},
            {form.ignoreUppercaseCheckBox, CLuDlgSpellOption::kIgnoreUppercase},
            {form.ignoreNumberCheckBox, CLuDlgSpellOption::kIgnoreNumbers},
            {form.ignorePunctuationCheckBox, CLuDlgSpellOption::kIgnorePunctuation}};
}

} // namespace

CLuDlgSpellOption::CLuDlgSpellOption(QWidget* parent, int options)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_nOptions(options), m_form(std::make_unique<Ui_LuDlgSpellOption>())
{
    m_form->setupUi(this);
    CLuQtDialogButtonBox* buttons = m_form->spellOkCancelHelp_buttonBox;
    connect(buttons->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgSpellOption::onOk);
    connect(buttons->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this, &CLuDlgSpellOption::onCancel);
    if (QPushButton* help = buttons->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    // An options value of 5, for instance, ticks the boxes for bits 1 and 4.
    for (const auto& [box, bit] : boxes(*m_form))
        box->setChecked(m_nOptions & bit);
    // Qt hides a widget when its flags change, so this belongs here, before the dialog is shown.
    setWindowFlags(windowFlags() | Qt::Tool);
}

CLuDlgSpellOption::~CLuDlgSpellOption() = default;

void CLuDlgSpellOption::onOk()
{
    // Starting from zero drops cleared options.
    m_nOptions = 0;
    for (const auto& [box, bit] : boxes(*m_form)) {
        if (box->isChecked())
            m_nOptions |= bit;
    }
    accept();
}

void CLuDlgSpellOption::onCancel()
{
    // m_nOptions keeps the value passed in.
    reject();
}
