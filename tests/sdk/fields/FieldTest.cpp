#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/fields/OdFieldFormat.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/TestDrawing.h"

#include <QDateTime>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char kNoteCode[] = R"(Layer %<\AcVar clayer \f "%tc1">%, by %<\AcOther Thing>%)";

OdDbFieldPtr fieldOf(const OdString& code, int flags = 0)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(field->setFieldCode(code, flags), eOk);
    return field;
}

std::string valueOf(const OdDbField* field)
{
    return field->getFieldCode(OdDbField::kEvaluatedText).toStdString();
}

} // namespace

TEST(Field, FormatsVariablesInNoDatabase)
{
    TestDrawing drawing;
    drawing->set(OdVar::FILLETRAD, 1234.5);
    drawing->set(OdVar::LASTPOINT, {1, 2, 3});
    drawing->set(OdVar::DWGPREFIX, "/plans/");
    drawing->set(OdVar::DWGNAME, "ground floor.dxf");

    const std::pair<const char*, const char*> rows[] = {
        {R"(\AcVar filletrad)", "1234.5000"},
        {R"(\AcVar filletrad \f "%lu2%pr1%ds44%th46%ps[R\, , mm]")", "R, 1.234,5 mm"},
        {R"(\AcVar filletrad \f "%lu2%pr1%ds[\,]%th[\]]")", "1]234,5"},
        {R"(\AcVar filletrad \f "%lu4%pr1")", "102'-10 1/2\""},
        {R"(\AcVar filletrad \f "%lu2%zs8%ct8[2]")", "2469"},
        {R"(\AcVar filletrad \f "%.3f"%lw2")", "1234.500\""},
        {R"(\AcVar lastpoint \f "%pt5%pr0")", "1, 3"},
        {R"(%<\AcVar lunits>%)", "2"},
        {R"(\AcVar Filename \f "%tc4%fn2")", "Ground Floor"},
        {R"(\AcVar Filename \f "%fn7")", "/plans/ground floor.dxf"},
    };
    for (const auto& [code, expected] : rows) {
        const OdDbFieldPtr field = fieldOf(code);
        EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk) << code;
        EXPECT_EQ(valueOf(field), expected) << code;
    }
    EXPECT_EQ(OdFieldFormat("M/d/yyy h:mm tt", nullptr).ofDate({{2001, 2, 3}, {14, 5}}).toUpper(), "2/3/2001 2:05 PM");
}

TEST(Field, ShowsTheSizeOfTheDrawingsFileOnlyOnceThereIsOne)
{
    TestDrawing drawing;
    const QTemporaryDir folder;
    drawing->set(OdVar::DWGPREFIX, folder.path() + '/');
    drawing->set(OdVar::DWGNAME, "plan.dxf");
    const OdDbFieldPtr bytes = fieldOf(R"(\AcVar Filesize \f "%ld%by1")");
    const OdDbFieldPtr kilobytes = fieldOf(R"(\AcVar Filesize \f "%.2f%by2")");
    const auto evaluated = [&](const OdDbFieldPtr& field) {
        EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk);
        return valueOf(field);
    };
    EXPECT_EQ(evaluated(bytes), "----");

    QFile file(folder.filePath("plan.dxf"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(3072, ' '));
    file.close();
    EXPECT_EQ(evaluated(bytes), "3072");
    EXPECT_EQ(evaluated(kilobytes), "3.00");

    // A drawing that was never saved has a name but no folder, so a file of that name where the program runs is
    // none of its own.
    drawing->set(OdVar::DWGPREFIX, "");
    const QString running = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(folder.path()));
    EXPECT_EQ(evaluated(fieldOf(R"(\AcVar Filesize)")), "----");
    // And a field that had a value keeps it.
    EXPECT_EQ(evaluated(bytes), "3072");
    QDir::setCurrent(running);
}

// The scale formats of the field dialog, on the current annotation scale.
TEST(Field, FormatsScalesAsRatiosInchesPerFootOrTheirNames)
{
    TestDrawing drawing;
    drawing->setCannoscale(OdDbObjectContextCollection(*drawing.database()).getContext("1:50"));
    const std::pair<const char*, const char*> rows[] = {
        {R"(\AcVar cannoscalevalue \f "%lu2%qf2816")", "0.02"},
        {R"(\AcVar cannoscalevalue \f "%lu2%qf2816:1")", "0.02:1"},
        {R"(\AcVar cannoscalevalue \f "1:%lu2%ct1%qf2816")", "1:50"},
        {R"(\AcVar cannoscalevalue \f "1\" = %lu2%zs12%ct9[0.0833333333333333]'")", "1\" = 4.1667'"},
        {R"(\AcVar cannoscalevalue \f "%lu2%ct2%qf2816 = 1'")", "0.24 = 1'"},
        {R"(\AcVar cannoscalevalue \f "%sn")", "1:50"},
    };
    for (const auto& [code, expected] : rows) {
        const OdDbFieldPtr field = fieldOf(code);
        EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk) << code;
        EXPECT_EQ(valueOf(field), expected) << code;
    }
}

// A scale that the drawing's list does not hold is named by its ratio; a ratio of nothing stays a bare number.
TEST(FieldFormat, NamesAScaleOutsideTheListByItsRatio)
{
    const std::pair<double, const char*> rows[] = {{0.5, "1:2"},   {0.04, "1:25"}, {1, "1:1"},
                                                   {1.5, "1.5:1"}, {4, "4:1"},     {0, "0"}};
    for (const auto& [scale, expected] : rows)
        EXPECT_EQ(OdFieldFormat("%sn", nullptr).ofNumber(scale).toStdString(), expected) << scale;
    EXPECT_EQ(OdFieldFormat("1:%lu2%ct1%qf2816", nullptr).ofNumber(0.25).toStdString(), "1:4");
    EXPECT_EQ(OdFieldFormat("1:%lu2%ct1%qf2816", nullptr).ofNumber(0).toStdString(), "1:0");
}

// A scale that the drawing lists is shown by the name it has there, not by its ratio; the feet of a drawing for an inch
// on paper are the reciprocal of twelve times the scale.
TEST(FieldFormat, NamesAListedScaleByItsNameAndShowsTheFeetForAnInch)
{
    TestDrawing drawing;
    {
        const OdDbDictionaryPtr list = drawing->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
        const OdDbScalePtr detail = OdDbScale::createObject();
        detail->setScaleName("Detail A");
        detail->setPaperUnits(1);
        detail->setDrawingUnits(3);
        list->setAt(OdDbObjectContextCollection::unusedKey(*list), detail);
    }
    EXPECT_EQ(OdFieldFormat("%sn", drawing.database()).ofNumber(1.0 / 3).toStdString(), "Detail A");
    EXPECT_EQ(OdFieldFormat("%sn", drawing.database()).ofNumber(0.25).toStdString(), "1:4");

    const OdFieldFormat feet(R"(1" = %lu2%zs12%ct9[0.0833333333333333]')", nullptr);
    EXPECT_EQ(feet.ofNumber(1).toStdString(), "1\" = .0833'");
    EXPECT_EQ(feet.ofNumber(0.5).toStdString(), "1\" = .1667'");
}

// A lineweight shows in millimetres or inches only under a lineweight format, and never for the kinds that have no
// width (by layer, by block, default): these keep the text they come with.
TEST(FieldFormat, ShowsALineweightInItsUnitOrItsOwnText)
{
    struct Row {
        const char* format;
        int hundredths;
        const char* expected;
    };
    const Row rows[] = {
        {"%.2f mm%lw1", 25, "0.25 mm"}, {"%.2f mm%lw1", 0, "0.00 mm"}, {"%.3f\"%lw2", 254, "0.100\""},
        {"%lw1", -1, "ByLayer"},        {"%lw2", -2, "ByLayer"},       {"", 25, "ByLayer"},
        {"%lw3", 25, "ByLayer"},
    };
    for (const auto& [format, hundredths, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, nullptr).ofLineweight(hundredths, "ByLayer").toStdString(), expected)
            << format << ' ' << hundredths;
}

// The four text cases, each from a text of mixed case; no case leaves it as it is.
TEST(FieldFormat, ShowsATextInItsCase)
{
    const std::pair<const char*, const char*> rows[] = {
        {"", "gROUND floor Plan"},     {"%tc1", "GROUND FLOOR PLAN"}, {"%tc2", "ground floor plan"},
        {"%tc3", "Ground floor plan"}, {"%tc4", "Ground Floor Plan"},
    };
    for (const auto& [format, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, nullptr).ofText("gROUND floor Plan").toStdString(), expected) << format;
}

// Each part of a file's name is shown only where the format names it.
TEST(FieldFormat, ShowsThePartsOfAFileNameThatItNames)
{
    const std::pair<const char*, const char*> rows[] = {
        {"", "/plans/ground floor.dxf"}, {"%fn1", "/plans/"},          {"%fn2", "ground floor"},
        {"%fn3", "/plans/ground floor"}, {"%fn6", "ground floor.dxf"}, {"%fn7", "/plans/ground floor.dxf"},
    };
    for (const auto& [format, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, nullptr).ofFileName("/plans/ground floor.dxf").toStdString(), expected)
            << format;
}

// Feet and inches leave out a zero part only where the format asks.
TEST(FieldFormat, LeavesOutZeroFeetOrInchesWhereAsked)
{
    struct Row {
        const char* format;
        double inches;
        const char* expected;
    };
    const Row rows[] = {
        {"%lu4", 6, "0'-6\""},
        {"%lu4%zs1", 6, "6\""},
        {"%lu4", 24, "2'-0\""},
        {"%lu4%zs2", 24, "2'"},
    };
    for (const auto& [format, inches, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, nullptr).ofNumber(inches).toStdString(), expected) << format << ' ' << inches;
}

// A file's size is in bytes unless a larger unit is named.
TEST(FieldFormat, CountsAFileSizeInBytesUnlessALargerUnitIsNamed)
{
    const std::tuple<const char*, std::int64_t, const char*> rows[] = {
        {"", 3072, "3072"}, {"%ld%by1", 3072, "3072"}, {"%.2f%by2", 3072, "3.00"}, {"%.2f%by3", 3 << 20, "3.00"}};
    for (const auto& [format, bytes, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, nullptr).ofFileSize(bytes).toStdString(), expected) << format;
}

// An angle field shows its own units, or the drawing's under "current units" and where it names none; a bearing
// shows as it is read, with blanks between its parts.
TEST(FieldFormat, ShowsAnAngleInItsOwnOrTheDrawingsUnits)
{
    TestDrawing drawing;
    drawing->set(OdVar::AUNITS, 1);
    drawing->set(OdVar::AUPREC, 0);
    const std::tuple<const char*, double, const char*> rows[] = {
        {"%au4%pr2", M_PI / 6, "N 60d0' E"}, {"%au4%pr0", M_PI * 5 / 4, "S 45d W"},
        {"%au5", M_PI / 2, "90d"},           {"", M_PI / 2, "90d"},
        {"%au0%pr0", M_PI / 2, "90"},
    };
    for (const auto& [format, radians, expected] : rows)
        EXPECT_EQ(OdFieldFormat(format, drawing.database()).ofAngle(radians).toStdString(), expected) << format;
}

TEST(Field, KeepsItsTreeAndValuesThroughCloningAndFiles)
{
    TestDrawing drawing;
    drawing->set(OdVar::CLAYER, drawing.addLayer("Walls"));
    {
        const OdDbMTextPtr note = OdDbMText::createObject();
        note->setField("TEXT", fieldOf(kNoteCode, OdDbField::kTextField));
        drawing.add(OdDbMTextPtr(note->clone()));
    }
    {
        const OdDbFieldPtr field = drawing.entities().at(0)->getField("TEXT", OdDb::kForWrite);
        EXPECT_EQ(field->getFieldCode(OdDbField::kRawCode), R"(Layer %<\_FldIdx 0>%, by %<\_FldIdx 1>%)");
        EXPECT_NE(field->evaluate(OdDbField::kOnDemand), eOk);
    }

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("note.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("note.dxf"));
    const OdDbFieldPtr field = reopened.entities().at(0)->getField("TEXT");
    EXPECT_EQ(field->getFieldCode(), kNoteCode);
    EXPECT_EQ(valueOf(field), "Layer WALLS, by ----");
}
