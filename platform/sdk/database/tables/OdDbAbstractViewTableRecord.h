#pragma once

#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/tables/OdDbViewHolder.h"

/// A table record that holds a view. It takes on the shape of whatever field it is given.
class OdDbAbstractViewTableRecord : public OdDbSymbolTableRecord, public OdDbViewHolder {
    ODRX_DECLARE_MEMBERS(OdDbAbstractViewTableRecord);

    bool subLoaded() override;

protected:
    void announceViewChange() override { assertWriteEnabled(); }
    double aspectRatio() const override { return m_aspectRatio; }
    void adoptAspectRatio(double ratio) override { update(m_aspectRatio, ratio); }

    double m_aspectRatio = 1;
};

using OdDbAbstractViewTableRecordPtr = OdSmartPtr<OdDbAbstractViewTableRecord>;
