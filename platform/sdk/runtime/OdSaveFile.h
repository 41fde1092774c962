#pragma once

#include <QSaveFile>
#include <QString>

#include <optional>

/// Puts a file written through a QSaveFile in place of the old one once its contents are on the disk, and otherwise
/// leaves the old file as it was. QSaveFile alone moves the new file into place even where the disk refused to hold
/// its contents, as a full disk does when they are written out: the old file would be lost to a shorter one.
/// Gives the reason it was not put in place; none when it was.
std::optional<QString> odCommitSaved(QSaveFile& file);
