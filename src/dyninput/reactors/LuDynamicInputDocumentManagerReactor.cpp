/*
 * Keeps a context reactor for each created document that has a tracker and attaches it to that
 * document's input context. One shared instance, made by Create and dropped by Destroy, listens to
 * the document manager and fills or empties m_contextReactors as documents come and go. The map
 * owns the reactors and the input contexts get plain pointers, so a reactor is detached before it
 * is deleted.
 */
#include "dyninput/reactors/LuDynamicInputDocumentManagerReactor.h"

#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/reactors/LuDynamicInputContextReactor.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/trackers/LuInputContext.h"
#include "sdk/database/variables/OdVar.h"

std::unique_ptr<OdStaticRxObject<CLuDynamicInputDocumentManagerReactor>>
    CLuDynamicInputDocumentManagerReactor::s_pDynamicInputDocReactor;

void CLuDynamicInputDocumentManagerReactor::Create()
{
    // A second call does nothing, so the instance is registered once.
    if (s_pDynamicInputDocReactor)
        return;
    s_pDynamicInputDocReactor = std::make_unique<OdStaticRxObject<CLuDynamicInputDocumentManagerReactor>>();
    GetLuSystemServices()->GetDocuments()->AddReactor(s_pDynamicInputDocReactor.get());
}

void CLuDynamicInputDocumentManagerReactor::Destroy()
{
    if (!s_pDynamicInputDocReactor)
        return;
    // Detached before the reset, which deletes it. The reset also runs the destructor, which
    // reaches into the documents still in the map, so those must exist at this point.
    GetLuSystemServices()->GetDocuments()->RemoveReactor(s_pDynamicInputDocReactor.get());
    s_pDynamicInputDocReactor.reset();
}

// The tracker passed in is not kept; DocumentCreated looks up the one of each document.
CLuDynamicInputDocumentManagerReactor::CLuDynamicInputDocumentManagerReactor(CLuDynamicInputTracker*) {}

CLuDynamicInputDocumentManagerReactor::~CLuDynamicInputDocumentManagerReactor()
{
    // Documents that are still open keep no reactor that is about to go.
    for (auto& [document, reactor] : m_contextReactors) {
        if (reactor)
            document->GetInputContext()->RemoveReactor(reactor.get());
    }
}

void CLuDynamicInputDocumentManagerReactor::DocumentCreated(CLuDocument* document)
{
    if (!document)
        return;
    // The lookup inserts a null entry, which stays when the document has no tracker. A later call
    // for the same document can fill it, and the other methods allow for null.
    std::unique_ptr<CLuDynamicInputContextReactor>& reactor = m_contextReactors[document];
    if (!reactor) {
        // A document that has no tracker yet is not followed.
        CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document);
        if (!tracker)
            return;
        reactor = std::make_unique<CLuDynamicInputContextReactor>(tracker, document);
    }
    document->GetInputContext()->AddReactor(reactor.get());
}

void CLuDynamicInputDocumentManagerReactor::DocumentDestroyed(CLuDocument* document, const CLuString&)
{
    const auto found = m_contextReactors.find(document);
    if (found == m_contextReactors.end())
        return;
    if (found->second)
        document->GetInputContext()->RemoveReactor(found->second.get());
    // Erasing deletes the reactor, so it has to follow the removal above.
    m_contextReactors.erase(found);
}

void CLuDynamicInputDocumentManagerReactor::DocumentBecameCurrent(CLuDocument* document)
{
    try {
        if (odGetVar(OdVar::DYNMODE) < 1 || !document || !document->GetDatabase() || document != ACTIVE_DOCUMENT())
            return;
        if (CLuDynamicInputTracker* tracker = CLuDynamicInputTracker::GetTracker(document))
            tracker->updateSystemVariables(document);
    } catch (...) {
        // Switching documents must not fail because dynamic input could not read its variables.
    }
}

CLuDynamicInputContextReactor*
CLuDynamicInputDocumentManagerReactor::contextReactorOf(const CLuDocument* document) const
{
    const auto found = m_contextReactors.find(document);
    // Null means either an unknown document or one that had no tracker when it was created.
    return found == m_contextReactors.end() ? nullptr : found->second.get();
}
