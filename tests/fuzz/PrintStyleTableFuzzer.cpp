// Feeds the print style table reader any bytes. What it accepts must write and read back as the same table.
//
//     build/sanitize/bin/fuzz_print_style_tables -max_total_time=600 CORPUS
//
// CORPUS is a folder of tables to start from, support/plotstyles for instance.

#include "sdk/plotstyles/OdPsTableFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    OdPsPlotStyleTablePtr table;
    try {
        table = OdPsTableFile::read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), int(size)));
    } catch (const OdError& error) {
        if (error.code() == eDamagedFile || error.code() == eUnsupportedFileFormat)
            return 0;
        throw;
    }
    const QByteArray written = OdPsTableFile::write(*table);
    if (OdPsTableFile::write(*OdPsTableFile::read(written)) != written)
        __builtin_trap();
    return 0;
}
