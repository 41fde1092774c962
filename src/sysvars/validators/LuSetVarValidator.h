#pragma once

#include "sysvars/validators/LuVariableValidator.h"

#include <map>
#include <memory>

struct LuValidatorRow;

/// The validators of the system variables, by name. Case matters: see LuVariableNames::lookupForm.
/// The host creates the process's one registry before the first CLuSetVarBase, and destroys it.
class CLuSetVarValidator {
public:
    /// Holds the rules of all known variables.
    CLuSetVarValidator();
    virtual ~CLuSetVarValidator() = default;

    /// Null while there is none.
    static CLuSetVarValidator* GetValidator() { return s_pValidator; }
    /// Takes the place of an earlier one.
    static void CreateValidator();
    static void DestroyValidator();

    /// Null for a name without a rule, for which every value is valid.
    CLuVariableValidator* GetValidator(const CLuString& name) const;
    /// Takes the validator, which may be null, and deletes the name's earlier one.
    void SetValidator(const CLuString& name, CLuVariableValidator* validator);
    /// Does that for each name of the row.
    void SetValidators(const LuValidatorRow& row);

    // The answers of the name's validator

    bool IsValid(const CLuString& name, OdResBuf* value, const CLuDatabase* database) const;
    int GetType(const CLuString& name) const;
    const CLuUserIO::CLuRange<int>* GetRangeInt(const CLuString& name) const;
    const CLuUserIO::CLuRange<double>* GetRangeDouble(const CLuString& name) const;

    static CLuSetVarValidator* s_pValidator;

private:
    std::map<CLuString, std::unique_ptr<CLuVariableValidator>> m_validators;
};
