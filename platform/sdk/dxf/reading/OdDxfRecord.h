#pragma once

#include "sdk/dxf/groups/OdDxfGroup.h"

#include <algorithm>
#include <vector>

/// The groups from one of code 0 to the next.
struct OdDxfRecord {
    std::string_view type;
    std::uint32_t position = 0;
    std::vector<OdDxfGroup> groups;

    /// The first group of a code; null when there is none.
    const OdDxfGroup* find(int code) const
    {
        const auto found = std::ranges::find(groups, code, &OdDxfGroup::code);
        return found == groups.end() ? nullptr : &*found;
    }
    std::int64_t integer(int code) const { return find(code) ? find(code)->integer : 0; }
    std::string_view text(int code) const { return find(code) ? find(code)->text : std::string_view(); }
    bool hasSubclass(std::string_view marker) const
    {
        return std::ranges::any_of(groups, [&](const OdDxfGroup& group) { return group.is(OdDxf::kSubclass, marker); });
    }
};
