// Usage records, when the user has asked for them: kept in a file of this computer, never sent anywhere.

#include "files/LuCIPAppCastRecorder.h"
#include "files/LuCIPOutputRecorder.h"
#include "kernel/services/LuCIP.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Feature.h"

#include <QDir>
#include <QStandardPaths>

namespace workbench {
namespace {

/// The service is there either way, so that a recorder finds it; it records only while the preference
/// "Usage/RecordUsage" is 1, into "usage-records.jsonl" in the application's data folder.
class UsageRecords {
public:
    UsageRecords()
    {
        const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        m_service.SetEventSink(std::make_unique<CLuCIPFileSink>(QDir(folder).filePath("usage-records.jsonl")));
        SetLuCIP(&m_service);
        GetCIPOutputRecorder();
        GetAppCastRecorder();
        if (GetLuSystemServices()->GetPreferences()->ReadInt("Usage", "RecordUsage") == 1) {
            QDir().mkpath(folder);
            m_service.StartRecording();
        }
    }
    UsageRecords(const UsageRecords&) = delete;
    UsageRecords& operator=(const UsageRecords&) = delete;
    ~UsageRecords()
    {
        m_service.StopRecording();
        if (GetLuCIP() == &m_service)
            SetLuCIP(nullptr);
    }

private:
    CLuCIP m_service;
};

const Feature usageRecords({.start = []() -> Feature::Held { return std::make_shared<UsageRecords>(); }});

} // namespace
} // namespace workbench
