// Each drawing has its autosave marker, which its changes set, and a timer writes a copy of those marked.

#include "workbench/host/AutoSave.h"
#include "files/LuAutoSaveHistory.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/variables/OdDbCopyScope.h"
#include "sdk/database/variables/OdVar.h"
#include "workbench/host/Feature.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTimer>

#include <map>

namespace workbench {

namespace {

CLuHistoryStack* markerOf(const CLuDocument& document)
{
    return document.GetDatabase()->GetHistoryStack(CLuAutoSaveHistory::kStackName);
}

/// Looks every few seconds, so that a new SAVETIME counts at once; a drawing is written once SAVETIME minutes have
/// passed since its last copy, or since the program started.
class AutoSaveTimer {
public:
    AutoSaveTimer()
    {
        m_timer.setInterval(5'000);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
        m_timer.start();
    }

private:
    void tick()
    {
        const qint64 minutes = odGetVar(OdVar::SAVETIME);
        if (minutes <= 0)
            return;
        const std::vector<CLuDocument*> open = GetLuSystemServices()->GetDocuments()->GetAll();
        std::erase_if(m_lastCopies, [&](const auto& entry) { return std::ranges::count(open, entry.first) == 0; });
        for (CLuDocument* document : open) {
            QElapsedTimer& since = m_lastCopies[document];
            if (!since.isValid())
                since.start();
            if (since.elapsed() >= minutes * 60'000 && isMarkedChanged(*document)) {
                autosave(*document);
                since.restart();
            }
        }
    }

    QTimer m_timer;
    std::map<const CLuDocument*, QElapsedTimer> m_lastCopies;
};

const Feature autosaves({
    .start = []() -> Feature::Held { return std::make_shared<AutoSaveTimer>(); },
    .attach = [](CLuDocument& document) -> Feature::Held {
        CLuDatabase* database = document.GetDatabase();
        database->RegisterHistoryStack(CLuAutoSaveHistory::kStackName, std::make_unique<CLuAutoSaveHistory>(database));
        return nullptr;
    },
});

} // namespace

QString autosavePath(const CLuDocument& document)
{
    const QString own = document.GetDatabase()->GetFilePath();
    // Only a name: what the title holds cannot lead out of the folder.
    QString name = own.isEmpty() ? QString(document.GetTitle()) : QFileInfo(own).completeBaseName();
    name.replace('/', '_').replace('\\', '_');
    // The temporary folder is shared by every running program: the process tells their copies apart.
    return QDir(QDir::tempPath())
        .filePath(QString("%1_%2_%3_autosave.dxf")
                      .arg(name)
                      .arg(document.GetNumber())
                      .arg(QCoreApplication::applicationPid()));
}

bool isMarkedChanged(const CLuDocument& document)
{
    CLuHistoryStack* marker = markerOf(document);
    const auto* top = marker ? dynamic_cast<const CLuAutoSaveInfo*>(marker->Top()) : nullptr;
    return top && top->IsChanged();
}

void clearChangeMark(CLuDocument& document)
{
    if (CLuHistoryStack* marker = markerOf(document)) {
        const CLuAutoSaveInfo unchanged;
        marker->Push(&unchanged);
    }
}

bool autosave(CLuDocument& document)
{
    if (!isMarkedChanged(document))
        return false;
    const QString path = autosavePath(document);
    try {
        const OdDbCopyScope copy(*document.GetDatabase());
        document.GetDatabase()->writeFile(path, OdDb::kDxf);
    } catch (const OdError& error) {
        document.GetCommandLine()->WriteLine(
            QString("The drawing cannot be autosaved to %1: %2").arg(path, error.description()).toHtmlEscaped());
        return false;
    }
    clearChangeMark(document);
    document.GetCommandLine()->WriteLine(QString("Autosaved to %1.").arg(path.toHtmlEscaped()));
    return true;
}

} // namespace workbench
