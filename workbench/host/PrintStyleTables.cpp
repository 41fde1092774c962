/*
 * Fills the user's print style folder with the shipped tables that it lacks. The shipped folder is
 * found through one table known to be in it, and both .ctb and .stb files are taken from there.
 */
#include "workbench/host/PrintStyleTables.h"

#include "kernel/services/LuSystemServices.h"

#include <QDir>
#include <QFile>

namespace workbench {

QStringList installPrintStyleTables()
{
    CLuSystemServices& services = *GetLuSystemServices();
    const QString shipped = QFileInfo(services.FindFile("plotstyles/Default.stb")).absolutePath();
    const QDir target(services.GetPrintStyleFolder());
    if (shipped.isEmpty() || !QDir().mkpath(target.path()))
        return {};
    QStringList copied;
    for (const QString& name : QDir(shipped).entryList({"*.ctb", "*.stb"}, QDir::Files)) {
        const QString path = target.filePath(name);
        // A table that is there already and one that fails to copy are both passed over, and
        // neither is reported as copied.
        if (target.exists(name) || !QFile::copy(QDir(shipped).filePath(name), path))
            continue;
        // An installed copy of the application may ship them read-only; the user's own must take edits.
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
        copied << name;
    }
    return copied;
}

} // namespace workbench
