#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/database/values/OdCmColor.h"
#include "sdk/database/values/OdCmTransparency.h"
#include "sdk/runtime/OdString.h"

#include <optional>
#include <vector>

class OdDbDatabase;

/// One layer as a layer state keeps it, by name, so that a state survives the layer's being deleted and made again.
struct OdDbLayerStateLayer {
    enum Flag : int {
        kOff = 0x1,
        kFrozen = 0x2,
        kLocked = 0x4,
        kPlottable = 0x8,
        kFrozenInNewViewports = 0x10,
        kFrozenInViewport = 0x20,
    };

    OdString name{};
    int flags = kPlottable;
    OdCmColor color = OdCmColor::fromIndex(OdCmEntityColor::kIndexWhite);
    OdString linetype{};
    int lineWeight = -3;
    OdString plotStyle{};
    OdCmTransparency transparency{};
    /// The properties, as bits of OdDbLayerState::Mask, whose values in a file could not be read.
    int unreadable = 0;

    bool has(Flag flag) const { return flags & flag; }
    bool operator==(const OdDbLayerStateLayer&) const = default;
};

/// What a layer state holds besides its name.
struct OdDbLayerStateData {
    int mask = 0;
    OdString description{};
    /// The current layer when it was saved; may be empty.
    OdString currentLayer{};
    std::vector<OdDbLayerStateLayer> layers{};

    const OdDbLayerStateLayer* find(const OdString& layer) const;
    bool operator==(const OdDbLayerStateData&) const = default;
};

/// The layer states of one drawing: saving the layers as they are, restoring them, comparing, and the state that was
/// restored last. A state is saved for a viewport of a sheet, whose own freezing and overrides it then holds too; with
/// a null viewport, or the model's, it holds the layers' own settings.
class OdDbLayerStateManager {
public:
    explicit OdDbLayerStateManager(OdDbDatabase* database) : m_database(database) {}

    /// In the order of their names. Those of external references have a name with a "|" in it.
    bool getLayerStateNames(OdStringArray& names, bool includeHidden = true, bool includeXref = true) const;
    bool hasLayerState(const OdString& name) const;

    /// Creates the state, or replaces it and keeps its description. eInvalidInput for an empty name.
    OdResult saveLayerState(const OdString& name, int mask, OdDbObjectId viewport = {});
    /// Gives the layers what the state holds of the properties in `mask`, or in the state's own mask when it is null.
    /// eKeyNotFound when there is no such state. The current layer is never frozen by it.
    OdResult restoreLayerState(const OdString& name, OdDbObjectId viewport = {}, int flags = 0,
                               const int* mask = nullptr);
    OdResult deleteLayerState(const OdString& name);
    OdResult renameLayerState(const OdString& from, const OdString& to);

    OdResult setLayerStateMask(const OdString& name, int mask);
    int layerStateMask(const OdString& name) const;
    OdResult setLayerStateDescription(const OdString& name, const OdString& description);
    OdString layerStateDescription(const OdString& name) const;

    /// Whether every layer that the state holds still has the properties of its mask. False for a missing state.
    bool compareLayerStateToDb(const OdString& name, OdDbObjectId viewport = {}) const;
    /// The state that was restored or saved last, and for which viewport; false when there is none.
    bool getLastRestoredLayerState(OdString& name, OdDbObjectId& viewport) const;

    /// What a state holds; nullopt when there is no such state.
    std::optional<OdDbLayerStateData> layerStateData(const OdString& name) const;
    /// What in the drawing's states cannot be read, one sentence each. Such values are kept, and restoring leaves
    /// what they stand for alone.
    OdStringArray problems() const;

private:
    void setLastRestored(const OdString& name, OdDbObjectId viewport);

    OdDbDatabase* m_database;
};
