/*
 * Keeps a table of creator pointers indexed by dimension kind and forwards each creation request
 * to the one registered. Registering grows the table, removing only clears a slot, and lookups
 * check the range, so an unknown kind ends in an error result.
 */
#include "dimensions/LuDimensionBuilder.h"

#include "dimensions/LuDimensionCreator.h"
#include "kernel/core/LuResult.h"

#include <vector>

namespace {

/// By kind; an empty slot is null.
std::vector<CLuDimensionCreator*>& creators()
{
    static std::vector<CLuDimensionCreator*> g_DimensionCreators;
    return g_DimensionCreators;
}

CLuDimensionCreator* creatorOf(CLuDimensionBuilder::DimensionType type)
{
    const int index = type;
    return index >= 0 && index < static_cast<int>(creators().size()) ? creators()[index] : nullptr;
}

} // namespace

void CLuDimensionBuilder::SetCreator(CLuDimensionCreator* creator, DimensionType type)
{
    const int index = type;
    if (index < 0)
        return;
    // Registering kind 5 in an empty table makes six slots, with 0 to 4 null until their creators
    // arrive.
    if (index >= static_cast<int>(creators().size()))
        creators().resize(index + 1, nullptr);
    creators()[index] = creator;
}

void CLuDimensionBuilder::RemoveCreator(DimensionType type)
{
    const int index = type;
    if (index >= 0 && index < static_cast<int>(creators().size()))
        creators()[index] = nullptr;
}

int CLuDimensionBuilder::CreateDimension(CLuCommandContext* context, ILuDimensionCreationFilter* filter,
                                         DimensionType type)
{
    CLuDimensionCreator* creator = creatorOf(type);
    return creator ? creator->CreateDimension(context, filter) : LuResult::kError;
}
