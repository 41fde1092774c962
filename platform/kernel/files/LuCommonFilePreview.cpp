#include "kernel/files/LuCommonFilePreview.h"

#include <vector>

namespace LuCommonFile::UI {
namespace {

/// Never destroyed, as a factory may be a static object of a library above.
std::vector<IPreviewFactory*>& factories()
{
    static auto* const list = new std::vector<IPreviewFactory*>;
    return *list;
}

} // namespace

IPreviewFactory::IPreviewFactory()
{
    factories().push_back(this);
}

IPreviewFactory::~IPreviewFactory()
{
    std::erase(factories(), this);
}

std::shared_ptr<IPreview> IPreviewFactory::Create()
{
    return factories().empty() ? nullptr : factories().back()->CreateInternal();
}

} // namespace LuCommonFile::UI
