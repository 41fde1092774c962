#pragma once

#include "sdk/database/tables/OdDimVariables.h"
#include "sdk/database/values/OdResBuf.h"

#include <map>
#include <optional>

class OdDbObject;

/// A working copy of an object's overrides of dimension variables. Files keep them in extended data, as a list of group
/// codes and values in braces after the word DSTYLE. What else that application's data holds is left as it is.
class OdDimOverrides {
public:
    explicit OdDimOverrides(const OdDbObject& object);

    /// None also for a stored value of the wrong kind.
    std::optional<OdDimValue> find(OdDimVar key) const;
    /// Throws eWrongValueType unless the value has the variable's type.
    void set(OdDimVar key, const OdDimValue& value);
    void clear() { m_valuesByCode.clear(); }
    void storeIn(OdDbObject& object) const;

private:
    const OdDbDatabase* m_database = nullptr;
    std::map<int, OdResBufPtr> m_valuesByCode;
    std::vector<OdResBufPtr> m_otherItems;
};
