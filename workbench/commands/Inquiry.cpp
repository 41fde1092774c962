/*
 * Reports on selected entities in two ways. LIST gathers label and value rows for one entity at a
 * time in an EntityListing and prints them once all are known, as the column width depends on the
 * longest label. MASSPROP sorts the selection into regions and solids, measures each kind as a
 * whole, and prints the totals through a CLuCommandPrintHelper. Positions in LIST and the bounding
 * boxes of both commands are given in the user's coordinates, not the world's.
 */
#include "core/measuring/LuCommandMasspropHelper.h"
#include "core/prompts/LuColorPrompt.h"
#include "core/prompts/LuListing.h"
#include "core/reporting/LuCommandPrintHelper.h"
#include "core/reporting/LuEnumTexts.h"
#include "core/reporting/LuValueTexts.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircularCurve.h"
#include "sdk/runtime/OdRxClass.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

namespace workbench {
namespace {

using Measurer = CLuCommandMasspropHelper;

/// LUNITS of decimal numbers.
constexpr int kDecimalUnits = 2;

OdDbObjectIdArray askEntities(CLuCommandContext& context)
{
    CLuSelectionSet selection(context.GetDocument());
    unlessCancelled(context.GetUserIO()->DoSSGet(CLuUserIO::kInteractive, &selection));
    return selection.GetIds();
}

// Called once the measuring has succeeded, so a failed measurement does not bring up the history.
CLuCommandPrintHelper beginReport(CLuCommandContext& context)
{
    LuListing::showHistory();
    CLuCommandPrintHelper report;
    report.setUserIO(context.GetUserIO());
    return report;
}

/// One entity's properties as the drawing names them, in two columns: the labels, and their values in the drawing's
/// units and precision.
class EntityListing {
public:
    // The formatter is kept by reference and belongs to the database, which must outlive the
    // listing.
    EntityListing(const CLuDatabase& database, const OdGeMatrix3d& toUser)
        : m_formatter(*database.GetUnitsFormatter()), m_toUser(toUser)
    {}

    void add(const QString& label, const QString& value) { m_rows.emplace_back(label, value); }
    void addDistance(const QString& label, double value) { add(label, m_formatter.distanceText(value)); }
    void addAngle(const QString& label, double value) { add(label, m_formatter.angleText(value)); }
    // Takes world coordinates. A point already in the user's system goes to addUserPoint instead,
    // or it would be converted twice.
    void addPoint(const QString& label, const OdGePoint3d& world) { addUserPoint(label, m_toUser * world); }
    void addUserPoint(const QString& label, const OdGePoint3d& point)
    {
        add(label, QString("X = %1  Y = %2  Z = %3")
                       .arg(m_formatter.distanceText(point.x), m_formatter.distanceText(point.y),
                            m_formatter.distanceText(point.z)));
    }
    /// Factors have no unit: they are written as decimals, to the drawing's precision.
    void addScale(const QString& label, const OdGeScale3d& scale)
    {
        const auto factor = [this](double value) {
            CLuString text;
            // Only the kind of unit is fixed here. With the drawing's own setting, a factor of 1.5
            // in architectural units would read as inches.
            m_formatter.FormatDistance(text, kDecimalUnits, CLuUnitsFormatter::kDrawingSetting,
                                       CLuUnitsFormatter::kDrawingSetting, value);
            return QString(text);
        };
        add(label, QString("X = %1  Y = %2  Z = %3").arg(factor(scale.sx), factor(scale.sy), factor(scale.sz)));
    }
    const OdGeMatrix3d& toUser() const { return m_toUser; }

    void print(CLuUserIO& io, const QString& heading) const
    {
        constexpr int kGap = 2;
        int width = 0;
        // The longest label sets the column: with "Center" and "Start point" the width is 11, so
        // each value starts after the indent of 2, the 11 and the gap of 2.
        for (const auto& [label, value] : m_rows)
            width = std::max(width, static_cast<int>(label.size()));
        io.PrintMessage(heading.toHtmlEscaped());
        // Padding comes before escaping, as an escaped character takes up several and would upset
        // the count.
        for (const auto& [label, value] : m_rows)
            io.PrintMessage(("  " + label.leftJustified(width + kGap) + value).toHtmlEscaped());
    }

private:
    const CLuUnitsFormatter& m_formatter;
    OdGeMatrix3d m_toUser;
    std::vector<std::pair<QString, QString>> m_rows;
};

// A property that the curve cannot supply fails its eOk test and gets no row, so the rows differ
// from curve to curve.
void listCurve(EntityListing& listing, const OdDbCurve& curve)
{
    if (const auto* circular = dynamic_cast<const OdDbCircularCurve*>(&curve)) {
        listing.addPoint("Center", circular->center());
        listing.addDistance("Radius", circular->radius());
    }
    OdGePoint3d point;
    // A closed curve ends where it starts, so neither point is listed for it.
    if (!curve.isClosed() && curve.getStartPoint(point) == eOk)
        listing.addPoint("Start point", point);
    if (!curve.isClosed() && curve.getEndPoint(point) == eOk)
        listing.addPoint("End point", point);
    double end = 0;
    double measure = 0;
    // The distance along the curve at its last parameter is its whole length.
    if (curve.getEndParam(end) == eOk && curve.getDistAtParam(end, measure) == eOk)
        listing.addDistance("Length", measure);
    if (curve.isClosed() && curve.getArea(measure) == eOk)
        listing.addDistance("Area", measure);
}

void listEntity(CLuUserIO& io, const CLuDatabase& database, const OdDbEntity& entity)
{
    EntityListing listing(database, database.GetWorldToUser());
    listing.add("Handle", toString(entity.objectId().getHandle()));
    listing.add("Layer", entity.layer());
    listing.add("Color", ConvertColorToName(entity.color()));
    listing.add("Linetype", entity.linetype());
    listing.add("Lineweight", toString(entity.lineWeight()));

    // The first matching kind decides the rows. What matches none, such as a hatch or a solid, is
    // described by its box, and by the common rows alone if it has no extents.
    if (const auto* curve = dynamic_cast<const OdDbCurve*>(&entity)) {
        listCurve(listing, *curve);
    } else if (const auto* reference = dynamic_cast<const OdDbBlockReference*>(&entity)) {
        listing.add("Block", toString(reference->blockTableRecord()));
        listing.addPoint("Position", reference->position());
        listing.addScale("Scale", reference->scaleFactors());
        listing.addAngle("Rotation", reference->rotation());
    } else if (const auto* text = dynamic_cast<const OdDbText*>(&entity)) {
        listing.add("Text", toString(text->textString()));
        listing.addPoint("Position", text->position());
        listing.addDistance("Height", text->height());
    } else if (const auto* note = dynamic_cast<const OdDbMText*>(&entity)) {
        listing.add("Contents", toString(note->contents()));
        listing.addPoint("Position", note->location());
    } else if (OdGeExtents3d box; entity.getGeomExtents(box) == eOk) {
        // From here on the corners are in the user's system, hence addUserPoint.
        box.transformBy(listing.toUser());
        listing.addUserPoint("Lower corner", box.minPoint());
        listing.addUserPoint("Upper corner", box.maxPoint());
    }
    // The name that the drawing's file gives the entity, which is the one a drafter knows.
    const QString name = entity.isA()->dxfName();
    // A class without a DXF name is listed under its class name.
    listing.print(io, name.isEmpty() ? QString(entity.isA()->name()) : name);
}

/// The history scrolls to what is listed, as to every line; the panel keeps the size that the user gave it.
int listEntities(CLuCommandContext& context)
{
    const OdDbObjectIdArray ids = askEntities(context);
    for (const OdDbObjectId id : ids)
        listEntity(*context.GetUserIO(), *context.GetDatabase(), *OdDbEntityPtr(id.safeOpenObject()));
    return LuResult::kNormal;
}

/// The box round the entities, in the user's coordinates.
template <class Entities>
OdGeExtents3d userBox(const CLuCommandContext& context, const Entities& entities)
{
    OdGeExtents3d box;
    for (const auto& entity : entities) {
        // The box is measured on a transformed copy, which leaves the drawing's entity alone and
        // keeps the box tight. Take a unit square lying along user axes turned by 45 degrees: its
        // world box is about 1.41 wide, and the box round that in user axes 2, while the copy
        // measures 1.
        const OdDbEntityPtr copy = entity->clone();
        OdGeExtents3d own;
        // An entity that cannot be transformed or has no extents is left out of the box.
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
    // The list must not be empty, as its first region is passed on its own too. Measuring comes
    // before any printing, so false means that no part of a report has appeared.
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
    // The first solid is needed here as well, so this list must not be empty either. The matrix
    // from user to world coordinates goes along with the solids.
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
        // Entities of other kinds are passed over without a word; the message below appears only
        // when nothing measurable is left.
        if (const auto region = id.openAs<OdDbRegion>())
            regions.append(region);
        else if (const auto solid = id.openAs<OdDb3dSolid>())
            solids.append(solid);
    }
    if (regions.empty() && solids.empty())
        context.GetUserIO()->PrintMessage("No regions or solids were selected.");
    // The test for an empty list must come first, because the report indexes element 0. With both
    // kinds selected there are two reports, regions first, and a failure of one does not stop the
    // other.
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
