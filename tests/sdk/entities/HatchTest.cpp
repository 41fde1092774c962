/*
 * Checks hatches by the length of the lines they explode into, by the polygons and strokes they
 * hand a vectorizer, by rendered pixels, and by what is left of them after undo, cloning or a DXF
 * file. Several tests start from ruledSquares, whose rules lie one unit apart, so that ruled
 * length equals hatched area. DrawnShape turns a drawing into strings, which lets a hatch drawn
 * before a change be compared with a clone that never was. The undo tests call startUndoRecord
 * before the change, as that is where undo goes back to. The gradient tests load a hatch from DXF
 * text and compare the groups written back.
 */
#include "sdk/database/OdDbIdMapping.h"
#include "sdk/dxf/DxfFixture.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/geometry/OdGeCircArc2d.h"
#include "sdk/geometry/OdGeEllipArc2d.h"
#include "sdk/geometry/OdGeLineSeg2d.h"
#include "sdk/geometry/OdGeNurbCurve2d.h"
#include "sdk/graphics/OdGiBaseVectorizer.h"
#include "sdk/graphics/OdGiOffscreen.h"
#include "support/sdk/TestDrawing.h"

#include <QBuffer>

#include <functional>
#include <numbers>

#include <gmock/gmock.h>

namespace {

// Appends a closed square counter-clockwise from its low corner. The empty bulge array makes its
// sides straight.
void addSquare(OdDbHatch& hatch, int type, double low, double high)
{
    hatch.appendLoop(type, {{low, low}, {high, low}, {high, high}, {low, high}}, {});
}

/// Three squares within each other, of sides 10, 6 and 2, ruled with a line in every unit.
OdDbHatchPtr ruledSquares(const OdGeDoubleArray& dashes = {})
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    // The order fixes the indices that tests pass to removeLoopAt, transformLoopAt and getLoopAt:
    // 0 is the outer square, 1 the middle one, 2 the inner one.
    addSquare(*hatch, OdDbHatch::kExternal, 0, 10);
    addSquare(*hatch, OdDbHatch::kOutermost, 2, 8);
    addSquare(*hatch, OdDbHatch::kDefault, 4, 6);
    // The rules run along x at y = 0.5, 1.5 and so on to 9.5. The half unit keeps them off the
    // sides of the squares, which lie at whole numbers, so no rule runs along an edge where
    // clipping would be ambiguous.
    hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {{0, {0, 0.5}, {0, 1}, dashes}});
    return hatch;
}

// Sums the pieces that explode gives. With rules one unit apart each piece stands for a strip of
// its own length and height 1, so for the squares the sum is the hatched area.
double lengthOfLines(const OdDbHatch& hatch)
{
    OdDbEntityPtrArray parts;
    EXPECT_EQ(hatch.explode(parts), eOk);
    double length = 0;
    for (const OdDbLinePtr line : parts)
        length += line->length();
    return length;
}

TEST(Hatch, ClipsItsPatternAsItsStyleSays)
{
    const OdDbHatchPtr hatch = ruledSquares();
    // Normal alternates between filled and empty going inwards: 100 - 36 + 4 = 68. Outer stops at
    // the second square: 100 - 36 = 64. Ignore fills the outer square right through: 100.
    for (const auto& [style, area] :
         {std::pair{OdDbHatch::kNormal, 68}, {OdDbHatch::kOuter, 64}, {OdDbHatch::kIgnore, 100}}) {
        hatch->setHatchStyle(style);
        EXPECT_NEAR(lengthOfLines(*hatch), area, 1e-9);
    }
    // Dashes of 0.25 with gaps of 0.75 cover a quarter of each rule. As the squares begin and end
    // at whole units no dash is cut, and the normal style gives 68 / 4 = 17.
    EXPECT_NEAR(lengthOfLines(*ruledSquares({0.25, -0.75})), 17, 1e-9);
}

TEST(Hatch, TakesItsPatternAlongThroughAnyTransformation)
{
    const OdDbHatchPtr hatch = ruledSquares({0.25, -0.75});
    // The scaling applies first, then the rotation, then the translation. It mirrors in x and is
    // uneven, and the rotation about a slanting axis tilts the hatch out of the xy plane, so the
    // pattern has to follow the normal as well.
    ASSERT_EQ(hatch->transformBy(OdGeMatrix3d::translation({3, 4, 5}) * OdGeMatrix3d::rotation(1, {1, 2, 3}) *
                                 OdGeMatrix3d::scaling(OdGeScale3d(-3, 2, 1))),
              eOk);
    // The rules run along x, so their dashes grow by 3, the size of the x factor. The 2 in y only
    // moves the rules apart, and turning and shifting change no length.
    EXPECT_NEAR(lengthOfLines(*hatch), 3 * 17, 1e-6);
    // A scaling by 0 would leave no plane to hatch, so it has to be refused with an error.
    EXPECT_EQ(hatch->transformBy(OdGeMatrix3d::scaling(0)), eDegenerateGeometry);
}

TEST(Hatch, BulgesScaledUnevenlyBecomeEllipticalEdges)
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    // A bulge is the tangent of a quarter of the arc's angle, so 1 is a half turn. Two of them,
    // there and back, make the unit circle.
    hatch->appendLoop(OdDbHatch::kExternal, {{-1, 0}, {1, 0}}, {1, 1});
    // A bulge can only describe a circular arc, so factors of 2 and 5 force the loop to be kept as
    // edges: an ellipse with half axes 2 and 5, which the extents below show.
    hatch->transformBy(OdGeMatrix3d::scaling(OdGeScale3d(2, 5, 1)));

    OdGeExtents3d extents;
    ASSERT_EQ(hatch->getGeomExtents(extents), eOk);
    EXPECT_TRUE(extents.maxPoint().isEqualTo({2, 5, 0}));
    // The change from vertices to edges must leave the external flag as the loop's whole type.
    EXPECT_EQ(hatch->loopTypeAt(0), OdDbHatch::kExternal);
}

/// What a hatch draws, line by line and area by area, for display or to be measured.
class DrawnShape : public OdGiBaseVectorizer {
public:
    DrawnShape() : OdGiBaseVectorizer(nullptr) {}

    // Draws the hatch once into a collector of its own and returns what arrived, in the order
    // drawn. A deviation of 0 leaves the vectorizer's own setting in place.
    static std::vector<std::string> of(const OdDbHatch& hatch, OdGiRegenType type = kOdGiStandardDisplay,
                                       double deviation = 0)
    {
        DrawnShape drawn;
        drawn.setRegenType(type);
        if (deviation > 0)
            drawn.setDeviation(deviation);
        drawn.draw(&hatch);
        return drawn.m_parts;
    }

protected:
    void polylineProc(Points points, OdGsMarker /*firstMarker*/) override
    {
        m_parts.push_back(("line" + text(points)).toStdString());
    }

    // The loops of one fill go into a single entry, parted by bars, so an outline and its holes
    // are compared together.
    void fillProc(std::span<const Points> loops) override
    {
        QString area = "area";
        for (const Points loop : loops)
            area += " |" + text(loop);
        m_parts.push_back(area.toStdString());
    }

private:
    // Six fixed decimals keep rounding noise from making two equal shapes differ as strings.
    static QString text(Points points)
    {
        QString written;
        for (const OdGePoint3d& point : points)
            written +=
                QStringLiteral(" %1,%2,%3").arg(point.x, 0, 'f', 6).arg(point.y, 0, 'f', 6).arg(point.z, 0, 'f', 6);
        return written;
    }

    // Kept in drawing order, so two results are equal only if the same parts come in the same
    // sequence.
    std::vector<std::string> m_parts;
};

TEST(Hatch, DrawnAgainAfterAChangeShowsItsNewShape)
{
    // The polygons and strokes are kept from one drawing to the next: each change must make them anew, as a copy of
    // the changed hatch, which has never been drawn, shows them.
    const struct {
        const char* change;
        std::function<void(OdDbHatch&)> make;
    } changes[] = {
        {"a loop added", [](OdDbHatch& hatch) { addSquare(hatch, OdDbHatch::kDefault, 4.5, 5.5); }},
        {"a loop removed", [](OdDbHatch& hatch) { hatch.removeLoopAt(2); }},
        {"a loop moved",
         [](OdDbHatch& hatch) {
             hatch.transformLoopAt(1, OdGeMatrix3d::translation({0.5, 0, 0}));
         }},
        {"the style", [](OdDbHatch& hatch) { hatch.setHatchStyle(OdDbHatch::kIgnore); }},
        {"the pattern",
         [](OdDbHatch& hatch) {
             hatch.setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {{1, {}, {0, 2}, {}}});
         }},
        {"solid", [](OdDbHatch& hatch) { hatch.setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {}); }},
        {"turned and scaled",
         [](OdDbHatch& hatch) {
             hatch.transformBy(OdGeMatrix3d::rotation(0.5, OdGeVector3d::kZAxis) * OdGeMatrix3d::scaling(2));
         }},
        {"read anew",
         [](OdDbHatch& hatch) {
             // The other hatch has the same loops and differs in its dashes alone, so strokes kept
             // from the earlier drawing would show at once.
             const OdDbHatchPtr other = ruledSquares({0.25, -0.75});
             hatch.copyFrom(other.get());
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        for (const OdGiRegenType type : {kOdGiStandardDisplay, kOdGiForExtents}) {
            // A new hatch for every change and use, so that no change builds on an earlier one.
            const OdDbHatchPtr hatch = ruledSquares();
            // Both uses drawn, so that each keeps its shape.
            const std::vector<std::string> before = DrawnShape::of(*hatch, type);
            DrawnShape::of(*hatch, type == kOdGiForExtents ? kOdGiStandardDisplay : kOdGiForExtents);
            make(*hatch);
            const std::vector<std::string> after = DrawnShape::of(*hatch, type);
            // Measured, a hatch draws its outline alone, which a new pattern leaves as it was.
            if (type == kOdGiStandardDisplay) {
                EXPECT_NE(after, before);
            }
            EXPECT_EQ(after, DrawnShape::of(*OdDbHatch::cast(hatch->clone()), type));
        }
    }
}

// What is kept from a coarse drawing must not serve a finer one, where curves need more points.
TEST(Hatch, DrawnAtAnotherDeviationShowsWhatAFreshOneDrawsThere)
{
    const struct {
        const char* loop;
        OdGeDoubleArray bulges;
        // Whether the two deviations should give different drawings.
        bool finer;
    } loops[] = {{"straight", {}, false}, {"bulged", {0, 0.6, 0, 0.6}, true}};
    for (const auto& [loop, bulges, finer] : loops) {
        SCOPED_TRACE(loop);
        const OdDbHatchPtr hatch = ruledSquares();
        // The new outer loop goes to the end of the list, so the loops no longer stand from the
        // outside in.
        hatch->removeLoopAt(0);
        hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {10, 0}, {10, 10}, {0, 10}}, bulges);
        for (const OdGiRegenType type : {kOdGiStandardDisplay, kOdGiForExtents}) {
            // The coarse drawing has to come first: the shape it leaves behind is the one that the
            // finer drawing must not reuse.
            const std::vector<std::string> coarse = DrawnShape::of(*hatch, type, 2);
            const std::vector<std::string> fine = DrawnShape::of(*hatch, type, 0.001);
            // The clone has not been drawn at any deviation, so it shows what belongs at 0.001.
            EXPECT_EQ(fine, DrawnShape::of(*OdDbHatch::cast(hatch->clone()), type, 0.001));
            EXPECT_EQ(fine != coarse, finer);
        }
    }
}

TEST(Hatch, UndoneItDrawsTheShapeItHadBefore)
{
    TestDrawing drawing;
    const OdDbObjectId id = drawing.add(ruledSquares());
    // Opens the hatch anew each time and draws it for both uses, so that both kept shapes are
    // filled before the next step.
    const auto drawn = [&] {
        const OdDbHatchPtr hatch = id.safeOpenObject();
        return std::pair(DrawnShape::of(*hatch), DrawnShape::of(*hatch, kOdGiForExtents));
    };
    const auto before = drawn();

    drawing->startUndoRecord();
    OdDbHatchPtr(id.safeOpenObject(OdDb::kForWrite))->removeLoopAt(0);
    // Besides proving that the change shows, this draws the changed hatch, so undo meets kept
    // shapes that are out of date and has to drop them.
    ASSERT_NE(drawn(), before);
    drawing->undo();
    EXPECT_EQ(drawn(), before);
}

// Drawing such a pattern line by line would never end, so there must be a limit on the strokes,
// and explode has to report it rather than return a part of them.
TEST(Hatch, AnAbsurdlyDensePatternIsDrawnSolidAndDoesNotExplode)
{
    const OdDbHatchPtr hatch = ruledSquares();
    // The first pattern has rules 1e-12 apart, about 1e13 of them over a height of 10. The second
    // has ordinary rules, but dashes and gaps of 1e-12, which cut 68 units of rule into some
    // 3.4e13 dashes.
    for (const OdHatchPatternLine& line :
         {OdHatchPatternLine{0, {}, {0, 1e-12}, {}}, {0, {}, {0, 1}, {1e-12, -1e-12}}}) {
        hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {line});
        OdDbEntityPtrArray parts;
        EXPECT_EQ(hatch->explode(parts), eNotApplicable);

        const QImage picture = OdGi::renderToFit(nullptr, {hatch}, {100, 100}, Qt::white);
        // At roughly 10 pixels a unit, x = 12 lies between the outer and the middle square, which
        // is hatched, and x = 30 between the middle and the inner one, which is not. The solid
        // fill must therefore still respect the loops.
        EXPECT_NE(picture.pixelColor(12, 45), Qt::white);
        EXPECT_EQ(picture.pixelColor(30, 45), Qt::white);
    }
}

TEST(Hatch, EdgesOfEveryKindAndDirectionSurviveAFile)
{
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    // The edges need not join up into a closed loop: each is compared by itself after the file is
    // read.
    const OdDbHatch::EdgeArray given{
        new OdGeLineSeg2d({0, 0}, {1, 1}),
        new OdGeCircArc2d({1, 2}, 3, 0.5, 2, OdGeVector2d::polar(1), true),
        new OdGeCircArc2d({1, 2}, 3, 1, 1 + kTwoPi),
        // Half turns whose angles add up to whole ones, and an arc of no sweep: none of them is a whole circle.
        new OdGeCircArc2d({1, 2}, 3, kHalfPi, 3 * kHalfPi),
        new OdGeCircArc2d({1, 2}, 3, -kHalfPi, kHalfPi),
        new OdGeCircArc2d({1, 2}, 3, 2, 2),
        new OdGeEllipArc2d({1, 2}, {0, 1}, {1, 0}, 4, 1, 5, 8),
        new OdGeNurbCurve2d(2, OdGeDoubleArray{0, 0, 0, 1, 1, 1}, {{0, 0}, {1, 1}, {2, 0}}, {1, 3, 1}),
    };
    hatch->appendLoop(OdDbHatch::kDerived, given);
    hatch->appendSeedPoint({7, 8});
    TestDrawing drawing;
    drawing.add(hatch);

    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
    const TestDrawing copy(odNew<OdDbDatabase>());
    copy->readFile(file.data(), "hatch.dxf", {});

    const OdDbHatchPtr read = copy.entities().at(0);
    OdDbHatch::EdgeArray edges;
    read->getLoopAt(0, edges);
    ASSERT_EQ(edges.size(), given.size());
    for (int index = 0; index < edges.size(); ++index) {
        EXPECT_TRUE(edges[index]->startPoint().isEqualTo(given[index]->startPoint())) << index;
        EXPECT_NEAR(edges[index]->length(), given[index]->length(), 1e-9) << index;
        // The sign of the area tells an edge from the same edge run backwards, which for a closed
        // one has the same start and length.
        EXPECT_NEAR(edges[index]->signedArea(), given[index]->signedArea(), 1e-9) << index;
    }
    EXPECT_EQ(read->getSeedPointAt(0), OdGePoint2d(7, 8));
}

TEST(Hatch, FollowsItsBoundaryEntitiesUnlessClonedWithoutThem)
{
    TestDrawing drawing;
    // The first two lines both start at the origin, so the loop closes only if one of them is
    // taken backwards.
    drawing.withLines({{{0, 0}, {4, 0}}, {{0, 0}, {0, 4}}, {{0, 4}, {4, 0}}});
    const OdDbObjectIdArray sides = drawing.entityIds();
    OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setAssociative(true);
    hatch->appendLoop(OdDbHatch::kExternal, sides);
    hatch->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {{0, {0, 0.5}, {0, 1}, {}}});
    // The triangle has area 4 * 4 / 2 = 8. Its rules at y = 0.5 to 3.5 measure 3.5 + 2.5 + 1.5 +
    // 0.5.
    EXPECT_NEAR(lengthOfLines(*hatch), 8, 1e-9);
    const OdDbObjectId id = drawing.add(hatch);
    hatch.release();
    // The hatch hangs itself on its sides as a persistent reactor, which is how it hears of their
    // changes.
    EXPECT_EQ(sides[1].safeOpenObject()->getPersistentReactors(), OdDbObjectIdArray{id});

    // Relies on the hatch being the last of the ids cloned, since it looks at the last entity in
    // the drawing.
    const auto cloneIsAssociative = [&](const OdDbObjectIdArray& ids) {
        OdDbIdMapping mapping;
        drawing->deepCloneObjects(ids, drawing->getModelSpaceId(), mapping);
        return OdDbHatchPtr(drawing.entities().back())->associative();
    };
    EXPECT_TRUE(cloneIsAssociative(drawing.entityIds()));
    // Cloned without its sides, the hatch has nothing of its own to follow and must drop the
    // association.
    EXPECT_FALSE(cloneIsAssociative({id}));

    id.openAs<OdDbHatch>(OdDb::kForWrite)->removeLoopAt(0);
    // Removing the loop takes the reactor off again. The list would not be empty either if the
    // clone made alone had attached itself to the original side.
    EXPECT_TRUE(sides[1].safeOpenObject()->getPersistentReactors().empty());
}

/// A hatch and its file, read back into a drawing of its own.
OdDbHatchPtr throughAFile(OdDbHatch* hatch)
{
    TestDrawing drawing;
    drawing.add(hatch);
    QBuffer file;
    file.open(QIODevice::WriteOnly);
    drawing->writeFile(file, OdDb::kDxf, OdDb::kDwgR2018);
    const TestDrawing copy(odNew<OdDbDatabase>());
    copy->readFile(file.data(), "hatch.dxf", {});
    return copy.entities().at(0);
}

TEST(Hatch, KeepsItsNamedPatternThroughCopiesUndoAndFiles)
{
    // The angle and scale are given twice, once for the pattern as a whole and once worked into
    // its line, and both have to survive.
    const auto braced = [] {
        const OdDbHatchPtr hatch = ruledSquares();
        hatch->setPattern(OdDbHatch::kPreDefined, "ANSI31", OdGe::toRadians(45), 2,
                          {{OdGe::toRadians(45), {0, 0}, {-2.2, 2.2}, {}}});
        return hatch;
    };
    const auto expectBraced = [](const OdDbHatch& hatch) {
        EXPECT_EQ(hatch.patternName(), "ANSI31");
        EXPECT_EQ(hatch.patternType(), OdDbHatch::kPreDefined);
        EXPECT_NEAR(hatch.patternAngle(), OdGe::toRadians(45), 1e-12);
        EXPECT_EQ(hatch.patternScale(), 2);
        // Guards the index below. In a lambda it leaves only the lambda, not the test that called
        // it.
        ASSERT_EQ(hatch.pattern().size(), 1);
        EXPECT_TRUE(hatch.pattern()[0].offset.isEqualTo({-2.2, 2.2}));
    };
    {
        SCOPED_TRACE("a copy");
        expectBraced(*OdDbHatch::cast(braced()->clone()));
    }
    {
        SCOPED_TRACE("a file");
        expectBraced(*throughAFile(braced()));
    }
    {
        SCOPED_TRACE("undone");
        TestDrawing drawing;
        const OdDbObjectId id = drawing.add(braced());
        drawing->startUndoRecord();
        // Replaces name, angle, scale and lines in one call, so undo has to bring back all four.
        id.openAs<OdDbHatch>(OdDb::kForWrite)->setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {});
        drawing->undo();
        expectBraced(*id.openAs<OdDbHatch>());
    }
}

TEST(Hatch, NamesEachOfItsBoundaryEntitiesOnce)
{
    // Two rooms hatched as one share the wall between them.
    TestDrawing drawing;
    drawing.withLines({{{0, 0}, {4, 0}}, {{4, 0}, {4, 4}}, {{4, 4}, {0, 0}}, {{4, 0}, {8, 0}}, {{8, 0}, {4, 4}}});
    const OdDbObjectIdArray walls = drawing.entityIds();
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setAssociative(true);
    hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{walls[0], walls[1], walls[2]});
    // The shared wall, walls[1], comes last here although the first loop has already named it.
    hatch->appendLoop(OdDbHatch::kExternal, OdDbObjectIdArray{walls[3], walls[4], walls[1]});

    // Into an array that held others.
    OdDbObjectIdArray named{walls[4]};
    hatch->getAssocObjIds(named);
    // The ids come in the order in which the loops first name them: 0, 1, 2 from the first, then 3
    // and 4. Had the array not been emptied, walls[4] would stand in front.
    EXPECT_EQ(named, walls);
}

/// A hatch that follows a triangle of lines, beside a square of its own, with a seed point in each.
struct FollowingHatch {
    TestDrawing drawing;
    OdDbObjectIdArray sides;
    OdDbObjectId hatch;

    FollowingHatch()
    {
        drawing.withLines({{{0, 0}, {4, 0}}, {{4, 0}, {0, 4}}, {{0, 4}, {0, 0}}});
        // Taken before the hatch is added, so it holds the three lines and nothing else.
        sides = drawing.entityIds();
        const OdDbHatchPtr made = OdDbHatch::createObject();
        made->setAssociative(true);
        made->appendLoop(OdDbHatch::kExternal | OdDbHatch::kDerived, sides);
        // Loop 1 has no entities behind it, which lets a change to it be told from one to loop 0,
        // which follows the triangle.
        addSquare(*made, OdDbHatch::kExternal | OdDbHatch::kDerived, 6, 9);
        made->appendSeedPoint({1, 1});
        made->appendSeedPoint({7, 7});
        made->setPattern(OdDbHatch::kUserDefined, "_USER", 0, 1, {{0, {0, 0.5}, {0, 1}, {}}});
        hatch = drawing.add(made);
    }
};

TEST(Hatch, UndoesEachChangeAndRefusesItWhenOpenOnlyForReading)
{
    const struct {
        const char* change;
        std::function<void(OdDbHatch&)> make;
    } changes[] = {
        {"a seed point moved",
         [](OdDbHatch& hatch) {
             hatch.setSeedPointAt(0, {2, 1});
         }},
        {"a seed point added",
         [](OdDbHatch& hatch) {
             hatch.appendSeedPoint({3, 0.5});
         }},
        {"a seed point removed", [](OdDbHatch& hatch) { hatch.removeSeedPointAt(0); }},
        {"a loop added", [](OdDbHatch& hatch) { addSquare(hatch, OdDbHatch::kDefault, 7, 8); }},
        {"a loop removed", [](OdDbHatch& hatch) { hatch.removeLoopAt(0); }},
        {"a loop moved",
         [](OdDbHatch& hatch) {
             hatch.transformLoopAt(1, OdGeMatrix3d::translation({1, 0, 0}));
         }},
        {"the entities of a loop", [](OdDbHatch& hatch) { hatch.setAssocObjIdsAt(0, {}); }},
        {"no longer associative", [](OdDbHatch& hatch) { hatch.setAssociative(false); }},
        {"the style", [](OdDbHatch& hatch) { hatch.setHatchStyle(OdDbHatch::kIgnore); }},
        {"the pattern", [](OdDbHatch& hatch) { hatch.setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {}); }},
        {"the elevation", [](OdDbHatch& hatch) { hatch.setElevation(2); }},
        {"the normal",
         [](OdDbHatch& hatch) {
             hatch.setNormal({0, 0, -1});
         }},
    };
    for (const auto& [change, make] : changes) {
        SCOPED_TRACE(change);
        FollowingHatch figure;
        const DrawingSnapshot before = figure.drawing.snapshot();
        // Opened without a mode the hatch is only readable, and a change must throw before it
        // touches anything. The comparison that follows would catch a change made first and
        // refused later.
        EXPECT_THROW(make(*figure.hatch.openAs<OdDbHatch>()), OdError);
        EXPECT_EQ(figure.drawing.snapshot(), before);

        figure.drawing->startUndoRecord();
        make(*figure.hatch.openAs<OdDbHatch>(OdDb::kForWrite));
        // Without this, a change that did nothing would pass the comparison after undo.
        ASSERT_NE(figure.drawing.snapshot(), before);
        figure.drawing->undo();
        EXPECT_EQ(figure.drawing.snapshot(), before);
    }
}

// The caller's arrays must be replaced, not added to, for loops of edges and for loops of vertices
// alike.
TEST(Hatch, GivesALoopAloneIntoAnArrayThatHeldAnother)
{
    const OdDbHatchPtr hatch = ruledSquares();
    hatch->appendLoop(OdDbHatch::kDefault,
                      {new OdGeLineSeg2d({4.5, 4.5}, {5.5, 4.5}), new OdGeLineSeg2d({5.5, 4.5}, {5, 5.5}),
                       new OdGeLineSeg2d({5, 5.5}, {4.5, 4.5})});
    hatch->appendLoop(OdDbHatch::kDefault, {new OdGeCircArc2d({5, 5}, 0.2)});
    OdDbHatch::EdgeArray edges;
    // The three squares are loops 0 to 2, so 3 is the triangle with its three edges and 4 the
    // circle. A size of 1 shows that the three have gone.
    hatch->getLoopAt(3, edges);
    hatch->getLoopAt(4, edges);
    ASSERT_EQ(edges.size(), 1);
    // The circumference is 2 * pi * 0.2.
    EXPECT_NEAR(edges[0]->length(), 0.4 * kPi, 1e-9);

    OdGePoint2dArray vertices;
    OdGeDoubleArray bulges;
    hatch->getLoopAt(0, vertices, bulges);
    hatch->getLoopAt(2, vertices, bulges);
    EXPECT_EQ(vertices, (OdGePoint2dArray{{4, 4}, {6, 4}, {6, 6}, {4, 6}}));
    // The squares were given no bulges, yet they are read back with a 0 for every vertex.
    EXPECT_EQ(bulges, (OdGeDoubleArray{0, 0, 0, 0}));
}

/// A unit square filled with a gradient from blue to yellow, turned by 45 degrees and shifted by a third.
const QByteArray kGradientGroups = "450 1|451 0|460 0.7853981633974483|461 0.3333333333333333|452 0|"
                                   "462 0.6666666666666666|453 2|463 0.0|63 5|421 255|463 0.3333333333333333|63 2|"
                                   "421 16776960|470 LINEAR";

dxf::Loaded gradientSquare()
{
    // The bars part the groups. The gradient comes last, after the count of seed points, and the
    // hatch itself is a solid fill within one closed loop of four vertices.
    return dxf::load(dxf::header("AC1032") +
                     dxf::section("ENTITIES", "0 HATCH|5 A0|100 AcDbEntity|8 0|100 AcDbHatch|10 0|20 0|30 0|210 0|"
                                              "220 0|230 1|2 SOLID|70 1|71 0|91 1|92 2|72 0|73 1|93 4|10 0|20 0|10 1|"
                                              "20 0|10 1|20 1|10 0|20 1|97 0|75 0|76 1|98 0|" +
                                                  kGradientGroups));
}

/// The groups of each hatch that a drawing writes that describe a gradient, but for its name, in their order.
std::vector<std::string> gradientsIn(const TestDrawing& drawing)
{
    std::vector<std::string> gradients;
    const QByteArray groups = QByteArray::fromStdString(dxf::savedGroups(drawing));
    // The code 0 starts an entity, so a hatch reaches from its own marker to the next "|0 ". The
    // search goes on one character further, or it would find the same hatch again.
    for (qsizetype hatch = groups.indexOf("|0 HATCH|"); hatch >= 0; hatch = groups.indexOf("|0 HATCH|", hatch + 1)) {
        const qsizetype end = groups.indexOf("|0 ", hatch + 1);
        QByteArrayList gradient;
        for (const QByteArray& group : groups.mid(hatch + 1, end - hatch - 1).split('|')) {
            const int code = group.left(group.indexOf(' ')).toInt();
            // Stops short of 470, the name. The codes 63 and 421 carry the colours of the
            // gradient's two ends.
            if ((code >= 450 && code < 470) || code == 63 || code == 421)
                gradient += group;
        }
        // A hatch without a gradient adds an empty string, so the size of the result is still the
        // number of hatches.
        gradients.push_back(gradient.join('|').toStdString());
    }
    return gradients;
}

TEST(Hatch, KeepsItsGradientInACopyAndThroughUndoAndLosesAllOfItToAPattern)
{
    // Cut before the name, to match what gradientsIn collects.
    const std::string given = kGradientGroups.left(kGradientGroups.indexOf("|470 ")).toStdString();
    const dxf::Loaded drawing = gradientSquare();
    ASSERT_EQ(drawing.warnings, "");
    ASSERT_EQ(gradientsIn(drawing), std::vector{given});

    OdDbIdMapping mapping;
    drawing->deepCloneObjects(drawing.entityIds(), drawing->getModelSpaceId(), mapping);
    EXPECT_EQ(gradientsIn(drawing), std::vector(2, given)) << "copied";

    drawing->startUndoRecord();
    // Changes the original and its copy alike. The copy was made before the undo record began, so
    // undo returns both gradients and keeps both hatches.
    for (const OdDbObjectId id : drawing.entityIds())
        id.openAs<OdDbHatch>(OdDb::kForWrite)->setPattern(OdDbHatch::kPreDefined, "SOLID", 0, 1, {});
    // Nothing of the gradient is left, which would stand in the file without the rest.
    EXPECT_EQ(gradientsIn(drawing), std::vector<std::string>(2));
    drawing->undo();
    EXPECT_EQ(gradientsIn(drawing), std::vector(2, given)) << "undone";
}

TEST(Hatch, TurnsItsGradientWithIt)
{
    const dxf::Loaded drawing = gradientSquare();
    ASSERT_EQ(drawing.warnings, "");
    const auto hatch = drawing.entityIds()[0].openAs<OdDbHatch>(OdDb::kForWrite);
    ASSERT_EQ(hatch->transformBy(OdGeMatrix3d::rotation(std::numbers::pi / 2, OdGeVector3d::kZAxis)), eOk);

    const std::string written = gradientsIn(drawing).at(0);
    const std::size_t angle = written.find("460 ");
    ASSERT_NE(angle, std::string::npos);
    // The gradient starts at a quarter of pi, and a quarter turn adds half of pi. The offset of 4
    // skips the code and its space, and stod stops at the bar after the number.
    EXPECT_NEAR(std::stod(written.substr(angle + 4)), 3 * std::numbers::pi / 4, 1e-12);
}

TEST(Hatch, ShowsAGradientInItsFirstColour)
{
    const dxf::Loaded drawing = gradientSquare();
    const QImage picture = OdGi::renderToFit(nullptr, {drawing.entities().at(0)}, {100, 100}, Qt::white);
    // Blue in the very middle, where a blend towards yellow would already show a mixture.
    EXPECT_EQ(picture.pixelColor(50, 50), QColor(0, 0, 255));
}

} // namespace
