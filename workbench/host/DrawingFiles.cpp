#include "workbench/host/DrawingFiles.h"

#include "workbench/host/AutoSave.h"
#include "workbench/host/MissingFonts.h"

#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"

#include <QDir>
#include <QProgressDialog>
#include <QScopeGuard>

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace workbench {
namespace {

/// Appears only when the work turns out to be slow.
class Progress {
public:
    explicit Progress(const QString& label)
        : m_dialog(label.toHtmlEscaped(), {}, 0, kSteps, GetLuSystemServices()->GetMainWindow())
    {
        m_dialog.setWindowTitle(GetLuResources()->GetProductName());
        m_dialog.setWindowModality(Qt::ApplicationModal);
        m_dialog.setMinimumDuration(kPatienceMs);
        m_dialog.setAutoReset(false);
        m_dialog.setValue(0);
    }

    OdProgress reporter()
    {
        return [this](double fraction) { m_dialog.setValue(static_cast<int>(fraction * kSteps)); };
    }

private:
    static constexpr int kSteps = 100;
    static constexpr int kPatienceMs = 500;

    QProgressDialog m_dialog;
};

/// The drawing of the file, read while a box shows how far it has come. The box is gone when this returns, before any
/// question that opening asks, which must not lie behind it.
CLuDatabasePtr readWithProgress(const QString& path, OdStringArray& repairs)
{
    Progress progress("Opening " + QFileInfo(path).fileName());
    return CLuDatabase::LoadFile(path, &repairs, progress.reporter());
}

void reportRepairs(CLuDocument& document, const OdStringArray& repairs)
{
    constexpr int kMostShown = 20;
    const int count = static_cast<int>(repairs.size());
    for (int index = 0; index < std::min(count, kMostShown); ++index)
        document.GetCommandLine()->WriteLine(repairs[index].toHtmlEscaped());
    if (count > kMostShown)
        document.GetCommandLine()->WriteLine(QString("... and %1 more warnings.").arg(count - kMostShown));
}

std::vector<OdDbProxyEntityPtr> unmodelledEntities(const CLuDatabase& database)
{
    std::vector<OdDbProxyEntityPtr> found;
    for (const OdDbObjectId block : database.getBlockTableId().openAs<OdDbSymbolTable>()->recordIds()) {
        for (const OdDbObjectId id : block.openAs<OdDbBlockTableRecord>()->entityIds()) {
            if (id.objectClass() == OdDbProxyEntity::desc())
                found.push_back(id.safeOpenObject());
        }
    }
    return found;
}

void reportUnseen(CLuDocument& document)
{
    QMap<QString, int> counts;
    for (const OdDbProxyEntityPtr& entity : unmodelledEntities(*document.GetDatabase())) {
        if (!entity->hasPicture())
            ++counts[entity->originalDxfName()];
    }
    QStringList kinds;
    for (auto kind = counts.cbegin(); kind != counts.cend(); ++kind)
        kinds.append(QString::number(kind.value()) + ' ' + kind.key().toHtmlEscaped());
    if (!kinds.isEmpty())
        document.GetCommandLine()->WriteLine(QString("Kept, but not shown: %1.").arg(kinds.join(", ")));
}

/// The drawings whose question about their changes is open. The question runs a loop of its own, in which a command
/// typed meanwhile or a tab's close button may ask to close the same drawing: that waits for the answer, instead of
/// closing the drawing under the question, which then saved a drawing that had gone.
std::set<const CLuDocument*>& beingAsked()
{
    static std::set<const CLuDocument*> documents;
    return documents;
}

/// The newest, unless the drawing holds solids in the form of older files, which would lose their shape in it.
OdDb::DwgVersion versionToSave(const CLuDatabase& database)
{
    const auto isSolid = [](const OdDbProxyEntityPtr& entity) { return entity->hasModelerGeometry(); };
    if (database.version() < OdDb::kDwgR2013 && std::ranges::any_of(unmodelledEntities(database), isSolid))
        return std::max(database.version(), OdDb::kDwgR2000);
    return OdDb::kDwgR2018;
}

/// The form and version in which SAVEAS last wrote a drawing's file: a drafter who chose an older version, or binary,
/// for someone else's program means that file to stay so when the drawing is saved again.
struct SavedForm {
    QString path;
    OdDb::SaveType form;
    OdDb::DwgVersion version;
};

std::map<const CLuDocument*, SavedForm>& savedForms()
{
    static std::map<const CLuDocument*, SavedForm> forms;
    return forms;
}

/// The form kept for the drawing's file at `path`, if SAVEAS wrote that one.
std::optional<SavedForm> savedFormOf(const CLuDocument& document, const QString& path)
{
    const auto kept = savedForms().find(&document);
    if (kept == savedForms().end() || QFileInfo(kept->second.path) != QFileInfo(path))
        return std::nullopt;
    return kept->second;
}

} // namespace

CLuDocument* newDrawing()
{
    const auto measurement = odGetVar(OdVar::MEASUREINIT) ? OdDb::kMetric : OdDb::kEnglish;
    return GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create(measurement));
}

CLuDocument* newDrawingFrom(const QString& templatePath)
{
    // Read into a drawing of no file, so that a save never writes over the template.
    CLuDatabasePtr database = CLuDatabase::createObject();
    OdStringArray repairs;
    {
        // Gone before any question that opening asks, which must not lie behind it.
        Progress progress("Opening " + QFileInfo(templatePath).fileName());
        repairs = database->readFile(templatePath, progress.reporter());
    }
    database->EvaluateFields(OdDbField::kOnOpen);
    database->undoHistory().markSaved();
    askForMissingFonts(*database);
    CLuDocument* document = GetLuSystemServices()->GetDocuments()->AddDocument(database);
    reportRepairs(*document, repairs);
    document->GetViewManager()->GetOverallView()->ZoomExtents();
    return document;
}

QString templateFolder()
{
    const QString chosen = GetLuSystemServices()->GetPreferences()->ReadString("Files", "TemplateFolder");
    if (!chosen.isEmpty())
        return chosen;
    for (const QString& folder : GetLuSystemServices()->GetSearchPaths())
        if (const QFileInfo templates(QDir(folder), "templates"); templates.isDir())
            return templates.absoluteFilePath();
    return QDir::currentPath();
}

CLuDocument* openDrawing(const QString& path)
{
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    if (CLuDocument* open = documents->GetDocumentOfFile(path)) {
        documents->ActivateDocument(open);
        const bool changed = open->GetDatabase()->IsModified();
        open->GetCommandLine()->WriteLine(
            QString("%1 is open already%2; its tab is shown.")
                .arg(QFileInfo(path).fileName().toHtmlEscaped(), changed ? ", with changes not saved" : ""));
        return open;
    }

    OdStringArray repairs;
    const CLuDatabasePtr database = readWithProgress(path, repairs);
    // Asked before the drawing is shown, so that its texts are drawn at once in the fonts chosen.
    askForMissingFonts(*database);
    CLuDocument* document = documents->AddDocument(database);
    reportRepairs(*document, repairs);
    reportUnseen(*document);
    // The view that the file was saved with comes back, the model's or a sheet's; a file of the model without one
    // shows all of the drawing.
    const OdDbObjectPtr saved = document->GetDatabase()->activeViewportId().openObject();
    const auto tiled = OdDbViewportTableRecord::cast(saved);
    if (!saved || (tiled && tiled->isMadeForFile()))
        document->GetViewManager()->GetOverallView()->ZoomExtents();
    return document;
}

void saveDrawing(CLuDocument& document, const QString& path)
{
    const QFileInfo file(path);
    if (file.suffix().compare(kDrawingExtension, Qt::CaseInsensitive) != 0)
        throw OdError(eInvalidInput, "A drawing can only be saved as a .dxf file.");
    if (const CLuDocument* other = GetLuSystemServices()->GetDocuments()->GetDocumentOfFile(path);
        other && other != &document)
        throw OdError(eInvalidInput, file.fileName() + " is open in another tab.");

    Progress progress("Saving " + file.fileName());
    CLuDatabase& database = *document.GetDatabase();
    const std::optional<SavedForm> kept = savedFormOf(document, path);
    const OdDb::SaveType form = kept ? kept->form : OdDb::kDxf;
    const OdDb::DwgVersion version = kept ? kept->version : versionToSave(database);
    // ASCII to the decimal places that SAVE writes, which a user chooses with DXFPREC; binary keeps every place.
    const int precision = form == OdDb::kDxf ? int(odGetVar(OdVar::DXFPREC)) : OdDbDatabase::kFullDxfPrecision;
    const OdStringArray leftOut = database.SaveFile(path, form, version, progress.reporter(), precision);
    clearChangeMark(document);
    for (const OdString& line : leftOut)
        document.GetCommandLine()->WriteLine(QString(line).toHtmlEscaped());
    document.GetCommandLine()->WriteLine(QString("Saved %1.").arg(path.toHtmlEscaped()));
}

void keepSavedForm(const CLuDocument& document, const QString& written, OdDb::SaveType form, OdDb::DwgVersion version)
{
    // A copy of some of its entities is not the drawing's file.
    const QString own = document.GetDatabase()->GetFilePath();
    if (QFileInfo(own) == QFileInfo(written))
        savedForms()[&document] = {own, form, version};
}

QString suggestedPath(const CLuDocument& document)
{
    const QString own = document.GetDatabase()->GetFilePath();
    return own.isEmpty() ? QDir::current().filePath(QString(document.GetTitle()) + '.' + kDrawingExtension) : own;
}

bool settleChanges(CLuDocument& document)
{
    if (beingAsked().contains(&document))
        return false;
    if (!document.GetDatabase()->IsModified())
        return true;
    beingAsked().insert(&document);
    const auto answered = qScopeGuard([&document] { beingAsked().erase(&document); });

    const QString caption = GetLuResources()->GetProductName();
    const auto answer =
        CLuMessageBox::warning(nullptr, caption, QString("Save the changes to %1?").arg(document.GetTitle()),
                               QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
    if (answer != QMessageBox::Save)
        return answer == QMessageBox::Discard;

    QString path = document.GetDatabase()->GetFilePath();
    if (CLuApplicationFrame* frame = GetLuSystemServices()->GetMainFrame(); frame && path.isEmpty())
        path = frame->ChooseFile("Save drawing as", suggestedPath(document), kDrawingFilter, true);
    if (path.isEmpty())
        return false;
    try {
        saveDrawing(document, path);
        return true;
    } catch (const OdError& error) {
        CLuMessageBox::critical(nullptr, caption, error.description());
        return false;
    }
}

bool closeDrawing(CLuDocument& document)
{
    if (beingAsked().contains(&document)) {
        document.GetCommandLine()->WriteLine(
            QString("%1 waits for the answer about its changes.").arg(document.GetTitle().toHtmlEscaped()));
        return false;
    }
    if (!settleChanges(document))
        return false;
    // The window keeps a drawing to work in. One closed while a command ran in it is still open only until the
    // command ends, and stays for nobody.
    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    if (std::ranges::none_of(documents->GetAll(),
                             [&](const CLuDocument* open) { return open != &document && !documents->IsClosing(open); }))
        newDrawing();
    documents->CloseDocument(&document);
    savedForms().erase(&document);
    return true;
}

int quitProgram(CLuCommandContext& context)
{
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    if (!window || !window->close())
        return LuResult::kCancel;
    // Qt answers a close asked for while the window's own close is under way with true, and does nothing else.
    if (window->isVisible()) {
        context.GetDocument()->GetCommandLine()->WriteLine(
            "The window is closing already; the answers to its questions decide whether the program ends.");
        return LuResult::kError;
    }
    return LuResult::kNormal;
}

} // namespace workbench
