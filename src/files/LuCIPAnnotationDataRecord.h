#pragma once

#include "kernel/core/LuString.h"

#include "sdk/runtime/OdRxObject.h"

#include <cstdint>
#include <map>

/// How annotation is used in each drawing of this run, by the drawing's usage-record key: counters that the host
/// starts for a drawing with `addRecord` and reads back. The annotation services count each object they make
/// annotative. It is kept in memory and sends nothing.
class CLuDocument;

class CLuCIPAnnotationDataRecord {
public:
    /// The style and scale values hold a count, and after the next count the change since it.
    struct AnnotationData {
        std::int32_t dimStyleCount = 0;
        std::int32_t textStyleCount = 0;
        std::int32_t annotativeObjectCount = 0;
        std::int64_t scaleDiffCount = 0;
    };

    /// The one record of the process, made empty when first asked for.
    static CLuCIPAnnotationDataRecord* getInstance();
    static void destroy();

    /// A key that has a record already keeps its counters.
    void addRecord(CLuString key);
    /// A key without a record is not counted.
    void IncreamentAnnotativeObjectCount(CLuString key);

    // These count what the drawing of the document holds now: its annotative dimension styles, its annotative text
    // styles, its available annotation scales. The record of the key keeps the count minus what it held, so a fresh
    // record gets the count and the next call the change since. A key without a record, a document without a
    // drawing or a table that does not open change nothing. They are defined with the annotation services.

    void SetAnnotativeDimStyleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document);
    void SetAnnotativeTextStyleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document);
    void SetAnnotationScaleDiffCount(CLuString key, OdSmartPtr<CLuDocument> document);

    // 0 for a key without a record.

    std::int32_t getAnnotativeDimStyleCount(CLuString key) const;
    std::int32_t getAnnotativeTextStyleCount(CLuString key) const;
    std::int32_t getAnnotativeObjectCount(CLuString key) const;
    std::int64_t getAnnotationScaleDiffCount(CLuString key) const;

    /// Null for a key without a record.
    AnnotationData* find(const CLuString& key);

private:
    static CLuCIPAnnotationDataRecord* m_pInstance;
    std::map<CLuString, AnnotationData> m_records;
};
