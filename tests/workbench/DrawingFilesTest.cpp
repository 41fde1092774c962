#include "workbench/host/DrawingFiles.h"
#include "files/LuDlgDwgTemplates.h"
#include "files/LuFileSettings.h"
#include "files/LuSaveFormats.h"
#include "kernel/commands/LuCommandState.h"
#include "kernel/documents/LuCommandLine.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuModalResponder.h"
#include "kernel/views/LuView.h"
#include "kernel/views/LuViewManager.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/undo/OdDbUndoHistory.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/database/values/OdUnitsFormatter.h"
#include "sdk/database/variables/OdDbVariableStore.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/dimensions/OdDbDiametricDimension.h"
#include "sdk/entities/dimensions/OdDbDimAssoc.h"
#include "sdk/entities/dimensions/OdDbRadialDimension.h"
#include "sdk/entities/dimensions/OdDimPicture.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/kernel/ChoosingFrame.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/SourceTree.h"
#include "support/workbench/WorkbenchTest.h"
#include "workbench/host/AutoSave.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>

using namespace testing;

namespace {

class DrawingFiles : public WorkbenchTest {
protected:
    /// Runs a command as a person at work would, so that its file dialogs are shown.
    void runWithDialogs(const char* command)
    {
        // With no driver set, the commands take the path that shows dialogs. The guard below puts
        // back a driver that returns false, even if the command throws, so steps typed later in
        // the same test run without dialogs again.
        document->GetInputQueue()->SetDriver(nullptr);
        const auto stop = qScopeGuard([&] { document->GetInputQueue()->SetDriver([] { return false; }); });
        document->GetCommandState()->Run(command);
    }
};

// Reads the overall view rather than the active one. The reference belongs to the opened document,
// so use it before that document is closed.
const OdGiCamera& firstViewOf(CLuDocument& opened)
{
    return opened.GetViewManager()->GetOverallView()->GetCamera();
}

TEST_F(DrawingFiles, OpenWithTheViewTheyWereSavedWithOrElseShowAllWithAMargin)
{
    const QTemporaryDir folder;
    // Only entities, as small programs write them: no tables, so no saved view.
    const QString bare = folder.filePath("bare.dxf");
    {
        QFile file(bare);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The bytes are a complete DXF file with a single entity: a circle on layer 0 with its
        // centre at 900,900 (codes 10 and 20) and radius 40 (code 40). Its diameter of 80 is the
        // size that the view limits below are based on.
        file.write("0\nSECTION\n2\nENTITIES\n0\nCIRCLE\n8\n0\n10\n900\n20\n900\n30\n0\n40\n40\n0\nENDSEC\n0\nEOF\n");
    }
    CLuDocument* opened = workbench::openDrawing(bare);
    ASSERT_TRUE(opened);
    EXPECT_THAT(firstViewOf(*opened).target, IsNear({900, 900}));
    // The shorter side of the view decides whether the circle fits. It must be more than 83.2 and
    // less than 96, which is 4 to 20 percent over the diameter of 80.
    const double field = std::min(firstViewOf(*opened).fieldWidth, firstViewOf(*opened).fieldHeight);
    EXPECT_THAT(field, AllOf(Gt(80 * 1.04), Lt(80 * 1.2))) << "the circle does not touch the window's edges";

    // This window has its centre at 50,50 and is 100 high, which are the numbers expected after
    // reopening. The height comes out as 100 only in a view at least as wide as it is high; in a
    // narrower one the width would be the side that fits.
    opened->GetActiveView()->ZoomWindow({0, 0, 0}, {100, 100, 0});
    const QString saved = folder.filePath("saved.dxf");
    workbench::saveDrawing(*opened, saved);
    // The document has to be closed first. While its tab is open, opening the same path returns
    // that tab, and the view stored in the file would not be read at all.
    ASSERT_TRUE(workbench::closeDrawing(*opened));
    CLuDocument* again = workbench::openDrawing(saved);
    ASSERT_TRUE(again);
    EXPECT_THAT(firstViewOf(*again).target, IsNear({50, 50}, 1e-6));
    EXPECT_NEAR(firstViewOf(*again).fieldHeight, 100, 1e-6);
}

TEST_F(DrawingFiles, AreSavedToTheDecimalPlacesOfDxfPrecAsSaveWritesThem)
{
    const QTemporaryDir folder;
    // One third has no finite decimal form, so the number of places written shows directly in the
    // file.
    drawing.addLine({1 / 3.0, 0}, {10, 0});
    const auto written = [&](int places) {
        odSetVar(OdVar::DXFPREC, static_cast<std::int16_t>(places));
        const QString path = folder.filePath(QString("at %1.dxf").arg(places));
        workbench::saveDrawing(*document, path);
        QFile file(path);
        // A lambda that returns a value cannot use the ASSERT macros, which return void, so an
        // unreadable file is reported here and then yields empty contents.
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.readAll();
    };
    // Code 10 is the x of the line's start. The line break after the value matters: it proves that
    // exactly four places were written and not merely that the number begins with them.
    EXPECT_TRUE(written(4).contains("\n 10\n0.3333\n")) << "four places";
    EXPECT_TRUE(written(16).contains("0.3333333333333333")) << "all of them";
}

TEST_F(DrawingFiles, AreExportedToTheDecimalPlacesOfDxfPrecAsSavesAre)
{
    const QTemporaryDir folder;
    // The remembered format is a static setting and would carry over into later tests. Index -1
    // stands for no remembered format, so that the export offers its own default.
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    // The capture reads the present value when the guard is made, so this line must stay ahead of
    // the one that sets DXFPREC to 4.
    const auto giveBack = qScopeGuard([places = odGetVar(OdVar::DXFPREC)] { odSetVar(OdVar::DXFPREC, places); });
    drawing.addLine({1 / 3.0, 0}, {10, 0});
    odSetVar(OdVar::DXFPREC, std::int16_t(4));
    const QString path = folder.filePath("export.dxf");
    // The export offers ASCII DXF of the newest version first.
    ChoosingFrame exporting(path);
    runWithDialogs("EXPORTDXF");
    // The kind is looked up with value(), which gives an empty string for an index out of range,
    // so a wrong starting index fails the comparison instead of crashing.
    ASSERT_EQ(exporting.last().kinds.value(exporting.last().startedWith).toStdString(), "R2018 ASCII Drawing (*.dxf)");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << history();
    const QByteArray written = file.readAll();
    EXPECT_TRUE(written.contains("\n 10\n0.3333\n")) << "four places";
    // Five threes in a row would appear in any longer form of one third, so this catches a single
    // coordinate written with more than four places.
    EXPECT_FALSE(written.contains("0.33333")) << "not every place, as a copy handed on is written";
}

TEST_F(DrawingFiles, KeepTheAnglesTypedAsTheyWereTypedThroughSavingAndOpening)
{
    // The degrees that a file gives the first angle after a mark: "30.0", not "29.999999999999996".
    const auto degreesAfter = [](const QByteArray& file, const QByteArray& mark) {
        // Searches in two steps: first for the mark, then for the next code 50, which holds an
        // angle, from there on. Angles of entities earlier in the file are passed over this way.
        const qsizetype at = file.indexOf("\n 50\n", file.indexOf(mark));
        // The pattern is five characters long, so the value starts at at + 5 and runs to the next
        // line break: from "\n 50\n30.0\n" it cuts out "30.0". With no code 50 found the result is
        // empty and matches no row.
        return at < 0 ? std::string() : file.mid(at + 5, file.indexOf('\n', at + 5) - at - 5).toStdString();
    };
    // Each row pairs an angle as typed in its units with the decimal degrees expected in the file.
    // 30d30' is 30 + 30/60 = 30.5, 10d0'36" is 10 + 36/3600 = 10.01, 50g is 50 x 0.9 = 45, and
    // N60dE lies 60 degrees from north towards east, which is 90 - 60 = 30 counted from east.
    const struct {
        int units;
        const char* typed;
        const char* written;
    } cases[] = {
        {OdUnitsFormatter::kDegrees, "30", "30.0"},           {OdUnitsFormatter::kDegrees, "45", "45.0"},
        {OdUnitsFormatter::kDegrees, "0.1", "0.1"},           {OdUnitsFormatter::kDegrees, "12.345", "12.345"},
        {OdUnitsFormatter::kDegrees, "330", "330.0"},         {OdUnitsFormatter::kDegMinSec, "30d30'", "30.5"},
        {OdUnitsFormatter::kDegMinSec, "10d0'36\"", "10.01"}, {OdUnitsFormatter::kGrads, "50g", "45.0"},
        {OdUnitsFormatter::kSurveyors, "N60dE", "30.0"},
    };
    const QTemporaryDir folder;
    // Keeps the values that the drawing held when it was saved, so that the second loop can
    // compare them with what is read back.
    struct Saved {
        QString path;
        double rotation;
        double base;
    };
    std::vector<Saved> saved;
    for (const auto& [units, typed, written] : cases) {
        SCOPED_TRACE(typed);
        // This one label serves as the text's content, the file's name and the mark searched for.
        // It must differ from row to row, because the drawing keeps the texts of the earlier rows
        // and each file contains them too.
        const QString says = QString("Row %1").arg(saved.size() + 1);
        database()->set(OdVar::AUNITS, units);
        // The previous row's ANGBASE command left its own angle here. Typed angles are counted
        // from this base, so without the reset the next rotation would be off by that amount.
        database()->set(OdVar::ANGBASE, 0.0);
        type("TEXT", "0,0", "1", typed, says, "");
        type("ANGBASE", typed);
        // The text just typed is the last entity of the drawing.
        const OdDbTextPtr text = OdDbText::cast(drawing.entities().back());
        ASSERT_TRUE(text);
        const QString path = folder.filePath(says + ".dxf");
        saved.push_back({path, text->rotation(), database()->get(OdVar::ANGBASE)});
        workbench::saveDrawing(*document, path);
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QByteArray contents = file.readAll();
        // The line breaks around the label make it match a whole line, so a longer text that
        // merely contains it is not taken for the mark.
        EXPECT_EQ(degreesAfter(contents, '\n' + says.toUtf8() + '\n'), written) << "the text's rotation";
        EXPECT_EQ(degreesAfter(contents, "\n$ANGBASE\n"), written) << "the angle base";
    }

    for (const auto& [path, rotation, base] : saved) {
        SCOPED_TRACE(path.toStdString());
        CLuDocument* opened = workbench::openDrawing(path);
        ASSERT_TRUE(opened);
        // Each file was saved straight after its own text was drawn, so its last entity is that
        // row's text, though the texts of earlier rows come before it.
        const std::vector<OdDbEntityPtr> read = TestDrawing(opened->GetDatabase()).entities();
        ASSERT_FALSE(read.empty());
        // Exact equality is intended, here and for the base: the value has to return from degrees
        // to the very same double, with no tolerance to hide a drift in the last digit.
        EXPECT_EQ(OdDbText::cast(read.back())->rotation(), rotation);
        EXPECT_EQ(double(opened->GetDatabase()->get(OdVar::ANGBASE)), base);
        ASSERT_TRUE(workbench::closeDrawing(*opened));
    }
}

TEST_F(DrawingFiles, TakeTheNameAndFolderOfTheFileTheyAreSavedToAndOpenedFrom)
{
    const QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir("other"));
    // The folder with its closing slash and the name, as the file-name fields and the title take them.
    const auto fileOf = [](CLuDocument& drawing) {
        const CLuDatabase& database = *drawing.GetDatabase();
        EXPECT_TRUE(database.get(OdVar::DWGTITLED));
        // The bar shows where the folder ends and the name begins, so a slash missing from the
        // prefix or left on the name fails the comparison.
        return (QString(database.get(OdVar::DWGPREFIX)) + '|' + QString(database.get(OdVar::DWGNAME))).toStdString();
    };
    const QString here = QDir(folder.path()).absolutePath() + '/';
    workbench::saveDrawing(*document, here + "plan.dxf");
    EXPECT_EQ(fileOf(*document), (here + "|plan.dxf").toStdString());
    // A second save to another path moves the document on to that file. It also frees plan.dxf,
    // which can then be opened below as a document of its own.
    workbench::saveDrawing(*document, here + "other/copy.dxf");
    EXPECT_EQ(fileOf(*document), (here + "other/|copy.dxf").toStdString());
    CLuDocument* opened = workbench::openDrawing(here + "plan.dxf");
    ASSERT_TRUE(opened);
    EXPECT_EQ(fileOf(*opened), (here + "|plan.dxf").toStdString());
}

TEST_F(DrawingFiles, OpeningADrawingThatIsOpenAlreadyShowsItsTabAndSaysSo)
{
    const QTemporaryDir folder;
    const QString plan = QDir(folder.path()).absoluteFilePath("plan.dxf");
    workbench::saveDrawing(*document, plan);
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    // A second drawing is made active so that the return to the first tab can be seen; otherwise
    // the tab would be in front already and the check would prove nothing.
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    documents.ActivateDocument(other);

    EXPECT_EQ(workbench::openDrawing(plan), document);
    EXPECT_EQ(ACTIVE_DOCUMENT(), document);
    EXPECT_THAT(history(), HasSubstr("plan.dxf is open already; its tab is shown."));

    // The line makes the open drawing differ from its file, which calls for the other message. The
    // two texts part right after "already", so neither can be mistaken for the other in the
    // accumulated history.
    drawing.addLine({0, 0}, {1, 1});
    EXPECT_EQ(workbench::openDrawing(plan), document);
    EXPECT_THAT(history(), HasSubstr("plan.dxf is open already, with changes not saved; its tab is shown."));
    documents.CloseDocument(other);
}

// Its next save would write the file again, over the other's.
TEST_F(DrawingFiles, AFileGoneFromTheDiskIsStillTheOneOfTheTabThatHoldsIt)
{
    const QTemporaryDir folder;
    const QString plan = QDir(folder.path()).absoluteFilePath("plan.dxf");
    workbench::saveDrawing(*document, plan);
    // From here on the path exists only in the document that holds it, so a check that asks the
    // disk for the file finds nothing.
    ASSERT_TRUE(QFile::remove(plan));
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = documents.AddDocument(CLuDatabase::Create());
    try {
        // The same file spelled with "./" in its path. Both spellings must be brought to one form
        // by their text alone, since Qt gives an empty canonical path for a file that does not
        // exist.
        workbench::saveDrawing(*other, QDir(folder.path()).filePath("./plan.dxf"));
        // Reached only if the save did not throw, so a save that goes through is reported as a
        // failure.
        ADD_FAILURE() << "saved over the file of another tab";
    } catch (const OdError& error) {
        EXPECT_EQ(error.description(), "plan.dxf is open in another tab.");
    }
    // The refusal has to come before anything happens: no file is written, and the other drawing
    // has not taken the name.
    EXPECT_FALSE(QFile::exists(plan));
    EXPECT_TRUE(other->GetDatabase()->GetFilePath().isEmpty());
    EXPECT_EQ(workbench::openDrawing(plan), document) << "opening it shows the tab that holds it";
    documents.CloseDocument(other);
}

TEST_F(DrawingFiles, OpenedFromEachVersionAndFormTheyLeaveNothingToUndoAndNothingChanged)
{
    // Opening evaluates the fields of the file; neither that nor anything else done while opening may be an undo step,
    // or the first Undo would take back a part of the drawing as it was opened.
    database()->set(OdVar::PLINEWID, 0.5);
    type("POLYLINE", "0,0", "10,0", "A", "20,10", "L", "30,10", "C");
    type("DIMLINEAR", "0,0", "10,0", "5,-5");
    type("FIELD", R"(\AcVar Filename)", "0,20");
    const std::size_t drawn = drawing.entityIds().size();
    // The later counts are derived from this number, so the test stops here, with the history
    // shown, if one of the three commands drew nothing or drew too much.
    ASSERT_EQ(drawn, 3u) << history();

    const QTemporaryDir folder;
    const struct {
        OdDb::DwgVersion version;
        const char* name;
        /// R12 holds a note as the texts it shows, and the field of a drawing without a name shows none.
        std::size_t kept;
    } versions[] = {
        {OdDb::kDwgR12, "R12", drawn - 1}, {OdDb::kDwgR2000, "R2000", drawn}, {OdDb::kDwgR2018, "R2018", drawn}};
    for (const auto& [version, name, kept] : versions) {
        // Three versions in two forms make six files, named for instance R12-ascii.dxf and
        // R12-binary.dxf. Since each name is different, no round opens the file of another.
        for (const OdDb::SaveType form : {OdDb::kDxf, OdDb::kDxb}) {
            const QString path =
                folder.filePath(QString("%1-%2.dxf").arg(name).arg(form == OdDb::kDxf ? "ascii" : "binary"));
            SCOPED_TRACE(path.toStdString());
            database()->writeFile(path, form, version);
            CLuDocument* opened = workbench::openDrawing(path);
            ASSERT_TRUE(opened);
            CLuDatabase* again = opened->GetDatabase();
            EXPECT_EQ(TestDrawing(again).entityIds().size(), kept);
            // The undo list and the modified flag are checked apart, because a change made without
            // an undo step would show only in the flag.
            EXPECT_THAT(again->undoHistory().undoNames(), IsEmpty());
            EXPECT_FALSE(again->IsModified());
            // An unchanged drawing closes without a question, and no answer is prepared here for
            // one.
            ASSERT_TRUE(workbench::closeDrawing(*opened));
        }
    }
}

// What `scripts/run` shows first.
TEST_F(DrawingFiles, TheSampleOpensShowingItsWholeSheet)
{
    CLuDocument* opened = workbench::openDrawing(sourcePath("samples/bracket.dxf"));
    ASSERT_TRUE(opened);
    const OdGiCamera& view = firstViewOf(*opened);
    // The frame of the sheet runs from -100,-60 to 210,120.
    EXPECT_THAT(view.target, IsNear({55, 30}));
    // The height of the frame is 120 + 60 = 180. Its centre is (210 - 100) / 2 = 55 by (120 - 60)
    // / 2 = 30, so a view with this target and at least this height shows the sheet from bottom to
    // top.
    EXPECT_GE(view.fieldHeight, 180);
}

/// The entities of a space, by their class.
template <class Entity>
std::vector<OdSmartPtr<Entity>> entitiesOf(OdDbObjectId space)
{
    // The pointers returned keep their entities open until they are destroyed. A caller that wants
    // to open one of them for writing must release the whole result first.
    std::vector<OdSmartPtr<Entity>> found;
    const OdDbBlockTableRecordPtr block = space.openAs<OdDbBlockTableRecord>();
    for (const OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
        // The cast gives null for an entity of another class and accepts derived ones. Asking for
        // OdDbDimension therefore finds every kind of dimension, and asking for OdDbEntity finds
        // everything in the space.
        if (const OdSmartPtr<Entity> entity = Entity::cast(it->entity()))
            found.push_back(entity);
    }
    return found;
}

// A newcomer's first drawing shows the annotation: dimensions that follow the geometry, a note that reads it, and a
// sheet of two scales with a parts list that adds up.
TEST_F(DrawingFiles, TheSampleIsMeasuredByDimensionsThatFollowItsGeometry)
{
    CLuDocument* opened = workbench::openDrawing(sourcePath("samples/bracket.dxf"));
    ASSERT_TRUE(opened);
    CLuDatabase& sample = *opened->GetDatabase();
    const auto dimensions = entitiesOf<OdDbDimension>(sample.getModelSpaceId());
    ASSERT_EQ(dimensions.size(), 10u);
    for (const OdDbDimensionPtr& dimension : dimensions) {
        // The object that ties a dimension to its geometry is kept in the dimension's extension
        // dictionary under a fixed key. A dimension without such a dictionary counts as untied,
        // hence the null test before the key is looked up.
        const OdDbDictionaryPtr extension = OdDbDictionary::cast(dimension->openExtensionDictionary());
        EXPECT_TRUE(extension && extension->has(OdDbDimAssoc::kDictionaryKey))
            << "a dimension measuring " << dimension->measurement() << " is tied to nothing";
    }
    const auto notes = entitiesOf<OdDbMText>(sample.getModelSpaceId());
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_THAT(notes.front()->text().toStdString(), HasSubstr("Bore 28 H7."));

    // The boss grows, and its radius dimension with it.
    const auto isBoss = [](const OdDbCirclePtr& circle) { return std::abs(circle->radius() - 28) < 1e-9; };
    // Not const, because the list has to be emptied before the boss can be opened for writing.
    auto circles = entitiesOf<OdDbCircle>(sample.getModelSpaceId());
    const auto boss = std::ranges::find_if(circles, isBoss);
    ASSERT_NE(boss, circles.end());
    // The id is taken now because clearing the list makes the iterator invalid. The id remains
    // good for opening the circle again.
    const OdDbObjectId bossId = (*boss)->objectId();
    // Closed by the last pointer, which tells its dimensions.
    circles.clear();
    // The pointer is a temporary that ends with this statement. That closes the circle, and the
    // radius dimension is already up to date when it is read on the next line.
    bossId.openAs<OdDbCircle>(OdDb::kForWrite)->setRadius(30);
    const auto radii = entitiesOf<OdDbRadialDimension>(sample.getModelSpaceId());
    ASSERT_EQ(radii.size(), 1u);
    EXPECT_NEAR(radii.front()->measurement(), 30, 1e-9);

    const OdDbDictionaryPtr layouts = sample.getLayoutDictionaryId().openAs<OdDbDictionary>();
    const OdDbLayoutPtr layout = layouts->getAt("Bracket").openAs<OdDbLayout>();
    ASSERT_TRUE(layout);
    const OdDbObjectId sheet = layout->getBlockTableRecordId();
    std::vector<double> scales;
    for (const OdDbViewportPtr& viewport : entitiesOf<OdDbViewport>(sheet)) {
        // The overall viewport stands for the sheet itself and has no place among the scales of
        // its views.
        if (!viewport->isOverall())
            scales.push_back(viewport->customScale());
    }
    // ElementsAre also fixes the order: the view at 1:1 comes before the detail at 2:1 in the
    // sheet.
    EXPECT_THAT(scales, ElementsAre(DoubleNear(1, 1e-9), DoubleNear(2, 1e-9)));
    const auto tables = entitiesOf<OdDbTable>(sheet);
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables.front()->textString(5, 3).toStdString(), "2.79");
    // The new radius left the sample changed, so closing it asks a question. The answer must be
    // set up beforehand, and Discard keeps the sample file in the source tree as it was.
    dialogs.press(QMessageBox::Discard);
    ASSERT_TRUE(workbench::closeDrawing(*opened));
}

// A diameter's measured value comes with its sign, so the sample's own text adds none before it.
TEST_F(DrawingFiles, TheSampleWritesTheSignOfEachDiameterOnce)
{
    CLuDocument* opened = workbench::openDrawing(sourcePath("samples/bracket.dxf"));
    ASSERT_TRUE(opened);
    const auto diameters = entitiesOf<OdDbDiametricDimension>(opened->GetDatabase()->getModelSpaceId());
    ASSERT_EQ(diameters.size(), 1u);
    // Refers to the object held by the list, so the list must outlive it.
    const OdDbDimension& holes = *diameters.front();
    // The code %%c stands for the diameter sign in drawing texts. It is passed in as the default
    // prefix, so the measured text already starts with it.
    const OdString measured = odDimMeasuredText(holes, holes.measurement(), odDimDefaultPrefix(holes, "%%c"));
    // If the dimension's own text wrote another sign before the measured value, the result would
    // contain %%c%%c.
    EXPECT_EQ(odDimShownText(holes.dimensionText(), measured).toStdString(), "6 x %%c5 on %%c43");
    ASSERT_TRUE(workbench::closeDrawing(*opened));
}

// The sheet's viewports may cut through the geometry, as a detail does, but never through a text or a dimension.
TEST_F(DrawingFiles, NoTextOrDimensionOfTheSampleIsCutByAViewportOfItsSheet)
{
    CLuDocument* opened = workbench::openDrawing(sourcePath("samples/bracket.dxf"));
    ASSERT_TRUE(opened);
    CLuDatabase& sample = *opened->GetDatabase();
    const OdDbObjectId sheet = sample.getLayoutDictionaryId()
                                   .openAs<OdDbDictionary>()
                                   ->getAt("Bracket")
                                   .openAs<OdDbLayout>()
                                   ->getBlockTableRecordId();
    // Gathered once from model space and then checked against every view of the sheet.
    std::vector<OdDbEntityPtr> annotation;
    for (const OdDbEntityPtr& entity : entitiesOf<OdDbEntity>(sample.getModelSpaceId())) {
        if (OdDbText::cast(entity) || OdDbMText::cast(entity) || OdDbDimension::cast(entity))
            annotation.push_back(entity);
    }
    // A lower limit keeps the loops below from passing with nothing to check. Ten dimensions and
    // one note are counted in another test, so at least four single-line texts must be found
    // besides them.
    ASSERT_GE(annotation.size(), 15u);
    for (const OdDbViewportPtr& viewport : entitiesOf<OdDbViewport>(sheet)) {
        if (viewport->isOverall())
            continue;
        // Half the size on either side of the centre gives the frame in sheet units: a viewport
        // 100 wide centred at x = 80 reaches from 30 to 130.
        const OdGeVector3d half(viewport->width() / 2, viewport->height() / 2, 0);
        const OdGeExtents3d frame(viewport->centerPoint() - half, viewport->centerPoint() + half);
        for (const OdDbEntityPtr& entity : annotation) {
            // Fetched anew for each viewport, because the transformation below overwrites the
            // extents with positions that hold for that viewport alone.
            OdGeExtents3d extents;
            ASSERT_EQ(entity->getGeomExtents(extents), eOk);
            // Brings the annotation from model space on to the sheet, so that it is compared with
            // the frame in the same units. In a view at 2:1 a text 10 long covers 20 here.
            extents.transformBy(viewport->modelToPaper());
            const bool inside = frame.contains(extents);
            // Two boxes are apart as soon as they are apart in x or in y. The comparisons are
            // strict, so an annotation that touches the frame from outside counts as cut.
            const bool outside = extents.maxPoint().x < frame.minPoint().x ||
                                 extents.minPoint().x > frame.maxPoint().x ||
                                 extents.maxPoint().y < frame.minPoint().y || extents.minPoint().y > frame.maxPoint().y;
            EXPECT_TRUE(inside || outside)
                << "viewport " << viewport->number() << " cuts the " << entity->isA()->name().toStdString() << " from "
                << extents.minPoint().x << "," << extents.minPoint().y << " to " << extents.maxPoint().x << ","
                << extents.maxPoint().y;
        }
    }
    ASSERT_TRUE(workbench::closeDrawing(*opened));
}

TEST_F(DrawingFiles, AnAutosaveCopiesOnlyAChangedDrawingAndLeavesItsFileAndStateAlone)
{
    const QTemporaryDir folder;
    const QString own = folder.filePath("own.dxf");
    workbench::saveDrawing(*document, own);
    // Two states are followed in this test: the mark, which tells whether an autosave is due, and
    // IsModified, which tells whether the drawing differs from its own file. A save clears both,
    // an autosave only the first.
    EXPECT_FALSE(workbench::isMarkedChanged(*document)) << "a save clears the mark";
    EXPECT_FALSE(workbench::autosave(*document));

    drawing.addLine({0, 0}, {10, 0});
    EXPECT_TRUE(workbench::isMarkedChanged(*document));
    const QString copy = workbench::autosavePath(*document);
    // Another program's copy of its own first drawing is not this one's.
    EXPECT_THAT(copy.toStdString(),
                HasSubstr(QString("_%1_autosave").arg(QCoreApplication::applicationPid()).toStdString()));
    // Clears away a copy that may already stand at this path, so that the file loaded below can
    // only come from the autosave under test.
    QFile::remove(copy);
    // Taken before the autosave, because a real save of the drawing would give this variable a new
    // value.
    const OdVariableValue version = database()->variables().value(OdVar::kVERSIONGUID);
    ASSERT_TRUE(workbench::autosave(*document));
    EXPECT_EQ(database()->variables().value(OdVar::kVERSIONGUID), version) << "the drawing itself was not saved";
    EXPECT_FALSE(workbench::isMarkedChanged(*document));
    EXPECT_EQ(database()->GetFilePath(), own);
    // The drawing's own file still lacks the line, so the drawing must go on counting as changed,
    // or closing it would lose the line without a question.
    EXPECT_TRUE(database()->IsModified());
    EXPECT_THAT(history(), HasSubstr("Autosaved to"));
    EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(copy)).entityIds().size(), 1);
    // With the mark cleared by the first autosave there is nothing to copy, and false here means
    // that no copy was made rather than that one failed.
    EXPECT_FALSE(workbench::autosave(*document)) << "nothing changed since";
    QFile::remove(copy);
}

TEST_F(DrawingFiles, AClosePutOffByItsQuestionIsNotClosedAgainMeanwhileAndSavesWhatWasAnswered)
{
    const QTemporaryDir folder;
    const QString path = folder.filePath("asked.dxf");
    CLuDocument* asked = workbench::newDrawing();
    // Saving first gives the drawing a file, so that the answer Save below can write there without
    // asking for a name. The file is still empty of entities at this point.
    workbench::saveDrawing(*asked, path);
    TestDrawing(asked->GetDatabase()).addLine({0, 0}, {10, 0});
    ASSERT_TRUE(asked->GetDatabase()->IsModified());
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    const std::size_t open = documents.GetAll().size();

    // While the question waits, a CLOSE typed behind the tab's close button asks again, and would be told Discard.
    int askedAgain = 0;
    // The handler runs inside the outer closeDrawing call, while its question is on the screen,
    // and so can try a second close at exactly that moment. It must be registered before that
    // call.
    dialogs.operate<QMessageBox>([&](QMessageBox& question) {
        // Stands ready to answer a second question with Discard. If one did appear, the drawing
        // would be thrown away although the first question is answered Save; the counter shows
        // that none came.
        const CLuModalResponder discarding([&](QDialog& again) {
            ++askedAgain;
            if (auto* box = qobject_cast<QMessageBox*>(&again))
                box->button(QMessageBox::Discard)->click();
        });
        // The nested close has to give up at once. If it went ahead, the document would be gone
        // while the outer call still works on it.
        EXPECT_FALSE(workbench::closeDrawing(*asked));
        EXPECT_EQ(askedAgain, 0);
        EXPECT_EQ(documents.GetAll().size(), open) << "the drawing is still there for its question";
        question.button(QMessageBox::Save)->click();
    });
    // Returns only after the handler has clicked Save. From here on the pointer must not be used,
    // since the document is closed.
    EXPECT_TRUE(workbench::closeDrawing(*asked));

    EXPECT_EQ(documents.GetAll().size(), open - 1);
    // The file held no entity after its first save, so the one line found now proves that Save was
    // carried out.
    EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(path)).entityIds().size(), 1) << "saved as the first answer said";
}

TEST_F(DrawingFiles, AnAutosaveThatCannotBeWrittenSaysSoAndKeepsTheMark)
{
    drawing.addLine({0, 0}, {10, 0});
    const QString copy = workbench::autosavePath(*document);
    // A folder in the copy's place.
    QFile::remove(copy);
    // The path of the copy is now a folder, which cannot be opened as a file for writing. The
    // subfolder keeps it from being empty, so it could not be removed as an empty folder either.
    ASSERT_TRUE(QDir().mkpath(copy + "/x"));
    EXPECT_FALSE(workbench::autosave(*document));
    // The mark has to stay set after a failure, because an autosave skips a drawing without it and
    // the change would not be tried again.
    EXPECT_TRUE(workbench::isMarkedChanged(*document));
    EXPECT_THAT(history(), HasSubstr("cannot be autosaved"));
    QDir(copy).removeRecursively();
}

TEST_F(DrawingFiles, SavingOnlyASelectionKeepsTheDrawingChangedForItsSaveAndTheAutosave)
{
    const QTemporaryDir folder;
    const QString own = folder.filePath("own.dxf");
    workbench::saveDrawing(*document, own);
    drawing.addLine({0, 0}, {10, 0});
    drawing.addLine({0, 50}, {10, 50});
    // Brings both lines into view, far enough apart that the pick at 5,0 in the next command can
    // hit only the lower one.
    zoomTo({-20, -20}, {80, 80});

    // The answers in turn: the DXF format, E to choose entities, a pick at 5,0 on the first line,
    // Return to end the selection, 16 decimal places, and a name without extension, which becomes
    // part.dxf.
    type("SAVEAS", "DXF", "E", "5,0", "", "16", folder.filePath("part"));
    EXPECT_THAT(history(), HasSubstr("Saved the selected entities to"));
    EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(folder.filePath("part.dxf"))).entityIds().size(), 1);
    EXPECT_TRUE(workbench::isMarkedChanged(*document));
    EXPECT_TRUE(database()->IsModified());
    // Exporting a part must not make part.dxf the drawing's file; a later save would then write
    // the whole drawing over it.
    EXPECT_EQ(database()->GetFilePath(), own);

    // The same command without E writes both lines and counts as a save of the drawing itself, so
    // this time both states are cleared.
    type("SAVEAS", "DXF", "16", folder.filePath("whole"));
    EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(folder.filePath("whole.dxf"))).entityIds().size(), 2);
    EXPECT_FALSE(workbench::isMarkedChanged(*document)) << "the drawing itself was saved";
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(DrawingFiles, SaveAsOnTheCommandLineSavesInTheFormatItsPromptOffersWhenReturnIsPressed)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    // With no remembered format the prompt falls back on its own default, which is what this test
    // is about.
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    drawing.addLine({0, 0}, {10, 0});

    // The prompt offers the newest ASCII DXF; Return takes it, then the default precision, then the name.
    type("SAVEAS", "", "", folder.filePath("offered.dxf"));
    EXPECT_THAT(history(), HasSubstr("<R32 DXF>"));
    EXPECT_THAT(history(), Not(HasSubstr("cannot be written")));
    ASSERT_TRUE(QFile::exists(folder.filePath("offered.dxf"))) << history();
    EXPECT_EQ(TestDrawing(CLuDatabase::LoadFile(folder.filePath("offered.dxf"))).entityIds().size(), 1);
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(DrawingFiles, SaveAsOnTheCommandLineKeepsTheVersionOfTheOfferedDxfRowWhenReturnIsPressed)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    const CLuSaveFormats formats(0, CLuFileData::FileType(-1));
    // The row is found by its name, so the test does not depend on its position in the list. The
    // start value -1 tells that it was not found, and must not reach the setting, where it means
    // that nothing is remembered.
    int r12 = -1;
    for (int index = 0; index < formats.size(); ++index) {
        if (formats.GetDefaultFormat(index, true) == "R12 DXF")
            r12 = index;
    }
    ASSERT_GE(r12, 0);
    CLuFileSettings::SetSaveAsFormatIndex(r12);
    drawing.addLine({0, 0}, {10, 0});

    // The prompt offers the stored R12 DXF row; Return takes it, then the default precision, then the name.
    type("SAVEAS", "", "", folder.filePath("offered.dxf"));
    EXPECT_THAT(history(), HasSubstr("<R12 DXF>"));
    QFile written(folder.filePath("offered.dxf"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << history();
    const QString text = QString::fromUtf8(written.readAll());
    // The first call keeps what follows the header variable and its code 1, the second cuts that
    // at the first line break. AC1009 is the version mark of R12; a file without the variable
    // gives an empty string and fails.
    EXPECT_EQ(text.section("$ACADVER\n  1\n", 1).section('\n', 0, 0), "AC1009");
}

TEST_F(DrawingFiles, SaveKeepsTheVersionAndFormThatSaveAsWroteTheFileInAndSaysWhatItCannotHold)
{
    // Tells the forms apart by a zero byte, which binary DXF contains and ASCII DXF, being plain
    // text, does not. A file that cannot be opened also gives false.
    const auto isBinary = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) && file.readAll().contains('\0');
    };
    // B asks for the binary form and takes the place of the number of decimals, so each row has
    // three options before its name.
    const struct {
        QStringList asked; ///< After "DXF": the options, then the name.
        OdDb::DwgVersion version;
        bool binary;
    } cases[] = {
        {{"V", "R12", "B", "r12"}, OdDb::kDwgR12, true},
        {{"V", "R15", "16", "r15"}, OdDb::kDwgR2000, false},
        {{"V", "R24", "B", "r24"}, OdDb::kDwgR2010, true},
    };
    const QTemporaryDir folder;
    drawing.addLine({0, 0}, {10, 0});
    for (const auto& each : cases) {
        const QString path = folder.filePath(each.asked.last() + ".dxf");
        SCOPED_TRACE(path.toStdString());
        std::vector<UserStep> steps = {UserStep("SAVEAS"), UserStep("DXF")};
        // The first three entries are the options. The last is the bare name, which is put into
        // the temporary folder before it is given.
        for (const QString& step : each.asked.mid(0, 3))
            steps.emplace_back(step);
        steps.emplace_back(folder.filePath(each.asked.last()));
        play(steps);
        // The name was given without an extension, so this also checks that .dxf was added. The
        // SAVE below writes to this path without being told a version or form.
        ASSERT_EQ(database()->GetFilePath(), path) << history();

        // Gives SAVE something to write. The note is also an entity that R12 has no equal for,
        // which brings up the message checked after the loop.
        type("NOTE", "0,20", "40,10", "Changed after saving", "");
        type("SAVE");
        EXPECT_FALSE(database()->IsModified());
        EXPECT_EQ(isBinary(path), each.binary);
        EXPECT_EQ(CLuDatabase::LoadFile(path)->version(), each.version) << history();
    }
    EXPECT_THAT(history(), HasSubstr("A file of version AC1009")) << "what R12 cannot hold is named";

    // A drawing opened from a file is saved as before, in the newest version.
    const QString opened = folder.filePath("r12.dxf");
    CLuDocument* other = workbench::openDrawing(opened);
    // The document went on to r24.dxf in the last round, so r12.dxf is no longer held by a tab and
    // has to open as a separate document.
    ASSERT_NE(other, document);
    workbench::saveDrawing(*other, opened);
    EXPECT_FALSE(isBinary(opened));
    // The version is remembered with the document that chose it by SAVEAS. This one was merely
    // opened, so the R12 binary file is written again as R2018 in ASCII.
    EXPECT_EQ(CLuDatabase::LoadFile(opened)->version(), OdDb::kDwgR2018);
}

TEST_F(DrawingFiles, NewStartsFromATemplateOfTheFolderAsADrawingOfNoFile)
{
    const QTemporaryDir folder;
    // Read before the preference is changed, since afterwards templateFolder() returns the
    // temporary folder.
    const QString shipped = workbench::templateFolder();
    QFile::copy(QDir(shipped).filePath("Metric.dwt"), folder.filePath("Metric.dwt"));
    GetLuSystemServices()->GetPreferences()->Write("Files", "TemplateFolder",
                                                   OdResBuf::newRb(OdResBuf::kRtString, OdString(folder.path())));
    EXPECT_EQ(workbench::templateFolder(), folder.path());

    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    const auto opened = documents->GetAll().size();
    // The name is given without its extension and must still find Metric.dwt in the folder set
    // above.
    type("NEW", "Metric");
    ASSERT_EQ(documents->GetAll().size(), opened + 1);
    CLuDatabase* made = ACTIVE_DOCUMENT()->GetDatabase();
    EXPECT_EQ(made->get(OdVar::MEASUREMENT), OdDb::kMetric);
    EXPECT_TRUE(made->GetFilePath().isEmpty()) << "a save must not write over the template";
    EXPECT_FALSE(made->IsModified());

    // The steps are the first drawing's.
    documents->ActivateDocument(document.get());
    // A dot asks for a drawing without a template. Its units are English here, which shows that
    // nothing of the metric template is left over.
    type("NEW", ".");
    EXPECT_EQ(documents->GetAll().size(), opened + 2);
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetDatabase()->get(OdVar::MEASUREMENT), OdDb::kEnglish);

    QFile broken(folder.filePath("broken.dwt"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a drawing");
    // Closing writes the buffered text to disk, so that NEW reads the unusable contents and not an
    // empty file.
    broken.close();
    documents->ActivateDocument(document.get());
    type("NEW", "broken.dwt");
    // The count stays where the previous NEW left it: a template that fails to load must not leave
    // an empty tab behind.
    EXPECT_EQ(documents->GetAll().size(), opened + 2);
    EXPECT_THAT(history(), HasSubstr("cannot be read"));
}

TEST_F(DrawingFiles, OpenOffersTheKindsOfDrawingStartingWithTheRememberedOneAndRemembersTheOneChosen)
{
    const QTemporaryDir folder;
    const QString chosen = folder.filePath("plan.dwt");
    ASSERT_TRUE(QFile::copy(QDir(workbench::templateFolder()).filePath("Metric.dwt"), chosen));
    const auto forget = qScopeGuard([] { CLuFileSettings::SetOpenFilterIndex(1); });
    // Remembered in the numbering of the fullest list, where the web format is third.
    CLuFileSettings::SetOpenFilterIndex(4);

    // Counts from 0 in the list that the dialog shows, not in the longer numbering of the stored
    // setting.
    constexpr int kAllFiles = 4;
    ChoosingFrame frame(QStringList{chosen}, kAllFiles);
    runWithDialogs("OPEN");
    EXPECT_THAT(frame.last().kinds,
                ElementsAre("Drawing (*.dwg)", "ASCII/Binary Drawing (*.dxf)", "Drawing Standards (*.dws)",
                            "Drawing Template (*.dwt)", "All files (*.*)"));
    // The stored index counts from 0 in a list that has the web format at index 2, which is not
    // offered here, so later kinds move down by one. The stored 4 becomes 3, the template kind,
    // and the chosen 4 is stored as 5.
    EXPECT_EQ(frame.last().startedWith, 3);
    EXPECT_EQ(ACTIVE_DOCUMENT()->GetDatabase()->GetFilePath(), chosen);
    EXPECT_EQ(CLuFileSettings::GetOpenFilterIndex(), 5);
}

TEST_F(DrawingFiles, OpenStartsBesideTheDrawingAtWorkOrElseWhereOneWasSavedLast)
{
    // Two separate folders, so that the one the dialog starts in tells which rule chose it.
    const QTemporaryDir saved, atWork;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveFolder({}); });
    CLuFileSettings::SetSaveFolder(saved.path());
    ChoosingFrame cancelled(QString{});
    runWithDialogs("OPEN");
    EXPECT_EQ(cancelled.last().folder, saved.path());

    // Gives the drawing a file of its own. Its folder must now win over the remembered save
    // folder, which is still set.
    document->GetDatabase()->SaveFile(QDir(atWork.path()).filePath("plan.dxf"));
    runWithDialogs("OPEN");
    EXPECT_EQ(cancelled.last().folder, atWork.path());
}

TEST_F(DrawingFiles, SaveAsStartsWithTheFormatChosenLastAndAnExportWithTheDxfOfIt)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    const auto firstKind = [](const ChoosingFrame& frame) {
        return frame.last().kinds.value(frame.last().startedWith).toStdString();
    };
    {
        ChoosingFrame cancelled(QString{});
        runWithDialogs("EXPORTDXF");
        EXPECT_EQ(firstKind(cancelled), "R2018 ASCII Drawing (*.dxf)");
    }
    {
        constexpr int kR12Binary = 26;
        // The two names answer the two SAVEAS commands in turn, both with the R12 binary kind. The
        // first dialog still starts with the newest ASCII DXF, since the choice is remembered only
        // once it has been made.
        ChoosingFrame saving(QStringList{folder.filePath("first.dxf"), folder.filePath("second.dxf")}, kR12Binary);
        runWithDialogs("SAVEAS");
        EXPECT_EQ(firstKind(saving), "R2018 ASCII Drawing (*.dxf)");
        runWithDialogs("SAVEAS");
        EXPECT_EQ(firstKind(saving), "R12 Binary Drawing (*.dxf)");
        EXPECT_EQ(saving.requests.size(), 2u);
    }
    ChoosingFrame cancelled(QString{});
    runWithDialogs("EXPORTDXF");
    // The remembered kind is itself a DXF format, so the export can start with the same one,
    // although it was chosen in another command.
    EXPECT_EQ(firstKind(cancelled), "R12 Binary Drawing (*.dxf)");
}

TEST_F(DrawingFiles, SaveAsInTheDialogNamesTheFileItWritesWithTheExtensionOfTheKindChosen)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    drawing.addLine({0, 0}, {10, 0});

    // The kind chosen is ASCII DXF; the name typed ends in the extension of another format, as on the command line.
    constexpr int kR2018Ascii = 9;
    // The kind chosen decides the format, not the typed extension, so plan.dwg has to end up under
    // a name ending in .dxf.
    ChoosingFrame saving(QStringList{folder.filePath("plan.dwg")}, kR2018Ascii);
    runWithDialogs("SAVEAS");
    EXPECT_FALSE(QFile::exists(folder.filePath("plan.dwg"))) << "a DXF file passed off under another format's name";
    EXPECT_EQ(QFileInfo(database()->GetFilePath()).suffix().toStdString(), "dxf") << history();
    // A fresh change makes SAVE necessary. That the drawing no longer counts as changed afterwards
    // shows that the file could be written again under the name it was given.
    drawing.addLine({0, 5}, {10, 5});
    type("SAVE");
    EXPECT_THAT(history(), Not(HasSubstr("failed")));
    EXPECT_FALSE(database()->IsModified());
}

TEST_F(DrawingFiles, SaveAsInR12TellsOfTheSheetsItLeavesOutAndRenames)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    // Makes a third sheet beside Layout1 and Layout2 and puts it in front. R12 has room for one
    // sheet, so the current one is written under the name Layout1, and the messages name the other
    // two as left out.
    database()->setCurrentLayout(database()->createLayout("Bracket"));
    constexpr int kR12Binary = 26;
    ChoosingFrame saving(QStringList{folder.filePath("bracket.dxf")}, kR12Binary);
    runWithDialogs("SAVEAS");
    EXPECT_THAT(history(), HasSubstr("the sheet \"Bracket\" as \"Layout1\""));
    EXPECT_THAT(history(), HasSubstr("cannot hold 2 sheets (\"Layout1\", \"Layout2\")"));
}

// The dialog asked about replacing the name typed, not the one the extension makes of it: that one is asked about.
TEST_F(DrawingFiles, SaveAsInTheDialogReplacesNoFileUnaskedWhenItGivesTheTypedNameTheKindsExtension)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    drawing.addLine({0, 0}, {10, 0});
    // The name that completing "plan.dwg" with the extension of the kind leads to. The file is put
    // there beforehand so that the save runs into it.
    const QString other = folder.filePath("plan.dwg.dxf");
    // Opens the file anew for each call, so the contents are those on disk at that moment and not
    // the ones from before the command.
    const auto held = [&] {
        QFile file(other);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another drawing");
    }

    constexpr int kR2018Ascii = 9;
    {
        // No: the dialog comes again, and is cancelled.
        ChoosingFrame saving(QStringList{folder.filePath("plan.dwg")}, kR2018Ascii);
        // Must be arranged before the command, which waits on the question until it is answered.
        dialogs.press(QMessageBox::No);
        runWithDialogs("SAVEAS");
        EXPECT_EQ(held().toStdString(), "another drawing") << "replaced without a question\n" << history();
        EXPECT_NE(QFileInfo(database()->GetFilePath()).fileName().toStdString(), "plan.dwg.dxf");
    }
    ChoosingFrame saving(QStringList{folder.filePath("plan.dwg")}, kR2018Ascii);
    dialogs.press(QMessageBox::Yes);
    runWithDialogs("SAVEAS");
    EXPECT_NE(held().toStdString(), "another drawing") << history();
    // After Yes the drawing takes the completed name as its own, so its next save goes to the file
    // that was replaced.
    EXPECT_EQ(QFileInfo(database()->GetFilePath()).fileName().toStdString(), "plan.dwg.dxf");
}

// The kind's extension is added unless the name already ends in it, in whatever letters: a name typed with none, with
// another format's, with dots of its own or in capitals.
TEST_F(DrawingFiles, SaveAsInTheDialogCompletesATypedNameOnlyWhereItLacksTheKindsExtension)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    drawing.addLine({0, 0}, {10, 0});
    // The extension is added after the whole typed name and never put in place of a part of it:
    // PLAN.DWG becomes PLAN.DWG.dxf, and the .v3 of plan.v3 stays. plan.DXF is left alone, because
    // letter case does not count.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"plan", "plan.dxf"},           {"plan.DXF", "plan.DXF"},
        {"PLAN.DWG", "PLAN.DWG.dxf"},   {"plan.v2.dwg", "plan.v2.dwg.dxf"},
        {"plan.v2.dxf", "plan.v2.dxf"}, {"plan.v3", "plan.v3.dxf"},
    };
    constexpr int kR2018Ascii = 9;
    for (const auto& [typed, written] : cases) {
        SCOPED_TRACE(typed);
        // Reset in every round, since each SAVEAS stores the kind it used.
        CLuFileSettings::SetSaveAsFormatIndex(-1);
        ChoosingFrame saving(QStringList{folder.filePath(typed)}, kR2018Ascii);
        runWithDialogs("SAVEAS");
        EXPECT_EQ(QFileInfo(database()->GetFilePath()).fileName().toStdString(), written) << history();
        EXPECT_TRUE(QFileInfo::exists(folder.filePath(written)));
        // Where both names are equal, the typed name is the file just written, so its absence can
        // be asked for only in the other rows.
        if (QString(typed) != written) {
            EXPECT_FALSE(QFileInfo::exists(folder.filePath(typed)));
        }
    }
}

// The question asked of the completed name replaces nothing unless answered Yes: it offers No, and a box closed
// without an answer leaves the other file as it was.
TEST_F(DrawingFiles, SaveAsInTheDialogKeepsTheFileOfTheCompletedNameWhenItsQuestionIsClosedUnanswered)
{
    const QTemporaryDir folder;
    const auto forget = qScopeGuard([] { CLuFileSettings::SetSaveAsFormatIndex(-1); });
    CLuFileSettings::SetSaveAsFormatIndex(-1);
    drawing.addLine({0, 0}, {10, 0});
    const QString other = folder.filePath("plan.dwg.dxf");
    {
        QFile file(other);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("another drawing");
    }
    // Kept to show that the abandoned save did not change which file the drawing belongs to.
    const CLuString before = database()->GetFilePath();

    constexpr int kR2018Ascii = 9;
    ChoosingFrame saving(QStringList{folder.filePath("plan.dwg")}, kR2018Ascii);
    dialogs.operate<QMessageBox>([](QMessageBox& box) {
        EXPECT_THAT(box.text().toStdString(), HasSubstr("plan.dwg.dxf"));
        // With No as the default button, pressing Return without reading keeps the other file.
        EXPECT_EQ(box.defaultButton(), box.button(QMessageBox::No));
        // Closes the box without choosing a button, as Escape would.
        box.reject();
    });
    runWithDialogs("SAVEAS");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll().toStdString(), "another drawing") << history();
    EXPECT_EQ(database()->GetFilePath(), before);
    // Nor may the save fall back on the name as typed, which would leave a DXF file called
    // plan.dwg.
    EXPECT_FALSE(QFileInfo::exists(folder.filePath("plan.dwg")));
}

TEST_F(DrawingFiles, NewListsTheTemplatesAndDrawingsOfTheFolderInTheChooser)
{
    const QTemporaryDir folder;
    QFile::copy(QDir(workbench::templateFolder()).filePath("Metric.dwt"), folder.filePath("Metric.dwt"));
    QFile::copy(QDir(workbench::templateFolder()).filePath("Metric.dwt"), folder.filePath("plain.dxf"));
    // Opening for writing creates the empty file, and the temporary object closes it at the end of
    // the statement. Its extension belongs to none of the kinds, so it must not be listed.
    QFile(folder.filePath("notes.txt")).open(QIODevice::WriteOnly);
    GetLuSystemServices()->GetPreferences()->Write("Files", "TemplateFolder",
                                                   OdResBuf::newRb(OdResBuf::kRtString, OdString(folder.path())));

    // Filled by the handler below. If the chooser never appears the list stays empty, and the last
    // check fails.
    QStringList listed;
    dialogs.operate<CLuDlgDwgTemplates>([&](CLuDlgDwgTemplates& chooser) {
        EXPECT_EQ(chooser.m_strFilter, "Drawing Template (*.dwt)&*.dwt&Drawing (*.dwg)&*.dwg&"
                                       "ASCII/Binary Drawing (*.dxf)&*.dxf&Drawing Standards (*.dws)&*.dws&&");
        // The list is found by its object name and read while the chooser is open, because its
        // rows are out of reach once the command has ended.
        const auto* files = chooser.findChild<QListWidget*>("dwgList");
        for (int row = 0; row < files->count(); ++row)
            listed << files->item(row)->text();
        chooser.reject();
    });
    ChoosingFrame frame(QString{});
    runWithDialogs("NEW");
    // The match is exact and in order, so it would also fail on notes.txt or on a file listed
    // twice.
    EXPECT_THAT(listed, ElementsAre("Metric.dwt", "plain.dxf"));
}

} // namespace
