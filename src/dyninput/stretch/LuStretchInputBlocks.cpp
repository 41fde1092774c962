/*
 * Finds out what a dragged grip of a dynamic block drives and turns the value typed for it into a
 * point. The block definition's parameter graph is read afresh on each call and matched to the
 * grip by position in world coordinates, which yields a kind and two points: the anchor and the
 * grip end. The drawing code uses these to place dimensions, and the accept step uses them to lay
 * the typed length or angle off from the anchor. Callers must check that two points came back
 * before using them.
 */
#include "dyninput/LuDynamicInputUtils.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/stretch/LuStretchInput.h"
#include "kernel/core/LuResult.h"
#include "kernel/editing/LuModuleDynBlocks.h"
#include "kernel/services/LuResources.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/geometry/OdGeMatrix3d.h"

using namespace LuDynamicInputValues;

bool CLuStretchInput::isDynamicBlock(OdDbObjectId id) const
{
    if (GetLuResources()->IsVeltraneEdition())
        return false;
    const OdSmartPtr<OdDbBlockReference> reference = id.openAs<OdDbBlockReference>();
    return reference && CLuModuleDynBlocks::IsDynamicBlock(*reference);
}

int CLuStretchInput::dynBlockGripType(OdDbObjectId id, OdGePoint3d gripPoint, QList<OdGePoint3d>& points) const
{
    using Graph = CLuModuleDynBlocks::Graph;
    using ParameterKind = CLuModuleDynBlocks::ParameterKind;
    using Kind = CLuModuleDynBlocks::GripKind;

    const OdSmartPtr<OdDbBlockReference> reference = id.openAs<OdDbBlockReference>();
    const OdSmartPtr<OdDbBlockTableRecord> block =
        reference ? reference->blockTableRecord().openAs<OdDbBlockTableRecord>() : nullptr;
    const std::optional<Graph> graph = block ? CLuModuleDynBlocks::ReadGraph(*block) : std::nullopt;
    // The list is not cleared on this path, so it is meaningful only when the result is not
    // kNoBlockGrip.
    if (!graph)
        return kNoBlockGrip;

    const OdGeMatrix3d toWorld = reference->blockTransform();
    points.clear();
    // The anchor is the parameter's point that is not at the grip, the grip end the one that is.
    const auto take = [&](const OdGePoint3d& first, const OdGePoint3d& second) {
        const OdGePoint3d a = toWorld * first;
        const OdGePoint3d b = toWorld * second;
        // For a parameter from (0,0) to (4,0), a grip at (4,0) has its anchor at (0,0), and a grip
        // at (0,0) has it at (4,0).
        if (!a.isEqualTo(gripPoint))
            points << a << b;
        else
            points << b << a;
    };
    for (const CLuModuleDynBlocks::Grip& grip : graph->grips) {
        if (!(toWorld * grip.location).isEqualTo(gripPoint))
            continue;
        const CLuModuleDynBlocks::Parameter* parameter = graph->parameterOf(grip);
        if (!parameter)
            return kNoBlockGrip;
        if (grip.kind == Kind::kRotation && parameter->kind == ParameterKind::kRotation) {
            take(parameter->first, parameter->second);
            return kBlockAngle;
        }
        if (grip.kind == Kind::kLinear && parameter->kind == ParameterKind::kLinear) {
            take(parameter->first, parameter->second);
            return kBlockLength;
        }
        if (parameter->kind == ParameterKind::kConstraint) {
            // A constraint whose tie is not known leaves the grip to the nodes after it.
            if (!parameter->tiedPoint)
                continue;
            // Needs no sorting as in `take`: the tied point is the anchor and the grip itself the
            // moving end.
            points << toWorld * *parameter->tiedPoint << gripPoint;
            return kBlockLength;
        }
        if (grip.kind == Kind::kXY && parameter->kind == ParameterKind::kXY) {
            take(parameter->first, parameter->second);
            return kBlockTwoLengths;
        }
        // The first grip at the point that has a parameter settles the matter; a pair of kinds not
        // listed above ends the search.
        return kNoBlockGrip;
    }
    return kNoBlockGrip;
}

bool CLuStretchInput::getDynBlockLockPoint(OdDbObjectId id, OdGePoint3d& point) const
{
    if (GetLuResources()->IsVeltraneEdition() || !isDynamicBlock(id) || !m_accepted || m_dragGrips.empty())
        return false;
    QList<OdGePoint3d> points;
    const int kind = dynBlockGripType(id, m_dragGrips.first()->point(), points);
    // Also catches a grip that drives nothing, for which the list has stayed empty.
    if (points.size() < 2)
        return false;
    const std::vector<CLuDynamicInputBox*> boxes = getObjectInputBoxArray(id);
    const OdGePoint3d& anchor = points[0];
    OdGeVector3d direction = points[1] - anchor;
    // Coinciding points leave a zero vector, which must not be normalized; any length then leads
    // back to the anchor.
    if (!direction.isZeroLength())
        direction.normalize();

    if (kind == kBlockAngle) {
        const CLuDynamicInputBox* box = CLuDynamicInputUtils::findInputType(DimAngleOnly, boxes);
        if (!box)
            return false;
        const double angle =
            box->state() == Typed ? box->previousValue() : CLuDynamicInputUtils::getAngleText(box->textString());
        // The turn is measured from the parameter's present direction and keeps its radius. With
        // anchor (0,0), grip end (2,0) and 90 degrees, the point is (0,2).
        point = anchor + direction.rotateBy(angle, OdGeVector3d::kZAxis) * anchor.distanceTo(points[1]);
        return true;
    }
    if (kind == kBlockLength) {
        const CLuDynamicInputBox* box = CLuDynamicInputUtils::findInputType(DimLengthOnly, boxes);
        if (!box)
            return false;
        int status = 0;
        double length = CLuDynamicInputUtils::getLinearText(box->textString(), status);
        if (status != LuResult::kNormal)
            length = box->previousValue();
        // With anchor (1,0), grip end (4,0) and a typed 5, the point is (6,0).
        point = anchor + direction * length;
        return true;
    }
    // A grip that drives two lengths ends here and leaves the caller's point untouched.
    return false;
}
