/*
 * Sets the drawing's current print style, in a dialog or by typed name, and opens print style
 * tables in an editor. Both ways of choosing end in the CPLOTSTYLE variable, and the dialog
 * command hands over to the typed one when it is not answered in dialogs. The editor works on a
 * file the user picks and is given the current layout as well.
 */
#include "core/prompts/LuPrintStylePrompt.h"
#include "dialogs/printstyles/LuDlgCurrentPlotStyle.h"
#include "dialogs/printstyles/LuDlgPlotStyleTable.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/units/LuByNames.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QFileInfo>

namespace workbench {
namespace {

int setPrintStyleOnTheCommandLine(CLuCommandContext& context)
{
    CLuDatabase& database = *context.GetDatabase();
    // ByLayer and ByBlock are accepted in any case and without a look in the dictionary; other
    // names must be entries of it.
    const auto exists = [&](const CLuString& name) {
        return name.iCompare("ByLayer") == 0 || name.iCompare("ByBlock") == 0 ||
               database.getPlotStyleNameDictionaryId().openAs<OdDbDictionary>()->has(name);
    };
    const CLuString current = database.get(OdVar::CPLOTSTYLE);
    // An unknown name is simply asked for again. If the current style is missing from the
    // dictionary, ByLayer is offered as the default, so that accepting the default ends the loop.
    for (;;) {
        CLuString name;
        const int result =
            GetPrintStyle(&context, true, "Specify print style", exists(current) ? current : "ByLayer", name, true);
        if (unlessCancelled(result) == LuResult::kNormal && exists(name)) {
            database.set(OdVar::CPLOTSTYLE, name);
            return LuResult::kNormal;
        }
    }
}

/// The current print style, and the table of the current layout, chosen in the "Print Styles" dialog.
int choosePrintStyle(CLuCommandContext& context)
{
    if (!answersInDialogs(context))
        return setPrintStyleOnTheCommandLine(context);
    CLuDatabase& database = *context.GetDatabase();
    // In this mode objects take their print style from their colour, so the command ends normally
    // without opening the dialog.
    if (database.get(OdVar::PSTYLEMODE)) {
        context.GetUserIO()->PrintMessage("The drawing's print styles go by colour: there is no style to choose.");
        return LuResult::kNormal;
    }
    const CLuString current = database.get(OdVar::CPLOTSTYLE);
    CLuDlgCurrentPlotStyle dialog(current, true, true, OdDbDatabasePtr(&database),
                                  GetLuSystemServices()->GetMainWindow());
    if (dialog.exec() != QDialog::Accepted)
        return LuResult::kCancel;
    const CLuString chosen = CLuUtils::cvtByNameFromDisplayName(dialog.m_currentStyle);
    // An empty or unchanged choice leaves the variable alone, so accepting the dialog as it opened
    // does not touch the drawing.
    if (!chosen.isEmpty() && chosen != current)
        database.set(OdVar::CPLOTSTYLE, chosen);
    return LuResult::kNormal;
}

/// Any print style table, colour-dependent ones too, opened in the table editor.
int editPrintStyleTable(CLuCommandContext& context)
{
    CLuString path;
    const int result =
        context.GetUserIO()->GetFileName("Print style table to edit", GetLuSystemServices()->GetPrintStyleFolder(),
                                         &path, CLuUserIO::kOpenFile, "Print style tables (*.ctb *.stb)", "stb");
    if (result != LuResult::kNormal)
        return result;
    const QFileInfo file(path);
    // Opened for writing because the editor receives the layout's plot settings, and only once a
    // file has been chosen, so cancelling the file request leaves the layout unopened.
    const auto layout = context.GetDatabase()->currentLayoutId().openAs<OdDbLayout>(OdDb::kForWrite);
    // absolutePath() ends without a slash, so one is added: for "/styles/a.stb" the folder passed
    // is "/styles/".
    CLuDlgPlotStyleTable editor(OdDbPlotSettingsPtr(layout), file.absoluteFilePath(), file.absolutePath() + '/',
                                GetLuSystemServices()->GetMainWindow());
    // The constructor loads the table, so its outcome has to be checked before the dialog is run.
    // The general message stands in when there is no load error to show.
    if (!editor.m_bReady) {
        context.GetUserIO()->PrintMessage(
            editor.loadError().isEmpty() ? CLuString("The print style table cannot be found.") : editor.loadError());
        return LuResult::kError;
    }
    return editor.exec() == QDialog::Accepted ? LuResult::kNormal : LuResult::kCancel;
}

const CommandGroup
    group("Format",
          {{"PRINTSTYLE", "Print Styles...", "Chooses the current print style and the print style table of the layout",
            choosePrintStyle},
           {"-PRINTSTYLE", "", "Sets the current print style on the command line", setPrintStyleOnTheCommandLine},
           {"PRINTSTYLETABLE", "Edit Print Style Table...",
            "Edits the styles, lineweights and settings of a print style table file", editPrintStyleTable}});

} // namespace
} // namespace workbench
