#pragma once

#include "sdk/database/OdDbObjectId.h"
#include "sdk/geometry/OdGeMatrix3d.h"

/// Lets the commands that move, turn or mirror objects treat the viewports of a sheet apart: find them in a list,
/// take them and their clip boundaries out of it, and transform one so that its frame and its view turn together.
class CLuViewportTransformations {
public:
    CLuViewportTransformations() = delete;

    /// Transforms a viewport. One without a clip boundary is first given a closed rectangle in its own block, which
    /// can show a turned frame. Ignores an id that is null, does not open or is no viewport.
    static void TransformViewport(const OdDbObjectId& viewportId, const OdGeMatrix3d& xform);
    /// The ids of viewports, in list order and with repetitions. Ids that do not open are left out.
    static OdDbObjectIdArray GetViewportIds(const OdDbObjectIdArray& ids);
    /// Removes every viewport and every clip boundary of those viewports from the list; the others keep their order.
    static void FilterViewportsAndViewportClips(OdDbObjectIdArray& ids);
};
