#pragma once

#include "sdk/geometry/OdGePoint2d.h"
#include "sdk/geometry/OdGePoint3d.h"

class OdDbDatabase;

/// What a sheet has of its own that the drawing holds, as PLIMMIN, PLIMMAX, PLIMCHECK, PSLTSCALE and PINSBASE, while
/// the sheet is the current one: the drawing takes them from a sheet that becomes current and gives them back to it
/// when another one does. A copy of the sheet and its file take them as a whole, so a value added here, with its
/// variable in the table beside `heldBy`, goes everywhere that the others go; the layout's description gives it its
/// place in a file, and `OdDbLayout::sheetSettingsForFile` the layout's own value there while the drawing's is
/// unchanged.
struct OdDbSheetSettings {
    OdGePoint2d limitsMin;
    OdGePoint2d limitsMax{12, 9};
    bool limitsChecked = false;
    bool linetypesScaledBySheet = true;
    OdGePoint3d insertionBase;

    /// Those that the drawing holds for its current sheet.
    static OdDbSheetSettings heldBy(const OdDbDatabase& drawing);
    /// Those that the drawing holds for its model, as LIMMIN, LIMMAX, LIMCHECK and INSBASE, at any time: no sheet
    /// switch passes them on. The model has no variable for linetype scaling, so `own`'s stays.
    static OdDbSheetSettings heldForModelBy(const OdDbDatabase& drawing, OdDbSheetSettings own);
    /// Makes them those that the drawing holds for its current sheet.
    void giveTo(OdDbDatabase& drawing) const;

    bool operator==(const OdDbSheetSettings&) const = default;
};
