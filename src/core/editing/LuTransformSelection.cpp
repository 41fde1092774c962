/*
 * Applies one matrix to a selection in two passes inside one transaction. The first pass
 * transforms the members, takes the pictures of notes along, detaches member hatches whose
 * boundary stays behind, and collects the hatches outside the set that react to a member. The
 * second pass moves those hatches, whole or loop by loop, depending on how much of their boundary
 * came along. Both passes ask the same membership test, which rests on the ids that the
 * modification filter let through.
 */
#include "core/editing/LuTransformSelection.h"

#include "core/editing/LuHatchSeeds.h"
#include "core/editing/LuPictureNote.h"
#include "kernel/editing/LuAssocPatternUtils.h"
#include "kernel/editing/LuBoundaryUtils.h"
#include "kernel/editing/LuModificationFilterManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/undo/OdDbTransaction.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/images/OdDbRasterImage.h"
#include "sdk/geometry/OdGeBoundBlock3d.h"
#include "sdk/runtime/OdRxClass.h"

#include <QCoreApplication>

#include <algorithm>
#include <array>
#include <optional>
#include <unordered_set>

namespace {

constexpr double kNegligible = 1e-10;
const OdString kCloudApplication = QStringLiteral("PE_CLOUD");

OdDbObjectIdArray hatchesFollowing(const OdDbEntity& entity)
{
    OdDbObjectIdArray hatches = entity.getPersistentReactors();
    // Other objects can react to an entity too, so an id that does not open as a hatch is dropped.
    hatches.removeIf([](OdDbObjectId id) { return !id.openAs<OdDbHatch>(); });
    return hatches;
}

bool isSameAngle(double first, double second)
{
    // The shorter way round the circle counts: 1 and 359 degrees are 2 apart, not 358.
    const double apart = OdGe::normalizeAngle(first - second);
    return std::min(apart, 2 * kPi - apart) <= OdGeContext::gTol.equalVector();
}

void ignoreNextEvaluation(CLuBoundaryUtils::Kind kind)
{
    if (CLuBoundaryUtils* utils = GetLuBoundaryUtils(kind))
        utils->ignoreObjectEvaluation(true);
}

OdResult transformDimension(OdDbDimension& dimension, const OdGeMatrix3d& matrix)
{
    // Read before transformBy, which can turn this direction along with the dimension.
    const double horizontal = dimension.horizontalRotation();
    const OdGeVector3d normal = dimension.normal();
    // A rotation about z leaves the normal (0, 0, 1) as it is, and the old horizontal still makes
    // sense. Half a turn about x gives (0, 0, -1); the old angle would then be measured in a
    // flipped plane, so the transformed one is kept. Ordinate dimensions keep theirs in either
    // case.
    const bool staysInPlane =
        (matrix * normal).isCodirectionalTo(normal) && !dimension.isKindOf(OdDbOrdinateDimension::desc());
    if (const OdResult result = dimension.transformBy(matrix); result != eOk)
        return result;
    if (!staysInPlane || isSameAngle(dimension.horizontalRotation(), horizontal))
        return eOk;
    dimension.setHorizontalRotation(horizontal);
    // At once, as a moved grip does: the objects that show grips hold the dimension open. A picture that cannot be
    // drawn anew keeps the one that was transformed.
    if (dimension.isDBRO())
        dimension.recomputeDimBlock(false);
    else
        dimension.recomputeDrawnPicture();
    return eOk;
}

/// The error names the entity, which the user has to find in a selection of any size.
void transformOrRefuse(OdDbEntity& entity, const OdGeMatrix3d& matrix)
{
    const OdResult result = TransformEntity(entity, matrix);
    if (result == eOk)
        return;
    const auto proxy = OdDbProxyEntity::cast(&entity);
    // The promise that nothing was changed rests on the transaction in TransformSelectionSet,
    // which this exception leaves uncommitted. A caller that catches it inside that transaction
    // and goes on would break the promise.
    throw OdError(
        result,
        QCoreApplication::translate("CLuCommand", "%1 [%2] cannot be transformed in this way. Nothing was changed.")
            .arg(proxy ? proxy->originalDxfName() : entity.isA()->dxfName(), entity.objectId().getHandle().ascii()));
}

void transformWithView(OdDbViewport& viewport, const OdGeMatrix3d& matrix)
{
    // Centre and height are saved first, because transformBy overwrites both and the view is
    // adjusted by how much they changed.
    const OdGePoint3d formerCenter = viewport.centerPoint();
    const double formerHeight = viewport.height();
    const OdResult result = viewport.transformBy(matrix);

    // The view grows with the frame, so that the scale holds: a frame going from 100 to 200 high
    // turns a view height of 50 into 100, and the ratio stays 2.
    const double viewHeight = viewport.viewHeight() * viewport.height() / formerHeight;
    const double scale = viewport.customScale();
    const auto isUsable = [](double size) { return std::abs(size) > kNegligible; };
    // The scale is a divisor below, and a frame or view without size can show nothing, so a value
    // near zero ends the transform before the view is touched.
    if (result != eOk ||
        !std::ranges::all_of(std::array{viewport.width(), viewport.height(), viewHeight, scale}, isUsable))
        throw OdError(eInvalidInput);

    // The step is measured on the sheet and has to be converted to the view's units. A plain move
    // by (10, 0) at scale 2 shifts the view centre by (5, 0), so the model keeps its place on the
    // sheet while the frame slides over it.
    const OdGeVector2d step = (viewport.centerPoint() - formerCenter).convert2d();
    viewport.setViewHeight(viewHeight);
    viewport.setViewCenter(viewport.viewCenter() + step * (matrix.scale() / scale));
}

/// One matrix applied to a set of entities.
class Transformation {
public:
    Transformation(const OdDbObjectIdArray& ids, const OdGeMatrix3d& matrix) : m_ids(ids), m_matrix(matrix) {}

    void transformMember(OdDbEntity& entity)
    {
        // The transform comes first, because the picture and pattern steps below read the
        // reference's new position.
        transformOrRefuse(entity, m_matrix);
        for (const OdDbObjectId hatch : hatchesFollowing(entity)) {
            // The insertion reports whether the hatch is new, so one that reacts to several
            // members is queued once.
            if (!isMember(hatch) && m_isDependent.insert(hatch).second)
                m_dependents.push_back(hatch);
        }

        if (const auto reference = OdDbBlockReference::cast(&entity)) {
            bringPictureAlong(*reference);
            updatePattern(*reference);
        } else if (const auto hatch = OdDbHatch::cast(&entity)) {
            detachUnlessBoundaryCame(*hatch);
        } else if (entity.isKindOf(OdDbPolyline::desc()) && entity.xData(kCloudApplication)) {
            ignoreNextEvaluation(CLuBoundaryUtils::kRevisionCloud);
        }
    }

    /// The hatches outside the set that follow its members.
    void transformDependents() const
    {
        // Meant to run once after the last member, when the list is complete. A hatch bounded by
        // four moved lines then gets the matrix once, not four times.
        for (const OdDbObjectId id : m_dependents) {
            if (const auto hatch = id.openAs<OdDbHatch>(OdDb::kForWrite))
                followBoundary(*hatch);
        }
    }

    int detachedHatchCount() const { return m_detachedHatches; }

private:
    bool isMember(OdDbObjectId id) const
    {
        if (!m_members)
            m_members.emplace(m_ids.begin(), m_ids.end());
        return m_members->contains(id);
    }

    bool areMembers(const OdDbObjectIdArray& ids) const
    {
        // True for an empty list, so a member hatch without boundary objects is neither detached
        // nor counted.
        return std::ranges::all_of(ids, [this](OdDbObjectId id) { return isMember(id); });
    }

    /// The image keeps its size and direction. One that is in the set itself must not move twice.
    void bringPictureAlong(const OdDbBlockReference& note) const
    {
        const auto record = CLuPictureNoteRecord::Read(&note);
        if (!record || isMember(record->image))
            return;
        if (const auto image = record->image.openAs<OdDbRasterImage>(OdDb::kForWrite)) {
            OdGePoint3d origin;
            OdGeVector3d width, height;
            image->getOrientation(origin, width, height);
            image->setOrientation(note.position(), width, height);
        }
    }

    void updatePattern(const OdDbBlockReference& reference) const
    {
        CLuAssocPatternUtils* patterns = CLuAssocPatternUtils::Get();
        // Only the size of the x factor matters, so a mirrored -2 counts as 2. Factors up to 1
        // leave the pattern alone.
        const double scale = std::abs(reference.scaleFactors().sx);
        if (patterns && scale > 1 + kNegligible && patterns->IsAssocPattern(&reference))
            patterns->UpdatePattern(reference.objectId(), m_matrix, reference.position(), scale);
    }

    void detachUnlessBoundaryCame(OdDbHatch& hatch)
    {
        // Asked before the hatch may be detached below, so it concerns a hatch that arrived
        // without a boundary relation.
        if (!hatch.associative())
            ignoreNextEvaluation(CLuBoundaryUtils::kHatch);
        OdDbObjectIdArray boundary;
        hatch.getAssocObjIds(boundary);
        // A single object left behind is enough: with lines A, B and C as the boundary and only A
        // and B in the set, the relation is given up.
        if (!areMembers(boundary)) {
            hatch.setAssociative(false);
            ++m_detachedHatches;
        }
    }

    void followBoundary(OdDbHatch& hatch) const
    {
        OdDbObjectIdArray boundary;
        hatch.getAssocObjIds(boundary);
        // A copy of a boundary may still name the original's hatch, which is none of its business.
        if (std::ranges::none_of(boundary, [this](OdDbObjectId id) { return isMember(id); }))
            return;
        // With the complete boundary in the set, the hatch is transformed as one object, and a
        // refusal stops the operation as it does for a member.
        if (areMembers(boundary))
            return transformOrRefuse(hatch, m_matrix);

        // Only part of the boundary came along. If the objects of an island moved but not those of
        // the outer loop, the island's loop follows them and the outer loop stays.
        for (int loop = 0; loop < hatch.numLoops(); ++loop) {
            hatch.getAssocObjIdsAt(loop, boundary);
            if (!areMembers(boundary))
                continue;
            transformSeedOfLoop(hatch, loop, m_matrix);
            if (!boundary.empty())
                hatch.transformLoopAt(loop, m_matrix);
        }
    }

    const OdDbObjectIdArray m_ids;
    /// Made at the first question: lines, arcs and the like ask none, and a million of them would wait for it.
    mutable std::optional<std::unordered_set<OdDbObjectId>> m_members;
    const OdGeMatrix3d m_matrix;
    // Holds the order in which the hatches were first met, while the hash set beside it answers
    // quickly whether one is already listed.
    std::vector<OdDbObjectId> m_dependents;
    std::unordered_set<OdDbObjectId> m_isDependent;
    int m_detachedHatches = 0;
};

} // namespace

void TransformSelectionSet(CLuDatabase* db, const OdDbObjectIdArray& ids, const OdGeMatrix3d& xform, bool viewportMode)
{
    OdDbTransaction transaction(db);
    // Stays alive through both passes and the commit, as this code moves the hatches itself.
    const OdDbHatch::FollowingPause hatchesMovedHere;
    // From here on the filtered list is the set. An object that the filter holds back counts as
    // staying behind, so a member hatch that it bounds is detached.
    const OdDbObjectIdArray modifiable = CLuModificationFilterManager::GetManager()->FilterObjects(ids);
    Transformation transformation(modifiable, xform);
    for (const OdDbObjectId id : modifiable) {
        const auto entity = id.openAs<OdDbEntity>(OdDb::kForWrite);
        // In viewport mode a viewport does not go through transformMember, because its view has to
        // be adjusted together with its frame.
        if (const auto viewport = viewportMode ? OdDbViewport::cast(entity) : nullptr)
            transformWithView(*viewport, xform);
        else if (entity)
            transformation.transformMember(*entity);
    }
    transformation.transformDependents();
    transaction.commit();

    // Written after the commit, so a transform that was given up reports no detached hatch.
    for (int hatch = 0; hatch < transformation.detachedHatchCount(); ++hatch) {
        GetLuSystemServices()->WriteMessage("\n");
        GetLuSystemServices()->WriteMessage(
            QCoreApplication::translate("CLuCommandHatchEdit", "Hatch boundary relation removed."));
    }
}

OdResult TransformEntity(OdDbEntity& entity, const OdGeMatrix3d& matrix)
{
    // Dimensions take the longer way that restores their horizontal direction. Failure comes back
    // as a code here, and transformOrRefuse is what turns it into an exception for a selection.
    const auto dimension = OdDbDimension::cast(&entity);
    return dimension ? transformDimension(*dimension, matrix) : entity.transformBy(matrix);
}

void HandleHatches(OdDbEntityPtr& entity, OdDbObjectIdArray& dependents, const OdDbObjectIdArray& set)
{
    // Follows the same rule as transformMember, but on the caller's arrays: earlier entries stay,
    // and a hatch that is listed already or belongs to the set is not added.
    for (const OdDbObjectId hatch : hatchesFollowing(*entity)) {
        if (!dependents.contains(hatch) && !set.contains(hatch))
            dependents.append(hatch);
    }
}

void ExtendToLimits(OdGeBoundBlock3d& box, CLuDatabase* db, bool paperSpace)
{
    const OdGePoint2d min = db->get(paperSpace ? OdVar::PLIMMIN : OdVar::LIMMIN);
    const OdGePoint2d max = db->get(paperSpace ? OdVar::PLIMMAX : OdVar::LIMMAX);
    // An empty box has no lowest z to read, so 0 stands in. With limits from (0, 0) to (420, 297)
    // such a box becomes that rectangle at height 0.
    box.addPoint({min.x, min.y, box.isValidExtents() ? box.minPoint().z : 0});
    box.addPoint({max.x, max.y, 0});
}
