#pragma once

#include "sdk/database/OdDbObject.h"

/// What an annotative object holds for one of its scales. It lives below the object's extension dictionary, and so is
/// undone, cloned and saved with it. The geometry that a file gives for the scale is in its kept groups.
class OdDbObjectContextData : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbObjectContextData);

    /// The data of an object for each of its scales, in the order in which they were added.
    static std::vector<OdSmartPtr<OdDbObjectContextData>> allOf(const OdDbObject* object,
                                                                OdDb::OpenMode mode = OdDb::kForRead);
    /// Gives the data to an object.
    void attachTo(OdDbObject* object);

    /// The id of an OdDbScale, which this keeps from being purged.
    OdDbObjectId scaleId() const { return m_scale; }
    void setScaleId(OdDbObjectId scale);
    bool isDefault() const { return m_default; }
    void setIsDefault(bool isDefault);

    void describe(OdDbFiler& filer) override;

private:
    OdDbObjectId m_scale;
    std::int16_t m_formatVersion = 3;
    bool m_default = false;
};

using OdDbObjectContextDataPtr = OdSmartPtr<OdDbObjectContextData>;
