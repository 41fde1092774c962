// Drawings of another program saved here in the versions before R2000, which that program then reads: what an old
// version cannot hold is written as what it can, and shows as it showed.

#include "DxfFixture.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/dxf/writing/OdDxfStandIns.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbEllipse.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/DxfPeer.h"
#include "support/sdk/SourceTree.h"

#include <QFile>
#include <QTemporaryDir>

#include <memory>
#include <set>

namespace {

using testing::HasSubstr;
using testing::Not;

// Sends drawings back and forth between a script that stands for another program and the library
// under test. The script writes a DXF file, the library opens it, some tests add entities, and the
// result is saved in an old version. The script then audits and lists that file, while the library
// opens it again to compare it, entity by entity and mostly by handle, with the drawing still in
// memory. One script runner serves the whole suite, but each test has its own temporary folder for
// the files. The last test needs neither: it loads a small file composed in the code.
class OlderVersionsPeer : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the runner exists by the time peer()
    // dereferences it.
    static void SetUpTestSuite() { s_peer = std::make_unique<DxfPeer>(sourcePath("tests/sdk/dxf/peer.py")); }
    // Released with the suite rather than at program exit; a repeated run of the suite makes a new
    // one in the set-up.
    static void TearDownTestSuite() { s_peer.reset(); }

    /// What the script printed; a failure of it, an audit that finds anything included, fails the test.
    static std::string peer(const QStringList& arguments) { return s_peer->run(arguments); }

    /// A drawing that the other program writes with one of its commands.
    OdDbDatabasePtr theirs(const QString& command)
    {
        // The command is also the file's name, "unheld" giving unheld.dxf, so a test that gives
        // the same command twice writes over its first file.
        const QString path = folder.filePath(command + ".dxf");
        peer({command, path});
        return opened(path);
    }

    // Checks with EXPECT because a function that returns a value cannot use ASSERT: after a
    // failure the caller still gets a database, perhaps an empty one.
    static OdDbDatabasePtr opened(const QString& path)
    {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
        const OdDbDatabasePtr database = odNew<OdDbDatabase>();
        const OdStringArray warnings = database->readFile(file.readAll(), path, {});
        // The text after << is evaluated only when the check fails, so warnings[0] is not touched
        // while the array is empty.
        EXPECT_TRUE(warnings.empty()) << warnings[0].toStdString();
        return database;
    }

    // The path goes to the script and to opened(). The messages are joined, each closed by a
    // newline, so an expected text must end in one too, and a save without messages gives an empty
    // string.
    struct Saved {
        QString path;
        std::string messages;
    };

    // The version's number is in the file name, so one test can save in several versions side by
    // side; saving twice in the same one overwrites.
    Saved saved(const OdDbDatabasePtr& database, OdDb::DwgVersion version)
    {
        Saved result{folder.filePath(QString("ours-%1.dxf").arg(static_cast<int>(version))), {}};
        QFile file(result.path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        for (const OdString& message : database->writeFile(file, OdDb::kDxf, version))
            result.messages += message.toStdString() + '\n';
        // The local QFile closes as the function returns, which flushes the file before the script
        // or opened() reads it.
        return result;
    }

    inline static std::unique_ptr<DxfPeer> s_peer;
    // Not static, unlike the runner: a fixture object is made for each test, and the folder is
    // deleted with it.
    QTemporaryDir folder;
};

// Gives the first entity of the class, or of one derived from it, in the drawing's order, and a
// null pointer when there is none, so callers assert the result before using it.
template <class T>
OdSmartPtr<T> firstOf(const OdDbDatabasePtr& database)
{
    for (const OdDbEntityPtr& entity : TestDrawing(database).entities()) {
        if (const OdSmartPtr<T> found = T::cast(entity))
            return found;
    }
    return {};
}

// When the entity has no extents the test fails but goes on, with the box as it was constructed.
OdGeExtents3d extentsOf(const OdDbEntity& entity)
{
    OdGeExtents3d box;
    EXPECT_EQ(entity.getGeomExtents(box), eOk);
    return box;
}

/// A table of two by two, each cell a word, placed beside the other program's entities.
OdDbObjectId addTable(const OdDbDatabasePtr& database)
{
    const OdDbTablePtr table = OdDbTable::createObject();
    table->setDatabaseDefaults(database);
    // The size comes before the heights, widths and words, which need their rows and columns to
    // exist.
    table->setSize(2, 2);
    table->setPosition({100, 50, 0});
    const char* words[2][2] = {{"Part", "Size"}, {"Bolt", "M8"}};
    for (int row = 0; row < 2; ++row) {
        table->setRowHeight(row, 4);
        for (int column = 0; column < 2; ++column) {
            table->setColumnWidth(column, 20);
            table->setTextString(row, column, 0, words[row][column]);
        }
    }
    TestDrawing drawing(database);
    return drawing.add(table);
}

/// A text 2.5 high on paper, annotative at 1:1 and at 1:50, which the drawing shows.
OdDbObjectId addAnnotativeText(const OdDbDatabasePtr& database)
{
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("Label");
    made->setHeight(2.5);
    made->setPosition({100, 100, 0});
    // The other program's drawing lists no scales.
    OdDbObjectContextCollection scales(*database);
    for (const auto& [name, units] : {std::pair{"1:1", 1.0}, {"1:50", 50.0}}) {
        // A scale already listed under the name is used as it is instead of being added a second
        // time.
        if (scales.hasContext(name))
            continue;
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
        scale->setName(name);
        scale->setPaperUnits(1);
        scale->setDrawingUnits(units);
        odCheck(scales.addContext(scale));
    }
    // The order matters from here on. The text becomes annotative while 1:1 is current, which
    // gives it that scale with its height of 2.5; 1:50 is then added by name and made current
    // last, so the drawing shows the text at 2.5 × 50 = 125.
    database->setCannoscale(scales.getContext("1:1"));
    TestDrawing drawing(database);
    const OdDbObjectId text = drawing.add(made);
    const OdDbObjectPtr object = text.safeOpenObject(OdDb::kForWrite);
    object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
    object->queryX<OdDbObjectContextInterface>()->addContext(object, *scales.getContext("1:50"));
    database->setCannoscale(scales.getContext("1:50"));
    return text;
}

TEST_F(OlderVersionsPeer, WhatR12ToR14CannotHoldIsWrittenAsWhatTheyHoldAndShowsAsItShowed)
{
    const OdDbDatabasePtr drawing = theirs("unheld");
    const OdDbObjectId table = addTable(drawing);
    // The table must have a picture before anything is saved, as every case below expects a
    // reference to it.
    ASSERT_TRUE(OdDxfStandIns::pictureBlock(*table.openAs<OdDbEntity>()));
    const OdDbObjectId label = addAnnotativeText(drawing);
    // The ending shared by all three messages, with the newline that saved() puts after each.
    const std::string roundTrip =
        ". Opened again they are what they were written as: a round trip through this version is not lossless.\n";
    // The newer the version, the less is replaced: R13 holds the tolerance frame itself, and R14
    // the hatches as well, while the table and the arc dimension become pictures in all three.
    const struct {
        OdDb::DwgVersion version;
        std::string message;
        /// Of the entities of the model, the kinds written as references to their pictures.
        std::set<std::string> pictured;
    } cases[] = {
        {OdDb::kDwgR12,
         "A file of version AC1009 holds 2 notes written as texts, 1 multiline attribute as a single-line one, "
         "1 table, 3 hatches, 1 tolerance frame and 1 dimension as their pictures, 1 annotative object at the "
         "current scale alone",
         {"ACAD_TABLE", "HATCH", "TOLERANCE", "ARC_DIMENSION"}},
        {OdDb::kDwgR13,
         "A file of version AC1012 holds 1 multiline attribute as a single-line one, 1 table, 3 hatches and "
         "1 dimension as their pictures",
         {"ACAD_TABLE", "HATCH", "ARC_DIMENSION"}},
        {OdDb::kDwgR14,
         "A file of version AC1014 holds 1 multiline attribute as a single-line one, 1 table and 1 dimension as "
         "their pictures",
         {"ACAD_TABLE", "ARC_DIMENSION"}},
    };
    // The same drawing in memory is saved three times and compared after each, so a save that
    // altered it would show in the cases that follow.
    for (const auto& each : cases) {
        SCOPED_TRACE(static_cast<int>(each.version));
        const Saved file = saved(drawing, each.version);
        // Compares the whole output, so an additional message, such as one for something left out,
        // fails too.
        EXPECT_EQ(file.messages, each.message + roundTrip);

        // Every word that the drawing shows, to the other program too, in a file its audit finds sound.
        const std::string listing = peer({"pictures", file.path});
        for (const char* word :
             {"First line", "red", "Part", "Size", "Bolt", "M8", "0.1", "1570.8", "Two lines", "Inside a block"})
            EXPECT_THAT(listing, HasSubstr(word));
        // The literal stands for two backslashes and a P, because the listing prints each
        // backslash of a text doubled.
        EXPECT_THAT(listing, Not(HasSubstr("\\\\P"))) << "no note's codes in a text";

        const OdDbDatabasePtr reopened = opened(file.path);
        // The label is found by its handle, which the save must therefore keep.
        EXPECT_DOUBLE_EQ(reopened->getOdDbObjectId(label.getHandle()).openAs<OdDbText>()->height(), 125)
            << "the height at the scale shown";
        int pictures = 0;
        for (const OdDbEntityPtr& entity : TestDrawing(drawing).entities()) {
            const std::string kind = entity->isA()->dxfName().toStdString();
            if (!each.pictured.contains(kind))
                continue;
            SCOPED_TRACE(kind);
            ++pictures;
            const auto reference =
                OdDbBlockReference::cast(reopened->getOdDbObjectId(entity->getDbHandle()).openObject());
            ASSERT_TRUE(reference) << "the reference takes the handle of what it stands for";
            // The cast also accepts classes derived from a block reference, as a table's is, so
            // the exact class is compared to show that a plain reference came back.
            EXPECT_EQ(reference->isA(), OdDbBlockReference::desc());
            const OdGeExtents3d before = extentsOf(*entity);
            const OdGeExtents3d after = extentsOf(*reference);
            // Each box holding the other within the tolerance means that the two are equal within
            // it.
            EXPECT_TRUE(after.contains(before, 1e-6) && before.contains(after, 1e-6));
            if (const OdDbHatchPtr hatch = OdDbHatch::cast(entity); hatch && hatch->gradientShownColor()) {
                const auto picture = reference->blockTableRecord().openAs<OdDbBlockTableRecord>();
                ASSERT_TRUE(picture);
                // A version without true colours keeps the index nearest the gradient's first colour, 200, 10, 10.
                constexpr int kNearestIndex = 12;
                // Without this an empty picture would pass, since the loop below would check
                // nothing.
                ASSERT_FALSE(picture->entityIds().empty());
                for (const OdDbObjectId part : picture->entityIds())
                    EXPECT_EQ(part.openAs<OdDbEntity>()->color().colorIndex(), kNearestIndex);
            }
        }
        // The set names a kind once, but the drawing has three hatches, hence two more where they
        // are pictured: 4 + 2 = 6 for R12, 3 + 2 = 5 for R13 and 2 for R14.
        EXPECT_EQ(pictures, std::ssize(each.pictured) + (each.pictured.contains("HATCH") ? 2 : 0)) << "three hatches";
    }
}

// R12 has no ellipses and no splines: each is written as a reference, under its own handle, to a block of chords
// that run along it from its start to its end, and the other program reads the file with a clean audit.
TEST_F(OlderVersionsPeer, AnEllipseAndASplineAreWrittenToR12AsChordsAlongThem)
{
    const QString path = folder.filePath("theirs.dxf");
    peer({"write", "R2018", "asc", path});
    const OdDbDatabasePtr database = opened(path);
    const Saved ours = saved(database, OdDb::kDwgR12);
    // Entities left out are named by their type in the messages, so neither name may appear; the
    // curves are counted among the pictures instead.
    EXPECT_THAT(ours.messages, Not(HasSubstr("ELLIPSE")));
    EXPECT_THAT(ours.messages, Not(HasSubstr("SPLINE")));
    EXPECT_THAT(ours.messages, HasSubstr("other entities as their pictures"));
    // The listing itself is not needed: peer() fails the test if the script's audit finds
    // anything.
    peer({"list", ours.path});

    QFile file(ours.path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const OdDbDatabasePtr again = odNew<OdDbDatabase>();
    again->readFile(file.readAll(), ours.path, {});
    int curves = 0;
    for (const OdDbEntityPtr& entity : TestDrawing(database).entities()) {
        if (!entity->isKindOf(OdDbEllipse::desc()) && !entity->isKindOf(OdDbSpline::desc()))
            continue;
        ++curves;
        // The cast is sound because the check above lets only ellipses and splines through, and
        // both are curves.
        const OdDbCurve& curve = static_cast<const OdDbCurve&>(*entity);
        SCOPED_TRACE(entity->isA()->dxfName().toStdString() + " " + entity->getDbHandle().ascii().toStdString());
        const OdDbBlockReferencePtr reference =
            OdDbBlockReference::cast(again->getOdDbObjectId(entity->getDbHandle()).openObject());
        ASSERT_TRUE(reference);
        const OdDbBlockTableRecordPtr block = reference->blockTableRecord().openObject();
        ASSERT_TRUE(block);
        OdGePoint3d along;
        // The point reached so far, which begins at the curve's start and moves to the end of each
        // chord in turn.
        ASSERT_EQ(curve.getStartPoint(along), eOk);
        for (const OdDbObjectId id : block->entityIds()) {
            const OdDbLinePtr chord = OdDbLine::cast(id.openObject());
            ASSERT_TRUE(chord);
            // A gap, a reversed chord or one out of order fails here. The block's coordinates are
            // compared with the curve's directly, so the chords must lie in the block where the
            // curve lies in the model.
            EXPECT_LT(chord->startPoint().distanceTo(along), 1e-9);
            along = chord->endPoint();
            OdGePoint3d closest;
            ASSERT_EQ(curve.getClosestPointTo(along, closest), eOk);
            EXPECT_LT(closest.distanceTo(along), 1e-9);
        }
        OdGePoint3d end;
        ASSERT_EQ(curve.getEndPoint(end), eOk);
        EXPECT_LT(along.distanceTo(end), 1e-9);
        // Only the ends of the chords are checked against the curve, so a single chord from start
        // to end would pass all the above; the count rules out so coarse a picture.
        EXPECT_GT(block->entityIds().size(), 16u);
    }
    // Shows that the loop found the curves at all, as it would pass on a drawing without any.
    EXPECT_EQ(curves, 3);
}

TEST_F(OlderVersionsPeer, AToleranceFrameComesBackFromR13AndR14AtTheSizeOfItsStyleAsFromLaterVersions)
{
    // A dimension style keeps its sizes in every version, and the frame is drawn at them.
    const OdDbDatabasePtr drawing = theirs("framed");
    const OdDbFcfPtr frame = firstOf<OdDbFcf>(drawing);
    ASSERT_TRUE(frame);
    // The style's values are confirmed in the script's drawing first, so that a failure further
    // down is one of saving or reading.
    ASSERT_DOUBLE_EQ(frame->dimtxt(), 5);
    ASSERT_EQ(OdDmUtil::arrowName(frame->dimblk()).iCompare("ARCHTICK"), 0);
    const OdGeExtents3d before = extentsOf(*frame);

    // R2004 stands for the later versions, and must give the same results as the two old ones.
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
        EXPECT_EQ(OdDmUtil::arrowName(again->dimblk1()).iCompare("DOT"), 0);
        EXPECT_EQ(OdDmUtil::arrowName(again->dimblk2()).iCompare("OPEN"), 0);
        const OdGeExtents3d after = extentsOf(*again);
        EXPECT_TRUE(after.contains(before, 1e-9) && before.contains(after, 1e-9));
    }
}

TEST(DxfOlderVersions, AStyleOfR12ToR14GivesItsSizesTolerancesAndArrowheadsToWhatItStyles)
{
    for (const QByteArray version : {"AC1009", "AC1012", "AC1014"}) {
        SCOPED_TRACE(version.toStdString());
        // In a DIMSTYLE record group 5 is the name of an arrowhead, not a handle as in other
        // records. Here 5, 6 and 7 give dimblk, dimblk1 and dimblk2, 40 the scale, 48 the lower
        // tolerance, 71 the tolerance switch, 140 the text height and 147 the gap. The text
        // defines no blocks, so the arrowheads must be found from their names alone.
        const dxf::Loaded drawing = dxf::load(
            dxf::header(version) + dxf::section("TABLES", "0 TABLE|2 DIMSTYLE|0 DIMSTYLE|2 Large|70 0|"
                                                          "5 ARCHTICK|6 DOT|7 OPEN|40 2|48 0.25|71 1|140 5|147 1.5|"
                                                          "0 ENDTAB"));
        const OdDbDimStyleTableRecordPtr style =
            drawing->findRecord(OdDb::Table::DimStyle, "Large").openAs<OdDbDimStyleTableRecord>();
        ASSERT_TRUE(style);
        EXPECT_DOUBLE_EQ(style->dimscale(), 2);
        EXPECT_DOUBLE_EQ(style->dimtm(), 0.25);
        EXPECT_TRUE(style->dimtol());
        EXPECT_DOUBLE_EQ(style->dimtxt(), 5);
        EXPECT_DOUBLE_EQ(style->dimgap(), 1.5);
        // The names are compared without regard to case.
        EXPECT_EQ(OdDmUtil::arrowName(style->dimblk()).iCompare("ARCHTICK"), 0);
        EXPECT_EQ(OdDmUtil::arrowName(style->dimblk1()).iCompare("DOT"), 0);
        EXPECT_EQ(OdDmUtil::arrowName(style->dimblk2()).iCompare("OPEN"), 0);
    }
}

} // namespace
