/*
 * Computes plot pages for a sheet of known margins and checks where the plot lands on the paper.
 * The tests build a request with requestFor, mostly turn it into a page with pageOf, and map
 * points through plotFrameToSheet into sheet millimetres, counted from the lower left corner with
 * y upwards. Refused requests go to LuPlotPages::Compute directly, since pageOf treats an error as
 * a failure.
 */
#include "printing/LuPlotPage.h"

#include <gtest/gtest.h>

namespace {

constexpr double kTolerance = 1e-9;

/// A lying A4 sheet with a different margin on each side.
const CLuPlotMedia kSheet{"Sheet", "Sheet", QSizeF(297, 210), QMarginsF(1, 2, 3, 4)};

// An empty scale asks for the plot to be fitted to the printable area. The request keeps the media
// pointer, so the media must outlive it, as kSheet does; a null pointer stands for media that was
// not found.
CLuPlotRequest requestFor(const QRectF& area, std::optional<double> scale = {}, int turns = 0,
                          const QPointF& offset = {}, const CLuPlotMedia* media = &kSheet)
{
    CLuPlotRequest request;
    request.media = media;
    request.quarterTurns = turns;
    request.plotArea = area;
    request.millimetresPerUnit = scale;
    request.offset = offset;
    return request;
}

// Records an unexpected error but goes on with a default page, because the fatal ASSERT macros
// cannot be used in a function that returns a value.
CLuPlotPage pageOf(const CLuPlotRequest& request)
{
    const LuPlotPages::Outcome outcome = LuPlotPages::Compute(request);
    EXPECT_EQ(outcome.error, QString());
    return outcome.page.value_or(CLuPlotPage());
}

void expectNear(const QPointF& actual, const QPointF& expected)
{
    EXPECT_NEAR(actual.x(), expected.x(), kTolerance);
    EXPECT_NEAR(actual.y(), expected.y(), kTolerance);
}

TEST(PlotPage, AQuarterTurnTurnsThePlotCounterClockwiseOnTheSheet)
{
    // The offset is added to whichever margins meet at the turned corner. At no turn that is left
    // 1 + 15 = 16 and bottom 4 + 25 = 29; at one turn the plot's x runs up the sheet, so the
    // corner is 3 + 25 = 28 from the right edge and 4 + 15 = 19 from the bottom.
    const struct {
        int turns;
        QPointF corner;
        QPointF alongX;
    } cases[] = {
        {0, {16, 29}, {1, 0}},
        {1, {297 - 28, 19}, {0, 1}},
        {2, {297 - 18, 210 - 27}, {-1, 0}},
        {3, {26, 210 - 17}, {0, -1}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.turns);
        // The offset counts from the printable corner of the turned sheet, whose margins turn with it.
        const CLuPlotPage page = pageOf(requestFor(QRectF(0, 0, 100, 50), 1, each.turns, {15, 25}));
        const QTransform toSheet = page.plotFrameToSheet();
        expectNear(toSheet.map(page.plotOrigin), each.corner);
        // Subtracting the mapped origin cancels the shift and leaves the direction of x, whose
        // length of 1 also shows that a millimetre stays a millimetre.
        expectNear(toSheet.map(page.plotOrigin + QPointF(1, 0)) - toSheet.map(page.plotOrigin), each.alongX);
    }
}

TEST(PlotPage, ASheetPlottedFromItsCornerLandsOnTheSheetsCornerAtEveryTurn)
{
    // The frame covers the sheet exactly, so that a sheet drawn on its paper is plotted where it is drawn.
    const QPointF corners[] = {{0, 0}, {297, 0}, {297, 210}, {0, 210}};
    for (const int turns : {0, 1, 2, 3}) {
        SCOPED_TRACE(turns);
        // The offset is set although the expected corners leave no room for it: neither it nor the
        // margins may move a plot that starts from the sheet's corner.
        CLuPlotRequest request = requestFor(QRectF(0, 0, 100, 50), 1, turns, {15, 25});
        request.fromSheetCorner = true;
        const CLuPlotPage page = pageOf(request);
        const QTransform toSheet = page.plotFrameToSheet();
        const QRectF frame = toSheet.mapRect(QRectF(QPointF(), page.plotFrameSize()));
        expectNear(frame.topLeft(), {0, 0});
        expectNear(frame.bottomRight(), {297, 210});
        // topLeft has the smallest y, which is the plot's lower left corner here as y runs
        // upwards.
        expectNear(toSheet.map(page.plottedRectangle().topLeft()), corners[turns]);
    }
}

TEST(PlotPage, FitFillsThePrintableAreaAtEveryTurn)
{
    // The printable area is 297 - 1 - 3 = 293 by 210 - 4 - 2 = 204 mm. Unturned, the width limits
    // the scale to 293 / 100 = 2.93 and the plot is 175.8 mm high; turned once, the height limits
    // it to 204 / 100 = 2.04 and the plot is 122.4 mm wide.
    for (const int turns : {0, 1, 2, 3}) {
        SCOPED_TRACE(turns);
        const CLuPlotPage page = pageOf(requestFor(QRectF(7, 7, 100, 60), std::nullopt, turns));
        const QRectF printable = page.plotFrameToSheet().mapRect(page.printableArea);
        const QRectF plotted = page.plotFrameToSheet().mapRect(page.plottedRectangle());
        expectNear(printable.topLeft(), {1, 4});
        expectNear(printable.bottomRight(), {294, 208});
        EXPECT_TRUE(printable.adjusted(-kTolerance, -kTolerance, kTolerance, kTolerance).contains(plotted));
        // Centred, and touching two opposite sides.
        expectNear(plotted.center(), printable.center());
        const bool fillsWidth = std::abs(plotted.width() - printable.width()) < kTolerance;
        const bool fillsHeight = std::abs(plotted.height() - printable.height()) < kTolerance;
        EXPECT_TRUE(fillsWidth || fillsHeight);
    }
}

TEST(PlotPage, RefusesWhatCannotBePrinted)
{
    // An infinite width is not empty by QRectF::isEmpty, and NaN passes a check such as scale <= 0
    // because its comparisons are false, so both need a refusal of their own.
    const struct {
        CLuPlotRequest request;
        const char* error;
    } cases[] = {
        {requestFor(QRectF(0, 0, 1, 1), 1, 0, {}, nullptr), "The device has no such media."},
        {requestFor(QRectF(0, 0, 0, 1)), "The area to plot is empty."},
        {requestFor(QRectF(0, 0, qInf(), 1)), "The area to plot is empty."},
        {requestFor(QRectF(0, 0, 1, 1), -2), "The plot scale must be a positive number."},
        {requestFor(QRectF(0, 0, 1, 1), qQNaN()), "The plot scale must be a positive number."},
    };
    for (const auto& each : cases) {
        const LuPlotPages::Outcome outcome = LuPlotPages::Compute(each.request);
        EXPECT_FALSE(outcome.page);
        EXPECT_EQ(outcome.error, each.error);
    }
}

} // namespace
