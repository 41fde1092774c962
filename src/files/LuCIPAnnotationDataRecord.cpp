#include "files/LuCIPAnnotationDataRecord.h"

CLuCIPAnnotationDataRecord* CLuCIPAnnotationDataRecord::m_pInstance = nullptr;

CLuCIPAnnotationDataRecord* CLuCIPAnnotationDataRecord::getInstance()
{
    if (!m_pInstance)
        m_pInstance = new CLuCIPAnnotationDataRecord;
    return m_pInstance;
}

void CLuCIPAnnotationDataRecord::destroy()
{
    delete m_pInstance;
    m_pInstance = nullptr;
}

void CLuCIPAnnotationDataRecord::addRecord(CLuString key)
{
    m_records.try_emplace(std::move(key));
}

void CLuCIPAnnotationDataRecord::IncreamentAnnotativeObjectCount(CLuString key)
{
    if (const auto found = m_records.find(key); found != m_records.end())
        ++found->second.annotativeObjectCount;
}

CLuCIPAnnotationDataRecord::AnnotationData* CLuCIPAnnotationDataRecord::find(const CLuString& key)
{
    const auto found = m_records.find(key);
    return found == m_records.end() ? nullptr : &found->second;
}

namespace {

template <class Value>
Value fieldOf(const std::map<CLuString, CLuCIPAnnotationDataRecord::AnnotationData>& records, const CLuString& key,
              Value CLuCIPAnnotationDataRecord::AnnotationData::*field)
{
    const auto found = records.find(key);
    return found == records.end() ? 0 : found->second.*field;
}

} // namespace

std::int32_t CLuCIPAnnotationDataRecord::getAnnotativeDimStyleCount(CLuString key) const
{
    return fieldOf(m_records, key, &AnnotationData::dimStyleCount);
}

std::int32_t CLuCIPAnnotationDataRecord::getAnnotativeTextStyleCount(CLuString key) const
{
    return fieldOf(m_records, key, &AnnotationData::textStyleCount);
}

std::int32_t CLuCIPAnnotationDataRecord::getAnnotativeObjectCount(CLuString key) const
{
    return fieldOf(m_records, key, &AnnotationData::annotativeObjectCount);
}

std::int64_t CLuCIPAnnotationDataRecord::getAnnotationScaleDiffCount(CLuString key) const
{
    return fieldOf(m_records, key, &AnnotationData::scaleDiffCount);
}
