/*
 * Checks the plain text that CLuMtextStringFormatter::FormatMtextString makes of a note, an
 * attribute or an attribute definition. The helpers build fields and notes, and displayed() runs
 * the formatter, expects success and hands back the text for comparison. The last test calls the
 * formatter directly, since it needs the result code and a string that already holds something.
 */
#include "kernel/core/LuResult.h"
#include "notes/dialogs/LuMtextStringFormatter.h"
#include "sdk/database/fields/OdDbField.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "support/sdk/TestDrawing.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace {

OdDbFieldPtr showing(const QString& value)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(value, OdDbField::kTextField);
    return field;
}

// The place of a child in the array is its number in the code: "%<\_FldIdx 1>%" shows children[1].
OdDbFieldPtr textFieldWith(const QString& code, const OdDbFieldArray& children)
{
    const OdDbFieldPtr field = OdDbField::createObject();
    field->setFieldCode(code, OdDbField::kTextField, &children);
    return field;
}

// Without an entity the note stands for itself. With a null note the entity alone supplies the
// text, which is how attributes are tested.
std::string displayed(const OdDbMTextPtr& mtext, const OdDbEntityPtr& entity = nullptr)
{
    CLuString result;
    // EXPECT and not ASSERT, because a fatal assertion returns without a value and so cannot stand
    // in a function that returns a string.
    EXPECT_EQ(CLuMtextStringFormatter::FormatMtextString(mtext, entity ? entity : OdDbEntityPtr(mtext), result),
              LuResult::kNormal);
    return result.toStdString();
}

OdDbMTextPtr noteOf(const QString& contents)
{
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setContents(contents);
    return note;
}

} // namespace

TEST(DisplayString, ShowsTheTextWithoutCodes)
{
    const std::pair<const char*, const char16_t*> rows[] = {
        {"{\\fArial|b1|i0|c0|p34;Bold} text\\Pline 2", u"Bold text\nline 2"},
        {"\\pxqc;Centred", u"Centred"},
        {"\\S1/2; and \\S1#2;", u"1/2 and 1#2"},
        {"45%%d and %%p0.1 %%c", u"45\u00B0 and \u00B10.1 \u00D8"},
        {"a\\{b\\}\\\\c\\~", u"a{b}\\c\u00A0"},
        {"\\U+00E9t\\u+00E9", u"\u00E9t\u00E9"},
        {"\\H2x;\\C1;red\\Lunderlined\\l", u"redunderlined"},
        {"dim\\Xalt", u"dim\nalt"},
        {"column\\Nnext", u"column\nnext"},
        {"50%%x %%C", u"50%%x %%C"},
        // A "%" that starts no code is text, and what follows it keeps its meaning.
        {"{100%}", u"100%"},
        {"50%\\Pa", u"50%\na"},
        {"%%\\Pa", u"%%\na"},
        {"%<12>%", u"%<12>%"},
    };
    for (const auto& [contents, expected] : rows)
        EXPECT_EQ(displayed(noteOf(contents)), QString::fromUtf16(expected).toStdString()) << contents;
}

TEST(DisplayString, ShowsEachFieldWithTheValueOfItsField)
{
    TestDrawing drawing;
    const OdDbMTextPtr note = noteOf("Price 41 EUR");
    note->setField("TEXT", textFieldWith("Price %<\\_FldIdx 0>% EUR, %<\\_FldIdx 1>% off, %<\\_FldIdx 2>%.",
                                         {showing("42"), showing("50%"), showing("")}));
    drawing.add(note);
    EXPECT_EQ(displayed(note), "Price 42 EUR, 50% off, ----.");

    // A placeholder that has lost its field shows nothing, and the next keeps its own.
    const OdDbMTextPtr damaged = noteOf("x");
    damaged->setField("TEXT", textFieldWith("%<\\_FldIdx 0>%-%<\\_FldIdx 1>%", {showing("1")}));
    drawing.add(damaged);
    EXPECT_EQ(displayed(damaged), "1-");

    // In no database the note's own text is shown.
    const OdDbMTextPtr loose = noteOf("{Price}");
    loose->setField("TEXT", textFieldWith("Price %<\\_FldIdx 0>%", {showing("42")}));
    EXPECT_EQ(displayed(loose), "Price 42");
}

TEST(DisplayString, ShowsAFieldWithoutValueAsItsCode)
{
    TestDrawing drawing;
    drawing->set(OdVar::DWGPREFIX, "");
    const OdDbMTextPtr note = noteOf("x");
    const OdDbFieldPtr empty = OdDbField::createObject();
    // A raw literal, so the backslashes and quotes reach the field as they stand.
    empty->setFieldCode(R"(\AcVar dwgprefix \f "%tc1")");
    // The field belongs to no note yet, so the drawing's database is handed to the evaluation.
    empty->evaluate(OdDbField::kOnDemand, drawing.database());
    note->setField("TEXT", empty);
    drawing.add(note);
    EXPECT_EQ(displayed(note).substr(0, 2), "=c") << "the code, read as text, in place of the note's own";
}

TEST(DisplayString, TakesAttributesAndDefinitionsByTheirKind)
{
    const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
    definition->setTextString("\\LDefault");
    EXPECT_EQ(displayed(nullptr, definition), "Default");

    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    attribute->setTextString("Single");
    EXPECT_EQ(displayed(nullptr, attribute), "Single");
    // The attribute still has its text string "Single", but a multiline text, once set, takes
    // precedence over it.
    attribute->setMTextAttribute(noteOf("Multi\\Pline"));
    EXPECT_EQ(displayed(nullptr, attribute), "Multi\nline");
}

TEST(DisplayString, AppendsToWhatIsThereAndRefusesNoText)
{
    // Starting from "x" tells appending from assigning: "y" must give "xy", and the refused call
    // after it must leave "xy" untouched.
    CLuString result = "x";
    EXPECT_EQ(CLuMtextStringFormatter::FormatMtextString(noteOf("y"), nullptr, result), LuResult::kNormal);
    EXPECT_EQ(result, "xy");
    EXPECT_EQ(CLuMtextStringFormatter::FormatMtextString(noteOf(""), nullptr, result), LuResult::kError);
    EXPECT_EQ(result, "xy");

    QString text = "12;34";
    QTextStream stream(&text);
    // The first call also consumes the ";", or the second would return an empty value. The second
    // ends at the end of the text, with no terminator there.
    EXPECT_EQ(CLuMtextStringFormatter::getTagValue(stream, ';'), "12");
    EXPECT_EQ(CLuMtextStringFormatter::getTagValue(stream, ';'), "34");
}
