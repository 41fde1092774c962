#pragma once

namespace workbench {

/// Where PROXY keeps the network proxy: its settings are preferences, its password a secret, which only the secret
/// store keeps.
namespace NetworkProxy {
constexpr const char* kSection = "Proxy_Network";
constexpr const char* kTypeKey = "Type";
constexpr const char* kHostKey = "Host";
constexpr const char* kPortKey = "Port";
constexpr const char* kUserKey = "User";
constexpr const char* kPasswordKey = "Proxy_Network/Password";
} // namespace NetworkProxy

/// Makes the proxy kept there the one through which every network request of the application goes.
void applyNetworkProxy();

} // namespace workbench
