#include "kernel/documents/LuDatabase.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/workbench/WorkbenchTest.h"

#include <QProcess>
#include <QTemporaryDir>

using namespace testing;

namespace {

using FieldCommands = WorkbenchTest;

OdDbMTextPtr onlyNote(const TestDrawing& drawing)
{
    const std::vector<OdDbEntityPtr> entities = drawing.entities();
    return entities.size() == 1 ? OdDbMText::cast(entities.front()) : OdDbMTextPtr();
}

// The codes of the fields in a file, as another reader of drawings finds them.
std::string codesFoundByPeer(const QString& path)
{
    const char* script = R"(
import sys, ezdxf
doc = ezdxf.readfile(sys.argv[1])
for entity in doc.objects:
    if entity.dxftype() == "FIELD":
        tags = entity.xtags.get_subclass("AcDbField")
        print("".join(tag.value for tag in tags if tag.code in (2, 3)))
)";
    QProcess process;
    process.start("/usr/bin/python3", {"-c", script, path});
    EXPECT_TRUE(process.waitForFinished(-1));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().constData();
    return process.readAllStandardOutput().toStdString();
}

} // namespace

TEST_F(FieldCommands, PlaceANoteWithATypedFieldAfterRefusingBadCodes)
{
    database()->set(OdVar::FILLETRAD, 2.5);
    type("FIELD", "nonsense", R"(\AcVar CustomDP.Nope)", R"(\AcVar filletrad \f "%lu2%pr1")", "1,2");
    EXPECT_THAT(history(), AllOf(HasSubstr("is no field code"), HasSubstr("no custom property")));
    const OdDbMTextPtr note = onlyNote(drawing);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contents(), "2.5");
    EXPECT_EQ(note->getField("TEXT")->getFieldCode(), R"(%<\AcVar filletrad \f "%lu2%pr1">%)");

    database()->set(OdVar::FILLETRAD, 4.0);
    EXPECT_EQ(onlyNote(drawing)->contents(), "2.5");
    type("UPDATEFIELD", "ALL", "");
    EXPECT_EQ(onlyNote(drawing)->contents(), "4.0");
    EXPECT_THAT(history(), HasSubstr("1 field(s) found, 1 updated."));

    database()->set(OdVar::FILLETRAD, 5.0);
    type("REGEN");
    EXPECT_EQ(onlyNote(drawing)->contents(), "5.0");
    database()->set(OdVar::FIELDEVAL, 0);
    database()->set(OdVar::FILLETRAD, 6.0);
    type("REGEN");
    EXPECT_EQ(onlyNote(drawing)->contents(), "5.0");
}

TEST_F(FieldCommands, ShowTheirFilesNameWhenSavedAndKeepTheirCodesForOtherReaders)
{
    type("FIELD", R"(\AcVar Filename \f "%tc1%fn2")", "0,0");
    const QTemporaryDir folder;
    const QString path = folder.filePath("plan.dxf");
    database()->SaveFile(path);
    EXPECT_EQ(onlyNote(drawing)->contents(), "PLAN");
    EXPECT_FALSE(database()->IsModified());
    EXPECT_EQ(codesFoundByPeer(path), "%<\\_FldIdx 0>%\n\\AcVar Filename \\f \"%tc1%fn2\"\n");

    QFile::copy(path, folder.filePath("copy.dxf"));
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(folder.filePath("copy.dxf"));
    const TestDrawing copy(reopened);
    EXPECT_FALSE(reopened->IsModified());
    const OdDbMTextPtr note = onlyNote(copy);
    ASSERT_TRUE(note);
    EXPECT_EQ(note->contents(), "COPY");
    EXPECT_EQ(note->getField("TEXT")->getFieldCode(), R"(%<\AcVar Filename \f "%tc1%fn2">%)");
}
