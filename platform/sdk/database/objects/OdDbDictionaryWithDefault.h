#pragma once

#include "sdk/database/objects/OdDbDictionary.h"

/// A dictionary that gives the id of its default entry for a name that it lacks.
class OdDbDictionaryWithDefault : public OdDbDictionary {
    ODRX_DECLARE_MEMBERS(OdDbDictionaryWithDefault);

    using OdDbDictionary::getAt;
    OdDbObjectId getAt(const OdString& name) const override;

    void setDefaultId(OdDbObjectId id);

    void describe(OdDbFiler& filer) override;

private:
    OdDbObjectId m_default;
};

using OdDbDictionaryWithDefaultPtr = OdSmartPtr<OdDbDictionaryWithDefault>;
