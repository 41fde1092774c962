/*
 * Answers the prompts of CLuCommandSaveBase::GetSaveAsFileName as a user at the command line
 * would, and checks the name, type and version that come out. The record goes in with the
 * drawing's present path and version and comes back with the chosen ones, while fileName receives
 * the path alone. The usual order of answers is format, options or version of that format, then
 * name. The stored format index decides what an empty answer to the format prompt means, so tests
 * set it before they ask. Two temporary folders keep drawings and templates apart.
 */
#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "files/LuSaveFormats.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdVar.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

using Data = CLuFileData;
using testing::HasSubstr;
using testing::Not;

/// Save As of a drawing that lives in a folder of its own, as "drawing.dwg", asked on the command line.
class SaveAsFileName : public WorkbenchTest {
protected:
    // The resources are copied before the body changes them, and the destructor writes the copy
    // back, so a native format or mechanical edition set here does not reach other tests.
    SaveAsFileName() : m_resources(*GetLuResources())
    {
        GetLuResources()->SetNativeFormat("QRB", ".qrb");
        // A name typed without a folder ends up in the folder of this path, which is why the tests
        // expect "plan" to become plan.dxf in the temporary folder.
        record.SetFilePath(path("drawing.dwg"));
        CLuFileSettings::SetSaveAsFormatIndex(0);
        CLuFileSettings::SetTemplateFolder(templates.path());
    }
    ~SaveAsFileName() override
    {
        *GetLuResources() = m_resources;
        CLuCommandSaveBase::m_bSavingTemplateFile = false;
    }

    // Native separators are needed because the expected paths are compared as text with those in
    // the record.
    CLuString path(const QString& name) const { return QDir::toNativeSeparators(folder.filePath(name)); }

    // Runs the command and feeds it the steps in order. A step is either a text typed as an answer
    // or a callable run at that point, which lets a test read the prompt while the command still
    // waits at it.
    template <class... Steps>
    int saveAs(Data::FileType type, Steps... steps)
    {
        return ask(
            [&] {
                OdSmartPtr<CLuDatabase> target(database());
                return CLuCommandSaveBase::GetSaveAsFileName(fileName, target, io(), nullptr, record, false, type);
            },
            steps...);
    }

    static void write(const QString& path, const QByteArray& bytes)
    {
        // A failed ASSERT here leaves only this helper; the calling test goes on.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    static QByteArray read(const QString& path)
    {
        QFile file(path);
        // A file that cannot be opened reads as empty, so a comparison with expected bytes fails
        // for a missing file too.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir folder;
    QTemporaryDir templates;
    Data record;
    CLuString fileName;

private:
    CLuResources m_resources;
};

TEST_F(SaveAsFileName, DxfOptionsAskPrecisionUntilItFits)
{
    // 17 and "x" are refused as precisions and the options are asked again. The 5 is taken and
    // also ends the options, so the next answer is already the name.
    EXPECT_EQ(saveAs(Data::kUnknown, "DXF", "17", "x", "5", "plan"), LuResult::kNormal);
    EXPECT_EQ(record.GetFileType(), Data::kDxf);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2018);
    EXPECT_EQ(odGetVar(OdVar::DXFPREC), 5);
    EXPECT_EQ(fileName, path("plan.dxf"));
    EXPECT_EQ(record.GetFilePath(), path("plan.dxf"));
    const QString shown = QString::fromStdString(history());
    // The status line appears once at the start and once after each of the two refused answers,
    // still with 16, which makes three.
    EXPECT_EQ(shown.count("Precision = 16, Format = ASCII, Version = R32"), 3) << history();
}

TEST_F(SaveAsFileName, BinaryAndVersionChangeTheDxfRecord)
{
    odSetVar(OdVar::DXFPREC, 9);
    // After V and R14 the options come back, while B ends them and leads to the name. That is why
    // the status line below can show R14 together with ASCII, although the record ends up binary.
    EXPECT_EQ(saveAs(Data::kUnknown, "DXF", "V", "R14", "B", "plan.DXF"), LuResult::kNormal);
    EXPECT_EQ(record.GetFileType(), Data::kDxb);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR14);
    // Choosing binary leaves the precision variable as it was.
    EXPECT_EQ(odGetVar(OdVar::DXFPREC), 9);
    // An ending typed in capitals stays part of the name, and .dxf is added after it.
    EXPECT_EQ(fileName, path("plan.DXF.dxf"));
    EXPECT_THAT(history(), HasSubstr("Precision = 9, Format = ASCII, Version = R14"));

    // A cancelled version prompt ends the options, not the command; a type of DXF asks the name first.
    EXPECT_EQ(saveAs(Data::kDxf, "second", "V", "^C"), LuResult::kNormal);
    // Neither the binary form nor the R14 of the save before is carried over, though the same
    // record is used.
    EXPECT_EQ(record.GetFileType(), Data::kDxf);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2018);
    EXPECT_EQ(record.GetFilePath(), path("second.dxf"));
}

// The options start in the version of the DXF row chosen last, and in ASCII whatever its form: the options can turn
// ASCII to binary but have no way back, and one binary save would else leave the command line none to write ASCII.
// A save of DXF alone, which asks no format, starts there too.
TEST_F(SaveAsFileName, DxfOptionsStartInTheVersionOfTheDxfRowChosenLastAndInAscii)
{
    const struct {
        const char* stored;
        Data::FileType asked;
        OdDb::DwgVersion version;
        const char* status;
    } rows[] = {
        {"R32 DXF", Data::kUnknown, OdDb::kDwgR2018, "Format = ASCII, Version = R32"},
        {"R12 DXF", Data::kUnknown, OdDb::kDwgR12, "Format = ASCII, Version = R12"},
        {"R18 DXF( Binary )", Data::kUnknown, OdDb::kDwgR2004, "Format = ASCII, Version = R18"},
        {"R14 DXF( Binary )", Data::kDxf, OdDb::kDwgR14, "Format = ASCII, Version = R14"},
    };
    // This is the whole table, whose row numbers are what the stored index means. The row is
    // looked up by its name, so the test does not depend on where the DXF rows stand.
    const CLuSaveFormats formats(0, Data::kUnknown);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.stored);
        int index = -1;
        for (int each = 0; each < formats.size(); ++each) {
            if (formats.GetDefaultFormat(each, true) == row.stored)
                index = each;
        }
        // The search starts from -1, so a renamed row stops the test here instead of storing a
        // meaningless index.
        ASSERT_GE(index, 0);
        for (const bool binary : {false, true}) {
            CLuFileSettings::SetSaveAsFormatIndex(index);
            // The round before left a.dxf and its version in the record. R2010 is the version of
            // none of the rows, so a version taken from the record instead of the stored row would
            // show.
            record.SetFilePath(path("drawing.dwg"));
            record.SetDwgVersion(OdDb::kDwgR2010);
            // The history grows over all rounds, so only the part written since this point may be
            // searched for the status line.
            const std::size_t before = history().size();
            const char* answer = binary ? "B" : "";
            const int result =
                row.asked == Data::kDxf ? saveAs(row.asked, "a", answer) : saveAs(row.asked, "", answer, "a");
            EXPECT_EQ(result, LuResult::kNormal);
            EXPECT_THAT(history().substr(before), HasSubstr(row.status));
            EXPECT_EQ(record.GetFileType(), binary ? Data::kDxb : Data::kDxf);
            EXPECT_EQ(record.GetDwgVersion(), row.version);
            EXPECT_EQ(record.GetFilePath(), path("a.dxf"));
        }
    }
}

TEST_F(SaveAsFileName, FormatKeywordsSetTypeVersionAndExtension)
{
    struct Case {
        const char* keyword;
        Data::FileType type;
        OdDb::DwgVersion version;
        const char* file;
    };
    // The keywords RM27 and RM32 are offered only in the mechanical edition.
    GetLuResources()->SetMechanicalEdition(true);
    CLuFileSettings::SetFeatureFlags(CLuFileSettings::kFeatureDae);
    const Case cases[] = {
        {"R12", Data::kDwg, OdDb::kDwgR12, "a.dwg"},
        {"R24", Data::kDwg, OdDb::kDwgR2010, "a.dwg"},
        {"RM27", Data::kMechanicalDwg, OdDb::kDwgR2013, "a.dwg"},
        {"RM32", Data::kMechanicalDwg, OdDb::kDwgR2018, "a.dwg"},
        {"DWF", Data::kDwf, OdDb::kDwgR2018, "a.dwf"},
        {"SHP", Data::kShp, OdDb::kDwgR2018, "a.shp"},
        {"DWS", Data::kDws, OdDb::kDwgR2018, "a.dws"},
        {"DAE", Data::kDae, OdDb::kDwgR2018, "a.dae"},
    };
    for (const Case& c : cases) {
        // The rows from DWF on expect R2018, so the version left by an earlier case, such as R12,
        // must not remain in the record.
        record.SetFilePath(path("drawing.dwg"));
        record.SetDwgVersion(OdDb::kDwgR2018);
        EXPECT_EQ(saveAs(Data::kUnknown, c.keyword, "a"), LuResult::kNormal) << c.keyword;
        EXPECT_EQ(record.GetFileType(), c.type) << c.keyword;
        EXPECT_EQ(record.GetDwgVersion(), c.version) << c.keyword;
        EXPECT_EQ(record.GetFilePath(), path(c.file)) << c.keyword;
    }
    // The fixture's destructor restores the resources but not these flags.
    CLuFileSettings::SetFeatureFlags(0);
}

TEST_F(SaveAsFileName, ASaveOfOneKindOffersOnlyTheKeywordsOfThatKind)
{
    CLuFileSettings::SetFeatureFlags(CLuFileSettings::kFeatureDae);
    const struct {
        Data::FileType type;
        bool mechanical;
        const char* keywords;
    } rows[] = {
        {Data::kUnknown, false, "[QRB/R12/R13/R14/R15/R18/R21/R24/R27/R32/DXF/Template/DWF/SHP/DWS/DAE]"},
        {Data::kDwg, false, "[R12/R13/R14/R15/R18/R21/R24/R27/R32]"},
        {Data::kDwg, true, "[R12/R13/R14/R15/R18/R21/R24/R27/RM27/R32/RM32]"},
        {Data::kQrb, false, "[QRB]"},
        {Data::kDwt, false, "[Template]"},
        {Data::kDwf, false, "[DWF]"},
        {Data::kShp, false, "[SHP]"},
        {Data::kDws, false, "[DWS]"},
        {Data::kDae, false, "[DAE]"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::to_string(row.type) + (row.mechanical ? " mechanical" : ""));
        GetLuResources()->SetMechanicalEdition(row.mechanical);
        std::string shown;
        // The prompt has to be read while the format question is open, before the next step
        // answers it.
        const auto look = [&] { shown = prompt(); };
        // A cancel at the format prompt cancels the whole command, unlike one at the version
        // prompt inside the DXF options.
        EXPECT_EQ(saveAs(row.type, look, "^C"), LuResult::kCancel);
        EXPECT_THAT(shown, HasSubstr(row.keywords));
    }
    GetLuResources()->SetMechanicalEdition(false);

    // A keyword of another kind is refused, and the prompt asks again.
    EXPECT_EQ(saveAs(Data::kDwg, "DWS", "R14", "a"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr("Invalid option keyword."));
    EXPECT_EQ(record.GetFileType(), Data::kDwg);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR14);
    EXPECT_EQ(record.GetFilePath(), path("a.dwg"));
    CLuFileSettings::SetFeatureFlags(0);
}

TEST_F(SaveAsFileName, ASaveOfOneKindOffersTheKindChosenLastAsItsDefault)
{
    // The stored format numbers the rows of the whole table, where the DWF row is 27 and the DWS row 28.
    const struct {
        Data::FileType type;
        int stored;
        const char* prompt;
        const char* file;
    } rows[] = {
        {Data::kDwf, 27, "[DWF] <DWF>", "a.dwf"},
        {Data::kDws, 28, "[DWS] <DWS>", "a.dws"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        // The number counts rows of the whole table even though this save offers a single kind, so
        // 27 must still be matched to the one DWF keyword rather than be taken as out of range.
        CLuFileSettings::SetSaveAsFormatIndex(row.stored);
        record.SetFilePath(path("drawing.dwg"));
        std::string shown;
        const auto look = [&] { shown = prompt(); };
        // The empty answer accepts the default between the angle brackets, and "a" is the name.
        EXPECT_EQ(saveAs(row.type, look, "", "a"), LuResult::kNormal);
        EXPECT_THAT(shown, HasSubstr(row.prompt));
        EXPECT_EQ(record.GetFileType(), row.type);
        EXPECT_EQ(record.GetFilePath().toStdString(), path(row.file).toStdString());
    }
}

TEST_F(SaveAsFileName, ASaveOfTheNativeFormatOffersItsOwnKeywordAfterOneOfItsVersions)
{
    // The 6.0 row, 32 in the whole table, is the second of the three rows of a Save As of the native format alone.
    CLuFileSettings::SetSaveAsFormatIndex(32);
    std::string shown;
    const auto look = [&] { shown = prompt(); };
    // The first empty answer takes the QRB keyword and the second the default of the version
    // prompt. The stored 6.0 row decides only the keyword: the version comes out as native 7.
    EXPECT_EQ(saveAs(Data::kQrb, look, "", "", "a"), LuResult::kNormal);
    // The text is cut off before the closing bracket, so the check holds whatever follows QRB
    // inside the default.
    EXPECT_THAT(shown, HasSubstr("[QRB] <QRB"));
    EXPECT_EQ(record.GetFileType(), Data::kQrb);
    EXPECT_EQ(record.GetNativeVersion(), Data::kNative7);
    EXPECT_EQ(record.GetFilePath().toStdString(), path("a.qrb").toStdString());
}

TEST_F(SaveAsFileName, AStoredFormatBeyondTheTableOffersTheNewestDrawingOfTheEdition)
{
    // In the mechanical edition the newest drawing is the mechanical one, though the table's first row names it
    // "R32 Mech DWG".
    GetLuResources()->SetMechanicalEdition(true);
    CLuFileSettings::SetSaveAsFormatIndex(99);
    std::string shown;
    const auto look = [&] { shown = prompt(); };
    // The empty answer takes the offered RM32, which sets the mechanical type and not just the
    // version.
    EXPECT_EQ(saveAs(Data::kUnknown, look, "", "a"), LuResult::kNormal);
    EXPECT_THAT(shown, HasSubstr("<RM32>"));
    EXPECT_EQ(record.GetFileType(), Data::kMechanicalDwg);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2018);
    EXPECT_EQ(record.GetFilePath().toStdString(), path("a.dwg").toStdString());
}

// A mechanical row chosen last is offered again as itself, not as the plain drawing of its version.
TEST_F(SaveAsFileName, AStoredMechanicalRowOffersItsOwnKeyword)
{
    GetLuResources()->SetMechanicalEdition(true);
    const struct {
        int stored;
        const char* keyword;
        OdDb::DwgVersion version;
    } rows[] = {{0, "<R32 Mech DWG>", OdDb::kDwgR2018}, {2, "<R27 Mech DWG>", OdDb::kDwgR2013}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.keyword);
        CLuFileSettings::SetSaveAsFormatIndex(row.stored);
        record.SetFilePath(path("drawing.dwg"));
        // A plain drawing in R14 matches neither row, so the type and version checked below can
        // only come from the stored row.
        record.SetFileType(Data::kDwg);
        record.SetDwgVersion(OdDb::kDwgR14);
        std::string shown;
        const auto look = [&] { shown = prompt(); };
        EXPECT_EQ(saveAs(Data::kUnknown, look, "", "a"), LuResult::kNormal);
        EXPECT_THAT(shown, HasSubstr(row.keyword));
        EXPECT_EQ(record.GetFileType(), Data::kMechanicalDwg);
        EXPECT_EQ(record.GetDwgVersion(), row.version);
        EXPECT_EQ(record.GetFilePath().toStdString(), path("a.dwg").toStdString());
    }
}

TEST_F(SaveAsFileName, NativeFormatAsksItsVersion)
{
    const struct {
        const char* keyword;
        int version;
    } versions[] = {{"R5", Data::kNative5}, {"R6", Data::kNative6}, {"R7", Data::kNative7}};
    for (const auto& each : versions) {
        SCOPED_TRACE(each.keyword);
        // R4 is not among the native versions, so the version is asked again and the next answer
        // counts.
        EXPECT_EQ(saveAs(Data::kUnknown, "QRB", "R4", each.keyword, "old"), LuResult::kNormal);
        EXPECT_EQ(record.GetFileType(), Data::kQrb);
        EXPECT_EQ(record.GetNativeVersion(), each.version);
        EXPECT_EQ(record.GetFilePath(), path("old.qrb"));
    }
}

TEST_F(SaveAsFileName, StoredRowWithoutKeywordLeavesADwg)
{
    CLuFileSettings::SetSaveAsFormatIndex(30); // the shape row, "SPH"
    // The shape row offers no type or version to take over, so the result is a plain drawing that
    // keeps the version set here.
    record.SetDwgVersion(OdDb::kDwgR2004);
    EXPECT_EQ(saveAs(Data::kUnknown, "", "a"), LuResult::kNormal);
    // The text may still stand in the prompt or have moved into the history, so both are searched.
    EXPECT_THAT(prompt() + history(), HasSubstr("SPH"));
    EXPECT_EQ(record.GetFileType(), Data::kDwg);
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2004);
    EXPECT_EQ(record.GetFilePath(), path("a.dwg"));
}

TEST_F(SaveAsFileName, BadNamesAskAgain)
{
    // Only "there" exists, so "sub/plan" names a folder that is missing.
    ASSERT_TRUE(QDir(folder.path()).mkdir("there"));
    // The button has to be set up before the command runs, because the message box opens and waits
    // inside it.
    dialogs.press(QMessageBox::Ok);
    // Each bad name leads back to the name prompt, not to the format: "sub/plan" fails for its
    // folder, ".dwg" has nothing before the extension, and "there/plan" is taken.
    EXPECT_EQ(saveAs(Data::kUnknown, "R27", "sub/plan", ".dwg", "there/plan"), LuResult::kNormal);
    EXPECT_THAT(history(), HasSubstr(("Path " + path("sub/plan.dwg") + " not found.").toStdString()));
    // The missing folder is reported in the history alone, so the one message box belongs to
    // ".dwg".
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "File name \".dwg\" is not valid.");
    EXPECT_EQ(record.GetFilePath(), path("there/plan.dwg"));
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2013);
}

TEST_F(SaveAsFileName, ADrawingWithoutAFileIsOfferedUnderItsTitle)
{
    // With no path in the record there is no folder to start from, and the save folder set next
    // takes its place.
    record.SetFilePath({});
    CLuFileSettings::SetSaveFolder(folder.path());
    const CLuString title = document->GetTitle();
    ASSERT_FALSE(title.isEmpty());
    // The empty answer accepts the offered name, which is the document's title with the extension
    // of the chosen format.
    EXPECT_EQ(saveAs(Data::kUnknown, "R27", ""), LuResult::kNormal);
    EXPECT_EQ(record.GetFilePath(), path(title + ".dwg"));
    EXPECT_TRUE(dialogs.messages().empty());
}

TEST_F(SaveAsFileName, NoToReplacingAsksAgainAndKeepsTheFile)
{
    write(path("a.dwg"), "old drawing");
    // No leads back to the name prompt, where the cancel ends the command and leaves the record's
    // path as it was.
    EXPECT_EQ(saveAs(Data::kUnknown, "R32", "a", "No", "^C"), LuResult::kCancel);
    EXPECT_THAT(history(), HasSubstr("A drawing with this name already exists"));
    EXPECT_EQ(read(path("a.dwg")), "old drawing");
    EXPECT_EQ(record.GetFilePath(), path("drawing.dwg"));
    // Counted before the second save, which asks the same question again and adds to the same
    // history.
    EXPECT_EQ(QString::fromStdString(history()).count("A drawing with this name already exists"), 1);

    EXPECT_EQ(saveAs(Data::kUnknown, "R32", "a", "Yes"), LuResult::kNormal);
    EXPECT_EQ(record.GetFilePath(), path("a.dwg"));
    // The call only settles the name. Even after Yes the old bytes stay, since writing is left to
    // the caller.
    EXPECT_EQ(read(path("a.dwg")), "old drawing");
}

TEST_F(SaveAsFileName, TheFileOfADrawingOpenInAnotherTabIsNotTaken)
{
    const CLuDatabasePtr open = CLuDatabase::Create();
    open->SaveFile(path("a.dwg"));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* const active = documents.GetActiveDocument();
    CLuDocument* other = documents.AddDocument(open);
    // The first drawing is made active again, so that a.dwg belongs to another tab while the
    // command runs.
    documents.ActivateDocument(active);

    dialogs.press(QMessageBox::Ok);
    // Unlike a bad name, a file held by another tab sends the user back to the format prompt, so
    // R32 is answered a second time before "b".
    EXPECT_EQ(saveAs(Data::kUnknown, "R32", "a", "R32", "b"), LuResult::kNormal);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "a.dwg is open in another tab: close it first, or save under another name.");
    // a.dwg exists on the disk too, so this shows that the open tab is looked for before the
    // question about replacing.
    EXPECT_THAT(history(), Not(HasSubstr("already exists")));
    EXPECT_EQ(record.GetFilePath(), path("b.dwg"));

    documents.CloseDocument(other);
}

// Its next save would write the file again, over this one.
TEST_F(SaveAsFileName, TheFileOfADrawingOpenInAnotherTabIsNotTakenWhenItIsGoneFromTheDisk)
{
    const CLuDatabasePtr open = CLuDatabase::Create();
    open->SaveFile(path("a.dxf"));
    ASSERT_TRUE(QFile::remove(path("a.dxf")));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* const active = documents.GetActiveDocument();
    CLuDocument* other = documents.AddDocument(open);
    documents.ActivateDocument(active);

    dialogs.press(QMessageBox::Ok);
    // Starting over from the format repeats the DXF options as well, hence the second "DXF" and
    // empty answer before "b".
    EXPECT_EQ(saveAs(Data::kUnknown, "DXF", "", "a", "DXF", "", "b"), LuResult::kNormal);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0], "a.dxf is open in another tab: close it first, or save under another name.");
    EXPECT_EQ(record.GetFilePath(), path("b.dxf"));
    // The tab is still found by its path although there is no file left to compare with.
    EXPECT_EQ(documents.GetDocumentOfFile(path("a.dxf")), other);

    documents.CloseDocument(other);
}

// Every way of writing the path of another tab's file finds that tab, also once the file is gone from the disk; an
// empty path, which a drawing never saved has, finds none.
TEST_F(SaveAsFileName, TheTabOfAFileIsFoundByAnyPathToItAndNoneByAnEmptyOne)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* const active = documents.GetActiveDocument();
    const CLuDatabasePtr open = CLuDatabase::Create();
    open->SaveFile(path("a.dxf"));
    CLuDocument* const holder = documents.AddDocument(open);
    // This document has an empty path of its own, so a plain comparison of paths would wrongly
    // match it with the empty lookup below.
    CLuDocument* const untitled = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(active);
    // The folder must exist for "sub/../a.dxf" to lead anywhere on the disk.
    ASSERT_TRUE(QDir(folder.path()).mkdir("sub"));
    ASSERT_TRUE(QFile::link(path("a.dxf"), path("link.dxf")));

    const struct {
        QString path;
        bool found;
        // A link whose file is gone leads nowhere that can be told.
        bool alsoWhenGone = true;
    } lookups[] = {
        {path("a.dxf"), true},           {path("sub/../a.dxf"), true}, {folder.path() + "//./a.dxf", true},
        {path("link.dxf"), true, false}, {path("b.dxf"), false},       {"", false},
    };
    // The round with the file in place has to come first, because the second one removes it for
    // good.
    for (const bool gone : {false, true}) {
        if (gone) {
            ASSERT_TRUE(QFile::remove(path("a.dxf")));
        }
        for (const auto& lookup : lookups) {
            SCOPED_TRACE((lookup.path + (gone ? " once gone" : "")).toStdString());
            if (!gone || lookup.alsoWhenGone) {
                // A lookup that should find nothing must give null, and not the untitled or the
                // active document.
                EXPECT_EQ(documents.GetDocumentOfFile(lookup.path), lookup.found ? holder : nullptr);
            }
        }
    }

    documents.CloseDocument(untitled);
    documents.CloseDocument(holder);
}

// A drawing opened through a link keeps the link's path as its own; the file it holds is still its file, which Save
// As of another drawing does not take.
TEST_F(SaveAsFileName, TheFileOfADrawingOpenedThroughALinkIsNotTakenByItsOwnPath)
{
    CLuDatabase::Create()->SaveFile(path("a.dxf"));
    ASSERT_TRUE(QFile::link(path("a.dxf"), path("link.dxf")));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* const active = documents.GetActiveDocument();
    CLuDocument* const other = documents.AddDocument(CLuDatabase::LoadFile(path("link.dxf")));
    documents.ActivateDocument(active);
    // The case only means something if the drawing kept the link's path. The database gives that
    // path with forward slashes, hence the conversion.
    ASSERT_EQ(other->GetDatabase()->GetFilePath(), QDir::fromNativeSeparators(path("link.dxf")));

    // The two paths differ as text, so the match has to come from the file that the link leads to.
    EXPECT_EQ(documents.GetDocumentOfFile(path("a.dxf")), other);
    dialogs.press(QMessageBox::Ok);
    EXPECT_EQ(saveAs(Data::kUnknown, "DXF", "", "a", "DXF", "", "b"), LuResult::kNormal);
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message names the tab by its own path, link.dxf, and not by the a.dxf that was typed.
    EXPECT_EQ(dialogs.messages()[0], "link.dxf is open in another tab: close it first, or save under another name.");
    EXPECT_EQ(record.GetFilePath(), path("b.dxf"));

    documents.CloseDocument(other);
}

TEST_F(SaveAsFileName, ExpertReplacesWithoutAQuestion)
{
    write(path("a.dwg"), "old drawing");
    odSetVar(OdVar::EXPERT, 2);
    // No answer is given for replacing, although a.dwg exists: at this EXPERT level the name is
    // the last step.
    EXPECT_EQ(saveAs(Data::kUnknown, "R18", "a"), LuResult::kNormal);
    EXPECT_THAT(history(), Not(HasSubstr("already exists")));
    EXPECT_EQ(record.GetFilePath(), path("a.dwg"));
    EXPECT_EQ(record.GetDwgVersion(), OdDb::kDwgR2004);
}

TEST_F(SaveAsFileName, TemplateIsSavedWithoutFormatPrompt)
{
    // The flag is static and would change later saves; the fixture's destructor clears it.
    CLuCommandSaveBase::m_bSavingTemplateFile = true;
    // The only answer is the name: the type becomes a template without a keyword, and the file
    // goes to the template folder instead of the drawing's.
    EXPECT_EQ(saveAs(Data::kUnknown, "plain"), LuResult::kNormal);
    EXPECT_EQ(record.GetFileType(), Data::kDwt);
    EXPECT_EQ(record.GetFilePath(), QDir::toNativeSeparators(templates.filePath("plain.dwt")));
}

} // namespace
