/*
 * Drives the field dialog through its widgets and checks what it offers, previews, writes and
 * reads back. Choices run from left to right through four lists, category, field name, property
 * and format, and a choice refills the lists after it. The preview label then shows a value and
 * the field string shows the code. A test that edits an existing field opens the dialog on it and
 * expects the same code back until a choice changes it. The last choices and the window position
 * outlive a dialog, and settings, product name, flags and theme are shared by the program, so
 * tests that change such a setting put it back.
 */
#include "library/fields/FieldDialogTest.h"
#include "fields/LuDBVariables.h"
#include "fields/LuDlgField.h"
#include "fields/LuDlgFieldMessageBox.h"
#include "fields/LuDlgFieldOpFilename.h"
#include "kernel/documents/LuDatabase.h"
#include "kernel/documents/LuDocumentManager.h"
#include "kernel/services/LuApplicationFlags.h"
#include "kernel/services/LuApplicationSettings.h"
#include "kernel/services/LuResources.h"
#include "kernel/services/LuSystemServices.h"
#include "notes/LuNoteFieldDialog.h"
#include "properties/model/LuPropertiesContainerImpl.h"
#include "properties/model/LuPropertyDescriptionImpl.h"
#include "properties/model/LuPropertyPEImpl.h"
#include "sdk/database/objects/OdDbSummaryInfo.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/database/tables/OdDbRegAppTableRecord.h"
#include "sdk/database/tables/OdDbSymbolTableIterator.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/curves/OdDbCircle.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/runtime/OdRxClass.h"
#include "support/kernel/DialogAnswers.h"
#include "support/kernel/DocumentTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTest>
#include <QToolButton>

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;

TEST_F(FieldDialog, OffersTheCategoriesAndTheDrawingsOwnPropertiesSortedByCodeUnits)
{
    // The fixture's drawing carries custom properties beside the standard ones, and both kinds
    // stand in one list. Sorting by code units puts capitals before small letters: "Z" is 0x5A and
    // "a" is 0x61, so "alpha" comes after "Zone".
    const auto dialog = open();
    EXPECT_THAT(rows(*dialog, "tvCategory"), ElementsAre("All", "Date and Time", "Document", "Entities", "Others"));
    choose(*dialog, "tvCategory", "Document");
    EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("Approved", "Author", "Comments", "Filename", "Filesize",
                                                     "Keywords", "LastSavedBy", "Subject", "Title", "Zone", "alpha"));
    choose(*dialog, "tvCategory", "Date and Time");
    EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("CreateDate", "Date", "PlotDate", "SaveDate"));
    choose(*dialog, "tvCategory", "All");
    // The sum is 16: the four date names and the eleven document names checked above, plus one row
    // more. Entities alone has at least Entity and Formula, so "All" is not the union of the
    // categories.
    EXPECT_EQ(rows(*dialog, "tvType").size(), 4 + 11 + 1);
}

TEST_F(FieldDialog, OffersNoOtherFieldsInTheSarvicEdition)
{
    CLuResources& resources = *GetLuResources();
    // The product name belongs to a program-wide object, so it is kept here and put back as soon
    // as the dialog exists. The checks below run under the old name again, which means that the
    // dialog must settle its edition while it opens: choosing "All" later still leaves "Command
    // Variable" out.
    const CLuString before = resources.GetProductName();
    resources.SetProductName("SARVIC Pro");
    const auto dialog = open();
    resources.SetProductName(before);
    EXPECT_FALSE(rows(*dialog, "tvCategory").contains("Others"));
    choose(*dialog, "tvCategory", "All");
    EXPECT_FALSE(rows(*dialog, "tvType").contains("Command Variable"));
}

// The application's flag word can say that the product is of no edition, whatever its name.
TEST_F(FieldDialog, TakesAProductOfNoEditionAsNeitherEditionWhateverItsName)
{
    CLuResources& resources = *GetLuResources();
    CLuApplicationFlags& flags = *GetLuApplicationFlags();
    const CLuString name = resources.GetProductName();
    const std::uint32_t word = flags.Get();
    // The rows separate the two inputs of the decision. The name is matched in any case, as
    // "sarvic Pro" shows. A flag such as kDarkTheme changes nothing, while kNoEdition overrules
    // the name, also when another bit is set beside it.
    const struct {
        const char* product;
        std::uint32_t flags;
        bool veltrane, sarvic;
    } cases[] = {
        {"Veltrane 3", 0, true, false},
        {"sarvic Pro", CLuApplicationFlags::kDarkTheme, false, true},
        {"Veltrane 3", CLuApplicationFlags::kNoEdition, false, false},
        {"Sarvic Pro", CLuApplicationFlags::kNoEdition | 1, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.product);
        resources.SetProductName(c.product);
        flags.Set(c.flags);
        EXPECT_EQ(CLuDlgField::IsItVeltrane(), c.veltrane);
        EXPECT_EQ(CLuDlgField::IsItSarvic(), c.sarvic);
    }
    // The same rule seen from the dialog: with a Sarvic name alone "Others" would be missing, but
    // with kNoEdition set it is offered. Name and flag word go back before the check, because both
    // are read by whatever opens a dialog later.
    flags.Set(CLuApplicationFlags::kNoEdition);
    resources.SetProductName("Sarvic Pro");
    const auto dialog = open();
    resources.SetProductName(name);
    flags.Set(word);
    EXPECT_TRUE(rows(*dialog, "tvCategory").contains("Others"));
}

// The formula box under the lists belongs to the formula page alone; it and the preview keep inside the window.
// Without the sheet-set module nothing of sheet sets shows, whatever is chosen.
TEST_F(FieldDialog, ShowsNothingOfSheetSetsWithoutTheirModule)
{
    const auto dialog = open();
    ASSERT_FALSE(rows(*dialog, "tvCategory").contains("DrawingSheetSet"));
    // Collects the names of the sheet-set widgets that are not hidden. isHidden() tells only of an
    // explicit hide, so it works for the children of a dialog that is not on the screen, where
    // isVisible() would be false for each of them. The check is repeated after different choices,
    // since a choice switches panels and could bring one of these widgets back.
    const auto shown = [&] {
        QStringList names;
        for (const char* name : {"lblDwgSheetSet", "lblSheetSetProp", "cbDwgSheetSetBrowse", "cbSheetSetProperty",
                                 "Btn_BrowseSheetSet", "lblNavigateSheetTree", "checkHyperLink", "lbl_SSMPlaceblocker",
                                 "lbl_SSMPlaceblocker2", "lblSheetPlaceholderCustom", "leSheetPlaceholderCustom"}) {
            if (!part(*dialog, name).isHidden())
                names.append(name);
        }
        return names;
    };
    EXPECT_THAT(shown(), ElementsAre());
    choose(*dialog, "Document", "Author", "Upper case");
    EXPECT_THAT(shown(), ElementsAre());
    choose(*dialog, "tvCategory", "Entities");
    EXPECT_THAT(shown(), ElementsAre());
}

TEST_F(FieldDialog, ShowsTheFormulaBoxOnlyWithTheFormulaPage)
{
    const auto dialog = open();
    const QWidget& box = part(*dialog, "ptextFormulaEdit");
    for (const auto& [category, name, shown] :
         {std::tuple{"Entities", "Formula", true}, std::tuple{"Document", "Author", false}}) {
        choose(*dialog, "tvCategory", category);
        choose(*dialog, "tvType", name);
        // grab() renders the dialog off the screen, and for that Qt first carries out the pending
        // layout and resize. Without it the widths below could be read before the dialog has
        // fitted the box and the preview to its size. A dialog 530 wide must leave them at most
        // 510.
        dialog->grab();
        EXPECT_EQ(!box.isHidden(), shown) << name;
        EXPECT_EQ(box.maximumWidth(), dialog->width() - 20) << name;
        EXPECT_EQ(part(*dialog, "lblPreview").maximumWidth(), dialog->width() - 20) << name;
    }
}

TEST_F(FieldDialog, GreysTheFieldStringOnlyInTheLightTheme)
{
    // The unnamed dialog lives until the end of this statement, so the reference that part() gives
    // may be used inside it but must not be kept. The other dialogs of this test are named because
    // more is asked of them.
    EXPECT_THAT(part(*open(), "lineFieldString").styleSheet().toStdString(), testing::HasSubstr("#eeeeee"));
    // The theme is a setting of the program and is read while the dialog is built. It goes back to
    // light directly after the opening, so that a failing check cannot leave later tests in the
    // dark theme.
    GetLuSystemServices()->SetDarkTheme(true);
    const auto dark = open();
    GetLuSystemServices()->SetDarkTheme(false);
    EXPECT_TRUE(part(*dark, "lineFieldString").styleSheet().isEmpty());
    EXPECT_TRUE(part(*dark, "lblDwgSheetSet").isHidden()) << "no sheet sets without their module";
}

TEST_F(FieldDialog, KeepsItsLeastSizeAndShowsTheCurrentRowOfADisabledListWithoutHighlightColours)
{
    // A style whose chosen rows fade when their view has no focus.
    const QPalette style = QApplication::palette();
    // The faded colour is set for the Inactive group only, so the Active highlight keeps the
    // style's colour and the two can be told apart. The palette belongs to the whole application
    // and is needed just while the dialog builds its lists, so it is restored before the checks.
    QPalette fading = style;
    fading.setColor(QPalette::Inactive, QPalette::Highlight, Qt::lightGray);
    QApplication::setPalette(fading);
    const auto dialog = open();
    QApplication::setPalette(style);
    EXPECT_EQ(dialog->minimumSize(), QSize(530, 600));
    for (const char* list : {"tvCategory", "tvType", "tvProperty", "tvFormat"}) {
        const QPalette palette = part(*dialog, list).palette();
        // In the Disabled group the highlight takes the colour of the background and the
        // highlighted text that of plain text. Both pairs are needed: with the first alone, the
        // current row could show light text on a light ground.
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::Highlight),
                  palette.color(QPalette::Disabled, QPalette::Base))
            << list;
        EXPECT_EQ(palette.color(QPalette::Disabled, QPalette::HighlightedText),
                  palette.color(QPalette::Disabled, QPalette::Text))
            << list;
        // Nor does the chosen row fade when the focus is in another list.
        EXPECT_EQ(palette.color(QPalette::Inactive, QPalette::Highlight),
                  palette.color(QPalette::Active, QPalette::Highlight))
            << list;
    }
}

TEST_F(FieldDialog, OffersTheFormatsOfTheValuesKind)
{
    const auto dialog = open();
    choose(*dialog, "tvCategory", "Date and Time");
    choose(*dialog, "tvType", "Date");
    const QStringList dates = rows(*dialog, "tvFormat");
    // The format list keeps an order of its own and is not sorted like the lists to its left: "%X"
    // would come before "d-MMM-yy" by code units, yet it stands last. CDATE, a system variable
    // that holds a date, offers the same number of rows.
    ASSERT_EQ(dates.size(), 27);
    EXPECT_EQ(dates.first(), "d-MMM-yy");
    EXPECT_EQ(dates.last(), "%X");
    EXPECT_FALSE(part(*dialog, "leCustomDateFormat").isHidden());
    EXPECT_EQ(part<QLineEdit>(*dialog, "leCustomDateFormat").text(), "d-MMM-yy") << "the first pattern stands chosen";
    EXPECT_TRUE(part(*dialog, "tvProperty").isHidden());

    choose(*dialog, "tvCategory", "Document");
    choose(*dialog, "tvType", "Author");
    EXPECT_THAT(rows(*dialog, "tvFormat"),
                ElementsAre("(none)", "Upper case", "Lower case", "First capital", "Title case"));
    EXPECT_TRUE(part(*dialog, "leCustomDateFormat").isHidden());
    EXPECT_FALSE(part(*dialog, "tvProperty").isHidden());
    choose(*dialog, "tvType", "Filesize");
    EXPECT_THAT(rows(*dialog, "tvFormat"), ElementsAre("Bytes", "KBytes", "MBytes"));
    choose(*dialog, "tvType", "Filename");
    EXPECT_EQ(part<QStackedWidget>(*dialog, "stackedWidget").currentIndex(), 2);
    EXPECT_THAT(rows(*dialog, "tvFormat"),
                ElementsAre("(none)", "Upper case", "Lower case", "First capital", "Title case"));
}

// The application may show a variable under a name of its own, or keep it out of the list: the field still names the
// variable, and reads back under the name shown.
TEST_F(FieldDialog, OffersTheSystemVariablesUnderTheNamesAndAsFarAsTheApplicationShowsThem)
{
    CLuApplicationSettings& settings = *GetLuApplicationSettings();
    settings.SetSysVarDisplayName("LTSCALE", "LineScale");
    settings.SetSysVarListed("CLAYER", false);
    // Puts both settings back when the test ends, also when the ASSERT further down leaves it
    // early. The settings object is shared by the program, so a name or a hidden variable left
    // behind would change the lists of other tests.
    struct Restore {
        CLuApplicationSettings& settings;
        ~Restore()
        {
            settings.SetSysVarDisplayName("LTSCALE", {});
            settings.SetSysVarListed("CLAYER", true);
        }
    } restore{settings};

    const auto dialog = open();
    choose(*dialog, "tvCategory", "Others");
    choose(*dialog, "tvType", "Command Variable");
    const QStringList offered = rows(*dialog, "tvProperty");
    EXPECT_TRUE(offered.contains("LineScale"));
    EXPECT_FALSE(offered.contains("LTSCALE"));
    EXPECT_FALSE(offered.contains("CLAYER"));
    EXPECT_TRUE(offered.contains("CECOLOR"));
    // The order follows the name shown and not the variable's own. After the common "L", "U"
    // (0x55) comes before "i" (0x69), so LUNITS precedes LineScale, although LTSCALE itself would
    // precede LUNITS.
    EXPECT_LT(offered.indexOf("LUNITS"), offered.indexOf("LineScale")) << "sorted by code unit";
    choose(*dialog, "tvProperty", "LineScale");
    choose(*dialog, "tvFormat", "Decimal");
    // The display name stays out of the code: the field carries the variable's own name, in lower
    // case. A field written this way therefore keeps working when the display name changes.
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar ltscale \f "%lu2">%)");

    const auto reopened = open(dialog->getField());
    EXPECT_TRUE(reopened->GetResultOfEditMode());
    EXPECT_EQ(current(*reopened, "tvProperty"), "LineScale");
    EXPECT_EQ(current(*reopened, "tvFormat"), "Decimal");
    // A field of a variable kept out of the list is known for one, though it has no row to be read back into.
    const OdDbFieldPtr layer = OdDbField::createObject();
    ASSERT_EQ(layer->setFieldCode(R"(\AcVar clayer)"), eOk);
    const auto unlisted = open(layer);
    EXPECT_EQ(current(*unlisted, "tvType"), "Command Variable");
    EXPECT_FALSE(unlisted->GetResultOfEditMode());

    // The lookup from shown name to own name ignores case. While LTSCALE is shown as LineScale,
    // its own name is not a shown name, so it gives an empty string and counts as unavailable.
    EXPECT_EQ(settings.GetSysVarInternalName("linescale"), "LTSCALE");
    EXPECT_EQ(settings.GetSysVarInternalName("LTSCALE"), "");
    EXPECT_FALSE(settings.IsSysVarAvailable("LTSCALE", false));
    // The second argument says whether being kept out of the list matters: the unlisted CLAYER is
    // available with false and not available with true.
    EXPECT_TRUE(settings.IsSysVarAvailable("CLAYER", false));
    EXPECT_FALSE(settings.IsSysVarAvailable("CLAYER", true));
    // The own name in another case is shown as given; no name gives the own name back.
    settings.SetSysVarDisplayName("ltscale", "LtScale");
    EXPECT_EQ(settings.GetSysVarDisplayName("LTSCALE"), "LtScale");
    EXPECT_EQ(settings.GetSysVarInternalName("LtScale"), "LTSCALE");
    settings.SetSysVarDisplayName("LTSCALE", {});
    EXPECT_EQ(settings.GetSysVarDisplayName("LTSCALE"), "LTSCALE");
    EXPECT_EQ(settings.GetSysVarInternalName("LTSCALE"), "LTSCALE");
    // A name that no variable is shown under comes back unchanged. After the display name was
    // cleared, "LineScale" is such a name, so it is returned as it is and no longer leads to
    // LTSCALE.
    EXPECT_EQ(settings.GetSysVarInternalName("LineScale"), "LineScale");
}

TEST_F(FieldDialog, OffersTheFormatsOfEachSystemVariable)
{
    // The dialog opens on the variable chosen last in the program: this test starts from one that a user chose.
    {
        const auto before = open();
        choose(*before, "tvCategory", "Others");
        choose(*before, "tvType", "Command Variable");
        choose(*before, "tvProperty", "CLAYER");
        before->accept();
    }
    const auto dialog = open();
    choose(*dialog, "tvCategory", "Others");
    choose(*dialog, "tvType", "Command Variable");
    // Every variable of the drawing, in code-unit order.
    QMap<QString, QString> dictionary;
    // The expected rows come from the same source that serves the variables elsewhere. QMap keeps
    // its keys sorted, and QString compares by code units, so keys() gives both the content and
    // the order that the list must have.
    CLuDBVariables::GetDBVariables(database(), dictionary, false, false);
    EXPECT_EQ(rows(*dialog, "tvProperty"), dictionary.keys());
    EXPECT_TRUE(rows(*dialog, "tvProperty").contains("CLAYER"));
    EXPECT_EQ(current(*dialog, "tvProperty"), "CLAYER") << "the variable chosen last stands chosen";
    // Each variable without formats follows one with formats, whose rows must go. The kinds are the list's, whatever
    // a variable stores: the extents and the times are numbers, and a variable the list lacks has none.
    const std::pair<const char*, int> variables[] = {{"LTSCALE", 7}, {"LOCKUI", 0},    {"ANGBASE", 7},
                                                     {"CLAYER", 5},  {"LASTPOINT", 0}, {"CDATE", 27},
                                                     {"EXTMAX", 7},  {"AUNITS", 0},    {"TDCREATE", 7}};
    for (const auto& [variable, formats] : variables) {
        // The dialog stays open through the loop, so the row counts also show that the earlier
        // variable's formats are cleared: LOCKUI has to go from 7 rows to 0, and CDATE from 0 to
        // 27. An empty format list is disabled as well.
        choose(*dialog, "tvProperty", variable);
        EXPECT_EQ(rows(*dialog, "tvFormat").size(), formats) << variable;
        EXPECT_EQ(part(*dialog, "tvFormat").isEnabled(), formats > 0) << variable;
    }
    choose(*dialog, "tvProperty", "ANGBASE");
    // A row's place is not its units code. This row stands at index 3, while the code written for
    // it is "%au1", so a new row must not be put in between on the assumption that index and code
    // agree.
    EXPECT_EQ(rows(*dialog, "tvFormat")[3], "Deg/min/sec");

    // Another kind of field takes the variables away.
    choose(*dialog, "tvCategory", "Document");
    choose(*dialog, "tvType", "Author");
    EXPECT_TRUE(rows(*dialog, "tvProperty").isEmpty());
}

TEST_F(FieldDialog, ReversesAListOnAHeaderClickAndKeepsTheChosenRow)
{
    const auto dialog = open();
    choose(*dialog, "tvCategory", "Document");
    choose(*dialog, "tvType", "Zone");
    QHeaderView& header = *part<QTableView>(*dialog, "tvType").horizontalHeader();
    EXPECT_TRUE(header.isSortIndicatorShown());
    // setSortIndicator() emits the signal that a click on the header causes, so the dialog sorts
    // as it would for a user. Descending is the exact reverse of the code-unit order, which brings
    // "alpha" to the top. The chosen row has moved from near the end to near the start and must be
    // followed there.
    header.setSortIndicator(0, Qt::DescendingOrder);
    EXPECT_THAT(rows(*dialog, "tvType"), ElementsAre("alpha", "Zone", "Title", "Subject", "LastSavedBy", "Keywords",
                                                     "Filesize", "Filename", "Comments", "Author", "Approved"));
    EXPECT_EQ(current(*dialog, "tvType"), "Zone");
    header.setSortIndicator(0, Qt::AscendingOrder);
    EXPECT_EQ(rows(*dialog, "tvType").first(), "Approved");
    EXPECT_EQ(current(*dialog, "tvType"), "Zone");
}

// Sorting a list changes no choice: the lists to its right keep theirs.
TEST_F(FieldDialog, KeepsTheChoicesRightOfAListSortedByItsHeader)
{
    const auto dialog = open();
    // With three values, choose() takes a category, a field name and a format; the property list
    // is passed over, as a document property has none.
    choose(*dialog, "Document", "Zone", "Upper case");
    // Both lists have others to their right that depend on them. If re-sorting were taken for a
    // new choice, the dependent lists would be refilled and "Upper case" would be lost. The code
    // is checked as well, because it is built from those choices.
    for (const char* list : {"tvType", "tvCategory"}) {
        QHeaderView& header = *part<QTableView>(*dialog, list).horizontalHeader();
        for (const Qt::SortOrder order : {Qt::DescendingOrder, Qt::AscendingOrder}) {
            header.setSortIndicator(0, order);
            EXPECT_EQ(current(*dialog, "tvCategory"), "Document") << list;
            EXPECT_EQ(current(*dialog, "tvType"), "Zone") << list;
            EXPECT_EQ(current(*dialog, "tvFormat"), "Upper case") << list;
            EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar CustomDP.Zone \f "%tc1">%)") << list;
        }
    }
}

TEST_F(FieldDialog, PreviewsTheValueAndTheCodeOfTheChoice)
{
    // The units are set before the dialog opens, and the preview of a number follows them: with
    // LUPREC at 2, the scale 2.5 reads "2.50".
    database()->set(OdVar::LUNITS, 2);
    database()->set(OdVar::LUPREC, 2);
    database()->set(OdVar::LTSCALE, 2.5);
    const auto dialog = open();
    struct Row {
        const char* category;
        const char* name;
        const char* property;
        const char* format;
        const char* value;
        const char* code;
    };
    // A null property or format means that the step is skipped, and a null value that the preview
    // is not compared, as for the file size. LASTPOINT has no format rows, yet its code carries
    // "%pt3", which shows x and y alone. CLAYER with "(none)" has no format part at all. "Zone" is
    // a custom property and gets the prefix "CustomDP." in its code.
    const Row rows[] = {
        {"Document", "Author", nullptr, "Upper case", "ADA", R"(%<\AcVar Author \f "%tc1">%)"},
        {"Document", "Zone", nullptr, "First capital", "North", R"(%<\AcVar CustomDP.Zone \f "%tc3">%)"},
        {"Document", "Filesize", nullptr, "KBytes", nullptr, R"(%<\AcVar Filesize \f "%.2f%by2">%)"},
        {"Others", "Command Variable", "LTSCALE", "Decimal", "2.50", R"(%<\AcVar ltscale \f "%lu2">%)"},
        {"Others", "Command Variable", "CLAYER", "(none)", "0", R"(%<\AcVar clayer>%)"},
        {"Others", "Command Variable", "LASTPOINT", nullptr, "0.00, 0.00", R"(%<\AcVar lastpoint \f "%pt3">%)"},
    };
    for (const Row& row : rows) {
        choose(*dialog, "tvCategory", row.category);
        choose(*dialog, "tvType", row.name);
        // The order is fixed: choosing a name refills the properties, and choosing a property
        // refills the formats. A format chosen before its property would be lost.
        if (row.property)
            choose(*dialog, "tvProperty", row.property);
        if (row.format)
            choose(*dialog, "tvFormat", row.format);
        if (row.value) {
            EXPECT_EQ(preview(*dialog), row.value) << row.code;
            EXPECT_EQ(part<QLabel>(*dialog, "lblPreview").toolTip(), row.value) << "a long value is read in full";
        }
        EXPECT_EQ(fieldString(*dialog), row.code);
        // OK must be available for each row, also for LASTPOINT, where no format can be chosen. An
        // empty format list therefore does not count as an unfinished choice.
        EXPECT_TRUE(okEnabled(*dialog)) << row.code;
    }
}

TEST_F(FieldDialog, BuildsTheFileNameFromItsOptions)
{
    // The name and its folder are set before the dialog opens, so that the preview has a known
    // file, "/plans/plan.dxf", to take apart.
    database()->set(OdVar::DWGPREFIX, "/plans/");
    database()->set(OdVar::DWGNAME, "plan.dxf");
    const auto dialog = open();
    choose(*dialog, "Document", "Filename", "(none)");
    part<QRadioButton>(*dialog, "rbFile").click();
    // The extension box starts checked, so the first click takes the extension off and the second,
    // below, puts it back. With the name alone the code is "%fn2" and the preview "plan"; with the
    // extension 4 is added, giving "%fn6".
    part<QCheckBox>(*dialog, "checkFileExtension").click();
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar Filename \f "%fn2">%)");
    EXPECT_EQ(preview(*dialog), "plan");

    choose(*dialog, "tvFormat", "Upper case");
    part<QCheckBox>(*dialog, "checkFileExtension").click();
    // The text case is written before the file-name part, and both act on the value: the name with
    // its extension, "plan.dxf", reads "PLAN.DXF". The radio button chosen earlier stays in force
    // when the format row changes.
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar Filename \f "%tc1%fn6">%)");
    EXPECT_EQ(preview(*dialog), "PLAN.DXF");
}

TEST_F(FieldDialog, KeepsATypedDatePatternWhenAnotherDateIsChosen)
{
    const auto dialog = open();
    choose(*dialog, "Date and Time", "Date", "M/d/yy");
    auto& pattern = part<QLineEdit>(*dialog, "leCustomDateFormat");
    EXPECT_EQ(pattern.text(), "M/d/yy");
    // A date shows its pattern box and the help on patterns where other fields list their properties.
    for (const char* shown : {"labelCustomDate", "leCustomDateFormat", "teHelpDate"})
        EXPECT_FALSE(part(*dialog, shown).isHidden()) << shown;
    EXPECT_TRUE(part(*dialog, "tvProperty").isHidden());
    // setText() emits textChanged but not textEdited. A dialog that listened to textEdited alone
    // would follow a user's typing and miss this call.
    pattern.setText("yyyy-MM-dd");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar Date \f "yyyy-MM-dd">%)");
    EXPECT_EQ(preview(*dialog), QDate::currentDate().toString("yyyy-MM-dd"));

    choose(*dialog, "tvType", "SaveDate");
    EXPECT_EQ(pattern.text(), "yyyy-MM-dd");
    // The pattern typed for Date is carried over to SaveDate. As the format list has a row with
    // this text, that row stands chosen too, so the box and the list agree on one pattern.
    EXPECT_EQ(current(*dialog, "tvFormat"), "yyyy-MM-dd");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar SaveDate \f "yyyy-MM-dd">%)");

    choose(*dialog, "tvCategory", "Others");
    choose(*dialog, "tvType", "Command Variable");
    for (const char* hidden : {"labelCustomDate", "leCustomDateFormat", "teHelpDate"})
        EXPECT_TRUE(part(*dialog, hidden).isHidden()) << hidden;
    EXPECT_FALSE(part(*dialog, "tvProperty").isHidden());
}

TEST_F(FieldDialog, BuildsADateVariableFromTheChosenPatternAndNotFromAnEarlierTypedOne)
{
    const auto dialog = open();
    choose(*dialog, "Date and Time", "Date", "d-MMM-yy");
    // "yy" is a pattern typed for the field Date. For a variable the box is hidden and the pattern
    // comes from the format list; code built from the box would write "yy" for CDATE instead of
    // the chosen row.
    part<QLineEdit>(*dialog, "leCustomDateFormat").setText("yy");
    choose(*dialog, "tvCategory", "Others");
    choose(*dialog, "tvType", "Command Variable");
    choose(*dialog, "tvProperty", "CDATE");
    choose(*dialog, "tvFormat", "yyyy-MM-dd");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar cdate \f "yyyy-MM-dd">%)");
    EXPECT_EQ(preview(*dialog), QDate::currentDate().toString("yyyy-MM-dd"));
}

// Adds a circle of radius 2 whose class publishes properties, so that the dialog has an object to
// pick and to read. The protocol is attached to the class and not to the one circle, which is why
// the destructor has to take it off again: it would otherwise stay for the tests that follow.
class ObjectField : public FieldDialog {
protected:
    ObjectField()
    {
        OdDbCircle::desc()->addX(CLuPropertyBase::desc(), properties);
        const OdDbCirclePtr made = OdDbCircle::createObject();
        made->setRadius(2);
        circle = drawing.add(made);
        // The view is set to a square around the origin so that the point "2,0", which the tests
        // give as their pick, lies inside it and on the circle.
        zoomTo({-5, -5}, {5, 5});
    }
    ~ObjectField() override { OdDbCircle::desc()->delX(CLuPropertyBase::desc()); }

    // Opens the circle for writing only for the length of the statement. The pointer is released
    // before the dialog or a field opens the same object to read it.
    void setRadius(double radius) { OdDbCircle::cast(circle.openObject(OdDb::kForWrite))->setRadius(radius); }

    // The initialiser here runs before the constructor's body, so the object exists when the
    // constructor attaches it to the class. Tests change it through this member, for example by
    // setting withArea before a dialog reads the properties.
    OdSmartPtr<OdRxObjectImpl<CircleProperties>> properties = OdRxObjectImpl<CircleProperties>::createObject();
    OdDbObjectId circle;
};

TEST_F(ObjectField, ReadsOnePropertyOfAnEntityByItsNameInAnyCase)
{
    properties->withArea = true;
    const OdDbEntityPtr entity = OdDbEntity::cast(circle.openObject());
    // The value is the plain text of the property, "2", without the units format that a field adds
    // when it shows "2.0000".
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(entity, "Radius"), "2");
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(entity, "tRANSPARENCY"), "ByLayer");
    // The value is read anew at each call: the entity pointer was opened before the change and
    // still gives "3". A property that is not published, a null entity and a class without the
    // protocol all give an empty text instead of an error.
    setRadius(3);
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(entity, "radius"), "3");
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(entity, "Diameter"), "");
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(nullptr, "Radius"), "");
    // A kind without the property protocol publishes nothing.
    EXPECT_EQ(CLuDlgField::GetValueOfEntity(OdDbLine::createObject(), "Radius"), "");
}

TEST_F(ObjectField, PicksTheObjectWhileHiddenAndShowsItsPropertyLive)
{
    DialogAnswers answers;
    // A pick shows the dialog twice, so two answers are queued. The first ends with the click on
    // the select button, which takes the dialog off the screen for the pick; the second begins
    // when it returns with the object. Nothing that needs the picked object may stand in the
    // first.
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Entity");
        EXPECT_FALSE(part(dialog, "Btn_SelectEntity").isHidden());
        QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        EXPECT_EQ(part<QLabel>(dialog, "labelEntityType").text(), "Circle");
        EXPECT_THAT(rows(dialog, "tvProperty"), ElementsAre("Radius"));
        EXPECT_TRUE(part(dialog, "tvProperty").isEnabled()) << "a list of one row can be clicked";
        choose(dialog, "tvProperty", "Radius");
        EXPECT_EQ(rows(dialog, "tvFormat").size(), 7);
        choose(dialog, "tvFormat", "Decimal");
        EXPECT_EQ(preview(dialog), "2.0000");
        dialog.accept();
    });
    const auto dialog = open();
    // FieldProcess copies the result into a field that exists already, so one is created first.
    // The text "2,0" answers the prompt that appears while the dialog is hidden.
    OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "2,0"), LuResult::kNormal);
    EXPECT_THAT(history(), testing::HasSubstr("Specify entity for field"));
    // The code names the object by its handle in decimal digits, hence the conversion to a number.
    // The usual hexadecimal text of a handle would not match.
    const QString handle = QString::number(static_cast<qlonglong>(circle.getHandle().value()));
    EXPECT_EQ(field->getFieldCode(OdDbField::kExpandedCode),
              R"(\AcObjProp.16.2 Object(%<\_ObjId )" + handle + R"(>%).Radius \f "%lu2")");
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "2.0000");

    setRadius(3);
    // The stored field refers to the circle and holds no fixed number, so evaluating it after the
    // change gives "3.0000". The dialog reopened below evaluates as well and previews the new
    // radius.
    ASSERT_EQ(field->evaluate(OdDbField::kOnDemand, database()), eOk);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "3.0000");

    const auto reopened = open(field);
    EXPECT_TRUE(reopened->GetResultOfEditMode());
    EXPECT_TRUE(reopened->IsEntityTypeAllowed());
    EXPECT_EQ(current(*reopened, "tvCategory"), "Entities");
    EXPECT_EQ(current(*reopened, "tvType"), "Entity");
    EXPECT_EQ(current(*reopened, "tvProperty"), "Radius");
    EXPECT_EQ(current(*reopened, "tvFormat"), "Decimal");
    EXPECT_EQ(preview(*reopened), "3.0000");
}

// Each units row of a distance writes its own units code and shows the value in those units; only a number has
// additional format options.
TEST_F(ObjectField, WritesTheUnitsOfTheChosenRowAndOffersOptionsOnlyForANumber)
{
    properties->withArea = true;
    DialogAnswers answers;
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Entity");
        QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        struct Row {
            const char* format;
            const char* code;
            const char* shown;
        };
        // The radius is 2 in all rows, so differences in the text come from the units alone.
        // "Current units" writes "%lu6" and follows the drawing, which shows decimals here.
        // Architectural and engineering keep the zero feet, as in 0'-2", while fractional shows a
        // bare "2".
        for (const Row& row : {Row{"Current units", "%lu6", "2.0000"}, Row{"Decimal", "%lu2", "2.0000"},
                               Row{"Architectural", "%lu4", "0'-2\""}, Row{"Engineering", "%lu3", "0'-2.0000\""},
                               Row{"Fractional", "%lu5", "2"}, Row{"Scientific", "%lu1", "2.0000E+00"}}) {
            choose(dialog, "tvProperty", "Radius");
            choose(dialog, "tvFormat", row.format);
            EXPECT_THAT(fieldString(dialog).toStdString(),
                        testing::EndsWith(std::string(".Radius \\f \"") + row.code + "\">%"))
                << row.format;
            EXPECT_EQ(preview(dialog).toStdString(), row.shown) << row.format;
            EXPECT_TRUE(part(dialog, "Btn_AddFormat").isEnabled()) << row.format;
        }
        choose(dialog, "tvProperty", "Transparency");
        // Transparency is a text, so the additional options for numbers do not apply and the
        // button must go off again after the Radius rows had it on.
        EXPECT_FALSE(part(dialog, "Btn_AddFormat").isEnabled());
        dialog.reject();
    });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    EXPECT_EQ(ask([&] { return CLuDlgField::FieldProcess(*dialog, field); }, "2,0"), QDialog::Rejected);
}

// Another drawing became active while the dialog was open: nothing can be picked for this one, so the dialog comes
// back at once instead of asking for ever.
TEST_F(ObjectField, ComesBackWhenThereIsNothingToPickIn)
{
    CLuDocumentManager& documents = *GetLuSystemServices()->GetDocuments();
    CLuDocument* other = nullptr;
    DialogAnswers answers;
    answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        choose(dialog, "tvCategory", "Entities");
        choose(dialog, "tvType", "Entity");
        // The second drawing is made inside the first answer, after the dialog has opened for the
        // test's own drawing. Made earlier, it would already be active when the dialog starts and
        // the case would not arise.
        other = documents.AddDocument(CLuDatabase::Create());
        documents.ActivateDocument(other);
        QTest::mouseClick(&part<QToolButton>(dialog, "Btn_SelectEntity"), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) { dialog.reject(); });
    const auto dialog = open();
    OdDbFieldPtr field = OdDbField::createObject();
    // No input is prepared here, because no prompt may appear. The dialog returns straight to the
    // second answer, which rejects it.
    EXPECT_EQ(CLuDlgField::FieldProcess(*dialog, field), QDialog::Rejected);
    ASSERT_TRUE(other);
    // Closes the extra drawing and makes the fixture's own active again, so that the rest of the
    // fixture finds the document it started with.
    documents.CloseDocument(other);
    documents.ActivateDocument(document);
}

// The entity row and the additional format button come and go together; the button works only with an entity.
TEST_F(ObjectField, ShowsTheEntityPanelsAndEnablesTheOptionsOnlyForAPickedEntity)
{
    // Lists the entity widgets that are not hidden, in the fixed order of this array, so the
    // expectations can compare whole lists and notice a widget that shows when it should not.
    const auto shownOf = [](const CLuDlgField& dialog) {
        QStringList shown;
        for (const char* name : {"Btn_AddFormat", "Btn_SelectEntity", "labelEntityType", "labelEntity"}) {
            if (!part(dialog, name).isHidden())
                shown.append(name);
        }
        return shown;
    };
    const auto fresh = open();
    // Showing the entity row brings the format button along, but it stays disabled because no
    // entity is picked. PanelAddOptional, further down, governs the button alone. Shown and
    // enabled are therefore two separate states.
    fresh->PanelEntitySelect(true);
    EXPECT_THAT(shownOf(*fresh), ElementsAre("Btn_AddFormat", "Btn_SelectEntity", "labelEntityType", "labelEntity"));
    EXPECT_FALSE(part(*fresh, "Btn_AddFormat").isEnabled());
    fresh->PanelEntitySelect(false);
    EXPECT_THAT(shownOf(*fresh), ElementsAre());
    fresh->PanelAddOptional(true);
    EXPECT_THAT(shownOf(*fresh), ElementsAre("Btn_AddFormat"));
    EXPECT_FALSE(part(*fresh, "Btn_AddFormat").isEnabled());

    OdDbFieldPtr field;
    OdString additional;
    OdString value;
    // Builds a field on the circle without a dialog. The pointer is null on entry and refers to
    // the new field afterwards, and the formatted value comes back through the last text argument.
    ASSERT_EQ(CLuDlgField::setFieldForEntity(field, circle, "Radius", CLuFieldStrGen::eObjDecimal, additional, value,
                                             database()),
              eOk);
    const auto picked = open(field);
    picked->PanelAddOptional(false);
    EXPECT_THAT(shownOf(*picked), ElementsAre("Btn_SelectEntity", "labelEntityType", "labelEntity"));
    picked->PanelAddOptional(true);
    EXPECT_TRUE(part(*picked, "Btn_AddFormat").isEnabled());
    // A field name of another category puts the entity row away.
    choose(*picked, "tvCategory", "Document");
    EXPECT_THAT(shownOf(*picked), ElementsAre());
    choose(*picked, "tvCategory", "Entities");
    choose(*picked, "tvType", "Entity");
    // The picked entity outlives the change to another category and back: the row returns and the
    // button is enabled at once, without a second pick.
    EXPECT_THAT(shownOf(*picked), ElementsAre("Btn_AddFormat", "Btn_SelectEntity", "labelEntityType", "labelEntity"));
    EXPECT_TRUE(part(*picked, "Btn_AddFormat").isEnabled());
}

TEST_F(ObjectField, ReopensOnAnErasedObjectWithTheStoredCodeAndAWarning)
{
    OdDbFieldPtr field;
    OdString additional;
    OdString value;
    ASSERT_EQ(CLuDlgField::setFieldForEntity(field, circle, "Radius", CLuFieldStrGen::eObjDecimal, additional, value,
                                             database()),
              eOk);
    EXPECT_EQ(value, "2.0000");
    // The code is taken before the circle is erased, because the dialog must show this stored code
    // unchanged: nothing can be built anew from an object that is gone.
    const QString code = field->getFieldCode(OdDbField::kExpandedCode);
    circle.openObject(OdDb::kForWrite)->erase();

    const auto dialog = open(field);
    // Reading the field back succeeds although its object is erased; only the entity itself is
    // reported as not allowed. The two results must be kept apart, as a caller that looks at the
    // first alone would miss the erased object.
    EXPECT_TRUE(dialog->GetResultOfEditMode());
    EXPECT_FALSE(dialog->IsEntityTypeAllowed());
    EXPECT_EQ(preview(*dialog), "The entity referenced by the field has been erased.");
    EXPECT_EQ(fieldString(*dialog), code);
    EXPECT_FALSE(part(*dialog, "labelWarning").isHidden());

    // The notice is pending until the dialog is shown or told that it was seen; a seen or absent one stays so.
    EXPECT_EQ(dialog->erasedEntityNotice(), 1);
    dialog->getMessage();
    EXPECT_EQ(dialog->erasedEntityNotice(), 2);
    dialog->getMessage();
    EXPECT_EQ(dialog->erasedEntityNotice(), 2);
    const auto shown = open(field);
    ASSERT_EQ(shown->erasedEntityNotice(), 1);
    shown->StartActiveWidgetUpdate();
    EXPECT_EQ(shown->erasedEntityNotice(), 2);
    const auto fresh = open();
    fresh->getMessage();
    EXPECT_EQ(fresh->erasedEntityNotice(), 0);
    EXPECT_TRUE(fresh->IsEntityTypeAllowed()) << "a new field names no object yet";
    // The warning goes with the next field name chosen.
    choose(*dialog, "tvType", "Formula");
    EXPECT_TRUE(part(*dialog, "labelWarning").isHidden());
}

// The drawing unit is the inch: an area in architectural or engineering units shows in square feet, and reopens so.
TEST_F(ObjectField, ShowsAnAreaInArchitecturalUnitsInSquareFeet)
{
    properties->withArea = true;
    // The radius is chosen to give an area of 144: pi times the square of 12 / sqrt(pi) is 12 *
    // 12. That is one square foot in inches, and the factor in the code, 0.0069444444444444, is 1
    // / 144, so the preview reads 1.0000.
    setRadius(12 / std::sqrt(M_PI));
    OdDbFieldPtr field;
    OdString additional;
    OdString value;
    ASSERT_EQ(CLuDlgField::setFieldForEntity(field, circle, "Area", CLuFieldStrGen::eObjDecimal, additional, value,
                                             database()),
              eOk);
    // Takes the first three words of the code, up to and including ".Area". The object reference
    // contains a space of its own, which is why two words would be too few; the fourth word begins
    // the format part.
    const QString object = field->getFieldCode(OdDbField::kExpandedCode).section(' ', 0, 2);
    const auto dialog = open(field);
    ASSERT_EQ(current(*dialog, "tvProperty"), "Area");
    for (const char* units : {"Architectural", "Engineering"}) {
        choose(*dialog, "tvFormat", units);
        EXPECT_EQ(fieldString(*dialog), "%<" + object + R"( \f "%lu2%ps[, SQ. FT.]%ct8[0.0069444444444444]">%)");
        EXPECT_EQ(preview(*dialog), "1.0000 SQ. FT.") << units;
    }
    // Both unit rows write the same code, so a reopened field cannot tell which one was chosen.
    // The loop ended on Engineering, yet Architectural stands chosen; the code stays the same
    // either way.
    const auto reopened = open(dialog->getField());
    EXPECT_EQ(current(*reopened, "tvFormat"), "Architectural");
    EXPECT_EQ(fieldString(*reopened), fieldString(*dialog));

    // Going back to Decimal has to remove the suffix and the factor together. A factor left behind
    // would show 1.0000 for an area of 144.
    choose(*reopened, "tvFormat", "Decimal");
    EXPECT_EQ(fieldString(*reopened), "%<" + object + R"( \f "%lu2">%)");
    EXPECT_EQ(preview(*reopened), "144.0000");
}

// What a field was read with and no choice of the dialog writes, a precision of current units say, stays until a
// choice or the field's options change.
TEST_F(ObjectField, KeepsTheCodesItWasReadWithUntilAChoiceOrItsOptionsChange)
{
    const QString object = R"(\AcObjProp.16.2 Object(%<\_ObjId )" +
                           QString::number(static_cast<qlonglong>(circle.getHandle().value())) + R"(>%).Radius)";
    // Makes a field with the given format and opens the dialog on it. The object's id is stored as
    // data beside the code, so that the dialog can find the circle as well as its handle in the
    // text.
    const auto reading = [&](const QString& format) {
        const OdDbFieldPtr field = OdDbField::createObject();
        EXPECT_EQ(field->setFieldCode(OdString(object + R"( \f ")" + format + '"')), eOk);
        field->setData("ObjectPropertyId", circle);
        return open(field);
    };
    for (const auto& [format, row] : {std::pair("%lu6%pr2", "Current units"), std::pair("%lu2%pr3", "Decimal")}) {
        const auto dialog = reading(format);
        EXPECT_EQ(current(*dialog, "tvFormat").toStdString(), row);
        EXPECT_EQ(fieldString(*dialog), "%<" + object + R"( \f ")" + format + R"(">%)");
    }
    // 2.125 can be held exactly in binary, so "2.13" shows a true half being rounded up at two
    // decimals and does not depend on an inexact last digit.
    setRadius(2.125);
    const auto dialog = reading("%lu6%pr2");
    EXPECT_EQ(preview(*dialog), "2.13");
    choose(*dialog, "tvFormat", "Scientific");
    choose(*dialog, "tvFormat", "Current units");
    EXPECT_EQ(fieldString(*dialog), "%<" + object + R"( \f "%lu6%pr2">%)") << "the choice it was read with";

    DialogAnswers answers;
    // Accepting the options without a change is enough to drop "%pr2": from then on the dialog
    // writes the options it holds itself, and what the field was read with is given up.
    answers.operate<CLuDlgFieldOpFilename>([](CLuDlgFieldOpFilename& options) { options.accept(); });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat"), Qt::LeftButton);
    EXPECT_EQ(fieldString(*dialog), "%<" + object + R"( \f "%lu6">%)") << "options of the dialog's own";

    // Trailing zeros suppressed go with the decimal rows, not with feet and inches.
    answers.operate<CLuDlgFieldOpFilename>([](CLuDlgFieldOpFilename& options) {
        options.findChild<QCheckBox*>("checkBoxTrailing")->setChecked(true);
        options.accept();
    });
    QTest::mouseClick(&part<QPushButton>(*dialog, "Btn_AddFormat"), Qt::LeftButton);
    // One option, three rows: "%zs8" is added for current units and for decimal but left out for
    // architectural. The option is kept meanwhile, for Decimal, chosen after Architectural, has it
    // again.
    for (const auto& [row, format] : {std::pair("Current units", "%lu6%zs8"), std::pair("Architectural", "%lu4"),
                                      std::pair("Decimal", "%lu2%zs8")}) {
        choose(*dialog, "tvFormat", row);
        EXPECT_EQ(fieldString(*dialog), "%<" + object + R"( \f ")" + format + R"(">%)") << row;
    }
}

// A transparency shows as text: a field read back with a units format stands on the text case in that place.
TEST_F(ObjectField, ReadsATransparencyWithAUnitsFormatBackAsItsTextCase)
{
    properties->withArea = true;
    const OdDbFieldPtr field = OdDbField::createObject();
    const QString handle = QString::number(static_cast<qlonglong>(circle.getHandle().value()));
    ASSERT_EQ(field->setFieldCode(R"(\AcObjProp.16.2 Object(%<\_ObjId )" + handle + R"(>%).Transparency \f "%lu2")"),
              eOk);
    field->setData("ObjectPropertyId", circle);
    const auto dialog = open(field);
    EXPECT_TRUE(dialog->GetResultOfEditMode());
    EXPECT_EQ(current(*dialog, "tvProperty"), "Transparency");
    EXPECT_THAT(rows(*dialog, "tvFormat"),
                ElementsAre("(none)", "Upper case", "Lower case", "First capital", "Title case"));
    // Counting "(none)" as 0, "Lower case" is row 2, the number in "%lu2". The preview goes
    // through the same row, so the published "ByLayer" is shown as "bylayer".
    EXPECT_EQ(current(*dialog, "tvFormat"), "Lower case");
    EXPECT_EQ(preview(*dialog), "bylayer");
}

TEST(FieldMessageBox, ShowsTheFieldStringItWasGivenReadOnlyAndClosesWithOk)
{
    QString code = R"(%<\AcObjProp.16.2 Object(%<\_ObjId 42>%).Radius>%)";
    CLuDlgFieldMessageBox box(nullptr, code);
    EXPECT_EQ(box.windowTitle(), "Field");
    const auto& shown = *box.findChild<QPlainTextEdit*>("lineFieldString");
    EXPECT_EQ(shown.toPlainText(), code);
    EXPECT_TRUE(shown.isReadOnly());
    EXPECT_EQ(box.findChild<QLabel*>("label")->text(), "The entity referenced by the field has been erased.");
    QDialogButtonBox& buttons = *box.findChild<QDialogButtonBox*>("buttonBox");
    EXPECT_EQ(buttons.buttons().size(), 1);
    // The answer is queued before exec(), which blocks until the box closes. Nothing after exec()
    // could press the button for it.
    DialogAnswers answers;
    answers.operate<CLuDlgFieldMessageBox>([](CLuDlgFieldMessageBox& shownBox) {
        QTest::mouseClick(shownBox.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok),
                          Qt::LeftButton);
    });
    EXPECT_EQ(box.exec(), QDialog::Accepted);
}

TEST_F(FieldDialog, OpensAgainOnTheLastCategoryAndFieldName)
{
    {
        const auto first = open();
        choose(*first, "Document", "Title", "Title case");
        first->accept();
    }
    const auto second = open();
    EXPECT_EQ(current(*second, "tvCategory"), "Document");
    EXPECT_EQ(current(*second, "tvType"), "Title");
    second->reject();

    // A variable inserted again and again is offered again, with its format.
    {
        const auto third = open();
        choose(*third, "tvCategory", "Others");
        choose(*third, "tvType", "Command Variable");
        choose(*third, "tvProperty", "SNAPANG");
        choose(*third, "tvFormat", "Decimal degrees");
        third->accept();
    }
    const auto fourth = open();
    EXPECT_EQ(current(*fourth, "tvProperty"), "SNAPANG");
    // The format is remembered with the variable, so the new dialog is complete as it opens: its
    // code can be read without a single choice.
    EXPECT_EQ(current(*fourth, "tvFormat"), "Decimal degrees");
    EXPECT_EQ(fieldString(*fourth), R"(%<\AcVar snapang \f "%au0">%)");
}

// A variable chosen again, in this dialog or a later one, comes with the format chosen for it last; one chosen for the
// first time starts on the first format.
TEST_F(FieldDialog, OffersAVariableWithTheFormatChosenForItLast)
{
    {
        const auto first = open();
        choose(*first, "tvCategory", "Others");
        choose(*first, "tvType", "Command Variable");
        choose(*first, "tvProperty", "DIMSCALE");
        choose(*first, "tvFormat", "Engineering");
        // The first dialog is cancelled, and still the second one opens on the system variables
        // and knows DIMSCALE's format. The choices are thus remembered without an OK; only the
        // field is not written.
        first->reject();
    }
    const auto second = open();
    choose(*second, "tvProperty", "CHAMFERA");
    EXPECT_EQ(current(*second, "tvFormat"), "(none)");
    choose(*second, "tvProperty", "DIMSCALE");
    EXPECT_EQ(current(*second, "tvFormat"), "Engineering");
    EXPECT_EQ(fieldString(*second), R"(%<\AcVar dimscale \f "%lu3">%)");
}

// An existing field comes back with the rows that build its code again.
TEST_F(FieldDialog, ReadsAnExistingFieldBackIntoItsRows)
{
    struct Row {
        const char* code;
        const char* category;
        const char* name;
        const char* property;
        const char* format;
    };
    // The codes are compared as whole texts after a round trip, so order and escapes count, such
    // as "\," for a comma inside a prefix. An empty format means that no row stands chosen. A
    // point read without a format stays without one, whereas a point newly chosen in the dialog is
    // written with "%pt3".
    const Row rows[] = {
        {R"(\AcVar Author \f "%tc4")", "Document", "Author", "", "Title case"},
        {R"(\AcVar Filesize \f "%.2f%by2")", "Document", "Filesize", "", "KBytes"},
        {R"(\AcVar Filesize \f "%.2f%by3")", "Document", "Filesize", "", "MBytes"},
        {R"(\AcVar CustomDP.Zone \f "%tc1")", "Document", "Zone", "", "Upper case"},
        {R"(\AcVar SaveDate \f "yyyy-MM-dd")", "Date and Time", "SaveDate", "", "yyyy-MM-dd"},
        {R"(\AcVar Filename \f "%tc1%fn6")", "Document", "Filename", "", "Upper case"},
        {R"(\AcVar ltscale \f "%lu4")", "Others", "Command Variable", "LTSCALE", "Architectural"},
        {R"(\AcVar angbase \f "%au1")", "Others", "Command Variable", "ANGBASE", "Deg/min/sec"},
        // Codes that no row writes stay while the row that was read back stays chosen.
        {R"(\AcVar ltscale \f "%lu2%pr3")", "Others", "Command Variable", "LTSCALE", "Decimal"},
        {R"(\AcVar Author \f "%tc1%ps[By \,,.]")", "Document", "Author", "", "Upper case"},
        {R"(\AcVar Author \f "%ps[By ,]")", "Document", "Author", "", "(none)"},
        // A point offers no format rows: whatever format it was read with is its own.
        {R"(\AcVar lastpoint \f "%lu2%pt7")", "Others", "Command Variable", "LASTPOINT", ""},
        {R"(\AcVar lastpoint)", "Others", "Command Variable", "LASTPOINT", ""},
    };
    for (const Row& row : rows) {
        const OdDbFieldPtr field = OdDbField::createObject();
        ASSERT_EQ(field->setFieldCode(row.code), eOk);
        const auto dialog = open(field);
        EXPECT_TRUE(dialog->GetResultOfEditMode()) << row.code;
        EXPECT_EQ(current(*dialog, "tvCategory"), row.category) << row.code;
        EXPECT_EQ(current(*dialog, "tvType"), row.name) << row.code;
        EXPECT_EQ(current(*dialog, "tvProperty"), row.property) << row.code;
        EXPECT_EQ(current(*dialog, "tvFormat"), row.format) << row.code;
        EXPECT_EQ(fieldString(*dialog), QString("%<") + row.code + ">%");
    }
}

// Another row writes its own codes alone: what the field held besides its row is the field's as it was read.
TEST_F(FieldDialog, DropsTheCodesOfAVariableThatNoRowWritesOnlyWhenAnotherRowIsChosen)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    ASSERT_EQ(field->setFieldCode(R"(\AcVar ltscale \f "%lu2%pr3")"), eOk);
    const auto dialog = open(field);
    // The scale is 1 in this drawing, and "%pr3" gives it three decimals.
    EXPECT_EQ(preview(*dialog), "1.000");
    choose(*dialog, "tvFormat", "Scientific");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar ltscale \f "%lu1">%)");
    // The extra codes belong to the variable and row that were read. Scientific is written alone,
    // the return to Decimal brings "%pr3" back, and another variable leaves it behind.
    choose(*dialog, "tvFormat", "Decimal");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar ltscale \f "%lu2%pr3">%)");
    choose(*dialog, "tvProperty", "LUPREC");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar luprec>%)");

    // A point's format goes with it: another point is written as a point always is.
    ASSERT_EQ(field->setFieldCode(R"(\AcVar lastpoint \f "%lu2%pt7")"), eOk);
    const auto point = open(field);
    choose(*point, "tvProperty", "SNAPBASE");
    EXPECT_EQ(fieldString(*point), R"(%<\AcVar snapbase \f "%pt3">%)");
}

TEST_F(FieldDialog, ReadsBackTheFileNameOptions)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    // "%fn3" is the path and the file name without the extension. It sets the radio button and the
    // check box separately, and the two together must give 3 again. The extension would add 4.
    field->setFieldCode(R"(\AcVar Filename \f "%fn3")");
    const auto dialog = open(field);
    EXPECT_TRUE(part<QRadioButton>(*dialog, "rbPathAndFile").isChecked());
    EXPECT_FALSE(part<QCheckBox>(*dialog, "checkFileExtension").isChecked());
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar Filename \f "%fn3">%)");
}

TEST_F(FieldDialog, ReadsBackADatePatternThatNoRowHas)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(R"(\AcVar SaveDate \f "yyyy")");
    const auto dialog = open(field);
    EXPECT_TRUE(dialog->GetResultOfEditMode());
    // With no matching row, the text box is the only widget that holds the pattern, and the code
    // has to be built from it.
    EXPECT_EQ(part<QLineEdit>(*dialog, "leCustomDateFormat").text(), "yyyy");
    EXPECT_EQ(fieldString(*dialog), R"(%<\AcVar SaveDate \f "yyyy">%)");
}

TEST_F(FieldDialog, LeavesTheFieldsItCannotReadBackAlone)
{
    // Three ways to be unreadable: a custom property that this drawing does not have, a sheet-set
    // code while no sheet-set category is offered, and a code of an unknown kind. The dialog still
    // opens, but it reports the failure and leaves the field's own code untouched.
    for (const char* code : {R"(\AcVar CustomDP.Budget)", R"(\AcSm ?Sheet.Title)", R"(\AcOther Thing)"}) {
        const OdDbFieldPtr field = OdDbField::createObject();
        field->setFieldCode(code);
        const auto dialog = open(field);
        EXPECT_FALSE(dialog->GetResultOfEditMode()) << code;
        EXPECT_EQ(field->getFieldCode(OdDbField::kExpandedCode), code);
    }
}

// The note editor edits the field under the caret only where the dialog can read it back; the dialog then writes
// into that same field.
TEST_F(FieldDialog, OpensForTheNoteEditorOnlyOnAFieldItCanReadBack)
{
    bool shown = false;
    DialogAnswers answers;
    // One answer is queued for two calls. The second call must return without showing a dialog,
    // since there is no answer left for it; it gives nullopt, which differs from both an accepted
    // and a cancelled dialog.
    answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        shown = true;
        EXPECT_EQ(current(dialog, "tvType"), "Author");
        choose(dialog, "tvFormat", "Upper case");
        dialog.accept();
    });
    OdDbFieldPtr readable = OdDbField::createObject();
    readable->setFieldCode(R"(\AcVar Author)");
    EXPECT_EQ(RunNoteFieldDialog(nullptr, readable, true, CLuDlgField::eModeNormal), LuResult::kNormal);
    EXPECT_TRUE(shown);
    EXPECT_EQ(readable->getFieldCode(OdDbField::kExpandedCode), R"(\AcVar Author \f "%tc1")");

    OdDbFieldPtr unreadable = OdDbField::createObject();
    unreadable->setFieldCode(R"(\AcOther Thing)");
    EXPECT_EQ(RunNoteFieldDialog(nullptr, unreadable, true, CLuDlgField::eModeNormal), std::nullopt);
    EXPECT_EQ(unreadable->getFieldCode(OdDbField::kExpandedCode), R"(\AcOther Thing)");
}

TEST_F(FieldDialog, CopiesTheAcceptedFieldIntoTheEditorsFieldAndLeavesItOnCancel)
{
    DialogAnswers answers;
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "Document", "Author", "Upper case");
        QTest::mouseClick(part<QDialogButtonBox>(dialog, "buttonBox").button(QDialogButtonBox::Ok), Qt::LeftButton);
    });
    answers.operate<CLuDlgField>([](CLuDlgField& dialog) {
        choose(dialog, "Document", "Title", "(none)");
        dialog.reject();
    });

    OdDbFieldPtr destination = OdDbField::createObject();
    // The same destination goes through both dialogs. The accepted one sets its code, its
    // evaluated text and automatic evaluation; the cancelled one chose Title and must leave the
    // Author code of the first in place.
    const auto accepted = open();
    EXPECT_EQ(CLuDlgField::FieldProcess(*accepted, destination), LuResult::kNormal);
    EXPECT_EQ(destination->getFieldCode(OdDbField::kExpandedCode), R"(\AcVar Author \f "%tc1")");
    EXPECT_EQ(destination->getFieldCode(OdDbField::kEvaluatedText), "ADA");
    EXPECT_EQ(destination->evaluationOption(), OdDbField::kAutomatic);

    const auto cancelled = open();
    EXPECT_EQ(CLuDlgField::FieldProcess(*cancelled, destination), QDialog::Rejected);
    EXPECT_EQ(destination->getFieldCode(OdDbField::kExpandedCode), R"(\AcVar Author \f "%tc1")");
}

// A field that carries a hyperlink brings the hyperlink's application into the drawing on OK, once; the copy
// itself does not carry the link.
TEST_F(FieldDialog, RegistersTheHyperlinkApplicationForAnAcceptedFieldThatCarriesALink)
{
    // Opens the table anew at each call, so the answer reflects what the latest dialog has done to
    // the drawing.
    const auto registered = [this] {
        return OdDbRegAppTable::cast(database()->getRegAppTableId().openObject())->has("PE_URL");
    };
    ASSERT_FALSE(registered());
    // The order matters, because a registration stays in the drawing. The field without a link
    // comes first and shows that OK alone registers nothing, the second brings the application in,
    // and the third meets it already there.
    for (const bool linked : {false, true, true}) {
        DialogAnswers answers;
        answers.operate<CLuDlgField>([linked](CLuDlgField& dialog) {
            choose(dialog, "Document", "Author", "Upper case");
            if (linked)
                dialog.getField()->setXData(OdResBufBuilder()
                                                .add(OdResBuf::kDxfRegAppName, "PE_URL")
                                                .add(OdResBuf::kDxfXdAsciiString, "https://example.org/")
                                                .first());
            dialog.accept();
        });
        OdDbFieldPtr destination = OdDbField::createObject();
        const auto dialog = open();
        ASSERT_EQ(CLuDlgField::FieldProcess(*dialog, destination), LuResult::kNormal);
        EXPECT_EQ(registered(), linked);
        EXPECT_FALSE(destination->xData("PE_URL"));
    }
    // has() cannot tell one record from two, so the table is walked and the records with this name
    // are counted. A comparison adds 1 when it is true and 0 otherwise.
    int records = 0;
    for (OdDbSymbolTableIteratorPtr each =
             OdDbRegAppTable::cast(database()->getRegAppTableId().openObject())->newIterator();
         !each->done(); each->step())
        records += OdDbRegAppTableRecord::cast(each->getRecord())->getName() == "PE_URL";
    EXPECT_EQ(records, 1);
}

TEST_F(FieldDialog, ACopyThatFailsLeavesTheDestinationAsItWas)
{
    const OdDbFieldPtr source = OdDbField::createObject();
    source->setFieldCode(R"(\AcVar CustomDP.Budget)");
    OdDbFieldPtr destination = OdDbField::createObject();
    destination->setFieldCode(R"(\AcVar Author)");
    // A successful copy sets the evaluation to automatic, so the destination starts with another
    // option. That way a copy that changed the option before it failed would be noticed.
    destination->setEvaluationOption(OdDbField::kOnDemand);
    EXPECT_NE(CLuDlgField::copyField(source, destination), eOk);
    EXPECT_EQ(destination->getFieldCode(OdDbField::kExpandedCode), R"(\AcVar Author)");
    EXPECT_EQ(destination->evaluationOption(), OdDbField::kOnDemand);

    OdDbFieldPtr none;
    // A null destination is refused with an error; copyField does not create a field for it.
    EXPECT_EQ(CLuDlgField::copyField(source, none), eNullEntityPointer);
}

// Each kind of field takes over only what its code needs; one that cannot be carried is refused with its own code
// and leaves the destination, which may be the field of a text being edited, as it was.
TEST_F(ObjectField, CopiesWhatEachKindOfFieldNeedsAndRefusesWhatItCannotCarry)
{
    const QString handle = QString::number(static_cast<qlonglong>(circle.getHandle().value()));
    const QString radius = R"(\AcObjProp.16.2 Object(%<\_ObjId )" + handle + R"(>%).Radius)";
    struct Row {
        QString code;
        const char* property;
        int result;
        const char* value;
        bool posted;
    };
    // "value" is compared only where it is not empty, and "posted" tells whether the destination
    // ends up in the drawing's database: the object field and the formula over one do, the plain
    // variable and the placeholder do not. The formula doubles the radius, 2 * 2 = 4.0000. A
    // placeholder is copied only with a property name beside it, as its two rows show.
    const Row cases[] = {
        {radius, "", eOk, "2.0000", true},
        {R"(\AcVar Author)", "Radius", eOk, "ada", false},
        {R"(\AcExpr (2*%<)" + radius + ">%)", "", eOk, "4.0000", true},
        {R"(\AcObjProp.16.2 Object(?BlockRefId).Rotation)", "Rotation", eOk, "", false},
        {R"(\AcObjProp.16.2 Object(?BlockRefId).Rotation)", "", 106, "", false},
        {R"(\AcExpr (2*Table(7))", "", 241, "", false},
        {R"(\AcExpr (2*\AcObjProp Object(%<\_ObjId )" + handle + ">%).Radius)", "", 229, "", false},
    };
    for (const Row& row : cases) {
        const OdDbFieldPtr source = OdDbField::createObject();
        ASSERT_EQ(source->setFieldCode(row.code), eOk) << row.code.toStdString();
        // Each source gets the object id, whether its code needs it or not, and the Author row
        // gets a property name in the same way. The checks at the end can then show that such data
        // is left behind where the kind of field has no use for it.
        source->setData("ObjectPropertyId", circle);
        if (*row.property)
            source->setTextData("ObjectPropertyName", row.property);
        OdDbFieldPtr destination = OdDbField::createObject();
        destination->setFieldCode(R"(\AcVar Title \f "%tc1")");
        destination->setEvaluationOption(OdDbField::kOnDemand);

        EXPECT_EQ(static_cast<int>(CLuDlgField::copyField(source, destination)), row.result) << row.code.toStdString();
        if (row.result != eOk) {
            // A refused copy must leave no trace: the old code, the old evaluation option and no
            // database. The checks below describe a finished copy, so the loop goes on to the next
            // row.
            EXPECT_EQ(destination->getFieldCode(), R"(\AcVar Title \f "%tc1")");
            EXPECT_EQ(destination->evaluationOption(), OdDbField::kOnDemand);
            EXPECT_FALSE(destination->database());
            continue;
        }
        EXPECT_EQ(destination->getFieldCode(), source->getFieldCode()) << row.code.toStdString();
        EXPECT_EQ(destination->evaluationOption(), OdDbField::kAutomatic);
        if (*row.value) {
            EXPECT_EQ(destination->getFieldCode(OdDbField::kEvaluatedText), row.value) << row.code.toStdString();
        }
        EXPECT_EQ(destination->database() == database(), row.posted) << row.code.toStdString();
        // The object goes with object fields only, the property with placeholders only.
        const bool object = row.code.startsWith(R"(\AcObjProp)") && !row.code.contains("?BlockRefId");
        // The outer code decides. The formula contains an object field, yet it starts with
        // "\AcExpr" and so carries no object id of its own.
        EXPECT_EQ(destination->getObjectData("ObjectPropertyId") == circle, object) << row.code.toStdString();
        const bool placeholder = row.code.contains("?BlockRefId");
        EXPECT_EQ(destination->getTextData("ObjectPropertyName"), placeholder ? row.property : "");
        EXPECT_EQ(destination->getTextData("ObjectPropertyOptionString"), placeholder ? "1" : "");
        EXPECT_EQ(destination->getTextData("ObjectPropertyUnresolvedId"), placeholder ? "?BlockRefId" : "");
    }
}

TEST_F(FieldDialog, CopiesATextFieldWithItsChildrenInTheirPlaces)
{
    const OdDbFieldPtr source = OdDbField::createObject();
    ASSERT_EQ(source->setFieldCode(R"(By %<\AcVar Author \f "%tc1">% and %<\AcVar Author>%)", OdDbField::kTextField),
              eOk);
    OdDbFieldPtr destination = OdDbField::createObject();
    ASSERT_EQ(CLuDlgField::copyField(source, destination), eOk);
    EXPECT_EQ(destination->childCount(), 2);
    // The two children differ only in their text case, so the sentence shows their order as well:
    // exchanged children would read "By ada and ADA".
    EXPECT_EQ(destination->getFieldCode(OdDbField::kEvaluatedText), "By ADA and ada");
}

TEST_F(FieldDialog, FindsTheVariableNameOfAVariableCode)
{
    const std::pair<const char*, const char*> rows[] = {
        {R"(\AcVar Filename \f "%fn2")", "Filename"}, {R"(\AcVar clayer)", "clayer"}, {R"(\AcExpr (1))", ""}};
    for (const auto& [code, name] : rows) {
        // The result is the second word of a variable code, whether a format follows or the code
        // ends there, and its case is kept. A code of another kind gives an empty text.
        OdString text = code;
        EXPECT_EQ(CLuDlgField::cutAcVarCode(text), name);
    }
}

// A date read back with a pattern that no row has, or with none, is written back as it was until a row is chosen.
TEST_F(FieldDialog, KeepsADatesOwnPatternOrItsLackOfOneUntilARowIsChosen)
{
    for (const char* code : {R"(\AcVar cdate \f "yyyy")", R"(\AcVar cdate)", R"(\AcVar Date)", R"(\AcVar SaveDate)"}) {
        const OdDbFieldPtr field = OdDbField::createObject();
        ASSERT_EQ(field->setFieldCode(code), eOk);
        const auto dialog = open(field);
        EXPECT_TRUE(dialog->GetResultOfEditMode()) << code;
        EXPECT_EQ(fieldString(*dialog), QString("%<") + code + ">%");
        // No row stands chosen, yet OK is available and there is a preview: a missing row means
        // that the field's own pattern, or its lack of one, is kept.
        EXPECT_EQ(current(*dialog, "tvFormat"), "") << code;
        EXPECT_TRUE(okEnabled(*dialog)) << code;
        EXPECT_NE(preview(*dialog), "(none)") << code;

        choose(*dialog, "tvFormat", "yyyy-MM-dd");
        // The second word of the code is the name, such as "cdate" in "\AcVar cdate". It is reused
        // as it was written, because choosing a row replaces the format and must not alter the
        // name.
        const QString name = QString(code).section(' ', 1, 1);
        EXPECT_EQ(fieldString(*dialog), QString(R"(%<\AcVar %1 \f "yyyy-MM-dd">%)").arg(name));
        EXPECT_EQ(preview(*dialog), QDate::currentDate().toString("yyyy-MM-dd")) << code;
    }
}

TEST_F(FieldDialog, OpensWhereItWasLastClosed)
{
    DialogAnswers answers;
    std::vector<QPoint> opened;
    answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
        dialog.move(310, 205);
        dialog.reject();
    });
    open()->exec();
    for (int run = 0; run < 2; ++run) {
        answers.operate<CLuDlgField>([&](CLuDlgField& dialog) {
            // move() places the window with its frame, so the corner of the frame is what has to
            // be compared. Two further runs are made because an error by the width of the frame
            // would shift the window a little at each opening. The position is kept on cancel, as
            // in the first run, and on OK.
            opened.push_back(dialog.frameGeometry().topLeft());
            dialog.accept();
        });
        open()->exec();
    }
    EXPECT_THAT(opened, ElementsAre(QPoint(310, 205), QPoint(310, 205)));
}

} // namespace
