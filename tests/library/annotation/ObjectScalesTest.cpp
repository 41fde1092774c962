#include "annotation/LuObjectAnnotationContext.h"
#include "sdk/database/annotation/OdDbAnnotativeObjectPE.h"
#include "sdk/database/annotation/OdDbObjectContextCollection.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/database/values/OdResBuf.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/data/OdDbMLeaderStyle.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using namespace testing;
using Context = CLuObjectAnnotationContext;

class ObjectScales : public WorkbenchTest {
protected:
    ~ObjectScales() override { Context::m_bXRefScales = false; }

    /// An entity gets the current scale, 1:1.
    static OdDbObjectId annotative(OdDbObjectId id)
    {
        const OdDbObjectPtr object = id.safeOpenObject(OdDb::kForWrite);
        object->queryX<OdDbAnnotativeObjectPE>()->setAnnotative(object, true);
        return id;
    }

    OdDbObjectId addText() { return annotative(drawing.add(OdDbText::createObject())); }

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
    const OdDbObjectId first = addText();
    const OdDbObjectId second = addText();
    Context all(OdDbObjectIdArray{drawing.addLine({0, 0}, {1, 1}), first, second});
    EXPECT_EQ(Context(first).AddScale("1:2"), 1u);
    EXPECT_EQ(all.AddScale("1:2"), 1u);
    EXPECT_EQ(all.AddScale("no such scale"), 0u);
    Context(second).AddScale("1:4");
    Context(second).RemoveScale("1:1", false);
    EXPECT_THAT(scalesOf(all), ElementsAre("1:1", "1:2", "1:4"));
    EXPECT_THAT(scalesOf(all, Context::kCommon), ElementsAre("1:2"));
    EXPECT_EQ(Context(first).GetCurrentScale(), "1:1");
    EXPECT_EQ(Context(second).GetCurrentScale(), "1:2");
    EXPECT_EQ(all.GetCurrentScale(), "");

    EXPECT_EQ(all.RemoveScale("1:2", false), 2u);
    EXPECT_EQ(all.RemoveScale("1:1", false), 0u) << "the last scale stays";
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
    const OdDbObjectId attribute = reference->appendAttribute(OdDbAttribute::createObject());

    EXPECT_EQ(Context(id).AddScale("1:2"), 1u);
    EXPECT_THAT(scalesOf(Context(attribute)), ElementsAre("1:2"));

    EXPECT_TRUE(Context::RemoveAllContext(reference));
    EXPECT_THAT(scalesOf(Context(id)), IsEmpty());
    EXPECT_FALSE(Context::IsAnnotative(id));
    EXPECT_FALSE(Context::IsAnnotative(block));
    EXPECT_FALSE(Context::RemoveAllContext(makeLine({0, 0}, {1, 1})));
}

TEST_F(ObjectScales, OfExternalReferencesAreOfferedOnlyWhenInUseOrAskedFor)
{
    for (const char* name : {"A_XREF", "B_XREF"}) {
        const OdDbAnnotationScalePtr scale = OdDbAnnotationScale::createObject();
        scale->setName(name);
        OdDbObjectContextCollection(*database()).addContext(scale);
    }
    database()->setCannoscale(Context::GetByName(database(), "A_XREF"));
    const Context context(addText());
    EXPECT_THAT(scalesOf(context, Context::kAvailable),
                AllOf(IsSupersetOf({"1:1", "A_XREF"}), Not(Contains("B_XREF"))));
    Context::m_bXRefScales = true;
    EXPECT_THAT(scalesOf(context, Context::kAvailable), Contains("B_XREF"));
}

TEST_F(ObjectScales, TellWhetherAnAnnotativeTextMatchesTheLayout)
{
    const OdDbObjectId text = addText();
    bool matches = true;
    EXPECT_FALSE(Context::IsAnnotative(drawing.add(OdDbText::createObject()), &matches));
    EXPECT_TRUE(matches);
    EXPECT_TRUE(Context::IsAnnotative(text, &matches));
    EXPECT_FALSE(matches);
    text.safeOpenObject(OdDb::kForWrite)
        ->setXData(
            OdResBufBuilder().add(OdResBuf::kDxfRegAppName, "AcadAnnoPO").add(OdResBuf::kDxfXdInteger16, 1).first());
    Context::IsAnnotative(text, &matches);
    EXPECT_TRUE(matches);
}

TEST_F(ObjectScales, AMultileaderStyleHasAFlagOfItsOwn)
{
    const OdDbMLeaderStylePtr style = OdDbMLeaderStyle::createObject();
    const OdDbObjectId id = database()->addOdDbObject(style);
    EXPECT_FALSE(Context::IsAnnotative(id));
    style->setSettings({.annotative = true});
    EXPECT_TRUE(Context::IsAnnotative(id));
}

TEST_F(ObjectScales, NeedEntities)
{
    EXPECT_THROW(Context(OdDbObjectIdArray()).AddScale("1:2"), OdError_InvalidIndex);
    EXPECT_THROW(Context(database()->getLayerZeroId()).AddScale("1:2"), OdError_NotThatKindOfClass);
    EXPECT_EQ(Context(OdDbObjectId::kNull).AddScale("1:2"), 0u);
}

} // namespace
