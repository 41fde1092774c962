#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/undo/OdDbTransactionReactor.h"
#include "sdk/runtime/commands/OdEdCommandStackReactor.h"

#include <vector>

class CLuDocument;

/// Shows in grey the whole ellipse of each selected elliptical arc while the arc has grips, so that its grips can be
/// seen on the curve they move along. A grip edit hides the guides; they follow edits of the arcs.
///
/// It attaches at the first selection change to its document, else to the one that is active then, and keeps it.
/// Whoever installs it also registers it with the command stack.
class CLuEllipticalArcTracker : public CLuTracker,
                                public OdEdCommandStackReactor,
                                public CLuSelectionSetReactor,
                                public OdDbTransactionReactor {
public:
    /// A host with several documents gives each its own tracker: the active one need not be the one whose selection
    /// changed.
    explicit CLuEllipticalArcTracker(CLuDocument* document = nullptr)
        : CLuTracker("CLuEllipticalArcTracker"), m_document(document)
    {}
    ~CLuEllipticalArcTracker() override;

    /// Owned by whoever installs it, not counted.
    void addRef() override {}
    void release() override {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    void OnMainSelectionSetChanged() override;

    void commandWillStart(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandEnded(OdEdCommand* command, OdEdCommandContext* context) override;
    void commandCancelled(OdEdCommand* command, OdEdCommandContext* context) override;
    void transactionStarted(OdDbDatabase* database) override;
    void transactionAboutToEnd(OdDbDatabase* database) override;
    void transactionEnded(OdDbDatabase* database) override;
    void transactionAborted(OdDbDatabase* database) override;
    void OnObjectModified(const CLuSelectionSet* set, OdDbObjectId id) override;

    /// Makes the guides again from the selection.
    void updateSelectionData();
    /// Copies in no database.
    const std::vector<OdDbEntityPtr>& GetGuides() const { return m_guides; }

private:
    void setGripEditRunning(bool running);

    CLuDocument* m_document = nullptr;
    /// Its reactors are in place.
    bool m_attached = false;
    /// Guides were made and are not drawn yet.
    bool m_needsRefresh = false;
    bool m_gripEditRunning = false;
    std::vector<OdDbEntityPtr> m_guides;
    /// Edits of selected ellipses during a transaction, or as it ends, wait until the outermost one is over.
    bool m_inTransaction = false;
    bool m_modifiedInTransaction = false;
};
