/*
 * Checks how fields turn their codes into shown values: evaluation against a drawing, failures and
 * their reasons, the occasions on which a drawing evaluates its fields, and the way through a DXF
 * file and back. Most tests build a field from a code, evaluate it and compare the result, the
 * cached value and the reason. The fixture gives each of its tests a new drawing with known
 * summary properties, which the expected texts rely on. The property reader is shared beyond a
 * single drawing, so the test that sets it also clears it. Later tests use seed files and compare
 * field records as plain text, apart from the library's own reader.
 */
#include "sdk/database/OdDbLoader.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldEvaluators.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/fields/OdFieldObjectProperties.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/GivenDrawings.h"
#include "support/sdk/SourceTree.h"
#include "support/sdk/TestDrawing.h"

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <numbers>

namespace {

// With flags 0 the whole string is one code; with kTextField it is text in which codes stand
// between %< and >%, each becoming a child field. A refused code is reported without ending the
// test, and the field is returned all the same.
OdDbFieldPtr fieldOf(const OdString& code, int flags = 0)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(field->setFieldCode(code, flags), eOk);
    return field;
}

// Reads the text that the field holds at present and evaluates nothing, so a test must evaluate
// first to see a new value.
std::string valueOf(const OdDbField* field)
{
    return field->getFieldCode(OdDbField::kEvaluatedText).toStdString();
}

class Fields : public testing::Test {
protected:
    Fields()
    {
        OdDbSummaryInfo info;
        // The lower-case author and zone make the case formats visible: "jane doe" is shown as
        // "Jane Doe" with %tc4 and as "JANE DOE" with %tc1, and "north" as "North" with %tc3.
        info.author = "jane doe";
        info.title = "Ground floor";
        info.keywords = "plan, walls";
        info.setCustomProperty("Zone", "north");
        oddbPutSummaryInfo(drawing.database(), info);
    }

    // Evaluates a code in the drawing; a failure keeps the value and gives a reason.
    std::pair<OdResult, std::string> evaluated(const OdString& code)
    {
        const OdDbFieldPtr field = fieldOf(code);
        const OdResult result = field->evaluate(OdDbField::kOnDemand, drawing.database());
        // The string means different things by result: the value on eOk, the reason otherwise. One
        // comparison of the pair thus checks both, and an unexpected failure prints its reason in
        // place of the value.
        return {result, result == eOk ? valueOf(field) : field->evaluationError().toStdString()};
    }

    TestDrawing drawing;
};

// Radius and "Closed" of circles, as a layer above would publish them.
OdFieldEvaluators::Outcome circleProperty(const OdDbObject& object, const OdString& name, const OdFieldFormat& format)
{
    // The cast gives null for an object that is no circle, so other objects and other property
    // names end in the same failed outcome, which names the property asked for.
    const auto* circle = OdDbCircle::cast(&object).get();
    if (circle && name == "Radius")
        return OdFieldEvaluators::Outcome::value(format.ofNumber(circle->radius()));
    return OdFieldEvaluators::Outcome::failed("no property " + name);
}

} // namespace

TEST_F(Fields, ShowTheDrawingsPropertiesAndVariablesByTheirKind)
{
    // This setting counts twice below: it makes angles without a format of their own appear as
    // "90d", and it is the operand of the last row, where 2 * 1 gives "2.0000".
    drawing->set(OdVar::AUNITS, 1);
    // Angles are stored in radians: pi / 2 is shown as "90d" by default and as "1.5708r" when the
    // code's own format asks for another unit and precision.
    drawing->set(OdVar::ANGBASE, std::numbers::pi / 2);
    drawing->set(OdVar::SNAPANG, std::numbers::pi / 4);
    // In the \href rows the text between "##" and the last "#" is what the field shows. Where it
    // is empty, a field with a variable shows that variable's value ("jane doe"), and one without
    // shows the address.
    const std::pair<const char*, const char*> rows[] = {
        {R"(\AcVar Author \f "%tc4")", "Jane Doe"},
        {R"(\AcVar author \f "%tc1")", "JANE DOE"},
        {R"(\AcVar Title)", "Ground floor"},
        {R"(\AcVar Keywords)", "plan, walls"},
        {R"(\AcVar CustomDP.Zone \f "%tc3")", "North"},
        {R"(\AcVar angbase)", "90d"},
        {R"(\AcVar angbase \f "%au3%pr4")", "1.5708r"},
        // Angles that the table holds as numbers, in radians or in degrees.
        {R"(\AcVar snapang)", "45d"},
        {R"(\AcVar dimjogang)", "45d"},
        {R"(\AcVar polarang \f "%au0")", "90"},
        {R"(\AcVar ucsaxisang \f "%au3%pr2")", "1.57r"},
        {R"(\AcVar \href "https://example.org/a##Our site#1")", "Our site"},
        {R"(\AcVar \href "https://example.org/a###1")", "https://example.org/a"},
        {R"(\AcVar Author \href "mailto:jane###1")", "jane doe"},
        {R"(\AcExpr (2 * (3 + 4)) \f "%lu2%pr1")", "14.0"},
        {R"(\AcExpr (2 * %<\AcVar aunits>%))", "2.0000"},
    };
    for (const auto& [code, expected] : rows)
        EXPECT_EQ(evaluated(code), std::pair(eOk, std::string(expected))) << code;

    // The expected text depends on the day of the run, so this code cannot be a row of the table
    // above.
    const OdDbFieldPtr today = fieldOf(R"(\AcVar cdate \f "yyyy-MM-dd")");
    EXPECT_EQ(today->evaluate(OdDbField::kOnDemand, drawing.database()), eOk);
    EXPECT_EQ(valueOf(today), QDate::currentDate().toString("yyyy-MM-dd").toStdString());
}

TEST_F(Fields, KeepTheirValueAndSayWhyWhenTheCodeCannotBeEvaluated)
{
    // Each reason is a fragment looked for within the message, so the wording around it may change
    // without breaking a row.
    const std::pair<const char*, const char*> rows[] = {
        {R"(\AcVar CustomDP.Budget)", "no custom property \"Budget\""},
        {R"(\AcVar ViewDetailId)", "neither a property of the drawing nor a system variable"},
        {R"(\AcExpr (1 / 0))", "Division by zero"},
        {R"(\AcExpr (Table(7).A1 + 1))", "does not hold"},
        {R"(\AcExpr (Table(% <\_ObjId 0>%).A1))", "names no cell"},
        {R"(\AcSm SheetSet.Name)", "belongs to no sheet set"},
        {R"(\AcObjProp Object(%<\_ObjId 999999>%).Radius)", "not in the drawing"},
        {R"(\AcObjProp Radius)", "does not name an object"},
        {R"(\AcOther Thing)", "No evaluator knows"},
        {R"(\AcVar)", "names no value"},
    };
    for (const auto& [code, reason] : rows) {
        const OdDbFieldPtr field = fieldOf(code);
        EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eInvalidInput) << code;
        // "----" is what a field holds before its first successful evaluation. A failure must
        // leave it there rather than empty the value or put the message in its place.
        EXPECT_EQ(valueOf(field), "----") << code;
        EXPECT_NE(field->evaluationError().indexOf(reason), -1)
            << code << ": " << field->evaluationError().toStdString();
        EXPECT_EQ(field->getFieldCode(), code);
    }

    // A text field says why one of its fields failed, and shows the others.
    const OdDbFieldPtr note = fieldOf(R"(By %<\AcVar Author>% in %<\AcVar CustomDP.Budget>%)", OdDbField::kTextField);
    // The failure of one child makes the whole evaluation fail, yet the text is still put
    // together: the author is filled in and the failed child contributes the "----" it held.
    EXPECT_NE(note->evaluate(OdDbField::kOnDemand, drawing.database()), eOk);
    EXPECT_EQ(valueOf(note), "By jane doe in ----");
    EXPECT_NE(note->evaluationError().indexOf("Budget"), -1);
}

// Two questions are asked of each field. fileValueOf judges the field's own code, so a text field
// gives kNone whatever its children show; showsOnlyTheFile takes the children into account, so
// file name plus size gives true, and file name plus author gives false. The evaluator matters as
// well as the word: "Filename" under \AcExpr is no file value.
TEST(FieldFiles, AreToldApartByWhatOfTheFileTheFieldShows)
{
    using OdFieldEvaluators::FileValue;
    const struct {
        const char* code;
        int flags;
        FileValue value;
        bool onlyTheFile;
    } rows[] = {
        {R"(\AcVar Filename)", 0, FileValue::kNameOrFolder, true},
        {R"(\AcVar Filename \f "%fn7")", 0, FileValue::kNameOrFolder, true},
        {R"(\AcVar dwgprefix)", 0, FileValue::kNameOrFolder, true},
        {R"(\AcVar Filesize)", 0, FileValue::kSize, true},
        {R"(\AcVar Author)", 0, FileValue::kNone, false},
        {R"(\AcExpr (1 + 2))", 0, FileValue::kNone, false},
        {R"(\AcExpr Filename)", 0, FileValue::kNone, false},
        {R"(Drawing %<\AcVar Filename>% of %<\AcVar Filesize>%)", OdDbField::kTextField, FileValue::kNone, true},
        {R"(Drawing %<\AcVar Filename>% by %<\AcVar Author>%)", OdDbField::kTextField, FileValue::kNone, false},
    };
    for (const auto& [code, flags, value, onlyTheFile] : rows) {
        // Names the code in the message of either expectation, since neither prints it by itself.
        SCOPED_TRACE(code);
        const OdDbFieldPtr field = fieldOf(code, flags);
        EXPECT_EQ(OdFieldEvaluators::fileValueOf(*field), value);
        EXPECT_EQ(field->showsOnlyTheFile(), onlyTheFile);
    }
}

// The reason is that of the last evaluation: a field given another code that fails too says why that one failed, and
// one that succeeds has none.
TEST_F(Fields, SayWhyTheLastEvaluationFailed)
{
    const OdDbFieldPtr field = fieldOf(R"(\AcVar CustomDP.Budget)");
    EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eInvalidInput);
    EXPECT_NE(field->evaluationError().indexOf("Budget"), -1);

    // The same field object is used again, so a reason left over from the first code would show up
    // in the checks that follow.
    EXPECT_EQ(field->setFieldCode(R"(\AcVar CustomDP.Client)"), eOk);
    EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eInvalidInput);
    EXPECT_NE(field->evaluationError().indexOf("Client"), -1) << field->evaluationError().toStdString();
    // The new reason must replace the old one, not be added to it.
    EXPECT_EQ(field->evaluationError().indexOf("Budget"), -1) << field->evaluationError().toStdString();

    EXPECT_EQ(field->setFieldCode(R"(\AcVar CustomDP.Zone)"), eOk);
    EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk);
    EXPECT_EQ(field->evaluationError(), "");
    EXPECT_EQ(valueOf(field), "north");
}

// Waiting is a third outcome beside success with a value and failure: the result is eOk, the value
// stays "----" and there is no reason. A plot date not yet set, a sheet placeholder and a block
// reference placeholder all behave so.
TEST_F(Fields, ThatWaitForTheirSourceEvaluateAndKeepTheirValue)
{
    for (const char* code : {R"(\AcVar PlotDate \f "M/d/yyyy")", R"(\AcSm ?Sheet.Title \href "?href###0")",
                             R"(\AcObjProp.16.2 Object(?BlockRefId).Name)"}) {
        const OdDbFieldPtr field = fieldOf(code);
        EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk) << code;
        EXPECT_EQ(valueOf(field), "----") << code;
        EXPECT_TRUE(field->evaluationError().isEmpty()) << code;
    }

    // The summary is read, changed and put back whole, so the properties set by the fixture stay.
    // Once the plot date exists, the same variable gives a real value.
    OdDbSummaryInfo info = oddbGetSummaryInfo(drawing.database());
    info.plotDate = OdDbDate(QDateTime({2026, 3, 4}, {9, 30}));
    oddbPutSummaryInfo(drawing.database(), info);
    EXPECT_EQ(evaluated(R"(\AcVar PlotDate \f "yyyy-MM-dd HH:mm")"), std::pair(eOk, std::string("2026-03-04 09:30")));
}

TEST_F(Fields, ReadAPropertyOfAnObjectByItsHandleOrTheirOwnData)
{
    // The reader belongs to no drawing and no field. It stays in force until it is replaced, which
    // is why the test ends by setting an empty one.
    OdFieldObjectProperties::setReader(circleProperty);
    const OdDbCirclePtr circle = OdDbCircle::createObject();
    circle->setRadius(2.5);
    const OdDbObjectId id = drawing.add(circle);
    // The code names the object by its handle written in decimal, not in the hexadecimal form that
    // DXF files use.
    const QString handle = QString::number(id.getHandle().value());

    const OdString code = R"(\AcObjProp.16.2 Object(%<\_ObjId )" + handle + R"(>%).Radius \f "%lu2%pr2")";
    EXPECT_EQ(evaluated(code), std::pair(eOk, std::string("2.50")));
    EXPECT_EQ(evaluated(R"(\AcObjProp Object(%<\_ObjId )" + handle + ">%).Colour").second, "no property Colour");

    // A preview: the field is in no drawing, and the object goes with it, set before the code.
    const OdDbFieldPtr preview = OdDbField::createObject();
    // The code's \_ObjIdx 0 holds no handle; the object comes from the field's data under
    // "ObjectPropertyId". The data is set first, and setting the code afterwards must not discard
    // it, as the check two lines below shows.
    EXPECT_EQ(preview->setData("ObjectPropertyId", id), eOk);
    EXPECT_EQ(preview->setFieldCode(R"(\AcObjProp.16.2 Object(%<\_ObjIdx 0>%).Radius \f "%lu2%pr1")"), eOk);
    EXPECT_EQ(preview->getObjectData("ObjectPropertyId"), id);
    // No database is needed here, because the object's id is enough to reach the circle.
    EXPECT_EQ(preview->evaluate(OdDbField::kOnDemand, nullptr), eOk);
    EXPECT_EQ(valueOf(preview), "2.5");

    // The circle must be open for writing before its radius changes. The preview then shows "4.0"
    // instead of "2.5", so each evaluation reads the object anew.
    circle->upgradeOpen();
    circle->setRadius(4);
    EXPECT_EQ(preview->evaluate(OdDbField::kOnDemand, nullptr), eOk);
    EXPECT_EQ(valueOf(preview), "4.0");
    // Without a reader the property of an existing circle fails with a reason of its own. The
    // reader is put back so that the next failure can only come from the erased circle.
    OdFieldObjectProperties::setReader({});
    EXPECT_NE(evaluated(code).second.find("cannot be read here"), std::string::npos);
    OdFieldObjectProperties::setReader(circleProperty);

    circle->erase();
    EXPECT_NE(preview->evaluate(OdDbField::kOnDemand, nullptr), eOk);
    EXPECT_NE(preview->evaluationError().indexOf("erased"), -1);
    // The value kept is that of the last success, not "----", which a field has only until it is
    // first evaluated.
    EXPECT_EQ(valueOf(preview), "4.0");
    OdFieldObjectProperties::setReader({});
}

TEST_F(Fields, ArePostedOnceAndEvaluatedOnTheOccasionsTheDrawingAllows)
{
    const OdDbFieldPtr loose = fieldOf(R"(\AcVar Title)");
    EXPECT_EQ(loose->postInDatabase(drawing.database()), eOk);
    const OdDbObjectId posted = loose->objectId();
    EXPECT_FALSE(posted.isNull());
    // Posting again to the same database succeeds and keeps the id, so callers need not check
    // whether a field is already posted.
    EXPECT_EQ(loose->postInDatabase(drawing.database()), eOk);
    EXPECT_EQ(loose->objectId(), posted);
    // A field that lives in one drawing cannot be posted to another. The temporary drawing lives
    // until the end of this statement, so its database is valid during the call.
    EXPECT_EQ(loose->postInDatabase(TestDrawing().database()), eWrongDatabase);
    EXPECT_EQ(loose->postInDatabase(nullptr), eNoDatabase);

    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setField("TEXT", fieldOf(R"(Title: %<\AcVar Title>%)", OdDbField::kTextField));
    const OdDbObjectId noteId = drawing.add(note);
    // Opens the note by its id at each call, so the text compared is what the drawing holds at
    // that moment.
    const auto shown = [&] { return OdDbMText::cast(noteId.openObject())->contents().toStdString(); };
    const auto retitle = [&](const char* title) {
        OdDbSummaryInfo info = oddbGetSummaryInfo(drawing.database());
        info.title = title;
        oddbPutSummaryInfo(drawing.database(), info);
    };

    const OdFieldEvaluation opened = oddbEvaluateFields(drawing.database(), OdDbField::kOnOpen);
    // One field is counted although the drawing has more: the child inside the text field does not
    // count by itself, nor does the loose field posted above, which no object holds.
    EXPECT_EQ(opened.fields, 1);
    EXPECT_EQ(opened.changed, 1);
    EXPECT_TRUE(opened.problems.empty());
    EXPECT_EQ(shown(), "Title: Ground floor");

    // FIELDEVAL is a set of occasions joined by bits. Regeneration is not among them, so the new
    // title does not appear until the evaluation for plotting.
    drawing->set(OdVar::FIELDEVAL, OdDbField::kOnOpen | OdDbField::kOnPlot);
    retitle("First floor");
    oddbEvaluateFields(drawing.database(), OdDbField::kOnRegen);
    EXPECT_EQ(shown(), "Title: Ground floor");
    oddbEvaluateFields(drawing.database(), OdDbField::kOnPlot);
    EXPECT_EQ(shown(), "Title: First floor");

    // With no occasion allowed, saving leaves the old title in place, while an evaluation on
    // demand goes ahead whatever the variable says.
    drawing->set(OdVar::FIELDEVAL, 0);
    retitle("Roof");
    oddbEvaluateFields(drawing.database(), OdDbField::kOnSave);
    EXPECT_EQ(shown(), "Title: First floor");
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    EXPECT_EQ(shown(), "Title: Roof");

    note->upgradeOpen();
    note->setField("TEXT", fieldOf(R"(%<\AcVar CustomDP.Missing>%)", OdDbField::kTextField));
    note->downgradeOpen();
    // This overload takes the ids of the objects to look at instead of a whole database. The size
    // is asserted next because the element is then read by index.
    const OdStringArray problems = oddbEvaluateFields({noteId}, OdDbField::kOnDemand).problems;
    ASSERT_EQ(problems.size(), 1);
    EXPECT_NE(problems[0].indexOf("Missing"), -1);
}

TEST_F(Fields, KeepTheirCodesAndTheSummaryThroughAFile)
{
    // The codes cover what a writer could damage: quotes, escaped commas and brackets, percent
    // signs, nested parentheses, and placeholders that begin with a question mark.
    const OdString codes[] = {
        R"(\AcVar Author \f "%tc1")",
        R"(\AcVar Filesize \f "%.2f%by2")",
        R"(\AcVar filletrad \f "%lu2%ps[R\, ,\]mm]%ct8[0.001]")",
        R"(\AcVar \href "https://example.org/a##Our site#1")",
        R"(\AcExpr (Table(7).Evaluate(Sum(A1:A3))) \f "%lu2")",
        R"(\AcSm ?Sheet.Title \href "?href###0")",
        R"(\AcObjProp.16.2 Object(?BlockRefId).Name)",
        R"(\AcVar Length \f "%.3f"%lw2")",
        R"(\AcVar Date \f "d MMMM yyy")",
    };
    for (const OdString& code : codes) {
        const OdDbMTextPtr note = OdDbMText::createObject();
        // Each code appears twice, as plain text between < and > and as a real field between %<
        // and >%. The plain copy must stay text, which makes the real code the first child.
        note->setField("TEXT", fieldOf("<" + code + ">: %<" + code + ">%", OdDbField::kTextField));
        drawing.add(note);
    }
    // Evaluated before saving, so that the file carries the values; the reopened drawing is
    // compared below without another evaluation.
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("fields.dxf"));

    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("fields.dxf"));
    const std::vector<OdDbEntityPtr> notes = reopened.entities();
    ASSERT_EQ(notes.size(), std::size(codes));
    // The notes are matched to the codes by index, so this also requires that entities come back
    // in the order in which they were added.
    for (std::size_t index = 0; index < notes.size(); ++index) {
        const OdDbFieldPtr field = notes[index]->getField("TEXT");
        EXPECT_EQ(field->getFieldCode(), "<" + codes[index] + ">: %<" + codes[index] + ">%");
        EXPECT_EQ(field->getChild(0)->getFieldCode(), codes[index]);
    }
    EXPECT_EQ(OdDbMText::cast(notes[0])->contents(), R"(<\AcVar Author \f "%tc1">: JANE DOE)");
    // The property was stored as "Zone": it survives the file, and its name is looked up without
    // regard to case.
    EXPECT_EQ(oddbGetSummaryInfo(reopened.database()).customProperty("zone"), "north");

    // Written again, the objects are the same; the header has the time of saving.
    reopened->writeFile(folder.filePath("again.dxf"));
    QFile first(folder.filePath("fields.dxf"));
    QFile second(folder.filePath("again.dxf"));
    ASSERT_TRUE(first.open(QIODevice::ReadOnly) && second.open(QIODevice::ReadOnly));
    const QByteArray written = first.readAll();
    const QByteArray again = second.readAll();
    // Compares everything from the first "OBJECTS" to the end. As a plain truth check, it does not
    // print both files when it fails.
    EXPECT_TRUE(written.mid(written.indexOf("OBJECTS")) == again.mid(again.indexOf("OBJECTS")));
}

// A formula field reads the cells of a table of the drawing, named by the table's handle, and follows them.
TEST_F(Fields, ReadTheCellsOfATableAndFollowThemThroughAFile)
{
    const OdDbTablePtr made = OdDbTable::createObject();
    made->setSize(3, 2);
    // Column A becomes 1, 2, 3 and B1 becomes 10. The formula in B2 gives 1 * 10 = 10, and B3
    // stays empty.
    for (int row = 0; row < 3; ++row)
        made->setValue(row, 0, 0, OdValue(row + 1.0));
    made->setValue(0, 1, 0, OdValue(10.0));
    ASSERT_TRUE(made->setFormula(1, 1, 0, "=A1*B1"));
    const OdDbObjectId table = drawing.add(made);
    const QString id = QString::number(qulonglong(table.getHandle().value()));
    // Count(A1:B3) is 5 because the empty B3 is left out, and B2 + A3 is 10 + 3 = 13. That last
    // row names the table both by a nested \_ObjId and by the bare number.
    const std::pair<QString, const char*> rows[] = {
        {R"(\AcExpr (Table(%<\_ObjId ID>%).Evaluate(Sum(A1:A3))) \f "%lu2%pr1")", "6.0"},
        {R"(\AcExpr (Table(%<\_ObjId ID>%).Evaluate(Average(A1:A3))))", "2.0000"},
        {R"(\AcExpr (Table(%<\_ObjId ID>%).Evaluate(Count(A1:B3))) \f "%lu2%pr0")", "5"},
        {R"(\AcExpr (Table(%<\_ObjId ID>%).B2 + Table(ID).A3) \f "%lu2%pr0")", "13"},
    };
    // The replacement is case-sensitive, so it fills in "ID" and leaves the "Id" of "\_ObjId"
    // alone. It works on a copy because the rows are constant.
    for (const auto& [code, expected] : rows)
        EXPECT_EQ(evaluated(QString(code).replace("ID", id)), std::pair(eOk, std::string(expected)))
            << code.toStdString();

    const OdString code =
        QString(R"(\AcExpr (Table(%<\_ObjId ID>%).Evaluate(Sum(A1:A3))) \f "%lu2%pr1")").replace("ID", id);
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setField("TEXT", fieldOf("Total %<" + code + ">%", OdDbField::kTextField));
    const OdDbObjectId noteId = drawing.add(note);
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    // A3 goes from 3 to 30, so the sum must follow to 1 + 2 + 30 = 33.
    OdDbTable::cast(table.openObject(OdDb::kForWrite))->setValue(2, 0, 0, OdValue(30.0));
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    EXPECT_EQ(OdDbMText::cast(noteId.openObject())->contents(), "Total 33.0");

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("formula.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("formula.dxf"));
    OdDbMTextPtr again;
    // The drawing holds the table as well as the note, so the note is picked out by its type.
    for (const OdDbEntityPtr& entity : reopened.entities()) {
        if (OdDbMText::cast(entity))
            again = OdDbMText::cast(entity);
    }
    ASSERT_TRUE(again);
    const OdDbFieldPtr field = again->getField("TEXT");
    EXPECT_EQ(field->getChild(0)->getFieldCode(), code);
    // Ids belong to one database, so the table is found again through its handle, which the file
    // preserves and which the field's code relies on. With A1 at 4 the sum is 4 + 2 + 30 = 36.
    OdDbTable::cast(reopened->getOdDbObjectId(table.getHandle()).openObject(OdDb::kForWrite))
        ->setValue(0, 0, 0, OdValue(4.0));
    oddbEvaluateFields(reopened.database(), OdDbField::kOnDemand);
    EXPECT_EQ(OdDbMText::cast(again->objectId().openObject())->contents(), "Total 36.0");
}

TEST(FieldSeeds, DamagedCodesFailWithAReasonAndKeepTheirValues)
{
    const QString seeds = sourcePath("tests/fuzz/seeds/");
    const TestDrawing sound(OdDbDatabase::createObject());
    sound->readFile(seeds + "fields.dxf");
    const TestDrawing damaged(OdDbDatabase::createObject());
    // Damage within field codes must not stop the drawing from being read; it shows up later, as
    // problems of the evaluation.
    EXPECT_NO_THROW(damaged->readFile(seeds + "fields-damaged.dxf"));

    // Every entity is taken to be an MText, so both seed files must hold no other kind of entity.
    const auto shown = [](const TestDrawing& drawing) {
        std::vector<OdString> texts;
        for (const OdDbEntityPtr& entity : drawing.entities())
            texts.push_back(OdDbMText::cast(entity)->contents());
        return texts;
    };
    const std::vector<OdString> before = shown(damaged);
    const OdFieldEvaluation evaluation = oddbEvaluateFields(damaged.database(), OdDbField::kOnDemand);
    // Damaged fields still count as fields: the total equals that of the sound file at the end of
    // this test.
    EXPECT_EQ(evaluation.fields, 9);
    EXPECT_GE(evaluation.problems.size(), 3);
    for (const OdString& problem : evaluation.problems)
        EXPECT_FALSE(problem.isEmpty());
    const std::vector<OdString> after = shown(damaged);
    ASSERT_EQ(after.size(), before.size());
    // Index 6 is a position in the seed file, so notes added to the seed before it would shift
    // what is checked.
    EXPECT_EQ(after[6], before[6]);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    // The damaged fields must also be writable after a failed evaluation.
    EXPECT_NO_THROW(damaged->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018));
    EXPECT_EQ(oddbEvaluateFields(sound.database(), OdDbField::kOnDemand).fields, 9);
}

namespace {

/// The evaluator and code of each field record of a text drawing file, sorted: what another program reads of them.
std::vector<std::string> fieldRecordsOf(const QByteArray& file)
{
    const QList<QByteArray> lines = file.split('\n');
    std::vector<std::string> records;
    // Points at the record being filled, or is null outside a FIELD record. Growing the vector may
    // move its elements, but the pointer is replaced by the new element in that same step, so an
    // old one is not used again.
    std::string* current = nullptr;
    bool inField = false;
    // A text DXF file is a run of line pairs, a group code and then its value. The step of two
    // keeps them in pairs, and a last line without a partner is left out.
    for (qsizetype line = 0; line + 1 < lines.size(); line += 2) {
        const QByteArray code = lines[line].trimmed();
        // Only the carriage return is removed, because spaces at the ends of a value belong to the
        // field code. The group code is trimmed, since it may be padded.
        QByteArray value = lines[line + 1];
        if (value.endsWith('\r'))
            value.chop(1);
        // Group code 0 begins a new record, so it ends the previous one whatever its kind.
        if (code == "0") {
            current = nullptr;
            inField = false;
            if (value.trimmed() == "FIELD")
                current = &records.emplace_back();
        } else if (current && code == "100") {
            // Codes 1, 2 and 3 count only under this subclass marker; under another marker of the
            // same record they mean something else.
            inField = value.trimmed() == "AcDbField";
        } else if (current && inField && (code == "1" || code == "2" || code == "3")) {
            *current += (code == "1" ? "[" + value.toStdString() + "] " : value.toStdString());
        }
    }
    // Sorted so that two files with the same fields compare equal even if their records come in
    // another order.
    std::sort(records.begin(), records.end());
    return records;
}

} // namespace

// The fields of our seeds and of other programs' drawings (those of LU_DRAWINGS) are written back as they were read.
TEST(FieldRecords, OfDrawingsFromElsewhereAreWrittenBackAsTheyWereRead)
{
    const QString seeds = sourcePath("tests/fuzz/seeds/");
    const QStringList drawings = QStringList{seeds + "fields.dxf", seeds + "sheet-set-fields.dxf"} + givenDrawings();
    int checked = 0;
    for (const QString& path : drawings) {
        QFile original(path);
        ASSERT_TRUE(original.open(QIODevice::ReadOnly)) << path.toStdString();
        const QByteArray text = original.readAll();
        const std::vector<std::string> read = fieldRecordsOf(text);
        // A binary DXF file has no line pairs to compare, and a drawing without fields has nothing
        // to check. Neither counts as checked.
        if (read.empty() || text.startsWith("AutoCAD Binary DXF"))
            continue;
        const TestDrawing drawing(OdDbDatabase::createObject());
        drawing->readFile(path);
        QBuffer written;
        written.open(QIODevice::WriteOnly);
        drawing->writeFile(written, OdDb::kDxf, OdDb::kDwgR2018);
        EXPECT_EQ(fieldRecordsOf(written.data()), read) << path.toStdString();
        ++checked;
    }
    // The two seeds must both have been compared, or a parser that finds no records would let the
    // test pass.
    EXPECT_GE(checked, 2);
}

// On opening, only the objects that the file gave extension dictionaries are looked at; they must be all that hold
// fields, wherever those objects lie, and the evaluation must be that of every object in the drawing.
TEST_F(Fields, OnOpeningLookOnlyAtTheObjectsReadWithExtensionsAndGiveWhatLookingAtEveryObjectGives)
{
    drawing->set(OdVar::FIELDEVAL, OdDbField::kOnOpen);
    // Fields are put on four kinds of holder below: a text of the drawing, a text inside a block,
    // an attribute of a block reference and a layer.
    const auto withField = [](OdDbObject& object, const OdString& key, const OdString& code, int flags = 0) {
        object.setField(key, fieldOf(code, flags));
    };
    const OdDbMTextPtr note = OdDbMText::createObject();
    drawing.add(note);
    withField(*note, "TEXT", R"(Title: %<\AcVar Title>%)", OdDbField::kTextField);

    const OdDbObjectId block = drawing.addBlock("Door");
    const OdDbMTextPtr inBlock = OdDbMText::createObject();
    drawing.add(inBlock, block);
    withField(*inBlock, "TEXT", R"(By %<\AcVar Author>%)", OdDbField::kTextField);

    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTag("ROOM");
    reference->appendAttribute(attribute);
    withField(*attribute, "TEXT", R"(%<\AcVar Keywords>%)", OdDbField::kTextField);

    const OdDbObjectPtr layer = drawing.addLayer("Walls").safeOpenObject(OdDb::kForWrite);
    // No object has this handle, so this field fails at every evaluation. It is the single problem
    // expected from both ways of looking.
    withField(*layer, "Missing", R"(\AcObjProp Object(%<\_ObjId 999999>%).Radius)");

    const OdDbCirclePtr plain = OdDbCircle::createObject();
    plain->setRadius(1);
    drawing.add(plain);
    // An extension dictionary without a field: the circle may be looked at on opening, but it must
    // not add to the field count.
    plain->openExtensionDictionary(OdDb::kForWrite);
    for (int line = 0; line < 200; ++line)
        drawing.addLine({0, double(line)}, {1, double(line)});
    // Brings the values up to date before saving, so that later changes come only from the title
    // and author set in the copies.
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
    // Both copies are read from the same bytes and given the same new summary, so they can differ
    // only in how their fields are evaluated.
    const auto reopened = [&] {
        const TestDrawing copy(OdDbDatabase::createObject());
        copy->readFile(file.data(), "plan.dxf", {});
        OdDbSummaryInfo info = oddbGetSummaryInfo(copy.database());
        info.title = "First floor";
        info.author = "john roe";
        oddbPutSummaryInfo(copy.database(), info);
        return copy;
    };
    const TestDrawing narrowly = reopened();
    const TestDrawing wholly = reopened();

    const OdDbObjectIdArray looked = OdDbLoader::objectsWithExtensions(*narrowly.database());
    // The ids must come in the order of their handles, so the result does not depend on the order
    // in which the file was read.
    EXPECT_TRUE(std::ranges::is_sorted(looked, {}, &OdDbObjectId::getHandle));
    EXPECT_LT(looked.size(), 12);
    EXPECT_GT(wholly->allObjectIds().size(), 200);
    const OdFieldEvaluation narrow = oddbEvaluateFields(looked, OdDbField::kOnOpen);
    const OdFieldEvaluation whole = oddbEvaluateFields(wholly.database(), OdDbField::kOnOpen);
    EXPECT_EQ(narrow.fields, 4);
    // Of the four fields only the two showing title and author change; the keywords are the same
    // as before, and the layer's field fails.
    EXPECT_EQ(narrow.changed, 2);
    EXPECT_EQ(narrow.fields, whole.fields);
    EXPECT_EQ(narrow.changed, whole.changed);
    EXPECT_EQ(narrow.problems, whole.problems);
    EXPECT_EQ(narrow.problems.size(), 1);
    EXPECT_EQ(narrowly.snapshot(), wholly.snapshot());
    // The first drawing was built in memory and not read from a file, so its list is empty
    // although its objects hold fields.
    EXPECT_TRUE(OdDbLoader::objectsWithExtensions(*drawing.database()).empty());
}
