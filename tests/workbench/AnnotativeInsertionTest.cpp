#include "annotation/LuObjectAnnotationContext.h"
#include "sdk/database/annotation/OdDbAnnotationScale.h"
#include "sdk/database/annotation/OdDbObjectContextInterface.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "support/workbench/WorkbenchTest.h"

namespace {

using AnnotativeInsertion = WorkbenchTest;

std::vector<std::string> scalesOf(const OdDbEntityPtr& entity)
{
    std::vector<std::string> names;
    for (const OdDbAnnotationScalePtr& scale : entity->queryX<OdDbObjectContextInterface>()->contexts(entity))
        names.push_back(scale->getName().toStdString());
    return names;
}

TEST_F(AnnotativeInsertion, AReferenceOfAnAnnotativeBlockIsAnnotativeAtTheCurrentScaleAsTheEarlierOnesAre)
{
    database()->setCannoscale(CLuObjectAnnotationContext::GetByName(database(), "1:2"));
    for (const bool annotative : {false, true}) {
        SCOPED_TRACE(annotative ? "an annotative block" : "a plain block");
        const OdDbObjectId block = drawing.addBlock(annotative ? "Annotative" : "Plain");
        type("INSERT", annotative ? "Annotative" : "Plain", "0,0", "1", "1", "0");
        CLuObjectAnnotationContext::SetAnnotative(block, annotative, false);
        ASSERT_EQ(CLuObjectAnnotationContext::IsAnnotative(block), annotative);
        // An annotative block is scaled alike along every axis.
        if (annotative)
            type("INSERT", "Annotative", "5,5", "1", "0");
        else
            type("INSERT", "Plain", "5,5", "1", "1", "0");

        const std::vector<OdDbEntityPtr> references = drawing.entities();
        ASSERT_EQ(references.size(), 2u) << history();
        const std::vector<std::string> expected =
            annotative ? std::vector<std::string>{"1:2"} : std::vector<std::string>{};
        EXPECT_EQ(scalesOf(references.front()), expected) << "the reference there before the block became annotative";
        EXPECT_EQ(CLuObjectAnnotationContext::IsAnnotative(references.back()->objectId()), annotative)
            << "the reference inserted after";
        EXPECT_EQ(scalesOf(references.back()), expected) << "the reference inserted after";
        // The scale given is that on paper: at 1:2 the drawing shows an annotative block twice as large.
        EXPECT_EQ(OdDbBlockReferencePtr(references.back())->scaleFactors(),
                  annotative ? OdGeScale3d(2, 2, 2) : OdGeScale3d(1, 1, 1));
        type("ERASE", "ALL", "");
    }
}

} // namespace
