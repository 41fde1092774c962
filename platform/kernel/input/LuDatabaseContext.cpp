/*
 * Keeps a borrowed context and drops it when its document is about to be destroyed. setContext
 * stores the pointer and points the watch at the context's document; the watch calls setContext
 * with null in its turn, which also ends its subscription.
 */
#include "kernel/input/LuDatabaseContext.h"

#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuSystemServices.h"

/// Hears of the drawing of the context going, while there is a context.
class CLuDatabaseContext::DrawingWatch : public OdStaticRxObject<CLuDocumentManagerReactor> {
public:
    explicit DrawingWatch(CLuDatabaseContext& owner) : m_owner(owner) {}

    void follow(const CLuDocument* document)
    {
        m_document = document;
        if (!document) {
            m_registration.reset();
            return;
        }
        if (CLuSystemServices* services = GetLuSystemServices())
            m_registration = services->GetDocuments()->GetReactors().subscribe(this);
    }

    void DocumentToBeDestroyed(CLuDocument* document) override
    {
        // The call is virtual, so a derived class that overrides setContext learns of the loss as
        // it does of any other change.
        if (document == m_document)
            m_owner.setContext(nullptr);
    }

private:
    CLuDatabaseContext& m_owner;
    const CLuDocument* m_document = nullptr;
    OdReactorRegistration<CLuDocumentManagerReactor> m_registration;
};

CLuDatabaseContext::CLuDatabaseContext() : m_watch(std::make_unique<DrawingWatch>(*this)) {}

// Defined here because the unique_ptr needs the complete DrawingWatch to delete it, and the header
// only declares that class.
CLuDatabaseContext::~CLuDatabaseContext() = default;

void CLuDatabaseContext::setContext(CLuUserIO* context)
{
    m_context = context;
    m_watch->follow(context ? context->GetDocument() : nullptr);
}

const CLuUnitsFormatter* CLuDatabaseContext::formatter() const
{
    return m_context ? m_context->GetUnitsFormatter() : nullptr;
}
