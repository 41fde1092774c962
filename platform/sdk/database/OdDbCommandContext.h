#pragma once

#include "sdk/runtime/commands/OdEdCommandContext.h"

class OdDbDatabase;

/// The context of a command that runs on a drawing, which it does not own.
class OdDbCommandContext : public OdEdCommandContext {
    ODRX_DECLARE_MEMBERS(OdDbCommandContext);

    explicit OdDbCommandContext(OdDbDatabase* database = nullptr) : m_database(database) {}

    OdDbDatabase* database() const { return m_database; }

private:
    OdDbDatabase* m_database;
};

using OdDbCommandContextPtr = OdSmartPtr<OdDbCommandContext>;
