/*
 * Creates viewports on the current sheet: one to four in a rectangle or in the printable area, or
 * one clipped by an entity. An arrangement number selects a count and a name, and the name selects
 * a table of shares that gives the viewports their sizes and middles. For several viewports the
 * first is prepared and cloned while still outside the drawing, then all are shared out, appended
 * and zoomed, in that order. A single viewport goes through createViewport, which appends and
 * zooms it itself. Boundaries are checked, and closed if need be, before a viewport is made for
 * them.
 */
#include "layouts/LuViewportCreator.h"

#include "layouts/LuLayoutControl.h"
#include "layouts/LuLayoutRequests.h"

#include "core/editing/LuViewportLayers.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPlanarPolyline.h"
#include "sdk/entities/solids/OdDbRegion.h"

#include <QCoreApplication>

#include <span>

namespace {

// Extents no larger than this in x or y count as flat, which keeps rounding noise from passing as
// a size.
constexpr double kNoSize = 1e-10;

// These texts are looked up in a context of their own; LuLayoutRequests::Tr searches that of the
// layout control.
CLuString tr(const char* text)
{
    return QCoreApplication::translate("CLuViewportCreator", text);
}

// Throws instead of answering null, so callers use the reference untested. The reference does not
// keep the database alive; the caller's pointer has to.
CLuDatabase& luDatabase(OdDbDatabase* database)
{
    CLuDatabase* drawing = CLuDatabase::cast(database).get();
    if (!drawing)
        throw OdError_NotThatKindOfClass();
    return *drawing;
}

/// Where a share of the rectangle lies along one axis: at the middle, or halfway or two thirds of the way from the
/// middle to an edge.
enum class Pull { Middle, Low, High, FarLow, FarHigh };

/// A share of the rectangle: its size as a part of the whole (0 keeps the size the viewport has), and its middle.
struct Share {
    double width;
    double height;
    Pull x;
    Pull y;
};

// The order of the shares matters: share number n goes to viewport number n, and the last viewport
// is the one CreateRectangularViewport returns.
struct Arrangement {
    const char* name;
    std::vector<Share> shares;
};

// Zero is held exactly by a double, so share can compare with it directly.
constexpr double kKeep = 0;
constexpr double kHalf = 0.5;
constexpr double kThird = 1 / 3.0;

// Built once and kept, so the pointer that find returns into the table stays valid. Low in y is
// the bottom: in "_HORIZONTAL" the first viewport is the lower one.
const std::vector<Arrangement>& twoViewports()
{
    using enum Pull;
    static const std::vector<Arrangement> arrangements{
        {"_HORIZONTAL", {{kKeep, kHalf, Middle, Low}, {kKeep, kHalf, Middle, High}}},
        {"_VERTICAL", {{kHalf, kKeep, Low, Middle}, {kHalf, kKeep, High, Middle}}},
    };
    return arrangements;
}

// In the four arrangements named after a side, the first viewport takes that whole side and the
// other two halve the opposite one. "_HORIZONTAL" and "_VERTICAL" cut three equal strips, starting
// from the bottom or the left.
const std::vector<Arrangement>& threeViewports()
{
    using enum Pull;
    static const std::vector<Arrangement> arrangements{
        {"_HORIZONTAL",
         {{kKeep, kThird, Middle, FarLow}, {kKeep, kThird, Middle, Middle}, {kKeep, kThird, Middle, FarHigh}}},
        {"_VERTICAL",
         {{kThird, kKeep, FarLow, Middle}, {kThird, kKeep, Middle, Middle}, {kThird, kKeep, FarHigh, Middle}}},
        {"_ABOVE", {{kKeep, kHalf, Middle, High}, {kHalf, kHalf, Low, Low}, {kHalf, kHalf, High, Low}}},
        {"_BELOW", {{kKeep, kHalf, Middle, Low}, {kHalf, kHalf, Low, High}, {kHalf, kHalf, High, High}}},
        {"_LEFT", {{kHalf, kKeep, Low, Middle}, {kHalf, kHalf, High, Low}, {kHalf, kHalf, High, High}}},
        {"_RIGHT", {{kHalf, kKeep, High, Middle}, {kHalf, kHalf, Low, Low}, {kHalf, kHalf, Low, High}}},
    };
    return arrangements;
}

// The shares keep the size because CreateRectangularViewport has already halved width and height
// before cloning. Whoever calls SplitViewportToFour must pass viewports of quarter size. The name
// is empty since this arrangement is used directly and not searched for.
const Arrangement& fourViewports()
{
    using enum Pull;
    static const Arrangement quarters{
        "",
        {{kKeep, kKeep, Low, Low}, {kKeep, kKeep, High, Low}, {kKeep, kKeep, Low, High}, {kKeep, kKeep, High, High}}};
    return quarters;
}

// Gives the middle of a share, not its edge. For low 0, high 12 and middle 6, Low is 3 and High is
// 9, the middles of two halves; FarLow is (0 + 6) / 3 = 2 and FarHigh is (24 + 6) / 3 = 10, which
// with 6 are the middles of three strips 4 wide.
double pulled(Pull pull, double low, double high, double middle)
{
    switch (pull) {
    case Pull::Low:
        return (low + middle) * 0.5;
    case Pull::High:
        return (high + middle) * 0.5;
    case Pull::FarLow:
        return (2 * low + middle) / 3.0;
    case Pull::FarHigh:
        return (2 * high + middle) / 3.0;
    case Pull::Middle:
        break;
    }
    return middle;
}

// Letter case does not matter. An unknown name gives null, which share accepts.
const Arrangement* find(const std::vector<Arrangement>& arrangements, const CLuString& name)
{
    for (const Arrangement& arrangement : arrangements) {
        if (name.compare(QLatin1String(arrangement.name), Qt::CaseInsensitive) == 0)
            return &arrangement;
    }
    return nullptr;
}

/// The arrangements by their number: how many viewports, and the name the arrangements know.
constexpr std::pair<int, const char*> kArrangements[] = {
    {1, ""},      {2, "_HORIZONTAL"}, {2, "_VERTICAL"}, {3, "_ABOVE"}, {3, "_BELOW"}, {3, "_HORIZONTAL"},
    {3, "_LEFT"}, {3, "_RIGHT"},      {3, "_VERTICAL"}, {4, ""}};

void takeModelUcs(const OdDbDatabase& database, std::span<const OdDbViewportPtr> viewports)
{
    for (const OdDbViewportPtr& viewport : viewports)
        LuLayoutRequests::TakeModelUcs(database, *viewport);
}

/// Sizes and places the viewports by an arrangement, which may be null for none.
void share(const Arrangement* arrangement, const OdGePoint3d& firstCorner, const OdGePoint3d& secondCorner,
           const OdGePoint3d& centre, const OdGeExtents3d& extents, std::span<const OdDbViewportPtr> viewports)
{
    // The viewports then keep the size and middle they were prepared with, all on the same spot,
    // and are still placed.
    if (!arrangement)
        return;
    const double width = std::abs(secondCorner.x - firstCorner.x);
    const double height = std::abs(secondCorner.y - firstCorner.y);
    const OdGePoint3d& low = extents.minPoint();
    const OdGePoint3d& high = extents.maxPoint();
    // Ends with the shorter of the two lists, so a mismatch reads past neither. For three
    // viewports "_HORIZONTAL" in a rectangle 10 wide and 12 high from the origin, each keeps width
    // 10, gets height 4, and the middles lie at y 2, 6 and 10.
    for (std::size_t index = 0; index < viewports.size() && index < arrangement->shares.size(); ++index) {
        const Share& part = arrangement->shares[index];
        OdDbViewport& viewport = *viewports[index];
        if (part.width != kKeep)
            viewport.setWidth(width * part.width);
        if (part.height != kKeep)
            viewport.setHeight(height * part.height);
        viewport.setCenterPoint(
            OdGePoint3d(pulled(part.x, low.x, high.x, centre.x), pulled(part.y, low.y, high.y, centre.y), centre.z));
    }
}

/// Puts the viewports into the current sheet, in their order, and zooms each to the drawing's extents.
void place(OdDbDatabase& database, std::span<const OdDbViewportPtr> viewports)
{
    // The ids are collected first so that the sheet, open for writing in the inner block, is
    // released before the viewports are opened again to be zoomed.
    OdDbObjectIdArray ids;
    {
        const OdDbBlockTableRecordPtr sheet = database.getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        for (const OdDbViewportPtr& viewport : viewports)
            ids.append(sheet->appendOdDbEntity(viewport));
    }
    for (const OdDbObjectId id : ids)
        OdDbViewportPtr(id.safeOpenObject(OdDb::kForWrite))->zoomExtents();
}

/// The first viewport of an arrangement, before it is cloned for the others.
void prepare(CLuDatabase& database, OdDbViewport& viewport, double width, double height, const OdGePoint3d& centre)
{
    // Done once for the first viewport: its clones take over the defaults, the size, the middle
    // and the frozen layers, so anything all viewports should share belongs here, before cloning.
    viewport.setDatabaseDefaults(&database, true);
    viewport.setWidth(width);
    viewport.setHeight(height);
    viewport.setCenterPoint(centre);
    freezeLayersInViewport(&database, &viewport);
}

// The clone is not in the drawing until place appends it.
OdDbViewportPtr cloneOf(const OdDbViewportPtr& viewport)
{
    return OdDbViewport::cast(viewport->clone());
}

} // namespace

// Gives the index into kArrangements that CreateRectangularViewport expects, or -1 if no entry
// fits. For 1 and 4 viewports the name is ignored, as there is one arrangement of each. So 3 with
// "_left" gives 6, and 2 with "_left" gives -1. Reordering the table changes the numbers.
int CLuViewportCreator::ArrangementNumber(int count, const CLuString& name)
{
    for (int number = 0; number < std::ssize(kArrangements); ++number) {
        const auto& [viewports, named] = kArrangements[number];
        if (viewports == count &&
            (count == 1 || count == 4 || name.compare(QLatin1String(named), Qt::CaseInsensitive) == 0))
            return number;
    }
    return -1;
}

// Returns the last viewport of the arrangement, for four the upper right one. Both corners are
// also outputs: fitting replaces them with those of the printable area, and otherwise they come
// back in the view's eye coordinates.
OdSmartPtr<OdDbViewport> CLuViewportCreator::CreateRectangularViewport(CLuDocument* document, int arrangement, bool fit,
                                                                       OdGePoint3d& firstCorner,
                                                                       OdGePoint3d& secondCorner)
{
    CLuDatabase& database = *document->GetDatabase();
    OdGeExtents3d extents;
    OdGePoint3d centre;
    if (fit) {
        OdGePoint2d minCorner;
        OdGePoint2d maxCorner;
        GetFitSize(&database, minCorner, maxCorner, centre);
        changeCornersWithFitSize(extents, minCorner, maxCorner, firstCorner, secondCorner);
    } else {
        calculateCenterPoint(document->GetActiveView(), extents, firstCorner, secondCorner, centre);
    }

    // Measured only after the corners have been replaced or transformed, since the size must
    // follow the new ones.
    const double width = std::abs(secondCorner.x - firstCorner.x);
    const double height = std::abs(secondCorner.y - firstCorner.y);
    OdDbViewportPtr first = OdDbViewport::createObject();
    OdDbViewportPtr result = OdDbViewport::createObject();
    // A number out of range, such as the -1 of ArrangementNumber, gives a viewport that is not
    // null but belongs to no sheet.
    if (arrangement < 0 || arrangement >= std::ssize(kArrangements))
        return result;
    // The names go as they are, untranslated, since the arrangements know them so.
    const auto& [count, name] = kArrangements[arrangement];
    if (count == 1) {
        // Appended and zoomed by createViewport itself; the other branches leave that to the split
        // methods.
        result = createViewport(&database, width, height, centre);
    } else if (count == 2) {
        prepare(database, *first, width, height, centre);
        result = cloneOf(first);
        SplitViewportToTwo(&database, name, firstCorner, secondCorner, centre, extents, first, result);
    } else if (count == 3) {
        prepare(database, *first, width, height, centre);
        const OdDbViewportPtr second = cloneOf(first);
        result = cloneOf(first);
        SplitViewportToThree(&database, name, firstCorner, secondCorner, centre, extents, first, second, result);
    } else {
        // Halved here because the shares of four viewports set no size. In a rectangle of 10 by 8
        // each viewport is 5 by 4.
        prepare(database, *first, width * 0.5, height * 0.5, centre);
        const OdDbViewportPtr second = cloneOf(first);
        const OdDbViewportPtr third = cloneOf(first);
        result = cloneOf(first);
        SplitViewportToFour(&database, firstCorner, secondCorner, centre, extents, first, second, third, result);
    }
    return result;
}

// One viewport over the whole printable area of the current sheet. A database that is not a
// CLuDatabase makes it throw.
OdSmartPtr<OdDbViewport> CLuViewportCreator::createFitViewport(OdDbDatabase* database)
{
    OdGePoint2d minCorner;
    OdGePoint2d maxCorner;
    OdGePoint3d centre;
    GetFitSize(&luDatabase(database), minCorner, maxCorner, centre);
    return createViewport(database, std::abs(maxCorner.x - minCorner.x), std::abs(maxCorner.y - minCorner.y), centre);
}

// Null means that the boundary was refused. An accepted one may have been changed, since an open
// polyline whose ends meet is closed on the way.
OdSmartPtr<OdDbViewport> CLuViewportCreator::CreateViewportByEntity(OdDbDatabase* database,
                                                                    const OdDbObjectId& boundary)
{
    return setClosedClipEntity(boundary) ? createViewportWithClipEnt(database, boundary) : nullptr;
}

// Measures the box around the entity, not the area its outline encloses: a box of 5 by 0 is
// refused. An entity that does not open or has no valid extents gets the same message.
bool CLuViewportCreator::hasArea(const OdDbObjectId& boundary)
{
    const auto entity = boundary.openAs<OdDbEntity>();
    OdGeExtents3d extents;
    if (entity && entity->getGeomExtents(extents) == eOk && extents.isValidExtents()) {
        const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
        if (std::abs(size.x) > kNoSize && std::abs(size.y) > kNoSize)
            return true;
    }
    write_message(tr("Height and width must both be positive."));
    return false;
}

// Accepts a region, a closed curve, or a curve whose start and end coincide. An object that is
// neither region nor curve is refused without a message.
bool CLuViewportCreator::setClosedClipEntity(const OdDbObjectId& boundary)
{
    const OdDbObjectPtr object = boundary.openObject();
    if (!object)
        return false;
    if (object->isKindOf(OdDbRegion::desc()))
        return true;
    const auto curve = OdDbCurve::cast(object);
    if (!curve)
        return false;
    // Returns without testing the area; createViewportWithClipEnt tests it for every boundary
    // before making the viewport.
    if (curve->isClosed())
        return true;
    OdGePoint3d start;
    OdGePoint3d end;
    // The points are compared within the library's tolerance, so ends that differ by rounding
    // still count as meeting.
    if (curve->getStartPoint(start) != eOk || curve->getEndPoint(end) != eOk || !start.isEqualTo(end)) {
        write_message(tr("Clip boundary must be closed."));
        return false;
    }
    // One with no area is refused before it is closed, so that a refusal leaves the user's entity as it was.
    if (!hasArea(boundary))
        return false;
    // Both kinds of flat polyline close alike.
    if (auto* planar = dynamic_cast<OdDbPlanarPolyline*>(object.get())) {
        // The object was opened for reading, so it must be upgraded before it is changed.
        // Boundaries that need no closing are never opened for writing here.
        planar->upgradeOpen();
        planar->setClosed(true);
    } else if (const auto spatial = OdDb3dPolyline::cast(object)) {
        spatial->upgradeOpen();
        spatial->makeClosed();
    }
    // Other kinds of curve whose ends meet are accepted as they are.
    return true;
}

OdSmartPtr<OdDbViewport> CLuViewportCreator::createViewportWithClipEnt(OdDbDatabase* database,
                                                                       const OdDbObjectId& boundary)
{
    // The user picked the boundary, so a flat one stays in the drawing.
    if (!hasArea(boundary))
        return nullptr;
    const auto entity = boundary.openAs<OdDbEntity>();
    OdGeExtents3d extents;
    // The result needs no check, because hasArea has just obtained valid extents from the same
    // entity. A box from (2,1) to (10,7) gives a viewport of 8 by 6 with its middle at (6,4).
    entity->getGeomExtents(extents);
    const OdGeVector3d size = extents.maxPoint() - extents.minPoint();
    const OdDbViewportPtr viewport =
        createViewport(database, std::abs(size.x), std::abs(size.y), extents.minPoint() + size * 0.5);
    // createViewport returns the viewport already in the sheet and open for writing, so the
    // boundary can be set at once.
    viewport->setNonRectClipEntityId(boundary);
    return viewport;
}

// Makes, appends and zooms one viewport, and returns it open for writing. Unlike the split methods
// it does not take over the model's coordinate system.
OdSmartPtr<OdDbViewport> CLuViewportCreator::createViewport(OdDbDatabase* database, double width, double height,
                                                            const OdGePoint3d& centre)
{
    CLuDatabase& drawing = luDatabase(database);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setDatabaseDefaults(&drawing, true);
    SetViewportParams(width, height, centre, viewport);
    freezeLayersInViewport(&drawing, viewport);
    OdDbObjectId id;
    {
        // The inner block releases the sheet as soon as the viewport is appended, before the
        // viewport is opened again.
        const OdDbBlockTableRecordPtr sheet = drawing.getPaperSpaceId().safeOpenObject(OdDb::kForWrite);
        id = sheet->appendOdDbEntity(viewport);
    }
    // A drawing whose scale list lacks its current scale leaves the viewport showing the drawing's.
    if (const OdDbAnnotationScalePtr scale = drawing.cannoscale())
        viewport->setAnnotationScale(scale.get());
    const OdDbViewportPtr reopened = id.safeOpenObject(OdDb::kForWrite);
    reopened->zoomExtents();
    return reopened;
}

void CLuViewportCreator::SetViewportParams(double width, double height, const OdGePoint3d& centre,
                                           OdSmartPtr<OdDbViewport> viewport)
{
    viewport->setWidth(width);
    viewport->setHeight(height);
    viewport->setCenterPoint(centre);
}

// Points 0 and 2 of the printable outline serve as opposite corners: (10,10) and (200,280) give
// the middle (105,145). With fewer than three points the outputs keep the values they came with.
void CLuViewportCreator::GetFitSize(OdSmartPtr<CLuDatabase> database, OdGePoint2d& minCorner, OdGePoint2d& maxCorner,
                                    OdGePoint3d& centre)
{
    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
    CLuLayoutControl::LayoutPaper(database->currentLayoutId(), paper, printable);
    if (printable.size() < 3)
        return;
    minCorner = OdGePoint2d(printable[0].x, printable[0].y);
    maxCorner = OdGePoint2d(printable[2].x, printable[2].y);
    centre = OdGePoint3d(minCorner.x + (maxCorner.x - minCorner.x) * 0.5,
                         minCorner.y + (maxCorner.y - minCorner.y) * 0.5, 0);
}

void CLuViewportCreator::changeCornersWithFitSize(OdGeExtents3d& extents, OdGePoint2d& minCorner,
                                                  OdGePoint2d& maxCorner, OdGePoint3d& firstCorner,
                                                  OdGePoint3d& secondCorner)
{
    firstCorner = OdGePoint3d(minCorner.x, minCorner.y, 0);
    secondCorner = OdGePoint3d(maxCorner.x, maxCorner.y, 0);
    // The extents arrive empty, so after both points they are exactly the printable rectangle. No
    // view is involved: these corners are already in the sheet's coordinates.
    extents.addPoint(firstCorner);
    extents.addPoint(secondCorner);
}

void CLuViewportCreator::calculateCenterPoint(CLuView* view, OdGeExtents3d& extents, OdGePoint3d& firstCorner,
                                              OdGePoint3d& secondCorner, OdGePoint3d& centre)
{
    // The middle and the extents must be taken before the corners are transformed below. They stay
    // in world coordinates and position the viewports, while the transformed corners serve to
    // measure width and height along the view's axes.
    centre = firstCorner + (secondCorner - firstCorner) * 0.5;
    extents.addPoint(firstCorner);
    extents.addPoint(secondCorner);
    // Without a view the corners stay as they are, and the sizes are measured in world
    // coordinates.
    if (view) {
        const OdGeMatrix3d toEye = view->GetWorldToEyeTransform();
        firstCorner.transformBy(toEye);
        secondCorner.transformBy(toEye);
    }
}

void CLuViewportCreator::write_message(const CLuString& text)
{
    // Silent when messages are switched off or no document is active; the refusal itself still
    // reaches the caller through the return value.
    if (m_messages && ACTIVE_DOCUMENT())
        GetLuSystemServices()->WriteMessage("\n" + text);
}

// The viewports must be prepared but not yet appended. Their sizes and middles are settled before
// place, because zooming to the extents fits the view to the size the viewport has at that moment.
void CLuViewportCreator::SplitViewportToTwo(OdDbDatabase* database, CLuString arrangement, OdGePoint3d& firstCorner,
                                            OdGePoint3d& secondCorner, OdGePoint3d& centre, OdGeExtents3d& extents,
                                            OdSmartPtr<OdDbViewport> first, OdSmartPtr<OdDbViewport> second)
{
    const OdDbViewportPtr viewports[] = {first, second};
    takeModelUcs(*database, viewports);
    share(find(twoViewports(), arrangement), firstCorner, secondCorner, centre, extents, viewports);
    place(*database, viewports);
}

void CLuViewportCreator::SplitViewportToThree(OdDbDatabase* database, CLuString arrangement, OdGePoint3d& firstCorner,
                                              OdGePoint3d& secondCorner, OdGePoint3d& centre, OdGeExtents3d& extents,
                                              OdSmartPtr<OdDbViewport> first, OdSmartPtr<OdDbViewport> second,
                                              OdSmartPtr<OdDbViewport> third)
{
    // This order pairs the viewports with the shares: for "_ABOVE" the first lies on top, the
    // second lower left and the third lower right.
    const OdDbViewportPtr viewports[] = {first, second, third};
    takeModelUcs(*database, viewports);
    share(find(threeViewports(), arrangement), firstCorner, secondCorner, centre, extents, viewports);
    place(*database, viewports);
}

void CLuViewportCreator::SplitViewportToFour(OdDbDatabase* database, OdGePoint3d& firstCorner,
                                             OdGePoint3d& secondCorner, OdGePoint3d& centre, OdGeExtents3d& extents,
                                             OdSmartPtr<OdDbViewport> first, OdSmartPtr<OdDbViewport> second,
                                             OdSmartPtr<OdDbViewport> third, OdSmartPtr<OdDbViewport> fourth)
{
    const OdDbViewportPtr viewports[] = {first, second, third, fourth};
    // The arrangement is passed directly, so here it cannot be null as it can after a search by
    // name.
    share(&fourViewports(), firstCorner, secondCorner, centre, extents, viewports);
    takeModelUcs(*database, viewports);
    place(*database, viewports);
}
