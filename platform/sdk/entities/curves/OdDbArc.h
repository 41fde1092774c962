#pragma once

#include "sdk/entities/curves/OdDbCircularCurve.h"

/// A circular arc, counter-clockwise about its normal. Its grips are the start, the end, the middle and the centre.
class OdDbArc : public OdDbCircularCurve {
    ODRX_DECLARE_MEMBERS(OdDbArc);

    /// The angles are kept in [0, 2 pi), so the end angle may be the smaller one. The end parameter never is.
    double startAngle() const { return m_startAngle; }
    void setStartAngle(double angle);
    double endAngle() const { return m_endAngle; }
    void setEndAngle(double angle);
    /// Takes the centre, the radius, the normal and the ends of an arc.
    void setFrom(const OdGeCircArc3d& arc);

    OdGeCircArc3d geometry() const override;
    OdResult extend(bool atStart, const OdGePoint3d& toPoint) override;
    OdResult reverseCurve() override;
    OdResult getGripPoints(OdGePoint3dArray& points) const override;
    OdResult moveGripPointsAt(const OdIntArray& indexes, const OdGeVector3d& offset) override;
    void describe(OdDbFiler& filer) override;

protected:
    void transformCircle(const OdGeMatrix3d& matrix, const OdDbPlaneImage& image) override;

private:
    double m_startAngle = 0;
    double m_endAngle = 0;
    OdDbFileForm<double> m_startInFile;
    OdDbFileForm<double> m_endInFile;
};

using OdDbArcPtr = OdSmartPtr<OdDbArc>;
