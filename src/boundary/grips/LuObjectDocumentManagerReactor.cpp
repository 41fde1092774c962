/*
 * Keeps a hatch utility, a revision cloud utility and a selection reactor for each attached
 * drawing, in maps keyed by document. The kernel is given one utility of each kind at a time, so
 * activation registers a drawing's pair and deactivation withdraws it. Selection notices do not
 * depend on which drawing is active: they go to the tracker of the reactor's own document.
 * Attaching a database fills the maps, detaching it empties them, and the destructor detaches
 * whatever is left.
 */
#include "boundary/grips/LuObjectDocumentManagerReactor.h"

#include "boundary/grips/LuObjectGripTracker.h"
#include "boundary/grips/LuRevCloudUtilsImpl.h"
#include "boundary/hatch/LuHatchUtilsImpl.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"

CLuObjectDocumentManagerReactor* CLuObjectDocumentManagerReactor::s_pObjectDocumentManager = nullptr;

namespace {

// Searches without inserting, unlike operator[], so a document that was never attached yields null
// and leaves no empty entry behind.
template <class Map>
auto* entryOf(const Map& map, CLuDocument* document)
{
    const auto found = map.find(document);
    return found == map.end() ? nullptr : found->second.get();
}

// A null utility is ignored, so activating a drawing that has none leaves the present registration
// as it is.
void registerUtils(CLuBoundaryUtils* utils, CLuBoundaryUtils::Kind kind)
{
    if (utils)
        SetLuBoundaryUtils(utils, kind);
}

// Clears the registration only while it still names this utility. If drawing B is activated before
// drawing A is deactivated, withdrawing A's utility leaves B's in place.
void withdrawUtils(CLuBoundaryUtils* utils, CLuBoundaryUtils::Kind kind)
{
    if (utils && GetLuBoundaryUtils(kind) == utils)
        SetLuBoundaryUtils(nullptr, kind);
}

} // namespace

// The tracker is looked up at each notice and not stored, because it can be initialised after this
// reactor is made or destroyed before it. Without a tracker the notice is dropped.
void CLuObjectSSReactor::OnObjectAppended(const CLuSelectionSet*, OdDbObjectId id)
{
    if (CLuObjectGripTracker* tracker = CLuObjectGripTracker::GetTracker(m_document))
        tracker->OnObjectAppended(id);
}

void CLuObjectSSReactor::OnObjectRemoved(const CLuSelectionSet*, OdDbObjectId id)
{
    if (CLuObjectGripTracker* tracker = CLuObjectGripTracker::GetTracker(m_document))
        tracker->OnObjectRemoved(id);
}

void CLuObjectSSReactor::OnObjectModified(const CLuSelectionSet*, OdDbObjectId id)
{
    if (CLuObjectGripTracker* tracker = CLuObjectGripTracker::GetTracker(m_document))
        tracker->OnObjectModified(id);
}

void CLuObjectSSReactor::OnClearEnded(const CLuSelectionSet*)
{
    if (CLuObjectGripTracker* tracker = CLuObjectGripTracker::GetTracker(m_document))
        tracker->ClearSelection();
}

CLuObjectDocumentManagerReactor::CLuObjectDocumentManagerReactor() = default;

// Detaches documents until the three maps are empty. The documents must still exist, since their
// database and selection set are asked for.
CLuObjectDocumentManagerReactor::~CLuObjectDocumentManagerReactor()
{
    // Returns a key from whichever map still has one. DatabaseDetached erases that document from
    // all three maps, so every pass shortens them and the loop ends.
    const auto anyDocument = [this]() -> CLuDocument* {
        if (!m_hatchUtils.empty())
            return m_hatchUtils.begin()->first;
        if (!m_cloudUtils.empty())
            return m_cloudUtils.begin()->first;
        return m_selectionReactors.empty() ? nullptr : m_selectionReactors.begin()->first;
    };
    while (CLuDocument* document = anyDocument())
        DatabaseDetached(document, document->GetDatabase());
}

void CLuObjectDocumentManagerReactor::Create()
{
    if (GetLuResources()->IsVeltraneEdition() || s_pObjectDocumentManager)
        return;
    s_pObjectDocumentManager = new CLuObjectDocumentManagerReactor;
    GetLuSystemServices()->GetDocuments()->AddReactor(s_pObjectDocumentManager);
    // Drawings that are open already get their utilities as if they had just been opened.
    for (CLuDocument* document : GetLuSystemServices()->GetDocuments()->GetAll())
        s_pObjectDocumentManager->DatabaseAttached(document, document->GetDatabase());
}

void CLuObjectDocumentManagerReactor::Destroy()
{
    if (GetLuResources()->IsVeltraneEdition() || !s_pObjectDocumentManager)
        return;
    // Unregistered before it is deleted, so the document manager is not left with a pointer to a
    // destroyed reactor.
    GetLuSystemServices()->GetDocuments()->RemoveReactor(s_pObjectDocumentManager);
    // The exchange clears the static pointer first, so Get() already returns null while the
    // destructor runs.
    delete std::exchange(s_pObjectDocumentManager, nullptr);
}

void CLuObjectDocumentManagerReactor::DatabaseAttached(CLuDocument* document, CLuDatabase*)
{
    auto selectionReactor = std::make_unique<CLuObjectSSReactor>(document);
    if (CLuSelectionSet* selection = document->GetSelectionSet())
        selection->AddReactor(selectionReactor.get());
    // A document that is attached again already has a reactor. The exchange hands it out alive, so
    // it can be removed from the selection set before it is destroyed at the end of this
    // statement. On a first attachment it is null.
    if (auto former = std::exchange(m_selectionReactors[document], std::move(selectionReactor));
        former && document->GetSelectionSet())
        document->GetSelectionSet()->RemoveReactor(former.get());
    // Must precede the assignments below, which destroy the former utilities; the kernel would
    // otherwise keep pointers to them.
    withdrawUtils(entryOf(m_hatchUtils, document), CLuBoundaryUtils::kHatch);
    withdrawUtils(entryOf(m_cloudUtils, document), CLuBoundaryUtils::kRevisionCloud);
    m_hatchUtils[document] = std::make_unique<CLuHatchUtilsImpl>();
    m_cloudUtils[document] = std::make_unique<CLuRevCloudUtilsImpl>();
    // A drawing may be active before it has utilities, as when Create runs with drawings open, so
    // its new pair is registered here.
    if (document == ACTIVE_DOCUMENT())
        DocumentActivated(document);
}

void CLuObjectDocumentManagerReactor::DocumentActivated(CLuDocument* document)
{
    registerUtils(entryOf(m_hatchUtils, document), CLuBoundaryUtils::kHatch);
    registerUtils(entryOf(m_cloudUtils, document), CLuBoundaryUtils::kRevisionCloud);
}

void CLuObjectDocumentManagerReactor::DocumentToBeDeactivated(CLuDocument* document)
{
    // Only the registration ends. The utilities stay in the maps and are registered again at the
    // next activation.
    withdrawUtils(entryOf(m_hatchUtils, document), CLuBoundaryUtils::kHatch);
    withdrawUtils(entryOf(m_cloudUtils, document), CLuBoundaryUtils::kRevisionCloud);
}

void CLuObjectDocumentManagerReactor::DatabaseDetached(CLuDocument* document, CLuDatabase*)
{
    // The loops are removed first, while the utilities that manage them still exist.
    if (CLuHatchUtilsImpl* hatches = entryOf(m_hatchUtils, document))
        hatches->removeBoundaryLoops(OdDbObjectId::kNull, true);
    if (CLuRevCloudUtilsImpl* clouds = entryOf(m_cloudUtils, document))
        clouds->removeBoundaryLoops(OdDbObjectId::kNull, true);

    if (const auto reactor = m_selectionReactors.find(document); reactor != m_selectionReactors.end()) {
        // The selection set holds a plain pointer to the reactor, so it has to be taken out before
        // the erase destroys it.
        if (CLuSelectionSet* selection = document->GetSelectionSet())
            selection->RemoveReactor(reactor->second.get());
        m_selectionReactors.erase(reactor);
    }
    if (const auto hatches = m_hatchUtils.find(document); hatches != m_hatchUtils.end()) {
        // Compares the registered pointer with this utility, so it has to run before the erase.
        withdrawUtils(hatches->second.get(), CLuBoundaryUtils::kHatch);
        m_hatchUtils.erase(hatches);
    }
    if (const auto clouds = m_cloudUtils.find(document); clouds != m_cloudUtils.end()) {
        withdrawUtils(clouds->second.get(), CLuBoundaryUtils::kRevisionCloud);
        m_cloudUtils.erase(clouds);
    }
}
