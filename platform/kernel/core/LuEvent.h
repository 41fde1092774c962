#pragma once

/// The types of the events that are posted to the main window. It hands each to the trackers of the event's document
/// as a message.
namespace LuEvent {

constexpr int kUpdateTrackers = 1257;
constexpr int kRestartGripToolTip = 1265;
constexpr int kRefreshProperties = 1268;
constexpr int kGripHoverElapsed = 1291;
/// Only repaints the trackers; dynamic input lets such an update pass by.
constexpr int kRepaintOnly = 1292;
/// Carries a CLuEventDataXrefGraphicsUpdated, which its receiver deletes.
constexpr int kXrefGraphicsUpdated = 1312;

} // namespace LuEvent
