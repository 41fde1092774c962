/*
 * Turns a list of vertices and face records into faces, and draws and explodes the mesh through
 * them. Vertices and records share one owned list; openCorners filters out the records, and the
 * numbers in a record count along what remains. Grips use that same filtered list, so their
 * indexes agree between reading and moving.
 */
#include "sdk/entities/surfaces/OdDbPolyFaceMesh.h"

#include "sdk/entities/curves/polylines/OdDbPolyType.h"
#include "sdk/entities/surfaces/OdDbFaceRecord.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPolyFaceMesh, OdDbEntity, "AcDbPolyFaceMesh", "POLYLINE");

namespace {

// Null when the record starts with zero or names a vertex beyond the list. A zero later on repeats
// the number before it, so 1, 2, 3, 0 becomes a triangle whose last two corners coincide. The sign
// hides only the side that starts at the corner: -2 still takes the second point.
OdDbFacePtr faceOf(const OdDbFaceRecord& record, const OdGePoint3dArray& points)
{
    const OdDbFacePtr face = OdDbFace::createObject();
    face->setPropertiesFrom(&record);
    // Wider than the stored numbers, so that std::abs cannot overflow on the lowest of them.
    std::int64_t number = 0;
    for (int corner = 0; corner < OdDbFace::kCorners; ++corner) {
        if (record.corners()[corner] != 0)
            number = record.corners()[corner];
        if (number == 0 || std::abs(number) > points.size())
            return nullptr;
        face->setVertexAt(corner, points[static_cast<int>(std::abs(number)) - 1]);
        face->setEdgeVisibleAt(corner, number > 0);
    }
    return face;
}

} // namespace

std::vector<OdDbVertexPtr> OdDbPolyFaceMesh::openCorners(OdDb::OpenMode mode) const
{
    std::vector<VertexPtr> vertices = openVertices(mode);
    std::erase_if(vertices, [](const VertexPtr& vertex) { return vertex->isKindOf(OdDbFaceRecord::desc()); });
    return vertices;
}

OdResult OdDbPolyFaceMesh::explode(OdDbEntityPtrArray& parts) const
{
    const OdGePoint3dArray points = positionsOf(openCorners());
    // The caller's array may already hold entities, so success is judged by what was added here.
    const int before = parts.size();
    for (const VertexPtr& vertex : openVertices()) {
        const OdDbFaceRecordPtr record = OdDbFaceRecord::cast(vertex);
        if (const OdDbFacePtr face = record ? faceOf(*record, points) : nullptr)
            parts.append(face);
    }
    return parts.size() > before ? eOk : eDegenerateGeometry;
}

OdResult OdDbPolyFaceMesh::subTransformBy(const OdGeMatrix3d& matrix)
{
    transformVertices(matrix);
    return eOk;
}

OdResult OdDbPolyFaceMesh::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(positionsOf(openCorners()));
    return eOk;
}

OdResult OdDbPolyFaceMesh::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    moveVertices(openCorners(OdDb::kForWrite), indexes, offset);
    return eOk;
}

bool OdDbPolyFaceMesh::subWorldDraw(OdGiWorldDraw* draw) const
{
    // Read before the loop, since each face overwrites the colour in the traits. Faces coloured by
    // layer take this one.
    const OdCmEntityColor meshColor = draw->subEntityTraits().trueColor();
    OdDbEntityPtrArray faces;
    explode(faces);
    for (const OdDbEntityPtr& face : std::as_const(faces)) {
        draw->subEntityTraits().setTrueColor(face->color().isByLayer() ? meshColor : face->color().entityColor());
        face->subWorldDraw(draw);
    }
    return true;
}

void OdDbPolyFaceMesh::describe(OdDbFiler& filer)
{
    describeHead("AcDbPolyFaceMesh", filer);
    if (filer.isFile()) {
        // The counts are only hints, and their groups are short.
        constexpr std::size_t kLargestCount = std::numeric_limits<std::int16_t>::max();
        int flags = OdDbPolylineRecord::kPolyFaceMesh;
        const std::size_t corners = openCorners().size();
        // A mesh of 40000 vertices gives 32767 here. The counts are locals, so whatever a filer
        // puts in them is not kept by the mesh.
        std::size_t counts[] = {std::min(corners, kLargestCount),
                                std::min(openVertices().size() - corners, kLargestCount)};
        filer.field(70, flags);
        filer.field(71, counts[0]);
        filer.field(72, counts[1]);
    }
    describeVertices(filer);
}
