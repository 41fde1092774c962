/*
 * Holds the one installed pattern service as a plain pointer that installing never deletes.
 */
#include "kernel/editing/LuAssocPatternUtils.h"

namespace {

CLuAssocPatternUtils* installed = nullptr;

} // namespace

CLuAssocPatternUtils* CLuAssocPatternUtils::Get()
{
    return installed;
}

void CLuAssocPatternUtils::Install(CLuAssocPatternUtils* utils)
{
    installed = utils;
}
