#pragma once

#include "sdk/entities/dimensions/OdDbDimStyledEntity.h"

/// A feature control frame: the boxes that state a geometric tolerance. In its text a line feed begins a row and "%%v"
/// a box; a box holds formatted text, and one that is empty is left out.
class OdDbFcf : public OdDbDimStyledEntity {
    ODRX_DECLARE_MEMBERS(OdDbFcf);

    OdString text() const { return m_text; }
    void setText(const OdString& text);
    /// The middle of the first row's left side.
    OdGePoint3d location() const { return m_location; }
    void setLocation(const OdGePoint3d& location);
    OdGeVector3d normal() const { return m_normal; }
    OdGeVector3d direction() const { return m_direction; }
    /// Both are made unit vectors at right angles. Throws eInvalidInput for a normal of no length.
    void setOrientation(const OdGeVector3d& normal, const OdGeVector3d& direction);

    /// Lines and MTexts.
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

protected:
    /// Scaling changes the overall scale.
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;

private:
    void explodeRow(const QString& row, const OdGePoint3d& start, double textHeight, OdDbEntityPtrArray& parts) const;

    OdString m_text;
    OdGePoint3d m_location;
    OdGeVector3d m_normal = OdGeVector3d::kZAxis;
    OdGeVector3d m_direction = OdGeVector3d::kXAxis;
};

using OdDbFcfPtr = OdSmartPtr<OdDbFcf>;
