/*
 * Checks how styles, texts, dimensions, leaders, blocks and hatches become annotative and stop
 * being so through CLuObjectAnnotationContext. The fixture adds objects to the drawing and hands
 * back their ids, and the tests mostly reopen an id to read what the database now holds. Many
 * expected numbers follow from one rule: a size on paper divided by the value of the scale is the
 * size in the model, so 2.5 at 1:50 (0.02) is 125. The current scale is therefore shared state,
 * and show() has to come before the calls whose result depends on it.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnotationScaleBox.h"
#include "kernel/editing/LuModuleDynBlocks.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/database/objects/OdDbDictionary.h"
#include "sdk/database/tables/OdDbBlockTable.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbDimStyleTableRecord.h"
#include "sdk/database/tables/OdDbRegAppTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/dimensions/OdDbFcf.h"
#include "sdk/entities/dimensions/OdDbLeader.h"
#include "sdk/entities/dimensions/OdDbRotatedDimension.h"
#include "sdk/entities/hatch/OdDbHatch.h"
#include "sdk/entities/text/OdDbMText.h"
#include "sdk/entities/text/OdDbText.h"
#include "support/kernel/DialogAnswers.h"
#include "support/workbench/WorkbenchTest.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QPushButton>

#include <functional>

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;

// Holds the builders and readers the tests share. The add functions return ids rather than open
// pointers, so a test can open an object for write, let it go and then pass the id to the code
// under test.
class AnnotativeProperty : public WorkbenchTest {
protected:
    // The name has to be one the drawing's scale list holds: GetByName finds nothing for a scale
    // that was taken off the list.
    void show(const char* scale) { database()->setCannoscale(Context::GetByName(database(), scale)); }

    // Several tests count on the default height: an annotative 2.5 shown at 1:2 is expected to
    // stand 5 high.
    OdDbObjectId addText(double height = 2.5)
    {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString("A");
        text->setHeight(height);
        return drawing.add(text);
    }
    // The size drawn is dimtxt times dimscale, so 2.5 with a dimscale of 100 stands for 250 units.
    // A dimscale of 0 is passed where no fixed factor is meant.
    OdDbObjectId addDimension(double dimscale, double dimtxt)
    {
        const auto dimension = OdDbRotatedDimension::createObject();
        dimension->setXLine1Point({0, 0, 0});
        dimension->setXLine2Point({100, 0, 0});
        dimension->setDimLinePoint({50, 20, 0});
        dimension->setDimscale(dimscale);
        dimension->setDimtxt(dimtxt);
        return drawing.add(dimension);
    }
    // The definition stays empty, as the tests look only at its name, its flag and its references.
    // The block table is open for write just for this one statement.
    OdDbObjectId addBlock(const char* name)
    {
        const OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
        block->setName(name);
        return database()->getBlockTableId().openAs<OdDbBlockTable>(OdDb::kForWrite)->add(block);
    }
    OdDbObjectId addReference(OdDbObjectId block)
    {
        const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
        reference->setBlockTableRecord(block);
        return drawing.add(reference);
    }
    // Keeps the order in which GetAllUsedScales reports the names, which the ElementsAre checks
    // depend on. The names become std::string so that they compare with plain literals.
    static std::vector<std::string> scalesOf(OdDbObjectId id)
    {
        std::vector<CLuString> names;
        Context(id).GetAllUsedScales(names);
        std::vector<std::string> texts;
        for (const CLuString& name : names)
            texts.push_back(name.toStdString());
        return texts;
    }
    // Returns the extended data as a chain whose first item names the application, so the marker's
    // value is the item after it. The pointer is null where the object carries no such data.
    static OdResBufPtr markerOf(OdDbObjectId id) { return id.safeOpenObject()->xData("AcadAnnoPO"); }
};

// SetAnnotative answers whether the annotative state changed, not whether the object ends up as
// asked. The first call answers true, the same call again false, and a call that only takes the
// marker off also false.
TEST_F(AnnotativeProperty, AStyleCarriesTheMarkerOnlyWhenAskedAndTheApplicationIsRegisteredForIt)
{
    const OdDbObjectId style = database()->getTextStyleStandardId();
    EXPECT_TRUE(Context::SetAnnotative(style, true, true));
    // The database accepts extended data only under a registered application name, so setting the
    // marker has to register the name as well.
    EXPECT_TRUE(OdDbRegAppTablePtr(database()->getRegAppTableId().safeOpenObject())->has("AcadAnnoPO"));
    const OdResBufPtr marker = markerOf(style);
    // Asserted rather than expected, because the next checks dereference both items of the chain.
    ASSERT_TRUE(marker && marker->next());
    EXPECT_EQ(marker->next()->restype(), OdResBuf::kDxfXdInteger16);
    EXPECT_EQ(marker->next()->getInt16(), 1);
    // Starts as false, so the check can pass only if IsAnnotative writes the answer through the
    // pointer.
    bool matches = false;
    EXPECT_TRUE(Context::IsAnnotative(style, &matches) && matches);
    EXPECT_FALSE(Context::SetAnnotative(style, true, true));

    // Asked for without the marker, it is taken off even where nothing else changes.
    EXPECT_FALSE(Context::SetAnnotative(style, true, false));
    EXPECT_TRUE(markerOf(style).isNull());
}

// Covers two reasons for a refusal: the way a text is justified, and the use of a block as an
// arrowhead. Each comes with a counterpart that is accepted, so a check that refuses everything
// would fail too.
TEST_F(AnnotativeProperty, FittedAndAlignedTextsAndArrowheadBlocksMayNotBeAnnotative)
{
    for (const auto mode : {OdDb::kTextAlign, OdDb::kTextFit}) {
        const OdDbObjectId text = addText();
        OdDbTextPtr(text.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(mode);
        EXPECT_FALSE(Context::SetAnnotative(text, true, false));
        EXPECT_FALSE(Context::IsAnnotative(text));
    }
    // A text justified in another way than these two may still be annotative.
    const OdDbObjectId centred = addText();
    OdDbTextPtr(centred.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextMid);
    EXPECT_TRUE(Context::IsObjectCanBeAnnotative(centred.safeOpenObject()));

    // A block can be an arrowhead by the drawing's own variable for leaders or by a dimension
    // style. Both routes are tried, each with a block of its own, so neither can hide a failure of
    // the other.
    const OdDbObjectId leaderArrow = addBlock("LEADERARROW");
    database()->set(OdVar::DIMLDRBLK, leaderArrow);
    const OdDbObjectId styleArrow = addBlock("STYLEARROW");
    OdDbDimStyleTableRecordPtr(database()->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite))
        ->setDimblk2(styleArrow);
    const OdDbObjectId plain = addBlock("PLAIN");
    EXPECT_FALSE(Context::IsObjectCanBeAnnotative(leaderArrow.safeOpenObject()));
    EXPECT_FALSE(Context::IsObjectCanBeAnnotative(styleArrow.safeOpenObject()));
    EXPECT_TRUE(Context::IsObjectCanBeAnnotative(plain.safeOpenObject()));
}

// Here neither the style nor a drawing variable names the blocks, only a dimension and a leader
// that override the style. They can be found by going through the style's reactors.
TEST_F(AnnotativeProperty, ABlockThatADimensionOrLeaderOfAStyleShowsAsItsArrowheadMayNotBeAnnotative)
{
    const OdDbObjectId dimensionArrow = addBlock("DIMARROW");
    const OdDbObjectId leaderArrow = addBlock("LEADERARROW");
    const OdDbObjectId dimension = addDimension(1, 2.5);
    OdDbDimensionPtr(dimension.safeOpenObject(OdDb::kForWrite))->setDimblk2(dimensionArrow);
    const OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDimldrblk(leaderArrow);
    const OdDbObjectId leaderId = drawing.add(leader);
    // A drawing lists the dimensions and leaders that override a style among the style's reactors.
    {
        // The inner scope closes the style again before the checks below, which have to read it.
        const OdDbObjectPtr style = database()->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite);
        style->addPersistentReactor(dimension);
        style->addPersistentReactor(leaderId);
    }
    for (const OdDbObjectId arrow : {dimensionArrow, leaderArrow}) {
        EXPECT_FALSE(Context::IsObjectCanBeAnnotative(arrow.safeOpenObject()));
        // A refused request must leave the definition unmarked, not merely answer false.
        EXPECT_FALSE(Context::SetAnnotative(arrow, true, false));
        EXPECT_FALSE(Context::IsAnnotative(arrow));
    }
}

// Being listed by a style is not enough to rule a block out: the arrowheads of the listed objects
// must be compared with the block itself.
TEST_F(AnnotativeProperty, ABlockThatNoDimensionOrLeaderOfAStyleShowsMayBeAnnotative)
{
    // The style lists a dimension and a leader with arrowheads of their own, neither of them this block.
    const OdDbObjectId mark = addBlock("MARK");
    const OdDbObjectId dimension = addDimension(1, 2.5);
    OdDbDimensionPtr(dimension.safeOpenObject(OdDb::kForWrite))->setDimblk2(addBlock("DIMARROW"));
    const OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDimldrblk(addBlock("LEADERARROW"));
    const OdDbObjectId leaderId = drawing.add(leader);
    {
        const OdDbObjectPtr style = database()->getDimStyleStandardId().safeOpenObject(OdDb::kForWrite);
        style->addPersistentReactor(dimension);
        style->addPersistentReactor(leaderId);
    }
    EXPECT_TRUE(Context::IsObjectCanBeAnnotative(mark.safeOpenObject()));
    EXPECT_TRUE(Context::SetAnnotative(mark, true, false));
    EXPECT_TRUE(Context::IsAnnotative(mark));
}

// Becoming annotative folds DIMSCALE into the sizes: 2.5 times 100 at 1:50 gives 5 on paper, and
// DIMSCALE becomes 0. Going back leaves the 5 and sets DIMSCALE to 50, so the text is drawn 250
// high as before.
TEST_F(AnnotativeProperty, ADimensionConvertsItsSizesToPaperAndBack)
{
    const struct {
        const char* name;
        const char* scale;
        double dimscale;
        double dimtxt;
        // Expected after both directions, since ending annotative restores the factor and not the
        // sizes.
        double paperText;
    } cases[] = {
        {"scaled by its own DIMSCALE", "1:50", 100, 2.5, 5},
        {"at the scale it had", "1:50", 50, 2.5, 2.5},
        {"fitted to a layout, taken as 1", "1:1", 0, 2.5, 2.5},
    };
    for (const auto& [name, scale, dimscale, dimtxt, paperText] : cases) {
        SCOPED_TRACE(name);
        show(scale);
        // Each case needs a new dimension, because the round trip leaves the sizes and the factor
        // of the old one changed.
        const OdDbObjectId id = addDimension(dimscale, dimtxt);
        {
            // Fitting settings that ending annotative must turn off.
            const OdDbDimensionPtr fitted = id.safeOpenObject(OdDb::kForWrite);
            fitted->setDimsoxd(true);
            fitted->setDimtix(true);
            fitted->setDimtmove(2);
            fitted->setDimtofl(true);
            fitted->setDimatfit(1);
        }
        EXPECT_TRUE(Context::SetAnnotative(id, true, true));
        EXPECT_TRUE(Context::IsAnnotative(id));
        const OdDbDimensionPtr made = id.safeOpenObject();
        EXPECT_DOUBLE_EQ(made->dimtxt(), paperText);
        // With DIMSCALE at 0 the factor comes from the annotation scale. A value left at 100 would
        // enlarge the sizes a second time.
        EXPECT_EQ(made->dimscale(), 0);
        // The marker was asked for in the call above, yet the dimension is expected to carry none.
        EXPECT_TRUE(markerOf(id).isNull());

        EXPECT_TRUE(Context::SetAnnotative(id, false, false));
        EXPECT_FALSE(Context::IsAnnotative(id));
        const OdDbDimensionPtr back = id.safeOpenObject();
        // The factor is the inverse of the scale value: 1:50 is 0.02, which gives 50, whatever
        // DIMSCALE was before.
        EXPECT_DOUBLE_EQ(back->dimscale(), 1 / Context::GetScaleValue(database(), scale));
        // All five settings were given other values above, such as 1 for this one, so a setting
        // that is left alone shows up here.
        EXPECT_EQ(back->dimatfit(), 3);
        EXPECT_FALSE(back->dimsoxd());
        EXPECT_FALSE(back->dimtix());
        EXPECT_EQ(back->dimtmove(), 0);
        EXPECT_FALSE(back->dimtofl());
        EXPECT_DOUBLE_EQ(back->dimtxt(), paperText);
    }
}

// Calls the conversion directly, without SetAnnotative around it. The factor is 100 times 0.02,
// which is 2.
TEST_F(AnnotativeProperty, ADimensionMadeAnnotativeConvertsEachOfItsSizes)
{
    // Scaled by 100 in a drawing shown at 1:50, each size is twice as large on paper.
    show("1:50");
    // The text size is 6 and the other sizes get 1 to 5 below. With no two alike, a size that is
    // skipped or mixed up with another gives a wrong number.
    const OdDbObjectId id = addDimension(100, 6);
    {
        const OdDbDimensionPtr dimension = id.safeOpenObject(OdDb::kForWrite);
        dimension->setDimasz(1);
        dimension->setDimcen(2);
        dimension->setDimexe(3);
        dimension->setDimexo(4);
        dimension->setDimgap(5);
    }
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(id, true));
    const OdDbDimensionPtr made = id.safeOpenObject();
    // Listed in the order of the values given above, so the size at an index started as index + 1.
    // DIMGAP, at index 4, started as 5 and must now be 10.
    const std::pair<const char*, double> sizes[] = {
        {"DIMASZ", made->dimasz()}, {"DIMCEN", made->dimcen()}, {"DIMEXE", made->dimexe()},
        {"DIMEXO", made->dimexo()}, {"DIMGAP", made->dimgap()}, {"DIMTXT", made->dimtxt()},
    };
    for (int index = 0; index < std::ssize(sizes); ++index)
        EXPECT_DOUBLE_EQ(sizes[index].second, 2 * (index + 1)) << sizes[index].first;
}

// For this kind the return value says nothing about the outcome: the flag switches both times
// while the answer stays false. A caller has to ask IsAnnotative to learn the state.
TEST_F(AnnotativeProperty, AMultileaderStyleSwitchesItsOwnFlagAndAnswersFalse)
{
    const OdDbObjectId style = database()->addOdDbObject(OdDbMLeaderStyle::createObject());
    EXPECT_FALSE(Context::SetAnnotative(style, true, true));
    EXPECT_TRUE(Context::IsAnnotative(style));
    EXPECT_FALSE(Context::SetAnnotative(style, false, false));
    EXPECT_FALSE(Context::IsAnnotative(style));

    // A kind that can never be annotative is refused the same way, and not mistaken for a style.
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    EXPECT_FALSE(Context::SetAnnotative(line, true, true));
    EXPECT_FALSE(Context::IsAnnotative(line));
}

// The conversion must run only when the state really changes. A second pass at 1:50 would convert
// the 5 again, and the size would no longer match what was drawn.
TEST_F(AnnotativeProperty, ADimensionAskedForTheStateItHasKeepsItsSizes)
{
    show("1:50");
    const OdDbObjectId id = addDimension(100, 2.5);
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(id, true));
    // The answer is true although nothing changes, unlike that of SetAnnotative, so it cannot be
    // used to count changes.
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(id, true));
    EXPECT_DOUBLE_EQ(OdDbDimensionPtr(id.safeOpenObject())->dimtxt(), 5);
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(id, false));
    // The scale changes between the two identical requests to expose a repeated conversion: taken
    // anew at 1:1, DIMSCALE would become 1 instead of staying 50.
    show("1:1");
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(id, false));
    EXPECT_DOUBLE_EQ(OdDbDimensionPtr(id.safeOpenObject())->dimscale(), 50);
}

// At 1:2 a size of 1 becomes 0.5 on paper. A leader converts its arrow size and leaves the
// extension line offset at 1, while a tolerance converts its text size.
TEST_F(AnnotativeProperty, ALeaderAndAToleranceConvertOnlyTheirOwnSizes)
{
    show("1:2");
    const OdDbLeaderPtr leader = OdDbLeader::createObject();
    leader->setDimasz(1);
    leader->setDimexo(1);
    const OdDbObjectId leaderId = drawing.add(leader);
    const OdDbFcfPtr frame = OdDbFcf::createObject();
    frame->setDimtxt(1);
    const OdDbObjectId frameId = drawing.add(frame);

    EXPECT_TRUE(Context::UpdateDimensionsOverrides(leaderId, true));
    EXPECT_TRUE(Context::UpdateDimensionsOverrides(frameId, true));
    EXPECT_DOUBLE_EQ(OdDbLeaderPtr(leaderId.safeOpenObject())->dimasz(), 0.5);
    EXPECT_DOUBLE_EQ(OdDbLeaderPtr(leaderId.safeOpenObject())->dimexo(), 1);
    EXPECT_DOUBLE_EQ(OdDbFcfPtr(frameId.safeOpenObject())->dimtxt(), 0.5);
    // An object that is neither a dimension, a leader nor a tolerance has no such sizes, and the
    // answer is false.
    EXPECT_FALSE(Context::UpdateDimensionsOverrides(addText(), true));
}

// A reference gets its scales from the definition's change: making the block annotative gives each
// one the current scale, and ending it takes the scales away again.
TEST_F(AnnotativeProperty, ABlockTakesItsReferencesAlong)
{
    show("1:5");
    const OdDbObjectId block = addBlock("DOOR");
    // Several references are needed to show that the walk goes on after the first one it changes.
    const OdDbObjectId references[] = {addReference(block), addReference(block), addReference(block)};
    EXPECT_TRUE(Context::SetAnnotative(block, true, false));
    for (const OdDbObjectId reference : references) {
        EXPECT_TRUE(Context::IsAnnotative(reference));
        EXPECT_THAT(scalesOf(reference), ElementsAre("1:5"));
    }

    EXPECT_TRUE(Context::SetAnnotative(block, false, false));
    EXPECT_FALSE(Context::IsAnnotative(block));
    for (const OdDbObjectId reference : references)
        EXPECT_THAT(scalesOf(reference), IsEmpty());

    // Nothing but a block definition goes this way.
    const OdDbObjectId text = addText();
    EXPECT_FALSE(Context::MakeBlockRecordAnnotative(text, true));
    EXPECT_FALSE(Context::IsAnnotative(text));
    // A null id is answered with false and does not throw.
    EXPECT_FALSE(Context::MakeBlockRecordAnnotative(OdDbObjectId(), true));

    // A definition without references can be switched too, so the answer does not depend on
    // finding one to update.
    const OdDbObjectId unused = addBlock("UNUSED");
    Context::SetAnnotative(unused, true, false);
    EXPECT_TRUE(Context::MakeBlockRecordAnnotative(unused, false));
    EXPECT_FALSE(Context::IsAnnotative(unused));
    // Asked for the state it has, a definition changes nothing and says so.
    EXPECT_FALSE(Context::MakeBlockRecordAnnotative(unused, false));
    EXPECT_TRUE(Context::MakeBlockRecordAnnotative(unused, true));
    EXPECT_FALSE(Context::MakeBlockRecordAnnotative(unused, true));
    EXPECT_TRUE(Context::IsAnnotative(unused));
}

// The reference takes 1:2 on its own first. When the block follows at 1:5, that scale is added
// behind the one already there and replaces nothing.
TEST_F(AnnotativeProperty, AReferenceAnnotativeOnItsOwnKeepsItsScaleAndGainsTheCurrentOneWithItsBlock)
{
    show("1:2");
    const OdDbObjectId block = addBlock("WINDOW");
    const OdDbObjectId reference = addReference(block);
    ASSERT_TRUE(Context::SetAnnotative(reference, true, false));
    show("1:5");
    EXPECT_TRUE(Context::SetAnnotative(block, true, false));
    EXPECT_THAT(scalesOf(reference), ElementsAre("1:2", "1:5"));
}

// References to a block with parameters may point at an unnamed copy instead of the block. They
// have to be found through the copy's link back to the block, or they would miss the change.
TEST_F(AnnotativeProperty, ABlockWithParametersTakesTheReferencesOfItsCopiesAlong)
{
    show("1:5");
    const OdDbObjectId block = addBlock("GATE");
    // The graph written is empty, since the test needs a block that counts as having parameters
    // but not any particular one.
    CLuModuleDynBlocks::WriteGraph(*OdDbBlockTableRecordPtr(block.safeOpenObject(OdDb::kForWrite)), {});
    // An unnamed copy that the block's parameters made, naming the block in its extended data.
    const OdDbObjectId copy = addBlock("*U1");
    // Registered before the extended data is set, because data under an unregistered name is not
    // accepted.
    database()->newRegApp("ACDBBLOCKREPBTAG");
    // The chain built here holds the application name, a 16-bit 1 and the block's handle, in that
    // order. The handle is what ties the copy to GATE.
    const OdResBufPtr tag = OdResBuf::newRb(OdResBuf::kDxfRegAppName, OdString("ACDBBLOCKREPBTAG"));
    tag->setNext(OdResBuf::newRb(OdResBuf::kDxfXdInteger16, std::int16_t(1)))
        ->setNext(OdResBuf::newRb(OdResBuf::kDxfXdHandle, block.getHandle()));
    copy.safeOpenObject(OdDb::kForWrite)->setXData(tag);
    const OdDbObjectId direct = addReference(block);
    const OdDbObjectId ofCopy = addReference(copy);
    // A reference to an unrelated block, to show that the search does not simply take every
    // reference in the drawing.
    const OdDbObjectId ofAnother = addReference(addBlock("FENCE"));

    EXPECT_TRUE(Context::SetAnnotative(block, true, false));
    for (const OdDbObjectId reference : {direct, ofCopy}) {
        EXPECT_TRUE(Context::IsAnnotative(reference));
        EXPECT_THAT(scalesOf(reference), ElementsAre("1:5"));
    }
    EXPECT_FALSE(Context::IsAnnotative(ofAnother));
    EXPECT_THAT(scalesOf(ofAnother), IsEmpty());
    EXPECT_TRUE(Context::SetAnnotative(block, false, false));
    for (const OdDbObjectId reference : {direct, ofCopy})
        EXPECT_THAT(scalesOf(reference), IsEmpty());
}

// The text carries several scales, and the current one picks what is shown: 2.5 at 1:2 stands 5
// high. Removing all scales must freeze that 5 and not fall back to 2.5.
TEST_F(AnnotativeProperty, EndingAnnotativeKeepsTheLookOfTheCurrentScale)
{
    const OdDbObjectId text = addText();
    Context::SetAnnotative(text, true, false);
    Context(text).AddScale("1:2");
    Context(text).AddScale("1:5");
    show("1:2");
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 5);

    EXPECT_TRUE(Context::RemoveAllContext(text.safeOpenObject()));
    EXPECT_THAT(scalesOf(text), IsEmpty());
    EXPECT_FALSE(Context::IsAnnotative(text));
    // The annotative flag is kept apart from the scales, so the object's own protocol is asked as
    // well. An empty list of scales alone would not prove that the mark is gone.
    const OdDbObjectPtr ended = text.safeOpenObject();
    EXPECT_FALSE(ended->queryX<OdDbAnnotativeObjectPE>()->annotative(ended)) << "nor marked so, as its file keeps it";
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 5);
}

// A text on a sheet keeps the look it has there when it loses the scale it shows or stops being annotative.
TEST_F(AnnotativeProperty, ATextOnASheetKeepsItsSizeWhenItLosesTheScaleItShowsOrEndsAnnotative)
{
    // Builds a text in paper space that carries 1:1 and then 1:2. It is called twice, since the
    // two ways of losing a scale each need an untouched text.
    const auto onSheet = [this] {
        const OdDbTextPtr text = OdDbText::createObject();
        text->setTextString("A");
        text->setHeight(2.5);
        const OdDbObjectId id = drawing.add(text, database()->getPaperSpaceId());
        Context::SetAnnotative(id, true, false);
        Context(id).AddScale("1:2");
        return id;
    };
    const OdDbObjectId reduced = onSheet();
    const OdDbObjectId ended = onSheet();
    show("1:2");

    // The result counts the objects that lost the scale. The text still carries 1:2, at which it
    // would stand 5 high in the model, but on the sheet it must stay at 2.5.
    EXPECT_EQ(Context(reduced).RemoveScale("1:1", false), 1u);
    EXPECT_TRUE(Context::SetAnnotative(ended, false, false));
    EXPECT_FALSE(Context::IsAnnotative(ended));
    for (const OdDbObjectId id : {reduced, ended})
        EXPECT_DOUBLE_EQ(OdDbTextPtr(id.safeOpenObject())->height(), 2.5);
}

// A text on a sheet stands at the paper height it is given there, from its annotative style or at once, also where it
// carries the current scale of the model beside the one it shows.
TEST_F(AnnotativeProperty, ATextOnASheetTakesThePaperHeightItIsGivenAsItsHeightThere)
{
    // The text is added to paper space, where a height on paper is the height itself and is not
    // divided by the current scale.
    const OdDbTextPtr made = OdDbText::createObject();
    made->setTextString("A");
    made->setHeight(2.5);
    const OdDbObjectId text = drawing.add(made, database()->getPaperSpaceId());
    Context::SetAnnotative(text, true, false);
    Context(text).AddScale("1:50");
    show("1:50");
    // A precondition for the rest: in the model the same text would stand 125 high at 1:50.
    ASSERT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 2.5);
    const OdDbObjectId style = database()->getTextStyleStandardId();
    OdDbTextStyleTableRecordPtr(style.safeOpenObject(OdDb::kForWrite))->setTextSize(3);
    // The style's size counts as a paper height once the style is annotative, so the text is
    // expected to take the 3 as it is and not as 150.
    Context::SetAnnotative(style, true, false);

    EXPECT_TRUE(Context::UpdateTextFromTextStyle(text.safeOpenObject()));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 3);
    EXPECT_TRUE(Context::UpdateAnnotativeTextHeight(text.safeOpenObject(OdDb::kForWrite), 4));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 4);
}

// The picture of a dimension is a block of its own. A different block id after adding the scale
// shows that the picture was made anew and not left at the old scale.
TEST_F(AnnotativeProperty, AddingAScaleToADimensionPicturesItAtTheScaleItShows)
{
    const OdDbObjectId id = addDimension(0, 2.5);
    Context::SetAnnotative(id, true, false);
    const OdDbObjectId before = OdDbDimensionPtr(id.safeOpenObject())->dimBlockId();
    // Made current before it is added, so that the added scale is also the one the dimension then
    // shows, with a value of 0.5.
    show("1:2");
    EXPECT_EQ(Context(id).AddScale("1:2"), 1u);
    const OdDbDimensionPtr dimension = id.safeOpenObject();
    EXPECT_NE(dimension->dimBlockId(), before);
    EXPECT_DOUBLE_EQ(Context::GetCurrentScaleValue(id), 0.5);
}

// The count tells how many objects an update really changed. It is 0 while both texts agree with
// the plain style, 2 after the style turns annotative, and 0 again on the next run.
TEST_F(AnnotativeProperty, TextsFollowTheirStylesAndAreCountedOnceWhenTheyChange)
{
    show("1:50");
    const OdDbObjectId style = database()->getTextStyleStandardId();
    OdDbTextStyleTableRecordPtr(style.safeOpenObject(OdDb::kForWrite))->setTextSize(2.5);
    const OdDbObjectId text = addText(2.5);
    Context both(OdDbObjectIdArray{text, addText(2.5)});
    EXPECT_EQ(both.UpdateAnnotations(), 0);

    Context::SetAnnotative(style, true, false);
    EXPECT_EQ(both.UpdateAnnotations(), 2);
    // The style's 2.5 is now a paper height, and 2.5 divided by 0.02 is 125. The 3 given below
    // becomes 150 in the same way.
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 125);
    EXPECT_EQ(both.UpdateAnnotations(), 0);
    EXPECT_TRUE(Context::UpdateAnnotativeTextHeight(text.safeOpenObject(OdDb::kForWrite), 3));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 150);
    EXPECT_DOUBLE_EQ(Context::GetCurrentScaleValue(text), 0.02);
}

// Each case changes just one thing about the style, so an update that misses this one difference
// gives the wrong count. The run after it must give 0, or the update would never settle.
TEST_F(AnnotativeProperty, AnUpdateCountsEachObjectWhoseHeightFlagOrMarkerChanged)
{
    const OdDbObjectId style = database()->getTextStyleStandardId();
    const auto fixStyleHeight = [&](double height) {
        OdDbTextStyleTableRecordPtr(style.safeOpenObject(OdDb::kForWrite))->setTextSize(height);
    };
    const struct {
        const char* name;
        bool annotativeStyle;
        std::function<void()> change;
        int changed;
    } cases[] = {
        {"nothing changed", false, [] {}, 0},
        {"only the height of a plain style", false, [&] { fixStyleHeight(3); }, 1},
        {"only the height of an annotative style", true, [&] { fixStyleHeight(3); }, 1},
        {"only the marker of an annotative style", true, [&] { Context::SetAnnotative(style, true, true); }, 1},
    };
    for (const auto& [name, annotativeStyle, change, changed] : cases) {
        SCOPED_TRACE(name);
        // The cases share one style, so its height and its marker are put back before each of
        // them.
        fixStyleHeight(2.5);
        Context::SetAnnotative(style, annotativeStyle, false);
        const OdDbObjectId text = addText(2.5);
        Context context(text);
        // Brings the new text in line with its style. The count is not checked here, as it depends
        // on whether the style is annotative; the next call has to find nothing left to do.
        context.UpdateAnnotations();
        ASSERT_EQ(context.UpdateAnnotations(), 0) << "the text agrees with its style";
        change();
        EXPECT_EQ(context.UpdateAnnotations(), changed);
        EXPECT_EQ(context.UpdateAnnotations(), 0);
        EXPECT_EQ(Context::IsAnnotative(text), annotativeStyle);
    }

    // A dimension follows whether its dimension style is annotative.
    const OdDbObjectId dimension = addDimension(1, 2.5);
    Context ofDimension(dimension);
    EXPECT_EQ(ofDimension.UpdateAnnotations(), 0);
    // The change goes to the style and not to the dimension, which learns of it only through the
    // update.
    Context::SetAnnotative(OdDbDimensionPtr(dimension.safeOpenObject())->dimensionStyle(), true, false);
    EXPECT_EQ(ofDimension.UpdateAnnotations(), 1);
    EXPECT_TRUE(Context::IsAnnotative(dimension));
    EXPECT_EQ(ofDimension.UpdateAnnotations(), 0);
}

// Runs through the states in order: a plain style changes nothing, an annotative one passes on its
// flag and the current scale, and a style made plain again takes both away.
TEST_F(AnnotativeProperty, AnObjectFollowsItsStyleWhereItMayBeAnnotative)
{
    show("1:5");
    const OdDbObjectId style = database()->getTextStyleStandardId();
    const OdDbObjectId text = addText();
    const OdDbObjectId fitted = addText();
    OdDbTextPtr(fitted.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextFit);
    EXPECT_FALSE(Context::SetAnnotativeByStyle(text)) << "the style is not annotative either";

    Context::SetAnnotative(style, true, false);
    EXPECT_TRUE(Context::SetAnnotativeByStyle(text));
    EXPECT_TRUE(Context::IsAnnotative(text));
    EXPECT_THAT(scalesOf(text), ElementsAre("1:5"));
    EXPECT_FALSE(Context::SetAnnotativeByStyle(text)) << "nothing more to change";
    // The style asks for annotative, but a fitted text may not be so. The answer is false and the
    // text stays as it is.
    EXPECT_FALSE(Context::SetAnnotativeByStyle(fitted));
    EXPECT_FALSE(Context::IsAnnotative(fitted));

    Context::SetAnnotative(style, false, false);
    EXPECT_TRUE(Context::SetAnnotativeByStyle(text));
    EXPECT_FALSE(Context::IsAnnotative(text));
    EXPECT_THAT(scalesOf(text), IsEmpty());
    EXPECT_FALSE(Context::SetAnnotativeByStyle(drawing.addLine({0, 0}, {1, 0})));
    EXPECT_FALSE(Context::SetAnnotativeByStyle(OdDbObjectId()));
}

// SetTextHeight and UpdateAnnotativeTextHeight differ for an aligned text: the first leaves its
// height alone, the second sets it.
TEST_F(AnnotativeProperty, HeightsAreThoseOfTextsAndAnAlignedTextKeepsItsOwnUnlessGivenOnPaper)
{
    const OdDbObjectId text = addText(4);
    const OdDbMTextPtr note = OdDbMText::createObject();
    note->setTextHeight(4);
    const OdDbObjectId paragraph = drawing.add(note);
    const OdDbObjectId aligned = addText(4);
    OdDbTextPtr(aligned.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextAlign);
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 0});
    const auto heightOf = [](OdDbObjectId id) { return Context::GetTextHeight(id.safeOpenObject()); };

    // An imperial text size is a height below 1.
    for (const OdDbObjectId id : {text, paragraph, aligned})
        Context::SetTextHeight(id.safeOpenObject(OdDb::kForWrite), 0.2);
    EXPECT_DOUBLE_EQ(heightOf(text), 0.2);
    EXPECT_DOUBLE_EQ(heightOf(paragraph), 0.2);
    EXPECT_DOUBLE_EQ(heightOf(aligned), 4);
    // A height of 0 is not a size and is ignored, so the 0.2 set before remains.
    Context::SetTextHeight(text.safeOpenObject(OdDb::kForWrite), 0);
    EXPECT_DOUBLE_EQ(heightOf(text), 0.2);

    // The text is not annotative, so there is no scale to divide by and the 3 is taken as it is.
    EXPECT_TRUE(Context::UpdateAnnotativeTextHeight(aligned.safeOpenObject(OdDb::kForWrite), 3));
    EXPECT_DOUBLE_EQ(heightOf(aligned), 3);
    // A height of 0 stands for an object that is not a text.
    EXPECT_EQ(heightOf(line), 0);
    EXPECT_FALSE(Context::UpdateAnnotativeTextHeight(line.safeOpenObject(OdDb::kForWrite), 3));
    EXPECT_EQ(Context::GetCurrentScaleValue(text), 0) << "it is not annotative";
}

// Without an entry in the list the scale has no value to divide by, so a paper height of 3 stays
// 3. With 1:2 still listed it would become 6.
TEST_F(AnnotativeProperty, APaperHeightAtAScaleTheDrawingNoLongerListsIsTheHeightInTheDrawing)
{
    show("1:2");
    const OdDbObjectId text = addText();
    Context::SetAnnotative(text, true, false);
    // Another scale is made current first, so that the one removed is carried by the text alone.
    show("1:5");
    // A damaged file may drop a scale from the drawing's list that objects still carry.
    const OdDbObjectId half = Context::GetByName(database(), "1:2")->uniqueIdentifier();
    const OdDbDictionaryPtr list = database()->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    // The dictionary removes by key, so the key is looked up from the scale's id.
    list->remove(list->nameAt(half));
    ASSERT_FALSE(Context::GetByName(database(), "1:2"));
    ASSERT_EQ(Context(text).GetCurrentScale(), "1:2");

    EXPECT_TRUE(Context::UpdateAnnotativeTextHeight(text.safeOpenObject(OdDb::kForWrite), 3));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 3);
    // A value of 0 says that no scale was found. Code that divides by it has to check for that
    // first.
    EXPECT_EQ(Context::GetCurrentScaleValue(text), 0);
}

// The inverse of the scale's value sets DIMSCALE when annotative ends, which would be 2 at 1:2.
// With the scale missing there is no value to invert, and 1 is expected.
TEST_F(AnnotativeProperty, ADimensionShownAtAScaleTheDrawingNoLongerListsEndsAtItsOwnSize)
{
    show("1:2");
    const OdDbObjectId id = addDimension(1, 2.5);
    ASSERT_TRUE(Context::SetAnnotative(id, true, false));
    show("1:5");
    const OdDbObjectId half = Context::GetByName(database(), "1:2")->uniqueIdentifier();
    const OdDbDictionaryPtr list = database()->getScaleListDictionaryId().safeOpenObject(OdDb::kForWrite);
    list->remove(list->nameAt(half));
    ASSERT_EQ(Context(id).GetCurrentScale(), "1:2");

    EXPECT_TRUE(Context::SetAnnotative(id, false, false));
    EXPECT_DOUBLE_EQ(OdDbDimensionPtr(id.safeOpenObject())->dimscale(), 1);
}

// Covers what a new text leaves in TEXTSIZE as well as its annotative state, and the objects that
// are turned down: a line and an erased text.
TEST_F(AnnotativeProperty, ANewTextTakesItsStylesSettingAndADefaultTextSize)
{
    database()->set(OdVar::MEASUREMENT, 1);
    // A size of 0 is of no use as a default, so the call has to put a proper one in its place,
    // which is 2.5 in this metric drawing.
    database()->set(OdVar::TEXTSIZE, 0.0);
    const OdDbObjectId aligned = addText(4);
    OdDbTextPtr(aligned.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextAlign);
    // The call succeeds although the wish for annotative is not met, so true means that the text
    // was handled and not that it became annotative.
    EXPECT_TRUE(Context::CreateAnnotativeText(aligned, false, true));
    EXPECT_FALSE(Context::IsAnnotative(aligned));
    EXPECT_DOUBLE_EQ(database()->get(OdVar::TEXTSIZE), 2.5);

    const OdDbObjectId text = addText(4);
    EXPECT_TRUE(Context::CreateAnnotativeText(text, false, true));
    EXPECT_TRUE(Context::IsAnnotative(text));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), 4);
    EXPECT_FALSE(Context::CreateAnnotativeText(drawing.addLine({0, 0}, {1, 0}), true, true));

    const OdDbObjectId erased = addText(4);
    erased.safeOpenObject(OdDb::kForWrite)->erase();
    EXPECT_FALSE(Context::CreateAnnotativeText(erased, false, true));

    // The style's marker goes with its setting only: a text made annotative of its own accord carries none.
    Context::SetAnnotative(database()->getTextStyleStandardId(), true, true);
    for (const bool fromStyle : {true, false}) {
        const OdDbObjectId marked = addText(4);
        EXPECT_TRUE(Context::CreateAnnotativeText(marked, fromStyle, true));
        // Set to the opposite of what is expected, so the check also fails if the call leaves the
        // variable alone.
        bool marker = !fromStyle;
        EXPECT_TRUE(Context::IsAnnotative(marked, &marker));
        EXPECT_EQ(marker, fromStyle) << fromStyle;
    }
}

// Whether the height is divided depends on the style alone, not on the text: 4 divided by 0.02 is
// 200 even where the text itself ends up plain. TEXTSIZE keeps the 4 that was entered.
TEST_F(AnnotativeProperty, ANewTextIsDividedByTheCurrentScaleOnlyWhenItsStyleIsAnnotative)
{
    const struct {
        const char* name;
        bool styleAnnotative;
        bool fitted;
        bool fromStyle;
        // Passed to the call and also expected afterwards. In the rows that follow the style it
        // agrees with the outcome, so only the other rows show that the argument itself counts.
        bool annotative;
        double height;
    } cases[] = {
        {"a plain style, the text made annotative", false, false, false, true, 4},
        {"a plain style, the text as its style", false, false, true, false, 4},
        {"an annotative style, the text as its style", true, false, true, true, 200},
        {"an annotative style, the text kept plain", true, false, false, false, 200},
        {"an annotative style, a fitted text keeping its setting", true, true, true, false, 200},
    };
    for (const auto& [name, styleAnnotative, fitted, fromStyle, annotative, height] : cases) {
        SCOPED_TRACE(name);
        show("1:50");
        const OdDbObjectId style = database()->getTextStyleStandardId();
        Context::SetAnnotative(style, styleAnnotative, false);
        const OdDbObjectId text = addText(4);
        if (fitted)
            OdDbTextPtr(text.safeOpenObject(OdDb::kForWrite))->setHorizontalMode(OdDb::kTextFit);
        EXPECT_TRUE(Context::CreateAnnotativeText(text, fromStyle, annotative));
        EXPECT_EQ(Context::IsAnnotative(text), annotative);
        EXPECT_DOUBLE_EQ(OdDbTextPtr(text.safeOpenObject())->height(), height);
        EXPECT_DOUBLE_EQ(database()->get(OdVar::TEXTSIZE), 4);
    }
}

// A plain line in model space leaves the mark alone, so the first check shows that objects as such
// do not clear it. Only the annotative text does.
TEST_F(AnnotativeProperty, TheDrawingLosesItsAnnotativeMarkWhenModelSpaceHoldsAnAnnotativeObject)
{
    database()->set(OdVar::ANNOTATIVEDWG, 1);
    drawing.addLine({0, 0}, {1, 0});
    Context::ValidateAndFixANNOTATIVEDWG(database());
    EXPECT_EQ(database()->get(OdVar::ANNOTATIVEDWG), 1);
    Context::SetAnnotative(addText(), true, false);
    Context::ValidateAndFixANNOTATIVEDWG(database());
    EXPECT_EQ(database()->get(OdVar::ANNOTATIVEDWG), 0);
}

// Two conditions have to be met before the hatch receives the current scale: it is associative and
// one of its loops is flagged. Each is left out once to show that the other is not enough.
TEST_F(AnnotativeProperty, AnAssociativeHatchWithAnAnnotativeLoopGetsTheCurrentScale)
{
    show("1:10");
    const OdDbHatchPtr hatch = OdDbHatch::createObject();
    hatch->setAssociative(true);
    hatch->appendLoop(OdDbHatch::kExternal, {{0, 0}, {10, 0}, {10, 10}}, {});
    const OdDbObjectId id = drawing.add(hatch);
    Context::AddAnnotativeContextToAssociativeHatchIfRequired(OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite)));
    EXPECT_FALSE(Context::HasAnnotativeLoopInHatch(id));
    EXPECT_THAT(scalesOf(id), IsEmpty());

    // The flag is combined with the loop's kind. This loop comes second, so the search has to look
    // past the first.
    OdDbHatchPtr(id.safeOpenObject(OdDb::kForWrite))
        ->appendLoop(OdDbHatch::kExternal | OdDbHatch::kIsAnnotative, {{2, 2}, {4, 2}, {4, 4}}, {});
    EXPECT_TRUE(Context::HasAnnotativeLoopInHatch(id));
    Context::AddAnnotativeContextToAssociativeHatchIfRequired(OdDbEntityPtr(id.safeOpenObject(OdDb::kForWrite)));
    EXPECT_THAT(scalesOf(id), ElementsAre("1:10"));
    // An object of another kind throws, while a null id is just answered with false.
    EXPECT_THROW(Context::HasAnnotativeLoopInHatch(addText()), OdError_NotThatKindOfClass);
    EXPECT_FALSE(Context::HasAnnotativeLoopInHatch(OdDbObjectId()));

    // A hatch that does not follow its boundary takes no scale from it.
    const OdDbHatchPtr loose = OdDbHatch::createObject();
    loose->appendLoop(OdDbHatch::kExternal | OdDbHatch::kIsAnnotative, {{0, 0}, {10, 0}, {10, 10}}, {});
    const OdDbObjectId looseId = drawing.add(loose);
    Context::AddAnnotativeContextToAssociativeHatchIfRequired(OdDbEntityPtr(looseId.safeOpenObject(OdDb::kForWrite)));
    EXPECT_THAT(scalesOf(looseId), IsEmpty());

    // The flagged loop comes first here and a plain one follows, so an answer taken from the last
    // loop alone would be wrong.
    const OdDbHatchPtr flaggedFirst = OdDbHatch::createObject();
    flaggedFirst->appendLoop(OdDbHatch::kExternal | OdDbHatch::kIsAnnotative, {{0, 0}, {10, 0}, {10, 10}}, {});
    flaggedFirst->appendLoop(OdDbHatch::kExternal, {{2, 2}, {4, 2}, {4, 4}}, {});
    EXPECT_TRUE(Context::HasAnnotativeLoopInHatch(drawing.add(flaggedFirst)));
}

// The factor handed back is 1 for a source that is not annotative and the value of its scale for
// one that is, here 0.02 for 1:50.
TEST_F(AnnotativeProperty, ADimensionMadeFromAnotherTakesItsScale)
{
    const OdDbObjectId plain = addDimension(1, 2.5);
    const OdDbObjectId made = addDimension(1, 2.5);
    double factor = 0;
    Context::HandleNewDimAnnotation(plain.safeOpenObject(), made.safeOpenObject(OdDb::kForWrite), factor);
    EXPECT_EQ(factor, 1);
    EXPECT_THAT(scalesOf(made), IsEmpty());

    show("1:50");
    const OdDbObjectId source = addDimension(0, 2.5);
    Context::SetAnnotative(source, true, false);
    const OdDbObjectId copy = addDimension(0, 2.5);
    Context::SetAnnotative(copy, true, false);
    // Takes the scale off the copy again, so that finding 1:50 on it afterwards can only come from
    // the call below.
    Context(copy).RemoveScale("1:50", true);
    Context::HandleNewDimAnnotation(source.safeOpenObject(), copy.safeOpenObject(OdDb::kForWrite), factor);
    EXPECT_DOUBLE_EQ(factor, 0.02);
    EXPECT_THAT(scalesOf(copy), ElementsAre("1:50"));
}

// The offer needs all conditions at once, so each is broken in turn while the others hold. The
// flag m_bInitAnnotationScaleBox tells whether the offer was made.
TEST_F(AnnotativeProperty, TheFirstAnnotativeStyleUsedAt1To1OffersAnotherScaleOnce)
{
    // The flag is static and outlives the test. The destructor resets it even when an assertion
    // leaves the test early, or later tests would start with the offer already used up.
    struct Restored {
        ~Restored() { Context::m_bInitAnnotationScaleBox = false; }
    } restored;
    const OdDbObjectId style = database()->getTextStyleStandardId();
    Context::ShowAnnotationScaleBox(style);
    EXPECT_FALSE(Context::m_bInitAnnotationScaleBox);

    Context::SetAnnotative(style, true, false);
    // Not at another scale than 1:1.
    show("1:50");
    Context::ShowAnnotationScaleBox(style);
    EXPECT_FALSE(Context::m_bInitAnnotationScaleBox);
    show("1:1");
    // Not on a sheet, whose model is seen at the scales of its viewports.
    database()->set(OdVar::TILEMODE, false);
    Context::ShowAnnotationScaleBox(style);
    EXPECT_FALSE(Context::m_bInitAnnotationScaleBox);
    database()->set(OdVar::TILEMODE, true);
    // Not while a script or an expression runs; an ordinary command, such as the insertion of a block, may offer it.
    for (const int running : {4, 32, 5}) {
        database()->set(OdVar::CMDACTIVE, running);
        Context::ShowAnnotationScaleBox(style);
        EXPECT_FALSE(Context::m_bInitAnnotationScaleBox) << running;
    }
    database()->set(OdVar::CMDACTIVE, 1);
    DialogAnswers dialogs;
    // The answer has to be set up before the call that opens the dialog. It picks 1:50 and
    // accepts, which is how the current scale changes below.
    dialogs.operate<CLuDlgAnnotationScaleBox>([](CLuDlgAnnotationScaleBox& shown) {
        shown.findChild<QComboBox*>("comboBox")->setCurrentText("1:50");
        shown.findChild<QDialogButtonBox*>("buttonBox")->button(QDialogButtonBox::Ok)->click();
    });
    // A plain text does not use up the offer: the style after it still gets the dialog.
    Context::ShowAnnotationScaleBox(addText());
    Context::ShowAnnotationScaleBox(style);
    EXPECT_TRUE(Context::m_bInitAnnotationScaleBox);
    EXPECT_EQ(database()->get(OdVar::CANNOSCALE), "1:50");
    database()->set(OdVar::CMDACTIVE, 0);

    // All conditions hold again, but the offer was already made. The scale staying at 1:1 shows
    // that no second dialog changed it.
    show("1:1");
    Context::ShowAnnotationScaleBox(style);
    EXPECT_EQ(database()->get(OdVar::CANNOSCALE), "1:1");
}

// All four objects are made annotative first, so only their kind can decide whether the offer is
// made.
TEST_F(AnnotativeProperty, TheFirstScaleIsOfferedForAnnotativeStylesAndBlockDefinitionsButNotForEntities)
{
    struct Restored {
        ~Restored() { Context::m_bInitAnnotationScaleBox = false; }
    } restored;
    const struct {
        const char* name;
        OdDbObjectId id;
        bool offered;
    } cases[] = {
        {"a text style", database()->getTextStyleStandardId(), true},
        {"a dimension style", database()->getDimStyleStandardId(), true},
        {"a block definition", addBlock("DOOR"), true},
        {"a text", addText(), false},
    };
    for (const auto& [name, id, offered] : cases) {
        SCOPED_TRACE(name);
        // Reset for each case, since an offer made in one would silence the offer in the next.
        Context::m_bInitAnnotationScaleBox = false;
        Context::SetAnnotative(id, true, false);
        ASSERT_TRUE(Context::IsAnnotative(id));
        // An answer is prepared only where a dialog is expected; the text must not open one.
        if (offered)
            dialogs.operate<CLuDlgAnnotationScaleBox>([](CLuDlgAnnotationScaleBox&) {});
        Context::ShowAnnotationScaleBox(id);
        EXPECT_EQ(Context::m_bInitAnnotationScaleBox, offered);
    }
}

} // namespace
