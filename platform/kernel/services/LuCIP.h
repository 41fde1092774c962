#pragma once

#include "kernel/core/LuString.h"

#include <map>

class CLuDocument;

/// The usage-record service. It is optional: where the host installs none, `GetLuCIP()` is null and nothing is
/// recorded. What it records stays on this computer; the service itself sends nothing anywhere.
class CLuCIP {
public:
    virtual ~CLuCIP();

    /// A key that names the document in usage records: a new unique text for each document, the same for its whole
    /// life. Empty for no document.
    virtual CLuString GetDocumentKey(const CLuDocument* document);

private:
    /// By document number, which no other document of this run has.
    std::map<int, CLuString> m_keys;
};

/// The installed service, or null.
CLuCIP* GetLuCIP();
/// Installs a service that the caller owns and keeps until it installs another or null.
void SetLuCIP(CLuCIP* service);
