#include "annotation/LuObjectAnnotationContext.h"
#include "dimensionpalette/LuQtWidgetDimPallet.h"
#include "dimensions/palette/LuDimFavoriteManager.h"
#include "dimensions/palette/LuDimItem.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/entities/dimensions/OdDb2LineAngularDimension.h"
#include "sdk/entities/dimensions/OdDb3PointAngularDimension.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbArcDimension.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbOrdinateDimension.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QMessageBox>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace testing;

namespace {

using DimensionCommands = WorkbenchTest;

TEST_F(DimensionCommands, MeasureWhatWasPickedInOneUndoStepEach)
{
    drawing.add(makeCircle({0, 0}, 10));
    drawing.add(makeArc({50, 0}, 5, 0, kHalfPi));
    drawing.addLine({100, 0}, {110, 0});
    drawing.addLine({100, 0}, {100, 10});
    const DrawingSnapshot before = drawing.snapshot();

    const struct {
        std::vector<UserStep> steps;
        const OdRxClass* kind;
        double measured;
        const char* text;
    } cases[] = {
        {{"DIMLINEAR", "0,0", "100,0", "50,20"}, OdDbRotatedDimension::desc(), 100, "100.0000"},
        // Beside the points: vertical.
        {{"DIMLINEAR", "0,0", "30,40", "40,20"}, OdDbRotatedDimension::desc(), 40, "40.0000"},
        {{"DIMLINEAR", "0,0", "30,40", "Rotated", "90", "Text", "<> high", "40,20"},
         OdDbRotatedDimension::desc(),
         40,
         "40.0000 high"},
        {{"DIMLINEAR", "", "105,0", "105,5"}, OdDbRotatedDimension::desc(), 10, "10.0000"},
        {{"DIMALIGNED", "0,0", "30,40", "-8,6"}, OdDbAlignedDimension::desc(), 50, "50.0000"},
        {{"DIMRADIUS", "10,0", "15,5"}, OdDbRadialDimension::desc(), 10, "R10.0000"},
        {{"DIMDIAMETER", "0,10", "3,4"}, OdDbDiametricDimension::desc(), 20, "%%c20.0000"},
        {{"DIMANGULAR", "105,0", "100,5", "103,3"}, OdDb2LineAngularDimension::desc(), kHalfPi, "90°"},
        {{"DIMANGULAR", "55,0", "60,5"}, OdDb3PointAngularDimension::desc(), kHalfPi, "90°"},
        {{"DIMANGULAR", "", "0,0", "10,0", "0,10", "-5,-5"}, OdDb3PointAngularDimension::desc(), 3 * kHalfPi, "270°"},
        {{"DIMARC", "55,0", "60,0"}, OdDbArcDimension::desc(), 5 * kHalfPi, "\\U+23127.8540"},
        {{"DIMORDINATE", "30,40", "30,50"}, OdDbOrdinateDimension::desc(), 30, "30.0000"},
        {{"DIMORDINATE", "30,40", "Ydatum", "31,50"}, OdDbOrdinateDimension::desc(), 40, "40.0000"},
    };
    for (const auto& [steps, kind, measured, text] : cases) {
        SCOPED_TRACE(history());
        play(steps);
        ASSERT_EQ(drawing.entities().size(), 5u) << history();
        const OdDbDimensionPtr made = OdDbDimension::cast(drawing.entities().back());
        ASSERT_TRUE(made) << history();
        EXPECT_TRUE(made->isKindOf(kind)) << history();
        EXPECT_NEAR(made->measurement(), measured, 1e-9);
        EXPECT_THAT(shownTexts(*made), ElementsAre(std::string(text))) << history();
        type("UNDO", "");
        EXPECT_EQ(drawing.snapshot(), before) << history();
    }
}

TEST_F(DimensionCommands, TakeTheDrawingsDimensionVariablesOverTheirStyle)
{
    type("DIMSCALE", "15", "DIMDEC", "1", "DIMLINEAR", "0,0", "100,0", "50,20");
    const OdDbDimensionPtr made = OdDbDimension::cast(drawing.entities().back());
    ASSERT_TRUE(made) << history();
    EXPECT_EQ(made->dimscale(), 15);
    EXPECT_THAT(shownTexts(*made), ElementsAre("100.0"));
    // The style itself is as it was.
    const auto style = made->dimensionStyle().openAs<OdDbDimStyleTableRecord>();
    EXPECT_EQ(style->dimscale(), 1);
}

TEST_F(DimensionCommands, SaveRestoreAndApplyDimensionStyles)
{
    type("DIMDEC", "1", "DIMSTYLE", "Save", "Coarse");
    const OdDbObjectId coarse = database()->findRecord(OdDb::Table::DimStyle, "Coarse");
    ASSERT_TRUE(coarse) << history();
    EXPECT_EQ(database()->get(OdVar::DIMSTYLE), coarse);
    EXPECT_EQ(coarse.openAs<OdDbDimStyleTableRecord>()->dimdec(), 1);

    // Made current again, Standard brings its own settings back: a dimension drawn now carries no overrides.
    type("DIMSTYLE", "Restore", "?", "Standard");
    EXPECT_THAT(history(), HasSubstr("  Coarse"));
    type("DIMLINEAR", "0,0", "100,0", "50,20");
    const OdDbObjectId plain = drawing.entities().back()->objectId();
    EXPECT_THAT(shownTexts(*plain.openAs<OdDbDimension>()), ElementsAre("100.0000"));
    EXPECT_EQ(plain.openAs<OdDbDimension>()->dimensionStyle(), database()->getDimStyleStandardId());

    // Applied to a selection, the current style replaces the dimension's style and its overrides.
    type("DIMSTYLE", "", "Coarse", "DIMSTYLE", "Apply", "100,0", "");
    const OdDbDimensionPtr applied = plain.openAs<OdDbDimension>();
    EXPECT_EQ(applied->dimensionStyle(), coarse) << history();
    EXPECT_THAT(shownTexts(*applied), ElementsAre("100.0"));
    EXPECT_THAT(history(), HasSubstr("1 dimension(s) now of style Coarse."));

    // Redefining the style shows at once on its dimensions.
    type("DIMDEC", "2", "DIMSTYLE", "Save", "coarse", "Yes");
    EXPECT_THAT(shownTexts(*plain.openAs<OdDbDimension>()), ElementsAre("100.00")) << history();
    type("DIMSTYLE", "Variables", "Coarse");
    EXPECT_THAT(history(), HasSubstr("  DIMDEC     = 2\n"));
    type("DIMSTYLE", "Restore", "Missing", "");
    EXPECT_THAT(history(), HasSubstr("There is no dimension style \"Missing\"."));
}

TEST_F(DimensionCommands, ListAStylesAngleInTheDrawingsAngleUnits)
{
    const struct {
        const char* aunits;
        const char* shown;
    } cases[] = {{"0", "  DIMJOGANG  = 45\n"}, {"2", "  DIMJOGANG  = 50g\n"}, {"3", "  DIMJOGANG  = 1r\n"}};
    for (const auto& [aunits, shown] : cases) {
        type("AUNITS", aunits, "DIMSTYLE", "STatus");
        EXPECT_THAT(history(), HasSubstr(shown)) << "AUNITS " << aunits;
    }
}

// Made current, a style lists what a dimension drawn now would carry as overrides: nothing, since the drawing's
// settings become the style's.
TEST_F(DimensionCommands, RestoringAStyleListsNoneOfTheVariablesItGivesBack)
{
    type("DIMDEC", "1", "DIMSTYLE", "Restore", "Standard");
    EXPECT_THAT(history(), HasSubstr("Current dimension style: Standard"));
    EXPECT_THAT(history(), Not(HasSubstr("  DIMDEC ")));
    EXPECT_THAT(history(), Not(HasSubstr("  DIMASZ ")));
    EXPECT_EQ(int(database()->get(OdVar::DIMDEC)), 4);
}

TEST_F(DimensionCommands, AContinuedDimensionShowsAnEditMadeWhileTheNextPointIsAsked)
{
    const auto editLast = [&] {
        // As the dimension palette edits it, from inside the waiting request.
        const OdDbObjectId last = drawing.entities().back()->objectId();
        last.openAs<OdDbDimension>(OdDb::kForWrite)->setDimpost("<> typ");
        EXPECT_THAT(shownTexts(*last.openAs<OdDbDimension>()), ElementsAre("10.0000 typ"));
    };
    type("DIMLINEAR", "0,0", "10,0", "5,5", "DIMCONTINUE", "20,0", editLast, "");
    ASSERT_EQ(drawing.entities().size(), 2u) << history();
    EXPECT_THAT(shownTexts(*OdDbDimension::cast(drawing.entities().back())), ElementsAre("10.0000 typ"));
}

/// The drawing's favourite "F1", kept in a file that has since given it the text "cm" after the measurement.
void addFavouriteChangedInItsFile(CLuDocument* document, const QTemporaryDir& folder)
{
    const QString path = folder.filePath("f1.dimfvt");
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    CLuDimItem inFile;
    inFile.setItemName("F1");
    inFile.addTextAfter("cm");
    ASSERT_TRUE(store->exportFavorite(path, &inFile));
    CLuDimItem inDrawing;
    inDrawing.setItemName("F1");
    inDrawing.setFileName(path);
    store->addItem(inDrawing);
    LuQtWidgetDimPallet::getPalette(document);
}

TEST_F(DimensionCommands, ADrawingMadeActiveOffersTheFavouritesChangedInTheirFiles)
{
    const QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(addFavouriteChangedInItsFile(document, folder));
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();

    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);
    dialogs.press(QMessageBox::Yes);
    documents.ActivateDocument(document);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages().front(),
              "The <F1> favorite in this drawing has been modified. Would you like to use the modified favorite.");
    const std::unique_ptr<CLuDimItem> stored(store->getFavorite("F1"));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->getTextAfter(), "cm");
    documents.CloseDocument(other);
}

TEST_F(DimensionCommands, AFavouriteTakenFromItsFileIsAStepOfItsOwnThatUndoTakesBack)
{
    const QTemporaryDir folder;
    ASSERT_NO_FATAL_FAILURE(addFavouriteChangedInItsFile(document, folder));
    CLuDimFavoriteManager* store = CLuDimFavoriteManager::getInstance();
    type("LINE", "0,0", "10,0", "");
    const auto textAfter = [&] {
        const std::unique_ptr<CLuDimItem> stored(store->getFavorite("F1"));
        return stored ? QString(stored->getTextAfter()).toStdString() : "(none)";
    };

    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);
    dialogs.press(QMessageBox::Yes);
    documents.ActivateDocument(document);
    ASSERT_EQ(textAfter(), "cm");

    // The favourite is the drawing's, and the user chose the file's: undo gives the drawing's back, and leaves the
    // line drawn before alone.
    type("UNDO", "");
    EXPECT_EQ(textAfter(), "");
    EXPECT_EQ(drawing.entities().size(), 1u) << history();
    type("REDO");
    EXPECT_EQ(textAfter(), "cm");
    EXPECT_EQ(drawing.entities().size(), 1u) << history();
    documents.CloseDocument(other);
}

TEST_F(DimensionCommands, AskAgainAfterWhatTheyCannotMeasure)
{
    drawing.addLine({0, 0}, {10, 0});
    drawing.addLine({0, 5}, {10, 5});
    drawing.add(makeCircle({50, 0}, 10));
    drawing.add(makeArc({0, 30}, 5, kHalfPi, kPi));
    type("DIMRADIUS", "5,0", "60,0", "50,0", "70,0");
    EXPECT_THAT(history(), HasSubstr("That is neither an arc nor a circle."));
    EXPECT_THAT(history(), HasSubstr("The text cannot stand at the centre."));
    EXPECT_THAT(history(), HasSubstr("Dimension text = 10.0000"));

    const DrawingSnapshot before = drawing.snapshot();
    type("DIMANGULAR", "5,0", "5,5");
    EXPECT_THAT(history(), HasSubstr("The lines are parallel."));
    EXPECT_EQ(drawing.snapshot(), before);

    type("DIMARC", "0,35", "-8,38");
    const OdDbArcDimensionPtr length = OdDbArcDimension::cast(drawing.entities().back());
    ASSERT_TRUE(length) << history();
    EXPECT_NEAR(length->arcStartParam(), kHalfPi, 1e-12);
    EXPECT_NEAR(length->arcEndParam(), kPi, 1e-12);
    EXPECT_FALSE(length->isPartial());
    type("UNDO", "");

    type("DIMARC", "50,10", "^C");
    EXPECT_THAT(history(), HasSubstr("That is not an arc."));
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(DimensionCommands, MakeTheDimensionThatTheSelectionCallsFor)
{
    const OdDbObjectId level = drawing.addLine({0, 0}, {10, 0});
    const OdDbObjectId slanted = drawing.addLine({0, 0}, {30, 40});
    drawing.add(makeArc({50, 0}, 5, 0, kHalfPi));
    drawing.add(makeCircle({100, 0}, 10));
    const struct {
        std::vector<UserStep> steps;
        const OdRxClass* kind;
        double measured;
    } cases[] = {
        {{"SMARTDIMENSION", "5,0", "", "5,3"}, OdDbRotatedDimension::desc(), 10},
        {{"SMARTDIMENSION", "15,20", "", "10,25"}, OdDbAlignedDimension::desc(), 50},
        // Beyond the slanted line's ends: the vertical distance, as the location asks.
        {{"SMARTDIMENSION", "15,20", "", "50,45"}, OdDbRotatedDimension::desc(), 40},
        {{"SMARTDIMENSION", "55,0", "", "60,5"}, OdDbRadialDimension::desc(), 5},
        {{"SMARTDIMENSION", "110,0", "", "100,5"}, OdDbDiametricDimension::desc(), 20},
        {{"SMARTDIMENSION", "5,0", "15,20", "", "9,1"}, OdDb2LineAngularDimension::desc(), std::atan2(4.0, 3.0)},
    };
    for (const auto& [steps, kind, measured] : cases) {
        SCOPED_TRACE(history());
        play(steps);
        const OdDbDimensionPtr made = OdDbDimension::cast(drawing.entities().back());
        ASSERT_TRUE(made) << history();
        EXPECT_TRUE(made->isKindOf(kind)) << history();
        EXPECT_NEAR(made->measurement(), measured, 1e-9);
        EXPECT_FALSE(shownTexts(*made).empty());
        type("UNDO", "");
    }
    // What was selected before: the heads-up tool bar's button sends the command with it.
    document->GetSelectionSet()->AddIds({level, slanted});
    type("_SMARTDIMENSION", "9,1");
    EXPECT_TRUE(OdDb2LineAngularDimension::cast(drawing.entities().back())) << history();
}

TEST_F(DimensionCommands, DimensionsAndToleranceFramesPlacedInAnAnnotativeStyleAreAnnotativeAtTheCurrentScale)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    const struct {
        std::vector<UserStep> steps;
        const char* made;
    } cases[] = {
        {{"DIMLINEAR", "0,0", "10,0", "5,5"}, "a linear dimension"},
        {{"DIMALIGNED", "0,0", "30,40", "-8,6"}, "an aligned dimension"},
        {{"DIMLINEAR", "0,0", "10,0", "5,5", "DIMCONTINUE", "20,0", ""}, "a dimension and its continuation"},
        {{"TOLERANCE", "{\\Fgdt;j}%%v0.1%%v%%v%%v%%v", "", "10,20"}, "a tolerance frame"},
    };
    for (const bool annotative : {false, true}) {
        CLuObjectAnnotationContext::SetAnnotative(style, annotative, false);
        ASSERT_EQ(CLuObjectAnnotationContext::IsAnnotative(style), annotative);
        for (const auto& each : cases) {
            SCOPED_TRACE(std::string(each.made) + (annotative ? " in an annotative style" : " in a plain style"));
            play(each.steps);
            const std::vector<OdDbEntityPtr> made = drawing.entities();
            ASSERT_FALSE(made.empty()) << history();
            for (const OdDbEntityPtr& entity : made) {
                EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(entity->objectId()), annotative)
                    << entity->isA()->name().toStdString();
                std::vector<std::string> scales;
                for (const OdDbAnnotationScalePtr& scale :
                     entity->queryX<OdDbObjectContextInterface>()->contexts(entity))
                    scales.push_back(scale->getName().toStdString());
                EXPECT_EQ(scales, annotative ? std::vector<std::string>{"1:2"} : std::vector<std::string>{});
            }
            type("ERASE", "ALL", "");
        }
    }
}

// The sizes of an annotative style are those on paper: the picture shows them enlarged by the annotation scale.
TEST_F(DimensionCommands, AnAnnotativeDimensionShowsItsStylesSizesAtTheAnnotationScale)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    const double size = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    for (const bool annotative : {false, true}) {
        SCOPED_TRACE(annotative ? "an annotative style" : "a plain style");
        CLuObjectAnnotationContext::SetAnnotative(style, annotative, false);
        type("DIMLINEAR", "0,0", "10,0", "5,5");
        const auto dimension = OdDbDimension::cast(drawing.entities().back());
        ASSERT_TRUE(dimension) << history();
        std::vector<double> heights;
        if (const auto block = dimension->dimBlockId().openAs<OdDbBlockTableRecord>()) {
            for (const OdDbObjectId id : block->entityIds()) {
                if (const auto text = OdDbMText::cast(id.openAs<OdDbEntity>()))
                    heights.push_back(text->textHeight());
            }
        }
        EXPECT_EQ(heights, std::vector<double>{annotative ? size * 2 : size});
        type("ERASE", "ALL", "");
    }
}

/// The heights of the texts that a dimension's picture holds.
std::vector<double> textHeightsOf(const OdDbDimension& dimension)
{
    std::vector<double> heights;
    if (const auto block = dimension.dimBlockId().openAs<OdDbBlockTableRecord>()) {
        for (const OdDbObjectId id : block->entityIds()) {
            if (const auto text = OdDbMText::cast(id.openAs<OdDbEntity>()))
                heights.push_back(text->textHeight());
        }
    }
    return heights;
}

/// The measured points and the height of the dimension line of each linear dimension, in the order made.
std::vector<std::tuple<double, double, double>> linearDimensionsOf(const TestDrawing& drawing)
{
    std::vector<std::tuple<double, double, double>> made;
    for (const OdDbEntityPtr& entity : drawing.entities()) {
        if (const auto dimension = OdDbRotatedDimension::cast(entity))
            made.emplace_back(dimension->xLine1Point().x, dimension->xLine2Point().x, dimension->dimLinePoint().y);
    }
    return made;
}

// A baseline dimension measures from the base's first point and stands one spacing, enlarged by DIMSCALE, further
// out on the side of the base's line; a continued one goes on from its second point on the same line.
TEST_F(DimensionCommands, BaselineAndContinuedDimensionsGoOnFromTheBaseOnTheSideOfItsLine)
{
    const struct {
        const char* command;
        const char* line;
        const char* dimscale;
        std::tuple<double, double, double> next;
    } cases[] = {
        {"DIMBASELINE", "50,20", "1", {0, 150, 20 + 0.38}},
        {"DIMBASELINE", "50,-20", "1", {0, 150, -20 - 0.38}},
        {"DIMBASELINE", "50,20", "0.5", {0, 150, 20 + 0.38 * 0.5}},
        {"DIMBASELINE", "50,-20", "4", {0, 150, -20 - 0.38 * 4}},
        {"DIMCONTINUE", "50,-20", "4", {100, 150, -20}},
    };
    for (const auto& [command, line, dimscale, next] : cases) {
        SCOPED_TRACE(std::string(command) + " from a line through " + line + " at DIMSCALE " + dimscale);
        ASSERT_DOUBLE_EQ(double(database()->get(OdVar::DIMDLI)), 0.38);
        type("DIMSCALE", dimscale, "DIMLINEAR", "0,0", "100,0", line, command, "150,0", "");
        const auto made = linearDimensionsOf(drawing);
        ASSERT_EQ(made.size(), 2u) << history();
        EXPECT_NEAR(std::get<0>(made[1]), std::get<0>(next), 1e-9);
        EXPECT_NEAR(std::get<1>(made[1]), std::get<1>(next), 1e-9);
        EXPECT_NEAR(std::get<2>(made[1]), std::get<2>(next), 1e-9);
        type("ERASE", "ALL", "");
    }
}

// An aligned dimension goes on along the new points, its line as far out on the side of its base's: as far as the
// base's when continued, one spacing further when based on it.
TEST_F(DimensionCommands, AnAlignedDimensionGoesOnAlongItsNewPointsOnTheSideOfItsBasesLine)
{
    // The base measures from 0,0 to 30,40, its line 10 out to the left of that way.
    const OdGeVector3d left(-0.8, 0.6, 0);
    const struct {
        const char* command;
        OdGePoint3d first;
        double out;
    } cases[] = {
        {"DIMCONTINUE", {30, 40, 0}, 10},
        {"DIMBASELINE", {0, 0, 0}, 10 + 0.38},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        type("DIMALIGNED", "0,0", "30,40", "-8,6", each.command, "60,80", "");
        const std::vector<OdDbEntityPtr> made = drawing.entities();
        ASSERT_EQ(made.size(), 2u) << history();
        const auto next = OdDbAlignedDimension::cast(made.back());
        ASSERT_TRUE(next) << history();
        EXPECT_THAT(next->xLine1Point(), IsNear(each.first));
        EXPECT_THAT(next->xLine2Point(), IsNear({60, 80}));
        EXPECT_NEAR((next->dimLinePoint() - next->xLine2Point()).dotProduct(left), each.out, 1e-9);
        type("ERASE", "ALL", "");
    }
}

// A dimension drawn on a plane seen from below goes on on that plane.
TEST_F(DimensionCommands, ADimensionGoesOnOnThePlaneOfItsBase)
{
    const OdGeVector3d below(0, 0, -1);
    const std::function<OdDbDimensionPtr()> bases[] = {
        [] {
            const OdDbRotatedDimensionPtr rotated = OdDbRotatedDimension::createObject();
            rotated->setNormal(OdGeVector3d(0, 0, -1));
            rotated->setXLine1Point({0, 0, 0});
            rotated->setXLine2Point({100, 0, 0});
            rotated->setDimLinePoint({50, 20, 0});
            return OdDbDimensionPtr(rotated);
        },
        [] {
            const OdDbAlignedDimensionPtr aligned = OdDbAlignedDimension::createObject();
            aligned->setNormal(OdGeVector3d(0, 0, -1));
            aligned->setXLine1Point({0, 0, 0});
            aligned->setXLine2Point({100, 0, 0});
            aligned->setDimLinePoint({50, 20, 0});
            return OdDbDimensionPtr(aligned);
        },
    };
    for (const char* command : {"DIMCONTINUE", "DIMBASELINE"}) {
        for (const auto& base : bases) {
            SCOPED_TRACE(command);
            // Closed before the command runs, which goes on from what it can open.
            OdDbObjectId id;
            play({[&] { id = drawing.add(base()); }});
            const OdRxClass* kind = id.safeOpenObject()->isA();
            SCOPED_TRACE(kind->name().toStdString());
            type(command, "150,0", "");
            const std::vector<OdDbEntityPtr> all = drawing.entities();
            ASSERT_EQ(all.size(), 2u) << history();
            const auto next = OdDbDimension::cast(all.back());
            ASSERT_TRUE(next) << history();
            EXPECT_TRUE(next->normal().isEqualTo(below));
            EXPECT_TRUE(next->isA() == kind);
            type("ERASE", "ALL", "");
        }
    }
}

// An angle goes on about the same vertex: a continued one from its second leg, a baseline one from its first, on the
// side that the base measures.
TEST_F(DimensionCommands, AnAngleIsContinuedAndBasedOnAboutItsVertex)
{
    const struct {
        const char* command;
        OdGePoint3d first;
        double measured;
        double radius;
    } cases[] = {
        {"DIMCONTINUE", {0, 10, 0}, kHalfPi, std::sqrt(50.0)},
        {"DIMBASELINE", {10, 0, 0}, 2 * kHalfPi, std::sqrt(50.0) + 0.38},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.command);
        type("DIMANGULAR", "", "0,0", "10,0", "0,10", "5,5", each.command, "-10,0", "");
        const std::vector<OdDbEntityPtr> made = drawing.entities();
        ASSERT_EQ(made.size(), 2u) << history();
        const auto next = OdDb3PointAngularDimension::cast(made.back());
        ASSERT_TRUE(next) << history();
        EXPECT_THAT(next->centerPoint(), IsNear({0, 0}));
        EXPECT_THAT(next->xLine1Point(), IsNear(each.first));
        EXPECT_THAT(next->xLine2Point(), IsNear({-10, 0}));
        EXPECT_NEAR(next->measurement(), each.measured, 1e-9);
        EXPECT_NEAR(next->arcPoint().distanceTo(next->centerPoint()), each.radius, 1e-9)
            << "a baseline angle stands one spacing further out, a continued one on the arc of its base";
        type("ERASE", "ALL", "");
    }
}

// An ordinate dimension goes on from the same origin along the same axis, its leader ending level with the base's.
TEST_F(DimensionCommands, AnOrdinateDimensionGoesOnAlongTheAxisOfItsBase)
{
    const struct {
        std::vector<UserStep> base;
        OdGePoint3d leaderEnd;
        double measured;
    } cases[] = {
        {{"DIMORDINATE", "30,40", "30,50"}, {60, 50, 0}, 60},
        {{"DIMORDINATE", "30,40", "Ydatum", "20,40"}, {20, 20, 0}, 20},
        {{[this] {
             // Measured from a point of its own, as in a coordinate system moved there.
             const OdDbOrdinateDimensionPtr base = OdDbOrdinateDimension::createObject();
             base->setOrigin({10, 5, 0});
             base->setDefiningPoint({30, 40, 0});
             base->setLeaderEndPoint({30, 50, 0});
             base->useXAxis();
             drawing.add(base);
         }},
         {60, 50, 0},
         50},
    };
    for (const char* command : {"DIMCONTINUE", "DIMBASELINE"}) {
        for (const auto& each : cases) {
            SCOPED_TRACE(command);
            play(each.base);
            type(command, "60,20", "");
            const std::vector<OdDbEntityPtr> made = drawing.entities();
            ASSERT_EQ(made.size(), 2u) << history();
            const auto next = OdDbOrdinateDimension::cast(made.back());
            ASSERT_TRUE(next) << history();
            EXPECT_THAT(next->definingPoint(), IsNear({60, 20}));
            EXPECT_THAT(next->leaderEndPoint(), IsNear(each.leaderEnd));
            EXPECT_NEAR(next->measurement(), each.measured, 1e-9);
            type("ERASE", "ALL", "");
        }
    }
}

// Undo inside the command takes back its last dimension, after which the next one goes on from the one before; with
// none made yet it says so and takes nothing.
TEST_F(DimensionCommands, UndoInsideAContinuedDimensionTakesBackOnlyWhatTheCommandMade)
{
    type("DIMLINEAR", "0,0", "100,0", "50,20", "DIMCONTINUE", "U", "150,0", "U", "200,0", "250,0", "");
    EXPECT_THAT(history(), HasSubstr("There is no dimension of this command to undo."));
    const auto made = linearDimensionsOf(drawing);
    ASSERT_EQ(made.size(), 3u) << history();
    EXPECT_EQ(made[0], std::tuple(0.0, 100.0, 20.0));
    EXPECT_EQ(made[1], std::tuple(100.0, 200.0, 20.0));
    EXPECT_EQ(made[2], std::tuple(200.0, 250.0, 20.0));
}

// Once the dimension made last is gone, the command asks which dimension to go on from.
TEST_F(DimensionCommands, AContinuedDimensionGoesOnFromTheDimensionPickedWhenTheLastOneIsGone)
{
    type("DIMLINEAR", "0,0", "100,0", "50,20", "DIMLINEAR", "0,50", "30,50", "15,70");
    drawing.entityIds().last().safeOpenObject(OdDb::kForWrite)->erase();
    type("DIMCONTINUE", "50,20", "150,0", "", "");
    const auto made = linearDimensionsOf(drawing);
    ASSERT_EQ(made.size(), 2u) << history();
    EXPECT_THAT(history(), HasSubstr("Select base dimension"));
    EXPECT_EQ(made[1], std::tuple(100.0, 150.0, 20.0));
}

// Select picks another dimension to go on from at any time: the next one goes on from it, not from the one made last,
// and the one after from the one just made.
TEST_F(DimensionCommands, AContinuedDimensionGoesOnFromTheDimensionPickedWithSelect)
{
    type("DIMLINEAR", "0,0", "10,0", "5,5", "DIMLINEAR", "0,50", "20,50", "10,60");
    type("DIMCONTINUE", "Select", click({3, 5}), "40,0", "50,0", "");
    const auto made = linearDimensionsOf(drawing);
    ASSERT_EQ(made.size(), 4u) << history();
    EXPECT_EQ(made[2], std::tuple(10.0, 40.0, 5.0));
    EXPECT_EQ(made[3], std::tuple(40.0, 50.0, 5.0));
}

// After an angle between two lines, which nothing goes on from, the command says so before it asks for the base; the
// linear dimension picked then is gone on from.
TEST_F(DimensionCommands, AContinuedDimensionAfterAnAngleBetweenTwoLinesSaysWhyItAsksForTheBase)
{
    drawing.addLine({100, 0}, {110, 0});
    drawing.addLine({100, 0}, {100, 10});
    type("DIMLINEAR", "0,0", "10,0", "5,5", "DIMANGULAR", "105,0", "100,5", "103,3");
    type("DIMCONTINUE", click({3, 5}), "40,0", "", "");
    EXPECT_THAT(history(), HasSubstr("The dimension made last is no linear, ordinate or three-point angular dimension."
                                     "\nSelect base dimension"));
    const auto made = linearDimensionsOf(drawing);
    ASSERT_EQ(made.size(), 2u) << history();
    EXPECT_EQ(made[1], std::tuple(10.0, 40.0, 5.0));
}

// The first Enter asks for the dimension to go on from, and the second ends the command; a dimension picked there is
// gone on from.
TEST_F(DimensionCommands, TheFirstEnterAsksForTheDimensionToGoOnFromAndTheSecondEnds)
{
    const struct {
        const char* command;
        std::tuple<double, double, double> fromTheLast;
        std::tuple<double, double, double> fromThePicked;
    } cases[] = {
        {"DIMCONTINUE", {20, 30, 60}, {10, 40, 5}},
        {"DIMBASELINE", {0, 30, 60 + 0.38}, {0, 40, 5 + 0.38}},
    };
    for (const auto& [command, fromTheLast, fromThePicked] : cases) {
        SCOPED_TRACE(command);
        type("DIMLINEAR", "0,0", "10,0", "5,5", "DIMLINEAR", "0,50", "20,50", "10,60");
        type(command, "30,50", "", click({3, 5}), "40,0", "", "", "ERASE", "ALL", "");
        EXPECT_THAT(history(), HasSubstr("Select base dimension"));
        EXPECT_TRUE(drawing.entities().empty()) << "the command has ended, and ERASE has run\n" << history();
        type("UNDO", "");
        const auto made = linearDimensionsOf(drawing);
        ASSERT_EQ(made.size(), 4u) << history();
        EXPECT_EQ(made[2], fromTheLast);
        EXPECT_EQ(made[3], fromThePicked);
        type("ERASE", "ALL", "");
    }
}

/// A linear dimension of the kind asked for, along x from 0 to 10 with its line at y = 5.
OdDbDimensionPtr linearAlongX(bool aligned)
{
    if (aligned) {
        const OdDbAlignedDimensionPtr dimension = OdDbAlignedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({10, 0, 0});
        dimension->setDimLinePoint({5, 5, 0});
        return dimension;
    }
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({5, 5, 0});
    return dimension;
}

// Its text is laid out against the same horizontal as its base's, so the row of dimensions reads alike.
TEST_F(DimensionCommands, ADimensionGoingOnFromAnotherTakesItsHorizontal)
{
    const struct {
        const char* what;
        bool aligned;
        const char* command;
    } cases[] = {
        {"a linear one continued", false, "DIMCONTINUE"},
        {"a linear one based on", false, "DIMBASELINE"},
        {"an aligned one continued", true, "DIMCONTINUE"},
    };
    for (const auto& [what, aligned, command] : cases) {
        SCOPED_TRACE(what);
        {
            const OdDbDimensionPtr base = linearAlongX(aligned);
            base->setHorizontalRotation(0.5);
            drawing.add(base);
        }
        type(command, "30,0", "");
        ASSERT_EQ(drawing.entities().size(), 2u) << history();
        EXPECT_DOUBLE_EQ(OdDbDimension::cast(drawing.entities().back())->horizontalRotation(), 0.5);
        type("ERASE", "ALL", "");
    }
}

// An annotative dimension keeps no overall scale of its own once it is placed: its picture takes the annotation scale
// each time it is drawn, also after its drawing is written and read again.
TEST_F(DimensionCommands, APlacedAnnotativeDimensionKeepsNoOverallScaleOfItsOwnThroughAFile)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    const double size = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    CLuObjectAnnotationContext::SetAnnotative(style, true, false);
    type("DIMLINEAR", "0,0", "10,0", "5,5");
    const auto placed = OdDbDimension::cast(drawing.entities().back());
    ASSERT_TRUE(placed) << history();
    EXPECT_EQ(placed->dimscale(), 0);

    const QTemporaryDir folder;
    database()->SaveFile(folder.filePath("placed.dxf"));
    const TestDrawing read(CLuDatabase::LoadFile(folder.filePath("placed.dxf")));
    const auto again = OdDbDimension::cast(read.entities().back());
    ASSERT_TRUE(again);
    EXPECT_EQ(again->dimscale(), 0);
    EXPECT_EQ(textHeightsOf(*again), std::vector<double>{size * 2});
}

double diagonalOf(const OdDbEntity& entity)
{
    OdGeExtents3d extents;
    if (entity.getGeomExtents(extents) != eOk)
        return 0;
    return extents.minPoint().distanceTo(extents.maxPoint());
}

// At 1:2 an annotative dimension or frame is twice its style's paper sizes, at 1:1 once, and again twice when 1:2 is
// current again: a switch of scale pictures it anew at the scale it then shows.
TEST_F(DimensionCommands, AnAnnotativeDimensionOrFrameShowsItsStylesSizesAtEachScaleItIsSwitchedTo)
{
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    const double text = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    const std::vector<UserStep> frame = {"TOLERANCE", "{\\Fgdt;j}%%v0.1%%v%%v%%v%%v", "", "10,20"};
    play(frame);
    ASSERT_EQ(drawing.entities().size(), 1u) << history();
    const double framePaper = diagonalOf(*drawing.entities().back());
    ASSERT_GT(framePaper, 0);
    type("ERASE", "ALL", "");

    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(style, true, false);
    // How many times its paper sizes each entity shows.
    const auto enlargements = [&] {
        std::vector<double> times;
        for (const OdDbEntityPtr& entity : drawing.entities()) {
            if (const auto dimension = OdDbDimension::cast(entity)) {
                for (const double height : textHeightsOf(*dimension))
                    times.push_back(height / text);
            } else {
                times.push_back(diagonalOf(*entity) / framePaper);
            }
        }
        return times;
    };
    const struct {
        std::vector<UserStep> steps;
        std::size_t made;
        const char* what;
    } cases[] = {
        {{"DIMLINEAR", "0,0", "10,0", "5,5"}, 1, "a linear dimension"},
        {{"DIMLINEAR", "0,0", "10,0", "5,5", "DIMCONTINUE", "20,0", "30,0", ""}, 3, "a dimension continued twice"},
        {{"DIMLINEAR", "0,0", "10,0", "5,5", "DIMBASELINE", "20,0", ""}, 2, "a dimension and its baseline one"},
        {frame, 1, "a tolerance frame"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        play(each.steps);
        ASSERT_EQ(drawing.entities().size(), each.made) << history();
        const auto times = [&](double factor) { return std::vector<double>(each.made, factor); };
        EXPECT_THAT(enlargements(), Pointwise(DoubleNear(1e-9), times(2))) << "placed at 1:2";

        CLuObjectAnnotationContext(drawing.entityIds()).AddScale("1:1");
        EXPECT_THAT(enlargements(), Pointwise(DoubleNear(1e-9), times(2))) << "still showing 1:2";
        type("CANNOSCALE", "1:1");
        EXPECT_THAT(enlargements(), Pointwise(DoubleNear(1e-9), times(1))) << "at 1:1";
        type("CANNOSCALE", "1:2");
        EXPECT_THAT(enlargements(), Pointwise(DoubleNear(1e-9), times(2))) << "back at 1:2";
        type("ERASE", "ALL", "");
    }
}

// A dimension made annotative on its own, in a plain style, is continued and based on in its look: the new ones show
// the same text at each scale as it does.
TEST_F(DimensionCommands, DimensionsContinuedFromAnAnnotativeOneInAPlainStyleLookAsItDoesAtEachScale)
{
    const struct {
        std::vector<UserStep> steps;
        const char* what;
    } cases[] = {
        {{"DIMCONTINUE", "150,0", ""}, "continued"},
        {{"DIMBASELINE", "150,0", ""}, "based on it"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
        type("ANNOTATIVE", "L", "", "Yes", "-OBJECTSCALE", "L", "", "Add", "1:4", "");
        play(each.steps);
        const OdDbObjectIdArray made = drawing.entityIds();
        ASSERT_EQ(made.size(), 2u) << history();
        for (const char* scale : {"1:2", "1:4"}) {
            type("CANNOSCALE", scale);
            EXPECT_EQ(textHeightsOf(*OdDbDimensionPtr(made.last().safeOpenObject())),
                      textHeightsOf(*OdDbDimensionPtr(made.first().safeOpenObject())))
                << "at " << scale;
        }
        type("ERASE", "ALL", "");
    }
}

// The new dimension is annotative itself, as the palette and a file see it, carries the base's scales, and looks as
// the base does from the moment it is placed: also where the base shows a scale given to it after its first.
TEST_F(DimensionCommands, ADimensionGoingOnFromAnAnnotativeOneIsAnnotativeAndLooksAsItDoesOnceItIsPlaced)
{
    const struct {
        const char* command;
        const char* shown;
    } cases[] = {
        {"DIMCONTINUE", "1:2"},
        {"DIMCONTINUE", "1:4"},
        {"DIMBASELINE", "1:4"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.command) + " from a dimension showing " + each.shown);
        type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
        type("ANNOTATIVE", "L", "", "Yes", "-OBJECTSCALE", "L", "", "Add", "1:4", "");
        type("CANNOSCALE", each.shown);
        const DrawingSnapshot before = drawing.snapshot();
        type(each.command, "150,0", "", "", "U");
        EXPECT_EQ(drawing.snapshot(), before) << "one U takes it back with its scales\n" << history();
        type("REDO");
        const OdDbObjectIdArray made = drawing.entityIds();
        ASSERT_EQ(made.size(), 2u) << history();
        EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(made.last()));
        std::vector<CLuString> scales;
        CLuObjectAnnotationContext(OdDbObjectIdArray{made.last()})
            .GetScales(scales, CLuObjectAnnotationContext::kAllUsed);
        EXPECT_THAT(scales, UnorderedElementsAre(CLuString("1:2"), CLuString("1:4")));
        const auto heightsOf = [](OdDbObjectId id) { return textHeightsOf(*OdDbDimensionPtr(id.safeOpenObject())); };
        EXPECT_EQ(heightsOf(made.last()), heightsOf(made.first())) << "as placed";
        for (const char* scale : {"1:2", "1:4"}) {
            type("CANNOSCALE", scale);
            EXPECT_EQ(heightsOf(made.last()), heightsOf(made.first())) << "at " << scale;
        }
        type("ERASE", "ALL", "");
    }
}

// A baseline dimension stands one spacing out from its base at the size that its text shows: DIMSCALE enlarges both
// in a plain style, the annotation scale both in an annotative one.
TEST_F(DimensionCommands, ABaselineDimensionInAnAnnotativeStyleStandsOutAsFarAsOneEnlargedByDimscale)
{
    const auto placed = [&] {
        const OdDbObjectIdArray made = drawing.entityIds();
        EXPECT_EQ(made.size(), 2u) << history();
        if (made.size() != 2)
            return std::pair(0.0, std::vector<double>());
        const OdDbRotatedDimensionPtr base = made.first().safeOpenObject();
        const OdDbRotatedDimensionPtr next = made.last().safeOpenObject();
        return std::pair(next->dimLinePoint().y - base->dimLinePoint().y, textHeightsOf(*next));
    };
    type("DIMSCALE", "2", "DIMLINEAR", "0,0", "100,0", "50,20", "DIMBASELINE", "150,0", "");
    const auto enlarged = placed();
    ASSERT_GT(enlarged.first, 0);
    type("ERASE", "ALL", "", "DIMSCALE", "1");

    CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::DIMSTYLE), true, false);
    type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20", "DIMBASELINE", "150,0", "");
    const auto annotative = placed();
    EXPECT_EQ(annotative.second, enlarged.second) << "the texts show the same size";
    EXPECT_NEAR(annotative.first, enlarged.first, 1e-9);
}

// At a scale that neither carries, an annotative dimension shows its default scale: one going on from it has the
// same default, whichever scale the base showed when it was placed.
TEST_F(DimensionCommands, ADimensionGoingOnFromAnAnnotativeOneShowsItsDefaultScaleAtAScaleNeitherCarries)
{
    for (const char* command : {"DIMCONTINUE", "DIMBASELINE"}) {
        SCOPED_TRACE(command);
        type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
        type("ANNOTATIVE", "L", "", "Yes", "-OBJECTSCALE", "L", "", "Add", "1:4", "");
        type("CANNOSCALE", "1:4", command, "150,0", "", "CANNOSCALE", "1:10");
        const OdDbObjectIdArray made = drawing.entityIds();
        ASSERT_EQ(made.size(), 2u) << history();
        const OdDbDimensionPtr base = made.first().safeOpenObject();
        const OdDbDimensionPtr next = made.last().safeOpenObject();
        const auto* scales = base->queryX<OdDbObjectContextInterface>();
        ASSERT_TRUE(scales->defaultContext(base));
        ASSERT_TRUE(scales->defaultContext(next));
        EXPECT_EQ(scales->defaultContext(next)->getName().toStdString(),
                  scales->defaultContext(base)->getName().toStdString());
        EXPECT_EQ(textHeightsOf(*next), textHeightsOf(*base));
        type("ERASE", "ALL", "");
    }
}

// Placed while the current scale is one that its annotative base does not carry, a baseline dimension stands one
// spacing out at the size that the base shows, its default scale's, and looks as the base does there.
class BaselineAtAScaleItsBaseLacks : public DimensionCommands {
protected:
    void placeAndCheck(bool annotativeStyle)
    {
        CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::DIMSTYLE), annotativeStyle, false);
        type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
        if (!annotativeStyle)
            type("ANNOTATIVE", "L", "", "Yes");
        type("CANNOSCALE", "1:10", "DIMBASELINE", "150,0", "");
        const OdDbObjectIdArray made = drawing.entityIds();
        ASSERT_EQ(made.size(), 2u) << history();
        const OdDbRotatedDimensionPtr base = made.first().safeOpenObject();
        const OdDbRotatedDimensionPtr next = made.last().safeOpenObject();
        EXPECT_NEAR(next->dimLinePoint().y - base->dimLinePoint().y, 2 * base->dimdli(), 1e-9);
        EXPECT_EQ(textHeightsOf(*next), textHeightsOf(*base));
        const auto* scales = base->queryX<OdDbObjectContextInterface>();
        ASSERT_TRUE(scales->defaultContext(next));
        EXPECT_EQ(scales->defaultContext(next)->getName().toStdString(), "1:2");
    }
};

TEST_F(BaselineAtAScaleItsBaseLacks, FromADimensionMadeAnnotative)
{
    placeAndCheck(false);
}

// The style gives the new dimension the current scale as well; it still shows its base's, or its text stands five
// times as high as the base's one spacing away and runs into it.
TEST_F(BaselineAtAScaleItsBaseLacks, InAnAnnotativeStyle)
{
    placeAndCheck(true);
}

// In an annotative style the style alone gives a new dimension the current scale: one continued from a dimension
// that was given 1:4 as well shows that scale too, and goes with one U.
TEST_F(DimensionCommands, ADimensionContinuedInAnAnnotativeStyleCarriesEveryScaleOfItsBase)
{
    CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::DIMSTYLE), true, false);
    type("CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
    type("-OBJECTSCALE", "L", "", "Add", "1:4", "");
    const DrawingSnapshot before = drawing.snapshot();
    type("DIMCONTINUE", "150,0", "", "", "U");
    EXPECT_EQ(drawing.snapshot(), before) << history();

    type("REDO", "CANNOSCALE", "1:4");
    const OdDbObjectIdArray made = drawing.entityIds();
    ASSERT_EQ(made.size(), 2u) << history();
    const OdDbDimensionPtr continued = made.last().safeOpenObject();
    EXPECT_EQ(textHeightsOf(*continued), textHeightsOf(*OdDbDimensionPtr(made.first().safeOpenObject())));
    EXPECT_EQ(continued->dimscale(), 0);
}

// What one command placed in an annotative style, its scale's data with it, goes with one U.
TEST_F(DimensionCommands, OneUndoTakesBackAnAnnotativeDimensionOrFrameWithItsScale)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    CLuObjectAnnotationContext::SetAnnotative(database()->get(OdVar::DIMSTYLE), true, false);
    const struct {
        std::vector<UserStep> before;
        std::vector<UserStep> command;
    } cases[] = {
        {{}, {"DIMLINEAR", "0,0", "10,0", "5,5"}},
        {{}, {"DIMALIGNED", "0,0", "30,40", "-8,6"}},
        {{"DIMLINEAR", "0,0", "10,0", "5,5"}, {"DIMCONTINUE", "20,0", "30,0", ""}},
        {{}, {"TOLERANCE", "{\\Fgdt;j}%%v0.1%%v%%v%%v%%v", "", "10,20"}},
    };
    for (const auto& [setUp, command] : cases) {
        play(setUp);
        const DrawingSnapshot before = drawing.snapshot();
        play(command);
        ASSERT_NE(drawing.snapshot(), before) << history();
        type("U");
        EXPECT_EQ(drawing.snapshot(), before) << history();
        type("ERASE", "ALL", "");
    }
}

// A layout is drawn on paper: a dimension placed there in an annotative style shows its style's sizes, plain.
TEST_F(DimensionCommands, ADimensionPlacedInALayoutIsPlainInAnAnnotativeStyle)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    const OdDbObjectId style = database()->get(OdVar::DIMSTYLE);
    const double size = OdDbDimStyleTableRecordPtr(style.safeOpenObject())->dimtxt();
    CLuObjectAnnotationContext::SetAnnotative(style, true, false);
    type("TILEMODE", "0", "DIMLINEAR", "0,0", "10,0", "5,5");
    OdDbDimensionPtr dimension;
    for (const OdDbObjectId id : database()->getPaperSpaceId().openAs<OdDbBlockTableRecord>()->entityIds()) {
        if (const auto each = id.openAs<OdDbDimension>())
            dimension = each;
    }
    ASSERT_TRUE(dimension) << history();
    EXPECT_FALSE(CLuObjectAnnotationContext::IsAnnotative(dimension->objectId()));
    std::vector<double> heights;
    if (const auto block = dimension->dimBlockId().openAs<OdDbBlockTableRecord>()) {
        for (const OdDbObjectId id : block->entityIds()) {
            if (const auto text = OdDbMText::cast(id.openAs<OdDbEntity>()))
                heights.push_back(text->textHeight());
        }
    }
    EXPECT_EQ(heights, std::vector<double>{size});
}

} // namespace
