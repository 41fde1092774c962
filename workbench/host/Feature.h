#pragma once

#include <memory>
#include <vector>

class CLuDocument;
class QMainWindow;

namespace workbench {

/// Something that the host sets up when it starts, or for each document. Each is a file in workbench/host/features:
///
///     const Feature blips({.order = Feature::kOverlays, .attach = [](CLuDocument& document) -> Feature::Held {
///         return std::make_shared<InstalledTracker<CLuBlipTracker>>(document);
///     }});
class Feature {
public:
    /// What a set-up leaves behind, such as scope objects; may be null. The host lets go of it, in reverse order,
    /// when it stops or when the document is about to close.
    using Held = std::shared_ptr<void>;

    /// Lower ones are set up first, so their trackers hear events first and draw underneath.
    enum Order : int {
        kServices = 0,
        kNavigation = 100,
        kHighlights = 200,
        /// After the highlights, which its editors leave only as they go; before the overlays, so that the editor has
        /// the events of a table first.
        kTableEditing = 250,
        /// After the table editing, whose row and column headers round a selected table would otherwise hide the
        /// table's grip at its corner: trackers draw in the order in which they update.
        kGrips = 260,
        kOverlays = 300,
        kCursor = 400,
    };

    struct Setup {
        int order = kServices;
        /// Before any document is open. A test program starts a host for each test.
        Held (*start)() = nullptr;
        /// Before the document is announced as created. It is not the active one yet.
        Held (*attach)(CLuDocument& document) = nullptr;
        /// When the main window is made, for toolbars and event filters that it then owns. Most tests have none.
        void (*furnish)(QMainWindow& window) = nullptr;
    };

    explicit Feature(const Setup& setup);

    static const std::vector<Setup>& all();
};

} // namespace workbench
