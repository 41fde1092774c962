/*
 * Keeps one unowned pointer per kind; registering a kind again replaces its pointer.
 */
#include "kernel/editing/LuBoundaryUtils.h"

#include <map>

namespace {

std::map<int, CLuBoundaryUtils*> utilsByKind;

} // namespace

CLuBoundaryUtils* GetLuBoundaryUtils(int kind)
{
    const auto found = utilsByKind.find(kind);
    return found == utilsByKind.end() ? nullptr : found->second;
}

void SetLuBoundaryUtils(CLuBoundaryUtils* utils, int kind)
{
    // Null is stored, not erased, and the lookup then returns it as for an unknown kind.
    utilsByKind[kind] = utils;
}
