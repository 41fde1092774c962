#pragma once

namespace workbench {

/// Points the update feed at the service of the preferences, if any, with this device's id and the token of the
/// secret store, and asks it once.
void startUpdateFeed();

/// Where the preferences keep the feed's address: group "app_cast", this key.
inline constexpr const char* kUpdateServicePreference = "UPDATE_SERVICE_URL";

} // namespace workbench
