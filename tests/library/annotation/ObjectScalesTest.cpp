/*
 * Runs CLuObjectAnnotationContext against a small test drawing and checks which annotation scales
 * its objects end up with. The cases build entities through the workbench drawing, make them
 * annotative, then change or query them by object id or through an opened object. Results are read
 * back as scale names, as counts of changed objects, or as the height that a text takes from its
 * style. The drawing's current scale feeds many of the results, and the switch for external scales
 * and the dialog hook are static, so the tests that change those two put them back.
 */
#include "annotation/LuObjectAnnotationContext.h"
#include "dialogs/LuDlgAnnEntityScale.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/layouts/OdDbLayout.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/tables/OdDbTextStyleTable.h"
#include "sdk/database/tables/OdDbTextStyleTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/OdDbViewport.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;

class ObjectScales : public WorkbenchTest {
protected:
    // The switch is static and outlives a test. Resetting it here also covers a test that stops
    // early, so that the next one does not start with external scales shown.
    ~ObjectScales() override { Context::m_bXRefScales = false; }

    /// An entity gets the current scale, 1:1.
    static OdDbObjectId annotative(OdDbObjectId id)
    {
        // The object is opened for writing because setAnnotative changes it. The helper takes any
        // object that offers the protocol extension, and the tests below also pass block and text
        // style records.
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        return id;
    }

    OdDbObjectId addText() { return annotative(drawing.add(OdDbText::createObject())); }

    // GetScales fills the list in its own order, and the conversion keeps that order, so
    // ElementsAre checks the sequence of the scales too. Plain strings also print readably when a
    // check fails.
    static std::vector<std::string> scalesOf(const Context& context, Context::ScaleFilter filter = Context::kAllUsed)
    {
        std::vector<CLuString> names;
        context.GetScales(names, filter);
        std::vector<std::string> texts;
        for (const CLuString& name : names)
            texts.push_back(name.toStdString());
        return texts;
    }
};

TEST_F(ObjectScales, AreAddedToAndRemovedFromAnnotativeEntitiesOnly)
{
    // Both texts start with 1:1. The line in the same selection is not annotative, so it must
    // never add to the counts below.
    const OdDbObjectId first = addText();
    const OdDbObjectId second = addText();
    Context all(OdDbObjectIdArray{drawing.addLine({0, 0}, {1, 1}), first, second});
    EXPECT_EQ(Context(first).AddScale("1:2"), 1u);
    // The first text already has 1:2 and the line takes no scales, so of three objects just the
    // second text changes and the count is 1.
    EXPECT_EQ(all.AddScale("1:2"), 1u);
    EXPECT_EQ(all.AddScale("no such scale"), 0u);
    EXPECT_EQ(all.RemoveScale("no such scale", true), 0u);
    // The first text now holds 1:1 and 1:2, the second 1:2 and 1:4. Together that makes three
    // scales, and the one they share is 1:2.
    Context(second).AddScale("1:4");
    Context(second).RemoveScale("1:1", false);
    EXPECT_THAT(scalesOf(all), ElementsAre("1:1", "1:2", "1:4"));
    EXPECT_THAT(scalesOf(all, Context::kCommon), ElementsAre("1:2"));
    // The drawing is at 1:1. The first text has that scale and reports it; the second lacks it and
    // reports 1:2 instead. Objects that disagree give an empty name.
    EXPECT_EQ(Context(first).GetCurrentScale(), "1:1");
    EXPECT_EQ(Context(second).GetCurrentScale(), "1:2");
    EXPECT_EQ(all.GetCurrentScale(), "");

    EXPECT_EQ(all.RemoveScale("1:2", false), 2u);
    EXPECT_EQ(all.RemoveScale("1:1", false), 0u) << "the last scale stays";
    // After 1:2 is gone, the first text has 1:1 left and the second 1:4. Passing true lets the
    // last scale go as well, and the first text then stops being annotative.
    EXPECT_EQ(all.RemoveScale("1:1", true), 1u);
    OdDbObjectIdArray stillAnnotative;
    all.GetAnnotativeObjectIds(stillAnnotative);
    EXPECT_THAT(stillAnnotative, ElementsAre(second));
}

TEST_F(ObjectScales, OfAReferenceReachItsAttributesAndEndWithItsBlock)
{
    const OdDbObjectId block = annotative(drawing.addBlock("Tag"));
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    const OdDbObjectId id = annotative(drawing.add(reference));
    // The attribute is never made annotative itself. It gets 1:2 through the reference, and the
    // 1:1 that the reference already had does not reach it.
    const OdDbObjectId attribute = reference->appendAttribute(OdDbAttribute::createObject());

    EXPECT_EQ(Context(id).AddScale("1:2"), 1u);
    EXPECT_THAT(scalesOf(Context(attribute)), ElementsAre("1:2"));

    // Removing all contexts from the reference also ends the annotative state of the block it
    // shows. A line has nothing to remove, hence the false further down.
    EXPECT_TRUE(Context::RemoveAllContext(reference));
    EXPECT_THAT(scalesOf(Context(id)), IsEmpty());
    EXPECT_FALSE(Context::IsAnnotative(id));
    EXPECT_FALSE(Context::IsAnnotative(block));
    EXPECT_FALSE(Context::RemoveAllContext(makeLine({0, 0}, {1, 1})));
}

TEST_F(ObjectScales, OfExternalReferencesAreOfferedOnlyWhenInUseOrAskedFor)
{
    for (const char* name : {"A_XREF", "B_XREF", "C_XREF"}) {
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
        scale->setName(name);
        OdDbObjectContextCollection(*database()).addContext(scale);
    }
    // One scale is current in the drawing, one belongs to a viewport, and B_XREF is used by
    // neither. That leaves B_XREF as the one to be held back.
    database()->setCannoscale(Context::GetByName(database(), "A_XREF"));
    const OdDbViewportPtr viewport = OdDbViewport::createObject();
    viewport->setAnnotationScale(Context::GetByName(database(), "C_XREF"));
    const OdDbObjectId sheet = database()->createLayout("Sheet");
    const OdDbObjectId shown = drawing.add(viewport, OdDbLayoutPtr(sheet.safeOpenObject())->getBlockTableRecordId());

    const Context context(addText());
    EXPECT_THAT(scalesOf(context, Context::kAvailable),
                AllOf(IsSupersetOf({"1:1", "A_XREF", "C_XREF"}), Not(Contains("B_XREF"))));
    // The map leads from a scale name to the place that uses it: model space for the drawing's
    // current scale, the viewport's own id for a viewport scale.
    Context::UsedScaleMap used;
    Context::GetScalesUsedinVPCurrentScale(database(), used);
    EXPECT_THAT(used, UnorderedElementsAre(Pair("A_XREF", database()->getModelSpaceId()), Pair("C_XREF", shown)));
    Context::UsedScaleMap given{{"B_XREF", shown}};
    Context::GetScalesUsedinVPCurrentScale(database(), given);
    EXPECT_THAT(given, ElementsAre(Pair("B_XREF", shown))) << "a map that holds entries is left as it is";

    Context::m_bXRefScales = true;
    EXPECT_THAT(scalesOf(context, Context::kAvailable), Contains("B_XREF"));
}

TEST_F(ObjectScales, TellWhetherAnAnnotativeTextMatchesTheLayout)
{
    const OdDbObjectId text = addText();
    // Starting from true and then false shows that the call writes the result for an annotative
    // text. For a text that is not annotative the flag reads true.
    bool matches = true;
    EXPECT_FALSE(Context::IsAnnotative(drawing.add(OdDbText::createObject()), &matches));
    EXPECT_TRUE(matches);
    EXPECT_TRUE(Context::IsAnnotative(text, &matches));
    EXPECT_FALSE(matches);
    // Extended data starts with the name of the registered application, so that entry has to come
    // before the integer it belongs to. With the value 1 stored there, the text counts as matching
    // the layout.
    text.safeOpenObject(OdDb::kForWrite)
        ->setXData(
            OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "AcadAnnoPO").add(OdResBuf::kDxfXdInteger16, 1).first());
    Context::IsAnnotative(text, &matches);
    EXPECT_TRUE(matches);
}

TEST_F(ObjectScales, AMultileaderStyleHasAFlagOfItsOwn)
{
    // The style is switched through its settings and not through the annotative() helper, so
    // IsAnnotative has to look at the style's own flag. The 1:1 reported afterwards is the
    // drawing's current scale.
    const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
    const OdDbObjectId id = database()->addOdDbObject(style);
    EXPECT_FALSE(Context::IsAnnotative(id));
    style->setSettings({.annotative = true});
    EXPECT_TRUE(Context::IsAnnotative(id));
    EXPECT_EQ(Context(id).GetCurrentScale(), "1:1") << "a style carries no scales of its own";
}

TEST_F(ObjectScales, OfATextFollowItsNewStyleAndItsHeight)
{
    // Drawn at 1:2, an annotative style's paper height of 2.5 is 5 in the model; a text shown at 1:4 makes it 10.
    database()->setCannoscale(Context::GetByName(database(), "1:2"));
    // A style height of 0 fixes nothing, so the text keeps the height 1 it starts with. An
    // annotative style of height 1 gives 1 * 2 = 2 at 1:2, while plain styles and fitted texts
    // take the style height as it is.
    const struct {
        const char* name;
        double styleHeight;
        bool annotativeStyle;
        bool annotativeText;
        bool fitted;
        double height;
    } cases[] = {
        {"a fixed height", 2.5, false, false, false, 2.5},
        {"no fixed height", 0, false, false, false, 1},
        {"a plain style ends the scales", 2.5, false, true, false, 2.5},
        {"at the drawing's scale", 2.5, true, false, false, 5},
        {"at the text's own scale", 2.5, true, true, false, 10},
        {"a fitted text, unscaled", 2.5, true, false, true, 2.5},
        {"an annotative style without a height", 0, true, false, false, 1},
        {"an annotative style of height 1", 1, true, false, false, 2},
    };
    // The bindings follow the order of the fields. All rounds share one drawing, and the case name
    // doubles as the name of the text style, so the names must differ.
    for (const auto& [name, styleHeight, annotativeStyle, annotativeText, fitted, height] : cases) {
        SCOPED_TRACE(name);
        const OdDbTextStyleTableRecordPtr record = OdDbTextStyleTableRecord::createObject();
        record->setName(name);
        record->setTextSize(styleHeight);
        const OdDbObjectId style =
            database()->getTextStyleTableId().openAs<OdDbTextStyleTable>(OdDb::kForWrite)->add(record);
        if (annotativeStyle)
            annotative(style);
        const OdDbTextPtr text = OdDbText::createObject();
        text->setHeight(1);
        if (fitted)
            text->setHorizontalMode(OdDb::kTextFit);
        const OdDbObjectId id = drawing.add(text);
        // The text first gets the drawing's 1:2. Adding 1:4 before removing 1:2 matters: with
        // true, taking away the last scale would end the annotative state.
        if (annotativeText) {
            annotative(id);
            Context(id).AddScale("1:4");
            Context(id).RemoveScale("1:2", true);
        }
        text->setTextStyle(style);

        EXPECT_TRUE(Context::UpdateTextFromTextStyle(text));
        EXPECT_DOUBLE_EQ(text->height(), height);
        // A fitted text may not be annotative: its height follows from its two points.
        EXPECT_EQ(Context::IsAnnotative(id), annotativeStyle && !fitted);
    }

    // The style control hands over texts open for reading.
    const OdDbObjectId plain = drawing.add(OdDbText::createObject());
    // Neither the style nor the text is annotative, so the height becomes exactly 3 although the
    // drawing is still at 1:2.
    OdDbTextStyleTableRecordPtr(database()->getTextStyleStandardId().safeOpenObject(OdDb::kForWrite))->setTextSize(3);
    EXPECT_TRUE(Context::UpdateTextFromTextStyle(plain.safeOpenObject()));
    EXPECT_DOUBLE_EQ(OdDbTextPtr(plain.safeOpenObject())->height(), 3);
}

TEST_F(ObjectScales, AreEditedInTheDialogForTheAnnotativeObjectsAndNotWithoutIt)
{
    // The dialog hook is static. Restoring it in a destructor also works when the assertion below
    // ends the test early, which would otherwise leave a hook that refers to dead local variables.
    struct RealDialogAfterwards {
        ~RealDialogAfterwards()
        {
            Context::SetAddRemoveScalesDialog([](const OdDbObjectIdArray& ids, CLuDatabase* database) {
                CLuDlgAnnEntityScale dialog(ids, database, nullptr);
                dialog.exec();
            });
        }
    } afterwards;
    const OdDbObjectId text = addText();
    const OdDbObjectId line = drawing.addLine({0, 0}, {1, 1});
    OdDbObjectIdArray shown;
    const CLuDatabase* shownIn = nullptr;
    Context::SetAddRemoveScalesDialog([&](const OdDbObjectIdArray& ids, CLuDatabase* database) {
        shown = ids;
        shownIn = database;
    });
    EXPECT_TRUE(Context(OdDbObjectIdArray{line, text}).ShowAddRemoveUI());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0], text);
    EXPECT_EQ(shownIn, database());

    // An empty function means that there is no dialog. The call then fails and leaves a message in
    // the command history.
    Context::SetAddRemoveScalesDialog({});
    EXPECT_FALSE(Context(text).ShowAddRemoveUI());
    EXPECT_THAT(history(), HasSubstr("The dialog that edits the scales of objects is not available."));
}

TEST_F(ObjectScales, NeedEntities)
{
    // The three failures differ: an empty selection and an object that is no entity, here a layer,
    // end in exceptions, while a null id is passed over and counts as no change.
    EXPECT_THROW(Context(OdDbObjectIdArray()).AddScale("1:2"), OdError_InvalidIndex);
    EXPECT_THROW(Context(database()->getLayerZeroId()).AddScale("1:2"), OdError_NotThatKindOfClass);
    EXPECT_EQ(Context(OdDbObjectId::kNull).AddScale("1:2"), 0u);
}

} // namespace
