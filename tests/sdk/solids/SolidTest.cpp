/*
 * Builds solids and regions, transforms and fillets them, and compares volumes, centroids, extents
 * and snap points with values worked out by hand. Several tests send the shape through undo or
 * through a DXF file read into a fresh database, and measure it again there. fillet and massOf
 * wrap the calls that take pointers or output arguments. Edges are addressed by markers that count
 * from 1.
 */
#include "sdk/dxf/DxfFixture.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

namespace {

// A fillet of radius r takes r * r * (1 - pi / 4) per unit of edge length: for radius 2 along an
// edge of 10 that is 10 * (4 - pi), leaving about 991.4.
constexpr double kRoundedCubeVolume = 1000 - 10 * (4 - kPi);

OdDb3dSolidPtr makeBox(double length, double width, double height)
{
    const OdDb3dSolidPtr solid = OdDb3dSolid::createObject();
    solid->createBox(length, width, height);
    return solid;
}

OdResult fillet(OdDb3dSolid& solid, std::vector<int> markers, double radius)
{
    std::vector<OdDbSubentId> ids;
    OdArray<OdDbSubentId*> edges;
    OdGeDoubleArray radii;
    // edges keeps pointers into ids, so the space is reserved up front; a reallocation in the loop
    // would leave the earlier pointers dangling.
    ids.reserve(markers.size());
    for (const int marker : markers) {
        edges.append(&ids.emplace_back(OdDb::kEdgeSubentType, marker));
        radii.append(radius);
    }
    return solid.filletEdges(edges, radii, radii, radii);
}

OdModelerMass massOf(const OdDb3dSolid* solid)
{
    OdModelerMass mass;
    // A failure is recorded but does not stop the test, which goes on with whatever mass holds.
    EXPECT_EQ(solid->getMassProperties(mass), eOk);
    return mass;
}

} // namespace

TEST(Solid, KnowsItsMassWhereverItIsPlaced)
{
    const OdDb3dSolidPtr box = makeBox(1, 2, 3);
    // The right-hand factor acts first: the box moves to x -1..0, y 0..2, z 0..3 and is then
    // doubled. The mirroring below turns x -2..0 into 0..2.
    ASSERT_EQ(box->transformBy(OdGeMatrix3d::scaling(2) * OdGeMatrix3d::translation({-0.5, 1, 1.5})), eOk);
    ASSERT_EQ(box->transformBy(OdGeMatrix3d::mirroring(OdGePlane({}, OdGeVector3d::kXAxis))), eOk);
    EXPECT_EQ(box->transformBy(OdGeMatrix3d::scaling(OdGeScale3d{1, 2, 1})), eCannotScaleNonUniformly);

    const OdModelerMass mass = massOf(box);
    EXPECT_NEAR(mass.volume, 48, 1e-7);
    EXPECT_THAT(mass.centroid, IsNear({1, 2, 3}));
    // Integrals over a box of 2 by 4 by 6 with a corner at the origin: x squared gives 4 * 6 * 8 /
    // 3 = 64. The products are those of xy, yz and zx, so the first is 48 * 1 * 2 = 96.
    EXPECT_THAT(mass.squares, IsNear({64, 256, 576}));
    EXPECT_THAT(mass.products, IsNear({96, 288, 144}));
}

TEST(Solid, RoundsEdgesOrStaysAsItWas)
{
    const OdDb3dSolidPtr cube = makeBox(5, 5, 5);
    cube->transformBy(OdGeMatrix3d::scaling(2));
    // Too large a radius, a zero radius and a marker past the cube's 12 edges are refused. The
    // volume below would give away a refused call that had still changed the cube.
    EXPECT_NE(fillet(*cube, {1}, 50), eOk);
    EXPECT_NE(fillet(*cube, {1}, 0), eOk);
    EXPECT_NE(fillet(*cube, {13}, 1), eOk);
    ASSERT_EQ(fillet(*cube, {1}, 2), eOk);
    EXPECT_NEAR(massOf(cube).volume, kRoundedCubeVolume, 1e-6);

    const OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
    cylinder->createCylinder(4, 3);
    ASSERT_EQ(fillet(*cylinder, {1}, 1), eOk);
    // Height 4 and radius 3 give 36 pi before the rounding.
    EXPECT_LT(massOf(cylinder).volume, 36 * kPi - 1);
}

TEST(Solid, KeepsItsShapeThroughUndoAndFiles)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(makeBox(10, 10, 10));
    // Started after the box is added, so undo takes back the fillet and leaves the box in the
    // drawing.
    drawing->startUndoRecord();
    ASSERT_EQ(fillet(*id.openAs<OdDb3dSolid>(OdDb::kForWrite), {1, 2, 3, 4, 9}, 2), eOk);
    const double volume = massOf(id.openAs<OdDb3dSolid>()).volume;

    drawing->undo();
    EXPECT_NEAR(massOf(id.openAs<OdDb3dSolid>()).volume, 1000, 1e-6);
    drawing->redo();

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("solid.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_TRUE(reopened->readFile(folder.filePath("solid.dxf")).empty());
    EXPECT_NEAR(massOf(OdDb3dSolidPtr(reopened.entities().at(0))).volume, volume, 1e-6);
}

TEST(Region, KeepsItsLoopsThroughFiles)
{
    TestDrawing drawing;
    {
        const OdDbRegionPtr ring = OdDbRegion::createObject();
        // Two vertices with bulge 1 make two half circles, a disc of radius 2 and area 4 pi; the
        // triangle is a hole of area 0.5. The tilted plane must not affect the area.
        ring->setLoops(OdGePlane({1, 2, 3}, {0, 1, 1}), {{{{-2, 0}, 1}, {{2, 0}, 1}}, {{{0, 0}}, {{1, 0}}, {{0, 1}}}});
        drawing.add(ring);
    }

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("region.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("region.dxf"));
    EXPECT_NEAR(OdDbRegionPtr(reopened.entities().at(0))->getArea(), 4 * kPi - 0.5, 1e-9);
}

// A picked edge of a solid snaps to its own ends alone: two corners of the box, which stands about its centre, that
// differ along one axis.
TEST(Solid, SnapsToTheEndsOfThePickedEdgeAlone)
{
    const OdDb3dSolidPtr box = makeBox(2, 4, 6);
    const int edges = static_cast<int>(box->edges().size());
    ASSERT_EQ(edges, 12);
    for (int marker = 1; marker <= edges; ++marker) {
        SCOPED_TRACE(marker);
        OdGePoint3dArray points;
        ASSERT_EQ(box->getOsnapPoints(OdDb::kOsModeEnd, marker, {}, {}, {}, points), eOk);
        ASSERT_EQ(points.size(), 2);
        const OdGeVector3d along = points[1] - points[0];
        const int axes = (std::abs(along.x) > 1e-9) + (std::abs(along.y) > 1e-9) + (std::abs(along.z) > 1e-9);
        EXPECT_EQ(axes, 1);
        for (const OdGePoint3d& corner : points)
            EXPECT_THAT(OdGePoint3d(std::abs(corner.x), std::abs(corner.y), std::abs(corner.z)), IsNear({1, 2, 3}));
    }
}

TEST(Solid, StandsWhereItWasPutInACopyAfterUndoAndInAFile)
{
    // Turned about a slanting axis, so that none of its own axes lies along one of the drawing's.
    const OdGeMatrix3d placed = OdGeMatrix3d::translation({5, -3, 2}) * OdGeMatrix3d::rotation(1, {1, 2, 3});
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(makeBox(1, 2, 3));
    ASSERT_EQ(fillet(*id.openAs<OdDb3dSolid>(OdDb::kForWrite), {1}, 0.25), eOk);
    ASSERT_EQ(id.openAs<OdDb3dSolid>(OdDb::kForWrite)->transformBy(placed), eOk);
    const OdModelerMass mass = massOf(id.openAs<OdDb3dSolid>());
    const auto expectPlaced = [&](const OdDb3dSolid* solid) {
        ASSERT_TRUE(solid);
        // The box was built about the origin, so its placement is exactly the one transform
        // applied since.
        EXPECT_TRUE(solid->placement().isEqualTo(placed));
        const OdModelerMass now = massOf(solid);
        EXPECT_NEAR(now.volume, mass.volume, 1e-9);
        EXPECT_THAT(now.centroid, IsNear(mass.centroid));
        EXPECT_THAT(now.products, IsNear(OdGePoint3d::kOrigin + mass.products));
    };
    {
        SCOPED_TRACE("a copy");
        expectPlaced(OdDb3dSolid::cast(id.openAs<OdDb3dSolid>()->clone()));
    }
    {
        SCOPED_TRACE("undone");
        // The record starts after the box was placed, so undo must bring it back to placed and not
        // to the origin.
        drawing->startUndoRecord();
        ASSERT_EQ(id.openAs<OdDb3dSolid>(OdDb::kForWrite)->transformBy(OdGeMatrix3d::rotation(2, {3, -1, 1})), eOk);
        drawing->undo();
        expectPlaced(id.openAs<OdDb3dSolid>());
    }
    {
        SCOPED_TRACE("a file");
        const QTemporaryDir folder;
        drawing->writeFile(folder.filePath("solid.dxf"));
        const TestDrawing reopened(OdDbDatabase::createObject());
        EXPECT_TRUE(reopened->readFile(folder.filePath("solid.dxf")).empty());
        ASSERT_EQ(reopened.entities().size(), 1);
        expectPlaced(OdDb3dSolid::cast(reopened.entities().at(0)));
    }
}

TEST(Solid, ACylinderHasTheRadiusItWasGivenAlsoInAFile)
{
    TestDrawing drawing;
    const OdDb3dSolidPtr cylinder = OdDb3dSolid::createObject();
    cylinder->createCylinder(4, 3);
    drawing.add(cylinder);
    const auto expectGiven = [](const OdDb3dSolid* solid) {
        EXPECT_NEAR(massOf(solid).volume, 36 * kPi, 1e-6);
        OdGeExtents3d extents;
        ASSERT_EQ(solid->getGeomExtents(extents), eOk);
        // Twice the radius of 3 across, and the height of 4.
        EXPECT_THAT(extents.maxPoint() - extents.minPoint(), IsNear({6, 6, 4}, 1e-6));
    };
    expectGiven(cylinder);

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("cylinder.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    EXPECT_TRUE(reopened->readFile(folder.filePath("cylinder.dxf")).empty());
    expectGiven(OdDb3dSolidPtr(reopened.entities().at(0)));
}

TEST(Solid, HasNoMassWithoutAShapeOrInAFrameThatWouldDistortIt)
{
    OdModelerMass mass;
    EXPECT_EQ(OdDb3dSolid::createObject()->getMassProperties(mass), eNotApplicable);
    const OdDb3dSolidPtr box = makeBox(1, 2, 3);
    // An uneven or zero scale in the frame is refused, while scale 2 with a rotation multiplies
    // the volume of 6 by 8.
    EXPECT_EQ(box->getMassProperties(mass, OdGeMatrix3d::scaling(OdGeScale3d(1, 2, 1))), eNotApplicable);
    EXPECT_EQ(box->getMassProperties(mass, OdGeMatrix3d::scaling(0)), eNotApplicable);
    ASSERT_EQ(box->getMassProperties(mass, OdGeMatrix3d::scaling(2) * OdGeMatrix3d::rotation(1, {1, 1, 0})), eOk);
    EXPECT_NEAR(mass.volume, 48, 1e-9);
}

TEST(Solid, GivesTheEdgeThatAPathNames)
{
    const OdDb3dSolidPtr box = makeBox(2, 4, 6);
    // Rounding one edge first gives curved edges to check beside the straight ones.
    ASSERT_EQ(fillet(*box, {1}, 0.5), eOk);
    box->transformBy(OdGeMatrix3d::translation({1, 2, 3}));
    const std::vector<OdDbEntity::Edge> edges = box->edges();
    for (const OdDbEntity::Edge& edge : edges) {
        SCOPED_TRACE(edge.marker);
        const OdDbCurvePtr curve = box->subentPtr(OdDbFullSubentPath({}, {OdDb::kEdgeSubentType, edge.marker}));
        ASSERT_TRUE(curve);
        OdGePoint3d start, end;
        ASSERT_EQ(curve->getStartPoint(start), eOk);
        ASSERT_EQ(curve->getEndPoint(end), eOk);
        EXPECT_THAT(start, IsNear(edge.curve->evalPoint(edge.curve->interval().lowerBound())));
        EXPECT_THAT(end, IsNear(edge.curve->evalPoint(edge.curve->interval().upperBound())));
    }
    const int beyond = static_cast<int>(edges.size()) + 1;
    EXPECT_FALSE(box->subentPtr(OdDbFullSubentPath({}, {OdDb::kEdgeSubentType, beyond})));
    EXPECT_FALSE(box->subentPtr(OdDbFullSubentPath({}, {OdDb::kFaceSubentType, 1})));
}

// A file names each rounded edge by its middle, so that a file written earlier rounds the same edge: here a long edge
// of a long box, whose rounding takes ten times what that of a short edge would.
TEST(Solid, RoundsTheEdgeThatItsFileNamesByItsMiddle)
{
    // One edge with its middle at (0, 0.5, 0.5) and radius 0.25: in a box of 10 by 1 by 1 about
    // the origin this is a long edge parallel to x.
    const QByteArray rounded = "90 1|15 0.0|25 0.5|35 0.5|40 0.25|290 0";
    const dxf::Loaded drawing =
        dxf::load(dxf::header("AC1032") +
                  dxf::section("ENTITIES",
                               "0 LU_SOLID|5 A0|100 AcDbEntity|8 0|100 LuDb3dSolid|70 1|10 10.0|20 1.0|30 1.0|"
                               "11 0.0|21 0.0|31 0.0|12 1.0|22 0.0|32 0.0|13 0.0|23 1.0|33 0.0|14 0.0|24 0.0|34 1.0|" +
                                   rounded));
    ASSERT_EQ(drawing.warnings, "");
    ASSERT_EQ(drawing.entities().size(), 1);
    // The long edge loses about 0.134; a short one would lose about 0.0134.
    EXPECT_NEAR(massOf(OdDb3dSolidPtr(drawing.entities().at(0))).volume, 10 - 10 * 0.25 * 0.25 * (1 - kPi / 4), 1e-9);

    TestDrawing written;
    const OdDbObjectId id = written.add(makeBox(10, 1, 1));
    ASSERT_EQ(fillet(*id.openAs<OdDb3dSolid>(OdDb::kForWrite), {12}, 0.25), eOk);
    // The bars on both sides make the match cover whole groups, so "290 0" cannot match the start
    // of a longer value.
    EXPECT_THAT(dxf::savedGroups(written), testing::HasSubstr('|' + rounded.toStdString() + '|'));
}
