#include "dialogs/network/LuDlgProxyDetail.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "ui_LuDlgProxyDetail.h"

#include <QLayout>
#include <QPushButton>

#include <algorithm>

namespace {

constexpr const char* kSection = "Proxy_Network_Credential";
constexpr const char* kSaveKey = "Save_Credential";

} // namespace

CLuDlgProxyDetail::CLuDlgProxyDetail(bool credentialsOnly, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_form(std::make_unique<Ui_CLuDlgProxyDetail>())
{
    m_form->setupUi(this);
    m_form->lePassword->setEchoMode(QLineEdit::Password);
    if (credentialsOnly) {
        for (QWidget* part : std::initializer_list<QWidget*>{m_form->lblType, m_form->lblHost, m_form->lblPort,
                                                             m_form->cbProxyType, m_form->leHost, m_form->lePort})
            part->hide();
    }
    m_form->cbSaveProxy->setChecked(savesCredentials());

    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgProxyDetail::accept);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CLuDlgProxyDetail::reject);
    connect(m_form->cbProxyType, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &CLuDlgProxyDetail::onTypeChanged);
}

CLuDlgProxyDetail::~CLuDlgProxyDetail() = default;

bool CLuDlgProxyDetail::savesCredentials()
{
    const OdResBufPtr stored = GetLuSystemServices()->GetPreferences()->Read(kSection, kSaveKey);
    return !stored || stored->restype() != OdResBuf::kRtInt32 || stored->getInt32() != 0;
}

void CLuDlgProxyDetail::accept()
{
    const OdResBufPtr save = OdResBuf::newRb(OdResBuf::kRtInt32, m_form->cbSaveProxy->isChecked() ? 1 : 0);
    GetLuSystemServices()->GetPreferences()->Write(kSection, kSaveKey, save);
    CLuDialog::accept();
}

void CLuDlgProxyDetail::setTitle(const QString& title)
{
    setWindowTitle(title);
}

void CLuDlgProxyDetail::setDescription(const QString& description)
{
    m_form->lblText->setWordWrap(true);
    m_form->lblText->setText(description);
    // A wrapped label asks for its height only through the layout: grow the dialog so that no line is cut off.
    layout()->activate();
    resize(width(), std::max(height(), heightForWidth(width())));
}

void CLuDlgProxyDetail::setUsername(const QString& name)
{
    m_form->leUsername->setText(name);
}

void CLuDlgProxyDetail::setHost(const QString& host)
{
    m_form->leHost->setText(host);
}

void CLuDlgProxyDetail::setPort(int port)
{
    m_form->lePort->setText(QString::number(port));
}

void CLuDlgProxyDetail::setType(int type)
{
    m_form->cbProxyType->setCurrentIndex(type);
    onTypeChanged(type);
}

int CLuDlgProxyDetail::getType() const
{
    return m_form->cbProxyType->currentIndex();
}

QString CLuDlgProxyDetail::getHost() const
{
    return m_form->leHost->text();
}

int CLuDlgProxyDetail::getPort() const
{
    return m_form->lePort->text().toInt();
}

QString CLuDlgProxyDetail::getUsername() const
{
    return m_form->leUsername->text();
}

QString CLuDlgProxyDetail::getPassword() const
{
    return m_form->lePassword->text();
}

void CLuDlgProxyDetail::onTypeChanged(int index)
{
    const bool proxy = index != kNoProxy;
    for (QWidget* part : std::initializer_list<QWidget*>{m_form->leHost, m_form->lePort, m_form->leUsername,
                                                         m_form->lePassword, m_form->cbSaveProxy})
        part->setEnabled(proxy);
}
