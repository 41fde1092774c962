#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/runtime/OdReactorList.h"

#include <cstdint>

class CLuDocument;

/// Draws the highlighted selection sets of a document, and the paths that its CLuHighlightSettings name. The
/// reference-edit working set is left to CLuWorkingSetHighlightTracker.
class CLuSelectionSetHighlightTracker : public CLuTracker, private OdStaticRxObject<CLuSelectionSetReactor> {
public:
    explicit CLuSelectionSetHighlightTracker(CLuDocument* document);

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;
    /// Of the sets and paths it draws, and the variable that shows them.
    std::optional<std::uint64_t> GetDrawingKey() const override;

    /// The members that open and lie in the space of the context's view, batched block by block. A set that is not
    /// highlighted is not drawn so.
    static void DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context,
                                 CLuViewDrawInfo::DrawDecoration decoration, bool includeLocked);

private:
    void OnSelectionEnded(const CLuSelectionSet* set) override { RedrawIfShown(set); }
    void OnObjectRemoved(const CLuSelectionSet* set, OdDbObjectId) override { RedrawIfShown(set); }
    void OnSelectionSetToBeDestroyed(const CLuSelectionSet* set) override { RedrawIfShown(set); }
    void OnHighlightChanged(const CLuSelectionSet*) override { Redraw(); }
    void RedrawIfShown(const CLuSelectionSet* set);
    /// After a change of what it draws.
    void Redraw();

    /// Raised at each change of what it draws that a set or the paths tell of.
    std::uint64_t m_revision = 0;

    CLuDocument* m_document;
    /// Of the paths that the callbacks named at the last event; 0 for none.
    std::uint32_t m_nHighlightHash = 0;
    OdReactorRegistration<CLuSelectionSetReactor> m_registration;
};

/// The ELF hash of the handles and subentity indexes of the paths, as the tracker tells a change by it.
std::uint32_t luHighlightHash(const OdDbFullSubentPathArray& paths);
