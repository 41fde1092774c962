/*
 * Creates and maintains the attributes of block references from the definitions in their blocks,
 * and refreshes the fields inside them. A new reference gets its attributes through
 * PreAttDefHandling, while SynchronizeAttributes later matches existing ones to changed
 * definitions by tag. Both add missing attributes through appendAttribute, which also copies a
 * text field. Fields are refreshed separately, by updateField, which evaluates the children and
 * then shows the result as text.
 */
#include "core/attributes/LuBlockAttributes.h"

#include "core/attributes/LuAttributeLists.h"
#include "core/attributes/LuFieldHelper.h"
#include "kernel/core/LuResult.h"
#include "sdk/database/objects/OdDbDictionary.h"

#include <optional>

namespace {

using Definitions = std::vector<OdDbAttributeDefinitionPtr>;

/// Returns the attribute's copy of the definition's text field, if that has one.
OdDbFieldPtr appendAttribute(OdDbBlockReference& reference, const OdDbAttributeDefinition& definition)
{
    const OdDbAttributePtr attribute = OdDbAttribute::createObject();
    reference.appendAttribute(attribute);
    // The reference's transform brings the definition's placement from block coordinates to where
    // the reference stands.
    odCheck(attribute->setAttributeFromBlock(&definition, reference.blockTransform()));

    const OdDbFieldPtr original = definition.getField(CLuFieldHelper::kTextKey);
    // A definition with plain text needs no more; its text has already come across.
    if (!original)
        return nullptr;
    // A clone has clones of the children.
    const OdDbFieldPtr field = original->clone();
    attribute->setField(CLuFieldHelper::kTextKey, field);
    return field;
}

/// The first definition of the tag that is not taken, else the first of the tag.
std::optional<std::size_t> findDefinition(const Definitions& definitions, const std::vector<bool>& taken,
                                          const OdString& tag)
{
    std::optional<std::size_t> first;
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        // Tags are compared without regard to case. With definitions A, B, A, three attributes
        // tagged "a" get indexes 0, 2 and, as both are taken by then, 0 again.
        if (tag.iCompare(definitions[index]->tag()) != 0)
            continue;
        if (!taken[index])
            return index;
        first = first.value_or(index);
    }
    return first;
}

void synchronize(OdDbBlockReference& reference, const Definitions& definitions)
{
    std::vector<bool> taken(definitions.size());
    // The attributes are gathered before the loop, so erasing one does not upset the iteration.
    for (const OdDbAttributePtr& attribute : attributesOf(reference, OdDb::kForWrite)) {
        const auto index = findDefinition(definitions, taken, attribute->tag());
        if (!index) {
            odCheck(attribute->erase());
            continue;
        }
        // Marked so that a second attribute of the same tag goes to the next definition, and the
        // loop below does not add this one again.
        taken[*index] = true;
        // Rebuilding replaces the text, and leaves the attribute's fields as they are.
        const OdString value = attribute->textString();
        odCheck(attribute->setAttributeFromBlock(definitions[*index], reference.blockTransform()));
        attribute->setTextString(value);
    }
    for (std::size_t index = 0; index < definitions.size(); ++index) {
        // A constant definition needs no attribute of its own, as its text is the same in every
        // reference.
        if (!taken[index] && !definitions[index]->isConstant())
            appendAttribute(reference, *definitions[index]);
    }
}

void showTextField(OdDbText& text)
{
    const OdDbFieldPtr field = text.getField(CLuFieldHelper::kTextKey);
    if (!field || field->childCount() == 0)
        return;
    const OdString value = field->getFieldCode(OdDbField::kEvaluatedText);
    if (value == text.textString())
        return;
    // Showing a live value is no edit, so a locked layer does not prevent it.
    const OdDbObjectPtr writable =
        text.isDBRO() ? text.objectId().safeOpenObject(OdDb::kForWrite, false, true) : nullptr;
    text.setTextString(value);
}

} // namespace

int PreAttDefHandling(OdDbBlockTableRecordPtr block, OdDbBlockReferencePtr reference)
{
    for (const OdDbAttributeDefinitionPtr& definition : attributeDefinitionsOf(*block)) {
        if (definition->isConstant())
            continue;
        if (const OdDbFieldPtr field = appendAttribute(*reference, *definition))
            field->setEvaluationOption(OdDbField::kAutomatic);
    }
    return LuResult::kNormal;
}

void updateField(OdDbObjectPtr object)
{
    if (!object || !object->hasFields())
        return;
    for (const auto& [key, entry] : OdDbDictionaryPtr(object->getFieldDictionary())->entries()) {
        const auto field = OdDbField::cast(entry.open());
        // The children hold the live expressions, while the field above them combines their
        // results into a text. A failed cast ends the loop at once.
        for (int index = 0; field && index < field->childCount(); ++index) {
            if (const OdDbFieldPtr child = field->getChild(index, OdDb::kForWrite))
                child->evaluate(OdDbField::kOnDemand);
        }
    }
    // Must follow the evaluation, since it reads the evaluated text. Objects that are not texts
    // are done at this point.
    if (const auto text = OdDbText::cast(object))
        showTextField(*text);
}

void SynchronizeAttributes(const OdDbObjectIdArray& blocks)
{
    for (const OdDbObjectId id : blocks) {
        const OdDbBlockTableRecordPtr block = id.safeOpenObject();
        // Read once per block and shared by its references; each synchronize call keeps its own
        // list of those taken.
        const Definitions definitions = attributeDefinitionsOf(*block);
        OdDbObjectIdArray references;
        block->getBlockReferenceIds(references);
        for (const OdDbObjectId reference : references)
            synchronize(*OdDbBlockReferencePtr(reference.safeOpenObject(OdDb::kForWrite)), definitions);
    }
}
