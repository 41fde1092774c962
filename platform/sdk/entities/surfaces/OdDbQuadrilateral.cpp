#include "sdk/entities/surfaces/OdDbQuadrilateral.h"

#include "sdk/database/edges/OdDbEdges.h"
#include "sdk/entities/OdDbPlaneFields.h"

OdResult OdDbQuadrilateral::getCorner(int index, OdGePoint3d& point) const
{
    if (index < 0 || index >= kCorners)
        return eInvalidIndex;
    point = m_corners[index];
    return eOk;
}

OdResult OdDbQuadrilateral::setCorner(int index, const OdGePoint3d& point)
{
    if (index < 0 || index >= kCorners)
        return eInvalidIndex;
    assertWriteEnabled();
    m_corners[index] = point;
    return eOk;
}

std::vector<OdDbEntity::Edge> OdDbQuadrilateral::edges() const
{
    return OdDbEdges::through(outline(), true);
}

OdResult OdDbQuadrilateral::subTransformBy(const OdGeMatrix3d& matrix)
{
    assertWriteEnabled();
    for (OdGePoint3d& corner : m_corners)
        corner.transformBy(matrix);
    return eOk;
}

OdResult OdDbQuadrilateral::getGripPoints(OdGePoint3dArray& points) const
{
    points.append(OdGePoint3dArray(m_corners.begin(), m_corners.end()));
    return eOk;
}

OdResult OdDbQuadrilateral::moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset)
{
    assertWriteEnabled();
    for (int index = 0; index < kCorners; ++index) {
        if (indexes.contains(index))
            m_corners[index] += offset;
    }
    return eOk;
}

void OdDbQuadrilateral::describeCorners(OdDbFiler& filer, const OdGeVector3d& normal)
{
    for (int index = 0; index < kCorners; ++index) {
        if (!OdDbPlaneFields::describePlanePoint(filer, 10 + index, m_corners[index], m_cornersInFile[index], normal) &&
            filer.isLoading() && index > 0)
            m_corners[index] = m_corners[index - 1];
    }
}
