/*
 * Splits the last used template into folder and name if the file still exists, and otherwise looks
 * for the same file name in the template folder. Without a profile, both outputs stay as they
 * were.
 */
#include "core/files/LuTemplatePath.h"

#include "kernel/services/LuProfile.h"
#include "kernel/services/LuSystemServices.h"

#include <QDir>

void GetLastNewFileTemplatePath(CLuProfile* profile, CLuString& folder, CLuString& fileName)
{
    if (!profile)
        return;
    const QFileInfo last(profile->lastTemplatePath);
    if (last.isFile()) {
        folder = last.absolutePath() + QDir::separator();
        fileName = last.fileName();
        return;
    }

    const QFileInfo templates(profile->templateFolder.isEmpty() ? QDir::currentPath() : profile->templateFolder);
    // Should the setting name a file rather than a folder, the folder containing it is taken.
    const QString path = templates.isDir() ? QDir(templates.filePath()).absolutePath() : templates.absolutePath();
    folder = QDir::toNativeSeparators(path + QDir::separator());
    const bool found =
        !last.fileName().isEmpty() && !GetLuSystemServices()->FindFile(folder + last.fileName()).isEmpty();
    fileName = found ? last.fileName() : QString();
}
