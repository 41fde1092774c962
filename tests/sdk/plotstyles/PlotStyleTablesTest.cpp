/*
 * Writes plot style tables to text in memory, reads them back and compares the two, then does the
 * same with text damaged on purpose. The helpers saved and loaded form the round trip through the
 * plot style module, and expectSameTables judges it by value. Other tests cover the rules for
 * renaming, adding and deleting styles, the light palette, and the listing of style sheets in a
 * folder. Refusals are expected as OdError, with the table left as it was.
 */
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/plotstyles/OdPsPlotStyleServices.h"
#include "sdk/plotstyles/OdPsTableFile.h"
#include "sdk/runtime/OdRxDynamicLinker.h"
#include "support/sdk/RandomRounds.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <random>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

OdPsPlotStyleServicesPtr services()
{
    return OdPsPlotStyleServicesPtr(odrxDynamicLinker()->loadModule(OdPsPlotStyleServices::kModuleName, false));
}

// The stream takes over the device, so a plain pointer is kept to reach the bytes afterwards. It
// is valid only while the stream lives, which is until the returned copy has been made.
QByteArray saved(const OdPsPlotStyleTable& table)
{
    auto device = std::make_unique<QBuffer>();
    QBuffer* buffer = device.get();
    buffer->open(QIODevice::WriteOnly);
    const auto stream = odNew<OdStreamBuf>(std::move(device));
    services()->savePlotStyleTable(stream.get(), &table);
    return buffer->data();
}

OdPsPlotStyleTablePtr loaded(const QByteArray& bytes)
{
    auto device = std::make_unique<QBuffer>();
    // The data has to be set before the buffer is opened, as QBuffer ignores setData on an open
    // device.
    device->setData(bytes);
    device->open(QIODevice::ReadOnly);
    const auto stream = odNew<OdStreamBuf>(std::move(device));
    // Errors in the text come out of here as OdError; the tests with damaged tables rely on
    // catching them.
    return services()->loadPlotStyleTable(stream.get());
}

// Values unlike those of a new style, so that a field lost on the way shows up: screening is 35
// and not 100, the pattern size 0.75 and not 0.5, the lineweight 3 and not 0.
OdPsPlotStyleData unusualData()
{
    OdPsPlotStyleData data;
    data.setColor(OdCmEntityColor(std::uint8_t(200), std::uint8_t(10), std::uint8_t(30)));
    data.setColorPolicy(OdPs::kAssignedColor | OdPs::kGrayscale);
    data.setAdaptiveLinetype(false);
    data.setScreening(35);
    data.setPhysicalPenNumber(7);
    data.setVirtualPenNumber(254);
    data.setLinetype(OdPs::kISODash);
    data.setFillStyle(OdPs::kFsSlantLeft);
    data.setEndStyle(OdPs::kLesDiamond);
    data.setJoinStyle(OdPs::kLjsBevel);
    data.setLinePatternSize(0.75);
    data.setLineweight(3);
    return data;
}

// A style copied out by value. Styles of two tables are different objects, so they can be compared
// only by what they hold.
struct StyleView {
    QString name;
    QString description;
    OdPsPlotStyleData data;
    bool operator==(const StyleView&) const = default;
};

std::vector<StyleView> stylesOf(const OdPsPlotStyleTable& table)
{
    std::vector<StyleView> styles;
    for (int position = 0; position < table.plotStyleSize(); ++position) {
        const OdPsPlotStylePtr style = table.getPlotStyleAt(position);
        styles.push_back({style->name(), style->description(), style->data()});
    }
    return styles;
}

// Compares numbers exactly, without a tolerance: writing and reading must not change even the last
// bit. Styles must agree in order as well as in content.
void expectSameTables(const OdPsPlotStyleTable& read, const OdPsPlotStyleTable& written)
{
    EXPECT_EQ(read.isAciTableAvailable(), written.isAciTableAvailable());
    EXPECT_EQ(read.description(), written.description());
    EXPECT_EQ(read.scaleFactor(), written.scaleFactor());
    EXPECT_EQ(read.isApplyScaleFactor(), written.isApplyScaleFactor());
    EXPECT_EQ(read.isDisplayCustomLineweightUnits(), written.isDisplayCustomLineweightUnits());
    EXPECT_EQ(read.lineweights(), written.lineweights());
    EXPECT_EQ(stylesOf(read), stylesOf(written));
}

} // namespace

TEST(PrintStyleTables, AreServedByTheModuleLoadedByName)
{
    // The cast gives null for a module of another kind, so this checks the type as well as the
    // name.
    EXPECT_TRUE(OdPsPlotStyleServices::cast(odrxDynamicLinker()->loadModule("PlotStyleServices").get()));
}

TEST(PrintStyleTables, ANamedTableReadsBackAsItWasWritten)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    // Holds the characters that could break a quoted text on one line: quotes, a line break, a
    // backslash and a tab.
    table->setDescription("Two lines, \"quoted\"\nand a \\ back\tslash");
    // The sum is 0.30000000000000004 and not 0.3, so it reads back equal only if enough digits are
    // written.
    table->setScaleFactor(0.1 + 0.2);
    table->setApplyScaleFactor(true);
    table->setDisplayCustomLineweightUnits(true);
    table->setLineweights({0.0, 0.25, 199.9996, 2.11});
    table->addNewPlotStyle("Thick")->setData(unusualData());
    table->addNewPlotStyle("Ünïcode – style")->setDescription("  kept as typed  ");

    const OdPsPlotStyleTablePtr read = loaded(saved(*table));
    expectSameTables(*read, *table);
    // Saving what was read must give the same bytes, which also catches differences that the
    // comparison of fields does not look at.
    EXPECT_EQ(saved(*read), saved(*table));
}

TEST(PrintStyleTables, AColourDependentTableKeepsItsColoursInPlaceWhenStylesAreRenamed)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(true);
    ASSERT_EQ(table->plotStyleSize(), 255);
    // Position and colour differ by one: position 0 is colour 1 and position 254 is colour 255.
    EXPECT_EQ(table->getPlotStyleAt(0)->name(), "Color_1");
    EXPECT_EQ(table->getPlotStyleAt(254)->name(), "Color_255");

    // Renamed to a name that a later style still has at the time: the file must read back all the same.
    table->renamePlotStyle(table->getPlotStyleAt(4).get(), "Five");
    // The style at position 4 has to give up the name Color_5 first, or this would be refused as a
    // duplicate.
    table->renamePlotStyle(table->getPlotStyleAt(0).get(), "Color_5");
    table->getPlotStyleAt(0)->setData(unusualData());

    const OdPsPlotStyleTablePtr read = loaded(saved(*table));
    expectSameTables(*read, *table);
    EXPECT_EQ(read->getPlotStyleAt(0)->data(), unusualData());
}

TEST(PrintStyleTables, ValuesAtTheEndsOfTheirRangesReadBack)
{
    OdPsPlotStyleData lowest;
    lowest.setColor(OdCmEntityColor(OdCmEntityColor::kByLayer));
    lowest.setColorPolicy(0);
    lowest.setScreening(0);
    // The pen numbers here and below are the ends of the signed 16-bit range.
    lowest.setPhysicalPenNumber(-32768);
    lowest.setVirtualPenNumber(-32768);
    lowest.setLinetype(OdPs::kSolid);
    lowest.setFillStyle(OdPs::kFsSolid);
    lowest.setEndStyle(OdPs::kLesButt);
    lowest.setJoinStyle(OdPs::kLjsMiter);
    lowest.setLinePatternSize(-1e300);
    lowest.setLineweight(0);

    OdPsPlotStyleData highest;
    highest.setColor(OdCmEntityColor(OdCmEntityColor::kNone));
    highest.setColorPolicy(OdPs::kDithering | OdPs::kGrayscale | OdPs::kAssignedColor);
    highest.setScreening(100);
    highest.setPhysicalPenNumber(32767);
    highest.setVirtualPenNumber(32767);
    highest.setLinetype(OdPs::kUseObjectLinetype);
    highest.setFillStyle(OdPs::kFsUseObject);
    highest.setEndStyle(OdPs::kLesUseObject);
    highest.setJoinStyle(OdPs::kLjsUseObject);
    highest.setLinePatternSize(1e300);
    highest.setLineweight(27);

    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->setScaleFactor(-1e300);
    // Zero and the maximum are both allowed themselves; only what lies beyond them is refused.
    table->setLineweights({0.0, OdPsPlotStyleTable::kMaximumLineweight});
    table->addNewPlotStyle("Lowest")->setData(lowest);
    table->addNewPlotStyle("Highest")->setData(highest);

    const OdPsPlotStyleTablePtr read = loaded(saved(*table));
    expectSameTables(*read, *table);
    // As a text editor elsewhere may save it.
    expectSameTables(*loaded(saved(*table).replace("\n", "\r\n")), *table);
}

TEST(PrintStyleTables, AnEmptyListOfLineweightsReadsBack)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->setLineweights({});
    EXPECT_EQ(loaded(saved(*table))->lineweightSize(), 0);
}

TEST(PrintStyleTables, RenameInPlaceKeepsPlaceValuesAndDescription)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->addNewPlotStyle("Alpha");
    const OdPsPlotStylePtr beta = table->addNewPlotStyle("Beta");
    beta->setData(unusualData());
    beta->setDescription("Wide");
    table->addNewPlotStyle("Gamma");

    table->renamePlotStyle(beta.get(), "Delta");
    // A new named table already has one style, so Alpha is at 1 and Beta at 2. The comparison is
    // of pointers: the style must be the same object, so that a caller holding it still has the
    // right one.
    EXPECT_EQ(table->getPlotStyleAt(2), beta);
    // Looking up ignores case, and the old name must no longer find anything.
    EXPECT_EQ(table->findPlotStyle("delta"), beta);
    EXPECT_FALSE(table->findPlotStyle("Beta"));
    EXPECT_EQ(beta->data(), unusualData());
    EXPECT_EQ(beta->description(), "Wide");

    // Differs from the present name in case only. The style must not count as a duplicate of
    // itself, whereas "alpha" below clashes with another style.
    table->renamePlotStyle(beta.get(), "DELTA");
    EXPECT_EQ(beta->name(), "DELTA");
    EXPECT_THROW(table->renamePlotStyle(beta.get(), "alpha"), OdError_DuplicateRecordName);
    EXPECT_THROW(table->renamePlotStyle(beta.get(), ""), OdError);
    EXPECT_EQ(beta->name(), "DELTA");
}

TEST(PrintStyleTables, RefuseChangesThatWouldBreakTheirKind)
{
    const OdPsPlotStyleTablePtr colors = services()->createPlotStyleTable(true);
    EXPECT_THROW(colors->addNewPlotStyle("Extra"), OdError);
    EXPECT_THROW(colors->delPlotStyle(colors->getPlotStyleAt(3).get()), OdError);
    EXPECT_EQ(colors->plotStyleSize(), 255);

    const OdPsPlotStyleTablePtr named = services()->createPlotStyleTable(false);
    // The first style of a named table cannot be deleted, while one added later can.
    EXPECT_THROW(named->delPlotStyle(named->getPlotStyleAt(0).get()), OdError);
    EXPECT_THROW(named->addNewPlotStyle("NORMAL"), OdError_DuplicateRecordName);
    EXPECT_THROW(named->addNewPlotStyle("Two\nlines"), OdError);
    // A style of another table: deleting goes by the object, and this one does not belong to
    // named.
    const OdPsPlotStylePtr other = colors->getPlotStyleAt(0);
    EXPECT_THROW(named->delPlotStyle(other.get()), OdError);
    named->delPlotStyle(named->addNewPlotStyle("Gone").get());
    EXPECT_EQ(named->plotStyleSize(), 1);

    // One bad value refuses the whole list: 0.5 would fit, 200.0001 does not. The standard
    // lineweights found afterwards show that nothing of either list was taken.
    EXPECT_THROW(named->setLineweights({0.5, 200.0001}), OdError);
    EXPECT_THROW(named->setLineweights({-0.1}), OdError);
    EXPECT_EQ(named->lineweights(), OdPsPlotStyleTable::standardLineweights());
}

// One way to damage a saved table: find is replaced by replaceWith wherever it occurs, and reading
// must then fail with the code and with a description that contains message.
struct DamagedCase {
    const char* what;
    const char* find;
    const char* replaceWith;
    OdResult code;
    const char* message;
};

class DamagedTables : public testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedTables, AreRefusedWithAClearMessage)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->addNewPlotStyle("Thick");
    QByteArray bytes = saved(*table);
    // Without this a change of the file format could leave a case with nothing to replace, and it
    // would then fail for a misleading reason.
    ASSERT_TRUE(bytes.contains(GetParam().find)) << GetParam().find;
    bytes.replace(GetParam().find, GetParam().replaceWith);
    try {
        loaded(bytes);
        // Reached only if the damaged table was read without an error.
        ADD_FAILURE() << "read: " << GetParam().what;
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), GetParam().code);
        EXPECT_THAT(error.description().toStdString(), HasSubstr(GetParam().message));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedTables,
    testing::Values(
        DamagedCase{"foreign", "LU print style table", "PIAFS-ADI", eUnsupportedFileFormat, "not a print style table"},
        DamagedCase{"later version", "version 1", "version 7", eUnsupportedFileFormat, "later version"},
        DamagedCase{"unknown entry", "screening 100", "shading 100", eDamagedFile,
                    "line 15: \"screening\" was expected"},
        DamagedCase{"out of range", "screening 100", "screening 101", eDamagedFile, "outside 0 to 100"},
        DamagedCase{"no linetype", "linetype 31", "linetype 32", eDamagedFile, "\"linetype\""},
        DamagedCase{"no join style", "join-style 5\nline-pattern-size 0.5\nlineweight 0\nend\n\nstyle \"Thick\"",
                    "join-style 4\nline-pattern-size 0.5\nlineweight 0\nend\n\nstyle \"Thick\"", eDamagedFile,
                    "4 is no value of \"join-style\""},
        DamagedCase{"bad colour", "color c2ffffff", "color c9ffffff", eDamagedFile, "no colour"},
        DamagedCase{"lineweight too wide", "lineweights 0 ", "lineweights 201 ", eDamagedFile, "outside 0 to 200"},
        DamagedCase{"not a number", "scale-factor 1", "scale-factor one", eDamagedFile, "not a number"},
        DamagedCase{"open quote", "description \"\"\napply", "description \"\napply", eDamagedFile, "double quotes"},
        DamagedCase{"twice the same name", "style \"Thick\"", "style \"normal\"", eDamagedFile,
                    "\"normal\" is already in use"},
        DamagedCase{"a line break in a name", "style \"Thick\"", "style \"Th\\nick\"", eDamagedFile,
                    "control character"},
        DamagedCase{"the first style unnamed", "style \"Normal\"", "style \"\"", eDamagedFile, "needs a name"},
        DamagedCase{"cut short", "lineweight 0\nend\n\nstyle \"Thick\"", "lineweight 0\n", eDamagedFile,
                    "\"end\" was expected"},
        DamagedCase{"too few colours", "kind named", "kind colour-dependent", eDamagedFile, "255 styles, not 2"}));

TEST(PrintStyleTables, TheLightPaletteHasRedInItsLowByteAndBlackForSeven)
{
    // Entry 1 is red and entry 5 blue, so red sits in the lowest byte and blue in the third. QRgb
    // has them the other way round, and the values cannot be used as one unconverted.
    const std::uint32_t* palette = odcmAcadLightPalette();
    EXPECT_EQ(palette[1], 0x0000FFu);
    EXPECT_EQ(palette[5], 0xFF0000u);
    EXPECT_EQ(palette[7], 0u);
    EXPECT_EQ(palette[250], 0x333333u);
}

TEST(PrintStyleTables, TheValidatorListsTheFolderAndAttachesOnlyWhatItLists)
{
    const QTemporaryDir folder;
    // The files are empty, so listing goes by name alone. The ending counts in either case, as
    // c.STB shows, and notes.txt is left out.
    for (const char* name : {"b.stb", "A.ctb", "c.STB", "notes.txt"}) {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    OdDbPlotSettingsValidator validator;
    validator.setStyleSheetFolder(folder.path());
    OdArray<OdString> list;
    validator.plotStyleSheetList(list);
    EXPECT_THAT(list, ElementsAre("A.ctb", "b.stb", "c.STB"));

    const OdDbPlotSettingsPtr created = OdDbPlotSettings::createObject();
    OdDbPlotSettings& settings = *created;
    validator.setCurrentStyleSheet(&settings, "b.stb");
    EXPECT_EQ(settings.getCurrentStyleSheet(), "b.stb");
    // The name must be exactly as listed: another case is refused, and so is a path, even one that
    // ends in a listed name. The sheet set before stays.
    EXPECT_THROW(validator.setCurrentStyleSheet(&settings, "B.stb"), OdError);
    EXPECT_THROW(validator.setCurrentStyleSheet(&settings, "../b.stb"), OdError);
    EXPECT_EQ(settings.getCurrentStyleSheet(), "b.stb");
    validator.setCurrentStyleSheet(&settings, "");
    EXPECT_EQ(settings.getCurrentStyleSheet(), "");
}

TEST(PrintStyleTables, RandomDamageIsReadWholeOrRefusedWithAMessage)
{
    const OdPsPlotStyleTablePtr table = services()->createPlotStyleTable(false);
    table->setDescription("Plotter \"A\"");
    table->addNewPlotStyle("Thick")->setData(unusualData());
    table->addNewPlotStyle("Thin");
    // Damage is done line by line, always starting from this undamaged copy, so the changes of one
    // round do not add to those of the next.
    const QByteArrayList sound = saved(*table).split('\n');
    const QByteArrayList values = {"0", "-1", "255", "32768", "1e308", "nan", "\"", "\\", "yes", "", "c2ff", "73"};

    // A fixed seed gives the same damage in each run, so a failure can be repeated.
    std::minstd_rand random(19);
    // Gives a number from 0 to count - 1, and 0 for a count of 0, where the remainder would divide
    // by zero.
    const auto pick = [&](int count) { return count > 0 ? int(random() % unsigned(count)) : 0; };
    int refused = 0;
    for (int round = 0; round < randomRounds(2000); ++round) {
        QByteArrayList lines = sound;
        for (int change = 0, changes = 1 + pick(3); change < changes; ++change) {
            if (lines.isEmpty())
                break;
            const int at = pick(lines.size());
            switch (pick(5)) {
            case 0:
                lines.removeAt(at);
                break;
            case 1:
                lines.insert(at, lines.value(pick(lines.size())));
                break;
            case 2:
                // Keeps the keyword and its space and swaps the value, so "screening 100" may
                // become "screening -1". In a line without a space indexOf gives -1, nothing is
                // kept, and the value replaces the whole line.
                lines[at] = lines[at].left(lines[at].indexOf(' ') + 1) + values[pick(values.size())];
                break;
            case 3:
                if (!lines[at].isEmpty())
                    lines[at][pick(lines[at].size())] = char(pick(256));
                break;
            default:
                lines = lines.mid(0, at);
            }
        }
        const QByteArray damaged = lines.join('\n');
        try {
            const OdPsPlotStyleTablePtr read = loaded(damaged);
            // Damage may leave a table that is still valid, such as one with another number. It
            // must then be whole: saved, read and saved again, it gives the same bytes.
            EXPECT_EQ(saved(*loaded(saved(*read))), saved(*read)) << damaged.toStdString();
        } catch (const OdError& error) {
            ++refused;
            EXPECT_TRUE(error.code() == eDamagedFile || error.code() == eUnsupportedFileFormat) << error.code();
            EXPECT_FALSE(error.description().isEmpty());
        }
    }
    // If no round were refused, the checks in the catch block would never have run.
    EXPECT_GT(refused, 0);
}
