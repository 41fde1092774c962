/*
 * Sets up and tears down what the commands share: one preview factory, kept between the two calls,
 * and the follower of associative dimensions.
 */
#include "core/host/LuCommandsBase.h"

#include "core/host/LuItemPreviewFactory.h"
#include "dimensions/LuDimAssocFollower.h"
#include "kernel/files/LuCommonFilePreview.h"

#include <memory>

namespace {

std::unique_ptr<LuCommonFile::UI::IPreviewFactory> s_pPreviewFactory;

} // namespace

void InitCommandsBase()
{
    // A repeated call keeps the existing factory.
    if (!s_pPreviewFactory)
        s_pPreviewFactory = makeItemPreviewFactory();
    CLuDimAssocFollower::Install();
}

void UninitCommandsBase()
{
    s_pPreviewFactory.reset();
    CLuDimAssocFollower::Uninstall();
}
