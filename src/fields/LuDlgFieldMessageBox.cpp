#include "fields/LuDlgFieldMessageBox.h"

#include "widgets/buttons/LuQtDialogButtonBox.h"

#include "ui_LuDlgFieldMessageBox.h"

CLuDlgFieldMessageBox::CLuDlgFieldMessageBox(QWidget* parent, QString& fieldString)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_ui(std::make_unique<Ui_CLuDlgFieldMessageBox>())
{
    m_ui->setupUi(this);
    connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    m_ui->lineFieldString->setStyleSheet("QPlainTextEdit {background-color: #eeeeee;}");
    m_ui->lineFieldString->setFrameStyle(QFrame::NoFrame);
    m_ui->lineFieldString->setReadOnly(true);
    m_ui->lineFieldString->setPlainText(fieldString);
}

CLuDlgFieldMessageBox::~CLuDlgFieldMessageBox() = default;
