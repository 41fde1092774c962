/*
 * Checks what the usage service hands to its event sink when drawings are saved, exported or
 * printed, and how counts of annotative styles and scales are kept. The fixture gives the service
 * a sink that turns each value into one text, and makes that service the global one through which
 * the output recorder is found. A start call on the recorder notes the kind of output, and
 * EndRecord writes the records and sends them. Tests then compare the texts in order or read the
 * recorder's and the counter's state directly.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "files/LuCIPAnnotationDataRecord.h"
#include "files/LuCIPOutputRecorder.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/services/LuCIP.h"
#include "sdk/database/tables/OdDbDimStyleTable.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/runtime/OdError.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QTemporaryDir>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// What a sink was given, one text a record, and how often it was told to send.
class RecordingSink : public CLuCIPEventSink {
public:
    void Event(const CLuString& category, const CLuString& action, const CLuString& label, int value) override
    {
        records.push_back(QString("%1/%2/%3=%4").arg(category, action, label).arg(value).toStdString());
    }
    void NumberValue(const CLuString& group, const CLuString& name, int index, int value) override
    {
        records.push_back(QString("%1/%2/%3=%4").arg(group, name).arg(index).arg(value).toStdString());
    }
    void TextValue(const CLuString& group, const CLuString& name, int index, const CLuString& value) override
    {
        records.push_back(QString("%1/%2/%3=%4").arg(group, name).arg(index).arg(value).toStdString());
    }
    void Send() override { ++sent; }

    std::vector<std::string> records;
    int sent = 0;
};

class UsageRecords : public WorkbenchTest {
protected:
    UsageRecords()
    {
        auto owned = std::make_unique<RecordingSink>();
        // The pointer is taken before the move, which hands the sink to the service and empties
        // owned. It is good only while the service keeps that sink.
        sink = owned.get();
        usage.SetEventSink(std::move(owned));
        SetLuCIP(&usage);
    }
    ~UsageRecords() override
    {
        // The recorder is found through the global service, so it is stopped and removed before
        // SetLuCIP(nullptr), after which the lookup gives null. The service itself is a member and
        // goes only after this body, so the global pointer is cleared in time.
        if (CLuCIPOutputRecorder* recorder = GetCIPOutputRecorder()) {
            recorder->StopRecording();
            usage.RemoveRecorder(recorder);
        }
        SetLuCIP(nullptr);
        // The annotation record is one shared instance; dropping it keeps the counts of one test
        // out of the next.
        CLuCIPAnnotationDataRecord::destroy();
    }

    std::string key() { return usage.GetDocumentKey(document.get()).toStdString(); }
    /// The records, with the duration left out: it is the clock's.
    std::vector<std::string> recorded() const
    {
        std::vector<std::string> kept;
        for (const std::string& record : sink->records)
            if (record.find("/Duration/15=") == std::string::npos)
                kept.push_back(record);
        return kept;
    }

    CLuCIP usage;
    RecordingSink* sink = nullptr;
};

TEST_F(UsageRecords, FileVersionsAreNamedByTypeAndVersion)
{
    // The version number is read according to the type: kDwgR2013 gives vAC27 for kDwg but Unknown
    // for kDwf. A number without a name gives kDHL_Unknown or, for kQrb, Unknown, and a type shown
    // as kUnknown still has its version named.
    const struct {
        CLuFileData::FileType type;
        int version;
        const char* named;
    } cases[] = {
        {CLuFileData::kDwg, OdDb::kDwgR2013, "kDwg:vAC27"},
        {CLuFileData::kDwg, OdDb::kDwgR2018, "kDwg:vAC32"},
        {CLuFileData::kDxb, OdDb::kDwgR12, "kDxb:vAC12"},
        {CLuFileData::kDxf, 0, "kDxf:kDHL_MC0_0"},
        {CLuFileData::kDxf, -1, "kDxf:kDHL_Unknown"},
        {CLuFileData::kQrb, CLuFileData::kNative7, "kQrb:VNR70"},
        {CLuFileData::kQrb, 5, "kQrb:Unknown"},
        {CLuFileData::kDwf, OdDb::kDwgR2013, "kDwf:Unknown"},
        {CLuFileData::kDwt, OdDb::kDwgR2013, "kDwt:vAC27"},
        {CLuFileData::kMechanicalDwg, OdDb::kDwgR2013, "kUnknown:vAC27"},
        {CLuFileData::kMechanicalDwg, 40, "kUnknown:kDHL_Unknown"},
    };
    CLuCIPOutputRecorder* recorder = GetCIPOutputRecorder();
    ASSERT_TRUE(recorder);
    for (const auto& [type, version, named] : cases) {
        recorder->SetFileInfo(type, version);
        EXPECT_EQ((recorder->GetFileType() + ":" + recorder->GetFileVersion()).toStdString(), named)
            << type << " " << version;
    }
    const std::pair<int, const char*> formats[] = {
        {1, "eBMP"},  {2, "eDWF"},  {4, "eEMF"},  {8, "eJPG"},  {16, "ePDF"}, {17, "ePNG"},   {18, "eWMF"},
        {20, "eSLD"}, {24, "eSVG"}, {25, "eEPS"}, {32, "eTIF"}, {33, "eSTL"}, {3, "Unknown"}, {0, "Unknown"}};
    for (const auto& [format, named] : formats) {
        // The cases above leave a version in the recorder, so an empty one here shows that setting
        // an export format clears it.
        recorder->SetExportFormat(format);
        EXPECT_EQ(recorder->GetFileType().toStdString(), named) << format;
        EXPECT_TRUE(recorder->GetFileVersion().isEmpty()) << format;
    }
}

TEST_F(UsageRecords, EachOutputIsRecordedOnceWithItsKind)
{
    CLuCIPOutputRecorder* recorder = GetCIPOutputRecorder();
    recorder->SaveStarted(document.get(), CLuFileData::kDwg, OdDb::kDwgR2013);
    EXPECT_EQ(recorder->GetAction(), CLuCIPOutputRecorder::kSave);
    recorder->EndRecord(document.get(), true);
    // The first call set the action back to kNone, so this one finds nothing open and adds neither
    // records nor a Send.
    recorder->EndRecord(document.get(), true);
    EXPECT_THAT(recorded(),
                ElementsAre("Output/Name/1=" + key(), "Output/Type/9=Save", "Output/File Version/5=kDwg:vAC27"));
    EXPECT_EQ(sink->records.size(), 4) << "with the duration";
    EXPECT_EQ(sink->sent, 1);
    EXPECT_EQ(recorder->GetAction(), CLuCIPOutputRecorder::kNone);

    sink->records.clear();
    recorder->ExportStarted(document.get(), 16);
    recorder->EndRecord(document.get(), true);
    // EndRecord gets false for this print, and it is recorded all the same. A print names its
    // printer where a save or export gives type and version; an export has no version, which
    // leaves "ePDF:" ending in its colon.
    recorder->PrintingStarted(document.get(), "PDF");
    recorder->EndRecord(document.get(), false);
    EXPECT_THAT(recorded(), ElementsAre("Output/Name/1=" + key(), "Output/Type/9=Export", "Output/File Version/5=ePDF:",
                                        "Output/Name/1=" + key(), "Output/Type/9=Print", "Output/Printer/4=PDF"));
}

TEST_F(UsageRecords, SavesOfADocumentAreTimedWhileRecordingAndFailedOnesToo)
{
    CLuCIPOutputRecorder* recorder = GetCIPOutputRecorder();
    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("before.dxf"));
    EXPECT_THAT(sink->records, IsEmpty()) << "not recording yet";

    // From here on, saving the database drives the recorder by itself, with no SaveStarted or
    // EndRecord from the test.
    usage.StartRecording();
    database()->SaveFile(folder.filePath("a.dxf"), OdDb::kDxf, OdDb::kDwgR2013);
    EXPECT_THAT(recorded(),
                ElementsAre("Output/Name/1=" + key(), "Output/Type/9=Save", "Output/File Version/5=kDxf:vAC27"));

    sink->records.clear();
    // The folder "missing" does not exist, so the save throws, yet its record is still ended and
    // written. No version is given, and the record shows vAC32, the name kDwgR2018 has in the
    // cases of the first test.
    EXPECT_THROW(database()->SaveFile(folder.filePath("missing/b.dxf"), OdDb::kDxb), OdError);
    EXPECT_THAT(recorded(),
                ElementsAre("Output/Name/1=" + key(), "Output/Type/9=Save", "Output/File Version/5=kDxb:vAC32"));

    // A drawing of no document, and a save announced with nothing timed, record nothing.
    sink->records.clear();
    CLuDatabase::Create()->SaveFile(folder.filePath("loose.dxf"));
    recorder->saveComplete(database(), folder.filePath("a.dxf"));
    EXPECT_THAT(sink->records, IsEmpty());

    usage.StopRecording();
    database()->SaveFile(folder.filePath("after.dxf"));
    EXPECT_THAT(sink->records, IsEmpty());
}

TEST_F(UsageRecords, WithoutTheServiceOrItsSinkNothingIsRecordedAndNothingFails)
{
    CLuCIPOutputRecorder* recorder = GetCIPOutputRecorder();
    // The service gives up its sink here, so the fixture's sink pointer must not be used for the
    // rest of this test.
    usage.SetEventSink(nullptr);
    recorder->SaveStarted(document.get(), CLuFileData::kDxf, OdDb::kDwgR2018);
    recorder->EndRecord(document.get(), true);
    SetLuCIP(nullptr);
    EXPECT_EQ(GetCIPOutputRecorder(), nullptr);
    recorder->PrintingStarted(document.get(), "PDF");
    EXPECT_EQ(recorder->GetAction(), CLuCIPOutputRecorder::kNone) << "nothing starts without the service";
    // Puts the service back so that the fixture's destructor can find the recorder and remove it.
    SetLuCIP(&usage);
}

TEST_F(UsageRecords, StyleAndScaleCountsBecomeTheChangeSinceTheLastCount)
{
    CLuCIPAnnotationDataRecord& record = *CLuCIPAnnotationDataRecord::getInstance();
    const CLuString drawingKey = usage.GetDocumentKey(document.get());
    int made = 0;
    const auto addDimStyles = [&](int count) {
        const OdDbDimStyleTablePtr table = database()->getDimStyleTableId().safeOpenObject(OdDb::kForWrite);
        for (int index = 0; index < count; ++index) {
            const auto style = OdDbDimStyleTableRecord::createObject();
            // made runs on over the calls, so the second batch starts at "Annotative 0 of 4" and
            // repeats no name of the first.
            style->setName(QString("Annotative %1 of %2").arg(index).arg(++made));
            const OdDbObjectId id = table->add(style);
            ASSERT_TRUE(CLuObjectAnnotationContext::SetAnnotative(id, true, false));
        }
    };

    record.SetAnnotativeDimStyleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotativeDimStyleCount(drawingKey), 0) << "no record, no count";
    record.addRecord(drawingKey);
    addDimStyles(3);
    // Each call stores the number now in the drawing less the number stored before: 3 - 0 = 3,
    // then 5 - 3 = 2, then 5 - 2 = 3 with nothing added.
    record.SetAnnotativeDimStyleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotativeDimStyleCount(drawingKey), 3);
    addDimStyles(2);
    record.SetAnnotativeDimStyleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotativeDimStyleCount(drawingKey), 2);
    record.SetAnnotativeDimStyleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotativeDimStyleCount(drawingKey), 3) << "5 still there, less the 2";

    EXPECT_TRUE(CLuObjectAnnotationContext::SetAnnotative(database()->getTextStyleStandardId(), true, false));
    record.SetAnnotativeTextStyleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotativeTextStyleCount(drawingKey), 1);

    std::vector<CLuString> scales;
    CLuObjectAnnotationContext(database()->activeViewportId())
        .GetScales(scales, CLuObjectAnnotationContext::kAvailable);
    // With no scales the expected count would be 0, the same as if nothing had been counted, and
    // the checks below would prove nothing.
    ASSERT_FALSE(scales.empty());
    record.SetAnnotationScaleDiffCount(drawingKey, document);
    EXPECT_EQ(record.getAnnotationScaleDiffCount(drawingKey), std::int64_t(scales.size()));
    // Without a document the stored count stays as it is. Counting the same drawing again would
    // have given n - n = 0.
    record.SetAnnotationScaleDiffCount(drawingKey, nullptr);
    EXPECT_EQ(record.getAnnotationScaleDiffCount(drawingKey), std::int64_t(scales.size()));
}

} // namespace
