// Save As in every version of the DXF rows, as text and as binary, of a drawing that another program wrote with every
// kind of entity it writes in that version; that program then reads our file.

#include "files/LuCommandSaveBase.h"
#include "files/LuFileSettings.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDatabase.h"
#include "sdk/database/OdDbEntity.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/dxf/unmodelled/OdDbUnmodelledRecord.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/geometry/OdGeConstants.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/DxfPeer.h"
#include "support/sdk/Entities.h"
#include "support/sdk/SourceTree.h"
#include "support/workbench/WorkbenchTest.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using Data = CLuFileData;

// Saves real drawings through the command line and has them read back twice, by this program and
// by the other one. A mistake that our reader and writer share would pass the first reading but
// not the second.
class SaveAsVersions : public WorkbenchTest {
protected:
    SaveAsVersions() { CLuFileSettings::SetSaveAsFormatIndex(0); }

    // The script is set up once for the whole suite and released after its last test, so the tests
    // share it and must not rely on a state left in it.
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
            // A record this program does not model carries the name it had in the file. Its class
            // name would not tell which entity it was, so that original name is used for the
            // comparison.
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
        // A binary DXF contains zero bytes, beginning with its header, and a text one has none. A
        // file that cannot be opened counts as not binary.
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
        // The file is named after their version, so R13, R14 and R15 share theirs-R2000.dxf and it
        // is written only once.
        const QString theirs = folder.filePath(QString("theirs-%1.dxf").arg(each.theirs));
        if (!QFile::exists(theirs))
            peer({"write", each.theirs, "asc", theirs});
        for (const bool binary : {false, true}) {
            SCOPED_TRACE(std::string(each.keyword) + (binary ? " binary" : " ASCII"));
            // Loaded afresh for each save, so whatever one save does to the drawing cannot
            // influence the next.
            const CLuDatabasePtr source = CLuDatabase::LoadFile(theirs);
            ASSERT_TRUE(source);
            const std::vector<std::string> before = kindsIn(source);
            // Without this an empty or failed drawing would pass, since two empty lists of kinds
            // are equal.
            ASSERT_GE(before.size(), 15u) << "the other program wrote its drawing";

            const QString ours = folder.filePath(QString("ours-%1-%2.dxf").arg(each.keyword, binary ? "bin" : "asc"));
            Data record(source->GetFilePath());
            // The answers choose DXF, then the version, then the form. B ends the options as
            // binary, while 16 sets the precision and ends them as ASCII. The last answer is the
            // full path, and this call also writes the file.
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
            // Read back from the file, so this shows the version that was written and not just the
            // one that was asked for.
            EXPECT_EQ(again->version(), each.version);
            const std::vector<std::string> after = kindsIn(again);
            const std::string listing = peer({"list", ours});
            // The lists are compared in order, so entities that come back in another sequence fail
            // as well.
            EXPECT_EQ(kindsListedBy(listing), after) << "both programs read the same entities";
            if (each.holdsAll) {
                EXPECT_EQ(after, before);
                // Every entity and every value of theirs, in a file their audit finds sound.
                peer({"compare", theirs, ours});
            } else {
                // What the version cannot hold is named, and all the rest is there.
                EXPECT_LT(after.size(), before.size());
                // Only the R13 case comes here: its source is an R2000 drawing, and the user must
                // be told what was left out.
                EXPECT_THAT(history(), testing::HasSubstr("cannot hold"));
            }
        }
    }
}

/// Each word of a text or a note, and of the notes that picture a table or a dimension.
std::set<std::string> wordsShownIn(const TestDrawing& drawing)
{
    // A set keeps each word once, so the comparison tells whether a word is shown at all, not how
    // often.
    std::set<std::string> words;
    const auto take = [&](const OdString& text) {
        for (const QString& word : QString(text).split(QRegularExpression("\\s+"), Qt::SkipEmptyParts))
            words.insert(word.toStdString());
    };
    // Dimensions and tables draw their text as notes inside a block, so their words are collected
    // there. A block that cannot be opened adds nothing.
    const auto takePicture = [&](OdDbObjectId block) {
        if (const auto picture = block.openAs<OdDbBlockTableRecord>()) {
            for (const OdDbObjectId id : picture->entityIds()) {
                if (const auto note = OdDbMText::cast(id.openAs<OdDbEntity>()))
                    take(note->text());
            }
        }
    };
    // Entities of other kinds, such as lines and hatches, carry no words here and are passed over.
    for (const OdDbEntityPtr& entity : drawing.entities()) {
        if (const auto note = OdDbMText::cast(entity))
            take(note->text());
        else if (const auto text = OdDbText::cast(entity))
            take(text->textString());
        else if (const auto dimension = OdDbDimension::cast(entity))
            takePicture(dimension->dimBlockId());
        else if (const auto table = OdDbTable::cast(entity))
            takePicture(table->blockTableRecord());
    }
    return words;
}

TEST_F(SaveAsVersions, ADrawingOfWhatTheCommandsMakeShowsEveryWordOfItsNotesTablesAndDimensionsInEachVersion)
{
    // A quarter circle of radius 5 around 0,30, from 0,35 to -5,30. Its length is 5 times half pi,
    // the 7.8540 that the arc dimension shows.
    drawing.add(makeArc({0, 30}, 5, kHalfPi, kPi));
    type("LINE", "0,0", "100,0", "", "CIRCLE", "150,0", "10", "POLYLINE", "200,0", "220,0", "220,20", "200,20", "C",
         "POLYLINE", "240,0", "260,0", "260,20", "240,20", "C", "SPLINE", "0,-80", "3,-78", "6,-81", "9,-79", "", "ARC",
         "300,0", "310,10", "320,0", "XLINE", "0,0", "1,1", "", "RAY", "0,0", "1,-1", "");
    // A hatch's boundary is found among what the view shows.
    zoomTo({-50, -120}, {300, 60});
    // The points 210,10 and 250,10 lie inside the two closed squares drawn above, which become the
    // boundaries.
    type("HATCH", "210,10", "", "HATCH", "Solid", "250,10", "");
    type("SIMPLENOTE", "5,5", "3", "0", "Single line", "");
    type("NOTE", "0,-40", "60,-60", "Bracket of steel", "");
    // A field shows the value of a variable. R12 is expected to store it as plain text, which the
    // history check below relies on.
    type("FIELD", R"(\AcVar filletrad \f "%lu2%pr1")", "1,-30");
    type("TABLE", "3", "2", "0,-100", "Parts", "");
    // The span from 0,0 to 100,0 gives the 100.0000 looked for below. In the same way the circle
    // of radius 10 gives R10.0000 and ⌀20.0000, and the angle between 10,0 and 0,10 gives 90°.
    type("DIMLINEAR", "0,0", "100,0", "50,20", "DIMALIGNED", "0,0", "100,0", "50,-15");
    type("DIMRADIUS", "160,0", "170,5", "DIMDIAMETER", "150,10", "165,15", "DIMARC", "0,35", "-8,38");
    type("DIMANGULAR", "", "0,0", "10,0", "0,10", "5,5", "DIMORDINATE", "100,0", "100,30");
    type("TOLERANCE", "{\\Fgdt;j}%%v0.1%%vA", "", "0,-20");
    // Taken before the first save, so a word that an earlier save removed from the open drawing
    // would be reported as missing in the later versions.
    const std::set<std::string> shown = wordsShownIn(drawing);
    // Makes sure that the commands really drew their text. Otherwise a command that failed would
    // leave fewer words to look for and the test would pass too easily.
    for (const char* word :
         {"Single", "line", "Bracket", "steel", "Parts", "100.0000", "R10.0000", "⌀20.0000", "⌒7.8540", "90°"})
        ASSERT_TRUE(shown.contains(word)) << word << " is not among " << testing::PrintToString(shown) << "\n"
                                          << history();

    for (const char* keyword : {"R12", "R13", "R14", "R15", "R18", "R21", "R24", "R27", "R32"}) {
        SCOPED_TRACE(keyword);
        const QString ours = folder.filePath(QString("commands-%1.dxf").arg(keyword));
        // The open drawing itself is saved for each version without being loaded again, but every
        // round starts with a new record.
        Data record(database()->GetFilePath());
        EXPECT_EQ(ask(
                      [&] {
                          OdSmartPtr<CLuDatabase> target(database());
                          return CLuCommandSaveBase::saveAs(target, io(), nullptr, record, false, false,
                                                            Data::kUnknown);
                      },
                      "DXF", "V", keyword, "16", QDir::toNativeSeparators(ours)),
                  LuResult::kNormal);
        // R12 is the first version saved, so the line in the history can only come from this save.
        if (QString(keyword) == "R12") {
            EXPECT_THAT(history(), testing::HasSubstr("1 text with fields as the values they show"));
        }
        // Read by the other program with a clean audit, showing every word.
        const QStringList theirs = QString::fromStdString(peer({"words", ours})).split('\n', Qt::SkipEmptyParts);
        std::set<std::string> seen;
        for (const QString& word : theirs)
            seen.insert(word.toStdString());
        std::vector<std::string> missing;
        // Both sets are sorted the same way, as the algorithm requires. Only words that were shown
        // and are not seen count; additional words in the other program's list are accepted.
        std::ranges::set_difference(shown, seen, std::back_inserter(missing));
        EXPECT_THAT(missing, testing::IsEmpty()) << theirs.join(' ').toStdString();
    }
}

} // namespace
