/*
 * Drives the linetype combo boxes, the linetype manager and the pattern pictures against a real
 * drawing and checks what ends up in the database. A test typically adds a box to the form, sets
 * its flags, selects objects, and calls refreshed() so that the list is built before it reads
 * entries or makes a choice. A choice goes to the selected objects, to CELTYPE when nothing is
 * selected, to a dimension style, or stays within the box, depending on the box's class and its
 * third constructor argument. Steps that open the modal manager register what to do in it with
 * dialogs.operate() first, because the choice that opens it comes afterwards.
 */
#include "StyleControlTest.h"
#include "controls/linetypes/LuQtLineTypeComboBox.h"
#include "dialogs/linetypes/LuDlgLinetypeManager.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"

#include <QApplication>
#include <QImage>
#include <QPushButton>
#include <QTableWidget>

using testing::ElementsAre;

namespace {

// The drawing holds two continuous lines while the current linetype is DASHED. A box that reads
// the selection therefore shows something else than one that reads CELTYPE, and a test can tell
// which source was used.
class LinetypeControls : public StyleControlTest {
protected:
    LinetypeControls()
    {
        // The member initializers below have already run here, so the linetypes and lines exist
        // before they are used.
        database()->set(OdVar::CELTYPE, dashed);
        for (const OdDbObjectId line : lines)
            line.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(database()->getLinetypeContinuousId());
        // Closes off the preparation: a later undo in a test takes back the step of the box and
        // leaves the linetypes and lines in place.
        database()->startUndoRecord("Prepared");
    }

    OdDbObjectId linetypeOf(OdDbObjectId entity) const { return entity.openAs<OdDbEntity>()->linetypeId(); }

    // Declaration order matters to the row numbers in the tests: DASHED is listed at row 3 and
    // HIDDEN at row 4, after ByBlock, ByLayer and Continuous.
    const OdDbObjectId dashed = addLinetype("DASHED", "Dashed __ __ __", {0.5, -0.25});
    const OdDbObjectId hidden = addLinetype("HIDDEN", "Hidden line with a long explanation");
    OdDbObjectIdArray lines{drawing.addLine({0, 0}, {1, 0}), drawing.addLine({0, 1}, {1, 1})};
};

// It stands at namespace scope because the lambdas handed to m_pfnGetDimStyle capture nothing and
// so cannot reach a local variable.
OdDbDimStyleTableRecordPtr g_dimensionStyle;

} // namespace

TEST_F(LinetypeControls, ListsTheTableWithTheEndsOfTheDescriptionsAndShowsTheCurrentLinetype)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    refreshed(box);

    const QStringList entries = texts(*box);
    // Two By... entries, three linetypes of the table and "Other..." make six.
    ASSERT_EQ(entries.size(), 6);
    EXPECT_EQ(entries[0], "ByBlock");
    // ByLayer tells what the current layer's linetype looks like.
    EXPECT_EQ(entries[1], "ByLayer     Solid line");
    EXPECT_TRUE(entries[2].startsWith("Continuous"));
    // After the name come 15 places for the description, filled from the right: 6 + 7 spaces + 8
    // characters is 21. The long description of HIDDEN is cut to its last 14 characters behind one
    // space, which also gives 21.
    EXPECT_EQ(entries[3], "DASHED       __ __ __");
    EXPECT_EQ(entries[4], "HIDDEN ng explanation");
    EXPECT_EQ(entries[5], "Other...");
    // Nothing is selected, so the row comes from CELTYPE, which the fixture set to DASHED.
    EXPECT_EQ(box->currentIndex(), 3);
    EXPECT_EQ(box->getLinetypeTableRecord()->objectId(), dashed);

    box->m_bShowByBlockByLayer = false;
    // The flag is changed after the list was built, so the list is invalidated before it is read
    // again. Without the two By... entries, 6 - 2 = 4 remain.
    box->Invalidate();
    refreshed(box);
    EXPECT_FALSE(texts(*box).contains("ByBlock"));
    EXPECT_FALSE(texts(*box).contains("ByLayer"));
    EXPECT_EQ(box->count(), 4);
}

// Follows one choice from a selection with differing linetypes to the written objects, the
// announcements, the undo step and back again by undo.
TEST_F(LinetypeControls, WritesTheChoiceToTheSelectedObjectsInOneAnnouncedStep)
{
    // One line is now HIDDEN and the other continuous, which is what brings up the VARIES entry.
    lines[1].openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(hidden);
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    select(lines);
    const auto before = drawing.snapshot();
    refreshed(box);
    ASSERT_EQ(box->currentText(), box->GetVARIESString());
    // VARIES stands just above "Other...", which stays last. The rows of the linetypes do not
    // shift, so row 3 below is still DASHED.
    EXPECT_EQ(box->currentIndex(), box->count() - 2);

    // Drops whatever the preparation announced, so that the comparison below sees the events of
    // this choice alone.
    announcements.events.clear();
    // The box needs the focus first, or the check that it hands the focus to the form would show
    // nothing.
    box->setFocus();
    box->setCurrentIndex(3);
    EXPECT_TRUE(form.hasFocus()) << "the keyboard goes on to the box's parent";
    EXPECT_EQ(linetypeOf(lines[0]), dashed);
    EXPECT_EQ(linetypeOf(lines[1]), dashed);
    EXPECT_EQ(database()->get(OdVar::CELTYPE), dashed);
    // There is a single "write" between start and end although two lines change: listeners hear of
    // one step, not one per object.
    EXPECT_THAT(announcements.events, ElementsAre("start LINETYPE_VALUE", "write", "end LINETYPE_VALUE"));
    EXPECT_EQ(undoSteps().first(), "Modify Property");
    // Both lines now share a linetype, so the rebuilt list has no reason left to offer VARIES.
    EXPECT_FALSE(texts(*refreshed(box)).contains(box->GetVARIESString()));

    // A single U has to restore both lines, the one that was continuous and the one that was
    // HIDDEN. Two undo steps would leave the snapshot different.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

// Compares a toolbar box, which writes CELTYPE when nothing is selected, with a picker whose
// choice must leave CELTYPE as the toolbar set it.
TEST_F(LinetypeControls, SetsTheCurrentLinetypeWithNothingSelectedUnlessItKeepsItsOwnValue)
{
    auto* toolbar = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    auto* picker = add(new CLuQtLineTypeStandardComboBox(nullptr, nullptr, false));
    refreshed(toolbar);
    refreshed(picker);
    choose(*toolbar, "ByLayer");
    EXPECT_EQ(database()->get(OdVar::CELTYPE), database()->getLinetypeByLayerId());

    choose(*picker, "DASHED");
    EXPECT_EQ(database()->get(OdVar::CELTYPE), database()->getLinetypeByLayerId());
    EXPECT_EQ(picker->getLinetypeTableRecord()->objectId(), dashed);
    // CELTYPE is ByLayer by now. A picker that read it again while rebuilding its list would lose
    // DASHED here.
    picker->Invalidate();
    EXPECT_EQ(refreshed(picker)->getLinetypeTableRecord()->objectId(), dashed);
}

// With nothing selected any more, the toolbar shows the current linetype again, not that of the objects it showed.
TEST_F(LinetypeControls, TheToolbarShowsTheCurrentLinetypeAgainOnceNothingIsSelected)
{
    auto* toolbar = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    select(lines);
    EXPECT_EQ(refreshed(toolbar)->getLinetypeTableRecord()->objectId(), database()->getLinetypeContinuousId());
    // The selection gave Continuous and CELTYPE is DASHED, so the linetype shown afterwards tells
    // which of the two the box went by.
    select({});
    toolbar->Invalidate();
    EXPECT_EQ(refreshed(toolbar)->getLinetypeTableRecord()->objectId(), dashed);
}

// The list of a box holds object ids of one drawing. When another drawing becomes current, a row
// of the old list must not be written into the new one.
TEST_F(LinetypeControls, AChoiceAfterASwitchToAnotherDrawingIsOneOfThatDrawingsLinetypes)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    // An entry is the name followed by the end of the description, so the row is looked up by the
    // start of its text.
    const int hiddenRow = refreshed(box)->findText("HIDDEN", Qt::MatchStartsWith);
    ASSERT_GE(hiddenRow, 0);

    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    CLuDatabase* second = documents->AddDocument(CLuDatabase::Create())->GetDatabase();
    // Before the box is painted again it offers nothing of the drawing left.
    box->setCurrentIndex(hiddenRow);
    // The old row for HIDDEN was picked before any repaint. The second drawing has no such
    // linetype and keeps its ByLayer.
    EXPECT_EQ(second->get(OdVar::CELTYPE), second->getLinetypeByLayerId());

    EXPECT_FALSE(texts(*refreshed(box)).join(' ').contains("HIDDEN"));
    choose(*box, "Continuous");
    EXPECT_EQ(second->get(OdVar::CELTYPE), second->getLinetypeContinuousId());
    // The choice of Continuous went to the second drawing, and the first still has the DASHED of
    // the fixture.
    EXPECT_EQ(database()->get(OdVar::CELTYPE), dashed);

    // With the second drawing closed, the first is current again, and the same box must offer and
    // write its linetypes once more.
    documents->CloseDocument(documents->GetDocument(second));
    choose(*refreshed(box), "HIDDEN");
    EXPECT_EQ(database()->get(OdVar::CELTYPE), hidden);
}

TEST_F(LinetypeControls, CancellingTheManagerWritesNothingEvenWhenTheObjectsLinetypeIsNotListed)
{
    // The lines are set to ByLayer while the box is told below to leave ByLayer out, so the
    // linetype of the selection has no row to return to after a cancel.
    for (const OdDbObjectId line : lines)
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(database()->getLinetypeByLayerId());
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    box->m_bShowByBlockByLayer = false;
    select(lines);
    refreshed(box);
    const auto before = drawing.snapshot();

    // Registered before the choice, since the manager runs inside choose() and has to be closed
    // from there.
    dialogs.operate<CLuDlgLinetypeManager>([](CLuDlgLinetypeManager& manager) { manager.reject(); });
    choose(*box, "Other...");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(linetypeOf(lines[0]), database()->getLinetypeByLayerId());
    // "Other..." is a command and no linetype, so it must not remain as the text of the box after
    // the cancel.
    EXPECT_NE(box->currentText(), "Other...");

    // Whether the manager shows its parameters is kept for its next run, also when it is cancelled.
    const bool shown = CLuDlgLinetypeManager::displayDetailsPreference();
    dialogs.operate<CLuDlgLinetypeManager>([](CLuDlgLinetypeManager& manager) {
        // One click flips the setting. The manager is then cancelled, and the flipped value must
        // still be found afterwards.
        manager.detailsButton()->click();
        manager.reject();
    });
    choose(*box, "Other...");
    EXPECT_EQ(CLuDlgLinetypeManager::displayDetailsPreference(), !shown);
    // The preference outlives the manager, so the value found at the start is put back for
    // whatever runs next.
    CLuDlgLinetypeManager::setDisplayDetailsPreference(shown);
}

// A box whose tool bar went while its manager ran writes only what the manager chose, and with no drawing shows
// nothing.
TEST_F(LinetypeControls, AManagerCancelledAfterItsBoxWentWritesNothing)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    refreshed(box);
    // The box is deleted while its own choice is still being handled. Whatever runs after the
    // manager returns must not touch it, and so the test does not use the pointer again either.
    dialogs.operate<CLuDlgLinetypeManager>([&](CLuDlgLinetypeManager& manager) {
        delete box;
        manager.reject();
    });
    box->setCurrentIndex(box->count() - 1);
    // Delivers queued calls now, so that one left over from the choice runs before CELTYPE is
    // checked and not after the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(database()->get(OdVar::CELTYPE), dashed);

    auto* empty = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    GetLuSystemServices()->GetDocuments()->CloseDocument(document);
    empty->Invalidate();
    EXPECT_EQ(refreshed(empty)->count(), 0);
}

// While the manager runs, the box's window coming to the front hands the front to the manager.
TEST_F(LinetypeControls, AnActivatedBoxBringsItsRunningManagerToTheFront)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    refreshed(box);
    // Both flags start with the opposite of what is expected. If the manager did not open, the
    // function below would not run and the test would fail.
    bool inFront = false;
    bool passedOn = true;
    dialogs.operate<CLuDlgLinetypeManager>([&](CLuDlgLinetypeManager& manager) {
        activate();
        QEvent activation(QEvent::WindowActivate);
        // sendEvent returns what the handling of the event returned. False shows that the box did
        // not report the activation as handled.
        passedOn = QApplication::sendEvent(box, &activation);
        inFront = waitUntilActive(manager);
        manager.reject();
    });
    choose(*box, "Other...");
    EXPECT_FALSE(passedOn);
    EXPECT_TRUE(inFront);
    // The shared pointer to the running manager has to be empty once it is closed.
    EXPECT_EQ(_pLineTypeManagerDialog, nullptr);
}

// Takes the manager's other way out: a row is selected and accepted, and the result goes through
// the same write as a choice in the list.
TEST_F(LinetypeControls, ALinetypeChosenInTheManagerIsGivenToTheSelectedObjects)
{
    for (const OdDbObjectId line : lines)
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(database()->getLinetypeContinuousId());
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    select(lines);
    refreshed(box);

    dialogs.operate<CLuDlgLinetypeManager>([](CLuDlgLinetypeManager& manager) {
        auto* table = manager.findChild<QTableWidget*>();
        ASSERT_TRUE(table);
        // In the manager the name stands in a cell of its own, so an exact match works here,
        // unlike in the box.
        const QList<QTableWidgetItem*> found = table->findItems("DASHED", Qt::MatchExactly);
        ASSERT_FALSE(found.isEmpty());
        table->selectRow(found.front()->row());
        manager.accept();
    });
    choose(*box, "Other...");
    for (const OdDbObjectId line : lines)
        EXPECT_EQ(linetypeOf(line), dashed);
    // The text goes on with the end of the description, so only the part before the first space is
    // compared with the name.
    EXPECT_EQ(box->currentText().section(' ', 0, 0), "DASHED");
    EXPECT_EQ(undoSteps().first(), "Modify Property") << "a choice in the manager is a step of its own, as any other";
}

// The object on the locked layer starts as HIDDEN, unlike the two lines. A write that reached it
// by mistake would show as DASHED.
TEST_F(LinetypeControls, AnObjectOnALockedLayerLeavesTheSelectionAndTheOthersTakeTheChoice)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    const OdDbObjectId held = drawing.addLine({0, 2}, {1, 2});
    held.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(locked);
    held.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetype(hidden);
    // The layer is locked last, after the line has been moved to it and given its linetype.
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    select({lines[0], lines[1], held});
    refreshed(box);
    choose(*box, "DASHED");
    EXPECT_EQ(linetypeOf(lines[0]), dashed);
    EXPECT_EQ(linetypeOf(lines[1]), dashed);
    EXPECT_EQ(linetypeOf(held), hidden);
    EXPECT_FALSE(document->GetSelectionSet()->IsMember(held));
}

TEST_F(LinetypeControls, DrawsAPatternOnePixelToAUnitAndStopsForDotsAlone)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    // The picture takes its height from the box. With 20 rows the line lies in row 10, and row 9
    // above it must stay white.
    box->setFixedHeight(20);
    const QImage pattern = box->createIconFromRecord(dashed).toImage();
    ASSERT_EQ(pattern.size(), QSize(50, 20));
    const auto ink = [&](int x, int y) { return pattern.pixelColor(x, y) != QColor(Qt::white); };
    EXPECT_TRUE(ink(0, 10));
    EXPECT_FALSE(ink(0, 9));
    // Each pass of the pattern is 0.75 long, so some columns are gaps and none is empty of passes up to the end.
    EXPECT_TRUE(ink(49, 10) || ink(48, 10));

    const QImage continuous = box->createIconFromRecord(database()->getLinetypeContinuousId()).toImage();
    for (int x = 0; x < 50; ++x)
        EXPECT_TRUE(continuous.pixelColor(x, 10) != QColor(Qt::white)) << x;

    // Two dots have a total length of 0, so repeating them would not bring the drawing nearer to
    // the right edge. Getting a picture back at all shows that the loop ends.
    const OdDbObjectId dots = addLinetype("DOTS", "", {0, 0});
    EXPECT_EQ(box->createIconFromRecord(dots).width(), 50);

    // A dash longer than a whole pixel can count runs across the picture.
    const QImage endless = box->createIconFromRecord(addLinetype("ENDLESS", "", {1e300, -1})).toImage();
    for (int x = 0; x < 50; ++x)
        EXPECT_TRUE(endless.pixelColor(x, 10) != QColor(Qt::white)) << x;
}

// Each kind of picker belongs to one field of the style: kDimensionLine to dimltype,
// kFirstExtensionLine to dimltex1 and kSecondExtensionLine to dimltex2. After each choice the
// other fields are checked too.
TEST_F(LinetypeControls, TheDimensionPickerEditsOnlyItsOwnLinetypeOfTheStyle)
{
    g_dimensionStyle = database()->getDimStyleStandardId().openAs<OdDbDimStyleTableRecord>();
    // The record is open for writing just for this one change and goes back to reading before the
    // pickers work with it.
    g_dimensionStyle->upgradeOpen();
    g_dimensionStyle->setDimltex1(hidden);
    g_dimensionStyle->downgradeOpen();

    // This picker has neither a kind nor a style to edit, so its choice must leave dimltype null.
    auto* unset = add(new CLuQtLineTypeDimComboBox(nullptr, nullptr, false));
    refreshed(unset);
    choose(*unset, "DASHED");
    EXPECT_EQ(g_dimensionStyle->dimltype(), OdDbObjectId());

    auto* box = add(new CLuQtLineTypeDimComboBox(nullptr, nullptr, false));
    box->m_nLinetypeKind = CLuQtLineTypeDimComboBox::kFirstExtensionLine;
    box->m_pfnGetDimStyle = [] { return g_dimensionStyle; };
    // The selected lines are there to be ignored: the picker shows dimltex1, and the lines are
    // still continuous after its choice.
    select(lines);
    refreshed(box);
    EXPECT_EQ(box->getLinetypeTableRecord()->objectId(), hidden);

    choose(*box, "DASHED");
    EXPECT_EQ(g_dimensionStyle->dimltex1(), dashed);
    EXPECT_EQ(g_dimensionStyle->dimltype(), OdDbObjectId());
    EXPECT_EQ(g_dimensionStyle->dimltex2(), OdDbObjectId());
    EXPECT_EQ(linetypeOf(lines[0]), database()->getLinetypeContinuousId());

    auto* second = add(new CLuQtLineTypeDimComboBox(nullptr, nullptr, false));
    second->m_nLinetypeKind = CLuQtLineTypeDimComboBox::kSecondExtensionLine;
    second->m_pfnGetDimStyle = [] { return g_dimensionStyle; };
    refreshed(second);
    choose(*second, "HIDDEN");
    EXPECT_EQ(g_dimensionStyle->dimltex2(), hidden);
    EXPECT_EQ(g_dimensionStyle->dimltex1(), dashed);

    auto* line = add(new CLuQtLineTypeDimComboBox(nullptr, nullptr, false));
    line->m_nLinetypeKind = CLuQtLineTypeDimComboBox::kDimensionLine;
    line->m_pfnGetDimStyle = [] { return g_dimensionStyle; };
    refreshed(line);
    choose(*line, "HIDDEN");
    EXPECT_EQ(g_dimensionStyle->dimltype(), hidden);
    EXPECT_EQ(g_dimensionStyle->dimltex1(), dashed);
    EXPECT_EQ(g_dimensionStyle->dimltex2(), hidden);
    // Released by hand, since a global would otherwise hold the record beyond the end of the
    // fixture and its drawing.
    g_dimensionStyle = nullptr;
}

TEST_F(LinetypeControls, TheBorderPickerKeepsItsOwnLinetypeWhateverIsSelected)
{
    auto* box = add(new CLuQtBorderLineTypeComboBox(nullptr, nullptr, false));
    box->setObjectName("tbCellStyleComboBox");
    select(lines);
    refreshed(box);
    // The first entry is ByBlock. The picker starts there although the selected lines are
    // continuous and CELTYPE is DASHED.
    EXPECT_EQ(box->currentIndex(), 0);
    EXPECT_EQ(box->getLinetypeTableRecord()->objectId(), database()->getLinetypeByBlockId());

    const auto before = drawing.snapshot();
    choose(*box, "DASHED");
    EXPECT_EQ(drawing.snapshot(), before) << "a border's linetype is the dialog's, not the objects'";
    // The selected lines are continuous: a picker that looked at them would show that again after a rebuild.
    box->Invalidate();
    EXPECT_EQ(refreshed(box)->currentText(), "DASHED       __ __ __");
    EXPECT_EQ(box->getLinetypeTableRecord()->objectId(), dashed);
}

// A dimension driven by a constraint counts as varying whatever linetype it has, and a choice
// passes it over.
TEST_F(LinetypeControls, ADimensionThatAConstraintDrivesVariesAndKeepsItsLinetype)
{
    const OdDbObjectId constraints = drawing.addLayer("*PARAMETRIC_CONSTRAINTS");
    const OdDbObjectId dimension = drawing.add(OdDbAlignedDimension::createObject());
    {
        const auto open = dimension.openAs<OdDbEntity>(OdDb::kForWrite);
        open->setLayer(constraints);
        // The same linetype as lines[0], so VARIES below can come only from the constraint.
        open->setLinetype(database()->getLinetypeContinuousId());
    }
    // Checks the premise: the layer name alone makes this dimension a dynamic constraint.
    ASSERT_TRUE(dimension.openAs<OdDbDimension>()->isConstraintDynamic());
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, true));
    box->m_bShowOther = true;
    select({lines[0], dimension});
    refreshed(box);
    EXPECT_EQ(box->currentText(), box->GetVARIESString()) << "although both are continuous";
    EXPECT_EQ(box->currentIndex(), box->count() - 2);

    choose(*box, "DASHED");
    EXPECT_EQ(linetypeOf(lines[0]), dashed);
    EXPECT_EQ(linetypeOf(dimension), database()->getLinetypeContinuousId());
}

// A box that keeps its own choice shows the current linetype again once that is set elsewhere; while "Other..." is
// current, the record is the linetype that the box shows.
TEST_F(LinetypeControls, ACurrentLinetypeSetElsewhereReplacesTheChoiceKeptAndOtherStandsForTheShownOne)
{
    auto* box = add(new CLuQtLineTypeComboBox(nullptr, nullptr, false));
    box->m_bShowOther = true;
    refreshed(box);
    choose(*box, "HIDDEN");
    EXPECT_EQ(database()->get(OdVar::CELTYPE), dashed) << "the box keeps its choice to itself";
    EXPECT_EQ(refreshed(box)->getLinetypeTableRecord()->objectId(), hidden);

    // No Invalidate call follows: on its next refresh the box must notice by itself that CELTYPE
    // changed, and drop HIDDEN.
    database()->set(OdVar::CELTYPE, database()->getLinetypeContinuousId());
    EXPECT_EQ(refreshed(box)->getLinetypeTableRecord()->objectId(), database()->getLinetypeContinuousId());
    EXPECT_TRUE(box->currentText().startsWith("Continuous"));

    {
        // With signals blocked, "Other..." becomes current without starting the manager, for which
        // nothing has been registered here.
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->count() - 1);
    }
    ASSERT_EQ(box->currentText(), "Other...");
    ASSERT_TRUE(box->getLinetypeTableRecord());
    EXPECT_EQ(box->getLinetypeTableRecord()->objectId(), database()->getLinetypeContinuousId());
}
