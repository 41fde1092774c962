#pragma once

#include "sdk/database/OdDbObjectId.h"

class OdDbDatabase;

/// Named layer states of a drawing: the settings of its layers at one moment, by layer name, with a mask of the
/// properties that restoring the state brings back and a description. The states are xrecords in the extension
/// dictionary of the layer table, under "ACAD_LAYERSTATES", as a file keeps them; `OdDbLayerStateManager` saves and
/// restores them.
class OdDbLayerState {
public:
    /// Which layer properties a state restores; kHidden keeps it out of the lists that users see.
    enum Mask : int {
        kNone = 0,
        kOn = 0x1,
        kFrozen = 0x2,
        kLocked = 0x4,
        kPlot = 0x8,
        kNewViewport = 0x10, ///< Frozen in new viewports.
        kColor = 0x20,
        kLineType = 0x40,
        kLineWeight = 0x80,
        kPlotStyle = 0x100,
        kCurrentViewport = 0x200, ///< Frozen in the viewport for which the state is saved.
        kTransparency = 0x400,
        kAll = 0x7FF,
        kHidden = 0x8000,
    };

    /// How `OdDbLayerStateManager::restoreLayerState` treats what the state does not say.
    enum RestoreFlags : int {
        kUndefDoNothing = 0,
        kUndefTurnOff = 0x1,         ///< Layers that the state does not hold are turned off.
        kSetViewportOverrides = 0x4, ///< Colours, linetypes and the like become overrides of the viewport.
    };

    OdDbLayerState() = delete;

    /// Creates or replaces the state with the layers as they are now.
    static OdResult save(OdDbDatabase* database, const OdString& name, int mask, const OdString& description = {});
    /// kNone for a state that is not there.
    static int mask(const OdDbDatabase* database, const OdString& name);
    /// eKeyNotFound for a state that is not there.
    static OdResult setMask(OdDbDatabase* database, const OdString& name, int mask);
    static OdString description(const OdDbDatabase* database, const OdString& name);
    static OdResult setDescription(OdDbDatabase* database, const OdString& name, const OdString& description);
};
