/*
 * Checks how a block reference gets attributes from the definitions in its block, how their values
 * are asked for, and how synchronizing brings them up to date later. A test adds definitions to
 * the shared block, inserts a reference, answers the questions and compares the attributes as
 * "TAG=value" strings. The order matters: insert makes attributes for the definitions present at
 * that moment, and later ones arrive through SynchronizeAttributes or ATTSYNC. The fixture
 * switches ATTDIA off so that values are asked for at the command line, and tests of the dialog or
 * of INSERT switch it on themselves.
 */
#include "core/attributes/LuAttributeLists.h"
#include "core/attributes/LuAttributeValues.h"
#include "core/attributes/LuBlockAttributes.h"
#include "core/attributes/LuFieldHelper.h"
#include "library/core/EditingTest.h"
#include "sdk/entities/text/OdDbMText.h"

#include <QDate>

namespace {

using namespace testing;

class Attributes : public EditingTest {
protected:
    Attributes() { odSetVar(OdVar::ATTDIA, false); }

    // The definition is returned as a pointer rather than an id, so a caller can go on to set a
    // prompt or a flag such as setVerifiable on it.
    OdDbAttributeDefinitionPtr define(const OdString& tag, const OdString& value = {})
    {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        drawing.add(definition, block);
        definition->setTag(tag);
        definition->setTextString(value);
        return definition;
    }

    // Giving the definition an MText makes its value a multi-line one, which is asked for line by
    // line until an empty answer ends it.
    void defineMultiLine(const OdString& tag) { define(tag)->setMTextAttribute(OdDbMText::createObject()); }

    OdDbObjectId defineYear()
    {
        // The plain text says 1999 while the field yields the current year, so a test can tell a
        // copied text from an evaluated field.
        const OdDbAttributeDefinitionPtr definition = define("YEAR", "in 1999");
        const OdDbFieldPtr field = OdDbField::createObject();
        field->setFieldCode(R"(in %<\AcVar Date \f "yyyy">%)", OdDbField::kTextField);
        // On demand differs from the kAutomatic that a reference's own field is later expected to
        // have.
        field->setEvaluationOption(OdDbField::kOnDemand);
        definition->setField("TEXT", field);
        return definition->objectId();
    }

    OdDbObjectId insert(const OdGeScale3d& scale = {})
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        // The scale is set before PreAttDefHandling runs, because the position of an attribute and
        // the width of a multi-line value depend on it.
        reference->setScaleFactors(scale);
        drawing.add(reference);
        PreAttDefHandling(block.safeOpenObject(), reference);
        return reference->objectId();
    }

    // Runs the questions as a command and returns its status. With verify off, a verifiable
    // attribute is asked for once instead of twice.
    int fillIn(OdDbObjectId reference, const std::vector<UserStep>& steps, bool verify = true)
    {
        return runAsCommand(
            [&] { return AttDefHandling(write<OdDbBlockReference>(reference), io(), verify, false, nullptr); }, steps);
    }

    // Opened for writing because one test changes the tag through the returned pointer.
    static OdDbAttributePtr firstAttribute(OdDbObjectId reference)
    {
        return attributesOf(*read<OdDbBlockReference>(reference), OdDb::kForWrite).at(0);
    }

    /// Each as "TAG=value".
    static std::vector<std::string> valuesOf(OdDbObjectId reference)
    {
        std::vector<std::string> values;
        for (const OdDbAttributePtr& attribute : attributesOf(*read<OdDbBlockReference>(reference), OdDb::kForRead))
            values.push_back(attribute->tag().toStdString() + '=' + attribute->textString().toStdString());
        return values;
    }

    const OdDbObjectId block = drawing.addBlock("Label");
};

TEST_F(Attributes, AreAskedForLineByLineAndKeptBySynchronizing)
{
    // A constant definition gives the reference no attribute, so FIXED is in none of the lists
    // below. The preset one gives an attribute but no question, which is why the steps answer NOTE
    // alone.
    define("FIXED", "f")->setConstant(true);
    const OdDbObjectId preset = define("PRESET", "p")->objectId();
    write<OdDbAttributeDefinition>(preset)->setPreset(true);
    defineMultiLine("NOTE");
    const OdDbObjectId reference = insert({2, 1, 1});

    // A cancel in the middle of a multi-line value also drops the lines already typed: "first"
    // does not reach NOTE.
    EXPECT_EQ(fillIn(reference, {"first", "^C"}), LuResult::kCancel);
    EXPECT_THAT(valuesOf(reference), ElementsAre("PRESET=p", "NOTE="));
    // With no text typed the value still gets the width code: x scale 2 against y scale 1 gives
    // \W2;.
    EXPECT_EQ(fillIn(reference, {"", ""}), LuResult::kNormal);
    EXPECT_THAT(valuesOf(reference), ElementsAre("PRESET=p", "NOTE=\\W2;"));
    EXPECT_EQ(fillIn(reference, {"first", "second", ""}), LuResult::kNormal);
    EXPECT_THAT(valuesOf(reference), ElementsAre("PRESET=p", "NOTE=\\W2;first\\Psecond"));

    define("NEW", "n");
    write<OdDbObject>(preset)->erase();
    // The block is found although its name is typed in lower case. PRESET disappears with its
    // erased definition, NEW arrives with its default, and the value typed for NOTE survives.
    type("ATTSYNC", "label");
    EXPECT_THAT(valuesOf(reference), ElementsAre("NOTE=\\W2;first\\Psecond", "NEW=n"));
    EXPECT_THAT(history(), HasSubstr("The attributes of 1 reference(s) of block \"Label\" follow its definition."));
    // A multi-line attribute holds its value twice, as plain text and in its MText, and both have
    // to agree after synchronizing.
    EXPECT_EQ(firstAttribute(reference)->getMTextAttribute()->contents(), "\\W2;first\\Psecond");
}

TEST_F(Attributes, AMultiLineValueIsWidenedAsTheReferenceStretchesItsBlockButNotAsItMirrorsIt)
{
    defineMultiLine("NOTE");
    // The width is the x scale divided by the y scale, signs ignored: 2/1, 2/1 and 1/0.5 all give
    // \W2;. For 1/1 and 3/3 the ratio is 1 and no code is written.
    const std::pair<OdGeScale3d, const char*> cases[] = {{{2, 1, 1}, "NOTE=\\W2;a"},
                                                         {{-2, 1, 1}, "NOTE=\\W2;a"},
                                                         {{1, -0.5, 1}, "NOTE=\\W2;a"},
                                                         {{-1, 1, 1}, "NOTE=a"},
                                                         {{-3, -3, 1}, "NOTE=a"}};
    for (const auto& [scale, value] : cases) {
        const OdDbObjectId reference = insert(scale);
        EXPECT_EQ(fillIn(reference, {"a", ""}), LuResult::kNormal);
        EXPECT_THAT(valuesOf(reference), ElementsAre(value)) << scale.sx << ", " << scale.sy;
    }
}

TEST_F(Attributes, InsertOffersDefaultsAndAsksAgainForVerifiableOnes)
{
    odSetVar(OdVar::ATTDIA, true);
    define("NAME", "R&lt;D")->setPrompt("Enter name");
    define("ROOM")->setVerifiable(true);
    define("FLOOR", "1")->setVerifiable(true);
    // Taken after the definitions are in place, so the comparison covers just what the cancelled
    // INSERT did. The cancel comes after NAME and ROOM were answered, and the reference must be
    // gone as a whole.
    const auto before = drawing.snapshot();

    type("INSERT", "Label", "3,4", "", "", "", "", "12", "^C");
    EXPECT_EQ(drawing.snapshot(), before);

    type("INSERT", "?");
    // The last of the four empty answers accepts the default of NAME. ROOM takes "12 a" with its
    // space and FLOOR takes 2. Then the verifiable two are asked for again: the empty answer keeps
    // ROOM, and 3 replaces the 2 now offered for FLOOR.
    type("INSERT", "Label", "3,4", "", "", "", "", "12 a", "2", "", "3");
    const OdDbObjectId reference = drawing.entityIds().first();
    EXPECT_THAT(valuesOf(reference), ElementsAre("NAME=R&lt;D", "ROOM=12 a", "FLOOR=3"));
    EXPECT_THAT(firstAttribute(reference)->position(), IsNear({3, 4}));
    EXPECT_THAT(history(), AllOf(HasSubstr("Enter name <R&lt;D>: "), HasSubstr("ROOM: "), HasSubstr("FLOOR <2>: ")));
    EXPECT_EQ(timesShown("  \"Label\""), 1);
    EXPECT_EQ(timesShown("Verify BlockAttribute values"), 1);
    // The second question for ROOM shows no value in brackets, yet the empty answer to it keeps
    // "12 a".
    EXPECT_THAT(history(), HasSubstr("Verify BlockAttribute values\nROOM: \n"));
}

TEST_F(Attributes, AreAskedForOnlyAsTheSwitchesSay)
{
    define("ROOM", "1")->setVerifiable(true);
    const OdDbObjectId reference = insert();
    // One answer is enough for the verifiable ROOM because verify is false.
    EXPECT_EQ(fillIn(reference, {"2"}, false), LuResult::kNormal);

    odSetVar(OdVar::ATTDIA, true);
    {
        // The setter returns the handler it replaces. That one is kept and put back at the end of
        // the block, since the handler is not part of the fixture and would otherwise stay
        // replaced for later tests.
        const AttributeValuesDialog offered = SetAttributeValuesDialog({});
        // With ATTDIA on and no dialog set, the command reports an error instead of falling back
        // to the command line.
        EXPECT_EQ(fillIn(reference, {}), LuResult::kError);
        EXPECT_THAT(history(), HasSubstr("not available"));
        int asked = 0;
        SetAttributeValuesDialog(
            [&](OdDbBlockReferencePtr, CLuUserIO*, CLuCommandContext*) { return ++asked, LuResult::kNormal; });
        EXPECT_EQ(fillIn(reference, {}), LuResult::kNormal);
        EXPECT_EQ(asked, 1);
        SetAttributeValuesDialog(offered);
    }
    // ATTREQ off suppresses the questions although ATTDIA is still on, and ROOM keeps the 2 typed
    // at the start.
    odSetVar(OdVar::ATTREQ, false);
    EXPECT_EQ(fillIn(reference, {}), LuResult::kNormal);
    EXPECT_THAT(valuesOf(reference), ElementsAre("ROOM=2"));
}

TEST_F(Attributes, GetFieldsOfTheirOwnUntilAValueIsTyped)
{
    const OdDbObjectId definition = defineYear();
    const OdDbObjectId reference = insert();
    const std::string thisYear = "YEAR=in " + std::to_string(QDate::currentDate().year());
    // An empty answer accepts the default and leaves the field in place, so the value shows the
    // current year and not the 1999 of the definition. Synchronizing afterwards must not undo
    // that.
    EXPECT_EQ(fillIn(reference, {""}), LuResult::kNormal);
    SynchronizeAttributes({block});
    EXPECT_THAT(valuesOf(reference), ElementsAre(thisYear));
    {
        // The inner block releases the attribute and its fields before fillIn opens the reference
        // for writing again.
        OdDbAttributePtr attribute = firstAttribute(reference);
        OdDbFieldArray children;
        OdDbFieldPtr field;
        OdString code;
        CLuFieldHelper::getFields(attribute, children, field, code, OdDb::kForRead);
        // The outer field refers to its child by index, so the date code itself sits in
        // children[0].
        EXPECT_EQ(code, R"(in %<\_FldIdx 0>%)");
        EXPECT_EQ(field->evaluationOption(), OdDbField::kAutomatic);
        ASSERT_THAT(children, SizeIs(1));
        // The child must be a copy. If it were shared with the definition, a change to one
        // reference's field would reach the definition as well.
        EXPECT_NE(children[0], read<OdDbObject>(definition)->getField("TEXT")->getChild(0));
    }

    EXPECT_EQ(fillIn(reference, {"never"}), LuResult::kNormal);
    // Evaluating fields after a value was typed would bring the year back if the field were still
    // attached.
    updateField(firstAttribute(reference));
    EXPECT_THAT(valuesOf(reference), ElementsAre("YEAR=never"));
}

TEST_F(Attributes, AReferenceGainsTheAttributesOfDefinitionsAddedLater)
{
    // The block has no definitions yet, so the reference starts without attributes.
    const OdDbObjectId reference = insert();
    define("FIRST", "one");
    define("SECOND", "two");
    SynchronizeAttributes({block});
    EXPECT_THAT(valuesOf(reference), ElementsAre("FIRST=one", "SECOND=two"));
}

TEST_F(Attributes, FollowTheirDefinitionsWhateverTheCaseAndHoweverOftenATagOccurs)
{
    const OdDbObjectId definition = define("TAG", "one")->objectId();
    const OdDbObjectId reference = insert({2, 2, 2});
    // The tag now differs from its definition in case alone. Synchronizing has to match the two
    // all the same, and the spelling of the definition returns in the result.
    firstAttribute(reference)->setTag("tag");
    write<OdDbAttributeDefinition>(definition)->setTextString("changed");
    write<OdDbAttributeDefinition>(definition)->setPosition({1, 1, 0});
    const OdDbObjectId twin = define("TAG", "two")->objectId();
    defineYear();

    // Repeated runs must give the same result as one. If the second TAG were not paired with the
    // second definition, each run could add a further attribute.
    for (int run = 0; run < 3; ++run)
        SynchronizeAttributes({block});
    EXPECT_THAT(valuesOf(reference), ElementsAre("TAG=one", "TAG=two", "YEAR=in 1999"));
    // Values stay with the reference, but placement follows the definition: (1,1) at scale 2 gives
    // (2,2).
    EXPECT_THAT(firstAttribute(reference)->position(), IsNear({2, 2}));
    EXPECT_TRUE(attributesOf(*read<OdDbBlockReference>(reference), OdDb::kForRead).back()->hasFields());

    // Erasing one of two definitions with the same tag takes no attribute away. PRESET in the
    // first test does lose its attribute, but there no definition with the tag is left.
    write<OdDbObject>(twin)->erase();
    SynchronizeAttributes({block});
    EXPECT_THAT(valuesOf(reference), ElementsAre("TAG=one", "TAG=two", "YEAR=in 1999"));
}

TEST_F(Attributes, ASynchronizationThatFailsMidwayIsTakenBackAndSaysSo)
{
    insert();
    // The second reference lies on a locked layer and makes the synchronization fail, while the
    // first one can be changed. The equal snapshots show that NEW was taken back from the first
    // one too.
    lock(insert());
    define("NEW");
    const auto before = drawing.snapshot();
    type("ATTSYNC", "Label");
    EXPECT_EQ(drawing.snapshot(), before);
    EXPECT_THAT(history(), HasSubstr("ATTSYNC failed"));
}

} // namespace
