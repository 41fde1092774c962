#pragma once

#include "fillet/lines/LuLineCorner.h"

/// Fillets or chamfers straight entities by a helper's parameters. All that differs between the two is in here.
class CLuCornerMaker {
public:
    using Operation = CLuFilletChamferHelper::Operation;

    CLuCornerMaker(const CLuFilletChamferHelper& helper, Operation operation) : m_helper(helper), m_operation(operation)
    {}

    bool isFillet() const { return m_operation == Operation::kFillet; }
    bool trims() const { return m_helper.m_nTrimMode != 0; }
    /// The parameters ask for a sharp corner.
    bool hasNoSize() const;

    /// Trimmed if the helper's trim mode is on.
    LuLines::Corner make(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                         const OdGePoint2d& pick2) const;
    /// Trimmed whatever the trim mode.
    LuLines::Corner makeTrimmed(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                                const OdGePoint2d& pick2) const;

    /// Adds the corner's arc or line to the drawing; nothing for a sharp one.
    void append(const LuLines::Corner& corner, const OdGePlane& plane, OdDbCurvePtr source1,
                OdDbCurvePtr source2) const;
    /// Writes why a corner was not built, for the results that have a message.
    void report(LuLines::Result result) const;

private:
    LuLines::Corner makeUntrimmed(const OdGeLinearEnt2d& line1, const OdGeLinearEnt2d& line2, const OdGePoint2d& pick1,
                                  const OdGePoint2d& pick2) const;

    const CLuFilletChamferHelper& m_helper;
    Operation m_operation;
};
