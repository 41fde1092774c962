/*
 * Keeps one program-wide list of set-ups sorted by order, filled as Feature objects are
 * constructed and walked by Host.
 */
#include "workbench/host/Feature.h"

#include <algorithm>

namespace workbench {
namespace {

std::vector<Feature::Setup>& setups()
{
    // Made on first use, so a Feature constructed during static initialization in another file
    // finds it ready.
    static std::vector<Feature::Setup> known;
    return known;
}

} // namespace

Feature::Feature(const Setup& setup)
{
    const auto before = [](const Setup& a, const Setup& b) { return a.order < b.order; };
    setups().insert(std::upper_bound(setups().begin(), setups().end(), setup, before), setup);
}

const std::vector<Feature::Setup>& Feature::all()
{
    return setups();
}

} // namespace workbench
