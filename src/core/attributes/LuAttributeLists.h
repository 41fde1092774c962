#pragma once

#include "sdk/entities/text/OdDbAttribute.h"
#include "sdk/entities/text/OdDbAttributeDefinition.h"

#include <vector>

class OdDbBlockReference;
class OdDbBlockTableRecord;

// Both lists are in the stored order, without what is erased.

std::vector<OdDbAttributeDefinitionPtr> attributeDefinitionsOf(const OdDbBlockTableRecord& block);
/// The lock of an attribute's own layer is no obstacle to writing: that of the reference decides.
std::vector<OdDbAttributePtr> attributesOf(const OdDbBlockReference& reference, OdDb::OpenMode mode);
