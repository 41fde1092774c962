// Exchanges drawings with ezdxf, in both directions.

#include "DxfFixture.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDrawOrder.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/DxfPeer.h"
#include "support/sdk/ForeignTable.h"
#include "support/sdk/SourceTree.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>

namespace {

// Fixture for round trips between this SDK and ezdxf. The tests share the one script runner but
// each gets a temporary folder of its own. Typically a test has the script write a drawing to
// m_theirs, reads it here, saves it to m_ours and has the script judge the copy; others start from
// a drawing made here, or use the script only for its input.
class Peer : public testing::Test {
protected:
    // Runs once before the first test of the suite, so the peer is set up a single time and
    // reused; the matching tear-down lets it go after the last one.
    static void SetUpTestSuite() { s_peer = std::make_unique<DxfPeer>(sourcePath("tests/sdk/dxf/peer.py")); }
    static void TearDownTestSuite() { s_peer.reset(); }

    /// What the script printed; a failure of it fails the test.
    static std::string run(const QStringList& arguments) { return s_peer->run(arguments); }

    /// How many records of a type an ASCII file has.
    static int records(const QString& path, const QByteArray& type)
    {
        // An ASCII DXF file is a run of line pairs, a group code and then its value, and a record
        // starts at a pair whose code is 0 and whose value is the type. A file that cannot be
        // opened gives no lines and so counts 0.
        QFile file(path);
        const QByteArrayList lines = file.open(QIODevice::ReadOnly) ? file.readAll().split('\n') : QByteArrayList();
        int count = 0;
        // Stepping by two keeps the index on code lines, so a value that happens to be "0" is not
        // taken for a code. Trimming drops the padding before codes and a carriage return left by
        // the split.
        for (int index = 0; index + 1 < lines.size(); index += 2)
            count += lines[index].trimmed() == "0" && lines[index + 1].trimmed() == type;
        return count;
    }

    // Shared by the tests of the suite and valid just between SetUpTestSuite and
    // TearDownTestSuite; run() dereferences it without a check.
    inline static std::unique_ptr<DxfPeer> s_peer;
    // Must stay declared before the two paths: members are initialised in the order of their
    // declaration, and both paths ask this folder for theirs. The folder goes with the fixture and
    // takes the files along.
    QTemporaryDir m_folder;
    QString m_theirs = m_folder.filePath("theirs.dxf");
    QString m_ours = m_folder.filePath("ours.dxf");
};

TEST_F(Peer, FindsAllThatItWroteInOurCopy)
{
    // name and form tell the script what to write, version is what the reader must then report,
    // and copyType is the form of our copy. The two forms differ in some cases, so that an ASCII
    // drawing is also saved as binary and the other way round.
    const struct {
        const char* name;
        const char* form;
        OdDb::DwgVersion version;
        OdDb::SaveType copyType;
    } cases[] = {
        {"R12", "asc", OdDb::kDwgR12, OdDb::kDxf},     {"R12", "bin", OdDb::kDwgR12, OdDb::kDxb},
        {"R2000", "bin", OdDb::kDwgR2000, OdDb::kDxf}, {"R2007", "asc", OdDb::kDwgR2007, OdDb::kDxb},
        {"R2018", "asc", OdDb::kDwgR2018, OdDb::kDxf},
    };
    for (const auto& [name, form, version, copyType] : cases) {
        SCOPED_TRACE(std::string(name) + ' ' + form);
        run({"write", name, form, m_theirs});

        // The nested scope of the loop gives each case a new, empty database; only the files at
        // the two paths are overwritten from case to case.
        const TestDrawing drawing(odNew<OdDbDatabase>());
        EXPECT_THAT(drawing->readFile(m_theirs), testing::IsEmpty());
        EXPECT_EQ(drawing->version(), version);
        EXPECT_EQ(drawing->get(OdVar::LTSCALE), 2.5);
        // The current layer is compared by object id with the layer of the first entity, and the
        // next check then tests that layer's name, whose umlaut has to survive the encoding of
        // each version.
        EXPECT_EQ(drawing->get(OdVar::CLAYER), drawing.entities().at(0)->layerId());
        EXPECT_EQ(drawing.entities().at(0)->layer(), "Wände");

        // The copy is of R2000 at the oldest: an R12 drawing is raised to R2000, while an R2018
        // one stays R2018. This relies on the version enumerators rising with age of release.
        // Copies in older versions are the matter of the next test.
        drawing->writeFile(m_ours, copyType, std::max(version, OdDb::kDwgR2000));
        run({"compare", m_theirs, m_ours});
    }
}

TEST_F(Peer, FindsAllThatItWroteInOurCopiesOfOlderVersions)
{
    // Here the version belongs to the copy and not to the source: R12 stays R12, while the R2000
    // drawings are taken down to R14, each in both forms.
    const struct {
        const char* name;
        const char* form;
        OdDb::DwgVersion copyVersion;
        OdDb::SaveType copyType;
    } cases[] = {
        {"R12", "asc", OdDb::kDwgR12, OdDb::kDxf},
        {"R12", "bin", OdDb::kDwgR12, OdDb::kDxb},
        {"R2000", "asc", OdDb::kDwgR14, OdDb::kDxf},
        {"R2000", "bin", OdDb::kDwgR14, OdDb::kDxb},
    };
    for (const auto& [name, form, copyVersion, copyType] : cases) {
        SCOPED_TRACE(std::string(name) + ' ' + form);
        run({"write", name, form, m_theirs});
        const TestDrawing drawing(odNew<OdDbDatabase>());
        EXPECT_THAT(drawing->readFile(m_theirs), testing::IsEmpty());
        // The writer returns a list of what it could not keep as it was. Empty means that going
        // down to this version cost nothing it would report, which R13 in the next test cannot
        // offer.
        EXPECT_THAT(drawing->writeFile(m_ours, copyType, copyVersion), testing::IsEmpty());
        run({"compare", m_theirs, m_ours});

        // The copy also has to be readable here. Its version shows that the file was really
        // written in the older format, and the number of entities that none was lost or split on
        // the way.
        const TestDrawing again(odNew<OdDbDatabase>());
        EXPECT_THAT(again->readFile(m_ours), testing::IsEmpty());
        EXPECT_EQ(again->version(), copyVersion);
        EXPECT_EQ(again.entities().size(), drawing.entities().size());
    }
}

TEST_F(Peer, FindsWhatR13HoldsSoundAndAPolylineInPlaceOfALightweightOne)
{
    run({"write", "R2000", "asc", m_theirs});
    const TestDrawing drawing(odNew<OdDbDatabase>());
    EXPECT_THAT(drawing->readFile(m_theirs), testing::IsEmpty());
    // R13 cannot hold everything this R2000 drawing has, so the writer is expected to report it in
    // two entries, the hatches in the second one.
    const OdStringArray leftOut = drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR13);
    // An assertion and not an expectation, since the next lines index both entries and would read
    // past the end of a shorter list.
    ASSERT_EQ(leftOut.size(), 2u);
    EXPECT_THAT(leftOut[0].toStdString(), testing::Not(testing::HasSubstr("HATCH")));
    EXPECT_THAT(leftOut[1].toStdString(), testing::HasSubstr("2 hatches as their pictures"));
    // The types are searched with their quotes. Without them POLYLINE would also be found inside
    // LWPOLYLINE, and the check for the replacement would pass on the entity it replaces.
    const std::string listed = run({"list", m_ours});
    EXPECT_THAT(listed, testing::HasSubstr("'INSERT'"));
    EXPECT_THAT(listed, testing::Not(testing::HasSubstr("'LWPOLYLINE'")));
    EXPECT_THAT(listed, testing::HasSubstr("'POLYLINE'"));
    EXPECT_THAT(listed, testing::HasSubstr("'ELLIPSE'"));
}

TEST_F(Peer, FindsANewDrawingSoundInEveryVersion)
{
    TestDrawing drawing;
    // Set before the entities are added, so that they are made on this layer; the expected listing
    // shows it on every one of them. Its ß is also what tests the encoding of names.
    drawing->set(OdVar::CLAYER, drawing.addLayer("Maße"));
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    // Added and erased at once. The expected listing has a single LINE, so an erased entity must
    // not reach the file.
    drawing.addLine({0, 0}, {2, 2}).safeOpenObject(OdDb::kForWrite)->erase();

    const OdDbTextPtr text = OdDbText::createObject();
    text->setTextString("é");
    drawing.add(text);
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setAssociative(true);
    // The loop refers to the line by its id, so the file has to hold a working link between the
    // hatch and its boundary as well as the two entities.
    hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{line});
    drawing.add(hatch);
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(drawing.addBlock("Door"));
    drawing.add(reference);

    // The same open database is saved four times in a row, so a save must not change what the next
    // one writes. R2004 is the one that goes out as binary.
    for (const OdDb::DwgVersion version : {OdDb::kDwgR2000, OdDb::kDwgR2004, OdDb::kDwgR2010, OdDb::kDwgR2018}) {
        drawing->writeFile(m_ours, version == OdDb::kDwgR2004 ? OdDb::kDxb : OdDb::kDxf, version);
        // In a raw literal \xdf stays four characters and is not turned into one byte: the script
        // prints letters outside ASCII as escapes, and its output is compared in that form. The
        // line breaks inside the literal count too.
        EXPECT_EQ(run({"list", m_ours}), R"(['LINE', 'Ma\xdfe', '']
['TEXT', 'Ma\xdfe', '\xe9']
['HATCH', 'Ma\xdfe', '']
['INSERT', 'Ma\xdfe', '']
)");
    }
}

TEST_F(Peer, FindsOurR12FileSoundWithADimensionsNoteAsTextsAndASheetViewportsView)
{
    // The texts that stand for the note take handles of their own, and the view goes in data of a registered
    // application: another reader finds nothing to mend in either form.
    TestDrawing drawing;
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({5, 3, 0});
    // The note mixes what R12 text cannot say in one line: \P starts a new line, <> stands for the
    // measured value, and \S1/2; is a stacked fraction.
    dimension->setDimensionText("WIDTH\\P<> \\S1/2;");
    drawing.add(dimension);
    // The picture has to exist before the save, since its texts are what this test is about;
    // without it the rest would prove nothing, hence the assertion.
    ASSERT_EQ(dimension->recomputeDimBlock(), eOk);
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setCenterPoint({5, 5, 0});
    viewport->setWidth(8);
    viewport->setHeight(6);
    viewport->setTwistAngle(0.5);
    // The viewport goes to paper space, and so does not show up in the listing expected below,
    // which has the dimension alone.
    drawing.add(viewport, drawing->getPaperSpaceId());
    viewport->freezeLayersInViewport({drawing.addLayer("Hidden")});

    for (const OdDb::SaveType form : {OdDb::kDxf, OdDb::kDxb}) {
        SCOPED_TRACE(form == OdDb::kDxf ? "ASCII" : "binary");
        EXPECT_THAT(drawing->writeFile(m_ours, form, OdDb::kDwgR12), testing::IsEmpty());
        // The dimension still carries its note unchanged, codes and all, although the texts of its
        // picture stand for it in pieces.
        EXPECT_EQ(run({"list", m_ours}), R"(['DIMENSION', '0', 'WIDTH\\P<> \\S1/2;']
)");
    }
}

TEST_F(Peer, DrawsLinearDimensionsWhereItDrawsThem)
{
    TestDrawing drawing;
    // Makes a dimension and returns it still open. A caller that drops the result closes it at the
    // end of the statement, while one that keeps it holds it open until it goes out of scope.
    const auto rotated = [&](const OdGePoint3d& first, const OdGePoint3d& second, const OdGePoint3d& line,
                             double rotation) {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point(first);
        dimension->setXLine2Point(second);
        dimension->setDimLinePoint(line);
        dimension->setRotation(rotation);
        drawing.add(dimension);
        return dimension;
    };
    rotated({0, 0, 0}, {100, 0, 0}, {50, 20, 0}, 0);
    rotated({0, 0, 0}, {100, 0, 0}, {50, -20, 0}, 0)->setDimtad(1);
    // Turned by a right angle, it measures the distance in y alone: from (0, 0) to (10, 50) that
    // is 50, as the expected output has it, and not the 50.99 between the points.
    const OdDbRotatedDimensionPtr upright = rotated({0, 0, 0}, {10, 50, 0}, {-20, 25, 0}, kHalfPi);
    upright->setDimtad(1);
    upright->setDimtih(false);
    // Measures 250 at an overall scale of 4, which enlarges text and arrows but not the number
    // shown.
    const OdDbRotatedDimensionPtr scaled = rotated({0, 0, 0}, {250, 0, 0}, {0, 40, 0}, 0);
    scaled->setDimscale(4);
    scaled->setDimdec(1);
    scaled->setDimtad(1);

    // The points (0, 0) and (30, 40) lie 50 apart, and the length factor of 2 set below makes the
    // measurement 100. The dimension line point (-8, 6) is square to that direction, at a distance
    // of 10.
    const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
    aligned->setXLine2Point({30, 40, 0});
    aligned->setDimLinePoint({-8, 6, 0});
    drawing.add(aligned);
    aligned->setDimtad(1);
    aligned->setDimtih(false);
    aligned->setDimlfac(2);
    // These three are still held open by their pointers, and their variables were changed after
    // they were added, so their pictures are made here by hand. The first two were closed with
    // their statements.
    for (const OdDbDimensionPtr& each :
         {OdDbDimensionPtr(upright), OdDbDimensionPtr(scaled), OdDbDimensionPtr(aligned)})
        ASSERT_EQ(each->recomputeDimBlock(false), eOk);

    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // One line for each dimension, in the order they were added; "same" means that the script
    // found no difference between our picture and the one ezdxf draws.
    EXPECT_EQ(run({"dimensions", m_ours}), R"(100.0000: same
100.0000: same
50.0000: same
250.0000: same
100.0000: same
)");
}

TEST_F(Peer, DrawsTolerancesLimitsAndMovedTextWhereItDrawsThem)
{
    TestDrawing drawing;
    // Adds a horizontal dimension that measures 100 and lets the caller change its variables. The
    // pointer ends with the lambda, so the dimension is closed with those variables in place.
    const auto horizontal = [&](const std::function<void(OdDbDimension&)>& configure) {
        const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine2Point({100, 0, 0});
        dimension->setDimLinePoint({50, 20, 0});
        drawing.add(dimension);
        dimension->setDimdec(2);
        dimension->setDimtdec(2);
        configure(*dimension);
    };
    // Unequal tolerances, +0.1 and -0.2, which are stacked one over the other, here at half the
    // height of the text.
    horizontal([](OdDbDimension& d) {
        d.setDimtol(true);
        d.setDimtp(0.1);
        d.setDimtm(0.2);
        d.setDimtfac(0.5);
    });
    // Equal tolerances, which are shown as one value behind a ± sign instead of two stacked ones,
    // and so take another path than the case above.
    horizontal([](OdDbDimension& d) {
        d.setDimtol(true);
        d.setDimtp(0.1);
        d.setDimtm(0.1);
    });
    // Limits replace the measurement by its two bounds: 100 with +0.1 and -0.2 gives 100.10 over
    // 99.80.
    horizontal([](OdDbDimension& d) {
        d.setDimlim(true);
        d.setDimtp(0.1);
        d.setDimtm(0.2);
    });
    // The measurement takes the place of <>, and \P puts what follows on a second line. This is
    // the one case of the five where a difference from ezdxf is expected.
    horizontal([](OdDbDimension& d) {
        d.setDimtad(1);
        d.setDimpost("<> mm\\Pnext");
    });
    // Moved along its line, with which it moves.
    horizontal([](OdDbDimension& d) {
        d.setDimtad(1);
        // With the line at y = 20, text above it is centred at 20.18, as the output below shows
        // for the text that was not moved. Keeping that y and changing x from 50 to 30 is
        // therefore a move along the line. The position counts once useSetTextPosition() is
        // called.
        d.setTextPosition({30, 20.18, 0});
        d.useSetTextPosition();
    });

    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // ezdxf centres text of two lines as if it had one, so that its lower line lies on the dimension line. Ours stands
    // a little higher, as its lines make room for letters that rise above the capitals.
    EXPECT_EQ(run({"dimensions", m_ours}), R"(100.0000: same
100.0000: same
100.0000: same
100.0000: text at (50.0, 20.3301, 0.0), ezdxf (50.0, 20.18, 0.0)
100.0000: same
)");
}

TEST_F(Peer, DrawsRadiiAnglesArcsAndOrdinatesWhereItDrawsThem)
{
    TestDrawing drawing;
    // Each made the way its command makes it, the text where it was picked.
    const auto placed = [&](OdDbDimension* dimension, const OdGePoint3d& text) {
        drawing.add(dimension);
        dimension->setTextPosition(text);
        dimension->useSetTextPosition();
        return dimension;
    };
    // The centre is the origin and the chord point (6, 8) lies 10 from it, so the distance of the
    // text from the origin tells whether it sits inside the circle.
    const auto radius = [&](const OdGePoint3d& chord, const OdGePoint3d& text) {
        const OdDbRadialDimensionPtr dimension = OdDbRadialDimension::createObject();
        dimension->setCenter({0, 0, 0});
        dimension->setChordPoint(chord);
        placed(dimension, text);
        // Text along the line: ezdxf puts a horizontal one outside beside the point, not on it.
        dimension->setDimtoh(false);
        dimension->setDimtih(false);
        // ezdxf marks the centre even where the line is inside.
        if (text.distanceTo(OdGePoint3d::kOrigin) < 10)
            dimension->setDimcen(0);
    };
    // The same radius twice: the text at (9, 12) is 15 from the centre and so outside, the one at
    // (3, 4) is 5 from it and so inside, where the centre mark is turned off.
    radius({6, 8, 0}, {9, 12, 0});
    radius({6, 8, 0}, {3, 4, 0});
    {
        // Opposite points of the circle give a diameter of 20. The text at (1.5, 2) lies on the
        // line between them, 2.5 from the centre.
        const OdDbDiametricDimensionPtr diameter = OdDbDiametricDimension::createObject();
        diameter->setChordPoint({6, 8, 0});
        diameter->setFarChordPoint({-6, -8, 0});
        placed(diameter, {1.5, 2, 0});
        diameter->setDimtih(false);
        diameter->setDimcen(0);

        // The angle between the two axes seen from the origin, 1.5708 in radians. The arc point
        // (5, 5) picks the quarter between them and not the three quarters on the other side.
        const OdDb3PointAngularDimensionPtr threePoint = OdDb3PointAngularDimension::createObject();
        threePoint->setCenterPoint({0, 0, 0});
        threePoint->setXLine1Point({10, 0, 0});
        threePoint->setXLine2Point({0, 10, 0});
        threePoint->setArcPoint({5, 5, 0});
        placed(threePoint, {6, 6, 0});
        // The same right angle, given by two lines that start at the origin. Here the programs
        // differ: ours follows the arc point to 90°, ezdxf draws the 270° sector, and the expected
        // output holds that difference fast.
        const OdDb2LineAngularDimensionPtr twoLine = OdDb2LineAngularDimension::createObject();
        twoLine->setXLine1Start({0, 0, 0});
        twoLine->setXLine1End({10, 0, 0});
        twoLine->setXLine2Start({0, 0, 0});
        twoLine->setXLine2End({0, 10, 0});
        twoLine->setArcPoint({5, 5, 0});
        placed(twoLine, {6, 6, 0});

        // The second point lies one radian along a circle of radius 10, so the arc is 10 × 1 = 10
        // long.
        const OdDbArcDimensionPtr arc = OdDbArcDimension::createObject();
        arc->setCenterPoint({0, 0, 0});
        arc->setXLine1Point({10, 0, 0});
        // A length of whole units, which is what ezdxf shows of any.
        arc->setXLine2Point({10 * std::cos(1.0), 10 * std::sin(1.0), 0});
        arc->setArcPoint({8, 5, 0});
        // The value 2 leaves out the arc symbol in front of the length.
        placed(arc, {9, 5, 0})->setDimarcsym(2);
    } // closed, and so pictured

    // The same point (10, 5) measured once in x, giving 10, and once in y, giving 5. The leader
    // runs straight up in the first case and straight to the right in the second.
    for (const bool alongX : {true, false}) {
        const OdDbOrdinateDimensionPtr ordinate = OdDbOrdinateDimension::createObject();
        ordinate->setDefiningPoint({10, 5, 0});
        ordinate->setLeaderEndPoint(alongX ? OdGePoint3d(10, 10, 0) : OdGePoint3d(15, 5, 0));
        if (alongX)
            ordinate->useXAxis();
        drawing.add(ordinate);
    }

    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // ezdxf takes the sector of a two-line angle whatever its arc point; and it guesses a text's width from the number
    // of its letters, which puts an ordinate's text, running along the leader beyond its end, a little farther out.
    EXPECT_EQ(run({"dimensions", m_ours}), R"(10.0000: same
10.0000: same
20.0000: same
1.5708: same
1.5708: text '90°' 0.18, ezdxf '270°' 0.18; no line of ours along (0.0, 9.9375, 0.0) (0.0, 8.3053, 0.0); no line of ours along (9.9375, 0.0, 0.0) (8.3053, 0.0, 0.0)
10.0000: same
10.0000: text at (10.0, 10.4937, 0.0), ezdxf (10.0, 10.63, 0.0)
5.0000: text at (15.4387, 5.0, 0.0), ezdxf (15.54, 5.0, 0.0)
)");
}

TEST_F(Peer, KeepsTheDrawOrderOfTheirDrawingAndUpdatesItOnSave)
{
    run({"layered", m_theirs});
    TestDrawing drawing(odNew<OdDbDatabase>());
    EXPECT_THAT(drawing->readFile(m_theirs), testing::IsEmpty());
    // Asks the draw order table anew at each call, and gives the handles from the back to the
    // front as one string. Later calls therefore show the effect of what was erased or added in
    // between.
    const auto drawOrder = [&] {
        QStringList handles;
        const auto space = drawing->getModelSpaceId().openAs<OdDbBlockTableRecord>();
        for (const OdDbObjectId id : OdDbDrawOrder::of(*space))
            handles += id.getHandle().ascii();
        return handles.join(' ').toStdString();
    };
    // The hatches were sent to the back.
    EXPECT_EQ(drawOrder(), "30 32 34 2F 31 33");

    // Erases the entity at the very back, whose handle is 30 in hexadecimal. It must vanish from
    // the order without disturbing the rest.
    drawing->getOdDbObjectId(OdDbHandle(0x30)).safeOpenObject(OdDb::kForWrite)->erase();
    const OdString added = drawing.addLine({0, 0}, {1, 1}).getHandle().ascii();
    // The entity added last comes last, which is on top; the others keep their places.
    EXPECT_EQ(drawOrder(), "32 34 2F 31 33 " + added.toStdString());
    drawing->writeFile(m_ours);
    // The script reads the order out of the saved file, and its first line has to agree with the
    // order held in memory.
    EXPECT_EQ(run({"order", m_ours}), drawOrder() + "\n32:2 34:3\n");
}

TEST_F(Peer, TakesTheirColumnsOfTextForOneTextAndGivesEachVersionItsOwnForm)
{
    const std::string flowing = QString("flowing text ").repeated(40).toStdString();
    // The first element spells out std::pair because the type of the list is deduced from it; the
    // others can then be plain braces.
    for (const auto& [name, version] : {std::pair{"R2000", OdDb::kDwgR2000},
                                        {"R2007", OdDb::kDwgR2007},
                                        {"R2013", OdDb::kDwgR2013},
                                        {"R2018", OdDb::kDwgR2018}}) {
        SCOPED_TRACE(name);
        run({"columns", name, m_theirs});
        TestDrawing drawing(odNew<OdDbDatabase>());
        EXPECT_THAT(drawing->readFile(m_theirs), testing::IsEmpty());

        // Gathers what matters of each text in one tuple, so that the matcher below checks number,
        // order and fields of the texts together.
        std::vector<std::tuple<OdDbMText::ColumnType, int, bool, std::string, double>> texts;
        for (const OdDbMTextPtr text : drawing.entities()) {
            const OdDbMText::Columns& columns = text->columns();
            texts.emplace_back(columns.type, columns.count, columns.autoHeight, text->contents().toStdString(),
                               text->height());
        }
        // How many columns automatic ones take is for the layout to say.
        EXPECT_THAT(texts,
                    testing::ElementsAre(testing::FieldsAre(OdDbMText::kStaticColumns, 3, false,
                                                            "Erste Spalte\\Nsecond\\Pcolumn\\Nthird", 20),
                                         testing::FieldsAre(OdDbMText::kDynamicColumns, 3, false, flowing, 0),
                                         testing::FieldsAre(OdDbMText::kDynamicColumns, testing::_, true, flowing, 6)));
        // The heights of the single columns are not in the tuple. They belong to the second text,
        // whose dynamic columns have heights set by hand instead of an automatic one.
        EXPECT_EQ(OdDbMTextPtr(drawing.entities().at(1))->columns().heights, (std::vector<double>{5, 6, 7}));

        // The copy has the version of the source, so the number of MTEXT records can be compared
        // directly: both programs must split a text into records, or keep it whole, in the same
        // way.
        drawing->writeFile(m_ours, OdDb::kDxf, version);
        run({"compare", m_theirs, m_ours});
        EXPECT_EQ(records(m_ours, "MTEXT"), records(m_theirs, "MTEXT")) << "a record for each column";
        // A further save takes the handles of the columns' records back.
        const QString again = m_folder.filePath("again.dxf");
        // Starts from our own file and not from the drawing in memory, so the columns have to be
        // gathered back into one text from the records we wrote.
        TestDrawing ours(odNew<OdDbDatabase>());
        EXPECT_THAT(ours->readFile(m_ours), testing::IsEmpty());
        ours->writeFile(again, OdDb::kDxf, version);
        run({"compare", m_theirs, again});

        // The newest form keeps the columns in the one text.
        ours->writeFile(again);
        TestDrawing modern(odNew<OdDbDatabase>());
        EXPECT_THAT(modern->readFile(again), testing::IsEmpty());
        ASSERT_EQ(modern.entities().size(), 3);
        // Compared with the drawing first read from ezdxf, so contents and columns have come
        // through two saves, the first in the version of this round, and still must be equal.
        for (int index = 0; index < 3; ++index) {
            const OdDbMTextPtr before = drawing.entities()[index];
            const OdDbMTextPtr after = modern.entities()[index];
            EXPECT_EQ(after->contents(), before->contents());
            EXPECT_EQ(after->columns(), before->columns());
        }
    }
}

/// Of every dimension in every block of a drawing, by handle: its block's entities, each as its kind and extents.
std::map<std::string, std::vector<std::string>> dimensionPictures(OdDbDatabase& drawing)
{
    // Keyed by handle, which a save keeps, so that the pictures before and after a save can be
    // compared as whole maps.
    std::map<std::string, std::vector<std::string>> pictures;
    // Goes through the whole block table, in which model space and the paper spaces are records
    // like any block, so dimensions inside of blocks are found too.
    const auto blocks = drawing.getBlockTableId().openAs<OdDbSymbolTable>();
    for (auto record = blocks->newIterator(); !record->done(); record->step()) {
        const auto block = record->getRecordId().openAs<OdDbBlockTableRecord>();
        for (const OdDbObjectId id : block->entityIds()) {
            const auto dimension = id.openAs<OdDbDimension>();
            if (!dimension)
                continue;
            // The entry is made before the picture is looked up: a dimension without a block still
            // counts, with an empty picture, and the size of the map is the number of dimensions.
            std::vector<std::string>& picture = pictures[id.getHandle().ascii().toStdString()];
            EXPECT_FALSE(dimension->isPictureStale()) << id.getHandle().ascii().toStdString();
            const auto parts = dimension->dimBlockId().openAs<OdDbBlockTableRecord>();
            if (!parts)
                continue;
            for (const OdDbObjectId part : parts->entityIds()) {
                const auto entity = part.openAs<OdDbEntity>();
                OdGeExtents3d extents;
                entity->getGeomExtents(extents);
                // Six decimals as text make the comparison one of rounded values, so differences
                // far below the precision of a drawing do not count. The order of the parts within
                // the block does count.
                picture.push_back(QString("%1 %2 %3 %4 %5")
                                      .arg(entity->isA()->dxfName())
                                      .arg(extents.minPoint().x, 0, 'f', 6)
                                      .arg(extents.minPoint().y, 0, 'f', 6)
                                      .arg(extents.maxPoint().x, 0, 'f', 6)
                                      .arg(extents.maxPoint().y, 0, 'f', 6)
                                      .toStdString());
            }
        }
    }
    return pictures;
}

/// The drawings of other programs in the folder that LU_FOREIGN_DRAWINGS names; without it, dimensions that ezdxf
/// draws, in model space and in a block.
TEST_F(Peer, KeepsThePicturesOfTheirDimensionsThroughOpeningAndSaving)
{
    QStringList drawings;
    if (const QString folder = qEnvironmentVariable("LU_FOREIGN_DRAWINGS"); !folder.isEmpty()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dxf"}, QDir::Files))
            drawings += file.filePath();
        // An empty folder fails here. Otherwise the loop below would have nothing to do and the
        // test would pass without testing a drawing.
        ASSERT_FALSE(drawings.isEmpty()) << folder.toStdString();
    } else {
        drawings += m_theirs;
        run({"dimensioned", m_theirs});
    }
    for (const QString& path : drawings) {
        SCOPED_TRACE(path.toStdString());
        TestDrawing drawing(odNew<OdDbDatabase>());
        drawing->readFile(path);
        // The pictures as the other program drew them, before anything here is opened for writing;
        // both later comparisons are made against these.
        const auto read = dimensionPictures(*drawing.database());
        // The number of dimensions is known for the drawing that the script makes, but not for
        // those of a folder.
        if (qEnvironmentVariableIsEmpty("LU_FOREIGN_DRAWINGS")) {
            ASSERT_EQ(read.size(), 8u);
        }

        // Opened to be changed, and left as it was.
        for (const auto& [handle, picture] : read)
            drawing->getOdDbObjectId(OdDbHandle(QString::fromStdString(handle))).safeOpenObject(OdDb::kForWrite);
        // Opening for writing and closing again without a change must not redraw a dimension, as
        // our drawing of it could differ from theirs.
        EXPECT_EQ(dimensionPictures(*drawing.database()), read);

        // The version is kept but raised to R2000 if it is older, as in the first test.
        drawing->writeFile(m_ours, OdDb::kDxf, std::max(drawing->version(), OdDb::kDwgR2000));
        TestDrawing saved(odNew<OdDbDatabase>());
        EXPECT_THAT(saved->readFile(m_ours), testing::IsEmpty());
        // Handles must be the same after the save as well, since they are the keys of both maps.
        EXPECT_EQ(dimensionPictures(*saved.database()), read);
    }
}

/// The drawings of other programs in the folder that LU_FOREIGN_DRAWINGS names; without it, drawings that ezdxf writes.
TEST_F(Peer, KeepsAllOfTheirDrawingsAndSavesThemAlikeTwice)
{
    QStringList drawings;
    if (const QString folder = qEnvironmentVariable("LU_FOREIGN_DRAWINGS"); !folder.isEmpty()) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.dxf"}, QDir::Files))
            drawings += file.filePath();
        ASSERT_FALSE(drawings.isEmpty()) << folder.toStdString();
    } else {
        // The arguments of one call of the script each, without the path. They cover both file
        // forms, a draw order, texts in columns and the tilted drawings.
        const QStringList made[] = {{"write", "R2000", "bin"}, {"write", "R2013", "asc"}, {"layered"},
                                    {"columns", "R2000"},      {"columns", "R2010"},      {"tilted", "R2004"},
                                    {"tilted", "R2018"}};
        for (const QStringList& arguments : made) {
            // The file is named after its arguments, for instance write_R2000_bin.dxf, so the
            // names differ and the trace below tells which drawing failed. Its path goes to the
            // script as the last argument.
            drawings += m_folder.filePath(arguments.join('_') + ".dxf");
            run(arguments + QStringList(drawings.back()));
        }
    }
    // What saving changes of its own accord.
    const auto withoutSaveStamps = [](QByteArray file) {
        // Takes the variables out by cutting the bytes, so it works on ASCII files alone.
        for (const char* variable : {"$TDUPDATE", "$TDUUPDATE", "$VERSIONGUID"}) {
            // The line break belongs to the search, so a variable whose name just begins like this
            // one is not hit.
            const qsizetype at = file.indexOf(QByteArray(variable) + '\n');
            // The first line break from there ends the name, the second the group code, the third
            // the value. The cut runs from the name up to the third and leaves that break
            // standing; a variable that is missing is passed over by the test of at.
            const qsizetype valueEnd = file.indexOf('\n', file.indexOf('\n', file.indexOf('\n', at) + 1) + 1);
            if (at >= 0 && valueEnd > at)
                file.remove(at, valueEnd - at);
        }
        return file;
    };
    const auto contents = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    for (const QString& path : drawings) {
        SCOPED_TRACE(path.toStdString());
        TestDrawing drawing(odNew<OdDbDatabase>());
        drawing->readFile(path);
        const OdDb::DwgVersion version = std::max(drawing->version(), OdDb::kDwgR2000);
        // The copy has the form, ASCII or binary, in which the drawing came, and is compared with
        // the source by the script.
        drawing->writeFile(m_ours, drawing->originalFileType(), version);
        run({"compare", path, m_ours});

        // Compared as text, which a binary file is not.
        const QString first = m_folder.filePath("first.dxf");
        const QString second = m_folder.filePath("second.dxf");
        drawing->writeFile(first, OdDb::kDxf, version);
        TestDrawing once(odNew<OdDbDatabase>());
        EXPECT_THAT(once->readFile(first), testing::IsEmpty());
        // Saved from the drawing read back and not from the one in memory: what the first save
        // wrote must be read and written again without a change, handles and order included.
        once->writeFile(second, OdDb::kDxf, version);
        // Compared with == inside EXPECT_TRUE, so a failure reports that the files differ without
        // printing both of them in full.
        EXPECT_TRUE(withoutSaveStamps(contents(second)) == withoutSaveStamps(contents(first)));
    }
}

} // namespace

namespace {

TEST_F(Peer, ReadsTheCellsOfOurTablesAndDrawsThemFromTheirBlocks)
{
    TestDrawing drawing;
    {
        // The braces close the table before the save, as its changes and its picture have to be
        // complete by then.
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setSize(4, 3);
        // Joins the three cells of the top row, which takes two inner edges away: a grid of 4 by 3
        // has 15 horizontal and 16 vertical edges, and 31 - 2 gives the 29 lines expected below.
        table->mergeCells(0, 0, 0, 2);
        table->setTextString(0, 0, 0, "Parts");
        table->setValue(1, 0, 0, OdValue(2));
        table->setValue(1, 1, 0, OdValue(3));
        // Cells are named by column letter and a row counted from one, so A2 and B2 are the 2 and
        // the 3 set above, in row 1 by index. The result, 5, is what the script must find in the
        // third cell.
        ASSERT_TRUE(table->setFormula(1, 2, 0, "=A2+B2 \\f \"%lu2%pr0\""));
        // The outline: the edges of the cells that lie on it.
        for (int row = 0; row < 4; ++row) {
            table->setGridColor(row, 0, OdDb::kLeftMask, OdCmColor::fromIndex(1));
            table->setGridColor(row, 2, OdDb::kRightMask, OdCmColor::fromIndex(1));
        }
        for (int column = 0; column < 3; ++column) {
            table->setGridColor(0, column, OdDb::kTopMask, OdCmColor::fromIndex(1));
            table->setGridColor(3, column, OdDb::kBottomMask, OdCmColor::fromIndex(1));
        }
        drawing.add(table);
    }
    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // Twelve cells in rows, parted by bars; the two cells covered by the merged title are empty.
    // Four of them have text, hence four MTEXT. The red lines are the outline: 4 left, 4 right, 3
    // top and 3 bottom edges make 14.
    EXPECT_EQ(run({"tables", m_ours}), "4 x 3: Parts|||2|3|5||||||; {'LINE': 29, 'MTEXT': 4}; red lines 14\n");
}

/// What the sizes command of the script says of the one table: the sizes as the file holds them, in four places.
struct FileSizes {
    // The sizes stay text, as the script printed them, and are compared with numbers that
    // fourPlaces() writes in the same way.
    std::vector<std::string> rows;
    std::string high;
    std::string drawnHigh;
    std::vector<std::string> columns;
    std::string wide;
    std::string drawnWide;
};

FileSizes fileSizes(const std::string& said)
{
    // Anchored at both ends, so anything more in the output fails the match. Groups 1 and 4 are
    // the lists of sizes, 2 and 5 the totals of the record, 3 and 6 the extents of the picture.
    static const QRegularExpression kShape(
        R"(^rows ([0-9. ]+): ([0-9.]+) high, drawn ([0-9.]+); columns ([0-9. ]+): ([0-9.]+) wide, drawn ([0-9.]+)\n$)");
    const QRegularExpressionMatch match = kShape.match(QString::fromStdString(said));
    // Output of another shape is reported with its text, but the function goes on: the captures
    // are then empty, and the comparisons of the caller fail as well.
    EXPECT_TRUE(match.hasMatch()) << said;
    const auto words = [&](int part) {
        std::vector<std::string> found;
        for (const QString& word : match.captured(part).split(' ', Qt::SkipEmptyParts))
            found.push_back(word.toStdString());
        return found;
    };
    return {words(1), match.captured(2).toStdString(), match.captured(3).toStdString(),
            words(4), match.captured(5).toStdString(), match.captured(6).toStdString()};
}

// Writes sizes with four decimals to match the script, so 0.5 becomes "0.5000", and differences
// beyond the fourth place are rounded off.
std::vector<std::string> fourPlaces(const std::vector<double>& sizes)
{
    std::vector<std::string> written;
    for (const double size : sizes)
        written.push_back(QString::number(size, 'f', 4).toStdString());
    return written;
}

// Other programs lay a table out from the row heights and column widths of its record: the file holds those that
// the layout gave, the picture's, after each change that lays the table out again, and reading them back gives the
// same layout.
TEST_F(Peer, HoldsATablesRowHeightsAndColumnWidthsAsItsPictureHasThem)
{
    TestDrawing drawing;
    // The id is kept and not a pointer, so that the table is closed between the steps and each
    // reader below opens it anew.
    OdDbObjectId id;
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setSize(3, 2);
        table->mergeCells(0, 0, 0, 1);
        table->setTextString(0, 0, 0, "Parts");
        table->setTextString(1, 0, 0, "Count");
        // Far lower than any text needs, so the layout has to raise the rows; the file must then
        // hold the raised heights and not the 0.01 that was asked for.
        for (int row = 0; row < 3; ++row)
            table->setRowHeight(row, 0.01);
        id = drawing.add(table);
    }
    // Read from the table after its layout, at the time of the call; the number of rows is asked
    // too, since one of the changes adds a row.
    const auto heights = [&] {
        std::vector<double> found;
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        for (int row = 0; row < table->numRows(); ++row)
            found.push_back(table->rowHeight(row));
        return found;
    };
    const auto widths = [&] {
        std::vector<double> found;
        const OdDbTablePtr table = id.openAs<OdDbTable>();
        for (int column = 0; column < table->numColumns(); ++column)
            found.push_back(table->columnWidth(column));
        return found;
    };
    struct Change {
        const char* story;
        std::function<void(OdDbTable&)> make;
    };
    // Applied one after the other to the same table, so their effects add up and the order
    // matters. The first changes nothing and tests the table as it was made.
    const Change changes[] = {
        {"rows asked lower than their text", [](OdDbTable&) {}},
        {"a text of three lines", [](OdDbTable& table) { table.setTextString(2, 1, 0, "a\\Pb\\Pc"); }},
        {"a taller text", [](OdDbTable& table) { table.setTextHeight(1, 0, 0, 1.5); }},
        {"a column dragged wider", [](OdDbTable& table) { table.setColumnWidth(1, 7); }},
        {"a row inserted", [](OdDbTable& table) { table.insertRowsAndInherit(2, 2, 1); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.story);
        {
            // Open for writing just within these braces: closing it lets the change take effect
            // before the save that follows.
            const OdDbTablePtr table = id.openAs<OdDbTable>(OdDb::kForWrite);
            change.make(*table);
        }
        drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
        const FileSizes held = fileSizes(run({"sizes", m_ours}));
        // The sizes held by the file against those of the table in memory; the two checks after
        // these compare the totals of the record with the extents of the picture in the same file.
        EXPECT_EQ(held.rows, fourPlaces(heights()));
        EXPECT_EQ(held.columns, fourPlaces(widths()));
        EXPECT_EQ(held.high, held.drawnHigh) << "the picture stands as high as the rows";
        EXPECT_EQ(held.wide, held.drawnWide);
    }

    // Reads the file left by the last change, so this table has four rows, one of them inserted.
    TestDrawing again(odNew<OdDbDatabase>());
    EXPECT_THAT(again->readFile(m_ours), testing::IsEmpty());
    const OdDbTablePtr read = OdDbTable::cast(again.entities().front());
    ASSERT_TRUE(read);
    std::vector<double> readHeights;
    for (int row = 0; row < read->numRows(); ++row)
        readHeights.push_back(read->rowHeight(row));
    EXPECT_EQ(fourPlaces(readHeights), fourPlaces(heights())) << "the layout starts from the heights read";
}

TEST_F(Peer, ReadsTheCellStylesOfTheRowsOfATableWhoseRowsWereMoved)
{
    TestDrawing drawing;
    {
        const OdDbTablePtr table = OdDbTable::createObject();
        table->setDatabaseDefaults(drawing.database());
        table->setSize(3, 2);
        table->setTextString(0, 0, 0, "Title");
        table->setTextString(1, 0, 0, "Head");
        // Puts a row at index 1 that takes its style from row 0, which moves the head row to index
        // 2 and the data row to index 3. The next call deletes that data row, so the three rows
        // left are title, title and head.
        table->insertRowsAndInherit(1, 0, 1);
        table->deleteRows(3, 1);
        drawing.add(table);
    }
    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // The styles follow the rows that were moved and not their places: the second row is a title
    // and the head comes third. Nothing is merged, so the 3 by 2 grid has its full 8 + 9 = 17
    // lines.
    EXPECT_EQ(run({"tables", m_ours}),
              "3 x 2: Title||||Head|; {'LINE': 17, 'MTEXT': 2}; red lines 0; row styles _TITLE,_TITLE,_HEADER\n");
}

} // namespace

namespace {

TEST_F(Peer, ReadsTheContentObjectOfAnEditedTableOfAnotherProgramAsTheRecordSaysIt)
{
    TestDrawing drawing(odNew<OdDbDatabase>());
    drawing->readFile(ForeignTable::titleInTheMiddle().file(), "theirs.dxf", {});
    for (const OdDbObjectId id : drawing.entityIds()) {
        // Entities of another kind give a null pointer and are passed over. The table is closed at
        // the end of the branch, before the save.
        if (const OdDbTablePtr table = id.openAs<OdDbTable>(OdDb::kForWrite)) {
            // The new row comes at index 2, below the title, and inherits from it. That is why
            // _TITLE stands twice in the row styles and the 1 twice in the content rows.
            table->insertRowsAndInherit(2, 1, 1);
            table->setTextString(2, 0, 0, "new");
        }
    }
    drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
    // The same rows are told twice, by the table's record and by its content object, and both must
    // know the inserted row with its text "new".
    EXPECT_EQ(run({"tables", m_ours}), "4 x 2: a|b|Title||new||Head|x; {'LINE': 22, 'MTEXT': 6}; red lines 0; "
                                       "row styles _DATA,_TITLE,_TITLE,_HEADER; "
                                       "content rows 3,1,1,2: a|b|Title|new|Head|x\n");
}

} // namespace

namespace {

/// The groups of one kind of integer, and the values just past its limits.
struct IntegerGroups {
    const char* name;
    // Tells from a group code whether its value is an integer of this kind; it gets nothing but
    // the code, not the record the group stands in.
    std::function<bool(int)> holds;
    // Written as text, because they go into the file as they are and some would not fit an integer
    // type here.
    std::vector<QByteArray> pastLimits;
};

// The limits are the widest of the signed and the unsigned reading for 16 and 32 bits: 65535 still
// fits 16 bits, 65536 does not, nor does -32769. Some values lie much farther out, such as
// 4294967296, whose low 16 bits are zero and which a mere cut would turn into 0. For 64 bits the
// limits are the signed ones.
const IntegerGroups kIntegerGroups[] = {
    {"16 bits",
     [](int code) {
         return (code >= 60 && code <= 79) || (code >= 170 && code <= 179) || (code >= 270 && code <= 289) ||
                code == 1070;
     },
     {"65536", "-32769", "4294967296"}},
    {"32 bits",
     [](int code) { return (code >= 90 && code <= 99) || code == 1071; },
     {"4294967296", "-2147483649", "9223372036854775807"}},
    {"64 bits", [](int code) { return code >= 160 && code <= 169; }, {"9223372036854775808", "-9223372036854775809"}},
};

// Each damaged number is named with its line, and what is saved of the drawing then is a file that the other
// program reads.
TEST_F(Peer, ReadsTheCopyOfADrawingWhoseNumbersDidNotFitTheirGroupsAndEachRepairIsNamed)
{
    run({"write", "R2018", "asc", m_theirs});
    QFile file(m_theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');

    // A fixed seed, and the generator's numbers are used directly, so the same lines are damaged
    // in every run and a failure can be repeated.
    std::mt19937 random(68);
    for (const IntegerGroups& kind : kIntegerGroups) {
        // The indexes of the value lines whose group code is of this kind; the code stands on the
        // line before each.
        std::vector<int> values;
        for (int index = 0; index + 1 < lines.size(); index += 2) {
            bool number = false;
            const int code = lines[index].trimmed().toInt(&number);
            if (number && kind.holds(code))
                values.push_back(index + 1);
        }
        // Must stop the test, as the choice below takes a remainder by the number of values, which
        // may not be zero.
        ASSERT_FALSE(values.empty()) << kind.name;
        for (const QByteArray& value : kind.pastLimits) {
            for (int round = 0; round < 12; ++round) {
                QByteArrayList damaged = lines;
                // A set, so drawing the same line twice leaves fewer than three damaged lines and
                // each expected warning is looked for once. It is also sorted, which makes its
                // first element the lowest line, named in the trace.
                std::set<int> chosen;
                for (int count = 0; count < 3; ++count)
                    chosen.insert(values[random() % values.size()]);
                for (const int line : chosen)
                    damaged[line] = value;
                SCOPED_TRACE(std::string(kind.name) + " " + value.toStdString() + " at " +
                             std::to_string(*chosen.begin() + 1));

                const dxf::Loaded drawing(damaged.join('\n'));
                for (const int line : chosen)
                    EXPECT_THAT(drawing.warnings, testing::HasSubstr("line " + std::to_string(line + 1) + ":"));
                // In turn in the newest version and in the oldest that holds every kind of the drawing.
                drawing->writeFile(m_ours, OdDb::kDxf, round % 2 ? OdDb::kDwgR2000 : OdDb::kDwgR2018);
                run({"read", m_ours});
            }
        }
    }
}

// A normal that gives no direction, of no length or too long to measure, whether the file held it so or a repair
// of one of its numbers made it so, is read as the z axis with a word, and the copy holds that axis: the other
// program's audit then finds nothing to mend.
TEST_F(Peer, ReadsANormalThatGivesNoDirectionAsTheZAxisAndSavesThat)
{
    run({"write", "R2018", "asc", m_theirs});
    QFile file(m_theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');
    // The circle is the only entity of the drawing whose normal is (0, 0, -1).
    int normal = -1;
    // Code and value alternate, so with the 210 at index, x is at index + 1, y at index + 3 and z
    // at index + 5. The search ends at the first hit.
    for (int index = 0; index + 5 < lines.size() && normal < 0; index += 2) {
        if (lines[index].trimmed() == "210" && lines[index + 5].trimmed() == "-1.0")
            normal = index;
    }
    // The lines to damage are addressed from this index, so without a hit the test must end here.
    ASSERT_GE(normal, 0);

    // A normal of no length; one with a number beyond the range of a double, which ends near
    // 1.8e308; and one whose numbers fit but whose squares overflow, so that its length cannot be
    // measured.
    const struct {
        const char *x, *y, *z;
    } damages[] = {{"0", "0", "0"}, {"0.0", "0.0", "1e400"}, {"1e308", "1e308", "0"}};
    for (const auto& damage : damages) {
        SCOPED_TRACE(std::string(damage.x) + " " + damage.y + " " + damage.z);
        QByteArrayList damaged = lines;
        damaged[normal + 1] = damage.x;
        damaged[normal + 3] = damage.y;
        damaged[normal + 5] = damage.z;
        // The axis is put in while reading, so the saves below start from a drawing that is
        // already mended.
        const dxf::Loaded drawing(damaged.join('\n'));
        EXPECT_THAT(drawing.warnings, testing::HasSubstr("of a group 210 gives none and was read as (0, 0, 1)."));
        // The newest and the oldest form, both from the same drawing in memory.
        for (const OdDb::DwgVersion version : {OdDb::kDwgR2018, OdDb::kDwgR12}) {
            drawing->writeFile(m_ours, OdDb::kDxf, version);
            run({"list", m_ours});
        }
    }
}

} // namespace

namespace {

// A section whose mark is damaged but whose name and contents are whole is read, with a word, as the others are.
TEST_F(Peer, RecoversADrawingWhoseSectionMarkIsDamaged)
{
    run({"write", "R2018", "asc", m_theirs});
    QFile file(m_theirs);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArrayList lines = file.readAll().split('\n');
    // The undamaged drawing is the measure for the rest: it must read without a word, so that a
    // warning further down comes from the damage, and its number of entities is what each damaged
    // copy has to give.
    const dxf::Loaded whole(lines.join('\n'));
    ASSERT_EQ(whole.warnings, "");

    for (const QByteArray& name : {QByteArray("HEADER"), QByteArray("CLASSES"), QByteArray("TABLES"),
                                   QByteArray("BLOCKS"), QByteArray("ENTITIES"), QByteArray("OBJECTS")}) {
        // A section starts with two pairs, the mark SECTION and then the name: with the code of
        // the mark at index, the mark is at index + 1 and the name at index + 3.
        int mark = -1;
        for (int index = 0; index + 3 < lines.size() && mark < 0; index += 2) {
            if (lines[index + 1].trimmed() == "SECTION" && lines[index + 3].trimmed() == name)
                mark = index + 1;
        }
        ASSERT_GE(mark, 0) << name.constData();
        // A wrong letter, small letters, a missing letter, and a digit for a letter with a blank
        // behind it.
        for (const QByteArray& damage :
             {QByteArray("SECTIOM"), QByteArray("section"), QByteArray("SECTON"), QByteArray("SECT1ON ")}) {
            SCOPED_TRACE(name.toStdString() + " " + damage.toStdString());
            QByteArrayList damaged = lines;
            damaged[mark] = damage;
            const dxf::Loaded drawing(damaged.join('\n'));
            // The warning names the line counted from one, hence the index plus one.
            EXPECT_THAT(drawing.warnings,
                        testing::HasSubstr("line " + std::to_string(mark + 1) + ": The damaged mark"));
            // The same number of entities shows that the section was read and not skipped, and
            // that losing its mark did not upset the sections after it.
            EXPECT_EQ(drawing.entities().size(), whole.entities().size());
            drawing->writeFile(m_ours, OdDb::kDxf, OdDb::kDwgR2018);
            run({"list", m_ours});
        }
    }
}

} // namespace
