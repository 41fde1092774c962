/*
 * Connects three commands to the update feed: one shows its messages, one looks for a newer
 * release and offers it in a dialog, and one passes on an address for download. The first two stop
 * early through hasFeed when no feed address is set. checkUpdate fetches messages itself through
 * askFeed, while updateNow uses those the shared update manager already holds. Both choose the
 * release with newestRelease.
 */
#include "files/feed/LuAppCast.h"
#include "files/feed/LuAutoUpdateManager.h"
#include "files/feed/LuCommandAppCast.h"
#include "files/feed/LuDlgAppCast.h"
#include "files/feed/LuDlgAutoUpdate.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"
#include "workbench/host/CommandGroup.h"

#include <QEventLoop>
#include <QTimer>

namespace workbench {
namespace {

// The units differ: QTimer takes milliseconds, so this is 15 seconds, while the download limit
// below is handed over in seconds.
constexpr int kFeedTimeoutMs = 15000;
constexpr int kDownloadTimeoutSeconds = 60;

bool hasFeed(CLuUserIO& io)
{
    if (!GetLuResources()->GetUpdateServiceUrl().isEmpty())
        return true;
    io.PrintMessage(QObject::tr("No address is set for the update feed, so nothing is asked (preference "
                                "app_cast/UPDATE_SERVICE_URL)."));
    return false;
}

int appCast(CLuCommandContext& context)
{
    if (!hasFeed(*context.GetUserIO()))
        return LuResult::kNormal;
    return CLuCommandAppCast().Execute(&context);
}

QString runningBuild()
{
    const auto& build = GetLuUpdateOptions()->GetBuildNumbers();
    return QStringLiteral("%1.%2.%3.%4").arg(build[0]).arg(build[1]).arg(build[2]).arg(build[3]);
}

/// The newest release of the feed above the running build, or an empty message.
LuFeedMessage newestRelease(const LuFeedMessages& messages)
{
    // The four numbers are copies, so nothing done with them here reaches the stored options.
    auto [a, b, c, d] = GetLuUpdateOptions()->GetBuildNumbers();
    QString fifth;
    LuFeedMessage newest;
    for (const LuFeedMessage& message : messages) {
        // Messages of other types are skipped, whatever build they name; upper and lower case in
        // the type do not matter.
        if (message.value("type").toString().compare("RELEASE", Qt::CaseInsensitive) == 0 &&
            CLuAutoUpdateManager::isNewVersion(a, b, c, d, fifth, message.value("build").toString()))
            newest = message;
    }
    return newest;
}

/// Asks the feed on its own, without opening its dialog, and waits for the answer a while.
std::optional<LuFeedMessages> askFeed()
{
    CLuAppCast client;
    QEventLoop loop;
    // Starts as a failure, so that a timeout, which ends the loop without the signal, counts as no
    // answer.
    bool failed = true;
    // The loop is the context of the connection, which therefore ends with it; the captured locals
    // cannot be touched by a later signal.
    QObject::connect(&client, &CLuAppCast::signalAppCastFinished, &loop, [&](bool error) {
        failed = error;
        loop.quit();
    });
    QTimer::singleShot(kFeedTimeoutMs, &loop, &QEventLoop::quit);
    if (!client.StartAppCast())
        return std::nullopt;
    // Events are still handled while this waits, so the rest of the program can run during it.
    loop.exec();
    if (failed)
        return std::nullopt;
    return client.GetAppCastMessages();
}

int checkUpdate(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    if (!hasFeed(io))
        return LuResult::kNormal;
    const std::optional<LuFeedMessages> messages = askFeed();
    // No value means the feed failed or stayed silent. An empty list is an answer too, and leads
    // on to the dialog with no release to offer.
    if (!messages) {
        io.PrintMessage(QObject::tr("The update feed did not answer."));
        return LuResult::kError;
    }
    const LuFeedMessage release = newestRelease(*messages);
    CLuDlgAutoUpdate dialog(true, !release.isEmpty(), GetLuSystemServices()->GetMainWindow());
    dialog.setDownloadTitle(QObject::tr("Update"));
    dialog.setProductName(GetLuResources()->GetProductName());
    dialog.setFromVersion(runningBuild());
    dialog.setToVersion(release.value("build").toString());
    dialog.setDownloadLink(release.value("updateurl").toString());
    dialog.setReleaseNotes(release.value("message").toString());
    // The dialog is filled in before the start, and its file name is read only after the call
    // returns; an empty name prints nothing.
    dialog.startDownload(kDownloadTimeoutSeconds);
    if (!dialog.downloadedFile().isEmpty())
        io.PrintMessage(QObject::tr("The update was saved as %1.").arg(dialog.downloadedFile()));
    return LuResult::kNormal;
}

/// The feed's pages open an update's address in the browser; the program itself downloads it from here.
int updateNow(CLuCommandContext& context)
{
    CLuUserIO& io = *context.GetUserIO();
    CLuAutoUpdateManager* manager = GetLuAutoUpdateManager();
    // Without a newer release among the manager's messages this is empty, and the user has to type
    // an address.
    const QString offered = newestRelease(manager->messages()).value("updateurl").toString();
    CLuString address;
    // The request shows the offered address as its default.
    const int result = io.GetString(false, QObject::tr("Address of the update"), offered, &address);
    if (result != LuResult::kNormal)
        return result;
    if (address.isEmpty())
        address = offered;
    // Neither a typed nor an offered address is there, so the command ends as cancelled.
    if (address.isEmpty())
        return LuResult::kCancel;
    // The address goes out through the dialog's signal to whatever is connected there. The command
    // reports success without learning how the download went.
    emit manager->GetDialog()->signalUpdateNowClicked(address);
    return LuResult::kNormal;
}

// None of these commands edits the drawing, so they add no undo step and leave the selection as it
// was.
constexpr int kFlags = CLuCommand::kNoUndoStep | CLuCommand::kKeepsSelection;

const CommandGroup
    group("Help",
          {
              {"APPCAST", "Messages...", "Asks the update feed for news and releases, and shows all its messages",
               appCast, kFlags | CLuCommandAppCast::kProductFlag},
              {"CHECKUPDATE", "Check for Updates...", "Tells whether a newer release exists, and downloads it",
               checkUpdate, kFlags},
              {"UPDATENOW", "Update Now...",
               "Downloads the update at an address, checks its signature and offers to install it", updateNow, kFlags},
          });

} // namespace
} // namespace workbench
