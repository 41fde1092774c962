#include "boundary/clouds/LuCloudReactor.h"
#include "kernel/documents/LuDocument.h"
#include "workbench/host/Feature.h"

namespace workbench {
namespace {

/// Copies of a cloud that is a block get blocks of their own.
const Feature clouds({.attach = [](CLuDocument& document) -> Feature::Held {
    return std::make_shared<CLuCloudReactor>(document.GetDatabase());
}});

} // namespace
} // namespace workbench
