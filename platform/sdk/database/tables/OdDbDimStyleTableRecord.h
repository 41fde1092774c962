#pragma once

#include "sdk/database/tables/OdDbSymbolTableRecord.h"
#include "sdk/database/tables/OdDimVariables.h"

#include <vector>

/// A dimension style: a value for every dimension variable. A new one has the imperial defaults.
class OdDbDimStyleTableRecord : public OdDbSymbolTableRecord, public OdDimVariableHolder {
    ODRX_DECLARE_MEMBERS(OdDbDimStyleTableRecord);

    OdDbDimStyleTableRecord();

    OdDimValue dimVariable(OdDimVar key) const override { return m_values[static_cast<int>(key)]; }
    void setDimVariable(OdDimVar key, const OdDimValue& value) override;
    void resetToDefaults(OdDb::MeasurementValue measurement);

    OdDb::Table tableKind() const override { return OdDb::Table::DimStyle; }
    void describe(OdDbFiler& filer) override;
    bool subLoaded() override;

private:
    std::vector<OdDimValue> m_values;
    /// An R12 file names the three arrowheads, whose blocks it has not given yet.
    std::vector<std::pair<OdDimVar, OdString>> m_arrowsByName;
};

using OdDbDimStyleTableRecordPtr = OdSmartPtr<OdDbDimStyleTableRecord>;
