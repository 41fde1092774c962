/*
 * Fillets two picked curves of which at least one is an ellipse or a spline. Each curve is classed
 * by kind and the pair is sorted with the lower kind first, so that one chain of tests finds the
 * helper's operation for either order of picks. Other pairs are turned down before the undo record
 * starts.
 */
#include "workbench/host/SplineFillets.h"

#include "fillet/LuFilletChamferHelper.h"
#include "fillet/LuGeometry.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbEndlessLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/geometry/OdGeNurbCurve3d.h"

namespace workbench {
namespace {

/// In the order in which the operations take their curves.
enum class Kind { kOther, kLinear, kCircular, kEllipse, kStraightSpline, kSpline };

Kind kindOf(const OdDbCurve* curve)
{
    // A spline without geometry matches none of the later casts either, and a null curve fails
    // them all: both end as kOther.
    if (const auto* spline = dynamic_cast<const OdDbSpline*>(curve); spline && !spline->isNull())
        return spline->geometry()->isLinear() ? Kind::kStraightSpline : Kind::kSpline;
    if (dynamic_cast<const OdDbEllipse*>(curve))
        return Kind::kEllipse;
    if (dynamic_cast<const OdDbCircularCurve*>(curve))
        return Kind::kCircular;
    const bool linear = dynamic_cast<const OdDbLine*>(curve) || dynamic_cast<const OdDbEndlessLine*>(curve);
    return linear ? Kind::kLinear : Kind::kOther;
}

struct Picked {
    OdDbCurvePtr curve;
    OdGePoint3d point;
    // Worked out from the curve when the pair is built, so curve must stay declared before it.
    Kind kind = kindOf(curve);
};

/// Of several corners, the user's second pick chooses, as it does between two splines.
void dispatch(CLuFilletChamferHelper& helper, const Picked& a, const Picked& b, bool swapped)
{
    const bool withEllipse = b.kind == Kind::kEllipse;
    // Relies on a.kind not being above b.kind, and on b being an ellipse or a spline: what reaches
    // the last branch is two splines, straight or not.
    if (a.kind == Kind::kLinear && withEllipse)
        helper.FilletLinearElliptical(a.curve, b.curve, a.point, b.point);
    else if (a.kind == Kind::kLinear)
        helper.FilletLinearSpline(a.curve, b.curve, a.point, b.point);
    else if (a.kind == Kind::kCircular && withEllipse)
        helper.FilletCircularEllipse(a.curve, b.curve, a.point, b.point);
    else if (a.kind == Kind::kCircular)
        helper.FilletCircularSpline(a.curve, b.curve, a.point, b.point);
    else if (withEllipse)
        helper.FilletEllipses(a.curve, b.curve, a.point, b.point, swapped);
    else if (a.kind == Kind::kEllipse)
        helper.FilletEllipseSpline(a.curve, b.curve, a.point, b.point, !swapped);
    else
        helper.FilletSplines(a.curve, b.curve, a.point, b.point);
}

} // namespace

bool filletEllipseOrSpline(CLuDocument* document, OdDbBlockTableRecord* block, const OdDbObjectIdArray& ids,
                           const OdGePoint3dArray& picks)
{
    Picked first{ids[0].openAs<OdDbCurve>(OdDb::kForWrite), picks[0]};
    Picked second{ids[1].openAs<OdDbCurve>(OdDb::kForWrite), picks[1]};
    // A spline picked before a line compares 1 with 5 and is swapped, point included; equal kinds
    // keep the order of the picks.
    const bool swapped = second.kind < first.kind;
    if (swapped)
        std::swap(first, second);
    // After the sort a kOther curve is always in first. A line with an arc has second.kind 2,
    // below kEllipse at 3, and is refused.
    if (first.kind == Kind::kOther || second.kind < Kind::kEllipse || ids[0] == ids[1])
        return false;
    const OdGeMatrix3d worldToEye = document->GetActiveView()->GetWorldToEyeTransform();
    for (Picked* picked : {&first, &second})
        picked->point = LuGeometry::SnapOnto(*picked->curve, picked->point, worldToEye);

    constexpr bool kWithMessages = true;
    CLuDatabase& database = *document->GetDatabase();
    auto helper = CLuFilletChamferHelper::ForDocument(document, block, kWithMessages);
    helper.m_dRadius = database.get(OdVar::FILLETRAD);
    helper.m_nTrimMode = database.get(OdVar::TRIMMODE);
    helper.ModifyParams(document->GetInputContext()->GetHitTestInfo());
    database.startUndoRecord();
    dispatch(helper, first, second, swapped);
    // Says that the pair was taken on; the helper's outcome is not looked at.
    return true;
}

} // namespace workbench
