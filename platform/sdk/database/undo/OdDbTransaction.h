#pragma once

#include "sdk/database/OdDbDatabase.h"

/// A transaction for the length of a scope, which is aborted unless it was committed.
class OdDbTransaction {
public:
    explicit OdDbTransaction(OdDbDatabase* database) : m_database(database) { database->startTransaction(); }
    OdDbTransaction(const OdDbTransaction&) = delete;
    OdDbTransaction& operator=(const OdDbTransaction&) = delete;
    ~OdDbTransaction() { abort(); }

    void commit()
    {
        if (OdDbDatabase* database = std::exchange(m_database, nullptr))
            database->endTransaction();
    }

    void abort()
    {
        if (OdDbDatabase* database = std::exchange(m_database, nullptr))
            database->abortTransaction();
    }

private:
    OdDbDatabase* m_database;
};
