#pragma once

#include "sdk/database/OdDbDatabaseReactor.h"

class CLuDatabase;

/// Keeps the clouds that are blocks apart: a copied cloud reference gets a block of its own, and the entities of a
/// cloud's block follow its reference to another layer. The host makes one for a drawing and owns it.
class CLuCloudReactor : public OdStaticRxObject<OdDbDatabaseReactor> {
public:
    /// Watches the database, unless it is null.
    explicit CLuCloudReactor(CLuDatabase* database);
    ~CLuCloudReactor() override;
    CLuCloudReactor(const CLuCloudReactor&) = delete;
    CLuCloudReactor& operator=(const CLuCloudReactor&) = delete;

    void objectAppended(const OdDbDatabase* database, const OdDbObject* object) override;
    void objectModified(const OdDbDatabase* database, const OdDbObject* object) override;

private:
    CLuDatabase* m_pDb = nullptr;
};
