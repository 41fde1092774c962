/*
 * Turns the outline kept in a cloud's record into an entity, and lays the cloud again along such
 * an entity once it has been edited. On the way out, the record's shape word picks one builder,
 * which takes the outline items strictly in recorded order, and the result goes to the caller and,
 * on request, into one of two inherited maps keyed by object id. On the way back, `evaluateObject`
 * gathers settings from the record and the live cloud, stores them with both curves in the
 * inherited cloud base and then runs it. While REVCLOUDGRIPS is not 1 no record is read, so clouds
 * are handled like plain polylines.
 */
#include "boundary/grips/LuRevCloudUtilsImpl.h"

#include "boundary/clouds/LuCloudLinetype.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

using Data = CLOUDLINE_COMMAND_DATA;

bool boundaryGripsAreOn()
{
    return static_cast<std::uint16_t>(odGetVar(OdVar::REVCLOUDGRIPS)) == 1;
}

std::optional<CLuCloudRecord> recordOf(const OdDbObject* cloud)
{
    return boundaryGripsAreOn() ? CLuCloudRecord::of(cloud) : std::nullopt;
}

bool is(const CLuString& word, const char* name)
{
    return word.iCompare(name) == 0;
}

/// Reads the outline items of a record one by one; any item of another type than asked for ends it.
class OutlineItems {
public:
    explicit OutlineItems(OdResBufPtr first) : m_item(std::move(first)) {}

    // A mismatch returns null without moving on, so the item stays in front of the next read.
    std::optional<double> real(int code)
    {
        if (!m_item || m_item->restype() != code)
            return std::nullopt;
        return take()->getDouble();
    }
    std::optional<OdGePoint3d> point(int code)
    {
        if (!m_item || m_item->restype() != code)
            return std::nullopt;
        return take()->getPoint3d();
    }
    /// All the points left, in the order recorded; null when anything else is left.
    std::optional<OdGePoint3dArray> remainingPoints()
    {
        // With no items left the result is an empty array, not null, so callers have to check the
        // count themselves.
        OdGePoint3dArray points;
        while (m_item) {
            const auto point = this->point(OdResBuf::kDxfXdWorldXCoord);
            if (!point)
                return std::nullopt;
            points.append(*point);
        }
        return points;
    }

private:
    // Needs a current item, which both readers test first. The next item is fetched before the
    // member is replaced, and the returned pointer keeps the old one alive for reading its value.
    OdResBufPtr take() { return std::exchange(m_item, m_item->next()); }

    OdResBufPtr m_item;
};

/// Written the last first.
OdGePoint3dArray reversed(OdGePoint3dArray points)
{
    std::reverse(points.begin(), points.end());
    return points;
}

OdDbEntityPtr polylineThrough(const OdGePoint3dArray& points, const OdDbPolyline& cloud)
{
    // Also guards the `first()` below, which supplies the elevation.
    if (points.empty())
        return {};
    const OdDbPolylinePtr outline = OdDbPolyline::createObject();
    // No bulge is passed, so the outline has straight segments only, whatever arcs the cloud
    // itself has.
    for (const OdGePoint3d& point : points)
        outline->addVertexAt(outline->numVerts(), point.convert2d());
    outline->setClosed(cloud.isClosed());
    outline->setNormal(cloud.normal());
    // The points are in the cloud's plane system, with the elevation; a cloud rebuilt along it must not leave it.
    outline->setElevation(points.first().z);
    return outline;
}

OdDbEntityPtr ellipseOf(OutlineItems& items, const OdDbPolyline& cloud)
{
    // The reads must stay in this order, ratio, major axis, centre, because each one consumes an
    // item.
    const auto ratio = items.real(OdResBuf::kDxfXdReal);
    const auto majorAxis = items.point(OdResBuf::kDxfXdWorldXDisp);
    const auto center = items.point(OdResBuf::kDxfXdWorldXCoord);
    if (!ratio || !majorAxis || !center)
        return {};
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    // Recorded values that `set` rejects, such as an impossible ratio, give no boundary instead of
    // an exception that would reach the caller.
    try {
        ellipse->set(*center, cloud.normal(), majorAxis->asVector(), *ratio, 0, kTwoPi);
    } catch (const OdError&) {
        return {};
    }
    return ellipse;
}

OdDbEntityPtr circleOf(OutlineItems& items, const OdDbPolyline& cloud)
{
    // The radius is expected as a distance item, while the ellipse's ratio is a plain real; with
    // the other code the read fails.
    const auto radius = items.real(OdResBuf::kDxfXdDist);
    const auto center = items.point(OdResBuf::kDxfXdWorldXCoord);
    if (!radius || !center)
        return {};
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setCenter(*center);
    circle->setNormal(cloud.normal());
    circle->setRadius(*radius);
    return circle;
}

OdDbEntityPtr splineOf(OutlineItems& items)
{
    constexpr int kCubic = 3;
    const auto tolerance = items.real(OdResBuf::kDxfXdDist);
    // The end tangent is recorded ahead of the start tangent, matching the points, which are also
    // stored backwards. Items T2, T1, P3, P2, P1 become a fit through P1, P2, P3 that starts along
    // T1 and ends along T2.
    const auto endTangent = items.point(OdResBuf::kDxfXdWorldXDisp);
    const auto startTangent = items.point(OdResBuf::kDxfXdWorldXDisp);
    const auto fitPoints = items.remainingPoints();
    if (!tolerance || !endTangent || !startTangent || !fitPoints || fitPoints->size() < 2)
        return {};
    const OdDbSplinePtr spline = OdDbSpline::createObject();
    if (spline->setFitData(reversed(*fitPoints), kCubic, *tolerance, startTangent->asVector(),
                           endTangent->asVector()) != eOk)
        return {};
    // Two zero tangents stand for a closed spline; a single non-zero one leaves the spline as the
    // fit data made it.
    if (startTangent->asVector().isZeroLength() && endTangent->asVector().isZeroLength())
        oddbSplineMakeClosed(spline);
    return spline;
}

OdDbEntityPtr boundaryOf(const OdDbPolyline& cloud)
{
    // Null here means either no record or grips switched off. A shape word that none of the tests
    // below knows gives null too.
    const auto record = recordOf(&cloud);
    if (!record)
        return {};
    OutlineItems items(record->outline);
    const CLuString shape = record->shape();
    if (is(shape, "Rectangular") || is(shape, "Freehand") || is(shape, "Polygon")) {
        const auto points = items.remainingPoints();
        return points ? polylineThrough(reversed(*points), cloud) : OdDbEntityPtr();
    }
    if (is(shape, "Elliptical") || is(shape, "Ellipse"))
        return ellipseOf(items, cloud);
    if (is(shape, "Circle"))
        return circleOf(items, cloud);
    if (is(shape, "Spline"))
        return splineOf(items);
    return {};
}

OdDbEntityPtr openEntity(OdDbObjectId id, OdDb::OpenMode mode = OdDb::kForRead)
{
    return OdDbEntityPtr(id.openObject(mode));
}

bool isRepeatedCloud(const OdDbObject& cloud)
{
    // The first item of extended data is the application name, so the flag is the one after it.
    // Missing data or another item type counts as not repeated.
    const OdResBufPtr chain = cloud.xData(CLuCloudRecord::kRepeatedApplication);
    const OdResBufPtr value = chain ? chain->next() : nullptr;
    return value && value->restype() == OdResBuf::kDxfXdInteger16 && value->getInt16() != 0;
}

} // namespace

void CLuRevCloudUtilsImpl::createBoundaryLoops(OdDbEntityPtr entity, bool keep, bool secondary,
                                               OdDbEntityPtrArray& loops)
{
    // A null entity leaves both `loops` and the caches untouched.
    if (!entity)
        return;
    const OdDbPolylinePtr cloud = entity; // throws for anything else
    // The entry is appended even when null, and the cache then takes the whole array, including
    // whatever the caller had in it before.
    loops.append(boundaryOf(*cloud));
    if (keep)
        (secondary ? m_secondary : m_primary)[cloud->objectId()] = loops;
}

bool CLuRevCloudUtilsImpl::getBoundaryLoops(OdDbObjectId id, bool secondary, OdDbEntityPtrArray& loops)
{
    const OdDbEntityPtr entity = openEntity(id);
    const CLuDocument* active = ACTIVE_DOCUMENT();
    // Only a cloud in the active document's database is rebuilt on each call. It is stored in the
    // primary map whatever `secondary` says.
    if (entity && active && entity->database() == active->GetDatabase()) {
        createBoundaryLoops(entity, true, false, loops);
        return true;
    }
    // Reached by an entity of another drawing, by one met while no document is active, and by an
    // id that no longer opens but was asked for as secondary.
    if (entity || secondary) {
        secondaryLoops(entity, id, loops);
        return false;
    }
    // The id no longer opens, so the last primary loops stand in for it. Without such an entry the
    // result is true and `loops` stays as passed in, so true does not promise an entry.
    if (const auto cached = m_primary.find(id); cached != m_primary.end()) {
        loops = cached->second;
        return false;
    }
    return true;
}

void CLuRevCloudUtilsImpl::removeObject(OdDbObjectId id)
{
    // An id that does not open casts to null and keeps its entry, which `getBoundaryLoops` can
    // still serve. With grips off nothing is erased, as the entry says nothing about the mark
    // then.
    const OdDbPolylinePtr polyline = OdDbPolyline::cast(id.openObject());
    if (polyline && !CLuCloudRecord::isMarked(polyline) && boundaryGripsAreOn())
        m_primary.erase(id);
}

void CLuRevCloudUtilsImpl::evaluateObject(OdDbObjectId id, OdDbEntityPtrArray loops)
{
    const OdDbEntityPtr entity = openEntity(id, OdDb::kForWrite);
    const OdDbPolylinePtr cloud = OdDbPolyline::cast(entity);
    if (!cloud || loops.empty() || !loops.first())
        return;
    const OdDbCurvePtr outline = loops.first(); // throws for an entry that is no curve
    // An ellipse or spline of an earlier rebuild must not make this one list its own vertices.
    m_bCurveExploded = false;

    Data settings;
    // The side recorded for the arcs. Recorded true with the reverse flag set gives `positive`
    // false below, and the run's own turn brings it back to true.
    bool direction = false;
    const auto record = recordOf(cloud);
    if (record) {
        settings.m_nStyle = record->calligraphy ? Data::kCalligraphy : Data::kNormal;
        settings.m_bReverseArcs = record->reverse;
        settings.m_dRadius = record->radius;
        direction = record->direction;
        // A negative type is no usable value, so the default of the settings stays.
        if (const int type = record->cloudType(); type >= 0)
            settings.m_nCloudType = type;
        if (settings.m_nCloudType == Data::kObject && record->objectKind() != Data::kOther)
            settings.m_nObjectKind = record->objectKind();
    } else {
        // Without a record `direction` and the reverse flag are both false, so `positive` is
        // false, and the shape is empty, so a polyline outline sets no side at all.
        settings.m_nStyle = Data::kNormal;
        settings.m_dRadius = 0.0;
        settings.m_bReverseArcs = false;
    }
    // These come from the cloud as it is now, not from its record, so property changes made since
    // it was drawn survive the rebuild.
    settings.m_color = cloud->color();
    settings.m_strLinetype = cloud->linetype();
    settings.m_layerId = cloud->layerId();
    settings.m_nLineWeight = cloud->lineWeight();
    if (OdDbDatabase* database = cloud->database())
        settings.m_linetypeId = CLuCloudLinetype::find(*database, settings.m_strLinetype).id;

    // The record keeps the side that the arcs ended on, after a reverse flag turned them over; the run turns them
    // over by that flag once more.
    const bool positive = direction != settings.m_bReverseArcs;
    const CLuString shape = record ? record->shape() : CLuString();
    if (OdDbEllipse::cast(outline) || OdDbSpline::cast(outline)) {
        OdDbPolylinePtr flattened;
        // A failure leaves before the curves and settings are handed over and before the run, so
        // the cloud is not rebuilt.
        if (ExplodeSplineOrEllipse(outline, flattened) != 0)
            return;
        setIsBulgePositive(positive);
    } else if (OdDbPolyline::cast(outline)) {
        // Other shapes, and outlines that are circles, leave the arc side as the base already
        // holds it.
        if (is(shape, "Rectangular") || is(shape, "Freehand") || is(shape, "Polygon"))
            setIsBulgePositive(positive);
    }

    // The run gets its input through members, so both curves and the settings must be in place
    // before `cloudBaseMain`.
    setTempCurve(outline);
    setBaseCurve(cloud);
    setCloudSetting(settings);
    // This member outlives the call: it is set from this cloud's data for the one run and cleared
    // afterwards, so that a later run does not inherit it.
    m_bRepeatedCloud = isRepeatedCloud(*cloud);
    cloudBaseMain(false);
    m_bRepeatedCloud = false;
}
