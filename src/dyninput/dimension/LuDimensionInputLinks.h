#pragma once

#include "kernel/core/LuString.h"
#include "sdk/geometry/OdGePoint3d.h"
#include "sdk/runtime/OdSmartPtr.h"

class CLuDynamicInputBox;
class CLuDynamicInputTracker;
class CLuTrackerContext;
class OdDbArc;
class OdDbPolyline;

/// What the dimension input asks of the tracker's other parts and of the temporary-dimension drawing, in one place.
/// Where such a part is not built yet, the answer is the one it gives while it is absent: no keywords, no prompt, no
/// saved state, no ellipse, and dimensions that neither draw nor place their boxes.
namespace LuDimensionInputLinks {

bool isKeyword(CLuDynamicInputTracker& tracker, const CLuString& text);
void retrieveState(CLuDynamicInputTracker& tracker);
/// Empty without a prompt.
CLuString promptText(const CLuDynamicInputTracker& tracker);
/// Zero while none is known.
void ellipse(const CLuDynamicInputTracker& tracker, OdGePoint3d& centre, OdGePoint3d& axisEnd);

void drawLine(CLuTrackerContext* context, const OdGePoint3d& from, const OdGePoint3d& to, CLuDynamicInputBox* box,
              int pass);
void drawLineDimension(CLuTrackerContext* context, const OdGePoint3d& first, const OdGePoint3d& second,
                       CLuDynamicInputBox* box, int pass, bool flag, const OdGePoint3d& dimensionLinePoint);
void drawArc(CLuTrackerContext* context, const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& centre,
             CLuDynamicInputBox* box, int pass, bool smallerAngle);
void drawArcDimension(CLuTrackerContext* context, const OdGePoint3d& point, const OdGePoint3d& centre,
                      CLuDynamicInputBox* box, int pass);
OdGePoint3d arcMiddle(const OdSmartPtr<OdDbArc>& arc);
/// The world length of a short fixed step on the screen at the point.
double screenStep(const OdGePoint3d& from, const OdGePoint3d& at);
/// A dimension beside the segment of the closed polyline would lie inside it.
bool facesInside(const OdSmartPtr<OdDbPolyline>& polyline, const OdGePoint3d& from, const OdGePoint3d& to);

} // namespace LuDimensionInputLinks
