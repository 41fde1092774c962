#pragma once

class CLuCommandContext;

namespace workbench {

/// Turns the spline-fit polylines of a selection into splines, for SPLINE's Object option.
int convertPolylinesToSplines(CLuCommandContext& context);

} // namespace workbench
