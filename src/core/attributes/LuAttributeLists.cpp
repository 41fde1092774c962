/*
 * Collects a block's attribute definitions and a reference's attributes into vectors of open
 * objects, so callers can erase or add entries without disturbing a running iterator.
 */
#include "core/attributes/LuAttributeLists.h"

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

std::vector<OdDbAttributeDefinitionPtr> attributeDefinitionsOf(const OdDbBlockTableRecord& block)
{
    std::vector<OdDbAttributeDefinitionPtr> definitions;
    for (const OdDbOwned& entity : block.entities()) {
        // The cast gives null for other kinds of entity, which thus drop out.
        if (auto definition = OdDbAttributeDefinition::cast(entity.open()))
            definitions.push_back(std::move(definition));
    }
    return definitions;
}

std::vector<OdDbAttributePtr> attributesOf(const OdDbBlockReference& reference, OdDb::OpenMode mode)
{
    std::vector<OdDbAttributePtr> attributes;
    for (const OdDbObjectIteratorPtr each = reference.attributeIterator(); !each->done(); each->step())
        attributes.push_back(each->entity(mode, false, true));
    return attributes;
}
