#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

using namespace testing;
using namespace LuDynamicInputValues;

namespace {

/// The boxes at the cursor as the user types into them with the keyboard.
class TypedBoxes : public WorkbenchTest {
protected:
    TypedBoxes()
    {
        odSetVar(OdVar::DYNMODE, 3);
        database()->set(OdVar::LUPREC, 0);
        view.resize(800, 600);
        document->SetViewWidget(&view);
        view.show();
        QApplication::setActiveWindow(&view);
        tracker = CLuDynamicInputTracker::GetTracker(document.get());
    }

    /// LINE with X typed 3 and locked, then 'ZOOM Window, whose corner's box `duringTheZoom` is given before the zoom
    /// ends: the lock is there when the zoom has ended, and a click draws from X=3.
    void lockXThenZoomAWindow(const std::function<void(CLuDynamicInputBox& corner)>& duringTheZoom)
    {
        ASSERT_TRUE(tracker);
        const auto firstBox = [&]() -> CLuDynamicInputBox* {
            CLuPointerInput* input = tracker->pointerInput();
            return input && !input->boxes().empty() ? input->boxes().front() : nullptr;
        };
        QString textAfter;
        eState stateAfter = NoState;
        type(
            "LINE", moveTo({7, 9}),
            [&] {
                CLuDynamicInputBox* x = firstBox();
                ASSERT_TRUE(x);
                ASSERT_EQ(x->inputType(), CoordX);
                // As Tab leaves it.
                x->setText("3");
                x->setState(Locked);
            },
            "'ZOOM", "Window", moveTo({7, 9}),
            [&] {
                CLuDynamicInputBox* corner = firstBox();
                ASSERT_TRUE(corner);
                duringTheZoom(*corner);
            },
            "-10,-10", "20,20", moveTo({7, 9}),
            [&] {
                CLuDynamicInputBox* x = firstBox();
                ASSERT_TRUE(x);
                textAfter = x->text();
                stateAfter = x->state();
            },
            click({7, 9}), "@5,0", "");
        EXPECT_EQ(textAfter, "3");
        EXPECT_TRUE(isLockedStrictly(stateAfter)) << stateAfter;
        EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({3, 9}, {8, 9}))) << "a click goes where the lock holds";
    }

    QWidget view;
    CLuDynamicInputTracker* tracker = nullptr;
};

TEST_F(TypedBoxes, DrawALineFromATypedLengthTabAndAnAngle)
{
    ASSERT_TRUE(tracker);
    eState lengthAfterTab = NoState;
    eState angleAfterTab = NoState;
    type(
        "LINE", "1,1", moveTo({7, 9}),
        [&] {
            CLuDimensionInput* input = tracker->dimensionInput();
            ASSERT_TRUE(input);
            ASSERT_EQ(input->boxes().size(), 2u);
            CLuDynamicInputBox* length = input->boxes()[0];
            CLuDynamicInputBox* angle = input->boxes()[1];
            length->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(length, "5");
            QTest::keyClick(length, Qt::Key_Tab);
            lengthAfterTab = length->state();
            angleAfterTab = angle->state();
            ASSERT_EQ(QApplication::focusWidget(), angle) << "Tab moves on to the angle";
            QTest::keyClicks(angle, "90");
            QTest::keyClick(angle, Qt::Key_Return);
        },
        "");
    EXPECT_EQ(lengthAfterTab, Locked);
    EXPECT_EQ(angleAfterTab, Active);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({1, 1}, {1, 6})));
}

// A zoom typed on the command line in the middle of a request asks for points in the same boxes; once it has ended,
// the coordinate that was locked is back as it was.
TEST_F(TypedBoxes, ALockedCoordinateComesBackAfterATransparentZoom)
{
    const double widthBefore = document->GetActiveView()->GetFieldWidth();
    QString textDuring;
    lockXThenZoomAWindow([&](CLuDynamicInputBox& corner) { textDuring = corner.text(); });
    EXPECT_NE(textDuring, "3") << "the zoom's corner follows the cursor";
    EXPECT_NE(document->GetActiveView()->GetFieldWidth(), widthBefore) << "the zoom has run";
}

// A pan moves the view under the boxes, so they stand aside while it runs and come back when it ends.
TEST_F(TypedBoxes, TheBoxesStandAsideWhileATransparentPanRuns)
{
    ASSERT_TRUE(tracker);
    const auto lengthShown = [&] {
        CLuDimensionInput* input = tracker->dimensionInput();
        return input && !input->boxes().empty() && input->boxes()[0]->isVisible();
    };
    bool before = false;
    bool during = true;
    bool after = false;
    type(
        "LINE", "1,1", moveTo({7, 9}), [&] { before = lengthShown(); }, "'PAN", moveTo({6, 8}),
        [&] { during = lengthShown(); }, "", moveTo({7, 9}), [&] { after = lengthShown(); }, "^C");
    EXPECT_TRUE(before);
    EXPECT_FALSE(during);
    EXPECT_TRUE(after);
}

TEST_F(TypedBoxes, TheRectanglesPreviewHasTheLockedWidth)
{
    ASSERT_TRUE(tracker);
    bool atTheLockedWidth = false;
    bool atTheCursor = true;
    type(
        "RECTANGLE", "1,1", moveTo({5, 3}),
        [&] {
            CLuPointerInput* input = tracker->pointerInput();
            ASSERT_TRUE(input);
            ASSERT_EQ(input->boxes().size(), 2u);
            // As Tab leaves it.
            CLuDynamicInputBox* width = input->boxes().front();
            width->setText("4");
            width->setState(Locked);
        },
        moveTo({8, 4}),
        [&] {
            atTheLockedWidth = isInkNear({5, 2.5});
            atTheCursor = isInkNear({8, 2.5});
        },
        "^C");
    EXPECT_TRUE(atTheLockedWidth) << "the other side stands 4 from the first corner";
    EXPECT_FALSE(atTheCursor);
}

TEST_F(TypedBoxes, TabInAnEmptyPointerBoxTakesTheDefault)
{
    ASSERT_TRUE(tracker);
    const double usual = 3;
    double distance = 0;
    QString shown;
    eState state = NoState;
    ask([&] { return io()->GetDist("Specify distance <3>", &usual, nullptr, &distance); }, moveTo({4, 4}),
        [&] {
            CLuPointerInput* input = tracker->pointerInput();
            ASSERT_TRUE(input);
            ASSERT_FALSE(input->boxes().empty());
            CLuDynamicInputBox* box = input->boxes().front();
            ASSERT_EQ(box->inputType(), Distance);
            box->setFocus(Qt::OtherFocusReason);
            box->clear();
            QTest::keyClick(box, Qt::Key_Tab);
            shown = box->text();
            state = box->state();
        },
        "");
    EXPECT_EQ(shown, "3");
    EXPECT_EQ(state, Live);
}

/// A key as the window system sends it to the box that has the focus: the release goes past the box to the view, and
/// from there to the trackers.
void typeIntoFocusedBox(CLuDocument& document, Qt::Key key, const QString& text, Qt::KeyboardModifiers modifiers)
{
    QWidget* box = QApplication::focusWidget();
    ASSERT_TRUE(qobject_cast<CLuDynamicInputBox*>(box));
    QTest::sendKeyEvent(QTest::Press, box, key, text, modifiers);
    document.GetInputContext()->ProcessKeyEvent(QKeyEvent(QEvent::KeyRelease, key, modifiers, text));
}

TEST_F(TypedBoxes, KeysTypedAtTheRequestOfATransparentCommandRunAloneStayAsTheCursorMoves)
{
    ASSERT_TRUE(tracker);
    const struct {
        Qt::Key key;
        const char* text;
    } keys[] = {{Qt::Key_E, "E"}, {Qt::Key_5, "5"}};
    for (const auto& typed : keys) {
        const Qt::Key key = typed.key;
        const char* text = typed.text;
        QString shown;
        type(
            "ZOOM", moveTo({6, 8}),
            [&] {
                CLuPointerInput* input = tracker->pointerInput();
                ASSERT_TRUE(input && !input->boxes().empty());
                input->boxes().front()->setFocus(Qt::OtherFocusReason);
                typeIntoFocusedBox(*document, key, text, key == Qt::Key_E ? Qt::ShiftModifier : Qt::NoModifier);
            },
            moveTo({7, 9}),
            [&] {
                const auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
                ASSERT_TRUE(box) << "the box keeps the focus";
                shown = box->text();
            },
            "^C");
        EXPECT_EQ(shown, text);
    }
}

TEST_F(TypedBoxes, AKeywordLetterOrEnterAloneAnswersTheRequestOfATransparentCommandRunAlone)
{
    ASSERT_TRUE(tracker);
    for (const char* typed : {"E", ""}) {
        type(
            "ZOOM", moveTo({6, 8}),
            [&] {
                CLuPointerInput* input = tracker->pointerInput();
                ASSERT_TRUE(input && !input->boxes().empty());
                input->boxes().front()->setFocus(Qt::OtherFocusReason);
                if (*typed)
                    typeIntoFocusedBox(*document, Qt::Key_E, typed, Qt::ShiftModifier);
            },
            moveTo({7, 9}), [&] { typeIntoFocusedBox(*document, Qt::Key_Return, "\r", Qt::NoModifier); }, "^C");
        EXPECT_THAT(history(), HasSubstr(std::string("<real time>: ") + typed + "\n"));
        EXPECT_THAT(history(), Not(HasSubstr("Requires a point"))) << typed;
    }
}

// The boxes that the tracker keeps while the focus is in another window are the ones the user types into when it comes
// back: what is typed and locked there is what the next move of the cursor shows, and what the line is drawn from.
TEST_F(TypedBoxes, ALengthLockedOnceTheFocusCameBackFromAnotherWindowStaysAsTheCursorMoves)
{
    ASSERT_TRUE(tracker);
    QString shown;
    eState state = NoState;
    bool savedAfterLeaving = false;
    type(
        "LINE", "1,1", moveTo({7, 9}),
        [&] {
            CLuDimensionInput* input = tracker->dimensionInput();
            ASSERT_TRUE(input);
            ASSERT_EQ(input->boxes().size(), 2u);
            CLuDynamicInputBox* length = input->boxes()[0];
            length->setFocus(Qt::OtherFocusReason);
            QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(length, &leaving);
            savedAfterLeaving = tracker->isStateSaved();
            QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
            QCoreApplication::sendEvent(length, &back);
            QTest::keyClicks(length, "5");
            QTest::keyClick(length, Qt::Key_Tab);
        },
        moveTo({8, 9}),
        [&] {
            CLuDimensionInput* input = tracker->dimensionInput();
            ASSERT_TRUE(input && input->boxes().size() == 2u);
            shown = input->boxes()[0]->text();
            state = input->boxes()[0]->state();
            CLuDynamicInputBox* angle = input->boxes()[1];
            angle->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(angle, "90");
            QTest::keyClick(angle, Qt::Key_Return);
        },
        "");
    EXPECT_TRUE(savedAfterLeaving);
    EXPECT_EQ(shown.toStdString(), "5");
    EXPECT_EQ(state, Locked);
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({1, 1}, {1, 6})));
}

// The boxes of the request that a transparent command interrupted are the ones that come back when it ends, also when
// the focus went to another window and came back while it ran.
TEST_F(TypedBoxes, ALockedCoordinateComesBackAfterATransparentZoomDuringWhichTheFocusLeftTheWindow)
{
    lockXThenZoomAWindow([](CLuDynamicInputBox& corner) {
        QFocusEvent leaving(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&corner, &leaving);
        QFocusEvent back(QEvent::FocusIn, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(&corner, &back);
    });
}

// The same when a middle-button press gives the view the focus.
TEST_F(TypedBoxes, ALockedCoordinateComesBackAfterATransparentZoomDuringWhichTheMiddleButtonTookTheFocus)
{
    lockXThenZoomAWindow([this](CLuDynamicInputBox& corner) {
        const QPoint at = view.rect().center();
        QTest::mousePress(view.windowHandle(), Qt::MiddleButton, {}, at);
        ASSERT_EQ(QApplication::mouseButtons(), Qt::MiddleButton);
        QFocusEvent leaving(QEvent::FocusOut, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&corner, &leaving);
        QTest::mouseRelease(view.windowHandle(), Qt::MiddleButton, {}, at);
        QFocusEvent back(QEvent::FocusIn, Qt::MouseFocusReason);
        QCoreApplication::sendEvent(&corner, &back);
    });
}

} // namespace
