#pragma once

#include "sdk/plotstyles/OdPsPlotStyleTable.h"
#include "sdk/runtime/OdRxClass.h"
#include "sdk/runtime/OdStreamBuf.h"

/// The module "PlotStyleServices": reads, writes and makes print style tables. It is loaded by name,
/// `odrxDynamicLinker()->loadModule(kModuleName)`, and the object loaded is this class.
class OdPsPlotStyleServices : public OdRxObject {
    ODRX_DECLARE_MEMBERS(OdPsPlotStyleServices);

public:
    static const OdString kModuleName;

    /// The whole table of a stream that is at its start. Throws eUnsupportedFileFormat for what is no print style
    /// table of ours or one of a later version, and eDamagedFile, naming the line, for one that is damaged.
    OdPsPlotStyleTablePtr loadPlotStyleTable(OdStreamBuf* stream) const;
    /// Writes the whole table at the stream's place. Throws eCannotWriteFile.
    void savePlotStyleTable(OdStreamBuf* stream, const OdPsPlotStyleTable* table) const;
    OdPsPlotStyleTablePtr createPlotStyleTable(bool colorDependent) const;
};

using OdPsPlotStyleServicesPtr = OdSmartPtr<OdPsPlotStyleServices>;
