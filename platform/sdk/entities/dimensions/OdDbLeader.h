#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/dimensions/OdDbDimStyledEntity.h"

/// An arrow that leads from a feature to a note, in straight segments or as a spline. Its grips are its vertices.
class OdDbLeader : public OdDbDimStyledEntity {
    ODRX_DECLARE_MEMBERS(OdDbLeader);

    enum AnnoType : int { kMText = 0, kFcf = 1, kBlockRef = 2, kNoAnno = 3 };

    /// The arrowhead is at the first.
    int numVertices() const { return m_vertices.size(); }
    OdGePoint3d vertexAt(int index) const { return m_vertices[index]; }
    void setVertexAt(int index, const OdGePoint3d& point);
    void appendVertex(const OdGePoint3d& point);
    void setHasArrowHead(bool has);
    OdGeVector3d normal() const { return m_normal; }

    OdResult explode(OdDbEntityPtrArray& parts) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    std::vector<Edge> edges() const override { return edgesOfCurveParts(); }
    OdResult getOsnapPoints(OdDb::OsnapMode mode, OdGsMarker marker, const OdGePoint3d& pickPoint,
                            const OdGePoint3d& lastPoint, const OdGeMatrix3d& worldToEye,
                            OdGePoint3dArray& points) const override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;
    void describe(OdDbFiler& filer) override;
    void subCloned(const OdDbIdMapping& mapping) override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    OdDbEntityPtr arrowhead(const OdGeVector3d& pointing) const;
    /// The line under a note that stands above the leader; of no length when there is none.
    OdGeVector3d underline() const;

    OdGePoint3dArray m_vertices;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdDbFileForm<OdGeVector3d> m_normalInFile;
    OdGeVector3d m_horizontal = OdGeVector3d::kXAxis;
    OdGeVector3d m_blockOffset;
    OdGeVector3d m_annotationOffset;
    OdDbObjectId m_annotation;
    AnnoType m_annotationType = kNoAnno;
    double m_annotationWidth = 0;
    double m_annotationHeight = 0;
    bool m_hasArrowhead = true;
    bool m_isSplined = false;
    bool m_hasHookLine = false;
    /// The hook line runs from the note along the horizontal direction, so the note lies against it.
    bool m_hookAlongHorizontal = false;
};

using OdDbLeaderPtr = OdSmartPtr<OdDbLeader>;
