#pragma once

#include "kernel/trackers/LuTracker.h"

class CLuDocument;
class CLuSelectionSet;

/// Draws the working set of a reference edit in its plain appearance, so that it stands out of the faded drawing.
class CLuWorkingSetHighlightTracker : public CLuTracker {
public:
    explicit CLuWorkingSetHighlightTracker(CLuDocument* document)
        : CLuTracker("CLuWorkingSetHighlightTracker"), m_document(document)
    {}

    void Update(CLuTrackerContext* context, CLuHitTestInfo* hit) override;
    void DrawRQTracker(CLuTrackerContext* context, const CLuHitTestInfo* hit) const override;

    /// Every member that opens and lies in the space of the view, whole.
    void DrawSelectionSet(const CLuSelectionSet* set, CLuTrackerContext* context) const;

private:
    CLuDocument* m_document;
};
