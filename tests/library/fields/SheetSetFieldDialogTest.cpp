/*
 * Writes a small sheet-set file to a temporary folder, ties the test drawing to it, and checks
 * what the field dialog makes of it: the lists offered, the field code, the preview and whether OK
 * is enabled. The fixture has to write the file and set the drawing's path before a dialog opens.
 * Tests then choose rows by list name or signal a click in the navigation tree, and read the
 * result back from the widgets. Some choices outlive a dialog, so several tests open a second one
 * to see what was remembered. Others start from a finished field code and expect the dialog to
 * find its way back to the same choices.
 */
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuApplicationFrame.h"
#include "kernel/services/LuPreferences.h"
#include "library/fields/FieldDialogTest.h"
#include "sdk/database/sheetsets/OdSmSheetSet.h"
#include "support/kernel/ChoosingFrame.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTreeView>

namespace {

using testing::ElementsAre;
using testing::EndsWith;
using testing::StartsWith;

// The expected values below come from this text, so a change here has to be carried into the
// tests. Sheet s-101 lies in a subset and s-900 directly in the set; view v-1 has a viewport scale
// and v-2 has none. Two tests make a second set by replacing "Harbour Office" and "set-1" in a
// copy. If either text is changed here, that replacement silently does nothing and the two files
// no longer differ in name or identifier.
const char* const kProject = R"(<?xml version="1.0"?>
<sheetset version="1" id="set-1" name="Harbour Office" description="Offices by the quay" projectNumber="P-42">
  <property name="Client">Port Authority</property>
  <subset id="arch" name="Architecture">
    <sheet id="s-101" number="A-101" title="Ground floor" drawing="plan.dxf" layout="Ground" revisionDate="2026-05-01">
      <property name="Checked">JD</property>
      <property name="Drawn by">A. Quay</property>
    </sheet>
  </subset>
  <sheet id="s-900" number="G-900" title="Cover" drawing="cover.dxf" layout="Cover"/>
  <viewgroup id="details" name="Details">
    <view id="v-1" number="1" title="Stair" sheet="s-101" viewportScale="0.02"/>
    <view id="v-2" number="2" title="Roof" sheet="s-101"/>
  </viewgroup>
</sheetset>
)";

// The workbench's sheet-set manager is loaded, and the drawing is the sheet "A-101" of a set in the test's folder.
class SheetSetField : public FieldDialogOf<WorkbenchTest> {
protected:
    // Prefix and name together give the path of plan.dxf in the test's folder, which is the
    // drawing that sheet s-101 refers to. That is what lets the CurrentDrawingSheet names find the
    // sheet.
    SheetSetField()
    {
        setPath = folder.filePath("Harbour.dst");
        QFile file(setPath);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(kProject);
        // Closing flushes the text to disk, so a dialog opened afterwards reads the whole file.
        file.close();
        // The folder's path comes without a closing slash, and the drawing's name is appended to
        // this prefix directly.
        database()->set(OdVar::DWGPREFIX, folder.path() + '/');
        database()->set(OdVar::DWGNAME, QString("plan.dxf"));
        OdSmSheetSet::setPathOfDrawing(*database(), setPath);
    }

    /// The field name of the category, for its panels to show.
    std::unique_ptr<CLuDlgField> openOn(const char* name)
    {
        // The category comes first, because the rows of tvType depend on it. The caller owns the
        // dialog, and references to its parts hold only as long as the returned pointer does.
        auto dialog = open();
        choose(*dialog, "tvCategory", "DrawingSheetSet");
        choose(*dialog, "tvType", name);
        return dialog;
    }

    static QComboBox& combo(const CLuDlgField& dialog, const char* name) { return part<QComboBox>(dialog, name); }
    static QStringList entries(const QComboBox& box)
    {
        QStringList texts;
        for (int index = 0; index < box.count(); ++index)
            texts.append(box.itemText(index));
        return texts;
    }

    /// As a click on the part of that identifier in the navigation tree.
    static void clickPart(CLuDlgField& dialog, const char* id)
    {
        // The signal is emitted with an index built from the item, so the row need not be expanded
        // or visible as it would for a real mouse click. The assertions leave only this helper
        // when they fail; the calling test goes on with the selection unchanged.
        QTreeView& tree = part<QTreeView>(dialog, "sheetNavigationTree");
        auto* model = dynamic_cast<CLuFieldSheetSetModel*>(tree.model());
        ASSERT_TRUE(model);
        CLuFieldSheetSetTreeItem* item = model->getNodeWithObjectId(id);
        ASSERT_TRUE(item) << id;
        emit tree.clicked(model->newModelIndex(item, item->itemIndexInParent()));
    }

    // The directory is removed with the fixture, and each test gets a fixture of its own, so files
    // and paths are not shared between tests.
    QTemporaryDir folder;
    QString setPath;
};

TEST_F(SheetSetField, OffersItsTwentyNamesAndThirteenPlaceholdersWithTheModule)
{
    // Only the category is chosen in this test, yet the table of placeholders is expected to be
    // filled already, before its own field name is selected.
    const auto dialog = open();
    EXPECT_TRUE(rows(*dialog, "tvCategory").contains("DrawingSheetSet"));
    choose(*dialog, "tvCategory", "DrawingSheetSet");
    const QStringList names = rows(*dialog, "tvType");
    // ElementsAre checks the order as well as the number, so a new name belongs at its
    // alphabetical place here.
    EXPECT_THAT(names, ElementsAre("CurrentDrawingSheetCategory", "CurrentDrawingSheetCustom",
                                   "CurrentDrawingSheetDescription", "CurrentDrawingSheetIssuePurpose",
                                   "CurrentDrawingSheetNumber", "CurrentDrawingSheetNumberAndTitle",
                                   "CurrentDrawingSheetRevisionDate", "CurrentDrawingSheetRevisionNumber",
                                   "CurrentDrawingSheetSet", "CurrentDrawingSheetSetCustom",
                                   "CurrentDrawingSheetSetDescription", "CurrentDrawingSheetSetProjectMilestone",
                                   "CurrentDrawingSheetSetProjectName", "CurrentDrawingSheetSetProjectNumber",
                                   "CurrentDrawingSheetSetProjectPhase", "CurrentDrawingSheetSubSet",
                                   "CurrentDrawingSheetTitle", "DrawingSheetSet", "DrawingSheetSetPlaceholder",
                                   "DrawingSheetView"));
    const QStringList placeholders = rows(*dialog, "twSheetPlaceholder");
    ASSERT_EQ(placeholders.size(), 13);
    EXPECT_EQ(placeholders.first(), "DrawingSheetNumberAndTitle");
    EXPECT_EQ(placeholders.last(), "ViewportScale");
    const QAbstractItemModel& model = *part<QTableView>(*dialog, "twSheetPlaceholder").model();
    EXPECT_FALSE(model.flags(model.index(0, 0)) & Qt::ItemIsEditable);

    // The category "All" has to include the names that the module brings, not just those of the
    // built-in categories.
    choose(*dialog, "tvCategory", "All");
    EXPECT_TRUE(rows(*dialog, "tvType").contains("CurrentDrawingSheetTitle"));
}

TEST_F(SheetSetField, ShowsThePropertiesOfTheDrawingsOwnSheet)
{
    struct Row {
        const char* name;
        const char* format;
        const char* code;
        const char* value;
    };
    // The format "(none)" leaves the \f part out of the code altogether. The revision date is
    // written under AcSm.16.2, while the other three properties here use plain AcSm.
    const Row rows[] = {
        {"CurrentDrawingSheetTitle", "Upper case", R"(%<\AcSm Sheet.Title \f "%tc1">%)", "GROUND FLOOR"},
        {"CurrentDrawingSheetRevisionDate", "(none)", R"(%<\AcSm.16.2 Sheet.RevisionDate>%)", "2026-05-01"},
        {"CurrentDrawingSheetSubSet", "(none)", R"(%<\AcSm Subset.Name>%)", "Architecture"},
        {"CurrentDrawingSheetSet", "Lower case", R"(%<\AcSm SheetSet.Name \f "%tc2">%)", "harbour office"},
    };
    const auto dialog = open();
    // One dialog serves all rows, so each step also shows that nothing clings from the one before:
    // the second row must lose the \f "%tc1" that the first row put into the code.
    for (const Row& row : rows) {
        choose(*dialog, "DrawingSheetSet", row.name, row.format);
        EXPECT_EQ(fieldString(*dialog), row.code) << row.name;
        EXPECT_EQ(preview(*dialog), row.value) << row.name;
        EXPECT_TRUE(okEnabled(*dialog)) << row.name;
    }
}

TEST_F(SheetSetField, OffersTheCustomPropertiesOfTheSheetAndOfTheSet)
{
    const auto dialog = openOn("CurrentDrawingSheetSetCustom");
    EXPECT_EQ(part<QStackedWidget>(*dialog, "stackedWidget").currentIndex(), 3);
    QComboBox& custom = combo(*dialog, "cbSheetSetCustomProp");
    EXPECT_THAT(entries(custom), ElementsAre("Client"));
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm SheetSet.Client>%)");
    EXPECT_EQ(preview(*dialog), "Port Authority");

    // The code follows the typed text even when it names nothing in the set. Only the OK button
    // tells that the field would not evaluate.
    custom.setEditText("Budget");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm SheetSet.Budget>%)");
    EXPECT_FALSE(okEnabled(*dialog)) << "the set has no such property";

    // The same box serves the sheet and the set. Changing the field name must replace "Client"
    // with the sheet's two properties and select the first, whose value the preview then shows.
    choose(*dialog, "tvType", "CurrentDrawingSheetCustom");
    EXPECT_THAT(entries(custom), ElementsAre("Checked", "Drawn by"));
    EXPECT_EQ(preview(*dialog), "JD");
    // A name with a blank is a property like any other.
    custom.setCurrentIndex(1);
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm Sheet.Drawn by>%)");
    EXPECT_EQ(preview(*dialog), "A. Quay");
    EXPECT_TRUE(okEnabled(*dialog));
}

TEST_F(SheetSetField, BuildsTheCodeOfThePartChosenInTheTree)
{
    const auto dialog = openOn("DrawingSheetSet");
    EXPECT_EQ(part<QStackedWidget>(*dialog, "stackedWidget").currentIndex(), 4);
    QComboBox& sets = combo(*dialog, "cbDwgSheetSetBrowse");
    EXPECT_THAT(entries(sets), ElementsAre("Harbour Office"));
    // The entry shows the set's name but carries the path of its file, which is what goes into the
    // field code.
    EXPECT_EQ(sets.currentData().toString(), setPath);
    // A set is addressed by its file and its identifier, not by its displayed name. The set's own
    // properties follow this prefix directly; those of a sheet, subset or view need a
    // Component("...") in between.
    const QString named = R"(Database(")" + setPath + R"(").SheetSet("set-1").)";

    // The sheet set itself is chosen first, with its own properties and then its custom ones.
    QComboBox& property = combo(*dialog, "cbSheetSetProperty");
    EXPECT_THAT(entries(property),
                ElementsAre("DrawingSheetSetName", "DrawingSheetSetDescription", "DrawingSheetSetProjectNumber",
                            "DrawingSheetSetProjectName", "DrawingSheetSetProjectPhase",
                            "DrawingSheetSetProjectMilestone", "Client"));
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm )" + named + "Name>%");
    property.setCurrentText("DrawingSheetSetProjectNumber");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm.16.2 )" + named + "ProjectNumber>%");
    EXPECT_EQ(preview(*dialog), "P-42");
    EXPECT_TRUE(part(*dialog, "checkHyperLink").isHidden()) << "no link for the set";

    // A sheet offers a link to its drawing and sheet.
    clickPart(*dialog, "s-101");
    property.setCurrentText("DrawingSheetTitle");
    QCheckBox& link = part<QCheckBox>(*dialog, "checkHyperLink");
    EXPECT_FALSE(link.isHidden());
    link.setChecked(true);
    // The link is put together from the sheet's entry in the file: "plan.dxf" is completed with
    // the folder of the set, and the layout "Ground" follows after "#,".
    EXPECT_EQ(fieldString(*dialog).toStdString(), (R"(%<\AcSm )" + named + R"(Component("s-101").Title \href ")" +
                                                   folder.filePath("plan.dxf") + R"(#,Ground##1">%)")
                                                      .toStdString());
    EXPECT_EQ(preview(*dialog), "Ground floor");
    // Emitting the click signal does not move the tree's current row by itself, so this shows that
    // the dialog moved it to the clicked part.
    EXPECT_EQ(part<QTreeView>(*dialog, "sheetNavigationTree").currentIndex().data().toString(), "A-101 - Ground floor");

    // A subset shows its name, without a property to choose.
    clickPart(*dialog, "arch");
    EXPECT_THAT(fieldString(*dialog).toStdString(), EndsWith(R"(Component("arch").Name>%)"));
    EXPECT_TRUE(property.isHidden());
    EXPECT_EQ(preview(*dialog), "Architecture");

    // A property of the drawing's own sheet needs no sheet set to choose.
    choose(*dialog, "tvType", "CurrentDrawingSheetTitle");
    // These widgets are in use while a part is chosen from the tree, so they must be hidden again
    // once the name needs no set.
    for (const char* chooser : {"lblDwgSheetSet", "cbDwgSheetSetBrowse", "Btn_BrowseSheetSet", "lblSheetSetProp",
                                "cbSheetSetProperty", "lblNavigateSheetTree", "checkHyperLink"})
        EXPECT_TRUE(part(*dialog, chooser).isHidden()) << chooser;
}

TEST_F(SheetSetField, ShowsTheScaleOfAViewInAViewportWithTheScaleFormats)
{
    const auto dialog = openOn("DrawingSheetView");
    clickPart(*dialog, "v-1");
    QComboBox& property = combo(*dialog, "cbSheetSetProperty");
    EXPECT_THAT(entries(property), ElementsAre("ViewNumberAndTitle", "ViewTitle", "ViewNumber", "ViewportScale"));
    property.setCurrentText("ViewportScale");
    // Choosing the scale swaps the whole format list and selects its first row, so that the code
    // has a scale format from the start.
    EXPECT_EQ(rows(*dialog, "tvFormat").size(), CLuFieldStrGen::scaleFormats().size());
    EXPECT_EQ(current(*dialog, "tvFormat"), CLuFieldStrGen::scaleFormats().first());
    choose(*dialog, "tvFormat", "1:#");
    EXPECT_THAT(fieldString(*dialog).toStdString(),
                testing::HasSubstr(R"(Component("v-1").ViewportScale \f "1:%lu2%ct1%qf2816")"));
    // The file gives 0.02 for this view, and 1 / 0.02 = 50.
    EXPECT_EQ(preview(*dialog), "1:50");

    // Going back to a text property must bring the text-case formats back in place of the scale
    // formats.
    property.setCurrentText("ViewTitle");
    EXPECT_EQ(rows(*dialog, "tvFormat"), CLuFieldStrGen::textCaseFormats());
    clickPart(*dialog, "v-2");
    EXPECT_FALSE(entries(property).contains("ViewportScale")) << "a view in no viewport has no scale";
}

TEST_F(SheetSetField, PreviewsThePlaceholdersOfASheetNotChosenYet)
{
    const auto dialog = openOn("DrawingSheetSetPlaceholder");
    EXPECT_EQ(part<QStackedWidget>(*dialog, "stackedWidget").currentIndex(), 5);
    choose(*dialog, "twSheetPlaceholder", "Custom");
    // With nothing typed yet, the name after the dot is simply empty.
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm ?Sheet.>%)");
    EXPECT_TRUE(part(*dialog, "checkHyperLink").isHidden());
    QLineEdit& typed = part<QLineEdit>(*dialog, "leSheetPlaceholderCustom");
    EXPECT_FALSE(typed.isHidden());
    typed.setText("Zone");
    // setText emits textChanged but not textEdited, which Qt reserves for typing by the user.
    // Without this line the dialog would not be told of the edit as it is when a user types.
    emit typed.textEdited("Zone");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm ?Sheet.Zone>%)");

    // The box is hidden while "Custom" is chosen, but its state can still be set. It shows up in
    // the code as soon as a placeholder that takes a link is selected.
    part<QCheckBox>(*dialog, "checkHyperLink").setChecked(true);
    choose(*dialog, "twSheetPlaceholder", "DrawingSheetTitle");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm ?Sheet.Title \href "?href###0">%)");
    EXPECT_EQ(preview(*dialog), "----");
    EXPECT_TRUE(okEnabled(*dialog)) << "a placeholder evaluates and keeps its value";
    // Placeholders of a view begin with ?View instead of ?Sheet, and the scale has a format at
    // once, without one being chosen.
    choose(*dialog, "twSheetPlaceholder", "ViewportScale");
    EXPECT_THAT(fieldString(*dialog).toStdString(), StartsWith(R"(%<\AcSm ?View.ViewportScale \f)"));
}

// The placeholder chosen last stands chosen in the next dialog that shows the list, also after dialogs that never
// showed it.
TEST_F(SheetSetField, OpensThePlaceholderListOnTheRowChosenLast)
{
    {
        const auto dialog = openOn("DrawingSheetSetPlaceholder");
        choose(*dialog, "twSheetPlaceholder", "DrawingSheetTitle");
        // Leaving the category before accepting means the placeholder list is no longer on view
        // when the dialog closes. The choice must be remembered all the same.
        choose(*dialog, "tvCategory", "Document");
        dialog->accept();
    }
    // This dialog comes and goes without showing the placeholder list, and must not overwrite the
    // remembered row with an empty one.
    open()->reject();
    const auto dialog = openOn("DrawingSheetSetPlaceholder");
    // openOn selects only the category and the field name, so the row found here can only be the
    // remembered one.
    EXPECT_EQ(current(*dialog, "twSheetPlaceholder"), "DrawingSheetTitle");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcSm ?Sheet.Title \href "?href###0">%)");
    EXPECT_TRUE(okEnabled(*dialog));
}

TEST_F(SheetSetField, OpensAChosenFileOnceAndRefusesOneItCannotRead)
{
    const QString other = folder.filePath("Other.dst");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The copy differs in both name and identifier, so the list and the field code can each tell
    // the two sets apart.
    file.write(QByteArray(kProject).replace("Harbour Office", "Quay Works").replace("set-1", "set-2"));
    file.close();

    const auto dialog = openOn("DrawingSheetSet");
    QComboBox& sets = combo(*dialog, "cbDwgSheetSetBrowse");
    {
        // The frame answers the file dialog with this path and records what was asked. Its block
        // ends before the frame for the damaged file is made, so the two do not overlap.
        ChoosingFrame frame(other);
        // The second click chooses the same file again and must select the existing entry, not add
        // another.
        for (int twice = 0; twice < 2; ++twice)
            part<QPushButton>(*dialog, "Btn_BrowseSheetSet").click();
        EXPECT_EQ(frame.last().title, "Open Drawing Sheet Set");
        EXPECT_EQ(frame.last().filter, "Drawing Sheet Set (*.dst)");
    }
    EXPECT_THAT(entries(sets), ElementsAre("Harbour Office", "Quay Works"));
    EXPECT_EQ(sets.currentText(), "Quay Works");
    EXPECT_THAT(fieldString(*dialog).toStdString(), testing::HasSubstr(R"(SheetSet("set-2"))"));
    // Choosing in the list shows that set's tree.
    sets.setCurrentIndex(0);
    EXPECT_THAT(fieldString(*dialog).toStdString(), testing::HasSubstr(R"(SheetSet("set-1"))"));
    EXPECT_EQ(part<QTreeView>(*dialog, "sheetNavigationTree").model()->index(0, 0).data().toString(), "Harbour Office");
    // The second set is selected again so that the refused file can be seen to leave the current
    // choice alone, rather than falling back to the first entry.
    sets.setCurrentIndex(1);

    const QString broken = folder.filePath("Broken.dst");
    QFile damaged(broken);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x01\x02 no sheet set");
    damaged.close();
    ChoosingFrame frame(broken);
    part<QPushButton>(*dialog, "Btn_BrowseSheetSet").click();
    EXPECT_EQ(sets.count(), 2);
    EXPECT_EQ(sets.currentText(), "Quay Works");

    // The set shown last is offered first by the next dialog.
    dialog->reject();
    // The dialog before was rejected, so the last set is remembered even without an accepted
    // field.
    const auto next = openOn("DrawingSheetSet");
    EXPECT_EQ(combo(*next, "cbDwgSheetSetBrowse").currentText(), "Quay Works");
}

TEST_F(SheetSetField, ListsTheSheetSetsOfEveryOpenDrawingOnce)
{
    const QString other = folder.filePath("Other.dst");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(kProject).replace("Harbour Office", "Quay Works").replace("set-1", "set-2"));
    file.close();
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* first = documents.GetActiveDocument();
    // The three added drawings cover another set, the set already known from the first drawing,
    // and no set at all. Of these only the first may add an entry, which makes two in the list.
    for (const QString& path : {other, setPath, QString()}) {
        CLuDocument* added = documents.AddDocument(CLuDatabase::Create());
        OdSmSheetSet::setPathOfDrawing(*added->GetDatabase(), path);
    }
    // The dialog is to be opened with the fixture's own drawing active, whatever adding the others
    // did to the active document.
    documents.ActivateDocument(first);

    const auto dialog = open();
    EXPECT_THAT(entries(combo(*dialog, "cbDwgSheetSetBrowse")), ElementsAre("Harbour Office", "Quay Works"));
}

TEST_F(SheetSetField, RemembersWhetherTheLinkIsAssociated)
{
    {
        // The dialog is destroyed at the end of the block without being accepted or rejected, and
        // the setting must be stored nevertheless.
        const auto dialog = open();
        EXPECT_TRUE(part<QCheckBox>(*dialog, "checkHyperLink").isChecked()) << "checked until the user says otherwise";
        part<QCheckBox>(*dialog, "checkHyperLink").setChecked(false);
    }
    // The default passed is 1, so reading 0 proves that a value was really written.
    EXPECT_EQ(GetLuSystemServices()->GetPreferences()->ReadInt("GroupDlgField", "IsSSMAssHChecked", 1), 0);
    EXPECT_FALSE(part<QCheckBox>(*open(), "checkHyperLink").isChecked());
}

TEST_F(SheetSetField, ReopensAnExistingFieldOnItsChoicesAndKeepsItsCode)
{
    const QString named = R"(Database(")" + setPath + R"(").SheetSet("set-1").)";
    const QString link = R"( \href ")" + folder.filePath("plan.dxf") + R"(#,Ground##1")";
    struct Row {
        QString code;
        const char* name;
        const char* where; ///< The list or box that shows the choice.
        const char* chosen;
    };
    // The codes stand without the %< and >% that the dialog adds around them. The name "Zone" is
    // not among the fixed placeholders, so its field has to come back as "Custom". "Drawn by"
    // appears both for the drawing's own sheet and for a named component, which must lead to
    // different field names and boxes.
    const Row rows[] = {
        {R"(\AcSm Sheet.Title \f "%tc1")", "CurrentDrawingSheetTitle", "tvFormat", "Upper case"},
        {R"(\AcSm.16.2 Sheet.RevisionDate)", "CurrentDrawingSheetRevisionDate", "tvFormat", "(none)"},
        {R"(\AcSm SheetSet.Client)", "CurrentDrawingSheetSetCustom", "cbSheetSetCustomProp", "Client"},
        {R"(\AcSm Sheet.Checked)", "CurrentDrawingSheetCustom", "cbSheetSetCustomProp", "Checked"},
        {R"(\AcSm Sheet.Drawn by)", "CurrentDrawingSheetCustom", "cbSheetSetCustomProp", "Drawn by"},
        {R"(\AcSm )" + named + R"(Component("s-101").Drawn by)", "DrawingSheetSet", "cbSheetSetProperty", "Drawn by"},
        {R"(\AcSm )" + named + R"(Component("s-101").Title)" + link, "DrawingSheetSet", "cbSheetSetProperty",
         "DrawingSheetTitle"},
        {R"(\AcSm.16.2 )" + named + "ProjectNumber", "DrawingSheetSet", "cbSheetSetProperty",
         "DrawingSheetSetProjectNumber"},
        {R"(\AcSm )" + named + R"(Component("v-1").ViewportScale \f "1:%lu2%ct1%qf2816")", "DrawingSheetView",
         "tvFormat", "1:#"},
        {R"(\AcSm ?Sheet.Title \href "?href###0")", "DrawingSheetSetPlaceholder", "twSheetPlaceholder",
         "DrawingSheetTitle"},
        {R"(\AcSm ?Sheet.Zone)", "DrawingSheetSetPlaceholder", "twSheetPlaceholder", "Custom"},
    };
    for (const Row& row : rows) {
        const std::string code = row.code.toStdString();
        const OdDbFieldPtr field = OdDbField::createObject();
        ASSERT_EQ(field->setFieldCode(row.code), eOk) << code;
        const auto dialog = open(field);
        EXPECT_TRUE(dialog->GetResultOfEditMode()) << code;
        EXPECT_EQ(current(*dialog, "tvCategory"), "DrawingSheetSet") << code;
        EXPECT_EQ(current(*dialog, "tvType"), row.name) << code;
        // Combo boxes have names beginning with "cb" and show their choice as text; the other
        // widgets are lists with a current row.
        const bool box = QByteArray(row.where).startsWith("cb");
        EXPECT_EQ(box ? combo(*dialog, row.where).currentText() : current(*dialog, row.where), row.chosen) << code;
        // The code must come back unchanged, including its version suffix and link, or merely
        // opening a field and accepting it would alter it.
        EXPECT_EQ(fieldString(*dialog).toStdString(), "%<" + code + ">%");
    }
}

// A field of another set with the same file, or of a part that neither tree of the set holds any longer, is not read
// back: the editor leaves it as it stands.
TEST_F(SheetSetField, LeavesAFieldOfAnotherSetOrOfAPartNoLongerThereUnread)
{
    const QString file = R"(Database(")" + setPath + R"(").)";
    // In each code just one thing fails to match: the first names an existing sheet under a
    // foreign set identifier, the second a missing part in the right set.
    for (const QString& code : {R"(\AcSm )" + file + R"(SheetSet("set-2").Component("s-101").Title)",
                                R"(\AcSm )" + file + R"(SheetSet("set-1").Component("s-999").Title)"}) {
        const OdDbFieldPtr field = OdDbField::createObject();
        ASSERT_EQ(field->setFieldCode(code), eOk) << code.toStdString();
        EXPECT_FALSE(open(field)->GetResultOfEditMode()) << code.toStdString();
    }
}

TEST_F(FieldDialog, HasNoSheetSetFieldsWithoutTheModule)
{
    const auto dialog = open();
    EXPECT_FALSE(rows(*dialog, "tvCategory").contains("DrawingSheetSet"));
    // The table exists in the dialog's layout either way; without the module it is given no model
    // at all, not an empty one.
    EXPECT_EQ(part<QTableView>(*dialog, "twSheetPlaceholder").model(), nullptr);
    choose(*dialog, "tvCategory", "All");
    EXPECT_FALSE(rows(*dialog, "tvType").contains("CurrentDrawingSheetTitle"));
}

} // namespace

// Leaving the tree for another category empties the format list; the sheet set's own handling must not refill it
// while its rows are being removed, which crashed the application.
TEST_F(SheetSetField, LeavesTheTreeForAnotherCategoryWithoutRefillingTheListBeingEmptied)
{
    // These three names show different pages but all offer text-case formats at first, so the same
    // steps apply to each.
    for (const char* name : {"DrawingSheetSet", "DrawingSheetView", "DrawingSheetSetPlaceholder"}) {
        const auto dialog = openOn(name);
        QTableView& list = part<QTableView>(*dialog, "tvFormat");
        QAbstractItemModel* formats = list.model();
        bool removing = false;
        int refilledWhileRemoving = 0;
        QObject::connect(formats, &QAbstractItemModel::rowsAboutToBeRemoved, [&] { removing = true; });
        QObject::connect(formats, &QAbstractItemModel::rowsRemoved, [&] { removing = false; });
        // The flag counts as 1 while rows are being removed and as 0 otherwise, so only resets in
        // the middle of a removal are counted.
        QObject::connect(formats, &QAbstractItemModel::modelAboutToBeReset, [&] { refilledWhileRemoving += removing; });
        // The list's choice follows the removal after these, so that they see a refill that it sets off.
        list.selectionModel()->setModel(nullptr);
        // Qt calls slots in the order they were connected. Detaching and attaching the model again
        // puts the selection's own connections behind the three above, so the flag is already set
        // when the selection reacts.
        list.selectionModel()->setModel(formats);
        // A selected format is needed, because removing the selected row is what makes the current
        // row change during the removal.
        choose(*dialog, "tvFormat", "Upper case");
        choose(*dialog, "tvCategory", "Date and Time");
        EXPECT_EQ(refilledWhileRemoving, 0) << name;
        // The list must also end up properly filled for the new category, so suppressing the
        // refill altogether would not pass.
        EXPECT_EQ(rows(*dialog, "tvFormat").size(), 27) << name;
        EXPECT_EQ(current(*dialog, "tvType"), "CreateDate") << name;
    }
}
