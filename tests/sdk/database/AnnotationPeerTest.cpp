// A second opinion from ezdxf on the scales that files keep for annotative objects.

#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestDrawing.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using testing::HasSubstr;
using testing::IsEmpty;

namespace {

/// Lists the scale data of each entity of model space as "TEXT ACDB_TEXTOBJECTCONTEXTDATA_CLASS 1:50 100,0", and
/// with a second file name, writes the drawing there again.
constexpr const char* kScript = R"(
import sys
import ezdxf

def tag(entity, code):
    for subclass in entity.xtags.subclasses:
        for each in subclass:
            if each.code == code:
                return each.value
    return None

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.modelspace():
    if not entity.has_extension_dict:
        continue
    manager = entity.get_extension_dict()["AcDbContextDataManager"]
    for key, data in manager["ACDB_ANNOTATIONSCALES"].items():
        scale = doc.entitydb.get(tag(data, 340))
        name = scale.dxf.name if hasattr(scale.dxf, "name") else tag(scale, 300)
        where = tag(data, 10)
        place = "%g,%g" % (where[0], where[1]) if where is not None else "-"
        print(entity.dxftype(), data.dxftype(), name, place)
if len(sys.argv) > 2:
    doc.saveas(sys.argv[2])
)";

/// Lists the scale data of each note of model space with all that the data holds of the note at that scale:
/// "1:50 attachment 5 direction 1,0 at 100,0 sizes 500,0,... columns 0", and of columns their kind, count and heights.
constexpr const char* kNoteScript = R"(
import sys
import ezdxf

doc = ezdxf.readfile(sys.argv[1])
for entity in doc.modelspace().query("MTEXT"):
    manager = entity.get_extension_dict()["AcDbContextDataManager"]
    for key, data in manager["ACDB_ANNOTATIONSCALES"].items():
        scale = next(each.value for subclass in data.xtags.subclasses for each in subclass if each.code == 340)
        tags = {}
        for each in data.xtags.subclasses[-1]:
            tags.setdefault(each.code, each.value)
        scale = doc.entitydb.get(scale)
        name = next(each.value for subclass in scale.xtags.subclasses for each in subclass if each.code == 300)
        sizes = ",".join("%g" % tags.get(code, -1) for code in (40, 41, 42, 43))
        heights = ",".join("%g" % each.value for each in data.xtags.subclasses[-1] if each.code == 46)
        print(name, "attachment", tags.get(70), "direction %g,%g" % tuple(tags[10])[:2],
              "at %g,%g" % tuple(tags[11])[:2], "sizes", sizes, "columns", tags.get(71), tags.get(72, ""), heights)
)";

std::string ezdxf(const QStringList& files, const char* script = kScript)
{
    QProcess process;
    process.start("/usr/bin/python3", QStringList{"-c", script} + files);
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput().toStdString();
}

class AnnotationPeer : public testing::Test {
protected:
    AnnotationPeer()
    {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("A");
        made->setHeight(2.5);
        text = drawing.add(made);
        const OdDbObjectPtr object = text.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        object->queryX<OdDbObjectContextInterface>()->addContext(object, *scales.getContext("1:50"));
    }

    void show(OdDbDatabase& database, const char* name)
    {
        database.setCannoscale(OdDbObjectContextCollection(database).getContext(name));
    }

    TestDrawing drawing;
    OdDbObjectContextCollection scales{*drawing.database()};
    OdDbObjectId text;
    QTemporaryDir folder;
};

TEST_F(AnnotationPeer, FindsEachScaleOfATextWithItsOwnPlacement)
{
    show(*drawing.database(), "1:50");
    OdDbTextPtr(text.safeOpenObject(OdDb::kForWrite))->setPosition({100, 0, 0});
    show(*drawing.database(), "1:1");
    drawing->writeFile(folder.filePath("ours.dxf"));

    const std::string listed = ezdxf({folder.filePath("ours.dxf")});
    EXPECT_THAT(listed, HasSubstr("TEXT ACDB_TEXTOBJECTCONTEXTDATA_CLASS 1:1 0,0"));
    EXPECT_THAT(listed, HasSubstr("TEXT ACDB_TEXTOBJECTCONTEXTDATA_CLASS 1:50 100,0"));
}

TEST_F(AnnotationPeer, ScalesThatItWroteAgainReadBackAndShow)
{
    show(*drawing.database(), "1:50");
    OdDbTextPtr(text.safeOpenObject(OdDb::kForWrite))->setPosition({100, 0, 0});
    show(*drawing.database(), "1:1");
    drawing->writeFile(folder.filePath("ours.dxf"));
    ezdxf({folder.filePath("ours.dxf"), folder.filePath("theirs.dxf")});

    const OdDbDatabasePtr theirs = OdDbDatabase::createObject();
    EXPECT_THAT(theirs->readFile(folder.filePath("theirs.dxf")), IsEmpty());
    const OdDbObjectId same = theirs->getOdDbObjectId(text.getHandle());
    show(*theirs, "1:50");
    EXPECT_EQ(OdDbTextPtr(same.safeOpenObject())->position(), OdGePoint3d(100, 0, 0));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(same.safeOpenObject())->height(), 125);

    theirs->writeFile(folder.filePath("again.dxf"));
    EXPECT_THAT(ezdxf({folder.filePath("again.dxf")}), HasSubstr("TEXT ACDB_TEXTOBJECTCONTEXTDATA_CLASS 1:50 100,0"));
}

// A text placed by its alignment point stands at each scale where it was put there.
TEST_F(AnnotationPeer, ATextStandsByItsAlignmentPointAtEachScale)
{
    const auto placed = [&] { return OdDbTextPtr(text.safeOpenObject())->alignmentPoint(); };
    {
        const OdDbTextPtr writable = text.safeOpenObject(OdDb::kForWrite);
        writable->setHorizontalMode(OdDb::kTextCenter);
        writable->setAlignmentPoint({5, 5, 0});
    }
    show(*drawing.database(), "1:50");
    OdDbTextPtr(text.safeOpenObject(OdDb::kForWrite))->setAlignmentPoint({100, 0, 0});
    show(*drawing.database(), "1:1");
    EXPECT_EQ(placed(), OdGePoint3d(5, 5, 0));
    show(*drawing.database(), "1:50");
    EXPECT_EQ(placed(), OdGePoint3d(100, 0, 0));
}

// Each scale's record of a note holds the note as it stands and measures at that scale, for a program that shows it
// there from the record alone.
TEST_F(AnnotationPeer, WritesAllThatANoteIsAtEachOfItsScales)
{
    const OdDbMTextPtr made = OdDbMText::createObject();
    made->setContents("Note");
    made->setTextHeight(2.5);
    made->setWidth(10);
    made->setAttachment(OdDbMText::kMiddleCenter);
    const OdDbObjectId note = drawing.add(made);
    {
        const OdDbObjectPtr object = note.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        object->queryX<OdDbObjectContextInterface>()->addContext(object, *scales.getContext("1:50"));
    }
    show(*drawing.database(), "1:50");
    OdDbMTextPtr(note.safeOpenObject(OdDb::kForWrite))->setLocation({100, 0, 0});
    show(*drawing.database(), "1:1");
    const OdDbMTextPtr shown = note.safeOpenObject();
    const double width = shown->actualWidth();
    const double height = shown->actualHeight();
    drawing->writeFile(folder.filePath("ours.dxf"));

    const auto sizes = [](double factor, double actualWidth, double actualHeight) {
        return QString("sizes %1,0,%2,%3 columns 0")
            .arg(10 * factor)
            .arg(actualWidth * factor)
            .arg(actualHeight * factor);
    };
    const std::string listed = ezdxf({folder.filePath("ours.dxf")}, kNoteScript);
    EXPECT_THAT(listed, HasSubstr("1:1 attachment 5 direction 1,0 at 0,0 " + sizes(1, width, height).toStdString()));
    EXPECT_THAT(listed,
                HasSubstr("1:50 attachment 5 direction 1,0 at 100,0 " + sizes(50, width, height).toStdString()));

    // Read back, the records say the same, and the note measures at 1:50 what its record there says.
    const OdDbDatabasePtr ours = OdDbDatabase::createObject();
    EXPECT_THAT(ours->readFile(folder.filePath("ours.dxf")), IsEmpty());
    ours->writeFile(folder.filePath("again.dxf"));
    EXPECT_EQ(ezdxf({folder.filePath("again.dxf")}, kNoteScript), listed);
    show(*ours, "1:50");
    const OdDbMTextPtr again = ours->getOdDbObjectId(note.getHandle()).safeOpenObject();
    EXPECT_EQ(again->location(), OdGePoint3d(100, 0, 0));
    EXPECT_DOUBLE_EQ(again->width(), 500);
}

// A note's columns follow its scale, as its other sizes do, and their heights are written once at each scale, also
// after a file gave them.
TEST_F(AnnotationPeer, ANotesColumnsFollowItsScaleAndAreWrittenOnceAtEach)
{
    const OdDbMTextPtr made = OdDbMText::createObject();
    made->setContents("one\\Ntwo");
    made->setTextHeight(2.5);
    made->setWidth(10);
    OdDbMText::Columns columns;
    columns.type = OdDbMText::kDynamicColumns;
    columns.count = 2;
    columns.width = 5;
    columns.gutter = 1;
    columns.heights = {3, 4};
    made->setColumns(columns);
    const OdDbObjectId note = drawing.add(made);
    const OdDbObjectPtr object = note.safeOpenObject(OdDb::kForWrite);
    object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
    object->queryX<OdDbObjectContextInterface>()->addContext(object, *scales.getContext("1:50"));
    drawing->writeFile(folder.filePath("ours.dxf"));

    const std::string listed = ezdxf({folder.filePath("ours.dxf")}, kNoteScript);
    EXPECT_THAT(listed, HasSubstr("columns 2 2 3,4\n"));
    EXPECT_THAT(listed, HasSubstr("columns 2 2 150,200\n"));
    const OdDbDatabasePtr ours = OdDbDatabase::createObject();
    EXPECT_THAT(ours->readFile(folder.filePath("ours.dxf")), IsEmpty());
    ours->writeFile(folder.filePath("again.dxf"));
    EXPECT_EQ(ezdxf({folder.filePath("again.dxf")}, kNoteScript), listed);

    show(*drawing.database(), "1:50");
    const OdDbMText::Columns shown = OdDbMTextPtr(note.safeOpenObject())->columns();
    EXPECT_DOUBLE_EQ(shown.width, 250);
    EXPECT_DOUBLE_EQ(shown.gutter, 50);
    EXPECT_EQ(shown.heights, std::vector<double>({150, 200}));
}

} // namespace
