/*
 * Checks how a dimension's measurement becomes a string, and how that string and a few flags are
 * stored as extended data on an mtext and taken off again. The fixture holds one horizontal
 * dimension, a command context and one mtext; a test changes the dimension, lets prepare() write
 * to the mtext and compares the pairs that measurementItems() reads back. The tests of number
 * formats skip the mtext and compare what formatDimString() returns.
 */
#include "dimensions/LuDimUtils.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/units/LuUnitsFormatter.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/kernel/DocumentTest.h"

namespace {

using namespace testing;

/// What the note editor reads of a prepared text: each key's value.
std::map<std::string, std::string> measurementItems(const OdDbMText& text)
{
    std::map<std::string, std::string> items;
    const OdResBufPtr data = text.xData(CLuDimUtils::kMeasurementApp);
    // The chain starts with the application's name, which the first next() steps over, and goes on
    // as key, value, key, value. No data gives an empty map, and a last key without a value ends
    // the walk.
    for (OdResBufPtr item = data ? data->next() : nullptr; item && item->next(); item = item->next()->next()) {
        const OdResBufPtr value = item->next();
        items[item->getString().toStdString()] = value->restype() == OdResBuf::kDxfXdInteger32
                                                     ? std::to_string(value->getInt32())
                                                     : value->getString().toStdString();
    }
    return items;
}

class DimUtils : public DocumentTest {
protected:
    /// A length of 12.5, shown with two decimals.
    DimUtils()
    {
        linear->setXLine1Point({0, 0, 0});
        linear->setXLine2Point({12.5, 0, 0});
        linear->setDimLinePoint({5, 5, 0});
        linear->setDatabaseDefaults(database());
        // Set after the defaults, so that the tests see 12.50 whatever the style brings.
        linear->setDimdec(2);
    }

    std::map<std::string, std::string> prepare(const OdDbDimensionPtr& dimension)
    {
        // The same mtext is written each time, so a second call within a test also checks that new
        // data takes the place of the old.
        CLuDimUtils::SetMtextContents(dimension, &context, text);
        return measurementItems(*text);
    }

    CLuCommandContext context{document};
    const OdDbRotatedDimensionPtr linear = OdDbRotatedDimension::createObject();
    const OdDbMTextPtr text = OdDbMText::createObject();
};

TEST_F(DimUtils, WriteTheMeasurementOfARadiusWithItsSeparator)
{
    const OdDbRadialDimensionPtr radius = OdDbRadialDimension::createObject();
    radius->setCenter({0, 0, 0});
    radius->setChordPoint({12.5, 0, 0});
    radius->setDatabaseDefaults(database());
    radius->setDimdec(1);
    radius->setDimdsep(',');
    radius->setDimaltd(2);
    const auto items = prepare(radius);
    EXPECT_EQ(items.at("MeasurementStr"), "R12,5");
    // The comma set on the dimension belongs to the primary string; the alternate one does not
    // take it, while the R stands before both.
    EXPECT_EQ(items.at("AltMeasurementStr").find(','), std::string::npos);
    EXPECT_EQ(items.at("AltMeasurementStr").front(), 'R');
    EXPECT_EQ(text->contents(), "<>");
}

TEST_F(DimUtils, PutTheMeasurementIntoThePrefixAndSuffix)
{
    struct Case {
        const char* post;
        const char* measurement;
        const char* dualLines;
    };
    // A placeholder takes the number, and a suffix without one follows it: mm gives 12.50mm. Where
    // both <> and [] stand, [] takes the number and <> stays as it is. What follows \X is left out
    // of the string and turns the flag to 1; with only \X before the placeholder the string is
    // empty.
    for (const auto& [post, measurement, dualLines] : std::vector<Case>{{"<> mm", "12.50 mm", "0"},
                                                                        {"mm", "12.50mm", "0"},
                                                                        {"a<>b[]c", "a<>b12.50c", "0"},
                                                                        {"<>\\Xin", "12.50", "1"},
                                                                        {"\\X<>", "", "1"}}) {
        linear->setDimpost(post);
        const auto items = prepare(linear);
        EXPECT_EQ(items.at("MeasurementStr"), measurement) << post;
        EXPECT_EQ(items.at("DualDiffLineStr"), dualLines) << post;
    }
}

TEST_F(DimUtils, KeepTheDimensionsOwnTextAndTheStylesAlternateUnits)
{
    linear->setDimensionText("Length <>");
    linear->setDimalt(true);
    // The dimension's own switch is on and the item still says 0, because it is read from the
    // style.
    EXPECT_EQ(prepare(linear).at("hasAlternateDimension"), "0");
    EXPECT_EQ(text->contents(), "Length <>");

    OdDbDimStyleTableRecordPtr(linear->dimensionStyle().safeOpenObject(OdDb::kForWrite))->setDimalt(true);
    EXPECT_EQ(prepare(linear).at("hasAlternateDimension"), "1");
    // Once more gives one block of the application's data, and one record of its name.
    OdResBufPtr all = text->xData();
    int blocks = 0;
    // Each application's block opens with an item of this type, and the comparison adds 1 for it.
    for (; all; all = all->next())
        blocks += all->restype() == OdResBuf::kDxfRegAppName;
    EXPECT_EQ(blocks, 1);
    // newRegApp() returns false for a name that is already in the table.
    EXPECT_FALSE(database()->newRegApp(CLuDimUtils::kMeasurementApp));
}

TEST_F(DimUtils, FormatAlternateUnitsByTheirOwnFormat)
{
    const CLuUnitsFormatter& formatter = *io()->GetUnitsFormatter();
    struct Case {
        int alternate;
        int primary;
        int shownAs;
    };
    // Alternate 6 is shown as 4 and 7 as 5, the others here as themselves. The first two cases
    // swap 6 and 2, so using the primary format by mistake would show.
    for (const auto [alternate, primary, shownAs] :
         std::vector<Case>{{6, 2, 4}, {2, 6, 2}, {7, 2, 5}, {2, 2, 2}, {3, 2, 3}}) {
        linear->setDimaltu(alternate);
        linear->setDimlunit(primary);
        CLuString expected;
        formatter.FormatDistance(expected, shownAs, linear->dimaltd(), linear->dimaltz(), 12.5 * linear->dimaltf());
        EXPECT_EQ(CLuDimUtils::formatDimString(linear, io(), true), expected) << alternate << " " << primary;
    }
}

TEST_F(DimUtils, ShowTheZeroInchesOfFeetAndInches)
{
    // Two feet exactly: in feet and inches the text keeps its zero inches, as the dimension shows it.
    linear->setXLine2Point({24, 0, 0});
    linear->setDimzin(0);
    struct Case {
        int units;
        const char* text;
    };
    // Here text is the expected string and hides the fixture's mtext of that name.
    for (const auto& [units, text] : std::vector<Case>{{3, "2'-0.00\""}, {4, "2'-0\""}, {2, "24.00"}}) {
        linear->setDimlunit(units);
        EXPECT_EQ(CLuDimUtils::formatDimString(linear, io(), false), text) << units;
    }
}

TEST_F(DimUtils, FormatAnAngleInTheAngularUnits)
{
    const OdDb3PointAngularDimensionPtr angle = OdDb3PointAngularDimension::createObject();
    angle->setCenterPoint({0, 0, 0});
    angle->setXLine1Point({10, 0, 0});
    angle->setXLine2Point({0, 10, 0});
    // The arc point lies between the two rays, so the angle is the quarter turn and not the 270
    // degrees outside it.
    angle->setArcPoint({5, 5, 0});
    angle->setDatabaseDefaults(database());
    angle->setDimadec(1);
    EXPECT_EQ(CLuDimUtils::formatDimString(angle, io(), false), QString("90.0") + QChar(0x00B0));
    // No decimals is a precision of its own; only a negative one takes the linear precision.
    angle->setDimdec(2);
    angle->setDimadec(0);
    EXPECT_EQ(CLuDimUtils::formatDimString(angle, io(), false), QString("90") + QChar(0x00B0));
    angle->setDimadec(-1);
    EXPECT_EQ(CLuDimUtils::formatDimString(angle, io(), false), QString("90.00") + QChar(0x00B0));
    angle->setDimaunit(3);
    angle->setDimadec(4);
    // A quarter turn is pi / 2, which is 1.5708 at four decimals; what follows these six
    // characters is not compared.
    EXPECT_EQ(CLuDimUtils::formatDimString(angle, io(), false).left(6), "1.5708");
}

TEST_F(DimUtils, TakeTheMeasurementDataOffAgain)
{
    prepare(linear);
    CLuDimUtils::RemoveXData(text);
    EXPECT_FALSE(text->xData(CLuDimUtils::kMeasurementApp));
    // By now there is nothing to take off, and the call has to bear that.
    CLuDimUtils::RemoveXData(text);

    // Without user input in the context nothing is prepared.
    CLuDimUtils::SetMtextContents(linear, nullptr, text);
    EXPECT_FALSE(text->xData(CLuDimUtils::kMeasurementApp));
}

} // namespace
