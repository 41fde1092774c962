/*
 * Holds two independent host services as plain pointers, each null until installed and replaced by
 * the next install without being deleted.
 */
#include "kernel/editing/LuCustBlockUtils.h"

namespace {

CLuCustBlockUtils* g_blockUtilities = nullptr;
CLuDimBoundingBoxes* g_dimensionBoxes = nullptr;

} // namespace

CLuCustBlockUtils* CLuCustBlockUtils::Get()
{
    return g_blockUtilities;
}

void CLuCustBlockUtils::Install(CLuCustBlockUtils* utilities)
{
    g_blockUtilities = utilities;
}

void CLuDimBoundingBoxes::Install(CLuDimBoundingBoxes* service)
{
    g_dimensionBoxes = service;
}

CLuDimBoundingBoxes* GetLuDimBoundingBoxes()
{
    return g_dimensionBoxes;
}
