#include "kernel/services/LuCIP.h"

#include "kernel/documents/LuDocument.h"

#include <QUuid>

namespace {

CLuCIP*& installed()
{
    static CLuCIP* service = nullptr;
    return service;
}

} // namespace

CLuCIP::~CLuCIP()
{
    if (installed() == this)
        installed() = nullptr;
}

CLuString CLuCIP::GetDocumentKey(const CLuDocument* document)
{
    if (!document)
        return {};
    auto [entry, isNew] = m_keys.try_emplace(document->GetNumber());
    if (isNew)
        entry->second = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    return entry->second;
}

CLuCIP* GetLuCIP()
{
    return installed();
}

void SetLuCIP(CLuCIP* service)
{
    installed() = service;
}
