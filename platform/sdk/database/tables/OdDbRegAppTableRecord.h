#pragma once

#include "sdk/database/tables/OdDbSymbolTableRecord.h"

/// The name under which an application keeps extended data.
class OdDbRegAppTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbRegAppTableRecord);

    OdDb::Table tableKind() const override { return OdDb::Table::RegApp; }
    bool isPermanent() const override;
    void describe(OdDbFiler& filer) override;
};

using OdDbRegAppTableRecordPtr = OdSmartPtr<OdDbRegAppTableRecord>;
