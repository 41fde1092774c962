/*
 * Checks what a copied dimension or leader refers to when its points are tied to other entities
 * through an OdDbDimAssoc. The fixture ties one dimension to an arc and a line; each test copies
 * some of these and reads the association back from the extension dictionaries of copy and
 * original. Geometry copied in the same call must be named by the copy, geometry left behind must
 * stay named as it was, and the original must not change. The order of ids passed to copy()
 * matters, since the results are matched to them by index.
 */
#include "dimensions/LuDimAssocFollower.h"
#include "library/core/EditingTest.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbLeader.h"

namespace {

using namespace testing;

/// A dimension whose first point is the start of an arc, and whose second is where the arc meets a line.
class CopiedAssociations : public EditingTest {
protected:
    // The entity members below are initialised before this body runs, so their ids are already
    // valid here.
    CopiedAssociations()
    {
        // What the copies name, not where their dimensions go.
        CLuDimAssocFollower::Uninstall();
        // Being in a group first gives the dimension a reactor that its copy loses.
        addGroup("G", {dimension});
        // The association must go into the dictionary before its objectId() is used for the
        // reactors at the end, because it gets an id only by being added to the database.
        const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
        OdDbDictionaryPtr(write<OdDbObject>(dimension)->openExtensionDictionary(OdDb::kForWrite))
            ->setAt(OdDbDimAssoc::kDictionaryKey, association);
        association->setDimObjId(dimension);
        association->setPointRef(0, snapToArc(OdDb::kOsModeStart));
        // The crossing needs two entities: the arc as main entity from snapToArc and the line as
        // intersect entity. The arc is thus named by both points, yet geometryOf lists it once,
        // giving arc, line.
        association->setPointRef(1, snapToArc(OdDb::kOsModeIntersec));
        association->pointRef(1)->intersectEntity().objectIds().append(line);
        for (const OdDbObjectId id : {dimension, arc, line})
            write<OdDbObject>(id)->addPersistentReactor(association->objectId());
    }

    // The follower is global state, so it is put back for the tests that run afterwards in the
    // same process.
    ~CopiedAssociations() override { CLuDimAssocFollower::Install(); }

    OdDbOsnapPointRefPtr snapToArc(OdDb::OsnapMode mode) const
    {
        const OdDbOsnapPointRefPtr reference = OdDbOsnapPointRef::createObject();
        reference->setOsnapType(mode);
        reference->mainEntity().objectIds().append(arc);
        return reference;
    }

    static OdDbDimAssocPtr associationOf(OdDbObjectId id)
    {
        return OdDbDictionaryPtr(read<OdDbObject>(id)->openExtensionDictionary())
            ->getAt(OdDbDimAssoc::kDictionaryKey, OdDb::kForRead);
    }

    static OdDbObjectIdArray geometryOf(OdDbObjectId id)
    {
        OdDbObjectIdArray ids;
        associationOf(id)->getDimAssocGeomIds(ids);
        return ids;
    }

    const OdDbObjectId dimension = drawing.add(OdDbAlignedDimension::createObject());
    // Radius 2 from angle 0 to 1 radian, so the start point is (2, 0, 0), the point that the arc
    // end test transforms.
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 2, 0, 1));
    // Runs from the arc's centre at about 0.245 radians and is longer than the radius, so it
    // really crosses the arc.
    const OdDbObjectId line = drawing.addLine({0, 0}, {4, 1});
};

TEST_F(CopiedAssociations, NameTheGeometryThatWasCopiedAlong)
{
    const auto before = drawing.snapshot();
    const OdDbObjectIdArray copies = copy({dimension, arc, line}, by(10, 0));
    EXPECT_THAT(geometryOf(copies[0]), ElementsAre(copies[1], copies[2]));
    EXPECT_THAT(geometryOf(dimension), ElementsAre(arc, line));
    // Exactly one reactor is expected: a leftover link to the original association would fail here
    // as much as a missing link to the new one.
    for (const OdDbObjectId id : {copies[1], copies[2]})
        EXPECT_THAT(read<OdDbObject>(id)->getPersistentReactors(), ElementsAre(associationOf(copies[0])->objectId()));

    database()->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    database()->redo();
    EXPECT_THAT(geometryOf(copies[0]), ElementsAre(copies[1], copies[2]));
}

TEST_F(CopiedAssociations, NameTheCopyOfWhatAPerpendicularWasDrawnFrom)
{
    // Names the arc a second time, in the reference nested inside point 0, so translating the ids
    // has to reach that level too.
    associationOf(dimension)->pointRef(0)->setLastPointRef(snapToArc(OdDb::kOsModeMid));
    const OdDbObjectIdArray copies = copy({dimension, arc, line}, by(10, 0));
    EXPECT_THAT(geometryOf(copies[0]), ElementsAre(copies[1], copies[2]));
    EXPECT_THAT(geometryOf(dimension), ElementsAre(arc, line));
}

TEST_F(CopiedAssociations, KeepNamingTheSameEndOfAnArc)
{
    const OdGeMatrix3d mirror = OdGeMatrix3d::mirroring(OdGePlane({5, 0, 0}, OdGeVector3d::kXAxis));
    // An arc runs counterclockwise about its normal, so a mirrored copy can begin where the
    // original ended. The test accepts either end name, provided that the named end lies at the
    // transformed (2, 0, 0); the mirror at x = 5 takes it to (8, 0, 0), and halving that gives (4,
    // 0, 0).
    for (const OdGeMatrix3d& matrix : {by(10, 0), mirror, OdGeMatrix3d::rotation(kPi, OdGeVector3d::kYAxis),
                                       OdGeMatrix3d::mirroring(OdGePlane::kXYPlane), OdGeMatrix3d::scaling(-1),
                                       OdGeMatrix3d::scaling(0.5, {3, 3, 0}), OdGeMatrix3d::scaling(0.5) * mirror}) {
        const OdDbObjectIdArray copies = copy({dimension, arc}, matrix);
        const auto copiedArc = read<OdDbArc>(copies[1]);
        OdGePoint3d named;
        if (associationOf(copies[0])->pointRef(0)->osnapType() == OdDb::kOsModeStart)
            copiedArc->getStartPoint(named);
        else
            copiedArc->getEndPoint(named);
        EXPECT_THAT(named, IsNear(matrix * OdGePoint3d(2, 0, 0)));
        // A crossing with the arc is no end of it.
        EXPECT_EQ(associationOf(copies[0])->pointRef(1)->osnapType(), OdDb::kOsModeIntersec);
    }

    // The arc is not copied here, so the copy still names the original arc, whose start has not
    // moved. Swapping the end because of the mirror alone would be wrong.
    const OdDbObjectId alone = copy({dimension}, mirror).first();
    EXPECT_EQ(associationOf(alone)->pointRef(0)->osnapType(), OdDb::kOsModeStart);
    EXPECT_THAT(geometryOf(alone), ElementsAre(arc, line));
}

TEST_F(CopiedAssociations, NameTheGeometryOfACopiedLeader)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 5));
    const OdDbLeaderPtr made = OdDbLeader::createObject();
    // The first vertex lies on the circle of radius 5, matching the single near reference that is
    // set for point 0.
    made->appendVertex({5, 0, 0});
    made->appendVertex({10, 5, 0});
    const OdDbObjectId leader = drawing.add(made);
    const OdDbDimAssocPtr association = OdDbDimAssoc::createObject();
    OdDbDictionaryPtr(write<OdDbObject>(leader)->openExtensionDictionary(OdDb::kForWrite))
        ->setAt(OdDbDimAssoc::kDictionaryKey, association);
    association->setDimObjId(leader);
    const OdDbOsnapPointRefPtr near = OdDbOsnapPointRef::createObject();
    near->setOsnapType(OdDb::kOsModeNear);
    near->mainEntity().objectIds().append(circle);
    association->setPointRef(0, near);
    for (const OdDbObjectId id : {leader, circle})
        write<OdDbObject>(id)->addPersistentReactor(association->objectId());

    const OdDbObjectIdArray copies = copy({leader, circle}, by(10, 0));
    EXPECT_THAT(geometryOf(copies[0]), ElementsAre(copies[1]));
    EXPECT_THAT(geometryOf(leader), ElementsAre(circle));
    EXPECT_THAT(read<OdDbObject>(copies[1])->getPersistentReactors(),
                ElementsAre(associationOf(copies[0])->objectId()));
}

TEST_F(CopiedAssociations, LetGoOfADimensionWhoseGeometryIsGone)
{
    write<OdDbObject>(arc)->erase();
    const OdDbObjectId copied = copy({dimension}, by(10, 0)).first();
    // The copy still has an association object, which is read here, but it must not be registered
    // as a reactor on the copied dimension once the arc is erased.
    EXPECT_FALSE(read<OdDbObject>(copied)->hasPersistentReactor(associationOf(copied)->objectId()));
}

} // namespace
