#pragma once

#include "sdk/plotstyles/OdPsPlotStyleTable.h"

#include <QByteArray>

/// The text form of a print style table, as its files keep it (see docs/print-style-tables.md).
namespace OdPsTableFile {

constexpr int kVersion = 1;

/// Throws eUnsupportedFileFormat or eDamagedFile with a message for the user.
OdPsPlotStyleTablePtr read(const QByteArray& bytes);
QByteArray write(const OdPsPlotStyleTable& table);

} // namespace OdPsTableFile
