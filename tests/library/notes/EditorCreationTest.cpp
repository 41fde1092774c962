/*
 * Checks the state an editor is in once it has been given a text, a note, dimension text, a
 * multiline attribute or a table cell to edit. A test builds the entity, hands it to bind(), which
 * sets the axes, initializes the editor with a mode and creates it, and then reads the location,
 * frame, attachment, directions, styles or mask. Cells, attributes and dimension text describe
 * themselves through xdata, so helpers build such chains, and the cell tests work on a real table
 * in the test drawing. The editors of a test share one host, whose stored settings must be set
 * before binding and whose editor count, render mode and cursor carry over from one bind() to the
 * next.
 */
#include "ContentsTestSupport.h"

#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteEditorAxes.h"
#include "notes/dialogs/LuMTextParser.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"

#include <QWidget>

#include <gmock/gmock.h>

#include <numbers>

using namespace testing;

namespace {

// Radians in one degree: the tests write angles in degrees and multiply, as 60 * kDegree, because
// entity and editor take radians.
constexpr double kDegree = std::numbers::pi / 180;

// Turns a direction into a point so that IsNear can compare it within a tolerance; sines and
// cosines would seldom match exactly.
TestPoint asPoint(const OdGeVector3d& vector)
{
    return TestPoint(vector.x, vector.y, vector.z);
}

/// Editors bound to entities as the tracker binds them: axes of the working plane, then the entity, then what it
/// gives.
class EditorCreationTest : public NoteContentsTest {
protected:
    // The contents are not read in here as lines: a test that needs glyphs does so afterwards, as
    // cellEditorOf() does with parseTextString().
    CLuNoteEditorPtr bind(OdDbEntity* entity, int mode)
    {
        OdDbEntityPtr held = entity;
        // The fixture holds on to the entity, since callers may pass a temporary, as in
        // bind(mtextWith("a"), ...), which would otherwise be gone while the editor is still
        // looked at.
        m_bound.push_back(held);
        const CLuPlaneAxes plane = workingPlaneOf(database());
        CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        editor->setNormal(plane.normal(), plane.x, plane.y);
        editor->initialize(&host, held, mode);
        editor->createEditor(held);
        // Counted after the editor is made, so the first one is set up with the count still at its
        // starting value. The viewport and cursor tests tell a first editor from a later one, and
        // one of them sets the count back to 0 to begin a new edit.
        ++host.editors;
        return editor;
    }

    // The text is in no drawing until a test adds it, and it has no alignment point of its own.
    // The default height of 2.5 is behind most frame numbers below: a baseline at y = 20 gives a
    // top at 22.5.
    static OdDbTextPtr textAt(const TestPoint& position, const OdString& string = {}, double height = 2.5)
    {
        const OdDbTextPtr text = odNew<OdDbText>();
        text->setPosition(position);
        text->setHeight(height);
        text->setTextString(string);
        return text;
    }

    /// An MText with xdata of one application: each key followed by its value.
    static OdDbMTextPtr mtextWithXData(const OdString& application, const std::vector<OdResBufPtr>& items,
                                       const OdString& contents = "abc")
    {
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(2.5);
        mtext->setContents(contents);
        OdResBufBuilder chain;
        // The application name has to come first: xdata that follows it in the chain belongs to
        // that application.
        chain.add(OdResBuf::kDxfRegAppName, application);
        // The items go in flat and in the order given, so a test may repeat a key or put in one
        // that the editor does not look for.
        for (const OdResBufPtr& item : items)
            chain.add(item->restype(), item->value());
        mtext->setXData(chain.first());
        return mtext;
    }

    // key() and string() make the same kind of item; the two names merely show in a list which
    // string is a name and which is its value.
    static OdResBufPtr key(const char* name) { return OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, OdString(name)); }
    static OdResBufPtr string(const OdString& value) { return OdResBuf::newRb(OdResBuf::kDxfXdAsciiString, value); }
    // The code can be changed because the editor minds the width of some items: a cell's column
    // stored as a 16-bit integer is not read, while the 16-bit DualDiffLineStr of dimension text
    // is.
    static OdResBufPtr integer(int value, int code = OdResBuf::kDxfXdInteger32)
    {
        return OdResBuf::newRb(code, std::int64_t(value));
    }

    // Entities in the order they were bound. The last one is that of the newest editor, which lets
    // a test reach the note that cellEditorOf() makes internally.
    std::vector<OdDbEntityPtr> m_bound;

    /// A table away from the origin, so that text laid out from no place shows: every column ten wide, every row
    /// `rowHeight` high, "x" in the cell of row 1 and column 1. Left open for read.
    OdDbTablePtr addTableAwayFromTheOrigin(int rows, int columns, double rowHeight)
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(database());
        table->setPosition(OdGePoint3d(100, 50, 0));
        table->setSize(rows, columns);
        for (int column = 0; column < columns; ++column)
            table->setColumnWidth(column, 10);
        for (int row = 0; row < rows; ++row)
            table->setRowHeight(row, rowHeight);
        table->setTextString(1, 1, 0, "x");
        // Being in the drawing gives the table its object id and handle, and the handle is what
        // cellEditorOf() writes into the xdata.
        drawing.add(table);
        // Ends the write before an editor reaches the same table through its handle.
        table->downgradeOpen();
        return table;
    }

    /// An editor of the cell of row 1 and column 1 aligned as asked, with the cell's text read in.
    CLuNoteEditorPtr cellEditorOf(OdDbTable& table, OdDb::CellAlignment alignment)
    {
        // The table is handed over open for read, so it is opened for write just for the change of
        // alignment.
        table.upgradeOpen();
        table.setAlignment(1, 1, alignment);
        table.downgradeOpen();
        // The editor learns which cell it edits from this xdata alone: the table's handle as text,
        // then row and column as 32-bit integers. The note's default contents "abc" do not last,
        // because binding puts the cell's own text in their place.
        const OdDbMTextPtr mtext = mtextWithXData(
            "PE_TABLEXDATA", {key("TableHandle"), string(table.objectId().getHandle().ascii()), key("CurrentRow"),
                              integer(1), key("CurrentCol"), integer(1), key("Recursive"), integer(0)});
        const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kTableCell);
        // The reading mode is on for the parse alone, so that it is off again when a test goes on
        // to insert text.
        editor->m_modes.reading = true;
        editor->parseTextString();
        editor->m_modes.reading = false;
        return editor;
    }

    // Opens the viewport record anew at each call, so the answer is what the drawing holds now and
    // not an earlier copy.
    int viewportRenderMode() const
    {
        return OdDbViewportTableRecord::cast(database()->activeViewportId().openObject())->renderMode();
    }
    void setViewportRenderMode(int mode) const
    {
        // The record is held by a temporary, so it is released at the end of the statement, before
        // an editor touches the viewport.
        OdDbViewportTableRecord::cast(database()->activeViewportId().openObject(OdDb::kForWrite))->setRenderMode(mode);
    }
};

TEST_F(EditorCreationTest, AnEmptyBaselineTextGetsItsLocationAndAThinFrameOneHeightTall)
{
    // Baseline left at (10, 20) with a height of 2.5: the frame's foot is at y = 20 and its top at
    // 22.5, which is also the location.
    const OdDbTextPtr text = textAt({10, 20});
    const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);

    EXPECT_EQ(editor->m_attachment, CLuNoteEditor::kBaseLeft);
    EXPECT_THAT(editor->m_location, IsNear({10, 22.5}));
    // The corners run from top left to top right, bottom right and bottom left, and the first is
    // repeated to close the outline. Tests below rely on this: [0] is the top left, [2] the bottom
    // right and [3] the bottom left.
    EXPECT_THAT(editor->m_frame.rectangle(), ElementsAre(IsNear({10, 22.5}), IsNear({10.25, 22.5}), IsNear({10.25, 20}),
                                                         IsNear({10, 20}), IsNear({10, 22.5})));
    // With no glyphs to measure, the frame still gets a width, 0.25 here beside a height of 2.5.
    EXPECT_DOUBLE_EQ(editor->m_width, 0.25);
    EXPECT_DOUBLE_EQ(editor->m_definedWidth, 0.25);
    EXPECT_DOUBLE_EQ(editor->m_height, 2.5);
    EXPECT_DOUBLE_EQ(editor->m_definedHeight, 2.5);
    EXPECT_FALSE(editor->m_hasText);
    // An empty text has a line all the same, which gives the marker somewhere to stand.
    EXPECT_EQ(editor->lineCount(), 1);
    ASSERT_TRUE(editor->getMarker());
    EXPECT_DOUBLE_EQ(editor->getMarker()->height(), 2.5);
    // Two styles are there from the start, even with no text; giving the editor a new style later
    // replaces them and leaves the number at two.
    ASSERT_EQ(editor->m_styles.size(), 2);
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 2.5);
}

TEST_F(EditorCreationTest, AnEmptyTextIsHeldByItsPositionAtTheHeightItsJustificationNames)
{
    // A new text has no alignment point of its own yet: its position holds the frame, from its top, its middle
    // or its foot.
    const struct {
        OdDb::TextVertMode vertical;
        OdDb::TextHorzMode horizontal;
        // How far the location lies above the text's position: the whole height of 2.5 for top,
        // half of it, 1.25, for middle, nothing for the others. The frame's foot stays on the
        // position in each row.
        double rise;
    } rows[] = {{OdDb::kTextTop, OdDb::kTextLeft, 2.5},
                {OdDb::kTextVertMid, OdDb::kTextRight, 1.25},
                {OdDb::kTextBottom, OdDb::kTextLeft, 0},
                {OdDb::kTextBottom, OdDb::kTextCenter, 0},
                {OdDb::kTextBase, OdDb::kTextMid, 0}};
    for (const auto& row : rows) {
        const OdDbTextPtr text = textAt({10, 20});
        text->setVerticalMode(row.vertical);
        text->setHorizontalMode(row.horizontal);
        const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
        // The two modes are streamed out as numbers so that a failure names its row.
        EXPECT_THAT(editor->m_location, IsNear({10, 20 + row.rise})) << int(row.vertical) << " " << int(row.horizontal);
        EXPECT_THAT(editor->m_frame.rectangle()[3], IsNear({10, 20}))
            << int(row.vertical) << " " << int(row.horizontal);
    }
}

TEST_F(EditorCreationTest, TheTextsJustificationGivesTheAttachment)
{
    using V = OdDb::TextVertMode;
    using H = OdDb::TextHorzMode;
    const struct {
        V vertical;
        H horizontal;
        // Written as numbers to show the scheme: 1 to 9 count through top, middle and bottom, each
        // from left to right, 10 to 12 are the baseline ones, 13 to 15 are middle, aligned and
        // fitted on the baseline. A pair of modes that has no attachment gives 0, as bottom with
        // middle does, but vertical middle with horizontal middle counts as middle centre, 5.
        int attachment;
    } rows[] = {
        {OdDb::kTextBase, OdDb::kTextLeft, 10},  {OdDb::kTextBase, OdDb::kTextCenter, 11},
        {OdDb::kTextBase, OdDb::kTextRight, 12}, {OdDb::kTextBase, OdDb::kTextAlign, 14},
        {OdDb::kTextBase, OdDb::kTextMid, 13},   {OdDb::kTextBase, OdDb::kTextFit, 15},
        {OdDb::kTextBottom, OdDb::kTextLeft, 7}, {OdDb::kTextBottom, OdDb::kTextRight, 9},
        {OdDb::kTextBottom, OdDb::kTextMid, 0},  {OdDb::kTextVertMid, OdDb::kTextCenter, 5},
        {OdDb::kTextVertMid, OdDb::kTextMid, 5}, {OdDb::kTextVertMid, OdDb::kTextFit, 0},
        {OdDb::kTextTop, OdDb::kTextLeft, 1},    {OdDb::kTextTop, OdDb::kTextAlign, 0},
        {OdDb::kTextTop, OdDb::kTextFit, 0},
    };
    for (const auto& row : rows) {
        const OdDbTextPtr text = textAt({0, 0});
        text->setVerticalMode(row.vertical);
        text->setHorizontalMode(row.horizontal);
        // Aligned and fitted text runs between its position and its alignment point, so the two
        // must not coincide.
        text->setAlignmentPoint({5, 0, 0});
        EXPECT_EQ(bind(text, CLuNoteEditor::kSingleLineText)->m_attachment, row.attachment)
            << int(row.vertical) << " " << int(row.horizontal);
    }
}

TEST_F(EditorCreationTest, ATextOfManyWordsIsFramedByItsAlignmentPoint)
{
    // Top left: the frame hangs from the alignment point.
    const OdDbTextPtr top = textAt({0, 0}, "abc");
    top->setVerticalMode(OdDb::kTextTop);
    top->setAlignmentPoint({4, 6, 0});
    const CLuNoteEditorPtr hanging = bind(top, CLuNoteEditor::kSingleLineText);
    EXPECT_THAT(hanging->m_location, IsNear({4, 6}));
    // The top is at the alignment point's y = 6, so the foot is at 6 - 2.5 = 3.5. The position (0,
    // 0) plays no part.
    EXPECT_THAT(hanging->m_frame.rectangle()[3], IsNear({4, 3.5}));
    // A single-line text gives its height here though it is in no drawing; a note in the same
    // state gives 0.
    EXPECT_DOUBLE_EQ(hanging->baseHeight(), 2.5);

    // Baseline centre: the baseline runs through the alignment point and the frame rises from it, as for left text.
    const OdDbTextPtr centred = textAt({0, 0}, "abc");
    centred->setHorizontalMode(OdDb::kTextCenter);
    centred->setAlignmentPoint({4, 6, 0});
    const CLuNoteEditorPtr rising = bind(centred, CLuNoteEditor::kSingleLineText);
    EXPECT_EQ(rising->m_attachment, CLuNoteEditor::kBaseCenter);
    // The frame's left foot corner is at the alignment point itself although the text is centred:
    // the frame is not moved left by half its width. Its top is at 6 + 2.5 = 8.5.
    EXPECT_THAT(rising->m_frame.rectangle()[3], IsNear({4, 6}));
    EXPECT_THAT(rising->m_frame.rectangle()[0], IsNear({4, 8.5}));
    EXPECT_THAT(rising->m_location, IsNear({4, 8.5}));

    // Bottom left: the frame stands on the font's descent above the alignment point.
    const OdDbTextPtr bottom = textAt({0, 0}, "abc");
    bottom->setVerticalMode(OdDb::kTextBottom);
    bottom->setAlignmentPoint({4, 6, 0});
    const CLuNoteEditorPtr standing = bind(bottom, CLuNoteEditor::kSingleLineText);
    // The descent depends on the font, so it is measured from the frame and merely held between
    // bounds: clearly above zero and less than the text height.
    const double descent = standing->m_frame.rectangle()[3].y - 6;
    EXPECT_GT(descent, 0.1);
    EXPECT_LT(descent, 2.5);
    // For bottom text the location is the frame's foot, where for top and baseline text it is the
    // frame's top.
    EXPECT_THAT(standing->m_location, IsNear(standing->m_frame.rectangle()[3]));
}

TEST_F(EditorCreationTest, ATextTurnedFarFromLevelLiesFlatUnlessWysiwyg)
{
    // Has to be set before binding, because initialize() takes the settings over from the host.
    host.stored.wysiwyg = false;
    const OdDbTextPtr steep = textAt({0, 0}, "abc");
    steep->setRotation(60 * kDegree);
    // 60 degrees is beyond the limit of 45, so without wysiwyg the editor is laid level.
    const CLuNoteEditorPtr flat = bind(steep, CLuNoteEditor::kSingleLineText);
    EXPECT_FALSE(flat->m_entityAligned);
    EXPECT_DOUBLE_EQ(flat->m_rotation, 0);
    EXPECT_THAT(asPoint(flat->m_xDirection), IsNear({1, 0}));
    EXPECT_THAT(asPoint(flat->m_yDirection), IsNear({0, 1}));

    // In a drawing the turn stays the text's, less the plane's, which is world XY.
    drawing.add(steep);
    // This is the same text bound a second time. What differs is that it is now in a drawing, so
    // 60 degrees less the plane's 0 remain even without wysiwyg.
    EXPECT_NEAR(bind(steep, CLuNoteEditor::kSingleLineText)->m_rotation, 60 * kDegree, 1e-12);

    host.stored.wysiwyg = true;
    // This text has no rotation; it is there to show that a level one counts as aligned under
    // wysiwyg as well.
    const CLuNoteEditorPtr turned = bind(textAt({0, 0}, "abc").get(), CLuNoteEditor::kSingleLineText);
    const OdDbTextPtr wysiwyg = textAt({0, 0}, "abc");
    wysiwyg->setRotation(60 * kDegree);
    const CLuNoteEditorPtr along = bind(wysiwyg, CLuNoteEditor::kSingleLineText);
    EXPECT_TRUE(along->m_entityAligned);
    EXPECT_NEAR(along->m_rotation, 60 * kDegree, 1e-12);
    // The cosine and sine of 60 degrees, 0.5 and about 0.866.
    EXPECT_THAT(asPoint(along->m_xDirection), IsNear({0.5, std::sqrt(3.0) / 2}));
    EXPECT_THAT(asPoint(along->m_textDirection), IsNear({0.5, std::sqrt(3.0) / 2}));
    EXPECT_TRUE(turned->m_entityAligned);
}

TEST_F(EditorCreationTest, FortyFiveDegreesStillCountAsLevel)
{
    host.stored.wysiwyg = false;
    // The turn is measured from level in either sense: 315 degrees is 45 the other way and still
    // passes, 314 is 46 and does not. The limit itself is included, so a strict comparison, or one
    // upset by rounding in the conversion to radians, would fail here.
    for (const auto& [degrees, aligned] : {std::pair{45.0, true}, {46.0, false}, {315.0, true}, {314.0, false}}) {
        const OdDbTextPtr text = textAt({0, 0}, "abc");
        text->setRotation(degrees * kDegree);
        EXPECT_EQ(bind(text, CLuNoteEditor::kSingleLineText)->m_entityAligned, aligned) << degrees;
    }
}

TEST_F(EditorCreationTest, AMirroredTextIsEditedFlatAndRunsBackwards)
{
    host.stored.wysiwyg = false;
    const OdDbTextPtr text = textAt({0, 0}, "abc");
    // The text is not rotated, so the mirroring alone is what makes the editor leave the entity's
    // alignment.
    text->mirrorInX(true);
    const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
    EXPECT_FALSE(editor->m_entityAligned);
    EXPECT_THAT(asPoint(editor->m_xDirection), IsNear({-1, 0}));
    EXPECT_THAT(asPoint(editor->m_textDirection), IsNear({-1, 0}));
    // The direction and the style both have to carry the mirroring: one makes the line run to the
    // left, the other marks the glyphs as backward.
    EXPECT_TRUE(editor->getCurrentOdGiTextStyle().isBackward());
}

TEST_F(EditorCreationTest, ANoteBringsItsMaskStyleAndHeight)
{
    // The note stays out of the drawing at first, which matters for the base height checked
    // further down.
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    mtext->setTextHeight(3);
    mtext->setLocation({5, 5, 0});
    mtext->setContents("abc");
    mtext->setBackgroundFill(true);
    mtext->setBackgroundFillColor(OdCmColor::fromIndex(3));
    mtext->setBackgroundScaleFactor(1.25);
    const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kMText);
    EXPECT_TRUE(editor->m_maskOn);
    EXPECT_TRUE(editor->m_maskShown);
    EXPECT_EQ(editor->m_maskColor, OdCmColor::fromIndex(3));
    // The mask's offset is the note's own background scale factor, carried over unchanged.
    EXPECT_DOUBLE_EQ(editor->m_maskOffset, 1.25);
    EXPECT_EQ(editor->m_textStyleId, mtext->textStyle());
    EXPECT_FALSE(editor->m_vertical);
    EXPECT_DOUBLE_EQ(editor->m_textHeight, 3);
    EXPECT_THAT(editor->m_location, IsNear({5, 5}));
    EXPECT_EQ(editor->m_attachment, 1);
    EXPECT_DOUBLE_EQ(editor->baseHeight(), 0) << "only a note of the drawing has a height to compare with";
    drawing.add(mtext);
    EXPECT_DOUBLE_EQ(bind(mtext, CLuNoteEditor::kMText)->baseHeight(), 3);
}

TEST_F(EditorCreationTest, ANoteWithoutAHeightIsEditedAtTheDrawingsTextHeight)
{
    // No height is set on the note below, so the 4 expected from the editor, its current style and
    // its marker can come from this variable alone.
    database()->set(OdVar::TEXTSIZE, 4.0);
    const OdDbMTextPtr mtext = odNew<OdDbMText>();
    const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kMText);
    EXPECT_DOUBLE_EQ(editor->m_textHeight, 4);
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 4);
    EXPECT_DOUBLE_EQ(editor->getMarker()->height(), 4);
}

/// Only a note without a height takes the drawing's: one of a height of its own keeps it however small, a note of a
/// drawing in inches say, also as it is framed anew.
TEST_F(EditorCreationTest, ANoteOfAHeightOfItsOwnKeepsItHoweverSmall)
{
    // Larger than each height tried, so an editor that fell back on the drawing's height would
    // show 4.
    database()->set(OdVar::TEXTSIZE, 4.0);
    for (const double height : {0.125, 1.0, 2.5}) {
        SCOPED_TRACE(height);
        const OdDbMTextPtr mtext = odNew<OdDbMText>();
        mtext->setTextHeight(height);
        mtext->setContents("abc");
        const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kMText);
        // Frames the note anew, a second point at which the drawing's height could wrongly replace
        // the note's own.
        editor->updateWYSIWYG(true);
        EXPECT_DOUBLE_EQ(editor->m_textHeight, height);
        EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), height);
        EXPECT_DOUBLE_EQ(editor->getMarker()->height(), height);
    }
}

/// A note given to an edit of a drawing that is not the active one, a note made there but not yet in it say, is edited
/// at that drawing's text height, not at that of the drawing shown.
TEST_F(EditorCreationTest, ANoteWithoutAHeightIsEditedAtTheTextHeightOfItsOwnDrawingWhileAnotherIsActive)
{
    // The two drawings get different heights, 4 here and 9 in the other, so the result tells which
    // of them was asked.
    database()->set(OdVar::TEXTSIZE, 4.0);
    CLuDocument* other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    // The test means something only if the added document has become the active one, so it stops
    // here otherwise.
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    other->GetDatabase()->set(OdVar::TEXTSIZE, 9.0);

    // The steps of bind() are written out because initialize() needs its fourth argument here, the
    // database the note belongs to. The local pointer keeps the note alive in place of m_bound; it
    // is declared before the editor and so outlives it.
    OdDbEntityPtr mtext = odNew<OdDbMText>();
    const CLuPlaneAxes plane = workingPlaneOf(database());
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    editor->setNormal(plane.normal(), plane.x, plane.y);
    editor->initialize(&host, mtext, CLuNoteEditor::kMText, database());
    editor->createEditor(mtext);
    ++host.editors;
    EXPECT_DOUBLE_EQ(editor->m_textHeight, 4);
    EXPECT_DOUBLE_EQ(editor->getCurrentOdGiTextStyle().textSize(), 4);
    EXPECT_DOUBLE_EQ(editor->getMarker()->height(), 4);
    // The height must not be looked up in the active drawing at this point either, which would
    // give 9.
    editor->updateWYSIWYG(true);
    EXPECT_DOUBLE_EQ(editor->m_textHeight, 4) << "framed anew as the display changes";
}

TEST_F(EditorCreationTest, TheModeDecidesWhatTheEntityMustBe)
{
    // A single-line text, which is the wrong class for the three modes tried first.
    OdDbEntityPtr text = textAt({0, 0});
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kTableCell, CLuNoteEditor::kMultilineAttribute}) {
        const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        // The refusal comes from initialize(), before anything is created, so createEditor() is
        // not needed to see it.
        EXPECT_THROW(editor->initialize(&host, text, mode), OdError_NotThatKindOfClass) << mode;
    }
    // Mode 7 is taken for a single-line text and the editor's mode becomes that, so later code
    // need not know the number.
    EXPECT_EQ(bind(text, 7)->m_mode, CLuNoteEditor::kSingleLineText);

    // The tracker's further modes are edited as notes, with a height to measure by.
    for (const int mode : {6, 8, 12}) {
        const CLuNoteEditorPtr editor = bind(mtextWith("abc"), mode);
        EXPECT_EQ(editor->m_mode, CLuNoteEditor::kMText) << mode;
        EXPECT_GT(editor->m_textHeight, 0) << mode;
    }
}

TEST_F(EditorCreationTest, ANewTextStyleReplacesTheEditorsStylesAndKeepsItsLines)
{
    const OdDbMTextPtr mtext = mtextWith("abc");
    const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kMText);
    // The lines now say "xy" while the note still says "abc". If createEditor() read the entity
    // again below, the lines would show it.
    read(*editor, "xy");
    const OdDbObjectId before = editor->m_textStyleId;

    const auto record = OdDbTextStyleTableRecord::createObject();
    record->setName("Notes");
    record->setFont("Liberation Serif", false, false, 0, 34);
    // The record must be in the drawing's style table first, since a note refers to its style by
    // object id.
    const OdDbObjectId notes = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    mtext->setTextStyle(notes);
    OdGiTextStyle chosen;
    // Fills the display style from the table record; this is what the editor is handed, apart from
    // the id set on the note.
    giFromDbTextStyle(notes, chosen);
    // A second createEditor() on the same editor, with no initialize() between, is how a change of
    // style arrives. Calling initialize() again would start a fresh edit.
    editor->createEditor(mtext, &chosen);

    EXPECT_EQ(editor->m_textStyleId, before) << "the tracker sets the new style itself";
    EXPECT_THAT(linesOf(*editor), ElementsAre("xy"));
    // Still two: the old default and current styles are replaced, not added to.
    ASSERT_EQ(editor->m_styles.size(), 2);
    EXPECT_EQ(editor->getDefaultOdGiTextStyle().styleName(), "Notes");
    EXPECT_EQ(editor->getCurrentOdGiTextStyle().styleName(), "Notes");
}

TEST_F(EditorCreationTest, ATextAndANoteAreEditedInTheirOwnTextStyle)
{
    // Not the drawing's current style, so that the editor shows only what the entity says.
    const auto record = OdDbTextStyleTableRecord::createObject();
    record->setName("Notes");
    record->setFont("Liberation Serif", false, false, 0, 34);
    const OdDbObjectId notes = database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    // Were the new style the standard one, an editor that ignored its entity could pass the checks
    // below.
    ASSERT_NE(database()->getTextStyleStandardId(), notes);

    const OdDbTextPtr text = textAt({0, 0}, "ab");
    text->setTextStyle(notes);
    const OdDbMTextPtr mtext = mtextWith("ab");
    mtext->setTextStyle(notes);
    // One loop covers both kinds of entity. The raw pointers stay good because text and mtext
    // above hold the objects.
    const std::pair<OdDbEntity*, int> entities[] = {{text.get(), CLuNoteEditor::kSingleLineText},
                                                    {mtext.get(), CLuNoteEditor::kMText}};
    for (const auto& [entity, mode] : entities) {
        const CLuNoteEditorPtr editor = bind(entity, mode);
        EXPECT_EQ(editor->m_textStyleId, notes) << mode;
        EXPECT_EQ(editor->getCurrentOdGiTextStyle().styleName(), "Notes") << mode;
    }
}

TEST_F(EditorCreationTest, AnEditWithoutItsEntityIsRefused)
{
    // A null pointer, to stand for an entity that could not be had.
    OdDbEntityPtr nothing;
    // These modes look at the entity's class in initialize(), so a null entity is refused there.
    for (const int mode : {CLuNoteEditor::kMText, CLuNoteEditor::kTableCell, CLuNoteEditor::kMultilineAttribute}) {
        const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        EXPECT_THROW(editor->initialize(&host, nothing, mode), OdError) << mode;
    }
    const CLuNoteEditorPtr text = CLuNoteEditor::createObject();
    // A single-line edit lets a null entity through at this stage and refuses it in
    // createEditor(), so a caller has to be ready for an error from either step.
    text->initialize(&host, nothing, CLuNoteEditor::kSingleLineText);
    EXPECT_THROW(text->createEditor(nothing), OdError);
}

TEST_F(EditorCreationTest, AFreshEditStartsWithNoSelectionAndTheTrackersSettings)
{
    host.stored.wysiwyg = false;
    host.stored.autoCaps = true;
    const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
    // Traces of an earlier edit are put in by hand, here and in the cursor, so that the checks
    // show initialize() clearing them and not just the values of a new object.
    editor->m_dirty = editor->m_modes.pasting = editor->m_overwrite = true;
    editor->m_cursor.moveTo(4, 4);
    OdDbEntityPtr mtext = mtextWith("abc");
    editor->initialize(&host, mtext, CLuNoteEditor::kMText);
    // In all six places -1 means that there is none: neither a selection's start or end nor an
    // anchor for extending it. The cursor itself goes back to 0, 0.
    EXPECT_THAT(
        (std::array{editor->m_cursor.selStartGlyph(), editor->m_cursor.selStartLine(), editor->m_cursor.selEndGlyph(),
                    editor->m_cursor.selEndLine(), editor->m_shiftAnchorGlyph, editor->m_shiftAnchorLine}),
        Each(-1));
    EXPECT_EQ(editor->m_cursor.line(), 0);
    EXPECT_EQ(editor->m_cursor.glyph(), 0);
    EXPECT_FALSE(editor->m_dirty);
    EXPECT_FALSE(editor->m_modes.pasting);
    EXPECT_FALSE(editor->m_overwrite);
    EXPECT_TRUE(editor->m_layout.enabled());
    // Until dimension xdata brings a measurement, the text used for it is the placeholder itself.
    EXPECT_EQ(editor->m_measurementText, "<>");
    EXPECT_EQ(editor->m_tabDragState, -1);
    // The two settings differ from each other, and both must match what was stored in the host
    // above.
    EXPECT_FALSE(editor->m_settings.wysiwyg);
    EXPECT_TRUE(editor->m_settings.autoCaps);
    EXPECT_EQ(editor->m_database, database());

    // An editor for the find dialog keeps the display settings it has.
    const CLuNoteEditorPtr forFind = CLuNoteEditor::createObject();
    // Must be called before initialize(), which would otherwise take the host's settings. The host
    // still has wysiwyg off, so finding it on proves that the editor's own value was kept.
    forFind->setFromDlgFind();
    forFind->setWysiwyg(true);
    forFind->initialize(&host, mtext, CLuNoteEditor::kMText);
    EXPECT_TRUE(forFind->getWysiwyg());
}

TEST_F(EditorCreationTest, AMultilineAttributeKnowsItsDefinition)
{
    // The handle is text in hexadecimal: "1A2" is 0x1A2, or 418. The pair named Other comes first
    // to show that a key the editor does not look for is passed over together with its value.
    const OdDbMTextPtr mtext =
        mtextWithXData("PE_ATTDEFXDATA", {key("Other"), string("x"), key("ATTDEFHandle"), string("1A2")});
    EXPECT_EQ(bind(mtext, CLuNoteEditor::kMultilineAttribute)->m_ownerHandle, OdDbHandle(0x1A2));
    // A plain note has no such xdata, and its owner stays null.
    EXPECT_TRUE(bind(mtextWith("abc"), CLuNoteEditor::kMText)->m_ownerHandle.isNull());
}

TEST_F(EditorCreationTest, DimensionTextTakesItsMeasurementsAndTheAlternatePlaceholder)
{
    // The alternate text may come in several pieces under the same key, which are joined in order:
    // "[317.5]" and " mm" give "[317.5] mm".
    const OdDbMTextPtr mtext = mtextWithXData(
        "PE_DIMMEASUREMENT",
        {key("MeasurementStr"), string("12.50"), key("AltMeasurementStr"), string("[317.5]"), key("AltMeasurementStr"),
         string(" mm"), key("DualDiffLineStr"), integer(1, OdResBuf::kDxfXdInteger16), key("hasAlternateDimension"),
         integer(1), key("dimensionHandle"), string("2B")},
        "<>");
    const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kDimensionText);
    EXPECT_EQ(editor->m_measurementText, "12.50");
    EXPECT_EQ(editor->m_altMeasurementText, "[317.5] mm");
    EXPECT_TRUE(editor->m_dualDiffLine);
    EXPECT_EQ(editor->m_ownerHandle, OdDbHandle(0x2B));
    // Binding changes the note itself: with alternate units on, "[]" is put after "<>", and since
    // DualDiffLineStr is 1 the break \X goes between them.
    EXPECT_EQ(mtext->contents(), "<>\\X[]");

    // An empty piece wipes out what came before it: "[1]" followed by "" gives "" and not "[1]".
    const OdDbMTextPtr cleared = mtextWithXData(
        "PE_DIMMEASUREMENT", {key("AltMeasurementStr"), string("[1]"), key("AltMeasurementStr"), string("")}, "<>");
    EXPECT_EQ(bind(cleared, CLuNoteEditor::kDimensionText)->m_altMeasurementText, "");
}

TEST_F(EditorCreationTest, TheAlternatePlaceholderFollowsTheMeasurementOnce)
{
    // Each row gives the contents before binding, whether the alternate text has a line of its
    // own, and the contents after. The placeholder goes right behind "<>" and not at the end, so
    // "R<> max" becomes "R<>[] max". Contents without "<>" stay as they are.
    const struct {
        const char* contents;
        int ownLine;
        const char* placed;
    } rows[] = {
        {"<>", 0, "<>[]"},
        {"<>", 1, "<>\\X[]"},
        {"<>[]", 1, "<>\\X[]"},
        {"<>[]", 0, "<>[]"},
        // A break that is there already is not doubled at the next edit.
        {"<>\\X[]", 1, "<>\\X[]"},
        {"Length []", 1, "Length []"},
        {"R<> max", 0, "R<>[] max"},
    };
    for (const auto& row : rows) {
        const OdDbMTextPtr mtext = mtextWithXData(
            "PE_DIMMEASUREMENT",
            {key("hasAlternateDimension"), integer(1), key("DualDiffLineStr"), integer(row.ownLine)}, row.contents);
        // The editor is not kept, because the outcome is in the note's contents.
        bind(mtext, CLuNoteEditor::kDimensionText);
        EXPECT_EQ(mtext->contents(), row.placed) << row.contents << " " << row.ownLine;
    }
    // Nothing in this xdata says that there is an alternate dimension, so no placeholder may
    // appear.
    const OdDbMTextPtr single = mtextWithXData("PE_DIMMEASUREMENT", {key("MeasurementStr"), string("3")}, "<>");
    bind(single, CLuNoteEditor::kDimensionText);
    EXPECT_EQ(single->contents(), "<>") << "without alternate units";
}

TEST_F(EditorCreationTest, ATableCellIsEditedAsANoteInTheCellAndStoredBackIntoIt)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(database());
    table->setSize(3, 4);
    for (int column = 0; column < 4; ++column)
        table->setColumnWidth(column, 10);
    for (int row = 0; row < 3; ++row)
        table->setRowHeight(row, 2);
    // Row 2 and column 3 are the last ones of the table, and their numbers differ, so swapping
    // them would show.
    table->setTextString(2, 3, 0, "x");
    table->setAlignment(2, 3, OdDb::kMiddleCenter);
    const OdDbObjectId tableId = drawing.add(table);
    table->downgradeOpen();

    const OdDbMTextPtr mtext =
        mtextWithXData("PE_TABLEXDATA", {key("TableHandle"), string(tableId.getHandle().ascii()), key("CurrentRow"),
                                         integer(2), key("CurrentCol"), integer(3), key("Recursive"), integer(0)});
    const CLuNoteEditorPtr editor = bind(mtext, CLuNoteEditor::kTableCell);
    // The note was made with "abc"; binding has replaced that with the cell's text and taken over
    // the column's width and the cell's alignment.
    EXPECT_EQ(mtext->contents(), "x");
    EXPECT_DOUBLE_EQ(mtext->width(), 10);
    EXPECT_EQ(mtext->attachment(), OdDbMText::kMiddleCenter);
    OdGePoint3dArray corners;
    tableId.openAs<OdDbTable>()->getCellExtents(2, 3, false, corners);
    // Corner 0 is the top left and corner 3 the bottom right, so halfway between them is the
    // cell's centre, where a middle centre note is held.
    EXPECT_THAT(mtext->location(), IsNear((corners[0] + (corners[3] - corners[0]) / 2)));

    mtext->setContents("y");
    // What is stored is the note's contents as they are now. The last argument asks for a further
    // row: false leaves the table at 3 rows, true below brings it to 4.
    editor->UpdateTableText(2, 3, false);
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(2, 3), "y");
    mtext->setContents("z");
    editor->UpdateTableText(2, 3, true);
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(2, 3), "z");
    EXPECT_EQ(tableId.openAs<OdDbTable>()->numRows(), 4) << "a row is appended for the editor to go on in";

    // The text is stored through a dialog that is never shown. Its converter of the text and the drawing went on after
    // it, in place of the one of the toolbar that was open, or of none.
    EXPECT_EQ(CLuMTextParser::getInstance(), nullptr);
    // Plays the open toolbar's converter. The note and the document are the same ones the editor
    // works with, but the instance must still be this one after the text is stored.
    CLuMTextParser::createInstance(mtext, document);
    const CLuMTextParser* toolbars = CLuMTextParser::getInstance();
    // Both ways of storing are tried, because each of them could put another converter in its
    // place.
    for (const bool addRow : {false, true}) {
        editor->UpdateTableText(2, 3, addRow);
        EXPECT_EQ(CLuMTextParser::getInstance(), toolbars) << addRow;
    }
    // The instance is shared by the whole program and would otherwise be left over for the next
    // test.
    CLuMTextParser::destroyInstance();
}

TEST_F(EditorCreationTest, ATableThatFlowsUpwardsTakesTheCellsTextAndItsNewRowAsOneThatFlowsDown)
{
    const OdDbTablePtr table = addTableAwayFromTheOrigin(3, 3, 2);
    table->upgradeOpen();
    table->setFlowDirection(OdDb::kBtoT);
    table->downgradeOpen();
    const CLuNoteEditorPtr editor = cellEditorOf(*table, OdDb::kTopLeft);
    // The editor's entity is the note made in cellEditorOf(), so changing it stands for what a
    // user has typed.
    OdDbMText::cast(editor->m_entity)->setContents("up");
    editor->UpdateTableText(1, 1, true);
    // The cell is still found at row 1: the flow direction changes where rows are drawn, not how
    // they are numbered.
    EXPECT_EQ(table->textString(1, 1), "up");
    EXPECT_EQ(table->numRows(), 4) << "the row goes after the last one";
}

TEST_F(EditorCreationTest, ACellTakesTextUnlessItHoldsABlockOrItsContentIsLocked)
{
    const OdDbTablePtr table = addTableAwayFromTheOrigin(3, 3, 2);
    table->upgradeOpen();
    table->setCellType(2, 1, OdDb::kBlockCell);
    table->setCellState(0, 2, OdDb::kCellStateContentLocked);
    table->downgradeOpen();
    const CLuNoteEditorPtr editor = cellEditorOf(*table, OdDb::kTopLeft);
    // The row count is taken when the cell is bound. The cases below depend on it, because row 3
    // is one past the last and is let through as the row about to be added.
    ASSERT_EQ(editor->m_rowCount, 3);
    struct Case {
        int row;
        int column;
        bool takesText;
    };
    for (const auto& [row, column, takesText] : {Case{0, 0, true}, Case{2, 1, false}, Case{0, 2, false},
                                                 Case{3, 0, true} /* the row that a new row is about to be */}) {
        EXPECT_EQ(editor->isCurrentCelltype_Text(row, column), takesText) << row << ", " << column;
    }

    // A formula that refers to no object is a simple one.
    const OdDbFieldPtr sum = odNew<OdDbField>();
    // An expression made of numbers alone; the second field has an object reference nested in its
    // expression and is therefore not simple.
    sum->setFieldCode("%<\\AcExpr (1+2)>%");
    EXPECT_TRUE(editor->isSimpleFormula(sum));
    const OdDbFieldPtr referring = odNew<OdDbField>();
    referring->setFieldCode("%<\\AcExpr (%<\\_ObjId 123>%)>%");
    EXPECT_FALSE(editor->isSimpleFormula(referring));
    // A cell without a field may pass null, which has to give false.
    EXPECT_FALSE(editor->isSimpleFormula(nullptr));
}

TEST_F(EditorCreationTest, ATableCellsTextIsLaidOutInItsCellInsideTheMargins)
{
    const OdDbTablePtr table = addTableAwayFromTheOrigin(2, 3, 4);
    const OdDbObjectId tableId = table->objectId();
    const auto inCell = [&](OdDb::CellAlignment alignment) {
        const CLuNoteEditorPtr editor = cellEditorOf(*table, alignment);
        // Lays the lines out again now that the cell's text has been read in, so that the glyph
        // positions checked below are up to date.
        editor->recalculateLines();
        return editor;
    };
    // The expected frame is worked out from the table and not from the editor: the cell's corners
    // moved inwards by its margins. y grows upwards, so the top margin is subtracted at the top
    // and added at the bottom. The right and bottom margins are taken to equal the left and top
    // ones.
    OdGePoint3dArray cell;
    tableId.openAs<OdDbTable>()->getCellExtents(1, 1, true, cell);
    const double left = table->margin(1, 1, OdDb::kCellMarginLeft);
    const double top = table->margin(1, 1, OdDb::kCellMarginTop);
    const OdGePoint3d topLeft = cell[0] + OdGeVector3d(left, -top, 0);
    const OdGePoint3d bottomRight = cell[3] + OdGeVector3d(-left, top, 0);

    // The frame is the same for the three alignments; they move the text within it, not the frame.
    for (const OdDb::CellAlignment alignment : {OdDb::kTopLeft, OdDb::kMiddleCenter, OdDb::kBottomRight}) {
        SCOPED_TRACE(int(alignment));
        const CLuNoteEditorPtr editor = inCell(alignment);
        EXPECT_THAT(editor->m_frame.rectangle()[0], IsNear(topLeft));
        EXPECT_THAT(editor->m_frame.rectangle()[2], IsNear(bottomRight));
        ASSERT_EQ(editor->lineCount(), 1);
        ASSERT_GE(editor->lineAt(0)->glyphCount(), 1);
        // The glyph stands where its ink begins, which may reach a little into the margin.
        const OdGePoint3d glyph = editor->lineAt(0)->glyphAt(0)->position();
        EXPECT_GE(glyph.x, cell[0].x);
        EXPECT_LE(glyph.x, cell[3].x);
        EXPECT_GE(glyph.y, cell[3].y);
        EXPECT_LE(glyph.y, cell[0].y);
    }
}

TEST_F(EditorCreationTest, ACellsBackgroundIsTheEditorsMaskAndACellWithoutOneLeavesTheMaskAlone)
{
    const OdDbTablePtr table = addTableAwayFromTheOrigin(2, 3, 4);
    table->upgradeOpen();
    // Marks the cell as having no background at all, which is a flag of its own beside the colour.
    table->setBackgroundColorNone(1, 1, true);
    table->downgradeOpen();
    const CLuNoteEditorPtr bare = cellEditorOf(*table, OdDb::kTopLeft);
    EXPECT_FALSE(bare->m_maskShown);

    table->upgradeOpen();
    table->setBackgroundColor(1, 1, OdCmColor::fromIndex(3));
    // The flag set above has to be taken back as well, or the cell would still count as having no
    // background.
    table->setBackgroundColorNone(1, 1, false);
    table->downgradeOpen();
    const CLuNoteEditorPtr filled = cellEditorOf(*table, OdDb::kTopLeft);
    EXPECT_TRUE(filled->m_maskShown);
    // A factor of 1.0 leaves no border around the cell, unlike the 1.25 that the note above brings
    // along.
    EXPECT_DOUBLE_EQ(filled->m_maskOffset, 1.0);
    EXPECT_EQ(filled->m_maskColor, OdCmColor::fromIndex(3));
}

TEST_F(EditorCreationTest, AMergedCellIsAsWideAsItsColumnsAsHighAsItsOwnRowAndPlacedFromItsOwnCorner)
{
    // Columns start 10 wide and rows 3 high. The changes below give each column and row involved
    // its own size, so that a wrong one shows in the sum.
    const OdDbTablePtr table = addTableAwayFromTheOrigin(4, 4, 3);
    table->upgradeOpen();
    table->setColumnWidth(2, 11);
    table->setColumnWidth(3, 12);
    table->setRowHeight(1, 7);
    // Merges rows 1 to 2 and columns 1 to 3. The width is then 10 + 11 + 12 = 33, while the height
    // stays at row 1's 7 and does not become 7 + 3 = 10.
    table->mergeCells(1, 2, 1, 3);
    table->downgradeOpen();
    OdGePoint3dArray corners;
    table->getCellExtents(1, 1, false, corners);
    // Corner 2 is the bottom left, from which the places below are measured.
    const OdGePoint3d bottomLeft = corners[2];

    struct Case {
        OdDb::CellAlignment alignment;
        // How far the note is held to the right of and above that corner: 33 and 16.5 are the
        // whole and half the width, 7 and 3.5 the whole and half the row's height.
        double along;
        double up;
    };
    for (const Case& row : {Case{OdDb::kBottomRight, 33, 0}, Case{OdDb::kMiddleCenter, 16.5, 3.5},
                            Case{OdDb::kTopCenter, 16.5, 7}, Case{OdDb::kBottomLeft, 0, 0}}) {
        SCOPED_TRACE(int(row.alignment));
        cellEditorOf(*table, row.alignment);
        // The editor is dropped at once; the note it placed is found as the entity bound last.
        const OdDbMTextPtr mtext = OdDbMText::cast(m_bound.back());
        EXPECT_DOUBLE_EQ(mtext->width(), 10 + 11 + 12) << "the columns it is merged over";
        EXPECT_DOUBLE_EQ(mtext->height(), 7) << "its own row only";
        EXPECT_THAT(mtext->location(), IsNear(bottomLeft + OdGeVector3d(row.along, row.up, 0)));
    }
}

TEST_F(EditorCreationTest, TextTallerThanItsCellStartsAtTheCellsTopAsTheGrownRowWillShowIt)
{
    // Rows of height 1 have room for one line of the cell's text but not for twelve.
    const OdDbTablePtr table = addTableAwayFromTheOrigin(2, 2, 1);
    const auto edit = [&](OdDb::CellAlignment alignment, int paragraphs) {
        const CLuNoteEditorPtr editor = cellEditorOf(*table, alignment);
        // Starts at 1 because the cell's "x" is already the first paragraph: asking for 12 adds
        // eleven more, and asking for 1 adds none.
        for (int paragraph = 1; paragraph < paragraphs; ++paragraph) {
            editor->insertLine(false);
            editor->insert({"y"});
        }
        return editor;
    };
    // Top alignments are left out: they start at the top whether or not the text fits and would
    // prove nothing.
    for (const OdDb::CellAlignment alignment : {OdDb::kMiddleCenter, OdDb::kBottomRight, OdDb::kMiddleLeft}) {
        SCOPED_TRACE(int(alignment));
        const CLuNoteEditorPtr tall = edit(alignment, 12);
        const double top = tall->m_frame.rectangle()[0].y;
        // The alignment would push the first line up out of the cell; it has to stop at the
        // frame's top, so the surplus runs out below.
        EXPECT_NEAR(tall->lineAt(0)->m_origin.y, top, 1e-9);
        EXPECT_LT(tall->lineAt(11)->m_origin.y, tall->m_frame.rectangle()[3].y) << "the text runs on below the cell";

        // Text that fits stays where its attachment holds it.
        const CLuNoteEditorPtr fits = edit(alignment, 1);
        // The frame of the same cell is the same for both editors, so the top measured for the
        // tall text serves here too.
        EXPECT_LT(fits->lineAt(0)->m_origin.y, top - 1e-6);
    }
}

TEST_F(EditorCreationTest, ATableCellIsRefusedWithAReasonAndLeavesTheViewAlone)
{
    // Binding an editor turns mode 1 into 0, so it is still being 1 below shows that the refusal
    // came before the view was touched.
    setViewportRenderMode(1);
    // An object that is really in the drawing but is no table, so its handle is found and then
    // refused for another reason than an unknown one.
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    const struct {
        OdString handle;
        OdResult refusal;
    } rows[] = {
        {"FFFF0", eKeyNotFound},
        {"", eKeyNotFound},
        {line.getHandle().ascii(), eNotApplicable},
    };
    for (const auto& row : rows) {
        OdDbEntityPtr cell = mtextWithXData(
            "PE_TABLEXDATA", {key("TableHandle"), string(row.handle), key("CurrentRow"), integer(2), key("CurrentCol"),
                              integer(3, OdResBuf::kDxfXdInteger16), key("Recursive"), integer(1)});
        const CLuNoteEditorPtr editor = CLuNoteEditor::createObject();
        // Caught by hand because both the code and the text of the error are checked.
        try {
            editor->initialize(&host, cell, CLuNoteEditor::kTableCell);
            // Reports the failure without leaving the loop, so the remaining rows are still tried.
            ADD_FAILURE() << "a cell of " << row.handle.toStdString() << " was taken";
        } catch (const OdError& error) {
            EXPECT_EQ(error.code(), row.refusal) << row.handle.toStdString();
            EXPECT_THAT(error.description().toStdString(), HasSubstr("cannot be edited"));
        }
        // The xdata is read before the table is looked up, so the row and the recursive flag have
        // arrived although the cell is refused. The entity must not be kept, however.
        EXPECT_EQ(editor->m_cell.row, 2);
        EXPECT_EQ(editor->m_cell.column, 0) << "a column not stored as a 32-bit integer is not read";
        EXPECT_TRUE(host.recursiveEdit);
        EXPECT_EQ(editor->m_entity, nullptr);
        EXPECT_EQ(viewportRenderMode(), 1);
    }
    // The conversion refuses an object that is no table by itself too, without initialize() in
    // front of it.
    EXPECT_THROW(CLuNoteEditor::createObject()->tableCellToMtext(line, 0, 0), OdError);
}

TEST_F(EditorCreationTest, TheViewportLeavesWireframeOnceForAllEditorsAndComesBack)
{
    setViewportRenderMode(1);
    const CLuNoteEditorPtr first = bind(mtextWith("a"), CLuNoteEditor::kMText);
    EXPECT_EQ(viewportRenderMode(), 0);
    // The host, not the editor, keeps the mode to go back to, so any later editor of the same edit
    // can restore it.
    EXPECT_EQ(host.keptRenderMode, 1);
    // This editor finds the mode at 0 already. If it kept that, the view would not come back to 1.
    const CLuNoteEditorPtr next = bind(mtextWith("b"), CLuNoteEditor::kMText);
    EXPECT_EQ(viewportRenderMode(), 0);
    // The editor that is active when the edit ends gives the wireframe back, whichever it is.
    next->setPreviousRenderMode();
    EXPECT_EQ(viewportRenderMode(), 1);

    // Begins a new edit, so the next editor is a first one again.
    host.editors = 0;
    // A mode other than wireframe is neither changed on opening nor on going back.
    setViewportRenderMode(2);
    const CLuNoteEditorPtr shaded = bind(mtextWith("c"), CLuNoteEditor::kMText);
    EXPECT_EQ(viewportRenderMode(), 2);
    shaded->setPreviousRenderMode();
    EXPECT_EQ(viewportRenderMode(), 2);
}

TEST_F(EditorCreationTest, TheFirstEditorHandsTheViewsCursorToTheTracker)
{
    QWidget view;
    view.setCursor(Qt::CrossCursor);
    document->SetViewWidget(&view);
    bind(mtextWith("a"), CLuNoteEditor::kMText);
    EXPECT_EQ(host.keptCursor, Qt::CrossCursor);
    // Stands for the cursor that the edit itself shows in the view. A later editor must not keep
    // it, or the crosshair would not come back.
    view.setCursor(Qt::IBeamCursor);
    bind(mtextWith("b"), CLuNoteEditor::kMText);
    EXPECT_EQ(host.keptCursor, Qt::CrossCursor) << "a later editor finds the edit's own cursor";
    // The view is a local widget, so the document has to let go of it before it is destroyed at
    // the end of the test.
    document->SetViewWidget(nullptr);
}

TEST_F(EditorCreationTest, ARotationTurnsTheAxesInTheWorkingPlane)
{
    const CLuNoteEditorPtr editor = bind(textAt({0, 0}, "abc"), CLuNoteEditor::kSingleLineText);
    // Set on an editor that is already open, over a text without rotation, so the directions below
    // come from this call alone.
    editor->setEditorActualRotation(30 * kDegree);
    EXPECT_DOUBLE_EQ(editor->m_actualRotation, 30 * kDegree);
    // The cosine and sine of 30 degrees; the y direction is the same vector turned by a further
    // right angle.
    EXPECT_THAT(asPoint(editor->m_xDirection), IsNear({std::sqrt(3.0) / 2, 0.5}));
    EXPECT_THAT(asPoint(editor->m_yDirection), IsNear({-0.5, std::sqrt(3.0) / 2}));
    EXPECT_THAT(asPoint(editor->m_textDirection), IsNear(asPoint(editor->m_xDirection)));
    EXPECT_THAT(asPoint(editor->m_entityDirection), IsNear(asPoint(editor->m_xDirection)));
}

TEST_F(EditorCreationTest, OnlyAnAnnotativeTextThatKeepsItsOrientationGetsTheScreensAxes)
{
    const OdDbMTextPtr mtext = mtextWith("abc");
    drawing.add(mtext);
    // Each call starts again from the same five uneven vectors, so results can be compared, and
    // vectors that were left alone are recognised by these values.
    const auto axesOf = [&] {
        std::array<OdGeVector3d, 5> axes{OdGeVector3d(1, 2, 3), OdGeVector3d(0, 1, 1), OdGeVector3d(0, 1, 0),
                                         OdGeVector3d(0, 0, 1), OdGeVector3d(1, 0, 0)};
        getUcsVectors(mtext, axes[0], axes[1], axes[2], axes[3], axes[4]);
        return axes;
    };
    const auto untouched = axesOf();
    EXPECT_EQ(untouched[0], OdGeVector3d(1, 2, 3));
    EXPECT_EQ(untouched[2], OdGeVector3d(0, 1, 0));

    mtext->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(mtext, true);
    // Compared exactly, as nothing may have been computed. Being annotative is not enough by
    // itself.
    EXPECT_EQ(axesOf(), untouched) << "an annotative text that does not keep its orientation on the sheet";

    // This xdata, a 16-bit 1 under the application's name, is what marks the text as keeping its
    // orientation on the sheet.
    mtext->setXData(
        OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "AcadAnnoPO").add(OdResBuf::kDxfXdInteger16, 1).first());
    // The view looks down on the plan.
    const auto screen = axesOf();
    EXPECT_THAT(asPoint(screen[0]), IsNear({1, 0, 0}));
    EXPECT_THAT(asPoint(screen[1]), IsNear({0, 0, 1}));
    EXPECT_THAT(asPoint(screen[2]), IsNear({1, 0, 0}));
    EXPECT_THAT(asPoint(screen[3]), IsNear({0, 1, 0}));
    EXPECT_THAT(asPoint(screen[4]), IsNear({0, 0, 1}));
}

/// A Text's justification, for the frames that opening and rebuilding give it.
struct Justification {
    OdDb::TextVertMode vertical;
    OdDb::TextHorzMode horizontal;
};

// Adds a parameter to the fixture above so that its helpers can be used. Each justification runs
// as a test of its own and fails under its own name.
class TextFrameTest : public EditorCreationTest, public WithParamInterface<Justification> {};

TEST_P(TextFrameTest, RebuildingTheFrameOfAnOpenedTextMovesItNot)
{
    // The position (1, 2) and the alignment point (4, 6) differ in both coordinates, so a rebuild
    // that starts from the wrong one moves the frame visibly.
    const OdDbTextPtr text = textAt({1, 2}, "abc");
    text->setVerticalMode(GetParam().vertical);
    text->setHorizontalMode(GetParam().horizontal);
    text->setAlignmentPoint({4, 6, 0});
    const CLuNoteEditorPtr editor = bind(text, CLuNoteEditor::kSingleLineText);
    // A copy, since the rebuild below overwrites the editor's frame.
    const auto opened = editor->m_frame.rectangle();
    const OdGePoint3d location = editor->m_location;

    // Opening and rebuilding must agree on where the frame is; if they did not, the text would
    // jump at the first change made to it.
    editor->calculateBoundaryRect(editor->m_attachment, editor->m_entity);
    // Four corners are enough, as the fifth repeats the first.
    for (std::size_t corner = 0; corner < 4; ++corner)
        EXPECT_THAT(editor->m_frame.rectangle()[corner], IsNear(opened[corner])) << "corner " << corner;
    EXPECT_THAT(editor->m_location, IsNear(location));
}

// Top, middle, bottom and baseline, each with left, centre and right, and the baseline's middle as
// well: 13 cases. Aligned and fitted text is not among them.
INSTANTIATE_TEST_SUITE_P(
    EveryRowAndColumn, TextFrameTest,
    Values(Justification{OdDb::kTextTop, OdDb::kTextLeft}, Justification{OdDb::kTextTop, OdDb::kTextCenter},
           Justification{OdDb::kTextTop, OdDb::kTextRight}, Justification{OdDb::kTextVertMid, OdDb::kTextLeft},
           Justification{OdDb::kTextVertMid, OdDb::kTextCenter}, Justification{OdDb::kTextVertMid, OdDb::kTextRight},
           Justification{OdDb::kTextBottom, OdDb::kTextLeft}, Justification{OdDb::kTextBottom, OdDb::kTextCenter},
           Justification{OdDb::kTextBottom, OdDb::kTextRight}, Justification{OdDb::kTextBase, OdDb::kTextLeft},
           Justification{OdDb::kTextBase, OdDb::kTextCenter}, Justification{OdDb::kTextBase, OdDb::kTextRight},
           Justification{OdDb::kTextBase, OdDb::kTextMid}));

} // namespace
