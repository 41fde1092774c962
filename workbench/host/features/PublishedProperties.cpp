/*
 * Runs PublishHostProperties as the start step of a workbench feature.
 */
#include "workbench/host/Feature.h"
#include "workbench/properties/HostProperties.h"

namespace workbench {
namespace {

const Feature publishedProperties({.start = PublishHostProperties});

} // namespace
} // namespace workbench
