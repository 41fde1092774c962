// A large ASCII file is split into groups on Qt's pool. Whatever it holds, and however it is damaged, the drawing, the
// warnings and the failure must be those of reading it on one thread.

#include "DxfFixture.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbGroup.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/polylines/OdDb2dPolyline.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/SourceTree.h"

#include <QDir>
#include <QRegularExpression>
#include <QThreadPool>

#include <cctype>
#include <map>
#include <string_view>

using namespace dxf;

namespace {

/// Everything that reading a file gives, or the failure that it ends with.
struct Reading {
    QStringList objects;
    std::string warnings;
    std::string failure;
    QByteArray saved;

    bool operator==(const Reading&) const = default;
};

/// Saving notes when it saved, how long the drawing was open, and a new mark of the version saved; a drawing that
/// came without a mark of its own is given a new one.
QByteArray withoutTimes(const QByteArray& file)
{
    QByteArrayList lines = file.split('\n');
    for (qsizetype line = 0; line + 2 < lines.size(); ++line) {
        if (lines[line].startsWith("$TD") || lines[line].endsWith("GUID"))
            lines[line + 2] = "(a time)";
    }
    return lines.join('\n');
}

Reading readOn(int threads, const QByteArray& contents)
{
    QThreadPool& pool = *QThreadPool::globalInstance();
    const int before = pool.maxThreadCount();
    pool.setMaxThreadCount(threads);
    Reading reading;
    try {
        const Loaded drawing(contents);
        reading.objects = drawing.snapshot().lines().filter(QRegularExpression("^(?![A-Z]*GUID=|TD)"));
        reading.warnings = drawing.warnings;
        if (drawing->getModelSpaceId())
            reading.saved = withoutTimes(saved(drawing));
    } catch (const OdError& error) {
        reading.failure = error.description().toStdString();
    }
    pool.setMaxThreadCount(before);
    return reading;
}

/// The first difference, as a line of each, for a failure to show.
std::string differenceOf(const Reading& one, const Reading& many)
{
    for (qsizetype index = 0; index < std::min(one.objects.size(), many.objects.size()); ++index) {
        if (one.objects[index] != many.objects[index])
            return (one.objects[index] + "\n  against\n" + many.objects[index]).toStdString();
    }
    if (one.objects.size() != many.objects.size())
        return "objects: " + std::to_string(one.objects.size()) + " against " + std::to_string(many.objects.size());
    if (one.warnings != many.warnings)
        return one.warnings + "\n  against\n" + many.warnings;
    if (one.failure != many.failure)
        return one.failure + "\n  against\n" + many.failure;
    if (one.saved == many.saved)
        return {};
    const QByteArrayList first = one.saved.split('\n');
    const QByteArrayList second = many.saved.split('\n');
    for (qsizetype line = 0; line < std::min(first.size(), second.size()); ++line) {
        if (first[line] != second[line])
            return "saved line " + std::to_string(line + 1) + ": " + first[line].toStdString() + " against " +
                   second[line].toStdString();
    }
    return "the saved files differ in length";
}

/// A comment after each group, so that a small file is large enough to be split, and the parts of the split cut
/// through its records.
QByteArray paddedWithComments(const QByteArray& contents, int comments)
{
    const QByteArray lineEnd = contents.contains("\r\n") ? "\r\n" : "\n";
    const QByteArrayList lines = contents.split('\n');
    QByteArray padded;
    for (qsizetype index = 0; index < lines.size(); ++index) {
        padded += lines[index];
        if (index + 1 < lines.size())
            padded += '\n';
        if (index % 2 == 1 && index + 1 < lines.size()) {
            for (int comment = 0; comment < comments; ++comment)
                padded += "999" + lineEnd + "note " + QByteArray::number(comment) + lineEnd;
        }
    }
    return padded;
}

/// Lines, circles with extension dictionaries, polylines with vertices, references with attributes, notes, extended
/// data and a group, whose reactors and dictionaries come after the entities that name them.
TestDrawing mixedDrawing(int count)
{
    TestDrawing drawing;
    const OdDbObjectId block = drawing.addBlock("Tree");
    drawing.addLine({0, 0}, {1, 1}, block);
    const OdDbGroupPtr group = OdDbGroup::createObject();
    OdDbDictionary::cast(drawing->getGroupDictionaryId().safeOpenObject(OdDb::kForWrite))->setAt("Trees", group);
    for (int index = 0; index < count; ++index) {
        const double x = index * 10.0 + 0.125;
        switch (index % 6) {
        case 0: {
            const OdDbObjectId line = drawing.addLine({x, 0}, {x + 5, 3.75});
            line.safeOpenObject(OdDb::kForWrite)
                ->setXData(OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "SURVEY").add(1070, index).first());
            break;
        }
        case 1: {
            const OdDbCirclePtr circle = OdDbCircle::createObject();
            circle->setCenter({x, 1.5, 0});
            circle->setRadius(index % 7 + 0.5);
            drawing.add(circle);
            if (index % 12 == 1)
                circle->openExtensionDictionary(OdDb::kForWrite);
            group->append(circle->objectId());
            break;
        }
        case 2: {
            const OdDb2dPolylinePtr outline = OdDb2dPolyline::createObject();
            for (int vertex = 0; vertex < 4; ++vertex) {
                const OdDb2dVertexPtr corner = OdDb2dVertex::createObject();
                corner->setPosition({x + vertex, vertex % 2 * 2.5, 0});
                outline->appendVertex(corner);
            }
            drawing.add(outline);
            break;
        }
        case 3: {
            const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
            reference->setBlockTableRecord(block);
            reference->setPosition({x, -4, 0});
            drawing.add(reference);
            const OdDbAttributePtr attribute = OdDbAttribute::createObject();
            attribute->setTag("HEIGHT");
            attribute->setTextString(QString::number(index));
            reference->appendAttribute(attribute);
            break;
        }
        default: {
            const OdDbMTextPtr note = OdDbMText::createObject();
            note->setLocation({x, 8, 0});
            note->setContents(QString("Plot %1 é\\Pnext line").arg(index));
            drawing.add(note);
        }
        }
    }
    return drawing;
}

/// Puts records before the end of the entities.
QByteArray withEntities(QByteArray file, const QByteArray& records)
{
    const qsizetype end = file.indexOf("ENDSEC", file.indexOf("ENTITIES"));
    return file.insert(file.lastIndexOf('\n', file.lastIndexOf('\n', end - 1) - 1) + 1, records);
}

/// Records that no class models, and values that want repairs: a real with a plus, a run-time library's infinity, an
/// empty real, an integer written as a real and one out of range.
QByteArray unusualRecords(int count)
{
    QByteArray records;
    for (int index = 0; index < count; ++index) {
        const QByteArray at = QByteArray::number(index);
        records += "0\nWIDGET\n100\nAcDbEntity\n8\n0\n100\nAcDbWidget\n10\n" + at + ".5\n20\n2\n";
        if (index % 50 == 7)
            records += "0\nLINE\n8\n0\n10\n+1.5\n20\n1.#INF\n30\n\n11\n" + at + "\n62\n3.0\n370\n1e30\n";
    }
    return records;
}

/// A file of the mixed drawing in one form, and what reading it must warn of or fail with.
struct MixedCase {
    const char* name;
    const char* warned = "";
    const char* failed = "";
};

/// Every form of the mixed drawing, made once for all cases of a run: the drawing and its saves take longer than a
/// reading.
const QByteArray& mixedFile(const std::string& name)
{
    static const std::map<std::string, QByteArray> files = [] {
        const TestDrawing drawing = mixedDrawing(6'000);
        const QByteArray written = saved(drawing);
        const QByteArray unusual = withEntities(written, unusualRecords(3'000));
        const qsizetype late = unusual.indexOf("\n+1.5\n", unusual.size() / 2);
        QByteArray crossed = unusual;
        if (late > 0)
            crossed.replace(late, 6, "\n1.5x\n");
        QByteArray codeless = unusual;
        if (late > 0)
            codeless.insert(codeless.lastIndexOf('\n', late - 1) + 1, "1O\n5\n");
        QByteArray windows = unusual;
        windows.replace("\n", "\r\n");
        QByteArray oldMac = unusual;
        oldMac.replace("\n", "\r");
        return std::map<std::string, QByteArray>{
            {"as written", written},
            {"R12", saved(drawing, OdDb::kDxf, OdDb::kDwgR12)},
            {"R14", saved(drawing, OdDb::kDxf, OdDb::kDwgR14)},
            {"R2000", saved(drawing, OdDb::kDxf, OdDb::kDwgR2000)},
            {"R2004", saved(drawing, OdDb::kDxf, OdDb::kDwgR2004)},
            {"R2007", saved(drawing, OdDb::kDxf, OdDb::kDwgR2007)},
            {"R2013", saved(drawing, OdDb::kDxf, OdDb::kDwgR2013)},
            {"binary", saved(drawing, OdDb::kDxb)},
            {"with unusual records", unusual},
            {"with Windows' line ends", windows},
            {"with the oldest line ends", oldMac},
            {"with a number that is none", late > 0 ? crossed : QByteArray()},
            {"with a code that is none", late > 0 ? codeless : QByteArray()},
            {"commented", paddedWithComments(unusual, 1)},
        };
    }();
    return files.at(name);
}

/// One case a test, so that the cases of this long reading spread over the slices of the suite.
class MixedReading : public testing::TestWithParam<MixedCase> {};

TEST_P(MixedReading, GivesTheSameDrawingWarningsAndFailureOnOneThreadAndOnMany)
{
    const auto& [name, warned, failed] = GetParam();
    const QByteArray& contents = mixedFile(name);
    ASSERT_GT(contents.size(), 1 << 19);
    const Reading one = readOn(1, contents);
    const Reading many = readOn(8, contents);
    EXPECT_EQ(differenceOf(one, many), "");
    EXPECT_TRUE(one == many);
    EXPECT_THAT(one.warnings, testing::HasSubstr(warned));
    EXPECT_THAT(one.failure, testing::HasSubstr(failed));
    if (*failed == 0) {
        EXPECT_GT(one.objects.size(), 9'000);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, MixedReading,
                         testing::Values(MixedCase{"as written"}, MixedCase{"R12"}, MixedCase{"R14"},
                                         MixedCase{"R2000"}, MixedCase{"R2004"}, MixedCase{"R2007"}, MixedCase{"R2013"},
                                         MixedCase{"binary"}, MixedCase{"with unusual records", "was replaced by zero"},
                                         MixedCase{"with Windows' line ends", "was replaced by zero"},
                                         MixedCase{"with the oldest line ends", "was replaced by zero"},
                                         MixedCase{"with a number that is none", "", "A number was expected."},
                                         MixedCase{"with a code that is none", "", "A group code was expected."},
                                         MixedCase{"commented", "was replaced by zero"}),
                         [](const testing::TestParamInfo<MixedCase>& info) {
                             std::string name;
                             for (const char letter : std::string_view(info.param.name)) {
                                 if (std::isalnum(static_cast<unsigned char>(letter)))
                                     name += letter;
                             }
                             return name;
                         });

/// The fuzzers' seeds hold proxies, unknown records, forward references, reactors, extension dictionaries and damage of
/// every kind.
QStringList seedNames()
{
    const QDir seeds(sourcePath("tests/fuzz/seeds"));
    return seeds.entryList({"*.dxf"}, QDir::Files, QDir::Name);
}

TEST(DxfReading, HasTheFuzzersSeedsToReadOnManyThreads)
{
    // Most seeds are read whole, so that comparing the readings compares drawings, not two failures.
    const QStringList names = seedNames();
    EXPECT_GE(names.size(), 20);
    EXPECT_GT(names.filter(QRegularExpression("^(?!.*damaged)")).size(), names.size() / 2);
}

/// One seed a test, so that the seeds spread over the slices of the suite. With comments between their groups they are
/// large enough to be split.
class SeedReading : public testing::TestWithParam<QString> {};

TEST_P(SeedReading, GivesTheSameOnOneThreadAndOnMany)
{
    QFile seed(sourcePath("tests/fuzz/seeds/") + GetParam());
    ASSERT_TRUE(seed.open(QIODevice::ReadOnly));
    const QByteArray contents = seed.readAll();
    constexpr qsizetype kCommentSize = 12;
    const auto comments = static_cast<int>((1 << 20) / (contents.count('\n') / 2 * kCommentSize) + 2);
    const QByteArray padded = paddedWithComments(contents, comments);
    ASSERT_GT(padded.size(), 1 << 20);
    const Reading one = readOn(1, padded);
    const Reading many = readOn(8, padded);
    EXPECT_EQ(differenceOf(one, many), "");
    EXPECT_TRUE(one == many);
    if (!GetParam().contains("damaged")) {
        EXPECT_EQ(one.failure, "");
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, SeedReading, testing::ValuesIn(seedNames()),
                         [](const testing::TestParamInfo<QString>& info) {
                             std::string name;
                             for (const QChar letter : info.param.chopped(4)) {
                                 if (letter.isLetterOrNumber() && letter.unicode() < 128)
                                     name += char(letter.unicode());
                             }
                             return name;
                         });

} // namespace
