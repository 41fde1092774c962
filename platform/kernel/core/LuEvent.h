#pragma once

/// The types of the events that are posted to the main window. It hands each to the trackers of the event's document
/// as a message.
namespace LuEvent {

constexpr int kUpdateTrackers = 1257;
/// Told to a text edited in place when a line waits on the command line: the edit gives way to it.
constexpr int kCommandLineToken = 1264;
constexpr int kRestartGripToolTip = 1265;
constexpr int kRefreshProperties = 1268;
constexpr int kGripHoverElapsed = 1291;
/// Accepts the text edited in place; the edit itself takes it before the main window does.
constexpr int kCommitEdit = 1294;
/// Only repaints the trackers; dynamic input lets such an update pass by.
constexpr int kRepaintOnly = 1292;
/// Carries a CLuEventDataXrefGraphicsUpdated, which its receiver deletes.
constexpr int kXrefGraphicsUpdated = 1312;

} // namespace LuEvent
