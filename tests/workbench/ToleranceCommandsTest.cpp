/*
 * Scripts the commands that place and edit tolerance frames and compares the stored text, the
 * place and the size of the frame with the answers given. The frame is fetched through
 * `onlyFrame`, which also shows that a command left exactly one entity behind. The edits start
 * from a frame that an earlier command placed.
 */
#include "kernel/trackers/LuInputContext.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QMouseEvent>

namespace {

using ToleranceCommands = WorkbenchTest;

// An empty pointer stands for two failures: a count other than one, and a single entity that is no
// frame.
OdDbFcfPtr onlyFrame(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.size() == 1 ? OdDbFcf::cast(entities.front()) : OdDbFcfPtr();
}

TEST_F(ToleranceCommands, AScriptWritesTheFramesLinesAndPlacesItInOneStep)
{
    // The empty answer ends the lines; the two before it are joined by a line break in the frame's
    // text.
    type("TOLERANCE", "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%v%%v", "D", "", "10,20");
    const OdDbFcfPtr frame = onlyFrame(drawing);
    ASSERT_TRUE(frame) << history();
    EXPECT_EQ(QString(frame->text()), "{\\Fgdt;j}%%v{\\Fgdt;n}0.1{\\Fgdt;m}%%v%%vA%%v%%v\nD");
    EXPECT_THAT(frame->location(), IsNear({10, 20}));
    type("U");
    EXPECT_TRUE(drawing.entities().empty());
}

// DIMTXT and DIMSCALE set at the command line size the next frame as they size the next dimension.
TEST_F(ToleranceCommands, AFrameTakesTheDrawingsDimensionVariablesOverItsStyle)
{
    type("DIMTXT", "2.5", "DIMSCALE", "4", "TOLERANCE", "{\\Fgdt;j}%%v0.05%%vA%%v%%v%%v", "", "10,20");
    const OdDbFcfPtr frame = onlyFrame(drawing);
    ASSERT_TRUE(frame) << history();
    EXPECT_EQ(frame->dimtxt(), 2.5);
    EXPECT_EQ(frame->dimscale(), 4);
    OdGeExtents3d extents;
    ASSERT_EQ(frame->getGeomExtents(extents), eOk);
    // The text alone stands 2.5 * 4 = 10 high, and the box round it must be higher still.
    EXPECT_GT(extents.maxPoint().y - extents.minPoint().y, 2.5 * 4);
}

TEST_F(ToleranceCommands, AnEmptyFrameIsNotPlaced)
{
    type("TOLERANCE", "");
    EXPECT_TRUE(drawing.entities().empty()) << history();
}

TEST_F(ToleranceCommands, EditingAPickedFrameIsOneUndoStep)
{
    type("TOLERANCE", "{\\Fgdt;c}%%v0.05%%v%%v%%v%%v", "", "0,0");
    zoomTo({-10, -10}, {10, 10});
    // In an edit the typed line replaces the old text and is not added to it.
    type("TOLERANCEEDIT", click({0.5, 0}), "{\\Fgdt;u}%%v0.2%%v%%v%%v%%v", "");
    const OdDbFcfPtr frame = onlyFrame(drawing);
    ASSERT_TRUE(frame);
    EXPECT_EQ(QString(frame->text()), "{\\Fgdt;u}%%v0.2%%v%%v%%v%%v") << history();
    type("U");
    // Placing and editing are separate steps, so one U leaves the frame there with its first text.
    EXPECT_EQ(QString(onlyFrame(drawing)->text()), "{\\Fgdt;c}%%v0.05%%v%%v%%v%%v");
}

TEST_F(ToleranceCommands, ADoubleClickOnAFrameEditsIt)
{
    type("TOLERANCE", "{\\Fgdt;c}%%v0.05%%v%%v%%v%%v", "", "0,0");
    zoomTo({-10, -10}, {10, 10});
    // Goes to the input context as a mouse event when the script reaches this step, in place of a
    // command name.
    const UserStep doubleClick([this] {
        document->GetInputContext()->ProcessMouseEvent(QMouseEvent(QEvent::MouseButtonDblClick, pixelOf({0.5, 0}),
                                                                   Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
    });
    type(doubleClick, "{\\Fgdt;u}%%v0.2%%v%%v%%v%%v", "");
    const OdDbFcfPtr frame = onlyFrame(drawing);
    ASSERT_TRUE(frame);
    EXPECT_EQ(QString(frame->text()), "{\\Fgdt;u}%%v0.2%%v%%v%%v%%v") << history();
}

TEST_F(ToleranceCommands, AScriptPlacesAFrameOfTheNumberedSymbol)
{
    type("TOLERANCESYMBOL", "15", "7", "3,4");
    const OdDbFcfPtr frame = onlyFrame(drawing);
    ASSERT_TRUE(frame) << history();
    EXPECT_EQ(QString(frame->text()), "{\\Fgdt;g}%%v%%v%%v%%v%%v");
    EXPECT_THAT(frame->location(), IsNear({3, 4}));
}

} // namespace
