// Save As in every version of the DXF rows, as text and as binary, of a drawing that another program wrote with every
// kind of entity it writes in that version; that program then reads our file.

#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/DxfPeer.h"
#include "support/sdk/SourceTree.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using Data = CLuFileData;

class SaveAsVersions : public WorkbenchTest {
protected:
    SaveAsVersions() { CLuFileSettings::SetSaveAsFormatIndex(0); }

    static void SetUpTestSuite() { s_peer = std::make_unique<DxfPeer>(sourcePath("tests/sdk/dxf/peer.py")); }
    static void TearDownTestSuite() { s_peer.reset(); }

    /// What the script printed; a failure of it, an audit that finds anything included, fails the test.
    static std::string peer(const QStringList& arguments) { return s_peer->run(arguments); }

    inline static std::unique_ptr<DxfPeer> s_peer;

    /// The kinds of the model space's entities, in their order, as this program reads them.
    static std::vector<std::string> kindsIn(const CLuDatabasePtr& drawing)
    {
        std::vector<std::string> kinds;
        for (const OdDbEntityPtr& entity : TestDrawing(drawing).entities()) {
            const auto* kept = dynamic_cast<const OdDbUnmodelledRecord*>(entity.get());
            kinds.push_back((kept ? kept->originalDxfName() : entity->isA()->dxfName()).toStdString());
        }
        return kinds;
    }

    /// The same, as the other program lists them.
    static std::vector<std::string> kindsListedBy(const std::string& listing)
    {
        std::vector<std::string> kinds;
        for (const QString& line : QString::fromStdString(listing).split('\n', Qt::SkipEmptyParts))
            kinds.push_back(line.section('\'', 1, 1).toStdString());
        return kinds;
    }

    static bool isBinary(const QString& path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains('\0');
    }

    QTemporaryDir folder;
};

TEST_F(SaveAsVersions, EachVersionAsTextAndBinaryReopensWithItsRecordsAndIsSoundToAnotherReader)
{
    const struct {
        const char* keyword;
        const char* theirs; ///< The version the other program writes the drawing in.
        OdDb::DwgVersion version;
        bool holdsAll; ///< Whether our version holds every entity of theirs.
    } cases[] = {
        {"R12", "R12", OdDb::kDwgR12, true},     {"R13", "R2000", OdDb::kDwgR13, false},
        {"R14", "R2000", OdDb::kDwgR14, true},   {"R15", "R2000", OdDb::kDwgR2000, true},
        {"R18", "R2004", OdDb::kDwgR2004, true}, {"R21", "R2007", OdDb::kDwgR2007, true},
        {"R24", "R2010", OdDb::kDwgR2010, true}, {"R27", "R2013", OdDb::kDwgR2013, true},
        {"R32", "R2018", OdDb::kDwgR2018, true},
    };
    for (const auto& each : cases) {
        const QString theirs = folder.filePath(QString("theirs-%1.dxf").arg(each.theirs));
        if (!QFile::exists(theirs))
            peer({"write", each.theirs, "asc", theirs});
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::string(each.keyword) + (binary ? " binary" : " ASCII"));
            const CLuDatabasePtr source = CLuDatabase::LoadFile(theirs);
            ASSERT_TRUE(source);
            const std::vector<std::string> before = kindsIn(source);
            ASSERT_GE(before.size(), 15u) << "the other program wrote its drawing";

            const QString ours = folder.filePath(QString("ours-%1-%2.dxf").arg(each.keyword, binary ? "bin" : "asc"));
            Data record(source->GetFilePath());
            EXPECT_EQ(ask(
                          [&] {
                              OdSmartPtr<CLuDatabase> target(source.get());
                              return CLuCommandSaveBase::saveAs(target, io(), nullptr, record, false, false,
                                                                Data::kUnknown);
                          },
                          "DXF", "V", each.keyword, binary ? "B" : "16", QDir::toNativeSeparators(ours)),
                      LuResult::kNormal);
            ASSERT_TRUE(QFile::exists(ours));
            EXPECT_EQ(isBinary(ours), binary);
            EXPECT_EQ(record.GetFileType(), binary ? Data::kDxb : Data::kDxf);

            const CLuDatabasePtr again = CLuDatabase::LoadFile(ours);
            ASSERT_TRUE(again);
            EXPECT_EQ(again->version(), each.version);
            const std::vector<std::string> after = kindsIn(again);
            const std::string listing = peer({"list", ours});
            EXPECT_EQ(kindsListedBy(listing), after) << "both programs read the same entities";
            if (each.holdsAll) {
                EXPECT_EQ(after, before);
                // Every entity and every value of theirs, in a file their audit finds sound.
                peer({"compare", theirs, ours});
            } else {
                // What the version cannot hold is named, and all the rest is there.
                EXPECT_LT(after.size(), before.size());
                EXPECT_THAT(history(), testing::HasSubstr("cannot hold"));
            }
        }
    }
}

} // namespace
