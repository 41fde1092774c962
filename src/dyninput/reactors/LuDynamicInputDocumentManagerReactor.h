#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"

#include <functional>
#include <map>
#include <memory>

class CLuDynamicInputContextReactor;
class CLuDynamicInputTracker;

/// Gives each new document that has a dynamic-input tracker a reactor that hands its requests to the tracker, and
/// refreshes the tracker's variables when its document becomes current. There is one for the application: the host
/// calls `Create` once and `Destroy` at the end.
class CLuDynamicInputDocumentManagerReactor : public CLuDocumentManagerReactor {
public:
    static void Create();
    static void Destroy();
    static CLuDynamicInputDocumentManagerReactor* Get() { return s_pDynamicInputDocReactor.get(); }

    explicit CLuDynamicInputDocumentManagerReactor(CLuDynamicInputTracker* = nullptr);
    ~CLuDynamicInputDocumentManagerReactor() override;

    void DocumentCreated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument*) override {}
    void DocumentDestroyed(CLuDocument* document, const CLuString& title) override;
    void DocumentToBeDeactivated(CLuDocument*) override {}
    void DocumentActivated(CLuDocument*) override {}
    void DocumentBecameCurrent(CLuDocument* document) override;

    /// The reactor that follows the document's requests; null for none.
    CLuDynamicInputContextReactor* contextReactorOf(const CLuDocument* document) const;

private:
    /// By the documents' addresses, which a const document finds as well.
    std::map<CLuDocument*, std::unique_ptr<CLuDynamicInputContextReactor>, std::less<>> m_contextReactors;

    static std::unique_ptr<OdStaticRxObject<CLuDynamicInputDocumentManagerReactor>> s_pDynamicInputDocReactor;
};
