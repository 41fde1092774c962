#include "core/measuring/LuCommandMasspropHelper.h"
#include "core/prompts/LuColorPrompt.h"
#include "core/prompts/LuListing.h"
#include "core/reporting/LuCommandPrintHelper.h"
#include "core/reporting/LuEnumTexts.h"
#include "core/reporting/LuValueTexts.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircularCurve.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Measurer = CLuCommandMasspropHelper;

OdDbObjectIdArray askEntities(CLuCommandContext& context)
{
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection));
    return selection.GetIds();
}

CLuCommandPrintHelper beginReport(CLuCommandContext& context)
{
    LuListing::showHistory();
    CLuCommandPrintHelper report;
    report.setUserIO(context.GetUserIO());
    return report;
}

void listCurve(const CLuCommandPrintHelper& report, const OdDbCurve& curve, const OdGeMatrix3d& toUser)
{
    if (const auto* circular = dynamic_cast<const OdDbCircularCurve*>(&curve)) {
        report.printPoint("Center", toUser * circular->center());
        report.printDist("Radius", circular->radius());
    }
    OdGePoint3d point;
    if (!curve.isClosed() && curve.getStartPoint(point) == eOk)
        report.printPoint("Start point", toUser * point);
    if (!curve.isClosed() && curve.getEndPoint(point) == eOk)
        report.printPoint("End point", toUser * point);
    double end = 0;
    double measure = 0;
    if (curve.getEndParam(end) == eOk && curve.getDistAtParam(end, measure) == eOk)
        report.printDist("Length", measure);
    if (curve.isClosed() && curve.getArea(measure) == eOk)
        report.printDist("Area", measure);
}

void listEntity(const CLuCommandPrintHelper& report, const OdDbEntity& entity, const OdGeMatrix3d& toUser)
{
    report.printString(toString(entity.isA()), toString(entity.objectId().getHandle()));
    report.printString("Layer", entity.layer());
    report.printString("Color", ConvertColorToName(entity.color()));
    report.printString("Linetype", entity.linetype());
    report.printString("Lineweight", toString(entity.lineWeight()));

    if (const auto* curve = dynamic_cast<const OdDbCurve*>(&entity)) {
        listCurve(report, *curve, toUser);
    } else if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(&entity)) {
        report.printString("Block", toString(reference->blockTableRecord()));
        report.printPoint("Position", toUser * reference->position());
        report.printString("Scale", toString(reference->scaleFactors()));
        report.printAngle("Rotation", reference->rotation());
    } else if (const auto* text = dynamic_cast<const OdDbText*>(&entity)) {
        report.printString("Text", toString(text->textString()));
        report.printPoint("Position", toUser * text->position());
        report.printDist("Height", text->height());
    } else if (const auto* note = dynamic_cast<const OdDbMText*>(&entity)) {
        report.printString("Contents", toString(note->contents()));
        report.printPoint("Position", toUser * note->location());
    } else if (OdGeExtents3d box; entity.getGeomExtents(box) == eOk) {
        box.transformBy(toUser);
        report.printBoundingBox("Bounding box", box);
    }
}

int listEntities(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntities(context);
    const CLuCommandPrintHelper report = beginReport(context);
    for (const OdDbObjectId id : ids)
        listEntity(report, *OdDbEntityPtr(id.safeOpenObject()), context.GetDatabase()->GetWorldToUser());
    return LuResult::kNormal;
}

/// The box round the entities, in the user's coordinates.
template <class Entities>
OdGeExtents3d userBox(const CLuCommandContext& context, const Entities& entities)
{
    OdGeExtents3d box;
    for (const auto& entity : entities) {
        const OdDbEntityPtr copy = entity->clone();
        OdGeExtents3d own;
        if (copy->transformBy(context.GetDatabase()->GetWorldToUser()) == eOk && copy->getGeomExtents(own) == eOk)
            box.addExt(own);
    }
    return box;
}

template <class Properties>
void printPrincipalMoments(const CLuCommandPrintHelper& report, const Properties& properties)
{
    report.printString("Principal moments about the centroid");
    for (const auto& [axis, moment] : properties.prinMoments)
        report.printMoment(QString("IJK").mid(axis, 1), moment, properties.prinAxes.at(axis));
}

bool reportRegions(CLuCommandContext& context, const OdArray<OdDbRegionPtr>& regions)
{
    Measurer::_regionProperties sum;
    if (Measurer::computeRegionProperties(&context, regions[0], regions, sum) != eOk)
        return false;

    const CLuCommandPrintHelper report = beginReport(context);
    report.printString("REGIONS");
    report.printDist("Area", sum.area);
    report.printDist("Perimeter", sum.perimeter);
    report.printBoundingBox("Bounding box", userBox(context, regions));
    report.printPoint("Centroid", sum.centroid);
    report.printRealXY("Moments of inertia", sum.momInertia.data());
    report.printDist("Product of inertia", sum.prodInertia);
    report.printRealXY("Radii of gyration", sum.radiiGyration.data());
    printPrincipalMoments(report, sum);
    return true;
}

bool reportSolids(CLuCommandContext& context, const OdArray<OdDb3dSolidPtr>& solids)
{
    Measurer::_solidProperties sum;
    if (Measurer::computeSolidProperties(&context, solids[0], solids, sum, context.GetDatabase()->GetUserToWorld()) !=
        eOk)
        return false;

    const CLuCommandPrintHelper report = beginReport(context);
    report.printString("SOLIDS");
    report.printDist("Mass", sum.mass);
    report.printDist("Volume", sum.volume);
    report.printBoundingBox("Bounding box", userBox(context, solids));
    report.printPoint("Centroid", sum.centroid);
    report.printRealXYZ("Moments of inertia", sum.momInertia.data());
    report.printMomentProducts("Products of inertia", {sum.prodInertia[0], sum.prodInertia[1], sum.prodInertia[2]});
    report.printRealXYZ("Radii of gyration", sum.radiiGyration.data());
    printPrincipalMoments(report, sum);
    return true;
}

int reportMassProperties(CLuCommandContext& context)
{
    OdArray<OdDbRegionPtr> regions;
    OdArray<OdDb3dSolidPtr> solids;
    for (const OdDbObjectId id : askEntities(context)) {
        if (const auto region = id.openAs<OdDbRegion>())
            regions.append(region);
        else if (const auto solid = id.openAs<OdDb3dSolid>())
            solids.append(solid);
    }
    if (regions.empty() && solids.empty())
        context.GetUserIO()->PrintMessage("No regions or solids were selected.");
    if (!regions.empty() && !reportRegions(context, regions))
        context.GetUserIO()->PrintMessage("The regions cannot be measured.");
    if (!solids.empty() && !reportSolids(context, solids))
        context.GetUserIO()->PrintMessage("The solids cannot be measured.");
    return LuResult::kNormal;
}

const CommandGroup
    group("Tools", {
                       {"LIST", "List", "Shows the properties of entities", listEntities, CLuCommand::kUsesSelection},
                       {"MASSPROP", "Mass Properties", "Measures regions and solids", reportMassProperties,
                        CLuCommand::kUsesSelection},
                   });

} // namespace
} // namespace workbench
