#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QTimer>

namespace {

using namespace testing;

class BoundaryCommand : public WorkbenchTest {
protected:
    /// Many short lines inside a square, round which a search takes long.
    void drawLongSearch()
    {
        for (int row = 0; row < 150; ++row)
            for (int column = 0; column < 150; ++column)
                drawing.add(makeLine({column * 2.0, row * 2.0}, {column * 2.0 + 1, row * 2.0 + 1}));
        drawing.add(makeRectangle({-10, -10}, {310, 310}));
        zoomTo({-20, -20}, {320, 320});
    }

    void drawRectangleWithCircle()
    {
        drawing.withLines({{{0, -1}, {0, 6}}, {{10, -1}, {10, 6}}, {{-1, 0}, {11, 0}}, {{-1, 5}, {11, 5}}});
        drawing.add(makeCircle({7, 2.5}, 1));
        zoomTo({-5, -5}, {15, 10});
    }

    std::vector<OdDbEntityPtr> added(std::size_t before) const
    {
        const auto all = drawing.entities();
        return {all.begin() + before, all.end()};
    }
};

} // namespace

TEST_F(BoundaryCommand, MakesAPolylineForTheAreaAndOneForEachIsland)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    type("BOUNDARY", click({2, 2}), "");
    const auto made = added(before);
    ASSERT_EQ(made.size(), 2u);
    const auto outline = OdDbPolyline::cast(made[0]);
    ASSERT_TRUE(outline);
    EXPECT_TRUE(outline->isClosed());
    std::vector<OdGePoint2d> corners;
    for (int vertex = 0; vertex < outline->numVerts(); ++vertex) {
        OdGePoint2d corner;
        outline->getPointAt(vertex, corner);
        corners.push_back(corner);
    }
    EXPECT_THAT(corners,
                UnorderedElementsAre(OdGePoint2d(0, 0), OdGePoint2d(10, 0), OdGePoint2d(10, 5), OdGePoint2d(0, 5)));
    const auto island = OdDbPolyline::cast(made[1]);
    ASSERT_TRUE(island);
    EXPECT_TRUE(island->isClosed());
    EXPECT_EQ(island->numVerts(), 2);
    EXPECT_THAT(history(), HasSubstr("BOUNDARY created 2 polylines"));
}

TEST_F(BoundaryCommand, SaysSoInAnOpenAreaAndChangesNothing)
{
    drawRectangleWithCircle();
    const auto before = drawing.snapshot();
    type("BOUNDARY", "30,30", "");
    EXPECT_THAT(history(), HasSubstr("No closed boundary was found round the point."));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(BoundaryCommand, HatchesThePickedAreaRoundItsIsland)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    type("HATCH", "Solid", "2,2", "");
    const auto made = added(before);
    ASSERT_EQ(made.size(), 1u);
    const auto hatch = OdDbHatch::cast(made[0]);
    ASSERT_TRUE(hatch);
    EXPECT_EQ(hatch->numLoops(), 2);
    EXPECT_EQ(hatch->patternName(), "SOLID");
    EXPECT_EQ(hatch->numSeedPoints(), 1);
    EXPECT_TRUE(hatch->loopTypeAt(0) & OdDbHatch::kExternal);
    EXPECT_THAT(history(), AllOf(HasSubstr("HATCH created 1 hatch"), Not(HasSubstr("1 hatches"))));
}

// In the drawing's own plane an ellipse round which a hatch goes keeps its exact edge, so that it stays true.
TEST_F(BoundaryCommand, HatchesRoundAnEllipseByItsOwnEdge)
{
    drawing.withLines({{{0, -1}, {0, 6}}, {{10, -1}, {10, 6}}, {{-1, 0}, {11, 0}}, {{-1, 5}, {11, 5}}});
    drawing.add(makeEllipse({7, 2.5}, 2, 1));
    zoomTo({-5, -5}, {15, 10});
    const std::size_t before = drawing.entities().size();
    type("HATCH", "Solid", "2,2", "");
    const auto made = added(before);
    ASSERT_EQ(made.size(), 1u);
    const auto hatch = OdDbHatch::cast(made[0]);
    ASSERT_TRUE(hatch);
    ASSERT_EQ(hatch->numLoops(), 2);
    EXPECT_TRUE(hatch->loopTypeAt(0) & OdDbHatch::kPolyline) << "lines alone";
    EXPECT_FALSE(hatch->loopTypeAt(1) & OdDbHatch::kPolyline) << "the ellipse";
}

TEST_F(BoundaryCommand, FillsWithLinesOrCrossedLines)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    type("HATCH", "Lines", "2,2", "");
    type("HATCH", "Cross", "2,2", "");
    const auto made = added(before);
    ASSERT_EQ(made.size(), 2u);
    const auto lines = OdDbHatch::cast(made[0]);
    const auto crossed = OdDbHatch::cast(made[1]);
    ASSERT_EQ(lines->pattern().size(), 1);
    ASSERT_EQ(crossed->pattern().size(), 2);
    EXPECT_NEAR(crossed->pattern()[1].angle - crossed->pattern()[0].angle, kHalfPi, 1e-12);
    // The lines run at the hatch's angle, and each family's offset goes across its lines by the spacing.
    for (const OdDbHatchPtr& hatch : {lines, crossed}) {
        EXPECT_DOUBLE_EQ(hatch->pattern()[0].angle, hatch->patternAngle());
        for (const OdHatchPatternLine& line : hatch->pattern()) {
            const OdGeVector2d along = OdGeVector2d::polar(line.angle, 1);
            EXPECT_NEAR(along.dotProduct(line.offset), 0, 1e-12);
            EXPECT_NEAR(line.offset.length(), hatch->patternScale(), 1e-12);
        }
    }
}

TEST_F(BoundaryCommand, KeepsWhatWasMadeWhenEndedWithEscape)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    type("BOUNDARY", "2,2", "^C");
    EXPECT_EQ(added(before).size(), 2u);
}

TEST_F(BoundaryCommand, PicksInsideAreasWithoutSnappingToTheirCurves)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    // A click this close to the circle's end point would snap onto the circle.
    type("HATCH", "6.05,2.5", "");
    EXPECT_EQ(added(before).size(), 1u) << history();
    type("HATCH", click({6.05, 2.5}), "");
    EXPECT_EQ(added(before).size(), 2u) << history();
}

TEST_F(BoundaryCommand, StopsALongSearchAtEscapeAndMakesNothing)
{
    drawLongSearch();
    const std::size_t before = drawing.entities().size();
    CLuInputQueue& queue = *document->GetInputQueue();
    // Escape comes while the search runs: it is queued right behind the point.
    type("BOUNDARY", [&] {
        queue.Push({CLuAnswer{.kind = CLuAnswer::Kind::Point, .point = {150.5, 150.2, 0}}, CLuAnswer::Cancel()});
    });
    EXPECT_THAT(history(), HasSubstr("The boundary search was stopped."));
    EXPECT_EQ(drawing.entities().size(), before);
}

TEST_F(BoundaryCommand, StopsALongSearchWhenInputEndsAndMakesNothing)
{
    drawLongSearch();
    const std::size_t before = drawing.entities().size();
    // Input ends while the search runs, as when another command is chosen from a menu or the drawing is closed: the
    // Escapes that follow are dropped with every other answer, so the search must stop on its own account.
    type("BOUNDARY", [&] {
        document->GetInputQueue()->Push(CLuAnswer{.kind = CLuAnswer::Kind::Point, .point = {150.5, 150.2, 0}});
        QTimer::singleShot(0, document->GetCommandState(), [this] { document->GetCommandState()->CancelAll(); });
    });
    EXPECT_THAT(history(), HasSubstr("The boundary search was stopped."));
    EXPECT_EQ(drawing.entities().size(), before);
    EXPECT_FALSE(document->GetCommandState()->IsBusy());
}

TEST_F(BoundaryCommand, StopsALongSearchWhenItsDrawingIsLeftAndMakesNothing)
{
    drawLongSearch();
    const std::size_t before = drawing.entities().size();
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = nullptr;
    // Another drawing is opened while the search runs. Going on beneath its tab, the search would keep its command
    // there, and that command's next request would lie beneath the other drawing's.
    type("BOUNDARY", [&] {
        document->GetInputQueue()->Push(CLuAnswer{.kind = CLuAnswer::Kind::Point, .point = {150.5, 150.2, 0}});
        QTimer::singleShot(0, document->GetCommandState(),
                           [&] { other = documents.AddDocument(CLuDatabase::Create()); });
    });
    ASSERT_TRUE(other);
    EXPECT_THAT(history(), HasSubstr("The boundary search was stopped."));
    EXPECT_EQ(drawing.entities().size(), before);
    EXPECT_FALSE(document->GetCommandState()->IsBusy());
    documents.ActivateDocument(document);
    documents.CloseDocument(other);
}

TEST_F(BoundaryCommand, KeepsTheAnswersTypedDuringASearchForWhatFollows)
{
    drawRectangleWithCircle();
    const std::size_t before = drawing.entities().size();
    // The second point and Enter come while the first search runs: they are the next answers, not lost.
    type("BOUNDARY", [&] {
        document->GetInputQueue()->Push({CLuAnswer{.kind = CLuAnswer::Kind::Point, .point = {2, 2, 0}},
                                         CLuAnswer{.kind = CLuAnswer::Kind::Point, .point = {7, 2.5, 0}},
                                         CLuAnswer::Typed("")});
    });
    EXPECT_EQ(added(before).size(), 3u) << history();
    EXPECT_FALSE(document->GetCommandState()->IsBusy());
}
