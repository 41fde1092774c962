/*
 * Places notes with the FIELD command, or builds them directly where a text mixes several fields,
 * and checks two things about each: the text it shows and the code its field keeps. Values are
 * changed through system variables, saving, undo and redo, so the shown text tells whether and
 * when a field was evaluated. Saved files are loaded again as databases, and some are also read by
 * a Python script, which checks the stored codes independently of the program's own reader.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/database/layouts/OdAbstractViewPE.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

using namespace testing;

namespace {

using FieldCommands = WorkbenchTest;

// Null unless the drawing holds exactly one entity and that is a multiline text, so asserting the
// result also proves that nothing else was placed or left behind.
OdDbMTextPtr onlyNote(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.size() == 1 ? OdDbMText::cast(entities.front()) : OdDbMTextPtr();
}

// The codes of the fields in a file, as another reader of drawings finds them.
std::string codesFoundByPeer(const QString& path)
{
    // A field's code may be spread over several tags, so the values of groups 2 and 3 are joined
    // in file order. Each field then prints one line, a nested field on a line of its own.
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for entity in doc.objects:
    if entity.dxftype() == "FIELD":
        tags = entity.xtags.get_subclass("AcDbField")
        print("".join(tag.value for tag in tags if tag.code in (2, 3)))
)";
    // Needs python3 at this path with the ezdxf module. If either the module or the file cannot be
    // read, the script ends with a nonzero code and its error text is shown with the failure.
    QProcess process;
    process.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput().toStdString();
}

} // namespace

TEST_F(FieldCommands, PlaceANoteWithATypedFieldAfterRefusingBadCodes)
{
    database()->set(OdVar::FILLETRAD, 2.5);
    // The two bad codes are refused and the prompt asks again, so the third answer is the code and
    // the last one the point. One command thus covers both refusals and the placing.
    type("FIELD", "nonsense", R"(\AcVar CustomDP.Nope)", R"(\AcVar filletrad \f "%lu2%pr1")", "1,2");
    EXPECT_THAT(history(), AllOf(HasSubstr("is no field code"), HasSubstr("no custom property")));
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contents(), "2.5");
    EXPECT_EQ(note->getField("TEXT")->getFieldCode(), R"(%<\AcVar filletrad \f "%lu2%pr1">%)");

    database()->set(OdVar::FILLETRAD, 4.0);
    // Setting the variable does not touch the note by itself: it still shows 2.5 until UPDATEFIELD
    // evaluates it.
    EXPECT_EQ(onlyNote(drawing)->contents(), "2.5");
    type("UPDATEFIELD", "ALL", "");
    EXPECT_EQ(onlyNote(drawing)->contents(), "4.0");
    EXPECT_THAT(history(), HasSubstr("1 field(s) found, 1 updated."));

    database()->set(OdVar::FILLETRAD, 5.0);
    type("REGEN");
    EXPECT_EQ(onlyNote(drawing)->contents(), "5.0");
    // With FIELDEVAL at 0 a regeneration no longer evaluates fields, so the note stays at 5.0
    // although the radius is 6.
    database()->set(OdVar::FIELDEVAL, 0);
    database()->set(OdVar::FILLETRAD, 6.0);
    type("REGEN");
    EXPECT_EQ(onlyNote(drawing)->contents(), "5.0");
}

TEST_F(FieldCommands, PlaceANoteThatIsAnnotativeWhenItsStyleIs)
{
    const OdDbObjectId style = database()->get(OdVar::TEXTSTYLE);
    for (const bool annotative : {false, true}) {
        // The result counts only when the style is being made annotative; for false the second
        // operand lets the assertion pass whatever the call returns.
        ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(style, annotative, true) || !annotative);
        type("FIELD", R"(\AcVar Filename)", "0,0");
        const OdDbMTextPtr note = onlyNote(drawing);
        ASSERT_TRUE(note);
        EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(note->objectId()), annotative)
            << "style annotative: " << annotative;
        // Clears the drawing for the next pass, since onlyNote returns null as soon as two notes
        // are present.
        type("ERASE", "ALL", "");
    }
}

TEST_F(FieldCommands, PlaceTheirNoteInTheWorkingPlaneAlongItsXAxis)
{
    const OdDbObjectPtr viewport = database()->activeViewportId().openObject(OdDb::kForWrite);
    // The plane starts at height 10, with X along the world's X and Y along the world's Z. Its
    // normal is X cross Z, which is minus Y, so a note that ignored the plane would fail on both
    // normal and location.
    viewport->queryX<OdAbstractViewPE>()->setUcs(viewport, {{0, 0, 10}, OdGeVector3d::kXAxis, OdGeVector3d::kZAxis});
    viewport->downgradeOpen();
    type("FIELD", R"(\AcVar Filename)", "0,0");
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note) << history();
    EXPECT_TRUE(note->normal().isEqualTo(-OdGeVector3d::kYAxis));
    EXPECT_TRUE(note->direction().isEqualTo(OdGeVector3d::kXAxis));
    EXPECT_THAT(note->location(), IsNear({0, 0, 10})) << "the origin of the working plane, where 0,0 is";
}

TEST_F(FieldCommands, AnAnnotativeNoteTakesTheCurrentScaleAndShowsItsFieldAndOneUndoTakesItBack)
{
    ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::TEXTSTYLE), true, true));
    // Made current before the note is placed, because the note is expected to carry this scale and
    // no other.
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    database()->set(OdVar::FILLETRAD, 2.5);
    // Taken after the style, scale and radius are set, so that the single U has to undo just what
    // FIELD did, including the scale data stored with the note.
    const DrawingSnapshot before = drawing.snapshot();
    type("FIELD", R"(\AcVar filletrad \f "%lu2%pr1")", "1,2");
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note) << history();
    EXPECT_EQ(note->contents(), "2.5");
    std::vector<std::string> scales;
    for (const OdDbAnnotationScalePtr& scale : note->queryX<OdDbObjectContextInterface>()->contexts(note))
        scales.push_back(scale->getName().toStdString());
    EXPECT_THAT(scales, ElementsAre("1:2"));
    const DrawingSnapshot after = drawing.snapshot();

    type("U");
    EXPECT_EQ(drawing.snapshot(), before) << "the note and the data of its scale are gone";
    type("REDO");
    EXPECT_EQ(drawing.snapshot(), after);
    ASSERT_TRUE(onlyNote(drawing));
    EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(onlyNote(drawing)->objectId()));
}

TEST_F(FieldCommands, ShowTheirFilesNameWhenSavedAndKeepTheirCodesForOtherReaders)
{
    type("FIELD", R"(\AcVar Filename \f "%tc1%fn2")", "0,0");
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    database()->SaveFile(path);
    EXPECT_EQ(onlyNote(drawing)->contents(), "PLAN");
    // Saving changes the note's text to the new name, yet the drawing must not count as modified
    // by that.
    EXPECT_FALSE(database()->IsModified());
    // Two fields are stored: an outer one that refers to its child by index, and the child with
    // the real code. getFieldCode puts the child's code back in place of the index, as the check
    // on the reopened note shows.
    EXPECT_EQ(codesFoundByPeer(path), "%<\\_FldIdx 0>%\n\\AcVar Filename \\f \"%tc1%fn2\"\n");

    // The copy has the same content under another name, so the text COPY can only come from
    // evaluating the field on loading. That must not mark the drawing as modified either.
    QFile::copy(path, folder.filePath("copy.dxf"));
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(folder.filePath("copy.dxf"));
    const TestDrawing copy(reopened);
    EXPECT_FALSE(reopened->IsModified());
    const OdDbMTextPtr note = onlyNote(copy);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contents(), "COPY");
    EXPECT_EQ(note->getField("TEXT")->getFieldCode(), R"(%<\AcVar Filename \f "%tc1%fn2">%)");
}

TEST_F(FieldCommands, ShowingTheFileShowTheNewOneWhenSavedAndKeepTheOldWhenASaveFails)
{
    type("FIELD", R"(\AcVar Filename \f "%tc1%fn2")", "0,0");
    // This one shows 0 while the drawing has no name and 1 once it has been saved under one.
    type("FIELD", R"(\AcVar dwgtitled)", "0,5");
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& entity : drawing.entities())
            texts.push_back(OdDbMText::cast(entity)->contents().toStdString());
        return texts;
    };
    const std::vector<std::string> untitled = shown();
    ASSERT_THAT(untitled, ElementsAre(_, "0"));

    const QTemporaryDir folder;
    // The folder does not exist, so the save throws. The notes must then still read as before, not
    // FIRST and 1 for a file that was never written.
    EXPECT_ANY_THROW(database()->SaveFile(folder.filePath("missing/first.dxf")));
    EXPECT_EQ(shown(), untitled);
    database()->SaveFile(folder.filePath("kept.dxf"));
    EXPECT_THAT(shown(), ElementsAre("KEPT", "1"));
    // The same after a good save: the notes keep the name of the file that exists, and the drawing
    // stays unmodified.
    EXPECT_ANY_THROW(database()->SaveFile(folder.filePath("missing/other.dxf")));
    EXPECT_THAT(shown(), ElementsAre("KEPT", "1"));
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(FieldCommands, OfEveryCategoryKeepTheirCodesAndValuesThroughAFileAndForOtherReaders)
{
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2);
    const auto space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    // The circle has to be in the database before the code is built, because the code names it by
    // its handle.
    const OdDbObjectId round = space->appendOdDbEntity(circle);
    database()->set(OdVar::FILLETRAD, 2.5);
    // The handle goes in as a decimal number. With radius 2 the area is 4 pi, 12.566..., which two
    // decimals show as 12.57.
    const QString area =
        QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).Area \f "%lu2%pr2")").arg(round.getHandle().value());
    const QString codes[] = {
        R"(\AcVar Date \f "yyyy")",          R"(\AcVar Filename \f "%tc1%fn2")",
        R"(\AcVar filletrad \f "%lu2%pr1")", area,
        R"(\AcExpr (2*3+1) \f "%lu2%pr0")",  R"(\AcSm ?Sheet.Title \href "?href###0")",
    };
    for (int row = 0; row < static_cast<int>(std::size(codes)); ++row)
        type("FIELD", codes[row], QString("0,%1").arg(row));
    // Keyed by code, so the order of the entities does not matter, and the circle is skipped by
    // the cast. A refused code would leave the map smaller than the list of codes.
    const auto notesOf = [](const TestDrawing& where) {
        std::map<QString, QString> valueByCode;
        for (const OdDbEntityPtr& entity : where.entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                valueByCode[note->getField("TEXT")->getFieldCode()] = note->contents();
        }
        return valueByCode;
    };
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    database()->SaveFile(path);
    // Read after the save, when the file name field already shows PLAN; read earlier, it could not
    // equal the values of the reopened file.
    const std::map<QString, QString> placed = notesOf(drawing);
    ASSERT_EQ(placed.size(), std::size(codes)) << history();
    EXPECT_EQ(placed.at("%<" + area + ">%"), "12.57");
    EXPECT_EQ(placed.at(R"(%<\AcExpr (2*3+1) \f "%lu2%pr0">%)"), "7");
    EXPECT_EQ(placed.at(R"(%<\AcVar Filename \f "%tc1%fn2">%)"), "PLAN");
    // An object is named by its handle, which the file keeps.
    const std::string peer = codesFoundByPeer(path);
    // The area's code is expected in one piece, so its inner object reference stays in the text
    // and is not split off as a child.
    for (const QString& code : codes)
        EXPECT_THAT(peer, HasSubstr(code.toStdString()));

    // Loaded from the path it was saved to, so the name evaluates to PLAN again and the whole map
    // can be compared.
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(path);
    const TestDrawing copy(reopened);
    EXPECT_EQ(notesOf(copy), placed);
}

TEST_F(FieldCommands, ShowingALengthInTheDrawingsUnitsFollowAChangeOfThemAndItsUndo)
{
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2);
    const auto space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId round = space->appendOdDbEntity(circle);
    // The format in the code below names no precision of its own; four decimals come from this
    // variable.
    database()->set(OdVar::LUPREC, 4);
    type("FIELD", QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).Area \f "%lu6")").arg(round.getHandle().value()),
         "0,0");
    // The circle was added first, so the note is the last entity.
    const auto shown = [&] { return OdDbMText::cast(drawing.entities().back())->contents().toStdString(); };
    ASSERT_EQ(shown(), "12.5664") << history();

    // Typed as a command, so that it makes a step for U and REDO. No REGEN or UPDATEFIELD follows:
    // the note has to change with the variable at once, from 12.5664 to 12.57.
    type("LUPREC", "2");
    EXPECT_EQ(shown(), "12.57");
    type("U");
    EXPECT_EQ(shown(), "12.5664");
    type("REDO");
    EXPECT_EQ(shown(), "12.57");
}

TEST_F(FieldCommands, KeepTheNameTheDrawingWasSavedUnderThroughUndoAndRedoAndTheirStepsValuesWithThem)
{
    database()->set(OdVar::FILLETRAD, 2.5);
    type("FIELD", R"(\AcVar Filename \f "%tc1%fn2")", "0,0");
    type("FIELD", R"(\AcVar filletrad \f "%lu2%pr1")", "0,5");
    // A note that mixes the name with a value of the drawing: each follows its own rule.
    const OdDbFieldPtr mixed = OdDbField::createObject();
    // One text field with two nested codes and plain words between them, so both parts have to be
    // kept up to date within a single string.
    mixed->setFieldCode(R"(%<\AcVar Filename \f "%tc1%fn2">% at %<\AcVar filletrad \f "%lu2%pr1">%)",
                        OdDbField::kTextField);
    const OdDbMTextPtr both = OdDbMText::createObject();
    both->setDatabaseDefaults(database());
    both->setLocation({0, -5, 0});
    both->setField("TEXT", mixed);
    database()->AppendToActiveBlock(both);
    const QTemporaryDir folder;
    type("SAVEAS", "DXF", "16", folder.filePath("start"));
    // As it is when the drawing has just been opened.
    database()->undoHistory().clear();
    // The window takes in all three notes, at heights -5, 0 and 5, so a stale text would show in
    // the screenshots.
    zoomTo({-5, -5}, {20, 10});
    const auto shown = [&] {
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& entity : drawing.entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity))
                texts.push_back(note->contents().toStdString());
        }
        return texts;
    };
    // What the view shows of them now is what it would draw anew.
    const auto drawnAsTheyRead = [&] {
        // The picture is taken before the regeneration and compared with one taken after it. They
        // differ if a note's text changed without its drawn image following.
        const QImage kept = screenshot();
        document->GetViewManager()->Regen();
        return kept == screenshot();
    };
    ASSERT_THAT(shown(), ElementsAre("START", "2.5", "START at 2.5"));

    // The save evaluates the radius as it stands, within the newest step, and the name as it will be, outside undo.
    type("FILLETRAD", "4");
    // A second step after the radius, so that the two steps undone below are this line and
    // FILLETRAD.
    type("LINE", "10,0", "12,2", "");
    type("SAVEAS", "DXF", "16", folder.filePath("renamed"));
    ASSERT_THAT(shown(), ElementsAre("RENAMED", "4.0", "RENAMED at 4.0"));
    EXPECT_TRUE(drawnAsTheyRead());

    // The radius returns to 2.5 with its step, but the name stays RENAMED, since undo does not
    // rename the file on disk. The mixed note must do both.
    type("UNDO", "2");
    EXPECT_THAT(shown(), ElementsAre("RENAMED", "2.5", "RENAMED at 2.5"));
    EXPECT_TRUE(drawnAsTheyRead());

    type("REDON", "2");
    EXPECT_THAT(shown(), ElementsAre("RENAMED", "4.0", "RENAMED at 4.0"));
    EXPECT_TRUE(drawnAsTheyRead());
    // Redo has brought the drawing back to the state that was saved, so it counts as unmodified
    // again.
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(FieldCommands, AreEvaluatedOnceBySavingUnderAnotherName)
{
    // A kind of field that shows how often it has been evaluated, as one that reads a slow source would take time.
    static int evaluations = 0;
    // The lambda captures nothing; the counter is static, so it still exists should the evaluator
    // be called after the test body has ended.
    OdFieldEvaluators::add("LuCounted", [](const OdDbField&, const OdFieldEvaluators::CodeParts&, OdDbDatabase*) {
        return OdFieldEvaluators::Outcome::value(QString::number(++evaluations));
    });
    type("FIELD", R"(\LuCounted)", "0,0");
    const OdDbMTextPtr placed = onlyNote(drawing);
    ASSERT_TRUE(placed) << history();
    // The count so far is read, not assumed to be 1, because placing the note may evaluate its
    // field more than once.
    const int before = QString(placed->contents()).toInt();
    ASSERT_GT(before, 0);

    const QTemporaryDir folder;
    type("SAVEAS", "DXF", "16", folder.filePath("counted"));
    // Exactly one more: evaluating once for the old name and again for the new one would give two.
    EXPECT_EQ(QString(onlyNote(drawing)->contents()).toInt(), before + 1);
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(FieldCommands, ShowingTheFilesSizeShowThatOfTheFileBeforeTheSaveAsItsFileDoesAndEvaluateTheRestOnce)
{
    static int evaluations = 0;
    // A kind of its own with its own counter, so the numbers 1, 2 and 3 expected below do not
    // depend on the test before.
    OdFieldEvaluators::add("LuCountedBesideSize",
                           [](const OdDbField&, const OdFieldEvaluators::CodeParts&, OdDbDatabase*) {
                               return OdFieldEvaluators::Outcome::value(QString::number(++evaluations));
                           });
    type("FIELD", R"(\AcVar Filesize \f "%ld%by1")", "0,0");
    const OdDbFieldPtr mixed = OdDbField::createObject();
    // Set directly, without the FIELD command, so nothing evaluates this note before the first
    // save, which therefore shows 1.
    mixed->setFieldCode(R"(%<\AcVar Filesize \f "%ld%by1">% bytes, evaluated %<\LuCountedBesideSize>%)",
                        OdDbField::kTextField);
    const OdDbMTextPtr both = OdDbMText::createObject();
    both->setDatabaseDefaults(database());
    both->setField("TEXT", mixed);
    database()->AppendToActiveBlock(both);
    const auto shown = [](const TestDrawing& where) {
        std::vector<std::string> texts;
        for (const OdDbEntityPtr& entity : where.entities())
            texts.push_back(OdDbMText::cast(entity)->contents().toStdString());
        return texts;
    };
    // Reads the size on disk at the moment of the call. The first size must therefore be stored
    // before SAVE writes the file again.
    const auto sizeOf = [](const CLuDatabase& saved) { return std::to_string(QFileInfo(saved.GetFilePath()).size()); };

    const QTemporaryDir folder;
    // Searches the raw bytes of the file, so it sees what was written and not what loading would
    // evaluate anew.
    const auto fileHolds = [](const CLuDatabase& saved, const std::string& text) {
        QFile file(saved.GetFilePath());
        return file.open(QIODevice::ReadOnly) && file.readAll().contains(QByteArray::fromStdString(text));
    };
    // Before its first save the drawing has no file to show the size of.
    type("SAVEAS", "DXF", "16", folder.filePath("sized"));
    EXPECT_THAT(shown(drawing), ElementsAre("----", "---- bytes, evaluated 1"));
    EXPECT_FALSE(database()->IsModified());
    const std::string first = sizeOf(*database());

    // Each save shows the size the file had before it, and the file holds what the drawing shows, so that an
    // unchanged drawing is what its file says.
    type("SAVE");
    // The size shown is that of the previous file, and the counter rises by one only, although the
    // name, the size and the counter are all dealt with in one save.
    EXPECT_THAT(shown(drawing), ElementsAre(first, first + " bytes, evaluated 2"));
    EXPECT_TRUE(fileHolds(*database(), first + " bytes, evaluated 2"));
    EXPECT_FALSE(database()->IsModified());

    // Loading evaluates the fields once more: the size is now that of the file just read, and the
    // counter reaches 3.
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(database()->GetFilePath());
    EXPECT_THAT(shown(TestDrawing(reopened)),
                ElementsAre(sizeOf(*reopened), sizeOf(*reopened) + " bytes, evaluated 3"));
}

namespace {

TEST_F(FieldCommands, ShowingAPropertyOrTheFilesNameKeepTheirCodesAndValuesThroughASaveAsOfEitherDxfVersion)
{
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2);
    const auto space = OdDbBlockTableRecord::cast(database()->getModelSpaceId().safeOpenObject(OdDb::kForWrite));
    const OdDbObjectId round = space->appendOdDbEntity(circle);
    const QString radius =
        QString(R"(\AcObjProp.16.2 Object(%<\_ObjId %1>%).Radius \f "%lu2%pr2")").arg(round.getHandle().value());
    type("FIELD", radius, "0,0");
    type("FIELD", R"(\AcVar Filename \f "%tc1%fn2")", "0,5");
    // Makes SAVEAS ask for the file name on the command line, where the typed path answers it,
    // instead of in a dialog.
    odSetVar(OdVar::FILEDIA, short(0));
    const QTemporaryDir folder;
    // Each version gets a file name of its own, fR32 and then fR15, so the second pass also shows
    // that the name is evaluated again.
    for (const char* version : {"R32", "R15"}) {
        const QString path = folder.filePath(QString("f%1.dxf").arg(version));
        type("SAVEAS", "DXF", "V", version, "", path);
        const CLuDatabasePtr reopened = CLuDatabase::LoadFile(path);
        const TestDrawing copy(reopened);
        std::map<QString, QString> valueByCode;
        for (const OdDbEntityPtr& entity : copy.entities()) {
            if (const OdDbMTextPtr note = OdDbMText::cast(entity)) {
                const OdDbFieldPtr field = note->getField("TEXT");
                // A note that lost its field on the way is entered as "no field", so the
                // comparison reports it instead of the test stopping on a null pointer.
                valueByCode[field ? field->getFieldCode() : QString("no field")] = note->contents();
            }
        }
        // Radius 2 with two decimals reads 2.00, and the name comes out in capitals, FR32 or FR15.
        // Comparing whole maps also catches an extra or missing note.
        const std::map<QString, QString> expected = {
            {"%<" + radius + ">%", "2.00"}, {R"(%<\AcVar Filename \f "%tc1%fn2">%)", QString("F%1").arg(version)}};
        EXPECT_EQ(valueByCode, expected) << version << history();
    }
}

} // namespace
