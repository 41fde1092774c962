// Tables edited in place: a click into a cell edits it, and the keys move through the table.

#include "tables/LuTableEditTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

/// The table-edit tracker of one document with the rubber band of its header drags, both among the view's trackers.
class DocumentTableEditing {
public:
    explicit DocumentTableEditing(CLuDocument& document) : m_band(document), m_tracker(document)
    {
        m_tracker.get().SetDocument(&document);
        m_tracker.get().SetSelectionTracker(&m_band.get());
    }

private:
    InstalledTracker<CLuTableEditorSelectionTracker> m_band;
    InstalledTracker<CLuTableEditTracker> m_tracker;
};

// Before the document is announced, so that the tracker hears of its drawing; before the overlays, so that the
// editor has the events of the table first.
const Feature tableEditing({.order = Feature::kHighlights, .attach = [](CLuDocument& document) -> Feature::Held {
                                return std::make_shared<DocumentTableEditing>(document);
                            }});

} // namespace
} // namespace workbench
