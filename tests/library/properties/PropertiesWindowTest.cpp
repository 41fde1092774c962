/*
 * Drives a live properties palette over a test drawing and checks both sides of it: what the
 * editors show, and what the drawing's objects hold afterwards. The usual path is to add entities,
 * select them, look an editor up by property name or GUID, change it, and open the objects by
 * their ids to read them back. An update may build the rows again, so an editor is looked up anew
 * after one instead of being kept. Fixtures that offer properties of their own register a provider
 * before they select, since the selection builds the list, and remove it afterwards. System
 * variables, preferences, the display mode and file-scope counters outlive a test, so tests put
 * them back or compare with a value read beforehand.
 */
#include "PaletteTest.h"

#include "core/state/LuPLineVertexHistory.h"
#include "kernel/core/LuResult.h"
#include "kernel/documents/LuDocument.h"
#include "kernel/input/LuAnswer.h"
#include "kernel/input/LuInputQueue.h"
#include "kernel/properties/LuPropertyExtensionManager.h"
#include "kernel/properties/LuPropertyType.h"
#include "kernel/properties/LuVariantCollection.h"
#include "kernel/selection/LuSelectionSet.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "kernel/ui/LuThemeColors.h"
#include "kernel/ui/LuUIManager.h"
#include "properties/LuAdditionalSelection.h"
#include "properties/LuCustomPropertiesWidget.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/boxes/LuQtLineTypePropertiesComboBox.h"
#include "properties/boxes/LuQtLineWeightPropertiesCombobox.h"
#include "properties/boxes/LuQtPlotStylePropertiesComboBox.h"
#include "properties/editors/LuCollapsibleGroupBox.h"
#include "properties/editors/LuCollapsibleGroupHeaderWidget.h"
#include "properties/editors/LuPropertiesButtonLineEdit.h"
#include "properties/editors/LuPropertiesStyleComboBox.h"
#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "properties/editors/LuPropertiesWindowSpinBox.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/objects/OdDbPlaceHolder.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTable.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLayerTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/curves/OdDbArc.h"
#include "sdk/entities/curves/OdDbSpline.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/text/OdDbText.h"
#include "sdk/runtime/OdError.h"
#include "sdk/runtime/commands/OdEditor.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"
#include "support/sdk/ShownWindow.h"
#include "support/workbench/WorkbenchTest.h"
#include "widgets/combos/LuQtComboBox.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QShortcut>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using namespace testing;

namespace {

// Helpers on top of the palette fixture, which look an editor up at the moment of the call, so a
// test can go on after the rows were built again. An ASSERT inside one of the void helpers leaves
// just that helper: the calling test runs on, with the failure recorded.
class PropertiesWindow : public PaletteTest {
protected:
    // Reads the texts as the filter displays them. In a filter too narrow for a name this gives
    // the shortened text, which the test of the filter's tip makes use of.
    std::vector<std::string> filterEntries() const
    {
        std::vector<std::string> entries;
        for (int index = 0; index < palette.GetClassFilter()->count(); ++index)
            entries.push_back(palette.GetClassFilter()->itemText(index).toStdString());
        return entries;
    }

    // A null result has two meanings: the property is not listed, or its editor is of another
    // class than Editor. Tests that must prove absence ask the palette's GetControl directly, or
    // take the default QWidget, which any control satisfies.
    template <class Editor = QWidget>
    Editor* editor(const QString& name) const
    {
        return qobject_cast<Editor*>(palette.GetControl(name));
    }

    CLuPropertiesWindowLineEdit* field(const QString& name) const { return editor<CLuPropertiesWindowLineEdit>(name); }

    std::string shown(const QString& name) const
    {
        const auto* edit = field(name);
        return edit ? edit->text().toStdString() : "(no field)";
    }

    /// Types into a field and leaves it, as Return or a click elsewhere does.
    void typeInto(const QString& name, const QString& text)
    {
        CLuPropertiesWindowLineEdit* edit = field(name);
        ASSERT_TRUE(edit) << name.toStdString();
        edit->setText(text);
        // setText does not emit editingFinished, so the signal is raised by hand. The forced
        // update after it fills the rows from the drawing again; a later shown() therefore reads
        // what was stored, not what was typed. The edit pointer must not be used beyond that
        // update.
        emit edit->editingFinished();
        palette.ForcedUpdate();
    }

    /// Chooses a row of a drawing-aware box, as a click in its list does.
    void choose(const QString& name, const QString& row)
    {
        auto* box = editor<QComboBox>(name);
        ASSERT_TRUE(box) << name.toStdString();
        // Without flags findText compares the whole text and its case. It gives -1 for a missing
        // row, and setCurrentIndex(-1) would quietly empty the box, so the row is asserted first.
        const int at = box->findText(row);
        ASSERT_GE(at, 0) << row.toStdString();
        box->setCurrentIndex(at);
        // QComboBox keeps activated for a choice made by the user; setCurrentIndex emits
        // currentIndexChanged but not this. Raising it by hand serves the boxes that write on
        // activated.
        emit box->activated(at);
        palette.ForcedUpdate();
    }

    /// Chooses the row that begins with the text, as a click in the list does.
    void chooseStarting(const QString& name, const QString& row)
    {
        auto* box = editor<QComboBox>(name);
        ASSERT_TRUE(box) << name.toStdString();
        // For rows whose text goes on after the name. The match ignores case, as
        // MatchCaseSensitive is not given, and takes the first row that fits, so the text passed
        // has to be distinct among the beginnings of the rows.
        const int at = box->findText(row, Qt::MatchStartsWith);
        ASSERT_GE(at, 0) << row.toStdString();
        box->setCurrentIndex(at);
        emit box->activated(at);
        palette.ForcedUpdate();
    }

    std::string chosen(const QString& name) const
    {
        const auto* box = editor<QComboBox>(name);
        return box ? box->currentText().toStdString() : "(no box)";
    }

    /// Chooses a class in the filter; the update follows, as the next paint posts it.
    void chooseFilter(const QString& text)
    {
        palette.GetClassFilter()->setCurrentIndex(palette.GetClassFilter()->findText(text));
        EXPECT_FALSE(palette.IsValid()) << "the choice asks for an update";
        // Validity is checked before this call because the update makes the palette valid again
        // and would hide a choice that had asked for nothing.
        palette.Update();
    }

    // Starting at the origin gives such lines the same Start X, while their lengths differ. The
    // end point's x equals the length, which a later fixture uses to tell one line from the
    // others.
    OdDbObjectId lineOfLength(double length) { return drawing.addLine({0, 0}, {length, 0}); }
};

// An empty selection makes the palette stand for the drawing. The list holds the active viewport,
// but the colour box reads and writes CECOLOR, the colour that new objects get.
TEST_F(PropertiesWindow, WithNothingSelectedShowsTheDrawingsCurrentSettings)
{
    select({});
    EXPECT_EQ(filterEntries(), std::vector<std::string>{"No Selection"});
    EXPECT_EQ(chosen("Line color"), "ByLayer");
    EXPECT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{drawing->activeViewportId()});
    EXPECT_NE(editor(CLuPropertyType::kHeightGUID), nullptr);

    choose("Line color", "Red");
    EXPECT_EQ(drawing->get(OdVar::CECOLOR), OdCmColor::fromIndex(1));
    // choose has forced an update by now, so this box was filled from the drawing after the write
    // and does not merely repeat the row that was clicked.
    EXPECT_EQ(chosen("Line color"), "Red");
}

TEST_F(PropertiesWindow, AViewportSelectedWithItsClipBoundaryIsListedAlone)
{
    const OdDbObjectId boundary = drawing.add(makeRectangle({0, 0}, {4, 3}));
    auto viewport = OdDbViewport::createObject();
    viewport->setWidth(4);
    viewport->setHeight(3);
    const OdDbObjectId clipped = drawing.add(viewport);
    clipped.openAs<OdDbViewport>(OdDb::kForWrite)->setNonRectClipEntityId(boundary);
    // Both ids are in the selection, yet the viewport alone is listed and the filter counts one
    // object. This holds while the pair is the whole selection; the second half of the test adds a
    // line and gets all three listed.
    select({boundary, clipped});
    EXPECT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{clipped});
    EXPECT_EQ(filterEntries(), std::vector<std::string>{"Viewport (1)"});
    choose("Line color", "Red");
    EXPECT_EQ(clipped.openAs<OdDbEntity>()->color(), OdCmColor::fromIndex(1));
    EXPECT_TRUE(boundary.openAs<OdDbEntity>()->color().isByLayer()) << "what is not listed is not written";

    // With anything else among them the boundary is an object of the selection like any other: an edit of all
    // reaches it too.
    const OdDbObjectId line = lineOfLength(2);
    select({boundary, clipped, line});
    EXPECT_EQ(palette.GetSelectedEntities(), (OdDbObjectIdArray{boundary, clipped, line}));
    EXPECT_EQ(filterEntries().front(), "All (3)");
    // The boundary is the one to check here, because the same choice passed it over a moment ago:
    // then it was ByLayer, now it turns red along with the other two.
    choose("Line color", "Red");
    EXPECT_EQ(boundary.openAs<OdDbEntity>()->color(), OdCmColor::fromIndex(1));
}

TEST_F(PropertiesWindow, AFilterOfOneClassIsNoChoiceWhenAnotherClassJoins)
{
    const OdDbObjectId line = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    select({line});
    // The first selection left the filter on its only entry, the class Line. If that counted as
    // the user's choice, the circle would be hidden now; instead the filter goes to the entry for
    // both objects.
    select({line, circle});
    EXPECT_EQ(palette.GetSelectedEntities(), (OdDbObjectIdArray{line, circle}));
    EXPECT_EQ(palette.GetClassFilter()->currentText().toStdString(), "All (2)");
}

TEST_F(PropertiesWindow, AZoomShowsTheViewsNewSizeWithoutARebuild)
{
    select({});
    // The pointer is kept to see whether the editor survives the zoom. The text has to change
    // while the widget stays the same, and the palette has to remain valid, so the new size
    // arrives in the existing row and no rebuild is left pending.
    QWidget* height = editor(CLuPropertyType::kHeightGUID);
    const std::string before = shown(CLuPropertyType::kHeightGUID);
    zoomTo({0, 0}, {1000, 1000});
    EXPECT_EQ(editor(CLuPropertyType::kHeightGUID), height) << "the same editor";
    EXPECT_NE(shown(CLuPropertyType::kHeightGUID), before);
    EXPECT_TRUE(palette.IsValid());
}

TEST_F(PropertiesWindow, ListsTheCommonPropertiesOfAllAndThoseOfOneClassByTheFilter)
{
    const OdDbObjectId shortLine = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    const OdDbObjectId longLine = lineOfLength(5);
    // The circle stands between the two lines on purpose: the class filter has to collect lines
    // that are not neighbours in the selection, and the filtered list keeps their order.
    select({shortLine, circle, longLine});
    EXPECT_EQ(filterEntries(), (std::vector<std::string>{"All (3)", "Line (2)", "Circle (1)"}));
    EXPECT_EQ(chosen(CLuPropertyType::kLayerGUID), "0");
    EXPECT_EQ(field("Length"), nullptr) << "not a property that all have";

    chooseFilter("Line (2)");
    EXPECT_EQ(palette.GetSelectedEntities(), (OdDbObjectIdArray{shortLine, longLine}));
    // The lines are 2 and 5 long, so Length has no common value, while both begin at the origin
    // and share Start X. One differing and one equal property show that the summary is made for
    // each property by itself.
    EXPECT_EQ(shown("Length"), "*VARIES*");
    EXPECT_EQ(shown("Start X"), "0.0000");

    choose("Line color", "Green");
    EXPECT_EQ(shortLine.openAs<OdDbEntity>()->color(), OdCmColor::fromIndex(3));
    EXPECT_EQ(longLine.openAs<OdDbEntity>()->color(), OdCmColor::fromIndex(3));
    EXPECT_TRUE(circle.openAs<OdDbEntity>()->color().isByLayer()) << "filtered out";
}

// The linetype, lineweight and print style rows are the drawing's boxes, which write to the objects listed.
TEST_F(PropertiesWindow, LinetypeLineweightAndPrintStyleAreChosenFromTheDrawingsOwn)
{
    // PSTYLEMODE off means named plot styles, which lets an object be given one by name. The
    // style, the linetype and the units are set up before the selection, since the boxes are
    // filled from the drawing when the rows are built.
    database()->set(OdVar::PSTYLEMODE, false);
    database()
        ->getPlotStyleNameDictionaryId()
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Thin", OdDbPlaceHolder::createObject());
    const auto dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName("DASHED");
    const OdDbObjectId dashes = drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(dashed);
    // LWUNITS 1 shows lineweights in millimetres, which the "0.50 mm" row below depends on.
    odSetVar(OdVar::LWUNITS, 1);
    const OdDbObjectId first = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    const OdDbObjectId second = lineOfLength(5);
    // Taken after the setup and before the first choice, so undoing the choices, and nothing more,
    // has to lead back to exactly this state.
    const DrawingSnapshot before = drawing.snapshot();
    select({first, circle, second});
    chooseFilter("Line (2)");

    ASSERT_TRUE(editor<CLuQtLineTypePropertiesComboBox>(CLuPropertyType::kLinetypeGUID));
    ASSERT_TRUE(editor<CLuQtLineWeightPropertiesCombobox>(CLuPropertyType::kLineweightGUID));
    ASSERT_TRUE(editor<CLuQtPlotStylePropertiesComboBox>(CLuPropertyType::kPlotStyleGUID));
    const auto* linetypes = editor<QComboBox>(CLuPropertyType::kLinetypeGUID);
    EXPECT_EQ(linetypes->itemText(linetypes->count() - 1).toStdString(), "Other...");

    chooseStarting(CLuPropertyType::kLinetypeGUID, "DASHED");
    chooseStarting(CLuPropertyType::kLineweightGUID, "0.50 mm");
    chooseStarting(CLuPropertyType::kPlotStyleGUID, "Thin");
    for (const OdDbObjectId& line : {first, second}) {
        const OdDbEntityPtr entity = line.openAs<OdDbEntity>();
        EXPECT_EQ(entity->linetypeId(), dashes);
        // Lineweights are stored in hundredths of a millimetre: 0.50 mm is 50.
        EXPECT_EQ(entity->lineWeight(), OdDb::LineWeight(50));
        EXPECT_EQ(entity->plotStyleName().toStdString(), "Thin");
    }
    const OdDbEntityPtr untouched = circle.openAs<OdDbEntity>();
    EXPECT_NE(untouched->linetypeId(), dashes) << "filtered out";
    EXPECT_NE(untouched->lineWeight(), OdDb::LineWeight(50));
    EXPECT_EQ(chosen(CLuPropertyType::kLineweightGUID), "0.50 mm");

    // Three choices on two lines are six writes but three undo steps. If a choice made a step for
    // each line, three U's would take back only half of the writes and the snapshot would differ.
    type("U", "U", "U");
    EXPECT_EQ(drawing.snapshot(), before) << "one undo step a choice";
}

TEST_F(PropertiesWindow, AnEditorOutlivesAChangeOfSelectionUntilTheDialogItOpenedHasReturned)
{
    const auto dashed = OdDbLinetypeTableRecord::createObject();
    dashed->setName("DASHED");
    const OdDbObjectId dashes = drawing->getLinetypeTableId().openAs<OdDbLinetypeTable>(OdDb::kForWrite)->add(dashed);
    // Named print styles, so that the print style box ends with its dialog.
    database()->set(OdVar::PSTYLEMODE, false);
    // The last entry of each box opens its dialog.
    struct Row {
        QString editor;
        bool accepted;
    };
    for (const Row& row : {Row{CLuPropertyType::kLinetypeGUID, true}, Row{CLuPropertyType::kLinetypeGUID, false},
                           Row{"Line color", false}, Row{CLuPropertyType::kPlotStyleGUID, false}}) {
        SCOPED_TRACE(row.editor.toStdString() + (row.accepted ? ", accepted" : ", cancelled"));
        // New objects for each row: the accepted row gives its line the dashed linetype, which
        // would spoil the check of the cancelled ones if the line were used again.
        const OdDbObjectId line = lineOfLength(2);
        const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
        select({line});
        // QPointer turns null by itself when the widget is deleted. The test can thus ask, from
        // inside the dialog and after it, whether the change of selection has destroyed the box
        // whose code is still on the call stack.
        const QPointer<QComboBox> box = editor<QComboBox>(row.editor);
        ASSERT_TRUE(box);

        // The dialog closes, and before its loop has returned to the box the selection changes: a nested loop of
        // another dialog, or a click queued behind the dialog's OK, lets the palette hear of it.
        dialogs.operate<QDialog>([&](QDialog& dialog) {
            if (row.accepted) {
                auto* table = dialog.findChild<QTableWidget*>();
                ASSERT_TRUE(table);
                table->selectRow(table->findItems("DASHED", Qt::MatchExactly).front()->row());
            }
            // The dialog's result is settled first and the selection changes next, while control
            // is still inside this handler. The box gets its answer only after the palette has
            // heard of the new selection, which is the order under test.
            row.accepted ? dialog.accept() : dialog.reject();
            select({circle});
            EXPECT_TRUE(box) << "the box is still running its dialog";
        });
        // The handler above has to be in place before this choice: the dialog opens while the
        // posted call is delivered just below, and that call does not return until the dialog is
        // closed.
        box->setCurrentIndex(box->count() - 1);
        // The box opens its dialog once it has handled the choice.
        QCoreApplication::sendPostedEvents(box, QEvent::MetaCall);
        ASSERT_TRUE(box);

        // Of the four rows only the accepted linetype may leave the line dashed. The result must
        // go to the line that was listed when the dialog opened, although the circle is the
        // selected object by now.
        EXPECT_EQ(line.openAs<OdDbEntity>()->linetypeId() == dashes, row.accepted) << "written to what it listed";
        EXPECT_NE(circle.openAs<OdDbEntity>()->linetypeId(), dashes);
        // The list changes over after the box is done, so the wait runs the event loop until it
        // has or the default timeout passes. A plain comparison here could look too early.
        EXPECT_TRUE(QTest::qWaitFor([&] { return palette.GetSelectedEntities() == OdDbObjectIdArray{circle}; }))
            << "the palette lists the new selection once the box is done";
    }
}

TEST_F(PropertiesWindow, TheLineweightOfTheListedObjectsShowsWhetherTheyDiffer)
{
    odSetVar(OdVar::LWUNITS, 1);
    const OdDbObjectId first = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    const OdDbObjectId second = lineOfLength(5);
    // Takes the weight in hundredths of a millimetre and writes to the object directly, past the
    // palette, so the palette has to be told to update after a later change.
    const auto weigh = [](OdDbObjectId id, int weight) {
        id.openAs<OdDbEntity>(OdDb::kForWrite)->setLineWeight(OdDb::LineWeight(weight));
    };
    weigh(first, 25);
    weigh(circle, 50);
    weigh(second, 50);
    select({first, circle, second});
    chooseFilter("Line (2)");
    // The lines weigh 25 and 50. The circle's 50 equals the second line's, so the summary can only
    // come from the two lines differing.
    EXPECT_EQ(chosen(CLuPropertyType::kLineweightGUID), "*VARIES*");

    // Now the values are swapped round: both lines weigh 50 and the circle 25. A summary that
    // still counted the filtered-out circle would read *VARIES* here.
    weigh(first, 50);
    weigh(circle, 25);
    palette.ForcedUpdate();
    EXPECT_EQ(chosen(CLuPropertyType::kLineweightGUID), "0.50 mm") << "the circle is filtered out";
}

TEST_F(PropertiesWindow, AMultileadersStyleIsChosenFromTheDrawingsStyles)
{
    const auto styles = drawing->getDictionaryId("ACAD_MLEADERSTYLE", true).openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbObjectId callout = styles->setAt("Callout", OdDbMLeaderStyle::createObject());
    const OdDbObjectId note = styles->setAt("Note", OdDbMLeaderStyle::createObject());
    // Adds a leader whose settings name just the style; the remaining settings keep their
    // defaults. The two leaders therefore differ in style alone.
    const auto leaderWith = [this](OdDbObjectId style) {
        const auto leader = OdDbMLeader::createObject();
        leader->setSettings({.style = style});
        return drawing.add(leader);
    };
    const OdDbObjectIdArray leaders = {leaderWith(callout), leaderWith(note)};
    select(leaders);
    auto* box = editor<QComboBox>(CLuPropertyType::kMLeaderStyleGUID);
    ASSERT_TRUE(box);
    EXPECT_EQ(box->currentText().toStdString(), "*VARIES*");

    // The signal is raised without moving the box's current row. The write must go by the index
    // that the signal carries, as the box itself still stands on the summary row.
    emit box->activated(box->findText("Note"));
    for (const OdDbObjectId& leader : leaders)
        EXPECT_EQ(leader.openAs<OdDbMLeader>()->settings().style, note);
    palette.ForcedUpdate();
    EXPECT_EQ(chosen(CLuPropertyType::kMLeaderStyleGUID), "Note");
}

TEST_F(PropertiesWindow, AChosenLayerMovesEveryListedObjectInOneUndoStep)
{
    drawing.addLayer("Walls");
    const OdDbObjectId line = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    // The layer is added before the snapshot, so that it belongs to the state that one U has to
    // restore.
    const DrawingSnapshot before = drawing.snapshot();
    select({line, circle});

    choose(CLuPropertyType::kLayerGUID, "Walls");
    for (const OdDbObjectId& id : {line, circle})
        EXPECT_EQ(id.openAs<OdDbEntity>()->layer().toStdString(), "Walls");
    EXPECT_EQ(chosen(CLuPropertyType::kLayerGUID), "Walls");

    // A single U has to bring back both objects, so the two layer changes form one undo step.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PropertiesWindow, TheLayerListShowsEachLayersStateAndColour)
{
    drawing.addLayer("Hidden").openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsOff(true);
    select({lineOfLength(2)});
    auto* layers = editor<QComboBox>(CLuPropertyType::kLayerGUID);
    ASSERT_TRUE(layers);
    // A missing row gives a null image, so the isNull checks catch a row that is not there as well
    // as a row without a picture.
    const auto picture = [layers](const char* name) {
        const int row = layers->findText(name);
        return row < 0 ? QImage() : layers->itemIcon(row).pixmap(64, 16).toImage();
    };
    EXPECT_FALSE(picture("0").isNull());
    EXPECT_FALSE(picture("Hidden").isNull());
    EXPECT_NE(picture("0"), picture("Hidden")) << "one is on, the other off";
    // At 16 pixels a cell, 64 makes four cells. The box of a sheet's viewport is one cell wider,
    // at 80.
    EXPECT_EQ(layers->iconSize(), QSize(64, 16)) << "a cell for each state and the colour";
}

TEST_F(PropertiesWindow, AnEditIsAnnouncedAsAModelessOperation)
{
    struct Listener : OdEditorReactor {
        std::vector<std::string> heard;
        void modelessOperationWillStart(const OdString& name) override
        {
            heard.push_back("start " + name.toStdString());
        }
        void modelessOperationEnded(const OdString& name) override { heard.push_back("end " + name.toStdString()); }
    } listener;
    // The listener is a local object, so it has to be taken off the editor again before the test
    // ends; that happens ahead of the check, which a failure therefore can't skip.
    odedEditor()->addReactor(&listener);
    select({lineOfLength(2)});
    typeInto("Linetype scale", "2");
    // The text passed in is the one the field shows after the first write. It equals what was last
    // shown, so leaving the field is no edit and the listener hears no second pair of notices.
    typeInto("Linetype scale", field("Linetype scale")->text());
    odedEditor()->removeReactor(&listener);
    EXPECT_EQ(listener.heard, (std::vector<std::string>{"start PROPERTY_VALUE", "end PROPERTY_VALUE"}))
        << "a text that did not change writes nothing";
}

TEST_F(PropertiesWindow, ATextThatIsNoValueOrARefusedValueChangesNothingAndComesBack)
{
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    select({circle});
    const DrawingSnapshot before = drawing.snapshot();
    // The field, the text typed and a part of the message expected in the history; an empty
    // message means that the history is not checked. "abc" is no number at all, "-1" is a number
    // that a radius can't have, and 91 lies just above the highest transparency of 90.
    const struct {
        QString field;
        const char* typed;
        std::string said;
    } cases[] = {
        {"Radius", "abc", ""},
        {"Radius", "-1", "greater than 0"},
        {CLuPropertyType::kTransparencyGUID, "91", ""},
    };
    for (const auto& [name, typed, said] : cases) {
        const std::string old = shown(name);
        typeInto(name, typed);
        // typeInto has forced an update, so this compares the value read from the drawing again
        // with the text seen before the typing.
        EXPECT_EQ(shown(name), old) << typed;
        if (!said.empty()) {
            EXPECT_THAT(history(), HasSubstr(said));
        }
    }
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(PropertiesWindow, AnObjectOnALockedLayerIsLeftOutAndReported)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    const OdDbObjectId free = lineOfLength(2);
    const OdDbObjectId held = lineOfLength(3);
    held.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(locked);
    // The layer is locked last, after the line has been moved to it, since from here on the line
    // is meant to take no changes.
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    select({free, held});
    CLuPropertiesWindowLineEdit* scale = field("Linetype scale");
    ASSERT_TRUE(scale);
    // The typing is spelled out here because typeInto would force an update at once. The two
    // checks that follow need the moment in between: the locked line has already left the list,
    // and the field still shows the typed 4 instead of the old text.
    scale->setText("4");
    emit scale->editingFinished();
    EXPECT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{free}) << "left out before the write";
    EXPECT_EQ(scale->text().toStdString(), "4") << "the write to the others is no failure";
    palette.ForcedUpdate();
    // The free line took the new scale and the held one kept its 1, so one locked object does not
    // stop the write to the rest.
    EXPECT_EQ(free.openAs<OdDbEntity>()->linetypeScale(), 4);
    EXPECT_EQ(held.openAs<OdDbEntity>()->linetypeScale(), 1);
    EXPECT_THAT(dialogs.messages().join("\n").toStdString(),
                HasSubstr("1 locked object(s) not updated and removed from the selection set."));
}

TEST_F(PropertiesWindow, ObjectsMovedToAFrozenLayerLeaveTheSelectionWithAMessage)
{
    drawing.addLayer("Frozen").openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsFrozen(true);
    const OdDbObjectId first = lineOfLength(2);
    const OdDbObjectId second = lineOfLength(3);
    select({first, second});
    // Both lines go to the frozen layer in one choice, which is why the message counts 2 and the
    // selection ends up empty.
    choose(CLuPropertyType::kLayerGUID, "Frozen");
    EXPECT_TRUE(document->GetSelectionSet()->IsEmpty());
    EXPECT_THAT(dialogs.messages().join("\n").toStdString(),
                HasSubstr("2 entities changed to a frozen or hidden layer and removed from the selection set."));
}

TEST_F(PropertiesWindow, StepsThroughTheVerticesOfOnePolylineOnly)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}, {-1, 1}}));
    select({polyline});
    auto* vertex = editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID);
    ASSERT_TRUE(vertex);
    // Five vertices give the range 1 to 5, counted from 1 and not from 0. Wrapping lets a step
    // beyond either end go on at the other.
    EXPECT_EQ(vertex->minimum(), 1);
    EXPECT_EQ(vertex->maximum(), 5);
    EXPECT_TRUE(vertex->wrapping());

    // Stepping writes nothing: the navigator is never read-only, though it has nothing to write.
    QTest::keyClick(vertex, Qt::Key_Up);
    QTest::keyClick(vertex, Qt::Key_Up);
    // The navigator starts at 1, so two steps up give 3, the vertex at (4, 3). Its coordinates
    // have to appear in the X and Y fields without any write.
    EXPECT_EQ(vertex->value(), 3);
    EXPECT_EQ(shown(CLuPropertyType::kVertexXGUID), "4.0000");
    EXPECT_EQ(shown(CLuPropertyType::kVertexYGUID), "3.0000");
    typeInto(CLuPropertyType::kVertexXGUID, "9");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {4, 0}, {9, 3}, {0, 3}, {-1, 1}})));
    // typeInto has forced an update, so the navigator is looked up again. It must still stand at
    // 3; falling back to 1 would send the next typed value to another vertex.
    EXPECT_EQ(editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->value(), 3) << "after the rebuild";

    // With two polylines a vertex number has no common meaning, so neither the navigator nor the
    // coordinates are listed. GetControl is asked directly, so that null means absent and not just
    // another class of editor.
    select({polyline, drawing.add(makePolyline({{0, 0}, {1, 1}}))});
    EXPECT_EQ(palette.GetControl(CLuPropertyType::kVertexGUID), nullptr);
    EXPECT_EQ(palette.GetControl(CLuPropertyType::kVertexXGUID), nullptr);
}

// Stepping updates what the fields last showed: leaving a field unchanged writes nothing, and typing the value that
// the previous vertex had writes it.
TEST_F(PropertiesWindow, AFieldOfTheVertexSteppedToComparesWithItsOwnValue)
{
    // The first and third vertices have different X values, 0 and 4.25. A field that still
    // compared with the first vertex would take the untouched 4.2500 for an edit, and the 0 typed
    // later for no change.
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4.25, 3}}));
    select({polyline});
    const DrawingSnapshot before = drawing.snapshot();
    auto* vertex = editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID);
    vertex->setValue(3);
    emit field(CLuPropertyType::kVertexXGUID)->editingFinished();
    EXPECT_EQ(drawing.snapshot(), before) << "a focus-out without typing";

    // The navigator is looked up and set once more, so that this half stands on the third vertex
    // whether or not the focus-out above led to a rebuild.
    editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->setValue(3);
    typeInto(CLuPropertyType::kVertexXGUID, "0");
    EXPECT_THAT(drawing.entities(), ElementsAre(IsPolyline({{0, 0}, {4, 0}, {0, 3}})));
}

// The marker stands on the point that the fields show, in the drawing's own coordinates.
TEST_F(PropertiesWindow, SteppingToAPointPutsTheVertexMarkerThereAndARebuildHidesIt)
{
    // Reads the top entry of the named history in the drawing's database, where the palette keeps
    // the vertex it has stepped to. A missing or empty history yields a default-made entry, so the
    // callers need no null check.
    const auto marker = [this]() -> CLuPLineVertexInfo {
        auto* history = dynamic_cast<CLuPLineVertexHistory*>(
            document->GetDatabase()->GetHistoryStack(CLuPLineVertexHistory::kName));
        return history && !history->IsEmpty() ? *history->Top() : CLuPLineVertexInfo();
    };
    const OdDb2dPolylinePtr raised = make2dPolyline({{0, 0}, {2, 0}, {2, 2}});
    // The vertices of a 2D polyline have no height of their own. The elevation has to be added for
    // the marker, which is why {2, 2} is expected at {2, 2, 5}.
    raised->setElevation(5);
    // A curve-fit vertex is computed, not stepped to.
    const OdDb2dPolylinePtr curveFit = make2dPolyline({{0, 0}, {1, 3}, {2, 0}, {6, 1}});
    const struct {
        const char* what;
        OdDbObjectId object;
        const CLuString* navigator;
        OdGePoint3d expected;
    } cases[] = {
        {"polyline", drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}})), &CLuPropertyType::kVertexGUID, {4, 3, 0}},
        {"raised 2D polyline", drawing.add(raised), &CLuPropertyType::kVertexGUID, {2, 2, 5}},
        {"curve-fit 2D polyline", drawing.add(curveFit), &CLuPropertyType::kVertexGUID, {6, 1, 0}},
        {"3D polyline",
         drawing.add(make3dPolyline({{0, 0, 0}, {1, 0, 2}, {1, 1, 7}})),
         &CLuPropertyType::kVertexGUID,
         {1, 1, 7}},
        {"spline",
         drawing.add(makeSpline({{0, 0}, {3, 2}, {6, -1}, {9, 0}})),
         &CLuPropertyType::kSplineFitPointGUID,
         {6, -1, 0}},
    };
    // The second of the four vertices becomes a computed one and is skipped in the counting: 1 is
    // (0, 0), 2 is (2, 0) and 3 is (6, 1), the point expected in the table.
    curveFit->openVertices(OdDb::kForWrite)[1]->setVertexType(OdDbVertex::kCurveFit);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        select({test.object});
        auto* navigator = editor<CLuPropertiesWindowSpinBox>(*test.navigator);
        ASSERT_TRUE(navigator);
        EXPECT_TRUE(navigator->isEnabled());
        // The navigator may still stand where it stood for the object shown before.
        navigator->setValue(1);
        // A spin box announces a value only when it changes. Going by way of 1 makes sure that the
        // 3 is a change, even if the navigator already stood there.
        navigator->setValue(3);
        EXPECT_TRUE(marker().marked);
        EXPECT_THAT(marker().point, IsNear(test.expected));
    }

    palette.ForcedUpdate();
    EXPECT_FALSE(marker().marked) << "after the list is built again";
    // The spline of the last table row is still selected, hence the navigator of the fit points.
    // The marker is put back first, so that the next check sees the new selection hide it and not
    // the rebuild before.
    editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kSplineFitPointGUID)->setValue(2);
    ASSERT_TRUE(marker().marked);
    select({lineOfLength(3)});
    EXPECT_FALSE(marker().marked) << "with another object shown";

    // A point typed keeps the marker on it, at its new place, for the next one to be typed.
    select({cases[0].object});
    // Vertex 2 of the first polyline is (4, 0). Typing X 6 takes the marker to (6, 0), then Y -1
    // to (6, -1). Each typing includes a forced update, so a rebuild that follows a write keeps
    // the marker while the plain one at the end hides it.
    editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->setValue(2);
    typeInto(CLuPropertyType::kVertexXGUID, "6");
    EXPECT_TRUE(marker().marked) << "after a point is typed";
    EXPECT_THAT(marker().point, IsNear(OdGePoint3d(6, 0, 0)));
    typeInto(CLuPropertyType::kVertexYGUID, "-1");
    EXPECT_THAT(marker().point, IsNear(OdGePoint3d(6, -1, 0)));
    palette.ForcedUpdate();
    EXPECT_FALSE(marker().marked) << "rebuilt again with nothing typed";
}

TEST_F(PropertiesWindow, OnAClosedCubicTheEndsMarkWhereTheLinesBesideThemMeet)
{
    // Gives the marked point, or nothing when the history is missing, empty or its top entry is
    // not marked, so a hidden marker can't pass for a point at the origin.
    const auto marked = [this] {
        auto* history = dynamic_cast<CLuPLineVertexHistory*>(
            document->GetDatabase()->GetHistoryStack(CLuPLineVertexHistory::kName));
        return history && !history->IsEmpty() && history->Top()->marked ? std::optional(history->Top()->point)
                                                                        : std::nullopt;
    };
    // The lines through the second and third and through the two before the last control points meet at the
    // origin; the spline itself begins and ends elsewhere.
    const auto spline = [this](const OdGePoint3d& last) {
        // Degree 3 with seven control points needs 7 + 3 + 1 = 11 knots, which is the length of
        // the knot list. The second and third points lie on y = 0, the fifth and sixth on x = 0,
        // so the two lines cross at (0, 0). Only the last point varies between the splines.
        const OdGePoint3dArray points = {{0.5, 0.5, 0}, {1, 0, 0}, {3, 0, 0}, {3, 3, 0}, {0, 3, 0}, {0, 1, 0}, last};
        const OdDbSplinePtr made = OdDbSpline::createObject();
        EXPECT_EQ(made->setNurbsData(3, false, false, false, points, OdGeKnotVector({0, 0, 0, 0, 1, 2, 3, 4, 4, 4, 4}),
                                     {}, 0),
                  eOk);
        return drawing.add(made);
    };
    // The marks pair a navigator number with the point expected there. On the open spline number 2
    // is the second control point, (1, 0). On the closed one 1 and 7 give the crossing at the
    // origin, and the numbers between are one further along: 2 gives the third control point (3,
    // 0), 3 the fourth and 6 the last, (0.5, 0.5).
    const struct {
        const char* what;
        OdDbObjectId spline;
        std::vector<std::pair<int, OdGePoint3d>> marks;
    } cases[] = {
        {"closed",
         spline({0.5, 0.5, 0}),
         {{1, {0, 0, 0}}, {2, {3, 0, 0}}, {3, {3, 3, 0}}, {6, {0.5, 0.5, 0}}, {7, {0, 0, 0}}}},
        {"open", spline({0.5, 0.7, 0}), {{1, {0.5, 0.5, 0}}, {2, {1, 0, 0}}, {7, {0.5, 0.7, 0}}}},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Both splines are made with the same flags; the last point alone decides. This check
        // makes sure that equal ends are taken as closed and that (0.5, 0.7) is not, as the
        // expected marks depend on it.
        ASSERT_EQ(test.spline.openAs<OdDbSpline>()->isClosed(), std::string(test.what) == "closed");
        select({test.spline});
        auto* navigator = editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kSplineControlPointGUID);
        ASSERT_TRUE(navigator);
        for (const auto& [number, point] : test.marks) {
            SCOPED_TRACE(number);
            // Steps somewhere else first, so that setting the number is a change and is announced
            // even when the navigator already shows it.
            navigator->setValue(number == 1 ? 2 : 1);
            navigator->setValue(number);
            ASSERT_TRUE(marked());
            EXPECT_THAT(*marked(), IsNear(point));
        }
    }
}

TEST_F(PropertiesWindow, AnotherPolylineIsSteppedThroughFromItsFirstVertex)
{
    const OdDbObjectId first = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}, {0, 3}}));
    const OdDbObjectId second = drawing.add(makePolyline({{7, 1}, {8, 0}, {9, 2}, {8, 5}}));
    select({first});
    // Both polylines have four vertices, so 3 would be a valid number for the second one as well.
    // The return to 1 must come from the change of object, not from a limit being exceeded.
    editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->setValue(3);
    select({second});
    EXPECT_EQ(editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->value(), 1);
    EXPECT_EQ(shown(CLuPropertyType::kVertexXGUID), "7.0000");
    // The write has to reach the vertex that the navigator shows: (7, 1) becomes (6, 1) and the
    // third vertex, where the navigator stood before, stays as it was.
    typeInto(CLuPropertyType::kVertexXGUID, "6");
    EXPECT_THAT(drawing.entities(), Contains(IsPolyline({{6, 1}, {8, 0}, {9, 2}, {8, 5}})));
}

// A publisher may name the point that its object stands at: the navigator starts there.
TEST_F(PropertiesWindow, TheNavigatorStartsAtThePointThatThePublisherNames)
{
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    const int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            auto* points = new CLuPropertyDescriptionImpl;
            points->SetName("Point");
            points->SetCategory("Geometry");
            points->SetIsDynamic(true);
            points->SetType(CLuPropertyTypeImpl(CLuVariant::kCollection, CLuPropertyType::kVertexGUID));
            points->PutGetMethod([](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) {
                // The elements have the keys 0 to 3 and the values 1 to 4, and the active index is
                // 2. The navigator therefore runs to 4 and starts at the third element's value, 3.
                return CLuVariant(CLuVariantCollection({{0, 1}, {1, 2}, {2, 3}, {3, 4}}, 2));
            });
            container->Add(points);
        });
    select({lineOfLength(2)});
    // The selection has already built the rows, so the provider is no longer needed. It is removed
    // before the checks because an ASSERT that fails would leave the test with the provider still
    // registered for later ones.
    manager.RemoveProvider(provider);
    const auto* navigator = editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID);
    ASSERT_TRUE(navigator);
    EXPECT_EQ(navigator->maximum(), 4);
    EXPECT_EQ(navigator->value(), 3);
}

// A sheet without a viewport has no view to list: the editors of the objects listed before must not stay.
TEST_F(PropertiesWindow, WithNothingToListNoEditorIsLeft)
{
    const OdDbObjectId line = lineOfLength(2);
    select({line});
    // Makes sure that there are editors to lose; without this the null checks at the end would
    // prove nothing.
    ASSERT_TRUE(field("Linetype scale"));
    const OdDbObjectId sheet = database()->createLayout("Sheet");
    database()->setCurrentLayout(sheet);
    const auto space = sheet.openAs<OdDbLayout>()->getBlockTableRecordId().openAs<OdDbBlockTableRecord>();
    // Empties the sheet, its viewport included. The assertion below confirms that no active
    // viewport is left, as the palette would otherwise list that one for an empty selection.
    for (const OdDbObjectId& id : space->entityIds())
        id.openObject(OdDb::kForWrite)->erase();
    ASSERT_TRUE(drawing->activeViewportId().isNull());

    select({});
    EXPECT_TRUE(palette.GetSelectedEntities().empty());
    EXPECT_TRUE(palette.GetGroups().empty());
    EXPECT_EQ(palette.GetControl("Linetype scale"), nullptr);
    EXPECT_EQ(palette.GetControl("Line color"), nullptr);
}

TEST_F(PropertiesWindow, SteppingThroughALockedPolylineNeitherReportsNorDeselectsIt)
{
    const OdDbObjectId locked = drawing.addLayer("Locked");
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}}));
    polyline.openAs<OdDbEntity>(OdDb::kForWrite)->setLayer(locked);
    locked.openAs<OdDbLayerTableRecord>(OdDb::kForWrite)->setIsLocked(true);
    select({polyline});
    // Stepping changes the navigator's value but is no write to the polyline. A real write would
    // report the locked object and drop it from the selection, as the test of the locked layer
    // shows.
    editor<CLuPropertiesWindowSpinBox>(CLuPropertyType::kVertexGUID)->setValue(2);
    EXPECT_EQ(shown(CLuPropertyType::kVertexXGUID), "4.0000");
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_TRUE(document->GetSelectionSet()->IsMember(polyline));
}

TEST_F(PropertiesWindow, AChoiceFromAListWritesItsElement)
{
    const OdDbObjectId polyline = drawing.add(makePolyline({{0, 0}, {4, 0}, {4, 3}}));
    select({polyline});
    auto* closed = editor<CLuPropertiesWindowComboBox>("Closed");
    ASSERT_TRUE(closed);
    EXPECT_EQ(closed->currentText().toStdString(), "No");
    // The list is opened and closed before the row is set, the way a choice by hand goes. The new
    // index alone has to bring about the write: activated is not raised here.
    closed->showPopup();
    closed->hidePopup();
    closed->setCurrentIndex(1);
    EXPECT_TRUE(polyline.openAs<OdDbPolyline>()->isClosed());

    // The first element is a choice as much as any other.
    palette.ForcedUpdate();
    closed = editor<CLuPropertiesWindowComboBox>("Closed");
    ASSERT_TRUE(closed);
    closed->showPopup();
    closed->hidePopup();
    // Row 0 has to be written like any other. A check that treats index 0 as no choice would leave
    // the polyline closed.
    closed->setCurrentIndex(0);
    EXPECT_FALSE(polyline.openAs<OdDbPolyline>()->isClosed());
}

TEST_F(PropertiesWindow, KeepsTheFoldedStateOfEachGroupForItsClass)
{
    // The header's text begins with a space. The result of the search is dereferenced unchecked,
    // so this may be called only while a class that has the General group is listed.
    const auto general = [this] {
        return *std::ranges::find_if(palette.GetGroups(), [](const CLuCollapsibleGroupBox* group) {
            return group->header()->text() == " General";
        });
    };
    select({lineOfLength(2)});
    EXPECT_FALSE(general()->isCollapsed()) << "a key that was never written";
    general()->findChild<QToolButton*>()->click();
    // The key is made of the class, the group and a suffix, so a group of the same title can be
    // folded for lines and open for circles.
    EXPECT_EQ(GetLuSystemServices()->GetPreferences()->ReadInt("Collapsible_Group", "Line General_collapse"), 1);

    // A second palette has no memory of the click in the first one. Finding the group folded here
    // shows that the state comes from the preferences.
    CLuPropertiesWindow another;
    another.show();
    another.ForcedUpdate();
    const auto groups = another.GetGroups();
    ASSERT_FALSE(groups.empty());
    EXPECT_TRUE(groups.front()->isCollapsed());
    // Writing null clears the entry, so that later tests again find a key that was never written
    // and the group unfolded.
    GetLuSystemServices()->GetPreferences()->Write("Collapsible_Group", "Line General_collapse", nullptr);
}

TEST_F(PropertiesWindow, ADoubleClickInAFieldTakesItsWholeValue)
{
    select({drawing.addLine({12.25, 0}, {20, 0})});
    CLuPropertiesWindowLineEdit* start = field("Start X");
    ASSERT_TRUE(start);
    ASSERT_EQ(start->text().toStdString(), "12.2500");
    // A plain QLineEdit selects the word under the pointer on a double click. The click lands 8
    // pixels from the right edge, and the whole value has to be selected all the same.
    QTest::mouseDClick(start, Qt::LeftButton, {}, {start->width() - 8, start->height() / 2});
    EXPECT_EQ(start->selectedText().toStdString(), "12.2500");
    QTest::mouseDClick(start, Qt::RightButton, {}, {start->width() - 8, start->height() / 2});
    EXPECT_EQ(start->selectedText().toStdString(), "12.2500") << "another button leaves the selection to the field";
}

TEST_F(PropertiesWindow, TransparenciesReadAsTheyAreTyped)
{
    struct Row {
        const char* typed;
        std::optional<std::uint32_t> word;
    };
    // The low byte is the opacity: 90 percent transparent leaves 255 * 0.1 = 25.5, kept as 25 or
    // 0x19, and 0 percent leaves 255 or 0xFF. Rows without a word are texts that must give an
    // empty value.
    for (const Row& row : std::vector<Row>{{"90", 0x02000019},
                                           {"0", 0x020000FF},
                                           {"byblock", 0x01000000},
                                           {"ByLayer", 0},
                                           {"91", {}},
                                           {"-1", {}},
                                           {"half", {}}}) {
        const CLuVariant value = CLuPropertiesWindow::ConvertTextToTransparency(row.typed);
        // ByLayer has the word 0, so the number can't tell it from a failure. The optional, and
        // IsEmpty on the result, keep the two apart.
        if (row.word) {
            EXPECT_FALSE(value.IsEmpty()) << row.typed << " is a value, also where its word is 0";
            EXPECT_EQ(value.GetTransparency().serializeOut(), *row.word) << row.typed;
        } else {
            EXPECT_TRUE(value.IsEmpty()) << row.typed;
        }
    }
    // The way back rounds: an alpha of 127 is (255 - 127) / 255 = 50.2 percent transparent and
    // reads "50".
    EXPECT_EQ(
        CLuPropertiesWindow::ConvertTransparencyToText(CLuVariant(OdCmTransparency::fromAlpha(127))).toStdString(),
        "50");
}

TEST_F(PropertiesWindow, AFullTurnIsShownInTheDrawingsAngleUnits)
{
    CLuPropertyDescriptionImpl angle;
    angle.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble, CLuPropertyType::kAngleGUID));
    // The AUNITS values with the text of a full turn: decimal degrees, degrees with minutes and
    // seconds, gradians, radians and surveyor's bearings. A full turn has to read 360 and not 0;
    // as a bearing it can only be a direction, and so reads as the zero one, due east.
    const std::pair<int, const char*> rows[] = {{0, "360"}, {1, "360d"}, {2, "400g"}, {3, "6.2832r"}, {4, "N 90d E"}};
    drawing->set(OdVar::AUPREC, 4);
    for (const auto& [units, text] : rows) {
        drawing->set(OdVar::AUNITS, units);
        EXPECT_EQ(
            CLuPropertiesWindow::ConvertVariantToText(CLuVariant(2 * std::numbers::pi, true), &angle).toStdString(),
            text);
    }
}

TEST_F(PropertiesWindow, ValuesShowInTheDrawingsUnitsAndColoursAsListsNameThem)
{
    // Makes a description of no particular value kind, so that only the GUID can lead the
    // conversion to treat a number as an angle, a total angle or a direction.
    const auto kind = [](const CLuString& guid = {}) {
        CLuPropertyDescriptionImpl description;
        description.SetType(CLuPropertyTypeImpl(CLuVariant::kNone, guid));
        return description;
    };
    const CLuPropertyDescriptionImpl plain = kind();
    const CLuPropertyDescriptionImpl angle = kind(CLuPropertyType::kAngleGUID);
    const CLuPropertyDescriptionImpl total = kind(CLuPropertyType::kAngleTotalGUID);
    const CLuPropertyDescriptionImpl direction = kind(CLuPropertyType::kOrientGUID);
    // LUNITS 4 is architectural, feet and inches: 18 inches become 1'-6". AUNITS 1 with no
    // precision gives whole degrees with a "d".
    drawing->set(OdVar::LUNITS, 4);
    drawing->set(OdVar::LUPREC, 4);
    drawing->set(OdVar::AUNITS, 1);
    drawing->set(OdVar::AUPREC, 0);
    struct Row {
        CLuVariant value;
        // Points at one of the descriptions declared above, which have to stay alive as long as
        // the rows are used.
        const CLuPropertyDescriptionImpl* description;
        const char* text;
    };
    // The flag beside a number decides whether the drawing's units apply: 18 is 1'-6" with it and
    // 18.0000 without. A total angle is not reduced to one turn, so 3 pi reads 540d. A text stays
    // as it is, even where the property is an angle.
    const std::vector<Row> rows = {
        {OdCmColor(OdCmEntityColor::kByLayer), &plain, "ByLayer"},
        {OdCmColor::fromIndex(0), &plain, "ByBlock"},
        {OdCmColor::fromIndex(1), &plain, "Red"},
        {OdCmColor::fromIndex(7), &plain, "White"},
        {OdCmColor::fromIndex(42), &plain, "42"},
        {OdCmColor(10, 20, 30), &plain, "10,20,30"},
        {CLuVariant("red"), &plain, "red"},
        {CLuVariant(18.0, true), &plain, "1'-6\""},
        {CLuVariant(18.0, false), &plain, "18.0000"},
        {CLuVariant(std::numbers::pi / 2, true), &angle, "90d"},
        {CLuVariant(std::numbers::pi / 2, true), &direction, "90d"},
        {CLuVariant(3 * std::numbers::pi, true), &total, "540d"},
        {CLuVariant("ByBlock"), &angle, "ByBlock"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CLuPropertiesWindow::ConvertVariantToText(row.value, row.description).toStdString(), row.text);
    }

    // Decimal places as the drawing keeps them, trailing zeros too.
    drawing->set(OdVar::LUNITS, 2);
    drawing->set(OdVar::LUPREC, 2);
    drawing->set(OdVar::AUNITS, 0);
    drawing->set(OdVar::AUPREC, 2);
    const double quarterAndAHalf = 90.5 * std::numbers::pi / 180;
    for (const Row& row : std::vector<Row>{{CLuVariant(18.5, true), &plain, "18.50"},
                                           {CLuVariant(quarterAndAHalf, true), &angle, "90.50"},
                                           {CLuVariant(quarterAndAHalf, true), &direction, "90.50"}}) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(CLuPropertiesWindow::ConvertVariantToText(row.value, row.description).toStdString(), row.text);
    }
}

TEST_F(PropertiesWindow, TypedTextBecomesAValueOfTheKindOrNone)
{
    struct Row {
        const char* typed;
        CLuVariant::_Type kind;
        CLuVariant value;
    };
    // An empty variant in the last column means that the text is refused. Lineweights are typed in
    // millimetres, with or without the unit, and kept in hundredths: 0.25 gives 25. The greatest
    // is 2.11, so 2.12 is refused, as is a negative weight. An empty text is a proper string
    // value, and without a kind "2.5" is taken as a number.
    const std::vector<Row> rows = {
        {"2.5", CLuVariant::kDouble, CLuVariant(2.5, true)},
        {"2.5", CLuVariant::kNone, CLuVariant(2.5, true)},
        {"wide", CLuVariant::kDouble, {}},
        {"", CLuVariant::kString, CLuVariant("")},
        {"12", CLuVariant::kInt, CLuVariant(12)},
        {"twelve", CLuVariant::kInt, {}},
        {"red", CLuVariant::kColor, CLuVariant(OdCmColor::fromIndex(1))},
        {"reddish", CLuVariant::kColor, {}},
        {"0.25 mm", CLuVariant::kLineWeight, CLuVariant(OdDb::LineWeight(25))},
        {"0", CLuVariant::kLineWeight, CLuVariant(OdDb::LineWeight(0))},
        {"2.11", CLuVariant::kLineWeight, CLuVariant(OdDb::LineWeight(211))},
        {"byblock", CLuVariant::kLineWeight, CLuVariant(OdDb::kLnWtByBlock)},
        {"2.12", CLuVariant::kLineWeight, {}},
        {"-0.1", CLuVariant::kLineWeight, {}},
        {"2.5", CLuVariant::kPoint, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.typed) + " as kind " + std::to_string(row.kind));
        EXPECT_EQ(CLuPropertiesWindow::ConvertTextToVariant(row.typed, row.kind), row.value);
    }
}

// Before a drawing is open, or once the last one has closed, no drawing's units give numbers their texts.
TEST(PropertyTextsWithoutADrawing, NumbersHaveNoTextAndTypedNumbersNoValue)
{
    // A plain TEST has no fixture to open a drawing. The precondition is still asserted, since a
    // document left open in the same process would give these numbers their texts.
    ASSERT_EQ(ACTIVE_DOCUMENT(), nullptr);
    CLuPropertyDescriptionImpl plain;
    CLuPropertyDescriptionImpl angle;
    angle.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble, CLuPropertyType::kAngleGUID));
    // A number, a transparency and two angles, one of them the full turn that has a text of its
    // own when a drawing is open. All have to come out empty and none may reach for the missing
    // drawing.
    const std::pair<CLuVariant, const CLuPropertyDescriptionImpl*> values[] = {
        {CLuVariant(2.5, true), &plain},
        {CLuVariant(OdCmTransparency::fromAlpha(127)), &plain},
        {CLuVariant(1.0, true), &angle},
        {CLuVariant(2 * std::numbers::pi, true), &angle},
    };
    for (const auto& [value, description] : values)
        EXPECT_EQ(CLuPropertiesWindow::ConvertVariantToText(value, description).toStdString(), "")
            << value.GetString().toStdString();
    EXPECT_TRUE(CLuPropertiesWindow::ConvertTextToVariant("2.5", CLuVariant::kDouble).IsEmpty());
    EXPECT_TRUE(CLuPropertiesWindow::ConvertTextToVariant("12", CLuVariant::kInt).IsEmpty());
    EXPECT_TRUE(CLuPropertiesWindow::ConvertTextToTransparency("50").IsEmpty());
    EXPECT_EQ(CLuPropertiesWindow::ConvertTextToVariant("wide", CLuVariant::kString), CLuVariant("wide"))
        << "a text needs no units";
}

TEST_F(PropertiesWindow, AnAngleIsTypedInTheDrawingsAngleUnits)
{
    drawing->set(OdVar::AUNITS, 0);
    const OdDbObjectId arc = drawing.add(makeArc({0, 0}, 2, 0, std::numbers::pi));
    select({arc});
    // The arc runs from 0 to pi, and the angle listed under this GUID is its start. Typing 90 in
    // decimal degrees has to store pi / 2.
    typeInto(CLuPropertyType::kAngleGUID, "90");
    EXPECT_NEAR(arc.openAs<OdDbArc>()->startAngle(), std::numbers::pi / 2, 1e-12);
    EXPECT_EQ(shown(CLuPropertyType::kAngleGUID), "90");

    drawing->set(OdVar::AUNITS, 2);
    // The update shows the angle in gradians before the next typing. 50g is 45 degrees, so pi / 4
    // has to be stored.
    palette.ForcedUpdate();
    typeInto(CLuPropertyType::kAngleGUID, "50g");
    EXPECT_NEAR(arc.openAs<OdDbArc>()->startAngle(), std::numbers::pi / 4, 1e-12);
}

// A class of its own whose publisher refuses a value for some objects, or answers for all at once.
struct Refusals : PropertiesWindow {
    static int answerFor(const OdDbObject* object)
    {
        // Picks out the line that ends at x = 2, the second of the three made below. The refusal
        // thus falls in the middle, with one object before it and one after it.
        return static_cast<const OdDbLine*>(object)->endPoint().x == 2 ? LuResult::kError : LuResult::kNormal;
    }

    // Stays a member because the field is given its address: a test changes this description later
    // and expects the field to follow. The setter asks for the answer before it writes, so a
    // refusing line keeps its scale.
    CLuPropertyDescriptionImpl scale = [] {
        CLuPropertyDescriptionImpl description;
        description.SetName("Scale");
        description.SetCategory("General");
        description.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble));
        description.PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            return CLuVariant(static_cast<const OdDbEntity*>(object)->linetypeScale(), false);
        });
        description.PutSetMethod(
            [](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&) {
                if (answerFor(object) != LuResult::kNormal)
                    return answerFor(object);
                const_cast<OdDbEntity*>(static_cast<const OdDbEntity*>(object))->setLinetypeScale(value.GetDouble());
                return LuResult::kNormal;
            });
        return description;
    }();
    // A field of the test's own, with the palette as its parent. It is not one of the rows that
    // the palette builds, so it survives their rebuilding and finds the listed objects through the
    // palette.
    CLuPropertiesWindowLineEdit* edit = new CLuPropertiesWindowLineEdit(&palette);
    std::vector<OdDbObjectId> lines = {lineOfLength(1), lineOfLength(2), lineOfLength(3)};

    Refusals()
    {
        // The three lines are listed before the field gets its property, so that both are in place
        // when a test writes.
        select({lines[0], lines[1], lines[2]});
        edit->SetPropertyDesc(&scale);
    }

    double scaleOf(int index) const { return lines[std::size_t(index)].openAs<OdDbEntity>()->linetypeScale(); }
};

TEST_F(Refusals, ARefusalStopsTheWritingAndReportsFailure)
{
    // The first line takes the 5, the second refuses and the third is not reached, so it keeps its
    // 1. What was written before the refusal is not taken back here, and the palette is marked for
    // an update.
    EXPECT_FALSE(edit->SetPropertyValueInternal(CLuVariant(5.0, false), {}));
    EXPECT_EQ(scaleOf(0), 5);
    EXPECT_EQ(scaleOf(1), 1);
    EXPECT_EQ(scaleOf(2), 1) << "not written after the refusal";
    EXPECT_FALSE(palette.IsValid()) << "the palette shows the values again";
}

TEST_F(Refusals, AGroupActionThatThrowsIsAFailedWriteButAnEmptyAnswerIsNot)
{
    // The action gets all ids in one call and replaces the setter for single objects. That can be
    // seen from the second call below: with the single setter the second line would refuse and the
    // result would be false. A throw counts as failure, an empty return value as success.
    scale.PutGroupActionMethod([](const OdArray<OdDbObjectId>&, const CLuPropertyDescription&, const CLuVariant& value,
                                  const CLuVariant&) -> CLuVariant {
        if (value.GetDouble() < 0)
            throw OdError(eInvalidInput);
        return {};
    });
    EXPECT_FALSE(edit->SetPropertyValueInternal(CLuVariant(-1.0, false), {}));
    EXPECT_TRUE(edit->SetPropertyValueInternal(CLuVariant(2.0, false), {}));
}

TEST_F(Refusals, WithoutAPaletteOrObjectsNothingIsWritten)
{
    // Has no parent, and so no palette from which to learn the objects to write to.
    CLuPropertiesWindowLineEdit loose;
    loose.SetPropertyDesc(&scale);
    EXPECT_FALSE(loose.SetPropertyValueInternal(CLuVariant(5.0, false), {}));
    // Empties the palette's own list through the reference it hands out, while the document's
    // selection stays. The field then has a property and a palette but nothing to write to.
    palette.GetSelectedEntities().clear();
    EXPECT_FALSE(edit->SetPropertyValueInternal(CLuVariant(5.0, false), {}));
    EXPECT_EQ(scaleOf(0), 1);
}

TEST_F(Refusals, AFieldWithoutAPropertyOrWithNothingShownPutsItsTextBackAndStartsNothing)
{
    struct Listener : OdEditorReactor {
        int started = 0;
        void modelessOperationWillStart(const OdString&) override { ++started; }
    } listener;
    odedEditor()->addReactor(&listener);
    CLuPropertiesWindowLineEdit* loose = new CLuPropertiesWindowLineEdit(&palette);
    // Connected as the palette connects the fields it makes.
    for (QLineEdit* each : {static_cast<QLineEdit*>(loose), static_cast<QLineEdit*>(edit)})
        QObject::connect(each, SIGNAL(editingFinished()), &palette, SLOT(LineEditChanged()));
    // The text last shown is what a failed edit goes back to. Here "5" has to give way to
    // "1.0000", as the field has no property that could take it.
    loose->setLastShownText("1.0000");
    loose->setText("5");
    emit loose->editingFinished();
    EXPECT_EQ(loose->text().toStdString(), "1.0000") << "a field without a property";

    // Now the other case: this field has a property, but the list is empty. It has to put its text
    // back too, and neither case may announce the start of an operation.
    palette.GetSelectedEntities().clear();
    edit->setLastShownText("1.0000");
    edit->setText("5");
    emit edit->editingFinished();
    odedEditor()->removeReactor(&listener);
    EXPECT_EQ(edit->text().toStdString(), "1.0000") << "nothing shown";
    EXPECT_EQ(listener.started, 0);
    EXPECT_EQ(scaleOf(0), 1);
}

namespace {

// At file scope, where the setter and getter below reach it without capturing anything. -1 stands
// for nothing written.
double g_typedAngle = -1;

// A field of one of the angle kinds, whose property keeps what was typed.
struct TypedAngles : PropertiesWindow {
    CLuPropertyDescriptionImpl angle;
    CLuPropertiesWindowLineEdit* edit = new CLuPropertiesWindowLineEdit(&palette);

    TypedAngles()
    {
        angle.SetName("Turn");
        angle.SetCategory("General");
        // The getter returns what the setter stored, so after a write the field reads back its own
        // angle.
        angle.PutGetMethod([](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) {
            return CLuVariant(g_typedAngle, true);
        });
        angle.PutSetMethod(
            [](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&) {
                g_typedAngle = value.GetDouble();
                return LuResult::kNormal;
            });
        select({lineOfLength(1)});
        edit->SetPropertyDesc(&angle);
        QObject::connect(edit, SIGNAL(editingFinished()), &palette, SLOT(LineEditChanged()));
    }

    double typedAs(const QString& guid, const QString& text)
    {
        angle.SetType(CLuPropertyTypeImpl(CLuVariant::kDouble, guid));
        edit->setObjectName(guid);
        // The text last shown is emptied so that any text typed counts as a change. The stored
        // angle is set to -1 for the same reason: a result left from the row before can't pass for
        // a new one.
        edit->setLastShownText({});
        g_typedAngle = -1;
        edit->setText(text);
        emit edit->editingFinished();
        return g_typedAngle;
    }
};

} // namespace

TEST_F(TypedAngles, ADirectionCountsFromTheDrawingsBaseAndAnAngleDoesNot)
{
    drawing->set(OdVar::AUNITS, 0);
    // The base direction points up, at pi / 2, and ANGDIR 0 counts counter-clockwise. A direction
    // typed as 0 is therefore pi / 2 and 90 is pi.
    drawing->set(OdVar::ANGBASE, std::numbers::pi / 2);
    drawing->set(OdVar::ANGDIR, 0);
    const double pi = std::numbers::pi;
    const struct {
        QString guid;
        const char* typed;
        double value;
    } rows[] = {
        {CLuPropertyType::kOrientGUID, "0", pi / 2},       {CLuPropertyType::kOrientGUID, "90", pi},
        {CLuPropertyType::kAngleGUID, "90", pi / 2},       {CLuPropertyType::kAngleGUID, "360", 0},
        {CLuPropertyType::kAngleTotalGUID, "360", 2 * pi},
    };
    for (const auto& [guid, typed, value] : rows) {
        SCOPED_TRACE(guid.toStdString() + " " + typed);
        EXPECT_NEAR(typedAs(guid, typed), value, 1e-12);
    }
}

} // namespace

namespace {

// How many of the scales 1, 2 and 4 the list offers, from the first.
int g_offeredScales = 3;

// A property that some lines have, offered by the extension manager: a scale chosen from a list or typed.
CLuVariant scaleChoices(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&)
{
    const double scale = static_cast<const OdDbEntity*>(object)->linetypeScale();
    // Starts with no active element. The index stays -1 when the object's scale is not among those
    // offered, for example 3, or 2 in a list of one.
    CLuVariantCollection choices({}, -1);
    for (const double offered : std::vector<double>{1, 2, 4}) {
        if (choices.GetCount() == g_offeredScales)
            break;
        // The count before the Add is the index that this element is about to get. For a scale of
        // 2 it is 1, as the element for 1 is already in.
        if (offered == scale)
            choices.SetActiveIndex(choices.GetCount());
        // The whole number is the key and the same number the value, so a test can tell by the key
        // which element was chosen.
        choices.Add({int(offered), CLuVariant(offered, false)});
    }
    choices.SetEditable(true);
    return choices;
}

// Counts the calls and not the successful writes, as the setter raises it first. Tests compare
// with the count from before, because it runs on from one test to the next.
int g_scaleChoiceWrites = 0;
CLuVariant g_scaleChoiceKey;

int writeScaleChoice(const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant& value,
                     const CLuVariant&)
{
    ++g_scaleChoiceWrites;
    // The value has to arrive as an element, with key and value, also when it was typed. Anything
    // else, or an element whose value is not a double, is refused before the object is touched.
    const CLuVariantCollectionElement* element = value.GetElement();
    if (!element || element->GetValue().GetType() != CLuVariant::kDouble)
        return LuResult::kError;
    g_scaleChoiceKey = element->GetKey();
    const_cast<OdDbEntity*>(static_cast<const OdDbEntity*>(object))->setLinetypeScale(element->GetValue().GetDouble());
    return LuResult::kNormal;
}

// Offers lines a list of scales that can also be typed into. The provider is a member above the
// two lines, so it is registered before the constructor selects them. With scales of 1 and 2 the
// box begins with the summary text.
struct ScaleChoice : PropertiesWindow {
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            auto* choice = new CLuPropertyDescriptionImpl;
            choice->SetName("Scale choice");
            choice->SetCategory("Misc");
            choice->SetIsDynamic(true);
            choice->SetType(CLuPropertyTypeImpl(CLuVariant::kCollection));
            choice->PutGetMethod(scaleChoices);
            choice->PutSetMethod(writeScaleChoice);
            container->Add(choice);
        });
    OdDbObjectId first = lineOfLength(1);
    OdDbObjectId second = lineOfLength(2);

    ScaleChoice()
    {
        second.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetypeScale(2);
        select({first, second});
    }
    ~ScaleChoice() override
    {
        // The provider would go on adding its row to the lines of later tests, and a shortened
        // list would stay short, so both are put back here.
        manager.RemoveProvider(provider);
        g_offeredScales = 3;
    }

    CLuPropertiesWindowComboBox* box() const { return editor<CLuPropertiesWindowComboBox>("Scale choice"); }

    // Unlike typeInto this forces no update, so a test can look at the box as the edit left it.
    // Before a further edit that depends on the new value, the test updates the palette itself.
    void finishTyping(const QString& text)
    {
        box()->lineEdit()->setText(text);
        emit box()->lineEdit()->editingFinished();
    }

    std::pair<double, double> scales() const
    {
        return {first.openAs<OdDbEntity>()->linetypeScale(), second.openAs<OdDbEntity>()->linetypeScale()};
    }
};

TEST_F(ScaleChoice, LeavingTheBoxWhileItShowsTheSummaryWritesNothing)
{
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->currentText().toStdString(), "*VARIES*");
    // Leaving the box hands back the summary text, which must not be taken for a typed value: the
    // scales stay 1 and 2.
    finishTyping(box()->currentText());
    EXPECT_EQ(scales(), std::make_pair(1.0, 2.0));
}

TEST_F(ScaleChoice, ATypedTextThatIsNoValueWritesNothing)
{
    const int writes = g_scaleChoiceWrites;
    finishTyping("many");
    // The count is needed beside the scales. A call with an empty value would be refused by the
    // setter and leave the scales alone, so only the count would betray it.
    EXPECT_EQ(g_scaleChoiceWrites, writes) << "not even an empty value";
    EXPECT_EQ(scales(), std::make_pair(1.0, 2.0));
    EXPECT_EQ(box()->currentText().toStdString(), "*VARIES*");
}

TEST_F(ScaleChoice, TheOpenListEndsWithTheVariesRowWhereTheObjectsDiffer)
{
    const auto items = [this] {
        std::vector<std::string> texts;
        for (int at = 0; at < box()->count(); ++at)
            texts.push_back(box()->itemText(at).toStdString());
        return texts;
    };
    const int writes = g_scaleChoiceWrites;
    box()->showPopup();
    EXPECT_TRUE(box()->view()->isVisible()) << "the list opens";
    box()->hidePopup();
    EXPECT_EQ(items(), (std::vector<std::string>{"1.0000", "2.0000", "4.0000", "*VARIES*"}));
    // Index 3 is the row after the three scales. The box stands there because the lines share no
    // element, and finishing with that text writes nothing.
    EXPECT_EQ(box()->currentIndex(), 3);
    EXPECT_EQ(box()->toolTip().toStdString(), "*VARIES*");
    finishTyping(box()->currentText());
    EXPECT_EQ(g_scaleChoiceWrites, writes) << "the varies row is no choice";

    // In a narrow palette the rows are shortened; the tip and the choice are the whole value.
    box()->setCurrentIndex(1);
    EXPECT_EQ(scales(), std::make_pair(2.0, 2.0));
    // At this width "2.0000" no longer fits and the row shows a shortened text. Finishing with
    // that text must not be read as a typed value; the tip still carries the whole one.
    palette.setFixedWidth(20);
    palette.ForcedUpdate();
    box()->showPopup();
    box()->hidePopup();
    EXPECT_EQ(box()->currentIndex(), 1);
    EXPECT_NE(box()->currentText().toStdString(), "2.0000");
    EXPECT_EQ(box()->toolTip().toStdString(), "2.0000");
    finishTyping(box()->currentText());
    EXPECT_EQ(scales(), std::make_pair(2.0, 2.0));
}

TEST_F(ScaleChoice, TypingTheTextOfAnElementChoosesItUnlessItIsTheCurrentOne)
{
    finishTyping("4.0000");
    EXPECT_EQ(scales(), std::make_pair(4.0, 4.0));
    // A text that equals a row chooses the element, so the key is the element's own 4. A typed
    // value outside the list comes with the key -1, as with the 3 at the end.
    EXPECT_EQ(g_scaleChoiceKey, CLuVariant(4));
    palette.ForcedUpdate();
    finishTyping("1.0000");
    EXPECT_EQ(scales(), std::make_pair(1.0, 1.0));
    EXPECT_EQ(g_scaleChoiceKey, CLuVariant(1)) << "the element itself, not a typed value";

    palette.ForcedUpdate();
    // Both lines have the scale 1 by now, so typing its text again is no change. The count has to
    // stand still, later also when the row shows a shortened text that differs from the one typed.
    const int writes = g_scaleChoiceWrites;
    finishTyping("1.0000");
    EXPECT_EQ(g_scaleChoiceWrites, writes);
    // Also where the open list shows the current element shortened.
    palette.setFixedWidth(20);
    palette.ForcedUpdate();
    box()->showPopup();
    box()->hidePopup();
    ASSERT_NE(box()->currentText().toStdString(), "1.0000");
    finishTyping("1.0000");
    EXPECT_EQ(g_scaleChoiceWrites, writes);
    palette.setFixedWidth(400);
    palette.ForcedUpdate();
    finishTyping("3");
    EXPECT_EQ(scales(), std::make_pair(3.0, 3.0));
    EXPECT_EQ(g_scaleChoiceKey, CLuVariant(-1));
}

// The box completes nothing: "1" typed while the list holds "1.0000", the first line's own, is a value for all.
TEST_F(ScaleChoice, WhatIsTypedIsTakenAsItIsTyped)
{
    palette.activateWindow();
    ASSERT_TRUE(waitUntilActive(palette));
    box()->showPopup();
    box()->hidePopup();
    box()->setFocus();
    // The keys are sent one by one into an empty field, since completion would show up only while
    // typing. If "1" were filled up to "1.0000", the text would choose the list's element instead
    // of being the value typed.
    box()->lineEdit()->clear();
    QTest::keyClicks(box()->lineEdit(), "1");
    EXPECT_EQ(box()->lineEdit()->text().toStdString(), "1");
    emit box()->lineEdit()->editingFinished();
    EXPECT_EQ(scales(), std::make_pair(1.0, 1.0));
}

// The host closes the palette while the user is typing in it: the unfinished value is not written, nothing is reached
// of what the palette has let go.
TEST_F(ScaleChoice, APaletteClosedWhileAValueIsTypedWritesNothing)
{
    for (const char* editor : {"Linetype scale", "Scale choice"}) {
        SCOPED_TRACE(editor);
        {
            // The inner scope ends with the palette being destroyed while the field has the focus
            // and holds a text that was not finished. Losing the focus at that point must not lead
            // to a write.
            CLuPropertiesWindow closing;
            closing.resize(400, 600);
            closing.show();
            closing.ForcedUpdate();
            closing.activateWindow();
            ASSERT_TRUE(waitUntilActive(closing));
            QWidget* typedInto = closing.GetControl(editor);
            ASSERT_TRUE(typedInto);
            // The keys go to the widget that has the focus, and for an editable box that is the
            // line edit inside it.
            if (auto* box = qobject_cast<QComboBox*>(typedInto))
                typedInto = box->lineEdit();
            typedInto->setFocus();
            QTest::keyClicks(typedInto, "4");
        }
        EXPECT_EQ(scales(), std::make_pair(1.0, 2.0));
        EXPECT_EQ(first.openAs<OdDbEntity>()->linetypeScale(), 1.0);
    }
}

TEST_F(ScaleChoice, ATypedValueInAListOfOneTakesTheKindOfItsElement)
{
    // The list now offers only the scale 1, so the second line's 2 is not in it. The number typed
    // must still arrive as a double, since the setter refuses every other kind.
    g_offeredScales = 1;
    palette.ForcedUpdate();
    finishTyping("3");
    EXPECT_EQ(scales(), std::make_pair(3.0, 3.0));
    EXPECT_EQ(g_scaleChoiceKey, CLuVariant(-1));
}

TEST_F(ScaleChoice, ATypedValueOrAChosenElementIsWrittenToAll)
{
    finishTyping("3");
    EXPECT_EQ(scales(), std::make_pair(3.0, 3.0));
    palette.ForcedUpdate();
    box()->showPopup();
    box()->hidePopup();
    // Index 2 is the scale 4. The choice goes to both lines, as the typed 3 did before.
    box()->setCurrentIndex(2);
    EXPECT_EQ(scales(), std::make_pair(4.0, 4.0));
}

} // namespace

namespace {

CLuVariant readPattern(const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&)
{
    return "dashed";
}

// A property that only lines drawn at a scale other than 1 have.
struct SomeLinesOnly : PropertiesWindow {
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject* object, CLuPropertiesContainer* container, bool) {
            // Adds nothing for a line at scale 1, so whether the property exists is decided object
            // by object and not by the class.
            if (static_cast<const OdDbEntity*>(object)->linetypeScale() == 1)
                return;
            auto* pattern = new CLuPropertyDescriptionImpl;
            pattern->SetName("Pattern");
            pattern->SetCategory("Misc");
            pattern->SetIsDynamic(true);
            pattern->SetType(CLuPropertyTypeImpl(CLuVariant::kString));
            pattern->PutGetMethod(readPattern);
            container->Add(pattern);
        });
    ~SomeLinesOnly() override { manager.RemoveProvider(provider); }

    // The scale serves as the length too, so the lines do not lie exactly on one another.
    OdDbObjectId scaledLine(double scale)
    {
        const OdDbObjectId line = lineOfLength(scale);
        line.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetypeScale(scale);
        return line;
    }
};

TEST_F(SomeLinesOnly, ADynamicPropertyIsListedOnlyWhenEveryObjectHasIt)
{
    const OdDbObjectId first = scaledLine(2);
    const OdDbObjectId second = scaledLine(3);
    const OdDbObjectId plain = scaledLine(1);
    select({first});
    EXPECT_EQ(shown("Pattern"), "dashed");
    select({first, second});
    EXPECT_EQ(shown("Pattern"), "dashed");
    // One line without the property is enough to take it off the list, wherever it stands in the
    // selection: here it comes second, below it comes last after two that have it.
    select({first, plain});
    EXPECT_EQ(field("Pattern"), nullptr);
    select({first, second, plain});
    EXPECT_EQ(field("Pattern"), nullptr);
    EXPECT_NE(field("Linetype scale"), nullptr) << "the class's own properties stay";
}

// A property that the class publishes for other readers than the palette.
TEST_F(SomeLinesOnly, APropertyNotMeantForThePaletteIsNotListed)
{
    const int unlisted =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            auto* tag = new CLuPropertyDescriptionImpl;
            tag->SetName("Tag");
            tag->SetCategory("General");
            tag->SetIsDynamic(true);
            // The visibility is the one setting here that the listed Pattern property does not
            // have, so it has to be what keeps the tag out of the palette.
            tag->SetVisibility(8);
            tag->SetType(CLuPropertyTypeImpl(CLuVariant::kString));
            tag->PutGetMethod(readPattern);
            container->Add(tag);
        });
    select({scaledLine(1)});
    // Removed once the rows are built and before the checks. The fixture's destructor takes care
    // of its own provider only.
    manager.RemoveProvider(unlisted);
    EXPECT_EQ(palette.GetControl("Tag"), nullptr);
    EXPECT_NE(palette.GetControl(CLuPropertyType::kTransparencyGUID), nullptr) << "the group's other rows are there";
}

} // namespace

namespace {

// Two texts, one in the current style and one in "Notes". The members depend on their order: both
// styles have to exist before the labels that use them are made.
struct TextStyles : PropertiesWindow {
    OdDbObjectId standard = drawing->get(OdVar::TEXTSTYLE);
    OdDbObjectId notes = [this] {
        const auto style = OdDbTextStyleTableRecord::createObject();
        style->setName("Notes");
        return drawing->getTextStyleTableId().openAs<OdDbTextStyleTable>(OdDb::kForWrite)->add(style);
    }();
    OdDbObjectId first = label(standard);
    OdDbObjectId second = label(notes);

    OdDbObjectId label(OdDbObjectId style)
    {
        const auto text = OdDbText::createObject();
        text->setTextString("Label");
        text->setHeight(1);
        text->setTextStyle(style);
        return drawing.add(text);
    }
    CLuPropertiesStyleComboBox* box() const
    {
        return editor<CLuPropertiesStyleComboBox>(CLuPropertyType::kTextStyleGUID);
    }
    OdDbObjectId styleOf(OdDbObjectId text) const { return text.openAs<OdDbText>()->textStyle(); }
    std::vector<std::string> rows() const
    {
        std::vector<std::string> texts;
        for (int at = 0; at < box()->count(); ++at)
            texts.push_back(box()->itemText(at).toStdString());
        return texts;
    }
};

TEST_F(TextStyles, TheVariesRowIsNoChoiceAndAStyleIsAnUndoStepOfItsOwn)
{
    // Draws a line by command first, so that there is an earlier undo step. The single U at the
    // end has to take back the style alone and leave this line in place.
    type("LINE", "0,0", "1,1", "");
    select({first, second});
    ASSERT_TRUE(box());
    EXPECT_EQ(box()->currentText().toStdString(), "*VARIES*");
    std::vector<std::string> rows;
    for (int at = 0; at < box()->count(); ++at)
        rows.push_back(box()->itemText(at).toStdString());
    EXPECT_EQ(rows, (std::vector<std::string>{"Standard", "Notes", "*VARIES*"})) << "the drawing's order, then varies";

    // Activating the summary row is no choice. The missing message in the history shows that a
    // write was not even attempted and then refused.
    emit box()->activated(box()->currentIndex());
    EXPECT_EQ(styleOf(first), standard);
    EXPECT_EQ(styleOf(second), notes);
    EXPECT_THAT(history(), Not(HasSubstr("text style"))) << "no write was tried";

    emit box()->activated(box()->findText("Notes"));
    EXPECT_EQ(styleOf(first), notes);
    EXPECT_EQ(styleOf(second), notes);
    palette.ForcedUpdate();
    EXPECT_EQ(box()->currentText().toStdString(), "Notes");

    type("U");
    EXPECT_EQ(styleOf(first), standard);
    EXPECT_THAT(drawing.entities(), Contains(IsLine({0, 0}, {1, 1}))) << "the line drawn before stays";
}

// The shapes that linetypes draw are kept in the table of text styles, often with no name; no text is written in
// them, so they are not offered.
TEST_F(TextStyles, AShapeFileIsNotOfferedAsAStyle)
{
    const auto shapes = OdDbTextStyleTableRecord::createObject();
    shapes->setName("Shapes");
    shapes->setIsShapeFile(true);
    shapes->setFileName("ltypeshp.shx");
    drawing->getTextStyleTableId().openAs<OdDbTextStyleTable>(OdDb::kForWrite)->add(shapes);
    // The label has the standard style, so the box has no summary row, and the list should hold
    // the two styles for text and nothing of the shape file.
    select({first});
    ASSERT_TRUE(box());
    EXPECT_EQ(rows(), (std::vector<std::string>{"Standard", "Notes"}));
    EXPECT_EQ(box()->currentText().toStdString(), "Standard");
}

// The dimension styles' box reads its table as the text styles' box does, whose shape files it leaves out: every
// dimension style is offered.
TEST_F(PropertiesWindow, ADimensionsStyleBoxOffersEveryDimensionStyle)
{
    const auto style = OdDbDimStyleTableRecord::createObject();
    style->setName("Metric");
    drawing->getDimStyleTableId().openAs<OdDbDimStyleTable>(OdDb::kForWrite)->add(style);
    const OdDbRotatedDimensionPtr dimension = OdDbRotatedDimension::createObject();
    dimension->setXLine1Point({0, 0, 0});
    dimension->setXLine2Point({10, 0, 0});
    dimension->setDimLinePoint({0, -5, 0});
    select({drawing.add(dimension)});
    auto* box = editor<CLuPropertiesStyleComboBox>(CLuPropertyType::kDimStyleGUID);
    ASSERT_TRUE(box);
    std::vector<std::string> rows;
    for (int at = 0; at < box->count(); ++at)
        rows.push_back(box->itemText(at).toStdString());
    // A superset is enough: a drawing may have further dimension styles, and the order is not the
    // point here.
    EXPECT_THAT(rows, testing::IsSupersetOf({"Standard", "Metric"}));
}

TEST_F(TextStyles, AListShownAgainNamesEachStyleOnce)
{
    select({second});
    ASSERT_TRUE(box());
    // Filling the list twice more must replace its rows. Rows that were merely appended would name
    // the styles again, and the current one might no longer be found.
    box()->Update();
    box()->Update();
    EXPECT_EQ(rows(), (std::vector<std::string>{"Standard", "Notes"}));
    EXPECT_EQ(box()->currentText().toStdString(), "Notes");
}

} // namespace

namespace {

int g_buttonPresses = 0;

// A property that its button sets, as a file chosen in a dialog of its own would be, and a lineweight that may not be
// ByLayer or ByBlock.
struct ButtonRows : PropertiesWindow {
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    int provider = manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container,
                                                            bool) {
        auto* file = new CLuPropertyDescriptionImpl;
        file->SetName("Pattern file");
        file->SetCategory("Misc");
        file->SetDescription("Choose the file");
        file->SetIsDynamic(true);
        file->SetType(CLuPropertyTypeImpl(CLuVariant::kString, CLuPropertyType::kLineEditToolButtonGUID));
        file->PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            // The text follows from the line's scale, so two lines can be made to differ: a scale
            // of 1 gives pattern1.pat and 2 gives pattern2.pat.
            return CLuVariant(QString("pattern%1.pat").arg(static_cast<const OdDbEntity*>(object)->linetypeScale()));
        });
        file->PutSetMethod(
            [](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&) {
                // Counts just the calls with an empty value, which is how the button and Return
                // reach the property. A call with a text would not be counted.
                if (value.IsEmpty())
                    ++g_buttonPresses;
                return LuResult::kNormal;
            });
        container->Add(file);
        auto* weight = new CLuPropertyDescriptionImpl;
        weight->SetName("Own weight");
        weight->SetCategory("Misc");
        weight->SetIsDynamic(true);
        weight->SetType(
            CLuPropertyTypeImpl(CLuVariant::kLineWeight, CLuPropertyType::kNoAdditionalTypesLineWeightGUID));
        weight->PutGetMethod([](const OdDbObject* object, const CLuPropertyDescription&, const CLuVariant&) {
            return CLuVariant(static_cast<const OdDbEntity*>(object)->lineWeight());
        });
        container->Add(weight);
    });
    ~ButtonRows() override { manager.RemoveProvider(provider); }

    CLuPropertiesButtonLineEdit* button() const
    {
        return editor<CLuPropertiesButtonLineEdit>(CLuPropertyType::kLineEditToolButtonGUID);
    }
};

// Colours of the kinds that allow no ByLayer or ByBlock, as a fill behind a text has.
struct SpecialColours : PropertiesWindow {
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            // Adds a row for each of the two kinds of colour, both red for every line, so that the
            // boxes show a known current entry.
            for (const CLuString* guid :
                 {&CLuPropertyType::kBackgroundColorWithNoneGUID, &CLuPropertyType::kNoAdditionalTypesColorGUID}) {
                auto* colour = new CLuPropertyDescriptionImpl;
                colour->SetName(*guid == CLuPropertyType::kNoAdditionalTypesColorGUID ? "Pen" : "Fill");
                colour->SetCategory("Misc");
                colour->SetIsDynamic(true);
                colour->SetType(CLuPropertyTypeImpl(CLuVariant::kColor, *guid));
                colour->PutGetMethod([](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) {
                    return CLuVariant(OdCmColor::fromIndex(1));
                });
                container->Add(colour);
            }
        });
    ~SpecialColours() override { manager.RemoveProvider(provider); }
};

TEST_F(SpecialColours, OfferOnlyTheEntriesThatTheirKindAllows)
{
    select({lineOfLength(2)});
    const struct {
        const CLuString& guid;
        bool none;
    } kinds[] = {{CLuPropertyType::kBackgroundColorWithNoneGUID, true},
                 {CLuPropertyType::kNoAdditionalTypesColorGUID, false}};
    for (const auto& [guid, none] : kinds) {
        const auto* box = editor<QComboBox>(guid);
        ASSERT_TRUE(box) << guid.toStdString();
        // The kind with "None" in its name offers that entry and the other one doesn't. ByLayer,
        // ByBlock and Foreground are missing from both, while the ordinary colours stay.
        EXPECT_EQ(box->findText("None") >= 0, none) << guid.toStdString();
        EXPECT_EQ(box->findText("ByLayer"), -1) << guid.toStdString();
        EXPECT_EQ(box->findText("ByBlock"), -1) << guid.toStdString();
        EXPECT_EQ(box->findText("Foreground"), -1) << guid.toStdString();
        EXPECT_GE(box->findText("White"), 0) << guid.toStdString();
        EXPECT_EQ(box->currentText().toStdString(), "Red") << guid.toStdString();
    }
}

TEST_F(ButtonRows, TheButtonAndReturnHandThePropertyAnEmptyValue)
{
    const OdDbObjectId line = lineOfLength(2);
    select({line});
    ASSERT_TRUE(button());
    EXPECT_EQ(button()->text().toStdString(), "pattern1.pat");
    EXPECT_EQ(button()->toolButton()->toolTip().toStdString(), "Choose the file");
    // The counter runs on through the tests, so the presses are measured from its value here.
    const int before = g_buttonPresses;
    button()->toolButton()->click();
    EXPECT_EQ(g_buttonPresses, before + 1);
    QTest::keyClick(button(), Qt::Key_Return);
    EXPECT_EQ(g_buttonPresses, before + 2);
    QTest::keyClick(button(), Qt::Key_A);
    EXPECT_EQ(g_buttonPresses, before + 2) << "any other key is swallowed";

    const OdDbObjectId other = lineOfLength(3);
    // The other line now reads pattern2.pat against pattern1.pat. This kind of row has a summary
    // text of its own, in quotation marks, and not the *VARIES* of the ordinary fields.
    other.openAs<OdDbEntity>(OdDb::kForWrite)->setLinetypeScale(2);
    select({line, other});
    EXPECT_EQ(button()->text().toStdString(), "\"Varies\"");
}

TEST_F(ButtonRows, TheButtonStandsAfterTheValueAndTheKeyboardReachesItByTab)
{
    select({lineOfLength(2)});
    ASSERT_TRUE(button());
    // Lets the layout run; before that the widths and positions compared below are not settled.
    QApplication::processEvents();
    const QLineEdit* value = button()->findChild<QLineEdit*>();
    ASSERT_TRUE(value);
    EXPECT_GT(value->width(), button()->toolButton()->width());
    EXPECT_GT(button()->toolButton()->geometry().left(), value->geometry().right());
    // The row as a whole takes the focus by Tab, and the line edit in it takes none. The key
    // presses therefore go to the row, which treats Return like a click on its button.
    EXPECT_EQ(button()->focusPolicy(), Qt::TabFocus);
    EXPECT_EQ(value->focusPolicy(), Qt::NoFocus);
}

TEST_F(ButtonRows, ALineweightWithoutByLayerAndByBlockListsNeither)
{
    select({lineOfLength(2)});
    const auto* weights = editor<QComboBox>(CLuPropertyType::kNoAdditionalTypesLineWeightGUID);
    ASSERT_TRUE(weights);
    EXPECT_EQ(weights->findText("ByLayer"), -1);
    EXPECT_EQ(weights->findText("ByBlock"), -1);
    EXPECT_GE(weights->findText("Default"), 0);
    // The same palette holds the ordinary lineweight row, which must keep its ByLayer: the
    // restriction belongs to the one property and not to the class of box.
    EXPECT_GE(editor<QComboBox>(CLuPropertyType::kLineweightGUID)->findText("ByLayer"), 0);
}

} // namespace

namespace {

using PaletteButtons = PropertiesWindow;

TEST_F(PaletteButtons, ToggleAddingToTheSelectionAndGroupSelection)
{
    auto* pickAdd = palette.findChild<QToolButton*>("PICKADD");
    auto* pickStyle = palette.findChild<QToolButton*>("PICKSTYLE");
    ASSERT_TRUE(pickAdd && pickStyle);
    const struct {
        short before;
        short after;
        const char* tip;
    } adding[] = {{0, 1, "Replace current Selection Set"},
                  {2, 0, "Add to current Selection Set"},
                  {1, 0, "Add to current Selection Set"},
                  {5, 5, "Add to current Selection Set"}};
    for (const auto& [before, after, tip] : adding) {
        odSetVar(OdVar::PICKADD, before);
        pickAdd->click();
        palette.ForcedUpdate();
        EXPECT_EQ(int(odGetVar(OdVar::PICKADD)), after) << before;
        EXPECT_EQ(pickAdd->toolTip().toStdString(), tip) << before;
    }

    // Only the group bit changes, and only 1 and 3 lose it.
    const struct {
        short before;
        short after;
        const char* tip;
    } grouping[] = {{2, 3, "Disable EntityGroup selection"}, {3, 2, "Enable EntityGroup selection"},
                    {0, 1, "Disable EntityGroup selection"}, {1, 0, "Enable EntityGroup selection"},
                    {4, 5, "Enable EntityGroup selection"},  {5, 5, "Enable EntityGroup selection"}};
    for (const auto& [before, after, tip] : grouping) {
        // Each round needs a new selection because the click before has cleared the last one, and
        // the check for an empty selection would otherwise prove nothing.
        select({lineOfLength(2)});
        odSetVar(OdVar::PICKSTYLE, before);
        pickStyle->click();
        EXPECT_EQ(int(odGetVar(OdVar::PICKSTYLE)), after) << before;
        EXPECT_TRUE(document->GetSelectionSet()->IsEmpty()) << "the selection is cleared";
        EXPECT_EQ(pickStyle->toolTip().toStdString(), tip) << before;
    }
    // Leaves the variable at 1 for the tests that follow, as the last row ended with 5.
    odSetVar(OdVar::PICKSTYLE, short(1));
}

TEST_F(PaletteButtons, TheGroupSelectionTipNamesTheKeysOfTheMainMenusToggle)
{
    CLuUIManager* manager = GetLuSystemServices()->GetUIManager();
    // Makes a new palette for each question, so that the tip is composed with the menu item as it
    // stands at that moment.
    const auto tipOfANewPalette = [] {
        CLuPropertiesWindow shown;
        shown.show();
        shown.ForcedUpdate();
        return shown.findChild<QToolButton*>("PICKSTYLE")->toolTip().toStdString();
    };
    odSetVar(OdVar::PICKSTYLE, short(1));
    EXPECT_EQ(tipOfANewPalette(), "Disable EntityGroup selection") << "no such item";

    // An item without keys still gets its parentheses, with nothing between them. A missing item,
    // checked before, gets none.
    const struct {
        QKeySequence keys;
        const char* tip;
    } items[] = {{QKeySequence("Ctrl+Shift+G"), "Disable EntityGroup selection (Ctrl+Shift+G)"},
                 {QKeySequence(), "Disable EntityGroup selection ()"}};
    for (const auto& [keys, tip] : items) {
        auto item = std::make_unique<CLuUIItemDefinition>(manager->NewItemId(), nullptr);
        item->SetKeySequence(keys);
        manager->AddCustomizationItem("MAIN", "ID_TOGGLE_GROUP_SELECTION", std::move(item));
        EXPECT_EQ(tipOfANewPalette(), tip);
    }
    // Replaces the item by null, so that palettes made in later tests find no such item.
    manager->AddCustomizationItem("MAIN", "ID_TOGGLE_GROUP_SELECTION", nullptr);
}

TEST_F(PaletteButtons, TheSelectionButtonsRunTheirCommands)
{
    const struct {
        const char* button;
        const char* tip;
        const char* command;
    } buttons[] = {{"SELECT", "Select Entities", "_PSELECT"}, {"SMARTSELECT", "Smart Select", "'_SMARTSELECT"}};
    for (const auto& [name, tip, command] : buttons) {
        SCOPED_TRACE(name);
        auto* button = palette.findChild<QToolButton*>(name);
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip().toStdString(), tip);
        button->click();
        // The click puts the command into the document's queue and does not run it here. Taking
        // one answer out and finding the queue empty afterwards shows that a single command was
        // sent. The leading apostrophe marks a command that may run inside another one.
        const std::optional<CLuAnswer> typed = document->GetInputQueue()->Poll();
        ASSERT_TRUE(typed);
        EXPECT_EQ(typed->text.toStdString(), command);
        EXPECT_FALSE(document->GetInputQueue()->Poll()) << "and nothing more";
    }
}

TEST_F(PaletteButtons, HelpSaysSoWhenNoPageIsInstalled)
{
    // The answer has to be arranged before the click, because the message box blocks until
    // somebody presses its button.
    dialogs.press(QMessageBox::Ok);
    palette.findChild<QToolButton*>("HELP")->click();
    EXPECT_EQ(dialogs.messages(), QStringList{"No help is installed for the properties palette."});
}

TEST_F(PaletteButtons, TheFilterShowsWhatItListsInItsTip)
{
    const OdDbObjectId line = lineOfLength(2);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    select({});
    EXPECT_EQ(palette.GetClassFilter()->toolTip().toStdString(), "No Selection");
    select({line, circle});
    EXPECT_EQ(palette.GetClassFilter()->toolTip().toStdString(), "All (2)");
    EXPECT_EQ(filterEntries(), (std::vector<std::string>{"All (2)", "Line (1)", "Circle (1)"}));

    // A narrow palette shortens the only class in the middle; its groups still fold under the class's own name.
    palette.GetClassFilter()->setFixedWidth(30);
    select({line, lineOfLength(3), lineOfLength(4)});
    EXPECT_EQ(palette.GetClassFilter()->toolTip().toStdString(), "Line (3)");
    // The text is shortened with an ellipsis while the tip keeps the full name. Widening the
    // filter has to bring the full text back, so the name itself is not lost.
    EXPECT_THAT(filterEntries().front(), HasSubstr("\u2026"));
    palette.GetClassFilter()->setFixedWidth(300);
    EXPECT_EQ(filterEntries().front(), "Line (3)") << "widened, it shows all again";
    palette.GetClassFilter()->setFixedWidth(30);
    const auto general = std::ranges::find_if(
        palette.GetGroups(), [](const CLuCollapsibleGroupBox* group) { return group->header()->text() == " General"; });
    ASSERT_NE(general, palette.GetGroups().end());
    (*general)->findChild<QToolButton*>()->click();
    // The key has to hold the class's own name, Line. Had it been built from the filter's
    // shortened text, nothing would be found under it.
    EXPECT_EQ(GetLuSystemServices()->GetPreferences()->ReadInt("Collapsible_Group", "Line General_collapse"), 1);
    GetLuSystemServices()->GetPreferences()->Write("Collapsible_Group", "Line General_collapse", nullptr);

    // The filter's own emptying is no choice of the user's.
    emit palette.GetClassFilter()->currentIndexChanged(-1);
    // A combo box reports -1 when it is emptied for refilling. Taking that for a choice would mark
    // the palette for another update each time it fills its filter.
    EXPECT_TRUE(palette.IsValid());
}

// While a command runs the palette is disabled, and its values must stay readable on the theme's background.
TEST_F(PaletteButtons, ValuesKeepTheColoursOfTheTheme)
{
    const bool dark = GetLuSystemServices()->IsDarkTheme();
    // Selects a line and brings the given palette up to date, so both themes are checked on the
    // same kind of field. The caller makes the palette after it has switched the theme.
    const auto startField = [this](CLuPropertiesWindow& shown) {
        shown.resize(400, 600);
        shown.show();
        select({lineOfLength(2)});
        shown.ForcedUpdate();
        return qobject_cast<CLuPropertiesWindowLineEdit*>(shown.GetControl("Start X"));
    };
    GetLuSystemServices()->SetDarkTheme(true);
    {
        CLuPropertiesWindow shown;
        const CLuPropertiesWindowLineEdit* start = startField(shown);
        // A field that can be written to is required, because the colours of one that is only read
        // are checked by themselves further down.
        ASSERT_TRUE(start && !start->isReadOnly());
        const QPalette& colours = start->palette();
        EXPECT_EQ(colours.color(QPalette::Active, QPalette::Base),
                  CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneBackgroundColorRole));
        EXPECT_EQ(colours.color(QPalette::Disabled, QPalette::Text),
                  CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneDisabledTextColorRole));
        EXPECT_EQ(colours.color(QPalette::Active, QPalette::Text),
                  CLuUtils::GetOlvaneColor(CLuUtils::UIOlvaneTextColorRole));
    }
    GetLuSystemServices()->SetDarkTheme(false);
    {
        CLuPropertiesWindow shown;
        const CLuPropertiesWindowLineEdit* start = startField(shown);
        ASSERT_TRUE(start && !start->isReadOnly());
        EXPECT_EQ(start->palette().color(QPalette::Active, QPalette::Base), QColor(Qt::white));
        EXPECT_EQ(start->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
        // A value that is only read stays as legible while a command runs.
        const auto fields = shown.findChildren<CLuPropertiesWindowLineEdit*>();
        // Looks for any field that is only read. The line's angle is one of that sort, as the
        // sorted listing in a later test shows.
        const auto readOnly = std::ranges::find_if(fields, &QLineEdit::isReadOnly);
        ASSERT_NE(readOnly, fields.end());
        EXPECT_EQ((*readOnly)->palette().color(QPalette::Disabled, QPalette::Text), QColor(Qt::black));
    }
    // The theme belongs to the whole application, so the one found at the start is put back.
    GetLuSystemServices()->SetDarkTheme(dark);
}

TEST_F(PaletteButtons, ANewPaletteShowsHowPickingAddsToTheSelection)
{
    const short before = short(int(odGetVar(OdVar::PICKADD)));
    for (const auto& [pickAdd, tip] :
         {std::pair{0, "Add to current Selection Set"}, std::pair{1, "Replace current Selection Set"}}) {
        odSetVar(OdVar::PICKADD, short(pickAdd));
        // Not shown and not updated: the tip has to be right as soon as the palette is made.
        const CLuPropertiesWindow made;
        const auto* button = made.findChild<QToolButton*>("PICKADD");
        ASSERT_TRUE(button);
        EXPECT_EQ(button->toolTip().toStdString(), tip) << pickAdd;
    }
    odSetVar(OdVar::PICKADD, before);
}

// The column of the layer's editor: after the name, or after the picture and the name.
TEST_F(PaletteButtons, TheContextMenuChoosesHowRowsShowTheirProperties)
{
    select({lineOfLength(2)});
    // Gives the grid column of the layer's editor. Column 0 holds the name or the picture; when
    // both are shown, the name moves to 1 and the editor to 2.
    const auto editorColumn = [this] {
        QWidget* layers = palette.GetControl(CLuPropertyType::kLayerGUID);
        const auto* grid = qobject_cast<QGridLayout*>(layers->parentWidget()->layout());
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(layers), &row, &column, &rows, &columns);
        return column;
    };
    EXPECT_EQ(editorColumn(), 1);
    // Raises the signal of a right click. The menu is then found as a child of the palette, and
    // the test triggers an entry without needing a pointer.
    emit palette.customContextMenuRequested({10, 10});
    auto* menu = palette.findChild<QMenu*>();
    ASSERT_TRUE(menu);
    std::vector<std::string> entries;
    for (const QAction* action : menu->actions())
        entries.push_back(action->text().toStdString() + (action->isChecked() ? " *" : ""));
    EXPECT_EQ(entries,
              (std::vector<std::string>{"Display only icons", "Display only labels *", "Display icons and labels"}));
    menu->actions()[2]->trigger();
    menu->hide();
    palette.ForcedUpdate();
    EXPECT_EQ(CLuPropertiesWindow::GetDisplayMode(), CLuPropertiesWindow::kIconsAndLabels);
    EXPECT_EQ(editorColumn(), 2);
    // A property without a picture keeps the place of one, so that the names stand in one column.
    const auto* rows =
        qobject_cast<QGridLayout*>(palette.GetControl(CLuPropertyType::kLayerGUID)->parentWidget()->layout());
    for (int row = 1; row < rows->rowCount(); ++row) {
        // Only rows with an editor in the third column are looked at. Their first column must be
        // occupied even without a picture, or the names would not line up.
        if (rows->itemAtPosition(row, 2)) {
            EXPECT_TRUE(rows->itemAtPosition(row, 0)) << row;
        }
    }
    // The names beside the pictures are shortened when the palette is made narrow, as they are without pictures.
    palette.show();
    palette.setFixedWidth(60);
    QApplication::processEvents();
    QWidget* layer = palette.GetControl(CLuPropertyType::kLayerGUID);
    const auto* grid = qobject_cast<QGridLayout*>(layer->parentWidget()->layout());
    int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
    grid->getItemPosition(grid->indexOf(layer), &row, &column, &rowSpan, &columnSpan);
    // In this display mode the name stands in the second column. At a width of 60 it can't be
    // shown whole, hence the ellipsis.
    const auto* name = qobject_cast<const QLabel*>(grid->itemAtPosition(row, 1)->widget());
    ASSERT_TRUE(name);
    EXPECT_THAT(name->text().toStdString(), HasSubstr("\u2026"));
    // The display mode is shared by all palettes, so it goes back to labels only for the tests
    // that follow.
    CLuPropertiesWindow::SetDisplayMode(CLuPropertiesWindow::kLabelsOnly);
}

TEST_F(PaletteButtons, GroupsStandOneBelowAnotherInTheirOrder)
{
    select({lineOfLength(2)});
    const std::vector<CLuCollapsibleGroupBox*> groups = palette.GetGroups();
    ASSERT_GE(groups.size(), 2u);
    const QLayout* column = groups.front()->parentWidget()->layout();
    ASSERT_TRUE(column);
    EXPECT_EQ(column->objectName().toStdString(), "vboxLayoutScroll");
    QApplication::processEvents();
    for (std::size_t at = 1; at < groups.size(); ++at) {
        SCOPED_TRACE(groups[at]->header()->text().toStdString());
        EXPECT_GT(column->indexOf(groups[at]), column->indexOf(groups[at - 1]));
        // indexOf gives -1 for a widget that is not in the layout, and a later group would still
        // compare as greater. This check rules that out.
        EXPECT_GE(column->indexOf(groups[at - 1]), 0);
        EXPECT_GE(groups[at]->geometry().top(), groups[at - 1]->geometry().bottom());
    }
}

// At file scope, so that the provider below can read the path without capturing it. The file lives
// in a temporary folder that goes away with the test.
QString g_tagPicture;

TEST_F(PaletteButtons, WithOnlyIconsARowShowsItsPictureNamedByItsTipOrElseItsName)
{
    const QTemporaryDir folder;
    g_tagPicture = folder.filePath("tag.png");
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(g_tagPicture));
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    const int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            auto* tag = new CLuPropertyDescriptionImpl;
            tag->SetName("Tag");
            tag->SetCategory("Misc");
            tag->SetIsDynamic(true);
            tag->SetType(CLuPropertyTypeImpl(CLuVariant::kString));
            tag->PutGetMethod([](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) {
                return CLuVariant("north");
            });
            tag->SetIcon(g_tagPicture);
            container->Add(tag);
        });
    // Set before the selection, since the rows are laid out when they are built.
    CLuPropertiesWindow::SetDisplayMode(CLuPropertiesWindow::kIconsOnly);
    select({lineOfLength(2)});

    // What stands before the editor of a property, in the same row.
    const auto before = [this](const QString& name) -> const QLabel* {
        QWidget* editor = palette.GetControl(name);
        if (!editor)
            return nullptr;
        const auto* grid = qobject_cast<QGridLayout*>(editor->parentWidget()->layout());
        int row = 0, column = 0, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(editor), &row, &column, &rows, &columns);
        EXPECT_EQ(column, 1);
        QLayoutItem* item = grid->itemAtPosition(row, 0);
        return item ? qobject_cast<const QLabel*>(item->widget()) : nullptr;
    };
    const QLabel* tag = before("Tag");
    ASSERT_TRUE(tag);
    EXPECT_FALSE(tag->pixmap(Qt::ReturnByValue).isNull());
    EXPECT_EQ(tag->toolTip().toStdString(), "Tag");
    EXPECT_TRUE(tag->text().isEmpty());
    // The layer has no picture in this mode, so its name has to stand there as text; an empty cell
    // would leave the row without any sign of what it is.
    const QLabel* layer = before(CLuPropertyType::kLayerGUID);
    ASSERT_TRUE(layer);
    EXPECT_EQ(layer->text().toStdString(), "Layer");

    CLuPropertiesWindow::SetDisplayMode(CLuPropertiesWindow::kLabelsOnly);
    manager.RemoveProvider(provider);
}

/// A selection of its own, as an editor working in a table's cells has.
struct CellSelection : CLuAdditionalSelection {
    // Holds a selection set of its own. Entities is const but has to hand out a set that can be
    // changed, which is why it casts the const away.
    explicit CellSelection(CLuDocument* document) : cells(document) {}
    CLuSelectionSet* Entities() const override { return const_cast<CLuSelectionSet*>(&cells); }
    CLuSelectionSet cells;
};

// Has no set at all, as opposed to an empty one. The palette has to get past both.
struct IdleSelection : CLuAdditionalSelection {
    CLuSelectionSet* Entities() const override { return nullptr; }
};

TEST_F(PaletteButtons, AnAdditionalSelectionIsListedWhileTheDocumentsIsEmpty)
{
    // Editors that have nothing selected, registered first, stand aside.
    IdleSelection idle;
    CellSelection empty(document);
    CellSelection cells(document);
    const OdDbObjectId circle = drawing.add(makeCircle({0, 0}, 1));
    cells.cells.AddIds({circle});
    // The two without objects are added first, so the palette must go on to the third instead of
    // stopping at the first one registered.
    for (CLuAdditionalSelection* selection : std::initializer_list<CLuAdditionalSelection*>{&idle, &empty, &cells})
        palette.AddSelection(selection);
    select({});
    EXPECT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{circle});
    EXPECT_EQ(filterEntries(), std::vector<std::string>{"Circle (1)"});
    choose("Line color", "Red");
    EXPECT_EQ(circle.openAs<OdDbEntity>()->color(), OdCmColor::fromIndex(1)) << "the box writes to what is listed";
    // With an empty document selection the box would normally set the drawing's current colour.
    // Here it has written to the circle, and the current colour must not have changed too.
    EXPECT_FALSE(drawing->get(OdVar::CECOLOR) == OdCmColor::fromIndex(1));

    // The selections are local objects and the palette belongs to the fixture, so they have to be
    // taken off before the test ends.
    for (CLuAdditionalSelection* selection : std::initializer_list<CLuAdditionalSelection*>{&idle, &empty, &cells})
        palette.RemoveSelection(selection);
    select({});
    EXPECT_EQ(filterEntries(), std::vector<std::string>{"No Selection"});
}

// With nothing selected on a sheet, its active viewport shows, and sets, the drawing's current colour and layer.
TEST_F(PaletteButtons, ASheetsActiveViewportShowsTheCurrentSettings)
{
    const OdDbObjectId sheet = database()->createLayout("Sheet");
    database()->setCurrentLayout(sheet);
    const OdDbObjectId viewport = drawing->activeViewportId();
    ASSERT_TRUE(viewport.openAs<OdDbViewport>());
    // The current colour is made green while the viewport's own stays ByLayer. The box reads
    // "Green", so it shows the setting and not the viewport's property.
    database()->set(OdVar::CECOLOR, OdCmColor::fromIndex(3));
    select({});
    EXPECT_EQ(palette.GetSelectedEntities(), OdDbObjectIdArray{viewport});
    EXPECT_EQ(chosen("Line color"), "Green");
    const auto* layers = editor<QComboBox>(CLuPropertyType::kLayerGUID);
    ASSERT_TRUE(layers);
    EXPECT_EQ(layers->iconSize(), QSize(80, 16)) << "a cell more for freezing in the viewport";
    choose("Line color", "Red");
    EXPECT_EQ(drawing->get(OdVar::CECOLOR), OdCmColor::fromIndex(1));
    EXPECT_TRUE(viewport.openAs<OdDbEntity>()->color().isByLayer()) << "the viewport keeps its own";
}

/// A section of its own above the groups, standing in for the group of its title.
struct Section : CLuCustomPropertiesWidget {
    QWidget* GetWidget(CLuPropertiesWindow*) override
    {
        // Counts how often the palette asks for the widget, which shows whether adding the same
        // section twice has any effect.
        ++asked;
        auto* widget = new QLabel("made here");
        // The title names the group that the section stands in for, and the property asks the
        // palette to leave that group out. With this pair set, the rows of Geometry are gone while
        // the section is there.
        widget->setWindowTitle("Geometry");
        widget->setProperty("Hide Duplicate Property", true);
        return widget;
    }
    int asked = 0;
};

TEST_F(PaletteButtons, ACustomSectionComesFirstAndTakesThePlaceOfItsGroup)
{
    select({lineOfLength(2)});
    Section section;
    palette.addCustomWidget(&section);
    palette.addCustomWidget(&section);
    EXPECT_EQ(section.asked, 1) << "registered once";
    ASSERT_TRUE(palette.findChild<QLabel*>("custom_properties_widget_0"));
    EXPECT_EQ(palette.GetControl("Start X"), nullptr) << "its group gives way";
    EXPECT_NE(palette.GetControl("Linetype scale"), nullptr);

    // Brings the group back, and also has to happen before the section goes out of scope.
    palette.removeCustomWidget(&section);
    EXPECT_EQ(palette.findChild<QLabel*>("custom_properties_widget_0"), nullptr);
    EXPECT_NE(palette.GetControl("Start X"), nullptr);
}

TEST_F(PaletteButtons, OneEditionListsAGroupsPropertiesByNameTheWritableFirst)
{
    const CLuString product = GetLuResources()->GetProductName();
    GetLuResources()->SetProductName("Veltrane Mechanical");
    // The product's name is changed only while this palette is constructed and is put back on the
    // next line, before anything can fail. The palette must therefore have settled on its order in
    // the constructor, although its rows are built later.
    CLuPropertiesWindow sorted;
    GetLuResources()->SetProductName(product);
    sorted.resize(400, 600);
    sorted.show();
    select({lineOfLength(2)});
    sorted.ForcedUpdate();
    std::vector<std::string> geometry;
    for (const CLuCollapsibleGroupBox* group : sorted.GetGroups())
        if (group->header()->text() == " Geometry") {
            const auto* grid = qobject_cast<QGridLayout*>(group->getContentWidget()->layout());
            // Starts at row 1 and takes the name from the label's tip, as the label's own text may
            // be shortened.
            for (int row = 1; row < grid->rowCount(); ++row)
                if (QLayoutItem* item = grid->itemAtPosition(row, 0))
                    geometry.push_back(qobject_cast<QLabel*>(item->widget())->toolTip().toStdString());
        }
    ASSERT_GE(geometry.size(), 7u);
    EXPECT_EQ(std::vector(geometry.begin(), geometry.begin() + 6),
              (std::vector<std::string>{"End X", "End Y", "End Z", "Start X", "Start Y", "Start Z"}));
    // By name alone, Angle would come before End X. It stands seventh because the six coordinates
    // can be written and the angle is only read.
    EXPECT_EQ(geometry[6], "Angle") << "then those that are only read";
}

} // namespace

namespace {

using PaletteKeys = PropertiesWindow;

TEST_F(PaletteKeys, ReturnGoesOnToTheNextFieldOrBox)
{
    select({lineOfLength(2)});
    // Widgets get the keyboard focus only in an active window, so the test waits for that before
    // it relies on focusWidget.
    palette.activateWindow();
    ASSERT_TRUE(waitUntilActive(palette));
    CLuPropertiesWindowLineEdit* scale = field("Linetype scale");
    ASSERT_TRUE(scale);
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_Return);
    QWidget* now = QApplication::focusWidget();
    ASSERT_TRUE(now);
    EXPECT_NE(now, scale);
    EXPECT_TRUE(palette.isAncestorOf(now));
    // The next stop has to be something that takes a value. The type is left open, since the row
    // below may hold either a field or a box.
    EXPECT_TRUE(qobject_cast<QLineEdit*>(now) || qobject_cast<QComboBox*>(now)) << now->metaObject()->className();
}

} // namespace

namespace {

TEST_F(PaletteKeys, AFieldKeepsTheKeysOfTheApplicationsShortcuts)
{
    select({lineOfLength(2)});
    palette.activateWindow();
    ASSERT_TRUE(waitUntilActive(palette));
    int fired = 0;
    QAction shortcut(&palette);
    shortcut.setShortcut(QKeySequence("Ctrl+1"));
    // Qt offers a key to the focused widget before it fires a shortcut. A field that accepts the
    // offer keeps Ctrl+1 for itself, and so the counter stays at 0.
    shortcut.setShortcutContext(Qt::WindowShortcut);
    palette.addAction(&shortcut);
    QObject::connect(&shortcut, &QAction::triggered, [&fired] { ++fired; });
    CLuPropertiesWindowLineEdit* scale = field("Linetype scale");
    scale->setFocus();
    QTest::keyClick(scale, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 0);
    scale->clearFocus();
    QTest::keyClick(&palette, Qt::Key_1, Qt::ControlModifier);
    EXPECT_EQ(fired, 1) << "elsewhere in the palette the shortcut works";
}

} // namespace

namespace {

QString g_arrowWritten;

// A dimension's first arrowhead, chosen from a list that ends with an arrowhead of the user's own.
struct Arrowheads : PropertiesWindow {
    CLuPropertyExtensionManager& manager = *GetPropertyExtensionManager();
    // The list is named as the line's first arrowhead, or as something else when a test says so.
    inline static const char* listName = "Arrow 1";
    int provider =
        manager.AddProvider(OdDbLine::desc(), [](const OdDbObject*, CLuPropertiesContainer* container, bool) {
            auto* arrow = new CLuPropertyDescriptionImpl;
            arrow->SetName(listName);
            arrow->SetCategory("Lines & Arrows");
            arrow->SetIsDynamic(true);
            arrow->SetType(CLuPropertyTypeImpl(CLuVariant::kCollection));
            arrow->PutGetMethod([](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant&) {
                return CLuVariant(CLuVariantCollection({{0, "Closed filled"}, {1, "Custom arrow"}}, 0));
            });
            arrow->PutSetMethod(
                [](const OdDbObject*, const CLuPropertyDescription&, const CLuVariant& value, const CLuVariant&) {
                    // The question mark records a write that came without an element, which could
                    // otherwise not be told from no write at all.
                    g_arrowWritten = value.GetElement() ? QString(value.GetElement()->GetValue().GetString()) : "?";
                    return LuResult::kNormal;
                });
            container->Add(arrow);
        });
    ~Arrowheads() override
    {
        manager.RemoveProvider(provider);
        listName = "Arrow 1";
    }

    // Opens and closes the list and then takes its second row, the custom arrow. Where that row
    // opens a dialog, the test has to have arranged for it beforehand, as the dialog runs inside
    // this call.
    void chooseCustom()
    {
        auto* box = editor<CLuPropertiesWindowComboBox>(listName);
        ASSERT_TRUE(box);
        box->showPopup();
        box->hidePopup();
        box->setCurrentIndex(1);
    }
};

TEST_F(Arrowheads, ACustomArrowIsABlockChosenInADialogAndCancellingWritesNothing)
{
    drawing.addBlock("Tick");
    select({lineOfLength(2)});
    g_arrowWritten.clear();
    dialogs.operate<QDialog>([](QDialog& dialog) { dialog.reject(); });
    chooseCustom();
    // After a cancel the string must still be empty: neither a block nor the row's own text may
    // have been written.
    EXPECT_TRUE(g_arrowWritten.isEmpty());

    palette.ForcedUpdate();
    dialogs.operate<QDialog>([](QDialog& dialog) {
        auto* blocks = dialog.findChild<QComboBox*>("cBoxBlocks");
        ASSERT_TRUE(blocks);
        blocks->setCurrentIndex(blocks->findText("Tick"));
        dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
    });
    chooseCustom();
    // The setter receives the name of the chosen block and not "Custom arrow", so the dialog's
    // answer takes the place of the element.
    EXPECT_EQ(g_arrowWritten.toStdString(), "Tick");
}

TEST_F(Arrowheads, ACustomArrowOfAListThatIsNoArrowheadIsWrittenAsItIs)
{
    for (const char* name : {"Arrow 2", "arrow", "Arrowhead", "Leader arrow"}) {
        SCOPED_TRACE(name);
        listName = name;
        select({lineOfLength(2)});
        g_arrowWritten.clear();
        // Just the first two names count as arrowheads: the word "arrow" stands at the beginning
        // and by itself, in either case. "Arrowhead" runs on after it and "Leader arrow" has it at
        // the end, so their row is written as plain text and no dialog is expected.
        const bool arrowhead = std::string(name) == "Arrow 2" || std::string(name) == "arrow";
        if (arrowhead)
            dialogs.operate<QDialog>([](QDialog& dialog) { dialog.reject(); });
        chooseCustom();
        EXPECT_EQ(g_arrowWritten.toStdString(), arrowhead ? "" : "Custom arrow");
    }
}

TEST_F(Arrowheads, AGroupsHeadingShowsAnAmpersandAsItIs)
{
    select({lineOfLength(2)});
    const auto group = std::ranges::find_if(palette.GetGroups(), [](const CLuCollapsibleGroupBox* box) {
        return box->header()->text() == " Lines & Arrows";
    });
    ASSERT_NE(group, palette.GetGroups().end());
    // A single ampersand in a button's text marks a shortcut letter and disappears. The heading's
    // label has to show it, and the header's text used for finding the group has to keep it as
    // well.
    EXPECT_EQ((*group)->header()->findChild<QLabel*>("groupName")->text().toStdString(), " Lines & Arrows");
}

// The state a click leaves such a group in is the one it is built in next time.
TEST_F(Arrowheads, AGroupWithAnAmpersandIsBuiltAsItWasLastFolded)
{
    const auto linesAndArrows = [this] {
        const auto group = std::ranges::find_if(palette.GetGroups(), [](const CLuCollapsibleGroupBox* box) {
            return box->header()->text() == " Lines & Arrows";
        });
        return group != palette.GetGroups().end() ? *group : nullptr;
    };
    // Folds first and unfolds second, so both states are seen to survive a rebuild and the group
    // ends unfolded. Selecting another line is what has the groups built anew.
    for (const bool folded : {true, false}) {
        select({lineOfLength(2)});
        ASSERT_TRUE(linesAndArrows());
        if (linesAndArrows()->isCollapsed() != folded)
            linesAndArrows()->header()->toolButton()->click();
        select({lineOfLength(3)});
        ASSERT_TRUE(linesAndArrows());
        EXPECT_EQ(linesAndArrows()->isCollapsed(), folded);
    }
}

} // namespace

namespace {

/// A host frame whose command line is a field of the test's.
struct CommandLineFrame : CLuApplicationFrame {
    QWidget* GetMainWindow() const override { return nullptr; }
    // The widget that the palette is to give the keyboard to, which each test sets to its own line
    // edit before it installs the frame.
    QWidget* GetFocusWidget() const override { return line; }
    bool IsHistoryShown() const override { return false; }
    void ShowHistory(bool) override {}
    int GetVisibleHistoryLines() const override { return 1; }
    void SetStatusMessage(const CLuString&) override {}
    CLuString ChooseFile(const CLuString&, const CLuString&, const CLuString&, bool) override { return {}; }
    QLineEdit* line = nullptr;
};

/// The frame is the host's main frame while the result lives, and then the one before is again, also when a check
/// stops the test early.
[[nodiscard]] auto asTheMainFrame(CommandLineFrame& frame)
{
    // Remembers the frame in use and installs the new one. The guard returned puts the old one
    // back when it goes out of scope, so the caller has to keep it in a variable; a discarded
    // guard would undo the change at once.
    CLuApplicationFrame* before = GetLuSystemServices()->GetMainFrame();
    GetLuSystemServices()->SetMainFrame(&frame);
    return qScopeGuard([before] { GetLuSystemServices()->SetMainFrame(before); });
}

// The keyboard goes back to the command line when the pointer leaves, unless the user is typing in the palette.
TEST_F(PaletteKeys, LeavingThePaletteGivesTheKeyboardBackUnlessAFieldHasIt)
{
    QWidget window;
    auto* commandLine = new QLineEdit(&window);
    // Puts the fixture's palette into the same window as the command line. The guard below is
    // declared after the window and so runs before the window is destroyed, which would otherwise
    // take its child palette with it.
    palette.setParent(&window);
    // Also when a check stops the test early: the window would delete the fixture's palette.
    const auto takeBackThePalette = qScopeGuard([this] { palette.setParent(nullptr); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntilActive(window));
    CommandLineFrame frame;
    frame.line = commandLine;
    const auto mainFrame = asTheMainFrame(frame);
    select({lineOfLength(2)});

    field("Linetype scale")->setFocus();
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&palette, &leave);
    // A field given the focus directly counts as being in use, so the pointer's leaving does not
    // take the keyboard away from it.
    EXPECT_EQ(QApplication::focusWidget(), field("Linetype scale"));

    // A button with the focus is no typing, so here the keyboard does go to the command line.
    palette.findChild<QToolButton*>("PICKADD")->setFocus();
    QApplication::sendEvent(&palette, &leave);
    EXPECT_EQ(QApplication::focusWidget(), commandLine);

    // Return moves on to the next field while the pointer is over the palette. Leaving from there is turning to the
    // drawing, unless the user has begun typing in that field. The keypad's Enter is Return.
    for (const auto& [typed, key] : {std::pair(false, Qt::Key_Return), std::pair(false, Qt::Key_Enter),
                                     std::pair(true, Qt::Key_Return), std::pair(true, Qt::Key_Enter)}) {
        SCOPED_TRACE(typed ? "typed into" : "only reached");
        SCOPED_TRACE(key == Qt::Key_Enter ? "Enter" : "Return");
        // The attribute tells Qt's widgets that the pointer is over them. The test sets it by hand
        // because it moves no real pointer.
        palette.setAttribute(Qt::WA_UnderMouse, true);
        field("Start X")->setFocus();
        QTest::keyClick(field("Start X"), key);
        ASSERT_EQ(QApplication::focusWidget(), field("Start Y"));
        if (typed)
            QTest::keyClick(field("Start Y"), Qt::Key_5);
        QApplication::sendEvent(&palette, &leave);
        // Without typing, the field that Return has reached gives the keyboard up. A single 5
        // typed into it is enough to keep it, for Return and for the keypad's Enter alike.
        EXPECT_EQ(QApplication::focusWidget(), typed ? field("Start Y") : static_cast<QWidget*>(commandLine));
    }
    palette.setAttribute(Qt::WA_UnderMouse, false);
}

// With nothing typed, Return at the command line runs the last command again: the Return that the drafter presses
// next, still going through the palette's fields, must not (an ERASE, say). Only that one key: what they type, or a
// click, turns them to the command line.
TEST_F(PaletteKeys, TheReturnAfterThePointerLeftAFieldThatReturnReachedRunsNoCommand)
{
    QWidget window;
    auto* commandLine = new QLineEdit(&window);
    int sent = 0;
    // Counts the Returns that reach the command line, each of which would run a command in the
    // host.
    QObject::connect(commandLine, &QLineEdit::returnPressed, [&sent] { ++sent; });
    palette.setParent(&window);
    // Also when a check stops the test early: the window would delete the fixture's palette.
    const auto takeBackThePalette = qScopeGuard([this] { palette.setParent(nullptr); });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(waitUntilActive(window));
    CommandLineFrame frame;
    frame.line = commandLine;
    const auto mainFrame = asTheMainFrame(frame);
    select({lineOfLength(2)});

    // Brings about the starting point of every case here: Return moves on from Start X, the
    // pointer leaves, and the command line has the focus. The Return pressed next is the one in
    // question.
    const auto leaveFromAFieldReachedByReturn = [&] {
        palette.setAttribute(Qt::WA_UnderMouse, true);
        field("Start X")->setFocus();
        QTest::keyClick(field("Start X"), Qt::Key_Return);
        palette.setAttribute(Qt::WA_UnderMouse, false);
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&palette, &leave);
        ASSERT_EQ(QApplication::focusWidget(), commandLine);
    };
    // Through the window, as the window system delivers a key: the window has it before the command line.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        leaveFromAFieldReachedByReturn();
        // The first key is swallowed and the count stays 0; the second, the same key again,
        // arrives and makes it 1. A guard that lasted longer than one key would keep the user from
        // the command line.
        QTest::keyClick(window.windowHandle(), key);
        EXPECT_EQ(sent, 0) << "the palette's Return";
        QTest::keyClick(window.windowHandle(), key);
        EXPECT_EQ(sent, 1) << "the command line's";
        sent = 0;
    }

    leaveFromAFieldReachedByReturn();
    // A letter ends the guard at once and is itself not lost: the text reads "L" and the first
    // Return after it counts.
    QTest::keyClicks(commandLine, "L");
    QTest::keyClick(commandLine, Qt::Key_Return);
    EXPECT_EQ(commandLine->text(), "L");
    EXPECT_EQ(sent, 1) << "typed at the command line";
    commandLine->clear();
    sent = 0;

    leaveFromAFieldReachedByReturn();
    // A click says that the user has turned to the command line, so the Return after it has to get
    // through.
    QTest::mouseClick(commandLine, Qt::LeftButton);
    QTest::keyClick(commandLine, Qt::Key_Return);
    EXPECT_EQ(sent, 1) << "after a click";
    sent = 0;

    // A key that a shortcut of the window takes reaches no widget as a key press.
    int renamed = 0;
    const QShortcut shortcut(Qt::Key_F2, &window, [&renamed] { ++renamed; });
    leaveFromAFieldReachedByReturn();
    QTest::keyClick(window.windowHandle(), Qt::Key_F2);
    ASSERT_EQ(renamed, 1);
    // The guard must have noticed F2 although no widget saw it as a key press. If it still waited
    // for a key, this Return would be swallowed.
    QTest::keyClick(window.windowHandle(), Qt::Key_Return);
    EXPECT_EQ(sent, 1) << "after a shortcut";
}

} // namespace
