/*
 * Reads small DXF texts and checks the curves that come out, with sound values, damaged ones and
 * ones rounded by the writer. drawingOf wraps the entities in a section, writes them to a
 * temporary file and reads that into a new database. The last test needs no file: it transforms a
 * helix and looks at its hand, its height and its class.
 */
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbHelix.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

namespace {

using namespace testing;

/// The drawing of a file that has only these entities, their groups parted by spaces.
TestDrawing drawingOf(QByteArray groups)
{
    const QTemporaryDir folder;
    QFile file(folder.filePath("curves.dxf"));
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    // Every space becomes a line break, as DXF wants code and value on lines of their own. A value
    // in these texts can therefore hold no space.
    file.write(groups.prepend("0 SECTION 2 ENTITIES ").append(" 0 ENDSEC 0 EOF ").replace(' ', '\n'));
    file.close();
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    database->readFile(file.fileName());
    return TestDrawing(database);
}

TEST(CurvesInFiles, HaveTheirPointsInThePlaneSystemOfTheirNormal)
{
    // For the normal (0, 0, -1) the plane's x axis is the drawing's -x and its y axis stays, so
    // (5, 1, 2) lands at (-5, 1, -2). The arc's start at angle 0 is then to the left, at x = -6.
    const TestDrawing drawing = drawingOf("0 ARC 10 5 20 1 30 2 40 1 210 0 220 0 230 -1 50 0 51 90 "
                                          "0 LWPOLYLINE 38 2 10 5 20 1 10 6 20 1 210 0 220 0 230 -1");
    EXPECT_THAT(drawing.entities(),
                ElementsAre(IsArc({-5, 1, -2}, 1, {-6, 1, -2}, {-5, 2, -2}), RunsBetween({-5, 1, -2}, {-6, 1, -2})));
}

TEST(CurvesInFiles, AreRepairedOrLeftOutWhenDamaged)
{
    // Four of the seven remain. The circle takes the size of its radius, the ray without a
    // direction runs along x, the ellipse of ratio 2 reaches (0, -2), and the spline keeps its end
    // points. The ellipse without an axis, the spline without points and the polyline that only
    // claims vertices are left out.
    const TestDrawing drawing = drawingOf("0 CIRCLE 10 1 20 2 40 -3 210 0 220 0 230 0 "
                                          "0 RAY 10 0 20 0 11 0 21 0 "
                                          "0 ELLIPSE 10 0 20 0 11 1 21 0 40 2 41 0 42 6.283185 "
                                          "0 SPLINE 71 900 40 5 40 1 41 -1 10 0 20 0 10 1 20 1 10 2 20 0 "
                                          "0 ELLIPSE 10 0 20 0 11 0 21 0 40 0.5 "
                                          "0 SPLINE 71 3 "
                                          "0 LWPOLYLINE 90 2000000000");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 2}, 3), PassesThrough({{9, 0}}),
                                                PassesThrough({{1, 0}, {0, -2}}), RunsBetween({0, 0}, {2, 0})));
}

// Of two control points and a degree no knots fit, the most a file still tells is the line between them.
TEST(CurvesInFiles, ADamagedSplineOfTwoControlPointsIsTheLineBetweenThem)
{
    const TestDrawing drawing = drawingOf("0 SPLINE 71 900 40 5 10 1 20 2 10 4 20 6");
    EXPECT_THAT(drawing.entities(), ElementsAre(RunsBetween({1, 2}, {4, 6})));
}

TEST(CurvesInFiles, AnEllipseThatEndsAFullTurnOnAsTheFilesPlacesRoundItIsWhole)
{
    const struct {
        const char* params;
        double sweep;
    } cases[] = {
        {"41 0 42 6.2832", kTwoPi},      {"41 0 42 6.28319", kTwoPi},
        {"41 1.2346 42 7.5178", kTwoPi}, {"41 0 42 6.2831853", kTwoPi},
        {"41 0 42 3.1416", 3.1416},      {"41 6 42 1", 1 + kTwoPi - 6},
        {"41 0 42 6.283", 6.283},        {"41 0.5 42 7.0", 7.0 - kTwoPi - 0.5},
        {"41 -1 42 5.5", 6.5 - kTwoPi},
    };
    for (const auto& [params, sweep] : cases) {
        const TestDrawing drawing = drawingOf(QByteArray("0 ELLIPSE 10 0 20 0 11 2 21 0 40 0.5 ") + params);
        const OdDbEllipsePtr ellipse = drawing.entities().at(0);
        double start = 0;
        double end = 0;
        ASSERT_EQ(ellipse->getStartParam(start), eOk);
        ASSERT_EQ(ellipse->getEndParam(end), eOk);
        EXPECT_NEAR(end - start, sweep, 1e-9) << params;
    }
}

TEST(CurvesInFiles, AnEllipseKeepsItsRatioAndAFlatOneIsGivenTheLeastWidth)
{
    // The sign is dropped, and a ratio of 0, which would leave no ellipse, is raised to 1e-6.
    const std::pair<const char*, double> cases[] = {{"1", 1}, {"0.25", 0.25}, {"-0.5", 0.5}, {"0", 1e-6}};
    for (const auto& [ratio, kept] : cases) {
        const TestDrawing drawing = drawingOf(QByteArray("0 ELLIPSE 10 0 20 0 11 2 21 0 40 ") + ratio);
        EXPECT_DOUBLE_EQ(OdDbEllipsePtr(drawing.entities().at(0))->radiusRatio(), kept) << ratio;
    }
}

TEST(CurvesInFiles, GiveAPolylinesWidthsToTheVerticesThatHaveNone)
{
    const TestDrawing drawing =
        drawingOf("0 POLYLINE 66 1 40 2 41 3 0 VERTEX 10 0 20 0 0 VERTEX 10 4 20 0 40 0 41 0 0 SEQEND");
    const auto vertices = OdDb2dPolylinePtr(drawing.entities().at(0))->openVertices();
    // The first vertex names no widths and takes the polyline's 3. The second gives 0 itself,
    // which must not be mistaken for a missing width.
    EXPECT_EQ(vertices.at(0)->endWidth(), 3);
    EXPECT_EQ(vertices.at(1)->endWidth(), 0);
}

TEST(Helix, ChangesHandWhenMirroredAndIsASplineWhenStretched)
{
    const OdDbHelixPtr helix = OdDbHelix::createObject();
    helix->setFitData({{1, 0, 0}, {0, 1, 0.25}, {-1, 0, 0.5}, {0, -1, 0.75}, {1, 0, 1}}, 3, 0);
    // The three factors have the same size, so it stays a helix. The single negative one turns its
    // hand, and the rise of 1 becomes 2.
    ASSERT_EQ(helix->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(-2, 2, 2))), eOk);
    EXPECT_FALSE(helix->isRightHanded());
    EXPECT_DOUBLE_EQ(helix->turnHeight(), 2);

    OdDbEntityPtr copy;
    // Uneven factors no longer give a helix, so the copy is a spline, its height of 2 stretched to
    // 6.
    ASSERT_EQ(helix->getTransformedCopy(OdGeMatrix3d::scaling(OdGeScale3d(1, 1, 3)), copy), eOk);
    EXPECT_EQ(copy->isA(), OdDbSpline::desc());
    EXPECT_THAT(copy, RunsBetween({-2, 0, 0}, {-2, 0, 6}));
}

} // namespace
