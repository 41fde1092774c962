#pragma once

#include "kernel/core/LuString.h"

#include <map>

class CLuDatabase;
class CLuDocument;

/// Keeps the layers of a document, before a control or a command changes several of them, so that the user can
/// go back to them. Each is a hidden layer state of the drawing whose name begins with kStatePrefix; the newest
/// kKept are kept.
class CLuLayErpHandler {
public:
    static constexpr const char* kStatePrefix = "ORVEL_LAYERP_";
    static constexpr int kKept = 10;

    static void SaveCurrentLayerState(CLuDocument* document);
    /// Restores the newest that was kept and forgets it; false when none is left.
    static bool RestorePreviousLayerState(CLuDocument* document);
};

/// What a layer state says of its layers, for the questions of controls that restore it.
struct CLuLayerStateProperties {
    /// The current layer when the state was saved; empty when it did not say.
    CLuString currentLayer;
    /// By the names of the layers, in upper case.
    std::map<CLuString, bool> frozen;

    bool IsFrozen(const CLuString& layer) const;
};

/// Empty for a state that is not there.
CLuLayerStateProperties luGetLayerStateProperties(CLuDatabase* database, const CLuString& name);
