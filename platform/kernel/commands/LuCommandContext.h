#pragma once

#include "sdk/database/OdDbCommandContext.h"

class CLuDatabase;
class CLuDocument;
class CLuUserIO;

/// What a command is given: the document it runs in.
class CLuCommandContext : public OdDbCommandContext {
public:
    explicit CLuCommandContext(CLuDocument* document);

    CLuDocument* GetDocument() const { return m_document; }
    CLuDatabase* GetDatabase() const;
    CLuUserIO* GetUserIO() const;

private:
    CLuDocument* m_document;
};

/// Both are null for a context that is not the kernel's.
CLuCommandContext* GetLuCommandContext(OdEdCommandContext* context);
CLuUserIO* GetLuUserIO(OdEdCommandContext* context);
