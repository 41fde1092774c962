/*
 * Adds to the shared view state two things of a named view: whether a coordinate system goes with
 * it, and the width as a file gave it, beside the ratio held in memory.
 */
#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/database/tables/OdDbAbstractViewTableRecord.h"

/// A named view.
class OdDbViewTableRecord : public OdDbAbstractViewTableRecord {
    ODRX_DECLARE_MEMBERS(OdDbViewTableRecord);

    bool isPaperspaceView() const { return hasFlag(kPaperSpace); }
    /// Whether restoring the view also restores a coordinate system.
    bool isUcsAssociatedToView() const { return m_hasUcs || ucs() != OdDbUcs(); }

    OdDb::Table tableKind() const override { return OdDb::Table::View; }
    void describe(OdDbFiler& filer) override;

private:
    static constexpr int kPaperSpace = 1;

    // Needed for a system equal to a default OdDbUcs, which the comparison alone would report as
    // none.
    bool m_hasUcs = false;
    OdDbFileForm<double> m_widthInFile;
};

using OdDbViewTableRecordPtr = OdSmartPtr<OdDbViewTableRecord>;
