/*
 * Switches the logging of the command history and writes the history out per document. Each
 * document holds a DocumentLog, which puts a record into the shared list
 * LuDocHistoryIndex::s_vecDHC on opening and takes it out on closing. The command and the closing
 * of a document both write through SaveHistory, to the path that logPath builds from the
 * document's title.
 */
#include "core/logs/LuCommandLog.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/Asking.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"

#include <QDir>
#include <QStandardPaths>

namespace workbench {
namespace {

QDir logFolder()
{
    const QString chosen = odGetVar(OdVar::LOGFILEPATH);
    return chosen.isEmpty() ? QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) : chosen;
}

QString logPath(const CLuDocument& document)
{
    // Only the last suffix goes: the title "plan.v2.dxf" gives "plan.v2.log".
    return logFolder().filePath(QFileInfo(document.GetTitle()).completeBaseName() + ".log");
}

/// Keeps a document among those that can be logged, and writes the rest of its log when it closes.
class DocumentLog {
public:
    explicit DocumentLog(CLuDocument& document) : m_document(document)
    {
        LuDocHistoryIndex::s_vecDHC.push_back({document.GetNumber()});
    }
    DocumentLog(const DocumentLog&) = delete;
    DocumentLog& operator=(const DocumentLog&) = delete;

    ~DocumentLog()
    {
        // SETVAR can switch the log on too, and makes no folder.
        const auto isOwedLines = [this](const LuDocHistoryIndex& record) {
            return record.documentNumber == m_document.GetNumber() && !record.ranges.empty();
        };
        // The folder is made only when this document still has ranges recorded, so closing one
        // without them leaves no empty folder behind.
        if (std::ranges::any_of(LuDocHistoryIndex::s_vecDHC, isOwedLines))
            logFolder().mkpath(".");
        // Comes before the erasing below, so that this document's record is still in the list
        // while its history is saved.
        SaveHistory(&m_document, logPath(m_document));
        std::erase_if(LuDocHistoryIndex::s_vecDHC, [this](const LuDocHistoryIndex& record) {
            return record.documentNumber == m_document.GetNumber();
        });
    }

private:
    // Must outlive this object, whose destructor still reads the document's number and title.
    CLuDocument& m_document;
};

int switchLog(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    const int wasOn = odGetVar(OdVar::LOGFILEMODE);
    const CLuUserIO::CLuRange<int> offOrOn{0, 1};
    int on = wasOn;
    unlessCancelled(io.GetInt("Specify 1 to log the command history, or 0 not to", &wasOn, &on, &offOrOn));
    // Made before the variable is touched: when this fails, LOGFILEMODE and the history counter
    // keep their state.
    if (on && !logFolder().mkpath(".")) {
        io.PrintMessage("The log folder cannot be made: " + logFolder().path().toHtmlEscaped());
        return LuResult::kError;
    }

    odSetVar(OdVar::LOGFILEMODE, static_cast<std::int16_t>(on));
    SetLogFileHistoryCounter(wasOn, on);
    // The mode holds for the whole program, so every open document is saved here, not just the one
    // the command runs in.
    for (CLuDocument* document : GetLuSystemServices()->GetDocuments()->GetAll())
        SaveHistory(document, logPath(*document));
    // Going from 0 to 0 prints nothing; switching off still tells where the log is.
    if (on || wasOn)
        io.PrintMessage("Log file: " + logPath(*context.GetDocument()).toHtmlEscaped());
    return LuResult::kNormal;
}

const Feature documentLogs({.attach = [](CLuDocument& document) -> Feature::Held {
    return std::make_shared<DocumentLog>(document);
}});

const CommandGroup group("Tools",
                         {
                             {"LOGFILEMODE", "Command Log", "Switches the logging of the command history to a file",
                              switchLog, CLuCommand::kNoUndoStep},
                         });

} // namespace
} // namespace workbench
