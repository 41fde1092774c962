#include "core/attributes/LuBlockAttributes.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"
#include "sdk/entities/curves/OdDbLine.h"
#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"
#include "support/workbench/WorkbenchTest.h"

#include <gmock/gmock.h>

namespace {

using AttributeCommands = WorkbenchTest;

TEST_F(AttributeCommands, AScriptTypesEachValueOfThePickedReferenceInOneUndoStep)
{
    const OdDbObjectId block = drawing.addBlock("TAGGED");
    drawing.addLine({0, 0}, {10, 0}, block);
    for (const auto& [tag, value] : {std::pair{"ROOM", "101"}, std::pair{"USE", "Office"}}) {
        const OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::createObject();
        drawing.add(definition, block);
        definition->setTag(tag);
        definition->setTextString(value);
    }
    const OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
    reference->setBlockTableRecord(block);
    drawing.add(reference);
    PreAttDefHandling(block.safeOpenObject(), reference);
    const OdDbObjectId referenceId = reference->objectId();
    reference->downgradeOpen();
    const auto values = [&] {
        std::vector<std::string> texts;
        const OdDbBlockReferencePtr opened = referenceId.safeOpenObject();
        for (const OdDbObjectIteratorPtr each = opened->attributeIterator(); !each->done(); each->step())
            texts.push_back(CLuString(OdDbAttributePtr(each->objectId().safeOpenObject())->textString()).toStdString());
        return texts;
    };

    zoomTo({-2, -5}, {12, 5});
    for (const char* command : {"EATTEDIT", "ATTEDIT"}) {
        type(command, "5,0", "102", "");
        EXPECT_THAT(values(), testing::ElementsAre("102", "Office")) << history();
        type("U");
        EXPECT_THAT(values(), testing::ElementsAre("101", "Office")) << command;
    }
}

} // namespace
