// The boundaries of selected hatches and revision clouds, which their grips edit.

#include "boundary/grips/LuObjectDocumentManagerReactor.h"
#include "boundary/grips/LuObjectGripTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

/// The library's utilities for every drawing, for as long as the host runs.
class BoundaryUtilities {
public:
    BoundaryUtilities() { CLuObjectDocumentManagerReactor::Create(); }
    BoundaryUtilities(const BoundaryUtilities&) = delete;
    BoundaryUtilities& operator=(const BoundaryUtilities&) = delete;
    ~BoundaryUtilities() { CLuObjectDocumentManagerReactor::Destroy(); }
};

class BoundaryTracker {
public:
    explicit BoundaryTracker(CLuDocument& document) : m_tracker(document) { m_tracker.get().Init(&document); }

private:
    InstalledTracker<CLuObjectGripTracker> m_tracker;
};

const Feature boundaryEditing({
    .order = Feature::kHighlights,
    .start = []() -> Feature::Held { return std::make_shared<BoundaryUtilities>(); },
    .attach = [](CLuDocument& document) -> Feature::Held { return std::make_shared<BoundaryTracker>(document); },
});

} // namespace
} // namespace workbench
