// Feeds the reader any bytes. What it accepts must be drawable, writable, and readable again.
//
//     build/sanitize/bin/fuzz_dxf_reader -dict=tests/fuzz/dxf.dict -max_total_time=600 CORPUS
//
// CORPUS is a folder of small drawings to start from; tests/sdk/dxf/peer.py writes some, and tests/fuzz/seeds holds
// drawings with layer states and layer filters, sound and damaged, notes whose contents hold every kind of format
// code, broken ones too, dimensions of every kind, whose pictures it draws anew, dimensions tied to their geometry by
// point references of most snap modes, sound and damaged, annotative objects of each kind
// with the data of their scales, sound and damaged, a multileader style as another program writes it, sound and
// damaged, block references and arrays of rows and columns, sound and damaged, notes with fields of every kind and
// the drawing's summary, sound and damaged, and notes with the records of the note editor: a note whose text comes
// from its field, stacks of every kind, background masks, static and dynamic columns, a dimension with its own text and
// overrides in its extended data and a single-line text with a field, sound and damaged, and a table with a style of
// its own, merged cells, overrides and a formula, sound and damaged, and notes with formula fields over a table's
// cells and a block placeholder with its data, sound and damaged, and dimensions drawn in styles with tolerances,
// limits, alternate units, a suffix and arrows of their own, sound and damaged, and tables whose rows' kinds and
// cells' contents another program keeps in an object beside the record, with row and cell styles of our own in the
// record or without, sound and damaged, and notes with fields of parts of a sheet set, sound and damaged, and sheets
// with their page setups and viewports (turned, clipped by an outline, with frozen layers), in the newest version and
// in R12 and R14, sound and damaged. Every field is evaluated: a bad code must fail with a reason. Each accepted
// drawing is written in its own version or R2000 and in one of R12, R13 and R14, and read again.
//
// An ASCII input is also read behind enough comments that the reader splits it into groups on the thread pool, and
// must give the same objects, warnings and failure there as on one thread.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "sdk/runtime/OdRxClass.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

#include <random>

extern "C" std::size_t LLVMFuzzerMutate(std::uint8_t* data, std::size_t size, std::size_t maxSize);

/// Changing bytes mostly breaks the pairing of lines, which the scanner refuses at once. So most changes are made to
/// whole groups, and reach the classes.
extern "C" std::size_t LLVMFuzzerCustomMutator(std::uint8_t* data, std::size_t size, std::size_t maxSize, unsigned seed)
{
    static const QByteArrayList kValues = {"0",  "1",     "-1",     "2",     "4",   "8",          "16",
                                           "64", "32767", "1e-320", "1e-9",  "1e9", "2147483647", "-2147483648",
                                           "",   "1e308", "-1e308", "1e100", "360", "0.5"};
    std::minstd_rand random(seed);
    QByteArrayList lines = QByteArray(reinterpret_cast<const char*>(data), static_cast<int>(size)).split('\n');
    const int groups = lines.size() / 2;
    if (groups < 2 || random() % 4 == 0)
        return LLVMFuzzerMutate(data, size, maxSize);

    const int code = 2 * static_cast<int>(random() % groups);
    const int other = 2 * static_cast<int>(random() % groups);
    switch (random() % 6) {
    case 0:
        lines.erase(lines.begin() + code, lines.begin() + code + 2);
        break;
    case 1:
        lines = lines.mid(0, code) + lines.mid(other, 2 * static_cast<int>(1 + random() % 12)) + lines.mid(code);
        break;
    case 2:
        lines[code + 1] = lines[other + 1];
        break;
    default:
        lines[code + 1] = kValues[static_cast<int>(random() % kValues.size())];
    }
    const QByteArray changed = lines.join('\n').left(static_cast<int>(maxSize));
    std::ranges::copy(changed, data);
    return changed.size();
}

/// The font configuration keeps a little memory for the life of the process.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Fonts need an application. It is never destroyed, since the fuzzer ends the process from within.
    [[maybe_unused]] static const auto* application = new QGuiApplication(*argc, *argv);
    return 0;
}

namespace {

/// The handles of what was read and the warnings, or the failure.
QStringList outcomeOfReading(const QByteArray& contents, int threads)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int before = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    QStringList outcome;
    try {
        const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
        for (const OdString& warning : drawing->readFile(contents, "input.dxf", {}))
            outcome += warning;
        for (const OdDbObjectId id : drawing->allObjectIds())
            outcome += id.getHandle().ascii() + ' ' + (id.objectClass() ? id.objectClass()->name() : "erased");
    } catch (const OdError& error) {
        outcome += QString::number(error.code()) + ' ' + error.description();
    }
    pool.setMaxThreadCount(before);
    return outcome;
}

void checkSplitReading(const QByteArray& contents)
{
    constexpr int kComments = 48 * 1024;
    if (contents.startsWith("AutoCAD Binary DXF"))
        return;
    const QByteArray padded = QByteArray("999\n.\n").repeated(kComments) + contents;
    if (outcomeOfReading(padded, 1) != outcomeOfReading(padded, 4)) {
        std::fputs("Reading on the thread pool gave another drawing than reading on one thread.\n", stderr);
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    checkSplitReading(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)));

    const OdDbDatabasePtr drawing = odNew<OdDbDatabase>();
    try {
        drawing->readFile(QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<int>(size)),
                          "input.dxf", {});
    } catch (const OdError& error) {
        if (error.code() == eDamagedFile || error.code() == eUnsupportedFileFormat)
            return 0;
        throw;
    }

    OdGi::renderToFit(drawing, {drawing->getModelSpaceId().safeOpenObject()}, {32, 32}, Qt::white);
    oddbEvaluateFields(drawing, OdDbField::kOnDemand);

    // Every dimension and table, in every block, draws its picture anew from what the file gave it, also on a
    // locked layer (a drawing is opened with its pictures as its own data describe them).
    OdDbObjectIdArray dimensions;
    OdDbObjectIdArray tables;
    const auto blocks = drawing->getBlockTableId().openAs<OdDbSymbolTable>();
    for (auto record = blocks->newIterator(); !record->done(); record->step()) {
        for (const OdDbObjectId id : record->getRecordId().openAs<OdDbBlockTableRecord>()->entityIds()) {
            if (id.openAs<OdDbDimension>())
                dimensions.append(id);
            else if (id.openAs<OdDbTable>())
                tables.append(id);
        }
    }
    const auto openForWrite = [](OdDbObjectId id) { return id.safeOpenObject(OdDb::kForWrite, false, true); };
    for (const OdDbObjectId id : dimensions)
        OdDbDimension::cast(openForWrite(id))->recomputeDimBlock();
    for (const OdDbObjectId id : tables)
        OdDbTable::cast(openForWrite(id))->recomputeTableBlock();

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    const bool asBinary = size % 2 == 0;
    drawing->writeFile(file, asBinary ? OdDb::kDxb : OdDb::kDxf, std::max(drawing->version(), OdDb::kDwgR2000));
    odNew<OdDbDatabase>()->readFile(file.data(), "output.dxf", {});

    // An older version leaves out what it cannot hold; what it keeps must read again. Two and three have no common
    // divisor, so every version is written in both forms.
    constexpr OdDb::DwgVersion kOlder[] = {OdDb::kDwgR12, OdDb::kDwgR13, OdDb::kDwgR14};
    QBuffer older;
    older.open(QIODevice::WriteOnly);
    drawing->writeFile(older, asBinary ? OdDb::kDxb : OdDb::kDxf, kOlder[size % 3]);
    odNew<OdDbDatabase>()->readFile(older.data(), "older.dxf", {});
    return 0;
}
