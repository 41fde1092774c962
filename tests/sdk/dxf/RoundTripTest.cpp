#include "DxfFixture.h"
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/database/objects/OdDbTableStyle.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDbViewHolder.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimensionLarge.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/Entities.h"
#include "support/sdk/FileSizeLimit.h"
#include "support/sdk/RefusingDisk.h"

#include <QDir>
#include <QTemporaryDir>

#include <charconv>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <numbers>
#include <random>

using namespace dxf;
using testing::HasSubstr;
using testing::Not;

namespace {

TEST(DxfRoundTrip, GivesBackEveryRealExactly)
{
    TestDrawing drawing;
    std::mt19937 random;
    std::vector<OdGePoint2d> points{{1e15, -0.1}, {5e-324, 1.7e308}};
    for (int exponent = -60; exponent <= 60; ++exponent)
        points.emplace_back(std::ldexp(std::generate_canonical<double, 53>(random), exponent), exponent);
    for (const OdGePoint2d& point : points)
        drawing.addLine(point, {0, 0});

    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
        const Loaded copy(saved(drawing, type));
        std::vector<OdGePoint2d> read;
        for (const OdDbLinePtr line : copy.entities())
            read.push_back(line->startPoint().convert2d());
        EXPECT_EQ(read, points);
        EXPECT_EQ(copy->originalFileType(), type);
        EXPECT_EQ(copy.warnings, "");
    }
}

TEST(DxfRoundTrip, WritesATableStyleInTheOrderOfOtherProgramsWithOrWithoutItsVersion)
{
    const QByteArray cell = "|7 Standard|140 4.5|170 2|62 0|63 257|283 0|90 4|91 0|1 %1.2f|274 -2|284 1|64 0|275 30|"
                            "285 0|65 1|276 -2|286 1|66 2|277 50|287 1|67 3|278 -2|288 0|68 4|279 -2|289 1|69 5";
    const QByteArray style = "0 TABLESTYLE|5 E|330 D|100 AcDbTableStyle|";
    const QByteArray settings = "3 Standard|70 0|71 0|40 1.5|41 1.5|";
    // Some files begin it with a version under the code of the title's suppression, which this one has.
    for (const char* version : {"", "280 0|"}) {
        SCOPED_TRACE(version);
        const QByteArray record = style + version + settings + "280 1|281 0" + cell + cell + cell;
        const Loaded drawing =
            load(header("AC1032") + section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_TABLESTYLE|350 D|"
                                                       "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 Standard|350 E|" +
                                                           record));
        const OdDbTableStylePtr read = drawing.id("E").safeOpenObject();
        const OdDbTableStyle::CellStyle& title = read->cellStyle(OdDbTableStyle::kTitleRow);
        EXPECT_EQ(title.borderWeights[1], static_cast<OdDb::LineWeight>(30));
        EXPECT_FALSE(title.borderVisible[4]);
        EXPECT_EQ(title.borderColors[5], OdCmColor::fromIndex(5));
        EXPECT_EQ(title.format, "%1.2f");
        EXPECT_THAT(savedGroups(drawing), HasSubstr((record + '|').toStdString()));

        const OdDbTableStylePtr copy = OdDbTableStyle::cast(read->clone());
        EXPECT_EQ(copy->cellStyle(OdDbTableStyle::kHeaderRow), title);
    }
}

// Other programs take a block's end from its subclass, which every version since R13 writes, also in a block that the
// file adds to picture what the version cannot hold, such as a hatch in R13.
TEST(DxfRoundTrip, EndsEveryBlockWithItsSubclassFromR13On)
{
    TestDrawing drawing;
    drawing.add(makeLine({0, 0}, {1, 1}), drawing.addBlock("Door"));
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->appendLoop(OdDbHatch::kExternal | OdDbHatch::kPolyline, {{0, 0}, {4, 0}, {4, 4}}, {});
    drawing.add(hatch);
    for (const OdDb::DwgVersion version : {OdDb::kDwgR13, OdDb::kDwgR2000, OdDb::kDwgR2018}) {
        SCOPED_TRACE(int(version));
        const std::string groups = savedGroups(drawing, version);
        std::size_t ends = 0;
        for (std::size_t at = groups.find("|0 ENDBLK|"); at != std::string::npos;
             at = groups.find("|0 ENDBLK|", at + 1)) {
            ++ends;
            const std::string record = groups.substr(at + 1, groups.find("|0 ", at + 1) - at);
            EXPECT_THAT(record, HasSubstr("|100 AcDbEntity|")) << record;
            EXPECT_THAT(record, HasSubstr("|100 AcDbBlockEnd|")) << record;
        }
        EXPECT_GE(ends, 3u) << "the model, a sheet and the door";
    }
}

TEST(DxfRoundTrip, WritesWhatItReadsAgainExactly)
{
    TestDrawing drawing;
    // Their unit vectors are a rounding short of length one.
    for (const OdGeVector3d& direction : {OdGeVector3d(3, 1, 0), OdGeVector3d(1, 2, 0), OdGeVector3d(5, 11, 0)}) {
        const OdDbXlinePtr line = OdDbXline::createObject();
        line->setBasePoint({-25.6, 24.76, 0});
        line->setUnitDir(direction);
        drawing.add(line);
    }
    const QByteArray first = saved(drawing);
    const Loaded copy(first);
    const QByteArray second = saved(copy);
    EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(), first.mid(first.indexOf("ENTITIES")).toStdString());
}

TEST(DxfRoundTrip, WritesAReferenceToAnErasedObjectAsNoneAsItReadsBack)
{
    // A viewport whose clip boundary was erased, and a sheet whose active viewport was erased: the file has neither
    // object, and read back the reference is gone, so the first file must not carry it either, in any version.
    struct Case {
        const char* what;
        std::function<void(TestDrawing&, OdDbObjectId sheet, OdDbObjectId paper)> make;
    };
    const auto addViewport = [](TestDrawing& drawing, OdDbObjectId paper) {
        const OdDbViewportPtr viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({14, 4.5, 0});
        viewport->setWidth(9.6);
        viewport->setHeight(7.2);
        return drawing.add(viewport, paper);
    };
    const Case cases[] = {
        {"a clip boundary",
         [&](TestDrawing& drawing, OdDbObjectId, OdDbObjectId paper) {
             const OdDbObjectId viewport = addViewport(drawing, paper);
             const OdDbCirclePtr circle = OdDbCircle::createObject();
             circle->setCenter({14, 4.5, 0});
             circle->setRadius(3);
             const OdDbObjectId boundary = drawing.add(circle, paper);
             viewport.openAs<OdDbViewport>(OdDb::kForWrite)->setNonRectClipEntityId(boundary);
             // Erased without telling the viewport, which would go with it.
             const OdDbEntityPtr erased = boundary.openAs<OdDbEntity>(OdDb::kForWrite);
             erased->removePersistentReactor(viewport);
             erased->erase();
         }},
        {"an active viewport",
         [&](TestDrawing& drawing, OdDbObjectId sheet, OdDbObjectId paper) {
             const OdDbObjectId viewport = addViewport(drawing, paper);
             sheet.openAs<OdDbLayout>(OdDb::kForWrite)->setActiveViewportId(viewport);
             viewport.openAs<OdDbEntity>(OdDb::kForWrite)->erase();
             ASSERT_TRUE(viewport.isErased());
         }},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(each.what);
        TestDrawing drawing;
        const OdDbObjectId sheet = drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1");
        const OdDbObjectId paper = sheet.openAs<OdDbLayout>()->getBlockTableRecordId();
        // The viewport of the sheet itself, which stays.
        addViewport(drawing, paper);
        each.make(drawing, sheet, paper);
        for (const OdDb::DwgVersion version :
             {OdDb::kDwgR12, OdDb::kDwgR13, OdDb::kDwgR14, OdDb::kDwgR2000, OdDb::kDwgR2004, OdDb::kDwgR2007,
              OdDb::kDwgR2010, OdDb::kDwgR2013, OdDb::kDwgR2018}) {
            for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
                SCOPED_TRACE(testing::Message() << "version " << version << ", type " << type);
                const QByteArray first = saved(drawing, type, version);
                const Loaded copy(first);
                ASSERT_EQ(copy.warnings, "");
                const QByteArray second = saved(copy, type, version);
                EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(),
                          first.mid(first.indexOf("ENTITIES")).toStdString());
            }
        }
    }
}

TEST(DxfRoundTrip, AStyleWhoseArrowBlockWasErasedNamesNoArrowInAnOlderVersion)
{
    // Before R2000 a style names its arrowheads; the file holds no erased block, so it must not name one either.
    TestDrawing drawing;
    const OdDbObjectId arrow = drawing.addBlock("ARR");
    drawing.addLine({0, 0}, {1, 1}, arrow);
    drawing->getDimStyleStandardId()
        .openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)
        ->setDimVariable(OdDimVar::dimblk, OdDimValue(arrow));
    arrow.openObject(OdDb::kForWrite)->erase();
    ASSERT_TRUE(arrow.isErased());
    for (const OdDb::DwgVersion version : {OdDb::kDwgR12, OdDb::kDwgR13, OdDb::kDwgR14}) {
        SCOPED_TRACE(testing::Message() << "version " << version);
        const QByteArray first = saved(drawing, OdDb::kDxf, version);
        EXPECT_THAT(first.toStdString(), Not(HasSubstr("\nARR\n")));
        const Loaded copy(first);
        ASSERT_EQ(copy.warnings, "");
        const QByteArray second = saved(copy, OdDb::kDxf, version);
        EXPECT_EQ(second.mid(second.indexOf("TABLES")).toStdString(), first.mid(first.indexOf("TABLES")).toStdString());
    }
}

TEST(DxfRoundTrip, WritesATiltedEllipseAgainExactly)
{
    TestDrawing drawing;
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    for (int count = 0; count < 50; ++count) {
        const OdGeVector3d normal = OdGeVector3d(coordinate(random), coordinate(random), coordinate(random)).normal();
        const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
        ellipse->set({1, 2, 3}, normal, normal.perpVector().normal() * 5, 0.5);
        drawing.add(ellipse);
    }
    const QByteArray first = saved(drawing);
    const QByteArray second = saved(Loaded(first));
    EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(), first.mid(first.indexOf("ENTITIES")).toStdString());
}

/// The groups of the first record of a type in the notation of the tests, "10 1.5|20 2|".
std::string recordIn(const std::string& groups, const std::string& type)
{
    const std::size_t begin = groups.find("|0 " + type + '|', groups.find("2 ENTITIES|"));
    const std::size_t end = groups.find("|0 ", begin + 1);
    return begin == std::string::npos ? std::string() : groups.substr(begin + 1, end - begin);
}

TEST(DxfRoundTrip, GivesBackExactlyWhatAFileHoldsInTheOwnPlaneOfAnEntity)
{
    // Each stands for a number that is read in the plane system of the normal (P), as degrees (A), or for a component
    // of the normal (N).
    const struct {
        const char* type;
        const char* groups;
    } kinds[] = {
        {"CIRCLE", "100 AcDbEntity|100 AcDbCircle|10 P|20 P|30 P|40 2|210 N|220 N|230 N"},
        {"ARC", "100 AcDbEntity|100 AcDbCircle|10 P|20 P|30 P|40 2|210 N|220 N|230 N|100 AcDbArc|50 A|51 A"},
        {"SOLID", "100 AcDbEntity|100 AcDbTrace|10 P|20 P|30 P|11 P|21 P|31 P|12 P|22 P|32 P|13 P|23 P|33 P|"
                  "210 N|220 N|230 N"},
        {"TEXT", "100 AcDbEntity|100 AcDbText|10 P|20 P|30 P|40 1|1 Note|50 A|51 A|72 1|11 P|21 P|31 P|"
                 "210 N|220 N|230 N|100 AcDbText"},
        {"INSERT", "100 AcDbEntity|100 AcDbBlockReference|2 Door|10 P|20 P|30 P|50 A|210 N|220 N|230 N"},
        {"DIMENSION", "100 AcDbEntity|100 AcDbDimension|2 *D1|10 1|20 1|30 0|11 P|21 P|31 P|70 32|51 A|"
                      "210 N|220 N|230 N|100 AcDbAlignedDimension|13 0|23 0|33 0|14 5|24 0|34 0|50 A|"
                      "100 AcDbRotatedDimension"},
        {"HATCH", "100 AcDbEntity|100 AcDbHatch|10 0|20 0|30 P|210 N|220 N|230 N|2 SOLID|70 1|71 0|91 0|75 0|76 1|"
                  "98 0"},
        {"LEADER", "100 AcDbEntity|100 AcDbLeader|76 2|10 P|20 P|30 P|10 P|20 P|30 P|210 N|220 N|230 N"},
    };
    std::mt19937 random(7);
    std::uniform_real_distribution<double> coordinate(-1000, 1000);
    std::uniform_real_distribution<double> angle(0, 360);
    const auto text = [](double value) {
        char digits[32];
        return QByteArray(digits, static_cast<int>(std::to_chars(digits, digits + sizeof digits, value).ptr - digits));
    };
    for (int round = 0; round < 20; ++round) {
        const OdGeVector3d normal = OdGeVector3d(coordinate(random), coordinate(random), coordinate(random)).normal();
        QByteArray entities;
        for (const auto& [type, groups] : kinds) {
            int axis = 0;
            QByteArrayList filled;
            for (QByteArray group : QByteArray(groups).split('|')) {
                if (group.endsWith(" P"))
                    group = group.chopped(1) + text(coordinate(random));
                else if (group.endsWith(" A"))
                    group = group.chopped(1) + text(angle(random));
                else if (group.endsWith(" N"))
                    group = group.chopped(1) + text(normal[axis++]);
                filled += group;
            }
            entities += QByteArray("0 ") + type + '|' + filled.join('|') + '|';
        }
        const QByteArray original = header("AC1032") +
                                    section("BLOCKS", "0 BLOCK|2 Door|0 ENDBLK|0 BLOCK|2 *D1|70 1|0 ENDBLK") +
                                    section("ENTITIES", entities.chopped(1)) + "0 EOF";
        const Loaded drawing(fileOf(original));
        ASSERT_EQ(drawing.warnings, "");
        const std::string written = savedGroups(drawing);
        const std::string given = original.toStdString();
        for (const auto& [type, groups] : kinds) {
            const std::string before = recordIn("2 ENTITIES|" + given, type);
            const std::string after = recordIn(written, type);
            for (const QByteArray& group : QByteArray(groups).split('|')) {
                if (!group.endsWith(" P") && !group.endsWith(" A") && !group.endsWith(" N"))
                    continue;
                // The groups of one code come in the same order in both.
                const auto valuesOf = [&](const std::string& record) {
                    std::vector<std::string> values;
                    const std::string lead = '|' + group.split(' ')[0].toStdString() + ' ';
                    for (std::size_t at = ('|' + record).find(lead); at != std::string::npos;
                         at = ('|' + record).find(lead, at + 1)) {
                        const std::size_t from = at + lead.size() - 1;
                        values.push_back(record.substr(from, record.find('|', from) - from));
                    }
                    return values;
                };
                EXPECT_EQ(valuesOf(after), valuesOf(before)) << type << ' ' << group.constData();
            }
        }

        // Moved, they are written where they are now.
        const OdGeMatrix3d move = OdGeMatrix3d::translation({1.5, -2.25, 0.75});
        std::vector<OdGePoint3dArray> grips;
        for (const OdDbEntityPtr& entity : drawing.entities()) {
            const OdDbEntityPtr moved = entity->objectId().safeOpenObject(OdDb::kForWrite);
            ASSERT_EQ(moved->transformBy(move), eOk);
            moved->getGripPoints(grips.emplace_back());
        }
        const Loaded copy(saved(drawing));
        for (std::size_t index = 0; index < grips.size(); ++index) {
            OdGePoint3dArray found;
            copy.entities().at(index)->getGripPoints(found);
            ASSERT_EQ(found.size(), grips[index].size()) << index;
            for (int point = 0; point < found.size(); ++point)
                EXPECT_TRUE(found[point].isEqualTo(grips[index][point], OdGeTol(1e-9))) << index;
        }
    }
}

/// The texts of the groups of a code in the record that begins with the given groups, in their order.
std::vector<std::string> recordValues(const std::string& groups, const std::string& begin, const std::string& code)
{
    std::vector<std::string> values;
    const std::size_t start = groups.find('|' + begin + '|');
    if (start == std::string::npos)
        return values;
    const std::size_t end = groups.find("|0 ", start + 1);
    const std::string lead = '|' + code + ' ';
    for (std::size_t at = groups.find(lead, start); at < end; at = groups.find(lead, at + 1)) {
        const std::size_t from = at + lead.size();
        values.push_back(groups.substr(from, groups.find('|', from) - from));
    }
    return values;
}

/// A record of each kind that keeps in radians an angle that a file holds in degrees. Each D in `rest` is such an
/// angle, and `turn`, where there is a way to change them, sets every one to 50 degrees.
struct DegreesRecord {
    const char* section;
    /// What must stand around the record: the table of a table record, the dictionaries of an object.
    const char* before;
    const char* after;
    const char* begin;
    const char* rest;
    std::vector<int> codes;
    std::function<void(OdDbObject&)> turn;
};

const auto& degreesRecords()
{
    const auto turnView = [](OdDbObject& object) {
        auto& view = dynamic_cast<OdDbViewHolder&>(object);
        view.setTwistAngle(OdGe::toRadians(50));
        OdDbViewportAids aids = view.aids();
        aids.snapAngle = OdGe::toRadians(50);
        view.setAids(aids);
    };
    static const DegreesRecord kinds[] = {
        {"TABLES",
         "0 TABLE|2 STYLE|70 1",
         "0 ENDTAB",
         "0 STYLE|5 B0",
         "100 AcDbSymbolTableRecord|100 AcDbTextStyleTableRecord|2 Slanted|70 0|40 0.0|41 1.0|50 D|71 0|42 2.5|"
         "3 txt|4 ",
         {50},
         [](OdDbObject& object) {
             static_cast<OdDbTextStyleTableRecord&>(object).setObliquingAngle(OdGe::toRadians(50));
         }},
        {"TABLES",
         "0 TABLE|2 LTYPE|70 1",
         "0 ENDTAB",
         "0 LTYPE|5 B1",
         "100 AcDbSymbolTableRecord|100 AcDbLinetypeTableRecord|2 Pipe|70 0|3 Pipe|72 65|73 2|40 1.5|49 1.0|74 2|"
         "75 0|340 B0|46 0.1|50 D|44 0.0|45 0.0|9 P|49 -0.5|74 0",
         {50},
         [](OdDbObject& object) {
             auto& linetype = static_cast<OdDbLinetypeTableRecord&>(object);
             std::vector<OdDbLinetypeDash> dashes = linetype.dashes();
             dashes.front().rotation = OdGe::toRadians(50);
             linetype.setDashes(dashes);
         }},
        {"TABLES",
         "0 TABLE|2 VPORT|70 1",
         "0 ENDTAB",
         "0 VPORT|5 C0",
         "100 AcDbSymbolTableRecord|100 AcDbViewportTableRecord|2 Tiles|70 0|10 0.0|20 0.0|11 1.0|21 1.0|12 0.0|"
         "22 0.0|13 0.0|23 0.0|14 1.0|24 1.0|15 1.0|25 1.0|16 0.0|26 0.0|36 1.0|17 0.0|27 0.0|37 0.0|40 10.0|41 1.5|"
         "42 50.0|43 0.0|44 0.0|50 D|51 D|71 0|72 100|73 1|74 3|75 0|76 0|77 0|78 0",
         {50, 51},
         turnView},
        {"TABLES",
         "0 TABLE|2 VIEW|70 1",
         "0 ENDTAB",
         "0 VIEW|5 C1",
         "100 AcDbSymbolTableRecord|100 AcDbViewTableRecord|2 North|70 0|40 7.0|10 0.0|20 0.0|41 14.0|11 0.0|21 0.0|"
         "31 1.0|12 0.0|22 0.0|32 0.0|42 50.0|43 0.0|44 0.0|50 D|71 0|281 0|72 0",
         {50},
         turnView},
        {"OBJECTS",
         "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_MLINESTYLE|350 DD|"
         "0 DICTIONARY|5 DD|330 C|100 AcDbDictionary|3 Thick|350 E1",
         nullptr,
         "0 MLINESTYLE|5 E1",
         "330 DD|100 AcDbMlineStyle|2 Thick|70 0|3 |62 256|51 D|52 D|71 2|49 0.5|62 256|6 BYLAYER|49 -0.5|62 256|"
         "6 BYLAYER",
         {51, 52},
         nullptr},
        {"ENTITIES",
         nullptr,
         nullptr,
         "0 VIEWPORT|5 C2",
         "100 AcDbEntity|67 1|8 0|100 AcDbViewport|10 5.0|20 5.0|30 0.0|40 10.0|41 8.0|68 2|69 2|12 0.0|22 0.0|"
         "13 0.0|23 0.0|14 1.0|24 1.0|15 1.0|25 1.0|16 0.0|26 0.0|36 1.0|17 0.0|27 0.0|37 0.0|42 50.0|43 0.0|44 0.0|"
         "45 8.0|50 D|51 D|72 100",
         {50, 51},
         turnView},
        {"ENTITIES",
         nullptr,
         nullptr,
         "0 HATCH|5 A0",
         "100 AcDbEntity|100 AcDbHatch|10 0.0|20 0.0|30 0.0|210 0.0|220 0.0|230 1.0|2 HEX|70 0|71 0|91 0|75 0|76 1|"
         "52 D|41 1.0|77 0|78 2|53 D|43 0.0|44 0.0|45 1.0|46 2.0|79 0|53 D|43 0.0|44 0.0|45 1.0|46 2.0|79 0|98 0",
         {52, 53},
         [](OdDbObject& object) {
             auto& hatch = static_cast<OdDbHatch&>(object);
             OdHatchPattern lines = hatch.pattern();
             for (OdHatchPatternLine& line : lines)
                 line.angle = OdGe::toRadians(50);
             hatch.setPattern(hatch.patternType(), hatch.patternName(), OdGe::toRadians(50), 1, lines);
         }},
    };
    return kinds;
}

/// A file that holds each of the records with every angle at `degrees`.
QByteArray fileOfDegreesRecords(const QByteArray& degrees)
{
    std::map<std::string, QByteArrayList> records;
    for (const DegreesRecord& kind : degreesRecords()) {
        QByteArray rest = QByteArray(kind.rest) + '|';
        rest.replace(" D|", ' ' + degrees + '|');
        const QByteArray record = kind.begin + ('|' + rest.chopped(1));
        QByteArrayList around{record};
        if (kind.before)
            around.prepend(kind.before);
        if (kind.after)
            around.append(kind.after);
        records[kind.section].append(around.join('|'));
    }
    QByteArray file = header("AC1032");
    for (const char* name : {"TABLES", "ENTITIES", "OBJECTS"}) {
        if (records.contains(name))
            file += section(name, records[name].join('|'));
    }
    return fileOf(file + "0 EOF");
}

/// Whether each angle of each record is written as `degrees`.
void expectDegreesOfRecords(const std::string& written, const std::string& degrees)
{
    for (const DegreesRecord& kind : degreesRecords()) {
        for (const int code : kind.codes) {
            const std::vector<std::string> values = recordValues(written, kind.begin, std::to_string(code));
            EXPECT_THAT(values, testing::Each(testing::Eq(degrees))) << kind.begin << ' ' << code;
            EXPECT_FALSE(values.empty()) << kind.begin << ' ' << code;
        }
    }
}

OdDbObjectPtr openRecord(const Loaded& drawing, const DegreesRecord& kind)
{
    return drawing.id(QString(kind.begin).section(' ', -1)).safeOpenObject(OdDb::kForWrite);
}

TEST(DxfRoundTrip, GivesBackTheDegreesThatAFileHoldsUntilTheyChange)
{
    // Turned to radians and back, 15, 30 and 60 degrees come out a rounding short; 45 and 90 degrees do not.
    for (const char* degrees : {"15.0", "30.0", "60.0", "120.0", "8.0741111103"}) {
        SCOPED_TRACE(degrees);
        const Loaded drawing(fileOfDegreesRecords(degrees));
        ASSERT_EQ(drawing.warnings, "");
        expectDegreesOfRecords(savedGroups(drawing), degrees);
        for (const DegreesRecord& kind : degreesRecords()) {
            if (kind.turn)
                kind.turn(*openRecord(drawing, kind));
        }
        const std::string turned = savedGroups(drawing);
        for (const DegreesRecord& kind : degreesRecords()) {
            for (const int code : kind.turn ? kind.codes : std::vector<int>())
                EXPECT_THAT(recordValues(turned, kind.begin, std::to_string(code)), testing::Each(testing::Eq("50.0")))
                    << kind.begin << ' ' << code;
        }
    }
}

TEST(DxfRoundTrip, GivesACopyAndWhatUndoTakesBackTheDegreesThatTheFileHeld)
{
    // The last is two roundings above 30 degrees, which radians give back as one: only it is kept as the file gave it.
    for (const char* degrees : {"30.0", "8.0741111103", "30.000000000000007"}) {
        SCOPED_TRACE(degrees);
        const Loaded drawing(fileOfDegreesRecords(degrees));
        ASSERT_EQ(drawing.warnings, "");
        drawing->startUndoRecord();
        for (const DegreesRecord& kind : degreesRecords()) {
            const OdDbObjectPtr record = openRecord(drawing, kind);
            record->handOverTo(OdDbObject::cast(record->clone()).get());
        }
        expectDegreesOfRecords(savedGroups(drawing), degrees);

        // Undo puts a copy of each record as it was back in its place.
        drawing->undo();
        expectDegreesOfRecords(savedGroups(drawing), degrees);
    }
}

/// The objects of the drawing as a comparison of drawings sees them, without the variables that each drawing read
/// is given anew where its file has none, such as its identity and when it was made.
std::vector<std::string> objectsOf(const Loaded& drawing)
{
    std::vector<std::string> lines;
    const DrawingSnapshot snapshot = drawing.snapshot();
    for (const QString& line : snapshot.lines()) {
        if (line.startsWith('#'))
            lines.push_back(line.toStdString());
    }
    return lines;
}

TEST(DxfRoundTrip, TwoFilesThatGiveTheSameDrawingInOtherDigitsGiveOneDrawing)
{
    // A drawing read from a file is the one that was written, although it keeps what the file gave to write it back.
    constexpr double kDegreesPerRadian = 180 / std::numbers::pi;
    for (const double degrees : {15.0, 30.0, 60.0, 120.0}) {
        char digits[32];
        const char* const end =
            std::to_chars(digits, digits + sizeof digits, degrees / kDegreesPerRadian * kDegreesPerRadian).ptr;
        const QByteArray turnedBack(digits, static_cast<int>(end - digits));
        SCOPED_TRACE(turnedBack.toStdString());
        ASSERT_NE(turnedBack.toDouble(), degrees);
        const Loaded drawing(fileOfDegreesRecords(QByteArray::number(degrees, 'f', 1)));
        const Loaded other(fileOfDegreesRecords(turnedBack));
        ASSERT_EQ(other.warnings, "");
        EXPECT_EQ(objectsOf(other), objectsOf(drawing));
    }

    // Each @ stands for a value that the record keeps as it was read, and that both texts give alike.
    const struct {
        const char* section;
        const char* groups;
        std::pair<const char*, const char*> texts;
    } kinds[] = {
        {"TABLES",
         "0 TABLE|2 LTYPE|70 1|0 LTYPE|5 B1|100 AcDbSymbolTableRecord|100 AcDbLinetypeTableRecord|2 Pipe|70 0|"
         "3 Pipe|72 65|73 2|40 @|49 1.0|74 0|49 -0.5|74 0|0 ENDTAB",
         {"1.5", "1.50000001"}},
        {"ENTITIES",
         "0 SPLINE|5 B2|100 AcDbEntity|8 0|100 AcDbSpline|70 @|71 1|72 4|73 2|74 0|40 0|40 0|40 1|40 1|"
         "10 0|20 0|30 0|10 2|20 1|30 0",
         {"8", "0"}},
        {"ENTITIES",
         "0 TEXT|5 B3|100 AcDbEntity|8 0|100 AcDbText|10 1|20 2|30 0|40 1|1 Note|@100 AcDbText",
         {"", "11 1|21 2|31 0|"}},
    };
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.groups);
        const auto read = [&](const char* text) {
            return fileOf(header("AC1032") + section(kind.section, QByteArray(kind.groups).replace("@", text)) +
                          "0 EOF");
        };
        const Loaded drawing(read(kind.texts.first));
        const Loaded other(read(kind.texts.second));
        ASSERT_EQ(drawing.warnings, "");
        ASSERT_EQ(other.warnings, "");
        EXPECT_EQ(objectsOf(other), objectsOf(drawing));
        EXPECT_NE(savedGroups(other), savedGroups(drawing)) << "each written back as it was read";
    }
}

TEST(DxfRoundTrip, GivesBackTheBaseAngleThatAHeaderHoldsUntilItChanges)
{
    const auto written = [](const Loaded& drawing) {
        const std::string groups = savedGroups(drawing);
        const std::string lead = "|9 $ANGBASE|50 ";
        const std::size_t at = groups.find(lead);
        return at == std::string::npos
                   ? std::string()
                   : groups.substr(at + lead.size(), groups.find('|', at + lead.size()) - at - lead.size());
    };
    // Turned to radians and back, 13 and 29 degrees come out a rounding off.
    for (const char* degrees : {"13.0", "29.0", "8.0741111103"}) {
        SCOPED_TRACE(degrees);
        const Loaded drawing = load(section("HEADER", "9 $ACADVER|1 AC1032|9 $ANGBASE|50 " + QByteArray(degrees)));
        ASSERT_EQ(drawing.warnings, "");
        EXPECT_EQ(written(drawing), degrees);

        drawing->set(OdVar::ANGBASE, OdGe::toRadians(50));
        EXPECT_EQ(written(drawing), "50.0");
    }
}

TEST(DxfRoundTrip, GivesEachViewBackTheSideItsSystemLooksFrom)
{
    // As the coordinate system command leaves it: the active view turned, and the space's variable told.
    TestDrawing drawing;
    const auto turnTo = [&](int side, OdVariable<int> variable) {
        {
            const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject(OdDb::kForWrite);
            dynamic_cast<OdDbViewHolder&>(*viewport).setOrthographicUcs(side);
        }
        drawing->set(variable, side);
    };
    const auto sheet = [](const TestDrawing& drawing, const char* name) {
        return drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt(name);
    };
    turnTo(OdDb::kFrontView, OdVar::UCSORTHOVIEW);
    drawing->setCurrentLayout(sheet(drawing, "Layout1"));
    turnTo(OdDb::kLeftView, OdVar::PUCSORTHOVIEW);
    drawing->setCurrentLayout(sheet(drawing, "Layout2"));

    // The header tells those of the model's view and of the current sheet's, which has the world's system.
    EXPECT_THAT(savedGroups(drawing), HasSubstr("|9 $UCSORTHOVIEW|70 3|"));
    EXPECT_THAT(savedGroups(drawing), HasSubstr("|9 $PUCSORTHOVIEW|70 0|"));
    const Loaded again(saved(drawing));
    ASSERT_EQ(again.warnings, "");
    EXPECT_EQ(again->get(OdVar::PUCSORTHOVIEW), OdDb::kNonOrthoView);
    again->setCurrentLayout(sheet(again, "Layout1"));
    EXPECT_EQ(again->get(OdVar::PUCSORTHOVIEW), OdDb::kLeftView);
    again->setCurrentLayout(sheet(again, "Model"));
    EXPECT_EQ(again->get(OdVar::UCSORTHOVIEW), OdDb::kFrontView);
}

TEST(DxfRoundTrip, GivesASheetThatIsNotCurrentItsOwnLinetypeScalingAndLimitCheckBack)
{
    TestDrawing drawing;
    const auto sheet = [](const TestDrawing& drawing, const char* name) {
        return drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt(name);
    };
    drawing->setCurrentLayout(sheet(drawing, "Layout1"));
    drawing->set(OdVar::PSLTSCALE, false);
    drawing->set(OdVar::PLIMCHECK, true);
    drawing->setCurrentLayout(sheet(drawing, "Layout2"));

    const Loaded again(saved(drawing));
    ASSERT_EQ(again.warnings, "");
    EXPECT_TRUE(again->get(OdVar::PSLTSCALE));
    again->setCurrentLayout(sheet(again, "Layout1"));
    EXPECT_FALSE(again->get(OdVar::PSLTSCALE));
    EXPECT_TRUE(again->get(OdVar::PLIMCHECK));
}

// Other programs read a sheet's limits, switches and base point from the sheet, which the drawing holds while the
// sheet is current.
TEST(DxfRoundTrip, WritesTheCurrentSheetWithTheLimitsSwitchesAndBasePointTheDrawingHoldsForIt)
{
    TestDrawing drawing;
    const OdDbObjectId layout = drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1");
    drawing->setCurrentLayout(layout);
    drawing->set(OdVar::PSLTSCALE, false);
    drawing->set(OdVar::PLIMCHECK, true);
    drawing->set(OdVar::PLIMMAX, OdGePoint2d(40, 30));
    drawing->set(OdVar::PINSBASE, OdGePoint3d(1, 2, 0));

    const std::string groups = savedGroups(drawing);
    const std::string record = "0 LAYOUT|5 " + layout.getHandle().ascii().toStdString();
    // The sheet's own flags come after those of its print settings.
    constexpr int kLimitsChecked = 2;
    const std::vector<std::string> flags = recordValues(groups, record, "70");
    ASSERT_EQ(flags.size(), 2U);
    EXPECT_EQ(flags.back(), std::to_string(kLimitsChecked));
    EXPECT_EQ(recordValues(groups, record, "11"), std::vector<std::string>{"40.0"});
    EXPECT_EQ(recordValues(groups, record, "21"), std::vector<std::string>{"30.0"});
    EXPECT_EQ(recordValues(groups, record, "12"), std::vector<std::string>{"1.0"});
    EXPECT_EQ(recordValues(groups, record, "22"), std::vector<std::string>{"2.0"});

    const Loaded again(saved(drawing));
    ASSERT_EQ(again.warnings, "");
    EXPECT_FALSE(again->get(OdVar::PSLTSCALE));
    EXPECT_TRUE(again->get(OdVar::PLIMCHECK));
    EXPECT_EQ(OdGePoint2d(again->get(OdVar::PLIMMAX)), OdGePoint2d(40, 30));
}

// The model's limits, limit check and base point are the drawing's at all times, as LIMITS and SETVAR give them.
TEST(DxfRoundTrip, WritesTheModelWithTheLimitsLimitCheckAndBasePointTheDrawingHoldsForIt)
{
    TestDrawing drawing;
    const OdDbObjectId model = drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Model");
    drawing->set(OdVar::LIMCHECK, true);
    drawing->set(OdVar::LIMMAX, OdGePoint2d(40, 30));
    drawing->set(OdVar::INSBASE, OdGePoint3d(1, 2, 0));

    const std::string groups = savedGroups(drawing);
    const std::string record = "0 LAYOUT|5 " + model.getHandle().ascii().toStdString();
    constexpr int kLimitsChecked = 2;
    const std::vector<std::string> flags = recordValues(groups, record, "70");
    ASSERT_EQ(flags.size(), 2U);
    EXPECT_TRUE(std::stoi(flags.back()) & kLimitsChecked);
    EXPECT_EQ(recordValues(groups, record, "11"), std::vector<std::string>{"40.0"});
    EXPECT_EQ(recordValues(groups, record, "21"), std::vector<std::string>{"30.0"});
    EXPECT_EQ(recordValues(groups, record, "12"), std::vector<std::string>{"1.0"});
    EXPECT_EQ(recordValues(groups, record, "22"), std::vector<std::string>{"2.0"});
}

// Other programs read the extents of what a sheet shows from the sheet's record.
TEST(DxfRoundTrip, WritesTheExtentsASheetWasGivenAndReadsThemBack)
{
    TestDrawing drawing;
    const OdDbObjectId sheet = drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt("Layout1");
    sheet.openAs<OdDbLayout>(OdDb::kForWrite)->setEXTMIN({1.5, 2.5, 0.25});
    sheet.openAs<OdDbLayout>(OdDb::kForWrite)->setEXTMAX({30.5, 20.5, 0.75});

    const std::string groups = savedGroups(drawing);
    const std::string record = "0 LAYOUT|5 " + sheet.getHandle().ascii().toStdString();
    const struct {
        const char* code;
        const char* value;
    } written[] = {{"14", "1.5"}, {"24", "2.5"}, {"34", "0.25"}, {"15", "30.5"}, {"25", "20.5"}, {"35", "0.75"}};
    for (const auto& group : written)
        EXPECT_EQ(recordValues(groups, record, group.code), std::vector<std::string>{group.value}) << group.code;

    const Loaded again(saved(drawing));
    ASSERT_EQ(again.warnings, "");
    const OdDbLayoutPtr read = again.id(sheet.getHandle().ascii()).safeOpenObject();
    EXPECT_EQ(read->getEXTMIN(), OdGePoint3d(1.5, 2.5, 0.25));
    EXPECT_EQ(read->getEXTMAX(), OdGePoint3d(30.5, 20.5, 0.75));
}

TEST(DxfRoundTrip, GivesANamedViewTheWidthItsFileHeldUntilItChanges)
{
    // The height and the ratio of width to height are kept; the ratio times these heights is not these widths.
    for (const auto& [height, width] : {std::pair{"7.0", "29.0"}, {"11.0", "15.0"}, {"13.0", "27.0"}}) {
        SCOPED_TRACE(width);
        const Loaded drawing =
            load(header("AC1032") +
                 section("TABLES", "0 TABLE|2 VIEW|70 1|0 VIEW|5 C1|100 AcDbSymbolTableRecord|100 AcDbViewTableRecord|"
                                   "2 North|70 0|40 " +
                                       QByteArray(height) + "|10 0.0|20 0.0|41 " + width +
                                       "|11 0.0|21 0.0|31 1.0|12 0.0|22 0.0|32 0.0|42 50.0|43 0.0|44 0.0|50 0.0|"
                                       "71 0|281 0|72 0|0 ENDTAB"));
        ASSERT_EQ(drawing.warnings, "");
        EXPECT_EQ(recordValues(savedGroups(drawing), "0 VIEW|5 C1", "41"), std::vector<std::string>{width});

        const OdDbViewTableRecordPtr view = drawing.id("C1").safeOpenObject(OdDb::kForWrite);
        view->setViewHeight(2 * std::stod(height));
        const std::vector<std::string> wider = recordValues(savedGroups(drawing), "0 VIEW|5 C1", "41");
        ASSERT_EQ(wider.size(), 1U);
        EXPECT_NEAR(std::stod(wider[0]), 2 * std::stod(width), 1e-12);
    }
}

// A view of a small detail keeps its small height; one of no height, which shows nothing, is given a height of one.
TEST(DxfReading, KeepsTheHeightOfAViewThatShowsSomething)
{
    for (const auto& [written, read] : {std::pair{"0.25", 0.25}, {"1e-6", 1e-6}, {"0.0", 1.0}, {"-3.0", 1.0}}) {
        SCOPED_TRACE(written);
        const Loaded drawing =
            load(header("AC1032") +
                 section("TABLES", "0 TABLE|2 VIEW|70 1|0 VIEW|5 C1|100 AcDbSymbolTableRecord|100 AcDbViewTableRecord|"
                                   "2 Detail|70 0|40 " +
                                       QByteArray(written) +
                                       "|10 0.0|20 0.0|41 1.0|11 0.0|21 0.0|31 1.0|12 0.0|22 0.0|32 0.0|42 50.0|"
                                       "43 0.0|44 0.0|50 0.0|71 0|281 0|72 0|0 ENDTAB"));
        EXPECT_DOUBLE_EQ(OdDbViewTableRecordPtr(drawing.id("C1").safeOpenObject())->viewHeight(), read);
    }
}

/// The texts of a code's groups among the entities, in their order.
std::vector<std::string> entityValues(const std::string& groups, const std::string& code)
{
    std::vector<std::string> values;
    const std::string lead = '|' + code + ' ';
    const std::size_t begin = groups.find("2 ENTITIES|");
    const std::size_t end = groups.find("|0 ENDSEC|", begin);
    for (std::size_t at = groups.find(lead, begin); at < end; at = groups.find(lead, at + 1)) {
        const std::size_t from = at + lead.size();
        values.push_back(groups.substr(from, groups.find('|', from) - from));
    }
    return values;
}

/// A drawing written to fewer places than it holds, in the form and precision of that file.
QByteArray writtenTo(const TestDrawing& drawing, int places)
{
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018, {}, places);
    return file.data();
}

/// An entity whose file holds its turn and plane in rounded numbers that reading builds other values from: the
/// rotation of its direction, the direction of its rotation, a unit normal of a normal that is not.
struct TurnedInAPlane {
    const char* what;
    std::function<void(TestDrawing&, const OdGeVector3d& normal, double angle)> add;
};

const TurnedInAPlane kTurnedInAPlane[] = {
    {"a table",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double angle) {
         const OdDbTablePtr table = OdDbTable::createObject();
         table->setDatabaseDefaults(drawing.database());
         table->setSize(2, 2);
         for (int index = 0; index < 2; ++index) {
             table->setColumnWidth(index, 12.5);
             table->setRowHeight(index, 3);
         }
         table->setTextString(0, 0, 0, "Part");
         table->setValue(1, 1, 0, OdValue(28.0));
         table->setNormal(normal);
         table->setRotation(angle);
         table->setPosition({-31.27271, -20.28313, -20.21312});
         drawing.add(table);
         ASSERT_EQ(table->recomputeTableBlock(), eOk);
     }},
    {"a block reference",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double angle) {
         const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
         OdDbObjectId block = drawing->getBlockTableId().openAs<OdDbBlockTable>()->getAt("Door");
         if (block.isNull()) {
             block = drawing.addBlock("Door");
             drawing.addLine({0, 0}, {1, 2}, block);
         }
         reference->setBlockTableRecord(block);
         reference->setNormal(normal);
         reference->setRotation(angle);
         reference->setPosition({12.34567, -7.65432, 3.14159});
         drawing.add(reference);
     }},
    {"a text",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double angle) {
         const OdDbTextPtr text = OdDbText::createObject();
         text->setTextString("Door");
         text->setNormal(normal);
         text->setRotation(angle);
         text->setPosition({5.55555, 6.66666, 7.77777});
         drawing.add(text);
     }},
    {"a note",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double angle) {
         const OdDbMTextPtr note = OdDbMText::createObject();
         note->setContents("Door");
         note->setNormal(normal);
         note->setRotation(angle);
         note->setLocation({-1.23456, 2.34567, -3.45678});
         drawing.add(note);
     }},
    {"an arc",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double angle) {
         const OdDbArcPtr arc = OdDbArc::createObject();
         arc->setNormal(normal);
         arc->setCenter({1.11111, -2.22222, 3.33333});
         arc->setRadius(4.56789);
         arc->setStartAngle(angle);
         arc->setEndAngle(angle + 1);
         drawing.add(arc);
     }},
    {"a construction line",
     [](TestDrawing& drawing, const OdGeVector3d& normal, double) {
         const OdDbXlinePtr line = OdDbXline::createObject();
         line->setBasePoint({-25.6, 24.76, 0});
         line->setUnitDir(normal);
         drawing.add(line);
     }},
};

/// The codes of the groups that place and turn them.
constexpr const char* kPlacingCodes[] = {"10", "20", "30", "11", "21", "31", "50", "51", "210", "220", "230"};

TEST(DxfRoundTrip, WritesWhatItReadsAgainAtTheFewerPlacesItWasWrittenTo)
{
    // One as a drawing was saved, and planes and angles of every kind.
    std::vector<std::pair<OdGeVector3d, double>> placements{
        {OdGeVector3d(-0.19203, 0.36108, 0.91254).normal(), OdGe::toRadians(60.89753)}};
    std::mt19937 random(13);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    while (placements.size() < 40)
        placements.emplace_back(OdGeVector3d(coordinate(random), coordinate(random), coordinate(random)).normal(),
                                turn(random));
    for (const TurnedInAPlane& kind : kTurnedInAPlane) {
        SCOPED_TRACE(kind.what);
        TestDrawing drawing;
        for (const auto& [normal, angle] : placements)
            kind.add(drawing, normal, angle);
        for (const int places : {4, 6}) {
            SCOPED_TRACE(places);
            const QByteArray first = writtenTo(drawing, places);
            const Loaded read(first);
            ASSERT_EQ(read.warnings, "");
            const QByteArray second = writtenTo(read, places);
            EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(),
                      first.mid(first.indexOf("ENTITIES")).toStdString());

            // A copy of each in its place, and what undo gives back, are placed and turned as the file had them; a
            // table's copy has a block of its own.
            const auto placed = [&](const std::string& code) {
                const QByteArrayList lines = writtenTo(read, places).split('\n');
                std::string groups;
                for (qsizetype index = 0; index + 1 < lines.size(); index += 2)
                    groups += (lines[index].trimmed() + ' ' + lines[index + 1] + '|').toStdString();
                return entityValues(groups, code);
            };
            std::map<std::string, std::vector<std::string>> asRead;
            for (const char* code : kPlacingCodes)
                asRead[code] = placed(code);
            read->startUndoRecord();
            for (const OdDbEntityPtr& entity : read.entities()) {
                const OdDbObjectPtr record = entity->objectId().safeOpenObject(OdDb::kForWrite);
                record->handOverTo(OdDbObject::cast(record->clone()).get());
            }
            for (const char* code : kPlacingCodes)
                EXPECT_EQ(placed(code), asRead[code]) << "copied " << code;
            read->undo();
            for (const char* code : kPlacingCodes)
                EXPECT_EQ(placed(code), asRead[code]) << "undone " << code;
        }
    }
}

/// A dimension of one kind, with its points given in a plane of the drawing, and a move of one of them that changes
/// what it measures by half or by half a radian.
struct DimensionKind {
    const char* what;
    std::function<OdDbDimensionPtr(const std::function<OdGePoint3d(double, double)>& at)> make;
    std::function<void(OdDbDimension&)> moveAPoint;
};

const DimensionKind kDimensionKinds[] = {
    {"a rotated dimension",
     [](const auto& at) {
         const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
         dimension->setXLine1Point(at(0.11, 0.07));
         dimension->setXLine2Point(at(1.03, 0.41));
         dimension->setDimLinePoint(at(0.5, 0.9));
         dimension->setRotation(OdGe::toRadians(17.3));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& rotated = static_cast<OdDbRotatedDimension&>(dimension);
         rotated.setXLine2Point(rotated.xLine2Point() + (rotated.xLine2Point() - rotated.xLine1Point()) / 2);
     }},
    {"an aligned dimension",
     [](const auto& at) {
         const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
         dimension->setXLine1Point(at(0.13, -0.29));
         dimension->setXLine2Point(at(0.97, 0.31));
         dimension->setDimLinePoint(at(0.3, 0.7));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& aligned = static_cast<OdDbAlignedDimension&>(dimension);
         aligned.setXLine1Point(aligned.xLine1Point() + (aligned.xLine1Point() - aligned.xLine2Point()) / 2);
     }},
    {"an angle between two lines",
     [](const auto& at) {
         const OdDb2LineAngularDimensionPtr dimension = OdDb2LineAngularDimension::createObject();
         dimension->setXLine1Start(at(0.1, 0.03));
         dimension->setXLine1End(at(1.01, 0.17));
         dimension->setXLine2Start(at(0.07, 0.12));
         dimension->setXLine2End(at(0.61, 0.93));
         dimension->setArcPoint(at(0.77, 0.59));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& angular = static_cast<OdDb2LineAngularDimension&>(dimension);
         angular.setXLine2End(OdGeMatrix3d::rotation(0.5, angular.normal(), angular.xLine2Start()) *
                              angular.xLine2End());
     }},
    {"an angle about a centre",
     [](const auto& at) {
         const OdDb3PointAngularDimensionPtr dimension = OdDb3PointAngularDimension::createObject();
         dimension->setCenterPoint(at(0.03, -0.05));
         dimension->setXLine1Point(at(0.83, 0.19));
         dimension->setXLine2Point(at(-0.27, 0.71));
         dimension->setArcPoint(at(0.41, 0.63));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& angular = static_cast<OdDb3PointAngularDimension&>(dimension);
         angular.setXLine1Point(OdGeMatrix3d::rotation(-0.5, angular.normal(), angular.centerPoint()) *
                                angular.xLine1Point());
     }},
    {"an arc length",
     [](const auto& at) {
         const OdDbArcDimensionPtr dimension = OdDbArcDimension::createObject();
         dimension->setCenterPoint(at(-0.01, 0.02));
         dimension->setXLine1Point(at(0.71, 0.31));
         dimension->setXLine2Point(at(-0.37, 0.69));
         dimension->setArcPoint(at(0.29, 0.97));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& arc = static_cast<OdDbArcDimension&>(dimension);
         arc.setXLine1Point(OdGeMatrix3d::rotation(-0.5, arc.normal(), arc.centerPoint()) * arc.xLine1Point());
     }},
    {"a radius",
     [](const auto& at) {
         const OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
         dimension->setCenter(at(0.09, -0.13));
         dimension->setChordPoint(at(0.83, 0.47));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& radial = static_cast<OdDbRadialDimension&>(dimension);
         radial.setChordPoint(radial.chordPoint() + (radial.chordPoint() - radial.center()) / 2);
     }},
    {"a diameter",
     [](const auto& at) {
         const OdDbDiametricDimensionPtr dimension = OdDbDiametricDimension::createObject();
         dimension->setChordPoint(at(-0.61, -0.23));
         dimension->setFarChordPoint(at(0.59, 0.37));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& diameter = static_cast<OdDbDiametricDimension&>(dimension);
         diameter.setFarChordPoint(diameter.farChordPoint() + (diameter.farChordPoint() - diameter.chordPoint()) / 2);
     }},
    {"a jogged radius",
     [](const auto& at) {
         const OdDbRadialDimensionLargePtr dimension = OdDbRadialDimensionLarge::createObject();
         dimension->setCenter(at(0.01, 0.03));
         dimension->setChordPoint(at(0.67, 0.71));
         dimension->setOverrideCenter(at(0.43, 0.09));
         dimension->setJogPoint(at(0.53, 0.37));
         dimension->setJogAngle(OdGe::toRadians(45));
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& jogged = static_cast<OdDbRadialDimensionLarge&>(dimension);
         jogged.setChordPoint(jogged.chordPoint() + (jogged.chordPoint() - jogged.center()) / 2);
     }},
    {"an ordinate",
     [](const auto& at) {
         const OdDbOrdinateDimensionPtr dimension = OdDbOrdinateDimension::createObject();
         dimension->setOrigin(at(0.07, -0.11));
         dimension->setDefiningPoint(at(0.93, 0.61));
         dimension->setLeaderEndPoint(at(1.17, 0.89));
         dimension->setHorizontalRotation(OdGe::toRadians(23.7));
         dimension->useXAxis();
         return dimension;
     },
     [](OdDbDimension& dimension) {
         auto& ordinate = static_cast<OdDbOrdinateDimension&>(dimension);
         ordinate.setDefiningPoint(ordinate.definingPoint() + (ordinate.definingPoint() - ordinate.origin()) / 2);
     }},
};

// A dimension's measurement is computed again from the points as read, which a file rounded; the file's own comes
// back while they are as read, and a new one once one is moved.
TEST(DxfRoundTrip, WritesTheMeasurementOfADimensionItReadAtFewerPlacesAsTheFileHadIt)
{
    std::vector<std::tuple<OdGeVector3d, double, double>> placements;
    std::mt19937 random(29);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    for (const double size : {0.37351, 13.98497, 2251.59833}) {
        placements.emplace_back(OdGeVector3d::kZAxis, turn(random), size);
        for (int count = 0; count < 12; ++count)
            placements.emplace_back(OdGeVector3d(coordinate(random), coordinate(random), coordinate(random)).normal(),
                                    turn(random), size);
    }
    for (const DimensionKind& kind : kDimensionKinds) {
        SCOPED_TRACE(kind.what);
        TestDrawing drawing;
        for (const auto& [normal, angle, size] : placements) {
            const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal) *
                                         OdGeMatrix3d::translation({size * 0.61803, -size * 1.41421, size * 0.1}) *
                                         OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);
            const OdDbDimensionPtr dimension = kind.make(
                [&, scale = size](double u, double v) { return toWorld * OdGePoint3d(u * scale, v * scale, 0); });
            dimension->setNormal(normal);
            drawing.add(dimension);
        }
        for (const int places : {2, 4, 5}) {
            SCOPED_TRACE(places);
            const QByteArray first = writtenTo(drawing, places);
            const Loaded read(first);
            ASSERT_EQ(read.warnings, "");
            const QByteArray second = writtenTo(read, places);
            EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(),
                      first.mid(first.indexOf("ENTITIES")).toStdString());

            std::vector<double> measurements;
            const double step = std::pow(10.0, -places);
            std::size_t changed = 0;
            for (const OdDbEntityPtr& entity : read.entities()) {
                const OdDbDimensionPtr dimension = entity->objectId().safeOpenObject(OdDb::kForWrite);
                const double before = dimension->measurement();
                kind.moveAPoint(*dimension);
                measurements.push_back(dimension->measurement());
                changed += std::abs(measurements.back() - before) > 2 * step;
            }
            EXPECT_GT(changed, measurements.size() * 9 / 10) << "moved, most measure what the file cannot round to";
            const QByteArrayList lines = writtenTo(read, places).split('\n');
            std::string groups;
            for (qsizetype index = 0; index + 1 < lines.size(); index += 2)
                groups += (lines[index].trimmed() + ' ' + lines[index + 1] + '|').toStdString();
            const std::vector<std::string> written = entityValues(groups, "42");
            ASSERT_EQ(written.size(), measurements.size());
            for (std::size_t index = 0; index < written.size(); ++index)
                EXPECT_NEAR(std::stod(written[index]), measurements[index], 0.51 * step) << index;
        }
    }
}

TEST(DxfRoundTrip, GivesADimensionItsDirectionAndMeasurementBackUntilTheyChange)
{
    TestDrawing drawing;
    std::mt19937 random(3);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    for (int count = 0; count < 200; ++count) {
        const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
        ordinate->setOrigin({coordinate(random), coordinate(random), 0});
        ordinate->setDefiningPoint({coordinate(random), coordinate(random), 0});
        ordinate->setLeaderEndPoint({coordinate(random), coordinate(random), 0});
        ordinate->setHorizontalRotation(turn(random));
        if (count % 2 == 0)
            ordinate->useXAxis();
        drawing.add(ordinate);
    }
    const std::string exported = savedGroups(drawing);

    const Loaded read(fileOf(QByteArray::fromStdString(exported)));
    ASSERT_EQ(read.warnings, "");
    const std::string again = savedGroups(read);
    for (const char* code : {"42", "51"})
        EXPECT_EQ(entityValues(again, code), entityValues(exported, code)) << code;

    // Set anew after reading, they are written from the new values.
    std::vector<double> turns, measurements;
    for (const OdDbOrdinateDimensionPtr dimension : read.entities()) {
        const OdDbOrdinateDimensionPtr turned = dimension->objectId().safeOpenObject(OdDb::kForWrite);
        turned->setHorizontalRotation(OdGe::normalizeAngle(turned->horizontalRotation() + 0.5));
        turns.push_back(turned->horizontalRotation());
        measurements.push_back(turned->measurement());
    }
    const std::string changed = savedGroups(read);
    const std::vector<std::string> degrees = entityValues(changed, "51"), measured = entityValues(changed, "42");
    ASSERT_EQ(degrees.size(), turns.size());
    ASSERT_EQ(measured.size(), turns.size());
    for (std::size_t index = 0; index < turns.size(); ++index) {
        EXPECT_NEAR(std::stod(degrees[index]) * std::numbers::pi / 180, turns[index], 1e-12) << index;
        EXPECT_EQ(std::stod(measured[index]), measurements[index]) << index;
    }
}

// Other programs read a spline's lists by the counts before them: of its knots, control points and fit points.
TEST(DxfRoundTrip, WritesTheCountsOfASplinesKnotsControlPointsAndFitPoints)
{
    TestDrawing drawing;
    const OdDbSplinePtr spline = makeSpline({{0, 0}, {4, 3}, {8, -1}, {5, -4}, {1, -2}});
    drawing.add(spline);
    const std::string groups = savedGroups(drawing);
    EXPECT_EQ(entityValues(groups, "72"), std::vector{std::to_string(entityValues(groups, "40").size())});
    EXPECT_EQ(entityValues(groups, "73"), std::vector{std::to_string(spline->numControlPoints())});
    EXPECT_EQ(entityValues(groups, "74"), std::vector<std::string>{"5"});
    EXPECT_EQ(entityValues(groups, "11").size(), 5U);
}

// What an entity keeps of its file to write it back as it was, its measurement, flags or alignment point as read,
// goes into a copy of it and into what undo gives back, as its file's degrees do.
TEST(DxfRoundTrip, GivesACopyAndWhatUndoTakesBackWhatTheFileGaveAnEntity)
{
    TestDrawing drawing;
    std::mt19937 random(5);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    for (int count = 0; count < 50; ++count) {
        const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
        ordinate->setOrigin({coordinate(random), coordinate(random), 0});
        ordinate->setDefiningPoint({coordinate(random), coordinate(random), 0});
        ordinate->setLeaderEndPoint({coordinate(random), coordinate(random), 0});
        drawing.add(ordinate);
    }
    drawing.add(makeSpline({{0, 0}, {4, 3}, {8, -1}, {5, -4}}, true));
    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString("A");
    text->setHorizontalMode(OdDb::kTextCenter);
    text->setAlignmentPoint({3, 4, 0});
    drawing.add(text);
    std::string exported = savedGroups(drawing);
    // A text at the usual alignment that gives its alignment point all the same, as other programs write one.
    const std::size_t centred = exported.find("|72 1|", exported.find("|0 TEXT|"));
    ASSERT_NE(centred, std::string::npos);
    exported.erase(centred, 5);
    // Other programs write a closed spline that is not periodic so, and it is written back so.
    const std::size_t spline = exported.find("|0 SPLINE|");
    const std::size_t flags = exported.find("|70 ", spline);
    ASSERT_NE(flags, std::string::npos);
    const std::size_t end = exported.find('|', flags + 1);
    const int written = std::stoi(exported.substr(flags + 4, end - flags - 4));
    ASSERT_EQ(written & 11, 11);
    // Nor is it said to be flat, which it is.
    exported.replace(flags, end - flags, "|70 " + std::to_string(written & ~10));
    // Another program's measurements, to fewer places than the measure itself.
    for (std::size_t at = exported.find("|42 "); at != std::string::npos; at = exported.find("|42 ", at + 1)) {
        const std::size_t valueEnd = exported.find('|', at + 1);
        char shorter[32];
        std::snprintf(shorter, sizeof shorter, "%.10g", std::stod(exported.substr(at + 4, valueEnd - at - 4)));
        exported.replace(at + 4, valueEnd - at - 4, shorter);
    }

    const Loaded read(fileOf(QByteArray::fromStdString(exported)));
    ASSERT_EQ(read.warnings, "");
    const std::string again = savedGroups(read);
    ASSERT_EQ(entityValues(again, "42"), entityValues(exported, "42"));
    ASSERT_EQ(entityValues(again, "70"), entityValues(exported, "70"));
    ASSERT_EQ(entityValues(again, "11"), entityValues(exported, "11"));
    read->startUndoRecord();
    for (const OdDbEntityPtr& entity : read.entities()) {
        const OdDbObjectPtr record = entity->objectId().safeOpenObject(OdDb::kForWrite);
        record->handOverTo(OdDbObject::cast(record->clone()).get());
    }
    const std::string copied = savedGroups(read);
    read->undo();
    for (const auto& [what, groups] : {std::pair("copied", copied), {"undone", savedGroups(read)}}) {
        for (const char* code : {"42", "70", "11"})
            EXPECT_EQ(entityValues(groups, code), entityValues(exported, code)) << what << ' ' << code;
    }
}

TEST(DxfRoundTrip, WritesTheMeasurementADimensionTakesWhereTheFileHeldAStaleOne)
{
    TestDrawing drawing;
    const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
    ordinate->setOrigin({1, 2, 0});
    ordinate->setDefiningPoint({6, 3, 0});
    ordinate->setLeaderEndPoint({8, 5, 0});
    ordinate->useXAxis();
    drawing.add(ordinate);
    std::string exported = savedGroups(drawing);
    const std::vector<std::string> written = entityValues(exported, "42");
    ASSERT_EQ(written.size(), 1U);
    const std::string group = "|42 " + written[0] + '|';
    ASSERT_NE(exported.find(group), std::string::npos);
    exported.replace(exported.find(group), group.size(), "|42 99|");

    const Loaded read(fileOf(QByteArray::fromStdString(exported)));
    const OdDbOrdinateDimensionPtr dimension = read.entities().at(0);
    const std::vector<std::string> again = entityValues(savedGroups(read), "42");
    ASSERT_EQ(again.size(), 1U);
    EXPECT_EQ(std::stod(again[0]), dimension->measurement());
    EXPECT_NE(std::stod(again[0]), 99);
}

// Points of whole numbers may be those of a file rounded to no places, so a measurement that so much rounding can
// explain is kept, below what they measure as well as above; one further off is another program's stale one, at any
// places, and the save mends it. Neither a normal along an axis nor a measurement of a whole number tells that the file
// rounded them to no places, and points given to every place were not rounded at all; nor were points of whole
// numbers beside a text position with places, which a file rounds as it rounds them.
TEST(DxfRoundTrip, KeepsTheMeasurementOfADimensionOnlyAsFarAsTheRoundingOfItsPointsReaches)
{
    struct Row {
        /// Where the dimension begins, with as many places as the file rounded to.
        double start;
        const char* inFile;
        bool kept;
        /// What it measures.
        double length = 10;
        /// The file gives the normal, the z axis, as other programs do.
        bool givesNormal = false;
        /// Where the text is moved to, on the dimension line, from the middle of the points; not moved when nought.
        double textAlong = 0;
    };
    const Row rows[] = {
        {0, "10.5", true},
        {0, "10.9", true},
        {0, "11.5", false},
        {0, "13.0", false},
        {0, "25.0", false},
        {0.3, "10.05", true},
        {0.3, "10.2", false},
        {0.3, "13.0", false},
        {0.125, "10.0004", true},
        {0.125, "10.01", false},
        {0, "10.9", true, 10, true},
        {0, "11.5", false, 10, true},
        {0, "13.0", false, 10, true},
        {0.125, "10", false, 10.4},
        {0.125, "10.4004", true, 10.4},
        {0, "9.1", true},
        {0, "8.5", false},
        {0, "9.1", true, 10, true},
        {0, "8.5", false, 10, true},
        {0.1 + 0.2, "10", true},
        {0.1 + 0.2, "10.01", false},
        {0, "10.9", false, 10, false, 0.25},
        {0, "10.9", false, 10, true, 1.0 / 3},
        {0, "10.004", true, 10, false, 0.25},
        {0, "10.02", false, 10, false, 0.25},
        {0, "10.9", true, 10, false, 2},
    };
    for (const auto& [start, inFile, kept, length, givesNormal, textAlong] : rows) {
        SCOPED_TRACE(std::to_string(start) + ' ' + inFile + ' ' + std::to_string(length) + (givesNormal ? " z" : "") +
                     " text " + std::to_string(textAlong));
        TestDrawing drawing;
        const OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
        rotated->setXLine1Point({start, 0, 0});
        rotated->setXLine2Point({start + length, 0, 0});
        rotated->setDimLinePoint({start + 5, 4, 0});
        if (textAlong != 0)
            rotated->setTextPosition({start + length / 2 + textAlong, 4, 0});
        drawing.add(rotated);
        std::string exported = savedGroups(drawing);
        const std::vector<std::string> written = entityValues(exported, "42");
        ASSERT_EQ(written.size(), 1U);
        const std::string group = "|42 " + written[0] + '|';
        ASSERT_NE(exported.find(group), std::string::npos);
        exported.replace(exported.find(group), group.size(),
                         "|42 " + std::string(inFile) + (givesNormal ? "|210 0.0|220 0.0|230 1.0|" : "|"));

        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDbRotatedDimensionPtr dimension = read.entities().at(0);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), kept ? std::stod(inFile) : dimension->measurement());
    }
}

/// A file's groups in the notation of the tests.
std::string groupsOf(const QByteArray& file)
{
    const QByteArrayList lines = file.split('\n');
    std::string groups;
    for (qsizetype index = 0; index + 1 < lines.size(); index += 2)
        groups += (lines[index].trimmed() + ' ' + lines[index + 1] + '|').toStdString();
    return groups;
}

/// Gives each group of a code among the entities the text that the function makes of its place among them and of the
/// text it had.
void rewriteEntityValues(std::string& groups, const std::string& code,
                         const std::function<std::string(std::size_t, const std::string&)>& rewrite)
{
    const std::string lead = '|' + code + ' ';
    const std::size_t begin = groups.find("2 ENTITIES|");
    std::size_t index = 0;
    for (std::size_t at = groups.find(lead, begin); at < groups.find("|0 ENDSEC|", begin);
         at = groups.find(lead, at + 1)) {
        const std::size_t from = at + lead.size();
        const std::size_t length = groups.find('|', from) - from;
        groups.replace(from, length, rewrite(index++, groups.substr(from, length)));
    }
}

/// As a writer that rounds to so many places gives it.
std::string toPlaces(double value, int places)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

// Other programs round a dimension's measurement and normal to a file's places as well as its points, and this one
// once rounded its measurement so too. What the points measure can then be as far from the file's measurement as all
// those roundings together take it, and the file's own is written back. A stale measurement, as the dimension
// measured before a point moved, is further off, and the save mends it.
TEST(DxfRoundTrip, KeepsTheMeasurementOfADimensionWhoseFileRoundedItOrItsNormalAsWellAsItsPoints)
{
    struct Rounding {
        const char* what;
        bool measurement;
        bool normal;
    };
    const Rounding roundings[] = {
        {"points", false, false},
        {"points and measurement", true, false},
        {"points and normal", false, true},
        {"points, measurement and normal", true, true},
    };
    std::vector<std::tuple<OdGeVector3d, double, double>> placements;
    std::mt19937 random(31);
    std::uniform_real_distribution<double> coordinate(-1, 1);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    for (const double size : {13.98497, 2251.59833}) {
        placements.emplace_back(OdGeVector3d::kZAxis, turn(random), size);
        for (int count = 0; count < 6; ++count)
            placements.emplace_back(OdGeVector3d(coordinate(random), coordinate(random), coordinate(random)).normal(),
                                    turn(random), size);
    }
    for (const DimensionKind& kind : kDimensionKinds) {
        SCOPED_TRACE(kind.what);
        TestDrawing drawing;
        std::vector<double> stale;
        for (const auto& [normal, angle, size] : placements) {
            const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(normal) *
                                         OdGeMatrix3d::translation({size * 0.61803, -size * 1.41421, size * 0.1}) *
                                         OdGeMatrix3d::rotation(angle, OdGeVector3d::kZAxis);
            const auto at = [&, scale = size](double u, double v) {
                return toWorld * OdGePoint3d(u * scale, v * scale, 0);
            };
            const OdDbDimensionPtr dimension = kind.make(at);
            dimension->setNormal(normal);
            drawing.add(dimension);
            const OdDbDimensionPtr moved = kind.make(at);
            moved->setNormal(normal);
            kind.moveAPoint(*moved);
            stale.push_back(moved->measurement());
        }
        for (const int places : {2, 4}) {
            const std::string file = groupsOf(writtenTo(drawing, places));
            for (const Rounding& rounding : roundings) {
                for (const bool isStale : {false, true}) {
                    SCOPED_TRACE(std::to_string(places) + " places, " + rounding.what + (isStale ? ", stale" : ""));
                    std::string groups = file;
                    std::vector<double> inFile;
                    rewriteEntityValues(groups, "42", [&](std::size_t index, const std::string& text) {
                        const double given = isStale ? stale.at(index) : std::stod(text);
                        char exact[32];
                        *std::to_chars(exact, exact + sizeof exact - 1, given).ptr = '\0';
                        const std::string written = rounding.measurement ? toPlaces(given, places) : exact;
                        inFile.push_back(std::stod(written));
                        return written;
                    });
                    for (const char* code : {"210", "220", "230"}) {
                        if (rounding.normal)
                            rewriteEntityValues(groups, code, [&](std::size_t, const std::string& text) {
                                return toPlaces(std::stod(text), places);
                            });
                    }

                    const Loaded read(fileOf(QByteArray::fromStdString(groups)));
                    ASSERT_EQ(read.warnings, "");
                    const std::vector<std::string> again = entityValues(savedGroups(read), "42");
                    const std::vector<OdDbEntityPtr> entities = read.entities();
                    ASSERT_EQ(again.size(), entities.size());
                    ASSERT_EQ(inFile.size(), entities.size());
                    for (std::size_t index = 0; index < entities.size(); ++index) {
                        const OdDbDimensionPtr dimension = entities[index];
                        EXPECT_EQ(std::stod(again[index]), isStale ? dimension->measurement() : inFile[index]) << index;
                    }
                }
            }
        }
    }
}

/// A measurement counts as the file's rounding of the points only if rounding them could reach it. Whole-number points
/// one apart, as the file holds them, may have measured anything from 0 to about 2.2 before they were rounded, so a
/// measurement below that is stale and is measured again.
TEST(DxfRoundTrip, KeepsOnlyAMeasurementThatRoundingThePointsCouldReach)
{
    for (const auto& [inFile, kept] : {std::pair{"-0.15", false}, {"2.2", true}, {"0.2", true}}) {
        SCOPED_TRACE(inFile);
        TestDrawing drawing;
        const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
        aligned->setXLine1Point({0, 0, 0});
        aligned->setXLine2Point({1, 0, 0});
        aligned->setDimLinePoint({0, 4, 0});
        drawing.add(aligned);
        std::string exported = savedGroups(drawing);
        const std::vector<std::string> written = entityValues(exported, "42");
        ASSERT_EQ(written.size(), 1U);
        const std::string group = "|42 " + written[0] + '|';
        exported.replace(exported.find(group), group.size(), "|42 " + std::string(inFile) + "|");
        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDbAlignedDimensionPtr dimension = read.entities().at(0);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), kept ? std::stod(inFile) : dimension->measurement());
    }
}

// An angle is measured in radians, which a file of few places rounds as coarsely as its lengths: so far that the
// points, a long way from the centre, cannot explain it. A measurement counts as rounded to the places that it shows,
// but to no fewer than the points show.
TEST(DxfRoundTrip, KeepsTheAngleOfADimensionAsFarAsTheRoundingOfItsMeasurementReaches)
{
    struct Row {
        /// Added to each coordinate of the points, which are whole numbers, to give them as many places.
        double offset;
        /// The angle measures a quarter turn, 1.5708.
        const char* inFile;
        bool kept;
    };
    const Row rows[] = {
        {0, "2", true}, {0, "1", false}, {0.25, "1.57", true}, {0.25, "1.58", false}, {0.25, "1.6", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::to_string(row.offset) + ' ' + row.inFile);
        TestDrawing drawing;
        const auto at = [&](double x, double y) { return OdGePoint3d(x + row.offset, y + row.offset, 0); };
        const OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
        angular->setCenterPoint(at(0, 0));
        angular->setXLine1Point(at(1000, 0));
        angular->setXLine2Point(at(0, 1000));
        angular->setArcPoint(at(700, 700));
        drawing.add(angular);
        std::string exported = savedGroups(drawing);
        rewriteEntityValues(exported, "42", [&](std::size_t, const std::string&) { return std::string(row.inFile); });

        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDb3PointAngularDimensionPtr dimension = read.entities().at(0);
        ASSERT_NEAR(dimension->measurement(), std::numbers::pi / 2, 1e-12);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), row.kept ? std::stod(row.inFile) : dimension->measurement());
    }
}

// A direction that a file gives in degrees was rounded as well, and over a long ordinate half a step of a degree
// turns the offset that it counts further than rounding its points does. From (0.1234, 0.5678) to a point 3000 along
// and 1000 up, counted along an x axis turned by 45 degrees, the points rounded to four places explain 0.00014 of
// the measurement and the turn 0.00247 more: so far the file's measurement is kept, and a little further it is stale.
TEST(DxfRoundTrip, KeepsTheMeasurementOfAnOrdinateAsFarAsTheRoundingOfItsDirectionReaches)
{
    TestDrawing drawing;
    const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
    ordinate->setOrigin({0.1234, 0.5678, 0});
    ordinate->setDefiningPoint({3000.1234, 1000.5678, 0});
    ordinate->setLeaderEndPoint({3100.4321, 1200.8765, 0});
    ordinate->setHorizontalRotation(OdGe::toRadians(45));
    ordinate->useXAxis();
    drawing.add(ordinate);
    const double measured = ordinate->measurement();
    const std::string file = groupsOf(writtenTo(drawing, 4));

    const double halfAStep = 0.00005;
    const double along = std::cos(std::numbers::pi / 4);
    const double reach = 4 * halfAStep * along + (3000 + 1000) * along * OdGe::toRadians(halfAStep);
    for (const auto& [apart, kept] :
         {std::pair{reach - 0.00003, true}, {0.00003 - reach, true}, {reach + 0.00003, false}}) {
        SCOPED_TRACE(apart);
        std::string groups = file;
        char inFile[32];
        *std::to_chars(inFile, inFile + sizeof inFile - 1, measured + apart).ptr = '\0';
        rewriteEntityValues(groups, "42", [&](std::size_t, const std::string&) { return std::string(inFile); });
        const Loaded read(fileOf(QByteArray::fromStdString(groups)));
        ASSERT_EQ(read.warnings, "");
        const OdDbOrdinateDimensionPtr dimension = read.entities().at(0);
        ASSERT_EQ(dimension->measurement(), measured);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), kept ? std::stod(inFile) : measured);
    }
}

/// Where a dimension of the tables below lies: a centre within 500 of the origin, in the world's plane or, when
/// `tilted`, in one tilted at random, and a direction along that plane turned at random, with the one beside it.
struct Placement {
    OdGePoint3d centre;
    OdGeVector3d along;
    OdGeVector3d side;
    OdGeVector3d normal;
};

Placement placedAtRandom(std::mt19937& random, bool tilted)
{
    std::uniform_real_distribution<double> coordinate(-500, 500);
    std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
    std::uniform_real_distribution<double> tilt(-1, 1);
    const OdGeVector3d normal =
        tilted ? OdGeVector3d(tilt(random), tilt(random), tilt(random)).normal() : OdGeVector3d::kZAxis;
    const OdGeMatrix3d planeToWorld = OdGeMatrix3d::planeToWorld(normal);
    OdGeVector3d along = OdGeVector3d::kXAxis;
    along.rotateBy(turn(random), OdGeVector3d::kZAxis);
    along.transformBy(planeToWorld);
    const OdGePoint3d centre = planeToWorld * OdGePoint3d(coordinate(random), coordinate(random), 0);
    return {centre, along, normal.crossProduct(along), normal};
}

// Drawn through points in line, an angle about a centre measures a full turn, and an arc length the whole circle; two
// lines in line, or parallel, make a straight angle outside them and none between them. A file written to few places
// rounds the points out of line, so that they measure a little less, or a little more where they measured none, but
// rounding them no more than it did takes them back in line: the file's measurement is kept, and the drawing is written
// again as it was read, in its own plane or in one tilted.
TEST(DxfRoundTrip, KeepsTheMeasurementOfADimensionWhosePointsAFileRoundedOutOfLine)
{
    /// A dimension about a point, along a direction and to one side of it, in the plane of both.
    using Make =
        std::function<OdDbDimensionPtr(const OdGePoint3d&, const OdGeVector3d& along, const OdGeVector3d& side)>;
    const auto betweenLines = [](double secondLineAside, bool secondDrawnBack, double arcPointAside) -> Make {
        return [=](const OdGePoint3d& centre, const OdGeVector3d& along, const OdGeVector3d& side) {
            const OdDb2LineAngularDimensionPtr angular = OdDb2LineAngularDimension::createObject();
            angular->setXLine1Start(centre);
            angular->setXLine1End(centre + along * 31.7);
            const OdGePoint3d near = centre + side * secondLineAside + along * 43.1;
            const OdGePoint3d far = centre + side * secondLineAside + along * 77.3;
            angular->setXLine2Start(secondDrawnBack ? far : near);
            angular->setXLine2End(secondDrawnBack ? near : far);
            angular->setArcPoint(centre + along * 40 + side * arcPointAside);
            return OdDbDimensionPtr(angular);
        };
    };
    struct Row {
        const char* what;
        double measures;
        Make make;
    };
    const Row rows[] = {
        {"an angle about a centre through a full turn", 2 * std::numbers::pi,
         [](const OdGePoint3d& centre, const OdGeVector3d& along, const OdGeVector3d& side) {
             const OdDb3PointAngularDimensionPtr angular = OdDb3PointAngularDimension::createObject();
             angular->setCenterPoint(centre);
             angular->setXLine1Point(centre + along * 56.6);
             angular->setXLine2Point(centre + along * 2.0);
             angular->setArcPoint(centre + side * 30);
             return OdDbDimensionPtr(angular);
         }},
        {"the length of a whole circle", 2 * std::numbers::pi * 23.4,
         [](const OdGePoint3d& centre, const OdGeVector3d& along, const OdGeVector3d& side) {
             const OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
             arc->setCenterPoint(centre);
             arc->setXLine1Point(centre + along * 23.4);
             arc->setXLine2Point(centre + along * 23.4);
             arc->setArcPoint(centre + side * 30);
             return OdDbDimensionPtr(arc);
         }},
        {"a straight angle between two lines in line", std::numbers::pi, betweenLines(0, false, 12)},
        {"a straight angle between two lines in line, one drawn back", std::numbers::pi, betweenLines(0, true, 12)},
        {"a straight angle outside two parallel lines", std::numbers::pi, betweenLines(10, false, 25)},
        {"no angle between two parallel lines", 0, betweenLines(10, true, 5)},
    };
    for (const Row& row : rows) {
        std::mt19937 random(708);
        TestDrawing drawing;
        constexpr int kDimensions = 40;
        for (int count = 0; count < kDimensions; ++count) {
            const Placement placed = placedAtRandom(random, count % 2 != 0);
            const OdDbDimensionPtr dimension = row.make(placed.centre, placed.along, placed.side);
            dimension->setNormal(placed.normal);
            drawing.add(dimension);
            ASSERT_NEAR(dimension->measurement(), row.measures, 1e-12) << row.what;
        }
        for (const int places : {2, 4}) {
            SCOPED_TRACE(std::string(row.what) + ", " + std::to_string(places) + " places");
            const QByteArray first = writtenTo(drawing, places);
            const Loaded read(first);
            ASSERT_EQ(read.warnings, "");
            int outOfLine = 0;
            for (const OdDbDimensionPtr dimension : read.entities())
                outOfLine += std::abs(dimension->measurement() - row.measures) > 1e-7;
            EXPECT_GT(outOfLine, kDimensions * 3 / 4) << "the rounding takes most out of line";
            const QByteArray second = writtenTo(read, places);
            EXPECT_EQ(entityValues(groupsOf(second), "42"), entityValues(groupsOf(first), "42"));
            EXPECT_EQ(second.mid(second.indexOf("ENTITIES")), first.mid(first.indexOf("ENTITIES")));
        }
    }
}

// An arc length whose two points lie on one ray from the centre, the first further out, measures the whole circle at
// the radius of the first. A file of two places rounds the second out of line; rounding no more than it did takes it
// back in line with the first while the first moves out, as the points did before, so the file's length is kept.
TEST(DxfRoundTrip, KeepsTheLengthOfAWholeCircleWhosePointsAtTwoRadiiAFileRoundedOutOfLine)
{
    TestDrawing drawing;
    const OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
    arc->setCenterPoint({-399.26775888393354, 384.16433731173845, 0});
    arc->setXLine1Point({-417.56293790820575, 369.57508015210794, 0});
    arc->setXLine2Point({-400.83144939882862, 382.9173922553598, 0});
    arc->setArcPoint({-380.56358303825346, 360.7089795883125, 0});
    drawing.add(arc);
    ASSERT_NEAR(arc->measurement(), 2 * std::numbers::pi * 23.4, 1e-9);
    constexpr int kPlaces = 2;
    const QByteArray first = writtenTo(drawing, kPlaces);
    const Loaded read(first);
    ASSERT_EQ(read.warnings, "");
    const QByteArray second = writtenTo(read, kPlaces);
    EXPECT_EQ(entityValues(groupsOf(second), "42"), entityValues(groupsOf(first), "42"));
}

// Wherever its two points lie on one ray from the centre, at whatever distances, an arc length measures the whole
// circle at the first one's, in any place and plane. A file of few places rounds them out of line, and the nearer one
// to the centre the further; rounding them no more than it did takes them back in line, and the file's length is kept
// and written again as it was read.
TEST(DxfRoundTrip, KeepsTheLengthOfAWholeCircleWhosePointsOnOneRayAFileRoundedOutOfLine)
{
    struct Row {
        const char* what;
        double first;
        double second;
    };
    const Row rows[] = {
        {"the second near the centre", 23.4, 2.0},     {"the second very near the centre", 23.4, 0.3},
        {"the second a little nearer", 23.4, 19.1},    {"the second further out", 2.0, 23.4},
        {"the first very near the centre", 0.7, 41.3}, {"a wide circle, the second near the centre", 1234.5, 17.3},
    };
    for (const Row& row : rows) {
        std::mt19937 random(1237);
        TestDrawing drawing;
        constexpr int kDimensions = 200;
        for (int count = 0; count < kDimensions; ++count) {
            const auto [centre, along, side, normal] = placedAtRandom(random, count % 2 != 0);
            const OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
            arc->setCenterPoint(centre);
            arc->setXLine1Point(centre + along * row.first);
            arc->setXLine2Point(centre + along * row.second);
            arc->setArcPoint(centre + side * 30);
            arc->setNormal(normal);
            drawing.add(arc);
            ASSERT_NEAR(arc->measurement(), 2 * std::numbers::pi * row.first, 1e-9) << row.what;
        }
        for (const int places : {2, 4}) {
            SCOPED_TRACE(std::string(row.what) + ", " + std::to_string(places) + " places");
            const QByteArray first = writtenTo(drawing, places);
            const Loaded read(first);
            ASSERT_EQ(read.warnings, "");
            const QByteArray second = writtenTo(read, places);
            EXPECT_EQ(entityValues(groupsOf(second), "42"), entityValues(groupsOf(first), "42"));
            EXPECT_EQ(second.mid(second.indexOf("ENTITIES")), first.mid(first.indexOf("ENTITIES")));

            // No rounding takes a length past the whole circle through the first point as far out as rounding moves
            // it, and a hundred steps is further: a length so much longer is stale, and the save mends it, while the
            // others are kept.
            constexpr std::size_t kEveryStale = 8;
            std::string someStale = groupsOf(first);
            rewriteEntityValues(someStale, "42", [&](std::size_t index, const std::string& text) {
                return index % kEveryStale == 0 ? toPlaces(std::stod(text) + 100 * std::pow(10.0, -places), 2 * places)
                                                : text;
            });
            const Loaded mended(fileOf(QByteArray::fromStdString(someStale)));
            ASSERT_EQ(mended.warnings, "");
            const std::vector<OdDbEntityPtr> entities = mended.entities();
            const std::vector<std::string> inFile = entityValues(someStale, "42");
            const std::vector<std::string> again = entityValues(savedGroups(mended), "42");
            ASSERT_EQ(again.size(), entities.size());
            ASSERT_EQ(inFile.size(), entities.size());
            for (std::size_t index = 0; index < entities.size(); ++index) {
                const OdDbDimensionPtr dimension = entities[index];
                EXPECT_EQ(std::stod(again[index]),
                          index % kEveryStale == 0 ? dimension->measurement() : std::stod(inFile[index]))
                    << index;
            }
        }
    }
}

// A file rounds a dimension's points along the axes of the system that it gives them in, the world's for most, so
// a dimension in a tilted plane can measure further from the file's measurement than its points' rounding along the
// plane's own axes reaches. The degrees of its direction and its normal are rounded to the file's places as well, and
// each can take what it measures further still, some only one way: tilting the normal turns the direction of a
// dimension whose length lies along it away from it, and only shortens it. A measurement further off, or off the other
// way, is stale, and the save mends it.

TEST(DxfRoundTrip, KeepsTheMeasurementOfATiltedOrTurnedDimensionAsFarAsTheRoundingOfItsValuesReaches)
{
    /// A dimension as it was before the file rounded its normal and direction.
    struct Placement {
        OdGeVector3d normal;
        double degrees;
        OdGePoint3d first;
        OdGePoint3d second;
        OdGePoint3d dimensionLine;
        /// The texts that the file gives for the normal and the degrees in place of those written to every place;
        /// none for those that it gives so.
        std::array<const char*, 3> normalInFile{};
        const char* degreesInFile = nullptr;
        /// An ordinate from the first point to the second along its horizontal direction, in place of a rotated
        /// dimension.
        bool ordinate = false;
    };
    const Placement alongTheWorld{OdGeVector3d(0, 1, 2).normal(), 45, {0, 0, 0}, {-7.07, -6.32, 3.16}, {0, -2, 1}};
    const Placement turned{.normal = OdGeVector3d::kZAxis,
                           .degrees = 17.3451,
                           .first = {0.25, 0.25, 0},
                           .second = {1000.25, 1000.75, 0},
                           .dimensionLine = {400, 700, 0},
                           .degreesInFile = "17.35"};
    Placement turnedOrdinate = turned;
    turnedOrdinate.dimensionLine = {1100, 1200, 0};
    turnedOrdinate.ordinate = true;
    const Placement alongTheNormal{{0.6, 0, 0.8}, 0, {0, 0, 0}, {0, 100000, 0}, {-4, 50000, 3}};
    const Placement tiltedByTheNormal{.normal = OdGeVector3d(0.6, 0.0045, 0.8).normal(),
                                      .degrees = 45,
                                      .first = {0.25, 0, 0},
                                      .second = {0.25, 1000, 0},
                                      .dimensionLine = {-8, 500, 6},
                                      .normalInFile = {"0.60", "0.00", "0.80"}};
    struct Row {
        const char* what;
        const Placement& placement;
        /// How far the file's measurement is from what the dimension measured before the rounding.
        double off;
        bool kept;
    };
    const Row rows[] = {
        {"points along the world's axes", alongTheWorld, 0.0155, true},
        {"points along the world's axes", alongTheWorld, -0.0155, true},
        {"points along the world's axes", alongTheWorld, 0.0175, false},
        {"direction", turned, 0, true},
        {"direction", turned, -0.02, false},
        {"horizontal direction", turnedOrdinate, 0, true},
        {"horizontal direction", turnedOrdinate, 0.02, false},
        {"normal", alongTheNormal, -5, true},
        {"normal", alongTheNormal, 5, false},
        {"normal", tiltedByTheNormal, 0, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.what) + ' ' + std::to_string(row.off));
        const Placement& placement = row.placement;
        TestDrawing drawing;
        OdDbDimensionPtr made;
        if (placement.ordinate) {
            const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
            ordinate->setOrigin(placement.first);
            ordinate->setDefiningPoint(placement.second);
            ordinate->setLeaderEndPoint(placement.dimensionLine);
            ordinate->setHorizontalRotation(OdGe::toRadians(placement.degrees));
            ordinate->useXAxis();
            made = ordinate;
        } else {
            const OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
            rotated->setXLine1Point(placement.first);
            rotated->setXLine2Point(placement.second);
            rotated->setDimLinePoint(placement.dimensionLine);
            rotated->setRotation(OdGe::toRadians(placement.degrees));
            made = rotated;
        }
        made->setNormal(placement.normal);
        drawing.add(made);
        const double before = made->measurement();
        std::string exported = savedGroups(drawing);
        for (std::size_t axis = 0; axis < placement.normalInFile.size(); ++axis) {
            if (const char* given = placement.normalInFile[axis])
                rewriteEntityValues(exported, std::to_string(210 + 10 * axis),
                                    [&](std::size_t, const std::string&) { return std::string(given); });
        }
        if (placement.degreesInFile)
            rewriteEntityValues(exported, placement.ordinate ? "51" : "50",
                                [&](std::size_t, const std::string&) { return placement.degreesInFile; });
        const double inFile = before + row.off;
        char exact[32];
        *std::to_chars(exact, exact + sizeof exact - 1, inFile).ptr = '\0';
        rewriteEntityValues(exported, "42", [&](std::size_t, const std::string&) { return std::string(exact); });

        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDbDimensionPtr dimension = read.entities().at(0);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), row.kept ? inFile : dimension->measurement());
    }
}

// A file that gives a rotated dimension no direction gives none that it rounded, and turning the dimension explains
// nothing of its measurement: that is kept only as far as the rounding of its points reaches.
TEST(DxfRoundTrip, KeepsTheMeasurementOfARotatedDimensionWhoseFileGivesNoDirectionOnlyAsFarAsItsPointsReach)
{
    for (const auto& [inFile, kept] : {std::pair{"10.004", true}, {"10.2", false}}) {
        SCOPED_TRACE(inFile);
        TestDrawing drawing;
        const OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
        rotated->setXLine1Point({0.25, 0, 0});
        rotated->setXLine2Point({10.25, 3, 0});
        rotated->setDimLinePoint({5, 4, 0});
        drawing.add(rotated);
        std::string exported = savedGroups(drawing);
        rewriteEntityValues(exported, "42",
                            [given = inFile](std::size_t, const std::string&) { return std::string(given); });
        const std::size_t direction = exported.find("|50 ", exported.find("|100 AcDbAlignedDimension|"));
        ASSERT_NE(direction, std::string::npos);
        exported.erase(direction, exported.find('|', direction + 1) - direction);

        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDbRotatedDimensionPtr dimension = read.entities().at(0);
        ASSERT_EQ(dimension->measurement(), 10);
        const std::vector<std::string> again = entityValues(savedGroups(read), "42");
        ASSERT_EQ(again.size(), 1U);
        EXPECT_EQ(std::stod(again[0]), kept ? std::stod(inFile) : 10);
    }
}

// Other programs read a dimension's own text from group 1 and the offset of its block from group 12, and from the 2010
// version on its groups begin with their version, group 280. A file that gives them so is read and written back so, and
// the picture in the block stands where the offset places it.
TEST(DxfRoundTrip, GivesADimensionItsOwnTextAndTheOffsetOfItsBlockBackWhereOtherProgramsReadThem)
{
    TestDrawing drawing;
    const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setXLine1Point({0, 0, 0});
    aligned->setXLine2Point({10, 0, 0});
    aligned->setDimLinePoint({5, 4, 0});
    aligned->setDimensionText("<> max");
    aligned->setDimBlockId(drawing.addBlock("*D"));
    drawing.addLine({0, 4}, {10, 4}, aligned->dimBlockId());
    drawing.add(aligned);
    for (const auto& [version, givesVersion] : {std::pair{OdDb::kDwgR2018, true},
                                                {OdDb::kDwgR2010, true},
                                                {OdDb::kDwgR2007, false},
                                                {OdDb::kDwgR2000, false}}) {
        SCOPED_TRACE(version);
        std::string exported = savedGroups(drawing, version);
        EXPECT_EQ(exported.find("|100 AcDbDimension|280 0|2 ") != std::string::npos, givesVersion);
        EXPECT_EQ(recordValues(exported, "0 DIMENSION", "1"), std::vector<std::string>{"<> max"});
        const std::size_t flags = exported.find("|70 ", exported.find("|0 DIMENSION|"));
        ASSERT_NE(flags, std::string::npos);
        exported.insert(flags, "|12 1.5|22 -2.25|32 0.0");

        const Loaded read(fileOf(QByteArray::fromStdString(exported)));
        ASSERT_EQ(read.warnings, "");
        const OdDbDimensionPtr dimension = read.entities().at(0);
        EXPECT_EQ(dimension->dimensionText(), "<> max");
        OdDbEntityPtrArray parts;
        ASSERT_EQ(dimension->explode(parts), eOk);
        ASSERT_EQ(parts.size(), 1);
        EXPECT_TRUE(OdDbLinePtr(parts.first())->startPoint().isEqualTo({1.5, 1.75, 0}));
        EXPECT_EQ(recordIn(savedGroups(read, version), "DIMENSION"), recordIn(exported, "DIMENSION"));
    }
}

TEST(DxfRoundTrip, SavesABlockReferenceWithoutAttributesAgainWithTheSameHandleSeed)
{
    TestDrawing drawing;
    const OdDbObjectId block = drawing.addBlock("Bolt");
    drawing.addLine({0, 0}, {1, 0}, block);
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);

    const Loaded once(saved(drawing));
    const QByteArray first = saved(once);
    const QByteArray second = saved(Loaded(first));
    const auto seedOf = [](const QByteArray& file) {
        const qsizetype at = file.indexOf("$HANDSEED");
        return file.mid(at, file.indexOf('\n', file.indexOf('\n', at + 11) + 1) - at).toStdString();
    };
    EXPECT_EQ(seedOf(second), seedOf(first));
    EXPECT_EQ(second.mid(second.indexOf("ENTITIES")).toStdString(), first.mid(first.indexOf("ENTITIES")).toStdString());
}

TEST(DxfRoundTrip, GivesBackAnyTextInEveryVersion)
{
    const QString tricky = "x^2 ^J\ttab\nline é Ж 日本 😀 C:\\Ж \\\\U+0041 ";
    TestDrawing drawing;
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(tricky.repeated(40));
    drawing.add(note);

    for (const OdDb::DwgVersion version : {OdDb::kDwgR2000, OdDb::kDwgR2018}) {
        for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb})
            EXPECT_EQ(OdDbMTextPtr(Loaded(saved(drawing, type, version)).entities().at(0))->contents(),
                      note->contents());
    }
}

TEST(DxfRoundTrip, GivesATableStyleBackTheCellStyleOfEachKindOfRowAndItsFlow)
{
    TestDrawing drawing;
    {
        const OdDbTableStylePtr style =
            OdDbTableStyle::addStandard(*drawing.database()).openAs<OdDbTableStyle>(OdDb::kForWrite);
        for (const auto& [row, height] :
             {std::pair(OdDbTableStyle::kDataRow, 0.125), std::pair(OdDbTableStyle::kTitleRow, 0.5),
              std::pair(OdDbTableStyle::kHeaderRow, 0.25)}) {
            OdDbTableStyle::CellStyle cell = style->cellStyle(row);
            cell.textHeight = height;
            style->setCellStyle(row, cell);
        }
        style->setFlowDirection(OdDb::kBtoT);
    }
    // Other programs read the cell styles in this order: data, title, header.
    const std::string file = savedGroups(drawing);
    EXPECT_EQ(recordValues(file, "100 AcDbTableStyle", "140"), (std::vector<std::string>{"0.125", "0.5", "0.25"}));

    const Loaded again(saved(drawing));
    const OdDbTableStylePtr read = again->get(OdVar::CTABLESTYLE).openAs<OdDbTableStyle>();
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cellStyle(OdDbTableStyle::kDataRow).textHeight, 0.125);
    EXPECT_EQ(read->cellStyle(OdDbTableStyle::kTitleRow).textHeight, 0.5);
    EXPECT_EQ(read->cellStyle(OdDbTableStyle::kHeaderRow).textHeight, 0.25);
    EXPECT_EQ(read->flowDirection(), OdDb::kBtoT) << "the rows grow upwards";
}

TEST(DxfRoundTrip, GivesATextStyleBackItsTypefaceAndMirroringWhereOtherProgramsReadThem)
{
    TestDrawing drawing;
    {
        const auto style =
            OdDbTextStyleTableRecord::cast(drawing->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite));
        style->setFont("Arial", true, true, 0, 34);
        style->setIsBackwards(true);
        style->setIsUpsideDown(true);
    }
    // Other programs read 2 for backwards and 4 for upside down, and the typeface with a word beside it whose bit 24
    // is italic and bit 25 bold.
    const std::string file = savedGroups(drawing);
    EXPECT_EQ(recordValues(file, "100 AcDbTextStyleTableRecord|2 Standard", "71"), (std::vector<std::string>{"6"}));
    EXPECT_THAT(file, HasSubstr("|1001 ACAD|1000 Arial|1071 " + std::to_string(34 | 1 << 24 | 1 << 25) + '|'));

    const Loaded again(saved(drawing));
    const auto read = OdDbTextStyleTableRecord::cast(again->getTextStyleStandardId().safeOpenObject());
    OdString typeface = "Stale";
    bool bold = false;
    bool italic = false;
    int charset = -1;
    int pitchAndFamily = 0;
    read->font(typeface, bold, italic, charset, pitchAndFamily);
    EXPECT_EQ(typeface, "Arial");
    EXPECT_TRUE(bold);
    EXPECT_TRUE(italic);
    EXPECT_EQ(charset, 0);
    EXPECT_EQ(pitchAndFamily, 34);
    EXPECT_TRUE(read->isBackwards());
    EXPECT_TRUE(read->isUpsideDown());

    // A style of a shape font has no typeface, whatever the caller held before.
    const auto shapes = OdDbTextStyleTableRecord::createObject();
    shapes->font(typeface, bold, italic, charset, pitchAndFamily);
    EXPECT_EQ(typeface, "");
    EXPECT_FALSE(bold || italic);
}

TEST(DxfRoundTrip, GivesALinetypeBackItsDescriptionAndHowEachTextIsTurned)
{
    TestDrawing drawing;
    const OdDbLinetypeDash along{.text = "GAS", .style = drawing->getTextStyleStandardId(), .scale = 0.1};
    OdDbLinetypeDash upright = along;
    upright.isRotationAbsolute = true;
    const OdDbLinetypeDash shape{.shapeNumber = 132, .style = drawing->getTextStyleStandardId()};
    const auto gas = OdDbLinetypeTableRecord::createObject();
    gas->setName("GAS");
    gas->setComments("Gas line ----GAS----");
    gas->setDashes({{.length = 0.5}, along, {.length = -0.25}, upright, {.length = -0.25}, shape});
    drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(gas);

    // As other programs read a dash's kind: 2 is a text turned with the line, 3 one turned from the x axis, 4 a
    // shape turned with the line.
    EXPECT_EQ(recordValues(savedGroups(drawing), "2 GAS", "74"),
              (std::vector<std::string>{"0", "2", "0", "3", "0", "4"}));
    const Loaded again(saved(drawing));
    const auto read = OdDbLinetypeTableRecord::cast(
        again->getLinetypeTableId().openAs<OdDbLinetypeTable>()->getAt("GAS", OdDb::kForRead));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->comments(), "Gas line ----GAS----");
    std::vector<std::pair<OdString, bool>> texts;
    for (const OdDbLinetypeDash& dash : read->dashes())
        texts.emplace_back(dash.text, dash.isRotationAbsolute);
    EXPECT_EQ(texts, (std::vector<std::pair<OdString, bool>>{
                         {"", false}, {"GAS", false}, {"", false}, {"GAS", true}, {"", false}, {"", false}}));
    EXPECT_EQ(read->dashes().back().shapeNumber, 132);
}

/// A file is read a part at a time. A record whose many followers span several parts, a line longer than a part and
/// the groups that the ends of parts cut must come out as they went in.
TEST(DxfReading, ReadsALargeFileAPartAtATimeAsItWasWritten)
{
    TestDrawing drawing;
    const OdDb2dPolylinePtr outline = OdDb2dPolyline::createObject();
    for (int index = 0; index < 20'000; ++index) {
        const OdDb2dVertexPtr vertex = OdDb2dVertex::createObject();
        vertex->setPosition({index * 0.5, index % 7 * 1.25, 0});
        outline->appendVertex(vertex);
    }
    drawing.add(outline);
    for (int index = 0; index < 3'000; ++index)
        drawing.addLine({index * 0.25, 0}, {index * 0.25, 1});

    const auto entitiesOf = [](const QByteArray& contents) { return contents.mid(contents.indexOf("ENTITIES")); };
    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
        SCOPED_TRACE(type);
        const QByteArray written = saved(drawing, type);
        const QByteArray comment = type == OdDb::kDxf ? "999\n" + QByteArray(3 << 20, 'x') + '\n' : QByteArray();
        const Loaded copy(comment + written);
        EXPECT_EQ(copy.warnings, "");
        EXPECT_TRUE(entitiesOf(saved(copy, type)) == entitiesOf(written));
    }
}

TEST(DxfReading, DecodesCodePagesAndEscapes)
{
    const struct {
        const char* version;
        const char* codePage;
        const char* stored;
        const char* meant;
    } cases[] = {
        {"AC1009", "ansi_1251", "\xC6", "Ж"},
        {"AC1012", "dos932", "\x95\x5C", "表"},
        {"AC1015", "DOS850", "\x82", "é"},
        {"AC1015", "nonsense", "\x80", "€"},
        {"AC1015", "ANSI_1252", "\\U+0416\\M+193FA^ ^I", "Ж日^\t"},
        {"AC1015", "ANSI_1252", "\\U+12 \\M+9FFFF \\U+007B", "\\U+12 \\M+9FFFF \\U+007B"},
        {"AC1032", "ANSI_1251", "Ж", "Ж"},
        {"AC1032", "ANSI_1252", "\xE9t\xE9", "été"},
    };
    for (const auto& [version, codePage, stored, meant] : cases) {
        const Loaded drawing = load(header(version, codePage) + section("ENTITIES", QByteArray("0 TEXT|1 ") + stored));
        EXPECT_EQ(OdDbTextPtr(drawing.entities().at(0))->textString().toStdString(), meant) << codePage;
    }
}

TEST(DxfReading, ReadsABytesOfTheCodePageAmongUtf8AloneAndAlikeInEveryPlace)
{
    const QByteArray name = "Pl\xC3\xA4ne\xFF";
    const Loaded drawing = load(header("AC1032") + section("ENTITIES", "0 TEXT|1 " + name) +
                                section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_LAYOUT|350 D|"
                                                   "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 " +
                                                       name +
                                                       "|350 E|"
                                                       "0 LAYOUT|5 E|330 D|100 AcDbPlotSettings|100 AcDbLayout|1 " +
                                                       name + "|70 1|71 1"));
    EXPECT_THAT(drawing.warnings, HasSubstr("line 22: A text that is not in UTF-8 was read as \"Pläneÿ\"."));

    for (const Loaded& copy : {drawing, Loaded(saved(drawing))}) {
        const OdDbLayoutPtr layout = copy.id("E").safeOpenObject();
        EXPECT_EQ(layout->getLayoutName().toStdString(), "Pläneÿ");
        EXPECT_EQ(layout->ownerId().openAs<OdDbDictionary>()->nameAt(layout->objectId()), layout->getLayoutName());
        EXPECT_EQ(OdDbTextPtr(copy.entities().at(0))->textString(), layout->getLayoutName());
    }
    EXPECT_EQ(Loaded(saved(drawing)).warnings, "");
}

TEST(DxfReading, TakesTheColumnsOfAnOldTextAndKeepsItsOtherDataAndTheirHandles)
{
    const Loaded drawing = load(
        header("AC1021") +
        section("ENTITIES", "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|40 1|41 4|1 one\\N|1001 ACAD|"
                            "1000 own note|1070 12|1000 ACAD_MTEXT_COLUMN_INFO_BEGIN|1070 75|1070 1|1070 76|1070 2|"
                            "1070 48|1040 4|1070 49|1040 1|1000 ACAD_MTEXT_COLUMN_INFO_END|"
                            "1000 ACAD_MTEXT_COLUMNS_BEGIN|1070 47|1070 2|1005 B2|1000 ACAD_MTEXT_COLUMNS_END|1040 2.5|"
                            "0 MTEXT|5 B2|100 AcDbEntity|8 0|100 AcDbMText|10 5|20 0|40 1|41 4|1 two"));
    ASSERT_EQ(drawing.entities().size(), 1);
    const OdDbMTextPtr text = drawing.entities()[0];
    EXPECT_EQ(text->contents(), "one\\Ntwo");
    EXPECT_EQ(text->columns().count, 2);
    const std::string kept = "1001 ACAD|1000 own note|1070 12|1040 2.5|";

    const std::string old = savedGroups(drawing, OdDb::kDwgR2007);
    EXPECT_THAT(old, HasSubstr(kept + "1000 ACAD_MTEXT_COLUMN_INFO_BEGIN|"));
    EXPECT_THAT(old, HasSubstr("1005 B2|1000 ACAD_MTEXT_COLUMNS_END|0 MTEXT|5 B2|"));
    EXPECT_THAT(old, HasSubstr("1 two|"));
    const std::string modern = savedGroups(drawing);
    EXPECT_THAT(modern, HasSubstr(kept));
    EXPECT_THAT(modern, Not(HasSubstr("ACAD_MTEXT")));
}

TEST(DxfReading, TakesTheColumnsOfAnOldTextWhoseSettingsAreDamagedOrOne)
{
    const QByteArray further = "0 MTEXT|5 B2|100 AcDbEntity|8 0|100 AcDbMText|1 two";
    const auto text = [](const char* info) {
        return QByteArray("0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|40 1|41 4|1 one|1001 ACAD|"
                          "1000 ACAD_MTEXT_COLUMN_INFO_BEGIN|") +
               info + "|1000 ACAD_MTEXT_COLUMN_INFO_END|1000 ACAD_MTEXT_COLUMNS_BEGIN|1005 B2|";
    };
    // A key without its value, just before the end of the settings.
    const Loaded damaged = load(header("AC1021") + section("ENTITIES", text("1070 75|1070 1|1070 76|1070 2|1070 48") +
                                                                           "1000 ACAD_MTEXT_COLUMNS_END|" + further));
    ASSERT_EQ(damaged.entities().size(), 1);
    EXPECT_EQ(OdDbMTextPtr(damaged.entities()[0])->contents(), "one\\Ntwo");

    // A kind of columns beyond those there are reads as the last.
    const Loaded unknownKind =
        load(header("AC1021") +
             section("ENTITIES", text("1070 75|1070 3|1070 76|1070 2") + "1000 ACAD_MTEXT_COLUMNS_END|" + further));
    ASSERT_EQ(unknownKind.entities().size(), 1);
    EXPECT_EQ(OdDbMTextPtr(unknownKind.entities()[0])->columns().type, OdDbMText::kDynamicColumns);

    const Loaded single = load(
        header("AC1021") + section("ENTITIES", text("1070 75|1070 1|1070 76|1070 1") + "1000 ACAD_MTEXT_COLUMNS_END"));
    const std::string saved = savedGroups(single, OdDb::kDwgR2007);
    EXPECT_EQ(saved.find("0 MTEXT"), saved.rfind("0 MTEXT")) << "one column has one record";
}

// The newest version gives a note of columns the width of them all; an older one holds a note of one column for each,
// which a reader that knows no columns shows as it stands, so each is as wide as a column, and reads back the same.
TEST(DxfReading, AnOlderVersionWritesEachColumnOfATextAsWideAsAColumnAndReadsItBackTheSame)
{
    const Loaded drawing =
        load(header("AC1032") +
             section("ENTITIES", "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|40 1|41 10|1 one\\Ntwo|"
                                 "101 Embedded Object|70 1|10 1|20 0|30 0|11 0|21 0|31 0|40 10|41 0|42 10|43 1|"
                                 "71 2|72 2|44 4|45 2|73 0|74 0|46 3|46 3"));
    ASSERT_EQ(drawing.entities().size(), 1);
    const auto entities = [](const std::string& groups) {
        const std::size_t begin = groups.find("2 ENTITIES|");
        return groups.substr(begin, groups.find("0 ENDSEC|", begin) - begin);
    };
    const std::string old = entities(savedGroups(drawing, OdDb::kDwgR2007));
    EXPECT_THAT(old, testing::ContainsRegex("0 MTEXT\\|5 B1\\|.*\\|41 4.0\\|.*0 MTEXT\\|.*\\|41 4.0\\|"));
    EXPECT_THAT(old, Not(HasSubstr("|41 10.0|")));
    const Loaded again(saved(drawing, OdDb::kDxf, OdDb::kDwgR2007));
    EXPECT_EQ(entities(savedGroups(again, OdDb::kDwgR2007)), old);
}

// Text that ends before its last column leaves the records of the columns it does not reach empty; read back, it
// gains no break that would begin them.
TEST(DxfReading, AnOlderVersionGivesBackTheTextOfColumnsThatItDoesNotFillAsItWas)
{
    // Three static columns.
    const QByteArray columns = "|101 Embedded Object|70 1|10 1|20 0|30 0|11 0|21 0|31 0|40 10|41 5|42 10|43 1|"
                               "71 1|72 3|44 4|45 2|73 0|74 0";
    for (const char* contents : {"one", "one\\N", ""}) {
        SCOPED_TRACE(contents);
        const Loaded drawing =
            load(header("AC1032") + section("ENTITIES", "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|40 1|"
                                                        "41 10|1 " +
                                                            QByteArray(contents) + columns));
        ASSERT_EQ(drawing.entities().size(), 1);
        const Loaded again(saved(drawing, OdDb::kDxf, OdDb::kDwgR2007));
        ASSERT_EQ(again.entities().size(), 1);
        EXPECT_EQ(OdDbMTextPtr(again.entities()[0])->contents().toStdString(), contents);
    }
}

// Spacing of exactly so many lines, closer than single too.
TEST(DxfReading, ANoteSetsItsLinesAsFarApartAsItsSpacingFactorSays)
{
    const auto heightAt = [](const char* factor) {
        const Loaded drawing =
            load(header("AC1032") + section("ENTITIES", "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|40 1|"
                                                        "41 10|1 one\\Ptwo\\Pthree|73 2|44 " +
                                                            QByteArray(factor)));
        return drawing.entities().size() == 1 ? OdDbMTextPtr(drawing.entities()[0])->actualHeight() : 0.0;
    };
    const double single = heightAt("1");
    ASSERT_GT(single, 0);
    EXPECT_LT(heightAt("0.5"), single);
    EXPECT_GT(heightAt("2"), single);
}

// A count of columns as large as its group holds.
TEST(DxfReading, TakesNoMoreColumnsOfATextThanANoteMayHave)
{
    const Loaded drawing =
        load(header("AC1032") + section("ENTITIES",
                                        "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|40 1|41 4|1 one\\Ntwo|"
                                        "101 Embedded Object|70 1|10 1|20 0|30 0|11 0|21 0|31 0|40 4|41 1|42 4|43 1|"
                                        "71 1|72 32767|44 4|45 1|73 0|74 0"));
    ASSERT_EQ(drawing.entities().size(), 1);
    EXPECT_EQ(OdDbMTextPtr(drawing.entities()[0])->columns().count, OdDbMText::kMostColumns);

    // An older version's file holds a record for each column.
    const std::string old = savedGroups(drawing, OdDb::kDwgR2007);
    std::size_t records = 0;
    for (std::size_t at = old.find("0 MTEXT|"); at != std::string::npos; at = old.find("0 MTEXT|", at + 1))
        ++records;
    EXPECT_EQ(records, std::size_t(OdDbMText::kMostColumns));
}

TEST(DxfReading, AGroupFromAFileHoldsEachMemberOnceAndKnowsItsMembers)
{
    // Another program may list a member twice.
    const QByteArray line = "100 AcDbEntity|8 0|100 AcDbLine|10 0|20 0|11 1|21 0|";
    const Loaded drawing =
        load(header("AC1032") + section("ENTITIES", "0 LINE|5 A0|" + line + "0 LINE|5 A1|" + line.chopped(1)) +
             section("OBJECTS", "0 DICTIONARY|5 C|100 AcDbDictionary|3 ACAD_GROUP|350 D|"
                                "0 DICTIONARY|5 D|330 C|100 AcDbDictionary|3 PARTS|350 E|"
                                "0 GROUP|5 E|330 D|100 AcDbGroup|300 Two lines|70 0|71 1|340 A0|340 A1|340 A0"));
    const OdDbGroupPtr group = drawing.id("E").openAs<OdDbGroup>(OdDb::kForWrite);
    ASSERT_TRUE(group);
    EXPECT_EQ(group->numEntities(), 2);
    EXPECT_TRUE(group->has(drawing.id("A0"))) << "Ungroup is offered for its members";
    EXPECT_TRUE(group->has(drawing.id("A1")));
    group->remove(drawing.id("A0"));
    EXPECT_EQ(group->allEntityIds(), OdDbObjectIdArray{drawing.id("A1")});
}

TEST(DxfReading, KeepsWhatOnlyTheHeaderOfAnOldFileSays)
{
    const Loaded old = load(section("HEADER", "9 $ACADVER|1 AC1009|9 $TDCREATE|40 2450000.25|9 $ELEVATION|40 3|"
                                              "9 $UCSORG|10 1|20 2|30 0|9 $UCSXDIR|10 0|20 1|30 0|"
                                              "9 $UCSYDIR|10 -1|20 0|30 0"));
    for (const Loaded& drawing : {old, Loaded(saved(old))}) {
        EXPECT_EQ(drawing->get(OdVar::UCSORG), OdGePoint3d(1, 2, 0));
        EXPECT_EQ(drawing->get(OdVar::UCSXDIR), OdGeVector3d::kYAxis);
        EXPECT_EQ(drawing->get(OdVar::ELEVATION), 3);
        EXPECT_EQ(drawing->get(OdVar::TDCREATE), 2450000.25);
    }
}

TEST(DxfReading, TakesTheLibertiesOfOtherPrograms)
{
    const QByteArray plain = fileOf("999 comment|" +
                                    section("ENTITIES", "0 LINE|100 AcDbEntity|100 AcDbLine|8 Walls|62 3.0|"
                                                        "11 +4|21 .5|10  1e0 |20 2") +
                                    "0 EOF");
    for (const QByteArray& contents : {plain, "\xEF\xBB\xBF" + plain, QByteArray(plain).replace("\n", "\r\n"),
                                       QByteArray(plain).replace("\n", "\r"), plain.chopped(1), plain + "\x1A junk"}) {
        const Loaded drawing(contents);
        const OdDbLinePtr line = drawing.entities().at(0);
        EXPECT_EQ(line->startPoint(), OdGePoint3d(1, 2, 0));
        EXPECT_EQ(line->endPoint(), OdGePoint3d(4, 0.5, 0));
        EXPECT_EQ(line->layer(), "Walls");
        EXPECT_EQ(line->colorIndex(), 3);
        EXPECT_EQ(drawing.warnings, "");
    }
}

TEST(DxfKeeping, PutsUnknownGroupsBackWhereTheyStood)
{
    const Loaded drawing =
        load(section("HEADER", "9 $ACADVER|1 AC1032|9 $NOVELTY|10 1.5|20 2.5") +
             section("CLASSES", "0 CLASS|1 GADGET|2 Gadget|3 Maker|90 1|91 0|280 0|281 1") +
             section("ENTITIES", "0 LWPOLYLINE|5 A0|102 {MAKER|8 no layer|102 }|100 AcDbEntity|8 0|430 Book$Red|"
                                 "100 AcDbPolyline|90 2|70 0|10 1|20 1|99 7|10 2|20 2|99 8|100 Extra|40 0.5") +
             section("NOVELTIES", "0 THING|310 00FF"));
    drawing.id("A0").openAs<OdDbPolyline>(OdDb::kForWrite)->setPointAt(0, {5, 5});

    const std::string file = savedGroups(drawing);
    for (const char* kept :
         {"9 $NOVELTY|10 1.5|20 2.5|0 ENDSEC", "0 CLASS|1 GADGET|2 Gadget|3 Maker|90 1|91 0|280 0|281 1|",
          "5 A0|102 {MAKER|8 no layer|102 }|330 ", "8 0|430 Book$Red|100 AcDbPolyline|",
          "10 5.0|20 5.0|99 7|10 2.0|20 2.0|99 8|100 Extra|40 0.5|0 ", "2 NOVELTIES|0 THING|310 00FF|"})
        EXPECT_THAT(file, HasSubstr(kept));
}

// Another program's group after a field goes back after the same field of its own subclass, though an earlier
// subclass has a field of that code too.
TEST(DxfKeeping, PutsAnUnknownGroupBackAfterTheFieldOfItsOwnSubclass)
{
    const Loaded drawing =
        load(header("AC1032") + section("ENTITIES", "0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|30 0|"
                                                    "300 of the note|40 1|41 4|1 one\\Ntwo|101 Embedded Object|70 1|"
                                                    "10 1|20 0|30 0|300 of the columns|11 0|21 0|31 0|40 4|41 1|"
                                                    "42 4|43 1|71 1|72 2|44 4|45 1|73 0|74 0"));
    ASSERT_EQ(drawing.warnings, "");
    const std::string file = savedGroups(drawing);
    EXPECT_THAT(file, HasSubstr("100 AcDbMText|10 0.0|20 0.0|30 0.0|300 of the note|"));
    EXPECT_THAT(file, HasSubstr("101 Embedded Object|70 1|10 1.0|20 0.0|30 0.0|300 of the columns|11 "));
}

// Before R2018 a record holds no embedded object, so one that another program gave an entity goes out whole, and only
// the newest version has it back.
TEST(DxfKeeping, LeavesOutAnotherProgramsEmbeddedObjectWholeBeforeTheNewestVersion)
{
    const Loaded drawing = load(header("AC1032") + section("ENTITIES", "0 LINE|5 B1|100 AcDbEntity|8 0|100 AcDbLine|"
                                                                       "10 0|20 0|30 0|11 1|21 1|31 0|"
                                                                       "101 Embedded Object|70 7|10 5|20 5|300 own"));
    ASSERT_EQ(drawing.warnings, "");
    const auto line = [](const std::string& groups) {
        const std::size_t begin = groups.find("0 LINE|");
        return groups.substr(begin, groups.find("|0 ", begin + 1) - begin);
    };
    EXPECT_THAT(line(savedGroups(drawing)), HasSubstr("|31 0.0|101 Embedded Object|70 7|10 5.0|20 5.0|300 own"));
    EXPECT_THAT(line(savedGroups(drawing, OdDb::kDwgR2013)), testing::EndsWith("|31 0.0"));
}

// A group holds at most 127 bytes, so more that another program wrote in one are split; one of 128, which some
// programs write, goes back as one. A binary file counts the bytes of each group.
TEST(DxfKeeping, PutsBackTheBytesOfAnotherProgramInGroupsThatHoldThem)
{
    const auto hexOf = [](int size, int step) {
        QByteArray bytes;
        for (int index = 0; index < size; ++index)
            bytes += static_cast<char>(index * step % 256);
        return bytes.toHex().toUpper();
    };
    const QByteArray many = hexOf(300, 7);
    const QByteArray uncommon = hexOf(128, 13);
    const QByteArray gadget = "0 GADGET|5 A0|100 AcDbEntity|8 0|100 Gadget|310 " + many + "|310 " + uncommon + "|1 end";
    const Loaded drawing = load(header("AC1032") + section("ENTITIES", gadget));
    ASSERT_EQ(drawing.warnings, "");
    const std::string groups = ("|100 Gadget|310 " + many.left(254) + "|310 " + many.mid(254, 254) + "|310 " +
                                many.mid(508) + "|310 " + uncommon + "|1 end|")
                                   .toStdString();
    EXPECT_THAT(savedGroups(drawing), HasSubstr(groups));
    const Loaded binary(saved(drawing, OdDb::kDxb));
    EXPECT_EQ(binary.warnings, "");
    EXPECT_THAT(savedGroups(binary), HasSubstr(groups));
}

class Unmodelled : public testing::Test {
protected:
    const Loaded m_drawing = load(
        header("AC1032") + section("BLOCKS", "0 BLOCK|2 *T1|0 LINE|10 0|20 0|11 3|21 -2|0 ENDBLK") +
        section("ENTITIES",
                "0 GADGET|5 A0|100 AcDbEntity|8 Walls|100 Gadget|10 1.0|20 2.0|340 A1|360 B1|1001 APP|1070 3|"
                "0 GADGETBLOCK|5 A1|100 AcDbEntity|8 0|100 AcDbBlockReference|2 *T1|10 10|20 20|30 0|"
                "100 GadgetBlock|11 1.0|21 0.0|31 0.0") +
        section("OBJECTS", "0 DICTIONARY|5 B0|100 AcDbDictionary|0 GADGETDATA|5 B1|330 A0|100 GadgetData|1 secret"));
};

TEST_F(Unmodelled, IsWrittenBackAndGoesWithAllItOwnsWhenErased)
{
    EXPECT_THAT(savedGroups(m_drawing), HasSubstr("8 Walls|100 Gadget|10 1.0|20 2.0|340 A1|360 B1|1001 APP|1070 3|"));
    EXPECT_THAT(savedGroups(m_drawing), HasSubstr("0 GADGETDATA|5 B1|330 A0|100 GadgetData|1 secret|"));

    m_drawing.id("A1").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(savedGroups(m_drawing), HasSubstr("340 0|360 B1|"));
    m_drawing.id("A0").safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_THAT(savedGroups(m_drawing), Not(HasSubstr("GADGET")));
}

TEST_F(Unmodelled, ACopyOwnsCopies)
{
    TestDrawing drawing = m_drawing;
    OdDbIdMapping mapping;
    drawing->deepCloneObjects({m_drawing.id("A0")}, drawing->getModelSpaceId(), mapping);
    drawing.add(OdDbEntityPtr(m_drawing.id("A0").safeOpenObject()->clone()));

    const Loaded copy(saved(drawing));
    ASSERT_EQ(copy.entities().size(), 4);
    for (const int index : {0, 2, 3}) {
        const OdDbEntityPtr gadget = copy.entities()[index];
        EXPECT_EQ(gadget->keptGroups()->last()->getObjectId().safeOpenObject()->ownerId(), gadget->objectId());
    }
}

// Undo gives back a changed record whole, with what it keeps of its file for the next save: the block one has no
// extended data and no dictionary beside those groups.
TEST_F(Unmodelled, KeepsWhatItsFileGaveThroughAChangeAndItsUndo)
{
    const auto entities = [this] {
        const std::string groups = savedGroups(m_drawing);
        const std::size_t start = groups.find("|2 ENTITIES|");
        return groups.substr(start, groups.find("|0 ENDSEC|", start) - start);
    };
    const std::string before = entities();
    ASSERT_THAT(before, HasSubstr("100 GadgetBlock|11 1.0|21 0.0|31 0.0"));
    for (const char* record : {"A0", "A1"}) {
        SCOPED_TRACE(record);
        m_drawing->startUndoRecord();
        m_drawing.id(record).openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1);
        EXPECT_THAT(entities(), HasSubstr("100 GadgetBlock|11 1.0|21 0.0|31 0.0"));
        m_drawing->undo();
        EXPECT_EQ(entities(), before);
    }
}

// An extension dictionary made here owns its entries as other programs' do, which copy those entries with their object.
TEST(DxfWriting, WritesAnExtensionDictionaryMadeHereAsOwningItsEntries)
{
    TestDrawing drawing;
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    const OdDbDictionaryPtr extension = line.safeOpenObject(OdDb::kForWrite)->openExtensionDictionary(OdDb::kForWrite);
    extension->setAt("NOTE", OdDbXrecord::createObject());
    EXPECT_THAT(savedGroups(drawing), HasSubstr("|100 AcDbDictionary|280 1|281 1|3 NOTE|360 "));
}

TEST_F(Unmodelled, ShowsItsBlockAndRefusesWhatItCannotDo)
{
    const auto table = m_drawing.id("A1").openAs<OdDbProxyEntity>(OdDb::kForWrite);
    const OdGeMatrix3d move = OdGeMatrix3d::translation({1, 1, 0});
    EXPECT_EQ(table->transformBy(move), eOk);
    EXPECT_EQ(table->transformBy(OdGeMatrix3d::scaling(2)), eNotApplicable);
    EXPECT_EQ(m_drawing.id("A0").openAs<OdDbEntity>(OdDb::kForWrite)->transformBy(move), eNotApplicable);

    OdGeExtents3d extents;
    ASSERT_EQ(table->getGeomExtents(extents), eOk);
    EXPECT_EQ(extents, OdGeExtents3d({11, 19, 0}, {14, 21, 0}));
    OdDbObjectIdArray purgeable{table->shownBlock()};
    m_drawing->purge(purgeable);
    EXPECT_TRUE(purgeable.empty());
}

TEST(DxfWriting, NamesEachSaveOfADrawingANewVersion)
{
    // Other programs tell one state of a drawing from another by it.
    TestDrawing drawing;
    const auto versionIn = [](const std::string& groups) {
        const std::string lead = "|9 $VERSIONGUID|2 ";
        const std::size_t at = groups.find(lead);
        if (at == std::string::npos)
            return std::string();
        const std::size_t from = at + lead.size();
        return groups.substr(from, groups.find('|', from) - from);
    };
    const std::string first = versionIn(savedGroups(drawing));
    const std::string second = versionIn(savedGroups(drawing));
    EXPECT_THAT(first, testing::MatchesRegex("\\{[0-9A-F-]+\\}"));
    EXPECT_NE(second, first);
    EXPECT_EQ(OdString(drawing->get(OdVar::VERSIONGUID)).toStdString(), second);
}

// A class's entry tells other programs what its records are. One that said the class was a proxy, or an entity where
// it is none, or that lacked the count of instances that R2004 and later have, would mislead them.
TEST(DxfWriting, DescribesTheClassesItModelsInTheFormOfEachVersion)
{
    struct Row {
        OdDb::DwgVersion version;
        const char* instances;
    };
    const TestDrawing drawing;
    for (const auto& [version, instances] :
         {Row{OdDb::kDwgR2000, ""}, Row{OdDb::kDwgR2004, "91 0|"}, Row{OdDb::kDwgR2018, "91 0|"}}) {
        SCOPED_TRACE(version);
        const std::string groups = savedGroups(drawing, version);
        EXPECT_THAT(groups, HasSubstr(std::string("|0 CLASS|1 LAYOUT|2 AcDbLayout|3 ObjectDBX Classes|90 0|") +
                                      instances + "280 0|281 0|0 "));
        EXPECT_THAT(groups, HasSubstr(std::string("|0 CLASS|1 LU_REGION|2 LuDbRegion|3 LUCommandsBase|90 1|") +
                                      instances + "280 0|281 1|0 "));
    }
}

// Another program's section may hold a text of any length; the writer's buffer is far smaller.
TEST(DxfWriting, WritesAGroupLongerThanItsBufferWhole)
{
    QByteArray text;
    for (int index = 0; text.size() < 3 << 20; ++index)
        text += QByteArray::number(index) + ' ';
    const Loaded drawing = load(header("AC1032") + section("NOVELTIES", "0 THING|1 " + text + "|1 after"));
    ASSERT_EQ(drawing.warnings, "");
    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
        SCOPED_TRACE(type);
        const Loaded again(saved(drawing, type));
        EXPECT_EQ(again.warnings, "");
        EXPECT_TRUE(savedGroups(again).find(("|2 NOVELTIES|0 THING|1 " + text + "|1 after|0 ENDSEC|").toStdString()) !=
                    std::string::npos);
    }
}

// Other programs find where a block ends, and whose end it is, by its record's owner and subclass.
TEST(DxfWriting, EndsEachBlockWithARecordThatItsBlockOwns)
{
    TestDrawing drawing;
    const OdDbObjectId door = drawing.addBlock("Door");
    const std::string groups = savedGroups(drawing);
    struct Row {
        OdDbObjectId block;
        const char* inPaperSpace;
    };
    for (const auto& [block, inPaperSpace] :
         {Row{drawing->getModelSpaceId(), ""}, Row{drawing->getPaperSpaceId(), "67 1|"}, Row{door, ""}}) {
        const std::string owner = block.getHandle().ascii().toStdString();
        SCOPED_TRACE(owner);
        EXPECT_THAT(groups, testing::ContainsRegex("\\|0 ENDBLK\\|5 [0-9A-F]+\\|330 " + owner + "\\|100 AcDbEntity\\|" +
                                                   inPaperSpace + "8 0\\|100 AcDbBlockEnd\\|0 "));
    }
}

// A number that is not finite would leave the file unreadable to every other program, so it is written as nought.
TEST(DxfWriting, WritesARealThatIsNotFiniteAsNought)
{
    TestDrawing drawing;
    drawing.addLine({0, 0}, {10, 0})
        .safeOpenObject(OdDb::kForWrite)
        ->setXData(OdResBufBuilder()
                       .add(OdResBuf::kDxfRegAppName, "SURVEY")
                       .add(OdResBuf::kDxfXdReal, std::numeric_limits<double>::quiet_NaN())
                       .add(OdResBuf::kDxfXdReal, std::numeric_limits<double>::infinity())
                       .add(OdResBuf::kDxfXdDist, -std::numeric_limits<double>::infinity())
                       .first());
    for (const OdDb::SaveType type : {OdDb::kDxf, OdDb::kDxb}) {
        SCOPED_TRACE(type);
        const Loaded again(saved(drawing, type));
        EXPECT_EQ(again.warnings, "");
        const OdResBufPtr data = OdDbEntity::cast(again.entities().at(0))->xData("SURVEY");
        std::vector<double> values;
        for (const OdResBuf* item = data ? data->next().get() : nullptr; item; item = item->next().get())
            values.push_back(item->getDouble());
        EXPECT_EQ(values, std::vector<double>({0, 0, 0}));
    }
}

TEST(DxfWriting, LeavesTheOldFileWhenItFailsOrRefuses)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    TestDrawing drawing;
    drawing->writeFile(path);
    const auto contents = [&] {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    const QByteArray before = contents();
    drawing.addLine({0, 0}, {1, 1});

    const auto refusal = [](const char* text) { return testing::ThrowsMessage<OdError>(HasSubstr(text)); };
    EXPECT_THAT([&] { drawing->writeFile(path, OdDb::kDwg); }, refusal("DWG"));
    EXPECT_THAT([&] { drawing->writeFile(path, OdDb::kDxf, OdDb::kDwgUnknown); }, refusal("R12 to R2018"));
    EXPECT_THAT([&] { drawing->writeFile(path, OdDb::kDxf, OdDb::kDwgR2018, {}, 17); }, refusal("0 and 16"));
    EXPECT_THAT([&] { drawing->writeFile(folder.filePath("none/plan.dxf")); }, refusal("none/plan.dxf"));
    const OdProgress diskFills = [](double) { throw OdError(eCannotWriteFile, "No space"); };
    EXPECT_THAT([&] { drawing->writeFile(path, OdDb::kDxf, OdDb::kDwgR2018, diskFills); }, refusal("No space"));
    {
        const RefusingDisk full;
        EXPECT_THAT([&] { drawing->writeFile(path); }, refusal("No space left on device"));
    }

    EXPECT_EQ(contents(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("plan.dxf"));
}

// The last of the contents is refused only as it goes out to the disk, where the file is closed.
TEST(DxfWriting, ADiskThatTakesNoMoreOfTheFileLeavesTheOldOneAndNoNewOne)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    TestDrawing drawing;
    drawing->writeFile(path);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    const QByteArray before = written.readAll();
    written.close();
    drawing.addLine({0, 0}, {1, 1});
    {
        const FileSizeLimit full(1000);
        ASSERT_TRUE(full.limited());
        EXPECT_THAT([&] { drawing->writeFile(path); }, testing::ThrowsMessage<OdError>(HasSubstr("plan.dxf")));
        EXPECT_THAT([&] { drawing->writeFile(folder.filePath("new.dxf")); },
                    testing::ThrowsMessage<OdError>(HasSubstr("new.dxf")));
    }
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList("plan.dxf"));
}

} // namespace

namespace {

/// A note whose text field holds a date field, each with its data and value in the whole form of a newer file.
QByteArray noteWithADateField()
{
    const QByteArray whole = "94 0|300 |302 |304 ACVALUE_END|";
    return section("ENTITIES", "0 MTEXT|5 A0|102 {ACAD_XDICTIONARY|360 A1|102 }|100 AcDbEntity|8 0|100 AcDbMText|"
                               "10 0|20 0|30 0|40 1|1 %<\\_FldIdx 0>%") +
           section("OBJECTS",
                   "0 DICTIONARY|5 C|100 AcDbDictionary|"
                   "0 DICTIONARY|5 A1|330 A0|100 AcDbDictionary|280 1|281 1|3 ACAD_FIELD|360 A2|"
                   "0 DICTIONARY|5 A2|330 A1|100 AcDbDictionary|280 1|281 1|3 TEXT|360 A3|"
                   "0 FIELD|5 A3|330 A2|100 AcDbField|1 _text|2 %<\\_FldIdx 0>%|90 1|360 A4|97 0|91 63|92 0|94 9|"
                   "95 2|96 0|300 |93 2|6 ACFD_FIELDTEXT_ATTDEF|93 2|90 1|91 1|" +
                       whole + "6 ACFD_FIELDTEXT_CHECKSUM|93 2|90 2|140 2687.0|" + whole +
                       "7 ACFD_FIELD_VALUE|93 3|90 0|" + whole +
                       "301 |98 0|"
                       "0 FIELD|5 A4|330 A3|100 AcDbField|1 AcVar|2 \\AcVar Date \\f \"dd/MM/yyyy\"|90 0|97 0|91 32|"
                       "92 0|94 59|95 2|96 0|300 |93 1|6 Variable|93 2|90 4|1 Date|" +
                       whole +
                       "7 ACFD_FIELD_VALUE|93 4|90 8|92 16|310 E40704000200150010002D0027000000|94 0|"
                       "300 dd/MM/yyyy|302 21/04/2020|304 ACVALUE_END|301 21/04/2020|98 10");
}

} // namespace

// A value evaluated here is written as whole as those that the file gave: flags, type and data, unit, format,
// formatted text and end mark; a file of a version before those parts holds the type and the data alone.
TEST(DxfFields, WriteEachValueInTheWholeFormOfTheirVersion)
{
    const Loaded drawing = load(header("AC1032") + noteWithADateField());
    EXPECT_EQ(drawing.warnings, "");
    oddbEvaluateFields(drawing.database(), OdDbField::kOnDemand);
    const std::string today = QDate::currentDate().toString("dd/MM/yyyy").toStdString();

    const std::string whole = savedGroups(drawing);
    EXPECT_THAT(whole, HasSubstr("|7 ACFD_FIELD_VALUE|93 0|90 4|1 " + today +
                                 "|94 0|300 dd/MM/yyyy|302 |304 ACVALUE_END|301 " + today + "|98 10|"));
    EXPECT_THAT(whole, HasSubstr("|6 Variable|93 2|90 4|1 Date|94 0|300 |302 |304 ACVALUE_END|"));
    EXPECT_THAT(whole, HasSubstr("|6 ACFD_FIELDTEXT_CHECKSUM|93 2|90 2|140 2687.0|94 0|300 |302 |304 ACVALUE_END|"));
    EXPECT_THAT(whole, HasSubstr("|7 ACFD_FIELD_VALUE|93 0|90 4|1 " + today + "|94 0|300 |302 |304 ACVALUE_END|"));

    const std::string older = savedGroups(drawing, OdDb::kDwgR2004);
    EXPECT_THAT(older, HasSubstr("|6 Variable|90 4|1 Date|7 ACFD_FIELD_VALUE|90 4|1 " + today + "|301 " + today));
    EXPECT_THAT(older, HasSubstr("|93 2|6 ACFD_FIELDTEXT_ATTDEF|90 1|91 1|6 ACFD_FIELDTEXT_CHECKSUM|90 2|140 2687.0|"));
    EXPECT_THAT(older, Not(HasSubstr("ACVALUE_END")));

    // Read back, the whole form stays as it is, and the short one becomes whole again.
    const std::string again = savedGroups(Loaded(fileOf(QByteArray::fromStdString(whole))));
    EXPECT_EQ(again.substr(again.find("0 FIELD")), whole.substr(whole.find("0 FIELD")));
    EXPECT_THAT(
        savedGroups(Loaded(fileOf(QByteArray::fromStdString(older)))),
        HasSubstr("|6 Variable|93 0|90 4|1 Date|94 0|300 |302 |304 ACVALUE_END|7 ACFD_FIELD_VALUE|93 0|90 4|1 " +
                  today + "|94 0|300 dd/MM/yyyy|302 |304 ACVALUE_END|"));
}

// A file of a version before the whole form that gives its values whole all the same keeps them whole in that
// version: their formats and formatted texts are what its program wrote. One that gives them short stays short.
TEST(DxfFields, AnOlderVersionsFileKeepsTheFormOfItsValues)
{
    const std::string whole = savedGroups(load(header("AC1018") + noteWithADateField()), OdDb::kDwgR2004);
    EXPECT_THAT(whole, HasSubstr("|7 ACFD_FIELD_VALUE|93 4|90 8|92 16|310 E40704000200150010002D0027000000|94 0|"
                                 "300 dd/MM/yyyy|302 21/04/2020|304 ACVALUE_END|301 21/04/2020|"));
    EXPECT_THAT(whole, HasSubstr("|6 ACFD_FIELDTEXT_CHECKSUM|93 2|90 2|140 2687.0|94 0|300 |302 |304 ACVALUE_END|"));

    // A copy in its place, and what undo gives back, keep the form too.
    const Loaded drawing = load(header("AC1018") + noteWithADateField());
    drawing->startUndoRecord();
    const OdDbObjectPtr field = drawing.id("A4").safeOpenObject(OdDb::kForWrite);
    field->handOverTo(OdDbObject::cast(field->clone()).get());
    EXPECT_THAT(savedGroups(drawing, OdDb::kDwgR2004), HasSubstr("|302 21/04/2020|304 ACVALUE_END|"));
    drawing->undo();
    EXPECT_THAT(savedGroups(drawing, OdDb::kDwgR2004), HasSubstr("|302 21/04/2020|304 ACVALUE_END|"));

    const std::string shortened = savedGroups(load(header("AC1032") + noteWithADateField()), OdDb::kDwgR2004);
    const std::string asShort = savedGroups(Loaded(fileOf(QByteArray::fromStdString(shortened))), OdDb::kDwgR2004);
    EXPECT_THAT(asShort, HasSubstr("|7 ACFD_FIELD_VALUE|90 8|92 16|310 E40704000200150010002D0027000000|301 "));
    EXPECT_THAT(asShort, Not(HasSubstr("ACVALUE_END")));
}

// User-defined, predefined and custom patterns are told apart in a file, both ways.
TEST(DxfHatches, KeepTheirPatternType)
{
    for (const OdDbHatch::HatchPatternType type :
         {OdDbHatch::kUserDefined, OdDbHatch::kPreDefined, OdDbHatch::kCustomDefined}) {
        const QByteArray typed = "76 " + QByteArray::number(type);
        SCOPED_TRACE(typed.constData());
        const Loaded drawing = load(section(
            "ENTITIES", "0 HATCH|100 AcDbEntity|100 AcDbHatch|10 0|20 0|30 0|2 LINES|70 0|71 0|91 1|92 1|93 1|72 1|"
                        "10 0|20 0|11 1|21 1|97 0|75 0|" +
                            typed + "|52 0|41 1|77 0|78 1|53 45|43 0|44 0|45 0|46 1|79 0|98 0"));
        EXPECT_EQ(drawing.warnings, "");
        ASSERT_EQ(drawing.entities().size(), 1u);
        EXPECT_EQ(OdDbHatchPtr(drawing.entities()[0])->patternType(), type);
        EXPECT_THAT(savedGroups(drawing), HasSubstr("|75 0|" + typed.toStdString() + "|"));
    }
}

// A note in columns keeps the height its record gives, however small; that of its columns' settings, which an older
// version's file keeps in extended data, is only for a note without one.
TEST(DxfReading, ANoteInColumnsKeepsItsOwnHeight)
{
    const QByteArray settings =
        "1001 ACAD|1000 ACAD_MTEXT_COLUMN_INFO_BEGIN|1070 75|1070 1|1070 76|1070 2|1070 79|"
        "1070 0|1070 78|1070 0|1070 48|1040 4|1070 49|1040 1|1000 ACAD_MTEXT_COLUMN_INFO_END|"
        "1000 ACAD_MTEXT_DEFINED_HEIGHT_BEGIN|1070 46|1040 3|1000 ACAD_MTEXT_DEFINED_HEIGHT_END";
    const struct {
        const char* height;
        double kept;
    } cases[] = {{"46 0.5|", 0.5}, {"", 3}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.height);
        const Loaded drawing = load(
            header("AC1018") + section("ENTITIES", QByteArray("0 MTEXT|5 B1|100 AcDbEntity|8 0|100 AcDbMText|10 0|20 0|"
                                                              "40 1|41 4|") +
                                                       c.height + "1 one two|" + settings));
        ASSERT_EQ(drawing.entities().size(), 1u);
        EXPECT_DOUBLE_EQ(OdDbMTextPtr(drawing.entities()[0])->height(), c.kept);
    }
}
