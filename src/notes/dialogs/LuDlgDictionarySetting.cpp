/*
 * Keeps `m_nLanguage` in step with a combo box in which each entry carries its language number as
 * item data, so closing has nothing left to read and simply accepts.
 */
#include "notes/dialogs/LuDlgDictionarySetting.h"

#include "ui_LuDlgDictionarySetting.h"

CLuDlgDictionarySetting::CLuDlgDictionarySetting(QWidget* parent, int language)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_nLanguage(language), m_givenLanguage(language), m_form(std::make_unique<Ui_LuDlgDictionarySetting>())
{
    m_form->setupUi(this);
    CLuQtDialogButtonBox* buttons = m_form->buttonBox;
    connect(buttons->button(QDialogButtonBox::Close), &QPushButton::clicked, this, &CLuDlgDictionarySetting::onClose);
    if (QPushButton* help = buttons->button(QDialogButtonBox::Help))
        connect(help, &QPushButton::clicked, this, &CLuDialog::Help);
    // Connected before any entry exists, so that the first `addItem`, which moves the current
    // index from -1 to 0, already stores its language.
    connect(m_form->cbDictionary, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgDictionarySetting::languageChanged);
    setWindowFlags(windowFlags() | Qt::Tool);
}

CLuDlgDictionarySetting::~CLuDlgDictionarySetting() = default;

void CLuDlgDictionarySetting::addItem(const QString& name, int language)
{
    // The first entry becomes the choice, until the one of the given language comes.
    m_form->cbDictionary->addItem(name, language);
    if (language == m_givenLanguage)
        m_form->cbDictionary->setCurrentIndex(m_form->cbDictionary->count() - 1);
}

void CLuDlgDictionarySetting::onClose()
{
    accept();
}

void CLuDlgDictionarySetting::languageChanged(int index)
{
    // The index is -1 when no entry is current; the last language is then kept.
    if (index >= 0)
        m_nLanguage = m_form->cbDictionary->itemData(index, Qt::UserRole).toInt();
}
