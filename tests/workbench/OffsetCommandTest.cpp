/*
 * Runs OFFSET as a user would type it and checks the resulting curves, the remembered distance and
 * the message for an offset that cannot be made.
 */
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

using namespace testing;

namespace {

using OffsetCommand = WorkbenchTest;

TEST_F(OffsetCommand, OffsetsByADistanceToThePickedSideOrThroughAPoint)
{
    drawing.withLines({{{0, 0}, {10, 0}}});
    type("OFFSET", "2", "4,0", "4,-3", "");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({0, -2}, {10, -2}))) << history();
    EXPECT_EQ(odGetVar(OdVar::OFFSETDIST), 2);

    // The side point above gave only a direction: y -3 still put the copy at -2. Here the point
    // itself fixes the distance, and OFFSETDIST turns to -1.
    type("OFFSET", "Through", "4,0", "4,1.5", "");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsLine({0, 0}, {10, 0}), IsLine({0, -2}, {10, -2}), IsLine({0, 1.5}, {10, 1.5})))
        << history();
    EXPECT_EQ(odGetVar(OdVar::OFFSETDIST), -1);
}

TEST_F(OffsetCommand, SaysSoWhenACircleWouldShrinkPastItsCentre)
{
    drawing.add(makeCircle({0, 0}, 1));
    // Picking inside the circle asks for radius 1 - 1.5 = -0.5, which is refused. The command goes
    // on, and the next pick, outside, gives 1 + 1.5 = 2.5.
    type("OFFSET", "1.5", "1,0", "0.2,0", "-1,0", "2,0", "");
    EXPECT_THAT(history(), HasSubstr("cannot be offset by that distance"));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 1), IsCircle({0, 0}, 2.5)));
}

} // namespace
