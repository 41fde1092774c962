/*
 * Marks the style as referenced on construction and unmarks it on destruction; with copying
 * deleted, each mark is taken back once.
 */
#pragma once

#include "kernel/documents/LuDatabase.h"

/// Keeps a style from being purged for a scope.
class CLuStyleRef {
public:
    CLuStyleRef(CLuDatabase* database, OdDbObjectId style) : m_database(database), m_style(style)
    {
        // The database is used at once, so it must not be null.
        m_database->SetStyleReferenced(m_style, true);
    }
    CLuStyleRef(const CLuStyleRef&) = delete;
    CLuStyleRef& operator=(const CLuStyleRef&) = delete;
    ~CLuStyleRef() { m_database->SetStyleReferenced(m_style, false); }

private:
    CLuDatabasePtr m_database;
    OdDbObjectId m_style;
};
