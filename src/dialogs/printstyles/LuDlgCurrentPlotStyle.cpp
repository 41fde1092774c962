/*
 * Lets the user pick the named print style table of the current layout and one style from it. The
 * constructor fills the combo box through listTables, selects the table that the layout names and
 * lets initPlotStyleTable read that file and list its styles; later changes of either control
 * arrive as signals. The style lives in m_currentStyle in its displayed form and is turned back
 * into its stored form only in enterChosenStyle. Neither the choice of table nor that of style
 * reaches the drawing before Accept.
 */
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"

#include "dialogs/printstyles/LuDlgPlotStyleTable.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/units/LuByNames.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/objects/OdDbDictionaryWithDefault.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"
#include "ui_LuDlgCurrentPlotStyle.h"

#include <QDir>
#include <QFileInfo>
#include <QPushButton>

namespace {

const CLuString kNormal = QStringLiteral("Normal");
const CLuString kByLayer = QStringLiteral("ByLayer");
const CLuString kByBlock = QStringLiteral("ByBlock");

/// The named table at `path`, or null when it cannot be read.
OdPsPlotStyleTablePtr readTable(const CLuString& path)
{
    // An unreadable file, a plot style module that does not load and an OdError thrown on the way
    // all end in a null table, so callers need just one test.
    try {
        OdSystemServices& files = *odSystemServices();
        if (!files.accessFile(path, OdSystemServices::kFileRead))
            return {};
        const OdStreamBufPtr stream = files.openFile(path);
        const auto services =
            OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName).get());
        return services ? services->loadPlotStyleTable(stream.get()) : OdPsPlotStyleTablePtr();
    } catch (const OdError&) {
        return {};
    }
}

// Compares without regard to case, so once "Door" is listed, "DOOR" counts as listed too.
bool listsText(const QListWidget& list, const QString& text)
{
    for (int row = 0; row < list.count(); ++row) {
        if (list.item(row)->text().compare(text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

CLuDlgCurrentPlotStyle::CLuDlgCurrentPlotStyle(CLuString currentStyle, bool offerByLayer, bool offerByBlock,
                                               OdSmartPtr<OdDbDatabase> db, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_currentStyle(std::move(currentStyle)), ui(std::make_unique<Ui_CLuDlgCurrentPlotStyle>()),
      m_database(std::move(db)), m_offerByLayer(offerByLayer), m_offerByBlock(offerByBlock)
{
    ui->setupUi(this);
    connect(ui->buttonBox->button(QDialogButtonBox::Help), &QPushButton::clicked, this, &CLuDialog::Help);
    connect(ui->buttonBox->button(QDialogButtonBox::Ok), &QPushButton::clicked, this, &CLuDlgCurrentPlotStyle::Accept);
    connect(ui->buttonBox->button(QDialogButtonBox::Cancel), &QPushButton::clicked, this,
            &CLuDlgCurrentPlotStyle::Reject);

    // The database is dereferenced at once and must not be null. The layout may fail to open; its
    // name then stays blank and no table counts as attached.
    const auto layout = m_database->currentLayoutId().openAs<OdDbLayout>();
    ui->layoutName->setText(layout ? QString(layout->getLayoutName()) : QString());
    listTables();
    const int attached = layout ? ui->plotStyleTables->findText(layout->getCurrentStyleSheet(),
                                                                Qt::MatchExactly | Qt::MatchCaseSensitive)
                                : -1;
    // With None, a.stb and b.stb in the box, a layout that uses b.stb gives 2. A layout whose
    // table is not in the box gives -1, which becomes 0, the None entry; as OK compares against
    // this number, leaving None selected then keeps the layout's own table.
    m_initialTable = std::max(attached, 0);
    ui->plotStyleTables->setCurrentIndex(m_initialTable);
    // The signals are connected further down, so the first fill has to be called directly.
    initPlotStyleTable(ui->plotStyleTables->currentText());

    connect(ui->plotStyleTables, &QComboBox::currentTextChanged, this, &CLuDlgCurrentPlotStyle::initPlotStyleTable);
    connect(ui->plotstyles, &QListWidget::currentTextChanged, this, &CLuDlgCurrentPlotStyle::setCurrentStyle);
    connect(ui->editButton, &QToolButton::clicked, this, &CLuDlgCurrentPlotStyle::editPlotStyleTable);
}

CLuDlgCurrentPlotStyle::~CLuDlgCurrentPlotStyle() = default;

void CLuDlgCurrentPlotStyle::listTables()
{
    OdArray<OdString> files;
    GetLuSystemServices()->GetPlotSettingsValidator()->plotStyleSheetList(files);
    for (const OdString& file : files) {
        if (file.section('.', 1, 1) == QLatin1String("stb"))
            ui->plotStyleTables->addItem(file);
    }
    // Put in front after the files are added, so None has index 0 whatever the list holds.
    // attachChosenTable relies on this when it treats index 0 as no table.
    ui->plotStyleTables->insertItem(0, tr("None"));
}

void CLuDlgCurrentPlotStyle::initPlotStyleTable(const QString& tableName)
{
    if (tableName.isEmpty())
        return;
    QListWidget& list = *ui->plotstyles;
    list.clear();
    // Normal is added for every table, None included, so the list has a first row to fall back on
    // below.
    list.addItem(CLuUtils::cvtByNameToDisplayName(tr("Normal")));
    if (m_offerByLayer)
        list.addItem(CLuUtils::cvtByNameToDisplayName(kByLayer));
    if (m_offerByBlock)
        list.addItem(CLuUtils::cvtByNameToDisplayName(kByBlock));

    // The entry was inserted with the same translated text, so the comparison holds in any
    // language.
    const bool none = tableName == tr("None");
    if (const OdPsPlotStyleTablePtr table =
            none ? nullptr : readTable(GetLuSystemServices()->GetPrintStyleFolder() + tableName)) {
        for (int position = 0; position < table->plotStyleSize(); ++position) {
            const OdPsPlotStylePtr style = table->getPlotStyleAt(position);
            // Names are compared as displayed, so a table's own Normal style is not listed a
            // second time when it is shown like the fixed entry. A missing style gives an empty
            // text and is left out.
            const QString shown = style ? QString(CLuUtils::cvtByNameToDisplayName(style->name())) : QString();
            if (!shown.isEmpty() && !listsText(list, shown))
                list.addItem(shown);
        }
    }

    const QString current = CLuUtils::cvtByNameToDisplayName(m_currentStyle);
    // MatchFixedString ignores case, like listsText, so a style differing only in case from the
    // listed one is still found.
    const QList<QListWidgetItem*> found = list.findItems(current, Qt::MatchFixedString);
    // At first nothing hears of this, so the style passed in stays the answer even where it is not listed.
    list.setCurrentItem(found.isEmpty() ? list.item(0) : found.first());
    ui->currentPlotStyle->setText(list.currentItem()->text());
    ui->editButton->setEnabled(!none);
}

// Keeps the text as the list shows it; enterChosenStyle has to convert it before looking it up in
// the drawing.
void CLuDlgCurrentPlotStyle::setCurrentStyle(const QString& style)
{
    ui->currentPlotStyle->setText(style);
    m_currentStyle = style;
}

void CLuDlgCurrentPlotStyle::editPlotStyleTable()
{
    const QString tableName = ui->plotStyleTables->currentText();
    const auto layout = m_database->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
    const QString drawing = m_database->getFilename();
    // The folder ends in a separator because the editor appends the table name directly to it. A
    // drawing without a file name gives an empty folder.
    const CLuString folder =
        drawing.isEmpty() ? CLuString() : CLuString(QFileInfo(drawing).absolutePath() + QDir::separator());
    CLuDlgPlotStyleTable editor(OdDbPlotSettingsPtr(layout), tableName, folder, this);
    // The editor reads the table in its constructor, so whether it can be shown is known before
    // exec.
    if (editor.m_bReady) {
        editor.exec();
        return;
    }
    // An empty loadError means that no error was thrown while reading, which is reported as not
    // found; otherwise the text of the error is added on a second line.
    QString reason = tr("The print style table %1 cannot be found.").arg(tableName);
    if (!editor.loadError().isEmpty())
        reason = tr("The print style table %1 cannot be opened.").arg(tableName) + '\n' + editor.loadError();
    CLuMessageBox::warning(this, tr("Warning"), reason, QMessageBox::Ok, QMessageBox::NoButton);
}

void CLuDlgCurrentPlotStyle::attachChosenTable()
{
    const int chosen = ui->plotStyleTables->currentIndex();
    // An unchanged choice returns before the layout is opened for writing, so OK alone does not
    // touch it.
    if (chosen == m_initialTable)
        return;
    const auto layout = m_database->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
    if (!layout)
        return;
    // The first entry, "None", is in the user's language; a layout without a table names none.
    const QString name = chosen <= 0 ? QString() : ui->plotStyleTables->currentText();
    // A refused table is reported here and goes no further, so Accept still enters the style and
    // closes the dialog.
    try {
        GetLuSystemServices()->GetPlotSettingsValidator()->setCurrentStyleSheet(layout.get(), name);
    } catch (const OdError& error) {
        CLuMessageBox::warning(this, tr("Warning"), error.description(), QMessageBox::Ok, QMessageBox::NoButton);
    }
}

// Gives the chosen style a key in the drawing's dictionary of plot style names. The value is a
// bare placeholder, as only the name matters there.
void CLuDlgCurrentPlotStyle::enterChosenStyle()
{
    const CLuString stored = CLuUtils::cvtByNameFromDisplayName(m_currentStyle);
    // Objects name ByLayer and ByBlock by kind, never through an entry of the dictionary.
    if (stored.isEmpty() || stored.iCompare(kByLayer) == 0 || stored.iCompare(kByBlock) == 0)
        return;
    const auto names = m_database->getPlotStyleNameDictionaryId(true).openAs<OdDbDictionaryWithDefault>(OdDb::kForRead);
    // An existing entry is kept, since setAt would put a new placeholder in its place. The
    // dictionary is opened for reading and upgraded only when something must be added.
    if (!names || names->has(stored))
        return;
    names->upgradeOpen();
    names->setAt(stored, OdDbPlaceHolder::createObject().get());
}

void CLuDlgCurrentPlotStyle::Accept()
{
    attachChosenTable();
    enterChosenStyle();
    done(QDialog::Accepted);
}

void CLuDlgCurrentPlotStyle::Reject()
{
    done(QDialog::Rejected);
}
