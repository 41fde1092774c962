/*
 * Sets up the update feed from the preferences and starts it if they name a service. The address
 * and the version numbers are handed over in either case; the device id and token only before a
 * start.
 */
#include "workbench/host/UpdateFeed.h"

#include "files/feed/LuAutoUpdateManager.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSecretStore.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/services/LuUpdateOptions.h"

#include <QUuid>

namespace workbench {
namespace {

constexpr const char* kGroup = "app_cast";
constexpr const char* kDeviceKey = "DEVICE_ID";
constexpr const char* kTokenSecret = "app_cast/Token";

/// Made once for this installation and kept.
QString deviceId(CLuPreferences& preferences)
{
    QString id = preferences.ReadString(kGroup, kDeviceKey);
    // The new id is written back at once, so that later starts read the same one.
    if (id.isEmpty()) {
        id = QUuid::createUuid().toString(QUuid::WithoutBraces);
        preferences.Write(kGroup, kDeviceKey, OdResBuf::newRb(OdResBuf::kRtString, id));
    }
    return id;
}

} // namespace

void startUpdateFeed()
{
    CLuPreferences& preferences = *GetLuSystemServices()->GetPreferences();
    const QString address = preferences.ReadString(kGroup, kUpdateServicePreference);
    GetLuResources()->SetUpdateServiceUrl(address);
    GetLuResources()->SetProductVersion(0.1);
    GetLuUpdateOptions()->SetBuildNumbers({0, 1, 0, 0});
    // Without a service, no device id is made and the secret store is not read. A missing token is
    // passed as an empty string below.
    if (address.isEmpty())
        return;
    CLuAutoUpdateManager* manager = GetLuAutoUpdateManager();
    manager->SetHostIdAndToken(deviceId(preferences), GetLuSecretStore()->Read(kTokenSecret).value_or(QString()));
    manager->StartAppCast(false);
}

} // namespace workbench
