/*
 * Checks how a note's contents are handed to an outside program and taken back. The two
 * conversions between contents and file text are called directly. For the runs, a small shell
 * script usually stands in for the program: useScript writes it and names it in MTEXTED, then
 * runExternalEditor gives it a file and reports whether the text passed in was changed, left alone
 * or could not be taken. MTEXTED therefore has to be set before the run it is meant for.
 */
#include "support/kernel/DocumentTest.h"

#include "notes/external/LuExternalEditor.h"
#include "sdk/database/variables/OdVar.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

using testing::HasSubstr;

namespace {

class ExternalEditor : public DocumentTest {
protected:
    /// A program that does to the file it is given what the shell command says, "$1" being the file.
    void useScript(const QString& command)
    {
        // The counter gives each script of a test its own name, editor1.sh, then editor2.sh, so a
        // later one does not overwrite an earlier one.
        const QString path = folder.filePath(QString("editor%1.sh").arg(++m_scripts));
        QFile script(path);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(("#!/bin/sh\n" + command + "\n").toUtf8());
        // Closing flushes the script, and Linux refuses to execute a file that is still open for
        // writing.
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        odSetVar(OdVar::MTEXTED, OdString(path));
    }

    // Removed with everything in it when the fixture is destroyed, so the scripts need no
    // clean-up.
    QTemporaryDir folder;
    CLuExternalEditor editor;

private:
    int m_scripts = 0;
};

} // namespace

TEST_F(ExternalEditor, WritesParagraphsAsLinesAndBreaksLongOnesSoftly)
{
    struct Case {
        QString contents;
        QString file;
    };
    const QString letters200(200, 'a');
    const QString letters300(300, 'a');
    const QString spaced = QString(72, 'b') + " rest";
    // Each row is checked in both directions. 300 letters without a space are cut into 132, 132
    // and 36, while the 77 characters of the spaced row break after the space, well before 132. In
    // the Path row the second backslash of the escaped pair stands before a P and must not be read
    // as a paragraph end. In the row after it the line ends in an escaped backslash, which must
    // not be taken for a soft break.
    for (const Case& row :
         {Case{"A\\PB", "A\r\nB"}, Case{letters200, QString(132, 'a') + "\\\n" + QString(68, 'a')},
          Case{letters300, QString(132, 'a') + "\\\n" + QString(132, 'a') + "\\\n" + QString(36, 'a')},
          Case{spaced, QString(72, 'b') + " \\\nrest"}, Case{"C:\\\\Path\\Pnext", "C:\\\\Path\r\nnext"},
          Case{"a\\\\\\Pb", "a\\\\\r\nb"},
          // A long line is not broken between the two backslashes of an escaped one.
          Case{QString(131, 'a') + "\\\\bbb", QString(131, 'a') + "\\\\b\\\nbb"}}) {
        EXPECT_EQ(CLuExternalEditor::toFileText(row.contents), row.file);
        EXPECT_EQ(CLuExternalEditor::fromFileText(row.file), row.contents);
        // The program may save the file back with other line ends, every one a line feed or a carriage return and
        // a line feed.
        const QString lineFeeds = QString(row.file).replace("\r\n", "\n");
        EXPECT_EQ(CLuExternalEditor::fromFileText(lineFeeds), row.contents) << lineFeeds.toStdString();
        // Built from the version with bare line feeds, because replacing in row.file would turn
        // its existing \r\n into \r\r\n.
        const QString crlf = QString(lineFeeds).replace("\n", "\r\n");
        EXPECT_EQ(CLuExternalEditor::fromFileText(crlf), row.contents) << crlf.toStdString();
    }
    EXPECT_EQ(CLuExternalEditor::fromFileText("one\ntwo\\\nthree"), "one\\Ptwothree")
        << "a line feed ends a paragraph, a backslash at the end joins";
}

TEST_F(ExternalEditor, TakesBackWhatTheProgramSaved)
{
    // In the folder for temporary files, and gone once read back.
    QString temporary = QString(database()->get(OdVar::TEMPPREFIX));
    // An empty TEMPPREFIX means the system's folder. cleanPath drops a trailing slash, which
    // absolutePath below would not have.
    temporary = QDir::cleanPath(temporary.isEmpty() ? QDir::tempPath() : temporary);
    const QString given = folder.filePath("given");
    // The script also writes down the path it was given, without a line end, so that the test can
    // look at the place after the run.
    useScript("printf 'First\\nSecond' > \"$1\"; printf '%s' \"$1\" > '" + given + "'");
    CLuString text = "Old";
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kChanged);
    EXPECT_EQ(text, "First\\PSecond");
    QFile path(given);
    ASSERT_TRUE(path.open(QIODevice::ReadOnly));
    const QString file = QString::fromUtf8(path.readAll());
    EXPECT_EQ(QFileInfo(file).absolutePath(), temporary) << file.toStdString();
    EXPECT_FALSE(QFile::exists(file));

    useScript(": # leaves the file as it was");
    text = "A\\PB";
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kUnchanged);
    EXPECT_EQ(text, "A\\PB");

    // An empty note is an empty file to write into.
    useScript("printf 'New' > \"$1\"");
    text = "";
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kChanged);
    EXPECT_EQ(text, "New");
}

TEST_F(ExternalEditor, ALetterBeyondTheFirstPlaneIsCountedOnceAndComesBackWhole)
{
    // One character outside the basic plane, held by QString as two units. After 131 letters it is
    // character 132 but ends at unit 133, so counting units would cut the pair in half.
    const QString face = QString::fromUtf8("\xF0\x9F\x98\x80");
    const QString contents = QString(131, 'a') + face + "b";
    EXPECT_EQ(CLuExternalEditor::toFileText(contents), QString(131, 'a') + face + "\\\n" + "b");

    useScript(": # leaves the file as it was");
    CLuString text = contents;
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kUnchanged);
    EXPECT_EQ(QString(text), contents);
}

TEST_F(ExternalEditor, FailsWithAMessageAndKeepsTheText)
{
    useScript(": > \"$1\"");
    // The text is set once for all three failures, so the last check covers each of them. Emptying
    // a file that had text is refused, although an empty note may be sent out.
    CLuString text = "Kept";
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kFailed);
    EXPECT_THAT(history(), HasSubstr("NOTE cannot set empty string."));

    useScript("rm \"$1\"");
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kFailed);
    EXPECT_THAT(history(), HasSubstr("was not opened"));

    odSetVar(OdVar::MTEXTED, OdString(folder.filePath("no-such-editor")));
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kFailed);
    EXPECT_THAT(history(), HasSubstr("cannot be started"));
    EXPECT_EQ(text, "Kept");
}

TEST_F(ExternalEditor, TheApplicationGoesOnWithItsEventsWhileTheProgramIsOpen)
{
    useScript("sleep 0.3; printf changed > \"$1\"");
    bool ticked = false;
    // The timer can fire only if events are handled during the run: it is due after 50 ms, and the
    // script sleeps for 300 ms.
    QTimer::singleShot(50, [&ticked] { ticked = true; });
    CLuString text = "Kept";
    EXPECT_EQ(editor.runExternalEditor(text), CLuExternalEditor::kChanged);
    EXPECT_TRUE(ticked);
    EXPECT_EQ(text, "changed");
}

TEST_F(ExternalEditor, ItsFileIsNewAndTheOwnersOnly)
{
    ASSERT_TRUE(editor.tempFilePath());
    CLuExternalEditor other;
    ASSERT_TRUE(other.tempFilePath());
    // The listing has to be made while the script runs, as the file is gone once it is read back.
    // It goes into a second file beside the first, which leaves the note's own text untouched.
    useScript("ls -l \"$1\" > \"$1.seen\"; cp \"$1\" \"$1.copy\"");
    CLuString text = "secret";
    editor.runExternalEditor(text);
    const QFileInfoList seen = QDir(QDir::tempPath()).entryInfoList({"NOTE*.tmp.seen"});
    ASSERT_FALSE(seen.empty());
    QFile listing(seen.last().filePath());
    ASSERT_TRUE(listing.open(QIODevice::ReadOnly));
    EXPECT_TRUE(listing.readAll().startsWith("-rw-------"));
    // The pattern takes in the .seen and .copy files made by the script as well as plain .tmp
    // files.
    for (const QFileInfo& left : QDir(QDir::tempPath()).entryInfoList({"NOTE*.tmp*"}))
        QFile::remove(left.filePath());
}

TEST_F(ExternalEditor, KnowsWhenTheBuiltInEditorIsAskedFor)
{
    // No program is started here; these names, the empty one included, give no editor name, while
    // gedit does.
    for (const char* name : {"Internal", "oldeditor", ""}) {
        odSetVar(OdVar::MTEXTED, OdString(name));
        EXPECT_FALSE(editor.editorName()) << name;
    }
    odSetVar(OdVar::MTEXTED, OdString("gedit"));
    EXPECT_TRUE(editor.editorName());
}
