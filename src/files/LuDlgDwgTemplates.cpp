/*
 * Lists the files that LuFileFilter finds in a folder and turns the user's pick into an absolute
 * path. Each row carries its path along, so nothing has to be looked up again on OK. OK and a
 * double-click both end in applySettings, while Browse goes round the list and accepts the file
 * picked in the main frame's dialog. The path is stored before the dialog closes, so it is ready
 * when exec() returns.
 */
#include "files/LuDlgDwgTemplates.h"

#include "files/LuFileFilter.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuSystemServices.h"
#include "ui_LuDlgDwgTemplates.h"

#include <QFileInfo>
#include <QPushButton>

CLuDlgDwgTemplates::CLuDlgDwgTemplates(CLuString folder, CLuString title, CLuString filter, bool recurse,
                                       QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_strTitle(std::move(title)), m_strFilter(std::move(filter)), m_strFolder(std::move(folder)),
      m_form(std::make_unique<Ui_CLuDlgDwgTemplates>())
{
    // Creates the widgets, so it comes before every use of the list and the buttons.
    m_form->setupUi(this);
    setWindowTitle(m_strTitle);
    setupFileList(m_strFolder, recurse, {});
    // Preselecting the first row lets OK work at once.
    if (m_form->dwgList->count() > 0)
        m_form->dwgList->setCurrentRow(0);

    connect(m_form->dwgList, &QListWidget::doubleClicked, this, &CLuDlgDwgTemplates::itemDoubleClicked);
    connect(m_form->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this,
            &CLuDlgDwgTemplates::applySettings);
    connect(m_form->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CLuDlgDwgTemplates::cancel);
    connect(m_form->btnBrowse, &QPushButton::clicked, this, &CLuDlgDwgTemplates::browseExt);
    // Closing this dialog never ends the application, even when it is the last window open.
    setAttribute(Qt::WA_QuitOnClose, false);
}

// Defined here because the header only declares the form type, and unique_ptr needs the complete
// type to delete it.
CLuDlgDwgTemplates::~CLuDlgDwgTemplates() = default;

void CLuDlgDwgTemplates::disableBrowse()
{
    m_form->btnBrowse->hide();
}

void CLuDlgDwgTemplates::setupFileList(const CLuString& folder, bool recurse, const CLuString& prefix)
{
    // Without a pattern, every entry matches.
    for (const LuFileFilter::Match& match :
         LuFileFilter::MatchesIn(folder, LuFileFilter::PatternsOf(m_strFilter), recurse, prefix)) {
        auto* item = new QListWidgetItem(match.shown, m_form->dwgList);
        // The tooltip shows the full path and also stores it for applySettings.
        item->setData(Qt::ToolTipRole, match.absolutePath);
    }
}

void CLuDlgDwgTemplates::applySettings()
{
    const QListWidgetItem* current = m_form->dwgList->currentItem();
    // With no row selected, as in an empty list, OK leaves the dialog open.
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
    const QStringList descriptions = LuFileFilter::DescriptionsOf(m_strFilter);
    if (!frame || descriptions.isEmpty())
        return;
    int kind = 0;
    const CLuString chosen = frame->ChooseFileOfType(m_strTitle, m_strFolder, descriptions, kind, false);
    // A cancelled choice returns to the list with the stored path untouched.
    if (chosen.isEmpty())
        return;
    m_strFilePath = QFileInfo(chosen).absoluteFilePath();
    accept();
}
