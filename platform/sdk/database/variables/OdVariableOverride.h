#pragma once

#include "sdk/database/OdDbDatabase.h"

#include <optional>

/// Gives a variable another value for a scope, without undo, notification or a modified drawing. Overrides nest.
/// A value that is set meanwhile shows at once and outlasts the scope.
class OdVariableOverride {
public:
    /// The database may be null for an application variable.
    template <class T>
    OdVariableOverride(OdDbDatabase* database, OdVariable<T> variable, const std::type_identity_t<T>& value)
        : OdVariableOverride(database, variable.index, OdVariableValue(std::in_place_type<T>, value))
    {}
    template <class T>
    OdVariableOverride(OdVariable<T> variable, const std::type_identity_t<T>& value)
        : OdVariableOverride(nullptr, variable, value)
    {}
    OdVariableOverride(const OdVariableOverride&) = delete;
    OdVariableOverride& operator=(const OdVariableOverride&) = delete;
    ~OdVariableOverride();

private:
    OdVariableOverride(OdDbDatabase* database, int index, OdVariableValue value);

    OdDbDatabasePtr m_database;
    std::optional<OdVariableValue>* m_slot = nullptr;
    std::optional<OdVariableValue> m_previous;
};
