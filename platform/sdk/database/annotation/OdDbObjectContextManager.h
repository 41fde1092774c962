#pragma once

#include "sdk/database/annotation/OdDbObjectContextCollection.h"

/// The kinds of context of a drawing. Annotation scales are the only one.
class OdDbObjectContextManager : public OdRxObject {
public:
    explicit OdDbObjectContextManager(const OdDbDatabase& database) : m_database(database) {}

    /// Null for any name but ODDB_ANNOTATIONSCALES_COLLECTION.
    OdDbObjectContextCollectionPtr contextCollection(const OdString& name) const
    {
        return name == ODDB_ANNOTATIONSCALES_COLLECTION ? odNew<OdDbObjectContextCollection>(m_database) : nullptr;
    }

private:
    const OdDbDatabase& m_database;
};
