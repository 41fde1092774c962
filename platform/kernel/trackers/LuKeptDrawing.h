#pragma once

#include "sdk/graphics/OdGiDisplayList.h"
#include "sdk/graphics/OdGiProjection.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CLuView;

/// What one part of a tracker drew, kept from one redraw to the next so that a tracker of many parts records again
/// only those that changed. The part's owner gives a revision that it raises whenever the part would draw otherwise;
/// the drawing is also recorded again when the view changed in a way that it depends on.
class CLuKeptDrawing {
public:
    /// Forgets what was drawn.
    void Clear() { *this = {}; }
    /// Null before the first record.
    const OdGiDisplayList* GetList() const { return m_list.get(); }

private:
    friend class CLuTrackerContext;

    std::shared_ptr<const OdGiDisplayList> m_list;
    std::uint64_t m_revision = 0;
    const CLuView* m_view = nullptr;
    double m_deviation = 0;
    double m_linetypeFactor = 0;
    /// Only while the drawing depends on the very projection.
    std::optional<OdGiProjection> m_projection;
    bool m_dependsOnZoom = false;
};

/// What a run of a tracker's parts drew, handed to the view in one piece: while none of the parts has a new revision
/// and the view still suits their drawings, the parts are not looked at one by one.
class CLuKeptDrawingGroup {
public:
    void Clear() { *this = {}; }

private:
    friend class CLuTrackerContext;

    std::vector<std::uint64_t> m_revisions;
    std::vector<const CLuKeptDrawing*> m_parts;
    std::shared_ptr<const std::vector<std::shared_ptr<const OdGiDisplayList>>> m_lists;
    const CLuView* m_view = nullptr;
    double m_deviation = 0;
    double m_linetypeFactor = 0;
    /// While a drawing of the parts depends on the very projection.
    std::optional<OdGiProjection> m_projection;
    bool m_dependsOnZoom = false;
};
