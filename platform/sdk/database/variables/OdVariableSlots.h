#pragma once

#include "sdk/database/variables/OdVar.h"

#include <optional>
#include <vector>

/// A value for each variable, at first its default, and the overrides that hide some of them.
class OdVariableSlots {
public:
    OdVariableSlots();
    /// Those that hold the application's variables.
    static OdVariableSlots& application();

    const OdVariableValue& stored(int index) const { return m_values.at(index); }
    /// Tells whether the value changed. Throws eWrongValueType for one of another type.
    bool store(int index, const OdVariableValue& value);

    std::optional<OdVariableValue>& overrideOf(int index) { return m_overrides.at(index); }
    const std::optional<OdVariableValue>& overrideOf(int index) const { return m_overrides.at(index); }

private:
    std::vector<OdVariableValue> m_values;
    std::vector<std::optional<OdVariableValue>> m_overrides;
};
