#pragma once

#include "sdk/database/tables/OdDbSymbolTable.h"

/// The block definitions of a drawing, and the blocks that hold its layouts' entities.
class OdDbBlockTable : public OdDbSymbolTable {
    ODRX_DECLARE_MEMBERS(OdDbBlockTable);

    OdDb::Table kind() const override { return OdDb::Table::Block; }

protected:
    OdString nameForNew(const OdString& name) override;

private:
    int m_lastAnonymousNumber = 0;
};

using OdDbBlockTablePtr = OdSmartPtr<OdDbBlockTable>;
