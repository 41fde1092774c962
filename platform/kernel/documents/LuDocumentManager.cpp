#include "kernel/documents/LuDocumentManager.h"

#include "kernel/commands/LuCommandState.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/input/LuUserIO.h"

#include <QDir>
#include <QFileInfo>

using Reactor = CLuDocumentManagerReactor;

namespace {

/// The file a path names: through its links where it exists, else the path written out in full.
QString fileAt(const QString& path)
{
    if (path.isEmpty())
        return {};
    const QFileInfo file(path);
    const QString found = file.canonicalFilePath();
    return found.isEmpty() ? QDir::cleanPath(file.absoluteFilePath()) : found;
}

} // namespace

CLuDocument* CLuDocumentManager::AddDocument(CLuDatabasePtr database)
{
    const auto document = odNew<CLuDocument>(std::move(database), ++m_lastNumber);
    m_documents.push_back(document);
    m_reactors.notify(&Reactor::DocumentCreateStarted, document);
    m_reactors.notify(&Reactor::DocumentCreated, document);
    m_reactors.notify(&Reactor::DatabaseAttached, document, document->GetDatabase());
    ActivateDocument(document);
    return document;
}

void CLuDocumentManager::CloseDocument(CLuDocument* document)
{
    if (std::find(m_documents.begin(), m_documents.end(), document) == m_documents.end())
        return;
    if (CLuCommandState* commands = document->GetCommandState(); commands->IsBusy()) {
        commands->CancelAll();
        if (!IsClosing(document)) {
            m_closing.push_back(document);
            QObject::connect(commands, &CLuCommandState::settled, commands,
                             [this, document] { CloseDocument(document); });
        }
        return;
    }
    std::erase(m_closing, document);

    const OdSmartPtr<CLuDocument> closing = document;
    document->GetInputQueue()->End();
    if (m_active == document) {
        // One that closes once its command ends is taken only when no other is left.
        const auto last = [&](bool evenClosing) {
            const auto other = std::find_if(m_documents.rbegin(), m_documents.rend(), [&](const CLuDocument* open) {
                return open != document && (evenClosing || !IsClosing(open));
            });
            return other == m_documents.rend() ? nullptr : other->get();
        };
        CLuDocument* next = last(false);
        ActivateDocument(next ? next : last(true));
    }
    m_reactors.notify(&Reactor::DocumentToBeDestroyed, document);
    m_reactors.notify(&Reactor::DatabaseDetached, document, document->GetDatabase());
    std::erase(m_documents, closing);
    m_reactors.notify(&Reactor::DocumentDestroyed, document, document->GetTitle());
}

void CLuDocumentManager::ActivateDocument(CLuDocument* document)
{
    if (document == m_active)
        return;
    if (m_active) {
        // What waits for the user in the drawing that is left ends: a request is cancelled, and a text edited in
        // place is kept as it stands. Left waiting, its loop would lie beneath the next drawing's requests and could
        // end only after them.
        if (m_active->GetInputQueue()->IsWaiting() || m_active->GetUserIO()->GetRequest())
            m_active->GetCommandState()->CancelAll();
        // A command typed ahead and not yet begun would begin behind the next drawing and wait there in the same way:
        // it waits for its drawing instead.
        m_active->GetCommandState()->HoldQueuedInput();
        m_reactors.notify(&Reactor::DocumentToBeDeactivated, m_active);
    }
    m_active = document;
    if (document) {
        document->GetCommandState()->TakeUpHeldInput();
        m_reactors.notify(&Reactor::DocumentActivated, document);
        m_reactors.notify(&Reactor::DocumentBecameCurrent, document);
    }
}

CLuDocument* CLuDocumentManager::GetDocument(int number) const
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const CLuDocument* open) { return open->GetNumber() == number; });
    return found == m_documents.end() ? nullptr : found->get();
}

CLuDocument* CLuDocumentManager::GetDocument(const OdDbDatabase* database) const
{
    const auto found = std::find_if(m_documents.begin(), m_documents.end(),
                                    [&](const CLuDocument* open) { return open->GetDatabase() == database; });
    return found == m_documents.end() ? nullptr : found->get();
}

CLuDocument* CLuDocumentManager::GetDocumentOfFile(const QString& path) const
{
    const QString file = fileAt(path);
    if (file.isEmpty())
        return nullptr;
    const auto found = std::ranges::find_if(
        m_documents, [&](const CLuDocument* open) { return fileAt(open->GetDatabase()->GetFilePath()) == file; });
    return found == m_documents.end() ? nullptr : found->get();
}
