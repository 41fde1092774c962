/*
 * Formats and parses distances, angles, points and whole numbers through one CLuUnitsFormatter
 * bound to a test drawing. The tests change the drawing's variables or its active viewport after
 * the formatter is made, so it has to follow the drawing's present state.
 */
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbViewHolder.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

struct UnitsFormatter : testing::Test {
    TestDrawing drawing;
    CLuUnitsFormatter formatter{drawing.database()};
    CLuString text;
    double value = 0;
};

TEST_F(UnitsFormatter, FollowsTheDrawingsUnits)
{
    drawing->set(OdVar::LUNITS, 4);
    // 18.5 is one foot of 12 and 6.5 inches. In a point the space separates coordinates, so the
    // fraction is joined by a dash there.
    EXPECT_EQ(formatter.distanceText(18.5).toStdString(), "1'-6 1/2\"");
    formatter.FormatPoint(text, {18.5, 1, 0}, true);
    EXPECT_EQ(text.toStdString(), "(1'6-1/2\" 1\" 0\")");
    EXPECT_EQ(formatter.ParseDistance(value, "1'", true), LuResult::kError);
}

TEST_F(UnitsFormatter, OnlyTotalAnglesKeepAFullTurn)
{
    formatter.ParseAngle(value, "-45", -1, true);
    // -45 is brought into a single turn: 360 - 45 = 315. A full 360 stays only with the last
    // argument true, and otherwise becomes 0.
    EXPECT_DOUBLE_EQ(value, OdGe::toRadians(315));
    formatter.ParseAngle(value, "360", -1, true);
    EXPECT_EQ(formatter.angleText(value).toStdString(), "360");
    formatter.ParseAngle(value, "360");
    EXPECT_EQ(value, 0);
    // Wrapped into a turn, this tiny negative angle would lie just under 360 and round to "360".
    EXPECT_EQ(formatter.orientationText(-1e-9).toStdString(), "0");
}

TEST_F(UnitsFormatter, DirectionsFollowTheBaseAngleUnlessTheyAreAbsolute)
{
    drawing->set(OdVar::ANGBASE, kHalfPi);
    drawing->set(OdVar::ANGDIR, true);
    // With the base at 90 degrees and angles running clockwise, 30 means 90 - 30 = 60. "<<"
    // ignores both settings, and N10E is 10 degrees from north towards east, so 80.
    for (const auto& [typed, degrees] : {std::pair("30", 60), {"<30", 60}, {"<<30", 30}, {"N10E", 80}}) {
        ASSERT_EQ(formatter.ParseOrientation(value, typed), LuResult::kNormal);
        EXPECT_NEAR(OdGe::toDegrees(value), degrees, 1e-12) << typed;
    }
    EXPECT_EQ(formatter.orientationText(0).toStdString(), "90");
}

TEST_F(UnitsFormatter, ReadsPointsInEveryForm)
{
    const std::tuple<const char*, OdGePoint3d, bool> cases[] = {
        {"1,2", {1, 2, 0}, false},     {"1', 2*3, -1/2", {12, 6, -0.5}, true}, {"2<90", {0, 2, 0}, false},
        {"2<180,5", {-2, 0, 5}, true}, {"2<0<-90", {0, 0, -2}, true},          {"2<<270", {0, -2, 0}, false},
    };
    OdGePoint3d point;
    for (const auto& [typed, expected, expectsZ] : cases) {
        // Starts as the wrong answer, so the parser must write the flag in each case.
        bool hasZ = !expectsZ;
        ASSERT_EQ(formatter.ParsePoint(point, typed, &hasZ), LuResult::kNormal) << typed;
        // Exact on purpose: 2 * cos(90 degrees) in floating point leaves about 1e-16, which would
        // fail here.
        EXPECT_EQ(point.distanceTo(expected), 0) << typed;
        EXPECT_EQ(hasZ, expectsZ) << typed;
    }
    for (const char* typed : {"", "1", "1,", "1,2,", "1,2,3,4", "<45", "1<", "1<2<3,4", "1,2<3"})
        EXPECT_EQ(formatter.ParsePoint(point, typed), LuResult::kError) << typed;
}

TEST_F(UnitsFormatter, ReadsOnlyWholeNumbersThatFit)
{
    int number = 0;
    EXPECT_EQ(formatter.ParseInteger(number, "-2*3"), LuResult::kNormal);
    for (const char* typed : {"", "1.5", "1/2", "3000000000", "1'"})
        EXPECT_EQ(formatter.ParseInteger(number, typed), LuResult::kError) << typed;
    // The refused texts must leave the last good value, -2 * 3, in place.
    EXPECT_EQ(number, -6);
}

TEST_F(UnitsFormatter, ConvertsToAndFromTheUserSystem)
{
    const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject(OdDb::kForWrite);
    dynamic_cast<OdDbViewHolder&>(*viewport).setUcs({10, 0, 0}, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis);
    // From the origin (10, 0), 1 along the user X, which is world Y, and 2 along the user Y, which
    // is world -X, gives (10 - 2, 1) = (8, 1).
    EXPECT_EQ(formatter.toWorld({1, 2, 0}), OdGePoint3d(8, 1, 0));
    EXPECT_EQ(formatter.toUser({8, 1, 0}), OdGePoint3d(1, 2, 0));
}

} // namespace
