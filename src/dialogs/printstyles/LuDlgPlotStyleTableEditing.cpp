/*
 * Carries out the commands of the print style table editor: adding, deleting and renaming styles,
 * the general settings, and saving. Edits go straight to m_pPlotStyleTable in memory, and the list
 * is then brought into step with it. A rename works in stages: m_oldStyleName holds the text from
 * before the edit, and onMenuRename then either renames the style or puts that text back. OK and
 * Save As both end in saveTableTo, which writes a temporary file beside the target and renames it
 * over the target.
 */
#include "dialogs/printstyles/LuDlgAddPrintStyle.h"
#include "dialogs/printstyles/LuDlgPlotEditLineweights.h"
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"

#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuFileBuf.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "sdk/runtime/OdSystemServices.h"
#include "ui_LuDlgPlotStyleTable.h"

#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QMenu>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>

void CLuDlgPlotStyleTable::warn(const QString& text)
{
    CLuMessageBox::warning(this, tr("Warning"), text, QMessageBox::Ok, QMessageBox::NoButton);
}

// A duplicate name brings the prompt up again. Cancel, an empty name or a refusal by the table
// ends the command with nothing added.
void CLuDlgPlotStyleTable::on_addStyle_clicked()
{
    for (;;) {
        CLuDlgAddPrintStyle prompt(this);
        if (prompt.exec() != QDialog::Accepted)
            return;
        const QString name = prompt.getText();
        if (m_pPlotStyleTable->findPlotStyle(name)) {
            warn(tr("Duplicate name found."));
            continue;
        }
        if (name.isEmpty())
            return;
        // The list item is made only after the table has taken the style, so a refused name leaves
        // no row behind.
        try {
            m_pPlotStyleTable->addNewPlotStyle(name);
        } catch (const OdError& error) {
            warn(error.description());
            return;
        }
        auto* item = new QListWidgetItem(name);
        // List items are not editable by default, and the rename command edits the text in place.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        ui->styleList->addItem(item);
        // Any multiple selection is dropped, so the properties shown next are those of the new
        // style alone.
        ui->styleList->setCurrentItem(item, QItemSelectionModel::ClearAndSelect);
        ui->styleNumber->setText(QStringLiteral("%1").arg(m_pPlotStyleTable->plotStyleSize()));
        return;
    }
}

void CLuDlgPlotStyleTable::onMenuAddStyle()
{
    on_addStyle_clicked();
}

void CLuDlgPlotStyleTable::on_deleteStyle_clicked()
{
    // The member is emptied before anything is deleted, so a handler that runs meanwhile finds no
    // deleted style in it. The local list holds smart pointers, which keep the styles alive
    // through the loop.
    const QList<OdPsPlotStylePtr> doomed = std::exchange(m_selectedStyles, {});
    for (const OdPsPlotStylePtr& style : doomed) {
        try {
            m_pPlotStyleTable->delPlotStyle(style.get());
        } catch (const OdError&) {
            // That one stays; the others go.
        }
    }
    updateStyleList();
    // Counted by the table, so a style that could not be deleted is still in the number.
    ui->styleNumber->setText(QStringLiteral("%1").arg(m_pPlotStyleTable->plotStyleSize()));
}

void CLuDlgPlotStyleTable::onMenuDelStyle()
{
    on_deleteStyle_clicked();
}

// Remembers the text that an edit in place starts from, because the item already holds the new
// text when onMenuRename runs. When no item is current, the last name stays.
void CLuDlgPlotStyleTable::onStyleChanged(QListWidgetItem* current, QListWidgetItem*)
{
    if (current)
        m_oldStyleName = current->text();
}

void CLuDlgPlotStyleTable::onMenuRenStyle()
{
    QListWidgetItem* current = ui->styleList->currentItem();
    // Row 0 is never renamed from the menu. In a named table it is the style that objects fall
    // back to.
    if (!current || ui->styleList->currentRow() == 0)
        return;
    m_oldStyleName = current->text();
    ui->styleList->editItem(current);
}

// The item already shows the new text here. An empty text, a duplicate or a refusal by the table
// puts m_oldStyleName back.
void CLuDlgPlotStyleTable::onMenuRename(QListWidgetItem* item)
{
    const QString name = item->text();
    const auto restore = [&] {
        // The list's signals are blocked so that putting the old text back is not taken for
        // another rename. The model's are not, so the row is still repainted.
        const QSignalBlocker unchanged(ui->styleList);
        item->setText(m_oldStyleName);
    };
    if (name.isEmpty()) {
        restore();
        return;
    }
    for (int row = 0; row < ui->styleList->count(); ++row) {
        const QListWidgetItem* other = ui->styleList->item(row);
        // "Wall" and "WALL" clash, as case is ignored. The item itself is skipped, so changing
        // only the case of its own name passes this test.
        if (other != item && other->text().compare(name, Qt::CaseInsensitive) == 0) {
            warn(tr("Print style with such name already exists."));
            restore();
            return;
        }
    }
    // Looked up by the old text, since the table does not know the new name yet.
    const OdPsPlotStylePtr style = styleOfText(m_oldStyleName);
    if (!style)
        return;
    // In place, so that the style keeps its description and its place: in a colour-dependent table the place is
    // the colour it stands for.
    try {
        m_pPlotStyleTable->renamePlotStyle(style.get(), name);
    } catch (const OdError&) {
        warn(tr("Print style with such name already exists."));
        restore();
        return;
    }
    m_oldStyleName = name;
    // The selection handler finds styles by their list text, so it runs again now that list and
    // table agree on the name.
    on_styleList_itemSelectionChanged();
}

void CLuDlgPlotStyleTable::onOpenStyleContextMenu(const QPoint& position)
{
    // A colour-dependent table has a fixed set of styles, one for each colour, so it gets no menu
    // for adding, deleting or renaming.
    if (m_tableFileName.endsWith(QLatin1String(".ctb"), Qt::CaseInsensitive))
        return;
    // A click on empty space finds no item and leaves the list without a current one.
    ui->styleList->setCurrentItem(ui->styleList->itemAt(position));
    if (!m_pContextMenu)
        return;
    // Without a current item the row is -1, which would pass the test against 0, so the item is
    // tested as well.
    m_pRenameStyleAction->setEnabled(ui->styleList->currentRow() != 0 && ui->styleList->currentItem());
    // Follows the Delete button, which the selection handler disables when nothing is selected or
    // when the first style of a named table is.
    m_pDeleteStyleAction->setEnabled(ui->deleteStyle->isEnabled());
    m_pContextMenu->exec(QCursor::pos());
}

void CLuDlgPlotStyleTable::on_tableDescrEdit_textChanged()
{
    if (m_pPlotStyleTable)
        m_pPlotStyleTable->setDescription(ui->tableDescrEdit->toPlainText());
}

void CLuDlgPlotStyleTable::on_checkScaleFactor_toggled(bool checked)
{
    if (m_pPlotStyleTable)
        m_pPlotStyleTable->setApplyScaleFactor(checked);
}

void CLuDlgPlotStyleTable::on_scaleFactor_textEdited(const QString& text)
{
    bool isNumber = false;
    const double factor = text.toDouble(&isNumber);
    // Text on its way to a number, or none at all, leaves the factor that was there.
    if (m_pPlotStyleTable && isNumber && std::isfinite(factor))
        m_pPlotStyleTable->setScaleFactor(factor);
}

void CLuDlgPlotStyleTable::on_editLineweights_clicked()
{
    CLuDlgPlotEditLineweights lineweights(m_pPlotStyleTable.get(), this);
    if (lineweights.exec() == QDialog::Accepted)
        initLineweightCombobox();
}

bool CLuDlgPlotStyleTable::saveTableTo(const CLuString& path)
{
    const QString failed = tr("The print style table could not be saved to %1.").arg(path);
    // Written beside the file and put in its place only once complete, so that a failure leaves the file as it was,
    // whatever the file services do with a file that they create.
    const QString written = path + QStringLiteral(".saving");
    // The common end of every failure: it removes the partial file, warns, with the reason if
    // there is one, and gives the false that saveTableTo returns.
    const auto discard = [&](const QString& reason) {
        QFile::remove(written);
        warn(reason.isEmpty() ? failed : failed + '\n' + reason);
        return false;
    };
    // The stream and the file object live inside this block, so they are released before the
    // rename.
    try {
        const OdStreamBufPtr stream = odSystemServices()->createFile(
            written, OdSystemServices::kFileWrite, OdSystemServices::kShareDenyWrite, OdSystemServices::kCreateAlways);
        const CLuFileBufPtr file = CLuFileBuf::cast(stream.get());
        const auto services =
            OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName).get());
        if (!file || !services)
            return discard({});
        services->savePlotStyleTable(file.get(), m_pPlotStyleTable.get());
        // Committed inside the try, so that an error raised here discards the new file before the
        // old one is touched.
        file->commit();
    } catch (const OdError& error) {
        return discard(error.description());
    }
    // errno is turned into text before discard runs, because removing the file could change it.
    if (std::rename(QFile::encodeName(written).constData(), QFile::encodeName(path).constData()) != 0)
        return discard(QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}

// The dialog closes only after a successful save. After a failure it stays open with the edits
// still in memory.
void CLuDlgPlotStyleTable::accept()
{
    // Tested first because the save replaces the file by a rename. On POSIX systems that depends
    // on the permissions of the folder, not of the file, so a read-only file would be replaced.
    if (!odSystemServices()->accessFile(m_tableFilePath, OdSystemServices::kFileWrite)) {
        warn(tr("The print style table %1 is read-only: it was not saved.").arg(m_tableFilePath));
        return;
    }
    if (saveTableTo(m_tableFilePath))
        done(QDialog::Accepted);
}

void CLuDlgPlotStyleTable::on_saveAs_clicked()
{
    const bool colorDependent = m_pPlotStyleTable->isAciTableAvailable();
    const QString extension = colorDependent ? QStringLiteral("ctb") : QStringLiteral("stb");
    const QString filter = (colorDependent ? tr("CTB files (*.ctb)") : tr("STB files (*.stb)")) + QStringLiteral(";;") +
                           tr("All files (*.*)");
    CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame();
    // Without a main frame the path stays empty, which ends the command just as a cancelled choice
    // does.
    CLuString path =
        frame ? frame->ChooseFile(tr("Save Print Style"), GetLuSystemServices()->GetPrintStyleFolder(), filter, true)
              : CLuString();
    raise();
    if (path.isEmpty())
        return;
    // "office" becomes "office.ctb" or "office.stb", while "office.v2" has a suffix already and
    // stays as typed.
    if (QFileInfo(path).suffix().isEmpty())
        path += '.' + extension;
    // m_tableFilePath is not changed, so a later OK still writes to the file that the editor
    // opened. The result needs no test, as saveTableTo has already warned of a failure.
    saveTableTo(path);
}
