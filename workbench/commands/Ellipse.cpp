/*
 * Draws a full ellipse or an arc of one for the ELLIPSE command. drawEllipse takes the first
 * answer, a point or a keyword, and askShape turns it into a center, a major axis and a ratio
 * through askOtherAxis or askIsocircle. For an arc, askEnds then limits the ellipse to a start and
 * an end angle. The branches read the keyword from the user IO, so they must look at it before the
 * next question is asked. The entity joins the drawing only after the last answer.
 */
#include "dyninput/ellipse/LuDynamicEllipseTracker.h"
#include "kernel/documents/LuDocument.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcIncludedAngleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcNothingTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcParamTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseArcTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseIsocircleTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseRotationTracker.h"
#include "trackers/previews/ellipses/LuElasticEllipseStandardTracker.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/InstalledTracker.h"

namespace workbench {
namespace {

OdGePlane workingPlane(const CLuUserIO& io)
{
    return io.GetDocument()->GetDatabase()->GetWorkingPlane();
}

/// From a point to a picked one, parallel to the working plane.
OdGeVector3d askAxis(CLuUserIO& io, const CLuString& prompt, const OdGePoint3d& from)
{
    for (;;) {
        // Dropping the part along the normal keeps the axis parallel to the plane: with normal (0,
        // 0, 1), going from the origin to (3, 4, 5) gives (3, 4, 0). A point straight above the
        // first one leaves no length and is asked for again.
        const OdGeVector3d axis = (askPoint(io, prompt, &from) - from).orthoProject(workingPlane(io).normal());
        if (!axis.isZeroLength())
            return axis;
        io.PrintMessage(kSamePoint);
    }
}

// The axis runs from the center to one end, so it is half of the full axis. If the answers give no
// valid ellipse, the questions start over at the distance.
LuEllipseShape askOtherAxis(CLuUserIO& io, const OdGePoint3d& center, const OdGeVector3d& axis)
{
    const OdGePlane plane = workingPlane(io);
    for (;;) {
        LuEllipseShape shape;
        CLuElasticEllipseStandardTracker byDistance(nullptr, io.GetDocument(), center, center + axis, axis);
        std::optional<double> distance;
        {
            // Dynamic input measures the ellipse while the other axis is asked for, and only then.
            InstalledTracker<CLuDynamicEllipseTracker> measured(*io.GetDocument(), center, center + axis, axis);
            // Being declared after measured, stop is destroyed before it, so the tracker is
            // stopped first, even when the question ends with an exception.
            struct Stop {
                CLuDynamicEllipseTracker& tracker;
                ~Stop() { tracker.stopTracker(); }
            } stop{measured.get()};
            distance = askLengthOr(io, "Specify distance to other axis", {"Rotation"}, center, &byDistance);
        }
        // Without a distance the user chose Rotation, the only keyword offered.
        if (distance) {
            shape = LuEllipseShape::fromAxes(center, axis, axis.length(), *distance, plane.normal());
        } else {
            CLuElasticEllipseRotationTracker byRotation(nullptr, io.GetDocument(), center, center + axis, axis);
            const auto angle =
                askAngleOr(io, "Specify rotation about major axis", {}, center, &byRotation, plane.xAxis());
            shape = LuEllipseShape::turnedCircle(center, axis, *angle);
        }
        if (shape.isValid(plane.normal()))
            return shape;
        io.PrintMessage("The ellipse would be a line.");
    }
}

LuEllipseShape askIsocircle(CLuUserIO& io)
{
    const OdGePoint3d center = askPoint(io, "Specify center point");
    CLuElasticEllipseIsocircleTracker byRadius(nullptr, io.GetDocument(), center, false);
    CLuElasticEllipseIsocircleTracker byDiameter(nullptr, io.GetDocument(), center, true);
    std::optional<double> radius = askLengthOr(io, "Specify radius", {"Diameter"}, center, &byRadius);
    // No radius means that Diameter was chosen; a diameter of 10 gives a radius of 5.
    if (!radius)
        radius = *askLengthOr(io, "Specify diameter", {}, center, &byDiameter) / 2;

    const OdGePlane plane = workingPlane(io);
    // The isometric face comes from the drawing's own setting; where it yields no direction, the
    // plane's x axis takes its place.
    const int face = io.GetDocument()->GetDatabase()->get(OdVar::SNAPISOPAIR);
    return LuEllipseShape::isometricCircle(
        center, LuEllipseShape::isometricDirection(face, plane).value_or(plane.xAxis()), *radius);
}

// Expects an ellipse that already has its center, axis and ratio; these are read first and set
// again unchanged together with the two angles.
void askEnds(CLuUserIO& io, OdDbEllipse& ellipse)
{
    CLuDocument* document = io.GetDocument();
    const OdGePoint3d center = ellipse.center();
    const OdGeVector3d major = ellipse.majorAxis();
    const double ratio = ellipse.radiusRatio();

    CLuElasticEllipseArcNothingTracker whole(nullptr, document, center, major, ratio);
    std::optional<double> start = askAngleOr(io, "Specify start angle", {"Parameter"}, center, &whole, major);
    // On a flattened ellipse a parameter differs from the angle seen from the center: with ratio
    // 0.5, parameter 45 degrees lies at about 26.6 degrees. Converting here lets the rest work
    // with angles alone.
    if (!start)
        start = ellipse.angleAtParam(*askAngleOr(io, "Specify start parameter", {}, center, &whole, major));

    CLuElasticEllipseArcTracker byAngle(nullptr, document, center, major, ratio, *start);
    std::optional<double> end = askAngleOr(io, "Specify end angle", {"Included", "Parameter"}, center, &byAngle, major);
    if (!end && io.GetEnteredKeyword() == "_Included") {
        CLuElasticEllipseArcIncludedAngleTracker preview(nullptr, document, center, major, ratio, *start, false, 0);
        // The included angle counts from the start: a start of 30 degrees and 90 included end at
        // 120. The sum is not reduced to one turn, so 300 and 90 give 390.
        end = *start + *askAngleOr(io, "Specify included angle", {}, center, &preview, workingPlane(io).xAxis());
    } else if (!end) {
        CLuElasticEllipseArcParamTracker preview(nullptr, document, center, major, ellipse.minorAxis(), ratio, *start);
        end = ellipse.angleAtParam(*askAngleOr(io, "Specify end parameter", {}, center, &preview, major));
    }
    ellipse.set(center, ellipse.normal(), major, ratio, *start, *end);
}

/// After the first request, which gave either the end of an axis or a keyword.
LuEllipseShape askShape(CLuUserIO& io, const std::optional<OdGePoint3d>& axisEnd)
{
    if (axisEnd) {
        // Half the way between the two ends is both the offset to the center and the half axis:
        // ends (0, 0) and (10, 0) give center (5, 0) and half axis (5, 0).
        const OdGeVector3d half = askAxis(io, "Specify other end point of axis", *axisEnd) / 2;
        return askOtherAxis(io, *axisEnd + half, half);
    }
    if (io.GetEnteredKeyword() == "_Isocircle")
        return askIsocircle(io);
    const OdGePoint3d center = askPoint(io, "Specify center point");
    return askOtherAxis(io, center, askAxis(io, "Specify end point of axis", center));
}

int drawEllipse(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    std::optional<OdGePoint3d> axisEnd = askPointOr(io, "Specify end point of axis", {"Arc", "Center", "Isocircle"});
    // Noted before the next question, whose own keyword askShape needs to read.
    const bool isArc = !axisEnd && io.GetEnteredKeyword() == "_Arc";
    if (isArc)
        axisEnd = askPointOr(io, "Specify end point of axis", {"Center", "Isocircle"});

    const LuEllipseShape shape = askShape(io, axisEnd);
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(shape.center, workingPlane(io).normal(), shape.majorAxis, shape.ratio);
    if (isArc)
        askEnds(io, *ellipse);
    context.GetDatabase()->AppendToActiveBlock(ellipse);
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {{"ELLIPSE", "Ellipse", "Draws an ellipse or an elliptical arc", drawEllipse}});

} // namespace
} // namespace workbench
