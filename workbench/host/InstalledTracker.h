#pragma once

#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"

namespace workbench {

/// A tracker that is installed in a document for as long as it lives.
template <class Tracker>
class InstalledTracker {
public:
    template <class... Arguments>
    explicit InstalledTracker(CLuDocument& document, Arguments&&... arguments)
        : m_context(*document.GetInputContext()), m_tracker(std::forward<Arguments>(arguments)...)
    {
        m_context.AddTracker(&m_tracker);
    }
    InstalledTracker(const InstalledTracker&) = delete;
    InstalledTracker& operator=(const InstalledTracker&) = delete;
    ~InstalledTracker() { m_context.RemoveTracker(&m_tracker); }

    Tracker& get() { return m_tracker; }

private:
    CLuInputContext& m_context;
    Tracker m_tracker;
};

} // namespace workbench
