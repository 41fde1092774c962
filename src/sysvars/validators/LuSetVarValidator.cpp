/*
 * Keeps one validator for each variable name and answers questions about a name by passing them to
 * its validator. Building a registry turns the rows of the validator table into map entries;
 * SetValidator can replace single entries later. The static pointer makes one registry reachable
 * from everywhere, and the map owns the validators, so a pointer obtained from it lasts only until
 * its entry or the registry is replaced.
 */
#include "sysvars/validators/LuSetVarValidator.h"

#include "sysvars/validators/LuValidatorTable.h"
#include "sysvars/validators/LuVariableValidatorImpl.h"

#include <QStringList>

#include <utility>

CLuSetVarValidator* CLuSetVarValidator::s_pValidator = nullptr;

CLuSetVarValidator::CLuSetVarValidator()
{
    for (const LuValidatorRow& row : luValidatorTable())
        SetValidators(row);
}

void CLuSetVarValidator::CreateValidator()
{
    // The new registry is complete before the pointer changes, so an exception while building it
    // leaves the earlier one in place.
    delete std::exchange(s_pValidator, new CLuSetVarValidator);
}

void CLuSetVarValidator::DestroyValidator()
{
    delete std::exchange(s_pValidator, nullptr);
}

CLuVariableValidator* CLuSetVarValidator::GetValidator(const CLuString& name) const
{
    const auto found = m_validators.find(name);
    return found == m_validators.end() ? nullptr : found->second.get();
}

void CLuSetVarValidator::SetValidator(const CLuString& name, CLuVariableValidator* validator)
{
    std::unique_ptr<CLuVariableValidator>& held = m_validators[name];
    // Resetting a unique_ptr to the pointer it already holds would delete the validator and keep a
    // dangling pointer.
    if (held.get() != validator)
        held.reset(validator);
}

void CLuSetVarValidator::SetValidators(const LuValidatorRow& row)
{
    CLuVariableValidatorImpl model;
    model.SetValueType(row.valueType);
    row.rule(model);
    // Each name gets its own copy of the model, so replacing one name's validator leaves the row's
    // others alone. Assignment lets a later row override an earlier one.
    for (const QString& name : QString::fromLatin1(row.names).split(u' '))
        m_validators[name] = std::make_unique<CLuVariableValidatorImpl>(model);
}

bool CLuSetVarValidator::IsValid(const CLuString& name, OdResBuf* value, const CLuDatabase* database) const
{
    const CLuVariableValidator* validator = GetValidator(name);
    return !validator || validator->IsValid(value, database);
}

int CLuSetVarValidator::GetType(const CLuString& name) const
{
    const CLuVariableValidator* validator = GetValidator(name);
    return validator ? validator->GetType() : CLuVariableValidator::kUnset;
}

const CLuUserIO::CLuRange<int>* CLuSetVarValidator::GetRangeInt(const CLuString& name) const
{
    const CLuVariableValidator* validator = GetValidator(name);
    return validator ? validator->GetRangeInt() : nullptr;
}

const CLuUserIO::CLuRange<double>* CLuSetVarValidator::GetRangeDouble(const CLuString& name) const
{
    const CLuVariableValidator* validator = GetValidator(name);
    return validator ? validator->GetRangeDouble() : nullptr;
}
