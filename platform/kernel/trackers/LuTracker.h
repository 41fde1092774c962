#pragma once

#include "kernel/core/LuString.h"

#include <cstdint>
#include <optional>

class CLuHitTestInfo;
class CLuInputPointManager;
class CLuTrackerContext;

/// Something that follows the events of a document's drawing area and draws over the drawing. Whoever installs it,
/// in the input context or in a request's list, owns it.
class CLuTracker {
public:
    explicit CLuTracker(CLuString name = "CLuTracker") : m_name(std::move(name)) {}
    virtual ~CLuTracker() = default;

    /// Asked of every tracker before any is updated: one whose typed values fix the point of this event moves the
    /// input point there (`CLuInputPointManager::SetInputPoint`), so that every preview and guide follows it.
    virtual void HoldInputPoint(CLuTrackerContext*, const CLuHitTestInfo*) {}
    /// Every tracker hears every event.
    virtual void Update(CLuTrackerContext*, CLuHitTestInfo*) {}
    /// Paints the overlay of one view with the context's painter, at every repaint.
    virtual void DrawTracker(CLuTrackerContext*, const CLuHitTestInfo*) const {}
    /// Hands drawables to the context. They are shown until the tracker asks to be redrawn or the picture beneath
    /// changes; a request's trackers are redrawn after every event.
    virtual void DrawRQTracker(CLuTrackerContext*, const CLuHitTestInfo*) const {}
    /// For a tracker whose `DrawRQTracker` follows only its own state, the drawing and which views there are, never a
    /// camera: a key that changes whenever that state does. While the key stays and its drawables are all the
    /// drawing's own lists, which still suit the views, a redraw of it or of the drawing and a zoom or a pan keep them,
    /// and only paint them again. None for a tracker that cannot tell.
    virtual std::optional<std::uint64_t> GetDrawingKey() const { return std::nullopt; }
    virtual bool CheckRegenAbort(const CLuInputPointManager*) const { return false; }
    virtual CLuString GetName() const { return m_name; }
    /// Asked after the update: whether the tracker wants to act on this event.
    virtual bool IsEager() const { return false; }
    /// Returns true when the event is used up. It may run a whole command.
    virtual bool DoAction(CLuTrackerContext*, CLuHitTestInfo*) { return false; }
    virtual void OnMainSelectionSetChanged() {}

private:
    CLuString m_name;
};
