/*
 * Finds the block with parameters behind an unnamed copy by following a handle in the last item of
 * the copy's extended data. Both public functions rest on that lookup: one starts from a
 * reference, the other tests a copy against a given definition.
 */
#include "annotation/LuDynamicBlockDefinition.h"

#include "kernel/editing/LuModuleDynBlocks.h"
#include "sdk/database/OdDbDatabase.h"
#include "sdk/database/tables/OdDbBlockTableRecord.h"
#include "sdk/entities/blocks/OdDbBlockReference.h"

namespace {

constexpr const char* kRepresentationApplication = "ACDBBLOCKREPBTAG";

/// The block that the last handle of a copy's extended data names.
OdDbObjectId representedBy(const OdDbBlockTableRecord& copy)
{
    const OdResBufPtr data = copy.xData(kRepresentationApplication);
    const OdResBufPtr last = data ? data->last() : nullptr;
    if (!last || last->restype() != OdResBuf::kDxfXdHandle || !copy.database())
        return {};
    return copy.database()->getOdDbObjectId(last->getHandle(), false);
}

} // namespace

OdDbObjectId dynamicDefinitionOf(const OdDbBlockReference& reference)
{
    const auto block = reference.blockTableRecord().openAs<OdDbBlockTableRecord>();
    if (!block)
        return {};
    // An unnamed block whose data gives no valid id falls through to the test below, so its own id
    // can still be returned.
    if (block->isAnonymous()) {
        if (const OdDbObjectId definition = representedBy(*block); definition.isValid())
            return definition;
    }
    return CLuModuleDynBlocks::IsDynamicBlock(reference) ? block->objectId() : OdDbObjectId();
}

bool representsDefinition(const OdDbBlockTableRecord& copy, OdDbObjectId definition)
{
    return copy.isAnonymous() && representedBy(copy) == definition;
}
