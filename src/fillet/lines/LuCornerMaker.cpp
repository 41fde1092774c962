/*
 * Turns a helper's fillet or chamfer parameters into a corner between two straight entities in
 * plane coordinates, and puts the result into the drawing. make builds the corner and trims it if
 * the mode asks for it; append and report are the two ways to go on, for a built corner and for a
 * failed one.
 */
#include "fillet/lines/LuCornerMaker.h"

#include "sdk/geometry/OdGeLineSeg3d.h"
#include "sdk/geometry/OdGePlane.h"

using LuLines::Corner;
using LuLines::Result;

namespace {

LuLines::ChamferSize chamferSizeOf(const CLuFilletChamferHelper& helper)
{
    // Every method other than two distances is taken as a length on the first line and an angle.
    if (helper.m_nChamferMethod == CLuFilletChamferHelper::kTwoDistances)
        return {.distance1 = helper.m_dDistance1, .distance2 = helper.m_dDistance2};
    return {.byAngle = true, .distance1 = helper.m_dLength, .angle = helper.m_dAngle};
}

} // namespace

bool CLuCornerMaker::hasNoSize() const
{
    // Two distances of 0 and 5 still make a chamfer; both have to be exactly 0 for a sharp corner.
    const LuLines::ChamferSize size = chamferSizeOf(m_helper);
    return isFillet() ? m_helper.m_dRadius == 0 : size.distance1 == 0 && size.distance2 == 0;
}

Corner CLuCornerMaker::makeUntrimmed(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2,
                                     const OdGePoint2d& pick1, const OdGePoint2d& pick2) const
{
    if (isFillet())
        return LuLines::fillet(line1, line2, pick1, pick2, m_helper.m_dRadius);
    if (m_operation == Operation::kChamfer)
        return LuLines::chamfer(line1, line2, pick1, pick2, chamferSizeOf(m_helper));
    return {};
}

Corner CLuCornerMaker::makeTrimmed(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                                   const OdGePoint2d& pick2) const
{
    Corner corner = makeUntrimmed(line1, line2, pick1, pick2);
    // A cap over parallel lines comes with the result kParallel, so its arc is what sets it apart
    // from a failure; it is trimmed like a built corner.
    const bool isCap = corner.result == Result::kParallel && corner.arc;
    if (corner.isBuilt() || isCap)
        LuLines::trim(corner, line1, line2);
    return corner;
}

Corner CLuCornerMaker::make(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                            const OdGePoint2d& pick2) const
{
    return trims() ? makeTrimmed(line1, line2, pick1, pick2) : makeUntrimmed(line1, line2, pick1, pick2);
}

void CLuCornerMaker::append(const Corner& corner, const OdGePlane& plane, OdDbCurvePtr source1,
                            OdDbCurvePtr source2) const
{
    if (corner.arc) {
        // The lifted arc is still in plane coordinates, and a clockwise one is reversed there
        // before it is moved to the world.
        OdGeCircArc3d arc = corner.arc->lifted();
        if (corner.arc->isClockWise())
            arc.reverseParam();
        m_helper.CreateDbArc(arc.transformBy(OdGeMatrix3d::planeToWorld(plane)), source1, source2);
    } else if (!corner.isSharp()) {
        // Without an arc the corner is a chamfer, drawn between its points on both lines.
        const OdGeLineSeg3d line(plane.evalPoint(corner.first.point), plane.evalPoint(corner.second.point));
        m_helper.CreateDbLine(line, source1, source2);
    }
}

void CLuCornerMaker::report(Result result) const
{
    // Results without a message pass in silence, so callers can hand over whatever result they
    // got.
    if (result == Result::kInvalidAngle)
        m_helper.write_message(CLuFilletChamferHelper::tr("Invalid chamfer angle"));
    else if (result == Result::kTooShort && isFillet())
        m_helper.ReportNoValidFillet();
    else if (result == Result::kTooShort)
        m_helper.write_message(CLuFilletChamferHelper::tr("Distance is too large."));
}
