#include "dialogs/linetypes/LuDlgLoadLinetype.h"

#include "dialogs/linetypes/LuCommandsBaseLineTypeBuilder.h"
#include "files/LuDlgDwgTemplates.h"
#include "kernel/services/LuCharFormat.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/OdSystemServices.h"
#include "sdk/runtime/OdWildcard.h"
#include "ui_LuDlgLoadLinetype.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>

namespace {

constexpr int kRowHeight = 15;

QTableWidgetItem* fixedCell(const QString& text)
{
    auto* cell = new QTableWidgetItem(text);
    cell->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    return cell;
}

QTextCodec* codecOf(QFile& file)
{
    const QString name = CLuUtils::DetermineCharFormat(&file);
    QTextCodec* named = name.isEmpty() ? nullptr : QTextCodec::codecForName(name.toLatin1());
    return named ? named : QTextCodec::codecForLocale();
}

} // namespace

CLuDlgLoadLinetype::CLuDlgLoadLinetype(OdSmartPtr<CLuDatabase> db, QWidget* parent)
    : CLuDialog(parent, true, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui_CLuDlgLoadLinetype>()), m_database(std::move(db))
{
    ui->setupUi(this);
    const bool metric = m_database && m_database->get(OdVar::MEASUREMENT) == OdDb::kMetric;
    ui->lineEdit->setText(metric ? "mm.lin" : "inch.lin");

    ui->tableWidget->verticalHeader()->hide();
    QHeaderView* header = ui->tableWidget->horizontalHeader();
    header->setHighlightSections(false);
    header->setSortIndicatorShown(true);
    header->setStretchLastSection(true);
    header->setMinimumSectionSize(50);

    connect(ui->fileButton, &QToolButton::clicked, this, &CLuDlgLoadLinetype::loadFile);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &CLuDlgLoadLinetype::checkSelection);
    loadLinetype();
    connect(ui->buttonBox, &QDialogButtonBox::helpRequested, this, &CLuDialog::Help);
}

CLuDlgLoadLinetype::~CLuDlgLoadLinetype() = default;

void CLuDlgLoadLinetype::warn(const QString& title, const QString& text, bool okIsDefault)
{
    CLuMessageBox::warning(this, title, text, QMessageBox::Ok, okIsDefault ? QMessageBox::Ok : QMessageBox::NoButton);
}

void CLuDlgLoadLinetype::loadLinetype()
{
    QTableWidget& table = *ui->tableWidget;
    table.setSortingEnabled(false);
    table.clearContents();
    table.setRowCount(0);

    const CLuString path = GetLuSystemServices()->FindFile(ui->lineEdit->text());
    QFile file(path);
    if (path.isEmpty() || !odSystemServices()->accessFile(path, OdSystemServices::kFileRead) ||
        !file.open(QIODevice::ReadOnly)) {
        warn(GetLuResources()->GetProductName(),
             tr("Cannot find the specified LineStyle file.") + "\n" + tr("Verify that the file exists."));
    } else {
        QTextStream stream(&file);
        stream.setCodec(codecOf(file));
        // A line ends at CR, LF or both, as the byte reader has it; the text stream knows only LF.
        static const QRegularExpression lineEnd("[\r\n]");
        const QStringList lines = stream.readAll().split(lineEnd);
        qsizetype next = 0;
        const auto headers = CLuCommandsBaseLineTypeBuilder::readHeaders([&]() -> std::optional<CLuString> {
            if (next == lines.size())
                return std::nullopt;
            return CLuString(lines[next++]);
        });
        for (const auto& [name, description] : headers) {
            const int row = table.rowCount();
            table.insertRow(row);
            table.setItem(row, 0, fixedCell(name));
            table.setItem(row, 1, fixedCell(description.trimmed()));
            table.setRowHeight(row, kRowHeight);
        }
    }
    table.setSortingEnabled(true);
    table.sortItems(0, Qt::AscendingOrder);
}

void CLuDlgLoadLinetype::loadFile()
{
    // The linetype files of the first support folder, and Browse for one elsewhere.
    const QString folder = GetLuSystemServices()->GetSearchPaths().value(0);
    CLuDlgDwgTemplates chooser(folder, tr("Specify LineStyle File"), tr("Linestyle (*.lin)") + "&*.lin&&", false, this);
    const bool chosen = chooser.exec() == QDialog::Accepted && !chooser.m_strFilePath.isEmpty();
    raise();
    activateWindow();
    if (!chosen)
        return;
    ui->lineEdit->setText(chooser.m_strFilePath);
    loadLinetype();
}

bool CLuDlgLoadLinetype::shouldReplace(Overwrite& answered)
{
    if (odGetVar(OdVar::EXPERT) >= 3)
        return true;
    if (answered != Overwrite::Ask)
        return answered == Overwrite::All;
    const auto answer = CLuMessageBox::question(
        this, GetLuResources()->GetProductName(), tr("Overwrite existing LineStyle?"),
        QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::NoToAll | QMessageBox::Cancel,
        QMessageBox::Yes);
    if (answer == QMessageBox::YesToAll)
        answered = Overwrite::All;
    else if (answer == QMessageBox::NoToAll)
        answered = Overwrite::None;
    return answer == QMessageBox::Yes || answer == QMessageBox::YesToAll;
}

void CLuDlgLoadLinetype::loadOne(const CLuString& name, const CLuString& path, bool replace)
{
    // The drawing loads by pattern: a name such as "ISO.A" would also bring "ISO-A" along.
    m_database->loadLineTypeFile(odutWcLiteral(name), path, replace ? OdDb::kDltReplace : OdDb::kDltNotApplicable);
}

void CLuDlgLoadLinetype::checkSelection()
{
    const CLuString path = GetLuSystemServices()->FindFile(ui->lineEdit->text());
    if (path.isEmpty()) {
        warn(tr("File not found"), tr("Unable to find LineType file."), true);
        return;
    }
    const OdDbSymbolTablePtr table = m_database->getLinetypeTableId().safeOpenObject();
    QList<QTableWidgetItem*> cells = ui->tableWidget->selectedItems();
    if (cells.isEmpty()) {
        warn(GetLuResources()->GetProductName(), tr("Specify one or more LineStyles to load."));
        return;
    }
    // Whole rows, name cell first.
    std::stable_sort(cells.begin(), cells.end(), [](const QTableWidgetItem* first, const QTableWidgetItem* second) {
        return std::pair(first->row(), first->column()) < std::pair(second->row(), second->column());
    });

    Overwrite answered = Overwrite::Ask;
    while (!cells.isEmpty()) {
        const QTableWidgetItem* cell = cells.takeFirst();
        if (cell->column() != 0)
            continue;
        const CLuString name = cell->text();
        try {
            if (!table->has(name))
                loadOne(name, path, false);
            else if (shouldReplace(answered))
                loadOne(name, path, true);
            if (cells.size() == 1)
                m_loadedId = table->getAt(name);
        } catch (const OdError_DuplicateRecordName&) {
            warn(tr("Duplicate style found."), tr("Duplicate name found."), true);
        } catch (const OdError& error) {
            if (error.code() == eInvalidInput)
                warn(tr("Incorrect pattern."), tr("Pattern definition is an unsupported or unrecognized format."),
                     true);
            else if (error.code() == eCannotOpenFile)
                warn(tr("Undefined LineStyle"),
                     tr("No matching or bad definition of  %1  in file  %2.").arg(name, path), true);
            else
                warn(GetLuResources()->GetProductName(), error.description(), true);
        }
    }
    hide();
    setResult(QDialog::Accepted);
}
