#include "dimensions/LuDimAssocFollower.h"

#include "dimensions/LuDimensionCalculator.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/undo/OdDbTransactionReactor.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/geometry/OdGePlane.h"
#include "sdk/runtime/OdRxClass.h"

#include <array>
#include <map>
#include <optional>
#include <vector>

namespace {

using Calculator = CLuDimensionCalculator;
using Slots = CLuDimAssocFollower::SlotPoints;
static_assert(std::tuple_size_v<Slots> == OdDbDimAssoc::kPointCount);

/// How one kind of dimension keeps its points in the association's slots, and lays itself out again round them.
struct Kind {
    /// The points of the slots that the kind uses; the others stay at the origin.
    Slots (*read)(const OdDbDimension&);
    /// Takes the new points; `old` are those it had.
    void (*write)(OdDbDimension&, const Slots& old, const Slots& moved);
    /// A radius or a diameter: its first slot holds the chord point on the curve, its second the centre.
    bool measuresSize = false;
};

/// Moves the text that the user placed by as much as the point it stands by.
void moveUserText(OdDbDimension& dimension, const OdGeVector3d& by)
{
    if (!dimension.isUsingDefaultTextPosition() && !by.isZeroLength())
        dimension.setTextPosition(dimension.textPosition() + by);
}

template <class Linear>
Slots linearPoints(const OdDbDimension& dimension)
{
    const auto& linear = static_cast<const Linear&>(dimension);
    return {linear.xLine1Point(), linear.xLine2Point(), {}, {}};
}

void writeAligned(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& aligned = static_cast<OdDbAlignedDimension&>(dimension);
    OdGePoint3d line;
    Calculator::calcAlignedDimLinePoint(old[0], old[1], aligned.dimLinePoint(), moved[0], moved[1], aligned.normal(),
                                        line);
    moveUserText(aligned, line - aligned.dimLinePoint());
    aligned.setXLine1Point(moved[0]);
    aligned.setXLine2Point(moved[1]);
    aligned.setDimLinePoint(line);
}

void writeRotated(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& rotated = static_cast<OdDbRotatedDimension&>(dimension);
    OdGePoint3d line;
    // The dimension's rotation counts from the x axis of its plane system, which its horizontal rotation turns.
    const OdGePlane plane(OdGePoint3d::kOrigin, OdGeMatrix3d::planeToWorld(rotated.normal()) * OdGeVector3d::kXAxis,
                          OdGeMatrix3d::planeToWorld(rotated.normal()) * OdGeVector3d::kYAxis);
    Calculator::calcRotatedDimLinePoint(plane, old[0], old[1], rotated.dimLinePoint(), moved[0], moved[1],
                                        rotated.rotation(), 0, line);
    moveUserText(rotated, line - rotated.dimLinePoint());
    rotated.setXLine1Point(moved[0]);
    rotated.setXLine2Point(moved[1]);
    rotated.setDimLinePoint(line);
}

Slots angularPoints(const OdDbDimension& dimension)
{
    const auto& angular = static_cast<const OdDb3PointAngularDimension&>(dimension);
    return {angular.xLine1Point(), angular.xLine2Point(), angular.centerPoint(), {}};
}

/// The arc keeps its radius about the vertex and its sector of the new legs.
void writeAngular(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& angular = static_cast<OdDb3PointAngularDimension&>(dimension);
    OdGePoint3d arc;
    Calculator::calc3PointDimLinePoint(old[2], old[0], old[1], moved[2], moved[0], moved[1], angular.arcPoint(), arc,
                                       angular.normal(), true);
    moveUserText(angular, moved[2] - old[2]);
    angular.setXLine1Point(moved[0]);
    angular.setXLine2Point(moved[1]);
    angular.setCenterPoint(moved[2]);
    angular.setArcPoint(arc);
}

Slots arcLengthPoints(const OdDbDimension& dimension)
{
    const auto& arc = static_cast<const OdDbArcDimension&>(dimension);
    return {arc.xLine1Point(), arc.xLine2Point(), arc.centerPoint(), {}};
}

/// The angle of a point about the centre in the plane system of the normal, as an arc counts its parameters.
double angleAbout(const OdGePoint3d& center, const OdGePoint3d& point, const OdGeVector3d& normal)
{
    return (OdGeMatrix3d::worldToPlane(normal) * (point - center)).convert2d().angle();
}

/// The dimension arc keeps its distance beyond the measured arc, halfway between the new ends.
void writeArcLength(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& arc = static_cast<OdDbArcDimension&>(dimension);
    const OdGeVector3d normal = arc.normal();
    const double beyond = arc.arcPoint().distanceTo(old[2]) - old[0].distanceTo(old[2]);
    const double start = angleAbout(moved[2], moved[0], normal);
    const double end = angleAbout(moved[2], moved[1], normal);
    const double sweep = OdGe::normalizeAngle(end - start);
    OdGeVector3d towardsMiddle = moved[0] - moved[2];
    towardsMiddle.rotateBy(sweep / 2, normal);
    moveUserText(arc, moved[2] - old[2]);
    arc.setXLine1Point(moved[0]);
    arc.setXLine2Point(moved[1]);
    arc.setCenterPoint(moved[2]);
    arc.setArcParams(start, start + sweep);
    if (!towardsMiddle.isZeroLength())
        arc.setArcPoint(moved[2] + towardsMiddle.normal() * std::max(moved[0].distanceTo(moved[2]) + beyond, 1e-6));
}

Slots twoLinePoints(const OdDbDimension& dimension)
{
    const auto& angular = static_cast<const OdDb2LineAngularDimension&>(dimension);
    return {angular.xLine1Start(), angular.xLine1End(), angular.xLine2Start(), angular.xLine2End()};
}

/// The arc keeps its radius and its sector of the four that the new lines make, and text that the user placed keeps
/// its turn to them.
void writeTwoLines(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& angular = static_cast<OdDb2LineAngularDimension&>(dimension);
    OdGePoint3d arc;
    OdGePoint3d text;
    Calculator::calc2LineAngularDimLinePoint(old[0], old[1], old[2], old[3], moved[0], moved[1], moved[2], moved[3],
                                             angular.arcPoint(), angular.textPosition(), arc, text, angular.normal());
    const bool textPlaced = !angular.isUsingDefaultTextPosition();
    angular.setXLine1Start(moved[0]);
    angular.setXLine1End(moved[1]);
    angular.setXLine2Start(moved[2]);
    angular.setXLine2End(moved[3]);
    angular.setArcPoint(arc);
    if (textPlaced)
        angular.setTextPosition(text);
}

Slots radialPoints(const OdDbDimension& dimension)
{
    const auto& radial = static_cast<const OdDbRadialDimension&>(dimension);
    return {radial.chordPoint(), radial.center(), {}, {}};
}

void writeRadial(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& radial = static_cast<OdDbRadialDimension&>(dimension);
    moveUserText(radial, moved[0] - old[0]);
    radial.setChordPoint(moved[0]);
    radial.setCenter(moved[1]);
}

Slots joggedPoints(const OdDbDimension& dimension)
{
    const auto& jogged = static_cast<const OdDbRadialDimensionLarge&>(dimension);
    return {jogged.chordPoint(), jogged.center(), {}, {}};
}

/// A jogged radius stands far from the centre that it measures from: its jog and the point that stands in for the
/// centre go along with the centre, so that the dimension keeps its shape beside the curve.
void writeJogged(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& jogged = static_cast<OdDbRadialDimensionLarge&>(dimension);
    const OdGeVector3d by = moved[1] - old[1];
    moveUserText(jogged, by);
    jogged.setChordPoint(moved[0]);
    jogged.setCenter(moved[1]);
    jogged.setJogPoint(jogged.jogPoint() + by);
    jogged.setOverrideCenter(jogged.overrideCenter() + by);
}

/// A diameter keeps its chord point on the curve and its centre, which the far chord point lies opposite.
Slots diametricPoints(const OdDbDimension& dimension)
{
    const auto& diametric = static_cast<const OdDbDiametricDimension&>(dimension);
    return {diametric.chordPoint(), diametric.chordPoint().midpointTo(diametric.farChordPoint()), {}, {}};
}

void writeDiametric(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& diametric = static_cast<OdDbDiametricDimension&>(dimension);
    moveUserText(diametric, moved[0] - old[0]);
    diametric.setChordPoint(moved[0]);
    diametric.setFarChordPoint(moved[1] + (moved[1] - moved[0]));
}

Slots ordinatePoints(const OdDbDimension& dimension)
{
    return {static_cast<const OdDbOrdinateDimension&>(dimension).definingPoint(), {}, {}, {}};
}

void writeOrdinate(OdDbDimension& dimension, const Slots& old, const Slots& moved)
{
    auto& ordinate = static_cast<OdDbOrdinateDimension&>(dimension);
    const OdGeVector3d by = moved[0] - old[0];
    moveUserText(ordinate, by);
    ordinate.setDefiningPoint(moved[0]);
    ordinate.setLeaderEndPoint(ordinate.leaderEndPoint() + by);
}

/// The kinds by which a dimension follows, the most derived first; none for the others, which keep their points.
std::optional<Kind> kindOf(const OdDbDimension& dimension)
{
    if (OdDbRotatedDimension::cast(&dimension))
        return Kind{linearPoints<OdDbRotatedDimension>, writeRotated};
    if (OdDbAlignedDimension::cast(&dimension))
        return Kind{linearPoints<OdDbAlignedDimension>, writeAligned};
    if (OdDb3PointAngularDimension::cast(&dimension))
        return Kind{angularPoints, writeAngular};
    if (OdDb2LineAngularDimension::cast(&dimension))
        return Kind{twoLinePoints, writeTwoLines};
    if (OdDbArcDimension::cast(&dimension))
        return Kind{arcLengthPoints, writeArcLength};
    if (OdDbRadialDimension::cast(&dimension))
        return Kind{radialPoints, writeRadial, true};
    if (OdDbRadialDimensionLarge::cast(&dimension))
        return Kind{joggedPoints, writeJogged, true};
    if (OdDbDiametricDimension::cast(&dimension))
        return Kind{diametricPoints, writeDiametric, true};
    if (OdDbOrdinateDimension::cast(&dimension))
        return Kind{ordinatePoints, writeOrdinate};
    return std::nullopt;
}

/// Where the chord point of a radius or a diameter lies now that only its centre is tied, as other programs tie
/// them: at the curve's radius from the new centre, in the direction that it had. Where the curve gives no radius,
/// the chord point goes along with the centre.
OdGePoint3d chordAboutCentre(const OdDbDimension& dimension, const Calculator::CAssocPointInfo& centre,
                             const Slots& old, const OdGePoint3d& newCentre)
{
    const OdDbObjectIdArray& path = centre.m_mainEntity.objectIds();
    OdGePoint3d chord;
    OdGePoint3d opposite;
    OdGePoint3d unusedText;
    if (!path.empty() && path.last().openAs<OdDbEntity>() &&
        Calculator::calcRadDiaDimParams(path.last(), centre.m_mainEntity.m_transform, old[1], old[0],
                                        dimension.textPosition(), newCentre, chord, opposite, unusedText))
        return chord;
    return old[0] + (newCentre - old[1]);
}

/// A mirror image of an arc runs the other way, so the end that a dimension moved along with it is now the arc's other
/// end. Where the point lies there, the reference is made to name that end, and the point stays.
bool keptOnReversedArc(OdDbDimAssoc& association, int slot, const OdGePoint3d& point)
{
    const OdDbOsnapPointRefPtr reference = association.pointRef(slot);
    const OdDb::OsnapMode mode = reference->osnapType();
    const OdDbObjectIdArray& path = reference->mainEntity().objectIds();
    if ((mode != OdDb::kOsModeStart && mode != OdDb::kOsModeEnd) || path.empty() || !path.last().openAs<OdDbArc>())
        return false;
    const OdDb::OsnapMode other = mode == OdDb::kOsModeStart ? OdDb::kOsModeEnd : OdDb::kOsModeStart;
    reference->setOsnapType(other);
    Calculator::CAssocPointInfo there;
    double unusedScale = 0;
    const bool atOtherEnd = calculateAssocPoint(reference, there, unusedScale) && there.m_point.isEqualTo(point);
    reference->setOsnapType(mode);
    if (!atOtherEnd)
        return false;
    association.assertWriteEnabled();
    reference->setOsnapType(other);
    return true;
}

/// The factor through a viewport that the dimension was last given; 0 for none.
double computedScaleOf(const OdDbDimension& dimension)
{
    const OdResBufPtr chain = dimension.xData("ACAD_DIMASSOC_CALC_DIMLFAC");
    const OdResBufPtr value = chain ? chain->next() : nullptr;
    return value && value->valueType() == OdDxfCode::Type::Double ? value->getDouble() : 0;
}

/// Holds back the following of the associations whose geometry changed inside a transaction until the outermost
/// one ends, and forgets them when it is aborted.
class DeferredFollowing : public OdDbTransactionReactor {
public:
    void defer(OdDbDatabase& database, OdDbObjectId association)
    {
        std::vector<OdDbObjectId>& pending = m_pending[&database];
        if (std::ranges::find(pending, association) == pending.end())
            pending.push_back(association);
        database.transactionReactors().add(this);
    }

    void transactionAboutToEnd(OdDbDatabase* database) override
    {
        if (database->numActiveTransactions() != 1)
            return;
        // Following may change more geometry, whose associations then follow at once.
        const auto found = m_pending.find(database);
        if (found == m_pending.end())
            return;
        const std::vector<OdDbObjectId> pending = std::move(found->second);
        m_pending.erase(found);
        database->transactionReactors().remove(this);
        for (const OdDbObjectId id : pending) {
            // One association that a damaged drawing gave keeps neither the transaction nor the others from ending.
            try {
                if (const OdDbDimAssocPtr association = id.openAs<OdDbDimAssoc>(OdDb::kForWrite))
                    CLuDimAssocFollower::Follow(*association);
            } catch (const OdError&) {
            }
        }
    }

    void transactionAborted(OdDbDatabase* database) override
    {
        if (database->numActiveTransactions() != 0)
            return;
        m_pending.erase(database);
        database->transactionReactors().remove(this);
    }

private:
    std::map<OdDbDatabase*, std::vector<OdDbObjectId>> m_pending;
};

OdStaticRxObject<DeferredFollowing>& deferredFollowing()
{
    static OdStaticRxObject<DeferredFollowing> deferred;
    return deferred;
}

/// A leader's arrow follows the point of the first slot; its other vertices stay where the user put them.
bool followLeader(OdDbDimAssoc& association)
{
    double scale = 0;
    const Calculator::CAssocPointInfoArray points = Calculator::CollectPoints(OdDbDimAssocPtr(&association), scale);
    const OdDbLeaderPtr leader = association.dimObjId().openAs<OdDbLeader>();
    if (association.isErased() || !(association.assocFlag() & OdDbDimAssoc::kFirstPointRef) || !leader ||
        leader->numVertices() == 0 || leader->vertexAt(0).isEqualTo(points[0].m_point))
        return false;
    const OdDbLeaderPtr writable = leader->objectId().openObject(OdDb::kForWrite, false, true);
    if (!writable)
        return false;
    writable->setVertexAt(0, points[0].m_point);
    return true;
}

/// The association that ties the dimension, open for write; null when there is none.
OdDbDimAssocPtr associationOf(const OdDbDimension& dimension)
{
    const OdDbDictionaryPtr dictionary = OdDbDictionary::cast(dimension.openExtensionDictionary());
    return dictionary ? dictionary->getAt(OdDbDimAssoc::kDictionaryKey).openAs<OdDbDimAssoc>(OdDb::kForWrite) : nullptr;
}

} // namespace

void CLuDimAssocFollower::Install()
{
    // The class keeps it, for as long as it is installed.
    if (!dynamic_cast<CLuDimAssocFollower*>(OdDbDimAssoc::desc()->getX(OdDbDimAssocFollowPE::desc())))
        OdDbDimAssoc::desc()->addX(OdDbDimAssocFollowPE::desc(), odNew<CLuDimAssocFollower>());
}

void CLuDimAssocFollower::Uninstall()
{
    if (dynamic_cast<CLuDimAssocFollower*>(OdDbDimAssoc::desc()->getX(OdDbDimAssocFollowPE::desc())))
        OdDbDimAssoc::desc()->delX(OdDbDimAssocFollowPE::desc());
}

void CLuDimAssocFollower::geometryChanged(OdDbDimAssoc& association, const OdDbObject& geometry)
{
    // A copy of geometry has the original's association among its reactors until the copy is tied to its own.
    OdDbObjectIdArray named;
    association.getDimAssocGeomIds(named);
    if (!named.contains(geometry.objectId()))
        return;
    OdDbDatabase* database = association.database();
    if (database && database->numActiveTransactions() > 0)
        deferredFollowing().defer(*database, association.objectId());
    else
        Follow(association);
}

bool CLuDimAssocFollower::Follow(OdDbDimAssoc& association)
{
    if (association.dimObjId().openAs<OdDbLeader>())
        return followLeader(association);
    const OdDbDimensionPtr dimension = association.dimObjId().openAs<OdDbDimension>();
    const auto kind = dimension ? kindOf(*dimension) : std::nullopt;
    if (!kind)
        return false;

    double scale = 0;
    const Calculator::CAssocPointInfoArray points = Calculator::CollectPoints(OdDbDimAssocPtr(&association), scale);
    const int flags = association.isErased() ? 0 : association.assocFlag();
    const Slots old = kind->read(*dimension);
    Slots moved = old;
    bool changed = false;
    for (int slot = 0; slot < OdDbDimAssoc::kPointCount; ++slot) {
        if (!(flags & 1 << slot) || points[slot].m_point.isEqualTo(old[slot]) ||
            keptOnReversedArc(association, slot, old[slot]))
            continue;
        moved[slot] = points[slot].m_point;
        changed = true;
    }
    if (kind->measuresSize && !(flags & OdDbDimAssoc::kFirstPointRef) && flags & OdDbDimAssoc::kSecondPointRef) {
        moved[0] = chordAboutCentre(*dimension, points[1], old, moved[1]);
        changed = changed || !moved[0].isEqualTo(old[0]);
    }
    if (!changed && (scale == 0 || computedScaleOf(*dimension) == scale))
        return false;
    // A dimension on a locked layer follows its geometry all the same.
    const OdDbDimensionPtr writable = association.dimObjId().openObject(OdDb::kForWrite, false, true);
    if (!writable)
        return false;
    if (changed)
        kind->write(*writable, old, moved);
    if (scale != 0 && computedScaleOf(*writable) != scale)
        Calculator::SetDimLFAC(writable, scale, false);
    return changed;
}

std::optional<CLuDimAssocFollower::SlotPoints> CLuDimAssocFollower::PointsOf(const OdDbDimension& dimension)
{
    const auto kind = kindOf(dimension);
    if (!kind)
        return std::nullopt;
    return kind->read(dimension);
}

void CLuDimAssocFollower::LetGoOfMovedPoints(const OdDbDimension& dimension, const SlotPoints& before)
{
    const auto kind = kindOf(dimension);
    const OdDbDimAssocPtr association = kind ? associationOf(dimension) : nullptr;
    if (!association)
        return;
    const Slots after = kind->read(dimension);
    for (int slot = 0; slot < OdDbDimAssoc::kPointCount && !association->isErased(); ++slot) {
        if (!(association->assocFlag() & 1 << slot) || after[slot].isEqualTo(before[slot]))
            continue;
        // A point dropped where its geometry puts it, such as back where it was, stays tied.
        Calculator::CAssocPointInfo there;
        double unusedScale = 0;
        if (calculateAssocPoint(association->pointRef(slot), there, unusedScale) &&
            there.m_point.isEqualTo(after[slot]))
            continue;
        Calculator::RemoveSnapPointRef(slot, association);
    }
}
