#pragma once

#include "sdk/database/OdDbObject.h"

/// The saved value of a drawing variable for which a file's header has no place.
class OdDbDictionaryVar : public OdDbObject {
    ODRX_DECLARE_MEMBERS(OdDbDictionaryVar);

    /// The key, in the named-objects dictionary, of the dictionary that holds them by their variables' names.
    static constexpr char kDictionaryKey[] = "AcDbVariableDictionary";

    const OdString& value() const { return m_value; }
    void setValue(const OdString& value);

    void describe(OdDbFiler& filer) override;

private:
    int m_schema = 0;
    OdString m_value;
};
