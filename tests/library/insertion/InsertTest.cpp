/*
 * Drives block insertion with scripted answers, partly through the typed commands INSERT and
 * MINSERT and partly by calling the functions behind them where a return code or an argument
 * matters. The fixture supplies a drawing with one small block, and the tests read the outcome
 * from the command history, the entities and snapshots of the drawing. A snapshot equal to the one
 * taken before shows that a refusal, a cancel or an undo left nothing behind. The history only
 * grows during a test, so checks on repeated messages compare counts or look at the part added
 * since a remembered length. Product name, native format, input driver and the block editor hook
 * live outside the drawing, and the tests that change them set them again before they end.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "insertion/LuInsertCommands.h"
#include "kernel/editing/LuCustBlockUtils.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "library/core/EditingTest.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbXRefMan.h"
#include "sdk/database/values/OdDbUnitsValue.h"
#include "sdk/entities/blocks/OdDbMInsertBlock.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/sdk/TestFigures.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <numbers>

namespace {

using namespace testing;

/// The library's insertion as a host runs it.
class HostInsertion : public CLuInsertCommands {
public:
    // Gives the tests an object to call `GetBlockId` and `InsertBlock` on; run as a command, it
    // goes straight to `InsertBlock`.
    HostInsertion() : CLuInsertCommands("_TESTINSERT") {}
    int Execute(CLuCommandContext* context) override { return InsertBlock(context); }
};

/// A drawing with the block "FLAG": a line from (0, 0) to (2, 0) of its own coordinates.
class Insert : public EditingTest {
protected:
    Insert()
    {
        // With ATTDIA off, attribute values are asked on the command line, where scripted answers
        // can reach them. INSNAME is emptied so that no remembered name is offered as the default.
        odSetVar(OdVar::ATTDIA, false);
        odSetVar(OdVar::INSNAME, "");
        flag = drawing.addBlock("FLAG");
        drawing.addLine({0, 0}, {2, 0}, flag);
    }

    /// The one reference of model space.
    OdDbBlockReferencePtr inserted() const
    {
        // Uses EXPECT because ASSERT cannot leave a function that returns a value. An empty model
        // space gives null, so callers assert the result before using it. Tests with more than one
        // entity read the ids themselves.
        const OdDbObjectIdArray ids = drawing.entityIds();
        EXPECT_EQ(ids.size(), 1);
        return ids.empty() ? nullptr : read<OdDbBlockReference>(ids.last());
    }

    /// Where a point of the block is seen.
    static OdGePoint3d placed(const OdDbBlockReference& reference, const TestPoint& inBlock)
    {
        // The block transform holds position, scale, rotation and plane together, so one point
        // checks them all.
        return reference.blockTransform() * OdGePoint3d(inBlock);
    }

    /// A drawing file in the test's folder; its model space holds a line on the layer "Hinges".
    QString writeDrawing(const QString& name, int lines = 1)
    {
        // The lines run from (0, 0) to (1, 1), (1, 2) and so on. Their number tells the file's
        // content from the single line of "FLAG", and the layer shows whether the file's layers
        // come along.
        TestDrawing file;
        const OdDbObjectId hinges = file.addLayer("Hinges");
        for (int line = 0; line < lines; ++line)
            write<OdDbEntity>(file.addLine({0, 0}, {1, 1.0 + line}))->setLayer(hinges);
        const QString path = folder.filePath(name);
        file->writeFile(path);
        return path;
    }

    template <class... Steps>
    int askBlock(OdDbObjectId& blockId, bool& explode, Steps... steps)
    {
        // Asks only for the block's name; nothing is placed. `blockId` and `explode` are filled in
        // by the call, and the scale it also reports is not looked at.
        return ask(
            [&] {
                CLuCommandContext context(document);
                double unused = 0;
                return insertion.GetBlockId(&context, blockId, explode, unused, nullptr);
            },
            steps...);
    }

    OdDbObjectId flag;
    QTemporaryDir folder;
    // Holds the reference counted command as a plain member, so that releasing the last pointer to
    // it does not delete it.
    OdStaticRxObject<HostInsertion> insertion;
};

TEST_F(Insert, ConvertsTheBlockUnitsAsksScaleAndAngleAndUndoesInOneStep)
{
    write<OdDbBlockTableRecord>(flag)->setBlockInsertUnits(OdDb::kUnitsMillimeters);
    database()->set(OdVar::INSUNITS, OdDb::kUnitsInches);
    const auto before = drawing.snapshot();

    // The answers are name, point, X scale, Y scale and angle.
    type("INSERT", "flag", "5,5", "2", "3", "90");

    EXPECT_THAT(history(), HasSubstr("Block units: Millimeters; Conversion factor: 0.0393701"));
    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference);
    const double factor = 1 / 25.4;
    // The unit factor multiplies the typed scales: 2 / 25.4 across and 3 / 25.4 up. Z was not
    // asked and takes the X value.
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({2 * factor, 3 * factor, 2 * factor}));
    EXPECT_THAT(reference->position(), IsNear({5, 5}));
    EXPECT_NEAR(reference->rotation(), std::numbers::pi / 2, 1e-9);
    // The block's own spelling is remembered, not the lower case that was typed.
    EXPECT_EQ(odGetVar(OdVar::INSNAME), "FLAG");
    // A single U has to take back the reference and all else the command changed in the drawing.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(Insert, UnitsFallBackToTheDefaultsOnlyWhereTheyAreUnitless)
{
    struct Case {
        int drawingUnits;
        int blockUnits;
        std::int16_t defaultSource;
        std::int16_t defaultTarget;
        const char* line;
    };
    // Metres into metres give 1 although both defaults name another unit. A drawing without units
    // takes the default target, inches here, so feet give 12. A block without units whose default
    // source is 0 stays unitless and gives 1, even in a drawing in metres.
    for (const Case& row :
         {Case{OdDb::kUnitsMeters, OdDb::kUnitsMeters, 1, 1, "Meters; Conversion factor: 1\n"},
          Case{OdDb::kUnitsUndefined, OdDb::kUnitsFeet, 1, 1, "Feet; Conversion factor: 12\n"},
          Case{OdDb::kUnitsMeters, OdDb::kUnitsUndefined, 0, 1, "Unitless; Conversion factor: 1\n"}}) {
        database()->set(OdVar::INSUNITS, row.drawingUnits);
        write<OdDbBlockTableRecord>(flag)->setBlockInsertUnits(row.blockUnits);
        odSetVar(OdVar::INSUNITSDEFSOURCE, row.defaultSource);
        odSetVar(OdVar::INSUNITSDEFTARGET, row.defaultTarget);
        // The units line is shown before the destination is asked, so the cancel there still
        // leaves it in the history and places nothing. Each row expects another unit name, so an
        // earlier row's line cannot satisfy a later one.
        type("INSERT", "FLAG", "^C");
        EXPECT_THAT(history(), HasSubstr(row.line)) << row.line;
    }
}

TEST_F(Insert, ListsTheBlocksAndThenAsksForTheNameAgain)
{
    drawing.addBlock("B");
    // The name "*U" asks for an unnamed block, so the same name can be added three times. These
    // blocks are only counted in the listing, not named.
    for (int unnamed = 0; unnamed < 3; ++unnamed)
        drawing.addBlock("*U");
    OdDbObjectId blockId;
    bool explode = false;

    // The keyword result tells the caller that a list was shown and no block chosen. The names
    // come in the order they were added, "FLAG" before "B", not by the alphabet.
    EXPECT_EQ(askBlock(blockId, explode, "?"), LuResult::kKeyword);
    EXPECT_THAT(history(), HasSubstr("Defined Blocks.\n  \"FLAG\"\n  \"B\"\nUser Blocks 2\nUnnamed Blocks 3"));

    // The list is there to choose from: the insertion goes on with the name chosen after it.
    type("INSERT", "?", "?", "FLAG", "3,4", "", "", "");
    // One listing from the direct call and two from the command.
    EXPECT_EQ(QString::fromStdString(history()).count("User Blocks 2"), 3);
    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference) << history();
    EXPECT_EQ(reference->blockTableRecord(), flag);
    EXPECT_THAT(reference->position(), IsNear({3, 4}));
}

TEST_F(Insert, RefusesNamesThatNameNoBlockToInsert)
{
    OdDbObjectId blockId;
    bool explode = false;
    const auto before = drawing.snapshot();

    // The first star asks for exploding and is taken off; what is left, "*Model_Space", is not
    // accepted as a block and is looked for as a file. `explode` is set even though the call
    // fails.
    EXPECT_EQ(askBlock(blockId, explode, "**Model_Space"), LuResult::kError);
    EXPECT_TRUE(explode);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages().first().startsWith("Cannot find the specified drawing file."));
    // A star alone leaves no name, and neither do blanks, so both give the same message, twice in
    // all.
    EXPECT_EQ(askBlock(blockId, explode, "*"), LuResult::kError);
    EXPECT_EQ(askBlock(blockId, explode, "  "), LuResult::kError);
    EXPECT_EQ(QString::fromStdString(history()).count("Invalid Block name."), 2);
    EXPECT_EQ(askBlock(blockId, explode, "^C"), LuResult::kCancel);
    EXPECT_EQ(drawing.snapshot(), before);

    // The star is not part of the name, and the name is found whatever its case.
    EXPECT_EQ(askBlock(blockId, explode, "*flag"), LuResult::kNormal);
    EXPECT_EQ(blockId, flag);
    EXPECT_TRUE(explode);

    // An external reference is attached, never inserted, even when a file is named for it.
    const QString path = writeDrawing("site.dwg");
    OdDbXRefMan::attach(database(), path, "SITE");
    // Attaching changes the drawing itself, so the refusals below need a snapshot taken after it.
    const auto attached = drawing.snapshot();
    // The second answer has the form name=file, which would otherwise redefine the block from that
    // file.
    const std::vector<std::string> answers{"site", "SITE=" + path.toStdString()};
    for (const std::string& answer : answers) {
        const int shown = timesShown("** Error: Cannot INSERT an Reference. Use Reference Attach, instead.");
        EXPECT_EQ(askBlock(blockId, explode, answer.c_str()), LuResult::kError) << answer;
        EXPECT_EQ(timesShown("** Error: Cannot INSERT an Reference. Use Reference Attach, instead."), shown + 1)
            << answer;
    }
    EXPECT_EQ(drawing.snapshot(), attached);
}

/// A host's block editor with the block "Door" open.
class DoorInEditor : public CLuCustBlockUtils {
public:
    // The hook is installed for the lifetime of the object and set to null after it, so the block
    // counts as open only within the test that holds one. "Door" differs in case from the
    // drawing's "DOOR", so names must be compared without regard to case.
    DoorInEditor() { Install(this); }
    ~DoorInEditor() override { Install(nullptr); }
    unsigned GetVisibilityStateCount(OdDbObjectId) const override { return 0; }
    CLuString GetVisibilityStateName(OdDbObjectId, unsigned) const override { return {}; }
    unsigned GetCurrentVisibilityState(OdDbObjectId) const override { return 0; }
    void SetCurrentVisibilityState(OdDbObjectId, unsigned) override {}
    CLuString GetEditedBlockName() const override { return "Door"; }
};

TEST_F(Insert, TheBlockBeingEditedIsNeitherOfferedNorPutIntoItself)
{
    const OdDbObjectId door = drawing.addBlock("DOOR");
    const OdDbObjectId frame = drawing.addBlock("FRAME");
    const OdDbObjectId leaf = drawing.addBlock("LEAF");
    // "FRAME" holds "LEAF", which holds "DOOR": the edited block is found only by following
    // references through more than one level.
    drawing.add(Figures::reference(door), leaf);
    drawing.add(Figures::reference(leaf), frame);
    const OdDbObjectId gate = drawing.addBlock("GATE");
    // "GATE" holds the same block twice. Meeting a block a second time is no cycle, so it must
    // still be insertable.
    drawing.add(Figures::reference(flag), gate);
    drawing.add(Figures::reference(flag, {3, 0}), gate);
    TestDrawing file;
    // The file's own block has the edited block's name, so bringing this drawing in would put the
    // block into itself.
    file.addBlock("Door");
    const QString withDoor = folder.filePath("withdoor.dwg");
    file->writeFile(withDoor);
    const DoorInEditor editor;
    OdDbObjectId blockId;
    bool explode = false;

    // "DOOR" is left out of the names but still counted: four names are listed and the total is 5.
    EXPECT_EQ(askBlock(blockId, explode, "?"), LuResult::kKeyword);
    EXPECT_THAT(history(),
                HasSubstr("Defined Blocks.\n  \"FLAG\"\n  \"FRAME\"\n  \"LEAF\"\n  \"GATE\"\nUser Blocks 5"));

    const auto before = drawing.snapshot();
    struct Refusal {
        const char* answer;
        const char* shown;
    };
    // The plain name is refused as invalid; the starred one gets past that and fails as a self
    // reference, like the block that holds it and the file that defines it. "WITHDOOR" is replaced
    // by the file's path, which is known only at run time.
    for (const Refusal& row :
         {Refusal{"door", "Invalid Block name."}, Refusal{"*Door", "Block Door references itself."},
          Refusal{"frame", "Block Door references itself."}, Refusal{"WITHDOOR=", "Block Door references itself."}}) {
        const int shown = timesShown(row.shown);
        const std::string answer = QString(row.answer).replace("WITHDOOR", withDoor).toStdString();
        EXPECT_EQ(askBlock(blockId, explode, answer.c_str()), LuResult::kError) << row.answer;
        EXPECT_EQ(timesShown(row.shown), shown + 1) << row.answer;
    }
    EXPECT_EQ(drawing.snapshot(), before);

    // Blocks that hold other blocks, but not the edited one, go in.
    EXPECT_EQ(askBlock(blockId, explode, "gate"), LuResult::kNormal);
    EXPECT_EQ(blockId, gate);
    EXPECT_EQ(askBlock(blockId, explode, "flag"), LuResult::kNormal);
    EXPECT_EQ(blockId, flag);
}

TEST_F(Insert, RedefinesABlockFromAFileOnlyWhenTheUserSaysYes)
{
    // Placed before the redefinition, to see that older references stay tied to the redefined
    // block.
    const OdDbObjectId existing = drawing.add(Figures::reference(flag));
    const QString door = writeDrawing("door2.dxf", 3);
    const auto before = drawing.snapshot();

    // Enter takes the default, No, and the command ends without a change.
    type("INSERT", "FLAG=" + door, "");
    EXPECT_THAT(history(), HasSubstr("Block \"FLAG\" already exists. Redefine it? [Yes/No] <No>: "));
    EXPECT_EQ(drawing.snapshot(), before);

    // "maybe" is no answer to the question, so it is asked again; after Yes come the point, both
    // scales and the angle.
    type("INSERT", "FLAG=" + door, "maybe", "Yes", "1,1", "", "", "");
    // The record keeps its id and gets new content, three lines for one, so the older reference
    // shows the new shape without being touched.
    EXPECT_EQ(read<OdDbBlockTableRecord>(flag)->entityIds().size(), 3);
    EXPECT_EQ(read<OdDbBlockReference>(existing)->blockTableRecord(), flag);
    EXPECT_TRUE(database()->findRecord(OdDb::Table::Layer, "Hinges"));
    EXPECT_EQ(drawing.entityIds().size(), 2);
}

// What the host's command returns: a block the user chose not to redefine is no failure, a cancel is a cancel.
TEST_F(Insert, EndsNormallyWithoutABlockWhenTheRedefinitionIsDeclinedAndCancelledWhenCancelled)
{
    const QString door = writeDrawing("door3.dxf");
    // Calls `InsertBlock` directly because its return value is what is checked here.
    const auto insert = [this](auto... steps) {
        return ask(
            [this] {
                CLuCommandContext context(document);
                return insertion.InsertBlock(&context);
            },
            steps...);
    };
    EXPECT_EQ(insert("FLAG=" + door, "No"), LuResult::kNormal);
    EXPECT_EQ(insert("^C"), LuResult::kCancel);
    // After the list the name is asked again, and a cancel there counts as a cancel of the whole
    // insertion.
    EXPECT_EQ(insert("?", "^C"), LuResult::kCancel);
    EXPECT_THAT(drawing.entityIds(), IsEmpty());
}

TEST_F(Insert, BringsADrawingInByItsNameAndExplodesItWhenAsked)
{
    const QString door = writeDrawing("door.dxf");

    // The name has no extension, so the file is found by trying the drawing extensions. The star
    // explodes the reference, yet the block "door" is still defined.
    type("INSERT", "*" + folder.filePath("door"), "2,0", "", "", "");

    const OdDbObjectId block = database()->findRecord(OdDb::Table::Block, "door");
    ASSERT_TRUE(block);
    const std::vector<OdDbEntityPtr> parts = drawing.entities();
    ASSERT_EQ(parts.size(), 1);
    // The part in model space is the file's line itself, moved by the insertion point: its start
    // (0, 0) is now at (2, 0).
    const OdDbLinePtr line = OdDbLine::cast(parts.front());
    ASSERT_TRUE(line);
    EXPECT_THAT(line->startPoint(), IsNear({2, 0}));
    EXPECT_EQ(odGetVar(OdVar::INSNAME), "door");
}

TEST_F(Insert, TakesTheChosenFileNamedUpToItsFirstDotAndAsksAgainForOneThatIsMissing)
{
    const QString wall = writeDrawing("wall.front.dxf");

    // The tilde asks for a file instead of a block name. The missing file gives one message and a
    // new question, and the quotes around the next path are taken off.
    type("INSERT", "~", folder.filePath("gone.dxf"), '"' + wall + '"', "1,1", "", "", "");

    EXPECT_TRUE(database()->findRecord(OdDb::Table::Block, "wall"));
    EXPECT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(odGetVar(OdVar::INSNAME), "wall");
    EXPECT_EQ(drawing.entityIds().size(), 1);
    // Enter at the name now takes the block remembered from the insertion before.
    type("INSERT", "", "2,2", "", "", "");
    EXPECT_EQ(drawing.entityIds().size(), 2);
}

TEST_F(Insert, ADamagedDrawingIsReportedAndChangesNothing)
{
    QFile damaged(folder.filePath("broken.dxf"));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    // The text starts like a drawing, but the line's first coordinate is not a number, so reading
    // fails part of the way through.
    damaged.write("  0\nSECTION\n  2\nENTITIES\n  0\nLINE\n 10\nnot a number\n");
    damaged.close();
    const auto before = drawing.snapshot();

    type("INSERT", damaged.fileName());

    // The message names the file without its folder.
    EXPECT_THAT(history(), HasSubstr("The drawing broken.dxf cannot be read"));
    EXPECT_EQ(drawing.snapshot(), before);
}

// An exploded reference leaves plain parts, which cannot keep a scale of different axes: its scale is one number, and a
// point picked for it gives its distance.
TEST_F(Insert, AReferenceToBeExplodedIsAskedOneScaleForAllAxes)
{
    // The point lies at (4, -2) from the insertion point, a distance of √(16 + 4) = √20. The
    // block's line is 2 long, so it ends at 2 · √20. The negative Y does not mirror anything.
    type("INSERT", "*FLAG", "0,0", "4,-2", "0");
    EXPECT_THAT(history(), HasSubstr("Specify scale"));
    EXPECT_THAT(history(), Not(HasSubstr("Specify X scale")));
    EXPECT_THAT(drawing.entities(), ElementsAre(IsLine({0, 0}, {2 * std::sqrt(20.0), 0})));
}

// `answers` holds only the replies to the scale questions. An empty `message` means that none is
// checked, and `asksY` tells whether the separate question for the Y scale must appear.
struct ScaleCase {
    const char* name;
    std::vector<const char*> answers;
    OdGeScale3d scale;
    const char* message;
    bool asksY;
};

class ScaleQuestion : public Insert, public WithParamInterface<ScaleCase> {};

TEST_P(ScaleQuestion, GivesTheScaleThatTheAnswersSay)
{
    const ScaleCase& row = GetParam();
    // The name and the insertion point come first and the angle last, so every row differs only in
    // what it says about the scale.
    std::vector<UserStep> steps{"INSERT", "FLAG", "0,0"};
    for (const char* answer : row.answers)
        steps.emplace_back(answer);
    steps.emplace_back("0");
    play(steps);

    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo(row.scale))
        << reference->scaleFactors().sx << ' ' << reference->scaleFactors().sy << ' ' << reference->scaleFactors().sz;
    EXPECT_THAT(reference->position(), IsNear({0, 0}));
    if (*row.message) {
        EXPECT_THAT(history(), HasSubstr(row.message));
    }
    EXPECT_EQ(history().find("Specify Y-scale") != std::string::npos, row.asksY);
}

// A corner gives both scales as its offset from the insertion point: (4, -2) gives X 4, Y -2, and
// Z follows X. (4, 0) would make Y zero and is refused like a typed 0. Only the rows that go
// through all axes, "XYZ" and "S", ask for Z; Enter for Y repeats X there.
INSTANTIATE_TEST_SUITE_P(
    Insert, ScaleQuestion,
    Values(ScaleCase{"Defaults", {"", ""}, {1, 1, 1}, "", true},
           ScaleCase{"NumberThenY", {"2", "3"}, {2, 3, 2}, "", true},
           ScaleCase{"Corner", {"4,-2"}, {4, -2, 4}, "", false},
           ScaleCase{"ZeroIsAskedAgain", {"0", "2", ""}, {2, 2, 2}, "Value must be nonzero.", true},
           ScaleCase{"ZeroYIsAskedAgain", {"2", "0", "3"}, {2, 3, 2}, "Value must be nonzero.", true},
           ScaleCase{"FlatCornerIsAskedAgain", {"4,0", "2", ""}, {2, 2, 2}, "Value must be nonzero.", true},
           ScaleCase{"Text", {"abc", "2", ""}, {2, 2, 2}, "2D corner point, scale or option keyword required.", true},
           ScaleCase{"EachAxis", {"XYZ", "2", "", "5"}, {2, 2, 5}, "Enter to use X scale factor", false},
           ScaleCase{"UniformScaleOption", {"S", "2", "", "5"}, {2, 2, 5}, "[Corner/uniform Scale] <1>", false},
           ScaleCase{"CornerOption", {"C", "2,3"}, {2, 3, 2}, "Specify opposite corner", false}),
    [](const auto& info) { return info.param.name; });

TEST_F(Insert, HiddenRotateOptionSettlesTheRotation)
{
    // The option works at the destination question though it is not listed. It settles 90 degrees
    // at once, so after the point only the two scales are asked.
    type("INSERT", "FLAG", "Rotate", "90", "3,4", "", "");

    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference);
    EXPECT_NEAR(reference->rotation(), std::numbers::pi / 2, 1e-9);
    EXPECT_THAT(history(), Not(HasSubstr("/Rotate")));
    EXPECT_EQ(QString::fromStdString(history()).count("Specify angle"), 1);
}

TEST_F(Insert, TheAngleOptionOffersNoTurnAndSettlesTheRotation)
{
    // Enter keeps the offered 0, and 30 degrees are π / 6.
    for (const auto& [answer, rotation] : {std::pair{"", 0.0}, std::pair{"30", std::numbers::pi / 6}}) {
        SCOPED_TRACE(answer);
        // Marks where this round begins, so that the count of angle questions leaves out the round
        // before.
        const std::size_t earlier = history().size();
        type("INSERT", "FLAG", "Angle", answer, "3,4", "", "");
        const std::string asked = history().substr(earlier);
        const OdDbBlockReferencePtr reference = inserted();
        ASSERT_TRUE(reference) << asked;
        EXPECT_NEAR(reference->rotation(), rotation, 1e-9);
        EXPECT_THAT(asked, HasSubstr("Specify angle <0>:"));
        EXPECT_EQ(QString::fromStdString(asked).count("Specify angle"), 1) << "the angle given is not asked again";
        // Takes the reference away again: `inserted()` expects exactly one entity in the next
        // round.
        type("UNDO", "");
    }
}

TEST_F(Insert, ACancelInsideAnyOptionEndsTheInsertion)
{
    // Each of these options asks a question of its own, and the cancel falls on that one. A single
    // "Specify destination" shows that the command did not go back to the main question.
    for (const char* option :
         {"reference Point", "Basepoint", "Angle", "PRotate", "uniform Scale", "PScale", "X", "Factor"}) {
        SCOPED_TRACE(option);
        const std::size_t earlier = history().size();
        type("INSERT", "FLAG", option, "^C");
        const QString asked = QString::fromStdString(history().substr(earlier));
        EXPECT_EQ(asked.count("Specify destination"), 1) << asked.toStdString();
        EXPECT_TRUE(drawing.entityIds().empty());
    }
}

// The preview options only change what is seen: the last questions are still asked and their answers decide.
TEST_F(Insert, PreviewScaleAndAngleLeaveTheFinalScaleAndRotationToBeAsked)
{
    // 45 and 3 belong to the preview. After the point, 2 is the X scale, Enter repeats it for Y,
    // and 30 is the angle.
    type("INSERT", "FLAG", "PRotate", "45", "PScale", "3", "3,4", "2", "", "30");

    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({2, 2, 2}));
    EXPECT_NEAR(reference->rotation(), std::numbers::pi / 6, 1e-9);
    // The questions still offer 0 and 1, so the preview values do not turn into defaults either.
    EXPECT_THAT(history(), HasSubstr("Specify preview angle <0>: 45"));
    EXPECT_THAT(history(), HasSubstr("Specify X scale or specify opposite corner [Corner/uniform Scale] <1>: 2"));
    EXPECT_THAT(history(), HasSubstr("Specify angle <0>: 30"));
}

// The preview stands still while its reference point is picked, so that the cursor can reach its points.
TEST_F(Insert, ThePreviewStaysWhereItWasWhileItsReferencePointIsPicked)
{
    zoomTo({-10, -10}, {50, 30});
    bool stayed = false;
    // The preview line runs from (10, 10) to (12, 10), with (11, 10) at its middle. The last step
    // looks at the view while the command still waits for the reference point, after the cursor
    // has moved on to (30, 20).
    type("INSERT", "FLAG", moveTo({10, 10}), "P", moveTo({30, 20}), [&] { stayed = isInkNear({11, 10}); });
    EXPECT_TRUE(stayed) << history();
}

// Once a reference point is picked, the preview hangs from the cursor by that point of the block.
TEST_F(Insert, ThePreviewFollowsTheCursorByTheReferencePointPicked)
{
    const OdDbObjectId bar = drawing.addBlock("BAR");
    drawing.addLine({0, 0}, {10, 0}, bar);
    zoomTo({-10, -10}, {50, 30});
    bool byThatPoint = false;
    // The two flags start with the values that fail, so a step that never runs cannot pass the
    // test.
    bool byTheBase = true;
    type("INSERT", "BAR", moveTo({0, 0}), "P", "10,0", moveTo({30, 10}), [&] {
        // Held by its far end, the bar runs from x = 20 to x = 30 and covers 22. Held by its base
        // it would run from 30 to 40 and cover 38.
        byThatPoint = isInkNear({22, 10});
        byTheBase = isInkNear({38, 10});
    });
    EXPECT_TRUE(byThatPoint) << history();
    EXPECT_FALSE(byTheBase) << history();
}

// The reference joined the drawing before its attribute values were asked; cancelling them takes it out again.
TEST_F(Insert, CancellingTheAttributeValuesLeavesNoReference)
{
    // The definition makes "FLAG" ask for a value, with "101" as the default, once the reference
    // is placed.
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTag("ROOM");
    definition->setTextString("101");
    drawing.add(definition, flag);
    // Taken after the definition has joined the block, so that only the cancelled insertion can
    // make a difference.
    const DrawingSnapshot before = drawing.snapshot();

    // Point, two scales and angle are answered first; the cancel falls on the question for ROOM.
    type("INSERT", "FLAG", "3,4", "", "", "", "^C");
    EXPECT_THAT(history(), HasSubstr("ROOM <101>:"));
    EXPECT_TRUE(drawing.entityIds().empty()) << history();
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(Insert, HiddenFactorOptionAsksTheXAndThenTheYScale)
{
    type("INSERT", "FLAG", "Factor", "2", "3", "5,5", "");
    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference) << history();
    // Z stays at 1 here, whereas the ordinary scale questions let it follow X.
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({2, 3, 1}))
        << reference->scaleFactors().sx << ' ' << reference->scaleFactors().sy << ' ' << reference->scaleFactors().sz;
    EXPECT_THAT(reference->position(), IsNear({5, 5})) << history();
}

TEST_F(Insert, TheReferenceLiesInTheWorkingPlane)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    // The working plane starts at (0, 0, 10), with its X along the world's X and its Y along the
    // world's Z. Its normal is X × Z = -Y.
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{0, 0, 10}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis});
    viewport->downgradeOpen();
    type("INSERT", "FLAG", "3,4", "", "", "");
    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference) << history();
    EXPECT_TRUE(reference->normal().isEqualTo(-OdGeVector3d::kYAxis));
    // (3, 4) in that plane is 3 along the world's X and 4 up from height 10, so (3, 0, 14). The
    // block's own X axis stays along the world's X.
    EXPECT_THAT(placed(*reference, {0, 0}), IsNear(OdGePoint3d(3, 0, 14)));
    EXPECT_THAT(placed(*reference, {2, 0}), IsNear(OdGePoint3d(5, 0, 14)));
}

TEST_F(Insert, KeepsThePickedPointOfTheBlockOnTheDestinationWhateverTheScaleAndAngle)
{
    // The preview stands at the origin, twice as large, when the point of the block is picked on it.
    type("INSERT", "FLAG", "S", "2", moveTo({0, 0}), "P", "2,0", "10,10", "90");

    const OdDbBlockReferencePtr reference = inserted();
    ASSERT_TRUE(reference);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo(OdGeScale3d(2)));
    // The point picked at (2, 0) on a preview twice as large is (1, 0) in the block. It has to
    // land on the destination after the turn as well, so the stored position differs from the
    // point typed.
    EXPECT_THAT(placed(*reference, {1, 0}), IsNear({10, 10}));
}

TEST_F(Insert, ScaleAndRotationTurnTheBlockAboutItsBaseVector)
{
    // The reference is not added to the drawing; the function works on the object it is given.
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(flag);
    reference->setPosition({9, 10, 0});
    OdGePoint3d position = reference->position();

    EXPECT_EQ(ask(
                  [&] {
                      // The vector (1, 0, 0) leads from the position (9, 10) to the point that
                      // must stay fixed, (10, 10).
                      return CLuInsertCommands::SetBlockReferenceParam(document, reference, io(), position, true, true,
                                                                       {1, 0, 0}, false, 1);
                  },
                  "2", "90"),
              LuResult::kNormal);

    EXPECT_TRUE(reference->scaleFactors().isEqualTo(OdGeScale3d(2)));
    // Scaled by 2 and turned by 90 degrees, the vector becomes (0, 2), so the position moves to
    // (10, 10) - (0, 2) = (10, 8).
    EXPECT_THAT(reference->position(), IsNear({10, 8}));
    EXPECT_THAT(placed(*reference, {1, 0}), IsNear({10, 10}));
}

TEST_F(Insert, ScalingFactorsChangeOnlyTheirAxes)
{
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    OdGePoint3d unused;
    // Each call answers one question, and the reference keeps its scale from one call to the next.
    const auto setScale = [&](CLuInsertCommands::_SetMode mode, bool preview, const char* answer) {
        return ask(
            [&] { return CLuInsertCommands::SetScalingFactors(database(), reference, io(), unused, mode, preview); },
            answer);
    };

    EXPECT_EQ(setScale(CLuInsertCommands::kSetY, true, "2"), LuResult::kNormal);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({1, 2, 1}));
    EXPECT_THAT(history(), HasSubstr("Specify Y-axis preview scale <1>: "));
    // One answer sets all three axes, replacing the Y of 2 set before. A negative scale is
    // allowed.
    EXPECT_EQ(setScale(CLuInsertCommands::kSetXYZ, false, "-1"), LuResult::kNormal);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({-1, -1, -1}));
    // A cancel must leave the scale as the call before set it.
    EXPECT_EQ(setScale(CLuInsertCommands::kSetZ, false, "^C"), LuResult::kCancel);
    EXPECT_TRUE(reference->scaleFactors().isEqualTo({-1, -1, -1}));
}

TEST_F(Insert, ArraySpacingFromAUnitCellAndNothingOnCancel)
{
    const auto before = drawing.snapshot();
    // After the angle come 3 rows, and the cancel falls on the number of columns.
    type("MINSERT", "FLAG", "0,0", "", "", "0", "3", "^C");
    EXPECT_EQ(drawing.snapshot(), before);

    // Two corners of one cell answer both distances at once: 7 - 10 = -3 between columns and 14 -
    // 10 = 4 between rows. The sign is kept, so the columns run to the left.
    type("MINSERT", "FLAG", "0,0", "", "", "0", "3", "3", "10,10", "7,14");
    const OdDbMInsertBlockPtr array = OdDbMInsertBlock::cast(inserted());
    ASSERT_TRUE(array);
    EXPECT_EQ(array->rows(), 3);
    EXPECT_EQ(array->columns(), 3);
    EXPECT_DOUBLE_EQ(array->columnSpacing(), -3);
    EXPECT_DOUBLE_EQ(array->rowSpacing(), 4);
    EXPECT_THAT(history(), Not(HasSubstr("Specify distance between columns")));
}

TEST_F(Insert, ArrayDistancesTypedOrRefused)
{
    // 2 rows and 3 columns; "walls" is refused and the question comes again, then the row distance
    // is 5 and the column distance 6.
    type("MINSERT", "FLAG", "0,0", "", "", "0", "2", "3", "walls", "5", "6");
    const OdDbMInsertBlockPtr array = OdDbMInsertBlock::cast(inserted());
    ASSERT_TRUE(array);
    EXPECT_DOUBLE_EQ(array->rowSpacing(), 5);
    EXPECT_DOUBLE_EQ(array->columnSpacing(), 6);
    EXPECT_THAT(history(), HasSubstr("Requires number or two 2D corner points."));
}

TEST_F(Insert, ArrayCountsStayBetweenOneAndTheLargestCount)
{
    // One row and one column, the default, ask no distance; one row of two columns asks only the column distance,
    // and again after Enter.
    type("MINSERT", "FLAG", "0,0", "", "", "0", "0", "32768", "1", "");
    // Of the answers, 0 and 32768 are turned away as row counts, 1 is taken, and Enter gives one
    // column.
    OdDbMInsertBlockPtr array = OdDbMInsertBlock::cast(inserted());
    ASSERT_TRUE(array);
    EXPECT_EQ(array->rows(), 1);
    EXPECT_EQ(array->columns(), 1);
    EXPECT_THAT(history(), Not(HasSubstr("Specify distance")));

    // One row and two columns; the empty answer to the column distance is asked again and 7 is
    // taken.
    type("MINSERT", "FLAG", "0,0", "", "", "0", "1", "2", "", "7");
    ASSERT_EQ(drawing.entityIds().size(), 2);
    // There are two arrays by now, so the newer one is read from the end of the list.
    array = read<OdDbMInsertBlock>(drawing.entityIds().last());
    EXPECT_EQ(array->columns(), 2);
    EXPECT_DOUBLE_EQ(array->columnSpacing(), 7);
    EXPECT_THAT(history(), Not(HasSubstr("Specify distance between rows")));
}

TEST_F(Insert, AxisOptionsOnlyForABlockScaledFreelyWhereTheCallerAllowsThem)
{
    struct Case {
        OdDbBlockTableRecord::BlockScaling scaling;
        bool uniformOnly;
        const char* prompt;
    };
    // The axes are offered only if the block may be scaled freely and the caller does not ask for
    // a uniform scale; either condition alone removes them. Each prompt is given with its closing
    // bracket, so the short one is not found inside the long one.
    for (const Case& row : {Case{OdDbBlockTableRecord::kAny, false, "[Angle/reference Point/uniform Scale/X/Y/Z]:"},
                            Case{OdDbBlockTableRecord::kAny, true, "[Angle/reference Point/uniform Scale]:"},
                            Case{OdDbBlockTableRecord::kUniform, false, "[Angle/reference Point/uniform Scale]:"}}) {
        write<OdDbBlockTableRecord>(flag)->setBlockScaling(row.scaling);
        const int shown = timesShown(row.prompt);
        // Calls `DoInsert` itself because `uniformOnly` is the caller's choice. A cancel at the
        // first question is enough, as only the prompt is checked.
        ask(
            [&] {
                CLuCommandContext context(document);
                OdDbBlockReferencePtr reference;
                return CLuInsertCommands::DoInsert(&context, reference, flag, false, false, true, true, row.uniformOnly,
                                                   true, false, {}, OdGeScale3d::kIdentity, 1, 0, false, false, {});
            },
            "^C");
        EXPECT_EQ(timesShown(row.prompt), shown + 1) << row.prompt;
    }
}

TEST_F(Insert, ActiveLayerMovesTheBlockOnlyWhenTheReferenceIsKept)
{
    const OdDbObjectId walls = drawing.addLayer("Walls");
    database()->set(OdVar::CLAYER, walls);
    // The line inside the block definition, not the reference, is what the option moves to another
    // layer.
    const OdDbObjectId line = read<OdDbBlockTableRecord>(flag)->entityIds().first();
    const auto insertOnLayer = [&](auto... steps) {
        return ask(
            [&] {
                CLuCommandContext context(document);
                OdDbBlockReferencePtr reference;
                return CLuInsertCommands::DoInsert(&context, reference, flag, false, false, true, true, false, true,
                                                   true, {}, OdGeScale3d::kIdentity, 1, 0, false, true, {});
            },
            steps...);
    };

    // The option is chosen first and then the insertion is cancelled, so the block's line must
    // still be on layer "0" afterwards.
    EXPECT_EQ(insertOnLayer("L", "^C"), LuResult::kCancel);
    // Offered until it is chosen.
    EXPECT_THAT(history(), HasSubstr("Specify destination [Angle/reference Point/uniform Scale/X/Y/Z/active Layer]:"));
    EXPECT_THAT(history(), HasSubstr("Specify destination [Angle/reference Point/uniform Scale/X/Y/Z]:"));
    EXPECT_EQ(read<OdDbEntity>(line)->layerId(), database()->getLayerZeroId());
    EXPECT_EQ(insertOnLayer("L", "1,1", "", "", ""), LuResult::kNormal);
    // Only the completed insertion puts the line on the current layer, and with it every reference
    // to this block.
    EXPECT_EQ(read<OdDbEntity>(line)->layerId(), walls);
}

TEST_F(Insert, BlockNamesDropTheFolderAndOnlyADrawingExtension)
{
    // One drawing extension is dropped, whatever its case: "a.b.DXF" gives "a.b" and "a.dwg.dxf"
    // gives "a.dwg". Other endings belong to the name, as does a dot at the end.
    const std::pair<const char*, const char*> rows[] = {
        {"/plans/door.dwg", "door"}, {"a.b.DXF", "a.b"},     {"door.bak", "door.bak"}, {"door.", "door."},
        {"plans/door", "door"},      {"a.dwg.dxf", "a.dwg"}, {"a.txt", "a.txt"},
    };
    for (const auto& [typed, name] : rows)
        EXPECT_EQ(CLuInsertCommands::DiscardBlockNameExtension(typed), name) << typed;

    EXPECT_THAT(CLuInsertCommands::GetDrawingExtensions(), ElementsAre("dwg", "dxf"));
    // The native format joins the known drawing extensions for both functions, and is matched
    // without regard to case.
    GetLuResources()->SetNativeFormat("QRB", ".qrb");
    EXPECT_THAT(CLuInsertCommands::GetDrawingExtensions(), ElementsAre("dwg", "dxf", "qrb"));
    EXPECT_EQ(CLuInsertCommands::DiscardBlockNameExtension("door.QRB"), "door");
    // The resources are reached through a global getter, so the extra format is taken out again
    // for the tests that follow.
    GetLuResources()->SetNativeFormat({}, {});
}

TEST_F(Insert, FindsADrawingByItsNameWithTheDrawingExtensions)
{
    const QString dxf = writeDrawing("door.dxf");
    EXPECT_EQ(CLuInsertCommands::FindDrawingPath(folder.filePath("door")), dxf);
    EXPECT_EQ(CLuInsertCommands::FindDrawingPath(dxf), dxf);
    // A folder of the name asked for is no drawing. With no file beside it the result is empty,
    // and once "window.dwg" exists the folder must not hide it.
    ASSERT_TRUE(QDir(folder.path()).mkdir("window"));
    EXPECT_EQ(CLuInsertCommands::FindDrawingPath(folder.filePath("window")), "");
    const QString dwg = folder.filePath("window.dwg");
    // An empty file will do, since the search goes by name and does not read the drawing.
    QFile(dwg).open(QIODevice::WriteOnly);
    EXPECT_EQ(CLuInsertCommands::FindDrawingPath(folder.filePath("window")), dwg);
}

TEST_F(Insert, AnAnnotativeDrawingBecomesAnAnnotativeBlockOfPlainEntitiesInItsUnits)
{
    TestDrawing source;
    // The drawing is marked annotative as a whole and its text is annotative too, so the copy has
    // both to deal with.
    source->set(OdVar::ANNOTATIVEDWG, std::int8_t(1));
    source->set(OdVar::INSUNITS, OdDb::kUnitsMillimeters);
    const OdDbObjectId text = source.add(OdDbText::createObject());
    CLuObjectAnnotationContext::SetAnnotative(text, true, false);
    ASSERT_TRUE(CLuObjectAnnotationContext::IsAnnotative(text));

    OdDbObjectId block;
    // The model space of the source becomes the content of the new block "Note", and `block`
    // receives its id.
    EXPECT_EQ(CLuInsertCommands::CopyFrom(source.database(), "Note", database(), block, {}), LuResult::kNormal);

    EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(block));
    EXPECT_EQ(read<OdDbBlockTableRecord>(block)->blockInsertUnits(), OdDb::kUnitsMillimeters);
    // The block carries the annotative property from now on, and its entities give it up. The
    // block's units come from the source's INSUNITS.
    EXPECT_FALSE(CLuObjectAnnotationContext::IsAnnotative(read<OdDbBlockTableRecord>(block)->entityIds().first()));
}

TEST_F(Insert, OnlyModelSpaceAndOrdinaryBlocksLoseTheirAnnotativeEntities)
{
    TestDrawing source;
    const OdDbObjectId annotativeBlock = source.addBlock("B");
    CLuObjectAnnotationContext::SetAnnotative(annotativeBlock, true, false);
    struct Case {
        const char* where;
        OdDbObjectId block;
        bool staysAnnotative;
    };
    // `where` only names the row in a failure. The annotative block, the layout and the block with
    // a starred name are those whose entities must be left as they are.
    const std::vector<Case> cases{{"model space", source->getModelSpaceId(), false},
                                  {"ordinary block", source.addBlock("A"), false},
                                  {"annotative block", annotativeBlock, true},
                                  {"layout", source->getPaperSpaceId(), true},
                                  {"starred name", source.addBlock("*X"), true}};
    std::vector<OdDbObjectId> texts;
    for (const Case& row : cases) {
        // One annotative text goes into each place, in the order of the cases, so that the same
        // index finds both in the loop below.
        texts.push_back(source.add(OdDbText::createObject(), row.block));
        CLuObjectAnnotationContext::SetAnnotative(texts.back(), true, false);
    }

    CLuInsertCommands::setSubEntitiesToNonAnnotative(source.database());

    for (std::size_t index = 0; index < cases.size(); ++index) {
        EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(texts[index]), cases[index].staysAnnotative)
            << cases[index].where;
    }
}

TEST_F(Insert, TheFileDialogOffersTheDrawingKindsAndStartsWhereTheEditionKeepsItsDrawings)
{
    CLuResources* resources = GetLuResources();
    // Remembered so that it can be put back at the end.
    const CLuString product = resources->GetProductName();
    CLuPreferences* preferences = GetLuSystemServices()->GetPreferences();
    const CLuString library = QDir(folder.path()).filePath("library");
    // The folder is never created, since only the path that the dialog is given gets compared.
    preferences->Write("Insert", "BlockLibraryFolder", OdResBuf::newRb(OdResBuf::kRtString, library));
    odSetVar(OdVar::FILEDIA, true);
    resources->SetNativeFormat("QRB", ".qrb");
    const QString door = writeDrawing("door.dxf");
    ChoosingFrame frame(door);
    // Nobody types: the dialog is shown.
    document->GetInputQueue()->SetDriver(nullptr);
    // Sets a driver again however the test leaves its body, so later input does not wait for a
    // person.
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    const auto choose = [&] {
        CLuString path;
        EXPECT_EQ(CLuInsertCommands::SelectFileByDialog(io(), path, nullptr), LuResult::kNormal);
        return path;
    };

    // Under this name the library folder from the preferences is not used.
    resources->SetProductName("Workshop");
    EXPECT_EQ(choose(), door);
    EXPECT_THAT(frame.last().filter.toStdString(),
                AllOf(HasSubstr("(*.dwg)"), HasSubstr("(*.dxf)"), HasSubstr("QRB file (*.qrb)")));
    // The next dialog starts where the file was chosen, outside the edition that keeps a library of its own.
    choose();
    EXPECT_EQ(frame.last().folder, folder.path());
    // Under this name the library folder comes before the folder where a file was last chosen.
    resources->SetProductName("Veltrane Workshop");
    choose();
    EXPECT_EQ(frame.last().folder, library);
    {
        // A path with blanks can come back quoted; the file is the one without the quotes.
        const ChoosingFrame quoted({'"' + door + '"'}, 0);
        EXPECT_EQ(choose(), door);
    }

    resources->SetProductName(product);
    resources->SetNativeFormat({}, {});
}

TEST_F(Insert, ACopyThatWouldContainItselfSaysSo)
{
    TestDrawing source;
    const OdDbObjectId inner = source.addBlock("FLAG");
    // The source's model space refers to a block "FLAG". Copied under that same name, the new
    // block would hold a reference to itself.
    source.add(Figures::reference(inner));
    OdDbObjectId block;
    const auto before = drawing.snapshot();

    // The copy must be refused as a whole: an error result, a message, and a target drawing that
    // is the same as before.
    EXPECT_EQ(CLuInsertCommands::CopyFrom(source.database(), "FLAG", database(), block, {}), LuResult::kError);
    EXPECT_THAT(history(), HasSubstr("Self reference detected"));
    EXPECT_EQ(drawing.snapshot(), before);
}

} // namespace
