#include "sdk/plotstyles/OdPsPlotStyleServices.h"

#include "sdk/plotstyles/OdPsTableFile.h"
#include "sdk/runtime/OdRxDynamicLinker.h"

ODRX_DEFINE_MEMBERS(OdPsPlotStyleServices, OdRxObject);

const OdString OdPsPlotStyleServices::kModuleName = QStringLiteral("PlotStyleServices");

namespace {

// The module is part of the SDK, so it can be loaded from the start.
[[maybe_unused]] const bool registered = [] {
    odrxDynamicLinker()->registerModule(QStringLiteral("PlotStyleServices"),
                                        [] { return OdRxObjectPtr(OdPsPlotStyleServices::createObject()); });
    return true;
}();

// A table file holds a few hundred styles of a few hundred bytes each; anything far larger is no table.
constexpr std::int64_t kLargestTable = 16 * 1024 * 1024;

} // namespace

OdPsPlotStyleTablePtr OdPsPlotStyleServices::loadPlotStyleTable(OdStreamBuf* stream) const
{
    if (!stream)
        throw OdError(eInvalidInput);
    if (stream->length() - stream->tell() > kLargestTable)
        throw OdError(eUnsupportedFileFormat, "The file is far too large for a print style table");
    return OdPsTableFile::read(stream->getBytes(kLargestTable));
}

void OdPsPlotStyleServices::savePlotStyleTable(OdStreamBuf* stream, const OdPsPlotStyleTable* table) const
{
    if (!stream || !table)
        throw OdError(eInvalidInput);
    stream->putBytes(OdPsTableFile::write(*table));
}

OdPsPlotStyleTablePtr OdPsPlotStyleServices::createPlotStyleTable(bool colorDependent) const
{
    return odNew<OdPsPlotStyleTable>(colorDependent);
}
