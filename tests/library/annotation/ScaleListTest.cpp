/*
 * Checks how CLuScaleList reads, merges, edits and saves lists of annotation scales, and how they
 * stay in step with the drawing. A list is filled from a drawing, from an XML file, from the
 * system's defaults or by hand through UpdateScaleList, and is split into a metric and an imperial
 * part. Scales travel as name, paper units, drawing units, a mark for being in use, and an object
 * id. Most tests compare names in order, and then look into the drawing's scale dictionary or the
 * written file to see what was really stored.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "annotation/LuScaleList.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/annotation/OdDbObjectContextManager.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/RefusingDisk.h"
#include "support/workbench/WorkbenchTest.h"

#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;
using Scale = CLuScaleList::Scale;

// Order and repeated names are kept, so the comparisons below also notice a moved or doubled
// entry.
std::vector<std::string> namesOf(const QList<Scale>& list)
{
    std::vector<std::string> names;
    for (const Scale& scale : list)
        names.push_back(scale.m_name.toStdString());
    return names;
}

class ScaleList : public WorkbenchTest {
protected:
    /// A text that carries the scale besides 1:1.
    OdDbObjectId textCarrying(const char* scale)
    {
        // Making the text annotative gives it the drawing's current scale. A test that changes the
        // current scale first would get a text with that scale instead of 1:1.
        const OdDbObjectId text = drawing.add(OdDbText::createObject());
        const OdDbObjectPtr object = text.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        Context(text).AddScale(scale);
        return text;
    }
    std::vector<std::string> dictionaryNames() const
    {
        // The names come from the scale objects, not from the dictionary keys, and in the order of
        // the entries. The tests of saving use this to check the order in which a list was stored.
        std::vector<std::string> names;
        const OdDbDictionaryPtr list = database()->getScaleListDictionaryId().safeOpenObject();
        for (const auto& [key, entry] : list->entries())
            names.push_back(OdDbScalePtr(entry.open())->scaleName().toStdString());
        return names;
    }
    QString writeFile(const QString& name, const QByteArray& contents) const
    {
        // The file is closed, and its contents flushed, when the local QFile goes out of scope, so
        // the returned path can be read at once.
        const QString path = folder.filePath(name);
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(contents);
        return path;
    }

    /// The names of the file's scales that are marked as the unit scale of their group.
    static std::vector<std::string> unitMarksIn(const QString& path)
    {
        // An unreadable file yields a name that no test expects, so it cannot pass for a file
        // without marks. The presence of the attribute counts here, whatever its value. The reader
        // also reports its end after an error, so a torn file does not loop forever.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {"unreadable"};
        std::vector<std::string> names;
        for (QXmlStreamReader reader(&file); !reader.atEnd();) {
            if (reader.readNext() == QXmlStreamReader::StartElement && reader.name() == QLatin1String("scale") &&
                reader.attributes().hasAttribute("isunit"))
                names.push_back(reader.attributes().value("name").toString().toStdString());
        }
        return names;
    }

    // The directory and the files written into it vanish with the fixture, so no test sees a list
    // that another one saved.
    QTemporaryDir folder;
};

TEST_F(ScaleList, KeysRunFromA0ToZ9AndOn)
{
    // The cast picks the constructor that takes a drawing, since a list can be built from a file
    // path too. No drawing is needed to form keys.
    CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
    // The last character counts from 0 to 9 and the letters in front move on after every ten keys.
    // Index 259 is 25 * 10 + 9, the 26th letter with a 9, so 260 needs a second letter. Index 520
    // is 52 * 10, two full alphabets, hence BA0.
    const std::pair<int, const char*> keys[] = {{0, "A0"},    {9, "A9"},    {10, "B0"},    {259, "Z9"},   {260, "AA0"},
                                                {519, "AZ9"}, {520, "BA0"}, {6759, "YZ9"}, {6760, "A@A0"}};
    for (const auto& [index, key] : keys)
        EXPECT_EQ(list.GetSequenceString(index, {}), key) << index;
}

TEST_F(ScaleList, MergesByNameAndUnitsWithSuffixesForOtherUnits)
{
    const CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
    // The first entry of the second list differs from 1:2 by 5e-11 and counts as the same scale,
    // while a difference of 1e-9 makes another one. As 1:2_1 is taken, that one becomes 1:2_2.
    // With clashes dropped it is left out, and 1:5 is added either way.
    const QList<Scale> first{{"1:2", 1, 2, false, {}}, {"1:2_1", 1, 3, false, {}}};
    const QList<Scale> second{
        {"1:2", 1, 2 + 5e-11, false, {}}, {"1:2", 1, 2 + 1e-9, false, {}}, {"1:5", 1, 5, false, {}}};
    EXPECT_THAT(namesOf(list.MergeList(first, second, false)), ElementsAre("1:2", "1:2_1", "1:2_2", "1:5"));
    EXPECT_THAT(namesOf(list.MergeList(first, second, true)), ElementsAre("1:2", "1:2_1", "1:5"));
}

TEST_F(ScaleList, MergingLeavesOutRepeatsOfAScaleAndNumbersOtherUnitsUnderATakenName)
{
    const CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
    // An incoming scale is compared with the entries of exactly its own name. In the fourth case
    // 1:3 therefore does not match the 1:2_1 added just before and is numbered again as 1:2_2. In
    // the fifth, any entry called A with equal units is enough to leave the new one out. Case
    // matters here, unlike in HasDuplicates.
    const struct {
        const char* name;
        QList<Scale> first;
        QList<Scale> second;
        bool dropClashes;
        std::vector<std::string> merged;
    } cases[] = {
        {"a new scale given twice", {}, {{"A", 1, 3, false, {}}, {"A", 1, 3, false, {}}}, false, {"A"}},
        {"a new name given twice with other units",
         {},
         {{"A", 1, 3, false, {}}, {"A", 1, 4, false, {}}},
         false,
         {"A", "A_1"}},
        {"the same, clashes dropped", {}, {{"A", 1, 3, false, {}}, {"A", 1, 4, false, {}}}, true, {"A"}},
        {"units like those of the numbered entry",
         {{"1:2", 1, 2, false, {}}},
         {{"1:2", 1, 3, false, {}}, {"1:2", 1, 3, false, {}}},
         false,
         {"1:2", "1:2_1", "1:2_2"}},
        {"a name that the first list holds twice, its later entry",
         {{"A", 1, 2, false, {}}, {"A", 1, 3, false, {}}},
         {{"A", 1, 3, false, {}}},
         false,
         {"A", "A"}},
        {"names in other case", {{"Site", 1, 500, false, {}}}, {{"site", 1, 200, false, {}}}, false, {"Site", "site"}},
    };
    // An empty first list, as in the first three cases, shows that incoming scales are also
    // checked against those that were added earlier in the same merge.
    for (const auto& [name, first, second, dropClashes, merged] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(namesOf(list.MergeList(first, second, dropClashes)), merged);
    }
}

TEST_F(ScaleList, ReadsTheDrawingWithItsUnitScaleAndTheScalesInUse)
{
    textCarrying("1:5");
    // The last argument asks for the scales that objects carry to be counted. That is why 1:5,
    // which just a text uses, comes out as referenced while 1:10 does not.
    const CLuScaleList counted(database(), false, true);
    const QList<Scale> scales = counted.GetScaleList(CLuScaleList::kMetric);
    ASSERT_FALSE(scales.isEmpty());
    EXPECT_EQ(scales.first().m_name, "1:1");
    EXPECT_TRUE(scales.first().m_referenced);
    EXPECT_TRUE(scales[counted.IndexOf("1:5", CLuScaleList::kMetric)].m_referenced);
    EXPECT_FALSE(scales[counted.IndexOf("1:10", CLuScaleList::kMetric)].m_referenced);
    // A missing name gives -5001 and not -1. The other lookups here use the result as an index
    // directly, which works because their names are known to be in the list.
    EXPECT_EQ(counted.IndexOf("no such scale", CLuScaleList::kMetric), -5001);
    EXPECT_TRUE(counted.Contains("1:5", CLuScaleList::kMetric));

    // Without the drawing's own order, inch scales are imperial.
    const CLuScaleList system;
    EXPECT_FALSE(system.GetScaleList(CLuScaleList::kImperial).isEmpty());
    EXPECT_FALSE(system.Contains("1:100", CLuScaleList::kImperial));
    EXPECT_TRUE(system.Contains(R"(1/4" = 1'-0")", CLuScaleList::kImperial));
    // A list built without a drawing can be filled later. LoadFromDB reports false when it is
    // given no drawing.
    CLuScaleList reread(static_cast<CLuDatabase*>(nullptr), false, false);
    EXPECT_TRUE(reread.LoadFromDB(database(), false, false, false));
    EXPECT_TRUE(reread.Contains("1:5", CLuScaleList::kMetric));
    EXPECT_FALSE(reread.LoadFromDB(nullptr, false, false, false));
}

TEST_F(ScaleList, ListsTheExternalScalesInUseAfterTheOthersAndSetsTheUnusedAsideOnlyWhenAsked)
{
    // Both scales are added to the drawing itself, before any list is read. The loop gives them
    // different units, so the check on the drawing units can tell them apart.
    for (const auto& [name, units] : {std::pair{"1:2_XREF", 2.0}, std::pair{"1:4_XREF", 4.0}}) {
        OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
        scale->setName(name);
        scale->setPaperUnits(1);
        scale->setDrawingUnits(units);
        ASSERT_EQ(
            database()->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(scale),
            eOk);
    }
    database()->setCannoscale(Context::GetByName(database(), "1:4_XREF"));

    // With false as the second argument nothing is set aside: both external scales are listed,
    // behind the ordinary ones. 1:4_XREF is referenced because it is the current scale, even
    // though the use by objects is not counted.
    const CLuScaleList all(database(), false, false);
    const QList<Scale> scales = all.GetScaleList(CLuScaleList::kMetric);
    // The size is asserted first because mid() below starts two entries before the end.
    ASSERT_GE(scales.size(), 3);
    EXPECT_THAT(namesOf(scales.mid(scales.size() - 2)), ElementsAre("1:2_XREF", "1:4_XREF"));
    EXPECT_FALSE(scales[all.IndexOf("1:2_XREF", CLuScaleList::kMetric)].m_referenced);
    EXPECT_TRUE(scales[all.IndexOf("1:4_XREF", CLuScaleList::kMetric)].m_referenced);
    EXPECT_DOUBLE_EQ(scales[all.IndexOf("1:4_XREF", CLuScaleList::kMetric)].m_drawingUnits, 4);

    // True as the second argument moves the unused external scale out of the visible list. The one
    // in use stays visible.
    CLuScaleList withExternals(database(), true, false);
    EXPECT_TRUE(withExternals.Contains("1:4_XREF", CLuScaleList::kMetric));
    EXPECT_FALSE(withExternals.Contains("1:2_XREF", CLuScaleList::kMetric));
    // Read again, as after a change of the drawing: what is set aside is set aside once.
    EXPECT_TRUE(withExternals.LoadFromDB(database(), true, true, false));
    // Set aside, not lost: saving the list puts it back behind the others.
    EXPECT_TRUE(withExternals.SaveScaleList(database()));
    // Counting the names catches both mistakes: 0 would mean that the scale set aside was lost, 2
    // that the second reading had stored it twice.
    const std::vector<std::string> saved = dictionaryNames();
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "1:4_XREF"), 1);
    EXPECT_EQ(std::count(saved.begin(), saved.end(), "1:2_XREF"), 1);
}

TEST_F(ScaleList, RefusesToDeleteAScaleThatAnObjectCarries)
{
    textCarrying("1:5");
    // The list was read without counting what objects use, yet deleting 1:5 is refused. The
    // decision rests on the drawing and not on the marks in the list.
    CLuScaleList uncounted(database(), false, false);
    EXPECT_FALSE(uncounted.DeleteScale(database(), "1:5"));
    EXPECT_TRUE(Context::GetByName(database(), "1:5"));
    // An unused scale goes from the drawing and from the list in one call, so the two stay in
    // step.
    EXPECT_TRUE(uncounted.DeleteScale(database(), "1:10"));
    EXPECT_FALSE(Context::GetByName(database(), "1:10"));
    EXPECT_FALSE(uncounted.Contains("1:10", CLuScaleList::kMetric));

    // The star stands for all scales that may be deleted. What remains is 1:5, which the text
    // carries, and 1:1. Without a drawing both forms return false.
    EXPECT_TRUE(uncounted.DeleteScale(database(), "*"));
    EXPECT_THAT(dictionaryNames(), UnorderedElementsAre("1:1", "1:5"));
    EXPECT_THAT(namesOf(uncounted.GetScaleList(CLuScaleList::kMetric)), UnorderedElementsAre("1:1", "1:5"));
    EXPECT_FALSE(uncounted.DeleteScale(nullptr, "1:1"));
    EXPECT_FALSE(uncounted.DeleteScale(nullptr, "*"));
}

TEST_F(ScaleList, AddsAScaleOnceAndOnlyWithUsableUnits)
{
    CLuScaleList list(database(), false, true);
    EXPECT_TRUE(list.AddScale(database(), {"Site", 1, 500, false, {}}));
    // The value is paper units divided by drawing units, 1 / 500 = 0.002. The lookup finds Site
    // under the name site, so names in the drawing are matched without regard to case.
    EXPECT_DOUBLE_EQ(Context::GetScaleValue(database(), "site"), 0.002);
    ASSERT_TRUE(list.Contains("Site", CLuScaleList::kMetric));
    // The new entry goes to the end of the list and takes over the id of the scale object that was
    // created in the drawing.
    EXPECT_EQ(list.GetScaleList(CLuScaleList::kMetric).last().m_id,
              Context::GetByName(database(), "Site")->uniqueIdentifier());
    // An unknown name gives 0, a value that no scale with usable units can have.
    EXPECT_EQ(Context::GetScaleValue(database(), "no such scale"), 0);
    // Three refusals follow: a name that differs from an existing one just in case, paper units of
    // 0, and a list that was never read from a drawing, although the call itself names one.
    EXPECT_FALSE(list.AddScale(database(), {"SITE", 1, 200, false, {}}));
    EXPECT_FALSE(list.AddScale(database(), {"Nothing", 0, 1, false, {}}));
    EXPECT_FALSE(CLuScaleList(static_cast<CLuDatabase*>(nullptr), false, false)
                     .AddScale(database(), {"Empty list", 1, 3, false, {}}));
}

TEST_F(ScaleList, ListsAnAddedScaleOfAnExternalReferenceOnlyWhereSuchScalesAreShown)
{
    // The switch is static, so a local destructor sets it back even if a check throws.
    struct Restored {
        ~Restored() { Context::m_bXRefScales = false; }
    } restored;
    CLuScaleList list(database(), false, true);
    // The call succeeds and the drawing gains the scale although the list does not show it. True
    // therefore does not mean that IndexOf will find the name.
    EXPECT_TRUE(list.AddScale(database(), {"Site_XREF", 1, 500, false, {}}));
    EXPECT_TRUE(Context::GetByName(database(), "Site_XREF"));
    EXPECT_FALSE(list.Contains("Site_XREF", CLuScaleList::kMetric));
    Context::m_bXRefScales = true;
    EXPECT_TRUE(list.AddScale(database(), {"Detail_XREF", 1, 5, false, {}}));
    EXPECT_TRUE(list.Contains("Detail_XREF", CLuScaleList::kMetric));
}

TEST_F(ScaleList, ChoosesAsUnitScaleThe1To1InUseThenAScaleInUseThenAnUnused1To1)
{
    // A second scale of units 1 and 1, behind "1:1" in the drawing's list.
    const OdDbAnnotationScalePtr full = OdDbAnnotationScale::createObject();
    // Full has the same units as 1:1 but another name, so the cases can tell a choice by name from
    // a choice by units.
    full->setName("Full");
    full->setPaperUnits(1);
    full->setDrawingUnits(1);
    ASSERT_EQ(database()->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(full),
              eOk);
    // The object is opened afresh for each use and let go at the end of the statement, so it is
    // not held open while a list is being read.
    const auto scaleObject = [&](const char* name) {
        return OdDbScalePtr(Context::GetByName(database(), name)->uniqueIdentifier().safeOpenObject(OdDb::kForWrite));
    };
    // With 1:1 current, 1:1 is chosen. With Full current, Full is the one in use and wins. With
    // 1:2 current neither is in use and 1:1 is taken. In the last case the marks already exist,
    // and Full loses its own although it is the current scale.
    const struct {
        const char* current;
        bool bothMarked;
        const char* unit;
    } cases[] = {
        {"1:1", false, "1:1"},
        {"Full", false, "Full"},
        {"1:2", false, "1:1"},
        // A drawing may mark two; the first in the list stays the only one.
        {"Full", true, "1:1"},
    };
    for (const auto& [current, bothMarked, unit] : cases) {
        SCOPED_TRACE(std::string(current) + (bothMarked ? ", both marked" : ""));
        database()->setCannoscale(Context::GetByName(database(), current));
        // Reading a list writes the chosen mark into the drawing, so both marks are set anew in
        // each round. Otherwise a round would start from the choice of the one before.
        for (const char* name : {"1:1", "Full"})
            scaleObject(name)->setIsUnitScale(bothMarked);
        const CLuScaleList list(database(), false, false);
        const QList<Scale> scales = list.GetScaleList(CLuScaleList::kMetric);
        for (const char* name : {"1:1", "Full"}) {
            EXPECT_EQ(scaleObject(name)->isUnitScale(), name == std::string(unit)) << name;
            // The unit scale counts as referenced even when nothing uses it, and so does the
            // current scale. In the second case 1:1 is neither, and is not marked.
            EXPECT_EQ(scales[list.IndexOf(name, CLuScaleList::kMetric)].m_referenced,
                      name == std::string(unit) || name == std::string(current))
                << name;
        }
    }
}

TEST_F(ScaleList, ChoosesAUnitScaleWhereTheDrawingHasNone)
{
    // A drawing written elsewhere may mark no scale as its unit scale; reading it marks the "1:1" of units 1 and 1.
    const OdDbObjectId unit = Context::GetByName(database(), "1:1")->uniqueIdentifier();
    OdDbScalePtr(unit.safeOpenObject(OdDb::kForWrite))->setIsUnitScale(false);
    const CLuScaleList list(database(), false, false);
    const QList<Scale> scales = list.GetScaleList(CLuScaleList::kMetric);
    EXPECT_TRUE(scales[list.IndexOf("1:1", CLuScaleList::kMetric)].m_referenced);
    EXPECT_FALSE(scales[list.IndexOf("1:2", CLuScaleList::kMetric)].m_referenced);
    // The mark is looked up in the drawing's own object, which shows that building a list, even a
    // const one, changes the drawing.
    EXPECT_TRUE(OdDbScalePtr(unit.safeOpenObject())->isUnitScale());
}

TEST_F(ScaleList, AddsNoScaleThatTheDrawingHasUnderANameTheListLacks)
{
    // The list is read before Site is added behind its back, so it does not know the name that the
    // drawing already has.
    CLuScaleList list(database(), false, true);
    OdDbAnnotationScalePtr added = OdDbAnnotationScale::createObject();
    added->setName("Site");
    added->setPaperUnits(1);
    added->setDrawingUnits(500);
    ASSERT_EQ(
        database()->objectContextManager()->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)->addContext(added),
        eOk);
    // The clash is found in the drawing and without regard to case. The existing scale keeps its
    // units: 1 / 500 is still 0.002, not 1 / 200.
    EXPECT_FALSE(list.AddScale(database(), {"site", 1, 200, false, {}}));
    EXPECT_FALSE(list.Contains("site", CLuScaleList::kMetric));
    EXPECT_DOUBLE_EQ(Context::GetScaleValue(database(), "Site"), 0.002);
}

TEST_F(ScaleList, SavedIntoTheDrawingKeepsTheScalesInUseThatItLacks)
{
    const OdDbObjectId text = textCarrying("1:5");
    CLuScaleList list(database(), false, false);
    // The index is taken before the list is replaced and asserted afterwards. It proves that 1:5
    // was listed once, so that its later absence comes from the update.
    const int carried = list.IndexOf("1:5", CLuScaleList::kMetric);
    QList<Scale> kept{
        list.GetScaleList(CLuScaleList::kMetric).first(), {"Site", 1, 500, false, {}}, {"Detail", 2, 1, false, {}}};
    // With the last argument false the new entries replace the list. It now holds 1:1, Site and
    // Detail, and no longer 1:5.
    list.UpdateScaleList(kept, CLuScaleList::kMetric, false, false);
    ASSERT_GE(carried, 0);

    EXPECT_TRUE(list.SaveScaleList(database()));
    // The drawing takes the order of the list, and the scale that a text still needs follows at
    // the end. Dropping it would take a scale away from the text, which is why its two contexts
    // are counted below.
    EXPECT_THAT(dictionaryNames(), ElementsAre("1:1", "Site", "Detail", "1:5"));
    EXPECT_DOUBLE_EQ(Context::GetScaleValue(database(), "Site"), 0.002);
    EXPECT_DOUBLE_EQ(Context::GetScaleValue(database(), "Detail"), 2);
    EXPECT_TRUE(Context::GetByName(database(), "1:5"));
    const OdDbObjectPtr object = text.safeOpenObject();
    EXPECT_EQ(object->queryX<OdDbObjectContextInterface>()->contexts(object).size(), 2u);
    // The cast chooses the overload that saves into a drawing; the other one takes a file path.
    EXPECT_FALSE(list.SaveScaleList(static_cast<CLuDatabase*>(nullptr)));
}

TEST_F(ScaleList, ReadsAFileWithOneUnitScaleAGroupAndSkipsUnitsThatAreNoNumbers)
{
    const QString path = writeFile("scales.xml", R"(<scales>
  <metric>
    <scale name="1:50" punits="1" dunits="50" isunit="1"/>
    <scale name="1:1" punits="1" dunits="1"/>
    <scale name="Broken" punits="x" dunits="2"/>
    <scale name="Zero" punits="1" dunits="0"/>
  </metric>
  <imperial/>
</scales>)");
    // Broken has paper units that are no number and Zero has drawing units of 0. Both are skipped,
    // and the rest of the file is still read.
    const CLuScaleList list(path);
    // The mark on 1:50 has no effect because its units are not 1 and 1. The entry 1:1 carries no
    // mark, yet it becomes the unit scale, so none has to be put in front of this group.
    const QList<Scale> metric = list.GetScaleList(CLuScaleList::kMetric);
    EXPECT_THAT(namesOf(metric), ElementsAre("1:50", "1:1"));
    EXPECT_DOUBLE_EQ(metric[0].m_drawingUnits, 50);
    EXPECT_FALSE(metric[0].m_referenced);
    EXPECT_TRUE(metric[1].m_referenced);
    // A group without a unit scale gets one of units 1 and 1 in front.
    const QList<Scale> imperial = list.GetScaleList(CLuScaleList::kImperial);
    EXPECT_THAT(namesOf(imperial), ElementsAre("1:1"));
    ASSERT_EQ(imperial.size(), 1);
    EXPECT_DOUBLE_EQ(imperial[0].m_paperUnits, 1);
    EXPECT_DOUBLE_EQ(imperial[0].m_drawingUnits, 1);
    EXPECT_TRUE(imperial[0].m_referenced);

    // A file that cannot be read, is torn or is no list of scales leaves the lists as they were.
    CLuScaleList unchanged(database(), false, false);
    // Both groups are compared, since a failed reading could have replaced one of them before it
    // stopped.
    const auto listsOf = [](const CLuScaleList& list) {
        return std::pair(namesOf(list.GetScaleList(CLuScaleList::kMetric)),
                         namesOf(list.GetScaleList(CLuScaleList::kImperial)));
    };
    const auto before = listsOf(unchanged);
    // If the list were empty from the start, finding it unchanged would prove nothing.
    ASSERT_FALSE(before.first.empty());
    for (const QString& path :
         {writeFile("other.xml", "<list/>"), writeFile("torn.xml", "<scales><metric><scale name=\"1:2\""),
          folder.filePath("missing.xml")}) {
        EXPECT_FALSE(unchanged.LoadFromXML(path)) << path.toStdString();
        EXPECT_EQ(listsOf(unchanged), before) << path.toStdString();
    }
    // One whose group holds anything but scales, here a comment, fails too.
    EXPECT_FALSE(unchanged.LoadFromXML(writeFile("comment.xml", "<scales><metric><!-- x --></metric></scales>")));
}

// The first entry of units 1 and 1 whose mark is a number, whichever, is the unit scale of its group; a later one is
// an ordinary scale, and a mark that is no number marks nothing, so that the group gets its "1:1" in front.
TEST_F(ScaleList, TheFirstEntryMarkedWithANumberIsTheUnitScaleOfItsGroup)
{
    // For a list read from a file, being referenced means being the unit scale of the group. The
    // second value of each pair is that mark, in the order in which the scales are listed.
    const struct {
        const char* scales;
        std::vector<std::pair<std::string, bool>> read;
    } cases[] = {
        {R"(<scale name="A" punits="1" dunits="1" isunit="1"/><scale name="B" punits="1" dunits="1" isunit="1"/>)",
         {{"A", true}, {"B", false}}},
        {R"(<scale name="A" punits="1" dunits="1" isunit="0"/>)", {{"A", true}}},
        {R"(<scale name="A" punits="1" dunits="1" isunit=""/>)", {{"1:1", true}, {"A", false}}},
        {R"(<scale name="A" punits="1" dunits="1" isunit="yes"/>)", {{"1:1", true}, {"A", false}}},
    };
    // The XML itself serves as the name of the case. The imperial group is left empty, as just the
    // metric one is looked at.
    for (const auto& [scales, expected] : cases) {
        SCOPED_TRACE(scales);
        const CLuScaleList list(
            writeFile("marks.xml", QByteArray("<scales><metric>") + scales + "</metric><imperial/></scales>"));
        std::vector<std::pair<std::string, bool>> read;
        for (const Scale& scale : list.GetScaleList(CLuScaleList::kMetric))
            read.emplace_back(scale.m_name.toStdString(), scale.m_referenced);
        EXPECT_EQ(read, expected);
    }
}

TEST_F(ScaleList, WritesAFileThatReadsBackWithOnlyTheUnitScaleMarked)
{
    // The text makes 1:50 a scale in use, so the list marks it as referenced. The file must not
    // carry that over as a second unit scale.
    textCarrying("1:50");
    CLuScaleList fromDrawing(database(), false, true);
    const QString path = folder.filePath("written.xml");
    EXPECT_TRUE(fromDrawing.SaveScaleList(CLuString(path)));
    // The scales in use are marked in the list, but only one of them is the unit scale: a "1:1" in use, else the first
    // scale in use whose units are 1 and 1.
    EXPECT_THAT(unitMarksIn(path), ElementsAre("1:1"));
    // In the first list Full comes earlier and is in use too, but 1:1 is preferred by name. In the
    // second, 1:50 comes first but has other units, so the mark goes to Full.
    const std::pair<QList<Scale>, const char*> lists[] = {
        {{{"Full", 1, 1, true, {}}, {"1:1", 1, 1, true, {}}, {"1:50", 1, 50, true, {}}}, "1:1"},
        {{{"1:50", 1, 50, true, {}}, {"Full", 1, 1, true, {}}}, "Full"},
    };
    for (const auto& [scales, unit] : lists) {
        CLuScaleList written(static_cast<CLuDatabase*>(nullptr), false, false);
        written.UpdateScaleList(scales, CLuScaleList::kMetric, false, false);
        const QString writtenPath = folder.filePath("marked.xml");
        EXPECT_TRUE(written.SaveScaleList(CLuString(writtenPath)));
        EXPECT_THAT(unitMarksIn(writtenPath), ElementsAre(unit));
    }

    // The braces are needed. With parentheses the line would declare a function that takes a
    // parameter called path.
    const CLuScaleList back{CLuString(path)};
    const QList<Scale> metric = back.GetScaleList(CLuScaleList::kMetric);
    EXPECT_EQ(metric.size(), fromDrawing.GetScaleList(CLuScaleList::kMetric).size());
    // The list had at least two scales in use when it was written, and after reading there is one.
    // What objects use belongs to the drawing and does not survive in a file.
    EXPECT_EQ(std::count_if(metric.begin(), metric.end(), [](const Scale& scale) { return scale.m_referenced; }), 1);
    EXPECT_DOUBLE_EQ(metric[back.IndexOf("1:50", CLuScaleList::kMetric)].m_drawingUnits, 50);
    // Saving does not create missing folders; it returns false.
    EXPECT_FALSE(fromDrawing.SaveScaleList(CLuString(folder.filePath("no/such/folder/list.xml"))));
}

TEST_F(ScaleList, ASaveThatTheDiskRefusesFailsAndLeavesTheFileThatWasThere)
{
    textCarrying("1:50");
    CLuScaleList fromDrawing(database(), false, true);
    const QString path = folder.filePath("written.xml");
    ASSERT_TRUE(fromDrawing.SaveScaleList(CLuString(path)));
    // A missing file gives a text of its own, so a save that deletes the old file before failing
    // would be noticed as a difference.
    const auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
    };
    const QByteArray before = contents();

    // The second list has to differ from the first. Otherwise a save that overwrote the file in
    // spite of the refusal would leave the same bytes.
    CLuScaleList other(static_cast<CLuDatabase*>(nullptr), false, false);
    other.UpdateScaleList({{"1:2", 1, 2, false, {}}}, CLuScaleList::kMetric, false, false);
    {
        // The refusal lasts as long as this object lives. The block ends it before the same save
        // is tried again.
        const RefusingDisk full;
        EXPECT_FALSE(other.SaveScaleList(CLuString(path)));
    }
    EXPECT_EQ(contents(), before);
    EXPECT_TRUE(other.SaveScaleList(CLuString(path)));
    EXPECT_NE(contents(), before) << "the same save goes through once the disk takes it";
}

TEST_F(ScaleList, ResetsFromTheSystemListBehindTheScalesInUseAndNotFromAnUnreadableFile)
{
    textCarrying("1:5");
    CLuScaleList list(database(), false, true);
    // The list is cut down to one scale in use and one unused scale, so a reset has something to
    // keep and something to drop.
    list.UpdateScaleList({list.GetScaleList(CLuScaleList::kMetric)[list.IndexOf("1:5", CLuScaleList::kMetric)],
                          {"Mine", 1, 7, false, {}}},
                         CLuScaleList::kMetric, false, false);
    const auto before = namesOf(list.GetScaleList(CLuScaleList::kMetric));
    // With false as the third argument the scales come from the file named next. That file does
    // not exist, so the reset reports false and the list keeps its entries.
    EXPECT_FALSE(Context::ResetScaleList(list, CLuScaleList::kMetric, false, folder.filePath("none.xml"), false));
    EXPECT_EQ(namesOf(list.GetScaleList(CLuScaleList::kMetric)), before);

    // With true the system's list is the source and the path may stay empty. 1:5 stays in front
    // because a text carries it, Mine is dropped as unused, and the system's scales follow.
    EXPECT_TRUE(Context::ResetScaleList(list, CLuScaleList::kMetric, true, {}, false));
    const auto after = namesOf(list.GetScaleList(CLuScaleList::kMetric));
    ASSERT_GT(after.size(), 2u);
    EXPECT_EQ(after[0], "1:5");
    EXPECT_THAT(after, Not(Contains("Mine")));
    EXPECT_THAT(after, Contains("1:100"));

    // The unit scale of the user's file is an ordinary scale of the drawing's list, free to be deleted.
    const QString file = writeFile("mine.xml", R"(<scales>
  <metric><scale name="One" punits="1" dunits="1" isunit="1"/><scale name="1:3" punits="1" dunits="3"/></metric>
  <imperial/>
</scales>)");
    // A file marks its own unit scale as referenced when it is read. The reset has to clear that
    // mark, or One would look like a scale in use, while 1:5 must keep its mark from the drawing.
    EXPECT_TRUE(Context::ResetScaleList(list, CLuScaleList::kMetric, false, file, false));
    const QList<Scale> fromFile = list.GetScaleList(CLuScaleList::kMetric);
    ASSERT_TRUE(list.Contains("One", CLuScaleList::kMetric));
    EXPECT_FALSE(fromFile[list.IndexOf("One", CLuScaleList::kMetric)].m_referenced);
    EXPECT_TRUE(fromFile[list.IndexOf("1:5", CLuScaleList::kMetric)].m_referenced);
}

TEST_F(ScaleList, MergingKeepsOnlyTheEntriesInUseAndDropsUnusedExternalScalesOfTheMetricListUnlessTheyStay)
{
    // The new list always brings Site_XREF and New. The metric list takes the external scale just
    // when it is told to keep such scales, the imperial list takes it even without that.
    const struct {
        const char* name;
        CLuScaleList::ScaleType type;
        bool keepXRefScales;
        std::vector<std::string> names;
    } cases[] = {
        {"metric", CLuScaleList::kMetric, false, {"1:1", "New"}},
        {"metric, external scales staying", CLuScaleList::kMetric, true, {"1:1", "Site_XREF", "New"}},
        {"imperial", CLuScaleList::kImperial, false, {"1:1", "Site_XREF", "New"}},
    };
    for (const auto& [name, type, keepXRefScales, names] : cases) {
        SCOPED_TRACE(name);
        CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
        // The first call replaces the list and the second one, with true at the end, merges into
        // it. Old is not in use and goes, 1:1 is in use and stays in front of the new entries.
        list.UpdateScaleList({{"Old", 1, 3, false, {}}, {"1:1", 1, 1, true, {}}}, type, false, false);
        list.UpdateScaleList({{"Site_XREF", 1, 500, false, {}}, {"New", 1, 4, false, {}}}, type, keepXRefScales, true);
        EXPECT_EQ(namesOf(list.GetScaleList(type)), names);
    }
}

TEST_F(ScaleList, SplitsOffTheScalesThatNothingUsesAndThatAreNotCurrent)
{
    // The order matters: the text is made while the drawing is still at 1:1. Had the current scale
    // been changed first, the text would carry 1:10 as well, and that scale would no longer be
    // kept for being current alone.
    textCarrying("1:5");
    database()->setCannoscale(Context::GetByName(database(), "1:10"));
    CLuScaleList read(database(), false, false);
    const QList<Scale> scales = read.GetScaleList(CLuScaleList::kMetric);
    const auto entry = [&](const char* name) { return scales[read.IndexOf(name, CLuScaleList::kMetric)]; };
    // The copy is marked as in use on purpose. It still ends up among the unreferenced scales, so
    // the method goes by the drawing and not by the mark it is given.
    Scale unused = entry("1:20");
    unused.m_referenced = true;
    // The entries cover the outcomes: two scales that the text carries, one that the drawing
    // lacks, the current one, and one that nothing uses.
    QList<Scale> list{entry("1:1"), entry("1:5"), {"Not in the drawing", 1, 3, true, {}}, entry("1:10"), unused};
    QList<Scale> unreferenced{{"Earlier", 1, 7, false, {}}};

    // The scales in use come back in reverse order. The name that the drawing lacks turns up in
    // neither list. The unused one is appended behind what the second list already held, with its
    // mark cleared.
    read.RemoveUnreferencedScalesFromList(list, unreferenced);
    EXPECT_THAT(namesOf(list), ElementsAre("1:10", "1:5", "1:1"));
    EXPECT_TRUE(std::all_of(list.begin(), list.end(), [](const Scale& scale) { return scale.m_referenced; }));
    EXPECT_THAT(namesOf(unreferenced), ElementsAre("Earlier", "1:20"));
    EXPECT_FALSE(unreferenced.last().m_referenced);
}

TEST_F(ScaleList, ForgetsWhichScalesAreInUseInTheListsAskedFor)
{
    // The columns tell whether the marks of each list survive. The value 3 is none of the named
    // types and must leave both lists alone.
    const struct {
        CLuScaleList::ScaleType type;
        bool metricKept;
        bool imperialKept;
    } cases[] = {
        {CLuScaleList::kMetric, false, true},
        {CLuScaleList::kImperial, true, false},
        {CLuScaleList::kBoth, false, false},
        {static_cast<CLuScaleList::ScaleType>(3), true, true},
    };
    for (const auto& [type, metricKept, imperialKept] : cases) {
        SCOPED_TRACE(type);
        CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
        // Both lists are filled with marked scales in each round, so a mark that is missing
        // afterwards was cleared by the call under test.
        list.UpdateScaleList({{"1:1", 1, 1, true, {}}, {"1:5", 1, 5, true, {}}}, CLuScaleList::kMetric, false, false);
        list.UpdateScaleList({{"1:1", 1, 1, true, {}}}, CLuScaleList::kImperial, false, false);
        list.RemoveReferences(type);
        for (const Scale& scale : list.GetScaleList(CLuScaleList::kMetric))
            EXPECT_EQ(scale.m_referenced, metricKept) << scale.m_name.toStdString();
        EXPECT_EQ(list.GetScaleList(CLuScaleList::kImperial).first().m_referenced, imperialKept);
    }
}

TEST_F(ScaleList, FindsDuplicateNamesOtherThan1To1AcrossBothListsWithoutRegardToCase)
{
    // A 1:1 in each list is normal, as either group may have its own unit scale. Other names clash
    // across the lists as well as within one, even when just their case differs or their units are
    // equal.
    const struct {
        const char* name;
        QList<Scale> metric;
        QList<Scale> imperial;
        bool duplicates;
    } cases[] = {
        {"a 1:1 in each list", {{"1:1", 1, 1, true, {}}, {"1:5", 1, 5, false, {}}}, {{"1:1", 1, 1, true, {}}}, false},
        {"names in other case", {{"Site", 1, 500, false, {}}}, {{"site", 1, 200, false, {}}}, true},
        {"twice in one list", {{"A", 1, 2, false, {}}, {"A", 1, 2, false, {}}}, {}, true},
        {"one scale", {{"A", 1, 2, false, {}}}, {}, false},
    };
    for (const auto& [name, metric, imperial, duplicates] : cases) {
        SCOPED_TRACE(name);
        CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
        list.UpdateScaleList(metric, CLuScaleList::kMetric, false, false);
        list.UpdateScaleList(imperial, CLuScaleList::kImperial, false, false);
        EXPECT_EQ(list.HasDuplicates(), duplicates);
    }
}

TEST_F(ScaleList, AMergeIntoTheDrawingsListDropsUnusedScalesOfExternalReferencesUnlessTheyStay)
{
    const struct {
        const char* name;
        CLuScaleList::ScaleType type;
        bool keepXRefScales;
        bool kept;
    } cases[] = {
        {"the drawing's list", CLuScaleList::kMetric, false, false},
        {"the drawing's list, external scales staying", CLuScaleList::kMetric, true, true},
        {"the imperial list", CLuScaleList::kImperial, false, true},
    };
    for (const auto& [name, type, keepXRefScales, kept] : cases) {
        SCOPED_TRACE(name);
        // The round that drops the scale also removes it from the drawing when it saves, so the
        // next one has to add it again. After a round that keeps it the name is still there, and
        // the block is skipped.
        if (!Context::GetByName(database(), "1:2_XREF")) {
            const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
            scale->setName("1:2_XREF");
            scale->setPaperUnits(1);
            scale->setDrawingUnits(2);
            ASSERT_EQ(database()
                          ->objectContextManager()
                          ->contextCollection(ODDB_ANNOTATIONSCALES_COLLECTION)
                          ->addContext(scale),
                      eOk);
        }
        // Nothing uses it, so it is set aside from the visible lists.
        CLuScaleList list(database(), true, false);
        // The scale that was set aside is not visible in the list, but the merge still decides
        // about it. Merging into the metric list lets it go unless it is told to keep such scales;
        // merging into the imperial list leaves it alone.
        list.UpdateScaleList({{"New", 1, 4, false, {}}}, type, keepXRefScales, true);
        // The effect shows just after saving, when scales that were set aside are written back.
        // The dictionary then holds the name once or not at all.
        EXPECT_TRUE(list.SaveScaleList(database()));
        const std::vector<std::string> saved = dictionaryNames();
        EXPECT_EQ(std::count(saved.begin(), saved.end(), "1:2_XREF"), kept ? 1 : 0);
    }
}

TEST_F(ScaleList, HandlesDuplicateNames)
{
    CLuScaleList list(static_cast<CLuDatabase*>(nullptr), false, false);
    // Each list has its own 1:1, which does not count as a duplicate. The clash comes from Site
    // and site, one in either list.
    list.UpdateScaleList({{"1:1", 1, 1, true, {}}, {"Site", 1, 500, false, {}}}, CLuScaleList::kMetric, false, false);
    list.UpdateScaleList({{"1:1", 1, 1, true, {}}, {"site", 1, 200, false, {}}}, CLuScaleList::kImperial, false, false);
    EXPECT_TRUE(list.HasDuplicates());
    list.HandleDuplicates(false);
    EXPECT_THAT(namesOf(list.GetScaleList(CLuScaleList::kImperial)), ElementsAre("1:1", "site"));
}

} // namespace
