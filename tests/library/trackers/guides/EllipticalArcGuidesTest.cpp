/*
 * Tests the tracker that shows the whole ellipse behind each selected elliptical arc as a guide.
 * The fixture adds a tracker of its own to the document's input context, and the tests drive it
 * through the selection set, transactions on the database and command notifications. They then
 * check the guide objects it holds, the ink it draws into a separate image, or the screen. Where a
 * rebuild matters, the old guide is kept in a smart pointer and its address compared with that of
 * the current one.
 */
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/trackers/LuTrackerContext.h"
#include "kernel/trackers/LuTrackerLayer.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/commands/OdEdCommand.h"
#include "sdk/runtime/commands/OdEdCommandStack.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "trackers/guides/LuEllipticalArcTracker.h"

#include <functional>

namespace {

/// Stands for a command in the reactor's notifications.
class NamedCommand : public OdEdCommand {
public:
    explicit NamedCommand(OdString name) : m_name(std::move(name)) {}
    OdString groupName() const override { return "Test"; }
    OdString globalName() const override { return m_name; }
    // Nothing is ever run; the tests pass only the command's name on to the reactors.
    void execute(OdEdCommandContext*) override {}

private:
    OdString m_name;
};

class EllipticalArcGuides : public WorkbenchTest {
protected:
    EllipticalArcGuides() : m_arcs(std::make_unique<CLuEllipticalArcTracker>())
    {
        zoomTo({-12, -8}, {12, 8});
        document->GetInputContext()->AddTracker(m_arcs.get());
    }
    // The input context was given a bare pointer, so the tracker must be taken out here, before
    // the member that owns it is destroyed.
    ~EllipticalArcGuides() override { document->GetInputContext()->RemoveTracker(m_arcs.get()); }

    /// Centre at the origin, major radius 8 along x, minor 4; without angles a whole ellipse.
    OdDbObjectId addEllipse(double start = 0, double end = kTwoPi, double major = 8)
    {
        // The ratio is fixed at 0.5, so the minor radius follows the major one: 8 gives 4, and 3
        // gives 1.5. The angles are in radians.
        const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ellipse->set({0, 0, 0}, OdGeVector3d::kZAxis, {major, 0, 0}, 0.5, start, end);
        return drawing.add(ellipse);
    }

    void select(const OdDbObjectIdArray& ids) { document->GetSelectionSet()->AddIds(ids); }

    /// What the tracker itself draws; the workbench's own one draws the same guides.
    bool isInkNear(const TestPoint& point) const
    {
        // Drawing into a layer and image of its own leaves out the arc itself and everything else
        // on the screen, so any ink found comes from this tracker.
        CLuTrackerLayer layer;
        CLuTrackerContext context(document, document->GetActiveView(), nullptr, &layer);
        m_arcs->DrawRQTracker(&context, nullptr);
        QImage image(document->GetViewManager()->GetSize(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        layer.Paint(painter, *document->GetViewManager());
        painter.end();
        // Five by five pixels with the point in the middle, two on each side, which allows for
        // rounding and thin lines.
        const QImage patch = image.copy(QRect(pixelOf(point).toPoint() - QPoint(2, 2), QSize(5, 5)));
        QImage blank = patch;
        // A cleared copy has the same size and format as the patch, so the two images differ only
        // if some pixel was painted.
        blank.fill(Qt::transparent);
        return patch != blank;
    }

    CLuEllipticalArcTracker& arcs() const { return *m_arcs; }

private:
    std::unique_ptr<CLuEllipticalArcTracker> m_arcs;
};

/// On the ellipse, where the quarter arc is not and no grip is.
const TestPoint kFarSide{8 * -0.70710678, 4 * -0.70710678};

TEST_F(EllipticalArcGuides, ASelectedArcShowsItsWholeEllipseInGreyAndAWholeEllipseNone)
{
    select({addEllipse(0, kTwoPi, 3)});
    EXPECT_TRUE(arcs().GetGuides().empty());
    document->GetSelectionSet()->Clear();

    const OdDbObjectId arc = addEllipse(0, kHalfPi);
    // The arc covers 0 to 90 degrees and the point lies at 225, about (-5.66, -2.83), so only a
    // guide can put ink there.
    EXPECT_FALSE(isInkNear(kFarSide));
    select({arc});
    ASSERT_EQ(arcs().GetGuides().size(), 1);
    const OdDbEllipsePtr guide = OdDbEllipse::cast(arcs().GetGuides()[0]);
    ASSERT_TRUE(guide);
    EXPECT_TRUE(guide->isClosed());
    // The guide is not in the database, so it adds nothing to the drawing.
    EXPECT_FALSE(guide->isDBRO());
    EXPECT_EQ(guide->color(), OdCmColor(OdCmEntityColor(127, 127, 127)));
    EXPECT_TRUE(isInkNear(kFarSide));

    document->GetSelectionSet()->Clear();
    EXPECT_TRUE(arcs().GetGuides().empty());
    EXPECT_FALSE(isInkNear(kFarSide));
}

// On the screen itself, where what the tracker drew before stays until it is asked to draw again.
TEST_F(EllipticalArcGuides, TheGuideLeavesTheScreenOnceItsArcIsDeselectedOrErased)
{
    const OdDbObjectId arc = addEllipse(0, kHalfPi);
    // Named in full because the fixture's isInkNear hides the inherited one and would draw the
    // tracker afresh, which could not show stale ink.
    const auto shown = [&] { return DocumentTest::isInkNear(kFarSide); };
    const std::vector<std::pair<const char*, std::function<void()>>> endings = {
        {"deselected", [&] { document->GetSelectionSet()->Clear(); }},
        {"erased", [&] { type("_ERASE", ""); }},
    };
    // Erasing has to come last, since both rounds select the same arc. The pointer moves to a new
    // place, well off the ellipse, before each look at the screen, so that there is an event to
    // redraw on.
    for (const auto& [how, end] : endings) {
        select({arc});
        type(moveTo({-11, -7}));
        EXPECT_TRUE(shown()) << how;
        end();
        type(moveTo({-11, -6}));
        EXPECT_FALSE(shown()) << how;
    }
    EXPECT_TRUE(arc.isErased());
}

TEST_F(EllipticalArcGuides, ASelectionBeyondTheGripLimitShowsNoGuides)
{
    // Two arcs exceed the limit of 1. Either is a part of an ellipse, so it is their number that
    // leaves the list empty.
    odSetVar(OdVar::GRIPOBJLIMIT, 1);
    select({addEllipse(0, kHalfPi), addEllipse(kPi, 1.5 * kPi)});
    EXPECT_TRUE(arcs().GetGuides().empty());
}

TEST_F(EllipticalArcGuides, EditsWithinATransactionRebuildTheGuidesOnceAtItsEnd)
{
    const OdDbObjectId arc = addEllipse(0, kHalfPi);
    select({arc});

    /// Hears of each edit after the tracker, and keeps the guides that it saw alive so that none can be mistaken for
    /// a new one.
    struct Watcher : CLuSelectionSetReactor {
        explicit Watcher(const CLuEllipticalArcTracker& arcs) : arcs(arcs) {}
        void OnObjectModified(const CLuSelectionSet*, OdDbObjectId) override { seen.push_back(arcs.GetGuides()[0]); }
        const CLuEllipticalArcTracker& arcs;
        std::vector<OdDbEntityPtr> seen;
    } watcher(arcs());
    // Added after the selection was made, so what it records comes from the edits below. It reads
    // the first guide without a check and therefore needs the list to be filled whenever it is
    // called.
    document->GetSelectionSet()->AddReactor(&watcher);
    const OdDbEntityPtr before = arcs().GetGuides()[0];

    database()->startTransaction();
    // The pointer opened for writing goes out of scope with each pass, so the first edit is
    // finished before the arc is opened again.
    for (const double x : {1.0, 2.0}) {
        const OdDbEllipsePtr ellipse = arc.openAs<OdDbEllipse>(OdDb::kForWrite);
        ellipse->set({x, 0, 0}, OdGeVector3d::kZAxis, {8, 0, 0}, 0.5, 0, kHalfPi);
    }
    database()->endTransaction();
    // Taken out before the first ASSERT, which may leave the test early while the selection set
    // still points to this local object.
    document->GetSelectionSet()->RemoveReactor(&watcher);

    ASSERT_FALSE(watcher.seen.empty());
    for (const OdDbEntityPtr& seen : watcher.seen)
        EXPECT_EQ(seen.get(), before.get());
    // During the transaction the old guide stayed; now there is a new one, and its centre at x = 2
    // comes from the last edit, not from the first at x = 1.
    EXPECT_NE(arcs().GetGuides()[0].get(), before.get());
    EXPECT_THAT(OdDbEllipse::cast(arcs().GetGuides()[0])->center(), IsNear({2, 0}));
}

TEST_F(EllipticalArcGuides, EditsWithinNestedTransactionsWaitForTheOutermostToEnd)
{
    const OdDbObjectId arc = addEllipse(0, kHalfPi);
    select({arc});
    const OdDbEntityPtr before = arcs().GetGuides()[0];

    database()->startTransaction();
    database()->startTransaction();
    // The temporary pointer dies at the end of this statement, so the edit is complete before
    // either transaction ends.
    arc.openAs<OdDbEllipse>(OdDb::kForWrite)->set({3, 0, 0}, OdGeVector3d::kZAxis, {8, 0, 0}, 0.5, 0, kHalfPi);
    database()->endTransaction();
    EXPECT_EQ(arcs().GetGuides()[0].get(), before.get()) << "the outer transaction is still open";
    database()->endTransaction();
    ASSERT_EQ(arcs().GetGuides().size(), 1);
    EXPECT_NE(arcs().GetGuides()[0].get(), before.get());
    EXPECT_THAT(OdDbEllipse::cast(arcs().GetGuides()[0])->center(), IsNear({3, 0}));
}

TEST_F(EllipticalArcGuides, AnyCommandThatEndsShowsTheGuidesAgainAfterAGripEdit)
{
    select({addEllipse(0, kHalfPi)});
    NamedCommand gripEdit("_SNAPGRIP");
    NamedCommand line("_LINE");
    // Calls the tracker itself, not the command stack, so no other reactor hears of it.
    arcs().commandWillStart(&gripEdit, nullptr);
    EXPECT_FALSE(isInkNear(kFarSide));
    // The command that ends is not the one that began: its name does not matter for showing the
    // guides again.
    arcs().commandEnded(&line, nullptr);
    EXPECT_TRUE(isInkNear(kFarSide));
}

TEST_F(EllipticalArcGuides, AGripEditHidesTheGuidesAndItsCancellationRebuildsThem)
{
    select({addEllipse(0, kHalfPi)});
    NamedCommand gripEdit("_SNAPGRIP");
    NamedCommand line("_LINE");
    // The workbench's own tracker hears of the commands too, so the view shows what both draw.
    odedRegCmds()->addReactor(&arcs());
    // Takes either notification as a member pointer. The cast gives the null context the pointer
    // type that the callbacks expect.
    const auto tell = [](auto notification, OdEdCommand* command) {
        odedRegCmds()->reactors().notify(notification, command, static_cast<OdEdCommandContext*>(nullptr));
    };
    // What is on screen is drawn anew at the next event.
    const auto onScreen = [&] {
        // The screen has a background colour, unlike the transparent image of isInkNear, so the
        // patch is compared with its own first pixel: one colour throughout means no ink.
        type(moveTo({0, 0}));
        const QImage patch = screenshot().copy(QRect(pixelOf(kFarSide).toPoint() - QPoint(2, 2), QSize(5, 5)));
        QImage blank = patch;
        blank.fill(patch.pixel(0, 0));
        return patch != blank;
    };
    EXPECT_TRUE(onScreen());

    tell(&OdEdCommandStackReactor::commandWillStart, &gripEdit);
    EXPECT_FALSE(isInkNear(kFarSide));
    EXPECT_FALSE(onScreen());
    // Any command that ends lets them show again, but only the grip edit makes them anew.
    const OdDbEntityPtr before = arcs().GetGuides()[0];
    tell(&OdEdCommandStackReactor::commandCancelled, &line);
    EXPECT_EQ(arcs().GetGuides()[0].get(), before.get());
    EXPECT_TRUE(onScreen());

    tell(&OdEdCommandStackReactor::commandWillStart, &gripEdit);
    tell(&OdEdCommandStackReactor::commandCancelled, &gripEdit);
    EXPECT_NE(arcs().GetGuides()[0].get(), before.get());
    EXPECT_TRUE(isInkNear(kFarSide));
    EXPECT_TRUE(onScreen());
    // The command stack must forget the tracker before the fixture destroys it.
    odedRegCmds()->removeReactor(&arcs());
}

TEST_F(EllipticalArcGuides, ATrackerThatIsGoneHearsNoMoreOfTheSelectionOrTheDrawing)
{
    // Never joins the input context, so it has to be told of the selection by hand below.
    auto gone = std::make_unique<CLuEllipticalArcTracker>();
    select({addEllipse(0, kHalfPi)});
    gone->OnMainSelectionSetChanged();
    const CLuEllipticalArcTracker* address = gone.get();
    // True if either list still holds the tracker, so the last check passes only when it has left
    // both. The address is just looked up.
    const auto heard = [&] {
        return document->GetSelectionSet()->GetReactors().contains(address) ||
               database()->transactionReactors().contains(address);
    };
    EXPECT_TRUE(heard());
    gone.reset();
    EXPECT_FALSE(heard());
}

// There is no fixture and so no document here: the destructor runs at the end without the tracker
// ever having been told of a selection.
TEST(EllipticalArcGuidesAlone, ATrackerThatNeverSawASelectionLeavesNothingBehind)
{
    const auto arcs = std::make_unique<CLuEllipticalArcTracker>();
    EXPECT_TRUE(arcs->GetGuides().empty());
}

} // namespace
