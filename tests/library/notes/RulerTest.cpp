/*
 * Builds multiline-text notes in a real view, sends synthetic mouse events to their editor and
 * checks the ruler it draws above or below the text: bar, strip, ticks, tab stops, indent markers
 * and width handles. Drawing goes into a recorder, so tests compare recorded lines and polygons as
 * well as the geometry the editor stores. Each simulated mouse event is followed by a redraw, so
 * the next step works on geometry that matches the editor's new state. Later tests repeat the
 * checks while another drawing is active, and the last ones use the same fixture for selecting and
 * clicking in the text itself.
 */
#include "NoteTestSupport.h"

#include "core/tooltips/LuToolTip.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewportExtents.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QLabel>
#include <QMouseEvent>

#include <gmock/gmock.h>

namespace {

// Lends the document a widget for the length of a test, so that cursor shapes and tooltip labels
// can be read from it. The destructor body runs before the members are destroyed, so the document
// lets go of the widget while it still exists.
class Ruler : public NoteEditorTest {
protected:
    Ruler() { document->SetViewWidget(&widget); }
    ~Ruler() override { document->SetViewWidget(nullptr); }

    /// A note of text height 2.5 hanging from `m_location`, turned by `rotation`, bound as the tracker binds it, and
    /// drawn once in a view around (10, 0) that shows `pixels` pixels a drawing unit.
    CLuNoteEditorPtr note(double width, int attachment = OdDbMText::kTopLeft, double pixels = 20,
                          const QString& contents = "Ruler", int mode = CLuNoteEditor::kMText, double rotation = 0)
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setRotation(rotation);
        mtext->setLocation(m_location);
        mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        mtext->setTextHeight(2.5);
        mtext->setWidth(width);
        mtext->setContents(contents);
        // The fixture keeps a reference to the text entity, and the editor is bound to this held
        // pointer; the local one ends when the function returns, while tests go on using the
        // editor.
        m_held.push_back(mtext);
        const CLuPlaneAxes plane = workingPlaneOf(database());
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, m_held.back(), mode);
        editor->createEditor(m_held.back());
        ++host.editors;
        // The flag is raised just around the parse and lowered again before the first drawing and
        // before any input reaches the editor.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        editor->m_settings.ruler = true;
        // The window is sized from a view of 1280 by 800 pixels. At the default 20 pixels a unit
        // the halves are 32 and 20, so the view runs from -22 to 42 in x and from -20 to 20 in y.
        const double halfWidth = 1280 / pixels / 2;
        const double halfHeight = 800 / pixels / 2;
        view().ZoomWindow({10 - halfWidth, -halfHeight, 0}, {10 + halfWidth, halfHeight, 0});
        redraw(*editor);
        return editor;
    }
    // Draws the editor into a fresh recorder and returns the recording by value, since the
    // recorder ends with this call. Callers that ignore the result still need the call, because
    // they read the ruler geometry afterwards.
    RecordingDraw redraw(const CLuNoteEditor& editor)
    {
        ViewDraw draw(view());
        editor.subViewportDraw(&draw);
        return draw.recorded;
    }
    CLuView& view() const { return *document->GetActiveView(); }
    // Pixels to a drawing unit. Tests multiply a distance by it to compare with a pixel size, and
    // divide a pixel size by it to get drawing units: 26 pixels at 20 a unit are 1.3 units.
    double ppu() const { return view().GetProjection().getNumPixelsInUnitSquare({10, 10, 0}); }
    QPoint pixelOf(const OdGePoint3d& point) const { return view().WorldToScreen(point).toPoint(); }

    /// A point on the strip's middle line, that far along it.
    OdGePoint3d onStrip(const CLuNoteEditor& editor, double along) const
    {
        // Corners of the ruler boxes run from the top left (0) over the top right (1) and bottom
        // right (2) to the bottom left (3). Half the way from 3 to 0 is the middle line. The
        // distance goes along the world X axis, so this suits unrotated notes only.
        const auto& strip = editor.m_rulerStrip;
        return strip[3] + (strip[0] - strip[3]) / 2 + OdGeVector3d::kXAxis * along;
    }
    // Turns the point into a whole pixel of the note's own view, even when another drawing is
    // active. The rounding can shift the point by half a pixel, 0.025 units at 20 pixels a unit.
    // Any type other than press or move reaches the release handler, so a double click can't be
    // sent through here.
    void mouse(CLuNoteEditor& editor, QEvent::Type type, const OdGePoint3d& at)
    {
        const QPoint pixel = pixelOf(at);
        QMouseEvent event(type, pixel, pixel, pixel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        if (type == QEvent::MouseButtonPress)
            editor.mousePressEvent(&event);
        else if (type == QEvent::MouseMove)
            editor.mouseMoveEvent(&event);
        else
            editor.mouseReleaseEvent(&event);
        redraw(editor);
    }
    void click(CLuNoteEditor& editor, const OdGePoint3d& at)
    {
        mouse(editor, QEvent::MouseButtonPress, at);
        mouse(editor, QEvent::MouseButtonRelease, at);
    }
    // The pointer jumps to the target in a single move, with no positions between, and the release
    // happens at the same place.
    void drag(CLuNoteEditor& editor, const OdGePoint3d& from, const OdGePoint3d& to)
    {
        mouse(editor, QEvent::MouseButtonPress, from);
        mouse(editor, QEvent::MouseMove, to);
        mouse(editor, QEvent::MouseButtonRelease, to);
    }
    // Reads the first line of the note only. The positions are in drawing units, unlike the
    // indents, which tests multiply by the text height of 2.5 first.
    static std::vector<double> tabsOf(const CLuNoteEditor& editor)
    {
        std::vector<double> positions;
        for (const CLuTabulation& tab : editor.lineAt(0)->tabPositions())
            positions.push_back(tab.position);
        return positions;
    }

    QWidget widget;
    OdGePoint3d m_location = OdGePoint3d::kOrigin;
    // Holds every entity made by note(), as one test may open several editors in a loop.
    std::vector<OdDbEntityPtr> m_held;
};

} // namespace

// The same sizes in pixels must come out at two zooms: the 26 pixel bar is 3.25 units high at 8
// pixels a unit and 1.3 units at 20. The length is checked in drawing units instead, since it must
// grow and shrink with the drawing.
TEST_F(Ruler, KeepsItsPixelSizesAtEveryZoomWhileItsLengthFollowsTheWidth)
{
    for (const double pixels : {8.0, 20.0}) {
        const CLuNoteEditorPtr editor = note(20, OdDbMText::kTopLeft, pixels);
        const auto& bar = editor->m_rulerRect;
        const auto& strip = editor->m_rulerStrip;
        EXPECT_NEAR(bar[0].distanceTo(bar[3]) * ppu(), 26, 1e-6) << pixels;
        EXPECT_NEAR(strip[0].distanceTo(strip[3]) * ppu(), 18, 1e-6) << pixels;
        EXPECT_NEAR(bar[0].distanceTo(bar[1]), 20, 1e-9) << "the defined width, in drawing units";
        EXPECT_NEAR((bar[3].y - editor->m_frame.topLeft().y) * ppu(), 1, 1e-6) << "one pixel above the text";
    }
}

TEST_F(Ruler, TicksEveryTextHeightLongAtEveryFourthAndASolidBarWhenTooDense)
{
    CLuNoteEditorPtr editor = note(20);
    const auto& strip = editor->m_rulerStrip;
    // The strip is 18 pixels high, so its middle lies 9 pixels above its lower edge. Ticks are
    // recognised by being centred on this line.
    const double middle = strip[3].y + 9 / ppu();
    std::vector<double> ticks;
    for (const RecordingDraw::Line& line : redraw(*editor).lines) {
        const double pixels = line.from.distanceTo(line.to) * ppu();
        const bool upright = std::abs(line.from.x - line.to.x) < 1e-9;
        const bool centred = std::abs((line.from.y + line.to.y) / 2 - middle) < 1e-9;
        const bool onStrip = line.from.x >= strip[0].x - 1e-9 && line.from.x <= strip[1].x + 1e-9;
        // The strip's own end edges are upright and centred too, but 18 pixels long; the limit of
        // 12 keeps them out while letting the 10 pixel ticks in.
        if (upright && centred && onStrip && pixels < 12) {
            ticks.push_back(pixels);
            EXPECT_EQ(line.color, OdCmEntityColor(0, 0, 0)) << "black on the white strip";
        }
    }
    // A width of 20 holds eight text heights of 2.5, which gives nine ticks counting both ends.
    // Numbers 0, 4 and 8 are the long ones.
    EXPECT_THAT(ticks, testing::Pointwise(testing::DoubleNear(1e-6), {10.0, 4.0, 4.0, 4.0, 10.0, 4.0, 4.0, 4.0, 10.0}));

    // With a text height of 0.001 the strip would need 20000 ticks on about 400 pixels. The same
    // filter as above must now find none, and a filled bar must stand in their place.
    editor->m_textHeight = 0.001;
    const RecordingDraw dense = redraw(*editor);
    EXPECT_FALSE(std::ranges::any_of(dense.lines, [&](const RecordingDraw::Line& line) {
        return std::abs(line.from.x - line.to.x) < 1e-9 && std::abs((line.from.y + line.to.y) / 2 - middle) < 1e-9 &&
               line.from.x >= strip[0].x - 1e-9 && line.from.x <= strip[1].x + 1e-9 &&
               line.from.distanceTo(line.to) * ppu() < 12;
    })) << "no ticks";
    // The bar is recognised by its height of 10 pixels, its centre on the middle line and a first
    // edge as long as the note's width of 20.
    const auto bars = std::ranges::count_if(dense.polygons, [&](const RecordingDraw::Polygon& polygon) {
        const auto [low, high] = std::ranges::minmax(polygon.points, {}, &OdGePoint3d::y);
        return std::abs((high.y - low.y) * ppu() - 10) < 1e-6 && std::abs((high.y + low.y) / 2 - middle) < 1e-9 &&
               std::abs(polygon.points[1].x - polygon.points[0].x - 20) < 1e-9;
    });
    EXPECT_EQ(bars, 1) << "one bar along the strip, ten pixels high";
}

TEST_F(Ruler, TheTicksOfAStripThatStartsLeftOfTheViewRunFromTheViewsEdgeAcrossWhatIsSeen)
{
    // A note far wider than the view, starting left of it: ticks every text height from the view's left edge to its
    // right edge, as many as fit there, so that the ruler shows ticks wherever the strip is seen.
    m_location = OdGePoint3d(-100, 0, 0);
    const CLuNoteEditorPtr editor = note(400);
    // An inverted box, with its minimum above its maximum, stands for empty extents. The real
    // range is taken from the view rather than assumed from the window that note() asked for.
    OdGeExtents3d seen(OdGePoint3d(1e20, 1e20, 1e20), OdGePoint3d(-1e20, -1e20, -1e20));
    ASSERT_TRUE(CLuUtils::GetViewportExtents(&view(), nullptr, seen));
    const double middle = editor->m_rulerStrip[3].y + 9 / ppu();
    std::vector<double> ticks;
    for (const RecordingDraw::Line& line : redraw(*editor).lines) {
        const double pixels = line.from.distanceTo(line.to) * ppu();
        const bool upright = std::abs(line.from.x - line.to.x) < 1e-9;
        const bool centred = std::abs((line.from.y + line.to.y) / 2 - middle) < 1e-9;
        const bool inSight = line.from.x >= seen.minPoint().x - 1e-6 && line.from.x <= seen.maxPoint().x + 1e-6;
        if (upright && centred && inSight && pixels < 12)
            ticks.push_back(line.from.x);
    }
    // Sorting makes the first and last entries the outermost ticks whatever order they were drawn
    // in. The check for an empty list must come before front() and back(), which are undefined on
    // one.
    std::ranges::sort(ticks);
    ASSERT_FALSE(ticks.empty());
    EXPECT_NEAR(ticks.front(), seen.minPoint().x, 1e-6) << "the first at the view's edge";
    EXPECT_GT(ticks.back(), seen.maxPoint().x - 2.5) << "the last within a text height of the other edge";
    // For a view 64 units wide, 64 / 2.5 is 25.6, so 25 whole steps fit and give 26 ticks.
    // Starting at -22 the last one stands at 40.5, within a text height of the edge at 42.
    EXPECT_EQ(ticks.size(), std::size_t(std::floor((seen.maxPoint().x - seen.minPoint().x) / 2.5)) + 1);
}

// The handle and the tab button touch opposite ends of the bar and swap sides for right-aligned
// text. Centred text has no anchored side edge and is expected to follow the left-aligned
// arrangement.
TEST_F(Ruler, TheTabButtonSitsAtTheAnchoredEndAndTheWidthHandleAtTheFreeOne)
{
    struct Case {
        int attachment;
        bool handleOnLeft;
    };
    for (const Case& row : {Case{OdDbMText::kTopLeft, false}, Case{OdDbMText::kMiddleCenter, false},
                            Case{OdDbMText::kTopRight, true}, Case{OdDbMText::kBottomRight, true}}) {
        const CLuNoteEditorPtr editor = note(20, row.attachment);
        const auto& bar = editor->m_rulerRect;
        const auto& handle = row.handleOnLeft ? editor->m_leftStretchBoxCopy : editor->m_rightStretchBoxCopy;
        const auto& button = editor->m_tabKindBox;
        if (row.handleOnLeft) {
            // On the left the handle's right corner meets the bar's left end, and the button's
            // left corner meets the bar's right end; the other branch mirrors this.
            EXPECT_NEAR(handle[1].x, bar[0].x, 1e-9) << row.attachment;
            EXPECT_NEAR(button[0].x, bar[1].x, 1e-9) << row.attachment;
        } else {
            EXPECT_NEAR(handle[0].x, bar[1].x, 1e-9) << row.attachment;
            EXPECT_NEAR(button[1].x, bar[0].x, 1e-9) << row.attachment;
        }
        EXPECT_NEAR(handle[0].distanceTo(handle[1]) * ppu(), 26, 1e-6);
    }
    const CLuNoteEditorPtr bottom = note(20, OdDbMText::kBottomLeft);
    // Corner 0 is on the bar's upper edge, so the whole bar lies under the frame.
    EXPECT_LT(bottom->m_rulerRect[0].y, bottom->m_frame.bottomRight().y) << "text that grows upwards has it below";
}

TEST_F(Ruler, AClickOnTheStripAddsATabAtTheNearestTextHeightAndDraggingItOffRemovesIt)
{
    const CLuNoteEditorPtr editor = note(20);
    // A position is rounded to whole text heights: 6.0 / 2.5 is 2.4, which gives 2 and so a tab at
    // 5.0. The next click at 5.4 is 2.16 heights and lands on the same place, where the list must
    // stay at one entry.
    click(*editor, onStrip(*editor, 6.0));
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(5.0));
    click(*editor, onStrip(*editor, 5.4));
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(5.0)) << "one tab stop a place";
    ASSERT_EQ(editor->m_tabMarkers.size(), 1);

    // The press has to hit the marker at 5.0 to pick up that tab instead of adding one. 10.2 / 2.5
    // is 4.08, so the tab snaps to 10.0.
    drag(*editor, onStrip(*editor, 5.0), onStrip(*editor, 10.2));
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(10.0)) << "dragged along, to the grid";
    // Twelve units up is 240 pixels, far outside a strip that is 18 pixels high; the tab's
    // distance along the strip doesn't change.
    drag(*editor, onStrip(*editor, 10.0), onStrip(*editor, 10.0) + OdGeVector3d(0, 12, 0));
    EXPECT_THAT(tabsOf(*editor), testing::IsEmpty()) << "and off the ruler";
}

TEST_F(Ruler, MovingATabStopIsAnUndoStepOfItsOwnApartFromAddingIt)
{
    const CLuNoteEditorPtr editor = note(20);
    click(*editor, onStrip(*editor, 5.0));
    drag(*editor, onStrip(*editor, 5.0), onStrip(*editor, 10.2));
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(10.0));
    // If the drag were merged into the step that added the tab, this first undo would already
    // empty the list. The second one has to take back the click.
    editor->Undo();
    redraw(*editor);
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(5.0)) << "back where it was added";
    editor->Undo();
    EXPECT_THAT(tabsOf(*editor), testing::IsEmpty());
}

TEST_F(Ruler, TheTabButtonCyclesTheKindsThatAClickAdds)
{
    const CLuNoteEditorPtr editor = note(20);
    // The middle of the diagonal from corner 0 to corner 2 is the centre of the button. The point
    // is copied, so the same spot is pressed each time.
    const OdGePoint3d button = editor->m_tabKindBox[0] + (editor->m_tabKindBox[2] - editor->m_tabKindBox[0]) / 2;
    std::vector<int> kinds;
    for (int press = 0; press < 4; ++press) {
        click(*editor, button);
        kinds.push_back(editor->m_currentTabKind);
    }
    // The kind starts at 0, moves on by one with each press and wraps from 3 back to 0. One more
    // press makes it 1, and the tab then added at 7.5, exactly three text heights, must carry that
    // kind.
    EXPECT_THAT(kinds, testing::ElementsAre(1, 2, 3, 0));
    click(*editor, button);
    click(*editor, onStrip(*editor, 7.5));
    EXPECT_EQ(editor->lineAt(0)->tabPositions()[0].kind, 1);
}

TEST_F(Ruler, DraggingTheIndentMarkersSnapsToTextHeightsAndUndoesInOneStep)
{
    const CLuNoteEditorPtr editor = note(20);
    // Halfway between the triangle's corner 0 and the middle of the opposite side, a point well
    // inside the marker. The triangles are read at each call, so the result follows the last
    // redraw.
    const auto markerAt = [&](int which) {
        const auto& triangle = editor->m_indentTriangles[which];
        return triangle[0] + (triangle[1] + (triangle[2] - triangle[1]) / 2 - triangle[0]) / 2;
    };
    // Each marker shows its value while it is dragged.
    const auto dragShowing = [&](int which, const OdGeVector3d& by) {
        // The starting point is taken once, before the press. Asking for the marker again after
        // the move could give a place already shifted, and the offset would count twice.
        const OdGePoint3d from = markerAt(which);
        mouse(*editor, QEvent::MouseButtonPress, from);
        mouse(*editor, QEvent::MouseMove, from + by);
        // Read between the move and the release, while the drag is still going on.
        const QString shown = editor->m_lastTooltip;
        mouse(*editor, QEvent::MouseButtonRelease, from + by);
        return shown.toStdString();
    };
    EXPECT_EQ(dragShowing(CLuNoteEditor::kLeftMarker, OdGeVector3d(5.3, 0, 0)), "Left: 5.0000");
    // Indents are stored in text heights. The drag of 5.3 units is 2.12 heights, snaps to 2 and
    // gives 5.0 units.
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getLeft() * 2.5, 5.0);
    // A pull of 40 units to the left would put the right margin far beyond the left one. With a
    // width of 20 and a left margin of 5, the value stops at 15.
    EXPECT_EQ(dragShowing(CLuNoteEditor::kRightMarker, OdGeVector3d(-40, 0, 0)), "Right: 15.0000");
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getRight() * 2.5, 15.0) << "never more than the left margin leaves";

    // Each drag forms one step: the first undo clears the right margin and leaves the left at 5.0,
    // and the second clears the left.
    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getRight(), 0);
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getLeft() * 2.5, 5.0);
    editor->Undo();
    EXPECT_DOUBLE_EQ(editor->lineAt(0)->getLeft(), 0);
}

// Markers belong to the paragraph being edited. When the second paragraph's marker is too far
// right to be drawn, the spot where the first paragraph's marker stood must not act as a grip for
// it.
TEST_F(Ruler, AnIndentMarkerBeyondTheWidthIsNotDrawnAndCannotBeDraggedWhereItStoodForAnotherParagraph)
{
    const CLuNoteEditorPtr editor = note(20, OdDbMText::kTopLeft, 20, "One\\PTwo");
    ASSERT_EQ(editor->lineCount(), 2);
    const auto markerAt = [&](int which) {
        const auto& triangle = editor->m_indentTriangles[which];
        return triangle[0] + (triangle[1] + (triangle[2] - triangle[1]) / 2 - triangle[0]) / 2;
    };
    // A copy taken while the first paragraph's markers are shown; the redraw further down replaces
    // the triangles it comes from.
    const OdGePoint3d firstParagraphs = markerAt(CLuNoteEditor::kLeftMarker);
    CLuNoteLine& second = *editor->lineAt(1);
    second.setIndent(25);
    second.setLeft(25);
    // The values are read back from the line as the reference for the final comparison, and the
    // assertion makes sure that the left margin really reaches the note's width of 20.
    const double left = second.getLeft();
    const double indent = second.getIndent();
    ASSERT_GE(left * 2.5, 20);
    // Moves the caret to the second line, so that the next drawing shows that paragraph's indents.
    editor->setMarkerPosition(1, 0, true, false, false);
    redraw(*editor);
    // A marker that isn't drawn has all its corners at the origin, and then the point computed by
    // markerAt is the origin too.
    EXPECT_EQ(markerAt(CLuNoteEditor::kLeftMarker), OdGePoint3d::kOrigin) << "not drawn";

    drag(*editor, firstParagraphs, firstParagraphs + OdGeVector3d(5.3, 0, 0));
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->getLeft(), left);
    EXPECT_DOUBLE_EQ(editor->lineAt(1)->getIndent(), indent);
}

// Centred text grows on both sides, so moving the handle by 5 adds 10 to the width of 20. The
// frame's left edge must shift along with it to keep the middle in place.
TEST_F(Ruler, TheWidthHandleOfCentredTextKeepsTheMiddleAndOneUndoGivesTheWidthBack)
{
    for (const int attachment : {OdDbMText::kTopCenter, OdDbMText::kMiddleCenter, OdDbMText::kBottomCenter}) {
        SCOPED_TRACE(attachment);
        const CLuNoteEditorPtr editor = note(20, attachment);
        const double middle = editor->m_frame.topLeft().x + 10;
        const auto& handle = editor->m_rightStretchBox;
        // A copied point, while `handle` refers to the box inside the editor. After the undo and
        // the redraw the width is 20 again, so the same point lies on the handle for the second
        // drag.
        const OdGePoint3d grip = handle[0] + (handle[2] - handle[0]) / 2;
        drag(*editor, grip, grip + OdGeVector3d(5, 0, 0));
        // The tolerance is one handle width, 1.3 units at this zoom, to allow for where on the
        // handle it was gripped. The middle itself is checked exactly.
        EXPECT_NEAR(editor->m_definedWidth, 30, 26 / ppu());
        EXPECT_NEAR(editor->m_frame.topLeft().x + editor->m_definedWidth / 2, middle, 1e-9);

        editor->Undo();
        EXPECT_DOUBLE_EQ(editor->m_definedWidth, 20);
        redraw(*editor);

        // Forty units to the left go far past the middle. The width must stop at 0 instead of
        // turning negative.
        drag(*editor, grip, grip - OdGeVector3d(40, 0, 0));
        EXPECT_DOUBLE_EQ(editor->m_definedWidth, 0) << "dragged before the start";
    }
}

TEST_F(Ruler, TheWidthHandleAtTheFreeEndStretchesTheWidthAndTheAnchoredEdgeStays)
{
    for (const int attachment : {OdDbMText::kTopLeft, OdDbMText::kMiddleLeft, OdDbMText::kBottomLeft,
                                 OdDbMText::kTopRight, OdDbMText::kMiddleRight, OdDbMText::kBottomRight}) {
        const CLuNoteEditorPtr editor = note(20, attachment);
        const bool right = attachment == OdDbMText::kTopRight || attachment == OdDbMText::kMiddleRight ||
                           attachment == OdDbMText::kBottomRight;
        const double left = editor->m_frame.topLeft().x;
        const double rightEdge = left + 20;
        // Right-aligned text is anchored at its right edge, so the handle is on the left and has
        // to be pulled left to widen the note. Either way 5 units of travel make 25.
        const auto& handle = right ? editor->m_leftStretchBox : editor->m_rightStretchBox;
        const OdGePoint3d grip = handle[0] + (handle[2] - handle[0]) / 2;
        drag(*editor, grip, grip + OdGeVector3d(right ? -5 : 5, 0, 0));
        EXPECT_NEAR(editor->m_definedWidth, 25, 26 / ppu()) << attachment;
        if (right)
            EXPECT_NEAR(editor->m_frame.topLeft().x + editor->m_definedWidth, rightEdge, 1e-9) << attachment;
        else
            EXPECT_NEAR(editor->m_frame.topLeft().x, left, 1e-9) << attachment;
        // The ruler drawn next spans the new width, above the text or below it.
        const auto& bar = editor->m_rulerRect;
        EXPECT_NEAR(bar[3].x, editor->m_frame.topLeft().x, 1e-9) << attachment;
        EXPECT_NEAR(bar[2].x, editor->m_frame.topLeft().x + editor->m_definedWidth, 1e-9) << attachment;
    }
    // Counted over all the editors opened above. A press beside the text raises this counter, so
    // it shows that presses on the handles were taken by the ruler.
    EXPECT_EQ(host.closes, 0) << "a press on a handle is no press beside the text";
}

TEST_F(Ruler, TheWidthTooltipStandsAtTheHandlesFootBelowTextThatGrowsUpAndAboveTheRulerElsewhere)
{
    // Where the text grows upwards from its bottom row the ruler lies below it and the tooltip at the handle's foot
    // is in the clear; elsewhere it is raised two bars so that it does not cover the text.
    struct Case {
        int attachment;
        bool atFoot;
    };
    constexpr double kTwoBars = 2 * 26;
    for (const Case& row : {Case{OdDbMText::kTopLeft, false}, Case{OdDbMText::kMiddleCenter, false},
                            Case{OdDbMText::kBottomLeft, true}, Case{OdDbMText::kBottomCenter, true},
                            Case{OdDbMText::kTopRight, false}, Case{OdDbMText::kBottomRight, true}}) {
        const CLuNoteEditorPtr editor = note(20, row.attachment);
        const bool right = row.attachment == OdDbMText::kTopRight || row.attachment == OdDbMText::kBottomRight;
        const auto& handle = right ? editor->m_leftStretchBox : editor->m_rightStretchBox;
        const OdGePoint3d grip = handle[0] + (handle[2] - handle[0]) / 2;
        mouse(*editor, QEvent::MouseButtonPress, grip);
        mouse(*editor, QEvent::MouseMove, grip + OdGeVector3d(right ? -5 : 5, 0, 0));
        const auto& copy = right ? editor->m_leftStretchBoxCopy : editor->m_rightStretchBoxCopy;
        // Two bars are 52 pixels, which is 2.6 drawing units at 20 pixels a unit. The box is read
        // after the move, so the anchor belongs to the handle's place during the drag and not to
        // where it was gripped.
        const OdGePoint3d anchor = copy[3] + (row.atFoot ? OdGeVector3d() : OdGeVector3d::kYAxis * kTwoBars / ppu());
        const QLabel* label = widget.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kPlain));
        ASSERT_NE(label, nullptr) << row.attachment;
        // Compared with the text for the current width instead of a fixed number, since the width
        // reached depends on the gripped pixel.
        EXPECT_EQ(editor->m_lastTooltip,
                  CLuNoteEditor::rulerTooltipText(editor->m_definedWidth, CLuNoteEditor::kColumnWidthTip, database()));
        // The label stands 10 pixels right of and below the anchor, in global coordinates. It is
        // checked before the release, while the drag still shows it.
        EXPECT_EQ(label->pos(), widget.mapToGlobal(view().WorldToScreenPixel(anchor)) + QPoint(10, 10))
            << row.attachment;
        mouse(*editor, QEvent::MouseButtonRelease, grip + OdGeVector3d(right ? -5 : 5, 0, 0));
    }
}

TEST_F(Ruler, TheOlderLayoutDrawsABarOfTenthsWithAHandleAndItsDiamondAtEachFreeEnd)
{
    struct Case {
        int attachment;
        bool handleRight;
        bool handleLeft;
    };
    for (const Case& row : {Case{OdDbMText::kTopLeft, true, false}, Case{OdDbMText::kTopCenter, true, true},
                            Case{OdDbMText::kTopRight, false, true}, Case{OdDbMText::kMiddleLeft, true, false},
                            Case{OdDbMText::kMiddleCenter, true, true}, Case{OdDbMText::kBottomCenter, true, true}}) {
        SCOPED_TRACE(row.attachment);
        const CLuNoteEditorPtr editor = note(20, row.attachment);
        // note() has already drawn the usual ruler into another recorder. This fresh one holds the
        // older layout only, and the call replaces the stored strip and handle boxes that are read
        // below.
        ViewDraw draw(view());
        editor->drawRulerArea(ppu(), &draw);
        const RecordingDraw& drawn = draw.recorded;
        const auto& bar = editor->m_rulerStrip;
        EXPECT_NEAR(bar[0].distanceTo(bar[3]) * ppu(), 20, 1e-6) << "twenty pixels high";
        EXPECT_NEAR(bar[3].distanceTo(bar[2]), 20, 1e-9) << "as long as the defined width";
        if (row.attachment == OdDbMText::kTopLeft) {
            // The two pixels are measured along the diagonal, so the corner moves about 1.41
            // pixels left and as much up.
            const OdGePoint3d outward = editor->m_frame.topLeft() + OdGeVector3d(-1, 1, 0).normal() * (2 / ppu());
            EXPECT_TRUE(bar[3].isEqualTo(outward, OdGeTol(1e-9))) << "two pixels up and out from the box";
        }
        if (row.attachment == OdDbMText::kBottomCenter) {
            EXPECT_NEAR(bar[0].y, editor->m_frame.bottomRight().y, 1e-9) << "below text that grows upwards";
        }

        // Ticks cross the white field: a long one at every tenth, short ones a quarter of a tenth apart.
        const double middle = (bar[0].y + bar[3].y) / 2;
        const auto ticksOf = [&](double pixels) {
            return std::ranges::count_if(drawn.lines, [&](const RecordingDraw::Line& line) {
                return std::abs(line.from.x - line.to.x) < 1e-9 &&
                       std::abs((line.from.y + line.to.y) / 2 - middle) < 1e-9 &&
                       std::abs(line.from.distanceTo(line.to) * ppu() - pixels) < 1e-6 &&
                       line.from.x > bar[0].x - 1e-9 && line.from.x < bar[1].x + 1e-9;
            });
        };
        // Eleven long ticks bound ten tenths, and forty short ones make four to each tenth. The
        // two lengths, 8 and 4 pixels, tell them apart.
        EXPECT_EQ(ticksOf(8), 11);
        EXPECT_EQ(ticksOf(4), 40);
        // Anything that isn't a long upright tick gets the key 1e9, so it can't be chosen as the
        // leftmost.
        const auto firstTick = std::ranges::min(drawn.lines, {}, [&](const RecordingDraw::Line& line) {
            const bool longTick =
                std::abs(line.from.x - line.to.x) < 1e-9 && std::abs(line.from.distanceTo(line.to) * ppu() - 8) < 1e-6;
            return longTick ? line.from.x : 1e9;
        });
        // The white field is inset by 4 / √2, about 2.83 pixels, so the first tick stands that far
        // inside the bar's left end.
        EXPECT_NEAR((firstTick.from.x - bar[0].x) * ppu(), 4 / std::sqrt(2.0), 1e-6) << "from the field's inset edge";

        // A handle beside each free end, with a black diamond in its middle a fifth of its width each way.
        int diamonds = 0;
        for (const RecordingDraw::Polygon& polygon : drawn.polygons) {
            // A diamond is closed with a fifth point, and its corners 0 and 2 lie above each
            // other. In an upright rectangle these two are diagonal corners with different x, so
            // the condition skips the handle boxes.
            if (polygon.points.size() != 5 || polygon.color != OdCmEntityColor(0, 0, 0) ||
                std::abs(polygon.points[0].x - polygon.points[2].x) > 1e-9)
                continue;
            ++diamonds;
            const double across = polygon.points[1].x - polygon.points[3].x;
            // A fifth of the 20 pixel handle to each side of the centre makes 8 pixels across.
            EXPECT_NEAR(across * ppu(), 2 * 20.0 / 5, 1e-6);
        }
        EXPECT_EQ(diamonds, int(row.handleRight) + int(row.handleLeft));
        if (row.handleRight) {
            EXPECT_TRUE(editor->m_rightStretchBox[0].isEqualTo(bar[1], OdGeTol(1e-9)));
        }
        if (row.handleLeft) {
            const auto& handle = editor->m_leftStretchBox;
            // The left handle shares the bar's left edge: its right corners 1 and 2 coincide with
            // the bar's corners 0 and 3, and it is as wide as it is high.
            EXPECT_TRUE(handle[1].isEqualTo(bar[0], OdGeTol(1e-9)));
            EXPECT_TRUE(handle[2].isEqualTo(bar[3], OdGeTol(1e-9)));
            EXPECT_NEAR(handle[3].distanceTo(bar[3]) * ppu(), 20, 1e-6);
            EXPECT_NEAR(handle[0].distanceTo(handle[3]), bar[0].distanceTo(bar[3]), 1e-9);
        }
    }
}

TEST_F(Ruler, AMultilineAttributeInItsOwnEditingHasNoIndentMarkersButItsTabs)
{
    // Corners left at the origin mean a marker that wasn't drawn, so a single corner elsewhere is
    // enough to count as drawn.
    const auto markersDrawn = [](const CLuNoteEditor& editor) {
        return std::ranges::any_of(editor.m_indentTriangles, [](const auto& triangle) {
            return std::ranges::any_of(triangle,
                                       [](const OdGePoint3d& point) { return point != OdGePoint3d::kOrigin; });
        });
    };
    // The variable outlives the editors made here, so its old value is put back at the end. The
    // checks in the loop are non-fatal, which lets a failing one still reach that line.
    const std::int16_t before = odGetVar(OdVar::ATTIPE);
    for (const std::int16_t own : {0, 1}) {
        odSetVar(OdVar::ATTIPE, own);
        const CLuNoteEditorPtr attribute =
            note(20, OdDbMText::kTopLeft, 20, "Ruler", CLuNoteEditor::kMultilineAttribute);
        EXPECT_EQ(markersDrawn(*attribute), own == 1) << own;
        click(*attribute, onStrip(*attribute, 6.0));
        EXPECT_THAT(tabsOf(*attribute), testing::ElementsAre(5.0)) << own;
        EXPECT_TRUE(markersDrawn(*note(20))) << "a note always has them";
    }
    odSetVar(OdVar::ATTIPE, before);
}

// A resize direction is the same after half a turn: 0 and 180 degrees share a cursor, and so do
// 135 and -45. At 45 degrees the text rises to the right, which is the shape of the backward
// diagonal cursor.
TEST_F(Ruler, TheResizeCursorFollowsTheTextAngle)
{
    struct Case {
        double degrees;
        Qt::CursorShape shape;
    };
    for (const Case& row :
         {Case{0, Qt::SizeHorCursor}, Case{180, Qt::SizeHorCursor}, Case{45, Qt::SizeBDiagCursor},
          Case{90, Qt::SizeVerCursor}, Case{135, Qt::SizeFDiagCursor}, Case{-45, Qt::SizeFDiagCursor}}) {
        EXPECT_EQ(CLuNoteEditor::resizeCursorFor(row.degrees * M_PI / 180), row.shape) << row.degrees;
    }
}

TEST_F(Ruler, OverTheWidthHandleThePointerIsTheResizeCursorOfTheTextAngleAndOverTheStripAnArrow)
{
    struct Case {
        int attachment;
        double degrees;
        Qt::CursorShape shape;
    };
    for (const Case& row :
         {Case{OdDbMText::kTopLeft, 0, Qt::SizeHorCursor}, Case{OdDbMText::kTopRight, 0, Qt::SizeHorCursor},
          Case{OdDbMText::kTopLeft, 90, Qt::SizeVerCursor}, Case{OdDbMText::kMiddleCenter, 45, Qt::SizeBDiagCursor}}) {
        SCOPED_TRACE(testing::Message() << row.attachment << " at " << row.degrees);
        const CLuNoteEditorPtr editor =
            note(10, row.attachment, 20, "Ruler", CLuNoteEditor::kMText, row.degrees * M_PI / 180);
        const bool right = row.attachment == OdDbMText::kTopRight;
        const auto& handle = right ? editor->m_leftStretchBoxCopy : editor->m_rightStretchBoxCopy;
        const OdGePoint3d grip = handle[0] + (handle[2] - handle[0]) / 2;
        // A move without an earlier press, so the editor treats it as hovering and not as a drag.
        mouse(*editor, QEvent::MouseMove, grip);
        EXPECT_EQ(widget.cursor().shape(), row.shape) << "over the handle";
        const auto& strip = editor->m_rulerStrip;
        // The centre comes from the strip's diagonal, which also holds for turned notes, where
        // onStrip() would leave the strip. Going there straight from the handle shows that the
        // resize cursor is replaced.
        mouse(*editor, QEvent::MouseMove, strip[0] + (strip[2] - strip[0]) / 2);
        EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor) << "over the strip";
    }
}

TEST_F(Ruler, TheDragTooltipsShowTheValueInDrawingUnits)
{
    EXPECT_EQ(CLuNoteEditor::rulerTooltipText(7.5, CLuNoteEditor::kTabTip, database()), "Tab: 7.5000");
    EXPECT_EQ(CLuNoteEditor::rulerTooltipText(20, CLuNoteEditor::kColumnWidthTip, database()), "Column width: 20.0000");
    // A number that matches none of the tooltip kinds gives an empty text.
    EXPECT_EQ(CLuNoteEditor::rulerTooltipText(1, 9, database()), "");
}

namespace {

/// Every point that a drawing of the editor put down, in order.
std::vector<OdGePoint3d> pointsOf(const RecordingDraw& drawn)
{
    // Lines come first and polygons after them, each group in the order drawn. Two recordings can
    // be compared point by point this way, though the order between a line and a polygon isn't
    // captured.
    std::vector<OdGePoint3d> points;
    for (const RecordingDraw::Line& line : drawn.lines)
        points.insert(points.end(), {line.from, line.to});
    for (const RecordingDraw::Polygon& polygon : drawn.polygons)
        points.insert(points.end(), polygon.points.begin(), polygon.points.end());
    return points;
}

// Pointwise hands over each pair as a tuple of the drawn and the expected point. The tolerance
// absorbs rounding, while a differing number of points still fails.
MATCHER(SamePoint, "")
{
    return std::get<0>(arg).isEqualTo(std::get<1>(arg), OdGeTol(1e-9));
}

/// Another drawing, active while it lives, whose view shows the window from `low` to `high`; the drawing that was
/// active before is active again once it closes.
class AnotherDrawing {
public:
    // Adding a document makes it the active one, so the former one has to be noted first. Members
    // are initialised in the order of their declaration, which is why `m_before` is declared ahead
    // of `m_document`.
    AnotherDrawing(const OdGePoint3d& low, const OdGePoint3d& high)
        : m_before(ACTIVE_DOCUMENT()),
          m_document(*GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create()))
    {
        m_document.GetActiveView()->ZoomWindow(low, high);
    }
    // The widget is detached first, then the former drawing is made active, and only then is this
    // one closed, so the active document is not the one being closed.
    ~AnotherDrawing()
    {
        m_document.SetViewWidget(nullptr);
        GetLuSystemServices()->GetDocuments()->ActivateDocument(m_before);
        GetLuSystemServices()->GetDocuments()->CloseDocument(&m_document);
    }
    // A copy would close the same document a second time.
    AnotherDrawing(const AnotherDrawing&) = delete;
    AnotherDrawing& operator=(const AnotherDrawing&) = delete;

    CLuDocument& document() const { return m_document; }

private:
    CLuDocument* m_before;
    CLuDocument& m_document;
};

} // namespace

TEST_F(Ruler, ItsTicksAndTabsAreDrawnInTheViewOfTheNotesDrawingWhileAnotherIsActive)
{
    // The other view shows a part of the tick row, or so much that a row of the note's width would be a solid bar.
    struct Case {
        const char* name;
        double width;
        OdGePoint3d low;
        OdGePoint3d high;
    };
    for (const Case& row : {Case{"a part of the row", 20, {12, -3, 0}, {16, 3, 0}},
                            Case{"far more than the row", 20000, {-20000, -12000, 0}, {20000, 12000, 0}}}) {
        SCOPED_TRACE(row.name);
        // Also shows, on the second pass, that the other drawing of the first one has handed
        // activity back.
        ASSERT_EQ(ACTIVE_DOCUMENT(), document);
        const CLuNoteEditorPtr editor = note(row.width);
        click(*editor, onStrip(*editor, 6.0));
        ASSERT_THAT(tabsOf(*editor), testing::ElementsAre(5.0));
        // The reference recording, made while the note's own drawing is active. The tab markers
        // are copied as well, since the next redraw fills them anew.
        const std::vector<OdGePoint3d> alone = pointsOf(redraw(*editor));
        const auto tabsAlone = editor->m_tabMarkers;

        const AnotherDrawing other(row.low, row.high);
        ASSERT_EQ(ACTIVE_DOCUMENT(), &other.document());
        const std::vector<OdGePoint3d> drawn = pointsOf(redraw(*editor));
        EXPECT_EQ(editor->m_tabMarkers, tabsAlone) << "the tab stop is drawn where it was";
        // If the ticks were laid out for the other view, they would be cut to x 12 to 16 in the
        // first case and merge into a bar in the second. Either changes the number of points or
        // their places.
        EXPECT_THAT(drawn, testing::Pointwise(SamePoint(), alone)) << "the ruler is drawn as with its drawing active";
    }
}

TEST_F(Ruler, ATabDraggedWhileAnotherDrawingIsActiveShowsItsTooltipAtTheTabInTheNotesView)
{
    const CLuNoteEditorPtr editor = note(20);
    click(*editor, onStrip(*editor, 6.0));
    ASSERT_THAT(tabsOf(*editor), testing::ElementsAre(5.0));
    // Declared before the other drawing, so it is destroyed after it; that drawing's destructor
    // can still detach a living widget.
    QWidget otherWidget;
    const AnotherDrawing other({12, -3, 0}, {16, 3, 0});
    other.document().SetViewWidget(&otherWidget);

    mouse(*editor, QEvent::MouseButtonPress, onStrip(*editor, 5.0));
    mouse(*editor, QEvent::MouseMove, onStrip(*editor, 10.2));
    EXPECT_EQ(editor->m_lastTooltip, CLuNoteEditor::rulerTooltipText(10, CLuNoteEditor::kTabTip, database()));
    // Two views take part: the label is a child of the active drawing's widget, but its position
    // is worked out from the tab marker through the note's view and widget.
    const QLabel* label = otherWidget.findChild<QLabel*>(CLuToolTip::getName(CLuToolTip::kPlain));
    ASSERT_NE(label, nullptr) << "the label is shown in the active view";
    ASSERT_FALSE(editor->m_tabMarkers.empty());
    const QPoint tab = widget.mapToGlobal(view().WorldToScreenPixel(editor->m_tabMarkers[0].points[0]));
    EXPECT_EQ(label->pos(), tab + QPoint(10, 10)) << "beside the tab as the note's view shows it";
    mouse(*editor, QEvent::MouseButtonRelease, onStrip(*editor, 10.2));
}

/// The value in a tooltip of a note edited while another drawing is active is written in the units of the note's own
/// drawing, not in those of the drawing shown.
TEST_F(Ruler, ATabDraggedWhileAnotherDrawingIsActiveShowsItsPositionInTheUnitsOfTheNotesDrawing)
{
    // The two drawings differ in decimal places, 4 and 1. With the other drawing's setting the
    // text would read 10.0 instead of 10.0000.
    database()->set(OdVar::LUPREC, std::int16_t(4));
    const CLuNoteEditorPtr editor = note(20);
    click(*editor, onStrip(*editor, 6.0));
    ASSERT_THAT(tabsOf(*editor), testing::ElementsAre(5.0));
    // The same window that note() opens at 20 pixels a unit, so the two views show the same range
    // and the difference lies in the units.
    const AnotherDrawing other({-22, -20, 0}, {42, 20, 0});
    other.document().GetDatabase()->set(OdVar::LUPREC, std::int16_t(1));

    mouse(*editor, QEvent::MouseButtonPress, onStrip(*editor, 5.0));
    mouse(*editor, QEvent::MouseMove, onStrip(*editor, 10.2));
    EXPECT_EQ(editor->m_lastTooltip, "Tab: 10.0000");
    mouse(*editor, QEvent::MouseButtonRelease, onStrip(*editor, 10.2));
    EXPECT_THAT(tabsOf(*editor), testing::ElementsAre(10.0));
}

// The mouse in the text itself, with the same fixture.

namespace {

/// The point between the glyph and the one before it, halfway up the line.
OdGePoint3d insideGlyph(const CLuNoteEditor& editor, int index)
{
    const CLuNoteGlyph& glyph = *editor.lineAt(0)->m_glyphs[index];
    // Half the text height lifts the point from the baseline into the line, so a press there
    // counts as one in the text.
    return glyph.m_position + OdGeVector3d(0, editor.m_textHeight / 2, 0);
}

} // namespace

TEST_F(Ruler, DraggingInTheTextSelectsFromThePressToTheRelease)
{
    const CLuNoteEditorPtr editor = note(40);
    const OdGePoint3d second = insideGlyph(*editor, 1);
    const OdGePoint3d fifth = insideGlyph(*editor, 4);
    // The press lies before glyph 1 and the release before glyph 4. The range's end is a caret
    // place, so in "Ruler" it takes in the glyphs 1 to 3, "ule".
    drag(*editor, second, fifth);
    ASSERT_TRUE(editor->hasSelection());
    const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
    EXPECT_EQ(std::tuple(range.startLine, range.startGlyph, range.endLine, range.endGlyph), std::tuple(0, 1, 0, 4));

    click(*editor, fifth);
    EXPECT_FALSE(editor->hasSelection()) << "a click collapses the selection to a caret where it was";
    EXPECT_EQ(std::pair(editor->m_cursor.line(), editor->m_cursor.glyph()), std::pair(0, 4));
}

TEST_F(Ruler, APressOnTheDrawingBesideTheTextAcceptsIt)
{
    CLuInputQueue& queue = *document->GetInputQueue();
    // No driver is attached, and the test polls the answer from the queue itself.
    queue.SetDriver(nullptr);
    const CLuNoteEditorPtr editor = note(40);
    // Twenty units under a note that hangs from the origin, clear of both text and ruler.
    mouse(*editor, QEvent::MouseButtonPress, {10, -20, 0});
    EXPECT_EQ(host.closes, 1);
    EXPECT_TRUE(host.pressesOutside.empty()) << "only a new single-line text goes on elsewhere";
    // Fatal on purpose of order: the answer is dereferenced right after, which needs one to be in
    // the queue.
    ASSERT_EQ(queue.GetSize(), 1) << "the press goes on to the command as its point";
    const CLuAnswer answer = *queue.Poll();
    EXPECT_TRUE(answer.handedOn);
    EXPECT_EQ(answer.kind, CLuAnswer::Kind::Click);
    // The point has gone through a whole pixel and back, hence a tolerance of 0.1 units, two
    // pixels at this zoom.
    EXPECT_TRUE(answer.point.isEqualTo({10, -20, 0}, OdGeTol(0.1)));
    mouse(*editor, QEvent::MouseButtonPress, insideGlyph(*editor, 1));
    EXPECT_EQ(host.closes, 1) << "a press in the text keeps the edit";
}

TEST_F(Ruler, ADoubleClickSelectsTheWordUnderThePointer)
{
    const CLuNoteEditorPtr editor = note(60, OdDbMText::kTopLeft, 20, "one two three");
    // Glyph 5 of "one two three" is the "w"; the word covers glyphs 4 to 6, so its end is caret
    // place 7, or 8 with the blank.
    const CLuNoteGlyph& w = *editor->lineAt(0)->m_glyphs[5];
    const QPoint pixel = pixelOf(w.m_position + OdGeVector3d(w.m_width / 2, editor->m_textHeight / 2, 0));
    // Sent to the editor directly, because mouse() would pass this event type on as a release.
    QMouseEvent event(QEvent::MouseButtonDblClick, pixel, pixel, pixel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    EXPECT_TRUE(editor->mouseDblClickEvent(&event));
    ASSERT_TRUE(editor->hasSelection());
    const CLuNoteEditor::SelectionRange range = editor->selectionInOrder();
    EXPECT_EQ(range.startGlyph, 4);
    EXPECT_GE(range.endGlyph, 7);
    EXPECT_LE(range.endGlyph, 8) << "the word, with the blank after it at most";
}

TEST_F(Ruler, TheCursorIsTheIBeamOverTheTextAndAnArrowWhileTheSelectionIsDragged)
{
    // Run with the ruler on and off, since the pointer shapes over the text must not depend on it.
    // note() draws with the ruler on, so the redraw after the change is needed.
    for (const bool ruler : {true, false}) {
        const CLuNoteEditorPtr editor = note(40);
        editor->m_settings.ruler = ruler;
        redraw(*editor);
        const OdGePoint3d beside = insideGlyph(*editor, 1) + OdGeVector3d(0, -30, 0);
        mouse(*editor, QEvent::MouseMove, beside);
        EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor) << "off the note, ruler " << ruler;
        mouse(*editor, QEvent::MouseMove, insideGlyph(*editor, 1));
        EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor) << "the tracker draws the I-beam, ruler " << ruler;

        // The press that follows has to land inside a selection to pick it up. Without one it
        // would start a new selection, as in the drag test above.
        editor->SetSel(0, 0, 3, 0);
        mouse(*editor, QEvent::MouseButtonPress, insideGlyph(*editor, 1));
        mouse(*editor, QEvent::MouseMove, insideGlyph(*editor, 4));
        EXPECT_EQ(widget.cursor().shape(), Qt::ArrowCursor) << "dragging the selection, ruler " << ruler;
        mouse(*editor, QEvent::MouseButtonRelease, insideGlyph(*editor, 4));
        mouse(*editor, QEvent::MouseMove, insideGlyph(*editor, 2));
        EXPECT_EQ(widget.cursor().shape(), Qt::BlankCursor) << "after the drop, ruler " << ruler;
    }
}
