/*
 * Passes document and command notices on to the heads-up tracker. Document notices are let through
 * only for the one document followed, while command notices go on for any document and the tracker
 * decides what to ignore. The selection is followed from the creation notice until the document is
 * about to be destroyed.
 */
#include "dyninput/headsup/LuHeadsUpDisplayDocumentManagerReactor.h"

#include "dyninput/headsup/LuHeadsUpDisplayTracker.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/commands/OdEditor.h"

CLuHeadsUpDisplayDocumentManagerReactor::CLuHeadsUpDisplayDocumentManagerReactor()
    : m_editorRegistration(odedEditor()->reactors().subscribe(this))
{}

CLuHeadsUpDisplayDocumentManagerReactor::CLuHeadsUpDisplayDocumentManagerReactor(CLuHeadsUpDisplayTracker* tracker,
                                                                                 CLuDocument* document)
    : m_document(document), m_tracker(tracker), m_editorRegistration(odedEditor()->reactors().subscribe(this)),
      m_documentsRegistration(GetLuSystemServices()->GetDocuments()->GetReactors().subscribe(this))
{}

CLuHeadsUpDisplayDocumentManagerReactor::~CLuHeadsUpDisplayDocumentManagerReactor() = default;

void CLuHeadsUpDisplayDocumentManagerReactor::DocumentCreated(CLuDocument* document)
{
    if (!m_tracker || document != m_document)
        return;
    // This is the one place where the selection reactor is subscribed; until this notice arrives,
    // hasComeFromModified stays false.
    if (CLuSelectionSet* selection = document->GetSelectionSet())
        m_selectionRegistration = selection->GetReactors().subscribe(&m_selectionReactor);
}

void CLuHeadsUpDisplayDocumentManagerReactor::DocumentToBeDestroyed(CLuDocument* document)
{
    if (!m_tracker || document != m_document)
        return;
    // The selection is let go before the tracker deletes its tool bar, so no selection notice
    // reaches m_selectionReactor during the teardown. The tracker keeps this reactor alive through
    // its own handler, so the members can still be used afterwards.
    m_selectionRegistration.reset();
    m_tracker->DocumentToBeDestroyed(document);
    m_documentsRegistration.reset();
}

void CLuHeadsUpDisplayDocumentManagerReactor::DocumentToBeDeactivated(CLuDocument* document)
{
    if (m_tracker && document == m_document)
        m_tracker->DocumentToBeDeactivated(document);
}

void CLuHeadsUpDisplayDocumentManagerReactor::DocumentActivated(CLuDocument* document)
{
    if (m_tracker && document == m_document)
        m_tracker->DocumentActivated(document);
}

void CLuHeadsUpDisplayDocumentManagerReactor::commandWillStart(OdEdCommand* command, OdEdCommandContext* context)
{
    // The tracker filters by command name and does nothing while its document is inactive.
    if (m_tracker)
        m_tracker->commandWillStart(command, context);
}

void CLuHeadsUpDisplayDocumentManagerReactor::commandEnded(OdEdCommand* command, OdEdCommandContext* context)
{
    if (m_tracker)
        m_tracker->commandEnded(command, context);
}

void CLuHeadsUpDisplayDocumentManagerReactor::commandCancelled(OdEdCommand* command, OdEdCommandContext* context)
{
    if (m_tracker)
        m_tracker->commandCancelled(command, context);
}
