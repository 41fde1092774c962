/*
 * Drives the properties palette the way a person does and checks what an edit does to a dimension,
 * its style, its drawn picture and the undo history. A test runs a drawing command through
 * dimension(), which leaves the new dimension as the only listed object. Then edit() fills in a
 * row found by its displayed name and refreshes the palette, and shown() reads the row back.
 * Tables of rows hold the inputs with the values or codes expected, and expectWrittenAsOverrides()
 * runs such a table against one dimension, undoing after each row so that the next starts from the
 * same drawing.
 */
#include "PaletteTest.h"

#include "kernel/documents/LuDocument.h"
#include "kernel/selection/LuSelectionSet.h"
#include "properties/LuPropertiesWindow.h"
#include "properties/editors/LuPropertiesWindowComboBox.h"
#include "properties/editors/LuPropertiesWindowLineEdit.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbLinetypeTable.h"
#include "sdk/database/tables/OdDbLinetypeTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/tables/OdDmUtil.h"
#include "sdk/entities/dimensions/OdDbDimension.h"
#include "sdk/entities/dimensions/OdDimOverrides.h"
#include "sdk/entities/text/OdDbMText.h"
#include "support/sdk/Entities.h"
#include "support/sdk/Matchers.h"

#include <gmock/gmock.h>

using namespace testing;

namespace {

// How a row takes a value: typed into its field, or an entry of its list chosen.
enum class Edit { kType, kChoose };

// Keeps no state of its own: what a test sees comes from the shared palette, document and drawing.
// Rows exist only for what is selected, so a dimension has to be listed before edit(), shown() or
// editorOf() can find anything of it.
class DimensionPalette : public PaletteTest {
protected:
    // Takes the drawing's last entity, so it needs at least one and finds the newest dimension
    // only while nothing is added after it. The cast gives null when the last entity is of another
    // kind.
    OdDbDimensionPtr made() const { return OdDbDimension::cast(drawing.entities().back()); }

    /// Makes a dimension by its command and lists it alone.
    OdDbObjectId dimension(const std::vector<UserStep>& steps)
    {
        play(steps);
        const OdDbDimensionPtr last = made();
        // A null id tells the test that no dimension came out of the command; tests check it and
        // print the command history.
        if (!last)
            return {};
        // Listing comes last, once the object exists, because the palette builds its rows from the
        // selection.
        select({last->objectId()});
        return last->objectId();
    }

    // Measures 100 along x with the dimension line through y = 20. Other tests count on these
    // numbers: the text reads "100.0000" and sits at x = 50.
    OdDbObjectId linear() { return dimension({"DIMLINEAR", "0,0", "100,0", "50,20"}); }

    // Gives null for a row the palette does not offer, which some tests use to check that a row is
    // absent.
    QWidget* editorOf(const QString& name) const { return palette.GetControl(name); }

    /// Edits a row as a person does: typed and left, or chosen from the open list.
    void edit(const QString& name, Edit how, const QString& input)
    {
        if (how == Edit::kType) {
            auto* field = qobject_cast<CLuPropertiesWindowLineEdit*>(editorOf(name));
            // An ASSERT here ends only edit(), not the test that called it, so later checks in
            // that test still run.
            ASSERT_TRUE(field) << name.toStdString();
            field->setText(input);
            // QLineEdit::setText does not emit editingFinished, so the signal is raised by hand;
            // without it the new text would stay in the field with no sign that typing ended.
            emit field->editingFinished();
        } else {
            auto* box = qobject_cast<CLuPropertiesWindowComboBox*>(editorOf(name));
            ASSERT_TRUE(box) << name.toStdString();
            // The list is opened and closed before the search, so entries that are filled in only
            // on opening are there for findText.
            box->showPopup();
            box->hidePopup();
            // findText matches the whole text with its case and gives -1 when there is no such
            // entry, so a misspelt choice fails here instead of clearing the box through
            // setCurrentIndex(-1).
            const int at = box->findText(input);
            ASSERT_GE(at, 0) << name.toStdString() << ": " << input.toStdString();
            // Qt signals a changed index only when it differs from the current one, so choosing
            // the entry already shown is not a change.
            box->setCurrentIndex(at);
        }
        // Brings the rows up to date at once, so that shown() straight after an edit reads what
        // the drawing now holds and not what was typed.
        palette.ForcedUpdate();
    }

    // Reads a field's text or a list's current entry. qobject_cast accepts null, so a missing row
    // falls through both casts to "(no editor)", which cannot be mistaken for a row that is there
    // but empty.
    std::string shown(const QString& name) const
    {
        QWidget* editor = editorOf(name);
        if (auto* field = qobject_cast<CLuPropertiesWindowLineEdit*>(editor))
            return field->text().toStdString();
        if (auto* box = qobject_cast<QComboBox*>(editor))
            return box->currentText().toStdString();
        return "(no editor)";
    }

    // Adds a named record to a symbol table, such as a linetype or a text style. The id returned
    // is what a dimension variable must hold once the entry of that name is chosen.
    OdDbObjectId addRecord(OdDb::Table table, const OdString& name)
    {
        const auto records = database()->getTableId(table).openAs<OdDbSymbolTable>(OdDb::kForWrite);
        const OdDbSymbolTableRecordPtr record = OdDbSymbolTable::createRecord(table);
        record->setName(name);
        return records->add(record);
    }
};

// One row of an edit table: what to enter and where, then the variable it must land in and the
// exact value. The value must also hold the right type, since a variant holding the int 2 does not
// equal one holding the double 2.0.
struct Override {
    const char* name;
    Edit how;
    const char* input;
    OdDimVar key;
    OdDimValue written;
};

// Each row is read from the dimension, written as its own override (its style keeps its value), and taken back by one
// undo.
void expectWrittenAsOverrides(OdDbObjectId id, std::span<const Override> rows,
                              const std::function<void(const Override&)>& edit, const TestDrawing& drawing,
                              const std::function<void()>& undo)
{
    for (const Override& row : rows) {
        SCOPED_TRACE(row.name);
        // Taken anew for each row, so a row that is not fully undone is caught at that row.
        const DrawingSnapshot before = drawing.snapshot();
        // Read through the dimension, this is the style's value as long as the dimension has no
        // override for the key. The undo after each row keeps that true, even for two rows that
        // share a key, such as the text prefix and suffix.
        const OdDimValue styles = OdDbDimension::cast(id.openObject())->dimVariable(row.key);
        edit(row);
        const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
        ASSERT_TRUE(dimension);
        // This alone would also pass if the edit had changed the style, so the next two checks
        // look for the override on the dimension and for the old value in the style.
        EXPECT_EQ(dimension->dimVariable(row.key), row.written);
        const std::optional<OdDimValue> own = OdDimOverrides(*dimension).find(row.key);
        EXPECT_TRUE(own && *own == row.written) << "an override of the dimension's own";
        EXPECT_EQ(dimension->dimensionStyle().openAs<OdDbDimStyleTableRecord>()->dimVariable(row.key), styles);
        // The callback undoes one step. An edit that needed two steps to take back would leave a
        // difference in the snapshot compared next.
        undo();
        EXPECT_EQ(drawing.snapshot(), before);
    }
}

template <class Type>
OdDimValue value(const Type& held)
{
    // Naming the held type rules out a silent conversion to another alternative: value(true) holds
    // a bool, value(1) an int, value(dashed) an object id.
    return OdDimValue(std::in_place_type<Type>, held);
}

TEST_F(DimensionPalette, EachGroupReadsTheDimensionsLookAndWritesItAsItsOwnOverrideInOneUndoStep)
{
    // Both records are added before the first snapshot, so they belong to the state that each undo
    // must return to, and their names can be chosen from the lists.
    const OdDbObjectId dashed = addRecord(OdDb::Table::Linetype, "Dashed");
    const OdDbObjectId notes = addRecord(OdDb::Table::TextStyle, "Notes");
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    // Wraps the protected edit() so that the free function can call it for a row.
    const auto editRow = [this](const Override& row) { edit(row.name, row.how, row.input); };
    // Undo ends the selection.
    const auto undo = [this, id] {
        // A single U has to take back the whole edit. Selecting the dimension again gives the next
        // row its editors back.
        type("U");
        select({id});
    };

    // Lineweights are held in hundredths of a millimetre, so "0.50 mm" is written as 50. The
    // linetype row expects the id of the record added above, not its name.
    const Override linesAndArrows[] = {
        {"Arrowhead size", Edit::kType, "5", OdDimVar::dimasz, value(5.0)},
        {"Dimension line extend", Edit::kType, "2", OdDimVar::dimdle, value(2.0)},
        {"Extension line offset", Edit::kType, "0.5", OdDimVar::dimexo, value(0.5)},
        {"Ext line 1 suppress", Edit::kChoose, "Yes", OdDimVar::dimse1, value(true)},
        {"Dim line 2 suppress", Edit::kChoose, "Yes", OdDimVar::dimsd2, value(true)},
        {"Dimension line weight", Edit::kChoose, "0.50 mm", OdDimVar::dimlwd, value(OdDb::LineWeight(50))},
        {"ExtLine 2 LStyle", Edit::kChoose, "Dashed", OdDimVar::dimltex2, value(dashed)},
        {"Ext line fixed len", Edit::kType, "3", OdDimVar::dimfxl, value(3.0)},
    };
    expectWrittenAsOverrides(id, linesAndArrows, editRow, drawing, undo);

    const Override textAndFit[] = {
        {"Text height", Edit::kType, "7", OdDimVar::dimtxt, value(7.0)},
        {"Text gap", Edit::kType, "0.25", OdDimVar::dimgap, value(0.25)},
        {"Text style", Edit::kChoose, "Notes", OdDimVar::dimtxsty, value(notes)},
        {"Vertical text position", Edit::kChoose, "Above", OdDimVar::dimtad, value(1)},
        {"Horizontal text position", Edit::kChoose, "Over Ext Line 2", OdDimVar::dimjust, value(4)},
        {"Text inside align", Edit::kChoose, "No", OdDimVar::dimtih, value(false)},
        {"Text fill", Edit::kChoose, "Background", OdDimVar::dimtfill, value(1)},
        {"Fit", Edit::kChoose, "Move text first", OdDimVar::dimatfit, value(2)},
        {"Text movement", Edit::kChoose, "Move text, no leader", OdDimVar::dimtmove, value(2)},
        {"Force line inside", Edit::kChoose, "Yes", OdDimVar::dimtofl, value(true)},
    };
    expectWrittenAsOverrides(id, textAndFit, editRow, drawing, undo);
    // The table's own "Notes" edit has been undone by now, so the choice is made once more to see
    // how the row displays it.
    edit("Text style", Edit::kChoose, "Notes");
    EXPECT_EQ(shown("Text style"), "Notes") << "a style of its own is shown as such";
    undo();

    // Prefix and suffix share dimpost, where <> marks the place of the measured value: a prefix
    // "~" is stored as "~<>", while a suffix " mm" alone is stored without the mark. Alternate
    // units use [] in dimapost in the same way, so "(" becomes "([]". The decimal separator is
    // stored as its character code, 44 for a comma.
    const Override unitsAndTolerances[] = {
        {"Units format", Edit::kChoose, "Engineering", OdDimVar::dimlunit, value(3)},
        {"Primary units precision", Edit::kChoose, "0.00", OdDimVar::dimdec, value(2)},
        {"Linear scale factor", Edit::kType, "2", OdDimVar::dimlfac, value(2.0)},
        {"Round distance", Edit::kType, "0.5", OdDimVar::dimrnd, value(0.5)},
        {"Decimal separator", Edit::kType, ",", OdDimVar::dimdsep, value(int(','))},
        {"Text prefix", Edit::kType, "~", OdDimVar::dimpost, value(OdString("~<>"))},
        {"Text suffix", Edit::kType, " mm", OdDimVar::dimpost, value(OdString(" mm"))},
        {"Alt units", Edit::kChoose, "Yes", OdDimVar::dimalt, value(true)},
        {"Alt units scale", Edit::kType, "10", OdDimVar::dimaltf, value(10.0)},
        {"Alt units format", Edit::kChoose, "Fractional stacked", OdDimVar::dimaltu, value(5)},
        {"Alt text prefix", Edit::kType, "(", OdDimVar::dimapost, value(OdString("([]"))},
        {"Tolerance upper limit", Edit::kType, "0.1", OdDimVar::dimtp, value(0.1)},
        {"Tolerance precision", Edit::kChoose, "0.000", OdDimVar::dimtdec, value(3)},
        {"Tolerance justification", Edit::kChoose, "Top", OdDimVar::dimtolj, value(2)},
        {"Tolerance height scale", Edit::kType, "0.5", OdDimVar::dimtfac, value(0.5)},
    };
    expectWrittenAsOverrides(id, unitsAndTolerances, editRow, drawing, undo);
}

TEST_F(DimensionPalette, ShowsTheStylesValuesUntilTheDimensionHasItsOwn)
{
    addRecord(OdDb::Table::Linetype, "Dashed");
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    // Nothing has been edited yet, so these texts come from the style that the new dimension uses.
    const struct {
        const char* name;
        const char* shown;
    } rows[] = {
        {"Arrow 1", "Closed filled"},  {"Arrow 2", "Closed filled"},
        {"DimLine LStyle", "ByBlock"}, {"Dimension line weight", "ByBlock"},
        {"Units format", "Decimal"},   {"Primary units precision", "0.0000"},
        {"Fit", "Best fit"},           {"Tolerance display", "None"},
        {"Suppress zero feet", "Yes"}, {"Text style", "Standard"},
        {"Text prefix", ""},           {"Decimal separator", "."},
    };
    for (const auto& [name, text] : rows)
        EXPECT_EQ(shown(name), text) << name;

    // A change made to the style shows at once, since the dimension has none of its own.
    auto style =
        OdDbDimension::cast(id.openObject())->dimensionStyle().openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite);
    style->setDimdec(1);
    // With the text after <> only, this must come back as the suffix " mm".
    style->setDimpost("<> mm");
    // Lets go of the style, which is open for writing, before the palette reads it.
    style.release();
    // The style was changed directly and not through a row, so the palette is told to look again.
    palette.ForcedUpdate();
    EXPECT_EQ(shown("Primary units precision"), "0.0");
    EXPECT_EQ(shown("Text suffix"), " mm");
}

TEST_F(DimensionPalette, ThePictureFollowsTheValuesWritten)
{
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    // Opens the dimension afresh on each call, so the texts are those drawn after the latest edit.
    const auto texts = [id] { return shownTexts(*OdDbDimension::cast(id.openObject())); };
    ASSERT_THAT(texts(), ElementsAre("100.0000"));

    edit("Primary units precision", Edit::kChoose, "0.0");
    EXPECT_THAT(texts(), ElementsAre("100.0"));
    edit("Text prefix", Edit::kType, "~");
    // Prefix and suffix live in one string, so this write has to keep the "~" already there: "~<>"
    // becomes "~<> mm", drawn as "~100.0 mm".
    edit("Text suffix", Edit::kType, " mm");
    EXPECT_THAT(texts(), ElementsAre("~100.0 mm"));
    edit("Decimal separator", Edit::kType, ",");
    EXPECT_THAT(texts(), ElementsAre("~100,0 mm"));
    // Reads the two parts back out of the shared string, to show that neither took over the
    // other's text.
    EXPECT_EQ(shown("Text prefix"), "~");
    EXPECT_EQ(shown("Text suffix"), " mm");

    // A larger text is a larger picture.
    const auto textHeight = [id] {
        // A dimension's picture is a block of plain entities. The first multiline text in it gives
        // the height; without one the result is 0.0 and the comparison with 6 fails.
        const auto block = OdDbDimension::cast(id.openObject())->dimBlockId().openAs<OdDbBlockTableRecord>();
        for (const OdDbObjectId part : block->entityIds())
            if (const auto text = OdDbMText::cast(part.openAs<OdDbEntity>()))
                return text->textHeight();
        return 0.0;
    };
    edit("Text height", Edit::kType, "6");
    EXPECT_DOUBLE_EQ(textHeight(), 6);
}

TEST_F(DimensionPalette, TextPlacedByItsPositionStaysThereInThePicture)
{
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    // The text starts midway between the measured points, at x = 50 of 0 to 100.
    EXPECT_EQ(shown("Text position X"), "50.0000");
    edit("Text position X", Edit::kType, "70");
    // The position is edited one coordinate at a time, so this write must keep the 70 typed just
    // before; the point checked below is (70, 30, 0).
    edit("Text position Y", Edit::kType, "30");
    const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
    // Typing a position makes the text user-placed; otherwise it would go back to its computed
    // place when the picture is redrawn.
    EXPECT_FALSE(dimension->isUsingDefaultTextPosition());
    EXPECT_EQ(dimension->textPosition(), OdGePoint3d(70, 30, 0));
    // Starts at the origin, so a picture with no text fails the check on x instead of passing by
    // chance.
    OdGePoint3d drawnAt;
    for (const OdDbObjectId part : dimension->dimBlockId().openAs<OdDbBlockTableRecord>()->entityIds())
        if (const auto text = OdDbMText::cast(part.openAs<OdDbEntity>()))
            drawnAt = text->location();
    EXPECT_NEAR(drawnAt.x, 70, 1e-9);
    EXPECT_NEAR(drawnAt.y, 30, 1) << "the text is drawn where it was put";
}

TEST_F(DimensionPalette, AnArrowheadChosenForOneEndLeavesTheOther)
{
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    // Giving one end its own arrowhead turns on dimsah, the switch for separate heads. The second
    // end then holds a null block, which stands for the closed filled arrowhead and is still shown
    // by that name.
    edit("Arrow 1", Edit::kChoose, "Dot");
    EXPECT_EQ(shown("Arrow 1"), "Dot");
    EXPECT_EQ(shown("Arrow 2"), "Closed filled");
    {
        // The scope ends the hold on the dimension before the next edit writes to it.
        const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
        EXPECT_TRUE(dimension->dimsah());
        EXPECT_EQ(OdDmUtil::arrowName(dimension->dimblk1()).toStdString(), "Dot");
        EXPECT_TRUE(dimension->dimblk2().isNull());
    }
    edit("Arrow 2", Edit::kChoose, "Architectural tick");
    EXPECT_EQ(shown("Arrow 1"), "Dot");
    EXPECT_EQ(shown("Arrow 2"), "Architectural tick");
    edit("Arrow 1", Edit::kChoose, "Closed filled");
    EXPECT_EQ(shown("Arrow 1"), "Closed filled");
    EXPECT_TRUE(OdDbDimension::cast(id.openObject())->dimblk1().isNull()) << "the usual arrowhead needs no block";

    // A block of the user's own is shown by its name.
    const OdDbObjectId own = drawing.addBlock("Flag");
    // Written directly, with no row involved; the temporary pointer is gone at the end of the
    // statement, before the palette is refreshed.
    OdDbDimension::cast(id.openObject(OdDb::kForWrite))->setDimblk1(own);
    palette.ForcedUpdate();
    EXPECT_EQ(shown("Arrow 1"), "Flag");

    // A dimension whose style gives one arrowhead for both ends shows it at each.
    const OdDbObjectId other = linear();
    const OdDbObjectId tick = OdDmUtil::getArrowId("Oblique", database());
    // dimblk is the one arrowhead used at both ends while separate heads are off, so both rows
    // must show it.
    OdDbDimension::cast(other.openObject(OdDb::kForWrite))->setDimblk(tick);
    palette.ForcedUpdate();
    EXPECT_EQ(shown("Arrow 1"), "Oblique");
    EXPECT_EQ(shown("Arrow 2"), "Oblique");
    // Splitting a shared arrowhead has to copy it to the end that was not edited. If dimblk1
    // stayed null once dimsah was on, the first end would turn from "Oblique" into the closed
    // filled arrowhead.
    edit("Arrow 2", Edit::kChoose, "Dot");
    const OdDbDimensionPtr both = OdDbDimension::cast(other.openObject());
    EXPECT_EQ(both->dimblk1(), tick) << "the other end keeps the arrowhead it showed";
    EXPECT_EQ(OdDmUtil::arrowName(both->dimblk2()).toStdString(), "Dot");
}

TEST_F(DimensionPalette, TheZerosLeftOutAreSwitchedOneAtATime)
{
    linear();
    // dimzin packs four choices into one number. The low two bits cover feet and inches together:
    // 0 leaves out both zeros, 1 neither, 2 only the inches, 3 only the feet; 4 is added for
    // leading zeros and 8 for trailing ones. Nothing is undone, so each code builds on the one
    // before: 5 is 1 + 4, leaving out zero feet makes it 3 + 4 = 7, zero inches as well gives 0 +
    // 4 = 4, and trailing zeros 4 + 8 = 12. Changing the order changes the codes.
    const struct {
        const char* name;
        const char* choice;
        int code;
    } steps[] = {
        {"Suppress zero feet", "No", 2},     {"Suppress zero inches", "No", 1},  {"Suppress leading zeros", "Yes", 5},
        {"Suppress zero feet", "Yes", 7},    {"Suppress zero inches", "Yes", 4}, {"Suppress trailing zeros", "Yes", 12},
        {"Suppress leading zeros", "No", 8},
    };
    for (const auto& [name, choice, code] : steps) {
        SCOPED_TRACE(name);
        edit(name, Edit::kChoose, choice);
        EXPECT_EQ(made()->dimzin(), code);
        EXPECT_EQ(shown(name), choice);
    }
}

// An angle leaves out the zeros that its own setting names; feet and inches it has none.
TEST_F(DimensionPalette, AnAnglesZerosAreThoseOfItsAngleSetting)
{
    // A quarter circle of radius 5 about (50, 0), starting at (55, 0), where the command picks it;
    // the angle measured is 90 degrees.
    drawing.add(makeArc({50, 0}, 5, 0, kHalfPi));
    dimension({"DIMANGULAR", "55,0", "60,5"});
    // Two decimals are asked for first, so that there are trailing zeros to leave out later.
    edit("Text precision", Edit::kChoose, "0.00");
    ASSERT_THAT(shownTexts(*made()), Contains(HasSubstr("90.00")));
    EXPECT_EQ(shown("Suppress trailing zeros"), "No");
    EXPECT_FALSE(editorOf("Suppress zero feet"));
    EXPECT_FALSE(editorOf("Suppress zero inches"));

    edit("Suppress trailing zeros", Edit::kChoose, "Yes");
    // For angles the setting has only two bits, 1 for leading and 2 for trailing zeros, so
    // switching on both gives 3 below.
    EXPECT_EQ(made()->dimazin(), 2);
    EXPECT_THAT(shownTexts(*made()), Contains(HasSubstr("90")));
    // "90" is also found inside "90.00", so the check before this one does not show by itself that
    // the zeros are gone.
    EXPECT_THAT(shownTexts(*made()), Not(Contains(HasSubstr("90.00"))));
    edit("Suppress leading zeros", Edit::kChoose, "Yes");
    EXPECT_EQ(made()->dimazin(), 3);
    EXPECT_EQ(shown("Suppress trailing zeros"), "Yes");
}

TEST_F(DimensionPalette, TheToleranceDisplayChoosesHowTheValueIsBounded)
{
    linear();
    // The upper limit goes in first, because choosing "Symmetrical" must carry its 0.2 over to the
    // lower limit, dimtm.
    edit("Tolerance upper limit", Edit::kType, "0.2");
    edit("Tolerance display", Edit::kChoose, "Symmetrical");
    EXPECT_TRUE(made()->dimtol());
    EXPECT_EQ(made()->dimtm(), 0.2) << "one value either way";
    EXPECT_THAT(shownTexts(*made()), Contains(HasSubstr("0.2")));

    edit("Tolerance lower limit", Edit::kType, "0.1");
    // The display is worked out from the stored values: with 0.2 above and 0.1 below the two are
    // no longer equal, so the same dimtol now reads as "Deviation" without a choice being made.
    EXPECT_EQ(shown("Tolerance display"), "Deviation");
    edit("Tolerance display", Edit::kChoose, "Limits");
    EXPECT_TRUE(made()->dimlim());
    // Limits and tolerances exclude each other, so turning on dimlim has to turn off dimtol.
    EXPECT_FALSE(made()->dimtol());
    edit("Tolerance display", Edit::kChoose, "Basic");
    EXPECT_FALSE(made()->dimlim());
    // The frame has no switch of its own: a negative dimgap asks for it, and its absolute value is
    // still the gap. Choosing "None" must therefore turn the sign back.
    EXPECT_LT(made()->dimgap(), 0) << "a box round the value";
    edit("Tolerance display", Edit::kChoose, "None");
    EXPECT_GT(made()->dimgap(), 0);
    EXPECT_FALSE(made()->dimtol());
}

TEST_F(DimensionPalette, AValueThatTheDimensionCannotTakeIsRefusedAndShownAsItWas)
{
    const OdDbObjectId id = linear();
    ASSERT_TRUE(id) << history();
    const DrawingSnapshot before = drawing.snapshot();
    // The last column is what the row showed before the edit. A separator has to be a single
    // character that is not a digit, so both "ab" and "5" are turned down.
    const struct {
        const char* name;
        const char* typed;
        const char* shownAfter;
    } rows[] = {
        {"Text height", "0", "0.1800"},   {"Linear scale factor", "-1", "1.0000"}, {"Arrowhead size", "-2", "0.1800"},
        {"Decimal separator", "ab", "."}, {"Decimal separator", "5", "."},
    };
    for (const auto& [name, typed, shownAfter] : rows) {
        SCOPED_TRACE(name);
        edit(name, Edit::kType, typed);
        EXPECT_EQ(shown(name), shownAfter);
        // One snapshot serves all the rows, since a refused value must leave the drawing exactly
        // as it was.
        EXPECT_EQ(drawing.snapshot(), before);
    }
}

TEST_F(DimensionPalette, EveryKindOfDimensionTakesItsOverridesAndDrawsThem)
{
    // Geometry for the commands below to pick: (10, 0) and (0, 10) lie on the circle, (55, 0) on
    // the arc, and (105, 0) and (100, 5) on the two lines, which meet at a right angle.
    drawing.add(makeCircle({0, 0}, 10));
    drawing.add(makeArc({50, 0}, 5, 0, kHalfPi));
    drawing.addLine({100, 0}, {110, 0});
    drawing.addLine({100, 0}, {100, 10});
    const struct {
        const char* kind;
        std::vector<UserStep> steps;
        bool angular;
        bool round;
    } kinds[] = {
        {"linear", {"DIMLINEAR", "0,0", "100,0", "50,20"}, false, false},
        {"aligned", {"DIMALIGNED", "0,0", "30,40", "-8,6"}, false, false},
        {"radius", {"DIMRADIUS", "10,0", "15,5"}, false, true},
        {"diameter", {"DIMDIAMETER", "0,10", "3,4"}, false, true},
        {"angle of two lines", {"DIMANGULAR", "105,0", "100,5", "103,3"}, true, false},
        {"angle of an arc", {"DIMANGULAR", "55,0", "60,5"}, true, false},
        {"arc length", {"DIMARC", "55,0", "60,0"}, false, false},
        {"ordinate", {"DIMORDINATE", "30,40", "30,50"}, false, false},
    };
    for (const auto& [kind, steps, angular, round] : kinds) {
        SCOPED_TRACE(kind);
        const OdDbObjectId id = dimension(steps);
        ASSERT_TRUE(id) << history();
        // Four entities were added above, so five means that this command made one and that the
        // previous round took its own away. Without the count, made() could return an older
        // dimension after a failed command.
        ASSERT_EQ(drawing.entities().size(), 5u) << history();
        for (const char* name : {"Arrowhead size", "Dimension line color", "Text height", "Fit", "Units format",
                                 "Alt units", "Tolerance display"})
            EXPECT_TRUE(editorOf(name)) << name;
        // Rows that make no sense for a kind are absent: the angle format belongs to the two
        // angular dimensions and the center mark to radius and diameter. An arc length is a
        // distance, so it counts as neither.
        EXPECT_EQ(bool(editorOf("Angle format")), angular);
        EXPECT_EQ(bool(editorOf("Center mark size")), round);

        edit("Text height", Edit::kType, "9");
        const OdDbDimensionPtr dimension = OdDbDimension::cast(id.openObject());
        EXPECT_EQ(dimension->dimtxt(), 9);
        bool drawn = false;
        for (const OdDbObjectId part : dimension->dimBlockId().openAs<OdDbBlockTableRecord>()->entityIds())
            if (const auto text = OdDbMText::cast(part.openAs<OdDbEntity>()))
                drawn = text->textHeight() == 9;
        EXPECT_TRUE(drawn) << "the picture's text has the new height";
        // Two steps go back, the height edit and the drawing command itself, which returns the
        // drawing to its four entities for the next kind.
        type("UNDO", "2");
    }
}

// Each entry of a list writes the code that files and styles give it.
TEST_F(DimensionPalette, EachEntryOfAListWritesItsCode)
{
    linear();
    // The code is not always the place in the list: both units lists start at 1, the others at 0.
    const struct {
        const char* name;
        OdDimVar key;
        std::vector<std::pair<const char*, int>> entries;
    } lists[] = {
        {"Units format",
         OdDimVar::dimlunit,
         {{"Scientific", 1},
          {"Decimal", 2},
          {"Engineering", 3},
          {"Architectural", 4},
          {"Fractional", 5},
          {"Windows desktop", 6}}},
        {"Alt units format",
         OdDimVar::dimaltu,
         {{"Scientific", 1},
          {"Decimal", 2},
          {"Engineering", 3},
          {"Architectural stacked", 4},
          {"Fractional stacked", 5},
          {"Architectural", 6},
          {"Fractional", 7},
          {"Windows desktop", 8}}},
        {"Vertical text position",
         OdDimVar::dimtad,
         {{"Centered", 0}, {"Above", 1}, {"Outside", 2}, {"JIS", 3}, {"Below", 4}}},
        {"Horizontal text position",
         OdDimVar::dimjust,
         {{"Centered", 0}, {"At Ext Line 1", 1}, {"At Ext Line 2", 2}, {"Over Ext Line 1", 3}, {"Over Ext Line 2", 4}}},
        {"Fit",
         OdDimVar::dimatfit,
         {{"Keep text and arrows together", 0}, {"Move arrows first", 1}, {"Move text first", 2}, {"Best fit", 3}}},
        {"Text movement",
         OdDimVar::dimtmove,
         {{"Move dim line with text", 0}, {"Move text, add leader", 1}, {"Move text, no leader", 2}}},
        {"Fraction format", OdDimVar::dimfrac, {{"Horizontal", 0}, {"Diagonal", 1}, {"Not stacked", 2}}},
        {"Tolerance justification", OdDimVar::dimtolj, {{"Bottom", 0}, {"Middle", 1}, {"Top", 2}}},
        {"Text fill", OdDimVar::dimtfill, {{"None", 0}, {"Background", 1}, {"Color", 2}}},
    };
    for (const auto& [name, key, entries] : lists) {
        SCOPED_TRACE(name);
        auto* box = qobject_cast<QComboBox*>(editorOf(name));
        ASSERT_TRUE(box);
        box->showPopup();
        box->hidePopup();
        // Together with the edits below, this shows that the list holds these entries and nothing
        // else.
        EXPECT_EQ(box->count(), int(entries.size())) << "no other entry";
        // From the last, so that each choice is a change.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            edit(name, Edit::kChoose, entry->first);
            // std::get throws if the variable holds another type than int, so the type is checked
            // along with the code.
            EXPECT_EQ(std::get<int>(made()->dimVariable(key)), entry->second) << entry->first;
        }
    }
}

TEST_F(DimensionPalette, AnAnglesFormatIsWrittenByItsCodeAndLineweightsAreTheStandardOnes)
{
    drawing.add(makeArc({50, 0}, 5, 0, kHalfPi));
    dimension({"DIMANGULAR", "55,0", "60,5"});
    // Run from the highest code down to 0; the edits are not undone, so each one replaces the
    // format before it.
    const std::pair<const char*, int> formats[] = {
        {"Radians", 3}, {"Gradians", 2}, {"Degrees Minutes Seconds", 1}, {"Decimal degrees", 0}};
    for (const auto& [text, code] : formats) {
        edit("Angle format", Edit::kChoose, text);
        EXPECT_EQ(made()->dimaunit(), code) << text;
    }

    auto* weights = qobject_cast<QComboBox*>(editorOf("Extension line weight"));
    ASSERT_TRUE(weights);
    weights->showPopup();
    weights->hidePopup();
    QStringList offered;
    for (int row = 0; row < weights->count(); ++row)
        offered << weights->itemText(row);
    // Comparing one joined string checks the wording, the order and the number of entries at once.
    EXPECT_EQ(offered.join(", ").toStdString(),
              "ByLayer, ByBlock, Default, 0.00 mm, 0.05 mm, 0.09 mm, 0.13 mm, 0.15 mm, 0.18 mm, 0.20 mm, 0.25 mm, "
              "0.30 mm, 0.35 mm, 0.40 mm, 0.50 mm, 0.53 mm, 0.60 mm, 0.70 mm, 0.80 mm, 0.90 mm, 1.00 mm, 1.06 mm, "
              "1.20 mm, 1.40 mm, 1.58 mm, 2.00 mm, 2.11 mm");
}

TEST_F(DimensionPalette, ARoundDimensionsCentreMarkKeepsItsSizeWhenItsKindChanges)
{
    drawing.add(makeCircle({0, 0}, 10));
    dimension({"DIMRADIUS", "10,0", "15,5"});
    // dimcen holds kind and size in one number: positive is a mark, negative is center lines, zero
    // is none, and the absolute value is the size. Changing 1.5 to "Line" gives -1.5, while the
    // size row still shows 1.5000.
    edit("Center mark size", Edit::kType, "0.5");
    EXPECT_EQ(shown("Center type"), "Mark") << "however small";
    edit("Center mark size", Edit::kType, "1.5");
    EXPECT_EQ(made()->dimcen(), 1.5);
    EXPECT_EQ(shown("Center type"), "Mark");
    edit("Center type", Edit::kChoose, "Line");
    EXPECT_EQ(made()->dimcen(), -1.5);
    EXPECT_EQ(shown("Center mark size"), "1.5000");
    edit("Center type", Edit::kChoose, "None");
    EXPECT_EQ(made()->dimcen(), 0);
    edit("Center type", Edit::kChoose, "Mark");
    // The zero written for "None" has lost the old size, so only a size above zero is asked for
    // here and not the former 1.5.
    EXPECT_GT(made()->dimcen(), 0) << "a mark has a size again";
}

} // namespace
