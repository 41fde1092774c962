#pragma once

#include "kernel/input/LuKeywordArray.h"
#include "sdk/geometry/OdGePlane.h"

#include <optional>
#include <vector>

class CLuEdInputTracker;
class CLuTracker;

/// A question that waits for the user.
struct CLuRequest {
    enum class Kind {
        Point,
        Corner,
        Distance,
        Angle,
        Orientation,
        Integer,
        Real,
        String,
        Keyword,
        FileName,
        Entity,
        NestedEntity,
        Selection,
        /// A further point of a selection window, polygon or fence. No input aid moves it.
        SelectionPoint,
        /// No value is wanted: a tracker ends the wait.
        Tracked,
        /// A text is edited in place: a CLuEditTracker sees every event of the application and ends the wait.
        Edit,
    };

    Kind kind = Kind::Point;
    CLuString prompt{};
    CLuKeywordArray keywords{};
    /// Of CLuUserIO::InputFlag.
    int flags = 0;
    /// What Enter means when the request has no default value.
    CLuString defaultKeyword{};
    /// The space bar types a blank instead of acting as Enter.
    bool allowSpaces = false;
    /// The answer is chosen in a dialog, not typed.
    bool inDialog = false;
    std::optional<OdGePoint3d> basePoint{};
    /// A line, or for a corner a rectangle, is shown from the base point to the cursor.
    bool rubberBand = false;
    /// In place of the working plane.
    std::optional<OdGePlane> plane{};
    CLuEdInputTracker* preview = nullptr;
    /// Shows the preview and the rubber band.
    CLuTracker* previewTracker = nullptr;
    /// The caller's own trackers, who may change the list while the request waits.
    std::vector<CLuTracker*>* trackers = nullptr;

    /// A click gives a point, so snaps and ortho apply.
    bool WantsPoint() const { return kind <= Kind::Orientation; }
    bool WantsEntities() const { return kind >= Kind::Entity && kind <= Kind::SelectionPoint; }
};
