/*
 * Plays the note, single-line text and dimension text commands as a user would, with typed lines,
 * clicks and callbacks between them, and reads the resulting entities back from the database.
 * Callbacks run in the middle of an edit, where the editor tracker of the document can be asked
 * what it is doing. Undo is checked by reading the text again or by comparing snapshots taken
 * before and after a command. Loops over several cases erase the drawing after each, since helpers
 * that expect a single entity, or that file texts by their contents, would otherwise meet those of
 * the case before.
 */
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include "annotation/LuObjectAnnotationContext.h"
#include "dyninput/LuDynamicInputTracker.h"
#include "files/LuCIPAnnotationDataRecord.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuDatabaseContext.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuCIP.h"
#include "kernel/trackers/LuInputContext.h"
#include "kernel/views/LuView.h"
#include "notes/LuNoteEditor.h"
#include "notes/LuNoteEditorTracker.h"
#include "notes/NoteEditorCommandSettings.h"
#include "notes/toolbars/LuDlgToolbar.h"
#include "sdk/database/variables/OdVar.h"

#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QTemporaryDir>

namespace {

using NoteCommands = WorkbenchTest;

// The result is null both when the drawing holds more or fewer than one entity and when its only
// entity is no note, so one assertion on the pointer covers a note that was not made, a surplus
// one and an entity of another kind.
OdDbMTextPtr onlyNote(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.size() == 1 ? OdDbMText::cast(entities.front()) : OdDbMTextPtr();
}

TEST_F(NoteCommands, AScriptTypesEachLineAsAParagraphAndAnEmptyLineAccepts)
{
    // Each name has to start the same command with the same prompts: two corners, then lines of
    // text until an empty one.
    for (const char* name : {"NOTE", "MTEXT", "MT", "CONFIGURABLENOTE"}) {
        type(name, "0,0", "60,-20", "First line", "Second one", "");
        const OdDbMTextPtr note = onlyNote(drawing);
        ASSERT_TRUE(note) << name;
        // \P is the paragraph break within a note's contents, so the two typed lines end up in one
        // string. The braces are taken out because the editor may write the text back as a group,
        // "Old" becoming "{Old}", which says nothing about what was typed.
        EXPECT_EQ(QString(note->contents()).remove('{').remove('}'), "First line\\PSecond one") << name;
        EXPECT_THAT(note->location(), IsNear({0, 0}));
        EXPECT_DOUBLE_EQ(note->width(), 60);
        type("ERASE", "ALL", "");
    }
}

TEST_F(NoteCommands, TheNoteHangsFromTheUpperLeftCornerWhicheverCornerComesFirst)
{
    type("NOTE", "60,-20", "10,5", "Text", "");
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note);
    // The location takes the smaller x and the greater y of the two corners, whatever their order:
    // from (60, -20) and (10, 5) come x = 10 and y = 5, and the width is 60 - 10 = 50.
    EXPECT_THAT(note->location(), IsNear({10, 5}));
    EXPECT_DOUBLE_EQ(note->width(), 50);
}

TEST_F(NoteCommands, TheNoteLiesInTheWorkingPlaneAlongItsXAxis)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{0, 0, 10}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis});
    // Write access is given up before the command runs, so that the command can open the viewport
    // itself.
    viewport->downgradeOpen();
    type("NOTE", "0,0", "60,-20", "Text", "");
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note);
    // The working plane has the world's x axis as its x axis and the world's z axis as its y axis.
    // Its normal is their cross product, (1, 0, 0) x (0, 0, 1) = (0, -1, 0), hence the negative y
    // axis.
    EXPECT_TRUE(note->normal().isEqualTo(-OdGeVector3d::kYAxis));
    EXPECT_TRUE(note->direction().isEqualTo(OdGeVector3d::kXAxis));
}

TEST_F(NoteCommands, ACancelledOrEmptyNoteAddsNothing)
{
    // The first note has text but is cancelled, the second is accepted with none. One check at the
    // end serves both, as neither may leave an entity behind.
    type("NOTE", "0,0", "60,-20", "Lost", "^C");
    type("NOTE", "0,0", "60,-20", "");
    EXPECT_TRUE(drawing.entities().empty());
}

TEST_F(NoteCommands, ASingleLineTextTakesItsPointHeightAndRotation)
{
    // The prompts come in the order point, height, rotation, then the lines of text. The rotation
    // is typed in degrees and stored in radians, so 90 is read back as pi / 2.
    type("SIMPLENOTE", "5,5", "3", "90", "Hello", "");
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbTextPtr text = OdDbText::cast(entities.front());
    ASSERT_TRUE(text);
    EXPECT_EQ(text->textString(), "Hello");
    EXPECT_DOUBLE_EQ(text->height(), 3);
    EXPECT_NEAR(text->rotation(), M_PI / 2, 1e-9);
    EXPECT_THAT(text->position(), IsNear({5, 5}));
}

// Opened in place and left with Escape, a text or note is as it was: the drawing is not changed by it.
TEST_F(NoteCommands, ATextOrNoteOpenedAndLeftUnchangedLeavesTheDrawingUnchanged)
{
    // The second row is turned by 30 degrees, so that a text whose position and angle do not lie
    // along the axes has to come through the edit unchanged as well.
    const struct {
        std::vector<UserStep> placing;
    } rows[] = {
        {{"SIMPLENOTE", "5,5", "3", "0", "Hello", ""}},
        {{"SIMPLENOTE", "5,5", "3", "30", "Turned", ""}},
        {{"NOTE", "0,0", "60,-20", "Old", ""}},
    };
    for (const auto& row : rows) {
        play({row.placing.begin(), row.placing.end()});
        // Placing the text has itself modified the drawing. Marking this state as saved resets
        // that, so whatever IsModified reports afterwards stems from the edit alone.
        database()->undoHistory().markSaved();
        type("EDITNOTE", "L", "^C");
        EXPECT_FALSE(database()->IsModified()) << history();
        type("ERASE", "ALL", "");
    }
}

TEST_F(NoteCommands, EditingANoteChangesItInOneStepThatUndoTakesBack)
{
    type("NOTE", "0,0", "60,-20", "Old", "");
    ASSERT_TRUE(onlyNote(drawing));
    // The note hangs down from (0, 0), so in this close view a click at (0.1, -0.1) falls just
    // inside its upper left corner.
    zoomTo({-1, -1}, {1, 1});
    type("EDITNOTE", click({0.1, -0.1}), " and new", "");
    // What is typed goes after the text already there, which is why the leading blank of " and
    // new" separates the words.
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old and new");
    type("U");
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old");
}

TEST_F(NoteCommands, TheNoteDialogCommandStoresAScriptsLineIntoTheTableCellUnderThePoint)
{
    // The table is built directly and added to the drawing, then downgraded from write access so
    // that the command can open it. Only the cell at row 1, column 1 has a text, so a line stored
    // in another cell would leave "old" standing there.
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(database());
    table->setSize(2, 2);
    for (int index = 0; index < 2; ++index) {
        table->setColumnWidth(index, 10);
        table->setRowHeight(index, 2);
    }
    table->setTextString(1, 1, 0, "old");
    const OdDbObjectId tableId = drawing.add(table);
    table->downgradeOpen();
    zoomTo({-5, -10}, {25, 5});
    // The table starts at the origin and grows to the right and down. With columns 10 wide and
    // rows 2 high, x = 15 lies in column 1 (10 to 20) and y = -3 in row 1 (-2 to -4), counted from
    // zero.
    type("MTEXTDIALOG", "15,-3", "new");
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "new") << history();
    type("U");
    EXPECT_EQ(tableId.openAs<OdDbTable>()->textString(1, 1), "old");
}

TEST_F(NoteCommands, TheNoteDialogCommandTakesAScriptsLineAsTheNotesContents)
{
    type("NOTE", "0,0", "60,-20", "Old", "");
    zoomTo({-1, -1}, {1, 1});
    type("MTEXTDIALOG", click({0.1, -0.1}), "{\\C1;New}");
    // The contents are compared with their braces and colour code in place: this command stores
    // the line as it is given, whereas text typed into the in-place editor is compared without
    // braces elsewhere.
    EXPECT_EQ(onlyNote(drawing)->contents(), "{\\C1;New}");
    type("U");
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old");
}

/// The text editor program of the user's setting, for the time of a test: a shell script that does to the file it
/// is given what the command says, "$1" being the file.
class TextEditorProgram {
public:
    // Writes the script into the temporary folder and points the setting at it. Failing to open
    // the file is reported as a test failure but does not stop the constructor.
    explicit TextEditorProgram(const QString& command)
    {
        const QString path = m_folder.filePath("editor.sh");
        QFile script(path);
        EXPECT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n" + command + "\n").toUtf8());
        // Closing writes out what is buffered. It also has to come before the script is run, since
        // Linux refuses to execute a file that is still open for writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        odSetVar(OdVar::MTEXTED, OdString(path));
    }
    // The setting goes to "Internal", not to the value found on construction, so two such objects
    // must not be nested: the end of the inner one would also switch off the outer one.
    ~TextEditorProgram() { odSetVar(OdVar::MTEXTED, OdString("Internal")); }

private:
    // The folder is deleted with the object, and the script with it. The object therefore has to
    // live until the command that runs the script has finished, which the blocks around its uses
    // see to.
    QTemporaryDir m_folder;
};

TEST_F(NoteCommands, WithATextEditorProgramSetANoteIsWrittenAndChangedThereInOneStep)
{
    {
        // In the raw string \n stays a backslash and a letter, which the shell's printf turns into
        // a line break. The two lines of the file then become two paragraphs of the note, joined
        // by \P.
        const TextEditorProgram program(R"(printf 'First\nSecond' > "$1")");
        // The script stops after the second corner: the text comes from the program, so no line is
        // typed and no empty line is needed to accept.
        type("NOTE", "0,0", "60,-20");
    }
    ASSERT_TRUE(onlyNote(drawing));
    EXPECT_EQ(onlyNote(drawing)->contents(), "First\\PSecond");

    zoomTo({-1, -1}, {1, 1});
    {
        // sed can only replace a word that is in the file, so the expected result also proves that
        // the note's present contents were written to the file before the program was started.
        const TextEditorProgram program(R"(sed -i 's/Second/Third/' "$1")");
        type("EDITNOTE", click({0.1, -0.1}));
    }
    EXPECT_EQ(onlyNote(drawing)->contents(), "First\\PThird");
    type("U");
    EXPECT_EQ(onlyNote(drawing)->contents(), "First\\PSecond");

    // A program that leaves the file empty adds no note.
    type("ERASE", "ALL", "");
    {
        // The colon is the shell's command that does nothing, and the rest of the line is a
        // comment. The file stays as it was handed over.
        const TextEditorProgram program(": # writes nothing");
        type("NOTE", "0,0", "60,-20");
    }
    EXPECT_TRUE(drawing.entities().empty());
}

} // namespace

namespace {

TEST_F(NoteCommands, DynamicInputStepsAsideWhileATextIsTypedInPlaceAndComesBackAfter)
{
    // The document may already have a tracker. One is made here only if it has none, and only then
    // does this test own it and have to take it off the document again.
    std::unique_ptr<CLuDynamicInputTracker> own;
    CLuDynamicInputTracker* dynamicInput = CLuDynamicInputTracker::GetTracker(document.get());
    if (!dynamicInput) {
        own = std::make_unique<CLuDynamicInputTracker>();
        own->Init(document.get());
        dynamicInput = own.get();
    }
    // Declared after the owning pointer and therefore destroyed before it: eraseTracker runs while
    // the tracker still exists, also when an assertion leaves the test early.
    struct Erased {
        CLuDocument* document;
        bool owned;
        ~Erased()
        {
            if (owned)
                CLuDynamicInputTracker::eraseTracker(document);
        }
    } erased{document.get(), own != nullptr};
    // The input has to be visible to begin with, or finding it hidden during the edits would prove
    // nothing.
    ASSERT_TRUE(dynamicInput->trackerVisibility());

    std::vector<bool> shownWhileTyped;
    // The step notes the visibility at the moment it is played. It stands after the last prompt
    // and before the first line of text, when the in-place editor is open. Two entries are
    // expected, so a step that was not played would fail the comparison as well.
    const UserStep look([&] { shownWhileTyped.push_back(dynamicInput->trackerVisibility()); });
    type("SIMPLENOTE", "5,5", "3", "0", look, "Hello", "");
    type("NOTE", "0,-40", "60,-60", look, "Note", "");
    EXPECT_EQ(shownWhileTyped, (std::vector<bool>{false, false}));
    EXPECT_TRUE(dynamicInput->trackerVisibility()) << "once the edit has ended";
    EXPECT_EQ(drawing.entities().size(), 2u) << history();
}

TEST_F(NoteCommands, ADoubleClickOnATextEditsItAndOneElsewhereDoesNothing)
{
    type("NOTE", "0,0", "60,-20", "Old", "");
    zoomTo({-1, -1}, {1, 1});
    // The pixel is worked out when the step is played, not when it is made, so it fits the view as
    // it then is. The point is captured by value, since the returned step outlives the call that
    // made it.
    const auto doubleClickAt = [this](const TestPoint& point) {
        return [this, point] {
            const QPointF pixel = pixelOf(point);
            document->GetInputContext()->ProcessMouseEvent(
                QMouseEvent(QEvent::MouseButtonDblClick, pixel, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier));
        };
    };
    // The note lies below y = 0, so (0.8, 0.8) is in view but above it. The history must then show
    // no edit command having been started.
    type(doubleClickAt({0.8, 0.8}));
    EXPECT_THAT(history(), testing::Not(testing::HasSubstr("EDITNOTE")));
    // The double click opens the editor in place of a typed command. The exclamation mark goes to
    // the end of the text, and the empty line accepts it.
    type(doubleClickAt({0.1, -0.1}), "!", "");
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old!");
}

} // namespace
namespace {

TEST_F(NoteCommands, EachLineOfAScriptedSingleLineTextIsATextOfItsOwnBelowTheLast)
{
    type("SIMPLENOTE", "5,5", "3", "0", "One", "Two", "");
    // Texts are filed by what they read, so the order in which the drawing lists them does not
    // matter. Two texts with equal contents would share one entry, which the check of the size
    // would show.
    std::map<std::string, OdGePoint3d> texts;
    for (const OdDbEntityPtr& entity : drawing.entities()) {
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts[text->textString().toStdString()] = text->position();
    }
    ASSERT_EQ(texts.size(), 2u);
    ASSERT_TRUE(texts.contains("One") && texts.contains("Two"));
    EXPECT_THAT(texts["One"], IsNear({5, 5}));
    EXPECT_NEAR(texts["Two"].x, 5, 1e-9);
    // The second line has to be lower by more than the text height: below 5 - 3 = 2. The exact
    // distance is left open, only the x coordinate being the same as that of the first.
    EXPECT_LT(texts["Two"].y, 5 - 3);
}

TEST_F(NoteCommands, TextsAndNotesAreAnnotativeWhenTheirStyleIsAndEveryLineOfASingleLineTextIs)
{
    const OdDbObjectId style = database()->get(OdVar::TEXTSTYLE);
    for (const bool annotative : {false, true}) {
        // Switching the style on must succeed. In the plain pass the result is not looked at, so
        // that a style that is plain already, with nothing to change, does not end the test.
        ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(style, annotative, true) || !annotative);
        type("SIMPLENOTE", "5,5", "3", "0", "One", "Two", "Three", "");
        type("NOTE", "0,-40", "60,-60", "Note", "");
        std::map<std::string, bool> annotativeByText;
        for (const OdDbEntityPtr& entity : drawing.entities()) {
            const OdDbTextPtr text = OdDbText::cast(entity);
            const OdDbMTextPtr note = OdDbMText::cast(entity);
            const std::string contents = text ? text->textString().toStdString()
                                              : QString(note->contents()).remove('{').remove('}').toStdString();
            annotativeByText[contents] = CLuObjectAnnotationContext::IsAnnotative(entity->objectId());
        }
        const std::map<std::string, bool> expected = {
            {"One", annotative}, {"Two", annotative}, {"Three", annotative}, {"Note", annotative}};
        // Comparing whole maps checks the number of the texts, their contents and each flag at
        // once: three lines of single-line text and one note.
        EXPECT_EQ(annotativeByText, expected) << "style annotative: " << annotative;
        type("ERASE", "ALL", "");
    }
}

// A text or note follows its style in a layout too, the lines that the note editor adds and the first alike.
TEST_F(NoteCommands, TextsAndNotesPlacedInALayoutAreAnnotativeWhenTheirStyleIs)
{
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    type("TILEMODE", "0", "SIMPLENOTE", "5,5", "3", "0", "One", "Two", "");
    type("NOTE", "0,-40", "60,-60", "Note", "");
    std::map<std::string, bool> annotativeByText;
    // The entities are read from the paper space block, because TILEMODE 0 has switched to a
    // layout. Paper space may also hold entities that are neither text nor note, such as a
    // viewport; both casts give null for those and they are passed over.
    for (const OdDbObjectId id : database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            annotativeByText[text->textString().toStdString()] = CLuObjectAnnotationContext::IsAnnotative(id);
        else if (const OdDbMTextPtr note = OdDbMText::cast(entity))
            annotativeByText[QString(note->contents()).remove('{').remove('}').toStdString()] =
                CLuObjectAnnotationContext::IsAnnotative(id);
    }
    EXPECT_EQ(annotativeByText, (std::map<std::string, bool>{{"One", true}, {"Two", true}, {"Note", true}}))
        << history();
}

// A sheet is seen as it is printed, whatever the model shows: hiding the annotations of other scales than the current
// one hides nothing on it.
TEST_F(NoteCommands, AnAnnotativeTextOnASheetStaysInSightWhenTheScaleSwitchesAndOtherScalesAreHidden)
{
    // The current scale is set before the text is placed, so the text takes 1:2. The later switch
    // to 1:1 then goes to a scale that it does not carry, the case in which hiding the other
    // scales could matter.
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    type("TILEMODE", "0");
    zoomTo({0, 0}, {20, 12});
    const QImage blank = screenshot();
    type("SIMPLENOTE", "5,5", "3", "0", "Text", "");
    const QImage placed = screenshot();
    // The text has to be visible in the first place. Were both pictures blank, the comparison at
    // the end would hold without saying anything about it.
    ASSERT_NE(placed, blank);
    type("ANNOALLVISIBLE", "0", "CANNOSCALE", "1:1");
    // The message tells the two ways of failing apart: a picture equal to the blank one means that
    // the text has vanished, a picture unlike both that it is drawn differently.
    EXPECT_TRUE(screenshot() == placed) << (screenshot() == blank ? "the text is gone" : "the text looks otherwise");
}

// Nor does a sheet show a text at another size when the current scale switches to another that the text carries.
TEST_F(NoteCommands, AnAnnotativeTextOnASheetKeepsItsSizeWhenTheScaleSwitchesToAnotherItCarries)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    type("TILEMODE", "0", "SIMPLENOTE", "5,5", "3", "0", "Text", "");
    OdDbObjectId text;
    for (const OdDbObjectId id : database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (OdDbText::cast(id.openObject()))
            text = id;
    }
    ASSERT_FALSE(text.isNull()) << history();
    // From here on the text carries 1:1 besides 1:2, so the switch that follows goes to a scale
    // with data of its own, unlike in the test before.
    ASSERT_EQ(CLuObjectAnnotationContext(text).AddScale("1:1"), 1);
    type("CANNOSCALE", "1:1");
    EXPECT_EQ(text.openAs<OdDbText>()->height(), 3);
}

/// The texts and notes of the current sheet by what they read.
std::map<std::string, OdDbEntityPtr> textsOnTheSheet(const CLuDatabase& database)
{
    // Entities that are neither text nor note are left out. Of two that read the same, the later
    // one replaces the earlier, so tests using this give their texts different contents and check
    // the number of entries.
    std::map<std::string, OdDbEntityPtr> texts;
    for (const OdDbObjectId id : database.getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        const OdDbEntityPtr entity = id.openAs<OdDbEntity>();
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts[text->textString().toStdString()] = entity;
        else if (const OdDbMTextPtr note = OdDbMText::cast(entity))
            texts[QString(note->contents()).remove('{').remove('}').toStdString()] = entity;
    }
    return texts;
}

/// The names of the annotation scales that the object carries.
std::vector<std::string> scalesOf(OdDbObjectId id)
{
    // The names are converted to standard strings so that they can be compared with plain lists.
    // The order is that in which GetScales reports them.
    std::vector<CLuString> names;
    CLuObjectAnnotationContext(id).GetScales(names, CLuObjectAnnotationContext::kAllUsed);
    std::vector<std::string> carried;
    for (const CLuString& name : names)
        carried.push_back(QString(name).toStdString());
    return carried;
}

// What is placed on a sheet at 1:2 carries that scale alone, at the size it was given, and a switch of the current
// scale, which the sheet does not show, leaves it so.
TEST_F(NoteCommands, ATextOrNotePlacedInALayoutCarriesTheCurrentScaleAloneAndKeepsItsSizeWhenTheScaleSwitches)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    type("TILEMODE", "0", "SIMPLENOTE", "5,5", "3", "0", "Text", "");
    type("NOTE", "0,-40", "60,-60", "Note", "");
    // Every call reads the sheet anew, so calls before and after a switch of the scale compare the
    // heights then stored. A text and a note keep their height under different names, hence the
    // two ways of reading it.
    const auto sizes = [this] {
        std::map<std::string, double> heights;
        for (const auto& [contents, entity] : textsOnTheSheet(*database())) {
            const OdDbTextPtr text = OdDbText::cast(entity);
            heights[contents] = text ? text->height() : OdDbMText::cast(entity)->textHeight();
        }
        return heights;
    };
    const std::map<std::string, double> placed = sizes();
    ASSERT_EQ(placed.size(), 2u) << history();
    // The height typed is stored as it is, although the current scale is 1:2. In the model the
    // same scale doubles the height of an annotative text, as the test in a turned system shows.
    EXPECT_EQ(placed.at("Text"), 3) << "the height typed";
    for (const auto& [contents, entity] : textsOnTheSheet(*database()))
        EXPECT_EQ(scalesOf(entity->objectId()), std::vector<std::string>{"1:2"}) << contents;

    // The scale is switched away from 1:2 and back again. Both steps are compared with the sizes
    // as placed, so a change made on the way back would show as well as one made on the way there.
    for (const char* scale : {"1:1", "1:2"}) {
        type("CANNOSCALE", scale);
        EXPECT_EQ(sizes(), placed) << "at " << scale;
        for (const auto& [contents, entity] : textsOnTheSheet(*database()))
            EXPECT_EQ(scalesOf(entity->objectId()), std::vector<std::string>{"1:2"}) << contents << " at " << scale;
    }
}

// The in-place editor writes a note on a sheet back as it found it, annotative at its scale, and each undo takes one
// step back: the edit, then the note with the data of its scale.
TEST_F(NoteCommands, ANoteInALayoutKeepsItsScaleThroughAnEditAndEachUndoTakesOneStepBack)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    type("TILEMODE", "0");
    zoomTo({-1, -1}, {1, 1});
    const DrawingSnapshot empty = drawing.snapshot();
    type("NOTE", "0,0", "60,-20", "Old", "");
    // Unless there is exactly one text, the result is an empty name with an empty list. The
    // comparison then fails with a readable message, and the first entry of an empty map is not
    // accessed.
    const auto onlyOne = [this] {
        const std::map<std::string, OdDbEntityPtr> texts = textsOnTheSheet(*database());
        return texts.size() == 1 ? std::pair(texts.begin()->first, scalesOf(texts.begin()->second->objectId()))
                                 : std::pair(std::string(), std::vector<std::string>());
    };
    const std::vector<std::string> half = {"1:2"};
    ASSERT_EQ(onlyOne(), std::pair(std::string("Old"), half)) << history();

    type("EDITNOTE", click({0.1, -0.1}), " and new", "");
    EXPECT_EQ(onlyOne(), std::pair(std::string("Old and new"), half)) << history();
    EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(textsOnTheSheet(*database()).begin()->second->objectId()));
    type("U");
    EXPECT_EQ(onlyOne(), std::pair(std::string("Old"), half));
    // The second undo takes away the note itself. Comparing with the snapshot of the empty sheet
    // shows that the data kept for its scale goes in the same step and does not stay behind.
    type("U");
    EXPECT_EQ(drawing.snapshot(), empty);
}

/// The texts and notes of the drawing by what they read.
std::map<std::string, OdDbEntityPtr> textsByContents(const TestDrawing& drawing)
{
    // Reads whatever the test drawing lists, while the helper for sheets reads the paper space
    // block. The keys are made in the same way: contents without braces, with the later of two
    // equal texts replacing the earlier.
    std::map<std::string, OdDbEntityPtr> texts;
    for (const OdDbEntityPtr& entity : drawing.entities()) {
        if (const OdDbTextPtr text = OdDbText::cast(entity))
            texts[text->textString().toStdString()] = entity;
        else if (const OdDbMTextPtr note = OdDbMText::cast(entity))
            texts[QString(note->contents()).remove('{').remove('}').toStdString()] = entity;
    }
    return texts;
}

TEST_F(NoteCommands, OneUndoTakesBackEveryAnnotativeLineWithItsScalesAndRedoBringsThemBack)
{
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    // The same kind of script gives different numbers of entities. Three lines of single-line text
    // are three texts, but two lines of a note are two paragraphs of one note, filed under
    // "First\PSecond".
    const struct {
        std::vector<UserStep> script;
        const char* command;
        std::size_t made;
    } rows[] = {
        {{"SIMPLENOTE", "5,5", "3", "0", "One", "Two", "Three", ""}, "SIMPLENOTE", 3},
        {{"NOTE", "0,-40", "60,-60", "First", "Second", ""}, "NOTE", 1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.command);
        // Taken anew for each row, since the drawing has been through an undo, a redo and an
        // erasure by the time the second row starts.
        const DrawingSnapshot before = drawing.snapshot();
        play(row.script);
        const std::map<std::string, OdDbEntityPtr> made = textsByContents(drawing);
        ASSERT_EQ(made.size(), row.made);
        for (const auto& [contents, entity] : made)
            ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(entity->objectId())) << contents;
        const DrawingSnapshot after = drawing.snapshot();

        // One undo has to cover the whole command. Were a line or the data of its scale recorded
        // as a step of its own, part of it would still be in the snapshot.
        type("U");
        EXPECT_EQ(drawing.snapshot(), before) << "every line and the data of its scale are gone";
        type("REDO");
        EXPECT_EQ(drawing.snapshot(), after);
        // The entities are looked up again after the redo instead of using the pointers collected
        // before the undo.
        for (const auto& [contents, entity] : textsByContents(drawing))
            EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(entity->objectId())) << contents << " after redo";
        type("ERASE", "ALL", "");
    }
}

TEST_F(NoteCommands, EachAnnotativeLineIsCountedOnceInTheUsageRecordsAndNoneInAPlainStyle)
{
    CLuCIP usage;
    SetLuCIP(&usage);
    // Declared after the usage object, so it is destroyed first: the global pointer is reset while
    // the object it points to still exists, also when an assertion ends the test early.
    struct Restored {
        ~Restored()
        {
            SetLuCIP(nullptr);
            CLuCIPAnnotationDataRecord::destroy();
        }
    } restored;
    const CLuString key = usage.GetDocumentKey(document.get());
    CLuCIPAnnotationDataRecord& records = *CLuCIPAnnotationDataRecord::getInstance();
    // The document needs a record under its key before the first count is read.
    records.addRecord(key);

    const OdDbObjectId style = database()->get(OdVar::TEXTSTYLE);
    for (const bool annotative : {false, true}) {
        ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(style, annotative, true) || !annotative);
        // The count is not reset between the passes, so each pass looks at the increase only:
        // three lines and one note make 4 in an annotative style and 0 in a plain one.
        const std::int32_t counted = records.getAnnotativeObjectCount(key);
        type("SIMPLENOTE", "5,5", "3", "0", "One", "Two", "Three", "");
        type("NOTE", "0,-40", "60,-60", "Note", "");
        EXPECT_EQ(records.getAnnotativeObjectCount(key) - counted, annotative ? 4 : 0)
            << "style annotative: " << annotative;
        type("ERASE", "ALL", "");
    }
}

TEST_F(NoteCommands, EveryLineOfAnAnnotativeTextInATurnedSystemComesBackToItsPlaceFromAnotherScale)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    OdGeVector3d xAxis = OdGeVector3d::kXAxis;
    OdGeVector3d yAxis = OdGeVector3d::kYAxis;
    // Both axes are turned by the same 30 degrees, so they stay at right angles to each other and
    // in the plan.
    xAxis.rotateBy(M_PI / 6, OdGeVector3d::kZAxis);
    yAxis.rotateBy(M_PI / 6, OdGeVector3d::kZAxis);
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{100, 50, 0}, xAxis, yAxis});
    viewport->downgradeOpen();
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    // The point is typed in the turned system. With the origin at (100, 50) and a turn of 30
    // degrees, (5, 5) lies near (101.83, 56.83) in the world, so neither the origin nor the turn
    // can be lost without the positions changing.
    type("SIMPLENOTE", "5,5", "3", "20", "One", "Two", "Three", "");
    const std::map<std::string, OdDbEntityPtr> made = textsByContents(drawing);
    ASSERT_EQ(made.size(), 3u);

    // What each text looked like before it was given a second scale. Position and alignment point
    // are kept separately because both have to come back, not only the one that places the text.
    struct Placed {
        OdGePoint3d position;
        OdGePoint3d alignment;
        double height = 0;
    };
    std::map<std::string, Placed> placed;
    for (const auto& [contents, entity] : made) {
        const OdDbTextPtr text = OdDbText::cast(entity);
        placed[contents] = {text->position(), text->alignmentPoint(), text->height()};
        // Write access lasts for one pass of the loop only. Adding 1:2 besides the scale the text
        // was made at gives the switch below something to change to.
        const OdDbObjectPtr writable = entity->objectId().safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(writable->queryX<OdDbObjectContextInterface>()->addContext(
                      writable, *CLuObjectAnnotationContext::GetByName(database(), "1:2")),
                  eOk);
    }
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    // At 1:2 a text must be twice as high in the model to come out the same size on paper, so the
    // typed 3 becomes 6.
    for (const auto& [contents, entity] : textsByContents(drawing))
        EXPECT_DOUBLE_EQ(OdDbText::cast(entity)->height(), 2 * placed[contents].height) << contents;
    // Going back to 1:1 has to restore the recorded values. A place worked out in the wrong
    // coordinate system on either switch would leave a line somewhere else.
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:1"));
    for (const auto& [contents, entity] : textsByContents(drawing)) {
        const OdDbTextPtr text = OdDbText::cast(entity);
        EXPECT_THAT(text->position(), IsNear(placed[contents].position)) << contents;
        EXPECT_THAT(text->alignmentPoint(), IsNear(placed[contents].alignment)) << contents;
        EXPECT_DOUBLE_EQ(text->height(), placed[contents].height) << contents;
    }
}

// A further text begun by a press beside the first, as the single-line text setting allows, is written by the editor
// as the others are, but added to the drawing by the command's host.
TEST_F(NoteCommands, AFurtherSingleLineTextBegunBesideTheFirstIsAnnotativeAsTheFirstIs)
{
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    odSetVar(OdVar::DTEXTED, std::int16_t(2));
    CLuDocument* edited = document.get();
    // The press, and the keys of the further text, which the script's next line would type after a Return.
    const UserStep pressBesideAndType([edited] {
        CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(edited);
        ASSERT_TRUE(tracker);
        // The press opens a second editor at the point, while the command goes on. That the
        // tracker then counts two shows that the press was taken as the start of a further text.
        tracker->pressedOutsideNewText({40, 5, 0});
        ASSERT_EQ(tracker->editorCount(), 2);
        for (const QChar character : QString("Second")) {
            // The event carries the character as its text and no key code. It is given straight to
            // the tracker's filter, so it does not depend on which widget has the focus.
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            bool handled = false;
            OdResBufPtr result;
            tracker->eventFilter(tracker, &press, &handled, result);
        }
    });
    type("SIMPLENOTE", "5,5", "3", "0", "First", pressBesideAndType, "");

    std::map<std::string, std::pair<OdGePoint3d, bool>> texts;
    for (const auto& [contents, entity] : textsByContents(drawing))
        texts[contents] = {OdDbText::cast(entity)->position(),
                           CLuObjectAnnotationContext::IsAnnotative(entity->objectId())};
    ASSERT_EQ(texts.size(), 2u) << history();
    ASSERT_TRUE(texts.contains("First") && texts.contains("Second"));
    // The further text stands at the press, not below the first one, where an ordinary next line
    // would go.
    EXPECT_THAT(texts["Second"].first, IsNear({40, 5})) << "where the press was";
    EXPECT_TRUE(texts["First"].second);
    EXPECT_TRUE(texts["Second"].second);
}

/// A press beside the single-line text being typed, which begins a further text there, and the keys of that text; the
/// slot of the tool bar given, if any, is clicked first.
UserStep pressBesideAndType(CLuDocument* edited, const OdGePoint3d& beside, const QString& typed,
                            void (CLuNoteEditorTracker::*clickedFirst)() = nullptr)
{
    // All arguments are captured by value, so the step does not depend on how long the caller's
    // point and string live. A fatal assertion inside it leaves the step only; the rest of the
    // script is still played.
    return UserStep([edited, beside, typed, clickedFirst] {
        CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(edited);
        ASSERT_TRUE(tracker);
        // The slot has to come before the press: it changes the justification of the text being
        // typed, and the further text then takes that over.
        if (clickedFirst)
            (tracker->*clickedFirst)();
        // The count is taken relative to the editors already open, so several such steps can
        // follow one another: the first goes from 1 to 2, the second from 2 to 3.
        const int editors = tracker->editorCount();
        tracker->pressedOutsideNewText(beside);
        ASSERT_EQ(tracker->editorCount(), editors + 1);
        for (const QChar character : typed) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(character));
            bool handled = false;
            OdResBufPtr result;
            tracker->eventFilter(tracker, &press, &handled, result);
        }
    });
}

TEST_F(NoteCommands, AFurtherTextBegunBesideFollowsItsStyleButNeverBetweenTwoPoints)
{
    odSetVar(OdVar::DTEXTED, std::int16_t(2));
    const OdDbObjectId style = database()->get(OdVar::TEXTSTYLE);
    // Aligned and fit texts are stretched between two points, and they are expected plain even
    // though their style is annotative. The last row shows the opposite case, a justification that
    // allows it in a style that does not.
    const struct {
        const char* justification;
        void (CLuNoteEditorTracker::*clicked)();
        bool styleAnnotative;
        OdDb::TextHorzMode horizontal;
        bool annotative;
    } rows[] = {
        {"left", nullptr, true, OdDb::kTextLeft, true},
        {"centred", &CLuNoteEditorTracker::updateCenterAlignment, true, OdDb::kTextCenter, true},
        {"aligned", &CLuNoteEditorTracker::updateAlignAlignment, true, OdDb::kTextAlign, false},
        {"fit", &CLuNoteEditorTracker::updateFitAlignment, true, OdDb::kTextFit, false},
        {"left in a plain style", nullptr, false, OdDb::kTextLeft, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.justification);
        CLuObjectAnnotationContext::SetAnnotative(style, row.styleAnnotative, true);
        // The state is checked instead of the result of the call before, because several rows ask
        // for a state that the style already has.
        ASSERT_EQ(CLuObjectAnnotationContext::IsAnnotative(style), row.styleAnnotative);
        type("SIMPLENOTE", "5,5", "3", "0", "First",
             pressBesideAndType(document.get(), {40, 5, 0}, "Second", row.clicked), "");
        const std::map<std::string, OdDbEntityPtr> made = textsByContents(drawing);
        ASSERT_EQ(made.size(), 2u) << history();
        ASSERT_TRUE(made.contains("Second"));
        EXPECT_EQ(OdDbText::cast(made.at("Second"))->horizontalMode(), row.horizontal);
        // Both texts must agree with the row, not only the further one, since the slot was applied
        // while the first was still being typed.
        for (const auto& [contents, entity] : made)
            EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(entity->objectId()), row.annotative) << contents;
        type("ERASE", "ALL", "");
    }
}

TEST_F(NoteCommands, EveryTextOfSeveralBegunOneBesideTheOtherIsAnnotativeAndNoneIsLeftEmpty)
{
    odSetVar(OdVar::DTEXTED, std::int16_t(2));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    // Each step presses at a new point while the text before it is still open, so the second press
    // starts from a further text and not from the first.
    type("SIMPLENOTE", "5,5", "3", "0", "First", pressBesideAndType(document.get(), {40, 5, 0}, "Second"),
         pressBesideAndType(document.get(), {80, 5, 0}, "Third"), "");

    std::map<std::string, std::pair<OdGePoint3d, bool>> texts;
    for (const auto& [contents, entity] : textsByContents(drawing))
        texts[contents] = {OdDbText::cast(entity)->position(),
                           CLuObjectAnnotationContext::IsAnnotative(entity->objectId())};
    // The drawing's own entities are counted here, not the entries of the map. An empty text left
    // over, or two that read the same, would be counted as well.
    ASSERT_EQ(drawing.entities().size(), 3u) << history();
    ASSERT_TRUE(texts.contains("First") && texts.contains("Second") && texts.contains("Third"));
    EXPECT_THAT(texts["Second"].first, IsNear({40, 5}));
    EXPECT_THAT(texts["Third"].first, IsNear({80, 5}));
    for (const auto& [contents, placed] : texts)
        EXPECT_TRUE(placed.second) << contents;
}

TEST_F(NoteCommands, AFurtherTextBegunBesideTakesTheCurrentScaleAndOneUndoTakesBackBothTexts)
{
    odSetVar(OdVar::DTEXTED, std::int16_t(2));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const DrawingSnapshot before = drawing.snapshot();
    type("SIMPLENOTE", "5,5", "3", "0", "First", pressBesideAndType(document.get(), {40, 5, 0}, "Second"), "");

    // Within this test the name hides the function of the same name. This one asks the entity's
    // context interface directly and does not go through its id.
    const auto scalesOf = [](const OdDbEntityPtr& entity) {
        std::vector<std::string> names;
        for (const OdDbAnnotationScalePtr& scale : entity->queryX<OdDbObjectContextInterface>()->contexts(entity))
            names.push_back(scale->getName().toStdString());
        return names;
    };
    std::map<std::string, OdDbEntityPtr> made = textsByContents(drawing);
    ASSERT_EQ(made.size(), 2u) << history();
    ASSERT_TRUE(made.contains("First") && made.contains("Second"));
    EXPECT_EQ(scalesOf(made["Second"]), std::vector<std::string>{"1:2"});
    EXPECT_EQ(scalesOf(made["Second"]), scalesOf(made["First"]));
    // The height is compared with that of the first text rather than with a number, so the two
    // have to agree whatever 1:2 makes of the typed 3.
    EXPECT_DOUBLE_EQ(OdDbText::cast(made["Second"])->height(), OdDbText::cast(made["First"])->height());
    const DrawingSnapshot after = drawing.snapshot();

    type("U");
    EXPECT_EQ(drawing.snapshot(), before) << "both texts and the data of their scale are gone";
    type("REDO");
    EXPECT_EQ(drawing.snapshot(), after);
    // The map is filled again after the redo, so the checks below look at what the drawing now
    // holds.
    made = textsByContents(drawing);
    ASSERT_TRUE(made.contains("Second"));
    EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(made["Second"]->objectId()));
    EXPECT_EQ(scalesOf(made["Second"]), std::vector<std::string>{"1:2"});
}

} // namespace
namespace {

// As with the helper for notes, null stands for an entity count other than one and for a single
// entity of another kind.
OdDbDimensionPtr onlyDimension(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.size() == 1 ? OdDbDimension::cast(entities.front()) : OdDbDimensionPtr();
}

TEST_F(NoteCommands, EditingADimensionsTextKeepsTheMeasurementWhereItsPlaceholderStands)
{
    type("DIMLINEAR", "0,0", "10,0", "5,5");
    ASSERT_TRUE(onlyDimension(drawing));
    // The position is read from the dimension, not assumed, so the click meets the text wherever
    // the dimension style has put it.
    const OdGePoint3d middle = onlyDimension(drawing)->textPosition();
    zoomTo({-5, -5}, {15, 10});
    type("EDITNOTE", click({middle.x, middle.y}), " long", "");
    // In a dimension's text, <> stands for the measured value. The stored text keeps that mark,
    // while the text shown has the length from (0, 0) to (10, 0) in its place. Had the edit
    // written the number itself, the text would no longer follow the measurement.
    EXPECT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), "<> long") << history();
    EXPECT_THAT(shownTexts(*onlyDimension(drawing)), testing::ElementsAre("10.0000 long"));
}

/// A text of one blank shows nothing: the text is edited where the dimension would show it, in its style and height.
TEST_F(NoteCommands, ADimensionThatShowsNoTextHasItEditedAtItsTextPosition)
{
    type("DIMLINEAR", "0,0", "10,0", "Text", " ", "5,5");
    ASSERT_TRUE(onlyDimension(drawing));
    ASSERT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), " ") << history();
    EXPECT_THAT(shownTexts(*onlyDimension(drawing)), testing::IsEmpty());
    zoomTo({-5, -5}, {15, 10});
    // The click meets the dimension line at y = 5, well to the left of the middle. There is no
    // text to be hit, so the editor has to be opened for the dimension and placed at its text
    // position.
    type("EDITNOTE", click({2, 5}), "<>", "");
    // Only the mark is looked for, because the blank that was there before may still stand beside
    // it.
    EXPECT_THAT(onlyDimension(drawing)->dimensionText().toStdString(), testing::HasSubstr("<>")) << history();
    EXPECT_THAT(shownTexts(*onlyDimension(drawing)), testing::ElementsAre(testing::HasSubstr("10.0000")));
}

/// A field typed into a dimension's text is the dimension's own, which a later edit reads again and undo takes away
/// with the text.
TEST_F(NoteCommands, AFieldTypedIntoADimensionsTextIsTheDimensionsOwn)
{
    type("DIMLINEAR", "0,0", "10,0", "5,5");
    const OdGePoint3d middle = onlyDimension(drawing)->textPosition();
    zoomTo({-5, -5}, {15, 10});
    // A value that is easy to recognise, set before the field is typed: the field is evaluated
    // into the text, and with one decimal place it reads 2.5.
    database()->set(OdVar::LTSCALE, 2.5);
    type("EDITNOTE", click({middle.x, middle.y}), " at %<\\AcVar LTSCALE \\f \"%lu2%pr1\">%", "");
    ASSERT_TRUE(onlyDimension(drawing));
    EXPECT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), "<> at 2.5") << history();
    const OdDbFieldPtr field = onlyDimension(drawing)->getField("TEXT");
    ASSERT_TRUE(field);
    const OdDbObjectPtr fields = onlyDimension(drawing)->getFieldDictionary();
    ASSERT_TRUE(fields);
    // The owner has to be the field dictionary of this dimension. That is what makes the field
    // part of the dimension rather than an object left with the editor.
    EXPECT_EQ(field->ownerId(), fields->objectId());

    type("EDITNOTE", click({middle.x, middle.y}), "!", "");
    EXPECT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), "<> at 2.5!") << history();
    EXPECT_TRUE(onlyDimension(drawing)->getField("TEXT"));

    // Each edit is one step, so two undos take back the exclamation mark and then the text with
    // its field. The dimension itself remains, with an empty text again.
    type("U", "U");
    EXPECT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), "");
    EXPECT_FALSE(onlyDimension(drawing)->hasFields());
}

} // namespace
namespace {

/// The boxes of every note tool bar that stands, each with the user input of the drawing that it reads units from.
std::vector<const CLuUserIO*> contextsOfToolbarBoxes()
{
    // An empty list is a possible result, when no tool bar stands or none of its children is a
    // database context. A check that holds for each element also holds for an empty list, so
    // callers test for that separately.
    std::vector<const CLuUserIO*> contexts;
    for (QWidget* widget : QApplication::allWidgets()) {
        if (!qobject_cast<CLuDlgToolbar*>(widget))
            continue;
        for (QWidget* child : widget->findChildren<QWidget*>()) {
            if (const auto* box = dynamic_cast<const CLuDatabaseContext*>(child))
                contexts.push_back(box->context());
        }
    }
    return contexts;
}

/// A line typed into the command line of this drawing, as a typed line would go to the active one.
UserStep typedInto(CLuDocument* document, const char* line)
{
    // The line goes into the queue of the document given, whichever one is active. Only the
    // pointer to the characters is captured, so they must outlive the step, as string literals do.
    return UserStep([document, line] { document->GetInputQueue()->Push(CLuAnswer::Typed(line)); });
}

/// The drawing whose database the running edit in `document` serves; none without an edit.
const CLuDatabase* databaseOfEdit(CLuDocument* document)
{
    // A document may have no tracker, and a tracker no active editor. Both cases give null here,
    // so a comparison with a real database fails instead of crashing.
    const CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document);
    const CLuNoteEditor* editor = tracker ? tracker->getActiveEditor() : nullptr;
    return editor ? editor->m_database : nullptr;
}

/// A command may go on in a drawing while another is the active one: the answers queued for it run on after one of them
/// has opened another drawing, say. Its edit and tool bar are its drawing's; closing the other one meanwhile leaves
/// them alone, and the next edit, once that drawing has gone, has nothing of it either.
TEST_F(NoteCommands, AnEditServesItsOwnDrawingWhileAnotherIsActiveAndCloses)
{
    type("NOTE", "0,0", "60,-20", "Old", "");
    zoomTo({-1, -1}, {1, 1});
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    // Adding a document makes it the active one. The test depends on that: with this drawing still
    // active, an edit that wrongly served the active drawing would go unnoticed.
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);

    const auto typedHere = [this](const char* line) { return typedInto(document, line); };
    bool looked = false;
    const auto toolbarServesThisDrawing = [&] {
        looked = true;
        const std::vector<const CLuUserIO*> contexts = contextsOfToolbarBoxes();
        EXPECT_FALSE(contexts.empty());
        EXPECT_THAT(contexts, testing::Each(testing::Eq(io())));
        // Trackers are kept for each document, so the drawing that is merely active must have none
        // while the edit runs in this one.
        EXPECT_EQ(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(other), nullptr);
        EXPECT_NE(NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document), nullptr);
        EXPECT_EQ(databaseOfEdit(document), database());
    };
    // As long as the other drawing is active, lines have to be sent to this one expressly. Once it
    // is closed, in the middle of the edit, plain lines reach this drawing again. The first line
    // continues "Old", the second begins a paragraph, hence "Old and\P new".
    type(
        typedHere("EDITNOTE"), click({0.1, -0.1}), toolbarServesThisDrawing, typedHere(" and"),
        [&] { documents.CloseDocument(other); }, " new", "");
    // The expectations in the callback count only if it was played, which this makes sure of.
    ASSERT_TRUE(looked) << history();
    EXPECT_EQ(documents.GetDocumentCount(), 1);
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old and\\P new") << history();

    // The second edit starts after the other drawing has gone. The boxes have to read from this
    // drawing's input again, which would fail if the tool bar had kept anything from the closed
    // one.
    const auto toolbarServesThisDrawingAgain = [&] {
        EXPECT_THAT(contextsOfToolbarBoxes(), testing::AllOf(testing::Not(testing::IsEmpty()), testing::Each(io())));
        EXPECT_EQ(databaseOfEdit(document), database());
    };
    type("EDITNOTE", click({0.1, -0.1}), toolbarServesThisDrawingAgain, "!", "");
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old and\\P new!");
}

/// The edit lays the text out in the working plane of its own drawing, not in that of the drawing active meanwhile:
/// a note written in a turned plane keeps its direction through an edit made while another drawing is shown.
TEST_F(NoteCommands, AnEditKeepsTheDirectionOfItsDrawingsPlaneWhileAnotherIsActive)
{
    // A quarter turn about the z axis makes the plane's x axis the world's y axis. The other
    // drawing keeps its unturned plane, so the direction tells which of the two an edit has used.
    type("CCS", "Z", "90");
    type("NOTE", "0,0", "60,-20", "Old", "");
    ASSERT_TRUE(onlyNote(drawing));
    const OdGeVector3d direction = onlyNote(drawing)->direction();
    ASSERT_TRUE(direction.isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9))) << history();
    zoomTo({-25, -1}, {1, 65});
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);

    OdGeVector3d edited;
    const auto lookAtTheEdit = [&] {
        const CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document);
        // Without an active editor the vector is left as it was, and the comparison after the edit
        // reports it.
        if (const CLuNoteEditor* editor = tracker ? tracker->getActiveEditor() : nullptr)
            edited = editor->m_xDirection;
    };
    const OdGePoint3d inside = OdGePoint3d(0, 0, 0) + 0.2 * OdGeVector3d::kYAxis - 0.2 * OdGeVector3d::kXAxis;
    type(typedInto(document, "EDITNOTE"), click({inside.x, inside.y}), lookAtTheEdit, typedInto(document, " and"),
         typedInto(document, ""));
    // The other drawing stays open and active until the edit has ended, so here the end of the
    // edit, too, takes place behind it.
    documents.CloseDocument(other);
    EXPECT_TRUE(edited.isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9))) << edited.x << "," << edited.y << history();
    ASSERT_TRUE(onlyNote(drawing));
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), "Old and") << history();
    EXPECT_TRUE(onlyNote(drawing)->direction().isEqualTo(OdGeVector3d::kYAxis, OdGeTol(1e-9)));
}

/// Turns a view of the plan about its line of sight, so that the screen's up is the world's y axis turned by `angle`.
void turnPlanView(CLuView& view, double angle)
{
    OdGiCamera camera = view.GetCamera();
    // Set back to the y axis before turning, so that repeated calls do not add up: a view turned
    // by a quarter and then by a half turn stands at the half turn.
    camera.upVector = OdGeVector3d::kYAxis;
    camera.upVector.rotateBy(angle, OdGeVector3d::kZAxis);
    view.SetCamera(camera);
}

/// The screen's x axis in the world.
OdGeVector3d screenXOf(const CLuView& view)
{
    // The transformation may also scale, so the result is brought to unit length before it is
    // compared with a direction.
    return (view.GetEyeToWorldTransform() * OdGeVector3d::kXAxis).normal();
}

/// An annotative note that keeps its orientation on the sheet is edited along the screen of its own drawing's view, not
/// along that of the drawing active meanwhile, whose view is turned another way; the note keeps its own direction.
TEST_F(NoteCommands, AnAnnotativeNoteIsEditedAlongTheScreenOfItsOwnDrawingWhileAnotherIsActive)
{
    type("NOTE", "0,0", "60,-20", "Old", "");
    ASSERT_TRUE(onlyNote(drawing));
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(onlyNote(drawing)->objectId(), true, true));
    bool keepsOrientation = false;
    ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(onlyNote(drawing)->objectId(), &keepsOrientation));
    // The whole test rests on this property. A note without it need not be edited along the
    // screen, so it is checked before anything else.
    ASSERT_TRUE(keepsOrientation);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();

    struct Turns {
        double own;
        double other;
    };
    QString contents = "Old";
    // The two views differ in both rows. In the second, a quarter turn makes the world's negative
    // x axis point up and its y axis point right on the screen, so the edit runs along a direction
    // that is not the note's own.
    for (const Turns turns : {Turns{0, M_PI / 2}, Turns{M_PI / 2, -M_PI / 2}}) {
        turnPlanView(*document->GetActiveView(), turns.own);
        zoomTo({-1, -1}, {1, 1});
        CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
        ASSERT_EQ(ACTIVE_DOCUMENT(), other);
        turnPlanView(*other->GetActiveView(), turns.other);
        const OdGeVector3d screenX = screenXOf(*document->GetActiveView());
        // Were both screens to point the same way, the test could not tell whose view the editor
        // has followed.
        ASSERT_FALSE(screenX.isEqualTo(screenXOf(*other->GetActiveView()), OdGeTol(1e-6)));

        OdGeVector3d edited;
        OdGeVector3d editedText;
        const auto lookAtTheEdit = [&] {
            const CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document);
            if (const CLuNoteEditor* editor = tracker ? tracker->getActiveEditor() : nullptr) {
                edited = editor->m_xDirection;
                editedText = editor->m_textDirection;
            }
        };
        type(typedInto(document, "EDITNOTE"), click({0.1, -0.1}), lookAtTheEdit, typedInto(document, " and"),
             typedInto(document, ""));
        documents.CloseDocument(other);
        // The note is not made anew between the rows, so the additions pile up: "Old and" after
        // the first, "Old and and" after the second.
        contents += " and";
        const std::string row = "own turn " + std::to_string(turns.own) + ", other " + std::to_string(turns.other);
        EXPECT_TRUE(edited.isEqualTo(screenX, OdGeTol(1e-9))) << row << ": " << edited.x << "," << edited.y;
        EXPECT_TRUE(editedText.isEqualTo(screenX, OdGeTol(1e-9))) << row << ": " << editedText.x << "," << editedText.y;
        ASSERT_TRUE(onlyNote(drawing)) << row;
        EXPECT_EQ(QString(onlyNote(drawing)->contents()).remove('{').remove('}'), contents) << row << history();
        // The turned layout belongs to the edit alone. What is written back has to keep the
        // direction along x that the note was made with.
        EXPECT_TRUE(onlyNote(drawing)->direction().isEqualTo(OdGeVector3d::kXAxis, OdGeTol(1e-9))) << row;
    }
}

/// An aligned text, whose height its edit takes from the drawing's default text height, is edited at the default of its
/// own drawing, not at that of the drawing active meanwhile.
TEST_F(NoteCommands, AnAlignedTextIsEditedAtTheTextHeightOfItsOwnDrawingWhileAnotherIsActive)
{
    database()->set(OdVar::TEXTSIZE, 2.0);
    // The text is stretched between (0, 0) and (12, 0). Its height follows from these points and
    // its contents, which is why the edit needs a height from elsewhere.
    const OdDbTextPtr text = OdDbText::createObject();
    text->setDatabaseDefaults(database());
    text->setTextString("Old");
    text->setHorizontalMode(OdDb::kTextAlign);
    text->setPosition({0, 0, 0});
    text->setAlignmentPoint({12, 0, 0});
    drawing.add(text);
    text->downgradeOpen();
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);
    // The other drawing gets a clearly different default, so an edit that asked the active drawing
    // would report 9 and not 2.
    other->GetDatabase()->set(OdVar::TEXTSIZE, 9.0);

    // Zero is no possible text height, so a callback that found no editor fails the comparison
    // with 2.
    double edited = 0;
    const auto lookAtTheEdit = [&] {
        const CLuNoteEditorTracker* tracker = NOTE_EDITOR_COMMAND_SETTINGS_CLS::GetEditorTrackerObject(document);
        if (const CLuNoteEditor* editor = tracker ? tracker->getActiveEditor() : nullptr)
            edited = editor->m_textHeight;
    };
    // The text is chosen with L, the last entity, as an answer sent to this drawing. No click is
    // needed, and none of the lines may go to the active drawing.
    type(typedInto(document, "EDITNOTE"), typedInto(document, "L"), lookAtTheEdit, typedInto(document, "New"),
         typedInto(document, ""));
    documents.CloseDocument(other);
    EXPECT_DOUBLE_EQ(edited, 2) << history();
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbTextPtr after = OdDbText::cast(entities.front());
    ASSERT_TRUE(after);
    EXPECT_EQ(after->textString(), "New") << "typed over the text, which the edit chose whole" << history();
    EXPECT_EQ(after->horizontalMode(), OdDb::kTextAlign);
}

/// A field typed into a dimension's text while another drawing is active is worked out in the dimension's drawing and
/// joins the dimension there as the edit ends.
TEST_F(NoteCommands, AFieldTypedIntoADimensionsTextWhileAnotherDrawingIsActiveIsTheDimensionsOwn)
{
    type("DIMLINEAR", "0,0", "10,0", "5,5");
    ASSERT_TRUE(onlyDimension(drawing));
    const OdGePoint3d middle = onlyDimension(drawing)->textPosition();
    zoomTo({-5, -5}, {15, 10});
    // Only this drawing is given 2.5. The new one stays at its default, so a field worked out
    // there would put another number into the text.
    database()->set(OdVar::LTSCALE, 2.5);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    ASSERT_EQ(ACTIVE_DOCUMENT(), other);

    bool looked = false;
    const auto editServesThisDrawing = [&] {
        looked = true;
        EXPECT_EQ(databaseOfEdit(document), database());
    };
    type(typedInto(document, "EDITNOTE"), click({middle.x, middle.y}), editServesThisDrawing,
         typedInto(document, " at %<\\AcVar LTSCALE \\f \"%lu2%pr1\">%"), typedInto(document, ""));
    ASSERT_TRUE(looked) << history();
    documents.CloseDocument(other);
    ASSERT_TRUE(onlyDimension(drawing));
    EXPECT_EQ(onlyDimension(drawing)->dimensionText().toStdString(), "<> at 2.5") << history();
    const OdDbFieldPtr field = onlyDimension(drawing)->getField("TEXT");
    ASSERT_TRUE(field);
    const OdDbObjectPtr fields = onlyDimension(drawing)->getFieldDictionary();
    ASSERT_TRUE(fields);
    // Ownership by this dimension's dictionary shows that the field was joined to it in its own
    // drawing, even though the edit ended with the other one active.
    EXPECT_EQ(field->ownerId(), fields->objectId());
}

} // namespace

namespace {

// "Old" in two dynamic columns, alone in the view.
class NoteInDynamicColumns : public WorkbenchTest {
protected:
    // The note is built directly, because the columns have to be there before the editor first
    // sees it. The base class is constructed first, so its drawing and database can be used here.
    NoteInDynamicColumns()
    {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setDatabaseDefaults(database());
        made->setContents("Old");
        made->setWidth(60);
        made->setColumns(columns);
        drawing.add(made);
        made->downgradeOpen();
        zoomTo({-1, -1}, {1, 1});
    }

    // Initialised before the body of the constructor runs, although it is declared after it. Two
    // columns of 25 with a gutter of 5 take 55 and so fit into the note's width of 60.
    const OdDbMText::Columns columns{
        .type = OdDbMText::kDynamicColumns, .count = 2, .width = 25, .gutter = 5, .autoHeight = true};
};

// Dynamic columns cannot be edited in place: the edit says so and drops them, and its undo gives them back.
TEST_F(NoteInDynamicColumns, AnEditedNoteLosesItsDynamicColumnsAndUndoGivesThemBackWithItsText)
{
    const auto contents = [this] { return QString(onlyNote(drawing)->contents()).remove('{').remove('}'); };

    // The answer has to be registered before the command is played, since the message comes up
    // during the edit and waits for a button.
    dialogs.press(QMessageBox::Ok);
    type("EDITNOTE", click({0.1, -0.1}), " new", "");
    EXPECT_EQ(dialogs.messages().join('|'), "Dynamic property for columns is not supported and was removed.");
    EXPECT_EQ(contents(), "Old new");
    EXPECT_EQ(onlyNote(drawing)->columns().type, OdDbMText::kNoColumns);

    type("U");
    EXPECT_EQ(contents(), "Old");
    // Text and columns come back with the same single undo, so dropping the columns must not be a
    // step of its own.
    EXPECT_TRUE(onlyNote(drawing)->columns() == columns);

    type("REDO");
    EXPECT_EQ(contents(), "Old new");
    EXPECT_EQ(onlyNote(drawing)->columns().type, OdDbMText::kNoColumns);
}

// A note with dynamic columns that is only looked at keeps them, and nobody is told of a change not made.
TEST_F(NoteInDynamicColumns, ANoteAcceptedUnchangedKeepsItsDynamicColumnsAndItsContents)
{

    type("EDITNOTE", click({0.1, -0.1}), "");
    // An empty string means that no message was shown. No answer was registered either, as none
    // should be needed.
    EXPECT_EQ(dialogs.messages().join('|'), "");
    EXPECT_EQ(QString(onlyNote(drawing)->contents()), "{Old}") << "written back in the editor's own form";
    EXPECT_TRUE(onlyNote(drawing)->columns() == columns);
}

// The frame a drafter gave a note may be higher than its text: a look leaves it so, an edit fits it to the text.
TEST_F(NoteCommands, ANoteAcceptedUnchangedKeepsTheHeightOfItsFrame)
{
    for (const char* typed : {"", " new"}) {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setDatabaseDefaults(database());
        made->setContents("Old");
        made->setWidth(60);
        // Far higher than one line of text, so a frame fitted to the text can be told from one
        // left alone.
        made->setHeight(20);
        drawing.add(made);
        made->downgradeOpen();
        zoomTo({-1, -1}, {1, 1});
        // With nothing to type, the script has one empty line, which accepts the note. Passing the
        // empty string as text as well would send a second one after the edit has ended.
        if (*typed == 0)
            type("EDITNOTE", click({0.1, -0.1}), "");
        else
            type("EDITNOTE", click({0.1, -0.1}), typed, "");
        if (*typed == 0) {
            EXPECT_EQ(onlyNote(drawing)->height(), 20) << history();
        } else {
            // The fitted height depends on the font, so only its being less than 20 is asked for.
            EXPECT_LT(onlyNote(drawing)->height(), 20) << history();
        }
        type("ERASE", "ALL", "");
    }
}

// A note is taken by a click anywhere along the middle of its line, blanks included, whether or not a fraction
// is stacked in it.
TEST_F(NoteCommands, APickAlongTheMiddleOfANoteLineTakesItAlsoWhereAFractionIsStacked)
{
    // In the second text, \S1#2; stacks a fraction and \H0.7x; makes it smaller than the words
    // beside it. The line then consists of pieces of different heights with blanks between them.
    for (const char* contents : {"one two", R"(one {\H0.7x;\S1#2;} two)"}) {
        const OdDbMTextPtr made = OdDbMText::createObject();
        made->setDatabaseDefaults(database());
        made->setContents(contents);
        made->setTextHeight(1);
        made->setWidth(30);
        drawing.add(made);
        made->downgradeOpen();
        OdGeExtents3d extents;
        ASSERT_EQ(made->getGeomExtents(extents), eOk);
        zoomTo({-1, -3}, {8, 1});
        const double middle = (extents.minPoint().y + extents.maxPoint().y) / 2;
        for (const double along : {0.1, 0.3, 0.5, 0.7, 0.9}) {
            // The fraction runs along the width of the extents: for a note reaching from x = 0 to
            // x = 4, 0.3 gives x = 1.2. The five points fall on words, blanks and the fraction
            // alike, without their places having to be known.
            const double x = extents.minPoint().x + along * (extents.maxPoint().x - extents.minPoint().x);
            type("EDITNOTE", click({x, middle}), "!", "");
            // A group may close after the typed mark, so closing braces are removed before the end
            // is looked at. The mark is there only if the click took the note and opened the
            // editor.
            EXPECT_TRUE(QString(onlyNote(drawing)->contents()).remove('}').endsWith('!'))
                << contents << " at " << along << " of its width";
            // After a click that took nothing, the command would still be waiting for an answer.
            // Cancelling ends it, so one failed point does not spoil the next.
            type("^C");
            // The contents are put back directly, without the editor. Otherwise each pass would
            // add another mark and widen the note, and the points worked out from the first
            // extents would no longer lie where they are meant to. Write access is given up again
            // for the next edit.
            made->upgradeOpen();
            made->setContents(contents);
            made->downgradeOpen();
        }
        type("ERASE", "ALL", "");
    }
}

} // namespace
