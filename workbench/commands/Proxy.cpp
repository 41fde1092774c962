#include "dialogs/network/LuDlgProxyDetail.h"
#include "kernel/commands/LuCommandContext.h"
#include "kernel/core/LuResult.h"
#include "kernel/input/LuUserIO.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSecretStore.h"
#include "kernel/services/LuSystemServices.h"
#include "workbench/host/CommandGroup.h"
#include "workbench/host/Feature.h"
#include "workbench/host/NetworkProxy.h"

#include <QtNetwork/QNetworkProxy>

namespace workbench {
namespace {

using namespace NetworkProxy;

OdResBufPtr integer(int value)
{
    return OdResBuf::newRb(OdResBuf::kRtInt32, value);
}

OdResBufPtr text(const QString& value)
{
    return OdResBuf::newRb(OdResBuf::kRtString, value);
}

/// Keeps the user name and password when the user chose to, and forgets them otherwise. A password field left empty
/// keeps the password that was saved, as the field always starts empty.
void keepCredentials(const CLuDlgProxyDetail& dialog, CLuUserIO& io)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    CLuSecretStore& secrets = *GetLuSecretStore();
    if (!CLuDlgProxyDetail::savesCredentials()) {
        preferences.Write(kSection, kUserKey, nullptr);
        secrets.Remove(kPasswordKey);
        return;
    }
    preferences.Write(kSection, kUserKey, text(dialog.getUsername()));
    if (dialog.getPassword().isEmpty())
        return;
    QString problem;
    if (secrets.Write(kPasswordKey, dialog.getPassword(), &problem) == CLuSecretStore::Kept::kSessionOnly) {
        io.PrintMessage(QObject::tr("No secret store is running (%1), so the proxy password is kept only until the "
                                    "application ends.")
                            .arg(problem));
    }
}

/// Asks for the network proxy, and keeps what the user gives.
int setProxy(CLuCommandContext& context)
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    CLuDlgProxyDetail dialog(false, GetLuSystemServices()->GetMainWindow());
    dialog.setTitle(QObject::tr("Network Proxy"));
    dialog.setDescription(QObject::tr("The proxy through which the application reaches the network."));
    dialog.setType(preferences.ReadInt(kSection, kTypeKey, CLuDlgProxyDetail::kNoProxy));
    dialog.setHost(preferences.ReadString(kSection, kHostKey));
    dialog.setPort(preferences.ReadInt(kSection, kPortKey));
    dialog.setUsername(preferences.ReadString(kSection, kUserKey));
    if (dialog.exec() != QDialog::Accepted)
        return LuResult::kCancel;

    preferences.Write(kSection, kTypeKey, integer(dialog.getType()));
    preferences.Write(kSection, kHostKey, text(dialog.getHost()));
    preferences.Write(kSection, kPortKey, integer(dialog.getPort()));
    keepCredentials(dialog, *context.GetUserIO());
    applyNetworkProxy();
    return LuResult::kNormal;
}

/// The proxy kept from an earlier run is used from the start; the one before is given back when the host stops.
const Feature proxy({.start = []() -> Feature::Held {
    const QNetworkProxy before = QNetworkProxy::applicationProxy();
    applyNetworkProxy();
    return std::shared_ptr<void>(nullptr, [before](void*) { QNetworkProxy::setApplicationProxy(before); });
}});

const CommandGroup group("Tools", {{"PROXY", "Network Proxy...",
                                    "Sets the proxy through which the application reaches the network, and keeps "
                                    "its password in the desktop's secret store",
                                    setProxy}});

} // namespace
} // namespace workbench
