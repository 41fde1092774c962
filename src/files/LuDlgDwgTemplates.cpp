#include "files/LuDlgDwgTemplates.h"

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "ui_LuDlgDwgTemplates.h"

#include <QDir>
#include <QPushButton>

namespace {

/// The filter's parts alternate between descriptions and patterns.
QStringList filterParts(const CLuString& filter, int first)
{
    const QStringList parts = filter.split('&');
    QStringList chosen;
    for (int index = first; index < parts.size(); index += 2)
        if (!parts[index].isEmpty())
            chosen.append(parts[index]);
    return chosen;
}

} // namespace

CLuDlgDwgTemplates::CLuDlgDwgTemplates(CLuString folder, CLuString title, CLuString filter, bool recurse,
                                       QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_strTitle(std::move(title)), m_strFilter(std::move(filter)), m_strFolder(std::move(folder)),
      m_form(std::make_unique<Ui_CLuDlgDwgTemplates>())
{
    m_form->setupUi(this);
    setWindowTitle(m_strTitle);
    setupFileList(m_strFolder, recurse, {});
    if (m_form->dwgList->count() > 0)
        m_form->dwgList->setCurrentRow(0);

    connect(m_form->dwgList, &QListWidget::doubleClicked, this, &CLuDlgDwgTemplates::itemDoubleClicked);
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgDwgTemplates::applySettings);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CLuDlgDwgTemplates::cancel);
    connect(m_form->btnBrowse, &QPushButton::clicked, this, &CLuDlgDwgTemplates::browseExt);
    setAttribute(Qt::WA_QuitOnClose, false);
}

CLuDlgDwgTemplates::~CLuDlgDwgTemplates() = default;

void CLuDlgDwgTemplates::disableBrowse()
{
    m_form->btnBrowse->hide();
}

void CLuDlgDwgTemplates::setupFileList(const CLuString& folder, bool recurse, const CLuString& prefix)
{
    const QDir directory(folder);
    // Without a pattern, every entry matches.
    for (const QFileInfo& entry : directory.entryInfoList(
             filterParts(m_strFilter, 1), QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        auto* item = new QListWidgetItem(prefix + entry.fileName(), m_form->dwgList);
        item->setData(Qt::ToolTipRole, entry.absoluteFilePath());
    }
    if (!recurse)
        return;
    for (const QFileInfo& subfolder :
         directory.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase)) {
        if (!subfolder.isSymLink())
            setupFileList(subfolder.absoluteFilePath(), true, prefix + subfolder.fileName() + '/');
    }
}

void CLuDlgDwgTemplates::applySettings()
{
    const QListWidgetItem* current = m_form->dwgList->currentItem();
    if (!current)
        return;
    m_strFilePath = current->data(Qt::ToolTipRole).toString();
    accept();
}

void CLuDlgDwgTemplates::cancel()
{
    m_strFilePath.clear();
    reject();
}

void CLuDlgDwgTemplates::itemDoubleClicked(const QModelIndex&)
{
    applySettings();
}

void CLuDlgDwgTemplates::browseExt()
{
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    const QStringList descriptions = filterParts(m_strFilter, 0);
    if (!frame || descriptions.isEmpty())
        return;
    int kind = 0;
    const CLuString chosen = frame->ChooseFileOfType(m_strTitle, m_strFolder, descriptions, kind, false);
    if (chosen.isEmpty())
        return;
    m_strFilePath = QFileInfo(chosen).absoluteFilePath();
    accept();
}
