/*
 * Checks the proxy dialog by itself and then as the PROXY command uses it. The first tests build
 * CLuDlgProxyDetail directly and read its widgets by object name. The later ones hand
 * dialogs.operate the steps to take, type PROXY, and then look at what was kept: the preferences
 * file, the secret store and Qt's application proxy. The fixture places the preferences in an INI
 * file in a temporary folder, so that a test can search its bytes for a password.
 */
#include "workbench/host/NetworkProxy.h"
#include "dialogs/network/LuDlgProxyDetail.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSecretStore.h"
#include "kernel/services/LuSystemServices.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QtNetwork/QNetworkProxy>

using testing::ElementsAre;
using testing::HasSubstr;

namespace {

/// The preferences go to a file of their own, whose every byte can be read.
class NetworkProxy : public WorkbenchTest {
protected:
    NetworkProxy()
    {
        // No secret store runs for the tests, wherever they run.
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        // The folder is a member, so it already exists when this body runs and asks for the file's
        // path.
        preferences().SetStore(std::make_unique<QSettings>(file(), QSettings::IniFormat));
    }

    static CLuPreferences& preferences() { return *GetLuSystemServices()->GetPreferences(); }
    QString file() const { return m_folder.filePath("preferences.ini"); }
    // Reads the file as it stands on disk. QSettings holds changes back and writes them when it is
    // destroyed, so a new store is put in place of the old one before the file is read. A file
    // that cannot be opened gives an empty array.
    QByteArray stored() const
    {
        preferences().SetStore(std::make_unique<QSettings>(file(), QSettings::IniFormat));
        QFile saved(file());
        return saved.open(QIODevice::ReadOnly) ? saved.readAll() : QByteArray();
    }
    // The call to stored() is for its effect alone: it brings the file up to date before a second
    // QSettings lists the keys. A key in a group is listed as group/key.
    QStringList storedKeys() const
    {
        stored();
        return QSettings(file(), QSettings::IniFormat).allKeys();
    }

    static void ok(QDialog& dialog)
    {
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    }

private:
    QTemporaryDir m_folder;
};

TEST_F(NetworkProxy, RemembersOnlyTheChoiceToSaveTheCredentials)
{
    {
        CLuDlgProxyDetail dialog(false);
        EXPECT_EQ(dialog.GetHelpId(), 1726);
        // The box starts ticked when no choice has been stored, so the click below unticks it and
        // 0 is what OK must write.
        EXPECT_TRUE(part<QCheckBox>(dialog, "cbSaveProxy")->isChecked()) << "Never chosen";
        QTest::keyClicks(part<QLineEdit>(dialog, "lePassword"), "s3cret");
        part<QCheckBox>(dialog, "cbSaveProxy")->click();
        ok(dialog);
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    // ElementsAre allows no further key, so the typed password cannot have been stored here under
    // another name either.
    EXPECT_THAT(storedKeys(), ElementsAre("Proxy_Network_Credential/Save_Credential"));
    // The fallback of -1 tells a stored 0 from a key that is missing.
    EXPECT_EQ(preferences().ReadInt("Proxy_Network_Credential", "Save_Credential", -1), 0);

    CLuDlgProxyDetail again(false);
    EXPECT_FALSE(part<QCheckBox>(again, "cbSaveProxy")->isChecked());
    // This ticks the box again, so a Cancel that stored anything would turn the 0 into another
    // value.
    part<QCheckBox>(again, "cbSaveProxy")->click();
    part<QDialogButtonBox>(again, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(preferences().ReadInt("Proxy_Network_Credential", "Save_Credential", -1), 0);
}

TEST_F(NetworkProxy, EnablesTheFieldsForEveryTypeButNoProxy)
{
    CLuDlgProxyDetail dialog(false);
    const std::vector<QWidget*> fields = {part<QWidget>(dialog, "leHost"), part<QWidget>(dialog, "lePort"),
                                          part<QWidget>(dialog, "leUsername"), part<QWidget>(dialog, "lePassword"),
                                          part<QWidget>(dialog, "cbSaveProxy")};
    // The two helpers are not each other's opposite: with some fields enabled and others not, both
    // return false, so a half-switched form fails either check.
    const auto enabled = [&] {
        return std::all_of(fields.begin(), fields.end(), [](QWidget* field) { return field->isEnabled(); });
    };
    const auto disabled = [&] {
        return std::none_of(fields.begin(), fields.end(), [](QWidget* field) { return field->isEnabled(); });
    };
    EXPECT_TRUE(enabled()) << "Until a type is given";
    dialog.setType(CLuDlgProxyDetail::kNoProxy);
    EXPECT_TRUE(disabled());
    // The enumerators serve as positions in the combo box. The type is set here through the widget
    // and above through setType, and the fields must follow both ways.
    part<QComboBox>(dialog, "cbProxyType")->setCurrentIndex(CLuDlgProxyDetail::kHttp);
    EXPECT_TRUE(enabled());
    EXPECT_EQ(dialog.getType(), CLuDlgProxyDetail::kHttp);

    dialog.setPort(8080);
    EXPECT_EQ(part<QLineEdit>(dialog, "lePort")->text(), "8080");
    EXPECT_EQ(dialog.getPort(), 8080);
    // setText does not consult a validator, so the word does get into the field, and getPort has
    // to answer 0 for it.
    part<QLineEdit>(dialog, "lePort")->setText("eighty");
    EXPECT_EQ(dialog.getPort(), 0);
    EXPECT_EQ(part<QLineEdit>(dialog, "lePassword")->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.getPassword(), "");
}

TEST_F(NetworkProxy, AsksOnlyForTheCredentialsWhenToldSo)
{
    CLuDlgProxyDetail dialog(true);
    dialog.setDescription("The proxy asks who you are.");
    // A child of a window that is not shown is never visible, so without this call the checks for
    // hidden widgets would pass for the wrong reason.
    dialog.show();
    for (const char* hidden : {"lblType", "lblHost", "lblPort", "cbProxyType", "leHost", "lePort"})
        EXPECT_FALSE(part<QWidget>(dialog, hidden)->isVisible()) << hidden;
    for (const char* shown : {"lblText", "leUsername", "lePassword", "cbSaveProxy", "buttonBox"})
        EXPECT_TRUE(part<QWidget>(dialog, shown)->isVisible()) << shown;
    EXPECT_TRUE(part<QLabel>(dialog, "lblText")->wordWrap());
    EXPECT_EQ(dialog.getType(), CLuDlgProxyDetail::kNoProxy);
}

TEST_F(NetworkProxy, GrowsToShowEveryLineOfALongDescription)
{
    CLuDlgProxyDetail dialog(false);
    dialog.setDescription("The proxy through which the application reaches the network, for updates, the feed and "
                          "every download that asks for it.");
    dialog.show();
    // The label gets its final width and height only once the layout's events have been handled.
    QCoreApplication::processEvents();
    auto* text = part<QLabel>(dialog, "lblText");
    // heightForWidth gives the height that the wrapped text needs at the label's present width;
    // anything lower would cut lines off.
    EXPECT_GE(text->height(), text->heightForWidth(text->width()));
    EXPECT_GE(dialog.width(), 239);
}

// The host's command

TEST_F(NetworkProxy, KeepsThePasswordOutOfThePreferencesFile)
{
    const QString password = "pa55-w0rd";
    // The steps are handed over before PROXY is typed, because the dialog opens while the command
    // runs.
    dialogs.operate<CLuDlgProxyDetail>([&](CLuDlgProxyDetail& dialog) {
        part<QComboBox>(dialog, "cbProxyType")->setCurrentIndex(CLuDlgProxyDetail::kHttp);
        QTest::keyClicks(part<QLineEdit>(dialog, "leHost"), "proxy.example");
        QTest::keyClicks(part<QLineEdit>(dialog, "lePort"), "3128");
        QTest::keyClicks(part<QLineEdit>(dialog, "leUsername"), "drafter");
        QTest::keyClicks(part<QLineEdit>(dialog, "lePassword"), password);
        ok(dialog);
    });
    type("PROXY");
    EXPECT_THAT(history(), HasSubstr("No secret store is running"));
    EXPECT_FALSE(stored().contains(password.toUtf8()));
    // The password has nine bytes, a multiple of three, so its Base64 form has no padding that
    // could differ inside the file.
    EXPECT_FALSE(stored().contains(password.toUtf8().toBase64()));
    EXPECT_TRUE(stored().contains("drafter"));
    EXPECT_EQ(GetLuSecretStore()->Read("Proxy_Network/Password"), password) << "For this session";

    dialogs.operate<CLuDlgProxyDetail>([&](CLuDlgProxyDetail& dialog) {
        EXPECT_EQ(dialog.getType(), CLuDlgProxyDetail::kHttp);
        EXPECT_EQ(dialog.getHost(), "proxy.example");
        EXPECT_EQ(dialog.getPort(), 3128);
        EXPECT_EQ(dialog.getUsername(), "drafter");
        // The password field opens empty although the secret store still holds the password for
        // this session.
        EXPECT_EQ(dialog.getPassword(), "");
        // Unticking the box must also remove what was kept before: the user name from the file and
        // the password from the store.
        part<QCheckBox>(dialog, "cbSaveProxy")->click();
        ok(dialog);
    });
    type("PROXY");
    EXPECT_FALSE(stored().contains("drafter"));
    EXPECT_EQ(GetLuSecretStore()->Read("Proxy_Network/Password"), std::nullopt);
}

/// What PROXY keeps is what the application's requests go through, from then on and in the next run.
TEST_F(NetworkProxy, TheRequestsOfTheApplicationGoThroughTheProxyKept)
{
    dialogs.operate<CLuDlgProxyDetail>([&](CLuDlgProxyDetail& dialog) {
        part<QComboBox>(dialog, "cbProxyType")->setCurrentIndex(CLuDlgProxyDetail::kSocks5);
        QTest::keyClicks(part<QLineEdit>(dialog, "leHost"), "proxy.example");
        QTest::keyClicks(part<QLineEdit>(dialog, "lePort"), "1080");
        QTest::keyClicks(part<QLineEdit>(dialog, "leUsername"), "drafter");
        QTest::keyClicks(part<QLineEdit>(dialog, "lePassword"), "secret");
        ok(dialog);
    });
    type("PROXY");
    // Used twice, on the proxy the command has just set and on the one rebuilt from what was kept.
    const auto isTheKeptOne = [](const QNetworkProxy& proxy) {
        EXPECT_EQ(proxy.type(), QNetworkProxy::Socks5Proxy);
        EXPECT_EQ(proxy.hostName(), "proxy.example");
        EXPECT_EQ(proxy.port(), 1080);
        EXPECT_EQ(proxy.user(), "drafter");
        EXPECT_EQ(proxy.password(), "secret");
    };
    isTheKeptOne(QNetworkProxy::applicationProxy());
    // Clears what the command set. Otherwise the second check would pass even if applyNetworkProxy
    // did nothing.
    QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
    workbench::applyNetworkProxy(); // as the next run starts
    isTheKeptOne(QNetworkProxy::applicationProxy());

    // Choosing no proxy has to replace the SOCKS proxy that is still set for the application at
    // this point.
    dialogs.operate<CLuDlgProxyDetail>([&](CLuDlgProxyDetail& dialog) {
        part<QComboBox>(dialog, "cbProxyType")->setCurrentIndex(CLuDlgProxyDetail::kNoProxy);
        ok(dialog);
    });
    type("PROXY");
    EXPECT_EQ(QNetworkProxy::applicationProxy().type(), QNetworkProxy::NoProxy);
}

} // namespace
