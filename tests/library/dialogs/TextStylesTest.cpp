/*
 * Drives the text style manager against a drawing: styles are added to its table, the dialog is
 * built on them, its widgets are worked, and the records are read back. The dialog keeps edits in
 * a working copy until OK, so checks before ok() look at widgets and checks after it look at the
 * table. The fixture puts a temporary folder of small shape font files on the search paths, while
 * the TrueType tests rely on the Liberation families being known to the font database. Towards the
 * end the STYLE command opens the manager, which brings undo and dependent tables into play.
 */
#include "dialogs/textstyles/LuDlgTextStyle.h"
#include "kernel/fonts/LuTTFDatabase.h"
#include "kernel/services/LuSystemServices.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/variables/OdVar.h"
#include "sdk/entities/tables/OdDbTable.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/workbench/DialogParts.h"
#include "support/workbench/WorkbenchTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <functional>

using testing::ElementsAre;

namespace {

/// What a text style holds that the dialog can change.
struct StyleContents {
    QString name;
    QString fileName;
    QString bigFont;
    QString typeface;
    bool bold = false;
    bool italic = false;
    double height = 0;
    // The defaults from here on are those of an untouched style, so an expected value needs only
    // the fields that a test changes.
    double width = 1;
    // In radians, as the record gives it, whereas the dialog's box takes degrees.
    double oblique = 0;
    bool upsideDown = false;

    // Compares every member, the doubles exactly. A value that went through a conversion has to be
    // checked with a tolerance first, as the oblique angle is.
    bool operator==(const StyleContents&) const = default;
    // GoogleTest finds this operator and prints both styles with it when a comparison fails.
    friend std::ostream& operator<<(std::ostream& stream, const StyleContents& style)
    {
        return stream << style.name.toStdString() << " " << style.fileName.toStdString() << " "
                      << style.bigFont.toStdString() << " " << style.typeface.toStdString() << " " << style.bold
                      << style.italic << " " << style.height << " " << style.width << " " << style.oblique;
    }
};

class TextStyles : public WorkbenchTest {
protected:
    // Keeps the former search paths before adding the folder, because they belong to a service
    // that outlives the test.
    TextStyles() : m_paths(GetLuSystemServices()->GetSearchPaths())
    {
        writeShapeFile("romans.shx", "unifont");
        writeShapeFile("simplex.shx", "unifont");
        writeShapeFile("bigfont.shx", "bigfont");
        GetLuSystemServices()->SetSearchPaths(m_paths + QStringList{m_fonts.path()});
    }
    // The body runs before the members are destroyed, so the paths are restored before m_fonts
    // deletes its folder.
    ~TextStyles() override { GetLuSystemServices()->SetSearchPaths(m_paths); }

    // Writes just a header and no glyphs. The word passed as kind makes the file a normal shape
    // font ("unifont") or a big font ("bigfont").
    void writeShapeFile(const QString& name, const char* kind)
    {
        QFile file(m_fonts.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The zero bytes come from a QByteArray of explicit length, since a zero inside a C string
        // would end it when it is appended.
        file.write(QByteArray("Test ") + kind + " 1.0\r\n\x1a" + QByteArray(6, '\0'));
    }

    // Gives the record simplex.shx first and calls setUp afterwards, so a test can replace the
    // font or add to it. The id returned stays usable after the record is closed.
    OdDbObjectId addStyle(const QString& name, const std::function<void(OdDbTextStyleTableRecord&)>& setUp = {})
    {
        const auto record = OdDbTextStyleTableRecord::createObject();
        record->setName(name);
        record->setFileName("simplex.shx");
        if (setUp)
            setUp(*record);
        return database()->getTextStyleTableId().openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    }

    // Opens the table anew for reading at each call, so a check after ok() sees what was written
    // rather than an earlier state.
    OdDbSymbolTablePtr styles() const { return database()->getTextStyleTableId().openAs<OdDbSymbolTable>(); }

    // Copies the record into a value that stays as it was when the record changes, which lets
    // tests compare before and after. An unknown name gives the default contents, recognisable by
    // the empty name.
    StyleContents contentsOf(const QString& name) const
    {
        const auto record = styles()->getAt(name).openAs<OdDbTextStyleTableRecord>();
        if (!record)
            return {};
        StyleContents contents;
        contents.name = record->getName();
        contents.fileName = record->fileName();
        contents.bigFont = record->bigFontFileName();
        OdString typeface;
        // font() fills these two as well, but they are not part of StyleContents and so are not
        // compared.
        int charset = 0, pitch = 0;
        record->font(typeface, contents.bold, contents.italic, charset, pitch);
        contents.typeface = typeface;
        contents.height = record->textSize();
        contents.width = record->xScale();
        contents.oblique = record->obliquingAngle();
        contents.upsideDown = record->isUpsideDown();
        return contents;
    }

    // Follows the order of the table's records, and the tests compare that order too.
    QStringList styleNames() const
    {
        QStringList names;
        for (const OdDbObjectId id : styles()->recordIds())
            names << QString(id.openAs<OdDbTextStyleTableRecord>()->getName());
        return names;
    }

    // The dialog is built but not shown. Its widgets work all the same; tests that need focus or
    // visibility call show() themselves.
    std::unique_ptr<CLuDlgTextStyle> open() { return std::make_unique<CLuDlgTextStyle>(database(), io()); }

    static QListWidget* list(CLuDlgTextStyle& dialog) { return part<QListWidget>(dialog, "listTextStyles"); }
    static QStringList shownStyles(CLuDlgTextStyle& dialog)
    {
        QStringList names;
        for (int row = 0; row < list(dialog)->count(); ++row) {
            // Hidden rows are skipped because the widget may hold more rows than the user can see.
            if (!list(dialog)->isRowHidden(row))
                names << list(dialog)->item(row)->text();
        }
        return names;
    }
    // Needs exactly one row of that name. The ASSERT macros return only from the helper, which
    // must therefore return void; the calling test goes on after the failure is recorded.
    static void select(CLuDlgTextStyle& dialog, const QString& name)
    {
        const auto found = list(dialog)->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list(dialog)->setCurrentItem(found.front());
    }
    static void pickFont(CLuDlgTextStyle& dialog, const QString& name)
    {
        auto* fonts = part<QComboBox>(dialog, "comboTTFontName");
        const int at = fonts->findText(name);
        ASSERT_GE(at, 0) << name.toStdString();
        fonts->setCurrentIndex(at);
    }
    // click() on a disabled button does nothing, so without the assertion a step that was not
    // possible would pass in silence.
    static void press(CLuDlgTextStyle& dialog, const char* button)
    {
        QToolButton* tool = part<QToolButton>(dialog, button);
        ASSERT_TRUE(tool->isEnabled()) << button;
        tool->click();
    }
    static void ok(CLuDlgTextStyle& dialog)
    {
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    }
    // Sends real keystrokes, so the box's own validation judges each character as it would for a
    // user, where setValue() would force the number into range. Return commits the text.
    static void typeInto(QDoubleSpinBox* box, const QString& text)
    {
        QLineEdit* edit = box->findChild<QLineEdit*>();
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QTest::keyClick(edit, Qt::Key_Return);
    }

private:
    QTemporaryDir m_fonts;
    QStringList m_paths;
};

TEST_F(TextStyles, ListTheDrawingsOwnStylesWithStandardFixedAndTheCurrentOneShown)
{
    addStyle("Notes");
    addStyle("Site|Labels", [](OdDbTextStyleTableRecord& record) { record.setFileName("romans.shx"); });
    // A record flagged as a shape file is not a text style for the user, so "Shapes" is absent
    // from the list below. A name with a bar is listed.
    const OdDbObjectId shapes = addStyle("Shapes");
    shapes.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setIsShapeFile(true);
    database()->set(OdVar::TEXTSTYLE, styles()->getAt("Notes"));

    auto dialog = open();
    EXPECT_EQ(dialog->GetHelpId(), 1948);
    EXPECT_THAT(shownStyles(*dialog), ElementsAre("Standard", "Notes", "Site|Labels"));
    EXPECT_EQ(part<QLabel>(*dialog, "current_label")->text(), "Current TextStyle: Notes");
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Notes");
    // Standard cannot be renamed, while Notes can.
    EXPECT_FALSE(list(*dialog)->item(0)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(list(*dialog)->item(1)->flags() & Qt::ItemIsEditable);
    // Notes is selected and is also the current style, and that one cannot be deleted.
    EXPECT_FALSE(part<QToolButton>(*dialog, "btnDeleteTextStyle")->isEnabled());
}

TEST_F(TextStyles, StartAtStandardWhenTheCurrentStyleIsOneThatTheListLeavesOut)
{
    const OdDbObjectId foreign = addStyle("Site|Labels");
    // The flag takes the current style out of the list, so the dialog has to start somewhere else.
    foreign.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setIsShapeFile(true);
    database()->set(OdVar::TEXTSTYLE, foreign);
    addStyle("Notes");

    auto dialog = open();
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Standard");
    EXPECT_EQ(part<QLabel>(*dialog, "current_label")->text(), "Current TextStyle: Standard");
    select(*dialog, "Notes");
    press(*dialog, "btnDeleteTextStyle");
    ok(*dialog);
    EXPECT_THAT(styleNames(), ElementsAre("Standard", "Site|Labels"));
    // The label showed Standard, but only as a starting point. OK wrote the deletion of Notes and
    // had to leave TEXTSTYLE alone, because no style was activated.
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), foreign) << "Nobody chose another current style";
}

TEST_F(TextStyles, MakeStandardCurrentWhenTheUserChoosesItOverAStyleThatTheListLeavesOut)
{
    // Standard is where the list starts, not the drawing's current style: choosing it must count.
    const std::vector<std::vector<QString>> activations{{"Standard"}, {"Notes", "Standard"}};
    for (const std::vector<QString>& chosen : activations) {
        // Both rounds use the same drawing, so the length of the sequence keeps the names apart:
        // Site|Labels1 and Site|Labels2.
        const OdDbObjectId foreign = addStyle(QString("Site|Labels%1").arg(chosen.size()));
        foreign.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setIsShapeFile(true);
        database()->set(OdVar::TEXTSTYLE, foreign);
        if (!styles()->has("Notes"))
            addStyle("Notes");

        auto dialog = open();
        for (const QString& name : chosen) {
            select(*dialog, name);
            press(*dialog, "btnSetCurrentTextStyle");
        }
        ok(*dialog);
        EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), database()->getTextStyleStandardId()) << chosen.size();
    }
}

TEST_F(TextStyles, NameANewStyleAfterItsFontUntilTheUserNamesIt)
{
    addStyle("Arial", [](OdDbTextStyleTableRecord& record) { record.setFont("Arial", false, false, 0, 34); });
    addStyle("arial1");
    database()->set(OdVar::TEXTSTYLE, styles()->getAt("Arial"));
    auto dialog = open();
    EXPECT_EQ(part<QComboBox>(*dialog, "comboTTFontName")->currentText(), "Arial");

    press(*dialog, "btnAddTextStyle");
    // Arial is taken, and Arial1 as well because names are compared without regard to case
    // ("arial1"), so the count goes on to Arial2.
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Arial2");
    EXPECT_EQ(part<QLabel>(*dialog, "current_label")->text(), "Current TextStyle: Arial2");
    pickFont(*dialog, "romans.shx");
    // The name follows the font picked, without the suffix .shx. Once the user types a name, as
    // with "Titles" below, it stays whatever font is picked.
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "romans");
    pickFont(*dialog, "Liberation Serif");
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Liberation Serif");

    list(*dialog)->currentItem()->setText("Titles");
    pickFont(*dialog, "simplex.shx");
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Titles");

    ok(*dialog);
    EXPECT_EQ(contentsOf("Titles").fileName, "simplex.shx");
    EXPECT_EQ(contentsOf("Titles").typeface, "") << "The shape font replaces the typeface";
    // Adding a style also activates it, so it becomes the drawing's current style on OK although
    // nobody pressed the button for that.
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), styles()->getAt("Titles"));
    EXPECT_EQ(contentsOf("Arial").typeface, "Arial");
}

TEST_F(TextStyles, NameANewStyleEvenWhenItsFontHasNoName)
{
    // A font box that shows no font, and a new style of it still needs a name.
    auto dialog = open();
    // With no font to take a name from, only the number is left: the first style becomes "1", the
    // next "2".
    part<QComboBox>(*dialog, "comboTTFontName")->setCurrentIndex(-1);
    press(*dialog, "btnAddTextStyle");
    const QString made = list(*dialog)->currentItem()->text();
    EXPECT_EQ(made.toStdString(), "1");
    part<QComboBox>(*dialog, "comboTTFontName")->setCurrentIndex(-1);
    press(*dialog, "btnAddTextStyle");
    EXPECT_EQ(list(*dialog)->currentItem()->text().toStdString(), "2");
    // Leaves the style and comes back before OK, so a style without a font also has to survive
    // being loaded into the boxes again.
    select(*dialog, "Standard");
    select(*dialog, made);
    ok(*dialog);
    EXPECT_TRUE(styles()->has(made));
}

TEST_F(TextStyles, RefuseANameThatIsTakenEmptyOrInvalidAndKeepTheOldOne)
{
    addStyle("Notes");
    addStyle("Old");
    const OdDbObjectId shapes = addStyle("Symbols");
    shapes.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setIsShapeFile(true);
    auto dialog = open();
    // Old is deleted in the dialog only. The drawing still has it until OK, and its name stays
    // refused for that long.
    select(*dialog, "Old");
    press(*dialog, "btnDeleteTextStyle");
    select(*dialog, "Notes");

    // Besides the empty and the invalid name there are two less obvious cases: "NOTES" is the
    // item's own name in other letters, and "symbols" belongs to a record that the list does not
    // show.
    for (const char* refused : {"Old", "", "NOTES", "a<b", "symbols", "standard"}) {
        SCOPED_TRACE(refused);
        // Queued before setText, because the warning comes up while the text is being set and
        // waits for an answer.
        dialogs.press(QMessageBox::Ok);
        list(*dialog)->currentItem()->setText(refused);
        EXPECT_EQ(list(*dialog)->currentItem()->text(), "Notes");
        EXPECT_EQ(dialogs.messages().back(), "Invalid style name.");
    }
    const qsizetype warned = dialogs.messages().size();
    // Setting the name it already has is no error, and neither is a free one, so the count of
    // messages stays the same.
    list(*dialog)->currentItem()->setText("Notes");
    list(*dialog)->currentItem()->setText("Labels");
    EXPECT_EQ(dialogs.messages().size(), warned);

    ok(*dialog);
    EXPECT_THAT(styleNames(), ElementsAre("Standard", "Labels", "Symbols"));
}

TEST_F(TextStyles, DeleteOnlyStylesThatNothingUsesAndNeverTheCurrentOne)
{
    addStyle("Used");
    addStyle("Unused");
    const auto text = OdDbText::createObject();
    // A text that refers to the style is what makes it used.
    text->setTextStyle(styles()->getAt("Used"));
    drawing.add(text);

    auto dialog = open();
    QToolButton* remove = part<QToolButton>(*dialog, "btnDeleteTextStyle");
    select(*dialog, "Used");
    EXPECT_FALSE(remove->isEnabled());
    select(*dialog, "Unused");
    EXPECT_TRUE(remove->isEnabled());
    press(*dialog, "btnSetCurrentTextStyle");
    EXPECT_FALSE(remove->isEnabled()) << "It is to become current";

    // The new style becomes the one to be activated, so Standard has to be activated before the
    // new style can be deleted again.
    press(*dialog, "btnAddTextStyle");
    const QString added = list(*dialog)->currentItem()->text();
    select(*dialog, "Standard");
    press(*dialog, "btnSetCurrentTextStyle");
    select(*dialog, added);
    press(*dialog, "btnDeleteTextStyle");
    // Unused is back to being an ordinary row, and the style that was added and deleted within one
    // session leaves no trace in the drawing.
    EXPECT_THAT(shownStyles(*dialog), ElementsAre("Standard", "Used", "Unused"));
    ok(*dialog);
    EXPECT_THAT(styleNames(), ElementsAre("Standard", "Used", "Unused"));
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), database()->getTextStyleStandardId());
}

TEST_F(TextStyles, ChangeTheCurrentStyleOnlyWhenAnotherIsActivated)
{
    addStyle("Notes");
    const OdDbObjectId standard = database()->getTextStyleStandardId();
    {
        auto dialog = open();
        select(*dialog, "Notes");
        press(*dialog, "btnSetCurrentTextStyle");
        select(*dialog, "Standard");
        press(*dialog, "btnSetCurrentTextStyle");
        // Changes the drawing behind the dialog's back to make a write visible. The user went from
        // Standard to Notes and back, which counts as no change, so OK must leave Notes here;
        // writing the choice would give Standard.
        database()->set(OdVar::TEXTSTYLE, styles()->getAt("Notes"));
        ok(*dialog);
        EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), styles()->getAt("Notes")) << "The initial one was chosen again";
    }
    // Starts the second half from Standard again, where activating Notes is a real change.
    database()->set(OdVar::TEXTSTYLE, standard);
    auto dialog = open();
    select(*dialog, "Notes");
    press(*dialog, "btnSetCurrentTextStyle");
    ok(*dialog);
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), styles()->getAt("Notes"));
}

TEST_F(TextStyles, CancelLeavesTheDrawingAsItWas)
{
    addStyle("Notes");
    addStyle("Unused");
    // The snapshot is taken after the set-up and before the dialog, so it covers whatever the
    // edits below might write to the drawing.
    const auto before = drawing.snapshot();
    auto dialog = open();
    select(*dialog, "Notes");
    list(*dialog)->currentItem()->setText("Renamed");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight"), "2.5");
    select(*dialog, "Unused");
    press(*dialog, "btnDeleteTextStyle");
    press(*dialog, "btnAddTextStyle");
    // Without being shown the dialog would be invisible anyway, and the check after Cancel would
    // prove nothing.
    dialog->show();
    part<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(dialog->result(), QDialog::Rejected);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(TextStyles, WriteTheSettingsThatTheUserChanges)
{
    addStyle("Notes");
    auto dialog = open();
    select(*dialog, "Notes");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight"), "2.5");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbWidthFactor"), "0.8");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbObliqueAngle"), "15");
    part<QCheckBox>(*dialog, "cbUpsideDown")->click();
    // Going to another style and back loads the boxes again, so the height of 2.5 must come from
    // the working copy; the drawing does not have it yet.
    select(*dialog, "Standard");
    select(*dialog, "Notes");
    EXPECT_EQ(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight")->value(), 2.5) << "Kept in the working copy";
    ok(*dialog);

    StyleContents expected;
    expected.name = "Notes";
    expected.fileName = "simplex.shx";
    expected.height = 2.5;
    expected.width = 0.8;
    expected.oblique = OdGe::toRadians(15);
    expected.upsideDown = true;
    StyleContents written = contentsOf("Notes");
    // The angle was typed in degrees and stored in radians, 15 becoming about 0.2618, so it is
    // compared within 1e-9. It is then replaced by the expected value, because operator== is exact
    // and still has to check the other fields.
    EXPECT_NEAR(written.oblique, expected.oblique, 1e-9);
    written.oblique = expected.oblique;
    EXPECT_EQ(written, expected);
}

TEST_F(TextStyles, RefuseASlantBeyondEightyFiveDegreesAndANarrowerSpacingThanATenth)
{
    addStyle("Notes");
    auto dialog = open();
    select(*dialog, "Notes");
    auto* oblique = part<QDoubleSpinBox>(*dialog, "sbObliqueAngle");
    auto* width = part<QDoubleSpinBox>(*dialog, "sbWidthFactor");
    // Values outside the range are dropped, not moved to the nearest limit: the angle stays 0
    // rather than 85, and the width stays 1 rather than 0.1.
    typeInto(oblique, "86");
    typeInto(width, "0.05");
    EXPECT_EQ(oblique->text(), "0.0");
    ok(*dialog);
    EXPECT_EQ(contentsOf("Notes").oblique, 0);
    EXPECT_EQ(contentsOf("Notes").width, 1);

    auto again = open();
    select(*again, "Notes");
    auto* spacing = part<QDoubleSpinBox>(*again, "sbWidthFactor");
    spacing->stepUp();
    EXPECT_DOUBLE_EQ(spacing->value(), 1.1) << "the spacing steps by a tenth";
}

TEST_F(TextStyles, KeepWhatTheBoxesCannotShowWhenAStyleIsOnlyLookedAt)
{
    // The height, the width and the 89 degrees lie beyond what the dialog's boxes can show, so a
    // dialog that wrote its boxes back would change them.
    addStyle("Tall", [](OdDbTextStyleTableRecord& record) {
        record.setTextSize(150);
        record.setXScale(120);
        record.setObliquingAngle(OdGe::toRadians(89));
    });
    addStyle("Quill", [](OdDbTextStyleTableRecord& record) {
        record.setFileName("quillsans.ttf");
        record.setFont("Quill Sans", true, false, 161, 34);
    });
    addStyle("Roman", [](OdDbTextStyleTableRecord& record) {
        record.setFileName("romanx");
        record.setBigFontFileName("missingbig.shx");
    });
    // The expected values are read from the records, not repeated from the set-up, so whatever a
    // record makes of its input is allowed for.
    const StyleContents tall = contentsOf("Tall"), quill = contentsOf("Quill"), roman = contentsOf("Roman"),
                        standard = contentsOf("Standard");

    auto dialog = open();
    // Each selection fills the boxes from a style. Filling them must not count as an edit.
    for (const char* name : {"Tall", "Quill", "Roman", "Standard"})
        select(*dialog, name);
    EXPECT_EQ(part<QComboBox>(*dialog, "comboTTFontName")->currentText(), "txt.shx");
    select(*dialog, "Quill");
    EXPECT_EQ(part<QComboBox>(*dialog, "comboTTFontName")->currentText(), "Quill Sans");
    EXPECT_EQ(part<QComboBox>(*dialog, "comboTTFontStyle")->count(), 0);
    EXPECT_FALSE(part<QComboBox>(*dialog, "comboTTFontStyle")->isEnabled()) << "nothing to choose";
    // This edit makes Quill a style that OK has to write, so the test can tell whether its font
    // goes back unchanged along with the new height.
    typeInto(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight"), "3");
    ok(*dialog);

    EXPECT_EQ(contentsOf("Tall"), tall);
    EXPECT_EQ(contentsOf("Roman"), roman);
    EXPECT_EQ(contentsOf("Standard"), standard);
    StyleContents heightened = quill;
    heightened.height = 3;
    EXPECT_EQ(contentsOf("Quill"), heightened) << "The font that is not installed is written back as it was";
}

TEST_F(TextStyles, GiveBackATrueTypeFontThatIsNotInstalledWhenItIsPickedAgain)
{
    addStyle("Quill", [](OdDbTextStyleTableRecord& record) {
        record.setFileName("quillsans.ttf");
        record.setFont("Quill Sans", true, false, 161, 34);
    });
    const StyleContents quill = contentsOf("Quill");
    auto dialog = open();
    select(*dialog, "Quill");
    auto* formats = part<QComboBox>(*dialog, "comboTTFontStyle");
    // Passing through an installed family replaces the font in the working copy. Picking Quill
    // Sans again must bring back its file name and bold face too, which the box itself does not
    // show.
    pickFont(*dialog, "Liberation Sans");
    EXPECT_TRUE(formats->isEnabled());
    pickFont(*dialog, "Quill Sans");
    EXPECT_EQ(formats->count(), 0);
    EXPECT_FALSE(formats->isEnabled()) << "no face to choose";
    ok(*dialog);
    EXPECT_EQ(contentsOf("Quill"), quill);
}

TEST_F(TextStyles, KeepAShapeFontThatIsNotInstalledWhenTheBigFontChoiceChanges)
{
    addStyle("Gothic", [](OdDbTextStyleTableRecord& record) { record.setFileName("gothic.shx"); });
    auto dialog = open();
    select(*dialog, "Gothic");
    auto* fonts = part<QComboBox>(*dialog, "comboTTFontName");
    EXPECT_EQ(fonts->currentText(), "gothic.shx");
    // The first click turns big fonts on, the second off, and each changes which fonts the box
    // offers. A font without a file must stay selected through both.
    part<QCheckBox>(*dialog, "cbSHXBigFont")->click();
    part<QCheckBox>(*dialog, "cbSHXBigFont")->click();
    EXPECT_EQ(fonts->currentText(), "gothic.shx");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight"), "2");
    ok(*dialog);
    EXPECT_EQ(contentsOf("Gothic").fileName, "gothic.shx");
    EXPECT_EQ(contentsOf("Gothic").height, 2);
}

TEST_F(TextStyles, ChooseATrueTypeStyleFromTheFamilysOwnStyles)
{
    addStyle("Sans", [](OdDbTextStyleTableRecord& record) { record.setFont("Liberation Sans", true, false, 0, 34); });
    auto dialog = open();
    select(*dialog, "Sans");
    auto* formats = part<QComboBox>(*dialog, "comboTTFontStyle");
    QStringList offered;
    // Reads the item data, which carries the plain name of the face and is also what findData()
    // looks for.
    for (int row = 0; row < formats->count(); ++row)
        offered << formats->itemData(row).toString();
    // The order belongs to the family, so only the set of names is compared.
    EXPECT_THAT(offered, testing::UnorderedElementsAre("Regular", "Bold", "Italic", "Bold Italic"));
    EXPECT_EQ(formats->currentData().toString(), "Bold");
    EXPECT_FALSE(part<QCheckBox>(*dialog, "cbSHXBigFont")->isEnabled());

    formats->setCurrentIndex(formats->findData("Italic"));
    ok(*dialog);
    const StyleContents written = contentsOf("Sans");
    EXPECT_EQ(written.typeface, "Liberation Sans");
    EXPECT_FALSE(written.bold);
    EXPECT_TRUE(written.italic);
    // Bold and italic flags are not enough: the style must also name the font file of the Italic
    // face, as the font database gives it.
    EXPECT_EQ(written.fileName,
              CLuTTFDatabase::instance()->getFamily("Liberation Sans")->getStyle("Italic")->fileName());
}

TEST_F(TextStyles, StartAnotherTrueTypeFamilyAtItsRegularFace)
{
    addStyle("Sans", [](OdDbTextStyleTableRecord& record) { record.setFont("Liberation Sans", true, false, 0, 34); });
    auto dialog = open();
    select(*dialog, "Sans");
    auto* formats = part<QComboBox>(*dialog, "comboTTFontStyle");
    ASSERT_EQ(formats->currentData().toString(), "Bold");

    // The family lists another face first.
    pickFont(*dialog, "Liberation Serif");
    const CLuTTFFamily* serif = CLuTTFDatabase::instance()->getFamily("Liberation Serif");
    ASSERT_TRUE(serif);
    // Guards the test itself: if Regular were first in the family, simply taking the first face
    // would pass as well.
    ASSERT_NE(QString(serif->getStyleNames().front()), "Regular");
    EXPECT_EQ(formats->currentData().toString(), "Regular");
    ok(*dialog);

    const StyleContents written = contentsOf("Sans");
    EXPECT_EQ(written.typeface, "Liberation Serif");
    EXPECT_FALSE(written.bold);
    EXPECT_FALSE(written.italic);
    EXPECT_EQ(written.fileName, QString(serif->getStyle("Regular")->fileName()));
}

TEST_F(TextStyles, NewListsTheStyleAndAsksItsNameWhichReturnTakes)
{
    auto dialog = open();
    dialog->show();
    // The name editor can be the focus widget only once the window is really on the screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    press(*dialog, "btnAddTextStyle");
    QListWidgetItem* made = list(*dialog)->currentItem();
    ASSERT_TRUE(made);
    EXPECT_TRUE(list(*dialog)->visualItemRect(made).isValid()) << "the list shows the new style";
    EXPECT_EQ(part<QLabel>(*dialog, "current_label")->text(), "Current TextStyle: " + made->text());

    // The style's name is edited inside the list, and that editor is reached through the focus
    // because it is no named part of the dialog.
    auto* name = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    ASSERT_TRUE(name) << "the name is asked for in place";
    name->selectAll();
    QTest::keyClicks(name, "Titles");
    QTest::keyClick(name, Qt::Key_Return);
    // Lets pending events run, so a dialog that was about to close because of Return would be
    // closed by the next check.
    QCoreApplication::processEvents();
    EXPECT_TRUE(dialog->isVisible()) << "Return takes the name and leaves the dialog open";
    EXPECT_EQ(made->text(), "Titles");

    ok(*dialog);
    EXPECT_TRUE(styles()->has("Titles"));
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), styles()->getAt("Titles"));
}

TEST_F(TextStyles, KeepTheDialogOpenWithTheEditsWhenTheStylesCannotBeSaved)
{
    addStyle("Notes");
    auto dialog = open();
    select(*dialog, "Notes");
    typeInto(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight"), "2.5");
    press(*dialog, "btnAddTextStyle");
    const QString added = list(*dialog)->currentItem()->text();
    // Meanwhile the name of the new style is taken in the drawing.
    addStyle(added);

    dialogs.press(QMessageBox::Ok);
    ok(*dialog);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_THAT(dialogs.messages().front().toStdString(), testing::HasSubstr("could not be saved"));
    EXPECT_EQ(dialog->result(), 0) << "neither accepted nor rejected";
    // The conflict concerns the new style, yet Notes must not be written either: saving is all or
    // nothing.
    EXPECT_EQ(contentsOf("Notes").height, 0) << "nothing is written";
    select(*dialog, "Notes");
    EXPECT_EQ(part<QDoubleSpinBox>(*dialog, "sbTTFontHeight")->value(), 2.5) << "the edit is kept";

    // Named anew, the same edits are saved.
    list(*dialog)->findItems(added, Qt::MatchExactly).front()->setText("Titles");
    ok(*dialog);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_EQ(contentsOf("Notes").height, 2.5);
    EXPECT_EQ(contentsOf("Titles").name, "Titles");
}

TEST_F(TextStyles, SwitchBetweenShapeFontsWithBigFontsAndTrueTypeFonts)
{
    addStyle("Asian", [](OdDbTextStyleTableRecord& record) { record.setBigFontFileName("bigfont.shx"); });
    addStyle("Sans", [](OdDbTextStyleTableRecord& record) { record.setFont("Liberation Sans", false, false, 0, 34); });
    auto dialog = open();
    auto* fonts = part<QComboBox>(*dialog, "comboTTFontName");
    auto* bigFont = part<QCheckBox>(*dialog, "cbSHXBigFont");

    select(*dialog, "Asian");
    EXPECT_TRUE(bigFont->isChecked());
    EXPECT_EQ(part<QLabel>(*dialog, "label_name")->text(), "SHX Font:");
    EXPECT_EQ(part<QLabel>(*dialog, "label_style")->text(), "Big Font:");
    // While a big font is in use the font box holds shape fonts only, so the TrueType family
    // cannot be found in it.
    EXPECT_EQ(fonts->findText("Liberation Sans"), -1);
    // The same box serves two purposes: it lists big fonts for a shape font and the faces of the
    // family for a TrueType font, and the label next to it changes accordingly.
    EXPECT_EQ(part<QComboBox>(*dialog, "comboTTFontStyle")->currentText(), "bigfont.shx");

    select(*dialog, "Sans");
    EXPECT_FALSE(bigFont->isChecked());
    EXPECT_FALSE(bigFont->isEnabled());
    EXPECT_EQ(part<QLabel>(*dialog, "label_name")->text(), "Font Name:");
    EXPECT_GE(fonts->findText("Liberation Sans"), 0);
    pickFont(*dialog, "romans.shx");
    EXPECT_TRUE(bigFont->isEnabled()) << "a shape font may have a big font";
    pickFont(*dialog, "Liberation Sans");
    EXPECT_FALSE(bigFont->isEnabled());

    select(*dialog, "Asian");
    // Unchecks the box, which removes the big font from the style and leaves its shape font in
    // place.
    bigFont->click();
    ok(*dialog);
    EXPECT_EQ(contentsOf("Asian").bigFont, "");
    EXPECT_EQ(contentsOf("Asian").fileName, "simplex.shx");
}

TEST_F(TextStyles, OfferOnlyShapeFontsEachOnceWhileBigFontsAreUsed)
{
    writeShapeFile("0first.shx", "unifont");
    addStyle("First", [](OdDbTextStyleTableRecord& record) { record.setFileName("0first.shx"); });
    auto dialog = open();
    select(*dialog, "First");
    auto* fonts = part<QComboBox>(*dialog, "comboTTFontName");
    auto* bigFont = part<QCheckBox>(*dialog, "cbSHXBigFont");
    // Reads the box afresh at each call, because every click below changes its contents.
    const auto offered = [&] {
        QStringList names;
        for (int row = 0; row < fonts->count(); ++row)
            names << fonts->itemText(row);
        return names;
    };

    bigFont->click();
    EXPECT_EQ(offered().count("0first.shx"), 1) << offered().join(", ").toStdString();
    EXPECT_FALSE(offered().contains("Liberation Sans"));
    EXPECT_EQ(fonts->currentText(), "0first.shx");

    bigFont->click();
    EXPECT_EQ(offered().count("0first.shx"), 1);
    EXPECT_TRUE(offered().contains("Liberation Sans"));
}

TEST_F(TextStyles, PreviewTheChosenFontStyleAtOnce)
{
    addStyle("Sans", [](OdDbTextStyleTableRecord& record) { record.setFont("Liberation Sans", false, false, 0, 34); });
    auto dialog = open();
    select(*dialog, "Sans");
    QWidget* preview = part<QWidget>(*dialog, "stylePreview");
    // grab() renders the widget although the dialog was not shown. Each picture is compared with
    // the one just before it, so every step has to change the preview by itself.
    const QImage regular = preview->grab().toImage();
    auto* formats = part<QComboBox>(*dialog, "comboTTFontStyle");
    formats->setCurrentIndex(formats->findData("Bold"));
    EXPECT_NE(preview->grab().toImage(), regular);

    const QImage bold = preview->grab().toImage();
    typeInto(part<QDoubleSpinBox>(*dialog, "sbWidthFactor"), "0.5");
    EXPECT_NE(preview->grab().toImage(), bold) << "Narrower letters";

    const QImage narrow = preview->grab().toImage();
    pickFont(*dialog, "Liberation Serif");
    EXPECT_NE(preview->grab().toImage(), narrow) << "another family at once";
}

TEST_F(TextStyles, ShowEachStylesBigFontOnceAndOfferFontStylesOnlyForTrueType)
{
    addStyle("Asian", [](OdDbTextStyleTableRecord& record) { record.setBigFontFileName("bigfont.shx"); });
    // The fixture writes no file of this name, so the box has to add it for this style, whereas
    // bigfont.shx is listed anyway and must not be added again.
    addStyle("Lost", [](OdDbTextStyleTableRecord& record) { record.setBigFontFileName("missing.shx"); });
    addStyle("Sans", [](OdDbTextStyleTableRecord& record) { record.setFont("Liberation Sans", false, false, 0, 34); });
    addStyle("Plain");
    auto dialog = open();
    auto* formats = part<QComboBox>(*dialog, "comboTTFontStyle");
    const auto offered = [&] {
        QStringList names;
        for (int row = 0; row < formats->count(); ++row)
            names << formats->itemText(row);
        return names;
    };

    select(*dialog, "Asian");
    EXPECT_EQ(formats->currentText(), "bigfont.shx");
    EXPECT_EQ(offered().count("bigfont.shx"), 1);
    select(*dialog, "Lost");
    EXPECT_EQ(formats->currentText(), "missing.shx");
    EXPECT_EQ(offered().count("missing.shx"), 1);

    select(*dialog, "Sans");
    EXPECT_TRUE(formats->isEnabled());
    select(*dialog, "Plain");
    EXPECT_FALSE(formats->isEnabled()) << "A shape font without a big font has no styles";
}

TEST_F(TextStyles, PreviewTheTextOnARedBaselineUnlessItIsVertical)
{
    addStyle("Notes");
    auto dialog = open();
    select(*dialog, "Notes");
    QWidget* preview = part<QWidget>(*dialog, "stylePreview");
    const auto redPixels = [&] {
        const QImage image = preview->grab().toImage();
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor pixel = image.pixelColor(x, y);
                // Counts a pixel as red when red is above 200 and both other channels are below
                // 80: (255, 0, 0) adds 1, a black or white pixel adds 0. The margins admit
                // slightly blended edges.
                red += pixel.red() > 200 && pixel.green() < 80 && pixel.blue() < 80;
            }
        }
        return red;
    };
    EXPECT_GT(redPixels(), 0);
    auto* vertical = part<QCheckBox>(*dialog, "cbVertical");
    ASSERT_TRUE(vertical->isEnabled()) << "Shape fonts can be written vertically";
    vertical->click();
    // Vertical text has no horizontal line to stand on, so no red at all may be left.
    EXPECT_EQ(redPixels(), 0);
}

/// The entries of the list's context menu, after choosing the one named, if any.
QStringList contextMenu(CLuDlgTextStyle& dialog, const QString& choice = {})
{
    QStringList entries;
    // Queued before the menu opens, since the request below blocks while the menu is up and the
    // timer fires inside that loop. The lambda holds references to locals, so it has to run before
    // this function returns.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_TRUE(menu);
        for (QAction* action : menu->actions())
            entries << action->text();
        // Closed before the chosen action is triggered, so the action does not run underneath an
        // open popup.
        menu->close();
        for (QAction* action : menu->actions()) {
            if (action->text() == choice)
                action->trigger();
        }
    });
    dialog.show();
    // Calls the slot directly with a fixed point. The entries depend on the current item, as the
    // test below gets different ones for the same point.
    dialog.on_listTextStyles_customContextMenuRequested({5, 5});
    return entries;
}

TEST_F(TextStyles, OfferInTheContextMenuWhatTheButtonsOffer)
{
    addStyle("Used");
    addStyle("Unused");
    const auto text = OdDbText::createObject();
    text->setTextStyle(styles()->getAt("Used"));
    drawing.add(text);

    auto dialog = open();
    // The dialog starts at Standard, which can be neither renamed nor deleted. Used, next, lacks
    // only Delete, because a text refers to it.
    EXPECT_THAT(contextMenu(*dialog), ElementsAre("Activate"));
    select(*dialog, "Used");
    EXPECT_THAT(contextMenu(*dialog), ElementsAre("Activate", "Rename"));
    select(*dialog, "Unused");
    EXPECT_THAT(contextMenu(*dialog, "Delete"), ElementsAre("Activate", "Rename", "Delete"));
    EXPECT_THAT(shownStyles(*dialog), ElementsAre("Standard", "Used"));
    // After the deletion the selection moves to the row above.
    EXPECT_EQ(list(*dialog)->currentItem()->text(), "Used");
}

TEST_F(TextStyles, OpenTheManagerWithStyleAndUndoItsChangesInOneStep)
{
    addStyle("Notes");
    const auto before = drawing.snapshot();
    // Queued before the command is typed, because STYLE does not finish until the manager is
    // closed.
    dialogs.operate<CLuDlgTextStyle>([](CLuDlgTextStyle& manager) {
        select(manager, "Notes");
        press(manager, "btnAddTextStyle");
        list(manager)->currentItem()->setText("Titles");
        select(manager, "Notes");
        list(manager)->currentItem()->setText("Remarks");
        ok(manager);
    });
    type("STYLE");
    // The renamed style keeps its place in the table and the new one follows it.
    EXPECT_THAT(styleNames(), ElementsAre("Standard", "Remarks", "Titles"));
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), styles()->getAt("Titles"));
    // A single U must take back the renaming, the new style and the change of the current style
    // together.
    type("U");
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(TextStyles, TheTablesOfADrawingFitTheirTextsToTheStylesTheManagerChanged)
{
    // A data cell whose words fit its column: three times as wide, they take two lines and the row grows to them.
    type("TABLE", "1", "3", "0,0");
    // The table just made is the last entity of the drawing.
    const OdDbObjectId id = drawing.entities().back()->objectId();
    {
        // The inner block closes the table again before its height is read and the snapshot is
        // taken.
        const OdDbTablePtr table = id.openAs<OdDbTable>(OdDb::kForWrite);
        table->setTextString(2, 0, 0, "Bolt M8");
        // Fits the rows to the new text, so the height read next is the one that belongs to the
        // normal width.
        table->recomputeTableBlock();
    }
    const double fitted = id.openAs<OdDbTable>()->rowHeight(2);
    const auto before = drawing.snapshot();
    dialogs.operate<CLuDlgTextStyle>([](CLuDlgTextStyle& manager) {
        select(manager, "Standard");
        typeInto(part<QDoubleSpinBox>(manager, "sbWidthFactor"), "3");
        ok(manager);
    });
    type("STYLE");
    ASSERT_DOUBLE_EQ(styles()->getAt("Standard").openAs<OdDbTextStyleTableRecord>()->xScale(), 3);
    // Nobody touched the table itself: the height can grow only if accepting the style change made
    // it recompute.
    EXPECT_GT(id.openAs<OdDbTable>()->rowHeight(2), fitted);
    // One U has to restore the style and the table that followed it, so both belong to the same
    // step.
    type("U");
    EXPECT_DOUBLE_EQ(id.openAs<OdDbTable>()->rowHeight(2), fitted);
    EXPECT_EQ(drawing.snapshot(), before);
}

} // namespace
