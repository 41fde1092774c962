/*
 * Draws note editors into memory and checks the lines and polygons that come out: frame, mask,
 * selection, dashes and the area that takes clicks. A test builds an editor, changes its settings
 * or glyphs directly and hands it a recording pass. The tests take the fills from subWorldDraw and
 * the frame lines from subViewportDraw, which also updates the corners read back from m_frame, so
 * the order of the two calls matters. One recorder has a fixed scale, the other a camera. The cell
 * frame tests share one pattern, five pixels drawn and three left out, so 8 / ppu is the distance
 * in drawing units from one dash to the next.
 */
#include "NoteTestSupport.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuDisplayColors.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/graphics/OdGiProjection.h"
#include "sdk/graphics/OdGiViewportDraw.h"
#include "support/sdk/Matchers.h"

using testing::SizeIs;

namespace {

/// The pass of one view, at a given number of pixels to the drawing unit, recorded.
class PixelDraw : public OdGiViewportDraw, public OdGiViewport {
public:
    // With ppu pixels to the unit, a length of n pixels is n / ppu units: at 4, a dash of five
    // pixels is 1.25 units long.
    explicit PixelDraw(double ppu) : m_ppu(ppu) {}

    OdGiGeometry& geometry() override { return recorded.geometry(); }
    OdGiSubEntityTraits& subEntityTraits() override { return recorded.subEntityTraits(); }
    OdGiRegenType regenType() const override { return recorded.regenType(); }
    double deviation() const override { return recorded.deviation(); }
    // Neither recorder has a database to give, so code drawn through them has to cope with null
    // here.
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }
    // The object is its own viewport, so the scale given to the constructor is what the drawing
    // code reads back through viewport().
    const OdGiViewport& viewport() const override { return *this; }
    OdGeMatrix3d getWorldToEyeTransform() const override { return {}; }
    // The point is ignored: the scale is the same everywhere, as in a flat view without
    // perspective.
    double getNumPixelsInUnitSquare(const OdGePoint3d&) const override { return m_ppu; }
    OdDbObjectId viewportObjectId() const override { return {}; }

    // Public, so that a test can read the recorded lines once the pass is over.
    RecordingDraw recorded;

private:
    double m_ppu;
};

/// The pass of one view through a camera, recorded.
class ProjectedDraw : public OdGiViewportDraw {
public:
    // The scale and the clipping come from the projection of the camera onto the screen rectangle,
    // so the drawing code meets a real view here, perspective included.
    ProjectedDraw(const OdGiCamera& camera, const QRectF& screen) : m_projection(camera, screen) {}

    OdGiGeometry& geometry() override { return recorded.geometry(); }
    OdGiSubEntityTraits& subEntityTraits() override { return recorded.subEntityTraits(); }
    OdGiRegenType regenType() const override { return recorded.regenType(); }
    double deviation() const override { return recorded.deviation(); }
    OdDbDatabase* database() const override { return nullptr; }
    bool regenAbort() const override { return false; }
    // Returns the projection member itself, which is why tests may cast the result back to
    // OdGiProjection for toPixel and clip.
    const OdGiViewport& viewport() const override { return m_projection; }

    RecordingDraw recorded;

private:
    OdGiProjection m_projection;
};

// Fixture that builds editors without the tracker. It relies on the host and the database of its
// base class and adds the steps that bring a bare entity to an editor with parsed lines. The tests
// then reach straight into the editor's members, so a renamed or reinterpreted member shows up
// here first.
class EditorView : public NoteEditorTest {
protected:
    /// A note of text height 2.5 and the given width, hanging from (0, 0), bound as the tracker binds it.
    CLuNoteEditorPtr noteEditor(const QString& contents, double width, const OdGePoint3d& location = {},
                                int attachment = OdDbMText::kTopLeft, double rotation = 0)
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setLocation(location);
        // Attachments travel as plain int so that tests can loop over numbers as well as
        // enumerators; the cast brings them back to the enumeration.
        mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        mtext->setTextHeight(2.5);
        mtext->setWidth(width);
        mtext->setRotation(rotation);
        mtext->setContents(contents);
        // Held through the base class pointer, because the same variable is passed to initialize,
        // to createEditor and to the list of held entities.
        OdDbEntityPtr held = mtext;
        // The copy of the smart pointer keeps the note alive until the fixture goes, also after
        // this function has returned and for tests that build several editors.
        m_held.push_back(held);
        const CLuPlaneAxes plane = workingPlaneOf(database());
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        // The plane is set before initialize and createEditor run, and is taken from the database
        // as it stands now, so a test that switches layouts has to do so before it calls this
        // function.
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, held, CLuNoteEditor::kMText);
        editor->createEditor(held);
        // Counts the editor at the host by hand, since no tracker does it here.
        ++host.editors;
        // The reading mode is on just for the parse. It has to be off again before the editor is
        // returned, because tests go on to insert and delete as a user would.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        return editor;
    }

    std::vector<OdDbEntityPtr> m_held;
};

} // namespace

TEST_F(EditorView, TheFrameStandsTwoPixelsOutsideTheTextAtEveryZoom)
{
    const CLuNoteEditorPtr editor = noteEditor("Frame", 20);
    // Without the ruler the pass draws nothing but the four sides of the frame, which the exact
    // count of lines below relies on.
    editor->m_settings.ruler = false;
    // The same editor is drawn at each scale in turn, so this also shows that the frame is placed
    // afresh and does not drift from pass to pass. Two pixels are 4 units at 0.5 pixels to the
    // unit, 0.5 units at 4 and about 0.033 at 60.
    for (const double ppu : {0.5, 4.0, 60.0}) {
        PixelDraw draw(ppu);
        editor->subViewportDraw(&draw);
        // Read after the draw, because the pass places both sets of corners for its own scale.
        const auto& rectangle = editor->m_frame.rectangle();
        const auto& frame = editor->m_frame.drawnCorners();
        for (int corner = 0; corner < 4; ++corner) {
            const OdGeVector3d out = frame[corner] - rectangle[corner];
            // The distance in units times the pixels to the unit gives pixels. The two pixels are
            // measured along the diagonal, so each side stands 2 / sqrt(2), about 1.41 pixels, out
            // of the text.
            EXPECT_NEAR(out.length() * ppu, 2, 1e-9) << corner << " at " << ppu;
            EXPECT_NEAR(std::abs(out.x), std::abs(out.y), 1e-9) << "diagonally outwards";
        }
        // Corner 0 is the top left one, so outwards means up and to the left. The length check
        // above would also pass for a frame drawn inside the text.
        EXPECT_GT(frame[0].y, rectangle[0].y);
        EXPECT_LT(frame[0].x, rectangle[0].x);
        // An assertion that stops the test, because the next checks index into the lines.
        ASSERT_THAT(draw.recorded.lines, SizeIs(4)) << ppu;
        EXPECT_THAT(draw.recorded.lines[0].from, IsNear(frame[0]));
        EXPECT_EQ(draw.recorded.lines[0].color, OdCmEntityColor(127, 127, 127));
    }
    EXPECT_DOUBLE_EQ(editor->m_frame.rectangle()[0].distanceTo(editor->m_frame.rectangle()[1]), 20)
        << "the defined width stays";
}

TEST_F(EditorView, OnASheetTheFrameIsALighterGrey)
{
    // The layout is made current before the editor is built, so that both the building and the
    // draw see the sheet.
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    const CLuNoteEditorPtr editor = noteEditor("Frame", 20);
    PixelDraw draw(4);
    editor->subViewportDraw(&draw);
    ASSERT_FALSE(draw.recorded.lines.empty());
    EXPECT_EQ(draw.recorded.lines[0].color, OdCmEntityColor(140, 140, 140));
}

TEST_F(EditorView, AnOpaqueBackgroundIsThatOfTheSpaceTheNoteIsIn)
{
    // Builds a new editor on each call, so that the colour is taken in the space current at that
    // moment and nothing is carried over from the call before.
    const auto filledWith = [this] {
        const CLuNoteEditorPtr editor = noteEditor("Opaque", 20);
        editor->m_settings.opaqueBackground = true;
        RecordingDraw draw;
        editor->subWorldDraw(&draw);
        EXPECT_FALSE(draw.polygons.empty());
        // A lambda that returns a value cannot use the stopping assertions of the test library, so
        // an empty list is guarded by hand: the expectation above reports it and a default colour
        // avoids indexing into nothing.
        return draw.polygons.empty() ? OdCmEntityColor() : draw.polygons[0].color;
    };
    const auto asColor = [](const QColor& color) { return OdCmEntityColor(color.red(), color.green(), color.blue()); };
    const OdCmEntityColor model = asColor(GetLuDisplayColors()->GetModelBackgroundColor());
    const OdCmEntityColor sheet = asColor(GetLuDisplayColors()->GetLayoutBackgroundColor());
    // If both spaces had the same background, the two checks below would pass whichever of them
    // the editor took.
    ASSERT_NE(model, sheet);
    EXPECT_EQ(filledWith(), model);
    database()->setCurrentLayout(database()->createLayout("Sheet"));
    EXPECT_EQ(filledWith(), sheet);
}

TEST_F(EditorView, TheMaskReachesBeyondTheTextByItsOffset)
{
    const CLuNoteEditorPtr editor = noteEditor("Masked", 20);
    editor->m_maskOn = true;
    editor->m_maskUseBackground = false;
    // The offset is a factor of the text height that counts from 1: the mask reaches (1.5 - 1) *
    // 2.5 = 1.25 units beyond the text. An offset of 1 would by the same sum end at the text
    // itself.
    editor->m_maskOffset = 1.5;
    editor->m_maskColor = OdCmColor::fromIndex(1);
    PixelDraw view(4);
    editor->subViewportDraw(&view);
    RecordingDraw draw;
    // An editor still open answers false; one marked as closing answers true, as tested further
    // down.
    EXPECT_FALSE(editor->subWorldDraw(&draw));
    ASSERT_THAT(draw.polygons, SizeIs(1));
    const std::vector<OdGePoint3d>& mask = draw.polygons[0].points;
    // Four corners and the first one again, which closes the outline.
    ASSERT_THAT(mask, SizeIs(5));
    const OdGePoint3d topLeft = editor->m_frame.rectangle()[0];
    EXPECT_THAT(mask[0], IsNear(topLeft + OdGeVector3d(-1.25, 1.25, 0)));
    // The note has a width of 20, so the top right corner of the mask lies 20 + 1.25 = 21.25 units
    // right of the top left corner of the box.
    EXPECT_THAT(mask[1], IsNear(topLeft + OdGeVector3d(20 + 1.25, 1.25, 0)));
    EXPECT_EQ(draw.polygons[0].fill, kOdGiFillAlways);

    // The same editor with the mask switched off, so what is missing from the second recording can
    // only be due to this flag.
    editor->m_maskOn = false;
    RecordingDraw plain;
    editor->subWorldDraw(&plain);
    EXPECT_TRUE(plain.polygons.empty());
}

TEST_F(EditorView, TheFirstDrawMasksTheWholeBoxBeforeTheViewHasMeasuredIt)
{
    const CLuNoteEditorPtr editor = noteEditor("Masked", 20);
    editor->m_maskOn = true;
    editor->m_maskUseBackground = false;
    editor->m_maskOffset = 1.5;
    editor->m_maskColor = OdCmColor::fromIndex(1);
    RecordingDraw first;
    // Drawn before any view pass, when the box can have come only from building the editor. A mask
    // that waited for the view to measure it would be missing or wrong in the first picture.
    editor->subWorldDraw(&first);
    PixelDraw view(4);
    editor->subViewportDraw(&view);
    RecordingDraw measured;
    editor->subWorldDraw(&measured);
    ASSERT_THAT(first.polygons, SizeIs(1));
    ASSERT_THAT(measured.polygons, SizeIs(1));
    // The sizes are compared first, since the loop indexes both outlines by the count of one.
    ASSERT_THAT(first.polygons[0].points, SizeIs(measured.polygons[0].points.size()));
    for (std::size_t corner = 0; corner < first.polygons[0].points.size(); ++corner)
        EXPECT_THAT(first.polygons[0].points[corner], IsNear(measured.polygons[0].points[corner])) << corner;
}

TEST_F(EditorView, TheMaskTakesInWhatIsTypedOrDeletedAtTheNextDraw)
{
    // The mask is drawn before the view pass of the same redraw measures the box: a mask that took the box of the pass
    // before would lag a keystroke behind the text.
    const CLuNoteEditorPtr editor = noteEditor("Masked", 0);
    editor->m_maskOn = true;
    editor->m_maskUseBackground = false;
    editor->m_maskOffset = 1.5;
    editor->m_maskColor = OdCmColor::fromIndex(1);
    // One redraw as it happens on the screen: the world pass with the mask first, the view pass
    // after it. Swapping the two would hide the lag that this test is there to catch.
    const auto maskWidth = [&] {
        RecordingDraw draw;
        editor->subWorldDraw(&draw);
        PixelDraw view(4);
        editor->subViewportDraw(&view);
        EXPECT_THAT(draw.polygons, SizeIs(1));
        // Points 0 and 1 are the two ends of the top side, so their distance is the width of the
        // mask.
        return draw.polygons.empty() ? 0.0 : draw.polygons[0].points[0].distanceTo(draw.polygons[0].points[1]);
    };
    const double before = maskWidth();
    // A second redraw without a change must give the same width; otherwise the differences below
    // could come from the redraw itself and not from the typing.
    EXPECT_DOUBLE_EQ(maskWidth(), before);
    // Puts the caret behind the last glyph of the first line, so that typing adds to the end of
    // the text.
    editor->setMarkerPosition(0, editor->lineAt(0)->glyphCount());
    for (const QChar key : QString(" and more"))
        editor->insert({QString(key), CLuNoteGlyph::kCharacter, nullptr, editor->runningSource()});
    const double typed = maskWidth();
    // Nine characters are typed, and the mask has to grow by more than one text height, 2.5, which
    // no rounding could bring about.
    EXPECT_GT(typed, before + 2.5);
    // The fitted width was measured by the view pass of the same redraw, after the mask was drawn.
    // Their agreement, with 1.25 added on the left and on the right, shows that the mask had
    // already used the new text.
    EXPECT_NEAR(typed, editor->m_frame.fittedWidth() + 2 * 1.25, 1e-9);

    // Takes away five of the nine characters typed. Shrinking is checked as well as growing, since
    // a box that only ever widened would pass the first half.
    for (int key = 0; key < 5; ++key)
        editor->deleteSelection(true, true, false);
    const double deleted = maskWidth();
    EXPECT_LT(deleted, typed - 2.5);
    EXPECT_NEAR(deleted, editor->m_frame.fittedWidth() + 2 * 1.25, 1e-9);
}

TEST_F(EditorView, TheMaskIsTheTextsBoxGrownByItsOffsetForEveryAttachment)
{
    // A closed rectangle over the text, reaching the offset beyond it on every side, whichever side the box grows from.
    for (const int attachment : {OdDbMText::kTopLeft, OdDbMText::kTopRight, OdDbMText::kMiddleLeft,
                                 OdDbMText::kMiddleCenter, OdDbMText::kBottomRight}) {
        SCOPED_TRACE(attachment);
        const CLuNoteEditorPtr editor = noteEditor("Masked", 20, {}, attachment);
        editor->m_maskOn = true;
        editor->m_maskUseBackground = false;
        editor->m_maskOffset = 1.5;
        editor->m_maskColor = OdCmColor::fromIndex(1);
        PixelDraw view(4);
        // Here the view pass runs first, so that the fitted width and the corners read below
        // belong to the box the mask is drawn for.
        editor->subViewportDraw(&view);
        RecordingDraw draw;
        editor->subWorldDraw(&draw);
        ASSERT_THAT(draw.polygons, SizeIs(1));
        const std::vector<OdGePoint3d>& mask = draw.polygons[0].points;
        ASSERT_THAT(mask, SizeIs(5));
        constexpr double kReach = 1.25;
        // The width is taken from the fitted width of the box and not from the 20 given to the
        // note, with the reach added once on each side.
        const double across = editor->m_frame.fittedWidth() + 2 * kReach;
        EXPECT_THAT(mask[1], IsNear(mask[0] + OdGeVector3d(across, 0, 0)));
        EXPECT_NEAR(mask[2].x, mask[1].x, 1e-9);
        // The points run top left, top right, bottom right, bottom left. The height exceeds the
        // two margins of 1.25 together, so there is room for text between them; a mask turned
        // upwards would give a negative difference.
        EXPECT_GT(mask[1].y - mask[2].y, 2 * kReach) << "downwards, over the text";
        EXPECT_THAT(mask[2], IsNear(mask[3] + OdGeVector3d(across, 0, 0)));
        EXPECT_THAT(mask[4], IsNear(mask[0])) << "closed";
        EXPECT_NEAR(mask[0].x, editor->m_frame.rectangle()[0].x - kReach, 1e-9) << "from the box's left edge";
    }
}

TEST_F(EditorView, TheMaskCoversEveryLineButAnEmptyLastOne)
{
    const auto maskHeight = [&](const QString& contents) {
        const CLuNoteEditorPtr editor = noteEditor(contents, 20);
        editor->m_maskOn = true;
        editor->m_maskUseBackground = false;
        editor->m_maskOffset = 1.5;
        editor->m_maskColor = OdCmColor::fromIndex(1);
        RecordingDraw draw;
        // No view pass is made: the height has to be right from the lines alone.
        editor->subWorldDraw(&draw);
        EXPECT_THAT(draw.polygons, SizeIs(1)) << contents.toStdString();
        // Points 1 and 2 are the ends of the right side, so this is the height of the mask,
        // margins included. The margins are the same in each call and drop out when two heights
        // are compared.
        return draw.polygons.empty() ? 0.0 : draw.polygons[0].points[1].distanceTo(draw.polygons[0].points[2]);
    };
    const double one = maskHeight("One");
    // \\P in the contents is the paragraph break of a multiline text, so this note has two lines.
    const double two = maskHeight("One\\PTwo");
    EXPECT_GT(two, one + 2.5) << "down over the second line";
    // The closing break begins a third paragraph without glyphs; the mask must stay as high as for
    // two lines.
    EXPECT_NEAR(maskHeight("One\\PTwo\\P"), two, 1e-9) << "an empty last paragraph shows nothing to mask";
}

TEST_F(EditorView, AnIndentWidensTheBoxOfANoteHungFromTheLeft)
{
    // The box of a note without a width of its own takes in the indent of its lines where they begin at the left.
    const auto fittedWidth = [&](int attachment, double indent) {
        // Width 0 again, as a note with a width of its own would hide the effect of the indent.
        // The indent is put on the line after parsing and takes effect at the draw below.
        const CLuNoteEditorPtr editor = noteEditor("Indented", 0, {}, attachment);
        editor->lineAt(0)->m_indent = indent;
        PixelDraw draw(4);
        editor->subViewportDraw(&draw);
        return editor->m_frame.fittedWidth();
    };
    // The indent is counted in text heights: 2 * 2.5 = 5 units more for the note attached at the
    // left.
    EXPECT_NEAR(fittedWidth(OdDbMText::kTopLeft, 2) - fittedWidth(OdDbMText::kTopLeft, 0), 2 * 2.5, 1e-9);
    // A centred line does not begin at the left edge, so its indent leaves the width alone.
    EXPECT_NEAR(fittedWidth(OdDbMText::kTopCenter, 2), fittedWidth(OdDbMText::kTopCenter, 0), 1e-9);
}

TEST_F(EditorView, TheFrameOfANoteHungFromBelowReachesDownToAnEmptyLastParagraph)
{
    // The caret of a paragraph just begun stands below the text, and the frame takes it in.
    const auto reachBelow = [&](int attachment) {
        const CLuNoteEditorPtr editor = noteEditor("Text\\P", 20, {}, attachment);
        // Confirms that the break at the end has made a second, empty line; without it the check
        // for the note hung from below would have nothing to find.
        EXPECT_EQ(editor->lineCount(), 2);
        PixelDraw draw(4);
        editor->subViewportDraw(&draw);
        // Corner 3 is the bottom left one. The difference is how far the frame stands below the
        // box, in drawing units.
        return editor->m_frame.rectangle()[3].y - editor->m_frame.drawnCorners()[3].y;
    };
    // Two pixels at 4 to the unit are 0.5 units along the diagonal, of which 0.5 / sqrt(2), about
    // 0.354, go downwards.
    const double twoPixels = 2.0 / 4 / std::sqrt(2.0);
    EXPECT_NEAR(reachBelow(OdDbMText::kTopLeft), twoPixels, 1e-9);
    // Beyond the usual two pixels the frame reaches down by more than a text height, which is the
    // room for the empty line.
    EXPECT_GT(reachBelow(OdDbMText::kBottomLeft), twoPixels + 2.5);
}

TEST_F(EditorView, AWrittenBackEditorDrawsNothing)
{
    const CLuNoteEditorPtr editor = noteEditor("Gone", 20);
    // Both passes are tried after the mark, since each of them has to ask for it by itself: the
    // world pass would draw the text, the view pass the frame.
    editor->markClosing();
    RecordingDraw world;
    EXPECT_TRUE(editor->subWorldDraw(&world));
    PixelDraw view(4);
    editor->subViewportDraw(&view);
    EXPECT_TRUE(world.texts.empty());
    EXPECT_TRUE(view.recorded.lines.empty());
}

TEST_F(EditorView, ACellFrameZoomedFarInIsDashedWhereItIsSeenAlsoFarAlongALongEdge)
{
    // A screen shows a billionth of a unit or less of the frame's top edge, once near the start of an edge twenty units
    // long, once near the end of one a hundred thousand long, where the dashes before those in sight are too many to
    // count one by one.
    const struct {
        // The first view has 100 pixels over 1e-9 units, so a step of eight pixels is 8e-11 units
        // and some 12 dashes fit in. The second has 1000 pixels over 1e-10 units and room for some
        // 125, with about 1e17 steps before them, more than a double can count up to in ones.
        double width, along, field, pixels;
    } views[]{{20, 5, 1e-9, 100}, {1e5, 0.9e5, 1e-10, 1000}};
    for (const auto& [width, along, field, pixels] : views) {
        SCOPED_TRACE(width);
        const CLuNoteEditorPtr editor = noteEditor("Cell", width);
        // Switched to a table cell once the editor is built; the dashed frame depends on this
        // mode.
        editor->m_mode = CLuNoteEditor::kTableCell;
        PixelDraw placed(4);
        // An ordinary view first, so that the corners the camera is aimed at are those of a drawn
        // box.
        editor->subViewportDraw(&placed);
        OdGiCamera camera;
        camera.target = editor->m_frame.rectangle()[0] + OdGeVector3d(along, 0, 0);
        camera.position = camera.target + OdGeVector3d::kZAxis;
        camera.fieldWidth = camera.fieldHeight = field;
        ProjectedDraw draw(camera, QRectF(0, 0, pixels, pixels));
        editor->subViewportDraw(&draw);
        // Ten times the field takes in the edge, which stands under two pixels off the target, as
        // well as dashes just outside the screen, and is still far less than the distance to any
        // other edge.
        const double near = 10 * field;
        const auto onTheTopEdge = [&](const RecordingDraw::Line& line) {
            return std::abs(line.from.y - camera.target.y) < near && std::abs(line.to.y - camera.target.y) < near &&
                   std::abs(line.from.x - camera.target.x) < near;
        };
        const auto seen = std::ranges::count_if(draw.recorded.lines, onTheTopEdge);
        // The bounds are loose on purpose: more than 1 and fewer than 100 lines in the first view,
        // more than 10 and fewer than 1000 in the second. A frame drawn solid falls below them,
        // one that draws unseen dashes goes above.
        EXPECT_GT(seen, pixels / 100);
        EXPECT_LT(seen, pixels);
    }
}

TEST_F(EditorView, TextWiderThanItsDefinedWidthIsMarkedByDashes)
{
    const CLuNoteEditorPtr editor = noteEditor("Wide", 20);
    editor->m_settings.ruler = true;
    editor->m_definedWidth = 20;
    editor->lineAt(0)->m_paraAlignment = 0;
    // Stretches the first glyph to 30 units, so that the line is wider than the defined 20 without
    // depending on the metrics of a font.
    editor->lineAt(0)->m_glyphs[0]->setOverallWidth(30);
    PixelDraw draw(4);
    editor->subViewportDraw(&draw);
    EXPECT_GT(editor->m_frame.fittedWidth(), 20);
    // The ruler above the text ends at the defined width too.
    const auto isDash = [&](const RecordingDraw::Line& line) {
        // The defined width ends 20 units right of the left edge. Lines that start above the top
        // of the text are left out, as they belong to the ruler.
        return std::abs(line.from.x - (editor->m_frame.rectangle()[0].x + 20)) < 1e-9 &&
               line.from.y <= editor->m_frame.rectangle()[0].y + 1e-9;
    };
    EXPECT_GT(std::ranges::count_if(draw.recorded.lines, isDash), 1);
    for (const RecordingDraw::Line& line : draw.recorded.lines) {
        if (std::abs(line.from.x - line.to.x) < 1e-9 && isDash(line)) {
            // Times 4 pixels to the unit gives the length in pixels, so a dash may be at most 1.25
            // units long.
            EXPECT_LE(line.from.distanceTo(line.to) * 4, 5 + 1e-9) << "dashes of five pixels";
        }
    }
}

TEST_F(EditorView, TheDefinedWidthIsDashedAtEachEdgeThatTheWiderTextCrosses)
{
    // Left-attached text overruns the defined width on the right, right-attached on the left, centred on both sides;
    // text no wider than its width has no dashes.
    struct Case {
        int attachment;
        double glyphWidth;
        // Places of the dashed uprights, measured from the left edge that the box has before the
        // text is drawn wider, in rising order.
        std::vector<double> dashedAt;
    };
    // The last row is the counterpart: a glyph of 1 unit leaves the text within its width, so no
    // dashes are expected although the ruler is on.
    for (const Case& row : {Case{OdDbMText::kTopLeft, 30, {20}}, Case{OdDbMText::kTopRight, 30, {0}},
                            Case{OdDbMText::kTopCenter, 30, {0, 20}}, Case{OdDbMText::kMiddleCenter, 30, {0, 20}},
                            Case{OdDbMText::kTopCenter, 1, {}}}) {
        SCOPED_TRACE(testing::Message() << row.attachment << " " << row.glyphWidth);
        const CLuNoteEditorPtr editor = noteEditor("Wide", 20, {}, row.attachment);
        editor->m_settings.ruler = true;
        editor->m_definedWidth = 20;
        editor->lineAt(0)->m_paraAlignment = 0;
        editor->lineAt(0)->m_glyphs[0]->setOverallWidth(row.glyphWidth);
        // Taken before the draw. The draw widens the box, for a right-attached note to the left,
        // and an origin read afterwards would shift the expected places.
        const double origin = editor->m_frame.topLeft().x;
        PixelDraw draw(4);
        editor->subViewportDraw(&draw);
        std::vector<double> dashed;
        for (const RecordingDraw::Line& line : draw.recorded.lines) {
            const bool upright = std::abs(line.from.x - line.to.x) < 1e-9;
            const bool inText = line.from.y <= editor->m_frame.rectangle()[0].y + 1e-9 && line.to.y < line.from.y;
            const double at = line.from.x - origin;
            // An upright consists of many dashes at the same x. Each x is kept once, with a
            // tolerance, so the result lists the uprights and not their pieces.
            if (upright && inText && line.from.distanceTo(line.to) * 4 <= 5 + 1e-9 &&
                std::ranges::find_if(dashed, [at](double seen) { return std::abs(seen - at) < 1e-9; }) == dashed.end())
                dashed.push_back(at);
        }
        // The lines come in the order they were drawn, while the expected places are compared pair
        // by pair in rising order.
        std::ranges::sort(dashed);
        // Checks the set-up of the row itself: dashes are expected exactly when the fitted width
        // is over 20. Without it, a row whose text failed to overrun would blame the dashes.
        ASSERT_EQ(editor->m_frame.fittedWidth() > 20 + 1e-9, !row.dashedAt.empty()) << "the text overruns its width";
        EXPECT_THAT(dashed, testing::Pointwise(testing::DoubleNear(1e-9), row.dashedAt));
    }
}

TEST_F(EditorView, TheSelectionIsFilledUnderTheTextOnePieceALineUpToAnEmptyLine)
{
    // A width of 100 leaves each paragraph on one line, so that lines and paragraphs agree in
    // number.
    const CLuNoteEditorPtr editor = noteEditor("abcdefg\\Pline two\\Pthree", 100);
    ASSERT_EQ(editor->lineCount(), 3);
    editor->m_settings.selectionColor = OdCmColor(0, 121, 57);
    // The glyph comes before the line in each pair, as in SetSel: (2, 0, 5, 0) selects from glyph
    // 2 to glyph 5 of the first line.
    const auto piecesOf = [&](int startGlyph, int startLine, int endGlyph, int endLine) {
        editor->SetSel(startGlyph, startLine, endGlyph, endLine);
        RecordingDraw draw;
        editor->subWorldDraw(&draw);
        return draw.polygons;
    };
    const auto within = piecesOf(2, 0, 5, 0);
    ASSERT_THAT(within, SizeIs(1));
    EXPECT_EQ(within[0].color, OdCmEntityColor(0, 121, 57));
    EXPECT_EQ(within[0].fill, kOdGiFillAlways);
    const CLuNoteLine& first = *editor->lineAt(0);
    // The upper side of the fill is as long as the line itself reports for the stretch from glyph
    // 2 to glyph 5.
    EXPECT_NEAR(within[0].points[0].distanceTo(within[0].points[1]), first.getSelectionWidth(2, 5), 1e-9);

    EXPECT_THAT(piecesOf(3, 0, 2, 2), SizeIs(3));
    const auto forwards = piecesOf(3, 0, 2, 2);
    // The same selection made from its end to its start, as when dragging backwards. It must give
    // the same pieces in the same order, not reversed ones.
    const auto backwards = piecesOf(2, 2, 3, 0);
    ASSERT_THAT(backwards, SizeIs(3));
    for (std::size_t piece = 0; piece < 3; ++piece) {
        EXPECT_THAT(backwards[piece].points[0], IsNear(forwards[piece].points[0]));
    }
    OdGePoint3dArray whole;
    // The middle line lies wholly within the selection, so its own rectangle from the first glyph
    // to behind the last is the measure for the second piece.
    editor->lineAt(1)->getSelectionRect(0, editor->lineAt(1)->glyphCount(), whole);
    ASSERT_THAT(whole, SizeIs(4));
    EXPECT_THAT(forwards[1].points[0], IsNear(whole[0])) << "a line between the ends is filled from its start";
    EXPECT_THAT(forwards[1].points[1], IsNear(whole[1])) << "to its end";

    editor->lineAt(1)->m_glyphs.clear();
    EXPECT_THAT(piecesOf(3, 0, 2, 2), SizeIs(1)) << "the empty second line ends what is shown";
}

TEST_F(EditorView, AClickCountsInTheFrameAsLastDrawnAtAnyZoom)
{
    const CLuNoteEditorPtr editor = noteEditor("Hit", 20);
    for (const double half : {15.0, 150.0}) {
        zoomTo({-half, -half}, {half, half});
        // The scale is read off the view itself, as the pixels between two points one unit apart,
        // so that the frame is drawn at the scale at which the clicks are then placed.
        const double ppu = pixelOf({1, 0}).x() - pixelOf({0, 0}).x();
        PixelDraw draw(ppu);
        editor->subViewportDraw(&draw);
        // The middle of the left edge of the box, away from the corners, where just the distance
        // to the left decides.
        const OdGePoint3d left =
            editor->m_frame.rectangle()[0] + (editor->m_frame.rectangle()[3] - editor->m_frame.rectangle()[0]) / 2;
        const QPointF pixel = pixelOf({left.x, left.y});
        // The frame's side stands about 1.41 pixels left of the box, as its two pixels run
        // diagonally. One pixel out is therefore still within the frame, four pixels out is not,
        // and three pixels in lies over the text.
        EXPECT_TRUE(editor->isInFrame((pixel + QPointF(-1, 0)).toPoint())) << half;
        EXPECT_FALSE(editor->isInFrame((pixel + QPointF(-4, 0)).toPoint())) << half;
        EXPECT_TRUE(editor->isInFrame((pixel + QPointF(3, 0)).toPoint())) << half;
    }
}

TEST_F(EditorView, TheBoxStaysWhereTheNoteIsWhenTheEditorOpensAndDraws)
{
    for (const int attachment : {1, 3, 5, 7, 9}) {
        for (const char* contents : {"Stay", "Two\\Plines"}) {
            const CLuNoteEditorPtr editor = noteEditor(contents, 20, {10, 20, 0}, attachment);
            // A copy, not a reference: the draw updates the rectangle in place, and a reference
            // would compare the new corners with themselves.
            const auto before = editor->m_frame.rectangle();
            PixelDraw draw(4);
            editor->subViewportDraw(&draw);
            EXPECT_THAT(editor->m_frame.rectangle()[0], IsNear(before[0])) << attachment << contents;
            EXPECT_THAT(editor->m_frame.rectangle()[1], IsNear(before[1])) << attachment << contents;
        }
    }
}

TEST_F(EditorView, TheBoxOfATextWithoutAWidthOfItsOwnTakesInWhatIsTyped)
{
    // A single-line text goes through the same steps as noteEditor, but by hand, since that helper
    // builds multiline notes. It is also appended to the drawing, at a place away from the origin.
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setDatabaseDefaults(database());
    text->setPosition({10, 20, 0});
    text->setHeight(2.5);
    text->setTextString("ab");
    database()->AppendToActiveBlock(text);
    OdDbEntityPtr held = text;
    const CLuNoteEditorPtr single = CLuNoteEditor::createObject();
    const CLuPlaneAxes plane = workingPlaneOf(database());
    single->setNormal(plane.normal(), plane.x, plane.y);
    single->initialize(&host, held, CLuNoteEditor::kSingleLineText);
    single->createEditor(held);
    single->m_modes.reading = true;
    single->parseTextString();
    single->m_modes.reading = false;

    // Clicks inside the box reach the text; the rest of the drawing ends the edit.
    for (const CLuNoteEditorPtr& editor : {single, noteEditor("ab", 0)}) {
        // The lines are laid out before the caret is set, so that position 2, behind "ab", refers
        // to measured glyphs.
        editor->recalculateLines();
        editor->setMarkerPosition(0, 2);
        for (const QChar key : QString("cdefghij"))
            editor->insert({QString(key)});
        PixelDraw draw(4);
        editor->subViewportDraw(&draw);
        const CLuNoteLine& line = *editor->lineAt(0);
        // The point behind the last glyph, where the next one would start, so the extent includes
        // the advance of the last character.
        const OdGePoint3d end = line.glyphAt(line.glyphCount() - 1)->glyphNextPoint();
        // The distance from the top left corner to that point is projected on the text direction,
        // which removes the offset down to the line. The top edge of the box must be at least that
        // long, give or take rounding.
        EXPECT_GE(editor->m_frame.rectangle()[0].distanceTo(editor->m_frame.rectangle()[1]) + 1e-9,
                  (end - editor->m_frame.rectangle()[0]).dotProduct(editor->m_textDirection))
            << editor->m_mode;
    }
}

TEST_F(EditorView, TheBoxGrowsFromTheSideThatItsAttachmentHolds)
{
    // Each attachment names the two sides it holds: 1 the left and top, 3 the right and top, 9 the
    // right and bottom. The flags are compared in both directions, so a side that should move and
    // does not is an error too.
    const struct {
        int attachment;
        bool keepsLeft;
        bool keepsRight;
        bool keepsTop;
        bool keepsBottom;
    } rows[] = {
        {1, true, false, true, false},
        {3, false, true, true, false},
        {9, false, true, false, true},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = noteEditor("Grow", 20, {10, 20, 0}, row.attachment);
        const auto before = editor->m_frame.rectangle();
        editor->lineAt(0)->m_paraAlignment = 0;
        // Makes the text 40 wide in a box of 20, and the next line makes it higher, so that the
        // box has to grow both ways.
        editor->lineAt(0)->m_glyphs[0]->setOverallWidth(40);
        editor->lineAt(0)->m_maxGlyphHeight = 10;
        PixelDraw draw(4);
        editor->subViewportDraw(&draw);
        const auto& after = editor->m_frame.rectangle();
        EXPECT_EQ(std::abs(after[0].x - before[0].x) < 1e-9, row.keepsLeft) << row.attachment;
        EXPECT_EQ(std::abs(after[1].x - before[1].x) < 1e-9, row.keepsRight) << row.attachment;
        EXPECT_EQ(std::abs(after[0].y - before[0].y) < 1e-9, row.keepsTop) << row.attachment;
        EXPECT_EQ(std::abs(after[3].y - before[3].y) < 1e-9, row.keepsBottom) << row.attachment;
        // Shows that the box did grow; the upper side now spans at least the 40 units of the
        // glyph.
        EXPECT_GE(after[0].distanceTo(after[1]), 40);
    }
}

TEST_F(EditorView, ACellFrameSeenEndOnZoomedFarInDrawsOnlyTheFewDashesInSight)
{
    // A view along the top edge of a cell twenty units long shows the edge as a point: a thousand pixels show a
    // thousandth of a unit round it, so that the edge holds millions of dashes, every one of them in the same pixel.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 20);
    editor->m_mode = CLuNoteEditor::kTableCell;
    PixelDraw placed(4);
    editor->subViewportDraw(&placed);
    OdGiCamera camera;
    camera.target = editor->m_frame.rectangle()[0];
    // The eye looks along the edge in the direction of x, so the upright of the view cannot be x;
    // z is used instead.
    camera.position = camera.target - OdGeVector3d::kXAxis * 10;
    camera.upVector = OdGeVector3d::kZAxis;
    // A thousand pixels over 1e-3 units make a million pixels to the unit and a step of 8e-6
    // units, so the edge of 20 units would hold 2.5 million dashes.
    camera.fieldWidth = camera.fieldHeight = 1e-3;

    /// Gives up once far more lines are drawn than a view can show, where the frame would go on for minutes.
    class BoundedDraw : public ProjectedDraw {
    public:
        using ProjectedDraw::ProjectedDraw;
        // Sends the geometry to the counting recorder in place of the inherited one, so the member
        // named recorded stays empty here and must not be read.
        OdGiGeometry& geometry() override { return m_counted; }

    private:
        struct Counted : RecordingDraw {
            void polyline(std::span<const OdGePoint3d> points, const OdGeVector3d* normal, OdGsMarker marker) override
            {
                // Checked before the line is recorded. The exception leaves the drawing code at
                // once, which turns an endless frame into a prompt failure.
                if (lines.size() >= 10000)
                    throw std::length_error("too many lines");
                RecordingDraw::polyline(points, normal, marker);
            }
        } m_counted;
    };
    BoundedDraw draw(camera, QRectF(0, 0, 1000, 1000));
    EXPECT_NO_THROW(editor->subViewportDraw(&draw)) << "the frame drew more than ten thousand dashes";
}

TEST_F(EditorView, ACellFrameZoomedInOnItsCornerIsDashedFromTheBorderOfTheViewToTheCornerAndNoFurther)
{
    // A thousand pixels show a millionth of a unit round the top right corner of a cell twenty units long, so that
    // billions of dashes lie before those in sight.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 20);
    editor->m_mode = CLuNoteEditor::kTableCell;
    PixelDraw placed(4);
    editor->subViewportDraw(&placed);
    OdGiCamera camera;
    // Corner 1 is the top right one, so the left half of the view shows the edge and the right
    // half lies beyond its end.
    camera.target = editor->m_frame.rectangle()[1];
    camera.position = camera.target + OdGeVector3d::kZAxis;
    // A thousand pixels over 1e-6 units make a pixel 1e-9 units and a step 8e-9 units: 2.5 billion
    // dashes on the whole edge, about 62 in the half of the view that shows it.
    camera.fieldWidth = camera.fieldHeight = 1e-6;
    ProjectedDraw draw(camera, QRectF(0, 0, 1000, 1000));
    editor->subViewportDraw(&draw);

    const OdGePoint3d corner = editor->m_frame.drawnCorners()[1];
    std::vector<RecordingDraw::Line> top;
    std::ranges::copy_if(draw.recorded.lines, std::back_inserter(top), [&](const RecordingDraw::Line& line) {
        // The tolerance is a thousandth of a pixel, far finer than the 1.41 pixels between the
        // frame and the box, so lines at the level of the box itself are not taken for the frame.
        return std::abs(line.from.y - corner.y) < 1e-12 && std::abs(line.to.y - corner.y) < 1e-12;
    });
    ASSERT_GT(top.size(), 10u);
    ASSERT_LT(top.size(), 1000u);
    const double pixel = camera.fieldWidth / 1000;
    const double border = camera.target.x - camera.fieldWidth / 2;
    // Relies on the dashes being recorded from left to right: the front of the list is the first
    // dash in sight. It begins at or before the border, and its end, checked next, is not a whole
    // dash short of it.
    EXPECT_LE(top.front().from.x, border) << "the dash that the border of the view cuts is drawn";
    EXPECT_GT(top.front().to.x, border - 5 * pixel);
    for (const RecordingDraw::Line& line : top)
        EXPECT_LE(line.to.x, corner.x + 1e-3 * pixel) << "no dash reaches beyond the corner";
    // A thousandth of a pixel is 1e-12 units here, so the last dash has to be cut at the corner
    // itself and not at a multiple of the step.
    EXPECT_THAT(top.back().to, IsNear(corner, 1e-3 * pixel)) << "the last dash ends at the corner";
}

TEST_F(EditorView, ACellFrameLookedAlongInPerspectiveIsDashedNearTheEyeWhereItsDashesAreWide)
{
    // The eye lies just above the line of the top edge, half a unit before its start, and looks along it: the edge's
    // far end crowds many dashes into a few pixels, while near the eye its dashes are wide apart on the screen and do
    // not run together, so that the edge is still drawn dashed there.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 20);
    editor->m_mode = CLuNoteEditor::kTableCell;
    PixelDraw placed(4);
    editor->subViewportDraw(&placed);
    const OdGePoint3d start = editor->m_frame.rectangle()[0], end = editor->m_frame.rectangle()[1];
    OdGiCamera camera;
    camera.perspective = true;
    // Slightly above the line of the edge and before its start, so that the distance to the eye
    // varies widely along the edge.
    camera.position = start - OdGeVector3d::kXAxis * 0.5 + OdGeVector3d::kZAxis * 0.05;
    camera.target = end;
    camera.upVector = OdGeVector3d::kZAxis;
    camera.fieldWidth = camera.fieldHeight = 20;
    ProjectedDraw draw(camera, QRectF(0, 0, 1000, 1000));
    editor->subViewportDraw(&draw);

    const OdGiProjection& projection = static_cast<const OdGiProjection&>(draw.viewport());
    const OdGePoint3d corner = editor->m_frame.drawnCorners()[0];
    // The scale at one fixed point, from which the length of a dash in drawing units follows as 5
    // / ppu. In perspective the same length covers a different number of pixels in each place.
    const double ppu = projection.getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
    const double firstDash =
        QLineF(projection.toPixel(corner), projection.toPixel(corner + OdGeVector3d(5 / ppu, 0, 0))).length();
    // A condition on the set-up: if the first dash were not wide on the screen, a single solid
    // line would be a fair drawing and the count below would prove nothing.
    ASSERT_GT(firstDash, 5) << "the first dash is wider on the screen than five pixels";
    const auto top = std::ranges::count_if(draw.recorded.lines, [&](const RecordingDraw::Line& line) {
        return std::abs(line.from.y - corner.y) < 1e-9 && std::abs(line.to.y - corner.y) < 1e-9;
    });
    EXPECT_GT(top, 1) << "the top edge is dashed, not one line";
}

TEST_F(EditorView, ACellFrameSeenNearlyEndOnIsDrawnAlongTheEdgeWhereItIsInSight)
{
    // A thousand pixels show a thousandth of a unit round a point of the top edge of a cell twenty units long, which
    // holds millions of dashes in sight: the edge is still drawn, over the part in sight, and nowhere off the edge.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 20);
    editor->m_mode = CLuNoteEditor::kTableCell;
    PixelDraw placed(4);
    editor->subViewportDraw(&placed);
    const OdGePoint3d start = editor->m_frame.rectangle()[0];
    const OdGeVector3d x = OdGeVector3d::kXAxis, z = OdGeVector3d::kZAxis;
    const struct {
        const char* name;
        bool perspective;
        // In the second view the direction drops 1e-4 for each unit along the edge, so its 20
        // units look 2e-3 high in a field of 1e-3, which is half of it. In the third the eye is
        // over the middle and looks towards the far end.
        OdGePoint3d target, position;
    } views[]{{"exactly end on, all of it in sight", false, start, start - x * 10},
              {"nearly end on, its middle half in sight", false, start + x * 10, start + x * 10 - (x + z * 1e-4) * 10},
              {"in perspective from above its middle, the half behind the eye out of sight", true, start + x * 20,
               start + x * 10 + z * 1e-4}};
    for (const auto& [name, perspective, target, position] : views) {
        SCOPED_TRACE(name);
        OdGiCamera camera;
        camera.perspective = perspective;
        camera.target = target;
        camera.position = position;
        camera.upVector = z;
        camera.fieldWidth = camera.fieldHeight = 1e-3;
        ProjectedDraw draw(camera, QRectF(0, 0, 1000, 1000));
        editor->subViewportDraw(&draw);

        const OdGePoint3d from = editor->m_frame.drawnCorners()[0], to = editor->m_frame.drawnCorners()[1];
        std::vector<std::pair<double, double>> top;
        for (const RecordingDraw::Line& line : draw.recorded.lines) {
            if (std::abs(line.from.y - from.y) < 1e-9 && std::abs(line.to.y - from.y) < 1e-9)
                top.emplace_back(line.from.x, line.to.x);
        }
        ASSERT_FALSE(top.empty()) << "the edge is drawn";
        for (const auto& [a, b] : top) {
            EXPECT_GE(std::min(a, b), from.x - 1e-9) << "not before the edge";
            EXPECT_LE(std::max(a, b), to.x + 1e-9) << "not beyond the edge";
        }
        // One step of the pattern, a dash and a gap. The centre of the view may fall into a gap,
        // so a piece within one step of it counts as drawn there.
        const double step = 8 / draw.viewport().getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
        const double centre = target.x;
        EXPECT_TRUE(std::ranges::any_of(top, [&](const auto& piece) {
            return std::min(piece.first, piece.second) <= centre + step &&
                   std::max(piece.first, piece.second) >= centre - step;
        })) << "the edge is drawn where the view is centred on it";
        if (perspective) {
            // The eye looks in the direction of x, so a piece with a smaller x than the eye lies
            // behind it. Projecting such a point would put it in a false place on the screen.
            for (const auto& [a, b] : top)
                EXPECT_GE(std::min(a, b), position.x) << "nothing behind the eye";
        }
    }
}

TEST_F(EditorView, ACellFrameSeenPlainlyIsDashedFivePixelsOnAndThreeOffFromItsCorner)
{
    // Its top edge at two zooms, in a view that is not a camera and through one that looks down on it, and zoomed out
    // so far that the edge is shorter than a dash and a gap, when it is one dash.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 20);
    editor->m_mode = CLuNoteEditor::kTableCell;
    PixelDraw placed(4);
    editor->subViewportDraw(&placed);
    const double width = editor->m_frame.fittedWidth();
    const OdGePoint3d centre = editor->m_frame.rectangle()[0] + OdGeVector3d(width / 2, 0, 0);
    // For a box 20 wide, 4 pixels to the unit make 80 pixels and up to 10 dashes, and 0.7 make 14
    // pixels and up to 2. The last scale makes the box 4 pixels wide whatever its width, less than
    // one step of 8, which leaves a single dash.
    for (const double ppu : {4.0, 0.7, 4 / width}) {
        for (const bool throughCamera : {false, true}) {
            SCOPED_TRACE(testing::Message() << ppu << (throughCamera ? " through a camera" : ""));
            OdGiCamera camera;
            camera.target = centre;
            camera.position = centre + OdGeVector3d::kZAxis;
            // A field of 1000 / ppu over 1000 pixels gives the camera the same scale as the fixed
            // view, 250 units across for 4, so both passes are held to the same numbers.
            camera.fieldWidth = camera.fieldHeight = 1000 / ppu;
            ProjectedDraw projected(camera, QRectF(0, 0, 1000, 1000));
            PixelDraw plain(ppu);
            // Refers to the recorder of the pass that is then run; the other one stays empty.
            RecordingDraw& recorded = throughCamera ? projected.recorded : plain.recorded;
            if (throughCamera)
                editor->subViewportDraw(&projected);
            else
                editor->subViewportDraw(&plain);

            const OdGePoint3d from = editor->m_frame.drawnCorners()[0], to = editor->m_frame.drawnCorners()[1];
            std::vector<RecordingDraw::Line> top;
            std::ranges::copy_if(recorded.lines, std::back_inserter(top), [&](const RecordingDraw::Line& line) {
                return std::abs(line.from.y - from.y) < 1e-9 && std::abs(line.to.y - from.y) < 1e-9;
            });
            ASSERT_FALSE(top.empty());
            // The count comes from the width of the box, not from the frame's edge, which is
            // longer by about 2.83 pixels. Each begun step holds one dash, hence the rounding up.
            EXPECT_LE(top.size(), std::ceil(width * ppu / 8));
            EXPECT_THAT(top.front().from, IsNear(from, 1e-9)) << "the first dash starts at the corner";
            for (std::size_t index = 0; index < top.size(); ++index) {
                const double length = top[index].from.distanceTo(top[index].to) * ppu;
                // The last dash may be cut short at the corner, so the exact length of five pixels
                // and the step of eight are asked only of those before it.
                if (index + 1 < top.size()) {
                    EXPECT_NEAR(length, 5, 1e-6) << index;
                    EXPECT_NEAR((top[index + 1].from.x - top[index].from.x) * ppu, 8, 1e-6) << index;
                } else {
                    EXPECT_LE(length, 5 + 1e-6);
                    EXPECT_LE(top[index].to.x, to.x + 1e-9) << "the last dash ends at the corner or before it";
                }
            }
        }
    }
}

TEST_F(EditorView, ACellFrameLookedAlongFromBeyondItsCornerFarFromTheOriginDrawsNoMoreThanTheScreenCanShow)
{
    // A cell turned with its text, far out in the drawing, looked at in perspective from just beyond the end of its
    // top edge back along it, zoomed far in: the edge covers a few hundred pixels, and the frame is drawn in no more
    // lines than those pixels can show, however its dashes crowd towards the far end.
    const CLuNoteEditorPtr editor = noteEditor("Cell", 400, {6e5, 4.2e5, 0}, OdDbMText::kTopLeft, 0.7);
    editor->m_mode = CLuNoteEditor::kTableCell;
    for (const auto& [beyond, field] : {std::pair{0.3, 1e-7}, {3.0, 1e-7}, {3.0, 3e-8}}) {
        SCOPED_TRACE(testing::Message() << beyond << " beyond the corner, a field of " << field);
        OdGiCamera camera;
        camera.perspective = true;
        camera.position = {6e5, 4.2e5, 10};
        camera.target = {6e5, 4.2e5, 0};
        camera.upVector = OdGeVector3d::kZAxis;
        camera.fieldWidth = camera.fieldHeight = field;
        // The frame stands two of the view's pixels out of the text: the eye is put on the line of its top edge as
        // drawn in the view from there, which moves it little enough to keep the frame where it is.
        for (int round = 0; round < 3; ++round) {
            ProjectedDraw placing(camera, QRectF(0, 0, 1000, 1000));
            editor->subViewportDraw(&placing);
            const OdGePoint3d start = editor->m_frame.drawnCorners()[0], end = editor->m_frame.drawnCorners()[1];
            // The eye is put past the end of the edge, on its extension, and looks back to the
            // start. Moving it changes the scale and with it the corners, which is why placing and
            // drawing are repeated.
            camera.position = end + (end - start).normal() * beyond;
            camera.target = start;
        }
        // A new pass with the camera as finally placed; the lines of the placing rounds are in
        // recorders of their own and do not count.
        ProjectedDraw draw(camera, QRectF(0, 0, 1000, 1000));
        editor->subViewportDraw(&draw);
        EXPECT_FALSE(draw.recorded.lines.empty());
        // Four edges of up to a thousand pixels make some 4000 lines if each pixel had its own, so
        // the bound leaves room to spare while dashes drawn without regard to the screen would
        // exceed it.
        EXPECT_LT(draw.recorded.lines.size(), 10000u) << "the four edges, seen over at most a thousand pixels each";
    }
}

TEST_F(EditorView, ACellFrameLookedAlongInPerspectiveDrawsEachDashWideOnTheScreenAsItselfAndCoversTheRest)
{
    // The eye lies just above the line of the top edge, before its start, and looks along it: near the eye the
    // screen shows its dashes five pixels long or more, and each of those is drawn as itself, five pixels on and three
    // off from the corner; towards the far end they crowd, and every one in sight there lies on a line that is drawn.
    const OdGeVector3d x = OdGeVector3d::kXAxis, z = OdGeVector3d::kZAxis;
    const struct {
        // shift moves the cell along x, so that the pattern is also tried where the corner is not
        // near zero; the others place the eye above and before the corner and set the field of the
        // camera.
        double shift, height, before, field;
    } views[]{{0, 0.05, 0.5, 20}, {0, 0.05, 0.1, 5}, {0, 0.01, 0.1, 5}, {-10, 0.05, 0.5, 5}};
    for (const auto& [shift, height, before, field] : views) {
        SCOPED_TRACE(testing::Message() << "the cell at " << shift << ", the eye " << height << " above and " << before
                                        << " before its corner, a field of " << field);
        const CLuNoteEditorPtr editor = noteEditor("Cell", 20, {shift, 0, 0});
        editor->m_mode = CLuNoteEditor::kTableCell;
        PixelDraw placed(4);
        editor->subViewportDraw(&placed);
        OdGiCamera camera;
        camera.perspective = true;
        camera.position = editor->m_frame.rectangle()[0] - x * before + z * height;
        camera.target = editor->m_frame.rectangle()[1];
        camera.upVector = z;
        camera.fieldWidth = camera.fieldHeight = field;
        ProjectedDraw draw(camera, QRectF(0, 0, 1000, 1000));
        editor->subViewportDraw(&draw);

        const OdGiProjection& projection = static_cast<const OdGiProjection&>(draw.viewport());
        const OdGePoint3d from = editor->m_frame.drawnCorners()[0], to = editor->m_frame.drawnCorners()[1];
        std::vector<RecordingDraw::Line> top;
        std::ranges::copy_if(draw.recorded.lines, std::back_inserter(top), [&](const RecordingDraw::Line& line) {
            return std::abs(line.from.y - from.y) < 1e-9 && std::abs(line.to.y - from.y) < 1e-9;
        });
        const double ppu = projection.getNumPixelsInUnitSquare(OdGePoint3d(10, 10, 0));
        const double dash = 5 / ppu, step = 8 / ppu, total = from.distanceTo(to);
        // The part of the edge on the screen, as fractions of its length from 0 to 1, so a
        // fraction times total is a distance from the corner. The test works out from it which
        // dashes have to be drawn.
        const auto seen = projection.clip(from, to, projection.screen());
        ASSERT_TRUE(seen);
        // The number of the last dash that can show: the box holds ceil(width / step) dashes
        // counted from 0, and those past the visible end are not asked for. With a step of 0.16
        // and a width of 20 that is 125 dashes, the last numbered 124.
        const double last = std::min(std::ceil(editor->m_frame.fittedWidth() / step) - 1, seen->end * total / step);
        int wide = 0, crowded = 0;
        // Rounding down takes in the dash that the border of the view may cut. The index is a
        // double because it is multiplied by the step to give the place.
        for (double index = std::floor(seen->start * total / step); index <= last; ++index) {
            // The part of the dash in sight.
            const double dashStart = from.x + index * step, dashEnd = std::min(dashStart + dash, to.x);
            // Both ends are brought back to the part in sight before they are projected, so that
            // no point behind the eye or off the screen enters the length in pixels.
            const OdGePoint3d a(std::max(dashStart, from.x + seen->start * total), from.y, from.z);
            const OdGePoint3d b(std::min(dashEnd, from.x + seen->end * total), from.y, from.z);
            // Nothing of this dash shows, for instance when the view begins in the gap after it.
            // It counts neither as wide nor as crowded.
            if (!(b.x > a.x))
                continue;
            // Decides by the visible length on the screen: five pixels or more and the dash has to
            // appear with its own two ends, below that it may be merged with its neighbours.
            if (QLineF(projection.toPixel(a), projection.toPixel(b)).length() >= 5) {
                ++wide;
                EXPECT_TRUE(std::ranges::any_of(top,
                                                [&](const RecordingDraw::Line& line) {
                                                    // Compared with the whole dash and not its visible
                                                    // part, so a dash cut by the border of the view
                                                    // still has to be drawn from its true start.
                                                    return std::abs(line.from.x - dashStart) < 1e-9 &&
                                                           std::abs(line.to.x - dashEnd) < 1e-9;
                                                }))
                    << "dash " << index << " is drawn as itself";
            } else {
                ++crowded;
                // For a crowded dash it is enough that its middle is covered, since several of
                // them may share one longer line.
                const double middle = (a.x + b.x) / 2;
                EXPECT_TRUE(std::ranges::any_of(top,
                                                [&](const RecordingDraw::Line& line) {
                                                    return std::min(line.from.x, line.to.x) <= middle &&
                                                           std::max(line.from.x, line.to.x) >= middle;
                                                }))
                    << "dash " << index << " lies on a line that is drawn";
            }
        }
        EXPECT_GE(wide, 3) << "the view shows dashes wide apart near the eye";
        // Fewer lines than dashes in sight proves that some were merged, which the checks dash by
        // dash would not notice if every one were drawn separately.
        EXPECT_LT(top.size(), wide + crowded) << "and crowded towards the far end, where they are not all drawn";
    }
}
