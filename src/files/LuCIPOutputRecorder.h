#pragma once

#include "kernel/commands/LuEditorReactor.h"
#include "kernel/documents/LuFileData.h"
#include "kernel/services/LuCIP.h"
#include "sdk/runtime/OdRxObject.h"

#include <QElapsedTimer>

class CLuDocument;

/// Times each save, export and print of a drawing and records one "Output" entry for it: the drawing's usage key,
/// the duration, the kind, and the file version or the printer. While recording, it hears of every save.
class CLuCIPOutputRecorder : public CLuCIPRecorder, public OdStaticRxObject<CLuEditorReactor> {
public:
    enum Action : std::int32_t { kSave = 0, kExport = 1, kPrint = 2, kNone = 3 };

    CLuCIPOutputRecorder() = default;
    ~CLuCIPOutputRecorder() override;
    CLuCIPOutputRecorder(const CLuCIPOutputRecorder&) = delete;
    CLuCIPOutputRecorder& operator=(const CLuCIPOutputRecorder&) = delete;

    void StartRecording() override;
    void StopRecording() override;

    // Each start needs the usage-record service and does nothing without it. A start while another output is timed
    // replaces that one, unrecorded.

    void SaveStarted(const CLuDocument* document, CLuFileData::FileType type, int version);
    /// `format` is one of the export formats (16 PDF ...).
    void ExportStarted(const CLuDocument* document, int format);
    void PrintingStarted(const CLuDocument* document, const CLuString& printer);
    /// Leaves the names and the printer as they are.
    void OutputStarted(Action action, const CLuDocument* document);

    void beginSaveEx(CLuDatabase* database, const CLuString& fileName, int fileType, int version) override;
    void saveComplete(OdDbDatabase* database, const OdString& path) override;
    /// An aborted save is recorded as a completed one is.
    void abortSave(OdDbDatabase* database) override;

    /// Records the output in progress, if any, once.
    void EndRecord(const CLuDocument* document, bool succeeded);
    /// Records an entry for the current action, whatever it is; the action stays.
    void End();
    /// Restarts the timer only.
    void Start() { m_timer.start(); }

    void SetFileInfo(CLuFileData::FileType type, int version);
    void SetExportFormat(int format);
    void SetPrinter(const CLuString& printer) { m_printer = printer; }
    void SetFileType(const CLuString& type) { m_typeName = type; }
    void SetFileVersion(const CLuString& version) { m_versionName = version; }

    Action GetAction() const { return m_action; }
    CLuString GetDocumentGUID() const { return m_documentKey; }
    std::int32_t GetDuration() const { return m_duration; }
    const CLuString& GetFileType() const { return m_typeName; }
    const CLuString& GetFileVersion() const { return m_versionName; }

private:
    bool begin(Action action, const CLuDocument* document);
    void endIfTimed(const OdDbDatabase* database);

    Action m_action = kNone;
    CLuString m_typeName;
    CLuString m_versionName;
    std::int32_t m_duration = 0;
    QElapsedTimer m_timer;
    CLuString m_printer;
    CLuString m_documentKey;
    bool m_reacting = false;
};

/// Null without a usage-record service; the recorder is registered with the service once.
CLuCIPOutputRecorder* GetCIPOutputRecorder();
