#pragma once

#include "sdk/profiles/AECGeProfile2DBoundary.h"

#include <utility>

namespace AECGe {

/// A harvester whose pieces are meant for a boundary builder, which it holds but does not own.
template <class Harvester>
class Profile2DBoundaryHarvester : public Harvester {
public:
    template <class... Arguments>
    explicit Profile2DBoundaryHarvester(Profile2DBoundary& boundary, Arguments&&... arguments)
        : Harvester(std::forward<Arguments>(arguments)...), m_pBoundary(boundary)
    {}

protected:
    Profile2DBoundary& m_pBoundary;
};

} // namespace AECGe
