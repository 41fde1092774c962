/*
 * Draws solid boxes and rounds the edges of a solid, through two handlers entered in command
 * groups at the end. Both collect their input through the document's CLuUserIO first and change
 * solids only afterwards. Box corners arrive in world coordinates and are turned into user
 * coordinates, because the box lies along the user's axes. The fillet radius travels through the
 * drawing variable FILLETRAD, which the radius prompt writes and the fillet reads back.
 */
#include "fillet/LuFilletEngine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <QCoreApplication>

namespace workbench {
namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Solids", text);
}

/// In the drawing's units and precision.
CLuString distanceText(const CLuDatabase& database, double distance)
{
    // Plain number text remains when the database has no formatter.
    CLuString text = QString::number(distance);
    if (const CLuUnitsFormatter* units = database.GetUnitsFormatter())
        units->FormatDistance(text, CLuUnitsFormatter::kDrawingSetting, CLuUnitsFormatter::kDrawingSetting,
                              CLuUnitsFormatter::kDrawingSetting, distance);
    return text;
}

// A usual of 0 means no default, so Enter is refused and a length must be given. With a default
// such as 2.5, Enter is allowed and 2.5 is returned. Zero is refused either way.
double askLength(CLuUserIO& io, const QString& prompt, int flags, double usual = 0)
{
    const bool offersUsual = usual > 0;
    double length = usual;
    io.SetInputFlags(CLuUserIO::kNoZero | flags | (offersUsual ? 0 : CLuUserIO::kNoEmpty));
    unlessCancelled(io.GetDist(prompt, offersUsual ? &usual : nullptr, nullptr, &length));
    return length;
}

int drawBox(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    const OdGeMatrix3d toUser = database.GetWorldToUser();
    const OdGePoint3d corner = askPoint(io, tr("Specify first corner"));

    OdGeVector3d diagonal;
    for (;;) {
        OdGePoint3d opposite;
        io.SetInputFlags(CLuUserIO::kNoEmpty);
        unlessCancelled(io.GetCorner(tr("Specify opposite corner"), nullptr, &corner, &opposite));
        // The difference of two points is a vector, so toUser only turns it; the matrix's
        // translation counts for the corner further down.
        diagonal = toUser * (opposite - corner);
        if (std::min(std::abs(diagonal.x), std::abs(diagonal.y)) > OdGeContext::gTol.equalPoint())
            break;
        io.PrintMessage(tr("A box needs a length and a width."));
    }
    // A second corner at another elevation already gives the height, so the prompt is skipped. The
    // flags do not refuse a negative height, which extends the box below the corner.
    if (std::abs(diagonal.z) <= OdGeContext::gTol.equalPoint())
        diagonal.z = askLength(io, tr("Specify height"), 0);

    const OdDb3dSolidPtr box = OdDb3dSolid::createObject();
    box->createBox(std::abs(diagonal.x), std::abs(diagonal.y), std::abs(diagonal.z));
    // The sizes are absolute but the diagonal keeps its signs, so the box lands on the picked
    // side. Corner (10, 10, 0) with diagonal (-4, 6, 2) gives a 4 by 6 by 2 box centred at (8, 13,
    // 1).
    const OdGePoint3d center = toUser * corner + diagonal / 2;
    odCheck(box->transformBy(database.GetUserToWorld() * OdGeMatrix3d::translation(center.asVector())));
    database.AppendToActiveBlock(box);
    return LuResult::kNormal;
}

/// On screen, edges hide one another, so a point that lies on an edge in space means that one.
OdDbSubentId pickedEdge(const CLuSelectionSet& picked, const OdGePoint3d& point)
{
    const OdDbObjectId solid = picked.GetIds().first();
    // The first edge whose curve has a parameter at the point wins; the selection's own subentity
    // serves when no curve passes through it.
    for (const OdDbEntity::Edge& edge : solid.openAs<OdDbEntity>()->edges()) {
        if (edge.curve->paramOf(point))
            return {OdDb::kEdgeSubentType, edge.marker};
    }
    return picked.GetSubentPath(solid).subentId();
}

int filletEdges(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuDatabase& database = *context.GetDatabase();
    OdDbObjectId solid;
    OdDbFullSubentPathArray edges;
    const auto askRadius = [&] {
        const double current = database.get(OdVar::FILLETRAD);
        database.set(OdVar::FILLETRAD, askLength(io, tr("Specify radius"), CLuUserIO::kNoNegative, current));
    };

    for (;;) {
        CLuSelectionSet picked(context.GetDocument());
        picked.AddClassFilter(OdDb3dSolid::desc());
        OdGePoint3d point;
        bool byPoint = false;
        io.SetKeywords(0, {"Radius"});
        const int result = unlessCancelled(
            io.DoEntsel(tr("Specify an edge"), &picked, nullptr, point, byPoint, CLuSelectionSet::kRejectLocked));
        if (result == LuResult::kNone)
            break;
        if (result == LuResult::kKeyword) {
            askRadius();
        } else if (const OdDbObjectId id = picked.GetIds().first(); !byPoint || (solid && id != solid)) {
            io.PrintMessage(tr("Pick the edges of one solid."));
        } else {
            // The first accepted pick fixes the solid, since filletSolid takes one solid with all
            // its edges.
            solid = id;
            // An edge picked twice is kept once, so the count reported at the end is of distinct
            // edges.
            const OdDbFullSubentPath edge({id}, pickedEdge(picked, point));
            if (!edges.contains(edge))
                edges.append(edge);
        }
    }
    if (edges.empty())
        return LuResult::kNormal;

    // With FILLETRAD at 0 the prompt offers no default, so a radius has to be typed before the
    // fillet runs.
    if (!(database.get(OdVar::FILLETRAD) > 0))
        askRadius();
    const double radius = database.get(OdVar::FILLETRAD);
    if (CLuFilletEngine::filletSolid(solid, edges, radius) != eOk)
        io.PrintMessage(tr("These edges cannot be rounded with this radius."));
    else
        io.PrintMessage(
            tr("%1 edge(s) rounded with the radius %2.").arg(edges.size()).arg(distanceText(database, radius)));
    return LuResult::kNormal;
}

const CommandGroup draw("Draw", {{"BOX", "Box", "Draws a solid box from two corners and a height", drawBox}});
const CommandGroup modify("Modify", {{"FILLETEDGE", "Fillet Edges", "Rounds edges of a solid", filletEdges}});

} // namespace
} // namespace workbench
