/*
 * Ties a running command to its document: the database and user input are fetched from the
 * document on each call, and the free functions recover this context from the SDK's base type.
 */
#include "kernel/commands/LuCommandContext.h"

#include "kernel/documents/LuDocument.h"

// The document is dereferenced here, so it must not be null.
CLuCommandContext::CLuCommandContext(CLuDocument* document)
    : OdDbCommandContext(document->GetDatabase()), m_document(document)
{}

CLuDatabase* CLuCommandContext::GetDatabase() const
{
    return m_document->GetDatabase();
}

CLuUserIO* CLuCommandContext::GetUserIO() const
{
    return m_document->GetUserIO();
}

CLuCommandContext* GetLuCommandContext(OdEdCommandContext* context)
{
    return dynamic_cast<CLuCommandContext*>(context);
}

CLuUserIO* GetLuUserIO(OdEdCommandContext* context)
{
    const CLuCommandContext* kernelContext = GetLuCommandContext(context);
    return kernelContext ? kernelContext->GetUserIO() : nullptr;
}
