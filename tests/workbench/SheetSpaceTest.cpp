/*
 * Runs commands, mouse events and two list controls on a sheet with two floating viewports, then
 * checks which viewport is current, which layers are frozen where, and what is drawn. The
 * fixture's constructor fills the model and divides the sheet; the tests feed steps to type() and
 * read the result back from the database, the command history or a screenshot. Points go through
 * one of two views on their way to pixels: the overall view for paper space, a viewport's own view
 * for the model. Left and right are told apart by their order in the layout, so the first viewport
 * has to exist before the second is added.
 */
#include "controls/layers/LuQtDetailedLayerComboBox.h"
#include "controls/scales/LuQtScaleListCombobox.h"
#include "kernel/documents/LuLayouts.h"
#include "kernel/input/LuRequest.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuSheetSpace.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QMouseEvent>
#include <QTemporaryDir>

using namespace testing;

namespace {

/// A model of a wall on its own layer and a circle on layer 0, seen in the two floating viewports of a sheet: the
/// one that the sheet gets when it is first shown, on the left, and one added on the right.
class SheetSpace : public WorkbenchTest {
protected:
    SheetSpace()
    {
        walls = drawing.addLayer("Walls");
        wall = drawing.addLine({-40, 0}, {40, 0});
        edit<OdDbLine>(wall)->setLayer(walls);
        drawing.add(makeCircle({0, 0}, 20));
        // The model is filled before this, and the sheet has to be shown before viewports() is
        // first asked, because at(0) throws when there is no floating viewport yet.
        type("SHEET", "Set", "Layout1");
        const auto first = viewports().at(0);
        // These are copies taken before the resize, since both halves are measured from the
        // undivided frame.
        const OdGePoint3d center = first->centerPoint();
        const double halfWidth = first->width() / 2;
        const double halfHeight = first->height() / 2;
        // The first one keeps the left half and the new one takes the right.
        {
            // The block ends the write access before the VIEWPORT command runs. With a first frame
            // 200 wide, 100 high and centred at (100, 50), the left one becomes 100 wide around x
            // = 50 and so spans 0 to 100.
            const auto left = edit<OdDbViewport>(first->objectId());
            left->setWidth(halfWidth);
            left->setCenterPoint(center - OdGeVector3d(halfWidth / 2, 0, 0));
        }
        // In the same example the corners are (105, 0) and (200, 100). The gap of 5 keeps the two
        // frames from touching, so a click on an edge can mean just one of them.
        const OdGePoint3d low = center + OdGeVector3d(halfWidth * 0.05, -halfHeight, 0);
        const OdGePoint3d high = center + OdGeVector3d(halfWidth, halfHeight, 0);
        type("VIEWPORT", text(low), text(high));
        // The zoom comes last because the extents have to be fitted to the final sizes of both
        // frames.
        for (const OdDbViewportPtr& viewport : viewports())
            edit<OdDbViewport>(viewport->objectId())->zoomExtents();
    }

    // QString::arg writes a double with six significant digits, so 12.3456789 is typed as 12.3457;
    // z is dropped.
    static QString text(const OdGePoint3d& point) { return QString("%1,%2").arg(point.x).arg(point.y); }

    template <class Entity>
    OdSmartPtr<Entity> edit(OdDbObjectId id) const
    {
        return id.openAs<Entity>(OdDb::kForWrite);
    }

    /// The floating ones, left first.
    std::vector<OdDbViewportPtr> viewports() const
    {
        std::vector<OdDbViewportPtr> found;
        const auto layout = database()->currentLayoutId().openAs<OdDbLayout>();
        for (const OdDbObjectId id : layout->getViewportArray()) {
            // The layout lists its overall viewport, which stands for the sheet itself, in the
            // same array, so it is left out here. The rest keep the order of the array.
            if (id != layout->overallVportId())
                found.push_back(id.openAs<OdDbViewport>());
        }
        return found;
    }
    // The ids are looked up anew at each call, and at() throws if the viewport is missing instead
    // of reading past the end.
    OdDbObjectId left() const { return viewports().at(0)->objectId(); }
    OdDbObjectId right() const { return viewports().at(1)->objectId(); }
    // A null id means that the sheet itself is current, which is what the tests check with
    // EXPECT_FALSE(current()).
    OdDbObjectId current() const { return LuSheetSpace::CurrentViewport(*database()); }

    /// The pixel at which the sheet shows a point of paper space.
    QPointF onPaper(const OdGePoint3d& point) const
    {
        // The overall view draws the sheet, so this holds whether or not the model of a viewport
        // is current.
        return document->GetViewManager()->GetOverallView()->WorldToScreen(point);
    }
    QPointF middleOf(OdDbObjectId viewport) const { return onPaper(viewport.openAs<OdDbViewport>()->centerPoint()); }
    /// The pixel at which a viewport shows a point of the model.
    QPointF inViewport(OdDbObjectId viewport, const OdGePoint3d& point) const
    {
        for (const CLuView* view : document->GetViewManager()->GetViews()) {
            if (view->GetViewportId() == viewport)
                return view->WorldToScreen(point);
        }
        // The failure is recorded but the caller goes on with pixel (0, 0), so look at this
        // message before any later one.
        ADD_FAILURE() << "the viewport has no view";
        return {};
    }

    /// As the mouse sends one: press, release, double click, release.
    UserStep doubleClickAt(const QPointF& pixel)
    {
        // The events are sent when type() reaches the step, but the pixel is captured by value and
        // was worked out when the arguments were built. A step earlier in the same type() call
        // that moves the view would leave it stale.
        return [this, pixel] {
            for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease,
                                            QEvent::MouseButtonDblClick, QEvent::MouseButtonRelease}) {
                // Qt reports the buttons still down after the event, so a release carries none
                // while its button() remains the left one.
                const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
                // A move to the same pixel goes ahead of each of the four button events, so eight
                // events arrive and the position is known before a button changes.
                document->GetInputContext()->ProcessMouseEvent(
                    QMouseEvent(QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton, Qt::NoModifier));
                document->GetInputContext()->ProcessMouseEvent(
                    QMouseEvent(type, pixel, Qt::LeftButton, held, Qt::NoModifier));
            }
        };
    }

    /// Whether the viewport shows ink at a point of the model.
    bool shows(OdDbObjectId viewport, const OdGePoint3d& point) const
    {
        const QImage picture = screenshot();
        const QPoint pixel = inViewport(viewport, point).toPoint();
        // The colour 12 pixels below the point is taken as blank background, so a test must choose
        // a point with nothing drawn there.
        const QColor paper = picture.pixelColor(pixel + QPoint(0, 12));
        // The 25 pixels around the point are compared, which allows for rounding to whole pixels
        // and for thin lines. One pixel that differs is enough.
        for (int dx = -2; dx <= 2; ++dx) {
            for (int dy = -2; dy <= 2; ++dy) {
                if (picture.pixelColor(pixel + QPoint(dx, dy)) != paper)
                    return true;
            }
        }
        return false;
    }

    OdDbObjectId walls;
    OdDbObjectId wall;
};

TEST_F(SheetSpace, MspaceWorksInTheModelOfAViewportAndPspaceOnTheSheetAgain)
{
    // This is fatal because left() and right() index into the list; the history tells why the
    // VIEWPORT command added none.
    ASSERT_EQ(viewports().size(), 2u) << history();
    ASSERT_FALSE(current());

    type("MSPACE");
    EXPECT_EQ(current(), left());
    EXPECT_EQ(database()->get(OdVar::CVPORT), viewports().at(0)->number());
    EXPECT_EQ(document->GetActiveView()->GetViewportId(), left());
    type("MSPACE");
    EXPECT_THAT(history(), HasSubstr("The model of a viewport is current already."));

    type("PSPACE");
    EXPECT_FALSE(current());
    // On the sheet CVPORT holds 1, the number of the overall viewport, in place of a floating
    // one's number.
    EXPECT_EQ(database()->get(OdVar::CVPORT), 1);
    type("PSPACE");
    EXPECT_THAT(history(), HasSubstr("The sheet is current already."));
}

TEST_F(SheetSpace, PointsPickedInTheCurrentViewportAreOfItsModel)
{
    type("MSPACE");
    // The clicks are given in coordinates of the model while the viewport is current; after PSPACE
    // the typed 1,1 and 2,2 are paper units.
    type("LINE", click({5, 5}), click({15, 5}), "");
    type("PSPACE");
    type("LINE", "1,1", "2,2", "");

    const auto inModel = TestDrawing(database()).entities();
    // The wall, the circle and the line just drawn make three. A sheet line that had gone to the
    // model by mistake would make four.
    ASSERT_EQ(inModel.size(), 3u);
    const auto line = OdDbLine::cast(inModel.back());
    ASSERT_TRUE(line);
    EXPECT_THAT(line->startPoint(), IsNear({5, 5}, 1e-6));
    EXPECT_THAT(line->endPoint(), IsNear({15, 5}, 1e-6));
    const auto paper = database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>();
    // Paper space holds the viewports as well, so the line is searched for and the cast yields
    // null for what is not a line.
    EXPECT_TRUE(std::ranges::any_of(paper->entities(), [](const auto& entity) {
        const auto line = OdDbLine::cast(entity.open());
        return line && line->startPoint().isEqualTo({1, 1, 0});
    }));
}

TEST_F(SheetSpace, MspaceSaysSoWhenNoViewportIsOn)
{
    for (const OdDbViewportPtr& viewport : viewports())
        edit<OdDbViewport>(viewport->objectId())->setOn(false);
    type("MSPACE");
    EXPECT_THAT(history(), HasSubstr("The sheet has no viewport that is on."));
    EXPECT_FALSE(current());
}

TEST_F(SheetSpace, OnTheModelTabEachCommandSaysItWorksOnASheet)
{
    type("SHEET", "Set", "Model");
    // The command's own name is part of the expected text, so the message of an earlier round
    // cannot satisfy a later one.
    for (const char* command : {"MSPACE", "PSPACE", "VPLAYER"}) {
        type(command);
        EXPECT_THAT(history(), HasSubstr(std::string(command) + " works on a sheet; the model tab is current."));
    }
}

TEST_F(SheetSpace, ADoubleClickInAViewportEntersItAndOneOnThePaperLeavesIt)
{
    // Half a width from the centre reaches the frame, so 0.6 lies a tenth of the width outside it.
    // A frame 100 wide centred at x = 50 gives x = -10, which is bare paper.
    const OdGePoint3d paperCorner =
        left().openAs<OdDbViewport>()->centerPoint() - OdGeVector3d(left().openAs<OdDbViewport>()->width() * 0.6, 0, 0);
    // Starting from true makes the first check fail if the step never runs.
    bool waiting = true;
    // This runs as a step inside type(), right after the double click, to see whether a request is
    // open at that moment and not after the whole input has ended.
    const UserStep stillWaiting = [&] { waiting = document->GetUserIO()->GetRequest() != nullptr; };
    type(doubleClickAt(middleOf(right())), stillWaiting);
    EXPECT_EQ(current(), right());
    EXPECT_EQ(document->GetSelectionSet()->GetCount(), 0);
    EXPECT_FALSE(waiting) << "no selection box waits for a corner";

    // The right one tells the two rules apart: on a fresh sheet MSPACE enters the left, here it
    // has to return to the last one used.
    type("PSPACE", "MSPACE");
    EXPECT_EQ(current(), right()) << "MSPACE enters the viewport that was current last";

    // The right one's model is still current here, so this switches from viewport to viewport
    // without passing through the sheet.
    type(doubleClickAt(middleOf(left())));
    EXPECT_EQ(current(), left());

    type(doubleClickAt(onPaper(paperCorner)), stillWaiting);
    EXPECT_FALSE(current());
    EXPECT_FALSE(waiting);

    // One U takes back only the leaving. Were the switches merged into one step, the left viewport
    // would not be current again.
    type("U");
    EXPECT_EQ(current(), left()) << "each switch is a step of its own";
    EXPECT_THAT(history(), Not(HasSubstr("*Cancel*"))) << "the box the first press began goes without a word";
}

/// What was selected on the sheet is of the sheet, and a text on the sheet over a viewport is edited, not entered.
TEST_F(SheetSpace, ADoubleClickClearsWhatWasSelectedAndLeavesATextOnTheSheetToItsEditor)
{
    const OdDbViewportPtr viewport = right().openAs<OdDbViewport>();
    // The click goes to the frame, not the inside, to select the viewport. A frame 95 wide centred
    // at x = 152.5 is hit at x = 200.
    const OdGePoint3d edge = viewport->centerPoint() + OdGeVector3d(viewport->width() / 2, 0, 0);
    type(click({edge.x, edge.y}));
    ASSERT_EQ(document->GetSelectionSet()->GetCount(), 1);
    type(doubleClickAt(middleOf(right())));
    EXPECT_EQ(current(), right());
    EXPECT_EQ(document->GetSelectionSet()->GetCount(), 0);
    type("PSPACE");

    const OdDbTextPtr note = OdDbText::createObject();
    note->setDatabaseDefaults(database());
    note->setTextString("Title");
    note->setHeight(viewport->height() / 10);
    note->setPosition(viewport->centerPoint());
    // The paper space block is named explicitly, as the constructor's add() without one puts the
    // circle into the model.
    drawing.add(note, database()->getPaperSpaceId());
    // With a viewport 100 high the text is 10 high and starts at the centre; the click lands 5 to
    // the right and 2.5 up, inside the first letter.
    const OdGePoint3d onNote =
        viewport->centerPoint() + OdGeVector3d(viewport->height() / 20, viewport->height() / 40, 0);
    type(doubleClickAt(onPaper(onNote)));
    EXPECT_FALSE(current());
    EXPECT_THAT(history(), HasSubstr("EDITNOTE"));
}

TEST_F(SheetSpace, VplayerFreezesNamedLayersInTheCurrentViewportOnlyAndThawsThem)
{
    type("MSPACE");
    // The wall reaches x = 40 and the circle only x = 20, so ink at x = 30 comes from the wall
    // alone. Seeing it before the freeze gives its later absence a meaning.
    ASSERT_TRUE(shows(left(), {30, 0, 0}));
    // Enter takes the current viewport, and Enter again ends the command.
    type("VPLAYER", "Freeze", "w*", "", "");
    EXPECT_THAT(history(), Not(HasSubstr("*Cancel*")));
    // The pattern was typed as w* and still found Walls, so letter case does not count.
    EXPECT_TRUE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_FALSE(right().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_FALSE(shows(left(), {30, 0, 0}));
    EXPECT_TRUE(shows(right(), {30, 0, 0}));

    type("VPLAYER", "?", "");
    EXPECT_THAT(
        history(),
        HasSubstr(
            QString("Layers frozen in viewport %1: Walls").arg(left().openAs<OdDbViewport>()->number()).toStdString()));

    type("VPLAYER", "Thaw", "Walls", "All", "");
    EXPECT_FALSE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_TRUE(shows(left(), {30, 0, 0}));

    // Viewports are selected on the sheet, also from the model of one.
    const OdDbViewportPtr other = right().openAs<OdDbViewport>();
    const OdGePoint3d edge = other->centerPoint() + OdGeVector3d(other->width() / 2, 0, 0);
    // click() would be taken in the model of the current viewport, so the paper point is turned
    // into a pixel through the overall view and sent as raw mouse events.
    const QPointF pixel = onPaper(edge);
    const UserStep pickTheFrame = [this, pixel] {
        for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
            const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
            document->GetInputContext()->ProcessMouseEvent(
                QMouseEvent(type, pixel, Qt::LeftButton, held, Qt::NoModifier));
        }
    };
    // Of the two empty answers the first ends the selection and the second the command.
    type("VPLAYER", "Freeze", "Walls", "Select", pickTheFrame, "", "");
    EXPECT_FALSE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_TRUE(right().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_EQ(current(), left()) << "the model of the current one is worked in again";
}

namespace {

// This is global because Qt takes a plain function pointer as message handler, and a lambda that
// captures cannot become one.
QStringList g_warnings;

} // namespace

// A "[" that no "]" closes is a bracket of the name, as in any other name typed; a closed pair is still a set.
TEST_F(SheetSpace, VplayerTakesABracketThatIsNeverClosedAsItself)
{
    const OdDbObjectId old = drawing.addLayer("Walls[old");
    g_warnings.clear();
    // Keep fatal assertions out of the stretch up to the restore below: they return from the test
    // and would leave this handler installed for the tests that follow.
    const QtMessageHandler before = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& message) { g_warnings << message; });
    // The flags say whether Walls and Walls[old get frozen. An unclosed bracket is literal, so
    // Walls[* needs the bracket and misses plain Walls, and [ alone is the whole name of neither.
    // The closed set in wall[rs] stands for one character: it fits Walls, while Walls[old is too
    // long.
    const struct {
        const char* names;
        bool walls;
        bool oldWalls;
    } rows[] = {{"walls[old", false, true},
                {"Walls[*", false, true},
                {"[", false, false},
                {"wall[rs]", true, false},
                {"wall[!x]", true, false}};
    // The trailing underscore keeps the flag from hiding the fixture's walls, the layer id that
    // the check needs.
    for (const auto& [names, walls_, oldWalls] : rows) {
        type("VPLAYER", "Freeze", names, "All", "");
        EXPECT_EQ(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls), walls_) << names;
        EXPECT_EQ(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(old), oldWalls) << names;
        // Thawing all layers lets the next row start with neither frozen.
        type("VPLAYER", "Thaw", "*", "All", "");
    }
    qInstallMessageHandler(before);
    // Qt warns when an invalid pattern is matched, so an unclosed bracket passed on as a set would
    // show up here even if the freezing came out right.
    EXPECT_TRUE(g_warnings.filter("QRegularExpression").isEmpty()) << g_warnings.join('\n').toStdString();
}

TEST_F(SheetSpace, VplayerOnTheSheetFreezesInAllOrSelectedViewportsAndRefusesAnUnknownName)
{
    type("VPLAYER", "Freeze", "Walls", "All", "");
    EXPECT_TRUE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_TRUE(right().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    // The freeze in both viewports was one command, and one U takes it back, which also leaves the
    // next freeze a clean start.
    type("U");
    EXPECT_FALSE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));

    const OdGePoint3d rightEdge =
        right().openAs<OdDbViewport>()->centerPoint() + OdGeVector3d(right().openAs<OdDbViewport>()->width() / 2, 0, 0);
    // The sheet is current, so click() takes paper coordinates and no raw events are needed.
    type("VPLAYER", "Freeze", "Walls", "Select", click({rightEdge.x, rightEdge.y}), "", "");
    EXPECT_FALSE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_TRUE(right().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));

    type("VPLAYER", "Freeze", "Roof", "");
    EXPECT_THAT(history(), HasSubstr("No layer is named \"Roof\"."));
}

/// The layer list's cell for freezing in the current viewport, pressed while the model of the left one is current.
TEST_F(SheetSpace, TheLayerListFreezesALayerInTheCurrentViewportShownAtOnceUndoneInOneStepAndSaved)
{
    type("MSPACE");
    CLuQtDetailedLayerComboBox box(nullptr, database(), true, true);
    box.show();
    // The list is filled before the lookup; findText gives -1 for a missing layer, which the
    // assertion catches before an index is made from it.
    box.Update();
    const int row = box.findText("Walls");
    ASSERT_GE(row, 0);
    const std::size_t stepsBefore = database()->undoHistory().undoNames().size();
    box.switchFrozenViewport(box.model()->index(row, 0));

    EXPECT_TRUE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_FALSE(right().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_FALSE(shows(left(), {30, 0, 0}));
    EXPECT_TRUE(shows(right(), {30, 0, 0}));
    // The press has to leave exactly one undo step: none could not be undone, and two would need U
    // twice.
    EXPECT_EQ(database()->undoHistory().undoNames().size(), stepsBefore + 1);

    // With FILEDIA at 0 SAVEAS takes the path from the typed input instead of opening a file
    // dialog.
    odSetVar(OdVar::FILEDIA, short(0));
    const QTemporaryDir folder;
    const QString path = folder.filePath("frozen.dxf");
    type("SAVEAS", "DXF", "", path);
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(path);
    ASSERT_TRUE(reopened);
    // Object ids belong to one database, so the viewports are found in the reopened drawing by
    // their handles, which the file keeps, and the layer by its name.
    const auto copy = reopened->getOdDbObjectId(left().getHandle()).openAs<OdDbViewport>();
    const auto other = reopened->getOdDbObjectId(right().getHandle()).openAs<OdDbViewport>();
    ASSERT_TRUE(copy && other);
    EXPECT_TRUE(copy->isLayerFrozenInViewport(reopened->findRecord(OdDb::Table::Layer, "Walls")));
    EXPECT_FALSE(other->isLayerFrozenInViewport(reopened->findRecord(OdDb::Table::Layer, "Walls")));

    // SAVEAS ran in between, yet one U has to reach the freeze, so saving may not leave a step of
    // its own.
    type("U");
    EXPECT_FALSE(left().openAs<OdDbViewport>()->isLayerFrozenInViewport(walls));
    EXPECT_TRUE(shows(left(), {30, 0, 0}));
}

/// The viewport scale list works on the viewport whose model is current, and shows the scale of the one entered.
TEST_F(SheetSpace, TheScaleListSetsTheScaleOfTheCurrentViewportAlone)
{
    // A scale other than the 0.5 chosen below shows that the right viewport is left alone, and
    // gives the list 1:4 to display later.
    edit<OdDbViewport>(right())->setCustomScale(0.25);
    type("MSPACE");
    CLuQtScaleListCombobox box(nullptr, database(), true);
    box.show();
    box.Update();
    const double rightBefore = right().openAs<OdDbViewport>()->customScale();
    const int half = box.findText("1:2");
    ASSERT_GT(half, 0);
    box.setCurrentIndex(half);

    EXPECT_DOUBLE_EQ(left().openAs<OdDbViewport>()->customScale(), 0.5);
    EXPECT_DOUBLE_EQ(right().openAs<OdDbViewport>()->customScale(), rightBefore);

    type(doubleClickAt(middleOf(right())));
    ASSERT_EQ(current(), right());
    // Update() is not called again, so the list has to follow the change of viewport by itself.
    EXPECT_EQ(box.currentText().toStdString(), "1:4");
    EXPECT_DOUBLE_EQ(left().openAs<OdDbViewport>()->customScale(), 0.5) << "showing a scale applies none";
}

} // namespace
