/*
 * Holds the vertices of a planar polyline as separate objects and trades them with the base class
 * as plain values. vertices copies the objects of a set into values; replaceVertices writes values
 * back and fits the spline anew if its editable vertices changed. When loading, describe works out
 * the type from the flags and the smoothing, and subLoaded then gives the default widths to
 * vertices that had none.
 */
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"

#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDb2dPolyline, OdDbCurve, "AcDb2dPolyline", "POLYLINE");

using namespace OdDbPolylineRecord;

void OdDb2dPolyline::setPolyType(OdDb::Poly2dType type)
{
    assertWriteEnabled();
    m_type = type;
}

std::vector<OdDb2dVertexPtr> OdDb2dPolyline::open(VertexSet set, OdDb::OpenMode mode) const
{
    if (set == VertexSet::All)
        return openVertices(mode);
    return set == VertexSet::Shown ? openShownVertices(mode) : openEditableVertices(mode);
}

OdDb2dPolyline::Vertices OdDb2dPolyline::vertices(VertexSet set) const
{
    Vertices values;
    // The height is dropped here; replaceVertices sets it again from m_elevation.
    for (const VertexPtr& vertex : open(set, OdDb::kForRead))
        values.append({vertex->position().convert2d(), vertex->bulge(), vertex->startWidth(), vertex->endWidth()});
    return values;
}

void OdDb2dPolyline::replaceVertices(VertexSet set, const Vertices& values)
{
    assertWriteEnabled();
    std::vector<VertexPtr> objects = open(set, OdDb::kForWrite);
    // Existing objects are used again in order, and only the difference is erased or appended at
    // the end: 5 objects for 3 values lose the last two.
    for (; std::ssize(objects) > values.size(); objects.pop_back())
        objects.back()->erase();
    while (std::ssize(objects) < values.size())
        appendVertex(objects.emplace_back(OdDb2dVertex::createObject()));

    for (int index = 0; index < values.size(); ++index) {
        objects[index]->setPosition(OdGePoint3d(values[index].point, m_elevation));
        objects[index]->setBulge(values[index].bulge);
        objects[index]->setStartWidth(values[index].startWidth);
        objects[index]->setEndWidth(values[index].endWidth);
    }
    // The fitted vertices follow from the editable ones, so only a change to the latter calls for
    // a new fit.
    if (set == VertexSet::Editable && isSplineFit())
        refitSpline(m_type == OdDb::k2dQuadSplinePoly ? 2 : 3, isClosed());
}

void OdDb2dPolyline::describe(OdDbFiler& filer)
{
    describeHead("AcDb2dPolyline", filer, &m_elevation);
    describeThickness(filer);
    int flags = isSplineFit() ? kSplineFit : m_type == OdDb::k2dFitCurvePoly ? kCurveFit : 0;
    int smoothing = !isSplineFit() ? kNotSmoothed : m_type == OdDb::k2dQuadSplinePoly ? kQuadratic : kCubic;
    describeFlags(filer, flags);
    filer.optional(40, m_defaultStartWidth, 0.0);
    filer.optional(41, m_defaultEndWidth, 0.0);
    filer.optional(75, smoothing, kNotSmoothed);
    describeNormal(filer);
    describeVertices(filer);

    if (!filer.isLoading())
        return;
    // The smoothing counts only with the spline bit, and any value but quadratic is taken as
    // cubic.
    if (flags & kSplineFit)
        m_type = smoothing == kQuadratic ? OdDb::k2dQuadSplinePoly : OdDb::k2dCubicSplinePoly;
    else
        m_type = flags & kCurveFit ? OdDb::k2dFitCurvePoly : OdDb::k2dSimplePoly;
}

bool OdDb2dPolyline::subLoaded()
{
    const std::vector<VertexPtr> loaded = openVertices();
    for (const VertexPtr& vertex : loaded) {
        // A negative width is the mark of a vertex whose file gave none.
        if (vertex->m_startWidth < 0)
            vertex->m_startWidth = std::max(m_defaultStartWidth, 0.0);
        if (vertex->m_endWidth < 0)
            vertex->m_endWidth = std::max(m_defaultEndWidth, 0.0);
    }
    // Each vertex now has its own widths, so the defaults must not be written out again.
    m_defaultStartWidth = m_defaultEndWidth = 0;
    return !loaded.empty();
}
