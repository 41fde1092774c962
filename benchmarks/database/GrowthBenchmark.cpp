// Each `ratio` is the time of an operation in a drawing of 100,000 over its time in one of 1,000; 1 is no slowing.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/curves/OdDbLine.h"

#include <QByteArray>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

constexpr int kSmall = 1000;
constexpr int kLarge = 100000;

/// A drawing that has the same number of lines, grouped lines, layers and dictionary entries.
struct Drawing {
    explicit Drawing(int size)
    {
        database->initialize();
        dictionary = database->getDictionaryId("ENTRIES", true);
        group = OdDbDictionaryPtr(database->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite))
                    ->setAt("ALL", OdDbGroup::createObject());
        for (int index = 0; index < size; ++index) {
            const OdDbObjectId line = grow();
            if (index % (size / kSmall) == 0) {
                sampleLines.push_back(line);
                sampleNames.push_back(lastName());
            }
        }
    }

    /// Of one length at every count, so that a large drawing is not asked for longer names than a small one.
    OdString lastName() const { return QStringLiteral("Name %1").arg(count, 6, 10, QChar(u'0')); }

    OdDbObjectId grow()
    {
        ++count;
        const auto layer = OdDbLayerTableRecord::createObject();
        layer->setName(lastName());
        database->getLayerTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(layer);
        dictionary.openAs<OdDbDictionary>(OdDb::kForWrite)->setAt(lastName(), OdDbXrecord::createObject());
        const auto space = database->getModelSpaceId().openAs<OdDbBlockTableRecord>(OdDb::kForWrite);
        const OdDbObjectId line = space->appendOdDbEntity(OdDbLine::createObject());
        group.openAs<OdDbGroup>(OdDb::kForWrite)->append(line);
        return line;
    }

    OdDbDatabasePtr database = OdDbDatabase::createObject();
    OdDbObjectId dictionary;
    OdDbObjectId group;
    int count = 0;
    /// As many in a large drawing as in a small one, spread over all of it.
    std::vector<OdDbObjectId> sampleLines;
    std::vector<OdString> sampleNames;
};

template <class Operation>
double secondsFor(Drawing& drawing, Operation operation)
{
    const auto start = std::chrono::steady_clock::now();
    for (int sample = 0; sample < kSmall; ++sample)
        benchmark::DoNotOptimize(operation(drawing, sample));
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

template <class Operation>
void growth(benchmark::State& state, Operation operation)
{
    Drawing small(kSmall);
    Drawing large(kLarge);
    double inSmall = std::numeric_limits<double>::max();
    double inLarge = inSmall;
    // Instruction counts see both drawings' lookups in one function: "small" or "large" times that one alone.
    const QByteArray only = qgetenv("LU_GROWTH_ONLY");
    for ([[maybe_unused]] auto iteration : state) {
        if (only != "large")
            inSmall = std::min(inSmall, secondsFor(small, operation));
        if (only != "small")
            inLarge = std::min(inLarge, secondsFor(large, operation));
    }
    state.counters["ratio"] = inLarge / inSmall;
    state.counters["ns_each"] = inLarge / kSmall * 1e9;
}

BENCHMARK_CAPTURE(growth, open_by_id, [](Drawing& drawing, int sample) {
    return drawing.sampleLines[sample].openObject().isNull();
})->Iterations(200);

BENCHMARK_CAPTURE(growth, find_handle, [](Drawing& drawing, int sample) {
    return drawing.database->getOdDbObjectId(drawing.sampleLines[sample].getHandle());
})->Iterations(200);

BENCHMARK_CAPTURE(growth, find_layer_name, [](Drawing& drawing, int sample) {
    return drawing.database->findRecord(OdDb::Table::Layer, drawing.sampleNames[sample]);
})->Iterations(200);

BENCHMARK_CAPTURE(growth, find_dictionary_name, [](Drawing& drawing, int sample) {
    return drawing.dictionary.openAs<OdDbDictionary>()->getAt(drawing.sampleNames[sample]);
})->Iterations(200);

BENCHMARK_CAPTURE(growth, add_in_an_undo_step, [](Drawing& drawing, int) {
    drawing.database->startUndoRecord();
    return drawing.grow();
})->Iterations(3);

} // namespace
