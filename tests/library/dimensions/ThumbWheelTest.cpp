/*
 * Checks a thumb wheel drawn as a turning cylinder, and the control that uses one to count steps
 * for setting dimensions apart. The first fixture sends mouse, wheel and key events straight to
 * the widget and reads its value after each. The second sets the inner wheel's value and checks
 * the step count, the text shown and what reaches an installed host. The wheel's value is a place
 * on a ring, while the control adds up the changes between places, so its count can pass the
 * wheel's end.
 */
#include "dimensions/palette/LuDimOffsetThumbWheel.h"
#include "dimensions/palette/QtThumbWheel.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "support/kernel/DocumentTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>

namespace {

using namespace testing;

/// A wheel of 101 pixels, so that its middle is at 50, turned by mouse and keys as a person would.
class ThumbWheel : public Test {
protected:
    ThumbWheel()
    {
        wheel.setRange(0, 360);
        wheel.resize(101, 20);
    }

    // A move is sent without any held button, so a drag works only if the wheel remembers the
    // press that came before. sendEvent delivers at once, and the value can be read right after.
    void mouse(QEvent::Type type, int x, Qt::MouseButton button = Qt::LeftButton)
    {
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, QPointF(x, 10), button, held, Qt::NoModifier);
        QApplication::sendEvent(&wheel, &event);
    }

    /// Presses at the first place, moves through the others, and releases at the last.
    void drag(std::initializer_list<int> places)
    {
        // The list must hold at least one place. The loop starts with the place of the press
        // again, which turns nothing.
        mouse(QEvent::MouseButtonPress, *places.begin());
        for (const int x : places)
            mouse(QEvent::MouseMove, x, Qt::NoButton);
        mouse(QEvent::MouseButtonRelease, *(places.end() - 1));
    }

    // Qt reports one notch of an ordinary mouse wheel as a delta of 120.
    void turnMouseWheel(int delta, Qt::KeyboardModifiers modifiers = {})
    {
        QWheelEvent event(QPointF(50, 10), QPointF(50, 10), {}, QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(&wheel, &event);
    }

    QtThumbWheel wheel;
};

TEST_F(ThumbWheel, TurnsByTheAngleThatTheDragCoversOnTheCylinder)
{
    // With a half width of 50, a place x stands for the angle whose cosine is (50 - x) / 50. From
    // 0 to 50 that is 90 degrees, and the range of 360 makes one degree one unit.
    drag({0, 50});
    EXPECT_EQ(wheel.value(), 90);
    drag({50, 100});
    EXPECT_EQ(wheel.value(), 180);
    // Near the rims a pixel turns the wheel further than in the middle.
    drag({0, 10});
    // From 0 to 10 the angle is about 37 degrees, but from 45 to 55, the same number of pixels,
    // only about 11.
    const int nearRim = wheel.value() - 180;
    drag({45, 55});
    EXPECT_GT(nearRim, wheel.value() - 180 - nearRim);

    wheel.setValue(0);
    // A ratio of 2 halves the effect, so the 180 degrees across the whole wheel count as 90.
    wheel.setTransmissionRatio(2);
    drag({0, 100});
    EXPECT_EQ(wheel.value(), 90);
}

TEST_F(ThumbWheel, CountsAPointerBeyondTheEdgesAtThemOnlyWhenDragIsLimited)
{
    // The pointer at 300 counts as if it were at the edge, 100, which leaves the quarter turn from
    // the middle.
    drag({50, 300});
    EXPECT_EQ(wheel.value(), 90);

    wheel.setValue(0);
    wheel.setLimitedDrag(false);
    drag({50, 100});
    // The turn up to the edge is measured first, so that the check below covers only the 50 pixels
    // beyond it, worth 360 / 200 * 50 = 90.
    const int atEdge = wheel.value();
    wheel.setValue(0);
    drag({50, 150});
    // 200 pixels make the whole range of 360.
    EXPECT_EQ(wheel.value(), atEdge + 90);
    // On the wheel itself the pointer still turns the cylinder: a quarter of its width is 60 degrees.
    wheel.setValue(0);
    drag({0, 25});
    EXPECT_EQ(wheel.value(), 60);

    // Leaving the wheel goes on from where its edge left the value, wherever the range begins.
    wheel.setRange(-100, 100);
    wheel.setValue(-100);
    // The width of the wheel is half a turn, so half the range of 200 is added to -100. One pixel
    // past the edge then adds 200 / 200 = 1.
    drag({0, 100});
    EXPECT_EQ(wheel.value(), 0);
    drag({100, 101});
    EXPECT_EQ(wheel.value(), 1);
}

TEST_F(ThumbWheel, WrapsAroundOrStopsAtTheEnds)
{
    wheel.setRange(0, 100);
    wheel.setWrapsAround(true);
    // From the edge to the middle the wheel turns by a quarter of its range.
    for (const auto& [start, places, value] : std::vector<std::tuple<int, std::vector<int>, int>>{
             {15, {50, 0}, 90}, {85, {0, 50}, 10}, {75, {0, 50}, 100}}) {
        // Only a press and a release are sent, so the release itself must count the turn. A
        // quarter of 100 is 25: 15 - 25 wraps to 90 and 85 + 25 to 10, but 75 + 25 lands on the
        // end and stays 100.
        wheel.setValue(start);
        mouse(QEvent::MouseButtonPress, places.front());
        mouse(QEvent::MouseButtonRelease, places.back());
        EXPECT_EQ(wheel.value(), value) << start;
    }
    // The ends stand for one place on a wheel from -50 to 50 as well.
    wheel.setRange(-50, 50);
    wheel.setValue(-35);
    drag({50, 0});
    // -35 - 25 is -60, which is 10 below the lower end and comes back in 10 below the upper one.
    EXPECT_EQ(wheel.value(), 40);

    wheel.setRange(0, 100);
    wheel.setWrapsAround(false);
    wheel.setValue(5);
    drag({50, 0});
    EXPECT_EQ(wheel.value(), 0);
}

TEST_F(ThumbWheel, StepsByTheMouseWheelAndTheKeys)
{
    wheel.setValue(100);
    wheel.setPageStep(10);
    // One notch turns by the page step, or by a single step with Control held. A delta of 0 turns
    // back by a page, from 111 to 101.
    turnMouseWheel(120);
    EXPECT_EQ(wheel.value(), 110);
    turnMouseWheel(120, Qt::ControlModifier);
    EXPECT_EQ(wheel.value(), 111);
    turnMouseWheel(0);
    EXPECT_EQ(wheel.value(), 101);

    // Each row starts from the value the row before it left, so their order matters. Page Down
    // raises the value and Page Up lowers it, and the Up key does nothing.
    for (const auto& [key, value] : std::vector<std::pair<Qt::Key, int>>{{Qt::Key_PageDown, 111},
                                                                         {Qt::Key_PageUp, 101},
                                                                         {Qt::Key_Right, 102},
                                                                         {Qt::Key_Left, 101},
                                                                         {Qt::Key_Up, 101},
                                                                         {Qt::Key_End, 360},
                                                                         {Qt::Key_Home, 0}}) {
        QTest::keyClick(&wheel, key);
        EXPECT_EQ(wheel.value(), value) << key;
    }
}

TEST_F(ThumbWheel, TurnsOnlyWithALeftDrag)
{
    mouse(QEvent::MouseButtonPress, 0, Qt::RightButton);
    mouse(QEvent::MouseButtonRelease, 50, Qt::RightButton);
    EXPECT_EQ(wheel.value(), 0);
    // A left release with no left press before it has no drag to finish, so it must not turn the
    // wheel either.
    mouse(QEvent::MouseButtonRelease, 50);
    EXPECT_EQ(wheel.value(), 0);

    // With tracking off, the whole drag counts when it ends.
    wheel.setTracking(false);
    mouse(QEvent::MouseButtonPress, 0);
    mouse(QEvent::MouseMove, 50, Qt::NoButton);
    EXPECT_EQ(wheel.value(), 0);
    mouse(QEvent::MouseButtonRelease, 50);
    EXPECT_EQ(wheel.value(), 90);
}

TEST_F(ThumbWheel, IgnoresInputWithNothingToTurn)
{
    wheel.setWrapsAround(true);
    // The first case has a range with no width and the second a ratio of 0. Neither gives a turn
    // that could be worked out, so drags and wheel notches must leave the value alone.
    for (const auto& [minimum, maximum, ratio] : std::vector<std::tuple<int, int, double>>{{5, 5, 1}, {0, 360, 0}}) {
        wheel.setRange(minimum, maximum);
        wheel.setTransmissionRatio(ratio);
        const int before = wheel.value();
        drag({0, 100, -50});
        turnMouseWheel(120);
        EXPECT_EQ(wheel.value(), before);
        // Grabbing paints the widget, so drawing is also run with these settings.
        wheel.grab();
    }
}

TEST_F(ThumbWheel, KeepsItsCogCountAgainstOneBelowOne)
{
    EXPECT_EQ(wheel.cogCount(), 17);
    // A count below one is ignored and the previous count stays, here the 17 that the wheel starts
    // with.
    wheel.setCogCount(0);
    wheel.setCogCount(-3);
    EXPECT_EQ(wheel.cogCount(), 17);
    wheel.setCogCount(40);
    EXPECT_EQ(wheel.cogCount(), 40);
}

TEST_F(ThumbWheel, DrawsItsRibsWhereTheValuePutsThem)
{
    wheel.setCogCount(4);
    const QImage start = wheel.grab().toImage();
    // The second rib begins at column 14 with a lit edge, brighter than the shaded body of the wheel beside it.
    EXPECT_GT(start.pixelColor(14, 10).value(), start.pixelColor(20, 10).value());
    wheel.setValue(30);
    const QImage turned = wheel.grab().toImage();
    EXPECT_NE(start, turned);
    wheel.setValue(360);
    // A whole turn brings the ribs back.
    EXPECT_EQ(wheel.grab().toImage(), start);

    wheel.setUseImprovedPaintEvent(true);
    // The value is still 360, so the difference comes from the other way of painting alone.
    EXPECT_NE(wheel.grab().toImage(), start);
}

/// A host's arranging of dimensions, one step of which is 2.5 units.
class Arranging : public CLuDimBoundingBoxes {
public:
    // Installed only while this object lives. A test creates it as a local, so it goes before the
    // fixture's control does, and the control is then left without a host.
    Arranging() { CLuDimBoundingBoxes::Install(this); }
    ~Arranging() override { CLuDimBoundingBoxes::Install(nullptr); }

    bool IsArrangementAvailable() const override { return true; }
    bool IsSecondFeatureAvailable() const override { return false; }
    bool AppliesTo(const CLuDatabase*) const override { return true; }
    OdGeExtents3d GetObjectBox(CLuDocument*, OdDbObjectId) override { return {}; }
    double GetStepDistance(const OdDbDatabase*) const override { return 2.5; }
    bool IsArranging() const override { return arranging; }
    OdDbObjectIdArray GetArrangedDimensions() const override { return {}; }
    void SetArranging(bool on) override { arranging = on; }
    void SetStepCount(int count) override { steps.push_back(count); }

    // Starts true, so step counts are expected to reach the host unless a test turns this off.
    bool arranging = true;
    std::vector<int> steps;
};

class OffsetWheel : public DocumentTest {
protected:
    // Finds the inner wheel by its type, so tests can set it directly without the control offering
    // access to it.
    QtThumbWheel& wheel() const { return *control.findChild<QtThumbWheel*>(); }
    QString shown() const { return control.findChild<QLineEdit*>()->text(); }

    void turnTo(std::initializer_list<int> values)
    {
        for (const int value : values)
            wheel().setValue(value);
    }

    CLuDimOffsetThumbWheel control;
};

TEST_F(OffsetWheel, ShowsTheStepsItIsTurnedTimesTheStepDistance)
{
    Arranging arranging;
    EXPECT_EQ(shown(), "0");
    // The wheel rests at 1, so a value of 2 is one step, or 2.5, and a value of 5 is four steps,
    // or 10.
    turnTo({2});
    EXPECT_EQ(shown(), "2.5");
    turnTo({5});
    EXPECT_EQ(shown(), "10");
    // Back below the first step, it keeps one.
    turnTo({3, 1});
    EXPECT_EQ(control.GetStepCount(), 1);
    EXPECT_EQ(shown(), "2.5");
    EXPECT_THAT(arranging.steps, ElementsAre(1, 4, 2, 1));

    arranging.arranging = false;
    // The count was held at 1 with the wheel back at 1, so nine more places make 10 steps, or 25.
    // The text follows, but a host that is not arranging is told nothing.
    turnTo({10});
    EXPECT_EQ(shown(), "25");
    EXPECT_THAT(arranging.steps, ElementsAre(1, 4, 2, 1));
}

TEST_F(OffsetWheel, CountsATurnAcrossTheEndsOfTheWheel)
{
    Arranging arranging;
    // Values 1 and 100 are the same place, so a turn is 99 steps. From 99 to 2 adds two, which
    // takes the long path from 98 to 100. A single change of 24 still counts forward, but one of
    // 25 is taken as crossing the end backwards and the count is held at 1. That is why the long
    // path moves by 20 at most.
    for (const auto& [path, steps] : std::vector<std::pair<std::vector<int>, int>>{
             {{100}, 1}, {{100, 2}, 2}, {{20, 40, 60, 80, 99, 2}, 100}, {{25}, 24}, {{26}, 1}}) {
        control.reset();
        for (const int value : path)
            wheel().setValue(value);
        EXPECT_EQ(control.GetStepCount(), steps) << path.back();
    }
}

TEST_F(OffsetWheel, APageKeyTurnsItByOneStep)
{
    Arranging arranging;
    QTest::keyClick(&wheel(), Qt::Key_PageDown);
    QTest::keyClick(&wheel(), Qt::Key_PageDown);
    // From 1, two presses of one step each give 3, so the control's page step is 1.
    EXPECT_EQ(wheel().value(), 3);
    EXPECT_EQ(shown(), "5");
}

TEST_F(OffsetWheel, ResetsWithoutCountingAndKeepsCountingWithoutAnArranger)
{
    // With no host installed there is no step distance, so the text stays at 0 while the steps are
    // still counted.
    turnTo({7});
    EXPECT_EQ(control.GetStepCount(), 6);
    EXPECT_EQ(shown(), "0");

    Arranging arranging;
    control.reset();
    EXPECT_EQ(wheel().value(), 1);
    EXPECT_EQ(control.GetStepCount(), 0);
    EXPECT_EQ(shown(), "0");
    // The reset moves the wheel from 7 back to 1, and that movement must not reach the host as a
    // step.
    EXPECT_THAT(arranging.steps, IsEmpty());
}

} // namespace
