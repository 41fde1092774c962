/*
 * Drives the CIRCLE and LINE commands through a document and checks the dimensions and input boxes
 * that a dynamic input tracker offers while a point or distance is asked for. Each test hands
 * `type` a sequence of typed answers, cursor moves and lambdas. A lambda sits between two inputs
 * so that it sees the tracker in the middle of a request, since the custom dimension data is gone
 * once the request ends. The fixture supplies the view and the tracker, and the entities left in
 * the drawing confirm the final result.
 */
#include "dyninput/LuDynamicInputTracker.h"
#include "dyninput/box/LuDynamicInputBox.h"
#include "dyninput/dimension/LuCustomDimInputData.h"
#include "dyninput/dimension/LuDimensionInput.h"
#include "kernel/input/LuRequest.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/trackers/LuEdInputTracker.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/graphics/OdGiExtentsCalculator.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

using namespace testing;

namespace {

class DynamicDimensions : public WorkbenchTest {
protected:
    DynamicDimensions()
    {
        // The document gets its view before the tracker is looked up or initialised from that
        // document.
        document->SetViewWidget(&view);
        view.show();
        QApplication::setActiveWindow(&view);
        tracker = CLuDynamicInputTracker::GetTracker(document.get());
        // A tracker that the document already has is used as it is; one is created here only when
        // the lookup gives null, and `own` then doubles as the flag for the cleanup.
        if (!tracker) {
            own = std::make_unique<CLuDynamicInputTracker>();
            own->Init(document.get());
            tracker = own.get();
        }
    }
    ~DynamicDimensions() override
    {
        // The destructor body runs before the members are destroyed, so the tracker object still
        // exists during this call. A tracker that the fixture did not create is left alone.
        if (own)
            CLuDynamicInputTracker::eraseTracker(document.get());
    }

    OdDbAlignedDimensionPtr dimension(std::size_t index) const
    {
        return OdDbAlignedDimension::cast(tracker->getCustomDimInputData().at(index)->dimension());
    }

    QWidget view;
    std::unique_ptr<CLuDynamicInputTracker> own;
    // Non-owning: points either to the document's existing tracker or to the object held by `own`.
    CLuDynamicInputTracker* tracker = nullptr;
};

TEST_F(DynamicDimensions, ShowTheDiameterBesideTheRadiusWhileTheRadiusIsAsked)
{
    type(
        "CIRCLE", "1,1", moveTo({4, 5}),
        [&] {
            ASSERT_TRUE(tracker->isCustomDimInput());
            // A failed ASSERT leaves only this lambda, not the test, but that is enough to keep
            // the indexing below within bounds.
            ASSERT_EQ(tracker->getCustomDimInputData().size(), 2u);
            EXPECT_TRUE(tracker->getCustomDimInputData()[0]->hasFlag(OdDbDimData::kDimIsFocal))
                << "the radius is the line";
            EXPECT_THAT(dimension(0)->xLine1Point(), IsNear({1, 1}));
            EXPECT_THAT(dimension(0)->xLine2Point(), IsNear({4, 5}));
            EXPECT_THAT(dimension(1)->xLine1Point(), IsNear({-2, -3}));
            EXPECT_THAT(dimension(1)->xLine2Point(), IsNear({4, 5}));
            // From (-2,-3) the offset is (-4,3), at right angles to the diameter's direction (3,4)
            // and 5 long.
            EXPECT_THAT(dimension(1)->dimLinePoint(), IsNear({-6, 0})) << "square beside the diameter's first point";
        },
        "2");
    EXPECT_FALSE(tracker->isCustomDimInput());
    EXPECT_THAT(tracker->getCustomDimInputData(), IsEmpty()) << "the records went with the request";
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({1, 1}, 2)));
}

TEST_F(DynamicDimensions, TakeATypedDiameterAsTwiceTheRadius)
{
    type(
        "CIRCLE", "0,0",
        [&] {
            ASSERT_EQ(tracker->getCustomDimInputData().size(), 2u);
            const auto halve = tracker->getCustomDimInputData()[1]->GetCustomInputStringFunction();
            ASSERT_TRUE(halve);
            EXPECT_EQ(halve("10"), "5");
            // The expression is evaluated before halving: 2*3.5 is 7, and half of it is 3.5.
            EXPECT_EQ(halve("2*3.5"), "3.5");
            EXPECT_EQ(halve("Diameter"), "Diameter") << "what is no length goes on as typed";
            // The radius entry has no conversion, so an empty function is expected here.
            EXPECT_FALSE(tracker->getCustomDimInputData()[0]->GetCustomInputStringFunction());
        },
        "Diameter",
        [&] { EXPECT_FALSE(tracker->isCustomDimInput()) << "the diameter request has the built-in dimension"; }, "6");
    // The 6 answers the diameter request, hence radius 3.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 3)));
}

TEST_F(DynamicDimensions, AnswerWithHalfADiameterTypedIntoItsBox)
{
    odSetVar(OdVar::DYNMODE, 3);
    type("CIRCLE", "0,0", moveTo({3, 4}), [&] {
        CLuDimensionInput* input = tracker->dimensionInput();
        ASSERT_TRUE(input) << "the tracker follows the request";
        ASSERT_EQ(input->boxes().size(), 2u);
        CLuDynamicInputBox* diameter = input->boxes()[1];
        EXPECT_EQ(diameter->inputType(), LuDynamicInputValues::Custom2);
        EXPECT_NEAR(diameter->getValue(), 10, 1e-6) << "it shows the diameter";
        diameter->setText("7");
        diameter->setState(LuDynamicInputValues::Typed);
        // Accepting the box completes the command without further typed input: the 7 is halved to
        // a radius of 3.5, overriding the cursor's distance of 5.
        input->accept();
    });
    EXPECT_THAT(drawing.entities(), ElementsAre(IsCircle({0, 0}, 3.5)));
}

// A line by a locked length: the cursor's way fixes only the angle, and Enter draws it.
TEST_F(DynamicDimensions, DrawALineOfALockedLengthTowardsTheCursor)
{
    odSetVar(OdVar::DYNMODE, 3);
    // Declared outside the lambda so that the point can be checked after the command has finished.
    OdGePoint3d locked;
    type(
        "LINE", "1,1", moveTo({7, 9}),
        [&] {
            CLuDimensionInput* input = tracker->dimensionInput();
            ASSERT_TRUE(input);
            ASSERT_EQ(input->boxes().size(), 2u);
            CLuDynamicInputBox* length = input->boxes()[0];
            length->setText("5");
            length->setState(LuDynamicInputValues::Locked);
            ASSERT_TRUE(tracker->isLockedStrictly());
            tracker->GetLockedPoint(locked);
            QTest::keyClick(input->boxes()[1], Qt::Key_Return);
        },
        "");
    // The cursor lies (6,8) from the start, a distance of 10; scaled to the locked 5 that is
    // (3,4), giving (4,5).
    EXPECT_THAT(locked, IsNear({4, 5}));
    // The angle goes as the box shows it, to the drawing's angular precision.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({1, 1}, {1 + 5 * std::cos(OdGe::toRadians(53)),
                                                                1 + 5 * std::sin(OdGe::toRadians(53))})));
}

TEST_F(DynamicDimensions, ClickAtTheEndThatALockedLengthHolds)
{
    odSetVar(OdVar::DYNMODE, 3);
    type(
        "LINE", "1,1", moveTo({7, 9}),
        [&] {
            CLuDynamicInputBox* length = tracker->dimensionInput()->boxes().at(0);
            length->setText("5");
            length->setState(LuDynamicInputValues::Locked);
        },
        click({13, 17}), "");
    // The click is (12,16) from the start, 20 away, and is pulled back to 5 along the same
    // direction. No angle text is involved, so the end is exactly (4,5).
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({1, 1}, {4, 5})));
}

TEST_F(DynamicDimensions, GoWithTheRadiusRequestWhenItIsCancelled)
{
    // The lambda proves that the data existed before the cancel, so the emptiness checked
    // afterwards means something.
    type(
        "CIRCLE", "0,0", [&] { EXPECT_TRUE(tracker->isCustomDimInput()); }, "^C");
    EXPECT_FALSE(tracker->isCustomDimInput());
    EXPECT_THAT(tracker->getCustomDimInputData(), IsEmpty());
    EXPECT_THAT(drawing.entities(), IsEmpty());
}

TEST_F(DynamicDimensions, PreviewTheLineThatALockedLengthHolds)
{
    odSetVar(OdVar::DYNMODE, 3);
    const auto previewEnd = [&] {
        const CLuRequest* request = io()->GetRequest();
        // EXPECT rather than ASSERT, because ASSERT cannot be used in a lambda that returns a
        // value. The origin returned on failure matches neither expected end.
        EXPECT_TRUE(request && request->preview);
        return request && request->preview
                   ? OdGiExtentsCalculator::extentsOf(request->preview->drawable(), database()).maxPoint()
                   : OdGePoint3d::kOrigin;
    };
    type(
        "LINE", "1,1", moveTo({7, 9}),
        [&] {
            CLuDynamicInputBox* length = tracker->dimensionInput()->boxes().at(0);
            length->setText("5");
            length->setState(LuDynamicInputValues::Locked);
        },
        // The cursor turns the line; the locked length stays.
        moveTo({9, 1}),
        [&] {
            EXPECT_THAT(previewEnd(), IsNear({6, 1}));
        },
        moveTo({1, 10}),
        [&] {
            EXPECT_THAT(previewEnd(), IsNear({1, 6}));
        },
        click({1, 3}), "");
    // The click is only 2 above the start, yet the line still reaches 5: the lock lengthens as
    // well as shortens.
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({1, 1}, {1, 6})));
}

} // namespace
