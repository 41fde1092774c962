/*
 * Puts layer states, the previous layer settings and layer filters on the command line. The state
 * command and the filter command each loop on a keyword prompt until it is answered with nothing.
 * Before it saves or restores a state, the state command hands the present settings to
 * CLuLayErpHandler, the same class that restorePreviousLayers asks to bring settings back. The
 * filter command reads the root and current filter afresh on each pass and writes them back as a
 * pair, so both must come from the same pass.
 */
#include "controls/LuModelessOperation.h"
#include "controls/layers/LuLayerPreferences.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuLayerStates.h"
#include "kernel/input/LuUserIO.h"
#include "sdk/database/layerfilters/OdLyLayerFilterManager.h"
#include "sdk/database/layerfilters/OdLyLayerGroup.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"
#include "sdk/database/values/OdResBuf.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

QString quoted(const QString& name)
{
    // The name is escaped before the quotes go round it, so the quotes themselves stay plain
    // characters.
    return QString("\"%1\"").arg(name.toHtmlEscaped());
}

/// Asks for the name of a state that the drawing has; empty when the user gave up.
CLuString askState(CLuUserIO& io, OdDbLayerStateManager& states)
{
    // A wrong name only leads to a message and another prompt; the loop ends with an existing name
    // or an empty one.
    for (;;) {
        CLuString name;
        if (io.GetString(true, "Specify name of layer state", {}, &name) != LuResult::kNormal || name.isEmpty())
            return {};
        if (states.hasLayerState(name))
            return name;
        io.PrintMessage(QString("There is no layer state %1.").arg(quoted(name)));
    }
}

void listStates(CLuUserIO& io, OdDbLayerStateManager& states)
{
    OdStringArray names;
    states.getLayerStateNames(names, false, true);
    // The loop below does nothing for an empty list, so the user is told here.
    if (names.empty())
        io.PrintMessage("The drawing has no layer states.");
    for (const OdString& name : names) {
        const OdString description = states.layerStateDescription(name);
        io.PrintMessage(quoted(name) + (description.isEmpty() ? QString() : "  " + description.toHtmlEscaped()));
    }
}

// Applies a saved state to the layout that is active now. In model space it passes a null viewport
// id, elsewhere the id of the active viewport.
void restoreState(CLuDatabase& database, OdDbLayerStateManager& states, const CLuString& name)
{
    const bool model = database.IsModelLayoutActive();
    int flags = CLuLayerPreferences::TurnsOffLayersNotInState() ? OdDbLayerState::kUndefTurnOff : 0;
    // Overrides belong to a viewport, so the preference counts only outside model space. With both
    // preferences on, a paper layout gets both flags and model space only kUndefTurnOff.
    if (!model && CLuLayerPreferences::RestoresAsViewportOverrides())
        flags |= OdDbLayerState::kSetViewportOverrides;
    states.restoreLayerState(name, model ? OdDbObjectId() : database.activeViewportId(), flags);
}

/// Saves, restores, describes and deletes the drawing's layer states. Each change is announced, so that the layer
/// state box shows it.
int manageLayerStates(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    OdDbLayerStateManager states(&database);
    for (;;) {
        CLuString option;
        io.SetKeywords(0, {"?", "Save", "Restore", "Description", "Delete"});
        // The answers compared below carry a leading underscore: the keyword Save comes back as
        // "_Save".
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        // Listing changes nothing, so it is dealt with before the announcing object exists.
        if (option == "_?") {
            listStates(io, states);
            continue;
        }
        // Lives until the end of this pass, so the prompts and the change both fall within its
        // lifetime. It is also made when the user then gives no name.
        const CLuModelessOperation announced("LAYERSTATE_COMMAND_VALUE");
        if (option == "_Save") {
            const CLuString name = askText(io, "Specify name of layer state");
            // Must come before the restore below, or the settings kept would already be the new
            // ones.
            CLuLayErpHandler::SaveCurrentLayerState(io.GetDocument());
            const bool model = database.IsModelLayoutActive();
            // The same choice of viewport as in restoreState, so that the state is read from where
            // it is then restored to.
            const OdDbObjectId viewport = model ? OdDbObjectId() : database.activeViewportId();
            // Restoring what was just saved changes no layer, and makes it the state that the layers match.
            if (states.saveLayerState(name, OdDbLayerState::kAll, viewport) == eOk)
                restoreState(database, states, name);
            else
                io.PrintMessage(QString("Layer state %1 cannot be saved.").arg(quoted(name)));
        } else if (const CLuString name = askState(io, states); name.isEmpty()) {
            // The name declared in the condition stays in scope for the branches below, which can
            // rely on it being that of an existing state.
            continue;
        } else if (option == "_Restore") {
            CLuLayErpHandler::SaveCurrentLayerState(io.GetDocument());
            restoreState(database, states, name);
        } else if (option == "_Description") {
            CLuString description;
            // The present description goes along with the prompt, and the answer replaces it as a
            // whole.
            unlessCancelled(
                io.GetString(true, "Specify description", states.layerStateDescription(name), &description));
            states.setLayerStateDescription(name, description);
        } else {
            // Only "_Delete" is left here. A new keyword needs a branch of its own above, or it
            // would delete the state.
            states.deleteLayerState(name);
        }
    }
}

int restorePreviousLayers(CLuCommandContext& context)
{
    // Having nothing to go back to is only reported; the command still ends normally.
    if (!CLuLayErpHandler::RestorePreviousLayerState(context.GetUserIO()->GetDocument()))
        context.GetUserIO()->PrintMessage("No previous layer state.");
    return LuResult::kNormal;
}

// Finds a filter by name, ignoring case, anywhere in the tree under the root, the root included.
// Null means that the prompt was not answered normally or that no filter has the name; only the
// latter prints a message.
OdLyLayerFilterPtr askFilter(CLuUserIO& io, const OdLyLayerFilterPtr& root)
{
    CLuString name;
    if (io.GetString(true, "Specify name of layer filter", root->name(), &name) != LuResult::kNormal)
        return nullptr;
    std::vector<OdLyLayerFilterPtr> all{root};
    // The vector serves as the queue of a breadth-first search and grows while it is walked, hence
    // the index instead of an iterator. With A and B under the root and C in A, the order is root,
    // A, B, C, so of two equal names the one nearer the root wins.
    for (std::size_t at = 0; at < all.size(); ++at) {
        if (all[at]->name().compare(name, Qt::CaseInsensitive) == 0)
            return all[at];
        for (const OdLyLayerFilterPtr& nested : all[at]->getNestedFilters())
            all.push_back(nested);
    }
    io.PrintMessage(QString("There is no layer filter %1.").arg(quoted(name)));
    return nullptr;
}

// Keeps the setting in the drawing itself, as a record of a single boolean in the extension
// dictionary of the layer table.
void setInverted(CLuDatabase& database, bool inverted)
{
    const OdDbObjectPtr table = database.getLayerTableId().openObject(OdDb::kForWrite);
    const OdDbXrecordPtr record = OdDbXrecord::createObject();
    record->setFromRbChain(OdResBuf::newRb(OdResBuf::kDxfBool, inverted));
    OdDbDictionary::cast(table->openExtensionDictionary(OdDb::kForWrite))->setAt("FILTERINVERTED", record);
}

/// Adds the filters of layer lists, by a condition or as groups of layers, and chooses the current one.
int manageLayerFilters(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdLyLayerFilterManagerPtr manager = odlyGetLayerFilterManager(&database);
    for (;;) {
        OdLyLayerFilterPtr root, current;
        // Read on each pass, since the branches below change the tree and the current filter.
        manager->getFilters(root, current);
        CLuString option;
        io.SetKeywords(0, {"New", "Group", "Current", "Invert", "Delete"});
        if (unlessCancelled(io.GetKeyword("Specify option", {}, &option)) != LuResult::kNormal || option.isEmpty())
            return LuResult::kNormal;
        if (option == "_Invert") {
            CLuString answer;
            io.SetKeywords(0, {"Yes", "No"});
            // Any result other than kNormal leaves the stored setting as it was.
            if (io.GetKeyword("Show the layers that the filter leaves out?", "_No", &answer) == LuResult::kNormal)
                setInverted(database, answer == "_Yes");
            continue;
        }
        if (option == "_Current" || option == "_Delete") {
            const OdLyLayerFilterPtr filter = askFilter(io, root);
            if (!filter)
                continue;
            if (option == "_Current") {
                manager->setFilters(root, filter);
            } else if (filter->parent() && !filter->dynamicallyGenerated()) {
                // The root has no parent and so never gets here. If the current filter is the
                // deleted one or lies within it, it goes too: with C current inside A, deleting A
                // walks from C up to A and finds it.
                bool currentGoes = false;
                for (const OdLyLayerFilter* above = current.get(); above; above = above->parent())
                    currentGoes = currentGoes || above == filter.get();
                // The walk over the parents comes first, while the tree is still whole.
                filter->parent()->removeNested(filter.get());
                // A current filter that went with the deleted one gives way to the root.
                manager->setFilters(root, currentGoes ? root : current);
            }
            continue;
        }
        // The two classes differ, so the group is converted to the base pointer to give both
        // branches one type.
        const OdLyLayerFilterPtr filter =
            option == "_New" ? OdLyLayerFilter::createObject() : OdLyLayerFilterPtr(OdLyLayerGroup::createObject());
        filter->setName(askText(io, "Specify name of layer filter"));
        // Runs for "_New" only and asks again until the expression is accepted; a group skips it
        // at once.
        for (CLuString text; option == "_New";) {
            text = askText(io, "Specify condition, such as NAME==\"Wall*\" AND COLOR==\"1\"");
            QString error;
            if (filter->setFilterExpression(text, &error) == eOk)
                break;
            io.PrintMessage(error.toHtmlEscaped());
        }
        // The cast gives null for a filter by condition, which therefore gets no layer names.
        if (const auto group = OdLyLayerGroup::cast(filter.get())) {
            const CLuString names = askText(io, "Specify names of layers, separated by commas");
            // "Wall, Door" is split and trimmed to "Wall" and "Door". Names that no layer has are
            // passed over without a message.
            for (const QString& name : names.split(',')) {
                if (const OdDbObjectId layer = database.findRecord(OdDb::Table::Layer, name.trimmed()))
                    group->addLayerId(layer);
            }
        }
        // The filter joins the tree only when its name and contents are complete, and then becomes
        // the current one.
        root->addNested(filter.get());
        manager->setFilters(root, filter);
    }
}

const CommandGroup
    group("Format",
          {
              {"LAYERSTATE", "Layer States", "Saves, restores, describes and deletes layer states", manageLayerStates},
              {"LAYERP", "Previous Layers",
               "Gives the layers back the settings they had before the last change of several", restorePreviousLayers},
              {"LAYERFILTER", "Layer Filters", "Adds the filters of the layer list and chooses the one that applies",
               manageLayerFilters},
          });

} // namespace
} // namespace workbench
