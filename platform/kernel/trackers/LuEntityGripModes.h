#pragma once

/// The grip protocols that the kernel itself gives entities: the modes of the grips of arcs and of polylines, and the
/// grip count of polylines. They are added when the protocols are registered.
void luAddArcGripModes();
void luAddPolylineGripModes();
