/*
 * Types annotation scale commands into a drawing and checks what they leave in its objects, its
 * current scale, the command history and a DXF read back. The command tests start from a text 2.5
 * high, and switch CANNOSCALE before they read a size or a place, since an annotative object
 * answers for the scale then current. Answers to dialogs are handed over before the command that
 * opens them is typed. A second fixture works the scale box of a real main window, where events
 * have to be processed before a choice reaches the drawing.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnEntityScale.h"
#include "dialogs/LuDlgAnnEntityScaleList.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "sdk/database/annotation/OdDbScale.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/sdk/Matchers.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/host/DrawingFiles.h"
#include "workbench/host/Host.h"
#include "workbench/window/MainWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace testing;

namespace {

using Context = CLuObjectAnnotationContext;

class AnnotationScaleCommands : public WorkbenchTest {
protected:
    // Opens the text anew at each call, so the height is that of the scale current at that moment.
    double height() const { return OdDbTextPtr(text.safeOpenObject())->height(); }
    std::vector<std::string> scalesOfText() const
    {
        // The order GetAllUsedScales gives is kept, and the tests compare it with ElementsAre, so
        // scales in another order fail them too.
        std::vector<CLuString> names;
        Context(text).GetAllUsedScales(names);
        std::vector<std::string> texts;
        for (const CLuString& name : names)
            texts.push_back(name.toStdString());
        return texts;
    }

    // The bases are built before this member, so `drawing` is ready here and the text is in place
    // before a test types its first command.
    OdDbObjectId text = [this] {
        const OdDbTextPtr made = OdDbText::createObject();
        made->setTextString("Door");
        made->setHeight(2.5);
        return drawing.add(made);
    }();
};

// Adding a scale leaves the text as it is shown; the switch of CANNOSCALE resizes it, 2.5 × 50 =
// 125. The first undo takes back the switch with the height, the second the added scale, which
// leaves the text with 1:1.
TEST_F(AnnotationScaleCommands, ATextOfPaperHeightTwoAndAHalfIs125HighAt1To50AndThatUndoes)
{
    type("ANNOTATIVE", "ALL", "", "Yes");
    EXPECT_TRUE(Context::IsAnnotative(text));
    // The empty answer after ALL ends the selection, and the last one ends the command after "?"
    // has listed the scales.
    type("-OBJECTSCALE", "ALL", "", "Add", "1:50", "?", "");
    EXPECT_THAT(history(), HasSubstr("1 of 1 objects received the scale \"1:50\"."));
    EXPECT_THAT(history(), HasSubstr("Scales of the objects: 1:1, 1:50."));
    EXPECT_DOUBLE_EQ(height(), 2.5);

    type("CANNOSCALE", "1:50");
    EXPECT_DOUBLE_EQ(height(), 125);
    type("U");
    EXPECT_DOUBLE_EQ(height(), 2.5);
    EXPECT_EQ(database()->get(OdVar::CANNOSCALE), "1:1");
    type("U");
    EXPECT_THAT(scalesOfText(), ElementsAre("1:1"));
}

TEST_F(AnnotationScaleCommands, ObjectScaleAddsAScaleInItsDialogAndThatUndoesInOneStep)
{
    type("ANNOTATIVE", "ALL", "", "Yes");
    // The click on Add brings up the scale list, which the second handler answers, so both
    // handlers must be in place before OBJECTSCALE is typed.
    dialogs.operate<CLuDlgAnnEntityScale>([](CLuDlgAnnEntityScale& dialog) {
        dialog.findChild<QPushButton*>("pushButton_Add")->click();
        dialog.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    dialogs.operate<CLuDlgAnnEntityScaleList>([](CLuDlgAnnEntityScaleList& picker) {
        auto* table = picker.findChild<QTableWidget*>("tableWidget_Scales");
        // A match on part of the name would also find a scale such as 1:500.
        const QList<QTableWidgetItem*> found = table->findItems("1:50", Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        table->selectRow(found.first()->row());
        picker.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    type("OBJECTSCALE", "ALL", "");
    EXPECT_THAT(scalesOfText(), ElementsAre("1:1", "1:50"));
    type("U");
    EXPECT_THAT(scalesOfText(), ElementsAre("1:1"));
}

TEST_F(AnnotationScaleCommands, AnnotativeCountsTheObjectsWhoseSettingChanged)
{
    const auto dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({100, 0, 0});
    dimension->setDimLinePoint({50, 20, 0});
    const OdDbObjectId dimensionId = drawing.add(dimension);

    // The rows run in this order because each starts from the state the one before left: the first
    // Yes changes both objects, the second finds them annotative already and changes none.
    const struct {
        const char* answer;
        const char* said;
        bool annotative;
    } steps[] = {
        {"Yes", "2 of 2 objects changed.", true},
        {"Yes", "0 of 2 objects changed.", true},
        {"No", "2 of 2 objects changed.", false},
        {"No", "0 of 2 objects changed.", false},
    };
    for (const auto& step : steps) {
        // The history keeps growing and "2 of 2 objects changed." comes up twice in it, so each
        // step searches the part written after this length.
        const std::size_t before = history().size();
        type("ANNOTATIVE", "ALL", "", step.answer);
        EXPECT_THAT(history().substr(before), HasSubstr(step.said)) << step.answer;
        EXPECT_EQ(Context::IsAnnotative(text), step.annotative) << step.answer;
        EXPECT_EQ(Context::IsAnnotative(dimensionId), step.annotative) << step.answer;
    }
}

TEST_F(AnnotationScaleCommands, NoObjectLosesItsLastScaleAndOnlyScalesOfTheDrawingAreGiven)
{
    type("-OBJECTSCALE", "ALL", "");
    EXPECT_THAT(history(), HasSubstr("None of the objects is annotative."));
    type("ANNOTATIVE", "ALL", "", "Yes");
    // A scale that the drawing lacks is refused without ending the command, which goes on to
    // Delete. The text has 1:1 alone, so deleting that is refused as well and counted as 0 of 1.
    type("-OBJECTSCALE", "ALL", "", "Add", "1:77", "Delete", "1:1", "");
    EXPECT_THAT(history(), HasSubstr("The drawing has no scale \"1:77\"."));
    EXPECT_THAT(history(), HasSubstr("0 of 1 objects lost the scale \"1:1\"."));
    EXPECT_THAT(scalesOfText(), ElementsAre("1:1"));
}

TEST_F(AnnotationScaleCommands, TheScaleListTakesNewScalesAndKeepsThoseInUse)
{
    type("ANNOTATIVE", "ALL", "", "Yes", "-OBJECTSCALE", "ALL", "", "Add", "1:5", "");
    // Site becomes 1 / 500 = 0.002. The refused 1:0 does not end the command; 1:5 stays because
    // the text uses it, while 1:10, which nothing uses, goes.
    type("SCALELISTEDIT", "Add", "Site", "1:500", "Add", "Bad", "1:0", "Delete", "1:5", "Delete", "1:10", "Exit");
    EXPECT_DOUBLE_EQ(Context::GetScaleValue(database(), "Site"), 0.002);
    EXPECT_THAT(history(), HasSubstr("\"1:0\" is no scale."));
    EXPECT_THAT(history(), HasSubstr("The scale \"1:5\" stays: it is not in the list, or it is in use."));
    EXPECT_TRUE(Context::GetByName(database(), "1:5"));
    EXPECT_FALSE(Context::GetByName(database(), "1:10"));

    // Reset removes the added Site and brings the deleted 1:10 back, but must not take 1:5 from
    // the text that uses it.
    type("SCALELISTEDIT", "Reset", "Metric", "Exit");
    EXPECT_FALSE(Context::GetByName(database(), "Site"));
    EXPECT_TRUE(Context::GetByName(database(), "1:5"));
    EXPECT_TRUE(Context::GetByName(database(), "1:10"));
    EXPECT_THAT(scalesOfText(), ElementsAre("1:1", "1:5"));
}

// A dimension's text dragged at one scale only: COPY gives the copy the text's place at each scale, both moved with it.
TEST_F(AnnotationScaleCommands, ACopiedDimensionTakesItsTextPlaceAtEachScaleAlong)
{
    const OdDbObjectId dimension = [this] {
        const auto made = OdDbRotatedDimension::createObject();
        made->setXLine1Point({0, 0, 0});
        made->setXLine2Point({100, 0, 0});
        made->setDimLinePoint({50, 20, 0});
        return drawing.add(made);
    }();
    // Adding 1:2 does not show it; the switch that follows does, so the text is then dragged for
    // 1:2 and not for 1:1.
    type("ANNOTATIVE", "ALL", "", "Yes", "-OBJECTSCALE", "ALL", "", "Add", "1:2", "");
    type("CANNOSCALE", "1:2");
    {
        // The scope lets go of the dimension opened for writing before the next command is typed.
        const OdDbDimensionPtr dragged = dimension.safeOpenObject(OdDb::kForWrite);
        dragged->setTextPosition({70.25, 45.5, 0});
        dragged->useSetTextPosition();
    }
    type("CANNOSCALE", "1:1");
    // Leaves the drawing at the scale asked for, so the commands after a call run at that scale.
    const auto placeAt = [this](OdDbObjectId id, const char* scale) {
        type("CANNOSCALE", scale);
        const OdDbDimensionPtr shown = id.safeOpenObject();
        return std::pair(shown->textPosition(), shown->isUsingDefaultTextPosition());
    };
    const auto pictured = placeAt(dimension, "1:1");
    // If 1:1 had taken over the dragged place too, the checks of two separate places below would
    // prove nothing.
    ASSERT_TRUE(pictured.second);
    EXPECT_NE(pictured.first, OdGePoint3d(70.25, 45.5, 0));

    // The copy is made while 1:1 is shown, so the place at 1:2 has to come along unseen: (70.25,
    // 45.5) moved by (30, -12.5) is (100.25, 33).
    type("COPY", "ALL", "", "0,0", "30,-12.5", "");
    OdDbObjectId copy;
    // ALL copies the fixture's text as well, so the copy is looked for among the dimensions and
    // the original is passed over.
    for (const OdDbObjectId id : drawing.entityIds()) {
        if (id != dimension && OdDbDimension::cast(id.openObject()))
            copy = id;
    }
    ASSERT_TRUE(copy.isValid());
    const OdGeVector3d offset(30, -12.5, 0);
    // The original is checked with no offset, which shows that the move of the copy did not reach
    // back into its places.
    for (const OdDbObjectId id : {dimension, copy}) {
        const OdGeVector3d moved = id == copy ? offset : OdGeVector3d();
        const auto half = placeAt(id, "1:2");
        EXPECT_THAT(half.first, IsNear(OdGePoint3d(70.25, 45.5, 0) + moved));
        EXPECT_FALSE(half.second);
        const auto full = placeAt(id, "1:1");
        EXPECT_THAT(full.first, IsNear(pictured.first + moved));
        EXPECT_TRUE(full.second);
    }
}

// The host is declared before the window, so it is there when the window is made and outlives it.
class AnnotationScaleBox : public Test {
protected:
    AnnotationScaleBox()
    {
        window.resize(1280, 800);
        window.show();
        workbench::newDrawing();
        // Lets the window take in the new drawing before a test looks at its scale box.
        QApplication::processEvents();
    }

    workbench::Host host;
    workbench::MainWindow window;
    DialogAnswers dialogs;
};

TEST_F(AnnotationScaleBox, ShowsAndSetsTheCurrentAnnotationScale)
{
    auto* box = window.findChild<QComboBox*>("annotationScale");
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText(), "1:1");
    EXPECT_GE(box->findText("1:50"), 0);

    box->setCurrentIndex(box->findText("1:50"));
    // Qt sends textActivated when a user chooses an entry, not when setCurrentIndex is called, so
    // the test sends it itself.
    emit box->textActivated("1:50");
    CLuDocument* document = ACTIVE_DOCUMENT();
    // The choice may take effect some events later. The loop stops as soon as the scale has
    // changed, or after 100 rounds, when the check below fails.
    for (int round = 0; round < 100 && document->GetDatabase()->get(OdVar::CANNOSCALE) != "1:50"; ++round)
        QApplication::processEvents();
    EXPECT_EQ(document->GetDatabase()->get(OdVar::CANNOSCALE), "1:50");
    QApplication::processEvents();
    EXPECT_EQ(box->currentText(), "1:50");
}

} // namespace

namespace {

// The scales are the object's own data, which a file of the older version keeps as well as one of the newer.
TEST_F(AnnotationScaleCommands, AnAnnotativeTextKeepsItsScalesAndItsHeightAtTheCurrentOneThroughADxfOfEitherVersion)
{
    type("ANNOTATIVE", "ALL", "", "Yes");
    type("-OBJECTSCALE", "ALL", "", "Add", "1:2", "");
    type("CANNOSCALE", "1:2");
    // 2.5 on paper is 2.5 × 2 = 5 at 1:2, the height that each file has to give back.
    ASSERT_DOUBLE_EQ(height(), 5);
    // With FILEDIA at 0 SAVEAS takes the path from the command line and opens no file dialog.
    odSetVar(OdVar::FILEDIA, short(0));
    const QTemporaryDir folder;
    for (const char* version : {"R32", "R15"}) {
        const QString path = folder.filePath(QString("a%1.dxf").arg(version));
        type("SAVEAS", "DXF", "V", version, "", path);
        const CLuDatabasePtr reopened = CLuDatabase::LoadFile(path);
        const TestDrawing copy(reopened);
        ASSERT_EQ(copy.entities().size(), 1u) << version;
        const OdDbObjectId id = copy.entities().front()->objectId();
        EXPECT_TRUE(Context::IsAnnotative(id)) << version;
        std::vector<CLuString> names;
        Context(id).GetAllUsedScales(names);
        EXPECT_THAT(names, ElementsAre(CLuString("1:1"), CLuString("1:2"))) << version;
        // The file keeps 1:2 as its current scale, which is why the height below can be read
        // without a switch.
        EXPECT_EQ(OdString(reopened->get(OdVar::CANNOSCALE)), "1:2") << version;
        EXPECT_DOUBLE_EQ(OdDbText::cast(copy.entities().front())->height(), 5) << version;
    }
}

/// The height of the text that a dimension's picture shows, 0 when it shows none.
double pictureTextHeight(const OdDbDimension& dimension)
{
    if (const auto picture = dimension.dimBlockId().openAs<OdDbBlockTableRecord>()) {
        // The first text found decides; later ones are not looked at.
        for (const OdDbObjectId id : picture->entityIds()) {
            if (const auto shown = OdDbMText::cast(id.openAs<OdDbEntity>()))
                return shown->textHeight();
        }
    }
    return 0;
}

// The grip takes the text to where it is dropped at the scale shown, pictured at that scale's size; the other scale
// keeps the place that its picture gives the text. One undo takes the drag back, and a file keeps both places.
TEST_F(AnnotationScaleCommands, ATextGripDraggedAtOneScaleMovesTheTextThereOnly)
{
    type("DIMTXT", "2.5", "CANNOSCALE", "1:2", "DIMLINEAR", "0,0", "100,0", "50,20");
    // The dimension becomes annotative while 1:2 is current and keeps its drawn text height of
    // 2.5, which is 1.25 on paper. At 1:4 that makes 1.25 × 4 = 5.
    type("ANNOTATIVE", "L", "", "Yes", "-OBJECTSCALE", "L", "", "Add", "1:4", "");
    const OdDbObjectId dimension = drawing.entityIds().last();
    ASSERT_TRUE(OdDbDimension::cast(dimension.openObject())) << history();
    const auto placeAt = [&](const char* scale) {
        type("CANNOSCALE", scale);
        const OdDbDimensionPtr shown = dimension.safeOpenObject();
        return std::tuple(shown->textPosition(), shown->isUsingDefaultTextPosition(), pictureTextHeight(*shown));
    };
    const auto [pictured, byPicture, half] = placeAt("1:2");
    ASSERT_TRUE(byPicture);
    ASSERT_DOUBLE_EQ(half, 2.5);

    const OdGePoint3d dropped = pictured + OdGeVector3d(15, 12, 0);
    // With object snaps on, the drop could be pulled to nearby geometry and miss the point that
    // the checks expect.
    type("OSMODE", "0");
    zoomTo({-20, -40}, {120, 60});
    document->GetSelectionSet()->AddIds({dimension});
    // The first click takes the text's grip, which the selection shows, and the second drops it.
    type(click(pictured.convert2d()), moveTo(dropped.convert2d()), click(dropped.convert2d()));
    document->GetSelectionSet()->Clear();
    const auto checkBoth = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto [atHalf, defaultAtHalf, heightAtHalf] = placeAt("1:2");
        EXPECT_THAT(atHalf, IsNear(dropped));
        EXPECT_FALSE(defaultAtHalf);
        EXPECT_DOUBLE_EQ(heightAtHalf, 2.5);
        const auto [atQuarter, defaultAtQuarter, heightAtQuarter] = placeAt("1:4");
        EXPECT_GT(atQuarter.distanceTo(dropped), 1);
        EXPECT_TRUE(defaultAtQuarter);
        EXPECT_DOUBLE_EQ(heightAtQuarter, 5);
    };
    // Nothing is checked at 1:4 before this undo: the switches of scale in checkBoth are commands
    // too, and U would take back the last of them and not the drag.
    type("U");
    // The drawing already stands at 1:2, so this reading asks for no other scale between the undo
    // and the redo.
    const auto [undone, defaultAgain, heightAgain] = placeAt("1:2");
    EXPECT_THAT(undone, IsNear(pictured));
    EXPECT_TRUE(defaultAgain);
    EXPECT_DOUBLE_EQ(heightAgain, 2.5);
    type("REDO");
    checkBoth("dragged");

    odSetVar(OdVar::FILEDIA, short(0));
    const QTemporaryDir folder;
    type("SAVEAS", "DXF", "", folder.filePath("dragged.dxf"));
    const CLuDatabasePtr reopened = CLuDatabase::LoadFile(folder.filePath("dragged.dxf"));
    // A DXF keeps the handles, so the handle finds the same dimension in the database read back.
    const OdDbObjectId copy = reopened->getOdDbObjectId(dimension.getHandle());
    const auto readAt = [&](const char* scale) {
        // Typed commands go to the open document, so the scale of the reopened database is set on
        // it directly.
        reopened->setCannoscale(Context::GetByName(reopened, scale));
        return OdDbDimensionPtr(copy.safeOpenObject());
    };
    EXPECT_THAT(readAt("1:2")->textPosition(), IsNear(dropped));
    EXPECT_FALSE(readAt("1:2")->isUsingDefaultTextPosition());
    EXPECT_TRUE(readAt("1:4")->isUsingDefaultTextPosition());
}

} // namespace
