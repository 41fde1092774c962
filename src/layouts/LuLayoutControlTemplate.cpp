// Taking sheets from a template drawing.

#include "layouts/LuLayoutControl.h"

#include "layouts/LuLayoutRequests.h"

#include "dialogs/layouts/LuDlgLayoutList.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"

#include <QStringList>

using namespace LuLayoutRequests;

namespace {

/// The kinds of drawing that a template may be, as the file dialog lists them.
CLuString templateFilter()
{
    QStringList kinds{Tr("Drawing Template (*.dwt)"), Tr("Drawing (*.dwg)"), Tr("ASCII/Binary Drawing (*.dxf)")};
    // The two arguments fill %1 with the extension and %2 with the name, so the text may use them
    // in either order. A new kind must be written as "name (*.ext)" too.
    if (const CLuResources* resources = GetLuResources(); resources->HasNativeFormat())
        kinds << Tr("%2 file (*%1)").arg(resources->GetNativeFormatExtension(), resources->GetNativeFormatName());
    // Qt's file dialogs take several filters in one string, parted by two semicolons.
    return kinds.join(";;");
}

// Lists the paper sheets in the dictionary's sorted order. A layout whose block is the drawing's
// model space is left out, as is an entry that does not open as a layout.
std::vector<CLuString> sheetNames(const CLuDatabase& drawing)
{
    std::vector<CLuString> names;
    const auto layouts = drawing.getLayoutDictionaryId().openAs<OdDbDictionary>();
    for (const OdDbDictionary::Entry& entry : layouts->entries(OdDbDictionary::Order::Sorted)) {
        const auto layout = entry.object.id().openAs<OdDbLayout>();
        if (layout && layout->getBlockTableRecordId() != drawing.getModelSpaceId())
            names.push_back(layout->getLayoutName());
    }
    return names;
}

} // namespace

// Asks for the name first, then the file, then the sheets, and copies last, so that cancelling any
// request leaves the drawing unchanged. The name asked for is a prefix, used where a chosen
// sheet's own name is taken.
int CLuLayoutControl::DoTemplate(CLuUserIO* userIO, CLuDatabase* database)
{
    CLuString prefix;
    if (const int result = AskName(userIO, prefix); result != LuResult::kNormal)
        return result;
    Echo(Tr("\n<Layout from template>"));

    CLuString path;
    if (const int result = userIO->GetFileName(Tr("Specify template from file"), {}, &path, CLuUserIO::kOpenFile,
                                               templateFilter(), "dwt");
        result != LuResult::kNormal)
        return result;
    CLuDatabasePtr source;
    try {
        source = CLuDatabase::LoadFile(path);
    } catch (const OdError& error) {
        Tell(Tr("The template \"%1\" cannot be read: %2").arg(path, error.description()));
        return LuResult::kError;
    }

    std::vector<CLuString> names = sheetNames(*source);
    CLuDlgLayoutList list;
    list.Initialize(&names, true);
    if (list.exec() != QDialog::Accepted)
        return LuResult::kCancel;

    // A sheet that fails does not stop the rest; the failures are gathered for one message.
    QStringList notCopied;
    for (const CLuString& name : list.GetLayoutNames()) {
        const OdDbObjectId sourceId = LuLayouts::Find(*source, name);
        // Looked up anew for each sheet, so copies made earlier in the loop count too. With prefix
        // "A" and "Plan" already in the drawing, the copy is called "A-Plan"; otherwise it stays
        // "Plan".
        const bool taken = bool(LuLayouts::Find(*database, name));
        Record record({CLuString("Layout from template"), taken ? prefix : name, path, name});
        record.Done();
        if (!CopyLayout(database, taken ? prefix + "-" + name : name, sourceId))
            notCopied << name;
    }
    if (!notCopied.isEmpty()) {
        Tell(Tr("These sheets could not be copied: %1").arg(notCopied.join(", ")));
        // The sheets that were copied stay, even though the result is an error.
        return LuResult::kError;
    }
    return LuResult::kNormal;
}
