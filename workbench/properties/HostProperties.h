#pragma once

#include <memory>

namespace workbench {

/// Publishes the host's properties of every entity class and of both kinds of viewport, as one extension per class
/// made from the rows of HostPropertyRows(), for the palette, fields and the drawing-aware controls; and the attributes
/// of block references, by their tags, as properties that some references have and others not. The properties stay
/// published for as long as the returned object lives.
std::shared_ptr<void> PublishHostProperties();

} // namespace workbench
