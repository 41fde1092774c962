/*
 * Hands out a key for each document, passes start and stop on to the registered recorders, and
 * queues events and values as JSON text until a send appends them to a file. The installed service
 * is a plain pointer that is not owned here.
 */
#include "kernel/services/LuCIP.h"

#include "kernel/documents/LuDocument.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

#include <algorithm>

namespace {

// Returns a reference so that the setter and the destructor can change the pointer itself.
CLuCIP*& installed()
{
    static CLuCIP* service = nullptr;
    return service;
}

} // namespace

CLuCIP::~CLuCIP()
{
    // A service that has been replaced must not uninstall its successor.
    if (installed() == this)
        installed() = nullptr;
}

CLuString CLuCIP::GetDocumentKey(const CLuDocument* document)
{
    if (!document)
        return {};
    // An existing entry is left alone, so asking again for the same document number returns the
    // same key.
    auto [entry, isNew] = m_keys.try_emplace(document->GetNumber());
    if (isNew)
        entry->second = QUuid::createUuid().toString(QUuid::WithBraces).toUpper();
    return entry->second;
}

void CLuCIP::AddRecorder(CLuCIPRecorder* recorder)
{
    // Adding a recorder twice has no effect, so it is started and stopped once each time.
    if (recorder && std::find(m_recorders.begin(), m_recorders.end(), recorder) == m_recorders.end())
        m_recorders.push_back(recorder);
}

void CLuCIP::RemoveRecorder(CLuCIPRecorder* recorder)
{
    std::erase(m_recorders, recorder);
}

void CLuCIP::StartRecording()
{
    for (CLuCIPRecorder* recorder : m_recorders)
        recorder->StartRecording();
}

void CLuCIP::StopRecording()
{
    for (CLuCIPRecorder* recorder : m_recorders)
        recorder->StopRecording();
}

namespace {

QString line(QJsonObject record)
{
    // Compact output contains no line breaks, so each record fills exactly one line of the file.
    return QString::fromUtf8(QJsonDocument(record).toJson(QJsonDocument::Compact));
}

} // namespace

void CLuCIPFileSink::Event(const CLuString& category, const CLuString& action, const CLuString& label, int value)
{
    m_queued << line(
        {{"event", QString(category)}, {"action", QString(action)}, {"label", QString(label)}, {"value", value}});
}

void CLuCIPFileSink::NumberValue(const CLuString& group, const CLuString& name, int index, int value)
{
    m_queued << line({{"group", QString(group)}, {"name", QString(name)}, {"index", index}, {"value", value}});
}

void CLuCIPFileSink::TextValue(const CLuString& group, const CLuString& name, int index, const CLuString& value)
{
    m_queued << line({{"group", QString(group)}, {"name", QString(name)}, {"index", index}, {"value", QString(value)}});
}

void CLuCIPFileSink::Send()
{
    QFile file(m_path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        for (const QString& record : m_queued)
            file.write(record.toUtf8() + '\n');
    }
    // The queue is emptied whether or not the file opened, so a later send starts with new records
    // only.
    m_queued.clear();
}

CLuCIP* GetLuCIP()
{
    return installed();
}

void SetLuCIP(CLuCIP* service)
{
    installed() = service;
}
