/*
 * Keeps a history of layer settings in the drawing itself, as layer states numbered in rising
 * order. Saving appends one and trims the oldest; restoring applies the last and deletes it, so
 * repeated restores step further back. Both depend on one helper that lists the states in number
 * order. A separate function reads a named state into a map without applying it.
 */
#include "kernel/documents/LuLayerStates.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbLayerState.h"
#include "sdk/database/tables/OdDbLayerStateManager.h"

#include <algorithm>

namespace {

OdStringArray keptStates(OdDbLayerStateManager& states)
{
    OdStringArray names;
    states.getLayerStateNames(names, true, false);
    OdStringArray kept;
    for (const OdString& name : names) {
        if (name.startsWith(CLuLayErpHandler::kStatePrefix))
            kept.append(name);
    }
    // By the number after the prefix, oldest first.
    std::ranges::sort(kept, {}, [](const OdString& name) {
        // Compared as numbers, since as text 10 would come before 9.
        return name.mid(int(qstrlen(CLuLayErpHandler::kStatePrefix))).toLongLong();
    });
    return kept;
}

} // namespace

void CLuLayErpHandler::SaveCurrentLayerState(CLuDocument* document)
{
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return;
    OdDbLayerStateManager states(database);
    OdStringArray kept = keptStates(states);
    // One past the highest number kept: after 3 to 12 comes 13, and once all are restored the
    // count starts at 1 again.
    const long long next = kept.empty() ? 1 : kept.last().mid(int(qstrlen(kStatePrefix))).toLongLong() + 1;
    const OdString name = kStatePrefix + QString::number(next);
    states.saveLayerState(name, OdDbLayerState::kAll | OdDbLayerState::kHidden);
    states.setLayerStateMask(name, OdDbLayerState::kAll | OdDbLayerState::kHidden);
    kept.append(name);
    // With 11 states and kKept at 10, only i = 0 passes the test, so just the oldest goes.
    for (int i = 0; i + kKept < kept.size(); ++i)
        states.deleteLayerState(kept[i]);
}

bool CLuLayErpHandler::RestorePreviousLayerState(CLuDocument* document)
{
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return false;
    OdDbLayerStateManager states(database);
    const OdStringArray kept = keptStates(states);
    if (kept.empty())
        return false;
    const int mask = OdDbLayerState::kAll;
    states.restoreLayerState(kept.last(), {}, OdDbLayerState::kUndefDoNothing, &mask);
    states.deleteLayerState(kept.last());
    return true;
}

bool CLuLayerStateProperties::IsFrozen(const CLuString& layer) const
{
    // A layer that the state does not list counts as not frozen.
    const auto found = frozen.find(layer.toUpper());
    return found != frozen.end() && found->second;
}

CLuLayerStateProperties luGetLayerStateProperties(CLuDatabase* database, const CLuString& name)
{
    CLuLayerStateProperties properties;
    const auto data = database ? OdDbLayerStateManager(database).layerStateData(name) : std::nullopt;
    if (!data)
        return properties;
    properties.currentLayer = data->currentLayer;
    for (const OdDbLayerStateLayer& layer : data->layers)
        properties.frozen[layer.name.toUpper()] = layer.has(OdDbLayerStateLayer::kFrozen);
    return properties;
}
