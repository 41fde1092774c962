/*
 * Drives the combo boxes that list a drawing's named styles (text, dimension, multileader, table
 * and multiline) against a live drawing. The fixture adds a text style "Notes" beside the standard
 * one; tests then put a box on the form, often select entities, refresh the box and pick a row.
 * Where the pick lands depends on the selection: entities that carry such a style take it and the
 * drawing's current style stays, otherwise the drawing variable changes. Row lists are read after
 * a refresh, because a box catches up with the drawing when it is painted. Snapshots, undo steps
 * and announced events show what else a box did.
 */
#include "StyleControlTest.h"
#include "annotation/LuObjectAnnotationContext.h"
#include "controls/styles/LuQtNamedStyleCombobox.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbSymbolTable.h"
#include "sdk/entities/data/OdDbMLeader.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbAlignedDimension.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestTable.h"

using testing::ElementsAre;

namespace {

class NamedStyleControls : public StyleControlTest {
protected:
    // Every value set here differs from a plain text's look, so a text that takes the style can be
    // told from one that merely points at it. The body may open "Notes" because member
    // initialisers have run by then.
    NamedStyleControls()
    {
        const auto record = notes.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite);
        record->setObliquingAngle(0.25);
        record->setXScale(0.8);
        record->setIsBackwards(true);
        record->setIsUpsideDown(true);
        // Started last, so that the preparation stays apart from the edits that a test makes and
        // then looks for in the undo steps.
        database()->startUndoRecord("Prepared");
    }

    // The caller has to pair the record class with its table, since the record goes in through the
    // base class OdDbSymbolTable. The id handed back is what tests later compare with variables
    // and entities.
    template <class Record>
    OdDbObjectId addRecord(OdDb::Table table, const OdString& name)
    {
        const OdSmartPtr<Record> record = Record::createObject();
        record->setName(name);
        return database()->getTableId(table).template openAs<OdDbSymbolTable>(OdDb::kForWrite)->add(record);
    }

    OdDbObjectId addText()
    {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString("A note");
        return drawing.add(text);
    }

    // Initialised by adding the record, before the constructor body runs; the base class must
    // therefore already supply the database.
    const OdDbObjectId notes = addRecord<OdDbTextStyleTableRecord>(OdDb::Table::TextStyle, "Notes");
    const OdDbObjectId standard = database()->getTextStyleStandardId();
};

} // namespace

TEST_F(NamedStyleControls, MakesAStyleCurrentWithNothingSelected)
{
    // With true as the last argument the box acts on the drawing.
    // APickerOfADialogKeepsItsChoiceToItself passes false and gets a box that writes nothing to
    // it.
    auto* box = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Standard", "Notes"}));
    EXPECT_EQ(box->currentText(), "Standard");

    // Drops what was announced so far, since ElementsAre below matches the whole list and not a
    // part of it.
    announcements.events.clear();
    choose(*box, "Notes");
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), notes);
    // No "write" stands between the two events, unlike in the test with selected texts: here a
    // drawing variable changes and no entity does.
    EXPECT_THAT(announcements.events, ElementsAre("start TEXTSTYLE_VALUE", "end TEXTSTYLE_VALUE"));
    EXPECT_EQ(box->currentText(), "Notes");
}

TEST_F(NamedStyleControls, AChoiceAfterASwitchToAnotherDrawingIsOneOfThatDrawingsStyles)
{
    auto* box = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    // The row number is taken while the first drawing is current, so that it can be replayed once
    // it no longer means anything.
    const int notesRow = refreshed(box)->findText("Notes");
    ASSERT_GE(notesRow, 0);

    CLuDocumentManager* documents = GetLuSystemServices()->GetDocuments();
    // Adding the document is enough to switch the box over; nothing here activates it explicitly.
    CLuDatabase* second = documents->AddDocument(CLuDatabase::Create())->GetDatabase();
    const OdDbObjectId before = second->get(OdVar::TEXTSTYLE);
    // Before the box is painted again it offers nothing of the drawing left.
    box->setCurrentIndex(notesRow);
    EXPECT_EQ(OdDbObjectId(second->get(OdVar::TEXTSTYLE)), before);

    // "Notes" went into the first drawing's table, so the second one offers its standard style
    // alone.
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Standard"}));
    // Closing the second drawing brings the first back, and the same box must offer and set that
    // drawing's styles again.
    documents->CloseDocument(documents->GetDocument(second));
    choose(*refreshed(box), "Notes");
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), notes);
}

TEST_F(NamedStyleControls, AStyleAddedOrRenamedInTheDrawingShowsWhenTheBoxIsPaintedAgain)
{
    auto* box = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Standard", "Notes"}));
    addRecord<OdDbTextStyleTableRecord>(OdDb::Table::TextStyle, "Titles");
    // Text styles appear in the order of their addition, not by name: "Standard" stands before
    // "Notes". The rename below therefore changes the second row in place.
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Standard", "Notes", "Titles"}));
    notes.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setName("Remarks");
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Standard", "Remarks", "Titles"}));
}

TEST_F(NamedStyleControls, AStyleAddedToItsDictionaryShowsWhenTheBoxIsPaintedAgainAndAnEditedEntityChangesNone)
{
    auto* notesBox = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    auto* tables = add(new CLuQtTableStyleCombobox(nullptr, nullptr, true));
    // Activating the one row makes the table style, and with it the dictionary that is looked up
    // further down with false, that is, without creating it.
    emit refreshed(tables)->activated(0);
    EXPECT_EQ(texts(*refreshed(tables)), QStringList({"Standard"}));
    refreshed(notesBox);

    // Adding and recolouring a line touches no style, so both boxes, filled just above, must stay
    // valid and need no refill.
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    line.openAs<OdDbEntity>(OdDb::kForWrite)->setColorIndex(1);
    EXPECT_TRUE(tables->IsValid());
    EXPECT_TRUE(notesBox->IsValid());

    database()
        ->getDictionaryId("ACAD_TABLESTYLE", false)
        .openAs<OdDbDictionary>(OdDb::kForWrite)
        ->setAt("Schedules", OdDbTableStyle::createObject());
    // The later style comes first, because "Schedules" sorts before "Standard"; these rows do not
    // follow the order of addition.
    EXPECT_EQ(texts(*refreshed(tables)), QStringList({"Schedules", "Standard"}));
}

// Lines and circles carry no text style: the boxes show, and a choice sets, the drawing's current style.
TEST_F(NamedStyleControls, ObjectsWithoutAStyleOfTheKindShowAndSetTheCurrentStyle)
{
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    select({line, drawing.add(makeCircle({0, 0}, 1))});
    auto* texts = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    auto* dimensions = add(new CLuQtDimStyleCombobox(nullptr, nullptr, true));
    EXPECT_EQ(refreshed(texts)->currentText(), "Standard");
    // Two objects without a dimension style must not count as two that differ.
    EXPECT_NE(refreshed(dimensions)->currentText(), dimensions->GetVARIESString());

    const DrawingSnapshot before = drawing.snapshot();
    choose(*texts, "Notes");
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), notes);
    EXPECT_EQ(refreshed(texts)->currentText(), "Notes");
    EXPECT_EQ(line.openAs<OdDbEntity>()->layerId(), database()->getLayerZeroId()) << "the line is as it was";
}

TEST_F(NamedStyleControls, GivesTheSelectedTextsTheStyleAndItsLookAndLeavesTheRestAlone)
{
    // The selection mixes what takes a text style (two texts, a multiline text and a dimension)
    // with what must be passed over (a line and a tolerance).
    const OdDbObjectIdArray texts3{addText(), addText(), drawing.add(OdDbMText::createObject())};
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const OdDbObjectId dimension = drawing.add(OdDbAlignedDimension::createObject());
    // Both ids are noted before the choice, because the checks below are that they have not moved.
    const OdDbObjectId dimensionStyle = dimension.openAs<OdDbDimStyledEntity>()->dimensionStyle();
    const OdDbObjectId tolerance = drawing.add(OdDbFcf::createObject());
    const OdDbObjectId toleranceText = tolerance.openAs<OdDbDimStyledEntity>()->dimtxsty();
    auto* box = add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    select({texts3[0], texts3[1], texts3[2], line, dimension, tolerance});
    refreshed(box);
    ASSERT_EQ(box->currentText(), box->GetVARIESString());

    // A style of a fixed height gives the texts that height.
    notes.openAs<OdDbTextStyleTableRecord>(OdDb::kForWrite)->setTextSize(3);
    announcements.events.clear();
    choose(*box, "Notes");
    // The look is copied into the texts along with the style: 0.25, 0.8 and the two flags come
    // from the fixture, the height 3 from the edit above. Backwards reads as mirrored in X, upside
    // down as mirrored in Y.
    for (const OdDbObjectId id : {texts3[0], texts3[1]}) {
        const auto text = id.openAs<OdDbText>();
        EXPECT_EQ(text->textStyle(), notes);
        EXPECT_DOUBLE_EQ(text->height(), 3);
        EXPECT_DOUBLE_EQ(text->oblique(), 0.25);
        EXPECT_DOUBLE_EQ(text->widthFactor(), 0.8);
        EXPECT_TRUE(text->isMirroredInX());
        EXPECT_TRUE(text->isMirroredInY());
    }
    EXPECT_EQ(texts3[2].openAs<OdDbMText>()->textStyle(), notes);
    EXPECT_DOUBLE_EQ(texts3[2].openAs<OdDbMText>()->textHeight(), 3);
    // The style reaches a dimension as its own text style setting; the dimension style it refers
    // to stays the same.
    EXPECT_EQ(dimension.openAs<OdDbDimStyledEntity>()->dimtxsty(), notes);
    EXPECT_EQ(dimension.openAs<OdDbDimStyledEntity>()->dimensionStyle(), dimensionStyle);
    EXPECT_EQ(tolerance.openAs<OdDbDimStyledEntity>()->dimtxsty(), toleranceText) << "a tolerance is none of these";
    EXPECT_EQ(database()->get(OdVar::TEXTSTYLE), standard);
    // One "write" covers the four changed objects, so the selection is written as a single step.
    EXPECT_THAT(announcements.events, ElementsAre("start TEXTSTYLE_VALUE", "write", "end TEXTSTYLE_VALUE"));
    EXPECT_EQ(undoSteps().first(), "Modify Property");
    select({texts3[0], dimension});
    EXPECT_EQ(refreshed(box)->currentText(), "Notes") << "a dimension's text style is that of its text";

    // A single undo takes the choice back.
    type("U");
    EXPECT_EQ(texts3[0].openAs<OdDbText>()->textStyle(), standard);
}

TEST_F(NamedStyleControls, ShowsAndGivesTheSelectedTablesTheirStyle)
{
    // Hides the fixture's member of the same name, which is a text style; in this test the name
    // means the table style.
    const OdDbObjectId standard = OdDbTableStyle::addStandard(*database());
    const OdDbObjectId parts = database()
                                   ->getDictionaryId("ACAD_TABLESTYLE", false)
                                   .openAs<OdDbDictionary>(OdDb::kForWrite)
                                   ->setAt("Parts", OdDbTableStyle::createObject());
    OdDbObjectIdArray tables;
    // One table per style: selecting the second alone shows "Parts", and selecting both shows that
    // they differ.
    for (const OdDbObjectId style : {standard, parts}) {
        const OdDbTablePtr table = Figures::table(database(), 2, 2);
        table->setTableStyle(style);
        tables.append(drawing.add(table));
    }
    auto* box = add(new CLuQtTableStyleCombobox(nullptr, nullptr, true));
    select({tables[1]});
    EXPECT_EQ(refreshed(box)->currentText(), "Parts");
    select(tables);
    EXPECT_EQ(refreshed(box)->currentText(), box->GetVARIESString());

    choose(*box, "Parts");
    EXPECT_EQ(tables[0].openAs<OdDbTable>()->tableStyle(), parts);
    EXPECT_EQ(database()->get(OdVar::CTABLESTYLE), standard) << "the current style is not the tables'";
    EXPECT_EQ(refreshed(box)->currentText(), "Parts");
}

// A drawing made here has no current multileader style; the box shows and sets the selected multileaders' all the same.
TEST_F(NamedStyleControls, AMultileaderShowsAndTakesTheStyleChosen)
{
    // True creates the dictionary if the drawing lacks it. It stays open for write while both
    // styles go in.
    const auto styles = database()->getDictionaryId("ACAD_MLEADERSTYLE", true).openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbObjectId plain = styles->setAt("Plain", OdDbMLeaderStyle::createObject());
    const OdDbObjectId callouts = styles->setAt("Callouts", OdDbMLeaderStyle::createObject());
    const auto leader = OdDbMLeader::createObject();
    leader->setSettings({.style = plain});
    const OdDbObjectId placed = drawing.add(leader);
    // The id must be null here, or the box could show a name taken from the drawing instead of the
    // multileader.
    ASSERT_FALSE(database()->get(OdVar::CMLEADERSTYLE));

    auto* box = add(new CLuQtMleaderStyleCombobox(nullptr, nullptr, true));
    select({placed});
    EXPECT_EQ(refreshed(box)->currentText(), "Plain");
    choose(*box, "Callouts");
    EXPECT_EQ(placed.openAs<OdDbMLeader>()->settings().style, callouts);
    EXPECT_EQ(refreshed(box)->currentText(), "Callouts");
}

// A multileader becomes annotative, at the current scale, or ceases to be, as the style chosen for it is.
TEST_F(NamedStyleControls, AMultileaderIsAnnotativeAsTheStyleChosenForItIs)
{
    const auto styles = database()->getDictionaryId("ACAD_MLEADERSTYLE", true).openAs<OdDbDictionary>(OdDb::kForWrite);
    const OdDbMLeaderStylePtr annotativeStyle = OdDbMLeaderStyle::createObject();
    // Settings not named in the braces keep their defaults, so the two styles differ in this flag
    // alone.
    annotativeStyle->setSettings({.annotative = true});
    const OdDbObjectId scaled = styles->setAt("Scaled", annotativeStyle);
    styles->setAt("Plain", OdDbMLeaderStyle::createObject());
    const auto leader = OdDbMLeader::createObject();
    const OdDbObjectId placed = drawing.add(leader);
    // Without this starting point the check after the first choice would not show that the choice
    // made the difference.
    ASSERT_FALSE(CLuObjectAnnotationContext::IsAnnotative(placed));

    auto* box = add(new CLuQtMleaderStyleCombobox(nullptr, nullptr, true));
    select({placed});
    refreshed(box);
    choose(*box, "Scaled");
    ASSERT_EQ(placed.openAs<OdDbMLeader>()->settings().style, scaled);
    EXPECT_TRUE(CLuObjectAnnotationContext::IsAnnotative(placed));
    EXPECT_EQ(CLuObjectAnnotationContext(placed).GetCurrentScale(), CLuString(database()->cannoscale()->getName()));
    refreshed(box);
    // The way back matters too: the annotation data gained from "Scaled" must not linger under a
    // style that is not annotative.
    choose(*box, "Plain");
    EXPECT_FALSE(CLuObjectAnnotationContext::IsAnnotative(placed));
}

TEST_F(NamedStyleControls, APickerOfADialogKeepsItsChoiceToItself)
{
    auto* box = add(new CLuQtTextStyleCombobox(nullptr, nullptr, false));
    const OdDbObjectId text = addText();
    select({text});
    // The value set by the caller wins over the selected text, which still has the standard style.
    box->setCurrentValue(notes);
    EXPECT_EQ(refreshed(box)->currentText(), "Notes");

    const auto before = drawing.snapshot();
    choose(*box, "Standard");
    // The pick is read from the box itself, as the drawing holds no trace of it.
    EXPECT_EQ(box->getTextStyleTableRecord()->objectId(), standard);
    EXPECT_EQ(drawing.snapshot(), before);
}

TEST_F(NamedStyleControls, GivesADimensionTheStyleWithItsValues)
{
    const OdDbObjectId wide = addRecord<OdDbDimStyleTableRecord>(OdDb::Table::DimStyle, "Wide");
    wide.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimasz(7);
    addRecord<OdDbDimStyleTableRecord>(OdDb::Table::DimStyle, "Arch");
    const OdDbObjectId dimension = drawing.add(OdDbAlignedDimension::createObject());
    // The dimension gets an arrow size of its own, 3, that differs from the 7 of "Wide". Reading 7
    // after the choice shows that the style's value replaced it.
    dimension.openAs<OdDbDimStyledEntity>(OdDb::kForWrite)->setDimasz(3);
    auto* box = add(new CLuQtDimStyleCombobox(nullptr, nullptr, true));
    // Dimension styles are listed by name, although "Wide" was added before "Arch".
    EXPECT_EQ(texts(*refreshed(box)), QStringList({"Arch", "Standard", "Wide"}));

    select({dimension});
    refreshed(box);
    choose(*box, "Wide");
    EXPECT_EQ(dimension.openAs<OdDbDimStyledEntity>()->dimensionStyle(), wide);
    EXPECT_DOUBLE_EQ(dimension.openAs<OdDbDimStyledEntity>()->dimasz(), 7);
    EXPECT_EQ(box->getDimStyleTableRecord()->objectId(), wide);
}

TEST_F(NamedStyleControls, AStyleMadeCurrentBringsItsDimensionSettings)
{
    const OdDbObjectId wide = addRecord<OdDbDimStyleTableRecord>(OdDb::Table::DimStyle, "Wide");
    wide.openAs<OdDbDimStyleTableRecord>(OdDb::kForWrite)->setDimasz(7);
    auto* box = add(new CLuQtDimStyleCombobox(nullptr, nullptr, true));
    refreshed(box);
    choose(*box, "Wide");
    EXPECT_EQ(database()->get(OdVar::DIMSTYLE), wide);
    // Making the style current also loads its values into the dimension variables; setting
    // DIMSTYLE alone would leave DIMASZ without the 7.
    EXPECT_DOUBLE_EQ(database()->get(OdVar::DIMASZ), 7);
}

TEST_F(NamedStyleControls, TheMultilineAndTableBoxesOfferAStandardStyleAndMakeItOnlyWhenChosen)
{
    auto* lines = add(new CLuQtRichLineStyleCombobox(nullptr, nullptr, true));
    auto* tables = add(new CLuQtTableStyleCombobox(nullptr, nullptr, true));
    const auto before = drawing.snapshot();
    EXPECT_EQ(texts(*refreshed(lines)), QStringList({"Standard"}));
    EXPECT_EQ(texts(*refreshed(tables)), QStringList({"Standard"}));
    EXPECT_EQ(drawing.snapshot(), before);
    // The row is an offer: until it is activated there is no style behind it, and the getter gives
    // null.
    EXPECT_FALSE(lines->getRichLineStyle());

    // The signal is emitted by hand because the row is already current, and setting the same index
    // again would signal nothing.
    emit lines->activated(0);
    const OdDbMlineStylePtr standardLine = lines->getRichLineStyle();
    ASSERT_TRUE(standardLine);
    // The stored name is in capitals, while the row reads "Standard".
    EXPECT_EQ(standardLine->name(), "STANDARD");
    EXPECT_EQ(standardLine->elements().size(), 2u);
    EXPECT_EQ(database()->get(OdVar::CMLSTYLE), standardLine->objectId());
    // The style now exists, yet it is listed once: the offered row must give way to the real one.
    EXPECT_EQ(texts(*refreshed(lines)), QStringList({"Standard"}));

    emit tables->activated(0);
    ASSERT_TRUE(tables->getTableStyle());
    EXPECT_EQ(database()->get(OdVar::CTABLESTYLE), tables->getTableStyle()->objectId());
    type("U");
    // Undo removes the table style made by the choice, and the getter must not keep hold of it.
    EXPECT_FALSE(tables->getTableStyle());

    // A selected line disables the multiline box, and an empty selection enables it again.
    select({drawing.addLine({0, 0}, {1, 1})});
    EXPECT_FALSE(refreshed(lines)->isEnabled());
    document->GetSelectionSet()->Clear();
    EXPECT_TRUE(refreshed(lines)->isEnabled());
}

// A drawing with multiline styles of its own but no STANDARD makes none when one of its own is chosen.
TEST_F(NamedStyleControls, AMultilineStyleOfTheDrawingIsMadeCurrentAsItIs)
{
    const OdDbMlineStylePtr walls = OdDbMlineStyle::createObject();
    walls->initMlineStyle();
    const OdDbObjectId wallsId = database()
                                     ->getDictionaryId("ACAD_MLINESTYLE", true)
                                     .openAs<OdDbDictionary>(OdDb::kForWrite)
                                     ->setAt("Walls", walls);
    auto* lines = add(new CLuQtRichLineStyleCombobox(nullptr, nullptr, true));
    // The drawing's own style comes first and the offered one last, against the order of their
    // names.
    EXPECT_EQ(texts(*refreshed(lines)), QStringList({"Walls", "Standard"}));
    ASSERT_EQ(lines->currentIndex(), 1) << "the standard style that a choice would make";
    chooseRow(*lines, 0);
    EXPECT_EQ(database()->get(OdVar::CMLSTYLE), wallsId);
    // Looked up with false, so that the check itself creates nothing.
    EXPECT_FALSE(database()->getDictionaryId("ACAD_MLINESTYLE", false).openAs<OdDbDictionary>()->has("STANDARD"));
}

TEST_F(NamedStyleControls, ShowingTheBoxesWritesNothing)
{
    const auto before = drawing.snapshot();
    // Undo steps are compared as well as contents, since an edit that leaves the drawing equal
    // could still add a step.
    const auto steps = undoSteps();
    add(new CLuQtTextStyleCombobox(nullptr, nullptr, true));
    add(new CLuQtDimStyleCombobox(nullptr, nullptr, true));
    add(new CLuQtMleaderStyleCombobox(nullptr, nullptr, true));
    add(new CLuQtTableStyleCombobox(nullptr, nullptr, true));
    add(new CLuQtRichLineStyleCombobox(nullptr, nullptr, true));
    // The boxes are filled on painting, so this is the moment at which a stray write would happen.
    form.repaint();
    QApplication::processEvents();
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_EQ(undoSteps(), steps);
}

TEST_F(NamedStyleControls, StylesMadeForTheBoxesAreSavedAndReadBack)
{
    auto* lines = add(new CLuQtRichLineStyleCombobox(nullptr, nullptr, true));
    auto* tables = add(new CLuQtTableStyleCombobox(nullptr, nullptr, true));
    // Both are cast to QComboBox*, as a braced list in a loop needs one element type.
    for (QComboBox* box : {static_cast<QComboBox*>(refreshed(lines)), static_cast<QComboBox*>(refreshed(tables))})
        emit box->activated(0);
    const QString path = QDir::temp().filePath("named-styles-test.dxf");
    database()->writeFile(path);

    const OdDbDatabasePtr read = OdDbDatabase::createObject();
    read->readFile(path);
    // Removed before the checks, because a failing ASSERT leaves the test at once and would leave
    // the file behind.
    QFile::remove(path);
    // False again: a dictionary found here came from the file and was not made by the lookup.
    const auto lineStyles = read->getDictionaryId("ACAD_MLINESTYLE", false).openAs<OdDbDictionary>();
    ASSERT_TRUE(lineStyles);
    const auto standardLine = lineStyles->getAt("STANDARD").openAs<OdDbMlineStyle>();
    ASSERT_TRUE(standardLine);
    EXPECT_EQ(standardLine->elements().size(), 2u);
    // Values are compared as well as names, to show that the contents of the styles survive the
    // file.
    EXPECT_DOUBLE_EQ(standardLine->elements()[1].offset, -0.5);
    const auto tableStyles = read->getDictionaryId("ACAD_TABLESTYLE", false).openAs<OdDbDictionary>();
    ASSERT_TRUE(tableStyles);
    const auto standardTable = tableStyles->getAt("Standard").openAs<OdDbTableStyle>();
    ASSERT_TRUE(standardTable);
    EXPECT_DOUBLE_EQ(standardTable->cellStyle(OdDbTableStyle::kTitleRow).textHeight, 0.25);
}
