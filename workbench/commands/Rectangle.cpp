#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "trackers/previews/rectangles/LuElasticRectangCornerPointTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangExtendedTracker.h"
#include "trackers/previews/rectangles/LuElasticRectangRotationTracker.h"
#include "trackers/previews/rectangles/LuRectangleCreator.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Data = RECTANG_COMMAND_DATA;

void askSetting(CLuUserIO& io, const CLuString& prompt, double& value, int flags = CLuUserIO::kNoNegative)
{
    const double current = value;
    io.SetInputFlags(flags);
    unlessCancelled(io.GetDist(prompt, &current, nullptr, &value));
}

/// Returns false for an option that is no setting.
bool changeSetting(CLuUserIO& io, const CLuString& option, Data& data)
{
    if (option == "_Chamfer") {
        askSetting(io, "Specify first chamfer distance", data.chamfer1);
        data.chamfer2 = data.chamfer1;
        askSetting(io, "Specify second chamfer distance", data.chamfer2);
        data.fillet = 0;
    } else if (option == "_Fillet") {
        askSetting(io, "Specify fillet radius", data.fillet);
        data.chamfer1 = data.chamfer2 = 0;
    } else if (option == "_Width") {
        askSetting(io, "Specify line width", data.lineWidth);
    } else if (option == "_Thickness") {
        askSetting(io, "Specify thickness", data.thickness, 0);
    } else {
        return false;
    }
    return true;
}

/// Takes the settings, the mode and all points but the last.
void askBeginning(CLuUserIO& io, Data& data)
{
    CLuKeywordArray options{"3Point", "Chamfer", "Fillet", "Middle", "Parallelogram", "Thickness", "Width"};
    options.push_back("_Center", "CEnter");
    CLuString option;
    do {
        if (const auto corner = askPointOr(io, "Specify first corner", options)) {
            data.firstCorner = *corner;
            return;
        }
        option = io.GetEnteredKeyword();
    } while (changeSetting(io, option, data));

    if (option == "_Center" || option == "_Middle") {
        data.mode = option == "_Center" ? Data::kCenterAndCorner : Data::kCenterAndSide;
        data.firstCorner = data.centre = askPoint(io, "Specify center point");
    } else {
        data.mode = option == "_3Point" ? Data::kFirstSide : Data::kParallelogram;
        data.firstCorner = askPoint(io, "Specify first corner");
    }
    if (data.mode != Data::kCenterAndCorner) {
        const bool toMiddle = data.mode == Data::kCenterAndSide;
        data.thirdPoint =
            askOtherPoint(io, toMiddle ? "Specify middle of a side" : "Specify second corner", data.firstCorner);
    }
}

double askRotation(CLuUserIO& io, const Data& data)
{
    const OdGePoint3d cursor = io.GetDocument()->GetInputContext()->GetInputPointManager()->GetInputPoint();
    CLuElasticRectangRotationTracker preview(nullptr, io.GetDocument(), data.firstCorner, cursor, data.chamfer1,
                                             data.chamfer2, data.elevation, data.fillet, data.thickness, data.lineWidth,
                                             data.rotation, false, 0);
    return askDirection(io, "Specify rotation", data.firstCorner, &preview);
}

OdGePoint3d askOppositeCorner(CLuUserIO& io, Data& data)
{
    for (;;) {
        CLuElasticRectangCornerPointTracker preview(nullptr, io.GetDocument(), data.firstCorner, {}, data.chamfer1,
                                                    data.chamfer2, data.elevation, data.fillet, data.thickness,
                                                    data.lineWidth, data.rotation);
        // No base point: with ortho on, one would leave no rectangle but a line.
        if (const auto corner = askPointOr(io, "Specify opposite corner", {"Rotation"}, nullptr, &preview))
            return *corner;
        data.rotation = askRotation(io, data);
    }
}

OdGePoint3d askLastPoint(CLuUserIO& io, const Data& data)
{
    CLuElasticRectangExtendedTracker preview(nullptr, io.GetDocument(), data.firstCorner, data.thirdPoint, {},
                                             data.centre, data.chamfer1, data.chamfer2, data.elevation, data.fillet,
                                             data.thickness, data.lineWidth, data.rotation, data.mode);
    const OdGePoint3d* base = data.mode == Data::kCenterAndCorner ? nullptr : &data.thirdPoint;
    return *askPointOr(io, "Specify corner", {}, base, &preview, false);
}

int drawRectangle(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    Data asked{.thickness = database.get(OdVar::THICKNESS)};
    askBeginning(io, asked);

    const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
    for (;;) {
        asked.otherCorner = asked.mode == Data::kTwoCorners ? askOppositeCorner(io, asked) : askLastPoint(io, asked);
        Data made = asked;
        polyline->setNormal(database.GetWorkingPlane().normal());
        CLuRectangleCreator::MakeRectangle(context.GetDocument(), made, polyline);
        if (std::abs(made.sideA.crossProduct(made.sideB).dotProduct(polyline->normal())) >
            OdGeContext::gTol.equalPoint() * (made.sideA.length() + made.sideB.length()))
            break;
        io.PrintMessage("The rectangle would have no area.");
    }
    polyline->setThickness(asked.thickness);
    polyline->setConstantWidth(asked.lineWidth);
    database.AppendToActiveBlock(polyline);
    return LuResult::kNormal;
}

const CommandGroup group("Draw", {{"RECTANGLE", "Rectangle", "Draws a rectangle as a closed polyline", drawRectangle}});

} // namespace
} // namespace workbench
