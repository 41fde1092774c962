#pragma once

#include "files/feed/LuAppCast.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuCodeSignature.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/LoopbackServer.h"
#include "support/kernel/OpenedLinks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMainWindow>
#include <QSettings>
#include <QStatusBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

/// A main window with a status bar, as the host has one.
class FeedTestFrame : public CLuApplicationFrame {
public:
    FeedTestFrame()
    {
        window.statusBar();
        window.resize(900, 600);
        GetLuSystemServices()->SetMainFrame(this);
    }
    ~FeedTestFrame() override { GetLuSystemServices()->SetMainFrame(nullptr); }

    QWidget* GetMainWindow() const override { return const_cast<QMainWindow*>(&window); }
    QWidget* GetFocusWidget() const override { return nullptr; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 0; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }

    QMainWindow window;
};

/// The feed of one test: a loopback server as the service, a settings store and a download folder of its own, and the
/// product's numbers as a release would have them. Everything is given back afterwards.
class FeedTest : public testing::Test {
protected:
    FeedTest()
    {
        QSettings::setDefaultFormat(QSettings::IniFormat);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
        QSettings().clear();
        CLuResources& product = *GetLuResources();
        product.SetUpdateServiceUrl(server.base());
        product.SetProductNumber(7);
        product.SetProductVersion(21);
        GetLuUpdateOptions()->SetBuildNumbers({21, 1, 0, 1234});
        GetLuUpdateOptions()->SetInterfaceLanguage(QLocale::German);
        GetLuUpdateOptions()->SetTemporaryFolder(downloads.path());
    }
    ~FeedTest() override
    {
        QSettings().clear();
        GetLuResources()->SetUpdateServiceUrl({});
        GetLuUpdateOptions()->SetTemporaryFolder({});
        GetLuUpdateOptions()->SetInterfaceLanguage(0);
        CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
        for (const char* key :
             {"ENABLED", "SHOW_ON_STARTUP", "EXCLUDED_LANGUAGE_CODES", LuCodeSignature::kPublicKeyPreference})
            preferences.Write("app_cast", key, nullptr);
    }

    static void setPreference(const char* key, const QString& text)
    {
        GetLuSystemServices()->GetPreferences()->Write("app_cast", key, OdResBuf::newRb(OdResBuf::kRtString, text));
    }

    /// A feed message as the service sends it.
    static QJsonObject release(const QString& id, const QString& build, const QString& url = {})
    {
        return {{"id", id},       {"type", "RELEASE"}, {"title", "Release " + build},
                {"build", build}, {"updateurl", url},  {"message", "What is new"}};
    }
    static QJsonObject news(const QString& id, const QString& title = "News")
    {
        return {{"id", id}, {"type", "NEWS"}, {"title", title}, {"subtitle", "from the team"}, {"message", "Hello"}};
    }
    static QByteArray feedOf(const QJsonArray& messages) { return QJsonDocument(messages).toJson(); }
    static LuFeedMessages messagesOf(const QJsonArray& elements)
    {
        LuFeedMessages messages;
        for (const QJsonValue& element : elements)
            messages.append(element.toObject().toVariantMap());
        return messages;
    }

    QTemporaryDir settingsFolder;
    QTemporaryDir downloads;
    LoopbackServer server;
};
