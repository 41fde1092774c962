/*
 * Serves one command that lists, saves, assigns, renames and deletes named print configurations,
 * working from the current sheet. The branches that change something do so in the shared
 * configuration map and then write it through keep(), whose result becomes the command's. The map
 * ties a sheet to a configuration by the sheet's name, and an empty configuration name stands for
 * the sheet's own settings. Whether the chosen option succeeds or returns an error, the views are
 * redrawn afterwards.
 */
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/views/LuViewManager.h"
#include "printing/LuPlotCfgMap.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

/// A configuration's name is the name of its file in the print-settings folder, so it names no other folder.
bool isFileName(const QString& name)
{
    // Blanks alone do not count as a name, and either kind of slash is refused on every platform:
    // "A3 draft" passes, "plans/A3" does not.
    return !name.trimmed().isEmpty() && !name.contains('/') && !name.contains('\\');
}

QString quoted(const QString& name)
{
    return QString("\"%1\"").arg(name);
}

void tell(CLuUserIO& io, const QString& text)
{
    // Messages contain names that the user typed. Escaping them makes a less-than sign show as
    // itself instead of starting a tag.
    io.PrintMessage(text.toHtmlEscaped());
}

/// Writes the map at once, so that a change survives a crash of the program.
int keep(CLuUserIO& io, CLuPlotCfgMap& store)
{
    // Callers have changed the map by now. A failed write is reported but does not take that
    // change back.
    if (store.savePlotCfgMap(false))
        return LuResult::kNormal;
    tell(io, "The list of print configurations could not be written.");
    return LuResult::kError;
}

/// Null after a message for a name that is not registered.
std::optional<QString> askRegistered(CLuUserIO& io, CLuPlotCfgMap& store, const CLuString& prompt)
{
    // Surrounding blanks are dropped, but the comparison respects case: "draft" does not find
    // "Draft".
    const QString name = askText(io, prompt).trimmed();
    if (store.getLoadedConfigs().contains(name))
        return name;
    tell(io, QString("There is no print configuration %1.").arg(quoted(name)));
    return std::nullopt;
}

void list(CLuUserIO& io, CLuPlotCfgMap& store, const QString& sheet)
{
    const QStringList names = store.getLoadedConfigs();
    tell(io, names.isEmpty() ? QString("There are no print configurations.")
                             : QString("Print configurations: %1.").arg(names.join(", ")));
    const QString used = store.getConfigName(sheet);
    tell(io, used.isEmpty() ? QString("Sheet %1 prints with its own settings.").arg(quoted(sheet))
                            : QString("Sheet %1 prints with %2.").arg(quoted(sheet), quoted(used)));
}

int save(CLuUserIO& io, CLuPlotCfgMap& store, const OdDbLayout& layout)
{
    const QString name = askText(io, "Specify name of print configuration").trimmed();
    if (!isFileName(name)) {
        tell(io, QString("%1 cannot name a print configuration.").arg(quoted(name)));
        return LuResult::kError;
    }
    // A name that is already listed is passed as it stands, a new one with the extension added:
    // "Draft" is first saved as "Draft.cfg". The sheet is tied to the bare name in both cases.
    const bool known = store.getLoadedConfigs().contains(name);
    // A layout is itself a set of plot settings, so the sheet can be handed over as it is.
    const OdSmartPtr<OdDbPlotSettings> settings(&layout);
    if (!store.savePrintConfig(known ? name : name + ".cfg", settings, false, 1)) {
        tell(io, QString("The print configuration %1 could not be written.").arg(quoted(name)));
        return LuResult::kError;
    }
    // Done only after the configuration was written, so a failure above leaves the sheet with the
    // configuration it had.
    store.setConfigName(layout.getLayoutName(), name);
    tell(io, QString("Sheet %1 prints with %2.").arg(quoted(layout.getLayoutName()), quoted(name)));
    return keep(io, store);
}

int rename(CLuUserIO& io, CLuPlotCfgMap& store)
{
    const std::optional<QString> old = askRegistered(io, store, "Specify print configuration to rename");
    if (!old)
        return LuResult::kError;
    const QString name = askText(io, "Specify new name").trimmed();
    // A name that cannot be a file name never reaches the map; it is treated like a rename that
    // failed and gets the message of the default case.
    switch (isFileName(name) ? store.renameConfig(*old, name) : CLuPlotCfgMap::kNotRenamed) {
    case CLuPlotCfgMap::kRenamed:
        tell(io, QString("%1 is now %2.").arg(quoted(*old), quoted(name)));
        return keep(io, store);
    case CLuPlotCfgMap::kNameTaken:
        tell(io, QString("A print configuration named %1 exists already.").arg(quoted(name)));
        return LuResult::kError;
    default:
        tell(io, QString("%1 could not be renamed to %2.").arg(quoted(*old), quoted(name)));
        return LuResult::kError;
    }
}

int configureSheet(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const auto layout = context.GetDatabase()->currentLayoutId().openAs<OdDbLayout>();
    if (!layout) {
        tell(io, "The drawing has no current sheet.");
        return LuResult::kError;
    }
    CLuPlotCfgMap& store = *CLuPlotCfgMap::Instance();
    const QString sheet = layout->getLayoutName();

    CLuString option;
    io.SetKeywords(0, {"List", "Save", "Use", "Own", "Rename", "Delete"});
    // Keywords come back with a leading underscore. List has no branch of its own: it is the
    // default, and whatever matches none of the comparisons below ends in list().
    unlessCancelled(io.GetKeyword("Specify print configuration option", "List", &option));
    if (option == "_Save")
        return save(io, store, *layout);
    if (option == "_Use") {
        const std::optional<QString> name = askRegistered(io, store, "Specify print configuration to print with");
        if (!name)
            return LuResult::kError;
        // The model and the sheets print on configurations of their own kind.
        CLuPlotCfgMap::PrintConfig config;
        // Masking leaves zero or the flag's own value, so the result is made a bool before it is
        // compared with the configuration's kind. The check comes before setConfigName(), so a
        // refused configuration leaves the sheet as it was.
        if (store.getConfigSettings(*name, &config) &&
            config.m_modelType != bool(layout->pageSetup().options & OdDbPlotSettings::kModelType)) {
            tell(io, config.m_modelType
                         ? QString("%1 is a print configuration of the model, not of a sheet.").arg(quoted(*name))
                         : QString("%1 is a print configuration of a sheet, not of the model.").arg(quoted(*name)));
            return LuResult::kError;
        }
        store.setConfigName(sheet, *name);
        tell(io, QString("Sheet %1 prints with %2.").arg(quoted(sheet), quoted(*name)));
        return keep(io, store);
    }
    if (option == "_Own") {
        // The empty name unties the sheet; list() reads it back as printing with its own settings.
        store.setConfigName(sheet, {});
        tell(io, QString("Sheet %1 prints with its own settings.").arg(quoted(sheet)));
        return keep(io, store);
    }
    if (option == "_Rename")
        return rename(io, store);
    if (option == "_Delete") {
        const std::optional<QString> name = askRegistered(io, store, "Specify print configuration to delete");
        if (!name)
            return LuResult::kError;
        store.deleteConfig(*name);
        tell(io, QString("%1 is no longer listed; sheets that printed with it print with their own settings. Its "
                         "file stays in the print-settings folder.")
                     .arg(quoted(*name)));
        return keep(io, store);
    }
    list(io, store, sheet);
    return LuResult::kNormal;
}

/// A sheet is shown on the paper it prints on, which may have changed with its configuration.
int configure(CLuCommandContext& context)
{
    // The options return from many places, so they are wrapped here to have the redraw follow each
    // of those returns.
    const int result = configureSheet(context);
    if (CLuDocument* document = context.GetDocument())
        document->GetViewManager()->Redraw();
    return result;
}

// The sheet is opened for reading only and the changes go to the configuration map, so the drawing
// has nothing to undo.
const CommandGroup group("Print",
                         {
                             {"PRINTCONFIGURATION", "Print Configurations...",
                              "Saves a sheet's print settings under a name, or prints a sheet with a saved set",
                              configure, CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection},
                         });

} // namespace
} // namespace workbench
