#pragma once

#include "kernel/documents/LuDocumentManagerReactor.h"
#include "kernel/selection/LuSelectionSetReactor.h"

#include <map>
#include <memory>

class CLuDocument;
class CLuHatchUtilsImpl;
class CLuRevCloudUtilsImpl;

/// Hands each change of a document's main selection set to the boundary tracker of that document. A set may change
/// while another drawing is active (a drawing that closes clears its selection after the next one is made active),
/// and the active drawing's tracker would then keep objects of a drawing that is gone.
class CLuObjectSSReactor : public CLuSelectionSetReactor {
public:
    explicit CLuObjectSSReactor(const CLuDocument* document) : m_document(document) {}

    void OnObjectAppended(const CLuSelectionSet* set, OdDbObjectId id) override;
    void OnObjectRemoved(const CLuSelectionSet* set, OdDbObjectId id) override;
    void OnObjectModified(const CLuSelectionSet* set, OdDbObjectId id) override;
    void OnClearEnded(const CLuSelectionSet* set) override;

private:
    const CLuDocument* m_document;
};

/// Gives every drawing a boundary utility for hatches and one for revision clouds, and registers those of the active
/// drawing with the kernel. The host makes the one instance with `Create` and ends it with `Destroy`; it owns the
/// utilities and the selection reactors.
class CLuObjectDocumentManagerReactor : public CLuDocumentManagerReactor {
public:
    CLuObjectDocumentManagerReactor();
    ~CLuObjectDocumentManagerReactor() override;

    /// Neither does anything in the Veltrane edition.
    static void Create();
    static void Destroy();
    /// Null before `Create` and after `Destroy`.
    static CLuObjectDocumentManagerReactor* Get() { return s_pObjectDocumentManager; }

    void DatabaseAttached(CLuDocument* document, CLuDatabase* database) override;
    void DatabaseDetached(CLuDocument* document, CLuDatabase* database) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void DocumentActivated(CLuDocument* document) override;

private:
    std::map<CLuDocument*, std::unique_ptr<CLuObjectSSReactor>> m_selectionReactors;
    std::map<CLuDocument*, std::unique_ptr<CLuHatchUtilsImpl>> m_hatchUtils;
    std::map<CLuDocument*, std::unique_ptr<CLuRevCloudUtilsImpl>> m_cloudUtils;

    static CLuObjectDocumentManagerReactor* s_pObjectDocumentManager;
};
