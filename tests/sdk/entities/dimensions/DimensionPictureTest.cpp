#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/curves/polylines/OdDbPolyline.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/surfaces/OdDbSolid.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/TestDrawing.h"

#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <functional>

namespace {

using OdDb::kForWrite;

constexpr double kTolerance = 1e-9;

/// The entities of a dimension's picture, sorted by kind, in the world.
struct Picture {
    std::vector<OdDbLinePtr> lines;
    std::vector<OdDbMTextPtr> texts;
    std::vector<OdDbSolidPtr> solids;
    std::vector<OdDbBlockReferencePtr> references;
    std::vector<OdDbPolylinePtr> polylines;

    explicit Picture(const OdDbDimension& dimension)
    {
        const auto block = dimension.dimBlockId().openAs<OdDbBlockTableRecord>();
        if (!block)
            return;
        for (const OdDbObjectId id : block->entityIds()) {
            const auto entity = id.openAs<OdDbEntity>();
            if (const auto line = OdDbLine::cast(entity))
                lines.push_back(line);
            else if (const auto text = OdDbMText::cast(entity))
                texts.push_back(text);
            else if (const auto solid = OdDbSolid::cast(entity))
                solids.push_back(solid);
            else if (const auto reference = OdDbBlockReference::cast(entity))
                references.push_back(reference);
            else if (const auto polyline = OdDbPolyline::cast(entity))
                polylines.push_back(polyline);
        }
    }

    /// The lines that lie on the infinite line through a point in a direction.
    std::vector<OdDbLinePtr> linesOn(const OdGePoint3d& through, const OdGeVector3d& direction) const
    {
        std::vector<OdDbLinePtr> found;
        const OdGeVector3d across = OdGeVector3d::kZAxis.crossProduct(direction).normal();
        for (const OdDbLinePtr& line : lines) {
            if (std::abs((line->startPoint() - through).dotProduct(across)) < kTolerance &&
                std::abs((line->endPoint() - through).dotProduct(across)) < kTolerance)
                found.push_back(line);
        }
        return found;
    }
};

OdGePoint3d corner(const OdDbSolidPtr& solid, int index)
{
    OdGePoint3d point;
    solid->getPointAt(index, point);
    return point;
}

class DimensionPicture : public testing::Test {
protected:
    /// A rotated dimension of the x distance from (0, 0) to (length, 0), its line at y = 20; `configure` sets its
    /// variables before it closes.
    OdDbObjectId horizontal(double length, const std::function<void(OdDbRotatedDimension&)>& configure = {})
    {
        const auto dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({length, 0, 0});
        dimension->setDimLinePoint({length / 2, 20, 0});
        const OdDbObjectId id = drawing.add(dimension);
        if (configure)
            configure(*dimension);
        return id;
    }

    static OdDbDimensionPtr opened(OdDbObjectId id) { return id.openAs<OdDbDimension>(); }

    static OdString shownText(OdDbObjectId id)
    {
        const Picture picture(*opened(id));
        return picture.texts.size() == 1 ? picture.texts.front()->contents() : OdString("(not one text)");
    }

    TestDrawing drawing;
};

TEST_F(DimensionPicture, ShowsTheMeasurementAsTheStyleFormatsIt)
{
    const struct {
        const char* what;
        double length;
        std::function<void(OdDbDimension&)> configure;
        const char* shown;
    } cases[] = {
        {"defaults", 10, [](OdDbDimension&) {}, "10.0000"},
        {"decimals", 10, [](OdDbDimension& d) { d.setDimdec(2); }, "10.00"},
        {"linear factor, no trailing zeros", 10,
         [](OdDbDimension& d) {
             d.setDimlfac(2.5);
             d.setDimzin(8);
         },
         "25"},
        {"rounded", 10.3,
         [](OdDbDimension& d) {
             d.setDimrnd(0.5);
             d.setDimdec(2);
         },
         "10.50"},
        {"no leading zero", 0.5,
         [](OdDbDimension& d) {
             d.setDimzin(4);
             d.setDimdec(2);
         },
         ".50"},
        {"suffix with place holder", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimpost("ca. <> mm");
         },
         "ca. 10.0 mm"},
        {"suffix alone", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimpost("mm");
         },
         "10.0mm"},
        {"decimal comma", 10,
         [](OdDbDimension& d) {
             d.setDimdec(1);
             d.setDimdsep(',');
         },
         "10,0"},
        {"architectural", 30,
         [](OdDbDimension& d) {
             d.setDimlunit(4);
             d.setDimdec(2);
         },
         "2'-6\""},
        {"own text around the measurement", 10,
         [](OdDbDimension& d) {
             d.setDimdec(0);
             d.setDimensionText("<> max\\Pall round");
         },
         "10 max\\Pall round"},
        {"own text", 10, [](OdDbDimension& d) { d.setDimensionText("Fixed"); }, "Fixed"},
    };
    for (const auto& [what, length, configure, shown] : cases) {
        SCOPED_TRACE(what);
        const OdDbObjectId id = horizontal(length, configure);
        EXPECT_EQ(shownText(id), shown);
    }
    const OdDbObjectId blank = horizontal(10, [](OdDbDimension& d) { d.setDimensionText(" "); });
    EXPECT_TRUE(Picture(*opened(blank)).texts.empty());
}

TEST_F(DimensionPicture, DrawsExtensionLinesDimensionLineAndArrowheads)
{
    const OdDbObjectId id = horizontal(100);
    const OdDbDimensionPtr dimension = opened(id);
    const Picture picture(*dimension);

    // Imperial defaults: offset 0.0625, extension 0.18, text 0.18 high and centred on the broken line, gap 0.09.
    for (const double x : {0.0, 100.0}) {
        const auto extension = picture.linesOn({x, 0, 0}, OdGeVector3d::kYAxis);
        ASSERT_EQ(extension.size(), 1u);
        EXPECT_NEAR(extension[0]->startPoint().y, 0.0625, kTolerance);
        EXPECT_NEAR(extension[0]->endPoint().y, 20.18, kTolerance);
    }
    ASSERT_EQ(picture.texts.size(), 1u);
    const OdDbMTextPtr text = picture.texts[0];
    EXPECT_TRUE(text->location().isEqualTo({50, 20, 0}));
    EXPECT_EQ(text->attachment(), OdDbMText::kMiddleCenter);
    EXPECT_NEAR(text->textHeight(), 0.18, kTolerance);
    EXPECT_TRUE(dimension->textPosition().isEqualTo({50, 20, 0}));

    const auto pieces = picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis);
    ASSERT_EQ(pieces.size(), 2u);
    const double halfGap = text->actualWidth() / 2 + 0.09;
    EXPECT_NEAR(pieces[0]->startPoint().x, 0, kTolerance);
    EXPECT_NEAR(pieces[0]->endPoint().x, 50 - halfGap, kTolerance);
    EXPECT_NEAR(pieces[1]->startPoint().x, 50 + halfGap, kTolerance);
    EXPECT_NEAR(pieces[1]->endPoint().x, 100, kTolerance);

    // The usual arrowheads, tips on the extension lines, pointing outwards.
    ASSERT_EQ(picture.solids.size(), 2u);
    EXPECT_TRUE(corner(picture.solids[0], 2).isEqualTo({0, 20, 0}));
    EXPECT_NEAR(corner(picture.solids[0], 0).x, 0.18, kTolerance);
    EXPECT_TRUE(corner(picture.solids[1], 2).isEqualTo({100, 20, 0}));
    EXPECT_NEAR(corner(picture.solids[1], 0).x, 100 - 0.18, kTolerance);
}

TEST_F(DimensionPicture, PlacesTheTextAsTadAndJustAsk)
{
    const struct {
        int tad;
        int just;
        double x;
        double y;
        size_t linePieces;
    } cases[] = {
        {0, 0, 50, 20, 2},
        {1, 0, 50, 20 + 0.09 + 0.09, 1},
        {4, 0, 50, 20 - 0.09 - 0.09, 1},
        {2, 0, 50, 20 + 0.09 + 0.09, 1}, // outside: away from the measured points
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(testing::Message() << "DIMTAD " << each.tad << " DIMJUST " << each.just);
        const OdDbObjectId id = horizontal(100, [&](OdDbDimension& d) {
            d.setDimtad(each.tad);
            d.setDimjust(each.just);
        });
        const auto& [tad, just, x, y, linePieces] = each;
        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        EXPECT_NEAR(picture.texts[0]->location().x, x, kTolerance);
        EXPECT_NEAR(picture.texts[0]->location().y, y, kTolerance);
        EXPECT_EQ(picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis).size(), linePieces);
    }

    // Next to the first or second extension line, two arrowheads from it.
    for (const int just : {1, 2}) {
        const OdDbObjectId id = horizontal(100, [&](OdDbDimension& d) { d.setDimjust(just); });
        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        const double half = picture.texts[0]->actualWidth() / 2;
        EXPECT_NEAR(picture.texts[0]->location().x, just == 1 ? 0.36 + half : 100 - 0.36 - half, kTolerance);
    }
}

TEST_F(DimensionPicture, AlignsTextWithASlantedLineSoThatItReads)
{
    for (const bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "measured backwards" : "measured forwards");
        auto dimension = OdDbAlignedDimension::createObject();
        dimension->setXLine1Point(reversed ? OdGePoint3d(30, 40, 0) : OdGePoint3d());
        dimension->setXLine2Point(reversed ? OdGePoint3d() : OdGePoint3d(30, 40, 0));
        dimension->setDimLinePoint({-8, 6, 0});
        const OdDbObjectId id = drawing.add(dimension);
        dimension->setDimtih(false);
        dimension->setDimtad(1);
        dimension.release();

        const Picture picture(*opened(id));
        ASSERT_EQ(picture.texts.size(), 1u);
        const OdDbMTextPtr text = picture.texts[0];
        EXPECT_EQ(text->contents(), "50.0000");
        EXPECT_TRUE(text->direction().isEqualTo({0.6, 0.8, 0}));
        EXPECT_TRUE(text->location().isEqualTo(OdGePoint3d(7, 26, 0) + OdGeVector3d(-0.8, 0.6, 0) * 0.18));
        EXPECT_EQ(picture.linesOn({-8, 6, 0}, {0.6, 0.8, 0}).size(), 1u);
    }

    // Horizontal text inside, as the imperial style has it, stays on the line and breaks it.
    auto dimension = OdDbAlignedDimension::createObject();
    dimension->setXLine2Point({30, 40, 0});
    dimension->setDimLinePoint({-8, 6, 0});
    const OdDbObjectId id = drawing.add(dimension);
    dimension->setDimtad(1);
    dimension.release();
    const Picture picture(*opened(id));
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_TRUE(picture.texts[0]->direction().isEqualTo(OdGeVector3d::kXAxis));
    EXPECT_TRUE(picture.texts[0]->location().isEqualTo({7, 26, 0}));
    EXPECT_EQ(picture.linesOn({-8, 6, 0}, {0.6, 0.8, 0}).size(), 2u);
}

TEST_F(DimensionPicture, MovesArrowheadsOutsideWhenTheyDoNotFit)
{
    const OdDbObjectId id = horizontal(0.3);
    const Picture picture(*opened(id));
    ASSERT_EQ(picture.solids.size(), 2u);
    // The tips stay on the extension lines; the arrows come from outside.
    EXPECT_TRUE(corner(picture.solids[0], 2).isEqualTo({0, 20, 0}));
    EXPECT_NEAR(corner(picture.solids[0], 0).x, -0.18, kTolerance);
    EXPECT_NEAR(corner(picture.solids[1], 0).x, 0.3 + 0.18, kTolerance);
    ASSERT_EQ(picture.texts.size(), 1u);
    EXPECT_GT(picture.texts[0]->location().x, 0.3);

    const Picture forcedInside(*opened(horizontal(0.3, [](OdDbDimension& d) { d.setDimtix(true); })));
    ASSERT_EQ(forcedInside.texts.size(), 1u);
    EXPECT_NEAR(forcedInside.texts[0]->location().x, 0.15, kTolerance);
}

TEST_F(DimensionPicture, UsesArrowheadBlocksMadeOnDemandAndTicks)
{
    const OdDbObjectId open = OdDmUtil::getArrowId("Open", drawing.database());
    const OdDbObjectId dot = OdDmUtil::getArrowId("Dot", drawing.database());
    const OdDbObjectId separate = horizontal(100, [&](OdDbDimension& d) {
        d.setDimsah(true);
        d.setDimblk1(open);
        d.setDimblk2(dot);
    });
    Picture picture(*opened(separate));
    ASSERT_EQ(picture.references.size(), 2u);
    EXPECT_TRUE(picture.solids.empty());
    EXPECT_EQ(picture.references[0]->blockTableRecord(), open);
    EXPECT_EQ(picture.references[1]->blockTableRecord(), dot);
    // Pointing outwards at the first end, one arrowhead long.
    const OdGeMatrix3d placement = picture.references[0]->blockTransform();
    EXPECT_TRUE((placement * OdGePoint3d(-1, 0, 0)).isEqualTo({0.18, 20, 0}));

    EXPECT_FALSE(drawing->findRecord(OdDb::Table::Block, "_Oblique"));
    const OdDbObjectId ticked = horizontal(100, [](OdDbDimension& d) {
        d.setDimtsz(0.1);
        d.setDimdle(0.2);
    });
    picture = Picture(*opened(ticked));
    ASSERT_EQ(picture.references.size(), 2u);
    EXPECT_EQ(picture.references[0]->blockTableRecord(), drawing->findRecord(OdDb::Table::Block, "_Oblique"));
    const auto pieces = picture.linesOn({0, 20, 0}, OdGeVector3d::kXAxis);
    ASSERT_FALSE(pieces.empty());
    EXPECT_NEAR(pieces.front()->startPoint().x, -0.2, kTolerance);
    EXPECT_NEAR(pieces.back()->endPoint().x, 100.2, kTolerance);
}

TEST_F(DimensionPicture, BoxesABasicDimensionAndSplitsTextAtTheLineBreak)
{
    const Picture basic(*opened(horizontal(100, [](OdDbDimension& d) { d.setDimgap(-0.09); })));
    ASSERT_EQ(basic.polylines.size(), 1u);
    ASSERT_EQ(basic.texts.size(), 1u);
    OdGeExtents3d box;
    ASSERT_EQ(basic.polylines[0]->getGeomExtents(box), eOk);
    const double halfWidth = basic.texts[0]->actualWidth() / 2 + 0.09;
    EXPECT_NEAR(box.minPoint().x, 50 - halfWidth, kTolerance);
    EXPECT_NEAR(box.maxPoint().y, 20 + 0.09 + 0.09, kTolerance);

    const Picture split(*opened(horizontal(100, [](OdDbDimension& d) {
        d.setDimtad(1);
        d.setDimensionText("<>\\Xbelow");
    })));
    ASSERT_EQ(split.texts.size(), 2u);
    EXPECT_EQ(split.texts[0]->contents(), "100.0000");
    EXPECT_GT(split.texts[0]->location().y, 20);
    EXPECT_EQ(split.texts[1]->contents(), "below");
    EXPECT_NEAR(split.texts[1]->location().y, 20 - 0.09 - 0.09, kTolerance);
}

TEST_F(DimensionPicture, IsDrawnAnewOnlyWhenTheDimensionChanges)
{
    const OdDbObjectId id = horizontal(100);
    const OdDbObjectId first = opened(id)->dimBlockId();
    ASSERT_TRUE(first.isValid());
    id.openAs<OdDbDimension>(kForWrite).release(); // opened and closed, nothing changed
    EXPECT_EQ(opened(id)->dimBlockId(), first);

    drawing->startUndoRecord();
    id.openAs<OdDbRotatedDimension>(kForWrite)->setXLine2Point({60, 0, 0});
    const OdDbObjectId second = opened(id)->dimBlockId();
    EXPECT_NE(second, first);
    EXPECT_TRUE(first.isErased());
    EXPECT_EQ(shownText(id), "60.0000");
    drawing->undo();
    EXPECT_EQ(opened(id)->dimBlockId(), first);
    EXPECT_EQ(shownText(id), "100.0000");

    // A block that a file gives stays until the dimension changes.
    const QTemporaryDir folder;
    auto handmade = OdDbRotatedDimension::createObject();
    handmade->setXLine2Point({10, 0, 0});
    handmade->setDimBlockId(drawing.addBlock("*D"));
    drawing.addLine({1, 2}, {3, 4}, handmade->dimBlockId());
    drawing.add(handmade);
    handmade.release();
    drawing->writeFile(folder.filePath("pictures.dxf"));
    const OdDbDatabasePtr database = OdDbDatabase::createObject();
    ASSERT_TRUE(database->readFile(folder.filePath("pictures.dxf")).empty());
    const TestDrawing read(database);
    const OdDbObjectId copy = read.entityIds().last();
    copy.openAs<OdDbDimension>(kForWrite).release();
    const Picture kept(*opened(copy));
    ASSERT_EQ(kept.lines.size(), 1u);
    EXPECT_TRUE(kept.lines[0]->endPoint().isEqualTo({3, 4, 0}));
    copy.openAs<OdDbDimension>(kForWrite)->setDimensionText("<> ref");
    EXPECT_EQ(shownText(copy), "10.0000 ref");
}

TEST_F(DimensionPicture, LeavesKindsNotYetComputedAsTheyAre)
{
    const auto diameter = OdDbDiametricDimension::createObject();
    drawing.add(diameter);
    EXPECT_EQ(diameter->recomputeDimBlock(), eNotApplicable);
    EXPECT_FALSE(diameter->dimBlockId().isValid());
    EXPECT_EQ(OdDbRotatedDimension::createObject()->recomputeDimBlock(), eNoDatabase);
}

} // namespace
