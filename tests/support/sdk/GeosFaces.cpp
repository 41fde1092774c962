/*
 * Nodes the lines and circles together and polygonizes them once, in the constructor; the queries
 * then only read the collection of faces kept in the handles. Everything goes through the
 * reentrant GEOS C API with one context per object, so each geometry is made, read and destroyed
 * with the same context.
 */
#include "GeosFaces.h"

#include "sdk/geometry/OdGeConstants.h"

#include <geos_c.h>

struct GeosFaces::Handles {
    GEOSContextHandle_t context = GEOS_init_r();
    GEOSGeometry* faces = nullptr;

    // The faces go before the context, since destroying a geometry still needs the context it was
    // made with.
    ~Handles()
    {
        if (faces)
            GEOSGeom_destroy_r(context, faces);
        GEOS_finish_r(context);
    }

    // The line string takes over the coordinate sequence, so only the returned geometry is left to
    // own, and that falls to the caller.
    GEOSGeometry* lineString(const std::vector<OdGePoint2d>& points) const
    {
        GEOSCoordSequence* sequence = GEOSCoordSeq_create_r(context, static_cast<unsigned>(points.size()), 2);
        for (unsigned index = 0; index < points.size(); ++index)
            GEOSCoordSeq_setXY_r(context, sequence, index, points[index].x, points[index].y);
        return GEOSGeom_createLineString_r(context, sequence);
    }
};

GeosFaces::GeosFaces(const std::vector<Line>& lines, const std::vector<Circle>& circles, int pointsPerCircle)
    : m_handles(std::make_unique<Handles>())
{
    std::vector<GEOSGeometry*> parts;
    for (const Line& line : lines)
        parts.push_back(m_handles->lineString({line.start, line.end}));
    for (const Circle& circle : circles) {
        std::vector<OdGePoint2d> points;
        // One step more than there are points, with the last wrapped back to angle 0: at 720
        // points, index 720 repeats index 0 exactly. An angle of a full turn could differ in the
        // last digits and leave the ring open.
        for (int index = 0; index <= pointsPerCircle; ++index) {
            const double angle = kTwoPi * (index % pointsPerCircle) / pointsPerCircle;
            points.push_back(circle.center + OdGeVector2d::polar(angle, circle.radius));
        }
        parts.push_back(m_handles->lineString(points));
    }
    GEOSContextHandle_t context = m_handles->context;
    // The collection takes over the parts, so destroying it frees them too.
    GEOSGeometry* all =
        GEOSGeom_createCollection_r(context, GEOS_MULTILINESTRING, parts.data(), static_cast<unsigned>(parts.size()));
    // Polygonizing needs lines that meet only at their ends; noding splits them wherever they
    // cross.
    GEOSGeometry* noded = GEOSNode_r(context, all);
    GEOSGeom_destroy_r(context, all);
    const GEOSGeometry* pieces[] = {noded};
    // Polygonizing only reads its input, so the noded lines are destroyed here afterwards.
    m_handles->faces = GEOSPolygonize_r(context, pieces, 1);
    GEOSGeom_destroy_r(context, noded);
}

GeosFaces::~GeosFaces() = default;

std::size_t GeosFaces::faceCount() const
{
    return GEOSGetNumGeometries_r(m_handles->context, m_handles->faces);
}

std::optional<double> GeosFaces::areaAround(const OdGePoint2d& point) const
{
    GEOSContextHandle_t context = m_handles->context;
    GEOSGeometry* probe = GEOSGeom_createPointFromXY_r(context, point.x, point.y);
    std::optional<double> result;
    for (int index = 0; index < GEOSGetNumGeometries_r(context, m_handles->faces) && !result; ++index) {
        const GEOSGeometry* face = GEOSGetGeometryN_r(context, m_handles->faces, index);
        // GEOS answers 2 for an error, hence the comparison with 1. A point on a face's boundary
        // is not contained in it, so a point on an edge gets no area.
        if (GEOSContains_r(context, face, probe) == 1) {
            double area = 0;
            GEOSArea_r(context, face, &area);
            result = area;
        }
    }
    GEOSGeom_destroy_r(context, probe);
    return result;
}
