#pragma once

#include "sdk/database/variables/OdVar.h"

#include <map>

class CLuPreferences;

namespace workbench {

/// Carries the application's variables from one run to the next: it sets them from the preferences, and at its end
/// stores those that have changed since.
class RememberedVariables {
public:
    explicit RememberedVariables(CLuPreferences& preferences);
    RememberedVariables(const RememberedVariables&) = delete;
    RememberedVariables& operator=(const RememberedVariables&) = delete;
    ~RememberedVariables();

private:
    CLuPreferences& m_preferences;
    /// By index.
    std::map<int, OdVariableValue> m_atStart;
};

} // namespace workbench
