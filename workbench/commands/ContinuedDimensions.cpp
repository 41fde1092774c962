// Baseline and continued dimensions, which go on from the dimension that was made last.

#include "annotation/LuObjectAnnotationContext.h"
#include "dimensions/LuDimensionHistory.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/geometry/OdGeConstants.h"
#include "workbench/commands/DimensionAssociations.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"
#include "workbench/host/Placing.h"

namespace workbench {
namespace {

/// Baseline dimensions all start where the base does and stand one spacing further out each; continued ones each
/// start where the one before ends, on its line.
enum class Mode { Baseline, Continue };

/// The way from the measured points to the dimension line of a dimension with a straight one, a unit vector.
OdGeVector3d outwards(const OdGeVector3d& along, const OdGeVector3d& normal, const OdGePoint3d& from,
                      const OdGePoint3d& line)
{
    OdGeVector3d across = OdGeVector3d(along).rotateBy(kHalfPi, normal).normal();
    if ((line - from).dotProduct(across) < 0)
        across = -across;
    return across;
}

/// DIMDLI at the size the base's text shows: enlarged by DIMSCALE, or where that is 0 by the annotation scale shown.
double spacingOf(const OdDbDimension& dimension)
{
    const double scale =
        dimension.dimscale() > 0 ? dimension.dimscale() : OdDbObjectContextInterface::sizeFactorOf(&dimension);
    return dimension.dimdli() * scale;
}

OdDbDimensionPtr nextRotated(const OdDbRotatedDimension& base, const OdGePoint3d& point, Mode mode)
{
    OdGeVector3d along = OdGePlane(base.dimLinePoint(), base.normal()).xAxis();
    along.rotateBy(base.rotation(), base.normal());
    const OdGePoint3d start = mode == Mode::Baseline ? base.xLine1Point() : base.xLine2Point();
    const OdGeVector3d out = outwards(along, base.normal(), start, base.dimLinePoint());
    const OdDbRotatedDimensionPtr made = OdDbRotatedDimension::createObject();
    made->setNormal(base.normal());
    made->setHorizontalRotation(base.horizontalRotation());
    made->setRotation(base.rotation());
    made->setXLine1Point(start);
    made->setXLine2Point(point);
    made->setDimLinePoint(mode == Mode::Baseline ? base.dimLinePoint() + out * spacingOf(base) : base.dimLinePoint());
    return made;
}

OdDbDimensionPtr nextAligned(const OdDbAlignedDimension& base, const OdGePoint3d& point, Mode mode)
{
    const OdGeVector3d normal = base.normal();
    const OdGeVector3d along = base.xLine2Point() - base.xLine1Point();
    const OdGePoint3d start = mode == Mode::Baseline ? base.xLine1Point() : base.xLine2Point();
    const OdGeVector3d out = outwards(along, normal, base.xLine1Point(), base.dimLinePoint());
    const double distance = std::abs((base.dimLinePoint() - base.xLine1Point()).dotProduct(out)) +
                            (mode == Mode::Baseline ? spacingOf(base) : 0.0);
    // The new line keeps the side of the base's, turned with the new points.
    OdGeVector3d newOut = outwards(point - start, normal, start, start + out);
    if (newOut.isZeroLength())
        newOut = out;
    const OdDbAlignedDimensionPtr made = OdDbAlignedDimension::createObject();
    made->setNormal(normal);
    made->setHorizontalRotation(base.horizontalRotation());
    made->setXLine1Point(start);
    made->setXLine2Point(point);
    made->setDimLinePoint(point + newOut * distance);
    return made;
}

OdDbDimensionPtr nextAngle(const OdDb3PointAngularDimension& base, const OdGePoint3d& point, Mode mode)
{
    const OdGeVector3d normal = base.normal();
    const OdGePoint3d center = base.centerPoint();
    const OdGeVector3d first = base.xLine1Point() - center;
    const OdGeVector3d second = base.xLine2Point() - center;
    const OdGeVector3d arc = base.arcPoint() - center;
    // The base measures the sector from its first leg to its second counter-clockwise when its arc lies there.
    const bool counterClockwise = first.angleTo(arc, normal) <= first.angleTo(second, normal);
    const OdGePoint3d start = mode == Mode::Baseline ? base.xLine1Point() : base.xLine2Point();
    const OdGeVector3d from = start - center;
    const OdGeVector3d to = point - center;
    const double sweep = counterClockwise ? from.angleTo(to, normal) : -to.angleTo(from, normal);
    const double radius = arc.length() + (mode == Mode::Baseline ? spacingOf(base) : 0.0);

    const OdDb3PointAngularDimensionPtr made = OdDb3PointAngularDimension::createObject();
    made->setNormal(normal);
    made->setHorizontalRotation(base.horizontalRotation());
    made->setCenterPoint(center);
    made->setXLine1Point(start);
    made->setXLine2Point(point);
    made->setArcPoint(center + OdGeVector3d(from).rotateBy(sweep / 2, normal).normal() * radius);
    return made;
}

OdDbDimensionPtr nextOrdinate(const OdDbOrdinateDimension& base, const OdGePoint3d& point)
{
    // The leader ends level with the base's, across the axis that it measures along.
    const OdGePlane plane(base.origin(), base.normal());
    const OdGeVector3d axis = base.isUsingXAxis() ? plane.xAxis() : plane.yAxis();
    const OdDbOrdinateDimensionPtr made = OdDbOrdinateDimension::createObject();
    made->setNormal(base.normal());
    made->setHorizontalRotation(base.horizontalRotation());
    made->setOrigin(base.origin());
    made->setDefiningPoint(point);
    made->setLeaderEndPoint(base.leaderEndPoint() + axis * (point - base.definingPoint()).dotProduct(axis));
    if (base.isUsingXAxis())
        made->useXAxis();
    else
        made->useYAxis();
    return made;
}

/// The dimension that goes on from the base to the point, with the base's look; null for a base of another kind.
OdDbDimensionPtr nextFrom(const OdDbDimension& base, const OdGePoint3d& point, Mode mode)
{
    OdDbDimensionPtr made;
    if (const auto* rotated = OdDbRotatedDimension::cast(&base).get())
        made = nextRotated(*rotated, point, mode);
    else if (const auto* aligned = OdDbAlignedDimension::cast(&base).get())
        made = nextAligned(*aligned, point, mode);
    else if (const auto* angle = OdDb3PointAngularDimension::cast(&base).get())
        made = nextAngle(*angle, point, mode);
    else if (const auto* ordinate = OdDbOrdinateDimension::cast(&base).get())
        made = nextOrdinate(*ordinate, point);
    if (!made)
        return nullptr;
    made->setPropertiesFrom(&base);
    made->setDimensionStyle(base.dimensionStyle());
    for (const OdDimVariable& variable : odDimVariables()) {
        if (const OdDimValue value = base.dimVariable(variable.key); value != made->dimVariable(variable.key))
            made->setDimVariable(variable.key, value);
    }
    return made;
}

/// A dimension that goes on from an annotative one is annotative with all its scales, whatever its style: it has
/// taken the base's paper sizes and DIMSCALE 0, which only an annotation scale enlarges.
void takeScalesOf(const OdDbDimensionPtr& base, OdDbObjectId madeId)
{
    if (!CLuObjectAnnotationContext::IsAnnotative(base->objectId()))
        return;
    const OdDbDimensionPtr made = madeId.safeOpenObject(OdDb::kForWrite);
    // The base's default scale comes first, so that the new dimension has it for its default too and looks as the
    // base does at a scale that neither carries; each scale added after it shows the current one where carried.
    const auto* scales = base->queryX<OdDbObjectContextInterface>();
    if (const OdDbAnnotationScalePtr first = scales->defaultContext(base))
        odCheck(scales->addContext(made, *first));
    for (const OdDbAnnotationScalePtr& scale : scales->contexts(base))
        odCheck(scales->addContext(made, *scale));
    // An annotative style has given it the current scale as well; where the base lacks that, the new dimension would
    // show at another size than its base one spacing away, and run into it.
    for (const OdDbAnnotationScalePtr& scale : scales->contexts(made)) {
        if (!scales->hasContext(base, *scale))
            odCheck(scales->removeContext(made, *scale));
    }
    // A base without a scale of its own still gives the new dimension the one it shows.
    double factor = 1;
    CLuObjectAnnotationContext::HandleNewDimAnnotation(base, made, factor);
    // Not the annotation service that makes an object annotative: it would take the paper sizes for sizes in the
    // drawing and shrink them once more.
    made->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(made, true);
    odDbRecomputeAnnotativeDimBlock(*made);
}

bool canGoOnFrom(const OdDbObject* object)
{
    return OdDbRotatedDimension::cast(object) || OdDbAlignedDimension::cast(object) ||
           OdDb3PointAngularDimension::cast(object) || OdDbOrdinateDimension::cast(object);
}

/// A dimension to go on from, picked by the user; null for Enter.
OdDbObjectId askBase(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    for (;;) {
        CLuSelectionSet picked(context.GetDocument());
        OdGePoint3d point;
        bool byPoint = false;
        io.SetKeywords(0, {});
        const int result = unlessCancelled(io.DoEntsel("Select base dimension", &picked, nullptr, point, byPoint));
        if (result == LuResult::kNone)
            return {};
        if (result != LuResult::kNormal || picked.GetIds().empty())
            continue;
        const OdDbObjectId id = picked.GetIds().first();
        const OdDbObjectPtr object = id.openObject();
        if (canGoOnFrom(object))
            return id;
        // An angle between two lines has no extension line to start from.
        io.PrintMessage("That is no linear, ordinate or three-point angular dimension.");
    }
}

/// Where the dimension made last is of a kind that nothing goes on from (an angle between two lines, a radius), the
/// command asks for a base at once; the user is told why, not left to wonder where the dimension before went.
void tellWhyTheLastIsNotGoneOnFrom(CLuUserIO& io, CLuDimensionHistory& history)
{
    if (history.IsEmpty())
        return;
    const OdDbObjectPtr last = static_cast<const CLuHistoryId*>(history.Top())->GetId().openObject();
    if (OdDbDimension::cast(last) && !canGoOnFrom(last))
        io.PrintMessage("The dimension made last is no linear, ordinate or three-point angular dimension.");
}

/// The history's top that still opens, dropping those that were erased below it.
OdDbObjectId lastMade(CLuDimensionHistory& history)
{
    while (!history.IsEmpty()) {
        const auto* top = static_cast<const CLuHistoryId*>(history.Top());
        if (canGoOnFrom(top->GetId().openObject()))
            return top->GetId();
        history.Pop();
    }
    return {};
}

/// The new dimension starts where its base is tied, and its new point is tied to what it was snapped to.
void tieNext(CLuCommandContext& context, OdDbObjectId base, OdDbObjectId made, const OdGePoint3d& point, Mode mode,
             bool ordinate)
{
    DimensionAssociations associations(context.GetDocument());
    if (ordinate) {
        associations.recordSnap(0, point);
    } else {
        associations.keepTie(0, base, mode == Mode::Baseline ? 0 : 1);
        associations.recordSnap(1, point);
        // An angle keeps its vertex.
        if (made.openAs<OdDb3PointAngularDimension>())
            associations.keepTie(2, base, 2);
    }
    associations.attachTo(made);
}

int goOn(CLuCommandContext& context, Mode mode)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    CLuDimensionHistory* history = CLuDimensionHistory::Of(&database);
    if (!history) {
        io.PrintMessage("This drawing keeps no dimension history.");
        return LuResult::kError;
    }
    // The dimension chosen by the user, which the history does not hold; the history's top once one is made.
    tellWhyTheLastIsNotGoneOnFrom(io, *history);
    OdDbObjectId chosen = lastMade(*history);
    if (!chosen && !(chosen = askBase(context)))
        return LuResult::kNormal;
    int madeHere = 0;

    for (;;) {
        const OdDbObjectId baseId = madeHere > 0 ? lastMade(*history) : chosen;
        bool ordinate = false;
        {
            // Not held open while the point is asked for: the dimension palette may edit the dimension meanwhile,
            // and only its last close draws the picture again.
            const OdDbDimensionPtr base = OdDbDimension::cast(baseId.openObject());
            if (!base)
                return LuResult::kNormal;
            ordinate = OdDbOrdinateDimension::cast(base);
        }
        OdGePoint3d point;
        io.SetKeywords(0, {"Undo", "Select"});
        const int result = unlessCancelled(
            io.GetPoint(ordinate ? "Specify feature location" : "Specify a second extension line origin", nullptr,
                        nullptr, &point));
        const CLuString keyword = result == LuResult::kKeyword ? io.GetEnteredKeyword() : CLuString();
        // The first Enter asks for another dimension to go on from, and Enter there ends the command.
        const bool enter = result == LuResult::kNone || (result == LuResult::kKeyword && keyword.isEmpty());
        if (enter || keyword == "_Select") {
            const OdDbObjectId picked = askBase(context);
            if (enter && !picked)
                return LuResult::kNormal;
            if (picked) {
                chosen = picked;
                madeHere = 0;
            }
            continue;
        }
        if (keyword == "_Undo") {
            if (madeHere == 0) {
                io.PrintMessage("There is no dimension of this command to undo.");
                continue;
            }
            // Erasing it takes it off the history, whose top then is the one before.
            baseId.safeOpenObject(OdDb::kForWrite)->erase();
            --madeHere;
            continue;
        }
        if (result != LuResult::kNormal)
            continue;
        const OdDbDimensionPtr base = OdDbDimension::cast(baseId.openObject());
        if (!base)
            return LuResult::kNormal;
        const OdDbDimensionPtr made = nextFrom(*base, point, mode);
        const OdDbObjectId id = appendInItsStyle(database, made);
        takeScalesOf(base, id);
        tieNext(context, baseId, id, point, mode, ordinate);
        ++madeHere;
        const OdDbDimensionPtr shown = id.openAs<OdDbDimension>();
        const bool angle = OdDb3PointAngularDimension::cast(shown);
        io.PrintMessage("Dimension text = " + (angle ? odDimFormatAngle(*shown, shown->measurement())
                                                     : odDimFormatLength(*shown, shown->measurement())));
    }
}

int dimensionBaseline(CLuCommandContext& context)
{
    return goOn(context, Mode::Baseline);
}

int dimensionContinue(CLuCommandContext& context)
{
    return goOn(context, Mode::Continue);
}

/// Each drawing keeps the history of its dimensions for as long as it is open.
const Feature history({.attach = [](CLuDocument& document) -> Feature::Held {
    CLuDatabase* database = document.GetDatabase();
    if (database && !CLuDimensionHistory::Of(database))
        database->RegisterHistoryStack(CLuDimensionHistory::kStackName,
                                       std::make_unique<CLuDimensionHistory>(database));
    return nullptr;
}});

const CommandGroup group("Dimension",
                         {
                             {"DIMBASELINE", "Baseline", "Dimensions from the first extension line of the last one",
                              dimensionBaseline, 0, "_BASELINEDIMENSION"},
                             {"DIMCONTINUE", "Continue", "Dimensions on from the second extension line of the last one",
                              dimensionContinue, 0, "_CONTINUEDIMENSION"},
                         });

} // namespace
} // namespace workbench
