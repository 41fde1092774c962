/*
 * Feeds damaged DXF text to the reader and pins what becomes of it: a file is either refused with
 * an error that names the place, or read with a warning for what was mended. Most inputs are
 * written in the one-line notation of the fixture, turned into a file and loaded, after which the
 * warnings and the objects are compared. Several tests save the mended drawing and read it again,
 * since a repair counts only if the second reading has nothing to report. Others hold limits on
 * nesting and on counts, without which a small file could cost endless memory, stack or time.
 */
#include "DxfFixture.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbSymUtil.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewportTable.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/dxf/reading/OdDxfLinks.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "support/sdk/Entities.h"

using namespace dxf;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST(DamagedDxf, IsRefusedWithTheFileAndTheLine)
{
    const std::pair<QByteArray, const char*> cases[] = {
        {"", "plan.dxf: This is not a DXF file"},
        {QByteArray("AC1032\0\0\0", 9), "plan.dxf: This is a DWG file"},
        {"Dear Sir,\nthank you\n", "plan.dxf, line 1:"},
        {fileOf(header("AC1099") + "0 EOF"), "line 8: The DXF version \"AC1099\""},
        {fileOf("0 SECTION|2 ENTITIES|0 LINE|10 1,5"), "line 8: A number was expected"},
        {fileOf("0 SECTION|2 ENTITIES|0 LINE|ten 1|20 1"), "line 7: A group code was expected"},
        {fileOf("0 SECTION|2 ENTITIES|0 LINE|10 1"), "line 8: The file ends in the middle of a section"},
        {fileOf("0 SECTION|2 BLOCKS|0 LINE|0 ENDSEC"), "line 6: The beginning of a block was expected"},
        {fileOf("0 SECTION|2 ENTITIES|0 ENDSEC|0 LINE|2 ENTITIES"), "line 8: A section was expected"},
        {fileOf("0 SECTION|2 ENTITIES|0 ENDSEC|0 SECTON|8 0|2 ENTITIES"), "line 8: A section was expected"},
        // Three letters from the mark, changed or left out, are too many.
        {fileOf("0 SECTION|2 ENTITIES|0 ENDSEC|0 SEXXXON|2 ENTITIES"), "line 8: A section was expected"},
        {fileOf("0 SECTION|2 ENTITIES|0 ENDSEC|0 TIONAB|2 ENTITIES"), "line 8: A section was expected"},
    };
    for (const auto& entry : cases)
        EXPECT_THAT([&] { Loaded{entry.first}; }, testing::ThrowsMessage<OdError>(HasSubstr(entry.second)));
}

// An object is read from one record, whose links lie together; an owner whose links lay apart would be walked again,
// and find nothing more to mend or to report.
TEST(DamagedDxf, AnOwnerWhoseLinksLieApartIsMendedAndReportedOnce)
{
    TestDrawing drawing;
    const OdDbObjectId first = drawing.add(makeLine({0, 0}, {1, 0}));
    const OdDbObjectId second = drawing.add(makeLine({0, 1}, {1, 1}));
    const OdDbObjectId noDictionary = drawing.add(makeLine({0, 2}, {1, 2}));
    const OdDbObjectPtr firstOwner = first.openObject();
    const OdDbObjectPtr secondOwner = second.openObject();
    // Both owners get a line where a dictionary belongs, so each of them has one wrong link to be
    // mended.
    for (const OdDbObjectPtr& owner : {firstOwner, secondOwner})
        OdDbLoader::setExtensionDictionary(owner.get(), noDictionary);

    OdDxfDiagnostics diagnostics("plan.dxf", false);
    OdDxfLinks links(diagnostics);
    links.addOwnership(firstOwner.get(), noDictionary, 10);
    links.addOwnership(secondOwner.get(), noDictionary, 20);
    // The first owner comes back after the second. Links taken together only while they are
    // adjacent would make this a third owner; the two warnings expected below rule that out.
    links.addOwnership(firstOwner.get(), noDictionary, 30);
    links.mend(drawing->getNamedObjectsDictionaryId());

    EXPECT_TRUE(firstOwner->extensionDictionary().isNull());
    EXPECT_TRUE(secondOwner->extensionDictionary().isNull());
    EXPECT_THAT(diagnostics.warnings(), testing::SizeIs(2));
}

TEST(DamagedDxf, NoTruncationPassesUnnoticed)
{
    TestDrawing drawing;
    drawing.addLine({0, 0}, {1, 1});
    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
        const QByteArray whole = saved(drawing, type);
        // The last bytes are cut off one at a time and the rest in strides of 97, to keep the
        // number of readings small. With 1000 bytes the sizes are 998, 997 and so on to 960, then
        // 863, 766 and further down while above zero.
        for (int size = whole.size() - 2; size > 0; size -= size > whole.size() - 40 ? 1 : 97) {
            try {
                // Either outcome will do, a warning or the error for a damaged file. A cut file
                // that reads without a word fails here, and so does one refused with another code.
                EXPECT_NE(Loaded(whole.left(size)).warnings, "") << size;
            } catch (const OdError& error) {
                EXPECT_EQ(error.code(), eDamagedFile) << size;
            }
        }
    }
}

TEST(DamagedDxf, IsRepairedWithAWarningAndSavesSound)
{
    // Ends in a bar so that entries can be appended to it, and lists nothing yet itself.
    const QByteArray root = "0 DICTIONARY|5 C|100 AcDbDictionary|";
    // `warning` is a part of the text expected from the first reading, `entities` the number left
    // after saving and reading again. The numbers stand just outside their ranges: -32769 is one
    // below 16 bits with a sign, 4294967296 is 2^32, and -2147483649 is one below 32 bits with a
    // sign. Mending keeps what it can: four lines remain though two claim handle A, and of the
    // stray vertices only the polyline and the line after it count, which makes 2.
    const struct {
        QByteArray sections;
        const char* warning;
        std::size_t entities;
    } cases[] = {
        {section("ENTITIES", "0 LINE|10 nan|20 1e999|11 -1.#IND"), "line 8: A number that is missing or out of", 1},
        {section("ENTITIES", "0 LINE|5 A|0 LINE|5 A|0 LINE|0 LINE|5 FFFFFFFFFFFFFFFF"), "handle A was in use", 4},
        {section("ENTITIES", "0 LINE|62 -32769"), "line 8: The number -32769 of a group 62 does not fit in 16 bits", 1},
        {section("ENTITIES", "0 LWPOLYLINE|90 4294967296|10 0|20 0"), "group 90 does not fit in 32 bits", 1},
        {section("ENTITIES", "0 LINE|1001 ACAD|1070 65536|1071 -2147483649"), "group 1071 does not fit in 32", 1},
        {section("ENTITIES", "0 LINE|102 {ACAD_REACTORS|330 DEAD|102 }"), "missing object DEAD", 1},
        {section("ENTITIES", "0 LINE|5 A|102 {ACAD_XDICTIONARY|360 A|102 }"), "missing or another's", 1},
        {section("ENTITIES", "0 LINE|6 Dashed|0 INSERT|2 Door"), "\"Door\" is used but not defined", 2},
        {section("ENTITIES", "0 CIRCLE|40 -2|0 ARC|40 -1e-9|51 90"), "line 6: A negative radius (-2) was made positive",
         2},
        {section("ENTITIES", "0 VERTEX|0 SEQEND|0 POLYLINE|0 VERTEX|0 VERTEX|10 1|0 LINE"), "belongs to no entity", 2},
        {section("TABLES", "0 LAYER|2 A|0 LAYER|2 a"), "name is missing or taken", 0},
        {section("TABLES", "0 TABLE|2 GADGETS|0 GADGET|2 A|0 ENDTAB"), "line 10: A record of an unknown table", 0},
        {section("BLOCKS", "0 BLOCK|0 LINE|0 ENDBLK"), "line 6: A block that has no name was given one", 0},
        {section("BLOCKS", "0 BLOCK|2 A|0 INSERT|2 A|0 ENDBLK"), "contained itself", 0},
        {section("BLOCKS", "0 BLOCK|2 A|0 INSERT|2 B|0 ENDBLK|0 BLOCK|2 B|0 INSERT|2 A|0 ENDBLK") +
             section("ENTITIES", "0 INSERT|2 B"),
         "contained itself", 1},
        {section("ENTITIES", "0 INSERT|2 *Model_Space"), "contained itself", 0},
        {section("OBJECTS", root + "3 SELF|350 C"), "missing or another's", 0},
        {section("OBJECTS", root + "0 DICTIONARY|5 D|330 E|100 AcDbDictionary|3 E|350 E|"
                                   "0 DICTIONARY|5 E|330 D|100 AcDbDictionary|3 D|350 D"),
         "has no owner", 0},
        {section("OBJECTS", root + "3 ACAD_LAYOUT|350 D|3 ACAD_GROUP|350 D|0 XRECORD|5 D"), "missing or another's", 0},
    };
    for (const auto& [sections, warning, entities] : cases) {
        SCOPED_TRACE(sections.constData());
        const Loaded drawing = load(sections);
        EXPECT_THAT(drawing.warnings, HasSubstr(warning));

        // Reading the saved copy shows that the mending reached the objects themselves; damage
        // that was only reported would be written out and warned of again.
        const Loaded copy(saved(drawing));
        EXPECT_EQ(copy.warnings, "");
        EXPECT_EQ(copy.entities().size(), entities);
    }
}

// A path type cut to 32 bits would be another type, under which the path's numbers mean something else, and a path
// of an unknown type of edge is beyond repair.
TEST(DamagedDxf, AHatchPathWhoseTypeDoesNotFitIsLeftOutAndSaid)
{
    // 4294967298 is 2^32 + 2, so cutting it to 32 bits would leave a plausible 2.
    const QByteArray path = "92 4294967298|72 0|73 1|93 3|10 0|20 0|10 1|20 0|10 1|20 1|97 0|";
    const Loaded drawing =
        load(section("ENTITIES", "0 HATCH|100 AcDbEntity|100 AcDbHatch|10 0|20 0|30 0|2 SOLID|70 1|71 0|91 2|" + path +
                                     "92 1|93 1|72 1|10 0|20 0|11 1|21 1|97 0|75 0|76 1|98 0"));
    EXPECT_THAT(drawing.warnings, HasSubstr("The number 4294967298 of a group 92 does not fit in 32 bits"));
    EXPECT_THAT(drawing.warnings,
                HasSubstr("line 6: A HATCH was left out: One of its boundary paths has an edge of an unknown type."));
    // The second path is sound, yet the hatch goes as a whole and is not kept with fewer paths
    // than it had.
    EXPECT_EQ(drawing.entities().size(), 0u);
    EXPECT_THAT(savedGroups(drawing), Not(HasSubstr("HATCH")));
}

TEST(DamagedDxf, GivesAViewThatCouldNotBeShownASize)
{
    const Loaded drawing =
        load(section("TABLES", "0 TABLE|2 VPORT|0 VPORT|2 *Active|40 0|41 -1|16 0|26 0|36 0|0 ENDTAB"));
    const OdDbViewportTableRecordPtr view =
        drawing->getViewportTableId().openAs<OdDbViewportTable>()->getActiveViewportId().safeOpenObject();
    // The file gives a height of 0, a ratio of -1 and a direction of no length; each is replaced,
    // and the view comes out 1 by 1, seen along the z axis.
    EXPECT_EQ(view->viewHeight(), 1);
    EXPECT_EQ(view->viewWidth(), 1);
    EXPECT_EQ(view->viewDirection(), OdGeVector3d::kZAxis);
}

TEST(DamagedDxf, TakesANormalOfNoLengthForTheZAxis)
{
    // The second normal is not zero, but the square of 1e-300 is too small for a double and
    // becomes 0. A test for exact zeros would let it through to a division by its length.
    const Loaded drawing = load(section("ENTITIES", "0 CIRCLE|10 1|20 2|40 3|210 0|220 0|230 0|"
                                                    "0 CIRCLE|10 1|20 2|40 3|210 1e-300|220 0|230 0"));
    for (const OdDbCirclePtr circle : drawing.entities()) {
        EXPECT_EQ(circle->normal(), OdGeVector3d::kZAxis);
        // A circle's centre is given in the plane of its normal, so a wrong axis would show here
        // as a moved point as well.
        EXPECT_EQ(circle->center(), OdGePoint3d(1, 2, 0));
    }
}

// Each of the arrows that a style names, its own, the first and the second, is that style's arrow.
TEST(DamagedDxf, AStyleNamingItsArrowsOpensInAFileWithoutBlockRecords)
{
    // The file has neither blocks nor block records, only the names in groups 5, 6 and 7, so the
    // reading itself has to provide records for the style to point to.
    const Loaded drawing = load(header("AC1015") + section("TABLES", "0 TABLE|2 DIMSTYLE|0 DIMSTYLE|2 Ticks|70 0|"
                                                                     "5 _ArchTick|6 _Dot|7 _Open|0 ENDTAB"));
    const OdDbObjectId style = drawing->findRecord(OdDb::Table::DimStyle, "Ticks");
    ASSERT_TRUE(style);
    const std::pair<OdDimVar, const char*> arrows[] = {
        {OdDimVar::dimblk, "_ArchTick"}, {OdDimVar::dimblk1, "_Dot"}, {OdDimVar::dimblk2, "_Open"}};
    for (const auto& [variable, name] : arrows) {
        // `std::get` throws if the variable holds anything but an object id, which fails the test
        // before the name is compared.
        const OdDbObjectId arrow =
            std::get<OdDbObjectId>(style.openAs<OdDbDimStyleTableRecord>()->dimVariable(variable));
        EXPECT_EQ(OdDbSymUtil::getSymbolName(arrow), name);
    }
    EXPECT_TRUE(drawing->findRecord(OdDb::Table::Block, "*Model_Space")) << "the drawing is completed as ever";
}

TEST(DamagedDxf, ACountAllocatesNothing)
{
    // The polyline claims two billion vertices and brings two, and the hatch makes claims as large
    // with nothing behind them. Memory reserved by such a count would run out, so the points that
    // really come must decide.
    const Loaded drawing = load(section("ENTITIES", "0 LWPOLYLINE|90 2000000000|10 1|20 1|10 2|20 2|"
                                                    "0 HATCH|91 2000000000|92 0|93 2000000000|72 4|95 2000000000"));
    EXPECT_EQ(OdDbPolylinePtr(drawing.entities().at(0))->numVerts(), 2);
}

TEST(DamagedDxf, NestingIsCutBeforeItCouldExhaustTheStack)
{
    QByteArrayList blocks;
    // Each block holds a line and a reference to the next, 5000 deep, and the model enters the
    // chain at B50 rather than at its head.
    for (int level = 0; level < 5000; ++level)
        blocks += QString("0 BLOCK|2 B%1|0 LINE|11 1|0 INSERT|2 B%2|0 ENDBLK").arg(level).arg(level + 1).toLatin1();
    const Loaded drawing = load(section("BLOCKS", blocks.join('|')) + section("ENTITIES", "0 INSERT|2 B50"));

    EXPECT_THAT(drawing.warnings, HasSubstr("nested too deeply"));
    OdGeExtents3d extents;
    // Measuring the reference has to go down through the blocks in it, so it would run into the
    // depth that the cut is there to prevent.
    EXPECT_EQ(drawing.entities().at(0)->getGeomExtents(extents), eOk);
}

TEST(DamagedDxf, BlocksNestedAsDeeplyAsIsKeptStayAndOneMoreIsCut)
{
    // A chain of blocks below the model's reference, the last of them holding a line.
    const auto chained = [](int blocks) {
        QByteArrayList groups;
        for (int level = 0; level < blocks; ++level) {
            // The last block holds a line in place of a reference, so that the chain names no
            // undefined block. Three blocks give B0 to B1 to B2, with the line in B2.
            groups += level + 1 < blocks
                          ? QString("0 BLOCK|2 B%1|0 INSERT|2 B%2|0 ENDBLK").arg(level).arg(level + 1).toLatin1()
                          : QString("0 BLOCK|2 B%1|0 LINE|11 1|0 ENDBLK").arg(level).toLatin1();
        }
        return load(section("BLOCKS", groups.join('|')) + section("ENTITIES", "0 INSERT|2 B0"));
    };
    EXPECT_THAT(chained(OdDxfLinks::kDeepestNesting).warnings, Not(HasSubstr("nested too deeply")));
    // Together with the check above this fixes the limit from both sides; a change of one in how
    // the levels are counted fails one of the two.
    EXPECT_THAT(chained(OdDxfLinks::kDeepestNesting + 1).warnings, HasSubstr("nested too deeply"));
}

TEST(DamagedDxf, AReferenceByWhichABlockContainsItselfIsErasedAndTheRestOfTheBlockStays)
{
    // A contains B and B contains A: the reference that closes the circle goes, and each block keeps its line.
    const Loaded drawing = load(section("BLOCKS", "0 BLOCK|2 A|0 INSERT|2 B|0 LINE|11 1|0 ENDBLK|"
                                                  "0 BLOCK|2 B|0 INSERT|2 A|0 LINE|11 2|0 ENDBLK"));
    ASSERT_THAT(drawing.warnings, HasSubstr("contained itself"));
    std::size_t references = 0;
    for (const char* name : {"A", "B"}) {
        const auto block = drawing->findRecord(OdDb::Table::Block, name).openAs<OdDbBlockTableRecord>();
        ASSERT_TRUE(block) << name;
        const OdDbObjectIdArray kept = block->entityIds();
        // `openAs` gives a null pointer for an entity of another class, which is how references
        // are told from lines here.
        references +=
            std::ranges::count_if(kept, [](OdDbObjectId id) { return bool(id.openAs<OdDbBlockReference>()); });
        EXPECT_EQ(std::ranges::count_if(kept, [](OdDbObjectId id) { return bool(id.openAs<OdDbLine>()); }), 1) << name;
    }
    // Counted over both blocks, as either reference may be the one that closes the circle. None
    // left would mean too much was erased, two that the circle still stands.
    EXPECT_EQ(references, 1u);
}

TEST(DamagedDxf, AStyleWithoutANameStandsForAShapeFileAndStaysWhereAnotherRecordWithoutOneGoes)
{
    // The blank after each 2 is needed: the fixture turns it into the line break between the code
    // and a value that is empty. The warning expected next is due to the layer.
    const Loaded drawing = load(section("TABLES", "0 STYLE|2 |70 1|3 shapes.shx|0 LAYER|2 |70 0"));
    EXPECT_THAT(drawing.warnings, HasSubstr("name is missing or taken"));
    const auto styles = drawing->getTextStyleTableId().openAs<OdDbSymbolTable>();
    const auto isTheShapes = [](OdDbObjectId id) {
        return id.openAs<OdDbTextStyleTableRecord>()->fileName() == "shapes.shx";
    };
    // The style has no name to be found by, so it is looked for by its font file.
    EXPECT_EQ(std::ranges::count_if(styles->recordIds(), isTheShapes), 1);
    const auto layers = drawing->getLayerTableId().openAs<OdDbSymbolTable>();
    EXPECT_TRUE(std::ranges::none_of(
        layers->recordIds(), [](OdDbObjectId id) { return id.openAs<OdDbSymbolTableRecord>()->getName().isEmpty(); }));
}

TEST(DamagedDxf, AReactorThatIsMissingIsDroppedFromTheList)
{
    // DEAD is defined nowhere, while B comes later in the file than the line that names it. A link
    // can therefore be judged only once all objects are read, and B must stay in the list.
    const Loaded drawing = load(section("ENTITIES", "0 LINE|5 A|102 {ACAD_REACTORS|330 DEAD|330 B|102 }|0 LINE|5 B"));
    EXPECT_THAT(drawing.warnings, HasSubstr("missing object DEAD"));
    EXPECT_THAT(drawing.id("A").openObject()->getPersistentReactors(), testing::ElementsAre(drawing.id("B")));
}

TEST(DamagedDxf, NestingIsCutBeforeItCouldTakeForEverToDraw)
{
    QByteArrayList blocks;
    // Each block refers to the next twice, so the drawing work doubles with every level and 60
    // levels would come to about 2^60 insertions. A depth of 60 is itself within what is kept, as
    // a plain chain of 100 is, so the depth alone cannot be what decides.
    for (int level = 0; level < 60; ++level)
        blocks += QString("0 BLOCK|2 B%1|0 INSERT|2 B%2|0 INSERT|2 B%2|0 ENDBLK").arg(level).arg(level + 1).toLatin1();
    EXPECT_THAT(load(section("BLOCKS", blocks.join('|'))).warnings, HasSubstr("nested too deeply"));
}

} // namespace

TEST(DamagedDxf, ADictionaryThatListsANameTwiceKeepsTheFirstEntryOfIt)
{
    // As a symbol table keeps the oldest record of a name, and as the reading always has.
    const QByteArray root = "0 DICTIONARY|5 C|100 AcDbDictionary|3 NOTES|350 D|";
    // The two names differ only in case and so count as one, first for E and then for F.
    const QByteArray notes = "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 Plan|350 E|3 PLAN|350 F|";
    const QByteArray records =
        "0 XRECORD|5 E|330 D|100 AcDbXrecord|1 first|0 XRECORD|5 F|330 D|100 AcDbXrecord|1 second";
    const Loaded drawing = load(section("OBJECTS", root + notes + records));

    const auto dictionary = drawing.id("D").openAs<OdDbDictionary>();
    ASSERT_TRUE(dictionary);
    EXPECT_EQ(dictionary->getAt("plan"), drawing.id("E"));
    EXPECT_EQ(dictionary->numEntries(), 1);

    const Loaded copy(saved(drawing));
    EXPECT_EQ(copy.warnings, "");
    // Handles survive saving, so the same E can be asked for in the copy.
    EXPECT_EQ(copy.id("D").openAs<OdDbDictionary>()->getAt("Plan"), copy.id("E"));
}

TEST(DamagedDxf, ADictionaryKeepsTheFirstSoundEntryOfEachNameAndEachObjectUnderOneName)
{
    const QByteArray root = "0 DICTIONARY|5 C|100 AcDbDictionary|3 NOTES|350 D|";
    // Makes a record owned by the dictionary D. The closing bar lets records be strung together,
    // and the last one is chopped off before the section is closed.
    const auto record = [](const char* handle) {
        return QByteArray("0 XRECORD|5 ") + handle + "|330 D|100 AcDbXrecord|1 " + handle + "|";
    };
    QByteArray many;
    QByteArray manyRecords;
    // The handles run from 101 to 114 in hexadecimal, as 20 is 14 there. N20 thus lists the very
    // object that AGAIN lists once more in the last case.
    for (int index = 1; index <= 20; ++index) {
        many += QString("3 N%1|350 %2|").arg(index).arg(0x100 + index, 0, 16).toLatin1();
        manyRecords += record(QByteArray::number(0x100 + index, 16));
    }
    // `name` is what is looked up, in a spelling that may differ from the file's, `kept` the
    // handle it must lead to, and `count` the entries left in the dictionary.
    const struct {
        QByteArray entries;
        QByteArray records;
        const char* name;
        const char* kept;
        int count;
    } cases[] = {
        // The first of a name has lost its object, or is the dictionary itself: the next takes the name.
        {"3 Plan|350 DEAD|3 PLAN|350 F|", record("F"), "plan", "F", 1},
        {"3 Plan|350 D|3 PLAN|350 F|", record("F"), "plan", "F", 1},
        {"3 Plan|350 DEAD|3 PLAN|350 E|3 plan|350 F|", record("E") + record("F"), "Plan", "E", 1},
        // An object listed again after many others keeps only its first name.
        {many + "3 AGAIN|350 114|", manyRecords, "N20", "114", 20},
    };
    for (const auto& [entries, records, name, kept, count] : cases) {
        SCOPED_TRACE(entries.constData());
        const Loaded drawing = load(
            section("OBJECTS", root + "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|" + entries + records.chopped(1)));
        const auto dictionary = drawing.id("D").openAs<OdDbDictionary>();
        ASSERT_TRUE(dictionary);
        EXPECT_EQ(dictionary->getAt(name), drawing.id(kept));
        EXPECT_EQ(dictionary->numEntries(), count);
        EXPECT_FALSE(dictionary->has("AGAIN"));

        const Loaded copy(saved(drawing));
        EXPECT_EQ(copy.warnings, "");
        EXPECT_EQ(copy.id("D").openAs<OdDbDictionary>()->getAt(name), copy.id(kept));
    }
}

TEST(DamagedDxf, ObjectsOwnedOnlyByEachOtherOrNestedTooDeeplyAreDropped)
{
    const QByteArray root = "0 DICTIONARY|5 C|100 AcDbDictionary|3 TOP|350 100|";
    // Builds dictionaries that each own and list the next, starting at handle 100 below C. A
    // length of 3 gives 100, 101 and 102, the last of them listing nothing.
    const auto chain = [](int length) {
        QByteArray objects;
        for (int level = 0; level < length; ++level) {
            const QByteArray handle = QByteArray::number(0x100 + level, 16);
            const QByteArray owner = level == 0 ? "C" : QByteArray::number(0x100 + level - 1, 16);
            objects += "0 DICTIONARY|5 " + handle + "|330 " + owner + "|100 AcDbDictionary|";
            if (level + 1 < length)
                objects += "3 NEXT|350 " + QByteArray::number(0x100 + level + 1, 16) + "|";
        }
        return objects;
    };
    // A dropped object may have no id at all or one that is erased; both count as not kept.
    const auto isKept = [](const Loaded& drawing, const char* handle) {
        const OdDbObjectId id = drawing.id(handle);
        return id && !id.isErased();
    };

    // Each of the two has an owner that exists and lists it, so looking at one link at a time
    // finds no fault. Only the way up from them, which never arrives at C, shows that they are
    // lost.
    const QByteArray loop = "0 DICTIONARY|5 D|330 E|100 AcDbDictionary|3 E|350 E|"
                            "0 DICTIONARY|5 E|330 D|100 AcDbDictionary|3 D|350 D";
    const Loaded looped = load(section("OBJECTS", root + chain(1) + loop));
    EXPECT_THAT(looped.warnings, HasSubstr("has no owner"));
    EXPECT_FALSE(isKept(looped, "D"));
    EXPECT_FALSE(isKept(looped, "E"));
    EXPECT_TRUE(isKept(looped, "100"));

    // The deepest nesting that is kept, and one more.
    const Loaded deepest = load(section("OBJECTS", root + chain(OdDxfLinks::kDeepestNesting).chopped(1)));
    EXPECT_THAT(deepest.warnings, Not(HasSubstr("has no owner")));
    // 163 is the last of a hundred, as 100 plus 99 is 163 in hexadecimal. The longer chain ends in
    // 164, which alone must go while its owner 163 stays.
    EXPECT_TRUE(isKept(deepest, "163"));
    const Loaded deeper = load(section("OBJECTS", root + chain(OdDxfLinks::kDeepestNesting + 1).chopped(1)));
    EXPECT_THAT(deeper.warnings, HasSubstr("has no owner"));
    EXPECT_FALSE(isKept(deeper, "164"));
    EXPECT_TRUE(isKept(deeper, "163"));
}
