/*
 * Joins document, editor and selection notices in one object for the tracker that owns it. Its
 * registrations determine what it hears, and the nested selection reactor remembers whether an
 * edit preceded the last selection change, which the tracker asks for before it shows the tool
 * bar.
 */
#pragma once

#include "dyninput/headsup/LuHeadsUpDisplaySelectionSetReactor.h"
#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuDocumentManagerReactor.h"
#include "sdk/runtime/OdReactorList.h"

class CLuHeadsUpDisplayTracker;
class CLuSelectionSetReactor;

/// Follows one document and the commands on behalf of its heads-up tracker, which owns it.
class CLuHeadsUpDisplayDocumentManagerReactor : public OdStaticRxObject<CLuDocumentManagerReactor>,
                                                public OdStaticRxObject<CLuEditorReactor> {
public:
    /// Without tracker and document; it then does nothing.
    CLuHeadsUpDisplayDocumentManagerReactor();
    CLuHeadsUpDisplayDocumentManagerReactor(CLuHeadsUpDisplayTracker* tracker, CLuDocument* document);
    ~CLuHeadsUpDisplayDocumentManagerReactor() override;

    bool hasComeFromModified() const { return m_selectionReactor.hasComeFromModified(); }

    void DocumentCreated(CLuDocument* document) override;
    void DocumentToBeDestroyed(CLuDocument* document) override;
    void DocumentToBeDeactivated(CLuDocument* document) override;
    void DocumentActivated(CLuDocument* document) override;
    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;

private:
    // Used to compare against the document in each notice; not owned.
    CLuDocument* m_document = nullptr;
    CLuHeadsUpDisplaySelectionSetReactor m_selectionReactor;
    // A plain pointer back to the owner; null makes each handler return at once.
    CLuHeadsUpDisplayTracker* m_tracker = nullptr;
    OdReactorRegistration<OdEditorReactor> m_editorRegistration;
    OdReactorRegistration<CLuDocumentManagerReactor> m_documentsRegistration;
    // Declared after m_selectionReactor and therefore destroyed before it, so the registration
    // ends while the reactor it refers to still exists.
    OdReactorRegistration<CLuSelectionSetReactor> m_selectionRegistration;
};
