/*
 * Resolves against the variable's folder; an absolute path comes back unchanged.
 */
#include "support/sdk/SourceTree.h"

#include <QDir>

QString sourcePath(const QString& inTree)
{
    return QDir(qEnvironmentVariable("LU_SOURCE_DIR", LU_BUILT_FROM)).filePath(inTree);
}
