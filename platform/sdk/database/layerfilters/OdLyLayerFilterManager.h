#pragma once

#include "sdk/database/layerfilters/OdLyLayerFilter.h"

class OdDbDatabase;

/// The layer filters of one drawing, and which of them is current. The tree starts at an OdLyRootFilter, which holds
/// the OdLyInUseFilter and the user's filters. The user's filters and the current one are kept in the drawing, in the
/// extension dictionary of the layer table.
class OdLyLayerFilterManager : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdLyLayerFilterManager);

    void setDatabase(OdDbDatabase* database) { m_database = database; }

    /// A new tree as the drawing keeps it; the current filter is the root when none of its filters is.
    OdResult getFilters(OdLyLayerFilterPtr& root, OdLyLayerFilterPtr& current) const;
    /// Keeps the filters under the root, those that are made by the application aside, and the current one.
    OdResult setFilters(const OdLyLayerFilterPtr& root, const OdLyLayerFilterPtr& current);

    /// What in the filters that the drawing keeps cannot be read, one sentence each. Such filters are kept as they
    /// were.
    OdStringArray problems() const;

private:
    OdDbDatabase* m_database = nullptr;
};

using OdLyLayerFilterManagerPtr = OdSmartPtr<OdLyLayerFilterManager>;

/// The manager of a drawing's layer filters.
OdLyLayerFilterManagerPtr odlyGetLayerFilterManager(OdDbDatabase* database);
