#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "dyninput/pointer/LuPointerInput.h"
#include "sdk/database/variables/OdVar.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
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

} // namespace
