#pragma once

#include "kernel/core/LuString.h"

#include <array>
#include <functional>

class QStatusBar;

/// What the update and message feed needs of the application: whether it may ask at all, whether its messages open by
/// themselves at start, the running build and interface language, where downloads go, the status bar, and how the
/// application is closed for an installation. The two switches are preferences, so they outlast the process.
class CLuUpdateOptions {
public:
    /// The feed asks nothing while this is off. On by default; nothing is sent anyway while the product has no
    /// address for the service.
    bool IsFeedEnabled() const;
    void SetFeedEnabled(bool enabled);
    /// Whether new messages open the feed's dialog by themselves. On by default.
    bool GetShowOnStartup() const;
    void SetShowOnStartup(const bool& show);

    /// The language of the interface as a QLocale::Language value; 0 follows the system.
    int GetInterfaceLanguage() const { return m_interfaceLanguage; }
    void SetInterfaceLanguage(int language) { m_interfaceLanguage = language; }
    /// The system's language as a QLocale::Language value.
    static int GetSystemLanguage();

    /// The four numbers of the running build.
    const std::array<int, 4>& GetBuildNumbers() const { return m_build; }
    void SetBuildNumbers(const std::array<int, 4>& build) { m_build = build; }

    /// Where downloads are kept, ending in a separator: at first a folder of the user's own cache, made when asked.
    CLuString GetTemporaryFolder() const;
    /// Takes the folder with or without a final separator.
    void SetTemporaryFolder(const CLuString& folder);

    /// Whether a balloon notice is a window of its own that stays on top, or floats in a dock frame. On by default.
    bool IsBalloonToolWindow() const { return m_balloonToolWindow; }
    void SetBalloonToolWindow(bool toolWindow) { m_balloonToolWindow = toolWindow; }

    /// The main window's status bar; null without one.
    static QStatusBar* GetStatusBar();

    /// Ends the application; by default it quits Qt's event loop once the caller returns.
    void CloseApplication(int code);
    void SetCloseCall(std::function<void(int)> close) { m_close = std::move(close); }

private:
    int m_interfaceLanguage = 0;
    bool m_balloonToolWindow = true;
    std::array<int, 4> m_build{};
    CLuString m_temporaryFolder;
    std::function<void(int)> m_close;
};

/// Never null.
CLuUpdateOptions* GetLuUpdateOptions();
