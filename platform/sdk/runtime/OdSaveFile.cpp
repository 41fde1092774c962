/*
 * Flushes, syncs and commits in that order, stopping at the first step that fails.
 */
#include "sdk/runtime/OdSaveFile.h"

#include <cerrno>
#include <cstring>

#include <unistd.h>

std::optional<QString> odCommitSaved(QSaveFile& file)
{
    std::optional<QString> refused;
    // flush only passes Qt's buffer to the system; fdatasync would miss anything still in that
    // buffer.
    if (!file.flush())
        refused = file.errorString();
    else if (::fdatasync(file.handle()) != 0)
        refused = QString::fromLocal8Bit(std::strerror(errno));
    if (refused) {
        // The temporary file goes with the QSaveFile.
        file.cancelWriting();
        return refused;
    }
    if (!file.commit())
        return file.errorString();
    return std::nullopt;
}
