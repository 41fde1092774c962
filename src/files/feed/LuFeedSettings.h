#pragma once

#include <QDate>
#include <QString>

/// The user's answers to the feed's messages, in the application's default settings store, where the next pass of
/// the feed reads them: the build to skip, the build and day of a reminder, and which messages were read.
namespace LuFeedSettings {

inline constexpr const char* kSkipBuild = "account/skipbuildnumber";
inline constexpr const char* kRemindBuild = "account/remindmebuildnumber";
inline constexpr const char* kRemindTime = "account/remindmetime";

/// Orders two builds part by part between the dots: as numbers where both parts are numbers, else as texts; a part
/// that one build lacks counts as 0. Negative, 0 or positive as `first` comes before, with or after `second`.
int compareBuilds(const QString& first, const QString& second);

/// The key under which the message with this id is marked read: "appcast/message42".
QString readKey(int id);
/// The reminder date that stands for "the next time the feed is asked".
QDate nextTimeMarker();

} // namespace LuFeedSettings
