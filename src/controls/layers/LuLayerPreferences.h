#pragma once

/// The user's choices about layer lists and layer states, kept in the preferences.
namespace CLuLayerPreferences {

/// Whether layer lists apply the drawing's current layer filter; on at first.
bool AppliesFilter();
/// 1 when the filter of the layers in use is to take every layer anyway; 0 at first.
int LayerUsage();
/// Whether restoring a layer state turns off the layers that it does not hold; off at first.
bool TurnsOffLayersNotInState();
/// Whether, on a sheet, restoring a layer state sets overrides of the active viewport; off at first.
bool RestoresAsViewportOverrides();

} // namespace CLuLayerPreferences
