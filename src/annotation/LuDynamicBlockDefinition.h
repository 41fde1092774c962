#pragma once

#include "sdk/database/OdDbObjectId.h"

class OdDbBlockReference;
class OdDbBlockTableRecord;

/// The block with parameters of which a reference shows a copy, or the reference's own block when that has
/// parameters; null for a reference of a plain block.
OdDbObjectId dynamicDefinitionOf(const OdDbBlockReference& reference);
/// Whether an unnamed block is a copy of a block with parameters, which its extended data names.
bool representsDefinition(const OdDbBlockTableRecord& copy, OdDbObjectId definition);
