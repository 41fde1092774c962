#pragma once

#include "sdk/database/OdDbFileForm.h"
#include "sdk/entities/curves/OdDbExtrudedCurve.h"

class OdGeCircArc3d;
struct OdDbPlaneImage;

/// What a circle and an arc share. Angles count from the x axis of the plane system of the normal.
class OdDbCircularCurve : public OdDbExtrudedCurve {
public:
    OdGePoint3d center() const { return m_center; }
    void setCenter(const OdGePoint3d& center);
    double radius() const { return m_radius; }
    /// The sign is dropped. With a radius of zero the curve is a point.
    void setRadius(double radius);

    /// The same curve with the same parameters.
    virtual OdGeCircArc3d geometry() const = 0;

    OdDbCurvePath path() const override;
    OdResult getOffsetCurves(double distance, OdDbEntityPtrArray& curves) const override;
    OdResult getPlane(OdGePlane& plane, OdDb::Planarity& planarity) const override;
    OdResult getTransformedCopy(const OdGeMatrix3d& matrix, OdDbEntityPtr& copy) const override;
    bool subWorldDraw(OdGiWorldDraw* draw) const override;

protected:
    OdResult subTransformBy(const OdGeMatrix3d& matrix) override;
    OdDbCurvePtr subCurve(double from, double to) const override;
    OdGeCircArc3d arcBetween(double startAngle, double endAngle) const;
    double angleOf(const OdGePoint3d& point) const;
    /// Moves the plane, the centre and the radius.
    virtual void transformCircle(const OdGeMatrix3d& matrix, const OdDbPlaneImage& image);
    void describeCircle(OdDbFiler& filer);

private:
    OdGePoint3d m_center;
    OdDbFileForm<OdGePoint3d> m_centerInFile;
    double m_radius = 0;
};
