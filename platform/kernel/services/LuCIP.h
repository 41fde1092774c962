#pragma once

#include "kernel/core/LuString.h"

#include <QStringList>

#include <map>
#include <memory>
#include <vector>

class CLuDocument;

/// What records usage of one kind. The service switches it on and off.
class CLuCIPRecorder {
public:
    virtual ~CLuCIPRecorder() = default;
    virtual void StartRecording() = 0;
    virtual void StopRecording() = 0;
};

/// Where usage records go: events and named values are queued, and `Send` hands on what was queued.
class CLuCIPEventSink {
public:
    virtual ~CLuCIPEventSink() = default;
    virtual void Event(const CLuString& category, const CLuString& action, const CLuString& label, int value) = 0;
    virtual void NumberValue(const CLuString& group, const CLuString& name, int index, int value) = 0;
    virtual void TextValue(const CLuString& group, const CLuString& name, int index, const CLuString& value) = 0;
    virtual void Send() = 0;
};

/// A sink that appends each record as one line of JSON to a file of this computer, and nothing else.
class CLuCIPFileSink : public CLuCIPEventSink {
public:
    explicit CLuCIPFileSink(QString path) : m_path(std::move(path)) {}

    void Event(const CLuString& category, const CLuString& action, const CLuString& label, int value) override;
    void NumberValue(const CLuString& group, const CLuString& name, int index, int value) override;
    void TextValue(const CLuString& group, const CLuString& name, int index, const CLuString& value) override;
    /// Appends the queued records; a file that cannot be written loses them, and nothing else fails.
    void Send() override;

private:
    QString m_path;
    QStringList m_queued;
};

/// The usage-record service. It is optional: where the host installs none, `GetLuCIP()` is null and nothing is
/// recorded. What it records stays on this computer; the service itself sends nothing anywhere.
class CLuCIP {
public:
    virtual ~CLuCIP();

    /// A key that names the document in usage records: a new unique text for each document, the same for its whole
    /// life. Empty for no document.
    virtual CLuString GetDocumentKey(const CLuDocument* document);

    /// The recorders are the callers'; a recorder added twice is kept once.
    void AddRecorder(CLuCIPRecorder* recorder);
    void RemoveRecorder(CLuCIPRecorder* recorder);
    void StartRecording();
    void StopRecording();

    /// Null while none is set: then nothing is recorded.
    virtual CLuCIPEventSink* GetEventSink() { return m_sink.get(); }
    void SetEventSink(std::unique_ptr<CLuCIPEventSink> sink) { m_sink = std::move(sink); }

private:
    std::vector<CLuCIPRecorder*> m_recorders;
    std::unique_ptr<CLuCIPEventSink> m_sink;
    /// By document number, which no other document of this run has.
    std::map<int, CLuString> m_keys;
};

/// The installed service, or null.
CLuCIP* GetLuCIP();
/// Installs a service that the caller owns and keeps until it installs another or null.
void SetLuCIP(CLuCIP* service);
