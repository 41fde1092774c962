#pragma once

#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManagerReactor.h"

#include <algorithm>
#include <vector>

/// Owns the open documents and knows which is active.
class CLuDocumentManager {
public:
    /// Opens a document on a drawing and activates it.
    CLuDocument* AddDocument(CLuDatabasePtr database);
    /// A document in which a command runs has its input ended, and closes when the command has.
    void CloseDocument(CLuDocument* document);
    /// Closed while a command ran in it, and still open until the command ends.
    bool IsClosing(const CLuDocument* document) const { return std::ranges::count(m_closing, document) > 0; }
    /// Requests nest, so one that waits in the document being left is cancelled.
    void ActivateDocument(CLuDocument* document);

    CLuDocument* GetActiveDocument() const { return m_active; }
    int GetDocumentCount() const { return static_cast<int>(m_documents.size()); }
    /// In the order in which they were opened.
    std::vector<CLuDocument*> GetAll() const { return {m_documents.begin(), m_documents.end()}; }
    /// Null when no such document is open.
    CLuDocument* GetDocument(int number) const;
    CLuDocument* GetDocument(const OdDbDatabase* database) const;
    /// The document whose drawing's file is the one at `path`, if any: also one whose file is gone from the disk, as
    /// it will be written there again at the next save.
    CLuDocument* GetDocumentOfFile(const QString& path) const;

    void AddReactor(CLuDocumentManagerReactor* reactor) { m_reactors.add(reactor); }
    void RemoveReactor(CLuDocumentManagerReactor* reactor) { m_reactors.remove(reactor); }
    OdReactorList<CLuDocumentManagerReactor>& GetReactors() { return m_reactors; }

private:
    std::vector<OdSmartPtr<CLuDocument>> m_documents;
    std::vector<const CLuDocument*> m_closing;
    CLuDocument* m_active = nullptr;
    int m_lastNumber = 0;
    OdReactorList<CLuDocumentManagerReactor> m_reactors;
};
