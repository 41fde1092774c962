/*
 * Exercises a store of named print configurations that keeps a .cfg file for each configuration
 * and a config.map listing those files and the sheets mapped to them. The tests run in a temporary
 * print-settings folder and compare what the store answers with what the files hold; destroying
 * the store or loading the map again leaves only what reached the disk. A derived fixture adds a
 * layout named Plan and follows a configuration from the store into plot settings, the preview and
 * the layout control. The last fixture puts that layout on real paper sizes and checks the scale
 * and area of the page. The store, its folder setting and the layout control's callback are shared
 * by the whole process, so whoever changes them has to put them back.
 */
#include "printing/LuPlotCfgMap.h"
#include "printing/LuPlotCfgXml.h"

#include "kernel/services/LuSystemServices.h"
#include "kernel/views/LuSheet.h"
#include "layouts/LuLayoutControl.h"
#include "printing/LuPlotMedia.h"
#include "printing/LuPlotPage.h"
#include "printing/LuPlotPreview.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbPlotSettingsValidator.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"
#include "support/sdk/FileSizeLimit.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <gmock/gmock.h>

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace {

using Config = CLuPlotCfgMap::PrintConfig;

// A file that cannot be opened gives an empty array, just as an empty file does. Where presence
// itself matters, the tests ask QFileInfo::exists.
QByteArray contentOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The assertion needs a function returning void and leaves only this helper: the calling test
// records the failure but goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(content);
}

/// A record in which every field differs from its default and from the others.
Config everyField()
{
    Config config;
    config.m_modelType = true;
    config.m_printerName = "PDF";
    config.m_paperName = "ISO_A3_(420.00_x_297.00_MM)";
    config.m_paperUnits = 1;
    config.m_paperWidth = 420;
    config.m_paperHeight = 297.25;
    config.m_topMargin = 1.5;
    config.m_rightMargin = 2.5;
    config.m_bottomMargin = 3.5;
    config.m_leftMargin = 4.5;
    config.m_useStdScale = true;
    config.m_stdScaleType = 16;
    // Small enough to be written with an exponent, which checks that form in the file.
    config.m_scaleFactor = 0.00001;
    // One third has no finite decimal form, so the record compares equal after a round trip only
    // if enough digits are written.
    config.m_numerator = 1.0 / 3.0;
    config.m_denominator = 50;
    config.m_scaleLineweights = true;
    config.m_plotType = 4;
    // Holds characters that XML has to escape. The name also reaches the plot settings only when
    // the drawing has a view of this name.
    config.m_viewName = "Front & <back>";
    config.m_xMin = -10;
    config.m_yMin = -20;
    config.m_xMax = 30;
    config.m_yMax = 40;
    config.m_styleTable = "mono.ctb";
    config.m_shadeStyle = 2;
    // 5 is the custom quality, the one with which the resolution in m_customDPI takes effect.
    config.m_shadeQuality = 5;
    config.m_customDPI = 600;
    // The last valid rotation, 270 degrees. An odd rotation swaps the axes of the offset when
    // applied, so tests that compare the offset set it back to 0.
    config.m_rotation = 3;
    config.m_centered = true;
    config.m_originX = 7.25;
    config.m_originY = -8.5;
    config.m_paperImageOrigin = OdGePoint2d(0.125, 9);
    config.m_usePrintStyles = true;
    config.m_displayPrintStyles = true;
    config.m_useLineWeights = true;
    config.m_printSheetLast = true;
    config.m_hideGeometry = true;
    config.m_printToFile = true;
    config.m_numberOfCopies = 3;
    return config;
}

/// The store in a print-settings folder of its own, which starts empty. The application's folder is given back
/// afterwards, so that no later store writes into this one once it is gone.
class PlotCfgMap : public DocumentTest {
protected:
    // The folder is set before the old store is dropped, so that the next use of the store builds
    // one from the new, empty folder and not from what an earlier test left.
    PlotCfgMap()
    {
        EXPECT_TRUE(folder.isValid());
        GetLuSystemServices()->SetPrintSettingsFolder(folder.path());
        CLuPlotCfgMap::Destroy();
    }
    // The body runs before the members are destroyed, so the store goes while its temporary folder
    // still exists. Only then does the setting change back.
    ~PlotCfgMap() override
    {
        CLuPlotCfgMap::Destroy();
        GetLuSystemServices()->SetPrintSettingsFolder(before);
    }

    // Asked anew at each use, because destroying the store or closing the last document ends the
    // instance; a pointer kept across that would dangle.
    CLuPlotCfgMap* store() const { return CLuPlotCfgMap::Instance(); }
    QString file(const QString& name) const { return folder.filePath(name); }
    QString mapText() const { return QString::fromUtf8(contentOf(file("config.map"))); }
    /// What the map file lists, in its order: "Config path" and "Mapping sheet=path".
    QStringList mapEntries() const
    {
        QXmlStreamReader map(contentOf(file("config.map")));
        QStringList entries;
        while (!map.atEnd()) {
            if (map.readNext() != QXmlStreamReader::StartElement)
                continue;
            const auto name = map.name();
            const auto attributes = map.attributes();
            if (name == QLatin1String("Config"))
                entries.append("Config " + attributes.value("Name"));
            else if (name == QLatin1String("Mapping"))
                entries.append("Mapping " + attributes.value("Sheet") + "=" + attributes.value("Config"));
        }
        // The loop also ends at a parse error, so without this check a truncated map would pass as
        // a short list. A missing map reads as empty bytes and counts as an error too.
        EXPECT_FALSE(map.hasError()) << map.errorString().toStdString();
        return entries;
    }

    /// A configuration file written through the store, registered under its base name.
    void saveConfig(const QString& name, const Config& config = {})
    {
        ASSERT_TRUE(store()->savePrintConfig(file(name + ".cfg"), config));
    }

    // Initialised before the constructor's body replaces the setting, and so holds the
    // application's own folder. Moving this into the body after the change would lose it.
    const CLuString before = GetLuSystemServices()->GetPrintSettingsFolder();
    QTemporaryDir folder;
    // Gathers the messages shown during a test, so that tests can tell a silent skip from a
    // reported failure.
    DialogAnswers answers;
};

TEST_F(PlotCfgMap, AnEmptyFolderGetsAnEmptyMapAndTheLastDocumentClosedWritesTheWholeStore)
{
    // The first use alone has to write the map; nothing is saved explicitly before the text is
    // compared.
    store();
    EXPECT_EQ(mapText(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                         "<PrintSettings>\n"
                         "    <Configs/>\n"
                         "    <Map/>\n"
                         "</PrintSettings>\n");
    EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());

    saveConfig("a");
    saveConfig("B", everyField());
    saveConfig("plan.v2");
    store()->setConfigName("Sheet1", "a");
    // An empty name means no configuration: the map written below has no entry for Sheet2.
    store()->setConfigName("Sheet2", "");
    // The list is sorted by character code, not by the order of saving: \"B\" comes before \"a\".
    // Only the .cfg ending is taken off the file name, so \"plan.v2\" keeps its dot.
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("B", "a", "plan.v2"));

    // No savePlotCfgMap call comes before this, so the entries read next can only come from the
    // closing of the last document.
    GetLuSystemServices()->GetDocuments()->CloseDocument(document);
    EXPECT_THAT(mapEntries(),
                ElementsAre("Config B.cfg", "Config a.cfg", "Config plan.v2.cfg", "Mapping Sheet1=a.cfg"));

    // The next use builds a new store from the file: a configuration whose file went meanwhile is gone whole.
    QFile::remove(file("plan.v2.cfg"));
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("B", "a"));
    Config gone;
    EXPECT_FALSE(store()->getConfigSettings("plan.v2", &gone));
    EXPECT_EQ(store()->getConfigName("Sheet1"), "a");
    Config read;
    ASSERT_TRUE(store()->getConfigSettings("B", &read));
    // The store was built anew, so this record came from B.cfg and not from memory.
    EXPECT_EQ(read, everyField());
    // A listed file that is simply missing is dropped without a message.
    EXPECT_THAT(answers.messages(), IsEmpty());
}

TEST_F(PlotCfgMap, ClosingADocumentWhileAnotherStaysOpenWritesNothing)
{
    // An unsaved change that any write would add to the map. The unchanged bytes below therefore
    // show that nothing was written, and the mapping still answered at the end shows that the
    // store lived on.
    store()->setConfigName("Sheet1", "a");
    const auto before = contentOf(file("config.map"));
    CLuDocument* other = GetLuSystemServices()->GetDocuments()->AddDocument(CLuDatabase::Create());
    GetLuSystemServices()->GetDocuments()->CloseDocument(other);
    EXPECT_EQ(contentOf(file("config.map")), before);
    EXPECT_EQ(store()->getConfigName("Sheet1"), "a");
}

TEST_F(PlotCfgMap, RenamingMovesTheFileInItsFolderAndTheSheetsFollow)
{
    saveConfig("a");
    saveConfig("b");
    // The folder sub does not exist yet, so saving has to make it. The configuration is registered
    // as \"c\", without its folder.
    ASSERT_TRUE(store()->savePrintConfig(file("sub/c.cfg"), {}));
    store()->setConfigName("Sheet1", "c");

    // The answer is -1 when the new name is taken, even by the configuration itself, and 0 when
    // the rename cannot be done: an unknown source, an empty name, or a name with a path separator
    // of either kind. Success, tested further down, gives 1.
    const struct {
        const char* from;
        const char* to;
        int answer;
    } cases[] = {
        {"a", "b", -1}, {"a", "a", -1}, {"x", "y", 0}, {"a", "../x", 0}, {"a", "sub\\x", 0}, {"a", "", 0},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.from) + " -> " + each.to);
        EXPECT_EQ(store()->renameConfig(each.from, each.to), each.answer);
    }
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("a", "b", "c"));
    // The name \"../x\" would have put the file beside the temporary folder, outside the store's
    // reach.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("../x.cfg")));

    EXPECT_EQ(store()->renameConfig("c", "d"), 1);
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("a", "b", "d"));
    // Only the base name changes: sub/c.cfg becomes sub/d.cfg and stays in its subfolder.
    EXPECT_EQ(store()->getConfigPath("d"), file("sub/d.cfg"));
    EXPECT_TRUE(QFileInfo::exists(file("sub/d.cfg")));
    EXPECT_FALSE(QFileInfo::exists(file("sub/c.cfg")));
    EXPECT_EQ(store()->getConfigName("Sheet1"), "d");
    Config read;
    EXPECT_TRUE(store()->getConfigSettings("d", &read)) << "the record moves with the name";
    EXPECT_FALSE(store()->getConfigSettings("c", &read));
}

TEST_F(PlotCfgMap, DeletingEveryConfigurationLeavesTheListEmptyAndKeepsUnsavedMappings)
{
    saveConfig("a");
    store()->setConfigName("Sheet1", "a");
    // Puts \"a\" and its mapping into the file, so that the second save has old entries to
    // replace.
    ASSERT_TRUE(store()->savePlotCfgMap(false));

    store()->deleteConfig("a");
    // No configuration has this name. The mapping is still written, with an empty path, because
    // only a registered configuration has a file to name.
    store()->setConfigName("Sheet2", "elsewhere");
    EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    // An empty list is a valid state. Saving it must not bring back the entries of the earlier
    // map.
    EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());

    EXPECT_THAT(mapEntries(), ElementsAre("Mapping Sheet2="));
    // Deleting takes the configuration out of the store but leaves its file on the disk.
    EXPECT_TRUE(QFileInfo::exists(file("a.cfg")));
    EXPECT_EQ(store()->getConfigName("Sheet1"), "");
    // For a name that is not registered the path is the print-settings folder itself, so a caller
    // cannot take a non-empty path as proof that the configuration exists.
    EXPECT_EQ(store()->getConfigPath("a"), QDir(folder.path()).absolutePath());
}

TEST_F(PlotCfgMap, TheFileOfADeletedConfigurationLoadsAgainUnderItsName)
{
    saveConfig("a", everyField());
    store()->deleteConfig("a");
    ASSERT_THAT(store()->getLoadedConfigs(), IsEmpty());

    // Without a record to fill, loading registers the configuration in the store under the file's
    // base name.
    EXPECT_TRUE(store()->loadPrintConfig(file("a.cfg")));
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("a"));
    Config read;
    ASSERT_TRUE(store()->getConfigSettings("a", &read));
    EXPECT_EQ(read, everyField());
    EXPECT_THAT(answers.messages(), IsEmpty());
}

TEST_F(PlotCfgMap, MovingToAnotherFolderFirstWritesWhatChangedForTheOldOne)
{
    saveConfig("a");
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    // Moves the file at once, but the map on disk still lists a.cfg until the store writes it
    // again.
    ASSERT_EQ(store()->renameConfig("a", "renamed"), 1);

    QTemporaryDir other;
    GetLuSystemServices()->SetPrintSettingsFolder(other.path());
    // The store has to write its pending changes to the old folder before it reads the new one.
    // Otherwise the old map would go on naming a.cfg, which no longer exists, and the list would
    // be empty on the way back.
    store()->updatePrintSettingsPath();
    EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());

    GetLuSystemServices()->SetPrintSettingsFolder(folder.path());
    store()->updatePrintSettingsPath();
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("renamed"));
}

TEST_F(PlotCfgMap, AListedFileThatIsGoneOrDamagedIsSkippedAndItsSheetsLoseIt)
{
    saveConfig("gone");
    saveConfig("damaged");
    saveConfig("kept");
    store()->setConfigName("Sheet1", "gone");
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    QFile::remove(file("gone.cfg"));
    // Not well formed, since the element is never closed. The file exists but cannot be read,
    // unlike the one removed above.
    writeFile(file("damaged.cfg"), "<PrintConfiguration>");

    CLuPlotCfgMap::Destroy();
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("kept"));
    // One message for two lost files: the damaged one is reported, the missing one is passed over
    // in silence.
    ASSERT_EQ(answers.messages().size(), 1);
    EXPECT_TRUE(answers.messages().front().contains("damaged.cfg"));
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    // Sheet1 stays in the map with an empty path, which the next store reads as no configuration.
    EXPECT_THAT(mapEntries(), ElementsAre("Config kept.cfg", "Mapping Sheet1="));
    CLuPlotCfgMap::Destroy();
    EXPECT_EQ(store()->getConfigName("Sheet1"), "");
}

TEST_F(PlotCfgMap, AMapThatIsNoMapLeavesTheStoreEmpty)
{
    saveConfig("a");
    store()->setConfigName("Sheet1", "a");
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    const QByteArray written = contentOf(file("config.map"));
    // The first content is cut off, the second is well formed but has the wrong root element; both
    // have to be refused.
    for (const QByteArray& content : {QByteArray("<PrintSettings><Configs>"), QByteArray("<PrintConfiguration/>")}) {
        SCOPED_TRACE(content.toStdString());
        writeFile(file("config.map"), content);
        EXPECT_FALSE(store()->loadPlotCfgMap());
        // In the first round the store still holds \"a\" and its mapping, so the empty answers
        // show that a failed load clears the old state and does not keep it.
        EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());
        EXPECT_EQ(store()->getConfigName("Sheet1"), "");
    }
    // The earlier bytes bring everything back in the same store, because a.cfg itself was never
    // touched.
    writeFile(file("config.map"), written);
    EXPECT_TRUE(store()->loadPlotCfgMap());
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("a"));
    // A map that cannot be read is reported by the return value alone, without a message.
    EXPECT_THAT(answers.messages(), IsEmpty());
}

TEST_F(PlotCfgMap, AFileThatCannotBeWrittenIsNeitherReportedWrittenNorRegistered)
{
    // A folder that already has the file's name makes the write fail on every platform, without
    // any change to permissions.
    QDir(folder.path()).mkpath("taken.cfg");
    EXPECT_FALSE(store()->savePrintConfig(file("taken.cfg"), everyField()));
    // An ordinary file stands where a folder is needed, so the path below it cannot be made.
    writeFile(file("blocker"), "a file");
    EXPECT_FALSE(store()->savePrintConfig(file("blocker/x.cfg"), everyField()));
    EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());
    Config untouched;
    EXPECT_FALSE(store()->getConfigSettings("taken", &untouched));
    // A failed lookup leaves the caller's record as it was.
    EXPECT_EQ(untouched, Config());

    // A folder that cannot be made takes no map; the old folder's map got what had changed before the move.
    saveConfig("a");
    GetLuSystemServices()->SetPrintSettingsFolder(file("blocker") + "/");
    store()->updatePrintSettingsPath();
    EXPECT_FALSE(store()->savePlotCfgMap(false));
    EXPECT_FALSE(QFileInfo::exists(file("blocker/config.map")));
    // Read from the first folder, where the move wrote \"a\" although the new folder could not be
    // used.
    EXPECT_THAT(mapEntries(), ElementsAre("Config a.cfg"));
}

// The disk takes the contents only as they go out, where the file is closed; it refuses the rest.
TEST_F(PlotCfgMap, AConfigurationThatTheDiskRefusesIsNotReportedWrittenAndItsOldFileStays)
{
    saveConfig("a");
    const QByteArray before = contentOf(file("a.cfg"));
    {
        // Ten bytes are far fewer than the record needs. The limit ends with this block, before
        // the old content is compared.
        const FileSizeLimit full(10);
        // If the limit did not take hold, the save would succeed and the test would say nothing
        // about a full disk.
        ASSERT_TRUE(full.limited());
        EXPECT_FALSE(store()->savePrintConfig(file("a.cfg"), everyField()));
    }
    // The old bytes survive only if the save does not empty the existing file before the new
    // content is complete.
    EXPECT_EQ(contentOf(file("a.cfg")), before);
}

// The configuration file

TEST_F(PlotCfgMap, ARecordComesBackFromItsFileAsItWasWritten)
{
    saveConfig("all", everyField());
    Config read;
    ASSERT_TRUE(store()->loadPrintConfig(file("all.cfg"), &read));
    EXPECT_EQ(read, everyField());

    const std::string text = contentOf(file("all.cfg")).toStdString();
    // Numbers go out in a short form that still reads back as the same double: 0.00001 as 1e-05
    // and one third with sixteen digits. A fixed number of decimals would lose the first or round
    // the second.
    EXPECT_THAT(text, HasSubstr("Scalefactor=\"1e-05\""));
    EXPECT_THAT(text, HasSubstr("Numerator=\"0.3333333333333333\""));
    EXPECT_THAT(text, HasSubstr("<View Name=\"Front &amp; &lt;back>\"/>"));
    EXPECT_THAT(text, HasSubstr("\n    <Printrange Type=\"4\">\n        <View "));

    // Saving under the registered name rewrites that file, and "None" is written as no table.
    Config none = everyField();
    none.m_styleTable = "None";
    // A registered name without its extension stands for that configuration's own file, so all.cfg
    // is written again and no second file appears.
    ASSERT_TRUE(store()->savePrintConfig("all", none));
    ASSERT_TRUE(store()->loadPrintConfig(file("all.cfg"), &read));
    EXPECT_EQ(read.m_styleTable, "");

    // A bare name with its extension lands in the print-settings folder.
    ASSERT_TRUE(store()->savePrintConfig("bare.cfg", {}));
    EXPECT_TRUE(QFileInfo::exists(file("bare.cfg")));
    EXPECT_THAT(store()->getLoadedConfigs(), ElementsAre("all", "bare"));
}

/// The document model keeps an element's attributes in a hash, whose order follows a seed that each run of the
/// program draws anew: two runs are played here by two seeds.
TEST_F(PlotCfgMap, TheSameContentGivesTheSameFileInEveryRun)
{
    QList<QByteArray> configurations;
    QList<QByteArray> maps;
    // Each pass saves equal content under another seed. A writer that took the attributes in hash
    // order could give different bytes from one pass to the next.
    for (const int seed : {1, 2, 3}) {
        qSetGlobalQHashSeed(seed);
        saveConfig("all", everyField());
        store()->setConfigName("Sheet1", "all");
        ASSERT_TRUE(store()->savePlotCfgMap(false));
        configurations.append(contentOf(file("all.cfg")));
        maps.append(contentOf(file("config.map")));
    }
    // Minus one makes Qt choose a random seed again, so the tests that follow do not run on the
    // last fixed one.
    qSetGlobalQHashSeed(-1);
    EXPECT_EQ(configurations[1], configurations[0]);
    EXPECT_EQ(configurations[2], configurations[0]);
    EXPECT_EQ(maps[1], maps[0]);
    EXPECT_EQ(maps[2], maps[0]);
    // Pins the order itself, Config before Sheet, and not just that the passes agree.
    EXPECT_THAT(maps[0].toStdString(), HasSubstr("<Mapping Config=\"all.cfg\" Sheet=\"Sheet1\"/>"));

    Config read;
    ASSERT_TRUE(store()->loadPrintConfig(file("all.cfg"), &read));
    EXPECT_EQ(read, everyField());
}

/// Text and attributes come back as they were written, whatever characters they hold.
TEST_F(PlotCfgMap, TheWrittenFormReadsBackAsItWas)
{
    // Holds a full \"]]>\", a \"]x>\" that only resembles it, both kinds of markup character,
    // quotes, a tab, a line feed and a carriage return.
    const QString awkward = "a]]>b ]x> \"q\" <&>\tc\nd\re";
    QDomDocument document;
    QDomElement root = document.createElement("Root");
    document.appendChild(root);
    QDomElement named = document.createElement("Named");
    named.setAttribute("Value", awkward);
    root.appendChild(named);
    QDomElement text = document.createElement("Text");
    text.appendChild(document.createTextNode("x ]]> <y> & z"));
    root.appendChild(text);
    ASSERT_TRUE(LuPlotCfgXml::Write(document, file("form.xml")));

    // The sign \">\" is escaped only after \"]]\", where XML text must not hold it bare; elsewhere
    // it stays. Tab, line feed and carriage return go out as character references, because a
    // parser turns the bare characters in an attribute into spaces and the value would not come
    // back.
    EXPECT_EQ(QString::fromUtf8(contentOf(file("form.xml"))),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
              "<Root>\n"
              "    <Named Value=\"a]]&gt;b ]x> &quot;q&quot; &lt;&amp;>&#x9;c&#xa;d&#xd;e\"/>\n"
              "    <Text>x ]]&gt; &lt;y> &amp; z</Text>\n"
              "</Root>\n");
    const std::optional<QDomDocument> read = LuPlotCfgXml::Read(file("form.xml"));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->documentElement().firstChildElement("Named").attribute("Value"), awkward);
    EXPECT_EQ(read->documentElement().firstChildElement("Text").text(), "x ]]> <y> & z");
}

TEST_F(PlotCfgMap, ValuesAreReadByTheirOwnRules)
{
    // Each body is put inside a PrintConfiguration element. An empty one gives all defaults. A
    // scale factor of 0 reads as 1 when the standard scale is on and stays 0 when it is off, so
    // the two attributes have to be read together.
    const struct {
        const char* body;
        std::function<void(const Config&)> check;
    } cases[] = {
        {"", [](const Config& read) { EXPECT_EQ(read, Config()); }},
        {"<ModelType Value=\"2\"/><Offset Centered=\"2\" x=\"abc\"/>",
         [](const Config& read) {
             // Flags do not share one rule: \"2\" does not set the model type but does set
             // centred. Text that is no number, such as \"abc\", reads as 0 and does not fail the
             // load.
             EXPECT_FALSE(read.m_modelType);
             EXPECT_TRUE(read.m_centered);
             EXPECT_EQ(read.m_originX, 0);
         }},
        {"<Scale UseStdScale=\"1\" Scalefactor=\"0\"/>",
         [](const Config& read) { EXPECT_EQ(read.m_scaleFactor, 1.0); }},
        {"<Scale UseStdScale=\"0\" Scalefactor=\"0\"/>",
         [](const Config& read) { EXPECT_EQ(read.m_scaleFactor, 0.0); }},
        // The last value of each kind that the plot settings know.
        {"<Paper Units=\"2\"/><Scale Type=\"34\"/><Printrange Type=\"5\"/>"
         "<Shadedviews Style=\"5\" Quality=\"5\"/><Orientation Rotation=\"3\"/>",
         [](const Config& read) {
             // These are the upper bounds: units 2, scale 34, range 5, style 5, quality 5 and
             // rotation 3 load, while the next higher value of each is refused in the test below.
             EXPECT_EQ(read.m_paperUnits, OdDbPlotSettings::kPixels);
             EXPECT_EQ(read.m_stdScaleType, OdDbPlotSettings::k1and1_2in_1ft);
             EXPECT_EQ(read.m_plotType, OdDbPlotSettings::kLayout);
             EXPECT_EQ(read.m_shadeStyle, OdDbPlotSettings::kRenderPreset);
             EXPECT_EQ(read.m_shadeQuality, OdDbPlotSettings::kCustom);
             EXPECT_EQ(read.m_rotation, OdDbPlotSettings::k270degrees);
         }},
        {"<Printrange Type=\"3\"/><Printrange><View Name=\"second\"/></Printrange>",
         [](const Config& read) {
             // Only the first Printrange element counts. The view named in the second one is
             // ignored.
             EXPECT_EQ(read.m_plotType, 3);
             EXPECT_EQ(read.m_viewName, "");
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.body);
        writeFile(file("read.cfg"), QByteArray("<PrintConfiguration>") + each.body + "</PrintConfiguration>");
        // Starts from a record with nothing at its default, so a field that the file leaves out
        // has to be reset and not just left alone.
        Config read = everyField();
        ASSERT_TRUE(store()->loadPrintConfig(file("read.cfg"), &read));
        each.check(read);
    }
    EXPECT_THAT(answers.messages(), IsEmpty());
}

TEST_F(PlotCfgMap, ADamagedOrOutOfRangeFileIsRefusedWithAMessageAndChangesNothing)
{
    // The %1 takes the file's path when the messages are compared. A well-formed file with another
    // root element has a wording of its own, and an out-of-range value is named with its element
    // and attribute. Note that \"nan\" is refused, while \"abc\" reads as 0.
    const QString notValid = "Cannot load \"%1\".\n\nFile is not a valid print configuration file.";
    const struct {
        QByteArray content;
        QString message;
    } cases[] = {
        {"", notValid},
        {"<PrintConfiguration><Paper></PrintConfiguration>", notValid},
        {"<PrintSettings><Configs/><Map/></PrintSettings>",
         "Can not load \"%1\". File is no valid Print Configuration file"},
        {"<PrintConfiguration><Orientation Rotation=\"7\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"7\" of Orientation/Rotation is out of range."},
        {"<PrintConfiguration><Orientation Rotation=\"4\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"4\" of Orientation/Rotation is out of range."},
        {"<PrintConfiguration><Paper Units=\"-1\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"-1\" of Paper/Units is out of range."},
        {"<PrintConfiguration><Paper Units=\"3\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"3\" of Paper/Units is out of range."},
        {"<PrintConfiguration><Shadedviews Quality=\"6\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"6\" of Shadedviews/Quality is out of range."},
        {"<PrintConfiguration><Shadedviews Style=\"6\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"6\" of Shadedviews/Style is out of range."},
        {"<PrintConfiguration><Printrange Type=\"6\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"6\" of Printrange/Type is out of range."},
        {"<PrintConfiguration><Scale Type=\"35\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"35\" of Scale/Type is out of range."},
        {"<PrintConfiguration><Paper Width=\"nan\"/></PrintConfiguration>",
         "Cannot load \"%1\".\n\nThe value \"nan\" of Paper/Width is out of range."},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.content.toStdString());
        writeFile(file("bad.cfg"), each.content);
        Config read = everyField();
        // Each case loads the file twice, once into a record and once into the store, so two
        // messages are added and the first stands at this index.
        const int shown = answers.messages().size();
        EXPECT_FALSE(store()->loadPrintConfig(file("bad.cfg"), &read));
        // No field may change, so the values have to be checked before the caller's record is
        // filled.
        EXPECT_EQ(read, everyField());
        EXPECT_FALSE(store()->loadPrintConfig(file("bad.cfg")));
        EXPECT_THAT(store()->getLoadedConfigs(), IsEmpty());
        // Has to stop the test on failure, since the next line reads the message at that index.
        ASSERT_EQ(answers.messages().size(), shown + 2);
        EXPECT_EQ(answers.messages().at(shown), each.message.arg(file("bad.cfg")));
        EXPECT_EQ(contentOf(file("bad.cfg")), each.content);
    }
}

// Plot settings

class PlotCfgSettings : public PlotCfgMap {
protected:
    // Gives the sheet a device, an offset and a resolution that differ from those in the test
    // configurations, so a value that comes from the wrong side is noticed. The copy in original
    // is read back from the layout, so later comparisons are with what it really holds.
    PlotCfgSettings()
    {
        layoutId = database()->createLayout("Plan");
        OdDbPlotSettings::PageSetup setup = layout()->pageSetup();
        setup.device = "None";
        setup.plotOrigin = OdGePoint2d(1, 2);
        setup.shadePlotCustomDPI = 150;
        layout(OdDb::kForWrite)->setPageSetup(setup);
        original = layout()->pageSetup();
    }

    OdDbLayoutPtr layout(OdDb::OpenMode mode = OdDb::kForRead) const { return layoutId.openAs<OdDbLayout>(mode); }

    /// The settings that a configuration gives the layout.
    OdDbPlotSettings::PageSetup applied(const Config& config)
    {
        saveConfig("applied", config);
        store()->setConfigName("Plan", "applied");
        const OdDbPlotSettingsPtr settings = store()->getLayoutSettings(layoutId);
        // A mapped sheet must get an object of its own. If the store handed out the layout,
        // applying the configuration would change the drawing.
        EXPECT_NE(settings.get(), layout().get());
        return settings ? settings->pageSetup() : OdDbPlotSettings::PageSetup();
    }

    void addView(const OdString& name)
    {
        const auto view = OdDbViewTableRecord::createObject();
        view->setName(name);
        database()->getViewTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(view);
    }

    OdDbObjectId layoutId;
    OdDbPlotSettings::PageSetup original;
};

// Compares only the fields listed here; a setting that a test should watch for unwanted changes
// has to be added to the list.
bool sameSetup(const OdDbPlotSettings::PageSetup& one, const OdDbPlotSettings::PageSetup& other)
{
    return one.device == other.device && one.mediaName == other.mediaName && one.options == other.options &&
           one.plotOrigin == other.plotOrigin && one.paperWidth == other.paperWidth && one.type == other.type &&
           one.shadePlotCustomDPI == other.shadePlotCustomDPI && one.viewName == other.viewName;
}

TEST_F(PlotCfgSettings, AMappedSheetPrintsWithACopyAndKeepsItsOwnSettings)
{
    // Without a mapping there is nothing to apply, so the store returns the layout itself and not
    // a copy.
    EXPECT_EQ(store()->getLayoutSettings(layoutId).get(), layout().get());

    Config config = everyField();
    config.m_modelType = false;
    // With no turn the offset is applied as it stands: 7.25 and -8.5 below. The 270 degrees of the
    // full record would swap the two.
    config.m_rotation = 0;
    // Unlike a new layout's.
    config.m_stdScaleType = OdDbPlotSettings::kScaleToFit;
    // A new layout has this option on, so its absence below shows that applying also clears
    // options and does not only add them.
    config.m_usePrintStyles = false;
    const OdDbPlotSettings::PageSetup setup = applied(config);
    EXPECT_EQ(setup.stdScaleType, OdDbPlotSettings::kScaleToFit);
    EXPECT_EQ(setup.options & OdDbPlotSettings::kPlotPlotStyles, 0);
    EXPECT_EQ(setup.device, "PDF");
    EXPECT_EQ(setup.paperWidth, 420);
    EXPECT_EQ(setup.paperHeight, 297.25);
    EXPECT_EQ(setup.leftMargin, 4.5);
    EXPECT_EQ(setup.topMargin, 1.5);
    EXPECT_EQ(setup.type, OdDbPlotSettings::kWindow);
    EXPECT_EQ(setup.styleSheet, "mono.ctb");
    EXPECT_EQ(setup.shadePlotCustomDPI, 600);
    EXPECT_EQ(setup.plotOrigin, OdGePoint2d(7.25, -8.5));
    EXPECT_EQ(setup.options & OdDbPlotSettings::kModelType, 0);
    EXPECT_NE(setup.options & OdDbPlotSettings::kPlotHidden, 0);
    EXPECT_TRUE(sameSetup(layout()->pageSetup(), original));

    // What the drawing has no view of prints no view.
    EXPECT_EQ(setup.viewName, "");
    addView("Front & <back>");
    EXPECT_EQ(applied(config).viewName, "Front & <back>");

    // Saving the copy's settings gives the same record back, except what only the file holds.
    ASSERT_TRUE(store()->savePrintConfig("again", store()->getLayoutSettings(layoutId), true, 3));
    // The view added above is needed here too: without it the settings would hold no view name and
    // the record would come back different. Printing to a file and the three copies are passed to
    // the save as arguments, because plot settings do not carry them.
    Config again;
    ASSERT_TRUE(store()->getConfigSettings("again", &again));
    EXPECT_EQ(again, config);
}

// A configuration's view that the drawing does not have prints no view, whatever view the sheet printed before.
TEST_F(PlotCfgSettings, AViewThatTheDrawingLacksPrintsNoneNotTheSheetsOwn)
{
    // The sheet gets a view of its own that does exist, so a name left over from the sheet would
    // show up in place of the empty one.
    addView("Side");
    OdDbPlotSettings::PageSetup own = layout()->pageSetup();
    own.viewName = "Side";
    own.type = OdDbPlotSettings::kView;
    layout(OdDb::kForWrite)->setPageSetup(own);
    ASSERT_EQ(layout()->pageSetup().viewName, "Side");

    Config config = everyField();
    config.m_viewName = "Front & <back>";
    EXPECT_EQ(applied(config).viewName, "");
    config.m_viewName = "Side";
    EXPECT_EQ(applied(config).viewName, "Side");
    EXPECT_EQ(layout()->pageSetup().viewName, "Side") << "the sheet keeps its own";
}

TEST_F(PlotCfgSettings, EachPrintOptionOfAConfigurationReachesTheSettingsOnItsOwn)
{
    using Option = OdDbPlotSettings::Option;
    // Pairs each flag of the record with the option bit it should set. The first row sets no flag
    // and expects no option at all, although the layout has several on.
    const struct {
        bool Config::*flag;
        int option;
    } rows[] = {
        {nullptr, 0},
        {&Config::m_modelType, Option::kModelType},
        {&Config::m_centered, Option::kPlotCentered},
        {&Config::m_useStdScale, Option::kUseStandardScale},
        {&Config::m_scaleLineweights, Option::kScaleLineweights},
        {&Config::m_usePrintStyles, Option::kPlotPlotStyles},
        {&Config::m_displayPrintStyles, Option::kShowPlotStyles},
        {&Config::m_useLineWeights, Option::kPrintLineweights},
        {&Config::m_printSheetLast, Option::kDrawViewportsFirst},
        {&Config::m_hideGeometry, Option::kPlotHidden},
    };
    // A new layout's own options are on for the standard scale, print styles, lineweights and viewports first.
    ASSERT_NE(original.options & Option::kPrintLineweights, 0);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.option);
        Config config;
        if (row.flag)
            config.*row.flag = true;
        // Compares the whole option value and not one bit, so a flag that also switched on another
        // option would fail.
        EXPECT_EQ(applied(config).options, row.option);
    }
    EXPECT_EQ(layout()->pageSetup().options, original.options);
}

TEST_F(PlotCfgSettings, AConfigurationsStandardScaleIsTheScaleItPrintsAt)
{
    Config config = everyField();
    config.m_modelType = false;
    config.m_useStdScale = true;
    config.m_stdScaleType = OdDbPlotSettings::k1_50;
    // 1:50 is 1 / 50 = 0.02, so the factor agrees with the scale type chosen above.
    config.m_scaleFactor = 0.02;
    const OdDbPlotSettings::PageSetup setup = applied(config);
    EXPECT_EQ(setup.stdScaleType, OdDbPlotSettings::k1_50);
    EXPECT_DOUBLE_EQ(setup.stdScale, 0.02);
    EXPECT_NE(setup.options & OdDbPlotSettings::kUseStandardScale, 0);
}

TEST_F(PlotCfgSettings, ASheetMappedToAConfigurationThatIsGonePrintsWithItsOwnSettings)
{
    saveConfig("old");
    store()->setConfigName("Plan", "old");
    store()->setConfigName("Other", "old");
    store()->deleteConfig("old");
    // Deleting has already unmapped both sheets. This maps Plan to the missing name again, to
    // check that such a mapping also falls back to the sheet's own settings.
    store()->setConfigName("Plan", "old");

    EXPECT_EQ(store()->getLayoutSettings(layoutId).get(), layout().get());
    EXPECT_EQ(store()->getConfigName("Plan"), "");
    EXPECT_EQ(store()->getConfigName("Other"), "");

    // An id of nothing gives a null pointer, but an id of another kind of object throws, so
    // callers have to tell the two apart.
    EXPECT_EQ(store()->getLayoutSettings(OdDbObjectId()).get(), nullptr);
    EXPECT_THROW(store()->getLayoutSettings(database()->getViewTableId()), OdError_NotThatKindOfClass);
}

TEST_F(PlotCfgSettings, ATurnedPrintKeepsItsOffsetThroughASaveAndAnApply)
{
    // A quarter or three-quarter turn swaps the offset's axes when it is applied: (10, 20) becomes
    // (20, 10). At 0 and 180 degrees it stays.
    const struct {
        int rotation;
        OdGePoint2d applied;
    } cases[] = {{0, {10, 20}}, {1, {20, 10}}, {2, {10, 20}}, {3, {20, 10}}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.rotation);
        Config config;
        config.m_rotation = each.rotation;
        config.m_originX = 10;
        config.m_originY = 20;
        EXPECT_EQ(applied(config).plotOrigin, each.applied);
        EXPECT_EQ(applied(config).rotation, each.rotation) << "the sheet is printed turned";

        // Now the other direction: the turned sheet itself is saved. The save has to swap the axes
        // back, so that applying the record swaps them again and gives (10, 20).
        OdDbPlotSettings::PageSetup setup = original;
        setup.rotation = static_cast<OdDbPlotSettings::PlotRotation>(each.rotation);
        setup.plotOrigin = OdGePoint2d(10, 20);
        layout(OdDb::kForWrite)->setPageSetup(setup);
        // Saves over the configuration that Plan is still mapped to from the calls above, so the
        // next line reads this new record.
        ASSERT_TRUE(store()->savePrintConfig("applied", layout(), false, 1));
        EXPECT_EQ(store()->getLayoutSettings(layoutId)->pageSetup().plotOrigin, OdGePoint2d(10, 20));
        // Takes the turn off again, so that each pass starts from the same sheet.
        layout(OdDb::kForWrite)->setPageSetup(original);
    }
}

TEST_F(PlotCfgSettings, AWindowIsOrderedAndACustomResolutionAppliesOnlyAsCustom)
{
    // The x limits are given the wrong way round, 30 to -10, and the y limits the right way, 5 to
    // 40. Each axis is ordered by itself, giving the corners (-10, 5) and (30, 40).
    Config config;
    config.m_xMin = 30;
    config.m_xMax = -10;
    config.m_yMin = 5;
    config.m_yMax = 40;
    config.m_shadeQuality = 2;
    config.m_customDPI = 600;
    OdDbPlotSettings::PageSetup setup = applied(config);
    EXPECT_EQ(setup.windowMin, OdGePoint2d(-10, 5));
    EXPECT_EQ(setup.windowMax, OdGePoint2d(30, 40));
    // Quality 2 is not custom, so the 600 is ignored and the sheet keeps its own 150. Once the
    // quality is 5, the 600 applies.
    EXPECT_EQ(setup.shadePlotCustomDPI, 150);
    config.m_shadeQuality = 5;
    EXPECT_EQ(applied(config).shadePlotCustomDPI, 600);

    // Settings in no drawing are left alone.
    const auto loose = OdDbPlotSettings::createObject();
    store()->initPlotSettings(loose, config);
    // The record asks for a custom 600 at this point, so finding the default shows that nothing
    // was applied.
    EXPECT_EQ(loose->pageSetup().shadePlotCustomDPI, OdDbPlotSettings::PageSetup().shadePlotCustomDPI);
}

TEST_F(PlotCfgSettings, ThePreviewShowsThePageOfTheSheetsConfiguration)
{
    // The sheet's own medium is one that the device does not have, so white paper can appear in
    // the preview only through the configuration.
    OdDbPlotSettings::PageSetup own = layout()->pageSetup();
    own.device = LuPlotDevices::kPdf;
    own.mediaName = "Napkin";
    layout(OdDb::kForWrite)->setPageSetup(own);
    CLuPlotPreview preview(layoutId);
    preview.resize(860, 614);
    // Well inside a lying sheet, away from a message in the middle.
    const auto paper = [&preview] { return qGray(preview.grab().toImage().pixel(200, 150)); };
    EXPECT_LT(paper(), 255) << "no sheet on media the device lacks";

    Config config;
    config.m_printerName = LuPlotDevices::kPdf;
    config.m_paperName = "ISO_A3_(420.00_x_297.00_MM)";
    config.m_paperUnits = OdDbPlotSettings::kMillimeters;
    config.m_paperWidth = 420;
    config.m_paperHeight = 297;
    config.m_plotType = OdDbPlotSettings::kLayout;
    saveConfig("applied", config);
    store()->setConfigName("Plan", "applied");
    // The preview was made before the sheet was mapped, so it has to ask for the configuration
    // when it paints and not only when it is built. Pure white, 255, is the paper.
    EXPECT_EQ(paper(), 255) << "the configuration's A3 sheet";
    EXPECT_EQ(layout()->getCanonicalMediaName(), "Napkin");
}

TEST_F(PlotCfgSettings, ASheetIsShownOnThePaperOfItsConfigurationWhileItHasOne)
{
    // An empty result tells the caller to use the layout's own settings.
    EXPECT_FALSE(CLuPlotCfgMap::PrintSetupOf(*layout())) << "a sheet without one shows its own";
    Config config;
    config.m_printerName = LuPlotDevices::kPdf;
    config.m_paperWidth = 297;
    config.m_paperHeight = 210;
    saveConfig("landscape", config);
    store()->setConfigName("Plan", "landscape");
    const auto setup = CLuPlotCfgMap::PrintSetupOf(*layout());
    ASSERT_TRUE(setup);
    EXPECT_EQ(setup->paperWidth, 297);
    EXPECT_EQ(setup->paperHeight, 210);

    store()->deleteConfig("landscape");
    store()->setConfigName("Plan", "landscape");
    EXPECT_FALSE(CLuPlotCfgMap::PrintSetupOf(*layout())) << "nor one whose configuration is gone";
}

TEST_F(PlotCfgSettings, ChangingAConfigurationsModelTypeTakesItFromItsSheets)
{
    Config sheet;
    saveConfig("shared", sheet);
    store()->setConfigName("Plan", "shared");
    // Both the stored record and the sheet's settings are of the sheet kind, so saving one over
    // the other keeps the mapping.
    ASSERT_TRUE(store()->savePrintConfig("shared", layout(), false, 1));
    EXPECT_EQ(store()->getConfigName("Plan"), "shared");

    Config model;
    model.m_modelType = true;
    saveConfig("shared", model);
    // The stored record is now a model configuration, and saving a sheet's settings over it
    // changes its kind. That is what takes it away from the sheets mapped to it.
    ASSERT_TRUE(store()->savePrintConfig("shared", layout(), false, 1));
    EXPECT_EQ(store()->getConfigName("Plan"), "");
}

TEST_F(PlotCfgSettings, AConfigurationWhoseFileWentIsSavedAgainForItsSheets)
{
    // A model configuration whose file is gone when the map is read again is forgotten whole, so a sheet's settings
    // saved under its name are no change of kind for the sheets mapped to it.
    Config model;
    model.m_modelType = true;
    saveConfig("shared", model);
    store()->setConfigName("Plan", "shared");
    ASSERT_TRUE(store()->savePlotCfgMap(false));
    QFile::remove(file("shared.cfg"));
    ASSERT_TRUE(store()->loadPlotCfgMap());
    // If the old model record were still held, this save would change its kind and unmap Plan, as
    // in the test before.
    ASSERT_TRUE(store()->savePrintConfig("shared", layout(), false, 1));
    EXPECT_EQ(store()->getConfigName("Plan"), "shared");
}

TEST_F(PlotCfgSettings, AppliesToSettingsOpenedOnlyForReading)
{
    Config config;
    config.m_printerName = LuPlotDevices::kPdf;
    config.m_plotType = OdDbPlotSettings::kExtents;
    // The layout is handed over open for reading only, yet it has to take the values. Unlike
    // getLayoutSettings, this call changes the very object it is given.
    store()->initPlotSettings(layout(OdDb::kForRead), config);
    EXPECT_EQ(layout()->getPlotCfgName(), LuPlotDevices::kPdf);
    EXPECT_EQ(layout()->plotType(), OdDbPlotSettings::kExtents);
}

TEST_F(PlotCfgSettings, TheLayoutControlTakesTheSheetsConfigurationThroughTheCallback)
{
    Config config;
    config.m_printerName = "PDF";
    config.m_paperWidth = 297;
    config.m_paperHeight = 210;
    saveConfig("landscape", config);
    store()->setConfigName("Plan", "landscape");

    // The layout control keeps this callback for the whole process, so it is taken out again
    // below; otherwise later tests would go through it as well.
    CLuLayoutControl::SetFeaturePrintConfigurations(true, &CLuPlotCfgMap::FillLayoutSettings);
    const auto settings = OdDbPlotSettings::createObject();
    CLuLayoutControl::LayoutSettings(layoutId, settings.get());
    CLuLayoutControl::SetFeaturePrintConfigurations(false, nullptr);
    EXPECT_EQ(settings->getPlotCfgName(), "PDF");
    EXPECT_EQ(settings->pageSetup().paperWidth, 297);
    EXPECT_EQ(settings->pageSetup().paperHeight, 210);
    // Only the settings passed in are filled. The drawing's layout keeps its own device.
    EXPECT_EQ(layout()->getPlotCfgName(), "None");

    // Without an id or without settings to fill there is nothing to do.
    const auto untouched = OdDbPlotSettings::createObject();
    CLuPlotCfgMap::FillLayoutSettings(nullptr, untouched.get());
    EXPECT_EQ(untouched->getPlotCfgName(), OdDbPlotSettings::PageSetup().device);
    // The callback takes a pointer to an id that it may change, so the fixture's member is copied
    // first.
    OdDbObjectId id = layoutId;
    CLuPlotCfgMap::FillLayoutSettings(&id, nullptr);
    EXPECT_EQ(store()->getConfigName("Plan"), "landscape");
}

/// A sheet on PDF ISO A3 whose limits are its paper, `scale` times the paper's size.
class PlotCfgPaper : public PlotCfgSettings {
protected:
    // The device comes before the medium, because a medium is looked up among those of its device.
    // The setup is read only after these calls, so that it holds the paper size they set and the
    // limits are computed from that paper. At scale 10, A3 gives limits 4200 units wide.
    void putOnPaper(const char* media, double scale)
    {
        const OdDbLayoutPtr sheet = layout(OdDb::kForWrite);
        const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
        ASSERT_EQ(validator.setPlotCfgName(sheet.get(), "PDF"), eOk);
        ASSERT_EQ(validator.setCanonicalMediaName(sheet.get(), media), eOk);
        ASSERT_EQ(validator.setPlotPaperUnits(sheet.get(), OdDbPlotSettings::kMillimeters), eOk);
        OdDbPlotSettings::PageSetup setup = sheet->pageSetup();
        setup.plotOrigin = OdGePoint2d();
        setup.type = OdDbPlotSettings::kLayout;
        sheet->setPageSetup(setup);
        const auto [min, max] = CLuSheet::Of(setup).Scaled(scale).PaperLimits();
        sheet->setLimits(min, max);
    }
    // Corners 0 and 2 lie opposite each other, so the difference of their x values is the full
    // width.
    double paperWidth(const OdGePoint3dArray& corners) const { return corners[2].x - corners[0].x; }

    static constexpr char kA3[] = "ISO_A3_(420.00_x_297.00_MM)";
    static constexpr char kA4[] = "ISO_A4_(297.00_x_210.00_MM)";
};

TEST_F(PlotCfgPaper, AConfigurationOnOtherPaperPrintsTheSheetOnItAtTheSheetsScale)
{
    putOnPaper(kA4, 1);
    // Taken while the sheet is on A4. The sheet then goes to A3, so the configuration and the
    // drawing disagree about the paper.
    ASSERT_TRUE(store()->savePrintConfig("a4", layout(), false, 1));
    for (const double scale : {1.0, 10.0}) {
        SCOPED_TRACE(scale);
        putOnPaper(kA3, scale);
        store()->setConfigName("Plan", "a4");
        const OdSmartPtr<OdDbPlotSettings> settings = store()->getLayoutSettings(layoutId);
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*layout(), settings->pageSetup());
        ASSERT_TRUE(outcome.page) << outcome.error.toStdString();
        // A3's limits read with A4 paper would print the sheet at 1/1.414 of its size.
        EXPECT_NEAR(outcome.page->millimetresPerUnit, 1 / scale, 1e-9);
        // At scale 10 a unit prints as 0.1 mm, so the 297 mm of A4 show 2970 units of the sheet.
        // The configuration changes how much of the sheet fits, not its scale.
        EXPECT_NEAR(outcome.page->plotArea.width(), 297 * scale, 1e-6);

        // Its own settings print it as drawn.
        store()->setConfigName("Plan", {});
        // With the mapping taken away the same sheet prints on its own A3: 420 mm wide, 4200 units
        // at scale 10.
        const LuPlotPages::Outcome own = LuPlotPages::PageOf(*layout(), layout()->pageSetup());
        ASSERT_TRUE(own.page) << own.error.toStdString();
        EXPECT_NEAR(own.page->millimetresPerUnit, 1 / scale, 1e-9);
        EXPECT_NEAR(own.page->plotArea.width(), 420 * scale, 1e-6);
    }
}

TEST_F(PlotCfgPaper, APageFindsItsSheetByEitherNameAlsoOnTheDeviceThatPrintsNowhere)
{
    putOnPaper(kA4, 1);
    {
        const OdDbLayoutPtr sheet = layout(OdDb::kForWrite);
        const OdDbPlotSettingsValidator& validator = LuPlotDevices::Validator();
        ASSERT_EQ(validator.setPlotCfgName(sheet.get(), "None"), eOk);
        // The device that prints nowhere still knows the paper sizes, so a sheet without a printer
        // can have real paper.
        EXPECT_EQ(validator.setCanonicalMediaName(sheet.get(), kA3), eOk);
        EXPECT_EQ(sheet->getCanonicalMediaName(), kA3);
    }
    // Device and paper names match whatever their case, and a paper name may be written with
    // spaces in place of underscores. An unknown paper or an unknown device gives no page but an
    // error text.
    const struct {
        const char* device;
        const char* media;
        bool prints;
    } rows[] = {
        {"None", kA3, true},
        {"none", kA3, true},
        {"PDF", kA3, true},
        {"PDF", "iso_a3_(420.00_x_297.00_mm)", true},
        // As a configuration written by hand may name it.
        {"PDF", "ISO A3 (420.00 x 297.00 MM)", true},
        {"pdf", "iso a3 (420.00 x 297.00 mm)", true},
        {"PDF", "Napkin", false},
        {"Plotter", kA3, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.device) + " " + row.media);
        OdDbPlotSettings::PageSetup setup = layout()->pageSetup();
        setup.device = row.device;
        setup.mediaName = row.media;
        const LuPlotPages::Outcome outcome = LuPlotPages::PageOf(*layout(), setup);
        ASSERT_EQ(outcome.page.has_value(), row.prints) << outcome.error.toStdString();
        if (outcome.page) {
            // Whatever the spelling, the page takes the size of the A3 medium.
            EXPECT_EQ(outcome.page->sheetSize, QSizeF(420, 297));
        }
    }
}

TEST_F(PlotCfgPaper, TheLayoutControlsPaperIsThePaperTheSheetIsDrawnOn)
{
    CLuLayoutControl::SetFeaturePrintConfigurations(true, &CLuPlotCfgMap::FillLayoutSettings);
    OdGePoint3dArray paper;
    OdGePoint3dArray printable;
    // A sheet drawn ten times its paper, as when the paper's units were stored wrong: its own settings name the
    // paper alone.
    putOnPaper(kA3, 10);
    CLuLayoutControl::LayoutPaper(layoutId, paper, printable);
    // The sheet has no configuration yet: 420 mm of A3 at ten units per millimetre gives 4200.
    EXPECT_NEAR(paperWidth(paper), 4200, 1e-6);
    EXPECT_NEAR(paperWidth(paper),
                CLuSheet::Of(*layout()).paper.maxPoint().x - CLuSheet::Of(*layout()).paper.minPoint().x, 1e-6);

    putOnPaper(kA4, 1);
    ASSERT_TRUE(store()->savePrintConfig("a4", layout(), false, 1));
    putOnPaper(kA3, 10);
    store()->setConfigName("Plan", "a4");
    CLuLayoutControl::LayoutPaper(layoutId, paper, printable);
    // The mapped A4 paper is drawn at the sheet's own scale, 297 * 10 = 2970, and not at the scale
    // of 1 that the sheet had when the configuration was saved.
    EXPECT_NEAR(paperWidth(paper), 2970, 1e-6);
    // An id that names no sheet has no paper.
    CLuLayoutControl::LayoutPaper({}, paper, printable);
    // Both arrays still held the corners of the call before, so they have to be emptied and not
    // just left unfilled.
    EXPECT_EQ(paper.size(), 0);
    EXPECT_EQ(printable.size(), 0);
    CLuLayoutControl::SetFeaturePrintConfigurations(false, nullptr);
}

} // namespace
