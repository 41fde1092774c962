/*
 * Checks the value type that carries properties of many kinds: how it names its kind, turns into
 * text, compares, copies and answers when asked for a kind it does not hold. The collection tests
 * cover a list of choices with one active index, which a variant can hold as its value. Reading
 * the wrong kind gives a neutral value and no error, whereas asking a collection for an element
 * outside its list throws.
 */
#include "kernel/properties/LuVariantCollection.h"
#include "support/sdk/TestDrawing.h"

#include <gtest/gtest.h>

namespace {

// The keys 0 to 2 equal the positions in the list. The active index is passed on unchecked, so
// that a test can give one outside the list.
CLuVariantCollection threeChoices(int active)
{
    return CLuVariantCollection({{0, "first"}, {1, "second"}, {2, "third"}}, active);
}

TEST(Variant, TellsItsKindAndGivesItsValueAsText)
{
    struct Row {
        CLuVariant value;
        CLuVariant::_Type kind;
        std::string text;
    };
    // Declared before the rows because one of them holds the id of a layer in this drawing, and
    // its text is the layer's name.
    TestDrawing drawing;
    // Text depends on the kind: a colour index gives a name where it has one (1 is "red") and its
    // number otherwise (42), and a lineweight of 25 hundredths reads as "0.25 mm". A pointer has
    // no text.
    const std::vector<Row> rows = {
        {{}, CLuVariant::kNone, ""},
        {{2.5, true}, CLuVariant::kDouble, "2.5"},
        {"abc", CLuVariant::kString, "abc"},
        {42, CLuVariant::kInt, "42"},
        {OdCmColor(OdCmEntityColor::kByLayer), CLuVariant::kColor, "BYLAYER"},
        {OdCmColor::fromIndex(0), CLuVariant::kColor, "BYBLOCK"},
        {OdCmColor::fromIndex(1), CLuVariant::kColor, "red"},
        {OdCmColor::fromIndex(42), CLuVariant::kColor, "42"},
        {OdCmColor(10, 20, 30), CLuVariant::kColor, "10,20,30"},
        {threeChoices(1), CLuVariant::kCollection, "second"},
        {CLuVariantCollectionElement(7, "seven"), CLuVariant::kElement, "seven"},
        {drawing.addLayer("Walls"), CLuVariant::kObjectId, "Walls"},
        {OdGeVector3d(0, 0, 1), CLuVariant::kVector, "0,0,1"},
        {OdGePoint3d(1.5, -2, 0), CLuVariant::kPoint, "1.5,-2,0"},
        {OdCmTransparency::fromPercent(40), CLuVariant::kTransparency, "40"},
        {OdCmTransparency(OdCmTransparency::kByBlock), CLuVariant::kTransparency, "BYBLOCK"},
        {CLuVariant::Angle(0.5), CLuVariant::kAngle, "0.5"},
        {OdDb::LineWeight(25), CLuVariant::kLineWeight, "0.25 mm"},
        {OdDb::kLnWtByLayer, CLuVariant::kLineWeight, "BYLAYER"},
        {CLuVariant::Scale(0.25), CLuVariant::kScale, "0.25"},
        {CLuVariant(static_cast<const void*>(&drawing)), CLuVariant::kPointer, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(row.value.GetType(), row.kind);
        EXPECT_EQ(row.value.GetString().toStdString(), row.text);
    }
}

TEST(Variant, ValuesOfDifferentKindsOrUnitsAreNeverEqual)
{
    // Equal numbers are not enough: the kind must match, and for doubles the flag given to the
    // constructor as well. An empty variant also differs from one that holds empty text.
    EXPECT_NE(CLuVariant(1), CLuVariant(1.0, false));
    EXPECT_NE(CLuVariant(1.0, true), CLuVariant(1.0, false));
    EXPECT_NE(CLuVariant(1.0, false), CLuVariant::Angle(1.0));
    EXPECT_NE(CLuVariant(OdDb::LineWeight(25)), CLuVariant(25));
    EXPECT_NE(CLuVariant("1"), CLuVariant(1));
    EXPECT_NE(CLuVariant(), CLuVariant(""));
    EXPECT_EQ(CLuVariant(OdCmColor::fromIndex(3)), CLuVariant(OdCmColor::fromIndex(3)));
    // Collections compare by content, including the active index, so two built separately are
    // equal. Elements need both key and text to match.
    EXPECT_EQ(CLuVariant(threeChoices(2)), CLuVariant(threeChoices(2)));
    EXPECT_NE(CLuVariant(threeChoices(2)), CLuVariant(threeChoices(0)));
    EXPECT_EQ(CLuVariant(CLuVariantCollectionElement(7, "seven")), CLuVariant(CLuVariantCollectionElement(7, "seven")));
    EXPECT_NE(CLuVariant(CLuVariantCollectionElement(7, "seven")), CLuVariant(CLuVariantCollectionElement(7, "eight")));
}

TEST(Variant, ACopyOwnsItsCollection)
{
    CLuVariant original(threeChoices(0));
    CLuVariant copy = original;
    // Changing the copy must not reach the original, so copying has to duplicate the collection
    // and not share it.
    copy.GetCollection()->SetActiveIndex(2);
    EXPECT_EQ(original.GetCollection()->GetActiveIndex(), 0);
    EXPECT_EQ(copy.GetString().toStdString(), "third");

    // Assignment has to duplicate as well. The original takes over "third" here and keeps it when
    // the copy moves on to index 1.
    original = copy;
    copy.GetCollection()->SetActiveIndex(1);
    EXPECT_EQ(original.GetString().toStdString(), "third");
    EXPECT_EQ(CLuVariant(5).GetCollection(), nullptr);
}

TEST(Variant, GivesNeutralValuesForAnotherKind)
{
    const CLuVariant text("red");
    // The text "red" is not parsed into a colour; a kind that does not match falls back to
    // BYLAYER, a null id, zero or a null pointer.
    EXPECT_TRUE(text.GetColor().isByLayer());
    EXPECT_TRUE(text.GetId().isNull());
    EXPECT_EQ(text.GetDouble(), 0);
    EXPECT_EQ(text.GetInt(), 0);
    EXPECT_EQ(text.GetLineWeight(), OdDb::kLnWtByLayer);
    EXPECT_EQ(text.GetElement(), nullptr);
    // Numbers do convert into each other. A double loses its fraction, 3.9 becoming 3, and one too
    // large for an int stops at INT_MAX, where a plain cast would be undefined.
    EXPECT_EQ(CLuVariant(3.9, false).GetInt(), 3);
    EXPECT_EQ(CLuVariant(1e300, false).GetInt(), INT_MAX);
    EXPECT_EQ(CLuVariant(7).GetDouble(), 7);
}

TEST(Variant, ALineweightIsReadFromALineweightOrANumber)
{
    EXPECT_EQ(CLuVariant(OdDb::LineWeight(25)).GetLineWeight(), OdDb::LineWeight(25));
    EXPECT_EQ(CLuVariant(OdDb::kLnWtByBlock).GetLineWeight(), OdDb::kLnWtByBlock);
    // An int is taken as the lineweight value itself, while the double below is not converted and
    // gives BYLAYER.
    EXPECT_EQ(CLuVariant(50).GetLineWeight(), OdDb::LineWeight(50));
    EXPECT_EQ(CLuVariant(0.5, false).GetLineWeight(), OdDb::kLnWtByLayer);
}

TEST(Variant, KnowsTheVariesTextInAnyCase)
{
    EXPECT_TRUE(CLuVariant("*VARIES*").IsVaries());
    EXPECT_TRUE(CLuVariant("*varies*").IsVaries());
    // The asterisks are part of the marker, so the bare word is ordinary text.
    EXPECT_FALSE(CLuVariant("VARIES").IsVaries());
    EXPECT_FALSE(CLuVariant().IsVaries());
}

TEST(VariantCollection, HasNoActiveValueOutsideItsList)
{
    // Valid indexes are 0 to 2, so 3 is one past the end. It and -1 are accepted as active index
    // and simply give an empty value.
    CLuVariantCollection choices = threeChoices(3);
    EXPECT_TRUE(choices.GetActiveItemValue().IsEmpty());
    choices.SetActiveIndex(-1);
    EXPECT_TRUE(choices.GetActiveItemValue().IsEmpty());
    EXPECT_TRUE(CLuVariantCollection().GetActiveItemValue().IsEmpty());
    EXPECT_THROW(choices.GetElement(3), OdError);
    EXPECT_EQ(choices.GetElement(2).GetKey(), CLuVariant(2));
}

} // namespace
