#include "tables/LuClipDataConstr.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace CLuMimeInner {

namespace {

void writePath(char* field, const QString& path)
{
    // A path is cut to what the field takes with a terminator; the zeros that follow it in the field end it.
    const QVector<uint> units = path.toUcs4();
    const int stored = std::min<int>(units.size(), CLuClipDataConstr<wchar_t>::kMostPathBytes / 4);
    for (int unit = 0; unit < stored; ++unit)
        qToLittleEndian<quint32>(units[unit], field + 4 * unit);
}

} // namespace

CLuClipDataConstr<wchar_t>::CLuClipDataConstr(const CLuString& temporaryPath, const CLuString& sourcePath,
                                              const OdGePoint3d& insertionPoint)
{
    char* const record = m_bytes.data();
    writePath(record + kTemporaryPathAt, temporaryPath);
    writePath(record + kSourcePathAt, sourcePath);
    writePath(record + kVersionAt, QStringLiteral("R15"));
    qToLittleEndian<qint32>(1, record + kFirstFlagAt);
    qToLittleEndian<qint32>(1, record + kSecondFlagAt);
    const double coordinates[] = {insertionPoint.x, insertionPoint.y, insertionPoint.z};
    for (int axis = 0; axis < 3; ++axis)
        qToLittleEndian<quint64>(std::bit_cast<quint64>(coordinates[axis]), record + kInsertionPointAt + 8 * axis);
}

} // namespace CLuMimeInner
