#pragma once

#include "sdk/database/annotation/OdDbAnnotationScale.h"

class OdDbDictionary;

inline constexpr const char* ODDB_ANNOTATIONSCALES_COLLECTION = "ACDB_ANNOTATIONSCALES";

/// The annotation scales of a drawing by name, in any case: a live view of its scale list.
class OdDbObjectContextCollection : public OdRxObject {
public:
    explicit OdDbObjectContextCollection(const OdDbDatabase& database) : m_database(database) {}

    bool hasContext(const OdString& name) const { return getContext(name); }
    /// Null when there is no such scale.
    OdDbAnnotationScalePtr getContext(const OdString& name) const;

    /// Stores the scale and gives it its identifier. eDuplicateKey when the name is taken; throws eInvalidInput for
    /// units that are not positive.
    OdResult addContext(OdDbAnnotationScale* scale);
    OdResult removeContext(const OdString& name);

    /// The key under which a scale list takes one more scale.
    static OdString unusedKey(const OdDbDictionary& list);

private:
    const OdDbDatabase& m_database;
};

using OdDbObjectContextCollectionPtr = OdSmartPtr<OdDbObjectContextCollection>;
