#pragma once

#include "sdk/runtime/OdString.h"

class OdDbDatabase;

/// The layer states of one drawing, which `OdDbDatabase::getLayerStateManager` gives.
class OdDbLayerStateManager {
public:
    explicit OdDbLayerStateManager(const OdDbDatabase* database) : m_database(database) {}

    /// In the order of their names. Those of external references have a name with a "|" in it.
    bool getLayerStateNames(OdStringArray& names, bool includeHidden = true, bool includeXref = true) const;

private:
    const OdDbDatabase* m_database;
};
