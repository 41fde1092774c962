#pragma once

#include "sdk/database/OdDbObject.h"

/// A list of items under any group codes, which an application keeps in a dictionary.
class OdDbXrecord : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbXrecord);

    /// A copy of the items; null when there are none.
    OdResBufPtr rbChain() const;
    void setFromRbChain(const OdResBuf* items);

    void describe(OdDbFiler& filer) override;

private:
    OdResBufPtr m_items;
    std::int16_t m_mergeStyle = OdDb::kDrcIgnore;
};

using OdDbXrecordPtr = OdSmartPtr<OdDbXrecord>;
