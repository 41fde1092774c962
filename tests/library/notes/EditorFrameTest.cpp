/*
 * Binds note editors to MText and single-line text entities and compares the frame, location,
 * rotation and axes they work out with numbers that can be followed by hand. The fixture's bind
 * sets the working plane, initializes the editor and creates it for an entity; tests then read the
 * editor's members directly or call calculateBoundaryRect, generateBoundary or updateWYSIWYG to
 * have the frame worked out again. The stored wysiwyg setting in host and the UCSORTHOVIEW
 * variable in the drawing decide whether an editor follows its entity or lies flat, so they have
 * to be set before bind. Two tests at the end need no editor and exercise the box and cell corner
 * helpers alone.
 */
#include "ContentsTestSupport.h"

#include "notes/LuNoteCellText.h"
#include "notes/LuNoteEditorAxes.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"

#include <gmock/gmock.h>

#include <numbers>

using namespace testing;

namespace {

// Tables below give angles in degrees for reading; the entities and the editor work in radians, so
// each angle is multiplied by this on its way in.
constexpr double kDegree = std::numbers::pi / 180;

// Lets a direction be compared with the IsNear matcher, which the tests otherwise use on points.
TestPoint asPoint(const OdGeVector3d& vector)
{
    return TestPoint(vector.x, vector.y, vector.z);
}

/// Editors bound to notes and texts of the model, whose working plane is world XY.
class EditorFrameTest : public NoteContentsTest {
protected:
    // The entity goes into m_bound first, because callers such as bind(note("abc")) pass a
    // temporary that would otherwise lose its last reference here. The plane's normal, x and y
    // axes are set before initialize and createEditor, so the editor already knows its plane when
    // it is given the entity.
    CLuNoteEditorPtr bind(OdDbEntity* entity, int mode = CLuNoteEditor::kMText)
    {
        OdDbEntityPtr held = entity;
        m_bound.push_back(held);
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, OdGeVector3d::kYAxis);
        editor->initialize(&host, held, mode);
        editor->createEditor(held);
        return editor;
    }

    // Attachments run from 1 at the top left to 9 at the bottom right, three to a row, and are
    // cast to the enumeration unchecked. A width of 0 makes a note that does not wrap.
    static OdDbMTextPtr note(const OdString& contents, int attachment = 1, double width = 0,
                             const TestPoint& location = {10, 10})
    {
        const OdDbMTextPtr mtext = mtextWith(contents);
        mtext->setAttachment(static_cast<OdDbMText::AttachmentPoint>(attachment));
        mtext->setWidth(width);
        mtext->setLocation(location);
        return mtext;
    }

    // The frame's corners run round the rectangle: 0 top left, 1 top right, 2 bottom right, 3
    // bottom left. The distance is measured between points, so it holds for a turned frame too.
    static double lengthOfTopEdge(const CLuNoteEditor& editor)
    {
        return editor.m_frame.rectangle()[0].distanceTo(editor.m_frame.rectangle()[1]);
    }

    // Holds a reference to each entity passed to bind until the fixture goes.
    std::vector<OdDbEntityPtr> m_bound;
};

// The frame is 2.5 high and 0.25 wide, and the attachment says which of its points lies on the
// location (10, 10). For attachment 5 that is the centre, so the left side is at 10 - 0.125 =
// 9.875 and the top at 10 + 1.25 = 11.25; for 9 it is the bottom right, giving 9.75 and 12.5.
// m_width stays 0 as the mark of a note that does not wrap, while m_definedWidth carries the width
// of the frame.
TEST_F(EditorFrameTest, AnEmptyNoteThatDoesNotWrapIsATenthAsWideAsHighAndHeldByItsAttachment)
{
    host.stored.wysiwyg = false;
    const struct {
        int attachment;
        double frameLeft; // of the frame's corners
        double top;
    } rows[] = {
        {1, 10, 10}, {2, 9.875, 10}, {3, 9.75, 10}, {5, 9.875, 11.25}, {7, 10, 12.5}, {9, 9.75, 12.5},
    };
    for (const auto& row : rows) {
        const CLuNoteEditorPtr editor = bind(note("", row.attachment));
        EXPECT_EQ(editor->m_attachment, row.attachment);
        EXPECT_DOUBLE_EQ(editor->m_definedHeight, 2.5) << row.attachment;
        EXPECT_DOUBLE_EQ(editor->m_definedWidth, 0.25) << row.attachment;
        EXPECT_DOUBLE_EQ(editor->m_width, 0) << "it does not wrap";
        EXPECT_THAT(editor->m_frame.rectangle()[0], IsNear({row.frameLeft, row.top})) << row.attachment;
        // The corner that layout holds the text by lies on the line of the location: left, centre or right.
        EXPECT_NEAR(editor->m_frame.topLeft().x, 10, 1e-12) << row.attachment;
        EXPECT_THAT(editor->m_location, IsNear({10, 10}));
    }

    const OdDbMTextPtr empty = note("", 1);
    const CLuNoteEditorPtr moved = bind(empty);
    // The editor's own attachment and the one passed to the calculation are changed together, as
    // happens when the user picks another.
    moved->m_attachment = 5;
    moved->calculateBoundaryRect(5, empty);
    EXPECT_DOUBLE_EQ(moved->m_width, 0) << "nor does it once another attachment holds it";
    EXPECT_DOUBLE_EQ(moved->m_definedWidth, 0.25);
}

// Both settings of wysiwyg must give the same frame, since the note's width of 40 counts and not
// the length of "abc".
TEST_F(EditorFrameTest, ANoteThatWrapsIsAsWideAsItsWidthWhateverItsLinesNeed)
{
    for (const bool wysiwyg : {false, true}) {
        host.stored.wysiwyg = wysiwyg;
        const CLuNoteEditorPtr editor = bind(note("abc", 1, 40, {0, 0}));
        EXPECT_DOUBLE_EQ(editor->m_width, 40) << wysiwyg;
        EXPECT_NEAR(lengthOfTopEdge(*editor), 40, 1e-9) << wysiwyg;
        EXPECT_THAT(editor->m_frame.rectangle()[0], IsNear({0, 0})) << wysiwyg;
        EXPECT_TRUE(editor->m_hasText);
    }
}

// An aligned editor takes over the note's turn; a flat one has rotation 0. The rows put 30 and 350
// degrees on the aligned side and 90 and 300 on the flat side, so 350 counts as 10 degrees short
// of level. They do not pin down the angle at which the change happens.
TEST_F(EditorFrameTest, ANoteTurnedFarFromLevelLiesFlatUnlessWysiwygOrSeenFromBelow)
{
    const struct {
        double degrees;
        bool wysiwyg;
        int orthographicView;
        bool aligned;
        double rotation;
    } rows[] = {
        {30, false, 0, true, 30},
        {90, false, 0, false, 0},
        {90, true, 0, true, 90},
        {300, false, 0, false, 0},
        {350, false, 0, true, 350},
        // Looking up from below, the editor cannot lie in the plane it is seen through, and it reads the other way.
        {90, false, 2, true, -90},
    };
    for (const auto& row : rows) {
        // Both settings outlive the editor of one row, so each row writes them again rather than
        // inherit those of the row before.
        host.stored.wysiwyg = row.wysiwyg;
        database()->set(OdVar::UCSORTHOVIEW, std::int16_t(row.orthographicView));
        const OdDbMTextPtr mtext = note("abc");
        mtext->setRotation(row.degrees * kDegree);
        const CLuNoteEditorPtr editor = bind(mtext);
        EXPECT_EQ(editor->m_entityAligned, row.aligned) << row.degrees << " " << row.wysiwyg;
        EXPECT_NEAR(editor->m_rotation, row.rotation * kDegree, 1e-9) << row.degrees << " " << row.wysiwyg;
        OdGeVector3d along = OdGeVector3d::kXAxis;
        // The expected direction is turned by the note's own angle and not by the rotation column.
        // The two part in the last row, where the text runs along +90 degrees although m_rotation
        // is -90.
        along.rotateBy((row.aligned ? row.degrees : 0) * kDegree, OdGeVector3d::kZAxis);
        EXPECT_THAT(asPoint(editor->m_textDirection), IsNear(asPoint(along))) << row.degrees;
        // The frame's sides follow the text.
        EXPECT_NEAR(editor->m_yDirection.dotProduct(editor->m_textDirection), 0, 1e-9) << row.degrees;
    }
}

// Same rule as for notes, with one difference: seen from below, a text keeps rotation +90 where a
// note gets -90. The row with view 1 shows that an orthographic view is not enough by itself to
// align the editor; it takes view 2.
TEST_F(EditorFrameTest, ATextTurnedFarFromLevelLiesFlatUnlessWysiwygOrSeenFromBelow)
{
    const struct {
        double degrees;
        bool wysiwyg;
        int orthographicView;
        bool aligned;
        double rotation;
    } rows[] = {
        {20, false, 0, true, 20},
        {90, false, 0, false, 0},
        {90, true, 0, true, 90},
        {90, false, 1, false, 0},
        // Looking up from below, the editor cannot lie in the plane it is seen through.
        {90, false, 2, true, 90},
    };
    for (const auto& row : rows) {
        host.stored.wysiwyg = row.wysiwyg;
        database()->set(OdVar::UCSORTHOVIEW, std::int16_t(row.orthographicView));
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        text->setTextString("abc");
        text->setRotation(row.degrees * kDegree);
        const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
        // The text's frame is worked out again after binding, and the values below are those that
        // this call leaves.
        editor->generateBoundary(nullptr, false, false, false);
        // Called only in the failure branch of an expectation, so the strings are not built while
        // the test passes.
        const auto trace = [&] { return std::to_string(row.degrees) + " " + std::to_string(row.orthographicView); };
        EXPECT_EQ(editor->m_entityAligned, row.aligned) << trace();
        EXPECT_NEAR(editor->m_rotation, row.rotation * kDegree, 1e-9) << trace();
        // The frame stands up across the text as it is shown.
        OdGeVector3d up = OdGeVector3d::kYAxis;
        // Here the shown rotation is the right one to use: a text of 90 degrees that lies flat has
        // its up direction along plain y, while one aligned at 20 degrees has it at 110.
        up.rotateBy(row.rotation * kDegree, OdGeVector3d::kZAxis);
        EXPECT_THAT(asPoint(editor->m_yDirection), IsNear(asPoint(up))) << trace();
    }
}

// A normal along -z turns the note's back to the working plane. The flat editor keeps the plane's
// own normal (0, 0, 1); the aligned one takes the note's normal, and its shown rotation is then
// half a turn less than m_actualRotation.
TEST_F(EditorFrameTest, ANoteSeenFromBehindLiesFlatUnlessWysiwygWhichTurnsItOver)
{
    const auto upsideDown = [this](bool wysiwyg) {
        host.stored.wysiwyg = wysiwyg;
        const OdDbMTextPtr mtext = note("abc");
        mtext->setNormal(-OdGeVector3d::kZAxis);
        return bind(mtext);
    };
    const CLuNoteEditorPtr flat = upsideDown(false);
    EXPECT_FALSE(flat->m_entityAligned);
    EXPECT_THAT(asPoint(flat->m_normal), IsNear({0, 0, 1}));

    // Set after the flat editor has been bound, so the first half runs with the drawing's initial
    // view.
    database()->set(OdVar::UCSORTHOVIEW, std::int16_t(1));
    const CLuNoteEditorPtr turned = upsideDown(true);
    EXPECT_TRUE(turned->m_entityAligned);
    EXPECT_THAT(asPoint(turned->m_normal), IsNear({0, 0, -1}));
    EXPECT_NEAR(turned->m_rotation, turned->m_actualRotation - std::numbers::pi, 1e-12);
}

// The three attachments must give a frame centred on the same point (50, 50), unlike a plain note,
// whose attachment point is what lies on the location. Afterwards m_location is moved to the
// frame's matching point: corner 0 for attachment 1, corner 2 for 9, the centre for 5. Though the
// note's width is 0, m_width takes the defined width here and is not left at 0.
TEST_F(EditorFrameTest, DimensionTextIsCentredOnItsLocationWhichBecomesTheFramesAttachmentPoint)
{
    for (const int attachment : {1, 5, 9}) {
        const CLuNoteEditorPtr editor = bind(note("<>", attachment, 0, {50, 50}), CLuNoteEditor::kDimensionText);
        // The middle of the diagonal from top left to bottom right, which is the centre at any
        // turn of the frame.
        const OdGePoint3d centre =
            editor->m_frame.rectangle()[0] + (editor->m_frame.rectangle()[2] - editor->m_frame.rectangle()[0]) / 2;
        EXPECT_THAT(centre, IsNear({50, 50})) << attachment;
        EXPECT_DOUBLE_EQ(editor->m_width, editor->m_definedWidth);
        EXPECT_GT(editor->m_width, 0);
        const OdGePoint3d expected = attachment == 1   ? editor->m_frame.rectangle()[0]
                                     : attachment == 9 ? editor->m_frame.rectangle()[2]
                                                       : centre;
        EXPECT_THAT(editor->m_location, IsNear(expected)) << attachment;
    }
}

// Changing the attachment must not make the text jump. The frame stays with its top left at (0,
// 0), and with width 20 and height h the location moves to (20, -h) for attachment 9 and to (10,
// -h/2) for 5.
TEST_F(EditorFrameTest, AnotherAttachmentKeepsTheTopLeftCornerAndMovesTheLocation)
{
    host.stored.wysiwyg = false;
    const OdDbMTextPtr mtext = note("abc", 1, 20, {0, 0});
    const CLuNoteEditorPtr editor = bind(mtext);
    const OdGePoint3d topLeft = editor->m_frame.rectangle()[0];
    const double height = editor->m_frame.rectangle()[0].distanceTo(editor->m_frame.rectangle()[3]);
    // The height comes from the text and is not known beforehand; were it 0, top and bottom
    // corners would coincide and the checks below would prove little.
    ASSERT_GT(height, 0);
    editor->m_attachment = 9;
    editor->calculateBoundaryRect(9, mtext);
    EXPECT_THAT(editor->m_frame.rectangle()[0], IsNear(topLeft));
    EXPECT_NEAR(editor->m_definedHeight, height, 1e-9) << "a note of no height of its own is as high as its text";
    EXPECT_THAT(editor->m_frame.topLeft(), IsNear(topLeft));
    EXPECT_THAT(editor->m_location, IsNear(editor->m_frame.rectangle()[2]));
    EXPECT_DOUBLE_EQ(editor->m_width, 20);
    // m_attachment is still 9 at this point, so this also shows that the location follows the
    // number passed in.
    editor->calculateBoundaryRect(5, mtext);
    EXPECT_THAT(editor->m_location, IsNear(editor->m_frame.rectangle()[0] +
                                           (editor->m_frame.rectangle()[2] - editor->m_frame.rectangle()[0]) / 2));
}

// An aligned text gets its turn from the line between its two points. At 100 degrees it is laid
// level without wysiwyg and follows the line with it; at 20 degrees it follows the line either
// way. Its top edge is 0.2 long and does not stretch over the 10 units between the points.
TEST_F(EditorFrameTest, AlignedTextHasAFixedFrameAndLiesLevelUnlessWysiwyg)
{
    const auto alignedAt = [this](double degrees, bool wysiwyg) {
        host.stored.wysiwyg = wysiwyg;
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        text->setTextString("abc");
        text->setHorizontalMode(OdDb::kTextAlign);
        // A point 10 units from the origin in the wanted direction; the text's position is left at
        // its default there.
        text->setAlignmentPoint({10 * std::cos(degrees * kDegree), 10 * std::sin(degrees * kDegree), 0});
        const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
        editor->generateBoundary(nullptr, false, false, false);
        return editor;
    };
    const CLuNoteEditorPtr level = alignedAt(100, false);
    EXPECT_EQ(level->m_attachment, CLuNoteEditor::kAligned);
    EXPECT_NEAR(level->m_rotation, 0, 1e-12);
    EXPECT_NEAR(lengthOfTopEdge(*level), 0.2, 1e-12);
    EXPECT_NEAR(alignedAt(100, true)->m_rotation, 100 * kDegree, 1e-9);
    EXPECT_NEAR(alignedAt(20, false)->m_rotation, 20 * kDegree, 1e-9);
}

// In a working plane turned about the view, a text's or a note's turn is told from the plane's x axis; an aligned
// text's from its own two points, whatever the plane.
TEST_F(EditorFrameTest, ATextOrNoteInATurnedPlaneIsTurnedFromThePlanesAxisAndAnAlignedTextByItsPoints)
{
    host.stored.wysiwyg = false;
    const OdGeVector3d planeX(std::cos(30 * kDegree), std::sin(30 * kDegree), 0);
    {
        // The block lets go of the viewport, which is open for write, before an editor is bound
        // and needs to read the new plane.
        const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
        viewport->queryX<OdAbstractViewPE>()->setUcs(viewport,
                                                     {{0, 0, 0}, planeX, OdGeVector3d::kZAxis.crossProduct(planeX)});
    }
    // Both texts stand at 40 degrees in the world and the plane's x axis at 30. The plain one is
    // therefore turned 40 - 30 = 10 degrees, while the aligned one keeps the 40 degrees of its
    // points.
    const struct {
        const char* what;
        OdDb::TextHorzMode mode;
        double rotation;
    } rows[] = {{"plain", OdDb::kTextLeft, 10}, {"aligned", OdDb::kTextAlign, 40}};
    for (const auto& [what, mode, rotation] : rows) {
        SCOPED_TRACE(what);
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setHeight(2.5);
        text->setTextString("abc");
        text->setRotation(40 * kDegree);
        text->setHorizontalMode(mode);
        // Set for both rows, so the horizontal mode is the one thing that differs between the two
        // texts.
        text->setAlignmentPoint({10 * std::cos(40 * kDegree), 10 * std::sin(40 * kDegree), 0});
        const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
        editor->generateBoundary(nullptr, false, false, false);
        EXPECT_NEAR(editor->m_actualRotation, rotation * kDegree, 1e-9);
    }
    const OdDbMTextPtr mtext = note("abc");
    mtext->setRotation(40 * kDegree);
    EXPECT_NEAR(bind(mtext)->m_actualRotation, 10 * kDegree, 1e-9) << "a note";
}

// The new attachment is written into the text entity itself as vertical and horizontal modes, not
// just kept in the editor. Attachment 2 becomes top and centre, 7 becomes bottom and left.
TEST_F(EditorFrameTest, AnotherTextAttachmentRewritesTheTextsJustification)
{
    host.stored.wysiwyg = false;
    const OdDbTextPtr text = odNew<OdDbText>();
    text->setHeight(2.5);
    text->setTextString("abc");
    text->setPosition({3, 4, 0});
    const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);

    // Left on the baseline, the text's alignment point meant nothing: its position takes that place.
    editor->m_attachment = 2;
    editor->calculateBoundaryRect(2, text);
    EXPECT_EQ(text->verticalMode(), OdDb::kTextTop);
    EXPECT_EQ(text->horizontalMode(), OdDb::kTextCenter);
    EXPECT_THAT(text->alignmentPoint(), IsNear({3, 4}));
    EXPECT_THAT(editor->m_location, IsNear({3, 4}));
    // The frame hangs down from the location by the text height: 4 - 2.5 = 1.5.
    EXPECT_THAT(editor->m_frame.rectangle()[3], IsNear({3, 1.5}));
    EXPECT_THAT(editor->lineAt(0)->m_origin, IsNear({3, 4}));

    // Bottom left stands on the font's descent; the first line is one height above the location.
    editor->m_attachment = 7;
    editor->calculateBoundaryRect(7, text);
    EXPECT_EQ(text->verticalMode(), OdDb::kTextBottom);
    EXPECT_EQ(text->horizontalMode(), OdDb::kTextLeft);
    // Taken from the text's own style, since the descent depends on the font and cannot be written
    // down as a number. The first line then starts at 4 + descent + 2.5, which is 6.5 + descent.
    const double descent = textDescent(text->textStyle(), 2.5);
    EXPECT_GT(descent, 0);
    EXPECT_THAT(editor->m_location, IsNear({3, 4 + descent}));
    EXPECT_THAT(editor->m_frame.rectangle()[3], IsNear({3, 4 + descent}));
    EXPECT_THAT(editor->lineAt(0)->m_origin, IsNear({3, 6.5 + descent}));
    EXPECT_NEAR(lengthOfTopEdge(*editor), 0.25, 1e-12);
}

// At 90 degrees the note starts with a flat editor. Switching the setting and then updating must
// turn the rotation, the text direction and the marker together, or the ruler-like parts would
// disagree with the text.
TEST_F(EditorFrameTest, SwitchingWysiwygTurnsAFlatEditorToItsNote)
{
    host.stored.wysiwyg = false;
    const OdDbMTextPtr mtext = note("abc");
    mtext->setRotation(90 * kDegree);
    const CLuNoteEditorPtr editor = bind(mtext);
    editor->m_entity = mtext;
    ASSERT_FALSE(editor->m_entityAligned);

    editor->setWysiwyg(true);
    editor->updateWYSIWYG(false);
    EXPECT_TRUE(editor->m_entityAligned);
    EXPECT_NEAR(editor->m_rotation, 90 * kDegree, 1e-12);
    EXPECT_THAT(asPoint(editor->m_textDirection), IsNear({0, 1}));
    EXPECT_THAT(asPoint(editor->getMarker()->m_direction), IsNear({0, 1}));
    EXPECT_DOUBLE_EQ(editor->getMarker()->rotation(), 90 * kDegree);
}

// Offsets are measured from the lower left corner of a box 40 wide and 10 high. Attachment 6 is
// the third column of the middle row, so it gives (40, 5). The value 10 lies outside the three by
// three grid and gives the lower left corner, as 7 does.
TEST_F(EditorFrameTest, ABoxIsHeldByTheAttachmentsCornerSideOrCentre)
{
    const OdGeVector3d along = OdGeVector3d::kXAxis;
    const OdGeVector3d up = OdGeVector3d::kYAxis;
    const struct {
        int attachment;
        TestPoint offset;
    } rows[] = {
        {1, {0, 10}}, {2, {20, 10}}, {3, {40, 10}}, {4, {0, 5}},  {5, {20, 5}},
        {6, {40, 5}}, {7, {0, 0}},   {8, {20, 0}},  {9, {40, 0}}, {10, {0, 0}},
    };
    for (const auto& row : rows)
        EXPECT_THAT(asPoint(attachmentOffset(row.attachment, 40, 10, along, up)), IsNear(row.offset)) << row.attachment;
}

// The order is top left, top right, bottom left, bottom right, which differs from the frame's
// corners, where index 2 is the bottom right. The inputs are the corners already in order, swapped
// left for right, and reversed; each must come out the same.
TEST_F(EditorFrameTest, ACellsCornersAreOrderedByWhereTheyLie)
{
    const std::array<OdGePoint3d, 4> ordered{OdGePoint3d(0, 10, 0), OdGePoint3d(40, 10, 0), OdGePoint3d(0, 0, 0),
                                             OdGePoint3d(40, 0, 0)};
    const std::array<std::array<OdGePoint3d, 4>, 3> given{{
        ordered,
        {ordered[1], ordered[0], ordered[3], ordered[2]},
        {ordered[3], ordered[2], ordered[1], ordered[0]},
    }};
    for (const auto& corners : given)
        EXPECT_EQ(orderedCellCorners(corners), ordered);
}

} // namespace
