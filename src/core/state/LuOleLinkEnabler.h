#pragma once

#include "kernel/documents/LuDatabase.h"

/// Names, for a scope, the drawing whose OLE links are being handled. Scopes do not nest.
class CLuOleLinkEnabler {
public:
    explicit CLuOleLinkEnabler(OdSmartPtr<CLuDatabase> database) : m_database(std::move(database))
    {
        m_OleLinkEnabler = this;
    }
    CLuOleLinkEnabler(const CLuOleLinkEnabler&) = delete;
    CLuOleLinkEnabler& operator=(const CLuOleLinkEnabler&) = delete;
    ~CLuOleLinkEnabler() { m_OleLinkEnabler = nullptr; }

    /// Null outside such a scope.
    static CLuOleLinkEnabler* get() { return m_OleLinkEnabler; }

    /// Links need a drawing that has a file.
    bool IsOleLinkEnabled() const { return m_database && !m_database->GetFilePath().isEmpty(); }
    OdSmartPtr<CLuDatabase> GetLinkDatabase() const { return m_database; }

private:
    static inline CLuOleLinkEnabler* m_OleLinkEnabler = nullptr;

    CLuDatabasePtr m_database;
};
