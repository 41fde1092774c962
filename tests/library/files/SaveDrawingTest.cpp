/*
 * Runs the save-as and DXF export commands against a small drawing in a temporary folder, then
 * checks the return code, the written file, the command history, the message boxes and the state
 * of the open drawing. Most tests go through run(), which answers the prompts in the order the
 * command puts them. Those on the file dialog take the input driver away and let a ChoosingFrame
 * answer instead. The database and the file record both carry the path, type and version between
 * commands, so tests that run several commands set the record back in between. A save moves the
 * drawing to its new file, while an export must leave it where it was.
 */
#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "files/LuSaveFormats.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbXrecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/dxf/unmodelled/OdDbProxyEntity.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbXline.h"
#include "sdk/runtime/OdSystemServices.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QTemporaryDir>

namespace {

using Data = CLuFileData;
using testing::HasSubstr;
using testing::Not;

// The database and the record are separate holders of the file's path. A save that succeeds shows
// up in the database, while asking for a name already changes the record.
class SaveDrawing : public WorkbenchTest {
protected:
    SaveDrawing()
    {
        // Five horizontal lines at y = 0, 100, 200, 300 and 400, each from x = 0 to 300. A point
        // such as 150,100 is therefore the middle of the second line, and a whole copy of the
        // drawing has five entities.
        for (int index = 0; index < 5; ++index)
            lines.push_back(drawing.addLine({0, 100.0 * index}, {300, 100.0 * index}));
        // The database gets its path from this save; the record has to be told the same path, or
        // the commands would start from two different files.
        database()->SaveFile(path("drawing.dxf"));
        record.SetFilePath(path("drawing.dxf"));
        // Row 0 of the format table is the R2018 DWG. The setting outlives a test, so each one
        // starts from this row.
        CLuFileSettings::SetSaveAsFormatIndex(0);
        CLuFileSettings::SetTemplateFolder(folder.path());
        // The window from -50 to 450 takes in all five lines, so the points given to the selection
        // prompt lie in view.
        zoomTo({-50, -50}, {450, 450});
    }

    // Tests compare these strings directly with the record's path and with message texts, so the
    // separators must be the native ones.
    CLuString path(const QString& name) const { return QDir::toNativeSeparators(folder.filePath(name)); }

    // The steps are the typed answers, in prompt order. Save-as asks for the format, the precision
    // and then the name, whereas an export asks for the name first and the precision afterwards.
    // An empty string takes the default or ends a selection.
    template <class... Steps>
    int run(bool exporting, bool useDialog, Data::FileType type, Steps... steps)
    {
        return ask(
            [&] {
                OdSmartPtr<CLuDatabase> target(database());
                return exporting ? CLuCommandSaveBase::exportDxf(target, io(), nullptr, record, useDialog, false, type)
                                 : CLuCommandSaveBase::saveAs(target, io(), nullptr, record, useDialog, false, type);
            },
            steps...);
    }

    // A file that can't be opened reads as empty, so a missing file and an empty one look the same
    // to the caller.
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The folder and all files written into it are deleted with the fixture.
    QTemporaryDir folder;
    // One record serves every command of a test, so what one command put into it is what the next
    // one starts with.
    Data record;
    std::vector<OdDbObjectId> lines;
};

// The answers pick the lines at y = 100 and y = 300 by a point on each, end the selection with an
// empty answer and ask for 3 decimals. The file must then hold exactly these two lines, in drawing
// order.
TEST_F(SaveDrawing, ExportOfASelectionWritesOnlyItAndLeavesTheDrawingAsItWas)
{
    // An erased line stays in the database during the export. It must not reach the file, and the
    // export must not alter it either.
    const OdDbObjectId erased = drawing.addLine({0, 50}, {1, 50});
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    // The state is taken after the erase, so a difference found later can come from the export
    // alone.
    const bool modified = database()->IsModified();
    const OdStringArray undoNames = database()->undoHistory().undoNames(10);
    const auto before = drawing.snapshot();

    EXPECT_EQ(run(true, false, Data::kDxf, "part", "E", "150,100", "150,300", "", "3"), LuResult::kNormal);
    EXPECT_THAT(history(), Not(HasSubstr("not available")));

    // The part is loaded back from disk, so the check covers what was written and not what the
    // command held in memory.
    const CLuDatabasePtr part = CLuDatabase::LoadFile(path("part.dxf"));
    const TestDrawing written(part);
    ASSERT_EQ(written.entities().size(), 2u);
    EXPECT_EQ(OdDbLine::cast(written.entities()[0])->startPoint(), OdGePoint3d(0, 100, 0));
    EXPECT_EQ(OdDbLine::cast(written.entities()[1])->startPoint(), OdGePoint3d(0, 300, 0));

    // Exporting a selection must leave no trace in the open drawing: its objects, modified flag,
    // undo steps and path are compared with the values taken before.
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(database()->IsModified(), modified);
    EXPECT_EQ(database()->undoHistory().undoNames(10), undoNames);
    EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("drawing.dxf")).absoluteFilePath());
    EXPECT_EQ(read(path("drawing.dxf")).isEmpty(), false);
}

// A save may renew VERSIONGUID, but an export is not a save of this drawing, so the value must be
// the same afterwards. The count of five entities shows that the export really took place.
TEST_F(SaveDrawing, ExportOfTheWholeDrawingLeavesItsSaveStampsAlone)
{
    const OdVariableValue version = database()->variables().value(OdVar::kVERSIONGUID);
    EXPECT_EQ(run(true, false, Data::kDxf, "whole", ""), LuResult::kNormal);
    ASSERT_EQ(TestDrawing(CLuDatabase::LoadFile(path("whole.dxf"))).entities().size(), 5u);
    EXPECT_EQ(database()->variables().value(OdVar::kVERSIONGUID), version);
}

TEST_F(SaveDrawing, SaveAsWritesTheVersionWithThePrecisionAskedForAndNamesWhatIsLeftOut)
{
    // The parameters 0 to 1 give an open arc of the ellipse, not the full curve.
    const OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set({1, 1, 0}, OdGeVector3d::kZAxis, {3, 0, 0}, 0.5, 0, 1);
    drawing.add(ellipse);
    const OdDbXlinePtr xline = OdDbXline::createObject();
    xline->setUnitDir({0, 1, 0});
    drawing.add(xline);
    // One third has no finite decimal form, so its written length shows which precision was used.
    drawing.addLine({1.0 / 3, 0}, {1, 1});

    // After DXF, the answer V leads to the choice of version. R12 and 3 decimals are then given
    // before the name.
    EXPECT_EQ(run(false, false, Data::kUnknown, "DXF", "V", "R12", "3", "old"), LuResult::kNormal);
    // A construction line has no picture that an old version holds; the ellipse is written as its chords.
    EXPECT_THAT(history(), HasSubstr("cannot hold 1 XLINE"));
    EXPECT_THAT(history(), HasSubstr("holds 1 other entity as its picture"));
    const QByteArray file = read(path("old.dxf"));
    // AC1009 is the version mark that an R12 file carries in its header.
    EXPECT_THAT(file.constData(), HasSubstr("AC1009"));
    // A DXF value stands on a line of its own, so the line breaks make sure that 0.333 is the
    // whole number. The next check rules out a longer form anywhere else in the file.
    EXPECT_THAT(file.constData(), HasSubstr("\n0.333\n"));
    EXPECT_THAT(file.constData(), Not(HasSubstr("0.3333")));
    // A save under a new name makes that file the drawing's own, clears the modified flag and
    // remembers the folder for later saves.
    EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("old.dxf")).absoluteFilePath());
    EXPECT_FALSE(database()->IsModified());
    EXPECT_EQ(CLuFileSettings::GetSaveFolder(), QFileInfo(path("old.dxf")).absolutePath());
}

// Three commands run in turn on one locked record: a save that fails, an export that works and a
// save that works. Only the last may remove the lock file of drawing.dxf.
TEST_F(SaveDrawing, TheLockOfThePreviousFileGoesWithASaveThatWroteAndNeverWithAnExport)
{
    const QString lock = path("drawing.dxf") + ".lock";
    record.Lock(true);
    ASSERT_TRUE(QFile::exists(lock));

    // A folder in the new file's place: the write fails.
    ASSERT_TRUE(QDir(folder.path()).mkdir("plan.dxf"));
    // The name is already taken by the folder, so the question about replacing it comes up and is
    // answered with Yes. The failure follows at the write, and by then the old lock must not have
    // been given up.
    EXPECT_EQ(run(false, false, Data::kUnknown, "DXF", "16", "plan", "Yes"), LuResult::kError);
    EXPECT_TRUE(record.IsLocked());
    EXPECT_TRUE(QFile::exists(lock));

    // Asking for a name puts it into the record, so the old path is set again. This doesn't move
    // the lock, which stays with the file it was taken on.
    record.SetFilePath(path("drawing.dxf"));
    EXPECT_EQ(run(true, false, Data::kDxf, "part", "16"), LuResult::kNormal);
    EXPECT_FALSE(read(path("part.dxf")).isEmpty());
    EXPECT_TRUE(QFile::exists(lock)) << "the drawing stays open on its own file";

    record.SetFilePath(path("drawing.dxf"));
    // Now the drawing lives in saved.dxf, so nothing is left that the lock on drawing.dxf would
    // protect.
    EXPECT_EQ(run(false, false, Data::kUnknown, "DXF", "16", "saved"), LuResult::kNormal);
    EXPECT_FALSE(QFile::exists(lock));
    EXPECT_FALSE(QFile::exists(path("saved.dxf") + ".lock")) << "drawings of this format are not locked";
}

// The export counterpart of the precision check for save-as, followed by an export whose target
// can't be written. The failure must be reported with the file's name and must not move the
// drawing.
TEST_F(SaveDrawing, AnExportWritesThePrecisionAskedForAndAFailedOneSaysSo)
{
    drawing.addLine({1.0 / 3, 0}, {1, 1});
    EXPECT_EQ(run(true, false, Data::kDxf, "part", "3"), LuResult::kNormal);
    const QByteArray file = read(path("part.dxf"));
    EXPECT_THAT(file.constData(), HasSubstr("\n0.333\n"));
    EXPECT_THAT(file.constData(), Not(HasSubstr("0.3333")));

    // A folder in the file's place.
    ASSERT_TRUE(QDir(folder.path()).mkdir("taken.dxf"));
    // The history keeps growing over the test, so only the text added after this point is searched
    // for the failure.
    const std::size_t before = history().size();
    EXPECT_EQ(run(true, false, Data::kDxf, "taken", "Yes", "16"), LuResult::kError);
    EXPECT_THAT(history().substr(before), HasSubstr("taken.dxf"));
    // Even after the answer Yes, the folder in the way is neither removed nor replaced.
    EXPECT_TRUE(QFileInfo(path("taken.dxf")).isDir());
    EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("drawing.dxf")).absoluteFilePath());
}

/// SDK file services under which one file may be read but not written, while they are installed.
class WriteProtected : public OdSystemServices {
public:
    // Installs itself at once and keeps the services it displaces. The SDK is given a plain
    // pointer, so the object has to live as long as the protection is needed, and nested ones must
    // end in reverse order.
    explicit WriteProtected(QString path) : m_path(std::move(path)), m_before(odSystemServices())
    {
        odSetSystemServices(this);
    }
    ~WriteProtected() override { odSetSystemServices(m_before); }

    // Only a request that includes writing, and only for the one file, is refused; all else gets
    // the base class's answer. Comparing as QFileInfo matches the file even when the SDK spells
    // its path differently.
    bool accessFile(const OdString& path, unsigned access) const override
    {
        if ((access & kFileWrite) && QFileInfo(path) == QFileInfo(m_path))
            return false;
        return OdSystemServices::accessFile(path, access);
    }

private:
    QString m_path;
    // Not owned, just put back by the destructor.
    OdSystemServices* m_before;
};

// Another drawing's file that may not be written is not replaced, with or without the question, and the name is asked
// again; the drawing keeps its own file until it is written elsewhere.
TEST_F(SaveDrawing, AWriteProtectedFileIsNotReplacedAndAnotherNameIsAsked)
{
    {
        // The inner block closes the file, so its text is on disk before the command looks at it.
        QFile file(path("other.dxf"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another drawing");
    }
    const WriteProtected protect(path("other.dxf"));
    // EXPERT 0 brings the question about replacing and EXPERT 2 skips it, so both ways to the
    // protected file are tried.
    for (const int expert : {0, 2}) {
        SCOPED_TRACE(expert);
        odSetVar(OdVar::EXPERT, static_cast<std::int16_t>(expert));
        record.SetFilePath(path("drawing.dxf"));
        // Messages add up over the passes; counting from here leaves those of this pass.
        const qsizetype shown = dialogs.messages().size();
        dialogs.press(QMessageBox::Ok);
        // After the refusal the command starts again at the format, hence the second DXF and 16.
        // In the second pass kept.dxf exists already, and no answer is given for it because EXPERT
        // 2 replaces it without asking.
        const int result = expert > 1
                               ? run(false, false, Data::kUnknown, "DXF", "16", "other", "DXF", "16", "kept")
                               : run(false, false, Data::kUnknown, "DXF", "16", "other", "Yes", "DXF", "16", "kept");
        EXPECT_EQ(result, LuResult::kNormal);
        EXPECT_EQ(dialogs.messages().mid(shown), QStringList{"The drawing is write protected."});
        EXPECT_EQ(read(path("other.dxf")), "another drawing");
        EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("kept.dxf")).absoluteFilePath());
    }
}

// Up to EXPERT 1 another drawing's file is replaced only when the user says so; from 2 on without a question.
TEST_F(SaveDrawing, AnotherDrawingsFileIsReplacedOnlyWhenTheUserSaysSoUnlessExpert)
{
    const struct {
        int expert;
        bool asked;
    } rows[] = {{0, true}, {1, true}, {2, false}, {5, false}};
    for (const auto& [expert, asked] : rows) {
        SCOPED_TRACE(expert);
        // Left over from the row before, kept.dxf would itself be an existing file and bring up a
        // question for which no answer is listed.
        QFile::remove(path("kept.dxf"));
        {
            // Rewritten for each row, since a row that isn't asked replaces the text.
            QFile file(path("other.dxf"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("another drawing");
        }
        odSetVar(OdVar::EXPERT, static_cast<std::int16_t>(expert));
        record.SetFilePath(path("drawing.dxf"));
        // The answer No leads back to the format prompt, so the format, precision and another name
        // follow. Without a question the first name is final.
        const int result = asked ? run(false, false, Data::kUnknown, "DXF", "16", "other", "No", "DXF", "16", "kept")
                                 : run(false, false, Data::kUnknown, "DXF", "16", "other");
        EXPECT_EQ(result, LuResult::kNormal);
        // The old text must survive exactly in the rows where the user was asked and said No.
        EXPECT_EQ(read(path("other.dxf")) == "another drawing", asked);
        EXPECT_EQ(database()->GetFilePath(), QFileInfo(path(asked ? "kept.dxf" : "other.dxf")).absoluteFilePath());
    }
    odSetVar(OdVar::EXPERT, 0);
}

TEST_F(SaveDrawing, FormatsThatCannotBeWrittenAreRefusedAndNothingIsWritten)
{
    // R32 and R14 stand for drawings in DWG form here, as the name plan has no extension that says
    // otherwise.
    for (const char* keyword : {"R32", "R14", "DWF", "SHP", "Template"}) {
        SCOPED_TRACE(keyword);
        EXPECT_EQ(run(false, false, Data::kUnknown, keyword, "plan"), LuResult::kError);
        EXPECT_THAT(history(), HasSubstr("cannot be written"));
        // The pattern finds the name with any extension, so a file written under an unexpected one
        // would show up too.
        EXPECT_EQ(QDir(folder.path()).entryList({"plan*"}), QStringList());
        EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("drawing.dxf")).absoluteFilePath());
        // The refused name may be in the record by now, and the next keyword has to start from the
        // drawing's own file.
        record.SetFilePath(path("drawing.dxf"));
    }
}

// Drawings are written as DXF, so a DXF name after a version keyword saves that version as DXF under that name.
TEST_F(SaveDrawing, ADxfNameAfterAVersionKeywordSavesThatVersionAsDxf)
{
    // Each row pairs a keyword with the version mark expected in the file, for instance R15 with
    // AC1015. The name y.DXF shows that the case of the extension doesn't matter.
    const struct {
        const char* keyword;
        const char* name;
        const char* version;
    } cases[] = {{"R12", "x.dxf", "AC1009"}, {"R15", "y.DXF", "AC1015"}, {"R32", "z.dxf", "AC1032"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(run(false, false, Data::kUnknown, c.keyword, c.name), LuResult::kNormal);
        EXPECT_THAT(history(), Not(HasSubstr("cannot be written")));
        EXPECT_EQ(record.GetFileType(), Data::kDxf);
        EXPECT_THAT(read(path(c.name)).constData(), HasSubstr(c.version));
        // Loading the file back shows a complete drawing, not just a header with the right mark.
        EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(path(c.name))).entities().size(), 5u);
        EXPECT_EQ(QDir(folder.path()).entryList({"*.dwg"}), QStringList());
    }
}

TEST_F(SaveDrawing, TheDialogChoosesTheFormatByItsKind)
{
    const CLuSaveFormats formats(0, Data::kUnknown);
    // The kind is found by its description, so the test doesn't depend on its row number.
    const int binaryR14 = formats.GetIndexFromFormatName("R14 Binary Drawing (*.dxf)");
    // An unknown description also gives 0, so the kind must not be the first row if this lookup is
    // to prove anything.
    ASSERT_GT(binaryR14, 0);
    // The first answer is a bare extension without a name. It is refused with a message, and the
    // dialog comes up a second time and gets the name chosen.
    ChoosingFrame frame({path(".dxf"), path("chosen")}, binaryR14);
    dialogs.press(QMessageBox::Ok);
    // Nobody types: the dialog is shown.
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    // Called directly because run() would supply typed answers, and here the dialog has to give
    // them.
    EXPECT_EQ(CLuCommandSaveBase::saveAs(database(), io(), nullptr, record, true, false, Data::kUnknown),
              LuResult::kNormal);

    EXPECT_EQ(frame.requests.size(), 2u);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "File name \"" + path(".dxf") + "\" is not valid.");
    // All 31 rows of the unfiltered table are offered as kinds, with the stored row 0 selected at
    // the start.
    EXPECT_EQ(frame.last().kinds.size(), 31);
    EXPECT_EQ(frame.last().kinds.value(0), "R2018 Drawing (*.dwg)");
    EXPECT_EQ(frame.last().startedWith, 0);
    EXPECT_EQ(frame.last().title, "Save As");
    // The suggested name keeps the drawing's base name but takes the extension of the selected
    // kind, so drawing.dxf becomes drawing.dwg.
    EXPECT_EQ(frame.last().folder, path("drawing.dwg"));
    // ASCII and binary DXF share the extension dxf, so the kind chosen in the dialog must decide
    // the type; the name chosen can't tell them apart.
    EXPECT_EQ(record.GetFileType(), Data::kDxb);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR14);
    EXPECT_TRUE(read(path("chosen.dxf")).startsWith("AutoCAD Binary DXF"));
    EXPECT_EQ(CLuDatabase::LoadFile(path("chosen.dxf"))->version(), OdDb::kDwgR14);

    // Cancelled, the dialog writes nothing.
    EXPECT_EQ(CLuCommandSaveBase::saveAs(database(), io(), nullptr, record, true, false, Data::kUnknown),
              LuResult::kCancel);
}

TEST_F(SaveDrawing, TheDialogGivesAFormatWithoutVersionsTheDrawingsOwnVersionExceptForStandards)
{
    // If the drawing were an R14 one, its own version and the one preset in the record could not
    // be told apart below.
    ASSERT_NE(database()->version(), OdDb::kDwgR14);
    const CLuSaveFormats formats(0, Data::kUnknown);
    const struct {
        const char* kind;
        const char* answer;
        Data::FileType type;
        OdDb::DwgVersion version;
    } rows[] = {
        {"Drawing Template (*.dwt)", "plan.dwt", Data::kDwt, database()->version()},
        {"Design Web Format (*.dwf)", "plan.dwf", Data::kDwf, database()->version()},
        {"Drawing Standards (*.dws)", "plan.dws", Data::kDws, OdDb::kDwgR14},
    };
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    for (const auto& row : rows) {
        const int kind = formats.GetIndexFromFormatName(row.kind);
        ASSERT_GT(kind, 0) << row.kind;
        ChoosingFrame frame({path(row.answer)}, kind);
        record.SetFilePath(path("drawing.dxf"));
        // The record starts with R14. Templates and DWF replace it by the drawing's version, while
        // the standards row leaves it as it is.
        record.SetDwgVersion(OdDb::kDwgR14);
        CLuString fileName;
        OdSmartPtr<CLuDatabase> target(database());
        // Calling the name step alone lets the choice be checked even for kinds such as DWF, which
        // saveAs refuses to write.
        EXPECT_EQ(CLuCommandSaveBase::GetSaveAsFileName(fileName, target, io(), nullptr, record, true, Data::kUnknown),
                  LuResult::kNormal)
            << row.kind;
        EXPECT_EQ(record.GetFilePath(), path(row.answer));
        EXPECT_EQ(record.GetFileType(), row.type) << row.kind;
        EXPECT_EQ(record.GetDwgVersion(), row.version) << row.kind;
    }
}

// With the same choice in the dialog, a writable record takes ASCII DXF of R2013. A read-only one
// becomes a DWG of the drawing's version.
TEST_F(SaveDrawing, AReadOnlyRecordTakesNotTheKindChosenInTheDialogButADwgOfTheDrawingsVersion)
{
    ASSERT_NE(database()->version(), OdDb::kDwgR2013);
    const CLuSaveFormats formats(0, Data::kUnknown);
    const int ascii2013 = formats.GetIndexFromFormatName("R2013 ASCII Drawing (*.dxf)");
    ASSERT_GT(ascii2013, 0);
    const struct {
        bool readOnly;
        Data::FileType type;
        OdDb::DwgVersion version;
    } rows[] = {
        {false, Data::kDxf, OdDb::kDwgR2013},
        {true, Data::kDwg, database()->version()},
    };
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    for (const auto& row : rows) {
        ChoosingFrame frame({path("copy.dxf")}, ascii2013);
        record.SetReadOnly(row.readOnly);
        // DXB and R14 are expected in neither row, so a record that was left untouched would fail
        // both.
        record.SetFileType(Data::kDxb);
        record.SetDwgVersion(OdDb::kDwgR14);
        CLuString fileName;
        OdSmartPtr<CLuDatabase> target(database());
        EXPECT_EQ(CLuCommandSaveBase::GetSaveAsFileName(fileName, target, io(), nullptr, record, true, Data::kUnknown),
                  LuResult::kNormal)
            << row.readOnly;
        // The chosen name is taken even when the kind isn't, so a read-only record ends as type
        // DWG with a path in dxf.
        EXPECT_EQ(record.GetFilePath(), path("copy.dxf")) << row.readOnly;
        EXPECT_EQ(record.GetFileType(), row.type) << row.readOnly;
        EXPECT_EQ(record.GetDwgVersion(), row.version) << row.readOnly;
    }
}

TEST_F(SaveDrawing, AFileOfTheSameNameInASearchFolderIsNotTheOneTheDialogReplaces)
{
    // Found in a search folder and open in another tab: were it taken for the target, the save would be refused.
    QTemporaryDir support;
    const QString name = "searched-plan.dxf";
    const CLuDatabasePtr open = CLuDatabase::Create();
    open->SaveFile(QDir::toNativeSeparators(support.filePath(name)));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* const active = documents.GetActiveDocument();
    CLuDocument* other = documents.AddDocument(open);
    // The fixture's own document has to be the active one again before the command runs.
    documents.ActivateDocument(active);
    const QStringList paths = GetLuSystemServices()->GetSearchPaths();
    GetLuSystemServices()->SetSearchPaths({support.path()});
    // Runs when the test leaves early as well. It is declared after the folder, so the other
    // document is closed and the search paths are put back before the folder is deleted.
    const auto restore = qScopeGuard([&] {
        GetLuSystemServices()->SetSearchPaths(paths);
        documents.CloseDocument(other);
    });
    // The two conditions the test rests on: the name isn't in the current folder, yet a search
    // finds it in the support folder.
    ASSERT_FALSE(QFileInfo::exists(QDir::current().filePath(name)));
    ASSERT_FALSE(GetLuSystemServices()->FindFile(name).isEmpty());

    const CLuSaveFormats formats(0, Data::kUnknown);
    ChoosingFrame frame({name}, formats.GetIndexFromFormatName("R2018 ASCII Drawing (*.dxf)"));
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    CLuString fileName;
    OdSmartPtr<CLuDatabase> target(database());
    EXPECT_EQ(CLuCommandSaveBase::GetSaveAsFileName(fileName, target, io(), nullptr, record, true, Data::kUnknown),
              LuResult::kNormal);
    // A single request and no message mean that the name was accepted at once. The record keeps
    // the bare name, not the path the search would give.
    EXPECT_EQ(frame.requests.size(), 1u);
    EXPECT_TRUE(dialogs.messages().empty());
    EXPECT_EQ(record.GetFilePath(), name);
}

TEST_F(SaveDrawing, TheFileDialogOfTheCommandLineOffersTheFormatItsKeywordChose)
{
    // The stored format is the newest DWG: the dialog must offer the one the keyword named instead.
    ChoosingFrame frame(path("older.dwg"));
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    // The keyword is queued beforehand. With no driver to type the file name, that one prompt is
    // answered through the dialog.
    document->GetInputQueue()->Push(CLuAnswer::Typed("R14"));
    CLuString fileName;
    OdSmartPtr<CLuDatabase> target(database());
    EXPECT_EQ(CLuCommandSaveBase::GetSaveAsFileName(fileName, target, io(), nullptr, record, false, Data::kUnknown),
              LuResult::kNormal);
    ASSERT_EQ(frame.requests.size(), 1u);
    // The dialog offers the keyword's format alone, not the whole table with its stored row 0.
    EXPECT_EQ(frame.last().filter, "R14 Drawing (*.dwg)");
    EXPECT_EQ(record.GetFilePath(), path("older.dwg"));
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR14);
}

TEST_F(SaveDrawing, UntilAFormatIsChosenTheDialogOffersTheNewestDxf)
{
    // Takes back the row 0 stored by the fixture, which would make the dialog start with the R2018
    // DWG.
    GetLuSystemServices()->GetPreferences()->Write("Files", "SaveAsFormat", nullptr);
    // No kind is picked here, so the one that comes back is the one the dialog offered.
    ChoosingFrame frame({path("first.dxf")}, -1);
    document->GetInputQueue()->SetDriver(nullptr);
    const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
    EXPECT_EQ(CLuCommandSaveBase::saveAs(database(), io(), nullptr, record, true, false, Data::kUnknown),
              LuResult::kNormal);
    EXPECT_EQ(frame.last().filter, "R2018 ASCII Drawing (*.dxf)");
    EXPECT_EQ(record.GetFileType(), Data::kDxf);
    EXPECT_EQ(CLuDatabase::LoadFile(path("first.dxf"))->version(), OdDb::kDwgR2018);
}

TEST_F(SaveDrawing, ArchitecturalObjectsWarnOnlyWhenTheirSetupIsThereAndTheVersionChanges)
{
    const auto named = database()->getNamedObjectsDictionaryId().safeOpenObject(OdDb::kForWrite);
    const OdDbDictionaryPtr settings = OdDbDictionary::createObject();
    OdDbDictionary::cast(named)->setAt("AEC_VARS", settings);
    // The AEC_VARS dictionary by itself is not enough; its AEC_VARS_DWG_SETUP entry is what
    // counts.
    EXPECT_FALSE(CLuCommandSaveBase::HasAECObjects(database()));
    settings->setAt("AEC_VARS_DWG_SETUP", OdDbXrecord::createObject());
    EXPECT_TRUE(CLuCommandSaveBase::HasAECObjects(database()));
    // A null database is accepted and has no such objects.
    EXPECT_FALSE(CLuCommandSaveBase::HasAECObjects(nullptr));

    // Saving in the drawing's own version loses nothing, so the save may go on without a word.
    record.SetDwgVersion(database()->version());
    EXPECT_TRUE(CLuCommandSaveBase::ShowAECWarning(database(), io(), true, record));
    EXPECT_TRUE(dialogs.messages().empty());

    record.SetDwgVersion(OdDb::kDwgR14);
    // Without dialogs the warning goes to the history and the save goes on. With them the user
    // decides, and Cancel gives false.
    EXPECT_TRUE(CLuCommandSaveBase::ShowAECWarning(database(), io(), false, record));
    EXPECT_THAT(history(), HasSubstr("These entities cannot be saved to a previous version."));
    dialogs.press(QMessageBox::Cancel);
    EXPECT_FALSE(CLuCommandSaveBase::ShowAECWarning(database(), io(), true, record));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_THAT(dialogs.messages()[0].toStdString(), HasSubstr("Do you want to continue?"));
}

TEST_F(SaveDrawing, ASelectionWithAProxyIsRefusedAndNothingIsWritten)
{
    drawing.add(OdDbProxyEntity::createObject());
    const auto before = drawing.snapshot();

    // E and ALL select every entity, the proxy included. No precision is listed, as the command
    // ends before that prompt.
    EXPECT_EQ(run(true, false, Data::kDxf, "part", "E", "ALL", ""), LuResult::kError);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "Command rejected due to proxy entities.");
    EXPECT_FALSE(QFile::exists(path("part.dxf")));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(SaveDrawing, TheMechanicalEditionWritesNoDxfAndSaysWhy)
{
    GetLuResources()->SetMechanicalEdition(true);
    // The edition is a global switch, so it must be reset even when an assertion ends the test
    // early.
    const auto restore = qScopeGuard([] { GetLuResources()->SetMechanicalEdition(false); });

    for (const bool exporting : {false, true}) {
        SCOPED_TRACE(exporting ? "export" : "save as");
        // The save-as pass may have put the refused name into the record, and the export pass has
        // to start from drawing.dxf.
        record.SetFilePath(path("drawing.dxf"));
        const qsizetype seen = dialogs.messages().size();
        const int result = exporting ? run(true, false, Data::kDxf, "mechanical", "16")
                                     : run(false, false, Data::kUnknown, "DXF", "16", "mechanical");
        EXPECT_EQ(result, LuResult::kError);
        ASSERT_EQ(dialogs.messages().size(), seen + 1);
        EXPECT_EQ(dialogs.messages().last(), "Mechanical drawings are not supported in DXF file format.");
        EXPECT_FALSE(QFile::exists(path("mechanical.dxf")));
        EXPECT_EQ(database()->GetFilePath(), QFileInfo(path("drawing.dxf")).absoluteFilePath());
    }

    Data other;
    // The edition is still on here, yet types other than ASCII DXF pass, binary DXF among them.
    for (const Data::FileType type : {Data::kDwg, Data::kDxb, Data::kMechanicalDwg}) {
        other.SetFileType(type);
        EXPECT_TRUE(CLuCommandSaveBase::CanSaveMechanicalDXF(other)) << type;
    }
    GetLuResources()->SetMechanicalEdition(false);
    other.SetFileType(Data::kDxf);
    EXPECT_TRUE(CLuCommandSaveBase::CanSaveMechanicalDXF(other));
    // One message came from each of the two refused commands; the four checks that passed added
    // none.
    EXPECT_EQ(dialogs.messages().size(), 2) << "only the refusals speak";
}

} // namespace
