/*
 * Treats a flat list of vertices as a grid of rows and columns, which may close on itself in
 * either direction. shownRows cuts the list into rows and repeats points where the grid closes;
 * explode makes faces from neighbouring rows, and threads makes the lines that edges and drawing
 * share. Size, closure and smoothing therefore affect all of these through that one method.
 */
#include "sdk/entities/surfaces/OdDbPolygonMesh.h"

#include "sdk/database/edges/OdDbEdges.h"
#include "sdk/entities/curves/polylines/OdDbPolyType.h"
#include "sdk/entities/surfaces/OdDbFace.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "sdk/runtime/OdRxClass.h"

ODRX_DEFINE_STORED_MEMBERS(OdDbPolygonMesh, OdDbEntity, "AcDbPolygonMesh", "POLYLINE");

using namespace OdDbPolylineRecord;

// Changes only how the vertices are divided into rows; none is added or removed.
void OdDbPolygonMesh::setSize(int m, int n)
{
    assertWriteEnabled();
    m_rows = m;
    m_columns = n;
}

bool OdDbPolygonMesh::isMClosed() const
{
    return m_flags & kClosed;
}

bool OdDbPolygonMesh::isNClosed() const
{
    return m_flags & kClosedInN;
}

void OdDbPolygonMesh::setClosed(bool inM, bool inN)
{
    assertWriteEnabled();
    // Both bits are cleared first, so closing in M alone also opens N. The other flags stay.
    m_flags = (m_flags & ~(kClosed | kClosedInN)) | (inM ? kClosed : 0) | (inN ? kClosedInN : 0);
}

bool OdDbPolygonMesh::isSmoothed() const
{
    // The flag alone is not enough: some vertices must also be left out of those shown.
    return (m_flags & kSplineFit) && openShownVertices().size() < openVertices().size();
}

std::vector<OdGePoint3dArray> OdDbPolygonMesh::shownRows() const
{
    const OdGePoint3dArray points = positionsOf(openShownVertices());
    const int width = isSmoothed() ? m_smoothColumns : m_columns;
    std::vector<OdGePoint3dArray> rows;
    // An incomplete last row is left out, and a width of zero gives no rows instead of an endless
    // loop.
    for (int first = 0; width > 0 && first + width <= points.size(); first += width) {
        rows.emplace_back(points.begin() + first, points.begin() + first + width);
        if (isNClosed())
            rows.back().append(points[first]);
    }
    // This comes after the rows are closed in N, so the repeated row is closed too. A grid of 3 by
    // 4 closed both ways comes out as 4 rows of 5 points.
    if (isMClosed() && !rows.empty())
        rows.push_back(rows.front());
    return rows;
}

std::vector<OdGePoint3dArray> OdDbPolygonMesh::threads() const
{
    const std::vector<OdGePoint3dArray> rows = shownRows();
    if (rows.empty())
        return {};
    // The repeated row and column are skipped as lines of their own, or they would be drawn twice,
    // but the lines that cross them still run through them to close. A grid of 3 by 4 gives 7
    // lines, closed or open.
    std::vector<OdGePoint3dArray> lines(rows.begin(), rows.end() - (isMClosed() ? 1 : 0));
    for (int column = 0; column < rows.front().size() - (isNClosed() ? 1 : 0); ++column) {
        OdGePoint3dArray& line = lines.emplace_back();
        for (const OdGePoint3dArray& row : rows)
            line.append(row[column]);
    }
    return lines;
}

OdResult OdDbPolygonMesh::explode(OdDbEntityPtrArray& parts) const
{
    const std::vector<OdGePoint3dArray> rows = shownRows();
    for (std::size_t row = 1; row < rows.size(); ++row) {
        for (int column = 1; column < rows[row].size(); ++column) {
            const OdDbFacePtr face = OdDbFace::createObject();
            face->setPropertiesFrom(this);
            // The corners go round the cell, not row by row, so that the sides do not cross. A
            // grid of 3 by 4 gives 6 faces when open and 12 when closed both ways.
            face->setVertexAt(0, rows[row - 1][column - 1]);
            face->setVertexAt(1, rows[row - 1][column]);
            face->setVertexAt(2, rows[row][column]);
            face->setVertexAt(3, rows[row][column - 1]);
            parts.append(face);
        }
    }
    return rows.size() > 1 ? eOk : eDegenerateGeometry;
}

std::vector<OdDbEntity::Edge> OdDbPolygonMesh::edges() const
{
    std::vector<Edge> found;
    for (const OdGePoint3dArray& thread : threads()) {
        for (Edge& edge : OdDbEdges::through({thread.begin(), thread.end()}, false))
            found.push_back({std::move(edge.curve)});
    }
    return found;
}

OdResult OdDbPolygonMesh::subTransformBy(const OdGeMatrix3d& matrix)
{
    transformVertices(matrix);
    return eOk;
}

OdResult OdDbPolygonMesh::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(positionsOf(openEditableVertices()));
    return eOk;
}

OdResult OdDbPolygonMesh::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    // A smoothed mesh leaves the move to OdDbEntity. Otherwise the indexes count along the same
    // editable vertices that getGripPoints lists.
    if (isSmoothed())
        return OdDbEntity::moveGripPointsAt(indexes, offset);
    moveVertices(openEditableVertices(OdDb::kForWrite), indexes, offset);
    return eOk;
}

bool OdDbPolygonMesh::subWorldDraw(OdGiWorldDraw* draw) const
{
    for (const OdGePoint3dArray& thread : threads())
        draw->geometry().polyline({thread.begin(), thread.end()});
    return true;
}

void OdDbPolygonMesh::describe(OdDbFiler& filer)
{
    describeHead("AcDbPolygonMesh", filer);
    // The bit that marks a polygon mesh is added to the stored value and taken off again on
    // reading, so m_flags does not pick it up from a file.
    filer.converted(
        70, m_flags, [](int flags) { return flags | kPolygonMesh; },
        [](int stored) { return static_cast<std::int16_t>(stored & ~kPolygonMesh); });
    filer.field(71, m_rows);
    filer.field(72, m_columns);
    filer.optional(73, m_smoothRows, 0);
    filer.optional(74, m_smoothColumns, 0);
    filer.optional(75, m_smoothing, kNotSmoothed);
    describeVertices(filer);
}
