/*
 * Checks how layouts, their paper space blocks, their viewports and the drawing's header variables
 * stay in step. Most tests use a fixture whose new drawing has the tabs Model, Layout1 and Layout2
 * and starts on Model. The first switch to a sheet gives it an overall viewport, so many tests
 * depend on which tab is current before they act. While a sheet is current, the drawing's
 * variables hold its limits, switches and base point, and they pass to the layout's record when
 * the sheet is left, copied or saved. Several tests write DXF into memory, some edit its lines as
 * text, and then read it into a second database to see what survives.
 */
#include "sdk/database/OdDbDatabaseReactor.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/layouts/OdDbAbstractViewportData.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/layouts/OdDbLayoutManager.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbViewTableRecord.h"
#include "sdk/database/tables/OdDbViewportTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/geometry/OdGeConstants.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/TestDrawing.h"

#include <QBuffer>

#include <algorithm>
#include <functional>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

struct Layouts : testing::Test {
    TestDrawing drawing;

    // Looks the layout up afresh on each call and opens it for writing. A name that the dictionary
    // lacks gives a null pointer, which the renaming test uses to show that an old name is gone.
    OdDbLayoutPtr layout(const char* name) const
    {
        return drawing->getLayoutDictionaryId().openAs<OdDbDictionary>()->getAt(name, OdDb::kForWrite);
    }

    /// 8 by 4 at (5, 5) on the first sheet.
    OdDbViewportPtr addViewport()
    {
        // Switching first gives the sheet its overall viewport if it has none, and makes its block
        // the paper space. Without this, the viewport added below could be the sheet's first and
        // be taken for the overall one.
        drawing->setCurrentLayout(layout("Layout1")->objectId());
        const auto viewport = OdDbViewport::createObject();
        viewport->setCenterPoint({5, 5, 0});
        viewport->setWidth(8);
        viewport->setHeight(4);
        drawing.add(viewport, drawing->getPaperSpaceId());
        return viewport;
    }
};

QByteArray dxfOf(OdDbDatabase& drawing)
{
    QByteArray written;
    // The buffer writes straight into the array, which is declared first so that it outlives the
    // buffer.
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    drawing.writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
    return written;
}

OdDbDatabasePtr readBack(const QByteArray& file)
{
    const OdDbDatabasePtr read = OdDbDatabase::createObject();
    // EXPECT is used because ASSERT returns without a value and so cannot stand in a function that
    // returns one. A warning is therefore reported and the test goes on with what was read.
    EXPECT_THAT(read->readFile(file, "read.dxf", {}), testing::IsEmpty());
    return read;
}

// Returns the settings by value, so they can be compared after the layout and even the database
// are gone.
OdDbSheetSettings sheetSettingsOf(const OdDbDatabase& drawing, const char* layout)
{
    const OdDbDictionaryPtr layouts = drawing.getLayoutDictionaryId().safeOpenObject();
    return OdDbLayout::cast(layouts->getAt(layout, OdDb::kForRead))->sheetSettings();
}

/// Gives a variable in a file's header other values, one a group, as another program may write it.
void setInHeader(QByteArray& file, const char* variable, const QByteArrayList& values)
{
    // The name must match a whole line. The line after it is the group code of the first value, so
    // values stand at offsets 2, 4, 6 and so on: {"-1", "-2"} goes to at + 2 and at + 4, leaving
    // the codes between them alone. The caller must pass as many values as the variable has
    // groups, or lines of the next variable are overwritten.
    QByteArrayList lines = file.split('\n');
    const qsizetype at = lines.indexOf(variable);
    // A failed ASSERT leaves only this helper, with the file unchanged; the calling test carries
    // on.
    ASSERT_GE(at, 0) << variable;
    for (qsizetype value = 0; value < values.size(); ++value)
        lines[at + 2 + 2 * value] = values[value];
    file = lines.join('\n');
}

/// The line of the value of a group in the first layout record, walked code by value; -1 without one.
qsizetype firstLayoutsValueLine(const QByteArrayList& lines, const QByteArray& code)
{
    qsizetype record = lines.indexOf("AcDbLayout");
    // The class name may stand in the file for other reasons, so only one that follows group code
    // 100, the subclass marker, counts. When no further match is found, record becomes -1, which
    // ends this loop and keeps the next from starting.
    while (record > 0 && lines[record - 1].trimmed() != "100")
        record = lines.indexOf("AcDbLayout", record + 1);
    // Stepping by two keeps to the code lines, so a value that happens to read "13" is not taken
    // for the code 13. The walk starts after the marker, which leaves out the groups of the
    // record's earlier subclasses.
    for (qsizetype at = record + 1; record > 0 && at + 1 < lines.size(); at += 2) {
        // Group code 0 begins the next record; going on would find another object's value.
        if (lines[at].trimmed() == "0")
            break;
        if (lines[at].trimmed() == code)
            return at + 1;
    }
    return -1;
}

} // namespace

TEST_F(Layouts, PaperSpaceAndTheActiveViewportFollowTheCurrentLayoutAlsoUnderUndo)
{
    // While the model is shown, the active viewport is a record of the viewport table. On a sheet
    // it is a viewport entity, as the check after the switch shows.
    EXPECT_TRUE(drawing->activeViewportId().openAs<OdDbViewportTableRecord>());
    const auto before = drawing.snapshot();

    // One undo record covers making the sheet, switching to it and the viewport that the switch
    // adds, so a single undo must take back all three.
    drawing->startUndoRecord();
    const OdDbObjectId sheet = drawing->createLayout("Sheet");
    drawing->setCurrentLayout(sheet);
    EXPECT_EQ(drawing->currentLayoutId(), sheet);
    // Model has tab 0 and the two sheets 1 and 2, so the new one comes at 3.
    EXPECT_EQ(layout("Sheet")->getTabOrder(), 3);
    EXPECT_EQ(drawing->getPaperSpaceId(), layout("Sheet")->getBlockTableRecordId());
    EXPECT_TRUE(drawing->activeViewportId().openAs<OdDbViewport>()->isOverall());
    // Layout names are compared without regard to case, so this clashes with "Sheet".
    EXPECT_THROW(drawing->createLayout("SHEET"), OdError);

    drawing->undo();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(drawing->currentLayoutId(), layout("Model")->objectId());
    // With the model shown again, paper space is still some sheet's block, here that of Layout1 as
    // before.
    EXPECT_EQ(drawing->getPaperSpaceId(), layout("Layout1")->getBlockTableRecordId());
}

TEST_F(Layouts, SwitchingBetweenTwoSheetsTellsOfTheCurrentTab)
{
    struct Heard : OdDbDatabaseReactor {
        std::vector<OdString> names;
        void headerSysVarChanged(const OdDbDatabase*, const OdString& name) override { names.push_back(name); }
    } heard;
    // Leaving the model happens before the subscription, so that only the switch from sheet to
    // sheet is heard.
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    // Declared after the listener and so destroyed before it, which keeps the subscription from
    // outliving the object it calls.
    const auto registration = drawing->reactors().subscribe(&heard);

    drawing->setCurrentLayout(layout("Layout2")->objectId());
    EXPECT_EQ(std::count(heard.names.begin(), heard.names.end(), OdString("CTAB")), 1)
        << "TILEMODE stays 0, so nothing else tells of the switch";
}

TEST_F(Layouts, TheFirstViewportOfASheetIsItsOverallOne)
{
    // Added while the model is shown, when paper space is the block of Layout1. The sheet has
    // never been current, so no switch has given it a viewport yet.
    const OdDbObjectId first = drawing.add(OdDbViewport::createObject(), drawing->getPaperSpaceId());
    EXPECT_EQ(layout("Layout1")->overallVportId(), first);
    drawing.add(OdDbCircle::createObject(), drawing->getPaperSpaceId());
    // This makes Layout1 current, which must not add another overall viewport, since the sheet has
    // one by now. The array below would otherwise hold three.
    const OdDbViewportPtr second = addViewport();
    EXPECT_EQ(layout("Layout1")->getViewportArray(), (OdDbObjectIdArray{first, second->objectId()}))
        << "a circle drawn on the sheet is no viewport";
    EXPECT_EQ(second->number(), 2);
    // A sheet must keep its overall viewport, so erasing it by itself is refused.
    EXPECT_NE(first.safeOpenObject(OdDb::kForWrite)->erase(), eOk);
}

TEST_F(Layouts, ASheetShownForTheFirstTimeIsGivenAViewOfAllItsLimits)
{
    // The limits are 20 by 10 with their middle at ((-2 + 18) / 2, (0 + 10) / 2) = (8, 5). They
    // are off the origin on purpose, so that a view centred on the origin fails.
    const OdGePoint2d min(-2, 0);
    const OdGePoint2d max(18, 10);
    const struct {
        const char* sheet;
        std::function<void()> limit;
    } cases[] = {
        // The sheet whose block is paper space is the current one while the model is shown too: the drawing holds
        // its limits, which SETVAR changes alone.
        {"Layout1",
         [&] {
             drawing->set(OdVar::PLIMMIN, min);
             drawing->set(OdVar::PLIMMAX, max);
         }},
        {"Layout2", [&] { layout("Layout2")->setLimits(min, max); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.sheet);
        // The second pass would otherwise start on the sheet shown by the first. The limits have
        // to be set while the sheet is not shown, because the view is made from them by the
        // switch.
        drawing->setCurrentLayout(layout("Model")->objectId());
        each.limit();
        drawing->setCurrentLayout(layout(each.sheet)->objectId());
        const OdDbViewportPtr overall = layout(each.sheet)->overallVportId().openAs<OdDbViewport>();
        ASSERT_TRUE(overall);
        EXPECT_EQ(overall->centerPoint(), OdGePoint3d(8, 5, 0));
        EXPECT_GE(overall->width(), 20);
        EXPECT_GE(overall->height(), 10);
        // The margin around the limits is left open, but the 2 to 1 shape of the limits must be
        // kept.
        EXPECT_DOUBLE_EQ(overall->width(), 2 * overall->height());
        // And it looks at them, not at the origin.
        EXPECT_EQ(overall->camera().target, OdGePoint3d(8, 5, 0));
        EXPECT_GT(overall->camera().position.z, 0) << "from above, or the sheet would be seen mirrored";
        EXPECT_GE(overall->viewHeight(), 10);
    }
}

TEST_F(Layouts, ASheetsFirstViewportTakesTheSheetsElevationAndSystemOnLayerZero)
{
    // All three variables are set before the switch, because the switch makes the viewport and it
    // takes the values of that moment.
    drawing->set(OdVar::CLAYER, drawing.addLayer("Notes"));
    drawing->set(OdVar::PELEVATION, 3.5);
    drawing->set(OdVar::PUCSORTHOVIEW, OdDb::kFrontView);
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    const OdDbViewportPtr overall = layout("Layout1")->overallVportId().openAs<OdDbViewport>();
    ASSERT_TRUE(overall);
    EXPECT_EQ(overall->elevation(), 3.5);
    EXPECT_EQ(overall->orthographicUcs(), OdDb::kFrontView);
    EXPECT_EQ(overall->layerId(), drawing->getLayerZeroId()) << "not on the layer the drafter draws on";
}

TEST_F(Layouts, AFileThatOpensOnASheetWithoutViewportsGivesItOne)
{
    QByteArray file = dxfOf(*drawing.database());
    // The drawing was saved on the model tab, so Layout1 has no viewport. Changing the variable in
    // the text yields a file that opens on a sheet nobody has shown before.
    setInHeader(file, "$TILEMODE", {"0"});
    const OdDbDatabasePtr read = readBack(file);
    const OdDbLayoutPtr current = read->currentLayoutId().openAs<OdDbLayout>();
    ASSERT_TRUE(current);
    EXPECT_EQ(current->getLayoutName(), OdString("Layout1"));
    EXPECT_TRUE(current->overallVportId()) << "before the drafter switches to it";
    // Reading alone must make the viewport and also make it the active one; nothing here calls
    // setCurrentLayout.
    EXPECT_EQ(read->activeViewportId(), current->overallVportId());
}

TEST_F(Layouts, ABlockDefinitionInAFileIsGivenNoLayout)
{
    // An ordinary block with something in it. Only paper space blocks without a layout may be
    // given one on reading.
    drawing.addLine({0, 0}, {1, 1}, drawing.addBlock("Door"));
    const OdDbDatabasePtr read = readBack(dxfOf(*drawing.database()));
    const OdDbDictionaryPtr layouts = read->getLayoutDictionaryId().safeOpenObject();
    EXPECT_EQ(layouts->numEntries(), 3) << "the model and the two sheets alone";
    // Layout3 is the next free name, the one that a stray paper space block gets in the test of
    // completing a drawing.
    EXPECT_FALSE(layouts->has(OdString("Layout3")));
}

TEST_F(Layouts, AViewportThatAFileNumbersAboveOneIsNotTheSheetsOverallOne)
{
    // Showing the sheet once gives it the viewport whose number is changed in the file below.
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    QByteArrayList lines = dxfOf(*drawing.database()).split('\n');
    // Starts at the first group code after the marker and goes from code to code up to 69. Without
    // a marker, indexOf gives -1, at becomes 0, the loop is skipped and the ASSERT below stops the
    // test.
    qsizetype at = lines.indexOf("AcDbViewport") + 1;
    while (at > 0 && at + 1 < lines.size() && lines[at].trimmed() != "69")
        at += 2;
    ASSERT_TRUE(at > 0 && at + 1 < lines.size()) << "the viewport's number";
    lines[at + 1] = "2";
    const OdDbDatabasePtr read = readBack(lines.join('\n'));
    const OdDbLayoutPtr sheet = read->currentLayoutId().openAs<OdDbLayout>();
    ASSERT_TRUE(sheet);
    // One is the viewport numbered 2 by the file, the other the overall one that reading adds
    // because no viewport of the sheet counts as such.
    EXPECT_EQ(sheet->getViewportArray().size(), 2) << "the sheet is given an overall viewport of its own";
}

// Stands outside the fixture because each case needs a drawing made with its own measurement.
TEST(LayoutsOfANewDrawing, TheModelIsShownOnPaperOfTheDrawingsUnits)
{
    const struct {
        OdDb::MeasurementValue measurement;
        double width;
        double height;
    } cases[] = {
        {OdDb::kEnglish, 12 * 25.4, 9 * 25.4},
        {OdDb::kMetric, 420, 297},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.measurement);
        TestDrawing drawing(each.measurement);
        const OdDbLayoutPtr model = drawing->currentLayoutId().openAs<OdDbLayout>();
        ASSERT_TRUE(model && model->isModel());
        double width = 0;
        double height = 0;
        model->getPlotPaperSize(width, height);
        EXPECT_DOUBLE_EQ(width, each.width);
        EXPECT_DOUBLE_EQ(height, each.height);
    }
}

TEST_F(Layouts, CompletingADrawingPairsLayoutsAndBlocksAgain)
{
    // Three kinds of damage are prepared: a sheet without its block, a paper space block without a
    // sheet, and no model layout. The id is noted first because the next line cuts the only link
    // to it from the layout.
    const OdDbObjectId block = layout("Layout2")->getBlockTableRecordId();
    layout("Layout2")->setBlockTableRecordId({});
    const OdDbObjectId stray = drawing.addBlock("*Paper_Space7");
    layout("Model")->erase();

    drawing->initialize();
    // The sheet must get back the very block it lost, and not the stray one, which would leave the
    // two swapped.
    EXPECT_EQ(layout("Layout2")->getBlockTableRecordId(), block);
    // The stray block gets a new layout under the first free name, at the tab after the last
    // sheet.
    EXPECT_EQ(layout("Layout3")->getBlockTableRecordId(), stray);
    EXPECT_EQ(layout("Layout3")->getTabOrder(), 3);
    // The erased model layout is made anew at tab 0 and is the current one again.
    EXPECT_EQ(layout("Model")->getTabOrder(), 0);
    EXPECT_EQ(drawing->currentLayoutId(), layout("Model")->objectId());
}

TEST_F(Layouts, PlotSettingsCopiedFromALayoutKnowItsDrawing)
{
    // These settings live on the stack and belong to no dictionary, so the database they report
    // can only come from the copy.
    OdDbPlotSettings settings;
    settings.copyFrom(layout("Layout1"));
    EXPECT_EQ(settings.database(), drawing.database());
    EXPECT_EQ(settings.pageSetup().paperWidth, layout("Layout1")->pageSetup().paperWidth);
}

TEST_F(Layouts, AViewportZoomsToTheModelWithoutItsFrozenLayers)
{
    drawing.addLine({100, 100}, {140, 110});
    const OdDbObjectId far = drawing.addLayer("Far");
    // Drawn first and then moved to the layer Far. If it were counted, the extents would be 801
    // wide instead of 40.
    drawing.addLine({900, 900}, {901, 900}).openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(far);
    const OdDbViewportPtr viewport = addViewport();
    viewport->freezeLayersInViewport({far});

    viewport->zoomExtents();
    // The line spans 40 by 10. The viewport is 8 by 4, so a view 40 wide is 20 high and holds it:
    // the width decides, with 2 percent added, giving 40.8.
    EXPECT_NEAR(viewport->viewWidth(), 40 * 1.02, 1e-9);
    // The middle of the line, (120, 105), must fall on the viewport's centre on the sheet.
    EXPECT_TRUE((viewport->modelToPaper() * OdGePoint3d(120, 105, 0)).isEqualTo({5, 5, 0}));
}

TEST_F(Layouts, StretchingAViewportOrItsBoundaryLeavesTheModelWhereItIs)
{
    const OdDbViewportPtr viewport = addViewport();
    // Scale and twist are both set, so that stretching has to keep the whole transform. A model
    // vector (2, 0, 0) is halved to length 1 and turned by a quarter, which gives (0, 1, 0) on the
    // sheet.
    viewport->setCustomScale(0.5);
    viewport->setTwistAngle(kHalfPi);
    const OdGeMatrix3d before = viewport->modelToPaper();
    EXPECT_TRUE((before * OdGeVector3d(2, 0, 0)).isEqualTo({0, 1, 0}));

    // Moving this grip by 3 in x widens the viewport from 8 to 11 and shifts its centre. The view
    // has to shift with it, or the model would slide over the paper.
    viewport->moveGripPointsAt({2}, {3, 1, 0});
    EXPECT_EQ(viewport->width(), 11);
    EXPECT_TRUE(viewport->modelToPaper().isEqualTo(before));

    const OdDbObjectId circle = drawing.add(OdDbCircle::createObject(), drawing->getPaperSpaceId());
    viewport->setNonRectClipEntityId(circle);
    // Only the circle is changed; the viewport has to follow it by itself and take the circle's
    // diameter of 6 as its height.
    circle.openAs<OdDbCircle>(OdDb::kForWrite)->setRadius(3);
    EXPECT_NEAR(viewport->height(), 6, 1e-9);
    EXPECT_TRUE(viewport->modelToPaper().isEqualTo(before));

    // Erasing the boundary takes the viewport with it, although nothing erases the viewport
    // directly.
    circle.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_TRUE(viewport->isErased());
}

TEST_F(Layouts, AnyCameraSurvivesBeingStoredAndCopiedToANamedView)
{
    // With the model shown, this is a record of the viewport table, reached through its protocol
    // extension in the same way as a viewport on a sheet.
    const OdDbObjectPtr viewport = drawing->activeViewportId().safeOpenObject(OdDb::kForWrite);
    const auto* protocol = viewport->queryX<OdDbAbstractViewportData>();
    // Straight down, straight up with a length other than 1, slanting, and level. Each stresses
    // another case of deriving the view's axes from its direction.
    for (const OdGeVector3d direction : {OdGeVector3d(0, 0, 1), {0, 0, -2}, {1, -1, 1}, {0, -1, 0}}) {
        // The position is the target plus the direction, and the field is 20 wide and 7 high. Only
        // (1, -1, 1) has a positive x, so that case alone is in perspective.
        OdGiCamera camera{OdGePoint3d(3, 4, 5) + direction, {3, 4, 5}, direction.perpVector(), 20, 7, direction.x > 0};
        // Turning the up vector about the direction gives the view a twist and keeps the two
        // perpendicular.
        camera.upVector.rotateBy(0.3, direction);
        protocol->setCamera(viewport, camera);

        const auto named = OdDbViewTableRecord::createObject();
        named->queryX<OdAbstractViewPE>()->setView(named, viewport);
        // Comparing the whole transform covers position, direction and twist together, without
        // asking how the view stores each of them.
        EXPECT_TRUE(named->camera().worldToEye().isEqualTo(camera.worldToEye()));
        EXPECT_NEAR(named->viewWidth(), 20, 1e-9);
        EXPECT_NEAR(named->viewHeight(), 7, 1e-9) << "the view takes the shape of the field";
        EXPECT_EQ(named->isPerspectiveOn(), camera.perspective);
    }
}

TEST_F(Layouts, AViewShownAgainWithARoundedFieldLeavesTheViewportAsItWas)
{
    // This must come first: it makes Layout1 current, so the active viewport on the next line is
    // the sheet's overall one.
    const OdDbViewportPtr floating = addViewport();
    const OdDbViewportPtr sheet = drawing->activeViewportId().safeOpenObject(OdDb::kForWrite);
    ASSERT_TRUE(sheet->isOverall());
    // Of a shape whose width, made anew from the height and the ratio of a rounded field, changes in its last digit.
    sheet->setWidth(26.880000000000006);
    sheet->setHeight(9.450000000000003);
    sheet->setViewHeight(9.450000000000003);
    for (const OdDbViewportPtr& viewport : {floating, sheet}) {
        SCOPED_TRACE(viewport->isOverall() ? "the sheet's own" : "a floating one");
        const auto* protocol = viewport->queryX<OdDbAbstractViewportData>();
        const double width = viewport->width();
        const double height = viewport->height();
        const double viewHeight = viewport->viewHeight();

        // A view hands the camera back through its own arithmetic, a rounding step or two off.
        OdGiCamera rounded = viewport->camera();
        // Height goes up by two representable doubles and width by one, so the ratio of the field
        // changes slightly as well.
        rounded.fieldHeight = std::nextafter(std::nextafter(rounded.fieldHeight, 1e300), 1e300);
        rounded.fieldWidth = std::nextafter(rounded.fieldWidth, 1e300);
        protocol->setCamera(viewport, rounded);
        // EXPECT_EQ rather than a tolerance: a drift in the last digit at each redraw would count
        // as a change to the drawing.
        EXPECT_EQ(viewport->viewHeight(), viewHeight);
        EXPECT_EQ(viewport->width(), width);
        EXPECT_EQ(viewport->height(), height);

        OdGiCamera zoomed = viewport->camera();
        // A change of a tenth of a percent is small but real. It shows that the tolerance for
        // rounding does not swallow a zoom; both sides grow alike, so the shape stays.
        zoomed.fieldHeight *= 1.001;
        zoomed.fieldWidth *= 1.001;
        protocol->setCamera(viewport, zoomed);
        EXPECT_NEAR(viewport->viewHeight(), viewHeight * 1.001, 1e-12);

        // The sheet's own viewport takes the shape of the window that shows it.
        OdGiCamera wider = viewport->camera();
        wider.fieldWidth *= 1.5;
        protocol->setCamera(viewport, wider);
        // Only the overall viewport widens, by half. A floating one has a frame drawn on the
        // sheet, which a wider camera field must not change.
        EXPECT_NEAR(viewport->width(), viewport->isOverall() ? width * 1.5 : width, 1e-9);
        EXPECT_EQ(viewport->height(), height);
    }
}

TEST_F(Layouts, LeavingTheModelTabByItsVariableGivesAViewportToWorkIn)
{
    // Setting the variable to false has to do all that a switch of layouts does: choose a sheet
    // and give it a viewport, since Layout1 has not been shown yet.
    drawing->set(OdVar::TILEMODE, false);
    EXPECT_EQ(drawing->currentLayoutId(), layout("Layout1")->objectId());
    EXPECT_TRUE(drawing->activeViewportId().openAs<OdDbViewport>());
}

TEST_F(Layouts, AViewportKeepsTheAnnotationScaleThatItWasGiven)
{
    const OdDbViewportPtr own = addViewport();
    // Takes the scale in force now, 1:1, as the viewport's own. The later change to 1:50 may reach
    // only viewports made after it.
    own->setAnnotationScale(drawing->cannoscale());
    drawing->set(OdVar::CANNOSCALE, "1:50");
    EXPECT_EQ(own->annotationScale()->getName(), "1:1");
    EXPECT_EQ(addViewport()->annotationScale()->getName(), "1:50");
}

TEST_F(Layouts, ADeletedSheetStaysDeletedWhenTheDrawingIsReadAgain)
{
    // Layout1 was current last, so it holds the paper space block; its place there passes to Layout2.
    for (const char* deleted : {"Layout2", "Layout1"}) {
        TestDrawing fresh;
        // Layout1 is shown and then left for the model, because the sheet that is current cannot
        // be deleted. Leaving it keeps its block as the paper space.
        fresh->setCurrentLayout(OdDbDictionaryPtr(fresh->getLayoutDictionaryId().safeOpenObject())->getAt("Layout1"));
        fresh->setCurrentLayout(fresh->getModelSpaceId().openAs<OdDbBlockTableRecord>()->getLayoutId());
        OdDbLayoutManager::deleteLayout(*fresh.database(), deleted);

        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        fresh->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
        const OdDbDatabasePtr read = OdDbDatabase::createObject();
        read->readFile(written, "read.dxf", {});
        const OdDbDictionaryPtr layouts = read->getLayoutDictionaryId().safeOpenObject();
        // The model and the other sheet. A deletion that left the block behind would bring a
        // layout back on reading, as stray paper space blocks are given one.
        EXPECT_EQ(layouts->numEntries(), 2) << deleted;
        EXPECT_FALSE(layouts->has(deleted));
        // Even with Layout1 gone, paper space must name a block, now that of the remaining sheet.
        EXPECT_TRUE(read->getPaperSpaceId().isValid());
    }
}

// The model is never deleted, nor the sheet the user works on: the drawing would be left with no current tab.
TEST_F(Layouts, NeitherTheModelNorTheCurrentSheetIsDeleted)
{
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    for (const char* kept : {"Model", "Layout1"}) {
        SCOPED_TRACE(kept);
        try {
            OdDbLayoutManager::deleteLayout(*drawing.database(), kept);
            // Reached only if nothing was thrown, so a silent return fails the test as well as a
            // wrong error code does.
            ADD_FAILURE() << "deleted";
        } catch (const OdError& error) {
            EXPECT_EQ(error.code(), eNotApplicable);
        }
        EXPECT_TRUE(layout(kept));
    }
    EXPECT_EQ(drawing->currentLayoutId(), layout("Layout1")->objectId());
    EXPECT_EQ(drawing->getPaperSpaceId(), layout("Layout1")->getBlockTableRecordId());
}

// Reading a drawing numbers its tabs from the model on; deleting a sheet numbers them so too, or a drawing saved
// after it would read back as another.
TEST_F(Layouts, TheSheetsAfterADeletedOneMoveUpATab)
{
    for (const char* deleted : {"Layout1", "Layout2", "Layout3"}) {
        SCOPED_TRACE(deleted);
        TestDrawing fresh;
        // Three sheets make it possible to delete the first, the middle and the last one; the last
        // leaves nothing to move up.
        fresh->createLayout("Layout3");
        OdDbLayoutManager::deleteLayout(*fresh.database(), deleted);

        const OdDbDictionaryPtr layouts = fresh->getLayoutDictionaryId().safeOpenObject();
        std::map<QString, int> tabs;
        for (const char* name : {"Model", "Layout1", "Layout2", "Layout3"}) {
            // The deleted name gives a null pointer and is left out, so tabs holds the three
            // layouts that remain.
            if (const OdDbLayoutPtr layout = OdDbLayout::cast(layouts->getAt(name, OdDb::kForRead)))
                tabs[name] = layout->getTabOrder();
        }
        std::vector<int> orders;
        for (const auto& [name, tab] : tabs)
            orders.push_back(tab);
        std::ranges::sort(orders);
        // Sorted, the orders must be 0, 1, 2 with no gap and no tab used twice. With Layout1
        // deleted, for example, Layout2 moves to 1 and Layout3 to 2.
        EXPECT_EQ(orders, (std::vector<int>{0, 1, 2}));

        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        fresh->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
        const OdDbDatabasePtr read = OdDbDatabase::createObject();
        read->readFile(written, "read.dxf", {});
        const OdDbDictionaryPtr readLayouts = read->getLayoutDictionaryId().safeOpenObject();
        // Each layout is compared by name, so a file that kept the set of numbers but handed them
        // to other sheets would fail.
        for (const auto& [name, tab] : tabs)
            EXPECT_EQ(OdDbLayout::cast(readLayouts->getAt(name, OdDb::kForRead))->getTabOrder(), tab)
                << name.toStdString();
    }
}

// The tabs stand in the order the user gave them, which need not be that of their names.
TEST_F(Layouts, AFileKeepsTheOrderOfTheTabs)
{
    // The two sheets swap places, so the order of the tabs is the reverse of that of the names.
    layout("Layout1")->setTabOrder(2);
    layout("Layout2")->setTabOrder(1);

    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    drawing->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
    const OdDbDatabasePtr read = OdDbDatabase::createObject();
    read->readFile(written, "read.dxf", {});
    const OdDbDictionaryPtr layouts = read->getLayoutDictionaryId().safeOpenObject();
    EXPECT_EQ(OdDbLayout::cast(layouts->getAt("Layout1", OdDb::kForRead))->getTabOrder(), 2);
    EXPECT_EQ(OdDbLayout::cast(layouts->getAt("Layout2", OdDb::kForRead))->getTabOrder(), 1);
}

// The drawing finds a sheet by the name in its dictionary of layouts, and a file holds it there: a renamed sheet is
// found by its new name alone, in the drawing and in the file, also when only the case of its letters changed.
TEST_F(Layouts, ARenamedSheetIsFoundByItsNewNameAloneAlsoInAFile)
{
    // One name is wholly new and one differs from the old only in case, where the lookup finds the
    // sheet under either spelling.
    for (const char* renamed : {"Ground floor", "LAYOUT1"}) {
        SCOPED_TRACE(renamed);
        TestDrawing fresh;
        const OdDbDictionaryPtr layouts = fresh->getLayoutDictionaryId().safeOpenObject();
        const OdDbLayoutPtr sheet = layouts->getAt("Layout1", OdDb::kForWrite);
        sheet->setLayoutName(renamed);
        // The stored key is compared exactly. A rename that kept the old key "Layout1" would still
        // be found as "LAYOUT1" on the next line, so only this check notices it.
        EXPECT_EQ(layouts->nameAt(sheet->objectId()), renamed);
        EXPECT_EQ(layouts->getAt(renamed), sheet->objectId());
        // Still three entries: the new name replaces the old one instead of being added beside it.
        EXPECT_EQ(layouts->numEntries(), 3);

        QByteArray written;
        QBuffer buffer(&written);
        buffer.open(QIODevice::WriteOnly);
        fresh->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
        const OdDbDatabasePtr read = OdDbDatabase::createObject();
        read->readFile(written, "read.dxf", {});
        const OdDbDictionaryPtr readLayouts = read->getLayoutDictionaryId().safeOpenObject();
        const OdDbLayoutPtr readSheet = OdDbLayout::cast(readLayouts->getAt(renamed, OdDb::kForRead));
        ASSERT_TRUE(readSheet);
        EXPECT_EQ(readSheet->getLayoutName(), renamed);
        EXPECT_EQ(readLayouts->nameAt(readSheet->objectId()), renamed);
        EXPECT_EQ(readLayouts->numEntries(), 3);
    }
    // Checked with the wholly new name only, since after a change of case alone the old spelling
    // still finds the sheet.
    layout("Layout1")->setLayoutName("Ground floor");
    EXPECT_FALSE(layout("Layout1"));
}

// A name that another sheet has is refused, and the sheet keeps its own in the drawing and in the dictionary.
TEST_F(Layouts, RenamingASheetToAnotherSheetsNameIsRefused)
{
    const OdDbLayoutPtr sheet = layout("Layout1");
    try {
        // Written in lower case to show that the clash with "Layout2" is found without regard to
        // case.
        sheet->setLayoutName("layout2");
        ADD_FAILURE() << "the rename was let through";
    } catch (const OdError& error) {
        EXPECT_EQ(error.code(), eDuplicateKey);
    }
    EXPECT_EQ(sheet->getLayoutName(), "Layout1");
    // The dictionary must still give the same object under the old name, so the refused rename has
    // left no half-done change.
    EXPECT_EQ(layout("Layout1"), sheet);
    EXPECT_EQ(layout("Layout2")->getLayoutName(), "Layout2");
}

TEST_F(Layouts, EachSheetKeepsItsOwnLimitsLinetypeScalingAndBasePointAlsoUnderUndo)
{
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    drawing->set(OdVar::PLIMMAX, {30, 20});
    drawing->set(OdVar::PLIMCHECK, true);
    drawing->set(OdVar::PSLTSCALE, false);
    drawing->set(OdVar::PINSBASE, {1, 2, 0});

    // Begins after the values are set, so undo takes back the switch alone and Layout1's values
    // stay.
    drawing->startUndoRecord();
    drawing->setCurrentLayout(layout("Layout2")->objectId());
    // Layout2 was never changed, so these are a new sheet's settings: limits up to (12, 9), no
    // limit check, linetypes scaled by the sheet and the origin as base point.
    EXPECT_EQ(drawing->get(OdVar::PLIMMAX), OdGePoint2d(12, 9));
    EXPECT_FALSE(drawing->get(OdVar::PLIMCHECK));
    EXPECT_TRUE(drawing->get(OdVar::PSLTSCALE));
    EXPECT_EQ(drawing->get(OdVar::PINSBASE), OdGePoint3d());
    // The sheet left keeps them as a file holds them.
    EXPECT_TRUE(layout("Layout1")->sheetSettings().limitsChecked);
    EXPECT_FALSE(layout("Layout1")->sheetSettings().linetypesScaledBySheet);

    drawing->undo();
    // Back on Layout1, the drawing must hold its switch again, not the true of Layout2.
    EXPECT_FALSE(drawing->get(OdVar::PSLTSCALE));
    drawing->redo();
    // Redo led to Layout2 again. Returning from there shows that Layout1's record still had
    // everything after the undo and redo.
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    EXPECT_EQ(drawing->get(OdVar::PLIMMAX), OdGePoint2d(30, 20));
    EXPECT_TRUE(drawing->get(OdVar::PLIMCHECK));
    EXPECT_FALSE(drawing->get(OdVar::PSLTSCALE));
    EXPECT_EQ(drawing->get(OdVar::PINSBASE), OdGePoint3d(1, 2, 0));
}

// The drawing holds the current sheet's limits, switches and base point; one that a road left behind would come out
// of it as a new sheet's.
TEST_F(Layouts, TheCurrentSheetsLimitsSwitchesAndBasePointGoToTheSheetLeftToACopyAndToAFile)
{
    const OdGePoint2d min(-5, -4);
    const OdGePoint2d max(40, 30);
    const OdGePoint3d base(1, 2, 3);
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    drawing->set(OdVar::PLIMMIN, min);
    drawing->set(OdVar::PLIMMAX, max);
    drawing->set(OdVar::PLIMCHECK, true);
    drawing->set(OdVar::PSLTSCALE, false);
    drawing->set(OdVar::PINSBASE, base);
    // Checks the layout's own record, while the next lambda checks the variables in force in a
    // drawing. The settings have to agree in both places; road tells which way they were lost.
    const auto expectKeptBy = [&](const OdDbLayout& sheet, const char* road) {
        const OdDbSheetSettings& kept = sheet.sheetSettings();
        EXPECT_EQ(kept.limitsMin, min) << road;
        EXPECT_EQ(kept.limitsMax, max) << road;
        EXPECT_TRUE(kept.limitsChecked) << road;
        EXPECT_FALSE(kept.linetypesScaledBySheet) << road;
        EXPECT_EQ(kept.insertionBase, base) << road;
    };
    const auto expectHeldBy = [&](const OdDbDatabase& holder, const char* road) {
        EXPECT_EQ(holder.get(OdVar::PLIMMIN), min) << road;
        EXPECT_EQ(holder.get(OdVar::PLIMMAX), max) << road;
        EXPECT_TRUE(holder.get(OdVar::PLIMCHECK)) << road;
        EXPECT_FALSE(holder.get(OdVar::PSLTSCALE)) << road;
        EXPECT_EQ(holder.get(OdVar::PINSBASE), base) << road;
    };

    // Leaving the sheet is what puts the drawing's values into its record; coming back loads them
    // from there.
    drawing->setCurrentLayout(layout("Layout2")->objectId());
    expectKeptBy(*layout("Layout1"), "the sheet left");
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    expectHeldBy(*drawing.database(), "the sheet shown again");

    // Layout1 is current here, so the copy has to take the values that the drawing holds.
    const OdDbLayoutPtr copy =
        OdDbLayoutManager::cloneLayout(*drawing.database(), *layout("Layout1"), "Copy").openAs<OdDbLayout>();
    expectKeptBy(*copy, "the copy of the current sheet");
    drawing->setCurrentLayout(copy->objectId());
    expectHeldBy(*drawing.database(), "the copy shown");

    QByteArray written;
    QBuffer buffer(&written);
    buffer.open(QIODevice::WriteOnly);
    drawing->writeFile(buffer, OdDb::kDxf, OdDb::kDwgR2018);
    const OdDbDatabasePtr read = OdDbDatabase::createObject();
    read->readFile(written, "read.dxf", {});
    const OdDbDictionaryPtr readLayouts = read->getLayoutDictionaryId().safeOpenObject();
    // The file is saved while the copy is current, so its settings stand there twice, in the
    // layout's record and in the header, and both are checked.
    expectKeptBy(*OdDbLayout::cast(readLayouts->getAt("Copy", OdDb::kForRead)), "the current sheet's record in a file");
    expectHeldBy(*read, "the header of a file");
}

// Another program's file may give the model and the current sheet limits, a limit check and a base point of their own
// beside those that its header holds for them, with which the drawing works. Opening and saving keeps both; a setting
// set since goes to both, and the others stay as they were.
TEST_F(Layouts, AFileKeepsTheSettingsOfTheModelAndTheCurrentSheetBesideThoseOfItsHeader)
{
    const struct {
        const char* layout;
        QByteArrayList headerNames;
        OdVariable<OdGePoint2d> min;
        OdVariable<OdGePoint2d> max;
        OdVariable<bool> checked;
    } tabs[] = {
        {"Model", {"$LIMMIN", "$LIMMAX", "$LIMCHECK", "$INSBASE"}, OdVar::LIMMIN, OdVar::LIMMAX, OdVar::LIMCHECK},
        {"Layout1",
         {"$PLIMMIN", "$PLIMMAX", "$PLIMCHECK", "$PINSBASE", "$PSLTSCALE"},
         OdVar::PLIMMIN,
         OdVar::PLIMMAX,
         OdVar::PLIMCHECK}};
    // Matched to headerNames by position: "400" and "300" go to $LIMMAX and $PLIMMAX, and the last
    // "0" only to $PSLTSCALE.
    const QByteArrayList heldInHeader[] = {{"-1", "-2"}, {"400", "300"}, {"1"}, {"5", "6", "0"}, {"0"}};
    const OdGePoint2d heldMin(-1, -2);
    const OdGePoint2d heldMax(400, 300);
    // The header's paper space variables speak for the current sheet, so Layout1 has to be that
    // sheet when the file is written.
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    const OdDbSheetSettings own = sheetSettingsOf(*drawing.database(), "Layout1");
    // Both layouts start out alike, so one set of own settings serves for both. The three checks
    // after it make sure that they differ from the header's values, as the test could not tell the
    // two apart otherwise.
    ASSERT_EQ(own, sheetSettingsOf(*drawing.database(), "Model"));
    ASSERT_NE(own.limitsMax, heldMax);
    ASSERT_FALSE(own.limitsChecked);
    ASSERT_TRUE(own.linetypesScaledBySheet);
    QByteArray theirs = dxfOf(*drawing.database());
    for (const auto& tab : tabs) {
        for (qsizetype name = 0; name < tab.headerNames.size(); ++name)
            setInHeader(theirs, tab.headerNames[name], heldInHeader[name]);
    }

    const OdDbDatabasePtr opened = readBack(theirs);
    // Opened and saved with nothing set in between, so both sets must come through unmixed.
    const OdDbDatabasePtr savedAndOpened = readBack(dxfOf(*opened));
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.layout);
        EXPECT_EQ(opened->get(tab.max), heldMax) << "in force as the header holds them";
        EXPECT_EQ(sheetSettingsOf(*savedAndOpened, tab.layout), own);
        EXPECT_EQ(savedAndOpened->get(tab.min), heldMin);
        EXPECT_EQ(savedAndOpened->get(tab.max), heldMax);
        EXPECT_TRUE(savedAndOpened->get(tab.checked));
    }
    EXPECT_EQ(savedAndOpened->get(OdVar::INSBASE), OdGePoint3d(5, 6, 0));
    EXPECT_FALSE(savedAndOpened->get(OdVar::PSLTSCALE));

    const OdGePoint2d setMax(50, 40);
    // Set on the database opened first, where only one corner of the limits now differs from the
    // header's values.
    for (const auto& tab : tabs)
        opened->set(tab.max, setMax);
    const OdDbDatabasePtr changed = readBack(dxfOf(*opened));
    for (const auto& tab : tabs) {
        SCOPED_TRACE(tab.layout);
        const OdDbSheetSettings written = sheetSettingsOf(*changed, tab.layout);
        // Setting one corner makes the drawing's whole box the layout's own: (-1, -2) comes from
        // the header and (50, 40) from the change. A corner kept from the layout's old limits
        // would make a box that was never in force.
        EXPECT_EQ(written.limitsMin, heldMin) << "the box in force, whose other corner was not set";
        EXPECT_EQ(written.limitsMax, setMax);
        EXPECT_EQ(written.limitsChecked, own.limitsChecked) << "the layout's own, which nothing set";
        EXPECT_EQ(written.insertionBase, own.insertionBase);
        EXPECT_EQ(changed->get(tab.max), setMax);
    }
}

// No command sets a layout's own coordinate system, but other programs read it from the file.
TEST_F(Layouts, ALayoutKeepsTheCoordinateSystemThatAFileGivesIt)
{
    // Each entry is the group code of x followed by x, y and z: the origin (1, 2, 3), then an x
    // axis and a y axis turned a quarter about z, so that a default system cannot pass.
    const QByteArrayList given[] = {{"13", "1", "2", "3"}, {"16", "0", "1", "0"}, {"17", "-1", "0", "0"}};
    QByteArrayList theirs = dxfOf(*drawing.database()).split('\n');
    for (const QByteArrayList& point : given) {
        const qsizetype at = firstLayoutsValueLine(theirs, point[0]);
        ASSERT_GE(at, 0) << point[0].toStdString();
        // A point takes three pairs of lines, so y and z stand two and four lines after x, with
        // their codes between them.
        for (int coordinate = 0; coordinate < 3; ++coordinate)
            theirs[at + 2 * coordinate] = point[1 + coordinate];
    }

    const QByteArrayList ours = dxfOf(*readBack(theirs.join('\n'))).split('\n');
    for (const QByteArrayList& point : given) {
        SCOPED_TRACE(point[0].toStdString());
        // Looked up anew, because the file written here need not have its lines where the edited
        // one had them.
        const qsizetype at = firstLayoutsValueLine(ours, point[0]);
        ASSERT_GE(at, 0);
        for (int coordinate = 0; coordinate < 3; ++coordinate)
            EXPECT_EQ(ours.value(at + 2 * coordinate).trimmed().toDouble(), point[1 + coordinate].toDouble());
    }
}

TEST_F(Layouts, ANewSheetIsPaperPrintedAsASheetWithinPaperSpaceLimits)
{
    // Makes the model's limits differ from the paper space ones, so that the last check can tell
    // which of them the new sheet was given.
    drawing->set(OdVar::LIMMAX, {420, 297});
    const OdDbLayoutPtr sheet = drawing->createLayout("Sheet").openAs<OdDbLayout>();
    EXPECT_FALSE(sheet->isModel());
    EXPECT_FALSE(sheet->modelType()) << "printed as the model is";
    EXPECT_EQ(sheet->plotType(), OdDbPlotSettings::kLayout);
    EXPECT_EQ(sheet->limits().maxPoint(), OdGePoint3d(drawing->get(OdVar::PLIMMAX))) << "given the model's limits";
}

TEST_F(Layouts, ACopiedSheetKeepsTheLimitsLimitCheckLinetypeScalingAndBasePointItHadAlsoWhenItIsCurrent)
{
    // The current sheet's are those the drawing holds, which SETVAR may have changed alone; the other's are its own.
    drawing->setCurrentLayout(layout("Layout1")->objectId());
    drawing->set(OdVar::PLIMMAX, {30, 20});
    drawing->set(OdVar::PLIMCHECK, true);
    drawing->set(OdVar::PSLTSCALE, false);
    drawing->set(OdVar::PINSBASE, {1, 2, 0});
    const OdDbLayoutPtr other = layout("Layout2");
    // Written to the record of a sheet that is not current, so the drawing's variables do not
    // change.
    other->setSheetSettings({.limitsMin = {-5, -5},
                             .limitsMax = {40, 25},
                             .limitsChecked = true,
                             .linetypesScaledBySheet = false,
                             .insertionBase = {3, 4, 0}});

    const OdDbLayoutPtr current =
        OdDbLayoutManager::cloneLayout(*drawing.database(), *layout("Layout1"), "Current").openAs<OdDbLayout>();
    const OdDbLayoutPtr notCurrent =
        OdDbLayoutManager::cloneLayout(*drawing.database(), *other, "Other").openAs<OdDbLayout>();
    // The copy of the current sheet must show the drawing's values, that of the other sheet the
    // values of its record. Taking both from one source would fail for one of them.
    EXPECT_EQ(current->sheetSettings().limitsMax, OdGePoint2d(30, 20));
    EXPECT_EQ(current->sheetSettings().insertionBase, OdGePoint3d(1, 2, 0));
    EXPECT_EQ(notCurrent->sheetSettings().limitsMin, OdGePoint2d(-5, -5));
    EXPECT_EQ(notCurrent->sheetSettings().insertionBase, OdGePoint3d(3, 4, 0));
    for (const OdDbLayoutPtr& copy : {current, notCurrent}) {
        EXPECT_TRUE(copy->sheetSettings().limitsChecked) << QString(copy->getLayoutName()).toStdString();
        EXPECT_FALSE(copy->sheetSettings().linetypesScaledBySheet) << QString(copy->getLayoutName()).toStdString();
    }

    // Made current, the copy gives the drawing what it took.
    drawing->setCurrentLayout(current->objectId());
    EXPECT_EQ(drawing->get(OdVar::PLIMMAX), OdGePoint2d(30, 20));
    EXPECT_FALSE(drawing->get(OdVar::PSLTSCALE));
    EXPECT_EQ(drawing->get(OdVar::PINSBASE), OdGePoint3d(1, 2, 0));
}

TEST_F(Layouts, ACopiedSheetKeepsItsPageSetupAndLimitsAndTakesTheTabAsked)
{
    const OdDbLayoutPtr source = layout("Layout1");
    // A copy of the setup is changed and then set as a whole, so the fields not named here keep
    // the source's values.
    OdDbPlotSettings::PageSetup setup = source->pageSetup();
    setup.device = "DWG To PDF.pc3";
    setup.mediaName = "ISO_A3_(420.00_x_297.00_MM)";
    setup.paperWidth = 420;
    setup.paperHeight = 297;
    setup.rotation = OdDbPlotSettings::k90degrees;
    source->setPageSetup(setup);
    // The first sheet is the current one, whose limits the drawing holds too.
    source->setLimits({-10, -5}, {410, 292});

    // Asks for tab 1, which Layout1 holds until then, so the copy has to be put in before it.
    const OdDbLayoutPtr second =
        OdDbLayoutManager::cloneLayout(*drawing.database(), *source, "Second", 1).openAs<OdDbLayout>();
    const OdDbLayoutPtr last =
        OdDbLayoutManager::cloneLayout(*drawing.database(), *source, "Last").openAs<OdDbLayout>();
    for (const OdDbLayoutPtr& copy : {second, last}) {
        EXPECT_EQ(copy->pageSetup().device, setup.device);
        EXPECT_EQ(copy->getCanonicalMediaName(), setup.mediaName);
        EXPECT_DOUBLE_EQ(copy->pageSetup().paperWidth, 420);
        EXPECT_EQ(copy->pageSetup().rotation, OdDbPlotSettings::k90degrees);
        EXPECT_EQ(copy->limits(), OdGeExtents3d(OdGePoint3d(-10, -5, 0), OdGePoint3d(410, 292, 0)));
    }
    // Read after the second copy was made, which must not move the first from the tab it asked
    // for.
    EXPECT_EQ(second->getTabOrder(), 1);
    for (const char* other : {"Model", "Layout1", "Layout2", "Second"})
        EXPECT_LT(layout(other)->getTabOrder(), last->getTabOrder()) << "with no tab asked, the copy comes last";
}
