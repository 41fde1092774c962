/*
 * Tests formula fields from the dialog down to the functions that parse their code. The fixture
 * builds tables and a circle with known values and positions, so a picked point maps to a known
 * cell and a formula to a known result. Dialog tests queue one handler for each time the dialog
 * comes up: pressing a pick button ends one round, the typed points feed the pick, and the next
 * handler sees the result. The parsing tests run tables of input and expected output, checking
 * that rejected code is left as it was. Table references and property fields inside a formula are
 * treated differently throughout: property fields become children, table references stay in the
 * text.
 */
#include "fields/LuDlgFieldOpFilename.h"
#include "kernel/documents/LuDatabase.h"
#include "library/fields/FieldDialogTest.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/kernel/DialogAnswers.h"

#include <QTemporaryDir>
#include <QTest>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Two tables of 3 rows and 2 columns, cells 10 wide and 2 high: the first at the origin holds 1, 2, 3 in its first
// column and 10 above 20 in its second, the other lies further right. A circle of radius 2 stands below them.
class FormulaField : public FieldDialogOf<WorkbenchTest> {
protected:
    FormulaField()
    {
        // Registers the property provider on the circle class itself, which every circle in the
        // process shares. Without it the Radius fields in these tests would have no provider from
        // this fixture to read.
        OdDbCircle::desc()->addX(CLuPropertyBase::desc(), properties);
        table = addTable({0, 0, 0});
        other = addTable({100, 0, 0});
        auto edited = OdDbTable::cast(table.openObject(OdDb::kForWrite));
        // Rows and columns count from 0, so this fills A1 to A3 with 1, 2 and 3.
        for (int row = 0; row < 3; ++row)
            edited->setValue(row, 0, 0, OdValue(row + 1.0));
        // B1 is 10 and B2 is 20, while B3 stays empty.
        edited->setValue(0, 1, 0, OdValue(10.0));
        edited->setValue(1, 1, 0, OdValue(20.0));
        // Lets go of the table opened for writing, so that later code can open it again.
        edited.release();
        const OdDbCirclePtr made = OdDbCircle::createObject();
        made->setCenter({5, -20, 0});
        made->setRadius(2);
        circle = drawing.add(made);
        // The view takes in both tables, which span x 0 to 20 and 100 to 120, and the circle
        // around (5, -20), so the points picked in the tests lie on screen.
        zoomTo({-10, -30}, {130, 10});
    }
    // The provider is taken off the class while the member that holds it is still alive; members
    // are destroyed only after this body.
    ~FormulaField() override { OdDbCircle::desc()->delX(CLuPropertyBase::desc()); }

    // Rows run downwards from the position: with a height of 2, the first row of a table at the
    // origin lies between y 0 and -2 and the third between -4 and -6.
    OdDbObjectId addTable(const OdGePoint3d& position, OdDbObjectId block = {})
    {
        const OdDbTablePtr made = OdDbTable::createObject();
        made->setDatabaseDefaults(database());
        made->setSize(3, 2);
        for (int column = 0; column < 2; ++column)
            made->setColumnWidth(column, 10);
        for (int row = 0; row < 3; ++row)
            made->setRowHeight(row, 2);
        made->setPosition(position);
        return drawing.add(made, block);
    }

    // Gives the number by which formulas name an object, in the same form as the dialog writes it.
    static QString idOf(OdDbObjectId id) { return CLuDlgFieldOpFilename::getID(id); }
    QString tableId() const { return idOf(table); }
    static QString formula(const CLuDlgField& dialog)
    {
        return part<QPlainTextEdit>(dialog, "ptextFormulaEdit").toPlainText();
    }
    static void press(const CLuDlgField& dialog, const char* button)
    {
        // A real click, so a disabled button does not respond to it.
        QTest::mouseClick(&part<QPushButton>(dialog, button), Qt::LeftButton);
    }
    static void chooseFormula(const CLuDlgField& dialog)
    {
        // The category has to come first, since the type is looked up in the list shown after it.
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Formula");
    }

    // The class registration refers to this object from the constructor to the destructor, so it
    // lives as long as the fixture.
    OdSmartPtr<OdRxObjectImpl<CircleProperties>> properties = OdRxObjectImpl<CircleProperties>::createObject();
    OdDbObjectId table;
    OdDbObjectId other;
    OdDbObjectId circle;
};

TEST_F(FormulaField, SumsPickedCellsWhileHiddenAndFollowsThemAfterSavingAndOpening)
{
    DialogAnswers answers;
    // Handlers are used in the order they are queued. This one ends by asking for a pick, which
    // closes the round; the next one gets the dialog after the pick.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        chooseFormula(dialog);
        EXPECT_EQ(rows(dialog, "tvFormat").size(), 7);
        EXPECT_EQ(current(dialog, "tvFormat"), rows(dialog, "tvFormat").front()) << "the first format stands chosen";
        EXPECT_TRUE(part(dialog, "tvFormat").isEnabled());
        EXPECT_TRUE(part(dialog, "pbFormulaSum").isEnabled());
        press(dialog, "pbFormulaSum");
    });
    answers.operate<CLuDlgField>([this](CLuDlgField& dialog) {
        // The point (5,-1) lies in A1 and (5,-5) in A3, so the range is A1:A3 and the sum 1 + 2 +
        // 3 = 6.
        EXPECT_EQ(formula(dialog), "Table(" + tableId() + ").Evaluate(Sum(A1:A3))");
        EXPECT_EQ(preview(dialog), "6.0000") << "the dialog comes back evaluated";
        EXPECT_TRUE(okEnabled(dialog));
        choose(dialog, "tvFormat", "Decimal");
        dialog.accept();
    });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "5,-1", "5,-5"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Specify start corner of cell range"));
    EXPECT_THAT(history(), HasSubstr("Specify opposite corner of cell range"));
    // The edit box shows the bare number in Table(...), but the stored code wraps it in an object
    // reference. The chosen Decimal format adds the part after \f.
    const QString code = R"(\AcExpr (Table(%<\_ObjId )" + tableId() + R"(>%).Evaluate(Sum(A1:A3))) \f "%lu2")";
    EXPECT_EQ(field->getFieldCode(OdDbField::kExpandedCode), code);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "6.0000");

    // In a note the field follows the cells it reads, through a file too.
    const OdDbMTextPtr note = OdDbMText::createObject();
    const OdDbFieldPtr text = OdDbField::createObject();
    text->setFieldCode("Total %<" + code + ">%", OdDbField::kTextField);
    note->setField("TEXT", text);
    const OdDbObjectId noteId = drawing.add(note);
    // The third row changes from 3 to 30, so the sum becomes 1 + 2 + 30 = 33. The temporary
    // pointer is gone at the end of the statement, before the fields are evaluated.
    OdDbTable::cast(table.openObject(OdDb::kForWrite))->setValue(2, 0, 0, OdValue(30.0));
    oddbEvaluateFields(database(), OdDbField::kOnDemand);
    EXPECT_EQ(OdDbMText::cast(noteId.openObject())->contents(), "Total 33.0000");

    // The folder is deleted when this object goes out of scope, so it has to outlast both the
    // writing and the reading.
    const QTemporaryDir folder;
    database()->writeFile(folder.filePath("formula.dxf"));
    const OdDbDatabasePtr reopened = OdDbDatabase::createObject();
    reopened->readFile(folder.filePath("formula.dxf"));
    // Object ids belong to one opened database; the handle is stored in the file and finds the
    // same note again.
    const OdDbObjectId again = reopened->getOdDbObjectId(noteId.getHandle());
    EXPECT_EQ(again.openObject()->getField("TEXT")->getChild(0)->getFieldCode(), code);
}

TEST_F(FormulaField, ReopensOnItsFormulaWithTheTablesAsTheUserWritesThem)
{
    const QString id = tableId();
    const OdDbFieldPtr field = OdDbField::createObject();
    // Works out as A1 + B2 * radius = 1 + 20 * 2 = 41, shown with one decimal. The placeholder ID
    // is replaced case-sensitively, so the Id inside \_ObjId is not touched.
    const QString code = QString(R"(\AcExpr (Table(%<\_ObjId ID>%).A1+Table(%<\_ObjId ID>%).B2*%<\AcObjProp.16.2 )"
                                 R"(Object(%<\_ObjId CIRCLE>%).Radius>%) \f "%lu2%pr1")")
                             .replace("ID", id)
                             .replace("CIRCLE", idOf(circle));
    ASSERT_EQ(field->setFieldCode(code), eOk);
    // Only the radius field becomes a child; the two table references remain part of the formula's
    // text.
    ASSERT_EQ(field->childCount(), 1);
    const auto dialog = open(field);
    EXPECT_TRUE(dialog->GetResultOfEditMode());
    EXPECT_EQ(current(*dialog, "tvCategory"), "Entities");
    EXPECT_EQ(current(*dialog, "tvType"), "Formula");
    EXPECT_EQ(current(*dialog, "tvFormat"), "Decimal");
    // For editing, table references lose their object reference marks, while the property field
    // keeps its full code.
    EXPECT_EQ(
        formula(*dialog),
        QString("Table(%1).A1+Table(%1).B2*%<\\AcObjProp.16.2 Object(%<\\_ObjId %2>%).Radius>%").arg(id, idOf(circle)));
    EXPECT_EQ(preview(*dialog), "41.0");
    EXPECT_TRUE(okEnabled(*dialog));
    // Unchanged, it gives its own code back, precision and child included.
    EXPECT_EQ(fieldString(*dialog), "%<" + code + ">%");
    EXPECT_EQ(dialog->getField()->childCount(), 1);

    // Another row of the list stands for a format of its own; the field's precision goes with it.
    choose(*dialog, "tvFormat", "Scientific");
    EXPECT_THAT(fieldString(*dialog).toStdString(), HasSubstr(R"(>%) \f "%lu1%pr1">%)"));
}

TEST_F(FormulaField, PutsAReferenceInPlaceOfTheSelectionOrAtTheEnd)
{
    DialogAnswers answers;
    // Three rounds edit one formula. The cell goes to the end of "1+", the count goes after the
    // cell, and the average replaces the selected "1", which is why it leads the final text.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        chooseFormula(dialog);
        part<QPlainTextEdit>(dialog, "ptextFormulaEdit").setPlainText("1+");
        press(dialog, "pbFormulaCell");
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) { press(dialog, "pbFormulaCount"); });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        QPlainTextEdit& edit = part<QPlainTextEdit>(dialog, "ptextFormulaEdit");
        QTextCursor cursor = edit.textCursor();
        // Moving to 0 and then to 1 with the anchor kept selects the first character. textCursor()
        // returns a copy, so the selection takes effect only once it is set back.
        cursor.setPosition(0);
        cursor.setPosition(1, QTextCursor::KeepAnchor);
        edit.setTextCursor(cursor);
        press(dialog, "pbFormulaAverage");
    });
    QString shown;
    answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        shown = formula(dialog);
        EXPECT_EQ(dialog.focusWidget(), &part(dialog, "ptextFormulaEdit")) << "typing goes on in the formula";
        dialog.reject();
    });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    // The points are used up in order: (15,-1) is cell B1; (5,-1) and (15,-3) span A1:B2; (15,-1)
    // and (5,-5) run from right to left and are still written as A1:B3.
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "15,-1", "5,-1", "15,-3", "15,-1", "5,-5"),
              QDialog::Rejected);
    const QString id = tableId();
    EXPECT_EQ(shown,
              QString("Table(%1).Evaluate(Average(A1:B3))+Table(%1).B1Table(%1).Evaluate(Count(A1:B2))").arg(id));
    EXPECT_THAT(history(), HasSubstr("Specify table cell"));
}

TEST_F(FormulaField, AsksAgainAfterAMissAndComesBackUnchangedWhenThePickIsCancelled)
{
    DialogAnswers answers;
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        chooseFormula(dialog);
        part<QPlainTextEdit>(dialog, "ptextFormulaEdit").setPlainText("2");
        press(dialog, "pbFormulaSum");
    });
    QString shown;
    answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        shown = formula(dialog);
        dialog.reject();
    });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    // A miss, a corner in the other table, a corner beside every table; then the pick is cancelled.
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "50,50", "5,-1", "105,-1", "5,-1", "50,-1",
                  "^C"),
              QDialog::Rejected);
    EXPECT_EQ(shown, "2");
    const std::string said = history();
    EXPECT_THAT(said, HasSubstr("Cell not found at this point."));
    EXPECT_THAT(said, HasSubstr("Opposite corner point is in wrong table."));
    // The first and the last occurrence differ only if the message was given at least twice.
    EXPECT_NE(said.find("Cell not found at this point."), said.rfind("Cell not found at this point."))
        << "the corner beside the tables says so too";
}

TEST_F(FormulaField, TurnsReferencesIntoFieldReferencesAndRewritesThoseToNothing)
{
    const QString id = tableId();
    const QString circleId = idOf(circle);
    struct Row {
        QString typed;
        bool ok;
        QString processed;
    };
    // A number that names no table, be it unknown, not a number or the id of a circle, becomes 0
    // and the formula still succeeds. A reference whose bracket stays open fails and gives an
    // empty result.
    const Row rows[] = {
        {"", false, ""},
        {"1+2", true, "1+2"},
        {"Table(" + id + ").A1*2", true, R"(Table(%<\_ObjId )" + id + ">%).A1*2"},
        {R"(Table(%<\_ObjId )" + id + ">%).A1", true, R"(Table(%<\_ObjId )" + id + ">%).A1"},
        {"Table(99999).A1+Table(99999).B1", true, R"(Table(%<\_ObjId 0>%).A1+Table(%<\_ObjId 0>%).B1)"},
        {"Table(abc).A1", true, R"(Table(%<\_ObjId 0>%).A1)"},
        {"Table(" + idOf(circle) + ").A1", true, R"(Table(%<\_ObjId 0>%).A1)"},
        {"Table(" + id, false, ""},
        // A reference in code form that is left open, or whose marks do not close it, fails: its number is checked
        // by no one, so it must not pass on to name an object.
        {R"(Table(%<\_ObjId 99999).A1)", false, ""},
        {"Table(" + id + ").A1+" + R"(Table(%<\_ObjId 99999).A1)", false, ""},
        {R"(Table(%<\_ObjId 99999>%.A1)", false, ""},
        {R"(Object(%<\_ObjId 99999>%.Radius)", false, ""},
        {"Object(" + circleId + ").Radius", true, R"(Object(%<\_ObjId )" + circleId + ">%).Radius"},
        {"Object(0).Radius", true, R"(Object(%<\_ObjId 0>%).Radius)"},
        {"Table(0).A1", true, R"(Table(%<\_ObjId 0>%).A1)"},
    };
    for (const Row& row : rows) {
        OdString typed = row.typed;
        // Starts as the opposite of what is expected, so the check passes only if the call really
        // sets it.
        bool ok = !row.ok;
        EXPECT_EQ(CLuDlgField::GetProcessedCode(typed, ok), row.processed) << row.typed.toStdString();
        EXPECT_EQ(ok, row.ok) << row.typed.toStdString();
        // The text is passed as a modifiable string, yet the result comes back separately and the
        // input has to stay as typed.
        EXPECT_EQ(typed, row.typed);
    }
}

// A formula spelled out in a note's text, as a note's contents hold it, keeps the text that follows it, also when it
// names a table that is gone.
TEST_F(FormulaField, NamesAMissingTableSoThatANoteStillReadsTheTextAfterIt)
{
    OdString typed = "Table(99999).A1+1";
    bool ok = false;
    const QString processed = CLuDlgField::GetProcessedCode(typed, ok);
    ASSERT_TRUE(ok);
    const OdDbFieldPtr text = OdDbField::createObject();
    ASSERT_EQ(text->setFieldCode("Sum %<\\AcExpr (" + processed + ")>% end", OdDbField::kTextField), eOk);
    ASSERT_EQ(text->childCount(), 1);
    // The child ends where the formula ends, so " end" stays in the text of the note.
    EXPECT_EQ(text->getChild(0)->getFieldCode(), "\\AcExpr (" + processed + ")");
    EXPECT_NE(text->evaluate(OdDbField::kOnDemand, database()), eOk) << "it names no table";
    // Evaluation reports an error, but the text around the failed field is still built, with
    // dashes in the field's place.
    EXPECT_EQ(text->getFieldCode(OdDbField::kEvaluatedText), "Sum ---- end");
}

TEST_F(FormulaField, CutsChildrenOutOfAFormulaAndNumbersThemInTheirOrder)
{
    // This local text hides the member of the same name; tableId() still reads the member.
    const QString table = R"(Table(%<\_ObjId )" + tableId() + ">%)";
    const QString child = R"(%<\AcObjProp.16.2 Object(%<\_ObjId )" + idOf(circle) + R"(>%).Radius>%)";
    const QString plainChild = R"(%<\AcObjProp Object(%<\_ObjId )" + idOf(circle) + R"(>%).Radius \f "%lu2">%)";
    struct Row {
        QString formula;
        bool ok;
        QString cut;
        int children;
        int tables;
    };
    // Children are numbered from left to right, also when the same code occurs twice, and tables
    // are collected without being cut. A cell needs a capital column letter and a row number, so
    // "a1" and "A" are both refused.
    const Row rows[] = {
        {"1+2", true, "1+2", 0, 0},
        {child + "+" + table + ".A1*" + child, true, R"(%<\_FldIdx 0>%+)" + table + R"(.A1*%<\_FldIdx 1>%)", 2, 1},
        // A child written without the version of its code is numbered with the others.
        {plainChild + "+" + child, true, R"(%<\_FldIdx 0>%+%<\_FldIdx 1>%)", 2, 0},
        {table + ".Evaluate(Sum(A1:B2))/2", true, table + ".Evaluate(Sum(A1:B2))/2", 0, 1},
        {table + ".a1", false, "", 0, 0},
        {table + ".A", false, "", 0, 0},
        {R"(\AcObjProp Object(%<\_ObjId 5>%).Radius)", false, "", 0, 0},
    };
    for (const Row& row : rows) {
        OdString code = row.formula;
        OdDbFieldArray children;
        OdArray<OdDbObjectId> tables;
        EXPECT_EQ(CLuDlgFieldOpFilename::cutFieldCodeFromFormula(code, children, tables), row.ok)
            << row.formula.toStdString();
        if (!row.ok) {
            // On failure the code has to be left whole, and there are no children to look at.
            EXPECT_EQ(code, row.formula);
            continue;
        }
        EXPECT_EQ(code, row.cut);
        EXPECT_EQ(static_cast<int>(children.size()), row.children) << row.formula.toStdString();
        EXPECT_EQ(static_cast<int>(tables.size()), row.tables) << row.formula.toStdString();
        // Each child in these rows reads the circle's radius, so each has to evaluate to 2 by
        // itself.
        for (const OdDbFieldPtr& made : children)
            EXPECT_EQ(made->getFieldCode(OdDbField::kEvaluatedText), "2.0000");
    }
}

TEST_F(FormulaField, MakesEachTableReferenceThatEvaluatesAChildWhereItStands)
{
    const QString table = R"(Table(%<\_ObjId )" + tableId() + ">%)";
    const QString nowhere = R"(Table(%<\_ObjId 99999>%).A1)";
    // Three references, of which the middle one names no table and is expected to be passed over
    // without failing the call.
    const QString formula = "2*" + table + ".A2+" + nowhere + "-" + table + ".Evaluate(Sum(A1:A3))";
    OdString code = formula;
    OdDbFieldArray fields;
    QList<int> positions;
    // An entry put in beforehand shows that the texts are appended and the array is not cleared.
    OdArray<OdString> texts = {"kept"};
    ASSERT_TRUE(CLuDlgFieldOpFilename::cutTableChildFieldCodeFromFormula(code, fields, positions, texts));
    // Unlike the function for property fields, this one leaves the formula itself unchanged.
    EXPECT_EQ(code, formula);
    EXPECT_THAT(texts, ElementsAre("kept", table + ".A2", table + ".Evaluate(Sum(A1:A3))"));
    // The first reference follows the two characters "2*" and so starts at 2; the last one is
    // found by searching from the end.
    EXPECT_THAT(positions, ElementsAre(2, formula.lastIndexOf(table)));
    ASSERT_EQ(fields.size(), 2u);
    // Cell A2 holds 2, and the sum over A1:A3 is 1 + 2 + 3 = 6.
    EXPECT_EQ(fields[0]->getFieldCode(OdDbField::kEvaluatedText), "2.0000");
    EXPECT_EQ(fields[1]->getFieldCode(OdDbField::kEvaluatedText), "6.0000");

    // Evaluate( is closed but Sum( is not, or the other way round: one bracket is missing, and the
    // call has to report failure.
    OdString malformed = table + ".Evaluate(Sum(A1:A3)";
    EXPECT_FALSE(CLuDlgFieldOpFilename::cutTableChildFieldCodeFromFormula(malformed, fields, positions, texts));
}

TEST_F(FormulaField, ShowsTheCodeOfAFormulaThatCannotBeCutAndBuildsNothing)
{
    const auto dialog = open();
    chooseFormula(*dialog);
    // The lower-case cell name passes the step that converts table references and fails in the one
    // that cuts the formula, so the converted text is already in the box when the error shows.
    part<QPlainTextEdit>(*dialog, "ptextFormulaEdit").setPlainText("Table(" + tableId() + ").a1*2");
    press(*dialog, "pbFormulaEvaluate");
    EXPECT_EQ(formula(*dialog), R"(Table(%<\_ObjId )" + tableId() + ">%).a1*2") << "the user sees what was read";
    EXPECT_EQ(preview(*dialog), "####");
    EXPECT_FALSE(okEnabled(*dialog));
    EXPECT_EQ(fieldString(*dialog), "");
}

TEST(FormulaCode, IsCutOutOfAnExpressionCodeBeforeItsFormat)
{
    struct Row {
        OdString code;
        OdString expression;
    };
    // The outer pair of brackets is removed and inner ones stay: "((1+2)*3)" gives "(1+2)*3". An
    // empty formula and a code of another kind both give an empty string, so the result does not
    // tell them apart.
    const Row rows[] = {
        {R"(\AcExpr (1+2))", "1+2"},
        {R"(\AcExpr ((1+2)*3) \f "%lu2")", "(1+2)*3"},
        {R"(\AcExpr (Table(%<\_ObjId 7>%).A1) \f "%lu2%pr1")", R"(Table(%<\_ObjId 7>%).A1)"},
        {R"(\AcExpr () \f "%lu2")", ""},
        {R"(\AcVar Author)", ""},
        {"", ""},
    };
    for (const Row& row : rows) {
        OdString code = row.code;
        EXPECT_EQ(CLuDlgField::cutAcExprCode(code), row.expression) << row.code.toStdString();
        // Despite its name the function has to leave the code it is given as it was.
        EXPECT_EQ(code, row.code);
    }
}

TEST_F(FormulaField, PreparesAFieldOnlyFromAFormulaThatCanBeCut)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    // The field starts with another kind of code, so any change made by the failed call would
    // show.
    field->setFieldCode(R"(\AcVar Author)");
    OdString malformed = R"(\AcExpr (Table(%<\_ObjId )" + tableId() + ">%).a1)";
    EXPECT_FALSE(CLuDlgField::PrepareFieldForFormula(malformed, field));
    EXPECT_EQ(field->getFieldCode(), R"(\AcVar Author)");

    OdString sound = R"(\AcExpr (%<\AcObjProp.16.2 Object(%<\_ObjId )" + idOf(circle) + R"(>%).Radius>%*2))";
    EXPECT_TRUE(CLuDlgField::PrepareFieldForFormula(sound, field));
    // On success the caller's string is rewritten as well: the property field moves into the field
    // as child 0 and the code keeps only its index.
    EXPECT_EQ(sound, R"(\AcExpr (%<\_FldIdx 0>%*2))");
    EXPECT_EQ(field->childCount(), 1);
    // The radius of 2 is read through the child and doubled.
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "4.0000");
}

TEST_F(FormulaField, ListsTheTablesOfEveryLayoutAndOffersNoPicksWithoutThem)
{
    // A third table, this time in paper space, next to the two that the fixture has placed.
    const OdDbObjectId onSheet = addTable({0, 0, 0}, database()->getPaperSpaceId());
    OdArray<OdDbObjectId> tables;
    EXPECT_EQ(CLuDlgField::GetTableIdArray(tables), 3);
    EXPECT_TRUE(tables.contains(onSheet));

    for (OdDbObjectId each : tables)
        each.openObject(OdDb::kForWrite)->erase();
    EXPECT_EQ(CLuDlgField::GetTableIdArray(tables), 0);
    // The dialog is opened after the tables are erased, so it starts without anything to pick
    // from.
    const auto dialog = open();
    chooseFormula(*dialog);
    EXPECT_FALSE(part(*dialog, "pbFormulaSum").isEnabled());
    EXPECT_FALSE(part(*dialog, "pbFormulaCell").isEnabled());
    // A formula without tables can still be typed; only the pick buttons depend on them.
    part<QPlainTextEdit>(*dialog, "ptextFormulaEdit").setPlainText("2*3");
    EXPECT_FALSE(okEnabled(*dialog)) << "a changed formula waits for Evaluate";
    press(*dialog, "pbFormulaEvaluate");
    EXPECT_EQ(preview(*dialog), "6.0000");
    EXPECT_TRUE(okEnabled(*dialog));
    EXPECT_TRUE(part(*dialog, "Btn_AddFormat_2").isEnabled());
    // Editing withdraws the earlier result at once, before Evaluate is pressed again.
    part<QPlainTextEdit>(*dialog, "ptextFormulaEdit").setPlainText("2*");
    EXPECT_FALSE(part(*dialog, "Btn_AddFormat_2").isEnabled()) << "nor do its options offer the old value";
    // The unfinished formula "2*" cannot be evaluated, so OK stays off even after Evaluate.
    press(*dialog, "pbFormulaEvaluate");
    EXPECT_EQ(preview(*dialog), "####");
    EXPECT_FALSE(okEnabled(*dialog));
}

// Without the workbench's table editing the tables are found by walking every layout.
TEST_F(FieldDialog, ListsTheTablesOfEveryLayoutWithoutTableEditing)
{
    OdArray<OdDbObjectId> tables;
    // A new drawing has no tables, which gives the count below a known start.
    EXPECT_EQ(CLuDlgField::GetTableIdArray(tables), 0);
    OdDbObjectIdArray made;
    const OdDbObjectId legend = drawing.addBlock("Legend");
    // One table goes into each of three blocks; the two that belong to layouts count, the third is
    // an ordinary block, so 2 is expected.
    for (const OdDbObjectId space : {database()->getModelSpaceId(), database()->getPaperSpaceId(), legend}) {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setSize(1, 1);
        made.append(drawing.add(table, space));
    }
    EXPECT_EQ(CLuDlgField::GetTableIdArray(tables), 2);
    EXPECT_TRUE(tables.contains(made[0]) && tables.contains(made[1])) << "a block that is no layout is left out";
}

} // namespace
