#pragma once

#include "sdk/entities/dimensions/OdDbDimension.h"

/// The length of the arc between two points about a centre, on the side where the arc point lies.
class OdDbArcDimension : public OdDbDimension {
    ODRX_DECLARE_MEMBERS(OdDbArcDimension);

    OdGePoint3d xLine1Point() const { return point(kFirst); }
    void setXLine1Point(const OdGePoint3d& to) { setPoint(kFirst, to); }
    OdGePoint3d xLine2Point() const { return point(kSecond); }
    void setXLine2Point(const OdGePoint3d& to) { setPoint(kSecond, to); }
    OdGePoint3d centerPoint() const { return point(kThird); }
    void setCenterPoint(const OdGePoint3d& to) { setPoint(kThird, to); }

    /// On the dimension arc.
    OdGePoint3d arcPoint() const { return point(kMain); }
    void setArcPoint(const OdGePoint3d& to) { setPoint(kMain, to); }
    /// Where on the measured arc the measured part starts and ends, as the arc's parameters; a partial length measures
    /// less than the whole arc.
    double arcStartParam() const { return m_startAngle; }
    double arcEndParam() const { return m_endAngle; }
    void setArcParams(double start, double end);
    bool isPartial() const { return m_isPartial; }
    /// A leader from its first point, on the measured arc, to its second, by the text.
    void setHasLeader(bool on);
    void setLeader1Point(const OdGePoint3d& to) { setPoint(kFourth, to); }
    void setLeader2Point(const OdGePoint3d& to) { setPoint(kFifth, to); }

    double measurement() const override;
    void describe(OdDbFiler& filer) override;

protected:
    Type type() const override { return kThreePointAngular; }
    std::vector<Point> definitionPoints() const override { return {kFirst, kSecond, kThird, kMain}; }
    void transformInPlane(const OdGeMatrix2d& matrix) override;
    OdResult buildPicture(OdDimPicture& picture) const override;

private:
    bool m_isPartial = false;
    double m_startAngle = 0;
    double m_endAngle = 0;
    bool m_hasLeader = false;
};

using OdDbArcDimensionPtr = OdSmartPtr<OdDbArcDimension>;
