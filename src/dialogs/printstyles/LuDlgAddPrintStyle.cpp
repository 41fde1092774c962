#include "dialogs/printstyles/LuDlgAddPrintStyle.h"

#include "ui_LuDlgAddPrintStyle.h"

#include <QTimer>

CLuDlgAddPrintStyle::CLuDlgAddPrintStyle(QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuDlgAddPrintStyle>())
{
    ui->setupUi(this);
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    QTimer::singleShot(0, ui->styleEdit, qOverload<>(&QWidget::setFocus));
}

CLuDlgAddPrintStyle::~CLuDlgAddPrintStyle() = default;

QString CLuDlgAddPrintStyle::getText() const
{
    return ui->styleEdit->text();
}
