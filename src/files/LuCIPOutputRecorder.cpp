#include "files/LuCIPOutputRecorder.h"

#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/runtime/commands/OdEditor.h"

#include <array>
#include <utility>

namespace {

/// By `OdDb::DwgVersion`, the names of the versions as usage records have them.
constexpr std::array<const char*, 32> kDrawingVersions = {
    "kDHL_MC0_0",  "kDHL_AC1_2", "kDHL_AC1_40", "kDHL_AC1_50", "kDHL_AC2_20", "kDHL_AC2_10", "kDHL_AC2_21",
    "kDHL_AC2_22", "kDHL_1001",  "vAC025",      "vAC026",      "vAC09",       "kDHL_1005",   "vAC10",
    "kDHL_1007",   "kDHL_1008",  "vAC12",       "kDHL_1010",   "kDHL_1011",   "vAC13",       "vAC14beta",
    "vAC14",       "kDHL_1500",  "vAC15",       "kDHL_1800a",  "vAC18",       "kDHL_2100a",  "vAC21",
    "kDHL_2400a",  "vAC24",      "kDHL_2700a",  "vAC27"};

CLuString drawingVersionName(int version)
{
    // The newest version that drawings are saved in comes after the table.
    if (version == OdDb::kDwgR2018)
        return "vAC32";
    return version >= 0 && version < int(kDrawingVersions.size()) ? kDrawingVersions[version] : "kDHL_Unknown";
}

CLuString nativeVersionName(int version)
{
    constexpr std::pair<int, const char*> kNames[] = {{CLuFileData::kNative4, "VNR40"},
                                                      {CLuFileData::kNative5, "VNR50"},
                                                      {CLuFileData::kNative6, "VNR60"},
                                                      {CLuFileData::kNative7, "VNR70"},
                                                      {CLuFileData::kNative8, "VNR80"}};
    for (const auto& [value, name] : kNames)
        if (value == version)
            return name;
    return "Unknown";
}

CLuCIPEventSink* sink()
{
    CLuCIP* service = GetLuCIP();
    return service ? service->GetEventSink() : nullptr;
}

bool g_bRecorderAdded = false;

} // namespace

CLuCIPOutputRecorder::~CLuCIPOutputRecorder()
{
    StopRecording();
    if (CLuCIP* service = GetLuCIP())
        service->RemoveRecorder(this);
    g_bRecorderAdded = false;
}

void CLuCIPOutputRecorder::StartRecording()
{
    if (!m_reacting)
        odedEditor()->addReactor(this);
    m_reacting = true;
}

void CLuCIPOutputRecorder::StopRecording()
{
    if (m_reacting)
        odedEditor()->removeReactor(this);
    m_reacting = false;
}

bool CLuCIPOutputRecorder::begin(Action action, const CLuDocument* document)
{
    CLuCIP* service = GetLuCIP();
    if (!service)
        return false;
    m_documentKey = service->GetDocumentKey(document);
    m_action = action;
    m_duration = 0;
    m_timer.start();
    return true;
}

void CLuCIPOutputRecorder::SaveStarted(const CLuDocument* document, CLuFileData::FileType type, int version)
{
    if (begin(kSave, document))
        SetFileInfo(type, version);
}

void CLuCIPOutputRecorder::ExportStarted(const CLuDocument* document, int format)
{
    if (begin(kExport, document))
        SetExportFormat(format);
}

void CLuCIPOutputRecorder::PrintingStarted(const CLuDocument* document, const CLuString& printer)
{
    if (begin(kPrint, document))
        m_printer = printer;
}

void CLuCIPOutputRecorder::OutputStarted(Action action, const CLuDocument* document)
{
    begin(action, document);
}

void CLuCIPOutputRecorder::beginSaveEx(CLuDatabase* database, const CLuString&, int fileType, int version)
{
    if (const CLuDocument* document = GetLuSystemServices()->GetDocuments()->GetDocument(database))
        SaveStarted(document, static_cast<CLuFileData::FileType>(fileType), version);
}

void CLuCIPOutputRecorder::endIfTimed(const OdDbDatabase* database)
{
    if (GetLuSystemServices()->GetDocuments()->GetDocument(database) && m_action != kNone) {
        End();
        m_action = kNone;
    }
}

void CLuCIPOutputRecorder::saveComplete(OdDbDatabase* database, const OdString&)
{
    endIfTimed(database);
}

void CLuCIPOutputRecorder::abortSave(OdDbDatabase* database)
{
    endIfTimed(database);
}

void CLuCIPOutputRecorder::EndRecord(const CLuDocument*, bool)
{
    if (m_action == kNone)
        return;
    End();
    m_action = kNone;
}

void CLuCIPOutputRecorder::End()
{
    m_duration = m_timer.isValid() ? static_cast<std::int32_t>(m_timer.elapsed()) : 0;
    CLuCIPEventSink* records = sink();
    if (!records)
        return;
    records->TextValue("Output", "Name", 1, m_documentKey);
    records->NumberValue("Output", "Duration", 15, m_duration);
    switch (m_action) {
    case kSave:
    case kExport:
        records->TextValue("Output", "Type", 9, m_action == kSave ? "Save" : "Export");
        records->TextValue("Output", "File Version", 5, QString("%1:%2").arg(m_typeName, m_versionName));
        break;
    case kPrint:
        records->TextValue("Output", "Type", 9, "Print");
        records->TextValue("Output", "Printer", 4, m_printer);
        break;
    case kNone:
        break;
    }
    records->Send();
}

void CLuCIPOutputRecorder::SetFileInfo(CLuFileData::FileType type, int version)
{
    m_typeName = "kUnknown";
    m_versionName = "Unknown";
    switch (type) {
    case CLuFileData::kDwg:
        m_typeName = "kDwg";
        break;
    case CLuFileData::kDxf:
        m_typeName = "kDxf";
        break;
    case CLuFileData::kDxb:
        m_typeName = "kDxb";
        break;
    case CLuFileData::kQrb:
        m_typeName = "kQrb";
        m_versionName = nativeVersionName(version);
        return;
    case CLuFileData::kDwf:
        m_typeName = "kDwf";
        return;
    case CLuFileData::kDwt:
        m_typeName = "kDwt";
        break;
    case CLuFileData::kShp:
        m_typeName = "kShp";
        return;
    case CLuFileData::kDws:
        m_typeName = "kDws";
        break;
    case CLuFileData::kDae:
        m_typeName = "kDae";
        return;
    default:
        break;
    }
    m_versionName = drawingVersionName(version);
}

void CLuCIPOutputRecorder::SetExportFormat(int format)
{
    constexpr std::pair<int, const char*> kFormats[] = {{1, "eBMP"},  {2, "eDWF"},  {4, "eEMF"},  {8, "eJPG"},
                                                        {16, "ePDF"}, {17, "ePNG"}, {18, "eWMF"}, {20, "eSLD"},
                                                        {24, "eSVG"}, {25, "eEPS"}, {32, "eTIF"}, {33, "eSTL"}};
    m_typeName = "Unknown";
    m_versionName.clear();
    for (const auto& [value, name] : kFormats)
        if (value == format)
            m_typeName = name;
}

CLuCIPOutputRecorder* GetCIPOutputRecorder()
{
    // The editor is made first so that it ends after the recorder, which leaves it as it goes.
    odedEditor();
    static CLuCIPOutputRecorder recorder;
    CLuCIP* service = GetLuCIP();
    if (!service)
        return nullptr;
    // The service keeps a recorder once however often it is added, and another service may have come since.
    service->AddRecorder(&recorder);
    g_bRecorderAdded = true;
    return &recorder;
}
