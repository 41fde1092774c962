/*
 * Runs the workbench executable as a separate process on a script and judges it by its exit code,
 * its two output streams and the drawings it saves. The fixture gives each test a temporary folder
 * that serves as working directory, holds the script and receives the output. A test calls run,
 * then loads the result with saved and compares the entities. Because "output" and "errors" are
 * replaced by each run, they have to be checked before the next one.
 */
#include "kernel/documents/LuDatabase.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace testing;

namespace {

/// The real program, run in an empty folder with no display.
class Program : public Test {
protected:
    // Extra arguments follow "--script script", so a test can repeat an option with another value.
    // The exit code is returned for the caller to check, as some tests expect a failure.
    int run(const QByteArray& script, const QStringList& arguments = {"--save", "out.dxf"})
    {
        write("script", script);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these two removed the program has to find by itself a platform that needs no
        // display. The settings folder is moved into the temporary one, which keeps the user's
        // settings out of the test and lets it see whether any were written.
        environment.remove("DISPLAY");
        environment.remove("QT_QPA_PLATFORM");
        environment.insert("XDG_CONFIG_HOME", folder.filePath("config"));

        QProcess process;
        process.setProcessEnvironment(environment);
        process.setWorkingDirectory(folder.path());
        process.start(QCoreApplication::applicationDirPath() + "/workbench",
                      QStringList{"--script", "script"} + arguments);
        // The limit turns a program that waits for an answer into a failed test instead of one
        // that hangs.
        EXPECT_TRUE(process.waitForFinished(60'000));
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        output = process.readAllStandardOutput().toStdString();
        errors = process.readAllStandardError().toStdString();
        return process.exitCode();
    }

    void write(const QString& name, const QByteArray& content)
    {
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    std::vector<OdDbEntityPtr> saved(const QString& name = "out.dxf")
    {
        // The loaded drawing is kept until the test ends, because the entities returned belong to
        // it.
        m_loaded.emplace_back(CLuDatabase::LoadFile(folder.filePath(name)));
        return m_loaded.back().entities();
    }

    const QTemporaryDir folder;
    std::string output;
    std::string errors;

private:
    std::vector<TestDrawing> m_loaded;
};

// One answer to a line, and the empty line ends LINE. "@10<90" is 10 units at 90 degrees from 0,0,
// so the line ends at 0,10.
const QByteArray kLineAndCircle = "LINE\n0,0\n@10<90\n\nCIRCLE\n5,5\n2\n";

TEST_F(Program, SavesWhatAScriptDrawsAndUndoes)
{
    ASSERT_EQ(run(kLineAndCircle), 0) << errors;
    EXPECT_THAT(saved(), ElementsAre(IsLine({0, 0}, {0, 10}), IsCircle({5, 5}, 2)));
    EXPECT_THAT(output, HasSubstr("Specify radius [Diameter]: 2\n"));
    EXPECT_EQ(errors, "");
    EXPECT_FALSE(QFile::exists(folder.filePath("config")));

    // The same script with Windows line ends and no line end after the final "U", which must still
    // run and undo the circle.
    ASSERT_EQ(run(QByteArray(kLineAndCircle + "U").replace("\n", "\r\n")), 0) << errors;
    EXPECT_THAT(saved(), ElementsAre(IsLine({0, 0}, {0, 10})));
}

TEST_F(Program, GoesOnAfterARefusedAnswerAndPicksOutsideTheView)
{
    // "nonsense" and the radius -1 are refused and the prompt stays, so the next lines, 500,0 and
    // 3, answer the same questions. The line runs along x = 500 from 0 to 90; the pick at 500,40
    // lies on it and well below the circle, whose lowest point is at 87.01.
    ASSERT_EQ(run("LINE\nnonsense\n500,0\n500,90\n^C\nCIRCLE\n500,90.01\n-1\n3\nERASE\n500,40\n\n"), 0) << errors;
    EXPECT_THAT(saved(), ElementsAre(IsCircle({500, 90.01}, 3)));
}

TEST_F(Program, FailsWithTheLineAndSavesNothing)
{
    write("broken.dxf", "0\nSECTION\nnonsense\n");
    const struct {
        QByteArray script;
        QStringList arguments;
        const char* message;
    } cases[] = {
        {"CIRCLE\n0,0\n1\nFROB\nU\n", {}, "line 4: Unknown command \"FROB\""},
        {"LINE\n0,0\n1,1\n", {}, "line 3: The script ends inside a command"},
        {"REGEN\nOPEN\nmissing.dxf\nREGEN\n", {}, "line 3: OPEN failed"},
        {"SAVEAS\nR32\nout\n", {}, "line 3: SAVEAS failed"},
        {"", {"broken.dxf"}, "cannot open broken.dxf"},
        {"", {"--save", "no/such/folder.dxf"}, "cannot save no/such/folder.dxf"},
        {"", {"--script", "missing"}, "cannot read missing"},
        {"", {"--frob"}, "Usage"},
    };
    for (const auto& [script, arguments, message] : cases) {
        EXPECT_EQ(run(script, QStringList{"--save", "out.dxf"} + arguments), 1) << message;
        EXPECT_THAT(errors, HasSubstr(message));
        EXPECT_THAT(QDir(folder.path()).entryList({"out.*"}), IsEmpty()) << message;
    }
}

TEST_F(Program, FollowsTheActiveDrawingAndIsNotBlockedByAQuestion)
{
    // The circle of radius 1 is saved as "first" and the drawing closed; the one of radius 2 goes
    // into Drawing2. QUIT asks about that drawing, yet the script goes on: OPEN is taken as a
    // command. The circle of radius 3 joins the reopened drawing, so it appears in out.dxf but not
    // in first.dxf.
    ASSERT_EQ(run("CIRCLE\n0,0\n1\nSAVEAS\nDXF\n\nfirst\nCLOSE\nCIRCLE\n0,0\n2\nQUIT\nOPEN\nfirst\nCIRCLE\n0,0\n3\n"),
              0)
        << errors;
    EXPECT_THAT(output, HasSubstr("Save the changes to Drawing2?"));
    EXPECT_THAT(saved("first.dxf"), ElementsAre(IsCircle({0, 0}, 1)));
    EXPECT_THAT(saved(), ElementsAre(IsCircle({0, 0}, 1), IsCircle({0, 0}, 3)));
}

TEST_F(Program, KeepsTheSolidsOfAnOlderFileReadable)
{
    // The bars become line ends, which gives the alternating codes and values of DXF. AC1018 is
    // the R2004 format, and the saved copy must keep that version. The script opens the file by a
    // quoted name without extension and with spaces round it.
    write("old file.dxf", QByteArray("0|SECTION|2|HEADER|9|$ACADVER|1|AC1018|0|ENDSEC|0|SECTION|2|ENTITIES|"
                                     "0|3DSOLID|100|AcDbEntity|100|AcDbModelerGeometry|70|1|1|shape|0|ENDSEC|0|EOF|")
                              .replace('|', '\n'));
    ASSERT_EQ(run("OPEN\n \"old file\" \nCIRCLE\n0,0\n1\nMAKEBLOCK\nPart\n0,0\nALL\n \n"), 0) << errors;
    EXPECT_THAT(output, AllOf(HasSubstr("Kept, but not shown: 1 3DSOLID."), HasSubstr("1 left out")));
    EXPECT_THAT(saved(), SizeIs(2));

    const CLuDatabasePtr copy = CLuDatabase::LoadFile(folder.filePath("out.dxf"));
    EXPECT_EQ(copy->version(), OdDb::kDwgR2004);
    EXPECT_TRUE(copy->get(OdVar::DWGTITLED));
}

TEST_F(Program, ShowsAnOpenedDrawingAsItWasSaved)
{
    ASSERT_EQ(run("CIRCLE\n900,900\n40\nZOOM\nExtents\n"), 0) << errors;
    // The second run has no "--save", and only opens the file the first one wrote, so the view in
    // the picture must come from the drawing.
    ASSERT_EQ(run("", {"out.dxf", "--screenshot", "out.png"}), 0) << errors;

    const QImage picture(folder.filePath("out.png"));
    ASSERT_EQ(picture.size(), QSize(1280, 800));
    // Collects the bright columns of row 360. The first and last are the circle's sides there, and
    // their sum is twice the middle: 1280 means column 640, the centre of the picture, give or
    // take 2.
    std::vector<int> lit;
    for (int x = 0; x < picture.width(); ++x) {
        if (qGray(picture.pixel(x, 360)) > 100)
            lit.push_back(x);
    }
    ASSERT_THAT(lit, Not(IsEmpty()));
    EXPECT_NEAR(lit.front() + lit.back(), 1280, 4);
    EXPECT_THAT(lit.back() - lit.front(), AllOf(Gt(400), Lt(620)));
}

} // namespace
