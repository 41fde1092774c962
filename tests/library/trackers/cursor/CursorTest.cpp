#include "kernel/input/LuInputPointManager.h"
#include "kernel/trackers/LuHitTestInfo.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/views/LuDisplayColors.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/cursor/LuCursor.h"
#include "trackers/cursor/LuCursorLock.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace {

class Cursor : public WorkbenchTest {
protected:
    Cursor() : m_background(GetLuDisplayColors()->GetModelBackgroundColor()) {}
    ~Cursor() override
    {
        GetLuDisplayColors()->SetModelBackgroundColor(m_background);
        GetLuDisplayColors()->EnableCursorTint(false);
    }

    CLuInputPointManager& points() const { return *document->GetInputContext()->GetInputPointManager(); }

private:
    QColor m_background;
};

TEST_F(Cursor, AColourTooCloseToTheBackgroundIsDrawnInvertedAndATintIsShifted)
{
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
    TypedValues values(document.get());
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
        points().Refresh();
        if (snapping)
            points().SetOsnapPoint(CLuOsnapPoint(OdDb::kOsModeEnd, snapped, {}));
        points().SetInputPoint(input);
        EXPECT_THAT(CLuCursor::GetFinalPoint(&points()), IsNear(expected)) << dynMode << locked << typing << snapping;
    }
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
