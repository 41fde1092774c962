/*
 * Follows text fields, whose text mixes plain words with child fields, from their code to the text
 * that notes and single-line texts show. Most tests start from the same field, "Price 42 EUR",
 * whose child reads the drawing's fillet radius. They cover the forms in which code and value can
 * be asked for, who owns a field and its children as these are removed, replaced or adopted, the
 * named data a field carries, and what is written to a file.
 */
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/sdk/TestDrawing.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextCharFormat>

#include <gtest/gtest.h>

namespace {

// "%pr0" leaves no decimals, so the radius 42.0 shows as "42".
constexpr char kRadius[] = R"(\AcVar filletrad \f "%lu2%pr0")";

/// A drawing whose fillet radius a field shows as "42".
class TextField : public testing::Test {
protected:
    TextField() { drawing->set(OdVar::FILLETRAD, 42.0); }

    // The field returned is in no database and has no owner, so the drawing is passed to evaluate
    // by hand. Tests put it into a note themselves when they need it there.
    OdDbFieldPtr evaluated(const OdString& code, int flags = 0) const
    {
        const OdDbFieldPtr field = OdDbField::createObject();
        EXPECT_EQ(field->setFieldCode(code, flags), eOk);
        field->evaluate(OdDbField::kOnDemand, drawing.database());
        return field;
    }

    /// "Price 42 EUR", as a text field with one child.
    OdDbFieldPtr price() const { return evaluated(QString("Price %<%1>% EUR").arg(kRadius), OdDbField::kTextField); }

    TestDrawing drawing;
};

std::string codeOf(const OdDbField* field, int flags)
{
    return field->getFieldCode(flags).toStdString();
}

} // namespace

// The flags combine: one set picks code or value, kAddMarkers adds the %< >% signs, and
// kStripOptions drops the \f part. A text field never gets markers around itself, only around its
// children, while a child or a formula asked directly is wrapped whole.
TEST_F(TextField, GivesItsCodeAndItsValueInEachForm)
{
    using F = OdDbField;
    const OdDbFieldPtr text = price();
    const OdDbFieldPtr child = text->getChild(0);
    // Not a text field, so its children sit inside a code. With kEvaluatedChildren the child's
    // value goes into that code and the formula is not worked out: "(42*2)", not 84.
    const OdDbFieldPtr formula = evaluated(QString(R"(\AcExpr (%<%1>%*2) \f "%lu2")").arg(kRadius));

    const std::tuple<const OdDbField*, int, const char*> rows[] = {
        {text, F::kEvaluatedText, "Price 42 EUR"},
        {text, F::kEvaluatedText | F::kAddMarkers, "Price %<42>% EUR"},
        {text, F::kExpandedCode, R"(Price %<\AcVar filletrad \f "%lu2%pr0">% EUR)"},
        {text, F::kAddMarkers, R"(Price %<\AcVar filletrad \f "%lu2%pr0">% EUR)"},
        {text, F::kStripOptions, R"(Price %<\AcVar filletrad>% EUR)"},
        {text, F::kEvaluatedChildren, "Price 42 EUR"},
        {text, F::kRawCode, R"(Price %<\_FldIdx 0>% EUR)"},
        {child, F::kEvaluatedText, "42"},
        {child, F::kEvaluatedText | F::kAddMarkers, "%<42>%"},
        {child, F::kExpandedCode, R"(\AcVar filletrad \f "%lu2%pr0")"},
        {child, F::kAddMarkers, R"(%<\AcVar filletrad \f "%lu2%pr0">%)"},
        {child, F::kStripOptions | F::kAddMarkers, R"(%<\AcVar filletrad>%)"},
        {formula, F::kEvaluatedChildren, R"(\AcExpr (42*2) \f "%lu2")"},
        {formula, F::kEvaluatedChildren | F::kAddMarkers | F::kStripOptions, R"(%<\AcExpr (%<42>%*2)>%)"},
        {formula, F::kStripOptions, R"(\AcExpr (%<\AcVar filletrad>%*2))"},
    };
    for (const auto& [field, flags, expected] : rows)
        EXPECT_EQ(codeOf(field, flags), expected) << "flags " << flags;

    // A value that holds the marker's own sign stays whole between the markers.
    const OdDbFieldPtr percent = evaluated(R"(\AcVar filletrad \f "%lu2%pr0%ps[,%]")");
    // The value is "42%", so its last sign stands right before the closing ">%"; a search for
    // markers must not cut it off.
    EXPECT_EQ(codeOf(percent, F::kEvaluatedText | F::kAddMarkers), "%<42%>%");
}

TEST_F(TextField, StaysAliveWithItsChildrenAfterRemovalAndCanBeSetAgain)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents("Price 42 EUR");
    // Taking the field over is what gives it an identifier once the note is in the drawing;
    // removal by identifier below depends on that.
    note->setField("TEXT", price());
    const OdDbObjectId noteId = drawing.add(note);
    const OdDbFieldPtr field = note->getField("TEXT", OdDb::kForWrite);
    const OdDbFieldPtr child = field->getChild(0);
    ASSERT_FALSE(field->objectId().isNull());

    // Neither a null identifier nor that of a child may take anything off: a child belongs to its
    // field, not to the note.
    EXPECT_TRUE(note->removeField(OdDbObjectId()).isNull());
    EXPECT_TRUE(note->removeField(child->objectId()).isNull()) << "only fields of the note are taken off";
    // Returns the identifier of what was removed. Afterwards the name finds nothing, so a second
    // removal gives a null one.
    EXPECT_EQ(note->removeField(field->objectId()), field->objectId());
    EXPECT_FALSE(note->hasFields());
    EXPECT_TRUE(note->getField("TEXT").isNull());
    EXPECT_TRUE(note->removeField("TEXT").isNull());

    // Removal only detaches. Replacing a field by another erases it, as the adoption test shows,
    // so the two must not share the same clean-up.
    EXPECT_FALSE(field->isErased());
    EXPECT_FALSE(child->isErased());
    EXPECT_EQ(field->getChild(0), child);
    EXPECT_EQ(field->evaluate(OdDbField::kOnDemand, drawing.database()), eOk);

    note->setField("TEXT", field);
    EXPECT_EQ(note->getField("TEXT"), field);
    // Setting the field again hands it back to the note's field dictionary as its owner.
    EXPECT_EQ(field->ownerId(), note->getFieldDictionary()->objectId());
    EXPECT_EQ(OdDbMTextPtr(noteId.openObject())->contents(), "Price 42 EUR");

    // The same by name, for a note and a field in no database.
    const OdDbMTextPtr loose = OdDbMText::createObject();
    const OdDbFieldPtr looseField = price();
    loose->setField("TEXT", looseField);
    // A null result is no sign of failure here: a field in no database has no identifier to
    // return. hasFields tells whether it is gone.
    EXPECT_TRUE(loose->removeField("TEXT").isNull());
    EXPECT_FALSE(loose->hasFields());
    EXPECT_EQ(looseField->getFieldCode(OdDbField::kEvaluatedText), "Price 42 EUR");
    loose->setField("TEXT", looseField);
    EXPECT_EQ(loose->contents(), "Price 42 EUR");
}

TEST_F(TextField, AdoptedChildrenLeaveTheFieldThatHadThem)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setField("TEXT", price());
    drawing.add(note);
    const OdDbFieldPtr former = note->getField("TEXT", OdDb::kForWrite);
    const OdDbFieldPtr child = former->getChild(0, OdDb::kForWrite);
    // "\_FldIdx 0" in the codes below refers to the first entry of this array, so the existing
    // child is taken over instead of a new one being made.
    const OdDbFieldArray children{child};

    // One new field in the drawing, one that enters it with the note's field dictionary.
    const OdDbFieldPtr resident = OdDbField::createObject();
    // Has an identifier before it adopts the child, so the child's owner can change at once.
    drawing->addOdDbObject(resident, note->objectId());
    ASSERT_EQ(resident->setFieldCode(R"(Now %<\_FldIdx 0>%)", OdDbField::kTextField, &children), eOk);
    EXPECT_EQ(child->ownerId(), resident->objectId());

    const OdDbFieldPtr loose = OdDbField::createObject();
    // Has no identifier yet. The child's owner can be checked only after setField has brought this
    // field into the drawing.
    ASSERT_EQ(loose->setFieldCode(R"(Then %<\_FldIdx 0>%)", OdDbField::kTextField, &children), eOk);
    note->setField("TEXT", loose);
    EXPECT_TRUE(former->isErased()) << "the field that was replaced";
    EXPECT_EQ(child->ownerId(), loose->objectId());

    // The fields that gave it up drop their own children without taking it along.
    ASSERT_EQ(resident->setFieldCode("Nothing", OdDbField::kTextField), eOk);
    EXPECT_FALSE(child->isErased());
    EXPECT_EQ(note->contents(), "Then 42");
}

TEST_F(TextField, KeepsItsNamedDataThroughEvaluationAndFiles)
{
    OdDbMTextPtr note = OdDbMText::createObject();
    note->setField("TEXT", price());
    const OdDbObjectId noteId = drawing.add(note);
    {
        const OdDbFieldPtr field = note->getField("TEXT", OdDb::kForWrite);
        // A name that was never set gives nullopt, which keeps it apart from a stored 0.
        EXPECT_EQ(field->getData("ACFD_FIELDTEXT_ATTDEF"), std::nullopt);
        EXPECT_EQ(field->setData("", 1), eInvalidInput);
        EXPECT_EQ(field->setData("ACFD_FIELDTEXT_ATTDEF", 2), eOk);
        EXPECT_EQ(field->setData("ACFD_FIELDTEXT_CHECKSUM", 7), eOk);
        // Setting a name again overwrites: 2 becomes 1, the value expected from here on.
        EXPECT_EQ(field->setData("ACFD_FIELDTEXT_ATTDEF", 1), eOk);
        EXPECT_EQ(field->setTextData("ObjectPropertyName", "InsertionPoint"), eOk);
        EXPECT_EQ(field->getTextData("ACFD_FIELDTEXT_ATTDEF"), "") << "a number is no text";
        // A new radius makes the evaluation change the value, so the data is shown to outlast a
        // real update; the file later holds "Price 43 EUR".
        drawing->set(OdVar::FILLETRAD, 43.0);
        field->evaluate(OdDbField::kOnDemand, drawing.database());
        EXPECT_EQ(field->getData("ACFD_FIELDTEXT_ATTDEF"), 1);
        // Names are matched without regard to case.
        EXPECT_EQ(field->getData("acfd_fieldtext_checksum"), 7);
    }
    note.release();

    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("data.dxf"));
    const TestDrawing reopened(OdDbDatabase::createObject());
    reopened->readFile(folder.filePath("data.dxf"));
    const OdDbFieldPtr field = reopened.entities().at(0)->getField("TEXT");
    EXPECT_EQ(field->getData("ACFD_FIELDTEXT_ATTDEF"), 1);
    EXPECT_EQ(field->getData("ACFD_FIELDTEXT_CHECKSUM"), 7);
    EXPECT_EQ(field->getTextData("ObjectPropertyName"), "InsertionPoint");
    // The reverse of the check above: text is no number either, so each kind of read answers only
    // for its own kind.
    EXPECT_EQ(field->getData("ObjectPropertyName"), std::nullopt);
    EXPECT_EQ(field->getFieldCode(OdDbField::kEvaluatedText), "Price 43 EUR");
    EXPECT_TRUE(noteId.isValid());
}

TEST_F(TextField, FormatsThatHoldTheSameFieldAreEqual)
{
    const OdDbFieldPtr first = price();
    const auto format = [](const OdDbFieldPtr& field) {
        QTextCharFormat format;
        // Rich text carries the field as a property of the character format, and formats compare
        // equal only if this property does.
        format.setProperty(QTextFormat::UserProperty + 8, QVariant::fromValue(field));
        return format;
    };
    EXPECT_EQ(format(first), format(first));
    // The second price() has the same code and value but is another object, so identity counts,
    // not content.
    EXPECT_NE(format(first), format(price()));
}

TEST_F(TextField, NotesAndTextsShowTheTextOfTheirTextField)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setTextHeight(2.5);
    note->setContents("Old");
    // A plain note with the same words and height serves as the measure: the field's text must
    // also determine the width, which would otherwise still be that of "Old".
    const OdDbMTextPtr same = OdDbMText::createObject();
    same->setTextHeight(2.5);
    same->setContents("Price 42 EUR");
    note->setField("TEXT", price());
    EXPECT_EQ(note->contents(), "Price 42 EUR");
    EXPECT_EQ(note->text(), "Price 42 EUR");
    EXPECT_DOUBLE_EQ(note->actualWidth(), same->actualWidth());

    const OdDbTextPtr text = OdDbText::createObject();
    text->setHeight(2.5);
    text->setTextString("Old");
    const OdDbTextPtr sameText = OdDbText::createObject();
    sameText->setHeight(2.5);
    sameText->setTextString("Price 42 EUR");
    text->setField("TEXT", price());
    // The corners follow the field's text although textString keeps "Old".
    OdGePoint3dArray corners;
    OdGePoint3dArray expected;
    text->getBoundingPoints(corners);
    sameText->getBoundingPoints(expected);
    EXPECT_EQ(corners, expected);
    EXPECT_EQ(text->textString(), "Old") << "the stored string is the text's own";

    // A file gives other programs the text that is shown.
    drawing.add(note);
    const QTemporaryDir folder;
    drawing->writeFile(folder.filePath("shown.dxf"));
    QFile file(folder.filePath("shown.dxf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString written = file.readAll();
    // In a DXF file the group code stands on one line and its value on the next; code 1 holds the
    // note's text.
    EXPECT_TRUE(written.contains("\n  1\nPrice 42 EUR")) << "contents";
    EXPECT_FALSE(written.contains("\nOld")) << "contents";
}
