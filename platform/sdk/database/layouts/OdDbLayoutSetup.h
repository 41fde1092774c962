#pragma once

#include "sdk/graphics/OdGiCamera.h"

class OdDbDatabase;
class OdDbObjectId;

/// Pairs every layout with a block of its own and every layout's block with a layout, making what is missing, and
/// numbers the tabs from the model on. The drawing must have its model and paper space blocks.
void odDbCompleteLayouts(OdDbDatabase& database);

/// Numbers the tabs from the model on, in the order they have, leaving no gap.
void odDbNumberLayoutTabs(OdDbDatabase& database);

/// Looks down on a rectangle, with a little room round it.
OdGiCamera odDbPlanViewOf(const OdGeExtents3d& area);

/// The overall viewport of the current sheet, whichever tab is shown: that of the layout whose block is paper space.
/// Null while that sheet has never been shown.
OdDbObjectId odDbSheetViewportId(const OdDbDatabase& database);
