#pragma once

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"

/// While a copy of a drawing is written (an autosave, a packed or exported copy), keeps the drawing's time of last
/// save and version identifier, which writing brings up to date: the copy carries new ones, the drawing was not saved.
class OdDbCopyScope {
public:
    explicit OdDbCopyScope(const OdDbDatabase& database)
        : m_variables(database.variables()), m_saved(m_variables.value(OdVar::kTDUUPDATE)),
          m_version(m_variables.value(OdVar::kVERSIONGUID))
    {}
    ~OdDbCopyScope()
    {
        m_variables.load(OdVar::kTDUUPDATE, m_saved);
        m_variables.load(OdVar::kVERSIONGUID, m_version);
    }
    OdDbCopyScope(const OdDbCopyScope&) = delete;
    OdDbCopyScope& operator=(const OdDbCopyScope&) = delete;

private:
    OdDbVariableStore& m_variables;
    const OdVariableValue m_saved;
    const OdVariableValue m_version;
};
