#pragma once

#include "kernel/selection/LuSelectionSetReactor.h"
#include "kernel/trackers/LuTracker.h"
#include "kernel/views/LuViewDrawInfo.h"
#include "sdk/database/OdDbFullSubentPath.h"
#include "sdk/runtime/OdReactorList.h"

class CLuDocument;

/// Draws the highlighted selection sets of a document, and the paths that its CLuHighlightSettings name.
class CLuSelectionSetHighlightTracker : public CLuTracker, private OdStaticRxObject<CLuSelectionSetReactor> {
public:
    explicit CLuSelectionSetHighlightTracker(CLuDocument* document);

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// The members that lie in the space of the context's view. A set that is not highlighted is not drawn so.
    static void DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context,
                                 CLuViewDrawInfo::DrawDecoration decoration, bool includeLocked);

private:
    void OnSelectionEnded(const CLuSelectionSet* set) override { RedrawIfShown(set); }
    void OnSelectionSetToBeDestroyed(const CLuSelectionSet* set) override { RedrawIfShown(set); }
    void OnHighlightChanged(const CLuSelectionSet*) override { Redraw(); }
    void RedrawIfShown(const CLuSelectionSet* set);
    void Redraw();

    CLuDocument* m_document;
    /// As the callbacks named them at the last event.
    OdDbFullSubentPathArray m_paths;
    OdReactorRegistration<CLuSelectionSetReactor> m_registration;
};
