// Drawings of another program saved here in the versions before R2000, which that program then reads: what an old
// version cannot hold is written as what it can, and shows as it showed.

#include "DxfFixture.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "support/sdk/DxfPeer.h"
#include "support/sdk/SourceTree.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using testing::HasSubstr;

class OlderVersionsPeer : public testing::Test {
protected:
    static void SetUpTestSuite() { s_peer = std::make_unique<DxfPeer>(sourcePath("tests/sdk/dxf/peer.py")); }
    static void TearDownTestSuite() { s_peer.reset(); }

    /// What the script printed; a failure of it, an audit that finds anything included, fails the test.
    static std::string peer(const QStringList& arguments) { return s_peer->run(arguments); }

    /// A drawing that the other program writes with one of its commands.
    OdDbDatabasePtr theirs(const QString& command)
    {
        const QString path = folder.filePath(command + ".dxf");
        peer({command, path});
        return opened(path);
    }

    static OdDbDatabasePtr opened(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const OdDbDatabasePtr database = odNew<OdDbDatabase>();
        const OdStringArray warnings = database->readFile(file.readAll(), path, {});
        EXPECT_TRUE(warnings.empty()) << warnings[0].toStdString();
        return database;
    }

    struct Saved {
        QString path;
        std::string messages;
    };

    Saved saved(const OdDbDatabasePtr& database, OdDb::DwgVersion version)
    {
        Saved result{folder.filePath(QString("ours-%1.dxf").arg(static_cast<int>(version))), {}};
        QFile file(result.path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const OdString& message : database->writeFile(file, OdDb::kDxf, version))
            result.messages += message.toStdString() + '\n';
        return result;
    }

    inline static std::unique_ptr<DxfPeer> s_peer;
    QTemporaryDir folder;
};

template <class T>
OdSmartPtr<T> firstOf(const OdDbDatabasePtr& database)
{
    for (const OdDbEntityPtr& entity : TestDrawing(database).entities()) {
        if (const OdSmartPtr<T> found = T::cast(entity))
            return found;
    }
    return {};
}

OdGeExtents3d extentsOf(const OdDbEntity& entity)
{
    OdGeExtents3d box;
    EXPECT_EQ(entity.getGeomExtents(box), eOk);
    return box;
}

TEST_F(OlderVersionsPeer, AToleranceFrameComesBackFromR13AndR14AtTheSizeOfItsStyleAsFromLaterVersions)
{
    // A dimension style keeps its sizes in every version, and the frame is drawn at them.
    const OdDbDatabasePtr drawing = theirs("framed");
    const OdDbFcfPtr frame = firstOf<OdDbFcf>(drawing);
    ASSERT_TRUE(frame);
    ASSERT_DOUBLE_EQ(frame->dimtxt(), 5);
    ASSERT_EQ(OdDmUtil::arrowName(frame->dimblk()).iCompare("ARCHTICK"), 0);
    const OdGeExtents3d before = extentsOf(*frame);

    for (const OdDb::DwgVersion version : {OdDb::kDwgR13, OdDb::kDwgR14, OdDb::kDwgR2004}) {
        SCOPED_TRACE(static_cast<int>(version));
        const Saved file = saved(drawing, version);
        EXPECT_THAT(peer({"pictures", file.path}), HasSubstr("'{\\\\Fgdt;j}%%v0.05%%vA in 5.0 with 0.25'"));
        const OdDbDatabasePtr reopened = opened(file.path);
        const OdDbFcfPtr again = firstOf<OdDbFcf>(reopened);
        ASSERT_TRUE(again);
        EXPECT_DOUBLE_EQ(again->dimtxt(), 5);
        EXPECT_DOUBLE_EQ(again->dimgap(), 1.5);
        EXPECT_EQ(OdDmUtil::arrowName(again->dimblk()).iCompare("ARCHTICK"), 0);
        const OdGeExtents3d after = extentsOf(*again);
        EXPECT_TRUE(after.contains(before, 1e-9) && before.contains(after, 1e-9));
    }
}

TEST(DxfOlderVersions, AStyleOfR12ToR14GivesItsSizesTolerancesAndArrowheadsToWhatItStyles)
{
    for (const QByteArray version : {"AC1009", "AC1012", "AC1014"}) {
        SCOPED_TRACE(version.toStdString());
        const dxf::Loaded drawing = dxf::load(
            dxf::header(version) + dxf::section("TABLES", "0 TABLE|2 DIMSTYLE|0 DIMSTYLE|2 Large|70 0|"
                                                          "5 ARCHTICK|40 2|48 0.25|71 1|140 5|147 1.5|0 ENDTAB"));
        const OdDbDimStyleTableRecordPtr style =
            drawing->findRecord(OdDb::Table::DimStyle, "Large").openAs<OdDbDimStyleTableRecord>();
        ASSERT_TRUE(style);
        EXPECT_DOUBLE_EQ(style->dimscale(), 2);
        EXPECT_DOUBLE_EQ(style->dimtm(), 0.25);
        EXPECT_TRUE(style->dimtol());
        EXPECT_DOUBLE_EQ(style->dimtxt(), 5);
        EXPECT_DOUBLE_EQ(style->dimgap(), 1.5);
        EXPECT_TRUE(style->dimblk());
    }
}

} // namespace
