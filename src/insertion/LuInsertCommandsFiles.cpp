// Drawing files as the source of block definitions.

#include "annotation/LuObjectAnnotationContext.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/files/LuXRef.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuMessageBox.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"

#include <QFile>
#include <QFileInfo>
#include <QStringList>

namespace {

// Finds drawing files and turns their content into block definitions of another database. A path
// comes from the dialog, which remembers its folder in the preferences for the next time, or from
// typed text, which is completed with the known drawing extensions. Once the caller has loaded the
// file, CopyFrom inserts it and carries over its units and its annotative state.
constexpr char kFolderGroup[] = "Insert";
/// Where the last drawing inserted from the dialog was chosen.
constexpr char kLastFolderKey[] = "LastFolder";
/// Where the Veltrane edition keeps the drawings that it inserts.
constexpr char kLibraryFolderKey[] = "BlockLibraryFolder";

QString tr(const char* text)
{
    return CLuInsertCommands::tr(text);
}

QString drawingFilter()
{
    QStringList filters{tr("DWG file") + " (*.dwg)", tr("DXF file") + " (*.dxf)"};
    if (const CLuResources* resources = GetLuResources(); resources->HasNativeFormat()) {
        const QString name = resources->GetNativeFormatName();
        // The extension goes straight after the asterisk, so here it has to bring its own dot.
        filters.append(tr("%1 file").arg(name) + " (*" + resources->GetNativeFormatExtension() + ')');
    }
    return filters.join(";;");
}

CLuString initialFolder()
{
    const CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    const CLuString remembered = preferences->ReadString(kFolderGroup, kLastFolderKey);
    if (!GetLuResources()->IsVeltraneEdition())
        return remembered;
    // The library folder wins where one is stored; the remembered folder is only the fallback.
    return preferences->ReadString(kFolderGroup, kLibraryFolderKey, remembered);
}

void showFileNotFound()
{
    GetLuSystemServices()->MessageBox(tr("Cannot find the specified drawing file.\nVerify that the file exists."),
                                      tr("Information"), LuMessageFlag::kOk | LuMessageFlag::kInformation);
}

// Opening the file is the actual test of access, and the destructor closes it again. The isFile
// test keeps folders out.
bool isReadableFile(const CLuString& path)
{
    QFile file(path);
    return !path.isEmpty() && QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly);
}

} // namespace

// Asks again until a readable file is chosen or the dialog ends with another result, which is
// passed on. On kNormal, path holds the file as FindFile resolved it, not the text that was
// entered.
int CLuInsertCommands::SelectFileByDialog(CLuUserIO* userIO, CLuString& path, QWidget*)
{
    for (;;) {
        userIO->SetKeywords(0, {});
        const int result = userIO->GetFileName(tr("Select a drawing file"), initialFolder(), &path,
                                               CLuUserIO::kOpenFile, drawingFilter(), "dwg");
        if (result != LuResult::kNormal)
            return result;

        QString chosen = path;
        // A path may come in quotation marks; each end is checked by itself.
        if (chosen.startsWith('"'))
            chosen.remove(0, 1);
        if (chosen.endsWith('"'))
            chosen.chop(1);
        path = GetLuSystemServices()->FindFile(chosen);
        if (!isReadableFile(path)) {
            showFileNotFound();
            continue;
        }
        // Reached only for a file that passed the test, so a failed choice leaves the remembered
        // folder alone.
        GetLuSystemServices()->GetPreferences()->Write(
            kFolderGroup, kLastFolderKey, OdResBuf::newRb(OdResBuf::kRtString, QFileInfo(path).absolutePath()));
        return LuResult::kNormal;
    }
}

// Takes off the folder and at most one drawing extension: "parts/bolt.v2.dwg" becomes "bolt.v2",
// while "bolt.v2" stays whole because "v2" is no drawing extension. The result can be empty, as
// for ".dwg", so callers must test it.
CLuString CLuInsertCommands::DiscardBlockNameExtension(CLuString name)
{
    const QString file = QFileInfo(name).fileName();
    QStringList parts = file.split('.', Qt::KeepEmptyParts);
    if (parts.size() > 1 && QStringList(GetDrawingExtensions()).contains(parts.last(), Qt::CaseInsensitive)) {
        parts.removeLast();
        return parts.join('.');
    }
    return file;
}

CLuString CLuInsertCommands::FindDrawingPath(const CLuString& path)
{
    // The path as typed comes first, so an exact match wins. "bolt" is then tried as "bolt.dwg"
    // and "bolt.dxf", followed by the native extension if there is one.
    QStringList candidates{path};
    for (const QString& extension : GetDrawingExtensions())
        candidates.append(path + '.' + extension);
    for (const QString& candidate : candidates) {
        const QFileInfo found(GetLuSystemServices()->FindFile(candidate));
        if (!found.filePath().isEmpty() && found.exists() && found.isFile())
            return found.absoluteFilePath();
    }
    // Empty means that no candidate is an existing file; bringFileIn relies on this.
    return {};
}

// With an empty destinationName the whole source drawing becomes the block called name. Otherwise
// name is a block inside the source, copied under destinationName. An annotative source is itself
// changed on the way. Callers should go by the result, since blockId may be set before a later
// step fails.
int CLuInsertCommands::CopyFrom(OdDbDatabase* source, const CLuString& name, OdDbDatabase* destination,
                                OdDbObjectId& blockId, const CLuString& destinationName)
{
    // References nested in the drawing name their files as seen from its folders, not from the destination's.
    std::vector<CLuString> nestedPaths;
    CLuXRef::ExtractNestedXrefPaths(source, nestedPaths, nullptr);
    CLuXRef::AddNestedXrefSearchPaths(destination, nestedPaths);
    try {
        const bool annotativeDrawing = source->get(OdVar::ANNOTATIVEDWG) == 1;
        // Must precede the insert, which copies the entities as they are then; the new block
        // carries the annotative state in their place.
        if (annotativeDrawing)
            setSubEntitiesToNonAnnotative(source);
        bool annotative = annotativeDrawing;
        if (destinationName.isEmpty()) {
            blockId = destination->insert(name, source, true);
        } else {
            if (!annotativeDrawing) {
                const OdDbBlockTablePtr table = source->getBlockTableId().safeOpenObject();
                // A name that the source lacks leaves the flag false.
                if (const OdDbObjectId block = table->getAt(name))
                    annotative = CLuObjectAnnotationContext::IsAnnotative(block);
            }
            blockId = destination->insert(name, destinationName, source, true);
        }
        if (annotative)
            CLuObjectAnnotationContext::SetAnnotative(blockId, true, false);
        const OdDbBlockTableRecordPtr block = blockId.safeOpenObject(OdDb::kForWrite);
        // The block records the units it was drawn in, which scaling between drawings of different
        // units depends on.
        block->setBlockInsertUnits(source->get(OdVar::INSUNITS));
        return LuResult::kNormal;
    } catch (const OdError& error) {
        // Anything else would leave the user guessing why nothing was inserted.
        GetLuSystemServices()->WriteMessage(
            '\n' + (error.code() == eSelfReference ? tr("Self reference detected") : CLuString(error.description())));
        return LuResult::kError;
    }
}
