#pragma once

#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

/// Gives a new reference, open for write, an attribute for each definition in its block that is not constant.
/// Returns kNormal.
int PreAttDefHandling(OdDbBlockTableRecordPtr block, OdDbBlockReferencePtr reference);

/// Evaluates the live values in the fields of an object, which may be null. A text then shows them.
void updateField(OdDbObjectPtr object);

/// Brings the references to these blocks in line with the blocks' attribute definitions: attributes are rebuilt and
/// keep their values, those without a definition are erased, and missing ones are added.
///
/// Throws OdError for an id that is no block and for a reference on a locked layer; earlier changes then stay.
void SynchronizeAttributes(const OdDbObjectIdArray& blocks);
