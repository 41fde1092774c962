/*
 * Checks the flattening of solids, as the active view sees them, into curves on the XY plane. A
 * test places cubes or a region, aims the camera and shoots, then judges the curves by their total
 * length or their extents. An application-wide option word chooses between two methods: each solid
 * projected by itself, or all of them together so that one hides another. The camera and the
 * option word must both be set before the shot, since it reads them from the document and the
 * application.
 */
#include "insertion/LuInsertCommands.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/views/LuView.h"
#include "library/core/EditingTest.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "sdk/entities/solids/OdDbRegion.h"
#include "support/sdk/TestFigures.h"

namespace {

using namespace testing;

// With this option word the solids are shot together and hide each other; with 0 each is shot on
// its own.
constexpr std::uint64_t kHiddenLines = 0x1000000;

/// Cubes of side 2 seen by the active view.
class FlatShot : public EditingTest {
protected:
    // The option word outlives the test, so it is reset on both sides: no test starts with
    // another's method or leaves its own behind.
    FlatShot() { GetLuApplicationSettings()->SetOptionWord(0); }
    ~FlatShot() override { GetLuApplicationSettings()->SetOptionWord(0); }

    // The box is made around the origin, so moving it by the centre is enough: a cube at (5, 0, 1)
    // spans x from 4 to 6 and z from 0 to 2.
    OdDbObjectId addCube(const OdGePoint3d& centre, OdDbObjectId block = {})
    {
        const OdDb3dSolidPtr cube = OdDb3dSolid::createObject();
        cube->createBox(2, 2, 2);
        odCheck(cube->transformBy(OdGeMatrix3d::translation(centre.asVector())));
        return drawing.add(cube, block);
    }

    // The direction runs from the target to the eye, so the Z axis looks down from above. It must
    // not be parallel to the up vector, which is why a view along Y has to pass another one.
    void lookFrom(const OdGeVector3d& direction, const OdGeVector3d& up = OdGeVector3d::kYAxis)
    {
        // A copy, which changes nothing in the view until SetCamera hands it back.
        OdGiCamera camera = document->GetActiveView()->GetCamera();
        camera.target = OdGePoint3d::kOrigin;
        camera.position = OdGePoint3d::kOrigin + direction * 100;
        camera.upVector = up;
        document->GetActiveView()->SetCamera(camera);
    }

    // Shoots the given block, or model space without one. The number returned counts solids when
    // they are shot apart and the resulting pieces when they are shot together.
    int shoot(OdArray<OdSmartPtr<OdDbEntity>>& result, OdDbObjectId block = {}) const
    {
        const OdDbBlockTableRecordPtr record = (block ? block : database()->getModelSpaceId()).safeOpenObject();
        CLuCommandContext context(document);
        return CLuInsertCommands::FlatShot(&context, record, document, "Nothing to shoot.", result);
    }

    /// Of the lines, which a view along an axis makes of cubes.
    static double lengthOf(const OdArray<OdSmartPtr<OdDbEntity>>& entities)
    {
        double length = 0;
        for (const OdDbEntityPtr& entity : entities) {
            const auto line = OdDbLine::cast(entity);
            EXPECT_TRUE(line);
            // An entity that is no line has already failed the test above and adds 0, so that the
            // sum goes on without a null access.
            length += line ? line->startPoint().distanceTo(line->endPoint()) : 0;
        }
        return length;
    }

    /// Of all the entities together.
    static OdGeExtents3d extentsOf(const OdArray<OdSmartPtr<OdDbEntity>>& entities)
    {
        // Starts empty and grows with each entity, so the result means something only when there
        // is at least one.
        OdGeExtents3d all;
        for (const OdDbEntityPtr& entity : entities) {
            OdGeExtents3d extents;
            EXPECT_EQ(entity->getGeomExtents(extents), eOk);
            all.addExt(extents);
        }
        return all;
    }
};

TEST_F(FlatShot, ProjectsEachShownSolidIntoTheXYPlane)
{
    addCube({0, 0, 1});
    addCube({5, 0, 1});
    const OdDbObjectId frozen = drawing.addLayer("Frozen");
    write<OdDbLayerTableRecord>(frozen)->setIsFrozen(true);
    // Were this cube shot, the extents would reach y = 10 instead of 1; the one on the layer that
    // is off would also take x to 10.
    write<OdDbEntity>(addCube({0, 9, 1}))->setLayer(frozen);
    const OdDbObjectId off = drawing.addLayer("Off");
    write<OdDbLayerTableRecord>(off)->setIsOff(true);
    write<OdDbEntity>(addCube({9, 9, 1}))->setLayer(off);
    lookFrom(OdGeVector3d::kZAxis);

    OdArray<OdSmartPtr<OdDbEntity>> result;
    EXPECT_EQ(shoot(result), 2);

    const OdGeExtents3d seen = extentsOf(result);
    EXPECT_THAT(seen.minPoint(), IsNear({-1, -1, 0}));
    EXPECT_THAT(seen.maxPoint(), IsNear({6, 1, 0}));
    // The curves come back outside any database; adding them to one is left to the caller.
    for (const OdDbEntityPtr& entity : result)
        EXPECT_FALSE(entity->isDBRO());
}

TEST_F(FlatShot, HidesWhatLiesBehindOnlyWhenTheSolidsAreShotTogether)
{
    // Seen from the front, the second cube stands behind the first, half of it hidden.
    addCube({0, 0, 0});
    // It spans x from 0 to 2 and the first from -1 to 1, so they overlap by 1.
    addCube({1, 5, 0});
    lookFrom(-OdGeVector3d::kYAxis, OdGeVector3d::kZAxis);

    OdArray<OdSmartPtr<OdDbEntity>> apart;
    EXPECT_EQ(shoot(apart), 2);
    // Two squares of 4 * 2 = 8 each, as edges along the view shrink to points and those behind one
    // another are drawn once.
    EXPECT_NEAR(lengthOf(apart), 16, 1e-6);

    GetLuApplicationSettings()->SetOptionWord(kHiddenLines);
    // Starts with a line in it to show that the shot replaces the contents of the array and does
    // not add to them.
    OdArray<OdSmartPtr<OdDbEntity>> together{OdDbLine::createObject()};
    const int pieces = shoot(together);
    EXPECT_EQ(pieces, together.size());
    // The first square keeps its 8. Of the second there remain the right side of 2 and 1 each of
    // the top and bottom: 8 + 4 = 12.
    EXPECT_NEAR(lengthOf(together), 12, 1e-6);
    EXPECT_EQ(extentsOf(together).maxPoint().z, 0);
}

TEST_F(FlatShot, OpensReferencesToTheirSolidsWhereTheyArePlaced)
{
    const OdDbObjectId inner = drawing.addBlock("Inner");
    addCube({0, 0, 1}, inner);
    const OdDbObjectId outer = drawing.addBlock("Outer");
    drawing.add(Figures::reference(inner, {10, 0}), outer);
    // In the outer block the cube spans x from 9 to 11 and y from -1 to 1. Doubled and moved up by
    // 20, that makes 18 to 22 both ways.
    drawing.add(Figures::reference(outer, {0, 20}, 2));
    lookFrom(OdGeVector3d::kZAxis);

    OdArray<OdSmartPtr<OdDbEntity>> result;
    EXPECT_EQ(shoot(result), 1);
    EXPECT_THAT(extentsOf(result).minPoint(), IsNear({18, 18, 0}));
    EXPECT_THAT(extentsOf(result).maxPoint(), IsNear({22, 22, 0}));

    // This method does not open references, and model space holds nothing else.
    GetLuApplicationSettings()->SetOptionWord(kHiddenLines);
    EXPECT_EQ(shoot(result), 0);
    EXPECT_THAT(history(), HasSubstr("Nothing to shoot."));
}

TEST_F(FlatShot, ARegionAloneIsShotOnlyWithHiddenLines)
{
    OdArray<OdRxObjectPtr> curves;
    // Each line starts where the one before it ends, as a region needs a closed loop.
    for (const auto& [from, to] :
         {std::pair(OdGePoint3d(0, 0, 0), OdGePoint3d(4, 0, 0)), std::pair(OdGePoint3d(4, 0, 0), OdGePoint3d(0, 3, 0)),
          std::pair(OdGePoint3d(0, 3, 0), OdGePoint3d(0, 0, 0))}) {
        const OdDbLinePtr line = OdDbLine::createObject();
        line->setStartPoint(from);
        line->setEndPoint(to);
        curves.append(line);
    }
    OdArray<OdRxObjectPtr> regions;
    // Fatal, because the first region is taken from the array next.
    ASSERT_EQ(OdDbRegion::createFromCurves(curves, regions), eOk);
    drawing.add(OdDbEntityPtr(regions.first()));
    lookFrom(OdGeVector3d::kZAxis);

    OdArray<OdSmartPtr<OdDbEntity>> result;
    EXPECT_EQ(shoot(result), 0);
    EXPECT_THAT(history(), HasSubstr("Nothing to shoot."));
    GetLuApplicationSettings()->SetOptionWord(kHiddenLines);
    // One piece for each side of the triangle.
    EXPECT_EQ(shoot(result), 3);
    EXPECT_THAT(extentsOf(result).maxPoint(), IsNear({4, 3, 0}));
}

TEST_F(FlatShot, APerspectiveViewDrawsTheFarSideSmallerWithEitherMethod)
{
    // From 4 above the near face, the far face lies 6 away: its edge nearer the axis is seen at 2 * 4 / 6.
    addCube({3, 0, -1});
    OdGiCamera camera = document->GetActiveView()->GetCamera();
    camera.target = OdGePoint3d::kOrigin;
    // The target plane z = 0 holds the near face, which therefore keeps its true size, with x from
    // 2 to 4.
    camera.position = OdGePoint3d(0, 0, 4);
    camera.upVector = OdGeVector3d::kYAxis;
    camera.perspective = true;
    document->GetActiveView()->SetCamera(camera);

    for (const std::uint64_t optionWord : {std::uint64_t(0), kHiddenLines}) {
        SCOPED_TRACE(optionWord);
        GetLuApplicationSettings()->SetOptionWord(optionWord);
        OdArray<OdSmartPtr<OdDbEntity>> result;
        // The two methods count different things, solids or pieces, so only the size of the result
        // can be compared.
        EXPECT_GT(shoot(result), 0);
        // Four edges of the near face, the far edge at x = 4 / 3 and the two that join it to the
        // near face. The other five of the twelve lie behind the cube itself, which hides them
        // with either method.
        EXPECT_EQ(result.size(), 7);
        EXPECT_THAT(extentsOf(result).minPoint(), IsNear({4.0 / 3, -1, 0}));
        EXPECT_THAT(extentsOf(result).maxPoint(), IsNear({4, 1, 0}));
    }
}

} // namespace
