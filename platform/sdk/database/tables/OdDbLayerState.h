#pragma once

#include "sdk/database/OdDbObjectId.h"

class OdDbDatabase;

/// Named layer states of a drawing. What is modelled is the list of states with their masks and descriptions; the
/// layer settings that a state would restore are not kept. The states are xrecords in the extension dictionary of the
/// layer table, under "ACAD_LAYERSTATES", as a file keeps them.
class OdDbLayerState {
public:
    /// Which layer properties a state restores; kHidden keeps it out of the lists that users see.
    enum Mask : int {
        kNone = 0,
        kOn = 0x1,
        kFrozen = 0x2,
        kLocked = 0x4,
        kPlot = 0x8,
        kColor = 0x20,
        kLineType = 0x40,
        kLineWeight = 0x80,
        kHidden = 0x8000,
    };

    OdDbLayerState() = delete;

    static bool has(const OdDbDatabase* database, const OdString& name);
    /// Creates or replaces the state.
    static OdResult save(OdDbDatabase* database, const OdString& name, int mask, const OdString& description = {});
    /// kNone for a state that is not there.
    static int mask(const OdDbDatabase* database, const OdString& name);
    /// eKeyNotFound for a state that is not there.
    static OdResult setMask(OdDbDatabase* database, const OdString& name, int mask);
    static OdString description(const OdDbDatabase* database, const OdString& name);
};
