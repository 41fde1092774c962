#include "core/editing/LuCopyCommands.h"
#include "core/editing/LuTransformSelection.h"
#include "core/selection/LuSelectionRequests.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/graphics/OdGiWorldDraw.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"

#include <optional>

namespace workbench {
namespace {

/// Shows the entities where the point under the cursor would take them.
class TransformPreview : public CLuEdInputTracker {
public:
    using Maker = std::function<OdGeMatrix3d(const OdGePoint3d& cursor)>;

    TransformPreview(const OdDbObjectIdArray& ids, Maker make)
        : m_ids(ids.begin(), ids.begin() + std::min(ids.size(), kMostShown)), m_make(std::move(make))
    {}

    void setValue(const OdGePoint3d& point) override { m_matrix = m_make(point); }

    bool subWorldDraw(OdGiWorldDraw* draw) const override
    {
        if (m_matrix.isSingular())
            return true;
        const OdGiModelTransform moved(draw->geometry(), m_matrix);
        for (const OdDbObjectId id : m_ids) {
            if (const OdDbObjectPtr entity = id.openObject())
                draw->geometry().draw(entity);
        }
        return true;
    }

private:
    /// More would make the cursor lag.
    static constexpr int kMostShown = 2000;

    const OdDbObjectIdArray m_ids;
    Maker m_make;
    OdGeMatrix3d m_matrix;
};

/// Asks how the entities are to be transformed, once the base point is known.
using AskMatrix = OdGeMatrix3d (*)(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base);

OdGeMatrix3d askDestination(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    const auto moveTo = [&](const OdGePoint3d& point) { return OdGeMatrix3d::translation(point - base); };
    TransformPreview preview(ids, moveTo);
    OdGePoint3d destination;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(context.GetUserIO()->GetPoint("Specify destination", nullptr, &base, &destination, &preview));
    return moveTo(destination);
}

OdGeMatrix3d askRotation(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    const OdGeMatrix3d axes = context.GetDatabase()->GetUserToWorld();
    const auto turnBy = [&](double angle) { return OdGeMatrix3d::rotation(angle, axes.getCsZAxis(), base); };
    TransformPreview preview(
        ids, [&](const OdGePoint3d& point) { return turnBy((axes.inverse() * (point - base)).convert2d().angle()); });
    double angle = 0;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty);
    unlessCancelled(context.GetUserIO()->GetAngle("Specify rotation angle", nullptr, &base, &angle, nullptr, &preview));
    return turnBy(angle);
}

OdGeMatrix3d askScaling(CLuCommandContext& context, const OdDbObjectIdArray& ids, const OdGePoint3d& base)
{
    TransformPreview preview(
        ids, [&](const OdGePoint3d& point) { return OdGeMatrix3d::scaling(point.distanceTo(base), base); });
    double factor = 1;
    context.GetUserIO()->SetInputFlags(CLuUserIO::kNoEmpty | CLuUserIO::kNoZero | CLuUserIO::kNoNegative);
    unlessCancelled(context.GetUserIO()->GetDist("Specify scale factor", nullptr, &base, &factor, nullptr, &preview));
    return OdGeMatrix3d::scaling(factor, base);
}

struct Edit {
    OdDbObjectIdArray ids;
    OdGeMatrix3d matrix;
};

/// Nothing when the user selects nothing.
std::optional<Edit> askEdit(CLuCommandContext& context, AskMatrix askMatrix)
{
    CLuHighlightArray ids(context.GetDocument());
    unlessCancelled(GetLuSelectionSetIds(&context, ids, "Specify entities", CLuSelectionSet::kRejectLocked, {}));
    if (ids.empty())
        return std::nullopt;
    return Edit{ids, askMatrix(context, ids, askPoint(*context.GetUserIO(), "Specify base point"))};
}

template <AskMatrix askMatrix>
int transform(CLuCommandContext& context)
{
    if (const std::optional<Edit> edit = askEdit(context, askMatrix))
        TransformSelectionSet(context.GetDatabase(), edit->ids, edit->matrix, false);
    return LuResult::kNormal;
}

/// A hatch that is not copied does not follow the copies of its boundary.
OdDbObjectIdArray hatchesOn(const OdDbObjectIdArray& ids)
{
    OdDbObjectIdArray reactors;
    for (const OdDbObjectId id : ids)
        reactors.append(id.safeOpenObject()->getPersistentReactors());
    reactors.removeIf([](OdDbObjectId id) { return !id.openAs<OdDbHatch>(); });
    return reactors;
}

int copy(CLuCommandContext& context)
{
    if (std::optional<Edit> edit = askEdit(context, askDestination)) {
        CLuDatabase* database = context.GetDatabase();
        const auto result = static_cast<OdResult>(CLuCopyCommands::CopyEntities(
            database, edit->ids, edit->matrix, database->GetActiveBlockId().safeOpenObject(), hatchesOn(edit->ids),
            database->GetWorkingPlane(), false));
        if (result != eOk)
            throw OdError(result, odResultDescription(result) + ". Nothing was copied.");
    }
    return LuResult::kNormal;
}

const CommandGroup
    group("Modify",
          {
              {"MOVE", "Move", "Moves entities", transform<askDestination>, CLuCommand::kUsesSelection},
              {"COPY", "Copy", "Copies entities to another place", copy, CLuCommand::kUsesSelection},
              {"ROTATE", "Rotate", "Turns entities about a point", transform<askRotation>, CLuCommand::kUsesSelection},
              {"SCALE", "Scale", "Enlarges or reduces entities about a point", transform<askScaling>,
               CLuCommand::kUsesSelection},
          });

} // namespace
} // namespace workbench
