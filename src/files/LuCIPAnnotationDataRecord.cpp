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

std::int32_t CLuCIPAnnotationDataRecord::getAnnotativeObjectCount(CLuString key) const
{
    const auto found = m_records.find(key);
    return found == m_records.end() ? 0 : found->second.annotativeObjectCount;
}
