/*
 * Keeps the settings of the update feed and carries out what it asks of the application. The two
 * switches go straight to the preferences on each call, while the language, build numbers,
 * download folder and close call live in one shared object for the length of the process. The flag
 * for automated tests is defined here as well, as a separate static.
 */
#include "kernel/services/LuUpdateOptions.h"

#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuTestUtils.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QMainWindow>
#include <QStandardPaths>
#include <QStatusBar>

namespace {

constexpr const char* kGroup = "app_cast";
constexpr const char* kEnabledKey = "ENABLED";
constexpr const char* kShowOnStartupKey = "SHOW_ON_STARTUP";

bool readSwitch(const char* key)
{
    // A missing entry reads as 1, hence on; any stored value but 0 counts as on too.
    return GetLuSystemServices()->GetPreferences()->ReadInt(kGroup, key, 1) != 0;
}

void writeSwitch(const char* key, bool on)
{
    GetLuSystemServices()->GetPreferences()->Write(kGroup, key, OdResBuf::newRb(OdResBuf::kRtInt32, on ? 1 : 0));
}

} // namespace

bool CLuUpdateOptions::IsFeedEnabled() const
{
    return readSwitch(kEnabledKey);
}

void CLuUpdateOptions::SetFeedEnabled(bool enabled)
{
    writeSwitch(kEnabledKey, enabled);
}

bool CLuUpdateOptions::GetShowOnStartup() const
{
    return readSwitch(kShowOnStartupKey);
}

void CLuUpdateOptions::SetShowOnStartup(const bool& show)
{
    writeSwitch(kShowOnStartupKey, show);
}

int CLuUpdateOptions::GetSystemLanguage()
{
    return QLocale::system().language();
}

CLuString CLuUpdateOptions::GetTemporaryFolder() const
{
    // The user's own folder, where no one else can put a file in place of a download.
    QString folder = m_temporaryFolder.isEmpty()
                         ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) + "/updates"
                         : QString(m_temporaryFolder);
    // Done on each call, so a folder deleted in the meantime is made again.
    QDir().mkpath(folder);
    if (!folder.endsWith('/'))
        folder += '/';
    return folder;
}

void CLuUpdateOptions::SetTemporaryFolder(const CLuString& folder)
{
    m_temporaryFolder = folder;
}

QStatusBar* CLuUpdateOptions::GetStatusBar()
{
    QWidget* window = GetLuSystemServices()->GetMainWindow();
    // QMainWindow makes a status bar if it has none yet, so asking may add one. Another kind of
    // window is just searched for an existing one.
    if (auto* main = qobject_cast<QMainWindow*>(window))
        return main->statusBar();
    return window ? window->findChild<QStatusBar*>() : nullptr;
}

void CLuUpdateOptions::CloseApplication(int code)
{
    // The host's call replaces the default way entirely and runs at once, within the caller.
    if (m_close) {
        m_close(code);
        return;
    }
    // Queued, so that the caller finishes its work before the event loop is told to exit. The code
    // is captured by value because this function has returned by then.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [code] { QCoreApplication::exit(code); }, Qt::QueuedConnection);
}

CLuUpdateOptions* GetLuUpdateOptions()
{
    static CLuUpdateOptions options;
    return &options;
}

namespace CLuTestUtils {
namespace {
// Off until set, so a test run must turn it on before anything checks it.
bool s_atfMode = false;
}

bool IsATFMode()
{
    return s_atfMode;
}

void SetATFMode(bool on)
{
    s_atfMode = on;
}

} // namespace CLuTestUtils
