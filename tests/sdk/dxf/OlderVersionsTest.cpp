// Files of the versions before R2000, and the precision of the writer.

#include "DxfFixture.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbUcsVariables.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbUCSTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDb2dVertex.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Entities.h"

#include <QRegularExpression>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <sstream>

namespace {

using testing::HasSubstr;
using testing::Not;

/// A line, a closed polyline with an arc, an ellipse, a construction line and a text of several lines on a layer of
/// their own.
struct Mixed : TestDrawing {
    Mixed()
    {
        const OdDbObjectId layer = addLayer("Walls");
        addLine({0, 0}, {10, 0});
        const OdDbPolylinePtr polyline = OdDbPolyline::createObject();
        polyline->addVertexAt(0, {0, 0}, 0.5);
        polyline->addVertexAt(1, {4, 0}, 0, 0.25, 0.75);
        polyline->addVertexAt(2, {4, 3});
        polyline->setClosed(true);
        polyline->setLayer(layer);
        add(polyline);
        const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ellipse->set({1, 1, 0}, OdGeVector3d::kZAxis, {3, 0, 0}, 0.5, 0, 6.28318530717958647692);
        add(ellipse);
        add(makeXline({0, 0}, {1, 1}));
        const OdDbMTextPtr text = OdDbMText::createObject();
        text->setContents("two\\Plines");
        add(text);
    }
};

/// A dimension ten across at height y, its line three above, showing the text given, pictured in the drawing.
OdDbRotatedDimensionPtr addDimension(TestDrawing& drawing, const OdString& text = {}, double y = 0)
{
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, y, 0});
    dimension->setXLine2Point({10, y, 0});
    dimension->setDimLinePoint({5, y + 3, 0});
    if (!text.isEmpty())
        dimension->setDimensionText(text);
    drawing.add(dimension);
    dimension->recomputeDimBlock();
    return dimension;
}

OdStringArray written(const TestDrawing& drawing, QByteArray& file, OdDb::DwgVersion version,
                      OdDb::SaveType type = OdDb::kDxf, int precision = OdDbDatabase::kFullDxfPrecision)
{
    QBuffer buffer(&file);
    buffer.open(QIODevice::WriteOnly);
    return drawing->writeFile(buffer, type, version, {}, precision);
}

/// The record types of an ASCII file, in order.
std::vector<std::string> recordTypes(const QByteArray& file)
{
    std::vector<std::string> types;
    const QByteArrayList lines = file.split('\n');
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        if (lines[index].trimmed() == "0")
            types.push_back(lines[index + 1].trimmed().toStdString());
    }
    return types;
}

/// The count of records that a table of an ASCII file gives for itself.
int tableCount(const QByteArray& file, const QByteArray& table)
{
    const QByteArrayList lines = file.split('\n');
    bool inTable = false;
    for (int index = 0; index + 3 < lines.size(); index += 2) {
        const QByteArray code = lines[index].trimmed();
        const QByteArray value = lines[index + 1].trimmed();
        if (code == "0" && value == "TABLE")
            inTable = lines[index + 2].trimmed() == "2" && lines[index + 3].trimmed() == table;
        else if (inTable && code == "70")
            return value.toInt();
    }
    return -1;
}

bool hasCode(const QByteArray& file, int code)
{
    const QByteArrayList lines = file.split('\n');
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        if (lines[index].trimmed().toInt() == code)
            return true;
    }
    return false;
}

TEST(DxfOlderVersions, R12HoldsNoSubclassesAndLeavesOutWhatItCannotHoldNamingIt)
{
    const Mixed drawing;
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(leftOut[0], "A file of version AC1009 cannot hold 1 XLINE: left out.");
    EXPECT_EQ(leftOut[1], "A file of version AC1009 holds 1 note written as texts, 1 other entity as its picture. "
                          "Opened again they are what they were written as: a round trip through this version is not "
                          "lossless.");

    EXPECT_THAT(file.constData(), HasSubstr("AC1009"));
    EXPECT_FALSE(hasCode(file, 100));
    EXPECT_FALSE(hasCode(file, 330));
    for (const char* section : {"\nCLASSES\n", "\nOBJECTS\n", "\nBLOCK_RECORD\n"})
        EXPECT_THAT(file.constData(), Not(HasSubstr(section)));
    const std::vector<std::string> types = recordTypes(file);
    for (const char* absent : {"LWPOLYLINE", "ELLIPSE", "MTEXT", "DICTIONARY", "LAYOUT"})
        EXPECT_EQ(std::ranges::count(types, absent), 0) << absent;
    EXPECT_EQ(std::ranges::count(types, "POLYLINE"), 1);
    EXPECT_EQ(std::ranges::count(types, "VERTEX"), 3);
    EXPECT_EQ(std::ranges::count(types, "SEQEND"), 1);
    EXPECT_EQ(std::ranges::count(types, "TEXT"), 2) << "a text for each line of the note";
}

/// The codes of the groups of each record of a type in an ASCII file.
std::set<int> codesOf(const QByteArray& file, const QByteArray& type)
{
    std::set<int> codes;
    const QByteArrayList lines = file.split('\n');
    bool inside = false;
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        const int code = lines[index].trimmed().toInt();
        if (code == 0)
            inside = lines[index + 1].trimmed() == type;
        else if (inside)
            codes.insert(code);
    }
    return codes;
}

/// The groups of a section of an ASCII file in the notation of the tests, without the handles, which are the
/// writer's to choose.
std::string sectionGroups(const QByteArray& file, const QByteArray& name)
{
    const QByteArrayList lines = file.split('\n');
    QByteArray groups;
    bool inside = false;
    for (int index = 2; index + 1 < lines.size(); index += 2) {
        const QByteArray code = lines[index].trimmed();
        const QByteArray value = lines[index + 1].trimmed();
        if (code == "0" && value == "ENDSEC" && inside)
            break;
        if (inside && code != "5")
            groups += code + ' ' + value + '|';
        inside = inside || (lines[index - 1].trimmed() == "SECTION" && code == "2" && value == name);
    }
    return groups.toStdString();
}

TEST(DxfOlderVersions, R12WritesEachSpaceAsABlockThatNamesItTwiceAndHasNoPath)
{
    // R12 knows a block by the name in its name group and in the one that repeats it, and a path would make it a
    // reference to another drawing.
    const Mixed drawing;
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    // The anonymous block that pictures the ellipse follows them.
    EXPECT_THAT(
        sectionGroups(file, "BLOCKS"),
        testing::StartsWith("0 BLOCK|8 0|2 $MODEL_SPACE|70 0|10 0.0|20 0.0|30 0.0|3 $MODEL_SPACE|1 |0 ENDBLK|8 0|"
                            "0 BLOCK|67 1|8 0|2 $PAPER_SPACE|70 0|10 0.0|20 0.0|30 0.0|3 $PAPER_SPACE|1 |"
                            "0 ENDBLK|67 1|8 0|0 BLOCK|8 0|2 *U1|70 1|10 0.0|20 0.0|30 0.0|3 *U1|1 |0 LINE|"));
}

TEST(DxfOlderVersions, R12SaysOnceThatTheVerticesOfAPolylineWrittenForALightweightOneFollow)
{
    const Mixed drawing;
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    const std::string entities = sectionGroups(file, "ENTITIES");
    const std::size_t begin = entities.find("0 POLYLINE|");
    ASSERT_NE(begin, std::string::npos);
    const std::string polyline = entities.substr(begin, entities.find("|0 ", begin) - begin);
    EXPECT_EQ(polyline, "0 POLYLINE|8 Walls|66 1|10 0.0|20 0.0|30 0.0|70 1");
}

TEST(DxfOlderVersions, R12KeepsOfASheetViewportOnlyWhatItsViewportsHave)
{
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    drawing.add(viewport, drawing->getPaperSpaceId());
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    const std::set<int> codes = codesOf(file, "VIEWPORT");
    EXPECT_TRUE(codes.contains(68));
    EXPECT_TRUE(codes.contains(67));
    // What the viewport shows goes in extended data, which R12 has for it.
    for (const int code : codes)
        EXPECT_TRUE(std::set<int>({5, 6, 8, 10, 20, 30, 40, 41, 62, 67, 68, 69}).contains(code) ||
                    (code >= 1000 && code <= 1071))
            << code;
}

TEST(DxfOlderVersions, R12KeepsLinetypesAsDashesWithTheEntitiesAndViewportsThatUseThemAndNoScaleOrVisibility)
{
    // R12 has no texts or shapes in a linetype, and no linetype scale or visibility of its own for an entity: their
    // groups would mean something else to its readers.
    Mixed drawing;
    const OdDbLinetypeDash text{.text = "GAS", .style = drawing->getTextStyleStandardId(), .scale = 0.1};
    const OdDbLinetypeDash shape{.shapeNumber = 132, .style = drawing->getTextStyleStandardId()};
    const auto gas = OdDbLinetypeTableRecord::createObject();
    gas->setName("GAS");
    gas->setDashes({{.length = 0.5}, text, {.length = -0.25}, shape});
    drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(gas);
    {
        const OdDbEntityPtr line = drawing.entityIds()[0].openAs<OdDbEntity>(OdDb::kForWrite);
        ASSERT_EQ(line->setLinetype("GAS"), eOk);
        line->setLinetypeScale(2);
        line->setVisibility(OdDb::kInvisible);
    }
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    const OdDbObjectId viewportId = drawing.add(viewport, drawing->getPaperSpaceId());
    ASSERT_EQ(viewport->setLinetype("GAS"), eOk);

    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    const struct {
        const char* type;
        int code;
        bool held;
    } groups[] = {
        {"LTYPE", 49, true},  {"LTYPE", 73, true},  {"LTYPE", 9, false},   {"LTYPE", 74, false},
        {"LTYPE", 75, false}, {"LTYPE", 46, false}, {"LTYPE", 50, false},  {"LINE", 6, true},
        {"LINE", 48, false},  {"LINE", 60, false},  {"VIEWPORT", 5, true}, {"VIEWPORT", 6, true},
    };
    for (const auto& [type, code, held] : groups)
        EXPECT_EQ(codesOf(file, type).contains(code), held) << type << ' ' << code;

    const dxf::Loaded again(file);
    EXPECT_EQ(again.warnings, "");
    const OdDbLinetypeTableRecordPtr read = OdDbLinetypeTableRecord::cast(
        again->getLinetypeTableId().openAs<OdDbLinetypeTable>()->getAt("GAS", OdDb::kForRead));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->numDashes(), 4);
    EXPECT_EQ(again.entities().front()->linetype(), "GAS");
    const OdDbViewportPtr sheetViewport = OdDbViewport::cast(again.id(viewportId.getHandle().ascii()).openObject());
    ASSERT_TRUE(sheetViewport) << "the viewport keeps its handle";
    EXPECT_EQ(sheetViewport->linetype(), "GAS");
}

TEST(DxfOlderVersions, R12WritesADimensionWithoutThePlaceOfItsTextAndTheMeasurementThatLaterVersionsAdded)
{
    TestDrawing drawing;
    addDimension(drawing);
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);

    const std::set<int> codes = codesOf(file, "DIMENSION");
    for (const int code : {10, 13, 14, 70})
        EXPECT_TRUE(codes.contains(code)) << code;
    // The text's attachment, its line spacing and their factor, and the measurement.
    for (const int code : {41, 42, 71, 72})
        EXPECT_FALSE(codes.contains(code)) << code;
    const dxf::Loaded again(file);
    EXPECT_EQ(again.warnings, "");
    ASSERT_EQ(again.entities().size(), 1u);
    const OdDbRotatedDimensionPtr read = OdDbRotatedDimension::cast(again.entities().front());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->xLine1Point(), OdGePoint3d(0, 0, 0));
    EXPECT_EQ(read->xLine2Point(), OdGePoint3d(10, 0, 0));
    EXPECT_EQ(read->dimLinePoint().y, 3);
}

TEST(DxfOlderVersions, ADimensionWrittenForR12ComesBackShowingItsMeasurement)
{
    // R12 holds the picture of a dimension in a block of lines, solids and single-line texts.
    const auto shownBy = [](const OdDbDimension& dimension) {
        std::vector<std::string> texts;
        const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject());
        if (!picture)
            return texts;
        for (const OdDbObjectId part : picture->entityIds()) {
            const OdDbEntityPtr entity = part.openAs<OdDbEntity>();
            if (const auto text = OdDbText::cast(entity))
                texts.push_back(text->textString().toStdString());
            else if (const auto note = OdDbMText::cast(entity))
                texts.push_back(note->contents().toStdString());
        }
        return texts;
    };
    TestDrawing drawing;
    const OdDbRotatedDimensionPtr dimension = addDimension(drawing);
    ASSERT_THAT(shownBy(*dimension), testing::ElementsAre("10.0000"));
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);

    const dxf::Loaded again(file);
    const std::vector<OdDbEntityPtr> entities = again.entities();
    ASSERT_EQ(entities.size(), 1u);
    const OdDbDimensionPtr read = OdDbDimension::cast(entities.front());
    ASSERT_TRUE(read);
    EXPECT_THAT(shownBy(*read), testing::ElementsAre("10.0000"));
    EXPECT_TRUE(leftOut.empty()) << leftOut[0].toStdString();
}

TEST(DxfOlderVersions, ADimensionTextOfLinesAndAFractionComesBackFromR12AsTheTextsAndBarsItShowed)
{
    // The picture's note becomes what it shows: a single-line text for each run and a line for each bar.
    const auto partsOf = [](const OdDbDimension& dimension) {
        std::multiset<std::string> texts;
        int lines = 0;
        const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject());
        for (const OdDbObjectId part : picture->entityIds()) {
            const OdDbEntityPtr entity = part.openAs<OdDbEntity>();
            OdDbEntityPtrArray shown;
            if (const auto note = OdDbMText::cast(entity); note && note->explode(shown) == eOk) {
                for (const OdDbEntityPtr& each : shown) {
                    if (const auto text = OdDbText::cast(each))
                        texts.insert(text->textString().toStdString());
                    lines += OdDbLine::cast(each) ? 1 : 0;
                }
            } else if (const auto text = OdDbText::cast(entity)) {
                texts.insert(text->textString().toStdString());
            }
            lines += OdDbLine::cast(entity) ? 1 : 0;
        }
        return std::pair(texts, lines);
    };
    TestDrawing drawing;
    const OdDbRotatedDimensionPtr dimension = addDimension(drawing, "WIDTH\\P<> \\S1/2;");
    const auto before = partsOf(*dimension);
    ASSERT_GE(before.first.size(), 3u);
    ASSERT_TRUE(before.first.contains("WIDTH"));
    QByteArray file;
    EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());

    const dxf::Loaded again(file);
    const OdDbDimensionPtr read = OdDbDimension::cast(again.entities().front());
    ASSERT_TRUE(read);
    EXPECT_EQ(partsOf(*read), before);
}

TEST(DxfOlderVersions, ADimensionsTextComesBackFromR12WhereItStoodAtItsSizeAndTurn)
{
    // The texts that stand for the note take its place, height and turn, not only its words: a turned dimension, a
    // text turned on its own, and one of two lines with a fraction.
    struct Shown {
        std::string text;
        OdGePoint3d position;
        double height = 0;
        double rotation = 0;
    };
    const auto textsOf = [](const OdDbDimension& dimension) {
        std::vector<Shown> texts;
        const auto add = [&](const OdDbEntity* entity) {
            if (const auto* text = OdDbText::cast(entity).get())
                texts.push_back({text->textString().toStdString(), text->position(), text->height(), text->rotation()});
        };
        const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject());
        for (const OdDbObjectId part : picture->entityIds()) {
            const OdDbEntityPtr entity = part.openAs<OdDbEntity>();
            OdDbEntityPtrArray shown;
            if (const auto note = OdDbMText::cast(entity); note && note->explode(shown) == eOk) {
                for (const OdDbEntityPtr& each : shown)
                    add(each);
            }
            add(entity);
        }
        std::ranges::sort(texts, {}, [](const Shown& each) { return std::tuple(each.text, each.position.x); });
        return texts;
    };
    const struct {
        const char* what;
        double rotation;
        double textRotation;
        const char* contents;
    } cases[] = {
        {"turned dimension", 0.5, 0, ""},
        {"text turned on its own", 0, 1.2, ""},
        {"two lines and a fraction, turned", 2.5, 0, "WIDTH\\P<> \\S1/2;"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TestDrawing drawing;
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 4, 0});
        dimension->setRotation(each.rotation);
        dimension->setDimLinePoint({5, 3, 0});
        dimension->setTextRotation(each.textRotation);
        dimension->setDimensionText(each.contents);
        drawing.add(dimension);
        dimension->recomputeDimBlock();
        const std::vector<Shown> before = textsOf(*dimension);
        ASSERT_FALSE(before.empty());
        QByteArray file;
        EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());

        const dxf::Loaded again(file);
        const OdDbDimensionPtr read = OdDbDimension::cast(again.entities().front());
        ASSERT_TRUE(read);
        const std::vector<Shown> after = textsOf(*read);
        ASSERT_EQ(after.size(), before.size());
        for (std::size_t index = 0; index < before.size(); ++index) {
            SCOPED_TRACE(before[index].text);
            EXPECT_EQ(after[index].text, before[index].text);
            EXPECT_TRUE(after[index].position.isEqualTo(before[index].position, OdGeTol(1e-9)))
                << after[index].position.x << ',' << after[index].position.y;
            EXPECT_NEAR(after[index].height, before[index].height, 1e-12);
            EXPECT_NEAR(after[index].rotation, before[index].rotation, 1e-9);
        }
    }
}

TEST(DxfOlderVersions, ANoteInABlockOfTheDrafterComesOutOfR12AsItsTextsAndIsNamedAlsoInAnAnonymousOne)
{
    TestDrawing drawing;
    const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
    block->setName("*U");
    drawing->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    ASSERT_TRUE(block->isAnonymous());
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents("a note of mine");
    drawing.add(note, block->objectId());
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_THAT(leftOut[0].toStdString(), HasSubstr("holds 1 note written as texts"));
    EXPECT_THAT(file.constData(), HasSubstr("\n  1\na note of mine\n"));
}

/// The records of an ASCII file, each as its groups in the notation of the tests.
std::vector<std::string> recordsOf(const QByteArray& file)
{
    std::vector<std::string> records;
    const QByteArrayList lines = file.split('\n');
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        const QByteArray code = lines[index].trimmed();
        if (code == "0")
            records.emplace_back();
        if (!records.empty())
            records.back() += (code + ' ' + lines[index + 1].trimmed() + '|').toStdString();
    }
    return records;
}

TEST(DxfOlderVersions, R13WritesTheBlockThatPicturesAHatchAsAnAnonymousOneThatOwnsItsParts)
{
    TestDrawing drawing;
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {{0, 0}, {4, 0}, {4, 4}}, {});
    drawing.add(hatch);
    QByteArray file;
    written(drawing, file, OdDb::kDwgR13);
    const std::vector<std::string> records = recordsOf(file);
    const auto record = std::ranges::find_if(records, [](const std::string& groups) {
        return groups.starts_with("0 BLOCK_RECORD|") && groups.find("|2 *X1|") != std::string::npos;
    });
    ASSERT_NE(record, records.end()) << "a record for the block";
    const std::size_t start = std::strlen("0 BLOCK_RECORD|5 ");
    const std::string handle = record->substr(start, record->find("|330") - start);
    const auto block = std::ranges::find_if(records, [](const std::string& groups) {
        return groups.starts_with("0 BLOCK|") && groups.find("|2 *X1|") != std::string::npos;
    });
    ASSERT_NE(block, records.end());
    EXPECT_THAT(*block, testing::MatchesRegex("0 BLOCK\\|5 [0-9A-F]+\\|330 " + handle +
                                              "\\|100 AcDbEntity\\|8 0\\|100 AcDbBlockBegin\\|2 \\*X1\\|70 1\\|.*"));
    const auto solid =
        std::find_if(block, records.end(), [](const std::string& groups) { return groups.starts_with("0 SOLID|"); });
    ASSERT_NE(solid, records.end());
    EXPECT_THAT(*solid, HasSubstr("|330 " + handle + "|")) << "owned by the block's record";
}

// R12 has no hatches, so a hatch in a block goes out as a reference to a block of its parts, which the file defines
// after the drawing's own blocks. Read and written again, the file keeps its blocks in its own order.
TEST(DxfOlderVersions, AnR12FileWhoseBlockInsertsOneDefinedFurtherOnIsWrittenAgainAsItWas)
{
    TestDrawing drawing;
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {{0, 0}, {4, 0}, {4, 4}}, {});
    drawing.add(hatch, drawing.addBlock("Bracket"));
    drawing.add(makeLine({0, 0}, {1, 1}), drawing.addBlock("Hinge"));
    QByteArray first;
    written(drawing, first, OdDb::kDwgR12);
    QByteArray second;
    written(dxf::Loaded(first), second, OdDb::kDwgR12);

    // The header's handle seed is no part of this: R12 leaves out objects that reading makes anew.
    const auto blocks = [](const QByteArray& file) {
        std::vector<std::string> records = recordsOf(file);
        std::erase_if(records, [](const std::string& groups) { return !groups.starts_with("0 BLOCK|"); });
        return records;
    };
    ASSERT_THAT(blocks(first), testing::Contains(HasSubstr("|2 *X1|")));
    EXPECT_EQ(blocks(second), blocks(first));
}

// R12's records have no subclasses, so a group that no class reads, such as a newer program's, has nothing to say
// which part of the record it belongs to but the field before it. There it stays, in each record of the file, when
// the file is written again in R12 or in a later version.
TEST(DxfOlderVersions, AGroupOfAnR12RecordThatNoClassReadsKeepsItsPlaceAfterTheFieldBeforeIt)
{
    const dxf::Loaded drawing = dxf::load(
        dxf::header("AC1009") + dxf::section("ENTITIES", "0 LINE|5 20|8 0|10 0|20 0|30 0|73 1|11 1|21 1|31 0|"
                                                         "0 LINE|5 21|8 0|10 2|20 2|30 0|73 2|11 3|21 3|31 0"));
    ASSERT_EQ(drawing.warnings, "");
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR2018}) {
        SCOPED_TRACE(version);
        const std::string groups = dxf::savedGroups(drawing, version);
        EXPECT_THAT(groups, HasSubstr("|10 0.0|20 0.0|30 0.0|73 1|11 1.0|"));
        EXPECT_THAT(groups, HasSubstr("|10 2.0|20 2.0|30 0.0|73 2|11 3.0|"));
    }
}

// The solids that picture a fill lie in the hatch's own plane, also one that faces away.
TEST(DxfOlderVersions, TheSolidsOfAFillInR12LieInThePlaneOfItsHatch)
{
    TestDrawing drawing;
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setNormal({0, 0, -1});
    hatch->setElevation(2);
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {{0, 0}, {4, 0}, {4, 4}}, {});
    drawing.add(hatch);
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    const std::vector<std::string> records = recordsOf(file);
    const auto solid =
        std::ranges::find_if(records, [](const std::string& groups) { return groups.starts_with("0 SOLID|"); });
    ASSERT_NE(solid, records.end());
    EXPECT_THAT(*solid, HasSubstr("|210 0.0|220 0.0|230 -1.0|"));
    EXPECT_THAT(*solid, HasSubstr("|30 2.0|"));
}

TEST(DxfOlderVersions, ANoteThatShowsNothingBecomesNoTextInR12AndIsNotNamed)
{
    TestDrawing drawing;
    drawing.add(OdDbMText::createObject());
    QByteArray file;
    EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());
    EXPECT_EQ(std::ranges::count(recordTypes(file), "TEXT"), 0);
}

TEST(DxfOlderVersions, ASheetViewportKeepsTheDataOfOtherApplicationsInR12BesideItsView)
{
    // Only the format's own data gives way to the view.
    Mixed drawing;
    drawing->newRegApp("SURVEY");
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setViewHeight(12);
    const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
    viewport->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "SURVEY")
                           .add(OdResBuf::kDxfXdAsciiString, "station 7")
                           .add(OdResBuf::kDxfXdInteger16, 3)
                           .first());
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);

    const dxf::Loaded again(file);
    const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->viewHeight(), 12);
    const OdResBufPtr kept = read->xData("SURVEY");
    ASSERT_TRUE(kept);
    ASSERT_TRUE(kept->next());
    EXPECT_EQ(kept->next()->getString(), "station 7");
    ASSERT_TRUE(kept->next()->next());
    EXPECT_EQ(kept->next()->next()->getInt16(), 3);
}

// R12 keeps a note only as single-line texts, and a text has one style: a run in a font of its own, such as a
// diameter typed as the letter of a symbol font, keeps that font through a style that names it, else it reads as
// the letter in the note's font.
TEST(DxfOlderVersions, ARunInAFontOfItsOwnComesBackFromR12InAStyleWithThatFont)
{
    const auto stylesOf = [](const OdDbDimension& dimension) {
        std::map<std::string, OdDbObjectId> styles;
        const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::cast(dimension.dimBlockId().openObject());
        for (const OdDbObjectId part : picture->entityIds()) {
            if (const auto text = OdDbText::cast(part.openAs<OdDbEntity>()))
                styles[text->textString().toStdString()] = text->textStyle();
        }
        return styles;
    };
    const auto addStyle = [](TestDrawing& drawing, const OdString& name, const OdString& file) {
        const OdDbTextStyleTableRecordPtr style = OdDbTextStyleTableRecord::createObject();
        style->setName(name);
        style->setFileName(file);
        return OdSmartPtr<OdDbSymbolTable>(drawing->getTextStyleTableId().safeOpenObject(OdDb::kForWrite))->add(style);
    };
    const auto styleNames = [](const OdDbDatabase& database) {
        std::set<std::string> names;
        for (const OdDbObjectId id : database.getTextStyleTableId().openAs<OdDbSymbolTable>()->recordIds())
            names.insert(id.openAs<OdDbTextStyleTableRecord>()->getName().toStdString());
        return names;
    };
    const struct {
        const char* what;
        const char* styleName;
        const char* styleFile;
        bool addsStyle;
    } cases[] = {
        {"a style of the drawing has the font", "Symbols", "GDT.SHX", false},
        // The name the file would give its own style for the font is taken by one for another font.
        {"no style has it", "FONT_GDT", "romans.shx", true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        TestDrawing drawing;
        addStyle(drawing, each.styleName, each.styleFile);
        addDimension(drawing, "{\\Fgdt;n}<>");
        const std::size_t objectsBefore = drawing->allObjectIds().size();
        const std::set<std::string> namesBefore = styleNames(*drawing.database());
        QByteArray file;
        EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());
        EXPECT_EQ(drawing->allObjectIds().size(), objectsBefore) << "the drawing being saved gains no style";
        EXPECT_EQ(styleNames(*drawing.database()), namesBefore);

        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        const OdDbDimensionPtr read = OdDbDimension::cast(again.entities().front());
        ASSERT_TRUE(read);
        const auto styles = stylesOf(*read);
        ASSERT_EQ(styles.size(), 2u);
        ASSERT_TRUE(styles.contains("n"));
        ASSERT_TRUE(styles.contains("10.0000"));
        const auto symbol = styles.at("n").openAs<OdDbTextStyleTableRecord>();
        ASSERT_TRUE(symbol);
        EXPECT_EQ(QString(symbol->fileName()).toLower().remove(".shx"), "gdt");
        const auto measurement = styles.at("10.0000").openAs<OdDbTextStyleTableRecord>();
        ASSERT_TRUE(measurement);
        EXPECT_EQ(measurement->getName(), "Standard");

        std::set<std::string> namesAfter = styleNames(*again.database());
        if (each.addsStyle) {
            EXPECT_NE(symbol->getName(), each.styleName);
            EXPECT_FALSE(namesBefore.contains(symbol->getName().toStdString()));
            EXPECT_EQ(namesAfter.erase(symbol->getName().toStdString()), 1u);
        } else {
            EXPECT_EQ(symbol->getName(), each.styleName);
        }
        EXPECT_EQ(namesAfter, namesBefore) << "the file holds the drawing's styles and no more than it needs";
        EXPECT_EQ(tableCount(file, "STYLE"), std::ranges::count(recordTypes(file), "STYLE"));
    }
}

TEST(DxfOlderVersions, AStyleThatR12AddsForAFontHasANameOfTheLettersR12TakesInOne)
{
    TestDrawing drawing;
    addDimension(drawing, "{\\Fsym bols.v2;n}<>");
    QByteArray file;
    EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());

    const dxf::Loaded again(file);
    const OdDbDimensionPtr read = OdDbDimension::cast(again.entities().front());
    ASSERT_TRUE(read);
    std::vector<OdString> names;
    const OdDbBlockTableRecordPtr picture = OdDbBlockTableRecord::cast(read->dimBlockId().openObject());
    for (const OdDbObjectId part : picture->entityIds()) {
        const auto text = OdDbText::cast(part.openAs<OdDbEntity>());
        if (!text || text->textString() != "n")
            continue;
        const auto style = text->textStyle().openAs<OdDbTextStyleTableRecord>();
        ASSERT_TRUE(style);
        EXPECT_EQ(style->fileName(), "sym bols.v2");
        names.push_back(style->getName());
    }
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(QRegularExpression("^[A-Z0-9_-]+$").match(names.front()).hasMatch()) << names.front().toStdString();
}

// A record of the drawing that R12 holds as several, a lightweight polyline or the note in a dimension's picture,
// gives each of them a handle of its own, below the seed that the next handle is taken from: other programs refuse a
// file that names two records alike, and would give a later one a handle already taken.
TEST(DxfOlderVersions, R12GivesEveryRecordAHandleOfItsOwnBelowTheSeed)
{
    Mixed drawing;
    for (const double y : {0.0, 20.0, 40.0})
        addDimension(drawing, "WIDTH\\P<> \\S1/2;", y);
    // And a text style that only the file has, for a run in a font that no style of the drawing names.
    addDimension(drawing, "{\\Fgdt;n}<>", 60);
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_TRUE(file.contains("FONT_GDT"));
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_EQ(leftOut[0], "A file of version AC1009 cannot hold 1 XLINE: left out.");
    EXPECT_THAT(leftOut[1].toStdString(), HasSubstr(" 1 note written as texts, 1 other entity as its picture."))
        << "the notes of the pictures are theirs";

    const QByteArrayList lines = file.split('\n');
    std::map<std::uint64_t, int> handles;
    std::uint64_t seed = 0;
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        const int code = lines[index].trimmed().toInt();
        const QByteArray value = lines[index + 1].trimmed();
        if (code == 9 && value == "$HANDSEED") {
            // The seed's own group follows the name.
            index += 2;
            seed = lines[index + 1].trimmed().toULongLong(nullptr, 16);
        } else if (code == 5 || code == 105) {
            ++handles[value.toULongLong(nullptr, 16)];
        }
    }
    ASSERT_GT(handles.size(), 20u);
    for (const auto& [handle, count] : handles) {
        EXPECT_EQ(count, 1) << std::hex << handle;
        EXPECT_LT(handle, seed) << std::hex << handle;
    }
}

TEST(DxfOlderVersions, ASheetViewportComesBackFromR12ShowingThePartOfTheModelItShowed)
{
    // R12 keeps what a viewport shows in its extended data, which the reader takes.
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setViewCenter({40, 30});
    viewport->setViewHeight(12);
    viewport->setTwistAngle(0.5);
    drawing.add(viewport, drawing->getPaperSpaceId());
    viewport->freezeLayersInViewport({drawing->findRecord(OdDb::Table::Layer, "Walls")});
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    // Extended data of an application that the file does not register would make it unreadable to others.
    const std::string tables = sectionGroups(file, "TABLES");
    EXPECT_THAT(tables.substr(tables.find("0 APPID|")), HasSubstr("|2 ACAD|"));

    const dxf::Loaded again(file);
    OdDbViewportPtr read;
    const OdDbBlockTableRecordPtr sheet = again->getPaperSpaceId().openAs<OdDbBlockTableRecord>();
    for (const OdDbOwned& owned : sheet->entities()) {
        if (const OdDbViewportPtr each = OdDbViewport::cast(owned.open());
            each && each->centerPoint() == OdGePoint3d(5, 5, 0))
            read = each;
    }
    ASSERT_TRUE(read);
    EXPECT_EQ(read->viewCenter(), OdGePoint2d(40, 30));
    EXPECT_DOUBLE_EQ(read->viewHeight(), 12);
    EXPECT_NEAR(read->twistAngle(), 0.5, 1e-12);
    EXPECT_TRUE(read->isLayerFrozenInViewport(again->findRecord(OdDb::Table::Layer, "Walls")));
    EXPECT_EQ(read->frozenLayers().size(), 1);
}

TEST(DxfOlderVersions, ASheetViewportComesBackFromR12WithItsGridSnapAndLens)
{
    // R12 holds them in the same data as the view, and a drafter who opens the file again finds them as they were.
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setLensLength(35);
    OdDbViewportAids aids;
    aids.gridOn = true;
    aids.gridIncrement = {2, 3};
    aids.snapOn = true;
    aids.snapIncrement = {0.25, 0.5};
    aids.snapBase = {1, 2};
    aids.circleSides = 500;
    aids.ucsIconVisible = false;
    aids.ucsFollow = true;
    aids.snapIsometric = true;
    aids.snapIsoPair = 1;
    aids.snapAngle = OdGe::toRadians(15);
    viewport->setAids(aids);
    const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);

    const dxf::Loaded again(file);
    const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
    ASSERT_TRUE(read);
    EXPECT_DOUBLE_EQ(read->lensLength(), 35);
    EXPECT_TRUE(read->aids().gridOn);
    EXPECT_EQ(read->aids().gridIncrement, OdGeVector2d(2, 3));
    EXPECT_TRUE(read->aids().snapOn);
    EXPECT_EQ(read->aids().snapIncrement, OdGeVector2d(0.25, 0.5));
    EXPECT_EQ(read->aids().snapBase, OdGePoint2d(1, 2));
    EXPECT_EQ(read->aids().circleSides, 500);
    EXPECT_FALSE(read->aids().ucsIconVisible);
    EXPECT_TRUE(read->aids().ucsFollow);
    EXPECT_EQ(read->viewMode(), OdDbViewport::kUcsFollow);
    // The isometric plane, which a file saved again had lost, and the rest: all that R12 holds of the aids.
    EXPECT_EQ(read->aids().snapIsoPair, 1);
    EXPECT_TRUE(read->aids() == aids);
}

// Once read, the view data of R12 is the viewport's own view: a view changed after that is the one that a file of a
// later version holds and gives back.
TEST(DxfOlderVersions, ASheetViewportFromR12KeepsTheViewItWasChangedToThroughALaterVersion)
{
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setViewCenter({40, 30});
    const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);

    const dxf::Loaded r12(file);
    {
        const OdDbViewportPtr read = r12.id(id.getHandle().ascii()).safeOpenObject(OdDb::kForWrite);
        ASSERT_EQ(read->viewCenter(), OdGePoint2d(40, 30));
        read->setViewCenter({-15, 25});
        OdDbViewportAids aids = read->aids();
        aids.gridOn = true;
        read->setAids(aids);
    }
    const dxf::Loaded later(dxf::saved(r12));
    const OdDbViewportPtr read = OdDbViewport::cast(later.id(id.getHandle().ascii()).openObject());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->viewCenter(), OdGePoint2d(-15, 25));
    EXPECT_TRUE(read->aids().gridOn);
}

// Each version keeps a sheet viewport's drawing aids; R12 has no place for the grid's major lines
// and display, nor for a coordinate system of the viewport's own.
TEST(DxfOlderVersions, ASheetViewportComesBackWithItsAidsFromEachVersion)
{
    OdDbViewportAids aids;
    aids.gridOn = true;
    aids.gridIncrement = {2, 3};
    aids.gridMajor = 10;
    aids.gridDisplay = OdDbViewportAids::kSubdivided;
    aids.snapOn = true;
    aids.snapIncrement = {0.25, 0.5};
    aids.snapBase = {1, 2};
    aids.snapAngle = OdGe::toRadians(15);
    aids.circleSides = 500;
    aids.ucsIconVisible = false;
    aids.ucsIconAtOrigin = false;
    aids.ucsPerViewport = false;
    OdDbViewportAids inR12 = aids;
    inR12.gridMajor = OdDbViewportAids().gridMajor;
    inR12.gridDisplay = OdDbViewportAids().gridDisplay;
    inR12.ucsPerViewport = OdDbViewportAids().ucsPerViewport;
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR2018}) {
        SCOPED_TRACE(::testing::Message() << "version " << version);
        Mixed drawing;
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({5, 5, 0});
        viewport->setWidth(8);
        viewport->setHeight(6);
        viewport->setAids(aids);
        const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
        QByteArray file;
        written(drawing, file, version);

        const dxf::Loaded again(file);
        const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
        ASSERT_TRUE(read);
        const OdDbViewportAids& expected = version == OdDb::kDwgR12 ? inR12 : aids;
        EXPECT_EQ(read->aids().snapBase, expected.snapBase);
        EXPECT_EQ(read->aids().gridIncrement, expected.gridIncrement);
        EXPECT_EQ(read->aids().gridMajor, expected.gridMajor);
        EXPECT_EQ(read->aids().ucsPerViewport, expected.ucsPerViewport);
        EXPECT_TRUE(read->aids() == expected);
    }
}

// A viewport turned off stays off: R12, which has no status of a viewport, says so by its stacking number 0.
TEST(DxfOlderVersions, ASheetViewportTurnedOffComesBackOffFromEachVersion)
{
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR2018}) {
        for (const bool on : {true, false}) {
            SCOPED_TRACE(::testing::Message() << "version " << version << (on ? ", on" : ", off"));
            Mixed drawing;
            const OdDbViewportPtr viewport = OdDbViewport::createObject();
            viewport->setCenterPoint({5, 5, 0});
            viewport->setWidth(8);
            viewport->setHeight(6);
            viewport->setOn(on);
            const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
            QByteArray file;
            written(drawing, file, version);

            const dxf::Loaded again(file);
            const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
            ASSERT_TRUE(read);
            EXPECT_EQ(read->isOn(), on);
        }
    }
}

/// The file with other view data in place of that written for the viewport of the handle, as another program or an
/// earlier release may have written it.
QByteArray withViewData(const QByteArray& file, const QByteArray& handle, const QByteArray& groups)
{
    const QByteArrayList lines = file.split('\n');
    QByteArray edited;
    QByteArray record;
    bool skipping = false;
    for (int index = 0; index + 1 < lines.size(); index += 2) {
        const QByteArray code = lines[index].trimmed();
        const QByteArray value = lines[index + 1].trimmed();
        if (code == "0") {
            record.clear();
            skipping = false;
        } else if (code == "5") {
            record = value;
        } else if (code == "1000" && value == "MVIEW" && record == handle) {
            edited += dxf::fileOf(groups);
            skipping = true;
        }
        if (!skipping)
            edited += lines[index] + '\n' + lines[index + 1] + '\n';
    }
    return edited;
}

TEST(DxfOlderVersions, ASheetViewportFromR12TakesWhatItsViewDataHoldsAndKeepsTheRestAsItWas)
{
    // Points and view, then the integers from the data's version on, then the aids' reals.
    const QByteArray view = "1000 MVIEW|1002 {|1070 16|1010 1.0|1020 2.0|1030 0.0|1010 0.0|1020 0.0|1030 1.0|"
                            "1040 0.0|1040 12.0|1040 40.0|1040 30.0|1040 35.0|";
    const QByteArray frozen = "1002 {|1002 }|1002 }";
    OdDbViewportAids full;
    full.circleSides = 100;
    full.ucsIconVisible = true;
    full.ucsIconAtOrigin = false;
    full.gridOn = true;
    full.snapIsoPair = 2;
    full.snapAngle = OdGe::toRadians(30);
    full.snapBase = {1, 2};
    full.snapIncrement = {0.5, 0.25};
    full.gridIncrement = {5, 10};
    const struct {
        const char* what;
        QByteArray data;
        double front;
        double back;
        int mode;
        OdDbViewportAids aids;
        OdGePoint2d center = {40, 30};
        double lens = 35;
    } cases[] = {
        {"clipped in perspective, the icon shown at the corner, grid on, the right isometric plane kept with isometric "
         "snap off",
         view +
             "1040 2.5|1040 -4.0|1070 7|1070 100|1070 1|1070 1|1070 0|1070 1|1070 0|1070 2|"
             "1040 30.0|1040 1.0|1040 2.0|1040 0.5|1040 0.25|1040 5.0|1040 10.0|1070 0|" +
             frozen,
         2.5, -4, OdDbViewport::kPerspective | OdDbViewport::kFrontClip | OdDbViewport::kBackClip, full},
        {"of an earlier release, the view alone", view + frozen, 0, 0, 0, OdDbViewportAids()},
        // Nothing of it is taken then: the viewport keeps what it has without the data.
        {"cut short before the view's centre",
         "1000 MVIEW|1002 {|1070 16|1010 1.0|1020 2.0|1030 0.0|1010 0.0|1020 0.0|1030 1.0|1040 0.0|1040 12.0|" + frozen,
         0, 0, 0, OdDbViewportAids(), OdGePoint2d(), 50},
        {"without its points", "1000 MVIEW|1002 {|1070 16|1040 0.0|1040 12.0|1040 40.0|1040 30.0|1040 35.0|" + frozen,
         0, 0, 0, OdDbViewportAids(), OdGePoint2d(), 50},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Mixed drawing;
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({5, 5, 0});
        viewport->setWidth(8);
        viewport->setHeight(6);
        const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
        QByteArray file;
        written(drawing, file, OdDb::kDwgR12);
        const QByteArray handle = id.getHandle().ascii().toLatin1();
        const QByteArray edited = withViewData(file, handle, each.data);
        ASSERT_NE(edited, file) << "the viewport's view data is replaced";

        const dxf::Loaded again(edited);
        const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
        ASSERT_TRUE(read);
        EXPECT_EQ(read->viewCenter(), each.center);
        EXPECT_DOUBLE_EQ(read->lensLength(), each.lens);
        EXPECT_TRUE(read->aids() == each.aids);
        EXPECT_EQ(read->aids().snapIsoPair, each.aids.snapIsoPair);
        EXPECT_EQ(read->aids().snapIsometric, each.aids.snapIsometric);
        EXPECT_EQ(read->aids().ucsIconAtOrigin, each.aids.ucsIconAtOrigin);
        // Taken for the viewport's own, the clipping and the mode stay through a later version.
        const dxf::Loaded later(dxf::saved(again));
        for (const OdDbViewportPtr& viewportRead :
             {read, OdDbViewportPtr(OdDbViewport::cast(later.id(id.getHandle().ascii()).openObject()))}) {
            ASSERT_TRUE(viewportRead);
            EXPECT_DOUBLE_EQ(viewportRead->frontClipDistance(), each.front);
            EXPECT_DOUBLE_EQ(viewportRead->backClipDistance(), each.back);
            EXPECT_EQ(viewportRead->viewMode(), each.mode);
        }
    }
}

TEST(DxfOlderVersions, R12WritesTheAidsOfASheetViewportInThePlacesOfItsViewData)
{
    // After the view's reals come, each in its place, the view's mode, the circle's sides, fast zoom, the coordinate
    // icon (1 shown, 2 at the origin), snap, grid, isometric snap, its plane and hidden lines in plots: other
    // readers take them by their order.
    const struct {
        const char* what;
        bool snap;
        bool grid;
        bool iconShown;
        bool iconAtOrigin;
        std::vector<int> integers;
    } cases[] = {
        {"snap and a shown icon", true, false, true, false, {16, 0, 500, 1, 1, 1, 0, 0, 0, 0}},
        {"grid and an icon at the origin", false, true, false, true, {16, 0, 500, 1, 2, 0, 1, 0, 0, 0}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        Mixed drawing;
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({5, 5, 0});
        viewport->setWidth(8);
        viewport->setHeight(6);
        OdDbViewportAids aids;
        aids.snapOn = each.snap;
        aids.gridOn = each.grid;
        aids.ucsIconVisible = each.iconShown;
        aids.ucsIconAtOrigin = each.iconAtOrigin;
        aids.circleSides = 500;
        viewport->setAids(aids);
        drawing.add(viewport, drawing->getPaperSpaceId());
        QByteArray file;
        written(drawing, file, OdDb::kDwgR12);

        const std::string entities = sectionGroups(file, "ENTITIES");
        const std::size_t data = entities.find("1000 MVIEW|", entities.find("0 VIEWPORT|"));
        ASSERT_NE(data, std::string::npos) << entities;
        std::vector<int> integers;
        std::istringstream groups(entities.substr(data, entities.find("|0 ", data) - data));
        for (std::string group; std::getline(groups, group, '|');) {
            if (group.starts_with("1070 "))
                integers.push_back(std::stoi(group.substr(5)));
        }
        EXPECT_EQ(integers, each.integers);
    }
}

TEST(DxfOlderVersions, R12WritesTheLayersFrozenInASheetViewportInAListOfTheirOwnAtTheEndOfItsViewData)
{
    // Other readers take the names between the inner braces as the frozen layers, and the outer ones as the data's end.
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    drawing.add(viewport, drawing->getPaperSpaceId());
    viewport->freezeLayersInViewport({drawing->findRecord(OdDb::Table::Layer, "Walls")});
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);

    const std::string entities = sectionGroups(file, "ENTITIES");
    const std::size_t data = entities.find("1000 MVIEW|", entities.find("0 VIEWPORT|"));
    ASSERT_NE(data, std::string::npos) << entities;
    const std::string view = entities.substr(data, entities.find("|0 ", data) - data);
    EXPECT_TRUE(view.starts_with("1000 MVIEW|1002 {|1070 16|1010 ")) << view;
    EXPECT_TRUE(view.ends_with("|1070 0|1002 {|1003 Walls|1002 }|1002 }|")) << view;
}

// A viewport read from an earlier R12 file may still hold a view in the data of the format's application: the view
// written takes its place, so that the file holds one, the viewport's own.
TEST(DxfOlderVersions, ASheetViewportWrittenForR12HoldsItsOwnViewInPlaceOfOneKeptBefore)
{
    Mixed drawing;
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setViewCenter({40, 30});
    viewport->setViewHeight(12);
    const OdDbObjectId id = drawing.add(viewport, drawing->getPaperSpaceId());
    viewport->setXData(OdResBufBuilder()
                           .add(OdResBuf::kDxfRegAppName, "ACAD")
                           .add(OdResBuf::kDxfXdAsciiString, "MVIEW")
                           .add(OdResBuf::kDxfXdControlString, "{")
                           .add(OdResBuf::kDxfXdInteger16, 16)
                           .add(OdResBuf::kDxfXdXCoord, OdGePoint3d(0, 0, 0))
                           .add(OdResBuf::kDxfXdXCoord, OdGePoint3d(0, 0, 1))
                           .add(OdResBuf::kDxfXdReal, 0.0)
                           .add(OdResBuf::kDxfXdReal, 99.0)
                           .add(OdResBuf::kDxfXdReal, -7.0)
                           .add(OdResBuf::kDxfXdReal, -8.0)
                           .add(OdResBuf::kDxfXdReal, 50.0)
                           .add(OdResBuf::kDxfXdControlString, "}")
                           .first());
    QByteArray file;
    written(drawing, file, OdDb::kDwgR12);
    const std::string entities = sectionGroups(file, "ENTITIES");
    const std::size_t begin = entities.find("0 VIEWPORT|67 1|8 0|10 5.0|20 5.0|");
    ASSERT_NE(begin, std::string::npos);
    const std::string record = entities.substr(begin, entities.find("|0 ", begin + 1) - begin);
    EXPECT_EQ(record.find("|1001 ACAD|"), record.rfind("|1001 ACAD|")) << record;

    const dxf::Loaded again(file);
    EXPECT_EQ(again.warnings, "");
    const OdDbViewportPtr read = OdDbViewport::cast(again.id(id.getHandle().ascii()).openObject());
    ASSERT_TRUE(read);
    EXPECT_EQ(read->viewCenter(), OdGePoint2d(40, 30));
    EXPECT_EQ(read->viewHeight(), 12);
}

TEST(DxfOlderVersions, APolylineWrittenForAnOldVersionComesBackWithItsShape)
{
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR13}) {
        SCOPED_TRACE(version);
        const Mixed drawing;
        QByteArray file;
        written(drawing, file, version);
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(again->version(), version);
        const std::vector<OdDbEntityPtr> entities = again.entities();
        ASSERT_GE(entities.size(), 2u);
        EXPECT_TRUE(OdDbLine::cast(entities[0]));
        const OdDb2dPolylinePtr polyline = OdDb2dPolyline::cast(entities[1]);
        ASSERT_TRUE(polyline);
        EXPECT_TRUE(polyline->isClosed());
        EXPECT_EQ(polyline->layer(), "Walls");
        const std::vector<OdDb2dVertexPtr> vertices = polyline->openVertices();
        ASSERT_EQ(vertices.size(), 3u);
        EXPECT_EQ(vertices[0]->position(), OdGePoint3d(0, 0, 0));
        EXPECT_EQ(vertices[0]->bulge(), 0.5);
        EXPECT_EQ(vertices[1]->position(), OdGePoint3d(4, 0, 0));
        EXPECT_EQ(vertices[1]->startWidth(), 0.25);
        EXPECT_EQ(vertices[1]->endWidth(), 0.75);
        EXPECT_EQ(vertices[2]->layer(), "Walls");
    }
}

// Written for R12 as an old polyline and read back, a lightweight one of every shape comes back as it was: one width
// for all, widths of each segment, arcs either way round, the arc that closes it, its height, thickness and normal.
TEST(DxfOlderVersions, R12GivesBackALightweightPolylineOfEveryShape)
{
    struct Row {
        const char* name;
        std::function<void(OdDbPolyline&)> shape;
    };
    const Row rows[] = {
        {"closed of one width",
         [](OdDbPolyline& polyline) {
             polyline.addVertexAt(0, {0, 0});
             polyline.addVertexAt(1, {4, 0});
             polyline.addVertexAt(2, {4, 3});
             polyline.setConstantWidth(0.5);
             polyline.setClosed(true);
         }},
        {"open with widths of each segment and arcs either way",
         [](OdDbPolyline& polyline) {
             polyline.addVertexAt(0, {0, 0}, 0.5, 0.25, 0.75);
             polyline.addVertexAt(1, {4, 0}, -1, 0.75, 0);
             polyline.addVertexAt(2, {4, 3}, 0, 0, 0.125);
             polyline.addVertexAt(3, {8, 3});
         }},
        {"closed by an arc, raised, thick and upside down",
         [](OdDbPolyline& polyline) {
             polyline.addVertexAt(0, {0, 0}, 0.25);
             polyline.addVertexAt(1, {4, 0});
             polyline.addVertexAt(2, {4, 3}, -0.5);
             polyline.setClosed(true);
             polyline.setElevation(2.5);
             polyline.setThickness(1.5);
             polyline.setNormal(-OdGeVector3d::kZAxis);
         }},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TestDrawing drawing;
        const OdDbPolylinePtr original = OdDbPolyline::createObject();
        row.shape(*original);
        drawing.add(original);
        QByteArray file;
        EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        ASSERT_EQ(again.entities().size(), 1u);
        const OdDb2dPolylinePtr old = OdDb2dPolyline::cast(again.entities().front());
        ASSERT_TRUE(old);
        const OdDbPolylinePtr back = OdDbPolyline::createObject();
        odCheck(back->convertFrom(old, false));

        EXPECT_EQ(back->isClosed(), original->isClosed());
        EXPECT_EQ(back->elevation(), original->elevation());
        EXPECT_EQ(back->thickness(), original->thickness());
        EXPECT_EQ(back->normal(), original->normal());
        EXPECT_EQ(back->getConstantWidth(), original->getConstantWidth());
        ASSERT_EQ(back->numVerts(), original->numVerts());
        for (int index = 0; index < original->numVerts(); ++index) {
            SCOPED_TRACE(index);
            OdGePoint3d point;
            OdGePoint3d wanted;
            back->getPointAt(index, point);
            original->getPointAt(index, wanted);
            EXPECT_EQ(point, wanted);
            EXPECT_EQ(back->getBulgeAt(index), original->getBulgeAt(index));
            double start = 0;
            double end = 0;
            double wantedStart = 0;
            double wantedEnd = 0;
            back->getWidthsAt(index, start, end);
            original->getWidthsAt(index, wantedStart, wantedEnd);
            EXPECT_EQ(start, wantedStart);
            EXPECT_EQ(end, wantedEnd);
        }
    }
}

TEST(DxfOlderVersions, R14KeepsWhatItHoldsAndLosesOnlyLineweights)
{
    const Mixed drawing;
    OdDbEntity::cast(drawing.entityIds()[0].safeOpenObject(OdDb::kForWrite))
        ->setLineWeight(static_cast<OdDb::LineWeight>(50));
    QByteArray file;
    EXPECT_TRUE(written(drawing, file, OdDb::kDwgR14).empty());
    EXPECT_FALSE(hasCode(file, 370));
    const std::vector<std::string> types = recordTypes(file);
    for (const char* kept : {"LWPOLYLINE", "ELLIPSE", "XLINE", "MTEXT", "LAYOUT"})
        EXPECT_GE(std::ranges::count(types, kept), 1) << kept;
    const dxf::Loaded again(file);
    EXPECT_EQ(again.warnings, "");
    EXPECT_EQ(again->version(), OdDb::kDwgR14);
    EXPECT_EQ(again.entities().size(), 5u);
}

TEST(DxfOlderVersions, TheElevationsOfTheModelAndTheSheetComeBackFromEachVersion)
{
    // An older version holds them in its header alone, which reading gives to the model's view and the sheet's.
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR14, OdDb::kDwgR2018}) {
        SCOPED_TRACE(version);
        Mixed drawing;
        drawing->setCurrentLayout(OdDbBlockTableRecordPtr(drawing->getPaperSpaceId().safeOpenObject())->getLayoutId());
        drawing->set(OdVar::ELEVATION, 3.0);
        drawing->set(OdVar::TILEMODE, true);
        drawing->set(OdVar::ELEVATION, 1.5);
        QByteArray file;
        written(drawing, file, version);
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(again->get(OdVar::ELEVATION), 1.5);
        EXPECT_EQ(again->get(OdVar::PELEVATION), 3.0);
        QByteArray second;
        written(again, second, version);
        EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(),
                  file.mid(file.indexOf("ENTITIES")).toStdString());
    }
}

TEST(DxfOlderVersions, AGroupHoldsOnlyTheMembersThatTheVersionHolds)
{
    // R13 has no hatch, so the file leaves it out, and with it the group's reference to it, which reading would drop.
    Mixed drawing;
    const OdDbObjectId line = drawing.entityIds()[0];
    const OdDbObjectId hatch = drawing.add(OdDbHatch::createObject());
    const OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbDictionaryPtr(drawing->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite))->setAt("Parts", group);
    group->append({line, hatch});
    QByteArray file;
    written(drawing, file, OdDb::kDwgR13);
    EXPECT_THAT(file.toStdString(), Not(HasSubstr("340\n0\n")));
    const dxf::Loaded again(file);
    const OdDbGroupPtr read =
        OdDbDictionaryPtr(again->getGroupDictionaryId().safeOpenObject())->getAt("Parts").safeOpenObject();
    EXPECT_EQ(read->numEntities(), 1u);
    QByteArray second;
    written(again, second, OdDb::kDwgR13);
    EXPECT_EQ(second.mid(second.indexOf("OBJECTS")).toStdString(), file.mid(file.indexOf("OBJECTS")).toStdString());
}

TEST(DxfOlderVersions, R12NamesTheGroupsItLeavesOut)
{
    // R12 has no groups; a drafter who saves in it is told, as of the entities it cannot hold.
    Mixed drawing;
    const OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbDictionaryPtr(drawing->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite))->setAt("Parts", group);
    group->append({drawing.entityIds()[0]});
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(leftOut.size(), 2);
    EXPECT_THAT(leftOut[0].toStdString(), HasSubstr("XLINE"));
    EXPECT_THAT(leftOut[0].toLower().toStdString(), HasSubstr("1 group"));
}

TEST(DxfOlderVersions, R12NamesTheSheetsItLeavesOutAndTheOneItRenames)
{
    // R12 holds one sheet, the current one, and no name for it: a drafter is told which sheets are gone, and under
    // which name the kept one comes back, also when they held nothing.
    TestDrawing drawing;
    const OdDbObjectId bracket = drawing->createLayout("Bracket");
    drawing->setCurrentLayout(bracket);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    drawing.add(viewport, drawing->getPaperSpaceId());
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(leftOut.size(), 2);
    EXPECT_EQ(leftOut[0], "A file of version AC1009 cannot hold 2 sheets (\"Layout1\", \"Layout2\"): left out.");
    EXPECT_EQ(leftOut[1], "A file of version AC1009 holds the sheet \"Bracket\" as \"Layout1\". Opened again they "
                          "are what they were written as: a round trip through this version is not lossless.");
    const dxf::Loaded again(file);
    const OdDbDictionaryPtr layouts = again.database()->getLayoutDictionaryId().openAs<OdDbDictionary>();
    EXPECT_TRUE(layouts->has("Layout1"));
    EXPECT_FALSE(layouts->has("Bracket"));

    // A drawing whose first sheet is current and whose other sheets are empty comes back as a new drawing would, and
    // the file says nothing of sheets; a line on another sheet is lost with it, and names it.
    TestDrawing plain;
    EXPECT_TRUE(written(plain, file, OdDb::kDwgR12).empty());
    const OdDbObjectId second = plain->getLayoutDictionaryId()
                                    .openAs<OdDbDictionary>()
                                    ->getAt("Layout2")
                                    .openAs<OdDbLayout>()
                                    ->getBlockTableRecordId();
    plain.add(makeLine({0, 0}, {1, 1}), second);
    const OdStringArray lost = written(plain, file, OdDb::kDwgR12);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0],
              "A file of version AC1009 cannot hold 1 sheet (\"Layout2\"), 1 entities of other sheets: left out.");
}

TEST(DxfOlderVersions, R12LeavesOutOnlyTheEntitiesOfOtherSheetsThatAreNotErased)
{
    // An erased entity is in no file: a sheet whose entities are all erased is as empty as a new drawing's.
    TestDrawing drawing;
    const OdDbObjectId second = drawing->getLayoutDictionaryId()
                                    .openAs<OdDbDictionary>()
                                    ->getAt("Layout2")
                                    .openAs<OdDbLayout>()
                                    ->getBlockTableRecordId();
    const OdDbObjectId erased = drawing.add(makeLine({0, 0}, {1, 1}), second);
    erased.openAs<OdDbEntity>(OdDb::kForWrite)->erase();
    QByteArray file;
    EXPECT_THAT(written(drawing, file, OdDb::kDwgR12), testing::IsEmpty());

    drawing.add(makeLine({0, 0}, {2, 2}), second);
    const OdStringArray lost = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost[0],
              "A file of version AC1009 cannot hold 1 sheet (\"Layout2\"), 1 entities of other sheets: left out.");
}

TEST(DxfOlderVersions, R12NamesTheClipBoundariesOfViewportsAndTheFillsBehindDimensionTextsItLeavesOut)
{
    // R12 clips a viewport to its rectangle and has no fill behind a dimension's text: a drafter is told of each kind
    // once, with the number of viewports and dimensions that lose it, and not of those that had none.
    TestDrawing drawing;
    for (const bool clipped : {true, false, true}) {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({5, 5, 0});
        viewport->setWidth(8);
        viewport->setHeight(6);
        drawing.add(viewport, drawing->getPaperSpaceId());
        if (!clipped)
            continue;
        const OdDbCirclePtr circle = OdDbCircle::createObject();
        circle->setCenter({5, 5, 0});
        circle->setRadius(2);
        viewport->setNonRectClipEntityId(drawing.add(circle, drawing->getPaperSpaceId()));
    }
    // Filled with the background, with a colour of its own, and not filled.
    for (const int fill : {1, 2, 0})
        addDimension(drawing)->setDimtfill(fill);
    QByteArray file;
    const OdStringArray leftOut = written(drawing, file, OdDb::kDwgR12);
    ASSERT_EQ(leftOut.size(), 1u);
    EXPECT_EQ(leftOut[0],
              "A file of version AC1009 cannot hold 2 clip boundaries of viewports, 2 fills behind the texts "
              "of dimensions: left out.");

    // A later version holds both, and says nothing of them.
    QByteArray later;
    EXPECT_TRUE(written(drawing, later, OdDb::kDwgR2007).empty());
}

TEST(DxfOlderVersions, ADrawOrderHoldsOnlyTheEntitiesThatTheVersionHolds)
{
    // A line drawn over a hatch, which R13 cannot hold; the file leaves the hatch out, and with it its place in the
    // order, which reading would drop.
    const dxf::Loaded drawing = dxf::load(
        dxf::header("AC1032") +
        dxf::section("TABLES", "0 TABLE|2 BLOCK_RECORD|0 BLOCK_RECORD|5 1F|102 {ACAD_XDICTIONARY|360 A0|102 }|"
                               "100 AcDbSymbolTableRecord|100 AcDbBlockTableRecord|2 *Model_Space|0 ENDTAB") +
        dxf::section("ENTITIES", "0 LINE|5 B1|100 AcDbEntity|8 0|100 AcDbLine|10 0|20 0|30 0|11 5|21 0|31 0|"
                                 "0 HATCH|5 B2|100 AcDbEntity|8 0|100 AcDbHatch|10 0|20 0|30 0|210 0|220 0|230 1|"
                                 "2 SOLID|70 1|71 0|91 0|75 0|76 1|98 0") +
        dxf::section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|"
                                "0 DICTIONARY|5 A0|330 1F|100 AcDbDictionary|3 ACAD_SORTENTS|350 A1|"
                                "0 SORTENTSTABLE|5 A1|330 A0|100 AcDbSortentsTable|330 1F|331 B2|5 1|331 B1|5 B3"));
    ASSERT_EQ(drawing.warnings, "");
    QByteArray file;
    written(drawing, file, OdDb::kDwgR13);
    const std::string objects = file.mid(file.indexOf("OBJECTS")).toStdString();
    EXPECT_THAT(objects, HasSubstr("331\nB1\n"));
    EXPECT_THAT(objects, Not(HasSubstr("331\n0\n")));
    const dxf::Loaded again(file);
    ASSERT_EQ(again.warnings, "");
    QByteArray second;
    written(again, second, OdDb::kDwgR13);
    EXPECT_EQ(second.mid(second.indexOf("OBJECTS")).toStdString(), file.mid(file.indexOf("OBJECTS")).toStdString());
}

TEST(DxfOlderVersions, TheNamedSystemsOfTheModelAndTheSheetComeBackFromEachVersion)
{
    // An older version names them in its header alone, as it holds the elevations.
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR14, OdDb::kDwgR2018}) {
        SCOPED_TRACE(version);
        Mixed drawing;
        const auto addSystem = [&](const OdString& name, const OdGePoint3d& origin) {
            const OdDbUCSTableRecordPtr record = OdDbUCSTableRecord::createObject();
            record->setName(name);
            record->setUcs({origin, OdGeVector3d::kYAxis, -OdGeVector3d::kXAxis});
            return drawing->getUCSTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
        };
        odDbSetUCSNAME(*drawing.database(), addSystem("Bench", {1, 2, 0}));
        drawing->setCurrentLayout(OdDbBlockTableRecordPtr(drawing->getPaperSpaceId().safeOpenObject())->getLayoutId());
        odDbSetPUCSNAME(*drawing.database(), addSystem("Title", {5, 0, 0}));
        drawing->set(OdVar::TILEMODE, true);
        QByteArray file;
        written(drawing, file, version);
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        const auto nameOf = [](OdDbObjectId id) {
            const auto record = id.openAs<OdDbUCSTableRecord>();
            return record ? record->getName().toStdString() : std::string("(none)");
        };
        EXPECT_EQ(nameOf(again->get(OdVar::UCSNAME)), "Bench");
        EXPECT_EQ(nameOf(again->get(OdVar::PUCSNAME)), "Title");
        EXPECT_EQ(again->get(OdVar::UCSORG), OdGePoint3d(1, 2, 0));
        EXPECT_EQ(again->get(OdVar::PUCSORG), OdGePoint3d(5, 0, 0));
    }
}

// An older version holds the model's system in its header alone, and the side it looks from in the view's record.
TEST(DxfOlderVersions, TheSideTheModelsSystemLooksFromComesBackFromEachVersion)
{
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR14, OdDb::kDwgR2018}) {
        SCOPED_TRACE(version);
        Mixed drawing;
        OdDbViewportTableRecord::cast(drawing->activeViewportId().safeOpenObject(OdDb::kForWrite))
            ->setOrthographicUcs(OdDb::kFrontView);
        ASSERT_EQ(drawing->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
        QByteArray file;
        written(drawing, file, version);
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(again->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
        EXPECT_EQ(again->get(OdVar::UCSYDIR), OdGeVector3d::kZAxis);
    }
}

// A version before R2000 cannot tell what the variables of a newer file hold, so it leaves out those it does not know;
// R2000 and later keep them from any file. The numbers of the format's release belong to its version alone.
TEST(DxfOlderVersions, AVersionKeepsTheUnknownVariablesOfAFileWhoseCodesItHolds)
{
    struct Row {
        const char* read;
        OdDb::DwgVersion written;
        bool keepsUnknown;
        bool keepsRelease;
    };
    const Row rows[] = {
        {"AC1032", OdDb::kDwgR2018, true, true}, {"AC1032", OdDb::kDwgR2000, true, false},
        {"AC1032", OdDb::kDwgR14, false, false}, {"AC1032", OdDb::kDwgR12, false, false},
        {"AC1014", OdDb::kDwgR14, true, true},   {"AC1014", OdDb::kDwgR2018, true, false},
        {"AC1009", OdDb::kDwgR12, true, true},
    };
    for (const auto& [read, version, keepsUnknown, keepsRelease] : rows) {
        SCOPED_TRACE(testing::Message() << read << " written as " << version);
        const dxf::Loaded drawing = dxf::load(dxf::section(
            "HEADER", QByteArray("9 $ACADVER|1 ") + read + "|9 $ACADMAINTVER|70 105|9 $NOVELTY|10 1.5|20 2.5"));
        ASSERT_EQ(drawing.warnings, "");
        QByteArray file;
        written(drawing, file, version);
        const std::string header = sectionGroups(file, "HEADER");
        EXPECT_EQ(header.find("9 $NOVELTY|10 1.5|20 2.5|") != std::string::npos, keepsUnknown) << header;
        EXPECT_EQ(header.find("9 $ACADMAINTVER|70 105|") != std::string::npos, keepsRelease);
        EXPECT_EQ(dxf::Loaded(file).warnings, "");
    }
}

TEST(DxfOlderVersions, PrecisionRoundsTheRealsOfAsciiOnly)
{
    const struct {
        int precision;
        const char* third;
        const char* quarters;
    } cases[] = {
        {0, "\n0.0\n", "\n2.0\n"},
        {3, "\n0.333\n", "\n2.25\n"},
        {5, "\n0.33333\n", "\n2.25\n"},
        {16, "\n0.3333333333333333\n", "\n2.25\n"},
    };
    for (const auto& [precision, third, quarters] : cases) {
        SCOPED_TRACE(precision);
        TestDrawing drawing;
        drawing.addLine({1.0 / 3, -1e-9}, {2.25, 1e20});
        QByteArray file;
        written(drawing, file, OdDb::kDwgR2018, OdDb::kDxf, precision);
        EXPECT_THAT(file.constData(), HasSubstr(third));
        EXPECT_THAT(file.constData(), HasSubstr(quarters));
        EXPECT_THAT(file.constData(), HasSubstr("\n1e+20\n"));
        EXPECT_THAT(file.constData(), Not(HasSubstr("-0.0\n")));
    }
    TestDrawing drawing;
    drawing.addLine({1.0 / 3, 0}, {2, 2});
    QByteArray binary;
    written(drawing, binary, OdDb::kDwgR2018, OdDb::kDxb, 3);
    const dxf::Loaded again(binary);
    EXPECT_EQ(OdDbLine::cast(again.entities().at(0))->startPoint().x, 1.0 / 3);
}

// Rounded, a real keeps one nought after its point where it has no other places, and nought has no sign.
TEST(DxfOlderVersions, PrecisionWritesARoundedRealWithADigitOnEachSideOfItsPoint)
{
    struct Row {
        int precision;
        double value;
        const char* written;
    };
    const Row rows[] = {
        {3, 2.0004, "2.0"}, {1, 9.96, "10.0"},   {3, -0.0004, "0.0"},  {2, -2.004, "-2.0"},
        {0, 2.6, "3.0"},    {4, 0.125, "0.125"}, {2, -0.126, "-0.13"}, {6, 1200.5, "1200.5"},
    };
    for (const auto& [precision, value, text] : rows) {
        SCOPED_TRACE(testing::Message() << value << " to " << precision << " places");
        TestDrawing drawing;
        drawing.addLine({value, 0}, {0, 0});
        QByteArray file;
        written(drawing, file, OdDb::kDwgR2018, OdDb::kDxf, precision);
        const qsizetype at = file.indexOf("\nAcDbLine\n 10\n");
        ASSERT_GE(at, 0);
        const qsizetype begin = at + qstrlen("\nAcDbLine\n 10\n");
        EXPECT_EQ(file.mid(begin, file.indexOf('\n', begin) - begin).toStdString(), text);
    }
}

/// Each scale of the drawing's list: its name, and its paper and drawing units.
std::map<std::string, std::pair<double, double>> scalesOf(const TestDrawing& drawing)
{
    std::map<std::string, std::pair<double, double>> scales;
    const OdDbDictionaryPtr list = drawing->getScaleListDictionaryId().safeOpenObject();
    for (const auto& [key, entry] : list->entries()) {
        const OdDbScalePtr scale = entry.id().safeOpenObject();
        scales[scale->scaleName().toStdString()] = {scale->paperUnits(), scale->drawingUnits()};
    }
    return scales;
}

TEST(DxfOlderVersions, ScalesKeepTheirUnitsExactlyAtAnyPrecision)
{
    // Rounded to the places asked for, 1/128" = 1'-0" would read back as 0 to 12, which is no scale, and
    // 1/16" = 1'-0" as another scale.
    TestDrawing drawing;
    drawing.addLine({1.0 / 3, 0}, {2, 2});
    const auto scales = scalesOf(drawing);
    ASSERT_EQ(scales.at(R"(1/128" = 1'-0")"), std::pair(1.0 / 128, 12.0));
    for (const int precision : {0, 1, 3}) {
        SCOPED_TRACE(precision);
        QByteArray file;
        written(drawing, file, OdDb::kDwgR2018, OdDb::kDxf, precision);
        const dxf::Loaded again(file);
        EXPECT_EQ(again.warnings, "");
        EXPECT_EQ(scalesOf(again), scales);
        // The rest is rounded as asked.
        EXPECT_THAT(file.constData(), Not(HasSubstr("0.3333333")));
    }
}

} // namespace
