/*
 * Gives a symbol table record a coordinate system whose axes are squared whenever they are set.
 */
#pragma once

#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/tables/OdDbUcs.h"

/// A named user coordinate system.
class OdDbUCSTableRecord : public OdDbSymbolTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbUCSTableRecord);

    const OdDbUcs& ucs() const { return m_ucs; }
    // What ucs() returns can differ from what was passed in: axes of length 2 come back with
    // length 1.
    void setUcs(const OdDbUcs& ucs) { change(m_ucs, ucs.squared()); }
    OdGePoint3d origin() const { return m_ucs.origin; }
    OdGeVector3d xAxis() const { return m_ucs.xAxis; }
    OdGeVector3d yAxis() const { return m_ucs.yAxis; }

    OdDb::Table tableKind() const override { return OdDb::Table::Ucs; }
    void describe(OdDbFiler& filer) override;

private:
    OdDbUcs m_ucs;
};

using OdDbUCSTableRecordPtr = OdSmartPtr<OdDbUCSTableRecord>;
