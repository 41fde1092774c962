#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuTracker.h"
#include "notes/ILuNoteEditorHost.h"
#include "notes/LuNoteEditor.h"
#include "sdk/database/variables/OdVar.h"

namespace {

/// Keeps the tracking aids off and dynamic input hidden while the pan runs, and gives both back however it ends.
class PanSettings {
public:
    explicit PanSettings(ILuNoteEditorHost* host)
        : m_host(host), m_trackingAids(odGetVar(OdVar::AUTOSNAP)),
          m_dynamicInput(static_cast<std::int16_t>(odGetVar(OdVar::DYNMODE)) > 0)
    {
        odSetVar(OdVar::AUTOSNAP, std::int16_t(0));
        if (m_dynamicInput && m_host)
            m_host->hideDynamicInput(true);
    }
    PanSettings(const PanSettings&) = delete;
    PanSettings& operator=(const PanSettings&) = delete;
    ~PanSettings()
    {
        if (m_dynamicInput && m_host)
            m_host->hideDynamicInput(false);
        odSetVar(OdVar::AUTOSNAP, m_trackingAids);
    }

private:
    ILuNoteEditorHost* m_host;
    std::int16_t m_trackingAids;
    bool m_dynamicInput;
};

} // namespace

void CLuNoteEditor::startPAN()
{
    const PanSettings settings(m_tracker);
    std::vector<std::unique_ptr<CLuTracker>> owned;
    CLuUserIO::Trackers trackers;
    if (m_tracker) {
        if (CLuTracker* own = m_tracker->screenTracker())
            trackers.push_back(own);
        owned = m_tracker->panTrackers();
        for (const std::unique_ptr<CLuTracker>& tracker : owned)
            trackers.push_back(tracker.get());
    }
    // The pan waits in the drawing of the text, which a command may edit while another drawing is the active one.
    CLuDocument* document = this->document();
    if (CLuUserIO* io = document ? document->GetUserIO() : nullptr)
        io->WaitForTrackers({}, &trackers);
}
