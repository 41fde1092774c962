#pragma once

#include <functional>
#include <vector>

class CLuVariableValidatorImpl;

/// One rule, and the variables of one value type that it holds for.
struct LuValidatorRow {
    using Rule = std::function<void(CLuVariableValidatorImpl&)>;

    Rule rule;
    /// An OdResBuf code.
    int valueType = 0;
    /// Parted by blanks, and spelled as the registry's keys are.
    const char* names = "";
};

/// The rules of all known variables. For a name that occurs twice, the later row holds.
const std::vector<LuValidatorRow>& luValidatorTable();
