/*
 * Writes the extended data that ties a finished cloud to the outline it was made from. One
 * overload serves clouds that are polylines and stores the settings, then the outline in ellipse,
 * circle, spline or vertex form; the other serves block references and writes a shorter record.
 * Both register the application name, build a chain and attach it. The polyline overload reads the
 * engine's curve members and then resets two of its flags, so those members must be set before
 * each call.
 */
#include "boundary/clouds/LuCloudBase.h"
#include "boundary/clouds/LuCloudRecord.h"
#include "kernel/documents/LuDocument.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/curves/polylines/OdDb3dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"

namespace {

using Data = CLOUDLINE_COMMAND_DATA;

/// The points of the vertex form, each in the polyline's own plane coordinates with its elevation, the last first.
void addVertices(OdResBufBuilder& chain, const OdDbPolyline& polyline)
{
    const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(polyline.normal());
    // An empty polyline starts at -1 and adds nothing.
    for (int index = polyline.numVerts() - 1; index >= 0; --index) {
        OdGePoint3d point;
        polyline.getPointAt(index, point);
        chain.add(OdResBuf::kDxfXdWorldXCoord, toPlane * point);
    }
}

void addSpline(OdResBufBuilder& chain, const OdDbSpline& spline)
{
    OdGePoint3dArray fitPoints;
    int degree = 0;
    double fitTolerance = 0;
    bool hasTangents = false;
    OdGeVector3d startTangent;
    OdGeVector3d endTangent;
    OdGe::KnotParameterization parameterization{};
    // Without fit data the defaults stand: the record gets a zero tolerance, two zero vectors and
    // no points.
    if (spline.hasFitData())
        spline.getFitData(fitPoints, degree, fitTolerance, hasTangents, startTangent, endTangent, parameterization);
    // Tangents that the spline does not declare are still written, as zero vectors, so the points
    // always begin at the fourth item.
    if (!hasTangents)
        startTangent = endTangent = OdGeVector3d();
    // The end tangent goes before the start tangent, in step with the points, which also run from
    // last to first.
    chain.add(OdResBuf::kDxfXdDist, fitTolerance)
        .add(OdResBuf::kDxfXdWorldXDisp, endTangent)
        .add(OdResBuf::kDxfXdWorldXDisp, startTangent);
    for (int index = fitPoints.size() - 1; index >= 0; --index)
        chain.add(OdResBuf::kDxfXdWorldXCoord, fitPoints[index]);
}

} // namespace

void CLuCloudBase::attachXdata(OdDbPolylinePtr& polyline, CLOUDLINE_COMMAND_DATA data)
{
    // A polyline that already resides in a database uses that one, and a new one uses the target
    // database. Without a polyline or a database nothing is written.
    OdDbDatabase* database = !polyline ? nullptr : polyline->isDBRO() ? polyline->database() : targetDatabase();
    if (!database)
        return;
    // Extended data can be attached only under a name that the database has registered.
    database->newRegApp(CLuCloudRecord::kApplication);

    OdResBufBuilder chain;
    chain.add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kApplication);
    const CLuString kind = CLuCloudRecord::kindWord(data.m_nCloudType);
    if (!kind.isEmpty())
        chain.add(OdResBuf::kDxfXdAsciiString, kind);
    const CLuString objectWord = CLuCloudRecord::objectWord(data.m_nObjectKind);
    // The word is left out for an object kind that has none. The reader notices this by type code,
    // as it then meets an integer where the string would be.
    if (data.m_nCloudType == Data::kObject && !objectWord.isEmpty())
        chain.add(OdResBuf::kDxfXdAsciiString, objectWord);
    // The order is the one in which CLuCloudRecord::read takes the values back. Calligraphy on,
    // arcs not reversed and positive bulges give 1, 0, 1, followed by the radius.
    chain.add(OdResBuf::kDxfXdInteger16, std::int16_t(isStyleCalligraphy() ? 1 : 0))
        .add(OdResBuf::kDxfXdInteger16, std::int16_t(data.m_bReverseArcs ? 1 : 0))
        .add(OdResBuf::kDxfXdInteger16, std::int16_t(m_bIsBulgePositive ? 1 : 0))
        .add(OdResBuf::kDxfXdReal, data.m_dRadius);

    // The form follows the settings, where the outline is of the kind that they name.
    const bool fromObject = data.m_nCloudType == Data::kObject;
    // An ellipse is recognised by the curve alone, while a circle or a spline also needs the
    // matching object kind. A circle under any other setting therefore falls through to the vertex
    // form.
    const OdDbEllipsePtr ellipse = OdDbEllipse::cast(m_pTempCurve);
    const OdDbCirclePtr circle =
        fromObject && data.m_nObjectKind == Data::kCircle ? OdDbCircle::cast(m_pTempCurve) : OdDbCirclePtr();
    const OdDbSplinePtr spline =
        fromObject && data.m_nObjectKind == Data::kSpline ? OdDbSpline::cast(m_pTempCurve) : OdDbSplinePtr();
    bool vertexForm = false;
    if (ellipse) {
        chain.add(OdResBuf::kDxfXdReal, ellipse->radiusRatio())
            .add(OdResBuf::kDxfXdWorldXDisp, ellipse->majorAxis())
            .add(OdResBuf::kDxfXdWorldXCoord, ellipse->center());
    } else if (circle) {
        chain.add(OdResBuf::kDxfXdDist, circle->radius()).add(OdResBuf::kDxfXdWorldXCoord, circle->center());
    } else if (spline) {
        addSpline(chain, *spline);
    } else {
        vertexForm = true;
        // An exploded curve or a repeated cloud is described by the base curve, any other by the
        // temporary one. If the chosen curve is not a polyline, the record ends with the radius.
        const bool ownVertices = m_bCurveExploded || m_bRepeatedCloud;
        if (const OdDbPolylinePtr source = OdDbPolyline::cast(ownVertices ? m_pBaseCurve : m_pTempCurve))
            addVertices(chain, *source);
    }
    // Whatever form was written, the next cloud of this engine describes its own outline.
    m_bCurveExploded = false;
    polyline->setXData(chain.first());

    // The mark has an application name of its own because setXData replaces only the data of the
    // application it names, so the record attached above stays in place.
    if (vertexForm && data.m_bRepeated && !m_bRepeatedCloud) {
        database->newRegApp(CLuCloudRecord::kRepeatedApplication);
        polyline->setXData(OdResBufBuilder()
                               .add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kRepeatedApplication)
                               .add(OdResBuf::kDxfXdInteger16, std::int16_t(1))
                               .first());
    }
    // Reset only now, since the chain above has to record the side that was used for this cloud.
    m_bIsBulgePositive = true;
}

void CLuCloudBase::attachXdata(OdSmartPtr<OdDbBlockReference> reference, CLOUDLINE_COMMAND_DATA data)
{
    OdDbDatabase* database = !reference ? nullptr : reference->isDBRO() ? reference->database() : targetDatabase();
    if (!database)
        return;
    database->newRegApp(CLuCloudRecord::kApplication);

    // Rectangular and freehand keep their own word; every other type, a cloud made from an object
    // included, is recorded as elliptical.
    const int kind = data.m_nCloudType == Data::kRectangular || data.m_nCloudType == Data::kFreehand
                         ? data.m_nCloudType
                         : int(Data::kElliptical);
    OdResBufBuilder chain;
    // The radius follows the kind word directly, with a distance code. CLuCloudRecord::read
    // expects two integers there and returns null for this record, while isMarked, which looks
    // just for a second item, still recognises the reference.
    chain.add(OdResBuf::kDxfRegAppName, CLuCloudRecord::kApplication)
        .add(OdResBuf::kDxfXdAsciiString, CLuCloudRecord::kindWord(kind))
        .add(OdResBuf::kDxfXdDist, data.m_dRadius);
    // A base curve of another type adds no points, and the record then ends with the radius.
    if (const OdDb3dPolylinePtr outline = OdDb3dPolyline::cast(m_pBaseCurve)) {
        const OdGePoint3dArray points = outline->points();
        for (int index = points.size() - 1; index >= 0; --index)
            chain.add(OdResBuf::kDxfXdWorldXCoord, points[index]);
    }
    reference->setXData(chain.first());
}
