/*
 * Reads the proxy settings from the preferences and the password from the secret store, and
 * installs them as Qt's application proxy. A type that names no proxy kind turns the proxy off.
 */
#include "workbench/host/NetworkProxy.h"

#include "dialogs/network/LuDlgProxyDetail.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSecretStore.h"
#include "kernel/services/LuSystemServices.h"

#include <QtNetwork/QNetworkProxy>

#include <algorithm>
#include <array>

namespace workbench {

namespace {

/// The proxy kinds of the dialog's types, in their order.
constexpr std::array kProxyTypes = {QNetworkProxy::NoProxy, QNetworkProxy::Socks5Proxy, QNetworkProxy::HttpProxy,
                                    QNetworkProxy::HttpCachingProxy, QNetworkProxy::FtpCachingProxy};

} // namespace

void applyNetworkProxy()
{
    using namespace NetworkProxy;
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    const int type = preferences.ReadInt(kSection, kTypeKey, CLuDlgProxyDetail::kNoProxy);
    // The stored type becomes an index into kProxyTypes below. With five entries 4 is the last
    // valid one, so 5 ends here too.
    if (type <= CLuDlgProxyDetail::kNoProxy || type >= static_cast<int>(kProxyTypes.size())) {
        QNetworkProxy::setApplicationProxy(QNetworkProxy(QNetworkProxy::NoProxy));
        return;
    }
    // Clamped before the cast to 16 bits, where 70000 would wrap round to 4464; it becomes 65535
    // instead.
    const int port = std::clamp(preferences.ReadInt(kSection, kPortKey), 0, 65535);
    QNetworkProxy proxy(kProxyTypes[type], preferences.ReadString(kSection, kHostKey), static_cast<quint16>(port));
    proxy.setUser(preferences.ReadString(kSection, kUserKey));
    // No stored password counts as an empty one.
    proxy.setPassword(GetLuSecretStore()->Read(kPasswordKey).value_or(QString()));
    QNetworkProxy::setApplicationProxy(proxy);
}

} // namespace workbench
