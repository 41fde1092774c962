// Picture notes show their pictures when clicked.

#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "trackers/notes/LuPictureNoteTracker.h"
#include "workbench/host/Feature.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

/// The tracker also hears of commands, which put the pictures away.
class PictureNotes {
public:
    explicit PictureNotes(CLuDocument& document) : m_tracker(document, &document)
    {
        odedRegCmds()->addReactor(&m_tracker.get());
    }
    PictureNotes(const PictureNotes&) = delete;
    PictureNotes& operator=(const PictureNotes&) = delete;
    ~PictureNotes() { odedRegCmds()->removeReactor(&m_tracker.get()); }

private:
    InstalledTracker<CLuPictureNoteTracker> m_tracker;
};

const Feature pictureNotes({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
                                return std::make_shared<PictureNotes>(document);
                            }});

} // namespace
} // namespace workbench
