/*
 * Checks how the cursor picks its colours, size, final point and box, and what it paints. Some
 * tests call static functions of CLuCursor and compare numbers or points; others draw onto a
 * transparent image of the drawing area and probe single pixels around the cursor's place. The
 * state in play is shared: display colours, system variables and the document's input point
 * manager are set first, then the cursor is asked or drawn. The position comes from simulated
 * moves, so a move has to come before a picture is probed.
 */
#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/cursor/LuBigCrossCursor.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/cursor/LuCursorLock.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <functional>

namespace {

class Cursor : public WorkbenchTest {
protected:
    // The display colours are reached through a global function and outlive the fixture, so the
    // background is remembered here and put back in the destructor; otherwise a later test would
    // start with the last colour set.
    Cursor() : m_background(GetLuDisplayColors()->GetModelBackgroundColor()) {}
    ~Cursor() override
    {
        GetLuDisplayColors()->SetModelBackgroundColor(m_background);
        GetLuDisplayColors()->EnableCursorTint(false);
    }

    CLuInputPointManager& points() const { return *document->GetInputContext()->GetInputPointManager(); }

    /// What the drawing does on a clear image of the drawing area, at a hit of a mouse move.
    QImage drawn(const std::function<void(CLuTrackerContext&, CLuHitTestInfo&)>& draw) const
    {
        QImage image(document->GetViewManager()->GetSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        CLuTrackerContext context(document, document->GetActiveView(), &painter);
        CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::Move, .inDrawingArea = true});
        draw(context, hit);
        return image;
    }
    static bool isInked(const QImage& image, const QPoint& pixel) { return qAlpha(image.pixel(pixel)) != 0; }

private:
    QColor m_background;
};

TEST_F(Cursor, AColourTooCloseToTheBackgroundIsDrawnInvertedAndATintIsShifted)
{
    // Near white (250) the white cursor must be inverted, and at 200 it need not be. The green,
    // red and blue backgrounds leave the cursor alone but come too close to a tint, and the result
    // tells them apart: 2, 1 and 4.
    const struct {
        QColor background;
        bool changed;
        int tintsChanged;
    } cases[] = {
        {QColor(250, 250, 250), true, 0}, {QColor(200, 200, 200), false, 0}, {QColor(0, 200, 0), false, 2},
        {QColor(224, 10, 30), false, 1},  {QColor(0, 80, 250), false, 4},
    };
    for (const auto& [background, changed, tintsChanged] : cases) {
        GetLuDisplayColors()->SetModelBackgroundColor(background);
        unsigned cursor = 0;
        unsigned shown = 0;
        EXPECT_EQ(CLuCursor::IsCursorColorRequireChange(true, &cursor, &shown), changed)
            << background.name().toStdString();
        EXPECT_EQ(cursor, 0xFFFFFFu);
        // The colour comes back with red in the lowest byte and blue in the highest of the three:
        // (224, 10, 30) gives 0x1E0AE0.
        EXPECT_EQ(shown, unsigned(background.red() | background.green() << 8 | background.blue() << 16));
        EXPECT_EQ(CLuCursor::IsCursorTintColorRequireChange(true, nullptr, nullptr, nullptr, nullptr), tintsChanged)
            << background.name().toStdString();
    }
    // The tints that the test weighs are the ones the axes are drawn in.
    unsigned x = 0, y = 0, z = 0;
    CLuCursor::IsCursorTintColorRequireChange(true, &x, &y, &z, nullptr);
    EXPECT_THAT((std::vector<unsigned>{CLuCursor::GetCursorTintColorAxisX(), CLuCursor::GetCursorTintColorAxisY(),
                                       CLuCursor::GetCursorTintColorAxisZ()}),
                testing::ElementsAre(x, y, z));
    EXPECT_NE(x, y);

    // The black cursor of a sheet stands out against its white paper.
    EXPECT_FALSE(CLuCursor::IsCursorColorRequireChange(false, nullptr, nullptr));
}

TEST_F(Cursor, TheAxesAreAQuarterOfTheirPercentOfTheScreenUnlessTheyCrossIt)
{
    const QSize screen = QGuiApplication::primaryScreen()->size();
    const int longest = std::max(screen.width(), screen.height());
    // A screen 1920 pixels on its longer side gives 1920 * 5 / 100 / 4 = 24 pixels at 5 percent
    // and 240 at 50, but the full 1920 at 100, where the quarter is not taken.
    const struct {
        int percent;
        int expected;
    } cases[] = {{5, longest * 5 / 100 / 4}, {100, longest}, {50, longest / 2 / 4}};
    for (const auto& [percent, expected] : cases) {
        odSetVar(OdVar::CURSORSIZE, percent);
        EXPECT_EQ(CLuCursor::GetCursorAxisSize(nullptr), expected) << percent;
    }
}

TEST_F(Cursor, TheFinalPointIsASnapWithAModeOtherThanStartElseTheInputPoint)
{
    const OdGePoint3d snapped(1, 2, 0);
    const OdGePoint3d typed(5, 5, 0);
    // The snap and the typed point differ, so the answer shows which one was used. A mode of 0 and
    // kOsModeStart both count as no snap, even though a snap point has been set.
    const struct {
        OdDb::OsnapMode mode;
        OdGePoint3d expected;
    } cases[] = {
        {OdDb::kOsModeEnd, snapped},
        {OdDb::kOsModeNear, snapped},
        {OdDb::kOsModeStart, typed},
        {OdDb::OsnapMode(0), typed},
    };
    for (const auto& [mode, expected] : cases) {
        points().SetOsnapPoint(CLuOsnapPoint(mode, snapped, {}));
        points().SetInputPoint(typed);
        EXPECT_THAT(CLuCursor::GetFinalPoint(&points()), IsNear(expected)) << mode;
    }
    points().Refresh();
    points().SetInputPoint(typed);
    EXPECT_THAT(CLuCursor::GetFinalPoint(&points()), IsNear(typed));
}

/// Typed values that hold the cursor, as dynamic input has them.
class TypedValues : public CLuCursorLock {
public:
    explicit TypedValues(const CLuDocument* document) : CLuCursorLock(document) {}

    bool isLockedStrictly() override { return locked; }
    void GetLockedPoint(OdGePoint3d& point) override
    {
        if (locked)
            point = lockedAt;
    }
    bool isControlOpenedForEditing() override { return typing; }

    bool locked = false;
    bool typing = false;
    OdGePoint3d lockedAt{3, 4, 0};
};

TEST_F(Cursor, TheFinalPointFollowsLockedValuesWhileDynamicInputIsOnAndStaysPutWhileTyping)
{
    const OdGePoint3d snapped(1, 2, 0);
    const OdGePoint3d input(5, 5, 0);
    // It is given the document and nothing more, yet GetFinalPoint goes by it, so it has to exist
    // before the first call.
    TypedValues values(document.get());
    // The rows give the order of precedence. A lock wins over a snap and over typing, provided
    // DYNMODE is not 0; with 0 the lock is passed over, and the snap or else the input point
    // counts. An open edit field without a lock holds the cursor point, and with none of these the
    // input point is taken.
    const struct {
        int dynMode;
        bool locked;
        bool typing;
        bool snapping;
        OdGePoint3d expected;
    } cases[] = {
        {1, true, false, true, values.lockedAt}, {3, true, true, false, values.lockedAt},
        {0, true, false, true, snapped},         {0, true, false, false, input},
        {1, false, false, true, snapped},        {1, false, true, false, points().GetCursorPoint()},
        {1, false, false, false, input},
    };
    for (const auto& [dynMode, locked, typing, snapping, expected] : cases) {
        odSetVar(OdVar::DYNMODE, dynMode);
        values.locked = locked;
        values.typing = typing;
        // Clears what the row before has set; a snap left over from it would decide a row that has
        // none.
        points().Refresh();
        if (snapping)
            points().SetOsnapPoint(CLuOsnapPoint(OdDb::kOsModeEnd, snapped, {}));
        points().SetInputPoint(input);
        EXPECT_THAT(CLuCursor::GetFinalPoint(&points()), IsNear(expected)) << dynMode << locked << typing << snapping;
    }
}

TEST_F(Cursor, TheBoxIsTheApertureWhileAPointIsAskedForWithSnapsOnAndThePickboxOtherwise)
{
    odSetVar(OdVar::APERTURE, 8);
    odSetVar(OdVar::PICKBOX, 3);
    odSetVar(OdVar::CURSORSIZE, 5);
    // The box is 0 where a point is asked for with APBOX off: neither size is then expected. The
    // cross hair comes in arrow style too, but there only while a point is asked for.
    const struct {
        int style;
        bool pointRequested;
        bool apertureBox;
        int box;
        bool crossHair;
    } cases[] = {
        {0, true, true, 8, true},
        {0, true, false, 0, true},
        {0, false, true, 3, true},
        {int(CLuCursor::kArrowStyle), true, true, 8, true},
        {int(CLuCursor::kArrowStyle), true, false, 0, true},
        {int(CLuCursor::kArrowStyle), false, true, 3, false},
    };
    for (const auto& [style, pointRequested, apertureBox, box, crossHair] : cases) {
        odSetVar(OdVar::CURSORMODE, style);
        odSetVar(OdVar::APBOX, apertureBox);
        QImage image;
        // Drawing is a step among the typed ones, so it happens while LINE still waits for its
        // point; after Escape the request would be over and the pickbox would show.
        const UserStep drawCursor = [&] {
            image =
                drawn([](CLuTrackerContext& context, CLuHitTestInfo& hit) { CLuCursor().DrawTracker(&context, &hit); });
        };
        if (pointRequested)
            type("LINE", moveTo({3, 2}), drawCursor, key(Qt::Key_Escape));
        else
            type(moveTo({3, 2}), drawCursor);
        const QPoint at = pixelOf({3, 2}).toPoint();
        const auto label = testing::Message() << style << pointRequested << apertureBox;
        // The lower left corner of each box, which neither an axis nor the arrow reaches.
        for (const int side : {3, 8})
            EXPECT_EQ(isInked(image, at + QPoint(-side, side)), side == box) << label << " box " << side;
        // Ten pixels to the left is beyond the larger box, so ink there comes from the horizontal
        // axis.
        EXPECT_EQ(isInked(image, at + QPoint(-10, 0)), crossHair) << label;
    }
}

TEST_F(Cursor, ACursorThatAnotherTrackerHasTakenIsNotDrawnInTheModel)
{
    // The claim is made on the very hit that the cursor is drawn with, and before it draws, since
    // the hit is what carries word of it.
    type(moveTo({3, 2}));
    const QImage image = drawn([](CLuTrackerContext& context, CLuHitTestInfo& hit) {
        hit.ClaimCursor();
        CLuCursor().DrawTracker(&context, &hit);
    });
    EXPECT_FALSE(isInked(image, pixelOf({3, 2}).toPoint() + QPoint(-5, 0)));
    EXPECT_FALSE(isInked(image, pixelOf({3, 2}).toPoint() + QPoint(3, 3)));
}

TEST_F(Cursor, TheSelectionBadgesAreADotInAnOpenFrameOrAcrossItsUpperEdge)
{
    type(moveTo({3, 2}));
    // The badge's frame begins at the middle of the arrow's image, and is 13 by 9 pixels.
    const QPoint frame = pixelOf({3, 2}).toPoint() + QPoint(16, 16);
    // dotTop is the upper row of the dot's square, counted from the top of the frame: 2 puts the
    // dot inside, -3 lets it straddle the upper edge.
    const struct {
        void (*draw)(const CLuHitTestInfo*, CLuTrackerContext*);
        int dotTop;
    } badges[] = {{&CLuCursor::DrawDWGRectCircleIn, 2}, {&CLuCursor::DrawDWGRectCircleCross, -3}};
    for (const auto& badge : badges) {
        const int dotTop = badge.dotTop;
        const QImage image =
            drawn([&](CLuTrackerContext& context, CLuHitTestInfo& hit) { badge.draw(&hit, &context); });
        // An outline of 13 by 9 drawn with a one-pixel pen covers 14 by 10 pixels in Qt, which is
        // why the far corners are at 13 and 9 and not at 12 and 8.
        for (const QPoint& corner : {QPoint(0, 0), QPoint(13, 0), QPoint(0, 9), QPoint(13, 9)})
            EXPECT_TRUE(isInked(image, frame + corner)) << dotTop;
        // Inside the frame, away from the dot, nothing is filled.
        EXPECT_FALSE(isInked(image, frame + QPoint(1, 8))) << dotTop;
        EXPECT_FALSE(isInked(image, frame + QPoint(11, 8))) << dotTop;
        // The dot fills the circle of a 6 by 6 square, and no more: seven pixels across at its widest.
        const QPoint middle = frame + QPoint(6, dotTop + 2);
        // Columns 3 to 9 of the frame are inked at the widest row, so the middle is at 6, the edge
        // at 6 + 3 = 9, and 6 + 4 = 10 is bare.
        EXPECT_TRUE(isInked(image, middle)) << dotTop;
        EXPECT_TRUE(isInked(image, middle + QPoint(3, 0))) << dotTop;
        EXPECT_FALSE(isInked(image, middle + QPoint(4, 0))) << dotTop;
    }
}

TEST_F(Cursor, OnASheetTheBigCrossTakesTheCursorOutsideTheCurrentViewportOnlyFromTheOtherViews)
{
    type("SHEET", "Set", "Layout1", "MSPACE");
    // MSPACE makes a viewport current, which leaves two views: the paper first, and the viewport
    // as the active one.
    const std::vector<CLuView*> views = document->GetViewManager()->GetViews();
    ASSERT_EQ(views.size(), 2u) << history();
    CLuView* current = document->GetActiveView();
    CLuView* paper = views.front();
    ASSERT_NE(current, paper);
    const QPointF onPaper(2, 2);
    ASSERT_FALSE(current->ContainsPixel(onPaper));

    // Each call makes a new hit and a new cursor, so a capture from one question cannot answer the
    // next.
    const auto takes = [&](CLuView* view, const QPointF& pixel) {
        CLuTrackerContext context(document, view);
        CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::Move, .pixel = pixel, .inDrawingArea = true});
        CLuBigCrossCursor().Update(&context, &hit);
        return hit.IsCursorCaptured();
    };
    EXPECT_TRUE(takes(paper, onPaper));
    EXPECT_FALSE(takes(current, onPaper));
    EXPECT_TRUE(takes(current, current->GetScreenExtents().center()));

    // It is drawn in the current viewport only.
    type(moveTo(TestPoint(current->ScreenToWorld(current->GetScreenExtents().center()))));
    const auto drawnIn = [&](CLuView* view) {
        QImage image(document->GetViewManager()->GetSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QImage blank = image;
        QPainter painter(&image);
        CLuTrackerContext context(document, view, &painter);
        CLuBigCrossCursor().DrawTracker(&context, document->GetInputContext()->GetHitTestInfo());
        painter.end();
        return image != blank;
    };
    EXPECT_TRUE(drawnIn(current));
    EXPECT_FALSE(drawnIn(paper));
}

TEST_F(Cursor, ItsPartsDrawOnlyWithAPainter)
{
    type(moveTo({3, 2}));
    const CLuHitTestInfo hit(document, {.type = CLuHitTestInfo::Type::Move, .inDrawingArea = true});
    const auto drawAll = [&](QPainter* painter) {
        CLuTrackerContext context(document, document->GetActiveView(), painter);
        for (const int mode : {0, int(CLuCursor::kArrowStyle)}) {
            odSetVar(OdVar::CURSORMODE, mode);
            CLuCursor().DrawTracker(&context, &hit);
        }
        CLuCursor::DrawCross(&hit, &context, true);
        CLuCursor::DrawBigCross(&hit, &context);
        CLuCursor::DrawBox(&hit, &context, 3, false);
        CLuCursor::DrawArrow(&hit, &context);
        CLuCursor::DrawDWGRectCircleIn(&hit, &context);
        CLuCursor::DrawDWGRectCircleCross(&hit, &context);
    };
    // Without a painter there is no picture to compare; the calls just have to return.
    drawAll(nullptr);

    QImage image(document->GetViewManager()->GetSize(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QImage blank = image;
    {
        QPainter painter(&image);
        drawAll(&painter);
    }
    EXPECT_NE(image, blank);
}

} // namespace
