// Feeds the reader any bytes. What it accepts must be writable, and readable again.
//
//     build/sanitize/bin/fuzz_dxf_reader -dict=tests/fuzz/dxf.dict -max_total_time=600 CORPUS
//
// CORPUS is a folder of small drawings to start from; tests/sdk/dxf/peer.py writes some.

#include "sdk/database/OdDbDatabase.h"

#include <QBuffer>
#include <QGuiApplication>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need an application. It is never destroyed, since the fuzzer ends the process from within.
    [[maybe_unused]] static const auto* application = new QGuiApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
    try {
        drawing->readFile(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)),
                          "input.dxf", {});
    } catch (const OdError& error) {
        if (error.code() == eDamagedFile || error.code() == eUnsupportedFileFormat)
            return 0;
        throw;
    }

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const bool asBinary = size % 2 == 0;
    drawing->writeFile(file, asBinary ? OdDb::kDxb : OdDb::kDxf, std::max(drawing->version(), OdDb::kDwgR2000));
    odNew<OdDbDatabase>()->readFile(file.data(), "output.dxf", {});
    return 0;
}
