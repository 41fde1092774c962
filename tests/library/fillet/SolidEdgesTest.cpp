/*
 * Rounds one edge of a solid box, first through the FILLETEDGE command and then through the
 * engine's static call, and judges the outcome by volume and centroid. The fixture draws the box
 * before each test. Its mass() reads the first entity of the drawing, so other entities have to be
 * added after the box.
 */
#include "fillet/LuFilletEngine.h"
#include "sdk/entities/solids/OdDb3dSolid.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

class SolidEdges : public WorkbenchTest {
protected:
    SolidEdges() { type("BOX", "0,0", "10,10", "10"); }

    OdModelerMass mass() const
    {
        OdModelerMass result;
        OdDb3dSolidPtr(drawing.entities().at(0))->getMassProperties(result);
        return result;
    }
};

} // namespace

TEST_F(SolidEdges, RoundsThePickedEdgeAndUndoesInOneStep)
{
    const auto before = drawing.snapshot();
    type("FILLETEDGE", "Radius", "2", "5,0,10", "");
    // Radius 2 takes 4 - pi off the cross-section, along an edge 10 long.
    EXPECT_NEAR(mass().volume, 1000 - 10 * (4 - kPi), 1e-6);
    EXPECT_GT(mass().centroid.y, 5);
    EXPECT_LT(mass().centroid.z, 5);
    EXPECT_THAT(history(), testing::HasSubstr("1 edge(s) rounded with the radius 2.0000."));

    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_NEAR(mass().volume, 1000, 1e-6);
}

TEST_F(SolidEdges, RefusesWhatCannotBeRounded)
{
    type("FILLETEDGE", click({5, 0.05}), "", "30");
    EXPECT_THAT(history(), testing::HasSubstr("cannot be rounded"));
    EXPECT_NEAR(mass().volume, 1000, 1e-6);

    OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    OdDbFullSubentPathArray edges;
    // The empty edge list is refused before the entity's class matters.
    EXPECT_EQ(CLuFilletEngine::filletSolid(line, edges, 1), eInvalidInput);
    edges.append(OdDbFullSubentPath({line}, {OdDb::kEdgeSubentType, 1}));
    EXPECT_EQ(CLuFilletEngine::filletSolid(line, edges, 1), eNotThatKindOfClass);
}
