// The usage counts of annotation that a drawing holds: its annotative styles and its annotation scales.

#include "annotation/LuObjectAnnotationContext.h"
#include "files/LuCIPAnnotationDataRecord.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"

#include <optional>

namespace {

using Data = CLuCIPAnnotationDataRecord::AnnotationData;

/// Null when the table does not open.
std::optional<std::int64_t> annotativeRecordsOf(const OdDbObjectId& table)
{
    const OdDbSymbolTablePtr records = OdDbSymbolTable::cast(table.openObject());
    if (!records)
        return std::nullopt;
    std::int64_t count = 0;
    // With no `matchesLayout` to fill, IsAnnotative settles only whether the style is annotative
    // and doesn't read its extended data.
    for (const OdDbSymbolTableIteratorPtr each = records->newIterator(); !each->done(); each->step())
        count += CLuObjectAnnotationContext::IsAnnotative(each->getRecordId(), nullptr) ? 1 : 0;
    return count;
}

std::optional<std::int64_t> availableScalesOf(CLuDatabase* database)
{
    // GetAvailableScales takes nothing but the drawing from the first id, so the active viewport's
    // id serves here only to reach `database`. Marked scales of external references count only
    // while a viewport uses them or m_bXRefScales is set.
    std::vector<CLuString> names;
    CLuObjectAnnotationContext(database->activeViewportId()).GetScales(names, CLuObjectAnnotationContext::kAvailable);
    return static_cast<std::int64_t>(names.size());
}

/// The field keeps the count minus what it held.
template <class Value, class Count>
void store(CLuCIPAnnotationDataRecord& record, const CLuString& key, const OdSmartPtr<CLuDocument>& document,
           Value Data::*field, Count count)
{
    CLuDatabase* database = document ? document->GetDatabase() : nullptr;
    if (!database)
        return;
    // When the table doesn't open or the key has no record, the field keeps its value instead of
    // taking a difference against a count that was never made.
    const std::optional<std::int64_t> counted = count(database);
    Data* data = record.find(key);
    if (!counted || !data)
        return;
    // The field must hold the earlier count on entry: with 3 stored and 5 counted now, it becomes
    // 2. The difference replaces that count, so a second call for the same key would store 5 - 2 =
    // 3.
    data->*field = static_cast<Value>(*counted - data->*field);
}

} // namespace

void CLuCIPAnnotationDataRecord::SetAnnotativeDimStyleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document)
{
    store(*this, key, document, &Data::dimStyleCount,
          [](CLuDatabase* database) { return annotativeRecordsOf(database->getDimStyleTableId()); });
}

void CLuCIPAnnotationDataRecord::SetAnnotativeTextStyleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document)
{
    store(*this, key, document, &Data::textStyleCount,
          [](CLuDatabase* database) { return annotativeRecordsOf(database->getTextStyleTableId()); });
}

void CLuCIPAnnotationDataRecord::SetAnnotationScaleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document)
{
    store(*this, key, document, &Data::scaleDiffCount, availableScalesOf);
}
