/*
 * Asks the grip mode extension of an arc which mode belongs to a grip, identifying the grip by
 * nothing but its position.
 */
#include "kernel/trackers/LuMultiModesGripPE.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "support/sdk/Entities.h"

#include <gmock/gmock.h>

#include <numbers>

TEST(ArcGripModes, TellAnEndGripFromTheMiddleGripAndGiveTheCentreNone)
{
    const OdDbArcPtr arc = OdDbArc::createObject();
    arc->setRadius(5);
    arc->setStartAngle(0);
    // With radius 5 from angle 0 to pi, the ends lie at (5,0) and (-5,0), the middle at (0,5) and
    // the centre at the origin.
    arc->setEndAngle(std::numbers::pi);
    auto* modes = arc->queryX<CLuMultiModesGripPE>();
    ASSERT_NE(modes, nullptr);

    struct Row {
        OdGePoint3d at;
        bool hasModes;
        unsigned mode;
    };
    for (const Row& row : {Row{{5, 0, 0}, true, 0x66}, Row{{-5, 0, 0}, true, 0x66}, Row{{0, 5, 0}, true, 0x67},
                           Row{{0, 0, 0}, false, 0}}) {
        const OdDbGripDataPtr grip = std::make_shared<OdDbGripData>();
        grip->gripPoint = row.at;
        OdArray<CLuMultiModesGripPE::GripMode> found;
        unsigned current = 0;
        EXPECT_EQ(modes->GetGripModes(arc.get(), grip, found, current), row.hasModes) << row.at.x << "," << row.at.y;
        EXPECT_EQ(current, row.mode);
        EXPECT_EQ(modes->GetCurrentMode(arc.get(), grip).Mode, row.mode);
        // One mode a grip: no menu to choose from.
        EXPECT_EQ(found.size(), row.hasModes ? 1 : 0);
        // Setting a mode succeeds just where it is the grip's own, so 0x66 is refused at the
        // middle and at the centre.
        EXPECT_EQ(modes->SetCurrentMode(arc.get(), grip, 0x66), row.mode == 0x66);
    }
}
