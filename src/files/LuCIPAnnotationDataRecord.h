#pragma once

#include "kernel/core/LuString.h"

#include <cstdint>
#include <map>

/// How annotation is used in each drawing of this run, by the drawing's usage-record key: counters that the host
/// starts for a drawing with `addRecord` and reads back. The annotation services count each object they make
/// annotative. It is kept in memory and sends nothing.
class CLuCIPAnnotationDataRecord {
public:
    /// Only the objects are counted so far; the style and scale counts stay 0.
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

    /// 0 for a key without a record.
    std::int32_t getAnnotativeObjectCount(CLuString key) const;

private:
    static CLuCIPAnnotationDataRecord* m_pInstance;
    std::map<CLuString, AnnotationData> m_records;
};
