#pragma once

#include "sdk/database/OdDbObjectId.h"

#include <QPointF>

class CLuViewManager;
class OdDbDatabase;

/// Where the user works on the current sheet: in the model of one of its floating viewports, or on the sheet itself.
///
/// The current viewport is that of the drawing's CVPORT, so whatever follows that variable (the views, the point
/// input, the viewport's layer states and scale) follows the change. It is kept with the sheet, in the drawing.
namespace LuSheetSpace {

enum class Outcome {
    kDone,
    /// It was there already.
    kUnchanged,
    /// The model tab is current, which has no sheet.
    kModelTab,
    /// The sheet has no floating viewport that is on, or the one named is not such a viewport of the current sheet.
    kNoViewport,
};

/// The floating viewport of the current sheet whose model the user works in; null on the sheet and on the model tab.
OdDbObjectId CurrentViewport(const OdDbDatabase& database);
/// The topmost floating viewport of the current sheet that shows the pixel; null for none.
OdDbObjectId ViewportAt(CLuViewManager& views, const QPointF& pixel);
/// What entering the model space of the current sheet enters: the viewport that was current there last while it is
/// still on, else the first one that is on; null for none.
OdDbObjectId ViewportToEnter(CLuViewManager& views);

/// Makes a floating viewport of the current sheet the current one.
Outcome Enter(OdDbDatabase& database, OdDbObjectId viewport);
/// Makes the sheet itself current again.
Outcome Leave(OdDbDatabase& database);

} // namespace LuSheetSpace
