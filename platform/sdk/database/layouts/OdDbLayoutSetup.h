#pragma once

#include "sdk/graphics/OdGiCamera.h"
#include "sdk/runtime/OdString.h"

class OdDbDatabase;
class OdDbObjectId;
class OdDbViewport;

/// Pairs every layout with a block of its own and every layout's block with a layout, making what is missing, and
/// numbers the tabs from the model on. The drawing must have its model and paper space blocks.
void odDbCompleteLayouts(OdDbDatabase& database);

/// Numbers the tabs from the model on, in the order they have, leaving no gap.
void odDbNumberLayoutTabs(OdDbDatabase& database);

/// The name that a drawing gives the sheet of that number, from 1, where nothing else names it: a new drawing's first
/// sheet, or that of a file that names none.
OdString odDbNumberedSheetName(int number);

/// Looks down on a rectangle, with a little room round it.
OdGiCamera odDbPlanViewOf(const OdGeExtents3d& area);

/// The overall viewport of the current sheet, whichever tab is shown: that of the layout whose block is paper space.
/// Null while that sheet has never been shown.
OdDbObjectId odDbSheetViewportId(const OdDbDatabase& database);

/// Gives a sheet's first view, before it is added to its sheet, what the drawing holds of paper space until then:
/// its elevation (the drawing's own, or that of the sheet shown before) and, while no sheet has a view, the side its
/// coordinate system looks from.
void odDbGiveFirstSheetView(OdDbViewport& view, const OdDbDatabase& database);
