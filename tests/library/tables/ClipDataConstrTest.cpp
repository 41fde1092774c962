/*
 * Pins the byte layout of the clipboard record by building one and reading its fields back at
 * fixed offsets. Characters are little-endian units of four bytes, so a path field of 260 units
 * fills 1040 bytes and the second path starts at 1040.
 */
#include "tables/LuClipDataConstr.h"

#include <QtEndian>

#include <gmock/gmock.h>

namespace {

using Record = CLuMimeInner::CLuClipDataConstr<wchar_t>;

/// The text of a path field up to its first zero unit, and whether the field holds one at all.
std::pair<QString, bool> pathIn(const QByteArray& record, int at)
{
    QVector<uint> units;
    // Without a zero in 260 units the field is unended and the result is false. The short field at
    // 2080 stops the loop early, as "R15" is followed by a zero at 2092.
    for (int unit = 0; unit < 260; ++unit) {
        const quint32 code = qFromLittleEndian<quint32>(record.constData() + at + 4 * unit);
        if (code == 0)
            return {QString::fromUcs4(units.constData(), units.size()), true};
        units << code;
    }
    return {QString::fromUcs4(units.constData(), units.size()), false};
}

TEST(ClipDataConstr, LaysOutTheRecordThatOtherProgramsRead)
{
    const QByteArray record = Record("/tmp/a1B2c3.dwg", "/home/drafter/plan é.dxf", OdGePoint3d(1.5, -2, 3)).bytes();
    ASSERT_EQ(record.size(), 2168);
    EXPECT_EQ(pathIn(record, 0), std::pair(QString("/tmp/a1B2c3.dwg"), true));
    EXPECT_EQ(pathIn(record, 1040), std::pair(QString("/home/drafter/plan é.dxf"), true));
    EXPECT_EQ(pathIn(record, 2080), std::pair(QString("R15"), true));
    EXPECT_EQ(qFromLittleEndian<qint32>(record.constData() + 2096), 1);
    EXPECT_EQ(qFromLittleEndian<qint32>(record.constData() + 2132), 1);
    const auto coordinate = [&](int axis) {
        return std::bit_cast<double>(qFromLittleEndian<quint64>(record.constData() + 2104 + 8 * axis));
    };
    EXPECT_EQ(coordinate(0), 1.5);
    EXPECT_EQ(coordinate(1), -2.0);
    EXPECT_EQ(coordinate(2), 3.0);
    // The first two gaps of four bytes put the doubles at 2104, a multiple of 8, and the integer
    // at 2132; the last 32 bytes close the record.
    for (const auto& [from, to] : {std::pair(2100, 2104), std::pair(2128, 2132), std::pair(2136, 2168)})
        EXPECT_EQ(record.mid(from, to - from), QByteArray(to - from, '\0')) << "reserved bytes at " << from;
}

TEST(ClipDataConstr, CutsALongPathToItsFirst256CharactersAndStillEndsIt)
{
    // This makes 300 characters. The first 256 are kept and a zero follows them, inside the 260
    // units of the field.
    const QString path = "/" + QString(299, 'p');
    const QByteArray record = Record(path, QString(255, 's'), OdGePoint3d()).bytes();
    EXPECT_EQ(pathIn(record, 0), std::pair(path.left(256), true));
    EXPECT_EQ(pathIn(record, 1040), std::pair(QString(255, 's'), true)) << "255 units fit whole";
    EXPECT_EQ(pathIn(record, 2080).first, "R15") << "nothing spills into the next field";
}

} // namespace
